#pragma once
// The list builders of the formula listing: the rows of a formula type for a ring
// of a chart, from a request of plain values (the window's choices and the main
// wheel's glyph visibility). Each builder appends finished rows to a list.
#include "engine/chartstate.h"
#include "midpoints/formularow.h"
#include "midpoints/moduli.h"

#include <array>
#include <vector>

namespace midpoints {

struct FormulaRequest {
    int type = 0;                                  // FormulaType: 0..18, 20, 30, 31
    std::array<bool, 3> ringButtons{true, false, false};  // radix, directed, transit buttons
    bool directedShown = false;                    // the main wheel shows the directed ring
    bool transitShown = false;                     // the main wheel shows the transit ring
    int listRing = 0;                              // ring of the last ring choice (special lists)
    std::array<bool, engine::kFactorCount> shown{};        // radix glyphs shown on the main wheel
    std::array<bool, engine::kFactorCount> mirrorShown{};  // reflected radix glyphs shown
    bool mainCheckMirror = false;                  // the main window's reflected points
    bool checkMirror = false;                      // this window's "(A/B)"
    bool transNeptune = true;                      // factors 0..21, else 0..13
    bool chkOrb2230 = false;                       // special lists: 22.5-degree module
    bool specialListActive = false;
    ColumnModuli moduli;
    FormulaSort sort;                              // the list's current sort key and order
};

struct FormulaList {
    std::vector<FormulaRow> rows;
    int triples = 0;  // combinations with all glyphs shown, of the last three-factor or special call
};

// Highest listed factor: 21 with the hypothetical planets, else 13.
int HighestFactor(const FormulaRequest& q);
// The progress bar after `triples` combinations: triples / 9700 x 100, full above 100.
int ProgressValue(int triples);

// Even types (pairs, differences, Sun minus transit) for ring 0..3.
void ListSumDiffFormulas(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out);
// Odd types (pictures, midpoint and factor) for ring 0..2.
void ListMidpointFormulas(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out);
// The "/" special list: A+B-C against (A/B)/C in hard aspect.
void ListMidpointsToPoint(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out);
// The "=" special list: A/B against the factor C in hard aspect.
void ListMidpointsOnDial(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out);

// The special list of q.type (30 "/", 31 "="), on the radix ring when listRing is 0,
// on the transit ring otherwise; sorted by q.sort.
FormulaList ListSpecialFormula(const engine::ChartState& chart, const FormulaRequest& q);
// The list of q.type over the chosen rings in the window's order (radix, directed
// and for 0, 2, 4 the second directed ring, transit), sorted by q.sort. Types 30
// and 31 rebuild their special list.
FormulaList RefreshFormulaList(const engine::ChartState& chart, const FormulaRequest& q);

}  // namespace midpoints
