#pragma once
// The main window's chart picture `picStar`: a 500 x 500 unit drawing surface,
// scaled to the widget and drawn at the screen's density. It shows the persistent
// drawing of the wheel (faces, ticks, leaders, chords) and over it the controls the
// wheel moves, shows and hides (glyphs, sign images, house numbers, marks, lines),
// all held as plain data in WheelState, which callers query.
//
// The picture owns the wheel state, the chart tables and the redraw road of the
// main window; repaints and table refreshes are coalesced, so a burst of redraws
// (a date step redraws the stepped ring and the directed ring) paints once and
// refreshes the tables once, when control returns to the event loop.
#include "wheel/charttables.h"
#include "wheel/redraw.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/wheelstate.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <unordered_map>
#include <vector>

namespace wheel {

class ChartPicture : public QWidget {
    Q_OBJECT
public:
    ChartPicture(engine::ChartState& chart, engine::ChartView& view, QWidget* parent = nullptr);

    WheelState& wheelState() { return wheel_; }
    ChartTables& tables() { return tables_; }
    ChartRedraw& redraw() { return redraw_; }
    WheelContext context() { return redraw_.context(); }

    // The first drawing of the main window: the face at 180 degrees.
    void DrawInitialWheel();

    // Renders the picture (face, drawing, controls) into an image of side pixels.
    QImage Render(int side);
    // The same picture drawn operation by operation, past the paint caches (and
    // leaving them as they are).
    QImage RenderUncached(int side);
    // Paints the picture into a painter whose device is side x side pixels. The
    // stable part of the drawing and the factor glyphs come from the paint caches
    // when the painter maps the picture onto whole device pixels.
    void PaintPicture(class QPainter& painter, double side);
    // How many operations of the drawing the last paint took from the cached image.
    size_t CachedOps() const { return opsCache_.count; }

    // The caption a glyph control shows (its factor glyph, sign glyph or label).
    QString GlyphCaption(int set, int index) const;
    QSize sizeHint() const override { return {500, 500}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }

    // The ink boxes (picture units) of the factor glyphs the last paint drew, by set.
    struct GlyphBox { int set; int index; QRectF ink; };
    const std::vector<GlyphBox>& PaintedGlyphBoxes() const { return painted_; }

    // The side (picture units) of the square that a factor glyph of the set may fill
    // so that it never meets its neighbour at the ring's smallest slot spacing.
    double GlyphSide(int set) const;

    // ---- the controls' mouse (glyphevents.h)
    // The part asked whether a carried glyph is dropped where the pointer is; none
    // by default (a carried glyph then drops only at the release).
    void setDragTarget(PictureDragTarget* target) { dragTarget_ = target; }
    // The control at a point of the picture (units 0..500): a shown glyph (the one
    // drawn last where glyphs overlap), else a sign image, else a control of the
    // window standing over the picture and named as an array member ("lblAxis(2)").
    // nullopt over the bare picture.
    std::optional<ControlMouse> ControlAt(QPointF picturePoint) const;
    // Picture units of a point of this widget, and back.
    QPointF ToPicture(QPointF widgetPoint) const;
    QPointF FromPicture(QPointF picturePoint) const;
    // Starts the manual drag of a control (from a MouseDown hook). The drag ends at
    // the release: over the picture it drops onto the control there (the control
    // that started it included); over another widget of the program that widget gets
    // the payload as a drop event. No event loop runs meanwhile.
    void BeginDrag(const ControlRef& source);
    bool Dragging() const { return drag_.has_value(); }
    // The source of the drag in progress, or of the last one.
    const std::optional<ControlRef>& DragSource() const { return drag_; }
    // A glyph or sign image of this picture as a drag source or target.
    ControlRef RefOf(const ControlMouse& control) const;

signals:
    // The tables beside the wheel hold new values (once per burst of redraws).
    void TablesChanged();

    // The mouse on a control of the picture (the bare picture is "picStar"):
    // pressed; moved (over a control, and over the bare picture also while a press
    // on it is held); released; clicked (pressed and released on the same control);
    // double-clicked (the second press of a double-click).
    void controlPressed(const wheel::ControlMouse& m);
    void controlMoved(const wheel::ControlMouse& m);
    void controlReleased(const wheel::ControlMouse& m);
    void controlClicked(const wheel::ControlMouse& m);
    void controlDoubleClicked(const wheel::ControlMouse& m);
    // A payload dropped onto the control target; source is what was dragged. A release
    // on the glyph that started the drag is a drop onto itself.
    void controlDropped(const wheel::ControlMouse& target, const wheel::ControlRef& source);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    engine::ChartState& chart_;
    engine::ChartView& view_;
    WheelState wheel_;
    ChartTables tables_;
    ChartRedraw redraw_;
    QTimer tablesTimer_;
    std::vector<GlyphBox> painted_;
    PictureDragTarget* dragTarget_ = nullptr;
    std::optional<ControlRef> drag_;
    std::optional<ControlMouse> pressed_;   // the control the button went down on

    ControlMouse mouseOn(const ControlMouse& control, const QMouseEvent* event) const;
    // The end of a drag at a screen point: a drop onto the control under it.
    void finishDrag(const ControlRef& source, QPointF globalPoint, const QMouseEvent* event);

    void paintPicture(QPainter& painter, double side, bool cached);
    // Line1(6) over the picture on screen while the wheel state shows it.
    void paintRingLine(QPainter& painter, double side);
    // The square (widget pixels) the picture fills, at the widget's top left.
    QRect pictureRect() const;
    // The device-resolution image of the drawing's first `count` operations: the
    // operations a redraw emits again unchanged (the face, the radix ring) are drawn
    // once and blitted, and only those after the first difference are drawn live.
    struct OpsCache {
        QImage image;
        std::vector<DrawOp> ops;   // the drawing at the last paint that changed it
        size_t count = 0;          // operations in the image
        double side = 0, scale = 0;
        QFont font;
        bool valid = false;
    };
    OpsCache opsCache_;
    // Line1(6) drawn at one size: the pieces of its image (device pixels) that hold
    // any of the line, each with its top left in the picture.
    struct RingLineCache {
        double side = 0, scale = 0;
        std::vector<std::pair<QPoint, QImage>> pieces;
    };
    RingLineCache ringLineCache_;
    // Rendered factor glyphs, by caption, colour, device scale and the sub-pixel
    // place of the caption's origin in the image.
    struct GlyphKey {
        QString text;
        Rgb colour;
        double sx, sy, fx, fy;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& k) const;
    };
    struct GlyphImage {
        QImage image;
        QPointF origin;   // where the caption's origin stands in the image (device pixels)
    };
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> glyphCache_;
};

}  // namespace wheel
