/*
 * Checks where the placement routines put a wheel's glyphs, points, ticks, leaders and circles,
 * and which of them stay hidden. Each test builds a fresh Wheel, sets flags, slots or offsets in
 * it and calls the routines through the context from c(). Results are read back from that same
 * Wheel: positions through GlyphCentre, drawn strokes from the operations recorded in picStar,
 * visibility from the view flags or GlyphShown. Expected points come from WheelPoint, which takes
 * degrees and a radius, while chart positions are in arc-seconds.
 */
#include "wheel/glyphplace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace wheel;
using engine::Angle;

namespace {
// Chart angles count arc-seconds, 3600 to the degree, so 40 * kDeg is 144000.
constexpr Angle kDeg = 3600;

struct Wheel {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    // The context refers to this object's members instead of copying them. That is why a test can
    // pass a temporary context and afterwards find the results in chart, view and w.
    WheelContext c() { return {chart, view, w}; }
    Wheel() {
        for (int ring = 0; ring <= 3; ++ring)
            for (int k = 0; k <= 21; ++k) {
                // Slot k holds factor k, so the tests can use one index for both the slot and the
                // glyph shown in it.
                w.Slots.factor[size_t(ring)][size_t(k)] = k;
                // Slot angles are whole degrees and stand 3 degrees past the true position set in
                // DialAngles below. Slot 5 has its glyph at 78 and its factor at 75, which makes
                // the leader between them slanted and so distinct from the radial tick.
                w.Slots.angle[size_t(ring)][size_t(k)] = k * 15 + 3;
                if (ring < 3) w.MirrorSlots.factor[size_t(ring)][size_t(k)] = k;
                if (ring < 3) chart.DialAngles[size_t(ring)][size_t(k)] = (k * 15) * kDeg;
            }
    }
};

// Line ends are compared with a small tolerance because they come from floating-point
// trigonometry.
bool Near(Pt a, Pt b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; }

// Adds one for each recorded line that matches in colour and in both ends. The ends are matched in
// order, so a line drawn from b to a does not count.
int CountLines(const Canvas& pic, Pt a, Pt b, Rgb col) {
    int n = 0;
    for (const DrawOp& op : pic.ops) n += op.kind == OpKind::Line && op.colour == col && Near(op.a, a) && Near(op.b, b);
    return n;
}

// Works out the centre from the item's corner and size. The pointer is used without a check, so
// set and i must name an existing glyph.
Pt GlyphCentre(const WheelState& w, int set, int i) {
    const Item* g = GlyphItem(w, set, i);
    return {g->left + g->width / 2, g->top + g->height / 2};
}
}  // namespace

TEST(GlyphPlacement, RingGlyphCentresByRingAndOffset) {
    struct Case { int ring; int offset; int set; double radius; };
    // An offset of 80 moves the radix glyphs from 141 out to 221 but leaves ring 1 at 221, so the
    // offset belongs to ring 0 alone among the rings tried with it.
    const Case cases[] = {{0, 0, SetR, 141}, {0, 80, SetR, 221}, {1, 0, SetT, 221}, {2, 0, SetV, 181},
                          {1, 80, SetT, 221}, {3, 0, SetV2, 105}};
    for (const Case& c : cases) {
        Wheel t;
        t.w.RingRadiusOffset = c.offset;
        MoveRingGlyphs(t.c(), c.ring);
        for (int k = 0; k <= 21; ++k) {
            // Glyphs follow the slot angle, not the dial angle, and sit one unit to the right of
            // the computed point. Slot 5 of ring 0 is expected at 78 degrees, radius 141, with 1
            // added to x.
            const Pt p = WheelPoint(k * 15 + 3, c.radius);
            EXPECT_EQ(GlyphCentre(t.w, c.set, k), (Pt{p.x + 1, p.y})) << c.ring << " slot " << k;
        }
    }
}

TEST(GlyphPlacement, TicksLeadersAndCrossTicks) {
    Wheel t;
    t.view.imgStarR.fill(true);
    // One directed factor is enough to test the cross tick: slot 5 must get it and its neighbour
    // slot 6, at 90 degrees, must not.
    t.view.imgStarV[5] = true;
    PlaceGlyphs(t.c(), 0);
    const Rgb red = 0xF90000;
    // Slot 0 of the radix ring carries no tick and no leader.
    EXPECT_EQ(CountLines(t.w.picStar, WheelPoint(0, 120), WheelPoint(0, 125), red), 0);
    // For slot 5 the tick runs radially at 75 degrees from 120 to 125. The leader checked next
    // starts where the tick ends and runs to radius 133 at the slot angle of 78.
    EXPECT_EQ(CountLines(t.w.picStar, WheelPoint(75, 120), WheelPoint(75, 125), red), 1);
    EXPECT_EQ(CountLines(t.w.picStar, WheelPoint(75, 125), WheelPoint(78, 133), red), 1);
    EXPECT_EQ(CountLines(t.w.picStar, WheelPoint(75, 153), WheelPoint(75, 161), red), 1) << "directed factor 5 shown";
    EXPECT_EQ(CountLines(t.w.picStar, WheelPoint(90, 153), WheelPoint(90, 161), red), 0);

    // The directed ring draws slot 0 like any other; with the offset the radix radii move out.
    Wheel d;
    d.view.imgStarV.fill(true);
    PlaceGlyphs(d.c(), 2);
    EXPECT_EQ(CountLines(d.w.picStar, WheelPoint(0, 160), WheelPoint(0, 165), 0x008000), 1);
    Wheel o;
    // The offset is added to each of these radii: 120, 125 and 133 become 200, 205 and 213.
    o.w.RingRadiusOffset = 80;
    o.view.imgStarR.fill(true);
    PlaceGlyphs(o.c(), 0);
    EXPECT_EQ(CountLines(o.w.picStar, WheelPoint(75, 200), WheelPoint(75, 205), red), 1);
    EXPECT_EQ(CountLines(o.w.picStar, WheelPoint(75, 205), WheelPoint(78, 213), red), 1);
}

TEST(GlyphPlacement, ArcDialHidesDirectedGlyphsAndDialCircles) {
    Wheel t;
    // Both directed layers are switched on first, so the flags found false afterwards were cleared
    // by the placement calls.
    t.view.imgStarV.fill(true);
    t.view.imgStarVM.fill(true);
    t.w.ArcDialActive = true;
    t.chart.DialHarmonic = 6;
    PlaceGlyphs(t.c(), 2);
    PlaceMirrorGlyphs(t.c(), 2);
    for (int k = 0; k <= 21; ++k) EXPECT_FALSE(t.view.imgStarV[size_t(k)]) << k;
    // This loop starts at 1, so the test says nothing about flag 0 of the mirrored set.
    for (int k = 1; k <= 21; ++k) EXPECT_FALSE(t.view.imgStarVM[size_t(k)]) << k;

    struct Case { bool r0, t0, v0; int circles200, circles160; };
    // With the radix flag off, the transit flag alone gives the circle of radius 200, and the
    // directed flag alone adds the one of radius 160. Once the radix flag is on as well, neither
    // circle is drawn.
    const Case cases[] = {{false, true, false, 1, 0}, {false, false, true, 1, 1}, {true, true, true, 0, 0}};
    for (const Case& c : cases) {
        Wheel h;
        h.chart.DialHarmonic = 4;
        h.view.imgStarR[0] = c.r0;
        h.view.imgStarT[0] = c.t0;
        h.view.imgStarV[0] = c.v0;
        // The call places ring 1, yet the circles depend on flag 0 of all three rings.
        PlaceGlyphs(h.c(), 1);
        int n200 = 0, n160 = 0;
        for (const DrawOp& op : h.w.picStar.ops) {
            n200 += op.kind == OpKind::Circle && op.radius == 200;
            n160 += op.kind == OpKind::Circle && op.radius == 160;
        }
        EXPECT_EQ(n200, c.circles200);
        EXPECT_EQ(n160, c.circles160);
    }
}

TEST(GlyphPlacement, MirrorLayerOffDrawsNothing) {
    Wheel t;
    t.view.imgStarR.fill(true);
    // Glyph 3 of the mirrored set works as the switch for the whole layer. With it off nothing is
    // drawn, even though the other mirrored glyphs are shown.
    for (int k = 0; k <= 22; ++k) SetGlyphShown(t.view, t.w, SetRM, k, k != 3);
    PlaceMirrorGlyphs(t.c(), 0);
    EXPECT_TRUE(t.w.picStar.ops.empty());
    SetGlyphShown(t.view, t.w, SetRM, 3, true);
    t.view.imgStarR[4] = false;
    // Moving the mirrored glyphs also draws, and it hides mirrored glyph 4 because radix glyph 4
    // was switched off just before.
    MoveMirrorGlyphs(t.c(), 0);
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetRM, 4)) << "hidden with its radix glyph";
    EXPECT_FALSE(t.w.picStar.ops.empty());
}

TEST(PointPlacement, RadiiBySelector) {
    struct Case { const char* name; std::function<void(WheelContext)> place; int set; int index; double radius; };
    const Angle pos = 40 * kDeg;
    // Each entry sets its selector and places the point in one lambda, on a wheel of its own, so a
    // kind or radius never carries over. The free-style entries show the limits: a radius of 11 is
    // used as it stands, while 10 gives 112 and 241 gives 205.
    const Case cases[] = {
        {"manual kind 0", [&](WheelContext c) { c.w.FormulaKind = 0; PlaceManualPoint(c, pos); }, SetManual, 0, 120},
        {"manual kind 1", [&](WheelContext c) { c.w.FormulaKind = 1; PlaceManualPoint(c, pos); }, SetManual, 0, 200},
        {"manual kind 4", [&](WheelContext c) { c.w.FormulaKind = 4; PlaceManualPoint(c, pos); }, SetManual, 0, 124},
        {"manual kind 3", [&](WheelContext c) { c.w.FormulaKind = 3; PlaceManualPoint(c, pos); }, SetManual, 0, 160},
        {"transit point kind 1", [&](WheelContext c) { PlaceFormulaPointT(c, 1, pos, 0); }, SetUraT, 0, 285},
        {"directed point kind 2", [&](WheelContext c) { PlaceFormulaPointV(c, 2, pos, 1); }, SetUraV, 1, 206},
        {"cross-ring kind 0", [&](WheelContext c) { PlaceFormulaPointVR(c, 0, pos, 2); }, SetUraVR, 2, 154},
        {"free-style radius 10", [&](WheelContext c) { c.w.FreestyleRadius[2] = 10; PlaceFreestylePoint(c, 9, pos, 2); }, SetFreestyle, 2, 112},
        {"free-style radius 11", [&](WheelContext c) { c.w.FreestyleRadius[2] = 11; PlaceFreestylePoint(c, 9, pos, 2); }, SetFreestyle, 2, 11},
        {"free-style radius 241", [&](WheelContext c) { c.w.FreestyleRadius[2] = 241; PlaceFreestylePoint(c, 9, pos, 2); }, SetFreestyle, 2, 205},
        {"transit local axis", [&](WheelContext c) { PlaceLocalAxisPoint(c, pos, 15); }, SetO, 15, 207},
        {"radix local axis", [&](WheelContext c) { PlaceLocalAxisPoint(c, pos, 11); }, SetO, 11, 112},
        {"special point ring 1", [&](WheelContext c) { PlaceSpecialPoint(c, 2, pos, 1); }, SetSpacial, 2, 204},
        {"analysis marker", [&](WheelContext c) { PlaceAnalysisMarker(c, pos); }, SetAnalysis, 0, 160},
    };
    for (const Case& c : cases) {
        Wheel t;
        t.view.imgStarFreestyle[2] = true;
        c.place(t.c());
        // The same 40 degrees as pos, but as plain degrees, which is what WheelPoint expects.
        const Pt expect = WheelPoint(40, c.radius);
        EXPECT_EQ(GlyphCentre(t.w, c.set, c.index), expect) << c.name;
    }
}

TEST(PointPlacement, VisibilityRules) {
    Wheel t;
    // The threshold is inclusive: for kind 0 on glyph 3, 59 arc-seconds leave the glyph hidden and
    // 60 show it.
    PlaceFormulaPointT(t.c(), 0, 59, 3);
    EXPECT_FALSE(t.view.imgStarUraT[3]) << "a daily arc under a minute";
    PlaceFormulaPointT(t.c(), 0, 60, 3);
    EXPECT_TRUE(t.view.imgStarUraT[3]);

    // The arc is read from entry 0 of the directed ring. With 10 degrees there, a point at 5 gives
    // 5 - 2 * 10 = -15, which wraps to 345.
    t.chart.ChartPositions[2][0] = 10 * kDeg;
    PlaceFormulaPointV(t.c(), 0, 5 * kDeg, 0);
    EXPECT_EQ(t.w.SecondDirectedFormulaPos[0], 345 * kDeg) << "the point less twice the arc";
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetUraV2, 0)) << "moved while the labels are off";
    EXPECT_EQ(GlyphCentre(t.w, SetUraV2, 0), WheelPoint(345, 112));
    PlaceFormulaPointV(t.c(), 1, 50 * kDeg, 0);
    EXPECT_EQ(t.w.SecondDirectedFormulaPos[0], 345 * kDeg) << "kind 1 leaves the label";

    PlaceUserPoint(t.c(), 10 * kDeg, 4);
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetO, 4));
    // The layer flag is read when the point is placed, so the point has to be placed again after
    // the switch.
    t.w.UserPointLayer = true;
    PlaceUserPoint(t.c(), 10 * kDeg, 4);
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetO, 4));

    PlaceSpecialStarLabel(t.c(), 30 * kDeg, 1);
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetStarLabel, 1));
    // A position of exactly 0 means there is nothing to label, so the label shown a moment ago is
    // hidden again.
    PlaceSpecialStarLabel(t.c(), 0, 1);
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetStarLabel, 1));

    // Out-of-range glyphs are ignored, not written past their sets: nothing is
    // drawn and the last glyph of each set stays unplaced and hidden.
    const size_t ops = t.w.picStar.ops.size();
    PlaceFormulaPointR(t.c(), 0, 1, 3);
    PlaceUserPoint(t.c(), 1, 9);
    PlaceFreestylePoint(t.c(), 9, 1, 18);
    EXPECT_EQ(t.w.picStar.ops.size(), ops);
    // The glyph that a missing range check would be likely to disturb. SetO continues past the
    // user points, with local axes at 11 and 15, so index 9 is a real glyph there and must be left
    // alone.
    const std::pair<int, int> neighbours[] = {{SetUra, 2}, {SetO, 9}, {SetFreestyle, 17}};
    for (auto [set, i] : neighbours) {
        EXPECT_EQ(GlyphItem(t.w, set, i)->left, Item{}.left) << "set " << set << " glyph " << i;
        EXPECT_FALSE(GlyphShown(t.view, t.w, set, i)) << "set " << set << " glyph " << i;
    }
}

// The ring is stored in the glyph's colour, and FormulaStarRing reads it back. A colour that
// stands for no ring gives -1.
TEST(PointPlacement, StarColourCarriesTheRing) {
    for (int ring : {0, 1, 2}) {
        Wheel t;
        PlaceSpecialPoint(t.c(), 0, kDeg, ring);
        EXPECT_EQ(FormulaStarRing(GlyphItem(t.w, SetSpacial, 0)->colour), ring);
    }
    EXPECT_EQ(FormulaStarRing(0x123456), -1);
}

TEST(PointPlacement, HideAndResetOfTheFormulaGlyphs) {
    struct Case { const char* name; bool full; int focusSet; bool refocus; };
    // A plain hide leaves the focus alone. A full reset moves it when FocusPoint[1] names set 13,
    // but not when it names set 2.
    const Case cases[] = {
        {"hide on a drop", false, 0, false},
        {"reset with the focus on a ring glyph", true, 2, false},
        {"reset with the focus on a point glyph", true, 13, true},
    };
    for (const Case& c : cases) {
        Wheel t;
        for (int set : {SetUra, SetUraT, SetUraV, SetUraVR, SetUraV2, SetUraM, SetUraTM, SetUraVM, SetSpacial,
                        SetNewmoon})
            for (int i = 0; i < GlyphSetSize(set); ++i) SetGlyphShown(t.view, t.w, set, i, true);
        t.view.lblShowStarManual = true;
        t.view.lblShowStarUraVR.fill(true);
        t.view.lblShowStarUraR.fill(true);
        t.view.lblShowStarAnalysis.fill(true);
        // Any nonzero state will do here: the reset must bring it to 0 and the plain hide must
        // leave it at 9.
        t.view.ComposerState = 9;
        t.w.FocusPoint[1] = c.focusSet;
        // The owners record what the reset asks of them, in order.
        struct Owners : FormulaResetOwners {
            std::vector<std::string> calls;
            // A local class cannot capture the test's variables, so the wheel is handed over
            // through this pointer, which must be set before the reset runs.
            Wheel* t = nullptr;
            void ClearPressSources() override { calls.push_back("press"); }
            void ClearFactorRows() override { calls.push_back("rows"); }
            void RefocusRadixAries() override { calls.push_back("focus"); }
            // Re-composing the radix point shows its glyph again; the reset hides it last.
            void ShowRadixFormulaPoint() override {
                calls.push_back("show");
                // This makes the order of the reset matter. If it hid the glyphs before calling
                // this hook, glyph 0 of SetUra would still be visible in the checks below.
                SetGlyphShown(t->view, t->w, SetUra, 0, true);
            }
            void ClickHouseWorldAxis() override { calls.push_back("axis"); }
        } owners;
        owners.t = &t;
        std::vector<std::string>& calls = owners.calls;
        if (c.full)
            ResetFormulaPoints(t.c(), &owners);
        else
            HideFormulaGlyphs(t.c(), &owners);

        for (int i = 0; i < 3; ++i)
            for (int set : {SetUra, SetUraT, SetUraV, SetUraVR})
                EXPECT_FALSE(GlyphShown(t.view, t.w, set, i)) << c.name << " set " << set << " glyph " << i;
        for (int i = 0; i < 2; ++i)
            for (int set : {SetUraM, SetUraTM, SetUraVM})
                EXPECT_FALSE(GlyphShown(t.view, t.w, set, i)) << c.name << " reflected set " << set << " glyph " << i;
        EXPECT_FALSE(t.view.lblShowStarManual) << c.name;
        EXPECT_FALSE(t.view.lblShowStarUraVR[1]) << c.name;
        EXPECT_FALSE(t.view.lblShowStarUraR[2]) << c.name;
        EXPECT_TRUE(GlyphShown(t.view, t.w, SetUraT, 4)) << c.name << ": the daily-arc glyphs are not formula results";
        EXPECT_EQ(GlyphShown(t.view, t.w, SetUraV2, 1), !c.full) << c.name;
        EXPECT_EQ(GlyphShown(t.view, t.w, SetSpacial, 7), !c.full) << c.name;
        EXPECT_EQ(GlyphShown(t.view, t.w, SetNewmoon, 12), !c.full) << c.name;
        EXPECT_EQ(t.view.lblShowStarAnalysis[8], !c.full) << c.name;
        EXPECT_EQ(t.view.ComposerState, c.full ? 0 : 9) << c.name;
        // The hook order is part of the contract. The press sources are cleared first in every
        // case, and a refocus comes before the factor rows are cleared.
        std::vector<std::string> expect;
        if (!c.full) expect = {"press", "rows"};
        else if (c.refocus) expect = {"press", "focus", "rows", "show", "axis"};
        else expect = {"press", "rows", "show", "axis"};
        EXPECT_EQ(calls, expect) << c.name;
    }
    // Without hooks the glyph part still runs.
    Wheel bare;
    SetGlyphShown(bare.view, bare.w, SetUraM, 0, true);
    ResetFormulaPoints(bare.c());
    EXPECT_FALSE(GlyphShown(bare.view, bare.w, SetUraM, 0));
}

TEST(GlyphPlacement, StraySlotValuesAndBadRingsDrawNothing) {
    Wheel t;
    t.view.imgStarR.fill(true);
    t.view.imgStarV.fill(true);
    // Both layers are fully shown, including mirrored glyph 3 that switches its layer, so an empty
    // picture must come from the bad slot values and not from hidden glyphs.
    for (int set : {SetRM, SetV2}) for (int i = 0; i < GlyphSetSize(set); ++i) SetGlyphShown(t.view, t.w, set, i, true);
    for (int ring = 0; ring <= 3; ++ring)
        for (auto& f : t.w.Slots.factor[size_t(ring)]) f = 99;
    for (auto& f : t.w.MirrorSlots.factor[0]) f = -4;
    t.w.SecondDirectedInset = 24;
    // Rings -1 and 4 lie just outside the valid 0 to 3, and slots -1 and 22 just outside 0 to 21.
    // The rings in between are valid but hold factor 99, which has no glyph.
    for (int ring = -1; ring <= 4; ++ring) {
        MoveRingGlyphs(t.c(), ring);
        PlaceGlyphs(t.c(), ring);
        MoveMirrorGlyphs(t.c(), ring);
        PlaceMirrorGlyphs(t.c(), ring);
        DrawRingLeaders(t.c(), ring);
        for (int k = -1; k <= 22; ++k) DrawGlyphLeader(t.c(), ring, k);
    }
    EXPECT_TRUE(t.w.picStar.ops.empty());
    PlaceVertexPoint(t.c(), 3);
    PlaceLocalAxisPoint(t.c(), 0, 9);
    PlaceMirrorFormulaPoint(t.c(), 3, 0, 0);
    PlaceFormulaPointV(t.c(), 0, 0, 3);
    EXPECT_TRUE(t.w.picStar.ops.empty());
}
