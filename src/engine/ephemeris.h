#pragma once
// The adapter between the chart tables and the Swiss Ephemeris: a local clock
// moment at a place becomes a universal-time Julian day, each factor's longitude
// becomes whole arc-seconds, and the sidereal option (Lahiri) is applied by
// subtracting the ayanamsa afterwards.
//
// Every function comes in two forms that differ only in how the date arrives:
// a date serial (whole days since 30 December 1899, Gregorian) or a typed
// year, month and day that may lie before the Gregorian reform (the YMD forms).
//
// Times are local clock hours, minutes and seconds (a second may be negative or
// past 59: it is simply summed); zone is in hours, east positive, daylight saving
// included; latitude and longitude are degrees, north and east positive.
// Library status codes are not examined: an unfilled result reads as zero.
#include "engine/chartstate.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace engine {

// --- time conversion ------------------------------------------------------

// Julian day of a typed date in universal time. Dates up to 4 October 1582 are
// read in the Julian calendar, later ones in the Gregorian; sets
// state.GregorianFlag to 1 or 0 accordingly. A day past the month's end counts on.
double JulianDayFromDate(ChartState& state, int year, int month, int day, int hour, int minute,
                         int second, double zone);
// The same, always in the Gregorian calendar; leaves GregorianFlag alone.
double JulianDayGregorian(int year, int month, int day, int hour, int minute, int second,
                          double zone);
// Julian day (UT) of a date serial and local clock time, as every date-serial
// function computes it: an hour below 0 after removing the zone borrows a day,
// an hour of 24 or more is passed on as it is.
double JulianDayFromSerial(int32_t dateSerial, int hour, int minute, int second, double zone);

// The date serial of a typed date's local day: the day may run outside its month,
// and dates up to 4 October 1582 are read in the Julian calendar (as
// JulianDayFromDate reads them).
int32_t TypedDateSerial(int year, int month, int day);
// The calendar date of a date serial as the typed boxes write it: Gregorian from
// the reform (15 October 1582) on, Julian before.
void TypedDateOfSerial(int32_t serial, int& year, int& month, int& day);

// --- one body ---------------------------------------------------------------

// Longitude of one factor in arc-seconds. Factors 1, 2, 22 (MC, AS, Vertex) come
// from the Placidus house call and are floored, never reduced; every other factor
// is a body of the library (0 and numbers outside the table compute the Sun),
// rounded, reduced, 0 read as 1296000. Sets state.RetroFlag[body] for library
// bodies 0..22. Exactly one library computation per call (besides the Julian
// day and, in sidereal mode, the ayanamsa).
Angle CalcBodyLongitude(ChartState& state, int body, int32_t dateSerial, int hour, int minute,
                        int second, double latitude, double longitude, double zone);
// The same call, also giving a library body's unrounded tropical longitude in
// degrees and its speed in degrees a day (both 0 for MC, AS, Vertex and for a
// date no ephemeris covers), for searches that predict where to look.
Angle CalcBodyLongitudeWithSpeed(ChartState& state, int body, int32_t dateSerial, int hour, int minute, int second,
                                 double latitude, double longitude, double zone, double& degrees, double& speed);
Angle CalcBodyLongitudeYMD(ChartState& state, int body, int year, int month, int day, int hour,
                           int minute, int second, double latitude, double longitude, double zone);

// --- whole ring -------------------------------------------------------------

// Fills ChartPositions[ring][1..22], MotionFlags[ring][1..22] and, for rings 0..2,
// the Vertex into LocalAxes[ring][5]. Factor 0 is not written. Planets lie in
// 1..1296000 (0 becomes 1296000); MC and AS are rounded. A ring outside the
// tables leaves everything untouched.
void CalcChartPositions(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                        int second, double latitude, double longitude, double zone);
// The typed-date form; also records ChartJulianDay[ring] for rings 0 and 1.
void CalcChartPositionsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                           int minute, int second, double latitude, double longitude, double zone);

// --- declinations (never sidereal; the place is not used) -------------------

// Declinations[ring][3..21], signed arc-seconds.
void CalcChartDeclinations(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                           int second, double latitude, double longitude, double zone);
void CalcChartDeclinationsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                              int minute, int second, double latitude, double longitude,
                              double zone);
// LuminaryDeclinations[ring][3..5]: Sun, Moon, node.
void CalcDeclinations(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                      int second, double latitude, double longitude, double zone);

// --- ayanamsa ---------------------------------------------------------------

// Lahiri ayanamsa of the moment in arc-seconds, whatever the sidereal option says.
Angle CalcAyanamsa(int32_t dateSerial, int hour, int minute, int second, double latitude,
                   double longitude, double zone);
Angle CalcAyanamsaYMD(ChartState& state, int year, int month, int day, int hour, int minute,
                      int second, double zone);

// --- shared with the house routines ------------------------------------------

// When state.Persession is 1 stores state.Ayanamsa (Lahiri) for jd and returns true:
// the positions are then sidereal. Positions are always computed tropically and
// the ayanamsa subtracted afterwards.
bool ApplySiderealOption(ChartState& state, double jdUt);
// value − Ayanamsa, plus 1296000 when negative.
inline Angle LessAyanamsa(Angle value, Angle ayanamsa) {
    Angle v = value - ayanamsa;
    return v < 0 ? v + kFullCircle : v;
}

// --- ephemeris files and uncovered dates ----------------------------------------

// Tells the library once in the calling thread where its data files are (Debian's
// /usr/share/libswe/ephe when present, else the library's default search), so that
// it keeps its files open between calls. Every call of the adapter does it first;
// calling it again does nothing.
void InitEphemeris();
QString DefaultEphemerisPath();

// When the data files do not cover a date the library's analytic ephemeris is used
// (about 3000 BC to AD 3000). Beyond that nothing can compute a position: the whole
// ring, the declinations or the one body keep their previous values (never the
// zero of an unfilled result), the failure is counted, and the handler hears the
// message below once each time computing turns from working to failing.
inline constexpr const char* kEphemerisUncoveredMessage =
    "ไม่สามารถคำนวณตำแหน่งดาวของวันเวลานี้ได้ เนื่องจากอยู่นอกช่วงที่ข้อมูลปฏิทินดาวครอบคลุม"
    " (ประมาณ 3000 ปีก่อน ค.ศ. ถึง ค.ศ. 3000)\r\nตำแหน่งดาวที่แสดงอยู่เป็นค่าเดิม ยังไม่ได้คำนวณใหม่";
uint64_t EphemerisFailureCount();
bool EphemerisFailing();
void SetEphemerisFailureHandler(std::function<void(const QString&)> handler);

// --- the library's calls --------------------------------------------------------
// Every call into the Swiss Ephemeris goes through these, one at a time behind one
// lock, and each sets what it needs of the library's shared modes first (the data
// path; the sidereal mode for the ayanamsa). So computations on chart copies may
// run on several threads at once (a long search on a worker while the user steps
// the date) and each gets the positions it would get alone.
namespace ephe {
inline constexpr int kJulianCalendar = 0;
inline constexpr int kGregorianCalendar = 1;
double JulDay(int year, int month, int day, double hour, int calendar);
void RevJul(double jd, int calendar, int& year, int& month, int& day, double& hour);
// The Julian days the library can compute at all (13201 BC to AD 17191).
inline constexpr double kLibraryFirstDay = -3026604.5;
inline constexpr double kLibraryLastDay = 7857139.5;
// A tropical position as the flags ask; false when the library reports an error
// (xx then holds what it gave) or the day lies outside its range.
bool CalcUt(double jd, int body, int32_t flags, double xx[6]);
// House cusps [1..12] and angles (ascmc[0] AS, [1] MC, [3] Vertex) of a house
// system letter; tropical.
void Houses(double jd, double latitude, double longitude, int system, double cusps[13], double ascmc[10]);
// The Lahiri ayanamsa in degrees at a universal-time Julian day.
double LahiriAyanamsa(double jd);
}  // namespace ephe

// Number of library position and house computations made through this adapter
// (swe_calc_ut and swe_houses/swe_houses_ex) since the start or the last reset;
// searches and benchmarks read it to count their ephemeris calls.
uint64_t EphemerisCallCount();
void ResetEphemerisCallCount();
// Counts one library computation made elsewhere in the engine (house routines).
void NoteEphemerisCall();

}  // namespace engine
