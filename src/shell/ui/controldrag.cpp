#include "shell/ui/controldrag.h"

#include <QDataStream>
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

}  // namespace shellui
