#pragma once
// One text box's events routed to its window's handlers, written as the entry
// handlers are: GotFocus, LostFocus, KeyPress with the character (8 Backspace,
// 13 Enter, ...) and a drop flag, KeyUp with the Qt key and modifiers, DblClick.
// A window's eventFilter hands the box's events here; a handler left empty lets
// the event through untouched.
#include <QChar>
#include <Qt>

#include <functional>

class QEvent;

namespace shellui {

struct TextBoxEvents {
    std::function<void()> gotFocus;
    // Not called when another window takes the focus: the box stays as it is.
    std::function<void()> lostFocus;
    // Sets *drop to swallow the key. Keys without a character (arrows, Tab,
    // function keys) go to the box as usual.
    std::function<void(QChar ch, bool* drop)> keyPress;
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> keyUp;
    // Consumes the double-click.
    std::function<void()> dblClick;
};

// Runs the handler of the event's kind; true when the event is consumed.
bool RouteTextBoxEvent(QEvent* event, const TextBoxEvents& handlers);

}  // namespace shellui
