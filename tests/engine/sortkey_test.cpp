#include "engine/sortkey.h"

#include <gtest/gtest.h>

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
