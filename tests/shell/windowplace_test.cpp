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
