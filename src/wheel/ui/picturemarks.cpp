#include "wheel/ui/picturemarks.h"

#include "shell/ui/fonts.h"
#include "shell/ui/windowimage.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {
QColor MarkColour(Rgb c) { return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }
}  // namespace

QFont MarkTextFont(double size) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(std::max(1, int(std::lround(size))));
    return f;
}

QFont MarkSymbolFont(const QString& family, double size) {
    QFont f(family.isEmpty() ? shell::kGlyphFontFamily : family);
    f.setPixelSize(std::max(1, int(std::lround(size))));
    return f;
}

void DrawMarkSymbols(QPainter& p, QPointF origin, const QFont& font, const QString& text, const QColor& colour,
                     bool bold) {
    if (!bold) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(origin, text);
        return;
    }
    QPainterPath outline;
    outline.addText(origin, font, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, font.pixelSize() * kBoldStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(outline);
    p.restore();
}

bool PaintsOnWholePixels(const QPainter& p) {
    const QTransform device = p.deviceTransform();
    const double scale = device.m11();
    return p.worldTransform().isIdentity() && device.type() <= QTransform::TxScale && scale > 0 &&
           device.m22() == scale && device.dx() == std::floor(device.dx()) && device.dy() == std::floor(device.dy());
}

size_t MarkPainter::GlyphKeyHash::operator()(const GlyphKey& k) const {
    size_t h = qHash(k.text) ^ qHash(k.family) * 31u ^ size_t(k.bold);
    for (double d : {k.sx, k.sy, k.fx, k.fy}) h = h * 1000003u ^ qHash(d);
    return h * 31u ^ k.colour;
}

QImage::Format DeviceImageFormat(const QPainter& p) {
    if (const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
        target && target->devType() == QInternal::Image &&
        static_cast<const QImage*>(target)->format() == QImage::Format_RGB32)
        return QImage::Format_RGB32;
    return QImage::Format_ARGB32_Premultiplied;
}

void BlitDevicePixels(QPainter& p, const QTransform& device, const QImage& image, double x, double y) {
    if (shellui::CopyOntoWindowImage(p, image, x, y)) return;
    const double scale = device.m11();
    p.save();
    p.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
    p.drawImage(QRectF(x - device.dx(), y - device.dy(), image.width(), image.height()), image, QRectF(image.rect()));
    p.restore();
}

void MarkPainter::PaintMarks(QPainter& p, const QTransform& device, bool cached, const std::vector<PictureMark>& marks,
                             const std::vector<PlacedMark>& placed, const QRegion* only, double k) {
    const auto meets = [&](const QRectF& r) {
        return !only || only->intersects(QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k).toAlignedRect());
    };
    const auto blit = [&](const QImage& image, double x, double y) { BlitDevicePixels(p, device, image, x, y); };
    // The factor glyphs' font at the reference size, made once per family.
    QString factorFamily;
    QFont factorFont = MarkSymbolFont(factorFamily, kGlyphReferencePixels);
    for (size_t i = 0; i < marks.size() && i < placed.size(); ++i) {
        const PictureMark& m = marks[i];
        const PlacedMark& at = placed[i];
        if (!meets(at.bounds)) continue;
        switch (m.look) {
        case PictureMark::Look::Text:
            p.setFont(MarkTextFont(m.size));
            p.setPen(MarkColour(m.colour));
            p.drawText(m.box, Qt::AlignCenter, m.text);
            break;
        case PictureMark::Look::Symbol:
            // The symbols sit at the left of a wide advance, so centring the advance
            // would put them left of their point: the ink itself is centred on the box.
            DrawMarkSymbols(p, m.box.center() - at.ink.center(), MarkSymbolFont(m.family, m.size), m.text, MarkColour(m.colour),
                        m.bold);
            break;
        case PictureMark::Look::Glyph: {
            if (m.text.isEmpty() || at.ink.isEmpty()) break;
            const QRectF& ink = at.ink;
            if (m.family != factorFamily) {
                factorFamily = m.family;
                factorFont = MarkSymbolFont(factorFamily, kGlyphReferencePixels);
            }
            p.save();
            p.translate(m.box.center());
            p.scale(at.scale, at.scale);
            if (cached) {
                // The glyph is drawn once into an image with the same transform and
                // the same sub-pixel place, then blitted at whole device pixels.
                const QTransform t = p.deviceTransform();
                const QPointF origin = t.map(-ink.center());
                const QRectF box = t.mapRect(QRectF(-ink.width() / 2, -ink.height() / 2, ink.width(), ink.height()));
                constexpr int kPad = 4;
                const double left = std::floor(box.left()) - kPad, top = std::floor(box.top()) - kPad;
                const GlyphKey key{m.family, m.bold, m.text, m.colour, t.m11(), t.m22(), origin.x() - left, origin.y() - top};
                auto it = glyphs_.find(key);
                if (it == glyphs_.end()) {
                    if (glyphs_.size() > 4000) glyphs_.clear();
                    const int w = int(std::ceil(box.right()) + kPad - left);
                    const int h = int(std::ceil(box.bottom()) + kPad - top);
                    GlyphImage g{QImage(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied),
                                 QPointF(key.fx, key.fy)};
                    g.image.fill(Qt::transparent);
                    QPainter q(&g.image);
                    q.setRenderHint(QPainter::Antialiasing, true);
                    q.setRenderHint(QPainter::TextAntialiasing, true);
                    q.setTransform(QTransform(t.m11(), 0, 0, t.m22(), key.fx + t.m11() * ink.center().x(),
                                              key.fy + t.m22() * ink.center().y()));
                    DrawMarkSymbols(q, -ink.center(), factorFont, m.text, MarkColour(m.colour), m.bold);
                    q.end();
                    it = glyphs_.emplace(key, std::move(g)).first;
                }
                p.restore();
                blit(it->second.image, left, top);
            } else {
                DrawMarkSymbols(p, -ink.center(), factorFont, m.text, MarkColour(m.colour), m.bold);
                p.restore();
            }
            break;
        }
        case PictureMark::Look::Line: {
            QPen pen(MarkColour(m.colour));
            pen.setWidthF(m.size);
            p.setPen(pen);
            p.drawLine(QPointF(m.a.x, m.a.y), QPointF(m.b.x, m.b.y));
            break;
        }
        case PictureMark::Look::Ring:
            p.setPen(QPen(MarkColour(m.colour), m.size));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(m.box);
            break;
        }
    }
}

void MarkPainter::PaintRing(QPainter& p, double side, double units, const ScreenRing& ring, const QRegion* only) {
    if (ring.radius <= 0) return;
    auto draw = [&](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing, true);
        q.scale(side / units, side / units);
        q.setPen(QPen(MarkColour(ring.colour), ring.pen));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(QPointF(units / 2, units / 2), ring.radius, ring.radius);
    };
    if (!PaintsOnWholePixels(p)) {
        p.save();
        draw(p);
        p.restore();
        return;
    }
    // Stroking a smooth circle this large costs more than the rest of the picture's
    // live drawing: it is drawn once per size into an image, kept as the strips of
    // that image that hold any of the line, and blended over the picture.
    const double scale = p.deviceTransform().m11();
    RingLine& c = ring_;
    if (c.side != side || c.scale != scale || !(c.ring == ring)) {
        c.side = side;
        c.scale = scale;
        c.ring = ring;
        c.pieces.clear();
        const int pixels = int(std::ceil(side * scale));
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter q(&image);
            q.scale(scale, scale);
            draw(q);
        }
        // Bands of rows; in each, the run of columns that holds the line in the left
        // half and the one in the right half.
        constexpr int kBand = 16;
        for (int top = 0; top < pixels; top += kBand) {
            const int rows = std::min(kBand, pixels - top);
            for (int half = 0; half < 2; ++half) {
                const int from = half ? pixels / 2 : 0, to = half ? pixels : pixels / 2;
                int first = to, last = from - 1;
                for (int y = top; y < top + rows; ++y) {
                    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                    for (int x = from; x < to; ++x)
                        if (qAlpha(line[x])) {
                            first = std::min(first, x);
                            last = std::max(last, x);
                        }
                }
                if (last >= first) c.pieces.push_back({QPoint(first, top), image.copy(first, top, last - first + 1, rows)});
            }
        }
    }
    p.save();
    p.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
    for (const auto& [at, piece] : c.pieces)
        if (!only || only->intersects(QRectF(at.x() / scale, at.y() / scale, piece.width() / scale,
                                             piece.height() / scale).toAlignedRect()))
            p.drawImage(at, piece);
    p.restore();
}

}  // namespace wheel
