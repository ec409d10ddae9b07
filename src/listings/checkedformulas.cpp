#include "listings/checkedformulas.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "listings/reportpane.h"
#include "search/formulaexplain.h"

#include <QStringList>

namespace listings {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRowColour = QStringLiteral("#CC0000");
const QString kNameColour = QStringLiteral("#000000");
const QString kMeaningColour = QStringLiteral("#0000CC");

engine::Angle SlashPoint(const engine::ChartState& chart, int a, int b, int c, int ring) {
    engine::Angle m = chart.MidpointTable[size_t(ring)][size_t(b)][size_t(a)];
    engine::Angle third = chart.ChartPositions[size_t(ring)][size_t(c)];
    return engine::RoundHalfEven(engine::Midpoint(m, third));
}

// The comparison line of a circuit mark: which sides are the A/B//C points, the
// ring compared with, and whether the current arc's activation follows.
struct Circuit {
    char mark;
    bool transitSlash;
    const char* ring;
    bool natalSlash;
    int natalRing;
    bool arc;
};
constexpr Circuit kCircuits[] = {
    {'r', false, " =r ", false, 0, true}, {'v', false, " =v1 ", false, 2, true}, {'w', false, " =v2 ", false, 3, true},
    {'a', false, " =r ", true, 0, true},  {'b', false, " =v1 ", true, 2, true},  {'c', false, " =v2 ", true, 3, true},
    {'0', true, " =r ", false, 0, false}, {'1', true, " =v1 ", false, 2, true},  {'2', true, " =v2 ", false, 3, false},
    {'3', true, " =r ", true, 0, true},   {'4', true, " =v1 ", true, 2, true},   {'5', true, " =v2 ", true, 3, true},
};

QString RowBody(const engine::ChartState& chart, const engine::NameTables& names, const search::FormulaListRow& row,
                CheckedFormulaMode mode, const CheckedFormulaOptions& options) {
    const int a = row.a(), b = row.b(), c = row.c();
    const bool picture = row.kind() == search::FormulaKind::Picture;
    std::array<engine::Angle, 4> w{};
    for (int r = 0; r < 4; ++r) w[size_t(r)] = search::FormulaPointOf(chart, row, r);
    const QString f = row.cells[search::FlCode];
    const int orbMode = row.kind() == search::FormulaKind::Single ? 1 : 0;
    const int use2230 = options.chkOrb2230 ? 1 : 0;
    QString body;

    if (mode == CheckedFormulaMode::NatalPictures || mode == CheckedFormulaMode::Natal) {
        const int ringMode = mode == CheckedFormulaMode::NatalPictures ? 4 : 5;
        const QString hits = formula::PersonalHitsText(chart, options.hits, w[0], ringMode, use2230, orbMode);
        if (!hits.isEmpty()) body = f + hits + kCrLf;
        return body;
    }

    const QString mark = row.cells[search::FlCircuit];
    for (const Circuit& k : kCircuits) {
        if (mark.size() != 1 || mark.at(0) != QLatin1Char(k.mark)) continue;
        // The A/B//C points exist for pictures only; on other rows such a mark has no line.
        if ((k.transitSlash || k.natalSlash) && !picture) break;
        const engine::Angle left = k.transitSlash ? SlashPoint(chart, a, b, c, 1) : w[1];
        const engine::Angle right = k.natalSlash ? SlashPoint(chart, a, b, c, k.natalRing) : w[size_t(k.natalRing)];
        const QString fs = search::SlashForm(f);
        body += QStringLiteral("t ") + (k.transitSlash ? fs : f) + QString::fromLatin1(k.ring) + (k.natalSlash ? fs : f);
        body += engine::AspectOrbText(chart, left, right, 1, 1);
        if (k.arc) body += formula::ArcActivationText(chart, a, b, c, chart.ChartPositions[2][0]);
        break;
    }
    body += kCrLf;
    if (mode != CheckedFormulaMode::Detailed) return body;

    for (int r = 0; r < 4; ++r) {
        QString hits = formula::PersonalHitsText(chart, options.hits, w[size_t(r)], r, use2230, orbMode);
        if (picture) hits += formula::PictureHitsText(chart, a, b, c, r, use2230);
        if (!hits.isEmpty()) body += names.RingSuffixes[size_t(r)] + QLatin1Char(' ') + f + hits + kCrLf;
    }
    if (picture) {
        for (int r = 0; r <= 2; ++r) {
            const QString m = formula::MidpointHitsText(chart, options.hits, a, b, c, r, use2230, orbMode);
            if (!m.isEmpty())
                body += names.RingSuffixes[size_t(r)] + QLatin1Char(' ') + engine::FactorCode(names, a) +
                        QLatin1Char('/') + engine::FactorCode(names, b) + m + kCrLf;
        }
    }
    return body;
}

bool FactorsInChart(const search::FormulaListRow& row) {
    const int a = row.a(), b = row.b(), c = row.c();
    switch (row.kind()) {
    case search::FormulaKind::Single: return engine::ValidFactor(a);
    case search::FormulaKind::Pair: return engine::ValidFactor(a) && engine::ValidFactor(b);
    case search::FormulaKind::Picture: return engine::ValidFactor(a) && engine::ValidFactor(b) && engine::ValidFactor(c);
    }
    return false;
}

}  // namespace

CheckedFormulaListing ListCheckedFormulas(const engine::ChartState& chart, const engine::NameTables& names,
                                          const std::vector<search::FormulaListRow>& rows, CheckedFormulaMode mode,
                                          const CheckedFormulaOptions& options) {
    CheckedFormulaListing out;
    QString text;
    for (const search::FormulaListRow& row : rows) {
        if (!row.checked || !FactorsInChart(row)) continue;
        ++out.listed;
        const QString body = RowBody(chart, names, row, mode, options);
        const QString name = row.cells[search::FlNames];
        const QString meaning = MeaningHead(row.cells[search::FlMean]);
        text += body + name + QStringLiteral(" : ") + meaning + kCrLf + kCrLf;

        const QStringList lines = QString(body).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) out.page.lineBreak();
            if (!lines[i].isEmpty()) out.page.run(lines[i], false, kRowColour);
        }
        out.page.run(name + QStringLiteral(" : "), true, kNameColour);
        if (!meaning.isEmpty()) out.page.run(meaning, false, kMeaningColour);
        out.page.lineBreak().lineBreak();
    }
    AppendReportRun(out.pane, text, false, false);
    return out;
}

}  // namespace listings
