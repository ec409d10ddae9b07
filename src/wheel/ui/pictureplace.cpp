/*
 * Turns positions fixed in the wheel's units into pixel rectangles for a given picture side, and
 * fits that square picture into its host widget. The corner box and list are placed from the
 * rectangle of the label below them and the layer buttons stop above the right-hand axis label, so
 * moving a label moves its neighbours too. Units scale with the side, while gaps, size hints and
 * button sizes stay in pixels.
 */
#include "wheel/ui/pictureplace.h"

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {
// A rectangle given in wheel units, in the pixels of a picture `side` pixels square.
QRect Units(double x, double y, double w, double h, int side) {
    // Edges are rounded, not widths, so rectangles sharing an edge in units share it in pixels: at
    // side 420 the readouts' edges 466, 482 and 498 become 391, 405 and 418, rows of 14 and 13
    // pixels with no gap.
    const double k = side / kPictureUnits;
    const int left = int(std::lround(x * k)), top = int(std::lround(y * k));
    const int right = int(std::lround((x + w) * k)), bottom = int(std::lround((y + h) * k));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

// Side of a cardinal label and its distance from the picture's edge, in units.
constexpr double kAxisSide = kAxisLabelUnits;
// Gap in pixels between neighbouring controls and from the picture's edge.
constexpr int kGap = 2;
}  // namespace

QRectF AxisLabelUnits(int i) {
    const double s = kAxisSide, mid = kPictureUnits / 2 - s / 2, far = kPictureUnits - s;
    switch (i) {
    case 0: return {mid, 0, s, s};     // top
    case 1: return {0, mid, s, s};     // left
    case 2: return {mid, far, s, s};   // bottom
    default: return {far, mid, s, s};  // right
    }
}

QRect AxisLabelRect(int i, int side) {
    const QRectF u = AxisLabelUnits(i);
    return Units(u.x(), u.y(), u.width(), u.height(), side);
}

QRect AngleReadoutRect(int i, int side) { return Units(2, 466 + 16 * std::clamp(i, 0, 1), 70, 16, side); }

QRect Orb2230BoxRect(int side, QSize hint) {
    const QRect readout = AngleReadoutRect(0, side);
    return QRect(readout.left(), readout.top() - kGap - hint.height(), hint.width(), hint.height());
}

QRect HouseSystemLabelRect(int side) { return Units(372, 482, 126, 16, side); }

QRect HouseSystemComboRect(int side, QSize hint) {
    const QRect label = HouseSystemLabelRect(side);
    // QRect::right() is the last pixel inside, hence the + 1 to align the right edges.
    return QRect(label.right() + 1 - hint.width(), label.top() - kGap - hint.height(), hint.width(), hint.height());
}

QRect LayerButtonRect(int n, int side, int button) {
    const int step = button + kGap;
    const int top = 2 * kGap;
    // The column ends above the right-hand cardinal label.
    const int bottom = AxisLabelRect(3, side).top() - kGap;
    // The last button needs no gap below it, so one is added back: side 500 and button 24 give
    // (239 - 4 + 2) / 26 = 9 per column, and n = 9 starts the second. At least 1 keeps the
    // divisions below valid.
    const int perColumn = std::max(1, (bottom - top + kGap) / step);
    const int column = n / perColumn, row = n % perColumn;
    return QRect(side - kGap - button - column * step, top + row * step, button, button);
}

// ---------------------------------------------------------------- picStar's layout

SquarePictureLayout::SquarePictureLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

SquarePictureLayout::~SquarePictureLayout() { delete item_; }

void SquarePictureLayout::addItem(QLayoutItem* item) {
    delete item_;
    item_ = item;
}

int SquarePictureLayout::count() const { return item_ ? 1 : 0; }

QLayoutItem* SquarePictureLayout::itemAt(int index) const { return index == 0 ? item_ : nullptr; }

QLayoutItem* SquarePictureLayout::takeAt(int index) {
    if (index != 0 || !item_) return nullptr;
    QLayoutItem* item = item_;
    // The caller now owns the item; clearing the slot keeps the destructor from deleting it too.
    item_ = nullptr;
    return item;
}

QSize SquarePictureLayout::sizeHint() const { return QSize(int(kPictureUnits), int(kPictureUnits)); }

QSize SquarePictureLayout::minimumSize() const {
    if (!item_) return QSize();
    const QSize least = item_->minimumSize();
    // SquareIn takes the shorter side, so both must fit the item's longer minimum.
    const int side = std::max(least.width(), least.height());
    return QSize(side, side);
}

Qt::Orientations SquarePictureLayout::expandingDirections() const { return Qt::Horizontal | Qt::Vertical; }

QRect SquarePictureLayout::SquareIn(const QRect& area) {
    const int side = std::max(0, std::min(area.width(), area.height()));
    return QRect(area.left() + (area.width() - side) / 2, area.top(), side, side);
}

void SquarePictureLayout::setGeometry(const QRect& rect) {
    // The base call stores the rectangle that contentsRect() reads next.
    QLayout::setGeometry(rect);
    if (item_) item_->setGeometry(SquareIn(contentsRect()));
}

}  // namespace wheel
