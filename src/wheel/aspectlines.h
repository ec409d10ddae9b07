#pragma once
// The aspect lines of a pressed glyph or point on the main wheel: a line from the
// pressed factor (or point) to every factor of a ring that is in aspect with it,
// with an aspect sign on the line whose tool tip names the aspect, e.g.
// SUr=MOt[90|1:05]. The lines are the wheel's LineAspect / lblAspectSign items.
//
// Slots: the lines take slots 0..17 in turn (AspectLineCounter, wrapping), so the
// lines 18 (the arc line of a relation row) and 19 (the hit annotation) that other
// displays own are never overwritten; slot 20 is the grey connector between the
// glyph rings.
//
// Also here: the aspect circle's angle boxes and redraw, the redraw of the last
// pressed glyph's lines after a date edit, and the conjunction marks of the
// 45-degree dial.
#include "wheel/glyphplace.h"

#include <QString>
#include <functional>
#include <vector>

namespace wheel {

constexpr int kAspectLineSlots = 18;

// One line drawn: its slot, the target factor and ring, the aspect index and the tip.
struct GlyphAspectLine {
    int slot = 0;
    int ring = 0;
    int factor = 0;
    int aspect = 0;
    QString toolTip;
};

// Hides every aspect line and sign and starts the slots again at 0.
void ClearAspectLines(WheelState& w);

// Lines from factor `factor` of ringA to factors 0..lastFactor of ringB in the
// 45-degree module (22.5 with chkOrb2230), then the soft pass while CheckAspectSoft.
std::vector<GlyphAspectLine> ShowGlyphAspects(WheelContext c, int ringB, int lastFactor, int ringA, int factor);
std::vector<GlyphAspectLine> ShowGlyphSoftAspects(WheelContext c, int ringB, int lastFactor, int ringA, int factor);
// Lines from a point (arc-seconds) of ringA to the factors of ringB; use2230 not 0
// selects the 22.5-degree module.
std::vector<GlyphAspectLine> ShowFormulaGlyphAspects(WheelContext c, int ringB, int lastFactor, int ringA,
                                                     engine::Angle point, int use2230);
std::vector<GlyphAspectLine> ShowFormulaGlyphSoftAspects(WheelContext c, int ringB, int lastFactor, int ringA,
                                                         engine::Angle point);

// The lines of factor glyph `factor` of `ring` against every ring that is shown
// (its glyph 22 visible) and chosen on Toolbar2: the glyph's own ring first, then
// the others in the order radix, transit, directed.
std::vector<GlyphAspectLine> ShowPressedGlyphAspects(WheelContext c, int ring, int factor);
// The same for a point of pointRing: rings radix, transit, directed in turn.
std::vector<GlyphAspectLine> ShowPressedPointAspects(WheelContext c, int pointRing, engine::Angle point);

// After a date or time edit: the lines of the last pressed glyph again. code is
// factor (radix), factor + 100 (transit) or factor + 200 (directed).
std::vector<GlyphAspectLine> RedrawGlyphAspects(WheelContext c, int code);

// A click on aspect sign i hides its line and sign.
void lblAspectSign_Click(WheelState& w, int i);
// The shown aspect sign at a point of the picture (the one drawn last where signs
// overlap), else -1. A click on the bare picture there is the sign's.
int AspectSignAt(const WheelState& w, double x, double y);

// The aspect circle: box index 0..9 toggles the angles of chkAspect(index); 10 shows
// them all (layer 16 switched on). Nothing happens while the aspect panel is hidden.
// `repaint` repaints the face with the plain dial background set; `fill` draws the
// pair's chords (FillAspectGrid mode 2).
struct AspectCircleServices {
    std::function<void()> repaint;
    std::function<void(int firstRing, int secondRing)> fill;
};
void DrawAspectCircle(WheelContext c, int index, const AspectCircleServices& services);
// The pair of rings the aspect circle (and the special-point toolbar's aspect grid)
// shows, from the rings on the wheel (engine::RingShown), the first match winning:
// the directed ring alone (2, 2), the transit alone (1, 1), transit and radix
// (1, 0), transit and directed (1, 2), directed and radix (2, 0), else (0, 0).
std::pair<int, int> AspectCircleRings(const engine::ChartView& view);

// Circles round conjunct factors of ring A and ring B on the 45-degree dial.
void MarkConjunctions(WheelContext c, int ringA, int last, int ringB);

}  // namespace wheel
