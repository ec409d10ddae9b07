#pragma once
// Lookups in the main window's loaded place rows (row 0 holds no place, row r is
// combo entry r - 1). Plain searches, so the window only moves its combos.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace shell {

// The row whose name is exactly `name`; `notFound` when none is.
int PlaceRowOfName(const std::vector<engine::PlaceRow>& rows, const QString& name, int notFound);

// The row whose name begins with `prefix` (Latin letters without case) and comes
// first in Thai dictionary order, as the sorted place list has it; -1 when none
// does. Ties keep the lower row.
int FirstPlaceRowWithPrefix(const std::vector<engine::PlaceRow>& rows, const QString& prefix);

// The nine place fields of the built-in place at combo entry `position` (its
// coordinates as the row gives them, zone 7, no daylight saving): what the atlas
// shows when it opens for a ring that stands on a built-in place. None for a
// position outside the rows or a row whose coordinates do not read.
std::optional<std::array<QString, engine::kPlaceFieldCount>> BuiltInPlaceFields(
    const std::vector<engine::PlaceRow>& rows, int position);

}  // namespace shell
