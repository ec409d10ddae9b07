#pragma once
// The old program's key codes, which the entry handlers are written in: 8
// Backspace, 13 Enter, 37..40 Left, Up, Right, Down; 0 for every other key. The
// one place where a Qt key becomes such a code.
#include <Qt>

class QKeyEvent;
class QChar;

namespace shellui {

int OldKeyCode(int qtKey);
// The character a key press hands a KeyPress handler: 13 for Enter, 8 for
// Backspace, 2 / 26 for Ctrl+B / Ctrl+Z (also with the B and Z keys of a Thai-only
// keyboard), else the key's text. False for a key without one (arrows, Tab,
// function keys).
bool OldKeyChar(const QKeyEvent& key, QChar& ch);

// The mouse handlers' button codes: 1 left, 2 right, 4 middle, 0 any other.
int ButtonCode(Qt::MouseButton button);
// The handlers' shift codes: shell::kShiftCode, kCtrlCode and kAltCode added up.
int ModifierCode(Qt::KeyboardModifiers modifiers);

}  // namespace shellui
