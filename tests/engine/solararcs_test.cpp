// SolarArcsToDays: many arcs dated in one batch give exactly what SolarArcToDays
// gives arc by arc, with far fewer ephemeris computations, and the days it finds
// are those of the progressed Sun that Debian's swetest computes.
#include "bangkok_birth.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"
#include "engine/texts.h"
#include "swetest_longitude.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

using namespace engine;
using enginetest::ArcDiff;
using enginetest::SwetestLongitude;

namespace {

constexpr double kZone = testsupport::kBangkokZone;

// Arcs from just above one degree to beyond 91 degrees (the longest period), every
// `step` arc-seconds, plus the edges: the small arcs, exactly one degree, arcs past
// the year of progression the day search covers, and arcs outside the circle.
std::vector<Angle> ArcsOverNinetyOneYears(Angle step) {
    std::vector<Angle> arcs{-1, 0, 1, 299, 300, 301, 1800, 3599, 3600};
    for (Angle a = 3601; a < 92 * 3600; a += step) arcs.push_back(a);
    for (Angle a : {1000000, 1280000, 1290000, 1295999, 1296000}) arcs.push_back(a);
    return arcs;
}

struct BatchCase {
    const char* what;
    QDate date;
    int h, m, s;
    bool sidereal;
    Angle step;
    bool dense;  // arcs as dense as a search window's relations: the batch must save
};

class SolarArcsToDaysTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(SolarArcsToDaysTest, EqualsTheOneArcSearchOnEveryArcWithFarFewerComputations) {
    const BatchCase& c = GetParam();
    ChartState state;
    state.Persession = c.sidereal ? 1 : 0;
    const BirthMoment b = testsupport::BangkokBirth(state, c.date, c.h, c.m, c.s);
    const std::vector<Angle> arcs = ArcsOverNinetyOneYears(c.step);

    ResetEphemerisCallCount();
    std::vector<std::optional<int32_t>> single;
    for (Angle a : arcs)
        single.push_back(a >= 0 && a < kFullCircle ? SolarArcToDays(state, b, FormatDegMinSec(a)) : std::nullopt);
    const uint64_t singleCalls = EphemerisCallCount();

    ResetEphemerisCallCount();
    const std::vector<std::optional<int32_t>> batch = SolarArcsToDays(state, b, arcs);
    const uint64_t batchCalls = EphemerisCallCount();

    // The same arcs a run at a time through one SolarArcDates, as a search walks them:
    // the samples kept from run to run change no day.
    std::vector<std::optional<int32_t>> runs;
    SolarArcDates dates(state, b);
    for (size_t from = 0; from < arcs.size(); from += 97) {
        const auto part = dates(std::span<const Angle>(arcs).subspan(from, std::min<size_t>(97, arcs.size() - from)));
        runs.insert(runs.end(), part.begin(), part.end());
    }
    EXPECT_EQ(runs, single) << c.what;

    ASSERT_EQ(batch.size(), arcs.size());
    int dated = 0;
    for (size_t i = 0; i < arcs.size(); ++i) {
        EXPECT_EQ(batch[i], single[i]) << c.what << " arc " << arcs[i];
        dated += single[i].has_value();
    }
    EXPECT_GT(dated, int(arcs.size()) - 12) << c.what;
    std::printf("%s: %zu arcs, %llu computations one by one, %llu in the batch\n", c.what, arcs.size(),
                static_cast<unsigned long long>(singleCalls), static_cast<unsigned long long>(batchCalls));
    if (c.dense) {
        EXPECT_LT(batchCalls * 5, singleCalls) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Births, SolarArcsToDaysTest,
    ::testing::Values(
        BatchCase{"known chart", QDate(2000, 1, 19), 12, 0, 0, false, 173, true},
        BatchCase{"late evening, near aphelion", QDate(1975, 7, 4), 23, 50, 0, false, 211, true},
        // The data files start with 1800 and end with 2400: the progressed Sun passes
        // from the analytic ephemeris to the files and back.
        BatchCase{"across the start of the files", QDate(1799, 11, 20), 6, 30, 15, false, 997, false},
        BatchCase{"across the end of the files", QDate(2399, 11, 1), 18, 5, 59, false, 997, false},
        BatchCase{"analytic ephemeris only", QDate(1650, 3, 10), 3, 0, 0, false, 1499, false},
        BatchCase{"sidereal", QDate(1990, 3, 15), 9, 45, 0, true, 1499, false}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return "Birth" + std::to_string(info.index); });

TEST(SolarArcsToDays, EveryArcSecondOfADegreeAsOneByOne) {
    // A day of life is about ten arc-seconds of progressed travel (a progressed
    // second 0.004 days). Among the arcs of one degree taken second by second a few
    // reach the arc so close to a second's edge that the samples leave two seconds
    // open, which also fall on either side of a day's rounding edge: those the batch
    // must settle with the library, and a wrong choice is a day off.
    ChartState state;
    const BirthMoment b = testsupport::BangkokBirth(state, QDate(2000, 1, 19), 12, 0, 0);
    std::vector<Angle> arcs;
    for (Angle a = 30 * 3600; a < 31 * 3600; ++a) arcs.push_back(a);
    const std::vector<std::optional<int32_t>> batch = SolarArcsToDays(state, b, arcs);
    int days = 0;
    for (size_t i = 0; i < arcs.size(); ++i) {
        const std::optional<int32_t> single = SolarArcToDays(state, b, FormatDegMinSec(arcs[i]));
        ASSERT_TRUE(single) << arcs[i];
        EXPECT_EQ(batch[i], single) << arcs[i];
        days += i > 0 && batch[i] != batch[i - 1];
    }
    EXPECT_GT(days, 300);  // the days dated: about one for every ten arcs
}

TEST(SolarArcsToDays, DaysBracketTheMomentSwetestsProgressedSunReachesTheArc) {
    // The days D count the life-days of the first progressed second that reaches the
    // arc, rounded: that second lies between the progressed moments of D - 1/2 and
    // D + 1/2 days of life, where swetest's progressed Sun less the natal Sun reads
    // below the arc and at least the arc (to the arc-second's rounding).
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    ChartState state;
    const BirthMoment b = testsupport::BangkokBirth(state, QDate(2000, 1, 19), 12, 0, 0);
    const std::vector<Angle> arcs{3601, 45 * 3600 + 7, 90 * 3600, 91 * 3600 + 59 * 60 + 59};
    const std::vector<std::optional<int32_t>> days = SolarArcsToDays(state, b, arcs);
    const double jdBirth = JulianDayFromSerial(b.Serial, 12, 0, 0, kZone);
    const double natal = SwetestLongitude(0, jdBirth);
    for (size_t i = 0; i < arcs.size(); ++i) {
        ASSERT_TRUE(days[i].has_value()) << arcs[i];
        auto travelAt = [&](double lifeDays) {
            double t = ArcDiff(SwetestLongitude(0, jdBirth + lifeDays / kArcDaysPerDay), natal);
            return t < 0 ? t + 1296000 : t;
        };
        EXPECT_LT(travelAt(*days[i] - 0.5), arcs[i] - 0.5 + 0.01) << arcs[i];
        EXPECT_GE(travelAt(*days[i] + 0.5), arcs[i] - 0.5 - 0.01) << arcs[i];
        // A day of life is about ten arc-seconds of progressed travel.
        EXPECT_NEAR(travelAt(*days[i]), arcs[i], 5.5) << arcs[i];
    }
}

}  // namespace
