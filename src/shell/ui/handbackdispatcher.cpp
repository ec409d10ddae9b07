#include "shell/ui/handbackdispatcher.h"

#include "engine/directions.h"
#include "shell/chartdate.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

#include <QAction>
#include <QScopedValueRollback>

namespace shellui {

using shell::Op;
using shell::Step;

namespace {

QString YesNo(bool f) { return f ? QStringLiteral("yes") : QStringLiteral("no"); }

}  // namespace

HandBackDispatcher::HandBackDispatcher(ChartEntry& entry, engine::ChartState& chart, engine::ChartView& view,
                                       shell::PendingPicks& pending, HandBackState& state)
    : entry_(entry), chart_(chart), view_(view), pending_(pending), state_(state) {}

void HandBackDispatcher::Dispatch() {
    if (running_) return;
    QScopedValueRollback<bool> guard(running_, true);
    StepLog.clear();

    // Entries 1 to 3: the options window's changes.
    if (pending_.CategoriesChanged) {
        log(QStringLiteral("RefillCategories"));
        entry_.RefillCategories();
        pending_.CategoriesChanged = false;
    }
    if (pending_.FontSizeChanged) {
        if (services.ApplyFontSize) {
            log(QStringLiteral("ApplyFontSize"));
            services.ApplyFontSize();
        } else {
            skipped(QStringLiteral("ApplyFontSize"));
        }
        pending_.FontSizeChanged = false;
    }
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

    // The waiting picks by kind; a pick posted during the pass is taken when the
    // pass reaches its kind.
    int e = shell::kFirstPickKind - 1;
    while (const std::optional<int> next = pending_.NextAfter(e)) {
        e = *next;
        if (e == shell::DialPick::kEntry) {
            // The dial flags are cleared only after the request is applied and the
            // focus is back in the dial.
            const shell::Pick pick = *pending_.Peek(e);
            Apply(pick);
            // Instances 1 to 4; another number leaves the focus with the main window.
            const bool harmonic = pending_.HarmonicDialPicked;
            const int instance = harmonic ? pending_.HarmonicDialInstance : pending_.DoubleDialInstance;
            const QString dial = harmonic ? shell::windows::frmDialHarmonic : shell::windows::frmDoubleDial;
            if (instance >= 1 && instance <= ToolWindowRegistry::kMaxInstances)
                focusBack(dial, instance);
            else
                log(QStringLiteral("FocusBack %1 %2 not open").arg(dial).arg(instance));
            pending_.Clear(e);
            continue;
        }
        std::optional<shell::Pick> pick = pending_.Take(e);
        if (!pick) continue;
        if (!Apply(*pick)) return;   // the pass ends early; later picks wait
    }
    log(QStringLiteral("ResetPointer"));
    if (services.ResetPointer) services.ResetPointer();
}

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

int HandBackDispatcher::factor(int index) const {
    if (index == shell::kVfirst) return services.DirectedFirstFactor ? services.DirectedFirstFactor() : -1;
    if (index == shell::kComposedP || index == shell::kComposedQ) {
        if (!services.ComposedRadixPair) return -1;
        const auto pq = services.ComposedRadixPair();
        return index == shell::kComposedP ? pq.first : pq.second;
    }
    return index;
}

bool HandBackDispatcher::position(const shell::PosRef& ref, engine::Angle& out) const {
    switch (ref.kind) {
    case shell::PosRef::Literal:
        out = ref.value;
        return true;
    case shell::PosRef::Position:
    case shell::PosRef::Mirror: {
        const int f = factor(ref.a);
        if (!engine::ValidRing(ref.ring) || !engine::ValidFactor(f)) return false;
        const auto& table = ref.kind == shell::PosRef::Position ? chart_.ChartPositions : chart_.MirrorPositions;
        out = table[size_t(ref.ring)][size_t(f)];
        return true;
    }
    case shell::PosRef::Midpoint:
        if (!engine::ValidRing(ref.ring) || !engine::ValidFactor(ref.a) || !engine::ValidFactor(ref.b)) return false;
        out = chart_.MidpointTable[size_t(ref.ring)][size_t(ref.a)][size_t(ref.b)];
        return true;
    case shell::PosRef::None:
        break;
    }
    return false;
}

// The shared date recomputation: the directed ring, the slider, then the transit
// ring with the hit list held and the directed ring with it free; solar arc V2
// goes back to V1.
void HandBackDispatcher::dateRecompute() {
    log(QStringLiteral("CalcDirection"));
    entry_.RecomputeDirected();
    log(QStringLiteral("SetSliderRange"));
    entry_.SetSliderRange();
    const int days = int(entry_.RingDate(0).daysTo(entry_.RingDate(1)));
    log(QStringLiteral("SliderDay %1").arg(days));
    entry_.SetSliderDays(days);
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

HandBackDispatcher::Next HandBackDispatcher::run(const Step& s, const shell::Pick& pick) {
    const auto call = [this](const auto& service, const QString& what, auto&&... args) {
        if (!service) {
            skipped(what);
            return;
        }
        log(what);
        service(std::forward<decltype(args)>(args)...);
    };
    engine::Angle p = 0, q = 0;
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
        if (moved != now) entry_.SetRingMoment(1, moved, QString());
        break;
    }
    case Op::SolarArcEnter:
        log(QStringLiteral("SolarArcEnter ") + s.text);
        entry_.EnterSolarArc(s.text);
        break;
    case Op::SelectDirection:
        if (s.f && chart_.DirectionMode != engine::SolarArcV2) break;
        log(QStringLiteral("SelectDirection %1").arg(s.a));
        entry_.SelectDirection(s.a);
        break;
    case Op::DirectionStep:
        log(QStringLiteral("DirectionStep %1").arg(s.a));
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
        const QString caption = same ? QStringLiteral("จันทร์จรทับลัคนา") : QStringLiteral("จันทร์จรเล็งลัคนา");
        log(QStringLiteral("SetTransitCaption ") + caption);
        entry_.SetRingCaption(1, caption);
        break;
    }
    case Op::WriteCharts: {
        const auto* dial = pick.As<shell::DialPick>();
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
    case Op::Finder:
        call(services.Finder, QStringLiteral("Finder %1").arg(s.a), s.a);
        break;
    case Op::ShowDailySunAngleChart:
        call(services.ShowDailySunAngleChart, QStringLiteral("ShowDailySunAngleChart"));
        break;
    case Op::FocusControl:
        log(QStringLiteral("FocusControl ") + s.text);
        entry_.FocusControl(s.text);
        break;
    case Op::RefillCategories:
        entry_.RefillCategories();
        break;
    case Op::ApplyFontSize:
        call(services.ApplyFontSize, QStringLiteral("ApplyFontSize"));
        break;
    case Op::Pair:
        call(services.PlotFormulaPointPair,
             QStringLiteral("Pair %1 %2 %3 %4 %5 %6").arg(s.a).arg(s.b).arg(s.c).arg(s.d).arg(s.e).arg(YesNo(s.f)),
             s.a, s.b, s.c, s.d, s.e, s.f);
        break;
    case Op::PlotPicture: {
        if (s.f) {
            const bool shown = s.b == 0 ? view_.imgStarR[22] : s.b == 1 ? view_.imgStarT[22] : view_.imgStarV[22];
            if (!shown) break;
        }
        const int a = factor(s.c), b = factor(s.d);
        if (!engine::ValidFactor(a) || !engine::ValidFactor(b)) break;
        call(services.PlotPictureOfFactors, QStringLiteral("PlotPicture %1 %2 %3 %4 %5").arg(s.a).arg(a).arg(b).arg(s.e).arg(s.b),
             s.a, a, b, s.e, s.b);
        break;
    }
    case Op::DblGlyph: {
        const int i = factor(s.a);
        if (i < 0) break;
        call(services.GlyphDblClick, QStringLiteral("DblGlyph %1(%2)").arg(s.text).arg(i), s.text, i);
        break;
    }
    case Op::ClickGlyph:
        call(services.GlyphClick, QStringLiteral("ClickGlyph %1(%2)").arg(s.text).arg(s.a), s.text, s.a);
        break;
    case Op::Highlight:
        call(services.HighlightGlyph, QStringLiteral("Highlight %1 %2 %3").arg(s.a).arg(s.b).arg(s.c), s.a, s.b, s.c);
        break;
    case Op::MarkPoint:
        if (!position(s.pos, p)) break;
        call(services.MarkPicturePoint, QStringLiteral("MarkPoint %1 %2").arg(p).arg(s.a), p, s.a);
        break;
    case Op::AnalysisMarker:
        if (!position(s.pos, p)) break;
        call(services.PlaceAnalysisMarker, QStringLiteral("AnalysisMarker %1").arg(p), p);
        break;
    case Op::PictureLine:
        if (!position(s.pos, p) || !position(s.pos2, q)) break;
        call(services.DrawPictureLineOnRing, QStringLiteral("PictureLine %1 %2 %3 %4").arg(s.a).arg(p).arg(q).arg(s.b),
             s.a, p, q, s.b);
        break;
    case Op::HideGlyphs: {
        log(QStringLiteral("HideGlyphs %1(%2..%3)").arg(s.text).arg(s.a).arg(s.b));
        const auto hide = [&s](auto& flags) {
            for (int i = s.a; i <= s.b; ++i)
                if (i >= 0 && size_t(i) < flags.size()) flags[size_t(i)] = false;
        };
        if (s.text == QLatin1String("imgStarUra")) hide(view_.imgStarUra);
        else if (s.text == QLatin1String("imgStarUraV")) hide(view_.imgStarUraV);
        else if (s.text == QLatin1String("imgStarUraT")) hide(view_.imgStarUraT);
        else if (s.text == QLatin1String("imgStarUraVR")) hide(view_.imgStarUraVR);
        break;
    }
    case Op::HideMarkers:
        call(services.HideMarkers, QStringLiteral("HideMarkers"));
        break;
    case Op::ResetFormulaPoints:
        call(services.ResetFormulaPoints, QStringLiteral("ResetFormulaPoints"));
        break;
    case Op::PrimeComposer:
        call(services.PrimeComposer, QStringLiteral("PrimeComposer %1 %2 %3").arg(s.a).arg(s.c).arg(s.b), s.a, s.c, s.b);
        break;
    case Op::WriteDirectedPair:
        call(services.WriteDirectedPair, QStringLiteral("WriteDirectedPair %1 %2").arg(s.c).arg(s.b), s.c, s.b == 1);
        break;
    case Op::ShowRadixFormulaPoint:
        call(services.ShowRadixFormulaPoint, QStringLiteral("ShowRadixFormulaPoint %1").arg(s.c), s.c);
        break;
    case Op::ShowDirectionFormulaPoint:
        call(services.ShowDirectionFormulaPoint, QStringLiteral("ShowDirectionFormulaPoint %1").arg(s.c), s.c);
        break;
    case Op::PlaceFormulaGlyph2:
        call(services.PlaceFormulaGlyph2, QStringLiteral("PlaceFormulaGlyph2 %1").arg(s.b), s.b);
        break;
    case Op::ActivateGlyph:
        call(services.ActivateGlyph, QStringLiteral("ActivateGlyph %1 %2").arg(s.a).arg(s.b), s.a, s.b);
        break;
    case Op::SetFocusPoint:
        call(services.SetFocusPoint, QStringLiteral("SetFocusPoint %1 %2").arg(s.a).arg(s.b), s.a, s.b);
        break;
    case Op::PlaceVertex:
        call(services.PlaceVertexPoint, QStringLiteral("PlaceVertex %1").arg(s.b), s.b);
        break;
    case Op::ExplainTransitFormulaPoint:
        call(services.ExplainTransitFormulaPoint, QStringLiteral("ExplainTransitFormulaPoint %1").arg(s.a), s.a);
        break;
    case Op::FormulaEnter:
        call(services.FormulaEnter, QStringLiteral("FormulaEnter ") + s.text, s.text);
        break;
    case Op::FormulaText:
        call(services.SetFormulaText, QStringLiteral("FormulaText ") + s.text, s.text);
        break;
    case Op::DegreeEnter:
        call(services.DegreeEnter, QStringLiteral("DegreeEnter ") + s.text, s.text);
        break;
    case Op::ClearManualLabel:
        log(QStringLiteral("ClearManualLabel"));
        state_.ManualPointLabel.clear();
        break;
    case Op::HideManual:
        call(services.SetManualVisible, QStringLiteral("HideManual"), false);
        break;
    case Op::ShowManual:
        call(services.SetManualVisible, QStringLiteral("ShowManual"), true);
        break;
    case Op::SetManualFactors:
        call(services.SetManualFactors, QStringLiteral("SetManualFactors %1 %2 %3").arg(s.a).arg(s.b).arg(s.c), s.a, s.b,
             s.c);
        break;
    case Op::SetFormulaFactors:
        call(services.SetFormulaFactors,
             QStringLiteral("SetFormulaFactors %1 %2 %3 %4 %5").arg(s.a).arg(s.b).arg(s.c).arg(s.d).arg(s.e),
             std::array<int, 5>{s.a, s.b, s.c, s.d, s.e});
        break;
    case Op::ToolPointMade:
        call(services.SetToolPointMade, QStringLiteral("ToolPointMade %1 %2 %3 %4").arg(s.a).arg(s.b).arg(s.c).arg(s.d),
             std::array<int, 4>{s.a, s.b, s.c, s.d}, s.text);
        break;
    case Op::ManualPoint:
        if (!position(s.pos, p)) break;
        call(services.PlaceManualPoint, QStringLiteral("ManualPoint %1 ").arg(p) + s.text, p, s.text);
        break;
    case Op::ManualDblClick:
        call(services.ManualDblClick, QStringLiteral("ManualDblClick"));
        break;
    case Op::ManualMeaning:
        call(services.ShowManualPointMeaning, QStringLiteral("ManualMeaning"));
        break;
    case Op::SetHitListRequest: {
        const int cells[4] = {s.a, s.b, s.c, s.d};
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
        for (const Step& plot : shell::HitPictureSteps(state_.HitListRequest, state_.PointHitRing, state_.PointHitMode))
            run(plot, pick);
        break;
    case Op::SetSensitivePointReturned:
        log(QStringLiteral("SensitivePointReturned"));
        state_.SensitivePointReturned = true;
        break;
    case Op::MemoFormulaListing:
        log(QStringLiteral("MemoFormulaListing"));
        if (services.FormulaBoxText) state_.MemoListingFormula = services.FormulaBoxText();
        state_.MemoListingNote.clear();
        break;
    case Op::DisableRebuildButton: {
        log(QStringLiteral("DisableRebuildButton ") + s.text);
        if (ToolWindow* w = ToolWindows().Window(s.text)) {
            QObject* button = w->findChild<QObject*>(QStringLiteral("Toolbar1(1)"));
            if (auto* action = qobject_cast<QAction*>(button)) action->setEnabled(false);
            else if (auto* widget = qobject_cast<QWidget*>(button)) widget->setEnabled(false);
        }
        break;
    }
    case Op::FocusBack:
        focusBack(s.text, s.a);
        break;
    case Op::EndPass:
        log(QStringLiteral("EndPass"));
        return Next::EndPass;
    }
    return Next::Go;
}

}  // namespace shellui
