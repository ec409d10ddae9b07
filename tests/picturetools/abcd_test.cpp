// The A/B//C/D search: the scans against the plain loops (bench/picturescans_plain.h)
// on random charts, a small chart worked by hand, the row texts, the reading with a
// fake lookup and the age filter.
#include "picturetools/abcd.h"
#include "picturetools/picturescan.h"

#include "../../bench/picturescans_plain.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace picturetools;

namespace {

constexpr Angle Deg(double degrees) { return Angle(degrees * 3600 + 0.5); }

// The midpoint table of a ring as the midpoint pass keeps it: whole arc-seconds,
// the factor itself on the diagonal.
void FillMidpoints(engine::ChartState& chart, int ring) {
    for (int i = 0; i < engine::kFactorCount; ++i)
        for (int j = 0; j < engine::kFactorCount; ++j) {
            Angle a = chart.ChartPositions[size_t(ring)][size_t(i)], b = chart.ChartPositions[size_t(ring)][size_t(j)];
            chart.MidpointTable[size_t(ring)][size_t(i)][size_t(j)] =
                i == j ? chart.ChartPositions[size_t(ring)][size_t(i)] : engine::RoundHalfEven(engine::Midpoint(a, b));
        }
}

engine::ChartState EmptyChart() {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    return chart;
}

// SU 10, MO 30, ME 100, VE 120 degrees in the radix, only their glyphs shown.
struct FourFactorChart {
    engine::ChartState chart = EmptyChart();
    AbcdRequest request;
    FourFactorChart() {
        const std::pair<int, double> at[] = {{engine::SU, 10}, {engine::MO, 30}, {engine::ME, 100}, {engine::VE, 120}};
        for (auto [f, deg] : at) {
            chart.ChartPositions[0][size_t(f)] = Deg(deg);
            request.shown[size_t(f)] = true;
        }
        FillMidpoints(chart, 0);
        request.ring = 0;
        request.harmonicClass = 0;
        request.orbMinutes = 15;
        request.cross = false;
        request.point.position = Deg(65) + 600;  // 65:10
        request.point.mode = 1;
        request.point.ring = 0;
    }
};

std::vector<std::array<int, 4>> Factors(const std::vector<AbcdRow>& rows) {
    std::vector<std::array<int, 4>> out;
    for (const AbcdRow& r : rows) out.push_back({r.a, r.b, r.c, r.d});
    return out;
}

}  // namespace

// Every double midpoint of the four factors lands on 65 degrees or misses the point
// by far: SU/MO//ME/VE (20 and 110), SU/ME//MO/VE (55 and 75), SU/VE//MO/ME (65 and
// 65), 10 minutes before the point. Their mirrors and the three-factor forms are not listed.
TEST(AbcdScan, SmallChartByHand) {
    FourFactorChart f;
    const auto rows = ScanAbcd(f.chart, f.request);
    const std::vector<std::array<int, 4>> expected = {{3, 4, 6, 7}, {3, 6, 4, 7}, {3, 7, 4, 6}};
    ASSERT_EQ(Factors(rows), expected);
    const auto& names = engine::Names();
    struct Cell {
        int row, sub;
        const char* text;
    } cells[] = {
        {0, 3, "65.00"},   {0, 4, "-0.10"},   {0, 5, "065.00"}, {0, 11, "0647400"}, {0, 15, "234000"},
        {0, 16, "0"},      {0, 19, "1"},      {0, 20, "7"},     {0, 24, "0"},       {0, 25, "07"},
        {0, 9, "10010"},   {0, 13, "00101"},
        // The two midpoints of the first row stand in a square (the bullet), the others in none.
        {0, 23, "0"},      {1, 23, "1"},      {2, 23, "1"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(AbcdSubItemText(rows[size_t(c.row)], c.sub, names), QString::fromUtf8(c.text))
            << "row " << c.row << " sub-item " << c.sub;
    EXPECT_TRUE(rows[0].bullet);
    EXPECT_TRUE(AbcdPictureText(rows[0], names).endsWith(QLatin1Char(' ') + platform::GlyphChar(149)));
    EXPECT_EQ(AbcdRowColour(rows[0]), 0xFF0000);  // SU and MO: blue
    EXPECT_EQ(AbcdRowColour(rows[1]), 0xFF0000);

    // A point that is VE of the scanned ring takes VE out of every picture; VE of
    // another ring does not.
    f.request.point.mode = 0;
    f.request.point.factors = {engine::VE, 0, 0};
    EXPECT_TRUE(ScanAbcd(f.chart, f.request).empty());
    f.request.point.ring = 2;
    EXPECT_EQ(Factors(ScanAbcd(f.chart, f.request)), expected);

    // The cross filter: both midpoints aim at the point within the table orb in the
    // 22.5-degree module. SU/MO 20 and ME/VE 110 are 45 degrees (orb 3900) and 10
    // minutes off, SU/VE and MO/ME 65 conjoin it; SU/ME 55 and MO/VE 75 are 10:10
    // and 12:40 off their 22.5 multiple (orb 2100), so their row drops.
    f.request.point.ring = 0;
    f.request.point.mode = 1;
    f.request.cross = true;
    const auto cross = ScanAbcd(f.chart, f.request);
    const std::vector<std::array<int, 4>> crossExpected = {{3, 4, 6, 7}, {3, 7, 4, 6}};
    EXPECT_EQ(Factors(cross), crossExpected);
    for (const AbcdRow& r : cross) {
        EXPECT_EQ(AbcdSubItemText(r, 23, names), QStringLiteral("0"));  // no bullet, yet "0"
        EXPECT_FALSE(r.bullet);
    }
}

// The marks: " !" for a point of another ring, " !!" for a point of the scanned ring
// when the years differ, the picture and the point both taken in the other chart
// (radix against transit) within 1830 seconds for an orb up to 30, 3630 above.
// The transit is the radix with MA (not shown, so in no picture) at 65:00 + 2500";
// the radix MA at 65:00 + 3000".
TEST(AbcdScan, CrossChartMarks) {
    FourFactorChart f;
    f.chart.ChartPositions[1] = f.chart.ChartPositions[0];
    f.chart.ChartPositions[1][engine::MA] = Deg(65) + 2500;
    f.chart.ChartPositions[0][engine::MA] = Deg(65) + 3000;
    FillMidpoints(f.chart, 0);
    FillMidpoints(f.chart, 1);
    f.request.point.mode = 0;
    f.request.point.factors = {engine::MA, 0, 0};
    struct Case {
        int pointRing, orb;
        bool yearsDiffer;
        const char* mark;
    } cases[] = {
        {0, 30, true, ""},      // 2500 seconds: beyond 1830
        {0, 45, true, " !!"},   // within 3630
        {0, 45, false, ""},     // the same year: no double mark
        {1, 30, true, " !"},    // the point of the transit against the radix MA: 3000 within the conjunction's 7500
        {2, 30, true, ""},      // a directed point against the radix: never
    };
    for (const Case& c : cases) {
        f.request.point.ring = c.pointRing;
        f.request.orbMinutes = c.orb;
        f.request.yearsDiffer = c.yearsDiffer;
        const auto rows = ScanAbcd(f.chart, f.request);
        ASSERT_EQ(rows.size(), 3u) << c.pointRing << " " << c.orb;
        for (const AbcdRow& r : rows) {
            EXPECT_EQ(r.mark, QString::fromLatin1(c.mark)) << c.pointRing << " " << c.orb;
            EXPECT_EQ(AbcdSubItemText(r, 19, engine::Names()), QLatin1String(*c.mark ? "0" : "1"));
            EXPECT_TRUE(AbcdPictureText(r, engine::Names()).endsWith(QString::fromLatin1(c.mark)));
        }
    }
}

// The orb is orb x 60 + 30 seconds: exactly that passes, one second more fails, and
// a hit across the module's end shows its small orb with its sign.
TEST(AbcdScan, OrbLimitAndModuleEnd) {
    FourFactorChart f;
    struct Case {
        Angle point;
        int orb;
        bool listed;
        const char* orbText;
    } cases[] = {
        {Deg(65) + 930, 15, true, "-0.15"},   // d = 930 = 15 x 60 + 30
        {Deg(65) + 931, 15, false, ""},
        {Deg(65) - 30, 0, true, "0.00"},      // orb 0 still admits 30 seconds; +0:00:30 reads 0.00
        {Deg(65) + 30, 0, true, "0.00"},      // -0:00:30 reads 0.00, not -0.00
        {Deg(20) - 600, 15, true, "0.10"},    // 65 against 19:50: 45:10 apart, the 45 family
    };
    for (const Case& c : cases) {
        f.request.point.position = c.point;
        f.request.orbMinutes = c.orb;
        f.request.harmonicClass = 3;  // the 45 family, so 65 against 19:50 counts
        const auto rows = ScanAbcd(f.chart, f.request);
        ASSERT_EQ(!rows.empty(), c.listed) << c.point;
        if (c.listed) EXPECT_EQ(AbcdSubItemText(rows[0], 4, engine::Names()), QString::fromUtf8(c.orbText)) << c.point;
    }
    // A ring or class outside the window's buttons lists nothing.
    for (auto [ring, cls] : {std::pair(3, 3), std::pair(-1, 3), std::pair(0, 5), std::pair(0, -1)}) {
        AbcdRequest bad = f.request;
        bad.ring = ring;
        bad.harmonicClass = cls;
        EXPECT_TRUE(ScanAbcd(f.chart, bad).empty()) << ring << " " << cls;
    }
    // A window opened before any point lists nothing.
    AbcdRequest before = f.request;
    before.point.known = false;
    EXPECT_TRUE(ScanAbcd(f.chart, before).empty());
    // Class 0 refuses the 45-degree distance.
    f.request.harmonicClass = 0;
    f.request.point.position = Deg(20) - 600;
    EXPECT_TRUE(ScanAbcd(f.chart, f.request).empty());
}

// The scans give the plain loops' rows, in their order, with every text, over random
// charts and every switch of the window.
TEST(AbcdScan, SameRowsAsThePlainLoops) {
    std::mt19937 rng(3411);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto& names = engine::Names();
    const int orbs[] = {0, 15, 30, 45, 120};
    const int modes[] = {0, 1, 2, 3, 8, 52};
    const char* labels[] = {"SUr/MOr//", "ABCD//EFG", "SU/MO", ""};
    int listed = 0, marked = 0, doubled = 0, fourFactor = 0;
    for (int round = 0; round < 150; ++round) {
        engine::ChartState chart = EmptyChart();
        for (int ring = 0; ring < 4; ++ring) {
            for (int f = 0; f < engine::kFactorCount; ++f) chart.ChartPositions[size_t(ring)][size_t(f)] = pick(1, 1296000);
            FillMidpoints(chart, ring);
        }
        // A transit within a degree of the radix (in another year) brings the " !!"
        // marks, some of them between the two orbs of the mark (1830 and 3630).
        if (round % 3 == 0) {
            for (int f = 0; f < engine::kFactorCount; ++f)
                chart.ChartPositions[1][size_t(f)] = (chart.ChartPositions[0][size_t(f)] + pick(0, 6000)) % engine::kFullCircle + 1;
            FillMidpoints(chart, 1);
        }
        AbcdRequest q;
        q.ring = round % 3 == 0 ? pick(0, 1) : pick(0, 2);
        q.harmonicClass = pick(0, 4);
        q.orbMinutes = orbs[pick(0, 4)];
        q.personalOnly = pick(0, 3) == 0;
        q.threeFactorOnly = pick(0, 5) == 0;
        q.transNeptune = pick(0, 1) == 1;
        q.cross = pick(0, 2) != 0;
        q.soft = q.cross && pick(0, 1) == 1;
        for (auto& s : q.shown) s = pick(0, 9) != 0;
        q.yearsDiffer = pick(0, 1) == 1;
        q.point.mode = modes[pick(0, 5)];
        q.point.factors = {pick(0, 21), pick(0, 21), pick(0, 21)};
        q.point.ring = round % 3 == 0 ? q.ring : pick(0, 3);
        if (round % 3 == 0) q.yearsDiffer = true;
        q.point.label = QString::fromLatin1(labels[pick(0, 3)]);
        // The point on a picture of the ring half of the time, so marks and exclusions happen.
        q.point.position = pick(0, 1) ? chart.ChartPositions[size_t(q.ring)][size_t(q.point.factors[0])] : pick(0, 1295999);
        const int member = q.soft ? 2 : q.cross ? 1 : 0;

        const auto rows = ScanAbcd(chart, q);
        const auto plain = plainpictures::PlainScanAbcd(chart, q, member);
        ASSERT_EQ(rows.size(), plain.size()) << "round " << round;
        for (size_t i = 0; i < rows.size(); ++i) {
            for (int s = 0; s < kAbcdSubItems; ++s)
                ASSERT_EQ(AbcdSubItemText(rows[i], s, names), plain[i].sub[size_t(s)])
                    << "round " << round << " row " << i << " sub-item " << s;
            ASSERT_EQ(AbcdRowColour(rows[i]), plain[i].colour) << "round " << round << " row " << i;
            marked += rows[i].mark == QLatin1String(" !") ? 1 : 0;
            doubled += rows[i].mark == QLatin1String(" !!") ? 1 : 0;
            // A pair of midpoints is listed in the orientation the loops meet first.
            if (rows[i].c != rows[i].d) {
                ++fourFactor;
                EXPECT_LT(std::pair(rows[i].a, rows[i].b), std::pair(rows[i].c, rows[i].d)) << "round " << round;
            }
        }
        listed += int(rows.size());
    }
    // The rounds reach the paths that matter.
    EXPECT_GT(listed, 1000);
    EXPECT_GT(marked, 0);
    EXPECT_GT(doubled, 0);
    EXPECT_GT(fourFactor, 0);
}

// Mirror and sharing rules over a full radix: A/B//C/D and C/D//A/B once, A/B//A/D
// allowed, A/B//A and A/B//A/B never, AR never B or D, factors above 13 only with
// the hypothetical planets.
TEST(AbcdScan, FormationRules) {
    std::mt19937 rng(77);
    engine::ChartState chart = EmptyChart();
    for (int f = 0; f < engine::kFactorCount; ++f)
        chart.ChartPositions[0][size_t(f)] = std::uniform_int_distribution<int>(1, 1296000)(rng);
    FillMidpoints(chart, 0);
    AbcdRequest q;
    q.shown.fill(true);
    q.harmonicClass = 4;
    q.orbMinutes = 120;
    q.cross = false;
    q.point.position = 1000;
    q.point.mode = 1;
    for (bool neptune : {false, true}) {
        q.transNeptune = neptune;
        const auto rows = ScanAbcd(chart, q);
        std::set<std::array<int, 4>> seen;
        bool shared = false;
        for (const AbcdRow& r : rows) {
            EXPECT_LT(r.a, r.b);
            EXPECT_LE(r.c, r.d);
            EXPECT_NE(r.b, 0);
            EXPECT_NE(r.d, 0);
            EXPECT_FALSE((r.c == r.a || r.c == r.b) && (r.d == r.a || r.d == r.b));
            EXPECT_LE(std::max({r.a, r.b, r.c, r.d}), neptune ? 21 : 13);
            EXPECT_TRUE(seen.insert({r.a, r.b, r.c, r.d}).second);
            if (r.c != r.d) EXPECT_EQ(seen.count({r.c, r.d, r.a, r.b}), 0u) << r.a << r.b << r.c << r.d;
            shared = shared || (r.c != r.d && (r.c == r.a || r.d == r.b || r.c == r.b || r.d == r.a));
        }
        EXPECT_TRUE(shared);
    }
}

TEST(AbcdRows, SortBoxesAndPointLines) {
    struct Box {
        int box;
        std::optional<int> key;
    } boxes[] = {{0, 2}, {1, 5}, {2, 11}, {3, 9}, {4, 4}, {5, 13}, {6, std::nullopt}, {7, 19},
                 {8, std::nullopt}, {10, std::nullopt}, {11, 23}, {12, 25}};
    for (const Box& b : boxes) EXPECT_EQ(AbcdSortKeyOfBox(b.box), b.key) << b.box;

    struct Lines {
        bool bullet;
        int aspect;
        bool rebuilt, draws;
    } lines[] = {{true, 0, false, false}, {true, 4, false, false}, {true, 8, false, false}, {true, 2, false, true},
                 {false, 0, false, true}, {true, 0, true, true}};
    for (const Lines& l : lines) {
        AbcdRow r;
        r.bullet = l.bullet;
        r.aspect = l.aspect;
        if (l.rebuilt) r.ageLabel = QStringLiteral("A=X");
        EXPECT_EQ(AbcdDrawsPointLines(r), l.draws) << l.bullet << l.aspect << l.rebuilt;
    }

    // Colour by personal places; C counts twice in a three-factor row.
    struct Colour {
        int a, b, c, d;
        int32_t colour;  // blue-green-red: green 0x8000, 249, blue 0xFF0000, magenta 0xFF00FF, -1 default
    } colours[] = {{0, 3, 4, 5, 0x8000}, {3, 9, 4, 4, 249}, {3, 9, 10, 11, 0xFF00FF},
                   {6, 7, 8, 9, -1},     {3, 4, 7, 8, 0xFF0000}};
    for (const Colour& c : colours) {
        AbcdRow r;
        r.a = c.a, r.b = c.b, r.c = c.c, r.d = c.d;
        EXPECT_EQ(AbcdRowColour(r), c.colour) << c.a << c.b << c.c << c.d;
    }

    AbcdRow r;
    r.a = 3, r.b = 9, r.c = 4, r.d = 7, r.ring = 2, r.aspect = 5, r.longitude = 234567, r.offset = -61;
    const std::array<QString, 9> selected = {"3", "9", "4", "2", "-135", "-0.01", "2", "7", "234567"};
    EXPECT_EQ(AbcdSelectedPicture(r, 2), selected);
}

TEST(AbcdRows, HeaderBoxes) {
    std::array<QString, 11> main;
    for (int i = 0; i < 11; ++i) main[size_t(i)] = QStringLiteral("m%1").arg(i);
    std::array<QString, 13> own;
    for (int i = 0; i < 13; ++i) own[size_t(i)] = QStringLiteral("o%1").arg(i);
    const auto boxes = AbcdHeaderBoxes(main, own, 42);
    const std::array<QString, 13> expected = {"m0", "m1", "o2", "o3", "42", "o5", "m7", "o7", "m8", "m9", "m10",
                                              QString(platform::GlyphChar(149)), "o12"};
    EXPECT_EQ(boxes, expected);
}

TEST(AbcdRows, OrbBoxAndLayout) {
    struct Orb {
        const char* box;
        const char* onEnter;
        const char* next;
        int scanned;
    } orbs[] = {
        {"", "30", "15", 30},      {" ", "30", "15", 30},   {"150", "120", "15", 150}, {"120", "120", "15", 120},
        {"15", "15", "30", 15},    {"60", "60", "5", 60},   {"5", "5", "10", 5},       {"10", "10", "15", 10},
        {"20", "20", "15", 20},    {"0", "0", "15", 0},
        // More digits than a number holds: above the cap.
        {"99999999999999999999", "120", "15", 30},
    };
    for (const Orb& o : orbs) {
        const QString box = QString::fromLatin1(o.box);
        EXPECT_EQ(PictureOrbOnEnter(box, QStringLiteral("30"), 120).trimmed(), QString::fromLatin1(o.onEnter)) << o.box;
        EXPECT_EQ(AbcdNextPresetOrb(box), QString::fromLatin1(o.next)) << o.box;
        EXPECT_EQ(AbcdOrbMinutes(box), o.scanned) << o.box;
    }

    // Opened 8670 high: the list is H - 3570 (tall: H - 1030), never below 3150.
    struct Layout {
        int h0, H;
        bool tall;
        int list, top;
    } layouts[] = {
        {8670, 8670, false, 5100, 5730}, {8670, 8670, true, 7640, 10140}, {8000, 9000, false, 6100, 6730},
        {8670, 5000, false, 3150, 3780}, {8670, 4000, true, 3150, 5650},
    };
    for (const Layout& l : layouts) {
        const PaneLayout got = LayoutAbcd(l.h0, l.H, l.tall);
        EXPECT_EQ(got.listHeight, l.list) << l.h0 << " " << l.H << " " << l.tall;
        EXPECT_EQ(got.paneTop, l.top) << l.h0 << " " << l.H << " " << l.tall;
    }
}

// SU 10, MO 30, ME 100, VE 120: the bulleted conjunction SU/MO//ME/VE draws no lines
// to the point; SU/ME//MO/VE (55 and 75) draws both.
TEST(AbcdRows, ClickMarks) {
    FourFactorChart f;
    const auto rows = ScanAbcd(f.chart, f.request);
    ASSERT_EQ(rows.size(), 3u);
    auto lineSet = [](const AbcdRowMarks& m) {
        std::vector<std::array<int, 3>> out;
        for (const AbcdLine& l : m.lines) out.push_back({l.line, l.from, l.to});
        return out;
    };
    const Angle P = f.request.point.position;
    const auto first = AbcdRowMarksOf(rows[0], 0, P, f.chart);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->midpointAB, Deg(20));
    EXPECT_EQ(first->midpointCD, Deg(110));
    const std::vector<std::array<int, 3>> firstLines = {
        {6, Deg(10), Deg(30)}, {9, Deg(100), Deg(120)}, {1, Deg(20), Deg(110)}};
    EXPECT_EQ(lineSet(*first), firstLines);
    ASSERT_EQ(first->glyphCircles.size(), 4u);
    EXPECT_EQ(first->glyphCircles[2].circle, 3);
    EXPECT_EQ(first->glyphCircles[2].factor, engine::ME);

    const auto second = AbcdRowMarksOf(rows[1], 0, P, f.chart);
    ASSERT_TRUE(second.has_value());
    const std::vector<std::array<int, 3>> secondLines = {{6, Deg(10), Deg(100)}, {9, Deg(30), Deg(120)},
                                                         {1, Deg(55), Deg(75)},  {10, P, Deg(75)},
                                                         {11, Deg(55), P}};
    EXPECT_EQ(lineSet(*second), secondLines);

    AbcdRow bad = rows[0];
    bad.d = 40;
    EXPECT_FALSE(AbcdRowMarksOf(bad, 0, P, f.chart).has_value());
    EXPECT_FALSE(AbcdRowMarksOf(rows[0], 3, P, f.chart).has_value());
}

TEST(AbcdReading, BlocksWithFakeLookup) {
    const auto& names = engine::Names();
    std::vector<std::array<int, 4>> calls;
    auto lookup = [&](int mode, int c1, int c2, int c3) -> QString {
        calls.push_back({mode, c1, c2, c3});
        if (mode == 2) return QStringLiteral("whole\r\nsecond line");
        if (mode == 3 && c1 == 4) return QStringLiteral("pair SU\r\nmore");
        if (mode == 0) return {};  // C's own meaning is missing: its block is left out
        return QStringLiteral("other");
    };
    const QString n3 = names.FactorNames[0][3], n4 = names.FactorNames[0][4], n9 = names.FactorNames[0][9],
                  n7 = names.FactorNames[0][7];
    AbcdRow three;
    three.a = 3, three.b = 9, three.c = 7, three.d = 7;
    EXPECT_EQ(listings::RenderText(AbcdReading(three, names, lookup)),
              n3 + "+" + n9 + "-" + n7 + "\r\nwhole\r\nsecond line\r\n\r\n" + n3 + "/" + n9 + "\r\npair SU");
    const std::vector<std::array<int, 4>> threeCalls = {{2, 4, 10, 8}, {3, 4, 10, 0}, {0, 8, 8, 0}};
    EXPECT_EQ(calls, threeCalls);

    calls.clear();
    AbcdRow four;
    four.a = 4, four.b = 9, four.c = 3, four.d = 7;
    EXPECT_EQ(listings::RenderText(AbcdReading(four, names, lookup)),
              n4 + "/" + n9 + "\r\nother\r\n\r\n" + n3 + "/" + n7 + "\r\npair SU");
    const std::vector<std::array<int, 4>> fourCalls = {{3, 5, 10, 0}, {3, 4, 8, 0}};
    EXPECT_EQ(calls, fourCalls);

    EXPECT_TRUE(AbcdReading(four, names, [](int, int, int, int) { return QString(); }).empty());
}

// The age filter over a radix list: the directed rings 2 (radix + 10 degrees) and 3
// (radix - 10 degrees); the contacts within 2730 seconds of a multiple of 22.5 degrees.
TEST(AbcdAgeFilter, LabelsInTableOrder) {
    engine::ChartState chart = EmptyChart();
    const double radix[] = {0, 0, 0, 10, 30, 0, 100, 120, 200, 41};  // SU MO ME VE MA JU
    for (int f = 0; f < 10; ++f) {
        chart.ChartPositions[0][size_t(f)] = Deg(radix[f]) + 7;  // 7 seconds off the round degrees
        chart.ChartPositions[2][size_t(f)] = Deg(radix[f] + 10) + 7;
        chart.ChartPositions[3][size_t(f)] = Deg(radix[f] + 350) % engine::kFullCircle + 7;
    }
    for (int ring : {0, 2, 3}) FillMidpoints(chart, ring);
    const QString m = platform::GlyphChar(216);
    auto row = [](int a, int b, int c, int d) {
        AbcdRow r;
        r.a = a, r.b = b, r.c = c, r.d = d, r.aspect = 2, r.bullet = true;
        return r;
    };
    // Radix SU/MO 20, ME/VE 110, SU/ME 55, MA 200, JU 41; directed + 10 and - 10.
    struct Case {
        const char* what;
        AbcdRow row;
        Angle point;
        QString label;
    } cases[] = {
        {"directed SU/MO 30 on radix ME/VE 110 (80, no), on the point 30", row(3, 4, 6, 7), Deg(30) + 300,
         QStringLiteral("A") + m + "=X"},
        {"directed SU/ME 65 on radix JU 41 (24, no); directed JU 51 on radix SU/ME 55 (4, no); JU 51 on the point",
         row(3, 6, 9, 9), Deg(51) + 7, QStringLiteral("B") + m + "=X"},
        {"directed SU/MO 30 meets radix MA 200 (170, no) ... second ring SU/MO 10 on the point", row(3, 4, 8, 8),
         Deg(10) + 7, QStringLiteral("X") + m + "=A"},
        {"directed SU/MO 30 on radix VE 120 by a square, before the point's contact", row(3, 4, 7, 7), Deg(30) + 7,
         QStringLiteral("A") + m + "=Br"},
        {"no contact within 2730 seconds", row(3, 4, 6, 7), Deg(40) + 7, QString()},
    };
    for (const Case& c : cases) {
        const auto kept = FilterAbcdByAge(chart, {c.row}, 0, c.point, true);
        ASSERT_TRUE(kept.has_value()) << c.what;
        if (c.label.isEmpty()) {
            EXPECT_TRUE(kept->empty()) << c.what;
            continue;
        }
        ASSERT_EQ(kept->size(), 1u) << c.what;
        const AbcdRow& k = kept->front();
        EXPECT_EQ(k.ageLabel, c.label) << c.what;
        // The rebuilt row: the label in column 4, columns 23 to 26 empty, the default colour.
        const auto& names = engine::Names();
        EXPECT_EQ(AbcdSubItemText(k, 3, names), c.label) << c.what;
        for (int s : {22, 23, 24, 25}) EXPECT_TRUE(AbcdSubItemText(k, s, names).isEmpty()) << c.what << s;
        EXPECT_EQ(AbcdRowColour(k), -1) << c.what;
        EXPECT_TRUE(AbcdDrawsPointLines(k)) << c.what;
    }

    // Under another direction method the first directed ring is ring 3 (radix - 10):
    // SU/MO 10 there meets the point at 10 first.
    chart.DirectionMode = 1;
    const auto swapped = FilterAbcdByAge(chart, {row(3, 4, 8, 8)}, 0, Deg(10) + 7, true);
    ASSERT_TRUE(swapped && swapped->size() == 1u);
    EXPECT_EQ(swapped->front().ageLabel, QStringLiteral("A") + m + "=X");
}

// The filter does not act on a transit or directed list, nor while the transit date
// equals the birth date: no list, so the caller leaves RelationListShown alone.
TEST(AbcdAgeFilter, ActsOnlyOnRadixWithAnotherDate) {
    engine::ChartState chart = EmptyChart();
    AbcdRow r;
    r.a = 3, r.b = 4, r.c = 6, r.d = 7;
    EXPECT_FALSE(FilterAbcdByAge(chart, {r}, 1, 0, true).has_value());
    EXPECT_FALSE(FilterAbcdByAge(chart, {r}, 2, 0, true).has_value());
    EXPECT_FALSE(FilterAbcdByAge(chart, {r}, 0, 0, false).has_value());
    EXPECT_TRUE(FilterAbcdByAge(chart, {}, 0, 0, true).has_value());
}
