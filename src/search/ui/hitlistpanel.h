#pragma once
// The point hit list of the main window: the header boxes zavIzidado(0..13), the
// list revAzideve (a view of search::HitRow rows), the ring buttons Toolbar2(1..3)
// and the option boxes beside the list. The rows come from search::ShowPointHits;
// the panel copies the window's boxes and glyphs into a HitOptions snapshot, asks
// for the rows and shows them.
#include "formula/formulapoints.h"
#include "search/hitlist.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolcontext.h"

#include <QFont>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QToolButton;
class QLineEdit;
class QMenu;
class QStyle;
class QToolBar;
class QTreeView;

namespace shellui {
class divAdudozu;
}

namespace searchui {

// The columns of revAzideve: column 0 carries the row's check box, sub-items 2 and 4
// their colours, sub-item 4 bold for an exact hit, the glyph columns in the symbol
// font; each column sorts by its text as search::HitListColumns says.
shellui::RowColumns<search::HitRow> HitRowColumns();
using HitRowModel = shellui::RowTableModel<search::HitRow>;

class HitListPanel : public QWidget, public shellui::RelocationFocusSource, public shellui::HitListAccess {
    Q_OBJECT
public:
    // The point last listed and its mode (zavIzidado(8), (7)), for the atlas window's
    // relocation lists; empty boxes read as 0.
    shellui::RelocationFocus CurrentRelocationFocus() const override {
        return {state.zavIzidado[8].toInt(), state.zavIzidado[7].toInt()};
    }
    explicit HitListPanel(shellui::divAdudozu& main, QWidget* parent = nullptr);

    shellui::ControlArray<QLineEdit, 14> zavIzidado;
    QTreeView* revAzideve = nullptr;
    HitRowModel* model = nullptr;
    QToolBar* Toolbar2 = nullptr;
    std::array<QAction*, 4> Toolbar2Buttons{};   // 1 radix, 2 directed, 3 transit
    QCheckBox* checkListRezevoz = nullptr;
    QCheckBox* Check2Direction = nullptr;
    QCheckBox* CheckAspectAngle = nullptr;
    QCheckBox* CheckOrb60 = nullptr;
    QCheckBox* CheckAspectSoft = nullptr;
    shellui::ControlArray<QCheckBox, 4> CheckCondition;
    QMenu* mnuPersonalType = nullptr;
    // The picture tools' buttons; each shows only while its window is in the program.
    QToolButton* cmdSensitivePoint = nullptr;
    shellui::ControlArray<QToolButton, 2> cmdCloseCircuit;

    search::HitListState state;

    // Lists everything that falls on the point (mode, factors, degree, ring).
    // The result box txtResult is emptied after a listing unless keepResult (for the
    // callers that write it themselves around their request).
    void ShowPointHits(int mode, int a, int b, int c, engine::Angle degree, int ring, bool keepResult = false);
    // The same for a request; its keepResult keeps the result box.
    void ShowPointHits(const formula::HitRequest& request);
    // The stored request again.
    void RepeatRequest();
    // A user or special point's double-click names its point after the request:
    // the formula text into zavIzidado(0), the glyph into zavIzidado(9).
    void SetPointLabel(const QString& label, const QString& glyph);
    // The boxes, buttons and glyphs of the window as the computation reads them.
    search::HitOptions Snapshot() const;

    // --- HitListAccess: what the tool windows read and set of the list
    std::array<int16_t, 6> HitListRequest() const override { return state.HitListRequest; }
    std::array<QString, 14> HeaderBoxes() const override { return state.zavIzidado; }
    QString HeaderBoxTip(int box) const override;
    QFont HeaderBoxFont(int box) const override;
    std::array<int16_t, 3> SelectedFactors() const override { return state.SelectedFactors; }
    bool RelationListShown() const override { return state.RelationListShown; }
    void SetRelationListShown(bool shown) override { state.RelationListShown = shown; }
    void Snapshot(search::HitOptions& options) const override { options = Snapshot(); }
    void Rows(std::vector<search::HitRow>& rows) const override;
    int PictureRing() const override { return PictureListRing; }
    QMetaObject::Connection OnFilled(QObject* receiver, std::function<void()> run) override;
    wheel::DialHitSource* DialHits() const override;
    std::array<QString, 9> SelectedPicture() const override;
    void SetSelectedPicture(const std::array<QString, 9>& cells) override;
    void EndPictureListDrag() override;
    void FormulaSearchRows(std::vector<search::FormulaListRow>& rows) const override;
    std::array<bool, 4> FormulaSearchRingButtons() const override;
    void ZoomWindowLoaded() override;
    void ZoomWindowUnloaded() override;
    void FillMidpointZoom() override;
    bool ZoomCopiesOnDoubleClick() const override;

    // --- handlers
    void zavIzidado_Click(int index);
    void zavIzidado_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void checkListRezevoz_Click();
    void Toolbar2_ButtonClick(int index);
    void CheckCondition_Click(int index);
    void OptionBox_Click();
    // Open or close frmSensitivePoint; the caption tells which ("+" closed, "-" open).
    void cmdSensitivePoint_Click();
    // 0 opens or closes frmCloseCircuit, 1 frmSensitivePointPLus.
    void cmdCloseCircuit_Click(int index);
    // The picture tools' buttons show while their windows are registered.
    void RefreshPictureToolButtons();

    // The meaning of a ticked row with the current point into its sub-item 12 (the
    // picture points' service); unset, sub-item 12 stays as it is.
    std::function<QString(const search::HitRow& row)> AddCheckedPictureMeaning;
    // mnuPersonal(index) chosen (the picture points' service).
    std::function<void(int index)> PersonalPointChosen;
    // A row click while the list holds a two-factor relation listing
    // (state.RelationListShown): the arc line of the row, drawn before its picture.
    std::function<bool(int row)> RelationRowClick;
    // The ring (tag) of the Toolbar2 ring button pressed last: 0 radix, 2 directed, 1 transit.
    int PictureListRing = 0;

signals:
    // The list was filled anew (the midpoint zoom copies it).
    void hitListFilled();
    // A point was listed by a request (after hitListFilled): the picture tools
    // decide whether their open window follows it.
    void pointListed();
    // A picture tool's button opened its window `window` (announced before the window
    // is made), or the window closed by its button or by any other means. The
    // picture tools keep their own flags from these.
    void pictureToolOpened(const QString& window);
    void pictureToolClosed(const QString& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showHeader();
    void showRows(search::HitListResult result, bool keepResult);
    // Widens the list's columns for the rows a listing changed (runs of first and
    // last row), or for every row when anything else may have changed since the last
    // fitting (below).
    void fitColumns(const std::vector<std::pair<int, int>>& changed);
    void syncButtonsFromWheel();
    void buildPictureToolButtons(QBoxLayout* row);
    void watchToolWindow(QWidget* window);
    void toolWindowUnloaded(const QString& name);

    shellui::divAdudozu& main_;
    bool hasRequest_ = false;   // no request is repeated before the first one
    // The column widths, font and style the rows were last fitted to, and whether the
    // rows changed otherwise since (a reset, an edited row, a sort): a listing then
    // measures every row again instead of only those it changed.
    std::vector<int> fittedWidths_;
    // The header as last fitted: its captions, their fonts and the sort indicator.
    struct HeaderLook {
        QStringList captions;
        QList<QFont> fonts;
        int sortSection = -1;
        int sortOrder = 0;
        bool operator==(const HeaderLook& o) const {
            return sortSection == o.sortSection && sortOrder == o.sortOrder && captions == o.captions &&
                   fonts == o.fonts;
        }
    };
    HeaderLook fittedCaptions_;
    QFont fittedFont_;
    const QStyle* fittedStyle_ = nullptr;
    bool fitAllRows_ = true;
    bool replacingRows_ = false;
};

// Builds the panel into the main window's left column, above the person's events,
// and fills the hooks that wait for the hit list (the composed points' and the
// redraw's). Once per window; a second call does nothing.
HitListPanel* AttachHitList(shellui::divAdudozu& main);

}  // namespace searchui
