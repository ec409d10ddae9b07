#pragma once
// The mouse on the formula result points of the main wheel (imgStarUra, imgStarUraT,
// imgStarUraV, the cross points imgStarUraVR, their reflected twins and the directed
// labels imgStarUraV2): what a press records and asks of the picture, what the
// hover marks, and what a drop onto a result point composes: a formula for the
// formula box, a formula star text, the picture continued with a factor, or the
// point's explanation.
//
// The rules read and write the composer's press record (wheel/composer.h); what they
// hand on goes through ComposerActions (formula box, formula stars, user points,
// double-click) and PointMouseActions (the explanations, owned elsewhere). Every
// glyph index and every index a dropped control carries is checked before use: an
// index outside its set composes nothing.
#include "wheel/composer.h"

#include <QStringList>
#include <array>
#include <functional>

namespace wheel {

// State of the result points' mouse that is not the composer's.
struct PointMouseState {
    // The glyph of each set (radix, transit, directed) pressed last.
    std::array<int, 3> PressedFormulaPoint{};
    // Which result glyph the delayed tool tip labels (0..2 radix, 3..4 radix twins,
    // 5..7 directed, 8..9 directed twins, 10..16 transit, 17..18 transit twins,
    // 19..21 cross, 22 manual) and the ticks counted since the pointer came.
    int TooltipTarget = -1;
    int TooltipTicks = 0;
    // The name labels lblShowStarUraR, lblShowStarUraT, lblShowStarUraV (0..2) and
    // lblShowStarUraVR (0..1): caption and anchor (the glyph's left, its top + 11);
    // their visibility is the view's flag of the same name.
    std::array<std::array<Item, 3>, 4> NameLabels{};
};

struct PointMouseActions {
    // The explanation of glyph n of a result set (SetUra, SetUraT, SetUraV, SetUraVR).
    std::function<void(int set, int glyph)> Explain;
    // The formula box's text was written from here (no evaluation): show it.
    std::function<void()> FormulaBoxChanged;
};

// The sets handled here.
bool IsFormulaResultSet(int set);
// The glyphs whose presses and moves the formula points' mouse takes (the result
// sets, the reflected composed points, the second directed set); the composer
// leaves them to it.
bool IsPointMouseSet(int set);
// The ring a result set composes in: 0 radix, 1 transit, 2 directed; -1 for others
// (the cross set included).
int ResultSetRing(int set);
// The factors a picture marker (glyph n 0..2 of SetUra, SetUraT, SetUraV) carries
// when it is dragged to another window (the payload's cells, DragKind::Factors):
// A and B of the midpoint, A, B and C of the two pictures; a cross-ring midpoint
// (glyph n 0..2 of SetUraVR) its pair; empty for any other glyph.
QStringList MarkerDragFactors(const PressRecord& p, int set, int n);

// What a press on a result point asks of the picture beyond the records.
struct PointPressOutcome {
    bool startDrag = false;
    bool hide = false;
    int circleColour = -1;     // a circle round the glyph (colour entry n + 10)
    bool aspectLines = false;  // the point's aspect lines against the chosen rings
    int nameLabel = -1;        // a name label shown: its set row (0 R, 1 T, 2 V, 3 VR)
    bool glyph2Shown = false;  // the A/B//C glyph of the set placed
};

// MouseDown on glyph n of a result set (button 1/2/4, shift 0..3). Checks n.
PointPressOutcome PressFormulaPoint(ComposerContext c, ComposerActions& a, const PointMouseActions& pa,
                                    PointMouseState& s, int set, int n, int button, int shift);

// MouseMove over glyph n of a result set (or a reflected twin, or a directed label):
// the tool-tip target, the circles over the point's factor glyphs and, on the
// 360-degree wheel, the lines of its picture. True when something on the picture changed.
bool HoverFormulaPoint(ComposerContext c, ComposerActions& a, PointMouseState& s, int set, int n);

// The drop of source onto glyph n of imgStarUra, imgStarUraT, imgStarUraV or
// imgStarUraVR. A source of another window composes nothing (at most the
// explanation shows).
void DropOnFormulaPoint(ComposerContext c, ComposerActions& a, const PointMouseActions& pa, int set, int n,
                        const DropItem& source);

// The texts the drops compose, for the callers above and the tests.
// {A}l+{B}l-{X}{x} of a factor dropped on a midpoint point of another ring.
QString MidpointWithFactorText(const PressRecord& p, int ring, int factor, int factorRing);
// The user-point code {K} of imgStarO(k): the axis codes for 10, 11, 14, 15, else the
// point's formula text; empty for an index outside the table.
QString UserPointCode(const formula::FormulaState& f, int k);
// The formula of a radix (ring 0) or directed (ring 2) glyph n combined with the
// other ring's glyph n; empty for n outside 0..2 or another ring.
QString CombinedPointText(const PressRecord& p, int ring, int n);

}  // namespace wheel
