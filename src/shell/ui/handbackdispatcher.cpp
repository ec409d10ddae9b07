/*
 * Turns waiting picks into calls on the chart entry panel, the main window state and the named
 * steps. Dispatch handles the option flags first, then walks the pick kinds upwards; Apply builds
 * a pick's plan and hands each step to run, which sorts it to runEntry, runState, runNamed or
 * focusBack. The Next value coming back decides whether the plan goes on, stops alone or ends the
 * whole pass. Steps change the shared chart, view and state as they run, so the order within a
 * plan matters, and StepLog records what was done or refused.
 */
#include "shell/ui/handbackdispatcher.h"

#include "engine/directions.h"
#include "engine/glyphsets.h"
#include "shell/chartdate.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

#include <QScopedValueRollback>

namespace shellui {

using shell::Op;
using shell::Step;

// Keeps references to all five arguments, so they must outlive the dispatcher. The wheel and the
// host come later through their setters and may be missing during a pass.
HandBackDispatcher::HandBackDispatcher(ChartEntry& entry, engine::ChartState& chart, engine::ChartView& view,
                                       shell::PendingPicks& pending, HandBackState& state)
    : entry_(entry), chart_(chart), view_(view), pending_(pending), state_(state) {}

void HandBackDispatcher::Dispatch() {
    if (running_) return;
    // The rollback lowers running_ again on every way out, including the early return below; a
    // flag left up would block all later passes.
    QScopedValueRollback<bool> guard(running_, true);
    StepLog.clear();
    optionFlags();

    // The waiting picks by kind; a pick posted during the pass is taken when the
    // pass reaches its kind.
    int e = shell::kFirstPickKind - 1;
    // The kind number only grows during a pass, so a pick posted for a kind already passed stays
    // pending until the next Dispatch.
    while (const std::optional<int> next = pending_.NextAfter(e)) {
        e = *next;
        // The dial kind is not taken here like the others: applyDial leaves it pending while its
        // plan runs and clears it afterwards.
        if (e == shell::DialPick::kEntry) {
            applyDial();
            continue;
        }
        std::optional<shell::Pick> pick = pending_.Take(e);
        if (!pick) continue;
        if (!Apply(*pick)) return;   // the pass ends early; later picks wait
    }
    log(QStringLiteral("ResetPointer"));
    if (host_) host_->ResetPointer();
}

// Entries 1 to 3: the options window's changes.
void HandBackDispatcher::optionFlags() {
    if (pending_.CategoriesChanged) {
        log(QStringLiteral("RefillCategories"));
        entry_.RefillCategories();
        pending_.CategoriesChanged = false;
    }
    // The flag is lowered even without a host, so the change is logged as skipped and not tried
    // again on the next pass.
    if (pending_.FontSizeChanged) {
        if (host_) {
            log(QStringLiteral("ApplyFontSize"));
            host_->ApplyFontSize();
        } else {
            log(QStringLiteral("ApplyFontSize skipped"));
        }
        pending_.FontSizeChanged = false;
    }
    // At most one of these three branches runs in a pass. The sidereal change recomputes both
    // rings, the other two only ring 1. A lunar arc change stays flagged while another direction
    // mode is active and is handled by a later pass in LunarArc mode.
    if (pending_.SiderealChanged) {
        log(QStringLiteral("PickerChange 0"));
        entry_.RingDateChanged(0);
        log(QStringLiteral("PickerChange 1"));
        entry_.RingDateChanged(1);
        pending_.SiderealChanged = false;
    } else if (pending_.ProgressionChanged) {
        log(QStringLiteral("PickerChange 1"));
        entry_.RingDateChanged(1);
        pending_.ProgressionChanged = false;
    } else if (pending_.LunarArcChanged && chart_.DirectionMode == engine::LunarArc) {
        log(QStringLiteral("PickerChange 1"));
        entry_.RingDateChanged(1);
        pending_.LunarArcChanged = false;
    }
}

// Entry 11: the pick waits until its request is applied and the focus is back in
// the dial that sent it (the pick names the dial and its instance).
void HandBackDispatcher::applyDial() {
    const int e = shell::DialPick::kEntry;
    // Peek is dereferenced unchecked, which holds because Dispatch calls this only after NextAfter
    // has reported the dial kind. The copy keeps the pick available for the focus step after its
    // plan has run.
    const shell::Pick pick = *pending_.Peek(e);
    Apply(pick);
    const shell::DialPick* sender = pick.As<shell::DialPick>();
    // Instances 1 to 4; another number leaves the focus with the main window.
    const int instance = sender ? sender->Instance : 0;
    const QString dial = sender ? QString(sender->SenderName()) : QString(shell::windows::frmDialHarmonic);
    if (instance >= 1 && instance <= ToolWindowRegistry::kMaxInstances)
        focusBack(dial, instance);
    else
        log(QStringLiteral("FocusBack %1 %2 not open").arg(dial).arg(instance));
    pending_.Clear(e);
}

// The plan is made once, from the chart, the view and ring 0's date as they are before the first
// step; later steps do not change its contents. StopReturn drops the rest of this plan but still
// returns true, so a pass goes on to the next pick, while EndPass returns false and stops the
// pass. Apply neither clears StepLog nor touches the pending picks.
bool HandBackDispatcher::Apply(const shell::Pick& pick) {
    shell::PlanContext ctx{chart_, view_, entry_.RingDate(0)};
    const shell::Plan plan = shell::PlanFor(pick, ctx);
    log(QStringLiteral("Entry %1 %2").arg(shell::EntryOf(pick)).arg(shell::SenderOf(pick)));
    for (const Step& step : plan) {
        const Next next = run(step, pick);
        if (next == Next::EndPass) return false;
        if (next == Next::StopReturn) break;
    }
    return true;
}

// Built anew for each named step, so it carries the wheel and host set at that moment. Without a
// host the chart moments and the hit list are null.
StepContext HandBackDispatcher::context() {
    return StepContext(chart_, view_, wheel_, host_ ? host_->ChartMoments() : nullptr,
                       host_ ? host_->Hits() : nullptr, StepLog);
}

// The shared date recomputation: the directed ring, the slider, then the transit
// ring with the hit list held and the directed ring with it free; solar arc V2
// goes back to V1.
void HandBackDispatcher::dateRecompute() {
    log(QStringLiteral("CalcDirection"));
    entry_.RecomputeDirected();
    log(QStringLiteral("SetSliderRange"));
    entry_.SetSliderRange();
    // Signed day count from ring 0 to ring 1: 1 January to 31 January gives 30, and a ring 1 date
    // before ring 0 gives a negative number. The slider range is set first, so the value meets the
    // new range.
    const int days = int(entry_.RingDate(0).daysTo(entry_.RingDate(1)));
    log(QStringLiteral("SliderDay %1").arg(days));
    entry_.SetSliderDays(days);
    // The hold must cover only the ring 1 redraw. It is set back to false and not to its earlier
    // value, so a caller's own hold would not survive this call.
    view_.HoldHitList = true;
    log(QStringLiteral("RedrawChart 1"));
    entry_.RedrawRing(1);
    view_.HoldHitList = false;
    log(QStringLiteral("RedrawChart 2"));
    entry_.RedrawRing(2);
    if (chart_.DirectionMode == engine::SolarArcV2) {
        log(QStringLiteral("SelectDirection 0"));
        entry_.SelectDirection(0);
    }
}

void HandBackDispatcher::focusBack(const QString& window, int instance) {
    // Instance 0: a window that is open once.
    ToolWindow* w = ToolWindows().Window(window, instance == 0 ? 1 : instance);
    if (!w) {
        log(QStringLiteral("FocusBack %1 %2 not open").arg(window).arg(instance));
        return;
    }
    log(QStringLiteral("FocusBack %1 %2").arg(window).arg(instance));
    w->activateWindow();
    w->setFocus();
}

// An op not listed here falls through to runEntry, and one unknown there too is passed over
// without a log line, so a new op needs a case in one of these switches.
HandBackDispatcher::Next HandBackDispatcher::run(const Step& s, const shell::Pick& pick) {
    switch (s.op) {
    case Op::HideGlyphs:
    case Op::ClearManualLabel:
    case Op::SetHitListRequest:
    case Op::ReplotHitPicture:
    case Op::MemoFormulaListing:
        runState(s, pick);
        return Next::Go;
    case Op::Named:
        runNamed(s);
        return Next::Go;
    case Op::FocusBack:
        focusBack(s.text, s.a);
        return Next::Go;
    case Op::EndPass:
        log(QStringLiteral("EndPass"));
        return Next::EndPass;
    default:
        return runEntry(s, pick);
    }
}

// The steps on the chart entry panel.
HandBackDispatcher::Next HandBackDispatcher::runEntry(const Step& s, const shell::Pick& pick) {
    switch (s.op) {
    case Op::SetTransitMoment:
        if (!entry_.SetRingMoment(1, shell::DateFromSerial(s.a), s.text)) {
            // A moment the panel refuses ends the return: nothing of it is shown.
            log(QStringLiteral("SetTransitMoment refused"));
            return Next::StopReturn;
        }
        log(QStringLiteral("SetTransitMoment %1 %2").arg(shell::DateFromSerial(s.a).toString(Qt::ISODate), s.text));
        break;
    case Op::SetTransitDateQuiet:
        log(QStringLiteral("SetTransitDateQuiet %1").arg(shell::DateFromSerial(s.a).toString(Qt::ISODate)));
        // Unlike SetTransitMoment, the result is not looked at: a date the panel refuses does not
        // stop the plan.
        entry_.SetRingMoment(1, shell::DateFromSerial(s.a), QString());
        break;
    case Op::DateRecompute:
        log(QStringLiteral("DateRecompute"));
        dateRecompute();
        break;
    case Op::PickerChange:
        log(QStringLiteral("PickerChange %1").arg(s.a));
        entry_.RingDateChanged(s.a);
        break;
    case Op::OldYearStep: {
        const QDate now = entry_.RingDate(1);
        const QDate moved = shell::OldYearDate(now);
        log(QStringLiteral("OldYearStep"));
        // Ring 1 is written only when OldYearDate really moves the date; an unchanged date leaves
        // the panel alone.
        if (moved != now) entry_.SetRingMoment(1, moved, QString());
        break;
    }
    case Op::SolarArcEnter:
        log(QStringLiteral("SolarArcEnter ") + s.text);
        entry_.EnterSolarArc(s.text);
        break;
    case Op::SelectDirection:
        // With s.f set the step is conditional: it acts only in SolarArcV2 mode and is otherwise
        // left out, without a log line.
        if (s.f && chart_.DirectionMode != engine::SolarArcV2) break;
        log(QStringLiteral("SelectDirection %1").arg(s.a));
        entry_.SelectDirection(s.a);
        break;
    case Op::DirectionStep:
        log(QStringLiteral("DirectionStep %1").arg(s.a));
        // Steps 5 and 2 also set the lunar arc type, written first so that it is in place when
        // SelectDirection runs. Step 5 selects direction 3 with type 1, step 2 keeps its number
        // with type 0, and other numbers pass through unchanged.
        if (s.a == 5) {
            chart_.LunarArcType = 1;
            entry_.SelectDirection(3);
        } else if (s.a == 2) {
            chart_.LunarArcType = 0;
            entry_.SelectDirection(2);
        } else {
            entry_.SelectDirection(s.a);
        }
        break;
    case Op::SetTransitCaption:
        log(QStringLiteral("SetTransitCaption ") + s.text);
        entry_.SetRingCaption(1, s.text);
        break;
    case Op::TransitMoonCaption: {
        const bool same = chart_.ChartPositions[0][engine::AS] / engine::kSign ==
                          chart_.ChartPositions[1][engine::MO] / engine::kSign;
        // There are just two captions: equal quotients give the first, any difference gives the
        // second. The step does not itself test for an opposition.
        const QString caption = same ? QStringLiteral("จันทร์จรทับลัคนา") : QStringLiteral("จันทร์จรเล็งลัคนา");
        log(QStringLiteral("SetTransitCaption ") + caption);
        entry_.SetRingCaption(1, caption);
        break;
    }
    case Op::WriteCharts: {
        const auto* dial = pick.As<shell::DialPick>();
        // Only a dial pick that carries charts has something to write; for any other pick the step
        // does nothing and logs nothing.
        if (!dial || !dial->charts) break;
        log(QStringLiteral("WriteCharts"));
        for (int r = 0; r < 2; ++r) {
            const auto& c = (*dial->charts)[size_t(r)];
            entry_.SetRingMoment(r, c.moment.date, c.moment.time);
            entry_.SetRingPlace(r, c.placePosition, c.place);
        }
        entry_.SetChartName(dial->Name);
        break;
    }
    case Op::FocusControl:
        log(QStringLiteral("FocusControl ") + s.text);
        entry_.FocusControl(s.text);
        break;
    default:
        break;
    }
    return Next::Go;
}

// The steps that write the main window's state (and its view's hidden glyphs).
void HandBackDispatcher::runState(const Step& s, const shell::Pick& pick) {
    switch (s.op) {
    case Op::HideGlyphs: {
        // Clears the flags from s.a to s.b, both included, and skips indexes outside the array: -1
        // to 2 clears 0, 1 and 2. The sign is tested before the cast, since a negative index would
        // become a huge size_t.
        const auto hide = [&s](auto& flags) {
            for (int i = s.a; i <= s.b; ++i)
                if (i >= 0 && size_t(i) < flags.size()) flags[size_t(i)] = false;
        };
        // Only the midpoint glyph sets are hidden by a return; another set hides nothing.
        QString name = QString::number(s.c);
        switch (s.c) {
        case engine::SetUra: name = QStringLiteral("imgStarUra"), hide(view_.imgStarUra); break;
        case engine::SetUraV: name = QStringLiteral("imgStarUraV"), hide(view_.imgStarUraV); break;
        case engine::SetUraT: name = QStringLiteral("imgStarUraT"), hide(view_.imgStarUraT); break;
        case engine::SetUraVR: name = QStringLiteral("imgStarUraVR"), hide(view_.imgStarUraVR); break;
        default: break;
        }
        log(QStringLiteral("HideGlyphs %1(%2..%3)").arg(name).arg(s.a).arg(s.b));
        break;
    }
    case Op::ClearManualLabel:
        log(QStringLiteral("ClearManualLabel"));
        state_.ManualPointLabel.clear();
        break;
    case Op::SetHitListRequest: {
        const int cells[4] = {s.a, s.b, s.c, s.d};
        // s.e is a bit mask of the cells to write: 5 (binary 0101) writes cells 0 and 2 from s.a
        // and s.c and leaves cells 1 and 3 as they were.
        for (int i = 0; i < 4; ++i)
            if (s.e & (1 << i)) state_.HitListRequest[size_t(i)] = cells[i];
        log(QStringLiteral("SetHitListRequest %1 %2 %3 %4")
                .arg(state_.HitListRequest[0]).arg(state_.HitListRequest[1])
                .arg(state_.HitListRequest[2]).arg(state_.HitListRequest[3]));
        break;
    }
    case Op::ReplotHitPicture:
        // The request as it stands now: a refocus earlier in the plan has listed
        // the picked picture's hits.
        log(QStringLiteral("ReplotHitPicture"));
        // The extra steps go back through run with the same pick, and their Next results are
        // dropped, so they cannot end the outer plan.
        for (const Step& plot : shell::HitPictureSteps(state_.HitListRequest, state_.PointHitRing, state_.PointHitMode))
            run(plot, pick);
        break;
    case Op::MemoFormulaListing:
        log(QStringLiteral("MemoFormulaListing"));
        // Without a formula row the stored formula keeps its earlier text; the note is emptied in
        // either case.
        if (wheel_.formulaRow) state_.MemoListingFormula = wheel_.formulaRow->FormulaText();
        state_.MemoListingNote.clear();
        break;
    default:
        break;
    }
}

// A step registered by name runs on the dispatcher's interfaces.
void HandBackDispatcher::runNamed(const Step& s) {
    // A name nobody registered is logged and skipped, and the rest of the plan still runs.
    const StepFunction* step = HandBackSteps().Find(s.name);
    if (!step) {
        log(s.name + QStringLiteral(" not registered"));
        return;
    }
    StepContext c = context();
    (*step)(s, c);
}

}  // namespace shellui
