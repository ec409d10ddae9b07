#pragma once
// The chart picture as plain data: a square of `side` units (500 for the main wheel)
// with the wheel centre in its middle (250, 250), a persistent list of drawing
// operations (kept until the face is cleared) and the geometry rule every wheel
// drawing shares.
//
// Angles are drawn degrees: 0 straight up, growing counter-clockwise (90 left,
// 180 down, 270 right). Pen widths are picture units and scale with the picture.
#include <QString>
#include <cstdint>
#include <vector>

namespace wheel {

using Rgb = uint32_t;   // 0xRRGGBB

namespace colour {
constexpr Rgb LightGrey = 0xE0E0E0;
constexpr Rgb Silver = 0xC0C0C0;
constexpr Rgb Grey = 0x808080;
constexpr Rgb LightBlue = 0x8080FF;
constexpr Rgb Orange = 0xFFB946;
constexpr Rgb Violet = 0xC0C0FF;
constexpr Rgb Red = 0xF90000;
constexpr Rgb Green = 0x008000;
constexpr Rgb Blue = 0x0000FF;
constexpr Rgb Rose = 0xFF8080;
constexpr Rgb White = 0xFFFFFF;
constexpr Rgb Black = 0x000000;
constexpr Rgb CreamBand = 0xFFFFEC;
constexpr Rgb CreamRim = 0xFFFFDD;
constexpr Rgb LavenderBand = 0xF2F2F9;
constexpr Rgb PaleBlueRim = 0xDDEFF7;
constexpr Rgb Magenta = 0xFF00FF;
constexpr Rgb DarkGrey = 0x404040;
}  // namespace colour

// Colour numbers of the drawing tables (red + 256 green + 65536 blue) as Rgb.
inline Rgb FromColourNumber(int32_t n) {
    return Rgb((n & 0xFF) << 16 | (n & 0xFF00) | ((n >> 16) & 0xFF));
}

struct Pt {
    double x = 0, y = 0;
    bool operator==(const Pt&) const = default;
};

// x = c - r sin a, y = c - r cos a about the centre (c, c) of the picture: each
// coordinate is r - r sin a (or cos) rounded half to even, then shifted by c - r,
// so whole radii about a whole centre give whole points.
Pt WheelPoint(double angleDegrees, double radius, double centre = 250);

// The span of a dial in whole arc-seconds, round(1296000 / H); 0 when H cannot
// fold (zero, negative, not finite or so large that the span rounds to 0).
int32_t DialSpanOf(double harmonic);
// Drawn angle in degrees of a longitude (arc-seconds) on a face of harmonic H:
// (lambda mod span) * H / 3600. A harmonic without a span (an arc dial whose arc
// makes a zero modulus) draws as the 360-degree wheel instead of dividing by zero.
double DialAngleDeg(int64_t longitude, double harmonic);
// The face angle p (degrees) carried to the drawn circle the same way, both
// operands rounded to whole arc-seconds first; p itself on the 360-degree wheel.
double DrawnFaceAngle(double p, double harmonic);

enum class OpKind { Line, Circle, Dot, Text };

struct DrawOp {
    OpKind kind = OpKind::Line;
    Pt a, b;            // Line: ends; Circle, Dot, Text: a is the centre / position
    double radius = 0;  // Circle; a circle of radius 0 with a wide pen is a filled disc
    Rgb colour = 0;
    double pen = 1;
    bool dotted = false;
    QString text;       // Text: the glyph text printed at a
    bool operator==(const DrawOp&) const = default;
};

// The persistent drawing of the picture. Drawing adds; only Clear removes.
struct Canvas {
    double side = 500;  // the square's side in units; the centre stands at side / 2
    std::vector<DrawOp> ops;
    double pen = 1;
    bool dotted = false;
    int clears = 0;     // how often the face was cleared (a repaint count for the widget)

    void Clear() { ops.clear(); ++clears; }
    void Line(Pt a, Pt b, Rgb c) { ops.push_back({OpKind::Line, a, b, 0, c, pen, dotted, {}}); }
    // A radial line at one angle from radius r1 to r2.
    void Radial(double angle, double r1, double r2, Rgb c) {
        Line(WheelPoint(angle, r1, side / 2), WheelPoint(angle, r2, side / 2), c);
    }
    void Circle(Pt centre, double r, Rgb c) { ops.push_back({OpKind::Circle, centre, {}, r, c, pen, dotted, {}}); }
    void CentreCircle(double r, Rgb c) { Circle({side / 2, side / 2}, r, c); }
    // A single point drawn with the current pen width (a round spot of that size).
    void Dot(Pt p, Rgb c) { ops.push_back({OpKind::Dot, p, {}, 0, c, pen, false, {}}); }
    void Text(Pt p, const QString& t, Rgb c) { ops.push_back({OpKind::Text, p, {}, 0, c, pen, false, t}); }
    // Pen width for the lines that follow, then back to 1 when the caller says.
    void Pen(double w) { pen = w; }
};

}  // namespace wheel
