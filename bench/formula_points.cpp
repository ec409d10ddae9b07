// The work that follows every redraw during automatic transit stepping: the nine
// special and nine user points of a chart, and one formula report (medians of
// five repetitions); then both together, the median over rounds of a batch, as a
// fraction of a 60 Hz frame. Goal `points and report`: at most 0.05 of a frame, a
// quarter of what a whole date step may take.
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "formula/formulapoints.h"
#include "formula/hittexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "alternating.h"

namespace {

engine::ChartState BenchChart() {
    engine::ChartState c;
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f) {
            c.ChartPositions[r][f] = (r * 131071 + f * 56311 + 7) % 1296000;
        }
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < engine::kFactorCount; ++i)
            for (int j = 0; j < engine::kFactorCount; ++j)
                c.MidpointTable[r][i][j] = (c.ChartPositions[r][i] + c.ChartPositions[r][j]) / 2;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 6; ++k) c.LocalAxes[r][k] = (r * 3000 + k * 217000) % 1296000;
    return c;
}

// The nine special and nine user points of a chart, as a redraw computes them.
struct Points {
    engine::ChartState chart;
    formula::FormulaState state;
    formula::FormulaView view;
    formula::FormulaServices services;

    Points() {
        engine::FillNameTables(engine::MutableNames());
        chart = BenchChart();
        services.LocalPointFromText = [](int, const QString&) { return formula::Angle(0); };
        state.StartupDone = true;
        state.UserPointsShown = true;
        const char* user[9] = {"SOt/JUt", "12.30", "LMr", "SOr+MOr-JUr", "F:SOt/LAt",
                               "-SOr/MOr", "SOt/JUt//MAt/SAt", "[SOr]+[MOr]", "MCp/SUr"};
        for (int i = 0; i < 9; ++i) {
            state.UserPointFormulas[i] = QString::fromLatin1(user[i]);
            state.UserPointKinds[i] = 1;
        }
    }
    void run() {
        const formula::FormulaEnv env{chart, state, view, services};
        for (int i = 0; i < 9; ++i) {
            view.lblStarSpacial[i] = true;
            view.imgStarO[i] = true;
            formula::CalcSpecialPoint(env, i);
            formula::CalcUserPoint(env, i);
        }
        benchmark::DoNotOptimize(state.UserPointPositions);
    }
};

// One formula report of the Sun.
struct Report {
    engine::ChartState chart;
    formula::HitOptions opt;

    Report() {
        engine::FillNameTables(engine::MutableNames());
        chart = BenchChart();
        opt.CheckRahu4 = opt.CheckRahu11 = opt.CheckRahu12 = true;
    }
    void run() { benchmark::DoNotOptimize(formula::BuildFormulaReport(chart, opt, engine::SU, 0)); }
};

void SpecialAndUserPoints(benchmark::State& s) {
    Points points;
    for (auto _ : s) points.run();
    s.SetItemsProcessed(s.iterations() * 18);
}
BENCHMARK(SpecialAndUserPoints)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void FormulaReport(benchmark::State& s) {
    Report report;
    for (auto _ : s) report.run();
}
BENCHMARK(FormulaReport)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What follows one redraw, the 18 points and a report, as a fraction of a 60 Hz
    // frame: the median over rounds of a batch.
    constexpr int kRounds = 21, kCalls = 100;
    constexpr double kFrameSeconds = 1.0 / 60;
    Points points;
    Report report;
    std::vector<double> times;
    for (int r = 0; r < kRounds; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            points.run();
            report.run();
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kCalls);
    }
    const double median = bench::Median(times);
    std::printf("\n18 points and a formula report: %.1f us (median of %d rounds)\n", median * 1e6, kRounds);
    bench::GoalLine("points and report", median / kFrameSeconds, "<=", 0.05, 4, " frame");
    return 0;
}
