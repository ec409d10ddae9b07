#include "shell/placelookup.h"

#include "engine/placeorder.h"

namespace shell {

int PlaceRowOfName(const std::vector<engine::PlaceRow>& rows, const QString& name, int notFound) {
    for (size_t row = 1; row < rows.size(); ++row)
        if (rows[row].Name == name) return int(row);
    return notFound;
}

int FirstPlaceRowWithPrefix(const std::vector<engine::PlaceRow>& rows, const QString& prefix) {
    return engine::FirstPlaceRowWithPrefix(rows, prefix);
}

}  // namespace shell
