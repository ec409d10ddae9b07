// The transit chart's returns and seasons as the user asks for them.
//
// The transit tools ("เครื่องมือช่วยคำนวณดวงจรต่างๆ" in the transit menu): a year typed
// and OK pressed gives the return or season of that year, whatever the transit chart
// showed before (a return or season of the same, an earlier or a later year), on a
// birth of 15/06/2523 08:49 at Bangkok.
//
// Typed dates: the solar return of a birth typed as 1/1/2000 (AD 1457, a Julian
// calendar day) with the transit on 18/12/2569, from the transit menu.
//
// The moments are swetest's (true positions, like the engine's; whole arc-seconds
// rounded): the first second at which the Sun's longitude reaches the target, plus
// the season's correction, in Bangkok's zone 7. The natal Sun 15/06/1980 01:49 UT is
// 84.1196728 (302831"); at 14/06/2032 15:09:23 UT the Sun is 84.1195819 (302830"),
// at 15:09:24 84.1195930 (302831"). The winter target is 270 degrees 21", reached at
// 21/12/2028 08:19:33 UT (+7 s). The natal Sun of 1/1/1457 (Julian) 05:00 UT is
// 290.1103413 (1044397"), reached again on 10/01/2026 at 08:37:16 UT.
#include "app/compose.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/windownames.h"
#include "timing/solarreturnhandback.h"
#include "timing/ui/frmsolarreturn.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace {

using testsupport::WindowDriver;

class TransitTools : public testsupport::ProgramWindowFixture {
protected:
    void Start() override {
        ProgramWindowFixture::Start();
        main().txtTime[0]->setText(QStringLiteral("08:49:00"));
        main().dtPicker[0]->setValue(QDate(1980, 6, 15));
        main().entry().RingDateChanged(0);
        QCoreApplication::processEvents();
    }
    shellui::ChartEntryPanel& panel() { return main().panel(); }

    // The local clock (zone 7) of the instant ring 1 was last computed for, as
    // "dd/MM/BE-year hh:mm:ss".
    QString ringMoment() {
        const std::optional<double> jd = main().view().TransitTitleMoment;
        if (!jd) return QStringLiteral("no moment");
        const double local = *jd + 7.0 / 24.0 + 0.5;
        const double day = std::floor(local);
        const int seconds = int(std::lround((local - day) * 86400.0));
        const QDateTime at = QDateTime(QDate::fromJulianDay(qint64(day)), QTime(0, 0)).addSecs(seconds);
        return at.toString(QStringLiteral("dd/MM/")) + QString::number(at.date().year() + 543) +
               at.toString(QStringLiteral(" HH:mm:ss"));
    }

    template <class T>
    T* inTool(const QString& name) {
        QWidget* w = tools().Window(shell::windows::frmSolarReturn);
        return w ? w->findChild<T*>(name) : nullptr;
    }

    // The tool's type chosen, the year typed over the year box and OK pressed; the
    // main window takes the pick when it is active again.
    void pressOk(int type, const QString& year) {
        tools().Show(shell::windows::frmSolarReturn);
        auto* option = inTool<QRadioButton>(WindowDriver::ArrayName(QStringLiteral("optType"), type));
        auto* box = inTool<QLineEdit>(QStringLiteral("txtYear"));
        auto* ok = inTool<QPushButton>(QStringLiteral("cmdOK"));
        ASSERT_TRUE(option && box && ok);
        option->click();
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, year);
        QTest::mouseClick(ok, Qt::LeftButton);
        (void)QTest::qWaitFor([this] { return !main().PendingPicks.Picked(timing::SolarReturnPick::kEntry); }, 1000);
        if (main().PendingPicks.Picked(timing::SolarReturnPick::kEntry)) main().DispatchHandBacks();
        QCoreApplication::processEvents();
    }
};

// Each type with a first year, an earlier one, the same again and a later one (or
// the same order shuffled), on one chart that goes on from type to type: every press
// gives the moment of the year typed. The old search read the chart shown before and
// gave nothing (a solar return after another) or the next year (a season after one of
// its own kind).
TEST_F(TransitTools, OkGivesTheMomentOfTheYearTypedFromAnyChart) {
    struct Press {
        int type;
        const char* year;
        const char* moment;
    };
    const Press presses[] = {
        // ดวงทินวรรษ
        {0, "2575", "14/06/2575 22:09:24"},
        {0, "2571", "14/06/2571 23:05:33"},
        {0, "2571", "14/06/2571 23:05:33"},
        {0, "2573", "15/06/2573 10:30:58"},
        // ดวงเหมายัน: 2572 is December 2572, not 2573
        {2, "2571", "21/12/2571 15:19:40"},
        {2, "2572", "21/12/2572 21:14:06"},
        {2, "2572", "21/12/2572 21:14:06"},
        {2, "2568", "21/12/2568 22:03:05"},
        // ดวงครีษมายัน
        {4, "2570", "21/06/2570 21:10:50"},
        {4, "2570", "21/06/2570 21:10:50"},
        {4, "2569", "21/06/2569 15:24:30"},
        {4, "2572", "21/06/2572 08:48:17"},
        // ดวงศารท
        {5, "2570", "23/09/2570 13:01:44"},
        {5, "2569", "23/09/2569 07:05:14"},
        {5, "2569", "23/09/2569 07:05:14"},
        {5, "2571", "22/09/2571 18:45:19"},
        // ดวงวสันต์
        {3, "2570", "21/03/2570 03:24:42"},
        {3, "2570", "21/03/2570 03:24:42"},
        {3, "2568", "20/03/2568 16:01:29"},
        {3, "2572", "20/03/2572 15:01:58"},
        // and a solar return after a season
        {0, "2575", "14/06/2575 22:09:24"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << "type " << p.type << " year " << p.year);
        pressOk(p.type, QString::fromLatin1(p.year));
        EXPECT_EQ(ringMoment(), QString::fromLatin1(p.moment));
        EXPECT_EQ(panel().dtPicker[1]->value().toString(QStringLiteral("dd/MM/")) +
                      QString::number(panel().dtPicker[1]->value().year() + 543),
                  QString::fromLatin1(p.moment).left(10))
            << "the picker";
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
}

// A year whose return the date picker cannot show (AD 457, before its first day)
// leaves the transit where it stood, date box included, and says so.
TEST_F(TransitTools, AYearWithoutAMomentLeavesTheTransitAndSaysSo) {
    pressOk(2, QStringLiteral("2571"));
    ASSERT_EQ(ringMoment(), QStringLiteral("21/12/2571 15:19:40"));
    const QDate before = panel().dtPicker[1]->value();
    pressOk(0, QStringLiteral("1000"));
    EXPECT_EQ(ringMoment(), QStringLiteral("21/12/2571 15:19:40"));
    EXPECT_EQ(panel().dtPicker[1]->value(), before);
    ASSERT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked.front().contains(QStringLiteral("ดวงทินวรรษ"))) << asked.front().toStdString();
}

class TypedReturn : public testsupport::ProgramWindowFixture {
protected:
    shellui::ChartEntryPanel& panel() { return main().panel(); }
    QAction* menuItem(int index) {
        return main().findChild<QAction*>(WindowDriver::ArrayName(QStringLiteral("mnuDoung"), index));
    }
    // Ctrl+N, the typed rows on (the transit moves a day on, to 18/12/2569), the
    // birth's typed row 1/1/2000 12:00:00 and its OK.
    void typedBirth() {
        QAction* newChart = main().findChild<QAction*>(WindowDriver::ArrayName(QStringLiteral("mnuFile"), 0));
        ASSERT_NE(newChart, nullptr);
        newChart->trigger();
        panel().cmdThaiMap[2]->click();
        ASSERT_TRUE(main().view().TypedDateMode);
        WindowDriver driver(&main());
        ASSERT_TRUE(driver.type(QStringLiteral("txtDate(2)"), QStringLiteral("1/1/2000")));
        ASSERT_TRUE(driver.type(QStringLiteral("txtTime(2)"), QStringLiteral("12:00:00")));
        panel().cmdThaiMap[4]->click();
        ASSERT_EQ(panel().txtDate[3]->text(), QStringLiteral("18/12/2569"));
        ASSERT_EQ(main().state().ChartTimeZone[0], 7);
        ASSERT_EQ(main().state().ChartTimeZone[1], 7);
    }
};

// The solar return from the typed moments: the Sun of 1/1/1457 (Julian) comes back
// on 10 January 2026, nine days past the birth's day and month; the menu item is
// ticked, and nothing was said.
TEST_F(TypedReturn, TheSolarReturnOfAJulianBirthInAGregorianYear) {
    typedBirth();
    QAction* item = menuItem(0);
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    EXPECT_EQ(panel().txtDate[3]->text(), QStringLiteral("10/01/2569"));
    EXPECT_EQ(panel().txtTime[3]->text(), QStringLiteral("15:37:16"));
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
}

// A menu item whose routine does not take typed dates changes nothing, says so and
// is not ticked.
TEST_F(TypedReturn, AMomentNotShownIsSaidAndNotTicked) {
    typedBirth();
    const QString date = panel().txtDate[3]->text(), time = panel().txtTime[3]->text();
    const engine::Angle sun = main().state().ChartPositions[1][engine::SU];
    QAction* item = menuItem(19);   // "Meridian Return"
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    EXPECT_EQ(panel().txtDate[3]->text(), date);
    EXPECT_EQ(panel().txtTime[3]->text(), time);
    EXPECT_EQ(main().state().ChartPositions[1][engine::SU], sun);
    EXPECT_FALSE(item->isChecked());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().startsWith(QStringLiteral("Meridian Return"))) << asked.front().toStdString();
}

}  // namespace
