#pragma once
// The daily solar-arc table: the solar arc of a chosen date, the natal pictures that
// arc completes around it with the day each one is exact, their readings, the copy
// to the report pane and the export. The scans and dates come from analysis/arcscan.h
// and analysis/arcdate.h; the readings and the file from analysis/arcreading.h; the
// small rules of its boxes and sorts from analysis/dailyarcentry.h.
//
// The dating runs on a worker (DailyArcDating) over a copy of the main chart; the
// window stays live meanwhile, and a new computation or closing the window cancels it.
#include "analysis/analysishandback.h"
#include "analysis/arcdate.h"
#include "analysis/arcreading.h"
#include "analysis/arcscan.h"
#include "analysis/dailyarcentry.h"
#include "shell/handback.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/workerrun.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTextEdit;
class QToolBar;
class QTreeView;

namespace shellui {
class DTPicker;
class ToolWindowRegistry;
}

namespace analysisui {

// The dates of one computation's arc rows on a worker thread. It owns the chart copy
// and the rows it reads; every ephemeris call takes the library's one lock.
class DailyArcDating : public shellui::WorkerRun {
    Q_OBJECT
public:
    DailyArcDating(engine::ChartState chart, engine::BirthMoment birth, std::vector<analysis::ArcHit> rows,
                   QObject* parent);
    ~DailyArcDating() override;  // cancels, then waits for the thread

    void start();
    // On the window's thread: the dated rows (after a cancel, those dated before it).
    std::function<void(std::vector<analysis::ArcDateRow>&)> Finished;

private:
    engine::ChartState chart_;
    engine::BirthMoment birth_;
    std::vector<analysis::ArcHit> rows_;
    std::vector<analysis::ArcDateRow> dated_;
};

class frmDailyArc : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmDailyArc(const shellui::ToolContext& context);
    ~frmDailyArc() override;

    // The lists' rows (the row model's tick is unused: the lists have no check boxes).
    struct ArcListRow {
        analysis::ArcHit hit;
        bool checked = false;
    };
    struct DateListRow {
        analysis::ArcDateRow row;
        bool checked = false;
    };

    void Load() override;
    void QueryUnload() override;

    // The date change: a date before birth becomes the birth date; the typed box, the
    // date list hidden, button 2 released, the arc of the date.
    void DTPicker_Change();
    void DTPicker_Click();
    void txtDate_LostFocus();
    void txtDate_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    // A release on lblBirth(index): 0 days, 1 months, 2 years; left back, others on.
    void lblBirth_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void txtOrb_KeyPress(QChar ch, bool* drop);
    void txtOrb_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void txtOrb_LostFocus();
    void txtOrb_DblClick();
    void lblChkOrb_MouseUp(Qt::MouseButton button);
    void OptFactor_Click(int index);
    void CheckFactorPP_Click();
    void CheckFactorP_Click();
    void Toolbar1_ButtonClick(int button);
    void lvwFormula_ItemClick(int row);
    void lvwFormula_DblClick(int row);
    void lvwFormula_ColumnClick(int column);   // 1-based
    void lvwFilter_ItemClick(int row);
    void lvwFilter_DblClick(int row);
    void lvwFilter_ColumnClick(int column);    // 1-based

    // The rows of the arc list and the date list, in list order.
    const std::vector<ArcListRow>& arcRows() const;
    const std::vector<DateListRow>& dateRows() const;
    int family() const { return family_; }
    bool dating() const { return run_ != nullptr; }
    const analysis::DateListSort& dateSort() const { return dateSort_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetupArcColumns();
    void ArcRowsToDates();
    void datingEnded(std::vector<analysis::ArcDateRow>& rows);
    void stopDating();
    void takeMainArc();
    void showDateList(bool shown);
    void setDate(const QDate& date);
    analysis::ArcScanInputs scanInputs() const;
    std::vector<analysis::ArcReadingRow> readingRows() const;
    QDate birthDate() const;

    int family_ = analysis::ArcFamilyDaily;
    analysis::ArcScanState scanState_;
    analysis::DateListSort dateSort_;
    DailyArcDating* run_ = nullptr;
    bool busyPointer_ = false;

    shellui::ControlArray<QLabel, 3> lblBirth;
    shellui::DTPicker* DTPicker0 = nullptr;
    QLineEdit* txtDate0 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSolarArc = nullptr;
    QLabel* lblChkOrb = nullptr;
    QLineEdit* txtOrb = nullptr;
    shellui::ControlArray<QRadioButton, 7> OptFactor;
    QCheckBox* CheckFactorPP = nullptr;
    QCheckBox* CheckFactorP = nullptr;
    QCheckBox* Check2230 = nullptr;
    QCheckBox* CheckMirror = nullptr;
    QToolBar* Toolbar1 = nullptr;
    shellui::ControlArray<QAction, 5> Toolbar1Buttons;   // 1..4
    QLabel* lblFormula = nullptr;
    QLabel* lblSolarArc = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTreeView* lvwFormula = nullptr;
    QTreeView* lvwFilter = nullptr;
    QTextEdit* txtResult = nullptr;
    QLineEdit* txtSumpus = nullptr;
    shellui::ControlArray<QLineEdit, 2> txtStar;
    shellui::ControlArray<QLineEdit, 3> txtDateSerial;

    shellui::RowTableModel<ArcListRow>* arcModel_ = nullptr;
    shellui::RowTableModel<DateListRow>* dateModel_ = nullptr;
    // The arc list's click: what its double-click hands back.
    shell::ArcRowPick arcRow_;
    bool arcRowClicked_ = false;
    bool frontAfterPick_ = false;   // a double-click handed a row back: in front again after it
    // The date list's click: what its double-click hands back (nothing for a row
    // without a date).
    std::optional<analysis::DailyArcPick> datePick_;
};

// Registers the window under its name constant (one instance, hidden with a minimised
// main window).
void RegisterDailyArcWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
