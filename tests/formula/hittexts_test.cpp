#include "engine/aspects.h"
#include "engine/nametables.h"
#include "formula/hittexts.h"

#include <gtest/gtest.h>

using namespace engine;
using formula::HitOptions;

namespace {

constexpr Angle kDeg = 3600;
constexpr Angle kPos = 300 * kDeg;  // 30 degrees past a 45-degree multiple

ChartState EmptyChart() {
    FillNameTables(MutableNames());
    return ChartState{};
}

}  // namespace

TEST(FactorHitsText, WorkedExampleOrderAndExclusions) {
    ChartState c = EmptyChart();
    c.ChartPositions[1][SU] = kPos;
    c.ChartPositions[1][MO] = kPos - 500;            // 299:51:40
    c.ChartPositions[0][MA] = 255 * kDeg + 30;       // 30 s from the semi-square
    c.ChartPositions[2][JU] = kPos + 2000;           // 300:33:20
    c.ChartPositions[0][SA] = kPos + 1000;           // 300:16:40
    c.ChartPositions[1][AR] = kPos;                  // the transit Aries point is never listed
    EXPECT_EQ(formula::FactorHitsText(c, {}, kPos, 1, 0, 1, SU),
              QStringLiteral(" =t MO =r MA =v1 JU =r SA"));
    // Without a factor to leave out, the transit Sun itself is listed.
    EXPECT_EQ(formula::FactorHitsText(c, {}, kPos, 1, 0, 1, -1),
              QStringLiteral(" =t SU =t MO =r MA =v1 JU =r SA"));
    c.LocalAxes[1][1] = kPos;
    c.ProgressedAS = kPos;
    HitOptions axes;
    axes.CheckRahu12 = true;
    EXPECT_TRUE(formula::FactorHitsText(c, axes, kPos, 1, 0, 1, SU).endsWith(QStringLiteral(" =LMt =ASp")));
    c.DefaultMeridianProgress = 1;
    EXPECT_TRUE(formula::FactorHitsText(c, {}, kPos, 1, 0, 1, SU).endsWith(QStringLiteral(" =pAS")));
}

TEST(ArcRelationText, FirstRelationOnly) {
    ChartState c = EmptyChart();
    c.ChartPositions[0][SU] = 144000;
    c.ChartPositions[0][MO] = 36000;
    const QString t = AspectOrbText(c, 108000, 108000, 1, 2);
    EXPECT_EQ(formula::ArcRelationText(c, SU, MO, -1, 108000), QStringLiteral(", r SU =v1 MO") + t);
    EXPECT_EQ(formula::ArcRelationText(c, SU, MO, -1, 108000 + 40000), QString());
    EXPECT_EQ(formula::ArcRelationText(c, 30, MO, -1, 108000), QString());
    // A single factor against its directed position.
    c.ChartPositions[2][SU] = 144000 + 100;
    EXPECT_TRUE(formula::ArcRelationText(c, SU, -1, -1, 0).startsWith(QStringLiteral(", r SU =v1 SU")));
}

TEST(ArcRelationText, OrderOfTheTests) {
    ChartState c = EmptyChart();
    c.ChartPositions[0][SU] = 144000;
    c.ChartPositions[0][MO] = 36000;
    c.ChartPositions[0][JU] = 200000;
    c.ChartPositions[0][VE] = 46000;  // VE - MO = 10000
    struct Case { int a, b, cc; Angle arc; QString expect; Angle x, y; int module, mode; } cases[] = {
        {SU, MO, -1, 108000, ", r SU =v1 MO", 108000, 108000, 1, 2},     // A - B
        {SU, MO, -1, 1188000, ", r MO =v1 SU", 1188000, 1188000, 1, 2},  // B - A
        {VE, MO, -1, 20000, ", MOr/MOv=VEr", 20000, 20000, 0, 102},      // twice A - B
        {SU, MO, JU, 1076000, ", r SU+MO-JU =v1 JU", 1076000, 1076000, 1, 2},
        {SU, MO, -1, 108000 + 40000, {}, 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        const QString expect = k.expect.isEmpty() ? QString() : k.expect + AspectOrbText(c, k.x, k.y, k.module, k.mode);
        EXPECT_EQ(formula::ArcRelationText(c, k.a, k.b, k.cc, k.arc), expect) << k.expect.toStdString();
        EXPECT_EQ(formula::ArcActivationText(c, k.a, k.b, k.cc, k.arc), expect);
    }
}

TEST(EquationTexts, FactorPairAndPoint) {
    ChartState c = EmptyChart();
    // A radix factor against ring 1: factors in the 22.5-degree module, midpoints in the 45.
    c.ChartPositions[0][SU] = kPos;
    c.ChartPositions[1][MA] = kPos + 81000;
    c.MidpointTable[1][VE][JU] = kPos + 81000;
    c.MidpointTable[1][ME][SA] = kPos + 162000;
    EXPECT_EQ(formula::FactorEquationText(c, {}, SU, 1), QStringLiteral("SU =MA =ME/SA"));
    EXPECT_EQ(formula::FactorEquationText(c, {}, 22, 1), QString());

    // A point: conjunctions only, nothing left out.
    ChartState q = EmptyChart();
    q.ChartPositions[1][MO] = kPos + 100;
    q.ChartPositions[1][JU] = kPos + 162000;
    q.MidpointTable[1][AR][PO] = kPos;
    EXPECT_EQ(formula::PointEquationText(q, {}, kPos, 1), QStringLiteral("A+A-B =MO =AR/PO"));
    EXPECT_EQ(formula::PointEquationText(q, {}, kPos, 4), QString());

    // Two factors of one ring, each on its own line.
    ChartState p = EmptyChart();
    p.ChartPositions[0][SU] = kPos;
    p.ChartPositions[0][MO] = 500000;
    p.ChartPositions[0][SA] = kPos + 162000;
    p.MidpointTable[0][MO][JU] = kPos;
    p.MidpointTable[0][SU][VE] = 500000;
    p.MidpointTable[0][SU][MO] = 700000;
    EXPECT_EQ(formula::PairEquationText(p, {}, SU, MO, 0, 0), QStringLiteral("SU =MO/JU =SA\r\nMO =SU/VE"));
}

TEST(PersonalHitsText, RingModesAndOptions) {
    ChartState c = EmptyChart();
    c.ChartPositions[0][SU] = kPos;
    c.ChartPositions[0][MO] = kPos;
    c.ChartPositions[1][AR] = kPos;
    c.ChartPositions[3][SU] = kPos;
    c.MidpointTable[0][SU][MO] = kPos;
    c.MidpointTable[0][AR][MO] = kPos;
    HitOptions moon;
    moon.CheckRahu11 = true;
    struct Case { int mode; HitOptions opt; const char* expect; } cases[] = {
        {0, {}, " =r SU =r MO =r SU/MO"},
        {1, {}, " =r SU =v2 SU =r MO =r SU/MO"},
        {0, moon, " =r SU =r MO =r AR/MO =r SU/MO"},
        {4, {}, " =SU =MO =SU/MO"},
        {6, {}, ""},
        {-1, {}, ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(formula::PersonalHitsText(c, k.opt, kPos, k.mode, 0, 1), QString::fromUtf8(k.expect))
            << k.mode;
}

TEST(PersonalHitsText, ReflectedFactorsStopAfterTheAriesPoint) {
    ChartState c = EmptyChart();
    HitOptions mirror;
    mirror.CheckMirror = true;
    c.MirrorPositions[0][MC] = kPos;
    c.MirrorPositions[0][AS] = kPos;
    EXPECT_EQ(formula::PersonalHitsText(c, mirror, kPos, 4, 0, 1), QStringLiteral(" = -MC = -AS"));
    c.ChartPositions[0][AR] = kPos;
    EXPECT_EQ(formula::PersonalHitsText(c, mirror, kPos, 4, 0, 1), QStringLiteral(" =AR = -MC"));
}

TEST(MidpointAndPictureHits, GuardsAndPersonalPointRules) {
    ChartState c = EmptyChart();
    EXPECT_EQ(formula::MidpointHitsText(c, {}, SU, SU, -1, 0, 0, 1), QString());
    EXPECT_EQ(formula::MidpointHitsText(c, {}, SU, 40, -1, 0, 0, 1), QString());
    EXPECT_EQ(formula::PictureHitsText(c, SU, MO, 99, 0, 0), QString());
    EXPECT_EQ(formula::PictureHitsText(c, SU, MO, -1, 7, 0), QString());
    c.MidpointTable[0][SU][JU] = kPos;
    c.ChartPositions[1][JU] = kPos;   // above the personal points: listed
    c.ChartPositions[1][SU] = kPos;   // a personal point: never listed here
    EXPECT_EQ(formula::PictureHitsText(c, SU, JU, -1, 0, 0), QStringLiteral(" =t JU =t SU/JU"));
    // SU + JU - JU: a third factor that repeats the second is still tested once.
    ChartState p = EmptyChart();
    p.ChartPositions[0][SU] = kPos;
    p.ChartPositions[1][JU] = kPos;
    EXPECT_EQ(formula::PictureHitsText(p, SU, JU, JU, 0, 0), QStringLiteral(" =t JU"));
    // A hit on the midpoint in another ring brings the personal points in, except
    // one whose piece already stands in the text (" =t SU" inside " =t SU/JU").
    c.MidpointTable[1][SU][JU] = kPos;
    c.ChartPositions[0][MC] = kPos;
    EXPECT_EQ(formula::MidpointHitsText(c, {}, SU, JU, -1, 0, 0, 1), QStringLiteral(" =t SU/JU =r MC"));
}

TEST(BuildFormulaReport, ContactAgainstTheRadixFirst) {
    ChartState c = EmptyChart();
    c.ChartPositions[0][SU] = kPos;
    c.ChartPositions[1][SU] = kPos;
    c.ChartPositions[2][SU] = kPos;
    const QString report = formula::BuildFormulaReport(c, {}, SU, 0);
    const QString contact = QStringLiteral("t SU =r SU") + AspectOrbText(c, kPos, kPos, 1, 1) +
                            formula::ArcRelationText(c, SU, -1, -1, 0);
    EXPECT_EQ(report.section(QStringLiteral("\r\n"), 0, 0), contact);
    EXPECT_EQ(report.section(QStringLiteral("\r\n"), 1, 1).left(4), QStringLiteral("r SU"));
    EXPECT_EQ(formula::BuildFormulaReport(c, {}, 22, 0), QString());
}
