#pragma once
// The double dial's picture `picStar`: the record's drawing list on the one picture
// widget, and over it, bottom to top, the orb windows, the record's visible labels
// (the face numbers, the glyphs of the eleven glyph rings in the double dial's symbol
// font with a picked glyph's border and bold type, the extra points, the picture
// markers and their copies and formulas, the user, manual and free-style points) and
// the marker circles and legs. Every label is a mark named by its control array, so
// the mouse finds the points and markers before the glyphs under them. The readouts
// are the window's own labels. Its units are the record's DialSide (pixels at the
// dial's own size); the window gives it the new side after a fit.
#include "dials/doubledial.h"
#include "dials/ui/dialpicture.h"
#include "wheel/ui/pictureview.h"

namespace dialsui {

class DoubleDialPicture : public wheel::PictureView {
    Q_OBJECT
public:
    explicit DoubleDialPicture(const dials::doubledial::DoubleDialRecord& record, QWidget* parent = nullptr);

    // The box (picture units) a label takes, measured in the font it is painted with.
    QRectF LabelBox(const dials::DialLabel& label) const;
    // Face number lblHouse(k) as a label: the face's centre and shift, the numbers'
    // grey, the layout's size.
    static dials::DialLabel FaceNumberLabel(const dials::doubledial::DoubleDialRecord& record, int k);

signals:
    // The mouse moved over the picture (with or without a button held).
    void mouseMovedOver();

protected:
    void FillDrawing(wheel::PictureDrawing& drawing) const override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const dials::doubledial::DoubleDialRecord& d_;
    DialLabelMarks marks_;
};

}  // namespace dialsui
