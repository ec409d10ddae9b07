#include "analysis/numbersort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using analysis::SortNumbers;

// Lists of every kind the tables give, short and long, sorted as std::sort sorts them:
// keys that differ only in some bytes (an arc table's: the arc high, a row index low),
// many equal keys, sorted and reversed runs, and numbers over all 64 bits.
TEST(SortNumbers, SortsAsStdSortDoes) {
    std::mt19937_64 random(20261216);
    const auto make = [&](size_t n, uint64_t mask, uint64_t every) {
        std::vector<uint64_t> v(n);
        for (uint64_t& x : v) x = (random() & mask) | every;
        return v;
    };
    struct Case {
        const char* what;
        std::vector<uint64_t> numbers;
    };
    std::vector<Case> cases = {
        {"none", {}},
        {"one", {42}},
        {"short, all bits", make(255, ~uint64_t(0), 0)},
        {"long, all bits", make(5000, ~uint64_t(0), 0)},
        {"long, arc keys", make(2251, (uint64_t(0x1FFFFF) << 43) | 0x7FF, uint64_t(1) << 30)},
        {"long, few values", make(3000, 0x3, uint64_t(0xAB) << 56)},
        {"long, one value", make(700, 0, 0xDEADBEEF)},
        {"long, highest byte only", make(1000, uint64_t(0xFF) << 56, 0)},
    };
    std::vector<uint64_t> ascending(600), descending(600);
    for (size_t i = 0; i < ascending.size(); ++i) {
        ascending[i] = i * 0x10001;
        descending[i] = (ascending.size() - i) << 40;
    }
    cases.push_back({"sorted", ascending});
    cases.push_back({"reversed", descending});
    for (Case& c : cases) {
        std::vector<uint64_t> expected = c.numbers;
        std::sort(expected.begin(), expected.end());
        SortNumbers(c.numbers);
        EXPECT_EQ(c.numbers, expected) << c.what;
    }
}
