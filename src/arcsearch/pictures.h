#pragma once
// The relation lists of the two picture-list windows, which time the pictures the user
// has ticked in the search tab's formula list against the natal personal points:
//  - frmFormulaArc (" สมการดาว(จย)=จุดเจ้าชะตา(กน)"): the directed picture reaches the
//    natal point P;
//  - frmFormulaBorn (" สมการดาว(กน)=จุดเจ้าชะตา(จย)"): the directed point P reaches the
//    natal picture.
// A picture is A+B-C (three factors) or the midpoint A/B (C = -1).
//
// What the window calls:
//  - on Load (after the arc table), on a click of OptFormula and on Toolbar1 button 1
//    (after ArcTurns is recomputed): TickedPicturesOf the search tab's formula list
//    (part<FormulaSearchPage>().Rows(): for each row with `checked`, {row.a(), row.b(),
//    row.c()}), then BuildFormulaArcList / BuildFormulaBornList(session.state(),
//    view.imgStarR, ArcModulusOf(OptFormula), arcTurns, pictures); the rows come sorted
//    by arc and are shown through RowTableModel<RelationRow>; Toolbar1 is not touched;
//  - the relation row click: RelationHandBackOf(row) (kind 6 / 5, ArcRowFactors 0..4 =
//    A, B, C, P, picture kind, the arc to the minute);
//  - the search: kPictureWalkRules, kPictureHitLayout (late copies 11..13 -> 14..16,
//    no colour); columns kPictureRelationColumns / kPictureHitColumns;
//  - the hit row click: ChosenHitOf(hit) with third = PictureHitFactors(hit)->c
//    (txtStar(2)), ArcRowFactors entries 0..4 = PictureHitFactors(hit), HitCaption and
//    HitMeaningText with kPictureHitTexts; marks: frmFormulaBorn FormulaBornHitMarks
//    (the aspects of A), frmFormulaArc none;
//  - the double click: the pick's C and relation (the picture kind) from
//    PictureHitFactors; nothing unless the hit has its date.
#include "arcsearch/arcrows.h"
#include "arcsearch/hittexts.h"
#include "arcsearch/hitwalk.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace arcsearch {

// One ticked row of the formula list: the factor indices of sub-items 6, 7 and 8.
// C is -1 for a midpoint A/B; B and C are both -1 for a single factor.
struct TickedPicture {
    int a = -1;
    int b = -1;
    int c = -1;
};

// The picture kind of position 13 ("FacType").
inline constexpr int kPictureKindMidpoint = 1;
inline constexpr int kPictureKindThreeFactors = 2;

// The rows of frmFormulaArc and frmFormulaBorn. Passes P = AR, MC, AS, SU, MO, NO
// whose natal glyphs imgStarR(P) are shown, then, while ME's glyph is shown, a
// seventh pass that times each three-factor picture against its own C (C of ME or
// later; other pictures are passed over). A picture takes part when B <= 21 and B != C
// and its factors lie in the factor table (A, B 0..22, C -1..22). The picture point F
// is A + B - C, or the natal midpoint A/B; N is natal P. Required arc: d = N - F
// (frmFormulaArc) or F - N (frmFormulaBorn) reduced into 0..M-1, raised by arcTurns
// quarter circles; the base row only when it is 1 or more, the multiple rows always.
// Rows come in ascending order of arc; equal arcs keep the order of the passes and
// the pictures.
std::vector<RelationRow> BuildFormulaArcList(const engine::ChartState& state,
                                             const std::array<bool, engine::kFactorCount>& imgStarR,
                                             ArcModulus modulus, int arcTurns,
                                             std::span<const TickedPicture> pictures);
std::vector<RelationRow> BuildFormulaBornList(const engine::ChartState& state,
                                              const std::array<bool, engine::kFactorCount>& imgStarR,
                                              ArcModulus modulus, int arcTurns,
                                              std::span<const TickedPicture> pictures);

// Relation rows: "A+B-C" or "A/B" with the picture's ring, the aspect and P with the
// other ring; key Pad2(A) Pad2(B) Pad2(C); i3 C (-1 for a midpoint), BP P, FacType the
// picture kind; not coloured; "Date" sorts by P as text; the row click hands back kind
// 6 (frmFormulaArc) or 5 (frmFormulaBorn), A, B, C, P, the kind and the arc to the minute.
inline constexpr std::array<RelationCell, 5> kPictureRelationCells{
    RelationCell::ThirdSigned, RelationCell::Point, RelationCell::Kind, RelationCell::Empty, RelationCell::Empty};
inline constexpr std::array<int8_t, 7> kPicturePickEntries{9, 10, 11, 12, 13, 0, 0};
inline constexpr RelationLayout kFormulaArcPictureLayout{
    u"A+B-C2SP0", RowKeyShape::ThreeFactors, kPictureRelationCells, false, 12, 6, kPicturePickEntries, 3};
inline constexpr RelationLayout kFormulaArcMidpointLayout{
    u"A2/B2SP0", RowKeyShape::ThreeFactors, kPictureRelationCells, false, 12, 6, kPicturePickEntries, 3};
inline constexpr RelationLayout kFormulaBornPictureLayout{
    u"A+B-C0SP2", RowKeyShape::ThreeFactors, kPictureRelationCells, false, 12, 5, kPicturePickEntries, 3};
inline constexpr RelationLayout kFormulaBornMidpointLayout{
    u"A0/B0SP2", RowKeyShape::ThreeFactors, kPictureRelationCells, false, 12, 5, kPicturePickEntries, 3};

// Only "Formula" (1250), "Arc" (600) and "Date" (1100) are shown.
inline constexpr std::array<ListColumn, 14> kPictureRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1250, ColumnAlign::Centre}, {u"Arc", 600, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"i1"}, {u"i2"}, {u"i3"},
    {u"BP"}, {u"FacType"},
}};
inline constexpr std::array<ListColumn, 17> kPictureHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1250, ColumnAlign::Centre}, {u"Arc", 600, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"i1"}, {u"i2"}, {u"i3"}, {u"BP"}, {u"FacType"},
}};

// RowSkip 0 and no early stop: every row from row 1 on is examined.
inline constexpr WalkRules kPictureWalkRules{0, false};
// i3, BP and FacType copied into hit positions 14, 15, 16 after the date; no colour.
inline constexpr HitLayout kPictureHitLayout{
    {HitCopy{11, 14, true}, HitCopy{12, 15, true}, HitCopy{13, 16, true}}, false};

// M = the pair's meaning (mode 3) for a midpoint, else the picture's (mode 2, codes
// A + 1, B + 1, C + 1); "" when M is empty; otherwise N(A) "/" N(B) or
// N(A) "+" N(B) "-" N(C), CR LF, M, CR LF CR LF.
QString PictureHitMeaningText(const HitRow& hit, const HitLookups& lookups);

// Caption gaps 2, 2; the meaning text of PictureHitMeaningText.
inline constexpr HitTextRule kPictureHitTexts{2, 2, false, nullptr, &PictureHitMeaningText};

// The hit's sub-items 12..16 as whole numbers (ArcRowFactors entries 0..4): A, B, C,
// P and the picture kind. Nothing for a hit without a date (those sub-items are
// empty) or with a value outside the factor table.
struct PictureFactors {
    int a = 0, b = 0, c = -1, p = 0, kind = 0;
    bool operator==(const PictureFactors&) const = default;
};
std::optional<PictureFactors> PictureHitFactors(const HitRow& hit);

// frmFormulaBorn's row click: the aspects of A (DrawWheelAspects over the shown
// rings); nothing for a hit without a date.
HitMarks FormulaBornHitMarks(const HitRow& hit, const engine::ChartState& state);

}  // namespace arcsearch
