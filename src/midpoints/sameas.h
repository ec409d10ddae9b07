#pragma once
// The same-as groups of the formula listing: the listing's pictures that repeat on
// two or more chart rings with values that fall together within an orb in one dial
// modulus, each group listed together, every later row with the aspect glyph of its
// real angular relation to the row it was matched with.
//
// What the same-as window (frmMidpointAna) calls:
//  - on open, a modulus button and Refresh: RunSameAsAnalysis with the listing's rows
//    in their present order, its formula type, its "(A/B)" box and whether it shows a
//    special list, the chosen modulus (SameAsModulus of the button), the orb box's
//    text (SameAsOrbSeconds) and the list's present order; it keeps `copy` (the
//    hidden copy), shows `groups` through RowTableModel<SameAsRow> and sets its sort
//    to the row key in the same order;
//  - Enter in the orb box: SameAsOrbEnter; Regroup runs FindSameAsGroups (never the
//    special variant) on the kept copy; Refuse shows SameAsOrbLimitMessage; keys pass
//    midpoints::OrbKey (digits and Backspace);
//  - a header click: ClickSameAsColumn, then sorts by SameAsSortKeyOf (stable);
//  - the lblChkOrb(0) drag: the groups' SameAsSubItemText 1..16 as the payload's cells.
// Row clicks are in sameastexts.h.
#include "midpoints/formularow.h"

#include "engine/sortkey.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace midpoints {

// The grouping moduli of OptionHarmo(0..4) in arc-seconds: 360, 180, 90, 45, 22.5 degrees.
inline constexpr std::array<Angle, 5> kSameAsModuli{1296000, 648000, 324000, 162000, 81000};
inline constexpr int kSameAsDefaultOrbMinutes = 60;   // the orb box at open
inline constexpr int kSameAsOrbEnterLimit = 240;      // Enter refuses an orb above this

// The modulus of a button; any index other than 0..3 (no button) is 81000.
Angle SameAsModulus(int optionIndex);
// The caption of Label8(index) beside the button, in the symbol font (bold 11.25 pt):
// the conjunction, opposition, square, a blank and the semi-square, "*"; "" outside.
QString SameAsModulusLabel(int optionIndex);

// The columns 1..17 of lvwFilter (index 0 is column 1): title, width in twips (0
// hides the column), right-aligned. Column c shows sub-item c - 1.
struct SameAsColumn {
    QString title;
    int widthTwips = 0;
    bool right = false;
};
std::vector<SameAsColumn> SameAsColumns();

// Half-width b of the match in arc-seconds: the orb box's trimmed text as a 16-bit
// whole number of minutes, x 60 + 30. A text that is not such a number gives 0 (the
// match is then +-1 arc-second); a negative orb matches nothing.
int SameAsOrbSeconds(const QString& orbText);

enum class SameAsEnterAction : uint8_t {
    Nothing,  // empty, not a number or beyond 16 bits: the list stays as it is
    Refuse,   // above 240 minutes: SameAsOrbLimitMessage (critical), nothing else
    Regroup,  // FindSameAsGroups on the present copy
};
SameAsEnterAction SameAsOrbEnter(const QString& orbText);
QString SameAsOrbLimitMessage();

// True when q mod M lies within (r mod M) +- (b + 1) around the circle of M. A window
// of 2b + 3 points or more covers the circle: every value matches.
bool SameAsMatch(Angle r, Angle q, Angle modulus, int b);
// The AspectGlyphs index of a matched pair from the full 360-degree values:
// k = |r - q| / 81000 rounded half to even; 9 when k is odd, else k / 2.
int SameAsAspectGlyph(Angle r, Angle q);

// One row of the group list lvwFilter: the listing row S it was built from, the
// aspect glyph of the pair that listed it and the ring it shows.
struct SameAsRow {
    FormulaRow source;
    int8_t glyph = -1;  // AspectGlyphs index 0..9; -1: the first row of a group (no glyph)
    int8_t ring = 0;    // sub-item 15: S's ring, "0" for every row of the special variant
    bool checked = false;  // the row model's tick (the list shows no boxes)
};
// Sub-items 1..16 of a group row: 1 the glyph, 2..13 those of S, 14 S's row key
// (sub-item 1), 15 the ring, 16 empty; "" outside.
QString SameAsSubItemText(const SameAsRow& row, int subItem);

// The listing's rows the window groups, with the listing's choices. The rows are
// read, not kept: they must live while the copy is taken.
struct SameAsSource {
    std::span<const FormulaRow> rows;  // the listing's lvwFormula in its present order
    int formulaType = 0;             // the listing's txtManual(4)
    bool checkMirror = false;        // the listing's "(A/B)"
    bool specialListActive = false;  // the listing shows a special modulus list
};

// The hidden copy lvwFormula: the listing's rows without the (0, 0, 23) rows and,
// while "(A/B)" is not ticked, without reflected rows; ordered by the row key as
// text (equal keys keep the listing's order).
struct SameAsCopy {
    std::vector<FormulaRow> rows;
    int formulaType = 0;   // txtManual(4): the listing's type, 1 for a special list
    bool special = false;  // grouped by FindSameAsGroupsAlt
};
SameAsCopy CopyListingRows(const SameAsSource& source);

// The sort of lvwFilter: a key and the order.
enum class SameAsSortKey : uint8_t { RowKey, Value0, Value1, Value2 };  // sub-items 14, 6, 7, 8
struct SameAsSort {
    SameAsSortKey key = SameAsSortKey::RowKey;
    bool descending = false;
};
// A click on list column 1..17: the order reverses, then column 3 ("   Star") sorts by
// the row key, 4..6 by sub-items 6..8; other columns keep the key.
SameAsSort ClickSameAsColumn(SameAsSort current, int column);
// A row's key under a sort key, as a number ordered as its sub-item text compares
// (a value column without a value is -1, before every value).
engine::SortKey SameAsSortKeyOf(const SameAsRow& row, SameAsSortKey key);
// Stable both ways: rows with equal keys keep their order.
void SortSameAsRows(std::vector<SameAsRow>& rows, SameAsSort sort);

// The groups of a copy: neighbouring rows of one picture on different rings
// (FindSameAsGroups) or, for a special list, of one factor triple whose second and
// third factors differ from the first (FindSameAsGroupsAlt, rings not compared),
// matched within b in modulus M. Each row is matched with the row before it; once
// the second pair of a group failed, also with the row two places before it, so a
// row matching both is listed twice. The result is sorted by the row key (stable)
// in the given order.
std::vector<SameAsRow> FindSameAsGroups(const std::vector<FormulaRow>& copy, Angle modulus, int b,
                                        bool descending = false);
std::vector<SameAsRow> FindSameAsGroupsAlt(const std::vector<FormulaRow>& copy, Angle modulus, int b,
                                           bool descending = false);

struct SameAsAnalysis {
    SameAsCopy copy;
    std::vector<SameAsRow> groups;  // sorted by the row key; the list's sort becomes {RowKey, descending}
};
// A new copy of the listing grouped with the variant that fits its list.
SameAsAnalysis RunSameAsAnalysis(const SameAsSource& source, Angle modulus, int b, bool descending = false);

}  // namespace midpoints
