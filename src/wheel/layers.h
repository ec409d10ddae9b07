#pragma once
// The wheel's display switches that the layer buttons and option boxes beside the
// chart picture do not already find on the redraw road: the 22.5-degree box
// chkOrb2230 (with its start-up value) and the user-point layer.
#include "wheel/redraw.h"

namespace wheel {

// The value chkOrb2230 takes from the stored option MinAspect: 0 clear, 1 ticked,
// 2 greyed (which counts as clear). Any other stored number is no value a check box
// can hold: the box keeps `current`.
int Orb2230BoxValue(int minAspect, int current);

// chkOrb2230 changed (by the user or from code): the 22.5-degree module is used
// (ticked) or not, the radix is redrawn (its face then shows or drops the
// 22.5-degree marks), and the point hit list and the aspect views follow.
void chkOrb2230_Click(ChartRedraw& redraw, bool ticked);

// The user-point layer switched on or off. Off hides imgStarO(0..8). On shows them,
// evaluates user points 0..8 (a point that is off or gives no position is hidden
// again) and, while the special-point layer is on, the nine special points.
void SwitchUserPointLayer(ChartRedraw& redraw, bool on);

}  // namespace wheel
