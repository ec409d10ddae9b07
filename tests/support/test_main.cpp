// Test entry point: every test program runs against its own fresh, temporary
// data folder, so no test ever reads or writes a user's files, and every test
// starts at the same present, so that no answer depends on the day it runs.
#include "platform/clock.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>

#ifdef VELMAR_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

namespace {

// The program's clock at testsupport::FixtureInstant() when each test starts: a
// test about the present sets another itself, and the next test does not see it.
class PinnedClock : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::SetClock(testsupport::FixtureInstant); }
};

// A test that takes the program's way out (the quit road, a signal's end) tells the
// application's loops to end, as the program's last act: from then on every loop
// (a dialog's, a message box's, a wait's) would return at once, in every later test
// of the process. After each test the application's own loop runs once and is ended
// at once, which clears that end as it returns (without the end's signal: nothing of
// the program ends here). Its end ends every loop opened inside it too, so an event
// the test left behind cannot hold the run in a message box no hook answers.
class LoopGivenBack : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        const QSignalBlocker quiet(QCoreApplication::instance());   // no aboutToQuit
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

}  // namespace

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
    platform::SetClock(testsupport::FixtureInstant);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PinnedClock);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LoopGivenBack);
    return RUN_ALL_TESTS();
}
