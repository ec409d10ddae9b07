#pragma once
// The directed rings of the main window: ring 2 (what DirectionMode chooses), ring 3
// (the second directed ring), ring 6 (the secondary-progressed chart) and the
// progressed points ProgressedMC, ProgressedAS, ProgressedMoon and SolarDayArc.
//
// Birth and transit moments come from the view's pickers and the rings' clock
// fields (CalcChart has normalised them), or from the typed dates in typed-date
// mode. Glyph visibility goes into the view; the progressed points, the directed
// Vertex, the directed picture markers to redo and the values of the method's
// caption, headings and tips come back as RingChanges (texts: engine/ringcaptions.h).
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ringchanges.h"

#include <QString>
#include <vector>

namespace engine {

// Values of DirectionMode.
enum DirectionMethod : int {
    SolarArcV1 = 0, SolarArcV2 = 1, LunarArc = 2, Progression = 3, MeridianArc = 6,
    CompositSummary = 7, CompositDifference = 8, CompositMidpoint = 9,
    SolarDay = 10, LunarHour = 11, McMinute = 12
};

constexpr double kTropicalYearDays = 365.242199074;
constexpr double kSynodicMonthDays = 29.53059027778;

// The birth the progressed moments count from: the birth date (a day serial, or in
// typed-date mode the typed year, month and day, whose day may run past the
// month's end when days are added), the birth clock time, the radix place and time
// zone (the progressed Sun is always taken there) and the natal Sun.
struct BirthMoment {
    int32_t Serial = 0;            // birth date as a day serial (DTPicker(0))
    int Hour = 0, Minute = 0, Second = 0;
    double Latitude = 0, Longitude = 0, Zone = 7;
    Angle NatalSun = 0;            // ChartPositions(0, SU)
    bool Typed = false;            // count from Year/Month/Day instead of Serial
    int Year = 0, Month = 0, Day = 0;
};
// The radix birth moment from the view's birth picker and the radix fields.
BirthMoment RadixBirthMoment(const ChartState& state, const ChartView& view);
// The same for a birth date serial given apart from the entry panel.
BirthMoment RadixBirthMoment(const ChartState& state, int32_t birthSerial);
// The same in the date mode in force: the typed birth date in typed-date mode.
BirthMoment DirectedBirthMoment(const ChartState& state, const ChartView& view);

// The secondary-progressed moment of an age in years (one day after the birth
// date for each year of life): the whole years as days after the birth date, the
// fraction of a year as seconds (halves to even) added to the birth time, one day
// carried when that passes midnight.
struct ProgressedClock {
    int days = 0;                 // days after the birth date; negative before birth
    int hour = 0, minute = 0, second = 0;
};
ProgressedClock ProgressedClockOf(const BirthMoment& birth, double ageYears);

// The solar arc: the progressed Sun less the natal Sun, plus 1296000 when the
// progressed Sun stands behind it (a date before birth reads close to 1296000),
// in the chart's zodiac; and the progressed moment it was taken at.
struct SolarArc {
    Angle arc = 0;
    ProgressedClock moment;
};
// The arc of the Sun at a progressed moment.
Angle SolarArcOfMoment(ChartState& state, const BirthMoment& birth, const ProgressedClock& moment);
// The solar arc at an age in years (negative before birth).
SolarArc SolarArcAtAge(ChartState& state, const BirthMoment& birth, double ageYears);
// The solar arc of a date (a day serial): the age counted in whole days from the
// birth date to the date, both at the start of the day (the search windows' count).
SolarArc SolarArcAt(ChartState& state, const BirthMoment& birth, int32_t dateSerial);
// The progressed moment at which SolarArcAt(state, birth, dateSerial) takes the Sun.
ProgressedClock ProgressedClockAt(const BirthMoment& birth, int32_t dateSerial);
// The solar arc of the main window's transit moment, in the date mode of its
// direction routines: the pickers' dates and clock times (after or before birth),
// or in typed-date mode the typed dates' Julian days from the typed birth date.
SolarArc SolarArcAt(ChartState& state, const ChartView& view);

// The normal routine (pickers). In typed-date mode it runs CalcDirectionAlt alone.
RingChanges CalcDirection(ChartState& state, ChartView& view);
// Converse progression: the transit moment is not after the birth moment.
RingChanges CalcDirectionBeforeBirth(ChartState& state, ChartView& view);
// Typed-date form: ChartYear/Month/Day and the clock fields of rings 0 and 1.
RingChanges CalcDirectionAlt(ChartState& state, ChartView& view);
// Hides the directed glyphs, sets the arc to 0 and marks view.DirectionsCleared
// (until the next computation); the directed positions themselves stay. The
// routines above that clear also return directedCleared, for the window to empty
// the directed column and caption.
void ClearDirections(ChartState& state, ChartView& view);

// A ring the caller redraws after a change of method, with the hit list held or free.
struct RingRedraw {
    int ring = 0;
    bool holdHitList = false;
    bool operator==(const RingRedraw&) const = default;
};
// What a direction menu click leaves to do: nothing unless a method was selected;
// then the rings to redraw in order (1 with the hit list held, then 2), after
// which the reflected directed points are shown again when DirectedMirrorsWanted.
struct DirectionChoice {
    bool selected = false;
    std::vector<RingRedraw> redraws;
};
// The direction menu: sets the method of item index (0..14; separators 5, 7 and 11
// and items outside the menu change nothing); the item's captions are
// DirectionMenuCaptions(index).
DirectionChoice SelectDirection(ChartState& state, ChartView& view, int index);
// After a new method or arc: the transit's reflected points show and the directed
// ones do not, so the reflected-points box's click is to run again.
bool DirectedMirrorsWanted(const ChartView& view);
// The menu item that selects a method (DirectionMode, and LunarArcType for the
// lunar arc); -1 for a value no item sets.
int DirectionMenuItem(int directionMode, int lunarArcType);

// The arc that carries `from` onto `to` in the 22.5-degree dial and exceeds the
// current arc by at least 60 arc-seconds, trying 21 multiples of 22.5 degrees;
// found says whether one did.
Angle ArcBetweenPoints(Angle from, Angle to, Angle currentArc, bool& found);
// Writes that arc into txtSolarArc and returns the text, which the caller applies
// as the arc box's Enter does.
QString SetArcBetweenPoints(ChartState& state, ChartView& view, Angle from, Angle to);

// The directed-column heading of the second grid: degree in sign, sign glyph,
// two-digit minutes (minutes truncated, or rounded when roundMinutes).
QString DirectedSignHeading(Angle arc, bool roundMinutes);

// The age in years (or in synodic months) as "0.00" with its sign.
QString AgeText(double age);

}  // namespace engine
