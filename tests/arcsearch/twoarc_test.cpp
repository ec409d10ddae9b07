// The double-arc (frmArBrBv), half-arc (frmFormula) and combined (frmFormulaArBv)
// relation lists on small hand-made charts, their walks over a stub Sun, and what their
// rows and hits show and hand back. Arcs, classes and dates are worked out by hand in
// the comments.
#include "arcsearch/twoarc.h"

#include "arcsearch/search.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

using namespace arcsearch;

namespace {

constexpr Angle kDeg = 3600;
constexpr Angle kMin = 60;

struct Chart {
    engine::ChartState state;
    std::array<bool, engine::kFactorCount> shown{};

    // Factor f natal at `arcSeconds` and shown on the natal ring.
    Chart& at(int f, Angle arcSeconds) {
        state.ChartPositions[0][size_t(f)] = arcSeconds;
        shown[size_t(f)] = true;
        return *this;
    }
    // The natal midpoint of f and g, as the radix computation leaves it.
    Chart& mid(int f, int g, Angle arcSeconds) {
        state.MidpointTable[0][size_t(f)][size_t(g)] = arcSeconds;
        state.MidpointTable[0][size_t(g)][size_t(f)] = arcSeconds;
        return *this;
    }
};

// SU 10:00, MO 20:00, their midpoint 15:00: the chart of most cases below.
Chart SunMoon() {
    Chart c;
    c.at(engine::SU, 10 * kDeg).at(engine::MO, 20 * kDeg).mid(engine::SU, engine::MO, 15 * kDeg);
    return c;
}

struct Expected {
    int kind;  // frmFormulaArBv's kind; 0 in the other two lists
    int a, b, k;
    Angle arc;
    int cls;
};

void ExpectRows(const std::vector<RelationRow>& rows, const std::vector<Expected>& expected, const char* what) {
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (size_t i = 0; i < rows.size(); ++i) {
        const RelationRow& r = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(std::make_tuple(int(r.kind), int(r.a), int(r.b), int(r.k), r.arc, int(r.cls)),
                  std::make_tuple(e.kind, e.a, e.b, e.k, e.arc, e.cls))
            << what << " row " << i;
    }
}

constexpr int SU = engine::SU, MO = engine::MO;

QString G(int code) { return QString(platform::GlyphChar(code)); }

}  // namespace

// ---- the relation lists ----------------------------------------------------------

TEST(TwoArcLists, SunMoonWithTwentyTwoThirty) {
    // Half arc: (SU, MO) d = -10 -> 350 / 2 = 175 -> mod 22:30 = 17:30; (MO, SU) 10 / 2 =
    // 5:00; each with three rows 22:30 further. Class: natal midpoint 15 against MO or SU
    // directed: 17:30 puts MO at 37:30, 22:30 from 15 (n = 1, class 9); 40 -> 60, 45
    // apart (1); 5 -> SU at 15 (0).
    // Double arc (E = 1): (SU, MO) X0 = 350 mod 22:30 = 12:30, arcs 25:00 and 2 x 35:00 =
    // 70:00; Q = 12:30 + MO 20 = 32:30 against SU 10 (9), 55 (1). (MO, SU) X0 = 10:00,
    // arcs 20:00 and 65:00; Q = 20 on MO (0), 42:30 (9).
    // Full arc: (SU, MO) 12:30, 35, 57:30, 80 (MO directed 32:30, 55, 77:30, 100 against
    // SU 10: 9, 1, 9, 2); (MO, SU) 10, 32:30, 55, 77:30 (SU at 20, 42:30, 65, 87:30
    // against MO 20: 0, 9, 1, 9).
    const Chart c = SunMoon();
    const ArcModulus m = ArcModulusOfOption(2);
    ExpectRows(arbrbv::BuildArcFormulaList(c.state, c.shown, m, 0),
               {{0, MO, SU, 0, 20 * kDeg, 0},
                {0, SU, MO, 0, 25 * kDeg, 9},
                {0, MO, SU, 1, 65 * kDeg, 9},
                {0, SU, MO, 1, 70 * kDeg, 1}},
               "frmArBrBv");
    ExpectRows(formula::BuildArcFormulaList(c.state, c.shown, m, 0),
               {{0, MO, SU, 0, 5 * kDeg, 0},
                {0, SU, MO, 0, 17 * kDeg + 30 * kMin, 9},
                {0, MO, SU, 1, 27 * kDeg + 30 * kMin, 9},
                {0, SU, MO, 1, 40 * kDeg, 1},
                {0, MO, SU, 2, 50 * kDeg, 1},
                {0, SU, MO, 2, 62 * kDeg + 30 * kMin, 9},
                {0, MO, SU, 3, 72 * kDeg + 30 * kMin, 9},
                {0, SU, MO, 3, 85 * kDeg, 2}},
               "frmFormula");
    ExpectRows(formulaarbv::BuildArcFormulaList(c.state, c.shown, m, 0),
               {{1, MO, SU, 0, 5 * kDeg, 0},
                {2, MO, SU, 0, 10 * kDeg, 0},
                {2, SU, MO, 0, 12 * kDeg + 30 * kMin, 9},
                {1, SU, MO, 0, 17 * kDeg + 30 * kMin, 9},
                {3, MO, SU, 0, 20 * kDeg, 0},
                {3, SU, MO, 0, 25 * kDeg, 9},
                {1, MO, SU, 1, 27 * kDeg + 30 * kMin, 9},
                {2, MO, SU, 1, 32 * kDeg + 30 * kMin, 9},
                {2, SU, MO, 1, 35 * kDeg, 1},
                {1, SU, MO, 1, 40 * kDeg, 1},
                {1, MO, SU, 2, 50 * kDeg, 1},
                {2, MO, SU, 2, 55 * kDeg, 1},
                {2, SU, MO, 2, 57 * kDeg + 30 * kMin, 9},
                {1, SU, MO, 2, 62 * kDeg + 30 * kMin, 9},
                {3, MO, SU, 1, 65 * kDeg, 9},
                {3, SU, MO, 1, 70 * kDeg, 1},
                {1, MO, SU, 3, 72 * kDeg + 30 * kMin, 9},
                {2, MO, SU, 3, 77 * kDeg + 30 * kMin, 9},
                {2, SU, MO, 3, 80 * kDeg, 2},
                {1, SU, MO, 3, 85 * kDeg, 2}},
               "frmFormulaArBv");
}

TEST(TwoArcLists, DoubleArcPerModulusAndArcTurns) {
    // MO 20:00:00, SU 20:00:01: (MO, SU) d = -1 -> X0 = M - 1; (SU, MO) X0 = 1.
    Chart c;
    c.at(MO, 20 * kDeg).at(SU, 20 * kDeg + 1);
    // "90" (the setting's choice, its button hidden): no further row; the base arc of
    // (MO, SU) is 2 x 89:59:59 = 179:59:58, just under 180 degrees, and its Q =
    // 89:59:59 + SU stands 90 degrees from natal MO (square, 2); (SU, MO) Q lies on SU.
    ExpectRows(arbrbv::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(0), 0),
               {{0, SU, MO, 0, 2, 0}, {0, MO, SU, 0, 2 * (324000 - 1), 2}}, "90");
    EXPECT_EQ(TwoArcListQuarters(ArcModulusOfOption(0)), 2);
    EXPECT_EQ(TwoArcListQuarters(ArcModulusOfOption(1)), 1);
    // "45": no further row either; 2 x 44:59:59, Q 45 degrees from MO (1).
    ExpectRows(arbrbv::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(1), 0),
               {{0, SU, MO, 0, 2, 0}, {0, MO, SU, 0, 2 * (162000 - 1), 1}}, "45");

    // T = 1 with 22:30 on the Sun-Moon chart: (MO, SU) X = 10:00 + 45:00 = 55:00, arcs 110:00
    // and 2 x 77:30 = 155:00, each 90 degrees above T = 0; Q moves 45 degrees: 65 and 87:30
    // against MO 20, 45 (1) and 67:30 (9). (SU, MO): 2 x 57:30 = 115:00 and 2 x 80 = 160:00;
    // Q 77:30 and 100 against SU 10, 67:30 (9) and 90 (2).
    const Chart sm = SunMoon();
    ExpectRows(arbrbv::BuildArcFormulaList(sm.state, sm.shown, ArcModulusOfOption(2), 1),
               {{0, MO, SU, 0, 110 * kDeg, 1},
                {0, SU, MO, 0, 115 * kDeg, 9},
                {0, MO, SU, 1, 155 * kDeg, 9},
                {0, SU, MO, 1, 160 * kDeg, 2}},
               "22:30, T = 1");

    // A pair exactly a multiple of the modulus apart (and a factor with itself) has no
    // base row, only the further one: SU 10, MA 100 give 2 x 22:30 = 45:00.
    Chart q;
    q.at(SU, 10 * kDeg).at(engine::MA, 100 * kDeg);
    ExpectRows(arbrbv::BuildArcFormulaList(q.state, q.shown, ArcModulusOfOption(2), 0),
               {{0, SU, engine::MA, 1, 45 * kDeg, 9}, {0, engine::MA, SU, 1, 45 * kDeg, 9}}, "in a multiple");
}

TEST(TwoArcLists, HalfArcRoundsHalvesToEven) {
    // d = 3, 5, 7 arc-seconds give half arcs 2, 2 and 4; the reverse pair halves
    // 1296000 - d: 647998.5 -> 647998, 647997.5 -> 647998, 647996.5 -> 647996, each
    // reduced by 7 x 22:30 (567000).
    struct Case {
        Angle d, forward, reverse;
    } cases[] = {{3, 2, 80998}, {5, 2, 80998}, {7, 4, 80996}};
    for (const Case& k : cases) {
        Chart c;
        c.at(MO, 40 * kDeg).at(SU, 40 * kDeg + k.d);
        const auto rows = formula::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(2), 0);
        ASSERT_EQ(rows.size(), 8u) << k.d;
        EXPECT_EQ(std::make_tuple(int(rows[0].a), int(rows[0].k), rows[0].arc), std::make_tuple(SU, 0, k.forward))
            << k.d;
        EXPECT_EQ(std::make_tuple(int(rows[1].a), int(rows[1].k), rows[1].arc), std::make_tuple(MO, 0, k.reverse))
            << k.d;
    }
}

TEST(TwoArcLists, HalfArcKeepsTheZeroBaseRowAndSkipsAFactorWithItself) {
    // SU and MO conjunct: both base rows stand at 0:00 (conjunction with the midpoint),
    // then 22:30, 45:00, 67:30.
    Chart c;
    c.at(SU, 100 * kDeg).at(MO, 100 * kDeg).mid(SU, MO, 100 * kDeg);
    const auto rows = formula::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(2), 0);
    ExpectRows(rows,
               {{0, SU, MO, 0, 0, 0},
                {0, MO, SU, 0, 0, 0},
                {0, SU, MO, 1, 81000, 9},
                {0, MO, SU, 1, 81000, 9},
                {0, SU, MO, 2, 162000, 1},
                {0, MO, SU, 2, 162000, 1},
                {0, SU, MO, 3, 243000, 9},
                {0, MO, SU, 3, 243000, 9}},
               "conjunct");
    EXPECT_EQ(RelationSubItemText(rows[0], 3), QStringLiteral("0:00"));

    // One factor alone (a factor with itself only), or hidden factors: no row.
    Chart one;
    one.at(SU, 100 * kDeg);
    EXPECT_TRUE(formula::BuildArcFormulaList(one.state, one.shown, ArcModulusOfOption(2), 0).empty());
    EXPECT_TRUE(formulaarbv::BuildArcFormulaList(one.state, one.shown, ArcModulusOfOption(2), 0).empty());
    Chart hidden = SunMoon();
    hidden.shown[size_t(MO)] = false;
    EXPECT_TRUE(formulaarbv::BuildArcFormulaList(hidden.state, hidden.shown, ArcModulusOfOption(2), 0).empty());
}

TEST(TwoArcLists, CombinedListRaisesEveryKindByAQuarterPerArcTurn) {
    // T = 1: half-arc and full-arc rows rise by 90:00, and so do the double-arc rows
    // (twice the 45 degrees their midpoint travels further).
    const Chart c = SunMoon();
    const auto before = formulaarbv::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(1), 0);
    const auto after = formulaarbv::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(1), 1);
    ASSERT_EQ(before.size(), after.size());
    // With 45: two half, one double and two full rows a pair.
    EXPECT_EQ(before.size(), 2u * (2 + 1 + 2));
    for (const RelationRow& r : before) {
        const auto same = std::find_if(after.begin(), after.end(), [&](const RelationRow& x) {
            return x.kind == r.kind && x.a == r.a && x.b == r.b && x.k == r.k;
        });
        ASSERT_NE(same, after.end()) << int(r.kind) << " " << int(r.a) << " " << int(r.k);
        EXPECT_EQ(same->arc, r.arc + 90 * kDeg) << int(r.kind) << " " << int(r.a) << " " << int(r.k);
    }
}

TEST(TwoArcLists, EveryRowMakesItsRelationExactOnAFullChart) {
    // All 22 listed factors at 7:00 + 13:22:12 x f (no two a multiple of 22:30 apart) and
    // the Vertex, which never takes part. Each row is checked against its relation:
    // half arc, directed B on the natal midpoint (the near one, worked out here) or a
    // multiple of M from it, up to the two roundings; double arc, natal A a multiple of M
    // from the midpoint of natal and directed B (half the arc travelled); full arc,
    // directed B a multiple of M from natal A. 462 pairs with up to 4 + 2 + 4 rows.
    // (ArcTurns raise the double arc by 90 degrees, so its Q by 45: with "90" and an odd
    // ArcTurns that is a semi-square, which the row's class then shows.)
    constexpr Angle kFull = engine::kFullCircle;
    Chart c;
    for (int f = 0; f < engine::kFactorCount; ++f) c.at(f, 7 * kDeg + Angle(48132) * f);
    for (int f = 0; f < engine::kFactorCount; ++f)
        for (int g = 0; g < engine::kFactorCount; ++g) {
            const Angle pf = c.state.ChartPositions[0][size_t(f)], pg = c.state.ChartPositions[0][size_t(g)];
            // The near midpoint, doubled, then halved with a half to the even neighbour.
            int64_t twice = int64_t(pf) + pg;
            if (std::abs(int64_t(pf) - pg) > kFull / 2) twice += kFull;
            const int64_t half = twice / 2 + (twice % 2 == 1 && (twice / 2) % 2 == 1 ? 1 : 0);
            c.state.MidpointTable[0][size_t(f)][size_t(g)] = Angle(half % kFull);
        }
    struct Case {
        int option, turns;
        size_t rows;
    } cases[] = {{0, 0, 462 * 3}, {1, 0, 462 * 5}, {2, 0, 4620}, {2, 1, 4620}, {0, 1, 462 * 3}};
    for (const Case& k : cases) {
        const ArcModulus m = ArcModulusOfOption(k.option);
        const auto rows = formulaarbv::BuildArcFormulaList(c.state, c.shown, m, k.turns);
        EXPECT_EQ(rows.size(), k.rows) << k.option << "/" << k.turns;
        const auto off = [&](int64_t x) { return ((x % m.modulus) + m.modulus) % m.modulus; };
        for (const RelationRow& r : rows) {
            const Angle pa = c.state.ChartPositions[0][size_t(r.a)], pb = c.state.ChartPositions[0][size_t(r.b)];
            const Angle lo = k.turns * engine::kQuadrant;
            const Angle span = r.kind == kDoubleArc && k.option == 0 ? 2 * engine::kQuadrant : engine::kQuadrant;
            EXPECT_TRUE(r.a != r.b && r.a < 22 && r.b < 22) << int(r.a) << "/" << int(r.b);
            EXPECT_TRUE(r.arc >= lo && r.arc < lo + span) << int(r.kind) << " " << r.arc;
            int64_t miss = 0;
            if (r.kind == kHalfArc)
                miss = off(int64_t(r.arc) + pb - c.state.MidpointTable[0][size_t(r.a)][size_t(r.b)]);
            else if (r.kind == kDoubleArc)  // each turn moves Q 45 degrees: a semi-square with "90"
                miss = off(int64_t(r.arc) / 2 - k.turns * 162000 + pb - pa);
            else miss = off(int64_t(r.arc) + pb - pa);
            if (miss > m.modulus / 2) miss -= m.modulus;
            EXPECT_LE(std::abs(miss), r.kind == kHalfArc ? 1 : 0)
                << int(r.kind) << " " << int(r.a) << "/" << int(r.b) << " k " << int(r.k) << " arc " << r.arc;
        }
    }
}

// ---- row texts and the relation hand-back ----------------------------------------

TEST(TwoArcRows, TextsCellsAndHandBack) {
    // SU 193, MO 194, natal ring 213, directed 214; conjunction 226, semi-square 231.
    const Chart c = SunMoon();
    const auto arbrbvRows = arbrbv::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(2), 0);
    const auto formulaRows = formula::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(2), 0);
    const auto combined = formulaarbv::BuildArcFormulaList(c.state, c.shown, ArcModulusOfOption(2), 0);

    // frmArBrBv (MO, SU) base, 20:00, conjunction: "MOr conj SUr/SUv", class at 14.
    const RelationRow& dbl = arbrbvRows[0];
    EXPECT_EQ(RelationSubItemText(dbl, 2), G(194) + G(213) + G(226) + G(193) + G(213) + "/" + G(193) + G(214));
    EXPECT_EQ(RelationSubItemText(dbl, 11), QStringLiteral("03"));
    EXPECT_EQ(RelationSubItemText(dbl, 14), QStringLiteral("0"));
    EXPECT_EQ(RelationSubItemText(dbl, 15), QString());
    EXPECT_EQ(RelationColour(dbl, 2), kColourRed);

    // frmFormula (SU, MO) k = 1, 40:00, semi-square: "SUr/MOr semi MOv".
    const RelationRow& half = formulaRows[3];
    EXPECT_EQ(RelationSubItemText(half, 2), G(193) + G(213) + "/" + G(194) + G(213) + G(231) + G(194) + G(214));
    EXPECT_EQ(RelationSubItemText(half, 1), QStringLiteral("03041"));
    EXPECT_EQ(RelationSubItemText(half, 14), QStringLiteral("1"));

    // frmFormulaArBv: kind at 14, class at 15; the full-arc row (MO, SU) 10:00 reads
    // "MOr conj SUv", the double-arc and half-arc rows as in their own windows.
    const RelationRow& full = combined[1];
    EXPECT_EQ(RelationSubItemText(full, 2), G(194) + G(213) + G(226) + G(193) + G(214));
    EXPECT_EQ(RelationSubItemText(full, 14), QStringLiteral("2"));
    EXPECT_EQ(RelationSubItemText(full, 15), QStringLiteral("0"));
    EXPECT_EQ(RelationSubItemText(combined[4], 2), RelationSubItemText(dbl, 2));
    EXPECT_EQ(RelationSubItemText(combined[4], 14), QStringLiteral("3"));
    EXPECT_EQ(RelationSubItemText(combined[9], 2), RelationSubItemText(half, 2));
    EXPECT_EQ(RelationSubItemText(combined[9], 14), QStringLiteral("1"));

    // Hand-backs: frmArBrBv kind 2 with the arc to the second; frmFormula kind 1 to the
    // minute; frmFormulaArBv kind 8 with the row's kind in entry 6.
    struct Case {
        const char* what;
        const RelationRow* row;
        int kind;
        QString arc;
        int a, b;
        std::optional<int> entry6;
    };
    // A second past a minute shows the difference of position 6 and 3.
    RelationRow odd = dbl;
    odd.arc = 20 * kDeg + 5 * kMin + 7;
    const Case cases[] = {
        {"frmArBrBv", &odd, 2, QStringLiteral("20:05:07"), MO, SU, std::nullopt},
        {"frmFormula", &half, 1, QStringLiteral("40:00"), SU, MO, std::nullopt},
        {"frmFormulaArBv full", &full, 8, QStringLiteral("10:00"), MO, SU, 2},
        {"frmFormulaArBv double", &combined[4], 8, QStringLiteral("20:00"), MO, SU, 3},
        {"frmFormulaArBv half", &combined[0], 8, QStringLiteral("5:00"), MO, SU, 1},
    };
    for (const Case& k : cases) {
        const RelationHandBack h = RelationHandBackOf(*k.row);
        EXPECT_EQ(h.kind, k.kind) << k.what;
        EXPECT_EQ(h.arc, k.arc) << k.what;
        EXPECT_EQ(h.entries[0], k.a) << k.what;
        EXPECT_EQ(h.entries[1], k.b) << k.what;
        for (size_t e = 2; e < 6; ++e) EXPECT_FALSE(h.entries[e]) << k.what << " entry " << e;
        EXPECT_EQ(h.entries[6], k.entry6) << k.what;
    }
}

// ---- the walks ---------------------------------------------------------------------

TEST(TwoArcSearch, WalksDateEveryRowInsideStopEarlyAndCopyClassAndKind) {
    // A stub Sun moving 10 arc-seconds a day from birth (1 Jan 1950): an arc A is
    // reached ceil(A / 10) days after birth. The search starts at birth.
    const QDate born(1950, 1, 1);
    constexpr Angle kRate = 10;
    SearchSources sources;
    sources.BirthDate = born;
    sources.ArcAt = [&](int32_t offset) -> std::optional<Angle> { return Angle(kRate * offset); };
    sources.DaysAfterBirth = [&](std::span<const Angle> arcs) -> std::optional<std::vector<std::optional<int32_t>>> {
        std::vector<std::optional<int32_t>> out;
        for (Angle a : arcs) out.push_back((a + kRate - 1) / kRate);
        return out;
    };
    const Chart c = SunMoon();
    const ArcModulus m = ArcModulusOfOption(2);

    struct Case {
        const char* what;
        std::vector<RelationRow> rows;
        WalkRules rules;
        const HitLayout* layout;
        int years;                  // the period: years + 1 from birth
        std::vector<Angle> hits;    // the arcs dated, in order
        bool endedAtEndArc;
        // positions 15 and 16 of hit `probe`
        size_t probe;
        QString at15, at16;
    };
    // Whatever the row skip, every relation inside the period is dated (the rows below the
    // period are only passed over faster); the early stop shows as EndedAtEndArc.
    const Case cases[] = {
        // 89 years: 90 years of arc from birth (32,872 days, 328,720), every row inside.
        {"frmArBrBv", arbrbv::BuildArcFormulaList(c.state, c.shown, m, 0), kArBrBvWalk, &kArBrBvHitLayout, 89,
         {20 * kDeg, 25 * kDeg, 65 * kDeg, 70 * kDeg}, false, 1, QStringLiteral("9"), QString()},
        // 53 years: 54 years are 19,723 days, an end arc of 197,230 (54:47), so the row at
        // 62:30 ends the walk.
        {"frmFormula", formula::BuildArcFormulaList(c.state, c.shown, m, 0), kFormulaWalk, &kArBrBvHitLayout, 53,
         {5 * kDeg, 17 * kDeg + 30 * kMin, 27 * kDeg + 30 * kMin, 40 * kDeg, 50 * kDeg}, true, 1,
         QStringLiteral("9"), QString()},
        // The second hit is the full-arc (MO, SU) at 10:00, kind 2, class 0.
        {"frmFormulaArBv", formulaarbv::BuildArcFormulaList(c.state, c.shown, m, 0), kFormulaArBvWalk,
         &kFormulaArBvHitLayout, 89,
         {5 * kDeg, 10 * kDeg, 12 * kDeg + 30 * kMin, 17 * kDeg + 30 * kMin, 20 * kDeg, 25 * kDeg,
          27 * kDeg + 30 * kMin, 32 * kDeg + 30 * kMin, 35 * kDeg, 40 * kDeg, 50 * kDeg, 55 * kDeg,
          57 * kDeg + 30 * kMin, 62 * kDeg + 30 * kMin, 65 * kDeg, 70 * kDeg, 72 * kDeg + 30 * kMin,
          77 * kDeg + 30 * kMin, 80 * kDeg, 85 * kDeg},
         false, 1, QStringLiteral("2"), QStringLiteral("0")},
    };
    for (const Case& k : cases) {
        SearchRequest request;
        request.Rows = k.rows;
        request.Start = born;
        request.Years = k.years;
        request.Rules = k.rules;
        request.Layout = k.layout;
        request.ListQuarters = TwoArcListQuarters(m);
        const SearchResult result = SearchHitDates(request, sources);
        EXPECT_EQ(result.Walk.Status, WalkStatus::Done) << k.what;
        EXPECT_EQ(result.Walk.EndedAtEndArc, k.endedAtEndArc) << k.what;
        std::vector<Angle> arcs;
        for (const HitRow& h : result.Hits) {
            arcs.push_back(h.relation.arc);
            EXPECT_EQ(HitDate(h), born.addDays((h.relation.arc + kRate - 1) / kRate)) << k.what;
        }
        EXPECT_EQ(arcs, k.hits) << k.what;
        ASSERT_GT(result.Hits.size(), k.probe) << k.what;
        const HitRow& probe = result.Hits[k.probe];
        EXPECT_EQ(HitSubItemText(probe, 15), k.at15) << k.what;
        EXPECT_EQ(HitSubItemText(probe, 16), k.at16) << k.what;
        EXPECT_EQ(HitSubItemText(probe, 14), QString()) << k.what;
    }
}

// ---- the hit list ------------------------------------------------------------------

namespace {

HitRow Hit(int kind, const RelationLayout* relation, const HitLayout* layout, const QDate& date) {
    HitRow h;
    h.relation.a = int8_t(SU);
    h.relation.b = int8_t(MO);
    h.relation.arc = 33 * kDeg + 12 * kMin + 7;
    h.relation.cls = 2;
    h.relation.kind = int8_t(kind);
    h.relation.layout = relation;
    h.layout = layout;
    if (date.isValid()) h.day = date.toJulianDay();
    return h;
}

std::vector<std::tuple<int, int, int>> CirclesOf(const HitMarks& m) {
    std::vector<std::tuple<int, int, int>> out;
    for (const GlyphCircle& c : m.circles) out.emplace_back(c.marker, c.ring, c.factor);
    return out;
}

std::vector<std::tuple<int, Angle, Angle>> LinesOf(const HitMarks& m) {
    std::vector<std::tuple<int, Angle, Angle>> out;
    for (const PictureLine& l : m.lines) out.emplace_back(l.line, l.from, l.to);
    return out;
}

HitLookups EchoMeanings() {
    HitLookups l = StoreHitLookups();
    l.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    return l;
}

}  // namespace

TEST(TwoArcHitClick, CaptionsMeaningsAndTheChosenKind) {
    const QDate day(2024, 2, 29);
    const QString pair = QStringLiteral("อาทิตย์/จันทร์\r\nM3:4,5,0");
    struct Case {
        const char* what;
        HitRow hit;
        const HitTextRule* rule;
        QString gaps;  // between relation and arc, and arc and date
        QString meaning;
    };
    const Case cases[] = {
        {"frmArBrBv", Hit(0, &kArBrBvRelationLayout, &kArBrBvHitLayout, day), &kArBrBvHitTexts,
         QStringLiteral("   33:12:07   "), pair},
        {"frmFormula", Hit(0, &kFormulaRelationLayout, &kArBrBvHitLayout, day), &kFormulaHitTexts,
         QStringLiteral("  33:12:07  "),
         pair + QStringLiteral("\r\n\r\nSUr/MOr=MOv1, SUv2\r\nSUv1/MOv1=SUr, SUv2/MOv2=MOr")},
        {"frmFormulaArBv", Hit(2, &kFormulaArBvFullLayout, &kFormulaArBvHitLayout, day), &kFormulaArBvHitTexts,
         QStringLiteral("  33:12:07  "), pair},
    };
    for (const Case& k : cases) {
        const QString relation = HitSubItemText(k.hit, 2);
        EXPECT_EQ(HitCaption(k.hit, *k.rule), relation + k.gaps + QStringLiteral("29/02/2567")) << k.what;
        EXPECT_EQ(HitMeaningText(k.hit, *k.rule, EchoMeanings()), k.meaning) << k.what;
    }

    // frmFormulaArBv keeps the kind as txtStar(2), for the hand-back's relation.
    for (int kind : {1, 2, 3}) {
        const ChosenHit chosen = FormulaArBvChosenHitOf(Hit(kind, &kFormulaArBvHalfLayout, &kFormulaArBvHitLayout, day));
        EXPECT_EQ(chosen.date, day);
        EXPECT_EQ(std::make_tuple(chosen.a, chosen.b, chosen.third), std::make_tuple(SU, MO, std::optional<int>(kind)));
    }
    // A kind outside 1..3 is not handed on; a hit without a date has none to send.
    const auto chosenOf = [&](int kind, const QDate& date) {
        return FormulaArBvChosenHitOf(Hit(kind, &kFormulaArBvHalfLayout, &kFormulaArBvHitLayout, date));
    };
    EXPECT_FALSE(chosenOf(7, day).third);
    EXPECT_FALSE(chosenOf(1, QDate()).date.isValid());
}

TEST(TwoArcHitClick, MarksOnTheWheel) {
    // SU natal 10:00 (A), MO natal 20:00 and directed 20:00:01 (B); natal midpoint
    // SU/MO 15:00. Br/Bv = 72,000.5, to the even 72,000.
    Chart c = SunMoon();
    c.state.ChartPositions[2][size_t(MO)] = 20 * kDeg + 1;
    const Angle ar = 10 * kDeg, br = 20 * kDeg, bv = 20 * kDeg + 1;

    const QDate day(2024, 1, 1);
    // Circles (marker, ring, factor): Br, Bv, Ar; lines Bv/Br to Ar, Br-Bv, Br-M, Bv-M.
    const HitMarks dbl = ArBrBvHitMarks(Hit(0, &kArBrBvRelationLayout, &kArBrBvHitLayout, day), c.state);
    EXPECT_EQ(CirclesOf(dbl), (std::vector<std::tuple<int, int, int>>{{0, 0, MO}, {1, 2, MO}, {3, 0, SU}}));
    EXPECT_EQ(dbl.picturePoint, std::optional<Angle>(72000));
    EXPECT_EQ(LinesOf(dbl), (std::vector<std::tuple<int, Angle, Angle>>{
                                {9, 72000, ar}, {6, br, bv}, {7, br, 72000}, {8, bv, 72000}}));
    EXPECT_EQ(dbl.aspectsOf, std::optional<int>(MO));

    // Circles Ar, Br, Bv; lines Ar/Br to Bv, Ar-Br, Ar-M, Br-M.
    const HitMarks half = FormulaHitMarks(Hit(0, &kFormulaRelationLayout, &kArBrBvHitLayout, day), c.state);
    EXPECT_EQ(CirclesOf(half), (std::vector<std::tuple<int, int, int>>{{0, 0, SU}, {1, 0, MO}, {3, 2, MO}}));
    EXPECT_EQ(half.picturePoint, std::optional<Angle>(15 * kDeg));
    EXPECT_EQ(LinesOf(half), (std::vector<std::tuple<int, Angle, Angle>>{
                                 {9, 15 * kDeg, bv}, {6, ar, br}, {7, ar, 15 * kDeg}, {8, br, 15 * kDeg}}));
    EXPECT_EQ(half.aspectsOf, std::optional<int>(MO));

    // A factor outside the tables marks nothing.
    HitRow bad = Hit(0, &kFormulaRelationLayout, &kArBrBvHitLayout, day);
    bad.relation.b = 40;
    EXPECT_TRUE(FormulaHitMarks(bad, c.state).circles.empty());
    EXPECT_FALSE(ArBrBvHitMarks(bad, c.state).picturePoint);
}
