#pragma once
// Dominance: how strongly each body of one chart stands out, with its share of the total
// and the neighbouring pairs. The scores come from analysis/dominance.h; the window
// lists them for the ring the user chooses and recomputes only when asked (the chart
// choice, the refresh button, a double-click on the list). Nothing is handed back.
#include "analysis/dominance.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>
#include <array>

class QLabel;
class QRadioButton;
class QTextEdit;
class QToolButton;
class QTreeView;

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

// A row of the result list or the pair list: its column texts as the computation wrote them.
struct DominanceListRow {
    QStringList cells;
    bool checked = false;   // the model's tick; the lists show none
};
using DominanceRowModel = shellui::RowTableModel<DominanceListRow>;

class frmDominance : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmDominance(const shellui::ToolContext& context);

    void Load() override;

    // Scores ring `ring` (0 radix, 1 transit) of the main window's chart and lists it.
    void CalcDominance(int ring);

    // The user's actions.
    void optType_Click(int index);
    void cmdRefresh_Click();
    void lvwFilter_DblClick();
    void Label1_Click();

    int ring() const { return ring_; }
    bool DominanceOpen() const { return open_; }
    const analysis::DominanceResult& result() const { return result_; }

    std::array<QRadioButton*, 2> optType{};
    QToolButton* cmdRefresh = nullptr;
    QLabel* Label1 = nullptr;
    QTextEdit* Text1 = nullptr;
    QTreeView* lvwFilter = nullptr;
    QTreeView* lvwJornInto = nullptr;
    DominanceRowModel* filterModel = nullptr;
    DominanceRowModel* pairModel = nullptr;

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupDominanceColumns();
    // The lists as wide as their shown columns and the legend as its lines.
    void fitWidths();

    analysis::DominanceResult result_;
    int ring_ = 0;
    bool open_ = false;
    bool wide_ = false;        // Label1 has shown the code column
    int narrowWidth_ = 0;      // lvwFilter's width without it
};

// Registers the window under its name constant (one instance, hidden with a minimised
// main window).
void RegisterDominanceWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
