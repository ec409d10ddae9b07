#pragma once
// The export of the formula listing: the column line and one line of fields per
// row, as the result export writer (listings::WriteResultExportFile) takes them
// with the chart line. Factor codes are the codes of the point name table.
#include "midpoints/formularow.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace midpoints {

// x rounded to 12 decimal places, without trailing zeros ("34.293333333333", "22.5", "0").
QString ExportNumber(double x);
// A modulus in arc-seconds as degrees with at most 15 significant digits ("360", "102.857222222222").
QString ExportModulusText(double seconds);

// Whether the type writes row lines (14, 18, 20 and unknown types do not).
bool FormulaTypeHasRowLines(int formulaType);

// The column line as fields: the specials' fixed lines, else "Planet" and the three moduli.
QStringList FormulaExportHeader(int formulaType, const ColumnModuli& moduli);

// The name of the row's own picture (first field, or the two first fields of a
// special row): three-factor rows name all their factors in picture order, a
// two-factor row with B = A (or a single row) names A alone; a special row with B = A
// names the midpoint A/A as A ("/": A/C, "=": A).
QStringList FormulaExportName(const FormulaRow& row);

// The fields of one row; empty for a type without row lines. A value column
// without a modulus gives an empty field.
QStringList FormulaExportRow(const FormulaRow& row, const ColumnModuli& moduli);

struct FormulaExport {
    QStringList header;
    std::vector<QStringList> rows;
    bool hasRowLines = false;  // false: only the heading and the column line are written
};

// The column line and the rows in their current order.
FormulaExport BuildFormulaExport(int formulaType, const std::vector<FormulaRow>& rows, const ColumnModuli& moduli);

}  // namespace midpoints
