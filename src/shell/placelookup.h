#pragma once
// Lookups in the main window's loaded place rows (row 0 holds no place, row r is
// combo entry r - 1). Plain searches, so the window only moves its combos.
#include "engine/chartview.h"

#include <QString>
#include <vector>

namespace shell {

// The row whose name is exactly `name`; `notFound` when none is.
int PlaceRowOfName(const std::vector<engine::PlaceRow>& rows, const QString& name, int notFound);

// The row whose name begins with `prefix` (Latin letters without case) and comes
// first in Thai dictionary order, as the sorted place list has it; -1 when none
// does. Ties keep the lower row.
int FirstPlaceRowWithPrefix(const std::vector<engine::PlaceRow>& rows, const QString& prefix);

}  // namespace shell
