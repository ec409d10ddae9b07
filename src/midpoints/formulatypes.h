#pragma once
// One record per formula type of the formula listing: what family builds its rows,
// how a row is coloured, keyed, named and explained, and which controls the type
// enables. The list builders, texts and exports read these records instead of
// branching on the type number.
#include <cstdint>

namespace midpoints {

inline constexpr int kFactorNone = 23;  // "no factor" in the third factor of a two-factor row

enum class Family : uint8_t {
    Pairs,           // 0, 2, 10: single factors and pairs (with reflected rows for 0 and 10)
    Differences,     // 4, 6, 8, 12, 14, 16, 18
    SunTransit,      // 20: radix or directed Sun minus transit factors
    Pictures,        // 1, 3, 5, 7
    MidpointFactor,  // 9, 11, 13, 15, 17
    Special,         // 30 ("/" list), 31 ("=" list)
};

enum class ColourRule : uint8_t {
    TwoFactor,   // both personal 249, one blue, none default
    SunTransit,  // 249 when the transit factor is personal
    Count3,      // personal points among A, B, C: 3 red, 2 blue, 1 green
};

// Ring suffix of the row keys: pairs "-0" "-3" "-1" "" for rings 0..3, differences
// and Sun-minus-transit "-0" "-2" "-1" "".
enum class KeySuffix : uint8_t { Pairs, Differences, None };

// The export name and the Copy & Paste code line are patterns: A, B and C stand
// for the codes of the row's factors (as the picture is written, not as the row
// stores them), R for the code of AR; every other character is copied.
// The click text after the common lines (the three-factor types share one rule).
enum class TextRule : uint8_t {
    PairMidpoint,  // N(A)/N(B), meaning of mode 3 (A, B)
    SumLessAr,     // N(A)+N(B)-N(AR), mode 4 (A, B, AR)
    ArPlusDiff,    // N(AR)+N(A)-N(B), mode 4 (AR, A, B)
    TripleDiff,    // as the midpoint, two breaks; the filtered list adds the H16 lines
    DoubleDiff,    // N(A)+N(A)-N(B), mode 4 (A, A, B)
    ArDotted,      // N(AR).N(A).N(B), mode 4 (AR, A, B)
    Picture,       // three factors, mode 4 (or mode 3 when A = B = C)
    Picture15,     // Picture and the A+B-2C lines
    Picture17,     // Picture and the 2A-B-C lines
    SumDiff,       // the "/" special row: A+B-C
};

struct FormulaTypeProfile {
    int type;                  // 0..18, 20, 30, 31
    const char16_t* caption;   // option button caption ("" for 18, "/" and "=" for the specials)
    const char16_t* toolTip;   // "" when the button has none
    Family family;
    ColourRule colour;
    KeySuffix suffix;
    bool threeFactor;          // rows of three factors (odd types and the specials)
    const char16_t* op1;       // operators of a three-factor text: A op1 B op2 C
    const char16_t* op2;
    const char16_t* name;      // export name pattern; nullptr: no row lines (14, 18, 20)
    const char16_t* codeLine;  // Copy & Paste code line pattern; nullptr for three-factor types
    TextRule text;
    int filterColumn;          // value column the point filter reads: 1 (M1) for 15, 17, else 2
    bool exportButton;         // Toolbar1 button 5 enabled by a click on the type
    bool listsRing3;           // the directed ring is followed by the second directed ring
};

// The record of a formula type; nullptr for any other number (19, 21..29, > 31).
const FormulaTypeProfile* ProfileOf(int formulaType);
// The value column the point filter reduces by: CheckMod (the conjunction only)
// takes M0, otherwise the type's column; an unknown type takes M2.
int FilterModulusColumn(int formulaType, bool checkMod);

}  // namespace midpoints
