#include "formula/toolformula.h"

#include "engine/digits.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulacore.h"
#include "formula/notation.h"

namespace formula {

using namespace core;

namespace {

// 0-based term positions of each shape as read (a rebuilt 15 reads as 16).
std::array<int, 4> TermPositions(int length) {
    switch (length) {
    case 7: return {0, 4, -1, -1};
    case 11: return {0, 4, 8, -1};
    case 12: return {0, 4, 9, -1};
    case 15: return {0, 4, 8, 12};
    case 16: return {0, 4, 9, 13};
    default: return {0, -1, -1, -1};
    }
}

QString TermGlyph(const Term& t) {
    const auto& names = engine::Names();
    const QString glyph = t.factor >= 0 && t.factor < int(names.FactorGlyphs.size())
                              ? names.FactorGlyphs[size_t(t.factor)] : t.raw.left(2);
    const QString mark = t.ring >= 0 && t.ring <= 2 ? names.RingGlyphs[size_t(t.ring)] : QString();
    return glyph + mark;
}

// The terms in glyphs with the typed operators between them.
QString GlyphLabel(const PictureResult& r) {
    const auto pos = TermPositions(r.length);
    QString label;
    for (int i = 0; i < r.termCount; ++i) {
        const Term& t = r.terms[size_t(i)];
        if (t.ring == RingPMC) label += engine::Names().FactorGlyphs[engine::MC] + u'p';
        else if (t.ring == RingPAS) label += QStringLiteral("ASp");
        else label += TermGlyph(t);
        if (i + 1 < r.termCount) {
            const int from = pos[size_t(i)] + 3;
            label += r.text.mid(from, pos[size_t(i) + 1] - from);
        }
    }
    return label;
}

int16_t OperationCode(QChar op) {
    if (op == u'+') return kOpSum;
    if (op == u'-') return kOpDifference;
    return kOpMidpoint;
}

int16_t FactorCell(const Term& t) { return t.factor >= 0 ? int16_t(t.factor) : kNoFactor; }

}  // namespace

ToolPoint EvalToolFormula(const engine::ChartState& chart, const QString& box) {
    ToolPoint out;
    out.boxText = engine::AsciiDigits(box.trimmed());
    QString work = out.boxText;
    const bool negated = StripNegation(work);
    const int length = int(work.size());

    const PictureResult r = EvaluatePicture(chart, work, kToolProfile);
    if (r.acceptedLength) out.formulaFactors = std::array<int16_t, 5>{0, 0, 0, 0, 2};
    if (r.failure != Failure::None) {
        switch (r.failure) {
        case Failure::ShapeA: out.message = MessageBadShape(); break;
        case Failure::PairB: out.message = MessageBadPair(); break;
        // A single term and the 16-character shape end quietly on a bad term.
        case Failure::TermC:
            if (length != 3 && length != 16) out.message = MessageBadTerm(r.badTerm);
            break;
        default: break;
        }
        return out;
    }
    if (r.rebuilt) out.boxText = r.text;  // the "//" form, without the negation mark

    Angle value = r.value;
    const Term& first = r.terms[0];
    QString label;
    if (r.length == 3) {
        out.manualFactors[0] = FactorCell(first);
        out.manualFactors[2] = first.ring == RingPAS ? kOpSum : kOpMidpoint;
        label = work + u' ' + engine::FormatPosTriple(value);
    } else {
        for (int i = 0; i < r.termCount; ++i) out.manualFactors[size_t(i)] = FactorCell(r.terms[size_t(i)]);
        if (r.length == 7) out.manualFactors[2] = OperationCode(r.op1);
        if (r.commonRing >= 0 && r.commonRing <= 2) (*out.formulaFactors)[4] = int16_t(r.commonRing);
        label = GlyphLabel(r);
        const bool progressed = first.ring == RingPMC || first.ring == RingPAS;
        if (r.length == 16 || (r.length == 7 && progressed)) label += u' ' + engine::FormatPosTriple(value);
    }

    if (negated) {
        value = Angle(kCircle - Wrap(value));
        out.label = u'(' + label + u')';
        out.angleText = engine::FormatDegMinRounded(value);
    } else {
        out.label = label;
        out.angleText = engine::FormatDegMin(value);
    }
    out.value = value;
    out.mainFormula = out.boxText;
    return out;
}

MultiOutcome CalcMultiFormula(const FormulaEnv& env, const MultiRow& row) {
    MultiOutcome out;
    out.signs = row.signs;
    auto filled = [](const QString& s) { return !s.trimmed().isEmpty(); };
    const auto& p = row.parts;
    auto& s = out.signs;
    if (filled(p[0]) && filled(p[1]) && filled(p[2]) && (s[0].isEmpty() || s[1].isEmpty())) {
        s[0] = QStringLiteral("+");
        s[1] = QStringLiteral("-");
    }
    if (filled(p[0]) && filled(p[1]) && !filled(p[2]) && s[0].isEmpty()) s[0] = QStringLiteral("/");
    if (s[0].trimmed().isEmpty()) return out;

    for (size_t i = 0; i < 3; ++i) {
        if (!filled(p[i])) continue;
        const NotationOutcome v = EvaluateNotation(env, p[i]);
        if (!v.ok) {
            if (!v.message.isEmpty() && env.services.Message) env.services.Message(v.message);
            out.partValues[i] = 0;  // the part shows 0:00, as the reporting evaluator gives
            out.partFailed = true;
            continue;
        }
        out.partValues[i] = v.value;
    }
    // Only a value computed in this click is published: every part from the first
    // up to the last filled one must have been evaluated.
    const auto& v = out.partValues;
    if (out.partFailed || !v[0] || (!v[1] && v[2])) return out;
    // A degree part may stand beyond the circle; the sums work on positions.
    const Angle V0 = Wrap(*v[0]), V1 = v[1] ? Wrap(*v[1]) : 0, V2 = v[2] ? Wrap(*v[2]) : 0;
    auto minus = [](int64_t x, int times) {
        for (int i = 0; i < times && x < 0; ++i) x += kCircle;
        return Angle(x);
    };

    std::optional<Angle> V3;
    if (!v[1]) {
        V3 = V0;
    } else if (!v[2]) {
        if (s[0] == u"+") V3 = Wrap(int64_t(V0) + V1);
        else if (s[0] == u"-") V3 = minus(int64_t(V0) - V1, 1);
        else if (s[0] == u"/") V3 = Mid(V0, V1);
    } else {
        if (s[1] == u"/") s[1] = QStringLiteral("//");
        const QString pair = s[0] + u' ' + s[1];
        if (pair == u"+ -") V3 = Pic(V0, V1, V2);
        else if (pair == u"+ +") V3 = Wrap(int64_t(V0) + V1 + V2);
        else if (pair == u"- -") V3 = minus(int64_t(V0) - V1 - V2, 2);
        else if (pair == u"/ //") V3 = Mid(Mid(V0, V1), V2);
        else if (pair == u"/ +") V3 = Wrap(int64_t(Mid(V0, V1)) + V2);
        else if (pair == u"/ -") V3 = minus(int64_t(Mid(V0, V1)) - V2, 2);
        else if (pair == u"+ //") V3 = Mid(Wrap(int64_t(V0) + V1), V2);
        else if (pair == u"- //") V3 = Mid(minus(int64_t(V0) - V1, 1), V2);
    }
    if (!V3) return out;

    ToolPoint& pt = out.point;
    pt.value = *V3;
    pt.label = QStringLiteral("Multi");
    pt.source = ToolSource::Multi;
    pt.angleText = engine::FormatDegMin(*V3);
    pt.manualFactors = {kNoFactor, kNoFactor, kNoFactor, std::nullopt};
    pt.mainFormula = p[0];
    if (filled(p[1])) pt.mainFormula = u'[' + p[0] + u']' + s[0] + u'[' + p[1] + u']';
    if (filled(p[2])) pt.mainFormula += s[1] + u'[' + p[2] + u']';
    return out;
}

void PublishToolPoint(FormulaState& state, FormulaView& view, const ToolPoint& point) {
    if (point.formulaFactors) state.FormulaFactors = *point.formulaFactors;
    if (!point.value) return;
    state.ManualPointPosition = *point.value;
    for (size_t i = 0; i < 4; ++i)
        if (point.manualFactors[i]) state.ManualPointFactors[i] = *point.manualFactors[i];
    view.txtFormula = point.mainFormula;
    view.DialToolCalculate = point.angleText;
    view.ManualPointPublished = true;
}

}  // namespace formula
