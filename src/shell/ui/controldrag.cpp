#include "shell/ui/controldrag.h"

#include "shell/ui/toolwindow.h"

#include <QApplication>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIODevice>
#include <QWidget>

#include <memory>

namespace shellui {

namespace {
// A version word first, so that a payload of an older or foreign layout reads as none.
// 1 had the window, control and index alone.
constexpr quint32 kPayloadVersion = 2;
}  // namespace

ControlRef SourceRef(const QWidget* window, const QString& control, int index) {
    ControlRef ref;
    ref.control = control;
    ref.index = index;
    const QWidget* top = window ? window->window() : nullptr;
    if (const auto* tool = qobject_cast<const ToolWindow*>(top)) {
        ref.window = tool->ToolName().isEmpty() ? tool->objectName() : tool->ToolName();
        ref.instance = tool->Instance();
    } else if (top) {
        ref.window = top->objectName();
    }
    return ref;
}

QByteArray EncodeControlDrag(const ControlRef& ref) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kPayloadVersion << ref.window << qint32(ref.instance) << ref.control << qint32(ref.index)
        << qint32(ref.kind) << ref.text << ref.cells;
    return bytes;
}

std::optional<ControlRef> DecodeControlDrag(const QByteArray& bytes) {
    QDataStream in(bytes);
    quint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok || version != kPayloadVersion) return std::nullopt;
    ControlRef ref;
    qint32 instance = 0, index = -1, kind = 0;
    in >> ref.window >> instance >> ref.control >> index >> kind >> ref.text >> ref.cells;
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    if (ref.control.isEmpty() || index < -1 || instance < 0 || kind < 0 || kind > shell::kLastDragKind)
        return std::nullopt;
    ref.index = index;
    ref.instance = instance;
    ref.kind = DragKind(kind);
    return ref;
}

QMimeData* MakeControlDrag(const ControlRef& ref) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kControlDragMime), EncodeControlDrag(ref));
    return data;
}

std::optional<ControlRef> ReadControlDrag(const QMimeData* data) {
    if (!data || !data->hasFormat(QString::fromLatin1(kControlDragMime))) return std::nullopt;
    return DecodeControlDrag(data->data(QString::fromLatin1(kControlDragMime)));
}

bool TakeControlDrop(QEvent* event, const std::function<void(const ControlRef&)>& drop) {
    if (!event) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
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
    QWidget* target = under;
    while (target && !target->acceptDrops() && !target->isWindow()) target = target->parentWidget();
    if (!target || !target->acceptDrops()) return false;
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
