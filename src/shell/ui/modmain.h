#pragma once
// The program's entry procedure and the process-wide values it sets.
#include "shell/chartsession.h"
#include "shell/startup.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace shellui {

class divAdudozu;
class frmSplash;
class MainWindowComposition;

struct AppContext {
    // The main window's chart session; State, View and Options are its tables.
    shell::ChartSession Session;
    engine::ChartState& State = Session.state();
    engine::ChartView& View = Session.view();
    shell::VersionTexts Version;
    shell::Options& Options = Session.options();
    QString UserDbPath;
    bool SplashShown = false;   // the splash has closed once: it now opens as the About window
    bool StartupDone = false;   // false while the main window loads
    QPointer<divAdudozu> MainWindow;
    QPointer<frmSplash> Splash;
    // What fills the main window (the program's composition root); given to Main.
    const MainWindowComposition* Composition = nullptr;
};
AppContext& App();

// Program build version (major, minor, revision).
struct BuildVersion { int major = 1, minor = 0, revision = 1; };

// The message boxes of the settings layer and the file helpers (Velmar boxes).
void InstallMessageHandlers();

// The entry procedure: data path, databases, version texts, then the splash
// window, which brings up the main window filled by `composition` (it must outlive
// the program's windows). Returns false when the program must end.
bool Main(const BuildVersion& version, const MainWindowComposition& composition);

// Creates the main window and starts loading it step by step (progress after each
// step); the window shows itself when it is complete. A second call while it loads
// does nothing more; after it has loaded, a hidden window is shown.
divAdudozu* ShowMainWindow(std::function<void(int done, int total)> progress = {});

}  // namespace shellui
