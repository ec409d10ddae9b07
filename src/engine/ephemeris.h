#pragma once
// The adapter between the chart tables and the Swiss Ephemeris: a local clock
// moment at a place becomes a universal-time Julian day, each factor's longitude
// becomes whole arc-seconds, and the sidereal option (Lahiri) is applied by
// subtracting the ayanamsa afterwards.
//
// Every function comes in two forms that differ only in how the date arrives:
// a date serial (whole days since 30 December 1899, Gregorian) or a typed
// year, month and day that may lie before the Gregorian reform (the YMD forms);
// the main ones also at an EphemerisMoment already converted (the At forms).
//
// Times are local clock hours, minutes and seconds (a second may be negative or
// past 59: it is simply summed); zone is in hours, east positive, daylight saving
// included; latitude and longitude are degrees, north and east positive.
// Library status codes are not examined: an unfilled result reads as zero.
#include "engine/chartstate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
// That conversion in two steps: the Gregorian date and universal-time hours the
// library is handed (worked out here, without a library call; two clock texts of
// one moment, "11:90:00" and "12:30:00", give the same), then the library's Julian
// day of them.
struct UniversalDate {
    int year = 1899, month = 12, day = 30;
    double hours = 0;
    auto operator<=>(const UniversalDate&) const = default;
};
UniversalDate UniversalDateOfSerial(int32_t dateSerial, int hour, int minute, int second, double zone);
double JulianDayOf(const UniversalDate& date);

// The date serial of a typed date's local day: the day may run outside its month,
// and dates up to 4 October 1582 are read in the Julian calendar (as
// JulianDayFromDate reads them).
int32_t TypedDateSerial(int year, int month, int day);
// The calendar date of a date serial as the typed boxes write it: Gregorian from
// the reform (15 October 1582) on, Julian before.
void TypedDateOfSerial(int32_t serial, int& year, int& month, int& day);

// --- one moment ---------------------------------------------------------------

// A moment (a universal-time Julian day at a place) and what the library answered
// for it, so that whatever is computed at one moment asks the library once: the
// house calls by system letter (MC, Ascendant and Vertex from the Placidus one),
// the Lahiri ayanamsa, and what the hypothetical bodies of the moment need (ΔT,
// nutation, the Earth and the Sun). A ring computation or one step of a search
// holds one; nothing is kept beyond it.
class EphemerisMoment {
public:
    EphemerisMoment(double jdUt, double latitude, double longitude);
    ~EphemerisMoment();
    EphemerisMoment(const EphemerisMoment&) = delete;
    EphemerisMoment& operator=(const EphemerisMoment&) = delete;

    double JulianDay() const { return jd_; }
    double Latitude() const { return latitude_; }
    double Longitude() const { return longitude_; }
    // The house cusps [1..12] and angles (ascmc[0] AS, [1] MC, [3] Vertex) of a
    // system letter at the moment's place; tropical.
    void Houses(int system, double cusps[13], double ascmc[10]);
    // The Lahiri ayanamsa in arc-seconds (0..1295999).
    Angle Ayanamsa();
    // A library body as swe_calc_ut(jd, body, flags) gives it (xx zeroed first);
    // false when nothing can compute it. Asked again, the same answer without a
    // library call. The hypothetical bodies are computed by the adapter
    // (engine/hypothetical.h) where it agrees with the library.
    bool Calc(int body, int32_t flags, double xx[6]);
    // Room for this many answers at once: a chart ring asks for some forty (each
    // body's position and declination); a one-body moment asks for one or two.
    void ExpectAnswers(size_t count) { bodies_.reserve(count); }

private:
    struct HouseAnswer {
        int system = 0;
        double cusps[13] = {};
        double ascmc[10] = {};
    };
    struct BodyAnswer {
        int body = 0;
        int32_t flags = 0;
        bool ok = false;
        double xx[6] = {};
    };
    struct Hypothetical;
    bool Compute(int body, int32_t flags, double xx[6]);
    double jd_, latitude_, longitude_;
    std::vector<BodyAnswer> bodies_;
    std::array<HouseAnswer, 2> houses_{};
    int houseCount_ = 0;
    bool haveAyanamsa_ = false;
    Angle ayanamsa_ = 0;
    std::unique_ptr<Hypothetical> hypothetical_;  // made when a hypothetical body is asked
};

// --- one body ---------------------------------------------------------------

// Longitude of one factor in arc-seconds. Factors 1, 2, 22 (MC, AS, Vertex) come
// from the Placidus house call and are floored, never reduced; every other factor
// is a body of the library (0 and numbers outside the table compute the Sun),
// rounded, reduced, 0 read as 1296000. Sets state.RetroFlag[body] for library
// bodies 0..22. One library computation per call (besides the Julian day and,
// in sidereal mode, the ayanamsa); a hypothetical body asks instead for what its
// moment needs (ΔT, nutation, the Earth and the Sun).
Angle CalcBodyLongitude(ChartState& state, int body, int32_t dateSerial, int hour, int minute,
                        int second, double latitude, double longitude, double zone);
// The same call, also giving a library body's unrounded tropical longitude in
// degrees and its speed in degrees a day (both 0 for MC, AS, Vertex and for a
// date no ephemeris covers), for searches that predict where to look.
Angle CalcBodyLongitudeWithSpeed(ChartState& state, int body, int32_t dateSerial, int hour, int minute, int second,
                                 double latitude, double longitude, double zone, double& degrees, double& speed);
Angle CalcBodyLongitudeYMD(ChartState& state, int body, int year, int month, int day, int hour,
                           int minute, int second, double latitude, double longitude, double zone);
// The same at a moment already converted: bodies computed at one moment share its
// house call and ayanamsa. degrees and speed as above when given.
Angle CalcBodyLongitudeAt(ChartState& state, int body, EphemerisMoment& moment, double* degrees = nullptr,
                          double* speed = nullptr);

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
// Either form at a moment already converted (typedDate: the typed-date form's
// Vertex rule; ChartJulianDay is the caller's).
void CalcChartPositionsAt(ChartState& state, int ring, EphemerisMoment& moment, bool typedDate);

// --- declinations (never sidereal; the place is not used) -------------------

// Declinations[ring][3..21], signed arc-seconds.
void CalcChartDeclinations(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                           int second, double latitude, double longitude, double zone);
void CalcChartDeclinationsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                              int minute, int second, double latitude, double longitude,
                              double zone);
// The same at a moment already converted.
void CalcChartDeclinationsAt(ChartState& state, int ring, EphemerisMoment& moment);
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
bool ApplySiderealOption(ChartState& state, EphemerisMoment& moment);
// value − Ayanamsa, plus 1296000 when negative.
inline Angle LessAyanamsa(Angle value, Angle ayanamsa) {
    Angle v = value - ayanamsa;
    return v < 0 ? v + kFullCircle : v;
}

// --- ephemeris files and uncovered dates ----------------------------------------

// Tells the library once in the calling thread where its data files are (Debian's
// /usr/share/libswe/ephe when present, else the library's default search), so that
// it keeps its files open between calls. Every call of the adapter does it first;
// calling it again does nothing. The first call in the program also reads the
// hypothetical bodies' element sets from the file the library reads and checks each
// body against the library once; a body that does not agree (a set the adapter does
// not compute, another file, the library's built-in set) stays the library's.
void InitEphemeris();
QString DefaultEphemerisPath();
// Whether the adapter computes the hypothetical body 40..47 itself.
bool HypotheticalBodyComputedHere(int body);
// The hypothetical bodies (40..47) the adapter would compute from an element file:
// those whose sets it computes and that agree with the library (which reads its
// own file) at two moments.
std::vector<int> HypotheticalBodiesAgreeing(const QString& elementFile);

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
// The same at a Julian day in terrestrial time; the flags the library used, or a
// negative number for an error or a day outside its range. fileDays, when given,
// receives the first and last Julian day of the planet file the call read (0 and 0
// when it read none).
int32_t Calc(double jdTT, int body, int32_t flags, double xx[6], double* fileDays = nullptr);
// ΔT in days at a universal-time Julian day, for the ephemeris the flags name.
double DeltaT(double jdUt, int32_t flags);
// House cusps [1..12] and angles (ascmc[0] AS, [1] MC, [3] Vertex) of a house
// system letter; tropical.
void Houses(double jd, double latitude, double longitude, int system, double cusps[13], double ascmc[10]);
// The Lahiri ayanamsa in degrees at a universal-time Julian day.
double LahiriAyanamsa(double jd);

// While one lives, the thread's body, delta T and house computations are kept by their
// arguments, and a moment asked again is answered from them without the library
// (the answers stay for later scopes, a few thousand at most). The chart session
// computes its rings inside one: a redraw of all rings asks for the moments it asked
// before, and a directed ring's noon search for the same days while its degree holds.
class KeptAnswers {
public:
    KeptAnswers();
    ~KeptAnswers();
    KeptAnswers(const KeptAnswers&) = delete;
    KeptAnswers& operator=(const KeptAnswers&) = delete;
};

// One library call as a trace keeps it: the function and its arguments.
struct TracedCall {
    enum Kind : int { JulDay, RevJul, CalcUt, Calc, DeltaT, Houses, Ayanamsa };
    Kind kind = CalcUt;
    double args[5] = {};
    bool operator==(const TracedCall&) const = default;
};
// While a trace lives, every library call its thread makes through these functions
// is recorded in it (benchmarks and tests count what a computation asks of the
// library). Traces nest: the innermost records.
class CallTrace {
public:
    CallTrace();
    ~CallTrace();
    CallTrace(const CallTrace&) = delete;
    CallTrace& operator=(const CallTrace&) = delete;
    const std::vector<TracedCall>& calls() const { return calls_; }
    // The calls that ask again what an earlier call of the trace asked.
    size_t repeated() const;
    void record(const TracedCall& call) { calls_.push_back(call); }

private:
    std::vector<TracedCall> calls_;
    CallTrace* outer_ = nullptr;
};
}  // namespace ephe

// Number of position and house computations made through this adapter since the
// start or the last reset: library calls (swe_calc_ut, swe_houses) and the
// hypothetical bodies the adapter computes in place of one; an answer a moment
// already had is not counted. Searches and benchmarks read it to count their
// ephemeris calls.
uint64_t EphemerisCallCount();
void ResetEphemerisCallCount();
// Counts one library computation made elsewhere in the engine (house routines).
void NoteEphemerisCall();

}  // namespace engine
