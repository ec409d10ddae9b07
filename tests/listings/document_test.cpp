// The document model and its two plain renderers, and the page writer: escaping,
// the code page's bytes of a Thai word, and a failed write leaving the old page.
#include "engine/nametables.h"
#include "file_size_limit.h"
#include "listings/document.h"
#include "listings/htmlpage.h"
#include "listings/reportpane.h"
#include "platform/encoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace listings;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Document, HtmlEscapesEveryTextItCarries) {
    struct Case {
        QString text;
        QString html;
    } cases[] = {
        {QStringLiteral("a<b & c>d"), QStringLiteral("a&lt;b &amp; c&gt;d")},
        {QStringLiteral("\"q\" 'a'"), QStringLiteral("&quot;q&quot; &#39;a&#39;")},
        {QStringLiteral("<script>x</script>"), QStringLiteral("&lt;script&gt;x&lt;/script&gt;")},
        {QStringLiteral("ดวงอาทิตย์"), QStringLiteral("ดวงอาทิตย์")},   // the page's own code page
        {QStringLiteral("é"), QStringLiteral("&#233;")},                  // no byte in code page 874
        {QStringLiteral("line1\r\nline2"), QStringLiteral("line1<br>line2")},
        {QString(platform::GlyphChar(213)), QStringLiteral("<font face='VerirOda'>&#61653;</font>")},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.html) << c.text.toStdString();

    // Weight and colour wrap the escaped text; the pane's heading colour has no
    // page counterpart.
    Document d;
    d.run(QStringLiteral("A&B"), true, QStringLiteral("#FF0000")).lineBreak().run(QStringLiteral("x"), true, kHeadingColour);
    EXPECT_EQ(RenderHtml(d), QStringLiteral("<b><font color='#FF0000'>A&amp;B</font></b><br><b>x</b>"));
}

TEST(Document, TextRendererKeepsTextAndLaysTablesOutByTabs) {
    Document d;
    AppendReportRun(d, QStringLiteral("หัวเรื่อง <1>\r\n"), true, true);
    AppendReportLine(d, QStringLiteral("SU=MO"), QStringLiteral(" [90|0.12]"));
    Table& t = d.table();
    Row r;
    Cell a, b;
    a.blocks.push_back(FlowBlock({TextSpan(QStringLiteral("A & B"))}));
    b.blocks.push_back(FlowBlock({TextSpan(QStringLiteral("x")), BreakSpan(), TextSpan(QStringLiteral("y"))}));
    r.cells = {a, b};
    t.rows.push_back(r);
    d.rule();
    EXPECT_EQ(RenderText(d), QStringLiteral("หัวเรื่อง <1>\r\nSU=MO [90|0.12]\r\nA & B\tx y\r\n") +
                                 QString(75, QLatin1Char('-')) + QStringLiteral("\r\n"));
    // The same document as HTML: the table and its escaped cells.
    const QString html = RenderHtml(d);
    EXPECT_TRUE(html.contains(QStringLiteral("<td>A &amp; B</td><td>x<br>y</td>"))) << html.toStdString();
    EXPECT_TRUE(html.endsWith(QStringLiteral("<hr>")));
}

TEST(Document, MeaningFirstLine) {
    EXPECT_EQ(MeaningFirstLine(QStringLiteral("one\r\ntwo")), QStringLiteral("one\r\n"));
    EXPECT_EQ(MeaningFirstLine(QStringLiteral("whole")), QStringLiteral("whole"));
    EXPECT_EQ(MeaningFirstLine(QString()), QString());
    EXPECT_EQ(MeaningHead(QStringLiteral("one\r\ntwo")), QStringLiteral("one"));
}

TEST(HtmlPage, WrittenWholeInCodePage874) {
    QTemporaryDir dir;
    Document body;
    body.run(QStringLiteral("ไทย"));
    ASSERT_TRUE(WriteHtmlFile(dir.path(), body, platform::OwnFile::MidpointPage));
    const QByteArray bytes = ReadAll(dir.filePath(QStringLiteral("Midpoint.html")));
    // ไ U+0E44, ท U+0E17, ย U+0E22 are the bytes A1 + (code - 0E01) of code page 874.
    EXPECT_TRUE(bytes.contains(QByteArray("\xE4\xB7\xC2"))) << bytes.toHex().toStdString();
    EXPECT_TRUE(bytes.startsWith("<html><head><title></title> <meta http-equiv='Content-Type' "
                                 "content='text/html; charset=tis-620'></head><body bgcolor='#FFFFFF'>"));
    EXPECT_TRUE(bytes.endsWith("</body></html>\r\n"));

    // An empty body still makes a whole page. A page's name is one of the program's
    // own (platform::OwnFile): no name of a page can leave the folder.
    ASSERT_TRUE(WriteHtmlFile(dir.path(), Document{}, platform::OwnFile::PaneHtmlPage));
    EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("tmpHtml.html"))).contains("<body bgcolor='#FFFFFF'></body></html>"));
}

TEST(HtmlPage, FailedWriteLeavesTheOldPageWhole) {
    QTemporaryDir dir;
    Document small;
    small.run(QStringLiteral("old"));
    ASSERT_TRUE(WriteHtmlFile(dir.path(), small, platform::OwnFile::PlanetaryPage));
    const QString path = dir.filePath(QStringLiteral("Planetary.html"));
    const QByteArray before = ReadAll(path);

    // The file size limit of the process makes the new page's write fail half-way.
    Document big;
    big.run(QString(20000, QLatin1Char('x')));
    const bool written = [&] {
        testsupport::FileSizeLimit limit(4096);
        EXPECT_TRUE(limit.set());
        return WriteHtmlFile(dir.path(), big, platform::OwnFile::PlanetaryPage);
    }();

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Planetary.html")});
}

TEST(HtmlPage, FactorColourHelpers) {
    engine::FillNameTables(engine::MutableNames());
    auto html = [](const Span& s) { return RenderHtmlSpans({s}); };
    EXPECT_EQ(html(FactorCodeHtml(4)), QStringLiteral("<font color='#0000FF'>MO</font>"));
    EXPECT_EQ(html(FactorCodeHtml(9)), QStringLiteral("JU"));
    // The Vertex is "Vx", not the first house's "01" beside it in the name table.
    EXPECT_EQ(html(FactorCodeHtml(22)), QStringLiteral("Vx"));
    EXPECT_EQ(html(FactorCodeHtmlColor(22, QStringLiteral("FF0000"))), QStringLiteral("<font color='#009900'>Vx</font>"));
    EXPECT_EQ(html(FactorCodeHtml(23)), QString());
    EXPECT_EQ(html(FactorCodeHtmlColor(1, QStringLiteral("FF0000"))), QStringLiteral("<font color='#FF0000'>MC</font>"));
    EXPECT_EQ(html(FactorCodeHtmlColor(6, QStringLiteral("FF0000"))), QStringLiteral("<font color='#009900'>ME</font>"));
    EXPECT_EQ(html(FactorNameHtml(3)), QStringLiteral("<font color='#FF0000'>") + engine::Names().FactorNames[0][3] +
                                           QStringLiteral("</font>"));
    EXPECT_EQ(html(FactorNameHtml(9)), engine::Names().FactorNames[0][9]);
}
