// The listings in the main window: menu commands writing their pages into the data
// folder and showing them, and the day's Sun leaving the birth data as it was.
#include "listings/ui/frmbrowser.h"
#include "listings/ui/listingcommands.h"
#include "platform/datafolder.h"
#include "platform/leftovers.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/menureports.h"
#include "test_support.h"
#include "window_fixture.h"

#include "store/database.h"

#include <QAction>
#include <QSqlQuery>
#include <QFile>
#include <QTextBrowser>
#include <QTextEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <utility>

using namespace testsupport;

namespace {

class ListingWindow : public WindowFixture {
protected:
    void Start() override {
        listingsui::RegisterListingToolWindows(tools());
        listingsui::RegisterListingCommands(shellui::MenuCommands());
        WindowFixture::Start();
    }
    QAction* item(const char* menu, int index) {
        return main().part<shellui::MainMenus>()->Item(QString::fromLatin1(menu), index);
    }
    static QByteArray page(const char* name) {
        QFile f(platform::DataFolder() + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".html"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(ListingWindow, DailySunPicturesShowThePageAndKeepTheBirthData) {
    const engine::ChartView before = main().view();
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    const engine::Angle mc = main().state().ChartPositions[0][engine::MC];

    QAction* daily = item("mnuTool", 10);
    ASSERT_NE(daily, nullptr);
    main().part<shellui::MainMenus>()->RefreshItems();
    ASSERT_TRUE(daily->isEnabled());
    daily->trigger();

    // The page is written and the program's browser shows it.
    const QByteArray bytes = page("Planetary");
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.contains("charset=tis-620"));
    auto* browser = tools().WindowAs<listingsui::frmBrowser>(QStringLiteral("frmBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->brwWebBrowser->toPlainText().contains(QStringLiteral("พระเคราะห์สนธิประจำวัน")));
    EXPECT_TRUE(listingsui::BrowserPageName().isEmpty());
    // The report pane got the heading.
    EXPECT_TRUE(listingsui::ReportPane(main())->toPlainText().contains(QStringLiteral("(อาทิตย์จรประจำวัน)")));

    // A second page while the window is open is shown at once, not the old one.
    ASSERT_TRUE(listingsui::ExportMeaningsHtml(main()));
    EXPECT_TRUE(browser->PagePath().endsWith(QStringLiteral("/Midpoint.html")));
    EXPECT_FALSE(browser->brwWebBrowser->toPlainText().contains(QStringLiteral("พระเคราะห์สนธิประจำวัน")));

    // The birth date, time and chart are as they were.
    EXPECT_EQ(main().view().DTPicker[0], before.DTPicker[0]);
    EXPECT_EQ(main().view().txtTime[0], before.txtTime[0]);
    EXPECT_EQ(main().state().ChartPositions[0][engine::SU], sun);
    EXPECT_EQ(main().state().ChartPositions[0][engine::MC], mc);
}

// With the typed rows open the page is still the chart of the birth picker's day:
// the transit typed alone (15/03/1800B, read as AD 1257) leaves the birth on a picker
// day, and the page opens, also after a new chart. A typed birth the picker cannot hold
// (AD 1257) has no picker day to read: the user is told why, and no page opens.
TEST_F(ListingWindow, DailySunPicturesWithTheTypedRowsOpen) {
    testsupport::WindowDriver drive(&main());
    QTest::mouseClick(main().panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(drive.type(QStringLiteral("txtDate(1)"), QStringLiteral("15/03/1800B")));
    ASSERT_TRUE(main().view().TypedDateMode);
    main().panel().cmdThaiMap[5]->click();
    ASSERT_EQ(main().state().ChartYear[1], 1257);

    QAction* daily = item("mnuTool", 10);
    ASSERT_NE(daily, nullptr);
    main().part<shellui::MainMenus>()->RefreshItems();
    const auto pageShown = [&] {
        auto* browser = tools().WindowAs<listingsui::frmBrowser>(QStringLiteral("frmBrowser"));
        return browser && browser->isVisible() &&
               browser->brwWebBrowser->toPlainText().contains(QStringLiteral("พระเคราะห์สนธิประจำวัน"));
    };
    const auto closePage = [&] {
        if (auto* browser = tools().WindowAs<listingsui::frmBrowser>(QStringLiteral("frmBrowser"))) browser->close();
    };
    asked.clear();
    daily->trigger();
    EXPECT_TRUE(pageShown());
    EXPECT_TRUE(asked.isEmpty());
    closePage();

    main().part<shellui::MainMenus>()->Item(QStringLiteral("mnuFile"), 0)->trigger();   // a new chart
    asked.clear();
    daily->trigger();
    EXPECT_TRUE(pageShown()) << "after a new chart";
    closePage();

    ASSERT_TRUE(drive.type(QStringLiteral("txtDate(2)"), QStringLiteral("15/03/1800B")));
    main().panel().cmdThaiMap[4]->click();
    ASSERT_EQ(main().state().ChartYear[0], 1257);
    asked.clear();
    daily->trigger();
    EXPECT_FALSE(pageShown());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), shell::kDailySunTypedDayText);
}

TEST_F(ListingWindow, MidpointTreePageIsWrittenAndOpened) {
    QAction* trees = item("mnuTool", 12);
    ASSERT_NE(trees, nullptr);
    main().part<shellui::MainMenus>()->RefreshItems();
    ASSERT_TRUE(trees->isEnabled());
    trees->trigger();
    const QByteArray bytes = page("PersonalListing");
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.contains("Integrated Midpoint Trees for Personal Points"));
    EXPECT_EQ(bytes.count("<table width='260'"), 9);   // AR MC AS SU MO NO JU SA PO
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(opened.last().toLocalFile().endsWith(QStringLiteral("PersonalListing.html")));
}

// A pipe at the page's name: the message says why, as every page writer says it.
TEST_F(ListingWindow, MidpointTreeSaysWhyAPipeAtThePagesNameIsNotWritten) {
    const QString path = platform::DataFolder() + QStringLiteral("/PersonalListing.html");
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    main().part<shellui::MainMenus>()->RefreshItems();
    const qsizetype openedBefore = opened.size();
    asked.clear();
    item("mnuTool", 12)->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ หน้าเดิมยังอยู่ครบ\r\n").arg(path) + platform::kNotAFileText);
    EXPECT_EQ(opened.size(), openedBefore);
    QFile::remove(path);
}

// A device at the page's name (a node as /dev/null, or a link to it) is refused as a
// pipe is: nothing is written into it, nothing is opened, and the message says why;
// never reported as written.
TEST_F(ListingWindow, MidpointTreeRefusesADeviceAtThePagesNameAsAPipe) {
    const QString path = platform::DataFolder() + QStringLiteral("/PersonalListing.html");
    for (const testsupport::DeviceAtName& device : testsupport::DevicesAtName()) {
        SCOPED_TRACE(device.what);
        QFile::remove(path);
        if (!device.make(path)) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "cannot make " << device.what << " (a node needs root)";
            continue;
        }
        main().part<shellui::MainMenus>()->RefreshItems();
        const qsizetype openedBefore = opened.size();
        asked.clear();
        item("mnuTool", 12)->trigger();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ หน้าเดิมยังอยู่ครบ\r\n").arg(path) + platform::kNotAFileText);
        EXPECT_EQ(opened.size(), openedBefore);
        QFile::remove(path);
    }
}

TEST_F(ListingWindow, AspectTodayRowsAreSavedWithoutMovingTheBirthDate) {
    // The run belongs to the hidden mode's Tool item 17.
    QAction* aspectToday = item("mnuTool", 17);
    ASSERT_NE(aspectToday, nullptr);
    main().part<shellui::MainMenus>()->ShowHiddenItems(true);
    main().part<shellui::MainMenus>()->RefreshItems();
    EXPECT_TRUE(aspectToday->isVisible() && aspectToday->isEnabled());
    const int32_t birth = main().view().DTPicker[0];
    const QString time = main().view().txtTime[0];
    QSqlQuery(store::UserDb()).exec(QStringLiteral("DROP TABLE IF EXISTS AspectToday"));
    EXPECT_EQ(listingsui::ListAspectToday(main(), 1, 3), 3);
    EXPECT_EQ(main().view().DTPicker[0], birth);
    EXPECT_EQ(main().view().txtTime[0], time);
    QSqlQuery q(store::UserDb());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT SerialDate, formula, detail FROM AspectToday ORDER BY ID")));
    for (int d = 1; d <= 3; ++d) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), birth + d);
        EXPECT_TRUE(q.value(1).toString().startsWith(QStringLiteral("SU")));
        EXPECT_FALSE(q.value(1).toString().contains(QStringLiteral("MC")));
        EXPECT_TRUE(q.value(2).toString().contains(QStringLiteral("(อาทิตย์จรประจำวัน)")));
    }
    EXPECT_FALSE(q.next());
}

TEST_F(ListingWindow, AspectTodayRowTheDatabaseRefusesIsReported) {
    QSqlQuery q(store::UserDb());
    q.exec(QStringLiteral("DROP TABLE IF EXISTS AspectToday"));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE VIEW AspectToday AS SELECT 1 AS ID")));
    EXPECT_EQ(listingsui::ListAspectToday(main(), 0, 2), 0);
    ASSERT_EQ(asked.size(), 1);   // one report, and the run ends there
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("บันทึกตาราง AspectToday ไม่ได้")));
    q.exec(QStringLiteral("DROP VIEW AspectToday"));
}
