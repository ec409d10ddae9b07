#include "wheel/redraw.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {
constexpr Angle kDeg = 3600;

// A chart whose "recomputation" writes fixed positions, so that the redraw road is
// seen without the ephemeris.
struct Road {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    ChartTables tables;
    ChartRedraw redraw{chart, view, w, tables};
    std::vector<int> computed;
    Road() {
        view.DTPicker = {100, 200};
        redraw.services.Recompute = [this](int ring) {
            computed.push_back(ring);
            for (int f = 0; f <= 22; ++f) {
                chart.ChartPositions[size_t(ring)][size_t(f)] = (f * 17 + ring * 3) * kDeg;
                chart.DialAngles[size_t(ring)][size_t(f)] = (f * 17 + ring * 3) * kDeg;
            }
            // Like the engine, glyphs are shown only when the ring was not shown yet.
            if (view.RingGlyphsShown[size_t(ring)]) return;
            view.RingGlyphsShown[size_t(ring)] = true;
            (ring == 0 ? view.imgStarR : ring == 1 ? view.imgStarT : view.imgStarV).fill(true);
        };
    }
};
}  // namespace

TEST(ChartRedraw, BlankRingsAtTheSameMomentOrWithoutTransit) {
    struct Case { bool same; bool checkTransit; int ring; bool blank; };
    const Case cases[] = {{true, true, 1, true}, {true, true, 2, true}, {false, false, 1, true},
                          {false, false, 0, false}, {true, true, 0, false}, {false, true, 1, false}};
    for (const Case& c : cases) {
        Road t;
        if (c.same) t.view.DTPicker = {100, 100};
        t.view.CheckTransit = c.checkTransit;
        t.view.imgStarT.fill(true);
        t.view.imgStarUraT.fill(true);
        t.view.RingGlyphsShown.fill(true);
        t.tables.flxStar[0][3][5] = QStringLiteral("x");
        t.redraw.RedrawChart(c.ring);
        EXPECT_EQ(t.computed.empty(), c.blank) << c.ring << c.same << c.checkTransit;
        if (c.blank) {
            EXPECT_TRUE(t.tables.flxStar[0][3][5].isEmpty());
            EXPECT_FALSE(t.view.imgStarT[4]);
            EXPECT_TRUE(t.view.imgStarT[22]) << "the ring mark stays";
            EXPECT_FALSE(t.view.RingGlyphsShown[size_t(c.ring)]);
        }
        // At the same moment even a radix redraw hides the transit formula glyphs.
        EXPECT_EQ(t.view.imgStarUraT[0], !c.same && !(c.blank)) << c.ring << c.same;
    }
}

TEST(ChartRedraw, DirectedRingSwitchedOffDoesNothing) {
    Road t;
    t.w.Toolbar8Pressed[2] = true;
    const int clears = t.w.picStar.clears;
    t.redraw.RedrawChart(2);
    EXPECT_TRUE(t.computed.empty());
    EXPECT_EQ(t.w.picStar.clears, clears);
    t.redraw.RedrawChart(7);
    EXPECT_TRUE(t.computed.empty());
}

TEST(ChartRedraw, FillsTablesMovesGlyphsAndRepaints) {
    Road t;
    int refocused = 0;
    t.redraw.RedrawChart(0);
    EXPECT_EQ(t.tables.flxStar[0][3][1], QStringLiteral("51:00"));
    EXPECT_GT(t.w.picStar.clears, 0) << "without a focus service the face is repainted";
    const Item* sun = GlyphItem(t.w, SetR, 3);
    const Pt p = WheelPoint(51, 141);
    EXPECT_DOUBLE_EQ(sun->left, p.x - sun->width / 2 + 1);
    t.redraw.services.ActivateGlyph = [&](int, int) { ++refocused; };
    t.redraw.RedrawChart(1);
    EXPECT_EQ(refocused, 1);
}

TEST(ChartRedraw, RequestsDuringARedrawAreQueued) {
    Road t;
    int depth = 0, maxDepth = 0;
    auto compute = t.redraw.services.Recompute;
    t.redraw.services.Recompute = [&](int ring) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        compute(ring);
        // An event handled during the redraw asks for more rings.
        if (ring == 0) {
            t.redraw.RedrawChart(1);
            t.redraw.RedrawChart(1);
            t.redraw.RedrawChart(2);
        }
        --depth;
    };
    t.redraw.RedrawChart(0);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(t.computed, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(t.redraw.Busy());
}

TEST(ChartRedraw, PointGlyphsFollowTheRing) {
    Road t;
    std::vector<std::pair<int, int>> stars;
    std::vector<int> users;
    int formula = 0, specials = 0;
    t.redraw.services.PlaceFormulaStar = [&](int i, int ring) { stars.push_back({i, ring}); };
    t.redraw.services.CalcUserPoint = [&](int i) { users.push_back(i); };
    t.redraw.services.CalcSpecialPoint = [&](int) { ++specials; };
    t.redraw.services.ReevaluateFormula = [&] { ++formula; };
    const Rgb colours[] = {0x008000, 0x404040, 0xFF8000, 0x123456};
    for (int i = 0; i < 4; ++i) {
        Item* star = GlyphItem(t.w, SetSpacial, i);
        star->visible = true;
        star->colour = colours[i];
    }
    t.redraw.RedrawChart(0);
    EXPECT_EQ(stars, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(users.size(), 9u);
    EXPECT_EQ(specials, 0) << "special point layer off";
    EXPECT_EQ(formula, 0) << "empty formula box";
    t.w.SpecialPointLayer = 1;
    t.redraw.inputs.formulaBoxHasText = true;
    t.w.glyphs[SetManual][0].visible = true;
    t.redraw.RedrawChart(0);
    EXPECT_EQ(specials, 9);
    EXPECT_EQ(formula, 1);
}

TEST(DisplayLayers, SecondDirectedLabelsAndDateFollowGroup) {
    Road t;
    t.w.RingRadiusOffset = 80;
    t.chart.ChartPositions[3][0] = 10 * kDeg;
    t.redraw.imgCircle_Click(9);
    EXPECT_EQ(t.w.SecondDirectedInset, 0) << "refused while the transit ring is hidden";
    EXPECT_FALSE(t.w.LayerOn[9]);
    t.w.RingRadiusOffset = 0;
    t.redraw.imgCircle_Click(9);
    EXPECT_EQ(t.w.SecondDirectedInset, 24);
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetV2, 5));
    t.redraw.imgCircle_Click(9);
    EXPECT_EQ(t.w.SecondDirectedInset, 0);
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetV2, 5));

    t.w.LineAspect[3].visible = true;
    t.redraw.imgCircle_Click(15);
    EXPECT_TRUE(t.w.DateChangeFollow[2]);
    t.redraw.imgCircle_Click(13);
    EXPECT_FALSE(t.w.DateChangeFollow[2]);
    EXPECT_FALSE(t.w.LayerOn[15]);
    EXPECT_TRUE(t.w.DateChangeFollow[1]);
    EXPECT_EQ(t.w.AspectCircleMode, 1);
    EXPECT_FALSE(t.w.LineAspect[3].visible);
}

TEST(DisplayLayers, ReflectedAndHypotheticalGlyphs) {
    Road t;
    t.view.imgStarT[22] = true;
    t.redraw.checkBirthPoint_Click(true);
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetRM, 5));
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetRM, 6));
    EXPECT_TRUE(t.view.imgStarTM[3]);
    EXPECT_FALSE(t.view.imgStarVM[3]) << "directed ring off";
    EXPECT_EQ(t.view.MirrorGlyphCount, 5);

    Road h;
    h.redraw.RedrawChart(0);
    h.redraw.chkTransNeptune_Click(false);
    EXPECT_FALSE(h.view.imgStarR[15]);
    EXPECT_TRUE(h.view.imgStarR[22]) << "the vertex stays";
}
