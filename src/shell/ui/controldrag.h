#pragma once
// The one drag payload of the program. A drag carries, in our own MIME type
// (kControlDragMime), the window the dragged control belongs to, its control name
// (the objectName of its array) and its index. A drop handler checks the window as
// well as the name, so a same-named control of another window never acts as one of
// the target window's. A drag may also carry a plain text for other programs.
#include <QMimeData>
#include <QPointF>
#include <QString>

#include <functional>
#include <QString>

#include <optional>

namespace shellui {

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

// A drag entering, moving over or dropped on a control that takes our payload: the
// drag is accepted and, at the drop, the payload handed to drop. True when the event
// was such a drag (the caller's filter then stops it); false for any other event.
bool TakeControlDrop(class QEvent* event, const std::function<void(const ControlRef&)>& drop);

// The widget of the program under a screen point, topmost window first.
class QWidget* WidgetUnderPoint(QPointF global);
// The end of a manual drag (one that runs no event loop of its own) over a widget
// of the program: the first widget up from `under` that accepts drops gets the
// payload as a drag entering and, when it accepts that, as a drop. False when no
// widget took it.
bool DeliverControlDrop(class QWidget* under, const ControlRef& source, QPointF global, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers);

}  // namespace shellui
