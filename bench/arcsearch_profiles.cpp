// The solar-arc search windows' relation lists, on a real chart (Bangkok, radix from
// the ephemeris, every glyph shown):
//
//  - the hit-date search of "Ar/Br=Pv" (frmArBrArc) with the modulus 22:30 (about
//    6,000 relation rows) under its own walk rules (ten rows at a time below the
//    period, no early stop) over the first year of life, a year forty years on and
//    the longest period, 91 years from the birth date: the composed SearchHitDates
//    against the plain search of arcsearch_plain.h, after checking that both give the
//    same hits on the same days;
//  - the generation of each window's relation list at 22:30, rows per second.
//
// Printed after the Google Benchmark figures: per search the time and the
// ephemeris-call ratios from alternating rounds of one run, the goal lines (at least
// ten times fewer calls each; each one-year period at least ten times faster), and the
// rows per second of each list.
#include "arcsearch_plain.h"

#include "arcsearch/arbv.h"
#include "arcsearch/pictures.h"
#include "arcsearch/reflected.h"
#include "arcsearch/search.h"
#include "arcsearch/threearc.h"
#include "arcsearch/twoarc.h"
#include "engine/ephemeris.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

using arcsearch::RelationRow;

using Generator = plainarcsearch::ListGenerator;
struct NamedGenerator {
    const char* window;
    Generator generate;
};
// The windows whose generators are built here; the others join this table as they come.
// The picture lists time what the search tab's list has ticked: here every midpoint
// A/B of the planets and every picture A+B-C of them with C after B.
const std::vector<arcsearch::TickedPicture>& TickedPictures() {
    static const std::vector<arcsearch::TickedPicture> pictures = [] {
        std::vector<arcsearch::TickedPicture> list;
        for (int a = 3; a <= 13; ++a)
            for (int b = a + 1; b <= 13; ++b) {
                list.push_back({a, b, -1});
                for (int c = b + 1; c <= 13; ++c) list.push_back({a, b, c});
            }
        return list;
    }();
    return pictures;
}
std::vector<RelationRow> FormulaArcList(const engine::ChartState& state,
                                        const std::array<bool, engine::kFactorCount>& shown,
                                        arcsearch::ArcModulus modulus, int arcTurns) {
    return arcsearch::BuildFormulaArcList(state, shown, modulus, arcTurns, TickedPictures());
}
std::vector<RelationRow> FormulaBornList(const engine::ChartState& state,
                                         const std::array<bool, engine::kFactorCount>& shown,
                                         arcsearch::ArcModulus modulus, int arcTurns) {
    return arcsearch::BuildFormulaBornList(state, shown, modulus, arcTurns, TickedPictures());
}

constexpr NamedGenerator kGenerators[] = {
    {"frmArBv", &arcsearch::BuildArcFormulaList},
    {"frmArBrArc", &arcsearch::BuildArBrArcList},
    {"frmBornAvBv", &arcsearch::BuildBornAvBvList},
    {"frmArBvMinus", &arcsearch::BuildArBvMinusList},
    {"frmArBrMinus", &arcsearch::BuildArBrMinusList},
    {"frmArBrArcM", &arcsearch::BuildArBrArcMList},
    {"frmBornAvBvM", &arcsearch::BuildBornAvBvMList},
    {"frmArBrBv", &arcsearch::arbrbv::BuildArcFormulaList},
    {"frmFormula", &arcsearch::formula::BuildArcFormulaList},
    {"frmFormulaArBv", &arcsearch::formulaarbv::BuildArcFormulaList},
    {"frmFormulaArc", &FormulaArcList},
    {"frmFormulaBorn", &FormulaBornList},
};

const plainarcsearch::BenchSearch& TheSetup() {
    static const plainarcsearch::BenchSearch s(&arcsearch::BuildArBrArcList, arcsearch::kArBrArcWalk, &arcsearch::kThreeFactorHitLayout);
    return s;
}

const plainarcsearch::SearchSpan& SpanOf(const benchmark::State& state) {
    return plainarcsearch::kBenchSpans[size_t(state.range(0))];
}

void BM_ThreeFactorSearch(benchmark::State& state) {
    const plainarcsearch::SearchSpan& span = SpanOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(TheSetup().Composed(span).Hits.size());
    state.SetLabel(span.name);
}
BENCHMARK(BM_ThreeFactorSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ThreeFactorSearchPlain(benchmark::State& state) {
    const plainarcsearch::SearchSpan& span = SpanOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(TheSetup().Plain(span).hits.size());
    state.SetLabel(span.name);
}
BENCHMARK(BM_ThreeFactorSearchPlain)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
    const plainarcsearch::BenchSearch& s = TheSetup();
    const NamedGenerator& g = kGenerators[state.range(0)];
    size_t rows = 0;
    for (auto _ : state) {
        const auto list = g.generate(s.chart, s.shown, arcsearch::ArcModulusOfOption(2), 0);
        rows += list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.SetLabel(g.window);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Generate)->DenseRange(0, int(std::size(kGenerators)) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool same = plainarcsearch::ReportSpans("Ar/Br=Pv", TheSetup());

    // Each list once more, timed over enough runs to read its rate.
    std::printf("\nRelation lists at 22:30:\n");
    const plainarcsearch::BenchSearch& s = TheSetup();
    for (const NamedGenerator& g : kGenerators) {
        constexpr int kRuns = 50;
        size_t rows = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i) rows += g.generate(s.chart, s.shown, arcsearch::ArcModulusOfOption(2), 0).size();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("    %-14s %5zu rows  %8.3f ms  %12.0f rows/s\n", g.window, rows / kRuns, seconds * 1e3 / kRuns,
                    seconds > 0 ? double(rows) / seconds : 0.0);
    }
    return same ? 0 : 1;
}
