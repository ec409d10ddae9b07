#pragma once
// The wheel's redraw road over a chart of its own, without a window: a test gives
// the services it watches (what a recomputation writes, which points and lists it
// asks for) and drives `redraw`.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "wheel/charttables.h"
#include "wheel/redraw.h"
#include "wheel/wheelstate.h"

namespace testsupport {

struct RedrawRoad {
    engine::ChartState chart;
    engine::ChartView view;
    wheel::WheelState w;
    wheel::ChartTables tables;
    wheel::ChartRedraw redraw{chart, view, w, tables};
};

}  // namespace testsupport
