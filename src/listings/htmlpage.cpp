/*
 * Frames a rendered Document as a whole HTML page, writes it to disk and builds coloured spans for
 * factor codes and names. WriteHtmlFile joins the steps: it derives the path from the OwnFile
 * value, puts the plain frame around the body and passes both to WriteHtmlPageText. The span
 * helpers share one test for personal points and differ in their text and colours.
 */
#include "listings/htmlpage.h"

#include "engine/nametables.h"
#include "platform/encoding.h"
#include "platform/failuretext.h"

#include <QDir>

namespace listings {

namespace {
constexpr int kLastPersonalPoint = 5;

// The Vertex (22) has its code in column 0 of the name table, not in the first house's.
QString FactorCode(int index) { return engine::FactorCode(engine::Names(), index); }

// The bounds test precedes the cast to size_t, so -1 gives an empty name.
QString FactorName(int index) {
    const auto& row = engine::Names().FactorNames[0];
    return index >= 0 && index < int(row.size()) ? row[size_t(index)] : QString();
}

bool Personal(int index) { return index >= 0 && index <= kLastPersonalPoint; }
}  // namespace

QString HtmlPageText(const Document& body) {
    return QStringLiteral(
               "<html><head><title></title> <meta http-equiv='Content-Type' content='text/html; "
               "charset=tis-620'>") +
           QStringLiteral("</head><body bgcolor='#FFFFFF'>") + RenderHtml(body) + QStringLiteral("</body></html>");
}

// The title is escaped, but the style is inserted verbatim so that CSS signs such as > survive.
QString HtmlPageText(const QString& title, const QString& style, const Document& body) {
    return QStringLiteral("<html><head><title>") + EscapeHtml(title) +
           QStringLiteral("</title><meta http-equiv='Content-Type' content='text/html; charset=tis-620'>") +
           QStringLiteral("<style type='text/css'>") + style + QStringLiteral("</style></head>") +
           QStringLiteral("<body bgcolor='#FFFFFF'>") + RenderHtml(body) + QStringLiteral("</body></html>");
}

QString HtmlPagePath(const QString& folder, platform::OwnFile page) {
    return QDir(folder).filePath(QLatin1String(platform::OwnFileName(page)));
}

// Cuts five characters unchecked, so the page's file name must end in ".html".
QString HtmlPageName(platform::OwnFile page) {
    QString name = QLatin1String(platform::OwnFileName(page));
    name.chop(5);   // ".html"
    return name;
}

// Adds the closing line break for both writers, so pageText should come without one.
bool WriteHtmlPageText(const QString& path, const QString& pageText, QString* error) {
    return platform::WriteCp874File(path, pageText + QStringLiteral("\r\n"), error);
}

bool WriteHtmlFile(const QString& folder, const Document& body, platform::OwnFile page, QString* error) {
    return WriteHtmlPageText(HtmlPagePath(folder, page), HtmlPageText(body), error);
}

QString PageNotWrittenText(const QString& path, const QString& error) {
    return platform::FailureText(QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ หน้าเดิมยังอยู่ครบ").arg(QDir::toNativeSeparators(path)),
                                 error, {});
}

Span FactorCodeHtml(int index) {
    return TextSpan(FactorCode(index), false, Personal(index) ? QStringLiteral("#0000FF") : QString());
}

// The # is added here: index 3 with "FF0000" gives "#FF0000", while index 9 ignores the argument.
Span FactorCodeHtmlColor(int index, const QString& colour) {
    return TextSpan(FactorCode(index), false,
                    Personal(index) ? QStringLiteral("#") + colour : QStringLiteral("#009900"));
}

Span FactorNameHtml(int index) {
    return TextSpan(FactorName(index), false, Personal(index) ? QStringLiteral("#FF0000") : QString());
}

}  // namespace listings
