/*
 * Evaluates formula texts for the double dial through the shared quiet evaluator. SyncFormulaChart
 * has to fill the scratch chart first; DialFormulaEnv then gathers that chart, the scratch state
 * and the services, and both evaluators get their surroundings from it.
 */
#include "dials/doubledial_formula.h"

#include "formula/formulabox.h"
#include "formula/formulacore.h"
#include "formula/notation.h"

namespace dials::doubledial {

namespace {

const formula::FormulaServices& ServicesOf(const DialSource& src) {
    // Static, so that the reference handed back still points at a living object after the call.
    static const formula::FormulaServices kNone;   // no place reader, no messages
    return src.services ? *src.services : kNone;
}

}  // namespace

void SyncFormulaChart(DoubleDialRecord& d, const engine::ChartState& chart) {
    DialFormulaScratch& sc = d.FormulaScratch;
    sc.chart = chart;
    // Follows the whole-chart copy: in the other order the main chart's rings would overwrite the
    // dial's rows.
    for (int r = 0; r < 3; ++r) sc.chart.ChartPositions[r] = d.DialCharts[r];
    sc.taken = true;
}

formula::FormulaEnv DialFormulaEnv(DoubleDialRecord& d, const DialSource& src) {
    DialFormulaScratch& sc = d.FormulaScratch;
    // The team place is the main window's option; everything written stays here.
    if (src.formulas) sc.state.DialToolFormulaText = src.formulas->DialToolFormulaText;
    return {sc.chart, sc.state, sc.view, ServicesOf(src), &formula::core::kDoubleDialProfile};
}

Angle EvalFormula(DoubleDialRecord& d, const DialSource& src, const QString& text) {
    return formula::EvalFormulaTextQuiet(DialFormulaEnv(d, src), text);
}

Angle EvalBracketFormula(DoubleDialRecord& d, const DialSource& src, const QString& text) {
    const formula::FormulaEnv env = DialFormulaEnv(d, src);
    const formula::BracketOutcome o = formula::EvaluateBracket(env, text, false, [&](const QString& part) {
        formula::NotationOutcome out;
        out.value = EvalFormula(d, src, part);
        // EvalFormula reports failure through its value alone, so -999 is turned into the flag
        // here.
        out.ok = out.value != formula::kNoValue;
        return out;
    });
    if (!o.shapeKnown) return 0;
    return o.ok ? o.value : formula::kNoValue;
}

}  // namespace dials::doubledial
