// The picture scans of the tool windows on a real chart (Bangkok, the radix of 17 May
// 1980 and the transit of 15 March 2024 from the ephemeris, every glyph shown, the
// hypothetical planets listed: 22 factors), each beside the plain loops of
// bench/picturescans_plain.h:
//
//   A/B//C/D (frmABCD) over the radix, class 4 (the 22.5-degree module), orb 120,
//   the point the radix Sun's midpoint with the Moon (a point of the scanned ring, so
//   every hit also asks for the " !!" mark), the cross filter off and on. Goal: at
//   least 10 M candidates/s per core, and without the cross filter at least 20x the
//   plain loops.
//
// A candidate is one combination of the four loops (22 x 21 x 22 x 21). Printed after
// the Google Benchmark figures: rows, whether both sides list the same rows with the
// same texts in the same order, candidates/s and the ratios, from alternating rounds
// of one run.
#include "alternating.h"
#include "benchchart.h"
#include "picturescans_plain.h"

#include "engine/chartview.h"
#include "engine/nametables.h"
#include "picturetools/abcd.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using picturetools::AbcdRequest;
using picturetools::AbcdRow;

struct Chart {
    engine::ChartState chart;
    Chart() {
        engine::ChartView view;
        bench::CalcBangkokCharts(chart, view);
    }
};

const engine::ChartState& TheChart() {
    static const Chart c;
    return c.chart;
}

AbcdRequest Request(bool cross) {
    AbcdRequest q;
    q.ring = 0;
    q.harmonicClass = 4;
    q.orbMinutes = 120;
    q.cross = cross;
    q.transNeptune = true;
    q.shown.fill(true);
    q.yearsDiffer = true;
    q.point.mode = 1;
    q.point.factors = {engine::SU, engine::MO, 0};
    q.point.ring = 0;
    q.point.position = TheChart().MidpointTable[0][engine::SU][engine::MO];
    return q;
}

const int kCandidates = picturetools::AbcdCandidateCount(true);

void BM_Abcd(benchmark::State& st) {
    const AbcdRequest q = Request(st.range(0) != 0);
    size_t rows = 0;
    for (auto _ : st) {
        const auto out = picturetools::ScanAbcd(TheChart(), q);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["rows"] = double(rows);
    st.counters["candidates/s"] = benchmark::Counter(double(kCandidates), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Abcd)->Arg(0)->Arg(1)->ArgName("cross")->Unit(benchmark::kMillisecond);

void BM_AbcdPlain(benchmark::State& st) {
    const bool cross = st.range(0) != 0;
    const AbcdRequest q = Request(cross);
    size_t rows = 0;
    for (auto _ : st) {
        const auto out = plainpictures::PlainScanAbcd(TheChart(), q, cross ? 1 : 0);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["rows"] = double(rows);
    st.counters["candidates/s"] = benchmark::Counter(double(kCandidates), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AbcdPlain)->Arg(0)->Arg(1)->ArgName("cross")->Unit(benchmark::kMillisecond);

// "identical", or the first row and sub-item where the two sides differ.
QString Compare(const std::vector<AbcdRow>& rows, const std::vector<plainpictures::PlainAbcdRow>& plain) {
    const auto& names = engine::Names();
    if (rows.size() != plain.size())
        return QStringLiteral("%1 rows against %2").arg(rows.size()).arg(plain.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        for (int s = 0; s < picturetools::kAbcdSubItems; ++s)
            if (picturetools::AbcdSubItemText(rows[i], s, names) != plain[i].sub[size_t(s)])
                return QStringLiteral("row %1 sub-item %2 differs").arg(i).arg(s);
        if (picturetools::AbcdRowColour(rows[i]) != plain[i].colour) return QStringLiteral("row %1 colour differs").arg(i);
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

    bool allSame = true;
    std::printf("\n");
    for (bool cross : {false, true}) {
        const AbcdRequest q = Request(cross);
        const auto rows = picturetools::ScanAbcd(TheChart(), q);
        const QString same = Compare(rows, plainpictures::PlainScanAbcd(TheChart(), q, cross ? 1 : 0));
        allSame = allSame && same == QLatin1String("identical");
        const int calls = cross ? 20 : 5;
        const auto r = bench::Alternate(
            9, calls,
            [&] {
                for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(picturetools::ScanAbcd(TheChart(), q).data());
            },
            [&] {
                for (int i = 0; i < calls; ++i)
                    benchmark::DoNotOptimize(plainpictures::PlainScanAbcd(TheChart(), q, cross ? 1 : 0).data());
            });
        const double ratio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
        const double rate = r.medianA > 0 ? kCandidates / r.medianA / 1e6 : 0;
        std::printf("A/B//C/D, class 4, orb 120, cross filter %s: %zu rows; scan %.3f ms, plain loops %.2f ms;"
                    " rows and texts: %s\n",
                    cross ? "on " : "off", rows.size(), r.medianA * 1e3, r.medianB * 1e3, qPrintable(same));
        std::printf("    %.1f M candidates/s = %.2f x the goal of 10 M/s; %.1fx the plain loops", rate, rate / 10.0, ratio);
        if (!cross) std::printf(" = %.2f x the goal of 20x", ratio / 20.0);
        std::printf("\n");
    }
    return allSame ? 0 : 1;
}
