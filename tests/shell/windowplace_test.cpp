// A tool window opening beside the main window.
#include "shell/windowplace.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaceBesideMain, KeepsBothWindowsOnTheScreen) {
    struct Case {
        const char* what;
        int mainLeft, mainTop, mainWidth, width, screenLeft, screenWidth;
        int left, top, mainLeftAfter;
        bool mainMoved;
    };
    const Case cases[] = {
        {"room to the right", 100, 50, 1000, 222, 0, 1600, 1100, 50, 100, false},
        {"right edge exactly at the screen's", 0, 0, 1378, 222, 0, 1600, 1378, 0, 0, false},
        // 300 + 1200 = 1500, + 222 beyond 1600: left 1378; the main window then
        // overlaps and moves to 1600 - 1200 - 222 = 178.
        {"main window moved left", 300, 20, 1200, 222, 0, 1600, 1378, 20, 178, true},
        // 1600 - 1500 - 222 = -122: held at the screen's left, still overlapping.
        {"main window too wide", 0, 0, 1500, 222, 0, 1600, 1378, 0, 0, false},
        {"main window too wide, not at the left", 40, 0, 1500, 222, 0, 1600, 1378, 0, 0, true},
        // A second screen from 1600, 1280 wide: left 2700 -> 2880 - 222 = 2658; main
        // window to 2880 - 1000 - 222 = 1658.
        {"second screen", 1700, 10, 1000, 222, 1600, 1280, 2658, 10, 1658, true},
    };
    for (const Case& c : cases) {
        const shell::BesidePlacement p =
            shell::PlaceBesideMain(c.mainLeft, c.mainTop, c.mainWidth, c.width, c.screenLeft, c.screenWidth);
        EXPECT_EQ(p.left, c.left) << c.what;
        EXPECT_EQ(p.top, c.top) << c.what;
        EXPECT_EQ(p.mainLeft, c.mainLeftAfter) << c.what;
        EXPECT_EQ(p.mainMoved, c.mainMoved) << c.what;
    }
}

}  // namespace

namespace {

// Every window opens by one rule: its frame inside the screen's free area, its
// instances apart. The frames: a title bar of 25 pixels with thin borders as a window
// manager draws them, and none (the offscreen screen's).
TEST(PlaceWindow, FrameInsideTheAreaAndInstancesApart) {
    const QMargins titled(1, 25, 1, 1);
    const QMargins bare;
    const QRect small(0, 0, 1366, 768);
    const QRect wide(0, 0, 1600, 900);
    struct Case {
        const char* what;
        QRect wanted;
        QMargins frame;
        QRect available;
        QSize least;
        std::vector<QPoint> taken;
        QPoint frameTopLeft;
        QSize client;
    };
    const Case cases[] = {
        {"room for it where it wants", {100, 50, 400, 300}, titled, small, {}, {}, {100, 50}, {400, 300}},
        // The main window sized for a 32-pixel allowance and put at y = 32: its frame of
        // 25 + 736 + 1 would end at 794, so it comes up to 768 - 762.
        {"main window pushed past the bottom", {0, 32, 1366 - 2, 736}, titled, small, {}, {}, {0, 6}, {1364, 736}},
        // The full area asked for: the client is what is left inside the frame.
        {"main window as large as the area", {0, 0, 1366, 768}, titled, small, {}, {}, {0, 0}, {1364, 742}},
        // A dial at +308+92, 700 high: its frame 726 high comes up to 768 - 726 = 42.
        {"dial below the screen", {308, 92, 700, 700}, titled, small, {}, {}, {308, 42}, {700, 700}},
        {"same dial on the larger screen", {308, 92, 700, 700}, titled, wide, {}, {}, {308, 92}, {700, 700}},
        // The reader at y = 758 with only its title bar on the screen: 768 - 306 = 462.
        {"random reader at the bottom", {500, 758, 360, 280}, titled, small, {}, {}, {500, 462}, {360, 280}},
        {"before the left and top edges", {-100, -40, 300, 200}, titled, small, {}, {}, {0, 0}, {300, 200}},
        {"past the right edge", {1300, 100, 300, 200}, titled, small, {}, {}, {1366 - 302, 100}, {300, 200}},
        {"larger than the area", {-50, -20, 2000, 1000}, titled, small, {}, {}, {0, 0}, {1364, 742}},
        // A least size the area cannot hold: the title bar and left edge stay on it.
        {"least size larger than the area", {200, 200, 1500, 900}, titled, small, {1400, 800}, {}, {0, 0}, {1400, 800}},
        {"least size is kept, the rest cut", {0, 0, 1500, 900}, titled, small, {600, 500}, {}, {0, 0}, {1364, 742}},
        // A panel along the top and a second screen to the right.
        {"area below a panel", {100, 0, 400, 300}, titled, {0, 30, 1366, 738}, {}, {}, {100, 30}, {400, 300}},
        {"second screen", {1500, 850, 400, 300}, bare, {1600, 0, 1280, 1024}, {}, {}, {1600, 724}, {400, 300}},

        // Instances: the second dial one step to the right (its top held by the bottom
        // edge), the third one more.
        {"second instance", {308, 92, 700, 700}, titled, small, {}, {{308, 42}}, {332, 42}, {700, 700}},
        {"third instance", {308, 92, 700, 700}, titled, small, {}, {{308, 42}, {332, 42}}, {356, 42}, {700, 700}},
        {"instance elsewhere leaves the place free", {308, 92, 700, 700}, titled, wide, {}, {{600, 92}}, {308, 92}, {700, 700}},
        // As wide as the area: the step right is held at the edge, the step down is not.
        {"full-width instance steps down", {0, 0, 1366, 300}, bare, small, {}, {{0, 0}}, {0, 24}, {1366, 300}},
        // In the bottom-right corner every step right and down comes back: it steps up and left.
        {"cornered instance steps back", {966, 468, 400, 300}, bare, small, {}, {{966, 468}}, {942, 444}, {400, 300}},
        // Filling the area, no step fits: one step in from the corner, cut by a step.
        {"instance of a window that fills the area", {0, 0, 1366, 768}, bare, small, {}, {{0, 0}}, {24, 24}, {1342, 744}},
    };
    for (const Case& c : cases) {
        const shell::WindowPlace p = shell::PlaceWindow(c.wanted, c.frame, c.available, c.least, c.taken);
        EXPECT_EQ(p.frameTopLeft, c.frameTopLeft) << c.what;
        EXPECT_EQ(p.client, c.client) << c.what;
        if (c.least.isEmpty()) EXPECT_TRUE(c.available.contains(p.frameRect(c.frame))) << c.what;
    }
}

// A window kept above another never covers the buttons of that window's title bar (its
// minimise, maximise and close buttons): where it would, it opens below it. The main
// window fills the 1366 x 768 screen with a 25-pixel title bar, its buttons in the last
// 110 pixels, or stands 800 wide at its left.
TEST(PlaceWindow, AWindowKeptAboveLeavesItsOwnersTitleBarInReach) {
    const QMargins titled(1, 25, 1, 1);
    const QRect screen(0, 0, 1366, 768);
    const QRect wholeTitleBar(1366 - 110, 0, 110, 25), narrowTitleBar(800 - 110, 0, 110, 25);
    struct Case {
        const char* what;
        QRect wanted;
        QRect clear;
        QSize least;
        QPoint frameTopLeft;
        QSize client;
    } cases[] = {
        // The same-as window asked for at 1053,0, over the buttons: its frame starts at 25.
        {"over the buttons", {1053, 0, 300, 400}, wholeTitleBar, {}, {1053, 25}, {300, 400}},
        {"half over the buttons", {1100, 10, 300, 400}, wholeTitleBar, {}, {1064, 25}, {300, 400}},
        {"over the caption, clear of the buttons", {400, 0, 300, 400}, wholeTitleBar, {}, {400, 0}, {300, 400}},
        // 768 - 25 = 743 below the title bar: the client 743 - 26 = 717 high.
        {"as high as the screen, cut below it", {1000, 0, 300, 742}, wholeTitleBar, {}, {1000, 25}, {300, 717}},
        {"below it already", {1100, 100, 200, 400}, wholeTitleBar, {}, {1100, 100}, {200, 400}},
        {"beside a narrower main window", {900, 0, 300, 400}, narrowTitleBar, {}, {900, 0}, {300, 400}},
        {"over the narrower main window's buttons", {700, 0, 300, 400}, narrowTitleBar, {}, {700, 25}, {300, 400}},
        {"no main window framed", {1053, 0, 300, 400}, {}, {}, {1053, 0}, {300, 400}},
        {"too tall to go below", {1000, 0, 300, 742}, wholeTitleBar, {300, 730}, {1000, 0}, {300, 742}},
    };
    for (const Case& c : cases) {
        const shell::WindowPlace p = shell::PlaceWindow(c.wanted, titled, screen, c.least, {}, shell::kCascadeStep, c.clear);
        EXPECT_EQ(p.frameTopLeft, c.frameTopLeft) << c.what;
        EXPECT_EQ(p.client, c.client) << c.what;
        EXPECT_TRUE(screen.contains(p.frameRect(titled))) << c.what;
    }
}

}  // namespace
