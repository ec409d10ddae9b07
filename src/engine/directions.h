#pragma once
// The directed rings of the main window: ring 2 (what DirectionMode chooses), ring 3
// (the second directed ring), ring 6 (the secondary-progressed chart) and the
// progressed points ProgressedMC, ProgressedAS, ProgressedMoon and SolarDayArc.
//
// Birth and transit moments come from the view's pickers and the rings' clock
// fields (CalcChart has normalised them), or from the typed dates in typed-date
// mode. Captions and glyph visibility go into the view.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QString>
#include <functional>

namespace engine {

// Values of DirectionMode.
enum DirectionMethod : int {
    SolarArcV1 = 0, SolarArcV2 = 1, LunarArc = 2, Progression = 3, MeridianArc = 6,
    CompositSummary = 7, CompositDifference = 8, CompositMidpoint = 9,
    SolarDay = 10, LunarHour = 11, McMinute = 12
};

constexpr double kTropicalYearDays = 365.242199074;
constexpr double kSynodicMonthDays = 29.53059027778;

// The window actions the direction menu and the arc aiming set off; unset ones
// are skipped.
struct DirectionHooks {
    std::function<void(int ring)> RedrawChart;      // recompute and redraw ring 1 or 2
    std::function<void()> CheckMirrorClick;         // show the reflected glyphs again
    std::function<void()> ApplySolarArcText;        // the arc box's Enter handling
    // The directed Vertex, which the formula layer keeps as user point 20.
    std::function<void(Angle vertex)> DirectedVertexChanged;
};
DirectionHooks& DirectionActions();

// The normal routine (pickers). In typed-date mode it runs CalcDirectionAlt alone.
void CalcDirection(ChartState& state, ChartView& view);
// Converse progression: the transit moment is not after the birth moment.
void CalcDirectionBeforeBirth(ChartState& state, ChartView& view);
// Typed-date form: ChartYear/Month/Day and the clock fields of rings 0 and 1.
void CalcDirectionAlt(ChartState& state, ChartView& view);
// Empties the directed column and caption, hides the directed glyphs and sets the
// arc to 0; the directed positions themselves stay.
void ClearDirections(ChartState& state, ChartView& view);

// The direction menu: sets the method of item index (0..14; separators 5, 7 and 11
// and items outside the menu change nothing), its captions, and redraws rings 1
// and 2 with the hit list held for the first.
void SelectDirection(ChartState& state, ChartView& view, int index);
// The menu item that selects a method (DirectionMode, and LunarArcType for the
// lunar arc); -1 for a value no item sets.
int DirectionMenuItem(int directionMode, int lunarArcType);

// The arc that carries `from` onto `to` in the 22.5-degree dial and exceeds the
// current arc by at least 60 arc-seconds, trying 21 multiples of 22.5 degrees;
// found says whether one did.
Angle ArcBetweenPoints(Angle from, Angle to, Angle currentArc, bool& found);
// Writes that arc into txtSolarArc and applies it as the arc box's Enter does.
void SetArcBetweenPoints(ChartState& state, ChartView& view, Angle from, Angle to);

// The directed-column heading of the second grid: degree in sign, sign glyph,
// two-digit minutes (minutes truncated, or rounded when roundMinutes).
QString DirectedSignHeading(Angle arc, bool roundMinutes);

// The age in years (or in synodic months) as "0.00" with its sign.
QString AgeText(double age);

}  // namespace engine
