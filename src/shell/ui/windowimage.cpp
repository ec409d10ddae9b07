#include "shell/ui/windowimage.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstring>

namespace shellui {

bool CopyOntoWindowImage(QPainter& p, const QImage& image, double x, double y, bool opaque) {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.hasClipping() || p.opacity() != 1.0) return false;
    const QPainter::CompositionMode mode = p.compositionMode();
    if (mode != QPainter::CompositionMode_Source &&
        !(mode == QPainter::CompositionMode_SourceOver && (opaque || !image.hasAlphaChannel())))
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    auto* target = static_cast<QImage*>(device);
    if (target->format() != image.format() || target->depth() != 32 || x != std::floor(x) || y != std::floor(y))
        return false;
    // The window's paint region, in the target's pixels: only a window's paint sets it.
    const QRegion painted = engine->systemClip();
    if (painted.isEmpty()) return false;
    const QRect place(int(x), int(y), image.width(), image.height());
    const QRegion copied = painted & place & target->rect();
    const int bytesPerPixel = 4;
    // The rows the engine itself writes to: the target is never detached in the middle
    // of its paint (a detach would leave the engine drawing into the old pixels).
    uchar* const pixels = const_cast<uchar*>(target->constBits());
    const qsizetype stride = target->bytesPerLine();
    for (const QRect& r : copied) {
        const size_t rowBytes = size_t(r.width()) * bytesPerPixel;
        for (int row = r.top(); row <= r.bottom(); ++row) {
            const uchar* from = image.constScanLine(row - place.top()) + size_t(r.left() - place.left()) * bytesPerPixel;
            uchar* to = pixels + qsizetype(row) * stride + qsizetype(r.left()) * bytesPerPixel;
            std::memcpy(to, from, rowBytes);
        }
    }
    return true;
}

}  // namespace shellui
