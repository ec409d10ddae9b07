#pragma once
// The direction annotations of a transit or directed point hit list: which listed
// radix and transit factors and midpoints are struck by a direction. Each keeps only
// the rows with such a relation, with the position column replaced by a short
// annotation in the symbol font (what moves, the directed mark, the aspect sign and
// what is struck), and writes the new row count into zavIzidado(4).
//
// The tests are flat orbs in the 22.5-degree module: 3630 arc-seconds for the single
// rows of a directed point, 2730 for every other test.
#include "search/hitlist.h"

#include <vector>

namespace search {

// For a transit point. Returns false, leaving rows and state as they were, when the
// request's mode is not 0, 1 or 2 or its factors are not chart factors.
bool AnnotateTransitHits(const engine::ChartState& chart, HitListState& state, std::vector<HitRow>& rows);
// For a directed point: does nothing (false) unless the point's ring
// (zavIzidado(10)) is 2 and the two date pickers differ, then as the transit case.
bool AnnotateDirectionHits(const engine::ChartState& chart, HitListState& state,
                           const std::array<int32_t, 2>& DTPicker, std::vector<HitRow>& rows);

// The annotation of one row, or "" when none of its tests hits (exposed for tests).
// `transit` chooses the transit decision lists; V is the point's radix value.
QString HitAnnotation(const engine::ChartState& chart, const HitRow& row, engine::Angle V, bool transit);

}  // namespace search
