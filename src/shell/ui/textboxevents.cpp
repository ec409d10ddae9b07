#include "shell/ui/textboxevents.h"

#include "shell/ui/keycodes.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace shellui {

bool RouteTextBoxEvent(QEvent* event, const TextBoxEvents& h) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (h.gotFocus) h.gotFocus();
        return false;
    case QEvent::FocusOut:
        if (h.lostFocus && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) h.lostFocus();
        return false;
    case QEvent::KeyPress: {
        QChar ch;
        if (!h.keyPress || !OldKeyChar(*static_cast<QKeyEvent*>(event), ch)) return false;
        bool drop = false;
        h.keyPress(ch, &drop);
        return drop;
    }
    case QEvent::KeyRelease:
        if (h.keyUp) {
            const auto* k = static_cast<QKeyEvent*>(event);
            h.keyUp(k->key(), k->modifiers());
        }
        return false;
    case QEvent::MouseButtonDblClick:
        if (!h.dblClick) return false;
        h.dblClick();
        return true;
    default: return false;
    }
}

}  // namespace shellui
