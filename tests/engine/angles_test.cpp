/*
 * Pins down the rounding, midpoint, reflection, trigonometry and random helpers for angles held as
 * whole arc seconds, 1296000 to a circle. Most tests run a table of inputs with hand-worked
 * results, so a changed tie, sign or limit shows up as one named case. The midpoint tests build on
 * each other: Midpoint is compared with an independent shorter-arc rule, and the whole-number
 * forms are then compared with Midpoint. Midpoint and AngleOfPoint write back through their
 * arguments, so callers pass scratch copies and some checks read those copies afterwards.
 */
#include "engine/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace engine;

namespace {

// The shorter-arc rule that holds for arguments in 0..1296000.
double ShorterArcMidpoint(int32_t a, int32_t b) {
    a %= 1296000;
    b %= 1296000;
    // Without this early return the result would be the same, since equal points have themselves
    // as mean; it just keeps the trivial case apart.
    if (a == b) return a;
    // Converting before adding keeps the half: 5 and 648004 give 324004.5.
    const double mean = (double(a) + double(b)) / 2.0;
    // Exactly 180 degrees apart counts as near, so 324000 and 972000 give their plain mean,
    // 648000.
    if (std::abs(a - b) <= 648000) return mean;
    // The far point is rounded before it is reduced. For 0 and 1295999 the mean 647999.5 becomes
    // 1295999.5, rounds to 1296000 and wraps to 0; reducing first would leave 1296000, which is
    // off the circle.
    return double(int64_t(RoundHalfEvenToDouble(mean + 648000)) % 1296000);
}

}  // namespace

TEST(WholeNumbers, RoundingHalfToEvenAndTruncation) {
    struct Case { double x; int32_t expect; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {324004.5, 324004}, {324005.5, 324006},
        {1e12, std::numeric_limits<int32_t>::max()}, {-1e12, std::numeric_limits<int32_t>::min()},
        {std::nan(""), 0},
    };
    for (auto c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.expect) << c.x;
    // The tie rounds to the even 32768, one more than 16 bits hold, and is then clamped.
    EXPECT_EQ(RoundHalfEven16(32767.5), 32767);
    EXPECT_EQ(RoundHalfEven16(-40000.0), -32768);
    EXPECT_EQ(RoundHalfEven64(5000000000.5), 5000000000LL);

    // Division truncates toward zero, where a floor would give -1. Quotient and remainder stay
    // consistent: -5400 is -1 * 3600 - 1800.
    EXPECT_EQ(Div(-100, 324000), 0);
    EXPECT_EQ(Div(-5400, 3600), -1);
    EXPECT_EQ(Mod(-5400, 3600), -1800);
    EXPECT_EQ(Mod(-100, 1296000), -100);
    EXPECT_EQ(Div(7, 0), 0);
    EXPECT_EQ(Mod(7, 0), 0);
    // The true quotient 2147483648 does not fit in int32_t, and the built-in operators have
    // undefined behaviour here, as they do for a zero divisor. The helpers return fixed values
    // instead.
    EXPECT_EQ(Div(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mod(std::numeric_limits<int32_t>::min(), -1), 0);
}

// Checks the returned point and also the reduced arguments that Midpoint leaves behind. The far
// point comes back whole, while a near midpoint may keep its half.
TEST(Midpoint, EdgeCasesAndReduction) {
    struct Case { int32_t a, b; double expect; int32_t aAfter, bAfter; } cases[] = {
        {0, 648000, 324000, 0, 648000},
        {648000, 0, 324000, 648000, 0},
        {324000, 972000, 648000, 324000, 972000},
        {1, 648002, 972002, 1, 648002},          // far point of 90:00:01.5, half to even
        {5, 648004, 324004.5, 5, 648004},        // the half stays
        {0, 1295999, 0, 0, 1295999},             // 359:59:59.5 rounds to 360 and reduces
        {1296000, 0, 0, 0, 0},
        {1296000, 648000, 324000, 0, 648000},
        {100, 1295900, 0, 100, 1295900},
        {1295900, 100, 0, 1295900, 100},
        {2592100, 100, 100, 100, 100},           // both reduce to the same point
        {0, 36000, 18000, 0, 36000},
        {1290000, 6000, 0, 1290000, 6000},
        {161999, 809998, 485998.5, 161999, 809998}, // quadrants two apart, just under 180 degrees
        {809998, 161999, 485998.5, 809998, 161999},
        {162001, 810002, 1134002, 162001, 810002},  // just over 180 degrees: far point, whole
    };
    for (auto c : cases) {
        int32_t a = c.a, b = c.b;
        EXPECT_EQ(Midpoint(a, b), c.expect) << c.a << " / " << c.b;
        EXPECT_EQ(a, c.aAfter) << c.a << " / " << c.b;
        EXPECT_EQ(b, c.bAfter) << c.a << " / " << c.b;
    }
}

TEST(Midpoint, FollowsShorterArcRuleOverTheWholeCircle) {
    std::vector<int32_t> edges;
    for (int32_t q = 0; q <= 4; ++q)
        for (int32_t off : {-2, -1, 0, 1, 2})
            for (int32_t half : {0, 161999, 162000, 162001}) {
                const int32_t v = q * 324000 + half + off;
                // ShorterArcMidpoint stands as the reference for 0..1296000, so candidates such as
                // -2 are dropped. Offsets overlap (161999 + 1 and 162000 + 0), which merely
                // repeats a pair.
                if (v >= 0 && v <= 1296000) edges.push_back(v);
            }
    for (int32_t a : edges)
        for (int32_t b : edges) {
            int32_t x = a, y = b;
            // The reference gets a and b, not x and y, because Midpoint may already have reduced x
            // and y and the evaluation order of the two calls is not fixed.
            ASSERT_EQ(Midpoint(x, y), ShorterArcMidpoint(a, b)) << a << " / " << b;
        }

    // The fixed seed repeats the same generator sequence on each run, so a failing pair can be
    // reproduced.
    std::mt19937 gen(1234);
    std::uniform_int_distribution<int32_t> pos(0, 1296000);
    for (int i = 0; i < 200000; ++i) {
        const int32_t a = pos(gen), b = pos(gen);
        int32_t x = a, y = b;
        ASSERT_EQ(Midpoint(x, y), ShorterArcMidpoint(a, b)) << a << " / " << b;
    }
}

// The whole-number form the tables use gives the rounded double midpoint and the same
// reductions: every quadrant edge and half against every other, both signs, beyond a
// circle, and random pairs.
TEST(Midpoint, RoundedFormIsTheRoundedMidpoint) {
    std::vector<int32_t> values;
    for (int32_t q = -5; q <= 8; ++q)
        for (int32_t off : {-2, -1, 0, 1, 2})
            for (int32_t half : {0, 161999, 162000, 162001}) values.push_back(q * 324000 + half + off);
    // ASSERT_EQ returns from the lambda, not from the test, so the loops carry on with the
    // remaining pairs after a mismatch.
    const auto check = [](int32_t a, int32_t b) {
        // Each form gets its own copies, so that the reductions left in u, v can be compared with
        // those in x, y.
        int32_t x = a, y = b, u = a, v = b;
        const int32_t plain = RoundHalfEven(Midpoint(x, y));
        ASSERT_EQ(RoundedMidpoint(u, v), plain) << a << " / " << b;
        ASSERT_EQ(u, x) << a << " / " << b;
        ASSERT_EQ(v, y) << a << " / " << b;
    };
    for (int32_t a : values)
        for (int32_t b : values) check(a, b);
    // Every place on the circle against its opposite and its neighbours there.
    for (int32_t a = 0; a <= 1296000; a += 499)
        for (int32_t d = -3; d <= 3; ++d) {
            check(a, (a + 648000 + d) % 1296000);
            check((a + 648000 + d) % 1296000, a);
        }
    std::mt19937 gen(4321);
    std::uniform_int_distribution<int32_t> pos(-2600000, 2600000);
    for (int i = 0; i < 300000; ++i) check(pos(gen), pos(gen));
    // The shortcut for two places on the circle (the midpoint pass's) is the same.
    const auto onCircle = [](int32_t a, int32_t b) {
        int32_t x = a, y = b;
        ASSERT_EQ(RoundedMidpointOnCircle(a, b), RoundHalfEven(Midpoint(x, y))) << a << " / " << b;
    };
    // The shortcut is tried with 0..1295999. The full circle 1296000 is left out, as it would
    // first have to be reduced to 0.
    for (int32_t a : values)
        for (int32_t b : values)
            if (a >= 0 && a < 1296000 && b >= 0 && b < 1296000) onCircle(a, b);
    for (int32_t a = 0; a < 1296000; a += 499)
        for (int32_t d = -3; d <= 3; ++d) onCircle(a, (a + 648000 + d) % 1296000);
    std::uniform_int_distribution<int32_t> place(0, 1295999);
    for (int i = 0; i < 300000; ++i) onCircle(place(gen), place(gen));
}

// Truncation makes quadrant 0 reach from -323999 to 323999, and results are not folded into the
// circle: -1296100 reduces to -100, and its midpoint with 0 is -50. For -700000 and 0 the mean
// -350000 moves half a circle on, to 298000.
TEST(Midpoint, NegativeArgumentsKeepTruncatingRemainder) {
    struct Case { int32_t a, b; double expect; int32_t aAfter; } cases[] = {
        {-100, 100, 0, -100},                // same quadrant 0: plain mean
        {-400000, 100, -199950, -400000},    // neighbouring quadrants -1 and 0
        {-1000000, 1000000, 648000, -1000000}, // six quadrants apart: far point
        {-700000, 0, 298000, -700000},       // two apart, neither rule holds: far point
        {-1296100, 0, -50, -100},            // reduction keeps the sign
    };
    for (auto c : cases) {
        int32_t a = c.a, b = c.b;
        EXPECT_EQ(Midpoint(a, b), c.expect) << c.a << " / " << c.b;
        EXPECT_EQ(a, c.aAfter) << c.a;
    }
}

// The point is a + b - c brought into 0..1295999, so 0 + 0 - 100 gives 1295900. The last case has
// a sum of 4294967294, which needs 64-bit arithmetic.
TEST(PicturePoint, ReducesIntoOneCircle) {
    struct Case { int32_t a, b, c, expect; } cases[] = {
        {100, 200, 300, 0}, {1296000, 1296000, 0, 0}, {0, 0, 1296000, 0},
        {0, 0, 100, 1295900}, {1295999, 1295999, 1, 1295997}, {36000, 72000, 18000, 90000},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0,
         int32_t((2LL * std::numeric_limits<int32_t>::max() + 1296000) % 1296000)},
    };
    for (auto c : cases) EXPECT_EQ(PicturePoint(c.a, c.b, c.c), c.expect) << c.a << "+" << c.b << "-" << c.c;
}

// Rings -1, 0 and 1 mirror the position: axis 0 gives 1296000 - pos and axis 1 gives 648000 - pos,
// wrapped into the circle. Rings 2 and 3 add the arc stored at index 0 of that ring instead.
TEST(ReflectPoint, AxesAndDirectedRings) {
    ChartState chart;
    chart.ChartPositions[2][0] = 108000;  // a 30-degree arc
    // The backward arc is stored as its complement, 1188000, so adding it and dropping a full
    // circle takes 30 degrees away: 108000 + 1188000 ends at 0.
    chart.ChartPositions[3][0] = 1296000 - 108000;
    struct Case { int axis; int32_t pos; int ring; int32_t expect; } cases[] = {
        {0, 100, 0, 1295900}, {1, 100, 0, 647900}, {0, 1296000, 0, 0}, {1, 1296000, 0, 648000},
        {1, 648000, 0, 0}, {0, 0, 1, 0}, {1, 324000, 1, 324000}, {1, 972000, 1, 972000},
        {0, 324000, -1, 972000},
        {0, 1260000, 2, 72000},   // 350 degrees + 30 = 20 degrees
        {1, 1260000, 2, 72000},   // the axis plays no part in directed rings
        {0, 108000, 3, 0},
        {0, -500000, 2, -392000}, // no correction of a negative value
        {0, 5000, 7, 5000},       // no such ring: unchanged
        {0, 5000, 100, 5000},
    };
    for (auto c : cases) {
        chart.AxisType = c.axis;
        EXPECT_EQ(ReflectPoint(chart, c.pos, c.ring), c.expect)
            << "axis " << c.axis << " pos " << c.pos << " ring " << c.ring;
    }
}

TEST(FloorCeil, WholeNumbersDependOnParity) {
    struct Case { double x; double floor; int32_t ceil; } cases[] = {
        {3.0, 2, 4}, {3.2, 3, 4}, {4.0, 4, 4}, {2.0, 2, 2}, {2.2, 2, 3}, {-0.2, -1, 0},
        {-1.0, -2, 0}, {-2.0, -2, -2}, {2453371.5, 2453371, 2453372}, {59.9833, 59, 60},
    };
    for (auto c : cases) {
        EXPECT_EQ(FloorValue(c.x), c.floor) << c.x;
        EXPECT_EQ(CeilValue(c.x), c.ceil) << c.x;
    }
}

TEST(DegreeTrig, UsesTheShortPiConstant) {
    const double shortPi = 3.1415926535;
    EXPECT_DOUBLE_EQ(SinDeg(30), std::sin(30 * shortPi / 180));
    EXPECT_DOUBLE_EQ(CosDeg(60), std::cos(60 * shortPi / 180));
    // With the full constant sin 180 would be about 1e-16.
    EXPECT_NEAR(SinDeg(180), 8.979e-11, 1e-13);
    // The constant falls about 8.979e-11 short of pi; at 90 degrees half of that shortfall
    // remains.
    EXPECT_NEAR(CosDeg(90), 4.4897e-11, 1e-14);
}

// With y growing downward, 0 is straight up and 90 is to the left. The arguments are overwritten
// with centre minus point, so (250, 100) leaves (0, 150); the centre itself gives angle 0.
TEST(AngleOfPoint, CounterClockwiseFromTopAndLeavesOffsets) {
    struct Case { float x, y; double expect; float dx, dy; } cases[] = {
        {250, 100, 0, 0, 150}, {100, 250, 90, 150, 0}, {250, 400, 180, 0, -150},
        {400, 250, 270, -150, 0}, {250, 250, 0, 0, 0},
        {100, 100, 45, 150, 150}, {100, 400, 135, 150, -150},
        {400, 400, 225, -150, -150}, {400, 100, 315, -150, 150},
    };
    for (auto c : cases) {
        float x = c.x, y = c.y;
        EXPECT_NEAR(AngleOfPoint(x, y, 250), c.expect, 1e-6) << c.x << "," << c.y;
        EXPECT_EQ(x, c.dx);
        EXPECT_EQ(y, c.dy);
    }
    float x = 100, y = 400;
    const double a = AngleOfPoint(x, y, 250);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 360.0);
    // Relies on the call above having turned x and y into the offsets 150 and -150, whose length
    // is 212.13.
    EXPECT_EQ(Distance(x, y), 212);
}

// A length too large for the result gives 0, unlike RoundHalfEven, which clamps to the nearest
// limit.
TEST(Distance, RoundsHalfToEvenAndNeverFails) {
    struct Case { float dx, dy; int32_t expect; } cases[] = {
        {3, 4, 5}, {0, 0, 0}, {-3, -4, 5}, {0.5f, 0, 0}, {1.5f, 0, 2}, {2.5f, 0, 2},
        {3e38f, 3e38f, 0}, {std::numeric_limits<float>::infinity(), 0, 0},
    };
    for (auto c : cases) EXPECT_EQ(Distance(c.dx, c.dy), c.expect) << c.dx << "," << c.dy;
}

TEST(RandomBetween, NeverReachesTheUpperBound) {
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(RandomBetweenWith(1, 8038, 0.0f), 1);
    EXPECT_EQ(RandomBetweenWith(1, 8038, justBelowOne), 8037);
    EXPECT_EQ(RandomBetweenWith(1, 8038, 1.0f), 8037);  // a draw rounded up to 1
    EXPECT_EQ(RandomBetweenWith(-32768, 32767, justBelowOne), 32766);
    // An empty range returns the lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(RandomBetweenWith(5, 5, 0.7f), 5);

    // The starting values lie outside the possible draws, so the first draw replaces both.
    int lowest = 9000, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const int r = RandomBetween(1, 8038);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 8037);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, highest);  // successive calls give new draws
}

TEST(ModuleHelpers, RarelyUsedFunctions) {
    EXPECT_EQ(ArcCos(1.0), 0.0);
    // Gives 0 at -1 as well, where std::acos gives pi; 2.0 lies outside the domain and would be
    // NaN there.
    EXPECT_EQ(ArcCos(-1.0), 0.0);
    EXPECT_EQ(ArcCos(2.0), 0.0);
    EXPECT_NEAR(ArcCos(0.5), std::acos(0.5), 1e-12);
    EXPECT_NEAR(ArcCos(-0.5), std::acos(-0.5), 1e-12);

    EXPECT_EQ(PadNumberText(5), QStringLiteral("  5"));
    EXPECT_EQ(PadNumberText(9), QStringLiteral("  9"));
    EXPECT_EQ(PadNumberText(10), QStringLiteral("10"));

    // The results agree with the offset from 250 divided by the sine of the angle: 100 / 1 is 100.
    // At angle 0 the sine is 0 and the result is 0.
    EXPECT_EQ(WheelRadiusOfPoint(150, 90), 100);
    EXPECT_EQ(WheelRadiusOfPoint(250, 0), 0);
    EXPECT_EQ(WheelRadiusOfPoint(0, 1e-9), 0);  // beyond 16 bits

    // Takes the mean of a and b, then the mean of that and c, rounding once at the end: 0, 2, 1
    // gives (1 + 1) / 2 = 1. Nothing is reduced to the circle or switched to the far point, and
    // the sum of two largest values must not overflow.
    struct Case { int32_t a, b, c, expect; } cases[] = {
        {0, 0, 1, 0}, {0, 0, 3, 2}, {0, 2, 1, 1}, {1296000, 0, 0, 324000},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0, 1073741824},
    };
    for (auto c : cases) EXPECT_EQ(PlainMidpointWithPoint(c.a, c.b, c.c), c.expect) << c.a << "," << c.b << "," << c.c;
}
