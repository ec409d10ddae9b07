#pragma once
// Points composed on the wheel (midpoints, pictures and double midpoints of one
// ring, cross-ring midpoints), formula stars, the factors of a stored formula, and
// the hit listing of a user point. Each returns what the window shows; the glyph
// placement and the point hit list itself belong to the wheel and the search tab.
#include "formula/formulapoints.h"

namespace formula {


struct ComposeResult {
    bool done = false;         // false: a bad set, kind or factor; nothing changed
    bool placeGlyph = false;   // the kind's glyph goes to the composed point
    bool showMidpointGlyph = false;  // kind 1 also shows the set's midpoint glyph
    QString toolTip;           // the glyph formula and the position texts
    HitRequest request;
    QString result;            // the new text of txtResult
};

// set 0 radix, 1 transit, 2 directed; kind 0 A/B, 1 A+B-C, 2 A/B//C. Writes
// ComposedPointValues(set, kind, 0..2).
ComposeResult ComposePicturePoint(const FormulaEnv& env, int set, int kind, int a, int b, int c);
// kind 0 transit A / radix B, 1 directed A / radix B, 2 transit A / directed B.
ComposeResult ComposeCrossMidpoint(const FormulaEnv& env, int kind, int a, int b);

// A formula read as factors and a ring for composing it on the wheel.
struct FormulaFactorsRead {
    bool ok = false;
    int kind = 0;  // 0 the midpoint A/B, 1 the picture A+B-C
    int ring = 0;
    int a = 0, b = 0, c = 0;
    QString text;  // as read (a two-term sum or difference becomes a picture with AR)
};
// source 0: a user point (index 0..8) or the formula box (index 99, boxText); 2: a
// formula star (0..7); any other: a special point (0..8). Hides the point's glyph
// for source 0.
FormulaFactorsRead SetFactorsFromFormula(const FormulaEnv& env, int index, int source);

// Evaluates formula star i (0..7) from text and shows it. Stars 0..2 with no value
// are hidden and give no request; stars 3..7 are placed whatever their value.
struct FormulaStarResult {
    bool shown = false;
    bool listHits = false;
    HitRequest request;
};
FormulaStarResult PlaceFormulaStar(const FormulaEnv& env, int i, const QString& text, int ring);


}  // namespace formula
