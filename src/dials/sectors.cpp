#include "dials/sectors.h"

#include "dials/dialmodes.h"
#include "engine/angles.h"
#include "engine/texts.h"

#include <climits>
#include <cmath>
#include <optional>

namespace dials {

namespace {

using wheel::colour::DarkGrey;
using wheel::colour::LightBlue;
using wheel::colour::Rose;
using wheel::colour::Silver;

double Norm360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

// A stored position into 0..1295999 (a stored 1296000 reads as 0).
Angle NormSeconds(int64_t a) {
    a %= kCircle;
    return Angle(a < 0 ? a + kCircle : a);
}

// The dial point at radius r and angle a: (W/2 − r sin a, W/2 − r cos a), each
// coordinate rounded to a whole pixel (radii such as 0.78 t are not whole).
wheel::Pt DialPoint(const HarmonicDialState& s, double angle, double r) {
    const double c = s.DialSide / 2.0;
    return {engine::RoundHalfEvenToDouble(c - r * engine::SinDeg(angle)),
            engine::RoundHalfEvenToDouble(c - r * engine::CosDeg(angle))};
}

wheel::Pt Centre(const HarmonicDialState& s) { return {s.DialSide / 2.0, s.DialSide / 2.0}; }

void RadialLine(HarmonicDialState& s, double angle, double r1, double r2, Rgb colour) {
    s.canvas.Line(DialPoint(s, angle, r1), DialPoint(s, angle, r2), colour);
}

void DottedLine(HarmonicDialState& s, wheel::Pt a, wheel::Pt b, Rgb colour) {
    s.canvas.dotted = true;
    s.canvas.Line(a, b, colour);
    s.canvas.dotted = false;
}

// A label centred on a dial point: left x − width/2 + 1, top y − height/2 + 2.
void CentreLabel(DialLabel& label, wheel::Pt p) {
    label.anchor = DialLabel::Anchor::Centre;
    label.x = p.x + 1;
    label.y = p.y + 2;
}

// The pointer carried onto the drawn circle: (round(p × 3600) mod round(1296000 / H))
// × H / 3600 degrees; none when H folds into no span.
std::optional<double> PointerAngle(double pointerDegrees, double harmonic) {
    const int32_t span = wheel::DialSpanOf(harmonic);
    if (span <= 0 || !std::isfinite(pointerDegrees)) return std::nullopt;
    const int64_t seconds = engine::RoundHalfEven64(pointerDegrees * 3600.0);
    return Norm360(double(seconds % span) * harmonic / 3600.0);
}

// Check index of the outermost ticked ring: T, else v1, else R, else v2.
int OutermostRing(const HarmonicDialState& s) {
    if (s.CheckCircle[3]) return 3;
    if (s.CheckCircle[2]) return 2;
    if (s.CheckCircle[1]) return 1;
    return 0;
}

// ---- colours named by the tables

struct Ink {
    enum Kind { Axis, Slot, Fixed } kind;
    Rgb value;   // DialColours index (Slot) or the colour itself (Fixed)
};

Rgb InkColour(const HarmonicDialState& s, Ink ink) {
    switch (ink.kind) {
    case Ink::Axis: return s.AxisColour;
    case Ink::Slot: return ink.value < s.DialColours.size() ? s.DialColours[ink.value] : 0;
    case Ink::Fixed: return ink.value;
    }
    return 0;
}

// count spokes at P + first + step·k (degrees).
struct SpokeSet {
    double first, step;
    int count;
    Ink ink;
    bool dotted;
};

// ---- orb lines: one chart degree (H drawn degrees) either side of the pointer and
// its repeats; the finest dials a quarter of a chart degree.

struct OrbRow {
    bool arcDial;
    double limit;          // the row holds for H < limit, or H <= limit when included
    bool limitIncluded;
    int repeats;           // 4: every 90 degrees; 2: every 180 degrees
    double offsetShare;    // offset o = H × share
};

const OrbRow kOrbRows[] = {
    {true, 12, false, 4, 1},
    {true, INFINITY, true, 2, 1},
    {false, 8, false, 4, 1},
    {false, 48, true, 2, 1},
    {false, INFINITY, true, 2, 0.25},
};

// ---- axes and sector lines by harmonic (0: any other)

constexpr SpokeSet kAxes{0, 90, 4, {Ink::Axis, 0}, false};

struct AxisRow {
    double harmonic;
    int sets;
    SpokeSet set[3];
};

const AxisRow kAxisRows[] = {
    {1, 3, {kAxes, {45, 90, 4, {Ink::Slot, 2}, false}, {22.5, 45, 8, {Ink::Slot, 3}, true}}},
    {3, 2, {kAxes, {45, 90, 4, {Ink::Fixed, DarkGrey}, true}}},
    {4, 2, {kAxes, {120, 120, 2, {Ink::Fixed, Rose}, false}}},
    {12, 2, {kAxes, {120, 120, 2, {Ink::Fixed, Rose}, false}}},
    {96, 2, {kAxes, {120, 120, 2, {Ink::Fixed, Rose}, false}}},
    {0, 1, {kAxes}},
};

// ---- the pointer head: which ring carries it and its shape, by picture height and
// the ticked rings

enum class HeadRings { V2, RWithOuter, RAlone, V1, None };

HeadRings HeadRingsOf(const HarmonicDialState& s) {
    const auto& c = s.CheckCircle;
    if (c[0]) return HeadRings::V2;
    if (c[1]) return c[2] || c[3] ? HeadRings::RWithOuter : HeadRings::RAlone;
    if (c[2]) return HeadRings::V1;
    return HeadRings::None;
}

struct HeadRow {
    int minHeight;         // the row holds for DialSide >= minHeight
    HeadRings rings;
    int circle;            // check index of the ring circle
    int half, halfWhen1010;
    int wing, notch;       // offsets from the circle, negative inwards
};

const HeadRow kSectorHeads[] = {
    {701, HeadRings::V2, 0, 2, 2, -22, -16},
    {701, HeadRings::RWithOuter, 1, 2, 2, -24, -18},
    {701, HeadRings::RAlone, 1, 2, 2, -32, -22},
    {701, HeadRings::V1, 2, 2, 2, -24, -18},
    {701, HeadRings::None, 3, 2, 2, -26, -20},
    {501, HeadRings::V2, 0, 3, 2, -16, -10},
    {501, HeadRings::RWithOuter, 1, 3, 3, -22, -16},
    {501, HeadRings::RAlone, 1, 2, 2, -22, -16},
    {501, HeadRings::V1, 2, 2, 2, -20, -14},
    {501, HeadRings::None, 3, 2, 2, -22, -16},
    {376, HeadRings::V2, 0, 4, 3, -18, -12},
    {376, HeadRings::RWithOuter, 1, 3, 3, -18, -12},
    {376, HeadRings::RAlone, 1, 2, 2, -22, -16},
    {376, HeadRings::V1, 2, 2, 2, -20, -14},
    {376, HeadRings::None, 3, 2, 2, -22, -16},
    {INT_MIN, HeadRings::V2, 0, 4, 3, -18, -12},
    {INT_MIN, HeadRings::RWithOuter, 1, 3, 3, -18, -12},
    {INT_MIN, HeadRings::RAlone, 1, 2, 2, -20, -14},
    {INT_MIN, HeadRings::V1, 2, 3, 3, -16, -10},
    {INT_MIN, HeadRings::None, 3, 2, 2, -18, -12},
};

// The house dials' head: the notch is always six pixels outside the wings.
const HeadRow kHouseHeads[] = {
    {701, HeadRings::V2, 0, 3, 3, -22, -16},
    {701, HeadRings::RWithOuter, 1, 2, 2, -24, -18},
    {701, HeadRings::RAlone, 1, 2, 2, -26, -20},
    {701, HeadRings::V1, 2, 2, 2, -24, -18},
    {701, HeadRings::None, 3, 2, 2, -26, -20},
    {496, HeadRings::V2, 0, 3, 3, -16, -10},
    {496, HeadRings::RWithOuter, 1, 2, 2, -22, -16},
    {496, HeadRings::RAlone, 1, 2, 2, -22, -16},
    {496, HeadRings::V1, 2, 2, 2, -20, -14},
    {496, HeadRings::None, 3, 2, 2, -22, -16},
    {376, HeadRings::V2, 0, 4, 4, -18, -12},
    {376, HeadRings::RWithOuter, 1, 3, 3, -18, -12},
    {376, HeadRings::RAlone, 1, 2, 2, -22, -16},
    {376, HeadRings::V1, 2, 2, 2, -20, -14},
    {376, HeadRings::None, 3, 2, 2, -22, -16},
    {INT_MIN, HeadRings::V2, 0, 4, 4, -18, -12},
    {INT_MIN, HeadRings::RWithOuter, 1, 3, 3, -18, -12},
    {INT_MIN, HeadRings::RAlone, 1, 2, 2, -20, -14},
    {INT_MIN, HeadRings::V1, 2, 3, 3, -16, -10},
    {INT_MIN, HeadRings::None, 3, 2, 2, -18, -12},
};

template <size_t N>
const HeadRow& HeadRowOf(const HarmonicDialState& s, const HeadRow (&rows)[N]) {
    const HeadRings rings = HeadRingsOf(s);
    for (const HeadRow& row : rows)
        if (s.DialSide >= row.minHeight && row.rings == rings) return row;
    return rows[N - 1];
}

// Tip on the ring circle at P, the notch and the two wings inside it; the pen is
// one pixel afterwards.
void DrawPointerHead(HarmonicDialState& s, double p, const HeadRow& row) {
    const int r = s.DialRingRadius[size_t(row.circle)];
    const int half = s.RingMask == QLatin1String("1010") ? row.halfWhen1010 : row.half;
    const wheel::Pt tip = DialPoint(s, p, r);
    const wheel::Pt notch = DialPoint(s, p, r + row.notch);
    const wheel::Pt wing1 = DialPoint(s, Norm360(p + half), r + row.wing);
    const wheel::Pt wing2 = DialPoint(s, Norm360(p - half), r + row.wing);
    s.canvas.Line(tip, wing1, s.AxisColour);
    s.canvas.Line(tip, wing2, s.AxisColour);
    s.canvas.Line(notch, wing1, s.AxisColour);
    s.canvas.Line(notch, wing2, s.AxisColour);
    s.canvas.Pen(1);
}

// ---- the house dials

// A dot with a four-pixel pen and a circle of radius 2 about it.
void DrawMarkDot(HarmonicDialState& s, wheel::Pt dot, Rgb colour) {
    s.canvas.Pen(4);
    s.canvas.Dot(dot, colour);
    s.canvas.Pen(1);
    s.canvas.Circle(dot, 2, colour);
}

// The cross marks inside the rings (every 45 degrees from P + 45 and from P + 22.5).
const SpokeSet kCrossMarks[] = {
    {45, 90, 4, {Ink::Fixed, Silver}, true},
    {22.5, 45, 8, {Ink::Slot, 4}, true},
};

// The Thai dial's graduation on its ring circle t, in arc-seconds: ticks turned with
// the pointer, then the fixed ten-degree, navamsa and nakshatra divisions.
struct ThaiScaleRow {
    int inner, outer;       // offsets from t
    int first, step, count; // arc-seconds
    bool turned;            // measured from P
};

const ThaiScaleRow kThaiScale[] = {
    {-3, 0, 3600, 3600, 359, true},
    {-5, 0, 18000, 36000, 36, true},
    {-8, 0, 0, 36000, 36, true},
    {-22, -6, 36000, 36000, 35, false},
    {-22, -14, 12000, 12000, 107, false},
    {-22, -32, 48000, 48000, 27, false},
};

// The first house of the Equal House dial by the point the pointer was set from
// (its FactorIndex; 22 and above, the Vertex and beyond, start at 1).
constexpr int kFirstHouseByPoint[kDialFactors] = {7, 10, 1, 4, 10, 1, 4, 4, 4, 4, 4, 4,
                                                  4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1};

void ShowZodiacAndHouses(HarmonicDialState& s, bool visible) {
    for (DialLabel& l : s.lblZodiac) {
        l.visible = visible;
        l.face = DialLabel::Face::Glyph;
    }
    for (size_t i = 1; i < s.lblHouse.size(); ++i) {
        s.lblHouse[i].visible = visible;
        s.lblHouse[i].face = DialLabel::Face::Text;
    }
}

void DrawCusps(HarmonicDialState& s, double d, int rout, double f) {
    const size_t c = s.HouseFromTransit != 0 ? 1 : 0;
    const auto& cusps = s.DialCuspAngles[c];
    const bool mcDial = s.mode == kModeMcHouse;
    for (size_t i = 1; i <= 12; ++i) {
        const Angle cusp = NormSeconds(cusps[i]);
        const bool axis = i == 10 || (i == 1 && !mcDial);
        RadialLine(s, cusp / 3600.0, d, rout, axis ? Rose : s.DialColours[4]);
        int64_t width = int64_t(NormSeconds(cusps[i + 1])) - cusp;
        if (width < 0) width += kCircle;
        DialLabel& label = s.lblHouse[i];
        CentreLabel(label, DialPoint(s, Norm360(cusp / 3600.0 + width / 7200.0), f));
        label.text = QString::number(i);
        label.toolTip = engine::FormatPosTripleThai(s.DialHouseCusps[c][i]);
    }
}

void DrawThaiWheel(HarmonicDialState& s, double p, int t, int d, int rout) {
    s.ThaiAscendantSign = NormSeconds(s.DialCharts[s.HouseFromTransit != 0 ? 1 : 0][2]) / 108000;
    for (int k = 0; k < 12; ++k) {
        RadialLine(s, 30.0 * k, t - 32, d, s.DialColours[5]);
        RadialLine(s, 30.0 * k, t - 22, rout, s.DialColours[4]);
    }
    for (int i = 1; i <= 12; ++i) {
        DialLabel& label = s.lblHouse[size_t(i)];
        CentreLabel(label, DialPoint(s, 30.0 * i - 15, 0.7 * t));
        const int house = i - s.ThaiAscendantSign;
        label.text = QString::number(house <= 0 ? house + 12 : house);
        label.toolTip.clear();
    }
    for (int r : {t - 14, t - 22, t - 32}) s.canvas.CentreCircle(r, s.DialColours[4]);
    for (const ThaiScaleRow& row : kThaiScale)
        for (int k = 0; k < row.count; ++k) {
            const double a = (row.first + double(row.step) * k) / 3600.0;
            RadialLine(s, row.turned ? Norm360(p + a) : a, t + row.inner, t + row.outer, s.DialColours[4]);
        }
}

void DrawHouseWheel(HarmonicDialState& s, double p) {
    ShowZodiacAndHouses(s, true);
    const bool thai = s.mode == kModeThai;
    const HeadRow& head = HeadRowOf(s, kHouseHeads);
    const int t = s.DialRingRadius[size_t(head.circle)];
    if (!thai) DrawPointerHead(s, p, head);

    const int rout = s.DialRingRadius[size_t(OutermostRing(s))];
    const int w = t - 6;
    const int d = engine::RoundHalfEven(0.6 * t);
    const double f = 0.78 * t;

    for (const SpokeSet& set : kCrossMarks)
        for (int k = 0; k < set.count; ++k) {
            const double a = Norm360(p + set.first + set.step * k);
            const Rgb colour = InkColour(s, set.ink);
            const wheel::Pt dot = DialPoint(s, a, w);
            DrawMarkDot(s, dot, colour);
            if (!thai) DottedLine(s, DialPoint(s, a, rout), dot, colour);
        }

    // The inner disc: a wide pen round the centre, then its rim.
    s.canvas.Pen(2.0 * d);
    s.canvas.Circle(Centre(s), 1, s.DialColours[5]);
    s.canvas.Pen(1);
    s.canvas.CentreCircle(d, s.DialColours[4]);

    if (s.mode == kModeEqualHouse) {
        for (int k = 1; k <= 11; ++k) RadialLine(s, Norm360(p + 30.0 * k), d, rout, s.DialColours[4]);
        for (int k = 1; k <= 12; ++k) {
            DialLabel& label = s.lblHouse[size_t(k)];
            CentreLabel(label, DialPoint(s, Norm360(p + 30.0 * k - 15), f));
            label.toolTip.clear();
        }
        for (int k = 0; k < 4; ++k) RadialLine(s, Norm360(p + 90.0 * k), d, rout, LightBlue);
    } else {
        if (thai)
            DrawThaiWheel(s, p, t, d, rout);
        else
            DrawCusps(s, d, rout, f);
        RadialLine(s, p, d, rout, LightBlue);
        for (int k = 1; k <= 3; ++k) {
            const double a = Norm360(p + 90.0 * k);
            const wheel::Pt dot = DialPoint(s, a, w);
            DrawMarkDot(s, dot, LightBlue);
            s.canvas.Line(DialPoint(s, a, rout), dot, LightBlue);
        }
    }

    // Signs: spokes from the inner disc to the centre and the sign glyphs, turned to
    // the Ascendant on the Placidus and Koch dials with WorldHouses.
    const double turn = DialDisplayPosition(s, 0, s.WorldHouses) / 3600.0;
    for (int k = 0; k < 12; ++k)
        s.canvas.Line(DialPoint(s, Norm360(turn + 30.0 * k), d), Centre(s), s.DialColours[4]);
    for (int k = 1; k <= 12; ++k)
        CentreLabel(s.lblZodiac[size_t(k - 1)], DialPoint(s, Norm360(turn + 30.0 * k - 15), 0.4 * t));
}

}  // namespace

void DrawDialSectors(HarmonicDialState& s, double pointerDegrees) {
    if (!ValidMode(s.mode) || s.AspectKeyActive || s.PlainFrameActive) return;
    if (s.mode >= kModeEqualHouse) {
        DrawZodiacAndHouses(s, pointerDegrees);
        return;
    }
    ShowZodiacAndHouses(s, false);

    const double h = s.HarmonicFactor;
    const std::optional<double> pointer = PointerAngle(pointerDegrees, h);
    if (!pointer) return;
    const double p = *pointer;
    const int r = s.DialRingRadius[size_t(OutermostRing(s))];
    const wheel::Pt centre = Centre(s);

    if (h != 1) {
        for (const OrbRow& row : kOrbRows) {
            if (row.arcDial != s.ArcDialOn) continue;
            if (!(h < row.limit || (row.limitIncluded && h == row.limit))) continue;
            const double o = h * row.offsetShare;
            const double repeat = 360.0 / row.repeats;
            for (int k = 0; k < row.repeats; ++k) {
                s.canvas.Line(centre, DialPoint(s, Norm360(p + repeat * k + o), r), s.DialColours[0]);
                s.canvas.Line(centre, DialPoint(s, Norm360(p + repeat * k - o), r), s.DialColours[0]);
            }
            break;
        }
    }

    for (const AxisRow& row : kAxisRows) {
        if (row.harmonic != 0 && row.harmonic != h) continue;
        for (int i = 0; i < row.sets; ++i) {
            const SpokeSet& set = row.set[i];
            for (int k = 0; k < set.count; ++k) {
                const wheel::Pt end = DialPoint(s, Norm360(p + set.first + set.step * k), r);
                if (set.dotted)
                    DottedLine(s, centre, end, InkColour(s, set.ink));
                else
                    s.canvas.Line(centre, end, InkColour(s, set.ink));
            }
        }
        break;
    }

    DrawPointerHead(s, p, HeadRowOf(s, kSectorHeads));
}

void DrawZodiacAndHouses(HarmonicDialState& s, double pointerDegrees) {
    if (!IsHouseDialMode(s.mode)) return;
    const std::optional<double> pointer = PointerAngle(pointerDegrees, 1);
    if (!pointer) return;
    DrawHouseWheel(s, *pointer);
}

void RenumberHouseLabels(HarmonicDialState& s, int pointIndex) {
    if (s.mode != kModeEqualHouse || pointIndex < 0) return;
    const int first = pointIndex < kDialFactors ? kFirstHouseByPoint[pointIndex] : 1;
    for (int k = 1; k <= 12; ++k) s.lblHouse[size_t(k)].text = QString::number((first - 1 + k - 1) % 12 + 1);
}

}  // namespace dials
