#pragma once
// The reflected-point windows: relations in which one side is the mirror image of a
// natal factor, refl(x) = engine::ReflectPoint(natal x, ring 0): 360 degrees less x,
// or with the option AxisType 1 180 degrees less x.
//  - frmArBvMinus ("Ar=Bv,-Ar=Bv,Ar=-BV"), three passes: reflected natal A = directed
//    B (type 1), natal A = directed reflected B (type 2), natal A = directed B (type 3);
//  - frmArBrMinus (" Ar/Br=-Bv,-Av"): natal midpoint A/B = directed reflected C, C
//    being A or B (A < B);
//  - frmArBrArcM: natal midpoint A/B = directed reflected personal point P (1..5);
//  - frmBornAvBvM: reflected natal personal point P (1..5) = directed midpoint A/B.
// None of them looks at the natal glyphs shown: every factor 0..21 takes part.
// Base and multiple rows take the reflected point from one ReflectPoint at the chart's
// current AxisType, so a change of the option since the last radix computation moves
// every row of a relation alike. 180 degrees being a multiple of every modulus, the
// option changes the classes only, never an arc.
//
// What the window calls: as for the three-factor windows (threearc.h), with the
// generators below (the imgStarR argument is not read) and this file's layouts,
// columns, hit layouts, walk rules and text rules. No window of this file marks the
// wheel on a hit click. A relation row click hands back kind 2 with A and B
// (frmArBvMinus; the pass is not handed on), kind 3 with A, B and C or P
// (frmArBrMinus, frmArBrArcM) or kind 4 with A, B and P (frmBornAvBvM), each with the
// arc to the minute. Only frmArBvMinus of the four has the export (Toolbar3), and its
// generator leaves it as it is.
#include "arcsearch/arcrows.h"
#include "arcsearch/hittexts.h"
#include "arcsearch/hitwalk.h"

#include <array>
#include <vector>

namespace arcsearch {

// frmArBvMinus: frmArBv's positions with the pass at 14 ("Type") and the class at 15;
// the text of each pass has no blanks and a "-" before the reflected factor. The row's
// `kind` is the pass.
inline constexpr RelationLayout kArBvMinusPass1Layout{
    u"-A0SB2",
    RowKeyShape::FactorsAndMultiple,
    {RelationCell::FactorBTwoDigits, RelationCell::Empty, RelationCell::Empty, RelationCell::Kind,
     RelationCell::Class},
    true,
    11,
    2,
    {9, 10, 0, 0, 0, 0, 0},
    3,
};
inline constexpr RelationLayout kArBvMinusPass2Layout{
    u"A0S-B2", kArBvMinusPass1Layout.key, kArBvMinusPass1Layout.cells, true, 11, 2,
    kArBvMinusPass1Layout.pickEntries, 3,
};
inline constexpr RelationLayout kArBvMinusPass3Layout{
    u"A0SB2", kArBvMinusPass1Layout.key, kArBvMinusPass1Layout.cells, true, 11, 2,
    kArBvMinusPass1Layout.pickEntries, 3,
};

// frmArBrMinus and frmArBrArcM: natal A/B, the aspect glyph, the reflected directed
// third factor (the row's `c`: C or P) at 11 and as "00" at 12; no class position.
inline constexpr RelationLayout kReflectedMidpointLayout{
    u"A0/B0S-C2",
    RowKeyShape::FactorsAndMultiple,
    {RelationCell::Third, RelationCell::ThirdTwoDigits, RelationCell::Empty, RelationCell::Empty,
     RelationCell::Empty},
    true,
    12,
    3,
    {9, 10, 11, 0, 0, 0, 0},
    3,
};
// frmArBrArcM with A = B.
inline constexpr RelationLayout kReflectedSingleLayout{
    u"A0S-C2", kReflectedMidpointLayout.key, kReflectedMidpointLayout.cells, true, 12, 3,
    kReflectedMidpointLayout.pickEntries, 3,
};
// frmBornAvBvM: the reflected natal P, the aspect glyph, the directed midpoint A/B
// (directed A alone when A = B); kind 4.
inline constexpr RelationLayout kBornAvBvMLayout{
    u"-C0SA2/B2", kReflectedMidpointLayout.key, kReflectedMidpointLayout.cells, true, 12, 4,
    kReflectedMidpointLayout.pickEntries, 3,
};
inline constexpr RelationLayout kBornAvBvMSingleLayout{
    u"-C0SA2", kReflectedMidpointLayout.key, kReflectedMidpointLayout.cells, true, 12, 4,
    kReflectedMidpointLayout.pickEntries, 3,
};

// Columns: frmArBvMinus as frmArBv with "Type"; the three others 14 (relations) and
// 15 (hits) columns, "Formula"/"Arc" 1210/630 in frmArBrMinus and 1150/730 in
// frmArBrArcM and frmBornAvBvM.
inline constexpr std::array<ListColumn, 16> kArBvMinusRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"j"}, {u"i"}, {u"i"},
    {u"BP"}, {u"Factype"}, {u"Type"}, {u"Har"},
}};
inline constexpr std::array<ListColumn, 17> kArBvMinusHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1110, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"j"}, {u"i"}, {u"BP"}, {u"Type"}, {u"Har"},
}};
inline constexpr std::array<ListColumn, 14> kArBrMinusRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1210, ColumnAlign::Centre}, {u"Arc", 630, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"j"}, {u"i"}, {u"BP"},
    {u"BP"}, {u"Factype"},
}};
inline constexpr std::array<ListColumn, 15> kArBrMinusHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1210, ColumnAlign::Centre}, {u"Arc", 630, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"j"}, {u"i"}, {u"BP"},
}};
inline constexpr std::array<ListColumn, 14> kReflectedPointRelationColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1150, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"j"}, {u"i"}, {u"BP"},
    {u"BP"}, {u"Factype"},
}};
inline constexpr std::array<ListColumn, 15> kReflectedPointHitColumns{{
    {u""}, {u"FormulaID"}, {u"Formula", 1150, ColumnAlign::Centre}, {u"Arc", 730, ColumnAlign::Right},
    {u"Date", 1100, ColumnAlign::Right}, {u"Sumpus"}, {u"22"}, {u"45"}, {u"90"}, {u"d"}, {u"m"}, {u"y"},
    {u"j"}, {u"i"}, {u"BP"},
}};

// frmArBvMinus copies the pass (14) to "Type" (15) and the class (15) to "Har" (16)
// with the arc; the three others the third factor (11) to "BP" (14) with the date.
inline constexpr HitLayout kArBvMinusHitLayout{{HitCopy{14, 15, false}, HitCopy{15, 16, false}, HitCopy{}}, true};
inline constexpr HitLayout kReflectedThirdHitLayout{{HitCopy{11, 14, true}, HitCopy{}, HitCopy{}}, true};

// The walks: frmArBvMinus two rows per step below the period and the early stop;
// frmArBrMinus ten, to the last row; frmArBrArcM ten and frmBornAvBvM five, both
// ending at the first row above the end arc.
inline constexpr WalkRules kArBvMinusWalk{2, true};
inline constexpr WalkRules kArBrMinusWalk{10, false};
inline constexpr WalkRules kArBrArcMWalk{10, true};
inline constexpr WalkRules kBornAvBvMWalk{5, true};

// A hit click's texts: frmArBvMinus the pair block (gaps 3, 2); frmArBrMinus the
// picture block and the pair block (3, 3); frmArBrArcM and frmBornAvBvM the texts of
// frmArBrArc and frmBornAvBv, reading lines included.
inline constexpr HitTextRule kArBvMinusHitTexts{3, 2, false, nullptr};
inline constexpr HitTextRule kArBrMinusHitTexts{3, 3, true, nullptr};
inline constexpr HitTextRule kArBrArcMHitTexts{3, 3, true, u"Ar/Br=Tv1, Av2/Bv2=Tr"};
inline constexpr HitTextRule kBornAvBvMHitTexts{3, 3, true, u"Av1/Bv1=Tr, Ar/Br=Tv2"};

// frmArBvMinus: pass 1 A 1..21 with B A..21, pass 2 A 0..21 with B from the greater of
// A and 1, pass 3 every ordered pair of two different factors 0..21.
std::vector<RelationRow> BuildArBvMinusList(const engine::ChartState& state,
                                            const std::array<bool, engine::kFactorCount>& imgStarR,
                                            ArcModulus modulus, int arcTurns);
// frmArBrMinus: C 1..21 with A 0..21 and B 1..21, C being A or B, A < B.
std::vector<RelationRow> BuildArBrMinusList(const engine::ChartState& state,
                                            const std::array<bool, engine::kFactorCount>& imgStarR,
                                            ArcModulus modulus, int arcTurns);
// frmArBrArcM and frmBornAvBvM: P 1..5, A 0..21, B 1..21 with B >= A.
std::vector<RelationRow> BuildArBrArcMList(const engine::ChartState& state,
                                           const std::array<bool, engine::kFactorCount>& imgStarR,
                                           ArcModulus modulus, int arcTurns);
std::vector<RelationRow> BuildBornAvBvMList(const engine::ChartState& state,
                                            const std::array<bool, engine::kFactorCount>& imgStarR,
                                            ArcModulus modulus, int arcTurns);

}  // namespace arcsearch
