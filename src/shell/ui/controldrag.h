#pragma once
// The one drag payload of the program. A drag carries, in our own MIME type
// (kControlDragMime), the sender: its window by name and instance, its control name
// (the objectName of its array) and index, and what a target needs of it (a kind
// with a text or cells, shell/dragpayload.h). A drop handler checks the window as
// well as the name, so a same-named control of another window never acts as one of
// the target window's, and it takes what it needs from the payload, never from the
// sender's window. A drag may also carry a plain text for other programs.
#include "shell/dragpayload.h"

#include <QMimeData>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

namespace shellui {

inline constexpr char kControlDragMime[] = "application/x-velmar-control";

// A control taking part in a drag: as source (what is dragged) or as target.
using ControlRef = shell::ControlPayload;
using shell::DragKind;

// The sender of a drag from a control of `window`: the window's name and instance
// (a tool window's registered name and number; another window its objectName and 0).
ControlRef SourceRef(const class QWidget* window, const QString& control, int index = -1);

// The payload of a drag of ref (encoded into kControlDragMime) and back; nullopt when
// the data holds no payload of ours, one of another layout version or a malformed one.
// The bytes are shell::EncodeDragPayload's (plain Qt Core, so the decoder can be
// fuzzed without a window).
inline QByteArray EncodeControlDrag(const ControlRef& ref) { return shell::EncodeDragPayload(ref); }
inline std::optional<ControlRef> DecodeControlDrag(const QByteArray& bytes) { return shell::DecodeDragPayload(bytes); }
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
