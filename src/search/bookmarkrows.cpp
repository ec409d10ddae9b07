/*
 * Turns the stored members of a formula topic into list rows, and reads the chosen formula's text
 * and the ticked cids from the list side.
 */
#include "search/bookmarkrows.h"


namespace search {

std::vector<FormulaListRow> BookmarkRows(const QList<store::BookFormulaRow>& members,
                                         const engine::NameTables& names) {
    const FormulaSeparators joiners;   // "+" and "-"
    std::vector<FormulaListRow> rows;
    rows.reserve(size_t(members.size()));
    for (const store::BookFormulaRow& m : members) {
        FormulaRecord r;
        r.cid = m.cid;
        r.code1 = m.code1;
        r.code2 = m.code2;
        r.code3 = m.code3;
        r.mean = m.Mean;
        FormulaListRow row = SearchRow(r, names, joiners, engine::NameThai);
        // The record handed to SearchRow carries no BID, so this cell is filled afterwards, on the
        // finished row.
        row.cells[FlBookId] = QString::number(m.BID);
        rows.push_back(std::move(row));
    }
    return rows;
}

QString SelectedFormulaText(const engine::NameTables& names, const std::array<int, 3>& factors) {
    const auto [a, b, c] = factors;
    QString text = engine::FactorCode(names, a);
    // A missing B ends the text at once, so a C given without a B is not shown.
    if (b == -1) return text;
    text += QLatin1Char('+') + engine::FactorCode(names, b);
    if (c == -1) return text;
    return text + QLatin1Char('-') + engine::FactorCode(names, c);
}

QList<int32_t> CheckedFormulaCids(const std::vector<FormulaListRow>& rows) {
    QList<int32_t> cids;
    for (const FormulaListRow& r : rows) {
        if (!r.checked) continue;
        bool ok = false;
        // The conversion result is checked through ok, so one unreadable cell costs only its own
        // row.
        const int32_t cid = r.cells[FlCid].trimmed().toInt(&ok);
        if (ok && cid > 0) cids.append(cid);
    }
    return cids;
}

}  // namespace search
