// Test entry point: every test program runs against its own fresh, temporary
// data folder, so no test ever reads or writes a user's files.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#ifdef VELMAR_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    qputenv("VELMAR_HOME", home.path().toUtf8());
#ifdef VELMAR_TEST_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Velmar"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmar"));
    return RUN_ALL_TESTS();
}
