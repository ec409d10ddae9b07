// The midpoint arms list: classes, orbs and their texts on hand-set midpoints and
// points, the orb factor on direct rows only, rings and visibility, reflected rows,
// and the text orders of the sort keys. Expected texts by hand from the arc-seconds:
// 2000" = 0.33, 7500" = 2.05, 9000" = 2.30, 14500" = 4.01.
// Glyph codes: factor f >= 1 is 190 + f (SU 193, MO 194, MA 198); ring marks radix
// 213, transit 215, directed 214; aspect classes 0/8 226, 1/7 231, 2/6 229, 4 227, 9 "*".
#include "midpoints/arms.h"

#include "engine/aspects.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

QString G(int code) { return QString(platform::GlyphChar(code)); }
QString F(int factor) { return G(factor == 0 ? 178 : 190 + factor); }
const QString R = G(213), T = G(215), V = G(214);
constexpr int SU = 3, MO = 4, MA = 8, JU = 9;

engine::ChartState BaseChart() {
    engine::ChartState c;
    engine::InitAspectTables(c);
    return c;
}

ArmRequest Shown(std::initializer_list<int> factors, int arm = SU) {
    ArmRequest q;
    q.arm = arm;
    for (auto& ring : q.shown)
        for (int f : factors) ring[size_t(f)] = true;
    for (auto& ring : q.mirrorShown)
        for (int f : factors) ring[size_t(f)] = true;
    return q;
}

const ArmRow* Find(const std::vector<ArmRow>& rows, int i, int j, bool reflected = false) {
    for (const ArmRow& r : rows)
        if (r.partner == i && r.point == j && r.reflected == reflected) return &r;
    return nullptr;
}

}  // namespace

// One midpoint SU/MO = M against MA = P in ring 0; SU and MO themselves far from
// everything, MA/SU far from MO.
TEST(MidpointArms, ClassesAndSignedOrbs) {
    struct Case {
        Angle M, P;
        bool use2230;
        const char* glyph;  // sub-item 1, nullptr: no row
        const char* orb;    // sub-item 4 (and 8 on a midpoint row)
        const char* sort3;  // sub-item 11
        const char* angle;  // sub-item 15
        const char* cls;    // sub-item 10
        const char* sort2;  // sub-item 9
    } cases[] = {
        // The short way across the 45-degree edge: midpoint 2000" ahead, then behind.
        {1000, 161000, false, "231", "0.33", "0650000", "45", "3", "11"},
        {161000, 1000, false, "231", "-0.33", "0646000", "45", "3", "11"},
        // Behind by 30": "-0.00" is written "0.00", the key keeps the sign.
        {1000, 1030, false, "226", "0.00", "0647970", "0", "0", "10"},
        // The opposition (class 4) is angle 0 modulo 180; 1000" behind.
        {1000, 650000, false, "227", "-0.16", "0647000", "0", "1", "14"},
        // Conjunction orb 7500 exactly, and one second more.
        {1000, 8500, false, "226", "-2.05", "0640500", "0", "0", "10"},
        {1000, 8501, false, nullptr, "", "", "", "", ""},
        // 22.5 degrees: an odd multiple is class 9 with orb 2100.
        {1000, 84000, true, "*", "-0.33", "0646000", "22.5", "9", "19"},
        {1000, 84200, true, nullptr, "", "", "", "", ""},
        {1000, 84000, false, nullptr, "", "", "", "", ""},  // not in the 45-degree module
        // 90 degrees in the 22.5-degree module: class 2, the square.
        {1000, 325000, true, "229", "0.00", "0648000", "90", "2", "12"},
    };
    for (const Case& c : cases) {
        engine::ChartState chart = BaseChart();
        chart.ChartPositions[0][SU] = 300000;
        chart.ChartPositions[0][MO] = 1100000;
        chart.ChartPositions[0][MA] = c.P;
        chart.MidpointTable[0][SU][SU] = 300000;
        chart.MidpointTable[0][MO][SU] = c.M;
        chart.MidpointTable[0][MA][SU] = 500000;
        ArmRequest q = Shown({SU, MO, MA});
        q.chkOrb2230 = c.use2230;
        const std::vector<ArmRow> rows = ListMidpointArms(chart, q);
        const ArmRow* r = Find(rows, MO, MA);
        SCOPED_TRACE(testing::Message() << c.M << " " << c.P << " " << c.use2230);
        ASSERT_EQ(rows.size(), c.glyph ? 1u : 0u);
        if (!c.glyph) continue;
        ASSERT_NE(r, nullptr);
        const QString glyph = QString::fromLatin1(c.glyph) == QLatin1String("*") ? QStringLiteral("*")
                                                                                   : G(QByteArray(c.glyph).toInt());
        EXPECT_EQ(ArmSubItemText(*r, 1), glyph);
        EXPECT_EQ(ArmSubItemText(*r, 2), F(SU) + R + u'/' + F(MO) + R + u'=' + F(MA) + R);
        EXPECT_EQ(ArmSubItemText(*r, 4), QLatin1String(c.orb));
        EXPECT_EQ(ArmSubItemText(*r, 8), QLatin1String(c.orb));
        EXPECT_EQ(ArmSubItemText(*r, 9), QLatin1String(c.sort2));
        EXPECT_EQ(ArmSubItemText(*r, 10), QLatin1String(c.cls));
        EXPECT_EQ(ArmSubItemText(*r, 11), QLatin1String(c.sort3));
        EXPECT_EQ(ArmSubItemText(*r, 15), QLatin1String(c.angle));
        EXPECT_EQ(r->colour, 249);
    }
}

// The value columns and the factor columns of one row.
TEST(MidpointArms, ValueAndFactorTexts) {
    engine::ChartState chart = BaseChart();
    chart.ChartPositions[0][SU] = 300000;
    chart.ChartPositions[0][MO] = 1100000;
    chart.ChartPositions[0][MA] = 329460;  // 91:31
    chart.MidpointTable[0][SU][SU] = 300000;
    chart.MidpointTable[0][MO][SU] = 5460;  // 1:31, a square to MA
    chart.MidpointTable[0][MA][SU] = 500000;
    const std::vector<ArmRow> rows = ListMidpointArms(chart, Shown({SU, MO, MA}));
    ASSERT_EQ(rows.size(), 1u);
    const ArmRow& r = rows[0];
    const std::pair<int, const char*> expected[] = {
        {0, ""}, {3, "91.31"}, {4, "0.00"}, {5, "091.31"}, {6, "4"}, {7, "8"},
        {12, ""}, {13, "004"}, {14, "008"}, {15, "90"}, {16, "2"},
    };
    for (const auto& [k, text] : expected) EXPECT_EQ(ArmSubItemText(r, k), QLatin1String(text)) << k;
}

// Direct rows (i = k): the orb is times OrbFactor; midpoint rows keep the plain orb.
// SU 100000; MO 9000" behind it and MA 14500" ahead; MO/SU 10000" behind MA (a
// conjunction only with a doubled orb); MA/SU on MA itself (j = i is never listed).
// A 4:01 contact keeps its 4:01 orb with the wider orbs.
TEST(MidpointArms, OrbFactorWidensDirectRowsOnly) {
    engine::ChartState chart = BaseChart();
    chart.ChartPositions[0][SU] = 100000;
    chart.ChartPositions[0][MO] = 91000;
    chart.ChartPositions[0][MA] = 114500;
    chart.MidpointTable[0][SU][SU] = 100000;
    chart.MidpointTable[0][MO][SU] = 104500;
    chart.MidpointTable[0][MA][SU] = 114500;
    const ArmRequest q = Shown({SU, MO, MA});

    chart.OrbFactor = 1;
    EXPECT_TRUE(ListMidpointArms(chart, q).empty());

    chart.OrbFactor = 2;
    const std::vector<ArmRow> rows = ListMidpointArms(chart, q);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].point, MO);
    EXPECT_EQ(rows[1].point, MA);
    for (const ArmRow& r : rows) {
        EXPECT_TRUE(r.direct);
        EXPECT_EQ(r.partner, SU);
        EXPECT_EQ(r.colour, -1);
        EXPECT_EQ(ArmSubItemText(r, 8), QLatin1String("0"));
        EXPECT_EQ(ArmSubItemText(r, 9), QLatin1String("00"));
    }
    EXPECT_EQ(ArmSubItemText(rows[0], 2), F(SU) + R + u'=' + F(MO) + R);
    EXPECT_EQ(ArmSubItemText(rows[0], 4), QLatin1String("2.30"));
    EXPECT_EQ(ArmSubItemText(rows[1], 4), QLatin1String("-4.01"));
    EXPECT_EQ(ArmSubItemText(rows[1], 11), QLatin1String("0633500"));
}

// The midpoint from one ring, the point from another; each ring's own glyphs decide.
TEST(MidpointArms, RingsAndVisibility) {
    engine::ChartState chart = BaseChart();
    chart.ChartPositions[2][SU] = 400000;
    chart.MidpointTable[2][SU][SU] = 400000;
    chart.MidpointTable[2][MO][SU] = 20000;
    chart.MidpointTable[2][JU][SU] = 20000;
    chart.ChartPositions[1][MA] = 21000;       // on both midpoints
    chart.ChartPositions[1][MO] = 900000;
    chart.ChartPositions[1][JU] = 900000;
    chart.ChartPositions[0][MA] = 700000;      // the radix is not read
    ArmRequest q = Shown({SU, MO, MA, JU});
    q.midpointRing = 2;
    q.pointRing = 1;
    q.shown[2][JU] = false;   // JU hidden on the directed ring: no JU/SU midpoint
    q.shown[0][MA] = false;   // hidden on the radix only: MA of the transit still lists

    std::vector<ArmRow> rows = ListMidpointArms(chart, q);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ArmSubItemText(rows[0], 2), F(SU) + V + u'/' + F(MO) + V + u'=' + F(MA) + T);
    EXPECT_EQ(ArmSubItemText(rows[0], 4), QLatin1String("-0.16"));

    q.shown[1][MA] = false;
    EXPECT_TRUE(ListMidpointArms(chart, q).empty());
}

// With the reflected points: plain rows first, then the rows of the reflected j
// ("=-", "-" in sub-item 8, no colour), the visibility read from the reflected glyphs.
TEST(MidpointArms, ReflectedRowsFollowPlainRows) {
    engine::ChartState chart = BaseChart();
    chart.ChartPositions[0][SU] = 300000;
    chart.ChartPositions[0][MO] = 1100000;
    chart.ChartPositions[0][MA] = 1000;
    chart.ChartPositions[0][JU] = 900000;
    chart.MirrorPositions[0][MA] = 1200000;
    chart.MirrorPositions[0][JU] = 162500;      // 1000" behind MO/SU in class 1
    chart.MirrorPositions[0][SU] = 900000;
    chart.MirrorPositions[0][MO] = 900000;
    chart.MidpointTable[0][SU][SU] = 300000;
    chart.MidpointTable[0][MO][SU] = 1500;
    chart.MidpointTable[0][MA][SU] = 700000;
    chart.MidpointTable[0][JU][SU] = 700000;
    ArmRequest q = Shown({SU, MO, MA, JU});
    q.checkMirror = true;

    std::vector<ArmRow> rows = ListArmRows(chart, q);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].point, MA);
    EXPECT_FALSE(rows[0].reflected);
    const ArmRow& m = rows[1];
    EXPECT_TRUE(m.reflected);
    EXPECT_EQ(m.point, JU);
    EXPECT_EQ(ArmSubItemText(m, 2), F(SU) + R + u'/' + F(MO) + R + QStringLiteral("=-") + F(JU) + R);
    EXPECT_EQ(ArmSubItemText(m, 3), QLatin1String("45.08"));
    EXPECT_EQ(ArmSubItemText(m, 4), QLatin1String("0.16"));
    EXPECT_EQ(ArmSubItemText(m, 8), QLatin1String("-"));
    EXPECT_EQ(m.colour, -1);
    EXPECT_EQ(ListMirrorMidpointArms(chart, q).size(), 1u);

    q.mirrorShown[0][JU] = false;   // the reflected glyph hidden, the plain one shown
    EXPECT_EQ(ListArmRows(chart, q).size(), 1u);
    q.mirrorShown[0][JU] = true;
    q.checkMirror = false;
    EXPECT_EQ(ListArmRows(chart, q).size(), 1u);
}

// Without the hypothetical planets an arm among them still lists, against 0..13 only;
// an arm or a ring outside the window's range lists nothing.
TEST(MidpointArms, FactorRangeAndBadInput) {
    engine::ChartState chart = BaseChart();
    constexpr int HA = 15, KR = 17;
    for (int ring = 0; ring < 3; ++ring)
        for (int f = 0; f < 23; ++f) chart.ChartPositions[size_t(ring)][size_t(f)] = 700000;
    chart.ChartPositions[0][HA] = 100000;
    chart.ChartPositions[0][MO] = 100000;
    for (int f = 0; f < 22; ++f) chart.MidpointTable[0][size_t(f)][HA] = 1000000;
    chart.MidpointTable[0][HA][HA] = 100000;
    chart.MidpointTable[0][MA][HA] = 100100;
    chart.MidpointTable[0][KR][HA] = 100100;
    ArmRequest q = Shown({HA, MO, MA, KR}, HA);
    std::vector<ArmRow> rows = ListMidpointArms(chart, q);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].partner, MA);
    EXPECT_EQ(rows[0].point, MO);
    q.transNeptune = true;   // then also HA=MO and HA/KR=MO
    rows = ListMidpointArms(chart, q);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].partner, HA);
    EXPECT_EQ(rows[2].partner, KR);

    const int bad[][3] = {{22, 0, 0}, {-1, 0, 0}, {HA, 3, 0}, {HA, 0, -1}};
    for (const auto& [arm, r1, r2] : bad) {
        q.arm = arm;
        q.midpointRing = r1;
        q.pointRing = r2;
        EXPECT_TRUE(ListArmRows(chart, q).empty()) << arm << r1 << r2;
    }
}

// Header clicks: the same column again reverses an ascending order, another column
// sorts ascending; "..." reverses and sorts by j.
TEST(MidpointArmsSort, HeaderClicks) {
    ArmSort s;  // after a listing: key 7, ascending
    s = ClickArmColumn(s, 5);
    EXPECT_EQ(s.key, 11);
    EXPECT_FALSE(s.descending);
    s = ClickArmColumn(s, 5);
    EXPECT_TRUE(s.descending);
    s = ClickArmColumn(s, 5);
    EXPECT_FALSE(s.descending);
    s = ClickArmColumn(s, 5);
    s = ClickArmColumn(s, 4);
    EXPECT_EQ(s.key, 5);
    EXPECT_FALSE(s.descending);
    s = ClickArmColumn(s, 9);  // a hidden column keeps the key
    EXPECT_EQ(s.key, 5);
    EXPECT_EQ(ClickArmColumn(s, 2).key, 10);
    EXPECT_EQ(ClickArmColumn(s, 3).key, 13);
    s = ToggleArmSortOrder(s);
    EXPECT_EQ(s.key, 14);
    EXPECT_TRUE(s.descending);
}

// The keys order as the sub-item texts compare: j as text ("10" before "2"), the
// signed orb, the value as "000.00", and equal keys keep the list's order.
TEST(MidpointArmsSort, KeysOrderAsTheirTexts) {
    auto row = [](int j, Angle orb, Angle value, int n) {
        ArmRow r;
        r.arm = SU;
        r.partner = MO;
        r.point = int8_t(j);
        r.signedOrb = orb;
        r.value = value;
        r.aspectClass = int8_t(n);
        return r;
    };
    const std::vector<ArmRow> base = {row(2, 100, 1295999, 0), row(10, -2000, 36000, 8),
                                      row(3, 0, 360000, 9),    row(21, -30, 35999, 1)};
    auto order = [&base](ArmSort s) {
        std::vector<ArmRow> rows = base;
        SortArmRows(rows, s);
        QString out;
        for (const ArmRow& r : rows) out += QString::number(r.point) + u' ';
        return out.trimmed();
    };
    EXPECT_EQ(order({7, false}), QLatin1String("10 2 21 3"));
    EXPECT_EQ(order({14, false}), QLatin1String("2 3 10 21"));
    EXPECT_EQ(order({11, false}), QLatin1String("10 21 3 2"));
    EXPECT_EQ(order({11, true}), QLatin1String("2 3 21 10"));
    // 359.59 | 10.00 | 100.00 | 9.59
    EXPECT_EQ(order({5, false}), QLatin1String("21 10 3 2"));
    // sort classes 0, 0, 9, 3: the two of class 0 keep their order both ways
    EXPECT_EQ(order({10, false}), QLatin1String("2 10 21 3"));
    EXPECT_EQ(order({10, true}), QLatin1String("3 21 2 10"));
}

// The list below the toolbars: normal and "V" layouts at the design height (8010,
// correction 660), and a short window whose list stays 3150 high.
TEST(MidpointArmsLayout, ListHeightAndTextBox) {
    struct Case {
        int height;
        bool expanded;
        int list, top;
    } cases[] = {
        {8010, false, 4610, 5660},
        {8010, true, 6965, 9465},
        {6000, false, 3150, 3650},
        {3000, true, 3150, 4455},
    };
    for (const Case& c : cases) {
        const ArmListLayout l = LayoutBirth(c.height, 660, c.expanded);
        EXPECT_EQ(l.listHeight, c.list) << c.height << c.expanded;
        EXPECT_EQ(l.resultTop, c.top) << c.height << c.expanded;
    }
}
