/*
 * Turns finished formula rows into text fields for export. BuildFormulaExport makes the header for
 * the type, stops there when the type has no row lines, and otherwise converts the rows one by one
 * through FormulaExportRow, which puts the name fields first and the values after them. Positions
 * are arc-seconds in the rows and decimal degrees in the fields, hence the divisions by 3600. No
 * state is kept, and the rows stay in the order given.
 */
#include "midpoints/formulaexport.h"

#include "engine/nametables.h"

#include <cmath>

namespace midpoints {

namespace {

QString Code(int factor) { return engine::FactorCode(engine::Names(), factor); }

bool IsSpecialType(int type) { return type == 30 || type == 31; }

QString ReducedField(Angle value, const ColumnModuli& moduli, int column) {
    const std::optional<Angle> v = ReduceByColumn(value, moduli, column);
    return v ? ExportNumber(*v / 3600.0) : QString();
}

}  // namespace

QString ExportNumber(double x) {
    QString t = QString::number(x, 'f', 12);
    // Zeros may be trimmed only behind a decimal point; without that condition 360 would shrink to
    // 36.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    // A tiny negative value such as -1e-14 formats as -0.000000000000 and is trimmed to -0, so the
    // sign is dropped here.
    if (t == u"-0") t = QStringLiteral("0");
    return t;
}

QString ExportModulusText(double seconds) { return QString::number(seconds / 3600.0, 'g', 15); }

bool FormulaTypeHasRowLines(int formulaType) {
    const FormulaTypeProfile* p = ProfileOf(formulaType);
    return p != nullptr && p->name != nullptr;
}

QStringList FormulaExportHeader(int formulaType, const ColumnModuli& moduli) {
    if (formulaType == 30) return {QStringLiteral("A+B-C"), QStringLiteral("A/B//C"), QStringLiteral("1(360)"), QStringLiteral("2(360)"), QStringLiteral("Orb"), QStringLiteral("Aspect")};
    if (formulaType == 31) return {QStringLiteral("A/B"), QStringLiteral("C"), QStringLiteral("A/B(360)"), QStringLiteral("C(360)"), QStringLiteral("Orb"), QStringLiteral("Aspect")};
    return {QStringLiteral("Planet"), ExportModulusText(moduli.m[0]), ExportModulusText(moduli.m[1]),
            ExportModulusText(moduli.m[2])};
}

QStringList FormulaExportName(const FormulaRow& row) {
    const FormulaTypeProfile* p = ProfileOf(row.type);
    if (p == nullptr || p->name == nullptr) return {};
    const std::array<int, 3> abc = PictureFactors(row);
    if (row.shape == RowShape::Single) return {Code(abc[0])};
    if (!p->threeFactor && abc[1] == abc[0]) return {Code(abc[0])};
    // The specials' midpoint of A with itself is A: "/" names A/A//C as A/C, "=" A/A as A.
    if (abc[1] == abc[0] && row.type == 30) return FactorPatternText(u"A+B-C,A/C", abc).split(u',');
    if (abc[1] == abc[0] && row.type == 31) return FactorPatternText(u"A,C", abc).split(u',');
    // A comma in a pattern separates export fields, so one pattern can yield two name fields.
    return FactorPatternText(p->name, abc).split(u',');
}

QStringList FormulaExportRow(const FormulaRow& row, const ColumnModuli& moduli) {
    if (!FormulaTypeHasRowLines(row.type)) return {};
    QStringList fields = FormulaExportName(row);
    if (IsSpecialType(row.type)) {
        // SpecialList stores both compared values and their orb in cols, so cols[1] is the second
        // value and sub-item 5 the orb. Sub-item 13 is the aspect angle. Renumbering SubItemText
        // would change this export.
        fields << ExportNumber(row.value / 3600.0) << ExportNumber(row.cols[1] / 3600.0) << SubItemText(row, 5)
               << SubItemText(row, 13);
        return fields;
    }
    fields << ExportNumber(row.value / 3600.0) << ReducedField(row.value, moduli, 1)
           << ReducedField(row.value, moduli, 2);
    return fields;
}

FormulaExport BuildFormulaExport(int formulaType, const std::vector<FormulaRow>& rows, const ColumnModuli& moduli) {
    FormulaExport e;
    e.header = FormulaExportHeader(formulaType, moduli);
    e.hasRowLines = FormulaTypeHasRowLines(formulaType);
    if (!e.hasRowLines) return e;
    e.rows.reserve(rows.size());
    for (const FormulaRow& r : rows) e.rows.push_back(FormulaExportRow(r, moduli));
    return e;
}

}  // namespace midpoints
