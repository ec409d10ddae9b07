/*
 * Builds equation chains from the rows of a hit list and sets them out as pane documents.
 * HitFormulaBody does the row work for both uses: the fixed set of chains reaches it through
 * AppendHitFormulas, the temporary formulas through ListMemoFormulaHits, and the request they pass
 * decides which rows count and how they are written. The heading is made separately, from the
 * header's labels and factors alone. Memo hits end up either in running pane text with the
 * caller's counters or under the summary line of MemoFormulaReport.
 */
#include "listings/hitformulas.h"
#include "listings/reportpane.h"

#include "engine/nametables.h"
#include "platform/encoding.h"

namespace listings {

namespace {

// Styles 0 and 2 share the codes and 1 and 4 the Thai codes; within each pair only the punctuation
// chosen in HitFormulaBody differs. An unknown style falls back to the codes.
int NameRow(int style) {
    switch (style) {
    case 1: case 4: return engine::NameThaiCode;
    case 3: return engine::NameThai;
    default: return engine::NameCode;
    }
}

QString N(int style, int factor) {
    return engine::PointName(engine::Names(), NameRow(style), engine::PointNameColumnOfFactor(factor));
}

// Text that is not a whole number, an empty cell included, reads as 0, the same value as factor
// index 0.
int Number(const QString& text) { return text.trimmed().toInt(); }

}  // namespace

QString RingNotation(const QString& ringLabel) {
    // Labels are compared whole, with their trailing blank: "R " gives "(r)" but "R" gives
    // nothing. A directed label is "v", one glyph and a blank.
    auto directed = [](int code) { return QStringLiteral("v") + platform::GlyphChar(code) + QLatin1Char(' '); };
    if (ringLabel == QStringLiteral("R ")) return QStringLiteral("(r)");
    if (ringLabel == QStringLiteral("T ")) return QStringLiteral("(t)");
    if (ringLabel == directed(216)) return QStringLiteral("(v1)");
    if (ringLabel == directed(217)) return QStringLiteral("(v2)");
    if (ringLabel == directed(218)) return QStringLiteral("(v3)");
    if (ringLabel == directed(221)) return QStringLiteral("(v6)");
    if (ringLabel == directed(223)) return QStringLiteral("(v8)");
    if (ringLabel == QStringLiteral("p ")) return QStringLiteral("(p)");
    return {};
}

// Later rules override earlier ones, so their order matters: the name by factors, then the glyph
// suffixes, then the fixed SolarDay name, then the sum form, and last the label itself.
QString HitFormulaHeading(const HitListHeader& h, int style) {
    const int a = h.selectedFactors[0], b = h.selectedFactors[1], c = h.selectedFactors[2];
    QString name;
    if (a == engine::kManualFactor)
        name = engine::Names().FactorNames[0][engine::kManualFactor] + QStringLiteral(" ") + h.degree;
    else if (a == b)
        name = N(style, a);
    else
        name = N(style, a) + QStringLiteral("/") + N(style, b);
    if (h.label.contains(platform::GlyphChar(214)))
        name += h.directionMode == 0 ? QStringLiteral("(v1)") : QStringLiteral("(v2)");
    if (h.label.contains(platform::GlyphChar(215))) name += QStringLiteral("(จร)");
    const QString notation = RingNotation(h.ringLabel);
    // Replaces the name with any suffix added above, but the ring notation is still joined to it.
    if (h.label == QStringLiteral("SolarDay")) name = QStringLiteral("SolarDay");
    QString heading = name + notation;
    if (h.label.contains(QLatin1Char('+')))
        heading = N(style, a) + QStringLiteral("+") + N(style, b) + QStringLiteral("-") + N(style, c);
    // RingLabelCode looks at the first character only, so "R " (82) and a label beginning with "v"
    // (118) stay below 176 and keep the built heading.
    if (RingLabelCode(h.ringLabel) >= 176) heading = h.label;
    return heading;
}

QString HitFormulaBody(const HitListHeader& h, const std::vector<search::HitRow>& rows, const HitFormulaRequest& q) {
    QString t;
    // The seed carries parentheses, "(r)", while RowRingSuffix returns bare "r"; it shows only
    // until a row sets a suffix of its own.
    QString s = q.rowFilter ? QString() : RingNotation(h.ringLabel);   // kept by a row without a suffix
    bool breakMade = false;
    // Decides the shape by style and orbs together: style 2 is compact only without orbs, and with
    // them it takes the full form. Style 4 is compact both ways, with "=" when orbs are asked for
    // and without it otherwise. Compact forms print no bracket, so no angle or orb either.
    const bool compactEq = (!q.withOrbs && q.style == 2) || (q.withOrbs && q.style == 4);
    const bool compactBare = !q.withOrbs && q.style == 4;
    const bool full = !compactEq && !compactBare;
    for (size_t r = 0; r < rows.size(); ++r) {
        const search::HitRow& row = rows[r];
        const auto& c = row.cells;
        // allRows has an effect only without orbs; with orbs an unticked row is left out whatever
        // the request says.
        if (!(row.checked || (q.allRows && !q.withOrbs))) continue;
        // Runs before the filters below, so a row they drop still changes the suffix that later
        // rows may inherit.
        s = RowRingSuffix(c[search::ColStarType], h.directionMode, h.lunarArcType, s);
        if (q.rowFilter) {
            if (!q.rowFilter(row)) continue;
        } else if (c[search::ColFortune].isEmpty() && h.ringLabel.isEmpty()) {
            continue;
        }
        const QString k = c[search::ColAspect], o = c[search::ColOrb];
        const int i = Number(c[search::ColI]), j = Number(c[search::ColJ]);
        const bool marked = c[search::ColK] == QStringLiteral("-");
        const QString p = c[search::ColNotation].mid(2);
        const bool special = Number(c[search::ColStarType]) > 100;
        // The cells are compared as text, not as numbers. A star type above 100 is never a pair;
        // such a row is written from its notation without the first two characters.
        const bool pair = !special && c[search::ColJ] != c[search::ColI];

        // Layout 0 breaks at most once, before the first pair that has text in front of it, and
        // only with sort key 9. The index r counts all rows, so the case of a pair at the top
        // needs row 0 itself to be listed.
        if (pair && q.layout == 0 && !breakMade) {
            if (r == 0 && !q.withOrbs) {
                breakMade = true;   // a pair at the top: the chain never breaks
            } else if (r > 0 && !t.trimmed().isEmpty() && q.sortKey == 9) {
                t += QStringLiteral("\r\n");
                breakMade = true;
            }
        }

        const QString bracket = q.withOrbs ? QStringLiteral("[") + k + QStringLiteral("|") + o + QStringLiteral("]")
                                           : QStringLiteral("[") + k + QStringLiteral("]");
        const QString ni = N(q.style, i), nj = N(q.style, j);
        QString text;
        // With suffix t, angle 90 and factors X and Y, a pair gives "=t X/Y[90]" and a marked one
        // "=t (X/Y)[90]"; a marked single point gives "=t -X[90]".
        if (full) {
            if (special) text = QStringLiteral("=") + p + bracket;
            else if (pair) text = QStringLiteral("=") + s + (marked ? QStringLiteral(" (") + ni + QStringLiteral("/") + nj + QStringLiteral(")")
                                                                  : QStringLiteral(" ") + ni + QStringLiteral("/") + nj) + bracket;
            else text = QStringLiteral("=") + s + (marked ? QStringLiteral(" -") : QStringLiteral(" ")) + ni + bracket;
        } else {
            // The same marked pair gives "=(X/Y) " in style 2 and "(X/Y) " in style 4 without
            // orbs. The trailing blank separates the entries, as there is no bracket to do so.
            const QString eq = compactEq ? QStringLiteral("=") : QString();
            if (special) text = QStringLiteral("=") + p + QStringLiteral(" ");
            else if (pair && marked)
                text = (q.withOrbs ? QStringLiteral(" =") : eq) + QStringLiteral("(") + ni + QStringLiteral("/") + nj + QStringLiteral(") ");
            else if (pair) text = eq + ni + QStringLiteral("/") + nj + QStringLiteral(" ");
            else text = eq + (marked ? (compactEq ? QStringLiteral(" -") : QStringLiteral("-")) : QString()) + ni + QStringLiteral(" ");
        }
        t += text;
        if (q.layout == 3 && full && !q.withOrbs) t += QStringLiteral(" ") + c[search::ColText1];
        if (q.layout == 1 || q.layout == 3) t += QStringLiteral("\r\n");
    }
    return t;
}

void AppendHitFormulas(Document& doc, const HitListHeader& h, const std::vector<search::HitRow>& rows,
                       const HitFormulaRequest& q) {
    AppendReportRun(doc, HitFormulaHeading(h, q.style), true, true);
    AppendReportBreak(doc);
    AppendReportRun(doc, HitFormulaBody(h, rows, q), false, false);
    AppendReportBreak(doc);
}

Document HitFormulaChains(const HitListHeader& h, const std::vector<search::HitRow>& rows, int sortKey) {
    Document doc;
    // The request is filled by position, so the order of the fields in HitFormulaRequest matters
    // here. The third value keeps both kinds of chain to ticked rows, and the row filter stays
    // empty.
    auto orbs = [&](int style, int layout) { AppendHitFormulas(doc, h, rows, {style, layout, false, true, sortKey}); };
    auto plain = [&](int style, int layout) { AppendHitFormulas(doc, h, rows, {style, layout, false, false, sortKey}); };
    AppendReportBreak(doc);
    orbs(3, 0); AppendReportBreak(doc);
    orbs(4, 0); AppendReportBreak(doc);
    orbs(1, 1); orbs(0, 0); AppendReportBreak(doc);
    orbs(0, 1); AppendReportBreak(doc);
    plain(3, 0); AppendReportBreak(doc);
    plain(4, 0); AppendReportBreak(doc);
    plain(1, 1); plain(2, 0); AppendReportBreak(doc);
    plain(0, 0); AppendReportBreak(doc);
    plain(0, 1);
    return doc;
}

bool MemoRowPasses(const search::HitRow& row, const QString& f, bool checkLM) {
    const auto& c = row.cells;
    const int a = Number(c[search::ColI]), b = Number(c[search::ColJ]), r = Number(c[search::ColStarType]);
    const QString n = c[search::ColNotation].trimmed();
    // Codes 3 and 9 are decided completely here, and 7 on the line after; none of them reaches the
    // notation tests or checkLM.
    if (f == QStringLiteral("3") || f == QStringLiteral("9")) {
        if (a == 3 && b == 3) return true;
        if (a == 9 && b == 9) return true;
        if (a == 0 && b == 0 && r > 1) return true;
        return f == QStringLiteral("9") && a == 3 && b == 9;
    }
    if (f == QStringLiteral("7")) return (a == 3 && b == 3) || (a == 10 && b == 10) || (a == 0 && b == 0 && r > 1);
    if (c[search::ColI] == c[search::ColJ] && a > 0 && a < 3) return true;
    // Has to come before the rejection of 1/3 and 2/3 below: with MP those pairs pass, with other
    // codes they do not.
    if (f.trimmed() == QStringLiteral("MP") && a > 0 && a <= 2 && b <= 3) return true;
    if (a >= 1 && a <= 2 && b == 3) return false;
    // Pairs 0/1 and 0/2 are refused before the notation is looked at, so checkLM cannot let them
    // in.
    if (a == 0 && b > 0 && b < 3) return false;
    if (n == QStringLiteral("LMr") || n == QStringLiteral("LAr")) return checkLM;
    if (f == QStringLiteral("LA") && n == QStringLiteral("LAr/LMr")) return checkLM;
    return false;
}

MemoFormulaHits ListMemoFormulaHits(const std::vector<search::HitRow>& rows, int sortKey, const QString& filterCode,
                                    bool checkLM, int directionMode, int lunarArcType) {
    MemoFormulaHits out;
    HitListHeader h;
    h.directionMode = directionMode;
    h.lunarArcType = lunarArcType;
    // allRows is true and withOrbs false, so ticks are ignored and the filter alone decides. The
    // header needs only its two modes, because a request with a filter does not read the ring
    // label.
    HitFormulaRequest q{0, 0, true, false, sortKey, {}};
    q.rowFilter = [&](const search::HitRow& row) {
        const bool pass = MemoRowPasses(row, filterCode, checkLM);
        // The body asks the filter once for each row and writes every row that passes, so the
        // count equals the entries in the text.
        if (pass) ++out.items;
        return pass;
    };
    out.text = HitFormulaBody(h, rows, q);
    return out;
}

bool AppendMemoFormulaHits(MemoFormulaCounts& counts, QString& paneText, const QString& formula,
                           const MemoFormulaHits& hits) {
    // Cleared before the test, so a formula with blank hits does not keep the 1 of the one before.
    counts.hasHits = 0;
    if (hits.text.trimmed().isEmpty()) return false;
    counts.hasHits = 1;
    ++counts.formulas;
    counts.items += hits.items;
    paneText += QStringLiteral("\r\n\r\n") + formula + QStringLiteral("\r\n") + hits.text;
    return true;
}

// The formulas are counted here from the non-blank entries, while items and evaluated are printed
// as given. With 2 formulas and 5 items the line starts with the chart name and "7 pts.";
// evaluated does not enter the points.
Document MemoFormulaReport(const QString& chartName, int evaluated, int items,
                           const std::vector<MemoFormulaEntry>& entries) {
    int formulas = 0;
    QString body;
    // The body is gathered first because the summary above it needs the finished count.
    for (const MemoFormulaEntry& e : entries) {
        if (e.hits.trimmed().isEmpty()) continue;
        ++formulas;
        body += QStringLiteral("\r\n\r\n") + e.formula + QStringLiteral("\r\n") + e.hits;
    }
    Document doc;
    AppendReportRun(doc,
                    chartName + QStringLiteral(" ") + QString::number(formulas + items) + QStringLiteral(" pts.\r\n\r\n") +
                        QStringLiteral("Formula=") + QString::number(evaluated) + QStringLiteral(", ") +
                        QString::number(formulas) + QStringLiteral(" formulas ") + QString::number(items) +
                        QStringLiteral(" items ") + body,
                    false, false);
    return doc;
}

}  // namespace listings
