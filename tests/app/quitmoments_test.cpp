// The end the system or the user asks for (SIGTERM, SIGHUP, SIGINT) at every moment of
// the quit road, in the real program in a child process with its real message boxes:
// before the question, while it stands, after the answer, while the backup's message
// stands. Each time the program ends by itself (0), having written what the road owed
// (the session unless the answer was No, the recent list, the exit backup the options
// ask for). The data folder also holds what a killed run leaves: empty locks of the
// settings and of the backup folder, which must not hold up a write, and a pipe at the
// name of the FreeStyle file, which must not hang its readers. With another process
// holding the backup lock (another instance's long backup), the end never waits for it.
#include "app/compose.h"
#include "shell/options.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "store/backup.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <functional>
#include <grp.h>
#include <memory>
#include <cstdio>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace quitmoments {

constexpr char kChildHome[] = "VELMAR_QUIT_CHILD_HOME";
constexpr char kChildMoment[] = "VELMAR_QUIT_CHILD_MOMENT";   // before, question, answered, backup
constexpr char kChildAnswer[] = "VELMAR_QUIT_CHILD_ANSWER";   // yes, no
constexpr char kChildSignal[] = "VELMAR_QUIT_CHILD_SIGNAL";   // the signal's number
constexpr char kChildUntouched[] = "VELMAR_QUIT_CHILD_UNTOUCHED";   // "1": no box is closed after READY
constexpr char kChildHeld[] = "VELMAR_QUIT_CHILD_HELD";       // "1": another process holds the backup lock
                                                              // "grab": another takes it the moment it is free

const QString kExitQuestionStart = QStringLiteral("ออกจากโปรแกรม");
const QString kBackupDone = QStringLiteral("สำรองข้อมูลเป็นที่เรียบร้อยแล้ว !");
const QByteArray kBackupSkipped = "the exit backup was not made";

void Say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

bool Contains(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
}

// An empty file with the time of a run long gone.
bool LeaveEmptyLock(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.close();
    struct utimbuf old {946684800, 946684800};   // 2000-01-01
    return ::utime(QFile::encodeName(path).constData(), &old) == 0;
}


// The child: run by QuitMoments/EveryMomentOfTheRoad.EndsWithWhatItOwes.
TEST(QuitMoments, ProgramChild) {
    const QString home = qEnvironmentVariable(kChildHome);
    if (home.isEmpty()) GTEST_SKIP() << "run as a child by QuitMoments/EveryMomentOfTheRoad.EndsWithWhatItOwes";
    qputenv("VELMAR_HOME", home.toUtf8());
    const QByteArray moment = qgetenv(kChildMoment);
    const bool yes = qgetenv(kChildAnswer) == "yes";
    const int signal = qEnvironmentVariableIntValue(kChildSignal);
    const bool held = qgetenv(kChildHeld) == "1";
    const bool grabbed = qgetenv(kChildHeld) == "grab";
    // Nobody is there once the end is asked for: a box that comes then stands.
    const bool untouched = qgetenv(kChildUntouched) == "1";
    bool ready = false;
    shellui::SetOpenHook([](const QUrl&) { return true; });
    velmarapp::RegisterLibraries();
    ASSERT_TRUE(shellui::Main({1, 0, 0}, velmarapp::ProgramComposition()));

    // Every box the program shows is told to the parent; until the way out starts,
    // each is closed as a user would, and from then on the moment decides.
    bool leaving = false;
    QPointer<QWidget> seen;
    // The longest the program's loop stood still from the way out's start on.
    QElapsedTimer since;
    qint64 longest = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (leaving && since.isValid()) longest = std::max(longest, since.restart());
        // The wait for another instance's backup: whether the session the way out keeps
        // was written before it.
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal != seen && modal->objectName() == QStringLiteral("BackupWait")) {
            seen = modal;
            const bool session = Contains(QDir(home).filePath(QStringLiteral("Velmar.ini")), "RadixData");
            Say(QByteArray("WAIT session ") + (session ? "written" : "not written"));
            if (moment == "wait") Say("READY");
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == seen) return;
        seen = box;
        const QString text = box->text();
        Say("BOX " + text.left(40).toUtf8());
        if (!leaving) {
            box->defaultButton() ? box->defaultButton()->click() : box->button(QMessageBox::Ok)->click();
            return;
        }
        if (untouched && ready) return;
        if (text.startsWith(kExitQuestionStart)) {
            if (moment == "question") {
                Say("READY");
                return;
            }
            // Asked for the moment the question closes: the end reaches the road after the answer.
            if (moment == "answered") ::kill(::getpid(), signal);
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            return;
        }
        if (text == kBackupDone && moment == "backup") {
            Say("READY");
            return;
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    });
    watch.start();

    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const shellui::divAdudozu* main = shellui::App().MainWindow.data();
            return main && main->LoadStepsDone() > 0 && !main->Loading();
        },
        120000));
    shellui::divAdudozu& main = *shellui::App().MainWindow;

    // What a run killed at the wrong moment leaves: the settings' lock and the backup
    // folder's, both empty.
    const QDir data(home);
    ASSERT_TRUE(data.mkpath(QStringLiteral("BackUp")));
    ASSERT_TRUE(LeaveEmptyLock(data.filePath(QStringLiteral("Velmar.ini.lock"))));
    if (!grabbed) ASSERT_TRUE(LeaveEmptyLock(store::BackupLockPath()));
    // Or another instance's long backup holds the backup lock the whole time.
    std::unique_ptr<testsupport::LockHolder> holder;
    if (held) {
        holder = std::make_unique<testsupport::LockHolder>(store::BackupLockPath());
        ASSERT_TRUE(holder->holding());
        // The File menu's exit waits for it, shown; shortened here. Every other road
        // keeps the program's own wait: an end the system asks for must not take it.
        if (moment == "exit") store::SetBackupLockWait(std::chrono::seconds(3));
    }
    // The exit backup switched on and the options written, as their window's OK does:
    // through the settings' lock.
    shell::Options& options = shellui::App().Session.options();
    options.BackupData = 1;
    ASSERT_TRUE(shell::SaveOptions(options));
    main.RecentData.UpdateWorkingListRow({QString(), QStringLiteral("7"), QStringLiteral("Somchai"),
                                          QStringLiteral("17/05/2533"), QStringLiteral("06:30"), QString(), QString(),
                                          QString(), QString(), QString(), QString()});
    // A pipe at the FreeStyle file's name: the Help menu's read says so and returns.
    ASSERT_EQ(::mkfifo(QFile::encodeName(data.filePath(QStringLiteral("FormulaSpacial.txt"))).constData(), 0600), 0);
    main.part<shellui::MainMenus>()->RefreshItems();
    main.part<shellui::MainMenus>()->Item(QStringLiteral("mnuHelp"), 16)->trigger();
    Say("READ RETURNED");

    leaving = true;
    since.start();
    if (moment == "before") {
        ready = true;
        Say("READY");
    }
    else if (moment == "exit")
        QTimer::singleShot(0, &main, [&main] {
            main.part<shellui::MainMenus>()->Item(QStringLiteral("mnuFile"), 12)->trigger();   // ปิดโปรแกรม
        });
    else QTimer::singleShot(0, &main, [&main] { main.close(); });
    const int code = QCoreApplication::exec();
    longest = std::max(longest, since.elapsed());
    Say("GAP " + QByteArray::number(longest));
    Say("ENDED " + QByteArray::number(code));
    EXPECT_EQ(code, 0);
}

struct ChildRun {
    QByteArray said;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    qint64 endMs = -1;   // from the signal (or the way out's start) to the end
};

// Runs the program child at `moment` in the data folder `data`, sends `signal` once it
// says READY (none for the moments that ask for the end themselves), and waits for
// its end.
ChildRun RunChild(const QString& top, const QString& data, const char* moment, const char* answer, int signal,
                  const char* held, const std::function<void()>& beforeSignal = {}, bool asOtherUser = false,
                  bool untouched = false) {
    ChildRun run;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildHome), data);
    env.insert(QString::fromLatin1(kChildMoment), QString::fromLatin1(moment));
    env.insert(QString::fromLatin1(kChildAnswer), QString::fromLatin1(answer));
    env.insert(QString::fromLatin1(kChildSignal), QString::number(signal));
    env.insert(QString::fromLatin1(kChildHeld), QString::fromLatin1(held));
    env.insert(QString::fromLatin1(kChildUntouched), untouched ? QStringLiteral("1") : QStringLiteral("0"));
    env.insert(QStringLiteral("HOME"), top);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // As started from a terminal: whatever ran the tests may have had these ignored
    // (a background start), and an ignored signal stays ignored by the program.
    // Run as another user (nobody, when the tests run as root), when asked.
    const bool dropped = asOtherUser && testsupport::RunAsRoot();
    child.setChildProcessModifier([dropped] {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
        if (!dropped) return;
        const gid_t group = 65534;
        if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(65534) != 0) ::_exit(97);
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=QuitMoments.ProgramChild")});
    if (!child.waitForStarted(10000)) return run;
    // The moments that ask for the end themselves (at the answer), or take the File
    // menu's exit, say READ RETURNED when the way out starts.
    const bool signalled = signal != 0 && qstrcmp(moment, "answered") != 0;
    const QByteArray ready = signalled ? "READY\n" : "READ RETURNED\n";
    const QDeadlineTimer deadline(180000);
    while (!run.said.contains(ready) && child.state() == QProcess::Running && !deadline.hasExpired()) {
        child.waitForReadyRead(100);
        run.said += child.readAll();
    }
    if (!run.said.contains(ready)) {
        child.kill();
        child.waitForFinished();
        run.said += child.readAll();
        return run;
    }
    if (beforeSignal) beforeSignal();
    QElapsedTimer clock;
    clock.start();
    if (signalled) ::kill(pid_t(child.processId()), signal);
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
    } else {
        run.endMs = clock.elapsed();
        run.status = child.exitStatus();
        run.code = child.exitCode();
    }
    run.said += child.readAll();
    return run;
}

// The moments of the road a signal meets, each a case of its own (each starts the
// program in a child).
struct RoadMoment {
    const char* moment;
    const char* answer;
    int signal;
    bool session;   // RadixData written
};
constexpr RoadMoment kRoadMoments[] = {
    {"before", "yes", SIGTERM, true},
    {"question", "yes", SIGTERM, true},     // nobody answered: the polite end keeps the session
    {"answered", "yes", SIGTERM, true},
    {"backup", "yes", SIGTERM, true},
    {"backup", "no", SIGTERM, false},       // the user's No holds
    {"backup", "yes", SIGHUP, true},
    {"question", "yes", SIGINT, true},
    {"backup", "yes", SIGINT, true},
};

class EveryMomentOfTheRoad : public ::testing::TestWithParam<int> {};

TEST_P(EveryMomentOfTheRoad, EndsWithWhatItOwes) {
    const RoadMoment& c = kRoadMoments[GetParam()];
    SCOPED_TRACE(std::string(c.moment) + " / " + c.answer + " / signal " + std::to_string(c.signal));
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString data = top.path() + QStringLiteral("/.velmar");
    const ChildRun run = RunChild(top.path(), data, c.moment, c.answer, c.signal, "0");
    const QByteArray& said = run.said;
    const std::string log = said.toStdString();
    ASSERT_GE(run.endMs, 0) << log;
    EXPECT_EQ(run.status, QProcess::NormalExit) << "ended at once by the signal\n" << log;
    EXPECT_EQ(run.code, 0) << log;
    EXPECT_TRUE(said.contains("READ RETURNED")) << log;
    EXPECT_TRUE(said.contains("ENDED 0")) << log;
    // The settings were written through their empty lock.
    const QString settings = data + QStringLiteral("/Velmar.ini");
    EXPECT_TRUE(Contains(settings, "BackupData")) << log;
    EXPECT_EQ(Contains(settings, "RadixData"), c.session) << log;
    EXPECT_TRUE(Contains(data + QStringLiteral("/UserRecentData.txt"), "Somchai")) << log;
    // The exit backup, made through the backup folder's empty lock.
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/BackUp/zirizazurud.db")).isFile()) << log;
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/BackUp/rezevoz.db")).isFile()) << log;
    // Once: the question is asked once and the backup's message, if shown, before the end.
    EXPECT_EQ(said.count("BOX " + kExitQuestionStart.toUtf8()), qstrcmp(c.moment, "before") == 0 ? 0 : 1) << log;
    EXPECT_LE(said.count("BOX " + kBackupDone.toUtf8()), 1) << log;
}

INSTANTIATE_TEST_SUITE_P(QuitMoments, EveryMomentOfTheRoad, ::testing::Range(0, int(std::size(kRoadMoments))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const RoadMoment& c = kRoadMoments[info.param];
                             const char* signal = c.signal == SIGTERM ? "Term" : c.signal == SIGHUP ? "Hup" : "Int";
                             return std::string(c.moment) + "_" + c.answer + "_" + signal;
                         });

// Another instance's long backup holds the backup lock. An end the system asks for
// (before the question, while it stands, while the way out waits for that backup)
// does not wait for it: the program ends at once, the session written, the exit
// backup skipped with its log line. The File menu's exit writes the session before
// its shown wait.
struct HeldMoment {
    const char* moment;
    int signal;
};
constexpr HeldMoment kHeldMoments[] = {
    {"before", SIGTERM},
    {"question", SIGHUP},
    {"wait", SIGINT},    // while the close's Yes waits for that backup, shown
    {"exit", 0},         // the File menu's exit on Yes, its shown wait running out
};

// Each moment a case of its own (each starts the program in a child).
class AnotherInstancesBackup : public ::testing::TestWithParam<int> {};

TEST_P(AnotherInstancesBackup, NeverHoldsUpTheEnd) {
    const HeldMoment& c = kHeldMoments[GetParam()];
    SCOPED_TRACE(std::string(c.moment) + " / signal " + std::to_string(c.signal));
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString data = top.path() + QStringLiteral("/.velmar");
    const ChildRun run = RunChild(top.path(), data, c.moment, "yes", c.signal, "1");
    const std::string log = run.said.toStdString();
    ASSERT_GE(run.endMs, 0) << log;
    EXPECT_EQ(run.status, QProcess::NormalExit) << log;
    EXPECT_EQ(run.code, 0) << log;
    EXPECT_TRUE(run.said.contains("ENDED 0")) << log;
    EXPECT_TRUE(Contains(data + QStringLiteral("/Velmar.ini"), "RadixData")) << log;
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/BackUp/zirizazurud.db"))) << log;
    if (c.signal != 0) {
        // Far below the 60 s a backup waits for another's.
        EXPECT_LT(run.endMs, 15000) << log;
        EXPECT_TRUE(run.said.contains(kBackupSkipped)) << log;
    } else {
        EXPECT_TRUE(run.said.contains("WAIT session written")) << log;
    }
    if (qstrcmp(c.moment, "wait") == 0) EXPECT_TRUE(run.said.contains("WAIT session written")) << log;
}

INSTANTIATE_TEST_SUITE_P(QuitMoments, AnotherInstancesBackup, ::testing::Range(0, int(std::size(kHeldMoments))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kHeldMoments[info.param].moment);
                         });

// The data folder holds a lock this user may not open: root's 0600 Velmar.ini.lock and
// backup.lock of a run gone (a run as root), put there while the program runs as an
// ordinary user. Nobody holds them, and they are no proof of a holder: the end the
// system asks for takes seconds, and writes the session and the exit backup through
// them (the folder is the user's: Velmar.ini can be written).
TEST(QuitMoments, AnotherUsersLockNeverHoldsUpTheEnd) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString data = top.path() + QStringLiteral("/.velmar");
    const uid_t user = uid_t(testsupport::OtherUserId());
    ASSERT_EQ(::chown(QFile::encodeName(top.path()).constData(), user, gid_t(-1)), 0);
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    const auto leaveForeignLocks = [&] {
        for (const QString& lock : {data + QStringLiteral("/Velmar.ini.lock"), data + QStringLiteral("/BackUp/backup.lock")}) {
            QFile::remove(lock);
            ASSERT_TRUE(testsupport::LeaveLockFile(lock, testsupport::LockFileOf(dead), 3600));
            // Root's, mode 0600; or, not run as root, one's own with no rights at all.
            ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), testsupport::RunAsRoot() ? 0600 : 0), 0);
        }
    };
    const ChildRun run = RunChild(top.path(), data, "before", "yes", SIGTERM, "0", leaveForeignLocks, true, true);
    const std::string log = run.said.toStdString();
    ASSERT_GE(run.endMs, 0) << log;
    EXPECT_EQ(run.status, QProcess::NormalExit) << log;
    EXPECT_TRUE(run.said.contains("ENDED 0")) << log;
    EXPECT_LT(run.endMs, 8000) << "the end waited for a holder nobody can see\n" << log;
    EXPECT_TRUE(Contains(data + QStringLiteral("/Velmar.ini"), "RadixData")) << log;
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/BackUp/zirizazurud.db")).isFile()) << log;
    EXPECT_FALSE(run.said.contains(kBackupSkipped)) << log;
}

// Another running program holds Velmar.ini.lock and does not let go (an instance stuck
// in its write): the end the system asks for still takes seconds. Its writes try the
// lock once, as the exit backup does, and their failure goes to the log: no box
// stands at an end nobody answers. The program ends by itself.
TEST(QuitMoments, AHeldSettingsLockNeverHoldsUpTheEnd) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString data = top.path() + QStringLiteral("/.velmar");
    std::unique_ptr<testsupport::LockHolder> holder;
    const auto holdIt = [&] {
        holder = std::make_unique<testsupport::LockHolder>(data + QStringLiteral("/Velmar.ini.lock"));
        ASSERT_TRUE(holder->holding());
    };
    const ChildRun run = RunChild(top.path(), data, "before", "yes", SIGTERM, "0", holdIt, false, true);
    const std::string log = run.said.toStdString();
    ASSERT_GE(run.endMs, 0) << log;
    EXPECT_EQ(run.status, QProcess::NormalExit) << log;
    EXPECT_TRUE(run.said.contains("ENDED 0")) << log;
    EXPECT_LT(run.endMs, 8000) << "the end waited for the settings' lock\n" << log;
}

// Another instance's backup takes the lock the moment it is free: between a look at
// the lock and the backup's own attempt, where there is such a look. The File menu's
// exit on Yes never stands still for it: the program's loop runs on (the wait, if
// any, is the shown one, with the session written before it), and the program ends
// with the session written.
TEST(QuitMoments, TheExitNeverStandsStillForALockTakenAfterALook) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString data = top.path() + QStringLiteral("/.velmar");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/BackUp")));
    testsupport::LockGrabber other(data + QStringLiteral("/BackUp/backup.lock"), 5000, false);
    ASSERT_TRUE(other.ready());
    const ChildRun run = RunChild(top.path(), data, "exit", "yes", 0, "grab");
    const std::string log = run.said.toStdString();
    ASSERT_GE(run.endMs, 0) << log;
    EXPECT_EQ(run.status, QProcess::NormalExit) << log;
    EXPECT_TRUE(run.said.contains("ENDED 0")) << log;
    EXPECT_TRUE(Contains(data + QStringLiteral("/Velmar.ini"), "RadixData")) << log;
    EXPECT_FALSE(run.said.contains("WAIT session not written")) << log;
    const qsizetype at = run.said.indexOf("GAP ");
    ASSERT_GE(at, 0) << log;
    const qint64 gap = run.said.mid(at + 4, run.said.indexOf('\n', at) - at - 4).toLongLong();
    EXPECT_LT(gap, 2500) << "the program stood still while another held the lock\n" << log;
}

}  // namespace quitmoments
