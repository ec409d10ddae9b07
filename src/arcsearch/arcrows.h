#pragma once
// The two row types of the solar-arc search windows and everything the lists show of
// them: the relation row of lvwFormula (one relation and one multiple of the modulus,
// with the solar arc that makes it exact) and the hit row of lvwFilter (a relation with
// the date the true solar arc reaches it). Rows are typed; their sub-item texts are
// made by position, as the lists and the listing read them, and their sort keys are
// numbers (or texts) that order rows as the Part's texts compare.
//
// What the window calls (the next round's profile table fills the layouts):
//  - SetupColumns: kArBvRelationColumns and kArBvHitColumns;
//  - lvwFormula through RowTableModel<RelationRow>: a column per position 0..15 with
//    RelationSubItemText, RelationColour for positions 2 and 3, and the typed keys
//    RelationSortKindOf / RelationSortKeyOf; a header click: ClickRelationColumn;
//  - a relation row click: RelationHandBackOf (the ArcRowPick's values);
//  - lvwFilter through RowTableModel<HitRow>: HitSubItemText 0..16, HitColour for
//    positions 2..4, HitSortKeyOf; a header click: ClickHitColumn, which also keeps
//    HitSortColumn (4 after every search: HitSortAfterSearch).
// Positions follow the lists: position 0 is the row's own text, position p shows in
// column p + 1.
#include "engine/chartstate.h"
#include "engine/sortkey.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace arcsearch {

using engine::Angle;

// Text colours as BGR values: 249 is red 249; blue is 255 in the high byte.
inline constexpr int32_t kColourDefault = -1;
inline constexpr int32_t kColourRed = 249;
inline constexpr int32_t kColourBlue = 16711680;

// The modulus of OptFormula and its further rows per relation: "90" 324000 with none,
// "45" 162000 with 1, "22:30" 81000 with 3, so the rows of one relation cover the arcs
// from 0 up to (not including) 90 degrees.
struct ArcModulus {
    Angle modulus = 81000;
    int multiples = 3;
};
// The first set button of OptFormula(0..2) wins; with none set it is "22:30".
ArcModulus ArcModulusOf(const std::array<bool, 3>& optFormula);
// By the button's index (0 "90", 1 "45"); any other index is "22:30".
ArcModulus ArcModulusOfOption(int option);

// Whole 90-year periods from the birth year to the start year of the search, by the
// year numbers alone, truncated toward zero (a start before the birth year by less
// than 90 years gives 0). Every required arc is raised by ArcTurns quarter circles.
int ArcTurns(int startYear, int birthYear);

// The harmonic class 0..9 of two longitudes (arc-seconds, 0..1296000):
// n = (|a - b| + 7200) / 81000 rounded half to even; odd n is 9 (the 22.5-degree
// family), even n is n / 2 (0 and 8 conjunction ... 4 opposition). It indexes
// AspectGlyphs45 and AspectAngleTable.
int HarmonicClass(Angle a, Angle b);

// Colour of a relation's cells by its two factors: both among AR, MC, AS, SU, MO, NO
// (factor 5 or less) 249; exactly one blue; neither the default.
int32_t PairColour(int a, int b);

// What a window's relation row shows at positions 11..15 (the rest is common).
enum class RelationCell : uint8_t {
    Empty,
    FactorBTwoDigits,  // B as "00"
    Third,             // the third factor (C or P) as a plain number
    ThirdTwoDigits,    // the third factor as "00"
    Point,             // P as a plain number (picture windows)
    Kind,              // the row kind (pass, arc type, picture kind) as a plain number
    Class,             // the harmonic class
    ThirdSigned,       // the third factor as a plain number, -1 (none) included
};

enum class RowKeyShape : uint8_t {
    FactorsAndMultiple,  // Pad2(A) Pad2(B) k: "03120"
    ThreeFactors,        // Pad2(A) Pad2(B) Pad2(C), C = -1 written "0-1"
};

// One window's relation row layout. `text` is the relation text pattern of position 2:
// A, B, C and P stand for those factors' glyphs, 0 and 2 for the natal and directed
// ring glyphs, S for the aspect glyph of the row's class; any other character is kept.
struct RelationLayout {
    const char16_t* text = u"";
    RowKeyShape key = RowKeyShape::FactorsAndMultiple;
    std::array<RelationCell, 5> cells{};  // positions 11..15
    bool coloured = true;                 // positions 2 and 3 by PairColour
    int dateSortPosition = 11;            // the sub-item the "Date" header sorts by
    // The relation row click's hand-back: ArcRowKind, the sub-item of each ArcRowFactors
    // entry (0: not written) and the sub-item whose text is ArcRowArc.
    int pickKind = 0;
    std::array<int8_t, 7> pickEntries{};
    int pickArcPosition = 3;
};

// frmArBv: "A natal, conjunction/aspect, B directed" with blanks around the aspect.
inline constexpr RelationLayout kArBvRelationLayout{
    u"A0 S B2",
    RowKeyShape::FactorsAndMultiple,
    {RelationCell::FactorBTwoDigits, RelationCell::Empty, RelationCell::Empty, RelationCell::Empty,
     RelationCell::Class},
    true,
    11,
    2,
    {9, 10, 0, 0, 0, 0, 0},
    3,
};

// A list column as SetupColumns adds it: header, width in twips (0 hides the column)
// and alignment. Column c (from 1) shows position c - 1.
enum class ColumnAlign : uint8_t { Left, Centre, Right };
struct ListColumn {
    const char16_t* header = u"";
    int widthTwips = 0;
    ColumnAlign align = ColumnAlign::Left;
};
// frmArBv: only "Formula", "Arc" and "Date" are shown.
inline constexpr std::array<ListColumn, 16> kArBvRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"j"}, {u"i"}, {u"i"},
    {u"BP"}, {u"Factype"}, {u"Factype"}, {u"Har"},
}};
inline constexpr std::array<ListColumn, 17> kArBvHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"j"}, {u"i"}, {u"BP"}, {u"Factype"}, {u"Har"},
}};

// One row of lvwFormula.
struct RelationRow {
    Angle arc = 0;      // the required solar arc in arc-seconds (positions 3, 5, 6, 7)
    int8_t a = 0;       // position 9: the natal factor (first factor)
    int8_t b = 0;       // position 10: the directed factor (second factor)
    int8_t c = -1;      // the third factor (C or P); -1 none
    int8_t p = -1;      // the personal point a picture was timed against; -1 none
    int8_t k = 0;       // multiple index: 0 the base row, 1..E the multiple rows
    int8_t cls = 0;     // harmonic class 0..9
    int8_t kind = 0;    // pass, arc type or picture kind where the window keeps one
    const RelationLayout* layout = &kArBvRelationLayout;
    bool checked = false;  // the row model's tick (the list shows none)
};

// Sub-items 0..15 as the relation list holds them; "" outside.
QString RelationSubItemText(const RelationRow& row, int position);
// The relation text of position 2 from the row's layout.
QString RelationText(const RelationRow& row);
// The colour of positions 2 and 3 (kColourDefault for the others and when the window
// does not colour).
int32_t RelationColour(const RelationRow& row, int position);

// Typed keys: positions 1, 5 and the two-digit factor positions are numbers ordered as
// their fixed-width texts; a plain-number position sorts as its text ("10" before "6").
// Position 5's "0000000" text would put an arc of 10,000,000 and more before the
// smaller ones; the number keeps the order of rising arc that the walk needs.
engine::SortKind RelationSortKindOf(const RelationLayout& layout, int position);
engine::SortKey RelationSortKeyOf(const RelationRow& row, int position);

// A header click on lvwFormula (k = 1-based column number): always ascending; header 3
// sorts by position 1, 4 by position 5, 5 by the layout's date position; any other
// header keeps the key.
struct RelationSort {
    int position = 5;
    bool descending = false;
};
RelationSort ClickRelationColumn(const RelationLayout& layout, RelationSort current, int column);

// The values a relation row click hands to the main window (ArcRowPick): the kind, the
// entries the window writes (the others keep what they held) and the arc text.
struct RelationHandBack {
    QString arc;
    int kind = 0;
    std::array<std::optional<int>, 7> entries{};
};
RelationHandBack RelationHandBackOf(const RelationRow& row);

// Which relation positions a window copies into the hit row's positions 14..16.
// Early copies are made with positions 1..7, before the date; late ones after the
// date (a row without a date has only the early ones).
struct HitCopy {
    int8_t from = 0;  // relation position; 0: no copy
    int8_t to = 0;    // hit position
    bool late = false;
};
struct HitLayout {
    std::array<HitCopy, 3> copies{};
    bool coloured = true;  // positions 2..4 by PairColour of positions 12 and 13
};
// frmArBv copies the class (15) to "Har" (16).
inline constexpr HitLayout kArBvHitLayout{{HitCopy{15, 16, false}, HitCopy{}, HitCopy{}}, true};

// One row of lvwFilter: the relation and the day its arc is reached.
struct HitRow {
    RelationRow relation;
    std::optional<int64_t> day;  // Julian day number of the hit (QDate::toJulianDay)
    const HitLayout* layout = &kArBvHitLayout;
    bool checked = false;
};

// The hit's date; invalid without a day.
QDate HitDate(const HitRow& hit);
// Position 4: two-digit day and month and the Buddhist-era year in full, "05/03/2568";
// "" without a date.
QString HitDateText(const HitRow& hit);
// Sub-items 0..16 of the hit list; "" outside. Positions 4 and 8..13 and the late
// copies are empty on a row without a date.
QString HitSubItemText(const HitRow& hit, int position);
// Colour of positions 2, 3 and 4.
int32_t HitColour(const HitRow& hit, int position);

// The hit list's header click (k = 1-based column): descending when k is the
// remembered column and the list is ascending, else ascending; header 3 sorts by the
// relation key (position 1), 4 and 5 by the arc (position 5, which rises with the
// date); any other header keeps the key. The remembered column becomes k.
struct HitSort {
    int column = 0;     // HitSortColumn: 0 at load
    int position = 5;   // the key's sub-item
    bool descending = false;
};
HitSort ClickHitColumn(HitSort current, int column);
// After every search the remembered column is 4 and the rows stand ascending by arc.
HitSort HitSortAfterSearch();
engine::SortKey HitSortKeyOf(const HitRow& hit, int position);  // numbers for 1 and 5

}  // namespace arcsearch
