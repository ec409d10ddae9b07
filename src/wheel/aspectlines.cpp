/*
 * Finds the aspects that one factor or a free point makes to the factors of a ring, and draws each
 * as a line with a sign label and tip text in a slot of the wheel state. The Show functions check
 * the rings and the factor or point, then run a hard pass (classes 0 to 9, measured on a module)
 * and, if the soft box is checked, a soft pass (classes 10 to 21, measured on the full circle).
 * Both passes draw through one slot counter, which runs on from call to call until
 * ClearAspectLines resets it, so lines for several rings add up. The rest hit-tests and hides
 * drawn signs, redraws the aspect circle and circles conjunct glyphs.
 */
#include "wheel/aspectlines.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "wheel/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wheel {
namespace {
using engine::Angle;

// A class outside the orb table gets orb 0, and a stored orb is clamped to 0 up to a full circle.
Angle orbOf(const engine::ChartState& chart, int k) {
    return k >= 0 && k < int(chart.AspectOrbs.size()) ? std::clamp(chart.AspectOrbs[size_t(k)], 0, engine::kFullCircle)
                                                      : 0;
}

bool ringHidden(WheelContext c, int ring, int f) {
    if (ring == 0) return !GlyphShown(c.view, c.w, SetR, f);
    if (ring == 1) return !GlyphShown(c.view, c.w, SetT, f);
    return false;   // directed factors are taken whatever their glyphs
}

QString plainNumber(double v) { return QString::number(v, 'g', 12); }

// The sign is decided on the formatted text, so an orb that formats as 0:00 never shows as -0:00.
QString signedOrb(Angle e, bool negative) {
    const QString t = engine::FormatDegMin(e);
    return negative && t != QStringLiteral("0:00") ? u'-' + t : t;
}

QString codeOf(int f, int ring) {
    const auto& n = engine::Names();
    return engine::FactorCode(n, f) + engine::RingLetter(n, ring);
}

// The hard orb of a pair (rings a and b, factors fa and fb).
int64_t hardOrb(WheelContext c, int k, int ringA, int ringB, int fa, int fb, bool personalWidening) {
    const auto& chart = c.chart;
    double x = chart.OrbFactor;
    // The percentage is added to the factor, not multiplied: factor 1 with 50 percent gives 1.5.
    // It applies when factor 1 or 2 takes part and neither ring is the directed one.
    if (personalWidening && ringA < 2 && ringB < 2 && (fa == 1 || fa == 2 || fb == 1 || fb == 2))
        x = chart.OrbFactor + chart.OrbPercent / 100.0;
    const double plain = double(orbOf(chart, k)) * x;
    int64_t orb = engine::RoundHalfEven64(plain);
    const Angle directed = orbOf(chart, 23);
    const bool directedPair = ringA != ringB && (ringA == 2 || ringB == 2);
    const bool transitDirected = directedPair && (ringA == 1 || ringB == 1);
    // Between the directed ring and another ring, orb 23 replaces the scaled orb without the
    // factor, provided it is above 30. A transit-directed pair keeps its scaled orb when that is
    // larger, so it ends up with the wider of the two.
    if (directed > 30 && directedPair && !(transitDirected && plain > directed)) orb = directed;
    // Coming after the directed rule, this overrides it too: class 9 takes the scaled orb of class
    // 1.
    if (chart.OrbSingle2230 == 1 && k == 9) orb = engine::RoundHalfEven64(double(orbOf(chart, 1)) * x);
    // Every orb above 3630 becomes exactly 3690, so 3650 grows while 7200 shrinks. It must stay
    // last to act on the final orb.
    if (c.w.CheckOrb60 && orb > 3630) orb = 3690;
    return orb;
}

// Wraps the counter into the slot range, also from a negative value. Once all slots are used, the
// next line takes over slot 0, and an earlier result naming that slot then refers to the new line.
int nextSlot(WheelState& w) {
    w.AspectLineCounter = ((w.AspectLineCounter % kAspectLineSlots) + kAspectLineSlots) % kAspectLineSlots;
    return w.AspectLineCounter;
}

GlyphAspectLine drawLine(WheelContext c, Angle from, Angle to, int ringB, int j, int k, const QString& tip) {
    const int slot = nextSlot(c.w);
    DrawAspectLineRings(c, slot, from, to, ringB, k);
    c.w.lblAspectSign[size_t(slot)].toolTip = tip;
    ++c.w.AspectLineCounter;
    return {slot, ringB, j, k, tip};
}

bool validPair(int ringA, int ringB, int factor) {
    return ringA >= 0 && ringA <= 2 && ringB >= 0 && ringB <= 2 && engine::ValidFactor(factor);
}

// The hard pass shared by factor glyphs (factor >= 0) and points (factor < 0).
std::vector<GlyphAspectLine> hardPass(WheelContext c, int ringB, int last, int ringA, int factor, Angle A, Angle M) {
    std::vector<GlyphAspectLine> out;
    const bool glyph = factor >= 0;
    last = std::clamp(last, 0, 21);
    for (int j = 0; j <= last; ++j) {
        const Angle B = c.chart.ChartPositions[size_t(ringB)][size_t(j)];
        // Distance and class are both taken on the module M, so u near M is as close a contact as
        // u near 0. With orb 3600, u = M - 600 passes and is shown as an orb of 600.
        const Angle u = engine::ModuleDistance(B, A, M);
        const int k = engine::AspectClass(B, A, M);
        if (k < 0 || k > 9) continue;
        const int64_t orb = hardOrb(c, k, ringA, ringB, factor, j, glyph);
        if (!(u <= orb || u >= M - orb)) continue;
        if (glyph && (j == factor && ringA == ringB)) continue;
        // Hidden glyphs matter only in the glyph pass; a point is compared with every factor up to
        // last.
        if (glyph && (ringHidden(c, ringB, j) || ringHidden(c, ringA, factor))) continue;
        const bool crossed = u > orb;
        const Angle e = crossed ? M - u : u;
        const bool negative = crossed || B % M < A % M;
        // The shown angles of classes 0 to 9 are in table entries 30 to 39; the soft pass reads
        // its entries without an offset.
        const QString angle = plainNumber(c.chart.AspectAngleTable[size_t(k + 30)]);
        const QString tip = (glyph ? codeOf(factor, ringA) + u'=' : QString()) + codeOf(j, ringB) + u'[' + angle + u'|' +
                            signedOrb(e, negative) + u']';
        const Angle from = glyph ? c.chart.DialAngles[size_t(ringA)][size_t(factor)] : A;
        const Angle to = glyph ? c.chart.DialAngles[size_t(ringB)][size_t(j)] : B;
        out.push_back(drawLine(c, from, to, ringB, j, k, tip));
    }
    return out;
}

// Compares the plain difference of the two positions with each soft angle. Results run by class,
// then by factor, and one factor can match several classes if their orbs overlap. None of the
// widening, directed or capping rules of hardOrb apply.
std::vector<GlyphAspectLine> softPass(WheelContext c, int ringB, int last, int ringA, int factor, Angle A) {
    std::vector<GlyphAspectLine> out;
    const bool glyph = factor >= 0;
    last = std::clamp(last, 0, 21);
    for (int k = 10; k <= 21; ++k) {
        const double table = c.chart.AspectAngleTable[size_t(k)];
        const int64_t C = engine::RoundHalfEven(table * 3600);
        const double orb = double(orbOf(c.chart, k)) * c.chart.OrbFactor;
        for (int j = 0; j <= last; ++j) {
            const Angle B = c.chart.ChartPositions[size_t(ringB)][size_t(j)];
            const int64_t D = std::llabs(int64_t(B) - A);
            // D is not folded at 180 degrees, so table angles above 180 match directly. For a 30
            // degree entry C is 108000; with orb 3600, D from 104400 to 111600 passes.
            if (double(D) < C - orb || double(D) > C + orb) continue;
            if (glyph && (j == factor && ringA == ringB)) continue;
            if (glyph && (ringHidden(c, ringB, j) || ringHidden(c, ringA, factor))) continue;
            // A glyph's tip folds a large angle, 330 showing as 30, while a point's tip keeps 330.
            const double shown = glyph && table > 180 ? 360 - table : table;
            const QString tip = (glyph ? codeOf(factor, ringA) + u'=' : QString()) + codeOf(j, ringB) + u'[' +
                                plainNumber(shown) + u'|' + signedOrb(Angle(std::llabs(D - C)), int64_t(B) - A - C < 0) +
                                u']';
            const Angle from = glyph ? c.chart.DialAngles[size_t(ringA)][size_t(factor)] : A;
            const Angle to = glyph ? c.chart.DialAngles[size_t(ringB)][size_t(j)] : B;
            out.push_back(drawLine(c, from, to, ringB, j, k, tip));
        }
    }
    return out;
}

void append(std::vector<GlyphAspectLine>& to, std::vector<GlyphAspectLine> more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Toolbar2 buttons 1 radix, 2 directed, 3 transit, each while its ring is on the wheel.
bool ringChosen(WheelContext c, int ring) {
    // Rings count radix, transit, directed but the buttons count radix, directed, transit, hence
    // the swapped 3 and 2. The ring must be 0 to 2, as it indexes the array unchecked.
    static constexpr int kButton[3] = {1, 3, 2};
    return c.w.Toolbar2Pressed[size_t(kButton[ring])] && engine::RingShown(c.view, ring);
}
}  // namespace

void ClearAspectLines(WheelState& w) {
    for (auto& l : w.LineAspect) l.visible = false;
    for (auto& s : w.lblAspectSign) s.visible = false;
    w.AspectLineCounter = 0;
}

std::vector<GlyphAspectLine> ShowGlyphAspects(WheelContext c, int ringB, int lastFactor, int ringA, int factor) {
    if (!validPair(ringA, ringB, factor) || factor > 21) return {};
    const Angle M = c.w.chkOrb2230 ? engine::kModule2230 : engine::kModule45;
    auto out = hardPass(c, ringB, lastFactor, ringA, factor, c.chart.ChartPositions[size_t(ringA)][size_t(factor)], M);
    if (c.w.CheckAspectSoft) append(out, ShowGlyphSoftAspects(c, ringB, lastFactor, ringA, factor));
    return out;
}

std::vector<GlyphAspectLine> ShowGlyphSoftAspects(WheelContext c, int ringB, int lastFactor, int ringA, int factor) {
    if (!validPair(ringA, ringB, factor) || factor > 21) return {};
    return softPass(c, ringB, lastFactor, ringA, factor, c.chart.ChartPositions[size_t(ringA)][size_t(factor)]);
}

std::vector<GlyphAspectLine> ShowFormulaGlyphAspects(WheelContext c, int ringB, int lastFactor, int ringA, Angle point,
                                                     int use2230) {
    // The 0 only stands in for a factor so that the ring check can be shared; a negative point
    // draws nothing.
    if (!validPair(ringA, ringB, 0) || point < 0) return {};
    const Angle M = use2230 != 0 ? engine::kModule2230 : engine::kModule45;
    auto out = hardPass(c, ringB, lastFactor, ringA, -1, point, M);
    if (c.w.CheckAspectSoft) append(out, ShowFormulaGlyphSoftAspects(c, ringB, lastFactor, ringA, point));
    return out;
}

std::vector<GlyphAspectLine> ShowFormulaGlyphSoftAspects(WheelContext c, int ringB, int lastFactor, int ringA,
                                                         Angle point) {
    if (!validPair(ringA, ringB, 0) || point < 0) return {};
    return softPass(c, ringB, lastFactor, ringA, -1, point);
}

std::vector<GlyphAspectLine> ShowPressedGlyphAspects(WheelContext c, int ring, int factor) {
    std::vector<GlyphAspectLine> out;
    if (ring < 0 || ring > 2) return out;
    // The pressed glyph's own ring comes first, then the others in ascending order. This sets the
    // order of the slots and of the returned lines.
    static constexpr int kOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
    for (int target : kOrder[ring])
        if (ringChosen(c, target)) append(out, ShowGlyphAspects(c, target, 21, ring, factor));
    return out;
}

std::vector<GlyphAspectLine> ShowPressedPointAspects(WheelContext c, int pointRing, Angle point) {
    std::vector<GlyphAspectLine> out;
    for (int target : {0, 1, 2})
        if (ringChosen(c, target)) append(out, ShowFormulaGlyphAspects(c, target, 21, pointRing, point, 1));
    return out;
}

std::vector<GlyphAspectLine> RedrawGlyphAspects(WheelContext c, int code) {
    ClearAspectLines(c.w);
    if (code < 0) return {};
    // The code is 100 times the ring plus the factor: 105 is factor 5 of ring 1. From 300 up the
    // ring stays 2 and the factor is 100 or more, which ShowGlyphAspects rejects.
    const int ring = code < 100 ? 0 : code < 200 ? 1 : 2;
    return ShowPressedGlyphAspects(c, ring, code - 100 * ring);
}

int AspectSignAt(const WheelState& w, double x, double y) {
    const auto& signs = w.lblAspectSign;
    // The sign drawn last lies on top.
    for (int i = int(signs.size()) - 1; i >= 0; --i) {
        const Item& s = signs[size_t(i)];
        if (s.visible && x >= s.left && x < s.left + s.width && y >= s.top && y < s.top + s.height) return i;
    }
    return -1;
}

// Hides the line and its sign together, as they share the slot index. The counter is left alone,
// so later lines do not fill the gap at once.
void lblAspectSign_Click(WheelState& w, int i) {
    if (i < 0 || i >= int(w.LineAspect.size())) return;
    w.LineAspect[size_t(i)].visible = false;
    w.lblAspectSign[size_t(i)].visible = false;
}

std::pair<int, int> AspectCircleRings(const engine::ChartView& v) {
    const bool r = engine::RingShown(v, 0), t = engine::RingShown(v, 1), d = engine::RingShown(v, 2);
    if (!t && !r && d) return {2, 2};
    if (t && !d && !r) return {1, 1};
    if (t && !d && r) return {1, 0};
    if (t && d && !r) return {1, 2};
    if (!t && r && d) return {2, 0};
    // Reached with only the radix shown, with all three rings, or with none.
    return {0, 0};
}

void DrawAspectCircle(WheelContext c, int index, const AspectCircleServices& services) {
    WheelState& w = c.w;
    if (!w.PicTemp3Visible || index < 0 || index > 10) return;
    const bool held = c.view.HoldHitList;
    c.view.HoldHitList = true;
    static const std::vector<int> kEntries[10] = {{0, 4, 8},   {2, 6},   {1, 3, 5, 7}, {9},      {12, 15},
                                                  {11, 16},    {13, 14}, {10, 17},     {18, 21}, {19, 20}};
    if (index == 10) {
        for (int k = 0; k <= 17; ++k) w.AspectAngleHidden[size_t(k)] = 0;
    } else {
        // Each class flips on its own, so a group whose classes differ stays mixed.
        for (int k : kEntries[index]) w.AspectAngleHidden[size_t(k)] = w.AspectAngleHidden[size_t(k)] == 0 ? 1 : 0;
    }
    if (index > 3) w.AspectCircleMode = 2;
    else if (w.AspectCircleMode == 0) w.AspectCircleMode = 1;
    // Steps the mode back by one for the repaint; adding 3 modulo 4 avoids a negative value. Mode
    // 2 is painted as 1, and the step forward afterwards restores 2 before it is saved.
    w.AspectCircleMode = (w.AspectCircleMode + 3) % 4;
    w.LayerOn[14] = w.LayerOn[15] = false;
    w.DateChangeFollow[0] = w.DateChangeFollow[2] = false;
    w.PlainDialBackground = true;
    if (services.repaint) services.repaint();
    w.PlainDialBackground = false;
    w.AspectCircleMode = (w.AspectCircleMode + 1) % 4;
    w.AspectCircleModeSaved = w.AspectCircleMode;
    const auto [first, second] = AspectCircleRings(c.view);
    if (first == 2 && second == 2) {
        w.Toolbar8Pressed[1] = true;
        w.picStar.Pen(50);
        w.picStar.CentreCircle(120, colour::White);
        w.picStar.Pen(1);
        w.picStar.CentreCircle(160, FromColourNumber(8421504));
        w.Line1_6 = false;
    }
    // Filling comes after the repaint and the directed-only circles, so it draws on the finished
    // background.
    if (services.fill) services.fill(first, second);
    c.view.HoldHitList = held;
}

void MarkConjunctions(WheelContext c, int ringA, int last, int ringB) {
    if (ringA < 0 || ringA > 2 || ringB < 0 || ringB > 2) return;
    last = std::clamp(last, 0, 21);
    const Angle orb = orbOf(c.chart, 0);
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= last; ++j) {
            const Angle b = c.chart.ChartPositions[size_t(ringB)][size_t(i)];
            const Angle a = c.chart.ChartPositions[size_t(ringA)][size_t(j)];
            // Rejects pairs one or more 45 degree steps apart, which the remainder test below
            // would accept. A distance of 3600 gives 10800 / 162000, rounded to 0; a distance of
            // 162000 gives 1.04, rounded to 1.
            int n = int(engine::RoundHalfEvenToDouble((std::llabs(int64_t(a) - b) + 7200.0) / engine::kModule45));
            if (n > 8) n -= 8;
            if (n != 0) continue;
            const int64_t g = std::llabs(int64_t(a % engine::kModule45) - b % engine::kModule45);
            // The limit is twice the class 0 orb, without OrbFactor. The second test accepts
            // remainders lying on either side of a module boundary.
            if (!(g <= 2 * orb || std::llabs(g - engine::kModule45) <= 2 * orb)) continue;
            if (i == j && ringA == ringB) continue;
            if ((ringA <= 1 && ringHidden(c, ringA, j)) || (ringB <= 1 && ringHidden(c, ringB, i))) continue;
            CircleGlyph(c, i, ringA, 9);
            CircleGlyph(c, j, ringA, 9);
        }
}

}  // namespace wheel
