// The glyph legs of the double dial's rings on a 750-pixel picture (foot 6, leg 15,
// arc mark 9), on a hand-made ring layout: R0 180, R1 250, R5 300, R6 320, R7 340,
// R8 360, R9 120, band 20. Factor 0 stands at 0.5 degrees with its glyph at 2,
// factor 1 at 36.25 with its glyph at 40. Points: (375 - r sin a, 375 - r cos a),
// rounded half to even.
#include "dials/doubledial_glyphlegs.h"
#include "dials/doubledial_refresh.h"

#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

using namespace dials::doubledial;

namespace {

constexpr wheel::Rgb kColour = 0x123456;

wheel::Pt Point(double a, double r) {
    const double rad = a * std::numbers::pi / 180;
    return {std::nearbyint(375 - r * std::sin(rad)), std::nearbyint(375 - r * std::cos(rad))};
}

struct Line {
    double a1, r1, a2, r2;
};

DoubleDialRecord LegDial() {
    DoubleDialRecord d;
    d.fit.DialSide = 750;
    d.canvas.side = 750;
    d.layout.DialRingRadius = {180, 250, 0, 0, 0, 300, 320, 340, 360, 120};
    d.layout.DialLayout[1] = 20;
    d.layout.fonts.ring[0] = 16;    // imgStarR
    d.layout.fonts.ring[11] = 14;   // imgStarV3
    d.LastFactor = 1;
    for (int ring = 0; ring < kDialRingCount; ++ring) {
        d.spreads[size_t(ring)].order[1] = 1;
        d.spreads[size_t(ring)].angles = {2, 40};
        d.RingAngles[size_t(ring)][0] = 1800;
        d.RingAngles[size_t(ring)][1] = 130500;
        for (auto& g : d.glyphs[size_t(ring)]) {
            g.colour = kColour;
            g.visible = true;
        }
    }
    return d;
}

}  // namespace

TEST(DoubleDialGlyphLegs, LegsPerRingShape) {
    const double t0 = 0.5, t1 = 36.25, g0 = 2, g1 = 40;
    struct Case {
        const char* what;
        int ring;
        std::initializer_list<int> options;
        bool hideFactor1;
        std::vector<Line> lines;
        bool glyph0Hidden;
    } cases[] = {
        {"ring 1", 1, {}, false, {{t0, 250, t0, 256}, {t0, 256, g0, 267}, {t1, 250, t1, 256}, {t1, 256, g1, 267}}, false},
        {"ring 1, a hidden glyph has no leg", 1, {}, true, {{t0, 250, t0, 256}, {t0, 256, g0, 267}}, false},
        {"ring 1, the arc ring alone: no arc mark", 1, {2}, false,
         {{t0, 250, t0, 256}, {t0, 256, g0, 267}, {t1, 250, t1, 256}, {t1, 256, g1, 267}}, false},
        {"ring 1 with the manual arc: arc marks", 1, {8}, false,
         {{t0, 250, t0, 256}, {t0, 256, g0, 267}, {t0, 300, t0, 288},
          {t1, 250, t1, 256}, {t1, 256, g1, 267}, {t1, 300, t1, 288}}, false},
        {"ring 1 with the second manual arc", 1, {10}, false,
         {{t0, 250, t0, 256}, {t0, 256, g0, 267}, {t0, 300, t0, 288},
          {t1, 250, t1, 256}, {t1, 256, g1, 267}, {t1, 300, t1, 288}}, false},
        // Rb = 250 + 16 + 3: the Aries point has neither glyph nor leg.
        {"ring 0", 0, {}, false, {{t1, 250, t1, 275}, {t1, 275, g1, 286}}, true},
        // From R5 to R6 + 6 - 5, the leg to R6 + 15 + 2 - 5.
        {"ring 4", 4, {}, false, {{t0, 300, t0, 321}, {t0, 321, g0, 332}, {t1, 300, t1, 321}, {t1, 321, g1, 332}}, false},
        {"ring 10", 10, {}, false, {{t1, 340, t1, 366}, {t1, 366, g1, 377}}, false},
        {"ring 2", 2, {}, false,
         {{t0, 244, t0, 250}, {t0, 180, t0, 188}, {t0, 244, g0, 233},
          {t1, 244, t1, 250}, {t1, 180, t1, 188}, {t1, 244, g1, 233}}, false},
        {"ring 2 with the dial ring", 2, {3}, false,
         {{t0, 244, t0, 250}, {t0, 180, t0, 191}, {t0, 244, g0, 233},
          {t1, 244, t1, 250}, {t1, 180, t1, 191}, {t1, 244, g1, 233}}, false},
        // d = 12, t = 4.
        {"ring 3 without v2", 3, {}, false, {{t1, 250, t1, 238}, {t1, 238, g1, 234}}, true},
        {"ring 3 with v2", 3, {7}, false,
         {{t0, 250, t0, 238}, {t0, 238, g0, 234}, {t1, 250, t1, 238}, {t1, 238, g1, 234}}, false},
        {"ring 12 outside ring 11", 12, {8}, false, {{t1, 300, t1, 320}, {t1, 320, g1, 331}}, false},
        {"ring 12 alone", 12, {}, false, {{t1, 300, t1, 306}, {t1, 306, g1, 317}}, false},
        {"ring 13", 13, {}, false, {{t1, 120, t1, 126}, {t1, 126, g1, 137}}, false},
        {"ring 7 has no glyphs", 7, {}, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleDialRecord d = LegDial();
        for (int o : c.options) d.CheckCircle[size_t(o)] = true;
        if (c.ring == 12 || c.ring == 10 || c.ring == 13) {
            // One factor is enough where the shape is the plain outward one.
            d.spreads[size_t(c.ring)].order = {1, 0};
            d.spreads[size_t(c.ring)].angles = {40, 2};
            d.LastFactor = 0;
        }
        if (c.hideFactor1) d.GlyphHidden[size_t(c.ring)][1] = true;
        DrawGlyphLegs(d, c.ring);
        const auto& ops = d.canvas.ops;
        ASSERT_EQ(ops.size(), c.lines.size());
        for (size_t k = 0; k < ops.size(); ++k) {
            const Line& l = c.lines[k];
            EXPECT_EQ(ops[k].a, Point(l.a1, l.r1)) << k;
            EXPECT_EQ(ops[k].b, Point(l.a2, l.r2)) << k;
            EXPECT_EQ(ops[k].colour, kColour) << k;
        }
        if (c.ring < kDialRingCount) {
            EXPECT_EQ(d.glyphs[size_t(c.ring)][0].visible, !c.glyph0Hidden);
        }
    }
}

TEST(DoubleDialGlyphLegs, LengthsByPictureHeight) {
    struct Case {
        int height, foot, leg, mark;
    } cases[] = {
        {801, 7, 15, 9}, {800, 6, 15, 9}, {700, 6, 14, 8}, {601, 6, 14, 8}, {600, 6, 12, 7},
        {500, 4, 11, 6}, {376, 4, 11, 6}, {375, 3, 10, 5}, {301, 3, 10, 5}, {300, 2, 8, 3},
    };
    for (const Case& c : cases) {
        const GlyphLegLengths l = GlyphLegLengthsFor(c.height);
        EXPECT_EQ(l.foot, c.foot) << c.height;
        EXPECT_EQ(l.leg, c.leg) << c.height;
        EXPECT_EQ(l.arcMark, c.mark) << c.height;
    }
}

// In the redraws: natal factor i at 47 i degrees draws at 16 i on the 45-degree dial,
// so factor 3's glyph on the outer ring (R1 312 at 750 pixels) stands at its true 48
// degrees; its foot runs from 312 to 318 and its leg on to 329, in ring 1's black.
// The fast redraw of a drag keeps them where they are.
TEST(DoubleDialGlyphLegs, TheRedrawsDrawTheLegs) {
    auto chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    for (int i = 0; i < kFactors; ++i) chart->ChartPositions[0][size_t(i)] = Angle(std::fmod(47.0 * i, 360) * 3600);
    view.DTPicker = {100, 200};
    view.txtTime = {QStringLiteral("06:00"), QStringLiteral("12:00")};
    DoubleDialRecord d;
    OpenDoubleDial(d);
    d.fit.DialSide = 750;
    LayoutDialRings(d);
    d.DialReady = true;
    RefreshDial(d, *chart, view);
    auto has = [&d](double a1, double r1, double a2, double r2) {
        for (const wheel::DrawOp& op : d.canvas.ops)
            if (op.kind == wheel::OpKind::Line && op.a == Point(a1, r1) && op.b == Point(a2, r2) && op.colour == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has(48, 312, 48, 318));
    EXPECT_TRUE(has(48, 318, 48, 329));
    d.LiveDialAngle = 20;
    RedrawDialFast(d);
    EXPECT_TRUE(has(48, 312, 48, 318));
    EXPECT_TRUE(has(48, 318, 48, 329));

    // A full redraw hides the mouse's legs and circles and clears its orb windows.
    d.LineLegShown = {true, true, true, true};
    d.ShapeCircleShown = {true, true};
    d.OrbWindows.Line({0, 0}, {1, 1}, 0);
    RefreshDial(d, *chart, view);
    EXPECT_EQ(d.LineLegShown, (std::array<bool, 4>{}));
    EXPECT_EQ(d.ShapeCircleShown, (std::array<bool, 2>{}));
    EXPECT_TRUE(d.OrbWindows.ops.empty());
}

// Ring 4 (the directed ring mirrored or less the arc) has legs only while it is shown,
// in the full redraw and in the fast one alike. Its grey is no other shown ring's.
TEST(DoubleDialGlyphLegs, TheFastRedrawDrawsOnlyTheShownRingsLegs) {
    auto chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    for (int i = 0; i < kFactors; ++i) chart->ChartPositions[0][size_t(i)] = Angle(std::fmod(47.0 * i, 360) * 3600);
    chart->ChartPositions[2][0] = 30 * 3600;
    view.DTPicker = {100, 200};
    view.txtTime = {QStringLiteral("06:00"), QStringLiteral("12:00")};
    const wheel::Rgb ring4Grey = wheel::FromColourNumber(kColourArcGrey);
    for (bool shown : {false, true}) {
        DoubleDialRecord d;
        OpenDoubleDial(d);
        d.CheckCircle[2] = true;
        d.CheckCircle[12] = shown;
        d.fit.DialSide = 750;
        LayoutDialRings(d);
        d.DialReady = true;
        auto greyLines = [&d, ring4Grey] {
            int n = 0;
            for (const wheel::DrawOp& op : d.canvas.ops) n += op.kind == wheel::OpKind::Line && op.colour == ring4Grey;
            return n;
        };
        RefreshDial(d, *chart, view);
        // Two lines for each of the factors 0..21.
        EXPECT_EQ(greyLines(), shown ? 44 : 0) << shown;
        RedrawDialFast(d);
        EXPECT_EQ(greyLines(), shown ? 44 : 0) << shown;
    }
}
