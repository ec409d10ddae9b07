// The class rule of the picture lists, by hand: positions in arc-seconds, 162000 the
// 45-degree module, 81000 the 22.5-degree module, orb tolerance orb x 60 + 30.
#include "picturetools/pictureclass.h"

#include <gtest/gtest.h>

using namespace picturetools;

namespace {
// Feeds hand-set positions to the class match and the angle helpers of the picture lists and
// compares the results with numbers worked out by hand. One table gives MatchClass a picture X, a
// point P, a class and an orb; the other checks the signed angle between picture and point, and
// its text. Degrees become whole arc-seconds first, the added half second keeping a product just
// short of a whole number from being cut down.
constexpr Angle D(double degrees) { return Angle(degrees * 3600 + 0.5); }
}  // namespace

// In a kept row the offset is X minus P less the matched aspect, and the distance is its size. For
// the wrap, 60 - 1295940 = -1295880 lies 120 past a whole circle back, hence aspect 8 and not 0.
TEST(PictureClass, ClassOrbOffsetAndAspect) {
    struct Case {
        const char* what;
        Angle X, P;
        int cls, orb;
        bool kept;
        int aspect;
        Angle distance, offset;
    } cases[] = {
        {"orb x 60 + 30 passes", D(100) + 1830, D(100), 0, 30, true, 0, 1830, 1830},
        {"one second more fails", D(100) + 1831, D(100), 0, 30, false, 0, 1831, 1831},
        {"before the point", D(100) - 1830, D(100), 0, 30, true, 0, 1830, -1830},
        {"10 seconds below the module's end, orb 0", 161990, 0, 3, 0, true, 1, 10, -10},
        {"the same outside the 45 family's class", 161990, 0, 2, 0, false, 1, 10, -10},
        {"359:59 against 0:01 wraps, orb 30", 60, D(359) + 3540, 0, 30, true, 8, 120, 120},
        {"359:59 against 0:01, orb 0", 60, D(359) + 3540, 0, 0, false, 8, 161880, -161880},
        {"22.5 after the point in class 4", D(100) + 81000, D(100), 4, 30, true, 9, 0, 0},
        {"22.5 after the point below class 4", D(100) + 81000, D(100), 3, 30, false, 0, 81000, 81000},
        {"a square in class 2", D(90), 0, 2, 30, true, 2, 0, 0},
        {"a square refused in class 1", D(90), 0, 1, 30, false, 2, 0, 0},
        {"the opposition in class 1", D(180), 0, 1, 30, true, 4, 0, 0},
        {"135 degrees back", D(65), D(200), 3, 30, true, 3, 0, 0},
        {"225 degrees on", D(235), D(10), 3, 30, true, 5, 0, 0},
    };
    for (const Case& c : cases) {
        const ClassMatch m = MatchClass(c.X, c.P, c.cls, c.orb);
        EXPECT_EQ(m.kept, c.kept) << c.what;
        // The aspect of a refused row goes unchecked, while distance and offset are compared for
        // refused rows too.
        if (c.kept) {
            EXPECT_EQ(m.aspect, c.aspect) << c.what;
        }
        EXPECT_EQ(m.distance, c.distance) << c.what;
        EXPECT_EQ(m.offset, c.offset) << c.what;
    }
    // The aspect count rounds halves to even: (73800 + 7200) / 162000 is 0.5, (235800 + 7200) / 162000 is 1.5.
    EXPECT_EQ(MatchClass(73800, 0, 3, 0).aspect, 0);
    // Rounding halves up would also give 2 here; only the 0.5 case above, 0 against 1, tells the
    // two rules apart.
    EXPECT_EQ(MatchClass(235800, 0, 3, 0).aspect, 2);
    // Class 4: an even count of 22.5 steps is the 45-degree index, above 16 steps folded.
    EXPECT_EQ(MatchClass(D(45), 0, 4, 30).aspect, 1);
    // 315 degrees are 14 steps of 22.5, so the index is 14 / 2 = 7.
    EXPECT_EQ(MatchClass(D(315), 0, 4, 30).aspect, 7);
}

TEST(PictureClass, SectorAndAspectAngles) {
    struct Case {
        Angle X, P;
        double a;
        const char* text;
    } cases[] = {
        {D(122.5), D(100), 22.5, "022.50"},
        {D(65), D(200), -135, "135.01"},
        {D(100) + 1296000 - 81000 * 7, D(100), -157.5, "157.51"},
        {D(280), D(100), 180, "180.00"},
        {D(100), D(100), 0, "000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SectorAngle(c.X, c.P), c.a) << c.text;
        // The text drops the sign and marks a negative angle by one more hundredth: -135 reads
        // 135.01, while 180 stays 180.00.
        EXPECT_EQ(SectorAngleText(SectorAngle(c.X, c.P)), QString::fromLatin1(c.text));
    }
    // The aspect angle column: 135 for index 3, -135 for index 5 (225), 22.5 for the 22.5 family.
    EXPECT_DOUBLE_EQ(SignedAspectAngle(3), 135);
    EXPECT_DOUBLE_EQ(SignedAspectAngle(5), -135);
    EXPECT_DOUBLE_EQ(SignedAspectAngle(9), 22.5);
    // Index 8 is the whole circle, 8 x 45 = 360, and folds to 0.
    EXPECT_DOUBLE_EQ(SignedAspectAngle(8), 0);
}
