// One request of the point hit list with every builder switched on (the
// hypothetical planets, reflected points and midpoints, zodiacal aspects, the
// radix/directed midpoints, the user and derived points), for each combination of
// the ring buttons. Goal: under a millisecond a request (medians of five repetitions).
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "search/hitlist.h"

#include <benchmark/benchmark.h>

namespace {

engine::ChartState BenchChart() {
    engine::ChartState c;
    engine::InitAspectTables(c);
    engine::ChartView view;
    view.CheckMirror = true;
    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f < engine::kFactorCount; ++f) c.ChartPositions[r][f] = (r * 131071 + f * 56311 + 7) % 1296000;
        engine::MidpointPass(c, view, r);
    }
    for (int r = 0; r < 2; ++r) c.LocalAxes[r][0] = 100000 + r * 50000;
    c.ProgressedMoon = 400000;
    c.SolarDayArc = 12000;
    return c;
}

void HitListRequest(benchmark::State& s) {
    engine::FillNameTables(engine::MutableNames());
    engine::ChartState chart = BenchChart();
    formula::FormulaState points;
    for (int i = 0; i < 21; ++i) points.UserPointPositions[i] = (i * 77777) % 1296000;
    search::HitOptions o;
    o.chkTransNeptune = o.CheckMirror = o.CheckAspectSoft = o.Check2Direction = true;
    o.CheckBirthMirror = {true, true};
    o.CheckCondition = {false, false, true, true};
    o.SpecialPointLayerOn = true;
    o.DefaultChkAngle15 = 1;
    o.DTPicker = {30000, 40000};
    for (auto* set : {&o.imgStarR, &o.imgStarT, &o.imgStarV, &o.imgStarRM, &o.imgStarTM, &o.imgStarVM}) set->fill(true);
    o.imgStarO.fill(true);
    o.lblStarSpacial.fill(true);
    o.imgStarUraT.fill(true);
    o.imgStarV2_0 = o.imgStarManual = true;
    // Buttons as a bit set: 1 radix, 2 directed, 4 transit.
    const int buttons = int(s.range(0));
    o.Toolbar2 = {false, (buttons & 1) != 0, (buttons & 2) != 0, (buttons & 4) != 0};
    search::HitListState state;
    std::size_t rows = 0;
    for (auto _ : s) {
        const search::HitListResult r =
            search::ShowPointHits(chart, points, o, state, {0, engine::SU, engine::SU, engine::SU, chart.ChartPositions[0][engine::SU], 0});
        rows = r.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    s.counters["rows"] = double(rows);
}
BENCHMARK(HitListRequest)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
