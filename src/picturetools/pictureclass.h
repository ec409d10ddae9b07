#pragma once
// The class rule of the picture lists: a candidate longitude X against a target
// point P (arc-seconds, 1296000 a circle) in the 45-degree module (classes 0..3) or
// the 22.5-degree module (class 4), the orb test in whole arc-minutes, the signed
// offset and the sector angle. Every picture tool and the analysis windows test
// their candidates with these.
#include "engine/angles.h"

#include <QString>

namespace picturetools {

using engine::Angle;

constexpr Angle kCircle = 1296000;
constexpr Angle kModule45 = 162000;     // 45 degrees
constexpr Angle kModule225 = 81000;     // 22.5 degrees
constexpr int kSemiSquareClass = 3;
constexpr int kModule225Class = 4;

// The module of a class: 22.5 degrees for class 4, else 45.
constexpr Angle ModuleOfClass(int harmonicClass) { return harmonicClass == kModule225Class ? kModule225 : kModule45; }

// The orb test: d (0..M) within orb x 60 + 30 arc-seconds of 0 or of M.
bool OrbPasses(Angle d, Angle module, int orbMinutes);

struct ClassMatch {
    bool kept = false;        // the level is within the class and the orb test passed
    int aspect = 0;           // R: 0..8 the multiples of 45 degrees (0, 45 ... 360), 9 the odd multiples of 22.5
    int level = 0;            // 0 conjunction/opposition-free 0 and 360, 1 opposition, 2 squares, 3 the 45 family, 4 the 22.5 module
    Angle module = kModule45; // M
    Angle distance = 0;       // d: the distance from the point within the module (across its end when it passed there)
    Angle offset = 0;         // s: |s| = d, negative when the picture lies before the point
};

// X against P for the class (0..4) and orb (arc-minutes).
ClassMatch MatchClass(Angle X, Angle P, int harmonicClass, int orbMinutes);

// The sector angle a of X against P in degrees: a multiple of 22.5 in (-180, 180],
// negative for a picture before the point.
double SectorAngle(Angle X, Angle P);
// Its text: |a| as "000.0" followed by "1" when a is negative, else "0" (022.50, 157.51).
QString SectorAngleText(double a);
// The aspect angle of index R in degrees, less 360 when above 180 (225 is -135).
double SignedAspectAngle(int aspect);

}  // namespace picturetools
