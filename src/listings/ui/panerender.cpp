/*
 * Turns the blocks of a listings document into formatted rich text at a cursor. Flow blocks are
 * written span by span, and table cells call the block writer again, so tables can nest. One
 * cursor is passed by reference through these calls and is left where the next block has to start.
 * The entry points differ in their target: a pane's caret, a text document, or a report sink that
 * is fed from such a document.
 */
#include "listings/ui/panerender.h"

#include "shell/ui/wheelroles.h"

#include <QApplication>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>

namespace listingsui {

namespace {

using listings::Block;
using listings::Span;

QTextCharFormat FormatOf(const Span& s) {
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    // kHeadingColour is a marker resolved to the palette's ButtonText colour at rendering time. An
    // empty colour leaves the foreground unset, so the target's default text colour applies.
    if (s.colour == listings::kHeadingColour)
        f.setForeground(QApplication::palette().color(QPalette::ButtonText));
    else if (!s.colour.isEmpty())
        f.setForeground(QColor(s.colour));
    return f;
}

void InsertText(QTextCursor& c, const QString& text, const QTextCharFormat& base) {
    // Symbol glyphs in their font, the rest in the pane's.
    int i = 0;
    while (i < text.size()) {
        // A pass takes the longest run of one kind, so two letters, a glyph and a letter make
        // three insertions. The inner loop moves j by at least one, because the character at i
        // matches its own test.
        const bool glyph = listings::IsGlyph(text.at(i));
        int j = i;
        while (j < text.size() && listings::IsGlyph(text.at(j)) == glyph) ++j;
        QTextCharFormat f = base;
        if (glyph) f.setFontFamilies({listings::kGlyphFontFamily});
        c.insertText(text.mid(i, j - i), f);
        i = j;
    }
}

void InsertBlocks(QTextCursor& c, const std::vector<Block>& blocks);

void InsertSpans(QTextCursor& c, const std::vector<Span>& spans) {
    for (const Span& s : spans) {
        switch (s.kind) {
        case Span::LineBreak: c.insertText(QStringLiteral("\n"), FormatOf(s)); break;
        case Span::Blank: c.insertText(QStringLiteral(" "), FormatOf(s)); break;
        case Span::Text: InsertText(c, s.text, FormatOf(s)); break;
        }
    }
}

void InsertBlocks(QTextCursor& c, const std::vector<Block>& blocks) {
    for (const Block& b : blocks) {
        switch (b.kind) {
        case Block::Flow: InsertSpans(c, b.spans); break;
        case Block::Rule:
            c.insertText(QString(75, QLatin1Char('-')) + QLatin1Char('\n'), QTextCharFormat());
            break;
        case Block::TableBlock: {
            const auto& rows = b.table.rows;
            int cols = 0;
            // Colspans count towards the width, and a span below 1 counts as 1: rows with spans
            // 1+3 and 2+1 give cols = 4.
            for (const auto& r : rows) {
                int n = 0;
                for (const auto& cell : r.cells) n += std::max(1, cell.colspan);
                cols = std::max(cols, n);
            }
            if (rows.empty() || cols == 0) break;
            QTextTableFormat tf;
            tf.setBorder(b.table.border);
            tf.setCellPadding(b.table.cellpadding);
            tf.setCellSpacing(b.table.cellspacing);
            QTextTable* table = c.insertTable(int(rows.size()), cols, tf);
            for (int r = 0; r < int(rows.size()); ++r) {
                int col = 0;
                for (const auto& cell : rows[size_t(r)].cells) {
                    if (col >= cols) break;
                    const int span = std::max(1, cell.colspan);
                    if (span > 1) table->mergeCells(r, col, 1, std::min(span, cols - col));
                    QTextCursor cc = table->cellAt(r, col).firstCursorPosition();
                    InsertBlocks(cc, cell.blocks);
                    // The next cell starts past the merged columns: a span of 3 at column 0 puts
                    // it at column 3.
                    col += span;
                }
            }
            // From the end of the last cell, one block forward leaves the table. Without this step
            // the following block would be written inside a cell.
            c = table->lastCursorPosition();
            c.movePosition(QTextCursor::NextBlock);
            break;
        }
        }
    }
}

}  // namespace

void AppendToPane(QTextEdit* pane, const listings::Document& doc) {
    if (!pane) return;
    QTextCursor c = pane->textCursor();
    // The edit block joins the removal of the selection and the whole insertion into a single undo
    // step.
    c.beginEditBlock();
    if (c.hasSelection()) c.removeSelectedText();
    InsertBlocks(c, doc.blocks);
    c.endEditBlock();
    pane->setTextCursor(c);
}

void AppendToReport(shellui::ReportSink& report, const listings::Document& doc) {
    if (!report.Available()) return;
    QTextDocument rendered;
    RenderToTextDocument(rendered, doc);
    report.AppendDocument(rendered);
}

void RenderToTextDocument(QTextDocument& target, const listings::Document& doc) {
    target.clear();
    QTextCursor c(&target);
    InsertBlocks(c, doc.blocks);
}

}  // namespace listingsui
