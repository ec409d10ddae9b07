// The year lists of the transit-tools window against a plain transcription of
// their stepping: every day, hour, minute and second the lists' rules name is
// asked of the ephemeris in turn, with the sound forms the lists keep (meetings and
// sign boundaries taken on the circle, the eclipse test on the node axis, the
// ingress scan from the day before its start, the lunar ingresses' skip shorter
// than the Moon's quickest passage through a sign, bounded loops). The report prints
// whether both give the same rows, the ephemeris calls of each and the time ratio.
// Goal of each list: at least 10x fewer ephemeris calls and 5x less time.
#include "alternating.h"
#include "benchchart.h"
#include "eventtiming_reports.h"

#include "engine/angles.h"
#include "engine/chartmoments.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "timing/yearlists.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using namespace engine;
using engine::moments::LocalSecond;
using engine::moments::ModCircle;

// The year listed; the report checks several.
int kYear = 2024;
constexpr int kIngressMonth = 3;
const MomentPlace kPlace{13.75, 100.5, 7};

ChartState& Chart() {
    static ChartState chart = [] {
        ChartState s = bench::PlaceOnlyChart(kPlace.Latitude, kPlace.Longitude, kPlace.Zone);
        s.ChartPositions[0][SU] = 360000;      // 100 degrees
        s.ChartPositions[0][MO] = 1295100;     // a quarter of a degree before 0 Aries
        s.ChartPositions[0][AS] = 1295700;
        return s;
    }();
    return chart;
}

// A row as both sides give it: the local second, the mark, the Sun and Moon cells, the sign.
using Row = std::tuple<int64_t, bool, int, int, int>;

std::vector<Row> RowsOf(const timing::ListResult& r) {
    std::vector<Row> out;
    for (const auto& row : r.Rows)
        out.emplace_back(LocalSecond(row.At.Serial, row.At.Hour, row.At.Minute, row.At.Second), row.Marked, row.Sun,
                         row.Moon, row.Sign);
    return out;
}

// --- the plain side ---------------------------------------------------------------

struct Plain {
    ChartState& s;
    int64_t lon(int body, int64_t d, int64_t h, int64_t m, int64_t sec) {
        return CalcBodyLongitude(s, body, int32_t(d), int(h), int(m), int(sec), kPlace.Latitude, kPlace.Longitude,
                                 kPlace.Zone);
    }
    int64_t lonAt(int body, int64_t t) {
        const SearchMoment m = moments::MomentAtSecond(t);
        return lon(body, m.Serial, m.Hour, m.Minute, m.Second);
    }
};

int64_t signOf(int64_t x) { return x / kSign; }
int64_t circleDistance(int64_t a, int64_t b) {
    const int64_t d = ModCircle(a - b);
    return std::min(d, kFullCircle - d);
}

std::vector<Row> PlainLunarReturns(ChartState& chart, int dayOfMonth) {
    Plain p{chart};
    std::vector<Row> rows;
    const int64_t L0 = chart.ChartPositions[0][MO];
    const int64_t shift = L0 <= 71999 ? 72000 : L0 >= 1224001 ? -72000 : 0;
    const int64_t L = L0 + shift;
    const int64_t f = signOf(L);
    auto X = [&](int64_t d, int64_t h, int64_t m, int64_t sec) { return (p.lon(MO, d, h, m, sec) + shift) % kFullCircle; };
    auto reached = [&](int64_t x) { return x >= L || (signOf(x) == 0 && f == 11); };
    auto reachedInAries = [&](int64_t x) { return x >= L && signOf(x) == 0; };
    for (int month = 1; month <= 12; ++month) {
        const int64_t s0 = PickerSerial(QDate(kYear, month, 1)) + dayOfMonth - 1 + 1;
        int64_t k0 = 0;
        while (k0 <= 30 && !(X(s0 + k0, 0, 0, 0) <= L)) ++k0;
        if (k0 > 30) continue;
        const int64_t s1 = s0 + k0 + 1;
        auto dayPass = [&](auto rule) {
            int64_t k = 0;
            while (k <= 30 && !rule(X(s1 + k, 0, 0, 0))) ++k;
            return k;
        };
        int64_t k = dayPass(reached);
        if (f == 0 && signOf(X(s1 + std::min<int64_t>(k, 30), 0, 0, 0)) == 11) k = dayPass(reachedInAries);
        if (k > 30) continue;
        const int64_t D = s1 + k - 1;
        auto hourPass = [&](auto rule) {
            int64_t h = 0;
            while (h <= 24 && !rule(X(D, h, 0, 0))) ++h;
            return h;
        };
        int64_t h = hourPass(reached);
        if (f == 0 && signOf(X(D, std::min<int64_t>(h, 24), 0, 0)) != 0) h = hourPass(reachedInAries);
        if (h > 24) continue;
        const int64_t H = h - 1;
        int64_t m = 0;
        while (m <= 60 && !reached(X(D, H, m, 0))) ++m;
        if (m > 60) continue;
        const int64_t M = m - 1;
        int64_t sec = 0;
        while (sec <= 60 && !reached(X(D, H, M, sec))) ++sec;
        if (sec > 60) continue;
        const int64_t t = LocalSecond(D, H, M, sec);
        if (circleDistance(p.lonAt(MO, t), L0) > 2) continue;
        rows.emplace_back(t, false, -1, -1, -1);
    }
    return rows;
}

// The conjunction scan: X the Moon plus moonShift, Y the Sun plus refShift (or refShift alone).
struct PlainMeeting {
    int64_t moonShift;
    bool againstSun;
    int64_t refShift;
    int step, rows;
    Angle eclipseLimit;  // > 0: a lunation row with its cells
    bool conjunctionMark;
};

std::vector<Row> PlainConjunctions(ChartState& chart, const PlainMeeting& g) {
    Plain p{chart};
    std::vector<Row> rows;
    auto e = [&](int64_t d, int64_t h, int64_t m, int64_t sec) {
        const int64_t ref = (g.againstSun ? p.lon(SU, d, h, m, sec) : 0) + g.refShift;
        return ModCircle(p.lon(MO, d, h, m, sec) + g.moonShift - ref);
    };
    int64_t B = PickerSerial(QDate(kYear, 1, 1)) - g.step;
    for (int j = 0; j < g.rows; ++j) {
        B += g.step;
        int64_t d = 1, h = 0;
        bool hit = false;
        for (d = 1; d <= 30 && !hit; ++d)
            for (h = 0; h <= 24; ++h) {
                const int64_t v = e(B + d, h, 0, 0);
                if (v >= 1 && v <= 3600) {
                    hit = true;
                    break;
                }
            }
        if (!hit) {
            B += 31;
            continue;
        }
        --d;  // the loop stepped past it
        B += d;
        const int64_t hour = h - 1;
        int64_t m = 0;
        while (m <= 60 && !(e(B, hour, m, 0) < kFullCircle / 2)) ++m;
        if (m > 60) continue;
        const int64_t minute = m - 1;
        int64_t sec = 0;
        while (sec <= 60 && !(e(B, hour, minute, sec) < kFullCircle / 2)) ++sec;
        if (sec > 60) continue;
        const int64_t t = LocalSecond(B, hour, minute, sec);
        const SearchMoment at = moments::MomentAtSecond(t);
        if (e(at.Serial, at.Hour, at.Minute, at.Second) > 2) continue;
        if (g.eclipseLimit > 0) {
            const int64_t sun = ModCircle(p.lonAt(SU, t));
            const int64_t node = p.lonAt(NO, t);
            const bool eclipse = circleDistance(sun, node) <= g.eclipseLimit ||
                                 circleDistance(ModCircle(sun + 648000), node) <= g.eclipseLimit;
            rows.emplace_back(t, eclipse, int(sun), int(ModCircle(p.lonAt(MO, t) + g.moonShift)), -1);
        } else {
            rows.emplace_back(t, g.conjunctionMark, -1, -1, -1);
        }
    }
    return rows;
}

std::vector<Row> PlainMoonOnAscendant(ChartState& chart) {
    const int64_t asc = chart.ChartPositions[0][AS];
    std::vector<Row> rows = PlainConjunctions(chart, {0, false, asc, 26, 14, 0, true});
    const std::vector<Row> x = PlainConjunctions(chart, {648000, false, asc, 26, 14, 0, false});
    rows.insert(rows.end(), x.begin(), x.end());
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return std::get<0>(a) < std::get<0>(b); });
    return rows;
}

std::vector<Row> PlainSolarIngress(ChartState& chart, int adjust) {
    Plain p{chart};
    std::vector<Row> rows;
    const int adj = adjust == 1 ? 21 : 0;
    for (int i = 1; i <= 12; ++i) {
        const int c = (i + 8) % 12;
        const QDate startDate = chart.Persession == 1 ? QDate(kYear, i, 9) : QDate(kYear, i, 1).addMonths(-1).addDays(17);
        const int64_t start = PickerSerial(startDate) - 1;
        const int64_t T = int64_t(c) * kSign + (c == 0 ? adj : 0);
        auto reached = [T](int64_t v) { return ModCircle(v - T) < kFullCircle / 2; };
        int64_t step = 0, h = 0;
        bool hit = false;
        for (step = 0; step < 40 && !hit; ++step)
            for (h = 0; h <= 23; ++h)
                if (ModCircle(p.lon(SU, start + step, h, 0, 0) - T) < 3600) {
                    hit = true;
                    break;
                }
        if (!hit) continue;
        --step;
        if (step == 0 && h == 0) continue;  // in the sign already at the first hour
        const int64_t D = start + step;
        const int64_t hour = h - 1;
        int64_t m = 0;
        while (m <= 59 && !reached(p.lon(SU, D, hour, m, 0))) ++m;
        const int64_t minute = m - 1;  // 60 when none: the ingress lies in the hour's last minute
        const int64_t T2 = int64_t(c) * kSign + adj;
        int64_t sec = 0;
        while (sec <= 59 && !(ModCircle(p.lon(SU, D, hour, minute, sec) - T2) < kFullCircle / 2)) ++sec;
        rows.emplace_back(LocalSecond(D, hour, minute, sec), false, -1, -1, c);
    }
    return rows;
}

std::vector<Row> PlainLunarIngress(ChartState& chart) {
    Plain p{chart};
    std::vector<Row> rows;
    const int64_t D0 = PickerSerial(QDate(kYear, kIngressMonth, 1));
    int64_t a = (ModCircle(p.lon(MO, D0, 0, 0, 0)) / kSign + 1) % 12;
    // After an ingress the next sign is at least a sign's passage away: at the
    // searches' greatest lunar speed (0.66" a second) 2727 minutes. A fast Moon
    // crosses a sign in under 2821 minutes (2817 from 29 March 2029, 2820 from
    // 3 March 2068), so a skip that long would step over its next ingress.
    constexpr int64_t kSkipMinutes = 2700;
    for (int64_t off = 1; off <= 44640; ++off) {
        const int64_t day = off / 1440, hour = off % 1440 / 60, minute = off % 60;
        if (ModCircle(p.lon(MO, D0 + day, hour, minute, 0)) / 60 == a * 1800) {
            rows.emplace_back(LocalSecond(D0 + day, hour, minute, 0), false, -1, -1, int(a));
            a = (a + 1) % 12;
            off += kSkipMinutes - 1;  // and the loop's own step
        }
    }
    return rows;
}

// --- the two sides of each list ------------------------------------------------------

struct ListCase {
    const char* name;
    std::function<std::vector<Row>()> search;
    std::function<std::vector<Row>()> plain;
};

const std::vector<ListCase>& Cases() {
    static const std::vector<ListCase> cases = [] {
        auto run = [](int type, bool moonMinusSun = false, int adjust = 1) {
            return [=] {
                timing::ListRequest r;
                r.Type = type;
                r.YearText = QString::number(kYear + 543);
                r.Month = kIngressMonth;
                r.MoonMinusSun = moonMinusSun;
                r.AdjustSeason = adjust;
                r.TransitSerial = PickerSerial(QDate(kYear, 5, 31));
                return RowsOf(timing::RunYearList(Chart(), r));
            };
        };
        const int64_t a = ModCircle(int64_t(Chart().ChartPositions[0][SU]) - Chart().ChartPositions[0][MO]);
        return std::vector<ListCase>{
            {"lunar returns", run(timing::LunarReturnList), [] { return PlainLunarReturns(Chart(), 31); }},
            {"new moons", run(timing::NewMoonList),
             [] { return PlainConjunctions(Chart(), {20, true, 0, 28, 13, 54900, false}); }},
            {"full moons", run(timing::FullMoonList),
             [] { return PlainConjunctions(Chart(), {648020, true, 0, 28, 13, 45000, false}); }},
            {"synodic SOt-MOt", run(timing::SynodicReturnList, false),
             [a] { return PlainConjunctions(Chart(), {a, true, 0, 28, 13, 0, false}); }},
            {"synodic MOt-SOt", run(timing::SynodicReturnList, true),
             [a] { return PlainConjunctions(Chart(), {0, true, a, 28, 13, 0, false}); }},
            {"Moon on the Ascendant", run(timing::MoonOnAscendantList), [] { return PlainMoonOnAscendant(Chart()); }},
            {"solar ingress", run(timing::SolarIngressList, false, 1), [] { return PlainSolarIngress(Chart(), 1); }},
            {"solar ingress, no adjustment", run(timing::SolarIngressList, false, 0),
             [] { return PlainSolarIngress(Chart(), 0); }},
            {"lunar ingress", run(timing::LunarIngressList), [] { return PlainLunarIngress(Chart()); }},
        };
    }();
    return cases;
}

void BM_ListSearch(benchmark::State& st) {
    const ListCase& c = Cases()[size_t(st.range(0))];
    st.SetLabel(c.name);
    for (auto _ : st) benchmark::DoNotOptimize(c.search().size());
}
void BM_ListPlain(benchmark::State& st) {
    const ListCase& c = Cases()[size_t(st.range(0))];
    st.SetLabel(c.name);
    for (auto _ : st) benchmark::DoNotOptimize(c.plain().size());
}
BENCHMARK(BM_ListSearch)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPlain)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintFirstDifference(const std::vector<Row>& mine, const std::vector<Row>& plain) {
    const auto show = [](const std::vector<Row>& v, size_t k) {
        if (k >= v.size()) return QStringLiteral("none");
        const SearchMoment m = moments::MomentAtSecond(std::get<0>(v[k]));
        return QStringLiteral("%1 %2:%3:%4 mark %5 sun %6 moon %7 sign %8")
            .arg(PickerDate(m.Serial).toString(Qt::ISODate))
            .arg(m.Hour)
            .arg(m.Minute)
            .arg(m.Second)
            .arg(std::get<1>(v[k]))
            .arg(std::get<2>(v[k]))
            .arg(std::get<3>(v[k]))
            .arg(std::get<4>(v[k]));
    };
    for (size_t i = 0; i < std::max(mine.size(), plain.size()); ++i)
        if (i >= mine.size() || i >= plain.size() || mine[i] != plain[i]) {
            std::printf("  first difference, row %zu: %s against plain %s\n", i, qPrintable(show(mine, i)),
                        qPrintable(show(plain, i)));
            return;
        }
}

bool ReportLists() {
    bool allSame = true, allGoals = true;
    for (const ListCase& c : Cases()) {
        ResetEphemerisCallCount();
        const std::vector<Row> mine = c.search();
        const uint64_t callsMine = EphemerisCallCount();
        ResetEphemerisCallCount();
        const std::vector<Row> plain = c.plain();
        const uint64_t callsPlain = EphemerisCallCount();
        const bool same = mine == plain;
        allSame = allSame && same;
        const auto r = bench::Alternate(
            3, 1, [&] { benchmark::DoNotOptimize(c.search().size()); },
            [&] { benchmark::DoNotOptimize(c.plain().size()); });
        const double timeRatio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
        const double callRatio = callsMine > 0 ? double(callsPlain) / double(callsMine) : 0;
        const bool goals = callRatio >= 10 && timeRatio >= 5;
        allGoals = allGoals && goals;
        std::printf("%-30s %2zu rows %s; calls %6llu against %7llu plain (%.1fx); time %.2f ms against %.2f ms "
                    "(%.1fx)%s\n",
                    c.name, mine.size(), same ? "identical" : "DIFFER", (unsigned long long)callsMine,
                    (unsigned long long)callsPlain, callRatio, r.medianA * 1e3, r.medianB * 1e3, timeRatio,
                    goals ? "" : "  below the goal of 10x calls and 5x time");
        if (!same) PrintFirstDifference(mine, plain);
        bench::AddCallAndTimeGoals(c.name, callRatio, timeRatio);
    }
    // The same rows over more years (no timing): the years around 2024, and those
    // where the two once disagreed (a fast Moon's ingresses in March 2029 and 2068,
    // a synodic return whose minute point falls back in September 2060).
    int years = 0;
    std::vector<int> checked{2029, 2060, 2068};
    for (int year = 2017; year <= 2027; ++year) checked.push_back(year);
    for (const int year : checked) {
        kYear = year;
        ++years;
        for (const ListCase& c : Cases())
            if (const auto mine = c.search(), plain = c.plain(); mine != plain) {
                std::printf("%s of %d: DIFFER\n", c.name, kYear);
                PrintFirstDifference(mine, plain);
                allSame = false;
            }
    }
    kYear = 2024;
    // And in a sidereal chart.
    Chart().Persession = 1;
    for (const ListCase& c : Cases())
        if (const auto mine = c.search(), plain = c.plain(); mine != plain) {
            std::printf("%s, sidereal: DIFFER\n", c.name);
            PrintFirstDifference(mine, plain);
            allSame = false;
        }
    Chart().Persession = 0;
    std::printf("year lists: moments %s (2024, %d more years, and 2024 sidereal); goals %s\n",
                allSame ? "identical" : "DIFFER", years, allGoals ? "met" : "NOT met");
    return allSame;
}

const bool registered = (bench::EventTimingReports().push_back({"year lists", ReportLists}), true);

}  // namespace
