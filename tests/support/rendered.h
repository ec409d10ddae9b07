#pragma once
// An item view drawn into an image at a device pixel ratio, laid out first (a new
// item painter lays the view out again, its scroll bars among it).
#include <QAbstractItemView>
#include <QImage>

#include <cstdlib>

namespace testsupport {

inline QImage RenderedAt(QAbstractItemView* view, qreal ratio) {
    view->doItemsLayout();
    QImage image(view->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    view->render(&image);
    return image;
}

// The pixels of two images of one size that differ by more than `levels` in a colour
// channel (an edge painted under a clip may blend a level or two apart); -1 when the
// sizes differ.
inline int DifferingPixels(const QImage& a, const QImage& b, int levels = 8) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels ||
                 std::abs(qBlue(p) - qBlue(q)) > levels;
        }
    return n;
}

}  // namespace testsupport
