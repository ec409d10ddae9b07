#pragma once
// The aspect figures of the harmonic dial over its glyph rings: chords between the
// factors of two rings in hard (and zodiacal) aspect on an inner circle, the main
// window's hit-list relations as lines and circles, the highlight of a picked glyph,
// and the conjunction circles of the arc dials. Everything is drawn into the canvas
// and lasts until the next redraw.
#include "dials/dialstate.h"

namespace dials {

// Class and orb of one pair of ring longitudes for the ring-pair chords: the class
// (0..8 in the 45-degree module, 9 the 22.5 family in the 22.5-degree module), the
// orb in arc-seconds and whether the pair is in aspect.
struct RingAspectHit {
    int aspectClass = 0;
    Angle orb = 0;
    bool hit = false;
};
RingAspectHit HardRingAspect(const engine::ChartState& options, bool module2230, bool orb60, int ringA, int j,
                             int ringB, int i, Angle a, Angle b);

void DrawRingAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB, int kind);
void FindRingAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB);
void DrawAspectChord(HarmonicDialState& s, int radiusRing, Angle angleA, Angle angleB, int markRing, int aspectClass);
// The arc dials' conjunction circles of one ring (the redraw calls it per ring).
void DrawArcDialAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB);

// Keys 5, 6, 7: mode 2 circles only, 0 midpoint lines of 90 degrees and up, 1 of 45.
// Nothing unless the dial shows the main window's charts.
void DrawAspectLines(HarmonicDialState& s, const DialSource& src, int mode);
// The rows of the hit list that mode draws as lines (from the last row to the first).
bool ListLineDrawn(const HarmonicDialState& s, const wheel::DialHitRow& row, const formula::HitRequest& request,
                   int mode);

void PlotLineStar(HarmonicDialState& s, int idx, Angle St1, Angle St2, int Posi, int LineColor, double Orbit);
void PlotCircleStar(HarmonicDialState& s, int imgIdx, int imgTemp, int LineColor);
void PlotCircleStarOne(HarmonicDialState& s, int imgIdx, int imgTemp, int LineColor);

}  // namespace dials
