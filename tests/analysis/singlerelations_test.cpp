// The factor relations: classes, orbs and signs worked by hand from the default orbs
// (conjunction and opposition 7500, squares 5700, the 45 family 3900, the 22.5 family
// 2100, the directed ring 3900, OrbPercent 25); the fixtures show only the factors a
// case needs, so no other pair of the chart can answer.
#include "analysis/singlerelations.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

using namespace analysis;
using engine::Angle;
using engine::ChartState;

// googletest finds PrintTo by argument-dependent lookup, so it has to stand in the global
// namespace with QString; inside the unnamed namespace below it would not be found.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Rounds to the nearest arc-second, halves away from zero. The conversion to Angle truncates, so
// without the half a product such as 101.6 * 3600 could land one second short through
// floating-point error.
constexpr Angle D(double degrees) { return Angle(degrees * 3600 + (degrees < 0 ? -0.5 : 0.5)); }

// The positions stay at 0 with the default orbs filled in, so shown factors that a test doesn't
// place stand in exact conjunction.
ChartState Chart() {
    ChartState chart;
    engine::InitAspectTables(chart);
    return chart;
}

// Only the given factors are shown, in every ring; same-ring pairs listed once.
SingleOptions Only(std::initializer_list<int> factors) {
    SingleOptions o;
    // Every ring is cleared before the listed factors are switched on, so no default flag can let
    // another factor into the scan.
    for (auto& ring : o.glyphShown) ring.fill(false);
    for (auto& ring : o.glyphShown)
        for (int f : factors) ring[size_t(f)] = true;
    o.checkDouble = false;
    return o;
}

// One hard pass with a new record and an empty list. The record remembers pairs already found, so
// sharing it between calls could hide rows that a test expects.
std::vector<SingleRow> Hard(const ChartState& chart, const SingleOptions& o, int a, int b, bool mirror = false) {
    std::vector<SingleRow> rows;
    SinglePairRecord record;
    ScanSingleAspects(chart, o, a, b, mirror, record, rows);
    return rows;
}

QString Glyph(int code) { return QString(platform::GlyphChar(code)); }

}  // namespace

// One row of SU (radix) against MO (radix) per case: class, signed orb and the list's
// angle and orb columns.
TEST(SingleRelations, HardClassOrbSignAndColumns) {
    // The orb is the distance from SU forward to MO minus the exact aspect: 100.5 - 10 = 90.5
    // gives +1800, and 77 - 10 = 67 against 67.5 gives -1800. Orb texts are degrees and minutes,
    // so 0.30 means 30 minutes. The angle is folded (315 reads 45) while the unfolded column keeps
    // 315.0, and class 9 reads 22.5 even at 67.5. The padded orb has no sign.
    struct Case {
        const char* what;
        double su, mo;
        bool module225;
        int n;
        Angle orb;
        const char *angle, *orbText, *code, *unfolded, *padded;
    } cases[] = {
        {"square, MO ahead", 10, 100.5, true, 2, 1800, "90", "0.30", "00040", "090.0", "000.30"},
        {"22.5 family, MO behind", 10, 77, true, 9, -1800, "22.5", "-0.30", "00070", "022.5", "000.30"},
        {"315 shows as 45", 10, 324.5, true, 7, -1800, "45", "-0.30", "00051", "315.0", "000.30"},
        {"across the module end, ahead", 22, 67.5, true, 1, 1800, "45", "0.30", "00050", "045.0", "000.30"},
        {"across the module end, behind", 0.2, 179.5, true, 4, -2520, "180", "-0.42", "00030", "180.0",
         "000.42"},
        {"45 module", 10, 55.5, false, 1, 1800, "45", "0.30", "00050", "045.0", "000.30"},
        {"orb of whole degrees", 10, 191.5, true, 4, 5400, "180", "1.30", "00030", "180.0", "001.30"},
    };
    for (const auto& c : cases) {
        ChartState chart = Chart();
        chart.ChartPositions[0][engine::SU] = D(c.su);
        chart.ChartPositions[0][engine::MO] = D(c.mo);
        SingleOptions o = Only({engine::SU, engine::MO});
        o.orb2230 = c.module225;
        const auto rows = Hard(chart, o, 0, 0);
        // Stops the test here if the scan found nothing, since rows[0] would then be out of
        // bounds.
        ASSERT_EQ(rows.size(), 1u) << c.what;
        const SingleRow& r = rows[0];
        EXPECT_EQ(r.i, engine::SU) << c.what;
        EXPECT_EQ(r.j, engine::MO) << c.what;
        EXPECT_EQ(r.aspect, c.n) << c.what;
        EXPECT_EQ(r.orb, c.orb) << c.what;
        EXPECT_EQ(r.text(5), c.angle) << c.what;
        EXPECT_EQ(r.text(6), c.orbText) << c.what;
        EXPECT_EQ(r.text(7), c.code) << c.what;
        EXPECT_EQ(r.text(8), c.unfolded) << c.what;
        EXPECT_EQ(r.text(9), c.padded) << c.what;
        EXPECT_EQ(r.text(17), QString::number(c.n)) << c.what;
        // Columns 14 and 15 hold the two positions in whole arc-seconds, and column 16 the mirror
        // flag, 0 for an unreflected row.
        EXPECT_EQ(r.text(14), QString::number(D(c.su))) << c.what;
        EXPECT_EQ(r.text(15), QString::number(D(c.mo))) << c.what;
        EXPECT_EQ(r.text(16), "0") << c.what;
        EXPECT_EQ(r.colourA, 249) << c.what;
    }
}

// Pairs just outside their orb, and a 22.5-family distance in the 45-degree module.
TEST(SingleRelations, HardMisses) {
    // Each miss is close to its limit, so a slightly wide orb would show: 91.6 degrees is 5760 off
    // the square, 68.6 is 3960 off 67.5, and 177.9 is 7560 short of 180. In the 45 module 67
    // degrees is 22 from 45 and 23 from 90, far from both.
    struct Case { const char* what; double su, mo; bool module225; } cases[] = {
        {"square beyond 5700", 10, 101.6, true},             // 5760 off
        {"22.5 family beyond 3900", 10, 78.6, true},         // 3960 off 67.5
        {"67 degrees in the 45 module", 10, 77, false},
        {"across the end beyond 7500", 0, 177.9, true},      // 7560 short of 180
    };
    for (const auto& c : cases) {
        ChartState chart = Chart();
        chart.ChartPositions[0][engine::SU] = D(c.su);
        chart.ChartPositions[0][engine::MO] = D(c.mo);
        SingleOptions o = Only({engine::SU, engine::MO});
        o.orb2230 = c.module225;
        EXPECT_TRUE(Hard(chart, o, 0, 0).empty()) << c.what;
    }
}

// Asks for the orb directly, without positions. MC or AS on either side multiplies the class orb
// by 1.25 (5700 becomes 7125, 7500 becomes 9375), but not in the pair of radix and directed ring,
// which takes the directed orb of 3900. Transit with directed takes the larger of class and
// directed orb. CheckOrb60 is an upper limit of 3690, so an orb of 2100 passes unchanged.
TEST(SingleRelations, HardOrbByRingsFactorsAndSwitches) {
    struct Case {
        const char* what;
        int a, b, i, j, n;
        bool orb60;
        int orbSingle2230;
        Angle directedOrb;
        Angle expect;
    } cases[] = {
        {"class orb", 0, 0, engine::SU, engine::MO, 2, false, 1, 3900, 5700},
        {"MC widens by OrbPercent", 0, 0, engine::MC, engine::MO, 2, false, 1, 3900, 7125},
        {"AS as second factor, transit", 1, 0, engine::SU, engine::AS, 0, false, 1, 3900, 9375},
        {"no widening with the directed ring", 0, 2, engine::MC, engine::MO, 2, false, 1, 3900, 3900},
        {"directed ring with itself keeps the class orb", 2, 2, engine::SU, engine::MO, 2, false, 1, 3900, 5700},
        {"transit and directed take the larger", 1, 2, engine::SU, engine::MO, 0, false, 1, 3900, 7500},
        {"transit and directed, directed orb larger", 2, 1, engine::SU, engine::MO, 9, false, 0, 3900, 3900},
        {"small directed orb gives the class orb", 0, 2, engine::SU, engine::MO, 2, false, 1, 30, 5700},
        {"22.5 family takes the 45 orb", 0, 0, engine::MC, engine::MO, 9, false, 1, 3900, 4875},
        {"22.5 family with its own orb", 0, 0, engine::SU, engine::MO, 9, false, 0, 3900, 2100},
        {"two directed rings", 2, 3, engine::SU, engine::MO, 2, false, 1, 3900, 7380},
        {"two directed rings, 22.5 family", 2, 3, engine::SU, engine::MO, 9, false, 1, 3900, 3900},
        {"two directed rings ignore CheckOrb60", 2, 3, engine::SU, engine::MO, 0, true, 1, 3900, 7380},
        {"CheckOrb60 caps", 0, 0, engine::SU, engine::MO, 2, true, 1, 3900, 3690},
        {"CheckOrb60 leaves 3630", 0, 0, engine::SU, engine::MO, 9, true, 0, 3900, 2100},
    };
    for (const auto& c : cases) {
        ChartState chart = Chart();
        // With 1 the 22.5 family borrows the 45 family's 3900, which MC widens to 4875; with 0 it
        // uses its own 2100.
        chart.OrbSingle2230 = c.orbSingle2230;
        // Entry 23 of the orb table is the directed ring's orb. A value as small as 30 is passed
        // over, and the class orb applies instead.
        chart.AspectOrbs[23] = c.directedOrb;
        SingleOptions o;
        o.checkOrb60 = c.orb60;
        EXPECT_EQ(SingleHardOrb(chart, o, c.a, c.b, c.i, c.j, c.n), c.expect) << c.what;
    }
}

// The skips of the hard pass, each on a pair in exact conjunction (all positions 0).
TEST(SingleRelations, HardSkips) {
    // With everything in conjunction no orb can exclude a pair, so a pair missing from the
    // expected list was left out by a skip rule. The numbers are factors: 0 AR, 3 SU, 4 MO.
    struct Case {
        const char* what;
        int a, b;
        bool mirror;
        std::initializer_list<int> shown;
        std::vector<std::array<int, 2>> expect;  // (i, j) in order
    } cases[] = {
        {"same factor in the same ring", 0, 0, false, {engine::SU}, {}},
        {"same factor in another ring", 0, 2, false, {engine::SU}, {{3, 3}}},
        {"transit Aries point second", 0, 1, false, {engine::AR, engine::SU}, {{0, 3}, {3, 3}}},
        {"transit Aries point first against the radix", 1, 0, false, {engine::AR, engine::SU},
         {{3, 0}, {3, 3}}},
        {"mirror: Aries point never second, first only in the directed ring", 0, 0, true,
         {engine::AR, engine::SU, engine::MO}, {{3, 4}}},
        {"mirror: the directed Aries point as first factor", 2, 0, true, {engine::AR, engine::SU},
         {{0, 3}, {3, 3}}},
    };
    for (const auto& c : cases) {
        ChartState chart = Chart();
        SingleOptions o = Only(c.shown);
        const auto rows = Hard(chart, o, c.a, c.b, c.mirror);
        std::vector<std::array<int, 2>> got;
        for (const auto& r : rows) got.push_back({r.i, r.j});
        // The comparison includes the order: rows run by first factor, then by second.
        EXPECT_EQ(got, c.expect) << c.what;
    }
}

TEST(SingleRelations, HiddenGlyphsByRing) {
    ChartState chart = Chart();
    SingleOptions o = Only({engine::SU, engine::MO});
    // The flags are kept per ring, so the radix MO is still shown and may be the first factor
    // against the directed SU.
    o.glyphShown[2][engine::MO] = false;  // hidden in the directed set only
    auto rows = Hard(chart, o, 0, 2);
    ASSERT_EQ(rows.size(), 2u);  // SU-SU and MO-SU; the pairs with the directed MO are gone
    for (const auto& r : rows) EXPECT_NE(r.j, engine::MO);
    // Ring 3 has no glyph test.
    // Ring 3 has no glyph test: the directed SU meets every factor 0..13 there.
    rows = Hard(chart, o, 2, 3);
    // The hypothetical factors from 14 up are off in these options, which leaves 0 to 13 as
    // partners. The directed MO is still hidden, so SU is the one first factor.
    EXPECT_EQ(rows.size(), 14u);
    for (const auto& r : rows) EXPECT_EQ(r.i, engine::SU);
}

// In one ring SU/MO and MO/SU are the same relation seen from either end, so the second is listed
// just with checkDouble, and its orb has the opposite sign: +1800 from SU, -1800 from MO.
TEST(SingleRelations, DoubleListsBothSidesOfOneRing) {
    ChartState chart = Chart();
    chart.ChartPositions[0][engine::SU] = D(10);
    chart.ChartPositions[0][engine::MO] = D(100.5);
    // The directed ring holds the two positions swapped, so all four combinations with the radix
    // hit: SU/MO and MO/SU as conjunctions, SU/SU and MO/MO as squares 1800 off.
    chart.ChartPositions[2][engine::SU] = D(100.5);
    chart.ChartPositions[2][engine::MO] = D(10);
    SingleOptions o = Only({engine::SU, engine::MO});
    auto rows = Hard(chart, o, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].i, engine::SU);  // the lower first index keeps its place
    o.checkDouble = true;
    rows = Hard(chart, o, 0, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((std::array<int, 2>{rows[0].i, rows[1].i}), (std::array<int, 2>{engine::SU, engine::MO}));
    EXPECT_EQ(rows[1].orb, -rows[0].orb);
    EXPECT_EQ(rows[0].orb, 1800);
    // Across two rings both orders are relations of their own: four rows without Double.
    o.checkDouble = false;
    rows = Hard(chart, o, 0, 2);
    EXPECT_EQ(rows.size(), 4u);
}

// The reflected position comes from its own table, and just the second factor uses it: SU stays at
// 10 and the reflected MO at 100.5 makes a square 1800 off. Unreflected, MO at 200 is 10 degrees
// past the opposition and beyond any orb here.
TEST(SingleRelations, MirrorRowsUseReflectedPositions) {
    ChartState chart = Chart();
    chart.ChartPositions[0][engine::SU] = D(10);
    chart.ChartPositions[0][engine::MO] = D(200);   // no hard aspect to SU unreflected
    chart.MirrorPositions[0][engine::MO] = D(100.5);
    SingleOptions o = Only({engine::SU, engine::MO});
    EXPECT_TRUE(Hard(chart, o, 0, 0).empty());
    const auto rows = Hard(chart, o, 0, 0, true);
    ASSERT_EQ(rows.size(), 1u);
    const SingleRow& r = rows[0];
    EXPECT_TRUE(r.mirror);
    EXPECT_EQ(r.orb, 1800);
    EXPECT_EQ(r.posB, D(100.5));
    // The row keeps the unreflected longitude beside the reflected one, because the line drawn on
    // a click ends at the factor's real place.
    EXPECT_EQ(r.posBPlain, D(200));
    EXPECT_EQ(r.text(15), QString::number(D(100.5)));
    EXPECT_EQ(r.text(16), "1");
    const auto& names = engine::Names();
    EXPECT_EQ(r.text(2), names.FactorGlyphs[engine::SU] + Glyph(213));
    // The minus before the second factor marks the reflection; the first factor is written as in
    // an ordinary row.
    EXPECT_EQ(r.text(4), "-" + names.FactorGlyphs[engine::MO] + Glyph(213));
}

// The mark after a glyph tells the ring: 215 for ring 1 and 214 for ring 2, while ring 3 adds 217
// to the mark of ring 2 so that the two directed sets can be told apart.
TEST(SingleRelations, RingMarksAndColours) {
    ChartState chart = Chart();
    SingleOptions o = Only({engine::MO, engine::VE});
    const auto& g = engine::Names().FactorGlyphs;
    struct Case { int a, b; QString first, second; } cases[] = {
        {1, 2, g[engine::MO] + Glyph(215), g[engine::VE] + Glyph(214)},
        {2, 3, g[engine::MO] + Glyph(214), g[engine::VE] + Glyph(214) + Glyph(217)},
    };
    for (const auto& c : cases) {
        const auto rows = Hard(chart, o, c.a, c.b);
        // Two different rings also give MO/MO, VE/MO and VE/VE, so the wanted row has to be
        // searched for rather than taken by position.
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [](const SingleRow& r) { return r.i == engine::MO && r.j == engine::VE; });
        ASSERT_NE(it, rows.end()) << c.a << c.b;
        const SingleRow& r = *it;
        EXPECT_EQ(r.text(2), c.first) << c.a << c.b;
        EXPECT_EQ(r.text(4), c.second) << c.a << c.b;
        EXPECT_EQ(r.colourA, 249);
        EXPECT_EQ(r.colourB, 0);
        EXPECT_EQ(r.text(3), engine::Aspects().AspectGlyphs45[0]);
    }
}

// The soft orb is signed like the hard one, along the forward distance: 329.5 against 330 is
// -1800. From 100 to 27.5 it is 287.5, which is 1800 short of 288, so the orb is negative although
// the angle reads 72. Of these aspects just 330 is shown with a minus, as -30.
TEST(SingleRelations, SoftAspectsSignAndColumns) {
    struct Case {
        const char* what;
        double su, mo;
        int x;
        Angle orb;
        const char *angle, *orbText, *code, *unfolded;
    } cases[] = {
        {"330 shows as -30, behind", 10, 339.5, 17, -1800, "-30", "-0.30", "10113", "330.0"},
        {"72, past the exact point", 10, 83, 18, 3600, "72", "1.00", "10115", "072.0"},
        {"72 below the first factor", 100, 27.5, 18, -1800, "72", "-0.30", "10115", "072.0"},
        {"120", 200, 321, 12, 3600, "120", "1.00", "10111", "120.0"},
    };
    for (const auto& c : cases) {
        ChartState chart = Chart();
        chart.ChartPositions[0][engine::SU] = D(c.su);
        chart.ChartPositions[0][engine::MO] = D(c.mo);
        SingleOptions o = Only({engine::SU, engine::MO});
        std::vector<SingleRow> rows;
        SinglePairRecord record;
        // The soft scan takes no mirror argument, so it can't list reflected positions.
        ScanSingleSoftAspects(chart, o, 0, 0, record, rows);
        ASSERT_EQ(rows.size(), 1u) << c.what;
        const SingleRow& r = rows[0];
        EXPECT_TRUE(r.soft) << c.what;
        EXPECT_EQ(r.aspect, c.x) << c.what;
        EXPECT_EQ(r.orb, c.orb) << c.what;
        EXPECT_EQ(r.text(3), engine::Aspects().AspectGlyphs[size_t(c.x)]) << c.what;
        EXPECT_EQ(r.text(5), c.angle) << c.what;
        EXPECT_EQ(r.text(6), c.orbText) << c.what;
        EXPECT_EQ(r.text(7), c.code) << c.what;
        EXPECT_EQ(r.text(8), c.unfolded) << c.what;
        EXPECT_EQ(r.text(17), QString::number(c.x)) << c.what;
    }
}

// The distances bracket the limits: 61.55 degrees is 5580 off 60, inside 5700 but over the cap of
// 3690, and 30.5 and 30.6 degrees are 1800 and 2160 off 30, on either side of 2100.
TEST(SingleRelations, SoftPassOrbsAndNoConjunction) {
    ChartState chart = Chart();
    SingleOptions o = Only({engine::SU, engine::MO});
    chart.ChartPositions[0][engine::SU] = D(10);
    struct Case { double mo; bool orb60; size_t rows; } cases[] = {
        {10.1, false, 0},  // a conjunction is no soft aspect
        {71.55, false, 1}, // 60 within 5700 (5580)
        {71.55, true, 0},  // capped to 3690
        {40.5, false, 1},  // 30 within 2100 (1800)
        {40.6, false, 0},  // 2160 beyond it
    };
    for (const auto& c : cases) {
        chart.ChartPositions[0][engine::MO] = D(c.mo);
        o.checkOrb60 = c.orb60;
        std::vector<SingleRow> rows;
        // The record is new for each case; one carried over would already hold SU/MO and could
        // suppress the row.
        SinglePairRecord record;
        ScanSingleSoftAspects(chart, o, 0, 0, record, rows);
        EXPECT_EQ(rows.size(), c.rows) << c.mo << " " << c.orb60;
    }
}

// The rebuild: which passes run for the toolbars, dates and the main window's boxes.
TEST(SingleRelations, RebuildPasses) {
    ChartState chart = Chart();  // every position 0: every shown pair is a conjunction
    // Folds consecutive rows with equal rings and flags into one entry. A pass that yields no rows
    // would leave no trace, which is why the chart keeps every pair in conjunction.
    auto passes = [&](const SingleRequest& rq) {
        std::vector<std::array<int, 4>> got;  // (A, B, mirror, soft) per pass, in order
        for (const auto& r : RunSingleRelations(chart, rq)) {
            const std::array<int, 4> pass{r.ringA, r.ringB, r.mirror, r.soft};
            if (got.empty() || got.back() != pass) got.push_back(pass);
        }
        return got;
    };
    SingleRequest rq;
    rq.options = Only({engine::SU, engine::MO});
    rq.withDirected = rq.withTransit = true;
    rq.checkMirror = true;
    rq.ringA = 0;
    // Ring 0 meets itself, then the directed ring 2, then the transit ring 1, and the reflected
    // passes repeat that order after all the plain ones.
    EXPECT_EQ(passes(rq), (std::vector<std::array<int, 4>>{
                              {0, 0, 0, 0}, {0, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 2, 1, 0}, {0, 1, 1, 0}}));

    // With equal dates the directed and transit passes drop out although both boxes are still
    // ticked.
    rq.datesDiffer = false;  // only the radix is available
    EXPECT_EQ(passes(rq), (std::vector<std::array<int, 4>>{{0, 0, 0, 0}, {0, 0, 1, 0}}));

    rq = SingleRequest{};
    rq.options = Only({engine::SU, engine::MO});
    rq.ringA = 2;
    rq.withRadix = false;
    rq.withDirected = true;
    const auto rows = RunSingleRelations(chart, rq);
    // Without the radix the directed ring is compared with ring 3 instead of with itself.
    EXPECT_EQ(passes(rq), (std::vector<std::array<int, 4>>{{2, 3, 0, 0}}));
    EXPECT_EQ(rows.size(), 28u);  // SU and MO against all of ring 3 (no glyph test there)
    rq.datesDiffer = false;
    // Equal dates rule out the directed ring and the radix is unticked, so nothing is left to
    // scan.
    EXPECT_TRUE(RunSingleRelations(chart, rq).empty());

    // With the radix ticked too, the directed ring is scanned as ring 2.
    rq.datesDiffer = true;
    rq.withRadix = true;
    EXPECT_EQ(passes(rq), (std::vector<std::array<int, 4>>{{2, 0, 0, 0}, {2, 2, 0, 0}}));
}

// The soft pass continues the record of the hard pass before it and never reflects.
TEST(SingleRelations, SoftContinuesTheRecord) {
    ChartState chart = Chart();
    chart.ChartPositions[0][engine::SU] = D(10);
    chart.ChartPositions[0][engine::MO] = D(81.5);   // 71.5 apart: soft 72 (1800 off)
    chart.ChartPositions[0][engine::VE] = D(130);    // 120 from SU
    chart.MirrorPositions[0][engine::VE] = D(70);    // 60 from SU if it were reflected
    // 0 makes the 22.5 family use its own orb, the entry raised on the next line; otherwise the 45
    // family's 3900 would apply and 14400 off 67.5 would miss.
    chart.OrbSingle2230 = 0;
    chart.AspectOrbs[9] = 20000;                     // the 22.5 family reaches 71.5 (4 degrees off 67.5)
    SingleRequest rq;
    rq.options = Only({engine::SU, engine::MO, engine::VE});
    rq.checkAspectSoft = true;
    const auto rows = RunSingleRelations(chart, rq);
    std::vector<std::array<int, 3>> got;  // (i, j, soft)
    for (const auto& r : rows) got.push_back({r.i, r.j, r.soft});
    EXPECT_EQ(got, (std::vector<std::array<int, 3>>{{engine::SU, engine::MO, 0}, {engine::SU, engine::VE, 1}}));
    ASSERT_EQ(rows.size(), 2u);
    // The reflected VE would be 60 degrees from SU and so of another class; 12 shows that the
    // plain position was used.
    EXPECT_EQ(rows[1].aspect, 12);  // 120 from the unreflected VE
}

// Ring 2 is chosen just when both arguments are true, otherwise ring 0. A header that doesn't sort
// gives -1. The angle and orb headers, 5 and 6, sort by items 7 and 8, the zero-padded texts,
// which fall in numeric order when compared as text.
TEST(SingleRelations, InitialRingAndHeaderSort) {
    EXPECT_EQ(InitialSingleRing(true, true), 2);
    EXPECT_EQ(InitialSingleRing(true, false), 0);
    EXPECT_EQ(InitialSingleRing(false, true), 0);
    const int expect[] = {-1, -1, 1, 6, 3, 7, 8, -1, -1};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(SingleHeaderSortSubItem(c), expect[c]) << c;
}

namespace {

// Makes a real row by scanning a conjunction and then overwrites what the click and text tests
// read, so the angle and orb texts need not agree with the row's aspect. The end points become
// 1000 * i and 1000 * j + 7, which shows in a result which factor and which end a line came from.
SingleRow HandRow(int i, int j, int a, int b, bool mirror, const char* angle, const char* orb) {
    ChartState chart = Chart();
    chart.ChartPositions[size_t(a)][size_t(i)] = D(10 + i);
    chart.ChartPositions[size_t(b)][size_t(j)] = D(10 + i);
    if (mirror) chart.MirrorPositions[size_t(b)][size_t(j)] = D(10 + i);
    SingleOptions o = Only({i, j});
    // Needed for rows such as MO/SU in one ring, which the scan would otherwise list just as
    // SU/MO.
    o.checkDouble = true;
    // Lets the scan reach the factors 14 to 21, which the click test asks for as second factors.
    o.hypotheticals = true;
    for (auto& r : Hard(chart, o, a, b, mirror)) {
        if (r.i != i || r.j != j) continue;
        r.columns[4] = QString::fromLatin1(angle);
        r.columns[5] = QString::fromLatin1(orb);
        r.posA = 1000 * i;
        r.posBPlain = 1000 * j + 7;
        return r;
    }
    // The ASSERT macros can't be used in a function that returns a value, so the failure is
    // recorded and an empty row returned.
    ADD_FAILURE() << "no row " << i << "/" << j;
    return {};
}

}  // namespace

// Row 0 starts from MO and the others from SU; 23 of the SU rows are unreflected, three more than
// the 20 lines that a click draws at most.
TEST(SingleRelations, ClickMarksAndLines) {
    std::vector<SingleRow> rows;
    rows.push_back(HandRow(engine::MO, engine::SU, 0, 0, false, "0", "0.00"));
    rows.push_back(HandRow(engine::SU, engine::MO, 0, 2, false, "90", "0.30"));
    rows.push_back(HandRow(engine::SU, engine::VE, 0, 1, true, "45", "1.00"));  // mirror: no line
    for (int j = 0; j < 22; ++j) rows.push_back(HandRow(engine::SU, j, 0, 2, false, "45", "-0.10"));

    // With lines switched off the click still circles both ends, and the remembered factor stays
    // at the 0 passed in.
    SingleMarks m = SingleClickMarks(rows, 1, false, 0);
    EXPECT_TRUE(m.circles);
    EXPECT_EQ((std::array<int, 4>{m.circleRing0, m.circleFactor0, m.circleRing1, m.circleFactor1}),
              (std::array<int, 4>{0, engine::SU, 2, engine::MO}));
    EXPECT_FALSE(m.linesShown);
    EXPECT_TRUE(m.lines.empty());
    EXPECT_EQ(m.drawnFactor, 0);

    m = SingleClickMarks(rows, 2, true, engine::SU);
    EXPECT_TRUE(m.circle1Mirrored);
    EXPECT_EQ(m.lineTo, 1000 * engine::VE + 7);  // the unreflected longitude
    // SU's lines are already drawn and the clicked row starts from SU too, so they need not be
    // hidden first. A click on row 0, which starts from MO, does require it.
    EXPECT_FALSE(m.hideLinesFirst);
    ASSERT_EQ(m.lines.size(), 20u);
    EXPECT_EQ(m.lines[0].toolTip, "SUr=MOv[90|0.30]");
    EXPECT_EQ(m.lines[1].toolTip, "SUr=ARv[45|-0.10]");  // the mirror row is passed over
    EXPECT_EQ(m.lines[1].ring, 2);
    EXPECT_EQ(m.lines[0].from, 1000 * engine::SU);
    EXPECT_EQ(m.lines[0].to, 1000 * engine::MO + 7);
    EXPECT_EQ(m.drawnFactor, engine::SU);
    EXPECT_TRUE(SingleClickMarks(rows, 0, true, engine::SU).hideLinesFirst);

    std::vector<SingleRow> directed{HandRow(engine::SU, engine::MO, 2, 3, false, "90", "0.30")};
    // A row between the two directed sets gets no circles at all.
    EXPECT_FALSE(SingleClickMarks(directed, 0, false, 0).circles);
    EXPECT_FALSE(SingleClickMarks(directed, 5, false, 0).circles);  // out of range: nothing
}

// The first meaning asked for is SU+SU-MO, codes 4, 4, 5, and the second is the reverse, MO+MO-SU.
// The second has no answer and leaves no heading. The partners of SU follow twice, without and
// with angles; MO/VE is left out because it starts from another factor.
TEST(SingleRelations, RowReading) {
    std::vector<SingleRow> rows;
    rows.push_back(HandRow(engine::SU, engine::VE, 0, 1, false, "45", "0.10"));
    rows.push_back(HandRow(engine::MO, engine::VE, 0, 1, false, "90", "0.10"));
    rows.push_back(HandRow(engine::SU, engine::MO, 0, 2, false, "90", "0.30"));
    std::vector<std::array<int, 4>> asked;
    const SingleMeaningLookup lookup = [&](int mode, int c1, int c2, int c3) {
        asked.push_back({mode, c1, c2, c3});
        return c1 == 4 && c3 == 5 ? QStringLiteral("meaning") : QString();
    };
    const auto& n = engine::Names().FactorNames[0];
    const QString text = SingleRowReading(rows, 2, lookup);
    EXPECT_EQ(text, n[engine::SU] + "+" + n[engine::SU] + "-" + n[engine::MO] +
                        "\r\nmeaning\r\n\r\n\r\n\r\nr SU =v1 MO =t VE\r\n\r\nr SU =v1 MO[90] =t VE[45]");
    EXPECT_EQ(asked, (std::vector<std::array<int, 4>>{{2, 4, 4, 5}, {2, 5, 5, 4}}));
    // Index 3 is one past the last row and gives an empty text.
    EXPECT_EQ(SingleRowReading(rows, 3, lookup), QString());
}

// Rows are grouped by first factor and the groups go in factor order, so SU comes first although
// the MO row was added before it. With one ring the letter stands once at the head of the line,
// otherwise before each partner. The marks add the angle and orb in brackets, and a reflected
// partner gets a minus.
TEST(SingleRelations, TextListingForms) {
    std::vector<SingleRow> rows;
    rows.push_back(HandRow(engine::MO, engine::ME, 0, 0, false, "90", "0.10"));
    rows.push_back(HandRow(engine::SU, engine::MO, 0, 0, false, "45", "0.30"));
    rows.push_back(HandRow(engine::SU, engine::VE, 0, 0, true, "0", "-1.00"));
    struct Case { bool oneRing, marks; const char* expect; } cases[] = {
        {true, false, "r SU=MO=-VE\r\n\r\nr MO=ME"},
        {false, false, "r SU=r MO=r -VE\r\n\r\nr MO=r ME"},
        {true, true, "r SU=MO[45|0.30]=-VE[0|-1.00]\r\n\r\nr MO=ME[90|0.10]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleTextListing(rows, c.oneRing, c.marks), c.expect) << c.oneRing << c.marks;
    EXPECT_EQ(SingleTextListing({}, true, false), QString());

    // The copy into the report pane keeps the lines and the blank line between them.
    const auto doc = SingleListingDocument("r SU=MO\r\n\r\nr MO=ME");
    // The whole listing stays one block, with each line end turned into a LineBreak span; the
    // blank line therefore appears as two breaks in a row.
    ASSERT_EQ(doc.blocks.size(), 1u);
    std::vector<QString> spans;
    for (const auto& span : doc.blocks[0].spans)
        spans.push_back(span.kind == listings::Span::LineBreak ? QStringLiteral("|") : span.text);
    EXPECT_EQ(spans, (std::vector<QString>{"r SU=MO", "|", "|", "r MO=ME"}));

    // The one-ring form needs ring 0 with just the radix ticked, or ring 1 with just the transit;
    // both ticked, neither ticked or ring 2 gives the longer form.
    struct Form { int a; bool radix, transit, one; } forms[] = {
        {0, true, false, true}, {0, true, true, false}, {1, false, true, true},
        {1, true, true, false}, {2, true, false, false}, {0, false, false, false},
    };
    for (const auto& f : forms) EXPECT_EQ(SingleListingOneRing(f.a, f.radix, f.transit), f.one) << f.a;
}

// The result starts 680 below the list's height when collapsed and 900 when expanded. The text
// height is h - 1250, so 8130 gives 6880 and 5000 gives 3750, but it doesn't fall below 3150: a
// height of 4000 would give 2750 and is raised. The list stops at the same minimum.
TEST(SingleRelations, Layout) {
    struct Case { int h, opening; bool expanded; int list, top, text; } cases[] = {
        {8130, 8130, false, 4945, 5625, 6880},
        {8130, 8130, true, 7420, 8320, 6880},
        {5000, 8130, false, 3150, 3830, 3750},
        {4000, 8700, true, 3150, 4050, 3150},
    };
    for (const auto& c : cases) {
        const SingleLayout l = LayoutSingle(c.h, c.opening, c.expanded);
        EXPECT_EQ((std::array<int, 3>{l.listHeight, l.resultTop, l.textHeight}),
                  (std::array<int, 3>{c.list, c.top, c.text}))
            << c.h << " " << c.expanded;
    }
}
