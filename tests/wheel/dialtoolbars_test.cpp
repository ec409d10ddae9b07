/*
 * Presses toolbar buttons through Toolbar8_ButtonClick and Toolbar9_ButtonClick and checks which
 * glyphs, buttons and plotted pictures follow. Bars joins the chart tables to a ChartRedraw whose
 * ring computation is replaced by fixed positions. RecordedHooks serves both hook interfaces,
 * since replot() returns the object itself, so calls from the toolbar code and from the re-plot
 * end in one recorder. A button's new state has to be in WheelState before its click is handled;
 * ring() and dial() keep that order.
 */
#include "wheel/dialtoolbars.h"

#include "engine/aspects.h"

#include "redraw_road.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {

// The toolbars' commands recorded: the re-focus, the pictures plotted; the hit list
// holds no rows and answers with `request`.
struct RecordedHooks : DialToolbarHooks, DialReplotHooks {
    // One entry per call, in call order, as {kind, a, b, c, ring}; the picture test reads places 0
    // and 4.
    std::vector<std::vector<int>> plotted;
    int refocused = 0;
    formula::HitRequest request = NoDialHitRequest();
    DialReplotHooks& replot() override { return *this; }
    void ActivateGlyph(int, int) override { ++refocused; }
    void SelectGlyph(int, int) override {}
    void FillAspectGrid(int, int, int, int) override {}
    void PressNatalRingButton() override {}
    void ShowFormulaBox(bool) override {}
    void ToggleArcEntry() override {}
    void ShowRadixFormulaPoint(int) override {}
    void SavePersonal() override {}
    void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) override {
        plotted.push_back({kind, a, b, c, ring});
    }
    void PlaceFormulaGlyph2(int) override {}
    std::vector<DialHitRow> HitRows() override { return {}; }
    formula::HitRequest HitRequest() override { return request; }
};

// Rings recomputed to fixed positions (no ephemeris), every ring shown.
struct Bars {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    ChartTables tables;
    // Built from the four members above, so they must stay declared before it.
    ChartRedraw redraw{chart, view, w, tables};
    RecordedHooks hooks;
    // These two references are bound to this object's own hooks; a copied Bars would still need
    // references of its own.
    std::vector<std::vector<int>>& plotted = hooks.plotted;
    int& refocused = hooks.refocused;
    Bars() {
        engine::InitAspectTables(chart);
        view.DTPicker = {100, 200};
        view.RingGlyphsShown.fill(true);
        view.imgStarR.fill(true);
        view.imgStarT.fill(true);
        view.imgStarV.fill(true);
        // Positions are in arc seconds: factor 3 on ring 1 gets (51 + 3) * 3600, which is 54
        // degrees. They are not reduced to one turn, so factor 22 on ring 0 stands at 374 degrees.
        testsupport::ComputeRingsWith(redraw, [this](int ring) {
            for (int f = 0; f <= 22; ++f) chart.ChartPositions[size_t(ring)][size_t(f)] = (f * 17 + ring * 3) * 3600;
        });
    }
    void ring(int index, bool down) {
        w.Toolbar8Pressed[size_t(index)] = down;
        Toolbar8_ButtonClick(redraw, index, hooks);
    }
    void dial(int index, bool down, bool sidereal = false) {
        w.Toolbar9Pressed[size_t(index)] = down;
        Toolbar9_ButtonClick(redraw, index, sidereal, hooks);
    }
};

}  // namespace

// A ring button that is down means its ring is hidden: 1 is natal, 2 directed, 3 transit. The
// steps build on each other, so their order matters.
TEST(DialToolbars, RingButtonsHideAndShowTheirRings) {
    Bars b;
    b.w.Toolbar2Pressed = {false, true, true, false};
    b.ring(3, true);
    EXPECT_FALSE(b.view.imgStarT[0] || b.view.imgStarT[12]);
    EXPECT_TRUE(b.view.imgStarR[0]);
    b.ring(3, false);
    EXPECT_TRUE(b.view.imgStarT[0] && b.view.imgStarT[12]);
    // Natal off, then directed off: the transit ring is left alone, and the hit
    // list lists it alone.
    b.ring(1, true);
    EXPECT_FALSE(b.view.imgStarR[0]);
    EXPECT_EQ(b.w.Toolbar2Pressed, (std::array<bool, 4>{false, true, true, false})) << "the directed ring still shows";
    b.ring(2, true);
    EXPECT_FALSE(b.view.imgStarV[0]);
    EXPECT_EQ(b.w.Toolbar2Pressed, (std::array<bool, 4>{false, false, false, true}));
    // Directed on again under progression: no reflected directed glyphs.
    b.chart.DirectionMode = 3;
    // With the reflected radix glyphs shown, reflection is in use, and the missing reflected
    // directed glyphs must come from the direction mode.
    for (int i = 0; i <= 22; ++i) SetGlyphShown(b.view, b.w, SetRM, i, true);
    b.ring(2, false);
    EXPECT_TRUE(b.view.imgStarV[0]);
    EXPECT_FALSE(GlyphShown(b.view, b.w, SetVM, 0));
    EXPECT_GT(b.refocused, 0);
}

TEST(DialToolbars, LocalAxesVerticesAndTheSiderealZodiac) {
    Bars b;
    b.dial(3, true, true);
    EXPECT_FALSE(b.w.Toolbar9Pressed[3]) << "under the sidereal zodiac the button springs back";
    EXPECT_FALSE(b.w.glyphs[SetO][10].visible);
    // Hiding the transit Sun alone is enough to keep points 14 to 17 away, while 10 to 13 still
    // appear. Further down, point 20 depends in the same way on glyph 0 of the directed ring.
    b.view.imgStarT[3] = false;
    b.dial(3, true);
    for (int i = 10; i <= 13; ++i) EXPECT_TRUE(GlyphShown(b.view, b.w, SetO, i)) << i;
    for (int i = 14; i <= 17; ++i) EXPECT_FALSE(GlyphShown(b.view, b.w, SetO, i)) << "transit Sun hidden: " << i;
    b.dial(3, false);
    for (int i = 10; i <= 17; ++i) EXPECT_FALSE(GlyphShown(b.view, b.w, SetO, i)) << i;
    b.view.imgStarV[0] = false;
    b.dial(4, true);
    EXPECT_TRUE(GlyphShown(b.view, b.w, SetO, 18));
    EXPECT_TRUE(GlyphShown(b.view, b.w, SetO, 19));
    EXPECT_FALSE(GlyphShown(b.view, b.w, SetO, 20)) << "the directed ring is hidden";
}

TEST(DialToolbars, PictureInTheOtherRings) {
    // The request's own ring last; transit and directed only while shown.
    struct Case { int ring; bool directedShown; std::vector<int> order; };
    const Case cases[] = {{0, true, {1, 2, 0}}, {1, false, {0, 1}}, {2, true, {0, 1, 2}}, {5, true, {}}};
    for (const Case& k : cases) {
        Bars b;
        b.view.imgStarV[0] = k.directedShown;
        b.hooks.request = formula::HitRequest{1, 3, 4, 0, 0, k.ring};
        // Releasing button 2 is what plots the requested picture in the rings. Ring 5 in the last
        // row is none of the three, so nothing is plotted.
        b.dial(2, false);
        std::vector<int> rings;
        for (const auto& p : b.plotted) {
            EXPECT_EQ(p[0], 1) << "a midpoint is plotted as kind 1";
            rings.push_back(p[4]);
        }
        EXPECT_EQ(rings, k.order) << "request ring " << k.ring;
    }
    Bars none;
    none.hooks.request = formula::HitRequest{0, 3, 3, 3, 0, 0};
    none.dial(2, false);
    EXPECT_TRUE(none.plotted.empty()) << "a single-factor request plots nothing";
}

TEST(DialToolbars, FilterReleaseShowsTheRingsOfTheUpButtons) {
    Bars b;
    // Puts factors 0 to 21 in the state a filter without hits would leave; glyph 22, the ring's
    // own flag, stays on.
    for (int f = 0; f <= 21; ++f) b.view.imgStarR[size_t(f)] = b.view.imgStarT[size_t(f)] = b.view.imgStarV[size_t(f)] = false;
    b.w.Toolbar8Pressed[3] = true;   // the transit ring was switched off
    b.dial(8, false);
    EXPECT_TRUE(b.view.imgStarR[5]);
    EXPECT_TRUE(b.view.imgStarV[5]);
    EXPECT_FALSE(b.view.imgStarT[5]) << "ring button 3 down keeps the transit glyphs hidden";
}
