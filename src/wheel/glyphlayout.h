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

#include <span>

namespace wheel {

// How one ring of glyphs is spread: factors 1..factors take slots 1..factors (slot 0
// holds factor 0 and never moves), neighbours at least `gap` degrees apart, pushed
// in at most `passes` passes, upwards (towards larger angles; the highest slots are
// then pulled back under 360) or downwards (the reflected glyphs; the lowest slots
// are then held above 0). At most `clamped` slots are pulled back or held.
struct SpreadProfile {
    int factors = 21;
    double gap = 5;
    int passes = 22;
    bool downward = false;
    int clamped = 10;
};
// The main wheel's profiles: a ring spread upwards in 22 passes, its reflected
// glyphs downwards in 11, both with the ring's gap (SpreadGap).
SpreadProfile RingSpreadProfile(double gap);
SpreadProfile MirrorSpreadProfile(double gap);
// A harmonic dial's ring: factors 1..factors (its LastFactor) spread upwards in at
// most factors + 1 passes, the ten highest pulled back under 360. The caller zeroes
// the work element after the last factor, so every layout starts alike.
SpreadProfile DialSpreadProfile(int factors, double gap);

// Spreads one ring. angles: factors 0..n (arc-seconds on the drawn circle); a factor
// exactly at the Aries point is nudged there by one arc-second. work: n + 2 values;
// its last element is compared with slot n while pushing upwards and keeps what the
// previous spread left in it (a caller that wants none sets it to 0). slotFactor and
// slotAngle (n + 1 each) receive the factor in each slot, ties in factor order, and
// the slot's angle in whole degrees (rounded half to even). Arrays shorter than the
// profile asks for leave everything as it was.
void SpreadGlyphs(const SpreadProfile& profile, std::span<engine::Angle> angles, std::span<double> work,
                  std::span<int> slotFactor, std::span<int> slotAngle);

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
