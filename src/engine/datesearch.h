#pragma once
// Searches along time with the ephemeris: the day after birth on which the
// solar arc reaches a given arc, the local time at which the transit MC reaches
// the Sun, the moment a transiting body enters a sign, and the year of life in
// which a factor directed by the solar arc reaches a point.
//
// Each search returns exactly the moment that stepping its grid (days, hours,
// minutes, seconds, or 30-day steps for the slow bodies) one step at a time would
// find, but it skips the steps that cannot hold the answer: where the quantity is
// monotonic it brackets and bisects, elsewhere it jumps as far as the body's
// greatest speed allows. Every loop is bounded; a target not reached inside the
// search window is "not found" and nothing is changed.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/directions.h"

#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Calendar days of life per unit of progressed time (one day after birth
// standing for one year of life).
constexpr double kArcDaysPerDay = 365.242199074;
constexpr double kArcDaysPerHour = 15.218424961416666;
constexpr double kArcDaysPerMinute = 0.2536404160236111;
constexpr double kArcDaysPerSecond = 0.004227340267060185;

// Splits "D:M:S" into the arc in arc-seconds, (3600 D + 60 M + S) mod 1296000,
// and D as typed. False for a text that is not three whole numbers.
bool ParseArcText(const QString& text, Angle& arc, int& degrees);

// Days after the birth date at which the progressed Sun has travelled the arc
// (progressed Sun minus natal Sun, plus 360 degrees when negative). nullopt for a
// text that is not D:M:S or when the arc is not reached within the search window.
std::optional<int32_t> SolarArcToDays(ChartState& state, const BirthMoment& birth,
                                      const QString& arcText);
std::optional<int32_t> SolarArcToDays(ChartState& state, const ChartView& view,
                                      const QString& arcText);
// The small-arc companions: arcs of 301..3600 and below 300 arc-seconds.
std::optional<int32_t> SolarArcDaysFromHour(ChartState& state, const BirthMoment& birth, Angle arc);
std::optional<int32_t> SolarArcDaysFromBirth(ChartState& state, const BirthMoment& birth, Angle arc);

// SolarArcToDays for many arcs at once (arc-seconds in 0..1295999, any order;
// the search windows pass their relations' arcs rising): entry i is exactly what
// SolarArcToDays gives for FormatDegMinSec(arcs[i]), nullopt where it gives none
// and for an arc outside 0..1295999. Arcs above one degree share the samples of
// the progressed Sun, one a day of progression over the arcs' stretch, and
// predict where each arc is first reached from them; only an arc whose second
// the samples cannot decide with a wide margin, and whose two possible seconds
// give different days, asks the ephemeris (once), and
// where the samples are not smooth (a gap in the ephemeris files, a step of the
// rounded sidereal ayanamsa, a failed computation) the arc is searched alone.
std::vector<std::optional<int32_t>> SolarArcsToDays(ChartState& state, const BirthMoment& birth,
                                                    std::span<const Angle> arcs);

// SolarArcsToDays asked batch after batch on one chart (a search dating its
// relations a run at a time, rising): the samples of the progressed Sun taken for
// one batch serve the next, and each batch gives what SolarArcsToDays gives. The
// state must outlive it.
class SolarArcDates {
public:
    SolarArcDates(ChartState& state, const BirthMoment& birth);
    ~SolarArcDates();
    SolarArcDates(const SolarArcDates&) = delete;
    SolarArcDates& operator=(const SolarArcDates&) = delete;

    std::vector<std::optional<int32_t>> operator()(std::span<const Angle> arcs);

    // The solar arc at a progressed moment, exactly SolarArcOfMoment's value, read
    // from the same samples without asking the library; nullopt where they cannot
    // tell it (a typed birth, the sidereal zodiac, a moment outside the samples or
    // next to a stretch they do not trust, a Sun within a hair of half an
    // arc-second): the caller then asks the library. The first call takes the
    // samples round the birth; the others add those round their moments.
    std::optional<Angle> arcOf(const ProgressedClock& moment);

private:
    struct Samples;
    ChartState& state_;
    BirthMoment birth_;
    std::unique_ptr<Samples> samples_;
};

// The local clock time ("h:m:s", plain numbers) at the transit place on
// day/month/Buddhist-era year at which the MC reaches the Sun. A culmination
// outside the scanned 11:01..15:01 gives the time at that edge (11:0:1, 15:2:2),
// which the windows write into the time box as they would any other.
QString FindSunCulmination(ChartState& state, int day, int month, int beYear);

// A found moment: a day serial and a local clock time.
struct SearchMoment {
    int32_t Serial = 0;
    int Hour = 0, Minute = 0, Second = 0;
};

// What a search that moves a chart found: the date (a day serial), the time box
// text ("h:m:s"; empty when the search leaves the time as it is) and whether
// anything was found. The search changes nothing; the caller applies it.
struct FoundMoment {
    bool Found = false;
    int32_t Serial = 0;
    QString Time;
};

// The sign-ingress search's answer: the transit moment and its heading, or the
// season (0 Aries .. 3 Capricorn) whose chart is shown instead.
struct IngressFound {
    FoundMoment Moment;
    QString Caption;     // e.g. "<body>ยกเข้า<sign>"
    int Season = -1;
};

// The first moment from 0:00 of startSerial at which body (a FactorIndex) enters
// sign (0 Aries .. 11 Pisces) at the place, as the stepping of the ingress search
// finds it (second always 0). nullopt when not found within the search window.
// Only the bodies SU, MO, ME, VE, MA (hour steps) and JU..PL (30-day steps) are
// searched; any other factor gives startSerial at 0:00:00.
std::optional<SearchMoment> SearchSignIngress(ChartState& state, int32_t startSerial, int sign,
                                              int body, double latitude, double longitude,
                                              double zone);

// The transit's next moment at which the body enters the sign, from the transit
// date at 0:00 and the transit place, with its heading. Not found when the body
// already stands in the sign, for a bad sign or body, or nothing found. The
// tropical Sun's entry into a cardinal sign gives the season instead.
IngressFound FindSignIngress(ChartState& state, const ChartView& view, int sign, int body);

// The day offset d (the last day after birth before the solar arc carries the
// body from its natal position to target; -1 for an arc of 0; 399 when not reached
// within 400 days) of the directed-contact search, at the given radix place.
int DirectedContactDayOffset(ChartState& state, const BirthMoment& birth, int body, Angle target);

// The transit date moved to the birth year + that offset (day and month of the
// transit date kept), the time left as it is. Reads the radix place from the
// place list entry of cboPlace(0). Not found for a body outside the tables or a
// year outside the calendar.
FoundMoment FindDayPlanetAtPoint(ChartState& state, const ChartView& view, int body, Angle target);

}  // namespace engine
