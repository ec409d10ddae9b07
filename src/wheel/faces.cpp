/*
 * Draws the backgrounds of the chart picture on picStar and shows, hides or places the labels and
 * images that belong to them. DrawWheelBackground clears the canvas, reduces the face angle and
 * picks a dial, plain, chart-wheel or house-wheel face; RotateAndRedrawWheel then adds the glyphs,
 * while ShowMouseAngle draws a simpler picture for a dragged angle. The faces share WheelState:
 * ring offset, inset and midpoint-line flag steer the radii, and DrawHouseWheel leaves
 * CuspHousesDrawn for DrawDegreeScale, so those two must run in that order. Wide white strokes
 * blank out earlier drawing, so the order of steps within a face matters too.
 */
#include "wheel/faces.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace wheel {

namespace {
using namespace colour;

// Sums of 360 or more lose 360 once; negatives gain it once.
double Norm(double a) {
    // With one correction the input has to lie from -360 up to 720. A face angle of 350 plus an
    // arm at 270 gives 620 and returns 260, but 725 would come back as 365.
    if (a >= 360) return a - 360;
    if (a < 0) return a + 360;
    return a;
}

Pt Centre() { return {250, 250}; }

// The wheel's labels and images stand one unit right and two down of their point.
void PlaceLabel(Item& item, double angle, double radius) { CentreItem(item, WheelPoint(angle, radius), 1, 2); }

// Both ends are inclusive and an end past the array is cut off. The start must not be negative,
// since it is cast to an unsigned index.
template <size_t N>
void ShowRange(std::array<Item, N>& items, int from, int to, bool shown) {
    for (int i = from; i <= to && i < int(N); ++i) items[size_t(i)].visible = shown;
}

// An arrow of four lines: tip to both wings, notch to both wings.
void Arrow(Canvas& pic, double angle, double tip, double wing, double spread, double notch, Rgb col) {
    // The spread is in degrees, so the head widens with the wing radius. With tip 200, wing 180
    // and notch 186 the wings lie 6 units nearer the centre than the notch, which gives the head
    // its swept-back shape.
    const Pt t = WheelPoint(Norm(angle), tip);
    const Pt w1 = WheelPoint(Norm(angle - spread), wing);
    const Pt w2 = WheelPoint(Norm(angle + spread), wing);
    const Pt n = WheelPoint(Norm(angle), notch);
    pic.Line(t, w1, col);
    pic.Line(t, w2, col);
    pic.Line(n, w1, col);
    pic.Line(n, w2, col);
}

// The pointer's arrow while the user drags on a dial: tip to both wings and a
// bar between the wings, at pen 2.
void DragArrow(Canvas& pic, double angle, double tip, double wing, double spread) {
    pic.Pen(2);
    const Pt t = WheelPoint(Norm(angle), tip);
    const Pt w1 = WheelPoint(Norm(angle - spread), wing);
    const Pt w2 = WheelPoint(Norm(angle + spread), wing);
    pic.Line(t, w1, Grey);
    pic.Line(t, w2, Grey);
    pic.Line(w1, w2, Grey);
    pic.Pen(1);
}

// A wide pen turns the circle into a band reaching half the pen to both sides: pen 128 at radius
// 135 covers 71 to 199, and pen 40 at 179 covers 159 to 199. The faces use this in white to blank
// a zone. The pen goes back to 1, which the hairlines drawn afterwards count on.
void Ring(Canvas& pic, double pen, double radius, Rgb col) {
    pic.Pen(pen);
    pic.CentreCircle(radius, col);
    pic.Pen(1);
}

// The circle has radius 0, so the pen width is the diameter of the filled disc: pen 398 blanks
// everything out to radius 199.
void Disc(Canvas& pic, double pen, Rgb col) {
    pic.Pen(pen);
    pic.CentreCircle(0, col);
    pic.Pen(1);
}

// A spot: a point of pen 4 and a circle of radius 2.
void Spot(Canvas& pic, double angle, double radius, Rgb col) {
    pic.Pen(4);
    const Pt p = WheelPoint(Norm(angle), radius);
    pic.Dot(p, col);
    pic.Circle(p, 2, col);
    pic.Pen(1);
}

// Leaves the pen at 1, so a caller in the middle of pen-2 work has to set its pen again
// afterwards.
void CentreDot(Canvas& pic, double dotPen, double circlePen, double circleRadius) {
    pic.Pen(dotPen);
    pic.Dot(Centre(), Grey);
    pic.Pen(circlePen);
    pic.CentreCircle(circleRadius, Grey);
    pic.Pen(1);
}

// Wraps the angle, so the faces can pass sums such as p + 270 directly, within the range Norm can
// correct.
void Radial(Canvas& pic, double angle, double r1, double r2, Rgb col) { pic.Radial(Norm(angle), r1, r2, col); }

// Ticks every step degrees from p to p + 360 inclusive. A redraw at one face angle
// draws the same ticks again (over a thousand radials with the 1-degree rings), so
// the ends of a ring's ticks are computed once per angle, step and radii and reused.
void TickRing(Canvas& pic, double p, int stepDegrees, double r1, double r2) {
    // The doubles are compared exactly, so a face angle that differs by the smallest amount counts
    // as a new ring.
    struct Key {
        double p;
        int step;
        double r1, r2;
        bool operator==(const Key&) const = default;
    };
    struct Ring {
        Key key;
        std::vector<std::pair<Pt, Pt>> ticks;
    };
    // One cache per thread, so no lock is needed. Reuse holds as long as WheelPoint depends on
    // nothing but angle and radius; if the wheel's geometry ever becomes variable, it has to enter
    // the key.
    static thread_local std::vector<Ring> known;
    const Key key{p, stepDegrees, r1, r2};
    auto it = std::find_if(known.begin(), known.end(), [&](const Ring& r) { return r.key == key; });
    if (it == known.end()) {
        // The entry stored first is dropped, however recently it was used. DrawScaleTicks asks for
        // at most nine rings at one angle, so 24 entries hold two full angles and part of a third.
        if (known.size() >= 24) known.erase(known.begin());
        Ring ring{key, {}};
        // The step must be positive or the loop would not end. Both 0 and 360 are included, so a
        // 5-degree ring has 73 ticks with the last on top of the first.
        for (int k = 0; k <= 360; k += stepDegrees) {
            const double a = Norm(p + k);
            ring.ticks.emplace_back(WheelPoint(a, r1), WheelPoint(a, r2));
        }
        known.push_back(std::move(ring));
        // Erasing and appending invalidate the iterator, so it is taken afresh from the new last
        // entry.
        it = known.end() - 1;
    }
    for (const auto& [a, b] : it->ticks) pic.Line(a, b, Silver);
}

// Lengths are radii from the centre and spread is in degrees. An arm runs from the centre to arm,
// and its outer piece between arm and notch. The shaft is set and read by the cusp scale; the
// other faces leave it at 0.
struct Pointer {
    double arm, tip, wing, spread, notch, shaft = 0;
};

// The pointer while midpoint lines keep the centre free, in its two forms. At the
// rim: short pen-2 arms from 200 to 186, the rim arrow, a hairline to it and the
// centre mark; the faces differ only in the centre mark and the side stubs.
struct CentreMark {
    double dotPen, circlePen, circleRadius, stub;
};
void DrawRimPointer(Canvas& pic, double q, const CentreMark& m) {
    pic.Pen(2);
    for (int k = 0; k < 360; k += 90) Radial(pic, q + k, 200, 186, Grey);
    Arrow(pic, q, 200, 180, 2, 186, Grey);
    pic.Pen(1);
    Radial(pic, q, 0, 200, Grey);
    CentreDot(pic, m.dotPen, m.circlePen, m.circleRadius);
    // CentreDot has put the pen back to 1, so it is set to 2 again for the opposite arm and the
    // stubs.
    pic.Pen(2);
    Radial(pic, q + 180, 0, 200, Grey);
    Radial(pic, q + 90, 0, m.stub, Grey);
    Radial(pic, q + 270, 0, m.stub, Grey);
    pic.Pen(1);
}
// Inside: every arm from its radius to the notch, the arrow (tip, wing, notch as
// given), a hairline to the arm radius, the small centre mark and stubs.
void DrawInnerPointer(Canvas& pic, double q, const Pointer& ptr, double tip, double wing, double notch) {
    // The short arm pieces use the pointer's own notch, while the arrow uses the notch passed in.
    // DrawDialFace passes different values for the two when an inset is in force.
    for (int k = 0; k < 360; k += 90) Radial(pic, q + k, ptr.arm, ptr.notch, Grey);
    Arrow(pic, q, tip, wing, ptr.spread, notch, Grey);
    Radial(pic, q, 0, ptr.arm, Grey);
    CentreDot(pic, 5, 1, 3);
    pic.Pen(2);
    Radial(pic, q + 180, 0, 120, Grey);
    Radial(pic, q + 90, 0, 10, Grey);
    Radial(pic, q + 270, 0, 10, Grey);
    pic.Pen(1);
}
}  // namespace

// ---------------------------------------------------------------- choice of face

void DrawWheelBackground(WheelContext c, double& p) {
    WheelState& w = c.w;
    w.picStar.Clear();
    w.picStar.Pen(1);
    w.picStar.dotted = false;
    // The face angle is a longitude: a turn computed from an unreduced position
    // (a directed factor plus its kind's offset, a restored session) can lie past a
    // full circle or below zero, and the readouts show 0 to 360.
    if (p > 360) p = std::fmod(p, 360.0);
    // fmod keeps the sign, hence the added 360: -370 becomes -10 and then 350, while 725 above
    // becomes 5. Exactly 360 passes both tests and stays 360. As p is a reference, the caller's
    // copy is reduced as well.
    if (p < 0) p = std::fmod(p, 360.0) + 360;
    w.lblAngleO[1] = QString::number(p, 'f', 2);
    // Degrees times 3600 gives whole arc seconds for the formatter, so 123.5 becomes 444600.
    w.lblAngleO[0] = engine::FormatDegMin(engine::RoundHalfEven(p * 3600));
    w.FaceAngle = p;
    // The two dial captions are hidden for the other faces; DrawDialFace shows them again.
    w.lblPersession[4].visible = false;
    w.lblPersession[5].visible = false;
    // The order of the tests is the priority: a harmonic above 1 wins over both face flags, and
    // the plain background wins over the chart wheel.
    if (c.chart.DialHarmonic > 1) {
        DrawDialFace(c, p);
    } else if (w.PlainDialBackground) {
        DrawPlainDialBackground(c, p);
    } else if (w.UseChartWheelFace) {
        DrawChartWheel(c, p);
    } else {
        w.AspectCircleMode = 0;
        // Has to come before the degree scale, which reads CuspHousesDrawn and whose marks would
        // otherwise be covered by the white bands.
        DrawHouseWheel(c, p, w.HouseListFocus);
        DrawDegreeScale(c, p);
    }
}

void RotateAndRedrawWheel(WheelContext c, double p) {
    // Must come first because it clears the picture. It also reduces this function's own copy of
    // p. Glyph set 0 then follows in any case, set 1 while the transit ring is on.
    DrawWheelBackground(c, p);
    PlaceGlyphs(c, 0);
    PlaceMirrorGlyphs(c, 0);
    if (ReadRingFlags(c.view).transitOn) {
        PlaceGlyphs(c, 1);
        PlaceMirrorGlyphs(c, 1);
    }
}

void ShowMouseAngle(WheelContext c, double p) {
    WheelState& w = c.w;
    w.picStar.Clear();
    // Adds a single turn and does not reduce larger angles. Unlike DrawWheelBackground, this
    // function does not store the angle in FaceAngle.
    if (p < 0) p += 360;
    w.lblAngleO[1] = QString::number(p, 'f', 2);
    w.lblAngleO[0] = engine::FormatDegMin(engine::RoundHalfEven(p * 3600));
    // The flag is borrowed for the pointer and glyph redraw so that they match the dial or house
    // wheel being shown, and put back at the end. New exits in between must restore it too.
    const bool saved = w.UseChartWheelFace;
    w.UseChartWheelFace = c.chart.DialHarmonic != 1;
    if (c.chart.DialHarmonic != 1) {
        DrawDialPointer(c, p);
    } else {
        DrawHouseWheel(c, p, w.HouseListFocus);
        DrawDegreeScale(c, p);
    }
    RedrawAllGlyphRings(c);
    w.UseChartWheelFace = saved;
}

// Draws just the arms and the pointer, without ticks or captions. There are three forms: without
// midpoint lines the arms run from the centre; with them there is an inner pointer, or a rim
// pointer when Toolbar2Pressed[3] is down and neither radix nor directed ring is on.
void DrawDialPointer(WheelContext c, double p) {
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const bool mlr = w.MidpointLineRedraw;
    if (mlr && w.Toolbar2Pressed[3] && !f.radixOn) {
        w.Line1_6 = false;
        Ring(pic, 128, 135, White);
    }
    // Radius where an arm changes colour: blue inside, grey from there to 200. Under midpoint
    // lines the blue inner part is left out and the grey outer part is drawn whatever rings are
    // on.
    const double a = (f.directedOn || f.radixOn) ? 120 : 180;
    for (int k = 0; k < 360; k += 90) {
        if (!mlr) Radial(pic, p + k, 0, a, LightBlue);
        if (mlr || f.directedOn || f.transitOn) Radial(pic, p + k, a, 200, Grey);
    }
    const double H = c.chart.DialHarmonic;
    if (H == 4 || H == 12) {
        const double r = f.transitOn ? 200 : 120;
        Radial(pic, p + 120, 0, r, LightBlue);
        Radial(pic, p + 240, 0, r, LightBlue);
    }
    const bool inner = f.radixOn || !f.hypo;
    // Arm and notch are 0 because this function reads just tip, wing and spread.
    const Pointer ptr = inner ? Pointer{0, 120, 103, 2, 0} : Pointer{0, 200, 180, 1, 0};
    if (!mlr) {
        Radial(pic, p, 0, ptr.tip, Grey);
        DragArrow(pic, p, ptr.tip, ptr.wing, ptr.spread);
        for (int k = 90; k < 360; k += 90) Radial(pic, p + k, 0, ptr.tip, Grey);
        return;
    }
    if (!w.Toolbar2Pressed[3] || f.radixOn || f.directedOn) {
        pic.Pen(2);
        Radial(pic, p + 90, 0, 10, Grey);
        Radial(pic, p + 270, 0, 10, Grey);
        Radial(pic, p + 180, 0, 120, Grey);
        pic.Pen(1);
        Radial(pic, p, 0, ptr.tip, Grey);
        DragArrow(pic, p, ptr.tip, ptr.wing, ptr.spread);
        CentreDot(pic, 5, 1, 3);
        if (c.chart.DialHarmonic <= 1) w.imgAspect[0].visible = true;
        return;
    }
    // Rim form: pen-2 pieces between 180 and 200 on all four arms, a hairline up to the wing
    // radius 180, and the arrow between 180 and 200.
    pic.Pen(2);
    for (int k = 0; k < 360; k += 90) Radial(pic, p + k, 180, 200, Grey);
    Radial(pic, p + 90, 0, 10, Grey);
    Radial(pic, p + 270, 0, 10, Grey);
    Radial(pic, p + 180, 0, 200, Grey);
    pic.Pen(1);
    Radial(pic, p, 0, 180, Grey);
    DragArrow(pic, p, 200, 180, 1);
    CentreDot(pic, 5, 1, 3);
}

// ---------------------------------------------------------------- chart-wheel face

void DrawChartWheel(WheelContext c, double p) {
    // Lets callers ask for the chart wheel without checking the harmonic first; a dial harmonic
    // gets its dial face.
    if (c.chart.DialHarmonic > 1) {
        DrawDialFace(c, p);
        return;
    }
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    const int inset = w.SecondDirectedInset;
    const bool mlr = w.MidpointLineRedraw;
    const double q = Norm(p);

    w.background = WheelState::Background::Wheel;
    // Set before the blanking steps below, which clear it again when they cover the inner zone.
    // With an offset the flag is not switched on here.
    if (off == 0) w.Line1_6 = true;
    ShowRange(w.imgZodiac, 0, 11, false);
    // Images 0 to 11 and 13 to 20 are alternatives, swapped against each other by the faces; image
    // 12 is left as it stands.
    ShowRange(w.imgZodiac, 13, 20, true);

    if (off > 0 || (!f.radixOn && f.hypo)) {
        w.Line1_6 = false;
        Ring(pic, 128, 135, White);
        pic.CentreCircle(120, LightGrey);
        if (off > 0 || f.transitOn) {
            if (off == 0) {
                Ring(pic, 40, 179, CreamBand);
                pic.CentreCircle(199, CreamRim);
            } else {
                Ring(pic, 35, 181.5, LavenderBand);
                pic.CentreCircle(165, PaleBlueRim);
            }
            // Ticks at 1, 5 and 10 degrees are 2, 5 and 10 units long and end on the rim. The
            // longer ones lie over the shorter ones at shared angles.
            for (int k = 0; k < 360; ++k) Radial(pic, q + k, 198, 200, Silver);
            for (int k = 0; k < 360; k += 5) Radial(pic, q + k, 194, 200, Silver);
            for (int k = 0; k < 360; k += 10) Radial(pic, q + k, 190, 200, Silver);
        }
        if (f.directedOn) {
            for (int k = 0; k < 360; ++k) Radial(pic, q + k, 158, 160, Silver);
            for (int k = 0; k < 360; k += 5) Radial(pic, q + k, 155, 160, Silver);
            for (int k = 0; k < 360; k += 10) Radial(pic, q + k, 152, 160, Silver);
        }
    }
    if (inset > 0) pic.CentreCircle(95, LightGrey);

    if (mlr) {
        if (w.Toolbar2Pressed[3] && !f.radixOn) {
            w.Line1_6 = false;
            Ring(pic, 128, 135, White);
        }
    } else {
        // Halves round to the even number: with an offset of 25 the sum 172.5 becomes 172.
        const double outer = f.transitOn ? 200 : engine::RoundHalfEvenToDouble(160 + off / 2.0);
        for (int j = 0; j < 12; ++j) {
            // Skips 0, 90, 180 and 270 degrees; with the transit ring on, the quadrant arms drawn
            // below already run to the rim there.
            if (f.transitOn && j % 3 == 0) continue;
            Radial(pic, q + 30 * j, 120, outer, Silver);
        }
    }

    // The split radius between the inner part of a line, dropped under midpoint lines, and the
    // outer part, drawn when midpoint lines, the directed or the transit ring ask for it. The
    // quadrant, 45-degree and 22.5-degree lines below all use it.
    const double a = (f.directedOn || f.radixOn) ? off + 120 : 188;
    const bool outerLines = f.directedOn || f.transitOn;
    for (int j = 0; j < 4; ++j) {
        if (!mlr) Radial(pic, q + 90 * j, 0, a, LightBlue);
        if (mlr || outerLines) Radial(pic, q + 90 * j, a, 200, Grey);
    }
    for (int j = 0; j < 4; ++j) {
        if (!mlr) Radial(pic, q + 45 + 90 * j, 0, a, LightBlue);
        if (mlr || outerLines) Radial(pic, q + 45 + 90 * j, a, 200, LightBlue);
    }
    if (w.chkOrb2230) {
        // The dotted style stays on the canvas until reset, so it must be switched off before the
        // pointer is drawn.
        pic.dotted = true;
        for (int j = 0; j < 8; ++j) {
            if (!mlr) Radial(pic, q + 22.5 + 45 * j, 0, a, Orange);
            if (mlr || outerLines) Radial(pic, q + 22.5 + 45 * j, a, 200, Orange);
        }
        pic.dotted = false;
    }
    if (!mlr) ShowRange(w.imgAspect, 0, 7, true);

    const bool rim = off > 0 || (!f.radixOn && !f.directedOn && f.hypo);
    // The inset pulls the inner arrow towards the centre: with 10, the tip goes from 120 to 110,
    // the wings from 102 to 92 and the notch from 108 to 98. The arm radius stays at 120, and the
    // rim form ignores the inset.
    const Pointer ptr = rim ? Pointer{200, 200, 180, 2, 186}
                            : Pointer{120, 120.0 - inset, 102.0 - inset, 3, 102.0 - inset + 6};
    if (!mlr) {
        Radial(pic, q, 0, ptr.arm, Grey);
        if (outerLines) Radial(pic, q, ptr.arm, ptr.notch, Grey);
        pic.Pen(2);
        Arrow(pic, q, ptr.tip, ptr.wing, ptr.spread, ptr.notch, Grey);
        pic.Pen(1);
        for (int k = 90; k < 360; k += 90) {
            Radial(pic, q + k, 0, ptr.arm, Grey);
            if (outerLines || (k == 270 && off > 0)) Radial(pic, q + k, ptr.arm, ptr.notch, Grey);
        }
    } else if (off > 0 || (w.Toolbar2Pressed[3] && !f.radixOn && !f.directedOn)) {
        DrawRimPointer(pic, q, CentreMark{6, 2, 7, 16});
        w.imgAspect[0].visible = true;
    } else {
        DrawInnerPointer(pic, q, ptr, ptr.tip, ptr.wing, ptr.notch);
        w.imgAspect[0].visible = true;
    }
    ShowRange(w.lblAxisD, 0, 5, false);
    // Radius of the aspect images. With no offset and the radix shown, an inset of 25 gives 62.5,
    // which rounds to the even 62.
    const double markRadius = off > 0 ? 142 : f.radixShown ? engine::RoundHalfEvenToDouble(75 - inset / 2.0) : 139;
    // Image j stands 45 * j degrees from the pointer, so image 0 is on the pointer itself. All
    // eight are placed even when just image 0 is to be seen.
    for (int j = 0; j < 8; ++j) PlaceLabel(w.imgAspect[size_t(j)], Norm(q + 45 * j), markRadius);
    ShowRange(w.lblHouse, 1, 12, false);
}

void DrawPlainDialBackground(WheelContext c, double p) {
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    w.background = WheelState::Background::Wheel;
    ShowRange(w.imgZodiac, 0, 11, false);
    ShowRange(w.imgZodiac, 13, 20, true);
    ShowRange(w.imgAspect, 0, 7, false);
    ShowRange(w.lblAxisD, 0, 5, false);
    ShowRange(w.lblHouse, 0, 12, false);
    if (off > 0) {
        Ring(pic, 128, 135, White);
        pic.CentreCircle(120, LightGrey);
    }
    for (int j = 0; j < 12; ++j) Radial(pic, p + 30 * j, off + 120, 200, Silver);
    for (int j = 0; j < 4; ++j) Radial(pic, p + 45 + 90 * j, off + 120, 200, LightBlue);
    if (w.chkOrb2230)
        for (int j = 0; j < 8; ++j) Radial(pic, p + 22.5 + 45 * j, off + 120, 200, Orange);
    // The pen is the disc's diameter. With the radix on, 200 blanks to radius 100 and leaves the
    // lines, which start at 120, untouched; 320 blanks to radius 160; otherwise 398 blanks to 199.
    // It comes last so that it cuts off the inner ends of the lines.
    const bool small = off == 0 && (!f.hypo || f.radixOn || f.directedOn);
    Disc(pic, small ? (f.radixOn ? 200 : 320) : 398, White);
}

// ---------------------------------------------------------------- degree scale

namespace {
// Where the silver ticks of the scale start; the equal-house and the cusp form
// differ only here. They all end on their ring's circle.
struct TickStarts {
    // These are start radii, so a larger number means a shorter tick.
    double radix5, radix10, transit5, transit10;
};

void DrawScaleTicks(WheelContext c, double p, const TickStarts& s) {
    Canvas& pic = c.w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const double off = c.w.RingRadiusOffset;
    // Without this option just the 5- and 10-degree radix ticks are drawn; the single-degree radix
    // ticks and the transit and directed scales depend on it.
    const bool axis45 = c.chart.DefaultAxis45 == 1;
    if (f.radixOn) {
        TickRing(pic, p, 5, s.radix5, off + 120);
        TickRing(pic, p, 10, s.radix10, off + 120);
        if (axis45) TickRing(pic, p, 1, off + 118, off + 120);
    }
    if (f.transitShown && axis45) {
        TickRing(pic, p, 1, 198, 200);
        TickRing(pic, p, 5, s.transit5, 200);
        TickRing(pic, p, 10, s.transit10, 200);
    }
    if (f.directedOn && axis45) {
        TickRing(pic, p, 1, 158, 160);
        TickRing(pic, p, 5, 155, 160);
        TickRing(pic, p, 10, 152, 160);
    }
}

// The 45- and 22.5-degree marks (dots, and lines out to the rim while an outer
// ring is displayed), the pentagon and, under midpoint lines, the hidden labels.
void DrawScaleMarks(WheelContext c, double p, double dotR, double lineR, bool outer) {
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    for (int j = 0; j < 4; ++j) {
        Spot(pic, p + 45 + 90 * j, dotR, Blue);
        if (outer) Radial(pic, p + 45 + 90 * j, lineR, 200, LightBlue);
    }
    if (w.chkOrb2230)
        for (int j = 0; j < 8; ++j) {
            Spot(pic, p + 22.5 + 45 * j, dotR, Grey);
            if (outer) Radial(pic, p + 22.5 + 45 * j, lineR, 200, Orange);
        }
    DrawPlot72(c, p);
    // DrawHouseWheel has shown these labels a moment before, so hiding them has to wait until
    // here, where the midpoint lines need the room.
    if (w.MidpointLineRedraw) {
        ShowRange(w.imgZodiac, 0, 11, false);
        ShowRange(w.lblHouse, 1, 12, false);
    }
}
}  // namespace

void DrawDegreeScale(WheelContext c, double p) {
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    const int inset = w.SecondDirectedInset;
    if (inset > 0) pic.CentreCircle(95, LightGrey);
    // House wheels with real cusps take the cusp form of the scale. The flag comes from the
    // DrawHouseWheel call just before, and the inset circle above is common to both forms.
    if (w.CuspHousesDrawn) {
        DrawCuspScale(c, p);
        return;
    }
    // With no offset the 5-degree radix ticks start at 114 and are 6 long; with an offset they are
    // 5 long. The 10-degree ticks are 10 long in both cases.
    const TickStarts starts{off == 0 ? off + 114.0 : off + 115.0, off + 110.0,
                            (off == 0 && (f.radixOn || f.directedOn)) ? 194.0 : 195.0, 190};
    DrawScaleTicks(c, p, starts);

    const bool innerCross = f.radixOn || f.directedOn || !f.hypo;
    Pointer ptr;
    if (innerCross && off == 0)
        ptr = {120, 120.0 - inset, 102.0 - inset, 3, 108.0 - inset};
    else if (innerCross)
        ptr = {200, 200.0 - inset, 180, 2, 186};
    else
        ptr = {200, 200, 180, 2, 186};
    // Arm j stands at 90 * j degrees from the pointer and answers to the focus kind listed here,
    // so kind 3 is the arm at 90 and kind 1 the one at 270. Kind 4 puts a thin arrow on all four
    // arms, a matching kind a pen-2 arrow on one, and other kinds none.
    static constexpr int kArmKind[4] = {0, 3, 2, 1};
    static constexpr Rgb kArmColour[4] = {Black, Red, Black, Green};
    for (int j = 0; j < 4; ++j) {
        const double a = p + 90 * j;
        Radial(pic, a, ptr.arm, ptr.notch, Grey);
        Radial(pic, a, 0, ptr.arm, kArmColour[j]);
        if (w.FocusFrameKind == 4 || w.FocusFrameKind == kArmKind[j]) {
            pic.Pen(w.FocusFrameKind == kArmKind[j] ? 2 : 1);
            Arrow(pic, a, ptr.tip, ptr.wing, ptr.spread, ptr.notch, kArmColour[j]);
            pic.Pen(1);
        }
    }
    ShowRange(w.lblAxisD, 0, 5, false);
    const bool inner = f.radixOn || f.directedOn || !f.hypo;
    // Dots sit just inside the ring's edge, and the lines to the rim start a few units further out
    // so that they do not run through the dots.
    const double dotR = inner ? off + 117 : 190;
    const double lineR = inner ? off + 121 : 192;
    const bool outer = f.transitShown || f.directedShown;
    if (outer)
        for (int j = 0; j < 4; ++j) Radial(pic, p + 90 * j, lineR, 200, Silver);
    DrawScaleMarks(c, p, dotR, lineR, outer);
}

void DrawCuspScale(WheelContext c, double p) {
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    DrawScaleTicks(c, p, TickStarts{off + 115.0, off + 112.0, 195, 192});
    const bool rim = off > 0 || (!f.radixOn && !f.directedOn && f.hypo);
    // The sixth value is the shaft: the red line starts at 120 or 70 instead of the centre. The
    // tip stops at 185 or 112, short of the dots at 190 or 117.
    const Pointer ptr = rim ? Pointer{200, 185, 165, 2, 171, 120} : Pointer{120, 112, 94, 3, 100, 70};
    static constexpr int kArmKind[4] = {0, 3, 2, 1};
    for (int j = 0; j < 4; ++j) {
        const double a = p + 90 * j;
        Radial(pic, a, ptr.arm, ptr.notch, Grey);
        if (w.FocusFrameKind == 4 || w.FocusFrameKind == kArmKind[j]) {
            pic.Pen(w.FocusFrameKind == kArmKind[j] ? 2 : 1);
            Radial(pic, a, ptr.shaft, ptr.tip, Red);
            Arrow(pic, a, ptr.tip, ptr.wing, ptr.spread, ptr.notch, Red);
            pic.Pen(1);
        }
    }
    ShowRange(w.lblAxisD, 0, 5, false);
    const double dotR = rim ? 190 : 117;
    const double lineR = rim ? 192 : 121;
    const bool outer = f.transitShown || f.directedShown;
    for (int j = 0; j < 4; ++j) Spot(pic, p + 90 * j, dotR, Red);
    DrawScaleMarks(c, p, dotR, lineR, outer);
}

void DrawPlot72(WheelContext c, double p) {
    const WheelState& w = c.w;
    if (!c.chart.PicPlot72) return;
    const RingFlags f = ReadRingFlags(c.view);
    const int kind = w.FocusFrameKind;
    // Angle of the arm the pentagon is built on, relative to the face angle. The loop draws the
    // other four corners and leaves out the one on that arm.
    const int a = kind == 1 ? 270 : kind == 3 ? 90 : kind == 4 ? 180 : 0;
    const double r = (f.radixOn || !f.hypo) ? w.RingRadiusOffset + 115 : 195;
    for (int b = 1; b <= 4; ++b) {
        // Rounds to whole degrees before reducing. With p = 100.5 and b = 4 the sum 388.5 rounds
        // to the even 388 and reduces to 28; on the arm at 270 the spot then stands at 298.
        const int turn = engine::Mod(engine::RoundHalfEven(p + 72 * b), 360);
        Spot(c.w.picStar, engine::Mod(a + turn, 360), r, Rose);
    }
}

// ---------------------------------------------------------------- house wheel

bool UsesRealCusps(int li, int focus) {
    // The focus packs two numbers: the hundreds are the ring group, the rest the entry in it. List
    // index 5 with focus 102 gives group 1, entry 2 and real cusps; index 3 with focus 2 gives the
    // equal division, but with focus 1 real cusps. Index 0 never has real cusps, an index above 14
    // has them for any focus.
    const int g = focus / 100;
    const int f = focus % 100;
    return ((li == 1 || li == 2 || li > 4) && g < 3 && (f == 1 || f == 2)) || (f == 1 && li > 2) || li > 14;
}

QString HouseSystemCaption(int listIndex) {
    const auto& names = engine::Names().HouseSystemNames;
    // An index outside the list, such as -1 for no selection, gives an empty caption.
    if (listIndex < 0 || listIndex >= int(names.size())) return {};
    return names[size_t(listIndex)] + QStringLiteral(" Houses");
}

void DrawZodiacRing(WheelContext c) {
    WheelState& w = c.w;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    w.background = WheelState::Background::HouseWheel;
    ShowRange(w.imgZodiac, 0, 11, true);
    ShowRange(w.imgZodiac, 13, 20, false);
    const bool shown = f.radixShown || f.directedShown;
    const double r = off > 0 ? off + 120 : shown ? 70 : 200;
    // The sign borders do not take the face angle: the zodiac stands still while the houses and
    // the pointer turn. The angles end at 330, so no wrapping is needed.
    for (int j = 0; j < 12; ++j) w.picStar.Radial(30 * j, 0, r, LightGrey);
    w.lblAxisD[4].visible = false;
    w.lblAxisD[5].visible = false;
    const double sr = off > 0 ? off + 60 : shown ? 50 : 140;
    for (int j = 0; j < 12; ++j) PlaceLabel(w.imgZodiac[size_t(j)], 30 * j + 15, sr);
}

void DrawZodiacLines(WheelContext c) {
    WheelState& w = c.w;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    // Draws the sign borders again inside radius 120, after the white bands and discs of
    // DrawHouseWheel have covered them, and moves the sign images inwards from where
    // DrawZodiacRing put them, for example from 140 to 95 with no offset and no inner ring.
    for (int j = 0; j < 12; ++j) w.picStar.Radial(30 * j, 0, 120, LightGrey);
    const double sr = off > 0 ? off + 15 : (f.radixShown || f.directedShown) ? 50 : 95;
    for (int j = 0; j < 12; ++j) PlaceLabel(w.imgZodiac[size_t(j)], 30 * j + 15, sr);
}

void PlaceHouseLabels(WheelContext c, int g) {
    WheelState& w = c.w;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    const bool shown = f.radixShown || f.directedShown;
    const double inner = (off == 0 && shown) ? 70 : 120;
    // Groups 3 to 5 share the cusps of groups 0 to 2.
    if (g > 2) g -= 3;
    if (g < 0 || g > 2) return;   // no cusps of such a ring: the equal division stays
    const auto& cusps = c.chart.HouseCusps[size_t(g)];
    for (int k = 1; k <= 12; ++k) {
        double a = cusps[size_t(k)] / 3600.0;
        if (a >= 360) a -= 360;
        w.picStar.Radial(a, inner, 200, Violet);
        // Cusps are in arc seconds, and entry 13 is read to close house 12. Where a house crosses
        // 0 degrees the next cusp is smaller, so a full circle of 1296000 is added: 350 to 20
        // degrees gives 108000, or 30 degrees. Dividing by 7200 halves it and turns it into
        // degrees, so the middle is 365, wrapped to 5.
        int64_t diff = int64_t(cusps[size_t(k + 1)]) - cusps[size_t(k)];
        if (cusps[size_t(k + 1)] < cusps[size_t(k)]) diff += 1296000;
        double mid = cusps[size_t(k)] / 3600.0 + diff / 7200.0;
        if (mid >= 360) mid -= 360;
        const double r = off == 0 ? (shown ? 85 : 139) : off + 60;
        PlaceLabel(w.lblHouse[size_t(k)], mid, r);
    }
}

void DrawHouseWheel(WheelContext c, double p, int focus) {
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    // Cleared first, so that an equal division does not inherit the cusp scale from an earlier
    // drawing.
    w.CuspHousesDrawn = false;
    DrawZodiacRing(c);
    if (off > 0 || (!f.radixOn && !f.directedOn && f.hypo)) {
        w.Line1_6 = false;
        Ring(pic, 128, 135, White);
        pic.CentreCircle(192, LightGrey);
        pic.CentreCircle(120, LightGrey);
        if (off == 0) {
            Ring(pic, 40, 179, CreamBand);
            pic.CentreCircle(199, CreamRim);
        } else {
            Ring(pic, 35, 181.5, LavenderBand);
            pic.CentreCircle(165, PaleBlueRim);
        }
    } else if (!f.radixOn && f.directedOn && f.hypo) {
        w.Line1_6 = false;
        Ring(pic, 50, 135, White);
        pic.CentreCircle(120, LightGrey);
    } else if (off == 0) {
        w.Line1_6 = true;
    }
    // Blanks the centre out to radius 69 for the midpoint lines, which removes the inner part of
    // the zodiac borders drawn above.
    if (w.MidpointLineRedraw) Disc(pic, 138, White);
    ShowRange(w.imgAspect, 0, 7, false);
    ShowRange(w.lblHouse, 1, 12, true);

    if (UsesRealCusps(c.view.cboHouseSystem, focus)) {
        for (int k = 0; k < 360; k += 90) Radial(pic, p + k, 120, 200, Silver);
        PlaceHouseLabels(c, focus / 100);
        w.CuspHousesDrawn = true;
    } else {
        // The lines may start further in, at 70, when one of these four star flags is set and no
        // offset moves the rings outwards; otherwise they start at 120.
        const bool inner70 =
            off == 0 && (c.view.imgStarR[0] || c.view.imgStarR[3] || c.view.imgStarV[0] || c.view.imgStarV[3]);
        for (int j = 0; j <= 12; ++j) Radial(pic, p + 30 * j, inner70 ? 70 : 120, 200, LightGrey);
        const bool shown = f.radixShown || f.directedShown;
        const double r = off == 0 ? (shown ? engine::RoundHalfEvenToDouble(85 - w.SecondDirectedInset / 10.0) : 140)
                                  : off + 60;
        // House j is centred 15 degrees before its end at 30 * j, so house 1 stands 15 degrees
        // past the pointer and house 12 at 345.
        for (int j = 1; j <= 12; ++j) PlaceLabel(w.lblHouse[size_t(j)], Norm(p + 30 * j - 15), r);
    }
    // Runs last because the blanking steps above would cover the lines. With the radix or directed
    // ring shown and no offset, the placing done by DrawZodiacRing stays.
    if (off > 0 || !(f.radixShown || f.directedShown)) DrawZodiacLines(c);
}

// ---------------------------------------------------------------- dial faces

bool DialCaptions(const engine::ChartState& chart, double H, int mode, QString& name, QString& span) {
    struct Row { double h; const char* name; const char* span; };
    static const Row rows[] = {
        {4, "H4=90", "90"},       {8, "H8=45", "45"},       {16, "H16=22:30", "22:30"},
        {3, "H3=120", "120"},     {6, "H6=60", "60"},       {12, "H12=30", "30"},
        {24, "H24=15", "15"},     {5, "H5=72", "72"},       {10, "H10=36", "36"},
        {7, "H7=51:25", "51:25"}, {9, "H9=40", "40"},       {96, "H96=3:45", "3:45"},
        {32, "H32=11:15", "11:15"}, {64, "H64=5:37", "5:37:30"}, {80, "H80=4:30", "4:30"},
        {160, "H160=2:15", "2:15"}};
    for (const Row& r : rows)
        if (H == r.h) {
            name = QString::fromLatin1(r.name);
            span = QString::fromLatin1(r.span);
            return true;
        }
    const engine::Angle arc = chart.ChartPositions[2][0];
    switch (mode) {
    case 101: name = QStringLiteral("จานโค้ง"); span = engine::FormatDegMin(arc); return true;
    case 102: name = QStringLiteral("จานครึ่งโค้ง"); span = engine::FormatDegMin(arc / 2); return true;
    case 103:
        name = QStringLiteral("จาน 2 โค้ง");
        // The doubled arc is taken within one circle: 200 degrees doubles to 1440000 arc seconds,
        // leaving 144000, or 40 degrees.
        span = engine::FormatDegMin(engine::Angle((int64_t(arc) * 2) % 1296000));
        return true;
    // Leaves both strings untouched, and DrawDialFace then keeps the captions it had.
    default: return false;
    }
}

// Minutes are measured in the chart, and DrawDialFace multiplies them by the harmonic; lengths are
// in radius units. The steps go from fine to coarse, so longer ticks land on the shorter ones. The
// listed harmonics are tested first, and the ranges at the end take in the rest, such as arc
// dials.
std::vector<TickStep> DialTickSteps(double H) {
    if (H == 4) return {{30, 3}, {60, 6}, {300, 10}};
    if (H == 3 || H == 5 || H == 6 || H == 7) return {{30, 3}, {60, 6}, {300, 8}};
    if (H == 8 || H == 9 || H == 12) return {{15, 3}, {30, 6}, {60, 9}};
    if (H == 16 || H == 24 || H == 32) return {{6, 3}, {30, 6}, {60, 9}};
    if (H == 64 || H == 80 || H == 96 || H == 160) return {{3, 3}, {6, 6}, {30, 9}, {60, 12}};
    if (H < 2) return {{60, 3}, {300, 6}};
    if (H < 8) return {{30, 3}, {60, 6}, {300, 9}};
    return {{15, 3}, {30, 6}, {60, 9}};
}

void DrawDialFace(WheelContext c, double p) {
    WheelState& w = c.w;
    Canvas& pic = w.picStar;
    const RingFlags f = ReadRingFlags(c.view);
    const int off = w.RingRadiusOffset;
    const int inset = w.SecondDirectedInset;
    const bool mlr = w.MidpointLineRedraw;
    // A dial whose span is zero (twice an arc of 180 degrees) has no fold: its face
    // is drawn with the full circle's steps instead of dividing by zero.
    const double H = DialSpanOf(c.chart.DialHarmonic) > 0 ? c.chart.DialHarmonic : 1.0;
    const double q = Norm(DrawnFaceAngle(p, H));

    w.background = WheelState::Background::Dial;
    if (off == 0) w.Line1_6 = true;
    ShowRange(w.imgZodiac, 0, 20, false);
    ShowRange(w.lblHouse, 0, 12, false);
    ShowRange(w.lblAxis, 1, 3, false);
    ShowRange(w.imgAspect, 0, 7, false);
    if (off > 0) {
        Ring(pic, 128, 135, White);
        pic.CentreCircle(120, LightGrey);
    }
    QString name, span;
    // Passes the stored harmonic and not the substituted H, so an arc dial with a zero span still
    // gets its own caption.
    if (DialCaptions(c.chart, c.chart.DialHarmonic, w.DialMode, name, span)) {
        w.lblPersession[4].caption = name;
        w.lblPersession[5].caption = span;
    }
    w.lblPersession[4].visible = true;
    w.lblPersession[5].visible = true;
    w.lblPersession[5].left = 250 - w.lblPersession[5].width / 2;
    if (!f.radixOn && f.hypo) {
        w.Line1_6 = false;
        Ring(pic, 128, 140, White);
    }

    // Orb lines on both sides of the pointer.
    const double orbR = f.transitShown ? 200 : f.directedShown ? 160 : off + 120;
    int armStep = 180;
    // One chart degree covers H degrees of the face, so d = H marks one degree either side: 16
    // face degrees on the H16 dial. The fine dials use a fixed 45, which on H64 is about 0.7
    // degrees. Below H8 the lines flank all four arms, from there on just the pointer and its
    // opposite.
    double d = H / 4;
    if (H < 8) {
        armStep = 90;
        d = H;
    } else if (H <= 32) {
        d = H;
    } else if (H == 64 || H == 80 || H == 96 || H == 160) {
        d = 45;
    }
    for (int k = 0; k < 360; k += armStep) {
        Radial(pic, q + k - d, 0, orbR, LightGrey);
        Radial(pic, q + k + d, 0, orbR, LightGrey);
    }

    if (c.chart.DefaultAxis45 == 1) {
        if (H != 4) {
            if (f.radixShown) {
                pic.CentreCircle(off + 114, LightGrey);
            } else if (f.directedShown) {
                pic.CentreCircle(off + 160, LightGrey);
                pic.CentreCircle(off + 154, LightGrey);
            } else if (f.transitShown) {
                pic.CentreCircle(off + 194, LightGrey);
            }
        }
        const bool displayed[3] = {f.radixShown, f.directedShown, f.transitShown};
        const auto steps = DialTickSteps(H);
        for (int g = 0; g < 3; ++g) {
            if (!displayed[g]) continue;
            const double Rg = off + 120 + 40 * g;
            for (const TickStep& s : steps) {
                // Tick distance on the face in whole arc seconds: 6 minutes on the H16 dial give
                // 5760, or 1.6 degrees, and 225 ticks. Multiplying an integer step keeps rounding
                // errors from adding up around the circle.
                const int64_t step = engine::RoundHalfEven64(s.minutes / 60.0 * H * 3600);
                // A step of zero would keep the loop below from ending, and one above a full
                // circle has no tick to draw.
                if (step <= 0 || step > 1296000) continue;
                for (int64_t n = 1; n * step <= 1296000; ++n)
                    Radial(pic, q + double(n * step) / 3600.0, Rg - s.length, Rg, Silver);
            }
        }
        if (H == 4) {
            const int g = f.radixShown ? 0 : f.directedShown ? 1 : 2;
            const double Rg = off + 120 + 40 * g;
            pic.Pen(5);
            for (int i = 0; i <= 360; ++i) {
                // Builds a track of dark blocks mirrored about the pointer's axis: on the first
                // half degrees 21 to 39 of each 40 are filled, on the second half the matching
                // ones, so 25 pairs with 335. The pen-5 strokes run together into blocks, and the
                // two silver circles edge the track.
                const bool first = i <= 180 && i % 40 > 20;
                const bool second = i >= 180 && i % 40 < 20;
                if (first || second) Radial(pic, q + i, Rg - 9, Rg - 8, Grey);
            }
            pic.Pen(1);
            pic.CentreCircle(Rg - 6, Silver);
            pic.CentreCircle(Rg - 11, Silver);
        }
    }
    if (mlr && w.Toolbar2Pressed[3] && !f.radixOn) {
        w.Line1_6 = false;
        // Blanks the face to radius 193.5, including most of the scale just drawn, so the arms and
        // the pointer have to follow it.
        Disc(pic, 387, White);
    }
    if (inset > 0) pic.CentreCircle(95, LightGrey);

    const double a = (f.directedOn || f.radixOn) ? off + 120 : 180;
    const bool outerLines = f.directedOn || f.transitOn;
    for (int j = 0; j < 4; ++j) {
        if (!mlr) Radial(pic, q + 90 * j, 0, a, LightBlue);
        if (mlr || outerLines) Radial(pic, q + 90 * j, a, 200, Grey);
    }
    if (H == 3 || H == 4 || H == 12) {
        const double r = f.transitOn ? 200 : f.directedOn ? 160 : off + 120;
        Radial(pic, q + 120, 0, r, Grey);
        Radial(pic, q + 240, 0, r, Grey);
        if (H == 3) {
            pic.dotted = true;
            for (int k = 45; k < 360; k += 90) Radial(pic, q + k, 0, r, LightBlue);
            pic.dotted = false;
        }
    }

    const bool rim = off > 0 || (!f.radixOn && !f.directedOn && f.hypo);
    const Pointer ptr = rim ? Pointer{200, 200, 180, 2, 186}
                            : Pointer{120, 120.0 - inset, 102.0 - inset, 3, 108.0 - inset};
    if (!mlr) {
        for (int k = 0; k < 360; k += 90) {
            Radial(pic, q + k, 0, ptr.arm, Grey);
            // The pointer's own outer piece depends on the outer rings being on; the other three
            // arms also get theirs when the rings are offset.
            if (k == 0 ? outerLines : (off > 0 || outerLines)) Radial(pic, q + k, ptr.arm, ptr.notch, Grey);
        }
        pic.Pen(2);
        Arrow(pic, q, ptr.tip, ptr.wing, ptr.spread, ptr.notch, Grey);
        pic.Pen(1);
    } else if (off > 0 || (w.Toolbar2Pressed[3] && !f.radixOn && !f.directedOn)) {
        DrawRimPointer(pic, q, CentreMark{5, 1, 3, 10});
    } else if (rim) {
        DrawInnerPointer(pic, q, ptr, ptr.tip, ptr.wing, ptr.notch);
    } else {
        // The dial's inner arrow has its tip at the arm radius, not pulled in by
        // the second-directed inset.
        DrawInnerPointer(pic, q, ptr, ptr.arm, ptr.arm - 18, ptr.arm - 12);
    }

    // With no radix scale to bound the face, the outer edges of the shown rings are drawn instead:
    // 160 for the directed and 200 for the transit ring. The directed ring alone gets a fainter
    // circle at 200. This comes last, so the blanking above cannot hide it.
    if (w.UseChartWheelFace && !f.radixShown) {
        if (f.transitShown && !f.directedShown) {
            pic.CentreCircle(200, Silver);
        } else if (f.transitShown && f.directedShown) {
            pic.CentreCircle(160, Silver);
            pic.CentreCircle(200, Silver);
        } else if (f.directedShown) {
            pic.CentreCircle(160, Silver);
            pic.CentreCircle(200, LightGrey);
        }
    }
}

}  // namespace wheel
