// What the date searches find, shown through the data-entry panel of the real
// main window: the searches change nothing, the panel's commands move the chart.
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/nametables.h"
#include "engine/timetext.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/foundmoments.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

using namespace shellui;

namespace {

// Applies search results to a window holding a birth moment in ring 0 and a transit in ring 1,
// then reads back the panel, the chart state and the redraw log. ApplyIngress gets a real search
// result, a season result, an empty one and one with an unreadable time; ApplyTransitDate gets an
// empty result and a bare date. The tests share no state beyond what SetUp writes, and each one
// compares against those starting values.
class FoundMomentWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A known transit: 1 July 2024 at noon, birth 14 June 1975.
        main().entry().SetRingMoment(0, QDate(1975, 6, 14), QStringLiteral("10:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, QDate(2024, 7, 1), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(1);
        // Cleared last, because the ring changes above may log redraws and the tests must see only
        // their own.
        main().RedrawLog.clear();
    }
    ChartEntryPanel& panel() { return main().panel(); }
};

}  // namespace

TEST_F(FoundMomentWindow, IngressMovesTheTransitAndNamesIt) {
    engine::ChartView& view = main().view();
    // The sign after the one Mars is in, counted from 0; the modulo wraps the last to the first,
    // so 11 gives (11 + 1) % 12 = 0.
    const int sign = (main().state().ChartPositions[1][engine::MA] / engine::kSign + 1) % 12;
    const engine::IngressFound found = engine::FindSignIngress(main().state(), view, sign, engine::MA);
    ASSERT_TRUE(found.Moment.Found);
    ASSERT_EQ(panel().dtPicker[1]->value(), QDate(2024, 7, 1)) << "the search itself moves nothing";

    int season = -1;
    ASSERT_TRUE(ApplyIngress(main().entry(), view, found, sign, engine::MA, [&](int s) { season = s; }));
    // Still -1, so the season callback did not run for an ordinary ingress.
    EXPECT_EQ(season, -1);
    EXPECT_EQ(panel().dtPicker[1]->serial(), found.Moment.Serial);
    // The recomputation writes the time in full ("3:30:0" shows as 03:30:00).
    const auto seconds = [](const QString& text) {
        int s = -1;
        bool nextDay = false;
        engine::ReadTimeBoxText(text, true, s, nextDay);
        return s;
    };
    EXPECT_EQ(seconds(panel().txtTime[1]->text()), seconds(found.Moment.Time));
    EXPECT_EQ(panel().lblShow[1]->text(), found.Caption);
    // The slider holds the days from birth to transit, so it must follow the picker.
    EXPECT_EQ(panel().SliderDay->value(), QDate(1975, 6, 14).daysTo(panel().dtPicker[1]->value()));
    ASSERT_GE(main().RedrawLog.size(), 2u);
    EXPECT_EQ(main().RedrawLog.front(), 1);
    EXPECT_EQ(main().RedrawLog.back(), 2);
    EXPECT_FALSE(view.HoldHitList);
    EXPECT_EQ(view.LastIngressArgs, (std::array<int, 2>{sign, int(engine::MA)}));
    // Mars stands in the new sign at the found moment.
    EXPECT_EQ(main().state().ChartPositions[1][engine::MA] / engine::kSign, sign);
}

TEST_F(FoundMomentWindow, SeasonOrNothingFoundLeavesTheTransit) {
    engine::ChartView& view = main().view();
    int season = -1;
    engine::IngressFound seasonFound;
    seasonFound.Season = 2;
    // A season result counts as applied: it returns true and passes its number to the callback,
    // while the transit stays put.
    EXPECT_TRUE(ApplyIngress(main().entry(), view, seasonFound, 6, engine::SU, [&](int s) { season = s; }));
    EXPECT_EQ(season, 2);
    EXPECT_FALSE(ApplyIngress(main().entry(), view, engine::IngressFound{}, 6, engine::MA, nullptr));
    // Found is set and the date is valid, so only the time, with hour 25 and minute 61, can cause
    // the refusal.
    engine::FoundMoment badTime{true, engine::PickerSerial(QDate(2030, 1, 1)), QStringLiteral("25:61")};
    EXPECT_FALSE(ApplyIngress(main().entry(), view, {badTime, QStringLiteral("x"), -1}, 6, engine::MA, nullptr));
    // The refused result must not leave its date behind either: 1 January 2030 never stays in the
    // picker.
    EXPECT_EQ(panel().dtPicker[1]->value(), QDate(2024, 7, 1));
    EXPECT_EQ(panel().txtTime[1]->text(), QStringLiteral("12:00:00"));
    EXPECT_TRUE(main().RedrawLog.empty());
}

TEST_F(FoundMomentWindow, MovedTransitDateKeepsTheTimeAndRecomputes) {
    EXPECT_FALSE(ApplyTransitDate(main().entry(), engine::FoundMoment{}));
    EXPECT_TRUE(main().RedrawLog.empty());

    const engine::FoundMoment found{true, engine::PickerSerial(QDate(2031, 7, 1)), QString()};
    ASSERT_TRUE(ApplyTransitDate(main().entry(), found));
    EXPECT_EQ(panel().dtPicker[1]->value(), QDate(2031, 7, 1));
    EXPECT_EQ(panel().txtTime[1]->text(), QStringLiteral("12:00:00"));
    EXPECT_FALSE(main().RedrawLog.empty());
    // The year label follows the new date, which shows that more than the picker was updated.
    EXPECT_EQ(panel().lblKorSor[1]->text(), QStringLiteral("2031"));
}
