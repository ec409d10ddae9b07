#include "engine/sortkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

using namespace engine;

namespace {

std::vector<SortKey> Numbers(std::initializer_list<double> values) {
    std::vector<SortKey> keys;
    for (double v : values) keys.push_back(SortKey::OfNumber(v));
    return keys;
}

std::vector<SortKey> Texts(std::initializer_list<const char*> values) {
    std::vector<SortKey> keys;
    for (const char* v : values) keys.push_back(SortKey::OfText(QString::fromUtf8(v)));
    return keys;
}

}  // namespace

// Each kind orders rows as a reader of the column expects, where ordering the shown
// texts would not: counts and signed angles by value, Thai names as the dictionary
// lists them; rows with equal keys keep their order in both directions.
TEST(SortKeys, RowsInTheOrderAReaderExpects) {
    struct Case {
        const char* what;
        SortKind kind;
        std::vector<SortKey> keys;
        bool descending;
        std::vector<int> order;
    } cases[] = {
        // As texts "10" would come before "2".
        {"counts", SortKind::Number, Numbers({10, 2, 9, 2}), false, {1, 3, 2, 0}},
        {"counts descending, equal rows in their order", SortKind::Number, Numbers({10, 2, 9, 2}), true, {0, 2, 1, 3}},
        // As texts "-22.5" would come before "-45" and "112.5" before "90".
        {"signed angles", SortKind::Number, Numbers({90, -22.5, 112.5, -45, 0, -157.5}), false, {5, 3, 1, 4, 0, 2}},
        // By code points ระนอง would come before ร้อยเอ็ด and อำนาจเจริญ before อ่างทอง.
        {"Thai names", SortKind::ThaiText, Texts({"ระนอง", "อำนาจเจริญ", "ร้อยเอ็ด", "อ่างทอง"}), false, {2, 0, 3, 1}},
        {"Thai names descending", SortKind::ThaiText, Texts({"ระนอง", "อำนาจเจริญ", "ร้อยเอ็ด", "อ่างทอง"}), true,
         {1, 3, 0, 2}},
        {"codes without case", SortKind::TextNoCase, Texts({"b", "A", "a", "B", "ค"}), false, {1, 2, 0, 3, 4}},
        {"codes by code point", SortKind::Text, Texts({"b", "A", "a"}), false, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortedRowOrder(c.kind, c.keys, c.descending), c.order) << c.what;
        // The pairwise comparison agrees with the order.
        for (size_t i = 1; i < c.order.size(); ++i) {
            const int cmp = CompareSortKeys(c.kind, c.keys[size_t(c.order[i - 1])], c.keys[size_t(c.order[i])]);
            EXPECT_TRUE(c.descending ? cmp >= 0 : cmp <= 0) << c.what << " at " << i;
        }
    }
}

// Number keys sort as a stable comparison sort by CompareSortKeys orders them, both
// ways, on keys that trip a sort by the numbers' bits: ties, both zeros, negatives,
// infinities, numbers that are not one (first, as minus infinity), subnormals, the
// neighbours of a whole number; the list is long enough that every byte of the keys
// varies. SortRows moves each whole row to the place of its key.
TEST(SortKeys, NumbersInTheOrderOfAComparisonSort) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double tricky[] = {0.0,    -0.0,   1,       -1,      2.5,     -2.5,    1e-310,     -1e-310,
                             1e300,  -1e300, inf,     -inf,    nan,     -nan,    1296000,    1295999.5,
                             0.1,    0.3,    0.1 + 0.2, -7200, 7199,    std::numeric_limits<double>::min(),
                             -std::numeric_limits<double>::max(), 4503599627370497.0};
    struct Row {
        int id;
        double value;
        QString text;   // rides along with its row
    };
    std::vector<Row> rows;
    std::vector<SortKey> keys;
    uint32_t seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double v = i % 3 == 0 ? tricky[(seed >> 8) % std::size(tricky)] : double(int((seed >> 8) % 2001) - 1000) / 8;
        rows.push_back({i, v, QString::number(i)});
        keys.push_back(SortKey::OfNumber(v));
    }
    for (const size_t count : {size_t(0), size_t(1), size_t(2), size_t(40), keys.size()}) {
        const std::vector<SortKey> some(keys.begin(), keys.begin() + long(count));
        for (const bool descending : {false, true}) {
            std::vector<int> expected(count);
            for (size_t i = 0; i < count; ++i) expected[i] = int(i);
            std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
                const int c = CompareSortKeys(SortKind::Number, some[size_t(x)], some[size_t(y)]);
                return descending ? c > 0 : c < 0;
            });
            EXPECT_EQ(SortedRowOrder(SortKind::Number, some, descending), expected)
                << count << " rows" << (descending ? " descending" : "");
            std::vector<Row> sorted(rows.begin(), rows.begin() + long(count));
            SortRows(sorted, SortKind::Number, [](const Row& r) { return SortKey::OfNumber(r.value); }, descending);
            ASSERT_EQ(sorted.size(), count);
            for (size_t i = 0; i < count; ++i) {
                ASSERT_EQ(sorted[i].id, expected[i]) << count << " rows, place " << i;
                ASSERT_EQ(sorted[i].text, QString::number(expected[i]));
            }
        }
    }
}
