#pragma once
// Computing one chart ring (0 radix, 1 transit) of the main window into the shared
// chart tables: place, clock, positions, declinations and houses, then the midpoint
// pass (midpoints, dial folding, reflected points), the glyph visibility and the
// ring's caption labels, and last the stale notice to the open analysis windows.
//
// The engine knows no window: what the windows show is written into a ChartView,
// and the recomputations that belong to other layers (picture markers, free-style
// points) and the stale notice go through the callbacks below.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QString>
#include <functional>

namespace engine {

// Recomputations owned by the picture and formula layers; an unset hook is skipped.
struct ChartHooks {
    // (set: 0 radix, 1 transit, 2 directed; k: marker 0..2) re-plots a composed picture point.
    std::function<void(int set, int k)> ComposePicturePoint;
    // (k: 0..17) recomputes a visible free-style point.
    std::function<void(int k)> RecalcFreestylePoint;
    // (kind, value, glyph) places a progressed point on the wheel.
    std::function<void(int kind, Angle value, int glyph)> PlaceFormulaPointT;
};
ChartHooks& Hooks();

// --- stale notice -------------------------------------------------------------
// Every computation of ring 0 or 1 ends by calling the subscribers with the ring:
// the formula listing resets itself after a radix computation, the solar-arc
// windows enable their refresh button after either.
using ChartStaleHandler = std::function<void(int ring)>;
// Returns an id for UnsubscribeChartStale; a window unsubscribes when it closes.
int SubscribeChartStale(ChartStaleHandler handler);
void UnsubscribeChartStale(int id);
void ChartStaleSignal(int ring);

// --- ring computation -----------------------------------------------------------
// Computes ring 0 or 1 from the view's picker date, time box and place combo.
// Does nothing while view.ChartResetBusy; in view.TypedDateMode runs CalcChartAlt.
// Other rings are ignored.
void CalcChart(ChartState& state, ChartView& view, int ring);
// The typed-date form: the date from txtDate[ring + 2] (any era and calendar), the
// time from txtTime[ring + 2].
void CalcChartAlt(ChartState& state, ChartView& view, int ring);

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
// The place line of a ring as the date label shows it (after the date line). A
// combo with no selection first selects the built-in place its text begins with.
QString ChartPlaceLine(const ChartState& state, ChartView& view, int ring);

}  // namespace engine
