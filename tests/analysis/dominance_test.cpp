// Dominance: the score terms over hand-placed positions (values worked by hand from the
// weights, class orbs and factors), one chart worked through end to end, and the
// neighbour pairs.
#include "analysis/dominance.h"

#include "engine/nametables.h"

#include <gtest/gtest.h>

using namespace analysis;
using engine::Angle;

namespace {

// Positions are whole seconds of arc, so the circle closes at 360 x 3600 = 1296000, and a case
// such as 1294200 lies half a degree before 0 Aries.
constexpr Angle D = 3600;  // one degree
// Plain int copies of the engine's factor numbers, so the case tables below can hold them in int
// fields and cast them to array indices.
enum : int { AR = engine::AR, MC = engine::MC, AS = engine::AS, SU = engine::SU, MO = engine::MO, NO = engine::NO,
             ME = engine::ME, VE = engine::VE, MA = engine::MA, JU = engine::JU, SA = engine::SA, UR = engine::UR,
             NE = engine::NE, PL = engine::PL, CU = engine::CU };

// One point to place: the factor number indexes the position array, pos is in seconds of arc.
struct Placed {
    int factor;
    Angle pos;
};

// Every point at 0 except the ones given; the terms under test read only those.
DominancePositions Positions(std::initializer_list<Placed> placed) {
    DominancePositions p{};
    // Entries are written in order, so a factor given twice keeps its last position. The callers
    // put the scored body last for that reason.
    for (const auto& x : placed) p[size_t(x.factor)] = x.pos;
    return p;
}

// All bodies at `at`, then the ones given moved.
DominancePositions Cluster(Angle at, std::initializer_list<Placed> moved) {
    DominancePositions p{};
    // Fills the 19 bodies from SU to PO, which relies on their factor numbers being contiguous.
    // AR, MC and AS stay at 0, and several cases below put ME near 0 to show that they do not
    // count as bodies.
    for (int f = SU; f <= engine::PO; ++f) p[size_t(f)] = at;
    for (const auto& x : moved) p[size_t(x.factor)] = x.pos;
    return p;
}

// Each value is (orb - distance) / orb x 100 x M x N x the body's weight, where distance is
// measured from the nearest multiple of 22.5 degrees (81000). At half the 7230 orb, 3615 / 7230 x
// 100 x 10 x 10 x 0.99 = 4950. The result falls linearly and is already 0 at the orb itself. The
// Sun cases depend on fixed steps, not on the distance: 100000 and 100020 both divide by 45 to
// 2222 and score 0, while 99990 gives 2222 and 100035 gives 2223, so that pair scores.
TEST(Dominance, GroupScoreInTheModuleOf22AndAHalfDegrees) {
    struct Case { int f; Angle pf; int g; Angle pg; double expect; const char* what; } cases[] = {
        {MO, 100000, MC, 100000, 9900, "conjunction at distance 0: 100 x 10 x 10 x 0.99"},
        {MO, 103615, MC, 100000, 4950, "half the orb"},
        {MO, 107230, MC, 100000, 0, "exactly at the orb"},
        {MO, 107231, MC, 100000, 0, "past the orb"},
        {MO, 1294200, MC, 1815, 4950, "across 0 Aries: class 8 like a conjunction"},
        {MO, 100000 + 90 * D, MC, 100000, 8910, "square, M 9"},
        {MO, 100000 + 90 * D + 2715, MC, 100000, 4455, "square at half its 1°30'30\" orb"},
        {MO, 100000 + 45 * D, MC, 100000, 8415, "semi-square, M 8.5"},
        {MO, 100000 + 180 * D, MC, 100000, 9652.5, "opposition, M 9.75"},
        {MO, 100000 + 81000, MC, 100000, 5940, "22.5 degrees, class 9, M 6"},
        {MO, 100000 + 81000 + 1000, MC, 100000, 2694.0983606557365, "class 9 orb 0°30'30\""},
        {MO, 100000 + 81000 + 1830, MC, 100000, 0, "class 9 at its orb"},
        {MO, 100000, AR, 100000, 3564, "AR: M 6, N 6"},
        {MO, 100000 + 45 * D, AR, 100000, 1782, "AR, odd class: M 3"},
        {MO, 100000 + 81000, AR, 100000, 594, "AR, class 9: M 1"},
        {CU, 100000, AR, 100000, 1575, "hypothetical with AR: M halved"},
        {CU, 100000, MC, 100000, 8750, "hypothetical with MC: M not halved"},
        {SU, 100020, AS, 100000, 0, "Sun in the same 45-second step as AS"},
        {SU, 99990, AS, 100035, 8943.983402489626, "Sun 45 seconds off, in the step before"},
        {SU, 100000, MC, 100030, 0, "Sun in the same 45-second step as MC (2222 x 45 .. 2223 x 45 - 1)"},
        {SU, 10, MO, 162005, 0, "Sun and Moon in the same 15-second step of 45 degrees"},
        {MO, 162005, SU, 10, 0, "the same, Moon first"},
        {SU, 10, MO, 162020, 4238.292011019284, "next 15-second step: semi-square, N 5"},
        {SU, 100000, SU, 100000, 0, "the body with itself"},
    };
    for (const auto& c : cases) {
        // The reference point g goes in first and the scored body f second; in the case of the
        // body with itself both entries write the same slot.
        DominancePositions p = Positions({{c.g, c.pg}, {c.f, c.pf}});
        EXPECT_NEAR(DominanceGroupScoreA(p, c.f, c.g), c.expect, 1e-6) << c.what;
    }
}

// The second term works in steps of 30 degrees with one orb of 1830 for all of them: (1830 -
// distance) / 1830 x 50 x h x k x weight. Across 0 Aries the two points are 20 seconds apart, so
// 1810 / 1830 x 990 = 979.18. With AR the hypothetical's h drops from 4 to 2: 50 x 2 x 5 x 0.875 =
// 437.5.
TEST(Dominance, GroupScoreInTheModuleOf30Degrees) {
    struct Case { int f; Angle pf; int g; Angle pg; double expect; const char* what; } cases[] = {
        {MO, 100000 + 30 * D, MC, 100000, 990, "30 degrees: 1830/1830 x 50 x 2 x 10 x 0.99"},
        {MO, 100000 + 60 * D, MC, 100000, 990, "60 degrees"},
        {MO, 100000 + 30 * D + 915, MC, 100000, 495, "half the orb"},
        {MO, 100000 + 30 * D + 1830, MC, 100000, 0, "at the orb"},
        {MO, 1295990, MC, 10, 979.1803278688525, "across 0 Aries, 20 seconds"},
        {MO, 100000 + 30 * D, AR, 100000, 990, "AR: h 4, k 5"},
        {CU, 100000 + 30 * D, AR, 100000, 437.5, "hypothetical with AR: h 2"},
        {CU, 100000 + 30 * D, MC, 100000, 875, "hypothetical with MC"},
        {MO, 100000 + 30 * D, MO, 100000 + 30 * D, 0, "the body with itself"},
    };
    for (const auto& c : cases) {
        DominancePositions p = Positions({{c.g, c.pg}, {c.f, c.pf}});
        EXPECT_NEAR(DominanceGroupScoreB(p, c.f, c.g), c.expect, 1e-6) << c.what;
    }
    // The Sun standing in for MC loses the 22.5-degree term only: 50 x 2 x 10 x 1.
    DominancePositions p = Positions({{MC, 100000}, {SU, 100000}});
    // Had the 22.5-degree term stayed, it would have brought another 100 x 10 x 10 x 1 = 10000.
    EXPECT_NEAR(DominanceGroupScore(p, SU, MC), 1000, 1e-9);
}

// Unlike the group score, this one does not fade with distance: a contact gives its full value up
// to and including the orb, and nothing one second later.
TEST(Dominance, AspectScoreCountsEveryBodyWithinItsClassOrb) {
    // The other 18 bodies together at 50 degrees; ME (0.95) moved. Weights of all 19 add
    // to 17.465, so a contact with the cluster gives 250 x 0.95 x (17.465 - 0.95).
    const double all = 3922.3125;
    // In the last case ME at 359 degrees is also one degree from AR, MC and AS at 0, yet the value
    // stays the same, so those three add nothing here.
    struct Case { Angle cluster, me; double expect; const char* what; } cases[] = {
        {50 * D, 50 * D, all, "conjunction"},
        {50 * D, 50 * D + 7230, all, "at the conjunction orb"},
        {50 * D, 50 * D + 7231, 0, "past it"},
        {50 * D, 50 * D + 81000 + 1830, all, "22.5 degrees at its orb"},
        {50 * D, 50 * D + 81000 + 1831, 0, "22.5 degrees past it"},
        {50 * D, 50 * D + 162000 + 3630, all, "45 degrees at its orb"},
        {50 * D, 50 * D + 162000 + 3631, 0, "45 degrees past it"},
        {50 * D, 50 * D + 324000 + 5430, all, "square at its orb"},
        {50 * D, 50 * D + 324000 + 5431, 0, "square past it"},
        {1 * D, 359 * D, all, "2 degrees across 0 Aries, class 8"},
    };
    for (const auto& c : cases) {
        DominancePositions p = Cluster(c.cluster, {{ME, c.me}});
        EXPECT_NEAR(DominanceAspectScore(p, ME), c.expect, 1e-9) << c.what;
    }
}

// The limit is strict and is measured the short way round the circle: 30 degrees exactly is still
// company, one second more is isolation. ME at 20 degrees less a second is near the angles left at
// 0 and still counts as isolated, so only bodies matter.
TEST(Dominance, IsolationNeedsEveryOtherBodyMoreThan30DegreesAway) {
    struct Case { Angle cluster, me; bool isolated; const char* what; } cases[] = {
        {50 * D, 80 * D, false, "exactly 30 degrees ahead"},
        {50 * D, 80 * D + 1, true, "one second more"},
        {50 * D, 20 * D - 1, true, "more than 30 degrees behind"},
        {10 * D, 340 * D, false, "exactly 30 degrees across 0 Aries"},
        {10 * D, 340 * D - 1, true, "one second more across 0 Aries"},
        {50 * D, 50 * D, false, "in the cluster"},
    };
    for (const auto& c : cases) {
        DominancePositions p = Cluster(c.cluster, {{ME, c.me}});
        EXPECT_EQ(IsIsolated(p, ME), c.isolated) << c.what;
        // The Sun never leaves the cluster, so it has company wherever ME goes.
        EXPECT_FALSE(IsIsolated(p, SU)) << c.what;
    }
}

TEST(Dominance, MidpointScoreInTheModuleOf45Degrees) {
    // MC 100000 and AS 90 degrees on: midpoint 262000. ME (0.95) scores
    // (O - distance) / O x 50 x S x W x 0.95.
    struct Case { int a, b; Angle pa, pb; int f; Angle pf; double expect; const char* what; } cases[] = {
        {MC, AS, 100000, 424000, ME, 262000, 1187.5, "on the midpoint: S 5, W 5"},
        {MC, AS, 100000, 424000, ME, 262000 + 45 * D, 237.5, "45 degrees on: S 1"},
        {MC, AS, 100000, 424000, ME, 262000 + 90 * D, 593.75, "90 degrees on: S 2.5"},
        {MC, AS, 100000, 424000, ME, 262000 + 180 * D, 950, "far point: S 4"},
        {MC, AS, 100000, 424000, ME, 262000 + 3615, 593.75, "half the orb"},
        {MC, AS, 100000, 424000, ME, 262000 + 7230, 0, "at the orb"},
        {MC, AS, 350 * D, 20 * D, ME, 5 * D, 1187.5, "the midpoint on the shorter arc"},
        {MC, AS, 357 * D, 1 * D, ME, 1 * D, 4.927385892116183, "J 8 across 0 Aries, 2 degrees off"},
        {MC, AS, 100000, 100001, ME, 100000, 1187.5, "a midpoint ending in .5 rounds to even"},
        {MC, SU, 100000, 424000, ME, 262000, 1425, "MC/SU: W 6"},
        {AS, SU, 100000, 424000, ME, 262000, 950, "AS/SU: W 4"},
        {AR, SU, 100000, 424000, ME, 262000, 950, "AR/SU: W 4"},
        {SU, MO, 100000, 424000, ME, 262000, 712.5, "SU/MO: W 3"},
        {MC, SU, 100000, 424000, SU, 424000, 0, "the Sun on its own MC/SU"},
        {AR, SU, 100000, 424000, SU, 424000, 0, "the Sun on its own AR/SU"},
        {SU, MO, 100000, 424000, MO, 424000, 0, "the Moon on its own SU/MO"},
        {MC, AS, 100000, 100040, SU, 100020, 0, "Sun on MC/AS in MC's 45-second step"},
        {MC, AS, 99945, 100095, SU, 100020, 1250, "Sun on MC/AS, the step after MC's"},
    };
    for (const auto& c : cases) {
        // The scored body is placed last; where it is also one end of the pair, the table gives it
        // the same position twice, so the midpoint is not moved.
        DominancePositions p = Positions({{c.a, c.pa}, {c.b, c.pb}, {c.f, c.pf}});
        EXPECT_NEAR(DominanceMidpointScore(p, c.f, c.a, c.b), c.expect, 1e-6) << c.what;
    }
}

// A chart worked by hand. NO, ME..NE and CU..PO (16 bodies, weights adding to 14.55)
// together at 100 degrees: each scores only 250 x w x (14.55 - w) with the others. PL
// at 200 degrees stands alone (600 x 0.925 = 555) on the MC/AS midpoint (MC 135, AS 265:
// 50 x 5 x 5 x 0.925 = 1156.25) and on the AR/SU midpoint (925, shown, never counted).
// SU at 231 and MO at 13 stand alone: 600 and 594.
engine::ChartState WorkedChart(int ring) {
    engine::ChartState chart;
    // Just the requested ring is filled, which lets the test check that the calculation reads the
    // ring it is told to.
    auto& p = chart.ChartPositions[size_t(ring)];
    for (int f : {NO, ME, VE, MA, JU, SA, UR, NE}) p[size_t(f)] = 100 * D;
    for (int f = CU; f <= engine::PO; ++f) p[size_t(f)] = 100 * D;
    p[PL] = 200 * D;
    // 31 degrees past PL. At 230 the gap would be exactly 30 degrees and neither of the two would
    // count as alone.
    p[SU] = 231 * D;
    p[MO] = 13 * D;
    p[MC] = 135 * D;
    p[AS] = 265 * D;
    // Chosen for the midpoint with SU: (169 + 231) / 2 = 200, where PL stands. MC and AS give the
    // same point, (135 + 265) / 2 = 200.
    p[AR] = 169 * D;
    return chart;
}

// Runs the whole calculation on the same chart in ring 0 and ring 1 and expects identical results,
// from the scores and their order down to the texts of the list.
TEST(Dominance, CalcDominanceScoresSortsAndSharesAWorkedChart) {
    const auto& names = engine::Names();
    for (int ring : {0, 1}) {
        const DominanceResult r = CalcDominance(WorkedChart(ring), ring);
        ASSERT_EQ(r.rows.size(), 19u);
        // The total adds the rounded scores. JU, for instance, is 3308.90625 and enters as 3309;
        // adding the unrounded values would give 52517.
        EXPECT_EQ(r.total, 52514);  // 2 x 3309 + 3 x 3230 + 2 x 3151 + 3071 + 8 x 2991 + 1711 + 600 + 594

        // Highest score first. Bodies with equal scores are expected in a fixed order, as with
        // factors 14 to 21, which come in rising factor number, so the sort must not shuffle ties.
        struct Expect { int factor; int64_t score; const char* share; } order[] = {
            {JU, 3309, "6.30"}, {SA, 3309, "6.30"}, {ME, 3230, "6.15"}, {VE, 3230, "6.15"}, {MA, 3230, "6.15"},
            {UR, 3151, "6.00"}, {NE, 3151, "6.00"}, {NO, 3071, "5.85"}, {14, 2991, "5.70"}, {15, 2991, "5.70"},
            {16, 2991, "5.70"}, {17, 2991, "5.70"}, {18, 2991, "5.70"}, {19, 2991, "5.70"}, {20, 2991, "5.70"},
            {21, 2991, "5.70"}, {PL, 1711, "3.26"}, {SU, 600, "1.14"}, {MO, 594, "1.13"},
        };
        for (size_t i = 0; i < r.rows.size(); ++i) {
            const DominanceRow& row = r.rows[i];
            EXPECT_EQ(row.factor, order[i].factor) << "ring " << ring << " row " << i;
            EXPECT_EQ(row.score, order[i].score) << "factor " << row.factor;
            // value() yields an empty string for a column that is not there, so a row that is too
            // short fails the comparison instead of being read past its end.
            EXPECT_EQ(row.columns.value(ColShare), QString::fromLatin1(order[i].share)) << "factor " << row.factor;
            // The separator is built by hand, independently of the formatter under test. The
            // remainder is padded to three digits, since 3071 would otherwise read "3,71". This
            // form serves scores below a million.
            const QString scoreText = row.score >= 1000 ? QStringLiteral("%1,%2").arg(row.score / 1000).arg(row.score % 1000, 3, 10, QLatin1Char('0'))
                                                        : QString::number(row.score);
            EXPECT_EQ(row.columns.value(ColScore), scoreText) << "factor " << row.factor;
        }

        // Pluto's row in the list: every counted field, the unshown AR/SU score.
        const DominanceRow& pl = r.rows[16];
        EXPECT_TRUE(pl.isolated);
        // 50 x 5 x 4 x 0.925 = 925. Counted in, it would raise Pluto's score from 555 + 1156.25 =
        // 1711.25 to 2636.25.
        EXPECT_NEAR(pl.arSu, 925, 1e-9);
        const QStringList& c = pl.columns;
        // Must stop the test on a mismatch, because the checks below index the columns directly.
        ASSERT_EQ(c.size(), kDominanceColumnCount);
        EXPECT_EQ(c[ColMark], QStringLiteral("*"));
        EXPECT_EQ(c[ColGlyph], names.FactorNames[1][PL]);
        EXPECT_EQ(c[ColName], engine::PointName(names, engine::NameEnglish, engine::PointNameColumnOfFactor(PL)));
        EXPECT_EQ(c[ColScore], QStringLiteral("1,711"));
        EXPECT_EQ(c[ColSort], QStringLiteral("1,711"));
        EXPECT_EQ(c[ColAlone], QStringLiteral("555"));
        EXPECT_EQ(c[ColMcAs], QStringLiteral("1,156"));
        // All the terms in which PL has no contact still show "0", not an empty cell. The message
        // counts columns from 1.
        for (int i : {ColMC, ColAS, ColSU, ColAR, ColMO, ColOther, ColMcSu, ColAsSu, ColSuMo})
            EXPECT_EQ(c[i], QStringLiteral("0")) << "column " << i + 1;
        EXPECT_EQ(c[18], QString()) << "the AR/SU score is not copied into the list";
        EXPECT_EQ(c[ColCode], names.FactorDigitCodes[PL]);

        // A body in the cluster: no mark; the aspect score rounded with separators.
        EXPECT_EQ(r.rows[0].columns[ColMark], QString());
        // The cluster's contacts with one another are the whole score of such a body, so this
        // column equals its total score.
        EXPECT_EQ(r.rows[0].columns[ColOther], QStringLiteral("3,309"));

        EXPECT_EQ(r.totalColumns.value(ColName), QStringLiteral("    Total"));
        EXPECT_EQ(r.totalColumns.value(ColScore), QStringLiteral("52,514"));
        // The share of the total in itself, not the sum of the displayed shares, which after
        // rounding add to 100.03.
        EXPECT_EQ(r.totalColumns.value(ColShare), QStringLiteral("100.00"));
    }
    // The other ring of the worked chart is all at 0: every body conjunct with every
    // other, nothing read from the ring that was not asked for.
    EXPECT_NE(CalcDominance(WorkedChart(0), 1).total, 52514);
    // kRingCount is one past the last ring index; such a ring gives an empty result.
    EXPECT_TRUE(CalcDominance(WorkedChart(0), engine::kRingCount).rows.empty());
}

// Neighbours are taken in order around the circle, each body with the next one, and listed when
// the gap is below 162000 seconds. Ten bodies would give ten pairs, but MO at 197999 and ME at
// 359999 are exactly 162000 apart, so nine remain.
TEST(Dominance, NeighbourPairsBelow45DegreesAroundTheCircle) {
    engine::ChartState chart;
    auto& p = chart.ChartPositions[0];
    // Rising positions, matched by index with the bodies below, so the expected pairs can be read
    // off in the same order.
    const Angle pos[] = {10 * D, 10 * D + 161999, 100 * D - 1, 140 * D, 175 * D, 210 * D, 245 * D, 280 * D, 315 * D, 340 * D};
    const int bodies[] = {SU, MO, ME, VE, MA, JU, SA, UR, NE, PL};
    for (int i = 0; i < 10; ++i) p[size_t(bodies[i])] = pos[i];
    // At 60 degrees NO lies between MO and ME; if it were counted, both gaps would fall below 45
    // degrees and add two pairs. The hypotheticals at 20 degrees would likewise come between SU
    // and MO.
    p[NO] = 60 * D;  // the node and the hypotheticals stay out of the pairs
    for (int f = CU; f <= engine::PO; ++f) p[size_t(f)] = 20 * D;

    struct Pair { int earlier, later; Angle at; } expect[] = {
        {SU, MO, 10 * D},        // 44°59'59" apart
        {ME, VE, 100 * D - 1},   // MO to ME is exactly 45 degrees: no pair
        {VE, MA, 140 * D}, {MA, JU, 175 * D}, {JU, SA, 210 * D}, {SA, UR, 245 * D}, {UR, NE, 280 * D},
        {NE, PL, 315 * D},
        {PL, SU, 340 * D},       // the circle closes: 30 degrees across 0 Aries
    };
    const auto r = CalcDominance(chart, 0);
    // Ends the test on a wrong count, since the loop uses the index of each pair found to read the
    // expected table.
    ASSERT_EQ(r.pairs.size(), std::size(expect));
    const auto& names = engine::Names();
    for (size_t i = 0; i < r.pairs.size(); ++i) {
        const auto& got = r.pairs[i];
        EXPECT_EQ(got.earlier, expect[i].earlier) << i;
        EXPECT_EQ(got.later, expect[i].later) << i;
        // The position kept with a pair is that of its earlier body, also where the pair spans 0
        // Aries: PL and SU are listed at 340 degrees.
        EXPECT_EQ(got.earlierPos, expect[i].at) << i;
        EXPECT_EQ(got.columns.value(0), names.FactorNames[1][size_t(expect[i].earlier)]) << i;
        EXPECT_EQ(got.columns.value(1), names.FactorNames[1][size_t(expect[i].later)]) << i;
    }
}

// Halves round to the even neighbour: 2.5 becomes 2, while 1234567.5 becomes 1,234,568. Rounding
// halves up would break the first of these and leave the second unchanged.
TEST(Dominance, NumberTexts) {
    struct Case { double v; const char* text; } cases[] = {
        {0, "0"}, {999.4, "999"}, {1711, "1,711"}, {1234567.5, "1,234,568"}, {2.5, "2"}, {52514, "52,514"},
    };
    for (auto c : cases) EXPECT_EQ(FormatDominanceNumber(c.v), QString::fromLatin1(c.text)) << c.v;
    // 1711 / 52514 is 3.258 percent, shown with two decimals.
    EXPECT_EQ(FormatDominanceShare(DominanceShare(1711, 52514)), QStringLiteral("3.26"));
    // A chart without any contact has a zero total; its shares read 0.00.
    EXPECT_EQ(FormatDominanceShare(DominanceShare(0, 0)), QStringLiteral("0.00"));
    // The caption starts with a space, which belongs to the expected text.
    EXPECT_EQ(DominanceCaption(QStringLiteral("Somchai")), QStringLiteral(" ดาวเด่น - Somchai"));
}

}  // namespace
