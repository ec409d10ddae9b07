#pragma once
// An item view drawn into an image at a device pixel ratio, laid out first (a new
// item painter lays the view out again, its scroll bars among it).
#include <QAbstractItemView>
#include <QImage>

namespace testsupport {

inline QImage RenderedAt(QAbstractItemView* view, qreal ratio) {
    view->doItemsLayout();
    QImage image(view->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    view->render(&image);
    return image;
}

}  // namespace testsupport
