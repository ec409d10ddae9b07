// The double dial's hand tools on a 750-pixel picture: the press table, the moves and
// releases that continue a press, the double-click's pick and the arrow keys. Points
// are worked by hand: the point at radius r and screen angle a is (375 - r sin a,
// 375 - r cos a), each coordinate rounded half to even; a press at screen angle m
// stands for the dial angle m / H.
#include "dials/doubledial_entry.h"
#include "dials/doubledial_mouse.h"
#include "dials/doubledial_refresh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace dials::doubledial;

namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
constexpr int kShift = 1, kCtrl = 2;
constexpr double kSide = 750, kCentre = 375;
constexpr int kLegMargin = 38;   // round(750 x 0.05)

double Rad(double a) { return a * std::numbers::pi / 180; }

wheel::Pt Point(double a, double r) {
    return {std::nearbyint(kCentre - r * std::sin(Rad(a))), std::nearbyint(kCentre - r * std::cos(Rad(a)))};
}

// The mouse point at screen angle a, 200 pixels from the centre.
wheel::Pt Mouse(double a) { return {kCentre - 200 * std::sin(Rad(a)), kCentre - 200 * std::cos(Rad(a))}; }

DoubleDialRecord Dial(double harmonic) {
    DoubleDialRecord d;
    d.HarmonicFactor = harmonic;
    d.fit.DialSide = int(kSide);
    d.layout.LegMargin = kLegMargin;
    d.layout.DialRingRadius[0] = 200;
    d.layout.ShapeCircleSize = 60;
    return d;
}

MouseEffects Press(DoubleDialRecord& d, int button, int shift, double a) {
    const wheel::Pt p = Mouse(a);
    return DialMouseDown(d, button, shift, p.x, p.y);
}

MouseEffects Move(DoubleDialRecord& d, int buttons, int shift, double a) {
    const wheel::Pt p = Mouse(a);
    return DialMouseMove(d, buttons, shift, p.x, p.y);
}

// A leg from the centre out to the legs' reach at screen angle a.
bool IsRadius(const wheel::DrawOp& leg, double a) {
    return leg.a == wheel::Pt{kCentre, kCentre} && leg.b == Point(a, kCentre - kLegMargin);
}

// A full diameter through screen angle a: (375 + 375 sin a, 375 + 375 cos a) to 750 less each.
bool IsDiameter(const wheel::DrawOp& leg, double a) {
    const double x = std::nearbyint(kCentre + kCentre * std::sin(Rad(a)));
    const double y = std::nearbyint(kCentre + kCentre * std::cos(Rad(a)));
    return leg.a == wheel::Pt{x, y} && leg.b == wheel::Pt{kSide - x, kSide - y};
}

}  // namespace

// Each row of the press table on the dial sizes it concerns: which tool opens and
// which angle the press leaves for the double-click.
TEST(DoubleDialMouse, PressTable) {
    enum Tool { None, FourLegs, Orb, Circle0, Circle1, TwoLegs, HideLegs, ArcStart };
    struct Case {
        const char* what;
        double harmonic;
        int button, shift;
        bool locked;
        Tool tool;
        bool recordsAngle;
    } cases[] = {
        {"right on the 360-degree dial", 1, kRight, 0, false, None, false},
        {"right on the 45-degree dial", 8, kRight, 0, false, FourLegs, false},
        {"Ctrl left on the 90-degree dial", 4, kLeft, kCtrl, false, Orb, false},
        {"Ctrl middle on the 22.5-degree dial", 16, kMiddle, kCtrl, false, Orb, false},
        {"Ctrl left on the 360-degree dial", 1, kLeft, kCtrl, false, None, true},
        {"Ctrl right on the 120-degree dial", 3, kRight, kCtrl, false, None, true},
        {"Ctrl left on the 30-degree dial", 12, kLeft, kCtrl, false, None, true},
        {"Ctrl right on the 11.25-degree dial", 32, kRight, kCtrl, false, None, true},
        {"Ctrl middle on the 7.5-degree dial", 48, kMiddle, kCtrl, false, TwoLegs, true},
        {"left", 8, kLeft, 0, false, None, true},
        {"Shift left", 8, kLeft, kShift, false, Circle0, true},
        {"Shift left, charts locked", 8, kLeft, kShift, true, ArcStart, true},
        {"Shift right", 8, kRight, kShift, false, Circle1, true},
        {"Shift middle", 8, kMiddle, kShift, false, HideLegs, true},
        {"middle", 8, kMiddle, 0, false, TwoLegs, true},
        {"Alt left", 8, kLeft, 4, false, None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleDialRecord d = Dial(c.harmonic);
        d.Locked = c.locked;
        d.PressDialAngle = -1;
        d.LiveDialAngle = -1;
        if (c.tool == HideLegs) d.LineLegShown = {true, true, true, true};
        Press(d, c.button, c.shift, 90);
        EXPECT_TRUE(d.DialPressActive && d.PointerDragArmed);
        EXPECT_EQ(d.FourLegDrag, c.tool == FourLegs);
        EXPECT_EQ(d.TwoLegDrag, c.tool == TwoLegs);
        EXPECT_EQ(d.OrbWindows.ops.empty(), c.tool != Orb);
        EXPECT_EQ(d.ShapeCircleShown[0], c.tool == Circle0);
        EXPECT_EQ(d.ShapeCircleShown[1], c.tool == Circle1);
        const bool anyLeg = d.LineLegShown[0] || d.LineLegShown[1] || d.LineLegShown[2] || d.LineLegShown[3];
        EXPECT_EQ(anyLeg, c.tool == FourLegs || c.tool == TwoLegs);
        EXPECT_DOUBLE_EQ(d.PressDialAngle, c.recordsAngle ? 90 / c.harmonic : -1);
        const bool drag = (c.button == kLeft && c.shift == 0) || c.tool == ArcStart;
        EXPECT_DOUBLE_EQ(d.LiveDialAngle, drag ? 90 / c.harmonic : -1);
        if (drag) {
            EXPECT_DOUBLE_EQ(d.DragAngle, 90 / c.harmonic);
        }
    }
}

// On the 45-degree dial a right press at 350 puts the legs at 358, 342, 6 and 334:
// radii out to 375 - 38, one and two dial degrees either side.
TEST(DoubleDialMouse, FourLegsAroundTheMouse) {
    DoubleDialRecord d = Dial(8);
    Press(d, kRight, 0, 350);
    const double expected[4] = {358, 342, 6, 334};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsRadius(d.LineLeg[size_t(i)], expected[i])) << i;
    EXPECT_NEAR(d.LegAngleA, 6, 1e-4);
    EXPECT_NEAR(d.LegAngleB, 334, 1e-4);
    EXPECT_NEAR(d.LegMouseAngle, 350, 1e-4);
    EXPECT_EQ(d.LineLeg[0].colour, 0xFF80FFu);

    // Moving with the button held: one dial degree either side, on both ends of the diameter.
    const MouseEffects e = Move(d, kRight, 0, 20);
    EXPECT_TRUE(e.overlay);
    EXPECT_FALSE(e.fastRedraw || e.refresh);
    const double moved[4] = {28, 12, 208, 192};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsRadius(d.LineLeg[size_t(i)], moved[i])) << i;

    // Released, the legs stay and no longer follow.
    DialMouseUp(d, kRight, 0, 0, 0);
    EXPECT_FALSE(d.FourLegDrag);
    Move(d, 0, 0, 100);
    EXPECT_TRUE(IsRadius(d.LineLeg[0], 28));
    EXPECT_TRUE(d.LineLegShown[3]);
}

// The middle button's legs stand symmetric about the pointer, each turned from it by
// the mouse's screen angle, and follow the mouse while the button is held.
TEST(DoubleDialMouse, TwoLegsAboutThePointer) {
    struct Case {
        double harmonic, pointer, mouse, a, b;
    } cases[] = {
        {8, 0, 90, 90, 270},     // the horizontal diameter, drawn twice
        {8, 10, 30, 110, 50},    // the pointer at 10 stands at 80 on the 45-degree dial
        {1, 350, 30, 20, 320},   // the sum passes 360
    };
    for (const Case& c : cases) {
        DoubleDialRecord d = Dial(c.harmonic);
        d.PointerDegrees = c.pointer;
        Press(d, kMiddle, 0, c.mouse);
        EXPECT_NEAR(d.LegAngleA, c.a, 1e-4) << c.pointer;
        EXPECT_NEAR(d.LegAngleB, c.b, 1e-4) << c.pointer;
        EXPECT_TRUE(IsDiameter(d.LineLeg[0], c.a) && IsDiameter(d.LineLeg[1], c.b)) << c.pointer;
    }
    // A press straight left of the centre gives exactly 90: the legs are the horizontal line.
    DoubleDialRecord d = Dial(8);
    DialMouseDown(d, kMiddle, 0, 0, kCentre);
    EXPECT_EQ(d.LineLeg[0].a, (wheel::Pt{750, 375}));
    EXPECT_EQ(d.LineLeg[0].b, (wheel::Pt{0, 375}));
    EXPECT_EQ(d.LineLeg[1].a, (wheel::Pt{0, 375}));

    Move(d, kMiddle, 0, 40);
    EXPECT_NEAR(d.LegAngleA, 40, 1e-4);
    EXPECT_NEAR(d.LegAngleB, 320, 1e-4);
    DialMouseUp(d, kMiddle, 0, 0, 0);
    EXPECT_FALSE(d.TwoLegDrag);

    // Shift with the middle button hides all four.
    d.LineLegShown = {true, true, true, true};
    Press(d, kMiddle, kShift, 10);
    EXPECT_EQ(d.LineLegShown, (std::array<bool, 4>{}));
}

// The orb window on the 45-degree dial (R0 200): a silver centre line from 160 to
// 367.5 and boxes out to 1.1 and 2.05 dial degrees (8.8 and 16.4 screen degrees), in
// the pressing button's colour; a second press adds a second window.
TEST(DoubleDialMouse, OrbWindows) {
    DoubleDialRecord d = Dial(8);
    Press(d, kRight, kCtrl, 90);
    const auto& ops = d.OrbWindows.ops;
    ASSERT_EQ(ops.size(), 11u);
    EXPECT_EQ(ops[0].colour, 0xC0C0C0u);
    EXPECT_EQ(ops[0].a, (wheel::Pt{215, 375}));
    EXPECT_EQ(ops[0].b, (wheel::Pt{8, 375}));   // 375 - 367.5 = 7.5, to the even 8
    for (size_t k = 1; k < ops.size(); ++k) EXPECT_EQ(ops[k].colour, 0x0080FFu) << k;
    const double outer = 367.5, inner = 180;
    auto has = [&](wheel::Pt a, wheel::Pt b) {
        for (const wheel::DrawOp& op : ops)
            if (op.a == a && op.b == b) return true;
        return false;
    };
    for (double a : {98.8, 81.2, 106.4, 73.6}) EXPECT_TRUE(has(Point(a, inner), Point(a, outer))) << a;
    EXPECT_TRUE(has(Point(81.2, inner), Point(98.8, inner)));     // across the centre
    EXPECT_TRUE(has(Point(98.8, outer), Point(81.2, outer)));
    EXPECT_TRUE(has(Point(106.4, outer), Point(98.8, outer)));    // the outer boxes
    EXPECT_TRUE(has(Point(73.6, inner), Point(81.2, inner)));

    Press(d, kLeft, kCtrl, 200);
    ASSERT_EQ(ops.size(), 22u);
    EXPECT_EQ(ops[12].colour, 0xFF3C3Cu);
    Press(d, kMiddle, kCtrl, 200);
    EXPECT_EQ(ops.back().colour, 0xFFB946u);

    // The next redraw clears them.
    d.DialReady = true;
    RedrawDialFast(d);
    EXPECT_TRUE(d.OrbWindows.ops.empty());
}

// A plain left drag turns the drawn dial, not the pointer; the double-click then sets
// the pointer from the press.
TEST(DoubleDialMouse, PointerDragAndDoubleClick) {
    DoubleDialRecord d = Dial(8);
    d.PointerDegrees = 3;
    d.PointerSeconds = 10800;
    Press(d, kLeft, 0, 90);
    MouseEffects e = Move(d, kLeft, 0, 180);
    EXPECT_TRUE(e.fastRedraw);
    EXPECT_DOUBLE_EQ(d.LiveDialAngle, 22.5);
    EXPECT_DOUBLE_EQ(d.PointerDegrees, 3);

    // Not armed (a glyph took the pointer), the move turns nothing.
    d.PointerDragArmed = false;
    EXPECT_FALSE(Move(d, kLeft, 0, 200).fastRedraw);
    // A move without the left button ends the press.
    EXPECT_TRUE(d.DialPressActive);
    Move(d, 0, 0, 200);
    EXPECT_FALSE(d.DialPressActive);

    const std::optional<DegreePick> pick = DialDblClick(d);
    ASSERT_TRUE(pick);
    EXPECT_DOUBLE_EQ(d.PointerDegrees, 11.25);
    EXPECT_EQ(d.PointerSeconds, 40500);
    EXPECT_EQ(pick->position, 40500);
    EXPECT_EQ(pick->caption, QStringLiteral("11:15"));
    EXPECT_EQ(d.lblLastAngleText, QStringLiteral("11:15"));
    const std::array<QString, 5> record = {QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"),
                                           QStringLiteral("0"), QStringLiteral("11:15")};
    EXPECT_EQ(pick->pointRecord, record);

    // A plain right press leaves the double-click's angle where it was.
    Press(d, kRight, 0, 300);
    DialDblClick(d);
    EXPECT_EQ(d.PointerSeconds, 40500);

    DoubleDialRecord empty = Dial(0);
    EXPECT_FALSE(DialDblClick(empty));
}

// The circles follow the mouse with Shift; with the charts locked and the arc ring
// shown, Shift with the left button drags the arc and the pointer instead.
TEST(DoubleDialMouse, CirclesAndTheArcDrag) {
    DoubleDialRecord d = Dial(8);
    DialMouseDown(d, kLeft, kShift, 100, 120);
    EXPECT_EQ(ShapeCircleTopLeft(d, 0), (wheel::Pt{70, 90}));
    DialMouseMove(d, kLeft, kShift, 300, 310);
    EXPECT_EQ(d.ShapeCircleCentre[0], (wheel::Pt{300, 310}));
    DialMouseDown(d, kRight, kShift, 50, 60);
    DialMouseMove(d, kRight, kShift, 55, 66);
    EXPECT_EQ(d.ShapeCircleCentre[1], (wheel::Pt{55, 66}));
    EXPECT_EQ(d.ShapeCircleCentre[0], (wheel::Pt{300, 310}));

    // Locked without the arc ring: nothing follows.
    d.Locked = true;
    EXPECT_FALSE(Move(d, kLeft, kShift, 90).refresh);
    EXPECT_EQ(d.DialArc, 0);

    // Locked with the arc ring: 90 screen degrees are 11:15 of the 45-degree dial.
    d.CheckCircle[2] = true;
    EXPECT_TRUE(Move(d, kLeft, kShift, 90).refresh);
    EXPECT_EQ(d.DialArc, 40500);
    EXPECT_EQ(d.PointerSeconds, 40500);
    EXPECT_DOUBLE_EQ(d.PointerDegrees, 11.25);
    EXPECT_EQ(d.ShapeCircleCentre[0], (wheel::Pt{300, 310}));

    // And once more where the button is released.
    const wheel::Pt p = Mouse(180);
    EXPECT_TRUE(DialMouseUp(d, kLeft, kShift, p.x, p.y).refresh);
    EXPECT_EQ(d.DialArc, 81000);
    EXPECT_FALSE(d.DialPressActive);
    // A plain release sets nothing.
    EXPECT_FALSE(DialMouseUp(d, kLeft, 0, p.x, p.y).refresh);
}

// The arrows turn legs 0 and 1 in opposite directions and place them as diameters,
// also when the four legs are shown (legs 2 and 3 stay); with Shift, or without legs,
// they change nothing.
TEST(DoubleDialMouse, ArrowKeysTurnTheTwoLegs) {
    DoubleDialRecord d = Dial(8);
    DialMouseDown(d, kMiddle, 0, 0, kCentre);   // legs at 90 and 270
    struct Step {
        int key;
        double a, b;
    } steps[] = {{38, 95, 265}, {40, 90, 270}, {37, 91, 269}, {39, 90, 270}, {39, 89, 271}};
    for (const Step& s : steps) {
        EXPECT_FALSE(DialKeyDown(d, s.key, 0).ignored) << s.key;
        EXPECT_NEAR(d.LegAngleA, s.a, 1e-9) << s.key;
        EXPECT_NEAR(d.LegAngleB, s.b, 1e-9) << s.key;
        EXPECT_TRUE(IsDiameter(d.LineLeg[0], s.a) && IsDiameter(d.LineLeg[1], s.b)) << s.key;
    }
    DialKeyDown(d, 38, kShift);
    EXPECT_NEAR(d.LegAngleA, 89, 1e-9);

    DoubleDialRecord four = Dial(8);
    Press(four, kRight, 0, 350);
    const wheel::DrawOp leg2 = four.LineLeg[2];
    DialKeyDown(four, 38, 0);
    EXPECT_TRUE(IsDiameter(four.LineLeg[0], 11) && IsDiameter(four.LineLeg[1], 329));
    EXPECT_EQ(four.LineLeg[2], leg2);

    DoubleDialRecord none = Dial(8);
    EXPECT_TRUE(DialKeyDown(none, 38, 0).ignored);
    EXPECT_DOUBLE_EQ(none.LegAngleA, 0);
}
