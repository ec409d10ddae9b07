#pragma once
// The eighteen free-style points of the main wheel as plain data: the text each
// box holds, the text of its last evaluation and its value; their evaluation and
// the file FormulaSpacial.txt in the data folder that keeps the box texts.
//
// Slots 0..8 form the red group, 9..17 the blue group. The radius a slot was
// dropped at belongs to the wheel (WheelState::FreestyleRadius).
#include "formula/formulastate.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace formula {

constexpr int kFreestyleSlots = 18;
constexpr int kFreestyleGroup = 9;   // fs per group; the blue group starts here

struct FreestyleState {
    std::array<QString, kFreestyleSlots> txtFreeStyle{};    // the boxes' texts as typed
    std::array<QString, kFreestyleSlots> FreestyleTexts{};  // trimmed text of the last evaluation
    std::array<Angle, kFreestyleSlots> FreestyleValues{};
};

// Where another owner of free-style points reads a text differently from the main
// wheel (the defaults are the main wheel's rules).
struct FreestyleRules {
    // The bracket test reads the box as typed, so a bracket formula after a blank
    // goes to the plain evaluator.
    bool bracketAsTyped = false;
    // Place texts are read on env.chart, and one that cannot be read has no value
    // (kNoValue: the point keeps its value) instead of 0.
    bool placeOnChartOrNoValue = false;
};

// The value of slot i (0..17): a stored text beginning "LA " or "LM " (any case) is
// the local ascendant or meridian of the coordinates after it (never kNoValue; an
// unreadable place gives 0); otherwise the box text without surrounding blanks, a
// bracket formula when it begins with "[", is evaluated quietly. kNoValue when it has no value or i is out
// of range.
Angle EvalFreestyle(const FormulaEnv& env, const FreestyleState& fs, int i, const FreestyleRules& rules = {});

// Takes the trimmed box text as the slot's text and evaluates it; a value other
// than kNoValue is stored. Returns the value found (kNoValue: nothing changed). An
// empty box evaluates nothing and gives kNoValue.
Angle RecalcFreestyleValue(const FormulaEnv& env, FreestyleState& fs, int i);

// The file's path: FormulaSpacial.txt in the data folder.
QString FreestyleFilePath();

// The file's text: the eighteen box texts, untrimmed, each ending CR LF (the last
// one too), in code page 874. A line break inside a box is written as a blank, so
// that one box is always one line and the later boxes keep theirs. False when the file could not be written (the old file then
// stays as it was), with the reason in `error` when given; a box holding a
// character the code page cannot hold is refused (it is not written as "?").
bool WriteFreestyleFile(const QString& path, const std::array<QString, kFreestyleSlots>& boxes,
                        QString* error = nullptr);

// The lines of the file, at most eighteen; nullopt when it cannot be read, with the
// reason in `why` (a missing file, or a name that holds no regular file).
std::optional<QStringList> ReadFreestyleFile(const QString& path, QString* why = nullptr);

}  // namespace formula
