#pragma once
// What a ring computation leaves for the layers above the engine: the picture and
// formula points that follow the ring and the stale notice. The engine computes on
// any chart copy and calls nobody; the code that computes for a window acts on
// these, in the order of the fields below.
#include "engine/chartstate.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {

// A progressed point for the transit ring of the wheel: its placer kind, position
// and glyph (imgStarUraT index).
struct ProgressedPoint {
    int kind = 0;
    Angle value = 0;
    int glyph = 0;
};

struct RingChanges {
    int ring = -1;   // the ring computed (0, 1, 2); -1 when nothing was computed
    // Ring 2: the progressed points to place (only when the transit is after birth).
    std::vector<ProgressedPoint> progressedPoints;
    // Ring 2: the directed Vertex, which the formula layer keeps as user point 20.
    std::optional<Angle> directedVertex;
    // The shown composed picture points to compose again: (set 0 radix, 1 transit,
    // 2 directed; marker 0..2).
    std::vector<std::pair<int, int>> composedPoints;
    // The shown free-style points (0..17) to recompute.
    std::vector<int> freestylePoints;
    // Rings 0 and 1: what was derived from the ring (the formula listing, the
    // solar-arc windows' lists) is stale.
    bool stale = false;
};

}  // namespace engine
