#pragma once
// The mouse side of the chart picture's controls. The picture finds the control under
// the mouse (a glyph of a set, a sign image, an axis label) and hands each event to
// these hooks; whoever owns the behaviour (the composer, the focus, the formula box)
// fills them when the main window is put together. An empty hook does nothing.
//
// Drags carry one in-process payload of our own MIME type (kControlDragMime): the
// window the dragged control belongs to, its control name (objectName of the array)
// and index. A drop handler checks the window as well as the name, so a same-named
// control of another window never composes as one of this window's.
#include <QMimeData>
#include <QPointF>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

namespace wheel {

inline constexpr char kControlDragMime[] = "application/x-velmar-control";

// A control taking part in a drag: as source (what is dragged) or as target.
struct ControlRef {
    QString window;    // objectName of the top-level window ("divAdudozu", "frmDialHarmonic1", ...)
    QString control;   // control (array) name: "imgStarR", "lblAxis", "imgZodiac", "txtFormula", ...
    int index = -1;    // index in the array; -1 for a control that is no array
    bool operator==(const ControlRef&) const = default;
};

// The payload of a drag of ref (encoded into kControlDragMime) and back; nullopt when
// the data holds no payload of ours or a malformed one.
QMimeData* MakeControlDrag(const ControlRef& ref);
std::optional<ControlRef> ReadControlDrag(const QMimeData* data);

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

struct ControlEvents {
    std::function<void(const ControlMouse&)> MouseDown;
    std::function<void(const ControlMouse&)> MouseMove;
    std::function<void(const ControlMouse&)> MouseUp;
    std::function<void(const ControlMouse&)> Click;
    std::function<void(const ControlMouse&)> DblClick;
    // A payload dropped onto the control target (target.set etc.); source is what was
    // dragged. A release on the glyph that started the drag is a drop onto itself.
    std::function<void(const ControlMouse& target, const ControlRef& source)> DragDrop;
};

}  // namespace wheel
