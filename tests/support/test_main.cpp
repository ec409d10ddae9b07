// Test entry point: every test program runs against its own fresh, temporary
// data folder, so no test ever reads or writes a user's files, and every test
// starts at the same present, so that no answer depends on the day it runs.
#include "platform/clock.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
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
    return RUN_ALL_TESTS();
}
