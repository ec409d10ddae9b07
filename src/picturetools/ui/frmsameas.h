#pragma once
// Same-as and reciprocal pictures, with their reading and text report.
//
// The window lists what picturetools::RunSameAsMode (Toolbar2's modes, CheckSingle,
// CheckOrb60) or ScanSameAsMidpoint (cmdMidpoint) finds on a copy of the main
// window's chart; it scans only when asked, never when the main window recomputes.
// A row click marks the row on the main wheel and writes its meanings; a click on
// lblCount writes the report of every row into the report pane; the double-click
// posts a SameAsPick. lblType and lblCount, pressed and moved, drag the rows' cells
// to the main window's formula list lvwData.
#include "picturetools/sameas.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPoint>

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QTreeView;

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class PictureList;

// A row of lvwAspect (the row model wants a tick).
struct SameAsListRow {
    picturetools::SameAsRow row;
    bool checked = false;
};

class frmSameAs : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmSameAs(const shellui::ToolContext& context);
    void Load() override;

    // The user's actions, as the controls run them.
    void Toolbar2_ButtonClick(int button);   // 1..5
    void CheckSingle_Click();
    void CheckOrb60_Click();
    void cmdMidpoint_Click();
    void lblType_DblClick();
    void lblCount_Click();
    void lvwAspect_ItemClick(int row);
    void lvwAspect_MouseUp();
    void lvwAspect_DblClick(int row);
    void lvwAspect_ColumnClick(int column);  // 0-based, as the view counts

    // The empty list with its opening headers.
    void SetupSameAsColumns();
    // The current mode's scan (clears the midpoint-test flag).
    void RunCurrentMode();

    // What a drag of lblType or lblCount carries: every listed row's cells (columns
    // 1..18), sent as the window's label. Any other control carries nothing.
    shellui::ControlRef LabelDragPayload(const QString& label) const;

    // The listed rows in the list's order.
    std::vector<picturetools::SameAsRow> ListedRows() const;
    int Mode() const { return mode_; }
    bool DirectedFilter() const { return directedFilter_; }
    bool MidpointTest() const { return midpointTest_; }
    int ListHeightTwips() const { return listTwips_; }

    QToolBar* Toolbar2 = nullptr;
    std::array<QAction*, 6> Toolbar2Buttons{};   // 1..5
    QCheckBox* CheckSingle = nullptr;
    QCheckBox* CheckOrb60 = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblCount = nullptr;
    QToolButton* cmdMidpoint = nullptr;
    PictureList* list = nullptr;
    QTreeView* lvwAspect = nullptr;
    QPlainTextEdit* txtResult = nullptr;
    std::array<QLineEdit*, 5> txtStar{};

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    picturetools::SameAsRequest request() const;
    void showListing(picturetools::SameAsListing listing);
    void setListHeight(int twips);
    void checkModeButtons();
    // lblType and lblCount side by side left of cmdMidpoint, both texts whole.
    void fitTypeAndCount();
    void startLabelDrag(QLabel* label);

    shellui::RowTableModel<SameAsListRow>* model_ = nullptr;
    std::vector<SameAsListRow> next_;   // what the list's next rebuild shows
    int mode_ = picturetools::SameAsPictures;
    bool midpointTest_ = false;
    bool directedFilter_ = false;
    int listTwips_ = 5520;
    QLabel* labelPressed_ = nullptr;
    QPoint labelPressAt_;
};

// Registers the window under its name constant.
void RegisterSameAsWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
