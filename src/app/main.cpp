// Velmar: the program takes no command line; it starts with the splash window.
#include "app/compose.h"
#include "app/flushlog.h"
#include "shell/ui/modmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = velmarapp::MakeApplication(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    QApplication::setApplicationName(QStringLiteral("Velmar"));
    velmarapp::RegisterLibraries();
    if (!shellui::Main({VELMAR_VERSION_MAJOR, VELMAR_VERSION_MINOR, VELMAR_VERSION_PATCH}, velmarapp::ProgramComposition()))
        return 1;
    return app->exec();
}
