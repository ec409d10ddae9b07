#pragma once
// Midpoint trees: what the point hit list found on one point, sorted into the
// hard-aspect angles 0, ±22.5 … ±157.5, 180 (the linear tree) or into the 3 × 3
// table of the 45-degree family, and the pages that set trees three to a row.
#include "engine/angles.h"
#include "listings/document.h"
#include "search/hitlist.h"

#include <array>
#include <optional>
#include <vector>

namespace listings {

// The point of a tree: the hit list's stored request and its label box.
struct TreeRequest {
    int mode = 0;                 // 0 a factor, 1 a midpoint, 2 a picture A+B-C, others labelled
    int a = 0, b = 0, c = 0;      // factor indices
    int ring = 0;                 // 0 radix, 1 transit
    engine::Angle position = 0;   // A's longitude in the ring (the mode-0 title)
    QString label;                // zavIzidado(0)
};

// Counted over a whole page: (0) single-factor hits, (1) personal-point entries
// (a factor cell of index 5 or less; a single personal factor counts twice),
// (2) factor entries (1 a single factor, 2 a midpoint).
using TreeCounters = std::array<int, 3>;

// The slot 1..16 of an angle label ("0" → 1, "22.5" → 2, "-22.5" → 3 … "180" → 16),
// 0 when the label is none of them.
int TreeSlot(const QString& angleLabel);

// The trees read the signed angle of sub-item 14, which every hit row carries.
Table MidpointTreeTable(const std::vector<search::HitRow>& rows, const TreeRequest& request, bool orb2230,
                        TreeCounters& counters);
Table PersonalPointTreeTable(const std::vector<search::HitRow>& rows, const TreeRequest& request,
                             TreeCounters& counters);

// The factors a factor page builds (mode 0: the personal points with JU, SA, PO;
// modes 1 and 2: all 22) and its rows of three (-1: an empty cell).
std::vector<int> PersonalListingFactors(int mode);
std::vector<std::array<int, 3>> PersonalListingGrid(int mode);
// The user-point page: 0..8 user points, 9..17 special points.
std::vector<std::array<int, 3>> SpecialPointListingGrid();

// The heading over the trees: the chart's title and data lines (line breaks as
// blanks), then the three counters in brackets on a second line.
Document TreePageHeading(const QString& title, const QString& dataLines, const TreeCounters& counters);

// Whole page texts. `trees` holds a table per index or nothing (an empty cell).
inline const QString kPersonalListingPage = QStringLiteral("PersonalListing");
QString PersonalListingPageText(int mode, const Document& heading, const std::array<std::optional<Table>, 22>& trees);
QString SpecialPointListingPageText(const Document& heading, const std::array<std::optional<Table>, 22>& trees);

}  // namespace listings
