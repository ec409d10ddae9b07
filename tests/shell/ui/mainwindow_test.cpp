// The main window against fresh fixture databases and settings.
#include "shell/menutable.h"
#include "app/compose.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/modmain.h"
#include "shell/ui/statusline.h"
#include "shell/ui/optionservices.h"
#include "shell/ui/windowhelpers.h"
#include "shell/ui/windowplacement.h"
#include "store/backup.h"
#include "store/seed.h"
#include "engine/ephemeris.h"
#include "panel_access.h"
#include "test_support.h"
#include "panel_access.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolButton>
#include <QCalendarWidget>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QUrl>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>

using namespace shellui;
using testsupport::Handlers;

namespace {
// The main window as the program starts it (window_fixture.h), with the driver
// that works its controls by name.
class MainWindowTest : public testsupport::WindowFixture {
protected:
    testsupport::WindowDriver driver{nullptr};
    void SetUp() override {
        WindowFixture::SetUp();
        driver = testsupport::WindowDriver(window.get());
    }
};
}  // namespace

TEST_F(MainWindowTest, PanelControlsCarryTheirNames) {
    for (const char* name : {"DTPicker(0)", "DTPicker(1)", "txtDate(3)", "txtTime(2)", "cboPlace(1)", "picStar",
                             "FramePlace(3)", "cmdThaiMap(5)", "txtShowDate(1)", "lblKorSor(0)"})
        EXPECT_NE(driver.find(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(driver.find<QLineEdit>(QStringLiteral("txtTime"), 3), window->txtTime[3]);
    EXPECT_EQ(driver.find<QComboBox>(QStringLiteral("txtTime"), 3), nullptr) << "not a combo box";
    // The wheel area never shrinks below the least square its controls fit around.
    EXPECT_GE(window->picStar->width(), 420);
    EXPECT_GE(window->picStar->height(), 420);
    EXPECT_EQ(window->cboPlace[0]->count(), 79);
    EXPECT_EQ(window->cboPlace[0]->itemText(78), QStringLiteral("พิกัดประเทศไทย"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmar 1.0.01"));
}

TEST_F(MainWindowTest, TypedBuddhistDateRecomputesTheRadix) {
    testsupport::WindowDriver driver(window.get());
    window->txtTime[0]->setText(QStringLiteral("12:00"));
    // A click on the long date opens the typed-date box; leaving it reads the text.
    QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
    window->RedrawLog.clear();
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(0)"), QStringLiteral("15/2/2483")));
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1941, 2, 15));
    EXPECT_EQ(window->txtDate[0]->text(), QStringLiteral("15/2/2483"));   // the year as typed
    EXPECT_TRUE(window->txtDate[0]->isHidden());
    EXPECT_EQ(window->panel().txtShowDate[0]->text(), QStringLiteral("15 กุมภาพันธ์ 2484"));
    EXPECT_EQ(window->panel().lblKorSor[0]->text(), QStringLiteral("1941"));
    ASSERT_FALSE(window->RedrawLog.empty());
    EXPECT_EQ(window->RedrawLog.front(), 0);
    // swetest -b15.2.1941 -ut5:00 -p0 -true: Sun 326.1410473 (12:00 at zone 7).
    EXPECT_NEAR(App().State.ChartPositions[0][engine::SU], 326.1410473 * 3600, 2);
    EXPECT_EQ(window->txtTime[0]->text(), QStringLiteral("12:00:00"));
}

TEST_F(MainWindowTest, EarlyDatesSwitchToTheTypedFrames) {
    testsupport::WindowDriver driver(window.get());
    QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(0)"), QStringLiteral("1/1/2100")));
    EXPECT_TRUE(App().View.TypedDateMode);
    EXPECT_FALSE(window->panel().FramePlace[2]->isHidden());
    EXPECT_EQ(window->txtDate[2]->text(), QStringLiteral("1/1/2100"));
    // A birth date that fits the pickers again leaves the typed mode.
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(2)"), QStringLiteral("1/1/2500")));
    EXPECT_FALSE(App().View.TypedDateMode);
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1957, 1, 1));
}

// A year that names a day in either era is read by the one rule, and the status
// line says which era it was read in.
TEST_F(MainWindowTest, AYearInDoubtIsNotedWithItsEra) {
    testsupport::WindowDriver driver(window.get());
    QTest::mouseClick(window->panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(1)"), QStringLiteral("15/03/1800")));
    EXPECT_EQ(window->dtPicker[1]->value(), QDate(1800, 3, 15));
    EXPECT_TRUE(StatusText(*window).startsWith(QStringLiteral("ปี 1800 อ่านเป็น ค.ศ."))) << StatusText(*window).toStdString();
    QTest::mouseClick(window->panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(1)"), QStringLiteral("1/1/2100")));
    ASSERT_TRUE(App().View.TypedDateMode);
    EXPECT_TRUE(StatusText(*window).startsWith(QStringLiteral("ปี 2100 อ่านเป็น พ.ศ."))) << StatusText(*window).toStdString();
}

TEST_F(MainWindowTest, PlaceTypeAheadAndUserPlace) {
    QComboBox* combo = window->cboPlace[0];
    combo->setFocus();
    combo->lineEdit()->clear();
    for (QChar ch : QStringLiteral("กร"))
        QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_TRUE(combo->currentText().startsWith(QStringLiteral("กร"))) << combo->currentText().toStdString();
    // A Latin letter is refused with the keyboard notice.
    const QString before = combo->currentText();
    QTest::keyClick(combo, 'a');
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(combo->currentText(), before);
    EXPECT_TRUE(window->panel().PlaceTypedPrefix.isEmpty());

    window->RedrawLog.clear();
    window->entry().SelectRingPlace(0, 78);
    EXPECT_FALSE(window->panel().FramePlace[0]->isHidden());
    EXPECT_TRUE(window->RedrawLog.empty());   // nothing to compute before a place is entered
    App().State.ChartPlaceFields[0] = {QStringLiteral("เชียงใหม่"), "18", "N", "47", "98", "E", "59", "7", "0"};
    window->panel().SetPlaceLabel(0, QStringLiteral("เชียงใหม่"));
    ASSERT_FALSE(window->RedrawLog.empty());
    EXPECT_NEAR(App().State.ChartPlaceLatitude[0], 18 + 47 / 60.0, 1e-9);
    EXPECT_EQ(window->panel().FindPlaceId(0), 79);
}

// The own-place frame's "x" gives the own place up: usable while the frame is open,
// greyed once it has closed.
TEST_F(MainWindowTest, OwnPlaceCloseButtonFollowsItsFrame) {
    for (int ring : {0, 1}) {
        const QString name = testsupport::WindowDriver::ArrayName(QStringLiteral("ToolbarAtlas(%1)").arg(ring), 2);
        QAction* close = window->findChild<QAction*>(name);
        ASSERT_NE(close, nullptr) << ring;
        EXPECT_FALSE(close->isEnabled()) << ring;
        window->entry().SelectRingPlace(ring, 78);
        ASSERT_FALSE(window->panel().FramePlace[size_t(ring)]->isHidden());
        EXPECT_TRUE(close->isEnabled()) << ring;
        close->trigger();
        EXPECT_TRUE(window->panel().FramePlace[size_t(ring)]->isHidden()) << ring;
        EXPECT_EQ(window->cboPlace[size_t(ring)]->currentIndex(), 1) << ring;
        EXPECT_FALSE(close->isEnabled()) << ring;
    }
}

TEST_F(MainWindowTest, SessionSurvivesARestart) {
    window->panel().txtName->setText(QStringLiteral("สมชาย"));
    window->dtPicker[0]->setValue(QDate(1975, 6, 1));
    window->txtTime[0]->setText(QStringLiteral("06:30:00"));
    window->panel().imgGender->click();   // 2 -> 0
    window->entry().SelectRingPlace(1, 78);
    App().State.ChartPlaceFields[1] = {QStringLiteral("บ้าน"), "13", "N", "45", "100", "E", "31", "7", "0"};
    window->entry().SelectRingPlace(0, 78);
    App().State.ChartPlaceFields[0] = {QStringLiteral("ไร่"), "18", "N", "47", "98", "E", "59", "7", "0"};
    window->lblShow[1]->setText(QStringLiteral("งานแต่ง"));
    answer = QMessageBox::Yes;
    EXPECT_TRUE(window->QueryUnload());
    window.reset();

    auto next = Restart();
    App().State.ChartPlaceFields = {};
    next->LoadSession(0);
    EXPECT_EQ(next->cboPlace[0]->currentIndex(), 78);
    EXPECT_EQ(App().State.ChartPlaceFields[0][0], QStringLiteral("ไร่"));
    EXPECT_EQ(App().State.ChartPlaceFields[0][6], QStringLiteral("59"));
    EXPECT_EQ(next->panel().lblPlace[0]->text(), QStringLiteral("ไร่"));
    next->LoadSession(1);
    EXPECT_EQ(next->panel().txtName->text(), QStringLiteral("สมชาย"));
    EXPECT_EQ(next->dtPicker[0]->value(), QDate(1975, 6, 1));
    EXPECT_EQ(next->txtTime[0]->text(), QStringLiteral("06:30:00"));
    EXPECT_EQ(next->panel().CurrentGender, 0);
    EXPECT_EQ(next->cboPlace[1]->currentIndex(), 78);
    EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("บ้าน"));
    EXPECT_EQ(next->lblShow[1]->text(), QStringLiteral("งานแต่ง"));
}

// No session was ever saved: the File menu's "เปิดดวงจาก Session" and a click on a
// chart heading leave the charts as they are and tell the user, once per request.
TEST_F(MainWindowTest, NoStoredSessionChangesNothing) {
    ASSERT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("RadixData")), shell::RegistryErrorText);
    window->panel().txtName->setText(QStringLiteral("สมชาย"));
    window->lblShow[1]->setText(QStringLiteral("งานแต่ง"));
    const QDate birth = window->dtPicker[0]->value();
    QAction* load = window->findChild<QAction*>(testsupport::WindowDriver::ArrayName("mnuFile", 1));
    ASSERT_NE(load, nullptr);
    load->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(window->panel().txtName->text(), QStringLiteral("สมชาย"));
    EXPECT_EQ(window->lblShow[1]->text(), QStringLiteral("งานแต่ง"));
    EXPECT_EQ(window->dtPicker[0]->value(), birth);

    testsupport::WindowDriver driver(window.get());
    ASSERT_TRUE(driver.click(QStringLiteral("lblShow(1)")));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(window->lblShow[1]->text(), QStringLiteral("งานแต่ง"));
}

TEST_F(MainWindowTest, ExitQuestionPaths) {
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(window->QueryUnload());
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("RadixData")), shell::RegistryErrorText);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ออกจากโปรแกรม")));
    answer = QMessageBox::No;
    EXPECT_TRUE(window->QueryUnload());
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("RadixData")), shell::RegistryErrorText);
    answer = QMessageBox::Yes;
    EXPECT_TRUE(window->QueryUnload());
    EXPECT_TRUE(shell::RegGetString(shell::OptionKey, QStringLiteral("RadixData")).startsWith(QStringLiteral("ดวงกำเนิด|")));
}

// The first tick builds the main window, hidden, and queues its steps; the other
// ticks only fade the splash. The window shows when its steps have run, and the
// splash then closes with its bar full.
TEST(Splash, TheMainWindowShowsWhenItsStepsHaveRun) {
    App().Composition = &velmarapp::ProgramComposition();
    App().SplashShown = false;
    App().Version = shell::BuildVersionTexts(1, 0, 1);
    auto* splash = new frmSplash();
    QPointer<frmSplash> alive(splash);
    splash->Load();
    splash->show();
    splash->timer()->stop();   // ticks are driven by hand
    splash->Timer1_Timer();
    ASSERT_TRUE(App().MainWindow);
    QPointer<divAdudozu> main = App().MainWindow.data();
    EXPECT_TRUE(main->Loading());
    auto* bar = splash->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    int lastValue = bar->value();
    for (int n = 2; n <= 60 && main->Loading(); ++n) {
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents();   // one queued step
        if (!alive) break;
        EXPECT_GE(bar->value(), lastValue);
        lastValue = bar->value();
        EXPECT_EQ(main->isVisible(), !main->MainLoading);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 30000));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->MainLoading);
    EXPECT_TRUE(App().SplashShown);
    delete main.data();
}

// Typed dates around the calendar reform: Julian up to 4 October 1582, Gregorian
// from 15 October; the ten days between do not exist and count as 15 October.
// Sun longitudes from swetest -true at 5:00 UT (12:00 at zone 7).
TEST_F(MainWindowTest, TypedDatesAcrossTheCalendarReform) {
    struct Case { const char* text; int year, month, day; double sun; } cases[] = {
        {"15/10/2125", 1582, 10, 15, 201.4462272},
        {"4/10/2125", 1582, 10, 4, 200.4517419},
        {"10/10/2125", 1582, 10, 15, 201.4462272},
    };
    window->panel().cmdThaiMap[2]->click();
    ASSERT_TRUE(App().View.TypedDateMode);
    testsupport::WindowDriver driver(window.get());
    for (auto c : cases) {
        window->txtTime[2]->setText(QStringLiteral("12:00:00"));
        ASSERT_TRUE(driver.type(QStringLiteral("txtDate(2)"), QString::fromLatin1(c.text)));
        EXPECT_EQ(App().State.ChartYear[0], c.year) << c.text;
        EXPECT_EQ(App().State.ChartMonth[0], c.month) << c.text;
        EXPECT_EQ(App().State.ChartDay[0], c.day) << c.text;
        window->RedrawLog.clear();
        window->panel().cmdThaiMap[4]->click();   // the frame's OK button
        ASSERT_FALSE(window->RedrawLog.empty()) << c.text;
        EXPECT_EQ(window->RedrawLog.front(), 0) << c.text;
        EXPECT_NEAR(App().State.ChartPositions[0][engine::SU], c.sun * 3600, 2) << c.text;
    }
    testsupport::LeaveTypedRows(window->panel());
    EXPECT_FALSE(App().View.TypedDateMode);
}

// A stored person comes back with its number, note and events; a stored event
// name finds its event.
TEST_F(MainWindowTest, SessionOfAStoredPersonFindsItsRecords) {
    window->panel().txtName->setText(QStringLiteral("สมชาย ใจดี"));
    window->lblShow[1]->setText(QStringLiteral("แต่งงาน"));
    window->SaveSession();
    auto next = Restart();
    next->LoadSession(0);
    EXPECT_EQ(next->panel().txtPersonID->text(), QStringLiteral("1"));
    ASSERT_EQ(next->lvwPersonJorn->topLevelItemCount(), 2);
    EXPECT_EQ(next->lvwPersonJorn->topLevelItem(0)->text(2), QStringLiteral("เริ่มงานใหม่"));   // the event name column
    next->LoadSession(1);
    EXPECT_EQ(next->panel().txtJornID->text(), QStringLiteral("2"));

    // An apostrophe in the stored label is a value like any other.
    next->panel().txtName->setText(QStringLiteral("O'Neil"));
    next->lblShow[1]->setText(QStringLiteral("it's"));
    next->SaveSession();
    next->LoadSession(0);
    EXPECT_EQ(next->panel().txtPersonID->text(), QStringLiteral("0"));
    EXPECT_EQ(next->lvwPersonJorn->topLevelItemCount(), 0);
    next->LoadSession(1);
    EXPECT_EQ(next->lblShow[1]->text(), QStringLiteral("it's"));
}

// Both ways out: what each answer keeps, writes and copies.
TEST_F(MainWindowTest, WaysOut) {
    struct Case {
        bool fileMenu;
        QMessageBox::StandardButton answer;
        int backupOption;
        bool session, recent, backup, running;
        bool backupBlocked = false;   // a file stands where the BackUp folder goes
    } cases[] = {
        {false, QMessageBox::Cancel, 1, false, false, false, true},
        {true, QMessageBox::Cancel, 1, false, false, false, true},
        {false, QMessageBox::No, 0, false, true, false, false},
        {false, QMessageBox::Yes, 1, true, true, true, false},
        {true, QMessageBox::No, 0, false, false, false, false},
        {true, QMessageBox::Yes, 2, true, false, true, false},   // any non-zero backup option is on
        // A backup that cannot be made is reported; the way out goes on.
        {false, QMessageBox::Yes, 1, true, true, false, false, true},
        {true, QMessageBox::No, 1, false, false, false, false, true},
    };
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.fileMenu ? "file menu " : "close ") << c.answer);
        shell::RegDeleteValue(shell::OptionKey, QStringLiteral("RadixData"));
        QFile::remove(store::RecentList::DefaultPath());
        QDir(store::BackupFolder()).removeRecursively();
        QFile::remove(store::BackupFolder());
        if (c.backupBlocked) {
            QFile block(store::BackupFolder());
            ASSERT_TRUE(block.open(QIODevice::WriteOnly));
        }
        if (!store::IsOpen(store::Db::User)) {
            ASSERT_TRUE(store::OpenUserDB());
            ASSERT_TRUE(store::OpenRefDB());
        }
        auto w = Restart();
        w->show();
        store::ListRow row{QString(), QStringLiteral("1"), QStringLiteral("สมชาย ใจดี")};
        while (row.size() < 11) row << QStringLiteral("x");
        w->RecentData.UpdateWorkingListRow(row);
        App().Options.BackupData = c.backupOption;
        answer = c.answer;
        asked.clear();
        if (c.fileMenu)
            w->ExitProgram();
        else
            w->close();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ออกจากโปรแกรม")));
        EXPECT_EQ(c.running, c.fileMenu ? !w->ExitRequested : w->isVisible());
        EXPECT_EQ(c.session, shell::RegGetString(shell::OptionKey, QStringLiteral("RadixData")) != shell::RegistryErrorText);
        EXPECT_EQ(c.recent, QFile::exists(store::RecentList::DefaultPath()));
        EXPECT_EQ(c.backup, QFile::exists(QDir(store::BackupFolder()).filePath(QString::fromLatin1(store::kUserDbFile))));
        EXPECT_EQ(c.backup, asked.contains(QString::fromUtf8(store::kBackupDoneMessage)));
        const bool failureShown = std::any_of(asked.begin(), asked.end(), [](const QString& t) {
            return t.startsWith(QStringLiteral("สำรองข้อมูลไม่สำเร็จ !"));
        });
        EXPECT_EQ(c.backupBlocked, failureShown);
        QFile::remove(store::BackupFolder());
        // Only the File menu's way out closes the connections.
        EXPECT_EQ(store::IsOpen(store::Db::User), !(c.fileMenu && !c.running));
        answer = QMessageBox::No;
    }
}

// Stored default places: the combo position of each ring, and for the typed place its
// nine fields; a value that names no position ends the reading there.
TEST_F(MainWindowTest, DefaultPlacesAtStartUp) {
    const QString typed = QStringLiteral("|บ้าน|13|N|45|100|E|31|7|0");
    struct Case { const char* place0; QString place1; int expect0, expect1; } cases[] = {
        {"3|x|x|x|x|x|x|x|x|x", QStringLiteral("79") + typed, 2, 78},
        {"79|x|x|x|x|x|x|x|x|x", QStringLiteral("79") + typed, 78, 78},
        {"500|x", QStringLiteral("79") + typed, 1, 1},   // ring 0 unknown: ring 1 is not read either
        {"3|x", QStringLiteral("Error"), 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place0);
        App().State.ChartPlaceFields[1] = {};
        window->panel().lblPlace[1]->clear();
        shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultPlace_0"), QString::fromUtf8(c.place0));
        shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultPlace_1"), c.place1);
        auto next = Restart();
        EXPECT_EQ(next->cboPlace[0]->currentIndex(), c.expect0);
        EXPECT_EQ(next->cboPlace[1]->currentIndex(), c.expect1);
        if (c.expect1 == 78) {
            EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("บ้าน"));
            EXPECT_EQ(App().State.ChartPlaceFields[1][6], QStringLiteral("31"));
            EXPECT_EQ(next->panel().lblPlace[1]->text(), QStringLiteral("บ้าน"));
            EXPECT_FALSE(next->panel().FramePlace[1]->isHidden());
        }
    }
}

// A place window's stand-in: it captions itself from the ring it serves, as the
// place windows do.
class PlaceWindowStandIn : public shellui::ToolWindow {
public:
    PlaceWindowStandIn(const shellui::ToolContext& context, QString name) : ToolWindow(context), name_(std::move(name)) {}
    void Shown() override { setWindowTitle(shell::PlaceWindowCaption(name_, App().View.PlaceTargetRing)); }

private:
    QString name_;
};

// The Thailand map (buttons 0, 1) and the atlas (Ctrl+Z in a place combo) open for
// the ring through the registry, with their captions.
TEST_F(MainWindowTest, PlaceWindowsOpenForTheirRing) {
    QStringList captions;
    std::vector<int> rings;
    for (const QString& name : {QStringLiteral("frmThaiLandMap"), QStringLiteral("frmAtlas")})
        ASSERT_TRUE(tools().Register(
            {name, 1, shellui::OnMinimise::Hide, [name](const shellui::ToolContext& context) { return new PlaceWindowStandIn(context, name); }}));
    const auto opened = [&](const QString& name) {
        shellui::ToolWindow* w = tools().Window(name);
        ASSERT_NE(w, nullptr) << qPrintable(name);
        rings.push_back(App().View.PlaceTargetRing);
        captions << w->windowTitle();
    };
    window->panel().cmdThaiMap[1]->click();
    opened(QStringLiteral("frmThaiLandMap"));
    window->panel().cmdThaiMap[0]->click();
    opened(QStringLiteral("frmThaiLandMap"));
    App().State.ChartPlaceFields[1][engine::EW] = QStringLiteral("E");
    QTest::keyClick(window->cboPlace[1], Qt::Key_Z, Qt::ControlModifier);
    opened(QStringLiteral("frmAtlas"));
    // The ring's kept own place stays whole: the atlas opens on the combo's place.
    EXPECT_EQ(App().State.ChartPlaceFields[1][engine::EW], QStringLiteral("E"));
    QTest::keyClick(window->cboPlace[0], Qt::Key_Z, Qt::ControlModifier);
    opened(QStringLiteral("frmAtlas"));
    EXPECT_EQ(rings, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("พิกัดประเทศไทย : ดวงจร"), QStringLiteral("พิกัดประเทศไทย : ดวงกำเนิด"),
                                     QStringLiteral("Velmar Atlas : Transit"), QStringLiteral("Velmar Atlas : Radix")}));
    EXPECT_EQ(window->panel().cboSolarArc->count(), 23);
}

// The new-chart reset: direction method, person and gender back to their start.
TEST_F(MainWindowTest, ResetChartStateClearsTheChart) {
    App().State.DirectionMode = 3;
    window->panel().txtName->setText(QStringLiteral("สมชาย"));
    window->panel().imgGender->click();
    window->dtPicker[0]->setValue(QDate(1970, 5, 5));
    App().View.imgStarUraT.fill(true);
    window->ResetChartState();
    EXPECT_EQ(App().State.DirectionMode, 0);
    EXPECT_EQ(window->panel().CurrentGender, 2);
    EXPECT_EQ(window->panel().imgGender->toolTip(), QStringLiteral("ไม่ระบุเพศ"));
    EXPECT_TRUE(window->panel().txtName->text().isEmpty());
    EXPECT_EQ(window->dtPicker[0]->value(), testsupport::FixtureToday());
    EXPECT_EQ(App().View.imgStarUraT, (std::array<bool, 7>{}));
    EXPECT_TRUE(App().View.RecomputeOnChange);
    EXPECT_FALSE(App().View.HoldHitList);
}

// The About window: the picture and the named labels close it, the revision does not.
TEST(Splash, AboutWindowClosesOnTheNamedLabels) {
    struct Case { const char* label; bool closes; } cases[] = {
        {"lblRevision", false}, {"Label5", true}, {"Image2", true}, {"lblSoftwareName", true},
    };
    SetOpenHook([](const QUrl&) { return true; });
    for (auto c : cases) {
        App().SplashShown = true;
        auto* about = new frmSplash();
        QPointer<frmSplash> alive(about);
        about->Load();
        about->show();
        EXPECT_FALSE(about->timer()->isActive());
        QLabel* label = about->findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!alive, c.closes) << c.label;
        delete alive.data();
    }
    SetOpenHook({});
}

// The picker's own box and calendar: the ring is recomputed with the new date once,
// when the key is released or the calendar closes, never with the date it replaces.
TEST_F(MainWindowTest, PickerRecomputesWithTheDateEntered) {
    window->show();
    DTPicker* picker = window->dtPicker[0];
    std::vector<std::pair<int, QDate>> seen;
    testsupport::WheelSpy spy(
        *window, [&](int ring) { seen.emplace_back(ring, window->dtPicker[0]->value()); },
        testsupport::WheelSpy::Rings::Computed);
    struct Case { const char* how; QDate date; } cases[] = {{"typed", QDate(1977, 6, 15)}, {"calendar", QDate(1980, 2, 29)}};
    for (auto c : cases) {
        SCOPED_TRACE(c.how);
        seen.clear();
        if (QString::fromLatin1(c.how) == QStringLiteral("typed")) {
            auto* edit = picker->findChild<QLineEdit*>(QStringLiteral("text"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("15/6/252"));
            QTest::keyClick(edit, Qt::Key_0);   // the last digit completes the date
        } else {
            auto* drop = picker->findChild<QToolButton*>(QStringLiteral("dropDown"));
            ASSERT_NE(drop, nullptr);
            drop->click();
            auto* calendar = picker->findChild<QCalendarWidget*>();
            ASSERT_NE(calendar, nullptr);
            emit calendar->clicked(c.date);
        }
        EXPECT_EQ(picker->value(), c.date);
        ASSERT_FALSE(seen.empty());
        for (const auto& [ring, date] : seen) EXPECT_EQ(date, c.date) << "ring " << ring;
        EXPECT_EQ(seen.front().first, 0);
        EXPECT_TRUE(App().View.RecomputeOnChange);
        EXPECT_EQ(window->panel().lblKorSor[0]->text(), QString::number(c.date.year()));
    }
}

// Handlers reached with an index their control array does not have change nothing.
TEST_F(MainWindowTest, HandlersIgnoreIndicesOutsideTheirArrays) {
    const QDate before = window->dtPicker[0]->value();
    const QString time = window->txtTime[0]->text();
    window->RedrawLog.clear();
    for (int bad : {-1, 2, 4, 7}) {
        QChar ch(u'1');
        if (bad < 0 || bad > 3) {
            EXPECT_FALSE(Handlers(*window).txtDate_KeyPress(bad, ch)) << bad;
            Handlers(*window).txtDate_KeyUp(bad, 38, false);
            Handlers(*window).txtDate_GotFocus(bad);
            Handlers(*window).txtDate_DblClick(bad);
            Handlers(*window).txtDate_LostFocus(bad);
            Handlers(*window).txtTime_KeyDown(bad, 38, false);
        }
        window->entry().RingDateChanged(bad);
        Handlers(*window).DTPicker_Click(bad);
        Handlers(*window).DTPicker_KeyUp(bad, 65);
        Handlers(*window).DTPicker_CloseUp(bad);
        Handlers(*window).DTPicker_DropDown(bad);
        Handlers(*window).DTPicker_GotFocus(bad);
        Handlers(*window).DTPicker_LostFocus(bad);
        Handlers(*window).ShowChartDate(bad);
        EXPECT_FALSE(window->panel().SetDateToday(bad, QDateTime::currentDateTimeUtc())) << bad;
        EXPECT_FALSE(Handlers(*window).cboPlace_KeyPress(bad, QChar(u'ก'))) << bad;
        Handlers(*window).cboPlace_Change(bad);
        Handlers(*window).cboPlace_Click(bad);
        Handlers(*window).cboPlace_LostFocus(bad);
        Handlers(*window).cboPlace_KeyUp(bad, 40);
        Handlers(*window).lblPlace_Change(bad);
        EXPECT_FALSE(window->entry().SelectRingPlace(bad, 3)) << bad;
        // The commands refuse a ring the panel does not have.
        EXPECT_FALSE(window->entry().SetRingMoment(bad, QDate(2000, 1, 1), QStringLiteral("12:00:00"))) << bad;
        EXPECT_FALSE(window->entry().SetRingPlace(bad, 3, {})) << bad;
        window->entry().SetRingCaption(bad, QStringLiteral("x"));
        EXPECT_TRUE(window->entry().RingCaption(bad).isEmpty()) << bad;
        EXPECT_FALSE(window->entry().RingDate(bad).isValid()) << bad;
        EXPECT_TRUE(window->entry().RingTime(bad).isNull()) << bad;
        Handlers(*window).lblPersession_Click(bad + 10);
        EXPECT_EQ(window->panel().FindPlaceId(bad), 79) << bad;
    }
    window->entry().SelectRingPlace(0, 500);
    EXPECT_EQ(window->cboPlace[0]->currentIndex(), 1);
    EXPECT_EQ(window->dtPicker[0]->value(), before);
    EXPECT_EQ(window->txtTime[0]->text(), time);
    EXPECT_TRUE(window->RedrawLog.empty());
}

// The change handling of a date: the second pass follows the directed arc, the day
// slider follows the two dates, and the transit heading is named once they differ.
TEST_F(MainWindowTest, DateChangeHandling) {
    struct Case { int arcDegrees; QDate natal, transit; std::vector<int> redraws; int slider; const char* heading; } cases[] = {
        {40, QDate(1980, 1, 1), QDate(2020, 1, 1), {0, 2}, 14610, "ดวงจร"},
        {95, QDate(1980, 1, 1), QDate(2020, 1, 1), {0, 2, 0, 2}, 14610, "ดวงจร"},      // 95 always
        {193, QDate(1980, 1, 1), QDate(2020, 1, 1), {0, 2, 0, 2}, 14610, "ดวงจร"},     // 193 always
        {10, QDate(1980, 1, 1), QDate(2020, 1, 1), {0, 2, 0, 2}, 14610, "ดวงจร"},      // 30 from the age
        {-60, QDate(1980, 1, 1), QDate(2020, 1, 1), {0, 2}, 14610, "ดวงจร"},           // sign dropped
        // equal: slider 0; the age label empties and redraws rings 0 and 1 first
        {0, QDate(2000, 5, 5), QDate(2000, 5, 5), {0, 1, 0, 2}, 0, ""},
        {0, QDate(2000, 5, 5), QDate(1999, 5, 5), {0, 2}, 77, "ดวงจร"},                 // earlier: slider kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arcDegrees);
        std::vector<int> log;
        testsupport::WheelSpy spy(*window, [&](int ring) {
            log.push_back(ring);
            if (ring == 2) App().State.ChartPositions[2][0] = c.arcDegrees * 3600 + (c.arcDegrees < 0 ? -10 : 10);
        });
        window->panel().FullRedrawPending = false;
        App().View.RecomputeOnChange = true;
        window->lblShow[1]->clear();
        window->SliderDay->setValue(77);
        window->dtPicker[0]->setValue(c.natal);
        window->dtPicker[1]->setValue(c.transit);
        window->entry().RingDateChanged(0);
        EXPECT_EQ(log, c.redraws);
        EXPECT_EQ(window->SliderDay->value(), c.slider);
        EXPECT_EQ(window->lblShow[1]->text(), QString::fromUtf8(c.heading));
        EXPECT_FALSE(App().View.DateFromText);
    }

    // Enter in a picker moves to the time box and recomputes nothing.
    window->RedrawLog.clear();
    QLineEdit* pickerText = window->dtPicker[0]->findChild<QLineEdit*>();
    ASSERT_NE(pickerText, nullptr);
    pickerText->setFocus();
    QTest::keyClick(pickerText, Qt::Key_Return);
    EXPECT_TRUE(window->RedrawLog.empty());
    EXPECT_TRUE(App().View.RecomputeOnChange) << "the key press's hold ends with its release";
    EXPECT_TRUE(window->txtTime[0]->hasFocus()) << "Enter moves on to the time box";

    // Switching the typed-date frames on with equal dates moves the transit a day on.
    window->dtPicker[1]->setValue(window->dtPicker[0]->value());
    window->panel().cmdThaiMap[3]->click();
    EXPECT_TRUE(App().View.TypedDateMode);
    EXPECT_EQ(window->dtPicker[1]->value(), window->dtPicker[0]->value().addDays(1));
    window->panel().cmdThaiMap[3]->click();
    EXPECT_FALSE(App().View.TypedDateMode);
}

// Keys and focus reach an editable combo through the combo itself (the line edit
// only proxies its focus), so the type-ahead and the leaving check must work
// from events sent to the combo as the keyboard sends them.
TEST_F(MainWindowTest, PlaceComboByTheKeyboard) {
    window->show();
    QComboBox* combo = window->cboPlace[0];
    const auto send = [](QWidget* to, QEvent::Type type, int key, const QString& text) {
        QKeyEvent e(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &e);
    };
    const auto type = [&](const QString& text) {
        for (QChar ch : text) {
            send(combo, QEvent::KeyPress, 0, QString(ch));
            send(combo, QEvent::KeyRelease, 0, QString(ch));
        }
    };
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(combo, &in);
    combo->lineEdit()->setCursorPosition(3);   // a click into the middle of the name
    type(QStringLiteral("เชีย"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("เชียงราย"));
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("งราย"));
    EXPECT_EQ(App().State.ChartPlaceLatitude[0], App().View.PlaceTable[size_t(combo->currentIndex() + 1)].Latitude);
    // A letter that continues no name starts the search again from itself.
    type(QStringLiteral("ล"));
    EXPECT_EQ(window->panel().PlaceTypedPrefix, QStringLiteral("ล"));
    type(QStringLiteral("ำ"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("ลำปาง"));

    // Down moves to the next place and recomputes with it.
    window->RedrawLog.clear();
    send(combo, QEvent::KeyPress, Qt::Key_Down, QString());
    send(combo, QEvent::KeyRelease, Qt::Key_Down, QString());
    EXPECT_EQ(combo->currentText(), QStringLiteral("ลำพูน"));
    EXPECT_FALSE(window->RedrawLog.empty());

    // Tab leaves the combo for the next control.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_FALSE(combo->hasFocus());

    // Leaving with a name that is no place selects the hand-typed place.
    combo->lineEdit()->setText(QStringLiteral("ที่ไหนสักแห่ง"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo, &out);
    EXPECT_EQ(combo->currentIndex(), 78);
    EXPECT_FALSE(window->panel().FramePlace[0]->isHidden());
}

// The chart headings are the way back to a stored session after a restart: a left
// press on a heading restores its ring; a right press blanks the heading or writes it anew.
TEST_F(MainWindowTest, HeadingsBringBackTheSession) {
    const auto press = [](QWidget* to, Qt::MouseButton button) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), to->mapToGlobal(QPointF(2, 2)), button, button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(to, &e);
    };
    window->panel().txtName->setText(QStringLiteral("สมหญิง"));
    window->dtPicker[0]->setValue(QDate(1990, 5, 17));
    window->txtTime[0]->setText(QStringLiteral("06:30:00"));
    window->entry().SelectRingPlace(0, 12);
    window->dtPicker[1]->setValue(QDate(2020, 1, 2));
    window->txtTime[1]->setText(QStringLiteral("10:00:00"));
    window->entry().SelectRingPlace(1, 3);
    window->SaveSession();

    auto next = Restart();
    next->show();
    EXPECT_EQ(next->dtPicker[0]->value(), testsupport::FixtureToday());
    press(next->lblShow[0], Qt::LeftButton);
    EXPECT_EQ(next->panel().txtName->text(), QStringLiteral("สมหญิง"));
    EXPECT_EQ(next->dtPicker[0]->value(), QDate(1990, 5, 17));
    EXPECT_EQ(next->txtTime[0]->text(), QStringLiteral("06:30:00"));
    EXPECT_EQ(next->cboPlace[0]->currentIndex(), 12);
    press(next->lblShow[1], Qt::LeftButton);
    EXPECT_EQ(next->dtPicker[1]->value(), QDate(2020, 1, 2));
    EXPECT_EQ(next->txtTime[1]->text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(next->cboPlace[1]->currentIndex(), 3);
    // The transit computed at the restored moment: the radix Sun is that of the birth.
    EXPECT_NEAR(App().State.ChartPositions[0][engine::SU] / 3600.0, 55.8, 0.1);

    struct Case { int ring; QString before, name, note, after; } cases[] = {
        {0, QStringLiteral("ดวงกำเนิด"), QString(), QString(), QString(37, u' ')},
        {0, QString(), QString(), QString(), QStringLiteral("ดวงกำเนิด")},
        {0, QStringLiteral("  "), QStringLiteral("สมศรี"), QString(), QStringLiteral("สมศรี")},
        {1, QString(), QString(), QString(), QStringLiteral("ดวงจร")},
        {1, QString(), QString(), QStringLiteral("แต่งงาน"), QStringLiteral("แต่งงาน")},
    };
    for (const auto& c : cases) {
        next->lblShow[size_t(c.ring)]->setText(c.before);
        next->panel().txtName->setText(c.name);
        next->panel().txtNoteView->setText(c.note);
        press(next->lblShow[size_t(c.ring)], Qt::RightButton);
        EXPECT_EQ(next->lblShow[size_t(c.ring)]->text(), c.after) << c.ring << " " << c.before.toStdString();
    }
}

// A new birth place moves the radix angles; the directed ring is built on them and
// must move with them (solar arc: directed MC = radix MC + arc).
TEST_F(MainWindowTest, BirthPlaceChangeCarriesTheDirectedRing) {
    window->dtPicker[0]->setValue(QDate(1990, 5, 17));
    window->txtTime[0]->setText(QStringLiteral("06:30:00"));
    window->entry().RingDateChanged(0);
    ASSERT_EQ(App().State.DirectionMode, 0);
    for (int position : {12, 1, 40}) {
        window->entry().SelectRingPlace(0, position);
        const auto& p = App().State.ChartPositions;
        ASSERT_NE(p[2][engine::AR], 0) << position;
        const int expect = int((int64_t(p[0][engine::MC]) + p[2][engine::AR]) % 1296000);
        const int gap = std::abs(p[2][engine::MC] - expect);
        EXPECT_LE(std::min(gap, 1296000 - gap), 1) << position << ": " << p[2][engine::MC] << " / " << expect;
    }
}

// ---------------------------------------------------------------- keys on the entry panel
// The tests below drive the panel as the keyboard does: QTest key events on the
// widgets, through the window's event filter, with the window active so that focus
// really moves.

namespace {
void Activate(divAdudozu& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void PressHeading(QWidget* to) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), to->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &e);
}

// One key as the keyboard gives it: pressed on the widget, released on whatever
// has the focus by then (Tab and Enter have moved it on).
void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(to, key, modifiers);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyRelease(focus ? focus : to, key, modifiers);
}

// Types text into a box that has the focus, replacing what it held.
void TypeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}
}  // namespace

// The panel worked as a user works it: the gender image cycles on clicks, a date
// typed into the date box is read when the box loses the focus, and a double-click
// on the box sends the focus to the picker, so the box's text is read on the way.
TEST_F(MainWindowTest, PanelByClicksAndTyping) {
    ASSERT_EQ(window->panel().CurrentGender, 2);
    ASSERT_TRUE(driver.click(QStringLiteral("imgGender")));
    EXPECT_EQ(window->panel().CurrentGender, 0);
    driver.click(QStringLiteral("imgGender"));
    EXPECT_EQ(window->panel().CurrentGender, 1);

    QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
    ASSERT_FALSE(window->txtDate[0]->isHidden());
    window->RedrawLog.clear();
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(0)"), QStringLiteral("15/2/2483")));
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1941, 2, 15));
    EXPECT_TRUE(window->txtDate[0]->isHidden());
    ASSERT_FALSE(window->RedrawLog.empty());
    EXPECT_EQ(window->RedrawLog.front(), 0);

    QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
    ASSERT_TRUE(driver.type(QStringLiteral("txtDate(0)"), QStringLiteral("1/1/2500"), /*leave=*/false));
    ASSERT_TRUE(driver.doubleClick(QStringLiteral("txtDate(0)")));
    EXPECT_TRUE(window->txtDate[0]->isHidden());
    EXPECT_TRUE(window->dtPicker[0]->hasFocus());
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1957, 1, 1));
    EXPECT_FALSE(driver.click(QStringLiteral("cmdNoSuchButton")));
}

// Reading a typed-frame date leaves the panel's flags as the picker's own reading
// does: a birth stored before the read comes back with its own year (the old-year
// flag left set moved 15 February 1935 to 1936), and a later place change recomputes.
TEST_F(MainWindowTest, TypedFrameReadLeavesTheFlagsAtRest) {
    Activate(*window);
    window->dtPicker[0]->setValue(QDate(1935, 2, 15));
    window->txtTime[0]->setText(QStringLiteral("10:00:00"));
    window->SaveSession();

    QTest::mouseClick(window->panel().cmdThaiMap[2], Qt::LeftButton);   // the typed-date frames on
    ASSERT_TRUE(App().View.TypedDateMode);
    struct Case { int box; const char* text; } cases[] = {
        {3, "1/1/2000"}, {2, "15/2/2000J"}, {3, "1/1/2000G"}, {2, "1/1/1600+"}, {3, "1/1/-500"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit* box = window->txtDate[size_t(c.box)];
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        TypeInto(box, QString::fromUtf8(c.text));
        Key(box, Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_FALSE(App().View.DateFromText);
        EXPECT_TRUE(App().View.RecomputeOnChange);
        EXPECT_FALSE(App().View.DateEntryFocused);
        EXPECT_FALSE(App().View.HoldHitList);
        window->cboPlace[0]->setFocus();
        window->RedrawLog.clear();
        Key(window->cboPlace[0], Qt::Key_Down);   // a new birth place
        EXPECT_FALSE(window->RedrawLog.empty()) << "a place change recomputes";
    }
    testsupport::LeaveTypedRows(window->panel());   // and off again
    ASSERT_FALSE(App().View.TypedDateMode);

    PressHeading(window->lblShow[0]);   // the stored birth comes back
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1935, 2, 15));
    EXPECT_EQ(window->panel().lblKorSor[0]->text(), QStringLiteral("1935"));
    EXPECT_EQ(window->panel().txtShowDate[0]->text(), QStringLiteral("15 กุมภาพันธ์ 2477(78)"));

    // A picker text before the pickers' range is sent on to the typed frame: the
    // same resting flags, and a restore afterwards keeps its year too.
    QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
    ASSERT_TRUE(window->txtDate[0]->hasFocus());
    TypeInto(window->txtDate[0], QStringLiteral("1/1/2100"));
    Key(window->txtDate[0], Qt::Key_Return);
    EXPECT_TRUE(App().View.TypedDateMode);
    EXPECT_TRUE(window->txtTime[2]->hasFocus());
    EXPECT_FALSE(App().View.DateFromText);
    EXPECT_TRUE(App().View.RecomputeOnChange);
    QTest::mouseClick(window->panel().cmdThaiMap[2], Qt::LeftButton);
    PressHeading(window->lblShow[0]);
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1935, 2, 15));
}

// Tab moves on from every date box: the pickers' own boxes, the typed boxes over
// them and the boxes of the typed-date frames. Leaving a picker by Tab does not hold
// the recomputation of the next change.
TEST_F(MainWindowTest, TabLeavesEveryDateBox) {
    Activate(*window);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        window->dtPicker[size_t(r)]->setFocus();
        ASSERT_TRUE(window->dtPicker[size_t(r)]->hasFocus());
        Key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(window->dtPicker[size_t(r)]->hasFocus());
        EXPECT_TRUE(App().View.RecomputeOnChange);

        QTest::mouseClick(window->panel().txtShowDate[size_t(r)], Qt::LeftButton);
        QLineEdit* box = window->txtDate[size_t(r)];
        ASSERT_TRUE(box->hasFocus());
        Key(box, r == 0 ? Qt::Key_Tab : Qt::Key_Backtab);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_TRUE(box->isHidden()) << "the date was applied";
    }
    window->panel().cmdThaiMap[2]->click();
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        QLineEdit* box = window->txtDate[size_t(i)];
        box->setText(QStringLiteral("1/1/2000"));   // before the pickers: the frames stay
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        Key(box, Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
    }
    testsupport::LeaveTypedRows(window->panel());   // the shared view leaves the typed mode for the next test
    EXPECT_FALSE(App().View.TypedDateMode);
}

// Enter completes a day typed alone and moves to the time box; the time box's arrows
// step the clock over midnight; Ctrl+B copies the birth place to the transit; the place
// combos complete typed letters with the place a Thai dictionary lists first.
TEST_F(MainWindowTest, EntryKeysThroughTheEventFilter) {
    Activate(*window);
    QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
    QLineEdit* date = window->txtDate[0];
    ASSERT_TRUE(date->hasFocus());
    TypeInto(date, QStringLiteral("7"));
    Key(date, Qt::Key_Return);
    const QDate today = testsupport::FixtureToday();
    const QDate seventh(today.year(), today.month(), 7);
    EXPECT_EQ(window->dtPicker[0]->value(), seventh);
    EXPECT_TRUE(window->txtTime[0]->hasFocus());
    EXPECT_EQ(window->lblShow[1]->text(), QStringLiteral("ดวงจร"));

    QLineEdit* time = window->txtTime[0];
    time->setText(QStringLiteral("23:59:30"));
    window->RedrawLog.clear();
    Key(time, Qt::Key_Up);
    EXPECT_EQ(time->text(), QStringLiteral("00:00:30"));
    EXPECT_EQ(window->dtPicker[0]->value(), seventh.addDays(1));
    // The natal ring, then the transit ring (the hit list held) and the directed ring.
    EXPECT_EQ(window->RedrawLog, (std::vector<int>{0, 1, 2}));
    Key(time, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(time->text(), QStringLiteral("00:00:31"));
    Key(time, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(time->text(), QStringLiteral("23:00:31"));
    EXPECT_EQ(window->dtPicker[0]->value(), seventh);
    EXPECT_EQ(App().State.ChartHour[0], 23);

    // Enter in a picker moves to its time box and recomputes nothing; the next place
    // change still recomputes.
    window->dtPicker[1]->setFocus();
    window->RedrawLog.clear();
    Key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(window->txtTime[1]->hasFocus());
    EXPECT_TRUE(window->RedrawLog.empty());
    window->cboPlace[1]->setFocus();
    Key(window->cboPlace[1], Qt::Key_Down);
    EXPECT_FALSE(window->RedrawLog.empty());
    // Enter in the birth place opens the transit date for typing; in the transit
    // place it moves on.
    window->cboPlace[0]->setFocus();
    Key(window->cboPlace[0], Qt::Key_Return);
    EXPECT_TRUE(window->txtDate[1]->hasFocus());
    EXPECT_FALSE(window->txtDate[1]->isHidden());
    window->cboPlace[1]->setFocus();
    Key(window->cboPlace[1], Qt::Key_Return);
    EXPECT_FALSE(window->cboPlace[1]->hasFocus());

    window->entry().SelectRingPlace(0, 47);   // ร้อยเอ็ด
    window->entry().SelectRingPlace(1, 1);
    Key(window->cboPlace[1], Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(window->cboPlace[1]->currentText(), QStringLiteral("ร้อยเอ็ด"));
    EXPECT_EQ(App().State.ChartPlaceLatitude[1], App().State.ChartPlaceLatitude[0]);

    QComboBox* combo = window->cboPlace[1];
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    struct Case { const char* typed; const char* place; const char* rest; } cases[] = {
        {"ร", "ร้อยเอ็ด", "้อยเอ็ด"},   // by character code: ระนอง
        {"สุ", "สุโขทัย", "โขทัย"},      // สุพรรณบุรี
        {"อ", "อ่างทอง", "่างทอง"},      // อำนาจเจริญ
        {"ย", "ยโสธร", "โสธร"},         // ยะลา
        {"สร", "สระแก้ว", "ะแก้ว"},      // สระบุรี
        {"สระ", "สระแก้ว", "แก้ว"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.typed);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);   // a new visit starts a new search
        QCoreApplication::sendEvent(combo, &in);
        combo->lineEdit()->selectAll();
        for (QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.place));
        EXPECT_EQ(combo->lineEdit()->selectedText(), QString::fromUtf8(c.rest));
        EXPECT_EQ(App().State.ChartPlaceLatitude[1],
                  App().View.PlaceTable[size_t(combo->currentIndex() + 1)].Latitude);
    }
    // A Latin letter is refused with the keyboard notice and starts the search anew.
    const QString before = combo->currentText();
    asked.clear();
    Key(combo, Qt::Key_A);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("แป้นพิมพ์เป็นภาษาอังกฤษ")));
    EXPECT_EQ(combo->currentText(), before);
    EXPECT_TRUE(window->panel().PlaceTypedPrefix.isEmpty());
}

// Impossible clock times are refused with a message and the box keeps its last good
// time, whether the box is left or stepped; no chart is computed for hour 76. Dates
// with numbers beyond any calendar are refused the same way and leave the chart's
// date as it was.
TEST_F(MainWindowTest, HostileTimesAndDatesAreRefused) {
    Activate(*window);
    window->panel().cmdThaiMap[2]->click();   // the typed frames, for boxes 2 and 3
    const char* times[] = {"76:00:00", "12:60", "12:00:60", "25", "2147483647", "-2147483648:00:00",
                           "99999999999999999999", "ab:cd", "1:2:3:4", "-1"};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = window->txtTime[size_t(i)];
        for (const char* text : times) {
            for (bool leave : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "txtTime(" << i << ") " << text << (leave ? " left" : " stepped"));
                box->setFocus();
                ASSERT_TRUE(box->hasFocus());
                TypeInto(box, QStringLiteral("08:30:00"));
                Key(box, Qt::Key_Up);   // a good time, accepted: 08:31:00
                ASSERT_EQ(box->text(), QStringLiteral("08:31:00"));
                asked.clear();
                // Pasted: the box's key filter would drop the letters of a typed one.
                box->selectAll();
                box->insert(QString::fromUtf8(text));
                if (leave)
                    Key(box, Qt::Key_Tab);
                else
                    Key(box, Qt::Key_Up);
                ASSERT_EQ(asked.size(), 1);
                EXPECT_TRUE(asked[0].startsWith(QStringLiteral("เวลาไม่ถูกต้อง")));
                EXPECT_EQ(box->text(), QStringLiteral("08:31:00"));
                const int ring = i % 2;
                EXPECT_GE(App().State.ChartHour[size_t(ring)], 0);
                EXPECT_LE(App().State.ChartHour[size_t(ring)], 23);
            }
        }
    }

    window->panel().cmdThaiMap[2]->click();
    ASSERT_FALSE(App().View.TypedDateMode);
    asked.clear();
    const char* pickerDates[] = {"1/1/2147483647", "1/1/-2147483648", "2147483647/1/2500", "1/2147483647/2500",
                                 "99999999999999999999/1/2500", "1/1/2147483647+", "1/1/-2147483647-",
                                 "1/1/2147483647B", "32/13/2500"};
    window->dtPicker[0]->setValue(QDate(1980, 6, 15));
    const auto refusedOnce = [&] {
        EXPECT_EQ(asked.size(), 1);
        EXPECT_TRUE(!asked.isEmpty() && asked[0].startsWith(QStringLiteral("วันที่ไม่ถูกต้อง")));
        asked.clear();
    };
    for (const char* text : pickerDates) {
        SCOPED_TRACE(text);
        QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
        TypeInto(window->txtDate[0], QString::fromUtf8(text));
        Key(window->txtDate[0], Qt::Key_Tab);
        refusedOnce();
        EXPECT_EQ(window->dtPicker[0]->value(), QDate(1980, 6, 15));
        EXPECT_FALSE(App().View.TypedDateMode);
        EXPECT_FALSE(App().View.DateFromText);
    }
    // The picker's own box: a typed year beyond its range is not taken.
    auto* pickerText = window->dtPicker[0]->findChild<QLineEdit*>(QStringLiteral("text"));
    ASSERT_NE(pickerText, nullptr);
    for (const char* text : {"1/1/2147483647", "1/1/-2147483648"}) {
        pickerText->setFocus();
        pickerText->setText(QString::fromUtf8(text));   // pasted whole
        Key(pickerText, Qt::Key_Return);
        EXPECT_EQ(window->dtPicker[0]->value(), QDate(1980, 6, 15)) << text;
    }

    window->panel().cmdThaiMap[2]->click();
    ASSERT_TRUE(App().View.TypedDateMode);
    QLineEdit* typed = window->txtDate[2];
    typed->setFocus();
    TypeInto(typed, QStringLiteral("15/6/2000"));   // AD 1457, before the pickers
    Key(typed, Qt::Key_Tab);
    ASSERT_EQ(App().State.ChartYear[0], 1457);
    const char* typedDates[] = {"1/1/2147483647", "1/1/-2147483648", "1/1/2147483647J", "1/1/-2147483648G",
                                "1/1/2147483647=", "1/1/2147483647+", "1/1/-2147483647-", "1/1/99999",
                                "2147483647/2147483647/2000"};
    for (const char* text : typedDates) {
        SCOPED_TRACE(text);
        typed->setFocus();
        TypeInto(typed, QString::fromUtf8(text));
        Key(typed, Qt::Key_Tab);
        refusedOnce();
        EXPECT_EQ(App().State.ChartYear[0], 1457);
        EXPECT_TRUE(typed->text().endsWith(QStringLiteral("/2000"))) << typed->text().toStdString();
        EXPECT_TRUE(App().View.TypedDateMode);
    }
    // Stepping the largest year the box reads by a year keeps the ring's year as well.
    typed->setFocus();
    TypeInto(typed, QStringLiteral("1/1/9999999"));
    Key(typed, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(App().State.ChartYear[0], 1457);
    testsupport::LeaveTypedRows(window->panel());
    EXPECT_FALSE(App().View.TypedDateMode);
}

// The arrows in the date boxes: over a picker they step the picker's date (Shift: by
// month or year) under the old Thai year; in a typed-date frame Shift+Up steps the month
// without correcting the day and plain Up goes one day on through the day number.
TEST_F(MainWindowTest, DateBoxArrowsStepTheDate) {
    Activate(*window);
    window->dtPicker[0]->setValue(QDate(1941, 2, 15));
    QTest::mouseClick(window->panel().txtShowDate[0], Qt::LeftButton);
    QLineEdit* box = window->txtDate[0];
    ASSERT_TRUE(box->hasFocus());
    ASSERT_EQ(box->text(), QStringLiteral("15/2/2483"));
    window->RedrawLog.clear();
    Key(box, Qt::Key_Up);
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1941, 2, 16));
    EXPECT_EQ(box->text(), QStringLiteral("16/2/2483"));
    ASSERT_FALSE(window->RedrawLog.empty());
    EXPECT_EQ(window->RedrawLog.front(), 0);
    Key(box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1942, 2, 16));
    EXPECT_EQ(box->text(), QStringLiteral("16/2/2485"));
    Key(box, Qt::Key_Tab);   // leaving reads the box back to the same day
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1942, 2, 16));

    window->panel().cmdThaiMap[2]->click();
    QLineEdit* typed = window->txtDate[2];
    typed->setFocus();
    TypeInto(typed, QStringLiteral("31/1/2000"));
    window->RedrawLog.clear();
    Key(typed, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(typed->text(), QStringLiteral("31/02/2000"));
    ASSERT_FALSE(window->RedrawLog.empty());
    EXPECT_EQ(window->RedrawLog.front(), 0);
    Key(typed, Qt::Key_Up);   // 31 February 1457 is 3 March; one day on
    EXPECT_EQ(typed->text(), QStringLiteral("04/03/2000"));
    window->panel().cmdThaiMap[2]->click();
}

// New (Ctrl+N) after a transit elsewhere and at another date: the transit's data line
// and positions follow the date boxes (today, list position 1, Bangkok 13N45), not the
// transit that stood there before.
TEST_F(MainWindowTest, NewChartLeavesNoOldTransit) {
    const std::array<QString, 9> paris = {QStringLiteral("Paris, France"), QStringLiteral("48"), QStringLiteral("N"),
                                          QStringLiteral("52"), QStringLiteral("2"), QStringLiteral("E"),
                                          QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("0")};
    ASSERT_TRUE(window->entry().SetRingPlace(1, 78, paris));
    window->dtPicker[1]->setValue(QDate(2020, 1, 1));
    window->entry().RingDateChanged(1);
    ASSERT_TRUE(window->lblShowData[1]->text().contains(QStringLiteral("Paris")));
    ASSERT_NE(App().State.ChartPositions[1][engine::SU], App().State.ChartPositions[0][engine::SU]);

    // "ข้อมูลใหม่" (Ctrl+N).
    QAction* newChart = window->findChild<QAction*>(testsupport::WindowDriver::ArrayName("mnuFile", 0));
    ASSERT_NE(newChart, nullptr);
    ASSERT_EQ(newChart->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    newChart->trigger();
    EXPECT_EQ(window->dtPicker[1]->value(), testsupport::FixtureToday());
    EXPECT_EQ(window->cboPlace[1]->currentIndex(), 1);
    EXPECT_FALSE(window->lblShowData[1]->text().contains(QStringLiteral("Paris")));
    EXPECT_TRUE(window->lblShowData[1]->text().contains(QStringLiteral("กรุงเทพมหานคร")));
    EXPECT_NEAR(App().State.ChartPlaceLatitude[1], 13.75, 1e-9);
    // Both charts stand at one moment: the transit Sun is the radix Sun.
    EXPECT_EQ(App().State.ChartPositions[1][engine::SU], App().State.ChartPositions[0][engine::SU]);
}

// The tool context is bound to the wheel's roles the window was given: a stand-in
// bound later is what the windows made from then on get (the registry's context is
// made anew), the attached wheel comes back when it goes, and a role or services no
// one gives are the window's null wheel: it does nothing and answers "nothing shown",
// and the options window gets plain rows.
TEST_F(MainWindowTest, ToolContextBindsTheWheelGivenOrTheNullWheel) {
    const shellui::ToolContext* context = main().toolContext();
    ASSERT_TRUE(context);
    ASSERT_TRUE(tools().context());
    EXPECT_EQ(&tools().context()->picks, &context->picks) << "the registry serves this window";
    const shellui::WheelRoles attached = main().wheel();
    EXPECT_EQ(&context->marks, attached.marks);
    shellui::OptionWindowServices* services = main().optionServices();
    ASSERT_TRUE(services);
    EXPECT_EQ(&context->options, services);
    {
        testsupport::WheelSpy spy(main(), [](int) {});
        EXPECT_EQ(&main().toolContext()->marks, static_cast<shellui::WheelMarks*>(&spy));
        EXPECT_EQ(&tools().context()->marks, static_cast<shellui::WheelMarks*>(&spy));
        EXPECT_EQ(&tools().context()->composer, static_cast<shellui::ComposerCommands*>(&spy));
        EXPECT_EQ(&tools().context()->report, static_cast<shellui::ReportSink*>(&spy));
        EXPECT_EQ(&tools().context()->options, services) << "the options' part is not the wheel's";
    }
    EXPECT_EQ(main().wheel(), attached);
    EXPECT_EQ(&tools().context()->marks, attached.marks);

    // No wheel, no services: the null wheel in every role.
    main().SetWheel({});
    main().SetOptionServices(nullptr);
    const shellui::ToolContext& none = *tools().context();
    EXPECT_NE(&none.marks, attached.marks);
    EXPECT_FALSE(none.readout.GlyphShown(0, 0));
    EXPECT_FALSE(none.readout.GlyphColour(0, 0).isValid());
    EXPECT_FALSE(none.readout.RingAspectsChosen(0));
    EXPECT_EQ(none.readout.DirectedFirstFactor(), -1);
    EXPECT_EQ(none.formulaRow.FormulaServices(), nullptr);
    EXPECT_TRUE(none.formulaRow.FormulaText().isEmpty());
    EXPECT_FALSE(none.report.Available());
    EXPECT_EQ(none.options.MakeFormulaPage(nullptr).page, nullptr) << "tab 2 gets plain rows";
    const std::vector<int> redrawn = main().RedrawLog;
    none.redraw.RedrawRing(0);
    none.marks.HideMarkers();
    none.composer.GlyphDblClick(0, 0);
    EXPECT_EQ(main().RedrawLog, redrawn) << "the null wheel redraws nothing";
    main().SetWheel(attached);
    main().SetOptionServices(services);
    EXPECT_EQ(&tools().context()->marks, attached.marks);
}

// A long place name (60 letters, Thai and Latin) typed for each ring shows whole in
// the ring's data label, on further lines where the row is too narrow, with the sidereal
// zodiac's marker "Lahiri D:MM:SS" shown and without it. The marker stands over the
// right end of the label's first line, clear of the date written there, of the name
// row and of the other ring's marker; the label keeps clear of the rows under it.
TEST_F(MainWindowTest, ALongPlaceShowsWholeInTheDataLabelWithAndWithoutTheSiderealMarker) {
    shellui::ChartEntryPanel& panel = window->panel();
    const auto rect = [&](const QWidget* w) { return QRect(w->mapTo(&panel, QPoint(0, 0)), w->size()); };
    const QString places[2] = {QStringLiteral("ประจวบคีรีขันธ์ อำเภอบางสะพาน ตำบลกำเนิดนพคุณ บ้านหาดกรูดใต้"),
                               QStringLiteral("Llanfairpwllgwyngyll, Isle of Anglesey, Wales, UnitedKingdom")};
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(places[r].size(), 60);
        window->state().ChartPlaceFields[size_t(r)] = {places[r], QStringLiteral("13"), QStringLiteral("N"),
                                                       QStringLiteral("45"), QStringLiteral("100"), QStringLiteral("E"),
                                                       QStringLiteral("31"), QStringLiteral("7"), QStringLiteral("0")};
        // The typed place, as the atlas leaves it (its combo entry chosen quietly).
        const QSignalBlocker quiet(panel.cboPlace[size_t(r)]);
        panel.cboPlace[size_t(r)]->setCurrentIndex(engine::kBuiltInPlaceLast + 1);
    }
    window->dtPicker[1]->setValue(window->dtPicker[0]->value().addYears(3));
    for (int sidereal : {1, 0}) {
        SCOPED_TRACE(sidereal ? "with the sidereal marker" : "without it");
        window->state().Persession = sidereal;
        window->entry().RingDateChanged(0);
        window->entry().RingDateChanged(1);
        // The layouts settled, each cell's before the panel's.
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        panel.layout()->activate();
        for (int r = 0; r < 2; ++r) {
            QLabel* data = panel.lblShowData[size_t(r)];
            QLabel* marker = panel.lblPersession[size_t(r)];
            const QStringList lines = data->text().remove(u'\r').split(u'\n');
            ASSERT_EQ(lines.size(), 3) << data->text().toStdString();
            ASSERT_EQ(lines[1], places[r]);
            ASSERT_EQ(marker->isVisibleTo(&panel), sidereal == 1) << r;
            // Every line whole: the label is no wider than the panel, and its text, laid
            // out as the label lays it (wrapped where it wraps), fits inside it.
            const QRect at = rect(data);
            EXPECT_TRUE(panel.rect().contains(at)) << r << " " << at.x() << "+" << at.width();
            const QFontMetrics fm(data->font());
            const QRect box = data->contentsRect();
            const QRect need = fm.boundingRect(QRect(0, 0, data->wordWrap() ? box.width() : 100000, 100000),
                                               data->wordWrap() ? Qt::TextWordWrap : 0, data->text());
            EXPECT_LE(need.width(), box.width()) << r << ": the place " << places[r].toStdString();
            EXPECT_LE(need.height(), box.height()) << r << ": the place " << places[r].toStdString();
            // Nothing of the panel stands over the label but its marker.
            for (QWidget* other : panel.findChildren<QWidget*>()) {
                if (!other->isVisible() || other == marker || other->isAncestorOf(data) || data->isAncestorOf(other) ||
                    other == data || qobject_cast<QLayout*>(other) || other->parentWidget() != &panel)
                    continue;
                EXPECT_FALSE(rect(other).intersects(at)) << r << ": " << other->metaObject()->className() << " " << other->objectName().toStdString() << " at y " << rect(other).y() << ".." << rect(other).bottom() << ", the label " << at.y() << ".." << at.bottom();
            }
            if (!sidereal) continue;
            const QRect m = rect(marker);
            EXPECT_TRUE(panel.rect().contains(m)) << r;
            EXPECT_EQ(m.top(), at.top()) << r;
            EXPECT_GE(m.width(), marker->fontMetrics().horizontalAdvance(marker->text())) << r;
            EXPECT_GT(m.left(), at.left() + data->contentsRect().left() + fm.horizontalAdvance(lines[0])) << r << ": the date under it";
            for (const QWidget* other : {static_cast<QWidget*>(panel.txtName), static_cast<QWidget*>(panel.lblPersession[6]),
                                         static_cast<QWidget*>(panel.lblPersession[size_t(1 - r)])})
                EXPECT_FALSE(m.intersects(rect(other))) << r << " " << other->objectName().toStdString();
        }
    }
}

// A transit day step repaints the transit's data label, whose date changed, and not
// the radix label, whose text and width did not, nor the row around it. The window
// opens on a 1600 x 900 screen, where both data rows stand in the panel's scroll area.
class DataLabelPaintTest : public MainWindowTest {
protected:
    void SetUp() override {
        openingSize = shellui::OpeningSize(QRect(0, 0, 1600, 900), QSize());
        MainWindowTest::SetUp();
    }
};

TEST_F(DataLabelPaintTest, ADayStepRepaintsTheDataLabelWhoseDateChangedAlone) {
    shellui::ChartEntryPanel& panel = window->panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct PaintSpy : QObject {
        std::map<const QObject*, QRegion> painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted[watched] += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    QLabel* radix = panel.lblShowData[0];
    QLabel* transit = panel.lblShowData[1];
    QWidget* radixRow = radix->parentWidget();
    for (QObject* watched : {static_cast<QObject*>(radix), static_cast<QObject*>(transit), static_cast<QObject*>(radixRow)})
        watched->installEventFilter(&spy);
    // The transit ring on, three years after the birth.
    window->dtPicker[1]->setValue(window->dtPicker[0]->value().addYears(3));
    window->entry().RingDateChanged(1);
    QApplication::processEvents();
    ASSERT_FALSE(radix->text().trimmed().isEmpty());
    ASSERT_FALSE(transit->text().trimmed().isEmpty());
    for (QLabel* label : {radix, transit})
        ASSERT_TRUE(label->visibleRegion().contains(label->rect())) << label->objectName().toStdString() << " off screen";
    QLineEdit* transitDay = window->dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_TRUE(transitDay);

    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        spy.painted.clear();
        const QString radixText = radix->text(), transitText = transit->text();
        const QDate day = window->dtPicker[1]->value();
        // The Up arrow in the transit picker, as the keyboard gives it there.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(transitDay, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(transitDay, &release);
        QApplication::processEvents();
        ASSERT_EQ(window->dtPicker[1]->value(), day.addDays(1));
        ASSERT_NE(transit->text(), transitText);
        ASSERT_EQ(radix->text(), radixText);
        EXPECT_TRUE(spy.painted[transit].contains(transit->contentsRect())) << "the new date drawn";
        EXPECT_TRUE(spy.painted[radix].isEmpty()) << "radix label painted, height " << spy.painted[radix].boundingRect().height();
        EXPECT_TRUE(spy.painted[radixRow].isEmpty()) << "radix row painted, height " << spy.painted[radixRow].boundingRect().height();
    }
}

// The year label beside each picker holds its longest texts, the years before the era
// ("544 BC", "3001 BC", "32769 BC" the first year the typed frames take), without
// running into the picker or the time box.
TEST_F(MainWindowTest, TheYearLabelHoldsItsLongestYear) {
    shellui::ChartEntryPanel& panel = window->panel();
    panel.layout()->activate();
    const auto rect = [&](const QWidget* w) { return QRect(w->mapTo(&panel, QPoint(0, 0)), w->size()); };
    for (int r = 0; r < 2; ++r) {
        QLabel* year = panel.lblKorSor[size_t(r)];
        for (const char* text : {"544 BC", "3001 BC", "32769 BC", "10000"})
            EXPECT_LE(year->fontMetrics().horizontalAdvance(QString::fromLatin1(text)), year->contentsRect().width())
                << r << " " << text;
        EXPECT_FALSE(rect(year).intersects(rect(panel.dtPicker[size_t(r)]))) << r;
        EXPECT_FALSE(rect(year).intersects(rect(panel.txtTime[size_t(r)]))) << r;
        EXPECT_TRUE(panel.rect().contains(rect(panel.txtTime[size_t(r)]))) << r;
    }
}
