#pragma once
// What the formula listing's benchmarks share: the real chart of benchchart.h with
// the directed ring moved by a 30-degree arc, the listing's request over all three
// rings with every glyph shown and the hypothetical planets listed, and a list's
// columns 1..17 as the window's model shows them.
#include "benchchart.h"

#include "engine/angles.h"
#include "engine/chartview.h"
#include "midpoints/formulalists.h"
#include "shell/ui/rowtablemodel.h"

#include <benchmark/benchmark.h>

namespace bench {

// The Bangkok radix and transit, and the directed ring: the radix moved by a
// 30-degree arc, with the arc itself as its factor 0.
inline void CalcDirectedBangkokCharts(engine::ChartState& chart) {
    engine::ChartView view;
    CalcBangkokCharts(chart, view);
    const engine::Angle arc = 30 * 3600;
    for (int f = 1; f < engine::kFactorCount; ++f)
        chart.ChartPositions[2][f] = (chart.ChartPositions[0][f] + arc) % engine::kFullCircle;
    chart.ChartPositions[2][0] = arc;
}

// The listing's request of a formula type over the radix, directed and transit rings,
// all glyphs shown, the hypothetical planets listed, the moduli of "16".
inline midpoints::FormulaRequest AllRingsRequest(int type) {
    midpoints::FormulaRequest q;
    q.type = type;
    q.ringButtons = {true, true, true};
    q.directedShown = true;
    q.transitShown = true;
    q.shown.fill(true);
    q.transNeptune = true;
    q.moduli = midpoints::ModuliOfItem(2, q.moduli);   // "16"
    return q;
}

// A list's columns 1..17 as the window's model shows them: column c holds sub-item
// c - 1 as subItem(row, c - 1) gives it (column 1 the empty item text).
template <class Row, class SubItem>
shellui::RowColumns<Row> SubItemColumns(SubItem subItem) {
    shellui::RowColumns<Row> cols(17);
    for (int c = 0; c < 17; ++c)
        cols[size_t(c)].text = [c, subItem](const Row& r) { return c == 0 ? QString() : subItem(r, c); };
    return cols;
}

// The Google Benchmark figures, printed before the program's own; false when the
// command line holds an argument Google Benchmark does not know.
inline bool RunBenchmarkFigures(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace bench
