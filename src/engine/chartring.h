#pragma once
// Computing one chart ring (0 radix, 1 transit) into a chart copy: place, clock,
// positions, declinations and houses, then the midpoint pass (midpoints, dial
// folding, reflected points) and the glyph visibility.
//
// The engine knows no window and writes no caption: what other layers redo after
// the ring (the shown picture markers and free-style points, the stale notice) and
// the values of the ring's captions come back as RingChanges for the caller; the
// caption texts are made by engine/ringcaptions.h.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ringchanges.h"

#include <QString>

namespace engine {

// --- ring computation -----------------------------------------------------------
// Computes ring 0 or 1 from the view's picker date, time box and place combo.
// Does nothing while view.ChartResetBusy; in view.TypedDateMode runs CalcChartAlt.
// Other rings are ignored. The changes name the shown composed points of the ring
// and the shown free-style points to recompute, and mark the ring stale.
RingChanges CalcChart(ChartState& state, ChartView& view, int ring);
// The typed-date form: the date from txtDate[ring + 2] (any era and calendar), the
// time from txtTime[ring + 2].
RingChanges CalcChartAlt(ChartState& state, ChartView& view, int ring);

// Takes the ring's place from the combo: a built-in row (zone 7) or the hand-typed
// fields, filled with Bangkok's when their EW field is empty. A row or field that
// cannot be read keeps the previous latitude, longitude or zone.
void ApplyChartPlace(ChartState& state, ChartView& view, int ring);

// The span of the main wheel's harmonic in arc-seconds, round(1296000 / harmonic);
// 0 when the harmonic cannot fold (zero, negative, not finite).
Angle DialSpan(double harmonic);

// DialPositions and DialAngles of one cell (ring 0..6, factor 0..22): the position
// folded into the wheel's span and its angle on the full circle. Left as they
// were when the harmonic cannot fold; other indices change nothing.
void FoldDialCell(ChartState& state, int ring, int k);
// The same for MirrorDialPositions and MirrorDialAngles from MirrorPositions.
void FoldMirrorDialCell(ChartState& state, int ring, int k);

// The midpoint pass of a ring (any ring 0..6): reflected points (when the mirror
// check boxes ask for them), the whole MidpointTable square (which leaves every
// position of the ring reduced into 0..1295999), DialPositions and DialAngles.
void MidpointPass(ChartState& state, const ChartView& view, int ring);

// The date line of a picker ring: Thai weekday, Thai date, time.
QString ChartDateLine(const ChartView& view, int ring);
// The place line of a ring as the date label shows it (after the date line).
QString ChartPlaceLine(const ChartState& state, const ChartView& view, int ring);

}  // namespace engine
