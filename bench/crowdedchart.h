#pragma once
// The double dial benchmarks' crowded chart: the Bangkok pair with its factors
// pressed together, the radix factor f at 100 + f/4 degrees, the transit at
// 101.5 + 0.3 f degrees with the odd ones half a circle on, and a 30-degree arc, so
// that every ring pushes most of its glyphs apart and draws their legs.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include "benchchart.h"

namespace bench {

struct CrowdedChart {
    engine::ChartState chart;
    engine::ChartView view;
    CrowdedChart() {
        CalcBangkokCharts(chart, view);
        for (int f = 1; f < engine::kFactorCount; ++f) {
            chart.ChartPositions[0][f] = 360000 + 900 * f;
            chart.ChartPositions[1][f] = (365400 + 1080 * f + (f % 2) * 648000) % engine::kFullCircle;
        }
        chart.ChartPositions[2][0] = 30 * 3600;
        view.lblShow = {QStringLiteral("Radix"), QStringLiteral("Transit")};
    }
};

}  // namespace bench
