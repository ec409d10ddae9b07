// The formula listing on a real chart (Bangkok, radix and transit from the
// ephemeris, the directed ring moved by a 30-degree arc), all 23 glyphs shown and
// the hypothetical planets listed (22 factors):
//
//  (a) the "/" special list (A+B-C against (A/B)/C in hard aspect) of the radix:
//      combinations examined per second on one core (goal: at least 10 million);
//  (b) the largest refresh, type 9 "A/B-C" over the radix, directed and transit
//      rings, from the chart to the sorted rows in the row model the window shows,
//      against a plain version that builds every sub-item of every row as text and
//      sorts the rows by the sort column's text (goal: at least 10x faster), after
//      checking that both give the same sub-item texts in the same order.
//
// Printed after the Google Benchmark figures: both figures from alternating rounds of
// one run, and their goal lines (`"/" list`, `refresh/plain`).
#include "alternating.h"
#include "subitemcompare.h"
#include "listingbench.h"
#include "midpoint_lists_plain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using midpoints::FormulaRow;

struct BenchChart {
    engine::ChartState chart;

    BenchChart() { bench::CalcDirectedBangkokCharts(chart); }
};

const BenchChart& Chart() {
    static const BenchChart c;
    return c;
}

// The list view's columns as the window's model shows them.
shellui::RowColumns<FormulaRow> Columns() {
    return bench::SubItemColumns<FormulaRow>([](const FormulaRow& r, int s) { return midpoints::SubItemText(r, s); });
}

// (a) one "/" list of the radix; returns the combinations examined.
int SpecialOnce(const midpoints::FormulaRequest& q) {
    midpoints::FormulaList out;
    midpoints::ListMidpointsToPoint(Chart().chart, q, 0, out);
    benchmark::DoNotOptimize(out.rows.data());
    return out.triples;
}

// (b) the refresh into the model.
void RefreshOnce(shellui::RowTableModel<FormulaRow>& model, const midpoints::FormulaRequest& q) {
    model.setRows(midpoints::RefreshFormulaList(Chart().chart, q).rows);
    benchmark::DoNotOptimize(model.rows().data());
}

plainlists::PlainRequest PlainRequest() {
    plainlists::PlainRequest p;
    p.shown.fill(true);
    return p;
}

void BM_SpecialToPoint(benchmark::State& st) {
    const auto q = bench::AllRingsRequest(30);
    int64_t triples = 0;
    for (auto _ : st) triples += SpecialOnce(q);
    st.counters["triples/s"] = benchmark::Counter(double(triples), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpecialToPoint)->Unit(benchmark::kMicrosecond);

void BM_RefreshType9(benchmark::State& st) {
    const auto q = bench::AllRingsRequest(9);
    shellui::RowTableModel<FormulaRow> model(Columns());
    for (auto _ : st) RefreshOnce(model, q);
    st.counters["rows"] = double(model.rows().size());
}
BENCHMARK(BM_RefreshType9)->Unit(benchmark::kMillisecond);

void BM_RefreshType9Plain(benchmark::State& st) {
    const auto p = PlainRequest();
    size_t rows = 0;
    for (auto _ : st) {
        const auto out = plainlists::PlainType9Refresh(Chart().chart, p);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["rows"] = double(rows);
}
BENCHMARK(BM_RefreshType9Plain)->Unit(benchmark::kMillisecond);

// "identical", or the first row and sub-item where the two differ.
QString Compare(const std::vector<FormulaRow>& rows, const std::vector<plainlists::PlainRow>& plain) {
    return bench::CompareSubItems(rows, plain, 16, [](const FormulaRow& r, int s) { return midpoints::SubItemText(r, s); });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::RunBenchmarkFigures(argc, argv)) return 1;

    // (a) the "/" list alone, median of rounds.
    const auto q30 = bench::AllRingsRequest(30);
    int triples = 0;
    constexpr int kSpecialCalls = 200;
    const auto a = bench::Alternate(
        21, kSpecialCalls, [&] { for (int i = 0; i < kSpecialCalls; ++i) triples = SpecialOnce(q30); }, [] {});
    const double perSecond = a.medianA > 0 ? triples / a.medianA : 0;

    // (b) the refresh into the model against the plain version.
    const auto q9 = bench::AllRingsRequest(9);
    const auto p9 = PlainRequest();
    shellui::RowTableModel<FormulaRow> model(Columns());
    RefreshOnce(model, q9);
    const QString same = Compare(model.rows(), plainlists::PlainType9Refresh(Chart().chart, p9));
    constexpr int kRefreshCalls = 3;
    const auto b = bench::Alternate(
        15, kRefreshCalls, [&] { for (int i = 0; i < kRefreshCalls; ++i) RefreshOnce(model, q9); },
        [&] {
            for (int i = 0; i < kRefreshCalls; ++i) {
                const auto out = plainlists::PlainType9Refresh(Chart().chart, p9);
                benchmark::DoNotOptimize(out.data());
            }
        });
    const double ratio = b.medianA > 0 ? 1.0 / b.medianRatio : 0;

    std::printf("\n(a) \"/\" list, 22 factors, radix: %d combinations per call, %.1f M per second on one core"
                "\n",
                triples, perSecond / 1e6);
    std::printf("(b) refresh type 9, 22 factors, three rings, %zu rows: model %.2f ms, plain texts %.2f ms;"
                " rows and order: %s\n",
                model.rows().size(), b.medianA * 1e3, b.medianB * 1e3, qPrintable(same));
    std::printf("    speed ratio %.1fx\n", ratio);
    bench::GoalLine("\"/\" list", perSecond / 1e6, ">=", 10.0, 1, " M/s");
    bench::GoalLine("refresh/plain", ratio, ">=", 10.0, 1);
    return same == QLatin1String("identical") ? 0 : 1;
}
