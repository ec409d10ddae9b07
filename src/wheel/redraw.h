#pragma once
// The one road by which a recomputed chart ring reaches the chart picture. The chart's
// owner (the data-entry panel) runs each ring's redraw in three steps:
//   BeginRing   the ring is blanked, skipped or queued, or its progressed points are
//               cleared for the computation;
//   (the owner computes the ring; its announcement, RingRecomputed, lays it out:
//    spread the glyphs, fill the chart tables, move the glyphs and draw their leaders,
//    bring the point glyphs that hang on the ring up to date, and re-focus the focused
//    glyph, whose action repaints the face with all rings)
//   EndRing     the transit ring left blank follows a radix, then the rings asked for
//               meanwhile, then the formula view and the picture's change, once.
// The wheel's own redraws (RedrawChart) ask the owner for the ring (RequestRing);
// without an owner the wheel runs the three steps on the engine itself.
//
// Services owned by other layers (the formula points, the aspect page, the glyph
// focus) are called through RedrawServices; an unset service is skipped, except the
// ones with a stated fallback below.
//
// A redraw never re-enters itself: a request that arrives while one runs (from an
// event handled during it) is queued and run right after, once per ring.
#include "wheel/charttables.h"
#include "formula/formulastate.h"
#include "wheel/faces.h"

#include <QDate>

#include <QString>
#include <functional>
#include <vector>

namespace wheel {

struct RedrawServices {
    // Asks the chart's owner for ring 0, 1 or 2: it runs BeginRing, computes the ring
    // from its controls and announces it (RingRecomputed), then runs EndRing. Unset:
    // the wheel runs the three itself, the engine (CalcChart, or CalcChartAlt in
    // typed-date mode; CalcDirection / CalcDirectionAlt) on the view as it stands.
    std::function<void(int ring)> RequestRing;
    // The local axes of ring 0 or 1 at that ring's place (CalcChartLocalAxes).
    std::function<void(int ring)> RecomputeLocalAxes;
    // Radix and transit at the same date, time and place. Unset: the engine's test
    // on the view's pickers, time boxes and place choices.
    std::function<bool()> IsSameMoment;
    // Typed-date mode: txtDate(2) equals txtDate(3) and txtTime(2) equals txtTime(3).
    // Unset: the view's copies of the four boxes are compared.
    std::function<bool()> IsSameTypedMoment;
    std::function<void(int slot, engine::Angle value)> SetUserPointPosition;
    std::function<void(int slot)> CalcUserPoint;
    std::function<void(int i)> CalcSpecialPoint;
    std::function<void()> ReevaluateFormula;          // Enter in txtFormula
    std::function<void(int star, int ring)> PlaceFormulaStar;
    std::function<void()> RefreshTransitFormulaTips;  // lblUraTToolTip(0), (1): TransitFormulaTips
    std::function<void()> RefreshAspectViews;
    std::function<void()> ClearResultBox;
    // Re-runs the focused glyph's double-click. Unset: the face is repainted at the
    // face angle with all rings (RepaintWheel).
    std::function<void(int index, int set)> ActivateGlyph;
    std::function<void(int index)> AspectCircleLayer;   // DrawAspectCircle(10) for layer 16 on
    std::function<void()> ToggleFreestylePoints;         // layer 10
    std::function<void()> LoadSpecialFormulaSet;         // double-click on layer 7
    // Empties FreestyleTexts(i) and the box txtFreeStyle(i) (free-style points parked).
    std::function<void(int i)> ClearFreestyleText;
    // Conjunction marks of a ring with itself over factors 0..lastFactor (arc dials).
    std::function<void(int ring, int lastFactor)> MarkConjunctions;
    std::function<void()> RerunPointHits;                // the stored hit-list request
    // The formula row and the result box shown from the view: once when a redraw
    // ends, for all that its steps wrote into the view (a directed ring that clears
    // the result box and a re-focus that writes it again show one text, once).
    std::function<void()> ShowFormulaView;
    std::function<void()> Changed;                       // the picture has new content
};

// Window-level inputs the redraw reads from controls outside the wheel.
struct RedrawInputs {
    bool formulaBoxHasText = false;   // txtFormula not empty
    bool aspectPageShown = false;     // SSTab1 shows tab 4
};

// lblUraTToolTip(0) and (1) of the visible transit formula glyphs, from the transit
// rows of the composed points: "A/B pos" and "A+B-C pos" in the factors' glyphs.
void TransitFormulaTips(const formula::FormulaState& points, engine::ChartView& view);

// The picker date a loaded person's old-year entry stands for: a January-to-March
// date whose Buddhist-era year is 2484 or less moves one year back. False (date
// unchanged) for any other date or when the earlier year has no such day.
bool OldYearPickerDate(QDate& date);

// MouseUp of the aspect class boxes CheckRahu(index) of the point listings: 3
// ("22.5") unchecks 14 and 16; 14 ("0,180") and 16 ("90") keep exactly one of the
// two checked. Other indices do nothing.
void CheckRahu_MouseUp(std::array<bool, 17>& CheckRahu, int index);

class ChartRedraw {
public:
    ChartRedraw(engine::ChartState& chart, engine::ChartView& view, WheelState& wheel, ChartTables& tables);

    RedrawServices services;
    RedrawInputs inputs;

    // Ring 0 radix, 1 transit, 2 directed, through the chart's owner (RequestRing);
    // other values do nothing.
    void RedrawChart(int ring);
    // The steps around a ring's computation, for the chart's owner. BeginRing: false
    // when the ring is not to be computed now: a redraw runs (the ring is queued after
    // it), the directed ring is switched off, or the ring is blanked (the transit at
    // the radix's moment, or switched off). Each BeginRing that gave true is followed
    // by EndRing for the same ring.
    bool BeginRing(int ring);
    // A ring computed: the ring begun is laid out, once. Any other computation (one
    // the wheel did not begin) lays nothing out.
    void RingRecomputed(int ring);
    // After the ring's computation: the ring is laid out if no computation announced
    // it, then what follows it (the transit left blank after a radix, the rings queued
    // meanwhile), then the formula view and the picture's change, once per redraw.
    void EndRing(int ring);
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
    // 7 reloads the special-point set, 10 parks every free-style point; others nothing.
    void imgCircle_DblClick(int index);
    // The pointer over layer 7 shows the special-point set's name as its tool tip.
    void imgCircle_MouseMove(int index, const QString& specialSetName);
    // CheckBirthMirror(index) clicked: with (1) checked the reflections of every ring
    // are rebuilt from the natal reflections; any index re-runs the point hit list.
    void CheckBirthMirror_Click(int index, bool checked);

    bool Busy() const { return busy_; }
    WheelContext context() { return {chart_, view_, wheel_}; }

private:
    // The wheel's own three steps, without an owner.
    void runOnEngine(int ring);
    void layOut(int ring);
    void layOutAlt(int ring);
    // The end of a ring begun: what follows it, then (outside a drain) the queue.
    void finishRing(int ring);
    void blankRing(int ring, int lastGlyph);
    // The blank test of rings 1 and 2 (true: blanked, stop); at one moment the
    // transit and directed formula glyphs go for any ring.
    bool blankOrHideFormulaGlyphs(int ring, bool same, int lastGlyph);
    void layoutRing(int ring);
    // Before a ring's computation: false when it is skipped or blanked.
    bool prepareRing(int ring);
    void tablesAndGlyphs(int ring);
    void localAxes(int ring);
    void refocus();
    void refocusAfterRing();   // now, or after the last ring of the redraw
    bool sameMoment() const;
    // The transit ring was blanked and not drawn since, while the transit is switched
    // on and its moment now differs from the radix.
    bool transitLeftBlank() const;
    bool sameTypedMoment() const;
    void setLayer(int index, bool on);

    engine::ChartState& chart_;
    engine::ChartView& view_;
    WheelState& wheel_;
    ChartTables& tables_;
    bool busy_ = false;
    bool draining_ = false;       // running the rings queued during a redraw
    int current_ = -1;            // the ring begun, until its EndRing
    bool laidOut_ = false;        // the ring begun was laid out
    bool refocusOwed_ = false;    // a ring was laid out while a later one followed
    bool transitBlank_ = false;   // the transit glyphs blanked, ring 1 not drawn since
    std::vector<int> pending_;
};

}  // namespace wheel
