// The daily solar-arc scan: exact arcs, modules and classes of every picture code,
// the orb rule, the switches, the candidate rules, the pair keys and the family runs.
// Expected arcs are worked by hand from the positions below.
#include "analysis/arcreading.h"
#include "analysis/arcscan.h"
#include "engine/aspects.h"
#include "engine/nametables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>
#include <set>

using namespace analysis;
using engine::Angle;

namespace {

// AR 200°, MC 250°, SU 10°, MO 50°, NO 277°46'40", ME 100°, VE 150°50'.
engine::ChartState Natal() {
    engine::ChartState chart;
    auto& p = chart.ChartPositions[0];
    p[engine::AR] = 720000;
    p[engine::MC] = 900000;
    p[engine::SU] = 36000;
    p[engine::MO] = 180000;
    p[engine::NO] = 1000000;
    p[engine::ME] = 360000;
    p[engine::VE] = 543000;
    return chart;
}

ArcScanInputs Inputs(Angle arc, std::initializer_list<int> shown, const char* orb = "0") {
    ArcScanInputs in;
    in.arcText = QString::number(arc);
    in.orbText = QString::fromLatin1(orb);
    for (int f : shown) in.shown[size_t(f)] = true;
    return in;
}

ArcScanInputs AllShown(Angle arc, const char* orb) {
    ArcScanInputs in = Inputs(arc, {}, orb);
    in.shown.fill(true);
    return in;
}

using Scan = std::function<void(const ArcScan&, std::vector<ArcHit>&)>;

Scan Pairs(int code) { return [code](const ArcScan& s, auto& rows) { s.ScanArcPairs(code, rows); }; }
Scan Mirror() { return [](const ArcScan& s, auto& rows) { s.ScanArcMirror(rows); }; }
Scan Triples(int code) { return [code](const ArcScan& s, auto& rows) { s.ScanArcTriples(code, rows); }; }
Scan TriplesAP(int code) { return [code](const ArcScan& s, auto& rows) { s.ScanArcTriplesAP(code, rows); }; }
Scan MidPairs(int code) { return [code](const ArcScan& s, auto& rows) { s.ScanArcMidpointPairs(code, rows); }; }
Scan SumDiff(int code) { return [code](const ArcScan& s, auto& rows) { s.ScanArcSumDiff(code, rows); }; }

std::vector<ArcHit> ScanRows(const engine::ChartState& chart, const ArcScanInputs& in, const Scan& scan) {
    ArcScanState state;
    std::vector<ArcHit> rows;
    scan(ArcScan(chart, in, state), rows);
    return rows;
}

const ArcHit* Find(const std::vector<ArcHit>& rows, int code, int a, int b, int c = -1, int p = -1,
                   bool second = false) {
    for (const auto& r : rows)
        if (r.code == code && r.a == a && r.b == b && r.c == c && r.p == p && r.secondPass == second)
            return &r;
    return nullptr;
}

}  // namespace

// Every code once: its exact arc, its module (the current arc lies two 22.5-degree
// blocks away), its class count and its texts.
TEST(ArcScan, EveryCodeExactArcClassAndTexts) {
    using namespace engine;
    struct Case {
        Scan scan;
        int code, a, b, c, p;
        bool second;
        Angle exact, arc;  // arc = exact +- 162000 (mod 360 degrees)
        int classIndex;
        const char* plain;
        const char* third;  // cell 11
        const char* last;   // cell 13
    } cases[] = {
        {Pairs(1), 1, MO, SU, -1, -1, false, 72000, 234000, 2, "MOr/SUr=SUv[45]", "23", ""},
        {Mirror(), 2, SU, MO, -1, -1, false, 216000, 378000, 2, "SUr= -MOv[45]", "23", ""},
        {Mirror(), 2, SU, MO, -1, -1, true, 1080000, 918000, 2, " -SUr= MOv[45]", "23", ""},
        {Triples(3), 3, SU, MO, MO, -1, false, 288000, 450000, 2, "SUr/MOr= -MOv[45]", "4", ""},
        {Pairs(4), 4, ME, SU, -1, -1, false, 324000, 486000, 2, "MEr=SUv[45]", "23", ""},
        // Halved: two blocks count one.
        {Pairs(6), 6, MO, SU, -1, -1, false, 288000, 450000, 1, "SUr/SUv=MOr[22.5]", "23", ""},
        {Triples(9), 9, SU, MO, ME, -1, false, 1044000, 882000, 2, "SUr/MOr=MEv[45]", "6", ""},
        {Triples(10), 10, SU, MO, ME, -1, false, 1152000, 990000, 2, "SUr+MOr=MEv[45]", "6", ""},
        {Triples(13), 13, ME, SU, MO, -1, false, 252000, 414000, 2, "SUv/MOv=MEr[45]", "4", ""},
        {Triples(15), 15, SU, MO, ME, -1, false, 792000, 954000, 1, "SUv/MOr=MEv[22.5]", "6", ""},
        {Triples(16), 16, ME, SU, MO, -1, false, 144000, 306000, 2, "MEr-SUr=MOv[45]", "4", ""},
        {Triples(17), 17, ME, SU, MO, -1, false, 504000, 666000, 1, "SUv/MOr=MEr[22.5]", "4", ""},
        {TriplesAP(9), 9, SU, MO, ME, -1, false, 1044000, 882000, 2, "SUr/MOr=MEv[45]", "6", ""},
        // Signed: S two blocks below the exact arc counts 16 - 2.
        {MidPairs(18), 18, ME, VE, SU, MO, false, 952500, 790500, 14, "SU/MOr=ME/VEv[45]", "3", "4"},
        {MidPairs(20), 20, ME, VE, SU, MO, false, 343500, 505500, 2, "ME/VEr=SU/MOv[45]", "3", "4"},
        {SumDiff(22), 22, SU, MO, ME, NO, false, 152000, 314000, 2, "r SU+MO-ME=v NO[45]", "6", "5"},
        {SumDiff(23), 23, SU, MO, ME, NO, false, 1144000, 982000, 14, "v SU+MO-ME=r NO[45]", "6", "5"},
    };
    const auto chart = Natal();
    for (const auto& c : cases) {
        auto in = Inputs(c.arc, {AR, MC, SU, MO, NO, ME, VE});
        in.personalP = true;
        const auto rows = ScanRows(chart, in, c.scan);
        const ArcHit* r = Find(rows, c.code, c.a, c.b, c.c, c.p, c.second);
        ASSERT_NE(r, nullptr) << "code " << c.code << " " << c.plain;
        EXPECT_EQ(r->exact, c.exact) << c.plain;
        EXPECT_EQ(r->shown, c.arc) << c.plain;
        EXPECT_EQ(r->classIndex, c.classIndex) << c.plain;
        EXPECT_EQ(r->PlainText(), QString::fromUtf8(c.plain));
        EXPECT_EQ(r->Cell(11), QString::fromLatin1(c.third)) << c.plain;
        EXPECT_EQ(r->Cell(12), QString::number(c.code)) << c.plain;
        EXPECT_EQ(r->Cell(13), QString::fromLatin1(c.last)) << c.plain;
        EXPECT_EQ(r->Key(), QStringLiteral("1%1%2").arg(c.a, 2, 10, QLatin1Char('0')).arg(c.b, 2, 10, QLatin1Char('0')) +
                                QLatin1Char('0'));
        EXPECT_EQ(r->Cell(9), QString::number(c.a));
        EXPECT_EQ(r->Cell(10), QString::number(c.b));
    }
}

// Cells of one row and three glyph layouts, spelled out.
TEST(ArcScan, RowCellsAndGlyphLayouts) {
    using namespace engine;
    const auto& n = Names();
    const QString mr = n.RingGlyphs[0], mv = n.RingGlyphs[2];
    auto g = [&](int f) { return FactorGlyph(n, f); };
    const auto chart = Natal();
    auto in = Inputs(234000, {SU, MO, ME, VE, NO});
    in.personalP = true;

    const auto pairs = ScanRows(chart, in, Pairs(1));
    const ArcHit* r = Find(pairs, 1, MO, SU);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Key(), "104030");
    EXPECT_EQ(r->Cell(3), "65:00");
    EXPECT_EQ(r->Cell(4), "");
    EXPECT_EQ(r->SortArc(), "0234000");
    EXPECT_EQ(r->ArcDms(), "65:00:00");
    EXPECT_EQ(r->Cell(7), "234000");
    EXPECT_EQ(r->Cell(8), "");
    EXPECT_EQ(r->GlyphText(), g(MO) + mr + "/" + g(SU) + mr + " " + Aspects().AspectGlyphs22[2] + g(SU) + mv);

    const auto mirror = ScanRows(chart, Inputs(216000, {SU, MO}), Mirror());
    r = Find(mirror, 2, SU, MO);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GlyphText(), g(SU) + mr + " " + Aspects().AspectGlyphs22[0] + " -" + g(MO) + mv);

    in.arcText = "982000";
    const auto sums = ScanRows(chart, in, SumDiff(23));
    r = Find(sums, 23, SU, MO, ME, NO);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GlyphText(), mv + g(SU) + "+" + g(MO) + "-" + g(ME) + " " + Aspects().AspectGlyphs22[14] + g(NO));
}

// Midpoints ending in one half round to the even neighbour, also below zero.
TEST(ArcScan, HalfArcSecondsRoundToEven) {
    using namespace engine;
    struct Case { Angle venus, exact; } cases[] = {
        {543001, 1225500},  // 289500.5 - 360000 = -70499.5 -> -70500
        {543003, 1225502},  // 289501.5 - 360000 = -70498.5 -> -70498
    };
    for (auto c : cases) {
        auto chart = Natal();
        chart.ChartPositions[0][VE] = c.venus;
        const auto rows = ScanRows(chart, Inputs(c.exact, {SU, VE, ME}), Triples(9));
        const ArcHit* r = Find(rows, 9, SU, VE, ME);
        ASSERT_NE(r, nullptr) << c.venus;
        EXPECT_EQ(r->exact, c.exact) << c.venus;
    }
    // Code 1 halves the forward distance: (36000 - 180001 + 1296000) / 2 = 575999.5 -> 576000.
    auto chart = Natal();
    chart.ChartPositions[0][MO] = 180001;
    const auto rows = ScanRows(chart, Inputs(576000, {SU, MO}), Pairs(1));
    const ArcHit* r = Find(rows, 1, SU, MO);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->exact, 576000);
}

TEST(ArcScan, OrbAndArcTexts) {
    struct Case { const char* text; int reduction; Angle orb; } cases[] = {
        {"0", 0, 30}, {"", 0, 30}, {"abc", 0, 30}, {" 0 ", 0, 30}, {"1:30", 0, 30},
        {"0", 15, 15}, {"", 15, 15}, {"abc", 15, 15},
        {"1", 0, 60}, {"30", 0, 1800}, {" 5 ", 15, 300}, {"2.5", 0, 120}, {"3.5", 0, 240},
    };
    for (auto c : cases) EXPECT_EQ(ArcOrb(QString::fromLatin1(c.text), c.reduction), c.orb) << c.text;

    EXPECT_EQ(ArcOfText(" 100000 "), 100000);
    EXPECT_EQ(ArcOfText("abc"), 0);
    EXPECT_EQ(ArcOfText(""), 0);
}

// S = 100000 (27°46'40"), default orb: MO - SU = 181000 + delta under code 4.
TEST(ArcScan, OrbWindowAndModuleSwitch) {
    using namespace engine;
    struct Case { Angle diff; bool use2230; const char* orb; bool kept; Angle shown; int classIndex; } cases[] = {
        {181000, true, "0", true, 100000, 1},
        {181030, true, "0", true, 100030, 1},
        {180970, true, "0", true, 99970, 1},
        {181031, true, "0", false, 0, 0},
        {180969, true, "0", false, 0, 0},
        {181060, true, "1", true, 100060, 1},
        {181061, true, "1", false, 0, 0},
        // 45-degree module: 181000 is out of phase, 262000 two blocks away.
        {181000, false, "0", false, 0, 0},
        {262000, false, "0", true, 100000, 2},
        {262000, true, "0", true, 100000, 2},
    };
    for (auto c : cases) {
        auto chart = Natal();
        chart.ChartPositions[0][MO] = 36000 + c.diff;
        auto in = Inputs(100000, {SU, MO}, c.orb);
        in.use2230 = c.use2230;
        const auto rows = ScanRows(chart, in, Pairs(4));
        const ArcHit* r = Find(rows, 4, MO, SU);
        ASSERT_EQ(r != nullptr, c.kept) << c.diff << " " << c.use2230;
        if (r) {
            EXPECT_EQ(r->shown, c.shown) << c.diff;
            EXPECT_EQ(r->classIndex, c.classIndex) << c.diff;
        }
    }
}

// With the orb wider than half of every module each candidate is kept, so the rows
// count the candidates each code takes from all 22 factors (counted by hand).
TEST(ArcScan, CandidateRulesCountedOverAllFactors) {
    struct Case { const char* name; Scan scan; bool personalPairs, personalP; size_t count; } cases[] = {
        {"1: ordered pairs", Pairs(1), true, false, 22 * 21},
        {"4: ordered pairs", Pairs(4), true, false, 22 * 21},
        {"6: B is not AR", Pairs(6), true, false, 21 * 21},
        {"2: A from 1, B from A, two passes", Mirror(), true, false, 2 * 231},
        {"3: C is A or B, not AR", Triples(3), true, false, 2 * 231 - 21},
        {"9: A < B, C apart", Triples(9), true, false, 231 * 20},
        {"10: and A not AR", Triples(10), true, false, 210 * 20},
        {"13: C > B, A apart", Triples(13), true, false, 231 * 20},
        {"15", Triples(15), true, false, 231 * 20},
        {"16: A not AR", Triples(16), true, false, 21 * 20 + 210 * 19},
        {"17", Triples(17), true, false, 231 * 20},
        {"AP 9: one personal point", TriplesAP(9), true, false, 231 * 20 - 120 * 14},
        {"AP 16: A < B < C", TriplesAP(16), true, false, 1540 - 560},
        {"AP 17: A < B <= C", TriplesAP(17), true, false, (1540 + 231) - (560 + 120)},
        {"AP 3: not a member", TriplesAP(3), true, false, 0},
        // Pairs from AR..MO: 10 P1/P2 pairs x 190 A/B pairs, less the 15 swapped repeats.
        {"18, P/P on", MidPairs(18), true, false, 10 * 190 - 15},
        {"18, P/P off", MidPairs(18), false, false, (231 * 190) / 2},
        {"22, P = C", SumDiff(22), true, false, 231 * 20 + 21 * 21},
        {"22, P from AR..NO", SumDiff(22), true, true, 6 * (231 * 20 + 21 * 21)},
        {"23, P = C", SumDiff(23), true, false, 231 * 20 + 21 * 21},
    };
    const auto chart = Natal();
    for (const auto& c : cases) {
        auto in = AllShown(0, "3000");
        in.personalPairs = c.personalPairs;
        in.personalP = c.personalP;
        EXPECT_EQ(ScanRows(chart, in, c.scan).size(), c.count) << c.name;
    }
}

TEST(ArcScan, OnlyShownFactorsTakePart) {
    using namespace engine;
    const auto chart = Natal();
    auto in = AllShown(0, "3000");
    in.shown[ME] = false;
    for (const auto& r : ScanRows(chart, in, Triples(9)))
        ASSERT_TRUE(r.a != ME && r.b != ME && r.c != ME) << r.PlainText().toStdString();
    EXPECT_EQ(ScanRows(chart, in, Triples(9)).size(), size_t(210 * 19));
    EXPECT_TRUE(ScanRows(chart, Inputs(0, {}, "3000"), Pairs(1)).empty());
}

// P1 and P2 from AR..MO with the P/P switch on; P from AR..NO with the P switch on.
TEST(ArcScan, PersonalSwitchesLimitTheRoles) {
    const auto chart = Natal();
    auto in = AllShown(0, "3000");
    for (const auto& r : ScanRows(chart, in, MidPairs(20)))
        ASSERT_TRUE(r.c <= 4 && r.p <= 4 && r.c < r.p) << r.PlainText().toStdString();
    in.personalP = true;
    std::set<int> ps;
    for (const auto& r : ScanRows(chart, in, SumDiff(23))) ps.insert(r.p);
    EXPECT_EQ(ps, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// A quadruple kept as code 18 blocks itself with its pairs swapped, and under code
// 20, until the keys are cleared.
TEST(ArcScan, PairKeysBlockRepeatsAcrossCodes) {
    using namespace engine;
    const auto chart = Natal();
    // Only AR, MC, SU, MO shown: P1/P2 and A/B both from the four.
    auto in = Inputs(0, {AR, MC, SU, MO}, "3000");
    ArcScanState state;
    std::vector<ArcHit> rows;
    const ArcScan scan(chart, in, state);
    scan.ScanArcMidpointPairs(18, rows);
    // Six pairs, three ways to split the four: each split once.
    ASSERT_EQ(rows.size(), size_t(3));
    for (const auto& r : rows) EXPECT_TRUE(state.pairKeys.count({r.c, r.p, r.a, r.b})) << r.PlainText().toStdString();
    scan.ScanArcMidpointPairs(20, rows);
    EXPECT_EQ(rows.size(), size_t(3));

    state.pairKeys.clear();
    rows.clear();
    scan.ScanArcMidpointPairs(20, rows);
    EXPECT_EQ(rows.size(), size_t(3));

    // A candidate outside the orb is not remembered: it stays open for code 20.
    ArcScanState narrow;
    std::vector<ArcHit> hits;
    const ArcScan exact(chart, Inputs(952500, {SU, MO, ME, VE}), narrow);
    exact.ScanArcMidpointPairs(18, hits);
    ASSERT_EQ(hits.size(), size_t(1));  // SU/MO r = ME/VE v
    EXPECT_EQ(narrow.pairKeys.keys(), (std::set<std::array<int, 4>>{{ME, VE, SU, MO}, {SU, MO, ME, VE}}));
}

// Mends: the orb window wraps around the module, the shown arc is the one nearest S,
// and the class counts the blocks between the exact and the shown arc.
TEST(ArcScan, WindowWrapsAndShownArcIsNearestTheCurrentArc) {
    using namespace engine;
    struct Case { Angle diff, arc; bool use2230; Angle shown; int classIndex; } cases[] = {
        // S just past a module boundary, the exact arc just before it.
        {80990, 81010, true, 80990, 0},
        {161990, 162010, true, 161990, 0},
        // 45-degree module, S past a 22.5-degree boundary inside it: not a block off.
        {80990, 81010, false, 80990, 0},
        // And the mirror case: S just before, the exact arc just after.
        {81010, 80990, true, 81010, 0},
        // Two blocks away across a boundary.
        {242990, 81010, true, 80990, 2},
    };
    for (auto c : cases) {
        auto chart = Natal();
        chart.ChartPositions[0][MO] = 36000 + c.diff;
        auto in = Inputs(c.arc, {SU, MO});
        in.use2230 = c.use2230;
        const auto rows = ScanRows(chart, in, Pairs(4));
        const ArcHit* r = Find(rows, 4, MO, SU);
        ASSERT_NE(r, nullptr) << c.diff << " at " << c.arc;
        EXPECT_EQ(r->shown, c.shown) << c.diff << " at " << c.arc;
        EXPECT_EQ(r->classIndex, c.classIndex) << c.diff << " at " << c.arc;
    }
}

// The same across the boundary for the scans that search a sorted side: SU/MO = ME
// exact at 1052990 (80990 in the module), S at 1053010 (10 in it).
TEST(ArcScan, SortedSideSearchWrapsToo) {
    using namespace engine;
    auto chart = Natal();
    chart.ChartPositions[0][ME] = 351010;  // 108000 - 351010 = -243010
    // v - S = -30 and +30: the orb's edges are inside.
    for (Angle arc : {1053020, 1052960}) {
        const auto rows = ScanRows(chart, Inputs(arc, {SU, MO, ME}), Triples(9));
        const ArcHit* r = Find(rows, 9, SU, MO, ME);
        ASSERT_NE(r, nullptr) << arc;
        EXPECT_EQ(r->exact, 1052990);
        EXPECT_EQ(r->shown, 1052990);
    }
    EXPECT_EQ(ScanRows(chart, Inputs(1053021, {SU, MO, ME}), Triples(9)).size(), size_t(0));

    // A half at the orb's edge: mid(SU, VE) - ME = -70499.5 rounds to -70500, 30" from S.
    chart = Natal();
    chart.ChartPositions[0][VE] = 543001;
    const auto rows = ScanRows(chart, Inputs(1225470, {SU, VE, ME}), Triples(9));
    const ArcHit* r = Find(rows, 9, SU, VE, ME);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->exact, 1225500);
}

// The sorted-side search finds exactly the candidates whose exact arc lies within the
// orb of S around the module: the full candidate list (orb wider than the module)
// filtered by hand gives the same rows, at arcs on and beside block boundaries.
TEST(ArcScan, SortedSideSearchKeepsExactlyTheOrbWindow) {
    using namespace engine;
    auto chart = Natal();
    const Angle extra[] = {117001, 250500, 411111, 777777, 1111, 1200000, 333333, 88888, 640000, 975310, 45454,
                           1290001, 700002, 555555, 1234567};
    for (int f = 8; f < 22; ++f) chart.ChartPositions[0][size_t(f)] = extra[f - 8];
    const struct { const char* name; Scan scan; Angle module; bool personalP; } scans[] = {
        {"3", Triples(3), 81000, false},     {"9", Triples(9), 81000, false},
        {"13", Triples(13), 81000, false},   {"15", Triples(15), 162000, false},
        {"16", Triples(16), 81000, false},   {"17 AP", TriplesAP(17), 162000, false},
        {"22", SumDiff(22), 162000, true},   {"23", SumDiff(23), 162000, false},
        {"20", MidPairs(20), 162000, false},
    };
    for (const auto& sc : scans) {
        auto all = AllShown(0, "3000");
        all.personalP = sc.personalP;
        const auto everything = ScanRows(chart, all, sc.scan);
        for (Angle arc : {0, 40, 80990, 81010, 161995, 500000, 1295990}) {
            auto in = AllShown(arc, "1");  // 60 arc-seconds
            in.personalP = sc.personalP;
            std::set<std::array<int, 5>> expect, got;
            for (const auto& r : everything) {
                int64_t d = (int64_t(r.exact) - arc) % sc.module;
                if (d < 0) d += sc.module;
                if (d > sc.module / 2) d -= sc.module;
                if (d >= -60 && d <= 60) expect.insert({r.a, r.b, r.c, r.p, r.secondPass});
            }
            const auto rows = ScanRows(chart, in, sc.scan);
            for (const auto& r : rows) got.insert({r.a, r.b, r.c, r.p, r.secondPass});
            EXPECT_EQ(got, expect) << sc.name << " at " << arc;
            // Rows come in the order of the loops: P1, P2, A, B; P, A, B, C; A, B, C.
            std::vector<std::array<int, 4>> order;
            for (const auto& r : rows) {
                if (r.code == 20) order.push_back({r.c, r.p, r.a, r.b});
                else if (r.code >= 22) order.push_back({r.p, r.a, r.b, r.c});
                else order.push_back({r.a, r.b, r.c, r.p});
            }
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << sc.name << " at " << arc;
        }
    }
}

// Mend: code 2 reflects through the chart's axis, as code 3 does. On the Cancer-
// Capricorn axis the reflection lies 180 degrees from the Aries-Libra one.
TEST(ArcScan, ReflectionsFollowTheAxis) {
    using namespace engine;
    struct Case { int axis; Scan scan; int code; int c; bool second; Angle arc, exact; int classIndex; } cases[] = {
        // SU 36000, MO 180000: first pass SU - refl(MO), second refl(SU) - MO.
        {0, Mirror(), 2, -1, false, 864000, 216000, 8},
        {1, Mirror(), 2, -1, false, 864000, 864000, 0},
        {1, Mirror(), 2, -1, true, 432000, 432000, 0},
        // mid(SU, MO) 108000 - refl(MO): 288000 on the first axis, 936000 on the second.
        {0, Triples(3), 3, MO, false, 936000, 288000, 8},
        {1, Triples(3), 3, MO, false, 936000, 936000, 0},
    };
    for (const auto& c : cases) {
        auto chart = Natal();
        chart.AxisType = c.axis;
        const auto rows = ScanRows(chart, Inputs(c.arc, {SU, MO}), c.scan);
        const ArcHit* r = Find(rows, c.code, SU, MO, c.c, -1, c.second);
        ASSERT_NE(r, nullptr) << "axis " << c.axis << " code " << c.code;
        EXPECT_EQ(r->exact, c.exact) << "axis " << c.axis << " code " << c.code;
        EXPECT_EQ(r->classIndex, c.classIndex) << "axis " << c.axis << " code " << c.code;
    }
}

// Each family runs its own codes; the rows come out in arc order. With every
// candidate kept, code 20 finds all its quadruples already taken by code 18.
TEST(ArcScan, FamiliesRunTheirCodesInArcOrder) {
    using namespace engine;
    struct Case { int family; bool mirror; std::set<int> codes; } cases[] = {
        {0, false, {1, 4, 6}},
        {0, true, {1, 2, 3, 4, 6}},
        {1, false, {9, 10, 13, 15, 16, 17}},
        {2, false, {18}},
        {3, false, {9, 10, 13, 15, 16, 17}},
        {4, false, {22, 23}},
        {5, true, {1, 2, 3, 4, 6, 9, 10, 13, 15, 16, 17, 18, 22, 23}},
        {6, false, {1, 4, 6, 9, 13, 15, 17}},
        {6, true, {1, 2, 4, 6, 9, 13, 15, 17}},
        {7, true, {}},
        {-1, true, {}},
    };
    const auto chart = Natal();
    for (const auto& c : cases) {
        auto in = Inputs(0, {AR, MC, SU, MO, NO, ME, VE}, "3000");
        in.mirror = c.mirror;
        ArcScanState state;
        state.pairKeys.insert({ME, VE, SU, MO});  // left from an earlier run
        const auto rows = RunArcFamily(c.family, chart, in, state);
        std::set<int> codes;
        for (const auto& r : rows) codes.insert(r.code);
        EXPECT_EQ(codes, c.codes) << "family " << c.family;
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                                   [](const ArcHit& x, const ArcHit& y) { return x.SortArc() < y.SortArc(); }))
            << "family " << c.family;
        if (c.family == 2) {
            EXPECT_TRUE(Find(rows, 18, ME, VE, SU, MO)) << "keys cleared at the start";
        }
    }
}

// Family 5 narrows the default orb to 15 arc-seconds; a typed orb is taken as it is.
TEST(ArcScan, DailyFamilyHalvesTheDefaultOrb) {
    using namespace engine;
    struct Case { int family; const char* orb; bool kept; } cases[] = {
        {0, "0", true}, {0, "", true}, {5, "0", false}, {5, "abc", false}, {5, "1", true},
    };
    auto chart = Natal();
    chart.ChartPositions[0][MO] = 36000 + 181020;  // code 4 at 20" from S
    for (auto c : cases) {
        ArcScanState state;
        const auto rows = RunArcFamily(c.family, chart, Inputs(100000, {SU, MO}, c.orb), state);
        EXPECT_EQ(Find(rows, 4, MO, SU) != nullptr, c.kept) << c.family << " " << c.orb;
    }
}

// The daily family at a 30' orb, row for row with the numbers and texts the scan gave
// when a row still kept its texts (written down from that code): SU 10°, MO 50°,
// ME 103°07'14", JU 139°, SA 229°, S = 17:00:00. MO r = SU v lies on the orb's upper
// edge (v - S = +1800), SA r = SU v on its lower edge (-1800); JU r = SU v, 1801 below
// S, is left out. The rows' export texts are the plain text and D:MM:SS of the same rows.
TEST(ArcScan, DailyFamilyRowsAndTextsAsBefore) {
    using namespace engine;
    struct Row {
        int code, a, b, c, p;
        bool second;
        Angle exact, shown;
        int classIndex;
        const char16_t* cells;  // cells 1..14 joined by '|'
    } const expect[] = {
        {9, 9, 10, 3, -1, 0, 626400, 59400, 7, u"109100|\uF0C7\uF0D5/\uF0C8\uF0D5 *\uF0C1\uF0D6|16:30||0059400|16:30:00|59400||9|10|3|9||JUr/SAr=SUv[22.5]"},  // v - S = -1800
        {4, 10, 3, -1, -1, 0, 788400, 59400, 9, u"110030|\uF0C8\uF0D5 * \uF0C1\uF0D6|16:30||0059400|16:30:00|59400||10|3|23|4||SAr=SUv[22.5]"},  // v - S = -1800
        {9, 3, 4, 6, -1, 0, 1032766, 60766, 12, u"103040|\uF0C1\uF0D5/\uF0C2\uF0D5 \uF0E5\uF0C4\uF0D6|16:52||0060766|16:52:46|60766||3|4|6|9||SUr/MOr=MEv[90]"},  // v - S = -434
        {3, 3, 9, 3, -1, 0, 304200, 61200, 3, u"103090|\uF0C1\uF0D5/\uF0C7\uF0D5 *-\uF0C1\uF0D6|17:00||0061200|17:00:00|61200||3|9|3|3||SUr/JUr= -SUv[22.5]"},  // v - S = 0
        {3, 3, 10, 3, -1, 0, 1114200, 61200, 13, u"103100|\uF0C1\uF0D5/\uF0C8\uF0D5 *-\uF0C1\uF0D6|17:00||0061200|17:00:00|61200||3|10|3|3||SUr/SAr= -SUv[22.5]"},  // v - S = 0
        {9, 4, 9, 3, -1, 0, 304200, 61200, 3, u"104090|\uF0C2\uF0D5/\uF0C7\uF0D5 *\uF0C1\uF0D6|17:00||0061200|17:00:00|61200||4|9|3|9||MOr/JUr=SUv[22.5]"},  // v - S = 0
        {9, 4, 10, 3, -1, 0, 466200, 61200, 5, u"104100|\uF0C2\uF0D5/\uF0C8\uF0D5 *\uF0C1\uF0D6|17:00||0061200|17:00:00|61200||4|10|3|9||MOr/SAr=SUv[22.5]"},  // v - S = 0
        {2, 6, 9, -1, -1, 0, 871633, 61633, 10, u"106090|\uF0C4\uF0D5 \uF0E8 -\uF0C7\uF0D6|17:07||0061633|17:07:13|61633||6|9|23|2||MEr= -JUv[135]"},  // v - S = 433
        {2, 6, 10, -1, -1, 0, 1195634, 61634, 14, u"106100|\uF0C4\uF0D5 \uF0E7 -\uF0C8\uF0D6|17:07||0061634|17:07:14|61634||6|10|23|2||MEr= -SAv[45]"},  // v - S = 434
        {23, 4, 10, 6, 6, 0, 1034068, 62068, 4, u"104100|\uF0D6\uF0C2+\uF0C8-\uF0C4 \uF0E5\uF0C4|17:14||0062068|17:14:28|62068||4|10|6|23|6|v MO+SA-ME=r ME[90]"},  // v - S = 868
        {17, 6, 4, 10, -1, 0, 1034068, 62068, 6, u"106040|\uF0C2\uF0D6/\uF0C8\uF0D5 \uF0E8\uF0C4\uF0D5|17:14||0062068|17:14:28|62068||6|4|10|17||MOv/SAr=MEr[135]"},  // v - S = 868
        {23, 4, 9, 6, 6, 0, 62069, 62069, 0, u"104090|\uF0D6\uF0C2+\uF0C7-\uF0C4 \uF0E2\uF0C4|17:14||0062069|17:14:29|62069||4|9|6|23|6|v MO+JU-ME=r ME[0]"},  // v - S = 869
        {17, 6, 4, 9, -1, 0, 62069, 62069, 0, u"106040|\uF0C2\uF0D6/\uF0C7\uF0D5 \uF0E2\uF0C4\uF0D5|17:14||0062069|17:14:29|62069||6|4|9|17||MOv/JUr=MEr[0]"},  // v - S = 869
        {10, 9, 10, 6, -1, 0, 953565, 62565, 11, u"109100|\uF0C7\uF0D5+\uF0C8\uF0D5 *\uF0C4\uF0D6|17:22||0062565|17:22:45|62565||9|10|6|10||JUr+SAr=MEv[22.5]"},  // v - S = 1365
        {18, 4, 6, 9, 10, 0, 386782, 62782, 12, u"104060|\uF0C7/\uF0C8\uF0D5\uF0E5\uF0C2/\uF0C4\uF0D6|17:26||0062782|17:26:22|62782||4|6|9|18|10|JU/SAr=MO/MEv[90]"},  // v - S = 1582
        {13, 9, 4, 6, -1, 0, 224782, 62782, 2, u"109040|\uF0C2\uF0D6/\uF0C4\uF0D6 \uF0E7\uF0C7\uF0D5|17:26||0062782|17:26:22|62782||9|4|6|13||MOv/MEv=JUr[45]"},  // v - S = 1582
        {13, 10, 4, 6, -1, 0, 548783, 62783, 6, u"110040|\uF0C2\uF0D6/\uF0C4\uF0D6 \uF0E8\uF0C8\uF0D5|17:26||0062783|17:26:23|62783||10|4|6|13||MOv/MEv=SAr[135]"},  // v - S = 1583
        {16, 9, 4, 10, -1, 0, 791999, 62999, 9, u"109040|\uF0C7\uF0D5-\uF0C2\uF0D5 *\uF0C8\uF0D6|17:29||0062999|17:29:59|62999||9|4|10|16||JUr-MOr=SAv[22.5]"},  // v - S = 1799
        {3, 3, 4, 3, -1, 0, 144000, 63000, 1, u"103040|\uF0C1\uF0D5/\uF0C2\uF0D5 *-\uF0C1\uF0D6|17:30||0063000|17:30:00|63000||3|4|3|3||SUr/MOr= -SUv[22.5]"},  // v - S = 1800
        {4, 4, 3, -1, -1, 0, 144000, 63000, 1, u"104030|\uF0C2\uF0D5 * \uF0C1\uF0D6|17:30||0063000|17:30:00|63000||4|3|23|4||MOr=SUv[22.5]"},  // v - S = 1800
    };
    auto chart = Natal();
    chart.ChartPositions[0][ME] = 371234;
    chart.ChartPositions[0][JU] = 500399;
    chart.ChartPositions[0][SA] = 824400;
    auto in = Inputs(61200, {SU, MO, ME, JU, SA}, "30");
    in.mirror = true;
    in.personalPairs = false;
    ArcScanState state;
    const auto rows = RunArcFamily(ArcFamilyDaily, chart, in, state);
    ASSERT_EQ(rows.size(), std::size(expect));
    std::vector<ArcReadingRow> reading;
    std::vector<QStringList> exported;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ArcHit& r = rows[i];
        const Row& e = expect[i];
        EXPECT_EQ(std::tie(r.code, r.a, r.b, r.c, r.p, r.secondPass, r.exact, r.shown, r.classIndex),
                  std::tie(e.code, e.a, e.b, e.c, e.p, e.second, e.exact, e.shown, e.classIndex))
            << "row " << i;
        const auto cells = r.Cells();
        EXPECT_EQ(QStringList(cells.begin() + 1, cells.end()).join(u'|'), QString::fromUtf16(e.cells)) << "row " << i;
        EXPECT_TRUE(cells[0].isEmpty());
        const QStringList texts = QString::fromUtf16(e.cells).split(u'|');
        reading.push_back(ArcReadingRowOf(r, QStringLiteral("01/01/2570")));
        exported.push_back({texts[13], texts[5], QStringLiteral("01/01/2570")});
    }
    EXPECT_EQ(Find(rows, 4, JU, SU), nullptr);
    EXPECT_EQ(ArcExportRows(reading), exported);
}
