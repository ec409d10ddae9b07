#pragma once
// The one reader of the formula notation that every evaluator shares. The
// evaluators differ in a few rules (which ring letters a term may carry, where the
// local-axis codes count, how a two-term difference is reduced, which four-term
// shapes exist); each states its rules as a ShapeProfile and the reader applies
// them. Nothing here shows a message or writes a window: a failure comes back as
// a Failure value that the caller turns into its own reaction.
#include "engine/chartstate.h"

#include <QString>
#include <array>
#include <cstdint>

namespace formula::core {

using engine::Angle;

constexpr int64_t kCircle = 1296000;

// Ring codes of a parsed term: 0 radix, 1 transit, 2 directed, 3 progressed MC,
// 4 progressed AS, 5 progressed Moon, 6 the secondary-progressed ring.
enum RingCode : int { RingRadix = 0, RingTransit = 1, RingDirected = 2, RingPMC = 3,
                      RingPAS = 4, RingPMO = 5, RingProgressedChart = 6 };

// Which codes a ring letter "P" may carry at one term position.
enum PMask : uint8_t {
    PNone = 0,
    PMC = 1,        // ProgressedMC
    PAS = 2,        // ProgressedAS
    PMO = 4,        // ProgressedMoon
    POther = 8,     // any other factor code: ChartPositions of ring 6
};

struct Term {
    QString raw;      // the three characters as typed
    int ring = 0;     // RingCode
    int factor = -1;  // FactorIndex 0..21, -1 for an axis or progressed term
    int axis = -1;    // LocalAxes entry 1, 2 or 5 for LM, LA, VX
    Angle value = 0;
};

enum class TermError { None, Ring, Code };

struct TermRules {
    bool axis = false;     // LM, LA, VX read LocalAxes of the term's ring
    uint8_t p = PNone;     // PMask
};

// Reads the term at index pos (0-based) of text; checks the ring letter first.
// A position past the text is a ring failure. Never reads outside a table.
TermError ReadTerm(const engine::ChartState& chart, const QString& text, int pos,
                   const TermRules& rules, Term& out);

// FactorIndex of a two-letter code (upper case): "SO" and AR..PO; -1 otherwise.
int FactorOfCode(const QString& code);
// Local-axis entry of LM, LA, VX; -1 otherwise.
int AxisOfCode(const QString& code);

// mid(a, b): Midpoint rounded half to even.
Angle Mid(Angle a, Angle b);
// PicturePoint (a + b - c + 1296000) mod 1296000 over any 32-bit inputs.
Angle Pic(Angle a, Angle b, Angle c);
// Non-negative remainder of a 64-bit sum (the sums here are never negative when
// the tables hold positions; a negative sum still lands in 0..1295999).
Angle Wrap(int64_t v);
// A 64-bit intermediate saturated into 32 bits.
Angle Saturate(int64_t v);

enum class Diff7 {
    AddIfNegative,   // A - B, plus 1296000 when negative
    AddIfBelowFull,  // A - B, plus 1296000 whenever below 1296000 (not reduced)
};

enum class AxisPair7 {
    None,
    BothCodes,        // LM and LA in either order, both ring letters R or T
    FirstCode,        // first code LM or LA; the second term is not read
    FirstCodeRT,      // first code LM or LA; both ring letters R or T
    SecondCode,       // second code LM or LA; the first ring letter gives the ring
};

enum class Rule16 {
    Accepting,  // "//" at 8..9, or an operator at 4 or at 13
    Box,        // rejected only when "//" is missing while 4 and 13 both hold operators
    Strict,     // "//" at 8..9 and an operator at both 4 and 13
};

// Failures, named after the notation evaluator's messages: A a bad shape, B the
// pair "-" "+" of the three-term shape, C a bad term (badTerm names it), Silent the
// failures that say nothing.
enum class Failure { None, ShapeA, PairB, TermC, Silent };

struct ShapeProfile {
    const char* name;
    std::array<bool, 6> axisInShape;  // lengths 3, 7, 11, 12, 15, 16
    uint8_t pSingle;                  // PMask of a single term
    uint8_t pFirst7, pSecond7;        // PMask of the 7-character terms
    AxisPair7 axisPair7;
    Diff7 diff7;
    const char* const* triples15;     // accepted operator triples at 4, 8, 12
    int triples15Count;
    bool rebuild15;                   // "/" at 8 turns a 15-character text into 16
    Rule16 rule16;
    // Every term is read before the operators are checked, so a bad term is named
    // even where the operators are wrong too.
    bool termsFirst = false;
    // The failure of a three-term text whose operator at 8 is neither "+" nor "-".
    Failure bad8of11 = Failure::Silent;
    // A/B-C and A/B+C round the midpoint before C is applied (instead of after).
    bool roundMidFirst11 = false;
};


struct PictureResult {
    Failure failure = Failure::None;
    QString badTerm;
    Angle value = 0;
    int length = 0;          // 3, 7, 11, 12, 15 or 16 (16 also for a rebuilt 15)
    bool acceptedLength = false;
    std::array<Term, 4> terms{};
    int termCount = 0;
    QString text;            // the text as read (the rebuilt form for a rebuilt 15)
    QChar op1, op2, op3;     // operators as they stand (16: op1 at 4, op3 at 13)
    bool axisPair = false;   // the 7-character axis pair was taken
    int commonRing = -1;     // ring code shared by every term, -1 when mixed
    bool rebuilt = false;
    bool hasAxisTerm = false;
};

// Reads a picture of one to four terms (no team texts, negation marks or degree
// values) under a profile and computes its value. With a literal, the first three
// characters are a placeholder for that value and are not read.
PictureResult EvaluatePicture(const engine::ChartState& chart, const QString& text,
                              const ShapeProfile& profile, const Angle* literal = nullptr);

// The profiles of the evaluators.
extern const ShapeProfile kNotationProfile;     // EvalFormulaText
extern const ShapeProfile kBoxProfile;          // CalcFormula's own reading
extern const ShapeProfile kSpecialPointProfile; // CalcSpecialPoint
extern const ShapeProfile kUserPointProfile;    // CalcUserPoint
extern const ShapeProfile kPatternProfile;      // EvalSpecialPattern (7 and 11 only)
extern const ShapeProfile kDegreeLiteralProfile;// EvalDegreeLiteralFormula
extern const ShapeProfile kDoubleDialProfile;   // the double dial's EvalFormula
extern const ShapeProfile kToolProfile;         // the dial tool's EvalToolFormula

// Negation marks: a leading "-" (brackets removed, the "-" dropped), then a
// leading "(" (brackets removed). Returns true when a mark was found.
bool StripNegation(QString& text);

// A whole number made of digits only (no sign, no blanks); false otherwise or when
// it does not fit 32 bits.
bool ParseWholeNumber(const QString& digits, int64_t& out);

}  // namespace formula::core
