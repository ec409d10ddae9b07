#pragma once
// The listing of every factor shown on the wheel: the formula chain of each factor's
// hit list, one after another in the report pane. Kind 0 takes the radix, transit and
// directed rings (the transit Aries point is never listed); kind 3 the radix alone,
// each factor's list filtered to the pairs working at the age and written a hit a
// line with its relation text.
#include "listings/document.h"
#include "listings/hitlistings.h"
#include "search/hitlist.h"

#include <functional>
#include <vector>

namespace listings {

// One factor's hit list as the window left it after asking for the factor.
struct FactorHits {
    HitListHeader header;
    std::vector<search::HitRow> rows;
    int sortKey = 9;
};

// Whether factor f of a ring (0 radix, 1 transit, 2 directed) shows its glyph.
using FactorShown = std::function<bool(int ring, int factor)>;
// Lists factor f of a ring in the hit list (for kind 3 with its relation filter) and
// returns what the list then holds.
using FactorLister = std::function<FactorHits(int ring, int factor)>;

// The report pane's runs of ListAllFactors: kind 0 or 3 (any other kind lists
// nothing). Every factor's chain takes all of its rows, ticked or not, and ends
// with a line break. `list` is called in listing order, once per shown factor.
Document ListAllFactors(int kind, const FactorShown& shown, const FactorLister& list);

}  // namespace listings
