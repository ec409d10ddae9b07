#pragma once
// The relation lists of the three further two-factor windows, natal factor A and
// directed factor B related by other rules than frmArBv's:
//  - frmArBrBv ("Ar=Br/Bv,Ar/Av=Br"), the double arc: natal A a multiple of the
//    modulus from the midpoint of natal and directed B. The midpoint moves at half the
//    arc's speed, so the required arc is twice the way it has to go;
//  - frmFormula ("Ar/Br=Bv ครึ่งโค้ง"), the half arc: directed B a multiple of the
//    modulus from the natal midpoint A/B; the arc is half the distance from B to A;
//  - frmFormulaArBv ("A/Br=Bv,Ar=Bv,Ar=Br/BV"): the half-arc, double-arc and full-arc
//    (Ar=Bv) rows in one list, each row marked with its kind (1 half, 2 full, 3 double).
//
// What the window calls (as for frmArBv, src/arcsearch/arbv.h): on Load, on a click of
// OptFormula and on Toolbar1 button 1 (after ArcTurns is recomputed), the window's
// generator arbrbv/formula/formulaarbv::BuildArcFormulaList(session.state(),
// view.imgStarR, ArcModulusOf(OptFormula), arcTurns); the rows come sorted by arc.
// frmArBrBv and frmFormulaArBv span two quarter circles with "90" (TwoArcListQuarters).
// On a hit row click: ChosenHitOf (frmFormulaArBv: FormulaArBvChosenHitOf, whose third
// field is the kind, txtStar(2)), then the marks (ArBrBvHitMarks, FormulaHitMarks;
// frmFormulaArBv marks nothing), HitCaption and HitMeaningText with the window's rule.
// The relation row click hands back RelationHandBackOf(row) (kinds 2, 1 and 8;
// frmArBrBv's arc to the second).
#include "arcsearch/arcrows.h"
#include "arcsearch/hittexts.h"
#include "arcsearch/hitwalk.h"

#include <array>
#include <vector>

namespace arcsearch {

// ---- relation rows ---------------------------------------------------------------

// frmArBrBv: A natal, aspect, B natal "/" B directed, no blanks; the class at 14; its
// row click hands the arc back to the second (position 6), as kind 2.
inline constexpr RelationLayout kArBrBvRelationLayout{
    u"A0SB0/B2",
    RowKeyShape::FactorsAndMultiple,
    {RelationCell::FactorBTwoDigits, RelationCell::Empty, RelationCell::Empty, RelationCell::Class,
     RelationCell::Empty},
    true,
    11,
    2,
    {9, 10, 0, 0, 0, 0, 0},
    6,
};

// frmFormula: A natal "/" B natal, aspect, B directed; the class at 14; kind 1.
inline constexpr RelationLayout kFormulaRelationLayout{
    u"A0/B0SB2",
    RowKeyShape::FactorsAndMultiple,
    {RelationCell::FactorBTwoDigits, RelationCell::Empty, RelationCell::Empty, RelationCell::Class,
     RelationCell::Empty},
    true,
    11,
    1,
    {9, 10, 0, 0, 0, 0, 0},
    3,
};

// frmFormulaArBv: the row's kind at 14 ("Arctype"), the class at 15; its row click hands
// back kind 8 with A, B and, in entry 6, the row's kind. One layout per kind, differing
// only in the relation text.
inline constexpr std::array<RelationCell, 5> kFormulaArBvCells{
    RelationCell::FactorBTwoDigits, RelationCell::Empty, RelationCell::Empty, RelationCell::Kind,
    RelationCell::Class};
inline constexpr RelationLayout kFormulaArBvHalfLayout{
    u"A0/B0SB2", RowKeyShape::FactorsAndMultiple, kFormulaArBvCells, true, 11, 8, {9, 10, 0, 0, 0, 0, 14}, 3};
inline constexpr RelationLayout kFormulaArBvFullLayout{
    u"A0SB2", RowKeyShape::FactorsAndMultiple, kFormulaArBvCells, true, 11, 8, {9, 10, 0, 0, 0, 0, 14}, 3};
inline constexpr RelationLayout kFormulaArBvDoubleLayout{
    u"A0SB0/B2", RowKeyShape::FactorsAndMultiple, kFormulaArBvCells, true, 11, 8, {9, 10, 0, 0, 0, 0, 14}, 3};

// The row kinds of frmFormulaArBv (RelationRow::kind, position 14).
enum TwoArcKind : int8_t { kHalfArc = 1, kFullArc = 2, kDoubleArc = 3 };

// Columns: frmArBrBv and frmFormula keep 15 relation columns, "Har" last; frmFormulaArBv
// 16, with "Arctype" at column 15.
inline constexpr std::array<ListColumn, 15> kArBrBvRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"j"}, {u"i"}, {u"i"},
    {u"BP"}, {u"Factype"}, {u"Har"},
}};
inline constexpr std::array<ListColumn, 16> kFormulaArBvRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"j"}, {u"i"}, {u"i"},
    {u"BP"}, {u"Factype"}, {u"Arctype"}, {u"Har"},
}};
inline constexpr std::array<ListColumn, 16> kArBrBvHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"j"}, {u"i"}, {u"BP"}, {u"Har"},
}};
inline constexpr std::array<ListColumn, 17> kFormulaArBvHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"j"}, {u"i"}, {u"BP"}, {u"Arctype"}, {u"Har"},
}};

// Quarter circles a list spans: the double-arc rows reach up to 180 degrees with "90"
// (frmArBrBv, frmFormulaArBv); every other list of the three stays below 90.
int TwoArcListQuarters(ArcModulus modulus);

// frmArBrBv. Pairs of shown factors 0..21 with A != B. X = X0 + arcTurns x 162000,
// X0 = (P(A) - P(B)) reduced into 0..M-1; E = 1 with "22:30", else 0. The base row
// when X is 1 or more, the rows k = 1..E always; a row's arc is 2 (X + kM) mod 1296000
// and its class that of natal A against Q = (X + kM + P(B)) mod 1296000, the midpoint
// of natal and directed B. Ascending by arc; equal arcs keep the pair order.
namespace arbrbv {
std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state,
                                             const std::array<bool, engine::kFactorCount>& imgStarR,
                                             ArcModulus modulus, int arcTurns);
}

// frmFormula. Pairs of shown factors 0..21 with A != B. The half arc H: d = P(A) - P(B),
// h = d / 2 (d + 1296000 when d is negative) rounded half to even, H = h mod M. The
// base row at H + arcTurns x 324000 always (also at 0:00), then the rows k = 1..E
// (the modulus's) M further each. A row's class is that of the natal midpoint A/B
// (MidpointTable of ring 0) against B directed by the row's arc.
namespace formula {
std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state,
                                             const std::array<bool, engine::kFactorCount>& imgStarR,
                                             ArcModulus modulus, int arcTurns);
}

// frmFormulaArBv: frmFormula's rows (kind 1), AddDoubleArcRows (frmArBrBv's rows, kind
// 3), AddFullArcRows (frmArBv's rule for A != B, kind 2), then one sort by arc.
namespace formulaarbv {
std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state,
                                             const std::array<bool, engine::kFactorCount>& imgStarR,
                                             ArcModulus modulus, int arcTurns);
// Append without clearing or sorting.
void AddDoubleArcRows(std::vector<RelationRow>& rows, const engine::ChartState& state,
                      const std::array<bool, engine::kFactorCount>& imgStarR, ArcModulus modulus, int arcTurns);
void AddFullArcRows(std::vector<RelationRow>& rows, const engine::ChartState& state,
                    const std::array<bool, engine::kFactorCount>& imgStarR, ArcModulus modulus, int arcTurns);
}  // namespace formulaarbv

// ---- the search ------------------------------------------------------------------

// The walks: rows passed over below the period, and the early stop of all three.
inline constexpr WalkRules kArBrBvWalk{2, true};
inline constexpr WalkRules kFormulaWalk{3, true};
inline constexpr WalkRules kFormulaArBvWalk{10, true};

// frmArBrBv and frmFormula copy the class (14) to "Har" (15); frmFormulaArBv the kind
// (14) to "Arctype" (15) and the class (15) to "Har" (16).
inline constexpr HitLayout kArBrBvHitLayout{{HitCopy{14, 15, false}, HitCopy{}, HitCopy{}}, true};
inline constexpr HitLayout kFormulaArBvHitLayout{{HitCopy{14, 15, false}, HitCopy{15, 16, false}, HitCopy{}},
                                                 true};

// ---- the hit list ----------------------------------------------------------------

// Caption gaps and meaning texts: frmArBrBv and frmFormulaArBv the pair block alone;
// frmFormula the pair block and two reading lines, "SUr/MOr=MOv1, SUv2" and
// "SUv1/MOv1=SUr, SUv2/MOv2=MOr".
inline constexpr HitTextRule kArBrBvHitTexts{3, 3, false, nullptr};
inline constexpr HitTextRule kFormulaHitTexts{2, 2, false, u"Ar/Br=Bv1, Av2\r\nAv1/Bv1=Ar, Av2/Bv2=Br"};
inline constexpr HitTextRule kFormulaArBvHitTexts{2, 2, false, nullptr};

// frmFormulaArBv's chosen hit: txtStar(2) holds the row's kind (hit position 15), which
// the hand-back reads as the relation to show.
ChosenHit FormulaArBvChosenHitOf(const HitRow& hit);

// frmArBrBv: circles 0 / 1 / 3 on B natal / B directed / A natal; circle 2 on the
// midpoint M of natal and directed B (rounded half to even); line 9 from M to natal A,
// lines 6 / 7 / 8 Br-Bv / Br-M / Bv-M; the aspects of directed B.
HitMarks ArBrBvHitMarks(const HitRow& hit, const engine::ChartState& state);
// frmFormula: circles 0 / 1 / 3 on A natal / B natal / B directed; circle 2 on the natal
// midpoint M = A/B (MidpointTable of ring 0); line 9 from M to directed B, lines
// 6 / 7 / 8 Ar-Br / Ar-M / Br-M; the aspects of directed B.
HitMarks FormulaHitMarks(const HitRow& hit, const engine::ChartState& state);

}  // namespace arcsearch
