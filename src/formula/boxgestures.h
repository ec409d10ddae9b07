#pragma once
// The texts the mouse writes into the formula box and its neighbours: the operator
// and ring-letter cycles of the box, what a dropped glyph, point or list row
// writes into it, the bracket formulas composed by drops on the manual glyph and on
// the special point labels, and the user point made by a drop on the formula point
// toolbar. Plain text in, text out; the window evaluates and shows the result.
#include "formula/formulastate.h"

#include <QString>
#include <array>
#include <optional>

namespace formula {

// The box after a double-click (or a press with Shift): the operators cycle
// A/B -> A+B -> A-B -> A/B, A+B-C -> A/B//C -> A-B-C -> A+B+C -> A+B-C and
// A/B//C/D -> A/B//C+D -> A+B//C+D -> A+B//C/D -> A+B-C/D -> A/B//C/D. A bracket
// text is left alone and not evaluated (evaluate false); every other text is
// evaluated afterwards, changed or not.
struct BoxCycle {
    QString text;
    bool evaluate = false;
};
BoxCycle OperatorCycle(const QString& text);
// The box after a press with Ctrl: the ring letters cycle (A+B-C: rrr -> rrv ->
// ttt -> rrr; A+B+C: rrr -> vvv -> ttt -> rrr; a two-term text loses its transit
// letters). Lower-case ring letters only; the text is evaluated afterwards.
QString RingLetterCycle(const QString& text);

// What is being dragged, as the glyph presses record it.
struct DragItem {
    QString control;     // the source control (array) name: "imgStarR", "lblStarSpacial", ...
    int index = -1;      // its index in the array
    int kind = -1;       // DragSourceKind (-1: none of the kinds below)
    // DragGlyph: the dragged factor glyph's factor (slot 0), or the factors of a
    // dragged formula glyph.
    std::array<int, 3> glyph{kNoFactor, kNoFactor, kNoFactor};
    // A picked picture row of a search window (kinds 20..23 and 200): slots 0..2 the
    // factors A, B, C, 3 the picture type, 7 the formula form or the fourth factor.
    std::array<int, 8> picture{};
};
// The kind and factors of a control of the main wheel taking part in a drag:
// imgStarR/T/V (0, 1, 2), the midpoint and picture glyphs of the formula point sets
// imgStarUra/UraT/UraV (3, 4, 5 and 100, 101, 102, factors from ComposedPointFactors),
// the progressed points of the transit set imgStarUraT(6), (3), (4), (5) (103..106),
// user points imgStarO 0..9 (19) and local axes 10..20 (29), imgStarManual (99).
// Any other control keeps kind -1.
DragItem DragItemOf(const FormulaState& state, const QString& control, int index);

// The term of a factor in a ring: its code and the ring letter r, t or v (0, 1, 2).
QString FactorTerm(int factor, int ring);

// A drop on the formula box: its new text, whether it is evaluated (Enter) and
// whether the box then takes the focus with the caret at the end.
struct BoxDrop {
    QString text;
    bool evaluate = false;
    bool focus = false;
};
BoxDrop FormulaBoxDrop(const FormulaState& state, const QString& box, const DragItem& item);

// The text the box takes from the drag source for the drop handler of the user
// point glyphs (kinds 20..22 and 29); nullopt when the kind writes nothing. The box
// is evaluated afterwards either way for kinds above 5.
std::optional<QString> FormulaFromDragSource(const FormulaState& state, const QString& box, const DragItem& item,
                                             int& ringBox);

// A drop on the manual glyph: the text of formula star 1 and its ring. reflection:
// the last glyph press was with the right button or Ctrl. nullopt for the manual
// glyph dropped on itself (nothing happens). Any other source gives the star's
// unchanged text on ring 0.
struct StarText {
    QString text;
    int ring = 0;
};
std::optional<StarText> ManualGlyphDrop(const FormulaState& state, const QString& box, const DragItem& item,
                                        bool reflection);

// A drop on special point label i: the bracket formula for the formula box.
// button: the last glyph press (1 left: a midpoint, 2 right: a reflection, other:
// the box is only evaluated). nullopt: nothing happens (the manual glyph, the
// label on itself, an index out of range, a source that composes nothing).
std::optional<QString> SpecialLabelDrop(const FormulaState& state, int i, const DragItem& item, int button);

// A drop on the formula point toolbar: the new user point's text and display ring.
// nullopt when the item makes no point (an empty box, a multi-formula dial point).
struct NewUserPoint {
    QString text;
    int ring = 1;
};
std::optional<NewUserPoint> ToolbarPointDrop(const FormulaState& state, const QString& box, const DragItem& item,
                                             bool multiFormula);
// Stores the point in slot UserPointCursor (on, its ring) and moves the cursor on
// (0..7, so slot 8 is never filled this way). Returns the slot filled.
int StoreDroppedUserPoint(FormulaState& state, const NewUserPoint& point);

}  // namespace formula
