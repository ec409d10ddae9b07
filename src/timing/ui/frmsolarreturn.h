#pragma once
// The transit-tools window: the user chooses one of thirteen moment types and a year
// of the Buddhist era. The solar return and the four season charts go straight to the
// main window (a posted SolarReturnPick, computed there by the chart moments); the
// other eight are listed for the year (timing/yearlists.h, the lunar mansions
// timing/lunarmansions.h) on a worker over a copy of the main chart, with the
// progress bar; a new run or closing the window cancels the one under way. A
// double-click sets the main window's transit chart to the row, the toolbar writes
// the list's report into the report pane, and for new and full moons cmdSend puts
// the year's lunations on the main wheel.
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/workerrun.h"
#include "timing/lunarmansions.h"
#include "timing/yearlists.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeView;

namespace shellui {
class ToolWindowRegistry;
}

namespace timingui {

// What one run lists: the year list of the request, or for the mansions the 29
// entries from the transit date.
struct YearListOutcome {
    int type = timing::NewMoonList;
    timing::ListResult list;
    timing::MansionList mansions;
};

// One list on a worker thread. It owns the chart copy and the request; every
// ephemeris call takes the library's one lock. No event is pumped.
class YearListRun : public shellui::WorkerRun {
    Q_OBJECT
public:
    // `memory`: the ephemeris answers the window keeps from one list to the next.
    YearListRun(engine::ChartState chart, timing::ListRequest request, timing::YearListMemory memory,
                QObject* parent);
    ~YearListRun() override;  // cancels, then waits for the thread

    void start();
    // On the window's thread: the list (after a cancel, the rows found before it).
    std::function<void(const YearListOutcome&)> Finished;

private:
    engine::ChartState chart_;
    timing::ListRequest request_;
    timing::YearListMemory memory_;
    YearListOutcome outcome_;
};

class frmSolarReturn : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmSolarReturn(const shellui::ToolContext& context);
    ~frmSolarReturn() override;

    // A row of lvwFilter: the moment and its texts; `moment` false for a mansion the
    // bounded search did not find (shown, never handed back).
    struct ReturnRow {
        timing::ListRow row;
        bool moment = true;
        bool checked = false;
    };

    void Load() override;

    // cmdOK, Enter in the year box or on a type button, a click on OptSOtMOt.
    void RunReturnCalc();
    void cmdOK_Click() { RunReturnCalc(); }
    void optType_Click(int index);
    void OptSOtMOt_Click(int index);
    // The year box's typed keys: digits and Backspace pass, Enter runs, the rest is dropped.
    void txtYear_KeyPress(QChar ch, bool* drop);
    void txtYear_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void lvwFilter_ItemClick(int row);
    void lvwFilter_DblClick(int row);
    void Toolbar2_ButtonClick(int button);
    void cmdSend_Click();

    // The chosen type button (0..12).
    int chosenType() const;
    // The list as shown, its type (-1 before the first list) and the clicked row.
    const std::vector<ReturnRow>& rows() const;
    int listType() const { return listType_; }
    const std::optional<ReturnRow>& chosenRow() const { return chosen_; }
    bool running() const { return run_ != nullptr; }

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupReturnColumns();
    void startList(const timing::ListRequest& request);
    void listEnded(const YearListOutcome& outcome);
    void stopRun();
    void setWide(bool wide);
    // The list as wide as its shown column, the window's wide width with it.
    void fitListToColumn();
    void say(const QString& text);

    YearListRun* run_ = nullptr;
    // Shared with the run under way (one at a time): the next year's list starts
    // from the answers this one asked.
    timing::YearListMemory listMemory_;
    bool busyPointer_ = false;
    int listType_ = -1;
    bool listMoonMinusSun_ = false;
    std::vector<timing::MansionEntry> mansions_;
    // The clicked row (the hidden date boxes of the list): what a double-click hands back.
    std::optional<ReturnRow> chosen_;
    // The window's widths alone and with the list: the design widths, or more where
    // the captions or the list's column need it.
    int narrowWidth_ = 0;
    int wideWidth_ = 0;

    shellui::ControlArray<QRadioButton, timing::kListTypeCount> optType;
    QComboBox* cboMonth = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtYear = nullptr;
    QPushButton* cmdOK = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QAction* Toolbar2Button = nullptr;
    QFrame* FrameSOtMOt = nullptr;
    shellui::ControlArray<QRadioButton, 2> OptSOtMOt;
    QTreeView* lvwFilter = nullptr;
    QPushButton* cmdSend = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    shellui::RowTableModel<ReturnRow>* model_ = nullptr;
};

// Registers the window under its name constant (one instance, hidden with a minimised
// main window).
void RegisterSolarReturnWindow(shellui::ToolWindowRegistry& registry);

}  // namespace timingui
