#include "shell/ui/controldrag.h"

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
constexpr quint32 kPayloadVersion = 1;
}  // namespace

QMimeData* MakeControlDrag(const ControlRef& ref) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kPayloadVersion << ref.window << ref.control << qint32(ref.index);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kControlDragMime), bytes);
    return data;
}

std::optional<ControlRef> ReadControlDrag(const QMimeData* data) {
    if (!data || !data->hasFormat(QString::fromLatin1(kControlDragMime))) return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(kControlDragMime));
    QDataStream in(bytes);
    quint32 version = 0;
    ControlRef ref;
    qint32 index = -1;
    in >> version >> ref.window >> ref.control >> index;
    if (in.status() != QDataStream::Ok || version != kPayloadVersion || !in.atEnd()) return std::nullopt;
    if (ref.control.isEmpty() || index < -1) return std::nullopt;
    ref.index = index;
    return ref;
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
