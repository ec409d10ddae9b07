// The program as an ordinary user runs it, and ended as a logout or a shutdown ends
// it. The tests run as root, whom no permission stops, so the program runs in a child
// process: once as root, once under the uid of "nobody" with its data folder below a
// folder that may be passed through but not listed (a shared /home of mode 0711).
// The child starts the program as main() does (a first start: nothing is there yet)
// and saves what a user saves (an export, a copy of the data file, a picture) into a
// folder of the user's, into one reached through a link the user made, and into one
// it may write but not list. Then it is sent SIGTERM. The program ends by itself,
// having written what a close writes: the session, the recent list and the exit
// backup the options ask for.
#include "app/compose.h"
#include "listings/resultexport.h"
#include "shell/options.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmcapture.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "store/secondfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kChildHome[] = "VELMAR_ORDINARY_CHILD_HOME";       // the data folder, not made yet
constexpr char kChildFolder[] = "VELMAR_ORDINARY_CHILD_FOLDER";   // the user's own folder
constexpr uid_t kNobody = 65534;

QString UserFolderOf(const QString& top) { return top + QStringLiteral("/pass/home"); }

void Say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

bool Contains(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
}

}  // namespace

// The child: run by OrdinaryUser.SavesAndEndsWhenAskedPolitely.
TEST(OrdinaryUser, ProgramChild) {
    const QString home = qEnvironmentVariable(kChildHome);
    if (home.isEmpty()) GTEST_SKIP() << "run as a child by OrdinaryUser.SavesAndEndsWhenAskedPolitely";
    qputenv("VELMAR_HOME", home.toUtf8());
    // Nobody is there to answer: every message is told to the parent and closed.
    shellui::SetMessageHook([](const QString& text, QMessageBox::StandardButtons) {
        Say("MESSAGE " + text.toUtf8());
        return QMessageBox::Ok;
    });
    shellui::SetOpenHook([](const QUrl&) { return true; });
    velmarapp::RegisterLibraries();
    ASSERT_TRUE(shellui::Main({1, 0, 0}, velmarapp::ProgramComposition()));
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const shellui::divAdudozu* main = shellui::App().MainWindow.data();
            return main && main->LoadStepsDone() > 0 && !main->Loading();
        },
        120000));
    shellui::divAdudozu& main = *shellui::App().MainWindow;
    // The exit backup switched on and the options written, as their window's OK does.
    shell::Options& options = shellui::App().Session.options();
    options.BackupData = 1;
    ASSERT_TRUE(shell::SaveOptions(options));
    main.RecentData.UpdateWorkingListRow({QString(), QStringLiteral("7"), QStringLiteral("Somchai"), QStringLiteral("17/05/2533"),
                                          QStringLiteral("06:30"), QString(), QString(), QString(), QString(), QString(),
                                          QString()});
    main.part<shellui::MainMenus>()->RefreshItems();
    main.part<shellui::MainMenus>()->Item(QStringLiteral("mnuTool"), 0)->trigger();
    auto* capture = shellui::ToolWindows().WindowAs<shellui::frmCapture>(
        QStringLiteral("frmCapture"), shellui::ToolWindows().OpenCount("frmCapture"));
    ASSERT_NE(capture, nullptr);

    // The user's own folder, a folder of it reached through a link the user made, and
    // one the user may write into but not list (its entries are not flushed then).
    const QDir user(qEnvironmentVariable(kChildFolder));
    ASSERT_TRUE(user.mkpath(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(user.filePath(QStringLiteral("real")), user.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(user.mkpath(QStringLiteral("drop")));
    ASSERT_EQ(::chmod(QFile::encodeName(user.filePath(QStringLiteral("drop"))).constData(), 0300), 0);
    for (const QString& folder : {user.path(), user.filePath(QStringLiteral("linked")), user.filePath(QStringLiteral("drop"))}) {
        SCOPED_TRACE(folder.toStdString());
        const listings::ExportOutcome exported = listings::WriteResultExportFile(
            folder + QStringLiteral("/export.csv"), QStringLiteral("Somchai"), {QStringLiteral("A")}, {{QStringLiteral("1")}});
        EXPECT_TRUE(exported.ok) << exported.message.toStdString();
        const store::FileResult copied = store::SaveUserDbCopy(folder + QStringLiteral("/copy.db"), false);
        EXPECT_TRUE(copied.ok) << copied.error.toStdString();
        EXPECT_TRUE(capture->SavePicture(folder + QStringLiteral("/picture.png")));
    }
    Say("READY");
    const int code = QCoreApplication::exec();
    Say("ENDED " + QByteArray::number(code));
    EXPECT_EQ(code, 0);
}

TEST(OrdinaryUser, SavesAndEndsWhenAskedPolitely) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    struct Run {
        const char* name;
        bool ordinaryUser;
    } runs[] = {{"as root", false}, {"as nobody below a folder of mode 0711", true}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        if (run.ordinaryUser && (::geteuid() != 0 || setpriv.isEmpty())) {
            std::printf("[  NOTE    ] %s: skipped (needs root and setpriv)\n", run.name);
            continue;
        }
        QTemporaryDir top;
        ASSERT_TRUE(top.isValid());
        const QString pass = top.path() + QStringLiteral("/pass");
        const QString user = UserFolderOf(top.path());
        ASSERT_TRUE(QDir().mkpath(user));
        ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0711), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(pass).constData(), 0711), 0);
        if (run.ordinaryUser) ASSERT_EQ(::chown(QFile::encodeName(user).constData(), kNobody, kNobody), 0);
        const QString data = user + QStringLiteral("/.velmar");

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildHome), data);
        env.insert(QString::fromLatin1(kChildFolder), user);
        env.insert(QStringLiteral("HOME"), user);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args = {QStringLiteral("--gtest_filter=OrdinaryUser.ProgramChild")};
        if (run.ordinaryUser) {
            args = QStringList{QStringLiteral("--reuid=%1").arg(kNobody), QStringLiteral("--regid=%1").arg(kNobody),
                               QStringLiteral("--clear-groups"), QStringLiteral("--"),
                               QCoreApplication::applicationFilePath()} + args;
            child.start(setpriv, args);
        } else {
            child.start(QCoreApplication::applicationFilePath(), args);
        }
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray said;
        const QDeadlineTimer deadline(180000);
        while (!said.contains("READY\n") && child.state() == QProcess::Running && !deadline.hasExpired()) {
            child.waitForReadyRead(1000);
            said += child.readAll();
        }
        ASSERT_TRUE(said.contains("READY\n")) << said.toStdString();
        // As a logout or a shutdown asks.
        ::kill(pid_t(child.processId()), SIGTERM);
        ASSERT_TRUE(child.waitForFinished(120000)) << said.toStdString();
        said += child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended at once by the signal\n" << said.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("ENDED 0")) << said.toStdString();

        // The first start made the data folder, and the setting is there.
        for (const char* file : {"zirizazurud.db", "rezevoz.db", "Velmar.ini"})
            EXPECT_TRUE(QFileInfo(data + u'/' + QLatin1String(file)).isFile()) << file;
        const QString settings = data + QStringLiteral("/Velmar.ini");
        EXPECT_TRUE(Contains(settings, "BackupData")) << said.toStdString();
        // What the end wrote: the session, the recent list, the exit backup.
        EXPECT_TRUE(Contains(settings, "RadixData")) << said.toStdString();
        EXPECT_TRUE(Contains(data + QStringLiteral("/UserRecentData.txt"), "Somchai"));
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("/BackUp/zirizazurud.db")).isFile()) << said.toStdString();
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("/BackUp/rezevoz.db")).isFile());
        EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/PendingWrites")));
        // The user's saves, in the folder and through the link, which stays a link.
        for (const QString& folder : {user, user + QStringLiteral("/real"), user + QStringLiteral("/drop")})
            for (const char* file : {"export.csv", "copy.db", "picture.png"})
                EXPECT_TRUE(QFileInfo(folder + u'/' + QLatin1String(file)).isFile()) << folder.toStdString() << '/' << file;
        EXPECT_TRUE(QFileInfo(user + QStringLiteral("/linked")).isSymLink());
        if (run.ordinaryUser) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(data + QStringLiteral("/zirizazurud.db")).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, kNobody);
        }
    }
}
