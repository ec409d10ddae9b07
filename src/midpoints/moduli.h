#pragma once
// The dial moduli of the formula listing's three value columns: picked from the
// harmonic list or typed into the combo as "D:MM" or degrees.
#include "engine/angles.h"

#include <QString>

#include <array>
#include <optional>

namespace midpoints {

using engine::Angle;

// M0, M1, M2 in arc-seconds (doubles as chosen; ModulusSeconds makes them whole)
// and the titles of the value columns. A typed modulus of 0 or less has no value:
// m2Valid is false and nothing is reduced by M2.
struct ColumnModuli {
    std::array<double, 3> m{1296000, 162000, 81000};
    std::array<QString, 3> titles{QStringLiteral("360"), QStringLiteral("45"), QStringLiteral("22:30")};
    bool m2Valid = true;

    bool Valid(int column) const;
};

struct HarmonicItem {
    const char16_t* item;
    double m0, m1, m2;
    const char16_t* t0;
    const char16_t* t1;
    const char16_t* t2;
};
inline constexpr int kHarmonicItemCount = 9;
inline constexpr int kHarmonicStartIndex = 2;  // "16"
extern const std::array<HarmonicItem, kHarmonicItemCount> kHarmonicItems;

// The moduli of a list pick; an index outside the list (nothing selected) keeps previous.
ColumnModuli ModuliOfItem(int listIndex, const ColumnModuli& previous);

// A typed modulus: M0 = 360 degrees, M1 = 22:30, M2 from the text ("D:MM" or
// degrees with fractions). "0" and "0:00" stand for "22:30" (comboText then shows
// it); a part that is not a number keeps the previous M2 and its title.
struct TypedModulus {
    QString comboText;
    ColumnModuli moduli;
};
TypedModulus ParseTypedModulus(const QString& text, const ColumnModuli& previous);

// The combo's key filter: the character to insert, Backspace passing as itself;
// the blank, "." and "/" become ":"; nullopt drops the key. Enter is not text: the
// window takes it before the filter.
std::optional<QChar> HarmonicKey(QChar typed);

// A modulus as whole arc-seconds, halves to the even neighbour.
Angle ModulusSeconds(double m);

// value mod the column's modulus (0 or more); nullopt when the column has no modulus.
std::optional<Angle> ReduceByColumn(Angle value, const ColumnModuli& moduli, int column);
// lbl45 / lbl2230: the point reduced by M1 / M2 as D:MM; nullopt keeps the caption.
std::optional<QString> PointInColumnText(Angle point, const ColumnModuli& moduli, int column);

}  // namespace midpoints
