#pragma once
// The important-day finder: the days of a Buddhist-era year on which the culminating
// Sun or the day's solar arc completes one of seven Sun pictures with the natal
// chart, and the pick of such a day as the main window's transit moment.
//
// The scan (timing::ScanImportantDays) runs on a worker (ImportantDayRun) over a copy
// of the main chart taken when it starts; the window and the main window stay live
// meanwhile. A new scan or closing the window cancels the running one, whose rows
// are then never shown.
#include "engine/chartstate.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/workerrun.h"
#include "timing/importantdays.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace shellui {
class ToolWindowRegistry;
}  // namespace shellui

namespace timingui {

// One year's scan on a worker thread. It owns the chart copy and the request it
// reads; every ephemeris call takes the library's one lock.
class ImportantDayRun : public shellui::WorkerRun {
    Q_OBJECT
public:
    ImportantDayRun(engine::ChartState chart, timing::ImportantDayRequest request, QObject* parent);
    ~ImportantDayRun() override;  // cancels, then waits for the thread

    void start();
    // On the window's thread, once the scan has ended by itself (a cancelled run
    // delivers nothing).
    std::function<void(timing::ImportantDayScan&)> Finished;

private:
    engine::ChartState chart_;
    timing::ImportantDayRequest request_;
    timing::ImportantDayScan scan_;
};

class frmImportantDay : public shellui::ToolWindow {
    Q_OBJECT
public:
    // A row of lvwFormula: the met picture of a day with its eleven column texts.
    struct Row {
        timing::ImportantDayRow row;
        QStringList cells;
        bool checked = false;   // unused: the list has no check boxes
    };

    explicit frmImportantDay(const shellui::ToolContext& context);
    ~frmImportantDay() override;

    void Load() override;

    // Clears the list and scans the year of txtYear; a box that holds no year scans
    // nothing, says so and keeps the list.
    void ScanImportantDays();
    void SetupImportantDayColumns();
    void LayoutImportantDay();

    void cmdOK_Click();
    void txtYear_GotFocus();
    void txtYear_KeyPress(QChar ch, bool* drop);
    void txtYear_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void txtYear_LostFocus();
    void lvwFormula_ItemClick(int row);
    void lvwFormula_DblClick(int row);

    const std::vector<Row>& rows() const;
    bool scanning() const { return run_ != nullptr; }
    // The row the last click chose (what a double-click hands back).
    const std::optional<timing::ImportantDayRow>& chosenRow() const { return chosen_; }

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scanEnded(timing::ImportantDayScan& scan);
    void stopScan();
    int birthYear() const;   // Buddhist era; 0 without a natal date

    ImportantDayRun* run_ = nullptr;
    bool busyPointer_ = false;
    std::optional<timing::ImportantDayRow> chosen_;

    QCheckBox* Check2230 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtYear = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblCount = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTreeView* lvwFormula = nullptr;
    shellui::RowTableModel<Row>* model_ = nullptr;
};

// Registers the window under its name constant (one instance, hidden with a minimised
// main window).
void RegisterImportantDayWindow(shellui::ToolWindowRegistry& registry);

}  // namespace timingui
