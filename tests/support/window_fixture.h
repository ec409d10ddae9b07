#pragma once
// The main window as the program starts it, for window tests: the fixture
// databases, fresh settings and chart tables, the shell's tool windows registered,
// and divAdudozu made, shown and loaded, filled by the program's own composition
// (app/compose: every library's part attached in the program's order). Message
// boxes and page openings are answered by the fixture and recorded.
//
// WindowDriver works a window the way a user does: it finds controls by
// objectName (arrays as "name(index)") and types, clicks and double-clicks
// through QTest.
#include "shell/chartdate.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// A window minimised as a user minimises it: by its own title-bar button, which gives
// it the keys first.
inline void MinimiseByItsOwnButton(QWidget* window) {
    window->activateWindow();
    QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 2000);
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
}

// A main window on `session` filled by the program's composition (not loaded).
std::unique_ptr<shellui::divAdudozu> MakeMainWindow(shell::ChartSession& session);

// Some of the program's attach steps, by name, in the program's order, and no
// check for the parts left out: for a test of how the window behaves while a
// library is not (yet) in it.
class PartialComposition : public shellui::MainWindowComposition {
public:
    explicit PartialComposition(QStringList steps) : steps_(std::move(steps)) {}
    void AttachParts(shellui::divAdudozu& main) const override;
    void CheckParts(shellui::divAdudozu&) const override {}

private:
    QStringList steps_;
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A program start: fresh chart tables and options (the settings file stays),
    // the main window made, shown and loaded. Replaces the window of a former start.
    // SetUp starts through it too, so a test that keeps parts of the window finds
    // them again in its own Start.
    virtual void Start();
    // A second main window on the same settings, as at the next start; the first
    // one stays.
    std::unique_ptr<shellui::divAdudozu> Restart();

    shellui::divAdudozu& main() { return *window; }
    shellui::ToolWindowRegistry& tools() { return shellui::ToolWindows(); }

    // What fills the window at each Start: the program's composition unless a test
    // sets another before its Start.
    const shellui::MainWindowComposition* composition = nullptr;
    // The texts of the reference database: the few sample rows most tests count on,
    // or (set in a test class's constructor) the shipped meanings.
    bool shippedMeanings = false;
    std::unique_ptr<shellui::divAdudozu> window;
    QStringList asked;                              // texts of the message boxes shown
    QList<QMessageBox::Icon> askedIcons;            // and their icons, in the same order
    QList<QUrl> opened;                             // pages and files opened
    QMessageBox::StandardButton answer = QMessageBox::Cancel;   // pressed when offered
    QSize openingSize;   // when valid, the window's size before it shows, as the program fits it to its screen
    // The present the program's clock gives from each Start (and Restart) on (a
    // first chart, a new chart, "now"): FixtureInstant(); empty for the computer's
    // own clock.
    std::function<QDateTime()> presentClock = FixtureInstant;

private:
    void SetPresentClock(shellui::divAdudozu& main) const;
};

class WindowDriver {
public:
    explicit WindowDriver(QWidget* window) : window_(window) {}

    // The control with that objectName, or nullptr (also when it is not a T).
    template <class T = QWidget>
    T* find(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }
    template <class T = QWidget>
    T* find(const QString& name, int index) const {
        return find<T>(ArrayName(name, index));
    }
    QWidget* control(const QString& name) const;

    // Focuses the control, replaces its text by typing `text` and, with `leave`,
    // moves the focus on (the box's focus-out handling runs). For a combo box the
    // text goes into its edit box. False when there is no such control.
    bool type(const QString& name, const QString& text, bool leave = true);
    // A key pressed in the control (it gets the focus first).
    bool key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A left click / double-click at the control's centre.
    bool click(const QString& name, Qt::MouseButton button = Qt::LeftButton);
    bool doubleClick(const QString& name);

    static QString ArrayName(const QString& name, int index) {
        return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }

private:
    QWidget* window_;
};

// The typed-date rows closed with their "..." key, as a test leaves them for the next
// case: a ring on a day no picker holds keeps them open, so rows on such days are moved
// to days the pickers hold first (15/06/2523 and 20/06/2543) and the rings close there.
inline void LeaveTypedRows(shellui::ChartEntryPanel& panel) {
    if (!panel.FramePlace[2]->isVisibleTo(panel.FramePlace[2]->parentWidget())) return;
    for (int r : {0, 1}) {
        int day = 0, month = 0, yearBE = 0;
        QLineEdit* row = panel.txtDate[size_t(r + 2)];
        if (!shell::SplitDateText(row->text(), day, month, yearBE) || yearBE - shell::kEraOffset < 1601 ||
            yearBE - shell::kEraOffset > 9999)
            row->setText(r == 0 ? QStringLiteral("15/06/2523") : QStringLiteral("20/06/2543"));
    }
    panel.cmdThaiMap[2]->click();
}

// The main window with every library of the program registered, as the program
// composes it: its menus and tool windows are the program's own.
class ProgramWindowFixture : public WindowFixture {
protected:
    void Start() override;
    void TearDown() override;
};

}  // namespace testsupport
