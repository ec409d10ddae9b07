#pragma once
// Charts and requests for the picture scan tests: random positions in rings 0..3 with
// their midpoint tables, and a request with every glyph shown.
#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "picturetools/picturerow.h"
#include "../../bench/pictureplain_common.h"

#include <QString>
#include <random>

namespace scanfixture {

using engine::Angle;

inline void FillMidpoints(engine::ChartState& chart) {
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f)
            for (int g = 0; g < engine::kFactorCount; ++g) {
                Angle x = chart.ChartPositions[r][f], y = chart.ChartPositions[r][g];
                chart.MidpointTable[r][f][g] = engine::RoundHalfEven(engine::Midpoint(x, y));
            }
}

inline engine::ChartState RandomChart(unsigned seed) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<Angle> pos(0, 1295999);
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f) chart.ChartPositions[r][f] = pos(rng);
    // The Aries point of the radix and transit rings; the directed ring's factor 0 is its arc.
    chart.ChartPositions[0][0] = chart.ChartPositions[1][0] = 0;
    FillMidpoints(chart);
    return chart;
}

inline picturetools::PictureScanRequest AllShown() {
    picturetools::PictureScanRequest r;
    r.glyphs.imgStarR.fill(true);
    r.glyphs.imgStarT.fill(true);
    r.glyphs.imgStarV.fill(true);
    return r;
}

using plainpictures::Glyph;
using plainpictures::RingMark;
using plainpictures::RoundEven;

}  // namespace scanfixture
