// The keyboard and mouse as on any desktop program, on the program's own boxes:
// the wheel over a closed combo box that has no focus scrolls the data-entry panel
// and changes no choice; Ctrl+A selects the whole text of the text, date, time and
// year boxes; the main window's shortcuts run from inside its text boxes.
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "timing/ui/timingwindows.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace shellui;
using testsupport::WindowDriver;

namespace {

class InputHabitsTest : public testsupport::WindowFixture {
protected:
    // One notch of the wheel turned towards the user, over the middle of `w`, as the
    // window system delivers it (spontaneous, so it travels up to the parents the
    // widget leaves it to).
    static void WheelDown(QWidget* w) {
        const QPointF at = QPointF(w->rect().center());
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(w, &wheel);
    }
    // The data-entry panel made low enough to scroll, at its top, with `combo` in view.
    QScrollBar* ScrollingPanel(QWidget* combo) {
        auto* scroll = main().findChild<QScrollArea*>(QStringLiteral("scrollEntry"));
        if (!scroll) return nullptr;
        scroll->setFixedHeight(combo->mapTo(scroll->widget(), QPoint(0, combo->height())).y() + 20);
        QApplication::processEvents();
        scroll->verticalScrollBar()->setValue(0);
        return scroll->verticalScrollBar();
    }
};

// The wheel over a closed place or category combo leaves its choice and its focus
// alone and scrolls the panel; once the user has clicked into the combo, the wheel
// steps its choice.
TEST_F(InputHabitsTest, WheelOverAClosedComboScrollsThePanelUntilTheComboHasTheFocus) {
    WindowDriver drive(&main());
    for (const char* name : {"cboPlace(0)", "cboCategory", "cboPlace(1)"}) {
        SCOPED_TRACE(name);
        auto* combo = drive.find<QComboBox>(QString::fromLatin1(name));
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 2);
        combo->setCurrentIndex(1);
        drive.find<QWidget>(QStringLiteral("txtName"))->setFocus();
        QScrollBar* bar = ScrollingPanel(combo);
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->maximum(), 0) << "the panel scrolls";

        WheelDown(combo);
        EXPECT_EQ(combo->currentIndex(), 1) << "the choice stays";
        EXPECT_FALSE(combo->hasFocus()) << "the wheel gives no focus";
        EXPECT_GT(bar->value(), 0) << "the panel scrolled";

        combo->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(combo->hasFocus());
        WheelDown(combo);
        EXPECT_EQ(combo->currentIndex(), 2) << "a focused combo steps";
    }
}

// Ctrl+A selects the whole text of a box, also in the boxes whose own key handling
// takes every other control key (the time boxes, the date pickers, the year boxes
// of the tool windows).
TEST_F(InputHabitsTest, CtrlASelectsTheWholeTextOfEveryBox) {
    timingui::RegisterTimingWindows(tools());
    tools().Show(shell::windows::frmImportantDay);
    QWidget* importantDay = tools().Window(shell::windows::frmImportantDay);
    ASSERT_NE(importantDay, nullptr);
    struct Case {
        QWidget* window;
        const char* box;
        const char* text;
    } cases[] = {
        {&main(), "txtName", "Somchai"},
        {&main(), "txtTime(0)", "10:30:00"},
        {&main(), "txtPersonSearch", "Som"},
        {&main(), "DTPicker(1)", nullptr},
        {&main(), "cboPlace(0)", nullptr},
        {importantDay, "txtYear", "2569"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget* box = WindowDriver(c.window).find<QWidget>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        QWidget* target = box;
        QLineEdit* line = qobject_cast<QLineEdit*>(box);
        if (auto* picker = qobject_cast<DTPicker*>(box)) target = line = picker->findChild<QLineEdit*>();
        if (auto* combo = qobject_cast<QComboBox*>(box)) line = combo->lineEdit();
        ASSERT_NE(line, nullptr);
        if (c.text) line->setText(QString::fromLatin1(c.text));
        const QString before = line->text();
        ASSERT_FALSE(before.isEmpty());
        c.window->activateWindow();
        target->setFocus(Qt::MouseFocusReason);
        line->setCursorPosition(1);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(line->text(), before) << "the text stays";
        EXPECT_EQ(line->selectedText(), before) << "all of it is selected";
    }
}

// A main-window shortcut runs from a text box that would keep the key for an editing
// key of its own, as its menu item does: Ctrl+Ins (the boxes' "copy") hides MC, AS
// and MO, Ctrl+U (a line edit's "delete the line" on X11 desktops) swaps the charts;
// the box keeps its text.
TEST_F(InputHabitsTest, MainWindowShortcutsRunFromInsideItsTextBoxes) {
    WindowDriver drive(&main());
    MainMenus& menus = *main().part<MainMenus>();
    menus.RefreshItems();
    struct Case {
        const char* box;
        Qt::Key key;
        const char* menu;
        int item;
    } cases[] = {
        {"txtName", Qt::Key_Insert, "mnuHide", 5},
        {"txtTime(0)", Qt::Key_Insert, "mnuHide", 5},
        {"txtName", Qt::Key_U, "mnuFile", 10},
        {"txtTime(1)", Qt::Key_U, "mnuFile", 10},
        {"txtPersonSearch", Qt::Key_U, "mnuFile", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QAction* item = menus.Item(QString::fromLatin1(c.menu), c.item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        auto* box = drive.find<QLineEdit>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        if (box->text().isEmpty()) box->setText(QStringLiteral("Som"));
        const QString before = box->text();
        QSignalSpy ran(item, &QAction::triggered);
        ASSERT_TRUE(drive.key(QString::fromLatin1(c.box), c.key, Qt::ControlModifier));
        EXPECT_EQ(ran.count(), 1) << "the menu item ran";
        if (c.key == Qt::Key_Insert) EXPECT_EQ(box->text(), before) << "the box kept its text";
    }

    // The swap itself, from the name box.
    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("08:15:00")));
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2026, 3, 1), QStringLiteral("12:00:00")));
    ASSERT_TRUE(drive.key(QStringLiteral("txtName"), Qt::Key_U, Qt::ControlModifier));
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(2026, 3, 1));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(1990, 5, 17));
}

// Every part of a scrolling pane that takes the focus, found in the window's panes,
// is scrolled into view when a key, a click or the program gives it the focus; a
// window given back the keys (its first showing too) leaves the pane where it stands.
TEST_F(InputHabitsTest, APanePartThatTakesTheFocusIsScrolledIntoViewUnlessTheWindowIsGivenBackTheKeys) {
    int parts = 0;
    for (QScrollArea* scroll : main().findChildren<QScrollArea*>()) {
        QWidget* content = scroll->widget();
        if (!content || !scroll->isVisible()) continue;
        scroll->setFixedHeight(60);
        QApplication::processEvents();
        QScrollBar* bar = scroll->verticalScrollBar();
        if (bar->maximum() == 0) continue;
        for (QWidget* w : content->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
            const auto place = [&] { return w->mapTo(scroll->viewport(), QPoint(0, 0)).y(); };
            const int top = 0, bottom = bar->maximum();
            // Start where the part is farthest out of sight.
            bar->setValue(w->mapTo(content, QPoint(0, 0)).y() < content->height() / 2 ? bottom : top);
            QApplication::processEvents();
            const bool outOfSight = place() + w->height() <= 0 || place() >= scroll->viewport()->height();
            if (!outOfSight) continue;
            ++parts;
            SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
            const int before = bar->value();
            QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(w, &back);
            QApplication::processEvents();
            EXPECT_EQ(bar->value(), before) << "the window given back the keys keeps the pane";
            for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
                bar->setValue(before);
                QFocusEvent in(QEvent::FocusIn, reason);
                QApplication::sendEvent(w, &in);
                QApplication::processEvents();
                EXPECT_LT(place(), scroll->viewport()->height()) << "below the visible part, reason " << reason;
                EXPECT_GT(place() + w->height(), 0) << "above the visible part, reason " << reason;
            }
        }
        scroll->setMinimumHeight(0);
        scroll->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    EXPECT_GT(parts, 3) << "the panes' parts were reached";
}

}  // namespace
