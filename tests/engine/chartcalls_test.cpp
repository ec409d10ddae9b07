// One chart as the session computes it (radix, transit, directed ring and their
// captions) asks the library nothing twice: each moment is converted once, the
// positions, declinations and houses of a ring share their moment's answers, the
// directions take the progressed Sun and Moon from the progressed ring's moment,
// and the hypothetical bodies are computed by the adapter.
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/ephemeris.h"
#include "engine/timetext.h"
#include "shell/ringcaptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace engine;

namespace {

// Gives the call's kind followed by its arguments, for failure messages only; the checks compare
// the recorded calls themselves. At 15 significant digits, two moments that differ in their last
// bits can print alike.
QString Describe(const ephe::TracedCall& call) {
    // Indexed by the call's kind, so the names must stand in the order of the enumerators, and a
    // new kind needs its name here or the lookup runs past the end.
    static const char* const kNames[] = {"JulDay", "RevJul", "CalcUt", "Calc", "DeltaT", "Houses", "Ayanamsa"};
    QString text = QString::fromLatin1(kNames[call.kind]);
    for (double a : call.args) text += QLatin1Char(' ') + QString::number(a, 'g', 15);
    return text;
}

}  // namespace

// Each case computes rings 0, 1 and 2 with their captions under one trace, so a question repeated
// between two rings, or between a ring and its caption, counts just like one repeated within a
// ring.
TEST(ChartLibraryCalls, OneChartAsksNothingTwice) {
    struct Case {
        const char* what;
        int houseSystem;   // index of the house-system list (0 Equal, 1 Placidus, 4 MC, 15 Bhava)
        int sidereal;
        int meridianProgress;
        int method;
    } cases[] = {
        {"solar arc V1", 0, 0, 0, SolarArcV1},
        {"solar arc V1, Placidus houses", 1, 0, 0, SolarArcV1},
        {"solar arc V1, sidereal", 1, 1, 0, SolarArcV1},
        {"solar arc V2, progressed meridian", 0, 0, 1, SolarArcV2},
        {"progression", 1, 0, 0, Progression},
        {"lunar arc of a year", 0, 0, 0, LunarArc},
        {"MC houses, sidereal", 4, 1, 0, MeridianArc},
        {"Hindu Bhava houses", 15, 0, 0, SolarArcV1},
    };
    // State and view are new for each case, so no table filled under one direction method is left
    // in them for the next.
    for (const Case& c : cases) {
        ChartState state;
        ChartView view;
        // The blank row takes index 0 and Bangkok index 1, while both place boxes hold 0.
        view.PlaceTable = {PlaceRow{}, PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                                QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.DTPicker = {PickerSerial(QDate(1980, 5, 10)), PickerSerial(QDate(2024, 3, 15))};
        view.txtTime = {QStringLiteral("08:30:00"), QStringLiteral("10:20:30"), {}, {}};
        view.cboHouseSystem = c.houseSystem;
        state.Persession = c.sidereal;
        state.DefaultMeridianProgress = c.meridianProgress;
        state.DirectionMode = c.method;
        // Type 0 is the arc of a year that the lunar case names; the date-step test below uses
        // type 1 for the arc of a month.
        state.LunarArcType = 0;

        // The trace opens only after the inputs are set and closes with the case, so its counts
        // never mix two cases.
        ephe::CallTrace trace;
        // The order matters: the directed ring comes last, when the radix and the transit are
        // already in the state.
        for (int ring = 0; ring < 3; ++ring) {
            RingChanges changes = ring < 2 ? CalcChart(state, view, ring) : CalcDirection(state, view);
            shell::ShowRingCaptions(state, view, changes);
        }
        const auto& calls = trace.calls();
        // An empty trace would pass the repeat check without proving anything. The assertion ends
        // the whole test, so the cases after it do not run.
        ASSERT_FALSE(calls.empty()) << c.what;
        QStringList repeated;
        // Each call is looked up only among those before it: one made three times is listed twice,
        // and a first asking never.
        for (size_t i = 0; i < calls.size(); ++i)
            if (std::find(calls.begin(), calls.begin() + ptrdiff_t(i), calls[i]) != calls.begin() + ptrdiff_t(i))
                repeated << Describe(calls[i]);
        // The verdict rests on the trace's own count; the list built above only names the
        // offenders.
        EXPECT_EQ(trace.repeated(), 0u) << c.what << ": " << qPrintable(repeated.join(QStringLiteral("; ")));
        // The arguments are recorded as numbers of one type, so the body number in the second one
        // is turned back into an int before the adapter's rule is asked.
        for (const ephe::TracedCall& call : calls)
            if (call.kind == ephe::TracedCall::CalcUt && HypotheticalBodyComputedHere(int(call.args[1])))
                ADD_FAILURE() << c.what << ": the library was asked " << qPrintable(Describe(call));
    }
}

// A step of the transit date (what holding an arrow key repeats) computes the transit
// and the directed rings alone: it asks the library nothing at the birth's moment,
// leaves every table of the radix as it stood, and leaves the chart a fresh
// computation of all three rings at the new date gives, ring by ring.
TEST(ChartLibraryCalls, ADateStepAsksNothingOfTheBirthAndEndsAsAFreshChart) {
    struct Case {
        const char* what;
        int houseSystem, sidereal, meridianProgress, method;
        bool mirror;
    } cases[] = {
        {"solar arc V1, Placidus houses", 1, 0, 0, SolarArcV1, false},
        {"solar arc V1, sidereal, reflected points", 1, 1, 0, SolarArcV1, true},
        {"solar arc V2, progressed meridian", 0, 0, 1, SolarArcV2, false},
        {"progression", 1, 0, 0, Progression, true},
        {"lunar arc of a month", 0, 0, 0, LunarArc, false},
        {"MC houses, sidereal, meridian arc", 4, 1, 0, MeridianArc, false},
    };
    // Fills in the inputs and computes nothing. The stepped and the fresh chart both start here,
    // so a difference between them can only come from the order of computing.
    const auto chartAt = [](const Case& c, int32_t transit, ChartState& state, ChartView& view) {
        view.PlaceTable = {PlaceRow{}, PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                                QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.DTPicker = {PickerSerial(QDate(1980, 5, 10)), transit};
        view.txtTime = {QStringLiteral("08:30:00"), QStringLiteral("10:20:30"), {}, {}};
        view.cboHouseSystem = c.houseSystem;
        view.CheckMirror = c.mirror;
        state.Persession = c.sidereal;
        state.DefaultMeridianProgress = c.meridianProgress;
        state.DirectionMode = c.method;
        state.LunarArcType = c.method == LunarArc ? 1 : 0;
    };
    const int32_t first = PickerSerial(QDate(2024, 3, 15));
    // The birth's moment as the library is handed it: 08:30 at zone 7 on 10 May 1980.
    const double birthJd = JulianDayFromSerial(PickerSerial(QDate(1980, 5, 10)), 8, 30, 0, 7);
    // The radix is computed once, before any trace exists, so its own questions at the birth's
    // moment are not held against the steps.
    for (const Case& c : cases) {
        ChartState stepped;
        ChartView steppedView;
        chartAt(c, first, stepped, steppedView);
        CalcChart(stepped, steppedView, 0);
        // Day 0 fills the transit and directed rings for the first time; days 1 and 2 (16 and 17
        // March 2024) compute over the tables of the day before, where a stale value would show.
        for (int day = 0; day < 3; ++day) {
            steppedView.DTPicker[1] = first + day;
            // A full copy, taken before the step, against which the radix tables are compared
            // afterwards.
            const ChartState before = stepped;
            ephe::CallTrace trace;
            CalcChart(stepped, steppedView, 1);
            CalcDirection(stepped, steppedView);
            // The calls are read before the fresh chart is computed, because that chart rightly
            // asks about the birth while this trace is still in scope.
            for (const ephe::TracedCall& call : trace.calls()) {
                const bool atMoment = call.kind == ephe::TracedCall::CalcUt || call.kind == ephe::TracedCall::Houses ||
                                      call.kind == ephe::TracedCall::DeltaT;
                // The match is exact, with no tolerance. birthJd must therefore be built from the
                // same date, time and zone as chartAt sets, or the check would match nothing and
                // pass silently.
                if (atMoment && call.args[0] == birthJd)
                    ADD_FAILURE() << c.what << ", day " << day << ": the step asked " << qPrintable(Describe(call));
            }
            EXPECT_EQ(stepped.ChartPositions[0], before.ChartPositions[0]) << c.what << ", day " << day;
            EXPECT_EQ(stepped.Declinations[0], before.Declinations[0]) << c.what;
            EXPECT_EQ(stepped.HouseCusps[0], before.HouseCusps[0]) << c.what;
            EXPECT_EQ(stepped.MidpointTable[0], before.MidpointTable[0]) << c.what;
            EXPECT_EQ(stepped.MirrorPositions[0], before.MirrorPositions[0]) << c.what;
            EXPECT_EQ(stepped.LocalAxes[0], before.LocalAxes[0]) << c.what;

            ChartState fresh;
            ChartView freshView;
            chartAt(c, first + day, fresh, freshView);
            CalcChart(fresh, freshView, 0);
            CalcChart(fresh, freshView, 1);
            CalcDirection(fresh, freshView);
            // The values must be equal, not merely close: a step that added a daily motion to the
            // old positions instead of computing them anew would fail here.
            for (int ring : {0, 1, 2, 3, 6}) {
                EXPECT_EQ(stepped.ChartPositions[ring], fresh.ChartPositions[ring]) << c.what << ", day " << day << ", ring " << ring;
                EXPECT_EQ(stepped.MotionFlags[ring], fresh.MotionFlags[ring]) << c.what << ", ring " << ring;
                EXPECT_EQ(stepped.MidpointTable[ring], fresh.MidpointTable[ring]) << c.what << ", ring " << ring;
                EXPECT_EQ(stepped.DialPositions[ring], fresh.DialPositions[ring]) << c.what << ", ring " << ring;
            }
            for (int ring : {0, 1, 2}) {
                EXPECT_EQ(stepped.HouseCusps[ring], fresh.HouseCusps[ring]) << c.what << ", ring " << ring;
                EXPECT_EQ(stepped.LocalAxes[ring], fresh.LocalAxes[ring]) << c.what << ", ring " << ring;
                // Reflected points are compared with the fresh chart only where the case switches
                // them on; the radix's own were checked above in every case.
                if (c.mirror) EXPECT_EQ(stepped.MirrorPositions[ring], fresh.MirrorPositions[ring]) << c.what;
            }
            // Ring 0 needs no comparison here, as its declinations were already held against the
            // copy from before the step.
            EXPECT_EQ(stepped.Declinations[1], fresh.Declinations[1]) << c.what;
            EXPECT_EQ(std::tuple(stepped.ProgressedMC, stepped.ProgressedAS, stepped.ProgressedMoon, stepped.SolarDayArc),
                      std::tuple(fresh.ProgressedMC, fresh.ProgressedAS, fresh.ProgressedMoon, fresh.SolarDayArc))
                << c.what << ", day " << day;
        }
    }
}
