#pragma once
// The main window: its frame (the data-entry panel, the chart picture `picStar`
// that the wheel draws into, the chart column, the toolbar), the chart session and
// the two ways out. The data-entry panel is a ChartEntryPanel; everything outside
// it reaches the panel through its ChartEntry commands (entry()); the panel reaches
// the window through ChartEntryHost, which the window implements.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/chartsession.h"
#include "shell/handback.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/toolcontext.h"
#include "shell/ui/transitmenu.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/parttable.h"
#include "shell/ui/quitroad.h"
#include "store/recent.h"

#include <QDate>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolBar;
class QToolButton;
class QTextEdit;
class QVBoxLayout;
class QSplitter;
class QTreeWidget;

namespace shellui {

class DTPicker;
class NoHitList;
class NoWheel;
class PersonPanel;
class WindowPickSink;
class OptionWindowServices;

class divAdudozu;

// What fills a main window: the program's composition root (app/compose) attaches
// the libraries' parts while the window builds its frame and checks, once the
// window is complete, that every part the program asks for is there.
class MainWindowComposition {
public:
    virtual ~MainWindowComposition() = default;
    // Runs once, after the window's columns exist and before its menus are made.
    virtual void AttachParts(divAdudozu& main) const = 0;
    // Runs at the end of the window's construction; stops the program when a part is missing.
    virtual void CheckParts(divAdudozu& main) const = 0;
};

class divAdudozu : public QMainWindow, public ChartEntryHost {
    Q_OBJECT
    // First: the panel is made before the references to its controls below.
    shell::ChartSession& session_;
    engine::ChartState& state_;
    engine::ChartView& view_;
    ChartEntryPanel* panel_;

public:
    divAdudozu(shell::ChartSession& session, const MainWindowComposition& composition, QWidget* parent = nullptr);
    ~divAdudozu() override;

    // --- start-up: the steps of Load, in order (see buildLoadSteps).
    // Runs every step that has not run yet, now.
    void Load();
    // Runs the steps one per pass of the event loop; progress(done, total) after each.
    // The window shows itself before the step that needs it shown.
    void LoadInSteps(std::function<void(int done, int total)> progress);
    // Runs the next step; false when none is left after it.
    bool RunNextLoadStep();
    QStringList LoadStepNames() const;
    int LoadStepsDone() const { return int(loadStepsDone_); }
    // True from the moment the steps were asked for until the last has run.
    bool Loading() const { return (stepByStep_ || loadStepsDone_ > 0) && loadStepsDone_ < loadSteps_.size(); }
    // Stores the running version when the stored SoftwareVersion is below it or
    // missing; after an upgrade (a lower one stored) shows the what's-new page in
    // the panel browser.
    void ShowWhatsNew();
    // Start-up steps of the report pane's sub-tabs and the panel browser: the tabs
    // take the report pane's place once it exists; at the end the browser starts
    // blank and the automatic update check is started when the option is on.
    void PlaceReportTabs();
    void StartBrowser();

    // --- chart redraws
    // Ring 0, 1 or 2 redrawn: the panel computes it on the session, and the wheel,
    // which follows the panel's rings, lays it out.
    void RedrawChart(int ring);
    // The wheel that fills picStar, by role: every role is there (the window's NoWheel
    // until a wheel attaches, and for each role the wheel given does not play).
    const WheelRoles& wheel() const { return wheel_; }
    // The wheel's roles bound anew: the window's own parts and the tool context (the
    // windows made from now on) reach these.
    void SetWheel(const WheelRoles& wheel);

    // --- session and shutdown
    void SaveSession() override;
    // Restores ring 0 (radix) or 1 (transit) from the stored session. With no stored
    // session nothing changes; false then, and the user is told unless tell is off.
    bool LoadSession(int ring, bool tell = true);
    // The File menu's item: the radix, then the transit; told once when neither is stored.
    void LoadBothSessions();
    void NewChartData();
    // Both rings at the present moment, each in the zone of its place.
    void SetPresentMoments();
    void ResetChartState();
    void ExitProgram();
    // Both ways out: true when the user did not cancel.
    bool QueryUnload();
    // The end asked for with nobody there to answer (a logout or a shutdown, or a
    // second close of the window while the way out's question is open): what the
    // quit road has not done yet, with no question and no message (before an answer
    // the way out as the close takes it on Yes: the recent list, the session, the
    // other windows closed, the exit backup the options ask for), then the program
    // ends. A window still loading ends once loaded.
    void EndWithoutQuestions();
    // Where the way out stands.
    const QuitRoad& quitRoad() const { return quit_; }

    // --- window-level state
    bool MainLoading = false;
    bool HoldHitListReset = false;
    // Rings recomputed, in order (0 radix, 1 transit, 2 directed); the wheel and
    // the tests read what was redrawn.
    std::vector<int> RedrawLog;
    bool ExitRequested = false;
    // The recent-person list, read at start-up and written when the window closes.
    store::RecentList RecentData;

    // --- the data-entry panel and its commands
    ChartEntryPanel& panel() { return *panel_; }
    ChartEntry& entry() { return *panel_; }

    // --- controls
    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 7> Toolbar1Buttons{};   // buttons 1..6
    QWidget* picStar = nullptr;
    // The person panel (panelPerson) and two of its controls.
    PersonPanel& person() { return *personPanel_; }
    QTextEdit* rtfTextSave = nullptr;      // the person's note
    QTreeWidget* lvwPersonJorn = nullptr;  // the person's events
    // The left column under the data-entry panel: result box, hit list, person panel.
    QSplitter* splitLeft = nullptr;
    // The whole left column: the data-entry panel (it scrolls) over splitLeft.
    QSplitter* splitEntry = nullptr;
    // A page that takes the chart picture's place while its tab shows: put under the
    // picture in the middle column, hidden until ShowPicturePage shows it.
    void AddPicturePage(QWidget* page);
    // The middle column shows one thing at a time: `page` (one given to AddPicturePage)
    // with the picture and the other pages hidden, or the picture for nullptr. The
    // column then never asks for the room of two.
    void ShowPicturePage(QWidget* page);
    // The panel's controls that the chart wheel reads (the moment it compares,
    // the headings it shows with the transit ring), until it asks the panel.
    ControlArray<DTPicker, 2>& dtPicker;
    ControlArray<QLineEdit, 4>& txtDate;
    ControlArray<QLineEdit, 4>& txtTime;
    ControlArray<QComboBox, 2>& cboPlace;
    ControlArray<QLabel, 2>& lblShow;
    ControlArray<QLabel, 2>& lblShowData;
    QSlider*& SliderDay;

    // --- the parts the libraries attached, by type (see PartTable).
    template <class T>
    void addPart(T* part) { parts_.add(part); }
    // An interface of the window's, implemented by `owner`.
    template <class T>
    void addPart(T* part, QObject* owner) { parts_.add(part, owner); }
    // The window's T; a T never attached stops the program.
    template <class T>
    T* part() const { return parts_.get<T>(); }
    // The window's T or null: for an attach step that may run twice.
    template <class T>
    T* findPart() const { return parts_.find<T>(); }
    const PartTable& parts() const { return parts_; }

    // The chart session the window shows and every part of it follows.
    shell::ChartSession& session() { return session_; }
    // What the tool windows are made on: the session, the panel's commands, the wheel
    // the window holds, its picks, its hit list. Null until the window is complete.
    const ToolContext* toolContext() const { return toolContext_ ? &*toolContext_ : nullptr; }
    // The registry makes its windows on this window's context from now on (the
    // program's main window; a window of the tests that stands in for it).
    void ServeToolWindows();
    engine::ChartState& state() { return state_; }
    engine::ChartView& view() { return view_; }

    // --- chart moments: the routines the composition gives the window (none: the
    // transit menu's items are greyed and the other roads to them do nothing). The
    // window does not own them.
    void SetChartMoments(ChartMomentRoutines* routines) { chartMoments_ = routines; }
    ChartMomentRoutines* chartMoments() const { return chartMoments_; }
    bool OffersChartMoment(ChartMomentRoutines::Routine routine) const {
        return chartMoments_ && chartMoments_->Offers(routine);
    }
    // Runs the routine when it is offered; false when it is not, or when it found
    // nothing to show.
    bool RunChartMoment(ChartMomentRoutines::Routine routine, int argument = 0, const engine::MomentAsk& ask = {}) {
        if (!OffersChartMoment(routine)) return false;
        return chartMoments_->Run(routine, argument, ask);
    }

    // --- the options window's services of the wheel, given by the wheel when it
    // attaches (none: the options window gets the NoWheel's). Not owned.
    void SetOptionServices(OptionWindowServices* services);
    OptionWindowServices* optionServices() const { return optionServices_; }

    // --- hand-back: the tool windows post their picks here; the window drains them
    // each time it becomes active (DispatchHandBacks), and a pick posted while it
    // is active already right after the post, from the event loop (never inside the
    // handler that posted it). Tests call DispatchHandBacks directly.
    shell::PendingPicks PendingPicks;
    HandBackState HandBack;
    HandBackDispatcher& handBack() { return *handBack_; }
    void DispatchHandBacks();

signals:
    // Start-up's step right after the first wheel was drawn: the parts that start
    // from it (the wheel's option boxes from the stored options, the stored formula
    // points, the pages that show the first chart) connect to it while they attach.
    void wheelStarted();

protected:
    // --- ChartEntryHost: the panel's requests. A ring the panel computed is logged
    // (RedrawLog); the session has announced it.
    void RingRecomputed(int ring) override;
    void LoadRingSession(int ring) override;
    void EnableToolButton(int button) override;
    void OpenPlaceWindow(int ring, bool atlas) override;
    void CategoriesRefilled() override;
    void MarkTransitMenu(int item) override;
    void ShowSolarReturn() override;
    void ResetFormulaPoints() override;
    void HideWheelMarks() override;
    void ShowNote(const QString& text) override;

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct LoadStep {
        const char* name;
        bool needsShownWindow;
        std::function<void()> run;
    };
    std::vector<LoadStep> loadSteps_;
    size_t loadStepsDone_ = 0;
    bool stepByStep_ = false;
    bool closeWhenLoaded_ = false;
    bool waitCursor_ = false;
    std::function<void(int, int)> loadProgress_;
    void buildLoadSteps();
    void runQueuedLoadStep();
    void endWaitCursor();

    QVBoxLayout* columnPicture_ = nullptr;
    std::vector<QPointer<QWidget>> picturePages_;
    void buildFrame();
    // The exit backup when the options ask for it; told: with the wait for another
    // instance's backup and the message of its outcome.
    void backupOnExit(bool tell);
    // The way out's question (Cancel when a way out is under way already).
    QMessageBox::StandardButton askExitQuestion();
    QuitRoad quit_;
    void buildQuitRoad();

    PersonPanel* personPanel_ = nullptr;
    const MainWindowComposition& composition_;
    PartTable parts_;
    bool closingConfirmed_ = false;
    bool endWhenLoaded_ = false;   // an end asked for while the window loaded
    QString panelNote_;   // the data-entry panel's note while the status line may show it
    std::unique_ptr<HandBackDispatcher> handBack_;
    class WindowHandBack;
    std::unique_ptr<WindowHandBack> handBackWindow_;
    bool handBackQueued_ = false;
    void queueHandBacks();
    ChartMomentRoutines* chartMoments_ = nullptr;
    std::unique_ptr<NoWheel> noWheel_;
    WheelRoles wheel_;
    OptionWindowServices* optionServices_ = nullptr;
    std::unique_ptr<WindowPickSink> picks_;
    std::unique_ptr<NoHitList> noHits_;
    std::optional<ToolContext> toolContext_;
    void buildToolContext();
    void bindToolContext();
};

}  // namespace shellui
