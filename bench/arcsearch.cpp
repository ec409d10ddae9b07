// The hit-date search of "Ar=Bv" (frmArBv) with the modulus 22:30 over the longest
// period, 91 years from the birth date, on a real chart (Bangkok, radix from the
// ephemeris, every glyph shown: about 1,900 relation rows):
//
//   SearchHitDates (the period's table as far as the walk reads it, the walk, the
//   arcs from one degree dated in one batch) against the plain search of
//   arcsearch_plain.h (the full 30-day table, the day-by-day refine, SolarArcToDays
//   per row), after checking that both give the same hits on the same days.
//
// Printed after the Google Benchmark figures: the time and the ephemeris-call ratios
// from alternating rounds of one run (goal: at least 20x faster).
#include "arcsearch_plain.h"

#include "arcsearch/arbv.h"
#include "arcsearch/search.h"
#include "engine/ephemeris.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kYears = 90;  // the largest count: the period spans 91 years

const plainarcsearch::BenchSearch& TheSetup() {
    static const plainarcsearch::BenchSearch s(&arcsearch::BuildArcFormulaList, arcsearch::WalkRules{}, &arcsearch::kArBvHitLayout);
    return s;
}

arcsearch::SearchResult ComposedOnce() { return TheSetup().Composed(kYears); }
plainarcsearch::PlainSearch PlainOnce() { return TheSetup().Plain(kYears); }

void BM_SearchHitDates(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ComposedOnce().Hits.size());
}
BENCHMARK(BM_SearchHitDates)->Unit(benchmark::kMillisecond);

void BM_SearchHitDatesPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlainOnce().hits.size());
}
BENCHMARK(BM_SearchHitDatesPlain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool same = plainarcsearch::ReportAgainstPlain(
        "Ar=Bv 22:30, 91 years from birth", TheSetup().rows, [] { return ComposedOnce(); }, [] { return PlainOnce(); });
    return same ? 0 : 1;
}
