#pragma once
// A drag payload as a sender writes it, for the drop tests.
#include "shell/dragpayload.h"

#include <QString>
#include <QStringList>

namespace testsupport {

inline shell::ControlPayload PayloadOf(const QString& window, const char* control, int index,
                                       shell::DragKind kind = shell::DragKind::Control, QString text = {},
                                       QStringList cells = {}) {
    shell::ControlPayload p;
    p.window = window;
    p.control = QString::fromLatin1(control);
    p.index = index;
    p.kind = kind;
    p.text = std::move(text);
    p.cells = std::move(cells);
    return p;
}

}  // namespace testsupport
