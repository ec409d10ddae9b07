#include "store/ui/thaimappicture.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "store/thaimap.h"

namespace storeui {

namespace {

constexpr double kTwipsPerPixel = 15.0;
const QColor kSea(214, 232, 245);
const QColor kLand(250, 246, 228);
const QColor kNeighbour(228, 228, 224);
const QColor kBorder(120, 110, 90);
const QColor kNeighbourBorder(170, 170, 165);
const QColor kGrid(160, 190, 215);
const QColor kSeat(150, 30, 30);
const QColor kCrossHair(128, 128, 255);

// A ring in pixels without the points that fall within about a pixel of the last one
// kept: the shipped outlines are far finer than any of the pictures.
QPolygonF PixelRing(const std::vector<QPointF>& twips) {
    QPolygonF ring;
    ring.reserve(qsizetype(twips.size()));
    for (const QPointF& t : twips) {
        const QPointF p = t / kTwipsPerPixel;
        if (!ring.isEmpty()) {
            const QPointF d = p - ring.back();
            if (std::abs(d.x()) + std::abs(d.y()) < 1.0) continue;
        }
        ring.append(p);
    }
    return ring;
}

}  // namespace

MapPicture::MapPicture(int picture, QWidget* parent)
    : QWidget(parent),
      picture_(picture),
      drawing_(store::DrawThaiMap(picture, store::ShippedThaiMapSources())) {
    setObjectName(QStringLiteral("PicThaiMap(%1)").arg(picture));
    setFixedSize(int(std::lround(drawing_.bounds.width() / kTwipsPerPixel)),
                 int(std::lround(drawing_.bounds.height() / kTwipsPerPixel)));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    placeNames();
}

QFont MapPicture::nameFont() const {
    QFont font = this->font();
    font.setPixelSize(picture_ == 4 ? 9 : 8);
    return font;
}

void MapPicture::placeNames() {
    names_.clear();
    const QFontMetricsF fm(nameFont());
    constexpr double kDot = 1.6, kGap = 2;
    std::vector<QRectF> taken;
    for (const store::MapSeat& seat : drawing_.seats) {
        const QPointF at = seat.at / kTwipsPerPixel;
        taken.push_back(QRectF(at.x() - kDot, at.y() - kDot, 2 * kDot, 2 * kDot));
    }
    // The province seats first, then the others, each in the drawing's order.
    std::vector<size_t> order;
    for (bool province : {true, false})
        for (size_t i = 0; i < drawing_.seats.size(); ++i)
            if (drawing_.seats[i].provinceSeat == province) order.push_back(i);
    const QRectF picture(QPointF(0, 0), QSizeF(size()));
    for (size_t i : order) {
        const store::MapSeat& seat = drawing_.seats[i];
        if (seat.name.isEmpty()) continue;
        const QPointF at = seat.at / kTwipsPerPixel;
        const QSizeF text(fm.horizontalAdvance(seat.name), fm.height());
        // Right of the dot a little below it (the design's place), then above it, left
        // of it, and centred over or under it.
        const QPointF tops[] = {
            {at.x() + kGap + kDot, at.y() + 3 - fm.ascent()},
            {at.x() + kGap + kDot, at.y() - kDot - text.height()},
            {at.x() - kGap - kDot - text.width(), at.y() + 3 - fm.ascent()},
            {at.x() - kGap - kDot - text.width(), at.y() - kDot - text.height()},
            {at.x() - text.width() / 2, at.y() - kDot - text.height()},
            {at.x() - text.width() / 2, at.y() + kDot},
        };
        for (const QPointF& top : tops) {
            const QRectF box(top, text);
            if (!picture.contains(box)) continue;
            const QRectF own(at.x() - kDot, at.y() - kDot, 2 * kDot, 2 * kDot);
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) {
                return t != own && t.intersects(box);
            });
            if (!free) continue;
            taken.push_back(box);
            names_.push_back({seat.name, box, seat.provinceSeat});
            break;
        }
    }
}

QPointF MapPicture::Twips(const QPointF& pixel) const { return pixel * kTwipsPerPixel; }

void MapPicture::DrawPicture(QPainter& painter) const {
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), drawing_.bounds.size() / kTwipsPerPixel), kSea);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const store::MapShape& shape : drawing_.shapes) {
        painter.setPen(QPen(shape.thai ? kBorder : kNeighbourBorder, shape.thai ? 0.6 : 0.5));
        painter.setBrush(shape.thai ? kLand : kNeighbour);
        painter.drawPolygon(PixelRing(shape.points));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGrid, 0, Qt::DotLine));
    for (const store::MapGridLine& line : drawing_.grid)
        painter.drawLine(line.from / kTwipsPerPixel, line.to / kTwipsPerPixel);

    painter.setFont(nameFont());
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const store::MapSeat& seat : drawing_.seats) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kSeat);
        painter.drawEllipse(seat.at / kTwipsPerPixel, 1.6, 1.6);
    }
    const QFontMetricsF fm(nameFont());
    for (const PlacedName& name : names_) {
        painter.setPen(name.provinceSeat ? kSeat : kBorder);
        painter.drawText(name.box.topLeft() + QPointF(0, fm.ascent()), name.text);
    }
    painter.restore();
}

void MapPicture::paintEvent(QPaintEvent* event) {
    const qreal dpr = devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != dpr) {
        cache_ = QPixmap(size() * dpr);
        cache_.setDevicePixelRatio(dpr);
        QPainter p(&cache_);
        DrawPicture(p);
    }
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawPixmap(r, cache_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
    if (crossShown_) {
        painter.setPen(kCrossHair);
        painter.drawLine(0, cross_.y(), width() - 1, cross_.y());   // LineX
        painter.drawLine(cross_.x(), 0, cross_.x(), height() - 1);  // LineY
    }
}

// The strips are painted at once: queued together, the four strips of a move make
// one region that spans the picture, and the backing store's work for it costs as
// much as a whole frame. A strip's old and new lines a few pixels apart (a mouse
// move) are painted as one band between them; farther apart, each alone.
void MapPicture::updateLines(const QPoint& from, const QPoint& to) {
    if (!isVisible()) return;
    constexpr int kBand = 32;
    if (std::abs(to.y() - from.y()) <= kBand) {
        repaint(QRect(0, std::min(from.y(), to.y()), width(), std::abs(to.y() - from.y()) + 1));
    } else {
        repaint(QRect(0, from.y(), width(), 1));
        repaint(QRect(0, to.y(), width(), 1));
    }
    if (std::abs(to.x() - from.x()) <= kBand) {
        repaint(QRect(std::min(from.x(), to.x()), 0, std::abs(to.x() - from.x()) + 1, height()));
    } else {
        repaint(QRect(from.x(), 0, 1, height()));
        repaint(QRect(to.x(), 0, 1, height()));
    }
}

void MapPicture::MoveCrossHair(const QPoint& pixel) {
    if (crossShown_ && pixel == cross_) return;
    const QPoint old = cross_;
    const bool wasShown = crossShown_;
    cross_ = pixel;
    crossShown_ = true;
    updateLines(wasShown ? old : cross_, cross_);
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MoveCrossHair(at);
    const QPointF t = Twips(event->position());
    emit pointerMoved(t.x(), t.y());
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF t = Twips(event->position());
    emit released(event->button(), t.x(), t.y());
}

}  // namespace storeui
