#pragma once
// The double dial's graduation drawn into the dial picture's drawing list: the
// numbered face turned to the pointer, the tick rings along ring boundaries, the
// 360-degree scale ring, and the pointer with its orb lines and arrowhead.
//
// Inputs are plain values (harmonic, radii, colours, option flags); the window
// takes them from its record and ring layout. Screen angles are degrees, 0 at the
// top of the picture and growing counter-clockwise; the picture's centre is
// canvas.side / 2. Only the eight dial harmonics (1, 4, 8, 16, 32, 3, 12, 48)
// draw anything: any other value (0 before the dial data is loaded) draws nothing.
#include "wheel/canvas.h"

#include <QString>
#include <array>

namespace dials::doubledial {

// One of the eight harmonics of the dial-size table.
bool IsDoubleDialHarmonic(double harmonic);

// The screen angle of a dial angle t (degrees) on the dial of harmonic H:
// (round(t * 3600) mod round(1296000 / H)) * H / 3600, halves to even and the
// remainder keeping the dividend's sign (so -10 on the 45-degree dial is -80).
// 0 for a harmonic outside the table.
double DialScreenTurn(double angleDegrees, double harmonic);

// A face number (lblHouse(k)): shown or not, the point its centre goes to, the
// extra shift of the 360-degree dial (one pixel right, two down) and its caption.
struct FaceLabel {
    bool visible = false;
    wheel::Pt centre;
    int shiftX = 0, shiftY = 0;
    QString caption;
    bool operator==(const FaceLabel&) const = default;
};
using FaceLabels = std::array<FaceLabel, 31>;

// The numbered face at radius R, its zero mark at the turn angle. Every label is
// hidden first; fontPoints is the current font size of lblHouse(0).
void DrawDialFace(wheel::Canvas& canvas, FaceLabels& labels, double harmonic, double turnDegrees,
                  int radius, wheel::Rgb colour, double fontPoints);

// The tick ring of the dial of harmonic H along the boundary of the given radius,
// its zero mark at the origin angle (degrees of the dial).
void DrawDialTicks(wheel::Canvas& canvas, double harmonic, double originDegrees, int radius,
                   wheel::Rgb colour);

// The same graduation for a given dial size; size 1 draws the heavier 360-degree
// scale (three circles, ticks 3, 6, 12 and 20 long, a long tick at 0 too).
void DrawScaleRing(wheel::Canvas& canvas, double originDegrees, int radius, wheel::Rgb colour,
                   int dialSize);

// What the pointer needs of the dial: the ring radii, the band width, the ticked
// ring groups and the colours.
struct PointerFrame {
    int headRadius = 0;      // DialRingRadius entry 0: the arrowhead's tip
    double ringWidth = 0;    // DialLayout entry 1: the band width
    int reach1 = 0;          // DialRingRadius entries 1, 5, 7 and 9
    int reach5 = 0;
    int reach7 = 0;
    int inner360 = 0;
    bool arcRings = false;   // CheckCircle(2)
    bool otherChart = false; // CheckCircle(5)
    bool secondOrbs = false; // CheckCircle(13)
    bool ring360 = false;    // CheckCircle(14)
    bool ring360Inner = false;  // CheckCircle(15)
    wheel::Rgb pointer = 0;                // PointerColour
    std::array<wheel::Rgb, 2> orbLine{};   // PointerLineColour(0..1)
};

// The pointer at a dial angle (degrees): orb lines, axes, then the arrowhead.
void DrawPointer(wheel::Canvas& canvas, double harmonic, double angleDegrees, const PointerFrame& f);
// The notched arrowhead at a screen angle, tip on headRadius; leaves the pen at 1.
void DrawPointerHead(wheel::Canvas& canvas, double screenAngle, const PointerFrame& f);

}  // namespace dials::doubledial
