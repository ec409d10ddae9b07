// Every command answers: the commands whose result may be out of sight (a list
// that is hidden, a box scrolled away, a file written for another program) show it,
// or say in a message or in the status line that there was nothing to do, and a
// written file opens with the desktop's program, else in the browser tab, else the
// user hears that nothing here opens it. The save question's Enter saves.
#include "app/compose.h"
#include "listings/htmlpage.h"
#include "listings/midpointtree.h"
#include "platform/datafolder.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/browserpanel.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fileopening.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/statusline.h"
#include "shell/ui/windowhelpers.h"
#include "store/recent.h"
#include "store/personalformulas.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace shellui;

namespace {

class CommandAnswersTest : public testsupport::WindowFixture {
protected:
    void Start() override {
        velmarapp::RegisterLibraries();   // every library's commands, as the program has them
        WindowFixture::Start();
    }
    void TearDown() override {
        MenuCommands().Clear();
        WindowFixture::TearDown();
    }
    MainMenus& menus() { return *main().part<MainMenus>(); }
    PersonPanel& person() { return main().person(); }
    void Run(const char* menu, int index) {
        menus().RefreshItems();
        QAction* a = menus().Item(QString::fromLatin1(menu), index);
        ASSERT_TRUE(a && a->isEnabled()) << menu << index;
        a->trigger();
    }
    // A person of the fixture database loaded by a click on their row.
    void LoadPerson(const QString& name) {
        QTreeWidget* list = person().lvwPerson;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(2) != name) continue;
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << "no person " << name.toStdString();
    }
    QTextEdit* ReportPane() { return main().findChild<QTextEdit*>(QStringLiteral("rtfText")); }
    BrowserPanel& browser() { return *main().part<BrowserPanel>(); }
    // The desktop has no program for any file.
    void NoDesktopPrograms() {
        SetOpenHook([this](const QUrl& url) {
            tried << url;
            return false;
        });
    }
    QList<QUrl> tried;
};

// The commands, each with what the user sees afterwards: a message, a note in the
// status line, or its result in sight.
TEST_F(CommandAnswersTest, EachCommandShowsItsResultOrSaysWhyNot) {
    struct Case {
        const char* what;
        std::function<void()> before;
        const char* menu;
        int item;
        const char* message;   // the one message box shown; nullptr: none
        const char* status;    // the status line afterwards; nullptr: not looked at
        std::function<void()> after;
    } cases[] = {
        {"recent data, none kept", [this] { QFile::remove(store::RecentList::DefaultPath()); }, "mnuFile", 6,
         "ไม่พบข้อมูลล่าสุดจากการใช้ครั้งก่อน", nullptr, {}},
        {"recent data, one kept",
         [this] {
             LoadPerson(QStringLiteral("สมชาย ใจดี"));
             ASSERT_TRUE(main().RecentData.SaveRecentList(store::RecentList::DefaultPath()));
             main().RecentData.Clear();
         },
         "mnuFile", 6, nullptr, nullptr,
         [this] {
             EXPECT_FALSE(person().ListViewWorking->isHidden()) << "the list shows";
             EXPECT_EQ(person().ListViewWorking->topLevelItemCount(), 1);
         }},
        {"clear recent data, none", [this] { main().RecentData.Clear(); }, "mnuFile", 7, nullptr,
         "ไม่มีข้อมูลล่าสุดให้ล้าง", {}},
        {"clear recent data, two rows",
         [this] {
             LoadPerson(QStringLiteral("สมชาย ใจดี"));
             LoadPerson(QStringLiteral("สมหญิง รักเรียน"));
         },
         "mnuFile", 7, nullptr, "ล้างข้อมูลล่าสุดแล้ว 2 รายการ",
         [this] { EXPECT_TRUE(main().RecentData.isEmpty()); }},
        {"born today, nobody", [this] { main().entry().SetRingMoment(0, QDate(1990, 2, 2), QStringLiteral("08:00:00")); },
         "mnuFile", 9, "ไม่พบข้อมูลผู้ที่เกิดวันที่ 2 กุมภาพันธ์ ในฐานข้อมูล", nullptr,
         [this] { EXPECT_EQ(menus().SSTab2->currentIndex(), 5); }},
        {"born today, สมชาย on 5 January",
         [this] {
             menus().PersonListFilled = false;   // the data tab not opened yet
             main().entry().SetRingMoment(0, QDate(2000, 1, 5), QStringLiteral("08:00:00"));
         },
         "mnuFile", 9, nullptr, nullptr,
         [this] {
             EXPECT_EQ(menus().SSTab2->currentIndex(), 5);
             ASSERT_EQ(person().lvwPerson->topLevelItemCount(), 1) << "the day's list, not the newest persons";
             EXPECT_EQ(person().lvwPerson->topLevelItem(0)->text(2), QStringLiteral("สมชาย ใจดี"));
         }},
        {"transit place = birth place",
         [this] {
             main().entry().SelectRingPlace(0, 5);
             main().entry().SelectRingPlace(1, 1);
         },
         "mnuHide", 1, nullptr, nullptr,
         [this] {
             EXPECT_EQ(main().cboPlace[1]->currentIndex(), 5);
             EXPECT_EQ(StatusText(main()),
                       QStringLiteral("ตั้งสถานที่จร = สถานที่เกิด : ") + main().cboPlace[0]->currentText());
         }},
        {"save own formula, no point listed",
         [this] { main().findPart<searchui::HitListPanel>()->state.zavIzidado[0].clear(); }, "mnuHide", 4,
         "ยังไม่ได้เลือกสมการ ไม่มีสมการให้บันทึก", nullptr, {}},
        {"own formulas to the report pane, none shown",
         [this] { ReportPane()->setPlainText(QStringLiteral("รายงานเดิม")); }, "mnuAnalysis", 25,
         "ไม่มีสมการกำหนดเองที่แสดงบนดวง ไม่มีข้อมูลให้อ่าน", nullptr,
         [this] { EXPECT_EQ(ReportPane()->toPlainText(), QStringLiteral("รายงานเดิม")) << "the pane is kept"; }},
        {"own formulas to the browser, none shown", {}, "mnuAnalysis", 26,
         "ไม่มีสมการกำหนดเองที่แสดงบนดวง ไม่มีข้อมูลให้อ่าน", nullptr, [this] { EXPECT_TRUE(opened.isEmpty()); }},
        {"midpoint tree, the desktop opens it", {}, "mnuTool", 13, nullptr, nullptr,
         [this] {
             ASSERT_EQ(opened.size(), 1);
             EXPECT_EQ(opened[0], QUrl::fromLocalFile(listings::HtmlPagePath(platform::DataFolder(),
                                                                             listings::kPersonalListingPage)));
         }},
        {"midpoint table, no program on the desktop", [this] { NoDesktopPrograms(); }, "mnuTool", 14, nullptr,
         nullptr,
         [this] {
             EXPECT_EQ(tried.size(), 1) << "the desktop was asked first";
             EXPECT_EQ(browser().RequestedUrl(), QUrl::fromLocalFile(listings::HtmlPagePath(
                                                     platform::DataFolder(), listings::kPersonalListingPage)));
             EXPECT_EQ(browser().SSTab3->currentIndex(), 2) << "the browser tab is in front";
             EXPECT_FALSE(browser().brwWebBrowser->toPlainText().isEmpty());
         }},
        {"about box, its site with no browser", [this] { NoDesktopPrograms(); }, "mnuHelp", 0, nullptr, nullptr,
         [this] {
             QWidget* about = nullptr;
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (w->inherits("shellui::frmSplash") && w->isVisible()) about = w;
             ASSERT_NE(about, nullptr);
             auto* site = about->findChild<QWidget*>(QStringLiteral("lblWebsite(0)"));
             ASSERT_NE(site, nullptr);
             QTest::mouseClick(site, Qt::LeftButton);
             ASSERT_EQ(asked.size(), 1);
             EXPECT_TRUE(asked[0].startsWith(QStringLiteral("เปิดเว็บไซต์ไม่ได้: ไม่พบเว็บเบราว์เซอร์ของเครื่องนี้")));
             about->close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        if (c.before) c.before();
        asked.clear();
        opened.clear();
        Run(c.menu, c.item);
        EXPECT_EQ(asked, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        if (c.status) {
            EXPECT_EQ(StatusText(main()), QString::fromUtf8(c.status));
        }
        if (c.after) c.after();
        SetOpenHook([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
}

// A note in the status line speaks of what is in sight: New (the File item and the
// first button of Toolbar1) and the list of the persons born today, found or not,
// leave no note of an earlier command behind.
TEST_F(CommandAnswersTest, NewAndBornTodayLeaveNoOlderNote) {
    const auto bornOn = [this](const QDate& day) {
        main().entry().SetRingMoment(0, day, QStringLiteral("08:00:00"));
        Run("mnuFile", 9);
    };
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"File, new", [this] { Run("mnuFile", 0); }},
        {"Toolbar1, new",
         [this] {
             QWidget* button = main().Toolbar1->widgetForAction(main().Toolbar1Buttons[1]);
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"born today, สมชาย", [&] { bornOn(QDate(2000, 1, 5)); }},
        {"born today, nobody", [&] { bornOn(QDate(1990, 2, 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        main().entry().SelectRingPlace(0, 5);
        main().entry().SelectRingPlace(1, 1);
        Run("mnuHide", 1);   // the transit place taken: a note
        ASSERT_FALSE(StatusText(main()).isEmpty());
        c.run();
        EXPECT_EQ(StatusText(main()), QString());
    }
}

// The shortcut menu's save of the listed point for a stored person: the question,
// then the saved formula in the status line; after No the status says it was not
// saved and the table is as it was.
TEST_F(CommandAnswersTest, SaveOwnFormulaSaysWhatBecameOfIt) {
    LoadPerson(QStringLiteral("สมชาย ใจดี"));
    const QString label = main().findPart<searchui::HitListPanel>()->state.zavIzidado[0];
    ASSERT_FALSE(label.isEmpty()) << "a point is listed";
    const qsizetype before = store::ListPersonalFormulas(1, 0).size();
    answer = QMessageBox::No;
    Run("mnuHide", 4);
    EXPECT_EQ(asked.value(0), QStringLiteral("บันทึกสมการนี้ ?"));
    EXPECT_EQ(StatusText(main()), QStringLiteral("ยังไม่ได้บันทึกสมการ ") + label);
    EXPECT_EQ(store::ListPersonalFormulas(1, 0).size(), before);
    answer = QMessageBox::Yes;
    Run("mnuHide", 4);
    EXPECT_EQ(StatusText(main()), QStringLiteral("บันทึกสมการ ") + label + QStringLiteral(" แล้ว"));
    EXPECT_EQ(store::ListPersonalFormulas(1, 0).size(), before + 1);
}

// "Yes, open it" after an export: the desktop's program when there is one, else the
// browser tab shows the written text; a file the tab cannot show (a picture) is
// named with the reason.
TEST_F(CommandAnswersTest, WrittenFilesOpenInTheBrowserTabOrSayWhyNot) {
    const QString path = QDir(platform::DataFolder()).filePath(QStringLiteral("list.csv"));
    QFile::remove(path);
    SetSaveFileHook([&path](const SaveFileRequest&) { return path; });
    const ExportWriter write = [](const QString& to) {
        QFile f(to);
        const bool ok = f.open(QIODevice::WriteOnly) && f.write("A,B\r\n1,2\r\n") > 0;
        return listings::ExportOutcome{ok, to, QString()};
    };
    answer = QMessageBox::Yes;
    NoDesktopPrograms();
    EXPECT_EQ(SaveExportDialog(&main(), QStringLiteral("Export"), write), ExportEnd::Written);
    SetSaveFileHook({});
    EXPECT_EQ(tried, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(browser().RequestedUrl(), QUrl::fromLocalFile(path));
    EXPECT_EQ(browser().brwWebBrowser->toPlainText(), QStringLiteral("A,B\n1,2\n"));

    asked.clear();
    const QString picture = QDir(platform::DataFolder()).filePath(QStringLiteral("TempPic.bmp"));
    EXPECT_EQ(OpenWrittenFile(&main(), picture), FileOpened::Nothing);
    EXPECT_EQ(asked, QStringList{QStringLiteral("เปิดไฟล์ไม่ได้: ไม่พบโปรแกรมสำหรับเปิดไฟล์ .bmp ของเครื่องนี้\r\n"
                                                "ไฟล์บันทึกไว้ที่ ") +
                                 QDir::toNativeSeparators(picture)});
}

// The save question of the File menu: Enter answers Yes and the person is stored;
// after No the status line says nothing was saved.
TEST_F(CommandAnswersTest, SaveQuestionTakesEnterAsYesAndNoIsReported) {
    main().panel().txtName->setText(QStringLiteral("ทดสอบ เอนเทอร์"));
    // The real message box this time, answered with Enter as soon as it shows.
    SetIconMessageHook({});
    QString question;
    QMessageBox::StandardButton preset = QMessageBox::NoButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->text();
        preset = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    });
    Run("mnuFile", 4);
    SetIconMessageHook([this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons) {
        asked << text;
        return buttons.testFlag(answer) ? answer : QMessageBox::Ok;
    });
    EXPECT_EQ(question, QStringLiteral("ต้องการบันทึกข้อมูลของ ทดสอบ เอนเทอร์ ?"));
    EXPECT_EQ(preset, QMessageBox::Yes);
    EXPECT_GT(store::FindPersonIDByName(QStringLiteral("ทดสอบ เอนเทอร์")), 0) << "Enter saved";

    main().panel().txtName->setText(QStringLiteral("ทดสอบ ไม่บันทึก"));
    answer = QMessageBox::No;
    Run("mnuFile", 4);
    EXPECT_EQ(store::FindPersonIDByName(QStringLiteral("ทดสอบ ไม่บันทึก")), 0);
    EXPECT_EQ(StatusText(main()), QStringLiteral("ยังไม่ได้บันทึกข้อมูลของ ทดสอบ ไม่บันทึก"));
}

}  // namespace
