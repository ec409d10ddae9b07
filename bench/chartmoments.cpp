// The chart-moment searches against a plain transcription of their stepping (every
// grid point of every pass asked of the ephemeris, one after the other): the same
// moments for every case, the ephemeris calls of both sides, and the time of both
// (medians of rounds that time them alternately), with goal lines: each search at
// least ten times fewer calls, all of them together at least ten times faster.
// Exits non-zero when a result differs.
#include "engine/angles.h"
#include "engine/chartmoments.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "alternating.h"

using namespace engine;

namespace {

// ---- plain transcription of the stepping (kept only here) ------------------

constexpr int64_t C = 1296000;
int64_t mod(int64_t x) { return ((x % C) + C) % C; }
int64_t sign(int64_t x) { return x / 108000; }

struct Plain {
    ChartState& st;
    MomentPlace pl;
    // A body at day d, h:m:s local, the clock fields allowed to run outside their ranges.
    int64_t lon(int body, int64_t d, int64_t h, int64_t m, int64_t s) {
        const int64_t t = d * 86400 + h * 3600 + m * 60 + s;
        const int64_t serial = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
        const int64_t rest = t - serial * 86400;
        return CalcBodyLongitude(st, body, int32_t(serial), int(rest / 3600), int(rest / 60 % 60), int(rest % 60),
                                 pl.Latitude, pl.Longitude, pl.Zone);
    }
};

MomentSearch result(int64_t d, int64_t h, int64_t m, int64_t s) {
    MomentSearch r;
    r.Stopped = true;
    const int64_t t = d * 86400 + h * 3600 + m * 60 + s;
    const int64_t serial = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    const int64_t rest = t - serial * 86400;
    r.At = {int32_t(serial), int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
    return r;
}

MomentSearch plainSolarReturn(ChartState& st, int32_t s0, Angle target, const MomentPlace& pl) {
    Plain p{st, pl};
    const int64_t T = target;
    int k = 0;
    int64_t a = 0;
    for (k = 0; k <= 8; ++k) {
        a = p.lon(SU, s0 + k, 0, 0, 0);
        if (a >= T) break;
    }
    if (sign(T) == 11 && sign(a) == 0)
        for (k = 0; k <= 8; ++k) {
            a = p.lon(SU, s0 + k, 0, 0, 0);
            if (a >= T || sign(a) == 0) break;
        }
    if (sign(T) == 0 && sign(a) == 11)
        for (k = 0; k <= 8; ++k) {
            a = p.lon(SU, s0 + k, 0, 0, 0);
            if (a >= T && sign(a) == 0) break;
        }
    if (k > 8) return {};
    const int64_t D = s0 + k - 1;
    auto ok = [&](int64_t v) { return v >= T && sign(v) == sign(T); };
    int h = 0;
    for (; h <= 24; ++h)
        if (ok(p.lon(SU, D, h, 0, 0))) break;
    if (h > 24) return {};
    const int H = h - 1;
    int m = 0;
    for (; m <= 60; ++m)
        if (ok(p.lon(SU, D, H, m, 0))) break;
    if (m > 60) return {};
    const int M = m - 1;
    int s = 0;
    for (; s <= 60; ++s)
        if (ok(p.lon(SU, D, H, M, s))) break;
    if (s > 60) return {};
    return result(D, H, M, s);
}

MomentSearch plainLunarReturn(ChartState& st, int32_t s0, Angle natalMoon, const MomentPlace& pl) {
    Plain p{st, pl};
    const int64_t L0 = natalMoon;
    int64_t h = 0, L = L0;
    if (L0 <= 71999) {
        h = 72000;
        L = L0 + 72000;
    } else if (L0 >= 1224001) {
        h = -72000;
        L = L0 - 72000;
    }
    auto moon = [&](int64_t d, int64_t hh, int64_t mm, int64_t ss) { return (p.lon(MO, d, hh, mm, ss) + h) % C; };
    int k = 0;
    for (; k <= 30; ++k)
        if (moon(s0 + k, 0, 0, 0) <= L) break;
    if (k > 30) return {};
    const int64_t s1 = s0 + k + 1;
    const int64_t f = sign(L);
    auto stop = [&](int64_t m) { return !(m < L && (sign(m) != 0 || f != 11)); };
    auto stopAries = [&](int64_t m) { return !(m < L || sign(m) != 0); };
    int64_t m = 0;
    for (k = 0; k <= 30; ++k) {
        m = moon(s1 + k, 0, 0, 0);
        if (stop(m)) break;
    }
    if (f == 0 && sign(m) == 11)
        for (k = 0; k <= 30; ++k) {
            m = moon(s1 + k, 0, 0, 0);
            if (stopAries(m)) break;
        }
    if (k > 30) return {};
    const int64_t D = s1 + k - 1;
    int hr = 0;
    for (; hr <= 24; ++hr) {
        m = moon(D, hr, 0, 0);
        if (stop(m)) break;
    }
    if (f == 0 && sign(m) != 0)
        for (hr = 0; hr <= 24; ++hr) {
            m = moon(D, hr, 0, 0);
            if (stopAries(m)) break;
        }
    if (hr > 24) return {};
    const int H = hr - 1;
    int mi = 0;
    for (; mi <= 60; ++mi)
        if (stop(moon(D, H, mi, 0))) break;
    if (mi > 60) return {};
    const int M = mi - 1;
    int s = 0;
    for (; s <= 60; ++s)
        if (stop(moon(D, H, M, s))) break;
    if (s > 60) return {};
    return result(D, H, M, s);
}

MomentSearch plainLunation(ChartState& st, int32_t s0, int phase, const MomentPlace& pl) {
    Plain p{st, pl};
    int64_t sun = 0, moon = 0;
    auto pair = [&](int64_t d, int64_t h, int64_t m, int64_t s) {
        sun = mod(p.lon(SU, d, h, m, s) + (phase == 4 ? 0 : phase * 162000));
        moon = mod(p.lon(MO, d, h, m, s) + 20 + (phase == 4 ? 648000 : 0));
        return mod(moon - sun);
    };
    int k = 1, h = 0;
    bool stopped = false;
    for (k = 1; k <= 30 && !stopped; ++k)
        for (h = 0; h <= 24; ++h) {
            const int64_t e = pair(s0 + k, h, 0, 0);
            if (e >= 1 && e <= 3600) {
                stopped = true;
                break;
            }
        }
    if (!stopped) return {};
    const int64_t D = s0 + k - 1;  // the loop counted one on when it left
    const int H = h - 1;
    int m = 0;
    for (; m <= 60; ++m)
        if (pair(D, H, m, 0) < C / 2) break;
    if (m > 60) return {};
    const int M = m - 1;
    int s = 0;
    for (; s <= 60; ++s)
        if (pair(D, H, M, s) < C / 2) break;
    if (s > 60) return {};
    MomentSearch r = result(D, H, M, s);
    r.Sun = Angle(sun);
    r.Node = Angle(p.lon(NO, D, H, M, s));
    return r;
}

MomentSearch plainSeason(ChartState& st, int32_t start, int p0, Angle target, int correction, const MomentPlace& pl) {
    Plain p{st, pl};
    const int64_t T = target;
    auto test = [&](int64_t v) { return p0 == 0 ? (v % C) / 3600 < 2 && v >= T : v >= T; };
    int k = 0;
    for (; k <= 8; ++k)
        if (test(p.lon(SU, start + k, 0, 0, 0))) break;
    if (k > 8) return {};
    const int64_t day = start + k - 1;
    int h = 0;
    for (; h <= 24; ++h)
        if (test(p.lon(SU, day, h, 0, 0))) break;
    if (h > 24) return {};
    const int hour = h - 1;
    int m = 0;
    for (; m <= 60; ++m)
        if (test(p.lon(SU, day, hour, m, 0))) break;
    if (m > 60) return {};
    const int minute = m - 1;
    int s = 0;
    for (; s <= 60; ++s)
        if (test(p.lon(SU, day, hour, minute, s))) break;
    if (s > 60) return {};
    return result(day, hour, minute, correction + s);
}

MomentSearch plainAngleMeetsSun(ChartState& st, int32_t day, int H, int angle, Angle offset, const MomentPlace& pl) {
    Plain p{st, pl};
    auto passed = [&](int64_t h, int64_t m, int64_t s) {
        const int64_t x = mod(offset + p.lon(angle, day, h, m, s));
        return mod(x - p.lon(SU, day, h, m, s)) < C / 2;
    };
    int m = 1;
    for (; m <= 241; ++m)
        if (passed(H, m, 0)) break;
    if (m > 241) return {};
    int64_t hour = H, minute = m - 1;
    if (minute >= 60) {
        hour = H + minute / 60;
        minute %= 60;
    }
    int s = 0;
    for (; s <= 60; ++s)
        if (passed(hour, minute, s)) break;
    if (s > 60) return {};
    return result(day, hour, minute, s);
}

MomentSearch plainAngleReturn(ChartState& st, int32_t day, int angle, Angle natal, const MomentPlace& pl) {
    Plain p{st, pl};
    const int64_t b = natal;
    int64_t start = p.lon(angle, day, 0, 0, 0);
    auto reached = [&](int64_t x) { return mod(x - start) >= mod(b - start); };
    int k = 0;
    for (; k <= 1441; ++k)
        if (reached(p.lon(angle, day, k / 60, k % 60, 0))) break;
    if (k > 1441) return {};
    const int hour = k / 60, minute = k % 60 - 1;
    start = p.lon(angle, day, hour, minute, 0);
    int s = 0;
    for (; s <= 60; ++s)
        if (reached(p.lon(angle, day, hour, minute, s))) break;
    if (s > 60) return {};
    return result(day, hour, minute, s - 1);
}

// ---- cases -------------------------------------------------------------------

int failures = 0;
constexpr int kRounds = 7;

// What each search's comparison found, for the goal lines at the end.
std::vector<bench::SearchFigures> figures;

bool same(const MomentSearch& a, const MomentSearch& b, bool lunation) {
    if (a.Stopped != b.Stopped) return false;
    if (!a.Stopped) return true;
    const bool at = a.At.Serial == b.At.Serial && a.At.Hour == b.At.Hour && a.At.Minute == b.At.Minute &&
                    a.At.Second == b.At.Second;
    return at && (!lunation || (a.Sun == b.Sun && a.Node == b.Node));
}

using Search = std::function<MomentSearch(ChartState&)>;
struct Case {
    QString label;
    Search plain, fast;
};

void compare(const char* name, const std::vector<Case>& cases, bool lunation = false) {
    ChartState state;
    for (const Case& c : cases) {
        const MomentSearch a = c.plain(state), b = c.fast(state);
        if (!same(a, b, lunation)) {
            std::fprintf(stderr, "MISMATCH %s %s: plain %d %d %d:%d:%d fast %d %d %d:%d:%d\n", name,
                         qPrintable(c.label), a.Stopped, a.At.Serial, a.At.Hour, a.At.Minute, a.At.Second, b.Stopped,
                         b.At.Serial, b.At.Hour, b.At.Minute, b.At.Second);
            ++failures;
        }
    }
    auto plainPass = [&] { for (const Case& c : cases) benchmark::DoNotOptimize(c.plain(state)); };
    auto fastPass = [&] { for (const Case& c : cases) benchmark::DoNotOptimize(c.fast(state)); };
    ResetEphemerisCallCount();
    plainPass();
    const uint64_t plainCalls = EphemerisCallCount();
    ResetEphemerisCallCount();
    fastPass();
    const uint64_t fastCalls = EphemerisCallCount();
    const bench::AlternatingResult r = bench::Alternate(kRounds, 1, plainPass, fastPass);
    const double fewer = double(plainCalls) / double(std::max<uint64_t>(1, fastCalls));
    std::printf("%-26s %3zu cases  calls %7llu -> %5llu  (%.1fx fewer)   median time %.5fs -> %.5fs  (%.1fx faster)\n",
                name, cases.size(), (unsigned long long)plainCalls, (unsigned long long)fastCalls, fewer, r.medianA,
                r.medianB, r.medianRatio > 0 ? r.medianRatio : 0.0);
    figures.push_back({name, fewer, r.medianA, r.medianB});
}


const MomentPlace kBangkok{13.75, 100.5, 7};
const MomentPlace kLondon{51.5, -0.12, 0};

Angle sunOn(const QDate& d, int h) {
    ChartState s;
    return CalcBodyLongitude(s, SU, PickerSerial(d), h, 0, 0, kBangkok.Latitude, kBangkok.Longitude, kBangkok.Zone);
}

// The same searches in a sidereal chart (Lahiri): the rounded ayanamsa ticks.
std::vector<Case> sidereal(std::vector<Case> cases) {
    for (Case& c : cases) {
        c.plain = [p = c.plain](ChartState& s) {
            s.Persession = 1;
            const MomentSearch r = p(s);
            s.Persession = 0;
            return r;
        };
        c.fast = [f = c.fast](ChartState& s) {
            s.Persession = 1;
            const MomentSearch r = f(s);
            s.Persession = 0;
            return r;
        };
    }
    return cases;
}

std::vector<Case> solarReturnCases() {
    std::vector<Case> cases;
    const QDate births[] = {QDate(1975, 6, 14), QDate(1961, 3, 20), QDate(1988, 1, 31), QDate(1990, 3, 21),
                            QDate(2001, 9, 23), QDate(1969, 12, 22), QDate(1984, 3, 19), QDate(1955, 10, 8)};
    for (const QDate& birth : births)
        for (int year : {2003, 2024, 2031}) {
            const Angle T = sunOn(birth, 9);
            const int32_t s0 = PickerSerial(QDate(year, birth.month(), birth.day())) - 3;
            const QString label = QStringLiteral("%1 in %2").arg(birth.toString(Qt::ISODate)).arg(year);
            cases.push_back({label, [=](ChartState& s) { return plainSolarReturn(s, s0, T, kBangkok); },
                             [=](ChartState& s) { return SearchSolarReturn(s, s0, T, kBangkok); }});
        }
    // Targets just before and after 0 degrees Aries.
    for (Angle T : {Angle(1295990), Angle(1296000), Angle(5), Angle(3000)}) {
        const int32_t s0 = PickerSerial(QDate(2020, 3, 17));
        cases.push_back({QStringLiteral("target %1").arg(T), [=](ChartState& s) { return plainSolarReturn(s, s0, T, kLondon); },
                         [=](ChartState& s) { return SearchSolarReturn(s, s0, T, kLondon); }});
    }
    return cases;
}

std::vector<Case> lunarReturnCases() {
    std::vector<Case> cases;
    const Angle moons[] = {36000, 5, 1290000, 1230000, 500000, 700000, 108000, 1188000, 950000};
    int i = 0;
    for (Angle L0 : moons)
        for (int32_t start : {PickerSerial(QDate(2024, 2, 10)), PickerSerial(QDate(1999, 8, 1))}) {
            const MomentPlace pl = (i++ % 2) ? kLondon : kBangkok;
            cases.push_back({QStringLiteral("moon %1 from %2").arg(L0).arg(start),
                             [=](ChartState& s) { return plainLunarReturn(s, start, L0, pl); },
                             [=](ChartState& s) { return SearchLunarReturn(s, start, L0, pl); }});
        }
    return cases;
}

std::vector<Case> lunationCases() {
    std::vector<Case> cases;
    for (int phase = 0; phase <= 7; ++phase)
        for (int32_t start : {PickerSerial(QDate(2024, 4, 1)), PickerSerial(QDate(2017, 8, 15)),
                              PickerSerial(QDate(1970, 3, 1))}) {
            cases.push_back({QStringLiteral("phase %1 from %2").arg(phase).arg(start),
                             [=](ChartState& s) { return plainLunation(s, start, phase, kBangkok); },
                             [=](ChartState& s) { return SearchLunation(s, start, phase, kBangkok); }});
        }
    return cases;
}

std::vector<Case> seasonCases(bool sidereal) {
    std::vector<Case> cases;
    static constexpr int kCorrection[4] = {1, -10, -2, 7};
    for (int year : {1950, 2000, 2024, 2025})
        for (int p = 0; p <= 3; ++p)
            for (int adj : {0, 21}) {
                const QDate start = sidereal ? QDate(year, p == 3 ? 1 : 4 + 3 * p, 10) : QDate(year, 3 + 3 * p, 18);
                const int32_t serial = PickerSerial(start);
                const Angle T = adj + p * 324000;
                cases.push_back({QStringLiteral("%1 season %2 adj %3").arg(year).arg(p).arg(adj),
                                 [=](ChartState& s) {
                                     s.Persession = sidereal ? 1 : 0;
                                     return plainSeason(s, serial, p, T, kCorrection[p], kBangkok);
                                 },
                                 [=](ChartState& s) {
                                     s.Persession = sidereal ? 1 : 0;
                                     return SearchSeason(s, serial, p, T, kCorrection[p], kBangkok);
                                 }});
            }
    return cases;
}

std::vector<Case> angleMeetsSunCases() {
    std::vector<Case> cases;
    const int32_t first = PickerSerial(QDate(2024, 1, 1));
    for (int d = 0; d < 366; d += 30)
        for (int angle : {int(MC), int(AS)})
            for (Angle offset : {Angle(0), Angle(400000)}) {
                const int32_t day = first + d;
                const int H = offset ? 7 : (angle == MC ? 11 : 5);
                cases.push_back({QStringLiteral("day %1 angle %2 offset %3").arg(day).arg(angle).arg(offset),
                                 [=](ChartState& s) { return plainAngleMeetsSun(s, day, H, angle, offset, kBangkok); },
                                 [=](ChartState& s) { return SearchAngleMeetsSun(s, day, H, angle, offset, kBangkok); }});
            }
    return cases;
}

std::vector<Case> angleReturnCases() {
    std::vector<Case> cases;
    const int32_t first = PickerSerial(QDate(2024, 5, 1));
    const Angle natal[] = {Angle(5), Angle(1295990), Angle(400000), Angle(900000)};
    for (int d = 0; d < 60; d += 20)
        for (int angle : {int(MC), int(AS)})
            for (Angle b : natal) {
                const int32_t day = first + d;
                cases.push_back({QStringLiteral("day %1 angle %2 natal %3").arg(day).arg(angle).arg(b),
                                 [=](ChartState& s) { return plainAngleReturn(s, day, angle, b, kLondon); },
                                 [=](ChartState& s) { return SearchAngleReturn(s, day, angle, b, kLondon); }});
            }
    return cases;
}

void BM_SolarReturn(benchmark::State& st) {
    ChartState state;
    const Angle T = sunOn(QDate(1975, 6, 14), 9);
    const int32_t s0 = PickerSerial(QDate(2024, 6, 11));
    for (auto _ : st) benchmark::DoNotOptimize(SearchSolarReturn(state, s0, T, kBangkok));
}
BENCHMARK(BM_SolarReturn)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NewMoon(benchmark::State& st) {
    ChartState state;
    const int32_t s0 = PickerSerial(QDate(2024, 4, 1));
    for (auto _ : st) benchmark::DoNotOptimize(SearchLunation(state, s0, 0, kBangkok));
}
BENCHMARK(BM_NewMoon)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    compare("SolarReturn", solarReturnCases());
    compare("LunarReturn", lunarReturnCases());
    compare("LunarReturn sidereal", sidereal(lunarReturnCases()));
    compare("Lunations", lunationCases(), true);
    compare("SeasonChart tropical", seasonCases(false));
    compare("SeasonChart sidereal", seasonCases(true));
    compare("AngleMeetsSun", angleMeetsSunCases());
    compare("AngleReturn", angleReturnCases());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SearchGoalLines(figures, "chart moments plain/ours");
    if (failures) {
        std::fprintf(stderr, "%d results differ from the plain stepping\n", failures);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
