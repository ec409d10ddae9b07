/*
 * Turns a control reference into MIME data and back, and carries it to a target by two routes. In
 * a Qt drag, TakeControlDrop reads the payload from the target's events. In a manual drag,
 * WidgetUnderPoint finds the widget and DeliverControlDrop sends it events of the same kinds, so
 * one handler serves both.
 */
#include "shell/ui/controldrag.h"

#include "shell/ui/toolwindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QWidget>

#include <memory>

namespace shellui {

ControlRef SourceRef(const QWidget* window, const QString& control, int index) {
    ControlRef ref;
    ref.control = control;
    ref.index = index;
    const QWidget* top = window ? window->window() : nullptr;
    if (const auto* tool = qobject_cast<const ToolWindow*>(top)) {
        // A tool window without a registered name falls back to its objectName. With no window at
        // all, name and instance keep their defaults.
        ref.window = tool->ToolName().isEmpty() ? tool->objectName() : tool->ToolName();
        ref.instance = tool->Instance();
    } else if (top) {
        ref.window = top->objectName();
    }
    return ref;
}

QMimeData* MakeControlDrag(const ControlRef& ref) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kControlDragMime), shell::EncodeDragPayload(ref));
    return data;
}

std::optional<ControlRef> ReadControlDrag(const QMimeData* data) {
    if (!data || !data->hasFormat(QString::fromLatin1(kControlDragMime))) return std::nullopt;
    return shell::DecodeDragPayload(data->data(QString::fromLatin1(kControlDragMime)));
}

bool TakeControlDrop(QEvent* event, const std::function<void(const ControlRef&)>& drop) {
    if (!event) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // Qt derives the enter and move events from QDropEvent, so one cast fits the three types let
    // through above.
    auto* d = static_cast<QDropEvent*>(event);
    const std::optional<ControlRef> source = ReadControlDrag(d->mimeData());
    if (!source) return false;
    d->acceptProposedAction();
    if (type == QEvent::Drop && drop) drop(*source);
    return true;
}

QWidget* WidgetUnderPoint(QPointF global) {
    if (QWidget* w = QApplication::widgetAt(global.toPoint())) return w;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget* top = *it;
        if (!top->isVisible() || !top->geometry().contains(global.toPoint())) continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global.toPoint()));
        return child ? child : top;
    }
    return nullptr;
}

bool DeliverControlDrop(QWidget* under, const ControlRef& source, QPointF global, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers) {
    // The climb stops at the window itself, so a drop never passes from a dialog to its parent
    // window.
    QWidget* target = under;
    while (target && !target->acceptDrops() && !target->isWindow()) target = target->parentWidget();
    if (!target || !target->acceptDrops()) return false;
    // No QDrag owns this data, so it is freed here. sendEvent returns only after the handler has
    // run, so the data outlives both events.
    const std::unique_ptr<QMimeData> data(MakeControlDrag(source));
    const QPointF local = target->mapFromGlobal(global);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(local.toPoint(), actions, data.get(), buttons, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(local, actions, data.get(), buttons, modifiers);
    QCoreApplication::sendEvent(target, &drop);
    return true;
}

}  // namespace shellui
