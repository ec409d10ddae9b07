#pragma once
// The one document of everything the program writes for reading: the report pane,
// the HTML pages and the text exports build a Document (runs of text with weight
// and colour, glyph characters, line breaks, tables, rules) and hand it to a
// renderer. No listing writes HTML or pane formatting itself.
//
// Renderers: RenderHtml, RenderText and RenderCsv here (plain Qt Core); the report pane's
// renderer (a QTextDocument at the caret) is on the window side,
// listings/ui/panerender.h.
#include <QString>
#include <QStringList>
#include <vector>

namespace listings {

// Colours are "#RRGGBB" texts; the empty text is "no colour of its own", and
// kHeadingColour stands for the system's button-text colour of the pane headings.
inline const QString kHeadingColour = QStringLiteral("heading");

// One run of text. Symbol glyphs (U+F000 + code) inside `text` are drawn with the
// symbol font by every renderer that can.
struct Span {
    enum Kind { Text, LineBreak, Blank };   // Blank: a cell's non-breaking space
    Kind kind = Text;
    QString text;
    bool bold = false;
    QString colour;
    int fontSize = 0;   // HTML font size 1..7; 0 keeps the surrounding size
};

struct Block;

struct Cell {
    std::vector<Block> blocks;
    QString align;        // "left", "right", "center" or empty
    QString valign;       // "top" or empty
    QString width;        // "35%" or empty
    QString height;       // pixels as text, or empty
    QString background;   // "#RRGGBB" or empty
    int colspan = 1;
};

struct Row {
    QString background;
    std::vector<Cell> cells;
};

struct Table {
    QString width;        // pixels as text, or empty
    QString align;        // the table's place on the page
    int border = 0;
    int cellspacing = 0;
    int cellpadding = 0;
    std::vector<Row> rows;
};

// A run of spans (a flow: its line breaks are its own spans), a table or a rule.
struct Block {
    enum Kind { Flow, TableBlock, Rule };
    Kind kind = Flow;
    std::vector<Span> spans;
    QString align;        // of a flow: "center" or empty
    Table table;
};

struct Document {
    QString title;
    std::vector<Block> blocks;

    // The last block when it is a flow, else a new flow.
    Block& flow();
    // One run at the end of the current flow.
    Document& run(const QString& text, bool bold = false, const QString& colour = {});
    Document& add(const Span& span);
    Document& lineBreak();
    Document& rule();
    Table& table();
    bool empty() const { return blocks.empty(); }
};

// Span helpers.
Span TextSpan(const QString& text, bool bold = false, const QString& colour = {});
Span BreakSpan();
Block FlowBlock(std::vector<Span> spans, const QString& align = {});
Block TableOf(Table table);

// Text escaped for HTML: & < > " ' as entities, characters the page's code page
// cannot carry as numeric references, symbol glyphs in the symbol font.
QString EscapeHtml(const QString& text);
// The HTML of a document's blocks (no page frame), or of a few spans.
QString RenderHtml(const Document& doc);
QString RenderHtmlSpans(const std::vector<Span>& spans);
QString RenderHtmlTable(const Table& table);
// Plain text: spans as they stand, CR LF for a line break, a table's cells joined
// by tabs one row a line, a rule as a line of hyphens.
QString RenderText(const Document& doc);

// One field of a comma-separated file. A field a spreadsheet would read as a
// formula (a leading =, +, @, tab or CR, or a - that does not begin a plain number,
// also after leading blanks) gets an apostrophe before it; a field that already starts with one, a negative
// number ("-0.52") and a signed angle ("-1:23:45") stay as they are. A field holding a comma, a quote or a line break
// is quoted, its quotes doubled and its line breaks written CR LF.
QString CsvField(const QString& text);
// The fields as CsvField writes them, joined by single commas (no line end).
QString CsvLine(const QStringList& fields);
// Comma-separated text: a table row is one line of its cells' texts, each line of
// a flow one line of one field, a rule an empty line; CR LF after every line.
QString RenderCsv(const Document& doc);

// The font family of the symbol glyphs in the pages.
inline const QString kGlyphFontFamily = QStringLiteral("VerirOda");
// Whether a character is a symbol glyph (U+F000 + code), shown in that family.
inline bool IsGlyph(QChar c) { return c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF; }

}  // namespace listings
