#pragma once
// Thai dictionary order for lists the code searches itself: the order in which the
// store sorts Thai names (ORDER BY ... COLLATE THAI), so a search in memory picks
// the same row a sorted query would.
#include "engine/chartview.h"

#include <QCollatorSortKey>
#include <QString>
#include <vector>

namespace engine {

// Negative, zero or positive as a sorts before, with or after b in Thai dictionary
// order (leading vowels and tone marks weigh as a Thai dictionary weighs them).
int CompareThaiText(const QString& a, const QString& b);
// The key of a text in that order: two keys compare as CompareThaiText compares
// their texts, so a long list is collated once per row rather than per comparison.
QCollatorSortKey ThaiSortKey(const QString& text);

// The row of `rows` (row 0 holds no place, row r is combo entry r - 1) whose name
// begins with `prefix` (Latin letters without case) and sorts first in Thai
// dictionary order; rows after `lastRow` are not searched (-1: all). -1 when no
// row matches or the prefix is empty. Names the order calls equal keep the lower row.
int FirstPlaceRowWithPrefix(const std::vector<PlaceRow>& rows, const QString& prefix, int lastRow = -1);

}  // namespace engine
