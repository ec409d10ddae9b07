// The zoom window's row texts over fake lookups that echo their arguments: names
// "n<factor>", plain meanings "P<mode>:<codes>", special meanings "S:<codes>";
// codes are factor + 1. Factors: 3 SU, 4 MO, 8 MA, 9 JU, 10 SA.
#include "midpoints/zoomtexts.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

QString Codes(int x, int y, int z) { return QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(z); }

MeaningLookups Echo() {
    MeaningLookups l;
    l.plain = [](int mode, int x, int y, int z) { return QStringLiteral("P%1:").arg(mode) + Codes(x, y, z); };
    l.special = [](int w, int x, int y, int z) { return QStringLiteral("S:%1,").arg(w) + Codes(x, y, z); };
    l.name = [](int f) { return QStringLiteral("n%1").arg(f); };
    return l;
}

search::HitRow Row(const QString& a, const QString& b, const QString& k = {}, const QString& ring = QStringLiteral("0"),
                   const QString& libda = {}) {
    search::HitRow r;
    r.cells[search::ColI] = a;
    r.cells[search::ColJ] = b;
    r.cells[search::ColK] = k;
    r.cells[search::ColStarType] = ring;
    r.cells[search::ColLibda] = libda;
    return r;
}
search::HitRow Row(int a, int b) { return Row(QString::number(a), QString::number(b)); }

}  // namespace

TEST(ZoomRowText, BlocksPerShapeOfPointAndRow) {
    struct Case {
        const char* what;
        std::array<int16_t, 3> point;
        search::HitRow row;
        const char* text;
    } cases[] = {
        {"single row on a single point", {3, 3, 3}, Row(4, 4),
         "n3/n3=n4/n4\r\nS:4,4,5,5\r\n\r\n"
         "n4/n4=n3\r\nP2:5,5,4\r\n\r\n"
         "n3/n4\r\nP3:4,5,0\r\n\r\n"
         "n3/n3=n4\r\nP2:4,4,5\r\n\r\n"
         "n4/n4\r\nP3:5,5,0\r\n\r\n"
         "n4\r\nP3:5,5,0\r\n\r\n"},
        {"midpoint row on a midpoint point", {3, 4, 4}, Row(8, 9),
         "n3/n4=n8/n9\r\nS:4,5,9,10\r\n\r\n"
         "n3/n4=n8\r\nP2:4,5,9\r\n\r\n"
         "n3/n4=n9\r\nP2:4,5,10\r\n\r\n"
         "n8/n9=n3\r\nP2:9,10,4\r\n\r\n"
         "n8/n9=n4\r\nP2:9,10,5\r\n\r\n"
         "n8/n9\r\nP3:9,10,0\r\n\r\n"},
        {"single row on a picture point", {3, 4, 8}, Row(9, 9),
         "n3.n4.n8.n9\r\nS:4,5,9,10\r\n\r\n"
         "n9/n9=n3\r\nP2:10,10,4\r\n\r\n"
         "n9/n9=n4\r\nP2:10,10,5\r\n\r\n"
         "n3/n4=n9\r\nP2:4,5,10\r\n\r\n"
         "n9/n9=n8\r\nP2:10,10,9\r\n\r\n"
         "n9/n9\r\nP3:10,10,0\r\n\r\n"
         "n9\r\nP3:10,10,0\r\n\r\n"},
        // No four-factor block for a midpoint row, and C of the picture is not asked.
        {"midpoint row on a picture point", {3, 4, 8}, Row(9, 10),
         "n3/n4=n9\r\nP2:4,5,10\r\n\r\n"
         "n3/n4=n10\r\nP2:4,5,11\r\n\r\n"
         "n9/n10=n3\r\nP2:10,11,4\r\n\r\n"
         "n9/n10=n4\r\nP2:10,11,5\r\n\r\n"
         "n9/n10\r\nP3:10,11,0\r\n\r\n"},
        {"midpoint row holding the single point", {3, 3, 3}, Row(3, 8),
         "n3/n3=n3/n8\r\nS:4,4,4,9\r\n\r\n"
         "n3/n8=n3\r\nP2:4,9,4\r\n\r\n"
         "n3/n3=n8\r\nP2:4,4,9\r\n\r\n"
         "n3/n8\r\nP3:4,9,0\r\n\r\n"},
        {"same, the point as the row's second factor", {8, 8, 8}, Row(3, 8),
         "n8/n8=n3/n8\r\nS:9,9,4,9\r\n\r\n"
         "n3/n8=n8\r\nP2:4,9,9\r\n\r\n"
         "n8/n8=n3\r\nP2:9,9,4\r\n\r\n"
         "n3/n8\r\nP3:4,9,0\r\n\r\n"},
        {"row without factors", {3, 3, 3}, Row(QString(), QString()), ""},
        {"user point outside the name table", {3, 3, 3}, Row(30, 30), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZoomRowText(c.row, c.point, Echo()), QString::fromUtf8(c.text)) << c.what;
}

TEST(ZoomRowText, EmptyMeanings) {
    // Without three-factor meanings the row's pic(a, a, F0) empties the text: the
    // four-factor block written before it is lost; the row's own midpoint heading stays.
    MeaningLookups noPictures = Echo();
    noPictures.plain = [](int mode, int x, int y, int z) { return mode == 2 ? QString() : Echo().plain(mode, x, y, z); };
    EXPECT_EQ(ZoomRowText(Row(9, 9), {3, 4, 8}, noPictures), u"n9/n9\r\nP3:10,10,0\r\n\r\nn9\r\nP3:10,10,0\r\n\r\n");
    // Nothing found at all: only the heading of step 8.
    MeaningLookups none;
    none.name = Echo().name;
    EXPECT_EQ(ZoomRowText(Row(8, 9), {3, 4, 4}, none), u"n8/n9\r\n\r\n\r\n");
}

TEST(ZoomRowMarks, CirclesLineAndPointByRow) {
    engine::ChartState chart;
    chart.ChartPositions[1][3] = 36000;
    chart.ChartPositions[1][8] = 678300;

    // A reflected single factor: circle 0 on the reflected glyph, nothing more.
    ZoomMarks single = ZoomRowMarks(Row(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("-"), QStringLiteral("2")), chart);
    ASSERT_EQ(single.circles.size(), 1u);
    EXPECT_EQ(single.circles[0].factor, 4);
    EXPECT_EQ(single.circles[0].ring, 2);
    EXPECT_TRUE(single.circles[0].mirror);
    EXPECT_FALSE(single.line);
    EXPECT_FALSE(single.point);

    // A reflected pair in the transit ring: circle 0 reflected, circle 1 ordinary, the
    // line between the ordinary positions, circle 2 on the row's longitude.
    ZoomMarks pair = ZoomRowMarks(
        Row(QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("0357150")), chart);
    ASSERT_EQ(pair.circles.size(), 2u);
    EXPECT_TRUE(pair.circles[0].mirror);
    EXPECT_EQ(pair.circles[1].factor, 8);
    EXPECT_EQ(pair.circles[1].circle, 1);
    EXPECT_FALSE(pair.circles[1].mirror);
    ASSERT_TRUE(pair.line);
    EXPECT_EQ(pair.line->line, 6);
    EXPECT_EQ(pair.line->a, 36000);
    EXPECT_EQ(pair.line->b, 678300);
    EXPECT_EQ(pair.line->ring, 1);
    ASSERT_TRUE(pair.point);
    EXPECT_EQ(*pair.point, 357150);

    // A ring the wheel has no glyphs for shows the circles unplaced and draws no line;
    // a user point's factor draws no line either.
    ZoomMarks user = ZoomRowMarks(Row(QStringLiteral("3"), QStringLiteral("8"), {}, QStringLiteral("100")), chart);
    ASSERT_EQ(user.circles.size(), 2u);
    EXPECT_EQ(user.circles[0].ring, -1);
    EXPECT_FALSE(user.line);
    EXPECT_FALSE(ZoomRowMarks(Row(QStringLiteral("3"), QStringLiteral("30"), {}, QStringLiteral("0")), chart).line);
    EXPECT_TRUE(ZoomRowMarks(Row(QString(), QString()), chart).circles.empty());
}

TEST(ZoomWindow, HeaderKeysLayoutAndPlace) {
    const int keys[] = {2, 23, 11, 9, 4, 13};
    for (int box = 0; box < 6; ++box) EXPECT_EQ(ZoomHeaderSortKey(box), keys[box]) << box;
    EXPECT_EQ(ZoomHeaderSortKey(6), -1);
    EXPECT_EQ(ZoomHeaderSortKey(-1), -1);

    // The design height 8130 with its correction 570 gives the design places: the list
    // to 6565 and the text box at 6615 below it; expanded, the box lies over the list.
    struct Case {
        int height;
        bool expanded;
        int list, top;
    } cases[] = {{8130, false, 6565, 6615}, {8130, true, 8050, 6565}, {4000, false, 3150, 2485}, {3000, true, 3150, 1435}};
    for (const Case& c : cases) {
        const ZoomLayout z = LayoutZoom(c.height, 570, c.expanded);
        EXPECT_EQ(z.listHeight, c.list) << c.height << " " << c.expanded;
        EXPECT_EQ(z.resultTop, c.top) << c.height << " " << c.expanded;
    }
    EXPECT_EQ(ZoomWindowLeft(5000), 1600);
    EXPECT_EQ(ZoomWindowLeft(3400), 0);
    EXPECT_EQ(ZoomWindowLeft(3399), 20);
}
