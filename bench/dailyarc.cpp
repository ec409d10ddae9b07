// The daily solar-arc table's scan on a real chart (Bangkok, the radix of 17 May 1980
// from the ephemeris, every one of the 22 factors shown, the hypothetical planets
// included): family 5 ("รวมรายวัน") with the P/P switch off and the mirror switch on,
// beside the plain loops of bench/dailyarc_plain.h.
//
// A run is the family's codes 1, 2, 3, 4, 6, 9, 10, 13, 15, 16, 17, 22, 23, 18, 20 and
// the sort into arc order; a row is numbers, its texts are made when a list shows them,
// on both sides alike. Goals: the scan at least 10x faster than the plain loops at the
// default orb (15 arc-seconds, `daily arc`) and at a 30-minute orb (`daily arc 30`),
// from the medians of alternating rounds, with the same rows (every number and every
// cell's text) in the same order, checked at a spread of current arcs.
//
// Then the dating of the same rows: ArcRowsToDates against one SolarArcToDays per row
// on the row's D:MM:SS text, as the table's rule reads. Goal: the same dates with at
// least 10x fewer ephemeris calls (EphemerisCallCount); the calls, the ratio and the
// median times are printed.
//
// The goal lines come last. The program exits 1 only when the two sides disagree.
#include "alternating.h"
#include "benchchart.h"
#include "dailyarc_plain.h"

#include "analysis/arcdate.h"
#include "analysis/arcscan.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>

namespace {

const engine::ChartState& TheChart() {
    static const engine::ChartState chart = [] {
        engine::ChartState c;
        engine::ChartView view;
        bench::CalcBangkokCharts(c, view);
        return c;
    }();
    return chart;
}

analysis::ArcScanInputs Inputs(engine::Angle arc, const char* orb) {
    analysis::ArcScanInputs in;
    in.arcText = QString::number(arc);
    in.orbText = QString::fromLatin1(orb);
    in.mirror = true;
    in.personalPairs = false;
    in.shown.fill(true);
    return in;
}

constexpr engine::Angle kArc = 155847;  // 43:17:27, about the arc of the transit year

std::vector<analysis::ArcHit> Scan(const analysis::ArcScanInputs& in) {
    analysis::ArcScanState state;
    return analysis::RunArcFamily(analysis::ArcFamilyDaily, TheChart(), in, state);
}

void BM_DailyArc(benchmark::State& st) {
    const auto in = Inputs(kArc, st.range(0) ? "30" : "0");
    for (auto _ : st) benchmark::DoNotOptimize(Scan(in).data());
}
BENCHMARK(BM_DailyArc)->Arg(0)->Arg(1)->ArgName("orb30")->Unit(benchmark::kMillisecond);

void BM_DailyArcPlain(benchmark::State& st) {
    const auto in = Inputs(kArc, st.range(0) ? "30" : "0");
    for (auto _ : st) benchmark::DoNotOptimize(plaindailyarc::PlainDailyFamily(TheChart(), in).data());
}
BENCHMARK(BM_DailyArcPlain)->Arg(0)->Arg(1)->ArgName("orb30")->Unit(benchmark::kMillisecond);

// The table's birth: the radix date of the chart.
engine::BirthMoment Birth(const engine::ChartState& chart) {
    return analysis::DailyArcBirth(chart, engine::PickerSerial(QDate(1980, 5, 17)));
}

// One SolarArcToDays per row on its D:MM:SS text.
std::vector<analysis::ArcRowDate> PlainDates(engine::ChartState& state, const engine::BirthMoment& birth,
                                             const std::vector<analysis::ArcHit>& rows) {
    std::vector<analysis::ArcRowDate> out;
    out.reserve(rows.size());
    for (const analysis::ArcHit& hit : rows) {
        const auto days = engine::SolarArcToDays(state, birth, hit.ArcDms());
        const int64_t serial = int64_t(birth.Serial) + days.value_or(0);
        out.push_back(days && serial >= INT32_MIN && serial <= INT32_MAX ? analysis::ArcRowDateOf(int32_t(serial))
                                                                          : analysis::ArcRowDate{});
    }
    return out;
}

std::vector<analysis::ArcRowDate> Dates(engine::ChartState& state, const engine::BirthMoment& birth,
                                        const std::vector<analysis::ArcHit>& rows) {
    std::vector<analysis::ArcRowDate> out;
    for (const analysis::ArcDateRow& row : analysis::ArcRowsToDates(state, birth, rows)) out.push_back(row.date);
    return out;
}

// The dating of the rows of one orb: calls, identity and times; false when a date differs.
// `fewerCalls` is the ratio of the ephemeris calls.
bool CompareDating(const char* orb, double& fewerCalls) {
    const auto rows = Scan(Inputs(kArc, orb));
    engine::ChartState state = TheChart();
    const engine::BirthMoment birth = Birth(state);
    engine::ResetEphemerisCallCount();
    const auto plain = PlainDates(state, birth, rows);
    const uint64_t plainCalls = engine::EphemerisCallCount();
    engine::ResetEphemerisCallCount();
    const auto fast = Dates(state, birth, rows);
    const uint64_t fastCalls = engine::EphemerisCallCount();
    size_t differ = 0, undated = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= fast.size() || !(fast[i] == plain[i])) ++differ;
        if (!plain[i].Found) ++undated;
    }
    if (fast.size() != plain.size()) ++differ;
    const auto r = bench::Alternate(
        5, 1, [&] { benchmark::DoNotOptimize(PlainDates(state, birth, rows).data()); },
        [&] { benchmark::DoNotOptimize(Dates(state, birth, rows).data()); });
    const double ratio = double(plainCalls) / double(std::max<uint64_t>(1, fastCalls));
    fewerCalls = ratio;
    std::printf("dating, orb text \"%s\": %zu rows (%zu without a date), dates %s; ephemeris calls %llu one by one"
                " -> %llu ArcRowsToDates, %.1fx fewer; median %.2f ms -> %.2f ms\n",
                orb, rows.size(), undated, differ ? "DIFFER" : "identical", (unsigned long long)plainCalls,
                (unsigned long long)fastCalls, ratio, r.medianA * 1e3, r.medianB * 1e3);
    return differ == 0;
}

QString Compare(const std::vector<analysis::ArcHit>& a, const std::vector<analysis::ArcHit>& b) {
    if (a.size() != b.size()) return QStringLiteral("%1 rows against %2").arg(a.size()).arg(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tie(a[i].code, a[i].a, a[i].b, a[i].c, a[i].p, a[i].secondPass, a[i].exact, a[i].shown,
                     a[i].classIndex) != std::tie(b[i].code, b[i].a, b[i].b, b[i].c, b[i].p, b[i].secondPass,
                                                  b[i].exact, b[i].shown, b[i].classIndex) ||
            a[i].Cells() != b[i].Cells())
            return QStringLiteral("row %1 differs").arg(i);
    return QStringLiteral("identical");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool allSame = true;
    std::printf("\n");
    // Identity over arcs on and near block and module boundaries, and spread over the circle.
    size_t checked = 0;
    for (const char* orb : {"0", "30"}) {
        for (engine::Angle arc : {0, 10, 80995, 81005, 161990, 162010, kArc, 647990, 1295990}) {
            const auto in = Inputs(arc, orb);
            const QString same = Compare(Scan(in), plaindailyarc::PlainDailyFamily(TheChart(), in));
            if (same != QLatin1String("identical")) {
                std::printf("arc %d, orb %s: %s\n", arc, orb, qPrintable(same));
                allSame = false;
            }
            ++checked;
        }
    }
    std::printf("rows and cells at %zu arcs and orbs: %s\n", checked, allSame ? "identical" : "DIFFER");

    double scanRatio[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const char* orb = k == 0 ? "0" : "30";
        const auto in = Inputs(kArc, orb);
        const size_t rows = Scan(in).size();
        // Batches of 20 scans (about 10 ms at the 30' orb), so that a time slice given to
        // another program in a batch moves its time little; the median of 15 rounds.
        const int calls = 20;
        const auto r = bench::Alternate(
            15, calls,
            [&] {
                for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(Scan(in).data());
            },
            [&] {
                for (int i = 0; i < calls; ++i)
                    benchmark::DoNotOptimize(plaindailyarc::PlainDailyFamily(TheChart(), in).data());
            });
        scanRatio[k] = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
        std::printf("family 5, P/P off, mirror on, orb text \"%s\": %zu rows; scan %.3f ms, plain loops %.3f ms;"
                    " %.1fx the plain loops\n",
                    orb, rows, r.medianA * 1e3, r.medianB * 1e3, scanRatio[k]);
    }
    double fewerCalls[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        if (!CompareDating(k == 0 ? "0" : "30", fewerCalls[k])) allSame = false;

    bench::GoalLine("daily arc", scanRatio[0], ">=", 10.0, 1);
    bench::GoalLine("daily arc 30", scanRatio[1], ">=", 10.0, 1);
    bench::GoalLine("daily arc dating calls", fewerCalls[0], ">=", 10.0, 1);
    bench::GoalLine("daily arc 30 dating calls", fewerCalls[1], ">=", 10.0, 1);
    return allSame ? 0 : 1;
}
