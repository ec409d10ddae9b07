#include "shell/ui/controldrag.h"

#include <QDataStream>
#include <QDropEvent>
#include <QIODevice>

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

}  // namespace shellui
