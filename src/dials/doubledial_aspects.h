#pragma once
// The double dial's aspect figures over its rings: the ring-13 aspects (every pair of
// the undivided ring's factors in a hard or zodiacal aspect as a chord on that ring's
// circle, the harmonic dial's search with the double dial's rules), and the picture
// lines of the main window's hit list between the outer chart's glyphs and the
// glyphs mirrored about the pointer. Both draw into the record's canvas and last
// until the next redraw.
#include "dials/doubledial.h"
#include "dials/ringaspects.h"
#include "wheel/dialreplot.h"

#include <optional>
#include <vector>

namespace engine {
struct ChartState;
struct ChartView;
}  // namespace engine

namespace dials::doubledial {

// The orb options the ring aspects read, taken from the chart at a full redraw (the
// boxes chkOrb2230 and CheckOrb60 stay the record's).
void TakeAspectOrbOptions(DoubleDialRecord& d, const engine::ChartState& chart);

// The ring-pair aspects of ringA's factors 1..lastFactor (0 as well on ring 2) with
// ringB's 0..lastFactor: the zodiacal ones first, then the hard ones, every aspect
// found drawn (no mode, no switches). Tested on RingPositions, drawn between the
// same values; MC and AS widen the orb on every ring; no glyph visibility is tested.
// kind has no effect. Nothing before the orb options were taken, nor for rings
// outside 0..13; lastFactor is kept to 22.
void DrawRingAspects(DoubleDialRecord& d, int ringA, int lastFactor, int ringB, int kind);
// The zodiacal aspects 10..21 of a ring pair alone.
void FindRingAspects(DoubleDialRecord& d, int ringA, int lastFactor, int ringB);
// One chord on the 360-degree ring's circle (RadiusSlots(9); radiusRing is not used)
// between longitudes angleA and angleB (arc-seconds, drawn unfolded), its aspect
// circle grey, chord, mark and glyph in AspectChordColours(class).
void DrawAspectChord(DoubleDialRecord& d, int radiusRing, Angle angleA, Angle angleB, int markRing, int aspectClass);

// The numbers of a hit-list row that draws a picture line on this dial, nullopt for
// any other row: its chart is the outer chart, its third column no cross-ring marker
// ("-", "+", "*"), its aspect index below 9 (or odd and 9 or more on the 45 and
// 22.5-degree sizes), its factors glyphs and its orb a number, and the outer chart's
// glyph of A shown. DrawPictureLines draws the rows it accepts.
std::optional<ListRowNumbers> PictureLineOf(const DoubleDialRecord& d, const wheel::DialHitRow& row);
// Key 6: the picture lines of the hit list's rows, last row first; nothing while the
// outer chart's captured date or time is no longer the main window's.
void DrawPictureLines(DoubleDialRecord& d, const engine::ChartView& view, const std::vector<wheel::DialHitRow>& rows);
// Lines between factors idx1 and idx2 (glyph indices) with circles at their glyphs:
// idx 0 the outer chart ring (imgStarT) with the mirrored ring (imgStarV), 1 the
// reflected ring (imgStarR) with ring 3 (imgStarV2). LineColor is the aspect index
// (below 9 the aspect line colours, else olive); the first line is dotted when
// |Orbit| (degrees) exceeds 1.01. Nothing unless imgStarT(idx1) and imgStarV(idx2)
// are shown, nor for another idx.
void PlotLineStarCircle(DoubleDialRecord& d, int idx, int idx1, int idx2, int LineColor, double Orbit);

}  // namespace dials::doubledial
