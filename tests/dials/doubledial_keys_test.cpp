// The double dial's key map and its manual-arc box. Reduced arcs are worked by
// hand: 50 degrees on the 45-degree dial is 180000 mod 162000 = 18000 (5:00:00).
#include "dials/doubledial_keys.h"

#include "engine/texts.h"

#include <gtest/gtest.h>

using namespace dials::doubledial;

// The action depends on the key and, for some keys, on the dial value h as well: 54 gives
// PictureLines on 4 but None on 1, so a row needs both.
TEST(DoubleDialKeys, KeyMap) {
    struct Case { int key; double h; DialKey action; } cases[] = {
        {112, 8, DialKey::Lock},          {50, 8, DialKey::ToggleVertex},   {98, 8, DialKey::ToggleVertex},
        {51, 8, DialKey::ToggleLocalAxes}, {99, 1, DialKey::ToggleLocalAxes},
        {56, 8, DialKey::Capture},        {121, 8, DialKey::Capture},       {104, 8, DialKey::Capture},
        {49, 8, DialKey::RebuildMarkers}, {57, 8, DialKey::ToggleFreestyle}, {105, 8, DialKey::None},
        {116, 8, DialKey::Refresh},       {123, 8, DialKey::Refresh},       {37, 8, DialKey::StepLegs},
        {54, 4, DialKey::PictureLines},   {117, 16, DialKey::PictureLines}, {54, 1, DialKey::None},
        {102, 12, DialKey::None},         {48, 8, DialKey::None},           {52, 8, DialKey::None},
        {53, 8, DialKey::None},           {55, 8, DialKey::None},
    };
    for (const auto& c : cases) EXPECT_EQ(DialKeyAction(c.key, c.h), c.action) << c.key << " on " << c.h;

    // Each flag is set alone, then neither; the first raises the last factor to 22, the second to
    // 21, from 13.
    EXPECT_EQ(VertexLastFactor(true, false), 22);
    EXPECT_EQ(VertexLastFactor(false, true), 21);
    EXPECT_EQ(VertexLastFactor(false, false), 13);
}

TEST(DoubleDialKeys, ManualArcReducedToTheSpan) {
    // Text is degrees with optional minutes, and the span may be fractional: 25 on 22.5 is 90000
    // mod 81000 = 9000 seconds, 2:30:00. A negative entry wraps upward, so -10 on 360 becomes
    // 1296000 - 36000 = 1260000, 350:00:00.
    struct Case { const char* text; double span; const char* shown; } cases[] = {
        {"50", 45, "5:00:00"}, {"3:30", 45, "3:30:00"}, {"100", 90, "10:00:00"},
        {"25", 22.5, "2:30:00"}, {"12", 11.25, "0:45:00"}, {"-10", 360, "350:00:00"},
    };
    for (const auto& c : cases) {
        const auto v = ManualArcEntry(QString::fromLatin1(c.text), c.span);
        // The result is empty when the entry is refused, so this must be an ASSERT: it leaves the
        // test before the dereference below.
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(engine::FormatDegMinSec(*v), QString::fromLatin1(c.shown)) << c.text << " on " << c.span;
    }
    // an empty box, a value of 0, no number, or a span outside the table do nothing
    for (const auto& [text, span] : {std::pair{"", 45.0}, std::pair{"0", 45.0}, std::pair{"360", 45.0},
                                      std::pair{"12:", 45.0}, std::pair{"abc", 45.0}, std::pair{"50", 0.0}})
        EXPECT_FALSE(ManualArcEntry(QString::fromLatin1(text), span)) << text << " on " << span;
}
