#pragma once
// The chart's houses and axes on the 360-degree wheel: the choice of the house
// system, the cardinal labels that turn the face, the face turn of a focused
// factor, and the progressed points a direction computation returns put on this
// wheel.
#include "engine/ringchanges.h"
#include "wheel/redraw.h"

#include <functional>

class QObject;

namespace wheel {

// Where a factor's focus turns the 360-degree house wheel: the face angle in
// degrees (0..360) and the pointer arm that carries the arrow (FocusFrameKind).
// Ring 0..2, factor 0..22; the Aries point turns to HouseWorld * 90 with the
// cardinal labels' arm 4. Factors outside the tables give angle 0, arm 4.
struct FaceTurn {
    double angle = 0;
    int frameKind = 4;
};
FaceTurn HouseWheelTurn(const engine::ChartState& chart, int ring, int factor);

// Focuses the houses of a ring's factor: HouseListFocus, LastGlyphCode (the
// factor the equal houses start from), FocusPoint (the factor's glyph, whose
// double-click the next re-focus runs), FocusFrameKind and FaceAngle. Nothing is
// redrawn here.
void FocusHouseFactor(ChartRedraw& redraw, int ring, int factor);

// A choice in cboHouseSystem (list index 0..16; others change nothing and return
// an empty text): the index becomes the house system of every later computation,
// rings 0 and 1 are redrawn with the hit list held, then ring 2. While no chart
// factor is focused (the Aries point, the houses of the world) the choice first
// focuses the radix MC glyph, so the wheel shows the cusps of the system just
// chosen (equal houses from the MC for "Equal"); the re-focus of the redraw then
// runs the MC's double-click like any other focus. Returns the caption of lblHouseSystem.
QString HouseSystem_Click(ChartRedraw& redraw, int listIndex);

// Click or double-click on the cardinal label lblAxis(i), i = 0..3: the face turns
// to i * 90 with every arm marked (FocusFrameKind 4) and all rings are re-placed.
void AxisLabel_Click(ChartRedraw& redraw, int i);

// The progressed points a computation of the directed ring returned, placed on the
// transit ring of this wheel (nothing when the transit is not after birth).
void PlaceProgressedPoints(WheelContext c, const engine::RingChanges& changes);

}  // namespace wheel
