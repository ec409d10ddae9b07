#pragma once
// The chart moments of the main window's transit menu, its headings and its
// returns: each asks the engine's search (engine/chartmoments.h) and shows what
// it found on the transit ring through the panel's commands. A search that finds
// nothing changes nothing and answers false; the window's routines say so
// (AttachChartMoments).
//
// The functions are the actions of the transit menu and of the heading clicks;
// the hand-back runs them through the window's routines (RegisterChartMomentSteps).
#include "engine/chartmoments.h"
#include "shell/ui/chartentry.h"

#include <functional>

namespace shellui {

class divAdudozu;
class HandBackStepTable;

// What the chart moments read and write: the panel's commands, the chart tables
// and the panel's values, and the two options they follow.
struct ChartMomentContext {
    ChartEntry& entry;
    engine::ChartState& state;
    engine::ChartView& view;
    int solarReturnOption = 0;  // 1: returns and season charts at the natal place
    int adjustSeason = 1;       // 1: season targets 21 arc-seconds past the cardinal point
    // The focused glyph of the wheel activated again (its hits and meaning redone).
    std::function<void()> activateFocus;
    // Which moment is wanted: the menu's (the next one when the chart shown stands
    // on it), or the one a window names (engine::MomentAsk).
    engine::MomentAsk ask{};
};
// The main window's context with the program's options.
ChartMomentContext MomentContext(divAdudozu& main);

// The common hand-over: the natal place into ring 1 when asked, the moment into
// the transit date and time box with the transit picker's change handling
// (ApplyTransitDate: slider, ring 1 and the directed ring recomputed), then the
// caption. False, nothing changed, when nothing was found or the moment is refused.
bool ApplyTransitMoment(ChartMomentContext& c, const engine::ChartMomentFound& found);

// Transit menu: "ดวงทินวรรษ", "Quarter Solar Return" (kind 0..2), "ดวงจันทรวรรษ".
// With typed dates the solar return and the new and full moon search from the
// typed boxes and write the found moment back into them; the quarter returns and
// the lunar return are not offered (their menu items are greyed).
bool ShowSolarReturn(ChartMomentContext& c);
bool ShowQuarterSolarReturn(ChartMomentContext& c, int kind);
bool ShowLunarReturn(ChartMomentContext& c);
// Transit menu: "New Moon(อมาวสี)", "Full Moon(ปูรณมี)", the phases k = 1, 2, 3, 5, 6, 7
// ("First Quarter" 2, "Last Quarter" 6, the "Other" submenu item i passes 2i + 1).
bool ShowNewMoon(ChartMomentContext& c);
bool ShowFullMoon(ChartMomentContext& c);
bool ShowLunationPhase(ChartMomentContext& c, int k);
// Season charts: p 0 spring (F4), 1 summer (F5), 2 autumn (F6), 3 winter (F3).
bool ShowSeasonChart(ChartMomentContext& c, int p);
// angle 1 MC, 2 AS: "Daily MC"/"Daily AS", "Meridian Return"/"Ascendant Return",
// the transit day's angle on the Sun ("ดวงจรประจำวัน MC=SU"), and the natal day's
// time at which the natal angle reaches the Sun (ring 0's time box).
bool ShowDailyAngleChart(ChartMomentContext& c, int angle);
bool ShowAngleReturn(ChartMomentContext& c, int angle);
bool ShowDailySunAngleChart(ChartMomentContext& c, int angle);
bool SetRadixSunAngleTime(ChartMomentContext& c, int angle);

// The same actions on the main window (its context built for each call).
bool ShowSolarReturn(divAdudozu& main);
bool ShowQuarterSolarReturn(divAdudozu& main, int kind);
bool ShowLunarReturn(divAdudozu& main);
bool ShowNewMoon(divAdudozu& main);
bool ShowFullMoon(divAdudozu& main);
bool ShowLunationPhase(divAdudozu& main, int k);
bool ShowSeasonChart(divAdudozu& main, int p);
bool ShowDailyAngleChart(divAdudozu& main, int angle);
bool ShowAngleReturn(divAdudozu& main, int angle);
bool ShowDailySunAngleChart(divAdudozu& main, int angle);
bool SetRadixSunAngleTime(divAdudozu& main, int angle);

// Gives the main window its chart-moment routines: every routine, each the action
// above on that window. A routine that changed nothing says why in a message
// (nothing found from the transit's moment, or a routine the typed dates do not
// take) and answers false, so that nothing reports it as done.
void AttachChartMoments(divAdudozu& main);

// The hand-back's steps of the chart moments (shell/momentstepnames.h), run on the
// main window's routines; the composition root registers them:
//   Finder                  a: 0 solar return, 1 lunar return, 2 new moon, 3 full moon,
//                           10 + p season chart p; c 1: b is the year (Christian era)
//                           whose solar return or season is wanted; f: from the
//                           transit date as written (the chart shown does not count)
//   ShowDailySunAngleChart  the Sun-on-MC moment of the transit day
// A routine the window does not offer is left out.
void RegisterChartMomentSteps(HandBackStepTable& steps);

}  // namespace shellui
