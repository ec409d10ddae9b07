#pragma once
// Codes, names and glyph characters of factors, houses, signs, rings, weekdays and
// months, shown by every window. Filled once at start-up and read-only afterwards,
// except the sign rulers (the main window's ruler options) and the user point
// formulas 0..9 (written by the formula engine and the options).
//
// Glyphs are symbol-font characters (platform::GlyphChar: U+F000 + code-page code);
// the two-letter Vertex "Vx" is plain text, not a glyph.
#include <QString>
#include <array>
#include <cstdint>

namespace engine {

// Rows of PointNameTable.
enum PointNameRow : int { NameCode = 0, NameThaiCode = 1, NameEnglish = 2, NameThai = 3, NameLowerCode = 4 };

constexpr int kPointNameRows = 5;
constexpr int kPointNameColumns = 47;
constexpr int kFirstHouseColumn = 23;  // house h in column 22 + h
constexpr int kFirstSignColumn = 35;   // sign s (0 = Aries) in column 35 + s
constexpr int kManualFactor = 23;      // FactorNames column of the manual point

struct NameTables {
    // [row][column]: column 0 the Vertex, 1..22 factors 0..21, 23..34 houses, 35..46 signs.
    std::array<std::array<QString, kPointNameColumns>, kPointNameRows> PointNameTable{};
    // [0][f] Thai names, [1][f] glyphs, f = 0..22; column 23 the manual point.
    std::array<std::array<QString, 24>, 2> FactorNames{};
    std::array<QString, 23> FactorGlyphs{};
    // [0] classical, [1] modern rulers by sign 0..11.
    std::array<std::array<int16_t, 12>, 2> SignRulers{};
    std::array<std::array<QString, 12>, 2> SignRulerLetters{};

    std::array<QString, 8> ThaiDayNames{};       // 1..7 from Sunday
    std::array<QString, 8> ThaiDayAbbrevs{};     // 1..7 from Sunday
    std::array<QString, 7> EnglishDayAbbrevs{};  // 0..6 from Tuesday (whole day number mod 7)
    std::array<QString, 3> GenderNames{};        // 0 female, 1 male, 2 not given
    std::array<QString, 13> ThaiMonthNames{};    // 1..12
    std::array<QString, 13> ThaiHouseNames{};    // 1..12, the traditional names

    std::array<QString, 17> HouseSystemNames{};  // index = cboHouseSystem list index
    std::array<QString, 17> HouseSystemCodes{};
    std::array<QString, 22> FactorDigitCodes{};  // factors 0..21

    std::array<QString, 17> RingGlyphs{};   // 0..2 glyphs of rings r, t, v; ring letter of ring k at k + 6
    std::array<QString, 13> RingLabels{};
    std::array<QString, 13> RingSuffixes{};
    std::array<int16_t, 4> RingRadius{};    // wheel units, rings 0..3

    std::array<QString, 21> UserPointFormulas{};  // 10..20 fixed here; 0..9 by the formula engine
};

// The two start-up fills, in the order the splash window runs them (the aspect
// tables are filled between them).
void InitNameTables(NameTables& t);
void InitPointNames(NameTables& t);
// Both of the above.
void FillNameTables(NameTables& t);

// The process-wide tables, filled on first use.
const NameTables& Names();
// For the few writers named above (sign-ruler options, user point formulas).
NameTables& MutableNames();

// Sign-ruler options of the main window. Node rules Aquarius: classical row, sign 10
// ruled by NO instead of SA. Pluto rules Aries: modern row, sign 0 ruled by PL (with
// MA) and Scorpio by MA alone. Off restores the start values.
void SetNodeRulesAquarius(NameTables& t, bool on);
void SetPlutoRulesAries(NameTables& t, bool on);

// Checked lookups; an index outside the tables gives an empty text.
QString PointName(const NameTables& t, int row, int column);
int PointNameColumnOfFactor(int factor);  // (f + 1) mod 23; -1 outside 0..22
QString FactorCode(const NameTables& t, int factor);
QString FactorGlyph(const NameTables& t, int factor);
QString SignCode(const NameTables& t, int sign);      // "ARI".."PIS"
QString SignThaiCode(const NameTables& t, int sign);  // "มษ".."มน"
QString RingLetter(const NameTables& t, int ring);    // RingGlyphs(ring + 6)

}  // namespace engine
