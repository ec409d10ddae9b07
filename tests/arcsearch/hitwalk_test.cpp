// The hit walk over a stub Sun whose solar arc grows by a constant number of
// arc-seconds a day from the birth date (and reads just under 360 degrees before it),
// so every date is worked out by hand: an arc A is first reached ceil(A / rate) days
// after birth. The period's arc table is filled from the stub as the window builds
// it: an entry on day 1 + 30 k for every such day up to the end, zeros after.
#include "arcsearch/hitwalk.h"

#include "../engine/swetest_longitude.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/directions.h"
#include "engine/ephemeris.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace arcsearch;

namespace {

constexpr int32_t kBirth = 2450000;

struct StubSun {
    int32_t birth = kBirth;
    Angle rate = 10;   // arc-seconds a day
    Angle ArcOnDay(int32_t day) const {
        return day >= birth ? Angle(int64_t(rate) * (day - birth) % 1296000)
                            : Angle(1296000 - int64_t(rate) * (birth - day) % 1296000);
    }
    int32_t DaysToReach(Angle arc) const { return (arc + rate - 1) / rate; }
};

// A period of `days` days from `start`, with the stub's arcs as BuildArcTable writes them.
struct Period {
    StubSun sun;
    int32_t start = kBirth;
    int days = 730;
    std::vector<Angle> table;
    WalkPeriod walk;

    Period(StubSun s, int32_t startDay, int periodDays) : sun(s), start(startDay), days(periodDays) {
        table.assign(size_t(days / 30 + 2), 0);
        for (int k = 0, day = 1; day <= days; day += 30, ++k) table[size_t(k)] = sun.ArcOnDay(start + day);
        walk.PeriodDays = days;
        walk.PeriodSteps = days / 30;
        walk.PeriodEndArcs = {sun.ArcOnDay(start), sun.ArcOnDay(start + days)};
        walk.ArcTable = table;
        walk.StartDay = start;
        walk.BirthDay = sun.birth;
    }
};

// The stub's two sources, counting what they are asked.
struct Sources {
    explicit Sources(const Period& period) : p(period) {}
    const Period& p;
    int dayCalls = 0;
    std::vector<std::vector<Angle>> runs;
    std::optional<int32_t> failFromOffset;   // the ephemeris fails on these days
    std::optional<Angle> failArc;            // ... and cannot date this arc

    ArcAtOffset arcAt() {
        return [this](int32_t offset) -> std::optional<Angle> {
            ++dayCalls;
            if (failFromOffset && offset >= *failFromOffset) return std::nullopt;
            return p.sun.ArcOnDay(p.start + offset);
        };
    }
    ArcsToDays arcsToDays() {
        return [this](std::span<const Angle> arcs) {
            runs.emplace_back(arcs.begin(), arcs.end());
            std::vector<std::optional<int32_t>> days;
            for (Angle a : arcs)
                days.push_back(failArc && a == *failArc ? std::nullopt
                                                        : std::optional<int32_t>(p.sun.DaysToReach(a)));
            return days;
        };
    }
};

// The hits a correct walk gives: every arc strictly between the end arcs, in rising
// order (equal arcs in the order given), dated ceil(A / rate) days after birth.
std::vector<WalkHit> ExpectedHits(const Period& p, const std::vector<Angle>& arcs) {
    std::vector<int> order(arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return arcs[a] < arcs[b]; });
    std::vector<WalkHit> hits;
    for (int i : order)
        if (arcs[i] > p.walk.PeriodEndArcs[0] && arcs[i] < p.walk.PeriodEndArcs[1])
            hits.push_back({i, p.sun.birth + p.sun.DaysToReach(arcs[i])});
    return hits;
}

std::vector<Angle> Ascending(int n, Angle first, Angle step) {
    std::vector<Angle> arcs;
    for (int i = 0; i < n; ++i) arcs.push_back(first + i * step);
    return arcs;
}

const WalkRules kProfileRules[] = {
    {2, true},    // frmArBv, frmArBrBv, frmArBvMinus
    {3, true},    // frmFormula
    {10, true},   // frmFormulaArBv, frmArBrArcM
    {10, false},  // frmArBrArc, frmArBrMinus
    {5, true},    // frmBornAvBv, frmBornAvBvM
    {0, false},   // frmFormulaArc, frmFormulaBorn
};

}  // namespace

// Each relation strictly inside the period gets one hit with the first day that
// reaches its arc, whatever the window's rules: the rows at the low end of the period
// are never passed over, an arc below one degree is dated from the table and single
// days (never from days before the start), from one degree by the batch.
TEST(HitWalk, EveryRelationInsideThePeriodIsHitOnce) {
    struct Case {
        const char* name;
        int32_t startAfterBirth;
        std::vector<Angle> arcs;
        std::vector<int> expectDays;   // days after birth, by hand
    } cases[] = {
        // From birth (start arc 0, end arc 7300): rows 1 and 2 inside are hit; 5" is
        // reached on day 1, not on a day before birth where the arc reads 359:59;
        // 0:40 on day 240; both sides of one degree; the end arc itself is not hit.
        {"from birth", 0, {5, 2400, 3599, 3600, 3605, 7299, 7300, 7301, 9000},
         {1, 240, 360, 360, 361, 730}},
        // Rows 1..10 below or at the start arc (10000), 11..20 inside, then beyond the
        // end arc (17300): rows 11 to 20 are all hit.
        {"ten below, ten inside", 1000,
         {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000,
          10001, 10500, 11000, 12000, 13000, 14000, 15000, 16000, 17000, 17299, 17300, 18000, 20000},
         {1001, 1050, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1730}},
        // Starting 100 days after birth (start arc 1000): below one degree from the
        // first table entry on, and in later steps.
        {"below one degree after the start", 100, {999, 1000, 1005, 1010, 1011, 2000, 3000},
         {101, 101, 102, 200, 300}},
    };
    for (const Case& c : cases) {
        const Period p({}, kBirth + c.startAfterBirth, 730);
        const std::vector<WalkHit> expect = ExpectedHits(p, c.arcs);
        ASSERT_EQ(expect.size(), c.expectDays.size()) << c.name;
        for (size_t i = 0; i < expect.size(); ++i)
            ASSERT_EQ(expect[i].Day - kBirth, c.expectDays[i]) << c.name << " hit " << i;
        for (const WalkRules& rules : kProfileRules) {
            Sources s(p);
            const HitWalk w = WalkHitDates(c.arcs, p.walk, rules, s.arcAt(), s.arcsToDays());
            const std::string where = std::string(c.name) + ", RowSkip " + std::to_string(rules.RowSkip);
            EXPECT_EQ(w.Status, WalkStatus::Done) << where;
            EXPECT_EQ(w.Hits, expect) << where;
            EXPECT_TRUE(w.Unsearched.empty()) << where;
            EXPECT_EQ(w.EndedAtEndArc, rules.EarlyStop && c.arcs.back() > p.walk.PeriodEndArcs[1]) << where;
            // The batch sees the arcs from one degree once, ascending; a day below one
            // degree costs at most five single-day arcs (a 30-day bracket halved).
            std::vector<Angle> batched;
            for (const auto& run : s.runs) batched.insert(batched.end(), run.begin(), run.end());
            EXPECT_TRUE(std::is_sorted(batched.begin(), batched.end())) << where;
            EXPECT_TRUE(std::all_of(batched.begin(), batched.end(), [](Angle a) { return a >= 3600; })) << where;
            const auto below = std::count_if(expect.begin(), expect.end(),
                                             [&](const WalkHit& h) { return c.arcs[size_t(h.Relation)] < 3600; });
            EXPECT_LE(s.dayCalls, 5 * below) << where;
        }
    }
}

// An arc reached after the table's last entry (the last partial 30-day step, or the
// last full step when the period is a multiple of 30 days and its entry stays 0) is
// dated from the days up to the end; the search goes on to the later relations. The
// end arc itself (730" and 720" here) gets no hit.
TEST(HitWalk, ArcReachedAfterTheLastTableEntry) {
    struct Case {
        const char* name;
        Angle rate;
        int32_t startAfterBirth;
        int periodDays;
        std::vector<Angle> arcs;
        std::vector<int> expectDays;   // days after birth
    } cases[] = {
        {"730 days, last entry day 721", 1, 0, 730, {700, 721, 722, 725, 729, 730}, {700, 721, 722, 725, 729}},
        {"720 days, last entry day 691", 1, 0, 720, {691, 692, 700, 719, 720}, {691, 692, 700, 719}},
        {"one degree and more, last step", 10, 1000, 730, {17000, 17250, 17299}, {1700, 1725, 1730}},
    };
    for (const Case& c : cases) {
        const Period p({kBirth, c.rate}, kBirth + c.startAfterBirth, c.periodDays);
        for (const WalkRules& rules : kProfileRules) {
            Sources s(p);
            const HitWalk w = WalkHitDates(c.arcs, p.walk, rules, s.arcAt(), s.arcsToDays());
            ASSERT_EQ(w.Status, WalkStatus::Done) << c.name;
            ASSERT_EQ(w.Hits.size(), c.expectDays.size()) << c.name;
            for (size_t i = 0; i < w.Hits.size(); ++i) {
                EXPECT_EQ(w.Hits[i].Relation, int(i)) << c.name;
                EXPECT_EQ(w.Hits[i].Day - kBirth, c.expectDays[i]) << c.name << " hit " << i;
            }
        }
    }
}

// Relation arcs come in any order; the hits stand by rising arc and name the
// relation as given, equal arcs in the order given.
TEST(HitWalk, ArcsInAnyOrder) {
    const Period p({}, kBirth, 730);
    const std::vector<Angle> arcs{5000, 900, 7000, 5000, 100, 8000, 3600};
    Sources s(p);
    const HitWalk w = WalkHitDates(arcs, p.walk, {}, s.arcAt(), s.arcsToDays());
    const std::vector<WalkHit> expect{{4, kBirth + 10}, {1, kBirth + 90}, {6, kBirth + 360},
                                      {0, kBirth + 500}, {3, kBirth + 500}, {2, kBirth + 700}};
    EXPECT_EQ(w.Hits, expect);
}

// Where the walk ends: rows used up (the window's full end) or the first row above
// the end arc (EarlyStop); a period never built or lying beyond every row finds nothing.
TEST(HitWalk, WhereTheWalkEnds) {
    const Period fromBirth({}, kBirth, 730);
    const Period later({}, kBirth + 1000, 730);
    WalkPeriod unbuilt;   // PeriodDays 0, a table of two zero entries, equal end arcs
    const std::vector<Angle> zeros{0, 0};
    unbuilt.ArcTable = zeros;
    unbuilt.PeriodEndArcs = {fromBirth.sun.ArcOnDay(kBirth + 500), fromBirth.sun.ArcOnDay(kBirth + 500)};
    struct Case {
        const char* name;
        const WalkPeriod* period;
        std::vector<Angle> arcs;
        WalkRules rules;
        bool endedAtEndArc;
        size_t hits;
    } cases[] = {
        {"empty list", &fromBirth.walk, {}, {2, true}, false, 0},
        {"all rows below the period", &later.walk, {100, 200, 300, 400}, {2, true}, false, 0},
        {"a row above, early stop", &fromBirth.walk, {100, 9000, 9500}, {2, true}, true, 1},
        {"a row above, no early stop", &fromBirth.walk, {100, 9000, 9500}, {10, false}, false, 1},
        {"only the end arc", &fromBirth.walk, {7300}, {2, true}, false, 0},
        {"table never built", &unbuilt, {100, 5000, 9000}, {2, true}, true, 0},
    };
    for (const Case& c : cases) {
        Sources s(fromBirth);
        const HitWalk w = WalkHitDates(c.arcs, *c.period, c.rules, s.arcAt(), s.arcsToDays());
        EXPECT_EQ(w.Status, WalkStatus::Done) << c.name;
        EXPECT_EQ(w.EndedAtEndArc, c.endedAtEndArc) << c.name;
        EXPECT_EQ(w.Hits.size(), c.hits) << c.name;
    }
}

// A walk that cannot finish keeps the hits dated before it stopped, every one with
// its date, lists no relation it could not date and names the arcs left.
TEST(HitWalk, StoppedWalkKeepsItsDatedHits) {
    // 91 years from birth at 10" a day: 40 rows below one degree, 700 from one degree
    // (dated in several batch runs), 20 beyond the end.
    const Period p({}, kBirth, 33237);
    std::vector<Angle> arcs = Ascending(40, 50, 85);
    const std::vector<Angle> upper = Ascending(700, 3600, 460);
    arcs.insert(arcs.end(), upper.begin(), upper.end());
    const std::vector<Angle> beyond = Ascending(20, 333000, 100);
    arcs.insert(arcs.end(), beyond.begin(), beyond.end());
    const std::vector<WalkHit> all = ExpectedHits(p, arcs);
    ASSERT_EQ(all.size(), 740u);
    const Angle endArc = p.walk.PeriodEndArcs[1];

    struct Case {
        const char* name;
        int cancelFrom;                         // progress refuses from this many rows on
        std::optional<int32_t> failFromOffset;  // single days fail from here
        std::optional<Angle> failArc;           // the batch cannot date this arc
        WalkStatus status;
        size_t kept;
    } cases[] = {
        {"cancel before the first row", 0, {}, {}, WalkStatus::Cancelled, 0},
        {"cancel below one degree", 17, {}, {}, WalkStatus::Cancelled, 17},
        {"cancel between batch runs", 41, {}, {}, WalkStatus::Cancelled, 40 + 256},
        // Days from 212 on fail: the rows bracketed by the entries of days 181 and 211
        // (arcs up to 2110") are dated, the next needs a day between 211 and 241.
        {"ephemeris fails on a day", 1 << 30, 212, {}, WalkStatus::EphemerisFailed, 25},
        {"an arc cannot be dated", 1 << 30, {}, 3600 + 460 * 300, WalkStatus::EphemerisFailed, 340},
    };
    for (const Case& c : cases) {
        Sources s(p);
        s.failFromOffset = c.failFromOffset;
        s.failArc = c.failArc;
        const HitWalk w = WalkHitDates(arcs, p.walk, {2, true}, s.arcAt(), s.arcsToDays(),
                                       [&](int done, int total) {
                                           EXPECT_EQ(total, int(arcs.size()));
                                           return done < c.cancelFrom;
                                       });
        EXPECT_EQ(w.Status, c.status) << c.name;
        EXPECT_EQ(w.Hits, std::vector<WalkHit>(all.begin(), all.begin() + long(c.kept))) << c.name;
        const std::vector<ArcRange> left{{arcs[c.kept], endArc}};
        EXPECT_EQ(w.Unsearched, left) << c.name;
    }
}

// A period whose arcs leave the span of the relation list names the part left
// unsearched (the list was built for another ArcTurns, or the period reaches past it).
TEST(HitWalk, UnsearchedOutsideTheListSpan) {
    const StubSun sun{kBirth, 10};
    struct Case {
        const char* name;
        int32_t startAfterBirth;
        ArcRange span;
        std::vector<ArcRange> left;
    } cases[] = {
        // At 10" a day a 730-day period from day 28800 after birth runs from 80:00 to
        // 82:01:40; from day 32000 it runs from 88:53:20 to 90:55:00.
        {"inside the span", 28800, ListSpanOf(0), {}},
        {"past the span's end", 32000, ListSpanOf(0), {{324000, 327300}}},
        {"below the span's start", 32000, ListSpanOf(1), {{320001, 324000}}},
        {"both sides", 32000, {321000, 322000}, {{320001, 321000}, {322000, 327300}}},
        {"a half-arc list of 180 degrees", 32000, ListSpanOf(0, 2), {}},
    };
    for (const Case& c : cases) {
        const Period p(sun, kBirth + c.startAfterBirth, 730);
        Sources s(p);
        const HitWalk w = WalkHitDates(std::vector<Angle>{}, p.walk, {}, s.arcAt(), s.arcsToDays(), {}, c.span);
        EXPECT_EQ(w.Status, WalkStatus::Done) << c.name;
        EXPECT_EQ(w.Unsearched, c.left) << c.name;
    }
}

// On the real Sun (a birth at Bangkok, a two-year period from the birth date): an arc
// below one degree is dated on the first day whose progressed Sun, by swetest, has
// travelled it, the day before not yet; at one degree the two date methods stay
// within a day of each other.
TEST(HitWalk, BelowOneDegreeFirstDayBySwetest) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    engine::ChartState state;
    engine::BirthMoment birth;
    birth.Serial = engine::PickerSerial(QDate(1975, 6, 14));
    birth.Hour = 12;
    birth.Minute = 34;
    birth.Second = 56;
    birth.Latitude = 13.75;
    birth.Longitude = 100.5;
    birth.Zone = 7;
    birth.NatalSun = engine::CalcBodyLongitude(state, engine::SU, birth.Serial, 12, 34, 56, 13.75, 100.5, 7) %
                     engine::kFullCircle;
    const auto arcOn = [&](int32_t serial) { return engine::SolarArcAt(state, birth, serial).arc; };

    WalkPeriod period;
    period.StartDay = birth.Serial;
    period.BirthDay = birth.Serial;
    period.PeriodDays = 730;   // 14 Jun 1975 to 14 Jun 1977
    period.PeriodSteps = 24;
    std::vector<Angle> table(26, 0);
    for (int k = 0; k < 25; ++k) table[size_t(k)] = arcOn(birth.Serial + 1 + 30 * k);
    period.ArcTable = table;
    period.PeriodEndArcs = {arcOn(birth.Serial), arcOn(birth.Serial + 730)};

    const ArcAtOffset arcAt = [&](int32_t offset) -> std::optional<Angle> { return arcOn(birth.Serial + offset); };
    const ArcsToDays arcsToDays = [&](std::span<const Angle> arcs) {
        std::vector<std::optional<int32_t>> days;
        for (Angle a : arcs)
            days.push_back(engine::SolarArcToDays(
                state, birth, QStringLiteral("%1:%2:%3").arg(a / 3600).arg(a / 60 % 60).arg(a % 60)));
        return days;
    };
    const std::vector<Angle> arcs{30, 1200, 2400, 3599, 3600};
    const HitWalk w = WalkHitDates(arcs, period, {}, arcAt, arcsToDays);
    ASSERT_EQ(w.Status, WalkStatus::Done);
    ASSERT_EQ(w.Hits.size(), arcs.size());

    const double jdBirth = engine::JulianDayFromSerial(birth.Serial, 12, 34, 56, 7);
    const double natal = enginetest::SwetestLongitude(0, jdBirth);
    const auto travelOnDay = [&](int32_t day) {
        const double jd = jdBirth + double(day - birth.Serial) / engine::kTropicalYearDays;
        double t = enginetest::ArcDiff(enginetest::SwetestLongitude(0, jd), natal);
        return t < 0 ? t + 1296000 : t;
    };
    // A day of life moves the progressed Sun about 9.5"; both positions are whole
    // arc-seconds in the engine.
    for (size_t i = 0; i + 1 < arcs.size(); ++i) {
        const WalkHit& h = w.Hits[i];
        EXPECT_GE(travelOnDay(h.Day), arcs[i] - 1.5) << arcs[i];
        EXPECT_LT(travelOnDay(h.Day - 1), arcs[i] + 1.5) << arcs[i];
    }
    EXPECT_LE(std::abs(w.Hits[4].Day - w.Hits[3].Day), 1);
}
