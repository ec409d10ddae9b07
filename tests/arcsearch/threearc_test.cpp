// The three-factor relation lists (Ar/Br=Pv and Pr=Av/Bv) on hand-made charts: arcs
// and classes by hand (d = fixed - moving reduced into the modulus, the class of the
// fixed point against the moving one carried by the arc), the texts, keys and picks
// of the rows, the row counts per modulus, the glyphs shown, and what a hit click
// shows and marks.
#include "arcsearch/threearc.h"

#include "midpointchart.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace arcsearch;
using namespace arcsearchtest;

namespace {

// MC 100:00, SU 10:00, MO 50:00, JU 200:00. Natal midpoints: SU/MO 30:00, SU/JU
// 285:00 (the shorter arc, from JU over 0 degrees).
MidpointChart SmallChart() {
    MidpointChart c;
    c.atDeg(engine::MC, 100).atDeg(engine::SU, 10).atDeg(engine::MO, 50).atDeg(engine::JU, 200);
    return c.midpoints();
}

QString G(int code) { return QString(platform::GlyphChar(code)); }
// Factor glyphs (AR 178, then 190 + f), ring marks 213 (natal) and 214 (directed),
// aspect glyphs 226 conjunction, 231 semi-square, 229 square, 227 opposition.
QString F(int f) { return G(f == 0 ? 178 : 190 + f); }
const QString R0 = G(213), R2 = G(214);

using Builder = std::vector<RelationRow> (*)(const engine::ChartState&,
                                             const std::array<bool, engine::kFactorCount>&, ArcModulus, int);

struct Expected {
    int a, b, p, k;
    Angle arc;  // arc-seconds
    int cls;
};

void ExpectRows(const std::vector<RelationRow>& rows, std::initializer_list<Expected> expected, const char* what) {
    for (const Expected& e : expected) {
        const RelationRow* r = FindRow(rows, e.a, e.b, e.p, e.k);
        ASSERT_TRUE(r) << what << ": " << e.a << "/" << e.b << "=" << e.p << " k " << e.k;
        EXPECT_EQ(r->arc, e.arc) << what << ": " << e.a << "/" << e.b << "=" << e.p << " k " << e.k;
        EXPECT_EQ(r->cls, e.cls) << what << ": " << e.a << "/" << e.b << "=" << e.p << " k " << e.k;
    }
}

}  // namespace

TEST(ThreeFactorList, ArcsAndClassesByHand) {
    const MidpointChart chart = SmallChart();
    const auto m90 = ArcModulusOfOption(0), m2230 = ArcModulusOfOption(2);
    using engine::JU, engine::MC, engine::MO, engine::SU;

    // Ar/Br=Pv. SU/MO = 30 against SU: d = 20, SU directed by 20 stands on it.
    // Against MC: d = 30 - 100 = -70 -> 290 mod 90 = 20, MC directed at 120: square.
    // MO with itself against SU: 40, conjunction. JU with itself: 190 mod 90 = 10, SU
    // directed at 20 opposes JU. SU/JU = 285: 275 mod 90 = 5, SU at 15: 270 apart (6).
    const auto arbrarc = BuildArBrArcList(chart.state, chart.shown, m90, 0);
    ExpectRows(arbrarc,
               {{SU, MO, SU, 0, 20 * kDeg, 0},
                {SU, MO, MC, 0, 20 * kDeg, 2},
                {MO, MO, SU, 0, 40 * kDeg, 0},
                {JU, JU, SU, 0, 10 * kDeg, 4},
                {SU, JU, SU, 0, 5 * kDeg, 6}},
               "Ar/Br=Pv 90");
    // With 22:30 the base 20:00 and three more rows 22:30 apart; the odd multiples of
    // 22:30 from the midpoint are class 9.
    ExpectRows(BuildArBrArcList(chart.state, chart.shown, m2230, 0),
               {{SU, MO, SU, 0, 20 * kDeg, 0},
                {SU, MO, SU, 1, 153000, 9},
                {SU, MO, SU, 2, 65 * kDeg, 1},
                {SU, MO, SU, 3, 315000, 9}},
               "Ar/Br=Pv 22:30");

    // Pr=Av/Bv. MC against SU/MO: d = 70, the midpoint directed to 100 meets MC. SU
    // against it: -20 -> 340 mod 90 = 70, the midpoint at 100 squares SU. SU against
    // JU with itself: -190 -> 170 mod 90 = 80, JU directed at 280: 270 apart (6).
    ExpectRows(BuildBornAvBvList(chart.state, chart.shown, m90, 0),
               {{SU, MO, MC, 0, 70 * kDeg, 0}, {SU, MO, SU, 0, 70 * kDeg, 2}, {JU, JU, SU, 0, 80 * kDeg, 6}},
               "Pr=Av/Bv 90");

    // Rows by arc, the key repeating for every P.
    for (size_t i = 1; i < arbrarc.size(); ++i) EXPECT_LE(arbrarc[i - 1].arc, arbrarc[i].arc) << i;
}

TEST(ThreeFactorList, OnePointWithItselfHasOnlyItsMultiples) {
    // A = B = P: d = 0, no base row; 45 one row at 45:00, 22:30 three. One quarter circle
    // later (ArcTurns 1) the base row stands at 90:00, SU directed squaring itself.
    const MidpointChart chart = SmallChart();
    for (Builder build : {Builder(&BuildArBrArcList), Builder(&BuildBornAvBvList)}) {
        const auto count = [&](ArcModulus m, int turns) {
            int n = 0;
            for (const RelationRow& r : build(chart.state, chart.shown, m, turns))
                if (r.a == engine::SU && r.b == engine::SU && r.c == engine::SU) ++n;
            return n;
        };
        EXPECT_EQ(count(ArcModulusOfOption(0), 0), 0);
        EXPECT_EQ(count(ArcModulusOfOption(1), 0), 1);
        EXPECT_EQ(count(ArcModulusOfOption(2), 0), 3);
        ExpectRows(build(chart.state, chart.shown, ArcModulusOfOption(2), 0),
                   {{3, 3, 3, 1, 81000, 9}, {3, 3, 3, 2, 45 * kDeg, 1}, {3, 3, 3, 3, 243000, 9}}, "22:30");
        ExpectRows(build(chart.state, chart.shown, ArcModulusOfOption(0), 1), {{3, 3, 3, 0, 90 * kDeg, 2}},
                   "90, ArcTurns 1");
    }
}

TEST(ThreeFactorList, RowTextsKeysColoursAndPicks) {
    const MidpointChart chart = SmallChart();
    using engine::JU, engine::MC, engine::MO, engine::SU;
    const auto arbrarc = BuildArBrArcList(chart.state, chart.shown, ArcModulusOfOption(0), 0);
    const auto bornavbv = BuildBornAvBvList(chart.state, chart.shown, ArcModulusOfOption(0), 0);

    struct Case {
        const char* what;
        const RelationRow* row;
        QString text;
        int32_t colour;
        int kind;
    } cases[] = {
        // No blanks around the aspect glyph; A = B has no "/".
        {"SU/MO=MCv", FindRow(arbrarc, SU, MO, MC, 0), F(SU) + R0 + "/" + F(MO) + R0 + G(229) + F(MC) + R2, kColourRed, 3},
        {"MO=SUv", FindRow(arbrarc, MO, MO, SU, 0), F(MO) + R0 + G(226) + F(SU) + R2, kColourRed, 3},
        {"SU/JU=SUv", FindRow(arbrarc, SU, JU, SU, 0), F(SU) + R0 + "/" + F(JU) + R0 + G(229) + F(SU) + R2, kColourBlue, 3},
        // P plays no part in the colour.
        {"JU=SUv", FindRow(arbrarc, JU, JU, SU, 0), F(JU) + R0 + G(227) + F(SU) + R2, kColourDefault, 3},
        {"MCr=SU/MOv", FindRow(bornavbv, SU, MO, MC, 0), F(MC) + R0 + G(226) + F(SU) + R2 + "/" + F(MO) + R2, kColourRed, 4},
        {"SUr=JUv", FindRow(bornavbv, JU, JU, SU, 0), F(SU) + R0 + G(229) + F(JU) + R2, kColourDefault, 4},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.row) << c.what;
        EXPECT_EQ(RelationSubItemText(*c.row, 2), c.text) << c.what;
        EXPECT_EQ(RelationColour(*c.row, 2), c.colour) << c.what;
        EXPECT_EQ(RelationColour(*c.row, 3), c.colour) << c.what;
        // The arc to the minute with A, B and P: kind 3 or 4.
        const RelationHandBack back = RelationHandBackOf(*c.row);
        EXPECT_EQ(back.kind, c.kind) << c.what;
        EXPECT_EQ(back.arc, RelationSubItemText(*c.row, 3)) << c.what;
        EXPECT_EQ(back.entries[0], c.row->a) << c.what;
        EXPECT_EQ(back.entries[1], c.row->b) << c.what;
        EXPECT_EQ(back.entries[2], c.row->c) << c.what;
        for (size_t i = 3; i < back.entries.size(); ++i) EXPECT_FALSE(back.entries[i]) << c.what << " " << i;
    }

    // Positions of SU/MO = MCv: the key without P, P plain and two-digit, the class at 14.
    const RelationRow& row = *FindRow(arbrarc, SU, MO, MC, 0);
    const char* expected[16] = {"", "03040", nullptr, "20:00", "", "0072000", "20:00:00", "72000",
                                "", "3",     "4",     "1",     "01", "",       "2",        ""};
    for (int p = 0; p < 16; ++p) {
        if (!expected[p]) continue;
        EXPECT_EQ(RelationSubItemText(row, p), QString::fromLatin1(expected[p])) << "position " << p;
    }
    EXPECT_EQ(RelationSubItemText(*FindRow(arbrarc, SU, MO, SU, 0), 1), QStringLiteral("03040"));
    // "Date" sorts by P as two digits.
    EXPECT_EQ(ClickRelationColumn(kArBrArcRelationLayout, {}, 5).position, 12);
    EXPECT_EQ(ClickRelationColumn(kBornAvBvRelationLayout, {}, 5).position, 12);
}

TEST(ThreeFactorList, RowCountsPerModulusAndTheGlyphsShown) {
    // 6 points x 252 pairs (A 0..21, B 1..21, B >= A) = 1512 relations; in the spread
    // chart only A = B = P (P 1..5) lacks its base row.
    MidpointChart chart = SpreadChart();
    struct Case {
        int option, turns;
        size_t rows;
    } cases[] = {
        {0, 0, 1512 - 5}, {1, 0, 2 * 1512 - 5}, {2, 0, 4 * 1512 - 5}, {0, 1, 1512}, {2, 1, 4 * 1512},
    };
    for (Builder build : {Builder(&BuildArBrArcList), Builder(&BuildBornAvBvList)})
        for (const Case& c : cases)
            EXPECT_EQ(build(chart.state, chart.shown, ArcModulusOfOption(c.option), c.turns).size(), c.rows)
                << c.option << " " << c.turns;

    // The hypothetical planets and MO hidden: P 0..3, 5; A from 0..3, 5..13; B from
    // 1..3, 5..13: 12 + 78 pairs, 5 x 90 relations, four with no base row.
    chart.hide({14, 15, 16, 17, 18, 19, 20, 21, engine::MO});
    for (Builder build : {Builder(&BuildArBrArcList), Builder(&BuildBornAvBvList)}) {
        const auto rows = build(chart.state, chart.shown, ArcModulusOfOption(0), 0);
        EXPECT_EQ(rows.size(), size_t(450 - 4));
        for (const RelationRow& r : rows) {
            for (int f : {int(r.a), int(r.b), int(r.c)}) {
                EXPECT_TRUE(f <= 13 && f != engine::MO) << int(r.a) << "/" << int(r.b) << "=" << int(r.c);
            }
            EXPECT_LE(r.c, 5);
            EXPECT_GE(r.b, r.a);
        }
    }
}

TEST(ThreeFactorHits, ChosenHitCaptionAndMeaningText) {
    const MidpointChart chart = SmallChart();
    HitLookups lookups = StoreHitLookups();
    lookups.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    struct Case {
        const char* what;
        Builder build;
        const HitTextRule* rule;
        const char* reading;
    } cases[] = {
        {"Ar/Br=Pv", &BuildArBrArcList, &kArBrArcHitTexts, "SUr/MOr=MCv1, SUv2/MOv2=MCr"},
        {"Pr=Av/Bv", &BuildBornAvBvList, &kBornAvBvHitTexts, "SUv1/MOv1=MCr, SUr/MOr=MCv2"},
    };
    for (const Case& c : cases) {
        const auto rows = c.build(chart.state, chart.shown, ArcModulusOfOption(0), 0);
        HitRow hit;
        hit.relation = *FindRow(rows, engine::SU, engine::MO, engine::MC, 0);
        hit.layout = &kThreeFactorHitLayout;
        hit.day = QDate(2024, 3, 5).toJulianDay();

        const ChosenHit chosen = ChosenHitOf(hit);
        EXPECT_EQ(chosen.date, QDate(2024, 3, 5)) << c.what;
        EXPECT_EQ(chosen.a, engine::SU) << c.what;
        EXPECT_EQ(chosen.b, engine::MO) << c.what;
        EXPECT_EQ(chosen.third, std::optional<int>(engine::MC)) << c.what;

        // Relation, three blanks, the arc to the second, three blanks, the date.
        EXPECT_EQ(HitCaption(hit, *c.rule),
                  RelationSubItemText(hit.relation, 2) + "   " + RelationSubItemText(hit.relation, 6) + "   05/03/2567")
            << c.what;
        // The picture SU/MO=MC (mode 2, codes + 1), the pair, the reading line.
        EXPECT_EQ(HitMeaningText(hit, *c.rule, lookups),
                  QStringLiteral("อาทิตย์/จันทร์=เมอริเดียน\r\nM2:4,5,2\r\n\r\nอาทิตย์/จันทร์\r\nM3:4,5,0\r\n\r\n") +
                      QString::fromLatin1(c.reading))
            << c.what;
    }
}

TEST(ThreeFactorHits, MarksOfTheMidpointFigure) {
    engine::ChartState state;
    state.ChartPositions[0][engine::SU] = 10 * kDeg;
    state.ChartPositions[0][engine::MO] = 50 * kDeg;
    state.ChartPositions[0][engine::MC] = 100 * kDeg;
    state.MidpointTable[0][engine::MO][engine::SU] = 30 * kDeg;
    state.ChartPositions[2][engine::SU] = 30 * kDeg;
    state.ChartPositions[2][engine::MO] = 70 * kDeg;
    state.ChartPositions[2][engine::MC] = 120 * kDeg;
    state.MidpointTable[2][engine::MO][engine::SU] = 50 * kDeg;
    HitRow hit;
    hit.relation.a = engine::SU;
    hit.relation.b = engine::MO;
    hit.relation.c = engine::MC;
    hit.day = QDate(2024, 3, 5).toJulianDay();

    const auto expectMarks = [](const HitMarks& m, std::vector<std::array<int, 3>> circles, Angle mid,
                                std::vector<std::array<Angle, 3>> lines, std::optional<int> aspects,
                                const char* what) {
        ASSERT_EQ(m.circles.size(), circles.size()) << what;
        for (size_t i = 0; i < circles.size(); ++i) {
            EXPECT_EQ(m.circles[i].marker, circles[i][0]) << what << " circle " << i;
            EXPECT_EQ(m.circles[i].ring, circles[i][1]) << what << " circle " << i;
            EXPECT_EQ(m.circles[i].factor, circles[i][2]) << what << " circle " << i;
        }
        EXPECT_EQ(m.picturePoint, std::optional<Angle>(mid)) << what;
        ASSERT_EQ(m.lines.size(), lines.size()) << what;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(m.lines[i].line, lines[i][0]) << what << " line " << i;
            EXPECT_EQ(m.lines[i].from, lines[i][1]) << what << " line " << i;
            EXPECT_EQ(m.lines[i].to, lines[i][2]) << what << " line " << i;
        }
        EXPECT_EQ(m.aspectsOf, aspects) << what;
    };
    // Ar/Br=Pv: natal SU, natal MO, directed MC; the natal midpoint 30 joined to
    // directed MC 120; the aspects of directed MC.
    expectMarks(ArBrArcHitMarks(hit, state), {{0, 0, engine::SU}, {1, 0, engine::MO}, {3, 2, engine::MC}}, 30 * kDeg,
                {{9, 30 * kDeg, 120 * kDeg}, {6, 10 * kDeg, 50 * kDeg}, {7, 10 * kDeg, 30 * kDeg}, {8, 50 * kDeg, 30 * kDeg}},
                engine::MC, "Ar/Br=Pv");
    // Pr=Av/Bv: directed SU, directed MO, natal MC; the directed midpoint 50 joined to
    // natal MC 100; no aspect step.
    expectMarks(BornAvBvHitMarks(hit, state), {{0, 2, engine::SU}, {1, 2, engine::MO}, {3, 0, engine::MC}}, 50 * kDeg,
                {{9, 50 * kDeg, 100 * kDeg}, {6, 30 * kDeg, 70 * kDeg}, {7, 30 * kDeg, 50 * kDeg}, {8, 70 * kDeg, 50 * kDeg}},
                std::nullopt, "Pr=Av/Bv");

    // A factor outside the tables marks nothing.
    hit.relation.c = 40;
    EXPECT_TRUE(ArBrArcHitMarks(hit, state).circles.empty());
    EXPECT_FALSE(ArBrArcHitMarks(hit, state).picturePoint);
    EXPECT_TRUE(BornAvBvHitMarks(hit, state).lines.empty());
}
