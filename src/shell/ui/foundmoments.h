#pragma once
// The callers' side of the engine's date searches: what a search found is shown
// through the chart entry panel's commands (the searches themselves change
// nothing).
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "shell/ui/chartentry.h"

#include <functional>

namespace shellui {

// A sign-ingress search's answer: the season chart through showSeason when it
// names one; else the transit moves to the found moment (slider range and day,
// ring 1 recomputed with the hit list held, then the directed ring), takes the
// ingress heading, and the view remembers (sign, body). False, nothing changed,
// when nothing was found or the moment is refused.
bool ApplyIngress(ChartEntry& entry, engine::ChartView& view, const engine::IngressFound& found, int sign,
                  int body, const std::function<void(int season)>& showSeason);

// A moved transit date, and its time when the answer has one (an empty time keeps
// the time box), with the transit picker's change handling. False, nothing
// changed, when nothing was found or the moment is refused.
bool ApplyTransitDate(ChartEntry& entry, const engine::FoundMoment& found);

}  // namespace shellui
