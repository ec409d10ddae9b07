/*
 * Checks the switches that change what the wheel displays: a stored option box, the user point
 * layer and the loading of stored user points. The click and layer tests run the real handlers
 * against a fixture whose services only record their calls, so they assert which work was
 * requested and which glyphs ended up visible. The loading test needs no wheel and fills a formula
 * state directly.
 */
#include "wheel/layers.h"

#include "formula/formulapoints.h"

#include "redraw_road.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {
constexpr Angle kDeg = 3600;

// The callbacks capture this, so a Road must stay where it was built; a copy would still log into
// the original. The logs accumulate until a test clears them.
struct Road : testsupport::RedrawRoad {
    std::vector<int> userPoints, specialPoints, redrawn;
    int hitLists = 0, aspectViews = 0;
    Road() {
        testsupport::ComputeRingsWith(redraw, [this](int ring) { redrawn.push_back(ring); });
        redraw.services.CalcUserPoint = [this](int i) {
            userPoints.push_back(i);
            // A point whose text gives no position stays hidden (slot 4 here).
            SetGlyphShown(view, w, SetO, i, i != 4);
        };
        redraw.services.CalcSpecialPoint = [this](int i) { specialPoints.push_back(i); };
        redraw.services.RerunPointHits = [this] { ++hitLists; };
        redraw.services.RefreshAspectViews = [this] { ++aspectViews; };
    }
};
}  // namespace

TEST(WheelOptionBoxes, Orb2230BoxFromTheStoredOption) {
    struct Case { int stored, current, expect; };
    // Stored 0, 1 and 2 win over the current value; anything else keeps it, so -1 with current 1
    // gives 1. Stored and current differ in each row, which shows which one was used.
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 2}, {-1, 1, 1}, {3, 0, 0}, {1000, 2, 2}};
    for (const Case& c : cases) EXPECT_EQ(Orb2230BoxValue(c.stored, c.current), c.expect) << c.stored;
}

TEST(WheelOptionBoxes, Orb2230ClickRedrawsTheRadixAndTheListings) {
    Road r;
    chkOrb2230_Click(r.redraw, true);
    EXPECT_TRUE(r.w.chkOrb2230);
    EXPECT_EQ(r.redrawn, std::vector<int>{0});
    EXPECT_EQ(r.hitLists, 1);
    EXPECT_EQ(r.aspectViews, 1);
    chkOrb2230_Click(r.redraw, false);
    EXPECT_FALSE(r.w.chkOrb2230);
}

TEST(UserPointLayer, OnEvaluatesTheNinePointsOffHidesThem) {
    Road r;
    SwitchUserPointLayer(r.redraw, true);
    EXPECT_TRUE(r.w.UserPointLayer);
    EXPECT_EQ(r.userPoints, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(r.specialPoints.empty()) << "special points only while their layer is on";
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(GlyphShown(r.view, r.w, SetO, i), i != 4) << i;
    EXPECT_FALSE(GlyphShown(r.view, r.w, SetO, 10)) << "local-axis glyphs are not the user points";

    // Cleared so that the emptiness check below covers the switch-off alone.
    r.userPoints.clear();
    r.w.SpecialPointLayer = 1;
    SwitchUserPointLayer(r.redraw, false);
    EXPECT_FALSE(r.w.UserPointLayer);
    EXPECT_TRUE(r.userPoints.empty());
    for (int i = 0; i <= 8; ++i) EXPECT_FALSE(GlyphShown(r.view, r.w, SetO, i)) << i;
    SwitchUserPointLayer(r.redraw, true);
    // This log is never cleared, so nine is the total for switching off and on again.
    EXPECT_EQ(r.specialPoints.size(), 9u);
}

TEST(UserPointLayer, StoredPointsReachTheFormulaTables) {
    formula::FormulaState points;
    points.UserPointPositions[0] = 77;
    const std::array<QString, 10> texts{QStringLiteral("12.30 Mark"), QStringLiteral("SOr"), QString(), QString(),
                                        QString(), QString(), QString(), QString(), QStringLiteral("[SOr/MOr]"),
                                        QStringLiteral("My set")};
    // On/off: any number but 0 is on, however large; circles: 0 and 1 as they are,
    // anything else the outer circle.
    const std::array<int, 9> kinds{1, 0, 65536, -1, 0, 0, 0, 0, 1};
    // 65536 has its low 16 bits clear: narrowing to int16_t before the test would give 0 in both
    // arrays, not the expected kind 1 and ring 2.
    const std::array<int, 9> rings{0, 1, 2, 7, -1, 65536, 0, 0, 1};
    formula::LoadStoredUserPoints(points, texts, kinds, rings);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(points.UserPointFormulas[size_t(i)], texts[size_t(i)]) << i;
    const int16_t expectKinds[9] = {1, 0, 1, 1, 0, 0, 0, 0, 1};
    const int16_t expectRings[9] = {0, 1, 2, 2, 2, 2, 0, 0, 1};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(points.UserPointKinds[size_t(i)], expectKinds[i]) << i;
        EXPECT_EQ(points.UserPointRings[size_t(i)], expectRings[i]) << i;
    }
    EXPECT_EQ(points.UserPointFormulas[10], QStringLiteral("LMr")) << "the local-axis labels stay";
    EXPECT_EQ(points.UserPointPositions[0], 77) << "positions wait for the next evaluation";
}
