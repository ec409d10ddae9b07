#pragma once
// The points the astrologer defines on a harmonic dial: eighteen free-style points
// (0..8 red, 9..17 blue; a formula, a bracket formula or an "LA "/"LM " place text
// each), the nine user points of the options on the rings they name, the manual
// marker set by a double-click, and the formula box that turns the pointer.
//
// Every value is computed on the dial's own charts: the evaluators run on a chart
// whose positions are the dial's rings (DialCharts), so a locked dial's points
// belong to its rings, never to the main window's newer chart. A text that cannot
// be evaluated keeps the point's last value.
#include "dials/dialactions.h"
#include "dials/dialstate.h"
#include "shell/dragpayload.h"

#include <optional>

namespace dials {

// The chart the points evaluate on, brought up to the dial's rings (a locked dial
// keeps the chart it captured).
void SyncPointChart(HarmonicDialState& s, const DialSource& src);

// The evaluators on the dial's charts: the quiet ones give formula::kNoValue, the
// loud one reports through src.services and gives nullopt (the caller moves nothing).
Angle EvalPointTextQuiet(HarmonicDialState& s, const DialSource& src, const QString& text);
Angle EvalPointBracketQuiet(HarmonicDialState& s, const DialSource& src, const QString& text);
std::optional<Angle> EvalPointTextLoud(HarmonicDialState& s, const DialSource& src, const QString& text);

// A free-style text's value: "LA "/"LM " place texts (any case; kNoValue when the
// place cannot be read), "[" as typed a bracket formula, else a formula.
Angle EvalFreestyleText(HarmonicDialState& s, const DialSource& src, int i);

void LoadFreestyleMarker(HarmonicDialState& s, const DialSource& src, int i);
void RefreshFreestyleMarker(HarmonicDialState& s, const DialSource& src, int i);
void ParkFreestyleMarkers(HarmonicDialState& s);
// mode 1 inside the R ring, 9 the dropped radius, 0 inside the v2 ring.
void PlaceFreestyleMarker(HarmonicDialState& s, int i, Angle p, int mode);
// The layout's step: radii scaled by FitScale, standing glyphs placed again, the
// others parked.
void RelayoutFreestyleMarkers(HarmonicDialState& s);
// Toolbar9 button 10: shown, every glyph visible and the parked ones at the parking
// spot; hidden, every parked glyph hidden and cleared (the standing ones stay).
void ShowFreestyleMarkers(HarmonicDialState& s, bool shown);
void ShowUserPoints(HarmonicDialState& s, const DialSource& src);
void PlaceDialUserPoint(HarmonicDialState& s, Angle p, int i);
void PlaceManualMarker(HarmonicDialState& s, int i, Angle p, int ringSelector);
// Loads the named formula set (bound parameter) into boxes base..base+8; false when
// no set has that name (nothing changes).
bool LoadManualFormulaByName(HarmonicDialState& s, const DialSource& src, const QString& name, int base);

// Enter in txtFreeStyle(i) with the box text already in txtFreeStyle(i). The window
// hides the box afterwards (an empty or unreadable text leaves the glyph as it was).
void FreestyleEnter(HarmonicDialState& s, const DialSource& src, DialActions& act, int i);
// Double-clicks: the pointer turned to the point, the redraw, the hand-back.
void ActivateFreestyle(HarmonicDialState& s, const DialSource& src, DialActions& act, int i);
void ActivateUserPoint(HarmonicDialState& s, const DialSource& src, DialActions& act, int i);
void ActivateManualMarker(HarmonicDialState& s, const DialSource& src, DialActions& act, int i);
// imgStarFreestyle MouseDown: true when a drag starts, its payload in `drag`.
bool FreestyleMouseDown(HarmonicDialState& s, DialActions& act, int i, int button, int shift,
                        shell::ControlPayload& drag);
// The right button hides lblFreeStyle(i) (pressed), imgStarO(i) (released) and
// imgStarManual(i) (pressed).
void FreestyleLabelMouseDown(HarmonicDialState& s, int i, int button);
void UserPointMouseUp(HarmonicDialState& s, int i, int button);
void ManualMouseDown(HarmonicDialState& s, int i, int button);
QString FreestyleToolTip(const HarmonicDialState& s, int i);
QString UserPointToolTip(const HarmonicDialState& s, const DialSource& src, int i);
QString ManualToolTip(const HarmonicDialState& s, int i);
// A drop on free-style glyph i: every source of the drop table by window name,
// instance and control; an unknown source changes nothing.
void FreestyleDrop(HarmonicDialState& s, const DialSource& src, DialActions& act, int i,
                   const shell::ControlPayload& source);

// txtFormula: Enter evaluates (loudly) and turns the pointer through txtOngsa; the
// double-click rewrites the operators to the next form of the cycle
// (formula::OperatorCycle, the main window's formula box's rules), then evaluates.
void EvalFormulaToPointer(HarmonicDialState& s, const DialSource& src, DialActions& act);
void FormulaBoxDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act);

}  // namespace dials
