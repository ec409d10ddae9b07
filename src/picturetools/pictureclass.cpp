/*
 * Tests a candidate longitude X against a point P in arc-seconds and names the angle between them.
 * MatchClass reduces both by the class module for the orb test, but takes aspect and level from
 * the unreduced difference. SectorAngle works apart from it, on the full circle in 22.5-degree
 * sectors. Nothing is stored between calls.
 */
#include "picturetools/pictureclass.h"

#include <cmath>
#include <cstdlib>

namespace picturetools {

namespace {
Angle Tolerance(int orbMinutes) { return Angle(orbMinutes) * 60 + 30; }

Angle Mod(Angle v, Angle m) {
    v %= m;
    return v < 0 ? v + m : v;
}

// The whole number nearest to v, halves to even.
int64_t RoundHalfEven(double v) { return int64_t(std::nearbyint(v)); }
}  // namespace

bool OrbPasses(Angle d, Angle module, int orbMinutes) {
    const Angle t = Tolerance(orbMinutes);
    return d <= t || d >= module - t;
}

ClassMatch MatchClass(Angle X, Angle P, int harmonicClass, int orbMinutes) {
    ClassMatch m;
    m.module = ModuleOfClass(harmonicClass);
    const Angle M = m.module;
    const Angle e = Mod(X, M), g = Mod(P, M);
    Angle d = std::llabs(e - g);
    int64_t n = RoundHalfEven(double(std::llabs(X - P) + 7200) / double(M));
    if (M == kModule45) {
        if (n > 8) n -= 8;
        m.aspect = int(n);
        m.level = (n == 0 || n == 8) ? 0 : n == 4 ? 1 : (n == 2 || n == 6) ? 2 : 3;
    } else {
        // In the 22.5 module an odd n is an odd multiple of 22.5 degrees (aspect 9); an even n is
        // halved to its 45-degree index, so n = 6 gives 3.
        if (n % 2 != 0) {
            m.aspect = 9;
        } else {
            if (n > 16) n -= 16;
            m.aspect = int(n / 2);
        }
        m.level = 4;
    }
    m.kept = m.level <= harmonicClass && OrbPasses(d, M, orbMinutes);
    // The offset: within the tolerance directly, across the module's end when it
    // passed there; a candidate outside the orb keeps its plain difference.
    m.offset = e - g;
    // Example at orb 5 (tolerance 330): e = 100 and g = 161950 give d = 161850, past 161670, so d
    // becomes 150 and the offset +150.
    if (d > Tolerance(orbMinutes) && d >= M - Tolerance(orbMinutes)) {
        d = M - d;
        m.offset = e > g ? e - g - M : e - g + M;
    }
    m.distance = d;
    return m;
}

double SectorAngle(Angle X, Angle P) {
    const Angle diff = Mod(X - P, kCircle);
    // A difference close to the full circle gives u = 16, and the 360 degrees from it come back to
    // 0 below.
    const int64_t u = (diff + 40501) / 81000;
    double a = 22.5 * double(u);
    if (a > 180) a -= 360;
    return a;
}

QString SectorAngleText(double a) {
    return QString::asprintf("%05.1f", std::fabs(a)) + (a < 0 ? QLatin1Char('1') : QLatin1Char('0'));
}

double SignedAspectAngle(int aspect) {
    if (aspect < 0 || aspect > 9) return 0;
    const double angle = aspect == 9 ? 22.5 : 45.0 * aspect;
    return angle > 180 ? angle - 360 : angle;
}

}  // namespace picturetools
