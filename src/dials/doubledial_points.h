#pragma once
// The points the astrologer defines on a double dial: eighteen free-style points
// (0..8 red, 9..17 blue), the nine user points of the options, the manual markers
// (0 set by the formula box, the degree box or a double-click; 1 and 2 built by
// drops) and the formula box, with the file FormulaSpacial.txt that keeps the
// free-style texts.
//
// Every value comes from the dial's own charts: the texts are evaluated by the
// dial's evaluators (PointEval), and a glyph's position is read from DialCharts, so
// a locked dial's points belong to its rings. A text without value keeps the
// point's last value. Positions are arc-seconds; radii and places are pixels of the
// picture (side fit.DialSide). Nothing here redraws or hands back: a function that
// turns the pointer returns the point record (txtStar(0..4)) for the caller to
// redraw (RefreshDial) and then send (SendPointToMain).
#include "dials/doubledial.h"
#include "shell/dragpayload.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace formula {
struct FormulaState;
}

namespace dials::doubledial {

constexpr int kFreestylePoints = 18;
constexpr int kUserPoints = 9;
constexpr int kManualMarkers = 3;

// The free-style glyphs' colours (the toolkit's numbers), the same in both schemes.
constexpr int32_t kFreestyleRed = 249;
constexpr int32_t kFreestyleBlue = 16711680;
constexpr int32_t kFreestyleGrey = 14737632;   // parked or being dragged

// The dial's evaluators: a formula, a bracket formula and a place after "LA " (kind 1)
// or "LM " (kind 0); each gives formula::kNoValue (-999) when a text has no value.
struct PointEval {
    std::function<Angle(const QString&)> formula;
    std::function<Angle(const QString&)> bracket;
    std::function<Angle(int kind, const QString& place)> place;
};

// The dial's own evaluators (EvalFormula, EvalBracketFormula) and places read on
// the evaluator's chart copy; a place that cannot be read has no value. The result
// refers to d and src: use it while both live.
PointEval DialPointEval(DoubleDialRecord& d, const DialSource& src);

// txtStar(0..4) of a point that turned the pointer.
using PointRecord = std::array<QString, 5>;

// The options' user point formulas and rings and the team place, copied when the
// dial opens and when the options change (a redraw evaluates with these).
void TakeUserPointFormulas(DoubleDialRecord& d, const formula::FormulaState& formulas);

// A free-style text's value: "LA "/"LM " (any case) a place, "[" as typed a bracket
// formula, else a formula; kNoValue when it has none.
Angle EvalFreestyleText(const DoubleDialRecord& d, const PointEval& eval, int i);

// Glyph i on the radius `mode` selects (0 slot 7, 1 slot 1 and the stored radius half
// a font size further out, 2 slot 5, 3 slot 6, 9 the stored radius, 7 and any other
// 2.5 font sizes inside slot 0); its caption follows. A hidden glyph stays.
void PlaceFreestyleMarker(DoubleDialRecord& d, int i, Angle p, int mode);
// Evaluates box i (when not empty) and places glyph i with mode 9.
void LoadFreestyleMarker(DoubleDialRecord& d, const PointEval& eval, int i);
// The same for a standing glyph; a parked grey one is skipped.
void RefreshFreestyleMarker(DoubleDialRecord& d, const PointEval& eval, int i);
// Every parked glyph back to the parking spot, grey, without text, radius or caption.
void ParkFreestyleMarkers(DoubleDialRecord& d);
// The fit's step: hidden or parked glyphs parked and cleared, standing ones keep
// their text, their radius scaled by fit.FitScale, and are placed again.
void RelayoutFreestyleMarkers(DoubleDialRecord& d);

// Toolbar9 button 11 (key 9, F11): every glyph shown, or every glyph hidden and the
// parked ones cleared (ParkFreestyleMarkers).
void ShowFreestyleMarkers(DoubleDialRecord& d, bool shown);

// Evaluates the nine user formulas and places imgStarO(0..8); an empty formula or
// one without value hides its glyph; a glyph is never shown here.
void ShowUserPoints(DoubleDialRecord& d, const PointEval& eval);
// imgStarO(i) on the ring UserPointRings(i) names (0 slot 1, 1 slot 5, 2 slot 7).
void PlaceDialUserPoint(DoubleDialRecord& d, Angle p, int i);
// imgStarManual(i): marker 0 on slot 1, markers 1 and 2 half a font size outside
// slot ringSelector.
void PlaceManualMarker(DoubleDialRecord& d, int i, Angle p, int ringSelector);

// RefreshDial's steps 17 (user points while Toolbar9 button 2 is pressed) and 19
// (visible manual markers re-placed, visible free-style points re-evaluated).
void RefreshUserPoints(DoubleDialRecord& d, const PointEval& eval);
void RefreshStandingPoints(DoubleDialRecord& d, const PointEval& eval);

// Double-clicks: the pointer turned to the point, the glyph's own colour back.
// A free-style point with a text hands the text back (kind 6), else its degree (5).
PointRecord ActivateFreestyle(DoubleDialRecord& d, int i);
PointRecord ActivateUserPoint(DoubleDialRecord& d, int i);
PointRecord ActivateManualMarker(DoubleDialRecord& d, int i);
// Enter in txtFreeStyle(i) (its text already in txtFreeStyle(i)): the point takes
// the text and, when it has a value, is activated and placed with the pending ring
// (or mode 9); nullopt when nothing turned.
std::optional<PointRecord> FreestyleEnter(DoubleDialRecord& d, const PointEval& eval, int i);

// What a drop on a point asks of the caller.
struct PointDropOutcome {
    std::optional<PointRecord> pick;   // a point turned the pointer: redraw, then send
    QString solarArcText;              // not empty: txtSolarArc's text, then its Enter
};
// A drop on user point imgStarO(i) or manual marker imgStarManual(i); dragButton is
// the button the drag started with (2 right builds the reflection, any other the
// midpoint). A source the tables do not know changes nothing.
PointDropOutcome DropOnUserPoint(DoubleDialRecord& d, int i, const shell::ControlPayload& source, int dragButton);
PointDropOutcome DropOnManualMarker(DoubleDialRecord& d, int i, const shell::ControlPayload& source, int dragButton);

// imgStarFreestyle(i) pressed (button 1 left, 2 right, 4 middle; shift 1 Shift):
// Shift and right hides the glyph; right alone asks for the editor (editBox true);
// Shift and left shows the caption, then like any other press starts a drag: true,
// the payload in `drag` (the point's text, or its degree when it has none), the
// glyph grey until a drop or a double-click colours it again.
bool FreestyleMouseDown(DoubleDialRecord& d, int i, int button, int shift, shell::ControlPayload& drag, bool& editBox);
// imgStarO(i) pressed: Shift and right hides it; any other press starts a drag of
// the user point (true, the payload in `drag`).
bool UserPointMouseDown(DoubleDialRecord& d, int i, int button, int shift, shell::ControlPayload& drag);
// lblMenu DragDrop: a free-style glyph of this dial waits at left 5, top 60 of the
// picture, shown, with its text, value and colour (still grey from its drag, it
// counts as parked there). Any other source does nothing.
void MenuLabelDrop(DoubleDialRecord& d, const shell::ControlPayload& source);

// A drop on free-style glyph i (the rows of its table in order; an unknown source
// or a bad index changes nothing). dragButton is the button the drag started with
// (1 left builds a midpoint, any other a reflection). A point entered by the drop
// comes back as the pick; the arc glyph asks for txtSolarArc's Enter.
PointDropOutcome DropOnFreestyle(DoubleDialRecord& d, const PointEval& eval, int i,
                                 const shell::ControlPayload& source, int dragButton);
// A formula set's nine texts into boxes base..base+8 (base 0 or 9): an empty text
// empties its box only, another is shown in the half's colour and loaded.
void LoadFormulaSet(DoubleDialRecord& d, const PointEval& eval, const std::array<QString, 9>& formulas, int base);
// The same for the set of that name in the user database; false when there is none
// (nothing changes).
bool LoadManualFormulaByName(DoubleDialRecord& d, const PointEval& eval, const QString& name, int base);

// Enter in txtFormula: ManualMarkerTexts(0) = the trimmed text, then
// EvalFormulaToPointer. The formula's value as D:MM for txtOngsa, whose Enter the
// caller runs (it hands the formula text back while FormulaPending); nullopt for an
// empty box or a formula without value (nothing changes, no message).
std::optional<QString> FormulaBoxEnter(DoubleDialRecord& d, const PointEval& eval);
std::optional<QString> EvalFormulaToPointer(DoubleDialRecord& d, const PointEval& eval);
// txtFormula's double-click: a text without "+", "-" or "/" is left alone; another
// is rewritten to the next form of the operator cycle and evaluated.
std::optional<QString> FormulaBoxDblClick(DoubleDialRecord& d, const PointEval& eval);

// After a degree box's Enter has turned the pointer (OngsaEnter): manual marker 0
// shown and placed at the pointer, and the point record: while FormulaPending (the
// value came from the formula box) the formula text (6), clearing it; otherwise, and
// always for txtOngSa2 (degreeOnly), the degree (5).
PointRecord DegreeBoxPoint(DoubleDialRecord& d, bool degreeOnly);

// The right button hides lblFreeStyle(i) and imgStarManual(i).
void FreestyleLabelMouseDown(DoubleDialRecord& d, int i, int button);
void ManualMouseDown(DoubleDialRecord& d, int i, int button);

// cmdDataRead(0) "W": the eighteen box texts written whole (through a temporary
// file); false when the file could not be written (the old one stays), with the
// reason in `error` when given.
bool SaveFreestyleFile(const DoubleDialRecord& d, const QString& path, QString* error = nullptr);
// cmdDataRead(1) "R": lines 1..18, each not empty into its box, the glyph shown in
// its colour and loaded; an empty line or a missing file leaves its slot as it was.
void LoadFreestyleFile(DoubleDialRecord& d, const PointEval& eval, const QString& path);
// The messages of "W".
QString FreestyleSavedMessage();
QString FreestyleNotSavedMessage();

}  // namespace dials::doubledial
