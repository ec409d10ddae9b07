#pragma once
// Where the chart picture stands in picStar and where the controls over it stand.
//
// The picture is the largest square picStar holds, centred across and at the top;
// it shows the wheel's 500 x 500 units scaled to its side. The controls over it keep
// to the parts of the square the wheel leaves free, so that they follow a resize and
// never meet each other or the wheel's rim (radius 200 units about 250, 250):
//   - the cardinal labels lblAxis(0..3) at the middle of the top, left, bottom and
//     right edges, on their axes;
//   - the layer buttons imgCircle in a column down the right edge, from the top
//     corner to above the right-hand cardinal label (further columns to its left
//     when the picture is too small for one);
//   - in the lower left corner the face readouts lblAngleO(0) over lblAngleO(1),
//     and the 22:30 box chkOrb2230 over them;
//   - in the lower right corner the house system label lblHouseSystem, with its
//     list cboHouseSystem over it.
// Rectangles are in the picture's pixels (origin at its top-left corner); they keep
// these promises for any picture from kLeastPictureSide pixels up.
#include <QLayout>
#include <QRect>
#include <QSize>

namespace wheel {

// The wheel's drawing units across the picture, and the radius of its rim.
constexpr double kPictureUnits = 500;
constexpr double kPictureRimRadius = 200;
// Side of a cardinal label lblAxis(i), in units (the top one stands from the edge).
constexpr double kAxisLabelUnits = 18;
// The smallest picture the main window gives the wheel.
constexpr int kLeastPictureSide = 420;

// Where a cardinal label stands, in units and in the pixels of a picture `side` square.
QRectF AxisLabelUnits(int i);
QRect AxisLabelRect(int i, int side);
QRect AngleReadoutRect(int i, int side);
// The 22:30 box at its own size (`hint`).
QRect Orb2230BoxRect(int side, QSize hint);
QRect HouseSystemLabelRect(int side);
// The list at its own size (`hint`), right-aligned over the label.
QRect HouseSystemComboRect(int side, QSize hint);
// The n-th shown layer button (0 at the top), `button` pixels square.
QRect LayerButtonRect(int n, int side, int button);

// The layout of picStar: its one item as the largest square, centred across and
// at the top. It asks for the wheel's design size and takes any room it is given.
class SquarePictureLayout : public QLayout {
public:
    explicit SquarePictureLayout(QWidget* parent);
    ~SquarePictureLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

    // The square for a picStar of `area`.
    static QRect SquareIn(const QRect& area);

private:
    QLayoutItem* item_ = nullptr;
};

}  // namespace wheel
