#pragma once
// The process-wide values the entry procedure sets and the windows read: the main
// window's chart session, the version texts, where the start stands.
#include "shell/chartsession.h"
#include "shell/startup.h"

#include <QPointer>
#include <QString>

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

}  // namespace shellui
