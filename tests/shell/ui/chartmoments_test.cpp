// The chart moments on the real main window: the found moment goes into the
// transit picker and time box, ring 1 and the directed ring are recomputed, and
// the heading names the chart; a search that cannot run changes nothing.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/timetext.h"
#include "shell/handback.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace shellui;

namespace {

class ChartMomentWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        main().entry().SetRingMoment(0, QDate(1975, 6, 14), QStringLiteral("10:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, QDate(2024, 8, 1), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(1);
        main().RedrawLog.clear();
    }
    ChartEntryPanel& panel() { return main().panel(); }
    engine::ChartState& state() { return main().state(); }
    int seconds(const QString& text) {
        int s = -1;
        bool nextDay = false;
        engine::ReadTimeBoxText(text, true, s, nextDay);
        return s;
    }
};

// Circular distance in arc-seconds.
int distance(engine::Angle a, engine::Angle b) {
    const int d = std::abs(int(a % engine::kFullCircle) - int(b % engine::kFullCircle));
    return std::min(d, int(engine::kFullCircle) - d);
}

}  // namespace

TEST_F(ChartMomentWindow, SolarReturnMovesTheTransitRingOntoTheNatalSun) {
    const engine::Angle natalSun = state().ChartPositions[0][engine::SU];
    ASSERT_TRUE(ShowSolarReturn(main()));
    EXPECT_EQ(panel().dtPicker[1]->value().year(), 2024);
    EXPECT_LE(std::abs(panel().dtPicker[1]->value().daysTo(QDate(2024, 6, 14))), 1);
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("ดวงทินวรรษ"));
    EXPECT_EQ(panel().SliderDay->value(), QDate(1975, 6, 14).daysTo(panel().dtPicker[1]->value()));
    ASSERT_GE(main().RedrawLog.size(), 2u);
    EXPECT_EQ(main().RedrawLog.front(), 1);
    EXPECT_EQ(main().RedrawLog.back(), 2);
    // The recomputed transit ring shows the return.
    EXPECT_LE(distance(state().ChartPositions[1][engine::SU], natalSun), 1);

    // Asked again on the return chart: the next year's.
    ASSERT_TRUE(ShowSolarReturn(main()));
    EXPECT_EQ(panel().dtPicker[1]->value().year(), 2025);
}

TEST_F(ChartMomentWindow, LunationsAndSeasonsFromTheTransitMenuAndTheHandBack) {
    ASSERT_TRUE(ShowNewMoon(main()));
    const QDate newMoon = panel().dtPicker[1]->value();
    EXPECT_GT(newMoon, QDate(2024, 7, 31));
    EXPECT_LE(newMoon, QDate(2024, 9, 1));
    EXPECT_TRUE(panel().lblShow[1]->text().startsWith(QStringLiteral("New Moon(อมาวสี)")));
    const int sun = state().ChartPositions[1][engine::SU], moon = state().ChartPositions[1][engine::MO];
    EXPECT_LE(distance(sun, moon), 25) << "the Moon stands at most 20 arc-seconds short";

    // The year list's season rows reach the same action through the finders.
    main().handBack().services.Finder(12);
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("ดวงศารทวิษุวัต"));
    EXPECT_EQ(panel().dtPicker[1]->value().month(), 9);
    EXPECT_LE(distance(state().ChartPositions[1][engine::SU], 648021), 2);
}

TEST_F(ChartMomentWindow, YearListRowOpensTheSeasonChart) {
    // The winter row of 2560 sets 10 December 2017 quietly, then the season search
    // finds the solstice (21 December 2017, 16:28 UT).
    main().PendingPicks.Post(shell::SolarReturnPick{2, QStringLiteral("2560"), std::nullopt});
    main().DispatchHandBacks();
    const QDate date = panel().dtPicker[1]->value();
    EXPECT_TRUE(date == QDate(2017, 12, 21) || date == QDate(2017, 12, 22)) << date.toString().toStdString();
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("ดวงเหมายัน"));
    EXPECT_LE(distance(state().ChartPositions[1][engine::SU], 972021), 2);
}

TEST_F(ChartMomentWindow, NothingChangesWhenTheSearchCannotRun) {
    main().view().TypedDateMode = true;
    EXPECT_FALSE(ShowSolarReturn(main()));
    EXPECT_FALSE(ShowNewMoon(main()));
    main().view().TypedDateMode = false;
    EXPECT_FALSE(ShowLunationPhase(main(), 4));
    EXPECT_FALSE(ShowAngleReturn(main(), 3));
    EXPECT_EQ(panel().dtPicker[1]->value(), QDate(2024, 8, 1));
    EXPECT_EQ(panel().txtTime[1]->text(), QStringLiteral("12:00:00"));
    EXPECT_TRUE(main().RedrawLog.empty());
}

TEST_F(ChartMomentWindow, MeridianReturnAndTheNatalNoon) {
    const engine::Angle natalMc = state().ChartPositions[0][engine::MC];
    ASSERT_TRUE(ShowAngleReturn(main(), engine::MC));
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("Meridian Return"));
    // The last second before the return: the MC within a second's travel.
    EXPECT_LE(distance(state().ChartPositions[1][engine::MC], natalMc), 20);

    ASSERT_TRUE(SetRadixSunAngleTime(main(), engine::MC));
    EXPECT_EQ(panel().dtPicker[0]->value(), QDate(1975, 6, 14));
    EXPECT_LE(distance(state().ChartPositions[0][engine::MC], state().ChartPositions[0][engine::SU]), 20);
}
