// One request of the point hit list with every builder switched on (the
// hypothetical planets, reflected points and midpoints, zodiacal aspects, the
// radix/directed midpoints, the user and derived points), for each combination of
// the ring buttons; then, per combination, the median over rounds of a batch of
// requests. Goal `hit list request`: under a millisecond in the slowest combination.
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "search/hitlist.h"

#include "alternating.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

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

// One request's inputs, with the ring buttons as a bit set: 1 radix, 2 directed, 4 transit.
struct Request {
    engine::ChartState chart;
    formula::FormulaState points;
    search::HitOptions o;
    search::HitListState state;

    explicit Request(int buttons) {
        engine::FillNameTables(engine::MutableNames());
        chart = BenchChart();
        for (int i = 0; i < 21; ++i) points.UserPointPositions[i] = (i * 77777) % 1296000;
        o.chkTransNeptune = o.CheckMirror = o.CheckAspectSoft = o.Check2Direction = true;
        o.CheckBirthMirror = {true, true};
        o.CheckCondition = {false, false, true, true};
        o.SpecialPointLayerOn = true;
        o.DefaultChkAngle15 = 1;
        o.DTPicker = {30000, 40000};
        for (auto* set : {&o.imgStarR, &o.imgStarT, &o.imgStarV, &o.imgStarRM, &o.imgStarTM, &o.imgStarVM})
            set->fill(true);
        o.imgStarO.fill(true);
        o.lblStarSpacial.fill(true);
        o.imgStarUraT.fill(true);
        o.imgStarV2_0 = o.imgStarManual = true;
        o.Toolbar2 = {false, (buttons & 1) != 0, (buttons & 2) != 0, (buttons & 4) != 0};
    }
    // The rows listed.
    std::size_t run() {
        const search::HitListResult r = search::ShowPointHits(
            chart, points, o, state, {0, engine::SU, engine::SU, engine::SU, chart.ChartPositions[0][engine::SU], 0});
        return r.rows.size();
    }
};

void HitListRequest(benchmark::State& s) {
    Request request(int(s.range(0)));
    std::size_t rows = 0;
    for (auto _ : s) {
        rows = request.run();
        benchmark::DoNotOptimize(rows);
    }
    s.counters["rows"] = double(rows);
}
BENCHMARK(HitListRequest)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each ring combination: the median over rounds of a batch of requests; the goal
    // is read on the slowest combination.
    constexpr int kRounds = 15, kCalls = 50;
    double worst = 0;
    int worstButtons = 0;
    std::printf("\n");
    for (int buttons = 1; buttons <= 7; ++buttons) {
        Request request(buttons);
        std::size_t rows = request.run();
        std::vector<double> times;
        for (int r = 0; r < kRounds; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(rows = request.run());
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kCalls);
        }
        const double median = bench::Median(times);
        std::printf("ring buttons %d: %zu rows, %.1f us a request (median of %d rounds)\n", buttons, rows,
                    median * 1e6, kRounds);
        if (median > worst) worst = median, worstButtons = buttons;
    }
    std::printf("slowest: ring buttons %d\n", worstButtons);
    bench::GoalLine("hit list request", worst * 1e3, "<", 1.0, 3, " ms");
    return 0;
}
