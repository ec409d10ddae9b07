/*
 * Turns report text into Document runs and breaks, and cuts interpretation texts to their first
 * line. The append functions drop CR and make each LF a break, so CR LF and lone LF come out
 * alike.
 */
#include "listings/reportpane.h"
#include <QStringList>

namespace listings {

void AppendReportRun(Document& doc, const QString& text, bool bold, bool headingColour) {
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) doc.lineBreak();
        // "a\r\n" gives one run and one break, since the empty piece after the LF adds no run.
        if (!lines[i].isEmpty()) doc.run(lines[i], bold, headingColour ? kHeadingColour : QString());
    }
}

void AppendReportLine(Document& doc, const QString& head, const QString& tail) {
    AppendReportRun(doc, head, true, false);
    AppendReportRun(doc, tail, false, false);
    doc.lineBreak();
}

void AppendReportBreak(Document& doc) { doc.lineBreak(); }

QString MeaningFirstLine(const QString& meaning) {
    // Only the CR LF pair ends a line here; a text parted by lone LFs comes back whole, whereas
    // MeaningHead cuts it.
    const int end = meaning.indexOf(QStringLiteral("\r\n"));
    if (end < 0) return meaning;
    return meaning.left(end) + QStringLiteral("\r\n");
}

QString MeaningHead(const QString& meaning) {
    int end = meaning.indexOf(QLatin1Char('\n'));
    QString head = end < 0 ? meaning : meaning.left(end);
    // Cutting "a\r\nb" at the LF leaves "a\r", so the CR is taken off too.
    if (head.endsWith(QLatin1Char('\r'))) head.chop(1);
    return head;
}

QString SeparatorLine(int length) { return QString(length, QLatin1Char('-')); }

}  // namespace listings
