#pragma once
// The pair analysis: one pair of factors against every factor, its pictures, relations,
// sums, differences and reflections, with the caption of the pair's shorter arc, a row
// reading on the main wheel and in the meaning box, ticked meanings written into the
// main window's report pane and a double-click that hands the pair back.
#include "analysis/pairanalysis.h"
#include "shell/dragpayload.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>
#include <map>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolBar;
class QTreeView;

namespace shellui {
class ToolWindowRegistry;
}  // namespace shellui

namespace picturetoolsui {
class PictureList;
}

namespace analysisui {

// A listed row: the analysis row, its tick and the meaning kept for the report.
struct PairListRow : analysis::PairRow {
    bool checked = false;
    QString kept;   // AppendCheckedMeaning: empty while the row is not ticked
};

class frmBirthAnalysis : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmBirthAnalysis(const shellui::ToolContext& context);

    void Load() override;
    void QueryUnload() override;

    // The handlers, as the controls run them.
    void Toolbar1_ButtonClick(int button);
    void AnalysePair();
    void revAzideve_ItemClick(int row);
    void revAzideve_ItemCheck(int row);
    void revAzideve_ColumnClick(int column);   // column 1..15
    void revAzideve_DblClick(int row);
    void Check1_Click();
    void WriteReport();
    // A main-wheel glyph dropped on imgStar(index), told by the drag's payload.
    void imgStar_DragDrop(int index, const shell::ControlPayload& source);

    // The pair (txtStar(6), txtStar(7)) without running the analysis.
    void SetPair(int a, int b);
    int ring() const { return ring_; }
    const std::vector<PairListRow>& rows() const;

    QToolBar* Toolbar1 = nullptr;
    std::map<int, QAction*> Toolbar1Buttons;
    QTreeView* revAzideve = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QTextEdit* txtResult = nullptr;
    std::array<QLabel*, 2> imgStar{};
    std::array<QLineEdit*, 8> txtStar{};

private:
    analysis::PairRequest request() const;
    void showPairGlyphs();
    void acceptGlyphDrops();

    picturetoolsui::PictureList* list_ = nullptr;
    shellui::RowTableModel<PairListRow>* model_ = nullptr;
    int ring_ = 0;
    int sortColumn_ = 0;       // the header clicked last (1..15), 0 none
    bool descending_ = false;
    bool checking_ = false;    // Check1 ticks every row: no reading per row
};

// Registers the window under its name constant.
void RegisterBirthAnalysisWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
