#pragma once
// The wheel's redraw road over a chart of its own, without a window: a test gives
// the services it watches (which points and lists it asks for), stands in for the
// chart's owner with ComputeRingsWith (what a recomputation writes) and drives
// `redraw`.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "wheel/charttables.h"
#include "wheel/redraw.h"
#include "wheel/wheelstate.h"

#include <functional>
#include <utility>

namespace testsupport {

// The chart's owner of `redraw` in a test: every ring the wheel asks for runs the
// wheel's steps around `compute`, which stands in for the ring's computation and
// its announcement.
inline void ComputeRingsWith(wheel::ChartRedraw& redraw, std::function<void(int ring)> compute) {
    redraw.services.RequestRing = [&redraw, compute = std::move(compute)](int ring) {
        if (!redraw.BeginRing(ring)) return;
        compute(ring);
        redraw.RingRecomputed(ring);
        redraw.EndRing(ring);
    };
}

struct RedrawRoad {
    engine::ChartState chart;
    engine::ChartView view;
    wheel::WheelState w;
    wheel::ChartTables tables;
    wheel::ChartRedraw redraw{chart, view, w, tables};
};

}  // namespace testsupport
