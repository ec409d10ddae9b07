// The mode table and the house-dial turn every drawing step shares.
#include "dials/dialmodes.h"
#include "engine/angles.h"

#include <gtest/gtest.h>

namespace {

using namespace dials;

TEST(DialModes, TableHoldsSpansHarmonicsAndComboTexts) {
    // The texts are UTF-16 literals, so the Thai names compare character by character with the
    // table's QString.
    struct Row { int mode; double span; double harmonic; const char16_t* text; };
    // For the harmonic dials the span is 360 divided by the harmonic, as 360 / 16 = 22.5. Modes 13
    // to 15 do not follow this: their second value, 101 to 103, is no divisor of the circle.
    const Row rows[] = {
        {0, 360, 1, u"1 = 360"},         {1, 90, 4, u"4 = 90"},          {3, 22.5, 16, u"16 = 22:30"},
        {5, 5.625, 64, u"64 = 5:37.5"},  {9, 3.75, 96, u"96 = 3:45"},    {12, 40, 9, u"9 = 40"},
        {13, 1, 101, u"จานโค้ง"},        {14, 0.5, 102, u"จานครึ่งโค้ง"},  {15, 2, 103, u"จาน 2 โค้ง"},
        {18, 360, 1, u"Placidus House"}, {20, 360, 1, u"Thai Nirayana"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        EXPECT_DOUBLE_EQ(HarmonicTable(0, r.mode), r.span);
        EXPECT_DOUBLE_EQ(HarmonicTable(1, r.mode), r.harmonic);
        EXPECT_EQ(HarmonicModeText(r.mode), QString::fromUtf16(r.text));
    }
    // The seventh harmonic's span is inexact: 51:25:42.86, 185143 whole arc-seconds.
    EXPECT_EQ(engine::RoundHalfEven(HarmonicTable(0, 11) * 3600), 185143);
    // The table runs from mode 0 to 20, so -1 and 21 are the first values outside; they give 0 and
    // an empty text.
    for (int bad : {-1, 21, 99}) {
        EXPECT_EQ(HarmonicTable(0, bad), 0);
        EXPECT_TRUE(HarmonicModeText(bad).isEmpty());
    }
    // The first argument knows only 0 for the span and 1 for the harmonic.
    EXPECT_EQ(HarmonicTable(2, 1), 0);
}

TEST(DialModes, PlacidusAndKochTurnTheHouseChartsAscendantToNinetyDegrees) {
    HarmonicDialState s;
    // Factor 2 is the Ascendant. The turn is position - Ascendant + 450 degrees, wrapped to the
    // circle; 450 is 90 plus a full circle, which keeps the sum from going negative. The transit
    // Ascendant itself gives 200 - 200 + 450 = 450, so 90.
    s.DialCharts[0][2] = 100 * 3600;   // radix Ascendant 100 degrees
    s.DialCharts[1][2] = 200 * 3600;   // transit Ascendant 200 degrees
    struct Case { int mode; bool turn; int houseFromTransit; Angle position; Angle expected; };
    const Case cases[] = {
        {kModePlacidus, true, 0, 100 * 3600, 90 * 3600},    // the Ascendant itself
        {kModePlacidus, true, 0, 0, 350 * 3600},            // 0 - 100 + 450
        {kModeKoch, true, 0, 10 * 3600, 0},                 // 10 - 100 + 450 = 360
        {kModeKoch, true, 1, 200 * 3600, 90 * 3600},        // the transit chart's houses
        {kModeKoch, true, -1, 200 * 3600, 90 * 3600},       // any non-zero flag is transit
        {kModePlacidus, false, 0, 12345, 12345},            // not turned without the flag
        {kModeEqualHouse, true, 0, 12345, 12345},           // nor on the other dials
        {kModeMcHouse, true, 0, 12345, 12345},
        {1, true, 0, 12345, 12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        s.mode = c.mode;
        s.HouseFromTransit = c.houseFromTransit;
        EXPECT_EQ(DialDisplayPosition(s, c.position, c.turn), c.expected);
    }
}

TEST(DialModes, HouseRadixBoxTakesTransitHousesOnlyWhileTheTransitAscendantShows) {
    HarmonicDialState s;
    s.CheckHouseRadix = true;
    // The transit Ascendant's glyph; its visibility counts as much as the tick in the box.
    s.glyphs[1][2].visible = true;
    CheckHouseRadixClick(s);
    EXPECT_EQ(s.HouseFromTransit, 1);
    // Starts from a flag of 1, so this shows that the click also resets it.
    s.glyphs[1][2].visible = false;
    CheckHouseRadixClick(s);
    EXPECT_EQ(s.HouseFromTransit, 0);
    s.glyphs[1][2].visible = true;
    s.CheckHouseRadix = false;
    CheckHouseRadixClick(s);
    EXPECT_EQ(s.HouseFromTransit, 0);
}

TEST(DialModes, RingMaskFollowsTheBoxesInCheckIndexOrder) {
    HarmonicDialState s;
    EXPECT_EQ(RingMaskOf(s), QStringLiteral("0111"));
    // Each character is one box, v2 first and T last, so v2 and T alone give 1001.
    s.CheckCircle = {true, false, false, true};
    EXPECT_EQ(RingMaskOf(s), QStringLiteral("1001"));
    // Rings and boxes are numbered differently: ring 0, the radix, has box 1, and ring 1, the
    // transit, has box 3.
    EXPECT_EQ(CheckIndexOfRing(0), 1);
    EXPECT_EQ(CheckIndexOfRing(1), 3);
    EXPECT_EQ(RingOfCheckIndex(CheckIndexOfRing(3)), 3);
    // There are four rings, 0 to 3; any other number has no box and gives -1.
    EXPECT_EQ(CheckIndexOfRing(4), -1);
}

}  // namespace
