#pragma once
// One harmonic dial as plain data: the window's own copy of the charts, the mode,
// rings and options of its panel, the geometry of its picture, the spread of its
// glyphs, its house cusps, and what the picture shows (the drawing operations and
// the labels standing on it). Every open dial holds one record; the computation
// reads and writes only its own record and the chart it is given (DialSource), so
// two dials share nothing.
//
// Angles are arc-seconds (1296000 = 360 degrees) unless a name ends in Degrees.
// Measures inside the picture are pixels of a square of side DialSide, its centre
// at (DialSide / 2, DialSide / 2); window sizes are twips (15 to a pixel).
//
// Two numberings of the four rings are used and must not be mixed:
//   chart ring (rows of DialCharts and of every ring table): 0 radix, 1 transit,
//     2 first directed (v1), 3 second directed (v2);
//   check index (CheckCircle, RingMask, DialRingRadius, RingCheckNames):
//     0 v2, 1 R, 2 v1, 3 T.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "formula/formulastate.h"
#include "wheel/canvas.h"
#include "wheel/dialreplot.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace dials {

using engine::Angle;
using wheel::Rgb;

constexpr int kDialRings = 4;
constexpr int kDialFactors = 23;     // FactorIndex 0..22 (22 the Vertex)
constexpr int kDialModes = 21;       // cboHarmonic items
constexpr Angle kCircle = 1296000;

// Check index of a chart ring and back (R 1, T 3, v1 2, v2 0).
constexpr int CheckIndexOfRing(int chartRing) {
    constexpr int map[kDialRings] = {1, 3, 2, 0};
    return chartRing >= 0 && chartRing < kDialRings ? map[chartRing] : -1;
}
constexpr int RingOfCheckIndex(int check) {
    constexpr int map[kDialRings] = {3, 0, 2, 1};
    return check >= 0 && check < kDialRings ? map[check] : -1;
}

template <typename T>
using DialRingTable = std::array<std::array<T, kDialFactors>, kDialRings>;

// A label standing on the picture. The computation places it by an anchor point
// (pixels of the picture) and leaves measuring its text to the window, which knows
// the font: Centre puts the middle of the label on (x, y); TopLeft, TopRight and
// TopCentre put that point of the label's box there.
struct DialLabel {
    enum class Anchor { Centre, TopLeft, TopRight, TopCentre };
    enum class Face { Glyph, Scale, Text };   // the symbol font, the narrow scale numbers, plain text
    QString text;
    double x = 0, y = 0;
    Anchor anchor = Anchor::Centre;
    Face face = Face::Glyph;
    double points = 9;     // font size in points
    Rgb colour = 0;
    bool visible = false;
    QString toolTip;
    // The window moves the label left until its right edge lies inside the picture.
    bool keepInside = false;
};

// What a dial reads of the main window's chart at a redraw: the session's chart and
// view and the data-entry panel's two dates and times (ChartEntry::RingDate/RingTime).
struct DialSource {
    const engine::ChartState* chart = nullptr;
    const engine::ChartView* view = nullptr;
    std::array<int32_t, 2> pickerDates{};   // DTPicker(0..1) day serials
    std::array<QString, 2> timeTexts{};     // txtTime(0..1)
    // What the points, the aspects and the lines read beyond the chart.
    const formula::FormulaState* formulas = nullptr;      // user and special point formulas and rings
    const formula::FormulaServices* services = nullptr;   // the loud evaluator's messages, place texts
    bool chkOrb2230 = false;                // the main window's 22.5-degree module box
    bool CheckOrb60 = false;                // the main window's capped-orb box
    std::function<std::vector<wheel::DialHitRow>()> hitRows;   // the point hit list (revAzideve)
    formula::HitRequest hitRequest = wheel::NoDialHitRequest();
};

constexpr int kFreestyleSlots = 18;

// The surroundings the dial's points evaluate in: the main chart as the dial last
// took it, its positions replaced by the dial's rings, and scratch formula state and
// view, so that an evaluation never writes the main window's state (points.h).
struct DialFormulaScratch {
    engine::ChartState chart;
    formula::FormulaState state;
    formula::FormulaView view;
    bool taken = false;                    // chart holds a capture
};

// The picture markers of one chart ring: marker 0 the midpoint A/B, 1 the picture
// A+B-C, 2 the midpoint of a midpoint A/B//C. Row 2 of the members copies row 1
// whenever a picture is composed.
struct RingMarkers {
    std::array<std::array<int, 3>, 3> MarkerFactors{};     // kind, member A B C: FactorIndex
    std::array<std::array<Angle, 3>, 3> MarkerPositions{}; // kind: A's and B's longitude, the marker's
    int PickKind = 0;                      // the kind the next drop on a glyph of the ring composes
    std::array<DialLabel, 3> imgStarUra{}; // imgStarUra / imgStarUraT / imgStarUraV / imgStarUraV2 by kind
};

struct HarmonicDialState {
    // ---- charts and positions
    DialRingTable<Angle> DialCharts{};     // the window's copy of ChartPositions; (2, 0) the arc in use
    DialRingTable<Angle> RingFolded{};     // DialCharts modulo the dial span
    DialRingTable<Angle> RingAngles{};     // RingFolded x HarmonicFactor: angle on the drawn circle
    double HarmonicFactor = 4;
    bool ArcDialOn = false;
    bool ArcDialPinned = false;
    Angle ArcDialArc = 0;
    int ArcDialKind = 0;
    QString SavedRingMask;                 // empty when none is saved
    Angle InitialArc = 0;
    std::array<Angle, 9> ProPointPositions{};     // 1..8
    std::array<QString, 9> ProPointLabels{};      // 1..8
    std::array<int32_t, 2> ChartDateValues{};
    std::array<QString, 2> ChartTimeTexts{};
    std::array<int, 2> ChartPlaceIndexes{-1, -1};
    std::array<std::array<QString, engine::kPlaceFieldCount>, 2> ChartPlaceTexts{};
    std::array<QString, 2> ChartTitleTexts{}, ChartDataTexts{}, AgeArcTexts{};
    // The captured place of charts 0 and 1 as the main chart computation resolved it
    // (degrees north and east, zone hours east): the house dials compute there.
    std::array<double, 2> ChartPlaceLatitudes{}, ChartPlaceLongitudes{};
    std::array<double, 2> ChartPlaceZones{7.0, 7.0};
    bool SiderealCharts = false;           // the sidereal option when the charts were captured

    // ---- mode, rings and pointer
    int mode = 1;                          // cboHarmonic ListIndex
    std::array<bool, kDialRings> CheckCircle{false, true, true, true};
    QString RingMask = QStringLiteral("0111");
    std::array<QString, kDialRings> RingCheckNames{};
    int LastFactor = 21;
    int SavedLastFactor = 21;
    DialRingTable<int> GlyphHidden{};
    int HouseFromTransit = 0;              // 0 radix houses; 1 (or -1) transit houses
    bool WorldHouses = false;
    Angle PointerSeconds = 0;
    double PointerDegrees = 0;
    int RingAspectMode = 0;
    std::array<int, 22> AspectSwitchedOff{};
    int ReplayKey = 0;
    bool AspectKeyActive = false;
    bool PlainFrameActive = false;

    // ---- the panel's boxes and the dial toolbar's buttons (the window mirrors them)
    bool CheckColor = false;               // dark scheme
    bool CheckMirror = false;              // room for reflected points
    bool chkMcAsSu = true;
    bool CheckActiveStar = true;
    bool CheckHouseRadix = false;
    bool CheckAscendant = false;
    bool ChartLocked = false;              // Toolbar9 button 1
    bool UserPointsShown = false;          // Toolbar9 button 2
    bool VertexShown = false;              // Toolbar9 button 4

    // ---- layout and lifecycle
    bool DialReady = false;
    bool LayoutDone = false;
    std::array<int, 2> LastWindowSize{};   // twips
    bool RefitPending = false;
    bool ResizeSeen = false;
    double LayoutHeight = 0;               // twips
    int DialSide = 748;
    int PictureWidthBefore = 748;
    int PictureWidthAfter = 748;
    double FitScale = 1;
    std::array<double, 2> RingBand{};      // 0 base radius B, 1 band width w
    std::array<int, kDialRings> DialRingRadius{};   // by check index
    int GlyphRadius = 0;
    int PlotX = 0, PlotY = 0;
    QString InstanceDigit;
    QString LockedSuffix;
    QString Caption;                       // the window caption the last redraw built
    bool RefreshBusy = false;              // a RefreshDial is running (it never re-enters)

    // ---- appearance (the scheme CheckColor selects)
    Rgb WindowBackground = 0xFFFFFF;
    Rgb PictureBackground = 0xFFFFFF;
    std::array<Rgb, kDialRings> BandColours{};    // by check index
    std::array<Rgb, kDialRings> ScaleColours{};   // by check index
    Rgb AxisColour = 0;
    std::array<Rgb, 9> DialColours{};
    std::array<Rgb, 3> FreestyleColours{};
    std::array<Rgb, 22> DialAspectColours{};
    std::array<Rgb, kDialRings> MarkerColours{};  // imgStarUra, imgStarUraT, imgStarUraV, imgStarUraV2 by chart ring
    Rgb MarkerCaptionColour = 0;           // lblStarUra(0..11)
    Rgb UserPointColour = 0;               // imgStarO(0..8)
    // Font sizes (points) the geometry sets for the families drawn later: the
    // picture markers (radix, transit, v1 / v2), the extra points, the user points,
    // the free-style markers and the manual marker.
    double MarkerPoints = 14, MarkerV2Points = 13, UserPointPoints = 20, FreestylePoints = 18, ManualPoints = 12;

    // ---- glyph spreading (by chart ring)
    DialRingTable<int> SpreadOrder{};      // factor shown in each slot
    DialRingTable<int> SpreadAngles{};     // slot angle in whole degrees
    int MarkRadius = 0;                    // the circle MarkRingPositions last drew on (kept for a bad circle)

    // ---- house dials
    std::array<std::array<Angle, 14>, 2> DialHouseCusps{};   // chart 0..1, cusp 1..13
    std::array<std::array<Angle, 14>, 2> DialCuspAngles{};
    int ThaiAscendantSign = 0;
    engine::ChartState houseChart;         // scratch chart the cusps are computed on

    // ---- what the picture shows
    wheel::Canvas canvas = [] { wheel::Canvas c; c.side = 748; return c; }();
    DialRingTable<DialLabel> glyphs{};     // imgStarR, imgStarT, imgStarV, imgStarV2 by chart ring
    std::array<DialLabel, 9> imgStarPro{};        // 1..8
    std::array<DialLabel, 31> lblScale{};
    std::array<DialLabel, 12> lblZodiac{};
    std::array<DialLabel, 13> lblHouse{};         // 1..12
    std::array<DialLabel, 2> lblShow{}, lblShowData{};
    DialLabel lblAge, lblSolarArc, lblCheckCircle, lblLastAngle, lblHarmonic;

    // ---- picture markers (markers.h), one record per chart ring
    std::array<RingMarkers, kDialRings> markers{};
    std::array<DialLabel, 12> lblStarURA{};       // formula labels: marker k of ring r is 3r + k
    int PickRing = 0;                      // 0..3 a glyph drag of that ring, 4..7 a marker drag of ring - 4
    bool MarkersBusy = false;              // RebuildMarkers runs: no selection
    bool MarkerDoubleClick = false;        // a marker double-click is handled: the selection redraws

    // ---- the point record (txtStar(0..4)) and the last press (glyphevents.h)
    std::array<QString, 5> txtStar{};      // empty until the first pick
    int DragButton = 1;                    // 1 left, 2 right, 4 middle
    int DragShift = 0;                     // 1 Shift, 2 Ctrl, 4 Alt summed
    int PickIndex = 0;
    // The glyph a double-click circled (chart ring, factor); ring -1: none. A redraw
    // of the dial's own clears the circle with the picture; a redraw that follows the
    // main chart without moving the dial's charts draws it again (RedrawForMainChart).
    std::array<int, 2> PickCircle{-1, -1};

    // ---- free-style, user and manual points (points.h)
    std::array<QString, kFreestyleSlots> txtFreeStyle{};    // the boxes' texts as typed
    std::array<QString, kFreestyleSlots> FreestyleTexts{};  // trimmed text of the last evaluation
    std::array<Angle, kFreestyleSlots> FreestyleValues{};
    std::array<int, kFreestyleSlots> FreestyleRadii{};      // pixels; 0 none
    std::array<bool, kFreestyleSlots> FreestyleParked{};    // waiting at the parking spot on the left edge
    std::array<DialLabel, kFreestyleSlots> imgStarFreestyle{}, lblFreeStyle{};
    std::array<Angle, 9> DialUserPointValues{};
    std::array<int, 9> DialUserPointRings{};   // UserPointRings as ShowUserPoints last read them
    std::array<DialLabel, 9> imgStarO{};
    std::array<Angle, 3> ManualMarkerPositions{};
    std::array<QString, 3> ManualMarkerTexts{};
    std::array<DialLabel, 3> imgStarManual{};
    QString txtFormula;                    // the formula box
    QString txtOngsa;                      // the degree box
    QString ManualPointLabel;              // the name of the last point handed back
    DialFormulaScratch pointScratch;

    // ---- pointer, legs and keys (pointer.h, dialkeys.h)
    double MouseDownDegrees = 0;
    std::array<double, 2> LegAngles{};     // screen degrees of LineLeg(0..1)
    std::array<bool, 2> LineLegShown{};    // LineLeg(0..1) visible
    bool LegDragActive = false;
    int RepeatTicks = 0;
    bool RepeatRight = false;
    bool RepeatRunning = false;            // Timer1 enabled
    bool LocalAxesShown = false;           // Toolbar9 button 5
    bool FreestyleShown = false;           // Toolbar9 button 10
    bool StayOnTop = true;                 // Toolbar1 button 2
    std::array<bool, 10> chkAspect{true, true, true, true, true, true, true, true, false, false};
};

// Names of the glyph label arrays by chart ring ("" outside 0..3).
QString GlyphArrayName(int chartRing);

}  // namespace dials
