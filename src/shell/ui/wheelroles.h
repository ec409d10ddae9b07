#pragma once
// The wheel that fills the main window's chart picture, by role: the main window,
// the hand-back's steps and the tool windows reach the wheel only through these
// interfaces, each asking for the role it uses (ToolContext::marks, StepContext::Marks
// …). The wheel's link implements every role and the main window binds them when it
// attaches (divAdudozu::SetWheel); a window without a wheel binds its NoWheel. No
// method has a body: a wheel that leaves one out does not compile.
#include "engine/angles.h"
#include "formula/formulastate.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QTextDocument;

namespace shellui {

// One lunation the transit-tools window sends to the wheel: its glyph imgStarNewmoon
// (0..12, the list row), the Sun and Moon longitudes, the day serial, the clock text
// and the tool tip ("N" new moon or "F" full moon, then the row's text).
struct SentMoment {
    int Glyph = 0;
    engine::Angle Sun = 0, Moon = 0;
    int32_t Serial = 0;
    QString Time, Tip;
};

// The wheel's boxes and buttons as the tool windows read them: the module boxes of
// the picture's state, the layer box 22:30, and the option boxes beside the wheel.
struct WheelBoxes {
    bool chkOrb2230 = false;        // the picture's 22.5-degree module
    bool CheckOrb60 = false;        // the picture's capped-orb module
    bool layerOrb2230 = false;      // the layer row's box chkOrb2230 is ticked
    bool CheckTransit = false;      // the transit ring's box is ticked
    bool CheckMirror = false;       // reflected factors
    bool chkTransNeptune = false;   // the hypothetical planets
};

// The rings drawn anew and the face turned.
class WheelRedraw {
public:
    virtual ~WheelRedraw() = default;
    // Redraws ring 0 (radix), 1 (transit) or 2 (directed): the data-entry panel
    // computes it and the wheel lays it out as the session announces it.
    virtual void RedrawRing(int ring) = 0;
    // The wheel's face at a face angle (degrees) with rings 0 and 1, repainted.
    virtual void RotateAndRedraw(double faceAngle) = 0;
    // The lunations of a year placed on the wheel (at most 13; the rest ignored): the
    // wheel keeps them, places their glyphs and answers for them until the next send.
    virtual void SendLunations(const std::vector<SentMoment>& moments) = 0;
};

// The marks a clicked row or a return leaves on the picture, each repainted at once.
// Rings 0 radix, 1 transit, 2 and 3 directed; a bad index marks nothing.
class WheelMarks {
public:
    virtual ~WheelMarks() = default;
    // A circle marker around a factor's glyph (reflected: the reflected glyph).
    virtual void HighlightGlyph(int factor, int ring, int marker, bool mirror) = 0;
    // A circle marker at a longitude on the picture.
    virtual void MarkPicturePoint(engine::Angle position, int marker) = 0;
    // A circle marker at a longitude on the radius of ring 0..3 (another ring marks nothing).
    virtual void MarkPicturePointOnRing(engine::Angle position, int marker, int ring) = 0;
    // Picture line `line` between two longitudes, across the wheel or on a ring.
    virtual void DrawPictureLine(int line, engine::Angle a, engine::Angle b) = 0;
    virtual void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) = 0;
    // Aspect line `line` of an aspect class between two longitudes of a ring.
    virtual void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) = 0;
    // The same line with the connector LineAspect(20) between the radii of the glyph
    // rings on show, so a line to another ring reads from its ring. A wheel without
    // glyph rings draws the plain line.
    virtual void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) = 0;
    // The tool tip of aspect line `line`'s sign lblAspectSign(line), 0..20, shown while
    // the mouse rests on the sign. Drawing a line empties its sign's tip, so a window
    // sets the tip after the line. Another index sets nothing.
    virtual void SetAspectSignTip(int line, const QString& tip) = 0;
    // Hides the circle markers and the picture lines a returned or clicked picture left.
    virtual void HideMarkers() = 0;
    // Hides what HideMarkers leaves of a row's drawing: the picture lines LineStar(0..5),
    // every aspect line LineAspect(0..20) and its glyph label lblAspectSign(0..20).
    virtual void HideAspectMarks() = 0;
    // The aspect figure a hit row asks for: the aspects of factor `factor` of ringB
    // against factors 0..last of ringA, each an aspect line LineAspect(n) with its sign
    // lblAspectSign(n), n taken from the shared counter PlotCounter (mod 20), which
    // rises by one per line. Nothing on a harmonic dial; a bad ring or factor draws
    // nothing.
    virtual void DrawWheelAspects(int ringA, int last, int ringB, int factor) = 0;
    // Hides the aspect lines LineAspect(0..20) and their signs lblAspectSign(0..20) only,
    // as a hit row does before its figure; picture lines and circles stay.
    virtual void HideAspectLines() = 0;
    // PlotCounter back to 0: the next aspect figure starts at line 0.
    virtual void ResetPlotCounter() = 0;
    // The analysis marker at a longitude.
    virtual void PlaceAnalysisMarker(engine::Angle position) = 0;
};

// What the tool windows and the steps read of the wheel. A wheel that shows nothing
// answers: nothing shown, nothing pressed.
class WheelReadout {
public:
    virtual ~WheelReadout() = default;
    // Whether a hit row draws the aspects of ring 0 (radix), 1 (transit) or 2 (directed):
    // the ring's factor-0 glyph is shown and its ring button of the result list's
    // Toolbar2 is pressed (button 1 radix, 2 directed, 3 transit). False for another ring.
    virtual bool RingAspectsChosen(int ring) const = 0;
    // Whether glyph `index` of a glyph set (the wheel's set codes, wheel::SetR …) shows.
    virtual bool GlyphShown(int set, int index) const = 0;
    // The colour the wheel draws that glyph in; invalid for a glyph it does not draw.
    virtual QColor GlyphColour(int set, int index) const = 0;
    // The result list's Toolbar2 buttons as the wheel holds them (1 radix, 2 directed,
    // 3 transit; index 0 unused), and one of them pressed alone (1..3; another
    // presses nothing). The hit list takes the buttons up at its next listing.
    virtual std::array<bool, 4> Toolbar2Pressed() const = 0;
    virtual void PressToolbar2(int button) = 0;
    // The wheel's face rotation (degrees).
    virtual int WheelRotation() const = 0;
    virtual WheelBoxes Boxes() const = 0;
    // The first factor of the directed composer pair, and the radix pair just composed
    // (-1 without a composer).
    virtual int DirectedFirstFactor() const = 0;
    virtual std::pair<int, int> ComposedRadixPair() const = 0;
};

// The formula row beside the wheel: the formula box, the result box, the degree box
// and the manual point.
class FormulaRow {
public:
    virtual ~FormulaRow() = default;
    // The formula box's text and the result box.
    virtual QString FormulaText() const = 0;
    virtual void SetResultText(const QString& text) = 0;
    // The manual point's glyph shown or hidden.
    virtual void SetManualVisible(bool shown) = 0;
    // The evaluator services the main window's formulas run with (messages, place
    // texts); nullptr without a wheel.
    virtual const formula::FormulaServices* FormulaServices() const = 0;
    // The text into txtFormula and its Enter; the text alone; the degree box's Enter.
    virtual void FormulaEnter(const QString& text) = 0;
    virtual void SetFormulaText(const QString& text) = 0;
    virtual void DegreeEnter(const QString& text) = 0;
    // ManualPointFactors cells 0..2; a value that is neither a factor nor an
    // operation code leaves its cell.
    virtual void SetManualFactors(int a, int b, int c) = 0;
    // FormulaFactors cells 0..4 (values 0..4; another leaves its cell).
    virtual void SetFormulaFactors(const std::array<int, 5>& cells) = 0;
    // The four ManualPointFactors cells (-1 keeps a cell) and the dial tool's record
    // of the point (formula::ToolMade::Write).
    virtual void SetToolPointMade(const std::array<int, 4>& cells, const QString& record) = 0;
    // The manual glyph at a longitude with its tool tip, on the last formula's circle.
    virtual void PlaceManualPoint(engine::Angle position, const QString& toolTip) = 0;
    virtual void ManualDblClick() = 0;
    virtual void ShowManualPointMeaning() = 0;
};

// The composer: the formula points and glyph focus the returns set. Kind 0 A/B,
// 1 A+B-C; rings 0 radix, 1 transit, 2 directed; glyph sets are the wheel's set
// codes (wheel::SetR …).
class ComposerCommands {
public:
    virtual ~ComposerCommands() = default;
    // The composer's pair (or picture) of ring `ring` plotted as a drag would, with
    // its glyph focused again when `refocus`.
    virtual void PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) = 0;
    virtual void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) = 0;
    // The double-click and the click of glyph `index` of a glyph set; another set
    // does nothing.
    virtual void GlyphDblClick(int set, int index) = 0;
    virtual void GlyphClick(int set, int index) = 0;
    // The formula points back to the radix Aries point (the composer's records, the
    // house axes' click).
    virtual void ResetFormulaPoints() = 0;
    // The composer primed with a factor of a ring (variant 0 plain, 1 directed-to-radix,
    // 2 directed without source).
    virtual void PrimeComposer(int ring, int factor, int variant) = 0;
    // The factor into the first cell of the first directed pair (both cells).
    virtual void WriteDirectedPair(int factor, bool bothCells) = 0;
    virtual void ShowRadixFormulaPoint(int factor) = 0;
    virtual void ShowDirectionFormulaPoint(int factor) = 0;
    // Glyph 2 of a ring at the ring's A/B//C position.
    virtual void PlaceFormulaGlyph2(int ring) = 0;
    // A glyph focused as its click focuses it; the focused glyph (FocusPoint) again.
    virtual void ActivateGlyph(int index, int set) = 0;
    virtual void ActivateFocusedGlyph() = 0;
    // The wheel's focus point set to a glyph that is there.
    virtual void SetFocusPoint(int index, int set) = 0;
    // The Vertex glyph 18 + ring at the ring's Vertex (rings 0..2).
    virtual void PlaceVertexPoint(int ring) = 0;
    virtual void ExplainTransitFormulaPoint(int glyph) = 0;
};

// The report pane beside the wheel (rtfText) as the tool windows write into it. A
// window without the pane has no report: Available() is false and the rest does
// nothing.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual bool Available() const = 0;
    // The pane emptied.
    virtual void Clear() = 0;
    // A document in at the pane's caret, in place of its selection, with its tables
    // and formats; the caret after it.
    virtual void AppendDocument(const QTextDocument& document) = 0;
    // The pane's whole text replaced by a plain text in one assignment (the pane keeps
    // its font, page and focus).
    virtual void ShowText(const QString& text) = 0;
    // The pane's page brought to the front (the report sub-tab first).
    virtual void BringForward() = 0;
};

// One wheel's roles as the main window and the hand-back bind them. A role left
// null is a role the wheel does not play there (the main window binds its NoWheel
// in its place; the hand-back logs the steps that need it as skipped).
struct WheelRoles {
    WheelRedraw* redraw = nullptr;
    WheelMarks* marks = nullptr;
    WheelReadout* readout = nullptr;
    FormulaRow* formulaRow = nullptr;
    ComposerCommands* composer = nullptr;
    ReportSink* report = nullptr;

    // Every role played by one object.
    template <class Wheel>
    static WheelRoles Of(Wheel& wheel) {
        return {&wheel, &wheel, &wheel, &wheel, &wheel, &wheel};
    }
    bool operator==(const WheelRoles&) const = default;
};

}  // namespace shellui
