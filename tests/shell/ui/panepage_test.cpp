// The program's pages as the browser pane shows them: a grid wider than the pane
// stands its trees one under the other, codes and sums of codes stay on one line,
// and what is not page text (the style sheet, tags, narrow tables) is left as written.
#include "shell/panepage.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

const QChar kJoin(0x2060);

// A tree grid as the tree pages write it: an 800 pixel table of 260 pixel trees.
QString GridPage() {
    const QString tree = QStringLiteral(
        "<table width='260' border='1' cellspacing='0' cellpadding='1'>"
        "<tr><td width='13%' valign='top'>45</td><td width='37%' valign='top' align='right'>"
        "1.00 MC -0.03 AR/JU -0.54 MO/MA 0.45 JU/NE -0.04 r NO+MO-SA</td>"
        "<td width='37%'>-1.09 MC/MA</td><td width='13%'>-45</td></tr></table>");
    QString page = QStringLiteral(
        "<html><head><style type='text/css'> <!-- body,td {font-family: Tahoma; font-size:8pt;} --> </style></head>"
        "<body><table align='center' width=\"800\" border='0' cellpadding='4'>");
    for (int row = 0; row < 2; ++row) {
        page += QStringLiteral("<tr>");
        for (int c = 0; c < 3; ++c) page += QStringLiteral("<td valign='top' align='center'>") + tree + QStringLiteral("</td>");
        page += QStringLiteral("</tr>");
    }
    return page + QStringLiteral("</table></body></html>");
}

}  // namespace

TEST(PanePage, AGridWiderThanThePaneStacksItsTreesAndKeepsTheirTables) {
    const QString pane = shell::PaneHtml(GridPage(), 515);
    EXPECT_FALSE(pane.contains(QStringLiteral("width=\"800\""))) << pane.toStdString();
    EXPECT_EQ(pane.count(QStringLiteral("<table width='260'")), 6);
    EXPECT_EQ(pane.count(QStringLiteral("<tr>")), 6) << "the trees' rows stay, the grid's go";
    EXPECT_TRUE(pane.contains(QStringLiteral("font-family: Tahoma; font-size:8pt;"))) << "the style sheet as written";
    // Laid out in the pane: nothing wider than the pane, no line broken inside a word.
    QTextDocument doc;
    doc.setHtml(pane);
    doc.setTextWidth(515);
    EXPECT_LE(doc.size().width(), 515.5);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (int i = 1; b.layout() && i < b.layout()->lineCount(); ++i) {
            const int at = b.layout()->lineAt(i).textStart();
            EXPECT_TRUE(at == 0 || b.text().at(at - 1).isSpace()) << b.text().left(at).toStdString();
        }
    // As wide as the grid, the pane shows the page as it is written, codes joined.
    QString joined = GridPage();
    for (const char* code : {"AR/JU", "MO/MA", "JU/NE", "MC/MA"})
        joined.replace(QString::fromLatin1(code), QString::fromLatin1(code).insert(3, kJoin));
    joined.replace(QStringLiteral("NO+MO-SA"), QStringLiteral("NO+") + kJoin + QStringLiteral("MO-") + kJoin + QStringLiteral("SA"));
    EXPECT_EQ(shell::PaneHtml(GridPage(), 900), joined);
}

TEST(PanePage, OnlyTheSignsInsideACodeAreJoined) {
    const struct { const char* page; QString pane; } cases[] = {
        {"<p>MO/MA</p>", QStringLiteral("<p>MO/") + kJoin + QStringLiteral("MA</p>")},
        {"<p>-0.04 r NO+MO-</p>", QStringLiteral("<p>-0.04 r NO+") + kJoin + QStringLiteral("MO-</p>")},
        {"<p>a - b / c</p>", QStringLiteral("<p>a - b / c</p>")},
        {"<a href='a/b-c.htm'>x</a>", QStringLiteral("<a href='a/b-c.htm'>x</a>")},
        {"<td width='300'>3/4</td>", QStringLiteral("<td width='300'>3/") + kJoin + QStringLiteral("4</td>")},
        {"<p>unclosed <b", QStringLiteral("<p>unclosed <b")},
        // The letters of a code in tags of their own, as the tree pages write them.
        {"<b><font color='red'>MC</font></b><b>/</b><b>SA</b>",
         QStringLiteral("<b><font color='red'>MC</font></b><b>/") + kJoin + QStringLiteral("</b><b>SA</b>")},
        {"<td>AB</td><td>-CD</td><p>EF<br>/GH</p>", QStringLiteral("<td>AB</td><td>-CD</td><p>EF<br>/GH</p>")},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::PaneHtml(QString::fromLatin1(c.page), 515), c.pane) << c.page;
}
