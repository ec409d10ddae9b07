// The natal/transit swap and the menu tables' fixed rules.
#include "shell/chartswap.h"
#include "shell/menutable.h"

#include <gtest/gtest.h>
#include <set>

using namespace shell;

namespace {
ChartSwapValues TwoCharts(int natalPlace, int transitPlace) {
    ChartSwapValues v;
    v.ring[0] = {29000, "06:30:00", natalPlace, {"บ้าน", "13", "N", "45", "100", "E", "30", "7", "0"}, "บ้าน", natalPlace == kOtherPlacePosition, "สมชาย"};
    v.ring[1] = {38000, "14:15:00", transitPlace, {"เกาะเต่า", "10", "N", "5", "99", "E", "50", "7", "0"}, "เกาะเต่า", transitPlace == kOtherPlacePosition, "งานแต่ง"};
    v.name = "สมชาย";
    return v;
}
}  // namespace

TEST(ChartSwap, DatesTimesPlacesAndHeadingsChangePlaces) {
    ChartSwapValues v = TwoCharts(1, kOtherPlacePosition);
    SwapNatalTransit(v);
    EXPECT_EQ(v.ring[0].dateSerial, 38000);
    EXPECT_EQ(v.ring[1].dateSerial, 29000);
    EXPECT_EQ(v.ring[0].time, "14:15:00");
    EXPECT_EQ(v.ring[1].time, "06:30:00");
    EXPECT_EQ(v.ring[0].placeIndex, kOtherPlacePosition);
    EXPECT_EQ(v.ring[1].placeIndex, 1);
    EXPECT_EQ(v.ring[0].heading, "งานแต่ง");
    EXPECT_EQ(v.ring[1].heading, "สมชาย");
    EXPECT_EQ(v.name, "งานแต่ง");
    // Only the transit stood on the hand-typed place: the natal ring takes its
    // fields and label and shows its frame; the transit frame hides.
    EXPECT_EQ(v.ring[0].place[0], "เกาะเต่า");
    EXPECT_EQ(v.ring[0].placeLabel, "เกาะเต่า");
    EXPECT_TRUE(v.ring[0].placeFrameShown);
    EXPECT_FALSE(v.ring[1].placeFrameShown);
    EXPECT_EQ(v.ring[1].place[0], "เกาะเต่า") << "a ring on a listed place keeps its fields";
}

TEST(ChartSwap, TwiceGivesBothChartsBack) {
    for (auto places : {std::pair{1, 5}, std::pair{kOtherPlacePosition, kOtherPlacePosition}, std::pair{kOtherPlacePosition, 3}}) {
        const ChartSwapValues before = TwoCharts(places.first, places.second);
        ChartSwapValues v = before;
        SwapNatalTransit(v);
        SwapNatalTransit(v);
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(v.ring[r].dateSerial, before.ring[r].dateSerial);
            EXPECT_EQ(v.ring[r].time, before.ring[r].time);
            EXPECT_EQ(v.ring[r].placeIndex, before.ring[r].placeIndex);
            EXPECT_EQ(v.ring[r].heading, before.ring[r].heading);
            EXPECT_EQ(v.ring[r].placeFrameShown, before.ring[r].placeFrameShown);
            if (before.ring[r].placeFrameShown) {
                EXPECT_EQ(v.ring[r].place, before.ring[r].place);
                EXPECT_EQ(v.ring[r].placeLabel, before.ring[r].placeLabel);
            }
        }
    }
}

TEST(MenuTable, ItemsAreUniqueAndTheRulesHoldTheirBounds) {
    std::set<QString> names;
    for (const MenuItem& i : MainMenuItems()) {
        EXPECT_TRUE(names.insert(MenuItemName(i)).second) << MenuItemName(i).toStdString();
        EXPECT_EQ(FindMenuItem(QString::fromLatin1(i.menu), i.index), &i);
        EXPECT_EQ(i.action == MenuAction::Separator, QString::fromUtf16(i.caption) == "-") << MenuItemName(i).toStdString();
    }
    EXPECT_EQ(FindMenuItem("mnuFile", 13), nullptr);
    EXPECT_EQ(FindMenuItem("mnuDisk", 0), nullptr) << "the dial menu is the wheel's";
    EXPECT_TRUE(AnalysisItemTakesMark(14));
    EXPECT_FALSE(AnalysisItemTakesMark(15));
    for (int tab = 0; tab <= 5; ++tab) EXPECT_EQ(TabRestoresStandardLayout(tab), tab != 2 && tab != 5) << tab;
    ASSERT_NE(DialWindowOfItem(1), nullptr);
    EXPECT_EQ(DialWindowCaption(*DialWindowOfItem(1), 3), QStringLiteral("3 จานคำนวณ Harmonic"));
    EXPECT_EQ(DialWindowCaption(*DialWindowOfItem(2), 4), QStringLiteral("4จานคำนวณ 2 ชั้น"));
    EXPECT_EQ(DialWindowOfItem(0), nullptr);
    EXPECT_EQ(DialWindowOfItem(3), nullptr);
}
