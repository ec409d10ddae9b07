/*
 * Derives everything shown or sorted from a FormulaRow: its formula text, keys, value columns,
 * colour and export codes. The type's profile decides whether a row counts as two-factor or
 * three-factor, and the shape then selects the form within that kind. FinishRow completes an
 * ordinary row, after which SubItemText can serve its list cells. Row keys exist twice, as text in
 * RowKeyText and as a number in RowKeyNumber, and both have to be changed together.
 */
#include "midpoints/formularow.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/sortkey.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <algorithm>

namespace midpoints {

namespace {

// Falls back to the profile of type 0 for an unknown type, so callers always get a reference; type
// 0 must therefore have a profile.
const FormulaTypeProfile& Profile(const FormulaRow& r) {
    const FormulaTypeProfile* p = ProfileOf(r.type);
    return p ? *p : *ProfileOf(0);
}

QString Glyph(int f) { return engine::FactorGlyph(engine::Names(), f); }

QString Mark(int ring) {
    const auto& g = engine::Names().RingGlyphs;
    return ring >= 0 && ring < int(g.size()) ? g[size_t(ring)] : QString();
}

QString Digits(int64_t n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Rank of the ring suffix in text order: "" < "-0" < "-1" < "-2" < "-3".
int SuffixDigit(const FormulaRow& r) {
    const KeySuffix s = Profile(r).suffix;
    // The value -1 means no suffix. Ring 3 gets none either, as only rings 0 to 2 are ranked.
    if (s == KeySuffix::None || r.ring < 0 || r.ring > 2) return -1;
    if (r.ring == 0) return 0;
    if (r.ring == 2) return 1;
    return s == KeySuffix::Pairs ? 3 : 2;  // transit
}

// The six leading digits of the row key as a number.
int64_t KeyPrefix(const FormulaRow& r) {
    // Gives the same six digits as RowKeyText. Three-factor number 4 is 4 for a single row and
    // 100004 for a triple.
    if (IsThreeFactorRow(r)) return (r.shape == RowShape::Single ? 0 : 100000) + int64_t(r.number);
    const int m = r.reflected ? 1 : 0;
    if (r.shape == RowShape::Single) return int64_t(r.f[0]) * 10 + m;
    // The pair 3, 12 in reflected form gives (10000 + 300 + 12) x 10 + 1 = 103121, matching the
    // text 1, 03, 12, 1. Unreflected rows end in 0 and so come just before their reflected twin.
    return (10000 + 100 * int64_t(r.f[0]) + r.f[1]) * 10 + m;
}

QString TwoFactorText(const FormulaRow& r) {
    const int a = r.f[0], b = r.f[1], ring = r.ring;
    const QString gA = Glyph(a), gB = Glyph(b), m = Mark(ring);
    if (r.shape == RowShape::Single) return (r.reflected ? QStringLiteral("-") : QString()) + gA + m;
    if (r.shape == RowShape::Alone) return gA + m;
    QString t;
    switch (r.type) {
        case 0:
        case 2: {
            const QString op = r.type == 0 ? QStringLiteral("/") : QStringLiteral("+");
            if (r.reflected)
                t = u'(' + gA + m + op + gB + m + u')';
            else if (ring >= 2)
                t = gA + platform::GlyphChar(214) + op + gB + platform::GlyphChar(214) + platform::GlyphChar(214 + ring);
            else
                t = gA + m + op + gB + m;
            break;
        }
        case 6: t = u'3' + gA + m + u'-' + gB + m; break;
        case 8: t = u'2' + gA + m + u'-' + gB + m; break;
        case 12: t = u'(' + gA + m + u'-' + gB + m + QStringLiteral(")/2"); break;
        case 14: t = gA + Mark(0) + u'-' + gB + Mark(1); break;
        case 16: t = u'2' + gA + m + QStringLiteral("-2") + gB + m; break;
        case 18: t = gA + Mark(2) + u'-' + gB + Mark(1); break;
        case 20: t = gA + m + u'-' + gB + Mark(1); break;
        default: t = gA + m + u'-' + gB + m; break;  // 4
    }
    if (r.aspect) t += u' ' + QString(platform::GlyphChar(149));
    return t;
}

QString AspectSymbol(const FormulaRow& r) {
    const auto& g = engine::Aspects().AspectGlyphs45;
    return r.aspectClass >= 0 && r.aspectClass < int(g.size()) ? g[size_t(r.aspectClass)] : QString();
}

QString ThreeFactorText(const FormulaRow& r) {
    const QString m = Mark(r.ring);
    if (r.shape == RowShape::Single) return Glyph(r.f[0]) + m;
    if (r.shape == RowShape::Special) {
        if (r.type == 30) return Glyph(r.f[0]) + Glyph(r.f[1]) + Glyph(r.f[2]) + m + u' ' + AspectSymbol(r);
        QString t = Glyph(r.f[0]);
        // A midpoint of a factor with itself is that factor, so A is written once when B equals A.
        if (r.f[1] != r.f[0]) t += u'/' + Glyph(r.f[1]);
        return t + AspectSymbol(r) + Glyph(r.f[2]) + m;
    }
    // The factors are taken in picture order, because type 13 stores them rotated; reading r.f
    // directly would print its midpoint pair first.
    const auto [a, b, c] = PictureFactors(r);
    const FormulaTypeProfile& p = Profile(r);
    const QString op1 = QString::fromUtf16(p.op1), op2 = QString::fromUtf16(p.op2);
    const QString two = platform::GlyphChar(217);
    switch (r.type) {
        case 9:
            if (a == b) return Glyph(a) + u'-' + Glyph(c) + m;
            break;
        // Types 15 and 17 are written out here because they double a factor, which two operators
        // between three glyphs cannot express.
        case 15: return Glyph(a) + u'+' + Glyph(b) + u'-' + two + Glyph(c) + m;
        case 17: return two + Glyph(a) + u'-' + Glyph(b) + u'-' + Glyph(c) + m;
        default: break;
    }
    return Glyph(a) + op1 + Glyph(b) + op2 + Glyph(c) + m;
}

}  // namespace

bool IsThreeFactorRow(const FormulaRow& r) { return Profile(r).threeFactor; }

std::array<int, 3> MeaningFactors(const FormulaRow& r) { return {r.f[0], r.f[1], r.f[2]}; }

// Undoes the rotation that MidpointFactorFamily applies to type 13, whereas MeaningFactors returns
// the stored order with the midpoint pair in front.
std::array<int, 3> PictureFactors(const FormulaRow& r) {
    if (r.type == 13 && r.shape == RowShape::Triple) return {r.f[2], r.f[0], r.f[1]};
    return {r.f[0], r.f[1], r.f[2]};
}

QString FormulaText(const FormulaRow& r) { return IsThreeFactorRow(r) ? ThreeFactorText(r) : TwoFactorText(r); }

QString RowKeyText(const FormulaRow& r) {
    if (IsThreeFactorRow(r)) return (r.shape == RowShape::Single ? u'0' : u'1') + Digits(r.number, 5);
    // Fixed widths make text order agree with numeric order. Single rows start with 0 and pairs
    // with 1, so single rows sort ahead: factor 7 gives 000070, the pair 3, 7 gives 103070.
    QString key = r.shape == RowShape::Single ? Digits(r.f[0], 5)
                                              : u'1' + Digits(r.f[0], 2) + Digits(r.f[1], 2);
    key += r.reflected ? u'1' : u'0';
    const int s = SuffixDigit(r);
    if (s >= 0) key += u'-' + QString::number(s);
    return key;
}

QString Column1KeyText(const FormulaRow& r) {
    // Tested first because a special row with a three-factor profile would otherwise get the empty
    // text below.
    if (r.shape == RowShape::Special) return QString::number(double(r.aspectAngle));
    if (IsThreeFactorRow(r) || r.shape == RowShape::Alone) return {};
    // The leading 0 puts rows with an aspect before those without: factor 7 gives 007 with one and
    // 107 without.
    return (r.aspect ? u'0' : u'1') + engine::Pad2(int16_t(r.f[0]));
}

QString SubItemText(const FormulaRow& r, int subItem) {
    switch (subItem) {
        case 1: return RowKeyText(r);
        case 2: return FormulaText(r);
        case 3:
        case 4:
        case 5: {
            const Angle v = r.cols[size_t(subItem - 3)];
            // A negative column value marks a column without a modulus and shows as an empty cell.
            return v >= 0 ? engine::FormatDegDotMin(v) : QString();
        }
        case 6:
        case 7:
        case 8: {
            const Angle v = r.cols[size_t(subItem - 6)];
            // Seven digits hold the largest position, 1295999, and the zero padding makes these
            // cells sort correctly as text.
            return v >= 0 ? Digits(v, 7) : QString();
        }
        case 9:
        case 10:
        case 11: return QString::number(r.f[size_t(subItem - 9)]);
        case 12: return QString::number(r.value);
        case 13: return Column1KeyText(r);
        case 14: return QString::number(r.ring);
        case 15:
            if (IsThreeFactorRow(r)) return {};
            return r.reflected ? QStringLiteral("1") : QStringLiteral("0");
        case 16: return QString::number(r.type);
        default: return {};
    }
}

// Each column is reduced from the full value, not from the column before it. The -1 cannot collide
// with a reduced position and sorts below all of them.
void SetValueColumns(FormulaRow& r, const ColumnModuli& moduli) {
    for (int i = 0; i < 3; ++i) r.cols[size_t(i)] = ReduceByColumn(r.value, moduli, i).value_or(-1);
}

// Not meant for special rows, whose columns hold two values and an orb that this would replace.
void FinishRow(FormulaRow& r, const ColumnModuli& moduli) {
    r.colour = RowColour(r);
    SetValueColumns(r, moduli);
}

bool IsPersonalPoint(int factor) { return factor >= 0 && factor <= 5; }

// Counts slots, not distinct factors, so a single row stored as a, a is red or default and never
// blue.
int32_t TwoFactorColour(int a, int b) {
    const int n = int(IsPersonalPoint(a)) + int(IsPersonalPoint(b));
    return n == 2 ? kColourRed : n == 1 ? kColourBlue : kColourDefault;
}

int32_t ThreeFactorColour(int a, int b, int c) {
    // Indexed by the number of personal points: factors 2, 5, 9 contain two and give blue.
    static constexpr int32_t kByCount[4] = {kColourDefault, kColourGreen, kColourBlue, kColourRed};
    return kByCount[int(IsPersonalPoint(a)) + int(IsPersonalPoint(b)) + int(IsPersonalPoint(c))];
}

int32_t SunTransitColour(int b) { return IsPersonalPoint(b) ? kColourRed : kColourDefault; }

int32_t RowColour(const FormulaRow& r) {
    switch (Profile(r).colour) {
        case ColourRule::TwoFactor: return TwoFactorColour(r.f[0], r.f[1]);
        case ColourRule::SunTransit: return SunTransitColour(r.f[1]);
        // Count3 leaves the switch for the shared return below. Counting ignores order, so the
        // rotated factors of type 13 need no special care.
        case ColourRule::Count3: break;
    }
    return ThreeFactorColour(r.f[0], r.f[1], r.f[2]);
}

// Goes by the empty third slot and not by the profile, so a row under the SunTransit rule is
// coloured as a pair here, unlike in RowColour.
int32_t FilterColour(const FormulaRow& r) {
    if (r.f[2] == kFactorNone) return TwoFactorColour(r.f[0], r.f[1]);
    return ThreeFactorColour(r.f[0], r.f[1], r.f[2]);
}

FormulaSort ClickFormulaColumn(FormulaSort current, int column) {
    // The direction flips even when the key changes: from ascending row keys, column 4 gives
    // Value0 descending. Column 1 is the exception and always starts ascending, and a column
    // without a key of its own just reverses the order.
    FormulaSort s{current.key, !current.descending};
    switch (column) {
        case 1: s = {FormulaSortKey::Column1Key, false}; break;
        case 3: s.key = FormulaSortKey::RowKey; break;
        case 4: s.key = FormulaSortKey::Value0; break;
        case 5: s.key = FormulaSortKey::Value1; break;
        case 6: s.key = FormulaSortKey::Value2; break;
        default: break;
    }
    return s;
}

// The suffix rank plus one lies between 0 and 4 and fits below the factor 8, so it only decides
// between equal prefixes. Key 103120-1 becomes 103120 x 8 + 2 = 824962.
double RowKeyNumber(const FormulaRow& r) { return double(KeyPrefix(r) * 8 + (SuffixDigit(r) + 1)); }

void SortFormulaRows(std::vector<FormulaRow>& rows, FormulaSort sort) {
    using engine::SortKey;
    using engine::SortKind;
    switch (sort.key) {
        case FormulaSortKey::Column1Key: {
            // One special row switches the whole list to text keys, since the key kind applies to
            // the entire sort.
            const bool texts = std::any_of(rows.begin(), rows.end(),
                                           [](const FormulaRow& r) { return r.shape == RowShape::Special; });
            if (texts) {
                engine::SortRows(rows, SortKind::Text, [](const FormulaRow& r) { return SortKey::OfText(Column1KeyText(r)); },
                                 sort.descending);
            } else {
                engine::SortRows(rows, SortKind::Number, [](const FormulaRow& r) {
                    // Numeric counterpart of Column1KeyText: an empty text becomes -1, 007 becomes
                    // 7 and 107 stays 107.
                    if (IsThreeFactorRow(r) || r.shape == RowShape::Alone) return SortKey::OfNumber(-1);
                    return SortKey::OfNumber((r.aspect ? 0 : 100) + r.f[0]);
                }, sort.descending);
            }
            return;
        }
        case FormulaSortKey::RowKey:
            engine::SortRows(rows, SortKind::Number, [](const FormulaRow& r) { return SortKey::OfNumber(RowKeyNumber(r)); },
                             sort.descending);
            return;
        case FormulaSortKey::Value0:
        case FormulaSortKey::Value1:
        case FormulaSortKey::Value2: {
            // Relies on Value0, Value1 and Value2 being consecutive enumerators, in the order of
            // the columns.
            const size_t c = size_t(sort.key) - size_t(FormulaSortKey::Value0);
            engine::SortRows(rows, SortKind::Number, [c](const FormulaRow& r) { return SortKey::OfNumber(r.cols[c]); },
                             sort.descending);
            return;
        }
    }
}

// Replaces A, B and C by the codes of the given factors and R by the code of factor 0, and copies
// other characters, including the comma at which FormulaExportName splits. A null pattern gives an
// empty text.
QString FactorPatternText(const char16_t* pattern, const std::array<int, 3>& abc) {
    QString out;
    if (!pattern) return out;
    const auto code = [](int factor) { return engine::FactorCode(engine::Names(), factor); };
    for (const char16_t* p = pattern; *p; ++p) {
        switch (*p) {
        case u'A': out += code(abc[0]); break;
        case u'B': out += code(abc[1]); break;
        case u'C': out += code(abc[2]); break;
        case u'R': out += code(0); break;
        default: out += QChar(*p); break;
        }
    }
    return out;
}

}  // namespace midpoints
