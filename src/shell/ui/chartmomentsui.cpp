/*
 * Puts moments found by the engine's searches onto the transit ring, or a found time onto the
 * natal one. A request builds a ChartMomentContext over the window's live state, brings the picker
 * serials up to date, gives ring 1 a place where the routine needs one, searches, and hands the
 * result to ApplyTransitMoment, or to the typed boxes in typed-date mode. That order matters,
 * since the searches are given the state and view the earlier steps write. WindowChartMoments runs
 * the transit routines for the window, passing on which moment is wanted and turning a false
 * answer into a message.
 */
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/transitmenu.h"

#include "engine/calendar.h"
#include "engine/ephemeris.h"
#include "engine/timetext.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/foundmoments.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/messageboxes.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/modmain.h"
#include "shell/momentstepnames.h"

namespace shellui {
namespace {

using engine::ChartMomentFound;

// Ring 1 takes the natal place: its list position, and for a place of the
// user's own its nine fields and label; then its latitude, longitude and zone.
void natalPlaceIntoTransit(ChartMomentContext& c) {
    // SetRingPlace gets ring 0's list position and fields; the three numbers below are copied
    // directly. They must move together, since a latitude with another place's longitude or zone
    // would cast the ring at no real place.
    c.entry.SetRingPlace(1, c.view.cboPlace[0], c.state.ChartPlaceFields[0]);
    c.state.ChartPlaceLatitude[1] = c.state.ChartPlaceLatitude[0];
    c.state.ChartPlaceLongitude[1] = c.state.ChartPlaceLongitude[0];
    c.state.ChartTimeZone[1] = c.state.ChartTimeZone[0];
}

// A transit ring without a place (latitude 0) is cast at the natal place.
void transitPlaceDefault(ChartMomentContext& c) {
    // Only the latitude decides. The list position and the place fields stay as they are, unlike
    // in natalPlaceIntoTransit.
    if (c.state.ChartPlaceLatitude[1] != 0) return;
    c.state.ChartPlaceLatitude[1] = c.state.ChartPlaceLatitude[0];
    c.state.ChartPlaceLongitude[1] = c.state.ChartPlaceLongitude[0];
    c.state.ChartTimeZone[1] = c.state.ChartTimeZone[0];
}

// The searches start from the pickers as they stand now (a return may have set
// the transit date quietly, without a recomputation).
void readPickers(ChartMomentContext& c) {
    for (int ring = 0; ring < 2; ++ring) {
        const QDate date = c.entry.RingDate(ring);
        // An invalid date leaves the serial already in the view, so the search starts from that
        // one.
        if (date.isValid()) c.view.DTPicker[size_t(ring)] = engine::PickerSerial(date);
    }
}

// The callback is empty by default in ChartMomentContext, so a context built without a wheel can
// still run the routines.
void activateFocus(ChartMomentContext& c) {
    if (c.activateFocus) c.activateFocus();
}

// The typed transit date's era date, as the headings of typed charts end.
QString typedEraDate(const engine::ChartState& state, int ring) {
    // A ring other than 0 reads the transit's slot, so the index is 0 or 1 whatever is passed.
    const size_t r = ring == 0 ? 0 : 1;
    return engine::FormatDateEra(state.ChartYear[r], state.ChartMonth[r], state.ChartDay[r]);
}

// The typed-date hand-over: the natal place into ring 1 when asked, the found
// local day and time written into the transit's typed boxes ("d/m/BE year",
// "h:m:s"), and the typed frame's OK button, which recomputes the transit from
// them. False, nothing changed, when nothing was found.
bool applyTypedTransitMoment(ChartMomentContext& c, const ChartMomentFound& found, int& foundYear) {
    if (!found.Moment.Found) return false;
    // The time text is parsed only to learn whether it can be read; the seconds and the next-day
    // flag are thrown away. The test stands before the place is copied, so an unreadable time
    // leaves ring 1 alone.
    int seconds = 0;
    bool nextDay = false;
    if (!engine::ReadTimeBoxText(found.Moment.Time, true, seconds, nextDay)) return false;
    int year = 0, month = 0, day = 0;
    engine::TypedDateOfSerial(found.Moment.Serial, year, month, day);
    if (found.UseNatalPlace) natalPlaceIntoTransit(c);
    // The box takes the Buddhist-era year, 543 above the Christian one: 14 April 2025 is written
    // as 14/4/2568. The year handed back in foundYear stays Christian.
    const QString date = QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year + 543);
    if (!c.entry.SetTypedRingMoment(1, date, found.Moment.Time, true)) return false;
    foundYear = year;
    return true;
}

// The note is cleared before the search and so stays empty even when nothing is found. The caption
// comes after the hand-over because typedEraDate reads ring 1's date from the state, which must be
// the new one by then. For a found year of 2025 it begins "Solar Return 2568".
bool showSolarReturnTyped(ChartMomentContext& c) {
    c.view.txtNoteView.clear();
    int year = 0;
    if (!applyTypedTransitMoment(c, engine::FindSolarReturnTyped(c.state, c.solarReturnOption, c.ask), year))
        return false;
    c.view.RecomputeOnChange = true;
    c.entry.SetRingCaption(1, QStringLiteral("Solar Return ") + QString::number(year + 543) + typedEraDate(c.state, 1));
    c.view.imgStarUraT[3] = false;
    return true;
}

// The place is settled before the search, which is handed c.state. The era date in the caption is
// again read only after the hand-over.
bool showLunationTyped(ChartMomentContext& c, bool full) {
    transitPlaceDefault(c);
    const ChartMomentFound found =
        full ? engine::FindFullMoonTyped(c.state, c.view, c.ask) : engine::FindNewMoonTyped(c.state, c.view, c.ask);
    int year = 0;
    if (!applyTypedTransitMoment(c, found, year)) return false;
    activateFocus(c);
    c.entry.SetRingCaption(1, found.Caption + typedEraDate(c.state, 1));
    c.view.RecomputeOnChange = true;
    return true;
}

// Builds a context for this one call, so an option changed since the last call counts and ask is
// the default one. f gets it as an lvalue because the routines take a non-const reference.
template <typename F>
bool withMain(divAdudozu& main, F&& f) {
    ChartMomentContext c = MomentContext(main);
    return f(c);
}

}  // namespace

// The braces fill ChartMomentContext in its field order and leave ask at its default, so a field
// added in between shifts the rest. The context holds references into the window, and the closure
// a pointer to it, so neither may outlive the window. The composer is looked up when the closure
// is called; without one nothing happens.
ChartMomentContext MomentContext(divAdudozu& main) {
    const shell::Options& options = main.session().options();
    divAdudozu* window = &main;
    return {main.entry(), main.state(), main.view(), options.SolarReturnOption, options.DefaultAdjustSeason, [window] {
                if (ComposerCommands* composer = window->handBack().wheel().composer) composer->ActivateFocusedGlyph();
            }};
}

bool ApplyTransitMoment(ChartMomentContext& c, const ChartMomentFound& found) {
    if (!found.Moment.Found) return false;
    const QDate date = engine::PickerDate(found.Moment.Serial);
    // Refused moments change nothing, the place included.
    int seconds = 0;
    bool nextDay = false;
    // The date must be real and within the picker's limits, both ends allowed. Parsing the time
    // serves only as a test here; its results are not used.
    if (!date.isValid() || date < DTPicker::minimumDate() || date > DTPicker::maximumDate() ||
        !engine::ReadTimeBoxText(found.Moment.Time, true, seconds, nextDay))
        return false;
    if (found.UseNatalPlace) natalPlaceIntoTransit(c);
    // The flag is raised before the date goes in, since ApplyTransitDate runs the picker's change
    // handling. The caption waits until that has succeeded, so a refusal there leaves the old
    // heading.
    c.view.RecomputeOnChange = true;
    if (!ApplyTransitDate(c.entry, found.Moment)) return false;
    c.entry.SetRingCaption(1, found.Caption);
    return true;
}

// Typed mode branches off before readPickers, as its search is given the state and not the view.
// In both modes the note is cleared first, and imgStarUraT[3] goes off only when a return is
// shown.
bool ShowSolarReturn(ChartMomentContext& c) {
    if (c.view.TypedDateMode) return showSolarReturnTyped(c);
    readPickers(c);
    c.view.txtNoteView.clear();
    if (!ApplyTransitMoment(c, engine::FindSolarReturn(c.state, c.view, c.solarReturnOption, c.ask))) return false;
    c.view.imgStarUraT[3] = false;
    return true;
}

// Typed mode is refused before anything is touched, so the note survives. The search is not given
// c.ask, so a year or MovesOn set by a caller has no effect here.
bool ShowQuarterSolarReturn(ChartMomentContext& c, int kind) {
    if (c.view.TypedDateMode) return false;
    readPickers(c);
    c.view.txtNoteView.clear();
    if (!ApplyTransitMoment(c, engine::FindQuarterSolarReturn(c.state, c.view, kind, c.solarReturnOption)))
        return false;
    c.view.imgStarUraT[3] = false;
    return true;
}

// Unlike in the solar returns, the note is cleared only on success, and after activateFocus, so
// anything the activation puts there is cleared too.
bool ShowLunarReturn(ChartMomentContext& c) {
    if (c.view.TypedDateMode) return false;
    readPickers(c);
    if (!ApplyTransitMoment(c, engine::FindLunarReturn(c.state, c.view, c.solarReturnOption, c.ask))) return false;
    activateFocus(c);
    c.view.txtNoteView.clear();
    return true;
}

// The pickers come first for the date, then the place, then the search, which gets both through
// the state and the view.
bool ShowNewMoon(ChartMomentContext& c) {
    if (c.view.TypedDateMode) return showLunationTyped(c, false);
    readPickers(c);
    transitPlaceDefault(c);
    return ApplyTransitMoment(c, engine::FindNewMoon(c.state, c.view, c.ask));
}

bool ShowFullMoon(ChartMomentContext& c) {
    if (c.view.TypedDateMode) return showLunationTyped(c, true);
    readPickers(c);
    transitPlaceDefault(c);
    return ApplyTransitMoment(c, engine::FindFullMoon(c.state, c.view, c.ask));
}

// k is passed on unchecked. Phases 0 and 4 are the new and full moon, whose own routines also take
// typed dates and c.ask; this one takes neither.
bool ShowLunationPhase(ChartMomentContext& c, int k) {
    if (c.view.TypedDateMode) return false;
    readPickers(c);
    transitPlaceDefault(c);
    return ApplyTransitMoment(c, engine::FindLunationPhase(c.state, c.view, k));
}

// There is no place default here: ring 1 changes place only if the found moment sets
// UseNatalPlace.
bool ShowSeasonChart(ChartMomentContext& c, int p) {
    if (c.view.TypedDateMode) return false;
    readPickers(c);
    return ApplyTransitMoment(c,
                              engine::FindSeasonChart(c.state, c.view, p, c.adjustSeason, c.solarReturnOption, c.ask));
}

// The focus moves to SliderDay only after success, so a failed search does not move it.
bool ShowDailyAngleChart(ChartMomentContext& c, int angle) {
    if (c.view.TypedDateMode) return false;
    readPickers(c);
    transitPlaceDefault(c);
    if (!ApplyTransitMoment(c, engine::FindDailyAngleChart(c.state, c.view, angle))) return false;
    c.entry.FocusControl(QStringLiteral("SliderDay"));
    return true;
}

bool ShowAngleReturn(ChartMomentContext& c, int angle) {
    if (c.view.TypedDateMode) return false;
    readPickers(c);
    transitPlaceDefault(c);
    if (!ApplyTransitMoment(c, engine::FindAngleReturn(c.state, c.view, angle))) return false;
    c.entry.FocusControl(QStringLiteral("SliderDay"));
    return true;
}

// Works in both modes. The typed branch uses only the time of the found moment and bypasses
// applyTypedTransitMoment, which would write the date as well and could copy the natal place into
// ring 1.
bool ShowDailySunAngleChart(ChartMomentContext& c, int angle) {
    if (c.view.TypedDateMode) {
        // The typed transit day keeps its date; the time moves and the transit is
        // recomputed from the typed boxes.
        transitPlaceDefault(c);
        const ChartMomentFound found = engine::FindDailySunAngleChartTyped(c.state, angle);
        if (!found.Moment.Found || !c.entry.SetTypedRingMoment(1, QString(), found.Moment.Time, true)) return false;
        c.entry.SetRingCaption(1, found.Caption);
        return true;
    }
    readPickers(c);
    transitPlaceDefault(c);
    if (!ApplyTransitMoment(c, engine::FindDailySunAngleChart(c.state, c.view, angle))) return false;
    c.entry.FocusControl(QStringLiteral("SliderDay"));
    return true;
}

// Writes to ring 0, so ApplyTransitMoment cannot serve here. In picker mode the date and time go
// in first, RecomputeOnChange is raised, and RingDateChanged(0) follows as a step of its own; it
// must come last to act on the new moment.
bool SetRadixSunAngleTime(ChartMomentContext& c, int angle) {
    if (c.view.TypedDateMode) {
        // Only the typed natal time box takes the moment; the chart follows at the
        // typed frame's OK.
        const engine::FoundMoment found = engine::FindRadixSunAngleTimeTyped(c.state, angle);
        return found.Found && c.entry.SetTypedRingMoment(0, QString(), found.Time, false);
    }
    readPickers(c);
    const engine::FoundMoment found = engine::FindRadixSunAngleTime(c.state, c.view, angle);
    if (!found.Found || !c.entry.SetRingMoment(0, engine::PickerDate(found.Serial), found.Time)) return false;
    c.view.RecomputeOnChange = true;
    c.entry.RingDateChanged(0);
    c.entry.FocusControl(QStringLiteral("SliderDay"));
    return true;
}

// Inside the lambda c is a ChartMomentContext, so overload resolution picks the routine above and
// not this function again. A false answer comes back without a message; WindowChartMoments::Run is
// what gives one.
bool ShowSolarReturn(divAdudozu& main) { return withMain(main, [](auto& c) { return ShowSolarReturn(c); }); }
bool ShowQuarterSolarReturn(divAdudozu& main, int kind) {
    return withMain(main, [kind](auto& c) { return ShowQuarterSolarReturn(c, kind); });
}
bool ShowLunarReturn(divAdudozu& main) { return withMain(main, [](auto& c) { return ShowLunarReturn(c); }); }
bool ShowNewMoon(divAdudozu& main) { return withMain(main, [](auto& c) { return ShowNewMoon(c); }); }
bool ShowFullMoon(divAdudozu& main) { return withMain(main, [](auto& c) { return ShowFullMoon(c); }); }
bool ShowLunationPhase(divAdudozu& main, int k) {
    return withMain(main, [k](auto& c) { return ShowLunationPhase(c, k); });
}
bool ShowSeasonChart(divAdudozu& main, int p) { return withMain(main, [p](auto& c) { return ShowSeasonChart(c, p); }); }
bool ShowDailyAngleChart(divAdudozu& main, int angle) {
    return withMain(main, [angle](auto& c) { return ShowDailyAngleChart(c, angle); });
}
bool ShowAngleReturn(divAdudozu& main, int angle) {
    return withMain(main, [angle](auto& c) { return ShowAngleReturn(c, angle); });
}
bool ShowDailySunAngleChart(divAdudozu& main, int angle) {
    return withMain(main, [angle](auto& c) { return ShowDailySunAngleChart(c, angle); });
}
bool SetRadixSunAngleTime(divAdudozu& main, int angle) {
    return withMain(main, [angle](auto& c) { return SetRadixSunAngleTime(c, angle); });
}

void RegisterChartMomentSteps(HandBackStepTable& steps) {
    using R = ChartMomentRoutines;
    // A null routines object, or a routine it does not offer, ends the step silently. The step
    // functions copy this lambda, since it is a local that is gone by the time they run.
    const auto run = [](ChartMomentRoutines* moments, R::Routine routine, int argument, const engine::MomentAsk& ask) {
        if (moments && moments->Offers(routine)) moments->Run(routine, argument, ask);
    };
    steps.Register(shell::steps::kFinder, [run](const shell::Step& s, StepContext& c) {
        // The window names the moment: a year's return or season, or the one from the
        // date it wrote; what the chart showed before does not count.
        engine::MomentAsk ask;
        // With a = 12, c = 1, b = 2025 and f set, Year is 2025, MovesOn is false, the text is
        // "Finder 12 of 2025 from the date" and SeasonChart runs with p = 2, autumn. Without c = 1
        // the year stays unset.
        if (s.c == 1) ask.Year = s.b;
        ask.MovesOn = !s.f;
        ChartMomentRoutines* moments = c.ChartMoments(QStringLiteral("Finder %1").arg(s.a) +
                                                      (ask.Year ? QStringLiteral(" of %1").arg(*ask.Year) : QString()) +
                                                      (s.f ? QStringLiteral(" from the date") : QString()));
        switch (s.a) {
        case 0: run(moments, R::SolarReturn, 0, ask); break;
        case 1: run(moments, R::LunarReturn, 0, ask); break;
        case 2: run(moments, R::NewMoon, 0, ask); break;
        case 3: run(moments, R::FullMoon, 0, ask); break;
        default:
            // Any other value, such as 4 to 9 or 14, runs nothing, so p stays within 0..3.
            if (s.a >= 10 && s.a <= 13) run(moments, R::SeasonChart, s.a - 10, ask);
            break;
        }
    });
    steps.Register(shell::steps::kShowDailySunAngleChart, [run](const shell::Step&, StepContext& c) {
        // A default ask is enough, as ShowDailySunAngleChart does not read c.ask.
        run(c.ChartMoments(QStringLiteral("ShowDailySunAngleChart")), R::DailySunAngleChart, engine::MC, {});
    });
}

namespace {
// Every routine, run on the window that owns it.
class WindowChartMoments : public QObject, public ChartMomentRoutines {
public:
    // The window, as Qt parent, deletes this object along with itself, which is why main_ can be
    // held as a plain reference.
    explicit WindowChartMoments(divAdudozu& main) : QObject(&main), main_(main) {
        setObjectName(QStringLiteral("ChartMoments"));
    }
    // Typed-date mode is not considered here: a routine that cannot take typed dates is still
    // offered, and Run then answers with a message.
    bool Offers(Routine) const override { return true; }
    bool Run(Routine routine, int argument, const engine::MomentAsk& ask) override {
        ChartMomentContext c = MomentContext(main_);
        c.ask = ask;
        // Whether the routine takes typed dates, read before it runs (it may not change them).
        const bool typed = c.view.TypedDateMode;
        bool shown = false;
        switch (routine) {
        case SolarReturn: shown = ShowSolarReturn(c); break;
        case QuarterSolarReturn: shown = ShowQuarterSolarReturn(c, argument); break;
        case LunarReturn: shown = ShowLunarReturn(c); break;
        case SeasonChart: shown = ShowSeasonChart(c, argument); break;
        case NewMoon: shown = ShowNewMoon(c); break;
        case FullMoon: shown = ShowFullMoon(c); break;
        case LunationPhase: shown = ShowLunationPhase(c, argument); break;
        case DailyAngleChart: shown = ShowDailyAngleChart(c, argument); break;
        case AngleReturn: shown = ShowAngleReturn(c, argument); break;
        case DailySunAngleChart: shown = ShowDailySunAngleChart(c, argument); break;
        }
        if (!shown) sayNotShown(routine, argument, typed);
        return shown;
    }

private:
    // The routines whose search reads the typed dates; the others are left alone in
    // typed-date mode.
    static bool takesTypedDates(Routine routine) {
        // Must agree with the Show functions that have a typed branch. A routine listed wrongly
        // still runs the same, but its failure gets the wrong one of the two texts in sayNotShown.
        return routine == SolarReturn || routine == NewMoon || routine == FullMoon || routine == DailySunAngleChart;
    }
    // The argument is a quarter kind, a season, a phase or an angle, depending on the routine. An
    // angle other than engine::MC is named as AS. New and full moon ignore it and pass their fixed
    // phases, 0 and 4.
    static QString nameOf(Routine routine, int argument) {
        const bool mc = argument == engine::MC;
        switch (routine) {
        case SolarReturn: return QStringLiteral("ดวงทินวรรษ");
        case QuarterSolarReturn: return engine::QuarterSolarReturnCaption(argument);
        case LunarReturn: return QStringLiteral("ดวงจันทรวรรษ");
        case SeasonChart: return engine::SeasonCaption(argument);
        case NewMoon: return engine::LunationCaption(0);
        case FullMoon: return engine::LunationCaption(4);
        case LunationPhase: return engine::LunationCaption(argument);
        case DailyAngleChart: return mc ? QStringLiteral("Daily MC") : QStringLiteral("Daily AS");
        case AngleReturn: return mc ? QStringLiteral("Meridian Return") : QStringLiteral("Ascendant Return");
        case DailySunAngleChart:
            return mc ? QStringLiteral("ดวงจรประจำวัน MC=SU") : QStringLiteral("ดวงจรประจำวัน AS=SU");
        }
        return {};
    }
    // A moment not shown is said, so that no road reports it as done.
    void sayNotShown(Routine routine, int argument, bool typed) {
        const QString name = nameOf(routine, argument);
        // The first text is for typed mode with a routine that cannot read typed dates. The second
        // covers the other failures, including a moment that was found but refused at the
        // hand-over.
        const QString text =
            typed && !takesTypedDates(routine)
                ? QStringLiteral("%1 คำนวณจากวันที่แบบพิมพ์ไม่ได้\r\nดวงจรยังคงอยู่ที่วันเวลาเดิม").arg(name)
                : QStringLiteral("ไม่พบเวลาของ%1 ในช่วงวันที่ที่แสดงได้\r\nดวงจรยังคงอยู่ที่วันเวลาเดิม").arg(name);
        VelmarMessage(&main_, QMessageBox::Information, text);
    }

    divAdudozu& main_;
};
}  // namespace

void AttachChartMoments(divAdudozu& main) {
    // A second call keeps the routines already attached; without this test another child object
    // would be made beside the first.
    if (main.chartMoments()) return;
    main.SetChartMoments(new WindowChartMoments(main));
}

}  // namespace shellui
