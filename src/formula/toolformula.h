#pragma once
// The dial tool's two evaluators: the formula box of fixed shapes (EvalToolFormula)
// and the Multi Formula row of three parts joined by two signs (CalcMultiFormula).
// Each returns the point it would publish, or why it publishes nothing; the tool
// window shows the message and applies the point with PublishToolPoint.
#include "formula/formulastate.h"

#include <QString>
#include <array>
#include <optional>

namespace formula {

// One evaluation of the tool. Without a point nothing is published; message, when
// not empty, goes to the error box titled Velmar.
struct ToolPoint {
    std::optional<Angle> value;   // ManualPointPosition, 0..1296000
    QString message;
    // The formula box after the evaluation: trimmed, and a 15-character text with
    // "/" at 8 in its "//" form.
    QString boxText;
    // FormulaFactors as the evaluation leaves them (also after some failures: the
    // reset happens once the length is accepted).
    std::optional<std::array<int16_t, 5>> formulaFactors;
    // ManualPointFactors cells the shape reaches; the others keep their values.
    std::array<std::optional<int16_t>, 4> manualFactors{};
    QString label;       // lblCalculate: glyphs, "Manual" or "Multi"
    QString angleText;   // txtCalculate
    QString mainFormula; // the main window's txtFormula
    ToolSource source = ToolSource::Formula;
};

// The formula box when it does not begin with a digit. Reads chart positions and
// the glyph tables; writes nothing.
ToolPoint EvalToolFormula(const engine::ChartState& chart, const QString& box);

// The Multi Formula row. parts and signs are the boxes as typed; the signs may be
// rewritten (defaults, "/" of sign 1 as "//"), partValues hold each part's value
// box (empty for a blank part).
struct MultiRow {
    std::array<QString, 3> parts;
    std::array<QString, 2> signs;
};
struct MultiOutcome {
    ToolPoint point;                  // value set only when this click computed one
    std::array<QString, 2> signs;     // the sign boxes afterwards
    std::array<std::optional<Angle>, 3> partValues;  // evaluated parts (blank: none)
    bool partFailed = false;
};
// Each part goes through the notation's reporting evaluator: a bad part's message goes
// to env.services.Message and nothing is published.
MultiOutcome CalcMultiFormula(const FormulaEnv& env, const MultiRow& row);

// Writes a point into the shared state: ManualPointPosition and the factor cells,
// FormulaFactors, the main box and the tool's angle text; marks it published.
// A ToolPoint without a value changes only FormulaFactors.
void PublishToolPoint(FormulaState& state, FormulaView& view, const ToolPoint& point);

}  // namespace formula
