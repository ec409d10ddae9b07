#pragma once
// The process-wide chart tables: every ring's positions and the tables derived
// from them. The program owns one ChartState; engine functions take it (or the
// part they fill) by reference, so a test can build any chart by hand.
//
// Angles are whole arc-seconds in 32-bit signed integers (1296000 = 360 degrees).
// First index: chart ring (0 radix, 1 transit, 2 directed, 3 second directed,
// 6 secondary progressed; 4 and 5 are unused). Second index: FactorIndex 0..22.
//
// Every reader must check its indices (ValidRing, ValidFactor): a bad index keeps
// the caller's previous value, it never reads outside a table.
#include <QString>
#include <array>
#include <cstdint>

namespace engine {

using Angle = int32_t;

constexpr Angle kFullCircle = 1296000;
constexpr Angle kHalfCircle = 648000;
constexpr Angle kQuadrant = 324000;
constexpr Angle kSign = 108000;

constexpr int kRingCount = 7;    // rings 0..6
constexpr int kFactorCount = 23; // factors 0..22
constexpr int kPlaceFieldCount = 9;

// FactorIndex
enum Factor : int {
    AR = 0, MC = 1, AS = 2, SU = 3, MO = 4, NO = 5, ME = 6, VE = 7, MA = 8, JU = 9, SA = 10,
    UR = 11, NE = 12, PL = 13, CU = 14, HA = 15, ZE = 16, KR = 17, AP = 18, AD = 19, VU = 20,
    PO = 21, Vx = 22
};

// PlaceFields order of ChartPlaceFields and of every database row that holds a place.
enum PlaceField : int { LocationName = 0, Lat, NS, LatN, Long, EW, LongN, TZ, DST };

inline constexpr bool ValidRing(int ring) { return ring >= 0 && ring < kRingCount; }
inline constexpr bool ValidFactor(int f) { return f >= 0 && f < kFactorCount; }

template <typename T>
using RingTable = std::array<std::array<T, kFactorCount>, kRingCount>;

struct ChartState {
    // --- positions (ephemeris adapter, chart ring computation, directions)
    RingTable<Angle> ChartPositions{};
    RingTable<QString> MotionFlags{};          // "R", "D" (node moving forward) or empty
    std::array<QString, kFactorCount> RetroFlag{};  // of the last one-body computation
    RingTable<Angle> Declinations{};           // signed arc-seconds, factors 3..21
    RingTable<Angle> LuminaryDeclinations{};   // signed arc-seconds, factors 3..5
    std::array<double, 2> ChartJulianDay{};    // typed-date computations, rings 0..1
    int16_t GregorianFlag = 1;
    Angle Ayanamsa = 0;                        // Lahiri, of the last sidereal computation

    // --- derived tables (midpoint pass)
    RingTable<Angle> MirrorPositions{};
    std::array<std::array<std::array<Angle, kFactorCount>, kFactorCount>, kRingCount> MidpointTable{};
    RingTable<Angle> DialPositions{};
    RingTable<Angle> DialAngles{};
    RingTable<Angle> MirrorDialPositions{};
    RingTable<Angle> MirrorDialAngles{};

    // --- directions (what ring 2 holds, and the progressed points)
    int DirectionMode = 0;        // 0 solar arc V1, 1 V2, 2 lunar arc, 3 progression, 6 MC arc, 7..12
    Angle ProgressedMC = 0;
    Angle ProgressedAS = 0;       // 0..1295999
    Angle ProgressedMoon = 0;
    Angle SolarDayArc = 0;        // 0..1295999
    // Local axes of rings 0..2: 0 midpoint of LA and LM, 1 local meridian, 2 local
    // ascendant, 3 = 1296000 - [1], 4 = 1296000 - [2], 5 the Vertex.
    std::array<std::array<Angle, 6>, 3> LocalAxes{};
    // Where the sidereal zodiac's 0 Aries stands in the chart's own zodiac, rings 0..2:
    // the Lahiri ayanamsa of the ring's moment on a tropical chart (the ayanamsa
    // point, shown in place of the Vertex when DefaultAries asks).
    std::array<Angle, 3> AyanamsaPoints{};
    // Whether the ring's last computation left its ayanamsa point out: it works it out
    // only while DefaultAries is 1 (the library's true ayanamsa costs as much as a
    // body), so whoever turns the option on computes the rings that owe theirs. A ring
    // not computed yet owes nothing: its first computation will have the option.
    std::array<bool, 3> AyanamsaPointsOwed{};

    // --- houses (index 1..13; 13 repeats cusp 1; index 0 unused)
    std::array<std::array<Angle, 14>, kRingCount> HouseCusps{};
    // Where a factor starts counting as in the house: the cusp less a margin, 0..1295999.
    std::array<std::array<Angle, 14>, kRingCount> HouseStarts{};
    // MC (1), Ascendant (2) of a place at the chart moment, their midpoint (0).
    std::array<std::array<Angle, 3>, kRingCount> PlaceAngles{};
    std::array<Angle, 2> AtlasPlaceAngles{};   // LM (0), LA (1) of one atlas place

    // --- place and moment of rings 0 (radix) and 1 (transit)
    std::array<double, 2> ChartTimeZone{7.0, 7.0};
    std::array<double, 2> ChartPlaceLatitude{};
    std::array<double, 2> ChartPlaceLongitude{};
    std::array<std::array<QString, kPlaceFieldCount>, 2> ChartPlaceFields{};
    std::array<int16_t, 2> ChartHour{}, ChartMinute{}, ChartSecond{};
    std::array<int16_t, 2> ChartYear{}, ChartMonth{}, ChartDay{};

    // --- options the computations read (loaded from the settings by the shell)
    int Persession = 0;        // 1: sidereal (Lahiri) positions
    int AxisType = 0;          // reflection axis: 0 Aries-Libra, 1 Cancer-Capricorn
    int DefaultAries = 0;      // 1: the wheel shows the ayanamsa point in place of the Vertex
    double DialHarmonic = 1.0; // harmonic of the main wheel
    // Copied from shell::Options by shell::ApplyEngineOptions, the one place the options
    // in force reach the chart tables (defaults as stored on a first run).
    int OrbFactor = 1;                 // multiplier of single-factor orbs (1 or 2)
    int OrbPercent = 25;               // percent widening of MC and AS contacts
    int OrbSingle2230 = 1;             // 1: 22.5-degree module for single factors, 0: 45
    // Orbs in arc-seconds by aspect index 0..21, 22 the house-start margin, 23 the
    // orb of contacts with the directed ring (the shell loads them from the settings).
    std::array<Angle, 24> AspectOrbs{7500, 3900, 5700, 3900, 7500, 3900, 5700, 3900,
                                     7500, 2100, 2100, 5700, 7500, 3900, 3900, 7500,
                                     5700, 2100, 3900, 3900, 3900, 3900, 7500, 3900};
    // Aspect angles in degrees by aspect index 0..39 (filled by InitAspectTables).
    std::array<double, 40> AspectAngleTable{};
    int HouseWorld = 2;                // not 0: equal houses from AR put AR on cusp 7
    int DefaultHouseStar = 0;          // not 0: a focused factor marks cusp 4
    int DefaultLocalMeridian = 1;      // reference moment of the local axes
    int DefaultMeridianProgress = 0;   // not 0: progressed MC of the progressed chart
    int DefaultCheckMPperYear = 1;     // 1: MC and AS progress one degree a year
    int DefaultCheckASPjorn = 0;       // 1: ASp is the transit ascendant
    int LunarArcType = 0;              // 0: a day per year, else a day per synodic month
    int DefaultCheckPlanetaryEng = 0;  // 1: append the English picture texts
    // Read by the wheel: the one-degree ticks and the transit and directed tick rings,
    // the 72-degree marks (and the aspect circle's 72-degree family).
    int DefaultAxis45 = 1;
    int PicPlot72 = 0;
};

}  // namespace engine
