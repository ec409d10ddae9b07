// The stepping controls of the data-entry panel, the clock, the age and the
// transit menu, worked through their controls as a user does.
#include "engine/nametables.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "platform/clock.h"
#include "shell/chartdate.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/transitmenu.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace shellui;

namespace {

// Chart-moment routines that record their runs; only the routines given a run are offered.
struct RecordedMoments : ChartMomentRoutines {
    std::map<Routine, std::function<void(int argument)>> runs;
    bool Offers(Routine routine) const override { return runs.count(routine) > 0; }
    bool Run(Routine routine, int argument, const engine::MomentAsk&) override {
        runs.at(routine)(argument);
        return true;
    }
};

class SteppingTest : public testsupport::WindowFixture {
protected:
    testsupport::WindowDriver driver{nullptr};
    void SetUp() override {
        WindowFixture::SetUp();
        driver = testsupport::WindowDriver(window.get());
    }
    void TearDown() override {
        main().SetChartMoments(nullptr);
        WindowFixture::TearDown();
    }
    RecordedMoments moments;
    SteppingControls& stepping() { return main().panel().Stepping(); }
    QLabel* label(int ring, int index) {
        return driver.find<QLabel>(QString::fromLatin1(ring == 0 ? "lblBirth" : "lblJorn"), index);
    }
    // Both moments set from code, the change handling of each run as a user's change.
    void setMoments(const QDate& natal, const QString& natalTime, const QDate& transit, const QString& transitTime) {
        ASSERT_TRUE(main().entry().SetRingMoment(0, natal, natalTime));
        main().entry().RingDateChanged(0);
        ASSERT_TRUE(main().entry().SetRingMoment(1, transit, transitTime));
        main().entry().RingDateChanged(1);
    }
    // A hand-typed transit place in a zone of its own, computed once.
    void transitZone(const QString& zone) {
        std::array<QString, engine::kPlaceFieldCount> f{QStringLiteral("Elsewhere"), "28", "N", "36", "77", "E", "12", zone, "0"};
        ASSERT_TRUE(main().entry().SetRingPlace(1, shell::kOtherPlacePosition, f));
        main().entry().RedrawRing(1);
    }
    QAction* action(const QString& name) { return main().findChild<QAction*>(name); }
};

// Every unit forward (right button) and back (left button) across day, month, year
// and leap-day ends; the expected moments are counted on a calendar. Each release
// recomputes the stepped ring and then the directed ring.
TEST_F(SteppingTest, StepLabelsMoveEachUnitAcrossCalendarEnds) {
    struct Case {
        int ring, index;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        QDate date;
        const char* time;
        QDate expectDate;
        const char* expectTime;
    } cases[] = {
        {1, 0, Qt::RightButton, {}, {2024, 12, 31}, "10:00:00", {2025, 1, 1}, "10:00:00"},
        {1, 0, Qt::LeftButton, {}, {2024, 3, 1}, "10:00:00", {2024, 2, 29}, "10:00:00"},
        {1, 0, Qt::RightButton, Qt::ShiftModifier, {2023, 2, 26}, "10:00:00", {2023, 3, 3}, "10:00:00"},
        {1, 1, Qt::RightButton, {}, {2023, 1, 31}, "10:00:00", {2023, 3, 3}, "10:00:00"},
        {1, 1, Qt::RightButton, {}, {2024, 1, 31}, "10:00:00", {2024, 3, 2}, "10:00:00"},
        {1, 1, Qt::LeftButton, {}, {2025, 1, 15}, "10:00:00", {2024, 12, 15}, "10:00:00"},
        {1, 1, Qt::LeftButton, Qt::ControlModifier, {2024, 10, 31}, "10:00:00", {2023, 12, 31}, "10:00:00"},
        {1, 2, Qt::LeftButton, {}, {2000, 2, 29}, "10:00:00", {1999, 2, 28}, "10:00:00"},
        {1, 2, Qt::RightButton, {}, {2000, 2, 29}, "10:00:00", {2001, 2, 28}, "10:00:00"},
        {1, 2, Qt::RightButton, Qt::ShiftModifier, {1999, 12, 31}, "10:00:00", {2004, 12, 31}, "10:00:00"},
        {0, 3, Qt::RightButton, {}, {1990, 12, 31}, "23:30:00", {1991, 1, 1}, "00:30:00"},
        {0, 3, Qt::LeftButton, {}, {1992, 3, 1}, "00:30:00", {1992, 2, 29}, "23:30:00"},
        {1, 4, Qt::RightButton, Qt::ShiftModifier, {2024, 2, 28}, "23:58:00", {2024, 2, 29}, "00:03:00"},
        {1, 4, Qt::RightButton, Qt::AltModifier, {2024, 6, 1}, "12:00:00", {2024, 6, 1}, "12:04:00"},
        {0, 4, Qt::RightButton, Qt::AltModifier, {1990, 6, 1}, "12:00:00", {1990, 6, 1}, "12:00:00"},
        {1, 5, Qt::LeftButton, {}, {2025, 1, 1}, "00:00:00", {2024, 12, 31}, "23:59:59"},
        {1, 5, Qt::RightButton, Qt::ControlModifier, {2024, 12, 31}, "23:59:55", {2025, 1, 1}, "00:00:05"},
        {1, 6, Qt::LeftButton, {}, {2024, 6, 1}, "12:34:56", {2024, 6, 1}, "12:34:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ring " << c.ring << " label " << c.index << " from "
                                        << c.date.toString(Qt::ISODate).toStdString() << " " << c.time);
        const QDate other(1980, 1, 1);
        if (c.ring == 0)
            setMoments(c.date, QString::fromLatin1(c.time), QDate(2020, 1, 1), QStringLiteral("12:00:00"));
        else
            setMoments(other, QStringLiteral("12:00:00"), c.date, QString::fromLatin1(c.time));
        main().RedrawLog.clear();
        QTest::mouseClick(label(c.ring, c.index), c.button, c.mods);
        EXPECT_EQ(main().dtPicker[size_t(c.ring)]->value(), c.expectDate);
        EXPECT_EQ(main().txtTime[size_t(c.ring)]->text(), QString::fromLatin1(c.expectTime));
        ASSERT_GE(main().RedrawLog.size(), 2u);
        EXPECT_EQ(main().RedrawLog.front(), c.ring);
        EXPECT_EQ(main().RedrawLog.back(), 2);
        // The computation took the stepped moment.
        EXPECT_EQ(App().View.DTPicker[size_t(c.ring)], engine::PickerSerial(c.expectDate));
        EXPECT_FALSE(App().View.HoldHitList);
        EXPECT_TRUE(App().View.RecomputeOnChange) << "a later place change must still recompute";
    }
}

// A held label repeats from the fourth tick of its timer and recomputes nothing until
// the release: ten ticks give seven repeats, the release takes one back and steps one.
TEST_F(SteppingTest, HeldLabelRepeatsAndRecomputesOnRelease) {
    setMoments(QDate(1990, 2, 25), QStringLiteral("12:00:00"), QDate(2020, 1, 1), QStringLiteral("12:00:00"));
    QLabel* day = label(0, 0);
    main().RedrawLog.clear();
    QTest::mousePress(day, Qt::RightButton);
    EXPECT_TRUE(stepping().Timer1[1]->isActive());
    for (int tick = 0; tick < 10; ++tick) stepping().Timer1_Timer(1);
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(1990, 3, 4)) << "seven days on while held";
    EXPECT_TRUE(main().RedrawLog.empty()) << "the repeats only move the date";
    QTest::mouseRelease(day, Qt::RightButton);
    EXPECT_FALSE(stepping().Timer1[1]->isActive());
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(1990, 3, 4));
    EXPECT_EQ(main().RedrawLog, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(App().View.DTPicker[0], engine::PickerSerial(QDate(1990, 3, 4)));
    // A short click never repeats.
    QTest::mousePress(day, Qt::LeftButton);
    stepping().Timer1_Timer(1);
    stepping().Timer1_Timer(1);
    QTest::mouseRelease(day, Qt::LeftButton);
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(1990, 3, 3));
}

// The animation steps the transit one unit a tick and stops, its button released,
// when the picker cannot go on (its last day is 31 December 9999).
TEST_F(SteppingTest, AutoStepStopsAtThePickersRange) {
    struct Case { int button; QDate date; const char* time; int ticks; QDate last; const char* lastTime; } cases[] = {
        {3, {9999, 12, 29}, "10:00:00", 2, {9999, 12, 31}, "10:00:00"},        // a day a tick
        {1, {9999, 12, 31}, "23:50:00", 2, {9999, 12, 31}, "23:58:00"},        // four minutes a tick
        {5, {9998, 6, 1}, "10:00:00", 1, {9999, 6, 1}, "10:00:00"},            // a year a tick
        {4, {9999, 11, 30}, "10:00:00", 1, {9999, 12, 30}, "10:00:00"},        // a month a tick
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        setMoments(QDate(1980, 1, 1), QStringLiteral("12:00:00"), c.date, QString::fromLatin1(c.time));
        QAction* button = action(QStringLiteral("Toolbar12(%1)").arg(c.button));
        ASSERT_NE(button, nullptr);
        button->trigger();
        ASSERT_TRUE(stepping().Timer1[0]->isActive());
        EXPECT_TRUE(stepping().imgAutoTime->isVisibleTo(&main()));
        for (int t = 0; t < c.ticks; ++t) {
            stepping().Timer1_Timer(0);
            EXPECT_TRUE(stepping().Timer1[0]->isActive()) << "tick " << t;
        }
        EXPECT_EQ(main().dtPicker[1]->value(), c.last);
        EXPECT_EQ(main().txtTime[1]->text(), QString::fromLatin1(c.lastTime));
        stepping().Timer1_Timer(0);   // nowhere to go
        EXPECT_FALSE(stepping().Timer1[0]->isActive());
        EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(stepping().imgAutoTime->isVisibleTo(&main()));
        EXPECT_EQ(main().dtPicker[1]->value(), c.last);
        EXPECT_EQ(main().txtTime[1]->text(), QString::fromLatin1(c.lastTime)) << "no step backwards over midnight";
    }
    // The marker's buttons set the interval: 1, 2 or 4 seconds.
    stepping().imgAutoTime->show();
    QTest::mouseClick(stepping().imgAutoTime, Qt::MiddleButton);
    EXPECT_EQ(stepping().Timer1[0]->interval(), 4000);
    EXPECT_EQ(stepping().imgAutoTime->toolTip(), QStringLiteral("4 วินาที"));
}

// "now" is the computer's instant in the transit place's zone, and the live clock
// shows that same moment.
TEST_F(SteppingTest, NowAndTheLiveClockTakeTheTransitZone) {
    setMoments(QDate(1980, 1, 1), QStringLiteral("12:00:00"), QDate(2000, 1, 1), QStringLiteral("12:00:00"));
    // 10:20:00 on a clock of zone +7.
    platform::SetClock([] { return QDateTime(QDate(2026, 12, 13), QTime(3, 20, 0), Qt::UTC); });
    struct Case { const char* zone; QDate date; const char* time; } cases[] = {
        {"5.5", {2026, 12, 13}, "08:50:00"},
        {"-3.5", {2026, 12, 12}, "23:50:00"},
        {"9", {2026, 12, 13}, "12:20:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        transitZone(QString::fromLatin1(c.zone));
        main().panel().txtNoteView->setText(QStringLiteral("note"));
        action(QStringLiteral("ToolbarNow(1)"))->trigger();
        EXPECT_EQ(main().dtPicker[1]->value(), c.date);
        EXPECT_EQ(main().txtTime[1]->text(), QString::fromLatin1(c.time));
        EXPECT_TRUE(main().panel().txtNoteView->text().isEmpty());
        EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("ดวงจร"));
        EXPECT_EQ(App().View.DTPicker[1], engine::PickerSerial(c.date)) << "the transit was recomputed";

        main().entry().SetRingMoment(1, QDate(2000, 1, 1), QStringLiteral("12:00:00"));
        action(QStringLiteral("Toolbar12(6)"))->trigger();
        EXPECT_TRUE(stepping().Timer1[2]->isActive());
        EXPECT_EQ(main().dtPicker[1]->value(), c.date);
        EXPECT_EQ(main().txtTime[1]->text(), QString::fromLatin1(c.time)) << "the clock shows the moment of now";
        stepping().Timer1_Timer(2);
        EXPECT_EQ(main().txtTime[1]->text(), QString::fromLatin1(c.time));
        action(QStringLiteral("Toolbar12(6)"))->trigger();
        EXPECT_FALSE(stepping().Timer1[2]->isActive());
    }
}

// Releasing a key in a date box, a time box or a step label never leaves the hit
// list held.
TEST_F(SteppingTest, KeyReleasesNeverLeaveTheHitListHeld) {
    setMoments(QDate(1980, 1, 1), QStringLiteral("12:00:00"), QDate(2000, 1, 1), QStringLiteral("12:00:00"));
    ASSERT_TRUE(driver.click(QStringLiteral("txtShowDate(0)")));
    QLineEdit* box = main().txtDate[0];
    ASSERT_TRUE(box->hasFocus());
    for (Qt::Key key : {Qt::Key_1, Qt::Key_Slash, Qt::Key_A, Qt::Key_Backspace, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home}) {
        QTest::keyClick(box, key);
        EXPECT_FALSE(App().View.HoldHitList) << "after key " << key;
    }
    QTest::keyClick(main().txtTime[1], Qt::Key_Up);
    EXPECT_FALSE(App().View.HoldHitList);
    QTest::mouseClick(label(1, 4), Qt::RightButton);
    EXPECT_FALSE(App().View.HoldHitList);
}

// The age between the charts, its period planet and the age box's search start.
TEST_F(SteppingTest, AgeLabelAndAgeBox) {
    struct Case { QDate natal, transit; const char* age; int ruler; } cases[] = {
        {{2000, 1, 31}, {2000, 3, 1}, "1ด 1ว", -1},       // March lends its 31 days
        {{1977, 5, 10}, {2012, 7, 19}, "35ป 2ด 9ว", 9},    // Jupiter's period
        {{1990, 6, 15}, {2011, 6, 15}, "21ป ", 3},          // the Sun's
        {{1900, 1, 1}, {1975, 1, 1}, "75ป ", -1},
        {{2000, 5, 5}, {2000, 5, 5}, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        setMoments(c.natal, QStringLiteral("12:00:00"), c.transit, QStringLiteral("12:00:00"));
        EXPECT_EQ(stepping().lblAge->text(), QString::fromUtf8(c.age));
        EXPECT_EQ(stepping().lblPlanetAge->text(),
                  c.ruler >= 0 ? engine::Names().FactorGlyphs[size_t(c.ruler)] : QString());
    }

    // The age box: 35 and Enter start the solar return's search ten days before the
    // birthday of that year.
    setMoments(QDate(1977, 5, 10), QStringLiteral("08:00:00"), QDate(2012, 7, 19), QStringLiteral("12:00:00"));
    int searches = 0;
    QDate searchedFrom;
    moments.runs[ChartMomentRoutines::SolarReturn] = [&](int) {
        ++searches;
        searchedFrom = main().entry().RingDate(1);
    };
    main().SetChartMoments(&moments);
    QTest::mouseDClick(stepping().lblAge, Qt::LeftButton);
    ASSERT_TRUE(stepping().FrameAge->isVisibleTo(&main()));
    EXPECT_EQ(stepping().txtAge->text(), QStringLiteral("35"));
    QTest::keyClick(stepping().txtAge, Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(searchedFrom, QDate(2012, 4, 30));
    EXPECT_FALSE(stepping().FrameAge->isVisibleTo(&main()));
    // Up with Shift: five years more; Down at 1 stays at 1.
    QTest::mouseDClick(stepping().lblAge, Qt::LeftButton);
    QTest::keyClick(stepping().txtAge, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(stepping().txtAge->text(), QStringLiteral("40"));
    EXPECT_EQ(searchedFrom, QDate(2017, 4, 30));
    stepping().txtAge->setText(QStringLiteral("1"));
    QTest::keyClick(stepping().txtAge, Qt::Key_Down);
    EXPECT_EQ(stepping().txtAge->text(), QStringLiteral("1"));
    // 0 and Enter close the box and change nothing.
    const int before = searches;
    const QDate transit = main().dtPicker[1]->value();
    stepping().txtAge->setText(QString());
    QTest::keyClick(stepping().txtAge, Qt::Key_0);
    QTest::keyClick(stepping().txtAge, Qt::Key_Return);
    EXPECT_EQ(searches, before);
    EXPECT_EQ(main().dtPicker[1]->value(), transit);
}

// The slider's keys move the transit by years and months; the century label moves
// the slider a hundred years and back; its double-click puts the transit on the birth.
TEST_F(SteppingTest, SliderKeysAndCentury) {
    setMoments(QDate(1950, 5, 10), QStringLiteral("06:00:00"), QDate(2000, 1, 31), QStringLiteral("12:00:00"));
    QSlider* slider = main().SliderDay;
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2001, 1, 31));
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2000, 12, 31));
    QTest::keyClick(slider, Qt::Key_Down);
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2001, 1, 1));
    EXPECT_EQ(slider->value(), int(QDate(1950, 5, 10).daysTo(QDate(2001, 1, 1))));
    // Moves faster than the charts compute share one redraw, once the window is idle.
    QCoreApplication::processEvents();
    main().RedrawLog.clear();
    for (int i = 0; i < 5; ++i) QTest::keyClick(slider, Qt::Key_Down);
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2001, 1, 6));
    EXPECT_TRUE(main().RedrawLog.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(main().RedrawLog, (std::vector<int>{1, 2}));
    EXPECT_EQ(App().View.DTPicker[1], engine::PickerSerial(QDate(2001, 1, 6)));

    QLabel* arc = main().panel().lblArc;
    QTest::mouseClick(arc, Qt::RightButton);
    EXPECT_EQ(arc->text(), QStringLiteral("100"));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2050, 5, 10));
    EXPECT_EQ(slider->minimum(), 36525);
    EXPECT_EQ(slider->maximum(), 36525 + 36525);
    EXPECT_EQ(stepping().lblAge->text(), QStringLiteral("100ป "));
    QTest::mouseDClick(arc, Qt::LeftButton);
    EXPECT_EQ(arc->text(), QStringLiteral("0"));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(1950, 5, 10));
    EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("06:00:00"));
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(main().lblShow[1]->text().isEmpty());
}

// The transit menu: an item is there only with its routine; a click marks it and
// runs the routine with the item's argument; typed dates leave the lunations only.
TEST_F(SteppingTest, TransitMenuRunsTheChartMoments) {
    TransitMenu* menu = main().part<shellui::TransitMenu>();
    ASSERT_NE(menu, nullptr);
    main().SetChartMoments(nullptr);   // a window without the chart-moment library
    menu->RefreshItems();
    for (int i : {0, 2, 4, 9, 17, 19}) EXPECT_FALSE(menu->Item(i)->isEnabled()) << i;

    std::vector<std::pair<std::string, int>> calls;
    using R = ChartMomentRoutines;
    const std::pair<R::Routine, std::string> recorded[] = {
        {R::SolarReturn, "solar"}, {R::QuarterSolarReturn, "quarter"}, {R::SeasonChart, "season"}, {R::NewMoon, "new"},
        {R::LunationPhase, "phase"}, {R::DailyAngleChart, "daily"},     {R::AngleReturn, "angle"}};
    for (const auto& [routine, name] : recorded)
        moments.runs[routine] = [&calls, name = name](int argument) { calls.push_back({name, argument}); };
    main().SetChartMoments(&moments);
    menu->RefreshItems();
    EXPECT_TRUE(menu->Item(4)->isEnabled());
    EXPECT_FALSE(menu->Item(2)->isEnabled()) << "no lunar return routine";

    menu->Item(4)->trigger();
    menu->Item(7)->trigger();
    menu->Item(12)->trigger();
    menu->Item(18)->trigger();
    menu->Item(19)->trigger();
    action(QStringLiteral("mnuDoangSolar(2)"))->trigger();
    action(QStringLiteral("mnuDoungType(3)"))->trigger();
    menu->Item(0)->trigger();
    const std::vector<std::pair<std::string, int>> expect{{"season", 3}, {"season", 2}, {"phase", 6}, {"daily", 2},
                                                          {"angle", 1},  {"quarter", 2}, {"phase", 7}, {"solar", 0}};
    EXPECT_EQ(calls, expect);
    for (int i = 0; i < TransitMenu::kItemCount; ++i)
        if (menu->Item(i)->isCheckable()) {
            EXPECT_EQ(menu->Item(i)->isChecked(), i == 0) << i;
        }
    EXPECT_EQ(menu->Item(5)->shortcut(), QKeySequence(QStringLiteral("F4")));

    // Typed-date mode: the new moon stays, the seasons go.
    main().view().TypedDateMode = true;
    menu->RefreshItems();
    EXPECT_TRUE(menu->Item(9)->isEnabled());
    EXPECT_FALSE(menu->Item(4)->isEnabled());
    calls.clear();
    menu->mnuDoung_Click(4);
    EXPECT_TRUE(calls.empty());
    main().view().TypedDateMode = false;
}

// The data label: a double-click fills it with the date, time and place, a second
// one blanks it.
TEST_F(SteppingTest, DataLabelFillsAndBlanks) {
    setMoments(QDate(2026, 12, 13), QStringLiteral("09:05:00"), QDate(2026, 12, 20), QStringLiteral("10:00:00"));
    QLabel* data = main().lblShowData[0];
    data->clear();
    QTest::mouseDClick(data, Qt::LeftButton);
    const QStringList lines = data->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << data->text().toStdString();
    EXPECT_EQ(lines[0], engine::Names().ThaiDayAbbrevs[1] + QStringLiteral(" 13/12/2569 09:05:00"));   // a Sunday
    EXPECT_EQ(lines[1], main().cboPlace[0]->currentText());
    QTest::mouseDClick(data, Qt::LeftButton);
    EXPECT_EQ(data->text(), QString(54, u' '));
}

}  // namespace

namespace {

// The arc label: under the lunar arc a double-click switches the variant and back,
// recomputing the transit side each time; under the solar arc it opens the arc box,
// whose Enter moves the transit to where the arc stands; under progression it goes
// to the progressed date.
TEST_F(SteppingTest, ArcLabelSwitchesVariantsAndOpensTheArcBox) {
    setMoments(QDate(1980, 1, 1), QStringLiteral("12:00:00"), QDate(2020, 1, 1), QStringLiteral("12:00:00"));
    QLabel* arc = main().panel().lblSolarArc;
    main().entry().SelectDirection(2);
    ASSERT_TRUE(arc->text().contains(QStringLiteral("LunarArc(สค)"))) << arc->text().toStdString();
    for (int round = 0; round < 2; ++round) {
        main().RedrawLog.clear();
        QTest::mouseDClick(arc, Qt::LeftButton);
        EXPECT_EQ(App().State.LunarArcType, round == 0 ? 1 : 0);
        EXPECT_TRUE(arc->text().contains(round == 0 ? QStringLiteral("จค") : QStringLiteral("สค"))) << round;
        EXPECT_NE(std::find(main().RedrawLog.begin(), main().RedrawLog.end(), 1), main().RedrawLog.end());
        EXPECT_EQ(main().RedrawLog.back(), 2);
    }

    main().entry().SelectDirection(0);
    QTest::mouseDClick(arc, Qt::LeftButton);
    QLineEdit* box = main().panel().txtSolarArc;
    ASSERT_TRUE(box->isVisibleTo(&main()));
    EXPECT_EQ(box->text(), engine::FormatDegMinSec(App().State.ChartPositions[2][0]));
    box->setText(QStringLiteral("30"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisibleTo(&main()));
    // About thirty years of life for thirty degrees of the Sun's travel.
    EXPECT_NEAR(double(QDate(1980, 1, 1).daysTo(main().dtPicker[1]->value())), 30 * 365.25, 400);
    EXPECT_NEAR(double(App().State.ChartPositions[2][0]), 30 * 3600.0, 3600.0);

    main().entry().SelectDirection(6);
    ASSERT_TRUE(arc->text().startsWith(QStringLiteral("Progression = "))) << arc->text().toStdString();
    const engine::ProgressedMomentRecord progressed = App().View.ProgressedMoment;
    QTest::mouseDClick(arc, Qt::LeftButton);
    EXPECT_EQ(main().dtPicker[1]->value(), engine::PickerDate(progressed.DateSerial));
    EXPECT_TRUE(main().lblShow[1]->text().startsWith(QStringLiteral("Progression="))) << main().lblShow[1]->text().toStdString();
}

}  // namespace

namespace {

// Opening the typed-date frames on the first chart, whose pickers were set by the
// program rather than by a change, gives the frames the pickers' dates: the birth
// chart keeps its moment when the frames' OK recomputes it.
TEST_F(SteppingTest, TypedFramesOpenOnThePickersDates) {
    const QDate birth = main().panel().dtPicker[0]->value();
    const int32_t sun = App().State.ChartPositions[0][0];
    QTest::mouseClick(main().panel().cmdThaiMap[2], Qt::LeftButton);
    ASSERT_TRUE(App().View.TypedDateMode);
    EXPECT_EQ(main().txtDate[2]->text(), shell::PlainDateText(birth));
    QTest::mouseClick(main().panel().cmdThaiMap[4], Qt::LeftButton);
    EXPECT_EQ(App().State.ChartYear[0], birth.year());
    EXPECT_EQ(App().State.ChartPositions[0][0], sun);
}

// In the typed-date frames the OK button shows the age of the typed dates.
TEST_F(SteppingTest, TypedFramesShowTheirAge) {
    QTest::mouseClick(main().panel().cmdThaiMap[2], Qt::LeftButton);
    ASSERT_TRUE(App().View.TypedDateMode);
    const struct { int box; const char* text; } typed[] = {{2, "1/1/2100"}, {3, "15/3/2150"}};
    for (const auto& t : typed) {
        QLineEdit* box = main().txtDate[size_t(t.box)];
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(t.text));
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QTest::mouseClick(main().panel().cmdThaiMap[5], Qt::LeftButton);
    EXPECT_EQ(stepping().lblAge->text(), QStringLiteral("50ป 2ด 14ว"));   // 1557-01-01 to 1607-03-15, before the pickers
    EXPECT_EQ(stepping().AgeYears, 50);
    EXPECT_EQ(stepping().lblPlanetAge->text(), engine::Names().FactorGlyphs[11]);   // Uranus rules 49 to 55
}

// A transit moved before the birth leaves no age behind: neither the picker rows'
// date box, whose slider stays where it was, nor the typed frames' OK.
TEST_F(SteppingTest, ATransitBeforeTheBirthShowsNoAge) {
    setMoments(QDate(2000, 5, 10), QStringLiteral("12:00:00"), QDate(2020, 6, 1), QStringLiteral("12:00:00"));
    ASSERT_EQ(stepping().lblAge->text(), QStringLiteral("20ป 21ว"));   // 1 - 10 + 30 days of June
    ASSERT_FALSE(stepping().lblPlanetAge->text().isEmpty());
    QTest::mouseClick(main().panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(1)"), QStringLiteral("1/1/2533")));
    ASSERT_EQ(main().dtPicker[1]->value(), QDate(1990, 1, 1));
    EXPECT_EQ(stepping().lblAge->text(), QString());
    EXPECT_EQ(stepping().lblPlanetAge->text(), QString());

    setMoments(QDate(2000, 5, 10), QStringLiteral("12:00:00"), QDate(2020, 6, 1), QStringLiteral("12:00:00"));
    QTest::mouseClick(main().panel().cmdThaiMap[2], Qt::LeftButton);
    ASSERT_TRUE(App().View.TypedDateMode);
    ASSERT_EQ(stepping().lblAge->text(), QStringLiteral("20ป 21ว"));
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(3)"), QStringLiteral("15/3/2150")));
    QTest::mouseClick(main().panel().cmdThaiMap[5], Qt::LeftButton);
    EXPECT_EQ(stepping().lblAge->text(), QString());
    EXPECT_EQ(stepping().lblPlanetAge->text(), QString());
}

}  // namespace

namespace {

// The long date the picker row shows for a typed day: day, Thai month, Buddhist-era year.
QString LongTypedDate(int day, int month, int yearBE) {
    return QString::number(day) + u' ' + engine::Names().ThaiMonthNames[size_t(month)] + u' ' + QString::number(yearBE);
}

// With the rows open the step labels move the ring's own moment, its typed row: each
// press moves the chart by the unit, and the picker row (long date, year label, time
// box) shows the moment the chart stands on. Days in the Julian calendar before 15
// October 1582 (4 October + 1 day is 15 October, 1500 is a leap year there). Julian
// days (UT, the transit at Bangkok, zone 7) from swetest -fJ.
TEST_F(SteppingTest, TypedModeStepsMoveTheRingsOwnMoment) {
    struct Case {
        const char* from;
        int index;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        const char* date;   // the typed row after the press
        const char* time;
        double julianDay;
        int day, month, yearBE;   // the long date of the picker row
        const char* year;         // its year label
        QDate picker;             // the picker, when it holds the day
    } cases[] = {
        {"01/01/2100", 1, Qt::RightButton, {}, "01/02/2100", "12:00:00", 2289783.70833, 1, 2, 2100, "1557", {}},
        {"01/01/2100", 2, Qt::RightButton, {}, "01/01/2101", "12:00:00", 2290117.70833, 1, 1, 2101, "1558", {}},
        {"01/01/2100", 0, Qt::LeftButton, {}, "31/12/2099", "12:00:00", 2289751.70833, 31, 12, 2099, "1556", {}},
        {"01/01/2100", 3, Qt::LeftButton, Qt::ShiftModifier, "01/01/2100", "07:00:00", 2289752.5, 1, 1, 2100, "1557", {}},
        {"04/10/2125", 0, Qt::RightButton, {}, "15/10/2125", "12:00:00", 2299160.70833, 15, 10, 2125, "1582", {}},
        {"29/02/2043", 2, Qt::RightButton, {}, "28/02/2044", "12:00:00", 2269356.70833, 28, 2, 2044, "1501", {}},
        {"31/01/2043", 1, Qt::RightButton, {}, "02/03/2043", "12:00:00", 2268993.70833, 2, 3, 2043, "1500", {}},
        // A typed day the picker holds: the picker follows the row.
        {"15/06/2563", 1, Qt::RightButton, {}, "15/07/2563", "12:00:00", 2459045.70833, 15, 7, 2563, "2020",
         {2020, 7, 15}},
    };
    setMoments(QDate(1980, 6, 15), QStringLiteral("12:00:00"), QDate(2026, 12, 18), QStringLiteral("16:47:34"));
    QTest::mouseClick(main().panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(1)"), QStringLiteral("01/01/2100")));
    ASSERT_TRUE(App().View.TypedDateMode);
    ASSERT_EQ(App().State.ChartTimeZone[1], 7.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " label " << c.index);
        main().txtDate[3]->setText(QString::fromLatin1(c.from));
        main().txtTime[3]->setText(QStringLiteral("12:00:00"));
        QTest::mouseClick(main().panel().cmdThaiMap[5], Qt::LeftButton);
        const double before = App().State.ChartJulianDay[1];
        QTest::mouseClick(label(1, c.index), c.button, c.mods);
        EXPECT_EQ(main().txtDate[3]->text().toStdString(), c.date);
        EXPECT_EQ(main().txtTime[3]->text().toStdString(), c.time);
        EXPECT_NEAR(App().State.ChartJulianDay[1], c.julianDay, 1e-5) << "the chart moved from " << before;
        EXPECT_EQ(main().panel().txtShowDate[1]->text(), LongTypedDate(c.day, c.month, c.yearBE));
        EXPECT_EQ(main().panel().lblKorSor[1]->text().toStdString(), c.year);
        EXPECT_EQ(main().txtTime[1]->text().toStdString(), c.time) << "the time box beside the picker";
        if (c.picker.isValid()) EXPECT_EQ(main().dtPicker[1]->value(), c.picker);
        EXPECT_TRUE(main().lblShow[1]->text().startsWith(QStringLiteral("ดวงจร("))) << main().lblShow[1]->text().toStdString();
    }
}

// With the rows open the slider, the century label, the age box, the arc box and "now"
// move the transit's own typed moment, counted from the birth's typed moment (1 January
// 1457, Julian calendar), never from the pickers (which hold 1980 and 2026): the row,
// the chart and the picker row show one moment after each press. Julian days (UT, the
// rows in zone +7) counted by hand on the Julian and Gregorian calendars.
TEST_F(SteppingTest, TypedModeDayControlsMoveTheTransitsOwnMoment) {
    platform::SetClock([] { return QDateTime(QDate(2026, 12, 13), QTime(3, 20, 0), Qt::UTC); });
    setMoments(QDate(1980, 6, 15), QStringLiteral("12:00:00"), QDate(2026, 12, 18), QStringLiteral("16:47:34"));
    QTest::mouseClick(main().panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(1)"), QStringLiteral("01/01/2100")));
    ASSERT_TRUE(App().View.TypedDateMode);
    main().txtDate[2]->setText(QStringLiteral("01/01/2000"));
    main().txtTime[2]->setText(QStringLiteral("12:00:00"));
    QTest::mouseClick(main().panel().cmdThaiMap[4], Qt::LeftButton);
    main().txtTime[3]->setText(QStringLiteral("12:00:00"));
    QTest::mouseClick(main().panel().cmdThaiMap[5], Qt::LeftButton);
    const double birth = 2253227.70833;   // 1 January 1457 (Julian), 05:00 UT
    ASSERT_NEAR(App().State.ChartJulianDay[0], birth, 1e-5);
    ASSERT_NEAR(App().State.ChartJulianDay[1], 2289752.70833, 1e-5);   // 1 January 1557 (Julian)

    QSlider* slider = main().SliderDay;
    QLabel* arc = main().panel().lblArc;
    // What every press must leave: the typed row, the chart and the picker row on one moment.
    const auto shows = [&](const char* date, const char* time, double julianDay, const QString& longDate,
                           const char* yearCE, long long sliderDays, int century) {
        EXPECT_EQ(main().txtDate[3]->text().toStdString(), date);
        EXPECT_EQ(main().txtTime[3]->text().toStdString(), time);
        // On the birth's own moment the transit ring stands blank, as it does on the pickers.
        if (julianDay > 0) EXPECT_NEAR(App().State.ChartJulianDay[1], julianDay, 1e-5);
        EXPECT_EQ(main().panel().txtShowDate[1]->text(), longDate);
        EXPECT_EQ(main().panel().lblKorSor[1]->text().toStdString(), yearCE);
        EXPECT_EQ(main().txtTime[1]->text().toStdString(), time) << "the time box beside the picker";
        EXPECT_EQ(slider->value(), sliderDays);
        EXPECT_EQ(arc->text(), QString::number(century));
    };
    {
        SCOPED_TRACE("the rows as typed");
        shows("01/01/2100", "12:00:00", 2289752.70833, LongTypedDate(1, 1, 2100), "1557", 36525, 100);
    }
    {
        SCOPED_TRACE("slider: right arrow, a month on");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        shows("01/02/2100", "12:00:00", 2289783.70833, LongTypedDate(1, 2, 2100), "1557", 36525 + 31, 100);
    }
    {
        SCOPED_TRACE("century label: right button, 200 years from the birth");
        QTest::mouseClick(arc, Qt::RightButton);
        // 1 January 1657 is a Gregorian day: ten days fewer than 2 x 36525.
        shows("01/01/2200", "12:00:00", 2326267.70833, engine::LongThaiDate(QDate(1657, 1, 1)), "1657", 73040, 200);
        EXPECT_EQ(slider->minimum(), 73040);
    }
    {
        SCOPED_TRACE("slider: Shift and up arrow, ten years back into the century before");
        QTest::keyClick(slider, Qt::Key_Up, Qt::ShiftModifier);
        // 1 January 1647 (Gregorian), 190 years of age.
        shows("01/01/2190", "12:00:00", 2322614.70833, engine::LongThaiDate(QDate(1647, 1, 1)), "1647", 69387, 100);
        EXPECT_EQ(slider->minimum(), 36525);
        EXPECT_EQ(slider->maximum(), 73040);
    }
    {
        SCOPED_TRACE("century label: double-click, the transit on the birth");
        QTest::mouseDClick(arc, Qt::LeftButton);
        shows("01/01/2000", "12:00:00", 0, LongTypedDate(1, 1, 2000), "1457", 0, 0);
        EXPECT_EQ(App().State.ChartYear[1], 1457);
    }
    {
        SCOPED_TRACE("slider: Shift and down arrow, ten years on");
        QTest::keyClick(slider, Qt::Key_Down, Qt::ShiftModifier);
        shows("01/01/2010", "12:00:00", 2256879.70833, LongTypedDate(1, 1, 2010), "1467", 2256879 - 2253227, 0);
    }
    {
        SCOPED_TRACE("slider: a page step");
        slider->setPageStep(100);
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // 1467-01-01 + 100 days is 11 April 1467 (Julian).
        shows("11/04/2010", "12:00:00", 2256979.70833, LongTypedDate(11, 4, 2010), "1467", 2256979 - 2253227, 0);
    }
    {
        SCOPED_TRACE("age box: 50 years, the solar return searched from that birthday");
        QString searchedFrom;
        double searchedAt = 0;
        moments.runs[ChartMomentRoutines::SolarReturn] = [&](int) {
            searchedFrom = main().txtDate[3]->text();
            searchedAt = App().State.ChartJulianDay[1];
        };
        main().SetChartMoments(&moments);
        QTest::mouseDClick(stepping().lblAge, Qt::LeftButton);
        stepping().txtAge->setText(QStringLiteral("50"));
        QTest::keyClick(stepping().txtAge, Qt::Key_Return);
        EXPECT_EQ(searchedFrom, QStringLiteral("01/01/2050"));
        EXPECT_NEAR(searchedAt, 2271489.70833, 1e-5);   // 1 January 1507 (Julian)
        shows("01/01/2050", "12:00:00", 2271489.70833, LongTypedDate(1, 1, 2050), "1507", 2271489 - 2253227, 0);
    }
    {
        SCOPED_TRACE("arc box: 30 degrees from the birth's own day");
        main().entry().SelectDirection(0);
        main().panel().txtSolarArc->setText(QStringLiteral("30"));
        main().entry().EnterSolarArc(QStringLiteral("30"));
        // About thirty years of life for thirty degrees of the Sun's travel, from 1457.
        EXPECT_NEAR(App().State.ChartJulianDay[1] - birth, 30 * 365.25, 400);
        EXPECT_NEAR(double(App().State.ChartPositions[2][0]), 30 * 3600.0, 3600.0);
        EXPECT_TRUE(main().txtDate[3]->text().endsWith(QStringLiteral("/2030")) ||
                    main().txtDate[3]->text().endsWith(QStringLiteral("/2029")))
            << main().txtDate[3]->text().toStdString();
        EXPECT_EQ(slider->value(), long(std::llround(App().State.ChartJulianDay[1] - birth)));
        EXPECT_EQ(main().panel().lblKorSor[1]->text(), QString::number(main().txtDate[3]->text().right(4).toInt() - 543));
        EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("12:00:00"));
    }
    {
        SCOPED_TRACE("now: the present in the transit's row, headed as a typed transit");
        action(QStringLiteral("ToolbarNow(1)"))->trigger();
        // 03:20 UTC is 10:20 in zone +7.
        shows("13/12/2569", "10:20:00", 2461387.63889, engine::LongThaiDate(QDate(2026, 12, 13)), "2026", 2461387 - 2253227, 500);
        EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("ดวงจร(13/12/2026 GC)"));
    }
}

// A ring on a day its picker cannot hold (15/03/1800, AD 1257): the picker row shows the
// ring's own time, not the picker's (16:47:34). The "..." key then leaves the rows open
// and says why: closing them would put the ring on a day no row has shown. A birth its
// picker holds typed into the birth's row stays in the rows too. Once the transit's row
// is on a day its picker holds, "..." closes the rows and each ring stays on the moment
// its row showed. Julian days (UT) from swetest -fJ.
TEST_F(SteppingTest, TheTypedRowsCloseOnlyOnTheMomentsTheyShow) {
    setMoments(QDate(1977, 5, 10), QStringLiteral("08:15:30"), QDate(2000, 6, 20), QStringLiteral("16:47:34"));
    QTest::mouseClick(main().panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(1)"), QStringLiteral("15/03/1800B")));
    ASSERT_TRUE(App().View.TypedDateMode);
    ASSERT_TRUE(driver.type(QStringLiteral("txtTime(3)"), QStringLiteral("07:15:30")));
    QTest::mouseClick(main().panel().cmdThaiMap[5], Qt::LeftButton);
    const double transit = 2180250.5 + (15 * 60 + 30) / 86400.0;   // 15 March 1257 (Julian), 00:15:30 UT
    ASSERT_NEAR(App().State.ChartJulianDay[1], transit, 1e-6);
    EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("07:15:30"));
    EXPECT_EQ(main().panel().txtShowDate[1]->text(), LongTypedDate(15, 3, 1800));
    EXPECT_EQ(main().panel().lblKorSor[1]->text(), QStringLiteral("1257"));

    asked.clear();
    QTest::mouseClick(main().panel().cmdThaiMap[2], Qt::LeftButton);
    EXPECT_TRUE(App().View.TypedDateMode) << "the rows stay open";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("ดวงจร")) && asked.first().contains(QStringLiteral("15/03/1800")))
        << asked.first().toStdString();
    EXPECT_NEAR(App().State.ChartJulianDay[1], transit, 1e-6) << "the transit where it was";

    // A birth the picker holds typed into the birth's row: it takes the day, the rows stay.
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(2)"), QStringLiteral("1/1/2560")));
    EXPECT_TRUE(App().View.TypedDateMode);
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(2017, 1, 1));
    EXPECT_NEAR(App().State.ChartJulianDay[0], 2457754.5 + (8 * 3600 + 15 * 60 + 30 - 7 * 3600) / 86400.0, 1e-6);
    EXPECT_NEAR(App().State.ChartJulianDay[1], transit, 1e-6);

    // The transit's row on 1 July 2020: the picker row shows the day and the row's time,
    // and the rows close on both moments.
    main().txtDate[3]->setText(QStringLiteral("01/07/2563"));
    QTest::mouseClick(main().panel().cmdThaiMap[5], Qt::LeftButton);
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2020, 7, 1));
    EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("07:15:30"));
    asked.clear();
    QTest::mouseClick(main().panel().cmdThaiMap[2], Qt::LeftButton);
    EXPECT_FALSE(App().View.TypedDateMode);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_NEAR(App().State.ChartJulianDay[1], 2459031.5 + (15 * 60 + 30) / 86400.0, 1e-6);   // 00:15:30 UT
    EXPECT_NEAR(App().State.ChartJulianDay[0], 2457754.5 + (8 * 3600 + 15 * 60 + 30 - 7 * 3600) / 86400.0, 1e-6);
    EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("07:15:30"));
    EXPECT_EQ(main().panel().txtShowDate[1]->text(), engine::LongThaiDate(QDate(2020, 7, 1)));
}

}  // namespace
