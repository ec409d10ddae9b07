#pragma once
// Debian's swetest as the outside oracle of the engine tests: a body's longitude
// asked by Julian day in universal time, true geometric positions like the engine's.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cmath>

namespace enginetest {

inline bool HaveSwetest() { return !QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty(); }

// Longitude in degrees of a library body (0 Sun, 1 Moon …) at a UT Julian day; NaN
// when swetest gives no number.
inline double SwetestLongitude(int sweBody, double jdUt) {
    QProcess p;
    p.start(QStringLiteral("swetest"),
            {QStringLiteral("-bj%1").arg(jdUt, 0, 'f', 8), QStringLiteral("-ut"), QStringLiteral("-p%1").arg(sweBody),
             QStringLiteral("-fl"), QStringLiteral("-head"), QStringLiteral("-true")});
    p.waitForFinished(20000);
    // Outside the data files' years swetest warns and falls back to the analytical
    // ephemeris, as the library does inside the engine: the number is the line that reads as one.
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        bool ok = false;
        const double v = line.trimmed().toDouble(&ok);
        if (ok) return v;
    }
    return NAN;
}

// Signed difference a - b of two longitudes in degrees, in arc-seconds folded into
// -180..180 degrees.
inline double ArcDiff(double aDeg, double bDeg) {
    double d = std::fmod((aDeg - bDeg) * 3600.0, 1296000.0);
    if (d > 648000) d -= 1296000;
    if (d < -648000) d += 1296000;
    return d;
}

}  // namespace enginetest
