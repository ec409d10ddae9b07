#pragma once
// Small toolbars packed into narrow places, and the text faces of their buttons.
#include <QIcon>
#include <QString>

class QToolBar;

namespace shellui {

// A toolbar of small buttons packed into a narrow place, after its buttons were
// added: no handle, margins or gaps, each button `padding` pixels larger than its icon.
void PackToolbar(QToolBar* bar, int padding);

// A toolbar's own small picture: a short text in a rounded frame, on a square of
// `side` pixels, the frame `inset` pixels inside it, the text `pixelSize` high.
QIcon TextIcon(const QString& text, int side, qreal inset, qreal radius, int pixelSize);

}  // namespace shellui
