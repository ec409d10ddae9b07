#pragma once
// The double dial's toolbar Toolbar9, the drags of glyphs over its picture, the drops
// onto the picture and onto the labels lblMenu, lblShow and lblShowData, and its side
// of the hand-back: the point record txtStar(0..4) handed to the main window as a
// DialPick, and button 12's chart request. Each handler changes the dial record and
// says what the window has to run next; the free-style and user points a drop or a
// button reaches are the points' own functions, which the window calls by the route
// given here.
#include "dials/doubledial.h"
#include "dials/doubledial_entry.h"
#include "dials/doubledial_points.h"
#include "shell/dragpayload.h"
#include "shell/handback.h"

#include <QRectF>
#include <QString>
#include <optional>

namespace engine {
struct ChartView;
}

namespace dials::doubledial {

constexpr int kToolbarButtons = 15;   // Toolbar9(1..15)

// What the hand-back asks of the window.
class HandBackSteps {
public:
    virtual ~HandBackSteps() = default;
    // Posts the pick to the main window's pending picks and activates the main
    // window, which replays it and gives the focus back to this dial's instance.
    virtual void SendPick(const shell::DialPick& pick) = 0;
    // The window made topmost or taken out of that layer, without moving or sizing.
    virtual void SetStayOnTop(bool onTop) = 0;
};

// The dial's instance number 1..4 (the caption's first character), 0 before the
// main window has numbered it.
int InstanceNumber(const DoubleDialRecord& d);

// Writes the point record (five texts).
void SetPointRecord(DoubleDialRecord& d, const QString& b0, const QString& b1, const QString& b2,
                    const QString& b3, const QString& b4);

// After every pick: when both captured charts are still the main window's
// (ChartMatchesMain 0 and 1) and the record holds a pick, the stay-on-top state is
// set again from button 15 and the record goes to the main window with this dial's
// instance number. Otherwise nothing.
void SendPointToMain(DoubleDialRecord& d, const engine::ChartView& view, HandBackSteps& steps);

// Button 12's request: the captured charts (date, time, place index and fields),
// the natal title as the name, request 99, 0, -1, 0 and the transit title for the
// main window's lblShow(1). The point record is not part of it.
shell::DialPick ChartRequest(const DoubleDialRecord& d);
// Button 12: nothing when both captured charts equal the main window's in date,
// time and place; otherwise the chart request is sent. True when it was sent.
bool ChartBackToMain(const DoubleDialRecord& d, const engine::ChartView& view, HandBackSteps& steps);

// The chart lock of button 1 and F1: LockedSuffix and the caption's " (Locked)".
void SetDialLock(DoubleDialRecord& d, bool locked);

// What a toolbar button asks of the window beyond the record.
struct ToolbarEffects {
    EntryEffects entry;            // the redraw, capture and boxes of the key a button runs
    // Button 2 pressed (imgStarO(0..8) already visible): ShowUserPoints, then the redraw
    // (entry.refresh). Released, the record hides them.
    bool showUserPoints = false;
    bool standardSize = false;     // button 13: SetStandardDialSize
    bool fitToScreen = false;      // button 14: the window as high as the screen, then FitDialWindow
};

// Toolbar9 button 1..15 clicked, a toggle's new state in `pressed` (command buttons
// ignore it). Command buttons run their key through DialKeyDown; buttons 6, 7 and 9
// send keys that have no action here. A button outside 1..15 does nothing.
ToolbarEffects Toolbar9_ButtonClick(DoubleDialRecord& d, const engine::ChartView& view, HandBackSteps& steps,
                                    int button, bool pressed);
// Button 11 and key 9 / F11: FreestyleShown toggled; shown, every imgStarFreestyle is
// shown, hidden, every one is hidden and the parked ones cleared (ShowFreestyleMarkers).
void ToggleFreestyleButton(DoubleDialRecord& d);
bool Toolbar9IsToggle(int button);
// False for the buttons whose key the double dial does not answer (6, 7, 9): the
// window shows them greyed.
bool Toolbar9HasAction(int button);
// The pressed state the window shows on a toggle button (false for a command).
bool Toolbar9Pressed(const DoubleDialRecord& d, int button);
QString Toolbar9ToolTip(int button);

// The dial position under a picture point (x, y pixels), in degrees of the dial
// (AngleOfPoint about the picture's centre divided by the harmonic): m / H.
double DialPositionAt(const DoubleDialRecord& d, double x, double y);

// Where a drag or a drop sends the window after the record's own part is done.
enum class DropAction {
    None,               // an unknown source, an index out of range: nothing
    Redrawn,            // the record changed: RefreshDial (a drag-over: event pump around it)
    SpecialPoint,       // the main window's special point `index` becomes a free-style point at the drop
    UserPoint,          // the main window's user point `index` becomes a free-style point at the drop
    FormulaSet,         // LoadManualFormulaByName(text, 9)
    FreestyleMoved,     // this dial's free-style glyph `index` dropped on the picture (colours
                        // #F90000 for 0..8, #0000FF for 9..17, #E0E0E0 parked)
    FreestyleDragOver,  // this dial's free-style glyph `index` dragged over the picture (no
                        // test of the main window's list; parked at once in #E0E0E0)
};
struct DropRoute {
    DropAction action = DropAction::None;
    int index = -1;
    QString text;       // FormulaSet: the set's name; a point: the formula the payload carries
};

// picStar DragOver (DialDragOverRing) with the mouse at dial position m / H degrees:
// an arc glyph of ring 12 (imgStarV4) or 11 (imgStarV3) sets ManualArc, a glyph of
// ring 2 (imgStarV) or 3 (imgStarV2) sets PointerSeconds so that it comes under the
// mouse; LiveDialAngle, lblCheckCircleText and (ring 12) lblSolarArcTempText follow.
// Only this dial's own glyphs count.
DropRoute DialDragOverRing(DoubleDialRecord& d, const shell::ControlPayload& source, double dialDegrees);

// picStar DragDrop at dial position m / H degrees, the sources tested in order:
// the main window's special point, the options window's formula set label, the main
// window's lvwFormulaCat, the main window's user point, then this dial's glyphs
// (free-style, ring 11 sets ManualArc, ring 2 nothing more, ring 12 hides
// lblSolarArcTemp). The main window's picture markers are not accepted.
DropRoute DialPictureDrop(DoubleDialRecord& d, const shell::ControlPayload& source, double dialDegrees);

// The SpecialPoint and UserPoint routes: the formula becomes free-style point i, the
// first slot whose box is empty after trimming (none: nothing, nullopt), dropped at
// picture point (x, y): its value the dial position there, its radius the point's
// distance from the centre, then the box's Enter (FreestyleEnter). The point record
// of a point that turned the pointer comes back (redraw, then SendPointToMain); the
// main wheel then hides its manual point glyph.
std::optional<std::array<QString, 5>> DropMainPointOnPicture(DoubleDialRecord& d, const PointEval& eval,
                                                             const QString& formula, double x, double y);

// The FreestyleMoved route: this dial's free-style glyph i dropped at picture point
// (x, y), centred there. A glyph without formula, or any glyph dropped within 10
// pixels of the left edge, stands as a bare position: parked in #E0E0E0 when its
// left edge is that close, else #F90000 (0..8) or #0000FF (9..17) at the drop's
// radius. A glyph with a formula keeps it and goes back to its value at the drop's
// radius (FreestyleEnter; the point record comes back as there).
std::optional<std::array<QString, 5>> DropOwnFreestyleOnPicture(DoubleDialRecord& d, const PointEval& eval, int i,
                                                                double x, double y, double glyphWidth);

// lblShow(k) / lblShowData(k) DragDrop: this dial's free-style glyph parked under the
// header labels, shown, its point unchanged: k 0 at lblShowData(0)'s left edge, k 1
// with its right edge on lblShowData(1)'s; top 3 pixels below lblShowData(0).
// Rectangles in pixels of the picture. False for any other source (nothing moves).
// (lblMenu's drop is MenuLabelDrop of doubledial_points.h.)
bool HeaderLabelDrop(DoubleDialRecord& d, const shell::ControlPayload& source, int k, const QRectF& lblShowData0,
                     const QRectF& lblShowData1, double glyphWidth);

}  // namespace dials::doubledial
