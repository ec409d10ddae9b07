#include "midpoints/copypaste.h"

#include "engine/nametables.h"
#include "listings/reportpane.h"

namespace midpoints {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The bold label of a row's meaning line: "=" N(A) when the three factors are one,
// the picture A+B-C for an odd type, else the midpoint A/B. The factors are the
// ones its meaning was looked up by (MeaningFactors).
QString MeaningLabel(const FormulaRow& row, int formulaType, const std::function<QString(int)>& name) {
    const auto [a, b, c] = MeaningFactors(row);
    if (a == b && b == c) return u'=' + name(a);
    if (formulaType % 2 != 0) return u'=' + name(a) + u'+' + name(b) + u'-' + name(c);
    return u'=' + name(a) + u'/' + name(b);
}

}  // namespace

QString CodeLine(const FormulaRow& row, int formulaType) {
    const FormulaTypeProfile* p = ProfileOf(formulaType);
    if (p == nullptr || p->codeLine == nullptr) return {};
    return FactorPatternText(p->codeLine, PictureFactors(row));
}

CopyPasteResult CopyAndPaste(const std::vector<FormulaRow>& filtered, int formulaType, std::optional<int> pointFactor,
                             const std::function<QString(int factor)>& name) {
    const auto nameOf = [&name](int f) { return name ? name(f) : QString(); };
    CopyPasteResult out;
    // Every piece goes to the pane through the clipboard; a meaning line carries only
    // its bold label there.
    if (pointFactor) {
        const QString pointName = nameOf(*pointFactor);
        listings::AppendReportRun(out.pane, pointName, true, false);
        out.clipboard = pointName;
    }
    for (const FormulaRow& row : filtered) {
        if (row.meaning.isEmpty()) continue;
        const QString label = MeaningLabel(row, formulaType, nameOf);
        listings::AppendReportLine(out.pane, label, QStringLiteral(" : ") + row.meaning);
        out.clipboard = label;
    }

    const FormulaTypeProfile* p = ProfileOf(formulaType);
    if (formulaType % 2 != 0 || p == nullptr || p->codeLine == nullptr) return out;

    QString codeList;
    for (const FormulaRow& row : filtered)
        if (row.checked) codeList += CodeLine(row, formulaType) + kCrLf;
    out.result = codeList;
    out.clipboard = kCrLf + codeList;
    listings::AppendReportRun(out.pane, kCrLf + codeList + kCrLf, false, false);
    return out;
}

}  // namespace midpoints
