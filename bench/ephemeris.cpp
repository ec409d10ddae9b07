// One whole chart ring through the adapter against the bare library calls it makes
// (date split, Julian day, one Placidus house call for the MC, the Ascendant and the
// Vertex, a call per body the library computes, and for the hypothetical bodies the
// adapter computes what their moment needs: barering.h), and the eight hypothetical bodies of a moment (longitudes
// with speed and declinations) as the adapter computes them against the library's
// sixteen calls. Prints adapter time / bare time, the medians over rounds that time
// both sides alternately, with a goal line each; exits non-zero when the two sides'
// rounded positions differ.
#include "engine/angles.h"
#include "engine/ephemeris.h"

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "alternating.h"
#include "barering.h"

namespace {

constexpr int kMoments = 64;
constexpr double kLat = 13.75, kLon = 100.5, kZone = 7;

int32_t SerialOf(int i) { return 36526 + i * 97; }
int HourOf(int i) { return (i * 5) % 24; }

void AdapterRing(engine::ChartState& s, int i) {
    engine::CalcChartPositions(s, 0, SerialOf(i), HourOf(i), 17, 23, kLat, kLon, kZone);
}

const bench::BareRingPlan& Plan() {
    static const bench::BareRingPlan plan = bench::PlanBareRing();
    return plan;
}

double BareJulianDay(int i) {
    double h = HourOf(i) - kZone;
    int32_t serial = SerialOf(i);
    if (h < 0) { h += 24; --serial; }
    int y, m, d;
    double ignored;
    swe_revjul(2415018.5 + serial, SE_GREG_CAL, &y, &m, &d, &ignored);
    return swe_julday(y, m, d, h + 17 / 60.0 + 23 / 3600.0, SE_GREG_CAL);
}

// The bare ring's longitudes (degrees) into lon when given (with the hypothetical
// bodies' from the library too, for the comparison only); a sum to keep.
double BareRing(int i, double* lon = nullptr) {
    const double jd = BareJulianDay(i);
    double sum = 0, xx[6], cusps[13], ascmc[10];
    char err[AS_MAXCH];
    swe_houses(jd, kLat, kLon, 'P', cusps, ascmc);
    sum += ascmc[0] + ascmc[1];
    if (lon) {
        for (int k = 0; k < bench::kRingBodyCount; ++k) {
            swe_calc_ut(jd, bench::kRingBodies[k], bench::kBareLongitudeFlags, xx, err);
            lon[k] = xx[0];
        }
        return sum;
    }
    for (int k : Plan().libraryIndex) {
        swe_calc_ut(jd, bench::kRingBodies[k], bench::kBareLongitudeFlags, xx, err);
        sum += xx[0];
    }
    if (Plan().frame) sum += bench::BareFrameCalls(jd);
    return sum + ascmc[3];
}

// The eight hypothetical bodies of moment i: longitude with speed and declination.
double AdapterHypothetical(int i) {
    engine::EphemerisMoment moment(BareJulianDay(i), kLat, kLon);
    double sum = 0, xx[6];
    for (int b = 40; b <= 47; ++b) {
        moment.Calc(b, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, xx);
        sum += xx[0] + xx[3];
        moment.Calc(b, SEFLG_EQUATORIAL, xx);
        sum += xx[1];
    }
    return sum;
}

double LibraryHypothetical(int i) {
    const double jd = BareJulianDay(i);
    double sum = 0, xx[6];
    char err[AS_MAXCH];
    for (int b = 40; b <= 47; ++b) {
        swe_calc_ut(jd, b, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, xx, err);
        sum += xx[0] + xx[3];
        swe_calc_ut(jd, b, SEFLG_EQUATORIAL, xx, err);
        sum += xx[1];
    }
    return sum;
}

// The two sides' rounded longitudes of every moment agree.
int Disagreements() {
    engine::ChartState s;
    int differ = 0;
    for (int i = 0; i < kMoments; ++i) {
        AdapterRing(s, i);
        double lon[bench::kRingBodyCount];
        BareRing(i, lon);
        for (int k = 0; k < bench::kRingBodyCount; ++k) {
            const engine::Angle bare = engine::Angle(engine::RoundHalfEven64(lon[k] * 3600.0) % engine::kFullCircle);
            if (s.ChartPositions[0][engine::SU + k] % engine::kFullCircle != bare) {
                std::fprintf(stderr, "MISMATCH moment %d factor %d\n", i, engine::SU + k);
                ++differ;
            }
        }
    }
    return differ;
}

void BM_AdapterRing(benchmark::State& st) {
    engine::ChartState s;
    int i = 0;
    for (auto _ : st) {
        AdapterRing(s, i++ % kMoments);
        benchmark::DoNotOptimize(s.ChartPositions[0][3]);
    }
}
BENCHMARK(BM_AdapterRing)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareRing(benchmark::State& st) {
    int i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(BareRing(i++ % kMoments));
}
BENCHMARK(BM_BareRing)->Repetitions(5)->ReportAggregatesOnly(true);

// Alternating rounds over the same moments so that both sides see the same
// cache and frequency conditions; the ratio is the median of the rounds' ratios.
void PrintRatio() {
    engine::ChartState s;
    double sink = 0;
    const bench::AlternatingResult r = bench::Alternate(
        40, kMoments,
        [&] {
            for (int i = 0; i < kMoments; ++i) AdapterRing(s, i);
        },
        [&] {
            for (int i = 0; i < kMoments; ++i) sink += BareRing(i);
        });
    std::printf("ring adapter/bare ratio: %.3f (median of alternating rounds; adapter %.1f us, bare %.1f us per ring, medians)\n",
                r.medianRatio, r.medianA * 1e6, r.medianB * 1e6);
    bench::GoalLine("ring/bare", r.medianRatio, "<=", 1.10, 3);
    const bench::AlternatingResult h = bench::Alternate(
        40, kMoments,
        [&] {
            for (int i = 0; i < kMoments; ++i) sink += AdapterHypothetical(i);
        },
        [&] {
            for (int i = 0; i < kMoments; ++i) sink += LibraryHypothetical(i);
        });
    benchmark::DoNotOptimize(sink);
    std::printf("hypothetical bodies of a moment, both flag sets: adapter %.1f us, library %.1f us (medians)\n",
                h.medianA * 1e6, h.medianB * 1e6);
    bench::GoalLine("hypothetical/library", h.medianRatio, "<=", 0.25, 3);
}

}  // namespace

void BM_AdapterHypothetical(benchmark::State& st) {
    int i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(AdapterHypothetical(i++ % kMoments));
}
BENCHMARK(BM_AdapterHypothetical)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LibraryHypothetical(benchmark::State& st) {
    int i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(LibraryHypothetical(i++ % kMoments));
}
BENCHMARK(BM_LibraryHypothetical)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::InitEphemeris();
    const int differ = Disagreements();
    // The bare ring makes the adapter's library calls, less its Julian day.
    size_t ringCalls = 0;
    {
        engine::ChartState s;
        engine::ephe::CallTrace trace;
        AdapterRing(s, 0);
        ringCalls = trace.calls().size() - 1;
    }
    std::printf("library calls per ring: adapter %zu, bare loop %d and 2 date\n", ringCalls + 1, Plan().Calls(false));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio();
    if (differ) {
        std::fprintf(stderr, "%d positions differ from the bare library's\n", differ);
        return EXIT_FAILURE;
    }
    if (ringCalls != size_t(Plan().Calls(false))) {
        std::fprintf(stderr, "the bare ring makes %d library calls, the adapter %zu\n", Plan().Calls(false), ringCalls);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
