// The degree box's key filter and arrow steps.
#include "search/typeddegree.h"

#include <gtest/gtest.h>

using namespace search;

TEST(TypedDegreeKeys, FilterPassesDigitsSignsAndTurnsSeparatorsIntoColons) {
    // The comma passes unchanged; it is not turned into a colon.
    for (QChar c : QStringLiteral("0123456789:+-,")) EXPECT_EQ(FilterDegreeChar(c), c) << int(c.unicode());
    for (QChar c : QStringLiteral(" ./")) EXPECT_EQ(FilterDegreeChar(c), QChar(u':')) << int(c.unicode());
    // A refused key gives no value, not a substitute character.
    for (QChar c : QStringLiteral("a*;ก")) EXPECT_FALSE(FilterDegreeChar(c).has_value()) << int(c.unicode());
}

// Minutes are kept and written with two digits, so "12:5" becomes 13:05 and a bare "0" steps down
// to 359:00. Degrees beyond a circle are reduced: 725 + 1 is 726, or 6.
TEST(TypedDegreeKeys, ArrowsStepOneDegreeAroundTheCircle) {
    struct Case {
        const char* text;
        bool up;
        const char* shown;
    } cases[] = {
        {"12:30", true, "13:30"}, {"12:30", false, "11:30"}, {"359:05", true, "0:05"},
        {"0", false, "359:00"},   {"725", true, "6:00"},     {"12:5", true, "13:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepTypedDegree(QString::fromLatin1(c.text), c.up), QString::fromLatin1(c.shown)) << c.text;
    // A colon with no minutes after it can't be read, so there is no step.
    EXPECT_FALSE(StepTypedDegree(QStringLiteral("12:"), true).has_value());
}
