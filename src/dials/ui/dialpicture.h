#pragma once
// The harmonic dial's picture `picStar`: the dial record's drawing shown on the one
// picture widget. Its units are the record's DialSide (the square the computation
// draws in, in pixels), so at the dial's own size a unit is a pixel. The drawing is
// the record's canvas and, over it, every visible label of the record: the factor
// glyphs of the four rings, the extra points, the scale numbers, the sign glyphs,
// the house numbers and the header and corner texts. The record places a label by
// an anchor point; the picture measures its text in the font it is painted with.
#include "dials/dialstate.h"
#include "wheel/ui/pictureview.h"

#include <QHash>
#include <QSizeF>

namespace dialsui {

class DialPicture : public wheel::PictureView {
    Q_OBJECT
public:
    // The picture of `state`, made for the state's DialSide at the time; the window
    // gives it the new side after each layout (setUnits).
    explicit DialPicture(const dials::HarmonicDialState& state, QWidget* parent = nullptr);

    // The font size (picture units) a label of `points` is painted at.
    static double LabelUnits(double points) { return points * 4.0 / 3.0; }
    // The box (picture units) a label takes on the picture: its text measured in the
    // font it is painted with, placed by its anchor.
    QRectF LabelBox(const dials::DialLabel& label) const;

signals:
    // The mouse moved over the picture (with or without a button held).
    void mouseMovedOver();

protected:
    void FillDrawing(wheel::PictureDrawing& drawing) const override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const dials::HarmonicDialState& s_;
    mutable QHash<QPair<int, QString>, QSizeF> sizes_;
    QSizeF textSize(const dials::DialLabel& label) const;
};

}  // namespace dialsui
