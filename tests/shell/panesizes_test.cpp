// The dragged pane shares read back from the settings text: scaled to the column the
// window has now, and nothing from a text that is not one whole share per pane.
#include "shell/panesizes.h"

#include <gtest/gtest.h>

namespace {

TEST(PaneSizes, StoredSharesFitTheColumnOrGiveNothing) {
    const struct {
        const char* text;
        int count, total;
        QList<int> want;
    } cases[] = {
        {"100,300,600", 3, 1000, {100, 300, 600}},
        {"100,300,600", 3, 500, {50, 150, 300}},        // a lower column keeps the shares
        {"1,1,1", 3, 100, {33, 33, 34}},                // the last takes the rounding
        {"0,40,60", 3, 200, {0, 80, 120}},              // a collapsed pane stays collapsed
        {" 20, 80", 2, 100, {20, 80}},
        {"100,300", 3, 1000, {}},                       // another number of panes
        {"100,-5,600", 3, 1000, {}},
        {"100,abc,600", 3, 1000, {}},
        {"0,0,0", 3, 1000, {}},
        {"Error", 3, 1000, {}},                         // no value stored
        {"", 1, 1000, {}},
        {"100,300,600", 3, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::ReadPaneSizes(QString::fromLatin1(c.text), c.count, c.total), c.want) << c.text << " / " << c.total;
    EXPECT_EQ(shell::ReadPaneSizes(shell::PaneSizesText({120, 480, 200}), 3, 800), (QList<int>{120, 480, 200}));
}

}  // namespace
