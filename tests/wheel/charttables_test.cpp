/*
 * Checks the texts that fill the chart grids, the declination list, the distribution labels, the
 * planets-in-signs report and the entered-row read-out. Each test puts integer positions into a
 * fresh ChartState, calls one filler or lookup, and compares cells of ChartTables or the returned
 * value. The tables double as state: text in flxStar[1][1][5], the sign grid's transit cell of row
 * 1, is what lets ListDeclinations and EnteredRowPositions show transit values. A test that wants
 * transit output must therefore set that cell before the call. The sector lookups take plain
 * angles or the chart alone and need no earlier call.
 */
#include "wheel/charttables.h"

#include "engine/nametables.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {
// Angles are whole arc seconds, so one degree is 3600 and an offset of 1 tests a boundary at the
// finest step.
constexpr Angle kDeg = 3600;
}

TEST(ChartTables, GridTextsByRing) {
    // The column depends on the ring: radix 1, transit 5, directed 3. Seconds are cut, not
    // rounded: 123:07:59 gives "123:07". In the sign grid 123 is 4 * 30 + 3, so it reads 3 degrees
    // of the fifth sign, whose glyph is 178 + 4 = 182.
    struct Case { int ring; Angle pos; QString flag; int column; QString degree; QString sign; };
    const QChar taurus = platform::GlyphChar(179);
    const QChar aries = platform::GlyphChar(178);
    const Case cases[] = {
        {0, 123 * kDeg + 7 * 60 + 59, QStringLiteral("R"), 1, QStringLiteral("123:07"),
         QStringLiteral("3 ") + platform::GlyphChar(182) + QStringLiteral(" 07")},
        {1, 33 * kDeg + 5 * 60, QString(), 5, QStringLiteral("33:05"), QStringLiteral("3 ") + taurus + QStringLiteral(" 05")},
        {2, 30 * kDeg, QStringLiteral("D"), 3, QStringLiteral("30:00"), QStringLiteral("0 ") + taurus + QStringLiteral(" 00")},
        // A stored full circle reads as 0 Aries, not as a thirteenth sign.
        {0, engine::kFullCircle, QString(), 1, QStringLiteral("0:00"), QStringLiteral("0 ") + aries + QStringLiteral(" 00")},
    };
    for (const Case& c : cases) {
        engine::ChartState chart;
        ChartTables t;
        chart.ChartPositions[2][1] = 1;   // the directed chart exists
        chart.ChartPositions[size_t(c.ring)][4] = c.pos;
        chart.MotionFlags[size_t(c.ring)][4] = c.flag;
        FillStarGrid(chart, t, 0, c.ring);
        FillStarGrid(chart, t, 1, c.ring);
        // The row is the factor's index, and the motion flag goes unchanged into the cell right
        // after the position in both grids.
        EXPECT_EQ(t.flxStar[0][4][size_t(c.column)], c.degree) << c.ring;
        EXPECT_EQ(t.flxStar[1][4][size_t(c.column)], c.sign) << c.ring;
        EXPECT_EQ(t.flxStar[0][4][size_t(c.column + 1)], c.flag);
        EXPECT_EQ(t.flxStar[1][4][size_t(c.column + 1)], c.flag);
    }
}

TEST(ChartTables, UncomputedDirectedChartAndOtherGrids) {
    engine::ChartState chart;
    ChartTables t;
    t.flxStar[0][4][3] = QStringLiteral("kept");
    // Factor 4 has a directed position, but factor 1 of ring 2 is still zero. That entry marks the
    // directed chart as computed, so the fill must leave the old text alone.
    chart.ChartPositions[2][4] = 50 * kDeg;
    FillStarGrid(chart, t, 0, 2);
    EXPECT_EQ(t.flxStar[0][4][3], QStringLiteral("kept"));
    // Grid 7 and ring 9 do not exist, and both calls must return without writing. A fill of the
    // radix column would have left "0:00" for the zero position, so the empty cell below shows
    // that nothing was written.
    FillStarGrid(chart, t, 7, 0);
    FillStarGrid(chart, t, 0, 9);
    EXPECT_TRUE(t.flxStar[0][4][1].isEmpty());
    t.flxStar[1][2][5] = QStringLiteral("x");
    BlankRingColumns(chart, t);
    EXPECT_TRUE(t.flxStar[1][2][5].isEmpty());
}

// The directed column after a computation: the heading row shows the directions'
// headings; cleared directions empty the directed cells (columns 3 and 4) of both
// grids and leave the radix and transit columns alone.
TEST(ChartTables, DirectedColumnHeadingAndClearedDirections) {
    engine::ChartView view;
    view.flxStarDirectedHeading = {QStringLiteral("25:03"), QStringLiteral("25 x 03")};
    ChartTables t;
    // Filling every cell beforehand makes both mistakes visible: a cell that should be emptied but
    // is not, and a neighbour that is wrongly touched.
    for (auto& grid : t.flxStar)
        for (auto& row : grid)
            for (auto& cell : row) cell = QStringLiteral("old");

    SetDirectedColumn(view, t);
    EXPECT_EQ(t.flxStar[0][0][3], QStringLiteral("25:03"));
    EXPECT_EQ(t.flxStar[1][0][3], QStringLiteral("25 x 03"));
    EXPECT_EQ(t.flxStar[0][5][3], QStringLiteral("old")) << "computed cells stay";

    view.DirectionsCleared = true;
    SetDirectedColumn(view, t);
    // The loop starts at row 0, so clearing the directions must remove the heading set above as
    // well as the computed rows.
    for (size_t g = 0; g < 2; ++g)
        for (size_t r = 0; r < 22; ++r) {
            EXPECT_TRUE(t.flxStar[g][r][3].isEmpty()) << g << " row " << r;
            EXPECT_TRUE(t.flxStar[g][r][4].isEmpty()) << g << " row " << r;
            for (size_t c : {0, 1, 2, 5, 6}) EXPECT_EQ(t.flxStar[g][r][c], QStringLiteral("old")) << g << " " << r << " " << c;
        }
}

TEST(ChartTables, DeclinationRows) {
    engine::ChartState chart;
    ChartTables t;
    // Row 0 of the list is factor 3, and the 19 rows run to factor 21. The key in sub[5] is the
    // size without sign, padded to seven digits so that text order matches numeric order: -(23 *
    // 3600 + 600) is -83400 and gives "0083400".
    chart.Declinations[0][3] = -1800;              // -0:30 shows without its sign
    chart.Declinations[0][4] = -(23 * kDeg + 600);
    chart.Declinations[1][3] = 12 * kDeg;
    ListDeclinations(chart, t, 0);
    ASSERT_EQ(t.lvwDeclination.size(), 19u);
    EXPECT_EQ(t.lvwDeclination[0].sub[2], QStringLiteral("0:30"));
    EXPECT_EQ(t.lvwDeclination[0].sub[4], QStringLiteral("03"));
    EXPECT_EQ(t.lvwDeclination[0].sub[5], QStringLiteral("0001800"));
    EXPECT_EQ(t.lvwDeclination[1].sub[2], QStringLiteral("-23:10"));
    EXPECT_EQ(t.lvwDeclination[1].sub[5], QStringLiteral("0083400"));
    EXPECT_TRUE(t.lvwDeclination[0].sub[3].isEmpty()) << "no transit column while the ring is blank";
    // The text itself is not used for the declination; its presence opens the transit column, and
    // 12:00 comes from Declinations[1][3].
    t.flxStar[1][1][5] = QStringLiteral("1 x 00");
    ListDeclinations(chart, t, 0);
    EXPECT_EQ(t.lvwDeclination[0].sub[3], QStringLiteral("12:00"));
    EXPECT_EQ(t.lvwDeclination[0].sub[6], QStringLiteral("0043200"));
}

TEST(ChartTables, QuadrantsAndHouses) {
    const Angle mc = 270 * kDeg, as = 0;
    // A position exactly on an axis belongs to the quadrant that begins there, so 0, the ascendant
    // itself, gives 2 just as 10 degrees does.
    struct Case { Angle p; int quadrant; };
    // With AS at 0 and MC at 270: houses 1-3 run 0..90, 4-6 90..180, 7-9 180..270, 10-12 270..360.
    const Case cases[] = {{10 * kDeg, 2}, {100 * kDeg, 3}, {200 * kDeg, 1}, {300 * kDeg, 0}, {0, 2}};
    for (const Case& c : cases) EXPECT_EQ(QuadrantOf(c.p, mc, as), c.quadrant) << c.p / kDeg;

    std::array<Angle, 14> starts{};
    // Starts run 15, 45, up to 345, and entry 13 repeats 15 to close the circle. House 12
    // therefore spans 345 to 15 across 0 Aries, which is why both 346 and 5 degrees fall in it. A
    // start belongs to its own house; one second earlier is still the house before.
    for (int i = 1; i <= 13; ++i) starts[size_t(i)] = ((i - 1) * 30 + 15) % 360 * kDeg;
    struct House { Angle p; int house; };
    const House houses[] = {{15 * kDeg, 1}, {15 * kDeg - 1, 12}, {45 * kDeg, 2}, {344 * kDeg, 11}, {346 * kDeg, 12}, {5 * kDeg, 12}};
    for (const House& h : houses) EXPECT_EQ(HouseIndexOf(h.p, starts), h.house) << h.p;
}

TEST(ChartTables, DistributionPanel) {
    engine::ChartState chart;
    ChartTables t;
    chart.ChartPositions[0][1] = 270 * kDeg;   // MC
    chart.ChartPositions[0][2] = 0;            // AS
    for (int i = 1; i <= 13; ++i) chart.HouseStarts[0][size_t(i)] = ((i - 1) * 30) % 360 * kDeg;
    for (int k = 3; k <= 21; ++k) chart.ChartPositions[0][size_t(k)] = 10 * kDeg;   // Aries, house 1
    chart.ChartPositions[0][4] = 100 * kDeg;   // Cancer, house 4
    chart.ChartPositions[0][20] = 200 * kDeg;  // hypothetical, counted only on request
    ListDeclinations(chart, t, 0);
    // Without the hypothetical bodies factors 3 to 13 count, eleven in all: ten at 10 degrees and
    // factor 4 at 100. Aries and Cancer are both cardinal and houses 1 and 4 both angular, hence
    // the totals of 11 below.
    EXPECT_EQ(t.lblRectangle[2], QStringLiteral("10"));   // quadrant 2 (houses 1-3)
    EXPECT_EQ(t.lblRectangle[3], QStringLiteral("1"));
    EXPECT_EQ(t.lblRectangle[5], QStringLiteral("11"));   // below the horizon
    EXPECT_EQ(t.lblRectangle[24], QStringLiteral("10"));  // fire
    EXPECT_EQ(t.lblRectangle[30], QStringLiteral("1"));   // water
    EXPECT_EQ(t.lblRectangle[32], QStringLiteral("11"));  // cardinal
    EXPECT_EQ(t.lblRectangle[47], QStringLiteral("11"));  // angular houses
    EXPECT_EQ(t.lblRectangle[55], QStringLiteral("10"));  // houses 1-5-9
    EXPECT_EQ(t.lblRectangle[49], QStringLiteral("1"));   // houses 4-8-12
    // Now all of 3 to 21 count, 19 factors. Taking away factor 4 in quadrant 3 and factor 20 in
    // quadrant 1 leaves 17 in quadrant 2.
    t.CheckTransNep = true;
    ListDeclinations(chart, t, 0);
    EXPECT_EQ(t.lblRectangle[2], QStringLiteral("17"));
    EXPECT_EQ(t.lblRectangle[1], QStringLiteral("1"));

    // Transit ring blank: its quadrant and sign labels are emptied, houses kept.
    t.lblRectangle[8] = t.lblRectangle[25] = t.lblRectangle[46] = QStringLiteral("9");
    // The transit ring counts as blank because no transit text was ever put into the sign grid
    // here. Stale values are planted first so that a label left alone can be told from one
    // emptied.
    ListDeclinations(chart, t, 1);
    EXPECT_TRUE(t.lblRectangle[8].isEmpty());
    EXPECT_TRUE(t.lblRectangle[25].isEmpty());
    EXPECT_EQ(t.lblRectangle[46], QStringLiteral("9"));
    // Its own-axes quadrants do not keep the counts of the last transit shown.
    t.lblRectangle[16] = t.lblRectangle[23] = t.lblRectangle[24] = QStringLiteral("7");
    ListDeclinations(chart, t, 2);
    EXPECT_TRUE(t.lblRectangle[16].isEmpty());
    EXPECT_TRUE(t.lblRectangle[23].isEmpty());
    EXPECT_EQ(t.lblRectangle[24], QStringLiteral("7")) << "radix counts untouched";
}

TEST(ChartTables, SignAndHouseOfAFactor) {
    engine::ChartState chart;
    const Angle start = 100 * kDeg;
    struct Case { Angle p; int sector; };
    // Sectors are 30 degrees wide, counted from the start and including it. One second before the
    // start is the last sector, 12, not 0.
    const Case cases[] = {{start, 1}, {start - 1, 12}, {start + 30 * kDeg, 2}, {start + 359 * kDeg, 12}};
    for (const Case& c : cases) {
        chart.ChartPositions[0][3] = c.p % engine::kFullCircle;
        EXPECT_EQ(SignFromAscendant(chart, 3, 0, start), c.sector) << c.p;
    }
    // A position stored as the full circle stays within 1..12.
    struct Stored { Angle p, start; int sector; };
    // Unreduced, a full circle measured from 0 would be 1296000 / 108000 = 12 whole sectors and
    // give 13. Measured from 1 the distance is 1295999, which stays in sector 12.
    const Stored stored[] = {{engine::kFullCircle, 0, 1}, {engine::kFullCircle, 1, 12}, {0, engine::kFullCircle, 1}};
    for (const Stored& c : stored) {
        chart.ChartPositions[0][3] = c.p;
        EXPECT_EQ(SignFromAscendant(chart, 3, 0, c.start), c.sector) << c.p << " from " << c.start;
    }
    // The starts go into ring 1 while the positions stay in ring 0, so the last two arguments of
    // HouseOfPlanet are told apart: position ring first, then house ring.
    for (int h = 1; h <= 13; ++h) chart.HouseStarts[1][size_t(h)] = ((h - 1) * 30 + 5) % 360 * kDeg;
    struct House { Angle p; int house; };
    const House houses[] = {{5 * kDeg, 1}, {34 * kDeg, 1}, {35 * kDeg, 2}, {4 * kDeg, 12}};
    for (const House& h : houses) {
        chart.ChartPositions[0][3] = h.p;
        EXPECT_EQ(HouseOfPlanet(chart, 3, 0, 1), h.house) << h.p / kDeg;
    }
    EXPECT_EQ(HouseOfPlanet(chart, 99, 0, 1), 12) << "a factor outside the table reads nothing";
}

TEST(ChartTables, PlanetsInSignsReport) {
    engine::ChartState chart;
    for (int k = 1; k <= 21; ++k) chart.ChartPositions[0][size_t(k)] = 200 * kDeg;
    chart.ChartPositions[0][3] = 15 * kDeg;   // Sun in Aries
    chart.ChartPositions[0][4] = 45 * kDeg;   // Moon in Taurus
    std::vector<std::pair<int, int>> asked;
    // The callback supplies the text for each placement. Its code is the factor index plus one,
    // and its sign number starts at 35 for Aries, so the Sun at 15 degrees asks for (4, 35) and
    // the Moon at 45 for (5, 36). Factors are asked in index order.
    const QString text = PlanetsInSignsText(chart, 0, [&](int code, int sign) {
        asked.push_back({code, sign});
        return code == 4 ? QStringLiteral("SUN") : code == 5 ? QStringLiteral("MOON") : QString();
    });
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(4, 35));
    EXPECT_EQ(asked[1], std::make_pair(5, 36));
    const auto& names = engine::Names();
    EXPECT_TRUE(text.startsWith(names.FactorNames[0][3] + QStringLiteral("กำเนิด สถิตย์"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("SUN")), text.indexOf(QStringLiteral("MOON")));
    EXPECT_TRUE(text.contains(QStringLiteral("SUN\n\n")));
}

TEST(EnteredRowPositions, RadixWithSecondsAndTransitOnlyWhenShown) {
    engine::ChartState chart;
    ChartTables t;
    // 45296 is 12 * 3600 + 34 * 60 + 56; unlike the grids, this read-out keeps the seconds.
    chart.ChartPositions[0][3] = 45296;              // 12:34:56
    chart.ChartPositions[1][3] = 3600 * 200 + 61;    // 200:01:01
    auto p = EnteredRowPositions(chart, t, 3);
    EXPECT_EQ(p.radix, QStringLiteral("12:34:56"));
    EXPECT_EQ(p.transit, QStringLiteral("ดวงจร"));   // no transit in the sign grid yet
    t.flxStar[1][1][5] = QStringLiteral("x");
    p = EnteredRowPositions(chart, t, 3);
    EXPECT_EQ(p.transit, QStringLiteral("200:01:01"));
    // Row 0 is the heading and 22 lies past the last factor row, so both give empty texts, without
    // even the transit placeholder.
    for (int row : {0, 22}) {
        p = EnteredRowPositions(chart, t, row);
        EXPECT_TRUE(p.radix.isEmpty() && p.transit.isEmpty()) << row;
    }
}
