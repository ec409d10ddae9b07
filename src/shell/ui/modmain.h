#pragma once
// The program's entry procedure and the process-wide values it sets.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/options.h"
#include "shell/startup.h"

#include <QPointer>
#include <QString>

namespace shellui {

class divAdudozu;
class frmSplash;

struct AppContext {
    engine::ChartState State;
    engine::ChartView View;
    shell::VersionTexts Version;
    shell::Options Options;
    QString UserDbPath;
    bool SplashShown = false;   // the splash has closed once: it now opens as the About window
    bool StartupDone = false;   // false while the main window loads
    QPointer<divAdudozu> MainWindow;
    QPointer<frmSplash> Splash;
};
AppContext& App();

// Program build version (major, minor, revision).
struct BuildVersion { int major = 1, minor = 0, revision = 1; };

// The message boxes of the settings layer and the file helpers (Velmar boxes).
void InstallMessageHandlers();

// The entry procedure: data path, databases, version texts, then the splash
// window, which brings up the main window. Returns false when the program must end.
bool Main(const BuildVersion& version);

// Shows the main window, creating and loading it the first time only; a second
// call while it loads or after it is shown does nothing more.
divAdudozu* ShowMainWindow();

}  // namespace shellui
