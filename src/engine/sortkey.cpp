#include "engine/sortkey.h"

#include "engine/placeorder.h"

#include <QCollatorSortKey>

#include <cmath>
#include <limits>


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
    case SortKind::Number: {
        const double x = std::isnan(a.number) ? -std::numeric_limits<double>::infinity() : a.number;
        const double y = std::isnan(b.number) ? -std::numeric_limits<double>::infinity() : b.number;
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case SortKind::Text: return sign(QString::compare(a.text, b.text, Qt::CaseSensitive));
    case SortKind::TextNoCase: return sign(compareNoCase(a.text, b.text));
    case SortKind::ThaiText: return sign(CompareThaiText(a.text, b.text));
    }
    return 0;
}

std::vector<int> SortedRowOrder(const std::vector<double>& numbers, bool descending) {
    // Each number beside its row index, sorted in one block; the index settles equal
    // numbers, which keeps the sort stable both ways.
    std::vector<std::pair<double, int>> keyed(numbers.size());
    // A number that is not one (NaN) sorts first, so the order stays well defined.
    for (size_t i = 0; i < numbers.size(); ++i)
        keyed[i] = {std::isnan(numbers[i]) ? -std::numeric_limits<double>::infinity() : numbers[i], int(i)};
    if (descending)
        std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
            return x.first > y.first || (!(y.first > x.first) && x.second < y.second);
        });
    else
        std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
            return x.first < y.first || (!(y.first < x.first) && x.second < y.second);
        });
    std::vector<int> order(numbers.size());
    for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;
    return order;
}

std::vector<int> SortedRowOrder(SortKind kind, const std::vector<QString>& texts, bool descending) {
    switch (kind) {
    case SortKind::ThaiText: {
        // The collation's key of each text once, instead of collating in every comparison.
        std::vector<QCollatorSortKey> collated;
        collated.reserve(texts.size());
        for (const QString& t : texts) collated.push_back(ThaiSortKey(t));
        return stableOrder(texts.size(), descending,
                           [&](int x, int y) { return sign(collated[size_t(x)].compare(collated[size_t(y)])); });
    }
    case SortKind::TextNoCase:
        return stableOrder(texts.size(), descending,
                           [&](int x, int y) { return compareNoCase(texts[size_t(x)], texts[size_t(y)]); });
    case SortKind::Text:
    case SortKind::Number:
        break;
    }
    return stableOrder(texts.size(), descending,
                       [&](int x, int y) { return QString::compare(texts[size_t(x)], texts[size_t(y)]); });
}

std::vector<int> SortedRowOrder(SortKind kind, const std::vector<SortKey>& keys, bool descending) {
    if (kind == SortKind::Number) {
        std::vector<double> numbers;
        numbers.reserve(keys.size());
        for (const SortKey& k : keys) numbers.push_back(k.number);
        return SortedRowOrder(numbers, descending);
    }
    std::vector<QString> texts;
    texts.reserve(keys.size());
    for (const SortKey& k : keys) texts.push_back(k.text);
    return SortedRowOrder(kind, texts, descending);
}

}  // namespace engine
