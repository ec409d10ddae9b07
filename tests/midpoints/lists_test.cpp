// The list builders of the formula listing: row counts over every shown factor,
// and hand-checked rows on a small chart with hidden and reflected factors.
// Glyph codes: factor 0 is 178, factor f >= 1 is 190 + f; ring marks radix 213,
// transit 215, directed 214; char 149 marks an aspect, 217 the symbol font's "2".
#include "midpoints/formulalists.h"

#include "engine/aspects.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace midpoints;

namespace {

QString G(int code) { return QString(platform::GlyphChar(code)); }
QString F(int factor) { return G(factor == 0 ? 178 : 190 + factor); }
const QString R = G(213), T = G(215), V = G(214);
constexpr int8_t N = kFactorNone;

engine::ChartState BaseChart() {
    engine::ChartState c;
    engine::InitAspectTables(c);
    return c;
}

FormulaRequest AllShown(int type, bool transNeptune = false) {
    FormulaRequest q;
    q.type = type;
    q.transNeptune = transNeptune;
    q.shown.fill(true);
    q.shown[22] = true;  // never listed all the same
    return q;
}

// Radix: AR 0, MC 50001, SU 200000, MO 526000, JU 1000000. Of these pairs only SU and
// MO (326000 apart, a square) stand in aspect. Shown: AR, MC, SU, MO, JU; AS and the
// rest hidden. Directed: everything 30000 further (AR holds the arc). Transit MO
// 100000, JU 700000.
struct SmallChart {
    engine::ChartState chart = BaseChart();
    FormulaRequest q;

    SmallChart() {
        const std::pair<int, engine::Angle> radix[] = {{0, 0}, {1, 50001}, {3, 200000}, {4, 526000}, {9, 1000000}};
        for (auto [f, p] : radix) {
            chart.ChartPositions[0][size_t(f)] = p;
            chart.ChartPositions[2][size_t(f)] = p + 30000;
            q.shown[size_t(f)] = true;
        }
        chart.ChartPositions[0][2] = 700000;  // AS, hidden
        chart.ChartPositions[1][4] = 100000;
        chart.ChartPositions[1][9] = 700000;
        chart.MidpointTable[0][4][3] = 363000;  // SU/MO
        chart.MidpointTable[0][3][4] = 999;     // the other half of the square is not read
        chart.MirrorPositions[0][3] = 1096000;
        chart.MirrorPositions[0][4] = 770000;
        q.transNeptune = false;
    }
    std::vector<FormulaRow> List(int type, int ring = 0) {
        q.type = type;
        FormulaList out;
        if (type % 2 == 1)
            ListMidpointFormulas(chart, q, ring, out);
        else
            ListSumDiffFormulas(chart, q, ring, out);
        return out.rows;
    }
};

const FormulaRow* Find(const std::vector<FormulaRow>& rows, std::array<int8_t, 3> f, bool reflected = false,
                       RowShape shape = RowShape::Pair, int ring = -1) {
    for (const FormulaRow& r : rows)
        if (r.f == f && r.reflected == reflected && r.shape == shape && (ring < 0 || r.ring == ring)) return &r;
    return nullptr;
}

}  // namespace

TEST(FormulaLists, RowCountsOverEveryShownFactorOfOneRing) {
    // 14 factors (0..13). Pairs: 13 singles (AR never alone) + C(14,2) = 91 pairs; "A"
    // 13 singles + the AR row; differences 14 x 13 ordered pairs, "3A-B" without A = AR
    // 13 x 13; Sun minus transit 12 transit factors for each of two Suns.
    // Pictures: A = B with 13 C (182) + 91 pairs A < B with 12 C (1092) = 1274; A <= B < C:
    // 91 (A = B) + C(14,3) 364 = 455; three different factors once 364; midpoint
    // pairs A <= B (105) x 14 C less A = B = C = 1456; A < B with any C 91 x 14 = 1274;
    // A < B <= C: 91 + 364 = 455. Pictures add 14 single rows.
    const std::pair<int, int> cases[] = {
        {0, 104},    {2, 91},     {10, 14},    {4, 182},    {6, 169},    {8, 182},    {12, 182},   {14, 182},
        {16, 182},   {18, 182},   {20, 24},    {1, 14 + 1274}, {3, 14 + 455}, {5, 14 + 364}, {7, 14 + 364},
        {9, 1456},   {11, 1274},  {13, 1274},  {15, 1274},  {17, 455},
    };
    const engine::ChartState chart = BaseChart();
    for (auto [type, count] : cases) {
        FormulaList out;
        if (type % 2 == 1)
            ListMidpointFormulas(chart, AllShown(type), 0, out);
        else
            ListSumDiffFormulas(chart, AllShown(type), 0, out);
        EXPECT_EQ(int(out.rows.size()), count) << "type " << type;
        for (const FormulaRow& r : out.rows) {
            ASSERT_TRUE(r.f[0] <= 13 && r.f[1] <= 13 && (r.f[2] <= 13 || r.f[2] == N)) << "type " << type;
            ASSERT_EQ(r.type, type);
        }
        if (type % 2 == 1) {
            EXPECT_EQ(out.triples, 14 * 14 * 14) << type;
        }
    }
    // 22 factors (factor 22 never): 21 singles + C(22,2) = 231 pairs.
    FormulaList wide;
    ListSumDiffFormulas(chart, AllShown(0, true), 0, wide);
    EXPECT_EQ(wide.rows.size(), 21u + 231u);
}

TEST(FormulaLists, ProgressOfTheThreeFactorScan) {
    const engine::ChartState chart = BaseChart();
    FormulaList narrow, wide;
    ListMidpointFormulas(chart, AllShown(1), 0, narrow);
    ListMidpointFormulas(chart, AllShown(1, true), 0, wide);
    EXPECT_EQ(narrow.triples, 2744);
    EXPECT_EQ(ProgressValue(narrow.triples), 28);  // 2744 / 9700 = 28.3 %
    EXPECT_EQ(wide.triples, 10648);
    EXPECT_EQ(ProgressValue(9700), 100);
    EXPECT_EQ(ProgressValue(wide.triples), 100);
}

TEST(FormulaLists, PairRowsWithHiddenAndReflectedFactors) {
    SmallChart s;
    // Five shown factors: MC, SU, MO, JU alone and C(5,2) = 10 pairs; AS hidden.
    std::vector<FormulaRow> rows = s.List(0);
    EXPECT_EQ(rows.size(), 14u);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const FormulaRow& r) { return r.f[0] == 2 || r.f[1] == 2; }));
    EXPECT_EQ(Find(rows, {0, 0, N}, false, RowShape::Single), nullptr);

    const FormulaRow* square = Find(rows, {3, 4, N});
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->value, 363000);
    EXPECT_EQ(square->cols, (std::array<Angle, 3>{363000, 39000, 39000}));
    EXPECT_EQ(FormulaText(*square), F(3) + R + "/" + F(4) + R + " " + G(149));
    EXPECT_EQ(RowKeyText(*square), u"103040-0");
    EXPECT_EQ(Column1KeyText(*square), u"003");
    EXPECT_EQ(square->colour, kColourRed);
    const FormulaRow* plain = Find(rows, {1, 9, N});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(FormulaText(*plain), F(1) + R + "/" + F(9) + R);
    EXPECT_EQ(Column1KeyText(*plain), u"101");
    EXPECT_EQ(plain->colour, kColourBlue);
    const FormulaRow* moon = Find(rows, {4, 4, N}, false, RowShape::Single);
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->value, 526000);
    EXPECT_EQ(RowKeyText(*moon), u"000040-0");

    // A+B: the sum, no singles.
    const std::vector<FormulaRow> sums = s.List(2);
    EXPECT_EQ(sums.size(), 10u);
    EXPECT_EQ(Find(sums, {4, 9, N})->value, 230000);  // 1526000 - 1296000

    // Reflected rows need both mirror boxes; reflected AR, SU, MO shown.
    s.q.mirrorShown[0] = s.q.mirrorShown[3] = s.q.mirrorShown[4] = true;
    s.q.checkMirror = true;
    EXPECT_EQ(s.List(0).size(), 14u);
    s.q.mainCheckMirror = true;
    rows = s.List(0);
    // + SU and MO reflected alone (AR has none) + AR/SU, AR/MO, SU/MO reflected.
    EXPECT_EQ(rows.size(), 14u + 2u + 3u);
    EXPECT_EQ(Find(rows, {0, 0, N}, true, RowShape::Single), nullptr);
    const FormulaRow* mirrorSun = Find(rows, {3, 3, N}, true, RowShape::Single);
    ASSERT_NE(mirrorSun, nullptr);
    EXPECT_EQ(mirrorSun->value, 1096000);  // -200000 on the circle
    EXPECT_EQ(FormulaText(*mirrorSun), "-" + F(3) + R);
    EXPECT_EQ(RowKeyText(*mirrorSun), u"000031-0");
    const FormulaRow* mirrorPair = Find(rows, {3, 4, N}, true);
    ASSERT_NE(mirrorPair, nullptr);
    // 304:27 and 213:53 meet on the shorter arc at 259:10 = 933000; the aspect is the direct square.
    EXPECT_EQ(mirrorPair->value, 933000);
    EXPECT_EQ(FormulaText(*mirrorPair), "(" + F(3) + R + "/" + F(4) + R + ") " + G(149));
    EXPECT_EQ(SubItemText(*mirrorPair, 15), u"1");
    EXPECT_EQ(RowKeyText(*mirrorPair), u"103041-0");

    // "A": the four shown factors but AR, AR's row (B = MC) and the two reflected singles.
    rows = s.List(10);
    EXPECT_EQ(rows.size(), 4u + 1u + 2u);
    const FormulaRow* ar = Find(rows, {0, 1, N}, false, RowShape::Single);
    ASSERT_NE(ar, nullptr);
    EXPECT_EQ(ar->value, 0);
    s.q.shown[1] = false;  // without MC no AR row
    rows = s.List(10);
    EXPECT_EQ(rows.size(), 3u + 2u);
    EXPECT_EQ(Find(rows, {0, 1, N}, false, RowShape::Single), nullptr);
}

TEST(FormulaLists, DifferenceAndSunTransitRows) {
    SmallChart s;
    struct Case {
        int type, ring;
        std::array<int8_t, 3> f;
        RowShape shape;
        Angle value;
        QString text, key;
        int32_t colour;
    };
    const Case cases[] = {
        // AR on the radix ring: JU alone with its own value; on the directed ring in full (AR holds the arc)
        {4, 0, {9, 0, N}, RowShape::Alone, 1000000, F(9) + R, "109000-0", kColourBlue},
        {4, 2, {9, 0, N}, RowShape::Pair, 1000000, F(9) + V + "-" + F(0) + V, "109000-1", kColourBlue},
        {4, 0, {4, 3, N}, RowShape::Pair, 326000, F(4) + R + "-" + F(3) + R + " " + G(149), "104030-0", kColourRed},
        {4, 0, {3, 4, N}, RowShape::Pair, 970000, F(3) + R + "-" + F(4) + R + " " + G(149), "103040-0", kColourRed},
        // 3 x 1000000 - 526000 = 2474000 -> 1178000
        {6, 0, {9, 4, N}, RowShape::Pair, 1178000, "3" + F(9) + R + "-" + F(4) + R, "109040-0", kColourBlue},
        // 2 x 200000 - 1000000 + 1296000
        {8, 0, {3, 9, N}, RowShape::Pair, 696000, "2" + F(3) + R + "-" + F(9) + R, "103090-0", kColourBlue},
        // halves to even: 50001 / 2 -> 25000, 475999 / 2 -> 238000
        {12, 0, {1, 0, N}, RowShape::Pair, 25000, "(" + F(1) + R + "-" + F(0) + R + ")/2", "101000-0", kColourRed},
        {12, 0, {4, 1, N}, RowShape::Pair, 238000, "(" + F(4) + R + "-" + F(1) + R + ")/2", "104010-0", kColourRed},
        // 200000 - transit 700000 + 1296000, listed for the directed ring
        {14, 2, {3, 9, N}, RowShape::Pair, 796000, F(3) + R + "-" + F(9) + T, "103090-1", kColourBlue},
        // 2 x 526000 - 2 x 1000000 + 2592000 = 1644000 -> 348000
        {16, 0, {4, 9, N}, RowShape::Pair, 348000, "2" + F(4) + R + "-2" + F(9) + R, "104090-0", kColourBlue},
        // directed SU 230000 - transit MO 100000 (the Sun's ring whatever ring is asked), and
        // the radix Sun; JU not personal
        {20, 2, {3, 4, N}, RowShape::Pair, 130000, F(3) + V + "-" + F(4) + T, "103040-1", kColourRed},
        {20, 0, {3, 9, N}, RowShape::Pair, 796000, F(3) + R + "-" + F(9) + T, "103090-0", kColourDefault},
    };
    for (const Case& c : cases) {
        const std::vector<FormulaRow> rows = s.List(c.type, c.type == 20 ? 1 : c.ring);
        const std::string what = c.key.toStdString() + " type " + std::to_string(c.type);
        const FormulaRow* r = Find(rows, c.f, false, c.shape, c.ring);
        ASSERT_NE(r, nullptr) << what;
        EXPECT_EQ(r->value, c.value) << what;
        EXPECT_EQ(FormulaText(*r), c.text) << what;
        EXPECT_EQ(RowKeyText(*r), c.key) << what;
        EXPECT_EQ(r->colour, c.colour) << what;
    }
    // Five shown factors: 20 ordered pairs, 16 without AR first for 3A-B; Sun minus
    // transit ignores the glyphs (12 + 12); AS stays out of the others.
    EXPECT_EQ(s.List(4).size(), 20u);
    EXPECT_EQ(s.List(6).size(), 16u);
    EXPECT_EQ(s.List(14, 1).size(), 20u);
    const std::vector<FormulaRow> sun = s.List(20, 1);
    EXPECT_EQ(sun.size(), 24u);
    EXPECT_EQ(std::count_if(sun.begin(), sun.end(), [](const FormulaRow& r) { return r.ring == 2; }), 12);
    EXPECT_EQ(Find(s.List(14, 2), {3, 9, N})->ring, 2);
    EXPECT_EQ(Column1KeyText(*Find(s.List(4), {9, 0, N}, false, RowShape::Alone)), u"");
}

TEST(FormulaLists, ThreeFactorRowsAndRunningNumbers) {
    SmallChart s;
    // Five shown factors: 5 singles; A = B with 4 others (20) and 10 pairs with 3 (30).
    std::vector<FormulaRow> rows = s.List(1);
    EXPECT_EQ(rows.size(), 55u);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(),
                             [](const FormulaRow& r) { return r.f[0] == 2 || r.f[1] == 2 || r.f[2] == 2; }));
    // Numbers: AR alone 1, AR's 16 combinations 2..17, MC alone 18, MC+MC-x 19..22,
    // MC+SU-AR 23, MC+SU-MO 24, MC+SU-JU 25.
    const FormulaRow* sum = Find(rows, {1, 3, 9}, false, RowShape::Triple);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(RowKeyText(*sum), u"100025");
    EXPECT_EQ(sum->value, 546001);  // 50001 + 200000 - 1000000 + 1296000
    EXPECT_EQ(FormulaText(*sum), F(1) + "+" + F(3) + "-" + F(9) + R);
    EXPECT_EQ(sum->colour, kColourBlue);
    EXPECT_EQ(RowKeyText(*Find(rows, {1, 1, 1}, false, RowShape::Single)), u"000018");

    // SU/MO = 363000, with MC: (363000 + 50001) / 2 = 206500.5 -> 206500. The number
    // counts combinations of the skip rule: MC's run ends at 31, SU alone 32, SU+SU-x
    // 33..36, SU, MO with AR 37, with MC 38.
    rows = s.List(7);
    EXPECT_EQ(rows.size(), 5u + 10u);  // C < A < B: C(5,3)
    const FormulaRow* dbl = Find(rows, {3, 4, 1}, false, RowShape::Triple);
    ASSERT_NE(dbl, nullptr);
    EXPECT_EQ(dbl->value, 206500);
    EXPECT_EQ(RowKeyText(*dbl), u"100038");
    EXPECT_EQ(FormulaText(*dbl), F(3) + "/" + F(4) + "//" + F(1) + R);
    EXPECT_EQ(dbl->colour, kColourRed);

    struct Case {
        int type;
        std::array<int8_t, 3> stored;
        Angle value;
        QString text;
        int32_t colour;
    };
    const Case cases[] = {
        // MO/MO - JU: 526000 - 1000000 < 0, + 1296000; written without the slash
        {9, {4, 4, 9}, 822000, F(4) + "-" + F(9) + R, kColourBlue},
        // SU/MO + JU = 1363000 -> 67000
        {11, {3, 4, 9}, 67000, F(3) + "/" + F(4) + "+" + F(9) + R, kColourBlue},
        // JU - SU/MO = 637000, stored midpoint pair first
        {13, {3, 4, 9}, 637000, F(9) + "-" + F(3) + "/" + F(4) + R, kColourBlue},
        // 50001 + 526000 - 2 x 1000000 + 1296000 < 0, + 1296000 = 1168001
        {15, {1, 4, 9}, 1168001, F(1) + "+" + F(4) + "-" + G(217) + F(9) + R, kColourBlue},
        // 2 x 50001 - 200000 - 1000000 + 1296000 = 196002
        {17, {1, 3, 9}, 196002, G(217) + F(1) + "-" + F(3) + "-" + F(9) + R, kColourBlue},
        // 200000 - 526000 - 50001 + 1296000; C < A < B
        {5, {3, 4, 1}, 919999, F(3) + "-" + F(4) + "-" + F(1) + R, kColourRed},
    };
    for (const Case& c : cases) {
        rows = s.List(c.type);
        const FormulaRow* r = Find(rows, c.stored, false, RowShape::Triple);
        ASSERT_NE(r, nullptr) << c.type;
        EXPECT_EQ(r->value, c.value) << c.type;
        EXPECT_EQ(FormulaText(*r), c.text) << c.type;
        EXPECT_EQ(r->colour, c.colour) << c.type;
        EXPECT_EQ(SubItemText(*r, 15), u"") << c.type;
    }
    // The midpoint-and-factor family has no single rows.
    rows = s.List(9);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const FormulaRow& r) { return r.shape == RowShape::Single; }));
    // A special list before: the pictures lose their single rows.
    s.q.specialListActive = true;
    EXPECT_EQ(s.List(1).size(), 50u);
}

TEST(FormulaLists, RefreshListsTheRingsInTheWindowOrder) {
    SmallChart s;
    s.q.ringButtons = {true, true, true};
    s.q.directedShown = s.q.transitShown = true;
    s.q.sort = {FormulaSortKey::RowKey, false};
    s.q.type = 0;
    std::vector<FormulaRow> rows = RefreshFormulaList(s.chart, s.q).rows;
    ASSERT_EQ(rows.size(), 4u * 14u);  // radix, directed, second directed, transit
    // One picture's rows side by side: no suffix (second directed), -0, -1 (directed), -3 (transit).
    EXPECT_EQ(RowKeyText(rows[0]), u"000010");
    EXPECT_EQ(RowKeyText(rows[1]), u"000010-0");
    EXPECT_EQ(RowKeyText(rows[2]), u"000010-1");
    EXPECT_EQ(RowKeyText(rows[3]), u"000010-3");

    // Odd types: the same key in every ring, kept in generation order radix, directed, transit.
    s.q.type = 1;
    rows = RefreshFormulaList(s.chart, s.q).rows;
    ASSERT_EQ(rows.size(), 3u * 55u);
    EXPECT_EQ((std::vector<int>{rows[0].ring, rows[1].ring, rows[2].ring}), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(RowKeyText(rows[2]), u"000001");

    // A ring button without its ring on the main wheel lists nothing; none pressed, nothing.
    s.q.directedShown = false;
    s.q.transitShown = false;
    EXPECT_EQ(RefreshFormulaList(s.chart, s.q).rows.size(), 55u);
    s.q.ringButtons = {false, false, false};
    EXPECT_TRUE(RefreshFormulaList(s.chart, s.q).rows.empty());
    s.q.ringButtons = {true, false, false};
    s.q.type = 19;
    EXPECT_TRUE(RefreshFormulaList(s.chart, s.q).rows.empty());
}

TEST(FormulaLists, SpecialListsKeepHardAspects) {
    SmallChart s;
    // "/": SU+SU-MO = 1170000 against SU/MO = 363000: 36000 and 39000 in 45 degrees, 3000
    // apart in class 5 (orb 3900); in 22.5 degrees the same distance, class 5 = 225 degrees.
    FormulaList slash;
    s.q.type = 30;
    ListMidpointsToPoint(s.chart, s.q, 0, slash);
    EXPECT_EQ(slash.triples, 125);
    const FormulaRow* r = Find(slash.rows, {3, 3, 4}, false, RowShape::Special);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cols, (std::array<Angle, 3>{1170000, 363000, 3000}));
    EXPECT_EQ(r->value, 1170000);
    EXPECT_EQ(FormulaText(*r), F(3) + F(3) + F(4) + R + " " + engine::Aspects().AspectGlyphs45[5]);
    EXPECT_EQ(SubItemText(*r, 13), u"225");
    EXPECT_EQ(r->colour, kColourRed);
    for (size_t i = 0; i < slash.rows.size(); ++i) {
        const FormulaRow& row = slash.rows[i];
        EXPECT_EQ(row.number, int(i) + 1);
        EXPECT_TRUE(row.f[0] <= row.f[1] && row.f[2] != row.f[0] && row.f[2] != row.f[1]);
    }

    // "=": the plain square SU-MO, listed once with each factor first.
    FormulaList eq;
    s.q.type = 31;
    ListMidpointsOnDial(s.chart, s.q, 0, eq);
    const FormulaRow* sm = Find(eq.rows, {3, 3, 4}, false, RowShape::Special);
    const FormulaRow* ms = Find(eq.rows, {4, 4, 3}, false, RowShape::Special);
    ASSERT_TRUE(sm && ms);
    EXPECT_EQ(sm->cols, (std::array<Angle, 3>{200000, 526000, 2000}));
    EXPECT_EQ(FormulaText(*sm), F(3) + engine::Aspects().AspectGlyphs45[2] + F(4) + R);
    EXPECT_EQ(SubItemText(*sm, 13), u"90");

    // SU and MO alone, 22:30 apart: a hit only in the 22.5-degree module.
    s.q.shown.fill(false);
    s.q.shown[3] = s.q.shown[4] = true;
    s.chart.ChartPositions[1][3] = 100000;
    s.chart.ChartPositions[1][4] = 181000;
    s.q.listRing = 2;  // the directed choice lists the transit ring
    FormulaList none = ListSpecialFormula(s.chart, s.q);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.triples, 8);
    s.q.chkOrb2230 = true;
    const std::vector<FormulaRow> rows = RefreshFormulaList(s.chart, s.q).rows;
    ASSERT_EQ(rows.size(), 2u);
    for (const FormulaRow& row : rows) {
        EXPECT_EQ(row.ring, 1);
        EXPECT_EQ(SubItemText(row, 13), u"22.5");
        EXPECT_EQ(row.cols[2], 0);
        EXPECT_TRUE(FormulaText(row).contains(engine::Aspects().AspectGlyphs45[9]));
    }
    // Nothing shown: empty, no triple counted.
    s.q.shown.fill(false);
    FormulaList empty = ListSpecialFormula(s.chart, s.q);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.triples, 0);
}
