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
#include "alternating.h"
#include "arcsearch_plain.h"
#include "benchchart.h"

#include "arcsearch/arbv.h"
#include "arcsearch/search.h"
#include "engine/ephemeris.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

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
        if (got.arc != want.arc || got.a != want.a || got.b != want.b || got.k != want.k ||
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

    std::printf("\nAr=Bv 22:30, 91 years from birth: %zu relation rows, %zu hits: composed %.2f ms,"
                " plain %.2f ms; hits and days: %s\n",
                TheSetup().rows.size(), composed.Hits.size(), r.medianA * 1e3, r.medianB * 1e3,
                qPrintable(same));
    std::printf("    ephemeris calls %llu against %llu: %.1fx fewer\n", (unsigned long long)composedCalls,
                (unsigned long long)plainCalls, composedCalls ? double(plainCalls) / double(composedCalls) : 0.0);
    std::printf("    speed ratio %.1fx = %.2f x the goal of 20x\n", ratio, ratio / 20.0);
    return same == QLatin1String("identical") ? 0 : 1;
}
