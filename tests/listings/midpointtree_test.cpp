// Midpoint trees over the point hit list of a hand-made radix: each hit's angle
// row and side, the entries' colours and the page's counters worked out by hand.
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "listings/hitlistings.h"
#include "listings/midpointtree.h"
#include "hit_rows.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace listings;

namespace {

// SU 10:00 the point; MC 283:20, MO 100:00, ME 56:05, MA 188:24:59, JU 69:26:40.
// Against the Sun (the nearest multiple of 22.5 degrees of the distance):
//   MA 178:25 → 180;  MO 90 → 90;  ME 46:05 → 45;
//   MC/MO 11:40 → 0;  SU/MA 99:12:30 → 90;  SU/MO 55 → 45;
//   MO/MA 144:12:30 → 135;  MC/MA 235:52:30 → 225, that is -135.
struct SunHits {
    ChartState chart;
    formula::FormulaState points;
    search::HitOptions options;
    search::HitListState state;
    std::vector<search::HitRow> rows;

    SunHits() {
        FillNameTables(MutableNames());
        InitAspectTables(chart);
        auto& p = chart.ChartPositions[0];
        p[MC] = 1020000;
        p[SU] = 36000;
        p[MO] = 360000;
        p[ME] = 201900;
        p[MA] = 678299;
        p[JU] = 250000;
        MidpointPass(chart, ChartView{}, 0);
        for (int f : {MC, SU, MO, ME, MA, JU}) options.imgStarR[size_t(f)] = true;
        options.imgStarR[22] = true;
        rows = search::ShowPointHits(chart, points, options, state, {0, SU, SU, SU, 36000, 0}).rows;
    }
    TreeRequest request() const {
        TreeRequest r;
        r.mode = 0;
        r.a = r.b = r.c = SU;
        r.position = 36000;
        return r;
    }
};

QStringList Lines(const Table& t) {
    Document d;
    d.blocks.push_back(TableOf(t));
    QStringList lines = RenderText(d).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

}  // namespace

TEST(MidpointTree, LinearTreeSortsTheSunsHitsIntoTheirAngleRows) {
    SunHits h;
    ASSERT_EQ(h.rows.size(), 8u);
    TreeCounters counters{};
    const Table tree = MidpointTreeTable(h.rows, h.request(), false, counters);
    // Positive angles: entry then orb; 0, 180 and the negative side: orb then entry.
    const QStringList expected = {
        QStringLiteral("3\tSU 10:00\t9"),
        QStringLiteral("0\t1.40 MC/MO\t0"),
        QStringLiteral("45\tME 1.05 SU/MO 0.00\t\t-45"),
        QStringLiteral("90\tMO 0.00 SU/MA -0.47\t\t-90"),
        QStringLiteral("135\tMO/MA -0.47\t0.52 MC/MA\t-135"),
        QStringLiteral("180\t-1.35 MA\t180"),
    };
    EXPECT_EQ(Lines(tree), expected);
    // Singles MA, MO, ME; personal cells MO twice, MC/MO and SU/MO twice, SU/MA,
    // MO/MA and MC/MA once; factor cells 3 singles and 5 pairs.
    EXPECT_EQ(counters, (TreeCounters{3, 9, 13}));

    // Colours: both personal red, one personal blue with the other plain, a single
    // personal red and a single other green.
    const QString html = RenderHtmlTable(tree);
    for (const char* entry : {"<b><font color='#FF0000'>MC</font></b><b>/</b><b><font color='#FF0000'>MO</font></b>",
                              "<b><font color='#0000FF'>SU</font></b><b>/</b><b>MA</b>",
                              "<b><font color='#FF0000'>MO</font></b> 0.00",
                              "<b><font color='#009900'>ME</font></b> 1.05"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(entry))) << entry;
    // The 0, 90 and 180 rows are yellow; 45 and 135 white with the 22.5 rows off.
    EXPECT_EQ(html.count(QStringLiteral("<tr bgcolor='#FFFFCC'>")), 3);
}

TEST(MidpointTree, TwentyTwoAndAHalfRowsAndTheThreeByThreeTable) {
    SunHits h;
    TreeCounters counters{};
    const QStringList nine = Lines(MidpointTreeTable(h.rows, h.request(), true, counters));
    ASSERT_EQ(nine.size(), 10);   // head and nine angle rows
    EXPECT_EQ(nine[2], QStringLiteral("22.5\t\t\t-22.5"));
    EXPECT_EQ(nine[4], QStringLiteral("67.5\t\t\t-67.5"));

    TreeCounters again{};
    const QStringList square = Lines(PersonalPointTreeTable(h.rows, h.request(), again));
    EXPECT_EQ(square, (QStringList{QStringLiteral("ME 1.05 SU/MO 0.00\t1.40 MC/MO\t"),
                                   QStringLiteral("MO 0.00 SU/MA -0.47\tSU\t"),
                                   QStringLiteral("MO/MA -0.47\t-1.35 MA\t0.52 MC/MA")}));
}

TEST(MidpointTree, ReflectedEntriesAndUnknownLabels) {
    FillNameTables(MutableNames());
    auto row = [](int i, int j, const char* k, const char* angle, const char* orb) {
        return listingstest::MakeHitRow(i, j, QString::fromLatin1(k), QString::fromLatin1(angle),
                                        QString::fromLatin1(orb), QStringLiteral("0"), false);
    };
    // A reflected single gets "-" before its code, a reflected pair brackets; a row
    // whose label is no tree angle joins the row before it.
    const std::vector<search::HitRow> rows = {row(VE, VE, "-", "90", "0.10"), row(MO, JU, "-", "x", "0.20")};
    TreeCounters counters{};
    TreeRequest r;
    r.mode = 1;
    r.a = SU;
    r.b = MO;
    const QStringList lines = Lines(MidpointTreeTable(rows, r, false, counters));
    EXPECT_EQ(lines[0], QStringLiteral("1\tSU/MO\t1"));
    EXPECT_EQ(lines[3], QStringLiteral("90\t-VE 0.10 (MO/JU) 0.20\t\t-90"));
    // The Vertex of a title is named by its own code.
    r.a = Vx;
    EXPECT_EQ(Lines(MidpointTreeTable(rows, r, false, counters))[0], QStringLiteral("1\tVx/MO\t1"));
}

TEST(MidpointTree, PageGridsAndHeading) {
    EXPECT_EQ(PersonalListingGrid(0).size(), 3u);
    EXPECT_EQ(PersonalListingGrid(1).size(), 8u);
    EXPECT_EQ(PersonalListingGrid(2).back(), (std::array<int, 3>{21, -1, -1}));
    EXPECT_EQ(PersonalListingFactors(0), (std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 21}));
    const Document heading =
        TreePageHeading(QStringLiteral("นาย <ก>"), QStringLiteral("1/1/2500\r\n10:00"), TreeCounters{3, 9, 13});
    EXPECT_EQ(RenderText(heading), QStringLiteral("นาย <ก> 1/1/2500 10:00\r\n(3 , 9 , 13)"));
    // A user-point page with nothing shown: six rows of empty cells.
    const QString page = SpecialPointListingPageText(heading, {});
    EXPECT_EQ(page.count(QStringLiteral("<tr>")), 6);
    EXPECT_TRUE(page.contains(QStringLiteral("นาย &lt;ก&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("charset=tis-620")));
}
