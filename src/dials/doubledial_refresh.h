#pragma once
// The double dial's redraws: the opening defaults, the colour scheme, the ring
// layout for the picture's side, the background, the full redraw in its fixed order
// and the fast redraw of a drag. Each fills the record's drawing list (canvas) and
// places its labels (glyphs, face numbers, extra points, readouts); the window shows
// what the record holds. A redraw never re-enters: one asked for while RefreshBusy
// is set returns at once, and running it once afterwards is the caller's.
#include "dials/doubledial.h"

namespace engine {
struct ChartState;
struct ChartView;
}  // namespace engine

namespace dials::doubledial {

// Opening, steps 3 to 6: DialReady off, LastFactor 21, ReplayKey 0, the tables and
// sizes (InitDialTables), DialArc 0, the colours (SetDialColours). The window then
// fits itself and sets DialReady.
void OpenDoubleDial(DoubleDialRecord& d);

// The scheme of options 9 ("จุดดำแดง") and 13 ("ขาว"): the colour tables and the
// ring glyph colours. The arrays options 4, 6 and 7 recolour (imgStarVM, imgStarTM,
// imgStarV2) take the scheme's colour into their record fields, which keep the
// colour an option click sets until the next scheme.
void SetDialColours(DoubleDialRecord& d);

// ComputeRingLayout for the picture's side (fit.DialSide) and the record's options
// and size into d.layout.
void LayoutDialRings(DoubleDialRecord& d);

// Bands, ring circles, the 360-degree ring's circle with its scale or (option 15)
// its factors' aspects, lblHarmonicText, Caption and lblAgeVisible, into the canvas
// (which the caller cleared). The aspects read the orb options of the last full
// redraw and the record's chkOrb2230 and CheckOrb60.
void DrawDialBackground(DoubleDialRecord& d);

// The full redraw: the chart capture (LoadDialData), the background, the spread and
// every shown ring's glyphs with their legs, tick rings, face, pointer, readouts and
// extra points; the legs, circles and orb windows of the mouse are hidden.
// Nothing while DialReady is off or a redraw runs. The points evaluate with what
// `more` gives beyond the chart (the team place and the place reader of the formula
// services); without it a team-place formula has no team place.
void RefreshDial(DoubleDialRecord& d, const engine::ChartState& chart, const engine::ChartView& view,
                 const DialSource* more = nullptr);

// Shows extra point imgStarPro(index 1..8) at a longitude on marker set 4 (just
// outside ring 1's boundary) or 5 (on the other chart's boundary), folded into the
// dial; any other set or index moves nothing.
void PlaceProPoint(DoubleDialRecord& d, int set, Angle longitude, int index);

// The fast redraw of a drag at LiveDialAngle: background, the shown rings' glyph
// legs, tick rings, face and pointer; the rings are not rebuilt, no label moves and
// the orb windows are cleared.
void RedrawDialFast(DoubleDialRecord& d);

}  // namespace dials::doubledial
