#include "shell/ui/scrollbarimages.h"

#include "shell/ui/windowimage.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace shellui {

namespace {

// The format of the window image a painter paints, when a copy onto it can be made
// (a window's raster paint, no clip or opacity of the painter's own); Invalid otherwise.
QImage::Format WindowImageFormat(QPainter& p) {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.hasClipping() || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || engine->systemClip().isEmpty())
        return QImage::Format_Invalid;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return QImage::Format_Invalid;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ? format
                                                                                         : QImage::Format_Invalid;
}

bool OpaqueAllOver(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

}  // namespace

ScrollBarImageStyle::ScrollBarImageStyle(QStyle* base) : QProxyStyle(base) {}

void ScrollBarImageStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
    const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar || !painter || bar->rect.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Whole device pixels only: a plain scale by a whole number and a shift by whole pixels.
    const QTransform device = painter->deviceTransform();
    const double scale = device.m11();
    const QPointF at = device.map(QPointF(bar->rect.topLeft()));
    const QImage::Format format = WindowImageFormat(*painter);
    if (format == QImage::Format_Invalid || device.type() > QTransform::TxScale || device.m22() != scale ||
        scale < 1 || scale > 8 || scale != std::floor(scale) || at.x() != std::floor(at.x()) ||
        at.y() != std::floor(at.y())) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    Look look;
    look.scale = int(scale);
    look.device = bar->rect.size() * look.scale;
    look.state = int(bar->state);
    look.active = int(bar->activeSubControls);
    look.sub = int(bar->subControls);
    look.minimum = bar->minimum;
    look.maximum = bar->maximum;
    look.page = bar->pageStep;
    look.single = bar->singleStep;
    look.position = bar->sliderPosition;
    look.value = bar->sliderValue;
    look.orientation = int(bar->orientation);
    look.direction = int(bar->direction);
    look.upsideDown = bar->upsideDown;
    look.palette = bar->palette.cacheKey();
    look.format = format;
    const Kept& kept = keep(look, *bar, widget);
    if (kept.image.isNull() || !CopyOntoWindowImage(*painter, kept.image, at.x(), at.y(), true)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    ++copies_;
}

const ScrollBarImageStyle::Kept& ScrollBarImageStyle::keep(const Look& look, const QStyleOptionSlider& bar,
                                                           const QWidget* widget) const {
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.look == look; });
    if (found != kept_.end()) {
        std::rotate(kept_.begin(), found, found + 1);
        return kept_.front();
    }
    ++drawn_;
    // Drawn on a clear image band by band, each band with the bar shifted up by the
    // rows above it: every fill then spans few rows, and the pixels are those of one
    // drawing of the whole bar.
    QImage image(look.device, QImage::Format_ARGB32_Premultiplied);
    // Bands of whole logical rows, so that each shift is exact.
    const int bandRows = std::max(look.scale, kBandRows / look.scale * look.scale);
    QImage band(look.device.width(), std::min(bandRows, look.device.height()), QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(look.scale);
    const size_t rowBytes = size_t(look.device.width()) * 4;
    for (int top = 0; top < look.device.height(); top += band.height()) {
        band.fill(Qt::transparent);
        {
            QPainter p(&band);
            // The bar where it stands, its top left on the image's: the style places
            // a bar's parts from the rect's own origin, not from its top left.
            p.translate(-bar.rect.left(), -bar.rect.top() - double(top) / look.scale);
            QProxyStyle::drawComplexControl(CC_ScrollBar, &bar, &p, widget);
        }
        const int rows = std::min(band.height(), look.device.height() - top);
        for (int r = 0; r < rows; ++r) std::memcpy(image.scanLine(top + r), band.constScanLine(r), rowBytes);
    }
    Kept fresh{look, {}};
    if (OpaqueAllOver(image))
        fresh.image = look.format == image.format() ? image : image.convertToFormat(look.format);
    if (kept_.size() >= kKeptLooks) kept_.pop_back();
    kept_.insert(kept_.begin(), std::move(fresh));
    return kept_.front();
}

void UseScrollBarImages() {
    if (dynamic_cast<ScrollBarImageStyle*>(QApplication::style())) return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base) return;
    QApplication::setStyle(new ScrollBarImageStyle(base));
}

}  // namespace shellui
