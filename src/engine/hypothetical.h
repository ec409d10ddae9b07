#pragma once
// The hypothetical bodies 40..47 (Cupido .. Poseidon), computed here from the orbital
// elements the library reads from its element file, instead of one library call per
// body (each of which opens and parses that file again).
//
// The orbits are Kepler ellipses about the Sun with the Gaussian mean motion,
// referred to the equinox the file names; the position is carried to the J2000
// frame with the long-term precession of Vondrák, Capitaine & Wallace (2011, A&A
// 534, A22), taken geocentric with the library's Earth and Sun of the moment, and
// then carried to the moment's frame with the same precession and the library's
// nutation:
//  - true positions (no light time, aberration or deflection), ecliptic of date,
//    with the longitude's speed (what the rings ask with flags 274);
//  - apparent positions (light time, the Sun's deflection, aberration), equatorial
//    of date (what the declinations ask with flags 2048).
// Longitudes and declinations agree with the library's to a few micro-arc-seconds
// over 1800..2200, so their rounded arc-seconds are the library's; the longitude's
// speed agrees to about 1e-9 degrees a day. Within a degree of the Sun the
// library's deflection differs from the plain formula: there the apparent position
// is left to the library.
//
// Nothing here calls the library: the caller supplies what the moment needs
// (MomentInputs) and the element sets it read once.
#include <QString>

#include <array>
#include <vector>

namespace engine::hypothetical {

inline constexpr int kFirstBody = 40;   // the library's number of Cupido
inline constexpr int kBodyCount = 8;    // Cupido .. Poseidon
inline constexpr double kJ1900 = 2415020.0;
inline constexpr double kB1950 = 2433282.42345905;
inline constexpr double kJ2000 = 2451545.0;
// The step (days) of the backward difference that gives the frame's turning speed.
inline constexpr double kSpeedStep = 1e-4;

// One element set as the file gives it: Julian days (TT), degrees, AU.
struct Elements {
    double epoch = 0;          // of the mean anomaly
    double equinox = 0;        // the equinox the angles refer to
    double meanAnomaly = 0;    // at the epoch
    double semiAxis = 0;
    double eccentricity = 0;
    double perihelion = 0;     // argument of perihelion
    double node = 0;           // longitude of the ascending node
    double inclination = 0;
    QString name;
    // False for the forms computed only by the library: a term in T, the equinox of
    // the date, a geocentric orbit, or a field that is not a number.
    bool plain = false;
};

// The element sets of a file's text in their order; '#' starts a comment, lines
// without elements are skipped.
std::vector<Elements> ReadElementSets(const QString& text);

// The element file the library reads for a data path: the first folder of the
// ':'-separated path that holds it; an empty path searches the library's default
// folders. Empty when no folder holds it (the library then uses its built-in set).
QString ElementFilePath(const QString& ephemerisPath);

// What the library gives for one moment.
struct MomentInputs {
    double jdTT = 0;                     // Julian day, terrestrial time
    // True obliquity, mean obliquity, nutation in longitude and in obliquity
    // (degrees), at jdTT and kSpeedStep days before it.
    std::array<double, 4> nutation{};
    std::array<double, 4> nutationBefore{};
    // Barycentric positions (AU) and velocities (AU/day), ICRS equatorial, geometric.
    std::array<double, 6> earth{};
    std::array<double, 6> sun{};
};

using Matrix = std::array<std::array<double, 3>, 3>;

// The precession matrix from the J2000 mean equator and equinox to the mean
// equator and equinox of a Julian day (TT).
Matrix Precession(double jdTT);

// The eight orbits, ready to compute.
class Orbits {
public:
    Orbits() = default;
    // Takes the first kBodyCount sets; the mean obliquity of each set's equinox
    // (degrees) comes from the caller (the library's).
    Orbits(const std::vector<Elements>& sets, const std::vector<double>& equinoxObliquity);
    bool usable(int index) const { return index >= 0 && index < kBodyCount && usable_[index]; }
    void disable(int index) { if (index >= 0 && index < kBodyCount) usable_[index] = false; }

    // Heliocentric position (AU) and velocity (AU/day) in the J2000 equatorial frame.
    void Heliocentric(int index, double jdTT, double pos[3], double vel[3]) const;

private:
    struct Orbit {
        Elements elements;
        Matrix toJ2000{};      // the equinox's ecliptic to the J2000 equator
        double meanMotion = 0; // degrees a day
        // Cosine and sine of the perihelion, the inclination and the node, the
        // fixed angles of the orbit's plane.
        double cw = 1, sw = 0, ci = 1, si = 0, cn = 1, sn = 0;
    };
    std::array<Orbit, kBodyCount> orbits_{};
    std::array<bool, kBodyCount> usable_{};
};

// The frame of one moment, built once and used for every body at it.
class Frame {
public:
    explicit Frame(const MomentInputs& in);
    // Longitude, latitude (degrees), distance (AU) and their speeds a day: true
    // position, ecliptic and equinox of date.
    void TruePosition(const Orbits& orbits, int index, double xx[6]) const;
    // Right ascension, declination (degrees) and distance (AU): apparent position,
    // true equator and equinox of date; speeds 0. False within a degree of the Sun.
    bool ApparentEquatorial(const Orbits& orbits, int index, double xx[6]) const;

private:
    // A body's heliocentric place at the frame's moment, computed once for its
    // position and its declination.
    struct Helio {
        bool known = false;
        double pos[3] = {}, vel[3] = {};
    };
    const Helio& heliocentric(const Orbits& orbits, int index) const;

    MomentInputs in_;
    mutable std::array<Helio, kBodyCount> helio_{};
    Matrix toDate_{};       // J2000 equator -> true ecliptic of date
    Matrix toDateSpeed_{};  // its change a day, the ecliptic's obliquity held
    Matrix toEquator_{};    // J2000 equator -> true equator of date
};

}  // namespace engine::hypothetical
