#pragma once
// The commands of the wheel that fills the main window's chart picture: the main
// window, the hand-back and the tool windows redraw and turn the wheel through
// these, never through the wheel's own classes. The wheel's link implements it
// and hands itself to the window (divAdudozu::SetWheel) when it attaches.
#include "engine/angles.h"
#include "formula/formulastate.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QTextEdit;

namespace shellui {

class OptionWindowServices;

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

class WheelCommands {
public:
    virtual ~WheelCommands() = default;
    // Redraws ring 0 (radix), 1 (transit) or 2 (directed): the data-entry panel
    // computes it and the wheel lays it out as the session announces it.
    virtual void RedrawRing(int ring) = 0;
    // The wheel's face at a face angle (degrees) with rings 0 and 1, repainted.
    virtual void RotateAndRedraw(double faceAngle) = 0;

    // The marks a tool window's clicked row leaves on the picture, each repainted at
    // once. Rings 0 radix, 1 transit, 2 and 3 directed; a bad index marks nothing.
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
    virtual void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) {
        DrawAspectLine(line, a, b, ring, aspect);
    }
    // The tool tip of aspect line `line`'s sign lblAspectSign(line), 0..20, shown while
    // the mouse rests on the sign. Drawing a line empties its sign's tip, so a window
    // sets the tip after the line. Another index sets nothing. A wheel without signs
    // (a stand-in of the tests) may leave it out.
    virtual void SetAspectSignTip(int line, const QString& tip) {
        (void)line;
        (void)tip;
    }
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
    // Whether a hit row draws the aspects of ring 0 (radix), 1 (transit) or 2 (directed):
    // the ring's factor-0 glyph is shown and its ring button of the result list's
    // Toolbar2 is pressed (button 1 radix, 2 directed, 3 transit). False for another ring.
    virtual bool RingAspectsChosen(int ring) const = 0;

    // The lunations of a year placed on the wheel (at most 13; the rest ignored): the
    // wheel keeps them, places their glyphs and answers for them until the next send.
    virtual void SendLunations(const std::vector<SentMoment>& moments) { (void)moments; }

    // --- what the tool windows read of the wheel (a wheel of the tests may leave
    // these at their defaults: nothing shown, nothing pressed)
    // Whether glyph `index` of a glyph set (the wheel's set codes, wheel::SetR …) shows.
    virtual bool GlyphShown(int set, int index) const {
        (void)set, (void)index;
        return false;
    }
    // The colour the wheel draws that glyph in; invalid for a glyph it does not draw.
    virtual QColor GlyphColour(int set, int index) const {
        (void)set, (void)index;
        return {};
    }
    // The result list's Toolbar2 buttons as the wheel holds them (1 radix, 2 directed,
    // 3 transit; index 0 unused), and one of them pressed alone (1..3; another
    // presses nothing). The hit list takes the buttons up at its next listing.
    virtual std::array<bool, 4> Toolbar2Pressed() const { return {false, true, false, false}; }
    virtual void PressToolbar2(int button) { (void)button; }
    // The wheel's face rotation (degrees).
    virtual int WheelRotation() const { return 0; }
    virtual WheelBoxes Boxes() const { return {}; }
    // The formula row's box text and its result box.
    virtual QString FormulaText() const { return {}; }
    virtual void SetResultText(const QString& text) { (void)text; }
    // The manual point's glyph shown or hidden.
    virtual void SetManualVisible(bool shown) { (void)shown; }
    // The evaluator services the main window's formulas run with (messages, place
    // texts); nullptr without a wheel.
    virtual const formula::FormulaServices* FormulaServices() const { return nullptr; }
    // The report pane beside the wheel (rtfText; nullptr without it), and its page
    // brought to the front (the report sub-tab first).
    virtual QTextEdit* ReportPane() const { return nullptr; }
    virtual void ShowReportPage() {}
    // What the options window needs of the wheel; nullptr without it.
    virtual OptionWindowServices* OptionServices() const { return nullptr; }

    // --- what the returns do on the wheel: the steps the wheel registers in the
    // hand-back (wheel/ui/wheelsteps.h) run these, and so do the main window's own
    // parts. Kind 0 A/B, 1 A+B-C; rings 0 radix, 1 transit, 2 directed; glyph sets
    // are the wheel's set codes. A wheel of the tests may leave them out.
    // The composer's pair (or picture) of ring `ring` plotted as a drag would, with
    // its glyph focused again when `refocus`.
    virtual void PlotFormulaPointPair(int /*kind*/, int /*ring*/, int /*a*/, int /*b*/, int /*c*/, bool /*refocus*/) {}
    virtual void PlotPictureOfFactors(int /*kind*/, int /*a*/, int /*b*/, int /*c*/, int /*ring*/) {}
    // The double-click and the click of glyph `index` of a glyph array named as the
    // window names it ("imgStarR", "imgStarUraV" …); another name does nothing.
    virtual void GlyphDblClick(const QString& /*array*/, int /*index*/) {}
    virtual void GlyphClick(const QString& /*array*/, int /*index*/) {}
    virtual void PlaceAnalysisMarker(engine::Angle /*position*/) {}
    // The formula points back to the radix Aries point (the composer's records, the
    // house axes' click).
    virtual void ResetFormulaPoints() {}
    // The composer primed with a factor of a ring (variant 0 plain, 1 directed-to-radix,
    // 2 directed without source).
    virtual void PrimeComposer(int /*ring*/, int /*factor*/, int /*variant*/) {}
    // The factor into the first cell of the first directed pair (both cells).
    virtual void WriteDirectedPair(int /*factor*/, bool /*bothCells*/) {}
    virtual void ShowRadixFormulaPoint(int /*factor*/) {}
    virtual void ShowDirectionFormulaPoint(int /*factor*/) {}
    // Glyph 2 of a ring at the ring's A/B//C position.
    virtual void PlaceFormulaGlyph2(int /*ring*/) {}
    // A glyph focused as its click focuses it; the focused glyph (FocusPoint) again.
    virtual void ActivateGlyph(int /*index*/, int /*set*/) {}
    virtual void ActivateFocusedGlyph() {}
    // The wheel's focus point set to a glyph that is there.
    virtual void SetFocusPoint(int /*index*/, int /*set*/) {}
    // The Vertex glyph 18 + ring at the ring's Vertex (rings 0..2).
    virtual void PlaceVertexPoint(int /*ring*/) {}
    virtual void ExplainTransitFormulaPoint(int /*glyph*/) {}
    // The first factor of the directed composer pair, and the radix pair just composed
    // (-1 without a composer).
    virtual int DirectedFirstFactor() const { return -1; }
    virtual std::pair<int, int> ComposedRadixPair() const { return {-1, -1}; }

    // --- the formula box, the degree box and the manual point (the formula row's
    // handlers)
    // The text into txtFormula and its Enter; the text alone; the degree box's Enter.
    virtual void FormulaEnter(const QString& /*text*/) {}
    virtual void SetFormulaText(const QString& /*text*/) {}
    virtual void DegreeEnter(const QString& /*text*/) {}
    // ManualPointFactors cells 0..2; a value that is neither a factor nor an
    // operation code leaves its cell.
    virtual void SetManualFactors(int /*a*/, int /*b*/, int /*c*/) {}
    // FormulaFactors cells 0..4 (values 0..4; another leaves its cell).
    virtual void SetFormulaFactors(const std::array<int, 5>& /*cells*/) {}
    // The four ManualPointFactors cells (-1 keeps a cell) and the dial tool's record
    // of the point (formula::ToolMade::Write).
    virtual void SetToolPointMade(const std::array<int, 4>& /*cells*/, const QString& /*record*/) {}
    // The manual glyph at a longitude with its tool tip, on the last formula's circle.
    virtual void PlaceManualPoint(engine::Angle /*position*/, const QString& /*toolTip*/) {}
    virtual void ManualDblClick() {}
    virtual void ShowManualPointMeaning() {}
};

}  // namespace shellui
