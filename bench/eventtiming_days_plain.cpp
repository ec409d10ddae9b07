// The important-day scan (367 days of the year 2567 at Bangkok, both modules) and the
// lunar mansions (from the transit date 15 March 2024) against plain transcriptions
// of their stepping: every minute from 11:01 and every second of the culmination,
// every hour of the new and full moons and the mansions, then every minute and
// second, one ephemeris call per body and step. The plain side carries the same
// mends (circular crossings, bounded scans, the natal place while the transit one is
// unset, moments only where found). Goal: at least 10x fewer ephemeris calls and 5x
// less time, with identical moments and rows.
#include "alternating.h"
#include "benchchart.h"
#include "eventtiming_reports.h"

#include "engine/angles.h"
#include "engine/chartmoments.h"
#include "engine/ephemeris.h"
#include "engine/momentsearch.h"
#include "timing/importantdays.h"
#include "timing/lunarmansions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using engine::Angle;
using engine::kFullCircle;
namespace mo = engine::moments;

struct Chart {
    engine::ChartState state;
    int32_t birth = 0, transit = 0;
};

// Built once on first use and then shared read-only by the benchmark cases and the report; the
// plain functions take the state by value because CalcBodyLongitude needs a writable one.
const Chart& TheChart() {
    static const Chart chart = [] {
        Chart c;
        engine::ChartView view;
        bench::CalcBangkokCharts(c.state, view);
        c.birth = view.DTPicker[0];
        c.transit = view.DTPicker[1];
        return c;
    }();
    return chart;
}

// Arguments can be negative, such as a longitude minus a goal, and callers rely on a result from 0
// to 1295999 arcseconds: -15 must come back as 1295985, which reads as not yet reached.
int64_t Reduce(int64_t x) { return mo::ModCircle(x); }
int SignOf(Angle x) { return x / engine::kSign; }

// ---------------------------------------------------------------------------
// The important days, stepped

struct PlainRow {
    int dayIndex, formula, hour, minute, second, aspect;
    Angle left, right;
    bool operator==(const PlainRow&) const = default;
};

// The culmination: minutes 11:01..15:01, the wait for the MC to reach Aries, then seconds.
void PlainCulmination(engine::ChartState& s, int32_t d, const engine::MomentPlace& p, int& H, int& M, int& S) {
    auto mc = [&](int h, int m, int sec) { return engine::CalcBodyLongitude(s, engine::MC, d, h, m, sec, p.Latitude, p.Longitude, p.Zone); };
    auto su = [&](int h, int m, int sec) { return engine::CalcBodyLongitude(s, engine::SU, d, h, m, sec, p.Latitude, p.Longitude, p.Zone); };
    // True while the MC is still behind the Sun. The sign test covers the wrap at 0 degrees: with
    // the MC at 1 degree and the Sun at 359, MC < SU holds although the MC has already passed.
    auto goOn = [](Angle MC, Angle SU) { return MC < SU && (SignOf(MC) != 0 || SignOf(SU) != 11); };
    int k = 1;
    Angle MC = 0, SU = 0;
    // k counts minutes from 11:00 and runs past 59 unsplit, so 241 stands for 15:01.
    for (; k <= 241; ++k) {
        MC = mc(11, k, 0);
        SU = su(11, k, 0);
        if (!goOn(MC, SU)) break;
    }
    // The opposite wrap: with the MC at 355 degrees and the Sun at 3, the first loop stops at once
    // although the MC has yet to arrive. The scan restarts and runs until the MC is in Aries and
    // no longer behind the Sun.
    if (SignOf(SU) == 0 && SignOf(MC) == 11) {
        for (k = 1; k <= 241; ++k) {
            MC = mc(11, k, 0);
            SU = su(11, k, 0);
            if (!(MC < SU || SignOf(MC) != 0)) break;
        }
    }
    H = 11;
    // Steps back to the last minute before the crossing, so the seconds loop starts ahead of it. A
    // stop at k = 75 gives 74, that is 12:14; a loop that never stops leaves k = 242 and gives
    // 15:01.
    M = k - 1;
    if (M >= 60) {
        H = 11 + M / 60;
        M %= 60;
    }
    int sec = 0;
    for (; sec <= 60; ++sec)
        if (!goOn(mc(H, M, sec), su(H, M, sec))) break;
    // The moment kept is one second after the first second at which the MC has caught up. A stop
    // at 59 gives 60, which carries into the next minute and, from minute 59, into the next hour.
    S = sec + 1;
    if (S >= 60) {
        S -= 60;
        ++M;
        if (M == 60) {
            M = 0;
            ++H;
        }
    }
}

std::vector<PlainRow> PlainImportantDays(engine::ChartState s, int year, bool use2230, int32_t birth) {
    std::vector<PlainRow> rows;
    const Angle m = use2230 ? 81000 : 162000;
    const engine::MomentPlace transit = engine::TransitPlaceOrNatal(s);
    const engine::MomentPlace natal = engine::RingPlace(s, 0);
    const Angle R = s.ChartPositions[0][engine::SU], MCr = s.ChartPositions[0][engine::MC];
    // The year is in the Buddhist Era, so 2567 starts the scan on 1 January 2024; index 366 is
    // then 1 January 2025, as 2024 is a leap year.
    const int32_t f = engine::PickerSerial(QDate(year - 543, 1, 1));
    for (int j = 0; j <= 366; ++j) {
        const int32_t d = f + j;
        int H, M, S;
        PlainCulmination(s, d, transit, H, M, S);
        const double y = double(d - birth) / 365.242199074;
        int n = int(engine::FloorValue(y));
        // One day after birth stands for one year of life: the whole years n become days, and the
        // fraction of a year becomes seconds of a day, added to the culmination time. At age 30.5
        // with culmination at 12:14:20, 43200 + 44060 = 87260 carries to day 31 at 0:14:20. One
        // carry is enough, since both parts together stay below two days.
        int t = engine::RoundHalfEven((y - n) * 86400.0) + H * 3600 + M * 60 + S;
        if (t > 86399) {
            ++n;
            t -= 86400;
        }
        int64_t Sp = engine::CalcBodyLongitude(s, engine::SU, birth + n, t / 3600, (t / 60) % 60, t % 60, natal.Latitude,
                                               natal.Longitude, natal.Zone);
        // Keeps the arc A running forward from the natal Sun when the progressed Sun has crossed 0
        // degrees; the absolute difference would otherwise give the arc the other way round.
        if (Sp < R) Sp += kFullCircle;
        const Angle A = Angle(std::llabs(Sp - R) % kFullCircle);
        // P adds the arc to the Sun stored in ring 1 of the state, not to St, the Sun of the
        // scanned day.
        const Angle P = Angle(Reduce(int64_t(MCr) + A + s.ChartPositions[1][engine::SU] - R));
        const Angle St = engine::CalcBodyLongitude(s, engine::SU, d, H, M, S, transit.Latitude, transit.Longitude, transit.Zone);
        const Angle Dv = Angle(Reduce(int64_t(R) + A));
        auto mid = [](Angle a, Angle b) { return Angle(engine::RoundHalfEven(engine::Midpoint(a, b))); };
        const Angle sides[7][2] = {
            {St, A}, {St, Dv}, {St, Angle(Reduce(kFullCircle - int64_t(A)))}, {mid(0, Dv), mid(R, St)},
            {mid(0, R), mid(Dv, St)}, {mid(0, St), mid(R, Dv)}, {mid(MCr, R), mid(P, St)},
        };
        for (int i = 0; i < 7; ++i) {
            // The first three pairs compare points directly; the other four compare midpoints and
            // get half the orb.
            const Angle a = sides[i][0], b = sides[i][1], orb = i < 3 ? 1910 : 955;
            // Both remainders are below m, so a hit shows up near 0 or near m. With m = 162000,
            // remainders 161500 and 300 differ by 161200, which passes because it is at least
            // 162000 - 1910 = 160090.
            const Angle l = Angle(std::llabs(int64_t(a % m) - b % m));
            if (!(l <= orb || l >= m - orb)) continue;
            // The nearest multiple of the module becomes the aspect number. Both modules number
            // the 45-degree steps alike: a separation of 324500 gives 2 directly with m = 162000,
            // and 4 halved to 2 with m = 81000. Odd multiples of 22.5 degrees share the number 9.
            int nn = int(std::nearbyint(double(std::llabs(int64_t(a) - b)) / m));
            int o;
            if (m == 162000) o = nn >= 9 ? nn - 8 : nn;
            else if (nn % 2) o = 9;
            else o = (nn > 16 ? nn - 16 : nn) / 2;
            rows.push_back({j, i, H, M, S, o, a, b});
        }
    }
    return rows;
}

std::vector<PlainRow> OptimisedImportantDays(const engine::ChartState& s, int year, bool use2230, int32_t birth) {
    const timing::ImportantDayScan scan = timing::ScanImportantDays(s, {QString::number(year), use2230, birth});
    std::vector<PlainRow> rows;
    for (const auto& r : scan.rows)
        rows.push_back({r.dayIndex, r.formula, r.hour, r.minute, r.second, r.aspect, r.left, r.right});
    return rows;
}

// ---------------------------------------------------------------------------
// The mansions, stepped

struct PlainEntry {
    bool found = false;
    int64_t t = 0;
    Angle moon = 0;
    bool operator==(const PlainEntry&) const = default;
};

struct PlainSky {
    // Borrowed, not owned: the state must outlive the sky and every gap built on it.
    engine::ChartState& s;
    engine::MomentPlace p;
    Angle lon(int body, int64_t t) {
        const engine::SearchMoment m = mo::MomentAtSecond(t);
        return engine::CalcBodyLongitude(s, body, m.Serial, m.Hour, m.Minute, m.Second, p.Latitude, p.Longitude, p.Zone);
    }
};

// goal: -1 the Sun, -2 the Sun's opposite point, else a fixed longitude.
struct PlainGap {
    PlainSky& sky;
    int64_t goal;
    int64_t lastMoon = 0;
    // Returns how far the Moon, advanced by 20 arcseconds, is past its goal. Small values mean
    // just passed, values near a full circle mean still approaching: for goal 100000, a Moon at
    // 99985 gives 5 and one at 99979 gives 1295999. A fixed goal costs one ephemeris call, a Sun
    // goal two.
    int64_t operator()(int64_t t) {
        lastMoon = sky.lon(engine::MO, t);
        if (goal >= 0) return Reduce(lastMoon + 20 - goal);
        return Reduce(lastMoon + 20 + (goal == -2 ? 648000 : 0) - sky.lon(engine::SU, t));
    }
};

// Narrows a crossing from hours to minutes to seconds; hours must ascend. The result is an empty
// entry when no crossing is found.
PlainEntry PlainMeeting(PlainGap& gap, const std::vector<int64_t>& hours) {
    // Hours at the start with the Moon just past its goal belong to the meeting before.
    size_t h = 0;
    bool armed = false;
    for (; h < hours.size(); ++h) {
        const int64_t e = gap(hours[h]);
        // The window of one degree is wider than the Moon's motion in an hour, roughly half a
        // degree, so hourly steps cannot jump over it.
        const bool justPast = e >= 1 && e <= 3600;
        if (!justPast) armed = true;
        else if (armed) break;
    }
    if (h == hours.size()) return {};
    const int64_t hourStart = hours[h] - 3600;
    int m = 0;
    for (; m <= 60; ++m)
        if (gap(hourStart + m * 60) < 648000) break;
    if (m > 60) return {};
    // Backs up one minute so that the seconds start before the crossing; 60 is included in the
    // loop because the crossing may fall exactly on the minute just found.
    const int64_t minuteStart = hourStart + (m - 1) * 60;
    int sec = 0;
    int64_t e = 0;
    for (; sec <= 60; ++sec)
        if ((e = gap(minuteStart + sec)) < 648000) break;
    // The Moon moves about half an arcsecond per second, so a real crossing is caught with a gap
    // near 0; a larger gap is rejected.
    if (sec > 60 || e > 2) return {};
    // lastMoon belongs to the second just found, because the seconds loop made the last call to
    // gap. The stored longitude keeps the 20 arcseconds, so for a fixed goal it equals the goal
    // plus e.
    return {true, minuteStart + sec, Angle(Reduce(gap.lastMoon + 20))};
}

// d = 1..30 after the start, hours 0..24 of each.
std::vector<int64_t> LunationHours(int64_t start) {
    std::vector<int64_t> out;
    for (int d = 1; d <= 30; ++d)
        for (int h = 0; h <= 24; ++h) out.push_back(mo::LocalSecond(start + d, h, 0, 0));
    return out;
}
// From hour h0 of the day to 24, then days 1..5, hours 0..24.
std::vector<int64_t> MansionHours(int64_t t) {
    const engine::SearchMoment m = mo::MomentAtSecond(t);
    std::vector<int64_t> out;
    // Starts at the full hour at or before t, so the search for the next mansion begins no later
    // than the previous meeting.
    for (int h = m.Hour; h <= 24; ++h) out.push_back(mo::LocalSecond(m.Serial, h, 0, 0));
    for (int d = 1; d <= 5; ++d)
        for (int h = 0; h <= 24; ++h) out.push_back(mo::LocalSecond(m.Serial + d, h, 0, 0));
    return out;
}

// Entries 0 and 28 are the new moons that bound the month and 14 is the full moon. The closing new
// moon is found first, because the opening one is searched in the 30 days before it. An early
// return leaves the remaining entries unfound but keeps the size at 29.
std::vector<PlainEntry> PlainMansions(engine::ChartState s, int32_t transit) {
    PlainSky sky{s, engine::TransitPlaceOrNatal(s)};
    std::vector<PlainEntry> e(29);
    PlainGap sun{sky, -1}, full{sky, -2};
    e[28] = PlainMeeting(sun, LunationHours(transit + 1));
    if (!e[28].found) return e;
    e[0] = PlainMeeting(sun, LunationHours(mo::MomentAtSecond(e[28].t).Serial - 31));
    if (!e[0].found) return e;
    e[14] = PlainMeeting(full, LunationHours(mo::MomentAtSecond(e[0].t).Serial + 13));
    int64_t last = e[0].t;
    for (int k = 1; k <= 13; ++k) {
        // The first half is measured forward from the Moon of the opening new moon. Each search
        // starts at the last meeting found, so a missed mansion leaves the start where it was.
        PlainGap g{sky, Reduce(int64_t(e[0].moon) + timing::MansionOffset(k))};
        e[k] = PlainMeeting(g, MansionHours(last));
        if (e[k].found) last = e[k].t;
    }
    if (!e[14].found) return e;
    last = e[14].t;
    for (int k = 15; k <= 27; ++k) {
        // The second half is measured back from the closing new moon: k = 15 uses offset 13 and k
        // = 27 uses offset 1.
        PlainGap g{sky, Reduce(int64_t(e[28].moon) - timing::MansionOffset(28 - k))};
        e[k] = PlainMeeting(g, MansionHours(last));
        if (e[k].found) last = e[k].t;
    }
    return e;
}

std::vector<PlainEntry> OptimisedMansions(const engine::ChartState& s, int32_t transit) {
    const timing::MansionList list = timing::ListLunarMansions(s, transit);
    std::vector<PlainEntry> out;
    // An unfound entry becomes the default PlainEntry, so unfound entries on both sides compare
    // equal whatever the list holds in its other fields.
    for (const auto& m : list.entries)
        out.push_back(m.found ? PlainEntry{true, mo::LocalSecond(m.day, m.hour, m.minute, m.second), m.moon} : PlainEntry{});
    return out;
}

// ---------------------------------------------------------------------------

constexpr int kYear = 2567;

void BM_ImportantDays(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(OptimisedImportantDays(TheChart().state, kYear, st.range(0), TheChart().birth).size());
}
BENCHMARK(BM_ImportantDays)->Arg(0)->Arg(1)->ArgName("2230")->Unit(benchmark::kMillisecond);
void BM_ImportantDaysPlain(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(PlainImportantDays(TheChart().state, kYear, st.range(0), TheChart().birth).size());
}
BENCHMARK(BM_ImportantDaysPlain)->Arg(0)->Arg(1)->ArgName("2230")->Unit(benchmark::kMillisecond);
void BM_LunarMansions(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(OptimisedMansions(TheChart().state, TheChart().transit).size());
}
BENCHMARK(BM_LunarMansions)->Unit(benchmark::kMillisecond);
void BM_LunarMansionsPlain(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(PlainMansions(TheChart().state, TheChart().transit).size());
}
BENCHMARK(BM_LunarMansionsPlain)->Unit(benchmark::kMillisecond);

// Counts calls in one run of each side before timing, so the timed rounds do not enter the call
// ratio. Plain is the first side, so larger ratios are better. Only differing results make it
// return false; a missed goal is just printed and recorded.
template <typename Plain, typename Optimised>
bool Report(const char* what, int rounds, Plain plain, Optimised optimised) {
    engine::ResetEphemerisCallCount();
    const auto a = plain();
    const uint64_t plainCalls = engine::EphemerisCallCount();
    engine::ResetEphemerisCallCount();
    const auto b = optimised();
    const uint64_t calls = engine::EphemerisCallCount();
    const bool same = a == b;
    const bench::AlternatingResult t = bench::Alternate(rounds, 1, plain, optimised);
    // No counted calls gives ratio 0, which reports as below the goal instead of dividing by zero.
    const double callRatio = calls ? double(plainCalls) / double(calls) : 0;
    std::printf("%-34s %s (%zu)  calls %llu / %llu = %.1fx  time %.2f / %.2f ms = %.1fx%s\n", what,
                same ? "identical" : "DIFFERENT", a.size(), (unsigned long long)plainCalls, (unsigned long long)calls,
                callRatio, t.medianA * 1e3, t.medianB * 1e3, t.medianRatio,
                callRatio >= 10 && t.medianRatio >= 5 ? "" : "  (below the goal)");
    bench::AddCallAndTimeGoals(what, callRatio, t.medianRatio);
    return same;
}

// Runs during static initialisation, so the report is listed before main starts; the comma
// expression only supplies the bool. The list is a function-local static, which makes this
// independent of the order in which files are initialised.
const bool registered = (bench::EventTimingReports().push_back(
                             {"Important days and lunar mansions (plain / search)",
                              [] {
                                  // Fetched before Report resets the counter, so calculating the
                                  // chart adds nothing to either side's calls.
                                  const Chart& c = TheChart();
                                  bool ok = true;
                                  for (bool use2230 : {false, true})
                                      ok &= Report(use2230 ? "367-day scan, 22.5-degree module" : "367-day scan, 45-degree module", 3,
                                                   [&] { return PlainImportantDays(c.state, kYear, use2230, c.birth); },
                                                   [&] { return OptimisedImportantDays(c.state, kYear, use2230, c.birth); });
                                  ok &= Report("lunar mansions from 15 March 2024", 9,
                                               [&] { return PlainMansions(c.state, c.transit); },
                                               [&] { return OptimisedMansions(c.state, c.transit); });
                                  // A spread of months, tropical and sidereal: the moments agree at every start.
                                  int differ = 0;
                                  engine::ChartState chart = c.state;
                                  // Starts lie 17 days apart and reach 391 days past the transit
                                  // date; k = 2, 5, ... 23 are the eight sidereal ones.
                                  for (int k = 0; k < 24; ++k) {
                                      chart.Persession = k % 3 == 2 ? 1 : 0;
                                      const int32_t start = c.transit + 17 * k;
                                      if (PlainMansions(chart, start) != OptimisedMansions(chart, start)) ++differ;
                                  }
                                  std::printf("lunar mansions from 24 other dates (8 sidereal): %s\n",
                                              differ ? "DIFFERENT" : "identical");
                                  return ok && differ == 0;
                              }}),
                         true);

}  // namespace
