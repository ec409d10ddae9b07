#pragma once
// The faces behind the glyph rings of the main chart picture: the house wheel with
// its degree scale (the 360-degree wheel), the chart-wheel face, the plain dial
// background and the harmonic and solar-arc dial faces; the choice among them and
// the face angle every face is drawn at.
//
// Face angles are degrees (ecliptic longitude on the 360-degree wheel). Every face
// draws into WheelState::picStar and sets the face controls (sign images, house
// numbers, aspect marks, dial captions) it shows or hides.
#include "wheel/glyphplace.h"

namespace wheel {

// Clears the picture and draws the face for the current mode at p (p is first
// brought into 0..360); writes FaceAngle and the readouts lblAngleO(0), (1).
void DrawWheelBackground(WheelContext c, double& p);
// The face, then the radix glyph ring and, while the transit ring is on, the
// transit ring.
void RotateAndRedrawWheel(WheelContext c, double p);
// The light redraw while the user drags: FaceAngle stays.
void ShowMouseAngle(WheelContext c, double p);
void DrawDialPointer(WheelContext c, double p);

void DrawChartWheel(WheelContext c, double p);
void DrawPlainDialBackground(WheelContext c, double p);
void DrawDegreeScale(WheelContext c, double p);
void DrawCuspScale(WheelContext c, double p);
void DrawPlot72(WheelContext c, double p);
void DrawHouseWheel(WheelContext c, double p, int houseListFocus);
void DrawZodiacRing(WheelContext c);
void DrawZodiacLines(WheelContext c);
void PlaceHouseLabels(WheelContext c, int ring);
void DrawDialFace(WheelContext c, double p);

// Captions of the dial: lblPersession(4) and (5); false when the mode has none.
bool DialCaptions(const engine::ChartState& chart, double harmonic, int dialMode, QString& name,
                  QString& span);

// Whether the house wheel shows the real cusps for a house system list index and
// the focused ring * 100 + factor.
bool UsesRealCusps(int listIndex, int houseListFocus);

// The caption of lblHouseSystem after a choice in cboHouseSystem: the list text
// followed by " Houses" (a text ending in a blank keeps it); empty out of range.
QString HouseSystemCaption(int listIndex);

// The tick steps of a dial's graduation: zodiacal minutes and tick lengths.
struct TickStep {
    int minutes;
    int length;
};
std::vector<TickStep> DialTickSteps(double harmonic);

}  // namespace wheel
