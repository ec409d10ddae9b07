#pragma once
// The drag-and-drop composer of the main wheel as plain data and rules: the press
// record a glyph press leaves, what a press on each glyph set does, and what a drop
// of one control onto another composes (a formula text that the formula box
// evaluates, a picture of factors on the wheel, a new arc, an ingress search ...).
//
// The state value itself is engine::ChartView::ComposerState (the directions and the
// formula-point reset write it too): 0 radix drag, 1 transit drag, 2 directed drag,
// 3..5 formula glyph pressed, 9 no composing, 10 transit right drag, 12 arc mode,
// 22 aim mode, 999 used up.
//
// Whatever the window or another owner does (evaluate the formula box, show a
// meaning, run a double-click, apply an arc, search an ingress, place a formula
// star, fill a free-style box) goes through the interface ComposerActions, which the
// window implements; an implementation without an owner for a command does nothing.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "formula/formulastate.h"
#include "shell/dragpayload.h"
#include "wheel/wheelstate.h"

#include <QString>
#include <array>

namespace wheel {

// Buttons and shift states as the composer counts them.
constexpr int kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4;
constexpr int kShiftKey = 1, kCtrlKey = 2;

// Composer states that the rules name.
enum ComposerMode : int {
    kRadixDrag = 0, kTransitDrag = 1, kDirectedDrag = 2, kRadixFormulaGlyph = 3,
    kTransitFormulaGlyph = 4, kDirectedFormulaGlyph = 5, kNoComposing = 9,
    kTransitRightDrag = 10, kArcMode = 12, kAimMode = 22, kUsedUp = 999
};

// The press record and the shared drag globals of the main window.
struct PressRecord {
    int PressButton = 0;       // 1 left, 2 right, 4 middle
    int PressShift = 0;        // 0 none, 1 Shift, 2 Ctrl, 3 both
    // Rows 0..3 by press state, slots 0 and 1 (both get the pressed index).
    std::array<std::array<int, 2>, 4> PressedGlyph{};
    int RadixPressButton = 0;
    int DirectedPressButton = 0;
    int PressOffRadix = 0;     // 0 after a radix drag start, 1 after a transit or directed one
    bool FreshPress = false;   // until a composer step copied PressedGlyph row 0
    bool GlyphTabPending = false;
    std::array<int, 3> DragGlyph{};
    int DragSourceRing = 0;    // 0 radix, 1 transit, 2 directed
    int DragSourceKind = 0;    // 0..2 factor glyph, 19 user point, 29 axis point, 99 manual point
    int GlyphAspectCode = 0;
    // Set by a left press on the bare picture; the first factor glyph the pointer then
    // moves over is double-clicked (activated) and clears it.
    bool WheelPressPending = false;
    int DraggedFreestyle = -1;
    int DraggedUserPoint = -1; // element 9 of the user point kinds: the user or axis point dragged
    int DropShift = 0;         // shift state (1 Shift, 2 Ctrl) held at the last drop

    // The composed pictures by ring set (0 radix, 1 transit, 2 directed): rows 0 the
    // midpoint A/B, 1 the picture A+B-C, 2 its A/B//C copy, 3 the first factor and the
    // target of the last midpoint drop; slots 0..2. The row the next drop composes.
    std::array<std::array<std::array<int, 3>, 4>, 3> FormulaPointFactors{};
    std::array<int, 3> FormulaPointStage{};
    // Glyphs of imgStarUraVR: 0 transit on radix, 1 transit on directed, 2 directed on radix.
    std::array<std::array<int, 2>, 3> CrossFactors{};
    std::array<int, 2> LastMidpointPair{};
    // While set a composing step writes no explanation (callers set it around the
    // first of two steps).
    bool FormulaPointQuiet = false;
};

// A control taking part in a drop, as plain data: the drag payload (the sender's
// window and instance, its control (array) name and index, -1 for no array, and the
// text it carries).
using DropItem = shell::ControlPayload;

class ComposerActions {
public:
    virtual ~ComposerActions() = default;
    // The formula box: write a text and evaluate it; evaluate what it holds.
    virtual void Evaluate(const QString& text) = 0;
    virtual void EvaluateBox() = 0;
    // The formula box's own text (read by the manual point's drops).
    virtual QString FormulaText() = 0;
    virtual void ShowPlanetMeaning(int factor, int ring) = 0;
    // The double-click of a glyph (by set) and the focus.
    virtual void DblClickGlyph(int set, int index) = 0;
    virtual void ActivateGlyph(int index, int set) = 0;
    // The arc box's text is applied (as its Enter); the transit moment moves to a
    // factor's next entry into a sign; the chart of a season of the transit year.
    virtual void ApplySolarArc() = 0;
    virtual void FindSignIngress(int sign, int factor) = 0;
    virtual void ShowSeasonChart(int season) = 0;
    // Formula star s shown from FormulaStarTexts(s) on the band of a ring.
    virtual void PlaceFormulaStar(int star, int ring) = 0;
    // A free-style box gets a text and Enter; a named formula set loads into the nine
    // boxes from `first`.
    virtual void FreestyleEnter(int box, const QString& text) = 0;
    virtual void LoadManualFormulaByName(const QString& setName, int first) = 0;
    // Searches and charts the picture composer hands on.
    virtual void FindTransitHit(int radixTarget, int transitFactor) = 0;
    virtual void FindDayPlanetAtPoint(int factor, engine::Angle target) = 0;
    // A point's formula shown as a picture on the wheel (source 0 user point or the
    // formula box with index 99, 2 a formula star).
    virtual void SetFactorsFromFormula(int index, int source) = 0;
    // The free-style points: their texts and values, the quiet evaluator for a
    // dragged point's text.
    virtual QString FreestyleText(int point) = 0;
    virtual engine::Angle FreestyleValue(int point) = 0;
    virtual engine::Angle EvalQuiet(const QString& text) = 0;
    // The text of a free-style point's edit box; a point dropped on the bare
    // picture keeps its new value (arc-seconds) and forgets its last entered text.
    virtual QString FreestyleBoxText(int point) = 0;
    virtual void FreestyleDropped(int point, engine::Angle value) = 0;
    // The free-style point's edit box shown beside its glyph, with the focus.
    virtual void ShowFreestyleBox(int point) = 0;
    // The degree box's text and Enter (the manual point at that degree).
    virtual void DegreeEnter(const QString& text) = 0;
    // User point slot evaluated from its formula and placed when shown.
    virtual void CalcUserPoint(int slot) = 0;
    // Whether the reflected-points box CheckMirror is checked.
    virtual bool MirrorShown() = 0;
    // The explanation of result glyph i of a set (SetUra, SetUraT, SetUraV: the ring's
    // pictures; SetUraVR: the cross-ring midpoints).
    virtual void ExplainFormulaPoint(int set, int i) = 0;
    // The reflected twin of the result glyph pressed last in a ring (0 radix, 1
    // transit, 2 directed) placed and captioned.
    virtual void MirrorFormulaPoint(int ring) = 0;
    // The charts of the day an angle (1 MC, 2 AS) meets the Sun: the transit moment of
    // the transit day, the birth time of the natal day.
    virtual void ShowDailySunAngleChart(int angle) = 0;
    virtual void SetRadixSunAngleTime(int angle) = 0;
    // The formula listing window's point, while that window is open (else nothing):
    // the glyph of factor `factor` of a ring (0 radix, 1 transit, 2 directed) with the
    // factor index `star` and a longitude (arc-seconds); or the point reset to none
    // (the neutral glyph, no factor, no longitude, its tick-all box cleared).
    virtual void PushFactorToListing(int ring, int factor, int star, engine::Angle position) = 0;
    virtual void ResetListingPoint() = 0;
    // The glyphs, the focus or the formula view changed; the picture repaints.
    virtual void Changed() = 0;
};

struct ComposerContext {
    engine::ChartState& chart;
    engine::ChartView& view;
    WheelState& w;
    formula::FormulaState& formulas;
    formula::FormulaView& formulaView;
    PressRecord& press;
    // The window whose glyphs compose (objectName of the main window) and its
    // instance (0 for a window that is no numbered tool window).
    QString window;
    int instance = 0;
};

// What a press asks of the picture beyond the record.
struct PressOutcome {
    bool startDrag = false;
    bool hide = false;          // the pressed glyph is hidden
    int circleColour = -1;      // a circle round the glyph in colour entry n + 10
    bool aspectLines = false;   // the glyph's aspect lines (middle button)
    // What the drag started carries beyond the control (a free-style point: its text,
    // or its value as degrees and minutes when it has none).
    shell::DragKind dragKind = shell::DragKind::Control;
    QString dragText;
};

// A press (button 1/2/4, shift 0..3) on glyph i of a set.
PressOutcome GlyphPress(ComposerContext c, ComposerActions& a, int set, int i, int button, int shift);

// A drop of source onto the control target (a glyph set and index, or
// "lblAxis"/"imgZodiac" with set -1). A source of another window than c.window
// never composes as one of this window's glyphs.
void DropOnControl(ComposerContext c, ComposerActions& a, int targetSet, const QString& targetControl,
                   int targetIndex, const DropItem& source);

// The picture composer of the target's ring: records the factors of the pair or
// picture the drag makes and places its result glyph.
void ShowRadixFormulaPoint(ComposerContext c, ComposerActions& a, int target);
// Keeps a formula as the next user point (slots 0..7 take turns): its text, kind 1
// and ring stored, the point computed (a.CalcUserPoint) and placed and shown, the
// manual point hidden, the cursor moved on. showFirst shows the slot's glyph before
// the computation as well (the formula box's Shift press). False, and nothing kept,
// for a blank text: it would make a user point without a formula.
bool KeepAsNextUserPoint(ComposerContext c, ComposerActions& a, const QString& text, int ring, bool showFirst);
void ShowTransitFormulaPoint(ComposerContext c, ComposerActions& a, int target);
void ShowDirectionFormulaPoint(ComposerContext c, ComposerActions& a, int target);

// The composer prepared as if factor X of a ring had been pressed (for the tool
// windows' returns): variant 0 plain, 1 the directed-to-radix pair of X (then its
// radix point is shown), 2 the directed ring without touching the drag ring.
void PrimeComposer(ComposerContext c, ComposerActions& a, int ring, int factor, int variant);
// Composes in a ring as a drag of A onto B would: kind 0 the midpoint, kind 1 that
// midpoint continued with C into the picture A+B-C, kind 3 (radix only) the radix
// midpoint placed directly. With refocus the glyph placed last is double-clicked.
void PlotFormulaPointPair(ComposerContext c, ComposerActions& a, int kind, int ring, int fa, int fb, int fc,
                          bool refocus);
// The picture of given factors as the formula point of a ring: kind 1 the midpoint
// A/B (glyph 0), 2 the picture A+B-C (glyph 1).
void PlotPictureOfFactors(ComposerContext c, int kind, int fa, int fb, int fc, int ring);
// Glyph 2 of a ring's formula set at the A/B//C point of its picture row.
void PlaceFormulaGlyph2(ComposerContext c, int ring);
// The composer's part of the formula-point reset: the press sources and the factor
// rows and stages cleared.
void ClearPressSources(PressRecord& p);
void ClearFactorRows(PressRecord& p);

// The new arc of an aim drop: the directed factor carried to its next contact of the
// 22.5-degree module with the radix longitude (to 4' short of the following one from
// within 4' of a contact). Arc-seconds.
engine::Angle AimArc(engine::Angle radix, engine::Angle directed, engine::Angle currentArc);

// The pointer moved over glyph i of a set: a pending picture press activates the
// first factor glyph met. True when it ran the double-click.
bool GlyphHover(ComposerContext c, ComposerActions& a, int set, int i);
// The angle (arc-seconds, within one span of the harmonic) and the distance from
// the centre of a point of the picture (units 0..500).
struct PictureSpot {
    engine::Angle angle = 0;
    int radius = 0;
};
PictureSpot FreestyleSpot(double harmonic, double x, double y);
// A free-style point of this window dragged over the bare picture at (x, y):
// lblAngleO(2) reads the angle under the pointer, and a point whose box is empty is
// parked once the pointer passes x 485 (dropped there and greyed). True when it was
// parked: the drag is over.
bool FreestyleDragOver(ComposerContext c, ComposerActions& a, int i, double x, double y);
// The same point dropped on the bare picture at (x, y): centred there with that
// angle and distance; a point with a formula in its box is evaluated from it.
void FreestyleDropOnPicture(ComposerContext c, ComposerActions& a, int i, double x, double y);

// The double-click of sign image i (0..11): the manual point goes to the sign's first
// degree through the degree box and the manual glyph is hidden.
void ZodiacDblClick(ComposerContext c, ComposerActions& a, int i);

// The tool tip of glyph i of a set on hover; empty where the set shows none.
// flxStar is the first chart grid (rows by factor, columns 0..6).
QString GlyphToolTip(const ComposerContext& c, ComposerActions& a,
                     const std::array<std::array<QString, 7>, 22>& flxStar, int set, int i);

// The factor code of a glyph's factor ("SU", "MC" ...), empty outside the table.
QString FactorCodeOf(int factor);

}  // namespace wheel
