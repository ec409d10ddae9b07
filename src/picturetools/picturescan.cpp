/*
 * Finds the three-factor pictures of one formula family and chart ring that fall on a given point,
 * and writes them as list rows. ScanFamilyRing bounds the request, FamilyHits puts the allowed
 * triples through a cheap residue test and then the exact class match, and each hit becomes a
 * PictureRow. A FamilyRule says which triples are skipped, how positions combine and what is
 * marked. Marks and brackets are settled before FillPictureColumnsTaking, which builds the column
 * texts from the row's fields. Texts that repeat come from tables built on first use and kept.
 * Rows and counter accumulate across calls; sorting is a separate step.
 */
#include "picturetools/picturescan.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/digits.h"
#include "engine/nametables.h"
#include "engine/sortkey.h"
#include "engine/texts.h"
#include "picturetools/joinedtext.h"
#include "picturetools/pictureclass.h"
#include "picturetools/pictureresidues.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <bitset>
#include <vector>

namespace picturetools {

namespace {

// Sets only the family, the value formula and the two operators; whatever a table builder does not
// assign afterwards keeps FamilyRule's own default.
FamilyRule MakeRule(int family, PictureValue value, QString op1, QString op2) {
    FamilyRule r;
    r.family = family;
    r.value = value;
    r.op1 = std::move(op1);
    r.op2 = std::move(op2);
    return r;
}

// Rules of the sensitive-point list, indexed by Family. Compared with the multi-ring table, they
// also switch on the cross marks and the mixing of radix and directed positions.
std::array<FamilyRule, kFamilyCount> BuildSensitiveRules() {
    std::array<FamilyRule, kFamilyCount> rules;
    FamilyRule& sm = rules[FamilySumMinus] = MakeRule(FamilySumMinus, PictureValue::SumMinus, "+", "-");
    // With C = 0 the formula text ends after B, so A+B-C reads "A+B". Only the text is shortened;
    // the picture's value still takes C into account.
    sm.textStopsAtAriesC = true;
    sm.crossMark = sm.doubleHitMark = true;

    FamilyRule& sp = rules[FamilySumPlus] = MakeRule(FamilySumPlus, PictureValue::SumPlus, "+", "+");
    sp.skipAriesABOutsideDirected = true;
    // In the directed ring A and B are then read from the radix and C from the directed positions;
    // see FamilyPicture.
    sp.directedMixesRadix = true;
    // A sum does not depend on order, so 2+5+9, 5+2+9 and 9+5+2 share one key and only the first
    // one found is listed.
    sp.sameness = Sameness::AllOrders;
    sp.textStopsAtAriesC = true;
    sp.crossMark = true;

    FamilyRule& mm = rules[FamilyMinusMinus] = MakeRule(FamilyMinusMinus, PictureValue::MinusMinus, "-", "-");
    // With A = B the two cancel and leave -C whatever A is, so the same value would come up once
    // per factor.
    mm.allowEqualAB = false;
    mm.directedMixesRadix = true;
    // A-B-C equals A-C-B, so B and C may trade places without making a new picture.
    mm.sameness = Sameness::MirrorBC;
    mm.textStopsAtAriesC = true;
    mm.crossMark = true;

    FamilyRule& mid = rules[FamilyMidpointOfMidpoint] =
        MakeRule(FamilyMidpointOfMidpoint, PictureValue::MidpointOfMidpoint, "/", "//");
    mid.firstB = mid.firstC = 1;
    mid.allowEqualAB = false;
    // A/B and B/A are the same midpoint; taking only A below B visits each pair once.
    mid.onlyABelowB = true;
    return rules;
}

// Rules of the multi-ring list. No family mixes rings here: A, B and C all come from the ring
// being scanned. The mark switches are left alone, since ScanFamilyRing looks at them only for the
// sensitive layout.
std::array<FamilyRule, kFamilyCount> BuildMultiRingRules() {
    std::array<FamilyRule, kFamilyCount> rules;
    FamilyRule& sm = rules[FamilySumMinus] = MakeRule(FamilySumMinus, PictureValue::SumMinus, "+", "-");
    sm.textStopsAtAriesC = true;

    FamilyRule& sp = rules[FamilySumPlus] = MakeRule(FamilySumPlus, PictureValue::SumPlus, "+", "+");
    // Starting all three at 1 keeps factor 0 out of the sums, so this family needs no shortened
    // text for C = 0.
    sp.firstA = sp.firstB = sp.firstC = 1;
    sp.sameness = Sameness::AllOrders;
    // Suppresses the "]" for this family; the "[" for B and C is still worked out.
    sp.bracketAC = false;

    FamilyRule& mm = rules[FamilyMinusMinus] = MakeRule(FamilyMinusMinus, PictureValue::MinusMinus, "-", "-");
    mm.allowEqualAB = false;
    mm.sameness = Sameness::MirrorBC;
    mm.textStopsAtAriesC = true;

    FamilyRule& mid = rules[FamilyMidpointOfMidpoint] =
        MakeRule(FamilyMidpointOfMidpoint, PictureValue::MidpointOfMidpoint, "/", "//");
    mid.firstC = 1;
    mid.allowEqualAB = false;
    mid.onlyABelowB = true;
    return rules;
}

// An unknown family falls to the nearest end: -1 gives A+B-C and 7 gives A/B//C, so indexing the
// rule tables stays in range.
int ClampFamily(int family) { return std::clamp(family, 0, kFamilyCount - 1); }

// Brings a sum or difference back into one circle. The % operator keeps the sign of its left side,
// so a negative remainder needs a circle added: -3600 becomes 1292400, that is 359 degrees.
Angle Reduce(int64_t v) {
    v %= kCircle;
    return Angle(v < 0 ? v + kCircle : v);
}

// A ring or factor outside the chart reads as position 0 rather than indexing past the arrays.
Angle Position(const engine::ChartState& chart, int ring, int factor) {
    if (!engine::ValidRing(ring) || factor < 0 || factor >= engine::kFactorCount) return 0;
    return chart.ChartPositions[size_t(ring)][size_t(factor)];
}

// Gives triples that count as the same picture one number, by sorting the interchangeable factors
// first. Under MirrorBC both (3,7,5) and (3,5,7) become 3,5,7 and give (3*32+5)*32+7 = 3239. Five
// bits per factor are enough for 0..22, and they keep the key below the 32*32*32 bits of the set
// in CollectFamilyHits.
int SameKey(const FamilyRule& rule, int a, int b, int c) {
    int x = a, y = b, z = c;
    switch (rule.sameness) {
    case Sameness::MirrorAB:
        if (x > y) std::swap(x, y);
        break;
    case Sameness::MirrorBC:
        if (y > z) std::swap(y, z);
        break;
    case Sameness::AllOrders:
        // Three compare-and-swap steps sort three values; the last repeats the first because the
        // middle step can bring a smaller value into y.
        if (x > y) std::swap(x, y);
        if (y > z) std::swap(y, z);
        if (x > y) std::swap(x, y);
        break;
    }
    return (x * 32 + y) * 32 + z;
}

// Digits of v (0 or more) right-aligned in width places of out, zero-filled.
void PutDigits(QChar* out, int width, int64_t v) {
    // Works from the last place backwards; digits that do not fit in width are dropped, so callers
    // check the range first.
    for (int i = width - 1; i >= 0; --i, v /= 10) out[i] = QChar(char16_t(u'0' + v % 10));
}

// "000000#": at least seven digits (the offsets keep within seven).
QString SevenDigits(int64_t v) {
    if (v < 0 || v > 9999999) return QString::number(v).rightJustified(7, QLatin1Char('0'));
    QString t(7, Qt::Uninitialized);
    PutDigits(t.data(), 7, v);
    return t;
}

// The position's D.MM as "000.00": the degree (less 360 at 360 or more) and minute.
QString PaddedPosition(Angle x) {
    // Seconds are cut, not rounded: 45296 is 12 degrees 34 minutes 56 seconds and gives "012.34".
    // The fixed width makes text order agree with numeric order.
    int64_t d = x / 3600;
    const int64_t m = (x % 3600) / 60;
    if (d >= 360) d -= 360;
    if (d < 0 || d > 999) return QString::asprintf("%06.2f", double(d) + double(m) / 100);
    QString t(6, Qt::Uninitialized);
    PutDigits(t.data(), 3, d);
    t[3] = QLatin1Char('.');
    PutDigits(t.data() + 4, 2, m);
    return t;
}

// A multiple of half a degree as the list writes a number: "22.5", "-135", "0".
QString HalfStepText(double v) {
    const int64_t twice = int64_t(std::llround(v * 2));
    // A value that is not a whole number of halves cannot take the short form and goes through the
    // general number formatting.
    if (double(twice) != v * 2) return QString::number(v, 'g', 12);
    const int64_t whole = std::llabs(twice) / 2;
    QString t = QString::number(twice < 0 ? -whole : whole);
    // The sign is lost when the whole part is 0, since -0 prints as "0"; for -0.5 it is put back
    // by hand.
    if (twice < 0 && whole == 0) t.prepend(QLatin1Char('-'));
    if (std::llabs(twice) % 2) t += QLatin1String(".5");
    return t;
}

QString TwoDigitFactors(int x, int y, int z) {
    // The fast path has room for exactly two digits per factor; anything else is left to the
    // engine's own padding.
    if (x < 0 || y < 0 || z < 0 || x > 99 || y > 99 || z > 99)
        return engine::Pad2(int16_t(x)) + engine::Pad2(int16_t(y)) + engine::Pad2(int16_t(z));
    QString t(6, Qt::Uninitialized);
    PutDigits(t.data(), 2, x);
    PutDigits(t.data() + 2, 2, y);
    PutDigits(t.data() + 4, 2, z);
    return t;
}

// D.MM of a non-negative angle (the degree less 360 at 360 or more) written straight
// into one string, "-" before it when asked; other angles as the engine writes them.
QString DegDotMin(Angle s, bool minus) {
    int64_t d = s / 3600;
    if (d >= 360) d -= 360;
    if (s < 0 || d > 999) return minus ? QLatin1Char('-') + engine::FormatDegDotMin(s) : engine::FormatDegDotMin(s);
    const int64_t m = (s % 3600) / 60;
    // The length must be known before writing, because the string is allocated uninitialized and
    // every place is filled once. For 104700 the degree is 29, so two digits plus ".05" make five
    // characters: "29.05".
    const int digits = d >= 100 ? 3 : d >= 10 ? 2 : 1;
    const int sign = minus ? 1 : 0;
    QString t(sign + digits + 3, Qt::Uninitialized);
    QChar* out = t.data();
    if (minus) out[0] = QLatin1Char('-');
    PutDigits(out + sign, digits, d);
    out[sign + digits] = QLatin1Char('.');
    PutDigits(out + sign + digits + 1, 2, m);
    return t;
}

// The signed orb text: "-" before a picture that lies before its target, never "-0.00".
QString SignedOrbText(Angle offset, Angle distance) { return DegDotMin(distance, offset < 0 && distance >= 60); }

// Texts made once for the life of the program in one buffer that is never freed (a
// cell copied out of a row may outlive every scan), handed out as raw-data strings:
// copying such a cell or dropping it touches no reference count and frees nothing,
// which the rows' repeated columns would otherwise pay for every cell.
class LastingTexts {
public:
    // Calls textOf once for each index 0..count-1, then copies the results into equal slots. With
    // a longest text of four characters the stride is 5, so text 12 starts at character 60.
    // Lengths are kept in 16 bits, which limits a text to 32767 characters.
    template <class TextOf>
    LastingTexts(int count, TextOf textOf) : sizes_(static_cast<size_t>(count)) {
        std::vector<QString> made(static_cast<size_t>(count));
        qsizetype longest = 0;
        for (int i = 0; i < count; ++i) {
            made[size_t(i)] = textOf(i);
            longest = std::max(longest, made[size_t(i)].size());
        }
        // One slot per text, its characters and an ending 0; the lengths apart, so that
        // a look-up reads only a small table.
        stride_ = size_t(longest) + 1;
        // The trailing () zero-fills the buffer, which supplies the ending 0 behind each text
        // without writing it separately.
        auto* buffer = new char16_t[stride_ * size_t(count)]();
        for (size_t i = 0; i < made.size(); ++i) {
            const QString& t = made[i];
            std::copy_n(reinterpret_cast<const char16_t*>(t.constData()), t.size(), buffer + i * stride_);
            // A null text is remembered apart from an empty one, so a look-up hands back the same
            // kind that textOf made.
            sizes_[i] = t.isNull() ? kNull : int16_t(t.size());
        }
        buffer_ = buffer;
    }
    // There is no range check here; each caller tests its value against the table's size and
    // formats the text directly when it lies outside.
    QString operator[](int i) const {
        const int16_t n = sizes_[size_t(i)];
        if (n == kNull) return {};
        // A raw-data string, as a string literal is made: no header, nothing to count.
        return QString(QStringPrivate(nullptr, const_cast<char16_t*>(buffer_ + size_t(i) * stride_), n));
    }

private:
    static constexpr int16_t kNull = -1;
    const char16_t* buffer_ = nullptr;
    size_t stride_ = 1;
    std::vector<int16_t> sizes_;
};

// The texts the columns repeat row after row, made once and shared: small whole
// numbers (factors, ring, family, mark, the row counter) and the half-degree steps
// of the angle columns.
constexpr int kSharedNumbers = 4096;
// Valid for 0..4095 only; NumberText does the check and sends larger or negative numbers to
// DigitsText.
QString SharedNumber(int v) {
    static const LastingTexts texts(kSharedNumbers, [](int i) { return QString::number(i); });
    return texts[v];
}

// A whole number's digits, straight into one string.
QString DigitsText(int64_t v) {
    // The digit count below goes up to nine places, so negative and longer numbers leave here.
    if (v < 0 || v > 999999999) return QString::number(v);
    const int digits = v >= 100000000 ? 9 : v >= 10000000 ? 8 : v >= 1000000 ? 7 : v >= 100000 ? 6
                       : v >= 10000 ? 5 : v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : 1;
    QString t(digits, Qt::Uninitialized);
    PutDigits(t.data(), digits, v);
    return t;
}
QString NumberText(int64_t v) { return v >= 0 && v < kSharedNumbers ? SharedNumber(int(v)) : DigitsText(v); }

constexpr int kHalfSteps = 720;   // -360 .. 360 degrees in half degrees
QString SharedHalfStepText(double v) {
    static const LastingTexts texts(2 * kHalfSteps + 1,
                                    [](int i) { return HalfStepText((i - kHalfSteps) / 2.0); });
    const double twice = v * 2;
    // Only whole half-steps within the table may be turned into an index: -22.5 doubles to -45 and
    // reads entry 675. Other values are formatted on the spot.
    if (twice >= -kHalfSteps && twice <= kHalfSteps && twice == std::floor(twice))
        return texts[int(twice) + kHalfSteps];
    return HalfStepText(v);
}

// SectorAngleText of the sector angles (multiples of 22.5 degrees), made once.
QString SharedSectorAngleText(double a) {
    static const LastingTexts texts(33, [](int k) { return SectorAngleText(22.5 * (k - 16)); });
    const double steps = a / 22.5;
    // Multiplying back confirms that the quotient stands for exactly this angle and was not merely
    // rounded to a whole number. For 45 the quotient is 2 and the entry is 18.
    if (steps >= -16 && steps <= 16 && steps == std::floor(steps) && 22.5 * steps == a)
        return texts[int(steps) + 16];
    return SectorAngleText(a);
}

// By aspect index 0..9: the aspect code with "1" before it and after it, and the
// aspect glyph (the aspect tables are made once and never change).
struct CodeTexts {
    LastingTexts before{10, [](int r) { return QLatin1Char('1') + engine::Aspects().AspectFormulaCodes[size_t(r)]; }};
    LastingTexts after{10, [](int r) { return engine::Aspects().AspectFormulaCodes[size_t(r)] + QLatin1Char('1'); }};
    LastingTexts glyph{10, [](int r) { return engine::Aspects().AspectGlyphs45[size_t(r)]; }};
};
const CodeTexts& SharedCodeTexts() {
    static const CodeTexts texts;
    return texts;
}

// The texts of a position by its whole minutes (0..21599): D.MM and "000.00".
QString PositionText(Angle x) {
    // One entry serves all sixty seconds of a minute, because the text shows no seconds: 45296 /
    // 60 = 754, and minute 754 is "12.34".
    static const LastingTexts texts(21600, [](int minutes) { return DegDotMin(minutes * 60, false); });
    return x >= 0 && x < kCircle ? texts[x / 60] : DegDotMin(x, false);
}
QString PaddedPositionText(Angle x) {
    static const LastingTexts texts(21600, [](int minutes) { return PaddedPosition(minutes * 60); });
    return x >= 0 && x < kCircle ? texts[x / 60] : PaddedPosition(x);
}

// The signed orb text of the distances within the larger module (whole minutes 0..1350
// each way; a distance is never farther than half the module from the point).
constexpr int kOrbTexts = 1351;
QString SharedSignedOrbText(Angle offset, Angle distance) {
    // The first half of the table holds the texts for offsets of 0 or more, the second half those
    // for negative offsets. The -1 passed in the second half only carries the sign; the distance
    // supplies the digits.
    static const LastingTexts texts(2 * kOrbTexts, [](int i) {
        return i < kOrbTexts ? SignedOrbText(0, i * 60) : SignedOrbText(-1, (i - kOrbTexts) * 60);
    });
    if (distance < 0 || distance / 60 >= kOrbTexts) return SignedOrbText(offset, distance);
    // An offset of -725 with distance 725 is 12 whole minutes, so entry 1351 + 12 = 1363 gives
    // "-0.12".
    return texts[(offset < 0 ? kOrbTexts : 0) + distance / 60];
}

// The two-digit factor keys of three factors 0..22.
constexpr int kKeyedFactors = engine::kFactorCount;
QString SharedFactorKey(int x, int y, int z) {
    // The index is the triple read as a three-digit number in base kKeyedFactors, and the lambda
    // takes it apart again. With 23 factors (5,10,21) is (5*23+10)*23+21 = 2896, whose text is
    // "051021".
    static const LastingTexts texts(kKeyedFactors * kKeyedFactors * kKeyedFactors, [](int i) {
        return TwoDigitFactors(i / (kKeyedFactors * kKeyedFactors), i / kKeyedFactors % kKeyedFactors,
                               i % kKeyedFactors);
    });
    if (x < 0 || y < 0 || z < 0 || x >= kKeyedFactors || y >= kKeyedFactors || z >= kKeyedFactors)
        return TwoDigitFactors(x, y, z);
    return texts[(x * kKeyedFactors + y) * kKeyedFactors + z];
}

bool GlyphShown(const PictureScanRequest& request, int ring, int factor) {
    if (ring == kRingDirected2) return true;   // the second directed ring has no glyph test
    const auto* shown = request.glyphs.ofRing(ring);
    // A ring without a glyph set, or a factor outside it, counts as not shown, so its triples are
    // never listed.
    return shown && factor >= 0 && factor < int(shown->size()) && (*shown)[size_t(factor)];
}

// The glyph texts of one scan's formulas, read once per scan.
struct FormulaGlyphs {
    std::array<QString, engine::kFactorCount> factor;
    QString mark;   // the ring glyph after every factor (sensitive-point list)

    FormulaGlyphs(ListLayout layout, int ring) {
        for (int f = 0; f < engine::kFactorCount; ++f) factor[size_t(f)] = FactorGlyphText(f);
        // For the multi-ring layout the mark stays empty, since there the ring label in front of
        // the formula names the ring.
        if (layout == ListLayout::Sensitive) mark = RingGlyphText(ring);
    }
    const QString& of(int f) const {
        static const QString none;
        return f >= 0 && f < engine::kFactorCount ? factor[size_t(f)] : none;
    }
};

// The formula of a row: the factors with their ring glyphs and operators (the ring
// label first in the multi-ring list), then its marks and brackets.
QString FormulaText(const FamilyRule& rule, ListLayout layout, const FormulaGlyphs& glyphs, const QString& ringLabel,
                    int a, int b, int c, const QString& marks, bool bracketBC, bool bracketAC) {
    static const QString open = QStringLiteral("["), close = QStringLiteral("]");
    JoinedText j;
    if (layout == ListLayout::MultiRing) j.add(ringLabel);
    j.add(glyphs.of(a));
    j.add(glyphs.mark);
    j.add(rule.op1);
    j.add(glyphs.of(b));
    j.add(glyphs.mark);
    if (!(rule.textStopsAtAriesC && c == 0)) {
        j.add(rule.op2);
        j.add(glyphs.of(c));
        j.add(glyphs.mark);
    }
    j.add(marks);
    if (bracketBC) j.add(open);
    if (bracketAC) j.add(close);
    return j.text();
}

// Whether two factors' positions aspect each other for a bracket mark, worked out once
// per pair and positions (a mark matcher may rewrite a cell that holds a whole circle,
// so the positions belong to the key).
class BracketMarks {
public:
    // Keeps a reference to the chart, so the chart must outlive this object. The mark kind is
    // fixed per object and is not part of the cache key, which is why the scan uses separate
    // objects for B/C and A/C.
    BracketMarks(const engine::ChartState& chart, int markKind) : chart_(chart), markKind_(markKind) {}
    bool operator()(int f, int g, Angle x, Angle y) {
        // Factors outside the table cannot be cached and are worked out anew each time.
        if (f < 0 || g < 0 || f >= engine::kFactorCount || g >= engine::kFactorCount) return marked(x, y);
        Entry& e = known_[size_t(f)][size_t(g)];
        // A cached answer counts only while both positions are unchanged; otherwise the entry is
        // replaced.
        if (!e.known || e.x != x || e.y != y) e = {x, y, marked(x, y), true};
        return e.mark;
    }

private:
    bool marked(Angle x, Angle y) const { return !engine::AspectMark(chart_, x, y, 1, 31, markKind_).isEmpty(); }
    struct Entry {
        Angle x = 0, y = 0;
        bool mark = false, known = false;
    };
    const engine::ChartState& chart_;
    int markKind_;
    std::array<std::array<Entry, engine::kFactorCount>, engine::kFactorCount> known_{};
};

// One candidate that fell on the point, in the order found.
struct PictureHit {
    int a = 0, b = 0, c = 0;
    Angle x = 0;
    ClassMatch match;
};

// Walks the triples in ascending a, b, c and appends those that match, so hits come out in loop
// order and the first of several equivalent triples wins. The module M is a template argument so
// that the innermost residue test works with a compile-time constant.
template <Angle M>
void CollectFamilyHits(const engine::ChartState& chart, const PictureScanRequest& request, const FamilyRule& rule,
                       int ring, int harmonicClass, int orb, int last, bool onlyAriesC, Angle P,
                       std::vector<PictureHit>& hits) {
    const FamilyResidues residue(chart, rule, ring, last);
    const FamilyPictures picture(chart, rule, ring, last);
    // The point is reduced to the module once, ahead of the loops: a point at 100 degrees has
    // residue 10 degrees in the 45-degree module.
    const Angle g = P % M;
    // The window for the quick test, in arc-seconds; an orb of 30 gives 1830 plus the slack. It
    // has to be at least as wide as what MatchClass keeps, because a triple dropped here never
    // reaches the exact match.
    const Angle tolerance = Angle(orb) * 60 + 30 + kResidueSlack;
    std::array<bool, engine::kFactorCount> shown{}, personal{};
    for (int f = 0; f <= last; ++f) {
        shown[size_t(f)] = GlyphShown(request, ring, f);
        personal[size_t(f)] = IsPersonalPoint(f);
    }
    std::bitset<32 * 32 * 32> listed;   // SameKey of the triples listed
    // When only C = 0 is wanted it overrides the rule's own first C, even for families that
    // normally start at 1.
    const int firstC = onlyAriesC ? 0 : rule.firstC;
    const int lastC = onlyAriesC ? 0 : last;
    // The switches read once: the loop's stores into hits could otherwise be taken to
    // change them.
    const bool personalOnly = request.personalPicturesOnly;
    const bool allowEqualAB = rule.allowEqualAB, onlyABelowB = rule.onlyABelowB;
    // Factor 0 stays allowed as A or B in the directed ring.
    const bool skipAriesAB = rule.skipAriesABOutsideDirected && ring != kRingDirected;
    for (int a = rule.firstA; a <= last; ++a) {
        for (int b = rule.firstB; b <= last; ++b) {
            if (!allowEqualAB && a == b) continue;
            if (onlyABelowB && a >= b) continue;
            if (skipAriesAB && (a == 0 || b == 0)) continue;
            const bool personalAB = personal[size_t(a)] || personal[size_t(b)];
            for (int c = firstC; c <= lastC; ++c) {
                // A factor is never used again as C; in A+B-C, for instance, it would cancel and
                // leave a single factor.
                if (a == c || b == c) continue;
                if (personalOnly && !personalAB && !personal[size_t(c)]) continue;
                // The cheap test comes first because it rejects on the residue alone, before the
                // full picture and class match are computed for the triple.
                if (!ResidueNearPoint<M>(residue(a, b, c), g, tolerance)) continue;
                const Angle X = picture(a, b, c);
                const ClassMatch m = MatchClass(X, P, harmonicClass, orb);
                if (!m.kept) continue;
                const int key = SameKey(rule, a, b, c);
                // The set is consulted only after a match, so an equivalent triple that did not
                // match does not block this one.
                if (listed.test(size_t(key))) continue;
                if (!shown[size_t(a)] || !shown[size_t(b)] || !shown[size_t(c)]) continue;
                listed.set(size_t(key));
                hits.push_back({a, b, c, X, m});
            }
        }
    }
}

// The triples of one family and ring that fall on the point, each picture once.
std::vector<PictureHit> FamilyHits(const engine::ChartState& chart, const PictureScanRequest& request,
                                   const FamilyRule& rule, int ring, int harmonicClass, int orb, int last,
                                   bool onlyAriesC, Angle P) {
    std::vector<PictureHit> hits;
    hits.reserve(512);
    // The module is a run-time choice made from the harmonic class; this picks the instance
    // compiled for it.
    if (ModuleOfClass(harmonicClass) == kModule225)
        CollectFamilyHits<kModule225>(chart, request, rule, ring, harmonicClass, orb, last, onlyAriesC, P, hits);
    else
        CollectFamilyHits<kModule45>(chart, request, rule, ring, harmonicClass, orb, last, onlyAriesC, P, hits);
    return hits;
}

}  // namespace

// Fills all the cells from the row's other fields, so those must be final before the call. Columns
// 0..16 have the same meaning in both lists and are addressed by their Sp names; from 17 on the
// lists differ, hence the two branches. The item, fortune and aspect columns stay null here.
void FillPictureColumnsTaking(PictureRow& row, ListLayout layout, QString formula) {
    const int R = std::clamp(row.aspect, 0, 9);
    const CodeTexts& codes = SharedCodeTexts();
    // Adding half a circle keeps offsets down to -180 degrees from going negative, so the text
    // sorts in numeric order: -725 gives "0647275" and 725 gives "0648725".
    QString offsetKey = SevenDigits(int64_t(row.offset) + 648000);
    const bool sensitive = layout == ListLayout::Sensitive;
    QString composite;
    if (sensitive) {
        const QString& code = engine::Aspects().AspectFormulaCodes[size_t(R)];
        // Aspects 0 and 8 leave the sector angle out of the composite key, so their rows are not
        // split by it.
        const QString sector = R != 0 && R != 8 ? SharedSectorAngleText(row.sectorAngle) : QString();
        static const QString before = QStringLiteral("0"), after = QStringLiteral("1");
        JoinedText j;
        j.add(code);
        j.add(sector);
        j.add(row.offset < 0 ? before : after);
        j.add(offsetKey);
        composite = j.text();
    }
    // The cells start as null strings (which own nothing); each text is then made in
    // its cell's place rather than made apart and moved in.
    const size_t columns = size_t(sensitive ? kSensitiveColumns : kPlusColumns);
    auto& cl = row.cells;
    cl.clear();
    cl.resize(columns);
    // The text function runs after the old cell is destroyed, so it must not read the cell it is
    // filling. Its result is constructed directly in that place.
    auto make = [&cl](int column, auto text) {
        QString* cell = &cl[size_t(column)];
        std::destroy_at(cell);
        ::new (static_cast<void*>(cell)) QString(text());
    };
    make(SpGlyph, [&] { return codes.glyph[R]; });
    cl[SpFormula] = std::move(formula);
    make(SpPosition, [&] { return PositionText(row.longitude); });
    make(SpOrb, [&] { return SharedSignedOrbText(row.offset, row.distance); });
    make(SpSort1, [&] { return PaddedPositionText(row.longitude); });
    make(SpI, [&] { return NumberText(row.b); });
    make(SpJ, [&] { return NumberText(row.a); });
    make(SpK, [&] { return NumberText(row.c); });
    make(SpSort2, [&] { return codes.before[R]; });
    make(SpCheck, [&] { return NumberText(row.counter); });
    // Moved away only now, because the composite key above needed the text as well.
    cl[SpSort3] = std::move(offsetKey);
    make(SpSort4, [&] { return codes.after[R]; });
    make(SpLibda, [&] { return NumberText(row.longitude); });
    make(SpSort5, [&] { return SharedHalfStepText(row.aspectAngle); });
    if (sensitive) {
        make(SpFamily, [&] { return NumberText(row.family); });
        make(SpRing, [&] { return NumberText(row.ring); });
        make(SpMark, [&] { return NumberText(row.mark); });
        make(SpHandBack, [&] { return NumberText(row.handBackKind); });
        make(SpAspAngle, [&] { return SharedHalfStepText(row.sectorAngle); });
        cl[SpCPsort] = std::move(composite);
        // Writes C first, so sorting on this column groups rows by their last factor: a=3, b=7,
        // c=12 gives "120703". The multi-ring key below starts with A and gives "030712".
        make(SpLastPoint, [&] { return SharedFactorKey(row.c, row.b, row.a); });
    } else {
        make(PlSortStar, [&] { return SharedFactorKey(row.a, row.b, row.c); });
        make(PlRing, [&] { return NumberText(row.ring); });
        make(PlFamily, [&] { return NumberText(row.family); });
    }
}

int CheckedClass(int harmonicClass) { return std::clamp(harmonicClass, 0, kModule225Class); }
// A negative orb counts as 0 and a larger one is cut to the limit; the scan then computes its
// tolerance from the bounded value.
int CheckedOrb(int orbMinutes) { return std::clamp(orbMinutes, 0, kLargestOrb); }

// Works out what the orb box should hold on Enter: the given default for a blank box, the cap for
// too large a number, otherwise the text exactly as typed. With a cap of 120, "500" becomes "120"
// and "45" stays.
QString PictureOrbOnEnter(const QString& text, const QString& emptyOrb, int cap) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return emptyOrb;
    // The box takes digits only, so a number it cannot read is one too long for it.
    bool ok = false;
    const qlonglong v = engine::AsciiDigits(t).toLongLong(&ok);
    return !ok || v > cap ? QString::number(cap) : text;
}

const FamilyRule& SensitiveFamilyRule(int family) {
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // program.
    static const auto rules = BuildSensitiveRules();
    return rules[size_t(ClampFamily(family))];
}

const FamilyRule& MultiRingFamilyRule(int family) {
    static const auto rules = BuildMultiRingRules();
    return rules[size_t(ClampFamily(family))];
}

// A factor without a glyph gives a null string, which adds nothing to a formula.
QString FactorGlyphText(int factor) {
    const auto& glyphs = engine::Names().FactorGlyphs;
    return factor >= 0 && factor < int(glyphs.size()) ? glyphs[size_t(factor)] : QString();
}

QString RingGlyphText(int ring) {
    const auto& glyphs = engine::Names().RingGlyphs;
    return ring >= 0 && ring <= 2 ? glyphs[size_t(ring)] : QString();
}

// The direct form of a picture's value, accepting any factor or ring since Position reads unknown
// ones as 0. FamilyPictures computes the same formulas faster and falls back to this one, so a
// change to a formula belongs in both. For A+B-C with 10, 350 and 20 degrees the result is 340.
Angle FamilyPicture(const engine::ChartState& chart, const FamilyRule& rule, int ring, int a, int b, int c) {
    const bool mixed = rule.directedMixesRadix && ring == kRingDirected;
    const int abRing = mixed ? kRingRadix : ring;
    const int64_t pa = Position(chart, abRing, a), pb = Position(chart, abRing, b);
    switch (rule.value) {
    case PictureValue::SumMinus:
        return Reduce(pa + pb - Position(chart, ring, c));
    case PictureValue::SumPlus:
        // Ring 2: the radix pair with the directed C.
        return Reduce(pa + pb + Position(chart, ring, c));
    case PictureValue::MinusMinus:
        // Ring 2: the direction arc (directed factor 0) carries the radix difference.
        if (mixed) return Reduce(Position(chart, kRingDirected, 0) + pa - pb - Position(chart, kRingRadix, c));
        return Reduce(pa - pb - Position(chart, ring, c));
    case PictureValue::MidpointOfMidpoint: {
        Angle x = Angle(pa), y = Angle(pb), z = Position(chart, ring, c);
        // The midpoint A/B is rounded to whole arc-seconds before it is paired with C.
        // FamilyPictures stores exactly this rounded value, so dropping the step would make the
        // two disagree.
        Angle ab = engine::RoundHalfEven(engine::Midpoint(x, y));
        return Reduce(engine::RoundHalfEven(engine::Midpoint(ab, z)));
    }
    }
    return 0;
}

// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The negated
// range test also catches a value that is not a number and leaves it to the engine, so the casts
// below stay within range.
Angle RoundMidpoint(double x) {
    if (!(x > -1e9 && x < 1e9)) return engine::RoundHalfEven(x);
    const double f = std::floor(x);
    const double diff = x - f;
    int64_t r = int64_t(f);
    if (diff > 0.5 || (diff == 0.5 && r % 2 != 0)) ++r;
    return Angle(r);
}

// For the midpoint family every A/B is worked out in advance, as it does not depend on C. The
// pairs are a snapshot: positions changed after construction are not seen in them, though the
// referenced chart is still read for C.
FamilyPictures::FamilyPictures(const engine::ChartState& chart, const FamilyRule& rule, int ring, int last)
    : chart_(chart), rule_(rule), ring_(ring), last_(std::clamp(last, -1, engine::kFactorCount - 1)) {
    if (rule.value != PictureValue::MidpointOfMidpoint) return;
    const int abRing = rule.directedMixesRadix && ring == kRingDirected ? kRingRadix : ring;
    for (int a = 0; a <= last_; ++a)
        for (int b = 0; b <= last_; ++b) {
            Angle x = Position(chart, abRing, a), y = Position(chart, abRing, b);
            pairs_[size_t(a)][size_t(b)] = RoundMidpoint(engine::Midpoint(x, y));
        }
}

Angle FamilyPictures::operator()(int a, int b, int c) const {
    // Everything below indexes without checks, so triples beyond last_ (also missing from the pair
    // table) and unknown rings take the slower, checked path.
    if (a < 0 || b < 0 || c < 0 || a > last_ || b > last_ || c > last_ || !engine::ValidRing(ring_))
        return FamilyPicture(chart_, rule_, ring_, a, b, c);
    const auto& pos = chart_.ChartPositions;
    const bool mixed = rule_.directedMixesRadix && ring_ == kRingDirected;
    const auto& ab = pos[size_t(mixed ? kRingRadix : ring_)];
    const auto& own = pos[size_t(ring_)];
    const int64_t pa = ab[size_t(a)], pb = ab[size_t(b)];
    switch (rule_.value) {
    case PictureValue::SumMinus: return Reduce(pa + pb - own[size_t(c)]);
    case PictureValue::SumPlus: return Reduce(pa + pb + own[size_t(c)]);
    case PictureValue::MinusMinus:
        if (mixed) return Reduce(int64_t(pos[kRingDirected][0]) + pa - pb - pos[kRingRadix][size_t(c)]);
        return Reduce(pa - pb - own[size_t(c)]);
    case PictureValue::MidpointOfMidpoint: {
        Angle x = pairs_[size_t(a)][size_t(b)], z = own[size_t(c)];
        return Reduce(RoundMidpoint(engine::Midpoint(x, z)));
    }
    }
    return FamilyPicture(chart_, rule_, ring_, a, b, c);
}

// Counts places, not different factors: a=3, b=3, c=10 has two personal points and is blue.
int32_t PersonalColour(int a, int b, int c) {
    const int n = int(IsPersonalPoint(a)) + int(IsPersonalPoint(b)) + int(IsPersonalPoint(c));
    switch (n) {
    case 3: return kRowColourRed;
    case 2: return kRowColourBlue;
    case 1: return kRowColourMagenta;
    default: return kRowColourDefault;
    }
}

void SetOrbLook(PictureRow& row) {
    // Whole minutes decide, with the seconds cut: 659 arc-seconds is still 10 minutes and red, 660
    // is 11 and blue, 1260 is 21 and has the default colour. Below 60 the text is bold as well.
    const Angle minutes = row.distance / 60;
    row.orbColour = minutes <= 10 ? kRowColourRed : minutes <= 20 ? kRowColourBlue : kRowColourDefault;
    row.orbBold = minutes == 0;
}

void SortPictureRows(std::vector<PictureRow>& rows, int column) {
    std::vector<QString> keys;
    keys.reserve(rows.size());
    // Keys are the cell texts, so number columns sort properly only where the text is zero-padded.
    // A column outside the row gives an empty key for every row.
    for (const PictureRow& r : rows) keys.push_back(r.cell(column));
    engine::PermuteRows(rows, engine::SortedRowOrder(engine::SortKind::TextNoCase, keys));
}

// Appends to the list and neither clears nor sorts it, so several families or rings can be
// gathered by calling it in turn. An invalid ring or an unknown point leaves the list untouched.
void ScanFamilyRing(engine::ChartState& chart, const PictureScanRequest& request, const FamilyRule& rule,
                    ListLayout layout, int ring, int harmonicClass, int last, bool onlyAriesC,
                    const QString& ringLabel, PictureScanResult& list) {
    if (!engine::ValidRing(ring) || !request.pointKnown) return;
    last = std::clamp(last, -1, engine::kFactorCount - 2);   // the Vertex is never scanned
    const Angle P = Reduce(request.point);
    harmonicClass = CheckedClass(harmonicClass);
    const int orb = CheckedOrb(request.orbMinutes);
    const int requestRing = request.hitListRequest[kRequestRing];
    const int mode = request.hitListRequest[kRequestMode];
    const int q1 = request.hitListRequest[1], q2 = request.hitListRequest[2], q3 = request.hitListRequest[3];
    const bool yearsDiffer = request.chartYears[0] != request.chartYears[1];
    const QString label = request.pointLabel.trimmed();
    // The label condition applies to modes 8 and 52 only: the trimmed text must be exactly nine
    // characters long and contain "//". Modes 0 to 3 qualify without it.
    const bool doubleHitRequest =
        (mode >= 0 && mode <= 3) ||
        ((mode == 8 || mode == 52) && label.size() == 9 && label.contains(QLatin1String("//")));

    // The search finishes before any row is built. The mark matchers below receive the chart as a
    // changeable object, and this keeps the tables of the search from being used while they run.
    const std::vector<PictureHit> hits = FamilyHits(chart, request, rule, ring, harmonicClass, orb, last, onlyAriesC, P);
    list.rows.reserve(list.rows.size() + hits.size());
    const FormulaGlyphs glyphs(layout, ring);
    BracketMarks bracketBC(chart, 33), bracketAC(chart, 36);
    for (const PictureHit& hit : hits) {
        const int a = hit.a, b = hit.b, c = hit.c;
        const Angle X = hit.x;
        const ClassMatch& m = hit.match;
        PictureRow& row = list.rows.emplace_back();
        row.a = a;
        row.b = b;
        row.c = c;
        row.ring = ring;
        row.family = rule.family;
        row.handBackKind = rule.family;
        row.longitude = X;
        row.target = P;
        row.distance = m.distance;
        row.offset = m.offset;
        row.aspect = m.aspect;
        row.sectorAngle = SectorAngle(X, P);
        row.aspectAngle = SignedAspectAngle(m.aspect);
        // Numbering continues from what the list already holds; the first row of a fresh result
        // gets 0.
        row.counter = list.rowCounter;
        row.formulaColour = PersonalColour(a, b, c);
        SetOrbLook(row);

        if (layout == ListLayout::Sensitive) {
            // The two kinds of mark exclude each other: this one needs the request to come from a
            // different ring than the one scanned, the next one needs the same ring and different
            // chart years.
            if (rule.crossMark && requestRing != ring && requestRing >= 0 && requestRing <= 2) {
                row.marks = engine::MatchSensitivePicture(chart, mode, q1, q2, q3, requestRing, rule.family, a, b, c,
                                                          ring);
            } else if (rule.doubleHitMark && requestRing == ring && requestRing >= 0 && requestRing <= 2 &&
                       yearsDiffer && doubleHitRequest) {
                row.marks = engine::MatchSameAsPicture(chart, mode, q1, q2, q3, requestRing, 2, a, b, c, 1,
                                                       orb <= 30 ? 3 : 2);
            }
            // Either kind of mark sets the same value, 0, so marked rows come before unmarked ones
            // in an ascending sort of this column.
            row.mark = row.marks.isEmpty() ? MarkNone : MarkCrossChart;
        }
        // Read after the matchers have run, and from the scanned ring for all three factors, even
        // where the picture itself took A and B from the radix.
        const Angle pb = Position(chart, ring, b), pc = Position(chart, ring, c), pa = Position(chart, ring, a);
        row.bracketBC = bracketBC(b, c, pb, pc);
        row.bracketAC = rule.bracketAC && bracketAC(a, c, pa, pc);
        QString formula =
            FormulaText(rule, layout, glyphs, ringLabel, a, b, c, row.marks, row.bracketBC, row.bracketAC);
        // Has to come after the marks, brackets and orb fields are set, because the cells are made
        // once from the row as it stands now.
        FillPictureColumnsTaking(row, layout, std::move(formula));
        ++list.rowCounter;
    }
}

}  // namespace picturetools
