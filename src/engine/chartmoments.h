#pragma once
// The chart moments of the transit ring: solar and quarter solar returns, the
// lunar return, the lunations (new and full moon, the 45-degree phases, the
// eclipse mark), the season charts, the daily angle charts and the angle returns.
//
// Each search is a row of passes over a grid of local clock moments (days, then
// hours, minutes and seconds; the lunations step days and hours together), each
// pass stopping at its first grid point that meets its rule. The searches give
// exactly the grid points that stepping every point would give, but they skip
// the points that cannot stop a pass: the compared quantity (a longitude, or a
// distance between two of them) only moves forward around the circle, so a pass
// needs only the points around the place where it reaches the next value that
// meets the rule, found by prediction and bisection (engine/momentsearch.h). Every loop is bounded; a
// pass that never stops, or a stepped moment at which the quantity does not
// stand on its target, is "not found" and changes nothing.
//
// Positions are whole arc-seconds (1296000 a circle); moments are day serials
// (day 0 = 30 December 1899) with a local clock time at a place.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/momentsearch.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace engine {

// Ring 0's or ring 1's place.
MomentPlace RingPlace(const ChartState& state, int ring);

// What a chart-moment search stepped to.
struct MomentSearch {
    bool Stopped = false;  // every pass met its rule
    SearchMoment At;       // the stepped moment after the carries, a real clock time
    bool OnTarget = false; // the compared quantity stands on its target at At
    Angle Sun = 0;         // lunations: the Sun of the last comparison (phase added)
    Angle Node = 0;        // lunations: the true node at At
};

// --- the searches (change nothing; tests and benchmarks call them directly) ---

// The Sun's return to target from start day s0: a day pass over s0..s0+8 with the
// late-Pisces and early-Aries re-runs, then hours, minutes and seconds.
MomentSearch SearchSolarReturn(ChartState& state, int32_t s0, Angle target, const MomentPlace& place);
// The Moon's return to natalMoon from start day s0 (shifted away from 0 Aries).
MomentSearch SearchLunarReturn(ChartState& state, int32_t s0, Angle natalMoon, const MomentPlace& place);
// The lunation of phase 0..7 (k x 45 degrees; 0 new, 4 full) after start day s0:
// days 1..lastDay with hours 0..24 of each, then minutes and seconds. The Moon is
// compared 20 arc-seconds ahead, so the moment lies up to 20" before the exact one.
MomentSearch SearchLunation(ChartState& state, int32_t s0, int phase, const MomentPlace& place, int lastDay = 30);
// The second at which the Moon's distance ahead of the Sun (two rounded
// longitudes, a fixed shift added to either; 0..1295999, reached below half a
// circle) has reached, as the lunations and the year lists step it: the minute
// points hourStart + 60 m, m = 0..60, the first that reads it reached, then the
// seconds 0..60 of the minute before that point. `distance` gives the distance,
// `precise` it unrounded with its speed (arc-seconds a second). The passes run on
// `run`; nullopt when a scan finds none.
std::optional<int64_t> SteppedMoonSunMeeting(moments::Sampler& s, moments::PassRunner& run,
                                             const std::function<int64_t(int64_t)>& distance,
                                             const std::function<std::pair<double, double>(int64_t)>& precise,
                                             int64_t hourStart);
// The season p (0 spring .. 3 winter) with target T from the start day: days 0..8,
// hours, minutes, seconds, the second corrected by `correction`.
MomentSearch SearchSeason(ChartState& state, int32_t start, int p, Angle target, int correction,
                          const MomentPlace& place);
// The moment of day D from hour H at which angle (1 MC, 2 AS) plus offset reaches
// the Sun: minutes H:01..H+4:01, then seconds.
MomentSearch SearchAngleMeetsSun(ChartState& state, int32_t day, int startHour, int angle, Angle offset,
                                 const MomentPlace& place);
// The last second of day D (minutes 0..1441 of it) before angle (1 MC, 2 AS)
// returns to natalAngle.
MomentSearch SearchAngleReturn(ChartState& state, int32_t day, int angle, Angle natalAngle,
                               const MomentPlace& place);

// --- the chart moments (read the charts and the panel's values) ---------------

// What a chart moment hands to the main window: the transit moment (date serial
// and "h:m:s" time box text, plain numbers), its caption, and for the returns and
// season charts cast at the natal place (SolarReturnOption 1) the request to
// copy the natal place into ring 1 first.
struct ChartMomentFound {
    FoundMoment Moment;
    QString Caption;
    bool UseNatalPlace = false;
};

// Which moment a chart moment looks for. The transit menu and the other roads of
// the main window ask with the defaults: the moment at or after the transit date,
// or the next one when the chart shown already stands on it (repeating moves on).
// A window that names the moment asks for it whatever the chart showed before: the
// transit tools' solar return or season of a typed year, a listed row's lunation
// or lunar return from the date it wrote.
struct MomentAsk {
    std::optional<int> Year;   // the solar return or season of this year (Christian era)
    bool MovesOn = true;       // false: the chart shown does not count; the search starts at the transit date
};

// Where the returns and season charts are cast: the natal place when
// solarReturnOption is 1, else the transit place.
MomentPlace ReturnPlace(const ChartState& state, int solarReturnOption);
// The transit place, or the natal one while ring 1 has no place (latitude 0).
MomentPlace TransitPlaceOrNatal(const ChartState& state);

// The solar return: the Sun back on the natal Sun, from three days before the
// natal day and month in the transit picker's year (or the asked year).
ChartMomentFound FindSolarReturn(ChartState& state, const ChartView& view, int solarReturnOption,
                                 const MomentAsk& ask = {});
// kind 0 first quarter, 1 half, 2 last quarter.
ChartMomentFound FindQuarterSolarReturn(ChartState& state, const ChartView& view, int kind, int solarReturnOption);
ChartMomentFound FindLunarReturn(ChartState& state, const ChartView& view, int solarReturnOption,
                                 const MomentAsk& ask = {});
ChartMomentFound FindNewMoon(ChartState& state, const ChartView& view, const MomentAsk& ask = {});
ChartMomentFound FindFullMoon(ChartState& state, const ChartView& view, const MomentAsk& ask = {});
// k one of 1, 2, 3, 5, 6, 7.
ChartMomentFound FindLunationPhase(ChartState& state, const ChartView& view, int k);
// p 0 spring equinox, 1 summer solstice, 2 autumn equinox, 3 winter solstice;
// adjustSeason 1 puts the target 21 arc-seconds past the cardinal point. An asked
// year starts the search on the season's start day in that year (the winter
// solstice of a year is its December one, or in sidereal charts its January one).
ChartMomentFound FindSeasonChart(ChartState& state, const ChartView& view, int p, int adjustSeason,
                                 int solarReturnOption, const MomentAsk& ask = {});
// angle 1 MC, 2 AS.
ChartMomentFound FindDailyAngleChart(ChartState& state, const ChartView& view, int angle);
ChartMomentFound FindAngleReturn(ChartState& state, const ChartView& view, int angle);
ChartMomentFound FindDailySunAngleChart(ChartState& state, const ChartView& view, int angle);
// The natal day's moment at the natal place (ring 0's date stays; the time moves).
FoundMoment FindRadixSunAngleTime(ChartState& state, const ChartView& view, int angle);

// --- the typed-date chart moments --------------------------------------------
// The same searches from the typed dates (ChartYear, ChartMonth, ChartDay of
// rings 0 and 1: any year, the Julian calendar up to 4 October 1582). The found
// serial is the local day; TypedDateOfSerial gives its date as the typed boxes
// write it. The lunation captions carry their eclipse mark (orb 43200 for both);
// the solar return's caption is left to the caller, which names the found year.

// The solar return from the typed moments, whatever their calendars: the return
// nearest to the natal day and month in the transit ring's own year (or the asked
// year), told by the Sun itself (a birth typed in the Julian calendar returns days
// away from its day and month in a Gregorian year); the next one after the
// transit ring's own moment when that chart already shows a return.
ChartMomentFound FindSolarReturnTyped(ChartState& state, int solarReturnOption, const MomentAsk& ask = {});
ChartMomentFound FindNewMoonTyped(ChartState& state, const ChartView& view, const MomentAsk& ask = {});
ChartMomentFound FindFullMoonTyped(ChartState& state, const ChartView& view, const MomentAsk& ask = {});
// The typed transit day's moment (transit place, or the natal one while ring 1
// has none) and the typed natal day's moment (natal place) at which the angle (1
// MC, 2 AS) meets the Sun. Only the time counts: the typed day stays, an hour
// that runs past the day wraps round on it.
ChartMomentFound FindDailySunAngleChartTyped(ChartState& state, int angle);
FoundMoment FindRadixSunAngleTimeTyped(ChartState& state, int angle);

// The captions.
QString SeasonCaption(int p);
QString LunationCaption(int phase);
QString QuarterSolarReturnCaption(int kind);
// "คราส" when the node or its opposite point lies within orb of the Sun (on the circle).
QString EclipseMark(Angle sun, Angle node, Angle orb);

}  // namespace engine
