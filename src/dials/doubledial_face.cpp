/*
 * Draws the double dial's graduated face, tick and scale rings, and pointer onto a canvas, and
 * fills in the positions and captions of the face labels. The sizes are harmonics: a dial of
 * harmonic h spreads 360/h degrees over the full circle, so one dial degree takes h screen
 * degrees. The public drawing functions first reject a harmonic outside the fixed set, then turn a
 * longitude into a screen angle with DialScreenTurn and add their offsets to it; the pointer head
 * is the exception and takes a ready screen angle. Pen width and dotting are canvas state shared
 * by the calls, so code that changes them sets them back.
 */
#include "dials/doubledial_face.h"

#include "engine/angles.h"

#include <cmath>
#include <initializer_list>

namespace dials::doubledial {

namespace {

using wheel::Canvas;
using wheel::Rgb;

Rgb constexpr kSecondaryAxis = 0xFF8080;
Rgb constexpr kDottedAxis = 0xC0C0C0;

// A run of face ticks in hundredths of a dial degree (start..end inclusive),
// counted counter-clockwise (ccw) or clockwise from the zero mark.
struct TickPass {
    bool ccw;
    // The face loop adds step until it passes end, so step must be above zero. {50, 100, 8950}
    // gives 0.5, 1.5 and so on to 89.5 dial degrees.
    int start, step, end;
    // Measured inward from the face radius, so a longer tick covers a shorter one at the same
    // angle.
    int length;
};

// Scales dial degrees to screen degrees on top of a turn already in screen degrees. At harmonic
// 16, 11 dial degrees land at turn + 176 one way and turn + 184 the other.
double FaceAngle(double turn, double harmonic, bool ccw, double dialDegrees) {
    return ccw ? turn + dialDegrees * harmonic : turn + 360.0 - dialDegrees * harmonic;
}

// The lists are static because a returned initializer_list only refers to its elements; those of
// an ordinary local list would be gone when the caller loops over them.
std::initializer_list<TickPass> FacePasses(int h) {
    static const std::initializer_list<TickPass> p1 = {
        {true, 0, 100, 36000, 3}, {true, 500, 1000, 36500, 7}, {true, 0, 1000, 36000, 10},
        {true, 3000, 3000, 33000, 14}};
    static const std::initializer_list<TickPass> p4 = {
        {true, 50, 100, 8950, 3}, {true, 0, 100, 9000, 6}, {true, 500, 500, 9000, 18}};
    static const std::initializer_list<TickPass> p3 = {
        {true, 50, 100, 11950, 3}, {true, 0, 100, 12000, 6}, {true, 500, 500, 12000, 12}};
    static const std::initializer_list<TickPass> p8 = {
        {true, 25, 25, 4500, 3}, {true, 50, 50, 4500, 6}, {true, 100, 100, 4500, 10},
        {true, 500, 500, 4500, 15}};
    static const std::initializer_list<TickPass> p12 = {
        {true, 50, 100, 2950, 4}, {true, 0, 100, 3000, 8}, {true, 25, 25, 3000, 4},
        {true, 50, 50, 3000, 8}, {true, 100, 100, 3000, 12}, {true, 500, 500, 3000, 12}};
    // A 22.5-degree dial has no whole degree opposite zero, so the whole-degree ticks run 0 to 11
    // from the zero mark in both directions instead of once round. The 32 and 48 lists do the same
    // with their own limits.
    static const std::initializer_list<TickPass> p16 = {
        {true, 10, 10, 2250, 3}, {true, 50, 100, 2250, 6}, {true, 0, 100, 1100, 12},
        {false, 0, 100, 1100, 12}};
    static const std::initializer_list<TickPass> p32 = {
        {true, 5, 5, 1125, 3}, {true, 10, 10, 560, 6}, {false, 0, 10, 560, 6},
        {true, 50, 100, 550, 10}, {true, 50, 100, 50, 10}, {false, 50, 100, 550, 10},
        {true, 0, 100, 500, 14}, {false, 0, 100, 500, 14}};
    static const std::initializer_list<TickPass> p48 = {
        {true, 5, 5, 750, 3}, {true, 10, 10, 370, 6}, {false, 0, 10, 370, 6},
        {true, 50, 100, 350, 10}, {true, 50, 100, 50, 10}, {false, 50, 100, 350, 10},
        {true, 0, 100, 300, 14}, {false, 0, 100, 300, 14}};
    switch (h) {
    case 1: return p1;
    case 4: return p4;
    case 3: return p3;
    case 8: return p8;
    case 12: return p12;
    case 16: return p16;
    case 32: return p32;
    case 48: return p48;
    default: return {};
    }
}

// Each offset is at least as long as the longest face tick of its size, which keeps the labels
// inside the graduation.
int LabelOffset(int h) {
    switch (h) {
    case 1: return 14;
    case 4: return 18;
    case 8: return 15;
    case 16: return 12;
    case 32: return 15;
    case 3: return 12;
    case 12: return 12;
    case 48: return 15;
    default: return 0;
    }
}

// The 360-degree graduation shared by the tick ring and the scale ring.
void Ticks360(Canvas& c, double t, int r, Rgb colour, bool scale) {
    for (int i = 0; i <= 360; ++i) c.Radial(i + t, r - 3, r, colour);
    for (int i = 0; i <= 360; i += 10) c.Radial(i + 5 + t, r - (scale ? 6 : 7), r, colour);
    for (int i = 0; i <= 360; i += 10) c.Radial(i + t, r - (scale ? 12 : 10), r, colour);
    // The plain tick ring starts at 30, so its zero mark keeps the length 10 of the line above;
    // the scale ring gives zero the full 20.
    for (int i = scale ? 0 : 30; i <= 330; i += 30) c.Radial(i + t, r - (scale ? 20 : 14), r, colour);
}

// Angles passed to tick are already screen degrees, so the loops step by multiples of h. The scale
// flag matters only for h 1.
void TicksOf(Canvas& c, int h, double origin, int r, Rgb colour, bool scale) {
    if (!IsDoubleDialHarmonic(h)) return;
    const double t = DialScreenTurn(origin, h);
    auto tick = [&](double a, int len) { c.Radial(a + t, r - len, r, colour); };
    switch (h) {
    case 1:
        Ticks360(c, t, r, colour, scale);
        break;
    case 4:
        // Half-degree ticks: h / 2 is 2 screen degrees, which is half a dial degree at harmonic 4.
        for (int i = 0; i <= 360 - h / 2; i += h) tick(i + h / 2, 3);
        for (int i = 0; i <= 360; i += h) tick(i, 6);
        for (int i = 0; i <= 360 - 5 * h; i += 5 * h) tick(i + 5 * h, 18);
        break;
    case 8:
        // Steps are arc-seconds of the dial and 1296000 is the full circle in screen arc-seconds.
        // Step 900 is a quarter degree: 8 * 900 = 7200, a tick every 2 screen degrees. The longer
        // ticks come later and cover the shorter ones.
        for (int step : {900, 1800, 3600, 18000}) {
            const int len = step == 900 ? 3 : step == 1800 ? 6 : step == 3600 ? 9 : 12;
            for (int p = h * step; p <= 1296000; p += h * step) tick(p / 3600.0, len);
        }
        break;
    case 16:
        for (int p = h * 360; p <= 1296000; p += h * 360) tick(p / 3600.0, 3);
        for (int i = 0; i <= 360 - h / 2; i += h) tick(i + h / 2, 6);
        for (int i = 0; i <= 180; i += h) tick(i, 12);
        // Counted back from 360 because 360 is no multiple of 16: this run stops at 184, while the
        // forward run stops at 176.
        for (int i = 360; i >= 180; i -= h) tick(i, 12);
        break;
    case 32:
        for (int p = h * 180; p <= 1296000; p += h * 180) tick(p / 3600.0, 3);
        for (int p = h * 360; p <= 648000; p += h * 360) tick(p / 3600.0, 6);
        for (int p = 1296000; p >= 648000; p -= h * 360) tick(p / 3600.0, 6);
        for (int i = 0; i <= 180 - h / 2; i += h) tick(i + h / 2, 10);
        for (int i = 360; i >= 180 - h / 2; i -= h) tick(i + h / 2, 10);
        for (int i = 0; i <= 180; i += h) tick(i, 14);
        for (int i = 360; i >= 180; i -= h) tick(i, 14);
        break;
    default:  // 3, 12 and 48 have no tick ring
        break;
    }
}

}  // namespace

// The comparison is exact, so a value that passes converts to int without loss; a fraction or NaN
// fails.
bool IsDoubleDialHarmonic(double harmonic) {
    for (int h : {1, 4, 8, 16, 32, 3, 12, 48})
        if (harmonic == h) return true;
    return false;
}

// Reduces a longitude to the dial's span and stretches it to screen degrees. At harmonic 4, 100
// degrees is 360000 arc-seconds, modulo 324000 leaves 36000, and times 4 that is 40. An
// unsupported harmonic or a non-finite angle gives 0.
double DialScreenTurn(double angleDegrees, double harmonic) {
    if (!IsDoubleDialHarmonic(harmonic) || !std::isfinite(angleDegrees)) return 0;
    const int64_t span = engine::RoundHalfEven64(1296000.0 / harmonic);
    const int64_t a = engine::RoundHalfEven64(angleDegrees * 3600.0);
    // The remainder keeps the sign of a, so a negative angle gives a negative turn: -10 degrees at
    // harmonic 4 becomes -40.
    return double(a % span) * harmonic / 3600.0;
}

void DrawDialFace(Canvas& canvas, FaceLabels& labels, double harmonic, double turnDegrees, int radius,
                  Rgb colour, double fontPoints) {
    // Sizes use different label slots, so all are hidden first; otherwise labels of the previous
    // size would stay. This also clears them for an unsupported harmonic.
    for (auto& l : labels) l.visible = false;
    if (!IsDoubleDialHarmonic(harmonic)) return;
    const int h = int(harmonic);
    const double t = DialScreenTurn(turnDegrees, harmonic);
    const int r = radius;

    canvas.CentreCircle(r - 6, colour);
    if (h == 4) canvas.CentreCircle(r - 12, colour);

    for (const TickPass& p : FacePasses(h))
        for (int s = p.start; s <= p.end; s += p.step)
            canvas.Radial(FaceAngle(t, harmonic, p.ccw, s / 100.0), r - p.length, r, colour);

    const double labelRadius = r - engine::RoundHalfEven(LabelOffset(h) + fontPoints);
    // Slot k, the printed caption and the dial position s are separate, since captions may fall
    // while positions rise. Slots up to 29 are used, by harmonic 12.
    auto label = [&](int k, int caption, bool ccw, double s) {
        FaceLabel& l = labels[size_t(k)];
        l.visible = true;
        l.centre = wheel::WheelPoint(FaceAngle(t, harmonic, ccw, s), labelRadius, canvas.side / 2);
        l.shiftX = h == 1 ? 1 : 0;
        l.shiftY = h == 1 ? 2 : 0;
        l.caption = QString::number(caption);
    };
    switch (h) {
    case 1:
        for (int k = 1; k <= 11; ++k) label(k, 30 * k, true, 30 * k);
        break;
    case 4:
        for (int k = 1; k <= 9; ++k) label(k, 5 * k, true, 5 * k);
        // Captions climb to 45 at the middle and fall again: slot 10 stands at 50 degrees and
        // reads 40. Slot 9 is set by both loops with the same values.
        for (int k = 9; k <= 17; ++k) label(k, 90 - 5 * k, true, 5 * k);
        break;
    case 3:
        for (int k = 1; k <= 12; ++k) label(k, 5 * k, true, 5 * k);
        for (int k = 12; k <= 23; ++k) label(k, 120 - 5 * k, true, 5 * k);
        break;
    case 8:
        for (int k = 1; k <= 4; ++k) label(k, 5 * k, true, 5 * k);
        for (int k = 5; k <= 8; ++k) label(k, 5 * (k - 4), false, 5 * (k - 4));
        break;
    case 12:
        for (int k = 1; k <= 15; ++k) label(k, k, true, k);
        for (int k = 15; k <= 29; ++k) label(k, 30 - k, true, k);
        break;
    default: {  // 16, 32, 48: whole degrees both ways from the zero mark
        const int n = h == 16 ? 11 : h == 32 ? 5 : 3;
        for (int k = 0; k < n; ++k) label(k, k + 1, true, k + 1);
        // The clockwise labels start at slot 11 for all three sizes, just after the 11
        // counter-clockwise slots that harmonic 16 needs.
        for (int k = 11; k < 11 + n; ++k) label(k, k - 10, false, k - 10);
        break;
    }
    }
}

void DrawDialTicks(Canvas& canvas, double harmonic, double originDegrees, int radius, Rgb colour) {
    if (!IsDoubleDialHarmonic(harmonic)) return;
    TicksOf(canvas, int(harmonic), originDegrees, radius, colour, false);
}

void DrawScaleRing(Canvas& canvas, double originDegrees, int radius, Rgb colour, int dialSize) {
    if (!IsDoubleDialHarmonic(dialSize)) return;
    if (dialSize == 1) {
        // With the scale tick lengths 6, 12 and 20, the first two circles lie one unit inside the
        // ends of their ticks and the third touches the ends of the longest.
        canvas.CentreCircle(radius - 7, colour);
        canvas.CentreCircle(radius - 13, colour);
        canvas.CentreCircle(radius - 20, colour);
    }
    TicksOf(canvas, dialSize, originDegrees, radius, colour, dialSize == 1);
}

void DrawPointer(Canvas& canvas, double harmonic, double angleDegrees, const PointerFrame& f) {
    if (!IsDoubleDialHarmonic(harmonic)) return;
    const int h = int(harmonic);
    const double t = DialScreenTurn(angleDegrees, harmonic);
    // The other chart's reach takes precedence over that of the arc rings when both flags are set.
    const int reach = f.otherChart ? f.reach7 : f.arcRings ? f.reach5 : f.reach1;
    const bool inner = f.ring360 && f.ring360Inner;
    auto line = [&](double a, double from, double to, Rgb c) {
        // Subtracting an orb near the zero mark can go negative: with t 2 and h 4, -2 becomes 358.
        if (a < 0) a += 360;
        canvas.Radial(a, from, to, c);
    };

    // Orb lines one dial degree (half a degree on the finest dials) either side.
    if (h == 3 || h == 4) {
        for (int i : {0, 90, 180, 270, 360}) line(t + i + h, 0, reach, f.orbLine[0]);
        for (int i : {0, 90, 180, 270, 360}) line(t + i - h, 0, reach, f.orbLine[0]);
    } else if (h == 8 || h == 12 || h == 16) {
        const double from = inner ? f.inner360 : 0;
        // These sizes get orb lines only about the pointer and its opposite, not about the cross
        // axes as on 3 and 4. The 360 entry repeats the angle of 0.
        for (int i : {0, 180, 360}) line(t + i + h, from, reach, f.orbLine[0]);
        for (int i : {0, 180, 360}) line(t + i - h, from, reach, f.orbLine[0]);
        if (f.secondOrbs) {
            for (int i : {0, 180, 360}) line(t + i + 2 * h, from, reach, f.orbLine[1]);
            for (int i : {0, 180, 360}) line(t + i - 2 * h, from, reach, f.orbLine[1]);
        }
    } else if (h == 32 || h == 48) {
        for (int i : {0, 180, 360}) line(t + i + h / 2.0, 0, reach, f.orbLine[0]);
        for (int i : {0, 180, 360}) line(t + i - h / 2.0, 0, reach, f.orbLine[0]);
    }

    // Axes.
    if (h == 1 || h == 3 || h == 4) {
        for (int i : {0, 90, 180, 270}) line(t + i, 0, reach, f.pointer);
        if (h == 4) {
            // On the 90-degree dial, 120 and 240 screen degrees are 30 and 60 dial degrees.
            for (int i : {120, 240}) line(t + i, 0, reach, kSecondaryAxis);
        } else {
            for (int i : {45, 135, 225, 315}) line(t + i, 0, reach, kSecondaryAxis);
        }
        if (h == 1) {
            for (int k = 0; k < 8; ++k) {
                canvas.dotted = true;
                line(t + 22.5 + 45 * k, 0, reach, kDottedAxis);
                canvas.dotted = false;
            }
        }
    } else if (inner) {
        // A pen 10 wide on a circle of radius 5 covers everything from the centre to radius 10,
        // which blanks the hub before the small cross is drawn. The width must return to 1 or the
        // axes would be thick.
        canvas.Pen(10);
        canvas.CentreCircle(5, wheel::colour::White);
        canvas.Pen(1);
        for (int k = 0; k < 4; ++k) {
            // Each axis is split in two, a stub out to 20 and a line from inner360 outward, so the
            // inner 360-degree ring between them is not crossed.
            line(t + 90 * k, f.inner360, reach, f.pointer);
            line(t + 90 * k, 0, 20, f.pointer);
            canvas.CentreCircle(10, f.pointer);
        }
    } else {
        for (int i : {0, 90, 180, 270}) line(t + i, 0, reach, f.pointer);
    }
    DrawPointerHead(canvas, t, f);
}

// Draws a four-line arrowhead with its tip on headRadius. The angle is in screen degrees, already
// passed through DialScreenTurn, and must not be scaled again.
void DrawPointerHead(Canvas& canvas, double a, const PointerFrame& f) {
    const int r = f.headRadius;
    const double w = f.ringWidth;
    double b = w;
    if (r <= 250) {
        // Smaller dials get a head that is narrower than the ring: with r 190 and ringWidth 40, b
        // is 34.
        b = r >= 200 ? w * 0.95 : r >= 180 ? w * 0.85 : r >= 150 ? w * 0.75
          : r >= 125 ? w * 0.65 : r >= 100 ? w * 0.55 : w * 0.45;
    }
    // The barbs lie deeper than the notch, which gives the swept-back shape. With r 190, b 34 and
    // no arc rings, e is 161 and n is 168.
    const int e = engine::RoundHalfEven(r - (f.arcRings ? 0.9 : 0.85) * b);
    const int n = engine::RoundHalfEven(r - (f.arcRings ? 0.75 : 0.65) * b);
    int g = engine::RoundHalfEven(0.85 * b * 0.075);
    if (g < 3) g = 3;
    // Together with the minimum of 3 above, this limits the half-width of the head to 3 or 4
    // screen degrees.
    const int o = g < 5 ? g : 4;
    const double c = canvas.side / 2;
    const wheel::Pt tip = wheel::WheelPoint(a, r, c);
    const wheel::Pt notch = wheel::WheelPoint(a, n, c);
    const wheel::Pt left = wheel::WheelPoint(a + o, e, c);
    const wheel::Pt right = wheel::WheelPoint(a - o, e, c);
    canvas.Line(tip, left, f.pointer);
    canvas.Line(tip, right, f.pointer);
    canvas.Line(notch, left, f.pointer);
    canvas.Line(notch, right, f.pointer);
    canvas.Pen(1);
}

}  // namespace dials::doubledial
