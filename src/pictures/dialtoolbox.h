#pragma once
// The dial tool's boxes as plain text rules: what the formula box publishes for a
// degree value or a place, the Shift- and Ctrl-click cycles, the sign boxes, and the
// texts that a drop writes into the formula box or a part. Nothing here touches a
// widget; the tool window reads its boxes, calls these and writes the results back.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "formula/toolformula.h"
#include "shell/dragpayload.h"

#include <QString>
#include <optional>

namespace pictures {

using engine::Angle;

// The numeric forms of the formula box (a text that begins with a digit): a decimal
// number of degrees, D:MM in whole numbers, or a place lat:long:zone whose local
// ascendant is the value. The value reduces into 0..1295999; a value of 0 as typed
// (0, 0:00, an unreadable place) publishes nothing, so 360 is 0 degrees Aries.
// nullopt for anything else.
std::optional<Angle> BoxNumericValue(const engine::ChartState& chart, const QString& text);

// cmdOK of the tool: nothing for an empty box, EvalToolFormula for a formula, the
// numeric forms ("Manual") otherwise.
formula::ToolPoint EvaluateToolBox(const engine::ChartState& chart, const QString& box);

// A published tool point evaluated again on the chart as it now stands (the main
// window's redraw while its formula box holds the tool's text): the formula box's
// text through EvaluateToolBox, the Multi Formula row through CalcMultiFormula.
// Quiet: no message is shown, and env's state and view are not written (the caller
// publishes the outcome with PublishToolPoint when it has a value).
formula::ToolPoint ReevaluateToolPoint(const formula::FormulaEnv& env, const formula::ToolMade& made);

// Shift-click on the formula box: A/B -> A+B -> A-B -> A/B; A+B-C -> A/B//C ->
// A-B-C -> A+B+C -> A+B-C. Other lengths are kept.
QString ShiftCycle(const QString& text);
// Ctrl-click: the ring letter of the first term (r, v, t, case-sensitive) moves on
// through r -> v -> t -> r, every such letter of the text with it.
QString RingCycle(const QString& text);

// Double-click on sign box 0 or 1, and the sign kept on leaving it.
QString CycleSign(int box, const QString& sign);
QString NormaliseSign(int box, const QString& sign);

// The term of a dropped factor glyph: its code and r (source kind 0), t (1) or v.
QString GlyphTerm(int factor, int dragSourceKind);
// The formula box, and a part, after a factor glyph's term x is dropped on it.
QString BoxAfterGlyphDrop(const QString& box, const QString& x);
QString CalAfterGlyphDrop(const QString& part, const QString& x);

// A part's text for a dragged item by DragSourceKind (a, b, c the factors of
// DragGlyph; pointText the dragged user or axis point's formula; mainFormula the
// main window's formula box for the manual point). Empty for other kinds.
QString DragCalText(int kind, int a, int b, int c, const QString& pointText, const QString& mainFormula);

// The atlas place written for the formula box: 13N45:100E30:7.
QString PlaceDropText(const QString& lat, const QString& ns, const QString& latMin, const QString& lon,
                      const QString& ew, const QString& lonMin, const QString& zone);

// What a drop on the tool's boxes brings, read from the drag's payload alone.
struct ToolDragItem {
    enum Source {
        Glyph,         // a glyph of the main wheel: kind, glyph
        UserPoint,     // imgStarO(index) of the main wheel: kind 19 or 29, text its formula
        SpecialLabel,  // lblStarSpacial(index) of the main wheel: text its formula
        ManualPoint,   // imgStarManual: kind 99, text the main formula box
        AtlasPlace,    // the atlas window's lblPlace: text the place as the box writes it
    } source = Glyph;
    int kind = -1;     // DragSourceKind: 0..2 factor glyphs, 3..5 midpoints, 100..102 pictures
    int index = -1;    // the control's index
    std::array<int, 3> glyph{-1, -1, -1};   // DragGlyph: the factors (-1 none)
    QString text;
};
// nullopt for a payload none of the boxes takes (another window's glyph, a result
// point without its factors, a place without its seven cells).
std::optional<ToolDragItem> ToolDragItemOf(const shell::ControlPayload& payload);

// A dropped local-axis point (user point 10 or 11: the radix, 14 or 15: the transit)
// writes the place of its ring; -1 for the other points, which write nothing.
int AxisDropRing(int userPointIndex);
// The place text of a ring: its place fields when its place entry is a hand-set
// one (above the built-in places), else the built-in row of the entry.
QString RingPlaceText(int placeEntry, const std::array<QString, engine::kPlaceFieldCount>& fields,
                      const engine::PlaceRow& builtIn);
// The place text a dropped local-axis point writes: its ring's place as the chart
// holds it (the place entry of the view, its built-in row or hand-set fields).
// nullopt for the other user points.
std::optional<QString> AxisPlaceText(const engine::ChartState& chart, const engine::ChartView& view,
                                     int userPointIndex);

// Sign 0 after a drop on a part: a "/" becomes "+" when the drop was on part 2
// while parts 0 and 1 hold text.
QString SignAfterCalDrop(int part, const QString& part0, const QString& part1, const QString& sign0);

}  // namespace pictures
