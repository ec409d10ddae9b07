// One whole chart ring through the adapter against the bare library calls it
// makes for the same moments (date split, Julian day, one Placidus house call for
// the MC, the Ascendant and the Vertex, and nineteen body calls). Prints adapter time / bare time,
// the median over rounds that time both sides alternately.
#include "engine/ephemeris.h"

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cstdio>

#include "alternating.h"

namespace {

constexpr int kMoments = 64;
constexpr double kLat = 13.75, kLon = 100.5, kZone = 7;

int32_t SerialOf(int i) { return 36526 + i * 97; }
int HourOf(int i) { return (i * 5) % 24; }

void AdapterRing(engine::ChartState& s, int i) {
    engine::CalcChartPositions(s, 0, SerialOf(i), HourOf(i), 17, 23, kLat, kLon, kZone);
}

double BareRing(int i) {
    static const int bodies[] = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 40, 41, 42, 43, 44, 45, 46, 47};
    double h = HourOf(i) - kZone;
    int32_t serial = SerialOf(i);
    if (h < 0) { h += 24; --serial; }
    int y, m, d;
    double ignored;
    swe_revjul(2415018.5 + serial, SE_GREG_CAL, &y, &m, &d, &ignored);
    const double jd = swe_julday(y, m, d, h + 17 / 60.0 + 23 / 3600.0, SE_GREG_CAL);
    double sum = 0, xx[6], cusps[13], ascmc[10];
    char err[AS_MAXCH];
    swe_houses(jd, kLat, kLon, 'P', cusps, ascmc);
    sum += ascmc[0] + ascmc[1];
    for (int b : bodies) {
        swe_calc_ut(jd, b, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, xx, err);
        sum += xx[0];
    }
    return sum + ascmc[3];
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
    benchmark::DoNotOptimize(sink);
    std::printf("ring adapter/bare ratio: %.3f (median of alternating rounds; adapter %.1f us, bare %.1f us per ring, medians)\n",
                r.medianRatio, r.medianA * 1e6, r.medianB * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio();
    return 0;
}
