#include "engine/sortkey.h"

#include "engine/placeorder.h"

#include <QCollatorSortKey>

#include <array>
#include <cmath>
#include <cstring>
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

// The number's bits as an unsigned integer in the numbers' order: positive numbers
// with the sign bit set, negative ones complemented. A number that is not one (NaN)
// counts as minus infinity, so it sorts first and the order stays well defined; -0
// counts as 0, which it equals.
uint64_t OrderedBits(double x) {
    if (std::isnan(x)) x = -std::numeric_limits<double>::infinity();
    if (x == 0) x = 0;
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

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
    // Each number turned into an unsigned key of the same order (descending: its
    // complement), beside its row index, then sorted a byte at a time from the
    // lowest: every pass keeps the order of equal bytes, so equal numbers keep their
    // rows' order both ways, as a stable comparison sort leaves them.
    struct Keyed {
        uint64_t key;
        uint32_t row;
    };
    const size_t n = numbers.size();
    std::vector<Keyed> keyed(n), spare(n);
    std::array<std::array<uint32_t, 256>, 8> counts{};
    const uint64_t flip = descending ? ~uint64_t(0) : 0;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t k = OrderedBits(numbers[i]) ^ flip;
        keyed[i] = {k, uint32_t(i)};
        for (int p = 0; p < 8; ++p) ++counts[size_t(p)][(k >> (8 * p)) & 0xff];
    }
    for (int p = 0; p < 8; ++p) {
        std::array<uint32_t, 256>& c = counts[size_t(p)];
        // A byte the same in every key moves nothing (whole numbers leave the low
        // bytes of their mantissa empty).
        if (n == 0 || c[(keyed[0].key >> (8 * p)) & 0xff] == n) continue;
        uint32_t at = 0;
        for (uint32_t& slot : c) {
            const uint32_t count = slot;
            slot = at;
            at += count;
        }
        for (const Keyed& k : keyed) spare[c[(k.key >> (8 * p)) & 0xff]++] = k;
        keyed.swap(spare);
    }
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = int(keyed[i].row);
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
