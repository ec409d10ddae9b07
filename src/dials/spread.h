#pragma once
// The glyphs of a ring pushed apart so that they stay legible, the directed rings
// given the radix spread turned by the arc, the house dials turned to the
// Ascendant, and the legs joining each glyph to its true place.
#include "dials/dialstate.h"

namespace dials {

// SpreadOrder and SpreadAngles of a chart ring from RingAngles (factors 0..LastFactor).
void LayoutRingGlyphs(HarmonicDialState& s, int chartRing);
// Rings 2 and 3: the radix spread turned by the arc (+ for 2, - for 3).
void OrderRingGlyphs(HarmonicDialState& s, int chartRing);
// Turns a ring's spread and true angles so the house chart's Ascendant lies at 90.
void TurnRingForHouses(HarmonicDialState& s, int chartRing);
// The legs of one chart ring: own tick, neighbour ticks, leader line to the glyph.
void DrawGlyphLegs(HarmonicDialState& s, int chartRing);
// True-position ticks of one ring on another ring's circle (circle 0, 1 or 2).
void MarkRingPositions(HarmonicDialState& s, int chartRing, int circle);

}  // namespace dials
