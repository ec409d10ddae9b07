#pragma once
// The mouse side of the chart picture's controls. The picture finds the control under
// the mouse (a glyph of a set, a sign image, an axis label) and announces each event
// as a signal (ChartPicture::controlPressed ...); whoever owns the behaviour of a
// control (the composer, the focus, the formula box, the dial) connects and takes
// the events of its own controls, so no owner depends on the order the others were
// attached in. The one question the picture asks while a glyph is carried (is it
// dropped where it is?) goes to its PictureDragTarget.
//
// Drags carry the program's one payload (shell/ui/controldrag.h).
#include "shell/ui/controldrag.h"

#include <QMimeData>
#include <QPointF>
#include <QString>
#include <Qt>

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

// The event is on the bare picture (no glyph or control under the mouse); it
// answers as a control of its own name, "picStar".
bool OnBarePicture(const ControlMouse& m);

// Decides, while the pointer carries source over the control target (the bare
// picture is "picStar"), whether source is dropped there: true ends the drag.
class PictureDragTarget {
public:
    virtual ~PictureDragTarget() = default;
    virtual bool DragOver(const ControlMouse& target, const ControlRef& source) = 0;
};

}  // namespace wheel
