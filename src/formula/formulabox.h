#pragma once
// The formula box of the main window and the evaluators that publish the manual
// point: the box itself, formulas led by a degree value, and bracket formulas.
// They write FormulaState and FormulaView; the window places the manual glyph and
// runs the point's meaning when FormulaView::ManualPointPublished is set.
#include "formula/formulastate.h"
#include "formula/notation.h"

#include <QStringList>
#include <functional>

namespace formula {

// Reads view.txtFormula, evaluates it and publishes the manual point.
void CalcFormula(const FormulaEnv& env);

// A formula whose first three characters "XXX" stand for the degree value
// `literal` (lengths 7, 11, 12). Publishes the manual point; any other text, a
// rejected term or operator leaves everything as it was. False when nothing was
// published.
bool EvalDegreeLiteralFormula(const FormulaEnv& env, Angle literal, const QString& text);

// Bracket formulas: two or three formulas in "[" "]" joined by "+", "-", "/"
// (and "//" after "/"). Every part is read; each part that cannot be read leaves
// the evaluator's message in `messages` (and, when loud, shows it at once).
struct BracketOutcome {
    bool shapeKnown = false;  // two or three parts joined by operators the grammar knows
    bool ok = false;          // a known shape whose every part was read: `value` holds
    Angle value = 0;
    QStringList messages;
};
// One part's evaluator: its value, or a failure with the message to leave (empty
// for a quiet failure). None means the notation evaluator on env.
using BracketPartEvaluator = std::function<NotationOutcome(const QString& part)>;
BracketOutcome EvaluateBracket(const FormulaEnv& env, const QString& text, bool loud,
                               const BracketPartEvaluator& part = {});

// The message for a bracket text of a shape the grammar does not know.
QString UnknownBracketMessage(const QString& text);

// The value as decimal text; "0" for an unknown shape, "-999" when a part fails.
QString EvalBracketFormula(const FormulaEnv& env, const QString& text);
// The value; 0 for an unknown shape, kNoValue when a part fails. No messages.
Angle EvalBracketFormulaQuiet(const FormulaEnv& env, const QString& text);
// Publishes the value as the manual point. A failed part (reported by the
// evaluator's message) or a shape the grammar does not know (reported with
// UnknownBracketMessage) publishes nothing and keeps the manual point where it
// was; returns false then.
bool CalcBracketFormula(const FormulaEnv& env, const QString& text);

// Tool tip of the manual glyph after a box evaluation.
QString ManualToolTip(const FormulaState& state, const FormulaView& view);

}  // namespace formula
