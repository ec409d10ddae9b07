// The date boxes of the data-entry panel as a user types into them: the box over each
// picker and the boxes of the typed-date frames, key by key through the window's
// event filter, read when the box is left. Every day expected is counted by hand on
// the calendar: AD = BE - 543, and January to March of a Buddhist year up to 2483 is
// one Christian year later (the old Thai year began in April).
#include "platform/clock.h"
#include "shell/chartdate.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "shell/ui/statusline.h"
#include "shell/ui/steppingcontrols.h"
#include "datebox_steps.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace shellui;

namespace {

const QString kRefusal = QStringLiteral("วันที่ไม่ถูกต้อง");

class DateBoxTest : public testsupport::DateBoxSteps<testsupport::WindowFixture> {
protected:
    void SetUp() override {
        DateBoxSteps::SetUp();
        // 20 March 2013, 12:00 in Bangkok: the present moment of a day typed alone and of New.
        platform::SetClock([] { return QDateTime(QDate(2013, 3, 20), QTime(5, 0, 0), Qt::UTC); });
    }
    // Opens the date box over a ring's picker, as a click on its long date does,
    // types the text and leaves the box (with Enter, or as Tab and clicks do).
    void typeOverPicker(int ring, const QString& text, bool enter) {
        QTest::mouseClick(panel().txtShowDate[size_t(ring)], Qt::LeftButton);
        const QString name = testsupport::WindowDriver::ArrayName("txtDate", ring);
        ASSERT_TRUE(driver.type(name, text, !enter));
        if (enter) ASSERT_TRUE(driver.key(name, Qt::Key_Return));
    }
    QString note() { return StatusText(main()); }
};

}  // namespace

// Every form of a typed date the README gives, the mends of the faults found typing
// them, and the same rules in the neighbouring boxes: the birth's box and the
// typed-date frames (boxes 2 and 3). Picker: the ring's picker takes the day; Frame:
// the typed-date frames take the text and the ring's typed date is that day (the
// Julian calendar before 15 October 1582); Refused: a message, and the box, the
// picker and the chart keep their day.
TEST_F(DateBoxTest, EveryTypedFormGivesItsDay) {
    enum Outcome { Picker, Frame, Refused };
    struct Case {
        int box;
        const char* text;
        bool enter;
        Outcome outcome;
        int year, month, day;
        const char* frameText;   // Frame: what the typed frame's box shows
    } cases[] = {
        // A four-digit year 1602..2049 is Christian-era, the pickers' own span.
        {1, "15/03/1800", false, Picker, 1800, 3, 15, ""},
        {1, "1/1/1602", false, Picker, 1602, 1, 1, ""},
        {1, "31/12/2049", false, Picker, 2049, 12, 31, ""},
        {1, "15/1/1940", false, Picker, 1940, 1, 15, ""},
        // "B" after it: Buddhist-era, BE 1800 = AD 1257, before the pickers.
        {1, "15/03/1800B", false, Frame, 1257, 3, 15, "15/03/1800"},
        {1, "15/03/1800b", false, Frame, 1257, 3, 15, "15/03/1800"},
        {0, "15/03/1800B", false, Frame, 1257, 3, 15, "15/03/1800"},
        // Every other year is Buddhist-era; "+" after it makes it Christian-era.
        {1, "1/1/2500", false, Picker, 1957, 1, 1, ""},
        {1, "1/1/2100", false, Frame, 1557, 1, 1, "1/1/2100"},
        {1, "1/1/2100+", false, Picker, 2100, 1, 1, ""},
        {1, "15/03/1257+", false, Frame, 1257, 3, 15, "15/3/1800"},
        // The old Thai year: February 2483 is February 1941, February 2482 is 1940.
        {1, "15/2/2483", false, Picker, 1941, 2, 15, ""},
        {1, "15/2/2484", false, Picker, 1941, 2, 15, ""},
        {1, "29/2/2482", false, Picker, 1940, 2, 29, ""},
        {1, "1/1/2145", false, Picker, 1603, 1, 1, ""},
        {1, "1/1/2144", false, Frame, 1601, 1, 1, "1/1/2144"},
        {1, "1/1/10543", false, Frame, 10000, 1, 1, "1/1/10543"},
        // One or two digits: a year of the 2500s.
        {1, "7/3/56", false, Picker, 2013, 3, 7, ""},
        {1, "7/3/00", false, Picker, 1957, 3, 7, ""},
        {1, "7/3/0", false, Picker, 1957, 3, 7, ""},
        // "." and a blank are "/"; the parts left out are the picker's (20/6/2543), or
        // with Enter the present month and year (March 2556).
        {1, "15.3.2543", false, Picker, 2000, 3, 15, ""},
        {1, "15 3 2543", false, Picker, 2000, 3, 15, ""},
        {1, "15/3", false, Picker, 2000, 3, 15, ""},
        {1, "7", true, Picker, 2013, 3, 7, ""},
        {1, "25/12", true, Picker, 2013, 12, 25, ""},
        // No such day: refused, in the transit's box and the birth's.
        {1, "06:30:00", false, Refused, 0, 0, 0, ""},   // a time: 06/30/00, month 30
        {0, "06:30:00", false, Refused, 0, 0, 0, ""},
        {1, "31/4/2543", false, Refused, 0, 0, 0, ""},
        {1, "29/2/2544", false, Refused, 0, 0, 0, ""},   // 2001 has no leap day
        {1, "1/13/2543", false, Refused, 0, 0, 0, ""},
        {1, "0/1/2543", false, Refused, 0, 0, 0, ""},
        {1, "15-03-2543", false, Refused, 0, 0, 0, ""},
        {1, "1/2/3/4", false, Refused, 0, 0, 0, ""},
        {1, "45", true, Refused, 0, 0, 0, ""},
        // The typed-date frames: every unmarked year Buddhist-era, "+" Christian-era,
        // Julian up to 4 October 1582 (1500 is a Julian leap year, 1700 no Gregorian
        // one), the ten days after it 15 October.
        {3, "15/03/1800", false, Frame, 1257, 3, 15, "15/03/1800"},
        {3, "15/03/1800B", false, Frame, 1257, 3, 15, "15/03/1800"},
        {3, "15/03/1257+", false, Frame, 1257, 3, 15, "15/03/1800"},
        {3, "29/2/2043", false, Frame, 1500, 2, 29, "29/02/2043"},
        {3, "10/10/2125", false, Frame, 1582, 10, 15, "15/10/2125"},
        {3, "29/2/2243", false, Refused, 0, 0, 0, ""},
        {3, "31/4/1800", false, Refused, 0, 0, 0, ""},
        {3, "06:30:00", false, Refused, 0, 0, 0, ""},
        {3, "15/3", false, Refused, 0, 0, 0, ""},
        // A birth that fits the pickers again leaves the frames, unless it names no day.
        {2, "1/1/2500", false, Picker, 1957, 1, 1, ""},
        {2, "1/13/2500", false, Refused, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"" << (c.enter ? " and Enter" : "") << " in txtDate("
                                        << c.box << ")");
        const int ring = c.box % 2;
        const bool frameBox = c.box >= 2;
        if (frameBox)
            typedFrameAtRest(c.box);
        else
            pickersAtRest();
        const QDate before = panel().dtPicker[size_t(ring)]->value();
        if (frameBox)
            ASSERT_TRUE(driver.type(testsupport::WindowDriver::ArrayName("txtDate", c.box), QString::fromUtf8(c.text)));
        else
            typeOverPicker(ring, QString::fromUtf8(c.text), c.enter);

        switch (c.outcome) {
        case Picker:
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            EXPECT_FALSE(App().View.TypedDateMode);
            EXPECT_EQ(panel().dtPicker[size_t(ring)]->value(), QDate(c.year, c.month, c.day));
            EXPECT_EQ(App().View.DTPicker[size_t(ring)], engine::PickerSerial(QDate(c.year, c.month, c.day)))
                << "the ring computed";
            break;
        case Frame:
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            EXPECT_TRUE(App().View.TypedDateMode);
            EXPECT_EQ(panel().txtDate[size_t(ring + 2)]->text(), QString::fromUtf8(c.frameText));
            EXPECT_EQ(state().ChartYear[size_t(ring)], c.year);
            EXPECT_EQ(state().ChartMonth[size_t(ring)], c.month);
            EXPECT_EQ(state().ChartDay[size_t(ring)], c.day);
            break;
        case Refused:
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].startsWith(kRefusal)) << asked[0].toStdString();
            EXPECT_EQ(panel().dtPicker[size_t(ring)]->value(), before);
            if (frameBox) {
                EXPECT_TRUE(App().View.TypedDateMode);
                EXPECT_EQ(panel().txtDate[size_t(c.box)]->text(), QStringLiteral("15/06/2000"));
                EXPECT_EQ(state().ChartYear[size_t(ring)], 1457);
            } else {
                EXPECT_FALSE(App().View.TypedDateMode);
                EXPECT_EQ(panel().txtDate[size_t(ring)]->text(), shell::TypedDateText(before));
                EXPECT_TRUE(panel().txtDate[size_t(ring)]->isHidden());
                EXPECT_FALSE(panel().txtShowDate[size_t(ring)]->isHidden());
            }
            EXPECT_FALSE(App().View.DateFromText);
            EXPECT_TRUE(App().View.RecomputeOnChange);
            break;
        }
    }
}

// The note on a year read in one era of two stays only while it speaks of the last
// date read: the next date read without doubt takes it away, in the box over a
// picker and in the typed frames; a note of another part stays.
TEST_F(DateBoxTest, TheYearNoteGoesWithTheNextDateReadWithoutDoubt) {
    pickersAtRest();
    const QString doubt1941 = QStringLiteral("ปี 1941 อ่านเป็น ค.ศ.");
    for (const char* plain : {"15/1/1940+", "7/3/56", "15/1/2500", "15/03/1800B"}) {
        SCOPED_TRACE(plain);
        pickersAtRest();
        typeOverPicker(1, QStringLiteral("15/1/1941"), false);
        ASSERT_TRUE(note().startsWith(doubt1941)) << note().toStdString();
        typeOverPicker(1, QString::fromUtf8(plain), false);
        EXPECT_EQ(note(), QString());
    }

    pickersAtRest();
    panel().cmdThaiMap[2]->click();
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(3)"), QStringLiteral("15/03/1800")));
    ASSERT_TRUE(note().startsWith(QStringLiteral("ปี 1800 อ่านเป็น พ.ศ."))) << note().toStdString();
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(3)"), QStringLiteral("15/03/1257+")));
    EXPECT_EQ(note(), QString());

    pickersAtRest();
    ShowStatus(main(), QStringLiteral("บันทึกสมการ A แล้ว"));
    typeOverPicker(1, QStringLiteral("1/1/2500"), false);
    EXPECT_EQ(note(), QStringLiteral("บันทึกสมการ A แล้ว"));
}

// New (Ctrl+N) with the typed-date frames on: every box of both rings shows the
// present moment (20 March 2013, 12:00 in Bangkok, a Wednesday), and the charts
// computed from the frames stand on it.
TEST_F(DateBoxTest, NewInTypedDateModeShowsThePresentInEveryBox) {
    pickersAtRest();
    ASSERT_EQ(panel().Stepping().lblAge->text(), QStringLiteral("20ป 5ว"));
    // Tab from the transit's date box: the frames open with AD 1257, before the birth,
    // the picker row shows that day as the frame reads it (its year label AD 1257), and
    // the age is the frames' (the focus passes the picker row's time box on its way).
    QTest::mouseClick(panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(1)"), QStringLiteral("15/03/1800B"), false));
    ASSERT_TRUE(driver.key(QStringLiteral("txtDate(1)"), Qt::Key_Tab));
    ASSERT_TRUE(App().View.TypedDateMode);
    EXPECT_TRUE(panel().txtDate[1]->isHidden());
    EXPECT_EQ(panel().txtShowDate[1]->text(), QStringLiteral("15 มีนาคม 1800"));
    EXPECT_EQ(panel().lblKorSor[1]->text(), QStringLiteral("1257"));
    EXPECT_EQ(panel().Stepping().lblAge->text(), QString());
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(2)"), QStringLiteral("1/1/2000")));

    QAction* newChart = main().findChild<QAction*>(testsupport::WindowDriver::ArrayName("mnuFile", 0));
    ASSERT_NE(newChart, nullptr);
    newChart->trigger();

    ASSERT_TRUE(App().View.TypedDateMode);
    for (int ring : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "ring " << ring);
        EXPECT_EQ(panel().dtPicker[size_t(ring)]->value(), QDate(2013, 3, 20));
        EXPECT_EQ(panel().txtShowDate[size_t(ring)]->text(), QStringLiteral("20 มีนาคม 2556"));
        EXPECT_EQ(panel().txtDate[size_t(ring)]->text(), QStringLiteral("20/3/2556"));
        EXPECT_EQ(panel().txtTime[size_t(ring)]->text(), QStringLiteral("12:00:00"));
        EXPECT_EQ(panel().txtDate[size_t(ring + 2)]->text(), QStringLiteral("20/03/2556"));
        EXPECT_EQ(panel().txtTime[size_t(ring + 2)]->text(), QStringLiteral("12:00:00"));
        EXPECT_EQ(state().ChartYear[size_t(ring)], 2013);
        EXPECT_EQ(state().ChartMonth[size_t(ring)], 3);
        EXPECT_EQ(state().ChartDay[size_t(ring)], 20);
    }
    EXPECT_EQ(panel().lblShowData[0]->text().section(u'\n', 0, 0), QStringLiteral("We 20/03/2556 12:00"));
    // The transit's heading names it at once, as a typed transit always is.
    EXPECT_EQ(panel().lblShow[1]->text(), QStringLiteral("ดวงจร(20/03/2013 GC)"));
    EXPECT_EQ(panel().Stepping().lblAge->text(), QString());
}

// A time stepped over midnight moves the day, and the age line follows the day: by
// the time box's arrows and by the step labels, forward and back, for the transit
// and for the birth. Birth 5 January 1983; the ages are counted by hand.
TEST_F(DateBoxTest, TheAgeFollowsATimeSteppedOverMidnight) {
    const QDate birth(1983, 1, 5);
    struct Case {
        const char* what;
        int ring;
        QDate date;
        const char* time;
        std::function<void()> step;
        QDate expectDate;
        const char* age;
    };
    const auto arrow = [this](int ring, Qt::Key key, Qt::KeyboardModifiers mods) {
        return [this, ring, key, mods] {
            ASSERT_TRUE(driver.key(testsupport::WindowDriver::ArrayName("txtTime", ring), key, mods));
        };
    };
    const auto label = [this](int ring, int index, Qt::MouseButton button) {
        return [this, ring, index, button] {
            QLabel* l = driver.find<QLabel>(QString::fromLatin1(ring == 0 ? "lblBirth" : "lblJorn"), index);
            ASSERT_NE(l, nullptr);
            QTest::mouseClick(l, button);
        };
    };
    const std::vector<Case> cases = {
        {"Up in the transit time", 1, {2026, 1, 6}, "23:59:30", arrow(1, Qt::Key_Up, {}), {2026, 1, 7}, "43ป 2ว"},
        {"Down in the transit time", 1, {2026, 1, 7}, "00:00:30", arrow(1, Qt::Key_Down, {}), {2026, 1, 6}, "43ป 1ว"},
        // The days borrow the length of the transit's month: 1 - 5 + 28.
        {"Shift+Up (an hour)", 1, {2026, 1, 31}, "23:30:00", arrow(1, Qt::Key_Up, Qt::ShiftModifier), {2026, 2, 1},
         "43ป 24ว"},
        {"Shift+Left (a second)", 1, {2026, 1, 6}, "23:59:59", arrow(1, Qt::Key_Left, Qt::ShiftModifier),
         {2026, 1, 7}, "43ป 2ว"},
        {"the transit's hour label", 1, {2026, 1, 6}, "23:30:00", label(1, shell::StepLabelHour, Qt::RightButton),
         {2026, 1, 7}, "43ป 2ว"},
        {"the transit's second label back", 1, {2026, 1, 7}, "00:00:00", label(1, shell::StepLabelSecond, Qt::LeftButton),
         {2026, 1, 6}, "43ป 1ว"},
        {"the birth's minute label", 0, {1983, 1, 4}, "23:59:00", label(0, shell::StepLabelMinute, Qt::RightButton),
         {1983, 1, 5}, "43ป 1ว"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDate natal = c.ring == 0 ? c.date : birth;
        ASSERT_TRUE(main().entry().SetRingMoment(0, natal, QString::fromLatin1(c.ring == 0 ? c.time : "12:00:00")));
        main().entry().RingDateChanged(0);
        const QDate transit = c.ring == 1 ? c.date : QDate(2026, 1, 6);
        ASSERT_TRUE(main().entry().SetRingMoment(1, transit, QString::fromLatin1(c.ring == 1 ? c.time : "12:00:00")));
        main().entry().RingDateChanged(1);
        c.step();
        EXPECT_EQ(panel().dtPicker[size_t(c.ring)]->value(), c.expectDate);
        EXPECT_EQ(panel().txtShowDate[size_t(c.ring)]->text(), engine::LongThaiDate(c.expectDate));
        EXPECT_EQ(panel().Stepping().lblAge->text(), QString::fromUtf8(c.age));
    }
}

