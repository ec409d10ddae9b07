#pragma once
// The three-factor windows: frmArBrArc ("Ar/Br=Pv"), where the directed personal point
// P reaches the natal midpoint A/B, and frmBornAvBv ("Pr=Av/Bv"), where the directed
// midpoint A/B reaches the natal personal point P. P is one of AR, MC, AS, SU, MO, NO
// (0..5); A runs over 0..21 and B over 1..21 with B >= A, so A = B (the midpoint of a
// factor with itself is that factor) is a relation of one factor with P.
//
// What the window calls (profile rows frmArBrArc and frmBornAvBv): on Load (after the
// arc table), on a click of OptFormula and on Toolbar1 button 1 (after ArcTurns is
// recomputed): BuildArBrArcList / BuildBornAvBvList(session.state(), view.imgStarR,
// ArcModulusOf(OptFormula), arcTurns), then shows the rows (they come sorted by arc)
// with the relation columns kThreeFactorRelationColumns, makes lvwFormula visible and
// disables Toolbar3 button 1 (Toolbar1 is not touched). The hit list takes
// kThreeFactorHitColumns and kThreeFactorHitLayout; a hit's click shows HitCaption and
// HitMeaningText with kArBrArcHitTexts / kBornAvBvHitTexts and the marks of
// ArBrArcHitMarks / BornAvBvHitMarks; the walk runs under kArBrArcWalk / kBornAvBvWalk.
// A relation row click hands back kind 3 (frmArBrArc) or 4 (frmBornAvBv) with A, B and
// P (sub-items 9, 10, 11) and the arc to the minute (sub-item 3).
//
// The reflected windows (reflected.h) build on AddRelationRows.
#include "arcsearch/arcrows.h"
#include "arcsearch/hittexts.h"
#include "arcsearch/hitwalk.h"

#include <array>
#include <vector>

namespace arcsearch {

// The common frame of a relation whose moving point is carried by the solar arc onto a
// fixed point: d = fixed - moving reduced into 0..1295999, the base arc
// X = (d mod M) + arcTurns x 324000; the base row (k = 0, arc X) when X is 1 or more,
// the multiple rows k = 1..E at X + k M always. Each row's class is that of the fixed
// point against the moving point carried by the row's arc. `relation` gives the
// factors, the kind and the layout of the rows; arc, k and class are filled here.
void AddRelationRows(std::vector<RelationRow>& rows, const RelationRow& relation, Angle fixed, Angle moving,
                     ArcModulus modulus, int arcTurns);

// Rows in ascending order of arc; rows of equal arcs keep the order they were added in.
void SortRowsByArc(std::vector<RelationRow>& rows);

// Relation rows of the two windows: positions 1..10 as frmArBv's, 11 P, 12 P as "00",
// 14 the class; the texts have no blanks around the aspect glyph. The third factor P
// is the row's `c`. A row of A = B has a text without "/" (its own layout).
inline constexpr RelationLayout kArBrArcRelationLayout{
    u"A0/B0SC2",
    RowKeyShape::FactorsAndMultiple,
    {RelationCell::Third, RelationCell::ThirdTwoDigits, RelationCell::Empty, RelationCell::Class,
     RelationCell::Empty},
    true,
    12,
    3,
    {9, 10, 11, 0, 0, 0, 0},
    3,
};
inline constexpr RelationLayout kArBrArcSingleLayout{
    u"A0SC2",
    kArBrArcRelationLayout.key,
    kArBrArcRelationLayout.cells,
    true,
    12,
    3,
    kArBrArcRelationLayout.pickEntries,
    3,
};
inline constexpr RelationLayout kBornAvBvRelationLayout{
    u"C0SA2/B2",
    RowKeyShape::FactorsAndMultiple,
    kArBrArcRelationLayout.cells,
    true,
    12,
    4,
    kArBrArcRelationLayout.pickEntries,
    3,
};
inline constexpr RelationLayout kBornAvBvSingleLayout{
    u"C0SA2",
    RowKeyShape::FactorsAndMultiple,
    kArBrArcRelationLayout.cells,
    true,
    12,
    4,
    kArBrArcRelationLayout.pickEntries,
    3,
};

// Both windows' lists: "Formula", "Arc" and "Date" shown, the rest width 0.
inline constexpr std::array<ListColumn, 15> kThreeFactorRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"j"}, {u"i"}, {u"BP"},
    {u"BP"}, {u"Factype"}, {u"Har"},
}};
inline constexpr std::array<ListColumn, 16> kThreeFactorHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"j"}, {u"i"}, {u"BP"}, {u"Har"},
}};

// The hit copies the class (14) to "Har" (15) with the arc, and P (11) to "BP" (14)
// with the date.
inline constexpr HitLayout kThreeFactorHitLayout{
    {HitCopy{14, 15, false}, HitCopy{11, 14, true}, HitCopy{}}, true};

// frmArBrArc: ten rows passed over per step below the period, the walk runs to the
// last row. frmBornAvBv: five, and it ends at the first row above the end arc.
inline constexpr WalkRules kArBrArcWalk{10, false};
inline constexpr WalkRules kBornAvBvWalk{5, true};

// Caption gaps 3 and 3; the picture block, the pair block and the reading line:
// "SUr/MOr=JUv1, SUv2/MOv2=JUr" and "SUv1/MOv1=JUr, SUr/MOr=JUv2".
inline constexpr HitTextRule kArBrArcHitTexts{3, 3, true, u"Ar/Br=Tv1, Av2/Bv2=Tr"};
inline constexpr HitTextRule kBornAvBvHitTexts{3, 3, true, u"Av1/Bv1=Tr, Ar/Br=Tv2"};

// frmArBrArc: the relation rows for the natal glyphs shown (imgStarR of A, B and P).
// Required arc: natal midpoint A/B less natal P; a row's class is that of the midpoint
// against P directed by the row's arc.
std::vector<RelationRow> BuildArBrArcList(const engine::ChartState& state,
                                          const std::array<bool, engine::kFactorCount>& imgStarR,
                                          ArcModulus modulus, int arcTurns);
// frmBornAvBv: required arc natal P less the natal midpoint A/B; the class is that of
// natal P against the midpoint directed by the row's arc.
std::vector<RelationRow> BuildBornAvBvList(const engine::ChartState& state,
                                           const std::array<bool, engine::kFactorCount>& imgStarR,
                                           ArcModulus modulus, int arcTurns);

// frmArBrArc's row click: circles 0, 1 and 3 on natal A, natal B and directed P; the
// natal midpoint A/B (circle 2); line 9 from it to directed P, lines 6, 7, 8 natal A to
// natal B, natal A to the midpoint, natal B to the midpoint; the aspects of directed P.
HitMarks ArBrArcHitMarks(const HitRow& hit, const engine::ChartState& state);
// frmBornAvBv's: circles 0, 1 and 3 on directed A, directed B and natal P; the directed
// midpoint A/B (circle 2); line 9 from it to natal P, lines 6, 7, 8 directed A to
// directed B, directed A to the midpoint, directed B to the midpoint; no aspect step.
HitMarks BornAvBvHitMarks(const HitRow& hit, const engine::ChartState& state);

}  // namespace arcsearch
