#pragma once
// The two toolbars that steer the chart picture: the ring toolbar Toolbar8 (natal,
// directed and transit rings off and on, the quick formula box, the arc entry) and
// the dial display toolbar Toolbar9 (the person's formula, the current picture in
// the other rings, local axes, vertices, the dial re-plot and its glyph filter).
//
// The pressed state of the check buttons lives in WheelState (Toolbar8Pressed,
// Toolbar9Pressed, indices counted from 1); the window sets it before calling the
// click and shows it afterwards, since a click may press or release other buttons
// (the hit list's ring buttons Toolbar2Pressed as well).
#include "wheel/dialreplot.h"

#include <vector>

namespace wheel {

// What the toolbars hand to owners outside the wheel; the window implements it.
class DialToolbarHooks {
public:
    virtual ~DialToolbarHooks() = default;
    // The re-plot's own commands (the focus, the aspect grid).
    virtual DialReplotHooks& replot() = 0;
    virtual void ShowFormulaBox(bool show) = 0;                    // ring button 4
    virtual void ToggleArcEntry() = 0;                             // ring button 6
    virtual void ShowRadixFormulaPoint(int factor) = 0;            // ring button 2 down
    virtual void SavePersonal() = 0;                               // dial button 1
    virtual void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) = 0;
    virtual void PlaceFormulaGlyph2(int ring) = 0;                 // result glyph at its A/B//C point
    // The rows of the point hit list and the request that filled it (dial buttons 2, 5..7).
    virtual std::vector<DialHitRow> HitRows() = 0;
    virtual formula::HitRequest HitRequest() = 0;
};

// The point hit list as the dial reads it: its rows and the request that filled
// them. The hit list sets it on the window's dial controls; until then the re-plot
// runs on an empty list and NoDialHitRequest().
class DialHitSource {
public:
    virtual ~DialHitSource() = default;
    virtual std::vector<DialHitRow> HitRows() = 0;
    virtual formula::HitRequest HitRequest() = 0;
};

// Check buttons of each toolbar (the others spring back up).
bool Toolbar8IsCheck(int index);
bool Toolbar9IsCheck(int index);

// ButtonClick of the ring toolbar: index 1..6 with the button's state already in
// Toolbar8Pressed; other indices do nothing.
void Toolbar8_ButtonClick(ChartRedraw& redraw, int index, DialToolbarHooks& hooks);
// ButtonClick of the dial display toolbar: index 1..8 with the state in
// Toolbar9Pressed; other indices do nothing. sidereal: the option Persession.
void Toolbar9_ButtonClick(ChartRedraw& redraw, int index, bool sidereal, DialToolbarHooks& hooks);

// The rings in which dial button 2 plots the picture of a request ring, in order
// (the request's own ring last); empty for a ring outside 0..2. Only the rings shown
// on the wheel are kept; the radix is always kept.
std::vector<int> OtherRingOrder(const engine::ChartView& view, const WheelState& w, int requestRing);
// Whether dial button 2 has a picture to plot: a midpoint or three-factor request
// with at least one ring to plot it in. Without one the button is greyed.
bool CanPlotInOtherRings(const engine::ChartView& view, const WheelState& w, const formula::HitRequest& request);

}  // namespace wheel
