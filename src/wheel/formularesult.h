#pragma once
// The formula result points of the main wheel as plain functions: the texts that
// explain a composed midpoint A/B, picture A+B-C or A/B//C of the radix, transit and
// directed rings and a midpoint across two rings (partial values, meanings, the
// special formula, the Sabian symbol, the arcs after which directed factors reach
// the point, the personal hits or the direction report), the texts of the special
// transit points, the reflected twins' values, tool tips and click texts, and how a
// double-click on a result glyph turns the wheel.
//
// Positions are whole arc-seconds (0..1295999); factor indices 0..22; texts join
// their lines with CR LF. Nothing here touches a widget: the window writes the
// returned texts into the result box and asks the hit list for the request.
#include "engine/chartstate.h"
#include "formula/hittexts.h"
#include "formula/formulapoints.h"
#include "wheel/focus.h"

#include <QString>
#include <array>

namespace wheel {

// A ring's factor rows of the composed pictures: 0 the midpoint A/B, 1 the picture
// A+B-C, 2 its A/B//C copy, 3 the last midpoint drop; slots A, B, C.
using FormulaRows = std::array<std::array<int, 3>, 4>;

// Everything of the window the explanations read besides the chart tables.
struct ExplainInputs {
    const engine::ChartState& chart;
    const MeaningLookups& look;
    formula::HitOptions options;
    int use2230 = 0;               // chkOrb2230
    // CheckTransit ticked and a transit moment other than the birth.
    bool transitCondition = false;
};

// What an explanation hands back: the result box's new text, the memo window's
// text (written only when memoWritten), and the point hit list's request.
struct FormulaPointText {
    QString result;
    QString memo;
    bool memoWritten = false;
    formula::HitRequest hits;
    bool listHits = false;
};

// "F(r)|F(r+s)|F(r+2s)" with r = d modulo `module` (d taken into 0..1295999 first),
// F FormatDegMin or, with rounded, FormatDegMinRounded.
QString ArcTriple(engine::Angle d, engine::Angle module, engine::Angle step, bool rounded);
// x - y with a full circle added once when negative.
engine::Angle Difference(engine::Angle x, engine::Angle y);
// Half of an angle, rounded half to even.
engine::Angle HalfEven(engine::Angle d);

// The report of a midpoint (kind 1, c ignored) or a picture A+B-C (kind 2) over the
// four rings: per ring, the ring mark, the formula and what falls on its value there;
// empty when nothing hits.
QString FormulaPointReport(const engine::ChartState& chart, const formula::HitOptions& options, int a, int b,
                           int c, int kind, int use2230);

// The explanation of glyph i (0 midpoint, 1 picture, 2 A/B//C) of the radix (ring
// 0), transit (ring 1) or directed (ring 2) result set, from the ring's rows (the
// glyph's own row: 0 for glyph 0, 1 for glyph 1, 2 for glyph 2) and the glyph's value
// V. Transit glyphs 3..6 are the special transit points (V ignored: their values are
// the chart's). A bad ring, glyph or factor gives an empty result.
FormulaPointText ExplainFormulaPoint(const ExplainInputs& in, int ring, int i, const FormulaRows& rows,
                                     engine::Angle value);

// The explanation of cross-ring glyph i (0 transit A / radix B, 1 transit A /
// directed B, 2 directed A / radix B) with its factors and value.
FormulaPointText ExplainDirToRadixPoint(const ExplainInputs& in, int i, const std::array<int, 2>& factors,
                                        engine::Angle value);

// The reflected twin of glyph k (0 or 1) of a ring's result set: the radix and
// transit twins reflect the glyph's value, the directed twin is composed from the
// reflected directed positions of its factors. -1 for a bad ring, glyph or factor.
engine::Angle MirrorFormulaPointValue(const engine::ChartState& chart, int ring, int k, const FormulaRows& rows,
                                      engine::Angle glyphValue);
// Its tool tip: "(" A x "/" B x ") " or "(" A x "+" B x "-" C x ") " in factor glyphs,
// then FormatPosTriple of the value.
QString MirrorFormulaPointTip(int ring, int k, const FormulaRows& rows, engine::Angle value);
// The click on reflected glyph i of a ring's twins: its hit request and text.
FormulaPointText ReflectedFormulaPointClick(const ExplainInputs& in, int ring, int i, const FormulaRows& rows,
                                            engine::Angle value);

// The tool tip of a cross-ring glyph: A's glyph with the dragged ring's mark, "/",
// B's glyph, "r " (radix target) or "v " (directed target) and FormatPosTriple.
QString CrossRingToolTip(int draggedRing, int a, int b, int targetRing, engine::Angle value);

// The picture-star texts of a ring's midpoint A/B (ring 0..2, letters r, t, v):
// stars 0..4 A+B-X for X = AR, MC, AS, SU, MO where visible[X] and X is neither A
// nor B; star 5 A+A-B, 6 B+B-A, 7 A-B. An empty text leaves that star as it is.
std::array<QString, 8> PictureStarTexts(int ring, int a, int b, const std::array<bool, 5>& visible);

// How a double-click on glyph i of a result set turns the face (set codes 3..6,
// 10..12, 16): the face angle in degrees (pos + 270 unreduced where it applies) and
// the frame kind to record. pos is the point's value in degrees.
FocusTurn FormulaPointTurn(const engine::ChartState& chart, const WheelState& w, int set, int i, double pos);

}  // namespace wheel
