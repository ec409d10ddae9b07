#pragma once
// The double dial's picture `picStar`: the record's drawing list on the one picture
// widget, and over it the record's visible labels: the glyphs of the fourteen rings,
// the face numbers, the extra points and the readouts standing on the picture. Its
// units are the record's DialSide (pixels at the dial's own size).
#include "dials/doubledial.h"
#include "wheel/ui/pictureview.h"

namespace dialsui {

class DoubleDialPicture : public wheel::PictureView {
    Q_OBJECT
public:
    explicit DoubleDialPicture(const dials::doubledial::DoubleDialRecord& record, QWidget* parent = nullptr);

    // The box (picture units) a label takes, measured in the font it is painted with.
    QRectF LabelBox(const dials::DialLabel& label) const;

signals:
    // The mouse moved over the picture (with or without a button held).
    void mouseMovedOver();

protected:
    void FillDrawing(wheel::PictureDrawing& drawing) const override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const dials::doubledial::DoubleDialRecord& d_;
};

}  // namespace dialsui
