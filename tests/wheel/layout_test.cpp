#include "wheel/glyphlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace wheel;
using engine::Angle;

namespace {
constexpr Angle kDeg = 3600;

struct Layout {
    engine::ChartState chart;
    WheelState w;
    // Every factor 1..21 spread evenly, far apart, unless a case sets them.
    Layout() {
        for (int ring = 0; ring < 3; ++ring)
            for (int f = 1; f <= 21; ++f) {
                chart.DialAngles[size_t(ring)][size_t(f)] = f * 16 * kDeg;
                chart.MirrorDialAngles[size_t(ring)][size_t(f)] = f * 16 * kDeg;
            }
    }
    std::vector<int> factors(int ring) const {
        auto f = w.Slots.factor[size_t(ring)];
        return {f.begin(), f.end()};
    }
};

// Every factor 1..21 appears in exactly one slot 1..21 and slot 0 holds factor 0.
void ExpectEachFactorOnce(const std::array<int, 22>& slotTable, const char* label) {
    std::multiset<int> seen(slotTable.begin() + 1, slotTable.end());
    EXPECT_EQ(slotTable[0], 0) << label;
    for (int f = 1; f <= 21; ++f) EXPECT_EQ(seen.count(f), 1u) << label << " factor " << f;
}
}  // namespace

TEST(GlyphLayout, SpreadFarApartKeepsTruePlaces) {
    Layout t;
    LayoutRingGlyphs(t.chart, t.w, 0);
    for (int k = 1; k <= 21; ++k) {
        EXPECT_EQ(t.w.Slots.factor[0][size_t(k)], k);
        EXPECT_EQ(t.w.Slots.angle[0][size_t(k)], k * 16);
    }
}

TEST(GlyphLayout, TiesAndClusters) {
    struct Case {
        const char* name;
        int ring;
        int offset;
        std::vector<std::pair<int, Angle>> set;   // factor, dial angle
        std::vector<std::pair<int, int>> expect;  // slot, factor
        std::vector<std::pair<int, int>> angles;  // slot, angle
    };
    const Case cases[] = {
        {"two at one arc-second: lower index first", 0, 0, {{3, 104 * kDeg}, {5, 104 * kDeg}},
         {{5, 3}, {6, 5}}, {{5, 104}, {6, 109}}},
        {"three at one arc-second: each shown once", 0, 0, {{3, 104 * kDeg}, {4, 104 * kDeg}, {5, 104 * kDeg}},
         {{4, 3}, {5, 4}, {6, 5}}, {{4, 104}, {5, 109}, {6, 114}}},
        {"factor on the Aries point moves to the gap", 0, 0, {{7, 0}}, {{1, 7}}, {{1, 5}}},
        {"transit ring uses a gap of 4", 1, 0, {{7, 0}}, {{1, 7}}, {{1, 4}}},
        {"large inner rings use a gap of 4", 0, 80, {{7, 0}}, {{1, 7}}, {{1, 4}}},
        {"glyph within the gap of Aries is pushed to it", 0, 0, {{7, 2 * kDeg}}, {{1, 7}}, {{1, 5}}},
    };
    for (const Case& c : cases) {
        Layout t;
        t.w.RingRadiusOffset = c.offset;
        for (auto [f, a] : c.set) t.chart.DialAngles[size_t(c.ring)][size_t(f)] = a;
        LayoutRingGlyphs(t.chart, t.w, c.ring);
        for (auto [slot, f] : c.expect) EXPECT_EQ(t.w.Slots.factor[size_t(c.ring)][size_t(slot)], f) << c.name;
        for (auto [slot, a] : c.angles) EXPECT_EQ(t.w.Slots.angle[size_t(c.ring)][size_t(slot)], a) << c.name;
        ExpectEachFactorOnce(t.w.Slots.factor[size_t(c.ring)], c.name);
    }
}

TEST(GlyphLayout, NudgeOfTheAriesPointIsKeptInTheTable) {
    Layout t;
    t.chart.DialAngles[0][7] = 0;
    t.chart.DialAngles[0][8] = engine::kFullCircle;
    LayoutRingGlyphs(t.chart, t.w, 0);
    EXPECT_EQ(t.chart.DialAngles[0][7], 1);
    EXPECT_EQ(t.chart.DialAngles[0][8], engine::kFullCircle + 1);
}

TEST(GlyphLayout, AllFactorsAtOnePoint) {
    struct Case { Angle at; };
    for (Case c : {Case{40 * kDeg}, Case{300 * kDeg}}) {
        Layout t;
        for (int f = 1; f <= 21; ++f) t.chart.DialAngles[0][size_t(f)] = c.at;
        LayoutRingGlyphs(t.chart, t.w, 0);
        const auto& angle = t.w.Slots.angle[0];
        ExpectEachFactorOnce(t.w.Slots.factor[0], "one point");
        for (int k = 1; k <= 21; ++k) EXPECT_LE(angle[size_t(k)], 355) << c.at / kDeg << " slot " << k;
        // Slots never run backwards below the pulled-back top.
        for (int k = 2; k <= 11; ++k) EXPECT_GE(angle[size_t(k)], angle[size_t(k - 1)]) << c.at / kDeg;
        EXPECT_EQ(angle[1], c.at / kDeg) << "the first keeps its place";
    }
    // Near the top the highest slots are pulled under 360 - n g and never wrap to 0.
    Layout t;
    for (int f = 1; f <= 21; ++f) t.chart.DialAngles[0][size_t(f)] = 300 * kDeg;
    LayoutRingGlyphs(t.chart, t.w, 0);
    EXPECT_EQ(t.w.Slots.angle[0][21], 355);
    EXPECT_EQ(t.w.Slots.angle[0][20], 350);
    EXPECT_EQ(t.w.Slots.angle[0][12], 310);
    EXPECT_EQ(t.w.Slots.angle[0][11], 350) << "only the ten highest are pulled back";

    // At 359 the low slots run on past 360 (drawn as their remainder).
    Layout u;
    for (int f = 1; f <= 21; ++f) u.chart.DialAngles[0][size_t(f)] = 359 * kDeg;
    LayoutRingGlyphs(u.chart, u.w, 0);
    EXPECT_EQ(u.w.Slots.angle[0][1], 359);
    EXPECT_EQ(u.w.Slots.angle[0][2], 364);
    EXPECT_EQ(u.w.Slots.angle[0][21], 355);
}

TEST(GlyphLayout, ClusterAcrossZeroDoesNotWrap) {
    Layout t;
    t.chart.DialAngles[0][3] = 358 * kDeg;
    t.chart.DialAngles[0][4] = 359 * kDeg;
    t.chart.DialAngles[0][5] = 1 * kDeg;
    LayoutRingGlyphs(t.chart, t.w, 0);
    const auto& f = t.w.Slots.factor[0];
    const auto& a = t.w.Slots.angle[0];
    EXPECT_EQ(f[1], 5);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(f[20], 3);
    EXPECT_EQ(f[21], 4);
    EXPECT_EQ(a[21], 355);
    EXPECT_EQ(a[20], 350);
}

TEST(GlyphLayout, MirrorSpreadsDownAndClampsAtTheLowEnd) {
    Layout t;
    t.chart.MirrorDialAngles[0][3] = 2 * kDeg;
    t.chart.MirrorDialAngles[0][4] = 2 * kDeg;
    t.chart.MirrorDialAngles[0][6] = 200 * kDeg;
    t.chart.MirrorDialAngles[0][7] = 201 * kDeg;
    LayoutMirrorGlyphs(t.chart, t.w, 0);
    const auto& f = t.w.MirrorSlots.factor[0];
    const auto& a = t.w.MirrorSlots.angle[0];
    ExpectEachFactorOnce(f, "mirror");
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(a[2], 10);
    // The later of two close factors keeps its place; the earlier is pushed down.
    const auto slotOf = [&](int factor) { return int(std::find(f.begin(), f.end(), factor) - f.begin()); };
    EXPECT_EQ(a[size_t(slotOf(7))], 201);
    EXPECT_EQ(a[size_t(slotOf(6))], 196);
}

TEST(GlyphLayout, DirectedRingByDirectionMode) {
    struct Case { int mode; bool follows; bool clears; };
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, true, true}, {7, false, false},
                          {4, false, false}};
    for (Case c : cases) {
        Layout t;
        t.chart.DirectionMode = c.mode;
        t.chart.DialAngles[2][0] = 30 * kDeg;
        for (int f = 1; f <= 21; ++f) t.chart.DialAngles[2][size_t(f)] = (f * 16 + 7) * kDeg;
        t.w.Slots.angle[2][5] = -1;
        EXPECT_EQ(LayoutDirectedRing(t.chart, t.w), c.clears) << c.mode;
        if (c.follows) {
            for (int k = 0; k <= 21; ++k) {
                EXPECT_EQ(t.w.Slots.angle[2][size_t(k)], (t.w.Slots.angle[0][size_t(k)] + 30) % 360) << c.mode;
                EXPECT_EQ(t.w.Slots.factor[2][size_t(k)], t.w.Slots.factor[0][size_t(k)]);
            }
            // Second directed: radix minus the arc, carried above 360.
            EXPECT_EQ(t.w.Slots.angle[3][1], 16 - 30 + 360) << c.mode;
            EXPECT_EQ(t.w.Slots.angle[3][21], 336 - 30 + 360) << c.mode;
        } else if (c.mode == 7) {
            EXPECT_EQ(t.w.Slots.angle[2][1], 35) << "own spreading: 23 pushed past the directed Aries point at 30";
        } else {
            EXPECT_EQ(t.w.Slots.angle[2][5], -1) << "unchanged";
        }
    }
}

TEST(GlyphLayout, MirrorCrowdedBeyondItsPassesStillClampsTheLowSlots) {
    // Twenty reflected glyphs at 8 degrees need more downward passes than the
    // eleven allowed; the low clamp then spaces the slots above the first one
    // even though that one already stands a gap clear of the Aries point.
    Layout t;
    for (int f = 1; f <= 21; ++f) t.chart.MirrorDialAngles[0][size_t(f)] = 8 * kDeg;
    t.chart.MirrorDialAngles[0][3] = 5 * kDeg;
    LayoutMirrorGlyphs(t.chart, t.w, 0);
    const auto& f = t.w.MirrorSlots.factor[0];
    const auto& a = t.w.MirrorSlots.angle[0];
    ExpectEachFactorOnce(f, "crowded mirror");
    EXPECT_EQ(f[1], 3);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(a[size_t(k)], 5 * k) << "slot " << k;
    EXPECT_EQ(a[21], 8) << "the highest keeps its place";
}

TEST(GlyphLayout, BadRingsAndStrayFactorValuesAreHarmless) {
    Layout t;
    const auto before = t.w.Slots;
    for (int ring : {-1, 3, 7}) {
        LayoutRingGlyphs(t.chart, t.w, ring);
        LayoutMirrorGlyphs(t.chart, t.w, ring);
    }
    EXPECT_EQ(t.w.Slots.factor, before.factor);
    EXPECT_EQ(t.w.Slots.angle, before.angle);
    // A stale second pass of the layout never keeps an old slot: every factor is
    // re-assigned, however the previous layout left the table.
    for (auto& s : t.w.Slots.factor[0]) s = 99;
    LayoutRingGlyphs(t.chart, t.w, 0);
    ExpectEachFactorOnce(t.w.Slots.factor[0], "after stray values");
}

namespace {
// The crowded chart of the picture tests: every factor of each ring within a few
// degrees (radix from 44.5 in half degrees, transit from 250 in whole degrees with
// five coinciding, directed from 120 in steps of 1700 arc-seconds). The slots were
// worked out from the spreading rules apart from this code (sort, push up a gap at
// a time, pull the top back under 360, round half to even; the reflected rings push
// down in at most 11 passes, which leaves these clusters part-spread, and clamp the
// low slots), and the layout as it stood before the spreading became one routine
// gave the same.
struct CrowdedSlots {
    const char* ring;
    std::array<int, 22> factor;
    std::array<int, 22> angle;
};
const CrowdedSlots kCrowdedRings[] = {
    {"radix", {0, 7, 14, 21, 1, 8, 15, 2, 9, 16, 3, 10, 17, 4, 11, 18, 5, 12, 19, 6, 13, 20},
     {0, 44, 50, 54, 60, 64, 70, 74, 80, 84, 90, 94, 100, 104, 110, 114, 120, 124, 130, 134, 140, 144}},
    {"transit", {0, 5, 10, 15, 20, 1, 6, 11, 16, 21, 2, 7, 12, 17, 3, 8, 13, 18, 4, 9, 14, 19},
     {0, 250, 254, 258, 262, 266, 270, 274, 278, 282, 286, 290, 294, 298, 302, 306, 310, 314, 318, 322, 326, 330}},
    {"directed", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
     {0, 120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 200, 205, 210, 215, 220}},
};
const CrowdedSlots kCrowdedMirrors[] = {
    {"radix", {0, 7, 14, 21, 1, 8, 15, 2, 9, 16, 3, 10, 17, 4, 11, 18, 5, 12, 19, 6, 13, 20},
     {0, 44, 44, 44, 45, 45, 45, 46, 46, -12, -8, -2, 2, 8, 12, 18, 22, 28, 32, 38, 42, 48}},
    {"transit", {0, 5, 10, 15, 20, 1, 6, 11, 16, 21, 2, 7, 12, 17, 3, 8, 13, 18, 4, 9, 14, 19},
     {0, 250, 250, 250, 250, 251, 251, 251, 251, 206, 210, 214, 218, 222, 226, 230, 234, 238, 242, 246, 250, 254}},
    {"directed", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
     {0, 120, 121, 121, 122, 122, 123, 123, 124, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125, 130}},
};

void SetCrowdedChart(engine::ChartState& chart) {
    for (int f = 1; f <= 21; ++f) {
        const Angle at[3] = {160200 + (f % 7) * 1800, 900000 + (f % 5) * kDeg, 432000 + f * 1700};
        for (int ring = 0; ring < 3; ++ring) {
            chart.DialAngles[size_t(ring)][size_t(f)] = at[ring];
            chart.MirrorDialAngles[size_t(ring)][size_t(f)] = at[ring];
        }
    }
}
}  // namespace

TEST(GlyphLayout, MainWheelSlotsOfTheCrowdedChart) {
    engine::ChartState chart;
    WheelState w;
    SetCrowdedChart(chart);
    for (int ring = 0; ring < 3; ++ring) LayoutRingGlyphs(chart, w, ring);
    for (int ring = 0; ring < 3; ++ring) LayoutMirrorGlyphs(chart, w, ring);
    for (int ring = 0; ring < 3; ++ring) {
        EXPECT_EQ(w.Slots.factor[size_t(ring)], kCrowdedRings[ring].factor) << kCrowdedRings[ring].ring;
        EXPECT_EQ(w.Slots.angle[size_t(ring)], kCrowdedRings[ring].angle) << kCrowdedRings[ring].ring;
        EXPECT_EQ(w.MirrorSlots.factor[size_t(ring)], kCrowdedMirrors[ring].factor) << kCrowdedMirrors[ring].ring;
        EXPECT_EQ(w.MirrorSlots.angle[size_t(ring)], kCrowdedMirrors[ring].angle) << kCrowdedMirrors[ring].ring;
    }
    // The same through the one spreading routine over plain arrays, with the main
    // wheel's profiles (the transit ring's gap is 4, the others' 5).
    engine::ChartState fresh;
    SetCrowdedChart(fresh);
    std::array<double, 23> work{};
    for (int ring = 0; ring < 3; ++ring) {
        std::array<int, 22> factor{}, angle{};
        SpreadGlyphs(RingSpreadProfile(ring == 1 ? 4 : 5), fresh.DialAngles[size_t(ring)], work, factor, angle);
        EXPECT_EQ(factor, kCrowdedRings[ring].factor) << kCrowdedRings[ring].ring;
        EXPECT_EQ(angle, kCrowdedRings[ring].angle) << kCrowdedRings[ring].ring;
    }
    for (int ring = 0; ring < 3; ++ring) {
        std::array<int, 22> factor{}, angle{};
        SpreadGlyphs(MirrorSpreadProfile(ring == 1 ? 4 : 5), fresh.MirrorDialAngles[size_t(ring)], work, factor, angle);
        EXPECT_EQ(factor, kCrowdedMirrors[ring].factor) << kCrowdedMirrors[ring].ring;
        EXPECT_EQ(angle, kCrowdedMirrors[ring].angle) << kCrowdedMirrors[ring].ring;
    }
}

// A ring of fewer factors (a dial showing 0..13): thirteen factors at 10 degrees
// stack 5 apart from 10 to 70 within its 14 passes; arrays too short for the
// profile are left as they were.
TEST(GlyphLayout, ProfileOfFewerFactors) {
    std::array<Angle, 14> angles{};
    for (int f = 1; f <= 13; ++f) angles[size_t(f)] = 10 * kDeg;
    std::array<double, 15> work{};
    std::array<int, 14> factor{}, angle{};
    SpreadGlyphs({13, 5, 14, false, 10}, angles, work, factor, angle);
    for (int k = 1; k <= 13; ++k) {
        EXPECT_EQ(factor[size_t(k)], k);
        EXPECT_EQ(angle[size_t(k)], 10 + 5 * (k - 1)) << "slot " << k;
    }
    std::array<int, 13> shortSlots{};
    shortSlots.fill(-1);
    SpreadGlyphs({13, 5, 14, false, 10}, angles, work, shortSlots, angle);
    for (int v : shortSlots) EXPECT_EQ(v, -1);
}
