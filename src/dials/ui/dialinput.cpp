/*
 * Turns Qt key and focus events into what a dial window acts on, and makes the small editors for
 * its free-style points. Picture keys go through DialKeyCode twice: once when Qt offers the key as
 * a shortcut override, and again at the key press that runs the callback. The boolean results
 * follow the event filter convention, where true means the event is used up. An editor is made
 * hidden, shown at a glyph, and hides itself on losing focus.
 */
#include "dials/ui/dialinput.h"

#include "dials/positions.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/ui/glyphevents.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>

#include <utility>

namespace dialsui {

int DialKeyCode(const QKeyEvent* key, bool everyFunctionKey) {
    const int k = key->key();
    // The keypad modifier alone separates the two digit ranges: 5 gives 53 on the main row and 101
    // on the keypad.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (key->modifiers() & Qt::KeypadModifier ? 96 : 48) + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && (everyFunctionKey || k == Qt::Key_F10 || k == Qt::Key_F12))
        return 112 + (k - Qt::Key_F1);
    static constexpr std::pair<int, int> kArrows[] = {
        {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40}};
    for (const auto& [qt, code] : kArrows)
        if (k == qt) return code;
    return 0;
}

bool DialPictureKeyEvent(QEvent* event, bool everyFunctionKey, const std::function<void(int, int)>& keyDown) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = DialKeyCode(key, everyFunctionKey);
        if (code == 0) return false;
        keyDown(code, wheel::ShiftState(key->modifiers()));
        return true;
    }
    // The function keys and the arrows are the dial's, not the focus chain's.
    if (event->type() == QEvent::ShortcutOverride && DialKeyCode(static_cast<QKeyEvent*>(event), everyFunctionKey) != 0)
        event->accept();
    return false;
}

DegreeKey DegreeBoxKey(QLineEdit* box, QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return DegreeKey::Enter;
    if (key->key() == Qt::Key_Backspace) return DegreeKey::Pass;
    const QString typed = key->text();
    // Keys without a character (arrows, Home, Delete) edit the box as usual.
    if (typed.size() != 1 || !typed[0].isPrint()) return DegreeKey::Pass;
    const std::optional<QChar> ch = dials::FilterDialDegreeKey(typed[0]);
    if (!ch) return DegreeKey::Taken;
    // The event still carries the typed character, so the replacement is inserted here and the key
    // is taken, or both would land in the box.
    if (*ch != typed[0]) {
        box->insert(QString(*ch));
        return DegreeKey::Taken;
    }
    return DegreeKey::Pass;
}

QIcon DialToolbarIcon(const QString& text) {
    return shellui::TextIcon(text, kDialToolbarIcon, 1.5, 3, text.size() > 2 ? 8 : 10);
}

QLineEdit* MakeFreestyleEditor(QWidget& window, int i) {
    auto* box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("txtFreeStyle(%1)").arg(i));
    box->setFixedWidth(140);
    shellui::RefuseOutsideCp874(box);   // the double dial writes its boxes to FormulaSpacial.txt
    box->installEventFilter(&window);
    box->hide();
    return box;
}

void ShowFreestyleEditor(QWidget& window, QLineEdit* box, const QString& text, QPoint glyphTopRight) {
    if (!box) return;
    box->setText(text);
    QPoint at = glyphTopRight;
    // The inner max keeps the upper bound from falling below 0 when the box is wider than the
    // window, as std::clamp needs ordered bounds. In a 500 px window a 140 px box wanted at 402
    // lands at 360.
    at.setX(std::clamp(at.x() + 2, 0, std::max(0, window.width() - box->width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, window.height() - box->height())));
    box->move(at);
    box->show();
    box->raise();
    box->setFocus(Qt::OtherFocusReason);
}

bool FreestyleEditorEvent(QLineEdit* box, QEvent* event, const std::function<void()>& enter) {
    switch (event->type()) {
    case QEvent::FocusIn:
        shellui::SetKeyboardLayout(1);
        // Queued so that it runs after the mouse press that gave the focus, which would otherwise
        // clear the selection.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    case QEvent::FocusOut:
        box->hide();
        return false;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        enter();
        return true;
    }
    default:
        return false;
    }
}

}  // namespace dialsui
