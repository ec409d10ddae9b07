#include "shell/dragpayload.h"

#include <QDataStream>
#include <QIODevice>

namespace shell {

namespace {
// A version word first, so that a payload of an older or foreign layout reads as none.
// 1 had the window, control and index alone; 2 added the kind, text and cells; 3 the
// glyph set. A payload never leaves the running program, so no older one is read.
constexpr quint32 kPayloadVersion = 3;

// The cells as QDataStream writes a QStringList: a count, then each string. Read
// string by string: Qt's own reader reserves room for the count first, so a few
// bytes from another program claiming millions of cells would take gigabytes. A
// string takes at least its four length bytes, which bounds a sound count.
bool ReadCells(QDataStream& in, QStringList& cells) {
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > in.device()->bytesAvailable() / 4) return false;
    cells.clear();
    for (quint32 i = 0; i < count; ++i) {
        QString cell;
        in >> cell;
        if (in.status() != QDataStream::Ok) return false;
        cells.append(cell);
    }
    return true;
}
}  // namespace

QByteArray EncodeDragPayload(const ControlPayload& payload) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kPayloadVersion << payload.window << qint32(payload.instance) << payload.control << qint32(payload.index)
        << qint32(payload.kind) << payload.text << payload.cells << qint32(payload.set);
    return bytes;
}

std::optional<ControlPayload> DecodeDragPayload(const QByteArray& bytes) {
    QDataStream in(bytes);
    quint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok || version != kPayloadVersion) return std::nullopt;
    ControlPayload p;
    qint32 instance = 0, index = -1, kind = 0, set = -1;
    in >> p.window >> instance >> p.control >> index >> kind >> p.text;
    if (in.status() != QDataStream::Ok || !ReadCells(in, p.cells)) return std::nullopt;
    in >> set;
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    if (p.control.isEmpty() || index < -1 || set < -1 || instance < 0 || kind < 0 || kind > kLastDragKind)
        return std::nullopt;
    p.set = set;
    p.index = index;
    p.instance = instance;
    p.kind = DragKind(kind);
    return p;
}

}  // namespace shell
