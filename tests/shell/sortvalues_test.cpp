// The glyph layout's small sort: elements 1..21 ascending, element 0 and the
// elements past 21 untouched, a moved fraction rounded on its way.
#include "shell/sortvalues.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(SortValues, SortsOneToTwentyOneOnly) {
    std::vector<double> v(25);
    for (int i = 0; i < 25; ++i) v[size_t(i)] = double((i * 7919) % 101);   // a fixed shuffle
    v[3] = v[17] = 50;   // equal values end side by side
    const std::vector<double> before = v;
    shell::SortValues(v);
    std::vector<double> expect(before.begin() + 1, before.begin() + 22);
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(std::vector<double>(v.begin() + 1, v.begin() + 22), expect);
    EXPECT_EQ(v[0], before[0]);
    EXPECT_EQ(std::vector<double>(v.begin() + 22, v.end()), std::vector<double>(before.begin() + 22, before.end()));

    // Already in order: nothing moves, a fraction stays as it is.
    std::vector<double> sorted(22);
    for (int i = 1; i < 22; ++i) sorted[size_t(i)] = i + 0.25;
    shell::SortValues(sorted);
    EXPECT_EQ(sorted[5], 5.25);
    // A fraction carried up comes out rounded (the 32-bit exchange), halves to even.
    std::vector<double> two(22, 1000.0);
    two[0] = -1;
    two[1] = 2.5;
    two[2] = 1.0;
    for (int i = 3; i < 22; ++i) two[size_t(i)] = 10.0 + i;
    shell::SortValues(two);
    EXPECT_EQ(two[1], 1.0);
    EXPECT_EQ(two[2], 2.0);
    EXPECT_EQ(two[0], -1);
    // A short array sorts what it has.
    std::vector<double> shortOne = {9, 3, 2, 1};
    shell::SortValues(shortOne);
    EXPECT_EQ(shortOne, (std::vector<double>{9, 1, 2, 3}));
}
