#include "shell/ui/modmain.h"

#include "platform/datafolder.h"
#include "shell/modfile.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/windowhelpers.h"
#include "store/database.h"
#include "store/seed.h"

namespace shellui {

AppContext& App() {
    static AppContext context;
    return context;
}

void InstallMessageHandlers() {
    shell::SetRegistryMessageHandler([](const QString& text) { VelmarMessage(nullptr, QMessageBox::NoIcon, text); });
    shell::SetFileMessageHandler([](const QString& text) { VelmarMessage(nullptr, QMessageBox::NoIcon, text); });
    shell::SetFileQuestionHandler([](const QString& text) {
        return VelmarMessage(nullptr, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    });
}

bool Main(const BuildVersion& version) {
    AppContext& app = App();
    InstallMessageHandlers();
    app.UserDbPath = platform::DataPath(QString::fromLatin1(store::kUserDbFile));
    store::SetUserDbPath(app.UserDbPath);
    store::SeedDataFolder();   // a first start builds the shipped databases; existing files stay
    if (!store::OpenUserDB()) {
        VelmarMessage(nullptr, QMessageBox::NoIcon,
                      QString::fromUtf8(store::kOpenUserDbFailure1) + QStringLiteral("\r\n") +
                          QString::fromUtf8(store::kOpenUserDbFailure2));
        return false;
    }
    QString error;
    if (!store::OpenRefDB(&error)) {
        qCritical("Velmar: the reference database cannot be opened: %s", qPrintable(error));
        VelmarMessage(nullptr, QMessageBox::Critical, error.isEmpty() ? QString::fromLatin1(store::kReferenceDbFile) : error);
        store::CloseDBs();
        return false;
    }
    app.Version = shell::BuildVersionTexts(version.major, version.minor, version.revision);
    auto* splash = new frmSplash();
    app.Splash = splash;
    splash->Load();
    splash->show();
    return true;
}

divAdudozu* ShowMainWindow() {
    AppContext& app = App();
    if (app.MainWindow) {
        if (!app.MainWindow->isVisible() && !app.MainWindow->MainLoading) app.MainWindow->show();
        return app.MainWindow;
    }
    auto* main = new divAdudozu(app.State, app.View);
    main->setAttribute(Qt::WA_DeleteOnClose);
    app.MainWindow = main;
    main->resize(1180, 640);
    main->show();
    main->Load();
    return main;
}

}  // namespace shellui
