#include "formula/formulabox.h"

#include "engine/digits.h"
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulacore.h"
#include "formula/notation.h"

namespace formula {

using namespace core;

namespace {

using engine::IsDigit;
bool IsOp(QChar c) { return c == u'/' || c == u'+' || c == u'-'; }

QString T(Angle v) { return engine::FormatPosTriple(v); }

QString Glyph(int factor) { return engine::FactorGlyph(engine::Names(), factor); }
QString RingGlyph(int ring) {
    const auto& g = engine::Names().RingGlyphs;
    return ring >= 0 && ring < int(g.size()) ? g[ring] : QString();
}
QString RingSuffix(int ring) {
    const auto& g = engine::Names().RingSuffixes;
    return ring >= 0 && ring < int(g.size()) ? g[ring] : QString();
}
QString GR(const Term& t) { return Glyph(t.factor) + RingGlyph(t.ring); }

bool MentionsAxis(const QString& text) {
    const QString u = text.toUpper();
    return u.contains(u"LM") || u.contains(u"LA") || u.contains(u"VX");
}

void PublishManual(const FormulaEnv& env) {
    env.view.imgStarManual = true;
    env.view.ManualPointPublished = true;
}

// The degree value of the box: degrees, minutes and the rest of the text.
// Returns false when the cut is impossible (the procedure then ends).
bool CutDegreeText(const QString& s, int64_t& value, QString& rest) {
    const int colon = int(s.indexOf(u':'));
    QString deg, min;
    int restAt = -1;
    auto opAt = [&s](int i) { return i < s.size() && IsOp(s.at(i)); };
    if (colon == 1) {
        deg = s.left(1), min = s.mid(2, 2), restAt = 4;
    } else if (colon == 2) {
        deg = s.left(2), min = s.mid(3, 2), restAt = 5;
    } else if (colon == 3) {
        deg = s.left(3);
        if (opAt(5)) min = s.mid(4, 1), restAt = 5;
        else min = s.mid(4, 2), restAt = 6;
    } else if (colon < 0) {
        if (opAt(1)) deg = s.left(1), restAt = 1;
        else if (opAt(2)) deg = s.left(2), restAt = 2;
        else if (opAt(3)) deg = s.left(3), restAt = 3;
        else {
            value = 0;
            return true;
        }
    } else {
        return false;
    }
    int64_t d = 0, m = 0;
    const bool ok = ParseWholeNumber(deg, d) && (min.isNull() || ParseWholeNumber(min, m));
    value = ok ? d * 3600 + m * 60 : 0;
    rest = s.mid(restAt);
    return true;
}

}  // namespace

QString ManualToolTip(const FormulaState& state, const FormulaView& view) {
    const auto& f = state.ManualPointFactors;
    const QString& caption = view.lblCalculate;
    if (f[2] < kNoFactor) return caption + u' ' + view.DialToolCalculate;
    if (caption.startsWith(u"LA") && caption.mid(4, 2) == u"LM") return caption;
    if (f[0] == kNoFactor && f[1] == kNoFactor)
        return QStringLiteral("Manual ") + T(state.ManualPointPosition);
    return caption + u' ' + view.DialToolCalculate;
}

bool EvalDegreeLiteralFormula(const FormulaEnv& env, Angle literal, const QString& typed) {
    const QString text = engine::AsciiDigits(typed);
    const int len = int(text.size());
    // Four-term texts after a degree value are not evaluated: nothing is published.
    if (len != 7 && len != 11 && len != 12) return false;
    const PictureResult r = EvaluatePicture(env.chart, text, kDegreeLiteralProfile, &literal);
    auto& mpf = env.state.ManualPointFactors;
    // Terms read before a rejection have already been stored.
    for (int i = 1; i < r.termCount && i <= 2; ++i)
        if (r.terms[i].factor >= 0) mpf[i] = int16_t(r.terms[i].factor);
    if (r.failure != Failure::None) return false;

    QString caption = engine::FormatDegMin(literal);
    if (len == 7) {
        mpf[2] = r.op1 == u'/' ? kOpMidpoint : r.op1 == u'+' ? kOpSum : kOpDifference;
        caption += r.op1 + GR(r.terms[1]);
    } else if (len == 11) {
        caption += r.op1 + GR(r.terms[1]) + r.op2 + GR(r.terms[2]);
    } else {
        caption += QStringLiteral("/") + GR(r.terms[1]) + QStringLiteral("//") + GR(r.terms[2]);
    }
    env.state.ManualPointPosition = r.value;
    env.view.lblCalculate = caption + u' ' + T(r.value);
    env.view.txtCalculate = engine::FormatDegMin(r.value);
    PublishManual(env);
    const bool plain = mpf[0] == kNoFactor && mpf[1] == kNoFactor && mpf[2] >= kNoFactor;
    env.view.lblManualToolTip = plain ? QStringLiteral("Manual ") + T(r.value)
                                      : env.view.lblCalculate + u' ' + env.view.DialToolCalculate;
    return true;
}

BracketOutcome EvaluateBracket(const FormulaEnv& env, const QString& text, bool loud,
                               const BracketPartEvaluator& part) {
    BracketOutcome out;
    QString s = engine::AsciiDigits(text);
    s.chop(1);
    s.remove(u'[');
    QStringList parts = s.split(u']');
    if (parts.size() != 2 && parts.size() != 3) return out;
    const QChar op1 = parts[1].isEmpty() ? QChar() : parts[1].at(0);
    const QChar op2 = parts.size() == 3 && !parts[2].isEmpty() ? parts[2].at(0) : QChar();
    parts[1].remove(0, 1);
    if (parts.size() == 3)
        parts[2].remove(0, op1 == u'/' && parts[2].startsWith(u"//") ? 2 : 1);

    // An operator the grammar does not know gives 0 without reading the parts.
    const QString ops = QString(op1) + op2;
    static const QStringList kKnown3 = {QStringLiteral("++"), QStringLiteral("+-"), QStringLiteral("+/"),
                                        QStringLiteral("-+"), QStringLiteral("--"), QStringLiteral("-/"),
                                        QStringLiteral("/+"), QStringLiteral("/-"), QStringLiteral("//")};
    const bool known = parts.size() == 2 ? (op1 == u'+' || op1 == u'-' || op1 == u'/') : kKnown3.contains(ops);
    if (!known) return out;
    out.shapeKnown = true;

    // Every part is read (each bad one leaves its own message); a failed part never
    // enters the arithmetic, so the whole formula has no value then.
    std::array<Angle, 3> v{};
    bool failed = false;
    for (int i = 0; i < parts.size(); ++i) {
        const NotationOutcome o = part ? part(parts[i]) : EvaluateNotation(env, parts[i]);
        if (!o.ok) {
            if (!o.message.isEmpty()) {
                out.messages << o.message;
                if (loud && env.services.Message) env.services.Message(o.message);
            }
            failed = true;
            continue;
        }
        v[i] = o.value;
    }
    if (failed) return out;
    const int64_t A = v[0], B = v[1], C = v[2];
    out.ok = true;
    if (parts.size() == 2) {
        if (op1 == u'+') out.value = Wrap(A + B + kCircle);
        else if (op1 == u'-') out.value = Wrap(A - B + kCircle);
        else if (op1 == u'/') out.value = Mid(v[0], v[1]);
        return out;
    }
    auto midBC = [&] { return engine::Midpoint(v[1], v[2]); };
    auto midAB = [&] { return engine::Midpoint(v[0], v[1]); };
    using engine::RoundHalfEven64;
    if (ops == u"++") out.value = Wrap(A + B + C);
    else if (ops == u"+-") out.value = Pic(v[0], v[1], v[2]);
    else if (ops == u"+/") out.value = Wrap(RoundHalfEven64(double(A) + midBC()));
    else if (ops == u"-+") out.value = Wrap(A - B + C + kCircle);
    else if (ops == u"--") out.value = Wrap(A - B - C + 2 * kCircle);
    else if (ops == u"-/") out.value = Wrap(RoundHalfEven64(double(A) + double(kCircle) - midBC()));
    else if (ops == u"/+") out.value = Wrap(RoundHalfEven64(midAB() + double(C)));
    else if (ops == u"/-") out.value = Wrap(RoundHalfEven64(midAB() - double(C) + 2.0 * kCircle));
    else if (ops == u"//") out.value = Mid(Mid(v[0], v[1]), v[2]);
    return out;
}

QString UnknownBracketMessage(const QString& text) { return QStringLiteral("สมการดาวผิดพลาด ! ") + text; }

QString EvalBracketFormula(const FormulaEnv& env, const QString& text) {
    const BracketOutcome o = EvaluateBracket(env, text, true);
    if (!o.shapeKnown) return QStringLiteral("0");
    return QString::number(o.ok ? o.value : kNoValue);
}

Angle EvalBracketFormulaQuiet(const FormulaEnv& env, const QString& text) {
    const BracketOutcome o = EvaluateBracket(env, text, false);
    if (!o.shapeKnown) return 0;
    return o.ok ? o.value : kNoValue;
}

bool CalcBracketFormula(const FormulaEnv& env, const QString& text) {
    const BracketOutcome o = EvaluateBracket(env, text, true);
    if (!o.shapeKnown && env.services.Message) env.services.Message(UnknownBracketMessage(text));
    if (!o.ok) return false;
    env.state.ManualPointPosition = o.value;
    env.view.lblCalculate = text + QStringLiteral(" \r\n") + T(o.value);
    // The value box beside the caption holds the value of the last evaluation: an
    // earlier formula's value left there would read as this one's.
    env.view.txtCalculate = engine::FormatDegMin(o.value);
    env.state.FormulaFactors[4] = 2;
    PublishManual(env);
    env.view.lblManualToolTip = env.view.lblCalculate;
    // The formula itself replaces the meaning in the result box.
    env.view.txtResult = env.view.txtFormula;
    env.view.ResultShowsFormula = true;
    return true;
}

namespace {

// The steps of CalcFormula; the manual point is published when they call PublishManual.
void RunCalcFormula(const FormulaEnv& env) {
    FormulaState& st = env.state;
    FormulaView& view = env.view;
    st.FormulaFactors = {0, 0, 0, 0, 2};
    QString text = engine::AsciiDigits(view.txtFormula.trimmed());
    view.txtFormula = text;
    if (text.isEmpty()) {
        view.imgStarManual = false;
        return;
    }

    QString caption;
    QString evaluated;            // the text whose mentions of LA / LM matter at the end
    std::array<int, 4> rings{0, 0, 0, 0};
    bool negated = false;
    bool plainPoint = false;

    const QString head = text.left(3).toUpper();
    if ((head == u"LA " || head == u"LM ") && text.size() > 10) {
        evaluated = text.mid(3);
        const int kind = head == u"LA " ? 1 : 0;
        st.ManualPointPosition =
            env.services.LocalPointFromText ? env.services.LocalPointFromText(kind, evaluated) : 0;
        caption = text + u' ' + T(st.ManualPointPosition);
        st.FormulaFactors[4] = 0;
    } else {
        if (IsDigit(text.back()) && text.size() > 6) {
            // A formula followed by a plain degree offset is a bracket formula.
            const int last = int(text.size()) - 1;
            for (int i = last; i >= 0 && i > last - 8; --i) {
                if (IsOp(text.at(i))) {
                    CalcBracketFormula(env, QStringLiteral("[") + text.left(i) + u']' + text.at(i) +
                                                u'[' + text.mid(i + 1) + u']');
                    return;
                }
            }
            return;
        }
        if (text.startsWith(u'[')) {
            CalcBracketFormula(env, text);
            return;
        }
        negated = StripNegation(text);
        if (text.isEmpty()) return;
        evaluated = text;

        if (IsDigit(text.at(0))) {
            // The sign of a negated degree value is not applied: the box places the
            // value as written after the mark.
            text.replace(u'.', u':');
            text.replace(u' ', u':');
            if (!text.contains(u':') && text.size() <= 3) {
                text += QStringLiteral(":00");
                view.txtFormula = text;
            }
            int64_t value = 0;
            QString rest;
            if (!CutDegreeText(text, value, rest)) return;
            if (value == 0 || value > std::numeric_limits<Angle>::max()) return;
            if (rest.contains(u'+') || rest.contains(u'-') || rest.contains(u'/')) {
                EvalDegreeLiteralFormula(env, Angle(value), QStringLiteral("XXX") + rest);
                return;
            }
            st.ManualPointFactors[0] = st.ManualPointFactors[1] = st.ManualPointFactors[2] = kNoFactor;
            st.ManualPointPosition = Angle(value);
            view.txtCalculate = engine::FormatDegMin(Angle(value));
            negated = false;
            plainPoint = true;
        } else if (const int teamRing = BoxTeamTextRing(text); teamRing >= 0 ||
                   text == u"MOt/LAt//NOr+CUr-LAr" || text == u"MCt/LAt//NOr+CUr-LAr") {
            // The two team texts the box does not list are published like the others.
            st.ManualPointPosition = EvalFormulaText(env, text);
            caption = text + u' ' + T(st.ManualPointPosition);
            st.FormulaFactors[4] = int16_t(teamRing >= 0 ? teamRing : 1);
        } else {
            st.ManualPointPosition = EvalFormulaText(env, text);
            const PictureResult r = EvaluatePicture(env.chart, text, kBoxProfile);
            if (!r.acceptedLength) return;
            auto& mpf = st.ManualPointFactors;
            if (!r.axisPair)
                for (int i = 0; i < r.termCount; ++i)
                    if (r.terms[i].axis < 0 && r.terms[i].factor >= 0) mpf[i] = int16_t(r.terms[i].factor);
            // The pair "-" "+" is refused after its terms were read: their common ring
            // still reaches the ring slot.
            if (r.failure == Failure::PairB && r.commonRing >= 0) st.FormulaFactors[4] = int16_t(r.commonRing);
            if (r.failure != Failure::None) return;
            if (r.rebuilt) view.txtFormula = r.text;
            for (int i = 0; i < r.termCount; ++i) rings[i] = r.terms[i].ring;
            if (r.termCount >= 2 && r.commonRing >= 0) st.FormulaFactors[4] = int16_t(r.commonRing);

            Angle value = r.value;
            const Term& A = r.terms[0];
            if (r.length == 3) {
                mpf[2] = A.ring == RingPAS ? kOpSum : kOpMidpoint;
                caption = text + u' ' + T(value);
            } else if (r.axisPair) {
                mpf[0] = mpf[1] = mpf[2] = kNoFactor;
                st.FormulaFactors[4] = int16_t(r.commonRing);
                caption = QStringLiteral("LA") + RingSuffix(r.commonRing) + QStringLiteral("/LM") +
                          RingSuffix(r.commonRing) + u' ' + T(value);
            } else if (r.length <= 12 && MentionsAxis(text)) {
                value = st.ManualPointPosition;
                caption = text + u' ' + T(value);
                st.FormulaFactors[4] = int16_t(A.ring);
            } else if (r.length == 7) {
                const Term& B = r.terms[1];
                QString xPart = A.ring == RingPMC   ? Glyph(engine::MC) + u'p'
                                : A.ring == RingPAS ? QStringLiteral("ASp")
                                : A.ring == RingPMO ? QStringLiteral("pMO")
                                                    : GR(A);
                mpf[2] = r.op1 == u'/' ? kOpMidpoint : r.op1 == u'+' ? kOpSum : kOpDifference;
                caption = xPart + r.op1 + GR(B) + u' ' + T(value);
            } else if (r.length == 11) {
                caption = GR(A) + r.op1 + GR(r.terms[1]) + r.op2 + GR(r.terms[2]) + u' ' + T(value);
            } else if (r.length == 12) {
                caption = GR(A) + QStringLiteral("/") + GR(r.terms[1]) + QStringLiteral("//") +
                          GR(r.terms[2]) + u' ' + T(value);
            } else if (r.length == 15) {
                caption = GR(A) + r.op1 + GR(r.terms[1]) + r.op2 + GR(r.terms[2]) + r.op3 +
                          GR(r.terms[3]) + u' ' + T(value);
            } else {
                caption = GR(A) + r.op1 + GR(r.terms[1]) + QStringLiteral("//") + GR(r.terms[2]) +
                          r.op3 + GR(r.terms[3]) + u' ' + T(value);
            }
            st.ManualPointPosition = value;
        }
    }

    if (!plainPoint) {
        for (int i = 0; i < 4; ++i) st.FormulaFactors[i] = int16_t(rings[i]);
        if (negated) {
            caption = u'(' + caption.section(u' ', 0, 0) + u')';
            st.ManualPointPosition = Angle(kCircle - Wrap(st.ManualPointPosition));
            view.txtCalculate = engine::FormatDegMinRounded(st.ManualPointPosition);
            caption += u' ' + T(st.ManualPointPosition);
        } else {
            view.txtCalculate = engine::FormatDegMin(st.ManualPointPosition);
        }
        view.lblCalculate = caption;
    }
    PublishManual(env);
    view.lblManualToolTip = ManualToolTip(st, view);
    if (evaluated.contains(u"LA") || evaluated.contains(u"LM")) {
        view.txtResult = view.txtFormula;
        view.ResultShowsFormula = true;
    }
}

}  // namespace

void CalcFormula(const FormulaEnv& env) {
    // A text that does not give a point publishes nothing: the manual point keeps its
    // position, its factors and the circle it is drawn on (the evaluator has shown
    // its message where the text was unreadable).
    FormulaState& st = env.state;
    const Angle position = st.ManualPointPosition;
    const auto factors = st.ManualPointFactors;
    const auto rings = st.FormulaFactors;
    const bool earlier = env.view.ManualPointPublished;
    env.view.ManualPointPublished = false;
    RunCalcFormula(env);
    if (!env.view.ManualPointPublished) {
        st.ManualPointPosition = position;
        st.ManualPointFactors = factors;
        st.FormulaFactors = rings;
    }
    env.view.ManualPointPublished = env.view.ManualPointPublished || earlier;
}

}  // namespace formula
