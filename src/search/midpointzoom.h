#pragma once
// The midpoint zoom's copy of the point hit list: the factors handed to the zoom
// window, its header boxes and its rows, coloured by the zoom window's own rules.
// The zoom window itself belongs to the midpoint windows; this is only what the
// main window hands it.
#include "search/hitlist.h"

#include <array>
#include <vector>

namespace search {

constexpr int16_t kNoZoomFactor = 23;

// The main window's side of the zoom window's life.
struct MidpointZoomState {
    // From the opening of the zoom window until it unloads.
    bool MidpointZoomOpen = false;
    // From the opening until the zoom window has loaded.
    bool MidpointZoomPending = false;
    // A, B, C of the hit list the zoom window shows (23 for none).
    std::array<int16_t, 3> ZoomFactors{kNoZoomFactor, kNoZoomFactor, kNoZoomFactor};
};

// What the zoom window receives.
struct ZoomList {
    // Its boxes zavIzidado(0..5): the main boxes 0..4, box 3 taken from main box 9.
    std::array<QString, 6> zavIzidado{};
    // The rows with sub-items 1..23 copied (the row text and the ticks empty).
    std::vector<HitRow> rows;
};

// SelectedFactors into ZoomFactors (FactorIndex values, 23 for none).
void TakeZoomFactors(MidpointZoomState& s, const HitListState& list);
// The list for the zoom window; also takes the zoom factors.
ZoomList FillMidpointZoom(MidpointZoomState& s, const HitListState& list, const std::vector<HitRow>& rows);

// The zoom window's colours of a row: the picture text red when both factors A and
// B (sub-items 6 and 7) are personal points (below 6), blue when one is; the orb
// (sub-item 4) red within 0.15 and blue within 0.3, or within 0.1 and 0.2 where
// sub-item 3 ends in ".5" (a 22.5-degree family angle shown in its place).
int32_t ZoomNotationColour(const HitRow& row);
int32_t ZoomOrbColour(const HitRow& row);

}  // namespace search
