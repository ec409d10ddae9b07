// The File menu's way out closes the databases last: nothing queries them afterwards,
// neither the tool windows closing with it nor what the event loop still runs before
// the program ends. Every warning Qt's SQL layer prints from then on is a fault.
#include "app/compose.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "store/database.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList gSqlWarnings;
QtMessageHandler gFormer = nullptr;

void Catch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("QSqlQuery")) || text.contains(QLatin1String("QSqlDatabase")) ||
        text.contains(QLatin1String("database not open")))
        gSqlWarnings << text;
    if (gFormer) gFormer(type, context, text);
}

class ExitQueries : public testsupport::ProgramWindowFixture {
protected:
    void TearDown() override {
        if (!store::IsOpen(store::Db::User)) {
            store::OpenUserDB();
            store::OpenRefDB();
        }
        ProgramWindowFixture::TearDown();
    }
};

}  // namespace

TEST_F(ExitQueries, NothingQueriesTheClosedDatabases) {
    // The windows a user has open when leaving: every registered one.
    const QStringList names = tools().Names();
    for (const QString& name : names) tools().Show(name);
    QTest::qWait(50);
    answer = QMessageBox::Yes;   // the session is written on the way out too
    gSqlWarnings.clear();
    gFormer = qInstallMessageHandler(Catch);
    main().ExitProgram();
    // What the program still runs after the loop ends: the events already posted, the
    // main window given the activation back once the question closed, then the
    // deferred deletes of the closed windows.
    QCoreApplication::sendPostedEvents();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&main());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    qInstallMessageHandler(gFormer);
    EXPECT_TRUE(main().ExitRequested);
    EXPECT_FALSE(store::IsOpen(store::Db::User));
    EXPECT_TRUE(gSqlWarnings.isEmpty()) << gSqlWarnings.join(u'\n').toStdString();
}
