// The double dial's face, tick rings, scale ring and pointer as drawing lists.
// Expected values are worked by hand from the dial tables: counts summed from the
// tick rows, screen angles from (round(t * 3600) mod round(1296000 / H)) * H / 3600,
// points from x = c - r sin a, y = c - r cos a on a 500-unit picture (c = 250).
#include "dials/doubledial_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace dials::doubledial;
using wheel::Canvas;
using wheel::DrawOp;
using wheel::OpKind;
using wheel::Pt;

namespace {

constexpr wheel::Rgb kFace = 0x123456;

int Count(const Canvas& c, OpKind k) {
    return int(std::count_if(c.ops.begin(), c.ops.end(), [k](const DrawOp& o) { return o.kind == k; }));
}

// Lengths of the straight-up radial lines ending at radius r (the zero mark with turn 0).
std::set<int> LengthsAtTop(const Canvas& c, int r) {
    std::set<int> out;
    for (const DrawOp& o : c.ops)
        if (o.kind == OpKind::Line && o.b == Pt{250, 250.0 - r} && o.a.x == 250) out.insert(int(o.a.y - o.b.y));
    return out;
}

// Lengths of the ticks hanging from radius r at screen angle a.
std::set<int> LengthsAt(const Canvas& c, double a, int r) {
    std::set<int> out;
    const Pt end = wheel::WheelPoint(a, r);
    for (int len = 1; len <= 30; ++len) {
        const Pt start = wheel::WheelPoint(a, r - len);
        for (const DrawOp& o : c.ops)
            if (o.kind == OpKind::Line && o.a == start && o.b == end) out.insert(len);
    }
    return out;
}

}  // namespace

TEST(DoubleDialTurn, ScreenAngleOfTheZeroMark) {
    struct Case { double t, h, screen; } cases[] = {
        {10, 8, 80}, {-10, 8, -80}, {90, 4, 0}, {100, 4, 40}, {370, 1, 10},
        {-10, 1, -10}, {7.5, 48, 0}, {1, 48, 48}, {10, 0, 0}, {10, 5, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(DialScreenTurn(c.t, c.h), c.screen) << c.t << " on " << c.h;
}

TEST(DoubleDialFace, ZeroMarkCarriesTheLongestTickOfEachSize) {
    struct Case { int h, longest; } cases[] = {
        {1, 10}, {4, 18}, {3, 12}, {8, 15}, {12, 12}, {16, 12}, {32, 14}, {48, 14},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        FaceLabels labels;
        DrawDialFace(canvas, labels, c.h, 0, 200, kFace, 8);
        const auto lengths = LengthsAtTop(canvas, 200);
        ASSERT_FALSE(lengths.empty()) << c.h;
        EXPECT_EQ(*lengths.rbegin(), c.longest) << "H " << c.h;
    }
}

TEST(DoubleDialFace, TickCountsPerSize) {
    // Sums of the face's tick passes, e.g. 11.25: 225 + 56 + 57 + 6 + (1 + 6) + 6 + 6.
    struct Case { int h, ticks; } cases[] = {
        {1, 446}, {4, 199}, {3, 265}, {8, 324}, {12, 277}, {16, 272}, {32, 363}, {48, 242},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        FaceLabels labels;
        DrawDialFace(canvas, labels, c.h, 0, 200, kFace, 8);
        EXPECT_EQ(Count(canvas, OpKind::Line), c.ticks) << "H " << c.h;
    }
}

TEST(DoubleDialFace, TurnedFaceAndCircles) {
    // 10 on the 45 dial: zero mark at screen 80; -10: at -80, i.e. 280.
    for (auto [t, a] : {std::pair{10.0, 80.0}, std::pair{-10.0, 280.0}}) {
        Canvas c;
        FaceLabels labels;
        DrawDialFace(c, labels, 8, t, 200, kFace, 8);
        EXPECT_EQ(*LengthsAt(c, a, 200).rbegin(), 15) << t;
        // the point opposite the zero mark (22.5) carries a 6 px tick and no number
        EXPECT_EQ(LengthsAt(c, a + 180, 200), (std::set<int>{3, 6})) << t;
    }
    // a turn of one whole span draws the same face as 0
    Canvas a, b;
    FaceLabels la, lb;
    DrawDialFace(a, la, 4, 0, 200, kFace, 8);
    DrawDialFace(b, lb, 4, 90, 200, kFace, 8);
    EXPECT_EQ(a.ops, b.ops);
    EXPECT_EQ(la, lb);
    // circles: R - 6 on every size, R - 12 too on the 90 dial, in the face colour
    ASSERT_EQ(Count(a, OpKind::Circle), 2);
    EXPECT_EQ(a.ops[0].radius, 194);
    EXPECT_EQ(a.ops[1].radius, 188);
    EXPECT_EQ(a.ops[0].colour, kFace);
}

TEST(DoubleDialFace, NumbersPerSize) {
    Canvas c;
    FaceLabels l;
    // 360: 30..330 counter-clockwise, none at the zero mark, shifted 1 right, 2 down.
    // Label 1 at screen 30, radius 200 - round(14 + 8) = 178: (72 + 89, 72 + 24).
    DrawDialFace(c, l, 1, 0, 200, kFace, 8);
    EXPECT_FALSE(l[0].visible);
    EXPECT_EQ(l[1].caption, "30");
    EXPECT_EQ(l[1].centre, (Pt{161, 96}));
    EXPECT_EQ(l[1].shiftX, 1);
    EXPECT_EQ(l[1].shiftY, 2);
    EXPECT_EQ(l[11].caption, "330");
    EXPECT_FALSE(l[12].visible);

    // 90: 5..45 then 45 written again at the same place, 40..5 towards the zero mark.
    DrawDialFace(c, l, 4, 0, 200, kFace, 8);
    EXPECT_EQ(l[9].caption, "45");
    EXPECT_EQ(l[10].caption, "40");
    EXPECT_EQ(l[17].caption, "5");
    EXPECT_EQ(l[17].centre, wheel::WheelPoint(340, 200 - 26));
    EXPECT_EQ(l[9].shiftX, 0);

    // 45: 5..20 counter-clockwise, then 5..20 clockwise (5 at screen 360 - 40).
    DrawDialFace(c, l, 8, 0, 200, kFace, 8);
    EXPECT_EQ(l[5].caption, "5");
    EXPECT_EQ(l[5].centre, wheel::WheelPoint(320, 200 - 23));
    EXPECT_EQ(l[8].caption, "20");

    // From the 30 dial (1..29 in use) to the 7.5 dial: only 0, 1, 2, 11, 12, 13 stay.
    DrawDialFace(c, l, 12, 0, 200, kFace, 8);
    EXPECT_TRUE(l[29].visible);
    DrawDialFace(c, l, 48, 0, 200, kFace, 8);
    std::set<int> shown;
    for (int k = 0; k < 31; ++k)
        if (l[size_t(k)].visible) shown.insert(k);
    EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 11, 12, 13}));
    EXPECT_EQ(l[13].caption, "3");

    // No dial size yet (0) or a harmonic outside the table: nothing drawn, all hidden.
    for (double h : {0.0, 5.0}) {
        Canvas none;
        DrawDialFace(none, l, h, 10, 200, kFace, 8);
        EXPECT_TRUE(none.ops.empty());
        for (const auto& x : l) EXPECT_FALSE(x.visible);
    }
}

TEST(DoubleDialTicks, CountsPerSize) {
    // Sums of the tick rows: 361+37+37+11, 90+91+18, 180+90+45+9, 225+23+24, 225+113+13+12.
    struct Case { int h, lines; } cases[] = {
        {1, 446}, {4, 199}, {8, 324}, {16, 272}, {32, 363}, {3, 0}, {12, 0}, {48, 0}, {0, 0},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        DrawDialTicks(canvas, c.h, 0, 200, kFace);
        EXPECT_EQ(Count(canvas, OpKind::Line), c.lines) << "H " << c.h;
        EXPECT_EQ(int(canvas.ops.size()), c.lines);
    }
}

TEST(DoubleDialTicks, EndsAndOrigins) {
    Canvas c;
    DrawDialTicks(c, 16, 0, 200, kFace);
    // the whole degrees meet near 180: 12 px at 176 and 184, none at 180
    EXPECT_TRUE(LengthsAt(c, 176, 200).count(12));
    EXPECT_TRUE(LengthsAt(c, 184, 200).count(12));
    EXPECT_FALSE(LengthsAt(c, 180, 200).count(12));

    // 360 dial: no long tick at 0 on the tick ring; the scale ring has a 20 px one
    Canvas ticks, scale;
    DrawDialTicks(ticks, 1, 0, 200, kFace);
    DrawScaleRing(scale, 0, 200, kFace, 1);
    EXPECT_EQ(*LengthsAtTop(ticks, 200).rbegin(), 10);
    EXPECT_EQ(*LengthsAtTop(scale, 200).rbegin(), 20);
    ASSERT_EQ(Count(scale, OpKind::Circle), 3);
    EXPECT_EQ(scale.ops[0].radius, 193);
    EXPECT_EQ(scale.ops[1].radius, 187);
    EXPECT_EQ(scale.ops[2].radius, 180);
    EXPECT_EQ(Count(scale, OpKind::Line), 361 + 37 + 37 + 12);

    // origins a whole span apart draw the same; the zero mark follows the origin
    Canvas a, b;
    DrawDialTicks(a, 8, 10, 200, kFace);
    DrawDialTicks(b, 8, 55, 200, kFace);
    EXPECT_EQ(a.ops, b.ops);
    EXPECT_EQ(*LengthsAt(a, 80, 200).rbegin(), 12);

    // any other size on the scale ring draws what the tick ring draws
    Canvas s4, t4;
    DrawScaleRing(s4, 5, 200, kFace, 4);
    DrawDialTicks(t4, 4, 5, 200, kFace);
    EXPECT_EQ(s4.ops, t4.ops);
}

namespace {

PointerFrame Frame() {
    PointerFrame f;
    f.headRadius = 220;
    f.ringWidth = 20;
    f.reach1 = 210;
    f.reach5 = 150;
    f.reach7 = 120;
    f.inner360 = 60;
    f.pointer = 0xFF0000;
    f.orbLine = {0x00FF00, 0x0000FF};
    return f;
}

int Lines(const Canvas& c, wheel::Rgb colour) {
    return int(std::count_if(c.ops.begin(), c.ops.end(),
                             [&](const DrawOp& o) { return o.kind == OpKind::Line && o.colour == colour; }));
}

}  // namespace

TEST(DoubleDialPointer, ArrowheadR220W20) {
    // b = 20 * 0.95 = 19; e = round(220 - 16.15) = 204, n = round(220 - 12.35) = 208;
    // g = round(1.21) = 1 -> 3, so the wings stand 3 degrees either side.
    Canvas c;
    PointerFrame f = Frame();
    c.Pen(3);
    DrawPointerHead(c, 0, f);
    ASSERT_EQ(c.ops.size(), 4u);
    const Pt tip{250, 30}, notch{250, 42}, left{239, 46}, right{261, 46};
    EXPECT_EQ(c.ops[0].a, tip);
    EXPECT_EQ(c.ops[0].b, left);
    EXPECT_EQ(c.ops[1].b, right);
    EXPECT_EQ(c.ops[2].a, notch);
    EXPECT_EQ(c.ops[3].b, right);
    EXPECT_EQ(c.ops[0].colour, f.pointer);
    EXPECT_EQ(c.pen, 1);

    // with the arc rings: e = round(202.9) = 203, n = round(205.75) = 206
    f.arcRings = true;
    Canvas d;
    DrawPointerHead(d, 0, f);
    EXPECT_EQ(d.ops[2].a, (Pt{250, 44}));
    EXPECT_EQ(d.ops[0].b, wheel::WheelPoint(3, 203));
}

TEST(DoubleDialPointer, OrbLinesAndAxesPerSize) {
    // orb lines (PointerLineColour 0 / 1) and axes (pointer colour, secondary, dotted)
    struct Case { int h; bool second; int orb0, orb1, axes, secondary, dotted; } cases[] = {
        {1, false, 0, 0, 4, 4, 8},   {3, false, 10, 0, 4, 4, 0},  {4, false, 10, 0, 4, 2, 0},
        {8, false, 6, 0, 4, 0, 0},   {8, true, 6, 6, 4, 0, 0},    {12, true, 6, 6, 4, 0, 0},
        {16, true, 6, 6, 4, 0, 0},   {32, true, 6, 0, 4, 0, 0},   {48, false, 6, 0, 4, 0, 0},
    };
    for (const auto& k : cases) {
        PointerFrame f = Frame();
        f.secondOrbs = k.second;
        Canvas c;
        DrawPointer(c, k.h, 0, f);
        EXPECT_EQ(Lines(c, f.orbLine[0]), k.orb0) << k.h;
        EXPECT_EQ(Lines(c, f.orbLine[1]), k.orb1) << k.h;
        EXPECT_EQ(Lines(c, f.pointer), k.axes + 4) << k.h;  // + the arrowhead's four
        EXPECT_EQ(Lines(c, 0xFF8080), k.secondary) << k.h;
        const int dotted = int(std::count_if(c.ops.begin(), c.ops.end(), [](const DrawOp& o) { return o.dotted; }));
        EXPECT_EQ(dotted, k.dotted) << k.h;
        EXPECT_FALSE(c.dotted);
    }
    Canvas none;
    DrawPointer(none, 0, 10, Frame());
    EXPECT_TRUE(none.ops.empty());
}

TEST(DoubleDialPointer, ReachAndInnerStart) {
    // other chart before arc rings: axes end at entry 7; first axis straight up.
    PointerFrame f = Frame();
    f.arcRings = f.otherChart = true;
    Canvas c;
    DrawPointer(c, 8, 0, f);
    const auto first = std::find_if(c.ops.begin(), c.ops.end(), [&](const DrawOp& o) { return o.colour == f.pointer; });
    EXPECT_EQ(first->a, (Pt{250, 250}));
    EXPECT_EQ(first->b, (Pt{250, 130}));
    // the orb line one dial degree on: screen 8, from the centre out to 120
    EXPECT_EQ(c.ops[0].b, wheel::WheelPoint(8, 120));

    // 14 alone changes nothing; 14 and 15 start the orbs at the 360 ring and draw
    // the white centre spot and the pointer's inner spokes and circle
    f.ring360 = true;
    Canvas only14;
    DrawPointer(only14, 8, 0, f);
    EXPECT_EQ(only14.ops, c.ops);
    f.ring360Inner = true;
    Canvas both;
    DrawPointer(both, 8, 0, f);
    EXPECT_EQ(both.ops[0].a, wheel::WheelPoint(8, 60));
    const auto spot = std::find_if(both.ops.begin(), both.ops.end(), [](const DrawOp& o) { return o.kind == OpKind::Circle; });
    ASSERT_NE(spot, both.ops.end());
    EXPECT_EQ(spot->colour, wheel::colour::White);
    EXPECT_EQ(spot->pen, 10);
    EXPECT_EQ(spot->radius, 5);
    EXPECT_EQ(Count(both, OpKind::Circle), 5);
    EXPECT_EQ(Lines(both, f.pointer), 8 + 4);
    EXPECT_EQ(both.pen, 1);

    // angles a whole span apart draw the same pointer
    Canvas a, b;
    DrawPointer(a, 12, 3, Frame());
    DrawPointer(b, 12, 33, Frame());
    EXPECT_EQ(a.ops, b.ops);
}
