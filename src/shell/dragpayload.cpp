#include "shell/dragpayload.h"

#include <QDataStream>
#include <QIODevice>

namespace shell {

namespace {
// A version word first, so that a payload of an older or foreign layout reads as none.
// 1 had the window, control and index alone.
constexpr quint32 kPayloadVersion = 2;
}  // namespace

QByteArray EncodeDragPayload(const ControlPayload& payload) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kPayloadVersion << payload.window << qint32(payload.instance) << payload.control << qint32(payload.index)
        << qint32(payload.kind) << payload.text << payload.cells;
    return bytes;
}

std::optional<ControlPayload> DecodeDragPayload(const QByteArray& bytes) {
    QDataStream in(bytes);
    quint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok || version != kPayloadVersion) return std::nullopt;
    ControlPayload p;
    qint32 instance = 0, index = -1, kind = 0;
    in >> p.window >> instance >> p.control >> index >> kind >> p.text >> p.cells;
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    if (p.control.isEmpty() || index < -1 || instance < 0 || kind < 0 || kind > kLastDragKind) return std::nullopt;
    p.index = index;
    p.instance = instance;
    p.kind = DragKind(kind);
    return p;
}

}  // namespace shell
