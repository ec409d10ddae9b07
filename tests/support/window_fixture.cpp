#include "window_fixture.h"

#include "app/compose.h"
#include "platform/clock.h"
#include "shell/ui/mainmenus.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "shell/registry.h"
#include "shell/startup.h"
#include "shell/ui/modmain.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/windowhelpers.h"
#include "store/backup.h"
#include "store/recent.h"
#include "store/seed.h"
#include "test_support.h"
#include "wheel/ui/chartpicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

namespace testsupport {

using shellui::App;

void WindowFixture::SetUp() {
    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(DataFolder(), &error,
                                            shippedMeanings ? store::MeaningsSourceRoot() : store::FixtureSamplesRoot()))
        << error.toStdString();
    shell::RegDeleteKey(shell::OptionKey);
    QFile::remove(store::RecentList::DefaultPath());
    QDir(store::BackupFolder()).removeRecursively();
    App().Version = shell::BuildVersionTexts(1, 0, 1);
    App().SplashShown = false;
    shellui::SetIconMessageHook([this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        asked << text;
        askedIcons << icon;
        return buttons.testFlag(answer) ? answer : QMessageBox::Ok;
    });
    shellui::SetOpenHook([this](const QUrl& url) {
        opened << url;
        return true;
    });
    engine::InitNameTables(engine::MutableNames());
    engine::InitPointNames(engine::MutableNames());
    // The shell's tool windows registered afresh: no window of an earlier test is
    // open, and a test registers its own stand-ins for the other libraries' windows.
    tools().Clear();
    shellui::RegisterShellToolWindows(tools());
    velmarapp::RegisterHandBackKinds();   // the hand-back table as the program has it
    App().Composition = &velmarapp::ProgramComposition();
    Start();
}

void WindowFixture::TearDown() {
    tools().Clear();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shellui::SetMessageHook({});
    shellui::SetOpenHook({});
}

void WindowFixture::Start() {
    tools().CloseAll();
    window.reset();
    App().State = engine::ChartState{};
    engine::InitAspectTables(App().State);
    App().View = engine::ChartView{};
    App().Options = shell::Options{};
    App().Session.formulas() = formula::FormulaState{};
    App().StartupDone = false;
    window = composition ? std::make_unique<shellui::divAdudozu>(App().Session, *composition)
                         : MakeMainWindow(App().Session);
    SetPresentClock(*window);
    App().MainWindow = window.get();
    window->ServeToolWindows();
    if (openingSize.isValid()) window->resize(openingSize);
    window->show();
    window->Load();
    // The window loads without running the event loop: its showing and activation
    // are handled here, before the test's first focus or key.
    QCoreApplication::processEvents();
    ASSERT_NE(window->findPart<wheel::ChartPicture>(), nullptr) << "the wheel is attached";
}

std::unique_ptr<shellui::divAdudozu> MakeMainWindow(shell::ChartSession& session) {
    auto window = std::make_unique<shellui::divAdudozu>(session, velmarapp::ProgramComposition());
    return window;
}

void PartialComposition::AttachParts(shellui::divAdudozu& main) const {
    for (const velmarapp::AttachStep& step : velmarapp::ProgramAttachSteps())
        if (steps_.contains(QString::fromLatin1(step.name))) step.attach(main);
}

void WindowFixture::SetPresentClock(shellui::divAdudozu&) const {
    platform::SetClock(presentClock);
}

std::unique_ptr<shellui::divAdudozu> WindowFixture::Restart() {
    auto next = MakeMainWindow(App().Session);
    SetPresentClock(*next);
    next->Load();
    return next;
}

// ---------------------------------------------------------------- driver

QWidget* WindowDriver::control(const QString& name) const {
    if (!window_) return nullptr;
    if (window_->objectName() == name) return window_;
    return window_->findChild<QWidget*>(name);
}

namespace {
// The control's window comes to the front and the control takes the focus, as a
// user's click into it would do.
void FocusControl(QWidget* w) {
    QWidget* top = w->window();
    if (!top->isVisible()) top->show();
    if (!top->isActiveWindow()) {
        top->activateWindow();
        // (Not QTest::qWaitForWindowActive: a window the main window owns counts as
        // active while its owner is, before its own activation has come in.)
        (void)QTest::qWaitFor([top] { return QApplication::activeWindow() == top; });
    }
    w->setFocus(Qt::MouseFocusReason);
}

void KeyOn(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyPress(to, key, modifiers);
    QWidget* focus = QApplication::focusWidget();   // the press may have moved it
    QTest::keyRelease(focus ? focus : to, key, modifiers);
}
}  // namespace

bool WindowDriver::type(const QString& name, const QString& text, bool leave) {
    QWidget* w = control(name);
    if (!w) return false;
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
    FocusControl(w);
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(w)) rich->selectAll();
    QTest::keyClicks(w, text);
    if (leave) w->clearFocus();
    return true;
}

bool WindowDriver::key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* w = control(name);
    if (!w) return false;
    FocusControl(w);
    KeyOn(w, key, modifiers);
    return true;
}

bool WindowDriver::click(const QString& name, Qt::MouseButton button) {
    QWidget* w = control(name);
    if (!w) return false;
    QTest::mouseClick(w, button, Qt::NoModifier, w->rect().center());
    return true;
}

bool WindowDriver::doubleClick(const QString& name) {
    QWidget* w = control(name);
    if (!w) return false;
    // A user's double-click as the toolkit reports it: press, release, double-click
    // (the second press), release.
    const QPoint at = w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QPointer<QWidget> alive = w;   // the first click may close the window
    if (alive) QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
    if (alive) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

void ProgramWindowFixture::Start() {
    velmarapp::RegisterLibraries();
    WindowFixture::Start();
}

void ProgramWindowFixture::TearDown() {
    shellui::MenuCommands().Clear();
    WindowFixture::TearDown();
}

}  // namespace testsupport
