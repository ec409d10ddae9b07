#pragma once
// The special point labels lblStarSpacial(0..8) and the user points imgStarO of the
// main wheel as the mouse and the formula point toolbar Toolbar12 work them: the
// labels' tool tips, hiding and drops (bracket formulas into the formula box), the
// special and user point hit listings, the toolbar's buttons (user points on and
// off, the formula sets list, the chart-wheel face, the aspect line mode; the
// automatic transit steps and the live clock, buttons 1..6, are the stepping
// controls' own) and a point dropped on the toolbar, which becomes the next user
// point. The special point set is loaded here.
#include "engine/chartview.h"
#include "formula/manualpoint.h"
#include "wheel/ui/glyphevents.h"

#include <QObject>
#include <functional>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class FormulaBar;
class LayerControls;
class MainWheelLink;

class SpecialPoints : public QObject {
    Q_OBJECT
public:
    SpecialPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link, FormulaBar& bar,
                  LayerControls* layers);

    // --- the special point labels (the picture's hooks for glyph set SetStarLabel)
    void lblStarSpacial_MouseDown(const ControlMouse& press);
    void lblStarSpacial_MouseMove(const ControlMouse& move);
    void lblStarSpacial_DragDrop(const ControlMouse& target, const ControlRef& source);
    // The label's double-click lists what falls on special point i.
    void ShowSpecialPointHits(int i);

    // --- user points
    // The double-click of user point or local axis glyph slot (0..8, 10..20).
    void ShowUserPointHits(int slot);
    // A press other than the right button with Shift on the manual glyph: the box's
    // formula becomes the next user point and the manual point goes.
    void AddManualPointAsUserPoint();

    // --- Toolbar12
    void Toolbar12_ButtonClick(int button);
    // Button 7 released and the user points switched off (a formula set chosen in
    // lvwFormulaCat: the next press of button 7 shows the new set).
    void ReleaseUserPointsButton();
    void Toolbar12_MouseMove();
    // A glyph of this window, or a sensitive-point list row of a tool window (kinds 20..23),
    // dropped on the toolbar becomes the next user point.
    void Toolbar12_DragDrop(const ControlRef& source);

    // The special point set: the stored set by its name, else the default nine.
    void LoadSpecialFormulaSet();
    // Reads the formula set of that name into the special points (its formulas and
    // rings); false when there is none. The formula sets' owner fills it.
    std::function<bool(const QString& name)> LoadFormulaSet;

    // The windows these buttons drive, empty until they exist.
    std::function<void(bool shown)> ShowFormulaSets;          // lvwFormulaCat
    std::function<void(int first, int second)> FillAspectGrid;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLabel(int i);
    void showButtonStates();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    FormulaBar& bar_;
    LayerControls* layers_;
};

SpecialPoints* AttachSpecialPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link,
                                   FormulaBar& bar, LayerControls* layers);

}  // namespace wheel
