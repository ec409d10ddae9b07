#pragma once
// The relation list of frmArBv ("Ar=Bv "): for natal factor A and directed factor B
// the solar arc by which B, moved on from its natal place, stands a whole multiple of
// the modulus from natal A; one base row and the further multiples per pair.
//
// What the window calls: on Load (after the arc table), on a click of OptFormula and
// on Toolbar1 button 1 (after ArcTurns is recomputed from the start and birth years):
// BuildArcFormulaList(session.state(), view.imgStarR, ArcModulusOf(OptFormula),
// arcTurns), then shows the rows through RowTableModel<RelationRow> (they come
// sorted by arc), makes lvwFormula visible and disables Toolbar1 button 4 and
// Toolbar3 button 1.
#include "arcsearch/arcrows.h"

#include <array>
#include <vector>

namespace arcsearch {

// Pairs of factors 0..21 (A outer, B inner) whose natal glyphs imgStarR(A) and
// imgStarR(B) are both shown, A = B included. Base arc X = (P(A) - P(B)) reduced
// into 0..M-1, raised by arcTurns x 324000; the base row only when X is 1 or more,
// the multiple rows X + kM (k = 1..E) always. Each row's class is that of natal A
// against B directed by the row's arc. Rows come in ascending order of arc; rows of
// equal arcs keep the pair order.
std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state,
                                             const std::array<bool, engine::kFactorCount>& imgStarR,
                                             ArcModulus modulus, int arcTurns);

}  // namespace arcsearch
