// The daily solar-arc table's scan on a real chart (Bangkok, the radix of 17 May 1980
// from the ephemeris, every one of the 22 factors shown, the hypothetical planets
// included): family 5 ("รวมรายวัน") with the P/P switch off and the mirror switch on,
// beside the plain loops of bench/dailyarc_plain.h.
//
// A run is the family's codes 1, 2, 3, 4, 6, 9, 10, 13, 15, 16, 17, 22, 23, 18, 20 and
// the sort into arc order. Goal: at the default orb the scan at least 10x faster than
// the plain loops, with the same rows (every cell) in the same order. Printed after the Google Benchmark
// figures for the default orb (15 arc-seconds) and a 30-minute orb, with the identity
// checked at a spread of current arcs.
#include "alternating.h"
#include "benchchart.h"
#include "dailyarc_plain.h"

#include "analysis/arcscan.h"
#include "engine/chartview.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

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

QString Compare(const std::vector<analysis::ArcHit>& a, const std::vector<analysis::ArcHit>& b) {
    if (a.size() != b.size()) return QStringLiteral("%1 rows against %2").arg(a.size()).arg(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].cells != b[i].cells || a[i].exact != b[i].exact || a[i].classIndex != b[i].classIndex)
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

    for (const char* orb : {"0", "30"}) {
        const auto in = Inputs(kArc, orb);
        const size_t rows = Scan(in).size();
        const int calls = 5;
        const auto r = bench::Alternate(
            9, calls,
            [&] {
                for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(Scan(in).data());
            },
            [&] {
                for (int i = 0; i < calls; ++i)
                    benchmark::DoNotOptimize(plaindailyarc::PlainDailyFamily(TheChart(), in).data());
            });
        const double ratio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
        std::printf("family 5, P/P off, mirror on, orb text \"%s\": %zu rows; scan %.3f ms, plain loops %.2f ms;"
                    " %.1fx the plain loops",
                    orb, rows, r.medianA * 1e3, r.medianB * 1e3, ratio);
        // The goal is the default orb's run; with a 30-minute orb the rows' texts dominate.
        if (orb[0] == '0') std::printf(" = %.2f x the goal of 10x", ratio / 10.0);
        std::printf("\n");
    }
    return allSame ? 0 : 1;
}
