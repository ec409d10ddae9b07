#include "shell/placelookup.h"

namespace shell {

int PlaceRowOfName(const std::vector<engine::PlaceRow>& rows, const QString& name, int notFound) {
    for (size_t row = 1; row < rows.size(); ++row)
        if (rows[row].Name == name) return int(row);
    return notFound;
}

int FirstPlaceRowWithPrefix(const std::vector<engine::PlaceRow>& rows, const QString& prefix) {
    int best = -1;
    for (size_t row = 1; row < rows.size(); ++row) {
        const QString& name = rows[row].Name;
        if (name.startsWith(prefix, Qt::CaseInsensitive) && (best < 0 || name < rows[size_t(best)].Name))
            best = int(row);
    }
    return best;
}

}  // namespace shell
