#pragma once
// The chart picture's own mouse, keys and pop-up menu: a left drag turns the wheel by
// the angle swept around the centre, a left click turns it to the clicked angle
// (Shift: and enters that angle as a formula), Shift with a left drag turns the
// directed ring (changes the direction arc), the middle button lays two measuring
// legs through the centre symmetric about the dial pointer, the arrow keys open and
// close them, and control keys jump to lunations, returns and direction methods.
//
// Points are picture units (0..500, centre 250, 250); angles are degrees on the
// drawn circle, counter-clockwise from the top. What belongs to other owners (the
// pop-up menu, the formula box, the chart moments, the slider's focus) goes through
// the interface PictureMouseHooks, which the window implements.
#include "wheel/charttables.h"
#include "wheel/glyphplace.h"

#include <QString>
#include <array>

namespace wheel {

struct PictureMouseState {
    bool DialDragActive = false;
    double DragStartAngle = 0;
    bool hasLastPoint = false;
    Pt LastMousePoint{};
    // The dial pointer at the press, on the drawn circle (FaceAngle stays the
    // longitude the face was drawn at, so later repaints and legs read it unchanged).
    double PressPointer = 0;
    double PointerAngle = 0;
    // The angle swept since the press, at full precision; lblAngleO(2) shows it rounded.
    double DragTurn = 0;
    std::array<double, 2> LegAngles{};
    bool ArcDragActive = false;
    engine::Angle ArcAtPress = 0;
    bool customPointer = false;   // the drag pointer is up (else the arrow)
};

class PictureMouseHooks {
public:
    virtual ~PictureMouseHooks() = default;
    virtual void PopupMenu() = 0;                           // mnuPopUpType at the mouse
    virtual void EnterFormula(const QString& text) = 0;     // txtFormula and Enter
    virtual void FocusSliderDay() = 0;
    virtual void StopToolTipTimer() = 0;                    // Timer1(3)
    virtual void HidePointToolTips() = 0;                   // the formula points' tip labels
    virtual void SetWheelPressPending(bool pending) = 0;
    virtual void PositionsChanged() = 0;                    // the grids and the arc label changed
    virtual void ShowSeasonChart(int season) = 0;           // 0 spring .. 3 winter
    virtual void ShowNewMoon() = 0;
    virtual void ShowFullMoon() = 0;
    virtual void ShowSolarReturn() = 0;
    virtual void ShowLunarReturn() = 0;
    virtual void DirectionMenu(int item) = 0;               // mnuDirection(item)
    virtual void TransitMenu(int item) = 0;                 // mnuDoungType(item)
    virtual void ShowDailyArc() = 0;                        // frmDailyArc
    virtual void ShowFormulaListing() = 0;                  // frmMidpoint
};

// The dial pointer on the drawn circle of a face drawn at longitude r (degrees):
// (round(r * 3600) mod round(1296000 / harmonic)) * harmonic / 3600.
double DialPointer(double r, double harmonic);
// Angle of a picture point around the centre (AngleOfPoint about 250).
double PictureAngle(double x, double y);

// Buttons: 1 left, 2 right, 4 middle (the mask of several in a move); shift: 1 Shift,
// 2 Ctrl, 4 Alt.
void picStar_MouseDown(WheelContext c, PictureMouseState& s, int button, int shift, double x, double y,
                       PictureMouseHooks& hooks);
void picStar_MouseMove(WheelContext c, ChartTables& tables, PictureMouseState& s, int buttons, int shift, double x,
                       double y, PictureMouseHooks& hooks);
void picStar_MouseUp(WheelContext c, PictureMouseState& s, int button, int shift, double x, double y,
                     PictureMouseHooks& hooks);
// The click of the bare picture: the glyph aspect lines and their signs go.
void picStar_Click(WheelContext c, PictureMouseHooks& hooks);
// KeyDown with the old key codes (37 Left, 38 Up, 39 Right, 40 Down).
void picStar_KeyDown(WheelContext c, PictureMouseState& s, int key, int shift, PictureMouseHooks& hooks);
// KeyPress character codes 13, 14, 15, 16, 17, 23; others do nothing.
void picStar_KeyPress(WheelContext c, int code, PictureMouseHooks& hooks);
// mnuPopUp(index) chosen; separators and unknown indices do nothing.
void mnuPopUp_Click(WheelContext c, PictureMouseState& s, int index, PictureMouseHooks& hooks);

// Turns the directed ring during a Shift + left drag: the arc at the press plus the
// angle swept (full precision), kept in 0..1295999; the directed positions, their
// dial cells, reflections and midpoints follow, the directed column of the position
// grids is emptied and row 0 shows the arc, and the directed glyphs are spread again.
// Only ring 2's tables are written.
void RotateDialArc(WheelContext c, ChartTables& tables, PictureMouseState& s);
// The caption lblSolarArc shows while the arc is turned by the mouse.
QString TurnedArcCaption(engine::Angle arc);

// The measuring legs LineLeg(0..1) at the angles in LegAngles, shown.
void DrawLegs(WheelState& w, const PictureMouseState& s);

// The hit list's label after the personal-point menu chose factor code `code`: the
// code and "=" replace the first three characters of a label that already holds "=",
// else go before the label.
QString PersonalPointLabel(const QString& label, const QString& code);

}  // namespace wheel
