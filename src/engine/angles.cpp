/*
 * Turns pairs and triples of circle positions into midpoints, picture points and reflections, and
 * converts screen points into angles and lengths. Fractional results are worked out in double and
 * mostly become whole through the half-to-even helpers of the header. Midpoint and AngleOfPoint
 * write back through their reference arguments, so the caller's variables change. The random
 * generator is the only state kept between calls.
 */
#include "engine/angles.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace engine {

namespace {

// Quadrant of a rounded mean, as the far-point tests of Midpoint read it.
int32_t QuadrantOfRounded(double m) { return static_cast<int32_t>(RoundHalfEven64(m) / kQuadrant); }

// Rounding comes before the remainder, so a sum that rounds up to the full circle wraps: mean
// 647999.5 gives 1296000, then 0.
double FarPoint(double mean) {
    return static_cast<double>(RoundHalfEven64(mean + kHalfCircle) % kFullCircle);
}

}  // namespace

double Midpoint(Angle& a, Angle& b) {
    a %= kFullCircle;
    b %= kFullCircle;
    if (a == b) return a;

    const double m = (static_cast<double>(a) + static_cast<double>(b)) / 2.0;
    const int32_t qa = Quadrant(a);
    const int32_t qb = Quadrant(b);
    if (qa == qb) return m;

    const int32_t gap = std::abs(qa - qb);
    if (gap % 2 == 1) {
        // For quadrants 0 and 3 the plain mean can lie on the far side: 36000 and 1260000 average
        // 648000, so FarPoint gives 0.
        const int32_t qm = QuadrantOfRounded(m);
        if (qm == qa || qm == qb) return m;
        return FarPoint(m);
    }
    if (gap == 2) {
        // Two quadrants apart, the offsets inside the quadrants show whether the distance passes
        // half a circle: 36000 and 720000 have offsets 36000 and 72000, so the mean 378000 moves
        // to 1026000.
        const int32_t oa = a % kQuadrant;
        const int32_t ob = b % kQuadrant;
        if ((a >= b || oa >= ob) && (b >= a || ob >= oa) && (b >= a || ob > 161999 || oa <= 162000))
            return m;
        const int32_t wanted = (qa == 1 || qb == 1) ? 0 : 3;
        if (QuadrantOfRounded(m) == wanted) return m;
    }
    // Quadrants that only negative arguments reach (4 or 6 apart) fall through here too.
    return FarPoint(m);
}

Angle PicturePoint(Angle a, Angle b, Angle c) {
    // Wide arithmetic: callers pass sums of table cells that may exceed a circle.
    const int64_t sum = int64_t(a) + int64_t(b) - int64_t(c) + kFullCircle;
    // The added circle keeps the truncating remainder from going negative for arguments in
    // 0..1296000: 0 + 0 - 1296000 gives 0.
    return static_cast<Angle>(sum % kFullCircle);
}

Angle ReflectPoint(const ChartState& chart, Angle pos, int ring) {
    if (ring <= 1) {
        int64_t r = (-int64_t(pos)) % kFullCircle;
        if (r < 0) r += kFullCircle;
        // Half a turn more moves the mirror to the 90 degree axis: 324000 reflects to 972000, then
        // returns to 324000, a point on that axis.
        if (chart.AxisType == 1) {
            if (r + kHalfCircle < kFullCircle)
                r += kHalfCircle;
            else
                r -= kHalfCircle;
        }
        return static_cast<Angle>(r);
    }
    if (!ValidRing(ring)) return pos;
    const int64_t arc = chart.ChartPositions[ring][0];
    return static_cast<Angle>((int64_t(pos) + arc) % kFullCircle);
}

double FloorValue(double x) { return RoundHalfEvenToDouble(x - 0.5); }

int32_t CeilValue(double x) { return RoundHalfEven(x + 0.5); }

double SinDeg(double degrees) { return std::sin(degrees * kPi / 180.0); }

double CosDeg(double degrees) { return std::cos(degrees * kPi / 180.0); }

double AngleOfPoint(float& x, float& y, float centre) {
    // Screen y grows downward, so these offsets are positive to the left and upward.
    x = centre - x;
    y = centre - y;
    if (x == 0.0f && y > 0.0f) return 0.0;
    if (x > 0.0f && y == 0.0f) return 90.0;
    if (x == 0.0f && y < 0.0f) return 180.0;
    if (x < 0.0f && y == 0.0f) return 270.0;

    // atan covers only -90 to 90 degrees, so the signs pick the half below: offsets 100 and -100
    // give -45, then 135.
    double l = 0.0;
    if (!(x == 0.0f && y == 0.0f))
        l = std::atan(static_cast<double>(x) / static_cast<double>(y)) * 180.0 / kPi;
    if (y < 0.0f && x != 0.0f) return 180.0 + l;
    if (x < 0.0f && y > 0.0f) return 360.0 + l;
    return l;
}

int32_t Distance(float dx, float dy) {
    const double d = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
    // Tested before rounding, because RoundHalfEven would saturate an oversized length instead of
    // giving 0.
    if (!std::isfinite(d) || d > double(std::numeric_limits<int32_t>::max())) return 0;
    return RoundHalfEven(d);
}

int16_t RandomBetweenWith(int16_t lo, int16_t hi, float r) {
    double v = std::floor((double(hi) - double(lo)) * double(r) + double(lo));
    // A draw that rounds up to 1 (single precision) must still not reach hi.
    if (hi > lo) {
        if (v > double(hi) - 1.0) v = double(hi) - 1.0;
        if (v < double(lo)) v = double(lo);
    }
    return RoundHalfEven16(v);
}

int16_t RandomBetween(int16_t lo, int16_t hi) {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::random_device{}() ^
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())));
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    return RandomBetweenWith(lo, hi, draw(generator));
}

double ArcCos(double x) {
    // The negated test also catches NaN, and keeps the root below from being zero.
    if (!(std::fabs(x) < 1.0)) return 0.0;
    return std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0);
}

QString PadNumberText(double number) {
    const QString digits = QString::number(number, 'g', 15);
    // The rounded value decides, so 9.4 is padded and 9.5, which rounds to 10, is not.
    if (std::isfinite(number) && RoundHalfEvenToDouble(number) <= 9.0) return QStringLiteral("  ") + digits;
    return digits;
}

int16_t WheelRadiusOfPoint(double x, double angleDegrees) {
    const double s = SinDeg(angleDegrees);
    if (s == 0.0) return 0;
    const double r = RoundHalfEvenToDouble((250.0 - x) / s);
    // kPi is cut short, so the sine at 180 degrees is tiny rather than zero; the huge quotient it
    // gives for x = 150 ends here as 0.
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return 0;
    return static_cast<int16_t>(r);
}

// c weighs as much as a and b together: 0, 100 and 200 give 125.
int32_t PlainMidpointWithPoint(Angle a, Angle b, Angle c) {
    return RoundHalfEven(((double(a) + double(b)) / 2.0 + double(c)) / 2.0);
}

}  // namespace engine
