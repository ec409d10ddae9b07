// The same-as window's grouping on the largest listing: type 9 "A/B-C" over the
// radix, directed and transit rings of a real chart (Bangkok, radix and transit from
// the ephemeris, the directed ring moved by a 30-degree arc), all glyphs shown and
// the hypothetical planets listed (22 factors), grouped as the window opens (the
// 360-degree modulus, the orb 60):
//
//   RunSameAsAnalysis from the listing's rows to the group list in the row model the
//   window shows, against a plain version that copies every sub-item as text, sorts
//   by texts and compares texts (goal: at least 10x faster), after checking that both
//   give the same sub-item texts of the same groups in the same order.
//
//   ListMidpointArms (the arms window's plain list) for each of the 22 arms over the
//   nine pairs of midpoint ring and point ring, the (i, j) pairs tested per second.
//
// Printed after the Google Benchmark figures: the ratio from alternating rounds of
// one run, and its goal line (`same-as/plain`).
#include "alternating.h"
#include "subitemcompare.h"
#include "listingbench.h"
#include "same_as_plain.h"

#include "midpoints/arms.h"
#include "midpoints/sameas.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

using midpoints::FormulaRow;
using midpoints::SameAsRow;

constexpr int kOrbMinutes = 60;
constexpr int kOption = 0;  // 360 degrees

struct Listing {
    engine::ChartState chart;
    std::vector<FormulaRow> rows;               // the listing's model rows
    std::vector<plainsameas::PlainRow> texts;   // the same rows as the listing's sub-item texts

    Listing() {
        bench::CalcDirectedBangkokCharts(chart);
        // The directed ring's midpoints as the midpoint pass fills them.
        for (int i = 0; i < engine::kFactorCount; ++i)
            for (int k = 0; k < engine::kFactorCount; ++k) {
                engine::Angle a = chart.ChartPositions[2][k], b = chart.ChartPositions[2][i];
                chart.MidpointTable[2][i][k] = engine::RoundHalfEven(engine::Midpoint(a, b));
            }
        rows = midpoints::RefreshFormulaList(chart, bench::AllRingsRequest(9)).rows;
        for (const FormulaRow& r : rows) {
            plainsameas::PlainRow t;
            for (int s = 1; s <= 16; ++s) t.sub[size_t(s)] = midpoints::SubItemText(r, s);
            texts.push_back(std::move(t));
        }
    }
};

const Listing& TheListing() {
    static const Listing l;
    return l;
}

// The group list's columns as the window's model shows them.
shellui::RowColumns<SameAsRow> Columns() {
    return bench::SubItemColumns<SameAsRow>([](const SameAsRow& r, int s) { return midpoints::SameAsSubItemText(r, s); });
}

void GroupOnce(shellui::RowTableModel<SameAsRow>& model) {
    midpoints::SameAsSource source;
    source.rows = TheListing().rows;
    source.formulaType = 9;
    auto a = midpoints::RunSameAsAnalysis(source, midpoints::SameAsModulus(kOption),
                                                midpoints::SameAsOrbSeconds(QString::number(kOrbMinutes)));
    model.setRows(std::move(a.groups));
    benchmark::DoNotOptimize(model.rows().data());
}

std::vector<plainsameas::PlainRow> PlainOnce() {
    return plainsameas::PlainSameAs(TheListing().texts, false, midpoints::SameAsModulus(kOption), kOrbMinutes);
}

void BM_SameAs(benchmark::State& st) {
    shellui::RowTableModel<SameAsRow> model(Columns());
    for (auto _ : st) GroupOnce(model);
    st.counters["rows"] = double(model.rows().size());
}
BENCHMARK(BM_SameAs)->Unit(benchmark::kMillisecond);

void BM_SameAsPlain(benchmark::State& st) {
    size_t rows = 0;
    for (auto _ : st) {
        const auto out = PlainOnce();
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["rows"] = double(rows);
}
BENCHMARK(BM_SameAsPlain)->Unit(benchmark::kMillisecond);

// The arms window's request with every glyph shown and the hypothetical planets listed.
midpoints::ArmRequest ArmQuery(int arm, int midpointRing, int pointRing) {
    midpoints::ArmRequest q;
    q.arm = arm;
    q.midpointRing = midpointRing;
    q.pointRing = pointRing;
    q.transNeptune = true;
    for (auto& ring : q.shown) ring.fill(true);
    for (auto& ring : q.mirrorShown) ring.fill(true);
    return q;
}

constexpr int kArmPairsPerRound = engine::kFactorCount * 9 * engine::kFactorCount * engine::kFactorCount;

// One round: every arm over the nine ring pairs; the rows listed.
size_t ArmsOnce() {
    size_t rows = 0;
    for (int arm = 0; arm < engine::kFactorCount; ++arm)
        for (int r = 0; r < midpoints::kArmRingCount; ++r)
            for (int s = 0; s < midpoints::kArmRingCount; ++s) {
                const auto list = midpoints::ListMidpointArms(TheListing().chart, ArmQuery(arm, r, s));
                rows += list.size();
                benchmark::DoNotOptimize(list.data());
            }
    return rows;
}

void BM_MidpointArms(benchmark::State& st) {
    size_t rows = 0;
    for (auto _ : st) rows = ArmsOnce();
    st.counters["rows"] = double(rows);
    st.counters["pairs/s"] = benchmark::Counter(double(kArmPairsPerRound), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MidpointArms)->Unit(benchmark::kMillisecond);

// "identical", or the first row and sub-item where the two differ.
QString Compare(const std::vector<SameAsRow>& rows, const std::vector<plainsameas::PlainRow>& plain) {
    return bench::CompareSubItems(rows, plain, 16, [](const SameAsRow& r, int s) { return midpoints::SameAsSubItemText(r, s); });
}

size_t Groups(const std::vector<SameAsRow>& rows) {
    size_t n = 0;
    for (const SameAsRow& r : rows) n += r.glyph < 0 ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::RunBenchmarkFigures(argc, argv)) return 1;

    shellui::RowTableModel<SameAsRow> model(Columns());
    GroupOnce(model);
    const QString same = Compare(model.rows(), PlainOnce());
    constexpr int kCalls = 3;
    const auto r = bench::Alternate(
        15, kCalls, [&] { for (int i = 0; i < kCalls; ++i) GroupOnce(model); },
        [&] {
            for (int i = 0; i < kCalls; ++i) {
                const auto out = PlainOnce();
                benchmark::DoNotOptimize(out.data());
            }
        });
    const double ratio = r.medianA > 0 ? 1.0 / r.medianRatio : 0;

    std::printf("\nsame-as, type 9, 22 factors, three rings: %zu listing rows, %zu groups in %zu rows:"
                " model %.2f ms, plain texts %.2f ms; groups and order: %s\n",
                TheListing().rows.size(), Groups(model.rows()), model.rows().size(), r.medianA * 1e3,
                r.medianB * 1e3, qPrintable(same));
    std::printf("    speed ratio %.1fx\n", ratio);

    // The arms: rounds of 22 arms x nine ring pairs, timed as one run.
    constexpr int kArmRounds = 20;
    size_t armRows = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kArmRounds; ++i) armRows = ArmsOnce();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("midpoint arms, 22 arms x nine ring pairs (%d pairs, %zu rows a round): %.2f ms a round,"
                " %.1f M pairs/s\n",
                kArmPairsPerRound, armRows, seconds * 1e3 / kArmRounds,
                seconds > 0 ? kArmPairsPerRound * double(kArmRounds) / seconds / 1e6 : 0.0);
    bench::GoalLine("same-as/plain", ratio, ">=", 10.0, 1);
    return same == QLatin1String("identical") ? 0 : 1;
}
