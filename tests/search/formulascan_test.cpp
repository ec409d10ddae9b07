// The formula-list evaluations, circuit marks, age-arc test and formula scans over
// hand-made charts. Positions sit on a grid of 9000 arc-seconds (2:30) and every
// table orb is 3000, so each test uses the floor orbs (3630 or 3690): two grid points
// meet in the 45-degree dial only when they agree modulo 162000, and the half-grid
// midpoints never meet a grid point. Every expectation below is that modular
// arithmetic, worked by hand in the comments.
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/directions.h"
#include "engine/nametables.h"
#include "search/formulascan.h"
#include "store/database.h"
#include "store/seed.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUuid>
#include <map>
#include <stdexcept>

using namespace engine;
using namespace search;

namespace {

constexpr Angle U = 9000;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using RingPositions = std::map<int, double>;   // factor -> position in grid units

struct Chart {
    ChartState chart;
    ChartView view;

    explicit Chart(const std::map<int, RingPositions>& rings, bool mirrors = false) {
        FillNameTables(MutableNames());
        InitAspectTables(chart);
        for (int i = 0; i <= 21; ++i) chart.AspectOrbs[size_t(i)] = 3000;
        view.CheckMirror = mirrors;
        for (const auto& [ring, positions] : rings) {
            for (const auto& [factor, units] : positions)
                chart.ChartPositions[size_t(ring)][size_t(factor)] = Angle(units * U);
        }
        for (int ring = 0; ring <= 3; ++ring) MidpointPass(chart, view, ring);
    }
};

FormulaEvalRow row(int a, int b = -1, int c = -1) {
    FormulaEvalRow r;
    r.a = a;
    r.b = b;
    r.c = c;
    return r;
}

std::vector<bool> ticks(const std::vector<FormulaEvalRow>& rows) {
    std::vector<bool> t;
    for (const auto& r : rows) t.push_back(r.checked);
    return t;
}

// Personal points: radix 0..5, transit AR 0 and 6..10, directed 12..17, second
// directed 132..137 (6..11 modulo 18).
std::map<int, RingPositions> personalRings() {
    return {
        {0, {{AR, 0}, {MC, 1}, {AS, 2}, {SU, 3}, {MO, 4}, {NO, 5}}},
        {1, {{AR, 0}, {MC, 6}, {AS, 7}, {SU, 8}, {MO, 9}, {NO, 10}}},
        {2, {{AR, 12}, {MC, 13}, {AS, 14}, {SU, 15}, {MO, 16}, {NO, 17}}},
        {3, {{AR, 132}, {MC, 133}, {AS, 134}, {SU, 135}, {MO, 136}, {NO, 137}}},
    };
}

}  // namespace

// ---------------------------------------------------------------------------
// Age-arc test

TEST(FormulaMatchesArc, PairOrbBoundaryForEveryArcOrbCode) {
    // SU 100000, MO 10000: d = 90000, e = 1206000; modulo 81000 the six distances are
    // 9000 (d), 72000 (e), 45000 (d/2), 36000 (e/2), 18000 (2d), 63000 (2e). An arc of
    // 9000 + x meets d exactly at x = orb and misses from orb + 1 on.
    Chart c({{0, {{SU, 100000.0 / U}, {MO, 10000.0 / U}}}});
    struct Case { int code; Angle orb; } cases[] = {
        {0, 3630}, {1, 930}, {2, 1830}, {3, 2730}, {10, 330}, {11, 630}, {12, 930}, {13, 1230},
    };
    for (const auto& k : cases) {
        for (int sign : {1, -1}) {
            const Angle inside = 9000 + sign * k.orb;
            const Angle outside = 9000 + sign * (k.orb + 1);
            EXPECT_TRUE(FormulaMatchesArc(c.chart, SU, MO, -1, inside, k.code)) << k.code << " " << inside;
            EXPECT_FALSE(FormulaMatchesArc(c.chart, SU, MO, -1, outside, k.code)) << k.code << " " << outside;
            // symmetric in A and B
            EXPECT_TRUE(FormulaMatchesArc(c.chart, MO, SU, -1, inside, k.code)) << k.code;
            EXPECT_FALSE(FormulaMatchesArc(c.chart, MO, SU, -1, outside, k.code)) << k.code;
        }
    }
    // d / 2 and 2e: 45000 and 63000 hit exactly
    EXPECT_TRUE(FormulaMatchesArc(c.chart, SU, MO, -1, 45000, 0));
    EXPECT_TRUE(FormulaMatchesArc(c.chart, SU, MO, -1, 63000 + 81000, 0));
    EXPECT_FALSE(FormulaMatchesArc(c.chart, SU, MO, -1, 27000, 0));
    // a factor outside the table is no formula
    EXPECT_FALSE(FormulaMatchesArc(c.chart, 40, MO, -1, 9000, 0));
}

TEST(FormulaMatchesArc, SingleFactorUnderSolarArcHitsNearMultiplesOf22_5) {
    // Radix AR 0, MC 10000, AS 20000, MO 30000, NO 55000, SU 121000 (40000 modulo
    // 81000); ring 2 = radix + arc, ring 3 = radix - arc. Every personal point and the
    // seven pairs lie at least 7300 from SU's 40000 in the 22.5-degree dial, so only SU
    // against directed SU decides: arc modulo 81000 within 3630.
    for (Angle arc : {84630, 84631, 77370, 77369}) {
        const std::map<int, double> radix{{AR, 0}, {MC, 10000}, {AS, 20000}, {SU, 121000}, {MO, 30000}, {NO, 55000}};
        std::map<int, RingPositions> rings;
        for (const auto& [f, pos] : radix) {
            rings[0][f] = pos / U;
            rings[2][f] = (pos + arc) / U;
            rings[3][f] = (pos - arc + kFullCircle) / U;
        }
        Chart c(rings);
        const bool expected = arc == 84630 || arc == 77370;
        EXPECT_EQ(FormulaMatchesArc(c.chart, SU, -1, -1, arc, 0), expected) << arc;
        EXPECT_EQ(FormulaMatchesArc(c.chart, SU, SU, -1, arc, 0), expected) << "SU/SU " << arc;
    }
}

TEST(FormulaMatchesArc, ArcOrbCodeFromTheBoxes) {
    FormulaScanOptions o;
    EXPECT_EQ(ArcOrbCode(o), 0);
    o.CheckRahu[7] = true;
    EXPECT_EQ(ArcOrbCode(o), 1);
    o.CheckRahu[8] = o.CheckRahu[13] = true;
    EXPECT_EQ(ArcOrbCode(o), 3);
    o.CheckRahu[5] = true;
    EXPECT_EQ(ArcOrbCode(o), 13);
}

// ---------------------------------------------------------------------------
// Evaluations

TEST(FormulaListEvaluation, PersonalPointsTicksByOption) {
    // Radix AR 0, MC 1, AS 2, SU 3, MO 4, NO 5, ME 6, VE 7, MA 8, PL 13 (grid units).
    // Rows: SU (3, itself); ME (6, nothing); ME+VE-MA = 5 (NO only); SU with a house
    // code; SU unreadable; ME+PL-NO = 14 = the reflection of MO (144 - 4 = 140 = 14 mod 18).
    const std::map<int, RingPositions> rings{
        {0, {{AR, 0}, {MC, 1}, {AS, 2}, {SU, 3}, {MO, 4}, {NO, 5}, {ME, 6}, {VE, 7}, {MA, 8}, {PL, 13}}}};
    auto rowsNow = [] {
        std::vector<FormulaEvalRow> rows{row(SU), row(ME), row(ME, VE, MA), row(SU, 30), row(SU),
                                         row(ME, PL, NO)};
        rows[4].valid = false;
        return rows;
    };
    struct Case {
        const char* name;
        bool node, mirror, birthMirror, radixButton, ageFilter;
        std::vector<bool> expect;
    } cases[] = {
        {"start", true, false, false, true, false, {true, false, true, false, false, false}},
        {"no node", false, false, false, true, false, {true, false, false, false, false, false}},
        {"reflections", false, true, false, true, false, {true, false, false, false, false, true}},
        {"birth reflections", false, false, true, true, false, {true, false, false, false, false, true}},
        {"no ring button", true, true, false, false, false, {false, false, false, false, false, false}},
        // ring 2 is empty: the arc 0 times nothing, so the age-arc filter drops every row
        {"age filter", true, false, false, true, true, {false, false, false, false, false, false}},
    };
    for (const auto& k : cases) {
        Chart c(rings, k.mirror || k.birthMirror);
        FormulaScanOptions o;
        o.CheckRahu[0] = k.node;
        o.CheckMirror = k.mirror;
        o.CheckBirthMirror1 = k.birthMirror;
        o.Toolbar2 = {false, k.radixButton, false, false};
        o.CheckRahu[9] = k.ageFilter;
        o.BirthDate = 1000;
        o.TransitDate = k.ageFilter ? 2000 : 1000;
        auto rows = rowsNow();
        EvaluateFormulaList(c.chart, o, rows);
        EXPECT_EQ(ticks(rows), k.expect) << k.name;
    }
}

TEST(FormulaListEvaluation, RowCodesAreReadAndRangeChecked) {
    struct Case { const char *a, *b, *c; bool valid; int ea, eb, ec; } cases[] = {
        {"3", "-1", "-1", true, 3, -1, -1},
        {"3", "4", "", true, 3, 4, -1},
        {"8", "33", "-1", true, 8, 33, -1},      // a house code: kept, never evaluated
        {"3", "1296000", "-1", false, 0, 0, 0},  // past the sign table
        {"x", "4", "-1", false, 0, 0, 0},
        {"22", "-1", "-1", false, 0, 0, 0},      // code 23 is house 1, not a factor
        {"3", "4", "-2", false, 0, 0, 0},
    };
    for (const auto& k : cases) {
        std::array<QString, 18> sub{};
        sub[6] = QString::fromLatin1(k.a);
        sub[7] = QString::fromLatin1(k.b);
        sub[8] = QString::fromLatin1(k.c);
        sub[13] = "r";
        const FormulaEvalRow r = EvalRowFromSubItems(sub, true);
        EXPECT_EQ(r.valid, k.valid) << k.a << " " << k.b << " " << k.c;
        EXPECT_TRUE(r.checked);
        EXPECT_EQ(r.circuit, "r");
        if (k.valid) EXPECT_EQ((std::array<int, 3>{r.a, r.b, r.c}), (std::array<int, 3>{k.ea, k.eb, k.ec}));
    }
    // an unreadable row is left alone by every evaluation
    Chart c({{0, {{SU, 3}}}});
    std::array<QString, 18> sub{};
    sub[6] = "3";
    sub[7] = "1296000";
    sub[8] = "-1";
    std::vector<FormulaEvalRow> rows{EvalRowFromSubItems(sub, false)};
    FormulaScanOptions o;
    EvaluateFormulaList(c.chart, o, rows);
    MarkTransitCircuit(c.chart, o, rows);
    bool checked = true;
    WriteEvalRow(rows[0], sub, checked);
    EXPECT_FALSE(checked);
    EXPECT_EQ(sub[13], "");
}

TEST(FormulaListEvaluation, PairsLeaveOutTheMoonPairsUnlessAllTen) {
    // Radix pairs: AS/MO = 3, SU/MO = 3.5. Rows AS/MO (point 3) and SU/MO (point 3.5).
    Chart c({{0, {{AR, 0}, {MC, 1}, {AS, 2}, {SU, 3}, {MO, 4}}}});
    FormulaScanOptions o;
    for (bool allTen : {true, false}) {
        o.CheckRahu[11] = allTen;
        std::vector<FormulaEvalRow> rows{row(AS, MO), row(SU, MO)};
        EvaluateFormulaListPairs(c.chart, o, rows);
        EXPECT_EQ(ticks(rows), (std::vector<bool>{allTen, true})) << allTen;
    }
}

namespace {
// ME/VE: ME = VE at 3 (radix), 3 (transit), 15 (directed), 9u (second directed):
// a complete circuit. JU: 11, 6, 24, 2: no radix hit.
Chart circuitChart() {
    auto rings = personalRings();
    const double me[4] = {3, 3, 15, 9};
    const double ju[4] = {11, 6, 24, 2};
    for (int r = 0; r <= 3; ++r) {
        rings[r][ME] = rings[r][VE] = me[r];
        rings[r][JU] = ju[r];
    }
    return Chart(rings);
}
FormulaScanOptions allRingButtons() {
    FormulaScanOptions o;
    o.CheckRahu[0] = false;
    o.Toolbar2 = {false, true, true, true};
    o.TransitColumnsShown = true;
    return o;
}
}  // namespace

TEST(FormulaListEvaluation, PointColumnsAndCircuitCompleteAndIncomplete) {
    // Targets in order: radix 0..4, directed 12..16, second directed 6..10 (mod 18),
    // transit 0, 6..9.
    // ME/VE  R: 3 = radix SU.  T: 3 = radix SU.  V: pass 3 (9) second directed SU,
    //        pass 4 (15) directed SU.  Circuit: transit 3 on radix 3: "r" "19".
    // JU     R: 11 hits nothing.  T: 6 = second directed AR.  V: pass 3 (2) radix AS,
    //        pass 4 (24 = 6) second directed AR.  Circuit: transit 6u on directed 24u
    //        (216000 = 54000 mod 162000): "v" "18".
    Chart c = circuitChart();
    const FormulaScanOptions o = allRingButtons();
    std::vector<FormulaEvalRow> rows{row(ME, VE), row(JU)};
    rows[1].checked = true;
    FillPointHitColumns(c.chart, EngineDirectionMenu(c.chart, c.view), o, rows);

    const auto& me = rows[0];
    EXPECT_EQ(me.R, "su");
    EXPECT_EQ(me.T, "su");
    EXPECT_EQ(me.V, "su");
    EXPECT_EQ(me.pointR, "3");
    EXPECT_EQ(me.pointV, "3");
    EXPECT_EQ(me.circuit, "r");
    EXPECT_EQ(me.sort, "19");
    EXPECT_TRUE(me.checked);

    const auto& ju = rows[1];
    EXPECT_EQ(ju.R, "");
    EXPECT_EQ(ju.T, "ar");
    EXPECT_EQ(ju.pointT, "0");
    EXPECT_EQ(ju.V, "ar");
    EXPECT_EQ(ju.circuit, "v");
    EXPECT_EQ(ju.sort, "18");
    EXPECT_TRUE(ju.checked);   // the circuit ticks it again after the clear
}

TEST(FormulaListEvaluation, ColumnsFromSolarArcV2LeaveOutTheSecondDirectedRingAndRestoreV2) {
    // Without ring 3 as a target, JU's T (6) and V (pass 4: 6) find transit MC (6).
    Chart c = circuitChart();
    SelectDirection(c.chart, c.view, 1);
    FormulaScanOptions o = allRingButtons();
    std::vector<int> selected;
    auto select = [&](int item) {
        selected.push_back(item);
        SelectDirection(c.chart, c.view, item);
    };
    std::vector<FormulaEvalRow> rows{row(JU)};
    FillPointHitColumns(c.chart, select, o, rows);
    EXPECT_EQ(rows[0].T, "mc");
    EXPECT_EQ(rows[0].V, "mc");
    EXPECT_EQ(rows[0].pointV, "1");
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.chart.DirectionMode, SolarArcV2);
    EXPECT_TRUE(c.view.mnuDirection[1]);
}

TEST(FormulaListEvaluation, CircuitMarkWithoutTicksWhenTransitColumnsHidden) {
    Chart c = circuitChart();
    FormulaScanOptions o = allRingButtons();
    o.TransitColumnsShown = false;
    std::vector<FormulaEvalRow> rows{row(ME, VE)};
    FillPointHitColumns(c.chart, {}, o, rows);
    EXPECT_EQ(rows[0].circuit, "r");
    EXPECT_FALSE(rows[0].checked);
}

TEST(FormulaListEvaluation, AspectKindFilterRefusesTheSemiSquare) {
    // JU's circuit hit (transit 54000 on directed 216000) is a 45-degree contact.
    Chart c = circuitChart();
    for (int box : {14, 16}) {
        FormulaScanOptions o = allRingButtons();
        o.CheckRahu[size_t(box)] = true;
        std::vector<FormulaEvalRow> rows{row(ME, VE), row(JU)};
        MarkTransitCircuit(c.chart, o, rows);
        EXPECT_EQ(rows[0].circuit, "r") << box;
        EXPECT_EQ(rows[1].circuit, "") << box;
    }
}

TEST(FormulaListEvaluation, PairColumnsFollowThePairSet) {
    // ME/VE radix point 3: AS/MO (2, 4) with all ten pairs; without the Moon pairs the
    // next target ring with a pair at 3 is the transit AR/MC (0, 6).
    Chart c = circuitChart();
    for (bool allTen : {true, false}) {
        FormulaScanOptions o = allRingButtons();
        o.CheckRahu[11] = allTen;
        std::vector<FormulaEvalRow> rows{row(ME, VE)};
        FillPairHitColumns(c.chart, {}, o, rows);
        EXPECT_EQ(rows[0].R, allTen ? "asmo" : "armc") << allTen;
    }
}

TEST(FormulaListEvaluation, TransitOnlyCountsItsOwnHits) {
    // Transit ring only: ME/VE at 3 misses the transit points 0, 6..9; JU at 6 hits MC.
    Chart c = circuitChart();
    FormulaScanOptions o = allRingButtons();
    std::vector<FormulaEvalRow> rows{row(ME, VE), row(JU), row(SU, 30)};
    EXPECT_EQ(EvaluateTransitFormulaList(c.chart, o, rows), 1);
    EXPECT_EQ(ticks(rows), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(rows[1].T, "mc");
    EXPECT_EQ(rows[1].pointT, "1");
    // transit AR/MC = 3 is ME/VE's transit point
    rows = {row(ME, VE), row(JU)};
    EXPECT_EQ(EvaluateTransitFormulaListPairs(c.chart, o, rows), 1);
    EXPECT_EQ(rows[0].T, "armc");
}

// ---------------------------------------------------------------------------
// Half-sum marks of pictures

TEST(TransitCircuit, PictureHalfSumMarks) {
    // SA+UR-NE. Radix SA = UR = 10, NE = 2: N0 = 18 (0 mod 18), N3 = (10 + 2) / 2 = 6.
    // Directed all 1: N1 = N4 = 1. Second directed all 13: N2 = N5 = 13.
    // Transit variants: all 6 (V = Ht = 6); SA = UR = 8, NE = 4 (V = 12, Ht = 6);
    // all 13 (V = Ht = 13).
    struct Case {
        const char* name;
        double sa, ne;          // transit SA = UR, NE
        bool onlyRvw, marks17, filter0180;
        int mode;
        const char* mark;
        const char* grade;
    } cases[] = {
        {"V on radix half-sum", 6, 6, false, true, false, 0, "a", "06"},
        {"only r v w", 6, 6, true, true, false, 0, "", ""},
        {"half-sum marks off", 6, 6, false, false, false, 0, "", ""},
        {"Ht on radix half-sum", 8, 4, false, true, false, 0, "3", "16"},
        // AspectAngleText(V 12u, N3 6u) is empty: refused
        {"Ht refused by 0,180", 8, 4, false, true, true, 0, "", ""},
        {"second directed", 13, 13, false, true, false, 0, "w", "17"},
        // other methods than solar arc V1: no N2, N5 for pictures
        {"second directed under V2", 13, 13, false, true, false, 1, "", ""},
    };
    for (const auto& k : cases) {
        auto rings = personalRings();
        rings[0][SA] = rings[0][UR] = 10;
        rings[0][NE] = 2;
        rings[1][SA] = rings[1][UR] = k.sa;
        rings[1][NE] = k.ne;
        rings[2][SA] = rings[2][UR] = rings[2][NE] = 1;
        rings[3][SA] = rings[3][UR] = rings[3][NE] = 13;
        Chart c(rings);
        c.chart.DirectionMode = k.mode;
        FormulaScanOptions o = allRingButtons();
        o.CheckRahu[15] = k.onlyRvw;
        o.CheckRahu[17] = k.marks17;
        o.CheckRahu[14] = k.filter0180;
        std::vector<FormulaEvalRow> rows{row(SA, UR, NE)};
        MarkTransitCircuit(c.chart, o, rows);
        EXPECT_EQ(rows[0].circuit, k.mark) << k.name;
        EXPECT_EQ(rows[0].sort, k.grade) << k.name;
        const bool hit = QString::fromLatin1(k.mark) != "" || (k.name == std::string("half-sum marks off"));
        EXPECT_EQ(rows[0].checked, hit) << k.name;
    }
}

// ---------------------------------------------------------------------------
// Direction method of a run

TEST(SolarArcV1Guard, RestoresMethodAndLunarArcKindOnEveryWayOut) {
    ChartState chart;
    ChartView view;
    SelectDirection(chart, view, 3);   // lunar arc, a day per synodic month
    ASSERT_EQ(chart.DirectionMode, LunarArc);
    ASSERT_EQ(chart.LunarArcType, 1);
    {
        SolarArcV1Guard v1(chart, EngineDirectionMenu(chart, view));
        EXPECT_EQ(chart.DirectionMode, SolarArcV1);
        EXPECT_EQ(v1.RememberedMode(), LunarArc);
    }
    EXPECT_EQ(chart.DirectionMode, LunarArc);
    EXPECT_EQ(chart.LunarArcType, 1);
    EXPECT_TRUE(view.mnuDirection[3]);

    try {
        SolarArcV1Guard v1(chart, EngineDirectionMenu(chart, view));
        throw std::runtime_error("failed step");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(chart.DirectionMode, LunarArc);
    EXPECT_EQ(chart.LunarArcType, 1);

    // a switch that fails half-way is undone too
    EXPECT_THROW(SolarArcV1Guard(chart, [&](int item) {
                     SelectDirection(chart, view, item);
                     if (item == 0) throw std::runtime_error("recompute failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(chart.DirectionMode, LunarArc);
    EXPECT_TRUE(view.mnuDirection[3]);

    // solar arc V1 in force: nothing is selected
    SelectDirection(chart, view, 0);
    int calls = 0;
    { SolarArcV1Guard v1(chart, [&](int) { ++calls; }); }
    EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------------------
// Formula scan

namespace {

// Radix AR 0, MC 1, AS 2, SU 3, MO 4, NO 5, MA 8, JU 9, SA 10; transit, directed and
// second directed as below. Over the fixture formulas (cid 2 SU, 5 SU/MO,
// 6 SU+MO-AR, 7 SU+MO-JU, 8 AR+AR-MO, 9 AR+SU-MO, 10 JU/SA, 14 MA+JU-MC; 1 and 3 are a
// factor with itself, 4 has no first factor):
//  cid 2  R 3 su, T 19 = 1 mc, V 22 = 4 mo; circuit: transit 19 on second directed 1: "w".
//  cid 10 R 9.5, T 5, V 9.5 miss; circuit: transit 5 on second directed 5: "w".
//  the others: transit points 15.5, 13, 8, 6, 7, 14 against their own 3.5/19/5.5,
//  7/8/5, 16/11/6, 14/8/2, 17/0/15, 16/7/10: no circuit, no radix hit.
std::map<int, RingPositions> scanRings() {
    return {
        {0, {{AR, 0}, {MC, 1}, {AS, 2}, {SU, 3}, {MO, 4}, {NO, 5}, {MA, 8}, {JU, 9}, {SA, 10}}},
        {1, {{AR, 0}, {MC, 6}, {AS, 7}, {SU, 19}, {MO, 12}, {NO, 14}, {MA, 15}, {JU, 5}, {SA, 5}}},
        {2, {{AR, 12}, {MC, 13}, {AS, 14}, {SU, 22}, {MO, 16}, {NO, 17}, {MA, 11}, {JU, 9}, {SA, 10}}},
        {3, {{AR, 6}, {MC, 7}, {AS, 8}, {SU, 1}, {MO, 10}, {NO, 11}, {MA, 12}, {JU, 5}, {SA, 5}}},
    };
}

FormulaScanOptions scanOptions() {
    FormulaScanOptions o;
    o.CheckRahu[0] = false;
    o.CheckRahu[9] = false;
    o.BirthDate = PickerSerial(QDate(1980, 5, 1));
    o.TransitDate = PickerSerial(QDate(2026, 12, 13));
    return o;
}

class FormulaScanDb : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = QDir(testsupport::DataFolder())
                      .filePath(QStringLiteral("scan-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder_, &error)) << error.toStdString();
    }
    void TearDown() override { store::CloseDBs(); }
    QString folder_;
};

}  // namespace

TEST_F(FormulaScanDb, ReadsTheTypeOneFormulasOnce) {
    std::vector<ReferenceFormula> formulas;
    QString error;
    ASSERT_TRUE(ReadScanFormulas(store::ReferenceDb(), formulas, &error)) << error.toStdString();
    std::vector<int> cids;
    for (const auto& f : formulas) cids.push_back(f.cid);
    EXPECT_EQ(cids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14}));
}

TEST_F(FormulaScanDb, FullScanFindsTheCompleteCircuit) {
    Chart c(scanRings());
    SelectDirection(c.chart, c.view, 1);
    const auto result = RunFormulaScan(ScanKind::ScanFormulas, c.chart, EngineDirectionMenu(c.chart, c.view),
                                       scanOptions(), store::ReferenceDb());
    ASSERT_EQ(result.status, ScanStatus::Done) << result.error.toStdString();
    ASSERT_EQ(result.rows.size(), 1u);
    const ScanRow& r = result.rows[0];
    const std::array<QString, 18> expect{
        "", "00002", "SU", "อาทิตย์", "ดวงอาทิตย์ ความหมายทั่วไป บิดา ผู้ชาย ร่างกาย", "2", "3", "-1", "-1", "",
        "su", "mo", "mc", "w", "3", "4", "1", "17"};
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(r.subItems[i], expect[i]) << "sub-item " << i;
    EXPECT_TRUE(r.checked);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(result.countText, "1");
    EXPECT_EQ(c.chart.DirectionMode, SolarArcV2);
}

TEST_F(FormulaScanDb, AllRingScanListsCircuitsAndGradesCompleteness) {
    Chart c(scanRings());
    const auto result = RunFormulaScan(ScanKind::ScanFormulasAllRings, c.chart, {}, scanOptions(),
                                       store::ReferenceDb());
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].subItems[5], "2");
    EXPECT_TRUE(result.rows[0].checked);
    EXPECT_EQ(result.rows[0].subItems[17], "117");
    EXPECT_EQ(result.rows[1].subItems[5], "10");
    EXPECT_EQ(result.rows[1].subItems[2], "JU/SA");
    EXPECT_EQ(result.rows[1].subItems[10], "");
    EXPECT_EQ(result.rows[1].subItems[13], "w");
    EXPECT_FALSE(result.rows[1].checked);
    EXPECT_EQ(result.rows[1].subItems[17], "017");
    EXPECT_EQ(result.count, 1);
}

TEST_F(FormulaScanDb, SameYearFailureAndErrorsRestoreTheMethod) {
    Chart c(scanRings());
    SelectDirection(c.chart, c.view, 2);   // lunar arc, a day per year
    const auto select = EngineDirectionMenu(c.chart, c.view);

    FormulaScanOptions same = scanOptions();
    same.TransitDate = PickerSerial(QDate(1980, 12, 31));
    EXPECT_EQ(RunFormulaScan(ScanKind::ScanFormulas, c.chart, select, same, store::ReferenceDb()).status,
              ScanStatus::SameYear);
    EXPECT_EQ(c.chart.DirectionMode, LunarArc);
    // the radix scan has neither the guard nor the switch
    int switches = 0;
    EXPECT_EQ(RunFormulaScan(ScanKind::ScanFormulasRadix, c.chart, [&](int) { ++switches; }, same,
                             store::ReferenceDb()).status,
              ScanStatus::Done);
    EXPECT_EQ(switches, 0);
    same.TypedDateMode = true;   // typed dates: no guard
    EXPECT_EQ(RunFormulaScan(ScanKind::ScanFormulas, c.chart, select, same, store::ReferenceDb()).status,
              ScanStatus::Done);

    const auto failed = RunFormulaScan(ScanKind::ScanFormulasPairs, c.chart, select, scanOptions(), QSqlDatabase());
    EXPECT_EQ(failed.status, ScanStatus::Failed);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(c.chart.DirectionMode, LunarArc);

    EXPECT_THROW(RunFormulaScan(ScanKind::ScanFormulasAllRings, c.chart, select, scanOptions(), store::ReferenceDb(),
                                [](int, int) -> bool { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(c.chart.DirectionMode, LunarArc);
    EXPECT_EQ(c.chart.LunarArcType, 0);
    EXPECT_TRUE(c.view.mnuDirection[2]);
}

TEST_F(FormulaScanDb, CancelStopsTheScan) {
    Chart c(scanRings());
    SelectDirection(c.chart, c.view, 1);
    std::vector<int> seen;
    const auto result = RunFormulaScan(ScanKind::ScanFormulas, c.chart, EngineDirectionMenu(c.chart, c.view),
                                       scanOptions(), store::ReferenceDb(), [&](int done, int total) {
                                           seen.push_back(done);
                                           EXPECT_EQ(total, 11);
                                           return done < 3;
                                       });
    EXPECT_EQ(result.status, ScanStatus::Cancelled);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(result.rows.size(), 1u);   // cid 2 was the second formula
    EXPECT_EQ(c.chart.DirectionMode, SolarArcV2);
}

TEST(FormulaScan, RadixScanSkipsTheFormulasOwnFactor) {
    // ME at 21 (3 mod 18) meets SU; SU meets only itself; VE at 7 meets nothing; a
    // third factor without a second and a code past the table are skipped.
    auto rings = scanRings();
    rings[0][ME] = 21;
    rings[0][VE] = 7;
    Chart c(rings);
    const std::vector<ReferenceFormula> formulas{
        {1, ME + 1, 0, 0, "me"}, {2, SU + 1, 0, 0, "su"}, {3, VE + 1, 0, 0, "ve"},
        {4, ME + 1, 0, SU + 1, "bad"}, {5, 1296000, 0, 0, "bad"}, {6, 1, 0, 0, "ar"}};
    const auto result = ScanFormulaRows(ScanKind::ScanFormulasRadix, c.chart, scanOptions(), formulas);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].subItems[1], "00001");
    EXPECT_EQ(result.rows[0].subItems[10], "su");
    EXPECT_EQ(result.rows[0].subItems[14], "3");
    EXPECT_EQ(result.rows[0].subItems[11], "");
    EXPECT_TRUE(result.rows[0].checked);
}

TEST(FormulaScan, PairScanIndexesEveryPairApart) {
    // SU/MO at 3.5 (radix, transit) and 21.5 (directed, 3.5 mod 18) meets no single
    // personal point but the radix pair SU/MO (index 600 + 10 x 3 + 4) in every pass;
    // the transit point on the radix point closes the circuit: "r".
    auto rings = scanRings();
    rings[1][SU] = 3;
    rings[1][MO] = 4;
    rings[2][SU] = 21;
    rings[2][MO] = 22;
    Chart c(rings);
    FormulaScanOptions o = scanOptions();
    const std::vector<ReferenceFormula> formulas{{5, SU + 1, MO + 1, 0, "sumo"}};
    const auto result = ScanFormulaRows(ScanKind::ScanFormulasPairs, c.chart, o, formulas);
    ASSERT_EQ(result.rows.size(), 1u);
    const auto& s = result.rows[0].subItems;
    EXPECT_EQ(s[10], "sumo");
    EXPECT_EQ(s[11], "sumo");
    EXPECT_EQ(s[12], "sumo");
    EXPECT_EQ(s[13], "r");
    EXPECT_EQ(s[14], "634");
}
