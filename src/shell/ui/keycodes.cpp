#include "shell/ui/keycodes.h"

#include "shell/stepping.h"

#include <QKeyEvent>

namespace shellui {

namespace {
// The place boxes are typed in Thai. On a desktop whose only keyboard layout is Thai
// (Kedmanee) the toolkit finds no Latin letter for a key held with Ctrl and reports
// the Thai one: the Z key as ผ, the B key as ิ.
constexpr int kThaiKeyZ = 0x0E1C;
constexpr int kThaiKeyB = 0x0E34;
}  // namespace

int OldKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

bool OldKeyChar(const QKeyEvent& key, QChar& ch) {
    const int k = key.key();
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;   // moves on; no character
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    if (k == Qt::Key_Return || k == Qt::Key_Enter) ch = QChar(13);
    else if (k == Qt::Key_Backspace) ch = QChar(8);
    else if (ctrl && (k == Qt::Key_B || k == kThaiKeyB)) ch = QChar(2);
    else if (ctrl && (k == Qt::Key_Z || k == kThaiKeyZ)) ch = QChar(26);
    else if (!key.text().isEmpty()) ch = key.text().front();
    else return false;
    return true;
}

int ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int ModifierCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? shell::kShiftCode : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? shell::kCtrlCode : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? shell::kAltCode : 0);
}

}  // namespace shellui
