// The report pane's renderer and the page renderer agree on one listing: the same
// text, the same bold runs and colours.
#include "engine/nametables.h"
#include "listings/hitlistings.h"
#include "listings/ui/panerender.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace listings;

// Builds one listing and passes the same document to the pane, text and HTML renderers, so a
// mismatch comes from rendering; a small hand-built table then checks cell structure.
TEST(PaneRenderer, SameListingSameTextAndWeightsAsThePage) {
    // The label compared below is read from these tables, so they are filled before the listing is
    // built.
    engine::FillNameTables(engine::MutableNames());
    search::HitRow row;
    row.cells[search::ColI] = QStringLiteral("8");
    row.cells[search::ColJ] = QStringLiteral("8");
    row.cells[search::ColK] = QStringLiteral("0");
    row.cells[search::ColAspect] = QStringLiteral("180");
    row.cells[search::ColOrb] = QStringLiteral("-1.35");
    row.cells[search::ColStarType] = QStringLiteral("0");
    // Markup characters must stay literal in the pane yet come out escaped in the HTML.
    row.cells[search::ColFortune] = QStringLiteral("<meaning> & more\r\n");
    row.checked = true;
    HitListHeader h;
    // Factor 3 here and factor 8 in ColI and ColJ give the label searched for below, name 8 "="
    // name 3.
    h.selectedFactors = {3, 3, 3};
    h.ringLabel = QStringLiteral("R ");
    const DailySunListing l = DailySunPictures(QStringLiteral("อังคาร"), QStringLiteral("1/1/2567"), h, {row}, {});

    QTextDocument pane;
    listingsui::RenderToTextDocument(pane, l.pane);
    // QTextDocument separates blocks with a bare \n, so the text renderer's \r\n is folded before
    // comparing.
    EXPECT_EQ(pane.toPlainText(), RenderText(l.pane).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The label bold, the tail normal, in the pane as on the page.
    const QString label = engine::Names().FactorNames[0][8] + QStringLiteral("=") + engine::Names().FactorNames[0][3];
    const QTextBlock line = pane.findBlock(int(pane.toPlainText().indexOf(label)));
    ASSERT_TRUE(line.isValid());
    QTextCursor c(line);
    // charFormat() describes the character before the cursor, so one step reads the label's first
    // letter and EndOfBlock reads the tail's last.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_GT(c.charFormat().fontWeight(), QFont::Normal);
    c.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);
    EXPECT_TRUE(RenderHtml(l.pane).contains(QStringLiteral("<b>") + label + QStringLiteral("</b>")));
    EXPECT_TRUE(RenderHtml(l.pane).contains(QStringLiteral("&lt;meaning&gt; &amp; more")));

    // A table keeps its cells in the pane.
    Document d;
    Table& t = d.table();
    Row r;
    Cell a, b;
    a.blocks.push_back(FlowBlock({TextSpan(QStringLiteral("x"))}));
    b.blocks.push_back(FlowBlock({TextSpan(QStringLiteral("y"))}));
    r.cells = {a, b};
    t.rows = {r};
    QTextDocument tabled;
    listingsui::RenderToTextDocument(tabled, d);
    QTextCursor tc(&tabled);
    // Position 0 lies before the table; one step enters its first cell, without which
    // currentTable() is null.
    tc.movePosition(QTextCursor::NextCharacter);
    QTextTable* table = tc.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("y"));
}
