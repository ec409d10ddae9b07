#pragma once
// A click on a row of the same-as list: the row's text for the window's text box,
// the hand-back fields that a double-click posts, and the marks on the main wheel.
//
// What the same-as window calls: on ItemClick (and ItemCheck) of lvwFilter,
// ClickSameAsRow with the clicked row and the copy's formula type; unless it gives
// nothing, the window then keeps `fields`, sets txtResult to `text` and hands `marks` to the
// wheel: for each glyph mark HighlightGlyph(factor, ring, marker, false) (a ring
// outside 0..2 only shows the mark), then MarkPicturePoint(*picturePoint, 2). On
// MouseUp it hides imgCircle(0..2). A double-click posts a MidpointAnaPick from the
// fields: Kind = SameAsKindText(type), RingText = ring, A, B, C = star,
// Name = name, ManualPointFactors and ManualPointPosition as they stand.
#include "midpoints/picturetexts.h"
#include "midpoints/sameas.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace midpoints {

// The hidden fields of the window, kept from click to click (the hand-back reads them).
struct SameAsFields {
    QString name;                            // txtManual(0): the formula text, extended for + and -
    QString ring;                            // txtStar(0): sub-item 15
    std::array<int, 3> star{0, 0, 0};        // txtStar(1..3): the picture as A + B - C
    std::array<int, 3> manualPointFactors{kFactorNone, kFactorNone, kFactorNone};
    Angle manualPointPosition = 0;
};

// The marks of a clicked two-factor row on the main wheel.
struct SameAsMarks {
    struct Glyph {
        int factor = 0;
        int ring = 0;    // 0 radix, 1 transit, 2 directed glyphs; another ring only shows the mark
        int marker = 0;  // imgCircle index
    };
    std::vector<Glyph> glyphs;              // HighlightGlyph, in order
    std::optional<Angle> picturePoint;      // MarkPicturePoint(value, 2)
};

struct SameAsClick {
    SameAsFields fields;
    QString text;        // txtResult (emptied, then this)
    SameAsMarks marks;   // empty for a three-factor row: the previous marks stay
};

// txtManual(4) as the hand-back reads it.
QString SameAsKindText(int formulaType);

// The click on a row, given the copy's formula type (txtManual(4)). Every field is
// written by a click. nullopt for a row whose factors lie outside the factor tables
// (A, B 0..22, C 0..23): then the fields, the text box and the marks stay.
std::optional<SameAsClick> ClickSameAsRow(const SameAsRow& row, int formulaType, const MeaningLookups& lookups);

}  // namespace midpoints
