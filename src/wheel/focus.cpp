/*
 * Turns a focus on a wheel glyph into plain results: the face angle, the houses counted from the
 * focused factor, the Thai texts for the result box and memo, and the place of the selection mark.
 * Functions read a const ChartState and, with a few exceptions, write nothing; the exceptions are
 * LayFactorHouses and TakeAspectLine, which change FocusState, and DrawSelectionMark, which paints
 * the picture. LayFactorHouses has to run before CountedHouseStarts and FactorHouseOf can count in
 * a factor's houses, since until then they use the chart's own.
 */
#include "wheel/focus.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "store/lookups.h"
#include "wheel/charttables.h"
#include "wheel/glyphplace.h"

#include <cmath>

namespace wheel {

namespace {

constexpr int kAR = 0, kMC = 1, kAS = 2, kSU = 3, kMO = 4, kNO = 5, kLibraFrame = 22;

// One subtraction is enough because the sums built here stay under 720; a result of exactly 360 is
// left as 360.
double Over360(double a) { return a > 360 ? a - 360 : a; }

// The second addition and modulo bring a negative remainder back into the circle, so -3600 becomes
// 1292400.
Angle Reduce(int64_t a) { return Angle(((a % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle); }

const QString kCrLf = QStringLiteral("\r\n");

QString ThaiFactorName(int factor) {
    const auto& n = engine::Names();
    return (factor >= 0 && factor < 24) ? n.FactorNames[0][size_t(factor)] : QString();
}

// Rounds half to the even neighbour (the picture's coordinate rounding).
double RoundEven(double v) { return std::nearbyint(v); }

}  // namespace

int FactorSetRing(int set) {
    switch (set) {
    case SetR: case SetRM: return 0;
    case SetT: case SetTM: return 1;
    case SetV: case SetVM: return 2;
    case SetV2: return 3;
    default: return -1;
    }
}

// The ring is tested before indexing, so an unknown set gives 0, which cannot be told apart from a
// real position at 0 degrees.
Angle FactorSetPosition(const engine::ChartState& chart, int set, int index) {
    const int ring = FactorSetRing(set);
    if (ring < 0 || !engine::ValidFactor(index)) return 0;
    const bool mirror = set == SetRM || set == SetTM || set == SetVM;
    return mirror ? chart.MirrorPositions[size_t(ring)][size_t(index)] : chart.ChartPositions[size_t(ring)][size_t(index)];
}

// The order of the tests is the precedence: a harmonic dial first, then the chart-wheel face, and
// only then the factor's own rule. On the plain wheel the angle for factors other than Aries
// equals the house 1 start that LayFactorHouses computes, so both must change together.
FocusTurn FocusTurnFor(const engine::ChartState& chart, const WheelState& w, int set, int index, double pos) {
    if (chart.DialHarmonic > 1) return {pos, 0, false, -1};
    if (w.UseChartWheelFace) return {pos, w.FocusFrameKind, true, -1};
    if (index == kAR) {
        switch (set) {
        case SetR: case SetT:
            // HouseWorld 1 gives 0 degrees, 0 and 2 give 180, and 3 gives 360; the label to click
            // is HouseWorld itself while it lies in 0..3.
            return {std::abs(chart.HouseWorld - 1) * 180.0, 4, false,
                    (chart.HouseWorld >= 0 && chart.HouseWorld <= 3) ? chart.HouseWorld : -1};
        case SetV: case SetV2:
            return {chart.HouseWorld != 0 ? pos : Over360(pos + 180), 4, false, -1};
        case SetRM:
            return {0, 4, false, -1};
        default:
            break;   // the reflected transit and directed Aries points turn as the planets do
        }
    } else if (index == kMC || index == kMO) {
        // The factor goes on the cusp of house 10, so house 1 starts 90 degrees further on: a
        // position of 300 gives 390 and thus 30.
        return {Over360(pos + 90), 1, false, -1};
    } else if (index == kAS || index == kNO) {
        return {pos, 0, false, -1};
    } else if (index == kSU) {
        return {Over360(pos + 270), 3, false, -1};
    }
    // The remaining factors stand on the cusp of house 1 when DefaultHouseStar is set, and
    // otherwise on the cusp of house 4, like the Sun.
    if (chart.DefaultHouseStar != 0) return {pos, 0, false, -1};
    return {Over360(pos + 270), 3, false, -1};
}

// The value is the start one house before house 1, because LayFactorHouses adds n * 30 degrees for
// house n. Aries therefore gives 330 degrees, which puts house 1 at 0, and Libra gives 150, which
// puts it at 180.
Angle FactorHouseStart(const engine::ChartState& chart, int ring, int factor) {
    if (factor == kAR) return 1188000;
    if (factor == kLibraFrame) return 540000;
    if (ring < 0 || ring > 2 || !engine::ValidFactor(factor)) return 1188000;
    const Angle p = chart.ChartPositions[size_t(ring)][size_t(factor)];
    Angle d;
    switch (factor) {
    // 60 degrees on: house 10 starts at position + 60 + 300, which is the position itself. In the
    // same way 864000 (240 degrees) puts house 4 on the factor and 1188000 (330 degrees) puts
    // house 1 on it.
    case kMC: case kMO: d = 216000; break;
    case kSU: d = 864000; break;
    case kAS: case kNO: d = 1188000; break;
    default: d = chart.DefaultHouseStar == 0 ? 864000 : 1188000; break;
    }
    return Reduce(int64_t(p) + d);
}

void LayFactorHouses(FocusState& focus, const engine::ChartState& chart, int ring, int factor) {
    if (ring < 0 || ring > 2 || !engine::ValidFactor(factor)) return;
    const Angle s = FactorHouseStart(chart, ring, factor);
    auto& houses = focus.FactorHouseStarts[size_t(ring)];
    for (int n = 1; n <= 12; ++n) houses[size_t(n)] = Reduce(int64_t(s) + int64_t(n) * 108000);
    // The copy lets a reader take house 12 as the span from entry 12 to entry 13 without wrapping
    // the index.
    houses[13] = houses[1];
    focus.FactorHousesLaid[size_t(ring)] = true;
}

// Returns a reference into focus, chart or a static table of zeros, so the result lives only as
// long as its owner and changes when houses are laid again.
const std::array<Angle, 14>& CountedHouseStarts(const FocusState& focus, const engine::ChartState& chart, int ring) {
    static const std::array<Angle, 14> none{};
    if (ring < 0 || ring > 2) return none;
    return focus.FactorHousesLaid[size_t(ring)] ? focus.FactorHouseStarts[size_t(ring)] : chart.HouseStarts[size_t(ring)];
}

int FactorHouseOf(const FocusState& focus, const engine::ChartState& chart, int factor, int ring, int houseRing) {
    // 12 is also a real house, so callers cannot recognise a bad house ring from the result.
    if (houseRing < 0 || houseRing > 2) return 12;
    return HouseOfPlanet(chart, factor, ring, CountedHouseStarts(focus, chart, houseRing));
}

MeaningLookups StoreLookups() {
    MeaningLookups l;
    l.FormulaMeaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    l.SabianSymbol = [](Angle lon) { return store::LookupSabianSymbol(lon); };
    l.FormulaTriple = [](int c1, int c2, int c3) { return store::LookupFormulaTriple(c1, c2, c3); };
    l.FormulaPair = [](int c1, int c2) { return store::LookupFormulaPair(c1, c2); };
    l.SpecialMeaning = [](int a, int b, int c, int d) { return store::LookupSpecialMeaning(a, b, c, d); };
    return l;
}

namespace {
// Calling an empty std::function throws, so an unset lookup is turned into an empty text.
QString Meaning(const MeaningLookups& look, int mode, int c1, int c2, int c3) {
    return look.FormulaMeaning ? look.FormulaMeaning(mode, c1, c2, c3) : QString();
}
}  // namespace

QString PlanetMeaningText(const MeaningLookups& look, int factor, Angle position) {
    if (!engine::ValidFactor(factor)) return {};
    // Lookup codes count from 1 while factor indexes count from 0, hence factor + 1.
    QString t = ThaiFactorName(factor) + kCrLf + Meaning(look, 0, factor + 1, 0, 0) + kCrLf + kCrLf +
                QStringLiteral("ความหมายทั่วไป") + kCrLf + Meaning(look, 3, factor + 1, 0, 0);
    if (factor > 0) t += kCrLf + kCrLf + (look.SabianSymbol ? look.SabianSymbol(position) : QString());
    return t;
}

QString ReflectedMeaningText(const MeaningLookups& look, int factor) {
    if (!engine::ValidFactor(factor)) return {};
    const QString ar = ThaiFactorName(kAR);
    // The last block is the picture AR+AR-X, the reflection of X across the Aries axis; its lookup
    // codes are 1, 1 and factor + 1.
    return ThaiFactorName(factor) + kCrLf + Meaning(look, 0, factor + 1, 0, 0) + kCrLf + kCrLf +
           QStringLiteral("ความหมายทั่วไป") + kCrLf + Meaning(look, 3, factor + 1, 0, 0) + kCrLf + kCrLf + ar +
           u'+' + ar + u'-' + ThaiFactorName(factor) + kCrLf + Meaning(look, 2, 1, 1, factor + 1);
}

QString FactorInHouseText(const MeaningLookups& look, int factor, int house, int frameFactor) {
    if (!engine::ValidFactor(factor) || house < 1 || house > 12 || !engine::ValidFactor(frameFactor)) return {};
    const auto& names = engine::Names();
    // Houses follow the factors in the name codes: house 1 is code 23 and house 12 is code 34.
    const QString head = engine::PointName(names, engine::NameThai, factor + 1) + QStringLiteral("ใน") +
                         engine::PointName(names, engine::NameThai, house + 22);
    const auto triple = [&](int c3) { return look.FormulaTriple ? look.FormulaTriple(factor + 1, house + 22, c3) : QString(); };
    // The Aries and Libra frames are the houses of the world: their meanings are
    // stored under the Aries point's code.
    if (frameFactor == kLibraFrame) return head + QStringLiteral(" ของตุล") + kCrLf + triple(1);
    if (frameFactor == kAR) return head + QStringLiteral(" ของเมษ") + kCrLf + triple(1);
    return head + QStringLiteral(" ของ") + engine::PointName(names, engine::NameThai, frameFactor + 1) + kCrLf +
           triple(frameFactor + 1);
}

QString FactorInSignText(const MeaningLookups& look, int factor, Angle position) {
    if (!engine::ValidFactor(factor)) return {};
    const auto& names = engine::Names();
    // Reducing first keeps the division in 0..11: 100 degrees is 360000, which gives 3, the fourth
    // sign's column.
    const int column = Reduce(position) / 108000 + engine::kFirstSignColumn;
    return engine::PointName(names, engine::NameThai, factor + 1) + QStringLiteral("สถิตย์") +
           engine::PointName(names, engine::NameThai, column) + kCrLf +
           (look.FormulaPair ? look.FormulaPair(factor + 1, column) : QString());
}

std::array<QString, 3> FocusFormulaStars(int ring, int factor) {
    if (ring < 0 || ring > 2 || !engine::ValidFactor(factor)) return {};
    const QString l = engine::RingLetter(engine::Names(), ring);
    if (factor == kAR) {
        // Radix and transit Aries get no formulas; directed Aries is paired with radix Aries
        // instead of with itself.
        if (ring != 2) return {};
        return {QStringLiteral("ARr/ARv"), QStringLiteral("ARv+ARv-ARr"), QStringLiteral("ARr+ARr-ARv")};
    }
    const QString x = engine::FactorCode(engine::Names(), factor);
    return {QStringLiteral("AR") + l + u'/' + x + l, x + l + u'+' + x + l, u'-' + x + l};
}

// Each form is evaluated once, and -999 marks a form without a value, which then drops out of both
// the pair lines and the hits.
QString PointMemoText(const engine::ChartState& chart, const formula::HitOptions& options, const PointMemoInputs& in,
                      const std::function<Angle(const QString&)>& eval,
                      const std::function<Angle(const QString&)>& evalBracket) {
    const QString& F = in.formula;
    const QChar ring = F.size() > 2 ? F.at(2) : QChar();
    auto value = [&](const QString& text, bool bracket) {
        const auto& f = bracket ? evalBracket : eval;
        return f ? f(text) : Angle(-999);
    };
    auto hits = [&](const QString& form, Angle v, int ringMode) {
        if (v == -999) return QString();
        const QString h = formula::PersonalHitsText(chart, options, v, ringMode, in.use2230, 0);
        return h.isEmpty() ? QString() : form + h + kCrLf;
    };
    auto replaced = [](QString text, QChar from, QChar to) { return text.replace(from, to); };

    // A bracket formula has no ring forms to swap between, so it takes this single-form branch
    // even while the transit ring is on.
    if (in.transitOff || in.sameMoment || (in.bracketPoint && F.startsWith(u'['))) {
        if (in.bracketPoint && F.startsWith(u'[')) return hits(F, value(F, true), 4);
        QString F0;
        if (ring == u'r') F0 = F;
        else if (ring == u'v') F0 = replaced(F, u'v', u'r');
        else if (ring == u't') F0 = replaced(F, u't', u'r');
        else return {};
        return hits(F0, value(F0, false), 4);
    }
    if (chart.DirectionMode >= 1) return {};
    std::array<QString, 3> forms;
    // Three two-letter codes with ring letters and two plus signs make exactly 11 characters, with
    // the codes at 0, 4 and 8. This test comes before the letter cases, which would otherwise
    // claim the sum.
    if (F.size() == 11 && F.at(3) == u'+' && F.at(7) == u'+') {
        const QString A = F.mid(0, 2), B = F.mid(4, 2), C = F.mid(8, 2);
        forms = {A + "r+" + B + "r+" + C + "r", A + "r+" + B + "r+" + C + "v", A + "t+" + B + "t+" + C + "t"};
    } else if (ring == u'r') {
        // Whatever letter F has, these three cases put the radix form in slot 0, transit in 1 and
        // directed in 2; the slot number is later passed to hits as the ring mode.
        forms = {F, replaced(F, u'r', u't'), replaced(F, u'r', u'v')};
    } else if (ring == u'v') {
        forms = {replaced(F, u'v', u'r'), replaced(F, u'v', u't'), F};
    } else if (ring == u't') {
        forms = {replaced(F, u't', u'r'), F, replaced(F, u't', u'v')};
    } else {
        return {};
    }
    std::array<Angle, 3> v{};
    for (size_t k = 0; k < 3; ++k) v[k] = value(forms[k], false);
    QString text;
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& p : pairs)
        if (v[size_t(p[0])] != -999 && v[size_t(p[1])] != -999 &&
            engine::AspectHitOrb(chart, v[size_t(p[0])], v[size_t(p[1])], in.use2230, 4))
            text += forms[size_t(p[0])] + QStringLiteral(" = ") + forms[size_t(p[1])] + kCrLf;
    for (int k = 0; k < 3; ++k) text += hits(forms[size_t(k)], v[size_t(k)], k);
    return text;
}

Refocus RefocusFor(int code) {
    // Has to precede the range test, since this code also lies within 0..19.
    if (code == SetVM) return Refocus::ClickThenDblClick;
    if (code < 0 || code > 19) return Refocus::AxisLabel;
    return Refocus::DblClick;
}

bool SelectionMark(const engine::ChartView& view, const WheelState& w, int index, int code, Pt* centre) {
    switch (code) {
    case SetR: case SetT: case SetV: case SetRM: case SetTM: case SetVM: break;
    default: return false;
    }
    const Item* glyph = GlyphItem(w, code, index);
    if (!glyph || !GlyphShown(view, w, code, index)) return false;
    if ((code == SetR || code == SetT) && index == 0) return false;
    if (centre) {
        // Halves go to the even neighbour: left 100 and width 15 give 106.5 and so 106, while
        // width 17 gives 107.5 and so 108.
        const double x = RoundEven(glyph->left + RoundEven(glyph->width) / 2 - 1);
        const double y = RoundEven(glyph->top + RoundEven(glyph->height) / 2 - 1);
        *centre = {std::isfinite(x) ? x : 0, std::isfinite(y) ? y : 0};
    }
    return true;
}

void DrawSelectionMark(WheelContext c, int index, int code) {
    Pt centre;
    if (!SelectionMark(c.view, c.w, index, code, &centre)) return;
    Canvas& pic = c.w.picStar;
    pic.Pen(12);
    pic.Circle(centre, 5, 0xBBBBFF);
    pic.Pen(1);
    pic.Circle(centre, 12, 0x3E3E7D);
    // The pointer lines stand above the mark.
    if (code <= SetV) DrawRingLeaders(c, code);
}

int TakeAspectLine(FocusState& focus) {
    if (focus.AspectLineCursor < 0 || focus.AspectLineCursor > 17) focus.AspectLineCursor = 0;
    const int line = focus.AspectLineCursor;
    focus.AspectLineCursor = line == 17 ? 0 : line + 1;
    return line;
}

}  // namespace wheel
