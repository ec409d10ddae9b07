#pragma once
// The main window's chart picture `picStar`: the main wheel's use of the picture
// widget (pictureview.h), a 500 x 500 unit drawing scaled to the widget and drawn at
// the screen's density. It shows the persistent drawing of the wheel (faces, ticks,
// leaders, chords) and over it the controls the wheel moves, shows and hides
// (glyphs, sign images, house numbers, marks, lines), all held as plain data in
// WheelState, which callers query.
//
// The picture owns the wheel state, the chart tables and the redraw road of the
// main window; repaints and table refreshes are coalesced, so a burst of redraws
// (a date step redraws the stepped ring and the directed ring) paints once, only
// where the picture changed, and refreshes the tables once, when control returns
// to the event loop.
#include "wheel/charttables.h"
#include "wheel/redraw.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/ui/pictureview.h"
#include "wheel/wheelstate.h"

#include <QTimer>

namespace wheel {

class ChartPicture : public PictureView {
    Q_OBJECT
public:
    ChartPicture(engine::ChartState& chart, engine::ChartView& view, QWidget* parent = nullptr);

    WheelState& wheelState() { return wheel_; }
    ChartTables& tables() { return tables_; }
    ChartRedraw& redraw() { return redraw_; }
    WheelContext context() { return redraw_.context(); }

    // The first drawing of the main window: the face at 180 degrees.
    void DrawInitialWheel();

    // The caption a glyph control shows (its factor glyph, sign glyph or label).
    QString GlyphCaption(int set, int index) const;

    // The side (picture units) of the square that a factor glyph of the set may fill
    // so that it never meets its neighbour at the ring's smallest slot spacing.
    double GlyphSide(int set) const;

    // The tables were refilled outside a redraw (a dial's re-plot): TablesChanged now,
    // not at the next burst's end.
    void AnnounceTables() { emit TablesChanged(); }

signals:
    // The tables beside the wheel hold new values (once per burst of redraws).
    void TablesChanged();

protected:
    // The wheel state as a drawing: the sign images, house numbers, aspect images and
    // the dial's labels, the glyphs set by set (the sets that stand for chart factors
    // sized to their ring), the overlay lines, the aspect signs and the marks, and
    // on the screen the inner ring line Line1(6) while the state shows it.
    void FillDrawing(PictureDrawing& drawing) const override;
    const std::vector<DrawOp>* DrawingOps() const override { return &wheel_.picStar.ops; }
    // The tables refresh owed by the burst runs now, so that the tables, the hit list
    // and the boxes it fills are painted with the wheel in one pass.
    void beforeWindowPaint() override;

private:
    // The refresh owed by the burst of redraws: the timer's, or the paint's when the
    // window paints before the timer fires.
    void refreshTables();

    engine::ChartState& chart_;
    engine::ChartView& view_;
    WheelState wheel_;
    ChartTables tables_;
    ChartRedraw redraw_;
    QTimer tablesTimer_;
};

}  // namespace wheel
