#pragma once
// The double dial's own reading of the formula notation. It is the formula engine's
// quiet evaluator under the double dial's profile (formula::core::kDoubleDialProfile)
// on a copy of the main chart whose rings 0..2 are the dial's rows 0..2 (natal,
// transit, natal plus the dial's arc), so that a locked dial computes with the charts
// it keeps. The local axes and the progressed points of the copy are the main
// chart's at the last LoadDialData. What an evaluation writes (FormulaFactors) stays
// in the dial's scratch state, never the main window's.
//
// Values are whole arc-seconds; formula::kNoValue (-999) is "no value". Nothing here
// shows a message.
#include "dials/doubledial.h"
#include "formula/formulastate.h"

#include <QString>

namespace dials::doubledial {

// The evaluator's chart copy: the main chart with rings 0..2 of ChartPositions
// replaced by DialCharts rows 0..2. LoadDialData calls it last, once per load.
void SyncFormulaChart(DoubleDialRecord& d, const engine::ChartState& chart);

// The surroundings of one evaluation: the chart copy, the dial's scratch state and
// view, the double dial's profile. src gives the team place (src.formulas) and the
// place reader (src.services); either may be missing (then LAteam is 0). The env
// refers into d: use it while d lives and no LoadDialData runs.
formula::FormulaEnv DialFormulaEnv(DoubleDialRecord& d, const DialSource& src);

// One formula text (used as given, not trimmed) in arc-seconds, or kNoValue.
Angle EvalFormula(DoubleDialRecord& d, const DialSource& src, const QString& text);

// A bracket formula, [F1] op [F2] or [F1] op1 [F2] op2 [F3], each part through
// EvalFormula: 0 for a shape without a rule, kNoValue when a part has no value.
// [F1]-[F2]+[F3] is F1 - F2 + F3.
Angle EvalBracketFormula(DoubleDialRecord& d, const DialSource& src, const QString& text);

}  // namespace dials::doubledial
