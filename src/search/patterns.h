#pragma once
// Planet patterns: aspect figures of three or four factors in the current charts.
// A figure is a pair of factors i, j of the pair ring (the aspect grid's column
// ring) and an apex k of the apex ring, so transit or directed factors can close
// a radix pair: T-squares and their 45- and 135-degree kin, yods, grand trines,
// wedges, the 30-, 60-, 72- and 144-degree "T" figures, and on request the
// four-factor figures (grand crosses, kites, mystic rectangles).
//
// Positions are read from ChartPositions and the pair's midpoint from MidpointTable;
// factors 0..21 take part. Nothing is changed.
#include "engine/chartstate.h"
#include "wheel/plot.h"

#include <QString>
#include <array>
#include <vector>

namespace search {

// One row of lvwPlanetPattern: sub-items 0..8 (0 empty, 1 name, 2 apex glyph, 3 pair
// glyphs, 4 i, 5 j, 6 k, 7 fourth factor's glyph, 8 its index) and the factors.
struct PatternRow {
    QString name;
    int k = 0, i = 0, j = 0;
    int p = -1;   // the fourth factor, -1 for none
    std::array<QString, 9> cells;
};

// The search of the pattern frame. With `pattern22` the 45-degree pairs give
// "T22.5" rows. The rows come sorted by name (ascending, stable).
std::vector<PatternRow> FindPlanetPatterns(const engine::ChartState& chart, int pairRing, int apexRing,
                                           bool pattern22);
// The second search: extends the rows present by four-factor figures (rows it adds
// are not visited); the list is not sorted again.
void FindPlanetPatterns2(const engine::ChartState& chart, int pairRing, int apexRing, std::vector<PatternRow>& rows);

// The name of a three-factor figure from the pair class P and the apex class Q;
// empty when that combination is not listed.
QString PatternName(int pairClass, int apexClass, bool pattern22);

// The meaning text of a clicked row from the looked-up meanings of the pictures
// i/j = k and i/j = p (empty meanings add nothing). `previous` is the box's text,
// kept when the apex picture has no meaning.
QString PatternMeaningText(const engine::ChartState& chart, const PatternRow& row, const QString& meaningK,
                           const QString& meaningP, const QString& previous);

// The figure of a row on the 360-degree wheel, for the wheel to draw: picture lines
// apex-i, i-j, j-apex and, with a fourth factor, apex-p, i-p, j-p (else LineStar
// 3..12 hidden); imgCircle(0) on the apex glyph of the apex ring. An empty figure
// (nothing drawn) for a bad ring or factor.
wheel::PictureFigure DrawPatternFigure(const engine::ChartState& chart, const PatternRow& row, int pairRing,
                                       int apexRing);

}  // namespace search
