#include "shell/ui/inputhabits.h"

#include "shell/ui/divadudozu.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>


namespace shellui {

namespace {

// A combo box takes the focus from a click or from Tab, not from the wheel passing over it.
void KeepWheelFocusOff(QComboBox* combo) {
    if (combo->focusPolicy() == Qt::WheelFocus) combo->setFocusPolicy(Qt::StrongFocus);
}

// The boxes whose text Ctrl+A selects: text, date, time and year boxes, an editable
// combo's text, the text panes.
bool IsTextBox(QObject* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit() != nullptr;
    return qobject_cast<QLineEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QTextEdit*>(box) ||
           qobject_cast<QPlainTextEdit*>(box);
}

void SelectWholeText(QObject* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box)) combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->selectAll();
}

// A key that can be a menu shortcut: one held with Ctrl or Alt, or a function key.
bool MayBeShortcut(const QKeyEvent& key) {
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
           (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35);
}

// An enabled, shown action of the main window whose shortcut is in force where the
// focus is runs on the key.
bool MainWindowRuns(divAdudozu& main, QWidget* focus, const QKeyEvent& key) {
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : main.findChildren<QAction*>()) {
        if (!action->isEnabled() || !action->isVisible() || !action->shortcuts().contains(pressed)) continue;
        switch (action->shortcutContext()) {
        case Qt::WidgetShortcut:
            continue;
        case Qt::WidgetWithChildrenShortcut:
            for (QObject* owner : action->associatedObjects())
                if (auto* w = qobject_cast<QWidget*>(owner); w && (w == focus || w->isAncestorOf(focus))) return true;
            continue;
        default:
            return true;
        }
    }
    return false;
}

// Scrolls every pane that holds a part taking the focus by a key, a click or the
// program to that part, so a caret is never left outside a pane's visible part. A
// window given back the keys (its first showing included) keeps its panes where they
// stand: its focus returns where it was, and the user did not move it. The pane's
// content itself (a picture the pane scrolls over) is never a part. A part shown in
// the same step as it takes the focus has no place yet: the pane is scrolled once the
// layouts posted before it have placed it.
void BringIntoItsPanes(QWidget* part, Qt::FocusReason reason) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    for (QWidget* up = part->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(up);
        if (!scroll || !scroll->widget() || scroll->widget() == part || !scroll->widget()->isAncestorOf(part)) continue;
        QTimer::singleShot(0, scroll, [scroll, shown = QPointer<QWidget>(part)] {
            if (shown && shown->isVisible()) scroll->ensureWidgetVisible(shown, 0, 4);
        });
    }
}

class InputHabits : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                BringIntoItsPanes(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::Polish:
            if (auto* combo = qobject_cast<QComboBox*>(watched)) KeepWheelFocusOff(combo);
            return false;
        case QEvent::Wheel: {
            auto* combo = qobject_cast<QComboBox*>(watched);
            if (!combo || combo->hasFocus() || combo->view()->isVisible()) return false;
            // Ignored and taken: the wheel goes on to the widgets the combo stands in.
            event->ignore();
            return true;
        }
        case QEvent::ShortcutOverride: {
            // A box would keep the key for itself (the line edits' Ctrl+U deletes the
            // line): the main window's own shortcut comes first, as its menu item does.
            auto* key = static_cast<QKeyEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || !MayBeShortcut(*key)) return false;
            auto* main = qobject_cast<divAdudozu*>(widget->window());
            QWidget* focus = QApplication::focusWidget();
            if (!main || !MainWindowRuns(*main, focus ? focus : widget, *key)) return false;
            event->ignore();
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The whole stroke is the box's select-all: its own key handlers see neither half.
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll) || !IsTextBox(watched)) return false;
            if (event->type() == QEvent::KeyPress) SelectWholeText(watched);
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

void InstallInputHabits() {
    static InputHabits* habits = nullptr;
    if (habits || !qApp) return;
    habits = new InputHabits(qApp);
    qApp->installEventFilter(habits);
    for (QWidget* w : QApplication::allWidgets())
        if (auto* combo = qobject_cast<QComboBox*>(w)) KeepWheelFocusOff(combo);
}

}  // namespace shellui
