#pragma once
// The search tab of the main window (SSTab1 tab 2 "พระเคราะห์สนธิ"): the formula
// list lvwData (a view of search::FormulaListRow rows), the database search
// controls, the button array cmdSearch(0..15) and its dispatcher, Toolbar7,
// Toolbar10, the option boxes CheckRahu(0..17) and the row text txtDetail.
//
// The evaluations, scans, listings and the point recall are other parts' work: they
// register under their names in Work and hand their results back through
// ApplyListUpdate. A piece of work nobody registered is skipped.
#include "search/formulaexplain.h"
#include "search/formulalist.h"
#include "shell/dragpayload.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"

#include <QWidget>
#include <array>
#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QShortcut;
class QToolBar;
class QTreeView;

namespace shellui {
class divAdudozu;
}

namespace searchui {

// The columns of lvwData: column 0 carries the check box, every other column one
// sub-item; a centred column is centred; each sorts as search::FormulaListColumns says.
shellui::RowColumns<search::FormulaListRow> FormulaRowColumns();
using FormulaRowModel = shellui::RowTableModel<search::FormulaListRow>;

class FormulaSearchPage : public QWidget {
    Q_OBJECT
public:
    explicit FormulaSearchPage(shellui::divAdudozu& main, QWidget* parent = nullptr);
    ~FormulaSearchPage() override;

    // --- controls
    QComboBox* cboFormula = nullptr;
    shellui::ControlArray<QFrame, 5> Frame3;          // (0) keywords, (4) factor combos
    shellui::ControlArray<QComboBox, 3> cboStar;
    shellui::ControlArray<QLineEdit, 3> txtSearch;
    shellui::ControlArray<QComboBox, 2> cboAndOr;
    QCheckBox* CheckMidpointFilter = nullptr;
    QCheckBox* CheckPlanetEng = nullptr;
    shellui::ControlArray<QPushButton, 16> cmdSearch;
    QTreeView* lvwData = nullptr;
    FormulaRowModel* model = nullptr;
    QCheckBox* CheckLvwData = nullptr;
    QLabel* lblRecCount0 = nullptr;                    // lblRecCount(0)
    QToolBar* Toolbar7 = nullptr;
    std::array<QAction*, 4> Toolbar7Buttons{};         // 1 radix, 2 directed, 3 transit
    QToolBar* Toolbar10 = nullptr;
    std::array<QAction*, 3> Toolbar10Buttons{};        // 1, 2
    QCheckBox* CheckAuto = nullptr;
    // The list's drag handle: a press drags the checked rows to other windows.
    QFrame* Frame2 = nullptr;
    QPlainTextEdit* txtDetail = nullptr;
    QLabel* lblBookMarks = nullptr;
    // The page's own option boxes; 3, 14 and 16 are the wheel's (OptionBox finds them).
    shellui::ControlArray<QCheckBox, 18> CheckRahu;
    QPushButton* cmdEditMidpointData = nullptr;
    QPushButton* cmdSaveBookFormulaMulti = nullptr;
    QPushButton* cmdSaveBookFormula = nullptr;
    QPushButton* cmdDeleteBookFomula = nullptr;
    // A scan in progress: its progress, and its cancel (the button or Esc).
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdCancelScan = nullptr;

    // --- form state
    int32_t SelectedFormulaCid = 0;
    std::array<int, 3> SelectedFormulaFactors{-1, -1, -1};
    QString SelectedFormulaBookId;
    QString SelectedFormulaThaiText;
    int FormulaRing = 0;
    int PictureListRing = 0;
    search::FormulaSeparators FormulaSeparators;
    search::FormulaSortState sortState;

    // --- other parts' work, by name (EvaluateFormulaList, FillPointHitColumns,
    // EvaluateFormulaListPairs, FillPairHitColumns, EvaluateTransitFormulaList,
    // EvaluateTransitFormulaListPairs, ScanFormulas, ScanFormulasRadix,
    // ScanFormulasPairs, ScanFormulasAllRings, ScanFormulasPairsAllRings,
    // ListCheckedFormulas, SavePersonalMulti); the int is the work's argument.
    std::map<QString, std::function<void(FormulaSearchPage&, int)>> Work;
    // RecallPoint(kind, A, B, C, ring): the formula point onto the wheel.
    std::function<void(int kind, int a, int b, int c, int ring)> RecallPoint;
    // Hides the wheel's manual-point glyph before a recall.
    std::function<void()> HideManualPoint;

    // The one way results of evaluations and scans come into the list: whole rows
    // and/or ticks and texts of rows, and the count label.
    void ApplyListUpdate(const search::FormulaListUpdate& update);
    const std::vector<search::FormulaListRow>& Rows() const { return model->rows(); }
    // A scan from its start to its end: BeginScan unticks CheckLvwData, empties the
    // list, txtResult and lblRecCount(0), shows ProgressBar1 and the cancel button and
    // holds the work buttons; cancel runs on the button or Esc. EndScan gives them back.
    void BeginScan(std::function<void()> cancel);
    void ShowScanProgress(int percent);
    void EndScan();
    void CancelScan();
    bool ScanRunning() const { return scanRunning_; }
    void FocusList();
    // A database failure in the page's Thai message box.
    void reportFailure(const QString& error);
    // CheckRahu(i) wherever it stands, nullptr when there is none.
    QCheckBox* OptionBox(int checkRahu) const;
    // The option boxes as the evaluations read them (ticked = value 1).
    bool Ticked(int checkRahu) const;

    // --- handlers
    void cmdSearch_Click(int index);
    void SearchFormulas();
    void FillStarCombos(int argument);
    void cboFormula_Click();
    void CheckMidpointFilter_Click();
    // The meaning editor: "Edit" unlocks txtDetail with the stored meaning of the
    // selected formula, "Save" asks and writes the edited meaning.
    void cmdEditMidpointData_Click();
    void lvwData_ItemClick(int row);
    void lvwData_DblClick();
    void lvwData_ColumnClick(int column);   // 1..18
    void lvwData_ItemCheck(int row);
    // A drop of another window's list: the dragged control's Name and Tag and the
    // source list's rows as sub-item texts; nothing while a scan runs.
    void lvwData_DragDrop(const QString& name, const QString& tag,
                          const std::vector<std::vector<QString>>& sourceRows);
    // The same from a drop's payload: its control, its window as the Tag and its
    // RowCells rows. Any other payload lists nothing.
    void lvwData_DragDrop(const shell::ControlPayload& source);
    void CheckLvwData_Click();
    // Frame2's drag: the checked rows and the column widths (search/formulalistdrag.h).
    shell::ControlPayload Frame2DragPayload() const;
    void Frame2_MouseDown();
    void lblRecCount_DblClick(int index);
    void Toolbar7_ButtonClick(int button);
    void Toolbar10_ButtonClick(int button);
    void SetupFormulaListColumns();

    // The width of one column header in twips (0 hides it).
    void SetColumnWidth(int column, int twips);
    int ColumnWidth(int column) const;
    void SetListHeight(int twips);
    int ListHeight() const { return listHeightTwips_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void runWork(const char* name, int argument = 0);
    void applyWidths(search::WidthSet set);
    // The code column as wide as its set width or its longest code listed, whichever
    // is wider (a house's "MC=01/MO" is longer than a picture's code).
    void fitCodeColumn();
    void setRingButtons(int radix, int directed, int transit);
    void sortList(int subItem, bool descending);
    void showCount(int n);
    // The end of a point or pair search of both charts: the rows of both marked when
    // markComplete, then (one moment, or no transit) the rows in radix hit order.
    void finishHitSearch(bool markComplete);
    void clearResultBox();
    bool sameMoment() const;
    bool transitOn() const;
    bool radixOff() const;
    bool datesDiffer() const;
    bool reflectionsShown() const;
    search::DirectionMenu directionMenu();

    shellui::divAdudozu& main_;
    std::array<int, search::kFormulaColumns + 1> widthTwips_{};
    int listHeightTwips_ = 4875;
    bool scanRunning_ = false;
    std::function<void()> cancelScan_;
    QShortcut* escCancel_ = nullptr;
};

// Gives SSTab1 tab 2 its page once the tab strips exist.
class TabBinder : public QObject {
    Q_OBJECT
public:
    TabBinder(shellui::divAdudozu& main, FormulaSearchPage& page);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    shellui::divAdudozu& main_;
    FormulaSearchPage& page_;
};

// Builds the search tab into the main window beside the chart picture and gives
// SSTab1 tab 2 its page. Once per window; a second call returns the first page.
FormulaSearchPage* AttachFormulaSearch(shellui::divAdudozu& main);

}  // namespace searchui
