#pragma once
// The main wheel's window-level state as plain data: the controls that stand on
// the chart picture (glyphs, labels, marks, overlay lines) with their visibility,
// position, colour and caption, the spread layout of each ring, and the flags the
// faces read. The widget shows exactly what this holds; the computations below
// read and write it, so every rule runs (and is tested) without a window.
//
// The visibility of the factor glyphs imgStarR, imgStarT, imgStarV, imgStarTM,
// imgStarVM and of the formula glyphs the chart engine shows lives in
// engine::ChartView (the engine writes it); GlyphShown / SetGlyphShown reach it
// through one door so that no reader has to know which table holds a flag.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/glyphsets.h"
#include "wheel/canvas.h"

#include <QString>
#include <array>
#include <cstdint>

namespace wheel {

// The glyph sets by code (engine/glyphsets.h), as the wheel names them: wheel::SetR …
using engine::GlyphSet;
using enum engine::GlyphSet;
using engine::kGlyphSetCount;
using engine::kGlyphsPerSet;
// How many glyphs each set has (indices 0..count-1).
int GlyphSetSize(int set);
// The control-array name of a set ("imgStarR" …; "" for another code), for logs and
// the controls' names.
QString GlyphSetName(int set);

// The size of a glyph image in picture units; labels use the same box.
constexpr double kGlyphWidth = 16;
constexpr double kGlyphHeight = 16;

// One control on the picture. Left and top place its box; visible is the control's
// own flag (for the sets the engine shows, see GlyphShown).
struct Item {
    bool visible = false;
    // A control not placed yet stands outside the picture.
    double left = -100, top = -100;
    double width = kGlyphWidth, height = kGlyphHeight;
    Rgb colour = 0;
    QString caption;
    QString toolTip;
    bool bold = false;
    Pt centre() const { return {left + width / 2, top + height / 2}; }
};

// A line control positioned by its two ends.
struct LineItem {
    bool visible = false;
    Pt a, b;
    Rgb colour = 0;
    double width = 1;
};

// Slots of a spread ring: rings 0..3 (3 = the second-directed labels).
struct SlotTable {
    std::array<std::array<int, 22>, 4> factor{};
    std::array<std::array<int, 22>, 4> angle{};   // whole degrees
};

struct WheelState {
    // --- glyph controls by set and index (positions; visibility for sets the view lacks)
    std::array<std::array<Item, kGlyphsPerSet>, kGlyphSetCount> glyphs{};

    // --- face controls
    std::array<Item, 21> imgZodiac{};     // 0..11 signs, 13..20 fixed marks
    std::array<Item, 13> lblHouse{};      // 1..12
    std::array<Item, 8> imgAspect{};
    std::array<Item, 6> lblAxisD{};
    std::array<Item, 4> lblAxis{};
    bool Line1_6 = true;                  // Line1(6), the inner ring line
    std::array<Item, 6> lblPersession{};  // (4) dial name, (5) dial span
    std::array<QString, 3> lblAngleO{};   // face angle D:MM, ##0.00, drag turn
    bool lblAngleO2Visible = false;
    enum class Background { None, Wheel, Dial, HouseWheel } background = Background::None;

    // --- overlay controls
    std::array<LineItem, 13> LineStar{};
    std::array<LineItem, 2> LineLeg{};     // the measuring legs of the middle button
    std::array<LineItem, 21> LineAspect{};
    std::array<Item, 21> lblAspectSign{};
    std::array<Item, 19> imgCircle{};
    int PlotCounter = 0;
    // The slot of the next glyph aspect line (LineAspect / lblAspectSign 0..17).
    int AspectLineCounter = 0;

    // --- the picture
    Canvas picStar;

    // --- spread layout (rings 0..3 and the reflected rings 0..2)
    SlotTable Slots;
    SlotTable MirrorSlots;
    std::array<double, 23> SpreadWork{};   // element 22 carries over between layouts

    // --- face and ring flags
    int RingRadiusOffset = 0;      // 80 while the transit ring is switched off
    int SecondDirectedInset = 0;   // 24 while the second-directed labels show
    bool UseChartWheelFace = false;
    bool PlainDialBackground = false;
    bool MidpointLineRedraw = false;
    int AspectCircleMode = 0;
    int AspectCircleModeSaved = 0;
    double FaceAngle = 180;
    int WheelRotation = 0;
    int HouseListFocus = 0;        // ring * 100 + factor of the focused glyph
    int FocusFrameKind = 0;
    bool CuspHousesDrawn = false;
    int DialMode = 0;              // 101 arc, 102 half arc, 103 double arc
    bool ArcDialActive = false;
    std::array<bool, 4> Toolbar2Pressed{};   // buttons 1..3: radix, solar arc, transit
    std::array<bool, 7> Toolbar8Pressed{};   // ring toolbar buttons 1..6 (2: directed ring off)
    bool chkOrb2230 = false;
    bool CheckOrb60 = false;
    bool CheckAspectSoft = false;
    std::array<int, 2> FocusPoint{};         // glyph index, set code
    int SpecialPointLayer = 0;
    int CompanionPointLayer = 0;
    bool UserPointLayer = false;
    std::array<bool, 3> DateChangeFollow{};
    int MirrorGlyphLast = 22;
    int FormulaKind = 0;                     // FormulaFactors(4) of the last formula
    std::array<int, 9> UserPointRings{};
    std::array<int, 9> SpecialPointRings{};
    std::array<int, 18> FreestyleRadius{};
    std::array<engine::Angle, 3> SecondDirectedFormulaPos{};
    // The reflected twins of result glyphs 0 and 1 by ring (radix, transit, directed).
    std::array<std::array<engine::Angle, 2>, 3> MirrorFormulaPointPos{};
    bool SecondDirectedAfterDirected = false;
    // Layer buttons imgCircle(6..18): on while they show their "on" picture.
    std::array<bool, 19> LayerOn{};
    // Wheel display toolbar Toolbar9 buttons 1..9 (3 local axes, 4 vertices).
    std::array<bool, 10> Toolbar9Pressed{};
    // The aspect circle layer (button 16): its picture PicTemp(3), the aspect class
    // boxes chkAspect(0..9) and the angles it leaves undrawn (1 hidden).
    bool PicTemp3Visible = false;
    std::array<bool, 10> chkAspect{true, true, true, true, true, true, true, true, false, false};
    // The 72-degree family (entries 18..21) starts hidden, as its boxes start unticked.
    std::array<int, 22> AspectAngleHidden{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    // A point placer given a kind outside its table keeps the radius of the last placement.
    double LastPointRadius = 160;   // label radius 104 once ring 2 was redrawn

    // --- the lunations sent from the transit-tools window (wheel/lunations.h); row i
    // belongs to the lunation glyph imgStarNewmoon(i). Rows 0 and 1 of the positions:
    // the Sun's longitude (where the glyph stands) and the Moon value of the list.
    std::array<std::array<engine::Angle, 13>, 2> SentMomentPositions{};
    std::array<int32_t, 13> SentMomentValues{};   // day serials
    std::array<QString, 13> SentMomentTexts{};    // time box texts
    std::array<QString, 13> SentMomentTips{};     // "N" or "F" and the list's row text
};

// Visibility of glyph i of a set, wherever its flag lives; false out of range.
bool GlyphShown(const engine::ChartView& view, const WheelState& w, int set, int i);
void SetGlyphShown(engine::ChartView& view, WheelState& w, int set, int i, bool shown);
// The control of glyph i of a set, or nullptr out of range.
Item* GlyphItem(WheelState& w, int set, int i);
const Item* GlyphItem(const WheelState& w, int set, int i);

// Ring state terms of the faces: a ring is on while its glyph 22 shows, its
// glyphs are displayed while glyph 0 shows.
struct RingFlags {
    bool radixOn, transitOn, directedOn;
    bool radixShown, transitShown, directedShown;
    bool hypo;   // hypothetical planets on the wheel
};
RingFlags ReadRingFlags(const engine::ChartView& view);

// Centres an item on a point: left = x - width / 2 + dx, top = y - height / 2 + dy.
void CentreItem(Item& item, Pt p, double dx = 0, double dy = 0);

}  // namespace wheel
