#pragma once
// The interpretation of the point hit list's current point: the point in Thai names
// with its ring, its own meaning, the sensitive points of a midpoint, and every
// ticked hit with its aspect, orb and meaning; the full form adds a second section
// with the hits' stored meanings for a point of one factor.
#include "listings/document.h"
#include "listings/hitlistings.h"
#include "search/hitlist.h"

#include <vector>

namespace listings {

struct PointMeaningOptions {
    bool sensitivePoint = false;      // CheckSensitivePoint
    bool relationListShown = false;   // the relation texts (sub-item 20) after each hit
};

// The sensitive points A+B-C of the ticked rows (C the point's third factor).
void AppendSensitivePointMeanings(Document& doc, const HitListHeader& header, const std::vector<search::HitRow>& rows,
                                  const MeaningLookup& lookup);
// The whole new content of the report pane.
Document ListPointMeanings(const HitListHeader& header, const std::vector<search::HitRow>& rows,
                           const PointMeaningOptions& options, const MeaningLookup& lookup);
Document ListPointMeaningsFull(const HitListHeader& header, const std::vector<search::HitRow>& rows,
                               const PointMeaningOptions& options, const MeaningLookup& lookup);

}  // namespace listings
