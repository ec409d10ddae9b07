#pragma once
// The texts a click on a row of the formula listing writes: the factor names of
// the row's own picture, its meanings and, for some types, notation lines; and
// the first meaning line a ticked row of the filtered list keeps for the report
// pane. The meaning lookups are injected, so the texts need no database here.
#include "midpoints/formularow.h"

#include <QString>

#include <functional>
#include <optional>

namespace midpoints {

// Lookups by database code (factor index + 1; an omitted factor is 0). An empty
// function or an empty answer is "not found".
struct MeaningLookups {
    std::function<QString(int mode, int code1, int code2, int code3)> plain;    // without the English text
    std::function<QString(int mode, int code1, int code2, int code3)> meaning;  // with the English text when on
    std::function<QString(int w, int x, int y, int z)> special;                 // picture with the point's factor
    std::function<QString(int factor)> name;                                    // Thai factor name
};

// The reference database's lookups and the Thai factor names of the name table.
MeaningLookups StoreMeaningLookups();

struct PictureTextContext {
    std::optional<int> star;               // factor of the handed-over point (txtStar not empty)
    std::optional<Angle> radixPositionOfA;  // set while "Radix" is pressed: radix longitude of A
};

// The text of a clicked row of the full list (filtered = false) or of the filtered list.
QString PictureClickText(const FormulaRow& row, bool filtered, const PictureTextContext& context,
                         const MeaningLookups& lookups);

// The meaning a ticked row of the filtered list keeps: its first line (with a line
// break) when the text has more; empty for an unticked row.
QString LoadFormulaMeaning(const FormulaRow& row, const MeaningLookups& lookups);

}  // namespace midpoints
