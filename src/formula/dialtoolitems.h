#pragma once
// The setting DialToolFormula: the dial tool's formula box, its three Multi Formula
// parts and two signs in one text, " formula, part0, part1, part2, sign0, sign1, __".
// Every reader and the writer go through this codec.
#include <QString>
#include <array>
#include <optional>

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

// What made a tool point: the formula box's picture, the Multi Formula row, a
// degree value or a place typed or dropped into the box.
enum class ToolSource { Formula, Multi, Degree, Place };

// A published tool point as the main window keeps it: what made it, so that the
// main window evaluates it again with the tool's own rules while its formula box
// still holds the text the tool wrote there.
struct ToolMade {
    ToolSource source = ToolSource::Formula;
    QString mainFormula;   // the main window's txtFormula as the tool wrote it
    QString angleText;     // the tool's txtCalculate
    DialToolItems items;   // the formula box (items.formula) and the Multi Formula row

    // One line of text for the hand-back step; Read gives nullopt for a text that is
    // no such record.
    QString Write() const;
    static std::optional<ToolMade> Read(const QString& text);
};

// DialToolItems::Read(stored).MultiFormula(), for the readers of the setting.
QString MultiFormulaText(const QString& stored);

}  // namespace formula
