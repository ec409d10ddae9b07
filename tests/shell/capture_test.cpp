// The capture window's plain rules: five undo steps, the pen width box, the
// swatches and the centring of a picture on a printed page.
#include "shell/capture.h"

#include <gtest/gtest.h>

// Six drawing steps: the oldest slides out, five come back newest first, then
// there is nothing left to undo; slot 0 keeps the captured picture throughout.
TEST(CaptureUndo, FiveStepsNewestFirst) {
    shell::CaptureUndo<int> undo;
    undo.Reset(100);
    EXPECT_FALSE(undo.CanUndo());
    for (int canvas = 1; canvas <= 6; ++canvas) undo.Push(canvas);
    EXPECT_EQ(undo.Count(), 5);
    EXPECT_EQ(undo.Slot(0), 1);   // the slide moved the first step into slot 0
    int canvas = 0;
    for (int expect : {6, 5, 4, 3, 2}) {
        ASSERT_TRUE(undo.Pop(canvas));
        EXPECT_EQ(canvas, expect);
    }
    EXPECT_FALSE(undo.Pop(canvas));
    EXPECT_EQ(canvas, 2);
    EXPECT_EQ(undo.Count(), 0);

    undo.Reset(100);
    undo.Push(7);
    ASSERT_TRUE(undo.Pop(canvas));
    EXPECT_EQ(canvas, 7);
    EXPECT_EQ(undo.Slot(0), 100);
}

TEST(CaptureRules, PenWidthSwatchesAndPage) {
    struct Case {
        const char* typed;
        const char* shown;
        int width;
    } cases[] = {{"", "2", 2}, {"0", "1", 1}, {"-3", "1", 1}, {"5", "5", 5}, {"+", "+", 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(shell::CaptureBrushSizeText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(shell::CaptureBrushSize(QString::fromLatin1(c.typed)), c.width) << c.typed;
    }
    EXPECT_EQ(shell::ColourNumber(shell::CaptureSwatch(3)), 16711680);   // blue
    EXPECT_EQ(shell::ColourNumber(shell::CaptureSwatch(2)), 192 * 256);  // green 0, 192, 0
    EXPECT_EQ(shell::ColourNumber(shell::CaptureSwatch(10)), 16777215);
    // A 507 x 484 pixel picture (7605 x 7260 twips) on an A4 page of 11906 x 16838 twips.
    const shell::PagePlace at = shell::CentreOnPage(11906, 16838, 7605, 7260);
    EXPECT_EQ(at.x, 2150);   // (11906 - 7605) / 2 = 2150.5, half to even
    EXPECT_EQ(at.y, 4789);
}
