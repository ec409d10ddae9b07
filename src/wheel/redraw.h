#pragma once
// The one road by which a recomputed chart ring reaches the chart picture: recompute
// the ring, spread its glyphs, fill the chart tables, move the glyphs and draw their
// leaders, bring the point glyphs that hang on the ring up to date, and re-focus the
// focused glyph, whose action repaints the face with all rings.
//
// Services owned by other layers (the data-entry panel's recomputation, the formula
// points, the aspect page, the glyph focus) are called through RedrawServices; an
// unset service is skipped, except the two with a stated fallback below.
//
// A redraw never re-enters itself: a request that arrives while one runs (from an
// event handled during it) is queued and run right after, once per ring.
#include "wheel/charttables.h"
#include "wheel/faces.h"

#include <QString>
#include <functional>
#include <vector>

namespace wheel {

struct RedrawServices {
    // Recomputes ring 0 or 1 (CalcChart, or CalcChartAlt in typed-date mode) or the
    // directed ring 2 (CalcDirection / CalcDirectionAlt) from the panel's controls.
    // Unset: the engine is called with the view as it stands.
    std::function<void(int ring)> Recompute;
    // The local axes of ring 0 or 1 at that ring's place (CalcChartLocalAxes).
    std::function<void(int ring)> RecomputeLocalAxes;
    // Radix and transit at the same date, time and place. Unset: the view's pickers,
    // time boxes and place choices are compared.
    std::function<bool()> IsSameMoment;
    std::function<void(int slot, engine::Angle value)> SetUserPointPosition;
    std::function<void(int slot)> CalcUserPoint;
    std::function<void(int i)> CalcSpecialPoint;
    std::function<void()> ReevaluateFormula;          // Enter in txtFormula
    std::function<void(int star, int ring)> PlaceFormulaStar;
    std::function<void()> RefreshTransitFormulaTips;  // lblUraTToolTip(0), (1)
    std::function<void()> RefreshAspectViews;
    std::function<void()> ClearResultBox;
    // Re-runs the focused glyph's double-click. Unset: the face is repainted at the
    // face angle with all rings (RepaintWheel).
    std::function<void(int index, int set)> ActivateGlyph;
    std::function<void(int index)> AspectCircleLayer;   // DrawAspectCircle for layer 16
    std::function<void()> ToggleFreestylePoints;         // layer 10
    std::function<void()> RerunPointHits;                // the stored hit-list request
    std::function<void()> Changed;                       // the picture has new content
};

// Window-level inputs the redraw reads from controls outside the wheel.
struct RedrawInputs {
    bool formulaBoxHasText = false;   // txtFormula not empty
    bool aspectPageShown = false;     // SSTab1 shows tab 4
};

class ChartRedraw {
public:
    ChartRedraw(engine::ChartState& chart, engine::ChartView& view, WheelState& wheel, ChartTables& tables);

    RedrawServices services;
    RedrawInputs inputs;

    // Ring 0 radix, 1 transit, 2 directed; other values do nothing.
    void RedrawChart(int ring);
    // Rings 0, 1, 2 with the hit list held over the first two.
    void RedrawAllRings();
    void RedrawAllGlyphRings();
    // The face at the face angle, then every ring's ticks and leaders.
    void RepaintWheel();
    // Re-runs the focused glyph's action (ActivateGlyph of FocusPoint), which
    // repaints the face with all rings.
    void Refocus() { refocus(); }

    // --- display layers and options
    void CheckMirror_Click(bool checked);
    void checkBirthPoint_Click(bool checked);
    void chkTransNeptune_Click(bool checked);
    // Layer buttons imgCircle(6..18); other indices do nothing.
    void imgCircle_Click(int index);

    bool Busy() const { return busy_; }
    WheelContext context() { return {chart_, view_, wheel_}; }

private:
    void runRedraw(int ring);
    void runRedrawAlt(int ring);
    void blankRing(int ring, int lastGlyph);
    void layoutRing(int ring);
    void tablesAndGlyphs(int ring);
    void localAxes(int ring);
    void refocus();
    bool sameMoment() const;
    void setLayer(int index, bool on);

    engine::ChartState& chart_;
    engine::ChartView& view_;
    WheelState& wheel_;
    ChartTables& tables_;
    bool busy_ = false;
    std::vector<int> pending_;
};

}  // namespace wheel
