// The hit-date search of "Ar=Bv" (frmArBv) with the modulus 22:30 on a real chart
// (Bangkok, radix from the ephemeris, every glyph shown: about 1,900 relation rows),
// over the first year of life (every arc below one degree, dated on the period's
// days), over a year forty years on and over the longest period, 91 years from the
// birth date:
//
//   SearchHitDates (the period's table as far as the walk reads it, the walk, the
//   arcs from one degree dated in batches, the arcs of single days read from shared
//   samples of the progressed Sun) against the plain search of arcsearch_plain.h
//   (the full 30-day table, the day-by-day refine, SolarArcToDays per row), after
//   checking that both give the same hits on the same days.
//
// Printed after the Google Benchmark figures: per search the time and the
// ephemeris-call ratios from alternating rounds of one run, then the goal lines
// (at least ten times fewer calls each; each one-year period at least ten times faster).
#include "arcsearch_plain.h"

#include "arcsearch/arbv.h"
#include "arcsearch/search.h"
#include "engine/ephemeris.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const plainarcsearch::BenchSearch& TheSetup() {
    static const plainarcsearch::BenchSearch s(&arcsearch::BuildArcFormulaList, arcsearch::WalkRules{}, &arcsearch::kArBvHitLayout);
    return s;
}

const plainarcsearch::SearchSpan& SpanOf(const benchmark::State& state) {
    return plainarcsearch::kBenchSpans[size_t(state.range(0))];
}

void BM_SearchHitDates(benchmark::State& state) {
    const plainarcsearch::SearchSpan& span = SpanOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(TheSetup().Composed(span).Hits.size());
    state.SetLabel(span.name);
}
BENCHMARK(BM_SearchHitDates)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SearchHitDatesPlain(benchmark::State& state) {
    const plainarcsearch::SearchSpan& span = SpanOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(TheSetup().Plain(span).hits.size());
    state.SetLabel(span.name);
}
BENCHMARK(BM_SearchHitDatesPlain)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    return plainarcsearch::ReportSpans("Ar=Bv", TheSetup()) ? 0 : 1;
}
