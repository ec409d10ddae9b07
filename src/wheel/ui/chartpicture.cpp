#include "wheel/ui/chartpicture.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "shell/ui/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace wheel {

namespace {
// Share of the em that the symbol font's factor and sign glyphs fill (their ink
// runs from the baseline to about 0.6 em above it).
constexpr double kGlyphInkShare = 0.62;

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
    pen.setCapStyle(Qt::FlatCap);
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
    shell::RegisterGlyphFonts();
    redraw_.services.Changed = [this] {
        update();
        emit TablesChanged();
    };
    for (int j = 0; j < 12; ++j) wheel_.imgZodiac[size_t(j)].caption = platform::GlyphChar(178 + j);
    for (int j = 1; j <= 12; ++j) wheel_.lblHouse[size_t(j)].caption = QString::number(j);
    const auto& glyphs45 = engine::Aspects().AspectGlyphs45;
    for (int j = 0; j < 8; ++j) wheel_.imgAspect[size_t(j)].caption = glyphs45[size_t(j <= 4 ? j : 8 - j)];
    wheel_.lblAxis[0].caption = platform::GlyphChar(178);
    wheel_.lblAxis[2].caption = platform::GlyphChar(184);
    wheel_.lblAxis[3].caption = platform::GlyphChar(187);
    for (auto& l : wheel_.lblPersession) l.width = 60;
    // The dial captions stand in the top corners of the picture.
    wheel_.lblPersession[4].left = 4;
    wheel_.lblPersession[4].top = 4;
    wheel_.lblPersession[5].top = 4;
}

void ChartPicture::DrawInitialWheel() {
    RotateAndRedrawWheel(context(), 180);
    update();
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

void ChartPicture::PaintPicture(QPainter& p, double side) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(0, 0, side, side), Qt::white);
    p.scale(side / 500.0, side / 500.0);
    for (const DrawOp& op : wheel_.picStar.ops) DrawOpOn(p, op);

    QFont glyphFont(shell::kGlyphFontFamily);
    glyphFont.setPixelSize(13);
    // A factor glyph fills its image box: the symbols' ink spans about 0.62 of the
    // font's em, so the em is sized for ink of the box height less a unit of margin.
    QFont factorFont(shell::kGlyphFontFamily);
    factorFont.setPixelSize(int(std::lround((kGlyphHeight - 1) / kGlyphInkShare)));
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
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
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
    for (int set = 0; set < kGlyphSetCount; ++set) {
        for (int i = 0; i < GlyphSetSize(set); ++i) {
            if (!GlyphShown(view_, wheel_, set, i)) continue;
            // Glyph 22 of a ring's set marks the ring as on; the vertex itself is
            // drawn by its own point glyph.
            if (i == 22 && set != SetO) continue;
            const Item& item = wheel_.glyphs[size_t(set)][size_t(i)];
            const Rgb col = item.colour ? item.colour : SetColour(set);
            drawItem(item, GlyphCaption(set, i), col, IsFactorSet(set) ? factorFont : set == SetO ? textFont : glyphFont);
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

QImage ChartPicture::Render(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    PaintPicture(p, side);
    return image;
}

void ChartPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double side = std::min(width(), height());
    PaintPicture(p, side);
}

}  // namespace wheel
