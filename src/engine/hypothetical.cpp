/*
 * Turns text sets of orbital elements into the place of a body seen from the Earth.
 * ReadElementSets parses the text, and Orbits keeps the usable sets with their rotations to the
 * J2000 equator worked out beforehand. A Frame built for one moment then joins an orbit's
 * heliocentric vector with that moment's Sun and Earth. From this TruePosition gives ecliptic
 * coordinates of date with speeds, and ApparentEquatorial gives right ascension and declination
 * after light time, deflection and aberration. Both draw on one heliocentric cache in the Frame,
 * so a body's orbit is solved once per moment.
 */
#include "engine/hypothetical.h"

#include "engine/digits.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace engine::hypothetical {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kArcSecond = kDegree / 3600.0;
// The Gaussian gravitational constant as a mean motion: degrees a day at 1 AU.
constexpr double kGaussDegreesPerDay = 0.9856076686;
// The speed of light in AU a day, and the Sun's GM / c^2 in AU (the deflection).
constexpr double kLightAuPerDay = 299792458.0 * 86400.0 / 149597870700.0;
constexpr double kSunGravityAu = 1.32712440041e20 / (299792458.0 * 299792458.0) / 149597870700.0;
// Closer to the Sun than this (seen from the Earth) the apparent position is the library's.
constexpr double kSunMarginDegrees = 1.0;

using Vec = std::array<double, 3>;

// Vectors are columns, so in a product of matrices the rightmost one acts first: Mul(Mul(a, b), v)
// equals Mul(a, Mul(b, v)).
Vec Mul(const Matrix& m, const Vec& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
Matrix Mul(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}
// The matrices here are rotations, so the transpose is also the inverse; Orbits relies on this to
// undo a precession.
Matrix Transposed(const Matrix& a) {
    Matrix t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
    return t;
}
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Scaled(const Vec& v, double f) { return {v[0] * f, v[1] * f, v[2] * f}; }
Vec Sum(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Difference(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// The vector must not be zero, as its length is the divisor.
Vec Unit(const Vec& v) { return Scaled(v, 1.0 / std::sqrt(Dot(v, v))); }

// Rotations of the frame about the x and the z axis by an angle in radians.
Matrix AboutX(double a) {
    // With the obliquity as the angle this carries equatorial coordinates to ecliptic ones, and
    // with its negative back again. At 90 degrees the vector (0, 1, 0) becomes (0, 0, -1).
    const double c = std::cos(a), s = std::sin(a);
    return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
Matrix AboutZ(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

// The precession's periodic terms: period (centuries), then the cosine and sine
// coefficients of the two coordinates (arc-seconds).
struct PeriodicTerm {
    double period, cosA, cosB, sinA, sinB;
};

// The ecliptic pole: P_A and Q_A.
constexpr double kEclipticPolynomial[2][4] = {
    {5851.607687, -0.1189000, -0.00028913, 0.000000101},
    {-1600.886300, 1.1689818, -0.00000020, -0.000000437},
};
// The polynomial constants and the cosine columns belong together: at t = 0 the first cosine
// column sums to -5851.607687 and cancels the constant 5851.607687, so the pole starts at its
// J2000 place. Changing a term on one side alone shifts the pole at every date.
constexpr PeriodicTerm kEclipticTerms[] = {
    {708.15, -5486.751211, -684.661560, 667.666730, -5523.863691},
    {2309.00, -17.127623, 2446.283880, -2354.886252, -549.747450},
    {1620.00, -617.517403, 399.671049, -428.152441, -310.998056},
    {492.20, 413.442940, -356.652376, 376.202861, 421.535876},
    {1183.00, 78.614193, -186.387003, 184.778874, -36.776172},
    {622.00, -180.732815, -316.800070, 335.321713, -145.278396},
    {882.00, -87.676083, 198.296701, -185.138669, -34.744450},
    {547.00, 46.140315, 101.135679, -120.972830, 22.885731},
};
// The equator pole: X_A and Y_A.
constexpr double kEquatorPolynomial[2][4] = {
    {5453.282155, 0.4252841, -0.00037173, -0.000000152},
    {-73750.930350, -0.7675452, -0.00018725, 0.000000231},
};
constexpr PeriodicTerm kEquatorTerms[] = {
    {256.75, -819.940624, 75004.344875, 81491.287984, 1558.515853},
    {708.15, -8444.676815, 624.033993, 787.163481, 7774.939698},
    {274.20, 2600.009459, 1251.136893, 1251.296102, -2219.534038},
    {241.45, 2755.175630, -1102.212834, -1257.950837, -2523.969396},
    {2309.00, -167.659835, -2660.664980, -2966.799730, 247.850422},
    {492.20, 871.855056, 699.291817, 639.744522, -846.485643},
    {396.10, 44.769698, 153.167220, 131.600209, -1393.124055},
    {288.90, -512.313065, -950.865637, -445.040117, 368.526116},
    {231.10, -819.415595, 499.754645, 584.522874, 749.045012},
    {1610.00, -538.071099, -145.188210, -89.756563, 444.704518},
    {620.00, -189.793622, 558.116553, 524.429630, 235.934465},
    {157.87, -402.922932, -23.923029, -13.549067, 374.049623},
    {220.30, 179.516345, -165.405086, -210.157124, -171.330180},
    {1200.00, -9.814756, 9.344131, -44.919798, -22.899655},
};
constexpr double kObliquityJ2000 = 84381.406;  // arc-seconds, the ecliptic pole's reference

// The two coordinates of a pole (radians) at t Julian centuries from J2000.
template <size_t N>
std::array<double, 2> Pole(double t, const double (&poly)[2][4], const PeriodicTerm (&terms)[N]) {
    double a = 0, b = 0;
    const double w = 2.0 * kPi * t;
    // A term repeats after its period: with 708.15, t = 708.15 centuries gives one full turn.
    for (const PeriodicTerm& term : terms) {
        const double angle = w / term.period, c = std::cos(angle), s = std::sin(angle);
        a += c * term.cosA + s * term.sinA;
        b += c * term.cosB + s * term.sinB;
    }
    // Adds the cubic part; power runs through 1, t, t^2 and t^3 because it is multiplied after
    // use.
    double power = 1.0;
    for (int i = 0; i < 4; ++i) {
        a += poly[0][i] * power;
        b += poly[1][i] * power;
        power *= t;
    }
    return {a * kArcSecond, b * kArcSecond};
}

// The nutation matrix (mean equator of date -> true) of the library's values.
Matrix Nutation(const std::array<double, 4>& n) {
    // Read from the right: n[1] turns the mean equator onto the ecliptic, n[2] shifts along the
    // ecliptic in longitude, and n[0] turns back onto the true equator. So n[1] acts as the mean
    // obliquity and n[0] as the true one, all in degrees.
    return Mul(Mul(AboutX(-n[0] * kDegree), AboutZ(-n[2] * kDegree)), AboutX(n[1] * kDegree));
}

// Reads a named epoch in either letter case or a plain Julian day number. False means the set
// cannot be used as a fixed orbit; an equinox of JDATE ends there too, since it moves with the
// date while Orbits works out its rotation once.
bool ReadEpoch(const QString& field, double& jd, bool equinox) {
    const QString f = AsciiDigits(field.trimmed());
    if (f.compare(QLatin1String("J1900"), Qt::CaseInsensitive) == 0) jd = kJ1900;
    else if (f.compare(QLatin1String("B1950"), Qt::CaseInsensitive) == 0) jd = kB1950;
    else if (f.compare(QLatin1String("J2000"), Qt::CaseInsensitive) == 0) jd = kJ2000;
    else if (equinox && f.compare(QLatin1String("JDATE"), Qt::CaseInsensitive) == 0) return false;
    else {
        bool ok = false;
        jd = f.toDouble(&ok);
        return ok && std::isfinite(jd);
    }
    return true;
}

// The whole field must be one number: "98.5 + 1.2 * T" fails, which marks the set as not plain.
bool ReadNumber(const QString& field, double& value) {
    bool ok = false;
    value = AsciiDigits(field.trimmed()).toDouble(&ok);
    return ok && std::isfinite(value);
}

}  // namespace

// A set's place in the result is the body index used later. Lines with fewer than nine fields take
// no place, but a set that cannot be used is still added with plain false, so the bodies after it
// keep their indices.
std::vector<Elements> ReadElementSets(const QString& text) {
    std::vector<Elements> sets;
    for (QString line : text.split(QLatin1Char('\n'))) {
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) line.truncate(hash);
        const QStringList f = line.split(QLatin1Char(','));
        if (f.size() < 9) continue;
        Elements e;
        e.name = f[8].trimmed();
        bool plain = ReadEpoch(f[0], e.epoch, false) && ReadEpoch(f[1], e.equinox, true);
        double* numbers[] = {&e.meanAnomaly, &e.semiAxis,   &e.eccentricity,
                             &e.perihelion,  &e.node,       &e.inclination};
        // ReadNumber stands before "&& plain" so that the remaining fields are still read after
        // one has failed.
        for (int i = 0; i < 6; ++i) plain = ReadNumber(f[2 + i], *numbers[i]) && plain;
        for (int i = 9; i < f.size(); ++i)
            if (!f[i].trimmed().isEmpty()) plain = false;  // "geo": a geocentric orbit
        // The solver handles ellipses alone: an eccentricity of 1 would make its divisors vanish,
        // and the mean motion needs the root of a positive axis.
        e.plain = plain && e.semiAxis > 0 && e.eccentricity >= 0 && e.eccentricity < 1;
        sets.push_back(e);
    }
    return sets;
}

// The first folder in the list that holds the file wins; the result is an empty string when none
// does. Empty parts are dropped, so "a::b" tries a and then b.
QString ElementFilePath(const QString& searchPath) {
    for (const QString& folder : searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QFileInfo file(QDir(folder), QStringLiteral("seorbel.txt"));
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}

// Rotation from the J2000 equator to the mean equator and equinox of the date. Its rows are the
// new axes in J2000 coordinates: the equinox, the direction 90 degrees along the equator, and the
// equator's pole. At J2000 it is the identity up to rounding.
Matrix Precession(double jdTT) {
    const double t = (jdTT - kJ2000) / 36525.0;
    const auto [p, q] = Pole(t, kEclipticPolynomial, kEclipticTerms);
    // The third coordinate follows from the pole being a unit vector; the max keeps a negative
    // value away from the root.
    const double z = std::sqrt(std::max(0.0, 1.0 - p * p - q * q));
    const double e0 = kObliquityJ2000 * kArcSecond;
    // The pole is given relative to the J2000 ecliptic, so it is tilted by the J2000 obliquity
    // into equatorial axes. With p = q = 0 it is (0, -sin e0, cos e0).
    const Vec ecliptic = {p, -q * std::cos(e0) - z * std::sin(e0), -q * std::sin(e0) + z * std::cos(e0)};
    const auto [x, y] = Pole(t, kEquatorPolynomial, kEquatorTerms);
    const Vec equator = {x, y, std::sqrt(std::max(0.0, 1.0 - x * x - y * y))};
    // The poles stand an obliquity apart, not a right angle, so their cross product is shorter
    // than 1 and needs Unit. The next product joins two perpendicular unit vectors and does not.
    const Vec equinox = Unit(Cross(equator, ecliptic));
    const Vec middle = Cross(equator, equinox);
    return {{{equinox[0], equinox[1], equinox[2]}, {middle[0], middle[1], middle[2]},
             {equator[0], equator[1], equator[2]}}};
}

// Pairs each set with the obliquity (degrees) at its own equinox under the same index and stops at
// the shortest of the three limits. A set that is not plain or has no finite obliquity is passed
// over without being marked in usable_.
Orbits::Orbits(const std::vector<Elements>& sets, const std::vector<double>& equinoxObliquity) {
    for (int i = 0; i < kBodyCount && i < int(sets.size()) && i < int(equinoxObliquity.size()); ++i) {
        const Elements& e = sets[size_t(i)];
        if (!e.plain || !std::isfinite(equinoxObliquity[size_t(i)])) continue;
        Orbit& o = orbits_[size_t(i)];
        o.elements = e;
        // Kepler's third law: the motion falls with the axis to the power 1.5. An axis of 4 AU
        // gives 0.9856076686 / 8 = 0.1232 degrees a day.
        o.meanMotion = kGaussDegreesPerDay / (e.semiAxis * std::sqrt(e.semiAxis));
        const Matrix toEquator = AboutX(-equinoxObliquity[size_t(i)] * kDegree);
        // From the ecliptic to the equator of the set's equinox, then back through the precession
        // to J2000. The exact comparison works for the name "J2000" because ReadEpoch stores
        // kJ2000 itself.
        o.toJ2000 = e.equinox == kJ2000 ? toEquator : Mul(Transposed(Precession(e.equinox)), toEquator);
        // The perihelion is counted from the node, within the orbit's plane, because Heliocentric
        // turns by it before the inclination and the node.
        const double w = e.perihelion * kDegree, inc = e.inclination * kDegree, node = e.node * kDegree;
        o.cw = std::cos(w);
        o.sw = std::sin(w);
        o.ci = std::cos(inc);
        o.si = std::sin(inc);
        o.cn = std::cos(node);
        o.sn = std::sin(node);
        usable_[size_t(i)] = true;
    }
}

// Position in AU and speed in AU a day from the Sun, on the J2000 equator. The index must be that
// of an orbit the constructor has filled.
void Orbits::Heliocentric(int index, double jdTT, double pos[3], double vel[3]) const {
    const Orbit& o = orbits_[size_t(index)];
    const Elements& e = o.elements;
    const double m = std::fmod(e.meanAnomaly + o.meanMotion * (jdTT - e.epoch), 360.0) * kDegree;
    // Newton's method for Kepler's equation, ea - e * sin(ea) = m, in radians and starting from
    // the mean anomaly. A circular orbit has a first step of 0 and stops at once; the limit of 50
    // ends the loop if rounding keeps the step above the threshold.
    double ea = m;
    for (int i = 0; i < 50; ++i) {
        const double step = (ea - e.eccentricity * std::sin(ea) - m) / (1.0 - e.eccentricity * std::cos(ea));
        ea -= step;
        if (std::fabs(step) < 1e-15) break;
    }
    const double root = std::sqrt(1.0 - e.eccentricity * e.eccentricity);
    // Speed of the eccentric anomaly in radians a day, greatest at perihelion; the velocity below
    // is the derivative of xp and yp through it.
    const double rate = o.meanMotion * kDegree / (1.0 - e.eccentricity * std::cos(ea));
    const double xp = e.semiAxis * (std::cos(ea) - e.eccentricity), yp = e.semiAxis * root * std::sin(ea);
    const double vxp = -e.semiAxis * std::sin(ea) * rate, vyp = e.semiAxis * root * std::cos(ea) * rate;
    // Perihelion, inclination and node carry the orbit's plane onto the ecliptic of its equinox.
    const auto onEcliptic = [&o](double px, double py) {
        const double x1 = px * o.cw - py * o.sw, y1 = px * o.sw + py * o.cw;
        const double y2 = y1 * o.ci, z2 = y1 * o.si;
        return Vec{x1 * o.cn - y2 * o.sn, x1 * o.sn + y2 * o.cn, z2};
    };
    const Vec p = Mul(o.toJ2000, onEcliptic(xp, yp)), v = Mul(o.toJ2000, onEcliptic(vxp, vyp));
    for (int i = 0; i < 3; ++i) {
        pos[i] = p[size_t(i)];
        vel[i] = v[size_t(i)];
    }
}

// nutationBefore must belong to the moment kSpeedStep days before jdTT, because the two matrices
// are subtracted to get the turning rate of the axes.
Frame::Frame(const MomentInputs& in) : in_(in) {
    const Matrix now = Mul(Nutation(in.nutation), Precession(in.jdTT));
    const Matrix before = Mul(Nutation(in.nutationBefore), Precession(in.jdTT - kSpeedStep));
    const Matrix toEcliptic = AboutX(in.nutation[0] * kDegree);
    toEquator_ = now;
    toDate_ = Mul(toEcliptic, now);
    Matrix change{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) change[i][j] = (now[i][j] - before[i][j]) / kSpeedStep;
    toDateSpeed_ = Mul(toEcliptic, change);
}

// The cache is keyed by the body index alone, so one Frame must be used with the same Orbits
// throughout.
const Frame::Helio& Frame::heliocentric(const Orbits& orbits, int index) const {
    Helio& h = helio_[size_t(index)];
    if (!h.known) {
        orbits.Heliocentric(index, in_.jdTT, h.pos, h.vel);
        h.known = true;
    }
    return h;
}

// Geometric place without light time, on the true ecliptic and equinox of date: longitude,
// latitude (degrees) and distance (AU), then their changes per day. Sun and Earth vectors must
// share one origin and the J2000 equatorial axes of the orbit.
void Frame::TruePosition(const Orbits& orbits, int index, double xx[6]) const {
    const Helio& h = heliocentric(orbits, index);
    const double* hp = h.pos;
    const double* hv = h.vel;
    const Vec geo = {hp[0] + in_.sun[0] - in_.earth[0], hp[1] + in_.sun[1] - in_.earth[1],
                     hp[2] + in_.sun[2] - in_.earth[2]};
    const Vec geoSpeed = {hv[0] + in_.sun[3] - in_.earth[3], hv[1] + in_.sun[4] - in_.earth[4],
                          hv[2] + in_.sun[5] - in_.earth[5]};
    const Vec x = Mul(toDate_, geo);
    // Product rule: the body's own motion in the axes of date plus the motion that comes from the
    // axes turning.
    const Vec v = Sum(Mul(toDate_, geoSpeed), Mul(toDateSpeed_, geo));
    const double xy2 = x[0] * x[0] + x[1] * x[1], xy = std::sqrt(xy2), r = std::sqrt(xy2 + x[2] * x[2]);
    double lon = std::atan2(x[1], x[0]) / kDegree;
    // atan2 gives -180 to 180, so -30 becomes 330.
    if (lon < 0) lon += 360.0;
    xx[0] = lon;
    xx[1] = std::atan2(x[2], xy) / kDegree;
    xx[2] = r;
    xx[3] = (x[0] * v[1] - x[1] * v[0]) / xy2 / kDegree;
    xx[4] = (v[2] * xy2 - x[2] * (x[0] * v[0] + x[1] * v[1])) / (r * r * xy) / kDegree;
    xx[5] = Dot(x, v) / r;
}

// Returns false, with xx untouched, when the body stands too near the Sun; the caller must then
// get the place elsewhere. On success the three speeds are set to 0, not computed.
bool Frame::ApparentEquatorial(const Orbits& orbits, int index, double xx[6]) const {
    const Helio& h = heliocentric(orbits, index);
    const double* hp = h.pos;
    const double* hv = h.vel;
    const Vec earth = {in_.earth[0], in_.earth[1], in_.earth[2]};
    const Vec sun = {in_.sun[0], in_.sun[1], in_.sun[2]};
    const Vec helio = {hp[0], hp[1], hp[2]}, helioSpeed = {hv[0], hv[1], hv[2]};
    const Vec sunSpeed = {in_.sun[3], in_.sun[4], in_.sun[5]};
    // Light time: the body and the Sun as they stood when the light left.
    Vec fromSun = helio, p = Difference(Sum(helio, sun), earth);
    // The distance sets the light time and the light time changes the distance, hence the
    // repetition. At 40 AU tau is 40 / 173.14 = 0.231 days. Body and Sun are moved back in a
    // straight line while the Earth stays at the moment itself.
    for (int i = 0; i < 3; ++i) {
        const double tau = std::sqrt(Dot(p, p)) / kLightAuPerDay;
        fromSun = Difference(helio, Scaled(helioSpeed, tau));
        p = Difference(Sum(fromSun, Difference(sun, Scaled(sunSpeed, tau))), earth);
    }
    const double distance = std::sqrt(Dot(p, p));
    Vec u = Scaled(p, 1.0 / distance);
    const Vec sunDirection = Unit(Difference(sun, earth));
    // This test must precede the deflection, whose divisor 1 + Dot(q, e) nears 0 for a body behind
    // the Sun. The clamp keeps rounding from pushing the cosine beyond 1, where acos has no value.
    if (std::acos(std::clamp(Dot(u, sunDirection), -1.0, 1.0)) < kSunMarginDegrees * kDegree) return false;
    // The Sun's deflection of the light.
    const Vec e = Scaled(sunDirection, -1.0);
    const double sunDistance = std::sqrt(Dot(Difference(earth, sun), Difference(earth, sun)));
    const Vec q = Unit(fromSun);
    // For a body at right angles to the Earth as seen from the Sun, Dot(q, e) is 0 and g is about
    // 2e-8 radians at 1 AU, or 0.004 arc-seconds.
    const double g = 2.0 * kSunGravityAu / sunDistance / (1.0 + Dot(q, e));
    u = Unit(Sum(u, Scaled(Difference(Scaled(e, Dot(u, q)), Scaled(q, Dot(e, u))), g)));
    // Annual aberration, relativistic.
    const Vec beta = Scaled({in_.earth[3], in_.earth[4], in_.earth[5]}, 1.0 / kLightAuPerDay);
    // beta is the Earth's velocity as a fraction of the speed of light, about 0.0001, which shifts
    // the direction by up to some 20 arc-seconds. It follows the deflection because the light is
    // bent before it meets the moving Earth.
    const double inverseGamma = std::sqrt(1.0 - Dot(beta, beta)), ub = Dot(u, beta);
    u = Scaled(Sum(Scaled(u, inverseGamma), Scaled(beta, 1.0 + ub / (1.0 + inverseGamma))), 1.0 / (1.0 + ub));
    const Vec w = Mul(toEquator_, u);
    double ra = std::atan2(w[1], w[0]) / kDegree;
    if (ra < 0) ra += 360.0;
    xx[0] = ra;
    xx[1] = std::asin(std::clamp(w[2] / std::sqrt(Dot(w, w)), -1.0, 1.0)) / kDegree;
    xx[2] = distance;
    xx[3] = xx[4] = xx[5] = 0.0;
    return true;
}

}  // namespace engine::hypothetical
