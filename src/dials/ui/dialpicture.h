#pragma once
// The harmonic dial's picture `picStar`: the dial record's drawing shown on the one
// picture widget. Its units are the record's DialSide (the square the computation
// draws in, in pixels), so at the dial's own size a unit is a pixel. The drawing is
// the record's canvas and, over it, every visible label of the record: the factor
// glyphs of the four rings, the extra points, the scale numbers, the sign glyphs,
// the house numbers and the header and corner texts. The record places a label by
// an anchor point; the picture measures its text in the font it is painted with.
//
// DialLabelMarks is that measuring and marking, shared by the dial pictures (the
// double dial's picture paints its glyphs in its own symbol font).
#include "dials/dialstate.h"
#include "wheel/ui/pictureview.h"

#include <QHash>
#include <QSizeF>
#include <QStringList>

#include <utility>

namespace dialsui {

// How a dial picture turns its labels into marks: a text or scale number in Tahoma,
// a glyph in the dial's symbol font, each at the label's font size and placed by its
// anchor, measured in the font it is painted with (each measure taken once).
class DialLabelMarks {
public:
    explicit DialLabelMarks(QString glyphFamily) : family_(std::move(glyphFamily)) {}

    // The font size (picture units) a label of `points` is painted at.
    static double LabelUnits(double points) { return points * 4.0 / 3.0; }
    // The box (picture units) a label takes on the picture.
    QRectF LabelBox(const dials::DialLabel& label) const;

    // A label that is visible and has a text, as the mark of control(index). A label
    // the record keeps inside (keepInside) is moved left until its right edge is at
    // most `right` (the picture's side; 0 moves nothing).
    void Add(wheel::PictureDrawing& drawing, const dials::DialLabel& label, const QString& control, int index,
             double right = 0) const;
    // Labels[first..] of one control array, each as its member.
    template <typename Labels>
    void AddArray(wheel::PictureDrawing& drawing, const Labels& labels, const QString& control, int first,
                  double right = 0) const {
        for (int i = first; i < int(labels.size()); ++i) Add(drawing, labels[size_t(i)], control, i, right);
    }
    // A factor glyph of a ring (visible, with a text): its symbol fills the square of
    // its font size about the label's centre, a little smaller where a glyph of the
    // same group stands nearer; found by the mouse as glyph set `set`, member `index`.
    void AddGlyph(wheel::PictureDrawing& drawing, const dials::DialLabel& glyph, int group, const QString& control,
                  int set, int index) const;
    // Readouts stacked from `bottom` upwards, the first control's mark lowest: each
    // text mark that reaches below the one under it (or below `bottom`) is raised to
    // stand on it. A control without a mark is passed over.
    static void StackUp(wheel::PictureDrawing& drawing, const QStringList& controls, double bottom);
    // Every text mark of `control` that covers another glyph or text is moved to the
    // nearest place near it, inside the picture of side `side`, where it covers
    // nothing; one with no such place stays.
    static void KeepClear(wheel::PictureDrawing& drawing, const QString& control, double side);
    // A line of no control (a leg, a border): the mouse passes through it.
    static void AddLine(wheel::PictureDrawing& drawing, wheel::Pt a, wheel::Pt b, wheel::Rgb colour, double pen);

private:
    QString family_;
    mutable QHash<QPair<int, QString>, QSizeF> sizes_;
    QFont fontOf(const dials::DialLabel& label) const;
    QSizeF textSize(const dials::DialLabel& label) const;
};

class DialPicture : public wheel::PictureView {
    Q_OBJECT
public:
    // The picture of `state`, made for the state's DialSide at the time; the window
    // gives it the new side after each layout (setUnits).
    explicit DialPicture(const dials::HarmonicDialState& state, QWidget* parent = nullptr);

    // The font size (picture units) a label of `points` is painted at.
    static double LabelUnits(double points) { return DialLabelMarks::LabelUnits(points); }
    // The box (picture units) a label takes on the picture: its text measured in the
    // font it is painted with, placed by its anchor.
    QRectF LabelBox(const dials::DialLabel& label) const { return marks_.LabelBox(label); }

signals:
    // The mouse moved over the picture (with or without a button held).
    void mouseMovedOver();

protected:
    void FillDrawing(wheel::PictureDrawing& drawing) const override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const dials::HarmonicDialState& s_;
    DialLabelMarks marks_;
};

}  // namespace dialsui
