#include "picturetools/picturescan.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/sortkey.h"
#include "engine/texts.h"
#include "picturetools/pictureclass.h"

#include <algorithm>
#include <cmath>
#include <bitset>

namespace picturetools {

namespace {

FamilyRule MakeRule(int family, PictureValue value, QString op1, QString op2) {
    FamilyRule r;
    r.family = family;
    r.value = value;
    r.op1 = std::move(op1);
    r.op2 = std::move(op2);
    return r;
}

std::array<FamilyRule, kFamilyCount> BuildSensitiveRules() {
    std::array<FamilyRule, kFamilyCount> rules;
    FamilyRule& sm = rules[FamilySumMinus] = MakeRule(FamilySumMinus, PictureValue::SumMinus, "+", "-");
    sm.textStopsAtAriesC = true;
    sm.crossMark = sm.doubleHitMark = true;

    FamilyRule& sp = rules[FamilySumPlus] = MakeRule(FamilySumPlus, PictureValue::SumPlus, "+", "+");
    sp.skipAriesABOutsideDirected = true;
    sp.directedMixesRadix = true;
    sp.sameness = Sameness::AllOrders;
    sp.textStopsAtAriesC = true;
    sp.crossMark = true;

    FamilyRule& mm = rules[FamilyMinusMinus] = MakeRule(FamilyMinusMinus, PictureValue::MinusMinus, "-", "-");
    mm.allowEqualAB = false;
    mm.directedMixesRadix = true;
    mm.sameness = Sameness::MirrorBC;
    mm.textStopsAtAriesC = true;
    mm.crossMark = true;

    FamilyRule& mid = rules[FamilyMidpointOfMidpoint] =
        MakeRule(FamilyMidpointOfMidpoint, PictureValue::MidpointOfMidpoint, "/", "//");
    mid.firstB = mid.firstC = 1;
    mid.allowEqualAB = false;
    mid.onlyABelowB = true;
    return rules;
}

std::array<FamilyRule, kFamilyCount> BuildMultiRingRules() {
    std::array<FamilyRule, kFamilyCount> rules;
    FamilyRule& sm = rules[FamilySumMinus] = MakeRule(FamilySumMinus, PictureValue::SumMinus, "+", "-");
    sm.textStopsAtAriesC = true;

    FamilyRule& sp = rules[FamilySumPlus] = MakeRule(FamilySumPlus, PictureValue::SumPlus, "+", "+");
    sp.firstA = sp.firstB = sp.firstC = 1;
    sp.sameness = Sameness::AllOrders;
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

int ClampFamily(int family) { return std::clamp(family, 0, kFamilyCount - 1); }

Angle Reduce(int64_t v) {
    v %= kCircle;
    return Angle(v < 0 ? v + kCircle : v);
}

Angle Position(const engine::ChartState& chart, int ring, int factor) {
    if (!engine::ValidRing(ring) || factor < 0 || factor >= engine::kFactorCount) return 0;
    return chart.ChartPositions[size_t(ring)][size_t(factor)];
}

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
        if (x > y) std::swap(x, y);
        if (y > z) std::swap(y, z);
        if (x > y) std::swap(x, y);
        break;
    }
    return (x * 32 + y) * 32 + z;
}

// Digits of v (0 or more) right-aligned in width places of out, zero-filled.
void PutDigits(QChar* out, int width, int64_t v) {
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
    if (double(twice) != v * 2) return QString::number(v, 'g', 12);
    const int64_t whole = std::llabs(twice) / 2;
    QString t = QString::number(twice < 0 ? -whole : whole);
    if (twice < 0 && whole == 0) t.prepend(QLatin1Char('-'));
    if (std::llabs(twice) % 2) t += QLatin1String(".5");
    return t;
}

QString TwoDigitFactors(int x, int y, int z) {
    if (x < 0 || y < 0 || z < 0 || x > 99 || y > 99 || z > 99)
        return engine::Pad2(int16_t(x)) + engine::Pad2(int16_t(y)) + engine::Pad2(int16_t(z));
    QString t(6, Qt::Uninitialized);
    PutDigits(t.data(), 2, x);
    PutDigits(t.data() + 2, 2, y);
    PutDigits(t.data() + 4, 2, z);
    return t;
}

// The signed orb text: "-" before a picture that lies before its target, never "-0.00".
QString SignedOrbText(Angle offset, Angle distance) {
    const QString plain = engine::FormatDegDotMin(distance);
    if (offset < 0 && distance >= 60) return QLatin1Char('-') + plain;
    return plain;
}

bool GlyphShown(const PictureScanRequest& request, int ring, int factor) {
    if (ring == kRingDirected2) return true;   // the second directed ring has no glyph test
    const auto* shown = request.glyphs.ofRing(ring);
    return shown && factor >= 0 && factor < int(shown->size()) && (*shown)[size_t(factor)];
}

QString FormulaText(const FamilyRule& rule, ListLayout layout, int ring, const QString& ringLabel, int a, int b,
                    int c) {
    const QString mark = layout == ListLayout::Sensitive ? RingGlyphText(ring) : QString();
    QString text = layout == ListLayout::MultiRing ? ringLabel : QString();
    text += FactorGlyphText(a) + mark + rule.op1 + FactorGlyphText(b) + mark;
    if (!(rule.textStopsAtAriesC && c == 0)) text += rule.op2 + FactorGlyphText(c) + mark;
    return text;
}

}  // namespace

void FillPictureColumns(PictureRow& row, ListLayout layout, const QString& formula) {
    const auto& aspects = engine::Aspects();
    const int R = std::clamp(row.aspect, 0, 9);
    const QString& code = aspects.AspectFormulaCodes[size_t(R)];
    const QString offsetKey = SevenDigits(int64_t(row.offset) + 648000);
    const int columns = layout == ListLayout::Sensitive ? kSensitiveColumns : kPlusColumns;
    row.cells.assign(size_t(columns), QString());
    auto& cl = row.cells;
    cl[SpGlyph] = aspects.AspectGlyphs45[size_t(R)];
    cl[SpFormula] = formula;
    cl[SpPosition] = engine::FormatDegDotMin(row.longitude);
    cl[SpOrb] = SignedOrbText(row.offset, row.distance);
    cl[SpSort1] = PaddedPosition(row.longitude);
    cl[SpI] = QString::number(row.b);
    cl[SpJ] = QString::number(row.a);
    cl[SpK] = QString::number(row.c);
    cl[SpSort2] = QLatin1Char('1') + code;
    cl[SpCheck] = QString::number(row.counter);
    cl[SpSort3] = offsetKey;
    cl[SpSort4] = code + QLatin1Char('1');
    cl[SpLibda] = QString::number(row.longitude);
    cl[SpSort5] = HalfStepText(row.aspectAngle);
    if (layout == ListLayout::Sensitive) {
        cl[SpFamily] = QString::number(row.family);
        cl[SpRing] = QString::number(row.ring);
        cl[SpMark] = QString::number(row.mark);
        cl[SpHandBack] = QString::number(row.handBackKind);
        cl[SpAspAngle] = HalfStepText(row.sectorAngle);
        QString composite = code;
        if (R != 0 && R != 8) composite += SectorAngleText(row.sectorAngle);
        cl[SpCPsort] = composite + (row.offset < 0 ? QLatin1Char('0') : QLatin1Char('1')) + offsetKey;
        cl[SpLastPoint] = TwoDigitFactors(row.c, row.b, row.a);
    } else {
        cl[PlSortStar] = TwoDigitFactors(row.a, row.b, row.c);
        cl[PlRing] = QString::number(row.ring);
        cl[PlFamily] = QString::number(row.family);
    }
}

int CheckedClass(int harmonicClass) { return std::clamp(harmonicClass, 0, kModule225Class); }
int CheckedOrb(int orbMinutes) { return std::clamp(orbMinutes, 0, kLargestOrb); }

const FamilyRule& SensitiveFamilyRule(int family) {
    static const auto rules = BuildSensitiveRules();
    return rules[size_t(ClampFamily(family))];
}

const FamilyRule& MultiRingFamilyRule(int family) {
    static const auto rules = BuildMultiRingRules();
    return rules[size_t(ClampFamily(family))];
}

QString FactorGlyphText(int factor) {
    const auto& glyphs = engine::Names().FactorGlyphs;
    return factor >= 0 && factor < int(glyphs.size()) ? glyphs[size_t(factor)] : QString();
}

QString RingGlyphText(int ring) {
    const auto& glyphs = engine::Names().RingGlyphs;
    return ring >= 0 && ring <= 2 ? glyphs[size_t(ring)] : QString();
}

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
        Angle ab = engine::RoundHalfEven(engine::Midpoint(x, y));
        return Reduce(engine::RoundHalfEven(engine::Midpoint(ab, z)));
    }
    }
    return 0;
}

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
    const Angle minutes = row.distance / 60;
    row.orbColour = minutes <= 10 ? kRowColourRed : minutes <= 20 ? kRowColourBlue : kRowColourDefault;
    row.orbBold = minutes == 0;
}

void SortPictureRows(std::vector<PictureRow>& rows, int column) {
    std::vector<QString> keys;
    keys.reserve(rows.size());
    for (const PictureRow& r : rows) keys.push_back(r.cell(column));
    engine::PermuteRows(rows, engine::SortedRowOrder(engine::SortKind::TextNoCase, keys));
}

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
    const bool doubleHitRequest =
        (mode >= 0 && mode <= 3) ||
        ((mode == 8 || mode == 52) && label.size() == 9 && label.contains(QLatin1String("//")));
    std::bitset<32 * 32 * 32> listed;   // SameKey of the triples listed

    for (int a = rule.firstA; a <= last; ++a) {
        for (int b = rule.firstB; b <= last; ++b) {
            const int firstC = onlyAriesC ? 0 : rule.firstC;
            const int lastC = onlyAriesC ? 0 : last;
            for (int c = firstC; c <= lastC; ++c) {
                if (a == c || b == c) continue;
                if (!rule.allowEqualAB && a == b) continue;
                if (rule.onlyABelowB && a >= b) continue;
                if (rule.skipAriesABOutsideDirected && ring != kRingDirected && (a == 0 || b == 0)) continue;
                if (request.personalPicturesOnly && !IsPersonalPoint(a) && !IsPersonalPoint(b) &&
                    !IsPersonalPoint(c))
                    continue;
                const Angle X = FamilyPicture(chart, rule, ring, a, b, c);
                const ClassMatch m = MatchClass(X, P, harmonicClass, orb);
                if (!m.kept) continue;
                const int key = SameKey(rule, a, b, c);
                if (listed.test(size_t(key))) continue;
                if (!GlyphShown(request, ring, a) || !GlyphShown(request, ring, b) || !GlyphShown(request, ring, c))
                    continue;
                listed.set(size_t(key));

                PictureRow row;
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
                row.counter = list.rowCounter;
                row.formulaColour = PersonalColour(a, b, c);
                SetOrbLook(row);

                QString formula = FormulaText(rule, layout, ring, ringLabel, a, b, c);
                if (layout == ListLayout::Sensitive) {
                    if (rule.crossMark && requestRing != ring && requestRing >= 0 && requestRing <= 2) {
                        row.marks = engine::MatchSensitivePicture(chart, mode, q1, q2, q3, requestRing, rule.family,
                                                                  a, b, c, ring);
                    } else if (rule.doubleHitMark && requestRing == ring && requestRing >= 0 &&
                               requestRing <= 2 && yearsDiffer && doubleHitRequest) {
                        row.marks = engine::MatchSameAsPicture(chart, mode, q1, q2, q3, requestRing, 2, a, b, c, 1,
                                                               orb <= 30 ? 3 : 2);
                    }
                    row.mark = row.marks.isEmpty() ? MarkNone : MarkCrossChart;
                    formula += row.marks;
                }
                const Angle pb = Position(chart, ring, b), pc = Position(chart, ring, c), pa = Position(chart, ring, a);
                row.bracketBC = !engine::AspectMark(chart, pb, pc, 1, 31, 33).isEmpty();
                if (row.bracketBC) formula += QLatin1Char('[');
                row.bracketAC = rule.bracketAC && !engine::AspectMark(chart, pa, pc, 1, 31, 36).isEmpty();
                if (row.bracketAC) formula += QLatin1Char(']');

                FillPictureColumns(row, layout, formula);
                list.rows.push_back(std::move(row));
                ++list.rowCounter;
            }
        }
    }
}

}  // namespace picturetools
