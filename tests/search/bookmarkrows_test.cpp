// The formula text the topic questions name.
#include "search/bookmarkrows.h"

#include <gtest/gtest.h>

// Checks that SelectedFormulaText joins up to three zero-based factor indices, -1 for none, using
// "+" before the second and "-" before the third: {3, 4, 0} gives "SU+MO-AR".
TEST(BookmarkRows, SelectedFormulaTextJoinsTheFactorCodes) {
    struct Case {
        std::array<int, 3> factors;
        const char* text;
    } cases[] = {
        {{3, -1, -1}, "SU"}, {{3, 4, -1}, "SU+MO"}, {{3, 4, 0}, "SU+MO-AR"}, {{22, 4, -1}, "Vx+MO"}, {{9, 10, -1}, "JU+SA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search::SelectedFormulaText(engine::Names(), c.factors), QString::fromLatin1(c.text)) << c.text;
}
