#include "shell/ui/modmain.h"

#include "engine/ephemeris.h"
#include "platform/datafolder.h"
#include "platform/failuretext.h"
#include "platform/leftovers.h"
#include "shell/modfile.h"
#include "shell/registry.h"
#include "shell/settingscheck.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/quitroad.h"
#include "shell/ui/scrollbarimages.h"
#include "shell/ui/windowhelpers.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/referencecontent.h"
#include "store/seed.h"
#include "store/thaiplaces.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <thread>

namespace shellui {

namespace {
const QString kRestoreFailedText = QStringLiteral("กู้ข้อมูลไม่สำเร็จ !");
}  // namespace

void InstallMessageHandlers() {
    shell::SetRegistryMessageHandler([](const QString& text) { VelmarMessage(nullptr, QMessageBox::NoIcon, text); });
    shell::SetFileMessageHandler([](const QString& text) { VelmarMessage(nullptr, QMessageBox::NoIcon, text); });
    shell::SetFileQuestionHandler([](const QString& text) {
        return VelmarMessage(nullptr, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    });
    shell::SetRegistryWriteFailureHandler([](const QString& file, const QString& valueName, const QString& words) {
        // Nobody reads a message at an end the system asked for: a box there would
        // stand for ever and keep the end from coming. The failure goes to the log.
        if (const QuitRoad* road = QuitRoad::Current(); road && !road->Telling()) {
            qWarning("Velmar: cannot write %s (%s): %s", qPrintable(file), qPrintable(valueName), qPrintable(words));
            return;
        }
        VelmarMessage(App().MainWindow, QMessageBox::Critical,
                      platform::FailureText(shell::kRegistryWriteFailure, words, file) + QStringLiteral("\r\nค่า: ") +
                          valueName + QStringLiteral("\r\nกรุณาตรวจสอบ"));
    });
    // The ephemeris reports from inside a chart computation; the box waits until the
    // redraw has finished, so no event loop runs inside it, and the reports of one
    // step (its transit, directed and progressed rings) make one box.
    engine::SetEphemerisFailureHandler([](const QString& text) {
        static bool pending = false;
        if (pending) return;
        pending = true;
        QTimer::singleShot(0, qApp, [text] {
            pending = false;
            VelmarMessage(App().MainWindow, QMessageBox::Warning, text);
        });
    });
}

namespace {
enum class Offer { NotNeeded, Restored, Declined, Failed };

// A database that is missing or damaged while a sound backup exists (the real one or
// one an interrupted backup left as .new or .old): the report with the offer to
// restore it, and the restore on Yes.
Offer OfferRestore(store::Db which, const QString& path, const store::DbCheck& check) {
    const bool restorable = (check.problem == store::DbProblem::NotFound ||
                             check.problem == store::DbProblem::Damaged) && store::BackupSound(which);
    if (!restorable) return Offer::NotNeeded;
    const auto answer = VelmarMessage(nullptr, QMessageBox::Critical,
                                      store::DbProblemMessage(check, path) + QStringLiteral("\r\n\r\n") +
                                          QString::fromUtf8(store::kOfferRestoreQuestion),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return Offer::Declined;
    const store::BackupResult restored = store::RestoreDbFile(which);
    if (!restored.ok) {
        VelmarMessage(nullptr, QMessageBox::Critical, kRestoreFailedText + QStringLiteral("\r\n") + restored.error);
        return Offer::Failed;
    }
    const store::DbCheck after = store::CheckDatabaseFile(which, path);
    if (!after.ok()) {
        VelmarMessage(nullptr, QMessageBox::Critical, store::DbProblemMessage(after, path));
        return Offer::Failed;
    }
    VelmarMessage(nullptr, QMessageBox::Information, QString::fromUtf8(store::kRestoreDoneMessage));
    return Offer::Restored;
}
}  // namespace

// The user database before it is opened: an unusable file is named with its reason,
// never opened and built over, and a sound backup is offered in its place. False
// when the program must end.
bool CheckUserDatabase(const QString& path) {
    const store::DbCheck check = store::CheckDatabaseFile(store::Db::User, path);
    if (check.ok()) return true;
    switch (OfferRestore(store::Db::User, path, check)) {
    case Offer::Restored: return true;
    case Offer::NotNeeded: VelmarMessage(nullptr, QMessageBox::Critical, store::DbProblemMessage(check, path)); return false;
    default: return false;
    }
}

// The reference database before it is opened: a damaged file with a sound backup is
// offered the backup as the user database is; a missing one is offered it before the
// shipped data is built in its place (which would lose the bookmarks and atlas
// edits). An unusable file without a backup is named with its reason as the user
// database is, never opened (SQLite's bare text says neither file nor remedy).
// False when the program must end.
bool CheckReferenceDatabase(const QString& path) {
    const store::DbCheck check = store::CheckDatabaseFile(store::Db::Reference, path);
    if (check.ok()) return true;
    switch (OfferRestore(store::Db::Reference, path, check)) {
    case Offer::Failed: return false;
    case Offer::Declined: return check.problem == store::DbProblem::NotFound;
    case Offer::Restored: return true;
    case Offer::NotNeeded: break;
    }
    if (check.problem == store::DbProblem::NotFound) return true;   // the shipped data is built in its place
    VelmarMessage(nullptr, QMessageBox::Critical, store::DbProblemMessage(check, path));
    return false;
}

namespace {
// The start's sweep of the write notes, on its own thread. It is waited for when the
// event loop ends (and, where the program ends without one, when the process exits),
// so that no sweep is cut off half way.
std::jthread& SweepThread() {
    static std::jthread sweep;
    return sweep;
}

void StartSweep() {
    // (A second start in one process, as the tests make, waits for the first's.)
    std::jthread& sweep = SweepThread();
    if (sweep.joinable()) sweep.join();
    sweep = std::jthread([] { platform::SweepPendingWritesAtLowPriority(); });
}

// Starts the sweep once the start's first window has been painted, so that it takes
// nothing of the cores before the user sees a window; a start that ends before any
// paint sweeps as it ends.
class SweepAfterFirstPaint : public QObject {
public:
    explicit SweepAfterFirstPaint(QCoreApplication* app) : QObject(app) {
        app->installEventFilter(this);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            start();
            if (SweepThread().joinable()) SweepThread().join();
        });
    }
    // Now, unless it was started already.
    void start() {
        if (started_) return;
        started_ = true;
        qApp->removeEventFilter(this);
        StartSweep();
    }
    bool started() const { return started_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // After the paint under way and the flush of its window.
        if (e->type() == QEvent::Paint && !started_)
            QMetaObject::invokeMethod(this, [this] { start(); }, Qt::QueuedConnection);
        return false;
    }

private:
    bool started_ = false;
};

QPointer<SweepAfterFirstPaint>& PendingSweep() {
    static QPointer<SweepAfterFirstPaint> pending;
    return pending;
}

void SweepPendingWritesAfterFirstPaint() {
    QPointer<SweepAfterFirstPaint>& pending = PendingSweep();
    // A start before this one in the same process sweeps now if it has not yet.
    if (pending) {
        pending->start();
        delete pending.data();
    }
    if (QCoreApplication* app = QCoreApplication::instance()) pending = new SweepAfterFirstPaint(app);
    else StartSweep();
}

// A start that ends here ends the program: the sweep is not left waiting for a paint.
void SweepIfNoPaintComes() {
    if (SweepAfterFirstPaint* pending = PendingSweep(); pending && !pending->started()) pending->start();
}
}  // namespace

static bool StartProgram(const BuildVersion& version, const MainWindowComposition& composition) {
    AppContext& app = App();
    app.Composition = &composition;
    InstallMessageHandlers();
    // A logout, a shutdown or Ctrl+C ends the program by its quit road, without asking.
    EndWhenAsked(QCoreApplication::instance());
    // A run killed while it wrote a file leaves the temporary file its note names,
    // and the settings' lock. The lock goes before anything reads or writes the
    // settings. The notes are swept on a thread of their own, at a low priority, from
    // the first paint on (a thousand of them cost seconds of unlinks on the disk, and
    // their CPU would share the start's cores): what they name are temporary files of
    // gone processes, which nothing of this run reads or makes, and this run's own
    // notes are those of a live process, which the sweep leaves. Every other file
    // stays as it is, and so does whatever a running instance is writing now.
    platform::RemoveWriteLeftovers(shell::RegistryFilePath());
    SweepPendingWritesAfterFirstPaint();
    // A damaged or emptied settings file would silently give way to the defaults (the
    // exit backup among them): before anything reads it, what can be read is kept, the
    // damaged file set aside, and the user told which values fell back.
    const QString settingsReport = shell::SettingsCheckMessage(shell::CheckSettingsFile());
    if (!settingsReport.isEmpty()) VelmarMessage(nullptr, QMessageBox::Warning, settingsReport);
    app.UserDbPath = platform::DataPath(QString::fromLatin1(store::kUserDbFile));
    store::SetUserDbPath(app.UserDbPath);
    engine::InitEphemeris();
    // A first start (no user database and no backup of one) builds the shipped
    // databases; a user database that went missing while a backup exists is not
    // replaced by an empty one behind the user's back.
    const bool firstStart = !QFileInfo::exists(app.UserDbPath) && !store::AnyBackupFile(store::Db::User);
    QString seedError, seedFile;
    if (firstStart && !store::SeedDataFolder(&seedError, &seedFile)) {
        // Nothing could be written into the data folder: the database the reason is
        // about, and the reason in Thai.
        VelmarMessage(nullptr, QMessageBox::Critical,
                      store::DbProblemMessage({store::DbProblem::NotWritable, platform::ReasonText(seedError)},
                                              seedFile.isEmpty() ? app.UserDbPath : seedFile));
        return false;
    }
    if (!CheckUserDatabase(app.UserDbPath)) return false;
    if (!CheckReferenceDatabase(store::ReferenceDbPath())) return false;
    store::SeedDataFolder();   // a missing reference database is rebuilt; existing files stay
    if (!store::OpenUserDB()) {
        VelmarMessage(nullptr, QMessageBox::NoIcon,
                      QString::fromUtf8(store::kOpenUserDbFailure1) + QStringLiteral("\r\n") +
                          QString::fromUtf8(store::kOpenUserDbFailure2));
        return false;
    }
    QString error;
    if (!store::OpenRefDB(&error)) {
        qCritical("Velmar: the reference database cannot be opened: %s", qPrintable(error));
        // Named as the user database's problems are: what is wrong, the file, the reason.
        store::DbCheck check = store::CheckDatabaseFile(store::Db::Reference, store::ReferenceDbPath());
        if (check.ok()) check = {store::DbProblem::NotFound, error};
        VelmarMessage(nullptr, QMessageBox::Critical, store::DbProblemMessage(check, store::ReferenceDbPath()));
        store::CloseDBs();
        return false;
    }
    // A reference database made before the Thai district seats were shipped gains
    // them here (all or none); a failure leaves the atlas as it was.
    QString thaiError;
    if (store::AddMissingThaiPlaces(&thaiError) < 0)
        qWarning("Velmar: the Thai places were not added to the atlas: %s", qPrintable(thaiError));
    // A reference database of an earlier build gains the shipped meanings, once per
    // content release, keeping the user's edits (all or none; retried next start).
    // A pass that fails (a full disk, another program holding the file) leaves the
    // older meanings on screen: the user is told, not only the log.
    QString contentError;
    if (store::UpgradeReferenceContent(&contentError) < 0) {
        qWarning("Velmar: the shipped meanings were not added to the reference database: %s",
                 qPrintable(contentError));
        VelmarMessage(nullptr, QMessageBox::Warning,
                      store::ContentUpgradeFailureMessage(store::ReferenceDbPath(), contentError));
    }
    app.Version = shell::BuildVersionTexts(version.major, version.minor, version.revision);
    auto* splash = new frmSplash();
    app.Splash = splash;
    splash->Load();
    splash->show();
    return true;
}

bool Main(const BuildVersion& version, const MainWindowComposition& composition) {
    const bool started = StartProgram(version, composition);
    if (!started) SweepIfNoPaintComes();
    return started;
}

divAdudozu* ShowMainWindow(std::function<void(int done, int total)> progress) {
    AppContext& app = App();
    if (app.MainWindow) {
        divAdudozu* main = app.MainWindow;
        if (main->LoadStepsDone() == 0) main->LoadInSteps(std::move(progress));
        else if (!main->Loading() && !main->isVisible()) main->show();
        return main;
    }
    // The window is built and loaded while hidden (the splash shows meanwhile); it
    // shows itself for its last steps.
    if (!app.Composition) qFatal("Velmar: the main window is asked for before the program's composition is given");
    // Before the first widget of the window is polished.
    UseScrollBarImages();
    auto* main = new divAdudozu(app.Session, *app.Composition);
    main->setAttribute(Qt::WA_DeleteOnClose);
    app.MainWindow = main;
    // However the program's loop comes to its end (the window system closing every
    // window, a close while the exit question stands), what a close writes is
    // written; after a way out already taken this does nothing.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, main, &divAdudozu::EndWithoutQuestions);
    main->ServeToolWindows();
    // The window opens as large as the screen lets it; from then on only the user
    // changes its size.
    FitToScreen(main);
    main->LoadInSteps(std::move(progress));
    return main;
}

}  // namespace shellui
