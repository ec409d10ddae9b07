#pragma once
// The hand-back dispatcher: what the main window does when it becomes active.
//
// It drains the picks that the tool windows posted (shell::PendingPicks) in the
// order of their kinds and runs each pick's plan (shell::PlanFor, from the plans
// the window libraries registered in shell::HandBackKinds()) step by step. The
// dispatcher's own steps (shell::Op) reach the chart entry panel through ChartEntry
// and write the main window's HandBackState; every other step runs by name from
// HandBackSteps() on the interfaces the dispatcher holds: the wheel's roles
// (WheelRoles, handed over by the wheel when it attaches), the chart moments and the
// hit list (HandBackHost). A step whose role is missing is logged as skipped.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/handback.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/wheelroles.h"

#include <QString>
#include <QStringList>

namespace shellui {

class ChartMomentRoutines;
class HitListAccess;
class StepContext;

// The main window's state that the returns write besides the charts.
struct HandBackState {
    std::array<int, 4> HitListRequest{};   // cell 0 mode, cells 1..3 factors
    QString PointHitRing;                  // zavIzidado(6)
    QString PointHitMode;                  // zavIzidado(7)
    QString MemoListingFormula;            // zavIzidado(0)
    QString MemoListingNote;               // zavIzidado(9)
    QString ManualPointLabel;
};

// The main window's side of a pass: the options window's font size, the mouse
// pointer set back at the end of every pass, and the interfaces the named steps
// reach besides the wheel (each may be missing).
class HandBackHost {
public:
    virtual ~HandBackHost() = default;
    virtual void ApplyFontSize() = 0;
    virtual void ResetPointer() = 0;
    virtual ChartMomentRoutines* ChartMoments() = 0;
    virtual HitListAccess* Hits() = 0;
};

class HandBackDispatcher {
public:
    HandBackDispatcher(ChartEntry& entry, engine::ChartState& chart, engine::ChartView& view,
                       shell::PendingPicks& pending, HandBackState& state);

    // The wheel's roles the steps draw on (the wheel's link, when it attaches); a role
    // left null is missing.
    void SetWheel(const WheelRoles& wheel) { wheel_ = wheel; }
    const WheelRoles& wheel() const { return wheel_; }
    // The main window's side of the pass, or none (no font size, no finders, no hit list).
    void SetHost(HandBackHost* window) { host_ = window; }

    // One pass over the waiting entries. A pass asked for while one runs (a message box
    // or a focus change inside a step) does nothing: the running pass goes on in order.
    void Dispatch();
    // Runs one pick's plan at once (tests, and the windows' own previews).
    bool Apply(const shell::Pick& pick);

    // The steps of the last pass (and of Apply calls since), in order, for tests and diagnostics ("Pair 0 2 3 4 0 no",
    // "DateRecompute", "RedrawChart 1" …; "… skipped" for a wheel's step without a wheel).
    QStringList StepLog;

private:
    enum class Next { Go, StopReturn, EndPass };
    void optionFlags();
    void applyDial();
    Next run(const shell::Step& step, const shell::Pick& pick);
    Next runEntry(const shell::Step& step, const shell::Pick& pick);
    void runState(const shell::Step& step, const shell::Pick& pick);
    void runNamed(const shell::Step& step);
    StepContext context();
    void dateRecompute();
    void log(const QString& text) { StepLog << text; }
    void focusBack(const QString& window, int instance);

    ChartEntry& entry_;
    engine::ChartState& chart_;
    engine::ChartView& view_;
    shell::PendingPicks& pending_;
    HandBackState& state_;
    WheelRoles wheel_;
    HandBackHost* host_ = nullptr;
    bool running_ = false;
};

}  // namespace shellui
