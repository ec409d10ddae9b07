#include "dials/spread.h"

#include "dials/dialmodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dials;

namespace {
constexpr Angle kDeg = 3600;

// A dial of 748 pixels whose factors 1..22 stand far apart (factor f at 16 f
// degrees, the Aries point at 0) on every ring, unless a case moves them.
struct Dial {
    HarmonicDialState s;
    Dial() {
        s.DialSide = 748;
        s.LastFactor = 21;
        for (auto& ring : s.RingAngles)
            for (int f = 1; f < kDialFactors; ++f) ring[size_t(f)] = f * 16 * kDeg;
        s.DialRingRadius = {100, 200, 150, 250};   // v2, R, v1, T
    }
    int slotOf(int ring, int factor) const {
        for (int j = 0; j <= s.LastFactor; ++j)
            if (s.SpreadOrder[size_t(ring)][size_t(j)] == factor) return j;
        return -1;
    }
    int angleOf(int ring, int factor) const {
        const int j = slotOf(ring, factor);
        return j < 0 ? -999 : s.SpreadAngles[size_t(ring)][size_t(j)];
    }
};

// Slots j..: the factor and the angle each shows.
struct Slot {
    int slot, factor, angle;
};
void ExpectSlots(const Dial& d, int ring, const std::vector<Slot>& expected, const std::string& label) {
    for (const Slot& e : expected) {
        EXPECT_EQ(d.s.SpreadOrder[size_t(ring)][size_t(e.slot)], e.factor) << label << " slot " << e.slot;
        EXPECT_EQ(d.s.SpreadAngles[size_t(ring)][size_t(e.slot)], e.angle) << label << " slot " << e.slot;
    }
}
}  // namespace

TEST(DialSpread, TiesAndTheAriesPoint) {
    Dial d;
    d.s.RingAngles[0][3] = 104 * kDeg;
    d.s.RingAngles[0][5] = 104 * kDeg;
    d.s.RingAngles[0][7] = 0;
    LayoutRingGlyphs(d.s, 0);
    // Factor 7 at exactly 0 counts as one arc-second and stands a gap above Aries;
    // 3 and 5 at one angle take consecutive slots, the lower index first, the
    // second a gap above, and factor 8 beyond them keeps its place.
    ExpectSlots(d, 0,
                {{0, 0, 0}, {1, 7, 5}, {2, 1, 16}, {3, 2, 32}, {4, 4, 64}, {5, 6, 96}, {6, 3, 104}, {7, 5, 109},
                 {8, 8, 128}, {21, 21, 336}},
                "ties");
    EXPECT_EQ(d.s.RingAngles[0][7], 1) << "the nudge stays in the ring's angles";
}

TEST(DialSpread, GapByRingAndPictureHeight) {
    // A factor at 0 is shown one gap above the Aries point: its angle is the gap.
    struct Case {
        int side, ring, gap;
    };
    const Case cases[] = {
        {841, 0, 3}, {841, 1, 3}, {841, 2, 4}, {841, 3, 4}, {840, 0, 4}, {821, 0, 4}, {821, 1, 3},
        {821, 2, 4}, {820, 0, 5}, {820, 1, 4}, {820, 2, 5}, {820, 3, 5}, {500, 1, 4},
    };
    for (const Case& c : cases) {
        Dial d;
        d.s.DialSide = c.side;
        d.s.RingAngles[size_t(c.ring)][9] = 0;
        LayoutRingGlyphs(d.s, c.ring);
        EXPECT_EQ(d.angleOf(c.ring, 9), c.gap) << c.side << " px, ring " << c.ring;
    }
}

TEST(DialSpread, CrowdsNearTheTopArePulledBackTenAtMost) {
    {
        // Twelve glyphs at 330: stacked 330, 335 ... 385, then the highest ten are
        // pulled under 355, 350 ... 310; the eleventh (335) and twelfth stay.
        Dial d;
        for (int f = 10; f <= 21; ++f) d.s.RingAngles[0][size_t(f)] = 330 * kDeg;
        LayoutRingGlyphs(d.s, 0);
        ExpectSlots(d, 0,
                    {{9, 9, 144}, {10, 10, 330}, {11, 11, 335}, {12, 12, 310}, {13, 13, 315}, {16, 16, 330},
                     {20, 20, 350}, {21, 21, 355}},
                    "twelve at 330");
    }
    {
        // Across 0: a glyph at 1 is pushed up to the gap, three at 358 are pulled
        // back to 345, 350, 355 and the pull-back stops at the glyph below them.
        Dial d;
        d.s.RingAngles[0][1] = 1 * kDeg;
        for (int f = 19; f <= 21; ++f) d.s.RingAngles[0][size_t(f)] = 358 * kDeg;
        LayoutRingGlyphs(d.s, 0);
        ExpectSlots(d, 0, {{1, 1, 5}, {18, 18, 288}, {19, 19, 345}, {20, 20, 350}, {21, 21, 355}}, "across 0");
    }
    {
        // The sidereal dial's fourteen factors, all but Aries at 350: the pull-back
        // of ten reaches slot 4; slots 1..3 keep their stacked 350, 355, 360.
        Dial d;
        d.s.LastFactor = 13;
        for (int f = 1; f <= 13; ++f) d.s.RingAngles[0][size_t(f)] = 350 * kDeg;
        d.s.SpreadAngles[0][14] = -1;
        LayoutRingGlyphs(d.s, 0);
        ExpectSlots(d, 0, {{1, 1, 350}, {2, 2, 355}, {3, 3, 360}, {4, 4, 310}, {12, 12, 350}, {13, 13, 355}},
                    "thirteen at 350");
        EXPECT_EQ(d.s.SpreadAngles[0][14], -1) << "slots past LastFactor untouched";
    }
    {
        // With the Vertex (LastFactor 22) it takes part like any factor.
        Dial d;
        d.s.LastFactor = 22;
        d.s.RingAngles[0][22] = 20 * kDeg;
        LayoutRingGlyphs(d.s, 0);
        ExpectSlots(d, 0, {{1, 1, 16}, {2, 22, 21}, {3, 2, 32}, {22, 21, 336}}, "vertex");
    }
}

TEST(DialSpread, DirectedRingsTakeTheRadixSpreadTurnedByTheArc) {
    // Radix slots by hand; the arc 30:30 in factor 0 of ring 2. Ring 2 adds it
    // (halves to even, less 360 above 360), ring 3 subtracts it (plus 360 below 0).
    Dial d;
    d.s.LastFactor = 4;
    d.s.RingAngles[2][0] = 30 * kDeg + 1800;
    d.s.SpreadAngles[0] = {0, 16, 17, 330, 335};
    d.s.SpreadOrder[0] = {0, 3, 1, 4, 2};
    OrderRingGlyphs(d.s, 2);
    OrderRingGlyphs(d.s, 3);
    const int ring2[] = {30, 46, 48, 360, 6};
    const int ring3[] = {330, 346, 346, 300, 304};
    for (size_t j = 0; j <= 4; ++j) {
        EXPECT_EQ(d.s.SpreadAngles[2][j], ring2[j]) << "v1 slot " << j;
        EXPECT_EQ(d.s.SpreadAngles[3][j], ring3[j]) << "v2 slot " << j;
        EXPECT_EQ(d.s.SpreadOrder[2][j], d.s.SpreadOrder[0][j]);
        EXPECT_EQ(d.s.SpreadOrder[3][j], d.s.SpreadOrder[0][j]);
    }
    // Only the directed rings copy.
    const auto before = d.s.SpreadAngles;
    OrderRingGlyphs(d.s, 0);
    OrderRingGlyphs(d.s, 1);
    EXPECT_EQ(d.s.SpreadAngles, before);
}

TEST(DialSpread, HouseTurnPutsTheAscendantAtTheLeft) {
    // On the Placidus dial (H 1) the rings hold the positions themselves. The radix
    // Ascendant is 100 degrees, the transit's 200; factor 5 stands on the first,
    // factor 6 on the second. Whose Ascendant turns the ring depends on RingMask,
    // and the box's click handling runs only when the box changes.
    struct Case {
        const char* mask;
        bool boxBefore;
        int houseFromTransitBefore;
        bool transitAscendantShown;
        bool boxAfter;
        int houseFromTransitAfter;
        int factorAtLeft;
    };
    const Case cases[] = {
        {"0111", false, 0, true, false, 0, 5},    // both shown: as it was
        {"0111", true, 1, true, true, 1, 6},
        {"0001", false, 0, true, true, 1, 6},     // transit only: box ticked, its click runs
        {"0001", false, 0, false, true, 0, 5},    // ... the transit Ascendant hidden: radix
        {"0001", true, 0, false, true, -1, 6},    // box already ticked: no click
        {"1100", true, 1, true, false, 0, 5},     // radix only: box unticked
    };
    for (const Case& c : cases) {
        Dial d;
        d.s.mode = kModePlacidus;
        d.s.WorldHouses = true;
        d.s.RingMask = QString::fromLatin1(c.mask);
        d.s.CheckHouseRadix = c.boxBefore;
        d.s.HouseFromTransit = c.houseFromTransitBefore;
        d.s.glyphs[1][2].visible = c.transitAscendantShown;
        d.s.DialCharts[0][2] = 100 * kDeg;
        d.s.DialCharts[1][2] = 200 * kDeg;
        d.s.RingAngles[0][5] = 100 * kDeg;
        d.s.RingAngles[0][6] = 200 * kDeg;
        LayoutRingGlyphs(d.s, 0);
        const int before = d.angleOf(0, c.factorAtLeft);
        TurnRingForHouses(d.s, 0);
        EXPECT_EQ(d.s.CheckHouseRadix, c.boxAfter) << c.mask;
        EXPECT_EQ(d.s.HouseFromTransit, c.houseFromTransitAfter) << c.mask;
        EXPECT_EQ(d.s.RingAngles[0][size_t(c.factorAtLeft)], 90 * kDeg) << c.mask;
        // The spread turns by 450 - AS whole degrees: the glyph stands at 90 too.
        EXPECT_EQ((d.angleOf(0, c.factorAtLeft)) % 360, 90) << c.mask << " from " << before;
        EXPECT_EQ(DialDisplayPosition(d.s, c.factorAtLeft == 5 ? 100 * kDeg : 200 * kDeg, true), 90 * kDeg)
            << "the turn of the cusps and markers agrees, " << c.mask;
    }

    // An Ascendant off the whole degree: glyph and true place differ by the rounding
    // of the spread's turn (450 - 123:45 = 326:15 -> 326).
    Dial d;
    d.s.mode = kModePlacidus;
    d.s.DialCharts[0][2] = 123 * kDeg + 2700;
    d.s.RingAngles[0][5] = 123 * kDeg + 2700;
    LayoutRingGlyphs(d.s, 0);
    ASSERT_EQ(d.angleOf(0, 5), 124);
    TurnRingForHouses(d.s, 0);
    EXPECT_EQ(d.s.RingAngles[0][5], 90 * kDeg);
    EXPECT_EQ(d.angleOf(0, 5), 124 + 326);
    EXPECT_EQ(d.s.RingAngles[0][1], 16 * kDeg + 326 * kDeg + 900) << "every factor turns";
}

namespace {
// The lines of a leg drawn at the true angle 90 (the left): radii from the centre.
struct Seg {
    double from, to;
    bool dotted;
    bool operator==(const Seg&) const = default;
};
std::vector<Seg> SegsOf(const HarmonicDialState& s, Rgb colour) {
    std::vector<Seg> out;
    const double c = s.DialSide / 2.0;
    for (const wheel::DrawOp& op : s.canvas.ops) {
        EXPECT_EQ(op.colour, colour);
        EXPECT_DOUBLE_EQ(op.a.y, c);
        EXPECT_DOUBLE_EQ(op.b.y, c);
        out.push_back({c - op.a.x, c - op.b.x, op.dotted});
    }
    return out;
}
std::string Show(const std::vector<Seg>& segs) {
    std::string t;
    for (const Seg& g : segs)
        t += "(" + std::to_string(int(g.from)) + "," + std::to_string(int(g.to)) + (g.dotted ? ",dotted" : "") + ")";
    return t;
}

// One shown glyph (factor 5, in slot 5) whose true place and slot are both at 90
// degrees; every other factor of the ring hidden.
Dial OneGlyph(int ring, const char* mask, int mode = 1) {
    Dial d;
    d.s.mode = mode;
    d.s.RingMask = QString::fromLatin1(mask);
    for (auto& row : d.s.GlyphHidden) row.fill(1);
    d.s.GlyphHidden[size_t(ring)][5] = 0;
    d.s.RingAngles[size_t(ring)][5] = 90 * kDeg;
    for (int j = 0; j < kDialFactors; ++j) d.s.SpreadOrder[size_t(ring)][size_t(j)] = j;
    d.s.SpreadAngles[size_t(ring)][5] = 90;
    d.s.glyphs[size_t(ring)][5].colour = 0x123456;
    return d;
}
}  // namespace

TEST(DialLegs, NeighbourTicksByRingMask) {
    // Circles (check index): v2 100, R 200, v1 150, T 250; at 748 px the own tick is
    // 5, the leader ends 13 beyond the circle, a neighbour tick is 9 long.
    struct Case {
        int ring;
        const char* mask;
        int mode;
        std::vector<Seg> ticks;   // between the own tick and the leader
    };
    const Case cases[] = {
        {0, "0111", 1, {{150, 141, false}}},
        {0, "0100", 1, {}},
        {0, "1100", 1, {}},
        {0, "0111", kModeThai, {}},
        {1, "0111", 1, {{209, 200, false}}},
        {1, "0101", 1, {}},
        {1, "0101", kModeThai, {{250, 200, true}}},
        {1, "1101", 1, {{109, 100, false}}},
        {1, "0011", 1, {}},
        {2, "1111", 1, {{100, 109, false}, {250, 241, false}}},
        {2, "0111", 1, {{250, 241, false}}},
        {2, "1010", 1, {{100, 109, false}}},
        {2, "0110", 1, {}},
        {2, "1001", 1, {{100, 109, false}}},
        {3, "1111", 1, {{200, 191, false}}},
        {3, "1011", 1, {}},
        {3, "1000", 1, {}},
    };
    for (const Case& c : cases) {
        Dial d = OneGlyph(c.ring, c.mask, c.mode);
        DrawGlyphLegs(d.s, c.ring);
        const double own = d.s.DialRingRadius[size_t(CheckIndexOfRing(c.ring))];
        std::vector<Seg> expect{{own, own + 5, false}};
        expect.insert(expect.end(), c.ticks.begin(), c.ticks.end());
        expect.push_back({own + 5, own + 13, false});
        const auto got = SegsOf(d.s, 0x123456);
        EXPECT_EQ(got, expect) << "ring " << c.ring << " mask " << c.mask << " mode " << c.mode << ": " << Show(got);
        EXPECT_FALSE(d.s.canvas.dotted) << "the pen is left solid";
    }
}

TEST(DialLegs, SizesByPictureHeight) {
    struct Case {
        int side, own, end, neighbour;
    };
    const Case cases[] = {
        {701, 5, 13, 9}, {700, 5, 12, 8}, {600, 5, 12, 7}, {500, 4, 11, 6}, {375, 3, 10, 5}, {300, 2, 8, 3},
    };
    for (const Case& c : cases) {
        Dial d = OneGlyph(0, "0111");
        d.s.DialSide = c.side;
        DrawGlyphLegs(d.s, 0);
        const std::vector<Seg> expect{{200, 200. + c.own, false},
                                      {150, 150. - c.neighbour, false},
                                      {200. + c.own, 200. + c.end, false}};
        EXPECT_EQ(SegsOf(d.s, 0x123456), expect) << c.side;
    }
}

TEST(DialLegs, LeaderRunsFromTheTruePlaceToTheGlyphAndHiddenGlyphsGetNone) {
    // Factor 5 true at 90, shown at 100; factor 6 hidden but spread (it keeps its slot).
    Dial d;
    d.s.LastFactor = 6;
    for (int f = 0; f <= 6; ++f) d.s.GlyphHidden[0][size_t(f)] = f == 5 ? 0 : 1;
    d.s.RingAngles[0][5] = 90 * kDeg;
    d.s.RingAngles[0][6] = 90 * kDeg;
    LayoutRingGlyphs(d.s, 0);
    ASSERT_EQ(d.angleOf(0, 5), 90);
    ASSERT_EQ(d.angleOf(0, 6), 95);
    d.s.SpreadAngles[0][size_t(d.slotOf(0, 5))] = 100;
    DrawGlyphLegs(d.s, 0);
    ASSERT_EQ(d.s.canvas.ops.size(), 3u);
    const wheel::DrawOp& leader = d.s.canvas.ops[2];
    EXPECT_EQ(leader.a, wheel::WheelPoint(90, 205, 374));
    EXPECT_EQ(leader.b, wheel::WheelPoint(100, 213, 374));
    // By hand: 374 - 213 sin 100 = 164.24..., 374 - 213 cos 100 = 410.98...
    EXPECT_EQ(leader.b, (wheel::Pt{164, 411}));
}

TEST(DialLegs, ThaiDialHasNoRadixAriesPoint) {
    for (int mode : {1, kModeThai}) {
        Dial d = OneGlyph(0, "0111", mode);
        d.s.GlyphHidden[0][0] = 0;
        d.s.glyphs[0][0].visible = true;
        d.s.glyphs[0][0].colour = 0xABCDEF;
        DrawGlyphLegs(d.s, 0);
        int aries = 0;
        for (const auto& op : d.s.canvas.ops) aries += op.colour == 0xABCDEF;
        EXPECT_EQ(d.s.glyphs[0][0].visible, mode != kModeThai) << mode;
        EXPECT_EQ(aries, mode == kModeThai ? 0 : 3) << mode;
    }
    // The other rings keep their factor 0 on the sidereal dial.
    Dial d = OneGlyph(1, "0111", kModeThai);
    d.s.GlyphHidden[1][0] = 0;
    d.s.glyphs[1][0].visible = true;
    DrawGlyphLegs(d.s, 1);
    EXPECT_TRUE(d.s.glyphs[1][0].visible);
    EXPECT_EQ(d.s.canvas.ops.size(), 2u * 3u);
}

TEST(DialLegs, TruePositionMarksOnAnotherRingsCircle) {
    // Factor 5 at 90 in slot 5; factor 0 in slot 0 is never marked.
    struct Case {
        int ring, circle, side;
        double radius;
        Rgb colour;
        int length;
    };
    const Case cases[] = {
        {1, 2, 748, 150, 0xFF8000, 8},   // transit on the v1 circle
        {2, 0, 501, 200, 0xFF80FF, 8},   // v1 on the radix circle
        {0, 1, 500, 250, 0xFFFF00, 7},
        {1, 0, 376, 200, 0xFF8000, 7},
        {3, 0, 375, 200, 0x000000, 6},
        {1, 0, 300, 200, 0xFF8000, 5},
    };
    for (const Case& c : cases) {
        Dial d = OneGlyph(c.ring, "0111");
        d.s.DialSide = c.side;
        d.s.GlyphHidden[size_t(c.ring)][0] = 0;
        MarkRingPositions(d.s, c.ring, c.circle);
        const std::vector<Seg> expect{{c.radius, c.radius + c.length, false}};
        EXPECT_EQ(SegsOf(d.s, c.colour), expect) << c.ring << " on " << c.circle << " at " << c.side;
    }
    // A circle outside 0..2 keeps the radius last used.
    Dial d = OneGlyph(1, "0111");
    MarkRingPositions(d.s, 1, 1);
    d.s.canvas.Clear();
    MarkRingPositions(d.s, 1, 7);
    EXPECT_EQ(SegsOf(d.s, 0xFF8000), (std::vector<Seg>{{250, 258, false}}));
}

TEST(DialSpread, OutOfRangeRingsAndFactorCountsDoNothing) {
    Dial d;
    LayoutRingGlyphs(d.s, 0);
    const HarmonicDialState before = d.s;
    for (int ring : {-1, 4}) {
        LayoutRingGlyphs(d.s, ring);
        OrderRingGlyphs(d.s, ring);
        TurnRingForHouses(d.s, ring);
        DrawGlyphLegs(d.s, ring);
        MarkRingPositions(d.s, ring, 0);
    }
    for (int last : {-1, 23}) {
        d.s.LastFactor = last;
        LayoutRingGlyphs(d.s, 0);
        OrderRingGlyphs(d.s, 2);
        TurnRingForHouses(d.s, 0);
        DrawGlyphLegs(d.s, 0);
        MarkRingPositions(d.s, 0, 0);
    }
    EXPECT_EQ(d.s.SpreadAngles, before.SpreadAngles);
    EXPECT_EQ(d.s.SpreadOrder, before.SpreadOrder);
    EXPECT_EQ(d.s.RingAngles, before.RingAngles);
    EXPECT_TRUE(d.s.canvas.ops.empty());
}
