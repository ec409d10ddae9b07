// Transit hits against a plain transcription of their stepping: every day, hour
// and minute the search rules name is asked of the ephemeris in turn (the Moon
// hour by hour), with the sound forms the hits keep (the contact reached by
// circular difference, the node toward the dial point behind it, every pass
// bounded by the body's horizon, the lead and 31-day minute scan of a natal point
// just below its module boundary). The report prints whether both give the same
// moments, the ephemeris calls of each and the time ratio (alternating rounds).
#include "alternating.h"
#include "benchchart.h"
#include "eventtiming_reports.h"

#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "engine/momentsearch.h"
#include "timing/transithit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using namespace engine;
using engine::moments::LocalSecond;
using engine::moments::ModCircle;

const MomentPlace kPlace{13.75, 100.5, 7};

ChartState& Chart() {
    static ChartState chart = [] {
        ChartState s = bench::PlaceOnlyChart(kPlace.Latitude, kPlace.Longitude, kPlace.Zone);
        s.ChartPositions[0][SU] = 1000000;  // dial point 28000
        s.ChartPositions[0][MO] = 300123;   // dial point 57123
        s.ChartPositions[0][AS] = 80900;    // in the last 180" of its module: the minute scan
        return s;
    }();
    return chart;
}

struct HitCase {
    const char* name;
    int natal, transit;
};
constexpr HitCase kCases[] = {
    {"Sun on natal Sun", SU, SU},     {"Moon on natal Moon", MO, MO},  {"Saturn on natal Sun", SU, SA},
    {"Pluto on natal Sun", SU, PL},   {"node on natal Moon", MO, NO},  {"Saturn on natal AS (minute scan)", AS, SA},
};

// The starts: the first of every month of 2024 at 10:30.
std::vector<int32_t> Starts() {
    std::vector<int32_t> out;
    for (int m = 0; m < 12; ++m) out.push_back(45292 + m * 30);
    return out;
}

// --- the plain side ---------------------------------------------------------------

struct Plain {
    ChartState& s;
    int body, dir;
    int64_t lonAt(int64_t t) {
        const SearchMoment m = moments::MomentAtSecond(t);
        return CalcBodyLongitude(s, body, m.Serial, m.Hour, m.Minute, m.Second, kPlace.Latitude, kPlace.Longitude,
                                 kPlace.Zone);
    }
    bool reached(int64_t target, int64_t t) {
        const int64_t gap = ModCircle(dir * (target - lonAt(t)));
        return gap == 0 || gap > kHalfCircle;
    }
    // The first of base + k * step, k = k0..n, at which the body has reached the target.
    std::optional<int64_t> first(int64_t target, int64_t base, int64_t step, int64_t k0, int64_t n) {
        for (int64_t k = k0; k <= n; ++k)
            if (reached(target, base + k * step)) return k;
        return std::nullopt;
    }
};

int64_t target(int64_t natal, int64_t L, int dir) {
    const int64_t R = ModCircle(natal) % 81000, l = ModCircle(L), lm = l % 81000;
    int64_t T = l - lm + R;
    if (dir > 0 && lm >= R) T += 81000;
    if (dir < 0 && lm <= R) T -= 81000;
    return ModCircle(T);
}

std::optional<int64_t> PlainHit(ChartState& s, Angle natal, int body, int32_t transitDay, int transitHour) {
    const int64_t horizon = timing::MotionOf(body)->HorizonDays;
    Plain p{s, body, body == NO ? -1 : 1};
    if (body == MO) {
        const int64_t start = LocalSecond(transitDay, transitHour + 1, 0, 0);
        const int64_t T = target(natal, p.lonAt(start), 1);
        const auto k = p.first(T, start, 3600, 1, horizon * 24);
        if (!k) return std::nullopt;
        const int64_t hour = start + (*k - 1) * 3600;
        const auto m = p.first(T, hour, 60, 0, 60);
        if (!m) return std::nullopt;
        return hour + *m * 60;
    }
    const int32_t day = transitDay + 1;
    const int64_t T = target(natal, p.lonAt(LocalSecond(day, 0, 0, 0)), p.dir);
    if (ModCircle(natal) % 81000 >= 80820) {
        const int64_t lead = ModCircle(T - p.dir * 600);
        const auto k = p.first(ModCircle(lead + p.dir), LocalSecond(day, 0, 0, 0), 86400, 1, horizon);
        if (!k) return std::nullopt;
        const int64_t D = day + *k - 1;
        const auto m = p.first(T, LocalSecond(D, 0, 0, 0), 60, 0, 31 * 1440 + 59);
        if (!m) return std::nullopt;
        return LocalSecond(D, 0, *m, 0);
    }
    const auto k = p.first(T, LocalSecond(day, 0, 0, 0), 86400, 1, horizon);
    if (!k) return std::nullopt;
    const int64_t D = day + *k - 1;
    const auto h = p.first(T, LocalSecond(D, 0, 0, 0), 3600, 0, 24);
    if (!h) return std::nullopt;
    const auto m = p.first(T, LocalSecond(D, *h - 1, 0, 0), 60, 0, 60);
    if (!m) return std::nullopt;
    return LocalSecond(D, *h - 1, *m, 0);
}

// --- both sides over the starts ---------------------------------------------------

std::vector<std::optional<int64_t>> PlainSide(const HitCase& c) {
    std::vector<std::optional<int64_t>> out;
    for (int32_t day : Starts())
        out.push_back(PlainHit(Chart(), Chart().ChartPositions[0][c.natal], c.transit, day, 10));
    return out;
}

std::vector<std::optional<int64_t>> FastSide(const HitCase& c) {
    std::vector<std::optional<int64_t>> out;
    ChartView view;
    view.txtTime[1] = QStringLiteral("10:30:0");
    for (int32_t day : Starts()) {
        view.DTPicker[1] = day;
        const timing::TransitHit hit = timing::FindTransitHitOnChart(Chart(), view, c.natal, c.transit);
        out.push_back(hit.found() ? std::optional<int64_t>(LocalSecond(hit.At.Serial, hit.At.Hour, hit.At.Minute, 0))
                                  : std::nullopt);
    }
    return out;
}

void BM_TransitHitPlain(benchmark::State& st) {
    const HitCase& c = kCases[st.range(0)];
    for (auto _ : st) benchmark::DoNotOptimize(PlainSide(c));
    st.SetLabel(c.name);
}
void BM_TransitHitFast(benchmark::State& st) {
    const HitCase& c = kCases[st.range(0)];
    for (auto _ : st) benchmark::DoNotOptimize(FastSide(c));
    st.SetLabel(c.name);
}
BENCHMARK(BM_TransitHitPlain)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransitHitFast)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

bool Report() {
    bool same = true;
    std::printf("12 starts (the 1st of every month of 2024, 10:30, Bangkok) per row\n");
    for (const HitCase& c : kCases) {
        ResetEphemerisCallCount();
        const auto plain = PlainSide(c);
        const uint64_t plainCalls = EphemerisCallCount();
        ResetEphemerisCallCount();
        const auto fast = FastSide(c);
        const uint64_t fastCalls = EphemerisCallCount();
        const bool identical = plain == fast;
        same = same && identical;
        const bench::AlternatingResult t =
            bench::Alternate(5, 1, [&] { benchmark::DoNotOptimize(PlainSide(c)); },
                             [&] { benchmark::DoNotOptimize(FastSide(c)); });
        std::printf("%-34s moments %s  calls %7llu -> %5llu (%.1fx fewer)  time %.4fs -> %.5fs (%.1fx faster)\n",
                    c.name, identical ? "identical" : "DIFFER", static_cast<unsigned long long>(plainCalls),
                    static_cast<unsigned long long>(fastCalls),
                    double(plainCalls) / double(std::max<uint64_t>(1, fastCalls)), t.medianA, t.medianB,
                    t.medianRatio);
        if (!identical)
            for (size_t i = 0; i < plain.size(); ++i)
                if (plain[i] != fast[i])
                    std::printf("    start %d: plain %lld fast %lld\n", Starts()[i],
                                static_cast<long long>(plain[i].value_or(-1)),
                                static_cast<long long>(fast[i].value_or(-1)));
    }
    return same;
}

const bool registered = (bench::EventTimingReports().push_back({"transit hits", Report}), true);

}  // namespace
