#include "wheel/ui/drawops.h"

#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace wheel {

namespace {

// Fewer operations than this are drawn as they come: looking for covered ones would
// cost more than it saves.
constexpr size_t kCoverLook = 512;
// Covered operations are left out only where at least one in this many is covered
// (a list's rows drawing the same figures again); elsewhere the few repeated ones
// are drawn, so an ordinary drawing keeps every pixel, its repeated rims included.
constexpr size_t kCoverShare = 4;
// Circles reaching further than this from their centre (device pixels) are stroked:
// the face's and the rings' circles, each drawn a few times at most.
constexpr double kSpriteReach = 48;
// The cache of circle images is emptied when it grows past this many.
constexpr size_t kSpriteLimit = 2000;

QColor ToColor(Rgb c) { return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }

QPen PenOf(const DrawOp& op) {
    QPen pen(ToColor(op.colour));
    pen.setWidthF(op.pen);
    pen.setStyle(op.dotted ? Qt::DotLine : Qt::SolidLine);
    // A wide pen ends round, as its spot would (the 90-degree dial's band is a row of
    // short wide strokes that meet into one band); thin lines end flat at their ends.
    pen.setCapStyle(op.pen > 2 && !op.dotted ? Qt::RoundCap : Qt::FlatCap);
    return pen;
}

size_t Mix(size_t h, uint64_t v) { return (h ^ size_t(v)) * 1099511628211ull + (h >> 29); }
size_t Bits(double d) { return size_t(std::bit_cast<uint64_t>(d)); }

size_t HashOf(const DrawOp& op) {
    size_t h = 1469598103934665603ull;
    h = Mix(h, uint64_t(op.kind));
    for (double d : {op.a.x, op.a.y, op.b.x, op.b.y, op.radius, op.pen}) h = Mix(h, Bits(d));
    h = Mix(h, op.colour);
    h = Mix(h, op.dotted);
    if (!op.text.isEmpty()) h = Mix(h, qHash(op.text));
    // The low bits index the table: the high ones folded in.
    return h ^ (h >> 32) ^ (h >> 17);
}

// How far (units) a circle or dot reaches from its centre, its antialiased rim
// included.
double ReachOf(const DrawOp& op) {
    if (op.kind == OpKind::Dot) return std::max(0.5, op.pen / 2) + 1;
    return (op.radius <= 0 ? op.pen / 2 : op.radius + op.pen / 2) + 1;
}

}  // namespace

void DrawOpOn(QPainter& p, const DrawOp& op) {
    const QPen pen = PenOf(op);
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

std::vector<char> CoveredLater(const std::vector<DrawOp>& ops, size_t first, size_t last) {
    if (last <= first || last - first < kCoverLook) return {};
    std::vector<char> covered(last - first, 0);
    // Walking back from the last operation: one is covered when the same operation
    // comes later. The table holds indices, hashed by their operations.
    const size_t n = last - first;
    size_t buckets = 1;
    while (buckets < 2 * n) buckets <<= 1;
    std::vector<uint32_t> table(buckets, UINT32_MAX);
    size_t count = 0;
    for (size_t i = last; i-- > first;) {
        const DrawOp& op = ops[i];
        for (size_t b = HashOf(op) & (buckets - 1);; b = (b + 1) & (buckets - 1)) {
            if (table[b] == UINT32_MAX) {
                table[b] = uint32_t(i);
                break;
            }
            if (ops[table[b]] == op) {
                covered[i - first] = 1;
                ++count;
                break;
            }
        }
    }
    // A drawing that repeats itself little is drawn as it is, every pixel as before.
    if (count * kCoverShare < n) return {};
    return covered;
}

size_t CircleSprites::KeyHash::operator()(const Key& k) const {
    size_t h = 1469598103934665603ull;
    h = Mix(h, uint64_t(k.kind));
    for (double d : {k.radius, k.pen, k.scale, k.fx, k.fy}) h = Mix(h, Bits(d));
    h = Mix(h, k.colour);
    return Mix(h, k.dotted);
}

bool CircleSprites::Draw(QPainter& p, const DrawOp& op) {
    if (op.kind != OpKind::Circle && op.kind != OpKind::Dot) return false;
    const QTransform t = p.deviceTransform();
    const double s = t.m11();
    if (t.type() > QTransform::TxScale || !(s > 0) || t.m22() != s) return false;
    const double reach = ReachOf(op) * s;
    if (!(reach <= kSpriteReach)) return false;
    // The picture's own mapping onto the device (a widget's place in its window, the
    // screen's density): the image is blitted at whole device pixels or not at all.
    p.save();
    p.resetTransform();
    const QTransform device = p.deviceTransform();
    if (device.type() > QTransform::TxScale || device.dx() != std::floor(device.dx()) ||
        device.dy() != std::floor(device.dy()) || !(device.m11() > 0)) {
        p.restore();
        return false;
    }
    const QPointF centre = t.map(QPointF(op.a.x, op.a.y));
    const double ix = std::floor(centre.x()), iy = std::floor(centre.y());
    const Key key{op.kind, op.radius, op.pen, op.colour, op.dotted, s, centre.x() - ix, centre.y() - iy};
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        if (sprites_.size() >= kSpriteLimit) sprites_.clear();
        const int half = int(std::ceil(reach)) + 1;
        Sprite sprite{QImage(2 * half + 2, 2 * half + 2, QImage::Format_ARGB32_Premultiplied), QPoint(-half, -half)};
        sprite.image.fill(Qt::transparent);
        {
            QPainter q(&sprite.image);
            q.setRenderHint(QPainter::Antialiasing, true);
            // The circle drawn where it stands, shifted by whole pixels into the image.
            q.setTransform(QTransform(s, 0, 0, s, t.dx() - (ix - half), t.dy() - (iy - half)));
            DrawOpOn(q, op);
        }
        it = sprites_.emplace(key, std::move(sprite)).first;
    }
    p.setWorldTransform(QTransform::fromScale(1 / device.m11(), 1 / device.m22()));
    p.drawImage(QPointF(ix + it->second.offset.x() - device.dx(), iy + it->second.offset.y() - device.dy()),
                it->second.image);
    p.restore();
    return true;
}

void DrawOpsOn(QPainter& p, const std::vector<DrawOp>& ops, size_t first, size_t last,
               const std::function<bool(const DrawOp&)>& wanted, CircleSprites* sprites, bool leaveCovered) {
    if (last <= first) return;
    // The raster engine lays a thin line's pixels straight into an ARGB32 or RGB32
    // image only when a rectangle clips the painter; with no clip at all it hands
    // every pixel to the span blender one at a time, at three times the cost (key 6's
    // thousands of lines across the dial). A clip at the device's own bounds changes
    // no pixel: the lines are cut to the device's bounds either way.
    const bool clipped = !p.hasClipping();
    if (clipped) {
        p.save();
        const QRectF device = QRectF(p.viewport()).adjusted(-1, -1, 1, 1);
        p.setClipRect(p.worldTransform().inverted().mapRect(device));
    }
    const std::vector<char> covered = leaveCovered ? CoveredLater(ops, first, last) : std::vector<char>{};
    const auto drawn = [&](size_t i) { return (covered.empty() || !covered[i - first]) && wanted(ops[i]); };
    std::vector<QLineF> run;
    size_t i = first;
    while (i < last) {
        const DrawOp& op = ops[i];
        if (op.kind != OpKind::Line) {
            if (drawn(i) && !(sprites && sprites->Draw(p, op))) DrawOpOn(p, op);
            ++i;
            continue;
        }
        run.clear();
        size_t j = i;
        for (; j < last && ops[j].kind == OpKind::Line && ops[j].colour == op.colour && ops[j].pen == op.pen &&
               ops[j].dotted == op.dotted;
             ++j)
            if (drawn(j)) run.emplace_back(QPointF(ops[j].a.x, ops[j].a.y), QPointF(ops[j].b.x, ops[j].b.y));
        if (!run.empty()) {
            p.setPen(PenOf(op));
            p.setBrush(Qt::NoBrush);
            p.drawLines(run.data(), int(run.size()));
        }
        i = j;
    }
    if (clipped) p.restore();
}

}  // namespace wheel
