// The report pane's sub-tabs and the panel browser: the maker's pages and the update
// check through the address setting, the loading label and its timers, a page that
// cannot be had, the what's-new page after an upgrade, and the Help menu's manual
// and web items when the desktop has nothing to open them with.
#include "shell/registry.h"
#include "shell/startup.h"
#include "shell/ui/browserpanel.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/webpages.h"
#include "platform/datafolder.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace shellui;
using testsupport::WindowDriver;

namespace {

// A web server on this machine: it answers every request with `answer`, or keeps the
// request waiting when the answer is empty. It records the requested paths.
class LocalServer : public QObject {
public:
    QByteArray answer;
    QStringList requested;
    LocalServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    const QByteArray request = s->readAll();
                    requested << QString::fromLatin1(request.split(' ').value(1));
                    if (answer.isEmpty()) return;
                    s->write(answer);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/news").arg(server_.serverPort()); }

private:
    QTcpServer server_;
};

QByteArray HttpAnswer(const QByteArray& type, const QByteArray& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

// A closed port: the connection is refused at once.
const QString kUnreachable = QStringLiteral("http://127.0.0.1:9/news");

class BrowserTest : public testsupport::WindowFixture {
protected:
    void TearDown() override {
        MenuCommands().Clear();
        WindowFixture::TearDown();
    }
    BrowserPanel& browser() { return *main().part<shellui::BrowserPanel>(); }
    QString pageText() { return browser().brwWebBrowser->toPlainText(); }
    // The subdetail is the rest of the query: the update texts carry their own "&revision=".
    static QString subdetailOf(const QUrl& url) {
        const QString query = url.query(QUrl::FullyDecoded);
        return query.startsWith(QLatin1String("subdetail=")) ? query.mid(10) : QString();
    }
    static void SetAddress(const QString& address) {
        shell::RegSetString(shell::OptionKey, shell::kWebPageAddressSetting, address);
    }
    static QByteArray SettingsFile() {
        QFile f(shell::RegistryFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

// The address: a setting with a placeholder default that names no real host; each page
// asks it for one subdetail; anything but http(s) goes nowhere.
TEST(WebPages, AddressAndSubdetail) {
    EXPECT_TRUE(shell::kDefaultWebPageAddress.contains(QStringLiteral(".example/")));
    const struct { const char* address; const char* subdetail; const char* url; } cases[] = {
        {"https://a.example/news", "home", "https://a.example/news?subdetail=home"},
        {"https://a.example/news", "checkversion&revision=2.0.07", "https://a.example/news?subdetail=checkversion&revision=2.0.07"},
        {"https://a.example/p?lang=th", "update&revision=1.0.01", "https://a.example/p?lang=th&subdetail=update&revision=1.0.01"},
        {"http://a.example/n", "a b#c", "http://a.example/n?subdetail=a%20b%23c"},
        {"file:///etc/passwd", "home", ""},
        {"javascript:alert(1)", "home", ""},
        {"news", "home", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::MakerPageUrl(QLatin1String(c.address), QLatin1String(c.subdetail)).toString(QUrl::FullyEncoded),
                  QLatin1String(c.url))
            << c.address << " " << c.subdetail;
    EXPECT_EQ(shell::MenuCheckSubdetail(QStringLiteral("2.0.07")), QStringLiteral("checkversion&autocheck=1&revision=2.0.07"));
    EXPECT_EQ(shell::AutoCheckSubdetail(QStringLiteral("2.0.07")), QStringLiteral("checkversion&revision=2.0.07"));
}

// SSTab3 holds the report pane on its first tab and the browser on its third; the
// browser starts blank with the loading label hidden, and the reports still come to
// the front on the report tab.
TEST_F(BrowserTest, SubTabsHoldTheReportAndTheBrowser) {
    WindowDriver d(&main());
    auto* tabs = d.find<QTabWidget>(QStringLiteral("SSTab3"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    auto* report = d.find<QTextEdit>(QStringLiteral("rtfText"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(report));
    EXPECT_TRUE(tabs->widget(2)->isAncestorOf(browser().brwWebBrowser));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(pageText().isEmpty());
    EXPECT_FALSE(browser().lblChkOrb4->isVisible());
    for (int i = 4; i <= 7; ++i) EXPECT_FALSE(browser().Timer1[size_t(i)]->isActive()) << i;
    EXPECT_FALSE(browser().Timer1[5]->isActive()) << "the automatic check is off by default";

    // A report run from the Analysis menu's point report brings the report tab back.
    tabs->setCurrentIndex(2);
    MainMenus& menus = *main().part<shellui::MainMenus>();
    menus.pointReport.showReport();
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// Each button of the web page bar loads the maker's page with its subdetail from the
// address setting, showing the loading label while it loads; an address that cannot
// be reached is said plainly on the page and changes no setting.
TEST_F(BrowserTest, WebPageBarLoadsTheMakersPages) {
    SetAddress(kUnreachable);
    const QByteArray settings = SettingsFile();
    const char* subdetails[9] = {nullptr, "home", "webboard", "feature", nullptr, "youtube", "news", "astrodata", "astrotheme"};
    WindowDriver d(&main());
    browser().ShowBrowser();
    for (int b = 1; b <= 8; ++b) {
        QWidget* button = browser().Toolbar4->widgetForAction(browser().Toolbar4Buttons[size_t(b)]);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        const QString expected = b == 4 ? QStringLiteral("update&revision=") + App().Version.RevisionText
                                        : QLatin1String(subdetails[b]);
        EXPECT_EQ(subdetailOf(browser().RequestedUrl()), expected) << b;
        EXPECT_EQ(browser().RequestedUrl().port(), 9);
        QTRY_VERIFY_WITH_TIMEOUT(!browser().Busy(), 5000);
        EXPECT_TRUE(pageText().contains(QStringLiteral("ติดต่อ http://127.0.0.1:9/news?subdetail="))) << pageText().toStdString();
        EXPECT_FALSE(browser().lblChkOrb4->isVisible()) << "an ordinary page shows no check label";
    }
    EXPECT_EQ(SettingsFile(), settings);
    EXPECT_TRUE(asked.isEmpty()) << "the page says it; no box for the bar's pages";
}

// A page that answers is shown; its web links go to the desktop's browser, and an
// answer that is not a page (a program) is neither shown nor kept.
TEST_F(BrowserTest, AnsweredPagesShowAndTheirLinksLeaveForTheDesktop) {
    LocalServer server;
    SetAddress(server.address());
    server.answer = HttpAnswer("text/html; charset=utf-8",
                               "<html><body><p>ข่าวสาร Velmar</p><a href=\"https://forum.example/x\">board</a></body></html>");
    browser().ShowBrowser();
    browser().Toolbar4Buttons[6]->trigger();
    EXPECT_TRUE(browser().lblChkOrb4->isVisible()) << "the loading label shows while the page loads";
    QTRY_VERIFY_WITH_TIMEOUT(pageText().contains(QStringLiteral("ข่าวสาร Velmar")), 5000);
    EXPECT_FALSE(browser().lblChkOrb4->isVisible());
    ASSERT_EQ(server.requested.size(), 1);
    EXPECT_EQ(server.requested[0], QStringLiteral("/news?subdetail=news"));

    opened.clear();
    emit browser().brwWebBrowser->anchorClicked(QUrl(QStringLiteral("https://forum.example/x")));
    emit browser().brwWebBrowser->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    ASSERT_EQ(opened.size(), 1) << "only pages of the web leave the program";
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://forum.example/x"));

    server.answer = HttpAnswer("application/octet-stream", QByteArray("MZ\x90\x00", 4));
    browser().Toolbar4Buttons[4]->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!browser().Busy(), 5000);
    EXPECT_TRUE(pageText().contains(QStringLiteral("ไม่ใช่หน้าเว็บที่แสดงได้"))) << pageText().toStdString();
    EXPECT_FALSE(QFile::exists(platform::DataPath(QStringLiteral("news")))) << "nothing fetched is saved";
}

// With the option on, start-up starts the automatic check: 16 ticks of Timer1(5)
// count down in the label, then the check loads the update page without blocking;
// unreachable, it says so on the page and in the label, asks nothing and changes
// no setting.
TEST_F(BrowserTest, AutomaticCheckCountsDownThenSaysItCouldNotReachTheAddress) {
    shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultAutoUpdate"), QStringLiteral("1"));
    SetAddress(kUnreachable);
    Start();
    BrowserPanel& b = browser();
    ASSERT_TRUE(b.Timer1[5]->isActive());
    EXPECT_EQ(b.Timer1[5]->interval(), 1000);
    EXPECT_TRUE(b.UpdateCheckPending);
    EXPECT_FALSE(main().MainLoading) << "the check waits for no one";
    const QByteArray settings = SettingsFile();
    for (int t = 1; t < 16; ++t) b.Timer1_Timer(5);
    EXPECT_EQ(b.lblChkOrb4->text(), QStringLiteral("Auto Check 15"));
    EXPECT_TRUE(b.RequestedUrl().isEmpty());
    b.Timer1_Timer(5);
    EXPECT_FALSE(b.Timer1[5]->isActive());
    EXPECT_EQ(subdetailOf(b.RequestedUrl()), QStringLiteral("checkversion&revision=1.0.01"));
    EXPECT_TRUE(b.Timer1[7]->isActive());
    EXPECT_EQ(b.lblChkOrb4->text(), QStringLiteral("Check Update..."));
    QTRY_VERIFY_WITH_TIMEOUT(!b.Busy(), 5000);
    EXPECT_TRUE(pageText().contains(QStringLiteral("ติดต่อ http://127.0.0.1:9/news?subdetail=")));
    EXPECT_TRUE(b.lblChkOrb4->isVisibleTo(b.SSTab3->widget(2)));
    EXPECT_EQ(b.lblChkOrb4->text(), QStringLiteral("ตรวจสอบรุ่นใหม่ไม่ได้"));
    EXPECT_FALSE(b.Timer1[7]->isActive());
    EXPECT_TRUE(asked.isEmpty()) << "the automatic check asks nothing";
    EXPECT_EQ(SettingsFile(), settings);
}

// The Help menu's check shows the browser, stops the automatic countdown and, when
// the address cannot be reached, tells the user in a message box.
TEST_F(BrowserTest, MenuCheckTellsTheUserWhenTheAddressCannotBeReached) {
    shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultAutoUpdate"), QStringLiteral("1"));
    SetAddress(kUnreachable);
    Start();
    ASSERT_TRUE(browser().Timer1[5]->isActive());
    QAction* check = main().part<shellui::MainMenus>()->Item(QStringLiteral("mnuHelp"), 8);
    main().part<shellui::MainMenus>()->RefreshItems();
    ASSERT_TRUE(check->isEnabled());
    check->trigger();
    EXPECT_FALSE(browser().Timer1[5]->isActive());
    EXPECT_EQ(browser().SSTab3->currentIndex(), 2);
    EXPECT_EQ(main().part<shellui::MainMenus>()->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(browser().brwWebBrowser->isVisible());
    EXPECT_EQ(subdetailOf(browser().RequestedUrl()), QStringLiteral("checkversion&autocheck=1&revision=1.0.01"));
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
    EXPECT_TRUE(pageText().contains(QStringLiteral("ไม่ได้"))) << pageText().toStdString();
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ติดต่อ http://127.0.0.1:9/news?subdetail="))) << asked[0].toStdString();

    // An address that is no web address goes nowhere and says so.
    asked.clear();
    SetAddress(QStringLiteral("file:///etc/passwd"));
    check->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(shell::kWebPageAddressSetting));
    EXPECT_TRUE(browser().RequestedUrl().isEmpty());
}

// A click on the loading label stops a page that does not answer; the check's
// time-out stops it at the 120th tick with "Stop Update."; a page that begins while a
// check is pending shows no loading label.
TEST_F(BrowserTest, LoadingLabelAndTimeOutStopAPageThatDoesNotAnswer) {
    LocalServer server;   // never answers
    SetAddress(server.address());
    WindowDriver d(&main());
    browser().ShowBrowser();
    browser().Toolbar4Buttons[1]->trigger();
    ASSERT_TRUE(browser().Busy());
    EXPECT_TRUE(browser().Timer1[4]->isActive());
    EXPECT_TRUE(browser().Timer1[6]->isActive());
    ASSERT_TRUE(browser().lblChkOrb4->isVisible());
    // The dots: one more each tick while busy.
    const QString before = browser().lblChkOrb4->text();
    browser().Timer1_Timer(6);
    EXPECT_EQ(browser().lblChkOrb4->text(), before + u'.');
    ASSERT_TRUE(d.click(QStringLiteral("lblChkOrb(4)")));
    EXPECT_FALSE(browser().Busy());
    EXPECT_FALSE(browser().lblChkOrb4->isVisible());
    for (int i = 4; i <= 7; ++i) EXPECT_FALSE(browser().Timer1[size_t(i)]->isActive()) << i;

    browser().CheckUpdateOnline(shell::AutoCheckSubdetail(App().Version.RevisionText));
    ASSERT_TRUE(browser().Busy());
    EXPECT_FALSE(browser().Timer1[6]->isActive()) << "the check shows its own progress";
    for (int t = 1; t < 120; ++t) browser().Timer1_Timer(7);
    EXPECT_EQ(browser().lblChkOrb4->text(), QStringLiteral("Check ...119"));
    EXPECT_TRUE(browser().Busy());
    browser().Timer1_Timer(7);
    EXPECT_FALSE(browser().Busy());
    EXPECT_FALSE(browser().Timer1[7]->isActive());
    EXPECT_EQ(browser().lblChkOrb4->text(), QStringLiteral("Stop Update."));
    EXPECT_TRUE(browser().lblChkOrb4->isVisible());
}

// The what's-new page: a first start upgrades nothing and shows nothing; an upgrade
// shows the page in the program's own browser, never through the desktop.
TEST_F(BrowserTest, WhatsNewShowsInThePanelBrowserAfterAnUpgradeOnly) {
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("SoftwareVersion")), QStringLiteral("10001"));
    EXPECT_TRUE(pageText().isEmpty()) << "first start";
    EXPECT_TRUE(opened.isEmpty());

    App().Version = shell::BuildVersionTexts(1, 2, 3);
    Start();
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("SoftwareVersion")), QStringLiteral("10203"));
    EXPECT_TRUE(opened.isEmpty()) << "the desktop is not asked";
    EXPECT_TRUE(pageText().contains(QStringLiteral("Velmar 1.2.03"))) << pageText().toStdString();
    EXPECT_EQ(browser().SSTab3->currentIndex(), 2);
    EXPECT_TRUE(browser().brwWebBrowser->isVisible());

    Start();   // the same version again
    EXPECT_TRUE(pageText().isEmpty());
}

// Without a manual file, or without a desktop program to open the manual or a web
// site, the Help items say so instead of doing nothing.
TEST_F(BrowserTest, ManualAndWebItemsSayWhenNothingCanOpenThem) {
    MainMenus& menus = *main().part<shellui::MainMenus>();
    const QString manual = platform::DataPath(QStringLiteral("User Manual.pdf"));
    QFile::remove(manual);
    opened.clear();
    menus.Item(QStringLiteral("mnuHelp"), 1)->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ไม่พบไฟล์คู่มือ \"User Manual.pdf\""))) << asked[0].toStdString();

    // The file is there: it opens; with no program for it, a message says so.
    {
        QFile f(manual);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    asked.clear();
    menus.Item(QStringLiteral("mnuHelp"), 1)->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), manual);
    EXPECT_TRUE(asked.isEmpty());

    SetOpenHook([](const QUrl&) { return false; });   // no desktop program
    for (int item : {1, 4, 5, 6, 7}) {
        asked.clear();
        menus.Item(QStringLiteral("mnuHelp"), item)->trigger();
        ASSERT_EQ(asked.size(), 1) << item;
        EXPECT_TRUE(asked[0].startsWith(item == 1 ? QStringLiteral("เปิดไฟล์คู่มือไม่ได้") : QStringLiteral("เปิดเว็บไซต์ไม่ได้")))
            << item;
    }
    QFile::remove(manual);
}
