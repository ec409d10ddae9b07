#include "shell/panepage.h"
#include "engine/digits.h"

#include <QRegularExpression>
#include <vector>

namespace shell {

namespace {

// A piece of the page: a tag as written, or text shown.
struct Piece {
    QString text;
    bool shown = false;
    bool breaksLine = false;   // a tag that starts a new line or cell
};

// Joins the two sides of "/", "+" and "-" inside a code ("MO/MA", "NO+MO-SA"), whose
// letters often stand in tags of their own ("<b>MO</b>/<b>MA</b>"): the line breaker
// may otherwise end a line after the sign. A word joiner is invisible and holds its
// neighbours on one line; a minus before a number ("-0.04") follows a space and is
// left alone.
void JoinCodes(std::vector<Piece>& pieces) {
    constexpr QChar kWordJoiner(0x2060);
    // The shown text in order, a line break where a tag starts a new line; each
    // character's piece and place.
    QString shown;
    std::vector<std::pair<size_t, qsizetype>> at;
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (!pieces[p].shown) {
            if (pieces[p].breaksLine) {
                shown += u'\n';
                at.emplace_back(p, -1);
            }
            continue;
        }
        for (qsizetype i = 0; i < pieces[p].text.size(); ++i) {
            shown += pieces[p].text.at(i);
            at.emplace_back(p, i);
        }
    }
    // The joiners go in from the end, so the places before them hold.
    for (qsizetype i = shown.size() - 2; i > 0; --i) {
        const QChar c = shown.at(i);
        if ((c == u'/' || c == u'+' || c == u'-') && shown.at(i - 1).isLetterOrNumber() &&
            shown.at(i + 1).isLetterOrNumber())
            pieces[at[size_t(i)].first].text.insert(at[size_t(i)].second + 1, kWordJoiner);
    }
}

// The value of an attribute of a tag's text ("<table width='800' ...>"), or empty.
QString Attribute(const QString& tag, const QString& name) {
    static const QRegularExpression pattern(QStringLiteral(R"re((?:^|\s)(\w+)\s*=\s*(?:'([^']*)'|"([^"]*)"|([^\s>]+)))re"));
    for (auto it = pattern.globalMatch(tag); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).compare(name, Qt::CaseInsensitive) != 0) continue;
        for (int g = 2; g <= 4; ++g)
            if (m.capturedStart(g) >= 0) return m.captured(g);
    }
    return {};
}

// The name of a tag ("td", "/table"), lower case.
QString TagName(const QString& tag) {
    static const QRegularExpression pattern(QStringLiteral(R"(^<\s*(/?\s*[A-Za-z0-9]+))"));
    QString name = pattern.match(tag).captured(1).toLower();
    name.remove(u' ');
    return name;
}

// A block holding a stacked cell's content, aligned as the cell was.
QString BlockFor(const QString& tag) {
    const QString align = Attribute(tag, QStringLiteral("align"));
    return align.isEmpty() ? QStringLiteral("<div>") : QStringLiteral("<div align='%1'>").arg(align.toHtmlEscaped());
}

}  // namespace

QString PaneHtml(const QString& html, int paneWidth) {
    // Tags inside a line of text: a code's letters and signs may stand in several.
    static const QStringList kInline = {QStringLiteral("b"),    QStringLiteral("i"),    QStringLiteral("u"),
                                        QStringLiteral("font"), QStringLiteral("span"), QStringLiteral("a"),
                                        QStringLiteral("sup"),  QStringLiteral("sub"),  QStringLiteral("strong"),
                                        QStringLiteral("em"),   QStringLiteral("small"), QStringLiteral("big")};
    std::vector<Piece> out;
    const auto put = [&out](const QString& text, bool breaksLine = false) { out.push_back({text, false, breaksLine}); };
    // For each open table: whether its cells stand one under the other.
    std::vector<bool> stacked;
    const auto inStacked = [&] { return !stacked.empty() && stacked.back(); };
    qsizetype i = 0;
    while (i < html.size()) {
        if (html.at(i) != u'<') {
            const qsizetype next = html.indexOf(u'<', i);
            const qsizetype end = next < 0 ? html.size() : next;
            out.push_back({html.mid(i, end - i), true, false});
            i = end;
            continue;
        }
        // A tag, its quoted values may hold ">".
        qsizetype end = i + 1;
        QChar quote;
        for (; end < html.size(); ++end) {
            const QChar c = html.at(end);
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'>') {
                break;
            }
        }
        const QString tag = html.mid(i, std::min(end + 1, html.size()) - i);
        i = end + 1;
        const QString name = TagName(tag);
        if (name == QLatin1String("style") || name == QLatin1String("script")) {
            // Their content is not text to show: copied as it is.
            const qsizetype close = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            const qsizetype stop = close < 0 ? html.size() : close;
            put(tag + html.mid(i, stop - i), true);
            i = stop;
            continue;
        }
        if (name == QLatin1String("table")) {
            bool ok = false;
            const int width = engine::AsciiDigits(Attribute(tag, QStringLiteral("width")).trimmed()).toInt(&ok);
            const bool stack = ok && paneWidth > 0 && width > paneWidth;
            stacked.push_back(stack);
            put(stack ? BlockFor(tag) : tag, true);
        } else if (name == QLatin1String("/table")) {
            const bool stack = inStacked();
            if (!stacked.empty()) stacked.pop_back();
            put(stack ? QStringLiteral("</div>") : tag, true);
        } else if (inStacked() && (name == QLatin1String("tr") || name == QLatin1String("/tr"))) {
            // The rows go: their cells follow one another.
            put({}, true);
        } else if (inStacked() && (name == QLatin1String("td") || name == QLatin1String("th"))) {
            put(BlockFor(tag), true);
        } else if (inStacked() && (name == QLatin1String("/td") || name == QLatin1String("/th"))) {
            put(QStringLiteral("</div>"), true);
        } else {
            put(tag, !kInline.contains(name.startsWith(u'/') ? name.mid(1) : name));
        }
    }
    JoinCodes(out);
    QString page;
    page.reserve(html.size() + html.size() / 16);
    for (const Piece& p : out) page += p.text;
    return page;
}

}  // namespace shell
