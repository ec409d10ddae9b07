/*
 * Builds the texts and the hit request for a formula point, that is a midpoint A/B, a picture
 * A+B-C or the form A/B//C, on the radix, transit and directed rings. ExplainFormulaPoint picks
 * the ring's builder, which checks the factor row, fills the hit request, and joins title,
 * meaning, special formula, arc lines, Sabian symbol and hit report into the result, with some of
 * it also going to the memo. The remaining functions serve the direction-to-radix points, the
 * reflected twins, tool tips, star texts and the turn of the wheel. No state is kept between
 * calls, and a bad ring, index or factor yields an empty answer.
 */
#include "wheel/formularesult.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <cmath>

namespace wheel {

namespace {

using engine::Angle;
using engine::kFullCircle;

const QString kCrLf = QStringLiteral("\r\n");
constexpr Angle kModule22 = 81000;   // 22.5 degrees
constexpr Angle kModule45 = 162000;  // 45 degrees

bool Valid(int f) { return engine::ValidFactor(f); }
QString Name(int f) { return Valid(f) ? engine::Names().FactorNames[0][size_t(f)] : QString(); }
QString Code(int f) { return Valid(f) ? engine::FactorCode(engine::Names(), f) : QString(); }
QString Glyph(int f) { return Valid(f) ? engine::FactorGlyph(engine::Names(), f) : QString(); }
// Lookup codes count from 1, so 0 is free to mean "no factor"; callers pass -1 for a term the
// formula does not have.
int Db(int f) { return Valid(f) ? f + 1 : 0; }

Angle Reduce(int64_t x) { return Angle(((x % kFullCircle) + kFullCircle) % kFullCircle); }

// Indexes without a check, so the factor must have passed Valid and the ring must be 0..3 before
// the call.
Angle Pos(const engine::ChartState& chart, int ring, int f) {
    return chart.ChartPositions[size_t(ring)][size_t(f)];
}

// The midpoint of two positions as the composer stores it: whole arc-seconds,
// rounding half to even.
Angle MidEven(Angle a, Angle b) { return Angle(std::nearbyint(engine::Midpoint(a, b))); }

QString Meaning(const MeaningLookups& look, int mode, int a, int b, int c) {
    return look.FormulaMeaning ? look.FormulaMeaning(mode, Db(a), Db(b), Db(c)) : QString();
}
QString Sabian(const MeaningLookups& look, Angle v) { return look.SabianSymbol ? look.SabianSymbol(v) : QString(); }

// CR LF twice, the names joined by ".", "=" and the special formula's text; nothing
// when no special formula matches.
QString SpecialBlock(const MeaningLookups& look, std::initializer_list<int> names, int a, int b, int c, int d) {
    // Midpoints pass -1 twice for the second pair, which becomes codes 0 and 0; pictures pass C
    // twice, so the second pair is {C, C}.
    const QString text = look.SpecialMeaning ? look.SpecialMeaning(Db(a), Db(b), Db(c), Db(d)) : QString();
    if (text.isEmpty()) return QString();
    QStringList parts;
    for (int f : names) parts << Name(f);
    return kCrLf + kCrLf + parts.join(u'.') + u'=' + text;
}

// The arc lines of a radix midpoint (lines a to f).
QString MidpointArcLines(const engine::ChartState& chart, int a, int b, Angle v) {
    const Angle pa = Pos(chart, 0, a), pb = Pos(chart, 0, b);
    const QString A = Code(a), B = Code(b);
    auto twice = [](Angle x, Angle y) {
        // The difference of two positions is less than a circle either way, so its double needs at
        // most two circles added: 10 - 200 degrees gives -380, then -20, then 340. A positive
        // double may stay above 360, which ArcTriple reduces.
        int64_t d = 2 * (int64_t(x) - int64_t(y));
        for (int k = 0; k < 2 && d < 0; ++k) d += kFullCircle;
        return Angle(d);
    };
    const Angle ab = Difference(pa, pb), ba = Difference(pb, pa);
    QString t;
    // Directed A is radix A plus the arc, so the arc that carries A to the midpoint is v minus A.
    t += kCrLf + kCrLf + B + "r/" + A + "r=" + A + "v = " + ArcTriple(Difference(v, pa), kModule22, kModule22, false);
    t += kCrLf + A + "r/" + B + "r=" + B + "v = " + ArcTriple(Difference(v, pb), kModule22, kModule22, false) + kCrLf;
    t += A + u'-' + B + u'=' + engine::FormatDegMin(ab) + " | " + ArcTriple(ab, kModule22, kModule22, false) + kCrLf;
    // The midpoint of radix B and directed B is B plus half the arc, so it meets A when the arc is
    // 2 * (A - B): with A at 40 and B at 30 degrees that is 20. Because of the halving, a 22.5
    // degree step of the midpoint takes 45 degrees of arc, hence the wider module.
    t += B + "r/" + B + "v=" + A + "r = " + ArcTriple(twice(pa, pb), kModule45, kModule45, true) + kCrLf;
    t += B + u'-' + A + u'=' + engine::FormatDegMinRounded(ba) + " | " + ArcTriple(ba, kModule45, kModule22, true) +
         kCrLf;
    t += A + "r/" + A + "v=" + B + "r = " + ArcTriple(twice(pb, pa), kModule45, kModule45, true) + kCrLf;
    return t;
}

// The two difference lines of factors x and c in a picture's arc block.
QString DifferenceLines(const engine::ChartState& chart, int x, int c) {
    // The two directions add up to a full circle unless the factors coincide. With x 60 degrees
    // ahead of c, the first arc is 60, listed as 15, 37.5 and 60, and the other is 300, listed as
    // 7.5, 30 and 52.5.
    const Angle xc = Difference(Pos(chart, 0, x), Pos(chart, 0, c));
    const Angle cx = Difference(Pos(chart, 0, c), Pos(chart, 0, x));
    return Code(x) + u'-' + Code(c) + u'=' + engine::FormatDegMin(xc) + " | " +
           ArcTriple(xc, kModule22, kModule22, false) + kCrLf + Code(c) + u'-' + Code(x) + u'=' +
           engine::FormatDegMinRounded(cx) + " | " + ArcTriple(cx, kModule22, kModule22, true);
}

// The arc lines of a picture A+B-C on radix positions with the radix value v.
QString PictureArcLines(const engine::ChartState& chart, int a, int b, int c, Angle v) {
    // v must be the picture's value on radix positions, because it is compared with the radix
    // place of C and with the radix midpoint table; Transit computes such a value for this call
    // instead of passing its own.
    const Angle pc = Pos(chart, 0, c);
    const Angle m = chart.MidpointTable[0][size_t(a)][size_t(b)];
    const QString A = Code(a), B = Code(b), C = Code(c);
    const QString sum = A + u'+' + B + u'-' + C;
    QString t;
    t += kCrLf + kCrLf + "v " + C + u'=' + sum + u' ' + ArcTriple(Difference(v, pc), kModule22, kModule22, false);
    t += kCrLf + "v " + sum + u'=' + C + u' ' + ArcTriple(Difference(pc, v), kModule22, kModule22, false);
    t += kCrLf + "v " + C + u'=' + A + u'/' + B + u' ' + ArcTriple(Difference(m, pc), kModule22, kModule22, false);
    t += kCrLf + "v " + A + u'/' + B + u'=' + C + u' ' + ArcTriple(Difference(pc, m), kModule22, kModule22, false);
    t += kCrLf + kCrLf + DifferenceLines(chart, a, c);
    // For A+A-C the second pair would repeat the first, so it is left out.
    if (a != b) t += kCrLf + DifferenceLines(chart, b, c);
    return t;
}

// Widened bars and the first character gone: the arc lines as the memo shows them.
QString MemoArcs(QString arcs) { return arcs.replace(u'|', QStringLiteral(" | ")).mid(1); }

QString Append(const QString& text, const QString& piece) {
    // The separator goes in only with a piece, so an empty report leaves no blank lines behind.
    return piece.isEmpty() ? text : text + kCrLf + kCrLf + piece;
}

// Midpoint rows are checked without their third entry, which may then hold anything; code for a
// midpoint must not index with it.
bool ValidRow(const std::array<int, 3>& row, bool withC) {
    return Valid(row[0]) && Valid(row[1]) && (!withC || Valid(row[2]));
}

// Any index other than 0 and 1 reads row 2, so callers have to limit the index before they rely on
// the row.
const std::array<int, 3>& RowOf(const FormulaRows& rows, int i) { return rows[size_t(i == 0 ? 0 : i == 1 ? 1 : 2)]; }

// --- the three rings

FormulaPointText Radix(const ExplainInputs& in, int i, const FormulaRows& rows, Angle v) {
    // Row 0 is the midpoint, 1 the picture and 2 the A/B//C form. The first two add arc lines and
    // hits and also write the memo; the third gives only title, meanings and Sabian symbol.
    FormulaPointText out;
    const auto& row = RowOf(rows, i);
    if (!ValidRow(row, i != 0)) return out;
    const int a = row[0], b = row[1], c = row[2];
    const engine::ChartState& chart = in.chart;
    // The hit mode is i + 1, and a midpoint sends 0 for C instead of the unchecked third entry.
    out.hits = {i + 1, a, b, i == 0 ? 0 : c, v, 0};
    out.listHits = true;
    const bool solarArc = chart.DirectionMode < 1;
    QString t, arcs, extra;
    if (i == 0) {
        const Angle pa = Pos(chart, 0, a), pb = Pos(chart, 0, b);
        const Angle ab = Difference(pa, pb), ba = Difference(pb, pa);
        // Half and double of the difference accompany it. The double is reduced to the circle, so
        // 200 degrees shows 100 as its half and 40 as its double.
        t = "A-B=" + engine::FormatDegMin(ab) + " /2=" + engine::FormatDegMin(HalfEven(ab)) + " x2=" +
            engine::FormatDegMin(Reduce(2 * int64_t(ab))) + kCrLf;
        t += "B-A=" + engine::FormatDegMinRounded(ba) + " /2=" + engine::FormatDegMinRounded(HalfEven(ba)) + " x2=" +
             engine::FormatDegMinRounded(Reduce(2 * int64_t(ba))) + kCrLf;
        t += Name(a) + u'/' + Name(b) + kCrLf + Meaning(in.look, 2, a, b, -1);
        t += SpecialBlock(in.look, {a, b}, a, b, -1, -1);
        arcs = MidpointArcLines(chart, a, b, v);
        t += arcs + kCrLf + Sabian(in.look, v);
        // Without the transit condition only the personal hits of this value are listed, headed by
        // the formula. With it the report over four rings takes their place, but only for
        // DirectionMode below 1; otherwise extra stays empty.
        if (!in.transitCondition) {
            const QString h = formula::PersonalHitsText(chart, in.options, v, 4, in.use2230, 1);
            if (!h.isEmpty()) extra = Code(a) + u'/' + Code(b) + h;
        } else if (solarArc) {
            extra = FormulaPointReport(chart, in.options, a, b, -1, 1, in.use2230);
        }
        t = Append(t, extra);
    } else if (i == 1) {
        t = Name(a) + u'+' + Name(b) + u'-' + Name(c) + kCrLf + Meaning(in.look, 2, a, b, c);
        t += SpecialBlock(in.look, {a, b, c}, a, b, c, c);
        arcs = PictureArcLines(chart, a, b, c, v);
        t += arcs + kCrLf + kCrLf + Sabian(in.look, v);
        if (!in.transitCondition) {
            const QString h = formula::PersonalHitsText(chart, in.options, v, 4, in.use2230, 1);
            if (!h.isEmpty()) extra = Code(a) + u'+' + Code(b) + u'-' + Code(c) + h;
        } else if (solarArc) {
            extra = FormulaPointReport(chart, in.options, a, b, c, 2, in.use2230);
        }
        t = Append(t, extra);
    } else {
        t = Name(a) + u'/' + Name(b) + "//" + Name(c) + kCrLf + Meaning(in.look, 2, a, b, c);
        t += SpecialBlock(in.look, {a, b, c}, a, b, c, c);
        t += kCrLf + kCrLf + Sabian(in.look, v);
    }
    out.result = t;
    if (i <= 1) {
        // The memo puts the hits before the arc lines, the reverse of the result text.
        out.memo = extra + MemoArcs(arcs);
        out.memoWritten = true;
    }
    return out;
}

QString TransitTitle(const engine::ChartState& chart, int i) {
    switch (i) {
    case 3: return QStringLiteral("โค้งสุริยยาตร์ประจำวัน");
    case 4:
        // The meridian setting is tested first, so DefaultCheckASPjorn matters only while
        // DefaultMeridianProgress is 0.
        if (chart.DefaultMeridianProgress != 0) return QStringLiteral("ลัคนาจรสุริยคติ (Progressed Ascendant)");
        if (chart.DefaultCheckASPjorn != 0) return QStringLiteral("ลัคนาจรสุริยคติ (Non-Linear Factor)");
        return QStringLiteral("ลัคนาจรสุริยคติ (ASv+SOt-SOr)");
    case 5: return QStringLiteral("จันทร์จรสุริยคติ(Progressed Moon)");
    default:
        return chart.DefaultMeridianProgress != 0 ? QStringLiteral("เมอรเดียนจรสุริยคติ (Progressed Meridian)")
                                                  : QStringLiteral("เมอรเดียนจรสุริยคติ (MCv+SOt-SOr)");
    }
}

FormulaPointText Transit(const ExplainInputs& in, int i, const FormulaRows& rows, Angle v) {
    FormulaPointText out;
    const engine::ChartState& chart = in.chart;
    // Points 3 to 6 are single values from the chart, not formulas, so they ignore rows and v and
    // must be handled before RowOf, which would map them to row 2.
    if (i >= 3 && i <= 6) {
        // Runs parallel to the values below: i = 3 takes the solar day arc with factor 3, i = 4
        // the ascendant with factor 2, i = 5 the Moon with factor 4 and i = 6 the meridian with
        // factor 1. Reordering one table means reordering the other.
        static const struct { int mode, factor; } kSpecial[4] = {{20, 3}, {51, 2}, {52, 4}, {5, 1}};
        const Angle values[4] = {chart.SolarDayArc, chart.ProgressedAS, chart.ProgressedMoon, chart.ProgressedMC};
        const Angle value = values[i - 3];
        out.hits = {kSpecial[i - 3].mode, kSpecial[i - 3].factor, 0, 0, value, 1};
        out.listHits = true;
        const QString subtitle = i == 5 ? QStringLiteral("ใช้อ่านเหตุการณ์ภายในรอบ 1 เดือน")
                                        : QStringLiteral("ใช้อ่านเหตุการณ์ประจำวัน");
        out.result = TransitTitle(chart, i) + kCrLf + subtitle + kCrLf + kCrLf + Sabian(in.look, value);
        return out;
    }
    const auto& row = RowOf(rows, i);
    if (!ValidRow(row, i != 0)) return out;
    const int a = row[0], b = row[1], c = row[2];
    out.hits = {i + 1, a, b, i == 0 ? 0 : c, v, 1};
    out.listHits = true;
    const bool report = in.transitCondition && chart.DirectionMode < 1;
    QString t;
    if (i == 0) {
        const Angle ab = Difference(Pos(chart, 1, a), Pos(chart, 1, b));
        t = Name(a) + u'/' + Name(b) + " A-B=" + engine::FormatDegMin(ab) + " /2=" + engine::FormatDegMin(HalfEven(ab)) +
            kCrLf + Meaning(in.look, 2, a, b, -1);
        t += SpecialBlock(in.look, {a, b}, a, b, -1, -1);
        if (report) {
            const QString r = FormulaPointReport(chart, in.options, a, b, -1, 1, in.use2230);
            t = Append(t, r);
            out.memo = r;
            // Set even when the report is empty, so an empty memo still counts as written here;
            // Directed sets the flag only for a non-empty report.
            out.memoWritten = true;
        }
        t += kCrLf + kCrLf + Sabian(in.look, v);
    } else {
        // The picture and its A/B//C are read on the radix positions of their factors.
        t = i == 1 ? Name(a) + u'+' + Name(b) + u'-' + Name(c) : Name(a) + u'/' + Name(b) + "//" + Name(c);
        t += kCrLf + Meaning(in.look, 2, a, b, c) + SpecialBlock(in.look, {a, b, c}, a, b, c, c);
        QString arcs;
        if (i == 1) {
            const Angle radixValue = engine::PicturePoint(Pos(chart, 0, a), Pos(chart, 0, b), Pos(chart, 0, c));
            arcs = PictureArcLines(chart, a, b, c, radixValue);
            t += arcs;
        }
        t += kCrLf + kCrLf + Sabian(in.look, v);
        // Both three-factor forms append the picture report, but only A+B-C hands it to the memo,
        // together with its arc lines.
        if (report) {
            const QString r = FormulaPointReport(chart, in.options, a, b, c, 2, in.use2230);
            t = Append(t, r);
            if (i == 1) {
                out.memo = r + MemoArcs(arcs);
                out.memoWritten = true;
            }
        }
    }
    out.result = t;
    return out;
}

FormulaPointText Directed(const ExplainInputs& in, int i, const FormulaRows& rows, Angle v) {
    FormulaPointText out;
    const auto& row = RowOf(rows, i);
    if (!ValidRow(row, i != 0)) return out;
    const int a = row[0], b = row[1], c = row[2];
    const engine::ChartState& chart = in.chart;
    out.hits = {i + 1, a, b, i == 0 ? 0 : c, v, 2};
    out.listHits = true;
    QString t;
    if (i == 0) {
        // The partial values of a directed midpoint are those of its radix factors.
        const Angle ab = Difference(Pos(chart, 0, a), Pos(chart, 0, b));
        t = Name(a) + u'/' + Name(b) + " A-B=" + engine::FormatDegMin(ab) + " /2=" + engine::FormatDegMin(HalfEven(ab)) +
            kCrLf + Meaning(in.look, 2, a, b, -1) + SpecialBlock(in.look, {a, b}, a, b, -1, -1);
    } else if (i == 1) {
        t = Name(a) + u'+' + Name(b) + u'-' + Name(c) + kCrLf + Meaning(in.look, 2, a, b, c) +
            SpecialBlock(in.look, {a, b, c}, a, b, c, c);
    } else {
        t = Name(a) + u'/' + Name(b) + "//" + Name(c) + kCrLf + Meaning(in.look, 3, a, b, c) +
            SpecialBlock(in.look, {a, b, c}, a, b, c, c);
    }
    t += kCrLf + kCrLf + Sabian(in.look, v);
    // The report works from the factors and goes over all its rings itself, so the directed value
    // v is not passed to it.
    if (in.transitCondition && chart.DirectionMode < 1) {
        const QString r = i == 0 ? FormulaPointReport(chart, in.options, a, b, -1, 1, in.use2230)
                                 : FormulaPointReport(chart, in.options, a, b, c, 2, in.use2230);
        t = Append(t, r);
        // Leaves memoWritten at its default when nothing was hit, so the caller can tell that
        // there is no new memo.
        if (!r.isEmpty()) {
            out.memo = r;
            out.memoWritten = true;
        }
    }
    out.result = t;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- pieces

Angle Difference(Angle x, Angle y) {
    int64_t d = int64_t(x) - int64_t(y);
    if (d < 0) d += kFullCircle;
    return Angle(d);
}

// An odd number of arc-seconds goes to the even neighbour: 5 gives 2 and 7 gives 4.
Angle HalfEven(Angle d) { return Angle(std::nearbyint(double(d) / 2.0)); }

QString ArcTriple(Angle d, Angle module, Angle step, bool rounded) {
    // Keeps the modulo below from dividing by zero.
    if (module <= 0) return QString();
    // The arc is first cut to its remainder in the module and then stepped twice: 100 degrees with
    // module and step of 22.5 leaves 10, so the triple is 10, 32.5 and 55. The stepped values are
    // reduced to the circle, not to the module.
    const Angle r = Reduce(d) % module;
    auto f = [rounded](Angle x) { return rounded ? engine::FormatDegMinRounded(x) : engine::FormatDegMin(x); };
    return f(r) + u'|' + f(Reduce(int64_t(r) + step)) + u'|' + f(Reduce(int64_t(r) + 2 * int64_t(step)));
}

QString FormulaPointReport(const engine::ChartState& chart, const formula::HitOptions& options, int a, int b, int c,
                           int kind, int use2230) {
    // The report covers factors 0 to 21 only; a higher one gives an empty text even if it is valid
    // elsewhere. C is checked only for a picture, since a midpoint passes -1.
    if (!Valid(a) || !Valid(b) || a > 21 || b > 21) return QString();
    const bool picture = kind == 2;
    if (picture && (!Valid(c) || c > 21)) return QString();
    const QString formulaText = picture ? Code(a) + u'+' + Code(b) + u'-' + Code(c) : Code(a) + u'/' + Code(b);
    static const QString kMarks[4] = {QStringLiteral("r"), QStringLiteral("t"), QStringLiteral("v1"),
                                      QStringLiteral("v2")};
    // The place of the directed Aries point serves as the arc, and the same arc is used for all
    // four rows.
    const Angle arc = chart.ChartPositions[2][0];
    QString text;
    for (int k = 0; k < 4; ++k) {
        // The formula is worked out afresh on each ring with all its factors from that ring, so
        // these values are independent of the clicked glyph's value.
        const Angle value = picture ? engine::PicturePoint(Pos(chart, k, a), Pos(chart, k, b), Pos(chart, k, c))
                                    : MidEven(Pos(chart, k, a), Pos(chart, k, b));
        QString pieces = formula::FactorHitsText(chart, options, value, k, use2230, 0, picture ? -2 : -1);
        pieces += formula::PictureHitsText(chart, a, b, picture ? c : -1, k, use2230);
        // Midpoint hits are added only for pictures, and only on rings 0 to 2; the row marked v2
        // goes without them.
        if (picture && k <= 2) pieces += formula::MidpointHitsText(chart, options, a, b, c, k, use2230, 0);
        pieces += formula::ArcRelationText(chart, a, b, picture ? c : -1, arc);
        // A ring without any hit leaves no row, so the mark in front is what tells the remaining
        // rows apart.
        if (!pieces.isEmpty()) text += kMarks[k] + u' ' + formulaText + pieces + kCrLf;
    }
    return text;
}

FormulaPointText ExplainFormulaPoint(const ExplainInputs& in, int ring, int i, const FormulaRows& rows, Angle value) {
    switch (ring) {
    // The range tests here are what keep a stray index from reaching RowOf, which would read it as
    // row 2. Only the transit ring goes on to 6, for its four single points.
    case 0: return i >= 0 && i <= 2 ? Radix(in, i, rows, value) : FormulaPointText{};
    case 1: return i >= 0 && i <= 6 ? Transit(in, i, rows, value) : FormulaPointText{};
    case 2: return i >= 0 && i <= 2 ? Directed(in, i, rows, value) : FormulaPointText{};
    default: return {};
    }
}

FormulaPointText ExplainDirToRadixPoint(const ExplainInputs& in, int i, const std::array<int, 2>& factors,
                                        Angle value) {
    FormulaPointText out;
    const int a = factors[0], b = factors[1];
    // Has to come before the table below is indexed with i.
    if (i < 0 || i > 2 || !Valid(a) || !Valid(b)) return out;
    static const struct { int mode, ring; } kHits[3] = {{6, 0}, {6, 2}, {4, 0}};
    out.hits = {kHits[i].mode, a, b, 0, value, kHits[i].ring};
    out.listHits = true;
    QString t = Name(a) + u'/' + Name(b);
    // The difference crosses the rings, transit A minus radix B, and is shown for point 0 only.
    if (i == 0) t += " = " + engine::FormatDegMin(Difference(Pos(in.chart, 1, a), Pos(in.chart, 0, b)));
    out.result = t + kCrLf + Meaning(in.look, 2, a, b, -1);
    return out;
}

// ---------------------------------------------------------------- reflected twins

Angle MirrorFormulaPointValue(const engine::ChartState& chart, int ring, int k, const FormulaRows& rows,
                              Angle glyphValue) {
    // -1 lies outside the circle and so marks "no value", unlike 0, which is a real position.
    if (k < 0 || k > 1) return -1;
    // On these rings the glyph's own value is reflected and the rows are not read, so a bad row
    // does not matter; the directed ring instead recomputes the formula from its mirrored factors.
    if (ring == 0 || ring == 1) return engine::ReflectPoint(chart, glyphValue, 0);
    if (ring != 2) return -1;
    const auto& row = rows[size_t(k)];
    if (!ValidRow(row, k == 1)) return -1;
    const auto& m = chart.MirrorPositions[2];
    // Rounding can land on the full circle: 1295999.5 goes to the even 1296000, which Reduce turns
    // into 0.
    if (k == 0) return Reduce(MidEven(m[size_t(row[0])], m[size_t(row[1])]));
    return engine::PicturePoint(m[size_t(row[0])], m[size_t(row[1])], m[size_t(row[2])]);
}

QString MirrorFormulaPointTip(int ring, int k, const FormulaRows& rows, Angle value) {
    static const char* const kLetters[3] = {"r", "t", "v"};
    if (ring < 0 || ring > 2 || k < 0 || k > 1) return QString();
    const auto& row = rows[size_t(k)];
    // C is needed only for k = 1, so a midpoint tip appears whatever the third entry holds.
    if (!ValidRow(row, k == 1)) return QString();
    const QString x = QLatin1String(kLetters[ring]);
    const QString body = k == 0 ? Glyph(row[0]) + x + u'/' + Glyph(row[1]) + x
                                : Glyph(row[0]) + x + u'+' + Glyph(row[1]) + x + u'-' + Glyph(row[2]) + x;
    return u'(' + body + ") " + engine::FormatPosTriple(value);
}

FormulaPointText ReflectedFormulaPointClick(const ExplainInputs& in, int ring, int i, const FormulaRows& rows,
                                            Angle value) {
    FormulaPointText out;
    if (ring < 0 || ring > 2 || i < 0 || i > 1) return out;
    const auto& row = rows[size_t(i)];
    if (!ValidRow(row, i == 1)) return out;
    const int a = row[0], b = row[1], c = row[2];
    static const int kModeBase[3] = {14, 16, 18};
    // The ring is carried by the mode here: radix uses 14 and 15, transit 16 and 17, directed 18
    // and 19, with the last number 0 for each of them.
    out.hits = {i + kModeBase[ring], a, b, i == 1 ? c : 0, value, 0};
    out.listHits = true;
    QString t;
    if (i == 0) {
        t = u'(' + Name(a) + u'/' + Name(b) + ")สะท้อน" + kCrLf + Meaning(in.look, 2, a, b, -1);
        t += SpecialBlock(in.look, {a, b}, a, b, -1, -1);
    } else {
        t = u'(' + Name(a) + u'+' + Name(b) + u'-' + Name(c) + (ring == 0 ? QStringLiteral(")") : QStringLiteral(")สะท้อน")) +
            kCrLf + Meaning(in.look, 2, a, b, c);
        t += SpecialBlock(in.look, {a, b, c}, a, b, c, c);
    }
    out.result = t;
    return out;
}

QString CrossRingToolTip(int draggedRing, int a, int b, int targetRing, Angle value) {
    // Only transit and directed glyphs are accepted as the dragged one; ring 0 yields no tip.
    if (!Valid(a) || !Valid(b) || draggedRing < 1 || draggedRing > 2) return QString();
    const auto& marks = engine::Names().RingGlyphs;
    // Checked against the table's size, so a shorter table drops the ring mark but keeps the rest
    // of the tip.
    const QString mark = draggedRing < int(marks.size()) ? marks[size_t(draggedRing)] : QString();
    return Glyph(a) + mark + u'/' + Glyph(b) + (targetRing == 0 ? QStringLiteral("r ") : QStringLiteral("v ")) +
           engine::FormatPosTriple(value);
}

std::array<QString, 8> PictureStarTexts(int ring, int a, int b, const std::array<bool, 5>& visible) {
    std::array<QString, 8> out;
    static const char* const kLetters[3] = {"r", "t", "v"};
    if (ring < 0 || ring > 2 || !Valid(a) || !Valid(b)) return out;
    const QString x = QLatin1String(kLetters[ring]);
    const QString A = Code(a) + x, B = Code(b) + x;
    for (int k = 0; k < 5; ++k)
        if (visible[size_t(k)] && k != a && k != b) out[size_t(k)] = A + u'+' + B + u'-' + Code(k) + x;
    // These three depend on no visible flag and are filled for each valid pair, even when A and B
    // are the same factor.
    out[5] = A + u'+' + A + u'-' + B;
    out[6] = B + u'+' + B + u'-' + A;
    out[7] = A + u'-' + B;
    return out;
}

// ---------------------------------------------------------------- the turn of a double-click

FocusTurn FormulaPointTurn(const engine::ChartState& chart, const WheelState& w, int set, int i, double pos) {
    const bool dial = chart.DialHarmonic > 1;
    const bool face = w.UseChartWheelFace;
    const bool houseStar = chart.DefaultHouseStar != 0;
    switch (set) {
    case SetUra:
        if (dial) return {pos, 0, false, -1};
        if (face) return {pos, w.FocusFrameKind, true, -1};
        if (houseStar) return {pos, 0, false, -1};
        return {pos + 270, 3, false, -1};
    case SetUraT:
        // Transit points 3 to 6 follow the rules of the factors they stand for: the ascendant
        // value (4) turns to its own position, the Sun's (3) gets 270 degrees, and the Moon's and
        // meridian's (5 and 6) get 90. The other transit points come after them.
        if (i == 4) return {pos, 0, false, -1};
        if (i == 3) {
            if (dial) return {pos, 0, false, -1};
            if (face) return {pos, 0, false, -1};
            return {pos + 270, 3, false, -1};
        }
        if (i == 5 || i == 6) {
            if (dial || face) return {pos, 0, false, -1};
            return {pos + 90, 1, false, -1};
        }
        // On a dial the angle is always the position, yet the recorded frame kind still follows
        // the face and house-star settings, unlike the radix case above, which records 0.
        if (dial) return {pos, (face || houseStar) ? 0 : 3, false, -1};
        if (face || houseStar) return {pos, 0, false, -1};
        return {pos + 270, 3, false, -1};
    case SetUraVR:
        return {pos, 0, false, -1};
    case SetUraV: case SetUraM: case SetUraTM: case SetUraVM: case SetUraV2:
        if (dial) return {pos, 0, false, -1};
        if (face) return {pos, 3, false, -1};
        if (houseStar) return {pos, 0, false, -1};
        return {pos + 270, 3, false, -1};
    default:
        // An unknown set still turns the wheel to the position but leaves the recorded frame kind
        // alone.
        return {pos, 0, true, -1};
    }
}

}  // namespace wheel
