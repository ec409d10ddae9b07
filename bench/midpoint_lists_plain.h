#pragma once
// The largest refresh of the formula listing written plainly, as the list view holds
// it: every sub-item of every row of type 9 "A/B-C" built as text, the rows of the
// radix, directed and transit rings appended in that order and then sorted (stable)
// by the text of one sub-item, as the list view's automatic sorting compares it.
#include "engine/chartstate.h"

#include <QString>

#include <array>
#include <vector>

namespace plainlists {

struct PlainRow {
    std::array<QString, 17> sub;  // sub-items 1..16 (0 unused)
};

struct PlainRequest {
    std::array<bool, engine::kFactorCount> shown{};  // radix glyphs shown on the main wheel
    int highest = 21;                                // factor range N
    std::array<qint64, 3> moduli{1296000, 162000, 81000};
    std::vector<int> rings{0, 2, 1};                 // in listing order
    int sortSubItem = 6;                             // the sort column's sub-item
};

std::vector<PlainRow> PlainType9Refresh(const engine::ChartState& chart, const PlainRequest& q);

}  // namespace plainlists
