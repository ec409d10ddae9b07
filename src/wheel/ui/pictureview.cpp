#include "wheel/ui/pictureview.h"

#include "wheel/ui/drawops.h"

#include "shell/ui/fonts.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace wheel {

namespace {
// The symbol fonts draw a factor or sign symbol 0.62 em high (baseline to top).
constexpr double kSymbolEm = 0.62;
// Clear room (picture units) kept between two neighbouring glyphs.
constexpr double kGlyphClearance = 0.6;
// Room (units) around a mark's or an operation's bounds for the antialiased edge.
constexpr double kEdge = 1;
// A run of operations that stood still is kept as a layer from this many on.
constexpr size_t kLayerOps = 48;
// The paint's image of the drawing stops this many operations short of the first
// difference (see paintPicture).
constexpr size_t kSlack = 32;
// A change that leaves at least this many operations to be drawn live is drawn ahead
// (when the picture asks for it).
constexpr size_t kAheadOps = 256;

// "lblAxis(2)" -> ("lblAxis", 2); an empty name for any other objectName.
std::pair<QString, int> ArrayMember(const QString& objectName) {
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\((\\d{1,3})\\)$"));
    const QRegularExpressionMatch m = pattern.match(objectName);
    if (!m.hasMatch()) return {QString(), -1};
    return {m.captured(1), m.captured(2).toInt()};
}

bool Contains(const QRectF& box, QPointF p) {
    return p.x() >= box.left() && p.x() < box.right() && p.y() >= box.top() && p.y() < box.bottom();
}

QRectF Around(QPointF centre, QSizeF size) {
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

// More changed parts than this are painted as their bounding rectangle.
constexpr size_t kManyChangedParts = 200;
// What the repaint of a change weighs, in pixels painted: one more rectangle in its
// region, and one more band of the region (the window's dirty region is cut at every
// top and bottom edge it holds, the lists beside the picture with it).
constexpr qint64 kRectanglePixels = 128;
constexpr qint64 kBandPixels = 128;
// The tallest band (pixels) that spans more than one gap between the parts' edges.
constexpr int kTallestBand = 24;
// Tops (or bottoms) of the changed parts this close (pixels) are made one.
constexpr int kAlignEdges = 2;
// The most rectangles the repaint of a change is cut into: a region of more is made
// again with rectangles and bands weighing more.
constexpr int kRepaintRectangles = 60;

}  // namespace

namespace {
// Whether the repaint of a change from `before` to `now` would be of more parts than
// a partial repaint takes (it then repaints their bounding rectangle).
bool ChangesMany(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now) {
    // As the repaint compares them: the common head and tail stand; between them each
    // differing operation is a part (its old and its new bounds), or every operation
    // is when their numbers differ.
    size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const size_t oldEnd = before.size() - tail, newEnd = now.size() - tail;
    if (oldEnd - head != newEnd - head) return (oldEnd - head) + (newEnd - head) > kManyChangedParts;
    size_t parts = 0;
    for (size_t i = head; i < oldEnd; ++i)
        if (!(before[i] == now[i]) && (parts += 2) > kManyChangedParts) return true;
    return false;
}
}  // namespace

namespace {
// The parts' pixels covered by bands lying between the parts' tops and bottoms: a band
// holds one rectangle per run of the parts across it, parts that overlap or touch
// being one run and runs nearer than a rectangle's weight (gap times height) being
// one too. The bands are those that cost the fewest pixels with `rectangle` pixels
// per rectangle and `band` per band, found band by band from the top (the cheapest
// cover down to each edge, from the cheapest down to each edge above it).
std::vector<QRect> BandedCover(const std::vector<QRect>& parts, qint64 rectangle, qint64 band) {
    struct Box {
        int left, right, top, bottom;  // right and bottom past the part
    };
    std::vector<Box> boxes;
    boxes.reserve(parts.size());
    for (const QRect& p : parts)
        if (!p.isEmpty()) boxes.push_back({p.left(), p.right() + 1, p.top(), p.bottom() + 1});
    if (boxes.empty()) return {};
    // Tops (bottoms) a pixel or two apart are moved out to one line: a glyph moved by a
    // pixel adds no band of its own, and the bands below are fewer to weigh.
    std::vector<int> edges;
    edges.reserve(2 * boxes.size());
    std::vector<int> to;
    for (const bool tops : {true, false}) {
        edges.clear();
        for (const Box& b : boxes) edges.push_back(tops ? b.top : -b.bottom);
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        to.resize(edges.size());
        for (size_t k = 0; k < edges.size(); ++k)
            to[k] = k > 0 && edges[k] - to[k - 1] <= kAlignEdges ? to[k - 1] : edges[k];
        for (Box& b : boxes) {
            int& edge = tops ? b.top : b.bottom;
            const int at = tops ? edge : -edge;
            const int line = to[size_t(std::lower_bound(edges.begin(), edges.end(), at) - edges.begin())];
            edge = tops ? line : -line;
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.top < b.top; });
    edges.clear();
    for (const Box& b : boxes) {
        edges.push_back(b.top);
        edges.push_back(b.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // The runs across a band: the parts' spans joined where they overlap or touch, by left.
    std::vector<std::pair<int, int>> runs;
    const auto addSpan = [&runs](int left, int right) {
        size_t at = 0;
        while (at < runs.size() && runs[at].second < left) ++at;
        if (at == runs.size()) {
            runs.emplace_back(left, right);
            return;
        }
        size_t end = at;
        for (; end < runs.size() && runs[end].first <= right; ++end) {
            left = std::min(left, runs[end].first);
            right = std::max(right, runs[end].second);
        }
        if (at == end) {
            runs.insert(runs.begin() + std::ptrdiff_t(at), {left, right});
            return;
        }
        runs[at] = {left, right};
        runs.erase(runs.begin() + std::ptrdiff_t(at + 1), runs.begin() + std::ptrdiff_t(end));
    };
    // A band of `height` over the runs: their pixels, each gap joined or a rectangle more.
    const auto costOf = [&](qint64 height) {
        if (runs.empty()) return qint64(0);
        qint64 cost = (runs[0].second - runs[0].first) * height + rectangle + band;
        for (size_t k = 1; k < runs.size(); ++k)
            cost += (runs[k].second - runs[k].first) * height +
                    std::min((runs[k].first - runs[k - 1].second) * height, rectangle);
        return cost;
    };

    constexpr qint64 kNone = std::numeric_limits<qint64>::max();
    std::vector<qint64> cheapest(edges.size(), kNone);  // the cover down to each edge
    std::vector<size_t> from(edges.size(), 0);          // and the edge its last band starts at
    cheapest[0] = 0;
    std::vector<const Box*> across;  // the parts across the band's top edge
    size_t begun = 0;                // the parts that start above it
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        for (; begun < boxes.size() && boxes[begun].top < edges[i]; ++begun) across.push_back(&boxes[begun]);
        across.erase(std::remove_if(across.begin(), across.end(), [&](const Box* b) { return b->bottom <= edges[i]; }),
                     across.end());
        runs.clear();
        for (const Box* b : across) addSpan(b->left, b->right);
        size_t next = begun;
        for (size_t j = i + 1; j < edges.size() && (j == i + 1 || edges[j] - edges[i] <= kTallestBand); ++j) {
            for (; next < boxes.size() && boxes[next].top < edges[j]; ++next) addSpan(boxes[next].left, boxes[next].right);
            const qint64 cost = cheapest[i] + costOf(edges[j] - edges[i]);
            if (cost < cheapest[j]) cheapest[j] = cost, from[j] = i;
        }
    }

    std::vector<std::pair<size_t, size_t>> bands;
    for (size_t j = edges.size() - 1; j > 0; j = from[j]) bands.emplace_back(from[j], j);
    std::reverse(bands.begin(), bands.end());
    std::vector<QRect> rects;
    size_t lastBand = 0;  // where the rectangles of the band above begin
    across.clear();
    begun = 0;
    for (const auto& [i, j] : bands) {
        const int top = edges[i], height = edges[j] - edges[i];
        for (; begun < boxes.size() && boxes[begun].top < edges[j]; ++begun) across.push_back(&boxes[begun]);
        across.erase(std::remove_if(across.begin(), across.end(), [&](const Box* b) { return b->bottom <= top; }),
                     across.end());
        runs.clear();
        for (const Box* b : across) addSpan(b->left, b->right);
        const size_t first = rects.size();
        for (size_t k = 0; k < runs.size(); ++k) {
            if (k > 0 && qint64(runs[k].first - runs[k - 1].second) * height < rectangle)
                rects.back().setRight(runs[k].second - 1);
            else
                rects.emplace_back(runs[k].first, top, runs[k].second - runs[k].first, height);
        }
        // A band with the runs of the band right above it lengthens that one.
        const size_t above = first - lastBand;
        if (above > 0 && above == rects.size() - first && rects[lastBand].bottom() + 1 == top &&
            std::equal(rects.begin() + std::ptrdiff_t(first), rects.end(), rects.begin() + std::ptrdiff_t(lastBand),
                       [](const QRect& a, const QRect& b) { return a.left() == b.left() && a.right() == b.right(); })) {
            for (size_t k = lastBand; k < first; ++k) rects[k].setBottom(top + height - 1);
            rects.resize(first);
        } else if (rects.size() > first) {
            lastBand = first;
        }
    }
    return rects;
}
}  // namespace

QRegion RepaintRegion(std::vector<QRect> parts) {
    // The window paints, and puts to the screen, one rectangle per piece of its dirty
    // region, and a region is cut into bands at every top and bottom edge it holds
    // (the lists beside the picture too): the exact union of a date step's scattered
    // glyphs, leaders and numbers is hundreds of slivers. The region is the parts'
    // cheapest cover in pixels, rectangles and bands, each weighing a number of pixels.
    std::vector<QRect> rects;
    for (qint64 weight = 1;; weight *= 4) {
        rects = BandedCover(parts, kRectanglePixels * weight, kBandPixels * weight);
        if (rects.size() <= size_t(kRepaintRectangles) || weight >= 1024) break;
    }
    // The rectangles are banded and in order, as a region holds them.
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

void PictureView::setUnits(double units) {
    if (!(units > 0) || units == units_) return;
    units_ = units;
    opsCache_.valid = false;
    marks_.ForgetRing();
    shown_.reset();
    updateGeometry();
    QWidget::update();
}

PictureView::PictureView(double units, QWidget* parent) : QWidget(parent), units_(units > 0 ? units : 500) {
    // Hovering a control sets its tool tip; payloads of our own drags drop here.
    setMouseTracking(true);
    setAcceptDrops(true);
    shell::RegisterGlyphFonts();
    // The picture paints every pixel of the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

QRectF PictureView::inkOf(const QString& family, int pixelSize, const QString& text, bool bold) const {
    const InkKey key{family, pixelSize, text, bold};
    auto it = inks_.constFind(key);
    if (it == inks_.constEnd()) {
        QRectF ink = QFontMetricsF(MarkSymbolFont(family, pixelSize)).tightBoundingRect(text);
        if (bold) {
            const double half = pixelSize * kBoldStroke / 2;
            ink.adjust(-half, -half, half, half);
        }
        it = inks_.insert(key, ink);
    }
    return *it;
}

// ---------------------------------------------------------------- the drawing

void PictureView::place(const PictureDrawing& d, std::vector<Placed>& placed) {
    placed.assign(d.marks.size(), Placed{});
    // The centres of the factor glyphs by group, for the room each one has.
    std::vector<std::pair<int, QPointF>> glyphCentres;
    for (const PictureMark& m : d.marks)
        if (m.look == PictureMark::Look::Glyph) glyphCentres.emplace_back(m.group, m.box.center());
    size_t glyph = 0;
    for (size_t i = 0; i < d.marks.size(); ++i) {
        const PictureMark& m = d.marks[i];
        Placed& at = placed[i];
        const QPointF centre = m.box.center();
        switch (m.look) {
        case PictureMark::Look::Text: {
            const QPair<int, QString> key(int(std::lround(m.size)), m.text);
            auto it = textSizes_.constFind(key);
            if (it == textSizes_.constEnd()) {
                const QFontMetricsF metrics(MarkTextFont(m.size));
                it = textSizes_.insert(key, QSizeF(metrics.horizontalAdvance(m.text), metrics.height()));
            }
            // Centred in its box, a text wider or taller than the box reaches past it.
            at.bounds = m.box.united(Around(centre, *it)).adjusted(-2 * kEdge, -2 * kEdge, 2 * kEdge, 2 * kEdge);
            break;
        }
        case PictureMark::Look::Symbol:
            at.ink = inkOf(m.family, std::max(1, int(std::lround(m.size))), m.text, m.bold);
            at.bounds = Around(centre, at.ink.size()).adjusted(-kEdge, -kEdge, kEdge, kEdge);
            break;
        case PictureMark::Look::Glyph: {
            // A factor glyph is sized to its ring: the symbol fills the square of its
            // side, and any glyph whose ink would reach past the circle of the
            // smallest spacing (or past a neighbour of its group nearer than that,
            // where rounding of the slots brought two closer) is drawn smaller still.
            at.ink = inkOf(m.family, kGlyphReferencePixels, m.text, m.bold);
            const double reach = m.size * std::sqrt(2.0);
            double room = reach;
            const size_t self = glyph++;
            for (size_t j = 0; j < glyphCentres.size(); ++j) {
                const auto& [group, c] = glyphCentres[j];
                if (j == self || group != m.group) continue;
                const double dist = std::hypot(c.x() - centre.x(), c.y() - centre.y());
                room = std::min(room, std::max(dist - kGlyphClearance, reach * 0.4));
            }
            double scale = m.size / (kGlyphReferencePixels * kSymbolEm);
            const double diagonal = std::hypot(at.ink.width(), at.ink.height()) * scale;
            if (diagonal > room) scale *= room / diagonal;
            at.scale = scale;
            at.bounds = Around(centre, at.ink.size() * scale).adjusted(-kEdge, -kEdge, kEdge, kEdge);
            break;
        }
        case PictureMark::Look::Line: {
            const double r = m.size / 2 + kEdge;
            at.bounds = QRectF(QPointF(std::min(m.a.x, m.b.x), std::min(m.a.y, m.b.y)),
                               QPointF(std::max(m.a.x, m.b.x), std::max(m.a.y, m.b.y)))
                            .adjusted(-r, -r, r, r);
            break;
        }
        case PictureMark::Look::Ring: {
            const double r = m.size / 2 + kEdge;
            at.bounds = m.box.adjusted(-r, -r, r, r);
            break;
        }
        }
    }
}

QRectF PictureView::opBounds(const DrawOp& op) const {
    switch (op.kind) {
    case OpKind::Line: {
        // A round cap reaches half the pen past each end, as the pen does to each side.
        const double r = op.pen / 2 + kEdge;
        return QRectF(QPointF(std::min(op.a.x, op.b.x), std::min(op.a.y, op.b.y)),
                      QPointF(std::max(op.a.x, op.b.x), std::max(op.a.y, op.b.y)))
            .adjusted(-r, -r, r, r);
    }
    case OpKind::Circle: {
        const double r = (op.radius <= 0 ? 0 : op.radius) + op.pen / 2 + kEdge;
        return QRectF(op.a.x - r, op.a.y - r, 2 * r, 2 * r);
    }
    case OpKind::Dot: {
        const double r = std::max(0.5, op.pen / 2) + kEdge;
        return QRectF(op.a.x - r, op.a.y - r, 2 * r, 2 * r);
    }
    case OpKind::Text: {
        const QRectF box = QFontMetricsF(font()).boundingRect(op.text);
        return box.translated(op.a.x, op.a.y + 12).adjusted(-2 * kEdge, -2 * kEdge, 2 * kEdge, 2 * kEdge);
    }
    }
    return {};
}

void PictureView::addChanges(const Shown& before, const Shown& now, std::vector<QRectF>& rects) const {
    // Two lists in paint order: their common beginning and end stand as they were;
    // between them, where both hold as many items, an item is repainted only where it
    // changed (a pixel that no changed item touches is covered by the same items in
    // the same order before and after), else every item between is.
    auto compare = [&rects](size_t oldSize, size_t newSize, auto same, auto oldBounds, auto newBounds) {
        size_t head = 0;
        while (head < oldSize && head < newSize && same(head, head)) ++head;
        size_t tail = 0;
        while (tail < oldSize - head && tail < newSize - head && same(oldSize - 1 - tail, newSize - 1 - tail)) ++tail;
        const size_t oldEnd = oldSize - tail, newEnd = newSize - tail;
        if (oldEnd - head == newEnd - head) {
            for (size_t i = head; i < oldEnd; ++i)
                if (!same(i, i)) {
                    rects.push_back(oldBounds(i));
                    rects.push_back(newBounds(i));
                }
            return;
        }
        for (size_t i = head; i < oldEnd; ++i) rects.push_back(oldBounds(i));
        for (size_t i = head; i < newEnd; ++i) rects.push_back(newBounds(i));
    };
    compare(
        before.ops.size(), now.ops.size(), [&](size_t i, size_t j) { return before.ops[i] == now.ops[j]; },
        [&](size_t i) { return opBounds(before.ops[i]); }, [&](size_t i) { return opBounds(now.ops[i]); });
    compare(
        before.marks.size(), now.marks.size(),
        [&](size_t i, size_t j) {
            return before.marks[i].SamePaint(now.marks[j]) && before.placed[i].scale == now.placed[j].scale;
        },
        [&](size_t i) { return before.placed[i].bounds; }, [&](size_t i) { return now.placed[i].bounds; });
    if (before.background != now.background) rects.emplace_back(0, 0, units_, units_);
    if (!(before.screenRing == now.screenRing)) {
        for (const auto& ring : {before.screenRing, now.screenRing}) {
            if (ring.radius <= 0) continue;
            const double r = ring.radius + ring.pen / 2 + kEdge;
            rects.emplace_back(units_ / 2 - r, units_ / 2 - r, 2 * r, 2 * r);
        }
    }
}

PictureView::Shown PictureView::snapshot(PictureDrawing& drawing, std::vector<Placed> placed) {
    // The operations are copied into the storage of the drawing shown before the last
    // one, which the comparison no longer needs: a copy into storage that has room
    // allocates nothing.
    Shown now;
    std::swap(now.ops, spareOps_);
    if (drawing.ops) now.ops.assign(drawing.ops->begin(), drawing.ops->end());
    else now.ops.clear();
    now.marks = std::move(drawing.marks);
    now.placed = std::move(placed);
    now.screenRing = drawing.screenRing;
    now.background = drawing.background;
    return now;
}

void PictureView::keepShown(Shown&& now) {
    if (shown_) std::swap(spareOps_, shown_->ops);
    shown_ = std::move(now);
}

QRegion PictureView::changedRegion(const Shown& before, const Shown& now) const {
    std::vector<QRectF> rects;
    addChanges(before, now, rects);
    if (rects.empty()) return {};
    const QRect square = pictureRect();
    const double k = square.width() / units_;
    // A part's pixels: the whole pixels it touches and one more around them, within the picture.
    const auto pixelsOf = [&](const QRectF& r) {
        return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k).toAlignedRect().adjusted(-1, -1, 1, 1) &
               square;
    };
    // A face turned or a ring laid out anew changes parts all over the picture: their
    // union costs more than it spares the paint, which then draws the picture whole
    // within their bounds (the same pixels). The bounds are taken in the parts' own
    // units and turned into pixels once; a part wholly outside the picture adds none.
    if (rects.size() > kManyChangedParts) {
        const QRectF picture(0, 0, units_, units_);
        double left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        for (const QRectF& r : rects) {
            if (!(r.right() >= picture.left() - 2 / k && r.left() <= picture.right() + 2 / k &&
                  r.bottom() >= picture.top() - 2 / k && r.top() <= picture.bottom() + 2 / k) ||
                !(r.width() >= 0 && r.height() >= 0))
                continue;
            if (!any) {
                left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
                any = true;
                continue;
            }
            left = std::min(left, r.left());
            top = std::min(top, r.top());
            right = std::max(right, r.right());
            bottom = std::max(bottom, r.bottom());
        }
        if (!any) return {};
        return QRegion(pixelsOf(QRectF(QPointF(left, top), QPointF(right, bottom))));
    }
    std::vector<QRect> boxes;
    boxes.reserve(rects.size());
    for (const QRectF& r : rects)
        if (const QRect pixels = pixelsOf(r); !pixels.isEmpty()) boxes.push_back(pixels);
    return RepaintRegion(std::move(boxes));
}

void PictureView::setRenderAhead(bool on) {
    if (on && !ahead_) ahead_ = std::make_unique<RenderAhead>();
    if (!on) ahead_.reset();
}

void PictureView::drawAhead() {
    const OpsCache& c = opsCache_;
    if (!c.valid || !isVisible()) return;
    const std::vector<DrawOp>* drawn = DrawingOps();
    if (!drawn) return;
    const std::vector<DrawOp>& ops = *drawn;
    size_t same = 0;
    while (same < ops.size() && same < c.ops.size() && ops[same] == c.ops[same]) ++same;
    if (ops.size() - (same - std::min(kSlack, same / 4)) < kAheadOps) return;
    // A change of a few operations (a date step moves a ring's glyphs, leaders and
    // numbers) is repainted within their bounds by the window's paint, which draws
    // only the operations there: a whole drawing ahead would cost many times that.
    if (!ChangesMany(c.ops, ops)) return;
    ahead_->Start(ops, {c.side, c.scale, units_, c.font, c.image.format(), c.background});
}

const std::vector<DrawOp>* PictureView::DrawingOps() const {
    PictureDrawing drawing;
    FillDrawing(drawing);
    return drawing.ops;
}

void PictureView::update() {
    if (ahead_) drawAhead();
    // The comparison waits until the window is about to paint, so that a burst of
    // changes (a date step redraws two rings and re-focuses a glyph) is compared once.
    // The one pixel at the picture's middle asks the window for that paint.
    if (pendingChanges_) return;
    announcedSide_ = -1;
    QWidget* top = window();
    if (top != watched_) {
        if (watched_) watched_->removeEventFilter(this);
        watched_ = top;
        top->installEventFilter(this);
    }
    pendingChanges_ = true;
    const QRect square = pictureRect();
    QWidget::update(QRect(square.center(), QSize(1, 1)));
}

bool PictureView::eventFilter(QObject* watched, QEvent* event) {
    // The window paints what is marked when it takes this request: the picture's
    // changes are marked first.
    if (watched == watched_ && event->type() == QEvent::UpdateRequest && pendingChanges_) {
        beforeWindowPaint();
        announceChanges();
    }
    return QWidget::eventFilter(watched, event);
}

void PictureView::announceChanges() {
    pendingChanges_ = false;
    PictureDrawing drawing;
    FillDrawing(drawing);
    std::vector<Placed> placed;
    place(drawing, placed);
    Shown now = snapshot(drawing, std::move(placed));
    // The paint this request is about to make paints the drawing just compared; it
    // takes it from here rather than building and comparing it once more.
    const int side = pictureRect().width();
    if (!shown_) {
        keepShown(std::move(now));
        QWidget::update(pictureRect());
        announcedSide_ = isVisible() ? side : -1;
        return;
    }
    const QRegion changed = changedRegion(*shown_, now);
    keepShown(std::move(now));
    announcedSide_ = !changed.isEmpty() && isVisible() ? side : -1;
    if (announcedSide_ == side) composeAhead();
    if (!changed.isEmpty()) QWidget::update(changed);
}

// ---------------------------------------------------------------- paint

QImage PictureView::Render(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    PaintPicture(p, side);
    return image;
}

QImage PictureView::RenderUncached(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    PictureDrawing drawing;
    FillDrawing(drawing);
    std::vector<Placed> placed;
    place(drawing, placed);
    paintPicture(p, side, false, drawing, placed);
    return image;
}

void PictureView::PaintPicture(QPainter& p, double side) {
    PictureDrawing drawing;
    FillDrawing(drawing);
    std::vector<Placed> placed;
    place(drawing, placed);
    paintPicture(p, side, true, drawing, placed);
}

void PictureView::paintPicture(QPainter& p, double side, bool cached, const PictureDrawing& drawing,
                               const std::vector<Placed>& placed, const QRegion* only) {
    const double k = side / units_;
    // Whether a part of the picture (units) meets the region being painted.
    auto meets = [&](const QRectF& r) {
        return !only || only->intersects(QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k).toAlignedRect());
    };

    const QTransform device = p.deviceTransform();
    const double scale = device.m11();
    cached = cached && PaintsOnWholePixels(p);
    const auto blit = [&](const QImage& image, double x, double y) { BlitDevicePixels(p, device, image, x, y); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const std::vector<DrawOp> none;
    const std::vector<DrawOp>& ops = drawing.ops ? *drawing.ops : none;
    size_t live = 0;
    if (!cached) {
        p.fillRect(QRectF(0, 0, side, side), QColor(QRgb(drawing.background)));
    } else {
        OpsCache& c = opsCache_;
        const QImage::Format format = DeviceImageFormat(p);
        if (!c.valid || c.side != side || c.scale != scale || c.font != p.font() || c.image.format() != format ||
            c.background != drawing.background) {
            const int pixels = int(std::ceil(side * scale));
            c.image = QImage(pixels, pixels, format);
            c.image.setDevicePixelRatio(scale);
            c.side = side;
            c.scale = scale;
            c.font = p.font();
            c.background = drawing.background;
            c.ops.clear();
            c.count = 0;
            c.valid = false;
            layers_.clear();
        }
        // The drawing made ahead on another thread, when it is of the operations now.
        if (ahead_)
            if (std::optional<QImage> image = ahead_->Take(ops, {side, scale, units_, c.font, format, c.background})) {
                ahead_->Recycle(std::exchange(c.image, std::move(*image)));
                c.ops = ops;
                c.count = ops.size();
                c.valid = true;
                layers_.clear();
            }
        // A repaint of an unchanged drawing keeps the image as it is; a changed one
        // keeps the operations before the first difference (the image is extended to
        // them, or drawn again when the difference comes earlier than before). The
        // image stops a few operations short of the difference: where a redraw's first
        // changed operation wanders by a few places from step to step, the image then
        // holds still instead of being drawn again on every step. A difference that comes
        // early (a dial's scales turn right after its few band circles) keeps three
        // quarters of what stands before it, so the wide band strokes are not drawn
        // again on every turn.
        // The image drawn on from where it stops up to operation `end`.
        const auto extendImage = [&](size_t end) {
            QPainter q(&c.image);
            q.setRenderHint(QPainter::Antialiasing, true);
            q.setRenderHint(QPainter::TextAntialiasing, true);
            q.setFont(c.font);
            q.scale(side / units_, side / units_);
            DrawOpsOn(q, ops, c.count, end, [](const DrawOp&) { return true; }, &sprites_, true);
            c.count = end;
        };
        size_t same = 0;
        while (same < ops.size() && same < c.ops.size() && ops[same] == c.ops[same]) ++same;
        // The runs past the first difference that stand as they stood at the last
        // change, operation for operation (a drag's redraw emits as many each time),
        // between operations that changed (the face turned under the tick rings, the
        // pointer over them), and that write no text (text is drawn differently onto
        // a clear image).
        std::vector<std::pair<size_t, size_t>> stillRuns;
        if (c.valid && ops.size() == c.ops.size()) {
            for (size_t i = same; i < ops.size();) {
                size_t j = i;
                bool text = false;
                for (; j < ops.size() && ops[j] == c.ops[j]; ++j) text = text || ops[j].kind == OpKind::Text;
                if (j - i >= kLayerOps && j < ops.size() && !text) stillRuns.emplace_back(i, j);
                i = j + 1;
            }
        }
        if (!c.valid || same != ops.size() || same != c.ops.size()) {
            const size_t common = same;
            if (!c.valid || same < c.count) {
                c.image.fill(QColor(QRgb(c.background)));
                c.count = 0;
            }
            same -= std::min(kSlack, same / 4);
            if (same > c.count) extendImage(same);
            // Only the operations after the common beginning are copied.
            c.ops.erase(c.ops.begin() + std::ptrdiff_t(common), c.ops.end());
            c.ops.insert(c.ops.end(), ops.begin() + std::ptrdiff_t(common), ops.end());
            c.valid = true;
        } else if (c.count < ops.size()) {
            // The same drawing painted again (an expose, a hover): it has held still,
            // so the image takes the rest of it. Left out, the operations past the
            // image would be drawn again on every repaint (key 6's thousands of lines).
            extendImage(ops.size());
        }
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        blit(c.image, device.dx(), device.dy());
        p.restore();
        live = c.count;
        // The layers kept that still match the drawing where they stand, and new ones
        // for the runs that have just stood still; the others are dropped.
        std::vector<StillLayer> kept;
        for (StillLayer& layer : layers_)
            if (layer.first >= live && layer.last <= ops.size() &&
                std::equal(layer.ops.begin(), layer.ops.end(), ops.begin() + std::ptrdiff_t(layer.first)))
                kept.push_back(std::move(layer));
        for (auto [first, last] : stillRuns) {
            first = std::max(first, live);
            if (last <= first || last - first < kLayerOps) continue;
            const bool overlaps = std::any_of(kept.begin(), kept.end(), [first = first, last = last](const StillLayer& l) {
                return l.first < last && first < l.last;
            });
            if (!overlaps) kept.push_back(makeLayer(ops, first, last, side));
        }
        std::sort(kept.begin(), kept.end(), [](const StillLayer& a, const StillLayer& b) { return a.first < b.first; });
        layers_ = std::move(kept);
    }
    p.scale(k, k);
    const auto wanted = [&](const DrawOp& op) { return !only || meets(opBounds(op)); };
    size_t at = live;
    if (cached) {
        for (const StillLayer& layer : layers_) {
            DrawOpsOn(p, ops, at, layer.first, wanted, &sprites_, true);
            p.save();
            p.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
            for (const auto& [corner, piece] : layer.pieces)
                if (!only || only->intersects(QRectF(corner.x() / scale, corner.y() / scale, piece.width() / scale,
                                                     piece.height() / scale)
                                                  .toAlignedRect()))
                    p.drawImage(corner, piece);
            p.restore();
            at = layer.last;
        }
    }
    DrawOpsOn(p, ops, at, ops.size(), wanted, cached ? &sprites_ : nullptr, cached);

    notePainted(drawing.marks, placed);
    marks_.PaintMarks(p, device, cached, drawing.marks, placed, only, k);
    p.restore();
}

void PictureView::notePainted(const std::vector<PictureMark>& marks, const std::vector<Placed>& placed) {
    painted_.clear();
    for (size_t i = 0; i < marks.size() && i < placed.size(); ++i) {
        const PictureMark& m = marks[i];
        if (m.look == PictureMark::Look::Glyph && !m.text.isEmpty() && !placed[i].ink.isEmpty())
            painted_.push_back({m.set, m.index, Around(m.box.center(), placed[i].ink.size() * placed[i].scale)});
    }
}

void PictureView::composeAhead() {
    const OpsCache& c = opsCache_;
    if (!ahead_ || !shown_ || !c.valid) return;
    const RenderAhead::Target target{c.side, c.scale, units_, c.font, c.image.format(), shown_->background};
    if (ahead_->Holds(shown_->ops, target))
        ahead_->Compose(shown_->ops, target, shown_->marks, shown_->placed, shown_->screenRing);
}

bool PictureView::paintComposed(QPainter& p, double side, const PictureDrawing& drawing,
                                const std::vector<Placed>& placed) {
    if (!ahead_ || !drawing.ops || !PaintsOnWholePixels(p)) return false;
    const QTransform device = p.deviceTransform();
    const double scale = device.m11();
    const QImage::Format format = DeviceImageFormat(p);
    std::optional<RenderAhead::Composed> images = ahead_->TakeComposed(
        *drawing.ops, {side, scale, units_, p.font(), format, drawing.background}, drawing.marks, placed,
        drawing.screenRing);
    if (!images) return false;
    OpsCache& c = opsCache_;
    ahead_->Recycle(std::exchange(c.image, std::move(images->ops)));
    c.side = side;
    c.scale = scale;
    c.font = p.font();
    c.background = drawing.background;
    c.ops = *drawing.ops;
    c.count = c.ops.size();
    c.valid = true;
    layers_.clear();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    BlitDevicePixels(p, device, images->whole, device.dx(), device.dy());
    p.restore();
    notePainted(drawing.marks, placed);
    ahead_->Recycle(std::move(images->whole));
    return true;
}

PictureView::StillLayer PictureView::makeLayer(const std::vector<DrawOp>& ops, size_t first, size_t last,
                                                double side) {
    StillLayer layer;
    layer.first = first;
    layer.last = last;
    layer.ops.assign(ops.begin() + std::ptrdiff_t(first), ops.begin() + std::ptrdiff_t(last));
    const OpsCache& c = opsCache_;
    const int pixels = c.image.width();
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(c.scale);
    image.fill(Qt::transparent);
    {
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setRenderHint(QPainter::TextAntialiasing, true);
        q.setFont(c.font);
        q.scale(side / units_, side / units_);
        DrawOpsOn(q, ops, first, last, [](const DrawOp&) { return true; }, &sprites_, true);
    }
    // Bands of rows; in each, the runs of columns that hold any of the layer (runs
    // closer than a few pixels joined), each kept as a piece.
    constexpr int kBand = 16, kJoin = 8;
    std::vector<char> inked(size_t(pixels), 0);
    for (int top = 0; top < pixels; top += kBand) {
        const int rows = std::min(kBand, pixels - top);
        std::fill(inked.begin(), inked.end(), 0);
        for (int y = top; y < top + rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < pixels; ++x) inked[size_t(x)] |= line[x] != 0;
        }
        for (int x = 0; x < pixels;) {
            if (!inked[size_t(x)]) {
                ++x;
                continue;
            }
            int end = x + 1, gap = 0;
            for (int e = x + 1; e < pixels && gap <= kJoin; ++e) {
                if (inked[size_t(e)]) {
                    end = e + 1;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            QImage piece = image.copy(x, top, end - x, rows);
            piece.setDevicePixelRatio(1);
            layer.pieces.emplace_back(QPoint(x, top), std::move(piece));
            x = end;
        }
    }
    return layer;
}

void PictureView::paintScreenRing(QPainter& p, double side, const PictureDrawing::ScreenRing& ring,
                                  const QRegion* only) {
    marks_.PaintRing(p, side, units_, ring, only);
}

QRect PictureView::pictureRect() const {
    const int side = std::min(width(), height());
    return QRect(0, 0, side, side);
}

void PictureView::paintEvent(QPaintEvent* event) {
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
    const QRegion region = event->region() & square;
    if (region.isEmpty()) return;
    const bool whole = region == QRegion(square);
    if (std::exchange(announcedSide_, -1) == square.width() && shown_) {
        // The window's paint of the changes just announced: the drawing shown is the
        // one to paint, compared already.
        PictureDrawing drawing;
        drawing.ops = &shown_->ops;
        drawing.marks = std::move(shown_->marks);
        drawing.screenRing = shown_->screenRing;
        drawing.background = shown_->background;
        if (!paintComposed(p, square.width(), drawing, shown_->placed)) {
            paintPicture(p, square.width(), true, drawing, shown_->placed, whole ? nullptr : &region);
            paintScreenRing(p, square.width(), drawing.screenRing, whole ? nullptr : &region);
        }
        shown_->marks = std::move(drawing.marks);
        return;
    }
    PictureDrawing drawing;
    FillDrawing(drawing);
    std::vector<Placed> placed;
    place(drawing, placed);
    paintPicture(p, square.width(), true, drawing, placed, whole ? nullptr : &region);
    paintScreenRing(p, square.width(), drawing.screenRing, whole ? nullptr : &region);
    // The drawing painted is the one shown from now on. Where it differs from the one
    // last compared (a paint that came before the window's request, a change that no
    // update() followed), the picture is repainted there too: this paint may be an
    // image of the widget rather than the screen.
    pendingChanges_ = false;
    Shown now = snapshot(drawing, std::move(placed));
    if (shown_) {
        const QRegion changed = changedRegion(*shown_, now);
        if (!changed.isEmpty()) QWidget::update(changed);
    }
    keepShown(std::move(now));
}

// ---------------------------------------------------------------- mouse

QPointF PictureView::ToPicture(QPointF widgetPoint) const {
    const double side = std::max(1, pictureRect().width());
    return widgetPoint * (units_ / side);
}

QPointF PictureView::FromPicture(QPointF picturePoint) const {
    const double side = std::max(1, pictureRect().width());
    return picturePoint * (side / units_);
}

std::optional<ControlMouse> PictureView::ControlAt(QPointF p) const {
    PictureDrawing drawing;
    FillDrawing(drawing);
    ControlMouse hit;
    hit.pos = p;
    // The marks are drawn in order: the last one drawn lies on top.
    for (auto it = drawing.marks.crbegin(); it != drawing.marks.crend(); ++it) {
        if (it->control.isEmpty() || !Contains(it->box, p)) continue;
        hit.set = it->set;
        hit.index = it->index;
        hit.control = it->control;
        return hit;
    }
    // Controls of the window standing over the picture (the cardinal labels, the
    // layer buttons): its own child widgets and those beside it in its host, named
    // as array members.
    for (QWidget* host : {static_cast<QWidget*>(const_cast<PictureView*>(this)), parentWidget()}) {
        if (!host) continue;
        const QPoint inHost = mapTo(host, FromPicture(p).toPoint());
        const QObjectList children = host->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto* w = qobject_cast<QWidget*>(*it);
            if (!w || w == this || !w->isVisible() || !w->geometry().contains(inHost)) continue;
            const auto [name, index] = ArrayMember(w->objectName());
            if (name.isEmpty()) continue;
            hit.control = name;
            hit.index = index;
            return hit;
        }
    }
    return std::nullopt;
}

ControlRef PictureView::RefOf(const ControlMouse& control) const {
    // A tool window's picture names its registered window and instance; a glyph
    // carries its set, which the drop reads instead of the control's name.
    ControlRef ref = shellui::SourceRef(this, control.control, control.index);
    ref.set = control.set;
    return ref;
}

void PictureView::BeginDrag(const ControlRef& source) {
    drag_ = source;
    // The pointer says a control is being carried until the release.
    setCursor(Qt::DragMoveCursor);
}

ControlMouse PictureView::mouseOn(const ControlMouse& control, const QMouseEvent* event) const {
    ControlMouse m = control;
    m.button = event->button();
    m.buttons = event->buttons();
    m.modifiers = event->modifiers();
    m.pos = ToPicture(event->position());
    return m;
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (std::exchange(drag_, std::nullopt)) unsetCursor();
    const QPointF p = ToPicture(event->position());
    std::optional<ControlMouse> hit = ControlAt(p);
    if (!hit) {
        // The bare picture answers as a control of its own name.
        hit = ControlMouse{};
        hit->control = QStringLiteral("picStar");
    }
    pressed_ = mouseOn(*hit, event);
    const ControlMouse down = *pressed_;
    emit controlPressed(down);
    event->accept();
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    // A drag in progress reports only where it is carried, until its drop.
    if (drag_) {
        if (!dragTarget_) return;
        const QPointF p = ToPicture(event->position());
        ControlMouse target;
        if (const std::optional<ControlMouse> hit = ControlAt(p)) target = *hit;
        else target.control = QStringLiteral("picStar");
        target = mouseOn(target, event);
        if (dragTarget_->DragOver(target, *drag_)) {
            // Dropped where it is: the release that follows is no click.
            drag_.reset();
            pressed_.reset();
            unsetCursor();
        }
        return;
    }
    const std::optional<ControlMouse> hit = ControlAt(ToPicture(event->position()));
    if (hit) emit controlMoved(mouseOn(*hit, event));
    // The bare picture has its own moves; while a press on it is held (a turn of
    // the wheel) every move is the picture's, over a glyph as well.
    const bool pictureHeld = pressed_ && pressed_->set < 0 && pressed_->control == QLatin1String("picStar");
    if (!hit || pictureHeld) {
        ControlMouse bare;
        bare.control = QStringLiteral("picStar");
        emit controlMoved(mouseOn(bare, event));
    }
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<ControlMouse> down = std::exchange(pressed_, std::nullopt);
    if (drag_) {
        const ControlRef source = *drag_;
        drag_.reset();
        unsetCursor();
        finishDrag(source, event->globalPosition(), event);
        return;
    }
    if (!down) return;
    const ControlMouse up = mouseOn(*down, event);
    emit controlReleased(up);
    const std::optional<ControlMouse> now = ControlAt(up.pos);
    const bool same = now ? (now->set == down->set && now->index == down->index && now->control == down->control)
                          : down->control == QLatin1String("picStar");
    if (same) emit controlClicked(up);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is the double-click alone, with no second
    // press; its release is a plain release.
    if (std::exchange(drag_, std::nullopt)) unsetCursor();
    std::optional<ControlMouse> hit = ControlAt(ToPicture(event->position()));
    if (!hit) {
        // The bare picture answers as a control of its own name, as to a press.
        hit = ControlMouse{};
        hit->control = QStringLiteral("picStar");
    }
    pressed_ = mouseOn(*hit, event);
    const ControlMouse twice = *pressed_;
    emit controlDoubleClicked(twice);
}

void PictureView::finishDrag(const ControlRef& source, QPointF global, const QMouseEvent* event) {
    QWidget* under = shellui::WidgetUnderPoint(global);
    if (!under) return;
    const bool overPicture = under == this || isAncestorOf(under) ||
                             (under->parentWidget() == parentWidget() && !ArrayMember(under->objectName()).first.isEmpty());
    if (overPicture) {
        const QPointF p = ToPicture(mapFromGlobal(global));
        std::optional<ControlMouse> hit = ControlAt(p);
        if (!hit) {
            hit = ControlMouse{};
            hit->control = QStringLiteral("picStar");
            hit->pos = p;
        }
        ControlMouse target = *hit;
        target.button = event->button();
        target.buttons = event->buttons();
        target.modifiers = event->modifiers();
        emit controlDropped(target, source);
        return;
    }
    // Another widget of the program takes the payload in its own drop handling, as a
    // drop of a real drag would reach it: the first widget up from the one under the
    // mouse that accepts drops, and only when it accepts the entering drag.
    shellui::DeliverControlDrop(under, source, global, event->buttons(), event->modifiers());
}

void PictureView::dragEnterEvent(QDragEnterEvent* event) {
    if (ReadControlDrag(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void PictureView::dragMoveEvent(QDragMoveEvent* event) {
    if (ReadControlDrag(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void PictureView::dropEvent(QDropEvent* event) {
    // A payload from another widget or window: dropped onto the control under it. The
    // handler sees the source's window, so it can refuse another window's control.
    const std::optional<ControlRef> source = ReadControlDrag(event->mimeData());
    if (!source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPointF p = ToPicture(event->position());
    std::optional<ControlMouse> hit = ControlAt(p);
    if (!hit) {
        hit = ControlMouse{};
        hit->control = QStringLiteral("picStar");
        hit->pos = p;
    }
    hit->buttons = event->buttons();
    hit->modifiers = event->modifiers();
    emit controlDropped(*hit, *source);
}

bool PictureView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPointF p = ToPicture(help->pos());
        PictureDrawing drawing;
        FillDrawing(drawing);
        QString tip;
        // The tool tip of the mark on top (ControlAt finds the marks first); a mark that
        // is no control shows its tip when it has one.
        for (auto it = drawing.marks.crbegin(); it != drawing.marks.crend(); ++it)
            if ((!it->control.isEmpty() || !it->toolTip.isEmpty()) && Contains(it->box, p)) {
                tip = it->toolTip;
                break;
            }
        if (!tip.isEmpty()) QToolTip::showText(help->globalPos(), tip, this);
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void KeepTextClear(PictureDrawing& d, const std::function<bool(const PictureMark&)>& moves, double side,
                   const std::vector<QRectF>& avoid) {
    using Look = PictureMark::Look;
    // The same text twice in one place reads as one (a scale numbered from both ends).
    const auto twin = [](const PictureMark& a, const PictureMark& b) {
        return a.look == b.look && a.text == b.text && a.box == b.box;
    };
    const auto covers = [&d, &avoid, &twin](const PictureMark& m) {
        for (const PictureMark& other : d.marks)
            if (&other != &m && other.look != Look::Line && !twin(other, m) && other.box.intersects(m.box)) return true;
        return std::any_of(avoid.begin(), avoid.end(), [&m](const QRectF& r) { return r.intersects(m.box); });
    };
    for (PictureMark& m : d.marks) {
        if (m.look != Look::Text || !moves(m) || !covers(m)) continue;
        // The nearest free place: down and up by half lines, then beside, then further
        // beside.
        const QRectF placed = m.box;
        const double w = placed.width(), h = placed.height();
        std::vector<QPointF> shifts;
        for (double dy : {0.0, 0.5, -1.0, 1.0, -1.5, 1.5, -2.0, 2.0, -2.5, 3.0})
            for (double dx : {0.0, -0.6, 0.6, -1.2, 1.2}) shifts.emplace_back(dx * w, dy * h);
        std::stable_sort(shifts.begin(), shifts.end(), [](const QPointF& a, const QPointF& b) {
            return std::hypot(a.x(), a.y()) < std::hypot(b.x(), b.y());
        });
        for (const QPointF& shift : shifts) {
            m.box = placed.translated(shift);
            const bool inside = m.box.left() >= 0 && m.box.top() >= 0 &&
                                (side <= 0 || (m.box.right() <= side && m.box.bottom() <= side));
            if (inside && !covers(m)) break;
            m.box = placed;
        }
    }
}

}  // namespace wheel
