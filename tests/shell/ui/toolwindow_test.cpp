// The tool-window registry: windows made on first use and kept, the open flags,
// the instance slots, the main window's minimise and restore, and shutdown.
#include "shell/ui/frmmemo.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "store/seed.h"
#include "test_support.h"
#include "window_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include "shell/ui/dialogs.h"
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>

using namespace shellui;
using testsupport::WindowDriver;

namespace {

// A tool window that counts its loads and unloads by name and instance.
std::map<QString, int> gLoads, gUnloads;

class ProbeWindow : public ToolWindow {
public:
    using ToolWindow::ToolWindow;
    void Load() override { ++gLoads[key()]; }

protected:
    void QueryUnload() override { ++gUnloads[key()]; }

private:
    QString key() const { return WindowDriver::ArrayName(ToolName(), Instance()); }
};

// A window whose load finds nothing to show and closes it again.
class RefusingWindow : public ToolWindow {
public:
    using ToolWindow::ToolWindow;
    void Load() override { close(); }
};

ToolWindowSpec Probe(const char* name, int instances, OnMinimise minimise) {
    return {QString::fromLatin1(name), instances, minimise, [](const shellui::ToolContext& context) { return new ProbeWindow(context); }};
}

const QString kSearch = QStringLiteral("frmArBv");            // closed by a minimise
const QString kList = QStringLiteral("frmMidpoint");          // hidden by a minimise
const QString kUnopened = QStringLiteral("frmSolarReturn");   // hidden by a minimise, never opened here
const QString kDial = QStringLiteral("frmDialHarmonic");      // left alone, four instances
const QString kMemo = QStringLiteral("frmMemo");

class ToolWindowTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        gLoads.clear();
        gUnloads.clear();
        ASSERT_TRUE(tools().Register(Probe("frmArBv", 1, OnMinimise::Close)));
        ASSERT_TRUE(tools().Register(Probe("frmMidpoint", 1, OnMinimise::Hide)));
        ASSERT_TRUE(tools().Register(Probe("frmSolarReturn", 1, OnMinimise::Hide)));
        ASSERT_TRUE(tools().Register(Probe("frmDialHarmonic", 4, OnMinimise::Stay)));
    }
    // Every window that is open and shown, by name(instance).
    QStringList shown() const {
        QStringList out;
        for (const QString& name : {kSearch, kList, kUnopened, kDial, kMemo})
            for (int i = 1; i <= ToolWindowRegistry::kMaxInstances; ++i)
                if (ToolWindow* w = shellui::ToolWindows().Window(name, i); w && w->isVisible())
                    out << WindowDriver::ArrayName(name, i);
        return out;
    }
};

}  // namespace

TEST_F(ToolWindowTest, RegistrationRefusesWhatCannotBeShown) {
    struct Case { const char* why; ToolWindowSpec spec; } cases[] = {
        {"empty name", Probe("", 1, OnMinimise::Hide)},
        {"name taken", Probe("frmMemo", 1, OnMinimise::Hide)},
        {"no instance", Probe("frmA", 0, OnMinimise::Hide)},
        {"five instances", Probe("frmB", 5, OnMinimise::Hide)},
        {"no factory", {QStringLiteral("frmC"), 1, OnMinimise::Hide, {}}},
    };
    for (auto& c : cases) {
        const QString name = c.spec.name;
        EXPECT_FALSE(tools().Register(std::move(c.spec))) << c.why;
        if (name != kMemo) {
            EXPECT_FALSE(tools().IsRegistered(name)) << c.why;
        }
    }
    EXPECT_EQ(tools().Show(QStringLiteral("frmUnknown")), nullptr);
    EXPECT_FALSE(tools().IsOpen(QStringLiteral("frmUnknown")));
}

// Made and loaded on first use, the same window on every later show; closing it
// unloads it and clears its open flag, and the next show makes a new one.
TEST_F(ToolWindowTest, ShowMakesOnceAndKeepsTheWindow) {
    EXPECT_FALSE(tools().IsOpen(kList));
    EXPECT_EQ(tools().Window(kList), nullptr);
    ToolWindow* first = tools().Show(kList);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), kList);
    EXPECT_EQ(first->Instance(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(tools().IsOpen(kList));
    first->hide();
    EXPECT_EQ(tools().Show(kList), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(gLoads[QStringLiteral("frmMidpoint(1)")], 1);

    first->close();
    EXPECT_FALSE(tools().IsOpen(kList));
    EXPECT_EQ(gUnloads[QStringLiteral("frmMidpoint(1)")], 1);
    ToolWindow* second = tools().Show(kList);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(tools().IsOpen(kList));
    EXPECT_EQ(gLoads[QStringLiteral("frmMidpoint(1)")], 2);
    // A one-instance window has no second slot.
    EXPECT_EQ(tools().Show(kList, 2), nullptr);
    EXPECT_EQ(tools().ShowNew(kList), nullptr);

    // A window that closes itself while it loads is not shown and leaves no open flag.
    const QString refusing = QStringLiteral("frmRefusing");
    ASSERT_TRUE(tools().Register({refusing, 1, OnMinimise::Hide, [](const shellui::ToolContext& context) { return new RefusingWindow(context); }}));
    EXPECT_EQ(tools().Show(refusing), nullptr);
    EXPECT_FALSE(tools().IsOpen(refusing));
}

// Four dial windows at most: the fifth opening does nothing, a closed slot is
// taken again by the next opening, and instances outside 1..4 are refused.
TEST_F(ToolWindowTest, FourInstancesAndNoFifth) {
    for (int i = 1; i <= 4; ++i) {
        ToolWindow* w = tools().ShowNew(kDial);
        ASSERT_NE(w, nullptr) << i;
        EXPECT_EQ(w->Instance(), i);
    }
    EXPECT_EQ(tools().ShowNew(kDial), nullptr);
    EXPECT_EQ(tools().OpenCount(kDial), 4);
    EXPECT_EQ(gLoads.size(), 4u);

    tools().Window(kDial, 2)->close();
    EXPECT_FALSE(tools().IsOpen(kDial, 2));
    EXPECT_TRUE(tools().IsOpen(kDial));
    ToolWindow* again = tools().ShowNew(kDial);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Instance(), 2);
    for (int bad : {0, -1, 5})
        EXPECT_EQ(tools().Show(kDial, bad), nullptr) << bad;
    EXPECT_EQ(tools().OpenCount(kDial), 4);
}

// Minimising the main window closes the search window, hides the list and the
// memo and leaves the dials; restoring shows again exactly the hidden ones.
TEST_F(ToolWindowTest, MinimiseAndRestoreFollowTheMainWindow) {
    tools().Show(kSearch);
    tools().Show(kList);
    tools().Show(kMemo);
    tools().ShowNew(kDial);
    tools().ShowNew(kDial);
    const QStringList before{"frmArBv(1)", "frmMidpoint(1)", "frmDialHarmonic(1)", "frmDialHarmonic(2)",
                             "frmMemo(1)"};
    ASSERT_EQ(shown(), before);

    testsupport::MinimiseByItsOwnButton(&main());
    EXPECT_EQ(shown(), (QStringList{"frmDialHarmonic(1)", "frmDialHarmonic(2)"}));
    EXPECT_FALSE(tools().IsOpen(kSearch)) << "closed for good";
    EXPECT_EQ(gUnloads[QStringLiteral("frmArBv(1)")], 1);
    EXPECT_TRUE(tools().IsOpen(kList)) << "hidden, still open";
    EXPECT_TRUE(tools().IsOpen(kMemo));

    main().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(shown(), (QStringList{"frmMidpoint(1)", "frmDialHarmonic(1)", "frmDialHarmonic(2)", "frmMemo(1)"}));
    EXPECT_FALSE(tools().IsOpen(kUnopened)) << "a window never opened is not made by a restore";
    EXPECT_EQ(gUnloads[QStringLiteral("frmMidpoint(1)")], 0);

    // A resize in the normal state shows them again too; a maximised one does not.
    tools().Window(kList)->hide();
    main().setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(tools().Window(kList)->isVisible());
    main().setWindowState(Qt::WindowNoState);
    tools().Window(kList)->hide();
    main().resize(main().width() + 10, main().height());
    EXPECT_TRUE(tools().Window(kList)->isVisible());
}

// A window kept above the main window that stays through a minimise stays on the
// screen without an owner while the main window is minimised (a window manager
// minimises a window's transients with it): a minimise taken along with the main
// window's is undone, one the user makes afterwards is not. Restored, the main window
// owns it again; a window kept above it that hides comes back not minimised, owned too.
TEST_F(ToolWindowTest, AWindowKeptAboveThatStaysLeavesItsOwnerWhileTheMainWindowIsMinimised) {
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    const QString staying = QStringLiteral("frmStayAbove"), hiding = QStringLiteral("frmHideAbove"),
                  later = QStringLiteral("frmStayLater");
    for (const auto& [name, minimise] : {std::pair{staying, OnMinimise::Stay}, std::pair{hiding, OnMinimise::Hide},
                                         std::pair{later, OnMinimise::Stay}})
        ASSERT_TRUE(tools().Register({name, 1, minimise, [](const ToolContext& context) {
                                          return new ProbeWindow(context, Standing::AboveMain);
                                      }}));
    ToolWindow* stay = tools().Show(staying);
    ToolWindow* hide = tools().Show(hiding);
    ToolWindow* dial = tools().ShowNew(kDial);   // an ordinary window that stays
    ASSERT_TRUE(stay && hide && dial);
    const auto owner = [](const ToolWindow* w) { return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; };
    ASSERT_EQ(owner(stay), main().windowHandle());
    const QRect at = stay->geometry();
    // The window system's answers to the state changes (the offscreen platform's, as
    // the X server's, come afterwards) and the windows' deferred work done.
    const auto settle = [] { QTest::qWait(20); };

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The user's press on the main window's own minimise button gives it the keys.
        testsupport::MinimiseByItsOwnButton(&main());
        // What the window manager does with the main window's transients.
        stay->setWindowState(Qt::WindowMinimized);
        settle();
        EXPECT_TRUE(stay->isVisible());
        EXPECT_FALSE(stay->windowState() & Qt::WindowMinimized) << "a minimise taken along is undone";
        EXPECT_EQ(owner(stay), nullptr) << "no owner while the main window is minimised";
        EXPECT_EQ(stay->geometry(), at);
        EXPECT_TRUE(dial->isVisible());
        EXPECT_FALSE(hide->isVisible());
        // A window kept above opened while the main window is minimised waits for it too.
        ToolWindow* opened = tools().Show(later);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(owner(opened), nullptr);

        main().setWindowState(Qt::WindowNoState);
        settle();
        for (const ToolWindow* w : {stay, hide, opened}) {
            EXPECT_TRUE(w->isVisible()) << w->ToolName().toStdString();
            EXPECT_FALSE(w->windowState() & Qt::WindowMinimized) << w->ToolName().toStdString();
            EXPECT_EQ(owner(w), main().windowHandle()) << w->ToolName().toStdString() << " is the main window's again";
        }
        EXPECT_EQ(owner(dial), nullptr) << "an ordinary window has no owner";
        opened->close();
        // Minimised by the window manager along with the main window (which has the
        // keys) before the next minimise hides it: it comes back not minimised all the same.
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == main().windowHandle(); }, 2000));
        hide->setWindowState(Qt::WindowMinimized);
    }

    // A minimise of its own, with the main window on the screen, is the user's.
    stay->setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_TRUE(stay->windowState() & Qt::WindowMinimized);
}

// Both ways out close every tool window (each runs its own unload) once the
// question is answered; Cancel leaves them all open.
TEST_F(ToolWindowTest, BothWaysOutCloseEveryToolWindow) {
    for (bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "File menu" : "close box");
        Start();
        gUnloads.clear();
        tools().Show(kList);
        tools().Show(kSearch);
        tools().Show(kMemo);
        tools().ShowNew(kDial);
        tools().ShowNew(kDial);
        testsupport::MinimiseByItsOwnButton(&main());   // the list waits hidden
        main().setWindowState(Qt::WindowNoState);
        tools().Show(kSearch);

        answer = QMessageBox::Cancel;
        if (byMenu) main().ExitProgram();
        else main().close();
        EXPECT_EQ(tools().OpenCount(kDial), 2);
        EXPECT_TRUE(tools().IsOpen(kList) && tools().IsOpen(kSearch) && tools().IsOpen(kMemo));

        answer = QMessageBox::No;
        if (byMenu) main().ExitProgram();
        else main().close();
        for (const QString& name : {kSearch, kList, kDial, kMemo}) EXPECT_FALSE(tools().IsOpen(name)) << name.toStdString();
        EXPECT_EQ(gUnloads, (std::map<QString, int>{{QStringLiteral("frmArBv(1)"), 2},
                                                   {QStringLiteral("frmMidpoint(1)"), 1},
                                                   {QStringLiteral("frmDialHarmonic(1)"), 1},
                                                   {QStringLiteral("frmDialHarmonic(2)"), 1}}));
        if (byMenu) store::OpenFixtureDatabases(testsupport::DataFolder());   // the menu's way out closed them
    }
}

// The memo opens through the registry, placed under the main window with its text
// font, keeps what is typed into it while the main window is minimised, and its
// close clears its open flag.
TEST_F(ToolWindowTest, MemoThroughTheRegistry) {
    EXPECT_FALSE(tools().IsOpen(kMemo));
    auto* memo = tools().WindowAs<frmMemo>(kMemo);
    EXPECT_EQ(memo, nullptr);
    memo = qobject_cast<frmMemo*>(tools().Show(kMemo));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(tools().WindowAs<frmMemo>(kMemo), memo);
    EXPECT_EQ(memo->windowTitle(), QStringLiteral(" แสดงข้อมูลสมการครบวงจรจากดวง Transit"));
    EXPECT_EQ(memo->txtResult->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(memo->windowFlags() & Qt::Tool);

    WindowDriver driver(memo);
    ASSERT_TRUE(driver.type(QStringLiteral("txtResult"), QStringLiteral("SO/MO")));
    testsupport::MinimiseByItsOwnButton(&main());
    EXPECT_FALSE(memo->isVisible());
    main().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(tools().Show(kMemo), memo);
    EXPECT_EQ(memo->txtResult->toPlainText(), QStringLiteral("SO/MO"));

    memo->close();
    EXPECT_FALSE(tools().IsOpen(kMemo));
    EXPECT_EQ(tools().WindowAs<frmMemo>(kMemo), nullptr);
}

// How a window stands follows its own standing alone, never the windows open
// beside it or the order they opened in: one kept above the main window is the main
// window's tool (its transient), an ordinary one is a plain window of the desktop,
// and none is kept above the desktop's other windows. A window chosen again that the
// user left partly off the screen comes back whole.
TEST_F(ToolWindowTest, AWindowStandsByItsOwnStandingWhateverElseIsOpen) {
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    const QString above = QStringLiteral("frmAbove");
    ASSERT_TRUE(tools().Register({above, 1, OnMinimise::Hide, [](const ToolContext& context) {
                                      return new ProbeWindow(context, Standing::AboveMain);
                                  }}));
    const QStringList orders[] = {{kSearch, above, kList, kMemo}, {above, kMemo, kList, kSearch}};
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.join(u' ').toStdString());
        for (const QString& name : order) {
            ToolWindow* w = tools().Show(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            ASSERT_TRUE(w->isVisible());
        }
        for (const QString& name : order) {
            SCOPED_TRACE(name.toStdString());
            ToolWindow* w = tools().Window(name);
            const bool keptAbove = name == above || name == kMemo;
            EXPECT_EQ(w->standing(), keptAbove ? Standing::AboveMain : Standing::Ordinary);
            EXPECT_EQ(w->windowType(), keptAbove ? Qt::Tool : Qt::Window);
            ASSERT_NE(w->windowHandle(), nullptr);
            EXPECT_EQ(w->windowHandle()->transientParent(), keptAbove ? main().windowHandle() : nullptr);
            EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "above the whole desktop";
        }
        tools().CloseAll();
    }

    ToolWindow* list = tools().Show(kList);
    ASSERT_NE(list, nullptr);
    const QRect area = AvailableArea(list, list->frameGeometry().center());
    list->move(area.right() - 40, area.bottom() - 30);
    ASSERT_FALSE(area.contains(list->frameGeometry()));
    EXPECT_EQ(tools().Show(kList), list);
    EXPECT_TRUE(area.contains(list->frameGeometry())) << "chosen again, it comes back whole";
}

// A dial's "Top" button changes how it stands, on the screen where it was: a shown
// window changes its owner alone (a new type would withdraw and map it again), and
// takes the type of its standing when it is next shown.
TEST_F(ToolWindowTest, AChangedStandingKeepsTheWindowWhereItWas) {
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    ToolWindow* w = tools().Show(kList);
    ASSERT_NE(w, nullptr);
    const QRect at = w->geometry();
    const WId id = w->winId();
    for (Standing standing : {Standing::AboveMain, Standing::Ordinary, Standing::AboveMain}) {
        w->SetStanding(standing);
        EXPECT_EQ(w->standing(), standing);
        EXPECT_EQ(w->windowType(), Qt::Window) << "the type it was mapped with";
        EXPECT_EQ(w->winId(), id) << "never made anew";
        EXPECT_EQ(w->windowHandle()->transientParent(),
                  standing == Standing::AboveMain ? main().windowHandle() : nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->geometry(), at);
    }
    w->hide();
    ASSERT_EQ(tools().Show(kList), w);
    EXPECT_EQ(w->windowType(), Qt::Tool) << "shown again, it takes its standing's type";
    EXPECT_EQ(w->windowHandle()->transientParent(), main().windowHandle());
}

// The memo stays above the main window only: the main window is its owner, so a
// click on the wheel that fills the memo leaves it in sight.
TEST_F(ToolWindowTest, TheMemoStaysAboveTheMainWindow) {
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    ToolWindow* memo = tools().Show(kMemo);
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(memo->windowHandle(), nullptr);
    EXPECT_EQ(memo->windowHandle()->transientParent(), main().windowHandle());
    // The window system hands the owner on for a tool window only.
    EXPECT_EQ(memo->windowType(), Qt::Tool);
    EXPECT_FALSE(memo->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "not above the other windows";
    ToolWindow* later = tools().Show(kList);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "a window opened beside the memo stays an ordinary window";
}

// Every modal dialog and message box the program runs may lose its parent while it
// is open, as when a window goes at a session's end: the parent takes the box with
// it, the box is not freed a second time, and the caller gets "no answer".
TEST(ModalDialogs, AParentDestroyedWhileItsBoxIsOpenEndsTheBoxOnce) {
    SetIconMessageHook(nullptr);
    struct Runner {
        const char* name;
        std::function<bool(QWidget*)> answeredNothing;
    } runners[] = {
        {"message box",
         [](QWidget* parent) {
             return VelmarMessage(parent, QMessageBox::Question, QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Yes) == QMessageBox::NoButton;
         }},
        {"open dialog", [](QWidget* parent) { return AskOpenFileName(parent, QString(), QString(), QString()).isEmpty(); }},
        {"save dialog", [](QWidget* parent) { return AskSaveFileName(parent, QString(), QString(), QString()).isEmpty(); }},
        {"colour dialog", [](QWidget* parent) { return !AskColour(parent, Qt::red).isValid(); }},
        {"font dialog",
         [](QWidget* parent) {
             QFont font;
             return !AskFont(parent, font);
         }},
    };
    for (const Runner& r : runners) {
        SCOPED_TRACE(r.name);
        auto* parent = new QWidget;
        parent->show();
        bool sawBox = false;
        QPointer<QWidget> box;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* open = QApplication::activeModalWidget()) {
                sawBox = open != parent && open->parentWidget() == parent;
                box = open;
                poll.stop();
                delete parent;   // the session ends under the open box
            }
        });
        poll.start();
        EXPECT_TRUE(r.answeredNothing(parent));
        poll.stop();
        EXPECT_TRUE(sawBox);
        EXPECT_TRUE(box.isNull()) << "the box went with its parent";
    }
}
