// The main window against fresh fixture databases and settings.
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "store/backup.h"
#include "store/seed.h"
#include "engine/ephemeris.h"
#include "test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QUrl>
#include <QFrame>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace shellui;

namespace {
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(testsupport::DataFolder(), &error)) << error.toStdString();
        shell::RegDeleteKey(shell::OptionKey);
        App().Version = shell::BuildVersionTexts(1, 0, 1);
        App().SplashShown = false;
        SetMessageHook([this](const QString& text, QMessageBox::StandardButtons buttons) {
            asked << text;
            return buttons.testFlag(answer) ? answer : QMessageBox::Ok;
        });
        SetOpenHook([this](const QUrl& url) {
            opened << url;
            return true;
        });
        App().Options.BackupData = 0;
        QFile::remove(store::RecentList::DefaultPath());
        QDir(store::BackupFolder()).removeRecursively();
        window = std::make_unique<divAdudozu>(App().State, App().View);
        window->Load();
    }
    void TearDown() override {
        SetMessageHook({});
        SetOpenHook({});
        window.reset();
    }
    // A new window on the same settings, as at the next start.
    std::unique_ptr<divAdudozu> Restart() {
        auto next = std::make_unique<divAdudozu>(App().State, App().View);
        next->Load();
        return next;
    }
    std::unique_ptr<divAdudozu> window;
    QStringList asked;
    QList<QUrl> opened;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
};
}  // namespace

TEST_F(MainWindowTest, PanelControlsCarryTheirNames) {
    for (const char* name : {"DTPicker(0)", "DTPicker(1)", "txtDate(3)", "txtTime(2)", "cboPlace(1)", "picStar",
                             "FramePlace(3)", "cmdThaiMap(5)", "txtShowDate(1)", "lblKorSor(0)"})
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(window->picStar->size(), QSize(500, 500));
    EXPECT_EQ(window->cboPlace[0]->count(), 79);
    EXPECT_EQ(window->cboPlace[0]->itemText(78), QStringLiteral("พิกัดประเทศไทย"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmar 1.0.01"));
}

TEST_F(MainWindowTest, TypedBuddhistDateRecomputesTheRadix) {
    window->txtDate[0]->setText(QStringLiteral("15/2/2483"));
    window->txtTime[0]->setText(QStringLiteral("12:00"));
    window->RedrawLog.clear();
    window->txtDate_LostFocus(0);
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1941, 2, 15));
    EXPECT_EQ(window->txtDate[0]->text(), QStringLiteral("15/2/2483"));   // the year as typed
    EXPECT_TRUE(window->txtDate[0]->isHidden());
    EXPECT_EQ(window->txtShowDate[0]->text(), QStringLiteral("15 กุมภาพันธ์ 2484"));
    EXPECT_EQ(window->lblKorSor[0]->text(), QStringLiteral("1941"));
    ASSERT_FALSE(window->RedrawLog.empty());
    EXPECT_EQ(window->RedrawLog.front(), 0);
    // swetest -b15.2.1941 -ut5:00 -p0 -true: Sun 326.1410473 (12:00 at zone 7).
    EXPECT_NEAR(App().State.ChartPositions[0][engine::SU], 326.1410473 * 3600, 2);
    EXPECT_EQ(window->txtTime[0]->text(), QStringLiteral("12:00:00"));
}

TEST_F(MainWindowTest, EarlyDatesSwitchToTheTypedFrames) {
    window->txtDate[0]->setText(QStringLiteral("1/1/2100"));
    window->txtDate_LostFocus(0);
    EXPECT_TRUE(App().View.TypedDateMode);
    EXPECT_FALSE(window->FramePlace[2]->isHidden());
    EXPECT_EQ(window->txtDate[2]->text(), QStringLiteral("1/1/2100"));
    // A birth date that fits the pickers again leaves the typed mode.
    window->txtDate[2]->setText(QStringLiteral("1/1/2500"));
    window->txtDate_LostFocus(2);
    EXPECT_FALSE(App().View.TypedDateMode);
    EXPECT_EQ(window->dtPicker[0]->value(), QDate(1957, 1, 1));
}

TEST_F(MainWindowTest, PlaceTypeAheadAndUserPlace) {
    QComboBox* combo = window->cboPlace[0];
    window->cboPlace_GotFocus(0);
    for (QChar ch : QStringLiteral("กร")) {
        ASSERT_TRUE(window->cboPlace_KeyPress(0, ch));
        window->cboPlace_Change(0);
    }
    EXPECT_TRUE(combo->currentText().startsWith(QStringLiteral("กร"))) << combo->currentText().toStdString();
    // A Latin letter is refused with the keyboard notice.
    EXPECT_FALSE(window->cboPlace_KeyPress(0, QChar(u'a')));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(window->PlaceTypedPrefix.isEmpty());

    window->RedrawLog.clear();
    window->SelectPlace(0, 78);
    EXPECT_FALSE(window->FramePlace[0]->isHidden());
    EXPECT_TRUE(window->RedrawLog.empty());   // nothing to compute before a place is entered
    App().State.ChartPlaceFields[0] = {QStringLiteral("เชียงใหม่"), "18", "N", "47", "98", "E", "59", "7", "0"};
    window->SetPlaceLabel(0, QStringLiteral("เชียงใหม่"));
    ASSERT_FALSE(window->RedrawLog.empty());
    EXPECT_NEAR(App().State.ChartPlaceLatitude[0], 18 + 47 / 60.0, 1e-9);
    EXPECT_EQ(window->FindPlaceId(0), 79);
}

TEST_F(MainWindowTest, SessionSurvivesARestart) {
    window->txtName->setText(QStringLiteral("สมชาย"));
    window->dtPicker[0]->setValue(QDate(1975, 6, 1));
    window->txtTime[0]->setText(QStringLiteral("06:30:00"));
    window->imgGender_Click();   // 2 -> 0
    window->SelectPlace(1, 78);
    App().State.ChartPlaceFields[1] = {QStringLiteral("บ้าน"), "13", "N", "45", "100", "E", "31", "7", "0"};
    window->lblShow[1]->setText(QStringLiteral("งานแต่ง"));
    answer = QMessageBox::Yes;
    EXPECT_TRUE(window->QueryUnload());
    window.reset();

    auto next = Restart();
    next->LoadSession(0);
    next->LoadSession(1);
    EXPECT_EQ(next->txtName->text(), QStringLiteral("สมชาย"));
    EXPECT_EQ(next->dtPicker[0]->value(), QDate(1975, 6, 1));
    EXPECT_EQ(next->txtTime[0]->text(), QStringLiteral("06:30:00"));
    EXPECT_EQ(next->CurrentGender, 0);
    EXPECT_EQ(next->cboPlace[1]->currentIndex(), 78);
    EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("บ้าน"));
    EXPECT_EQ(next->lblShow[1]->text(), QStringLiteral("งานแต่ง"));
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

TEST(Splash, SixtyTicksBringUpTheMainWindow) {
    App().SplashShown = false;
    App().Version = shell::BuildVersionTexts(1, 0, 1);
    auto* splash = new frmSplash();
    QPointer<frmSplash> alive(splash);
    splash->Load();
    splash->timer()->stop();   // ticks are driven by hand
    for (int n = 1; n < 60; ++n) splash->Timer1_Timer();
    EXPECT_FALSE(App().MainWindow);
    splash->Timer1_Timer();
    ASSERT_TRUE(App().MainWindow);
    EXPECT_TRUE(App().MainWindow->isVisible());
    EXPECT_TRUE(App().SplashShown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    delete App().MainWindow.data();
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
    window->cmdThaiMap_Click(2);
    ASSERT_TRUE(App().View.TypedDateMode);
    for (auto c : cases) {
        window->txtDate[2]->setText(QString::fromLatin1(c.text));
        window->txtTime[2]->setText(QStringLiteral("12:00:00"));
        window->txtDate_LostFocus(2);
        EXPECT_EQ(App().State.ChartYear[0], c.year) << c.text;
        EXPECT_EQ(App().State.ChartMonth[0], c.month) << c.text;
        EXPECT_EQ(App().State.ChartDay[0], c.day) << c.text;
        window->RedrawLog.clear();
        window->cmdThaiMap_Click(4);   // the frame's OK button
        ASSERT_FALSE(window->RedrawLog.empty()) << c.text;
        EXPECT_EQ(window->RedrawLog.front(), 0) << c.text;
        EXPECT_NEAR(App().State.ChartPositions[0][engine::SU], c.sun * 3600, 2) << c.text;
    }
    window->cmdThaiMap_Click(2);
    EXPECT_FALSE(App().View.TypedDateMode);
}

// A stored person comes back with its number, note and events; a stored event
// name finds its event.
TEST_F(MainWindowTest, SessionOfAStoredPersonFindsItsRecords) {
    window->txtName->setText(QStringLiteral("สมชาย ใจดี"));
    window->lblShow[1]->setText(QStringLiteral("แต่งงาน"));
    window->SaveSession();
    auto next = Restart();
    next->LoadSession(0);
    EXPECT_EQ(next->txtPersonID->text(), QStringLiteral("1"));
    ASSERT_EQ(next->lvwPersonJorn->topLevelItemCount(), 2);
    EXPECT_EQ(next->lvwPersonJorn->topLevelItem(0)->text(0), QStringLiteral("เริ่มงานใหม่"));
    next->LoadSession(1);
    EXPECT_EQ(next->txtJornID->text(), QStringLiteral("2"));

    // An apostrophe in the stored label is a value like any other.
    next->txtName->setText(QStringLiteral("O'Neil"));
    next->lblShow[1]->setText(QStringLiteral("it's"));
    next->SaveSession();
    next->LoadSession(0);
    EXPECT_EQ(next->txtPersonID->text(), QStringLiteral("0"));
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
    } cases[] = {
        {false, QMessageBox::Cancel, 1, false, false, false, true},
        {true, QMessageBox::Cancel, 1, false, false, false, true},
        {false, QMessageBox::No, 0, false, true, false, false},
        {false, QMessageBox::Yes, 1, true, true, true, false},
        {true, QMessageBox::No, 0, false, false, false, false},
        {true, QMessageBox::Yes, 2, true, false, true, false},   // any non-zero backup option is on
    };
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.fileMenu ? "file menu " : "close ") << c.answer);
        shell::RegDeleteValue(shell::OptionKey, QStringLiteral("RadixData"));
        QFile::remove(store::RecentList::DefaultPath());
        QDir(store::BackupFolder()).removeRecursively();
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
        // Only the File menu's way out closes the connections.
        EXPECT_EQ(store::IsOpen(store::Db::User), !(c.fileMenu && !c.running));
        answer = QMessageBox::No;
    }
}
