/*
 * Turns the hit list of one point into report text: a heading with the point's name and own
 * meaning, then a line for each ticked hit that passes the filters. The short form can put a
 * section of sensitive points in front; the full form starts from the short form's Document and
 * may append a second section whose texts come from the row cells instead of the lookup. Factor
 * numbers count from 0 here, while the lookup takes them raised by one. Both hit loops carry a
 * ring suffix from row to row, so the order of the rows matters.
 */
#include "listings/pointmeanings.h"

#include "engine/nametables.h"
#include "listings/reportpane.h"

namespace listings {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A number outside the name table gives an empty string, so an odd cell leaves a gap in the line
// instead of an index past the table's end.
QString FN(int f) {
    const auto& names = engine::Names().FactorNames[0];
    return f >= 0 && f < int(names.size()) ? names[size_t(f)] : QString();
}

// toInt gives 0 for text that is no whole number, so an empty cell reads as factor 0.
int Number(const QString& text) { return text.trimmed().toInt(); }

// An unset lookup gives an empty meaning. A meaning cut from a longer text still ends in CR LF,
// which callers must count in when they add breaks of their own.
QString Lookup(const MeaningLookup& lookup, int mode, int c1, int c2, int c3) {
    return lookup ? MeaningFirstLine(lookup(mode, c1, c2, c3)) : QString();
}

// The point's own meaning (mode 3 for a factor or midpoint, 2 for a picture).
QString PointMeaning(const HitListHeader& h, const MeaningLookup& lookup) {
    // Equal second and third factors mean that the point has no third factor of its own: 4, 7, 7
    // asks for (3, 5, 8, 0), while 4, 7, 2 asks for (2, 5, 8, 3).
    const int a = h.selectedFactors[0], b = h.selectedFactors[1], c = h.selectedFactors[2];
    return b == c ? Lookup(lookup, 3, a + 1, b + 1, 0) : Lookup(lookup, 2, a + 1, b + 1, c + 1);
}

void Heading(Document& doc, const QString& name, const HitListHeader& h, const MeaningLookup& lookup) {
    AppendReportRun(doc, name + ThaiRingWord(h.ringLabel), true, true);
    AppendReportBreak(doc);
    // A meaning cut from several lines brings its own CR LF, so an empty line follows it; a
    // one-line meaning is followed by a single break.
    if (h.label != QStringLiteral("SolarDay")) AppendReportRun(doc, PointMeaning(h, lookup) + kCrLf, false, true);
}

}  // namespace

void AppendSensitivePointMeanings(Document& doc, const HitListHeader& h, const std::vector<search::HitRow>& rows,
                                  const MeaningLookup& lookup) {
    const int c = h.selectedFactors[2];
    for (const search::HitRow& row : rows) {
        const auto& cells = row.cells;
        // The cells are compared as text, before any conversion. A row whose ColK repeats one of
        // its two factors gives no sensitive point.
        if (!row.checked || cells[search::ColK] == cells[search::ColI] || cells[search::ColK] == cells[search::ColJ])
            continue;
        const int i = Number(cells[search::ColI]), j = Number(cells[search::ColJ]);
        // With ColI 3, ColJ 5 and c 8 this asks for (2, 4, 6, 9). The "-" mark in ColK changes
        // only the brackets in the head below, not the lookup.
        const QString m = Lookup(lookup, 2, i + 1, j + 1, c + 1);
        // A point without a meaning is left out whole, whereas the hit loop of ListPointMeanings
        // writes its line even when the meaning is empty.
        if (m.isEmpty()) continue;
        const QString head = cells[search::ColK] == QStringLiteral("-")
                                 ? QStringLiteral("=(") + FN(i) + QStringLiteral("+") + FN(j) + QStringLiteral(")-") + FN(c)
                                 : QStringLiteral("=") + FN(i) + QStringLiteral("+") + FN(j) + QStringLiteral("-") + FN(c);
        AppendReportLine(doc, head, QStringLiteral(" : ") + m);
    }
}

Document ListPointMeanings(const HitListHeader& h, const std::vector<search::HitRow>& rows,
                           const PointMeaningOptions& options, const MeaningLookup& lookup) {
    Document doc;
    const int a = h.selectedFactors[0], b = h.selectedFactors[1], c = h.selectedFactors[2];
    // Only a midpoint of two different factors gets this section; a picture (b and c differ) or a
    // single factor goes straight to the heading.
    if (a != b && b == c && options.sensitivePoint) {
        AppendReportRun(doc, FN(a), true, true);
        AppendReportBreak(doc);
        // This asks for the first factor paired with itself; the meaning of the pair a/b follows
        // later, from Heading.
        AppendReportRun(doc, Lookup(lookup, 3, a + 1, a + 1, 0) + kCrLf, false, true);
        AppendSensitivePointMeanings(doc, h, rows, lookup);
        AppendReportRun(doc, kCrLf + SeparatorLine(kSensitiveSeparatorLength) + kCrLf, true, true);
    }

    QString name;
    // The manual factor is tested before a == b, because a manual point can have equal factors too
    // and must still show its degree or label.
    if (a == engine::kManualFactor) {
        name = FN(a) + QStringLiteral(" ") + h.degree;
        if (h.label.contains(QStringLiteral("VX"), Qt::CaseInsensitive)) name = h.label;
    } else if (a == b) {
        name = h.label == QStringLiteral("SolarDay") ? QStringLiteral("โค้งสุริยาตร์ประจำวัน") : FN(a);
    } else {
        name = FN(a) + QStringLiteral("/") + FN(b);
    }
    // These two cases override the name chosen above, and a ring code from 201 up wins over a
    // label with a plus sign.
    if (RingLabelCode(h.ringLabel) >= 201)
        name = h.label;
    else if (h.label.contains(QLatin1Char('+')))
        name = FN(a) + QStringLiteral("+") + FN(b) + QStringLiteral("-") + FN(c);
    Heading(doc, name, h, lookup);

    QString s;
    for (const search::HitRow& row : rows) {
        const auto& cells = row.cells;
        if (!row.checked || DerivedRow(row)) continue;
        // The suffix is worked out before the next test, so a row dropped there still passes its
        // suffix on to the following call. Unticked and derived rows do not take part.
        s = RowRingSuffix(cells[search::ColStarType], h.directionMode, h.lunarArcType, s);
        // A row without a ColFortune text is listed only when the header names a ring.
        if (cells[search::ColFortune].isEmpty() && h.ringLabel.isEmpty()) continue;
        const int i = Number(cells[search::ColI]), j = Number(cells[search::ColJ]);
        const bool marked = cells[search::ColK] == QStringLiteral("-");
        // For factors A and B and an empty suffix the four heads are "= (A/B) ", "= A/B", "= -A"
        // and "= A".
        const bool pair = cells[search::ColJ] != cells[search::ColI];
        QString head;
        if (pair && marked) head = QStringLiteral("=") + s + QStringLiteral(" (") + FN(i) + QStringLiteral("/") + FN(j) + QStringLiteral(") ");
        else if (pair) head = QStringLiteral("=") + s + QStringLiteral(" ") + FN(i) + QStringLiteral("/") + FN(j);
        else if (marked) head = QStringLiteral("=") + s + QStringLiteral(" -") + FN(i);
        else head = QStringLiteral("=") + s + QStringLiteral(" ") + FN(i);
        // A reflected factor alone reads as the picture AR+AR-j.
        const QString meaning = (!pair && marked) ? Lookup(lookup, 2, 1, 1, j + 1) : Lookup(lookup, 3, i + 1, j + 1, 0);
        // For the marked single with j 4 the meaning was asked as (2, 1, 1, 5); the other three
        // forms ask with mode 3 and both factors.
        AppendReportLine(doc, head,
                         QStringLiteral("[") + cells[search::ColAspect] + QStringLiteral("|") + cells[search::ColOrb] +
                             QStringLiteral("] : ") + meaning);
    }
    AppendReportRun(doc, kCrLf + SeparatorLine(kPointSeparatorLength) + kCrLf, false, false);
    AppendReportBreak(doc);
    return doc;
}

Document ListPointMeaningsFull(const HitListHeader& h, const std::vector<search::HitRow>& rows,
                               const PointMeaningOptions& options, const MeaningLookup& lookup) {
    Document doc = ListPointMeanings(h, rows, options, lookup);
    const int a = h.selectedFactors[0], b = h.selectedFactors[1], c = h.selectedFactors[2];
    // The second section is for a point of one factor; midpoints, pictures with a != b and the
    // manual factor keep the short form unchanged.
    if (a != b || a == engine::kManualFactor) return doc;
    QString name = h.label == QStringLiteral("SolarDay") ? QStringLiteral("โค้งสุริยาตร์ประจำวัน") : FN(a);
    if (h.label.contains(QLatin1Char('+'))) name = FN(a) + QStringLiteral("+") + FN(b) + QStringLiteral("-") + FN(c);
    Heading(doc, name, h, lookup);

    QString s;
    for (const search::HitRow& row : rows) {
        const auto& cells = row.cells;
        // A hit whose first factor is the point itself is dropped as well, before the suffix call,
        // so it leaves the carried suffix as it was.
        if (!row.checked || DerivedRow(row) || Number(cells[search::ColI]) == a) continue;
        s = RowRingSuffix(cells[search::ColStarType], h.directionMode, h.lunarArcType, s);
        if (cells[search::ColFortune].isEmpty() && h.ringLabel.isEmpty()) continue;
        QString k = cells[search::ColAspect];
        // An aspect text with ".5" is put under 22.5: "67.5" becomes "22.5(67.5)", while "45"
        // stays as it is.
        if (k.contains(QStringLiteral(".5"))) k = QStringLiteral("22.5(") + k + QStringLiteral(")");
        const int i = Number(cells[search::ColI]), j = Number(cells[search::ColJ]);
        const bool marked = cells[search::ColK] == QStringLiteral("-");
        const bool pair = cells[search::ColJ] != cells[search::ColI];
        // The point now stands on the right, as in "A/B=P", and an unmarked single factor is
        // written doubled, "A/A=P".
        QString head;
        if (pair && marked) head = s + QStringLiteral(" (") + FN(i) + QStringLiteral("/") + FN(j) + QStringLiteral(")=") + FN(a);
        else if (pair) head = s + QStringLiteral(" ") + FN(i) + QStringLiteral("/") + FN(j) + QStringLiteral("=") + FN(a);
        else if (marked) head = s + QStringLiteral(" -") + FN(i) + QStringLiteral("=") + FN(a);
        else head = s + QStringLiteral(" ") + FN(i) + QStringLiteral("/") + FN(i) + QStringLiteral("=") + FN(a);
        QString tail = QStringLiteral("[") + k + QStringLiteral("|") + cells[search::ColOrb] + QStringLiteral("]");
        if (options.relationListShown) tail += cells[search::ColText1];
        // The tail ends in CR LF and AppendReportLine adds one more break, so an empty line parts
        // the hits.
        tail += kCrLf + cells[search::ColFortune] + kCrLf;
        AppendReportLine(doc, head, tail);
    }
    AppendReportBreak(doc);
    return doc;
}

}  // namespace listings
