#pragma once
// What both dial windows read of the main window beyond its chart, and how they
// hand a pick to it: one place, so the harmonic and the double dial read and send
// alike.
#include "dials/dialstate.h"
#include "shell/handback.h"
#include "shell/ui/toolcontext.h"

namespace dialsui {

// The context's chart and view, its ring dates and times, the points' formulas and
// evaluator services, the wheel's module boxes (chkOrb2230, CheckOrb60) and the
// point hit list as it holds them now. `hitRequest` stands until the hit list has a
// dial source, whose own request then counts.
dials::DialSource MainDialSource(const shellui::ToolContext& context, const formula::HitRequest& hitRequest);

}  // namespace dialsui
