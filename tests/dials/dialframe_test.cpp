// The dial window's size and place on the screen, in twips (15 to a pixel), and the
// picture side it leaves. Expected values are worked out by hand from the layout's
// steps: bottom allowance b (600 twips on a screen at least 800 pixels high, else
// 75) and caption allowance a (300 with a sizable border).
#include "dials/geometry.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dials;

namespace {

DialScreen Screen(int widthPixels, int heightPixels) { return {widthPixels * 15, heightPixels * 15, 15}; }

std::unique_ptr<HarmonicDialState> Dial() {
    auto s = std::make_unique<HarmonicDialState>();
    s->ChartDateValues = {100, 200};
    return s;
}

struct Expect {
    int left, top, width, height, side;
};

void ExpectFrame(const DialFrame& d, const HarmonicDialState& s, const Expect& e, const char* what) {
    EXPECT_EQ(d.left, e.left) << what;
    EXPECT_EQ(d.top, e.top) << what;
    EXPECT_EQ(d.width, e.width) << what;
    EXPECT_EQ(d.height, e.height) << what;
    EXPECT_EQ(s.DialSide, e.side) << what;
    EXPECT_EQ(s.LastWindowSize, (std::array<int, 2>{e.width, e.height})) << what;
    EXPECT_EQ(s.LayoutHeight, e.height) << what;
    EXPECT_TRUE(s.LayoutDone) << what;
    EXPECT_FALSE(s.RefitPending) << what;
}

}  // namespace

TEST(DialLayout, OpeningBesideTheMainWindow) {
    // Opening sizes the window to the main window's height less 600 and moves it
    // 4600 right of it; the first layout makes it square: width = height - a.
    auto s = Dial();
    s->RefitPending = true;
    DialFrame dial{4600, 0, 11400, 11400};
    MainFrame main{0, 0, 12000, false};
    const LayoutEffects fx = LayoutDial(*s, dial, main, Screen(1280, 1024));
    // Inner height (11400 - 300) / 15 = 740 pixels; the picture 738.
    ExpectFrame(dial, *s, {4600, 0, 11100, 11400, 738}, "opening");
    EXPECT_EQ(dial.innerHeightPixels, 740);
    EXPECT_EQ(s->PictureWidthBefore, 748);
    EXPECT_EQ(s->PictureWidthAfter, 738);
    EXPECT_DOUBLE_EQ(s->FitScale, 738.0 / 748.0);
    EXPECT_FALSE(fx.restoreMainThenMinimize);
    EXPECT_FALSE(fx.dialNormalState);
    // The geometry follows the new picture: 738 px, B = 738 x 0.23 x 1.1.
    EXPECT_NEAR(s->RingBand[0], 186.714, 1e-9);

    // Laid out again at the same height nothing moves, and the scale is 1.
    LayoutDial(*s, dial, main, Screen(1280, 1024));
    ExpectFrame(dial, *s, {4600, 0, 11100, 11400, 738}, "again");
    EXPECT_DOUBLE_EQ(s->FitScale, 1.0);
}

TEST(DialLayout, TheWidthDrivesTheSizeWhenOnlyTheWidthChanged) {
    auto s = Dial();
    s->LayoutHeight = 11400;
    DialFrame dial{4600, 0, 9300, 11400};   // the user narrowed the window
    MainFrame main{0, 0, 12000, false};
    LayoutDial(*s, dial, main, Screen(1280, 1024));
    // Height = 9300 + 300; inner 620 pixels; picture 618.
    ExpectFrame(dial, *s, {4600, 0, 9300, 9600, 618}, "narrowed");
}

TEST(DialLayout, AWindowTallerThanTheScreen) {
    // 1280 x 800: b = 600; the width is cut to 12000 - 600 - 150 and the window
    // moved 4300 right of the main window at its top; then top 0 since the square
    // window is still taller than the screen less b.
    auto s = Dial();
    DialFrame dial{4600, 500, 14000, 14000};
    MainFrame main{300, 100, 12000, false};
    const LayoutEffects fx = LayoutDial(*s, dial, main, Screen(1280, 800));
    // (11550 - 300) / 15 = 750 pixels inside; the picture 748.
    ExpectFrame(dial, *s, {4600, 0, 11250, 11550, 748}, "tall");
    EXPECT_FALSE(fx.restoreMainThenMinimize);
    EXPECT_FALSE(fx.dialNormalState);
}

TEST(DialLayout, AScreenNarrowerThan1024PixelsPutsTheDialAtItsRightEdge) {
    // 800 x 600 pixels: b = 75. Width 9300 > 9000 - 75: height 8925, width 8775,
    // left 12000 - 8775 at the main window's top. Square: 9075 high, taller than
    // the screen less b (top 0) and than the screen; the window stays at the top
    // instead of going 750 twips above it.
    auto s = Dial();
    DialFrame dial{4600, 0, 9600, 9600};
    MainFrame main{0, 0, 10200, false};
    LayoutDial(*s, dial, main, Screen(800, 600));
    // (9075 - 300) / 15 = 585 pixels inside; 583 is odd, so the picture is 584.
    ExpectFrame(dial, *s, {3225, 0, 8775, 9075, 584}, "narrow screen");
}

TEST(DialLayout, MinimisedMainWindowIsRestoredAndMinimisedAgain) {
    // 1280 x 1024: b = 600. The user widened the window (its height is the last
    // layout's), 16500 > 15360 - 600: height 14760, and with the main window
    // minimised the width is the full 14760, moved 4500 right of the main window;
    // its right edge then leaves the screen, so left = 19200 - 14760.
    auto s = Dial();
    s->LayoutHeight = 16000;
    DialFrame dial{2000, 900, 16500, 16000};
    MainFrame main{0, 300, 12000, true};
    const LayoutEffects fx = LayoutDial(*s, dial, main, Screen(1280, 1024));
    // Square: 15060 > 14760, top 0; inner 984 pixels, picture 982.
    ExpectFrame(dial, *s, {4440, 0, 14760, 15060, 982}, "minimised main");
    EXPECT_TRUE(fx.restoreMainThenMinimize);
    EXPECT_FALSE(fx.dialNormalState);
    EXPECT_TRUE(main.minimized);
}

TEST(DialLayout, RightEdgeBeyondTheScreenWithTheMainWindowNormal) {
    // 9000 + 11100 > 19200: left = 19200 - 11100; top = 15360 - 600 - 11400 - 350.
    auto s = Dial();
    DialFrame dial{9000, 0, 11400, 11400};
    MainFrame main{4400, 0, 12000, false};
    const LayoutEffects fx = LayoutDial(*s, dial, main, Screen(1280, 1024));
    ExpectFrame(dial, *s, {8100, 3010, 11100, 11400, 738}, "right edge");
    EXPECT_TRUE(fx.dialNormalState);
    EXPECT_FALSE(fx.restoreMainThenMinimize);
}

TEST(DialLayout, NoCaptionBarNoCaptionAllowance) {
    auto s = Dial();
    DialFrame dial{0, 0, 9000, 9000, false};
    MainFrame main{0, 0, 9600, false};
    LayoutDial(*s, dial, main, Screen(1280, 1024));
    ExpectFrame(dial, *s, {0, 0, 9000, 9000, 598}, "fixed border");   // 600 inside, picture 598
}

TEST(DialLayoutCompact, TheStandardSize) {
    // 11535 wide, 11835 high; the picture 748 whatever the window's inner height.
    auto s = Dial();
    s->DialSide = 900;
    DialFrame dial{4600, 400, 13000, 13300};
    MainFrame main{0, 0, 12000, false};
    LayoutDialCompact(*s, dial, main, Screen(1280, 1024));
    ExpectFrame(dial, *s, {4600, 400, 11535, 11835, 748}, "compact");
    EXPECT_DOUBLE_EQ(s->FitScale, 748.0 / 900.0);
    EXPECT_NEAR(s->RingBand[0], 189.244, 1e-9);   // 748 x 0.23 x 1.1
}

TEST(DialLayoutCompact, ALowScreenKeepsTheWindowOnIt) {
    // 769 pixels (11535 twips), b = 75: 11835 > 11460 puts the window at the top,
    // and 11835 > 11535 lifts it to 11535 - 75 - 11835 < 1, so 1.
    auto s = Dial();
    DialFrame dial{4600, 400, 13000, 13300};
    MainFrame main{0, 0, 12000, false};
    LayoutDialCompact(*s, dial, main, Screen(1024, 769));
    ExpectFrame(dial, *s, {4600, 1, 11535, 11835, 748}, "769 high");
}

TEST(DialLayoutCompact, AScreen768PixelsHighTakesTheFullHeightAndTheOrdinaryLayout) {
    // 748 + 300 / 15 = 768: height = 11520, then the ordinary layout twice. First:
    // width 11520 - 300 = 11220; 4600 + 11220 > 15360, so left 4140 with the main
    // window normal (top 11520 - 75 - 11520 - 350, then 0 as the window is taller
    // than the screen less b); inner 748 pixels, picture 746. Second: unchanged.
    auto s = Dial();
    DialFrame dial{4600, 400, 13000, 13300};
    MainFrame main{0, 0, 12000, false};
    const LayoutEffects fx = LayoutDialCompact(*s, dial, main, Screen(1024, 768));
    ExpectFrame(dial, *s, {4140, 0, 11220, 11520, 746}, "768 high");
    EXPECT_TRUE(fx.dialNormalState);
    // The free-style markers are rescaled once for both layouts: 746 / 748.
    EXPECT_EQ(s->PictureWidthBefore, 748);
    EXPECT_DOUBLE_EQ(s->FitScale, 746.0 / 748.0);
}

// The "[]" layout on a 768-pixel screen leaves a 748-pixel inner height and a 746
// picture; the placement then cuts the client (to keep the main window's title-bar
// buttons in reach) and step 7 runs again on what the window got: round(inner - 2),
// plus 1 when odd. The window itself is neither sized nor moved.
TEST(DialLayout, ThePictureTakesTheClientAPlacementCutItTo) {
    struct Case {
        const char* what;
        int inner;   // pixels the client got
        int side;    // the picture's side then (0: unchanged)
        double base; // B: side x 23/100 x 1.1 from 701 to 800 pixels, x 22/100 x 1.1 from 601 to 700
    } cases[] = {
        {"cut to 723: 721, odd, so 722", 723, 722, 182.666},
        {"cut to 700: 698", 700, 698, 168.916},
        {"the client asked for: nothing to do", 748, 0, 0},
        {"749: 747, odd, so 748", 749, 748, 189.244},
    };
    for (const Case& c : cases) {
        auto s = Dial();
        DialFrame dial{4600, 400, 13000, 13300};
        MainFrame main{0, 0, 12000, false};
        LayoutDialCompact(*s, dial, main, Screen(1024, 768));
        ASSERT_EQ(s->DialSide, 746) << c.what;
        const double scaleBefore = s->FitScale;
        // The frame the window really has: the client's height plus the caption; the
        // resize handler noted that it is not the size laid out.
        DialFrame got{dial.left, 300, dial.width, (c.inner + 20) * 15};
        got.innerHeightPixels = c.inner;
        const std::array<int, 2> laidOut = s->LastWindowSize;
        const int layoutHeight = s->LayoutHeight;
        s->RefitPending = true;
        const bool changed = FitPictureToWindow(*s, got);
        // The layout's bookkeeping stays: the refit still waits for the layout.
        EXPECT_EQ(s->LastWindowSize, laidOut) << c.what;
        EXPECT_EQ(s->LayoutHeight, layoutHeight) << c.what;
        EXPECT_TRUE(s->RefitPending) << c.what;
        EXPECT_EQ(changed, c.side != 0) << c.what;
        if (!c.side) {
            EXPECT_EQ(s->DialSide, 746) << c.what;
            EXPECT_DOUBLE_EQ(s->FitScale, scaleBefore) << c.what;
            continue;
        }
        EXPECT_EQ(s->DialSide, c.side) << c.what;
        EXPECT_EQ(s->PictureWidthBefore, 746) << c.what;
        EXPECT_DOUBLE_EQ(s->FitScale, c.side / 746.0) << c.what;
        // The geometry follows the new side.
        EXPECT_NEAR(s->RingBand[0], c.base, 1e-9) << c.what;
    }
}

// A height the program set (the screen's, for a maximise) drives the width whatever
// height the last layout left, also one equal to it, so that a width a drag left is
// not kept. From a window dragged to 600 x 560 pixels (9000 x 8700 twips) at left
// 5115: width = height - a; wider than the screen less b, as high as that less a / 2,
// 4300 right of the main window's left; a window higher than the screen less b at
// top 0. 1600 x 900: 13500 - 300 = 13200 > 12900, so 12900 - 150 = 12750 wide at 4300,
// 13050 high, the picture (13050 - 300) / 15 - 2 = 848. 1366 x 768: 11520 - 300 = 11220
// is not above 11445: 11220 wide where it was, 11520 high at top 0, the picture 746.
TEST(DialLayout, AHeightTheProgramSetDrivesTheWidthWhateverTheLastLayoutLeft) {
    struct Case {
        const char* what;
        DialScreen screen;
        int layoutHeight;
        Expect expect;
    } cases[] = {
        {"1600 x 900, last laid out at the screen's height", Screen(1600, 900), 13500, {4300, 0, 12750, 13050, 848}},
        {"1600 x 900, last laid out lower", Screen(1600, 900), 8700, {4300, 0, 12750, 13050, 848}},
        {"1366 x 768, last laid out at the screen's height", Screen(1366, 768), 11520, {5115, 0, 11220, 11520, 746}},
        {"1366 x 768, never laid out", Screen(1366, 768), 0, {5115, 0, 11220, 11520, 746}},
    };
    for (const Case& c : cases) {
        auto s = Dial();
        s->DialSide = 598;
        s->LayoutHeight = c.layoutHeight;
        s->RefitPending = true;
        DialFrame dial{5115, 0, 9000, c.screen.height};
        MainFrame main{0, 0, 13000, false};
        LayoutDialFromHeight(*s, dial, main, c.screen);
        ExpectFrame(dial, *s, c.expect, c.what);
    }
}
