#pragma once
// The two-factor relations on the hit list: the toolbar Toolbar14 over the list
// (1 the integrated midpoint tree window, 2 the age filter ListTwoFactorRelations,
// 3 the A/B//C/D window, 4 the single-factor table window) and the arc line that a
// row click of a relation listing draws on the wheel (LineAspect 18). The work is
// search/relations.h; this class reads the panel and the chart and shows the result.
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QToolButton;
class QDragEnterEvent;
class QDropEvent;

namespace shellui {
class divAdudozu;
}

namespace searchui {

class HitListPanel;

// The buttons flow over as many lines as the column needs: their captions are long
// and every one stays in sight (a toolbar folds what it cannot hold behind its arrow).
class RelationsView : public QWidget {
    Q_OBJECT
public:
    RelationsView(shellui::divAdudozu& main, HitListPanel& panel);

    // Buttons 1..4 (index 0 unused), and the tool buttons that show them.
    std::array<QAction*, 5> Toolbar14Buttons{};
    std::array<QToolButton*, 5> Toolbar14Widgets{};

    void Toolbar14_ButtonClick(int index);
    // Filters a radix hit list to the rows working at the transit date's age, or hands
    // a transit or directed list to its annotation; on the birth date nothing changes.
    void ListTwoFactorRelations();
    // The arc line of a clicked row while the list holds a relation listing: line 18
    // hidden, then drawn for the row's relation. False (nothing done) for an ordinary list.
    bool DrawArcLineForResult(int row);

    // The hit annotations of a transit and of a directed point (the formula search's
    // services); unset, such a list stays as it is.
    std::function<bool()> AnnotateTransitHits;
    std::function<bool()> AnnotateDirectionHits;

protected:
    // A user point (imgStarO) or special point label (lblStarSpacial) 0..8 of this
    // window dropped on the toolbar: its formula is composed as a picture on the
    // wheel (SetFactorsFromFormula, 0 user point, 1 special point).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void refreshButtons();

    shellui::divAdudozu& main_;
    HitListPanel& panel_;
};

// Puts Toolbar14 over the hit list and fills the list's RelationRowClick. Once per
// window, after AttachHitList; nullptr while the window has no hit list.
RelationsView* AttachRelations(shellui::divAdudozu& main);

}  // namespace searchui
