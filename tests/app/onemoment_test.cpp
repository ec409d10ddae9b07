// One transit moment everywhere: after each way a moment comes back to the main
// window (a row of the transit tools, a row of the important days, the dial tool,
// a click on the Thailand map, a saved event), the date box, the ring computed, the
// time box, the typed-date frame, the date line and the heading all tell the same
// moment, with the picker rows and with the typed-date frames. The steps are the
// ones that once left the date box on one day and the chart on another: a mansion
// row, then an important day, then the typed frames switched on.
//
// The ring's moment is read from the instant the chart was computed for (a Julian
// day, UT), turned into Bangkok's clock (zone 7) here; the weekdays and long dates
// are written by hand from the calendar; the new moon of 17 February 2026 stands at
// 12:01:08 UT by swetest (-b17.2.2026 -ut12:01 -p01: Sun 328.82878, Moon 328.82746;
// at 12:02 the Moon has passed), 19:01 in Bangkok.
#include "app/compose.h"
#include "pictures/dialtoolhandback.h"
#include "shell/chartswap.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/windownames.h"
#include "store/ui/frmthailandmap.h"
#include "store/ui/thaimappicture.h"
#include "timing/importantdayhandback.h"
#include "timing/solarreturnhandback.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <functional>

namespace {

using testsupport::WindowDriver;

// What the panel must show of one moment.
struct Expected {
    QDate date;
    QString time;         // the clock, or its first characters where a search found it
    QString longDate;     // the date box: day, Thai month, Buddhist-era year
    const char* weekdayEn;   // the typed charts' date line
    QString weekdayTh;       // the picker charts' date line
};

class OneMoment : public testsupport::WindowFixture {
protected:
    void Start() override {
        velmarapp::RegisterLibraries();
        WindowFixture::Start();
    }
    shellui::ChartEntryPanel& panel() { return main().panel(); }

    // The local clock (zone 7) of the instant ring 1 was last computed for.
    QDateTime ringMoment() {
        const std::optional<double> jd = main().view().TransitTitleMoment;
        if (!jd) return {};
        const double local = *jd + 7.0 / 24.0 + 0.5;
        const double day = std::floor(local);
        const int seconds = int(std::lround((local - day) * 86400.0));
        return QDateTime(QDate::fromJulianDay(qint64(day)), QTime(0, 0)).addSecs(seconds);
    }

    void expectOneMoment(const Expected& e) {
        const QDateTime ring = ringMoment();
        ASSERT_TRUE(ring.isValid());
        const QString clock = ring.time().toString(QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(ring.date(), e.date) << "the ring computed";
        EXPECT_TRUE(clock.startsWith(e.time)) << "the ring computed at " << clock.toStdString();
        const QString dmy = ring.date().toString(QStringLiteral("dd/MM/")) + QString::number(ring.date().year() + 543);
        EXPECT_EQ(panel().dtPicker[1]->value(), ring.date()) << "the picker";
        EXPECT_EQ(panel().txtShowDate[1]->text(), e.longDate) << "the date box";
        EXPECT_EQ(panel().lblKorSor[1]->text(), QString::number(ring.date().year())) << "the year under the date";
        EXPECT_EQ(panel().txtTime[1]->text(), clock) << "the time box";
        const QString dataLine = panel().lblShowData[1]->text().section(u'\n', 0, 0);
        const QString heading = panel().lblShow[1]->text();
        if (main().view().TypedDateMode) {
            EXPECT_EQ(panel().txtDate[3]->text(), dmy) << "the typed date";
            EXPECT_EQ(panel().txtTime[3]->text(), clock) << "the typed time";
            EXPECT_EQ(dataLine, QString::fromLatin1(e.weekdayEn) + u' ' + dmy + u' ' + clock.left(5));
            EXPECT_TRUE(heading.endsWith(u'(' + ring.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" GC)")))
                << heading.toStdString();
        } else {
            EXPECT_EQ(dataLine, e.weekdayTh + u' ' + dmy + u' ' + clock);
            EXPECT_FALSE(heading.contains(QStringLiteral("GC"))) << heading.toStdString();
        }
    }

    void handBack(const shell::Pick& pick) {
        main().PendingPicks.Post(pick);
        main().DispatchHandBacks();
    }

    // A click on the Thailand map for the transit at its own place, as the user
    // opens it from the place frame.
    void mapClick() {
        ASSERT_TRUE(main().entry().SelectRingPlace(1, shell::kOtherPlacePosition));
        QPushButton* button = panel().cmdThaiMap[1];
        ASSERT_TRUE(button && !button->isHidden());
        button->click();
        auto* map = tools().WindowAs<storeui::frmThaiLandMap>(shell::windows::frmThaiLandMap);
        ASSERT_NE(map, nullptr);
        QWidget* picture = nullptr;
        for (QWidget* p : map->PicThaiMap)
            if (p && p->isVisibleTo(map)) picture = p;
        ASSERT_NE(picture, nullptr);
        const QPoint at(picture->width() / 2, picture->height() / 2);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), picture->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(picture, &e);
        }
        tools().CloseAll();
    }

    // A user's click on a row of a person panel list.
    void clickRow(QTreeWidget* list, const QString& text) {
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < list->topLevelItemCount() && !item; ++i)
            if (list->topLevelItem(i)->text(2) == text) item = list->topLevelItem(i);
        ASSERT_NE(item, nullptr) << text.toStdString();
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    }
};

const QString kMansionTime = QStringLiteral("20:42:37");
const QString kImportantTime = QStringLiteral("12:32:10");
const Expected kMansion{QDate(2026, 3, 10), kMansionTime, QStringLiteral("10 มีนาคม 2569"), "Tu", QStringLiteral("อ")};
const Expected kImportantDay{QDate(2026, 2, 14), kImportantTime, QStringLiteral("14 กุมภาพันธ์ 2569"), "Sa",
                             QStringLiteral("ส")};
const Expected kNewMoon{QDate(2026, 2, 17), QStringLiteral("19:01"), QStringLiteral("17 กุมภาพันธ์ 2569"), "Tu",
                        QStringLiteral("อ")};
// The event แต่งงาน of the fixture's สมชาย ใจดี: 12 December 2010, 10:30, Chiang Mai.
const Expected kWedding{QDate(2010, 12, 12), QStringLiteral("10:30:00"), QStringLiteral("12 ธันวาคม 2553"), "Su",
                        QStringLiteral("อา")};

}  // namespace

TEST_F(OneMoment, EveryReturnLeavesOneMomentWithThePickersAndTheTypedFrames) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed-date frames" : "pickers");
        Start();
        clickRow(main().person().lvwPerson, QStringLiteral("สมชาย ใจดี"));
        ASSERT_EQ(main().entry().RingDate(0), QDate(1983, 1, 5));
        // F9 with no transit hit searched yet finds nothing to repeat.
        QTest::keyClick(&main(), Qt::Key_F9);
        QTest::keyClick(&main(), Qt::Key_F9);

        struct Step {
            const char* what;
            std::function<void()> run;
            Expected shown;
        };
        const std::vector<Step> steps = {
            {"a lunar mansion row",
             [&] { handBack(timing::SolarReturnPick{12, QStringLiteral("2569"), shell::TransitMoment{kMansion.date, kMansionTime}}); },
             kMansion},
            // Its date recomputation runs no change handling of the picker.
            {"an important day row",
             [&] { handBack(timing::ImportantDayPick{shell::TransitMoment{kImportantDay.date, kImportantTime}}); },
             kImportantDay},
            // The frames open on the day the picker holds; the chart they compute is it.
            {"the typed frames switched on, the transit computed again",
             [&] {
                 if (!typed) return;
                 panel().cmdThaiMap[3]->click();
                 ASSERT_TRUE(main().view().TypedDateMode);
                 main().entry().RedrawRing(1);
             },
             kImportantDay},
            // The row's day 26 days early; the main window's own search finds the moon.
            {"a new moon row of 2569",
             [&] { handBack(timing::SolarReturnPick{6, QStringLiteral("2569"), shell::TransitMoment{QDate(2026, 1, 22), QStringLiteral("19:01:00")}}); },
             kNewMoon},
            {"the mansion row again",
             [&] { handBack(timing::SolarReturnPick{12, QStringLiteral("2569"), shell::TransitMoment{kMansion.date, kMansionTime}}); },
             kMansion},
            {"the important day again",
             [&] { handBack(timing::ImportantDayPick{shell::TransitMoment{kImportantDay.date, kImportantTime}}); },
             kImportantDay},
            {"the dial tool's SUr/MOr",
             [&] {
                 pictures::DialToolPick pick;
                 pick.ManualPointPosition = 100000;
                 pick.ManualPointFactors = {engine::SU, engine::MO, 23, std::nullopt};
                 pick.txtFormula = QStringLiteral("SUr/MOr");
                 handBack(pick);
             },
             kImportantDay},
            {"a click on the Thailand map", [&] { mapClick(); }, kImportantDay},
            {"a saved event", [&] { clickRow(main().person().lvwPersonJorn, QStringLiteral("แต่งงาน")); }, kWedding},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.run();
            expectOneMoment(s.shown);
        }
        EXPECT_EQ(main().view().TypedDateMode, typed);
    }
}

// The lunar return and the seasons end in searches the main window has only for the
// pickers: with the typed frames on, their rows change nothing at all.
TEST_F(OneMoment, ReturnsWithoutATypedSearchLeaveTheTypedChartAlone) {
    clickRow(main().person().lvwPerson, QStringLiteral("สมชาย ใจดี"));
    handBack(timing::ImportantDayPick{shell::TransitMoment{kImportantDay.date, kImportantTime}});
    panel().cmdThaiMap[3]->click();
    main().entry().RedrawRing(1);
    expectOneMoment(kImportantDay);
    const QString heading = panel().lblShow[1]->text();
    struct Case { const char* what; timing::SolarReturnPick pick; };
    const std::vector<Case> cases = {
        {"lunar return row", {1, QStringLiteral("2569"), shell::TransitMoment{QDate(2026, 5, 1), QStringLiteral("08:00:00")}}},
        {"winter solstice", {2, QStringLiteral("2569"), std::nullopt}},
        {"spring equinox", {3, QStringLiteral("2569"), std::nullopt}},
        {"summer solstice", {4, QStringLiteral("2569"), std::nullopt}},
        {"autumn equinox", {5, QStringLiteral("2569"), std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main().RedrawLog.clear();
        handBack(c.pick);
        EXPECT_TRUE(main().RedrawLog.empty());
        expectOneMoment(kImportantDay);
        EXPECT_EQ(panel().lblShow[1]->text(), heading);
    }
}

// A bare "24" in the transit time box is midnight of the next day: the date box,
// the year, the ring and the age all move to it. 7 January 2026 is a Wednesday.
TEST_F(OneMoment, BareHourTwentyFourMovesEveryBoxToTheNextDay) {
    clickRow(main().person().lvwPerson, QStringLiteral("สมชาย ใจดี"));
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2026, 1, 6), QStringLiteral("23:00:01")));
    main().entry().RingDateChanged(1);
    ASSERT_EQ(panel().txtShowDate[1]->text(), QStringLiteral("6 มกราคม 2569"));
    WindowDriver driver(&main());
    ASSERT_TRUE(driver.type(QStringLiteral("txtTime(1)"), QStringLiteral("24"), false));
    ASSERT_TRUE(driver.key(QStringLiteral("txtTime(1)"), Qt::Key_Return));
    expectOneMoment({QDate(2026, 1, 7), QStringLiteral("00:00:00"), QStringLiteral("7 มกราคม 2569"), "We",
                     QStringLiteral("พ")});
    EXPECT_EQ(panel().SliderDay->value(), int(QDate(1983, 1, 5).daysTo(QDate(2026, 1, 7))));
    EXPECT_EQ(main().panel().Stepping().lblAge->text(), QStringLiteral("43ป 2ว"));   // 5 January 1983 to 7 January 2026
}

// A transit typed into its frame alone, with the birth still from the pickers: the
// age and the directions are those of the same two moments given to the pickers.
// The typed rows close only on the moments they show: with the transit on a day no
// picker holds they stay open; on a day the picker holds they close there, and the
// chart, the heading, the date line and the age are those of that moment.
TEST_F(OneMoment, ATypedTransitAloneAndLeavingTheTypedModeKeepOneMoment) {
    clickRow(main().person().lvwPerson, QStringLiteral("สมชาย ใจดี"));
    handBack(timing::SolarReturnPick{12, QStringLiteral("2569"), shell::TransitMoment{kMansion.date, kMansionTime}});
    ASSERT_FALSE(main().view().TypedDateMode);
    const engine::ChartState& state = shellui::App().State;
    const int32_t pickerArc = state.ChartPositions[2][0];
    const int32_t pickerSun = state.ChartPositions[2][engine::SU];
    const QString pickerArcLine = panel().lblSolarArc->text();
    // 43 years and two months of life: the Sun of early January moves a little over a
    // degree a day, so the arc lies between 43 and 45 degrees.
    EXPECT_GT(pickerArc, 43 * 3600);
    EXPECT_LT(pickerArc, 45 * 3600);
    EXPECT_EQ(main().panel().Stepping().lblAge->text(), QStringLiteral("43ป 2ด 5ว"));   // 5/1/1983 to 10/3/2026

    const QDate pickerTransit(2020, 1, 1);
    ASSERT_TRUE(main().entry().SetRingMoment(1, pickerTransit, QStringLiteral("12:00:00")));
    main().entry().RingDateChanged(1);
    panel().cmdThaiMap[3]->click();
    ASSERT_TRUE(main().view().TypedDateMode);
    WindowDriver driver(&main());
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(3)"), QStringLiteral("10/03/2569")));
    ASSERT_TRUE(driver.type(QStringLiteral("txtTime(3)"), kMansionTime));
    panel().cmdThaiMap[5]->click();
    EXPECT_EQ(main().panel().Stepping().lblAge->text(), QStringLiteral("43ป 2ด 5ว"));
    EXPECT_NEAR(state.ChartPositions[2][0], pickerArc, 2);
    EXPECT_NEAR(state.ChartPositions[2][engine::SU], pickerSun, 2);
    EXPECT_EQ(panel().lblSolarArc->text().left(15), pickerArcLine.left(15));

    // 30 March of AD 1500: the picker row shows it, and "..." leaves the rows open, the
    // transit where it is (the picker could only put it on another day).
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(3)"), QStringLiteral("30/03/2043")));
    panel().cmdThaiMap[5]->click();
    ASSERT_EQ(ringMoment().date().year(), 1500);
    EXPECT_EQ(panel().lblKorSor[1]->text(), QStringLiteral("1500"));
    EXPECT_EQ(panel().txtShowDate[1]->text(), QStringLiteral("30 มีนาคม 2043"));
    panel().cmdThaiMap[3]->click();
    ASSERT_TRUE(main().view().TypedDateMode);
    EXPECT_EQ(ringMoment().date().year(), 1500);
    // Back on 10 March 2026 (a Tuesday), the rows close on it.
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(3)"), QStringLiteral("10/03/2569")));
    panel().cmdThaiMap[5]->click();
    panel().cmdThaiMap[3]->click();
    ASSERT_FALSE(main().view().TypedDateMode);
    expectOneMoment({QDate(2026, 3, 10), kMansionTime, QStringLiteral("10 มีนาคม 2569"), "Tu",
                     QStringLiteral("อ")});
    EXPECT_EQ(main().panel().Stepping().lblAge->text(), QStringLiteral("43ป 2ด 5ว"));   // 5/1/1983 to 10/3/2026
}
