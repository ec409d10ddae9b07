#include "engine/sortkey.h"

#include "engine/placeorder.h"

#include <QCollatorSortKey>

#include <optional>

namespace engine {

namespace {

// Letter case left out as QString::compare(Qt::CaseInsensitive) leaves it out; the
// ASCII part is folded here, the first other character hands the rest to Qt.
int compareNoCase(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = pa[i], y = pb[i];
        if (x >= 0x80 || y >= 0x80) return QString::compare(a, b, Qt::CaseInsensitive);
        if (x >= 'A' && x <= 'Z') x = char16_t(x + 32);
        if (y >= 'A' && y <= 'Z') y = char16_t(y + 32);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

template <class Compare>
std::vector<int> stableOrder(size_t count, bool descending, Compare compare) {
    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = int(i);
    if (descending)
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return compare(x, y) > 0; });
    else
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return compare(x, y) < 0; });
    return order;
}

}  // namespace

int CompareSortKeys(SortKind kind, const SortKey& a, const SortKey& b) {
    switch (kind) {
    case SortKind::Number: return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case SortKind::Text: return sign(QString::compare(a.text, b.text, Qt::CaseSensitive));
    case SortKind::TextNoCase: return sign(compareNoCase(a.text, b.text));
    case SortKind::ThaiText: return sign(CompareThaiText(a.text, b.text));
    }
    return 0;
}

std::vector<int> SortedRowOrder(SortKind kind, const std::vector<SortKey>& keys, bool descending) {
    if (kind == SortKind::ThaiText) {
        // The collation's key of each text once, instead of collating in every comparison.
        std::vector<QCollatorSortKey> collated;
        collated.reserve(keys.size());
        for (const SortKey& k : keys) collated.push_back(ThaiSortKey(k.text));
        return stableOrder(keys.size(), descending,
                           [&](int x, int y) { return sign(collated[size_t(x)].compare(collated[size_t(y)])); });
    }
    return stableOrder(keys.size(), descending,
                       [&](int x, int y) { return CompareSortKeys(kind, keys[size_t(x)], keys[size_t(y)]); });
}

}  // namespace engine
