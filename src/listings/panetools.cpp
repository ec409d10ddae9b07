/*
 * Builds two small Documents for a text pane: the bold coloured run that an insert key adds, and
 * the pane's plain text split into runs and line breaks. Both functions only build and return;
 * changing the pane is the caller's step.
 */
#include "listings/panetools.h"

#include <QStringList>

namespace listings {

namespace {
// The pair has to go first: "a\r\nb" then gives "a b", while replacing the lone LF first would
// leave a stray CR.
QString OneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
}  // namespace

Document PaneInsert(const QString& key, const PaneHeadlines& h, bool paneHasText) {
    QString text, colour;
    if (key == QStringLiteral("Radix")) {
        text = h.radixTitle + QStringLiteral(" ") + OneLine(h.radixData);
        colour = kHeadingColour;
    } else if (key == QStringLiteral("Transit")) {
        text = h.transitTitle + QStringLiteral(" ") + OneLine(h.transitData);
        colour = QStringLiteral("#0000C0");
    } else if (key == QStringLiteral("SolarArc")) {
        text = QString(h.solarArc).replace(QStringLiteral("Solar Arc"), QStringLiteral("โค้งสุริยาตร์"));
        colour = kHeadingColour;
    } else if (key == QStringLiteral("Ruler")) {
        text = QString(75, QLatin1Char('-'));
        colour = QStringLiteral("#FF0000");
    } else {
        // An unknown key leaves before the line break is added, so the result is empty even for a
        // pane with text.
        return {};
    }
    Document d;
    if (paneHasText) d.lineBreak();
    d.run(text, true, colour);
    return d;
}

Document PanePage(const QString& plainText) {
    Document d;
    const QStringList lines = QString(plainText).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) d.lineBreak();
        // An empty line adds no run but keeps its break: "a\n\nb" becomes run, break, break, run.
        if (!lines[i].isEmpty()) d.run(lines[i]);
    }
    return d;
}

}  // namespace listings
