/*
 * Turns longitudes into drawn dial degrees and drawn degrees into picture points; DialSpanOf
 * supplies the fold modulus to both angle functions, and its 0 makes them leave the angle
 * unfolded.
 */
#include "wheel/canvas.h"

#include "engine/angles.h"

#include <cmath>

namespace wheel {

Pt WheelPoint(double angleDegrees, double radius, double centre) {
    const double x = engine::RoundHalfEvenToDouble(radius - radius * engine::SinDeg(angleDegrees));
    const double y = engine::RoundHalfEvenToDouble(radius - radius * engine::CosDeg(angleDegrees));
    return {x + centre - radius, y + centre - radius};
}

int32_t DialSpanOf(double harmonic) {
    if (!std::isfinite(harmonic) || harmonic <= 0) return 0;
    const double span = 1296000.0 / harmonic;
    if (!std::isfinite(span) || span > 2e9) return 0;
    return engine::RoundHalfEven(span);
}

double DialAngleDeg(int64_t longitude, double harmonic) {
    const int32_t span = DialSpanOf(harmonic);
    if (span <= 0) return double(longitude % 1296000) / 3600.0;
    // With harmonic 8 the span is 162000: longitude 200000 folds to 38000 and is drawn at 38000 *
    // 8 / 3600 = 84.4 degrees.
    return double(longitude % span) * harmonic / 3600.0;
}

double DrawnFaceAngle(double p, double harmonic) {
    if (harmonic <= 1) return p;
    const int32_t span = DialSpanOf(harmonic);
    if (span <= 0) return p;
    const int64_t a = engine::RoundHalfEven64(p * 3600.0);
    return double(a % span) * harmonic / 3600.0;
}

}  // namespace wheel
