#pragma once
// Copy & Paste of the formula listing: the ticked pictures of the point filter's
// list with their meaning lines, as a document for the main window's report pane,
// and for the pair and difference types the code list of the ticked rows that
// goes to the window's result box and the clipboard.
#include "listings/document.h"
#include "midpoints/formularow.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace midpoints {

struct CopyPasteResult {
    // What the emptied report pane receives, in order: the point's name in bold,
    // one "label : meaning" line per row with a meaning line, and for the pair and
    // difference types the code list followed by a line break as plain text.
    listings::Document pane;
    // The new text of txtResult: the code list (pair and difference types); nullopt
    // keeps the box as it is (picture types end before the code list).
    std::optional<QString> result;
    // The clipboard's text afterwards: CR LF and the code list (pair and difference
    // types), or the last piece carried (the last meaning line's label, or the
    // point's name); nullopt when nothing was carried.
    std::optional<QString> clipboard;
};

// The filter list's rows in their order (checked, meaning, factors as stored in
// sub-items 9..11), the formula type, the factor of the handed-over point (txtStar
// not empty) and the Thai factor names (row 0 of the name table).
CopyPasteResult CopyAndPaste(const std::vector<FormulaRow>& filtered, int formulaType, std::optional<int> pointFactor,
                             const std::function<QString(int factor)>& name);

// One line of the code list for a row of the type (without its line break).
QString CodeLine(const FormulaRow& row, int formulaType);

}  // namespace midpoints
