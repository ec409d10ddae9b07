#include "formula/formulapoints.h"

#include "engine/digits.h"
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/dialtoolitems.h"
#include "formula/formulabox.h"
#include "formula/formulacore.h"
#include "formula/notation.h"
#include "store/lookups.h"

namespace formula {

using namespace core;

namespace {

QString T(Angle v) { return engine::FormatPosTriple(v); }
QString RingGlyph(int ring) {
    const auto& g = engine::Names().RingGlyphs;
    return ring >= 0 && ring < int(g.size()) ? g[ring] : QString();
}
using engine::IsDigit;

void PlaceUserPoint(const FormulaEnv& env, int slot, Angle pos) {
    env.state.UserPointPositions[slot] = pos;
    env.view.imgStarO[slot] = env.state.UserPointsShown;
}

void PlaceSpecialStarLabel(const FormulaEnv& env, int i, Angle value) {
    env.state.SpecialPointPositions[i] = value;
    env.view.lblStarSpacial[i] = value != 0;
}

// The LA/LM pair of the two-term shape: its caption and the wheel ring of its point.
void PublishAxisPair(const FormulaEnv& env, int ring, Angle value) {
    env.view.lblCalculate = QStringLiteral("LA") + RingGlyph(ring) + QStringLiteral("/LM") +
                            RingGlyph(ring) + u' ' + T(value);
    env.state.FormulaFactors[4] = int16_t(ring);
}

// The axis texts LAR, LAT, LMR, LMT; false for anything else.
bool AxisText(const engine::ChartState& chart, const QString& text, Angle& value, QString& label) {
    static const struct { const char16_t* upper; const char16_t* label; int ring, k; } kAxes[] = {
        {u"LAR", u"LAr", 0, 2}, {u"LAT", u"LAt", 1, 2}, {u"LMR", u"LMr", 0, 1}, {u"LMT", u"LMt", 1, 1}};
    const QString u = text.toUpper();
    for (const auto& a : kAxes) {
        if (u == QStringView(a.upper)) {
            value = chart.LocalAxes[a.ring][a.k];
            label = QString::fromUtf16(a.label);
            return true;
        }
    }
    return false;
}

// Place texts ("LA " or "LM " and a place, longer than 10 characters) and the team
// place texts. Sets the value and the caption; false for other texts.
bool PlaceText(const FormulaEnv& env, const QString& text, Angle& value, QString& caption) {
    const QString head = text.left(3).toUpper();
    auto local = [&env](int kind, const QString& place) {
        return env.services.LocalPointFromText ? env.services.LocalPointFromText(kind, place) : 0;
    };
    if ((head == u"LA " || head == u"LM ") && text.size() > 10) {
        value = local(head == u"LA " ? 1 : 0, text.mid(3));
        caption = text + u' ' + T(value);
        return true;
    }
    const QString team = text.trimmed().toUpper();
    if (team == u"LA TEAM" || team == u"LM TEAM") {
        EnsureTeamPlace(env);
        const bool asc = team == u"LA TEAM";
        value = local(asc ? 1 : 0, env.state.DialToolFormulaText);
        caption = (asc ? QStringLiteral("LA Team") : QStringLiteral("LM Team")) + T(value);
        return true;
    }
    return false;
}

}  // namespace

void EnsureTeamPlace(const FormulaEnv& env) {
    if (!env.state.DialToolFormulaText.isEmpty() || !env.services.RegGetString) return;
    const QString stored = env.services.RegGetString(QStringLiteral("DialToolFormula"));
    if (stored != u"Error") env.state.DialToolFormulaText = DialToolItems::Read(stored).formula;
}

StoredDegrees StoredPointDegrees(const QString& input, Angle& position) {
    QString s = engine::AsciiDigits(input);
    const int blank = int(s.indexOf(u' '));
    if (blank >= 0) s = s.left(blank);
    s.replace(u':', u'.');
    // A third part (12.30.15) is ignored: the number ends at the second dot.
    const int secondDot = int(s.indexOf(u'.', s.indexOf(u'.') + 1));
    if (s.indexOf(u'.') >= 0 && secondDot > 0) s.truncate(secondDot);
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok) return StoredDegrees::NotNumber;
    if (v > 360) return StoredDegrees::Above360;
    if (!(v > 0)) return StoredDegrees::NotPositive;
    const QStringList parts = s.split(u'.');
    int64_t deg = 0, min = 0;
    if (parts.size() == 1) deg = int64_t(v);  // whole degrees of the number as read
    else if (!ParseWholeNumber(parts.value(0), deg)) deg = 0;
    if (parts.size() > 1 && !ParseWholeNumber(parts.value(1), min)) min = 0;
    position = Wrap(deg * 3600 + min * 60);
    return StoredDegrees::Position;
}

bool FixedPatternValue(const engine::ChartState& chart, const QString& p, Angle& value, int& ring) {
    const auto& cp = chart.ChartPositions;
    const Angle SOt = cp[1][engine::SU], SOr = cp[0][engine::SU], SOv = cp[2][engine::SU];
    const Angle NOr = cp[0][engine::NO], NOt = cp[1][engine::NO];
    const Angle CUr = cp[0][engine::CU], CUt = cp[1][engine::CU];
    const Angle LAr = chart.LocalAxes[0][2], LAt = chart.LocalAxes[1][2];
    // The inner midpoint is rounded; the outer one enters the sum unrounded.
    auto team = [](Angle s, Angle la, Angle no, Angle cu, Angle minus) {
        Angle inner = Mid(s, la);
        return Wrap(engine::RoundHalfEven64(engine::Midpoint(inner, no) + double(cu) - minus) + kCircle);
    };
    auto sum = [](int64_t v) { return Wrap(v + kCircle); };
    ring = 1;
    if (p == u"SOt/LAt//NOr+CUr-LAt") value = team(SOt, LAt, NOr, CUr, LAt);
    else if (p == u"SOt/LAt//NOr+CUr-LAr") value = team(SOt, LAt, NOr, CUr, LAr);
    else if (p == u"SOt/LAr//NOr+CUr-LAr") value = team(SOt, LAr, NOr, CUr, LAr);
    else if (p == u"SOt/LAt//NOt+CUt-LAt") value = team(SOt, LAt, NOt, CUt, LAt);
    else if (p == u"SOt/LAt") value = Mid(SOt, LAt);
    else if (p == u"SOt/LAr") value = Mid(SOt, LAr);
    else if (p == u"SOt+SOr-LAr") value = sum(int64_t(SOt) + SOr - LAr);
    else if (p == u"SOt+SOr-LAt") value = sum(int64_t(SOt) + SOr - LAt);
    else if (p == u"SOt+SOv-LAr") value = sum(int64_t(SOt) + SOv - LAr), ring = 2;
    else if (p == u"SOt+SOv-LAt") value = sum(int64_t(SOt) + SOv - LAt);
    else if (p == u"NOr+CUr-LAr") value = sum(int64_t(NOr) + CUr - LAr), ring = 0;
    else if (p == u"NOt+CUt-LAt") value = sum(int64_t(NOt) + CUt - LAt), ring = 0;
    else return false;
    return true;
}

namespace {
// Forgets a slot's reported text once the slot holds another one.
void ForgetChangedReport(QString& reported, const QString& text) {
    if (reported != text) reported.clear();
}

// A point's bracket formula, read quietly; a text that cannot be evaluated keeps
// the point where it was and is reported once per slot and text.
template <typename Place>
bool PointBracket(const FormulaEnv& env, const QString& text, int slot, QString& reported, Place place) {
    const BracketOutcome o = EvaluateBracket(env, text, false);
    if (!o.ok) {
        if (reported != text) {
            reported = text;
            if (o.shapeKnown) env.state.PointReports << o.messages;
            else env.state.PointReports << UnknownBracketMessage(text);
        }
        return false;
    }
    reported.clear();
    place(env, slot, o.value);
    return true;
}
}  // namespace

QStringList TakePointReports(FormulaState& state) {
    QStringList out;
    out.swap(state.PointReports);
    return out;
}

bool EvalUserPointBracket(const FormulaEnv& env, const QString& text, int slot) {
    if (slot < 0 || slot >= kPointSlots) return false;
    return PointBracket(env, text, slot, env.state.UserPointReported[slot], PlaceUserPoint);
}

bool EvalSpecialPointBracket(const FormulaEnv& env, const QString& text, int i) {
    if (i < 0 || i >= kPointSlots) return false;
    return PointBracket(env, text, i, env.state.SpecialPointReported[i], PlaceSpecialStarLabel);
}

void CalcSpecialPoint(const FormulaEnv& env, int i) {
    if (i < 0 || i >= kPointSlots) return;
    if (!env.state.StartupDone || !env.view.lblStarSpacial[i]) return;
    QString text = engine::AsciiDigits(env.state.SpecialPointFormulas[i]);
    ForgetChangedReport(env.state.SpecialPointReported[i], text);
    if (text.startsWith(u'[')) {
        EvalSpecialPointBracket(env, text, i);
        return;
    }
    Angle value = 0;
    bool negated = false;
    if (const int teamRing = BoxTeamTextRing(text); teamRing >= 0) {
        value = EvalFormulaText(env, text);
        env.view.lblCalculate = text + u' ' + T(value);
        env.state.FormulaFactors[4] = int16_t(teamRing);
    } else {
        negated = StripNegation(text);
        QString caption;
        if (!text.isEmpty() && IsDigit(text.at(0))) {
            Angle v = 0;
            const StoredDegrees kind = StoredPointDegrees(text, v);
            if (kind == StoredDegrees::NotNumber || kind == StoredDegrees::Above360) return;
            if (kind == StoredDegrees::Position) {
                // The mark is not applied to a degree value.
                PlaceSpecialStarLabel(env, i, v);
                return;
            }
        }
        if (AxisText(env.chart, text, value, caption)) {
            env.view.lblCalculate = caption + u' ' + T(value);
            env.state.FormulaFactors[4] = 0;
        } else if (PlaceText(env, text, value, caption)) {
            if (!caption.startsWith(u"LA Team") && !caption.startsWith(u"LM Team"))
                caption = env.state.SpecialPointFormulas[i] + u' ' + T(value);
            env.view.lblCalculate = caption;
            env.state.FormulaFactors[4] = 0;
        } else {
            const PictureResult r = EvaluatePicture(env.chart, text, kSpecialPointProfile);
            if (r.failure != Failure::None) return;
            value = r.value;
            if (r.axisPair) PublishAxisPair(env, r.commonRing, value);
        }
    }
    value = Wrap(value);
    if (negated) value = Angle(kCircle - value);
    PlaceSpecialStarLabel(env, i, value);
}

void EvalSpecialPattern(const FormulaEnv& env, int slot) {
    if (slot < 0 || slot >= kPointSlots) return;
    env.view.imgStarO[slot] = false;
    if (env.state.UserPointKinds[slot] == 0) return;
    const QString p = env.state.UserPointFormulas[slot].mid(2).trimmed();
    Angle value = 0;
    int ring = 0;
    if (FixedPatternValue(env.chart, p, value, ring)) {
        env.view.lblCalculate = p + u' ' + T(value);
        env.state.FormulaFactors[4] = int16_t(ring);
    } else {
        if (p.size() != 7 && p.size() != 11) return;
        const PictureResult r = EvaluatePicture(env.chart, p, kPatternProfile);
        if (r.failure != Failure::None) return;
        value = r.value;
        if (r.axisPair) PublishAxisPair(env, r.commonRing, value);
    }
    env.view.txtCalculate = engine::FormatDegMin(value);
    PlaceUserPoint(env, slot, value);
}

void LoadStoredUserPoints(FormulaState& state, const std::array<QString, 10>& texts,
                          const std::array<int, kPointSlots>& kinds, const std::array<int, kPointSlots>& rings) {
    for (int i = 0; i < 10; ++i) state.UserPointFormulas[size_t(i)] = texts[size_t(i)];
    for (int i = 0; i < kPointSlots; ++i) {
        // Kept within the 16-bit tables without changing what a value means: a large
        // stored number must not wrap to 0 (off) or to a circle it does not name.
        state.UserPointKinds[size_t(i)] = kinds[size_t(i)] != 0 ? 1 : 0;
        const int ring = rings[size_t(i)];
        state.UserPointRings[size_t(i)] = int16_t(ring == 0 || ring == 1 ? ring : 2);
    }
}

void CalcUserPoint(const FormulaEnv& env, int slot) {
    if (slot < 0 || slot >= kPointSlots) return;
    if (!env.state.StartupDone || !env.view.imgStarO[slot]) return;
    env.view.imgStarO[slot] = false;
    if (env.state.UserPointKinds[slot] == 0) return;
    QString text = engine::AsciiDigits(env.state.UserPointFormulas[slot]);
    ForgetChangedReport(env.state.UserPointReported[slot], text);
    // An enabled slot with an empty text shows nothing.
    if (text.isEmpty()) return;
    if (text.startsWith(u'[')) {
        EvalUserPointBracket(env, text, slot);
        return;
    }
    if (text.at(0).toUpper() == u'F') {
        EvalSpecialPattern(env, slot);
        return;
    }
    if (IsDigit(text.at(0))) {
        Angle v = 0;
        const StoredDegrees kind = StoredPointDegrees(text, v);
        if (kind == StoredDegrees::Above360) return;
        if (kind == StoredDegrees::Position) {
            PlaceUserPoint(env, slot, v);
            return;
        }
    }
    Angle value = 0;
    QString caption;
    bool negated = false;
    if (AxisText(env.chart, text, value, caption)) {
        env.view.lblCalculate = caption + u' ' + T(value);
        env.state.FormulaFactors[4] = 0;
    } else if (PlaceText(env, text, value, caption)) {
        env.view.lblCalculate = caption;
        env.state.FormulaFactors[4] = 0;
    } else {
        negated = StripNegation(text);
        const PictureResult r = EvaluatePicture(env.chart, text, kUserPointProfile);
        if (r.failure != Failure::None) return;
        value = r.value;
        if (r.axisPair) PublishAxisPair(env, r.commonRing, value);
    }
    if (negated) {
        value = Angle(kCircle - Wrap(value));
        env.view.txtCalculate = engine::FormatDegMinRounded(value);
    } else {
        env.view.txtCalculate = engine::FormatDegMin(value);
    }
    PlaceUserPoint(env, slot, value);
}

}  // namespace formula

namespace formula {

UserPointHits ShowUserPointHits(const FormulaEnv& env, int slot) {
    UserPointHits out;
    FormulaState& st = env.state;
    if (slot >= 10 && slot < kUserPointSlots) {
        out.request = true;
        out.hits = {slot + 100, kNoFactor, kNoFactor, slot, st.UserPointPositions[slot], 0};
        return out;
    }
    if (slot < 0 || slot >= kPointSlots) return out;
    QString text = engine::AsciiDigits(st.UserPointFormulas[slot]);
    if (text.isEmpty()) return out;
    auto named = [&](Angle pos, int mode) {
        st.UserPointPositions[slot] = pos;
        out.request = true;
        out.hits = {mode, kNoFactor, kNoFactor, kNoFactor, pos, 0};
        out.writeResult = true;  // emptied
    };
    Angle value = 0;
    QString caption;
    if (text.startsWith(u'[')) {
        named(st.UserPointPositions[slot], slot + 200);
        out.writeResult = false;
        return out;
    }
    if (text.at(0).toUpper() == u'F') {
        int ring = 0;
        if (!FixedPatternValue(env.chart, text.mid(2).trimmed(), value, ring)) value = st.UserPointPositions[slot];
        named(value, slot + 200);
        return out;
    }
    if (IsDigit(text.at(0))) {
        // Every degree form the wheel accepts is listed, with or without a label.
        const StoredDegrees kind = StoredPointDegrees(text, value);
        if (kind == StoredDegrees::Position) {
            named(value, 9);
            return out;
        }
        if (kind == StoredDegrees::Above360) return out;
    }
    if (AxisText(env.chart, text, value, caption) || PlaceText(env, text, value, caption)) {
        named(value, slot + 200);
        return out;
    }
    const bool negated = StripNegation(text);
    const PictureResult r = EvaluatePicture(env.chart, text, kUserPointProfile);
    if (r.failure != Failure::None) return out;
    // Single terms, progressed terms and the four-term sums are not listed.
    if (r.length == 3) return out;
    for (int i = 0; i < r.termCount; ++i)
        if (r.terms[i].ring > RingDirected) return out;
    if (r.length == 15 && r.op1 != u'/' && r.op3 != u'/') return out;
    value = r.value;
    if (negated) {
        value = Angle(kCircle - Wrap(value));
        env.view.txtCalculate = engine::FormatDegMinRounded(value);
    } else {
        env.view.txtCalculate = engine::FormatDegMin(value);
    }
    st.UserPointPositions[slot] = value;
    // An axis term has no factor: it is passed and named as none.
    std::array<int, 4> f{kNoFactor, kNoFactor, kNoFactor, kNoFactor};
    bool axis = r.axisPair;  // the LA/LM pair names no factor either
    for (int i = 0; i < r.termCount; ++i) {
        if (r.terms[i].factor >= 0) f[i] = r.terms[i].factor;
        else axis = true;
    }
    const auto& names = engine::Names().FactorNames[0];
    auto name = [&names](int factor) { return factor >= 0 && factor < 23 ? names[factor] : QString(); };
    const QString crlf = QStringLiteral("\r\n");
    out.request = true;
    out.toListing = true;
    if (r.length == 7) {
        out.hits = {slot + 100, f[0], f[1], slot, value, 0};
        if (!axis) {
            out.writeResult = true;
            out.result = name(f[0]) + u'/' + name(f[1]) + crlf +
                         store::LookupFormulaMeaning(2, f[0] + 1, f[1] + 1, 0);
        }
        return out;
    }
    out.hits = {slot + 100, f[0], f[1], f[2], value, 0};
    if (!axis && (f[0] != 0 || f[1] != 0 || f[2] != 0)) {
        out.writeResult = true;
        out.result = name(f[0]) + u'.' + name(f[1]) + u'.' + name(f[2]) + crlf +
                     store::LookupFormulaMeaning(2, f[0] + 1, f[1] + 1, f[2] + 1);
        if (r.termCount == 4 && f[3] > 0) {
            const QString special = store::LookupSpecialMeaning(f[0] + 1, f[1] + 1, f[2] + 1, f[3] + 1);
            if (!special.isEmpty())
                out.result += crlf + crlf + name(f[0]) + u'.' + name(f[1]) + u'.' + name(f[2]) + u'.' +
                              name(f[3]) + crlf + special;
        }
    }
    return out;
}

}  // namespace formula
