// The aspect grid and the planet patterns over hand-made charts: figures placed by
// hand, orbs at their boundaries, expected rows worked out from the positions.
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/nametables.h"
#include "search/aspectgrid.h"
#include "search/patterns.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
using namespace search;

namespace {
constexpr Angle kDeg = 3600;

struct Chart {
    ChartState chart;
    ChartView view;
    // Every factor not placed stands at `rest`, a degree in no aspect with the figure.
    explicit Chart(std::initializer_list<std::pair<int, double>> placed, double rest = 110) {
        FillNameTables(MutableNames());
        InitAspectTables(chart);
        for (int r : {0, 1, 2})
            for (int f = 0; f <= 22; ++f) chart.ChartPositions[size_t(r)][size_t(f)] = Angle(rest * kDeg);
        for (auto [f, deg] : placed)
            for (int r : {0, 1, 2}) chart.ChartPositions[size_t(r)][size_t(f)] = Angle(deg * kDeg);
        for (int r : {0, 1, 2}) MidpointPass(chart, view, r);
        view.imgStarR.fill(true);
        view.imgStarT.fill(true);
        view.imgStarV.fill(true);
    }
};

QStringList names(const std::vector<PatternRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.name + u':' + QString::number(r.k) + u'@' + QString::number(r.i) + u'/' +
                                          QString::number(r.j) + (r.p >= 0 ? u'+' + QString::number(r.p) : QString());
    return out;
}

// Only SU and one other factor take part in a grid case.
Chart pairChart(int other, Angle otherPos, Angle sunPos = 10 * kDeg) {
    Chart t({});
    t.chart.ChartPositions[0][SU] = sunPos;
    t.chart.ChartPositions[0][size_t(other)] = otherPos;
    t.view.imgStarR.fill(false);
    t.view.imgStarR[SU] = t.view.imgStarR[size_t(other)] = true;
    return t;
}
}  // namespace

TEST(PlanetPatterns, HandPlacedFiguresAreFoundOnce) {
    struct Case { const char* what; Chart chart; QStringList expect; } cases[] = {
        // SU 10, MO 190 opposite, MA 100 square to both: one T-square, apex MA.
        {"T-square", Chart({{SU, 10}, {MO, 190}, {MA, 100}}), {"T-Sqr:8@3/4"}},
        // SU 10, VE 70 sextile, PL 220 quincunx to both: one yod, apex PL.
        {"yod", Chart({{SU, 10}, {VE, 70}, {PL, 220}}), {"Yod:13@3/7"}},
        // SU 10, JU 130, SA 250: each factor is the apex of the other two once.
        {"grand trine", Chart({{SU, 10}, {JU, 130}, {SA, 250}}),
         {"GrandTrine:3@9/10", "GrandTrine:9@3/10", "GrandTrine:10@3/9"}},
    };
    for (auto& c : cases) {
        const auto rows = FindPlanetPatterns(c.chart.chart, 0, 0, false);
        EXPECT_EQ(names(rows), c.expect) << c.what;
    }
}

TEST(PlanetPatterns, SecondSearchAddsTheFourthFactorOnce) {
    // The T-square of SU, MO, MA with JU opposite the apex MA: a grand cross.
    Chart t({{SU, 10}, {MO, 190}, {MA, 100}, {JU, 280}}, 140);
    auto rows = FindPlanetPatterns(t.chart, 0, 0, false);
    FindPlanetPatterns2(t.chart, 0, 0, rows);
    const QStringList found = names(rows);
    EXPECT_EQ(found.filter(QStringLiteral("GrandCross:8@3/4+9")).size(), 1) << found.join(u' ').toStdString();
    for (const auto& r : rows)
        if (r.p >= 0) EXPECT_FALSE(r.cells[7].isEmpty());
}

TEST(PlanetPatterns, OrbOfThePairAndTheHalfSemiSquareBox) {
    // SU/MO an opposition 2:05 wide (AspectOrbs 4 = 7500) still founds a T-square; 2:06 does not.
    Chart in({{SU, 10}, {MO, 190 + 7500.0 / kDeg}, {MA, 100 + 3750.0 / kDeg}});
    EXPECT_EQ(names(FindPlanetPatterns(in.chart, 0, 0, false)).filter("T-Sqr").size(), 1);
    Chart out({{SU, 10}, {MO, 190 + 7560.0 / kDeg}, {MA, 100 + 3780.0 / kDeg}});
    EXPECT_TRUE(names(FindPlanetPatterns(out.chart, 0, 0, false)).filter("T-Sqr").isEmpty());
    // A 45-degree pair with the apex on its midpoint is "T22.5" only with the box.
    Chart semi({{SU, 10}, {MO, 55}, {MA, 32.5}}, 250);
    EXPECT_TRUE(names(FindPlanetPatterns(semi.chart, 0, 0, false)).isEmpty());
    EXPECT_EQ(names(FindPlanetPatterns(semi.chart, 0, 0, true)), (QStringList{"T22.5:8@3/4"}));
}

TEST(AspectGrid, ListRowsAtTheOrbBoundaries) {
    struct Case { const char* what; int other; Angle pos; int rows; const char* orb; const char* angle; int row = SU; } cases[] = {
        {"square at its orb", MO, 100 * kDeg + 5700, 1, "1.35", "90.0"},
        {"one second beyond", MO, 100 * kDeg + 5701, 0, "", ""},
        {"before exact", MO, 100 * kDeg - 5700, 1, "-1.35", "90.0"},
        {"44:58, just under the module", ME, 54 * kDeg + 58 * 60, 1, "-0.02", "45.0"},
        {"MC widened by a quarter", MC, 100 * kDeg + 7125, 1, "-1.58", "90.0", MC},   // MC is the first row
        {"MC one second beyond", MC, 100 * kDeg + 7126, 0, "", ""},
    };
    for (const Case& c : cases) {
        Chart t = pairChart(c.other, c.pos);
        const auto pairs = FindAspectPairs(t.chart, t.view, {}, 0, 21, 0, 1);
        const auto rows = AspectListRows(t.chart, pairs, 0, 0);
        ASSERT_EQ(int(rows.size()), c.rows) << c.what;   // the mirrored pair is left out
        if (rows.empty()) continue;
        EXPECT_EQ(rows[0].cells[5], QString::fromLatin1(c.orb)) << c.what;
        EXPECT_EQ(rows[0].cells[4], QString::fromLatin1(c.angle)) << c.what;
        EXPECT_EQ(rows[0].cells[1], Names().FactorGlyphs[size_t(c.row)] + Names().RingGlyphs[0]) << c.what;
        EXPECT_TRUE(rows[0].cells[6].startsWith(u'0')) << c.what;
    }
}

TEST(AspectGrid, TableIsSymmetricButTheAriesColumnAndDirectedOrbsFixed) {
    Chart t({{SU, 10}, {MO, 100}, {MA, 190}}, 250);
    t.view.imgStarR.fill(false);
    for (int f : {AR, SU, MO, MA}) t.view.imgStarR[size_t(f)] = true;
    t.chart.ChartPositions[0][AR] = 280 * kDeg;   // square to SU and MA
    const auto cells = AspectGridCells(FindAspectPairs(t.chart, t.view, {}, 0, 21, 0, 0));
    EXPECT_FALSE(cells[SU][MO].isEmpty());
    EXPECT_EQ(cells[SU][MO], cells[MO][SU]);
    EXPECT_TRUE(cells[SU][SU].isEmpty());
    EXPECT_FALSE(cells[AR][SU].isEmpty());   // row factor 0 takes part
    EXPECT_TRUE(cells[SU][AR].isEmpty());    // column factor 0 only in the directed ring
    // Directed columns against radix rows use 3690 seconds in both passes.
    Chart d = pairChart(MO, 100 * kDeg);
    d.chart.ChartPositions[2][MO] = 100 * kDeg + 3690;
    d.view.imgStarV.fill(true);
    d.view.imgStarR[MO] = false;
    EXPECT_EQ(FindAspectPairs(d.chart, d.view, {}, 2, 21, 0, 1).size(), 1u);
    d.chart.ChartPositions[2][MO] = 100 * kDeg + 3691;
    EXPECT_TRUE(FindAspectPairs(d.chart, d.view, {}, 2, 21, 0, 1).empty());
}

TEST(AspectGrid, SoftPairsListTwiceAndOnlyByTheirBox) {
    Chart t = pairChart(JU, 130 * kDeg);   // a trine to SU
    AspectGridOptions o;
    EXPECT_TRUE(FindAspectPairs(t.chart, t.view, o, 0, 21, 0, 1).empty());
    o.CheckSoftAspect = true;
    const auto rows = AspectListRows(t.chart, FindAspectPairs(t.chart, t.view, o, 0, 21, 0, 1), 0, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[4], QStringLiteral("120.0"));
    EXPECT_EQ(rows[1].cells[4], QStringLiteral("120.0"));   // the same pair, rows swapped
    EXPECT_TRUE(rows[0].cells[6].startsWith(u'1'));
    // The fifth-harmonic box alone lists no trine.
    o.CheckSoftAspect = false;
    o.CheckHarmonic5th = true;
    EXPECT_TRUE(FindAspectPairs(t.chart, t.view, o, 0, 21, 0, 1).empty());
}

TEST(PlanetPatterns, FigureDrawsThreeOrSixLines) {
    Chart t({{SU, 10}, {MO, 190}, {MA, 100}, {JU, 280}}, 140);
    wheel::WheelState w;
    w.LineStar[7].visible = true;
    wheel::WheelContext c{t.chart, t.view, w};
    PatternRow row;
    row.k = MA;
    row.i = SU;
    row.j = MO;
    wheel::DrawPictureFigure(c, DrawPatternFigure(t.chart, row, 0, 0));
    for (int l = 0; l <= 12; ++l) EXPECT_EQ(w.LineStar[size_t(l)].visible, l <= 2) << l;
    EXPECT_TRUE(w.imgCircle[0].visible);
    row.p = JU;
    wheel::DrawPictureFigure(c, DrawPatternFigure(t.chart, row, 0, 0));
    for (int l = 0; l <= 12; ++l) EXPECT_EQ(w.LineStar[size_t(l)].visible, l <= 5) << l;
}

// The wheel's aspect grid comes back as drawing data: one chord per pair between
// the pair's dial angles at the row ring, the grey circle when the directed ring
// stands alone without the radix Vertex, the leaders of the directed-to-radix and
// transit-to-directed circles.
TEST(AspectGrid, WheelFigureIsDataForTheWheel) {
    Chart t = pairChart(MA, 100 * kDeg);   // a square to SU
    for (int r : {0, 1, 2}) {
        t.chart.DialAngles[size_t(r)][SU] = 1000 + r;
        t.chart.DialAngles[size_t(r)][MA] = 2000 + r;
    }
    AspectGridOptions o;
    o.WheelAspectLevel = 1;
    const AspectGridOnWheel radix = FillAspectGridOnWheel(t.chart, t.view, o, 0, 21, 0);
    ASSERT_FALSE(radix.pairs.empty());
    ASSERT_EQ(radix.chords.chords.size(), radix.pairs.size());
    const auto& first = radix.chords.chords.front();
    const std::set<Angle> ends{first.a, first.b};
    EXPECT_EQ(ends, (std::set<Angle>{1000, 2000}));
    EXPECT_EQ(first.ring, 0);

    struct Case { int column, row; bool radixVertex; bool grey; int leaders; } cases[] = {
        {2, 2, false, true, -1}, {2, 2, true, false, -1}, {2, 0, false, false, 2},
        {1, 2, false, false, 1}, {0, 0, false, false, -1},
    };
    for (const Case& c : cases) {
        t.view.imgStarR[22] = c.radixVertex;
        const wheel::AspectChords chords = FillAspectGridOnWheel(t.chart, t.view, o, c.column, 21, c.row).chords;
        EXPECT_EQ(chords.greyCentreCircle, c.grey) << c.column << "/" << c.row;
        EXPECT_EQ(chords.ringLeaders, c.leaders) << c.column << "/" << c.row;
    }
}

// The aspect circle draws the 72-degree family only while the option PicPlot72 is
// on (or the aspect panel shows); the soft angles of its level need neither.
TEST(AspectGrid, WheelFifthFamilyFollowsThePicPlot72Option) {
    Chart quintile = pairChart(MA, 82 * kDeg);   // SU at 10: 72 degrees
    Chart trine = pairChart(JU, 130 * kDeg);
    AspectGridOptions o;
    o.WheelAspectLevel = 2;   // hard and soft
    const auto kinds = [&](Chart& t) {
        std::set<int> k;
        for (const AspectPair& p : FindAspectPairs(t.chart, t.view, o, 0, 21, 0, 2)) k.insert(p.k);
        return k;
    };
    EXPECT_TRUE(kinds(quintile).empty()) << "option off, panel hidden";
    EXPECT_FALSE(kinds(trine).empty()) << "the trine needs no option";
    const auto fifthOnly = [](const std::set<int>& k) { return !k.empty() && *k.begin() >= 18 && *k.rbegin() <= 21; };
    quintile.chart.PicPlot72 = 1;
    EXPECT_TRUE(fifthOnly(kinds(quintile)));
    quintile.chart.PicPlot72 = 0;
    o.AspectPanelShown = true;
    EXPECT_TRUE(fifthOnly(kinds(quintile)));
}
