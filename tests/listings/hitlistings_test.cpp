// The meaning export page and the day's Sun pictures over hand-made hit rows.
#include "engine/nametables.h"
#include "listings/hitlistings.h"
#include "listings/panetools.h"
#include "hit_rows.h"

#include <gtest/gtest.h>

using namespace listings;

namespace {

// The meaning is read as UTF-8, so it may hold Thai, and goes into ColFortune, the cell
// TickDailySunRows fills as well.
search::HitRow HitOf(int i, int j, const char* k, const char* angle, const char* orb, bool checked,
                   const char* meaning = "", const char* ring = "0") {
    search::HitRow r = listingstest::MakeHitRow(i, j, QString::fromLatin1(k), QString::fromLatin1(angle),
                                                QString::fromLatin1(orb), QString::fromLatin1(ring), checked);
    r.cells[search::ColFortune] = QString::fromUtf8(meaning);
    return r;
}

// Reads the shared name table, so a test must call FillNameTables before its first N.
QString N(int f) { return engine::Names().FactorNames[0][size_t(f)]; }

// The pair's meaning with markup characters, so the escaping shows.
QString FakeMeaning(int mode, int c1, int c2, int c3) {
    // Puts its arguments into the text, so an expected string also proves which codes were asked
    // for. The second line shows whether a listing keeps to the first line of a meaning.
    return QStringLiteral("m%1 %2/%3/%4 <b> & co\r\nsecond line").arg(mode).arg(c1).arg(c2).arg(c3);
}

}  // namespace

// The lookup gets factor numbers plus one: SU/MO, factors 3 and 4, is asked as 4/5/0, and the
// single ME, factor 6, as 7/7/0 with its code doubled. Two of the four rows are listed, since JU
// is unticked and the mark 101 makes the last row a derived one.
TEST(MeaningExport, TickedRowsWithRingSuffixAndEscapedMeanings) {
    engine::FillNameTables(engine::MutableNames());
    HitListHeader h;
    h.selectedFactors = {3, 3, 3};
    h.ringLabel = QStringLiteral("R ");
    const std::vector<search::HitRow> rows = {
        HitOf(3, 4, "0", "45", "0.00", true, "x"),     // SU/MO, both personal
        HitOf(6, 6, "-", "90", "1.05", true, "x", "1"), // reflected ME of the transit
        HitOf(9, 9, "0", "0", "0.30", false, "x"),     // not ticked
        HitOf(23, 23, "101", "0", "0.10", true, "x"),  // a derived point's row
    };
    const Document d = MeaningExportDocument(h, rows, false, true, FakeMeaning);
    EXPECT_EQ(RenderText(d), N(3) + QStringLiteral("(กน)\r\n") +
                                 QStringLiteral("=r ") + N(3) + QStringLiteral("/") + N(4) +
                                 QStringLiteral("[45|0.00] : m3 4/5/0 <b> & co\r\n") +
                                 QStringLiteral("=t -") + N(6) + QStringLiteral("[90|1.05] : m3 7/7/0 <b> & co\r\n"));
    // Escaping belongs to the HTML renderer: the text above holds the same meaning with its raw
    // characters.
    const QString html = RenderHtml(d);
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt; &amp; co"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b> & co")));
    // The personal pair's label is red, the other blue.
    EXPECT_TRUE(html.contains(QStringLiteral("<b><font color='#FF0000'>=r </font></b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b><font color='#0000CC'>=t </font></b>")));

    // Without the transit switch no suffix; a picture point's title joins three names.
    h.label = QStringLiteral("SU+MO-MA");
    // The signs in the label join the full names of factors 3, 4 and 8. With no rows, the title
    // line is all that is left.
    h.selectedFactors = {3, 4, 8};
    const QString text = RenderText(MeaningExportDocument(h, {}, false, false, FakeMeaning));
    EXPECT_EQ(text, N(3) + QStringLiteral("+") + N(4) + QStringLiteral("-") + N(8) + QStringLiteral("(กน)\r\n"));
}

TEST(DailySun, TicksAndListsWithoutTheAnglesAndTheSun) {
    engine::FillNameTables(engine::MutableNames());
    std::vector<search::HitRow> rows = {
        HitOf(8, 8, "0", "180", "-1.35", false),   // MA
        HitOf(1, 4, "0", "0", "1.40", false),      // MC/MO: never listed
        HitOf(4, 8, "0", "135", "-0.47", false),   // MO/MA
        HitOf(0, 0, "-", "90", "0.05", false),     // reflected AR: listed with "-"
        HitOf(4, 9, "-", "45", "0.20", false),     // reflected MO/JU: second section only
    };
    // Must run before DailySunPictures, which prints the stored meaning under each hit. The
    // callback answers with the row's first factor, so MO/MA yields "meaning 4".
    TickDailySunRows(rows, [](const search::HitRow& r) {
        return QStringLiteral("meaning ") + r.cells[search::ColI] + QStringLiteral("\r\n");
    });
    EXPECT_TRUE(rows[0].checked);
    // A row that is left out gets neither the tick nor the callback's text.
    EXPECT_FALSE(rows[1].checked);
    EXPECT_EQ(rows[1].cells[search::ColFortune], QString());

    HitListHeader h;
    h.selectedFactors = {3, 3, 3};
    h.ringLabel = QStringLiteral("R ");
    const DailySunListing l = DailySunPictures(QStringLiteral("อังคาร"), QStringLiteral("1 มกราคม 2567"), h, rows, FakeMeaning);
    const QString sun = N(3);
    // Three of the five rows reach the pane: MC/MO was not ticked, and the reflected pair MO/JU
    // appears in the page alone. The reflected single is listed with a minus before its name.
    EXPECT_EQ(RenderText(l.pane),
              QStringLiteral("พระเคราะห์สนธิประจำวันอังคาร ที่ 1 มกราคม 2567 (อาทิตย์จรประจำวัน)\r\n") +
                  N(8) + QStringLiteral("=") + sun + QStringLiteral(" [180|-1.35]\r\nmeaning 8\r\n\r\n") +
                  N(4) + QStringLiteral("/") + N(8) + QStringLiteral("=") + sun +
                  QStringLiteral(" [135|-0.47]\r\nmeaning 4\r\n\r\n") +
                  QStringLiteral("-") + N(0) + QStringLiteral("=") + sun + QStringLiteral(" [90|0.05]\r\nmeaning 0\r\n\r\n"));
    // The page's second section reads the pair's meaning (the reflected single: the
    // Sun with the factor over the Aries point) and lists the reflected pair too.
    const QString page = RenderHtml(l.page);
    EXPECT_TRUE(page.contains(QStringLiteral("<hr>")));
    EXPECT_TRUE(page.contains(QStringLiteral("=(") + N(4) + QStringLiteral("/") + N(9) + QStringLiteral(") ")));
    // Mode 2 is asked with 4/1/1: SU is 3 + 1, AR is 0 + 1, and the Aries point is 1 again. The
    // meaning's first line is kept and closed by a break.
    EXPECT_TRUE(page.contains(QStringLiteral("m2 4/1/1 &lt;b&gt; &amp; co<br>")));
    EXPECT_FALSE(page.contains(N(1) + QStringLiteral("/")));   // nothing with MC
}

TEST(PaneInserts, KeysGiveTheirTextColourAndLeadingBreak) {
    // One date carries a CRLF and the other a bare LF; either must become a single blank, so that
    // date and time share a line. For SolarArc the words before the value give way to the Thai
    // term and 66:10 stays.
    const PaneHeadlines h{QStringLiteral("กำเนิด"), QStringLiteral("1/1/2500\r\n10:00"), QStringLiteral("จร"),
                          QStringLiteral("2/2/2567\n12:00"), QStringLiteral("Solar Arc 66:10")};
    // hasText says that the pane already holds text, which puts a line break before the insert.
    // Browser gives an empty document, without even that break.
    struct Case {
        const char* key;
        bool hasText;
        QString text;
        QString colour;
    } cases[] = {
        {"Radix", false, QStringLiteral("กำเนิด 1/1/2500 10:00"), kHeadingColour},
        {"Transit", true, QStringLiteral("\r\nจร 2/2/2567 12:00"), QStringLiteral("#0000C0")},
        {"SolarArc", false, QStringLiteral("โค้งสุริยาตร์ 66:10"), kHeadingColour},
        {"Ruler", true, QStringLiteral("\r\n") + QString(75, QLatin1Char('-')), QStringLiteral("#FF0000")},
        {"Browser", true, QString(), QString()},
    };
    for (const Case& c : cases) {
        const Document d = PaneInsert(QString::fromLatin1(c.key), h, c.hasText);
        EXPECT_EQ(RenderText(d), c.text) << c.key;
        // Calling back() on an empty vector is undefined behaviour, so the empty document skips
        // the style checks. The last span is the one examined because a leading break may come
        // before it.
        if (!d.empty()) {
            EXPECT_TRUE(d.blocks.back().spans.back().bold) << c.key;
            EXPECT_EQ(d.blocks.back().spans.back().colour, c.colour) << c.key;
        }
    }
    EXPECT_EQ(RenderHtml(PanePage(QStringLiteral("a <b>\r\nc"))), QStringLiteral("a &lt;b&gt;<br>c"));
}

// The reflected MA gets a blank and a minus after its equals sign. AS/VE is left out although it
// is ticked, because one of its two factors is an angle.
TEST(AspectToday, FormulaTextLeavesOutTheAngles) {
    engine::FillNameTables(engine::MutableNames());
    std::vector<search::HitRow> rows = {
        HitOf(4, 9, "0", "0", "0.10", true, "a\r\n"),    // MO/JU
        HitOf(7, 7, "0", "90", "0.20", true, "b\r\n"),   // VE
        HitOf(8, 8, "-", "45", "0.30", true, "c\r\n"),   // reflected MA
        HitOf(0, 0, "0", "45", "0.40", true, "d\r\n"),   // AR stays
        HitOf(2, 7, "0", "0", "0.50", true, "e\r\n"),    // AS/VE: never in this row
    };
    HitListHeader h;
    h.selectedFactors = {3, 3, 3};
    h.ringLabel = QStringLiteral("R ");
    const AspectTodayRow row = AspectTodayOf(QStringLiteral("จันทร์"), QStringLiteral("2/1/2567"), h, rows);
    EXPECT_EQ(row.formula, QStringLiteral("SU =MO/JU =VE = -MA =AR"));
    // The detail spells out the full names where the formula uses the short codes.
    EXPECT_TRUE(row.detail.contains(QStringLiteral("อาทิตย์= -") + N(8)));
    EXPECT_FALSE(row.detail.contains(QStringLiteral("e<br>")));
    // Without hits the formula is the selected factor alone.
    EXPECT_EQ(AspectTodayOf({}, {}, h, {}).formula, QStringLiteral("SU"));
}

// The ring label's first character read as its code-page-874 byte; the
// derived builders' rows by their kind mark.
TEST(RingLabel, CodeOfTheFirstCharacterAndDerivedRows) {
    // Glyph 216 is the private-use character F000 + D8, so its code is the low byte. The Thai
    // letter U+0E01 is byte A1 of code page 874, R is its own ASCII code, and an empty label gives
    // -1, which no byte can equal.
    const struct { QString label; int code; } cases[] = {
        {QString(QChar(char16_t(0xF0D8))) + QStringLiteral(" "), 216},   // glyph 216
        {QStringLiteral("ก"), 0xA1},                                      // Thai letter ko kai
        {QStringLiteral("R "), 'R'},
        {QString(), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(RingLabelCode(c.label), c.code) << c.label.toStdString();

    // The mark is read as a number, the blank in front ignored, and 100 is the lowest that counts
    // as derived. 99 misses it by one, and "-" is no number at all.
    EXPECT_TRUE(DerivedRow(HitOf(0, 1, " 100", "0", "0", true)));
    EXPECT_FALSE(DerivedRow(HitOf(0, 1, "99", "0", "0", true)));
    EXPECT_FALSE(DerivedRow(HitOf(0, 1, "-", "0", "0", true)));
}
