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
#include "benchchart.h"

#include "arcsearch/arbv.h"
#include "arcsearch/search.h"
#include "engine/ephemeris.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>


namespace {

using arcsearch::RelationRow;
using engine::Angle;

constexpr int kYears = 90;  // the largest count: the period spans 91 years

struct Setup {
    engine::ChartState chart;
    engine::ChartView view;
    engine::BirthMoment birth;
    QDate start;
    std::vector<RelationRow> rows;
    std::vector<Angle> arcs;

    Setup() {
        bench::CalcBangkokCharts(chart, view);
        birth = engine::RadixBirthMoment(chart, view);
        start = engine::PickerDate(birth.Serial);
        std::array<bool, engine::kFactorCount> shown{};
        shown.fill(true);
        rows = arcsearch::BuildArcFormulaList(chart, shown, arcsearch::ArcModulusOfOption(2), 0);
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
    return arcsearch::SearchHitDates(request, arcsearch::SourcesOf(arcs));
}

plainarcsearch::PlainSearch PlainOnce() {
    const Setup& s = TheSetup();
    engine::ChartState copy = s.chart;
    return plainarcsearch::PlainSearchHitDates(copy, s.birth, s.start, kYears, s.arcs);
}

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
