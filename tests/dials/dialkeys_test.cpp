// The dial's key map and its two toolbars: what each key and button does to the
// record, which redraw it runs and what it asks of the window; key 4's ring pairs
// and the aspect boxes' modes; the replay of a key after a new layout.
#include "dials/dialkeys.h"

#include "dials/pointer.h"
#include "pointer_fixture.h"

#include <gtest/gtest.h>

using namespace dials;
using namespace pointertest;

namespace {

// Key codes are the Windows virtual-key numbers: 48 to 57 are the digits of the top row, 96 to 105
// those of the number pad, 38 is the up arrow.
constexpr int kF10 = 121, kF12 = 123;

// A redraw is recognised by the canvas having been cleared again, a capture by the counter in the
// recorded window actions.
TEST(DialKeys, EveryKeyStoresItsCodeAndRedrawsOrNotAsTheMapSays) {
    struct Case {
        int code;
        bool redraws;
        int captures;
    };
    // Codes 48 apart are the same digit on the two key blocks and must act alike. Keys 1 and 4
    // have tests of their own below.
    const Case cases[] = {
        {48, false, 0}, {96, false, 0},     // lock
        {50, true, 0},  {98, true, 0},      // Vertex
        {51, false, 0},                     // local axes
        {53, true, 0},  {101, true, 0},     // single-factor circles
        {54, true, 0},  {55, true, 0},      // midpoint lines on the 90-degree dial
        {56, false, 1}, {104, false, 1}, {kF10, false, 1},
        {kF12, true, 0},
        {65, false, 0},                     // "A": not a dial key
    };
    for (const Case& c : cases) {
        OpenDial d;
        // Opening the dial may already have cleared the canvas, so only the growth from here on
        // counts.
        const int clears = d.s.canvas.clears;
        DialKeyDown(d.s, d.src, d.act, c.code, 0);
        // The code is stored even for "A", which the dial does not use.
        EXPECT_EQ(d.s.ReplayKey, c.code) << c.code;
        EXPECT_EQ(d.s.canvas.clears > clears, c.redraws) << c.code;
        EXPECT_EQ(d.act.captures, c.captures) << c.code;
        EXPECT_TRUE(d.act.picks.empty()) << c.code;
    }
}

TEST(DialKeys, ZeroLocksAndUnlocksTheCaption) {
    OpenDial d;
    const QString caption = d.s.Caption;
    DialKeyDown(d.s, d.src, d.act, 48, 0);
    EXPECT_TRUE(d.s.ChartLocked);
    EXPECT_EQ(d.s.Caption, caption + QStringLiteral(" (Locked)"));
    // Also shows that a redraw while locked does not append the suffix a second time.
    RefreshDial(d.s, d.src);   // the header rebuilds the caption with the suffix
    EXPECT_EQ(d.s.Caption, caption + QStringLiteral(" (Locked)"));
    // The number pad's 0 undoes what the top row's 0 did: both work on one state.
    DialKeyDown(d.s, d.src, d.act, 96, 0);
    EXPECT_FALSE(d.s.ChartLocked);
    EXPECT_EQ(d.s.Caption, caption);
    EXPECT_TRUE(d.s.LockedSuffix.isEmpty());
}

// Each press of 2 or 3 flips its display, so what a press does depends on the number of presses
// before it.
TEST(DialKeys, TwoShowsTheVertexAndThreeTheLocalAxes) {
    OpenDial d;
    DialKeyDown(d.s, d.src, d.act, 50, 0);
    EXPECT_TRUE(d.s.VertexShown);
    // The Vertex is factor 22 and extends the drawn range by one; hidden, the range ends at 21, or
    // at 13 once CheckActiveStar is off.
    EXPECT_EQ(d.s.LastFactor, 22);
    EXPECT_TRUE(d.s.glyphs[0][22].visible);
    DialKeyDown(d.s, d.src, d.act, 50, 0);
    EXPECT_EQ(d.s.LastFactor, 21);
    d.s.CheckActiveStar = false;
    // Two presses, on and off again, so the range is read with the Vertex hidden.
    DialKeyDown(d.s, d.src, d.act, 50, 0);
    DialKeyDown(d.s, d.src, d.act, 50, 0);
    EXPECT_EQ(d.s.LastFactor, 13);

    DialKeyDown(d.s, d.src, d.act, 51, 0);
    EXPECT_TRUE(d.s.LocalAxesShown);
    // Glyphs 5 and 6 belong to the radix place, 7 and 8 to the transit place, as the last part of
    // this test shows.
    for (int k = 5; k <= 8; ++k) EXPECT_TRUE(d.s.imgStarPro[size_t(k)].visible) << k;
    DialKeyDown(d.s, d.src, d.act, 99, 0);
    for (int k = 5; k <= 8; ++k) EXPECT_FALSE(d.s.imgStarPro[size_t(k)].visible) << k;

    // With the transit ring off only the radix place's axes come.
    d.Rings({false, true, true, false});
    RefreshDial(d.s, d.src);
    // The axes were switched off by code 99 above, so this press switches them on.
    DialKeyDown(d.s, d.src, d.act, 51, 0);
    EXPECT_TRUE(d.s.imgStarPro[5].visible && d.s.imgStarPro[6].visible);
    EXPECT_FALSE(d.s.imgStarPro[7].visible || d.s.imgStarPro[8].visible);
}

// Key 1 reads the last pick from txtStar: the ring in slot 0, the factors in slots 1 to 3. The
// test writes the slots itself, so markers found afterwards come from the key and not from a pick.
TEST(DialKeys, OneRebuildsTheLastMarkerOnTheOtherShownRingsOnly) {
    OpenDial d;
    // Sun/Moon, then A+B-C with Jupiter, picked on the radix ring.
    d.s.txtStar = {"0", "3", "4", "8", "1"};
    d.Rings({false, true, true, true});   // v2 not shown
    RefreshDial(d.s, d.src);
    DialKeyDown(d.s, d.src, d.act, 49, 0);
    // Rings 1 and 2 are the transit and v1 rings. Marker 0 takes the pair 3 and 4, marker 1 all
    // three factors.
    for (int ring : {1, 2}) {
        EXPECT_EQ(d.s.markers[size_t(ring)].MarkerFactors[0][0], 3) << ring;
        EXPECT_EQ(d.s.markers[size_t(ring)].MarkerFactors[0][1], 4) << ring;
        EXPECT_EQ(d.s.markers[size_t(ring)].MarkerFactors[1], (std::array<int, 3>{3, 4, 8})) << ring;
    }
    // Ring 0 is where the pick was made and ring 3 is the hidden v2, so neither gets a marker.
    for (int ring : {0, 3}) EXPECT_EQ(d.s.markers[size_t(ring)].MarkerFactors[1], (std::array<int, 3>{})) << ring;
    // The record of the pick is left as it was.
    EXPECT_EQ(d.s.txtStar, (std::array<QString, 5>{"0", "3", "4", "8", "1"}));

    // After a degree pick the record holds D:MM: nothing is built.
    OpenDial e;
    e.s.txtStar = {"5", "23", "-1", "0", "12:30"};
    const auto before = e.s.markers;
    // The number pad's 1. The rings are compared with their state before the key, so nothing is
    // assumed about what a newly opened dial holds.
    DialKeyDown(e.s, e.src, e.act, 97, 0);
    for (int ring = 0; ring < kDialRings; ++ring)
        EXPECT_EQ(e.s.markers[size_t(ring)].MarkerFactors, before[size_t(ring)].MarkerFactors);
    EXPECT_EQ(e.s.txtStar[4], QStringLiteral("12:30"));
}

TEST(DialKeys, FourDrawsTheRingAspectsOnThe360DegreeDial) {
    OpenDial d;   // 90-degree dial, all four rings
    // From the 90-degree dial, mode 1, the key goes over to mode 0 with harmonic 1 and clears the
    // v2 box, which turns the mask from four shown rings into 0111.
    DialKeyDown(d.s, d.src, d.act, 52, 0);
    EXPECT_EQ(d.s.mode, 0);
    EXPECT_EQ(d.s.HarmonicFactor, 1);
    EXPECT_EQ(d.s.RingMask, QStringLiteral("0111"));
    EXPECT_FALSE(d.s.CheckCircle[0]);
    EXPECT_EQ(d.s.RingAspectMode, 1);
    EXPECT_EQ(d.s.ReplayKey, 52);
    // Down again once the key has been handled; the last key is remembered in ReplayKey.
    EXPECT_FALSE(d.s.AspectKeyActive);
    for (const DialLabel& l : d.s.lblZodiac) EXPECT_FALSE(l.visible);
    for (const DialLabel& l : d.s.lblScale) EXPECT_FALSE(l.visible);
    for (int k = 1; k <= 12; ++k) EXPECT_FALSE(d.s.lblHouse[size_t(k)].visible);
    // The panel comes back over lblLastAngle only while key 4 was the last key.
    LastAngleMouseMove(d.s, d.act);
    EXPECT_EQ(d.act.aspectPanels, 1);
    // The first press gave mode 1; these four go on to 2, 3, 0 and 1 again.
    for (int step = 2; step <= 5; ++step) {
        DialKeyDown(d.s, d.src, d.act, 100, 0);
        EXPECT_EQ(d.s.RingAspectMode, step % 4);
    }
    // F12 replaces 52 as the stored key, so the same mouse move leaves the panel count at 1.
    DialKeyDown(d.s, d.src, d.act, kF12, 0);
    LastAngleMouseMove(d.s, d.act);
    EXPECT_EQ(d.act.aspectPanels, 1);
}

TEST(DialKeys, FoursRingPairFollowsTheRingMask) {
    struct Case {
        std::array<bool, 4> boxes;   // v2, R, v1, T
        RingAspectPair pair;
    };
    // Ring numbers are 0 for R, 1 for T and 2 for v1; -1 means none. Equal numbers stand for one
    // ring's aspects within itself, as with v1 alone. With the boxes of R and v1 ticked the mask
    // is 0110, and the pair joins ring 2 to ring 0.
    const Case cases[] = {
        {{false, false, true, false}, {2, 2, -1, -1}},
        {{false, false, true, true}, {2, 1, 1, 2}},
        {{false, true, true, false}, {2, 0, 2, 0}},
        {{false, true, false, true}, {1, 0, 1, 0}},
        {{false, true, true, true}, {0, 0, -1, -1}},   // any other with R
        {{false, true, false, false}, {0, 0, -1, -1}},
        {{false, false, false, true}, {1, 1, -1, -1}},
        {{true, false, false, true}, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        HarmonicDialState s;
        s.CheckCircle = c.boxes;
        // No redraw runs on this bare record, so the mask has to be derived from the boxes by hand
        // before the pair is asked for.
        s.RingMask = RingMaskOf(s);
        const RingAspectPair p = RingAspectPairOf(s);
        // Tying the members compares all four at once without an equality operator on
        // RingAspectPair.
        EXPECT_EQ(std::tie(p.ringA, p.ringB, p.markRing, p.markCircle),
                  std::tie(c.pair.ringA, c.pair.ringB, c.pair.markRing, c.pair.markCircle))
            << s.RingMask.toStdString();
    }
}

TEST(DialKeys, SixAndSevenDrawTheBareFrameOnlyOnTheirDials) {
    for (int mode : {0, 1, 2, 3, 8}) {
        OpenDial d;
        d.Mode(mode);
        const int clears = d.s.canvas.clears;
        // Mode 2 is tried with key 7, the other dials with key 6.
        DialKeyDown(d.s, d.src, d.act, mode == 2 ? 55 : 54, 0);
        const bool applies = mode != 8;   // the 30-degree dial has no midpoint lines
        EXPECT_EQ(d.s.canvas.clears > clears, applies) << mode;
        // The flag must be down after the key whether or not anything was drawn, or later redraws
        // would find it still set.
        EXPECT_FALSE(d.s.PlainFrameActive);
    }
}

TEST(DialKeys, ArrowsStepTheLegsOnlyWhenShownAndWithoutShift) {
    OpenDial d;
    // Unequal angles show that the legs move against each other: one press of the up arrow takes
    // 10 to 15 and 20 to 15.
    d.s.LegAngles = {10, 20};
    DialKeyDown(d.s, d.src, d.act, 38, 0);   // legs hidden
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 10);
    d.s.LineLegShown = {true, true};
    DialKeyDown(d.s, d.src, d.act, 38, 1);   // Shift
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 10);
    DialKeyDown(d.s, d.src, d.act, 38, 0);
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 15);
    EXPECT_DOUBLE_EQ(d.s.LegAngles[1], 15);
    DialKeyDown(d.s, d.src, d.act, 56, 0);   // the capture leaves the legs
    EXPECT_TRUE(d.s.LineLegShown[0]);
    DialKeyDown(d.s, d.src, d.act, kF12, 0);   // a redraw hides them
    EXPECT_FALSE(d.s.LineLegShown[0] || d.s.LineLegShown[1]);
}

TEST(AspectBoxes, ClickSwitchesTheGroupAndDrawsTheChosenMode) {
    struct Case {
        int index;
        int modeBefore, modeDrawn;
        // The aspects whose switch the box flips; the others must keep theirs.
        std::vector<int> switched;
    };
    // Modes are 0 for no aspects, 1 for hard only, 2 for zodiacal and hard, 3 for zodiacal only. A
    // click moves to a mode that shows the clicked aspect and stays where the present one already
    // does: 120 takes hard only or none to 2, while 180 remains in 3.
    const Case cases[] = {
        {4, 0, 2, {12, 15}},      // 120 from no aspects: zodiacal and hard
        {0, 3, 3, {0, 4, 8}},     // 180 from zodiacal only stays there
        {0, 0, 1, {0, 4, 8}},     // 180 from none: hard only
        {3, 2, 2, {9}},
        {8, 1, 2, {18, 21}},      // 72 starts clear: switched on
    };
    for (const Case& c : cases) {
        OpenDial d;
        d.s.RingAspectMode = c.modeBefore;
        const auto before = d.s.AspectSwitchedOff;
        const bool ticked = d.s.chkAspect[size_t(c.index)];
        chkAspect_Click(d.s, d.src, d.act, c.index);
        EXPECT_EQ(d.s.RingAspectMode, c.modeDrawn) << c.index;
        EXPECT_EQ(d.s.chkAspect[size_t(c.index)], !ticked) << c.index;
        EXPECT_EQ(d.s.mode, 0) << c.index;
        // The click ends like key 4, on the 360-degree dial with 52 stored, but draws the chosen
        // mode instead of stepping to the next.
        EXPECT_EQ(d.s.ReplayKey, 52) << c.index;
        for (int a = 0; a < 22; ++a) {
            const bool inGroup = std::find(c.switched.begin(), c.switched.end(), a) != c.switched.end();
            // The switches hold 0 or 1, so 1 minus the old value is the flipped one, whichever way
            // the group stood.
            EXPECT_EQ(d.s.AspectSwitchedOff[size_t(a)], inGroup ? 1 - before[size_t(a)] : before[size_t(a)])
                << c.index << " aspect " << a;
        }
    }
    OpenDial d;
    const auto before = d.s.AspectSwitchedOff;
    // Index 10 has no box: no switch flips, and the dial stays on mode 1.
    chkAspect_Click(d.s, d.src, d.act, 10);
    EXPECT_EQ(d.s.AspectSwitchedOff, before);
    EXPECT_EQ(d.s.mode, 1);
}

TEST(Toolbars, CommandButtonsRunTheirKeysAndTogglesKeepTheirState) {
    for (int b = 1; b <= 12; ++b) EXPECT_FALSE(Toolbar9ToolTip(b).isEmpty()) << b;
    EXPECT_EQ(Toolbar9ToolTip(6), QStringLiteral("Aspect Line(กด 4)"));
    EXPECT_EQ(Toolbar9ToolTip(12), QStringLiteral("ปรับปรุงดวงในหน้าจอหลักให้เหมือนหน้านี้"));
    EXPECT_EQ(Toolbar1ToolTip(2), QStringLiteral("เปิดปิดการแสดงหน้าต่างบนสุด"));
    EXPECT_TRUE(Toolbar9ToolTip(13).isEmpty());
    // Buttons 1, 2, 4, 5 and 10 keep a pressed state; the others run a command.
    for (int b = 1; b <= 12; ++b) EXPECT_EQ(Toolbar9IsToggle(b), b == 1 || b == 2 || b == 4 || b == 5 || b == 10) << b;

    struct Case {
        int button;
        int replayKey;
        int captures;
    };
    // Each command button leaves the code of the key it stands for, button 3 that of key 1 (49)
    // and button 11 that of key 8 (56), which makes the one capture.
    const Case cases[] = {{3, 49, 0}, {6, 52, 0}, {7, 53, 0}, {8, 54, 0}, {9, 55, 0}, {11, 56, 1}};
    for (const Case& c : cases) {
        OpenDial d;
        Toolbar9_ButtonClick(d.s, d.src, d.act, c.button, false);
        EXPECT_EQ(d.s.ReplayKey, c.replayKey) << c.button;
        EXPECT_EQ(d.act.captures, c.captures) << c.button;
    }

    OpenDial d;
    // For a toggle the last argument is the button's new state.
    Toolbar9_ButtonClick(d.s, d.src, d.act, 1, true);
    EXPECT_TRUE(d.s.ChartLocked);
    EXPECT_TRUE(d.s.Caption.endsWith(QStringLiteral(" (Locked)")));
    Toolbar9_ButtonClick(d.s, d.src, d.act, 2, true);
    EXPECT_TRUE(d.s.UserPointsShown);
    Toolbar9_ButtonClick(d.s, d.src, d.act, 2, false);
    EXPECT_FALSE(d.s.UserPointsShown);
    for (const DialLabel& l : d.s.imgStarO) EXPECT_FALSE(l.visible);

    // The return value tells the window whether it has to lay itself out again; button 2 only
    // passes on the new stay-on-top state.
    EXPECT_TRUE(Toolbar1_ButtonClick(d.s, d.act, 1, false));   // the window lays out compactly
    EXPECT_FALSE(Toolbar1_ButtonClick(d.s, d.act, 2, false));
    EXPECT_FALSE(d.s.StayOnTop);
    EXPECT_EQ(d.act.onTop, (std::vector<bool>{false}));
}

TEST(Toolbars, FreestyleButtonShowsAllAndHidesOnlyTheParkedGlyphs) {
    OpenDial d;
    d.s.FreestyleColours[1] = 0xE0E0E0;
    // Glyph 2 stands on the dial with its own text and radius, while glyph 4 is parked but carries
    // leftovers; switching off must keep the first and clear the second.
    d.s.FreestyleParked.fill(true);
    d.s.FreestyleParked[2] = false;   // stands on the dial
    d.s.txtFreeStyle[2] = QStringLiteral("SU/MO");
    d.s.FreestyleRadii[2] = 200;
    d.s.txtFreeStyle[4] = QStringLiteral("left over");
    d.s.FreestyleRadii[4] = 120;
    Toolbar9_ButtonClick(d.s, d.src, d.act, 10, true);
    for (const DialLabel& g : d.s.imgStarFreestyle) EXPECT_TRUE(g.visible);
    // Shown by hand, so that the check below sees it being hidden.
    d.s.lblFreeStyle[4].visible = true;
    Toolbar9_ButtonClick(d.s, d.src, d.act, 10, false);
    EXPECT_FALSE(d.s.FreestyleShown);
    EXPECT_TRUE(d.s.imgStarFreestyle[2].visible);
    EXPECT_EQ(d.s.txtFreeStyle[2], QStringLiteral("SU/MO"));
    EXPECT_EQ(d.s.FreestyleRadii[2], 200);
    EXPECT_FALSE(d.s.imgStarFreestyle[4].visible);
    EXPECT_TRUE(d.s.txtFreeStyle[4].isEmpty());
    EXPECT_EQ(d.s.FreestyleRadii[4], 0);
    EXPECT_FALSE(d.s.lblFreeStyle[4].visible);
    // The parked glyph goes back to the colour held in FreestyleColours[1].
    EXPECT_EQ(d.s.imgStarFreestyle[4].colour, 0xE0E0E0u);
}

TEST(LayoutReplay, TheLastLineOrAspectKeyRunsAgainWithTheSameMode) {
    OpenDial d;
    DialKeyDown(d.s, d.src, d.act, 52, 0);
    // The second press brings mode 2. A replay handled like another press would step on to 3.
    DialKeyDown(d.s, d.src, d.act, 52, 0);
    ASSERT_EQ(d.s.RingAspectMode, 2);
    ReplayAfterLayout(d.s, d.src, d.act);
    EXPECT_EQ(d.s.RingAspectMode, 2);
    EXPECT_EQ(d.s.ReplayKey, 52);

    OpenDial e;
    DialKeyDown(e.s, e.src, e.act, 48, 0);   // not a key to replay
    const int clears = e.s.canvas.clears;
    ReplayAfterLayout(e.s, e.src, e.act);
    // Exactly one clear: the dial is still redrawn for the new layout, without running the stored
    // key.
    EXPECT_EQ(e.s.canvas.clears, clears + 1);
    EXPECT_EQ(e.s.ReplayKey, 48);
    // Running key 0 again would have flipped the lock off.
    EXPECT_TRUE(e.s.ChartLocked);   // key 0 is not run again
}

}  // namespace
