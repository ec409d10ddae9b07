#pragma once
// The mouse side of the chart picture's controls. The picture finds the control under
// the mouse (a glyph of a set, a sign image, an axis label) and hands each event to
// these hooks; whoever owns the behaviour (the composer, the focus, the formula box)
// fills them when the main window is put together. An empty hook does nothing.
//
// Drags carry the program's one payload (shell/ui/controldrag.h).
#include "shell/ui/controldrag.h"

#include <QMimeData>
#include <QPointF>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

namespace wheel {

// The drag payload is the program's one payload (shell/ui/controldrag.h).
using shellui::ControlRef;
using shellui::kControlDragMime;
using shellui::MakeControlDrag;
using shellui::ReadControlDrag;

// One mouse event on a control of the picture. set is the wheel::GlyphSet of a glyph,
// or -1 for a control that is not a glyph (then control names it: "imgZodiac",
// "lblAxis", ...); pos is in picture units (0..500).
struct ControlMouse {
    int set = -1;
    int index = -1;
    QString control;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QPointF pos;
};

// Shift state of a Qt modifier set as the handlers take it: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers);
// Button numbers: 1 left, 2 right, 4 middle; a mask for several.
int ButtonMask(Qt::MouseButtons buttons);

struct ControlEvents {
    std::function<void(const ControlMouse&)> MouseDown;
    std::function<void(const ControlMouse&)> MouseMove;
    std::function<void(const ControlMouse&)> MouseUp;
    std::function<void(const ControlMouse&)> Click;
    std::function<void(const ControlMouse&)> DblClick;
    // A payload dropped onto the control target (target.set etc.); source is what was
    // dragged. A release on the glyph that started the drag is a drop onto itself.
    std::function<void(const ControlMouse& target, const ControlRef& source)> DragDrop;
    // The pointer carrying source moved over the control target (the bare picture is
    // "picStar"). True when the handler dropped the source there: the drag ends.
    std::function<bool(const ControlMouse& target, const ControlRef& source)> DragOver;
};

}  // namespace wheel
