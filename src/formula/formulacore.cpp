#include "formula/formulacore.h"

#include "engine/digits.h"
#include "engine/angles.h"

#include <limits>

namespace formula::core {

namespace {

// Codes of FactorIndex 0..21 (row 0 of the point name table, columns 1..22). Kept
// here so that a term can be read before the start-up tables are filled.
constexpr const char* kFactorCodes[22] = {"AR", "MC", "AS", "SU", "MO", "NO", "ME", "VE",
                                          "MA", "JU", "SA", "UR", "NE", "PL", "CU", "HA",
                                          "ZE", "KR", "AP", "AD", "VU", "PO"};

bool IsOp(QChar c) { return c == u'/' || c == u'+' || c == u'-'; }
QChar At(const QString& s, int i) { return i >= 0 && i < s.size() ? s.at(i) : QChar(); }

int ShapeSlot(int length) {
    switch (length) {
    case 3: return 0;
    case 7: return 1;
    case 11: return 2;
    case 12: return 3;
    case 15: return 4;
    case 16: return 5;
    default: return -1;
    }
}

// Ring code of a plain ring letter (R, T, V, D); -1 for anything else.
int PlainRing(QChar letter) {
    switch (letter.toUpper().unicode()) {
    case u'R': return RingRadix;
    case u'T': return RingTransit;
    case u'V':
    case u'D': return RingDirected;
    default: return -1;
    }
}

Angle LocalAxis(const engine::ChartState& chart, int ring, int k, bool& ok) {
    if (ring < 0 || ring >= int(chart.LocalAxes.size()) || k < 0 || k >= 6) {
        ok = false;
        return 0;
    }
    ok = true;
    return chart.LocalAxes[ring][k];
}

bool InTriples(const ShapeProfile& p, const QString& triple) {
    for (int i = 0; i < p.triples15Count; ++i)
        if (triple == QLatin1String(p.triples15[i])) return true;
    return false;
}

Angle Value15(const QString& t, Angle a, Angle b, Angle c, Angle d) {
    const int64_t A = a, B = b, C = c, D = d;
    if (t == u"/+-") return Pic(Mid(a, b), c, d);
    if (t == u"+-+") return Wrap(A + B - C + D + kCircle);
    if (t == u"++-") return Wrap(A + B + C - D + kCircle);
    if (t == u"+--") return Wrap(A + B - C - D + 2 * kCircle);
    if (t == u"---") return Wrap(A - B - C - D + 3 * kCircle);
    if (t == u"--+") return Wrap(A - B - C + D + 3 * kCircle);
    if (t == u"+++") return Wrap(A + B + C + D);
    return Pic(a, b, Mid(c, d));  // "+-/"
}

Angle Half16(QChar op, Angle x, Angle y) {
    if (op == u'/') return Mid(x, y);
    if (op == u'+') return Wrap(int64_t(x) + y);
    return Wrap(int64_t(x) - y + kCircle);
}

}  // namespace

int FactorOfCode(const QString& code) {
    if (code == u"SO") return engine::SU;
    for (int f = 0; f < 22; ++f)
        if (code == QLatin1String(kFactorCodes[f])) return f;
    return -1;
}

int AxisOfCode(const QString& code) {
    if (code == u"LM") return 1;
    if (code == u"LA") return 2;
    if (code == u"VX") return 5;
    return -1;
}

Angle Mid(Angle a, Angle b) { return engine::RoundHalfEven(engine::Midpoint(a, b)); }

Angle Wrap(int64_t v) {
    int64_t r = v % kCircle;
    if (r < 0) r += kCircle;
    return Angle(r);
}

Angle Pic(Angle a, Angle b, Angle c) { return Wrap(int64_t(a) + b - c + kCircle); }

Angle Saturate(int64_t v) {
    if (v > std::numeric_limits<Angle>::max()) return std::numeric_limits<Angle>::max();
    if (v < std::numeric_limits<Angle>::min()) return std::numeric_limits<Angle>::min();
    return Angle(v);
}

TermError ReadTerm(const engine::ChartState& chart, const QString& text, int pos,
                   const TermRules& rules, Term& out) {
    out = Term{};
    if (pos < 0 || pos + 3 > text.size()) return TermError::Ring;
    out.raw = text.mid(pos, 3);
    const QString code = text.mid(pos, 2).toUpper();
    const QChar letter = text.at(pos + 2).toUpper();
    const int factor = FactorOfCode(code);

    if (letter == u'P') {
        // The progressed points, and the secondary-progressed ring for other factors.
        if (factor == engine::MC && (rules.p & PMC)) {
            out.ring = RingPMC;
            out.value = chart.ProgressedMC;
        } else if (factor == engine::AS && (rules.p & PAS)) {
            out.ring = RingPAS;
            out.value = chart.ProgressedAS;
        } else if (factor == engine::MO && (rules.p & PMO)) {
            out.ring = RingPMO;
            out.value = chart.ProgressedMoon;
        } else if (factor >= 0 && (rules.p & POther)) {
            out.ring = RingProgressedChart;
            out.value = chart.ChartPositions[RingProgressedChart][factor];
        } else {
            return TermError::Ring;
        }
        out.factor = factor;
        return TermError::None;
    }

    int ring = PlainRing(letter);
    if (letter == u'C') {
        if (code != u"AR") return TermError::Ring;
        ring = RingDirected;  // factor AR of ring 2 holds the current arc
    }
    if (ring < 0) return TermError::Ring;
    out.ring = ring;

    if (factor >= 0) {
        out.factor = factor;
        out.value = chart.ChartPositions[ring][factor];
        return TermError::None;
    }
    const int k = rules.axis ? AxisOfCode(code) : -1;
    if (k < 0) return TermError::Code;
    bool ok = false;
    out.axis = k;
    out.value = LocalAxis(chart, ring, k, ok);
    return ok ? TermError::None : TermError::Code;
}

bool StripNegation(QString& text) {
    bool negated = false;
    if (text.startsWith(u'-')) {
        text.remove(u'(');
        text.remove(u')');
        text.remove(0, 1);
        negated = true;
    }
    if (text.startsWith(u'(')) {
        text.remove(u'(');
        text.remove(u')');
        negated = true;
    }
    return negated;
}

bool ParseWholeNumber(const QString& digits, int64_t& out) {
    if (digits.isEmpty() || digits.size() > 10) return false;
    int64_t v = 0;
    for (QChar c : digits) {
        const int d = engine::DigitValue(c);
        if (d < 0) return false;
        v = v * 10 + d;
    }
    if (v > std::numeric_limits<int32_t>::max()) return false;
    out = v;
    return true;
}

PictureResult EvaluatePicture(const engine::ChartState& chart, const QString& input,
                              const ShapeProfile& profile, const Angle* literal) {
    PictureResult r;
    QString text = engine::AsciiDigits(input);
    r.text = text;
    r.length = int(text.size());
    int slot = ShapeSlot(r.length);
    if (slot < 0) {
        r.failure = Failure::ShapeA;
        return r;
    }
    r.acceptedLength = true;

    auto fail = [&r](Failure f) {
        r.failure = f;
        return r;
    };
    // Reads the terms at the given 0-based positions; the first failure ends it.
    auto readTerms = [&](std::initializer_list<int> positions, std::initializer_list<uint8_t> pmasks,
                         bool ringSilent) -> bool {
        const bool axis = profile.axisInShape[slot];
        auto pm = pmasks.begin();
        for (int pos : positions) {
            TermRules rules{axis, pm != pmasks.end() ? *pm : uint8_t(PNone)};
            if (pm != pmasks.end()) ++pm;
            Term& t = r.terms[r.termCount];
            if (pos == 0 && literal) {
                // The placeholder of a leading degree value stands for the literal.
                t = Term{};
                t.raw = text.left(3);
                t.value = *literal;
                ++r.termCount;
                continue;
            }
            const TermError e = ReadTerm(chart, text, pos, rules, t);
            if (e != TermError::None) {
                r.badTerm = text.mid(pos, 3);
                r.failure = (e == TermError::Ring && ringSilent) ? Failure::Silent : Failure::TermC;
                return false;
            }
            if (t.axis >= 0) r.hasAxisTerm = true;
            ++r.termCount;
        }
        r.commonRing = r.terms[0].ring;
        for (int i = 1; i < r.termCount; ++i)
            if (r.terms[i].ring != r.commonRing) r.commonRing = -1;
        return true;
    };

    const QChar c4 = At(text, 3), c8 = At(text, 7), c12 = At(text, 11);
    Angle A = 0, B = 0, C = 0, D = 0;
    auto values = [&] {
        A = r.terms[0].value;
        B = r.termCount > 1 ? r.terms[1].value : 0;
        C = r.termCount > 2 ? r.terms[2].value : 0;
        D = r.termCount > 3 ? r.terms[3].value : 0;
    };

    switch (r.length) {
    case 3:
        if (!readTerms({0}, {profile.pSingle}, false)) return r;
        r.value = r.terms[0].value;
        return r;

    case 7: {
        if (profile.termsFirst) {
            if (!readTerms({0, 4}, {profile.pFirst7, profile.pSecond7}, false)) return r;
            r.termCount = 0;  // read again below, where the shape reads them
        }
        if (!IsOp(c4)) return fail(Failure::ShapeA);
        r.op1 = c4;
        const QString codeA = text.mid(0, 2).toUpper(), codeB = text.mid(4, 2).toUpper();
        const bool aIsAxis = codeA == u"LM" || codeA == u"LA";
        const bool bIsAxis = codeB == u"LM" || codeB == u"LA";
        int axisRing = -2;  // -2: no axis pair; -1: the pair's ring letters fail
        switch (profile.axisPair7) {
        case AxisPair7::None: break;
        case AxisPair7::BothCodes:
            if (aIsAxis && bIsAxis && codeA != codeB) {
                const QChar ra = At(text, 2).toUpper(), rb = At(text, 6).toUpper();
                const bool rt = (ra == u'R' || ra == u'T') && (rb == u'R' || rb == u'T');
                axisRing = rt ? PlainRing(ra) : -1;
            }
            break;
        case AxisPair7::FirstCode:
            if (aIsAxis) axisRing = PlainRing(At(text, 2));
            break;
        case AxisPair7::FirstCodeRT:
            if (aIsAxis) {
                const QChar ra = At(text, 2).toUpper(), rb = At(text, 6).toUpper();
                const bool rt = (ra == u'R' || ra == u'T') && (rb == u'R' || rb == u'T');
                axisRing = rt ? PlainRing(ra) : -1;
            }
            break;
        case AxisPair7::SecondCode:
            if (bIsAxis) {
                // The first ring letter decides; a "C" counts only with AR.
                const QChar ra = At(text, 2).toUpper();
                axisRing = PlainRing(ra);
                if (ra == u'C' && codeA == u"AR") axisRing = RingDirected;
                if (axisRing < 0) axisRing = -1;
            }
            break;
        }
        if (axisRing != -2) {
            bool ok = false;
            if (axisRing >= 0) r.value = LocalAxis(chart, axisRing, 0, ok);
            if (!ok) return fail(Failure::Silent);
            r.axisPair = true;
            r.commonRing = axisRing;
            return r;
        }
        if (!readTerms({0, 4}, {profile.pFirst7, profile.pSecond7}, false)) return r;
        values();
        if (c4 == u'/') {
            r.value = Mid(A, B);
        } else if (c4 == u'+') {
            r.value = Wrap(int64_t(A) + B);
        } else {
            int64_t d = int64_t(A) - B;
            if (profile.diff7 == Diff7::AddIfNegative ? d < 0 : d < kCircle) d += kCircle;
            r.value = Saturate(d);
        }
        return r;
    }

    case 11: {
        if (profile.termsFirst && !readTerms({0, 4, 8}, {}, false)) return r;
        if (!IsOp(c4)) return fail(Failure::ShapeA);
        if (c8 != u'+' && c8 != u'-') return fail(profile.bad8of11);
        r.op1 = c4;
        r.op2 = c8;
        if (!profile.termsFirst && !readTerms({0, 4, 8}, {}, false)) return r;
        if (c4 == u'-' && c8 == u'+') return fail(Failure::PairB);
        values();
        if (c4 == u'+') {
            r.value = c8 == u'-' ? Pic(A, B, C) : Wrap(int64_t(A) + B + C);
        } else if (c4 == u'/' && profile.roundMidFirst11) {
            const int64_t m = Mid(A, B);
            r.value = c8 == u'-' ? Saturate(m - C < 0 ? m - C + kCircle : m - C) : Wrap(m + C);
        } else if (c4 == u'/') {
            const double m = engine::Midpoint(A, B);
            if (c8 == u'-') {
                int64_t v = engine::RoundHalfEven64(m - C);
                if (v < 0) v += kCircle;
                r.value = Saturate(v);
            } else {
                r.value = Wrap(engine::RoundHalfEven64(m + C));
            }
        } else {
            int64_t v = int64_t(A) - B - C;
            for (int i = 0; i < 2 && v < 0; ++i) v += kCircle;
            r.value = Saturate(v);
        }
        return r;
    }

    case 12:
        if (profile.termsFirst && !readTerms({0, 4, 9}, {}, false)) return r;
        if (c4 != u'/' || text.mid(7, 2) != u"//") return fail(Failure::ShapeA);
        r.op1 = c4;
        r.op2 = u'/';
        if (!profile.termsFirst && !readTerms({0, 4, 9}, {}, false)) return r;
        values();
        r.value = Mid(Mid(A, B), C);
        return r;

    case 15: {
        if (profile.termsFirst) {
            if (!readTerms({0, 4, 8, 12}, {}, false)) return r;
            r.termCount = 0;  // read again by the shape taken below
        }
        const QString triple = QString(c4) + c8 + c12;
        if (InTriples(profile, triple)) {
            r.op1 = c4;
            r.op2 = c8;
            r.op3 = c12;
            if (!readTerms({0, 4, 8, 12}, {}, false)) return r;
            values();
            r.value = Value15(triple, A, B, C, D);
            return r;
        }
        if (!profile.rebuild15 || c8 != u'/') return fail(Failure::ShapeA);
        text = text.left(7) + QStringLiteral("//") + text.mid(8);
        r.text = text;
        r.rebuilt = true;
        r.length = 16;
        slot = ShapeSlot(16);
        [[fallthrough]];
    }

    case 16: {
        const QChar a4 = At(text, 3), a13 = At(text, 12);
        const bool slashes = text.mid(7, 2) == u"//";
        bool accepted = false;
        switch (profile.rule16) {
        case Rule16::Accepting: accepted = slashes || IsOp(a4) || IsOp(a13); break;
        case Rule16::Box: accepted = !(!slashes && IsOp(a4) && IsOp(a13)); break;
        case Rule16::Strict: accepted = slashes && IsOp(a4) && IsOp(a13); break;
        }
        if (!accepted) return fail(Failure::Silent);
        r.op1 = a4;
        r.op2 = u'/';
        r.op3 = a13;
        if (!readTerms({0, 4, 9, 13}, {}, true)) return r;
        values();
        Angle L, R;
        if (IsOp(a4) && IsOp(a13)) {
            L = Half16(a4, A, B);
            R = Half16(a13, C, D);
        } else {
            L = Wrap(int64_t(A) - B + kCircle);
            R = Wrap(int64_t(C) + D);
        }
        r.value = Mid(L, R);
        return r;
    }
    default:
        return fail(Failure::ShapeA);
    }
}

namespace {
constexpr const char* kTriplesEight[] = {"/+-", "+-+", "++-", "+--", "---", "--+", "+++", "+-/"};
constexpr const char* kTriplesSeven[] = {"/+-", "+-/", "+-+", "++-", "+--", "---", "+++"};
}  // namespace

// name, axis in (3, 7, 11, 12, 15, 16), P single, P first/second of 7, axis pair,
// difference, 15-character triples, rebuild, 16-character rule.
const ShapeProfile kNotationProfile{
    "notation", {true, true, true, true, true, true}, PMC | PAS | POther,
    PMC | PAS | PMO, PMC | PAS | PMO, AxisPair7::None, Diff7::AddIfNegative,
    kTriplesEight, 8, true, Rule16::Accepting};
const ShapeProfile kBoxProfile{
    "box", {true, true, true, true, false, false}, PMC | PAS | POther,
    PMC | PAS | PMO, PMC | PAS | PMO, AxisPair7::BothCodes, Diff7::AddIfNegative,
    kTriplesEight, 8, true, Rule16::Box};
const ShapeProfile kSpecialPointProfile{
    "special point", {true, true, true, true, false, false}, PMC | PAS | POther,
    PMC | PAS, PMC | PAS, AxisPair7::FirstCode, Diff7::AddIfNegative,
    kTriplesSeven, 7, false, Rule16::Box};
const ShapeProfile kUserPointProfile{
    "user point", {true, true, true, true, false, false}, PMC | PAS | POther,
    PMC | PAS, PMC | PAS, AxisPair7::FirstCodeRT, Diff7::AddIfNegative,
    kTriplesSeven, 7, false, Rule16::Accepting};
const ShapeProfile kPatternProfile{
    "pattern", {false, false, false, false, false, false}, PNone,
    PMC | PAS, PMC | PAS, AxisPair7::SecondCode, Diff7::AddIfBelowFull,
    kTriplesSeven, 0, false, Rule16::Accepting};
const ShapeProfile kDegreeLiteralProfile{
    "degree literal", {false, false, false, false, false, false}, PNone,
    PNone, PNone, AxisPair7::None, Diff7::AddIfBelowFull,
    kTriplesSeven, 0, false, Rule16::Accepting};
// The notation read on the double dial's own charts: a single term never carries
// the ring letter P, and P in a two-term formula names only the progressed MC, AS
// and Moon (no secondary-progressed ring).
const ShapeProfile kDoubleDialProfile{
    "double dial", {true, true, true, true, true, true}, PNone,
    PMC | PAS | PMO, PMC | PAS | PMO, AxisPair7::None, Diff7::AddIfNegative,
    kTriplesEight, 8, true, Rule16::Accepting};

// The dial tool reads fixed shapes only: the local axes stand alone, P only on MC
// or AS alone or first of two terms, seven four-term triples, and a 16-character
// text needs "//" in the middle and an operator on each side.
const ShapeProfile kToolProfile{
    "tool", {true, false, false, false, false, false}, PMC | PAS,
    PMC | PAS, PNone, AxisPair7::None, Diff7::AddIfNegative,
    kTriplesSeven, 7, true, Rule16::Strict, true, Failure::ShapeA, true};

}  // namespace formula::core
