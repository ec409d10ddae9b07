#pragma once
// The quit road: the steps a way out takes (the recent list, the session, the other
// windows closed, the exit backup, the databases closed), where the road stands, and
// the end the system asks for (SIGTERM, SIGHUP, SIGINT).
//
// Each step is taken once, whoever takes it. A way out (the close of the main window,
// the File menu's exit) asks its question and takes its plan with the user told of
// failures. An end asked for at any moment (before the question, while it stands,
// after the answer, while a message of the way out stands) finishes what the road
// has not done yet, quietly: before any answer the whole polite end (as a close on
// Yes); after one, the rest of the plan that answer chose. A step interrupted in its
// message goes on quietly, and the end comes when it returns.
#include <QMessageBox>

#include <array>
#include <chrono>
#include <optional>
#include <functional>
#include <vector>

class QObject;

namespace shellui {

class QuitRoad {
public:
    enum class Step { RecentList, Session, WindowsClosed, Backup, Databases };
    using Plan = std::vector<Step>;
    // A step's work; `tell` is false when nobody is there to read a message (a
    // failure then goes to the log).
    using Work = std::function<void(bool tell)>;

    // The road of the process's main window while it lives: the end asked for by the
    // system is taken on it (EndWhenAsked).
    QuitRoad();
    ~QuitRoad();
    QuitRoad(const QuitRoad&) = delete;
    QuitRoad& operator=(const QuitRoad&) = delete;

    void SetWork(Step step, Work work) { work_[size_t(step)] = std::move(work); }
    // Runs once, when the road has ended, before the event loops are told to end.
    void SetOnEnded(std::function<void()> onEnded) { onEnded_ = std::move(onEnded); }
    // The plan of an end asked for before any answer (a window that never loaded
    // holds nothing to keep: an empty one).
    void SetEndPlan(Plan plan) { endPlan_ = std::move(plan); }
    // While `notYet` answers true an end asked for waits (a window still loading);
    // the owner asks for it again once ready.
    void SetNotYet(std::function<bool()> notYet) { notYet_ = std::move(notYet); }

    // The way out's question, shown by `ask`. Cancel when a way out is under way
    // (its question or a step's message stands: nothing is asked twice), after the
    // end, or when an end was asked for while it stood (the end has then been taken).
    // A way out that went its whole way with the window still there leaves room for
    // a new one.
    QMessageBox::StandardButton Ask(const std::function<QMessageBox::StandardButton()>& ask);
    // Takes the steps of `plan` not taken yet, in its order, told; the first plan
    // taken is the road's (a later one adds nothing).
    void Take(const Plan& plan);
    // Takes a later step of the plan under way now, ahead of its turn: the session
    // before a wait of unknown length (another instance's backup). Nothing when the
    // plan holds no such step or it was taken.
    void TakeAhead(Step step);
    // The end without questions: what the road has not done, quietly, then every
    // event loop ends. A road in a step's message ends when that step returns.
    void End();

    bool Asking() const { return asking_; }
    // A way out was taken or the end was asked for.
    bool Leaving() const { return planned_ || ending_; }
    // Messages are no longer shown: the end was asked for.
    bool Telling() const { return !ending_; }
    bool Ended() const { return ended_; }
    bool Taken(Step step) const { return taken_[size_t(step)]; }

    // The road of the main window, or null.
    static QuitRoad* Current();

    // The plans of the two ways out, and of the end without questions.
    static Plan ClosePlan(bool keepSession);
    static Plan ExitPlan(bool keepSession);
    static Plan PoliteEndPlan();

private:
    void runPlan();
    void take(Step step);
    void finish();

    std::array<Work, 5> work_{};
    std::array<bool, 5> taken_{};
    Plan plan_;
    Plan endPlan_ = PoliteEndPlan();
    std::function<void()> onEnded_;
    std::function<bool()> notYet_;
    bool planned_ = false;
    bool asking_ = false;
    bool ending_ = false;
    bool ended_ = false;
    int running_ = 0;   // Take under way (a step's message may stand)
    // The settings' lock wait before the end asked for set it to nothing; given back
    // when the road goes.
    std::optional<std::chrono::milliseconds> settingsWait_;
};

// From now on SIGTERM, SIGHUP and SIGINT end the program on the event loop: by the
// main window's quit road, or without one by the databases closed and the loop
// ended. False when the signals cannot be caught.
bool EndWhenAsked(QObject* context);

}  // namespace shellui
