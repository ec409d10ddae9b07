// The Ar=Bv relation list on small hand-made charts: which pairs give rows, their arcs
// by hand (d = P(A) - P(B) reduced into the modulus, raised by ArcTurns quarters), the
// class of natal A against B directed by the arc, the keys and the order.
#include "arcsearch/arbv.h"

#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <vector>

using namespace arcsearch;

namespace {

constexpr Angle kDeg = 3600;

struct Chart {
    engine::ChartState state;
    std::array<bool, engine::kFactorCount> shown{};

    // Factor f at `degrees` and shown on the natal ring.
    Chart& at(int f, double degrees) {
        state.ChartPositions[0][size_t(f)] = Angle(degrees * kDeg);
        shown[size_t(f)] = true;
        return *this;
    }
};

struct Expected {
    int a, b, k;
    Angle arc;
    int cls;
};

void ExpectRows(const std::vector<RelationRow>& rows, const std::vector<Expected>& expected, const char* what) {
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (size_t i = 0; i < rows.size(); ++i) {
        const RelationRow& r = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.a, e.a) << what << " row " << i;
        EXPECT_EQ(r.b, e.b) << what << " row " << i;
        EXPECT_EQ(r.k, e.k) << what << " row " << i;
        EXPECT_EQ(r.arc, e.arc) << what << " row " << i;
        EXPECT_EQ(r.cls, e.cls) << what << " row " << i;
    }
}

}  // namespace

TEST(ArBvList, OneFactorWithItselfPerModulus) {
    // A = B: the base arc is 0, so only the multiple rows stand; 22:30 and 67:30 are
    // the 22.5-degree family (class 9), 45:00 the semi-square (class 1).
    Chart chart;
    chart.at(engine::SU, 123.5);
    ExpectRows(BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(0), 0), {}, "90");
    ExpectRows(BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(1), 0),
               {{3, 3, 1, 45 * kDeg, 1}}, "45");
    ExpectRows(BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(2), 0),
               {{3, 3, 1, 81000, 9}, {3, 3, 2, 45 * kDeg, 1}, {3, 3, 3, 243000, 9}}, "22:30");
    // One quarter circle later (ArcTurns 1) the base row stands at exactly 90:00.
    ExpectRows(BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(0), 1),
               {{3, 3, 0, 90 * kDeg, 2}}, "90, ArcTurns 1");
}

TEST(ArBvList, PairArcsClassesAndOrder) {
    // SU 10:00, MO 20:00, modulus 90.
    // (SU, MO): d = -10 -> 350 mod 90 = 80; MO directed 100, |10 - 100| = 90: square (2).
    // (MO, SU): d = 10; SU directed 20, |20 - 20| = 0: conjunction (0). 80 + 10 = M.
    Chart chart;
    chart.at(engine::SU, 10).at(engine::MO, 20);
    ExpectRows(BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(0), 0),
               {{4, 3, 0, 10 * kDeg, 0}, {3, 4, 0, 80 * kDeg, 2}}, "90");
    // With 45: base arcs 35 (d = -10 -> 350 mod 45) and 10, each with a second row
    // 45 further, and each factor with itself at 45. MO directed by 35 stands at 55,
    // |10 - 55| = 45: semi-square (1); SU directed by 55 at 65, |20 - 65| = 45: 1; MO
    // directed by 80 at 100: square. Equal arcs keep the pair order (SU before MO).
    ExpectRows(BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(1), 0),
               {{4, 3, 0, 10 * kDeg, 0},
                {3, 4, 0, 35 * kDeg, 1},
                {3, 3, 1, 45 * kDeg, 1},
                {4, 4, 1, 45 * kDeg, 1},
                {4, 3, 1, 55 * kDeg, 1},
                {3, 4, 1, 80 * kDeg, 2}},
               "45");
}

TEST(ArBvList, FactorsExactlyInAMultipleHaveNoBaseRow) {
    // SU 10:00, MA 100:00: 90 degrees apart, as one factor with itself.
    Chart chart;
    chart.at(engine::SU, 10).at(engine::MA, 100);
    const auto rows = BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(1), 0);
    for (const RelationRow& r : rows) EXPECT_EQ(r.k, 1) << int(r.a) << "/" << int(r.b);
    EXPECT_EQ(rows.size(), 4u);
}

TEST(ArBvList, ArcTurnsRaiseEveryArcByAQuarter) {
    Chart chart;
    chart.at(engine::SU, 10).at(engine::MO, 20).at(engine::JU, 200.25);
    const auto before = BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(2), 0);
    const auto after = BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(2), 1);
    // A = B gains its base row at 90:00; every other row is the same, 90 degrees on.
    std::vector<RelationRow> raised;
    for (const RelationRow& r : after)
        if (r.k != 0 || r.a != r.b) raised.push_back(r);
    ASSERT_EQ(raised.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(raised[i].arc, before[i].arc + 90 * kDeg) << i;
        EXPECT_EQ(raised[i].a, before[i].a) << i;
        EXPECT_EQ(raised[i].b, before[i].b) << i;
        EXPECT_EQ(raised[i].k, before[i].k) << i;
    }
    EXPECT_EQ(after.size(), before.size() + 3);
}

TEST(ArBvList, OnlyShownFactorsUpToPoseidonTakePart) {
    // All 23 factors placed; 14..21 hidden as the hypothetical-planet box does, and the
    // Vertex "shown": only 0..13 are listed, never 22.
    Chart chart;
    for (int f = 0; f < engine::kFactorCount; ++f) chart.at(f, 7.0 + 13.37 * f);
    for (int f = 14; f <= 21; ++f) chart.shown[size_t(f)] = false;
    const auto rows = BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(0), 0);
    // 14 x 14 pairs, one row each but the 14 pairs of a factor with itself.
    EXPECT_EQ(rows.size(), size_t(14 * 14 - 14));
    for (const RelationRow& r : rows) {
        EXPECT_LE(r.a, 13);
        EXPECT_LE(r.b, 13);
    }
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].arc, rows[i].arc) << "ascending at " << i;
}

TEST(ArBvList, RowKeysTextsAndColours) {
    // MO 100:00, SA 40:00, SU 0:30, JU 300:00 with 22:30.
    Chart chart;
    chart.at(engine::MO, 100).at(engine::SA, 40).at(engine::SU, 0.5).at(engine::JU, 300);
    const auto rows = BuildArcFormulaList(chart.state, chart.shown, ArcModulusOfOption(2), 0);
    const auto find = [&](int a, int b, int k) -> const RelationRow* {
        for (const RelationRow& r : rows)
            if (r.a == a && r.b == b && r.k == k) return &r;
        return nullptr;
    };
    // MO natal to SA directed: d = 60 -> 60 mod 22:30 = 15:00; k = 2 adds 45: 60:00.
    const RelationRow* base = find(engine::MO, engine::SA, 0);
    const RelationRow* second = find(engine::MO, engine::SA, 2);
    ASSERT_TRUE(base && second);
    EXPECT_EQ(RelationSubItemText(*base, 1), QStringLiteral("04100"));
    EXPECT_EQ(RelationSubItemText(*second, 1), QStringLiteral("04102"));
    EXPECT_EQ(RelationSubItemText(*second, 3), QStringLiteral("60:00"));
    // SA directed by 60 stands at 100, on natal MO: conjunction, glyph 226.
    const QString expectedText = QString(platform::GlyphChar(194)) + platform::GlyphChar(213) + QLatin1Char(' ') +
                                 platform::GlyphChar(226) + QLatin1Char(' ') + platform::GlyphChar(200) +
                                 platform::GlyphChar(214);
    EXPECT_EQ(RelationSubItemText(*second, 2), expectedText);
    EXPECT_EQ(RelationSubItemText(*second, 15), QStringLiteral("0"));

    struct Case {
        int a, b;
        int32_t colour;
    } colours[] = {
        {engine::SU, engine::MO, kColourRed},
        {engine::SU, engine::JU, kColourBlue},
        {engine::JU, engine::SU, kColourBlue},
        {engine::JU, engine::SA, kColourDefault},
    };
    for (const Case& c : colours) {
        const RelationRow* r = find(c.a, c.b, 1);
        ASSERT_TRUE(r) << c.a << "/" << c.b;
        EXPECT_EQ(RelationColour(*r, 2), c.colour) << c.a << "/" << c.b;
        EXPECT_EQ(RelationColour(*r, 3), c.colour) << c.a << "/" << c.b;
        EXPECT_EQ(RelationColour(*r, 6), kColourDefault) << c.a << "/" << c.b;
    }
}
