// The work that follows every redraw during automatic transit stepping: the nine
// special and nine user points of a chart, and one formula report (medians of
// five repetitions).
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "formula/formulapoints.h"
#include "formula/hittexts.h"

#include <benchmark/benchmark.h>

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

void SpecialAndUserPoints(benchmark::State& s) {
    engine::FillNameTables(engine::MutableNames());
    const engine::ChartState chart = BenchChart();
    formula::FormulaState state;
    formula::FormulaView view;
    formula::FormulaServices services;
    services.LocalPointFromText = [](int, const QString&) { return formula::Angle(0); };
    const formula::FormulaEnv env{chart, state, view, services};
    state.StartupDone = true;
    state.UserPointsShown = true;
    const char* user[9] = {"SOt/JUt", "12.30", "LMr", "SOr+MOr-JUr", "F:SOt/LAt",
                           "-SOr/MOr", "SOt/JUt//MAt/SAt", "[SOr]+[MOr]", "MCp/SUr"};
    for (int i = 0; i < 9; ++i) {
        state.UserPointFormulas[i] = QString::fromLatin1(user[i]);
        state.UserPointKinds[i] = 1;
    }
    for (auto _ : s) {
        for (int i = 0; i < 9; ++i) {
            view.lblStarSpacial[i] = true;
            view.imgStarO[i] = true;
            formula::CalcSpecialPoint(env, i);
            formula::CalcUserPoint(env, i);
        }
        benchmark::DoNotOptimize(state.UserPointPositions);
    }
    s.SetItemsProcessed(s.iterations() * 18);
}
BENCHMARK(SpecialAndUserPoints)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void FormulaReport(benchmark::State& s) {
    engine::FillNameTables(engine::MutableNames());
    const engine::ChartState chart = BenchChart();
    formula::HitOptions opt;
    opt.CheckRahu4 = opt.CheckRahu11 = opt.CheckRahu12 = true;
    for (auto _ : s) benchmark::DoNotOptimize(formula::BuildFormulaReport(chart, opt, engine::SU, 0));
}
BENCHMARK(FormulaReport)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
