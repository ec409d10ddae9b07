#pragma once
// What the dial windows share of their keys, boxes and toolbars: the key codes their
// key maps take, the picture's key events turned into those codes, the keys of a
// degree box (the filter of the degree texts, Enter) and the toolbars' pictures.
#include "wheel/canvas.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <functional>

class QEvent;
class QIcon;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace dialsui {

inline QColor ToColor(wheel::Rgb c) { return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }

// The key code a dial's key map takes: the digits 48..57 (on the keypad 96..105),
// the arrows 37..40, and F10 121 and F12 123 (with everyFunctionKey, F1..F12
// 112..123); 0 for a key the dial leaves alone.
int DialKeyCode(const QKeyEvent* key, bool everyFunctionKey);

// A key event of the picture: a dial key runs keyDown(code, shift) and is taken;
// the dial's keys are kept from the window's shortcuts. False for any other event.
bool DialPictureKeyEvent(QEvent* event, bool everyFunctionKey, const std::function<void(int, int)>& keyDown);

// A key pressed in a degree box: Enter, a key the box takes itself (a filtered or
// changed character), or one that edits the box as usual.
enum class DegreeKey { Enter, Taken, Pass };
DegreeKey DegreeBoxKey(QLineEdit* box, QKeyEvent* key);

// The hidden editor txtFreeStyle(i) of a dial window, its events to the window's filter.
QLineEdit* MakeFreestyleEditor(QWidget& window, int i);
// A free-style point's editor: `text` in it, shown just right of the glyph's top
// right corner (pixels of `window`), kept inside the window, focused.
void ShowFreestyleEditor(QWidget& window, QLineEdit* box, const QString& text, QPoint glyphTopRight);
// An event of a free-style editor: the focus selects its text (Thai keyboard), losing
// it hides the box, Enter runs enter and is taken. False for what the box handles itself.
bool FreestyleEditorEvent(QLineEdit* box, QEvent* event, const std::function<void()>& enter);

// A toolbar button's own small picture: its short text in a rounded frame.
// The side of a dial toolbar's key pictures: fifteen keys in one row stay narrower
// than the smallest dial the rings are laid out for (500 px).
inline constexpr int kDialToolbarIcon = 22;
QIcon DialToolbarIcon(const QString& text);

}  // namespace dialsui
