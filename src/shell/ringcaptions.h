#pragma once
// Writes the captions of a computed ring into the view the main window shows: the
// engine returns their values with the ring's changes, the texts come from
// engine/ringcaptions.h. A computation on a chart copy that shows nothing skips it.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ringchanges.h"

namespace shell {

void ShowRingCaptions(const engine::ChartState& state, engine::ChartView& view, const engine::RingChanges& changes);

// The two direction captions of direction menu item index; other items change nothing.
void ShowDirectionMenuCaptions(engine::ChartView& view, int index);

}  // namespace shell
