// The whole start-up road against a fresh data folder: entry procedure, splash
// schedule, main window, and the first and second start's settings.
#include "window_fixture.h"
#include "app/compose.h"
#include "engine/ephemeris.h"
#include "platform/datafolder.h"
#include "shell/registry.h"
#include "shell/session.h"
#include "shell/settingscheck.h"
#include "shell/startup.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmmemo.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/modmain.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "store/database.h"
#include "test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace shellui;

namespace {
// Runs the entry procedure and the splash's 59 ticks by hand (the first starts the
// main window, which loads in steps from the event loop), then lets the steps run
// until the window shows. Returns the main window.
divAdudozu* StartProgram(const BuildVersion& version, std::vector<int>* opacityAtTick = nullptr) {
    App().SplashShown = false;   // a new process
    if (!Main(version, velmarapp::ProgramComposition())) return nullptr;
    frmSplash* splash = App().Splash;
    if (!splash) return nullptr;
    splash->timer()->stop();
    for (int n = 1; n < shell::kSplashTicks; ++n) {
        splash->Timer1_Timer();
        if (opacityAtTick) opacityAtTick->push_back(int(splash->windowOpacity() * 255 + 0.5));
        if (App().MainWindow && App().MainWindow->isVisible()) return nullptr;   // shown before its steps ran
    }
    if (!QTest::qWaitFor([] { return App().MainWindow && !App().MainWindow->Loading() && !App().Splash; }, 30000))
        return nullptr;
    return App().MainWindow;
}

void EndProgram() {
    if (App().MainWindow) {
        App().MainWindow->ExitProgram();
        delete App().MainWindow.data();
    }
    store::CloseDBs();
}
}  // namespace

TEST(StartUp, FirstAndSecondStartOnAFreshDataFolder) {
    QList<QUrl> opened;
    SetMessageHook([](const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; });
    SetOpenHook([&](const QUrl& url) {
        opened << url;
        return true;
    });
    store::CloseDBs();
    for (const char* f : {store::kUserDbFile, store::kReferenceDbFile})
        QFile::remove(platform::DataPath(QString::fromLatin1(f)));
    shell::RegDeleteKey(shell::OptionKey);
    App().SplashShown = false;

    std::vector<int> alphas;
    divAdudozu* main = StartProgram({2, 0, 7}, &alphas);
    ASSERT_NE(main, nullptr);
    // The shipped databases were seeded into the data folder and opened.
    EXPECT_TRUE(QFile::exists(platform::DataPath(QString::fromLatin1(store::kUserDbFile))));
    EXPECT_TRUE(store::IsOpen(store::Db::Reference));
    // The fade: tick n sets 70 - n/2 percent (halves to even) of opacity.
    ASSERT_EQ(alphas.size(), 59u);
    // Tick 1: 69.5 % -> 70 % -> 178.5 -> 178; tick 4: 68 % -> 173.4; tick 6: 67 % ->
    // 170.85; tick 59: 40.5 % -> 40 % -> 102.
    const struct { int tick, alpha; } fades[] = {{1, 178}, {4, 173}, {6, 171}, {59, 102}};
    for (const auto& f : fades) EXPECT_EQ(alphas[size_t(f.tick - 1)], f.alpha) << f.tick;
    EXPECT_TRUE(App().SplashShown);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velmar 2.0.07"));
    EXPECT_TRUE(App().StartupDone);
    EXPECT_FALSE(main->MainLoading);
    EXPECT_TRUE(App().View.RecomputeOnChange);
    EXPECT_EQ(main->cboPlace[0]->count(), 79);
    EXPECT_GT(main->panel().cboCategory->count(), 0);
    EXPECT_EQ(main->panel().CategoryIds.size(), size_t(main->panel().cboCategory->count()));

    // The first radix is today's at the present time, as the engine computes it.
    {
        engine::ChartState probe = App().State;
        int h = 0, m = 0, sec = 0;
        const QStringList t = main->txtTime[0]->text().split(u':');
        ASSERT_EQ(t.size(), 3);
        h = t[0].toInt(), m = t[1].toInt(), sec = t[2].toInt();
        const engine::Angle sun = engine::CalcBodyLongitude(probe, engine::SU, main->dtPicker[0]->serial(), h, m, sec,
                                                            App().State.ChartPlaceLatitude[0],
                                                            App().State.ChartPlaceLongitude[0], 7.0);
        EXPECT_EQ(App().State.ChartPositions[0][engine::SU] % engine::kFullCircle, sun % engine::kFullCircle);
    }

    // First start: the splash found no settings and wrote nothing; the main window
    // wrote every option and stored the version. A first start upgrades nothing: no
    // what's-new page, and the desktop is never asked to open one.
    EXPECT_NE(shell::RegGetString(shell::OptionKey, QStringLiteral("OrbAspect")), shell::RegistryErrorText);
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("StringUserFormula")), shell::RegistryErrorText);
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("SoftwareVersion")), QStringLiteral("20007"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(main->findChild<QTextBrowser*>(QStringLiteral("brwWebBrowser"))->toPlainText().isEmpty());
    EndProgram();

    // Second start of the same version: the splash completes the settings, no page.
    opened.clear();
    main = StartProgram({2, 0, 7});
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("StringUserFormula")), shell::DefaultStringUserFormula);
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("PositionUserFormula")),
              shell::DefaultPositionUserFormula);
    EXPECT_TRUE(opened.isEmpty());
    EndProgram();

    // An upgrade shows the page, in the program's own browser.
    main = StartProgram({2, 1, 0});
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFile::exists(platform::DataPath(shell::kWhatsNewFile)));
    EXPECT_TRUE(main->findChild<QTextBrowser*>(QStringLiteral("brwWebBrowser"))->toPlainText().contains(
        QStringLiteral("Velmar 2.1.00")));
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("SoftwareVersion")), QStringLiteral("20100"));

    // The memo follows the main window: hidden on minimise, back on restore.
    ToolWindows().Clear();
    RegisterShellToolWindows(ToolWindows());
    auto* memo = qobject_cast<frmMemo*>(ToolWindows().Show(QStringLiteral("frmMemo")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->txtResult->font().family(), QStringLiteral("Tahoma"));
    testsupport::MinimiseByItsOwnButton(main);
    EXPECT_FALSE(memo->isVisible());
    main->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(memo->isVisible());
    // Any resize in the normal state shows it again too.
    memo->hide();
    main->resize(main->width() + 10, main->height());
    EXPECT_TRUE(memo->isVisible());
    memo->close();
    EXPECT_FALSE(ToolWindows().IsOpen(QStringLiteral("frmMemo")));
    EndProgram();

    SetMessageHook({});
    SetOpenHook({});
}

TEST(StartUp, MemoPlacementByScreenHeight) {
    const QRect main(100, 200, 1000, 600);
    const QSize memo(662, 126);
    struct Case { QSize screen; QRect mainAfter, memoAfter; } cases[] = {
        // Tall screen: directly below, main window's width.
        {{1280, 1024}, main, {100, 800, 1000, 126}},
        // 1024 x 768: the main window goes up to top 10 twips; the memo below it fits.
        {{1024, 768}, {100, 1, 1000, 600}, {100, 601, 1000, 126}},
        // Both do not fit: the memo stands 500 twips above the screen's bottom.
        {{1024, 700}, {100, 1, 1000, 600}, {100, 700 - 126 - 33, 1000, 126}},
        // Small screen: main at the corner, memo beside it with its height.
        {{1200, 600}, {0, 0, 1000, 600}, {1000, 0, 200, 600}},
    };
    for (const auto& c : cases) {
        const MemoPlacement p = PlaceMemo(c.screen, main, memo);
        EXPECT_EQ(p.main, c.mainAfter) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(p.memo, c.memoAfter) << c.screen.width() << "x" << c.screen.height();
    }
    // A memo that still reaches below the screen moves up 600 twips above the bottom.
    const MemoPlacement low = PlaceMemo({1280, 900}, QRect(0, 300, 800, 600), memo);
    EXPECT_EQ(low.memo.top(), 900 - 126 - 40);
}

// The main window opens on the screen's available area less the window frame; a
// title bar is allowed for while the frame is not known yet.
TEST(StartUp, OpeningSizeFillsTheAvailableArea) {
    struct Case { QRect area; QSize frame, size; } cases[] = {
        {{0, 0, 1600, 900}, {}, {1600, 900 - kTitleBarAllowance}},
        {{0, 27, 1920, 1053}, {2, 38}, {1918, 1015}},
        {{70, 0, 1296, 768}, {0, 30}, {1296, 738}},
    };
    for (const Case& c : cases) EXPECT_EQ(OpeningSize(c.area, c.frame), c.size) << c.area.width() << "x" << c.area.height();
}

// A close of the main window while it loads (the window manager's, at any step)
// waits for the last step: nothing crashes, the splash still gives way to the
// window, and the way out then sees the whole window. Answered No, the stored
// session stays as it was; answered Yes, it is the loaded chart's (the default
// places that only the loading selects, today's date).
TEST(StartUp, CloseAtEveryStepOfTheLoad) {
    QMessageBox::StandardButton answer = QMessageBox::No;
    int questions = 0;
    SetMessageHook([&](const QString& text, QMessageBox::StandardButtons) {
        if (text.startsWith(QStringLiteral("ออกจากโปรแกรม"))) ++questions;
        return answer;
    });
    SetOpenHook([](const QUrl&) { return true; });
    store::CloseDBs();
    ASSERT_NE(StartProgram({1, 0, 1}), nullptr);   // a data folder with its databases and settings
    EndProgram();
    const QString radix = QStringLiteral("สมศรี|40000|10:30:00|0|1|3|x|x|x|x|x|x|x|x|x|___");
    const QString transit = QStringLiteral("ดวงจร|45000|08:00:00|4|x|x|x|x|x|x|x|x|x|___");
    shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultPlace_0"), QStringLiteral("5|x|x|x|x|x|x|x|x|x"));
    shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultPlace_1"), QStringLiteral("12|x|x|x|x|x|x|x|x|x"));
    // Each start reads the fixtures' present instant: the loop of starts takes seconds,
    // and a day that ends during it would give two todays.
    const int today = int(QDate(1899, 12, 30).daysTo(testsupport::FixtureToday()));

    int steps = 0;
    for (int closeAt = 0; closeAt <= steps || steps == 0; ++closeAt) {
        SCOPED_TRACE(closeAt);
        shell::RegSetString(shell::OptionKey, QStringLiteral("RadixData"), radix);
        shell::RegSetString(shell::OptionKey, QStringLiteral("TransitData"), transit);
        answer = closeAt % 2 ? QMessageBox::Yes : QMessageBox::No;
        questions = 0;
        App().SplashShown = false;
        ASSERT_TRUE(Main({1, 0, 1}, velmarapp::ProgramComposition()));
        QPointer<frmSplash> splash = App().Splash.data();
        ASSERT_TRUE(splash);
        splash->timer()->stop();
        splash->Timer1_Timer();   // builds the main window and queues its steps
        QPointer<divAdudozu> main = App().MainWindow.data();
        ASSERT_TRUE(main);
        steps = main->LoadStepNames().size();
        for (int i = 0; i < closeAt; ++i) main->RunNextLoadStep();
        main->close();
        splash->close();   // the splash cannot be closed from outside during start-up
        EXPECT_TRUE(splash);
        EXPECT_EQ(questions, closeAt >= steps ? 1 : 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main; }, 30000));
        EXPECT_FALSE(splash);
        EXPECT_EQ(questions, 1);
        const QStringList r = shell::SessionFields(shell::RegGetString(shell::OptionKey, QStringLiteral("RadixData")));
        const QStringList t = shell::SessionFields(shell::RegGetString(shell::OptionKey, QStringLiteral("TransitData")));
        if (answer == QMessageBox::No) {
            EXPECT_EQ(r.join(u'|'), radix);
            EXPECT_EQ(t.join(u'|'), transit);
        } else {
            ASSERT_GE(r.size(), 6);
            ASSERT_GE(t.size(), 4);
            EXPECT_EQ(r[1], QString::number(today));
            EXPECT_EQ(r[5], QStringLiteral("5"));
            EXPECT_EQ(t[1], QString::number(today));
            EXPECT_EQ(t[3], QStringLiteral("12"));
        }
        store::CloseDBs();
    }
    shell::RegDeleteValue(shell::OptionKey, QStringLiteral("DefaultPlace_0"));
    shell::RegDeleteValue(shell::OptionKey, QStringLiteral("DefaultPlace_1"));
    SetMessageHook({});
    SetOpenHook({});
}

// A damaged settings file: the start-up keeps it beside, under another name, says
// so once with that name and the values that fell back, and goes on with every value
// it could read (the exit backups stay on); the rest get their defaults. An emptied
// file is told the same way. The next start is quiet.
TEST(StartUp, DamagedSettingsFileIsKeptAndTheUserTold) {
    QStringList told;
    SetMessageHook([&](const QString& text, QMessageBox::StandardButtons) {
        if (text.startsWith(shell::kSettingsDamagedMessage) || text.startsWith(shell::kSettingsEmptyMessage))
            told << text;
        return QMessageBox::No;
    });
    SetOpenHook([](const QUrl&) { return true; });
    const QString aside = platform::DataPath(QStringLiteral("Velmar.damaged.ini"));
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* firstLine;
        QString backupData;   // after the start
        bool kept;            // the file set aside
    } cases[] = {
        {"bytes written into the file", QByteArray("[Option]\nBackupData=1\nFontSize=") +
                                            QByteArray::fromHex("9c00ffe1a2b3c4d5e6f70810203040") + "\nHouseWorld=0\n",
         "damaged", QStringLiteral("1"), true},
        {"random bytes", QByteArray::fromHex("5b4f7074696f6e5d0a9c00ffe1a2b3c4d5e6f70810203040"), "damaged",
         QStringLiteral("0"), true},
        {"0 bytes", QByteArray(), "empty", QStringLiteral("0"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        store::CloseDBs();
        QFile::remove(aside);
        {
            QFile f(shell::RegistryFilePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        ASSERT_NE(StartProgram({1, 0, 1}), nullptr);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(qstrcmp(c.firstLine, "empty") == 0 ? shell::kSettingsEmptyMessage
                                                                           : shell::kSettingsDamagedMessage));
        EXPECT_EQ(App().Options.BackupData, c.backupData.toInt());
        EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("BackupData")), c.backupData);
        // The values that could not be read got their defaults, as on a first start.
        EXPECT_NE(shell::RegGetString(shell::OptionKey, QStringLiteral("OrbAspect")), shell::RegistryErrorText);
        EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("FontSize")), QStringLiteral("8"));
        EXPECT_EQ(QFile::exists(aside), c.kept);
        if (c.kept) {
            EXPECT_TRUE(told[0].endsWith(QDir::toNativeSeparators(aside)));
            QFile kept(aside);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.bytes);
        }
        App().Options.BackupData = 0;   // no backup of the test's data folder at exit
        EndProgram();

        ASSERT_NE(StartProgram({1, 0, 1}), nullptr);
        EXPECT_EQ(told.size(), 1);
        App().Options.BackupData = 0;
        EndProgram();
        QFile::remove(aside);
    }
    shell::RegDeleteValue(shell::OptionKey, QStringLiteral("BackupData"));
    SetMessageHook({});
    SetOpenHook({});
}
