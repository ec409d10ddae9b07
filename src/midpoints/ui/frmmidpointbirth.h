#pragma once
// The midpoint arms window `frmMidpointBirth`: for the arm chosen on its factor
// toolbar, every factor that stands on a midpoint of the arm with another factor
// (or in direct contact with it) in the 45- or 22.5-degree module, the midpoint
// from the left ring toolbar's ring and the point from the right one, with the
// reflected points when the main window shows them. A click explains the picture
// and marks it on the main wheel, a tick keeps its meaning line for the report,
// the report button writes the ticked rows into the report pane, and a
// double-click hands the midpoint back to the main window.
//
// The window is thin: the rows, texts, marks and report come from
// midpoints/arms.h and midpoints/armtexts.h.
#include "midpoints/arms.h"
#include "midpoints/armtexts.h"
#include "midpoints/picturetexts.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace shellui {
class ToolWindowRegistry;
}

namespace midpointsui {

using ArmModel = shellui::RowTableModel<midpoints::ArmRow>;

// The list's seventeen columns: column c shows sub-item c and sorts by its key.
shellui::RowColumns<midpoints::ArmRow> ArmColumns();

struct BirthWindowState {
    int ArmFactor = 0;           // the arm k (AR until a factor button is pressed)
    int MidpointRing = 0;        // Toolbar3's tag
    int PointRing = 0;           // Toolbar2's tag
    midpoints::ArmSort sort;
    bool LayoutExpanded = false;
    int FixedWidth = 0;          // pixels
    int HeightCorrection = 0;    // twips: 8670 less the height at open
    int clickedRow = -1;         // the row the last click explained
};

class frmMidpointBirth : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmMidpointBirth(const shellui::ToolContext& context);
    ~frmMidpointBirth() override;

    void Load() override;

    const BirthWindowState& state() const { return s_; }
    ArmModel* armModel() const { return model_; }
    // The text box's text and the fields of the clicked row (txtStar(0..2)).
    QString resultText() const;
    // Test seam: the meaning lookups (the reference database's by default).
    void setLookups(midpoints::MeaningLookups lookups) { lookups_ = std::move(lookups); }

    // Lists the rows of the current arm and rings (the list's own sort order kept).
    void RelistArms();
    void LayoutList();

protected:
    void QueryUnload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BirthWindowState s_;
    midpoints::MeaningLookups lookups_;

    QWidget* Toolbar1 = nullptr;                          // three rows of buttons
    shellui::ControlArray<QAction, 25> Toolbar1Buttons;   // 1..22 factors, 23 refresh, 24 report
    QWidget* Toolbar3 = nullptr;                          // MidpointRing
    shellui::ControlArray<QAction, 4> Toolbar3Buttons;
    QWidget* Toolbar2 = nullptr;                          // PointRing
    shellui::ControlArray<QAction, 4> Toolbar2Buttons;
    QCheckBox* Check1 = nullptr;
    QPushButton* cmdSort = nullptr;
    QPushButton* Command1 = nullptr;
    QTableView* revAzideve = nullptr;
    ArmModel* model_ = nullptr;
    QPlainTextEdit* txtResult = nullptr;

    void buildControls();
    midpoints::ArmRequest request() const;
    const engine::ChartState* chart() const;

    void Toolbar1_ButtonClick(int button);
    void Toolbar3_ButtonClick(int button);
    void Toolbar2_ButtonClick(int button);
    void Check1_Click();
    void cmdSort_Click();
    void Command1_Click();
    void revAzideve_ColumnClick(int section);
    void revAzideve_ItemClick(int row);
    void revAzideve_ItemCheck(int row);
    void revAzideve_DblClick(int row);
    void revAzideve_MouseUp();
    void Report();
};

// Registers the window (one instance, hidden with a minimised main window).
void RegisterMidpointBirthWindow(shellui::ToolWindowRegistry& registry);

}  // namespace midpointsui
