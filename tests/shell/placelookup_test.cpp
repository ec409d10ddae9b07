#include "shell/placelookup.h"

#include <gtest/gtest.h>

namespace {

std::vector<engine::PlaceRow> Rows(std::initializer_list<const char*> names) {
    std::vector<engine::PlaceRow> rows{engine::PlaceRow{}};
    for (const char* n : names) {
        engine::PlaceRow r;
        r.Name = QString::fromUtf8(n);
        rows.push_back(r);
    }
    return rows;
}

TEST(PlaceLookup, RowOfExactNameSkipsTheEmptyRow) {
    const auto rows = Rows({"Lampang", "Bangkok", "Lamphun"});
    EXPECT_EQ(shell::PlaceRowOfName(rows, QStringLiteral("Bangkok"), 79), 2);
    EXPECT_EQ(shell::PlaceRowOfName(rows, QStringLiteral("bangkok"), 79), 79);
    // Row 0 has an empty name but is never a place.
    EXPECT_EQ(shell::PlaceRowOfName(rows, QString(), 79), 79);
    EXPECT_EQ(shell::PlaceRowOfName({}, QStringLiteral("Bangkok"), 79), 79);
}

TEST(PlaceLookup, PrefixPicksTheAlphabeticallyFirstMatch) {
    const auto rows = Rows({"Lamphun", "Bangkok", "Lampang", "ลำปาง", "ลพบุรี", "Lampang"});
    struct Case { const char* prefix; int expect; } cases[] = {
        {"lam", 3},   // Lampang before Lamphun; the first of two equal names wins
        {"B", 2},
        {"x", -1},
        {"ล", 5},     // Thai names compare as text too
        {"ลำ", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::FirstPlaceRowWithPrefix(rows, QString::fromUtf8(c.prefix)), c.expect) << c.prefix;
}

}  // namespace
