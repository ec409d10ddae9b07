// Aspect classes, orb modes, texts and the picture matchers.
#include "engine/angles.h"
#include "engine/aspects.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

using namespace engine;

namespace {

ChartState Tables() {
    ChartState s;
    InitAspectTables(s);
    return s;
}

QString Glyph(int code) { return QString(platform::GlyphChar(code)); }

TEST(AspectClass, BoundariesAndModules) {
    struct Case { Angle a, b, module; int expect; } cases[] = {
        {0, 73801, kModule45, 1},       // the 2-degree bias moves the boundary down
        {0, 73800, kModule45, 0},       // exactly a half after the bias: to the even class
        {235800, 0, kModule45, 2},      // exactly one and a half: up to the even class
        {0, 235801, kModule45, 2},
        {0, 235799, kModule45, 1},
        {0, 162000, kModule45, 1},
        {1000, 80000, kModule2230, 9},  // odd multiple of 22.5: the 22.5 family
        {0, 324000, kModule2230, 2},    // 90 degrees: 4 multiples, class 2
        {0, 648000, kModule180, 4},     // opposition takes orb index 4
        {0, 1290000, kModule180, 8},    // near 360 takes orb index 8
        {0, 10000, kModule180, 0},
    };
    for (auto c : cases) EXPECT_EQ(AspectClass(c.a, c.b, c.module), c.expect) << c.a << " " << c.b;
}

TEST(AspectHitOrb, ModuleDistanceWithModeOrbs) {
    ChartState s = Tables();
    struct Case { Angle a, b; int use2230, mode; bool expect; } cases[] = {
        {0, 162000, 0, 2, true},          // exact multiple hits in its own module
        {1000, 80000, 1, 2, true},        // 2000 short of the module: within 3630
        {0, 3630, 0, 2, true},  {0, 3631, 0, 2, false},
        {0, 3631, 0, 0, true},            // mode 0 uses the class orb 7500
        {0, 7500, 0, 0, true},  {0, 7501, 0, 0, false},
        {0, 330, 0, 10, true},  {0, 331, 0, 10, false},
        {0, 0, 0, 31, true},              // mode 31 has no hit orb, yet an exact hit hits
        {0, 1, 0, 31, false},
        {0, 3690, 0, 4, true},  {0, 3691, 0, 4, false},  // class orb limited to 3690
        {0, 0, 0, 77, true},              // unknown mode: orb 0 still hits exactly
        {0, 1, 0, 77, false},
    };
    for (auto c : cases)
        EXPECT_EQ(AspectHitOrb(s, c.a, c.b, c.use2230, c.mode), c.expect)
            << c.a << " " << c.b << " mode " << c.mode;
    s.OrbFactor = 2;  // mode 1 doubles the class orb
    EXPECT_TRUE(AspectHitOrb(s, 0, 15000, 0, 1));
    EXPECT_FALSE(AspectHitOrb(s, 0, 15001, 0, 1));
}

TEST(AspectOrbText, AngleAndDistanceFromExactness) {
    ChartState s = Tables();
    struct Case { Angle a, b; int use2230, mode; const char* expect; } cases[] = {
        {0, 163000, 0, 2, "[45|0:16]"},
        {0, 161000, 0, 2, "[45|0:16]"},     // short of exact: |b - m|
        {0, 972000 + 600, 0, 2, "[90|0:10]"},  // 270 shows as 90
        {0, 81000 + 120, 1, 2, "[22.5|0:02]"},
        {0, 5000, 0, 2, ""},
        {0, 6000, 0, 102, "[0|0:50]"},      // the distance is halved first
        {0, 600, 0, 10, ""},                // the text column has no orb in mode 10
    };
    for (auto c : cases)
        EXPECT_EQ(AspectOrbText(s, c.a, c.b, c.use2230, c.mode), QString::fromUtf8(c.expect)) << c.a << " " << c.b;
}

TEST(AspectIndex2230, ConjunctionAndMissBothGiveZero) {
    ChartState s = Tables();
    EXPECT_EQ(AspectIndex2230(s, 0, 0), 0);
    EXPECT_EQ(AspectIndex2230(s, 0, 40000), 0);
    EXPECT_EQ(AspectIndex2230(s, 0, 81000), 9);
    EXPECT_EQ(AspectIndex2230(s, 0, 324000 + 4600), 2);  // 3690 * 1.25 = 4612.5 -> 4612
    EXPECT_EQ(AspectIndex2230(s, 0, 324000 + 7125), 2);  // class orb 5700 * 1.25
    EXPECT_EQ(AspectIndex2230(s, 0, 324000 + 7126), 0);
    EXPECT_EQ(AspectAngleText(s, 0, 972000), QStringLiteral("[90]"));
    EXPECT_EQ(AspectAngleText(s, 0, 1296000 - 100), QStringLiteral("[0]"));
    EXPECT_EQ(AspectAngleText(s, 0, 40000), QString());
}

TEST(AspectMark, ModulesOrbsAndMarkTexts) {
    ChartState s = Tables();
    s.AspectOrbs[4] = 10000;
    s.AspectOrbs[8] = 100;
    // 180-degree module: opposition uses orb index 4, near 360 orb index 8.
    EXPECT_EQ(AspectMark(s, 0, 648000 + 9000, 2, 31, 0), QStringLiteral(" !"));
    EXPECT_EQ(AspectMark(s, 0, 1296000 - 9000, 2, 31, 0), QString());
    struct Case { int kind; QString expect; } cases[] = {
        {0, QStringLiteral(" !")}, {-1, QStringLiteral(" !!")}, {9, QStringLiteral("OK")},
        {10, QStringLiteral(" ") + Glyph(213)}, {12, QStringLiteral(" ") + Glyph(214)},
        {22, QStringLiteral(" ") + Glyph(149)}, {33, QStringLiteral("[")}, {35, Glyph(149)},
        {36, QStringLiteral("]")}, {100, Glyph(229)}, {101, QStringLiteral("2")},
        {3, QStringLiteral(" ") + Glyph(218)},
    };
    for (const auto& c : cases) EXPECT_EQ(AspectMark(s, 0, 324000, 0, 2, c.kind), c.expect) << c.kind;
    EXPECT_EQ(AspectMark(s, 0, 81000, 1, 2, 100), QStringLiteral("*"));
    // Mode 32 on the 22.5 family takes the orb of index 1 times the factor, no floor.
    s.AspectOrbs[1] = 500;
    EXPECT_EQ(AspectMark(s, 0, 81000 + 500, 1, 32, 0), QStringLiteral(" !"));
    EXPECT_EQ(AspectMark(s, 0, 81000 + 501, 1, 32, 0), QString());
    s.OrbSingle2230 = 0;
    EXPECT_EQ(AspectMark(s, 0, 81000 + 501, 1, 32, 0), QStringLiteral(" !"));
}

TEST(FullCircleAspects, DistancesAgainstAngles) {
    ChartState s = Tables();
    EXPECT_TRUE(IsAnyAspect(s, 0, 0));
    EXPECT_TRUE(IsAnyAspect(s, 1296000, 0));
    EXPECT_FALSE(IsAnyAspect(s, 0, 1296000));
    EXPECT_FALSE(IsAnyAspect(s, 5000, 5000));
    EXPECT_TRUE(IsAnyAspect(s, 10000, 10000 + 216000 + 8000));   // 60 degrees, orb 5700 * 1.5
    EXPECT_FALSE(IsAnyAspect(s, 10000, 10000 + 108000));        // 30 degrees is not tested
    EXPECT_EQ(FindAspectIndex(s, 0, 0), 8);
    EXPECT_EQ(FindAspectIndex(s, 100, 100 + 972000), 6);        // not folded: 270 stays 6
    EXPECT_EQ(FindAspectIndex(s, 100, 100 + 54000), 22 - 22 - 1);  // 15 degrees: none of 0..21
    s.OrbFactor = 2;
    EXPECT_EQ(FindAspectIndex(s, 100, 100 + 324000 + 11000), 2);
    EXPECT_EQ(FindAspectIndexPlain(s, 100, 100 + 324000 + 11000), -1);
    EXPECT_EQ(OppositionAspect(s, 1000, 649000 + 7500), 4);
    EXPECT_EQ(OppositionAspect(s, 1000, 649000 + 7501), -1);
    EXPECT_TRUE(AnyAspectInRange(s, 0, 108000 + 2000, 10, 17));
    EXPECT_FALSE(AnyAspectInRange(s, 0, 108000 + 2200, 10, 10));
    EXPECT_TRUE(AnyAspectInRange(s, 0, 259200, 18, 21));          // 72 degrees
    EXPECT_FALSE(AnyAspectInRange(s, 0, 1000, 0, 0));             // a zero module is skipped
    EXPECT_FALSE(AnyAspectInRange(s, 0, 1000, 30, 39));           // no orbs past the table
    EXPECT_TRUE(ConjunctionHitOrb(s, 100, 1295000, 0));
    EXPECT_FALSE(ConjunctionHitOrb(s, 100, 1290000, 2));
}

struct PictureFixture : ::testing::Test {
    ChartState s = Tables();
    void SetUp() override {
        for (int r = 0; r < kRingCount; ++r)
            for (int f = 0; f < kFactorCount; ++f) s.ChartPositions[r][f] = (f * 37000 + r * 1000) % kFullCircle;
        for (int r = 0; r < kRingCount; ++r)
            for (int f = 0; f < kFactorCount; ++f)
                for (int g = 0; g < kFactorCount; ++g) {
                    Angle a = s.ChartPositions[r][f], b = s.ChartPositions[r][g];
                    s.MidpointTable[r][f][g] = Angle(std::lround((a + b) / 2.0));
                }
    }
};

TEST_F(PictureFixture, GroupExclusionsAndMarks) {
    // A factor against itself in another ring is excluded, not a conjunction.
    EXPECT_EQ(MatchPictureGroup(s, 0, 6, 0, 0, 1, 1, 6, 0, 0, 0), QString());
    // Factor 7 of ring 0 on factor 7's position placed into factor 8 of ring 1.
    s.ChartPositions[1][8] = s.ChartPositions[0][7] + 1000;
    EXPECT_EQ(MatchPictureGroup(s, 0, 8, 0, 0, 0, 1, 7, 0, 1, 0), QStringLiteral(" !"));
    // Radix with directed is excluded unless pair mode 2, which marks the directed ring.
    s.ChartPositions[2][8] = s.ChartPositions[0][7];
    EXPECT_EQ(MatchPictureGroup(s, 0, 8, 0, 0, 0, 1, 7, 0, 2, 0), QString());
    EXPECT_EQ(MatchPictureGroup(s, 0, 8, 0, 0, 0, 1, 7, 0, 2, 2), QStringLiteral(" ") + Glyph(214));
    // Same midpoint pair in either order is excluded.
    EXPECT_EQ(MatchPictureGroup(s, 1, 6, 7, 0, 0, 0, 7, 6, 0, 0), QString());
    // Factors and rings outside the tables give no text and no crash.
    EXPECT_EQ(MatchPictureGroup(s, 0, 30, 0, 0, 0, 1, 7, 0, 1, 0), QString());
    EXPECT_EQ(MatchPictureGroup(s, 0, 8, 0, 0, 9, 1, 7, 0, 1, 0), QString());
    EXPECT_EQ(MatchPictureGroup(s, 5, 8, 0, 0, 0, 1, 7, 0, 1, 0), QString());
}

TEST_F(PictureFixture, PersonalPointsAreTriedForAFactor) {
    // No hit against factor 2 itself, but factor 10 of ring 0 falls on the Sun (3) of ring 1.
    s.ChartPositions[1][2] = 500000;
    s.ChartPositions[0][10] = s.ChartPositions[1][3] + 300;
    s.ChartPositions[1][1] = 1;
    s.ChartPositions[1][4] = 2;
    EXPECT_EQ(MatchPictureGroup(s, 0, 2, 0, 0, 0, 1, 10, 0, 1, 0), QStringLiteral(" ") + Glyph(218));
}

TEST_F(PictureFixture, SensitiveAbcdAndSameAs) {
    // X = A+B-C in ring 1 equal to a factor of ring 1.
    const Angle x = Angle((int64_t(s.ChartPositions[1][6]) + s.ChartPositions[1][7] - s.ChartPositions[1][8] +
                           kFullCircle) % kFullCircle);
    s.ChartPositions[1][12] = x;
    EXPECT_EQ(MatchSensitivePicture(s, 0, 12, 0, 0, 1, 0, 6, 7, 8, 1), QStringLiteral(" !"));
    EXPECT_EQ(MatchSensitivePicture(s, 0, 12, 0, 0, 0, 0, 6, 7, 8, 2), QString());  // radix with directed
    EXPECT_EQ(MatchSensitivePicture(s, 0, 12, 0, 0, 1, 7, 6, 7, 8, 1), QString());  // unknown X kind
    // (A/B)/(C/D) against a factor, 180-degree module: the opposite point also hits.
    s.ChartPositions[0][13] = 0;
    Angle ab = s.MidpointTable[0][6][7], cd = s.MidpointTable[0][8][9];
    const Angle abcd = Angle(std::lround(Midpoint(ab, cd)));
    s.ChartPositions[0][13] = (abcd + 648000) % kFullCircle;
    EXPECT_EQ(MatchAbcdPicture(s, 0, 13, 0, 0, 0, 6, 7, 8, 9, 0), QStringLiteral(" !"));
    EXPECT_EQ(MatchAbcdPictureRT(s, 0, 13, 0, 0, 1, 6, 7, 8, 9, 2), QStringLiteral(" !!"));
    EXPECT_EQ(MatchAbcdPictureRT(s, 0, 13, 0, 0, 2, 6, 7, 8, 9, 2), QString());
    // Same-as: a midpoint X against the same factor value in ring 0.
    s.ChartPositions[0][14] = s.MidpointTable[0][6][7];
    EXPECT_EQ(MatchSameAsPicture(s, 0, 14, 0, 0, 1, 0, 6, 7, 0, 1, 2), QStringLiteral(" !!"));
    EXPECT_EQ(MatchSameAsPicture(s, 0, 14, 0, 0, 3, 0, 6, 7, 0, 1, 2), QString());
}

TEST(AspectOrbs, HostileOrbValuesNeitherOverflowNorWidenPastTheCircle) {
    // Orbs come from a settings file a user can edit. Below 0 an orb is used as 0,
    // above 360 degrees as 360 degrees.
    struct Case { int64_t orb; int factor; bool nearHits, farHits, widenedHits; } cases[] = {
        {INT32_MIN, 1, false, false, false},     {-1, 1, false, false, false},
        {0, 1, false, false, false},             {3000, 1, true, false, false},
        {6000, 2, true, false, true},            {INT32_MAX, 1, true, true, true},
        {INT32_MAX, 32767, true, true, true},    {2000000000, -32768, true, true, false},
    };
    for (const Case& c : cases) {
        ChartState s = Tables();
        s.AspectOrbs.fill(Angle(c.orb));
        s.OrbFactor = c.factor;
        s.OrbPercent = INT32_MAX;
        const std::string label = std::to_string(c.orb) + " x" + std::to_string(c.factor);
        // Mode 99 takes the orb as it stands; mode 1 times the factor, at least 3690.
        EXPECT_TRUE(AspectHitOrb(s, 5000, 5000, 0, 99)) << label << ": an exact hit always hits";
        EXPECT_EQ(AspectHitOrb(s, 5000, 7000, 0, 99), c.nearHits) << label;
        EXPECT_EQ(AspectHitOrb(s, 5000, 85000, 0, 99), c.farHits) << label;
        EXPECT_EQ(AspectHitOrb(s, 5000, 15000, 0, 1), c.widenedHits) << label;
        EXPECT_EQ(ConjunctionHitOrb(s, 1000, 600000, 0), c.farHits) << label;
        EXPECT_EQ(ModuleHit(80000, kModule45, Angle(c.orb)), c.orb >= 80000) << label;
        // The widened 22.5 orb with an absurd percentage is still one circle at most.
        const int index = AspectIndex2230(s, 0, 81000 * 3);
        EXPECT_TRUE(index == 0 || index == 9) << label;
        (void)IsAnyAspect(s, 0, 648000);
        (void)AnyAspectInRange(s, 0, 648000, 0, 23);
    }
}

TEST(AspectTablesContent, GlyphsCodesAndAngles) {
    ChartState s = Tables();
    EXPECT_EQ(s.AspectAngleTable[35], -135);
    EXPECT_EQ(s.AspectAngleTable[39], 22.5);
    const AspectTables& t = Aspects();
    EXPECT_EQ(t.AspectGlyphs[9], QStringLiteral("x"));
    EXPECT_EQ(t.AspectGlyphs[0], Glyph(226));
    EXPECT_EQ(t.AspectGlyphs22[3], QStringLiteral("*"));
    EXPECT_EQ(t.AspectGlyphs22[16], Glyph(226));
    EXPECT_EQ(t.AspectClassLabels[12], QStringLiteral("[90]"));
    EXPECT_EQ(t.AspectFormulaCodes[29], QStringLiteral("0202"));
    EXPECT_EQ(t.AgePeriodRulers[10], 14);
    EXPECT_EQ(t.MarkColours[15], 0);
}

}  // namespace
