#pragma once
// The single-factor relations across the rings, with their reading and text listing.
// Every factor of ring A (Toolbar2) against every factor of the rings B ticked on
// Toolbar1, in hard aspect by the 22.5- or 45-degree class rule, with the reflected
// and soft passes the main window's boxes ask for. The list shows the charts of its
// last rebuild; a row click marks the pair on the main wheel and writes its reading.
#include "analysis/singlerelations.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QTreeView;

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

// A row of lvwAspect as the row model shows it.
struct SingleListRow {
    analysis::SingleRow row;
    bool checked = false;   // the model's tick; the list shows none
};
using SingleRowModel = shellui::RowTableModel<SingleListRow>;

class frmSingle : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmSingle(const shellui::ToolContext& context);

    void Load() override;

    // The rebuild: the ring toolbars, the window's boxes and the main window's.
    void RunSingleRelations();
    void Toolbar1_ButtonClick(int button);
    void Toolbar2_ButtonClick(int button);
    void lvwAspect_ItemClick(int row);
    void lvwAspect_MouseUp();
    void lvwAspect_ColumnClick(int column);   // 1-based column
    void CheckText_Click();
    void Command1_Click();

    int ringA() const { return ringA_; }
    const std::vector<analysis::SingleRow>& rows() const { return rows_; }
    const SingleRowModel* model() const { return model_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ringA_ = 0;
    bool expanded_ = false;
    int lastDrawnFactor_ = 0;
    bool descending_ = false;
    int openingWidth_ = 0;     // pixels
    int openingHeight_ = 0;    // twips

    std::vector<analysis::SingleRow> rows_;   // in list order, as the model shows them

    QToolBar* Toolbar2 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    shellui::ControlArray<QAction, 6> Toolbar2Buttons;   // 1..5
    shellui::ControlArray<QAction, 6> Toolbar1Buttons;   // 1..3, 5
    QCheckBox* chkOrb2230 = nullptr;
    QCheckBox* CheckText = nullptr;
    QCheckBox* CheckDouble = nullptr;
    QPushButton* Command1 = nullptr;
    QTreeView* lvwAspect = nullptr;
    SingleRowModel* model_ = nullptr;
    QPlainTextEdit* TextData = nullptr;
    QPlainTextEdit* txtResult = nullptr;
    shellui::ControlArray<QLineEdit, 4> txtStar;

    bool datesDiffer() const;
    void pressRingButton();
    void fillList();
    void LayoutSingle();
};

// Registers the window (one instance, it stays when the main window is minimised).
void RegisterSingleWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
