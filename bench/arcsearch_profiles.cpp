// The solar-arc search windows' relation lists, on a real chart (Bangkok, radix from
// the ephemeris, every glyph shown):
//
//  - the hit-date search of "Ar/Br=Pv" (frmArBrArc) with the modulus 22:30 over the
//    longest period, 91 years from the birth date (about 6,000 relation rows), under
//    its own walk rules (ten rows at a time below the period, no early stop): the
//    composed SearchHitDates against the plain search of arcsearch_plain.h, after
//    checking that both give the same hits on the same days;
//  - the generation of each window's relation list at 22:30, rows per second.
//
// Printed after the Google Benchmark figures: the time and the ephemeris-call ratios
// of the search from alternating rounds of one run (goal: at least 20x faster), and
// the rows per second of each list.
#include "alternating.h"
#include "arcsearch_plain.h"
#include "benchchart.h"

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
using engine::Angle;

constexpr int kYears = 90;  // the largest count: the period spans 91 years

using Generator = std::vector<RelationRow> (*)(const engine::ChartState&,
                                               const std::array<bool, engine::kFactorCount>&, arcsearch::ArcModulus,
                                               int);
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

struct Setup {
    engine::ChartState chart;
    engine::ChartView view;
    engine::BirthMoment birth;
    QDate start;
    std::array<bool, engine::kFactorCount> shown{};
    std::vector<RelationRow> rows;
    std::vector<Angle> arcs;

    Setup() {
        bench::CalcBangkokCharts(chart, view);
        birth = engine::RadixBirthMoment(chart, view);
        start = engine::PickerDate(birth.Serial);
        shown.fill(true);
        rows = arcsearch::BuildArBrArcList(chart, shown, arcsearch::ArcModulusOfOption(2), 0);
        for (const RelationRow& r : rows) arcs.push_back(r.arc);
    }
};

const Setup& TheSetup() {
    static const Setup s;
    return s;
}

arcsearch::SearchResult ComposedOnce() {
    const Setup& s = TheSetup();
    arcsearch::ChartSolarArcs arcs(s.chart, s.birth, s.start);
    arcsearch::SearchRequest request;
    request.Rows = s.rows;
    request.Start = s.start;
    request.Years = kYears;
    request.Rules = arcsearch::kArBrArcWalk;
    request.Layout = &arcsearch::kThreeFactorHitLayout;
    return arcsearch::SearchHitDates(request, arcsearch::SourcesOf(arcs));
}

plainarcsearch::PlainSearch PlainOnce() {
    const Setup& s = TheSetup();
    engine::ChartState copy = s.chart;
    return plainarcsearch::PlainSearchHitDates(copy, s.birth, s.start, kYears, s.arcs);
}

void BM_ThreeFactorSearch(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ComposedOnce().Hits.size());
}
BENCHMARK(BM_ThreeFactorSearch)->Unit(benchmark::kMillisecond);

void BM_ThreeFactorSearchPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlainOnce().hits.size());
}
BENCHMARK(BM_ThreeFactorSearchPlain)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
    const Setup& s = TheSetup();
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

// "identical", or where the two searches first differ.
QString Compare(const arcsearch::SearchResult& composed, const plainarcsearch::PlainSearch& plain) {
    const Setup& s = TheSetup();
    if (composed.Walk.Status != arcsearch::WalkStatus::Done || !plain.complete)
        return QStringLiteral("a search did not finish");
    if (composed.Hits.size() != plain.hits.size())
        return QStringLiteral("%1 hits against %2").arg(composed.Hits.size()).arg(plain.hits.size());
    for (size_t i = 0; i < plain.hits.size(); ++i) {
        const RelationRow& want = s.rows[size_t(plain.hits[i].relation)];
        const RelationRow& got = composed.Hits[i].relation;
        if (got.arc != want.arc || got.a != want.a || got.b != want.b || got.c != want.c || got.k != want.k ||
            composed.Hits[i].day != plain.hits[i].julianDay)
            return QStringLiteral("hit %1 differs (arc %2)").arg(i).arg(want.arc);
    }
    return QStringLiteral("identical");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    engine::ResetEphemerisCallCount();
    const arcsearch::SearchResult composed = ComposedOnce();
    const uint64_t composedCalls = engine::EphemerisCallCount();
    engine::ResetEphemerisCallCount();
    const plainarcsearch::PlainSearch plain = PlainOnce();
    const uint64_t plainCalls = engine::EphemerisCallCount();
    const QString same = Compare(composed, plain);

    const auto r = bench::Alternate(
        9, 1, [] { benchmark::DoNotOptimize(ComposedOnce().Hits.size()); },
        [] { benchmark::DoNotOptimize(PlainOnce().hits.size()); });
    const double ratio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;

    std::printf("\nAr/Br=Pv 22:30, 91 years from birth: %zu relation rows, %zu hits: composed %.2f ms,"
                " plain %.2f ms; hits and days: %s\n",
                TheSetup().rows.size(), composed.Hits.size(), r.medianA * 1e3, r.medianB * 1e3,
                qPrintable(same));
    std::printf("    ephemeris calls %llu against %llu: %.1fx fewer\n", (unsigned long long)composedCalls,
                (unsigned long long)plainCalls, composedCalls ? double(plainCalls) / double(composedCalls) : 0.0);
    std::printf("    speed ratio %.1fx = %.2f x the goal of 20x\n", ratio, ratio / 20.0);

    // Each list once more, timed over enough runs to read its rate.
    std::printf("\nRelation lists at 22:30:\n");
    const Setup& s = TheSetup();
    for (const NamedGenerator& g : kGenerators) {
        constexpr int kRuns = 50;
        size_t rows = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i) rows += g.generate(s.chart, s.shown, arcsearch::ArcModulusOfOption(2), 0).size();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("    %-14s %5zu rows  %8.3f ms  %12.0f rows/s\n", g.window, rows / kRuns, seconds * 1e3 / kRuns,
                    seconds > 0 ? double(rows) / seconds : 0.0);
    }
    return same == QLatin1String("identical") ? 0 : 1;
}
