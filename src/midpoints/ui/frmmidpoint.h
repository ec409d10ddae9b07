#pragma once
// The formula listing window `frmMidpoint`: a narrow tool window to the right of
// the main window that lists the planetary pictures of the main chart for one
// formula type, over the chosen rings, each value in three dial moduli; the two
// special lists; the point filter with its orb; the texts of a clicked picture;
// Copy & Paste into the report pane; the export; and the hand-back of a picture or
// a solar arc to the main window.
//
// The window is thin: its choices make a midpoints::FormulaRequest from the main
// window's chart and wheel, the lists come from src/midpoints, and the two list
// views show the typed rows through one row model and one column list. It follows
// the main chart only as far as the natal reset goes (chartStale of the radix):
// the list itself is rebuilt when the user asks.
//
// The handlers are split over two files: frmmidpoint.cpp (building, opening,
// layout, the choices of type, ring and modulus, the lists, the drags onto the
// combo, the natal reset, registration) and frmmidpoint_filter.cpp (the toolbar's
// filter, Copy & Paste and export buttons, the orb box, the row clicks with their
// texts, and the hand-backs).
#include "listings/resultexport.h"
#include "midpoints/formulalists.h"
#include "midpoints/formularow.h"
#include "midpoints/moduli.h"
#include "midpoints/picturetexts.h"
#include "midpoints/pointfilter.h"
#include "midpoints/ui/midpointpick.h"
#include "shell/dragpayload.h"
#include "shell/handback.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace midpointsui {

using FormulaModel = shellui::RowTableModel<midpoints::FormulaRow>;

// The seventeen columns of both list views (item text, row key, formula text, the
// three value columns, the hidden sub-items); the filter list's rows show their
// sub-items 14..16 empty.
shellui::RowColumns<midpoints::FormulaRow> FormulaColumns(bool filterList);
// A column's width in twips (0: hidden, and left out of the shown texts).
int FormulaColumnWidthTwips(int column);

// The lists' height and the text box's top (twips) for a window height H (twips),
// the HeightCorrection c and the layout: expanded H - 4350 + 1860 + c with the box
// at that + 2500, otherwise H - 2420 - 1860 + c and + 1980; a list lower than 3150
// is held at 3150 (the box's top is taken from the height before that).
inline constexpr int kMinimumListHeight = 3150;
struct ListLayout {
    int listHeight = 0;
    int resultTop = 0;
};
ListLayout FormulaListLayout(int heightTwips, int heightCorrection, bool expanded);

// What the window holds besides its controls (reset when it is loaded).
struct MidpointWindowState {
    int FormulaType = 0;                // 0..18, 20, 30, 31 (txtManual(4))
    int ListRing = 0;                   // 0 radix, 1 transit, 2 directed
    bool TypedModulus = false;
    midpoints::ColumnModuli moduli;     // ColumnModuli and the titles of columns 4..6
    midpoints::FormulaSort sort;        // lvwFormula's sort key and order
    midpoints::FormulaSort filterSort{midpoints::FormulaSortKey::Value2, false};  // lvwFilter's
    bool LayoutExpanded = false;
    int FixedWidth = 0;                 // pixels: the width the window is held at
    int HeightCorrection = 0;           // twips: 8670 less the height at open
    bool SpecialListActive = false;
    bool SameAsWindowShown = false;
    // The point handed over (txtStar: factor index, txtSumpus: arc-seconds); both
    // empty after a natal reset.
    QString txtStar = QStringLiteral("0");
    QString txtSumpus = QStringLiteral("0");
    // The hand-back fields of the last clicked row (txtManual(0), (4..8) and the
    // manual point), and the solar arc of that row for cmdSolarArc.
    MidpointPick pick;
    shell::ArcRowPick arcRow;
    bool rowClicked = false;            // a row was clicked since the window opened
    int triples = 0;                    // combinations of the last three-factor or special list
};

class frmMidpoint : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmMidpoint(const shellui::ToolContext& context);
    ~frmMidpoint() override;

    void Load() override;

    const MidpointWindowState& state() const { return s_; }
    MidpointWindowState& state() { return s_; }
    FormulaModel* formulaModel() const { return formulaModel_; }
    FormulaModel* filterModel() const { return filterModel_; }
    // "(A/B)": the reflected rows are listed (the same-as window's copy keeps them).
    bool mirrorTicked() const;

    // ---- frmmidpoint.cpp
    // Rebuilds lvwFormula for the type, rings and modulus (a special list when the
    // type is 30 or 31).
    void RefreshFormulaList();
    // The "/" (0) and "=" (1) special lists.
    void ListSpecialFormula();
    void LayoutLists();
    // The natal reset: button 1 on, button 2 released, then ResetPoint.
    void NatalReset();
    // The point emptied (the main window's reset of the listing): imgStar shows
    // imgStarTemp's picture, txtStar, txtSumpus and lblAngle empty, CheckFilter
    // cleared; lbl45 and lbl2230 stay as they are. The filter is not run again.
    void ResetPoint();
    // Recomputes lbl45 and lbl2230 from txtSumpus (left as they are while it is empty).
    void ShowPointInColumns();
    // Writes the point (factor, seconds): imgStar's glyph, txtStar, txtSumpus, lblAngle, lbl45/lbl2230.
    void SetPoint(int factor, engine::Angle seconds, int ring);
    // The main window's push of the point it selected (MidpointPush): imgStar the
    // pushed glyph as the wheel draws it (caption and colour), txtStar the factor
    // index text (empty for a point without a factor: a picture, the manual, a user
    // or a special point; nullopt keeps it as it was), then txtSumpus, lblAngle,
    // lbl45/lbl2230 as SetPoint writes them. The filter is not run again.
    void SetPoint(const QString& glyph, const QColor& colour, const std::optional<QString>& star,
                  engine::Angle seconds);
    // What a drag of imgStar, lblAngle, lbl45 or lbl2230 carries: the control and its
    // caption (imgStar: lbl2230's), as a formula text; nullopt for another control.
    std::optional<shell::ControlPayload> CaptionDragSource(const QString& control) const;

    // ---- frmmidpoint_filter.cpp
    void FilterFormulasByPoint();
    void CopyAndPaste();
    void ExportFormulaList();

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MidpointWindowState s_;
    midpoints::MeaningLookups lookups_;

    // ---- controls (objectNames as the members)
    QToolBar* Toolbar7 = nullptr;
    shellui::ControlArray<QAction, 4> Toolbar7Buttons;   // 1..3: "Radix", "SolarArc", "Transit"
    QToolBar* Toolbar1 = nullptr;
    shellui::ControlArray<QAction, 6> Toolbar1Buttons;   // 1..5
    QComboBox* cboHarmonic = nullptr;
    QGroupBox* Frame2 = nullptr;
    shellui::ControlArray<QRadioButton, 21> OptFormula;  // 0..18, 20 (no 19)
    QCheckBox* CheckMirror = nullptr;
    QCheckBox* chkTransNeptune = nullptr;
    QLabel* imgStar = nullptr;
    QLabel* imgStarTemp = nullptr;
    QLabel* lblAngle = nullptr;
    QLabel* lbl45 = nullptr;
    QLabel* lbl2230 = nullptr;
    QCheckBox* CheckMod = nullptr;
    QCheckBox* CheckFilter = nullptr;
    QLabel* lblCount = nullptr;
    shellui::ControlArray<QLabel, 2> lblChkOrb;
    QLineEdit* txtFormula = nullptr;                     // the orb box, arc-minutes
    shellui::ControlArray<QPushButton, 2> cmdSpacial;
    QPushButton* cmdSolarArc = nullptr;
    QPushButton* cmdCloseCircuit = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QTableView* lvwFormula = nullptr;
    QTableView* lvwFilter = nullptr;
    FormulaModel* formulaModel_ = nullptr;
    FormulaModel* filterModel_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* txtResult = nullptr;

    void buildControls();
    // The type buttons' rows laid under the box's caption as the style draws it; the
    // box, and what stands below it, move down by what that adds (listShift_, pixels).
    void layOutTypeRows();
    int listShift_ = 0;
    // The request of the current choices and the main window's chart and wheel.
    midpoints::FormulaRequest request() const;
    const engine::ChartState* chart() const;
    void showRows(midpoints::FormulaList list);
    void setColumnTitles(const midpoints::ColumnModuli& m, bool specialTitles);

    // ---- handlers, frmmidpoint.cpp
    void OptFormula_Click(int index);
    void Toolbar7_ButtonClick(int button);
    void cboHarmonic_Click(int listIndex);
    void cboHarmonic_Enter();
    bool cboHarmonic_KeyPress(QChar typed);                 // false: the key is dropped
    bool cboHarmonic_DragDrop(const QString& sourceName, const QString& caption);
    void StartCaptionDrag(QLabel* source);                  // imgStar, lblAngle, lbl45, lbl2230
    void CheckMirror_Click();
    void chkTransNeptune_Click();
    void Command1_Click();
    void cmdCloseCircuit_Click();
    void cmdSpacial_Click(int index);
    void lvwFormula_ColumnClick(int column);               // 1-based
    // Helpers of frmmidpoint.cpp.
    void connectWindowControls();       // called once by buildControls
    void takeModuli();                  // RefreshFormulaList step 2: ColumnModuli from the combo
    // The filter list hidden, the moduli taken, and the list built from the main
    // chart under the hourglass with the progress bar shown for the one call.
    using BuildList = midpoints::FormulaList (*)(const engine::ChartState&, const midpoints::FormulaRequest&);
    midpoints::FormulaList buildList(BuildList build);
    void endOfList();                   // the last step of every new list
    void clearCheckFilter();            // CheckFilter cleared, its handler run when it was ticked
    int pressedRingButtons() const;
    void showPointGlyph(int factor, int ring);   // imgStar: the main wheel's glyph of the factor

    // ---- handlers, frmmidpoint_filter.cpp
    void connectFilterControls();                           // called once by buildControls
    // The filter file's part of eventFilter (the orb box's keys, focus and double
    // click, the Orb label); true when it took the event. eventFilter asks it first.
    bool filterEvent(QObject* watched, QEvent* event);
    void Toolbar1_ButtonClick(int button);
    void txtFormula_KeyPress(QChar typed, bool& drop);
    void txtFormula_Enter();
    void txtFormula_Change();
    void txtFormula_DblClick();
    void lblChkOrb_MouseUp(int index, Qt::MouseButton button);
    void CheckMod_Click();
    void CheckFilter_Click();
    void lvwFilter_ItemCheck(int row);
    void lvwFilter_ColumnClick(int column);
    // A click on a row of either list: the hand-back fields, then the texts.
    void RowClick(const midpoints::FormulaRow& row, bool filtered);
    void RowDoubleClick(const midpoints::FormulaRow& row, bool filtered);
    void cmdSolarArc_Click();
    // The export file of the current list (the main window's chart line, the
    // column line, the rows of lvwFormula in their order) at the chosen path.
    listings::ExportOutcome WriteFormulaFile(const QString& path);
};

// Registers the window (one instance, hidden with a minimised main window) and
// the plan of its pick with the hand-back table.
void RegisterMidpointToolWindows(shellui::ToolWindowRegistry& registry);

}  // namespace midpointsui
