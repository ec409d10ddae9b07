#pragma once
// Moving the glyphs of the chart rings to their slots and drawing their ticks and
// leaders; placing the point glyphs (formula points, manual, user, local axes,
// special, free-style, analysis) at a longitude on the current dial.
//
// Longitudes are arc-seconds; drawn angles follow the main wheel's harmonic
// (chart.DialHarmonic). Every glyph index is checked: an index outside a set
// changes nothing.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "wheel/wheelstate.h"

#include <functional>

namespace wheel {

// Radii of a chart ring's glyphs (ring 0..3) and reflected glyphs (ring 0..2).
struct RingGeometry {
    double glyphCentre = 0;
    double lineBase = 0;
    Rgb colour = 0;
};
RingGeometry RingGlyphGeometry(const WheelState& w, int ring);
RingGeometry MirrorGlyphGeometry(const WheelState& w, int ring);

// Context of one placement: the shared tables, the view's glyph flags and the wheel.
struct WheelContext {
    engine::ChartState& chart;
    engine::ChartView& view;
    WheelState& w;
};

void MoveRingGlyphs(WheelContext c, int ring);
void PlaceGlyphs(WheelContext c, int ring);
void DrawGlyphLeader(WheelContext c, int ring, int slot);
void MoveMirrorGlyphs(WheelContext c, int ring);
void PlaceMirrorGlyphs(WheelContext c, int ring);
void MoveSecondDirectedLabels(WheelContext c);
void DrawSecondDirectedLeaders(WheelContext c);
// The glyph imgStarO(18 + ring) at its point: the ring's Vertex, or the ayanamsa
// point in its place while the chart's DefaultAries asks for it.
void PlaceVertexPoint(WheelContext c, int ring);
engine::Angle VertexGlyphPosition(const engine::ChartState& chart, int ring);
// The ayanamsa point's label on ring 0..2 ("AYr", "AYt", "AYv"); empty for another ring.
QString AyanamsaPointLabel(int ring);
void DrawRingLeaders(WheelContext c, int ring);
void DrawLeaderLine(WheelContext c, int ring, const Item& glyph, engine::Angle position);
// Ticks and leaders of rings 0, 1, 2 and their reflections, in that order.
void RedrawAllGlyphRings(WheelContext c);

// --- point glyphs
void PlaceFormulaPointR(WheelContext c, int kind, engine::Angle position, int i);
void PlaceFormulaPointT(WheelContext c, int kind, engine::Angle position, int i);
void PlaceFormulaPointV(WheelContext c, int kind, engine::Angle position, int i);
void PlaceFormulaPointVR(WheelContext c, int kind, engine::Angle position, int i);
void PlaceMirrorFormulaPoint(WheelContext c, int ring, engine::Angle position, int i);
void PlaceManualPoint(WheelContext c, engine::Angle position);
void PlaceUserPoint(WheelContext c, engine::Angle position, int i);
void PlaceLocalAxisPoint(WheelContext c, engine::Angle position, int index);
void PlaceSpecialPoint(WheelContext c, int i, engine::Angle position, int ring);
void PlaceSpecialStarLabel(WheelContext c, engine::Angle position, int i);
void PlaceFreestylePoint(WheelContext c, int ring, engine::Angle position, int i);
void PlaceAnalysisMarker(WheelContext c, engine::Angle position);
// Set 0 radix, 1 directed, 2 cross-ring, 3 transit formula points; then the manual
// point (while the formula box is hidden) and the analysis marker.
void HideFormulaPoints(WheelContext c, int set, bool formulaBoxVisible);

// What a formula-point reset asks beyond the glyphs: the composer's press record,
// factor tables and stages, the focus and the re-composed radix point belong to
// their own owners. The caller of a reset implements what its window has; what it
// leaves does nothing.
class FormulaResetOwners {
public:
    virtual ~FormulaResetOwners() = default;
    virtual void ClearPressSources() {}       // entries 0 and 1 (0 is PressOffRadix)
    virtual void ClearFactorRows() {}         // the factor rows and stages of the reset
    virtual void RefocusRadixAries() {}       // double-click of imgStarR(0)
    virtual void ShowRadixFormulaPoint() {}   // ShowRadixFormulaPoint(0) on the cleared tables
    virtual void ClickHouseWorldAxis() {}     // click of lblAxis(HouseWorld)
};
// Hides the formula result glyphs and their labels, then clears the press sources
// and factor rows through the owners. Both reflected radix formula glyphs are hidden.
void HideFormulaGlyphs(WheelContext c, FormulaResetOwners* owners = nullptr);
// The full reset of the formula points, in the order the wheel relies on: the
// lunation glyphs and labels go, the focus returns to the radix ring when it was on
// a point glyph, the composer starts afresh (ComposerState 0) and the radix point
// is re-composed, after which the result glyphs and the formula stars are hidden.
void ResetFormulaPoints(WheelContext c, FormulaResetOwners* owners = nullptr);

// The ring of a formula star read back from its colour; -1 for any other colour.
int FormulaStarRing(Rgb colour);

}  // namespace wheel
