#include "wheel/ui/chartpicture.h"
#include "wheel/ui/pictureplace.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "shell/ui/fonts.h"
#include "wheel/glyphlayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace wheel {

namespace {
// The symbol fonts draw a factor or sign symbol 0.62 em high (baseline to top).
constexpr double kSymbolEm = 0.62;
// The factor glyphs are drawn from the font at this size and scaled to their box.
constexpr int kReferencePixels = 100;
// Clear room (picture units) kept between two neighbouring glyphs.
constexpr double kGlyphClearance = 0.6;
constexpr double kPi = 3.14159265358979323846;

QColor ToColor(Rgb c) { return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }

Rgb SetColour(int set) {
    switch (set) {
    case SetR: return 0xF90000;
    case SetT: return 0x0000FF;
    case SetV: case SetV2: return 0x008000;
    case SetRM: case SetTM: case SetVM: return 0x808080;
    default: return 0x000000;
    }
}

// The sets whose glyphs stand for chart factors (one image per factor).
bool IsFactorSet(int set) {
    switch (set) {
    case SetR: case SetT: case SetV: case SetRM: case SetTM: case SetVM: case SetV2: return true;
    default: return false;
    }
}

void DrawOpOn(QPainter& p, const DrawOp& op) {
    QPen pen(ToColor(op.colour));
    pen.setWidthF(op.pen);
    pen.setStyle(op.dotted ? Qt::DotLine : Qt::SolidLine);
    // A wide pen ends round, as its spot would (the 90-degree dial's band is a row of
    // short wide strokes that meet into one band); thin lines end flat at their ends.
    pen.setCapStyle(op.pen > 2 && !op.dotted ? Qt::RoundCap : Qt::FlatCap);
    switch (op.kind) {
    case OpKind::Line:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(op.a.x, op.a.y), QPointF(op.b.x, op.b.y));
        break;
    case OpKind::Circle:
        if (op.radius <= 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(ToColor(op.colour));
            p.drawEllipse(QPointF(op.a.x, op.a.y), op.pen / 2, op.pen / 2);
        } else {
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(op.a.x, op.a.y), op.radius, op.radius);
        }
        break;
    case OpKind::Dot:
        p.setPen(Qt::NoPen);
        p.setBrush(ToColor(op.colour));
        p.drawEllipse(QPointF(op.a.x, op.a.y), std::max(0.5, op.pen / 2), std::max(0.5, op.pen / 2));
        break;
    case OpKind::Text:
        p.setPen(ToColor(op.colour));
        p.drawText(QPointF(op.a.x, op.a.y + 12), op.text);
        break;
    }
}
}  // namespace

ChartPicture::ChartPicture(engine::ChartState& chart, engine::ChartView& view, QWidget* parent)
    : QWidget(parent), chart_(chart), view_(view), redraw_(chart, view, wheel_, tables_) {
    setObjectName(QStringLiteral("picStar"));
    setMinimumSize(250, 250);
    // Hovering a glyph sets its tool tip; payloads of our own drags drop here.
    setMouseTracking(true);
    setAcceptDrops(true);
    shell::RegisterGlyphFonts();
    // One table refresh for every burst of redraws: a date step redraws its ring
    // and the directed ring, and the tables need refilling only once after both.
    // A named child, so that a caller can find when the refresh runs.
    tablesTimer_.setParent(this);
    tablesTimer_.setObjectName(QStringLiteral("tablesTimer"));
    tablesTimer_.setSingleShot(true);
    tablesTimer_.setInterval(0);
    connect(&tablesTimer_, &QTimer::timeout, this, &ChartPicture::TablesChanged);
    // The picture paints every pixel of the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    redraw_.services.Changed = [this] {
        // A redraw changes the square picture only; the room beside it keeps its paint.
        update(pictureRect());
        if (!tablesTimer_.isActive()) tablesTimer_.start();
    };
    for (int j = 0; j < 12; ++j) wheel_.imgZodiac[size_t(j)].caption = platform::GlyphChar(178 + j);
    for (int j = 1; j <= 12; ++j) wheel_.lblHouse[size_t(j)].caption = QString::number(j);
    const auto& glyphs45 = engine::Aspects().AspectGlyphs45;
    for (int j = 0; j < 8; ++j) wheel_.imgAspect[size_t(j)].caption = glyphs45[size_t(j <= 4 ? j : 8 - j)];
    wheel_.lblAxis[0].caption = platform::GlyphChar(178);
    wheel_.lblAxis[2].caption = platform::GlyphChar(184);
    wheel_.lblAxis[3].caption = platform::GlyphChar(187);
    for (auto& l : wheel_.lblPersession) l.width = 60;
    // The dial's name stands in the top left corner of the picture, its span at the
    // top middle under the cardinal label there (the face centres it across).
    wheel_.lblPersession[4].left = 4;
    wheel_.lblPersession[4].top = 4;
    wheel_.lblPersession[5].top = kAxisLabelUnits + 1;
}

void ChartPicture::DrawInitialWheel() {
    RotateAndRedrawWheel(context(), 180);
    update(pictureRect());
}

QString ChartPicture::GlyphCaption(int set, int index) const {
    const auto& names = engine::Names();
    if (const Item* item = GlyphItem(wheel_, set, index); item && !item->caption.isEmpty()) return item->caption;
    switch (set) {
    case SetR: case SetT: case SetV: case SetRM: case SetTM: case SetVM: case SetV2:
        return (index >= 0 && index <= 22) ? names.FactorNames[1][size_t(index)] : QString();
    case SetO:
        return (index >= 10 && index <= 20) ? names.UserPointFormulas[size_t(index)] : QString::number(index + 1);
    default:
        return QStringLiteral("*");
    }
}

size_t ChartPicture::GlyphKeyHash::operator()(const GlyphKey& k) const {
    size_t h = qHash(k.text);
    for (double d : {k.sx, k.sy, k.fx, k.fy}) h = h * 1000003u ^ qHash(d);
    return h * 31u ^ k.colour;
}

void ChartPicture::PaintPicture(QPainter& p, double side) { paintPicture(p, side, true); }

void ChartPicture::paintPicture(QPainter& p, double side, bool cached) {
    // The caches hold device pixels: they serve a painter that maps the picture's
    // origin onto a whole device pixel with an even scale and nothing else.
    const QTransform device = p.deviceTransform();
    const double scale = device.m11();
    cached = cached && p.worldTransform().isIdentity() && device.type() <= QTransform::TxScale && scale > 0 &&
             device.m22() == scale && device.dx() == std::floor(device.dx()) && device.dy() == std::floor(device.dy());
    // Draws an image of device pixels with its top left at device pixel (x, y), one
    // image pixel on one device pixel whatever density the image is marked with.
    auto blit = [&](const QImage& image, double x, double y) {
        p.save();
        p.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
        p.drawImage(QRectF(x - device.dx(), y - device.dy(), image.width(), image.height()), image,
                    QRectF(image.rect()));
        p.restore();
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const auto& ops = wheel_.picStar.ops;
    size_t live = 0;
    if (!cached) {
        p.fillRect(QRectF(0, 0, side, side), Qt::white);
    } else {
        OpsCache& c = opsCache_;
        // The image takes the pixel format of the surface it is blitted to, so that
        // the blit is a plain copy.
        QImage::Format format = QImage::Format_ARGB32_Premultiplied;
        if (const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
            target && target->devType() == QInternal::Image &&
            static_cast<const QImage*>(target)->format() == QImage::Format_RGB32)
            format = QImage::Format_RGB32;
        if (!c.valid || c.side != side || c.scale != scale || c.font != p.font() || c.image.format() != format) {
            const int pixels = int(std::ceil(side * scale));
            c.image = QImage(pixels, pixels, format);
            c.image.setDevicePixelRatio(scale);
            c.side = side;
            c.scale = scale;
            c.font = p.font();
            c.ops.clear();
            c.count = 0;
            c.valid = false;
        }
        // A repaint of an unchanged drawing keeps the image as it is; a changed one
        // keeps the operations before the first difference (the image is extended to
        // them, or drawn again when the difference comes earlier than before). The
        // image stops a few operations short of the difference: where a redraw's first
        // changed operation wanders by a few places from step to step, the image then
        // holds still instead of being drawn again on every step.
        constexpr size_t kSlack = 32;
        if (!c.valid || c.ops != ops) {
            size_t same = 0;
            while (same < ops.size() && same < c.ops.size() && ops[same] == c.ops[same]) ++same;
            if (!c.valid || same < c.count) {
                c.image.fill(Qt::white);
                c.count = 0;
            }
            same = same > kSlack ? same - kSlack : 0;
            if (same > c.count) {
                QPainter q(&c.image);
                q.setRenderHint(QPainter::Antialiasing, true);
                q.setRenderHint(QPainter::TextAntialiasing, true);
                q.setFont(c.font);
                q.scale(side / 500.0, side / 500.0);
                for (size_t i = c.count; i < same; ++i) DrawOpOn(q, ops[i]);
                c.count = same;
            }
            c.ops = ops;
            c.valid = true;
        }
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        blit(c.image, device.dx(), device.dy());
        p.restore();
        live = c.count;
    }
    p.scale(side / 500.0, side / 500.0);
    for (size_t i = live; i < ops.size(); ++i) DrawOpOn(p, ops[i]);

    QFont glyphFont(shell::kGlyphFontFamily);
    glyphFont.setPixelSize(13);
    QFont factorFont(shell::kGlyphFontFamily);
    factorFont.setPixelSize(kReferencePixels);
    const QFontMetricsF factorMetrics(factorFont);
    // The ink of a caption at the reference size; measured once per caption.
    static QHash<QString, QRectF> inks;
    auto inkOf = [&](const QString& text) {
        auto it = inks.constFind(text);
        if (it == inks.constEnd()) it = inks.insert(text, factorMetrics.tightBoundingRect(text));
        return *it;
    };
    QFont textFont(QStringLiteral("Tahoma"));
    textFont.setPixelSize(10);
    auto drawItem = [&](const Item& item, const QString& text, Rgb colour, const QFont& font) {
        p.setFont(font);
        p.setPen(ToColor(colour));
        if (font.family() != shell::kGlyphFontFamily) {
            p.drawText(QRectF(item.left, item.top, item.width, item.height), Qt::AlignCenter, text);
            return;
        }
        // The symbols sit at the left of a wide advance, so centring the advance would
        // put them left of their point: the ink itself is centred on the control.
        // The ink of a caption in the symbol font, measured once per size and caption.
        static QHash<QPair<int, QString>, QRectF> smallInks;
        const QPair<int, QString> key(font.pixelSize(), text);
        auto it = smallInks.constFind(key);
        if (it == smallInks.constEnd()) it = smallInks.insert(key, QFontMetricsF(font).tightBoundingRect(text));
        const QRectF ink = *it;
        const QPointF centre(item.left + item.width / 2, item.top + item.height / 2);
        p.drawText(centre - ink.center(), text);
    };
    for (const Item& z : wheel_.imgZodiac)
        if (z.visible && !z.caption.isEmpty()) drawItem(z, z.caption, colour::Grey, glyphFont);
    for (int j = 1; j <= 12; ++j)
        if (wheel_.lblHouse[size_t(j)].visible) drawItem(wheel_.lblHouse[size_t(j)], wheel_.lblHouse[size_t(j)].caption, colour::Grey, textFont);
    for (const Item& a : wheel_.imgAspect)
        if (a.visible) drawItem(a, a.caption, colour::LightBlue, glyphFont);
    for (int i = 4; i <= 5; ++i) {
        const Item& l = wheel_.lblPersession[size_t(i)];
        if (l.visible) drawItem(l, l.caption, colour::Black, textFont);
    }
    painted_.clear();
    for (int set = 0; set < kGlyphSetCount; ++set) {
        const bool factorSet = IsFactorSet(set);
        std::vector<int> shown;
        for (int i = 0; i < GlyphSetSize(set); ++i) {
            if (!GlyphShown(view_, wheel_, set, i)) continue;
            // Glyph 22 of a ring's set marks the ring as on; the vertex itself is
            // drawn by its own point glyph.
            if (i == 22 && set != SetO) continue;
            shown.push_back(i);
        }
        if (!factorSet) {
            for (int i : shown) {
                const Item& item = wheel_.glyphs[size_t(set)][size_t(i)];
                const Rgb col = item.colour ? item.colour : SetColour(set);
                drawItem(item, GlyphCaption(set, i), col, set == SetO ? textFont : glyphFont);
            }
            continue;
        }
        // A factor glyph is sized to its ring: the symbol fills the square of
        // GlyphSide, and any glyph whose ink would reach past the circle of the
        // smallest spacing (or past a neighbour nearer than that, where rounding of
        // the slots brought two closer) is drawn smaller still.
        const double side = GlyphSide(set);
        const double reach = side * std::sqrt(2.0);
        for (int i : shown) {
            const Item& item = wheel_.glyphs[size_t(set)][size_t(i)];
            const QString text = GlyphCaption(set, i);
            if (text.isEmpty()) continue;
            const QPointF centre(item.left + item.width / 2, item.top + item.height / 2);
            double room = reach;
            for (int j : shown) {
                if (j == i) continue;
                const Item& other = wheel_.glyphs[size_t(set)][size_t(j)];
                const double d = std::hypot(other.left + other.width / 2 - centre.x(), other.top + other.height / 2 - centre.y());
                room = std::min(room, std::max(d - kGlyphClearance, reach * 0.4));
            }
            const QRectF ink = inkOf(text);
            if (ink.isEmpty()) continue;
            double scale = side / (kReferencePixels * kSymbolEm);
            const double diagonal = std::hypot(ink.width(), ink.height()) * scale;
            if (diagonal > room) scale *= room / diagonal;
            const Rgb col = item.colour ? item.colour : SetColour(set);
            p.save();
            p.translate(centre);
            p.scale(scale, scale);
            if (cached) {
                // The glyph is drawn once into an image with the same transform and
                // the same sub-pixel place, then blitted at whole device pixels.
                const QTransform m = p.deviceTransform();
                const QPointF origin = m.map(-ink.center());
                const QRectF box = m.mapRect(QRectF(-ink.width() / 2, -ink.height() / 2, ink.width(), ink.height()));
                constexpr int kPad = 4;
                const double left = std::floor(box.left()) - kPad, top = std::floor(box.top()) - kPad;
                const GlyphKey key{text, col, m.m11(), m.m22(), origin.x() - left, origin.y() - top};
                auto it = glyphCache_.find(key);
                if (it == glyphCache_.end()) {
                    if (glyphCache_.size() > 4000) glyphCache_.clear();
                    const int w = int(std::ceil(box.right()) + kPad - left);
                    const int h = int(std::ceil(box.bottom()) + kPad - top);
                    GlyphImage g{QImage(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied),
                                 QPointF(key.fx, key.fy)};
                    g.image.fill(Qt::transparent);
                    QPainter q(&g.image);
                    q.setRenderHint(QPainter::Antialiasing, true);
                    q.setRenderHint(QPainter::TextAntialiasing, true);
                    q.setTransform(QTransform(m.m11(), 0, 0, m.m22(), key.fx + m.m11() * ink.center().x(),
                                              key.fy + m.m22() * ink.center().y()));
                    q.setFont(factorFont);
                    q.setPen(ToColor(col));
                    q.drawText(-ink.center(), text);
                    q.end();
                    it = glyphCache_.emplace(key, std::move(g)).first;
                }
                p.restore();
                blit(it->second.image, left, top);
            } else {
                p.setFont(factorFont);
                p.setPen(ToColor(col));
                p.drawText(-ink.center(), text);
                p.restore();
            }
            const QSizeF box(ink.width() * scale, ink.height() * scale);
            painted_.push_back({set, i, QRectF(centre - QPointF(box.width() / 2, box.height() / 2), box)});
        }
    }
    auto drawLine = [&](const LineItem& l) {
        if (!l.visible) return;
        QPen pen(ToColor(l.colour));
        pen.setWidthF(l.width);
        p.setPen(pen);
        p.drawLine(QPointF(l.a.x, l.a.y), QPointF(l.b.x, l.b.y));
    };
    for (const LineItem& l : wheel_.LineStar) drawLine(l);
    for (const LineItem& l : wheel_.LineAspect) drawLine(l);
    for (const LineItem& l : wheel_.LineLeg) drawLine(l);
    for (const Item& s : wheel_.lblAspectSign)
        if (s.visible) drawItem(s, s.caption, s.colour, glyphFont);
    for (const Item& m : wheel_.imgCircle) {
        if (!m.visible) continue;
        p.setPen(QPen(ToColor(colour::Red), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(m.left, m.top, m.width, m.height));
    }
    p.restore();
}

double ChartPicture::GlyphSide(int set) const {
    // Glyph centre radius and the slot spacing (whole degrees) of the set's ring.
    const double off = wheel_.RingRadiusOffset;
    const double radixGap = SpreadGap(wheel_, 0);
    double radius = 141 + off, gap = radixGap;
    switch (set) {
    case SetR: break;
    case SetT: radius = 221; gap = SpreadGap(wheel_, 1); break;
    case SetV: radius = 181; gap = SpreadGap(wheel_, 2); break;
    case SetRM: radius = 149 + off; break;
    case SetTM: radius = 229; gap = SpreadGap(wheel_, 1); break;
    case SetVM: radius = 189; gap = SpreadGap(wheel_, 2); break;
    case SetV2: radius = 104; break;
    default: break;
    }
    // Two neighbours stand a chord apart. Two boxes whose diagonals fit within the
    // distance of their centres never meet, whatever the direction between them.
    // Where whole-unit placement or whole-degree slots bring two glyphs nearer, the
    // painter draws those two smaller (PaintPicture).
    const double chord = 2 * radius * std::sin(gap / 2 * kPi / 180);
    return std::max(1.0, (chord - kGlyphClearance) / std::sqrt(2.0));
}

QImage ChartPicture::Render(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    paintPicture(p, side, true);
    return image;
}

QImage ChartPicture::RenderUncached(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    paintPicture(p, side, false);
    return image;
}

void ChartPicture::paintRingLine(QPainter& p, double side) {
    // Line1(6): a grey circle of a 1-unit pen between the radix ring and the directed ring.
    auto draw = [side](QPainter& q) {
        constexpr double kRingLineRadius = 160;
        q.setRenderHint(QPainter::Antialiasing, true);
        q.scale(side / 500.0, side / 500.0);
        q.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(QPointF(250, 250), kRingLineRadius, kRingLineRadius);
    };
    const QTransform device = p.deviceTransform();
    const double scale = device.m11();
    const bool wholePixels = p.worldTransform().isIdentity() && device.type() <= QTransform::TxScale && scale > 0 &&
                             device.m22() == scale && device.dx() == std::floor(device.dx()) &&
                             device.dy() == std::floor(device.dy());
    if (!wholePixels) {
        p.save();
        draw(p);
        p.restore();
        return;
    }
    // Stroking a smooth circle this large costs more than the rest of the picture's
    // live drawing: it is drawn once per size into an image, kept as the strips of
    // that image that hold any of the line, and blended over the picture.
    RingLineCache& c = ringLineCache_;
    if (c.side != side || c.scale != scale) {
        c.side = side;
        c.scale = scale;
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
    for (const auto& [at, piece] : c.pieces) p.drawImage(at, piece);
    p.restore();
}

QRect ChartPicture::pictureRect() const {
    const int side = std::min(width(), height());
    return QRect(0, 0, side, side);
}

void ChartPicture::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect square = pictureRect();
    // The widget paints all of itself (nothing behind it is drawn first): beside the
    // square picture it shows the background its window would have painted there.
    const QRegion beside = event->region() - square;
    if (!beside.isEmpty()) {
        const QWidget* filler = parentWidget();
        while (filler && !filler->autoFillBackground() && !filler->isWindow()) filler = filler->parentWidget();
        const QBrush brush = filler ? filler->palette().brush(filler->backgroundRole()) : palette().brush(QPalette::Window);
        for (const QRect& r : beside) p.fillRect(r, brush);
    }
    if (!event->region().intersects(square)) return;
    PaintPicture(p, square.width());
    if (wheel_.Line1_6) paintRingLine(p, square.width());
}

}  // namespace wheel
