#pragma once
// The evaluator of the formula notation: a formula text (a team text, a degree
// value, or a picture of one to four three-character terms) becomes one longitude
// in arc-seconds, read from the chart tables at the moment of the call.
#include "formula/formulacore.h"
#include "formula/formulastate.h"

namespace formula {

// The full outcome of one evaluation: ok with its value, or the failure found.
struct NotationOutcome {
    bool ok = false;
    Angle value = 0;
    core::Failure failure = core::Failure::None;
    QString message;  // the text the reporting evaluator shows; empty for silent failures
};

// Evaluates without reporting, under env.profile when the env names one. Writes
// FormulaFactors as the notation prescribes (slots 0..3 to 0 and slot 4 to 2 for a
// picture of an accepted length; slot 4 to the common ring of a four-term midpoint
// picture).
NotationOutcome EvaluateNotation(const FormulaEnv& env, const QString& text);

// Reporting form: a text it cannot read goes to services.Message (when the
// failure has a message) and gives 0.
Angle EvalFormulaText(const FormulaEnv& env, const QString& text);
// Quiet form: kNoValue (-999) wherever the reporting form fails; never a message.
Angle EvalFormulaTextQuiet(const FormulaEnv& env, const QString& text);

// The degree value of the notation: "D", "D:MM", "DD:MM", "DDD:MM" with "." or " "
// for ":"; 0 for anything that is not whole numbers or does not fit 32 bits.
Angle NotationDegrees(const QString& text);

// The local ascendant of the dial tool's team place.
Angle TeamAscendant(const FormulaEnv& env);

// The team texts known to the formula box and the special points, with the wheel
// ring of their point (-1 for a text not among them).
int BoxTeamTextRing(const QString& text);

// The messages of the reporting evaluator.
QString MessageBadShape();
QString MessageBadPair();
QString MessageBadTerm(const QString& term);

}  // namespace formula
