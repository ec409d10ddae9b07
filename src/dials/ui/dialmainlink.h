#pragma once
// What both dial windows read of the main window beyond its chart, and how they
// hand a pick to it: one place, so the harmonic and the double dial read and send
// alike.
#include "dials/dialstate.h"
#include "shell/handback.h"

class QWidget;

namespace shellui {
class divAdudozu;
}

namespace dialsui {

// The main window's chart and view, its ring dates and times, the points' formulas
// and evaluator services, the wheel's module boxes (chkOrb2230, CheckOrb60) and the
// point hit list as it holds them now. `hitRequest` stands until the hit list is
// attached, whose own request then counts. An empty source without a main window.
dials::DialSource MainDialSource(shellui::divAdudozu* main, const formula::HitRequest& hitRequest);

// The pick waits in the main window's pending picks and the main window is
// activated: it replays the pick there and gives the focus back to the sender's
// instance. Nothing without a main window.
void PostDialPick(shellui::divAdudozu* main, const shell::DialPick& pick);

// A dial window made topmost or taken out of that layer, neither moved nor sized.
void SetDialStayOnTop(QWidget& dial, bool onTop);

}  // namespace dialsui
