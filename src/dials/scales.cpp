#include "dials/scales.h"

#include "dials/dialmodes.h"
#include "engine/angles.h"
#include "wheel/canvas.h"

#include <climits>

namespace dials {

namespace {

// ---- graduation table ----------------------------------------------------------
//
// A dial position d is an arc in degrees of the dial counted from the pointer; it is
// drawn at rot + d * H. Each row lists the tick families finest first, so the longer
// ticks are drawn over the shorter ones.

enum class TickForm {
    Every,     // k * round(step * H * 3600) arc-seconds past the pointer, k = 1.. while <= 1296000
    Range,     // d = first, first + step, ... while d <= last (last kToSpan: the dial's span)
    BothEnds,  // d = 0, 1, ... while d <= span / 2, and span, span - 1, ... while d >= span / 2
};

constexpr double kToSpan = -1;

struct TickFamily {
    TickForm form;
    double step;
    double first;
    double last;
    int longLength;   // rings v2 and R, and T shown alone
    int shortLength;  // every other ring
};

enum class HMatch { Exact, Above, AtLeast };

struct TickRow {
    HMatch match;
    double h;
    bool hiddenUnderAspectKey;   // the 360-degree scale gives way to the ring-pair aspects
    int familyCount;
    TickFamily families[4];
};

constexpr TickFamily Every(double s, int lng, int shrt) { return {TickForm::Every, s, 0, 0, lng, shrt}; }
constexpr TickFamily OddHalves(int lng, int shrt) { return {TickForm::Range, 1, 0.5, kToSpan, lng, shrt}; }
constexpr TickFamily Wholes(int lng, int shrt) { return {TickForm::Range, 1, 0, kToSpan, lng, shrt}; }
constexpr TickFamily Fives(int lng, int shrt) { return {TickForm::Range, 5, 5, kToSpan, lng, shrt}; }
constexpr TickFamily WholesFromBothEnds(int lng, int shrt) { return {TickForm::BothEnds, 1, 0, 0, lng, shrt}; }
constexpr TickFamily Degrees(double first, double step, double last, int len) {
    return {TickForm::Range, step, first, last, len, len};
}

// Exact harmonics first (an arc dial whose H comes out at one of them is graduated
// as that dial), then the ranges an arc dial's H may fall in.
constexpr TickRow kTickRows[] = {
    {HMatch::Exact, 1, true, 4,
     {Degrees(0, 1, 360, 3), Degrees(5, 10, 355, 7), Degrees(0, 10, 360, 10), Degrees(30, 30, 330, 14)}},
    {HMatch::Exact, 4, false, 3, {OddHalves(3, 3), Wholes(8, 6), Fives(15, 8)}},
    {HMatch::Exact, 3, false, 3, {OddHalves(4, 3), Wholes(8, 6), Fives(12, 10)}},
    {HMatch::Exact, 6, false, 3, {OddHalves(4, 3), Wholes(8, 6), Fives(12, 10)}},
    {HMatch::Exact, 5, false, 3, {OddHalves(4, 3), Wholes(8, 6), Fives(12, 10)}},
    {HMatch::Exact, 12, false, 3, {Every(0.1, 4, 3), OddHalves(8, 6), Wholes(12, 10)}},
    {HMatch::Exact, 24, false, 3, {Every(0.1, 4, 3), OddHalves(8, 6), Wholes(12, 10)}},
    {HMatch::Exact, 16, false, 3, {Every(0.1, 4, 3), OddHalves(8, 6), WholesFromBothEnds(12, 10)}},
    {HMatch::Exact, 32, false, 3, {Every(0.1, 4, 3), OddHalves(8, 6), WholesFromBothEnds(12, 10)}},
    {HMatch::Exact, 7, false, 4, {Every(0.25, 2, 2), Every(0.5, 6, 3), Every(1, 10, 6), Every(5, 15, 10)}},
    {HMatch::Exact, 8, false, 4, {Every(0.25, 2, 2), Every(0.5, 6, 3), Every(1, 10, 6), Every(5, 15, 10)}},
    {HMatch::Exact, 9, false, 4, {Every(0.25, 2, 2), Every(0.5, 6, 3), Every(1, 10, 6), Every(5, 15, 10)}},
    {HMatch::Above, 24, false, 3, {Every(0.1, 6, 3), Every(0.5, 10, 6), Every(1, 15, 10)}},
    {HMatch::AtLeast, 8, false, 4, {Every(0.125, 4, 4), Every(0.25, 4, 4), Every(0.5, 10, 10), Every(1, 14, 14)}},
    {HMatch::AtLeast, 2, false, 3, {Every(0.5, 4, 4), Every(1, 10, 10), Every(5, 14, 14)}},
    {HMatch::AtLeast, 0, false, 2, {Every(1, 4, 4), Every(5, 10, 10)}},
};

const TickRow* TickRowOf(double h) {
    for (const TickRow& row : kTickRows) {
        const bool hit = row.match == HMatch::Exact ? h == row.h
                         : row.match == HMatch::Above ? h > row.h
                                                      : h >= row.h;
        if (hit) return &row;
    }
    return nullptr;
}

// ---- numbers table -------------------------------------------------------------
//
// The first run is captioned with the dial degrees d, the second with span - d (the
// arc back to the pointer the other way). Label 30 is never used.

struct NumberRun {
    int firstLabel;
    int count;
    double firstD;
    double stepD;
};

struct NumberRow {
    double h;
    int offset;       // pixels inside the ring's radius
    int shiftX, shiftY;
    NumberRun first, second;
};

constexpr NumberRow kNumberRows[] = {
    {1, 22, 1, 2, {1, 11, 30, 30}, {0, 0, 0, 0}},
    {4, 24, 0, 0, {1, 9, 5, 5}, {9, 9, 45, 5}},
    {8, 22, 0, 0, {1, 4, 5, 5}, {5, 4, 40, -5}},
    {16, 20, 0, 0, {0, 11, 1, 1}, {11, 11, 21.5, -1}},
    {32, 20, 0, 0, {0, 5, 1, 1}, {6, 5, 10.25, -1}},
    {3, 20, 0, 0, {1, 12, 5, 5}, {12, 12, 60, 5}},
    {6, 20, 0, 0, {1, 6, 5, 5}, {6, 6, 30, 5}},
    {12, 20, 0, 0, {1, 15, 1, 1}, {15, 15, 15, 1}},
    {5, 20, 0, 0, {1, 7, 5, 5}, {8, 8, 72, -5}},
    {7, 22, 0, 0, {1, 10, 5, 5}, {0, 0, 0, 0}},
    {9, 20, 0, 0, {1, 4, 5, 5}, {8, 5, 40, -5}},
};

const NumberRow* NumberRowOf(double h) {
    for (const NumberRow& row : kNumberRows)
        if (row.h == h) return &row;
    return nullptr;
}

// ---- the pointer frame ---------------------------------------------------------

// Arrowhead half-angle a (degrees) and length f (pixels) on one ring; the radix
// ring's head depends on whether v1 or T is ticked too.
struct FrameHead {
    int a, f;
    int aAlone, fAlone;
};

struct FrameRow {
    int aboveHeight;                       // the row serves pictures higher than this
    FrameHead heads[kDialRings];           // by check index: v2, R, v1, T
};

constexpr FrameRow kFrameRows[] = {
    {700, {{3, 22, 3, 22}, {2, 24, 2, 26}, {2, 24, 2, 24}, {2, 26, 2, 26}}},
    {500, {{3, 16, 3, 16}, {3, 22, 2, 22}, {2, 20, 2, 20}, {2, 22, 2, 22}}},
    {375, {{4, 18, 4, 18}, {3, 18, 2, 22}, {2, 20, 2, 20}, {2, 22, 2, 22}}},
    {INT_MIN, {{4, 18, 4, 18}, {3, 18, 2, 20}, {3, 16, 3, 16}, {2, 18, 2, 18}}},
};

constexpr Rgb kScaleNumberColour = 0x808080;   // the same grey in both schemes

constexpr Rgb kFrameDotNear = 0xC0C0C0;   // at 45 degrees from the axes
constexpr Rgb kFrameDotFar = 0x808080;    // at 22.5 degrees from them

// ---- shared steps --------------------------------------------------------------

// The pointer's drawn angle: its longitude folded into the dial's span and carried
// to the full circle. False when the harmonic has no span.
bool PointerRot(double h, double pointerDegrees, double& rot) {
    const int32_t span = wheel::DialSpanOf(h);
    if (span <= 0) return false;
    const int64_t p = engine::RoundHalfEven64(pointerDegrees * 3600.0);
    rot = double(p % span) * h / 3600.0;
    return true;
}

// The first ticked ring among v2, R and v1, else the transit ring (check indexes).
int FirstTickedInnerRing(const HarmonicDialState& s) {
    for (int k = 0; k < 3; ++k)
        if (s.CheckCircle[size_t(k)]) return k;
    return 3;
}

wheel::Pt At(const HarmonicDialState& s, double angle, double r) {
    return wheel::WheelPoint(angle, r, s.DialSide / 2.0);
}

void Tick(HarmonicDialState& s, double a, int radius, int length, Rgb colour) {
    if (a >= 360) a -= 360;
    s.canvas.Line(At(s, a, radius - length), At(s, a, radius), colour);
}

void DrawFamily(HarmonicDialState& s, const TickFamily& fam, double h, double rot, int radius, int length,
                Rgb colour) {
    const double span = 360.0 / h;
    switch (fam.form) {
    case TickForm::Every: {
        const int64_t step = engine::RoundHalfEven64(fam.step * h * 3600.0);
        if (step <= 0) return;
        for (int64_t past = step; past <= kCircle; past += step) Tick(s, rot + double(past) / 3600.0, radius, length, colour);
        return;
    }
    case TickForm::Range: {
        const double last = fam.last == kToSpan ? span : fam.last;
        for (int i = 0;; ++i) {
            const double d = fam.first + i * fam.step;
            if (d > last) break;
            Tick(s, rot + d * h, radius, length, colour);
        }
        return;
    }
    case TickForm::BothEnds:
        for (int i = 0; i <= span / 2; ++i) Tick(s, rot + i * h, radius, length, colour);
        for (int i = 0; span - i >= span / 2; ++i) Tick(s, rot + (span - i) * h, radius, length, colour);
        return;
    }
}

void PlaceNumberRun(HarmonicDialState& s, const NumberRow& row, const NumberRun& run, bool backwards, double h,
                    double rot, int radius) {
    const double span = 360.0 / h;
    for (int i = 0; i < run.count; ++i) {
        const int j = run.firstLabel + i;
        if (j < 0 || j >= int(s.lblScale.size())) continue;
        const double d = run.firstD + i * run.stepD;
        const wheel::Pt p = At(s, rot + d * h, radius - row.offset);
        DialLabel& label = s.lblScale[size_t(j)];
        label.text = QString::number(engine::RoundHalfEven(backwards ? span - d : d));
        label.x = p.x + row.shiftX;
        label.y = p.y + row.shiftY;
        label.anchor = DialLabel::Anchor::Centre;
        label.face = DialLabel::Face::Scale;
        label.colour = kScaleNumberColour;
        label.visible = true;
    }
}

}  // namespace

void DrawScaleTicks(HarmonicDialState& s, double pointerDegrees, int ringRadius, int ringIndex) {
    if (s.mode == kModeThai) return;
    if (ringIndex < 0 || ringIndex >= kDialRings) return;
    const double h = s.HarmonicFactor;
    double rot = 0;
    if (!PointerRot(h, pointerDegrees, rot)) return;

    const QString& mask = s.RingMask;
    Rgb colour = s.ScaleColours[size_t(ringIndex)];
    if (ringIndex == 3 && (mask == u"0101" || mask == u"1101")) colour = s.ScaleColours[2];
    const bool longSet = ringIndex == 0 || ringIndex == 1 || (ringIndex == 3 && mask == u"0001");

    if (const TickRow* row = TickRowOf(h); row && !(row->hiddenUnderAspectKey && s.AspectKeyActive)) {
        for (int k = 0; k < row->familyCount; ++k) {
            const TickFamily& fam = row->families[k];
            DrawFamily(s, fam, h, rot, ringRadius, longSet ? fam.longLength : fam.shortLength, colour);
        }
    }

    const int numberedRing = mask == u"1111" ? 0 : mask == u"0001" ? 3 : 1;
    if (ringIndex != numberedRing) return;
    if (const NumberRow* row = NumberRowOf(h)) {
        PlaceNumberRun(s, *row, row->first, false, h, rot, ringRadius);
        PlaceNumberRun(s, *row, row->second, true, h, rot, ringRadius);
    }
}

void DrawRingCircles(HarmonicDialState& s, double /*pointerDegrees*/) {
    if (s.AspectKeyActive || s.PlainFrameActive) return;
    const int r = s.DialRingRadius[size_t(FirstTickedInnerRing(s))];
    const wheel::Pt centre{s.DialSide / 2.0, s.DialSide / 2.0};
    if (r - 6 > 0) s.canvas.Circle(centre, r - 6, s.ScaleColours[0]);
    if (s.HarmonicFactor == 4 && r - 12 > 0) s.canvas.Circle(centre, r - 12, s.ScaleColours[0]);
}

void DrawPlainDialFrame(HarmonicDialState& s, double pointerDegrees) {
    for (DialLabel& l : s.lblZodiac) l.visible = false;
    for (size_t k = 1; k < s.lblHouse.size(); ++k) s.lblHouse[k].visible = false;

    const double h = s.HarmonicFactor;
    double t = 0;
    if (!PointerRot(h, pointerDegrees, t)) return;

    const FrameRow* row = &kFrameRows[0];
    for (const FrameRow& candidate : kFrameRows) {
        row = &candidate;
        if (s.DialSide > candidate.aboveHeight) break;
    }
    const int ring = FirstTickedInnerRing(s);
    const FrameHead& head = row->heads[ring];
    const bool withOuter = s.CheckCircle[2] || s.CheckCircle[3];
    const double a = ring == 1 && !withOuter ? head.aAlone : head.a;
    const double f = ring == 1 && !withOuter ? head.fAlone : head.f;
    const double r = s.DialRingRadius[size_t(ring)];

    const Rgb colour = s.DialColours[1];
    const wheel::Pt centre{s.DialSide / 2.0, s.DialSide / 2.0};
    s.canvas.Pen(1);
    const wheel::Pt tip = At(s, t, r), notch = At(s, t, r - f + 6);
    const wheel::Pt barb1 = At(s, t + a, r - f), barb2 = At(s, t - a, r - f);
    s.canvas.Line(tip, barb1, colour);
    s.canvas.Line(tip, barb2, colour);
    s.canvas.Line(notch, barb1, colour);
    s.canvas.Line(notch, barb2, colour);
    s.canvas.Circle(centre, 6, colour);
    s.canvas.Line(centre, At(s, t, r), colour);
    s.canvas.Line(centre, At(s, t + 180, r), colour);
    for (double q : {t + 90, t + 270}) {
        s.canvas.Line(At(s, q, r - f), At(s, q, r), colour);
        s.canvas.Line(centre, At(s, q, 12), colour);
    }

    if (h != 1) return;
    auto dot = [&](double angle, Rgb c) {
        const wheel::Pt p = At(s, angle, r - 4);
        s.canvas.Dot(p, c);
        s.canvas.Circle(p, 2, c);
    };
    s.canvas.Pen(4);
    for (int k = 0; k < 4; ++k) dot(t + 45 + 90 * k, kFrameDotNear);
    for (int k = 0; k < 8; ++k) dot(t + 22.5 + 45 * k, kFrameDotFar);
    s.canvas.Pen(1);
}

}  // namespace dials
