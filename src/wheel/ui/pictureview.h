#pragma once
// A picture of drawing units (the main wheel's 500 x 500, a dial's own side) shown
// as the largest square at the widget's top left, at any side in pixels and at the
// screen's density. It paints a drawing list: the persistent drawing operations of
// a Canvas and over them, in order, the marks of the controls that stand on the
// picture (texts, symbols, factor glyphs, lines, rings). Its owner fills the list
// (FillDrawing) from its own state whenever the picture paints or is asked what is
// under the mouse, so the picture never shows anything but that state.
//
// Repaints: update() compares the list with the one last shown and repaints only
// the parts of the picture that changed (the widgets standing over the picture
// elsewhere, such as its toolbars, are not repainted); several calls before the
// event loop paints are one paint. A paint draws the drawing's unchanged first
// operations from a cached image, the factor glyphs from cached images, and of the
// rest only what meets the region being painted.
//
// Mouse: the marks that name a control are hit-tested (the one drawn last on top),
// then the widgets standing over the picture named as array members ("lblAxis(2)");
// each event is announced as a control* signal, and a control can be carried by a
// manual drag (BeginDrag) to a drop on the picture or on another widget.
#include "wheel/canvas.h"
#include "wheel/ui/drawops.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/ui/picturemarks.h"
#include "wheel/ui/renderahead.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace wheel {

// What the picture shows, in paint order: the background, the operations, the marks,
// then (on the screen only) a thin circle about the centre.
struct PictureDrawing {
    Rgb background = 0xFFFFFF;
    const std::vector<DrawOp>* ops = nullptr;
    std::vector<PictureMark> marks;
    using ScreenRing = wheel::ScreenRing;
    ScreenRing screenRing;
};

// Each Text mark that `moves` picks and that covers a glyph, a symbol, another text
// or one of `avoid` (picture units: controls standing over the picture) is moved to
// the nearest place about it, inside a picture of side `side` (0: unbounded), where
// it covers none of them; one with no such place stays where it was. The same text
// in the same box twice counts as one.
void KeepTextClear(PictureDrawing& drawing, const std::function<bool(const PictureMark&)>& moves, double side,
                   const std::vector<QRectF>& avoid = {});

// The region a change repaints, from the pixels of its changed parts: horizontal bands
// between the parts' edges, each holding a rectangle per run of parts across it, chosen
// for the fewest pixels with each rectangle and each band weighing as many pixels as
// painting it costs (a window paints and puts to the screen each piece of its dirty
// region on its own); at most 60 pieces as a rule. Every pixel of every part is in the
// region, and none outside the parts' bounds.
QRegion RepaintRegion(std::vector<QRect> parts);

class PictureView : public QWidget {
    Q_OBJECT
public:
    // units: the side of the drawing in its own units.
    explicit PictureView(double units = 500, QWidget* parent = nullptr);

    double units() const { return units_; }
    // A new side of the drawing in its own units (a dial laid out at another size);
    // the whole picture is painted again.
    void setUnits(double units);

    // Repaints what changed since the picture was last shown (see above). Stands for
    // QWidget::update(), which the picture's owners call after a change; the forms
    // with a rectangle or a region repaint that part as they always do.
    using QWidget::update;
    void update();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Renders the picture into an image of side pixels (without the screen ring).
    QImage Render(int side);
    // The same picture drawn operation by operation, past the paint caches (and
    // leaving them as they are).
    QImage RenderUncached(int side);
    // Paints the picture into a painter whose device is side x side pixels. The
    // stable part of the drawing and the factor glyphs come from the paint caches
    // when the painter maps the picture onto whole device pixels.
    void PaintPicture(QPainter& painter, double side);
    // How many operations of the drawing the last paint took from the cached image.
    size_t CachedOps() const { return opsCache_.count; }
    // How many drawings were started ahead on the drawing thread.
    uint64_t DrawingsAhead() const { return ahead_ ? ahead_->Started() : 0; }
    // Whether a change that moves most of the drawing (the wheel's face turned) has
    // the operations drawn on another thread from the update() that announces it, for
    // the paint that follows to take (renderahead.h). Off by default: a dial dragged
    // repaints right after each change and keeps its still parts as layers instead.
    void setRenderAhead(bool on);

    // The drawing as it stands now (its operations point into the owner's state).
    PictureDrawing CurrentDrawing() const {
        PictureDrawing drawing;
        FillDrawing(drawing);
        return drawing;
    }

    // The ink boxes (picture units) of the factor glyphs the last paint drew.
    struct GlyphBox { int set; int index; QRectF ink; };
    const std::vector<GlyphBox>& PaintedGlyphBoxes() const { return painted_; }

    QSize sizeHint() const override { return {int(units_), int(units_)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }

    // ---- the controls' mouse (glyphevents.h)
    // The part asked whether a carried control is dropped where the pointer is; none
    // by default (a carried control then drops only at the release).
    void setDragTarget(PictureDragTarget* target) { dragTarget_ = target; }
    // The control at a point of the picture (units): a mark that names one (the one
    // drawn last where they overlap), else a control of the window standing over the
    // picture and named as an array member ("lblAxis(2)"). nullopt over the bare picture.
    std::optional<ControlMouse> ControlAt(QPointF picturePoint) const;
    // Picture units of a point of this widget, and back.
    QPointF ToPicture(QPointF widgetPoint) const;
    QPointF FromPicture(QPointF picturePoint) const;
    // Starts the manual drag of a control (from a press). The drag ends at the
    // release: over the picture it drops onto the control there (the control that
    // started it included); over another widget of the program that widget gets the
    // payload as a drop event. No event loop runs meanwhile.
    void BeginDrag(const ControlRef& source);
    bool Dragging() const { return drag_.has_value(); }
    // The source of the drag in progress, or of the last one.
    const std::optional<ControlRef>& DragSource() const { return drag_; }
    // A control of this picture as a drag source or target.
    ControlRef RefOf(const ControlMouse& control) const;

signals:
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
    // on the control that started the drag is a drop onto itself.
    void controlDropped(const wheel::ControlMouse& target, const wheel::ControlRef& source);

protected:
    // The drawing as the owner's state holds it now.
    virtual void FillDrawing(PictureDrawing& drawing) const = 0;
    // The drawing's operations alone (FillDrawing's), asked at every update() of a
    // picture that draws ahead; an owner whose marks cost more to fill than a look
    // at its operations answers it directly.
    virtual const std::vector<DrawOp>* DrawingOps() const;
    // Called when the window is about to paint what the picture's last update()
    // marked, before the picture's changes are compared: an owner finishes here the
    // work it put off until the burst of changes was over, so that it is painted in
    // the same pass.
    virtual void beforeWindowPaint() {}

    // The square (widget pixels) the picture fills, at the widget's top left.
    QRect pictureRect() const;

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
    double units_;
    std::vector<GlyphBox> painted_;
    PictureDragTarget* dragTarget_ = nullptr;
    std::optional<ControlRef> drag_;
    std::optional<ControlMouse> pressed_;   // the control the button went down on

    using Placed = PlacedMark;
    // The drawing now, each mark placed.
    struct Shown {
        std::vector<DrawOp> ops;
        std::vector<PictureMark> marks;
        std::vector<Placed> placed;
        PictureDrawing::ScreenRing screenRing;
        Rgb background = 0xFFFFFF;
    };
    // The drawing at the last update() or full paint; its parts that differ from the
    // drawing now are the region to repaint.
    std::optional<Shown> shown_;
    // update() was called since the last comparison; the window it waits for.
    bool pendingChanges_ = false;
    // The side of the picture when its changes were last announced to the window,
    // until the paint that follows (-1: none waiting).
    int announcedSide_ = -1;
    QPointer<QWidget> watched_;
    void announceChanges();

    void place(const PictureDrawing& drawing, std::vector<Placed>& placed);
    Shown snapshot(PictureDrawing& drawing, std::vector<Placed> placed);
    // Makes now the drawing shown; the storage of the one it replaces is kept.
    void keepShown(Shown&& now);
    std::vector<DrawOp> spareOps_;
    QRectF opBounds(const DrawOp& op) const;
    // The parts (units) where two drawings differ, and those parts of the widget.
    void addChanges(const Shown& before, const Shown& now, std::vector<QRectF>& rects) const;
    QRegion changedRegion(const Shown& before, const Shown& now) const;

    ControlMouse mouseOn(const ControlMouse& control, const QMouseEvent* event) const;
    // The end of a drag at a screen point: a drop onto the control under it.
    void finishDrag(const ControlRef& source, QPointF globalPoint, const QMouseEvent* event);

    // Paints the drawing into p (side pixels); `only` (p's pixels) limits the painting
    // to what meets it.
    void paintPicture(QPainter& painter, double side, bool cached, const PictureDrawing& drawing,
                      const std::vector<Placed>& placed, const QRegion* only = nullptr);
    void paintScreenRing(QPainter& painter, double side, const PictureDrawing::ScreenRing& ring,
                         const QRegion* only = nullptr);

    // The device-resolution image of the drawing's first `count` operations: the
    // operations a redraw emits again unchanged (the face, the radix ring) are drawn
    // once and blitted, and only those after the first difference are drawn live.
    struct OpsCache {
        QImage image;
        std::vector<DrawOp> ops;   // the drawing at the last paint that changed it
        size_t count = 0;          // operations in the image
        double side = 0, scale = 0;
        QFont font;
        Rgb background = 0xFFFFFF;
        bool valid = false;
    };
    OpsCache opsCache_;
    std::unique_ptr<RenderAhead> ahead_;
    // Starts the drawing ahead when the drawing now would leave most of its
    // operations to be drawn live at the next paint.
    void drawAhead();
    // Asks for the marks and the ring line of the drawing shown over the drawing
    // made ahead of its operations.
    void composeAhead();
    // Paints the drawing shown whole from the images made ahead when they are of it,
    // taking the image of its operations into the paint cache; false otherwise.
    bool paintComposed(QPainter& painter, double side, const PictureDrawing& drawing,
                       const std::vector<Placed>& placed);
    // Notes the ink boxes of the factor glyphs of the marks painted.
    void notePainted(const std::vector<PictureMark>& marks, const std::vector<Placed>& placed);
    // A run of operations after the cached image that stood the same at the last
    // change of the drawing (a dial's tick rings while the face turns over them in a
    // drag), drawn once onto a clear image and blended in at its place in the paint
    // order while it stays the same: the pieces of that image that hold any of it.
    struct StillLayer {
        size_t first = 0, last = 0;
        std::vector<DrawOp> ops;
        std::vector<std::pair<QPoint, QImage>> pieces;   // top left in device pixels
    };
    std::vector<StillLayer> layers_;
    StillLayer makeLayer(const std::vector<DrawOp>& ops, size_t first, size_t last, double side);
    // The small circles (glyph discs and rings) as images, blitted where they stand.
    CircleSprites sprites_;
    // The marks' and the screen ring's painter, with their images.
    MarkPainter marks_;
    // The ink of captions in a symbol font, by font, pixel size and caption; the
    // width of texts.
    struct InkKey {
        QString family;
        int pixels;
        QString text;
        bool bold;
        bool operator==(const InkKey&) const = default;
        friend size_t qHash(const InkKey& k, size_t seed) {
            return qHashMulti(seed, k.family, k.pixels, k.text, k.bold);
        }
    };
    mutable QHash<InkKey, QRectF> inks_;
    mutable QHash<QPair<int, QString>, QSizeF> textSizes_;
    QRectF inkOf(const QString& family, int pixelSize, const QString& text, bool bold) const;
};

}  // namespace wheel
