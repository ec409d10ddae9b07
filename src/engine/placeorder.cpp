/*
 * Compares Thai text, makes sort keys and finds the first place with a prefix, all through one
 * shared collator so that the three agree on one order.
 */
#include "engine/placeorder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace engine {

namespace {
const QCollator& ThaiCollator() {
    static const QCollator collator(QLocale(QLocale::Thai, QLocale::Thailand));
    return collator;
}
}  // namespace

int CompareThaiText(const QString& a, const QString& b) { return ThaiCollator().compare(a, b); }

QCollatorSortKey ThaiSortKey(const QString& text) { return ThaiCollator().sortKey(text); }

int FirstPlaceRowWithPrefix(const std::vector<PlaceRow>& rows, const QString& prefix, int lastRow) {
    if (prefix.isEmpty()) return -1;
    // lastRow is inclusive and may lie past the list: with 10 rows, 4 gives end 5 and 50 gives end
    // 10.
    const int end = lastRow < 0 ? int(rows.size()) : std::min(int(rows.size()), lastRow + 1);
    int best = -1;
    for (int row = 1; row < end; ++row) {
        const QString& name = rows[size_t(row)].Name;
        if (!name.startsWith(prefix, Qt::CaseInsensitive)) continue;
        if (best < 0 || CompareThaiText(name, rows[size_t(best)].Name) < 0) best = row;
    }
    return best;
}

}  // namespace engine
