// The aspect lines of a pressed glyph and of a point over a hand-made chart; the
// expected tips and orbs are worked out by hand from the positions.
#include "wheel/aspectlines.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/nametables.h"

#include <gtest/gtest.h>

using namespace wheel;
using namespace engine;

namespace {
constexpr Angle kDeg = 3600;

struct Lines {
    ChartState chart;
    ChartView view;
    WheelState w;
    Lines() {
        FillNameTables(MutableNames());
        InitAspectTables(chart);
        chart.ChartPositions[0][SU] = 10 * kDeg;
        chart.ChartPositions[0][MO] = 100 * kDeg;             // exact square
        chart.ChartPositions[1][MO] = 101 * kDeg + 5 * 60;    // square, 1:05 past
        chart.ChartPositions[0][MA] = 55 * kDeg - 120;        // 44:58 from SU: 0:02 short
        for (int r : {0, 1, 2}) MidpointPass(chart, view, r);
        for (int f : {int(SU), int(MO), int(MA), 22}) view.imgStarR[size_t(f)] = true;
        for (int f : {int(MO), 22}) view.imgStarT[size_t(f)] = true;
        w.Toolbar2Pressed[1] = w.Toolbar2Pressed[3] = true;
    }
    WheelContext c() { return {chart, view, w}; }
};

QStringList tips(const std::vector<GlyphAspectLine>& lines) {
    QStringList out;
    for (const auto& l : lines) out << l.toolTip;
    return out;
}
}  // namespace

TEST(GlyphAspectLines, PressedRadixSunReachesTheShownRingsInOrder) {
    Lines t;
    const auto lines = ShowPressedGlyphAspects(t.c(), 0, SU);
    // Own ring first (MO exact, MA a 0:02-short semi-square), then transit MO.
    EXPECT_EQ(tips(lines), (QStringList{"SUr=MOr[90|0:00]", "SUr=MAr[45|-0:02]", "SUr=MOt[90|1:05]"}));
    for (const auto& l : lines) {
        EXPECT_TRUE(t.w.LineAspect[size_t(l.slot)].visible);
        EXPECT_EQ(t.w.lblAspectSign[size_t(l.slot)].toolTip, l.toolTip);
    }
    // A transit ring not chosen on Toolbar2 gets no line; a hidden transit glyph neither.
    Lines u;
    u.w.Toolbar2Pressed[3] = false;
    EXPECT_EQ(ShowPressedGlyphAspects(u.c(), 0, SU).size(), 2u);
    Lines v;
    v.view.imgStarT[MO] = false;
    EXPECT_EQ(ShowPressedGlyphAspects(v.c(), 0, SU).size(), 2u);
}

TEST(GlyphAspectLines, OrbBoundaryOfTheSquare) {
    struct Case { Angle moon; bool hit; const char* tip; } cases[] = {
        {100 * kDeg + 5700, true, "SUr=MOr[90|1:35]"},
        {100 * kDeg + 5701, false, ""},
        {100 * kDeg - 5700, true, "SUr=MOr[90|-1:35]"},
        {100 * kDeg - 30, true, "SUr=MOr[90|0:00]"},   // under a minute: no sign
    };
    for (const Case& k : cases) {
        Lines t;
        t.view.imgStarR[MA] = false;
        t.chart.ChartPositions[0][MO] = k.moon;
        const auto lines = ShowGlyphAspects(t.c(), 0, 21, 0, SU);
        EXPECT_EQ(lines.size(), k.hit ? 1u : 0u) << k.moon;
        if (k.hit && !lines.empty()) EXPECT_EQ(lines[0].toolTip, QString::fromLatin1(k.tip)) << k.moon;
    }
}

TEST(GlyphAspectLines, SlotsWrapBeforeTheReservedLines) {
    Lines t;
    for (int r : {0, 1})
        for (int f = 0; f <= 21; ++f) t.chart.ChartPositions[size_t(r)][size_t(f)] = 10 * kDeg;
    t.view.imgStarR.fill(true);
    t.view.imgStarT.fill(true);
    t.w.LineAspect[18].visible = true;   // the relation row's arc line
    t.w.LineAspect[18].colour = 7;
    const auto lines = ShowPressedGlyphAspects(t.c(), 0, SU);
    ASSERT_EQ(lines.size(), 43u);        // 21 radix and 22 transit conjunctions
    for (size_t n = 0; n < lines.size(); ++n) EXPECT_EQ(lines[n].slot, int(n % kAspectLineSlots)) << n;
    EXPECT_EQ(t.w.LineAspect[18].colour, 7);
    EXPECT_FALSE(t.w.LineAspect[19].visible);
    EXPECT_FALSE(t.w.lblAspectSign[19].visible);
}

TEST(GlyphAspectLines, PointUsesTheHalfSemiSquareModuleAndNamesOnlyTheFactor) {
    Lines t;
    t.chart.ChartPositions[0][MO] = 10 * kDeg + 243000;   // 67:30 from the point
    const auto lines = ShowFormulaGlyphAspects(t.c(), 0, 21, 0, 10 * kDeg, 1);
    QStringList all = tips(lines);
    EXPECT_TRUE(all.contains(QStringLiteral("MOr[22.5|0:00]"))) << all.join(u' ').toStdString();
    // Hidden glyphs do not matter for a point: AR at 0 is 10 degrees off, no line.
    EXPECT_FALSE(all.join(QString()).contains(QStringLiteral("ARr")));
}

TEST(GlyphAspectLines, RedrawAfterADateEditClearsAndDrawsTheLastPressedGlyph) {
    Lines t;
    t.w.LineAspect[5].visible = true;
    t.w.AspectLineCounter = 9;
    const auto lines = RedrawGlyphAspects(t.c(), 100 + MO);   // transit Moon
    // Transit ring first (nothing else shown there), then radix: SU square, MA none
    // (MA 54:58 against 101:05 is 46:07 off), MO conjunct 1:05.
    EXPECT_EQ(tips(lines), (QStringList{"MOt=SUr[90|-1:05]", "MOt=MOr[0|-1:05]"}));
    EXPECT_EQ(lines.front().slot, 0);
    EXPECT_FALSE(t.w.LineAspect[5].visible);
    lblAspectSign_Click(t.w, 0);
    EXPECT_FALSE(t.w.LineAspect[0].visible);
}

TEST(AspectCircle, BoxesToggleTheirAnglesOnlyWhileThePanelShows) {
    Lines t;
    int repaints = 0, fills = 0;
    AspectCircleServices s{[&] { ++repaints; }, [&](int, int) { ++fills; }};
    DrawAspectCircle(t.c(), 0, s);
    EXPECT_EQ(t.w.AspectAngleHidden[0], 0);
    EXPECT_EQ(repaints + fills, 0);
    t.w.PicTemp3Visible = true;
    DrawAspectCircle(t.c(), 0, s);   // "180": 0, 180, 360
    for (int k : {0, 4, 8}) EXPECT_EQ(t.w.AspectAngleHidden[size_t(k)], 1) << k;
    EXPECT_EQ(t.w.AspectCircleMode, 1);
    DrawAspectCircle(t.c(), 2, s);   // "45": four entries
    for (int k : {1, 3, 5, 7}) EXPECT_EQ(t.w.AspectAngleHidden[size_t(k)], 1) << k;
    DrawAspectCircle(t.c(), 4, s);
    EXPECT_EQ(t.w.AspectCircleMode, 2);
    EXPECT_FALSE(t.w.PlainDialBackground);
    EXPECT_EQ(repaints, 3);
    EXPECT_EQ(fills, 3);
}

TEST(AspectCircle, ConjunctionMarksDoNotWrapAtAries) {
    struct Case { Angle a, b; bool marked; } cases[] = {
        {1 * kDeg, 359 * kDeg, false},
        {10 * kDeg, 14 * kDeg + 10 * 60, true},
        {10 * kDeg, 14 * kDeg + 11 * 60, false},
    };
    for (const Case& k : cases) {
        Lines t;
        t.view.imgStarR.fill(false);
        t.view.imgStarR[SU] = t.view.imgStarR[VE] = true;
        t.chart.ChartPositions[0][SU] = k.a;
        t.chart.ChartPositions[0][VE] = k.b;
        MarkConjunctions(t.c(), 0, 21, 0);
        EXPECT_EQ(!t.w.picStar.ops.empty(), k.marked) << k.a << " " << k.b;
    }
}

// The rings the aspect circle pairs, for every combination of rings switched on, with
// the hypothetical bodies shown and hidden. A ring switched off hides glyphs 0..22 of
// its set; the hypothetical bodies' box hides 14..22 of a ring that stays on, glyph 22
// among them. Expected pairs: the circle's table (directed alone 2-2, transit alone
// 1-1, transit and radix 1-0, transit and directed 1-2, directed and radix 2-0, else
// radix 0-0).
TEST(AspectCircle, PairsTheRingsSwitchedOnWhateverTheHypotheticalBox) {
    struct Case { bool radix, transit, directed; std::pair<int, int> pair; } cases[] = {
        {false, false, true, {2, 2}}, {false, true, false, {1, 1}}, {true, true, false, {1, 0}},
        {false, true, true, {1, 2}},  {true, false, true, {2, 0}},  {true, false, false, {0, 0}},
        {true, true, true, {0, 0}},   {false, false, false, {0, 0}},
    };
    for (const Case& k : cases)
        for (bool hypothetical : {true, false}) {
            ChartView view;
            auto show = [hypothetical](std::array<bool, 23>& glyphs, bool on) {
                glyphs.fill(on);
                if (on && !hypothetical)
                    for (int f = 14; f <= 22; ++f) glyphs[size_t(f)] = false;
            };
            show(view.imgStarR, k.radix);
            show(view.imgStarT, k.transit);
            show(view.imgStarV, k.directed);
            EXPECT_EQ(AspectCircleRings(view), k.pair) << "radix " << k.radix << " transit " << k.transit
                                                       << " directed " << k.directed << " hypothetical " << hypothetical;
        }
}
