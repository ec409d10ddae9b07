/*
 * Decides whether two positions, in whole arc-seconds, form an aspect, and returns the answer as a
 * flag, an index or a short display text. The dial matchers share one path: AspectClass sorts the
 * distance into a class, orbFor turns class and orb mode into an orb, and ModuleHit tests the
 * module distance against it. The picture matchers first compute an X and a Y position from the
 * chart tables, then hand both to AspectMark, where an empty string means no match. A second
 * family compares the plain distance with the angles in state.AspectAngleTable, so
 * InitAspectTables has to run on a state before those angles are looked up.
 */
#include "engine/aspects.h"

#include "engine/angles.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Indices 0..9 line up with the results of AspectClass: 0..8 are the multiples of 45 degrees and 9
// is 22.5. Reordering them would break the angle texts and the orb lookup, which use the class
// directly as an index.
constexpr double kAngleDegrees[40] = {
    0,   45,  90,  135, 180, 225, 270, 315, 360, 22.5,  //
    30,  60,  120, 150, 210, 240, 300, 330, 72,  144,   //
    216, 288, 15,  75,  105, 165, 195, 255, 285, 345,   //
    0,   45,  90,  135, 180, -135, -90, -45, 0,  22.5};

QString glyph(int code) { return QString(platform::GlyphChar(code)); }

AspectTables buildTables() {
    AspectTables t;
    const int glyphs[30] = {226, 231, 229, 232, 227, 232, 229, 231, 226, 'x', 233, 230, 228, 234, 234,
                            228, 230, 233, 'Q', 'B', 'B', 'Q', '+', '+', '+', '+', '+', '+', '+', '+'};
    // Codes below 128 become ordinary characters, while the rest go through the glyph mapping, so
    // both kinds can share one list.
    for (int i = 0; i < 30; ++i)
        t.AspectGlyphs[i] = glyphs[i] < 128 ? QString(QChar(glyphs[i])) : glyph(glyphs[i]);
    // The list is a mirror image around 180 degrees (index 4), so 315 degrees shows the same glyph
    // as 45 and 225 the same as 135.
    const int g45[9] = {226, 231, 229, 232, 227, 232, 229, 231, 226};
    for (int i = 0; i < 9; ++i) t.AspectGlyphs45[i] = glyph(g45[i]);
    // Slot 9 serves the class AspectClass gives to odd multiples of 22.5 degrees; AspectMark reads
    // it for mark kind 100.
    t.AspectGlyphs45[9] = QStringLiteral("*");
    t.AspectGlyphs45[10] = glyph(231);
    // Even multiples of 22.5 degrees are multiples of 45 and borrow that glyph: i = 6 is 135
    // degrees and takes g45[3]. Odd ones get the star.
    for (int i = 0; i <= 16; ++i)
        t.AspectGlyphs22[i] = i % 2 == 0 ? glyph(g45[i / 2]) : QStringLiteral("*");
    const char* labels[17] = {"[0]",   "[22.5]", "[45]",  "[22.5]", "[90]",  "[22.5]",
                              "[135]", "[22.5]", "[180]", "[22.5]", "[135]", "[22.5]",
                              "[90]",  "[22.5]", "[45]",  "[22.5]", "[0]"};
    for (int i = 0; i < 17; ++i) t.AspectClassLabels[i] = QString::fromLatin1(labels[i]);
    const char* codes[30] = {"0010", "0050", "0040", "0060", "0030", "0061", "0041", "0051",
                             "0010", "0070", "0113", "0112", "0111", "0114", "0114", "0111",
                             "0112", "0113", "0115", "0116", "0115", "0116", "0201", "0203",
                             "0205", "0207", "0208", "0206", "0204", "0202"};
    for (int i = 0; i < 30; ++i) t.AspectFormulaCodes[i] = QString::fromLatin1(codes[i]);
    t.AspectLineColours = {32768,   16711680, 0,        16711680, 249,      16711680,
                           0,       16711680, 249,      12632256, 4127175,  49152,
                           32768,   4127175,  4127175,  32768,    49152,    4127175,
                           16744703, 16744703, 16744703, 16744703};
    t.MarkColours = {4210752, 16744576, 8421631, 16744576, 4210752, 16744576, 8421631, 16744576,
                     4210752, 12632256, 249,     16711680, 32768,   8421504,  8421504, 0,
                     0,       0,        0,       0,        249,     16711680, 49152,   8421504};
    t.AgePeriodRulers = {4, 6, 7, 3, 8, 9, 10, 11, 12, 13, 14};
    return t;
}

// The orb columns differ by operation.
enum class OrbColumn { Hit, Text, Conjunction, Mark };

// Orbs come from the settings file; whatever it holds, an orb is used within
// 0..360 degrees, so no sum or difference with it can overflow.
Angle saneOrb(int64_t orb) { return Angle(std::clamp<int64_t>(orb, 0, kFullCircle)); }

// An orb index outside the table reads as orb 0 rather than past the table.
Angle orbAt(const ChartState& s, int index) {
    return index >= 0 && index < int(s.AspectOrbs.size()) ? saneOrb(s.AspectOrbs[index]) : 0;
}

// The product is rounded in 64 bits and clamped afterwards, so a large factor ends at a full
// circle instead of wrapping, and a negative one ends at 0.
Angle timesFactor(const ChartState& s, Angle orb) { return saneOrb(RoundHalfEven64(double(orb) * s.OrbFactor)); }

// Picks the orb in arc-seconds for an operation, a mode and an aspect class. Modes 0, 1 and 5
// treat the constants as a floor under the table orb; mode 1 applies OrbFactor before the floor.
// Many other modes ignore the table and return a fixed orb. With mode 0 and a table orb of 3000, a
// mark gets 3630 and a text 3690.
Angle orbFor(const ChartState& s, OrbColumn col, int mode, int cls) {
    const Angle t = orbAt(s, cls);
    const Angle t0 = orbAt(s, 0);
    const bool conj = col == OrbColumn::Conjunction;
    const Angle base = conj ? t0 : t;
    switch (mode) {
    case 0:
        return std::max(base, (col == OrbColumn::Hit || col == OrbColumn::Mark) ? 3630 : 3690);
    case 1:
        return std::max(timesFactor(s, base), col == OrbColumn::Mark ? 3630 : 3690);
    case 2: return 3630;
    case 3: return 1830;
    case 4:
        // Here the table orb only counts within 3630..3690; a smaller or larger one is pulled to
        // the nearer end.
        if (col == OrbColumn::Hit) return std::clamp(t, Angle(3630), Angle(3690));
        return col == OrbColumn::Mark ? 3630 : 3690;
    case 5:
        if (col == OrbColumn::Mark) return 2730;
        return std::max(base, col == OrbColumn::Hit ? 3690 : 3630);
    // An orb of 0 does not switch the test off: ModuleHit still accepts an exact coincidence, so
    // in these modes the text appears for exact aspects only.
    case 10: case 20: return col == OrbColumn::Text ? 0 : 330;
    case 11: case 22: return col == OrbColumn::Text ? 0 : 930;
    case 12: return col == OrbColumn::Text ? 0 : 1830;
    case 13: return col == OrbColumn::Text ? 0 : 2730;
    case 14: return col == OrbColumn::Text ? 0 : 3630;
    case 21: return col == OrbColumn::Text ? 0 : 630;
    case 23: case 24: return col == OrbColumn::Text ? 0 : 1230;
    case 31: return col == OrbColumn::Mark ? t : 0;
    case 32:
        if (col != OrbColumn::Mark) return 0;
        // With this setting the 22.5 family borrows the scaled orb of index 1, and the 3630 floor
        // of the next line does not apply to it.
        if (s.OrbSingle2230 == 1 && cls == 9) return timesFactor(s, orbAt(s, 1));
        return std::max(timesFactor(s, t), 3630);
    case 99: return col == OrbColumn::Hit ? t : 0;
    case 102: return col == OrbColumn::Mark ? 0 : 3630;
    default: return 0;
    }
}

Angle moduleOf(int moduleKind) {
    if (moduleKind == 0) return kModule45;
    if (moduleKind == 2) return kModule180;
    return kModule2230;
}

// Both ends belong to the band, so a distance exactly one orb away still counts.
bool inBand(double d, double centre, double orb) { return centre - orb <= d && d <= centre + orb; }

// The distance IsAnyAspect and its kin test: a position of 0 counts as 360 degrees.
int64_t circleDistance(Angle a, Angle b) {
    // Only the first position is lifted from 0 to a full circle, so argument order matters there:
    // (0, 10) gives 1295990 but (10, 0) gives 10.
    const int64_t a1 = a == 0 ? kFullCircle : a;
    return std::llabs(a1 - int64_t(b));
}

double angleDegrees(const ChartState& s, int index) {
    return index >= 0 && index < int(s.AspectAngleTable.size()) ? s.AspectAngleTable[index] : 0.0;
}

// Twelve significant digits in the 'g' format leave no trailing zeros, so the angles print as "45"
// and "22.5".
QString plainNumber(double x) { return QString::number(x, 'g', 12); }

// --- pictures from the chart tables --------------------------------------

bool ringOk(int r) { return ValidRing(r); }
// Has to pass before the factors index a chart table, since the cell accessors check nothing
// themselves.
bool factorsOk(std::initializer_list<int> fs) {
    for (int f : fs)
        if (!ValidFactor(f)) return false;
    return true;
}

// Returns a mutable reference because Midpoint takes its arguments that way and may reduce the
// cell itself.
Angle& cellP(ChartState& s, int ring, int f) { return s.ChartPositions[ring][f]; }
Angle& cellMP(ChartState& s, int ring, int f, int g) { return s.MidpointTable[ring][f][g]; }

// The added full circle keeps the remainder from going negative when C exceeds A+B: 10 + 20 - 50
// degrees gives 340, not -20.
Angle sumMinus(ChartState& s, int r, int a, int b, int c) {
    return Angle((int64_t(cellP(s, r, a)) + cellP(s, r, b) - cellP(s, r, c) + kFullCircle) % kFullCircle);
}

Angle midpointWith(Angle& first, Angle& c) { return RoundHalfEven(Midpoint(first, c)); }

// The Y picture of every matcher; false for a kind outside the coding.
bool yPicture(ChartState& s, int kind, int a, int b, int c, int ring, Angle& out) {
    if (!ringOk(ring)) return false;
    switch (kind) {
    case 0:
        if (!factorsOk({a})) return false;
        out = cellP(s, ring, a);
        return true;
    case 1:
        if (!factorsOk({a, b})) return false;
        out = cellMP(s, ring, a, b);
        return true;
    case 2:
        if (!factorsOk({a, b, c})) return false;
        out = sumMinus(s, ring, a, b, c);
        return true;
    case 3: case 8:
        if (!factorsOk({a, b, c})) return false;
        out = midpointWith(cellMP(s, ring, a, b), cellP(s, ring, c));
        return true;
    default: return false;
    }
}

// Order within a pair is ignored, so A/B and B/A count as the same midpoint.
bool samePair(int ya, int yb, int xa, int xb) { return (ya == xa && yb == xb) || (ya == xb && yb == xa); }
// True when one ring is 0 and the other is 2 or 3, whichever comes first; matchers that compare
// two rings use it to leave such combinations out.
bool radixWithDirected(int r1, int r2) {
    return (r1 == 0 && (r2 == 2 || r2 == 3)) || (r2 == 0 && (r1 == 2 || r1 == 3));
}

}  // namespace

// The function-local static is built on first use, and the language guarantees that this happens
// once even with several threads calling.
const AspectTables& Aspects() {
    static const AspectTables tables = buildTables();
    return tables;
}

void InitAspectTables(ChartState& state) {
    for (int i = 0; i < 40; ++i) state.AspectAngleTable[i] = kAngleDegrees[i];
    (void)Aspects();
}

// The result is not folded at the dial's seam: with module 162000, positions 161990 and 162010
// give 161980 although they lie 20 apart. ModuleHit accounts for this.
Angle ModuleDistance(Angle a, Angle b, Angle module) {
    if (module == 0) return 0;
    return Angle(std::llabs(int64_t(a % module) - int64_t(b % module)));
}

bool ModuleHit(Angle distance, Angle module, Angle orb) {
    const int64_t d = distance, m = module, o = orb;
    // The second band catches pairs on either side of the seam: a distance of 161980 on the
    // 45-degree dial hits with orb 3630, because it is above 158370.
    return d <= o || (m - o <= d && d <= m + o);
}

// Adding 7200 (two degrees) before rounding moves each class boundary two degrees down. On the
// 45-degree dial, class 1 thus starts just above a distance of 73800 instead of 81000. The class
// only selects an orb or a label; whether the aspect holds is left to ModuleHit.
int AspectClass(Angle a, Angle b, Angle module) {
    if (module == 0) return 0;
    int ni;
    if (module > 0) {
        // The quotient rounded half to even in whole numbers: the same as rounding the
        // floating quotient (a quotient of these sizes is never within a rounding
        // error of a half it does not equal), without the division in doubles.
        const int64_t num = std::llabs(int64_t(a) - b) + 7200;
        int64_t q = num / module;
        const int64_t twice = 2 * (num % module);
        // An exact half goes to the even quotient: 121500 / 81000 leaves 40500, twice that equals
        // the module, and the odd quotient 1 becomes 2.
        if (twice > module || (twice == module && (q & 1) != 0)) ++q;
        ni = int(q);
    } else {
        ni = int(RoundHalfEvenToDouble((std::llabs(int64_t(a) - b) + 7200.0) / module));
    }
    // Odd multiples of 22.5 degrees share class 9, while even ones are halved into the 45-degree
    // classes: ni = 6 is 135 degrees, class 3.
    if (module == kModule2230) return ni % 2 != 0 ? 9 : ni / 2;
    // Steps of 180 degrees are scaled to the shared aspect indices, where 180 is 4 and 360 is 8.
    if (module == kModule180) return 4 * ni;
    return ni;
}

bool AspectHitOrb(const ChartState& state, Angle a, Angle b, int use2230, int orbMode) {
    const Angle m = use2230 != 0 ? kModule2230 : kModule45;
    const int cls = AspectClass(a, b, m);
    return ModuleHit(ModuleDistance(a, b, m), m, orbFor(state, OrbColumn::Hit, orbMode, cls));
}

bool ConjunctionHitOrb(const ChartState& state, Angle a, Angle b, int orbMode) {
    const int64_t d = std::llabs(int64_t(a) - b);
    const int64_t orb = orbFor(state, OrbColumn::Conjunction, orbMode, 0);
    return d <= orb || (kFullCircle - orb <= d && d <= kFullCircle + orb);
}

QString AspectOrbText(const ChartState& state, Angle a, Angle b, int use2230, int orbMode) {
    const Angle m = use2230 != 0 ? kModule2230 : kModule45;
    const int cls = AspectClass(a, b, m);
    Angle dist = ModuleDistance(a, b, m);
    const Angle orb = orbFor(state, OrbColumn::Text, orbMode, cls);
    // Halving comes before the test, so the orb of 3630 admits a module distance of about two
    // degrees, and the printed orb is the halved value.
    if (orbMode == 102) dist = RoundHalfEven(dist / 2.0);
    if (!ModuleHit(dist, m, orb)) return {};
    double x = angleDegrees(state, cls);
    // Angles beyond the half circle are shown as their shorter counterpart, so 225 prints as 135.
    if (x > 180) x = 360 - x;
    // A distance above the orb can only have hit through the band around the module, so the
    // deviation is measured from there: 161000 on the 45-degree dial is 1000 off.
    const Angle e = dist <= orb ? dist : std::abs(dist - m);
    return QStringLiteral("[") + plainNumber(x) + QStringLiteral("|") + FormatDegMin(e) +
           QStringLiteral("]");
}

// A result of 0 stands both for class 0 and for no hit, so callers cannot tell the two apart from
// the return value.
int AspectIndex2230(const ChartState& state, Angle a, Angle b) {
    const int cls = AspectClass(a, b, kModule2230);
    const double widen = state.OrbFactor + state.OrbPercent / 100.0;
    // The 3690 floor applies before widening: factor 1 with 10 percent gives at least 4059.
    const Angle orb = saneOrb(RoundHalfEven64(std::max(orbAt(state, cls), Angle(3690)) * widen));
    return ModuleHit(ModuleDistance(a, b, kModule2230), kModule2230, orb) ? cls : 0;
}

QString AspectAngleText(const ChartState& state, Angle a, Angle b) {
    const int cls = AspectClass(a, b, kModule2230);
    // Unlike AspectIndex2230, the floor comes after the factor, so a factor below 1 cannot push
    // the orb under 3690.
    const Angle orb = std::max(timesFactor(state, orbAt(state, cls)), Angle(3690));
    if (!ModuleHit(ModuleDistance(a, b, kModule2230), kModule2230, orb)) return {};
    double x = angleDegrees(state, cls);
    if (x > 180) x = 360 - x;
    return QStringLiteral("[") + plainNumber(x) + QStringLiteral("]");
}

QString AspectMark(const ChartState& state, Angle a, Angle b, int moduleKind, int orbMode,
                   int markKind) {
    const Angle m = moduleOf(moduleKind);
    const int cls = AspectClass(a, b, m);
    const Angle orb = orbFor(state, OrbColumn::Mark, orbMode, cls);
    if (!ModuleHit(ModuleDistance(a, b, m), m, orb)) return {};
    const QString blank = QStringLiteral(" ");
    switch (markKind) {
    case 0: return QStringLiteral(" !");
    case -1: return QStringLiteral(" !!");
    case 9: return QStringLiteral("OK");
    case 10: return blank + glyph(213);
    case 12: return blank + glyph(214);
    case 22: return blank + glyph(149);
    case 33: case 34: return QStringLiteral("[");
    case 35: return glyph(149);
    case 36: return QStringLiteral("]");
    case 100: {
        const auto& g = Aspects().AspectGlyphs45;
        // The class serves as the index into the 45-degree glyphs; one outside the table gives an
        // empty text, which callers see as no match.
        return cls >= 0 && cls < int(g.size()) ? g[cls] : QString();
    }
    case 101: return QString::number(cls);
    // MatchPictureGroup passes 1..4 here, giving glyph codes 216..219.
    default: return blank + glyph(215 + markKind);
    }
}

bool IsAnyAspect(const ChartState& state, Angle a, Angle b) {
    const double d = double(circleDistance(a, b));
    for (int i = 1; i <= 21; ++i) {
        if (i == 9 || i == 10 || i == 13 || i == 14 || i == 17 || i == 18) continue;
        const double angle = RoundHalfEven(angleDegrees(state, i) * 3600);
        const double orb = double(orbAt(state, i)) * state.OrbFactor * 1.5;
        if (inBand(d, angle, orb)) return true;
    }
    return false;
}

namespace {
// Returns the lowest index whose band contains the distance, so where bands overlap the earlier
// table entry wins, and -1 when none does. The distance is not folded at 180 degrees, which is why
// 225 finds index 5 rather than 3.
int firstAspectIndex(const ChartState& state, Angle a, Angle b, bool withFactor) {
    const double d = double(circleDistance(a, b));
    for (int i = 0; i <= 21; ++i) {
        const double angle = RoundHalfEven(angleDegrees(state, i) * 3600);
        const double orb = double(orbAt(state, i)) * (withFactor ? state.OrbFactor : 1);
        if (inBand(d, angle, orb)) return i;
    }
    return -1;
}
}  // namespace

int FindAspectIndex(const ChartState& state, Angle a, Angle b) { return firstAspectIndex(state, a, b, true); }
int FindAspectIndexPlain(const ChartState& state, Angle a, Angle b) {
    return firstAspectIndex(state, a, b, false);
}

// Uses the table orb of index 4 as it stands, without OrbFactor, and returns that same index on a
// hit.
int OppositionAspect(const ChartState& state, Angle a, Angle b) {
    return inBand(double(circleDistance(a, b)), kHalfCircle, orbAt(state, 4)) ? 4 : -1;
}

bool AnyAspectInRange(const ChartState& state, Angle a, Angle b, int first, int last) {
    for (int i = first; i <= last; ++i) {
        // Only aspects with an orb of their own can hit; a zero module is skipped.
        if (i < 0 || i >= int(state.AspectOrbs.size())) continue;
        // The aspect angle itself becomes the module, so its multiples hit too: index 2 (90
        // degrees) also accepts pairs 180 or 270 degrees apart.
        const Angle m = RoundHalfEven(angleDegrees(state, i) * 3600);
        // Angle 0 would be a division by zero in the remainders below, so index 0 never hits here.
        if (m == 0) continue;
        const Angle dist = Angle(std::llabs(int64_t(a % m) - int64_t(b % m)));
        if (ModuleHit(dist, m, orbAt(state, i))) return true;
    }
    return false;
}

QString MatchPictureGroup(ChartState& state, int yKind, int ya, int yb, int yc, int xRing, int xKind,
                          int xa, int xb, int yRing, int pairMode) {
    // Only factors, midpoints and A+B-C pictures are looked for here.
    if (yKind < 0 || yKind > 2) return {};
    if (!ringOk(xRing) || !ringOk(yRing)) return {};
    // A factor compared with itself, or a midpoint with its own pair on the next line, is left out
    // even when the rings differ.
    if (xKind == 1 && yKind == 0 && xa == ya) return {};
    if (xKind != 1 && yKind == 1 && samePair(ya, yb, xa, xb)) return {};
    if (pairMode != 2 && radixWithDirected(xRing, yRing)) return {};
    Angle x = 0;
    if (xKind == 1) {
        if (!factorsOk({xa})) return {};
        x = cellP(state, xRing, xa);
    } else {
        if (!factorsOk({xa, xb})) return {};
        x = cellMP(state, xRing, xa, xb);
    }
    Angle y = 0;
    if (!yPicture(state, yKind, ya, yb, yc, yRing, y)) return {};
    // The orb depends on the Y picture: a factor gets the scaled table orb, a midpoint the
    // unscaled one, both with a floor of 3630, and A+B-C a fixed 3630.
    const int orbMode = yKind == 0 ? 1 : (yKind == 1 ? 0 : 2);
    if (pairMode == 2) {
        int mark = 0;
        // Ring 2 is checked first, so a pairing of rings 1 and 2 gets mark 12; a pairing with
        // neither ring yields nothing.
        if (xRing == 2 || yRing == 2) mark = 12;
        else if (xRing == 1 || yRing == 1) mark = 10;
        else return {};
        return AspectMark(state, x, y, 1, orbMode, mark);
    }
    QString result = AspectMark(state, x, y, 1, orbMode, 0);
    // When a Y factor from 1..4 misses, the whole group of four on the Y ring is tried, and the
    // glyph of the first hit tells which member it was.
    if (result.isEmpty() && xKind == 1 && yKind == 0 && ya >= 1 && ya <= 4 && xa != 0) {
        for (int k = 1; k <= 4; ++k) {
            result = AspectMark(state, cellP(state, xRing, xa), cellP(state, yRing, k), 1, 1, k);
            if (!result.isEmpty()) break;
        }
    }
    return result;
}

QString MatchSensitivePicture(ChartState& state, int yKind, int ya, int yb, int yc, int xRing,
                              int xKind, int xa, int xb, int xc, int yRing) {
    if (samePair(ya, yb, xa, xb) && yc == xc) return {};
    if (radixWithDirected(xRing, yRing)) return {};
    if (!ringOk(xRing) || !factorsOk({xa, xb, xc})) return {};
    Angle x = 0;
    const int64_t pa = cellP(state, xRing, xa), pb = cellP(state, xRing, xb), pc = cellP(state, xRing, xc);
    switch (xKind) {
    case 0: x = Angle((pa + pb - pc + kFullCircle) % kFullCircle); break;
    case 1: x = Angle((pa + pb + pc) % kFullCircle); break;
    // Two subtractions can reach two circles below zero, hence two circles are added before the
    // remainder.
    case 2: x = Angle((pa - pb - pc + 2 * int64_t(kFullCircle)) % kFullCircle); break;
    case 3: {
        Angle ab = RoundHalfEven(Midpoint(cellP(state, xRing, xa), cellP(state, xRing, xb)));
        x = midpointWith(ab, cellP(state, xRing, xc));
        break;
    }
    default: return {};
    }
    Angle y = 0;
    if (!yPicture(state, yKind, ya, yb, yc, yRing, y)) return {};
    return AspectMark(state, x, y, 1, 0, 0);
}

namespace {
// Takes the midpoint of two midpoint table cells, A/B with C/D; the ring and all four factors are
// checked before any cell is touched.
bool abcdPicture(ChartState& s, int ring, int a, int b, int c, int d, Angle& out) {
    if (!ringOk(ring) || !factorsOk({a, b, c, d})) return false;
    out = RoundHalfEven(Midpoint(cellMP(s, ring, a, b), cellMP(s, ring, c, d)));
    return true;
}
}  // namespace

QString MatchAbcdPicture(ChartState& state, int yKind, int ya, int yb, int yc, int xRing, int xa, int xb,
                         int xc, int xd, int yRing) {
    if (samePair(ya, yb, xa, xb) && yc == xc) return {};
    if (radixWithDirected(xRing, yRing)) return {};
    Angle x = 0, y = 0;
    if (!abcdPicture(state, xRing, xa, xb, xc, xd, x)) return {};
    if (!yPicture(state, yKind, ya, yb, yc, yRing, y)) return {};
    // Module kind 2 selects the 180-degree dial, so the pictures must coincide or stand opposite;
    // the 45 and 90 degree relations do not count.
    return AspectMark(state, x, y, 2, 0, 0);
}

QString MatchAbcdPictureRT(ChartState& state, int yKind, int ya, int yb, int yc, int ringFlag, int xa,
                           int xb, int xc, int xd, int orbMode) {
    if (ringFlag == 2 || ringFlag == 3) return {};
    // Both pictures come from the same ring: flag 0 reads ring 1, and the other accepted flags
    // read ring 0.
    const int ring = ringFlag != 0 ? 0 : 1;
    Angle x = 0, y = 0;
    if (!abcdPicture(state, ring, xa, xb, xc, xd, x)) return {};
    if (!yPicture(state, yKind, ya, yb, yc, ring, y)) return {};
    return AspectMark(state, x, y, 2, orbMode, -1);
}

QString MatchSameAsPicture(ChartState& state, int yKind, int ya, int yb, int yc, int ringFlag, int xKind,
                           int xa, int xb, int xc, int moduleKind, int orbMode) {
    if (ringFlag == 2 || ringFlag == 3) return {};
    const int ring = ringFlag != 0 ? 0 : 1;
    Angle y = 0;
    if (!yPicture(state, yKind, ya, yb, yc, ring, y)) return {};
    // The X picture has its own coding: 0 midpoint, 1 factor, 2 A+B-C, 3 A/B//C.
    static constexpr int kXToY[4] = {1, 0, 2, 3};
    // Guards the lookup in kXToY, which has only four entries.
    if (xKind < 0 || xKind > 3) return {};
    Angle x = 0;
    if (!yPicture(state, kXToY[xKind], xa, xb, xc, ring, x)) return {};
    // When both pictures repeat their first factor, mode 32 replaces the caller's orb mode and
    // brings its special orb for the 22.5 family.
    const int mode = (xa == xb && ya == yb) ? 32 : orbMode;
    return AspectMark(state, x, y, moduleKind, mode, -1);
}

}  // namespace engine
