// The solar arc by date and the period's arc table: the table's layout over a stub
// Sun at a constant rate (values by hand), the progressed moment and the arc against
// Debian's swetest.
#include "bangkok_birth.h"
#include "arcsearch/arctable.h"

#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "../engine/swetest_longitude.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <vector>

using namespace arcsearch;
using engine::kFullCircle;

namespace {

constexpr double kZone = testsupport::kBangkokZone;

// A Sun that moves 10 arc-seconds a day from 5000 at the start: arc(d) = 5000 + 10 d.
std::optional<Angle> StubArc(int32_t offset) { return 5000 + 10 * offset; }

TEST(BuildArcTable, PeriodLengthAndEntriesFollowTheStartAndTheYearCount) {
    struct Case {
        const char* what;
        QDate start;
        int years;
        int32_t days;
        int32_t steps;
        int written;  // entries 0 .. written - 1 hold days 1, 31, ...; the rest are 0
    } cases[] = {
        {"two years", QDate(2021, 1, 15), 1, 730, 24, 25},
        {"29 February rolls over to 1 March", QDate(2020, 2, 29), 1, 731, 24, 25},
        // Six years over 1900, which has no 29 February: 2190 days, a multiple of 30.
        {"a multiple of 30 days", QDate(1897, 3, 1), 5, 2190, 73, 73},
        {"no whole step", QDate(2021, 1, 15), -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ArcTableState t = BuildArcTable(ArcTableState{}, c.start, c.years, StubArc);
        EXPECT_EQ(t.PeriodDays, c.days) << c.what;
        EXPECT_EQ(t.PeriodSteps, c.steps) << c.what;
        ASSERT_EQ(t.ArcTable.size(), size_t(c.steps) + 2) << c.what;
        for (int k = 0; k < int(t.ArcTable.size()); ++k)
            EXPECT_EQ(t.ArcTable[k], k < c.written ? 5000 + 10 * (1 + 30 * k) : 0) << c.what << " entry " << k;
        EXPECT_EQ(t.PeriodEndArcs[0], 5000) << c.what;
        EXPECT_EQ(t.PeriodEndArcs[1], 5000 + 10 * c.days) << c.what;
        EXPECT_EQ(t.Failures, 0) << c.what;
    }
    EXPECT_EQ(PeriodEndDate(QDate(2021, 1, 15), 1), QDate(2023, 1, 15));
    EXPECT_EQ(PeriodEndDate(QDate(2020, 2, 29), 1), QDate(2022, 3, 1));
    EXPECT_EQ(PeriodEndDate(QDate(2020, 2, 29), 3), QDate(2024, 2, 29));
}

TEST(BuildArcTable, UnreadableCountKeepsThePreviousPeriodAndRebuildsTheRest) {
    // A fresh window: the period stays 0, two zero entries, both ends the start's arc.
    const ArcTableState fresh = BuildArcTable(ArcTableState{}, QDate(2021, 1, 15), std::nullopt, StubArc);
    EXPECT_EQ(fresh.PeriodDays, 0);
    EXPECT_EQ(fresh.PeriodSteps, 0);
    EXPECT_EQ(fresh.ArcTable, (std::vector<Angle>{0, 0}));
    EXPECT_EQ(fresh.PeriodEndArcs[0], 5000);
    EXPECT_EQ(fresh.PeriodEndArcs[1], 5000);

    // After a two-year build the 730 days stay, counted from the new start.
    const ArcTableState built = BuildArcTable(ArcTableState{}, QDate(2021, 1, 15), 1, StubArc);
    auto later = [](int32_t offset) -> std::optional<Angle> { return 9000 + offset; };
    const ArcTableState kept = BuildArcTable(built, QDate(2024, 6, 1), std::nullopt, later);
    EXPECT_EQ(kept.PeriodDays, 730);
    EXPECT_EQ(kept.PeriodSteps, 24);
    EXPECT_EQ(kept.PeriodEndArcs[1], 9730);
    EXPECT_EQ(kept.ArcTable[24], 9721);
}

TEST(BuildArcTable, AnArcTheEphemerisCannotComputeTakesTheLastGoodOne) {
    // Days 31 and 61 fail: their entries repeat the arc of day 1; the end date fails
    // too and repeats the start's arc, computed just before it.
    auto failing = [](int32_t offset) -> std::optional<Angle> {
        if (offset == 31 || offset == 61 || offset == 730) return std::nullopt;
        return 100 + offset;
    };
    const ArcTableState t = BuildArcTable(ArcTableState{}, QDate(2021, 1, 15), 1, failing);
    EXPECT_EQ(t.Failures, 3);
    EXPECT_EQ(t.PeriodEndArcs[0], 100);
    EXPECT_EQ(t.PeriodEndArcs[1], 100);
    EXPECT_EQ(t.ArcTable[0], 101);
    EXPECT_EQ(t.ArcTable[1], 101);
    EXPECT_EQ(t.ArcTable[2], 101);
    EXPECT_EQ(t.ArcTable[3], 191);
    EXPECT_EQ(t.LastArc, 100 + 721);
}

TEST(SolarArcAtOffset, ProgressedMomentAndArcAgreeWithSwetest) {
    // Birth 19 January 2000, 23:50 at Bangkok (zone 7); the start date is the birth
    // date. By hand: 10 days are 10 / 365.242199074 = 0.0273791 years, 2366 s of
    // progression; with the birth time that passes midnight: day 1, 0:29:26.
    // 300 days: day 0 + 0.821373 d = 70967 s, + 85800 s -> day 1, 19:32:47.
    // 5000 days: 13.6896 d -> day 13 + 59577 s + 85800 s -> day 14, 16:22:57.
    struct Case {
        int32_t offset;
        int days, h, m, s;
    } cases[] = {{10, 1, 0, 29, 26}, {300, 1, 19, 32, 47}, {5000, 14, 16, 22, 57}};
    engine::ChartState state;
    const engine::BirthMoment b = testsupport::BangkokBirth(state, QDate(2000, 1, 19), 23, 50, 0);
    const bool oracle = enginetest::HaveSwetest();
    const double natal = oracle ? enginetest::SwetestLongitude(0, engine::JulianDayFromSerial(b.Serial, 23, 50, 0, kZone))
                                : 0;
    for (const auto& c : cases) {
        const engine::SolarArc arc = SolarArcAtOffset(state, b, QDate(2000, 1, 19), c.offset);
        EXPECT_EQ(arc.moment.days, c.days) << c.offset;
        EXPECT_EQ(arc.moment.hour, c.h) << c.offset;
        EXPECT_EQ(arc.moment.minute, c.m) << c.offset;
        EXPECT_EQ(arc.moment.second, c.s) << c.offset;
        if (!oracle) continue;
        const double jd = engine::JulianDayFromSerial(b.Serial + c.days, c.h, c.m, c.s, kZone);
        double travel = enginetest::ArcDiff(enginetest::SwetestLongitude(0, jd), natal);
        if (travel < 0) travel += kFullCircle;
        EXPECT_NEAR(arc.arc, travel, 1.0) << c.offset;
    }
    // The birth date itself: the birth moment, so no arc.
    const engine::SolarArc atBirth = SolarArcAtOffset(state, b, QDate(2000, 1, 20), -1);
    EXPECT_EQ(atBirth.moment.days, 0);
    EXPECT_EQ(atBirth.moment.hour, 23);
    EXPECT_EQ(atBirth.moment.minute, 50);
    EXPECT_EQ(atBirth.arc, 0);
}

TEST(ChartSolarArcs, TableOverARealChartRisesAndAStartBeforeBirthReadsNearlyAFullCircle) {
    engine::ChartState state;
    const engine::BirthMoment b = testsupport::BangkokBirth(state, QDate(2000, 1, 19), 12, 0, 0);

    // From birth over 91 years: no arc at the start, then every entry above the last.
    ChartSolarArcs fromBirth(state, b, QDate(2000, 1, 19));
    const ArcTableState t = BuildArcTable(ArcTableState{}, QDate(2000, 1, 19), 90, std::ref(fromBirth));
    EXPECT_EQ(t.Failures, 0);
    EXPECT_EQ(t.PeriodEndArcs[0], 0);
    const int written = (t.PeriodDays - 1) / kArcTableStep + 1;
    for (int k = 1; k < written; ++k) EXPECT_GT(t.ArcTable[k], t.ArcTable[k - 1]) << k;
    EXPECT_GT(t.PeriodEndArcs[1], t.ArcTable[written - 1]);
    // About a degree a year: 91 years near 90 degrees.
    EXPECT_NEAR(t.PeriodEndArcs[1] / 3600.0, 90, 3);
    // The last entry, day 33,211 (90.93 years of 365.242199074 days), and the birth's
    // 12:00 carry the progressed moment into day 91.
    EXPECT_EQ(fromBirth.lastMoment().days, 91);

    // A start a year before birth: the progressed Sun stands a day's travel (about
    // 1 degree 01 minute in January) behind the natal Sun; the end, a year after birth,
    // as far beyond it.
    ChartSolarArcs before(state, b, QDate(1999, 1, 19));
    const ArcTableState early = BuildArcTable(ArcTableState{}, QDate(1999, 1, 19), 1, std::ref(before));
    EXPECT_NEAR(early.PeriodEndArcs[0], kFullCircle - 3665, 60);
    EXPECT_NEAR(early.PeriodEndArcs[1], 3665, 60);
    EXPECT_GT(early.PeriodEndArcs[0], early.PeriodEndArcs[1]);
}

}  // namespace

namespace {

TEST(ChartSolarArcs, ADateNoEphemerisCoversReadsAsFailed) {
    // The analytic ephemeris ends in the year 3000; the date picker goes on to 4457.
    engine::ChartState state;
    engine::BirthMoment b = testsupport::BangkokBirth(state, QDate(2000, 1, 19), 12, 0, 0);
    ChartSolarArcs arcs(state, b, QDate(2000, 1, 19));
    ASSERT_TRUE(arcs(365).has_value());
    b.Serial = engine::PickerSerial(QDate(4400, 1, 1));
    ChartSolarArcs uncovered(state, b, QDate(4400, 1, 1));
    EXPECT_FALSE(uncovered(365).has_value());
    const ArcTableState t = BuildArcTable(ArcTableState{}, QDate(4400, 1, 1), 1, std::ref(uncovered));
    EXPECT_EQ(t.Failures, 2 + 25);
    const std::vector<Angle> someArcs{7200};
    EXPECT_TRUE(arcs.daysAfterBirth(someArcs).has_value());
    EXPECT_FALSE(uncovered.daysAfterBirth(someArcs).has_value());
}

}  // namespace
