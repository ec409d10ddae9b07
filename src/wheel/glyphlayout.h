#pragma once
// Spreading the glyphs of one chart ring so that they do not overlap: every factor
// 1..21 gets one slot with a whole-degree display angle at least a gap g apart
// from its neighbours (g = 4 on the transit ring or while the inner rings are
// drawn large, else 5), slot 0 holds factor 0 at its own angle.
//
// Ties: factors at the same dial angle take consecutive slots in index order, so
// every factor is shown once however many share the angle.
#include "engine/chartstate.h"
#include "wheel/wheelstate.h"

namespace wheel {

// The gap in degrees for a ring under the current radius offset.
double SpreadGap(const WheelState& w, int ring);

// Ring 0, 1 or 2 from DialAngles; nudges a factor exactly at the Aries point by one
// arc-second in the shared table. Other rings do nothing.
void LayoutRingGlyphs(engine::ChartState& chart, WheelState& w, int ring);
// Reflected glyphs of ring 0, 1 or 2 from MirrorDialAngles, spread downwards.
void LayoutMirrorGlyphs(engine::ChartState& chart, WheelState& w, int ring);
// The directed ring (2) and the second-directed labels (3) from the radix slots by
// DirectionMode. Returns true when the result box is to be cleared.
bool LayoutDirectedRing(engine::ChartState& chart, WheelState& w);
// The reflected directed glyphs from the radix mirror slots.
void LayoutDirectedMirrors(engine::ChartState& chart, WheelState& w);

}  // namespace wheel
