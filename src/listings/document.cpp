#include "listings/document.h"
#include <QStringList>

#include "platform/encoding.h"

namespace listings {

Block& Document::flow() {
    if (blocks.empty() || blocks.back().kind != Block::Flow) blocks.push_back(Block{});
    return blocks.back();
}

Document& Document::run(const QString& text, bool bold, const QString& colour) {
    return add(TextSpan(text, bold, colour));
}

Document& Document::add(const Span& span) {
    flow().spans.push_back(span);
    return *this;
}

Document& Document::lineBreak() { return add(BreakSpan()); }

Document& Document::rule() {
    Block b;
    b.kind = Block::Rule;
    blocks.push_back(b);
    return *this;
}

Table& Document::table() {
    Block b;
    b.kind = Block::TableBlock;
    blocks.push_back(b);
    return blocks.back().table;
}

Span TextSpan(const QString& text, bool bold, const QString& colour) {
    Span s;
    s.text = text;
    s.bold = bold;
    s.colour = colour;
    return s;
}

Span BreakSpan() {
    Span s;
    s.kind = Span::LineBreak;
    return s;
}

Block FlowBlock(std::vector<Span> spans, const QString& align) {
    Block b;
    b.spans = std::move(spans);
    b.align = align;
    return b;
}

Block TableOf(Table table) {
    Block b;
    b.kind = Block::TableBlock;
    b.table = std::move(table);
    return b;
}

namespace {

// True when the character survives the page's code page unchanged.
bool Encodable(QChar c) {
    if (c.unicode() < 0x80) return true;
    return platform::FromCp874(platform::ToCp874(QString(c))) == QString(c);
}

QString EscapeChar(QChar c) {
    switch (c.unicode()) {
    case '&': return QStringLiteral("&amp;");
    case '<': return QStringLiteral("&lt;");
    case '>': return QStringLiteral("&gt;");
    case '"': return QStringLiteral("&quot;");
    case '\'': return QStringLiteral("&#39;");
    case '\r': return {};
    case '\n': return QStringLiteral("<br>");
    default: break;
    }
    if (IsGlyph(c) || !Encodable(c)) return QStringLiteral("&#%1;").arg(int(c.unicode()));
    return QString(c);
}

QString Attr(const char* name, const QString& value) {
    if (value.isEmpty()) return {};
    return QStringLiteral(" %1='%2'").arg(QLatin1String(name), EscapeHtml(value));
}

QString HtmlColour(const QString& colour) {
    // The pane's heading colour has no page counterpart: pages keep their text colour.
    if (colour.isEmpty() || colour == kHeadingColour) return {};
    return colour;
}

QString RenderBlocksHtml(const std::vector<Block>& blocks);

QString RenderBlockHtml(const Block& b) {
    switch (b.kind) {
    case Block::Rule: return QStringLiteral("<hr>");
    case Block::TableBlock: return RenderHtmlTable(b.table);
    case Block::Flow: break;
    }
    const QString spans = RenderHtmlSpans(b.spans);
    if (b.align.isEmpty()) return spans;
    return QStringLiteral("<div align='%1'>%2</div>").arg(EscapeHtml(b.align), spans);
}

QString RenderBlocksHtml(const std::vector<Block>& blocks) {
    QString out;
    for (const Block& b : blocks) out += RenderBlockHtml(b);
    return out;
}

QString TextOfBlocks(const std::vector<Block>& blocks);

QString TextOfSpans(const std::vector<Span>& spans) {
    QString out;
    for (const Span& s : spans) {
        if (s.kind == Span::LineBreak) out += QStringLiteral("\r\n");
        else if (s.kind == Span::Blank) out += QLatin1Char(' ');
        else out += s.text;
    }
    return out;
}

QString TextOfBlocks(const std::vector<Block>& blocks) {
    QString out;
    for (const Block& b : blocks) {
        switch (b.kind) {
        case Block::Flow: out += TextOfSpans(b.spans); break;
        case Block::Rule: out += QString(75, QLatin1Char('-')) + QStringLiteral("\r\n"); break;
        case Block::TableBlock:
            for (const Row& r : b.table.rows) {
                QStringList cells;
                for (const Cell& c : r.cells) {
                    QString t = TextOfBlocks(c.blocks);
                    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                    cells << t.trimmed();
                }
                out += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
            }
            break;
        }
    }
    return out;
}

}  // namespace

QString EscapeHtml(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsGlyph(c)) {
            // A run of glyphs goes into one span of the symbol font.
            QString glyphs;
            while (i < text.size() && IsGlyph(text.at(i))) glyphs += EscapeChar(text.at(i++));
            --i;
            out += QStringLiteral("<font face='%1'>%2</font>").arg(kGlyphFontFamily, glyphs);
            continue;
        }
        out += EscapeChar(c);
    }
    return out;
}

QString RenderHtmlSpans(const std::vector<Span>& spans) {
    QString out;
    for (const Span& s : spans) {
        if (s.kind == Span::LineBreak) {
            out += QStringLiteral("<br>");
            continue;
        }
        if (s.kind == Span::Blank) {
            out += QStringLiteral("&nbsp;");
            continue;
        }
        QString t = EscapeHtml(s.text);
        const QString colour = HtmlColour(s.colour);
        if (!colour.isEmpty() || s.fontSize > 0) {
            QString open = QStringLiteral("<font");
            if (!colour.isEmpty()) open += Attr("color", colour);
            if (s.fontSize > 0) open += QStringLiteral(" size='%1'").arg(s.fontSize);
            t = open + QLatin1Char('>') + t + QStringLiteral("</font>");
        }
        if (s.bold) t = QStringLiteral("<b>") + t + QStringLiteral("</b>");
        out += t;
    }
    return out;
}

QString RenderHtmlTable(const Table& table) {
    QString out = QStringLiteral("<table");
    out += Attr("align", table.align);
    out += Attr("width", table.width);
    out += QStringLiteral(" border='%1' cellspacing='%2' cellpadding='%3'>")
               .arg(table.border)
               .arg(table.cellspacing)
               .arg(table.cellpadding);
    for (const Row& r : table.rows) {
        out += QStringLiteral("<tr") + Attr("bgcolor", r.background) + QLatin1Char('>');
        for (const Cell& c : r.cells) {
            out += QStringLiteral("<td");
            if (c.colspan > 1) out += QStringLiteral(" colspan='%1'").arg(c.colspan);
            out += Attr("width", c.width) + Attr("height", c.height) + Attr("bgcolor", c.background) +
                   Attr("valign", c.valign) + Attr("align", c.align) + QLatin1Char('>');
            const QString inner = RenderBlocksHtml(c.blocks);
            out += inner.isEmpty() ? QStringLiteral("&nbsp;") : inner;
            out += QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table>");
    return out;
}

QString RenderHtml(const Document& doc) { return RenderBlocksHtml(doc.blocks); }

QString RenderText(const Document& doc) { return TextOfBlocks(doc.blocks); }

namespace {

// A number as the lists write one: digits, a decimal part or colon-separated
// minutes and seconds ("-0.52", "-1:23:45"). Read character by character: a
// conversion to a number would also pass "-1e9" or "-inf".
bool PlainNumber(QStringView text) {
    qsizetype i = 1;  // after the sign
    // One run of ASCII digits from i; false when there is none.
    auto digits = [&] {
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
        return i > start;
    };
    if (!digits()) return false;
    while (i < text.size() && text[i] == u':') {
        ++i;
        if (!digits()) return false;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        if (!digits()) return false;
    }
    return i == text.size();
}

}  // namespace

QString CsvField(const QString& text) {
    QString field = text;
    // A spreadsheet passes over leading blanks before it looks for a formula sign.
    qsizetype lead = 0;
    while (lead < field.size() && (field.at(lead) == u' ' || field.at(lead) == u'\u00A0')) ++lead;
    if (lead < field.size()) {
        const QChar first = field.at(lead);
        // A spreadsheet reads any of these as the start of a formula ("-2+3+cmd|..."
        // runs as one); a minus is left only before a plain number.
        const bool formula = first == u'=' || first == u'+' || first == u'@' || first == u'\t' || first == u'\r' ||
                             (first == u'-' && !PlainNumber(field.mid(lead)));
        if (formula) field.prepend(QLatin1Char('\''));
    }
    const bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                       field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
    if (!quote) return field;
    field.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    field.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    field.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields) out << CsvField(f);
    return out.join(QLatin1Char(','));
}

QString RenderCsv(const Document& doc) {
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const Block& b : doc.blocks) {
        switch (b.kind) {
        case Block::Rule: out += crlf; break;
        case Block::Flow: {
            QStringList lines = TextOfSpans(b.spans).split(crlf);
            if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
            for (const QString& line : lines) out += CsvField(line) + crlf;
            break;
        }
        case Block::TableBlock:
            for (const Row& r : b.table.rows) {
                QStringList cells;
                for (const Cell& c : r.cells) cells << TextOfBlocks(c.blocks).trimmed();
                out += CsvLine(cells) + crlf;
            }
            break;
        }
    }
    return out;
}

}  // namespace listings
