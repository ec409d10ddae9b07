// The chart moments on the real main window: the found moment goes into the
// transit picker and time box, ring 1 and the directed ring are recomputed, and
// the heading names the chart; a search that cannot run changes nothing.
#include "../../engine/swetest_longitude.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/timetext.h"
#include "shell/handback.h"
#include "shell/momentstepnames.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/transitmenu.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <swephexp.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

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
    const shellui::StepFunction* finder = shellui::HandBackSteps().Find(shell::steps::kFinder);
    ASSERT_NE(finder, nullptr);
    QStringList log;
    shellui::StepContext context(state(), main().view(), {}, main().chartMoments(), nullptr, log);
    (*finder)(shell::MakeStep(shell::steps::kFinder, 12), context);
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("ดวงศารทวิษุวัต"));
    EXPECT_EQ(panel().dtPicker[1]->value().month(), 9);
    EXPECT_LE(distance(state().ChartPositions[1][engine::SU], 648021), 2);
}

TEST_F(ChartMomentWindow, NothingChangesWhenTheSearchCannotRun) {
    // The quarter and lunar returns read the pickers: not with typed dates.
    main().view().TypedDateMode = true;
    EXPECT_FALSE(ShowQuarterSolarReturn(main(), 1));
    EXPECT_FALSE(ShowLunarReturn(main()));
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

// The lunar return and the typed new and full moon activate the focused glyph
// again (its hits follow the new transit); the solar return does not.
TEST_F(ChartMomentWindow, LunarReturnActivatesTheFocusedGlyphAgain) {
    // The returns' wheel with its refocus counted.
    struct CountingWheel : testsupport::WheelSpy {
        explicit CountingWheel(shellui::HandBackDispatcher& d) : dispatcher(d), wheel(d.wheel()) {
            d.SetWheel(shellui::WheelRoles::Of(*this));
        }
        ~CountingWheel() override { dispatcher.SetWheel(wheel); }
        shellui::HandBackDispatcher& dispatcher;
        shellui::WheelRoles wheel;
        int activated = 0;
        void ActivateFocusedGlyph() override {
            ++activated;
            if (wheel.composer) wheel.composer->ActivateFocusedGlyph();
        }
    } counting{main().handBack()};
    const int& activated = counting.activated;
    const engine::Angle natalMoon = state().ChartPositions[0][engine::MO];
    ASSERT_TRUE(ShowLunarReturn(main()));
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("ดวงจันทรวรรษ"));
    EXPECT_LE(distance(state().ChartPositions[1][engine::MO], natalMoon), 40);
    ASSERT_TRUE(ShowSolarReturn(main()));
    EXPECT_EQ(activated, 1);
}

namespace {

// The typed dates of a chart long before the pickers' range (Julian calendar):
// natal 2 March 1000 at 10:00, transit 1 August 1030 at noon, both in Bangkok.
class TypedMomentWindow : public ChartMomentWindow {
protected:
    void SetUp() override {
        ChartMomentWindow::SetUp();
        panel().cmdThaiMap[2]->click();
        ASSERT_TRUE(main().view().TypedDateMode);
        testsupport::WindowDriver driver(&main());
        panel().txtTime[2]->setText(QStringLiteral("10:00:00"));
        ASSERT_TRUE(driver.type(QStringLiteral("txtDate(2)"), QStringLiteral("2/3/1543")));
        panel().cmdThaiMap[4]->click();
        panel().txtTime[3]->setText(QStringLiteral("12:00:00"));
        ASSERT_TRUE(driver.type(QStringLiteral("txtDate(3)"), QStringLiteral("1/8/1573")));
        panel().cmdThaiMap[5]->click();
        zone = state().ChartTimeZone[1];
        main().RedrawLog.clear();
    }
    // The universal-time Julian day of the typed transit boxes (d/m/BE year, h:m:s),
    // read as Julian-calendar dates.
    double typedTransitJd() {
        const QStringList d = panel().txtDate[3]->text().split(QLatin1Char('/'));
        const QStringList t = panel().txtTime[3]->text().split(QLatin1Char(':'));
        EXPECT_EQ(d.size(), 3);
        EXPECT_EQ(t.size(), 3);
        if (d.size() != 3 || t.size() != 3) return 0;
        const double hours = t[0].toInt() + t[1].toInt() / 60.0 + t[2].toInt() / 3600.0 - zone;
        return swe_julday(d[2].toInt() - 543, d[1].toInt(), d[0].toInt(), hours, SE_JUL_CAL);
    }
    double zone = 7;
};

}  // namespace

// Typed dates: the solar return and the new moon search from the typed boxes and
// write the moment back into them, in the Julian calendar before 1582; swetest
// gives the Sun and Moon at the moment written.
TEST_F(TypedMomentWindow, SolarReturnAndNewMoonWriteTheTypedBoxes) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    const double natalJd = swe_julday(1000, 3, 2, 10 - zone, SE_JUL_CAL);
    const double natalSun = enginetest::SwetestLongitude(0, natalJd);

    ASSERT_TRUE(ShowSolarReturn(main()));
    const QStringList date = panel().txtDate[3]->text().split(QLatin1Char('/'));
    ASSERT_EQ(date.size(), 3);
    EXPECT_EQ(date[2], QStringLiteral("1573"));
    const double jd = typedTransitJd();
    EXPECT_LE(std::fabs(enginetest::ArcDiff(enginetest::SwetestLongitude(0, jd), natalSun)), 2.0);
    EXPECT_LE(std::fabs(jd - (swe_julday(1030, 3, 2, 0, SE_JUL_CAL))), 2.0) << "about the birthday";
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("Solar Return 1573(%1/%2/1030 JC)")
                                              .arg(date[0].toInt(), 2, 10, QLatin1Char('0'))
                                              .arg(date[1].toInt(), 2, 10, QLatin1Char('0')));
    // The transit ring was recomputed from the typed boxes.
    ASSERT_FALSE(main().RedrawLog.empty());
    EXPECT_EQ(main().RedrawLog.front(), 1);
    EXPECT_NEAR(state().ChartPositions[1][engine::SU], natalSun * 3600, 3);

    ASSERT_TRUE(ShowNewMoon(main()));
    const double moonJd = typedTransitJd();
    EXPECT_GT(moonJd, jd);
    EXPECT_LT(moonJd, jd + 31);
    // The Moon stands 20 arc-seconds short of the Sun; in 1030 the two ephemerides
    // may differ by a few arc-seconds more.
    EXPECT_NEAR(enginetest::ArcDiff(enginetest::SwetestLongitude(1, moonJd), enginetest::SwetestLongitude(0, moonJd)),
                -20, 15);
    EXPECT_TRUE(panel().lblShow[1]->text().startsWith(QStringLiteral("New Moon(อมาวสี)")));
    EXPECT_TRUE(panel().lblShow[1]->text().endsWith(QStringLiteral("/1030 JC)")));

    ASSERT_TRUE(ShowFullMoon(main()));
    const double fullJd = typedTransitJd();
    EXPECT_GT(fullJd, moonJd + 10);
    EXPECT_LT(fullJd, moonJd + 20);
    EXPECT_NEAR(enginetest::ArcDiff(enginetest::SwetestLongitude(1, fullJd),
                                    enginetest::SwetestLongitude(0, fullJd) + 180),
                -20, 15);
}

// Typed dates: the daily Sun-angle chart moves only the typed transit time and
// recomputes the transit; the radix Sun-angle time writes only the natal time box.
TEST_F(TypedMomentWindow, SunAngleTimesStayOnTheTypedDay) {
    const QString transitDate = panel().txtDate[3]->text();
    ASSERT_TRUE(ShowDailySunAngleChart(main(), engine::MC));
    EXPECT_EQ(panel().txtDate[3]->text(), transitDate);
    EXPECT_NE(panel().txtTime[3]->text(), QStringLiteral("12:00:00"));
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("ดวงจรประจำวัน MC=SU"));
    EXPECT_LE(distance(state().ChartPositions[1][engine::MC], state().ChartPositions[1][engine::SU]), 20);

    main().RedrawLog.clear();
    ASSERT_TRUE(SetRadixSunAngleTime(main(), engine::AS));
    EXPECT_NE(panel().txtTime[2]->text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(std::make_tuple(int(state().ChartYear[0]), int(state().ChartMonth[0]), int(state().ChartDay[0])),
              std::make_tuple(1000, 3, 2));
    EXPECT_TRUE(main().RedrawLog.empty()) << "the natal chart waits for the frame's OK";
    panel().cmdThaiMap[4]->click();
    EXPECT_LE(distance(state().ChartPositions[0][engine::AS], state().ChartPositions[0][engine::SU]), 20);
}

// With typed dates the transit menu keeps the solar return and the lunations,
// which now run, and greys the quarter returns.
TEST_F(TypedMomentWindow, TransitMenuOffersWhatTypedDatesCanSearch) {
    TransitMenu* menu = main().findChild<TransitMenu*>();
    ASSERT_NE(menu, nullptr);
    AttachChartMoments(main());
    menu->RefreshItems();
    auto action = [this](const QString& name) { return main().findChild<QAction*>(name); };
    ASSERT_NE(action(QStringLiteral("mnuDoangSolar(0)")), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(action(QStringLiteral("mnuDoangSolar(%1)").arg(i))->isEnabled()) << i;
    EXPECT_FALSE(action(QStringLiteral("mnuDoung(2)"))->isEnabled());
    ASSERT_TRUE(action(QStringLiteral("mnuDoung(10)"))->isEnabled());
    action(QStringLiteral("mnuDoung(10)"))->trigger();
    EXPECT_TRUE(panel().lblShow[1]->text().startsWith(QStringLiteral("Full Moon(ปูรณมี)")));
    EXPECT_NE(panel().txtDate[3]->text(), QStringLiteral("1/8/1573"));
}
