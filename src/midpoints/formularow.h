#pragma once
// One row of the formula listing as typed fields, and everything the list shows of
// it: the sixteen sub-item texts, the colour of the formula text and the sort keys.
// The keys are numbers (or, for the special lists' aspect column, texts) that order
// the rows exactly as the sub-item texts compare as texts.
#include "midpoints/formulatypes.h"
#include "midpoints/moduli.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace midpoints {

inline constexpr int32_t kColourDefault = -1;
inline constexpr int32_t kColourRed = 249;         // BGR: red 249
inline constexpr int32_t kColourBlue = 16711680;   // BGR: blue 255
inline constexpr int32_t kColourGreen = 32768;     // BGR: green 128

enum class RowShape : uint8_t {
    Single,   // one factor: A alone in the pair family (also reflected), the single rows of pictures
    Pair,     // two factors (pairs, differences, Sun minus transit)
    Alone,    // "A-B" with B = AR off the directed ring, written as A alone
    Triple,   // three factors
    Special,  // a row of the "/" or "=" special list
};

struct FormulaRow {
    Angle value = 0;                          // sub-item 12 (value 1 of a special row)
    std::array<Angle, 3> cols{-1, -1, -1};    // subs 3..5 and keys 6..8: value mod M0..M2
                                              // (special rows: value 1, value 2, orb); -1 none
    std::array<int8_t, 3> f{0, 0, kFactorNone};  // subs 9, 10, 11 as stored (type 13: B, C, A)
    int32_t number = 0;                       // running number n of three-factor and special rows
    int8_t ring = 0;                          // sub-item 14 (type 20: the Sun's ring)
    int8_t type = 0;                          // sub-item 16
    RowShape shape = RowShape::Pair;
    int8_t aspectClass = -1;                  // special rows: 45-degree class of the aspect symbol
    float aspectAngle = 0;                    // special rows: the aspect's angle (sub-item 13)
    bool reflected = false;                   // sub-item 15 "1"
    bool aspect = false;                      // pair in aspect: column-1 key "0", text + " " + char 149
    int32_t colour = kColourDefault;          // BGR
    bool checked = false;                     // lvwFilter tick
    QString meaning;                          // lvwFilter: the row's meaning line
};

bool IsThreeFactorRow(const FormulaRow& r);

// The factors A, B, C of the picture as written (type 13 stores them as B, C, A).
std::array<int, 3> PictureFactors(const FormulaRow& r);
// The factors a row's meaning is read by: the midpoint pair first, the single factor
// last (a meaning of c1, c2, c3 is the picture c3 = c1/c2). That is the stored order:
// type 13's A-B/C is read as A = B/C, so B, C, A.
std::array<int, 3> MeaningFactors(const FormulaRow& r);

// A name or code pattern of the type profiles with A, B, C replaced by the factor
// codes of abc and R by the code of AR (factor 0); other characters are kept.
QString FactorPatternText(const char16_t* pattern, const std::array<int, 3>& abc);

QString FormulaText(const FormulaRow& r);     // sub-item 2
QString RowKeyText(const FormulaRow& r);      // sub-item 1
QString Column1KeyText(const FormulaRow& r);  // sub-item 13
// Sub-items 1..16 as the list holds them; "" outside.
QString SubItemText(const FormulaRow& r, int subItem);

// Fills cols with value mod M0, M1, M2 (-1 for a column without a modulus).
void SetValueColumns(FormulaRow& r, const ColumnModuli& moduli);
// The last step of making a row: its type's colour and its value columns.
void FinishRow(FormulaRow& r, const ColumnModuli& moduli);

// Colour rules by personal points (factors 0 to 5).
bool IsPersonalPoint(int factor);
int32_t TwoFactorColour(int a, int b);          // both 249, one blue
int32_t ThreeFactorColour(int a, int b, int c);  // 3 249, 2 blue, 1 green
int32_t SunTransitColour(int b);                 // 249 when the transit factor is personal
// The colour the row's type gives it at creation.
int32_t RowColour(const FormulaRow& r);
// The colour of a row copied into the point filter's list: two-factor rule when the
// third factor is none, otherwise the count of three (Sun-minus-transit rows too).
int32_t FilterColour(const FormulaRow& r);

// Sorting: the key a column header chooses and the order.
enum class FormulaSortKey : uint8_t { Column1Key, RowKey, Value0, Value1, Value2 };
struct FormulaSort {
    FormulaSortKey key = FormulaSortKey::Value0;
    bool descending = false;
};
// A click on list column 1..17: the order reverses, then column 1 sorts by its key
// always ascending, 3 by the row key, 4..6 by the values; other columns keep the key.
FormulaSort ClickFormulaColumn(FormulaSort current, int column);
// The row key as a number ordered as its text compares.
double RowKeyNumber(const FormulaRow& r);
// Stable: rows with equal keys keep their order.
void SortFormulaRows(std::vector<FormulaRow>& rows, FormulaSort sort);

}  // namespace midpoints
