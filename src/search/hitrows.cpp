// The sub-list builders of the point hit list and the rules they share: the
// aspect class, the orb of a candidate, and the orb columns of a row.
#include "search/hitlist.h"

#include "search/hitlist_p.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/hittexts.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace search {

using engine::kFullCircle;
using engine::kHalfCircle;

namespace {

// 45 and 22.5 degrees in arc-seconds. Taken modulo 162000, longitudes that lie a multiple of 45
// degrees apart fall on the same value, so one comparison finds every hard aspect.
constexpr Angle kModule45 = 162000;
constexpr Angle kModule2230 = 81000;

using hitdetail::G;
using hitdetail::glyph;
using hitdetail::pos;
using hitdetail::ringGlyph;

QString bullet() { return glyph(149); }

// This lookup and those below give "" or 0 for an index outside their table. An orb of 0 lets
// exact hits through and nothing else, and an empty ring label keeps a whole ring out of the list.
QString ringLabelAt(int index) {
    const auto& t = engine::Names().RingLabels;
    return (index >= 0 && index < int(t.size())) ? t[size_t(index)] : QString();
}
QString glyph45(int n) {
    const auto& t = engine::Aspects().AspectGlyphs45;
    return (n >= 0 && n < int(t.size())) ? t[size_t(n)] : QString();
}
QString aspectGlyph(int k) {
    const auto& t = engine::Aspects().AspectGlyphs;
    return (k >= 0 && k < int(t.size())) ? t[size_t(k)] : QString();
}
QString code(int n) {
    const auto& t = engine::Aspects().AspectFormulaCodes;
    return (n >= 0 && n < int(t.size())) ? t[size_t(n)] : QString();
}
Angle orbAt(const engine::ChartState& c, int n) {
    return (n >= 0 && n < int(c.AspectOrbs.size())) ? c.AspectOrbs[size_t(n)] : 0;
}
double angleAt(const engine::ChartState& c, int n) {
    return (n >= 0 && n < int(c.AspectAngleTable.size())) ? c.AspectAngleTable[size_t(n)] : 0.0;
}
QString num(int64_t v) { return QString::number(v); }
QString pad2(int v) { return engine::Pad2(int16_t(v)); }

Angle mirror(const engine::ChartState& c, int ring, int f) {
    return (ring >= 0 && ring < engine::kRingCount && engine::ValidFactor(f)) ? c.MirrorPositions[size_t(ring)][size_t(f)] : 0;
}
Angle dialPos(const engine::ChartState& c, int ring, int f) {
    return (ring >= 0 && ring < engine::kRingCount && engine::ValidFactor(f)) ? c.DialPositions[size_t(ring)][size_t(f)] : 0;
}
Angle mirrorDialPos(const engine::ChartState& c, int ring, int f) {
    return (ring >= 0 && ring < engine::kRingCount && engine::ValidFactor(f)) ? c.MirrorDialPositions[size_t(ring)][size_t(f)] : 0;
}
// The shared midpoint rounded to whole arc-seconds, halves to even (it is whole or
// ends in .5, so the halves are settled in whole numbers).
Angle midpointOf(Angle a, Angle b) {
    // Doubling first makes the halves whole numbers: 100.5 becomes 201, its lower neighbour 100 is
    // even and is taken; 101.5 becomes 203, where 101 is odd and 102 is taken.
    const double m = engine::Midpoint(a, b);
    const int64_t twice = int64_t(std::llround(2 * m));
    if (twice % 2 == 0) return Angle(twice / 2);
    const int64_t low = (twice - 1) / 2;
    return Angle(low % 2 == 0 ? low : low + 1);
}

// An orb times its factor, rounded to whole arc-seconds (halves to even).
Angle scaledOrb(Angle orb, double t) { return t == 1 ? orb : engine::RoundHalfEven(orb * t); }

Angle moduleOf(const HitOptions& o) { return o.chkOrb2230 ? kModule2230 : kModule45; }

// A plain difference that does not wrap at the end of the dial. With m = 162000, the values 161900
// and 100 give 161800 although they are 200 apart; withinOrb accepts this through its second test,
// 161800 >= 162000 - o.
int64_t dialDistance(Angle x, Angle p, Angle m) { return std::llabs(int64_t(x % m) - int64_t(p % m)); }
bool withinOrb(int64_t d, Angle m, Angle o) { return d <= o || d >= m - o; }

// The factor glyphs of rings 0..2 (ring 3 has none and passes); reflected: the
// reflected glyphs.
bool shown(const HitOptions& o, int ring, int f, bool reflected) {
    // This comes before the factor test, so ring 3 passes for any f.
    if (ring == 3) return true;
    if (!engine::ValidFactor(f)) return false;
    const std::array<bool, 23>* set = nullptr;
    switch (ring) {
    case 0: set = reflected ? &o.imgStarRM : &o.imgStarR; break;
    case 1: set = reflected ? &o.imgStarTM : &o.imgStarT; break;
    case 2: set = reflected ? &o.imgStarVM : &o.imgStarV; break;
    default: return false;
    }
    return (*set)[size_t(f)];
}

// The modes in which OrbFactor scales the orb of a single factor. The picture modes below are
// those in which OrbMidPoint sets a midpoint's orb above 3630 to 3690.
bool singleMode(int mode) { return mode == 0 || mode == 5 || mode == 10; }
bool pictureMode(int mode) { return mode == 1 || mode == 2 || mode == 3 || mode == 4 || mode == 6; }
bool ringsOneAndTwo(int r1, int r2) { return (r1 == 1 && r2 == 2) || (r1 == 2 && r2 == 1); }

// The directed-chart orb between rings that are not both radix or transit.
Angle directedOrb(const engine::ChartState& c, int pointRing, int listedRing, int n, double t, Angle o) {
    // AspectOrbs(23) works as a switch as well as a value: from 31 up it replaces the class orb
    // between different rings when at least one of them is 2 or 3. With 60 there, rings 0 and 2
    // get 60, while rings 1 and 2 get the larger of 60 and the scaled class orb. In every other
    // case o comes back unchanged.
    const Angle a23 = orbAt(c, 23);
    if (a23 >= 31 && pointRing != listedRing && !(pointRing < 2 && listedRing < 2)) {
        if (ringsOneAndTwo(pointRing, listedRing)) return std::max(a23, scaledOrb(orbAt(c, n), t));
        return a23;
    }
    return o;
}

// Writes m in decimal at out, zero-padded to `width` digits (at most 40); returns the
// length. The hit rows write their digit keys through this and writeNumber instead
// of the C library's formatted output.
int writeMagnitude(char* out, uint64_t m, int width) {
    // The digits come out lowest first and are turned round at the end. The loop runs at least
    // once, so 0 gives "0", and a number longer than the width is written in full.
    char reversed[48];
    int k = 0;
    do {
        reversed[k++] = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    while (k < width && k < int(sizeof reversed)) reversed[k++] = '0';
    for (int i = 0; i < k; ++i) out[i] = reversed[k - 1 - i];
    return k;
}

// printf's "%0*lld": v zero-padded to `width` characters, a minus sign counting as one.
int writeNumber(char* out, int64_t v, int width) {
    // Width 4 turns -5 into "-005". Negating in unsigned arithmetic also gives the right magnitude
    // for the lowest 64-bit value, which has no positive counterpart.
    if (v >= 0) return writeMagnitude(out, uint64_t(v), width);
    out[0] = '-';
    return 1 + writeMagnitude(out + 1, 0ULL - uint64_t(v), width - 1);
}

// Degrees and minutes as FormatDegDotMin writes a value of 0 or more ("D.MM").
struct DotMin {
    int64_t d, m;
};
DotMin dotMinOf(int64_t s) {
    // One full turn at most is taken off, and seconds are cut, not rounded: 12345 gives 3 degrees
    // and 1545 / 60 = 25 minutes, and 361 degrees gives 1.
    int64_t d = s / 3600;
    if (d >= 360) d -= 360;
    return {d, (s % 3600) / 60};
}

// The orb colours of sub-item 4, read from the orb as its text shows it (d arc-seconds,
// whole minutes): the limits are 0.15 and 0.3 (0.1 and 0.2 for the 22.5-degree class
// where a builder asks for them).
void orbColours(HitRow& row, int64_t d, bool class9Limits) {
    // Working from whole minutes keeps colour and text in step: 959 arc-seconds reads 0.15 and is
    // red, 960 reads 0.16 and is blue. Above the blue limit the row keeps its default colour, and
    // below one minute the orb is bold.
    const DotMin v = dotMinOf(d);
    const int64_t red = class9Limits ? 10 : 15;
    const int64_t blue = class9Limits ? 20 : 30;
    if (v.d == 0 && v.m <= red) row.orbColour = kColourRed;
    else if (v.d == 0 && v.m <= blue) row.orbColour = kColourBlue;
    row.orbBold = v.d == 0 && v.m == 0;
}

// "D.MM" of a value of 0 or more, the degrees padded to at least `width` digits.
QString dotMinDigits(Angle x, int width) {
    // With width 3, 12345 gives "003.25", which sorts correctly as text; with width 1 it gives the
    // display form "3.25".
    const DotMin v = dotMinOf(x);
    char buffer[64];
    int n = writeNumber(buffer, v.d, width);
    buffer[n++] = '.';
    n += writeNumber(buffer + n, v.m, 2);
    return QString::fromLatin1(buffer, n);
}

// Sub-item 5: the position text "D.MM" of x as "000.00".
QString sort1Of(Angle x, const QString& positionText) {
    if (x < 0) return FormatThreeTwo(positionText);
    return dotMinDigits(x, 3);
}

// FormatDegDotMin, written in one step for a value of 0 or more.
QString dotMinText(Angle s) {
    if (s < 0) return engine::FormatDegDotMin(s);
    return dotMinDigits(s, 1);
}

// The factor-pair sort key: pad2(a) & pad2(b) & ring ("00" for b of a single factor).
QString starKey(int a, int b, int64_t ring) {
    // Factors 3 and 12 in ring 2 give "03122", and factor 3 alone gives "03002". The fixed two
    // digits make text order follow factor order.
    char buffer[96];
    int n = writeNumber(buffer, int16_t(a), 2);
    n += writeNumber(buffer + n, int16_t(b), 2);
    n += writeNumber(buffer + n, ring, 1);
    return QString::fromLatin1(buffer, n);
}

// An orb that rounds down to "0.00" gets no minus sign, whichever side it lies on.
QString orbText(int64_t d, bool before) {
    const QString t = dotMinText(Angle(d));
    return before && t != QLatin1String("0.00") ? QLatin1Char('-') + t : t;
}

// The hit row fill: orb text and side, Sort3, Sort5, Sort1 and the orb colours of
// a hit in the dial. The position, Sort2, Sort4 and Aspect cells are set before.
void fillDialOrb(HitRow& row, const HitOptions& opt, Angle x, double aspect, Angle point, Angle m, int n, Angle o,
                 bool class9Limits, bool colour = true) {
    // The caller must have passed withinOrb first. Then a distance above o can only mean a hit
    // across the end of the dial, and the correction below is valid: x = 161900 and p = 100 in the
    // 45-degree module give d = 161800, turned into 200, and y becomes -100, so the hit counts as
    // before the point.
    int64_t y = x % m;
    const int64_t p = point % m;
    int64_t d = std::llabs(y - p);
    if (d > o) {
        d = m - d;
        y = y < p ? y + m : y - m;
    }
    const bool before = y < p;
    row.cells[ColOrb] = orbText(d, before);
    // Adding the signed distance to a half circle keeps the key positive, so text order runs from
    // the widest orb before the point, through the exact hit, to the widest after it.
    row.cells[ColSort3] = FormatDigits(before ? kHalfCircle - d : kHalfCircle + d, 7);
    const bool axial = n == 0 || n == 8;
    QString s5 = code(n);
    // Sort5 groups by aspect code, then by signed angle, then by side. Classes 0 and 8 leave the
    // angle out, so their rows stay in one group ordered by orb.
    if (!axial) s5 += AngleKey(aspect);
    s5 += before ? QLatin1Char('0') : QLatin1Char('1');
    const int64_t k = axial ? (before ? kHalfCircle - d : kHalfCircle + d) : y - p + kHalfCircle;
    row.cells[ColSort5] = s5 + FormatDigits(k, 7);
    if (colour) orbColours(row, d, class9Limits);
    // Sort1 must be made before the angle replaces the position below, because for a negative x it
    // is read from the position text.
    row.cells[ColSort1] = sort1Of(x, row.cells[ColPosition]);
    if (opt.CheckAspectAngle) {
        const QString key = AngleKey(aspect);
        row.cells[ColPosition] = row.cells[ColAspect];
        // With the angle shown, Sort2 and Sort4 also get it at their end, so rows of one class are
        // ordered by angle.
        row.cells[ColSort2] += key;
        row.cells[ColSort4] += key;
    }
}

// The cells every dial row shares: glyph, class, position, longitude, signed angle.
// Returns the signed angle as its cell shows it (0 for the conjunction class).
double dialCells(HitRow& row, const engine::ChartState& c, Angle x, Angle point, int n) {
    // Must run before fillDialOrb, which reads the position and aspect cells written here.
    row.cells[ColGlyph] = glyph45(n);
    row.cells[ColHarmo] = num(n);
    row.cells[ColPosition] = dotMinText(x);
    row.cells[ColLibda] = FormatDigits(x, 7);
    // A table angle of 360 marks the conjunction class, which is shown as 0 and not worked out
    // from the longitudes.
    const double aspect = angleAt(c, n) == 360 ? 0.0 : SignedAspectAngle(x, point);
    row.cells[ColAspect] = angleAt(c, n) == 360 ? QStringLiteral("0") : QString::number(aspect);
    return aspect;
}

// Indices 0 to 5 form the favoured group: both factors in it give red, one gives blue, none gives
// the default colour.
int32_t pairColour(int i, int j) {
    const bool pi = i < 6, pj = j < 6;
    if (pi && pj) return kColourRed;
    if (pi || pj) return kColourBlue;
    return kColourDefault;
}

bool keyListed(const HitBuildContext& ctx, int i, int r1, Angle orb, int j, int r2) {
    return ctx.ListedPairKeys.count(PairKey(i, r1, orb, j, r2)) != 0;
}
// The factors change places while the rings stay put. Within one ring this makes j/i count as
// listed once i/j is, since the builders walk through both orders.
void addKeys(HitBuildContext& ctx, int i, int r1, Angle orb, int j, int r2) {
    ctx.ListedPairKeys.insert(PairKey(i, r1, orb, j, r2));
    ctx.ListedPairKeys.insert(PairKey(j, r1, orb, i, r2));
}

int pickerYear(int32_t serial) { return engine::PickerDate(serial).year(); }

// The label of the zodiacal and reflected builders (no label for ring 3 under the
// lunar arc or later methods).
QString listLabel(const engine::ChartState& c, int ring) {
    // DirectionMode 0 and 1 exchange the labels of the two directed rings. Here ring 3 has no
    // label under the other modes, and the callers then list nothing of it.
    if (ring == 3) {
        if (c.DirectionMode == 0) return ringLabelAt(3);
        if (c.DirectionMode == 1) return ringLabelAt(2);
        return {};
    }
    return HitRingLabel(c, ring, false);
}

}  // namespace

// ---------------------------------------------------------------- shared rules

uint64_t PairKey(int i, int r1, Angle orb, int j, int r2) {
    // Each part in its own bits, so no two keys run into one another.
    return (uint64_t(uint8_t(i)) << 40) | (uint64_t(r1 & 0xF) << 36) | (uint64_t(uint32_t(orb) & 0xFFFFFF) << 12) |
           (uint64_t(uint8_t(j)) << 4) | uint64_t(r2 & 0xF);
}

int HitAspectClass(Angle x, Angle point, Angle module) {
    // Returning early for a module of 0 or less avoids a division by zero.
    if (module <= 0) return 0;
    // (|x - point| + 7200) / module rounded to the nearest whole number, halves to even.
    const int64_t num = std::llabs(int64_t(x) - point) + 7200;
    // A distance of 90 degrees in the 45-degree module gives 331200 / 162000, quotient 2 and a
    // remainder far below one half, so class 2. Doubling the remainder compares it with one half
    // without leaving whole numbers.
    int64_t q = num / module;
    const int64_t rest = 2 * (num % module);
    if (rest > module || (rest == module && q % 2 != 0)) ++q;
    int n = int(q);
    // In the finer module the steps are 22.5 degrees. Odd steps have no place in the 45-degree
    // classes and share class 9; even ones are halved, so 90 degrees is step 4 and class 2 again.
    if (module == kModule2230) {
        if (n % 2 != 0) return 9;
        if (n >= 17) n -= 16;
        return n / 2;
    }
    if (n > 8) n -= 8;
    return n;
}

double SignedAspectAngle(Angle x, Angle point) {
    // The difference is brought into one turn and rounded to the nearest step. 270 degrees is
    // 972000, and (972000 + 40501) / 81000 = 12 gives 270, shown as -90. Just under a full turn
    // gives step 16, 360 degrees, which becomes 0.
    int64_t e = int64_t(x) - point;
    if (e < 0) e += kFullCircle;
    double a = 22.5 * double((e + 40501) / 81000);
    if (a > 180) a -= 360;
    return a;
}

QString AngleKey(double angle) {
    // Always five characters and a sign digit: 22.5 gives "022.50" and -90 gives "090.01". For
    // equal sizes the positive angle therefore sorts first.
    return QString::number(std::abs(angle), 'f', 1).rightJustified(5, QLatin1Char('0')) +
           (angle < 0 ? QLatin1Char('1') : QLatin1Char('0'));
}

QString HitRingLabel(const engine::ChartState& c, int ring, bool forPoint) {
    const int dm = c.DirectionMode;
    // The label index under DirectionMode 2: LunarArcType 0 gives 4, type 1 gives 6. Ring 3 uses
    // the same label without blanks and with an asterisk, which tells the two directed rings
    // apart.
    const int lunar = c.LunarArcType * 2 + 4;
    switch (ring) {
    case 0:
    case 1: return ringLabelAt(ring);
    case 2:
        switch (dm) {
        case 0: return ringLabelAt(2);
        case 1: return ringLabelAt(3);
        case 2: return ringLabelAt(lunar);
        case 3: return ringLabelAt(5);
        case 7: return ringLabelAt(7);
        case 9: return ringLabelAt(9);
        case 10:
        case 11:
        case 12: return forPoint ? QString() : ringLabelAt(dm);
        default: return {};
        }
    case 3:
        if (dm == 0) return ringLabelAt(3);
        if (dm == 1) return ringLabelAt(2);
        if (dm == 2) return ringLabelAt(lunar).remove(QLatin1Char(' ')) + QLatin1Char('*');
        return {};
    default: return {};
    }
}

QString FormatDigits(int64_t value, int digits) {
    // The sign before the padded magnitude ("-" & "000000#"), so it does not count in the width.
    char buffer[96];
    // The sign is extra here, unlike in writeNumber: -5 with 7 digits gives "-0000005", eight
    // characters. The clamp keeps the padding within what the buffers hold.
    int n = 0;
    if (value < 0) buffer[n++] = '-';
    n += writeMagnitude(buffer + n, value < 0 ? 0ULL - uint64_t(value) : uint64_t(value), std::clamp(digits, 0, 40));
    return QString::fromLatin1(buffer, n);
}

QString FormatThreeTwo(const QString& number) {
    // Text that is no number is returned unchanged. Otherwise "3.25" has its point at index 1 and
    // gets two zeros, "003.25"; the minus sign goes in front of the padding.
    bool ok = false;
    const double v = number.trimmed().toDouble(&ok);
    if (!ok) return number;
    const QString body = QString::number(std::abs(v), 'f', 2);
    const int point = int(body.indexOf(QLatin1Char('.')));
    const QString padded = QString(std::max(0, 3 - point), QLatin1Char('0')) + body;
    return v < 0 ? QLatin1Char('-') + padded : padded;
}

// ---------------------------------------------------------------- own-ring factors and midpoints

void ListMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, Angle point, int pointRing, int listedRing,
                          int& lastFactor) {
    // Tries each ordered pair of factors, where i equal to j stands for the factor itself. A
    // candidate passes the orb first, then the listed pairs, the special exclusions and the
    // wheel's glyphs, and only then is a row built.
    engine::ChartState& c = ctx.chart;
    const HitOptions& opt = ctx.options;
    ctx.HitRowNumber = 0;
    const QString label = HitRingLabel(c, listedRing, false);
    const bool noLabel = label.trimmed().isEmpty();
    // This changes the caller's variable, so it also narrows the builders that run later in the
    // same request.
    if (opt.CheckCondition[0]) lastFactor = 5;
    if (listedRing < 0 || listedRing > 3) return;
    // Keeps the indices inside the tables. A value of -1 leaves both loops empty.
    const int last = std::clamp(lastFactor, -1, engine::kFactorCount - 1);
    const Angle m = moduleOf(opt);
    const auto& req = ctx.header.HitListRequest;
    const QString zav0 = ctx.header.zavIzidado[0];
    const bool T = opt.CheckTransit;
    const bool Y = pickerYear(opt.DTPicker[1]) != pickerYear(opt.DTPicker[0]);
    const bool D = listedRing != pointRing;
    // A formula or mode 52 point counts as a picture when its label contains "//" and is nine
    // characters long without outer blanks. Such a point gets marks like modes up to 3.
    const bool F = (mode == 8 || mode == 52) && zav0.contains(QStringLiteral("//")) && zav0.trimmed().size() == 9;
    auto MPG = [&](int flag, int pr, int lr, int kind, int i, int j) {
        return engine::MatchPictureGroup(c, req[0], req[1], req[2], req[3], pr, flag, i, j, lr, kind);
    };
    auto SAP = [&](int type, int i, int j) {
        return engine::MatchSameAsPicture(c, req[0], req[1], req[2], req[3], pointRing, type, i, j, listedRing, 1, 1);
    };

    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j <= last; ++j) {
            const Angle x = c.MidpointTable[size_t(listedRing)][size_t(j)][size_t(i)];
            const int64_t d = dialDistance(x, point, m);
            const int n = HitAspectClass(x, point, m);
            const bool single = i == j;
            double t = (single && singleMode(mode)) ? c.OrbFactor : 1;
            // Between rings 0 and 1, factors 1 and 2 get a wider orb, either as the point or as
            // the listed single factor. With OrbFactor 1 and OrbPercent 50, t is 1.5 and an orb of
            // 3600 becomes 5400.
            if (pointRing < 2 && listedRing < 2 &&
                (((a == 1 || a == 2) && singleMode(mode)) || (single && (i == 1 || i == 2))))
                t += c.OrbPercent / 100.0;
            Angle o = scaledOrb(orbAt(c, n), t);
            // The orb rules run from general to special and later ones replace earlier results, so
            // their order matters: class orb, directed orb, the single factor's 22.5-degree orb,
            // the midpoint limit, and last the rule for the two directed rings.
            o = directedOrb(c, pointRing, listedRing, n, t, o);
            if (single && c.OrbSingle2230 == 1 && n == 9) o = scaledOrb(orbAt(c, 1), t);
            if (opt.OrbMidPoint == 1 && pictureMode(mode) && !single && o > 3630) o = 3690;
            // Between rings 2 and 3 a single factor outside class 9 gets 7380, and the CheckOrb60
            // limit is then not applied, as it sits in the else branch.
            const bool directedPair = (pointRing == 2 && listedRing == 3) || (pointRing == 3 && listedRing == 2);
            if (directedPair && single && n != 9) o = 7380;
            else if (opt.CheckOrb60 && o > 3630) o = 3690;
            if (!withinOrb(d, m, o)) continue;

            // The key takes the orb of the class table, not the scaled o. Two hits of a pair in
            // classes with equal table orbs thus share a key, and the second one is dropped.
            const Angle classOrb = orbAt(c, n);
            if (keyListed(ctx, i, listedRing, classOrb, j, listedRing)) continue;
            if (mode == 0 && single && i == a && listedRing == pointRing) continue;
            // Factor 0 is not listed at its own point when one of the two is radix and the other
            // transit.
            if (single && i == 0 && a == 0 &&
                ((pointRing == 0 && listedRing == 1) || (pointRing == 1 && listedRing == 0)))
                continue;
            // Compares plain longitudes, not dial values, so conjunctions within 29 arc-seconds
            // are hidden while squares and oppositions stay. It covers factor 3 with factors 1 and
            // 2, and their pairs when the point is factor 3 or 1.
            if (mode == 0 && listedRing == pointRing && std::llabs(int64_t(x) - point) <= 29) {
                const bool sunAtAxis = single && i == 3 && (a == 1 || a == 2);
                const bool axisAtSun = single && (i == 1 || i == 2) && a == 3;
                const bool sunAxisPair = ((i == 3 && (j == 1 || j == 2)) || ((i == 1 || i == 2) && j == 3)) &&
                                         (a == 3 || a == 1);
                if (sunAtAxis || axisAtSun || sunAxisPair) continue;
            }
            // Drops midpoints in which neither factor is among indices 0 to 5.
            if (opt.CheckCondition[1] && !single && i > 5 && j > 5) continue;
            if (listedRing <= 2 && (!shown(opt, listedRing, i, false) || !shown(opt, listedRing, j, false))) continue;
            if (noLabel) continue;
            // The label equals box 0, so this is the point itself. It gets no row but still uses
            // up a number, which leaves a gap in the Check cells.
            if (single && G(i) + ringGlyph(listedRing) == zav0) {
                ++ctx.HitRowNumber;
                continue;
            }

            HitRow row;
            const double aspect = dialCells(row, c, x, point, n);
            const QString cd = code(n);
            QString marks;
            if (single) {
                row.cells[ColNotation] = label + G(i);
                row.notationColour = i < 6 ? kColourRed : kColourDefault;
                // Marks need CheckTransit and two picker dates in different years. A listed ring
                // other than the point's is matched by MatchPictureGroup, the point's own ring by
                // MatchSameAsPicture.
                if (T && Y && D) {
                    if (mode <= 3) {
                        marks = MPG(1, pointRing, listedRing, 1, i, j);
                        // With no match for the two rings themselves, four ring pairs are tried
                        // again with another ring: a point of ring 0 and listed ring 1 are asked
                        // for as 2 and 1. Other pairs get no second try.
                        if (marks.isEmpty()) {
                            if (pointRing == 0 && listedRing == 1) marks = MPG(1, 2, 1, 2, i, j);
                            else if (pointRing == 1 && listedRing == 0) marks = MPG(1, 1, 2, 2, i, j);
                            else if (pointRing == 1 && listedRing == 2) marks = MPG(1, 1, 0, 2, i, j);
                            else if (pointRing == 2 && listedRing == 1) marks = MPG(1, 0, 1, 2, i, j);
                        }
                    } else if (F) {
                        marks = MPG(1, pointRing, listedRing, 1, i, j);
                    }
                } else if (T && Y && (mode <= 3 || F)) {
                    marks = SAP(1, i, j);
                }
                // The leading 0 puts single factors before midpoints, which get 1, in the order of
                // Sort2. Sort4 has the same digit last, so there the aspect code comes first.
                row.cells[ColSort2] = QLatin1Char('0') + cd;
                row.cells[ColSort4] = cd + QLatin1Char('0');
                row.cells[ColStarSort] = starKey(i, 0, listedRing);
                row.cells[ColStarSort2] = row.cells[ColStarSort];
            } else {
                row.cells[ColNotation] = label + G(i) + QLatin1Char('/') + G(j);
                const bool aspected = engine::IsAnyAspect(c, pos(c, listedRing, i), pos(c, listedRing, j));
                if (aspected) row.cells[ColNotation] += QLatin1Char(' ') + bullet();
                row.notationColour = pairColour(i, j);
                if (T && Y && D) {
                    // Factors in aspect look for marks in any mode, and the trimmed marks follow
                    // the bullet directly. Without an aspect, marks are sought just for modes up
                    // to 3 and for the nine-character pictures.
                    if (aspected) marks = MPG(0, pointRing, listedRing, 0, i, j).trimmed();
                    else if (mode <= 3 || F) marks = MPG(0, pointRing, listedRing, 0, i, j);
                } else if (T && Y) {
                    if (aspected) marks = SAP(0, i, j).trimmed();
                    else if (mode <= 3 || F) marks = SAP(0, i, j);
                }
                row.cells[ColSort2] = QLatin1Char('1') + cd;
                row.cells[ColSort4] = cd + QLatin1Char('1');
                // The two keys hold the pair in both orders, so the list can be sorted by either
                // factor.
                row.cells[ColStarSort] = starKey(i, j, listedRing);
                row.cells[ColStarSort2] = starKey(j, i, listedRing);
            }
            row.cells[ColNotation] += marks;
            row.cells[ColI] = num(i);
            row.cells[ColJ] = num(j);
            row.cells[ColK] = QStringLiteral("0");
            row.cells[ColStarType] = num(listedRing);
            row.cells[ColAngle2230] =
                FormatDigits(std::min(dialPos(c, listedRing, i), dialPos(c, listedRing, j)), 6);
            row.cells[ColCheck] = num(ctx.HitRowNumber);
            // Midpoints in class 9 keep the wide colour limits here, while the other builders pass
            // the narrow ones for every row of that class.
            fillDialOrb(row, opt, x, aspect, point, m, n, o, single && n == 9);
            ctx.rows.push_back(std::move(row));
            addKeys(ctx, i, listedRing, classOrb, j, listedRing);
            ++ctx.HitRowNumber;
        }
    }
    bool ringOk = false;
    // Box 10 was filled by ShowPointHits before the builders ran. Text that is no number switches
    // the button off, and each call that gets this far overwrites the flag.
    const int headerRing = ctx.header.zavIzidado[10].toInt(&ringOk);
    ctx.Toolbar14Button2 = ringOk && headerRing <= 2 && opt.DTPicker[0] != opt.DTPicker[1];
}

void ListRadixDirectedMidpointsAtPoint(HitBuildContext& ctx, int mode, int /*a*/, Angle point, int ringX,
                                       int ringY, int lastFactor) {
    engine::ChartState& c = ctx.chart;
    const HitOptions& opt = ctx.options;
    ctx.HitRowNumber = 0;
    if (ringX < 0 || ringX > 3 || ringY < 0 || ringY > 3) return;
    const int last = std::clamp(lastFactor, -1, engine::kFactorCount - 1);
    const Angle m = moduleOf(opt);
    const Angle a23 = orbAt(c, 23);
    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j <= last; ++j) {
            // Worked out from the positions, as the two factors come from different rings: i from
            // ringY and j from ringX. A factor may pair with itself, since its two positions
            // differ between the rings.
            const Angle x = midpointOf(pos(c, ringY, i), pos(c, ringX, j));
            const int64_t d = dialDistance(x, point, m);
            const int n = HitAspectClass(x, point, m);
            const bool single = i == j;
            const double t = (single && singleMode(mode)) ? c.OrbFactor : 1;
            // From 31 up, AspectOrbs(23) is taken as it stands; below that the class orb applies,
            // scaled by OrbFactor for a factor paired with itself in modes 0, 5 and 10.
            Angle o = a23 >= 31 ? a23 : scaledOrb(orbAt(c, n), t);
            if (single && c.OrbSingle2230 == 1 && n == 9) o = scaledOrb(orbAt(c, 1), t);
            if (opt.OrbMidPoint == 1 && pictureMode(mode) && !single && o > 3630) o = 3690;
            if (opt.CheckOrb60 && o > 3630) o = 3690;
            if (!withinOrb(d, m, o)) continue;
            const Angle classOrb = orbAt(c, n);
            // The key names both rings, so it never meets the keys of own-ring midpoints. Listing
            // i with j also holds back j with i at the same class orb.
            if (keyListed(ctx, i, ringX, classOrb, j, ringY)) continue;

            HitRow row;
            const double aspect = dialCells(row, c, x, point, n);
            const QString cd = code(n);
            row.cells[ColNotation] =
                QLatin1Char(' ') + G(i) + ringGlyph(ringY) + QLatin1Char('/') + G(j) + ringGlyph(ringX);
            if (engine::IsAnyAspect(c, pos(c, ringY, i), pos(c, ringX, j)))
                row.cells[ColNotation] += QLatin1Char(' ') + bullet();
            row.notationColour = pairColour(i, j);
            // Ring 2 gives 20, which sets these rows apart from the own-ring rows of ring 2. The
            // "v" in column k does the same.
            row.cells[ColStarType] = num(10 * ringY);
            row.cells[ColI] = num(i);
            row.cells[ColJ] = num(j);
            row.cells[ColK] = QStringLiteral("v");
            row.cells[ColSort2] = QLatin1Char('1') + cd;
            row.cells[ColSort4] = cd + QLatin1Char('1');
            row.cells[ColStarSort] = starKey(i, j, ringY);
            row.cells[ColStarSort2] = starKey(j, i, ringY);
            row.cells[ColAngle2230] = FormatDigits(std::min(dialPos(c, ringY, i), dialPos(c, ringY, j)), 6);
            row.cells[ColCheck] = num(ctx.HitRowNumber);
            fillDialOrb(row, opt, x, aspect, point, m, n, o, n == 9);
            ctx.rows.push_back(std::move(row));
            addKeys(ctx, i, ringX, classOrb, j, ringY);
            ++ctx.HitRowNumber;
        }
    }
}

// ---------------------------------------------------------------- zodiacal aspects

namespace {

struct ZodiacalProfile {
    // An inclusive range of rows in the tables of aspect angles, orbs, codes and glyphs.
    int firstIndex, lastIndex;
    int firstBody;
    bool reflected;     // MirrorPositions and the reflected glyphs
    bool thirtyOrb;     // AspectOrbs(10) for every index
    const char* prefix; // before the glyph
    const char* k;
};
constexpr ZodiacalProfile kZodiacal{10, 21, 0, false, false, "", "0"};
constexpr ZodiacalProfile kReflectedZodiacal{10, 19, 1, true, false, "-", "-"};
constexpr ZodiacalProfile kFifteenDegree{22, 29, 0, false, true, "", "0"};

// Unlike the dial builders, this compares the full distance round the circle with each table
// angle. Both sides of the point therefore need their own entry, and there are no pair keys.
void listZodiacal(HitBuildContext& ctx, const ZodiacalProfile& p, Angle point, int ring, int lastFactor) {
    const engine::ChartState& c = ctx.chart;
    const HitOptions& opt = ctx.options;
    if (ring < 0 || ring > 3) return;
    if (c.DirectionMode > 1 && ring == 3) return;
    const QString label = listLabel(c, ring);
    if (label.trimmed().isEmpty()) return;
    const int last = std::clamp(lastFactor, -1, engine::kFactorCount - 1);
    const Angle a23 = orbAt(c, 23);
    for (int k = p.firstIndex; k <= p.lastIndex; ++k) {
        const int64_t e = engine::RoundHalfEven(angleAt(c, k) * 3600);
        const Angle tableOrb = p.thirtyOrb ? orbAt(c, 10) : orbAt(c, k);
        // Rings 0 and 1 always use the table orb times OrbFactor. The directed rings switch to
        // AspectOrbs(23) once it reaches 31.
        Angle o = (a23 < 31 || ring < 2) ? engine::RoundHalfEven(double(tableOrb) * c.OrbFactor) : a23;
        if (opt.CheckOrb60 && o > 3630) o = 3690;
        for (int j = p.firstBody; j <= last; ++j) {
            const Angle x = p.reflected ? mirror(c, ring, j) : pos(c, ring, j);
            // Always measured forward from the point: x at 10 and the point at 350 degrees give
            // -340, wrapped to 20.
            int64_t dist = int64_t(x) - point;
            if (dist < 0) dist += kFullCircle;
            if (dist < e - o || dist > e + o) continue;
            if (ring <= 2 && !shown(opt, ring, j, p.reflected)) continue;
            HitRow row;
            const QString cd = code(k);
            row.cells[ColGlyph] = aspectGlyph(k);
            row.cells[ColHarmo] = num(k);
            row.cells[ColNotation] = label + QLatin1String(p.prefix) + G(j);
            row.notationColour = j < 6 ? kColourRed : kColourDefault;
            row.cells[ColPosition] = dotMinText(x);
            row.cells[ColLibda] = FormatDigits(x, 7);
            row.cells[ColAngle2230] = FormatDigits(x % kModule2230, 6);
            const int64_t d = std::llabs(dist - e);
            const bool before = dist < e;
            row.cells[ColOrb] = orbText(d, before);
            row.cells[ColSort3] = FormatDigits(before ? kHalfCircle - d : kHalfCircle + d, 7);
            // The side digit is always 0 here; the side is already contained in Sort3, where a hit
            // before the angle falls below the half circle.
            row.cells[ColSort5] = cd + QLatin1Char('0') + row.cells[ColSort3];
            orbColours(row, d, false);
            row.cells[ColSort1] = sort1Of(x, row.cells[ColPosition]);
            row.cells[ColI] = num(j);
            row.cells[ColJ] = num(j);
            row.cells[ColK] = QLatin1String(p.k);
            row.cells[ColSort2] = QLatin1Char('0') + cd;
            row.cells[ColCheck] = num(ctx.HitRowNumber);
            row.cells[ColStarSort] = starKey(j, 0, ring);
            row.cells[ColStarSort2] = row.cells[ColStarSort];
            row.cells[ColSort4] = cd + QLatin1Char('0');
            double angle = angleAt(c, k);
            // Table angles above 180 are shown as negative, so 240 becomes -120.
            if (angle > 180) angle -= 360;
            row.cells[ColAspect] = QString::number(angle);
            row.cells[ColStarType] = num(ring);
            // Comes after Sort1, which is thus still made from the longitude. The sort keys need
            // no addition, because each angle has a table row and code index of its own.
            if (opt.CheckAspectAngle) row.cells[ColPosition] = row.cells[ColAspect];
            ctx.rows.push_back(std::move(row));
        }
    }
}

}  // namespace

void ListZodiacalAspectsAtPoint(HitBuildContext& ctx, Angle point, int listedRing, int lastFactor) {
    listZodiacal(ctx, kZodiacal, point, listedRing, lastFactor);
    // The 15-degree rows follow for the same ring when the setting is 1, using the orb of entry 10
    // for every angle.
    if (ctx.options.DefaultChkAngle15 == 1) ListFifteenDegreeAspectsAtPoint(ctx, point, listedRing, lastFactor);
}
void ListReflectedZodiacalAspectsAtPoint(HitBuildContext& ctx, Angle point, int listedRing, int lastFactor) {
    listZodiacal(ctx, kReflectedZodiacal, point, listedRing, lastFactor);
}
void ListFifteenDegreeAspectsAtPoint(HitBuildContext& ctx, Angle point, int listedRing, int lastFactor) {
    listZodiacal(ctx, kFifteenDegree, point, listedRing, lastFactor);
}

// ---------------------------------------------------------------- reflected points and midpoints

namespace {

// Which halves are reflected: a lone factor, both factors, the first one, or the second one.
enum class ReflectedKind { Single, Reflected, ReflectedDirect, DirectReflected };

void listReflected(HitBuildContext& ctx, ReflectedKind kind, int mode, int a, int b, Angle point, int pointRing,
                   int ring, int lastFactor) {
    engine::ChartState& c = ctx.chart;
    const HitOptions& opt = ctx.options;
    const bool single = kind == ReflectedKind::Single;
    if (ring < 0 || ring > 3) return;
    if (c.DirectionMode > 1 && ring == 3) return;
    // A ring takes part only if at least one of the direct glyphs 0, 1 or 3 is on the wheel, even
    // where reflected positions are listed.
    if (ring <= 2 && !shown(opt, ring, 0, false) && !shown(opt, ring, 1, false) && !shown(opt, ring, 3, false))
        return;
    const Angle m = moduleOf(opt);
    const QString label = listLabel(c, ring);
    if (label.trimmed().isEmpty()) return;
    // With both factors 0, a radix or transit point has no reflected rows at all.
    if (a == 0 && b == 0 && pointRing < 2) return;
    const int last = std::clamp(lastFactor, -1, engine::kFactorCount - 1);
    const int F = opt.checkBirthPoint ? std::min(5, last) : last;
    // One pair of loops serves both cases. For single factors j is held at i, so the inner loop
    // runs once; for midpoints j starts at 1, so factor 0 takes part only as i. checkBirthPoint
    // limits the midpoints to index 5.
    const int firstI = single ? 1 : 0;
    const int lastI = single ? last : F;
    const int lastJ = single ? 0 : F;
    int withinCount = 0;
    for (int i = firstI; i <= lastI; ++i) {
        for (int j = single ? i : 1; j <= (single ? i : lastJ); ++j) {
            if (!single && i == j) continue;
            Angle x = 0;
            // The smaller dial position of the two halves as they are used, reflected or direct,
            // which becomes the Angle2230 sort cell.
            Angle dial = 0;
            switch (kind) {
            case ReflectedKind::Single:
                x = mirror(c, ring, i);
                dial = mirrorDialPos(c, ring, i);
                break;
            case ReflectedKind::Reflected:
                x = midpointOf(mirror(c, ring, i), mirror(c, ring, j));
                dial = std::min(mirrorDialPos(c, ring, i), mirrorDialPos(c, ring, j));
                break;
            case ReflectedKind::ReflectedDirect:
                x = midpointOf(mirror(c, ring, i), pos(c, ring, j));
                dial = std::min(mirrorDialPos(c, ring, i), dialPos(c, ring, j));
                break;
            case ReflectedKind::DirectReflected:
                x = midpointOf(pos(c, ring, i), mirror(c, ring, j));
                dial = std::min(dialPos(c, ring, i), mirrorDialPos(c, ring, j));
                break;
            }
            const int64_t d = dialDistance(x, point, m);
            const int n = HitAspectClass(x, point, m);
            double t = 1;
            // Mixed midpoints get half the class orb: 3600 becomes 1800 before the additions
            // below. Midpoints of two reflected factors keep the full orb.
            if (single) t = (mode == 0 || mode == 10) ? c.OrbFactor : 1;
            else if (kind != ReflectedKind::Reflected) t = 0.5;
            if (pointRing < 2 && ring < 2 &&
                (((a == 1 || a == 2) && singleMode(mode)) || (single && (i == 1 || i == 2))))
                t += c.OrbPercent / 100.0;
            Angle o = scaledOrb(orbAt(c, n), t);
            o = directedOrb(c, pointRing, ring, n, t, o);
            if (single && c.OrbSingle2230 == 1 && n == 9) o = scaledOrb(orbAt(c, 1), t);
            if (kind == ReflectedKind::Reflected && opt.OrbMidPoint == 1 && pictureMode(mode) && o > 3630) o = 3690;
            if (opt.CheckOrb60 && o > 3630) o = 3690;
            if (!withinOrb(d, m, o)) continue;
            // Counted before the filters below, so the numbers in the Check cells may have gaps.
            const int before = withinCount++;

            const Angle classOrb = orbAt(c, n);
            if (single) {
                if (i == a && ring == pointRing && (mode == 0 || mode == 10)) continue;
                // CheckBirthMirror[1] lists reflected points even when their reflected glyphs are
                // not on the wheel.
                if (ring <= 2 && !opt.CheckBirthMirror[1] && !shown(opt, ring, i, true)) continue;
                if (opt.checkBirthPoint && i > 5) continue;
            } else {
                if (kind == ReflectedKind::Reflected && ring <= 2 &&
                    (!shown(opt, ring, i, true) || !shown(opt, ring, j, true)))
                    continue;
                if (opt.CheckCondition[1] && i > 5 && j > 5) continue;
                // Midpoints alone use the pair keys. The keys do not record the kind, so a direct
                // midpoint listed earlier in this request also holds back its reflected forms at
                // the same class orb.
                if (keyListed(ctx, i, ring, classOrb, j, ring)) continue;
            }

            HitRow row;
            const double aspect = dialCells(row, c, x, point, n);
            const QString cd = code(n);
            // The same digits as in ListMidpointsAtPoint, so reflected rows sort in among the
            // direct ones, singles before midpoints.
            const QChar kindDigit = single ? QLatin1Char('0') : QLatin1Char('1');
            switch (kind) {
            case ReflectedKind::Single:
                row.cells[ColNotation] = label + QLatin1Char('-') + G(i);
                // Column k tells the kinds apart: "-" for fully reflected rows, "+" when the first
                // factor is reflected, "*" when the second is. A single factor shares "-" but has
                // equal i and j.
                row.cells[ColK] = QStringLiteral("-");
                break;
            case ReflectedKind::Reflected:
                row.cells[ColNotation] = label + QLatin1Char('(') + G(i) + QLatin1Char('/') + G(j) + QLatin1Char(')');
                row.cells[ColK] = QStringLiteral("-");
                break;
            case ReflectedKind::ReflectedDirect:
                row.cells[ColNotation] = label + QLatin1Char('-') + G(i) + QLatin1Char('/') + G(j);
                row.cells[ColK] = QStringLiteral("+");
                break;
            case ReflectedKind::DirectReflected:
                row.cells[ColNotation] = label + G(i) + QStringLiteral("/-") + G(j);
                row.cells[ColK] = QStringLiteral("*");
                break;
            }
            row.notationColour = single ? (i <= 5 ? kColourRed : kColourDefault) : pairColour(i, j);
            row.cells[ColI] = num(i);
            row.cells[ColJ] = num(j);
            row.cells[ColSort2] = kindDigit + cd;
            row.cells[ColSort4] = cd + kindDigit;
            row.cells[ColStarSort] = single ? starKey(i, 0, ring) : starKey(i, j, ring);
            row.cells[ColStarSort2] = single ? row.cells[ColStarSort] : starKey(j, i, ring);
            row.cells[ColAngle2230] = FormatDigits(dial, 6);
            row.cells[ColStarType] = num(ring);
            // Single factors start at index 1, so i - 1 gives numbers from 0; midpoints use the
            // count taken before the filters.
            row.cells[ColCheck] = num(single ? i - 1 : before);
            fillDialOrb(row, opt, x, aspect, point, m, n, o, n == 9);
            ctx.rows.push_back(std::move(row));
            if (!single) addKeys(ctx, i, ring, classOrb, j, ring);
        }
    }
}

}  // namespace

void ListReflectedPointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point, int pointRing,
                                int listedRing, int lastFactor) {
    listReflected(ctx, ReflectedKind::Single, mode, a, b, point, pointRing, listedRing, lastFactor);
}
void ListReflectedMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point, int pointRing,
                                   int listedRing, int lastFactor) {
    listReflected(ctx, ReflectedKind::Reflected, mode, a, b, point, pointRing, listedRing, lastFactor);
}
void ListReflectedDirectMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point,
                                         int pointRing, int listedRing, int lastFactor) {
    listReflected(ctx, ReflectedKind::ReflectedDirect, mode, a, b, point, pointRing, listedRing, lastFactor);
}
void ListDirectReflectedMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point,
                                         int pointRing, int listedRing, int lastFactor) {
    listReflected(ctx, ReflectedKind::DirectReflected, mode, a, b, point, pointRing, listedRing, lastFactor);
}

// ---------------------------------------------------------------- user, special and derived points

namespace {

// The box text with every bullet removed, cut to the length of the manual point's
// name (the first word of its tool tip) and trimmed.
QString manualCut(const HitOptions& opt, const QString& zav0, QString* firstWord) {
    // With the tool tip "Manual abc" the word is "Manual", and a box text "Manual" followed by a
    // bullet is cut to "Manual". The bullet is removed in both of its forms, since either would
    // spoil the comparison.
    const QString caption = opt.lblManualToolTip;
    const int blank = int(caption.indexOf(QLatin1Char(' ')));
    const QString word = blank >= 0 ? caption.left(blank) : caption;
    if (firstWord) *firstWord = word;
    QString s = zav0;
    s.remove(bullet());
    s.remove(QChar(0x2022));
    return s.left(word.size()).trimmed();
}

struct PointCandidate {
    Angle x = 0;
    QString notation;
    // A kind digit and a two-digit slot: 1 for user, 2 for special, 6 for progressed and 7 for
    // local-axis points. It tells the kinds apart where starType is 200 for several of them.
    QString ijk;
    QString starType;
    QString sort2Prefix;
    int slot = 0;
    // The last part of the star sort key, taken from the caller. It may differ from the starType
    // cell, which is 500 for the manual point.
    int sortStarType = 200;
    int32_t labelColour = kColourDefault;
    bool manual = false;
};

void addPointRow(HitBuildContext& ctx, const PointCandidate& p, Angle point) {
    const engine::ChartState& c = ctx.chart;
    const HitOptions& opt = ctx.options;
    const Angle m = moduleOf(opt);
    const int64_t d = dialDistance(p.x, point, m);
    const int n = HitAspectClass(p.x, point, m);
    // The class orb is used without OrbFactor or the directed orb, as these points belong to no
    // ring. The manual point is also exempt from the CheckOrb60 limit.
    Angle o = orbAt(c, n);
    if (!p.manual && opt.CheckOrb60 && o > 3630) o = 3690;
    if (!withinOrb(d, m, o)) return;
    HitRow row;
    const double aspect = dialCells(row, c, p.x, point, n);
    const QString cd = code(n);
    row.cells[ColNotation] = p.notation;
    row.notationColour = p.labelColour;
    row.cells[ColStarType] = p.starType;
    row.cells[ColI] = p.ijk;
    // The manual point has 150 in i but 109 in j and k; every other point repeats the same code in
    // all three cells.
    row.cells[ColJ] = p.ijk.size() == 3 && p.manual ? QStringLiteral("109") : p.ijk;
    row.cells[ColK] = row.cells[ColJ];
    row.cells[ColSort2] = p.sort2Prefix + cd;
    row.cells[ColSort4] = cd + QLatin1Char('0');
    row.cells[ColCheck] = QStringLiteral("0");
    row.cells[ColStarSort] = starKey(p.slot, 0, p.sortStarType);
    row.cells[ColStarSort2] = row.cells[ColStarSort];
    // These points have no entry in the dial tables, so the dial position is worked out here.
    row.cells[ColAngle2230] = FormatDigits(p.x % kModule2230, 6);
    fillDialOrb(row, opt, p.x, aspect, point, m, n, o, n == 9, !p.manual);
    ctx.rows.push_back(std::move(row));
}

QString shortenedFormula(const QString& text) {
    // A formula starting with F or f loses two characters, so "f=A" gives "A".
    return (text.startsWith(QLatin1Char('F')) || text.startsWith(QLatin1Char('f'))) ? text.mid(2) : text;
}

}  // namespace

void ListUserPointsAtPoint(HitBuildContext& ctx, Angle point, int starType, bool showUserFormulas) {
    const HitOptions& opt = ctx.options;
    const formula::FormulaState& f = ctx.points;
    const QString zav0 = ctx.header.zavIzidado[0];
    QString firstWord;
    const QString cut = manualCut(opt, zav0, &firstWord);
    // Slots 0 to 8 are the user formulas, 9 is the manual point and 10 to 20 are further points,
    // which are tried even when the user formulas are not wanted.
    for (int slot = showUserFormulas ? 0 : 10; slot <= 20; ++slot) {
        PointCandidate p;
        p.slot = slot;
        p.sortStarType = starType;
        if (slot == 9) {
            if (!showUserFormulas || !opt.imgStarManual || zav0 == opt.txtFormula) continue;
            QString plainWord = firstWord;
            // The manual point must not be listed at itself. Its name may carry one of these three
            // glyphs while box 0 does not, so both forms are compared.
            for (int code : {213, 214, 215}) plainWord.remove(platform::GlyphChar(code));
            if (cut == firstWord || cut == plainWord) continue;
            p.x = f.ManualPointPosition;
            p.notation = glyph(176) + QLatin1Char(' ') + opt.txtFormula;
            p.starType = QStringLiteral("500");
            p.ijk = QStringLiteral("150");
            p.sort2Prefix = QStringLiteral("03");
            p.manual = true;
            addPointRow(ctx, p, point);
            continue;
        }
        if (!opt.imgStarO[size_t(slot)]) continue;
        const QString text = slot <= 8 ? shortenedFormula(f.UserPointFormulas[size_t(slot)])
                                       : f.UserPointFormulas[size_t(slot)];
        const QString trimmed = zav0.trimmed();
        // Box 0 may show this point as its glyph alone, as its formula, or as text cut to the
        // length of the manual point's name; any of these means the point itself.
        if (trimmed == glyph(235 + slot) || trimmed == text || cut == text) continue;
        p.x = f.UserPointPositions[size_t(slot)];
        p.notation = slot <= 8 ? glyph(235 + slot) + QLatin1Char(' ') + text : QStringLiteral("  ") + text;
        p.starType = QStringLiteral("200");
        p.ijk = QLatin1Char('1') + pad2(slot);
        // The prefixes fix the order of the point rows under Sort2: derived points 01, slots 10 to
        // 20 02, the manual point 03, user formulas 04, special points 05.
        p.sort2Prefix = slot <= 8 ? QStringLiteral("04") : QStringLiteral("02");
        addPointRow(ctx, p, point);
    }
}

void ListSpecialSetPointsAtPoint(HitBuildContext& ctx, Angle point, int starType) {
    const formula::FormulaState& f = ctx.points;
    const QString zav0 = ctx.header.zavIzidado[0];
    for (int slot = 0; slot <= 8; ++slot) {
        if (!ctx.options.lblStarSpacial[size_t(slot)]) continue;
        const QString text = f.SpecialPointFormulas[size_t(slot)];
        // The special point shown in box 0 is left out by its formula text. Two slots with the
        // same text are therefore both left out.
        if (zav0 == text) continue;
        PointCandidate p;
        p.slot = slot;
        p.sortStarType = starType;
        p.x = f.SpecialPointPositions[size_t(slot)];
        p.notation = glyph(216 + slot) + QLatin1Char(' ') + text;
        p.starType = QStringLiteral("300");
        p.ijk = QLatin1Char('2') + pad2(slot);
        p.sort2Prefix = QStringLiteral("05");
        addPointRow(ctx, p, point);
    }
}

// The derived points carry codes of their own in i, j and k (6 & slot for the
// progressed points, 7 & slot for the local-axis midpoints), apart from the user
// (1xx) and special (2xx) points, so a click on one never shows another point's formula.
void ListProgressedPointsAtPoint(HitBuildContext& ctx, Angle point, int starType) {
    const engine::ChartState& c = ctx.chart;
    const QString zav0 = ctx.header.zavIzidado[0];
    const struct {
        int slot;
        Angle value;
        QString name;
    } points[] = {
        {3, c.SolarDayArc, QStringLiteral("SolarDay")},
        {4, c.ProgressedAS, formula::ProgressedASName(c)},
        {5, c.ProgressedMoon, QStringLiteral("pMO")},
        {6, c.ProgressedMC, formula::ProgressedMCName(c)},
    };
    for (const auto& e : points) {
        // A value of 0 counts as not available, so no row is made for it.
        if (!ctx.options.imgStarUraT[size_t(e.slot)] || e.value == 0) continue;
        if (zav0 == e.name) continue;
        PointCandidate p;
        p.slot = e.slot;
        p.sortStarType = starType;
        p.x = e.value;
        p.notation = QStringLiteral("  ") + e.name;
        p.starType = QStringLiteral("200");
        // The progressed Moon in slot 5 gets 605, where user slot 5 has 105. Both have starType
        // 200, so this code is what separates them.
        p.ijk = QLatin1Char('6') + pad2(e.slot);
        p.sort2Prefix = QStringLiteral("01");
        p.labelColour = kColourMagenta;
        addPointRow(ctx, p, point);
    }
}

void ListLocalAxisMidpointsAtPoint(HitBuildContext& ctx, Angle point, int starType) {
    const engine::ChartState& c = ctx.chart;
    const HitOptions& opt = ctx.options;
    const QString zav0 = ctx.header.zavIzidado[0];
    for (int slot = 0; slot <= 1; ++slot) {
        // A local-axis midpoint needs both of its axes on the wheel: glyphs 10 and 11 for the
        // first, 14 and 15 for the second. A value of 0 again gives no row.
        const bool glyphs = slot == 0 ? (opt.imgStarO[10] && opt.imgStarO[11]) : (opt.imgStarO[14] && opt.imgStarO[15]);
        const Angle value = c.LocalAxes[size_t(slot)][0];
        if (!glyphs || value == 0) continue;
        const QString name = slot == 0 ? QStringLiteral("LAr/LMr") : QStringLiteral("LAt/LMt");
        if (zav0 == name) continue;
        PointCandidate p;
        p.slot = slot;
        p.sortStarType = starType;
        p.x = value;
        p.notation = QStringLiteral("  ") + name;
        p.starType = QStringLiteral("200");
        p.ijk = QLatin1Char('7') + pad2(slot);
        p.sort2Prefix = QStringLiteral("01");
        addPointRow(ctx, p, point);
    }
}

}  // namespace search
