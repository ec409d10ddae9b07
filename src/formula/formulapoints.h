#pragma once
// The nine special points and nine user points of the main wheel: each slot's
// formula text evaluated into its position, with the label or glyph visibility
// the wheel then draws. None of them shows a message of its own.
#include "formula/formulastate.h"

namespace formula {

// Special point i (0..8): needs StartupDone and a visible label. A text it cannot
// read leaves the position and the label as they were.
void CalcSpecialPoint(const FormulaEnv& env, int i);

// User point slot (0..8): needs StartupDone and a visible glyph; hides the glyph
// and shows it again (while UserPointsShown) when the text gives a position.
void CalcUserPoint(const FormulaEnv& env, int slot);

// A user point text "F" + one character + a fixed pattern or a 7/11-character formula.
void EvalSpecialPattern(const FormulaEnv& env, int slot);

// Bracket formulas of a user point and a special point, evaluated quietly. A text
// that cannot be evaluated (a part that cannot be read, a shape the grammar does
// not know) keeps the point where it was (false) and is reported once: its
// messages go to state.PointReports the first time the slot holds it, not again
// until the slot has evaluated or held another text.
bool EvalUserPointBracket(const FormulaEnv& env, const QString& text, int slot);
bool EvalSpecialPointBracket(const FormulaEnv& env, const QString& text, int i);

// The reports of unreadable point texts gathered since the last call, oldest
// first; the list is emptied. The window calls it after a redraw and shows them
// (outside the redraw, one box for all).
QStringList TakePointReports(FormulaState& state);

// The value of one of the twelve fixed patterns, with its wheel ring; false when
// the text is none of them (compared exactly).
bool FixedPatternValue(const engine::ChartState& chart, const QString& pattern, Angle& value,
                       int& ring);

// The degree value of a stored point text: "D", "D.MM" or "D:MM", an optional label
// after a blank; the position is reduced to the circle.
enum class StoredDegrees { NotNumber, NotPositive, Above360, Position };
StoredDegrees StoredPointDegrees(const QString& text, Angle& position);

// The hit listing of user point slot (0..8, 10..20): recomputes the position as the
// wheel does, stores it back, and gives the request and the result box text.
struct UserPointHits {
    bool request = false;      // false: nothing is listed (the text was rejected)
    HitRequest hits;
    bool writeResult = false;  // txtResult gets `result`
    QString result;
    // A formula text: the point also goes to the formula listing window when it is open.
    bool toListing = false;
};
UserPointHits ShowUserPointHits(const FormulaEnv& env, int slot);

// The stored user points (the values StringUserFormula, IntUserFormula and
// PositionUserFormula as the options hold them) into the formula tables: texts
// 0..8 and the set name 9 as they stand, on/off 0 or 1 (any value but 0 is on),
// display circles 0, 1 or 2 (any other value is the outer circle 2). Positions,
// the local-axis labels 10..20 and the special points are left alone.
void LoadStoredUserPoints(FormulaState& state, const std::array<QString, 10>& texts,
                          const std::array<int, kPointSlots>& kinds, const std::array<int, kPointSlots>& rings);

// Fills DialToolFormulaText from the registry value DialToolFormula while it is empty.
void EnsureTeamPlace(const FormulaEnv& env);

}  // namespace formula
