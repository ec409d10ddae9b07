#pragma once
// The double dial's record and its ring table: two charts copied from the main chart
// (natal or transit outside), the rings derived from them (reflected, mirrored about
// the pointer, directed by the arc, moved by the manual arc, the other chart, an
// undivided 360 ring), each folded into the chosen dial size, and the sixteen ring
// options with the way ticking one unticks others. Plain values only: the window
// (src/dials/ui) and the layout, glyph and face code read the tables from here.
#include "dials/dialstate.h"
#include "dials/doubledial_face.h"
#include "dials/doubledial_layout.h"
#include "dials/ringaspects.h"
#include "engine/chartstate.h"
#include "wheel/canvas.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace engine {
struct ChartView;
}

namespace dials::doubledial {

using engine::Angle;

constexpr int kDialRingCount = 14;   // rings 0..13
constexpr int kGlyphRingCount = 13;  // rings 0..12 have hideable glyphs
constexpr int kFactors = engine::kFactorCount;
constexpr int kOptionCount = 16;     // CheckCircle(0..15)
constexpr int kSizeCount = 8;        // cboHarmonic items
constexpr int kOpeningSize = 2;      // "8 = 45"

template <typename T>
using DialRingTable = std::array<std::array<T, kFactors>, kDialRingCount>;

// One dial size: its combo text, the span in degrees and the harmonic.
struct DialSize {
    const char* item;
    double span;
    double harmonic;
};
// The eight dial sizes in combo order (index = cboHarmonic.ListIndex).
extern const std::array<DialSize, kSizeCount> kDialSizes;

// Colours of the option-dependent ring glyphs (BGR longs).
constexpr int32_t kColourArcGreen = 6208256;    // imgStarVM with CheckCircle(4)
constexpr int32_t kColourArcGrey = 10727314;    // imgStarVM / imgStarTM otherwise
constexpr int32_t kColourOtherGrey = 10461087;  // imgStarTM with CheckCircle(6)
constexpr int32_t kColourV2Green = 32768;       // imgStarV2 with CheckCircle(7)
constexpr int32_t kColourV2Grey = 7303023;      // imgStarV2 otherwise

// The dial's colour tables (0xRRGGBB), set by SetDialColours from options 9 and 13.
struct DialColours {
    std::array<wheel::Rgb, 6> BandColours{};          // 0 chart rings, 4 arc zone, 5 outside the arc rings
    std::array<wheel::Rgb, 7> CircleColours{};        // 0 chart circles, 1 silver, 2 face, 3 second chart ticks, 4 arc ticks, 6 360 scale
    std::array<wheel::Rgb, 2> AxisLineColours{};      // the pointer's extra axes
    wheel::Rgb PointerColour = 0x0000FF;
    std::array<wheel::Rgb, 22> AspectChordColours{};  // by aspect index
    std::array<wheel::Rgb, kDialRingCount> RingGlyphColours{};   // glyph colour of each ring's array
    wheel::Rgb UserPointColour = 0;                   // imgStarO
    wheel::Rgb Background = 0xFFFFFF;
};

// One double dial instance.
struct DoubleDialRecord {
    // The window's own copy of the charts: row 0 natal, row 1 transit, row 2 natal
    // plus DialArc, row 3 natal less DialArc.
    std::array<std::array<Angle, kFactors>, 4> DialCharts{};
    Angle DialArc = 0;
    std::array<int32_t, 2> ChartDateValues{};
    std::array<QString, 2> ChartTimeTexts{};
    std::array<int, 2> ChartPlaceIndexes{-1, -1};
    std::array<QString, 2> ChartTitleTexts{};
    std::array<QString, 2> ChartDataTexts{};
    int AxisType = 0;                       // the main chart's reflection axis at the last load

    // Panel controls.
    std::array<bool, 2> OptStarType{true, false};
    int OuterChart = 0;
    std::array<bool, kOptionCount> CheckCircle{};
    bool CheckActiveStar = true;
    bool CheckColor = false;
    bool CheckAscendant = false;            // kept only
    bool CheckHouseRadix = false;           // kept only
    int cboHarmonic = kOpeningSize;         // ListIndex
    std::array<QString, kSizeCount> cboHarmonicItems{};

    // Toolbar9 states the keys toggle.
    bool Locked = false;                    // button 1
    bool VertexShown = false;               // button 4
    bool LocalAxesShown = false;            // button 5

    // The ring table.
    DialRingTable<Angle> RingPositions{};
    DialRingTable<Angle> RingFolded{};
    DialRingTable<Angle> RingAngles{};
    double HarmonicFactor = 8;

    Angle PointerSeconds = 0;
    double PointerDegrees = 0;
    double TempPointerDegrees = 0;
    bool TempPointerActive = false;
    Angle ManualArc = 0;
    Angle MirrorArcOffset = 0;

    // Glyph texts: factor i of every one of the eleven ring arrays, the user points
    // imgStarO(0..8) and the sign labels lblZodiac(0..11) (symbol font codes).
    std::array<QString, kFactors> RingGlyphTexts{};
    std::array<QString, 9> UserPointGlyphTexts{};
    std::array<QString, 12> ZodiacGlyphTexts{};

    std::array<Angle, 9> ProPointPositions{};      // 1..8
    std::array<QString, 9> ProPointLabels{};       // 1..8
    std::array<bool, 9> ProPointVisible{};         // imgStarPro(1..8) shown

    int LastFactor = 21;
    std::array<std::array<bool, kFactors>, kGlyphRingCount> GlyphHidden{};
    QString InstanceDigit;
    QString LockedSuffix;
    bool DialReady = false;
    int ReplayKey = 0;
    bool TextEntryActive = false;

    // Labels and colours the options set.
    std::array<QString, 2> lblShow{}, lblShowData{};
    std::array<bool, 2> lblShowVisible{true, false};
    bool lblSolarArcVisible = false;
    int32_t imgStarVMColour = kColourArcGrey;
    int32_t imgStarTMColour = kColourArcGrey;
    int32_t imgStarV2Colour = kColourV2Grey;

    // ---- The picture: geometry, spread and what the redraws draw.
    DialFitState fit;                                  // DialSide and the last fit
    RingLayout layout;                                 // ComputeRingLayout for DialSide and the options
    std::array<RingSpread, kDialRingCount> spreads{};  // SpreadOrder / SpreadAngles by ring
    DialColours colours;
    wheel::Canvas canvas;                              // side = DialSide
    DialRingTable<dials::DialLabel> glyphs{};          // ring's glyph array by factor (rings 6..8 none)
    FaceLabels lblHouse{};                             // the face numbers
    std::array<dials::DialLabel, 9> imgStarPro{};      // 1..8 the extra points
    QString Caption;                                   // the window caption of the last redraw
    QString lblHarmonicText, lblAgeText, lblSolarArcText, lblCheckCircleText;
    QString lblLastAngleText = QStringLiteral("0:00");
    bool lblAgeVisible = false;
    std::array<bool, 4> LineLegShown{};                // LineLeg(0..3)
    std::array<bool, 2> ShapeCircleShown{};            // ShapeCircle(0..1)
    double LiveDialAngle = 0;                          // the angle of a drag's fast redraw (degrees)
    bool RefreshBusy = false;                          // a redraw runs: one asked for now is the caller's to run after

    // ---- The point layer: each part's state in its own block.
    // markers
    // By family: 0 the inner chart (imgStarUra), 1 the outer chart (imgStarUraT), 2 ring 5
    // (imgStarUraV), 3 ring 3 (imgStarUraV2); members, positions, kind and labels.
    std::array<dials::RingMarkers, 4> markers{};
    std::array<std::array<Angle, 3>, 3> MirrorMarkerPositions{};   // column 2: outer marker k from ring 2
    std::array<dials::DialLabel, 3> imgStarUraMi{};    // the outer markers mirrored about the pointer
    std::array<dials::DialLabel, 3> imgStarUraM{};     // the outer markers on the 360 ring
    std::array<dials::DialLabel, 12> lblStarURA{};     // formula labels: marker k of family f is 3f + k
    int PickRing = 0;              // 0..2 a glyph press (inner, outer, ring 5), 4..7 a marker press of family - 4
    bool MarkersBusy = false;      // RebuildMarkers runs: no selection
    bool MarkerDoubleClick = false;  // a marker double-click is handled: the selection redraws

    // points
    std::array<QString, 18> txtFreeStyle{};          // the boxes' texts as typed
    std::array<QString, 18> FreestyleTexts{};        // trimmed text of the last evaluation
    std::array<Angle, 18> FreestyleValues{};
    std::array<int, 18> FreestyleRadii{};            // pixels; 0 none
    // Waiting at the parking spot on the left edge; every glyph starts there.
    std::array<bool, 18> FreestyleParked = [] { std::array<bool, 18> a{}; a.fill(true); return a; }();
    std::array<dials::DialLabel, 18> imgStarFreestyle{}, lblFreeStyle{};
    std::array<QString, 9> UserPointFormulas{};      // the options' user formulas as last taken
    std::array<int, 9> UserPointRings{};             // 0 slot 1, 1 slot 5, 2 slot 7
    std::array<Angle, 9> DialUserPointValues{};
    std::array<dials::DialLabel, 9> imgStarO{};
    std::array<Angle, 3> ManualMarkerPositions{};
    std::array<QString, 3> ManualMarkerTexts{};
    std::array<dials::DialLabel, 3> imgStarManual{};
    QString txtFormula;
    int PendingFreestyleRing = 0;                    // the mode of the next successful free-style Enter
    bool PendingFreestyleRingSet = false;
    bool FormulaPending = false;                     // txtOngsa's Enter hands back the formula text
    bool UserPointsShown = false;                    // Toolbar9 button 2

    // formula
    // The evaluator's chart copy (rings 0..2 the rows above) and the scratch state
    // and view its evaluations write (doubledial_formula.h).
    DialFormulaScratch FormulaScratch;

    // mouse and legs
    // LiveDialAngle above is the drag's DragPointerAngle: the angle the drag last drew.
    bool DialPressActive = false;                      // a press on the picture is under way (left held)
    bool PointerDragArmed = false;                     // a plain left drag turns the drawn dial
    double PressDialAngle = 0;                         // dial degrees of the last press; the double-click's
    double DragAngle = 0;                              // dial degrees under the mouse in a pointer or arc drag
    bool TwoLegDrag = false;                           // the legs about the pointer follow the mouse
    bool FourLegDrag = false;                          // the four radial legs follow the mouse
    double LegMouseAngle = 0;                          // screen degrees that placed the legs
    double LegAngleA = 0, LegAngleB = 0;               // screen degrees of LineLeg(0) and (1); the arrows turn them
    std::array<wheel::DrawOp, 4> LineLeg{};            // LineLeg(0..3): ends (pixels) and colour
    std::array<wheel::Pt, 2> ShapeCircleCentre{};      // ShapeCircle(0..1), centres (pixels)
    wheel::Canvas OrbWindows;                          // the Ctrl presses' orb windows until the next redraw

    // aspects and lines
    bool chkOrb2230 = false;                // the main window's 22.5-degree module box (the window keeps it current)
    bool CheckOrb60 = false;                // the main window's capped-orb box
    // The orb options of the last full redraw (the fast redraw reuses them); none
    // before the first, and then no ring aspect is drawn.
    std::optional<dials::RingAspectOrbs> AspectOrbOptions;

    // glyph events
    // The glyph of the latest press on rings 1, 2, 5 and 9 by Shift state (0 A/B,
    // 1 A+B-C, 2 A/B//C): members A and B, both that glyph; the drop composes from it.
    std::array<std::array<int, 2>, 3> PickedFactors{};
    // The press's ring is PickRing and its picture kind markers[family].PickKind (markers).
    int DragButton = 0, DragShift = 0;      // of the latest press (1 left, 2 right; Shift state)
    // The press on that ring still waits for its drop.
    bool DragActiveV = false, DragActiveT = false, DragActiveT1 = false, DragActiveV1 = false;
    // A picked glyph's single border and bold type (ClearGlyphHighlights clears them).
    DialRingTable<bool> GlyphBorder{}, GlyphBold{};

    // toolbar, drops and hand-back

};

// The dial sizes into cboHarmonic (size "8 = 45" selected), the extra point labels.
void InitDialTables(DoubleDialRecord& d);
// "n : จานคำนวณ 2 ชั้น (Double Layer Dial)  ::  H8 = 45 องศา " and the lock suffix.
QString DialCaption(const DoubleDialRecord& d);
// lblHarmonic: "จานคำนวณ 2 ชั้น H8 = 45 องศา ".
QString HarmonicLabelText(const DoubleDialRecord& d);
// lblAge by the ring groups shown (steps of the redraw); empty when no group sets it.
QString AgeLabelText(const DoubleDialRecord& d);
// Span of the selected size in arc-seconds, round(span x 3600); 0 for a bad index.
Angle DialSpanSeconds(const DoubleDialRecord& d);

// The captured charts are one moment at one place.
bool ChartsEqual(const DoubleDialRecord& d);
// The captured chart n (0, 1) is still the main window's (date, time, place).
bool ChartMatchesMain(const DoubleDialRecord& d, const engine::ChartView& view, int n);
// The outer chart's captured date and time are still the main window's.
bool OuterChartMatchesMain(const DoubleDialRecord& d, const engine::ChartView& view);

// The chart capture (unless locked) and the whole ring table for the options.
void LoadDialData(DoubleDialRecord& d, const engine::ChartState& chart, const engine::ChartView& view);

// "Solar Arc = D:MM:SS" or "SolarArc=a,b,c,d" by the ticked options; empty when
// neither applies (the label keeps its text).
QString SolarArcReadout(const DoubleDialRecord& d);
// lblCheckCircle: the pointer within the dial span, D:MM.
QString PointerInSpanText(const DoubleDialRecord& d);
// An angle (degrees) within the dial span, D:MM: round(degrees x 3600) mod the span,
// halves to even; empty for a bad size.
QString AngleInSpanText(const DoubleDialRecord& d, double degrees);

// What an option click asks of the rest of the window.
class DialOptionSteps {
public:
    virtual ~DialOptionSteps() = default;
    virtual void ComputeRingLayout() = 0;
    virtual void RefreshDial() = 0;
    virtual void SetDialColours() = 0;
    // Presses button 1 (natal) or 3 (transit) of the main window's Toolbar2.
    virtual void PressMainToolbar2(int button) = 0;
};

// CheckCircle(i) clicked with its new value already set.
void CheckCircleClick(DoubleDialRecord& d, int i, const engine::ChartView& view, DialOptionSteps& steps);
// Setting CheckCircle(i) from code: a change runs the box's click at once.
void SetCheckCircle(DoubleDialRecord& d, int i, bool value, const engine::ChartView& view, DialOptionSteps& steps);
// OptStarType(index) selected.
void OptStarTypeClick(DoubleDialRecord& d, int index, const engine::ChartView& view, DialOptionSteps& steps);
// CheckActiveStar clicked with its new value set.
void CheckActiveStarClick(DoubleDialRecord& d, DialOptionSteps& steps);
// cboHarmonic set to index (an index out of range does nothing).
void SelectDialSize(DoubleDialRecord& d, int index, DialOptionSteps& steps);

// A degree box's text in arc-seconds 0..1295999 (64-bit; "-10" is 350:00); nullopt
// for a text that is no number.
std::optional<Angle> ReadDialDegrees(const QString& text);

}  // namespace dials::doubledial
