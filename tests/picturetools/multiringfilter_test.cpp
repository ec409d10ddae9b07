// The multi-ring filter, the reading of a clicked row and the three-section report
// over hand-made multi-ring rows and a fake meaning table.
#include "picturetools/multiringfilter.h"

#include "platform/encoding.h"

#include <map>
#include <tuple>

#include <gtest/gtest.h>

using namespace picturetools;

namespace {

enum : int { AR = 0, MC = 1, AS = 2, SU = 3, MO = 4, ME = 6, VE = 7, MA = 8, JU = 9, SA = 10, UR = 11 };

PictureRow Row(int a, int b, int c, int ring, const char* orb, const char* angle = "0") {
    PictureRow r;
    r.a = a;
    r.b = b;
    r.c = c;
    r.ring = ring;
    r.cells.assign(size_t(kPlusColumns), QString());
    r.cells[PlOrb] = QString::fromLatin1(orb);
    r.cells[PlSort5] = QString::fromLatin1(angle);
    r.cells[PlSortStar] = PlusFactorKey(a, b, c);
    return r;
}

using MeaningTable = std::map<std::tuple<int, int, int, int>, QString>;

ReadingLookups Fake(const MeaningTable& plain, const MeaningTable& full = {}) {
    ReadingLookups l;
    l.meaningPlain = [plain](int m, int a, int b, int c) {
        const auto it = plain.find({m, a, b, c});
        return it == plain.end() ? QString() : it->second;
    };
    l.meaning = [full](int m, int a, int b, int c) {
        const auto it = full.find({m, a, b, c});
        return it == full.end() ? QString() : it->second;
    };
    return l;
}

struct Look {
    int a, c, ring;
    int32_t formula, orb;
    bool bold;
};

}  // namespace

TEST(FilterPlusRows, OwnPictureAndRecurringTriples) {
    // The list as the scan leaves it, by factor key. The point is MO+SU-MA, its first two
    // factors the other way round from the rows' SU, MO.
    const std::vector<PictureRow> rows = {
        Row(SU, MO, MA, 0, "0.12"), Row(SU, MO, MA, 2, "-0.16"), Row(SU, MO, MA, 1, "0.00"),
        Row(ME, VE, AR, 0, "0.01"),
        Row(JU, SA, UR, 0, "0.30"), Row(JU, SA, UR, 1, "-0.31"),
    };
    const PlusFilterResult f = FilterPlusRows(rows, {MO, SU, MA});
    // Three own rows, then the SU MO MA group and the JU SA UR group; ME VE AR stands alone.
    EXPECT_EQ(f.count, 3 + 1 + 1);
    const Look expected[] = {
        {SU, MA, 0, kRowColourBlue, kRowColourDefault, false},
        {SU, MA, 2, kRowColourBlue, kRowColourDefault, false},
        {SU, MA, 1, kRowColourBlue, kRowColourDefault, false},
        {SU, MA, 0, kRowColourBlue, kRowColourRed, false},       // 0.12
        {SU, MA, 2, kRowColourBlue, kRowColourBlue, false},      // -0.16
        {SU, MA, 1, kRowColourBlue, kRowColourRed, true},        // 0.00
        {JU, UR, 0, kRowColourDefault, kRowColourBlue, false},   // 0.30
        {JU, UR, 1, kRowColourDefault, kRowColourDefault, false} // -0.31
    };
    ASSERT_EQ(f.rows.size(), std::size(expected));
    for (size_t n = 0; n < f.rows.size(); ++n) {
        const PictureRow& r = f.rows[n];
        const Look& e = expected[n];
        EXPECT_EQ(r.a, e.a) << n;
        EXPECT_EQ(r.c, e.c) << n;
        EXPECT_EQ(r.ring, e.ring) << n;
        EXPECT_EQ(r.formulaColour, e.formula) << n;
        EXPECT_EQ(r.orbColour, e.orb) << n;
        EXPECT_EQ(r.orbBold, e.bold) << n;
    }
}

TEST(FilterPlusRows, SingleFactorPointAndListOrder) {
    // A single factor's key (SU three times) is no row's: only the recurring triples.
    // The rows arrive ring by ring; a triple recurring across rings is still one group,
    // in list order within it. A personal-point triple of three is red, of one magenta.
    const std::vector<PictureRow> rows = {Row(AR, MC, AS, 0, "0.40"), Row(SU, JU, SA, 0, "0.05"),
                                          Row(AR, MC, AS, 2, "0.50"), Row(SU, JU, SA, 2, "0.20")};
    const PlusFilterResult f = FilterPlusRows(rows, {SU, SU, SU});
    EXPECT_EQ(f.count, 2);
    ASSERT_EQ(f.rows.size(), 4u);
    EXPECT_EQ(f.rows[0].a, AR);
    EXPECT_EQ(f.rows[0].ring, 0);
    EXPECT_EQ(f.rows[1].ring, 2);
    EXPECT_EQ(f.rows[0].formulaColour, kRowColourRed);
    EXPECT_EQ(f.rows[2].a, SU);
    EXPECT_EQ(f.rows[2].formulaColour, kRowColourMagenta);
    EXPECT_TRUE(FilterPlusRows({}, {SU, MO, MA}).rows.empty());
}

TEST(PlusReading, PicturePlusMinusAndTheMidpointsOfASingleFactorPoint) {
    // SU + MO - MA with the point JU; the row's family does not change the operators,
    // and the midpoint blocks follow the point's mode (0, 5, 10), not its chart code.
    const MeaningTable plain = {{{2, 4, 5, 9}, QStringLiteral("PIC")},
                                {{3, 4, 5, 0}, QStringLiteral("AB")},
                                {{3, 10, 9, 0}, QStringLiteral("PC")}};
    const QString pic = QStringLiteral("อาทิตย์+จันทร์-อังคาร\r\nPIC");
    const QString all = pic + QStringLiteral("\r\n\r\nอาทิตย์/จันทร์\r\nAB\r\n\r\nพฤหัส/อังคาร\r\nPC");
    PictureRow row = Row(SU, MO, MA, 1, "0.10");
    row.family = FamilyMidpointOfMidpoint;
    struct Case {
        int mode;
        QString expect;
    } cases[] = {{0, all}, {5, all}, {10, all}, {1, pic}, {2, pic}, {8, pic}};
    for (const Case& c : cases) EXPECT_EQ(PlusReadingText(row, c.mode, JU, Fake(plain)), c.expect) << c.mode;
}

TEST(PlusReport, HeadingNamesThePoint) {
    engine::ChartState chart;
    struct Case {
        const char* what;
        std::array<int16_t, 3> s;
        QString label, ring;
        int directionMode, lunarArcType, meridianProgress;
        QString expect;
    } cases[] = {
        {"single factor, transit", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("1"), 0, 0, 0, QStringLiteral("t SU")},
        {"reflected midpoint", {SU, MO, MO}, QStringLiteral("-x/y"), QStringLiteral("0"), 0, 0, 0, QStringLiteral("r -SU/MO")},
        {"picture point", {SU, MO, MA}, QStringLiteral("a+b-c"), QStringLiteral("2"), 0, 0, 0, QStringLiteral("v1 SU+MO-MA")},
        {"directed, second solar arc", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("2"), 1, 0, 0, QStringLiteral("v2 SU")},
        {"directed, lunar arc by year", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("2"), 2, 0, 0, QStringLiteral("v3 SU")},
        {"directed, lunar arc by month", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("2"), 2, 1, 0, QStringLiteral("v6 SU")},
        {"directed, progression", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("2"), 3, 0, 0, QStringLiteral("p SU")},
        {"directed, method 7", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("2"), 7, 0, 0, QStringLiteral("v7 SU")},
        {"directed, another method", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("2"), 6, 0, 0, QStringLiteral(" SU")},
        {"second directed, method 0", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("3"), 0, 0, 0, QStringLiteral("v2 SU")},
        {"second directed, method 1", {SU, SU, SU}, QStringLiteral("x"), QStringLiteral("3"), 1, 0, 0, QStringLiteral("v1 SU")},
        {"no ring", {SU, SU, SU}, QStringLiteral("x"), QString(), 0, 0, 0, QStringLiteral(" SU")},
        {"manual point", {23, 23, 23}, QStringLiteral("Manual"), QStringLiteral("0"), 0, 0, 0, QStringLiteral("r Manual 12.34")},
        {"progressed MC", {MC, MC, MC}, QString(platform::GlyphChar(0xBF)) + "p", QStringLiteral("2"), 0, 0, 0, QStringLiteral("Mp")},
        {"progressed MC, pMC option", {MC, MC, MC}, QString(platform::GlyphChar(0xBF)) + "p", QStringLiteral("2"), 0, 0, 1, QStringLiteral("pMC")},
        {"progressed AS", {AS, AS, AS}, QString(platform::GlyphChar(0xC0)) + "Sp", QStringLiteral("2"), 0, 0, 0, QStringLiteral("ASp")},
        {"progressed Moon", {MO, MO, MO}, QString(platform::GlyphChar(0xC2)) + "p", QStringLiteral("2"), 0, 0, 0, QStringLiteral("pMO")},
    };
    for (const Case& c : cases) {
        chart.DirectionMode = c.directionMode;
        chart.LunarArcType = c.lunarArcType;
        chart.DefaultMeridianProgress = c.meridianProgress;
        PlusReportPoint p;
        p.selectedFactors = c.s;
        p.label = c.label;
        p.ringText = c.ring;
        p.degreeText = QStringLiteral("12.34");
        EXPECT_EQ(PlusReportHeading(p, chart), c.expect) << c.what;
    }
}

TEST(PlusReport, ThreeSectionsOfTheFilteredRows) {
    // A lone own row, a group of SU MO MA (radix and directed) and a group of JU SA UR
    // (radix and transit) whose meaning is empty; directed by the first solar arc.
    const std::vector<PictureRow> filtered = {
        Row(ME, VE, MA, 1, "0.05", "45"),
        Row(SU, MO, MA, 0, "0.12", "90"), Row(SU, MO, MA, 2, "-0.16", "-135"),
        Row(JU, SA, UR, 0, "0.30", "0"), Row(JU, SA, UR, 1, "-0.31", "22.5"),
    };
    const MeaningTable full = {{{2, 4, 5, 9}, QStringLiteral("group meaning\r\nmore")},
                               {{2, 7, 8, 9}, QStringLiteral("lone meaning")}};
    PlusReportPoint p;
    p.selectedFactors = {ME, VE, MA};
    p.label = QStringLiteral("x+y-z");
    p.ringText = QStringLiteral("1");
    engine::ChartState chart;

    const QString heading = QStringLiteral("t ME+VE-MA");
    const QString angles = QStringLiteral(
        " =t ME+VE-MA[45]\r\n =r SU+MO-MA[90] =v1 SU+MO-MA[135]\r\n =r JU+SA-UR[0] =t JU+SA-UR[22.5]\r\n");
    const QString orbs = QStringLiteral(
        " =t ME+VE-MA[45,0.05]\r\n =r SU+MO-MA[90,0.12] =v1 SU+MO-MA[135,-0.16]\r\n"
        " =r JU+SA-UR[0,0.30] =t JU+SA-UR[22.5,-0.31]\r\n");
    const QString meanings = QStringLiteral(
        " =t ME+VE-MA[45]\r\n =r SU+MO-MA[90] =v1 SU+MO-MA[135]\r\ngroup meaning\r\n\r\n"
        "\r\n =r JU+SA-UR[0] =t JU+SA-UR[22.5]\r\n");

    const PlusReport report = PlusTextReport(filtered, FamilySumMinus, p, chart, Fake({}, full));
    EXPECT_EQ(listings::RenderText(report.document), heading + angles + heading + orbs + heading + meanings);
    EXPECT_EQ(report.clipboard, meanings);
    // The heading is bold in the pane's heading colour, the body plain.
    ASSERT_FALSE(report.document.blocks.empty());
    const auto& spans = report.document.blocks.front().spans;
    ASSERT_GE(spans.size(), 2u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(spans[0].colour, listings::kHeadingColour);
    EXPECT_FALSE(spans[1].bold);

    // The operators are the window's family's.
    const struct {
        int family;
        const char* entry;
    } ops[] = {{1, " =t ME+VE+MA[45]"}, {2, " =t ME-VE-MA[45]"}, {3, " =t ME/VE//MA[45]"}};
    for (const auto& o : ops)
        EXPECT_TRUE(PlusReportBody(filtered, 2, o.family, chart, Fake({})).startsWith(QLatin1String(o.entry)))
            << o.family;
}

TEST(PlusRowMarks, CirclesPointsAndLinesInTheRowsRing) {
    constexpr auto D = [](int degrees) { return Angle(degrees * 3600); };
    engine::ChartState chart;
    chart.ChartPositions[2][SU] = D(10);
    chart.ChartPositions[2][MO] = D(50);
    chart.ChartPositions[2][MA] = D(200);
    chart.ChartPositions[3][SU] = D(350);
    chart.ChartPositions[3][MO] = D(10);
    chart.ChartPositions[3][MA] = D(100);
    // The radix positions are other ones: the marks must come from the row's ring.
    chart.ChartPositions[0][SU] = D(123);

    PictureRow row = Row(SU, MO, MA, 2, "0.00");
    row.longitude = D(220);   // SU + MO - MA of ring 2
    PlusRowMarks m = PlusRowMarksOf(row, chart);
    ASSERT_EQ(m.circles.size(), 3u);
    EXPECT_EQ(m.circles[0].marker, 0);
    EXPECT_EQ(m.circles[0].factor, MO);
    EXPECT_EQ(m.circles[1].factor, SU);
    EXPECT_EQ(m.circles[2].marker, 3);
    EXPECT_EQ(m.circles[2].factor, MA);
    ASSERT_EQ(m.points.size(), 2u);
    EXPECT_EQ(m.points[0].marker, 5);
    EXPECT_EQ(m.points[0].position, D(30));
    EXPECT_EQ(m.points[1].marker, 2);
    EXPECT_EQ(m.points[1].position, D(220)) << "the picture circle stands on the row's value";
    const struct {
        int line;
        Angle from, to;
    } lines[] = {{6, D(50), D(10)}, {7, D(50), D(30)}, {8, D(10), D(30)}, {9, D(200), D(30)}, {10, D(220), D(30)}};
    ASSERT_EQ(m.lines.size(), std::size(lines));
    for (size_t n = 0; n < m.lines.size(); ++n) {
        EXPECT_EQ(m.lines[n].line, lines[n].line) << n;
        EXPECT_EQ(m.lines[n].from, lines[n].from) << n;
        EXPECT_EQ(m.lines[n].to, lines[n].to) << n;
    }

    // The second directed ring: no glyph circles; the midpoint across 0 Aries.
    row.ring = 3;
    row.longitude = D(260);
    m = PlusRowMarksOf(row, chart);
    EXPECT_TRUE(m.circles.empty());
    ASSERT_EQ(m.points.size(), 2u);
    EXPECT_EQ(m.points[0].position, 0);

    row.ring = 5;
    EXPECT_TRUE(PlusRowMarksOf(row, chart).lines.empty());
}
