#pragma once
// The setting DialToolFormula: the dial tool's formula box, its three Multi Formula
// parts and two signs in one text, " formula, part0, part1, part2, sign0, sign1, __".
// Every reader and the writer go through this codec.
#include <QString>
#include <array>

namespace formula {

struct DialToolItems {
    QString formula;                 // item 0: the formula box, also the team place
    std::array<QString, 3> parts;    // items 1..3
    std::array<QString, 2> signs{QStringLiteral("/"), QStringLiteral("-")};  // items 4, 5
    bool stored = false;             // false: the value was missing ("Error")

    // Splits at every comma and trims each item; "Error" gives the tool's
    // designed boxes (empty texts, signs "/" and "-").
    static DialToolItems Read(const QString& value);
    // The stored form; a comma inside an item is written as a blank so that the
    // items read back in their places. Texts are trimmed, the signs kept as typed.
    QString Write() const;
    // The Multi Formula in the engine's bracket notation: "[" part0 "]" sign0
    // "[" part1 "]" sign1 "[" part2 "]" as far as the parts hold text; empty when
    // part 0 is empty.
    QString MultiFormula() const;
};

// DialToolItems::Read(stored).MultiFormula(), for the readers of the setting.
QString MultiFormulaText(const QString& stored);

}  // namespace formula
