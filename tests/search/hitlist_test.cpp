// The point hit list over a hand-made radix: positions chosen so that every hit,
// orb and sort key below was worked out by hand from the listing rules.
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "search/hitlist.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace search;

namespace {

constexpr Angle kSun = 36000;   // 10 Aries, the point of most tests

QString G(int f) { return Names().FactorGlyphs[size_t(f)]; }
QString glyph(int code) { return QString(platform::GlyphChar(code)); }

// MC 283:20, SU 10:00, MO 100:00 (an exact square to the Sun), ME 56:05 (45 degrees
// plus exactly the semi-square orb 1:05), MA 188:24:59 (opposition, 1:35:01 before),
// JU 69:26:40 (no contact). Every other factor's glyph is hidden.
struct HandChart {
    ChartState chart;
    formula::FormulaState points;
    HitOptions options;
    HitListState state;

    HandChart() {
        FillNameTables(MutableNames());
        InitAspectTables(chart);
        auto& p = chart.ChartPositions[0];
        p[MC] = 1020000;
        p[SU] = kSun;
        p[MO] = 360000;
        p[ME] = 201900;
        p[MA] = 678299;
        p[JU] = 250000;
        recompute();
        for (int f : {MC, SU, MO, ME, MA, JU}) options.imgStarR[size_t(f)] = true;
        options.imgStarR[22] = true;
    }
    void recompute(int ring = 0) { MidpointPass(chart, ChartView{}, ring); }
    HitListResult show(int mode, int a, int b, int c, Angle degree, int ring) {
        return ShowPointHits(chart, points, options, state, {mode, a, b, c, degree, ring});
    }
    HitListResult sun() { return show(0, SU, SU, SU, kSun, 0); }
};

const HitRow* findRow(const std::vector<HitRow>& rows, int i, int j, const QString& k = QStringLiteral("0")) {
    for (const HitRow& r : rows)
        if (r.cells[ColI] == QString::number(i) && r.cells[ColJ] == QString::number(j) && r.cells[ColK] == k) return &r;
    return nullptr;
}

}  // namespace

TEST(PointHitList, SunOfTheRadixListsFactorsAndMidpointsInSort2Order) {
    HandChart h;
    const HitListResult result = h.sun();
    ASSERT_TRUE(result.listed);
    struct Expect {
        int i, j;
        const char* position;
        const char* orb;
        int harmo;
        const char* sort2;
        const char* sort3;
        int check;
        int32_t labelColour;
        bool bullet;
    } rows[] = {
        // sorted by Sort2: single factors first, then by the aspect's code
        {MA, MA, "188.24", "-1.35", 4, "00030", "0642299", 7, kColourDefault, false},
        {MO, MO, "100.00", "0.00", 2, "00040", "0648000", 4, kColourRed, false},
        {ME, ME, "56.05", "1.05", 1, "00050", "0651900", 6, kColourDefault, false},
        {MC, MO, "11.40", "1.40", 0, "10010", "0654000", 0, kColourRed, false},
        {SU, MA, "99.12", "-0.47", 2, "10040", "0645150", 3, kColourBlue, true},
        {SU, MO, "55.00", "0.00", 1, "10050", "0648000", 2, kColourRed, true},
        {MO, MA, "144.12", "-0.47", 3, "10060", "0645150", 5, kColourBlue, true},
        {MC, MA, "235.52", "0.52", 5, "10061", "0651150", 1, kColourBlue, false},
    };
    ASSERT_EQ(result.rows.size(), std::size(rows));
    for (size_t n = 0; n < std::size(rows); ++n) {
        const Expect& e = rows[n];
        const HitRow& r = result.rows[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(r.cells[ColI], QString::number(e.i));
        EXPECT_EQ(r.cells[ColJ], QString::number(e.j));
        EXPECT_EQ(r.cells[ColPosition], QString::fromLatin1(e.position));
        EXPECT_EQ(r.cells[ColOrb], QString::fromLatin1(e.orb));
        EXPECT_EQ(r.cells[ColHarmo], QString::number(e.harmo));
        EXPECT_EQ(r.cells[ColSort2], QString::fromLatin1(e.sort2));
        EXPECT_EQ(r.cells[ColSort3], QString::fromLatin1(e.sort3));
        EXPECT_EQ(r.cells[ColCheck], QString::number(e.check));
        EXPECT_EQ(r.cells[ColK], QStringLiteral("0"));
        EXPECT_EQ(r.cells[ColStarType], QStringLiteral("0"));
        EXPECT_EQ(r.notationColour, e.labelColour);
        QString notation = QStringLiteral("R ") + G(e.i);
        if (e.i != e.j) notation += QLatin1Char('/') + G(e.j);
        if (e.bullet) notation += QLatin1Char(' ') + glyph(149);
        EXPECT_EQ(r.cells[ColNotation], notation);
        EXPECT_EQ(r.cells[ColGlyph], Aspects().AspectGlyphs45[size_t(e.harmo)]);
    }
}

TEST(PointHitList, ColumnsOfOneFactorRowAndOneMidpointRow) {
    HandChart h;
    const HitListResult result = h.sun();
    const HitRow* mo = findRow(result.rows, MO, MO);
    ASSERT_NE(mo, nullptr);
    // The exact square: bold and red, 90 degrees after the point.
    EXPECT_TRUE(mo->orbBold);
    EXPECT_EQ(mo->orbColour, kColourRed);
    EXPECT_EQ(mo->cells[ColSort1], QStringLiteral("100.00"));
    EXPECT_EQ(mo->cells[ColAspect], QStringLiteral("90"));
    EXPECT_EQ(mo->cells[ColLibda], QStringLiteral("0360000"));
    EXPECT_EQ(mo->cells[ColSort4], QStringLiteral("00400"));
    EXPECT_EQ(mo->cells[ColSort5], QStringLiteral("0040090.0010648000"));
    EXPECT_EQ(mo->cells[ColStarSort], QStringLiteral("04000"));
    EXPECT_EQ(mo->cells[ColStarSort2], QStringLiteral("04000"));
    EXPECT_EQ(mo->cells[ColAngle2230], QStringLiteral("360000"));
    EXPECT_EQ(mo->cells[ColFortune], QString());

    const HitRow* ma = findRow(result.rows, MA, MA);
    ASSERT_NE(ma, nullptr);
    // 1:35 before the opposition: the side digit 0 and the key below 648000.
    EXPECT_EQ(ma->cells[ColAspect], QStringLiteral("180"));
    EXPECT_EQ(ma->cells[ColSort5], QStringLiteral("0030180.0000642299"));
    EXPECT_EQ(ma->orbColour, kColourDefault);
    EXPECT_FALSE(ma->orbBold);

    const HitRow* mcmo = findRow(result.rows, MC, MO);
    ASSERT_NE(mcmo, nullptr);
    // A conjunction: no angle key in Sort5; the pair keys in both orders.
    EXPECT_EQ(mcmo->cells[ColAspect], QStringLiteral("0"));
    EXPECT_EQ(mcmo->cells[ColSort5], QStringLiteral("001010654000"));
    EXPECT_EQ(mcmo->cells[ColStarSort], QStringLiteral("01040"));
    EXPECT_EQ(mcmo->cells[ColStarSort2], QStringLiteral("04010"));
    EXPECT_EQ(mcmo->cells[ColSort4], QStringLiteral("00101"));
    EXPECT_EQ(findRow(result.rows, MO, MC), nullptr);
    EXPECT_EQ(findRow(result.rows, SU, SU), nullptr);   // the point itself
}

TEST(PointHitList, HeaderBoxesAndStoredRequest) {
    HandChart h;
    h.chart.MotionFlags[0][SU] = QStringLiteral("R");
    h.sun();
    const auto& box = h.state.zavIzidado;
    EXPECT_EQ(box[0], G(SU) + QStringLiteral(" r"));
    EXPECT_EQ(box[1], QStringLiteral("10.00"));
    EXPECT_EQ(box[4], QStringLiteral("8"));
    EXPECT_EQ(box[5], QString::number(SU));
    EXPECT_EQ(box[6], QStringLiteral("0"));
    EXPECT_EQ(box[7], QStringLiteral("0"));
    EXPECT_EQ(box[8], QString::number(kSun));
    EXPECT_EQ(box[9], QStringLiteral("R "));
    EXPECT_EQ(box[10], QStringLiteral("0"));
    EXPECT_EQ(h.state.SelectedFactors, (std::array<int16_t, 3>{SU, SU, SU}));
    EXPECT_EQ(h.state.HitListRequest, (std::array<int16_t, 6>{0, SU, SU, SU, 0, 0}));
    EXPECT_EQ(h.state.HitListPoint, kSun);

    // A direct factor with no flag: the glyph alone.
    h.chart.MotionFlags[0][SU].clear();
    h.sun();
    EXPECT_EQ(box[0], G(SU));
    // A midpoint whose two factors aspect each other carries the bullet.
    h.show(1, SU, MO, MO, 198000, 0);
    EXPECT_EQ(box[0], G(SU) + QLatin1Char('/') + G(MO) + QLatin1Char(' ') + glyph(149));
    EXPECT_EQ(h.state.SelectedFactors, (std::array<int16_t, 3>{SU, MO, MO}));
}

TEST(PointHitList, MidpointPointKeepsItsOwnPairOutOfItsRing) {
    HandChart h;
    const HitListResult result = h.show(1, SU, MO, MO, 198000, 0);
    // SU/MO itself at the conjunction orb is already a listed pair.
    EXPECT_EQ(findRow(result.rows, SU, MO), nullptr);
    // The picture mode starts with no pair listed: SU/MO is listed there.
    const HitListResult picture = h.show(2, SU, MO, AR, 198000, 0);
    EXPECT_NE(findRow(picture.rows, SU, MO), nullptr);
}

TEST(PointHitList, RingButtonsThatEndTheRequestKeepTheHeader) {
    HandChart h;
    h.sun();
    const QString label = h.state.zavIzidado[0];
    h.options.Toolbar2 = {false, false, false, false};
    HitListResult r = h.show(0, MO, MO, MO, 360000, 0);
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.listed);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(h.state.HitRingCombination, 7);
    EXPECT_EQ(h.state.zavIzidado[0], label);
    EXPECT_EQ(h.state.zavIzidado[4], QStringLiteral("8"));
    EXPECT_EQ(h.state.zavIzidado[8], QStringLiteral("360000"));
    EXPECT_EQ(h.state.HitListRequest[1], MO);

    // Only the transit button with the transit ring hidden: nothing either.
    h.options.Toolbar2 = {false, false, false, true};
    r = h.show(0, SU, SU, SU, kSun, 0);
    EXPECT_FALSE(r.listed);
    EXPECT_EQ(h.state.HitRingCombination, 1);

    // A chart update under way drops the request altogether.
    h.options.Toolbar2 = {false, true, false, false};
    h.options.ChartUpdateGuard = true;
    r = h.show(0, MO, MO, MO, 360000, 0);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(h.state.HitListRequest[1], SU);
}

TEST(PointHitList, HeaderBoxesChooseTheSort) {
    struct Case { int box, key; } cases[] = {{0, 18}, {1, 16}, {2, 11}, {3, 9}, {4, 4}, {9, 17}, {11, 19},
                                             {12, 15}, {13, 23}, {5, -1}, {6, -1}, {7, -1}, {8, -1}, {10, -1}};
    for (auto c : cases) EXPECT_EQ(HeaderBoxSortKey(c.box), c.key) << c.box;

    HandChart h;
    std::vector<HitRow> rows = h.sun().rows;
    SortHitRows(rows, HeaderBoxSortKey(2));   // signed orb, minus to plus
    QStringList orbs;
    for (const HitRow& r : rows) orbs << r.cells[ColOrb];
    EXPECT_EQ(orbs, (QStringList{"-1.35", "-0.47", "-0.47", "0.00", "0.00", "0.52", "1.05", "1.40"}));
    SortHitRows(rows, HeaderBoxSortKey(12));  // longitude
    QStringList positions;
    for (const HitRow& r : rows) positions << r.cells[ColPosition];
    EXPECT_EQ(positions, (QStringList{"11.40", "55.00", "56.05", "99.12", "100.00", "144.12", "188.24", "235.52"}));

    // The stored sort key orders the next request.
    h.state.PictureListSortKey = 15;
    EXPECT_EQ(h.sun().rows.front().cells[ColPosition], QStringLiteral("11.40"));
}

TEST(PointHitList, OrbBoundariesInsideTheDialAndAcrossItsWrap) {
    HandChart h;
    // ME stands exactly at the semi-square orb (3900): listed with that orb.
    ASSERT_NE(findRow(h.sun().rows, ME, ME), nullptr);
    h.chart.ChartPositions[0][ME] = 201901;
    h.recompute();
    EXPECT_EQ(findRow(h.sun().rows, ME, ME), nullptr);

    // A point at 1:00 and JU at 358:55: 7500 from the conjunction across the dial's
    // wrap; the orb shows the distance, before the point.
    h.chart.ChartPositions[0][JU] = 1292100;
    h.recompute();
    const HitListResult r = h.show(0, MO, MO, MO, 3600, 1);
    const HitRow* ju = findRow(r.rows, JU, JU);
    ASSERT_NE(ju, nullptr);
    EXPECT_EQ(ju->cells[ColOrb], QStringLiteral("-2.05"));
    EXPECT_EQ(ju->cells[ColHarmo], QStringLiteral("8"));
    EXPECT_EQ(ju->cells[ColAspect], QStringLiteral("0"));
    EXPECT_EQ(ju->cells[ColSort3], QStringLiteral("0640500"));
}

TEST(PointHitList, OrbCapOfOneDegreeAndPersonalOnlyScan) {
    HandChart h;
    h.options.CheckOrb60 = true;
    // MA 5701 from the opposition no longer fits; the exact square still does.
    HitListResult r = h.sun();
    EXPECT_EQ(findRow(r.rows, MA, MA), nullptr);
    EXPECT_NE(findRow(r.rows, MO, MO), nullptr);
    h.chart.ChartPositions[0][MA] = 648000 + kSun + 3690;
    h.recompute();
    EXPECT_NE(findRow(h.sun().rows, MA, MA), nullptr);
    h.chart.ChartPositions[0][MA] = 648000 + kSun + 3691;
    h.recompute();
    EXPECT_EQ(findRow(h.sun().rows, MA, MA), nullptr);

    // Personal points only: the scan stops at factor 5 (ME and MA are gone).
    h.options.CheckOrb60 = false;
    h.options.CheckCondition[0] = true;
    r = h.sun();
    EXPECT_EQ(findRow(r.rows, ME, ME), nullptr);
    EXPECT_NE(findRow(r.rows, MO, MO), nullptr);
}

TEST(PointHitList, TwentyTwoAndAHalfDegreeClass) {
    HandChart h;
    h.options.chkOrb2230 = true;
    // JU 22:30 + 0:50 after the Sun: class 9, the 45-degree orb 3900 by the single
    // factor rule; the orb colour takes the class-9 limits (0.50 is neither).
    h.chart.ChartPositions[0][JU] = kSun + 81000 + 3000;
    h.recompute();
    HitListResult r = h.sun();
    const HitRow* ju = findRow(r.rows, JU, JU);
    ASSERT_NE(ju, nullptr);
    EXPECT_EQ(ju->cells[ColHarmo], QStringLiteral("9"));
    EXPECT_EQ(ju->cells[ColGlyph], QStringLiteral("*"));
    EXPECT_EQ(ju->cells[ColOrb], QStringLiteral("0.50"));
    EXPECT_EQ(ju->cells[ColAspect], QStringLiteral("22.5"));
    h.chart.OrbSingle2230 = 0;   // the class-9 orb 2100 then
    EXPECT_EQ(findRow(h.sun().rows, JU, JU), nullptr);

    // 0:12 from the 22.5-degree aspect: blue under the class-9 limits (red at 0.15 otherwise).
    h.chart.OrbSingle2230 = 1;
    h.chart.ChartPositions[0][JU] = kSun + 81000 + 720;
    h.recompute();
    r = h.sun();
    ju = findRow(r.rows, JU, JU);
    ASSERT_NE(ju, nullptr);
    EXPECT_EQ(ju->cells[ColOrb], QStringLiteral("0.12"));
    EXPECT_EQ(ju->orbColour, kColourBlue);
    // Before the point the distance decides the colour, not the signed text.
    h.chart.ChartPositions[0][JU] = kSun + 81000 - 720;
    h.recompute();
    r = h.sun();
    ju = findRow(r.rows, JU, JU);
    ASSERT_NE(ju, nullptr);
    EXPECT_EQ(ju->cells[ColOrb], QStringLiteral("-0.12"));
    EXPECT_EQ(ju->orbColour, kColourBlue);
    const HitRow* ma = findRow(r.rows, MA, MA);
    ASSERT_NE(ma, nullptr);
    EXPECT_EQ(ma->cells[ColOrb], QStringLiteral("-1.35"));
    EXPECT_EQ(ma->orbColour, kColourDefault);
}

TEST(PointHitList, AspectAngleInPlaceOfThePosition) {
    HandChart h;
    h.options.CheckAspectAngle = true;
    const HitListResult r = h.sun();
    const HitRow* mo = findRow(r.rows, MO, MO);
    ASSERT_NE(mo, nullptr);
    EXPECT_EQ(mo->cells[ColPosition], QStringLiteral("90"));
    EXPECT_EQ(mo->cells[ColSort1], QStringLiteral("100.00"));
    EXPECT_EQ(mo->cells[ColSort2], QStringLiteral("00040090.00"));
    EXPECT_EQ(mo->cells[ColSort4], QStringLiteral("00400090.00"));
}

TEST(PointHitList, RingLabelsByDirectionMethod) {
    HandChart h;
    struct Case { int ring, mode; bool forPoint; QString label; } cases[] = {
        {0, 6, true, QStringLiteral("R ")},
        {1, 6, false, QStringLiteral("T ")},
        {2, 0, true, Names().RingLabels[2]},
        {2, 3, false, QStringLiteral("p ")},
        {2, 6, false, QString()},
        {2, 8, true, QString()},
        {2, 10, true, QString()},
        {2, 10, false, Names().RingLabels[10]},
        {3, 0, true, Names().RingLabels[3]},
        {3, 1, false, Names().RingLabels[2]},
        {3, 2, false, QString(Names().RingLabels[4]).remove(QLatin1Char(' ')) + QLatin1Char('*')},
        {3, 3, true, QString()},
    };
    for (const Case& c : cases) {
        h.chart.DirectionMode = c.mode;
        EXPECT_EQ(HitRingLabel(h.chart, c.ring, c.forPoint), c.label) << c.ring << " " << c.mode;
    }
}

TEST(PointHitList, ZodiacalAspectsOfTheRadix) {
    HandChart h;
    h.options.CheckAspectSoft = true;
    // JU exactly 120 after the Sun; VE 150 before it (dist 210).
    h.chart.ChartPositions[0][JU] = kSun + 432000;
    h.chart.ChartPositions[0][VE] = kSun + 756000;
    h.options.imgStarR[VE] = true;
    h.recompute();
    const HitListResult r = h.sun();
    const HitRow* trine = nullptr;
    const HitRow* inconjunct = nullptr;
    for (const HitRow& row : r.rows) {
        if (row.cells[ColHarmo] == QLatin1String("12") && row.cells[ColI] == QString::number(JU)) trine = &row;
        if (row.cells[ColHarmo] == QLatin1String("14") && row.cells[ColI] == QString::number(VE)) inconjunct = &row;
    }
    ASSERT_NE(trine, nullptr);
    EXPECT_EQ(trine->cells[ColOrb], QStringLiteral("0.00"));
    EXPECT_TRUE(trine->orbBold);
    EXPECT_EQ(trine->orbColour, kColourRed);
    EXPECT_EQ(trine->cells[ColAspect], QStringLiteral("120"));
    EXPECT_EQ(trine->cells[ColGlyph], Aspects().AspectGlyphs[12]);
    EXPECT_EQ(trine->cells[ColSort2], QStringLiteral("00111"));
    EXPECT_EQ(trine->cells[ColSort5], QStringLiteral("011100648000"));
    EXPECT_EQ(trine->cells[ColNotation], QStringLiteral("R ") + G(JU));
    ASSERT_NE(inconjunct, nullptr);
    EXPECT_EQ(inconjunct->cells[ColAspect], QStringLiteral("-150"));
    // The 15-degree family stays off while the option is 0.
    for (const HitRow& row : r.rows) EXPECT_LT(row.cells[ColHarmo].toInt(), 22);
}

TEST(PointHitList, ReflectedPointsAndMixedMidpoints) {
    HandChart h;
    h.options.CheckMirror = true;
    for (int f : {MC, SU, MO, ME, MA, JU}) h.options.imgStarRM[size_t(f)] = true;
    h.chart.MirrorPositions[0][ME] = kSun + 648000;   // reflected ME opposite the Sun
    HitListResult r = h.sun();
    const HitRow* me = findRow(r.rows, ME, ME, QStringLiteral("-"));
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->cells[ColNotation], QStringLiteral("R -") + G(ME));
    EXPECT_EQ(me->cells[ColOrb], QStringLiteral("0.00"));
    EXPECT_EQ(me->cells[ColCheck], QStringLiteral("5"));   // i - 1
    EXPECT_EQ(me->cells[ColSort2], QStringLiteral("00030"));

    // The radix Aries point as the point blocks every reflected row.
    r = h.show(0, AR, AR, AR, kSun, 0);
    EXPECT_EQ(findRow(r.rows, ME, ME, QStringLiteral("-")), nullptr);

    // -A/B at half the conjunction orb: 3750 is in, 3751 out.
    h.options.CheckBirthMirror[0] = true;
    // Reflected JU at 282:05 and MO at 100:00: their midpoint (the far one) is 11:02:30.
    h.chart.MirrorPositions[0][JU] = 1015500;
    r = h.sun();
    const HitRow* mixed = findRow(r.rows, JU, MO, QStringLiteral("+"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->cells[ColNotation], QStringLiteral("R -") + G(JU) + QLatin1Char('/') + G(MO));
    EXPECT_EQ(mixed->cells[ColOrb], QStringLiteral("1.02"));
    h.chart.MirrorPositions[0][JU] += 2;
    EXPECT_EQ(findRow(h.sun().rows, JU, MO, QStringLiteral("+")), nullptr);
}

TEST(PointHitList, RadixDirectedMidpoints) {
    HandChart h;
    h.options.CheckCondition[3] = true;
    h.options.imgStarV[22] = true;
    // Directed SU at 100:00 with radix SU at 10:00: Av/Br at 55:00, 45 after the point.
    h.chart.ChartPositions[2][SU] = 360000;
    const HitListResult r = h.sun();
    const HitRow* row = findRow(r.rows, SU, SU, QStringLiteral("v"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cells[ColNotation],
              QLatin1Char(' ') + G(SU) + Names().RingGlyphs[2] + QLatin1Char('/') + G(SU) + Names().RingGlyphs[0] +
                  QLatin1Char(' ') + glyph(149));
    EXPECT_EQ(row->cells[ColStarType], QStringLiteral("20"));
    EXPECT_EQ(row->cells[ColPosition], QStringLiteral("55.00"));
    EXPECT_EQ(row->cells[ColSort2], QStringLiteral("10050"));
}

TEST(PointHitList, UserSpecialAndDerivedPoints) {
    HandChart h;
    h.options.CheckCondition[2] = true;
    h.points.UserPointFormulas[2] = QStringLiteral("SUr/MOr");
    h.points.UserPointPositions[2] = kSun + 324000 + 1000;   // square, 0:16 after
    h.options.imgStarO[2] = true;
    h.points.UserPointPositions[11] = kSun - 3700;            // LAr, 1:01:40 before
    h.options.imgStarO[11] = true;
    h.chart.ProgressedMoon = kSun + 162000;                   // pMO at 45 exactly
    h.options.imgStarUraT[5] = true;
    h.chart.SolarDayArc = 0;                                  // never listed at 0
    h.options.imgStarUraT[3] = true;
    h.points.SpecialPointFormulas[1] = QStringLiteral("MAt/JUt");
    h.points.SpecialPointPositions[1] = kSun;
    h.options.lblStarSpacial[1] = true;

    HitListResult r = h.sun();
    const HitRow* user = findRow(r.rows, 102, 102, QStringLiteral("102"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->cells[ColNotation], glyph(237) + QStringLiteral(" SUr/MOr"));
    EXPECT_EQ(user->cells[ColStarType], QStringLiteral("200"));
    EXPECT_EQ(user->cells[ColSort2], QStringLiteral("040040"));
    EXPECT_EQ(user->cells[ColStarSort], QStringLiteral("0200200"));
    EXPECT_EQ(user->cells[ColCheck], QStringLiteral("0"));
    EXPECT_EQ(user->cells[ColOrb], QStringLiteral("0.16"));
    const HitRow* la = findRow(r.rows, 111, 111, QStringLiteral("111"));
    ASSERT_NE(la, nullptr);
    EXPECT_EQ(la->cells[ColNotation], QStringLiteral("  LAr"));
    EXPECT_EQ(la->cells[ColSort2], QStringLiteral("020010"));
    const HitRow* pmo = findRow(r.rows, 605, 605, QStringLiteral("605"));
    ASSERT_NE(pmo, nullptr);
    EXPECT_EQ(pmo->cells[ColNotation], QStringLiteral("  pMO"));
    EXPECT_EQ(pmo->notationColour, kColourMagenta);
    EXPECT_EQ(findRow(r.rows, 603, 603, QStringLiteral("603")), nullptr);
    // Special points need their layer.
    EXPECT_EQ(findRow(r.rows, 201, 201, QStringLiteral("201")), nullptr);
    h.options.SpecialPointLayerOn = true;
    r = h.sun();
    const HitRow* special = findRow(r.rows, 201, 201, QStringLiteral("201"));
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->cells[ColNotation], glyph(217) + QStringLiteral(" MAt/JUt"));
    EXPECT_EQ(special->cells[ColStarType], QStringLiteral("300"));
    EXPECT_EQ(special->cells[ColStarSort], QStringLiteral("0100300"));

    // At the user point itself: the one-degree cap drops LAr (1:18:20 from the
    // square), and the user point is not listed at its own degree.
    h.options.CheckOrb60 = true;
    r = h.show(102, AR, AR, AR, kSun + 324000 + 1000, 0);
    EXPECT_EQ(findRow(r.rows, 111, 111, QStringLiteral("111")), nullptr);
    EXPECT_EQ(findRow(r.rows, 102, 102, QStringLiteral("102")), nullptr);
    EXPECT_EQ(h.state.zavIzidado[0], glyph(237));

    // Without CheckCondition(2) only the local-axis points remain.
    h.options.CheckOrb60 = false;
    h.options.CheckCondition[2] = false;
    r = h.sun();
    EXPECT_NE(findRow(r.rows, 111, 111, QStringLiteral("111")), nullptr);
    EXPECT_EQ(findRow(r.rows, 102, 102, QStringLiteral("102")), nullptr);
    EXPECT_EQ(findRow(r.rows, 605, 605, QStringLiteral("605")), nullptr);
}

TEST(PointHitList, ManualPointKeepsItsFullOrbUncoloured) {
    HandChart h;
    h.options.CheckCondition[2] = true;
    h.options.CheckOrb60 = true;
    h.options.imgStarManual = true;
    h.options.txtFormula = QStringLiteral("SUr+MOr-MAr");
    h.options.lblManualToolTip = QStringLiteral("Manual 10.00");
    h.points.ManualPointPosition = kSun + 7000;
    const HitListResult r = h.sun();
    const HitRow* manual = findRow(r.rows, 150, 109, QStringLiteral("109"));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->cells[ColNotation], glyph(176) + QStringLiteral(" SUr+MOr-MAr"));
    EXPECT_EQ(manual->cells[ColStarType], QStringLiteral("500"));
    EXPECT_EQ(manual->cells[ColOrb], QStringLiteral("1.56"));
    h.points.ManualPointPosition = kSun + 500;   // 0:08, red on any other row
    const HitListResult close = h.sun();
    manual = findRow(close.rows, 150, 109, QStringLiteral("109"));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->orbColour, kColourDefault);
    EXPECT_FALSE(manual->orbBold);
    // The formula box's own point lists no manual row.
    const HitListResult own = h.show(8, AR, AR, AR, kSun + 7000, 0);
    EXPECT_EQ(findRow(own.rows, 150, 109, QStringLiteral("109")), nullptr);
}

TEST(PointHitList, NumberPatterns) {
    EXPECT_EQ(FormatDigits(648000, 7), QStringLiteral("0648000"));
    EXPECT_EQ(FormatDigits(81, 6), QStringLiteral("000081"));
    EXPECT_EQ(FormatThreeTwo(QStringLiteral("5.03")), QStringLiteral("005.03"));
    EXPECT_EQ(FormatThreeTwo(QStringLiteral("-135")), QStringLiteral("-135.00"));
    EXPECT_EQ(AngleKey(-22.5), QStringLiteral("022.51"));
    EXPECT_EQ(AngleKey(180), QStringLiteral("180.00"));
    struct Case { Angle x, p, m; int n; } cases[] = {
        {360000, 36000, 162000, 2}, {36000 + 81000, 36000, 81000, 9}, {36000 + 648000, 36000, 81000, 4},
        {1292100, 3600, 162000, 8}, {36000 + 1000000, 36000, 81000, 6},
    };
    for (auto c : cases) EXPECT_EQ(HitAspectClass(c.x, c.p, c.m), c.n) << c.x;
}

TEST(PointHitList, SunAtTheMidheavenPointNeedsThirtySeconds) {
    HandChart h;
    struct Case { Angle offset; bool listed; } cases[] = {{20, false}, {29, false}, {30, true}, {-20, false}};
    for (auto c : cases) {
        h.chart.ChartPositions[0][SU] = 1020000 + c.offset;
        h.recompute();
        const HitListResult r = h.show(0, MC, MC, MC, 1020000, 0);
        EXPECT_EQ(findRow(r.rows, SU, SU) != nullptr, c.listed) << c.offset;
    }
}

TEST(PointHitList, SecondDirectedRingAtTheDirectedPoint) {
    HandChart h;
    const Angle point = 500000;
    h.chart.ChartPositions[2][SU] = point;
    h.recompute(2);
    h.options.Toolbar2 = {false, false, true, false};
    for (int f : {SU, JU}) h.options.imgStarV[size_t(f)] = true;
    h.options.imgStarV[0] = h.options.imgStarV[22] = true;
    h.options.Check2Direction = true;
    h.options.imgStarV2_0 = true;   // both ways to ring 3 hold: it is listed once
    h.options.CheckOrb60 = true;
    auto ju3 = [&](const HitListResult& r) {
        int n = 0;
        for (const HitRow& row : r.rows)
            if (row.cells[ColI] == QString::number(JU) && row.cells[ColJ] == QString::number(JU) &&
                row.cells[ColStarType] == QLatin1String("3"))
                ++n;
        return n;
    };
    // JU of ring 3 2:03 from the square: listed whatever the one-degree cap says.
    h.chart.ChartPositions[3][JU] = point + 324000 + 7380;
    h.recompute(3);
    HitListResult r = h.show(0, SU, SU, SU, point, 2);
    EXPECT_EQ(ju3(r), 1);
    h.chart.ChartPositions[3][JU] = point + 324000 + 7381;
    h.recompute(3);
    r = h.show(0, SU, SU, SU, point, 2);
    EXPECT_EQ(ju3(r), 0);
    // Without the second-directed box ring 3 is not listed at all.
    h.chart.ChartPositions[3][JU] = point + 324000;
    h.recompute(3);
    h.options.Check2Direction = false;
    EXPECT_EQ(ju3(h.show(0, SU, SU, SU, point, 2)), 0);
}

TEST(PointHitList, ReflectedMidpointOfAPairAlreadyListed) {
    HandChart h;
    h.options.CheckMirror = true;
    h.options.CheckBirthMirror[1] = true;
    for (int f : {MC, SU, MO, ME, MA, JU}) h.options.imgStarRM[size_t(f)] = true;
    // (MO/MA) of the reflections where the own MO/MA stands: the same pair at the
    // same class orb was listed by the own-ring builder.
    h.chart.MirrorPositions[0][MO] = 519150;
    h.chart.MirrorPositions[0][MA] = 519150;
    HitListResult r = h.sun();
    ASSERT_NE(findRow(r.rows, MO, MA), nullptr);
    EXPECT_EQ(findRow(r.rows, MO, MA, QStringLiteral("-")), nullptr);
    // At the opposition (another class orb) it is listed.
    h.chart.MirrorPositions[0][MO] = kSun + 648000;
    h.chart.MirrorPositions[0][MA] = kSun + 648000;
    r = h.sun();
    const HitRow* row = findRow(r.rows, MO, MA, QStringLiteral("-"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cells[ColNotation], QStringLiteral("R (") + G(MO) + QLatin1Char('/') + G(MA) + QLatin1Char(')'));
    EXPECT_EQ(row->cells[ColSort2], QStringLiteral("10030"));
    EXPECT_EQ(row->notationColour, kColourBlue);
    EXPECT_EQ(findRow(r.rows, MA, MO, QStringLiteral("-")), nullptr);
}
