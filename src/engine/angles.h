#pragma once
// Arithmetic of positions on the zodiac circle, shared by every table, formula,
// search and dial. Positions are whole arc-seconds (Angle, 1296000 = 360 degrees).
//
// Whole-number rules used throughout the engine:
//  - Div / Mod truncate toward zero; a remainder takes the sign of the dividend
//    (Mod(-100, 1296000) == -100).
//  - A fractional value becomes a whole number by rounding to the nearest, halves
//    to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
//  - Degree trigonometry uses kPi, not the full double constant, so results match
//    the positions users have recorded over the years.
#include "engine/chartstate.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

constexpr double kPi = 3.1415926535;

// Nearest whole value as a double, halves to even; NaN and infinities pass through.
inline double RoundHalfEvenToDouble(double x) {
    if (!std::isfinite(x)) return x;
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    // An exact half: the even neighbour (a half is never above 2^52, so f fits).
    return (static_cast<int64_t>(f) & 1) == 0 ? f : f + 1.0;
}

namespace detail {
template <typename T>
inline T RoundClamped(double x) {
    // A value outside the target type would have been an overflow error that the
    // caller skipped; here it saturates instead (NaN gives 0), never undefined.
    if (std::isnan(x)) return 0;
    const double r = RoundHalfEvenToDouble(x);
    if (r <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}
}  // namespace detail

// Half-to-even rounding into 32-bit (the usual table cell), 64-bit and 16-bit.
// Out-of-range values saturate; NaN gives 0.
inline int32_t RoundHalfEven(double x) { return detail::RoundClamped<int32_t>(x); }
inline int64_t RoundHalfEven64(double x) { return detail::RoundClamped<int64_t>(x); }
inline int16_t RoundHalfEven16(double x) { return detail::RoundClamped<int16_t>(x); }

// Truncating quotient and remainder. A zero divisor gives 0 (the step is skipped
// rather than crashing); the one overflowing quotient (min / -1) saturates.
template <typename T>
constexpr T Div(T a, T b) {
    if (b == 0) return 0;
    if (b == T(-1) && a == std::numeric_limits<T>::min()) return std::numeric_limits<T>::max();
    return a / b;
}
template <typename T>
constexpr T Mod(T a, T b) {
    if (b == 0 || b == T(-1)) return 0;
    return a % b;
}

// Quadrant 0..3 of a position in 0..1295999 (truncating, so negatives give 0 or less).
constexpr int32_t Quadrant(int32_t a) { return a / kQuadrant; }

// Midpoint on the shorter arc, in arc-seconds; may end in .5 (callers that store it
// round half to even). Leaves a and b reduced: a := a mod 1296000, b := b mod 1296000.
// Exact oppositions give the plain mean; the far point is always whole.
double Midpoint(Angle& a, Angle& b);

namespace detail {
// Half of `twice` rounded half to even (floor for negatives too): a half rounds to
// its even neighbour.
constexpr int64_t HalfToEven(int64_t twice) {
    const int64_t k = twice >> 1;
    return (twice & 1) ? k + (k & 1) : k;
}
}  // namespace detail

// RoundedMidpointOf for two positions already on the circle (0 <= a, b < 1296000): the
// mean on the shorter arc, the far point beyond half a circle.
inline int32_t RoundedMidpointOnCircle(Angle a, Angle b) {
    if (a == b) return a;
    const int64_t sum = int64_t(a) + int64_t(b);
    const int32_t gap = a > b ? a - b : b - a;
    return int32_t(gap <= kHalfCircle ? detail::HalfToEven(sum) : detail::HalfToEven(sum + kFullCircle) % kFullCircle);
}

// RoundHalfEven(Midpoint(a, b)) in whole numbers: the tables fill hundreds of cells
// a ring, and this form costs a fraction of the double one. Same reductions of a and b.
// RoundedMidpointOf leaves its arguments alone.
inline int32_t RoundedMidpointOf(Angle a, Angle b) {
    a %= kFullCircle;
    b %= kFullCircle;
    if (a >= 0 && b >= 0) return RoundedMidpointOnCircle(a, b);
    if (a == b) return a;
    const int64_t sum = int64_t(a) + int64_t(b);
    // Negative arguments keep the quadrant rules' reading.
    const int64_t mean = detail::HalfToEven(sum);
    const int32_t qa = Quadrant(a), qb = Quadrant(b);
    if (qa == qb) return int32_t(mean);
    const auto far = [&] { return int32_t(detail::HalfToEven(sum + 2 * int64_t(kHalfCircle)) % kFullCircle); };
    const int32_t qm = int32_t(mean / kQuadrant);
    const int32_t gap = qa > qb ? qa - qb : qb - qa;
    if (gap % 2 == 1) return qm == qa || qm == qb ? int32_t(mean) : far();
    if (gap == 2) {
        const int32_t oa = a % kQuadrant, ob = b % kQuadrant;
        if ((a >= b || oa >= ob) && (b >= a || ob >= oa) && (b >= a || ob > 161999 || oa <= 162000))
            return int32_t(mean);
        if (qm == ((qa == 1 || qb == 1) ? 0 : 3)) return int32_t(mean);
    }
    return far();
}
inline int32_t RoundedMidpoint(Angle& a, Angle& b) {
    a %= kFullCircle;
    b %= kFullCircle;
    return RoundedMidpointOf(a, b);
}

// The picture point a + b - c, in 0..1295999 for arguments in 0..1296000.
Angle PicturePoint(Angle a, Angle b, Angle c);

// Reflected point. Rings 0 and 1: the mirror across the axis at AxisType * 90
// degrees, in 0..1295999. Directed rings (> 1): pos plus the ring's direction arc
// ChartPositions[ring][0], mod 1296000 (callers pass the natal reflected point).
// A ring outside the tables gives pos unchanged.
Angle ReflectPoint(const ChartState& chart, Angle pos, int ring);

// floor(x) for non-whole x; a whole x gives x when even, x - 1 when odd.
double FloorValue(double x);
// ceiling(x) for non-whole x; a whole x gives x when even, x + 1 when odd.
int32_t CeilValue(double x);

double SinDeg(double degrees);
double CosDeg(double degrees);

// Angle in degrees (0 <= a < 360) of a screen point about (centre, centre), counter-
// clockwise from the top. Leaves x := centre - x and y := centre - y, the offsets
// that callers then pass to Distance. The centre itself gives 0.
double AngleOfPoint(float& x, float& y, float centre);

// Length of an offset, rounded half to even; 0 when it cannot be formed.
int32_t Distance(float dx, float dy);

// A random whole number in lo..hi-1 (never hi) for hi > lo.
int16_t RandomBetween(int16_t lo, int16_t hi);
// The same for a given draw r in [0, 1); RandomBetween feeds it a fresh draw.
int16_t RandomBetweenWith(int16_t lo, int16_t hi, float r);

// --- helpers kept with the module although no window calls them

// arccos in radians; 0 where the formula fails (|x| >= 1).
double ArcCos(double x);
// The number as text, with two blanks in front when it is 9 or less.
QString PadNumberText(double number);
// The wheel radius of a point from its screen x and its angle; 0 when undefined.
int16_t WheelRadiusOfPoint(double x, double angleDegrees);
// ((a + b) / 2 + c) / 2 rounded, a plain numeric mean without the shorter-arc rule.
int32_t PlainMidpointWithPoint(Angle a, Angle b, Angle c);

}  // namespace engine
