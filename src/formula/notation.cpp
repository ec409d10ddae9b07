#include "formula/notation.h"

#include "engine/digits.h"
#include "engine/angles.h"

namespace formula {

using namespace core;

QString MessageBadShape() { return QStringLiteral("สมการดาวผิดพลาด !"); }
QString MessageBadPair() { return QStringLiteral("สมการดาวผิดพลาด ! "); }
QString MessageBadTerm(const QString& term) { return QStringLiteral("สมการดาวผิดพลาด ! ") + term; }

Angle TeamAscendant(const FormulaEnv& env) {
    if (!env.services.LocalPointFromText) return 0;
    return env.services.LocalPointFromText(1, env.state.DialToolFormulaText);
}

int BoxTeamTextRing(const QString& text) {
    static const struct { const char16_t* text; int ring; } kTexts[] = {
        {u"SOt/LAt//NOr+CUr-LAteam", 1}, {u"SOt/LAt//NOr+CUr-LAt", 1},
        {u"SOt/LAt//NOr+CUr-LAr", 1},    {u"SOt/LAr//NOr+CUr-LAr", 1},
        {u"SOt/LAt//NOt+CUt-LAt", 1},    {u"SOt/LAt//NOt+CUt-LAteam", 1},
        {u"NOr+CUr-LAteam", 0},
    };
    for (const auto& t : kTexts)
        if (text == QStringView(t.text)) return t.ring;
    return -1;
}

namespace {

// The nine team texts, compared whole and case-sensitively before anything else:
// mid(mid(first transit point, LA), NO + CU - LA) of the named rings, the last one
// the picture alone. kTeam stands for the local ascendant of the dial tool's place.
constexpr int kTeam = -1;
struct TeamText {
    const char16_t* text;
    int first;     // transit factor of the inner midpoint; -1: the picture alone
    int innerLa;   // ring of the inner midpoint's local ascendant
    int pairRing;  // ring of NO and CU
    int minusLa;   // ring of the subtracted local ascendant, or kTeam
};
constexpr TeamText kTeamTexts[] = {
    {u"SOt/LAt//NOr+CUr-LAteam", engine::SU, 1, 0, kTeam},
    {u"SOt/LAt//NOr+CUr-LAt", engine::SU, 1, 0, 1},
    {u"SOt/LAt//NOr+CUr-LAr", engine::SU, 1, 0, 0},
    {u"MOt/LAt//NOr+CUr-LAr", engine::MO, 1, 0, 0},
    {u"MCt/LAt//NOr+CUr-LAr", engine::MC, 1, 0, 0},
    {u"SOt/LAr//NOr+CUr-LAr", engine::SU, 0, 0, 0},
    {u"SOt/LAt//NOt+CUt-LAt", engine::SU, 1, 1, 1},
    {u"SOt/LAt//NOt+CUt-LAteam", engine::SU, 1, 1, kTeam},
    {u"NOr+CUr-LAteam", -1, 0, 0, kTeam},
};

bool TeamTextValue(const FormulaEnv& env, const QString& text, Angle& value) {
    const auto& cp = env.chart.ChartPositions;
    const auto& la = env.chart.LocalAxes;
    for (const TeamText& t : kTeamTexts) {
        if (text != QStringView(t.text)) continue;
        const Angle minus = t.minusLa == kTeam ? TeamAscendant(env) : la[t.minusLa][2];
        const Angle pic = Pic(cp[t.pairRing][engine::NO], cp[t.pairRing][engine::CU], minus);
        value = t.first < 0 ? pic : Mid(Mid(cp[1][t.first], la[t.innerLa][2]), pic);
        return true;
    }
    return false;
}

using engine::IsDigit;

}  // namespace

Angle NotationDegrees(const QString& input) {
    QString s = engine::AsciiDigits(input);
    s.replace(u'.', u':');
    s.replace(u' ', u':');
    const int colon = int(s.indexOf(u':'));
    int64_t degrees = 0, minutes = 0;
    bool ok = false;
    switch (colon) {
    case -1: ok = ParseWholeNumber(s, degrees); break;
    case 1:
    case 2:
    case 3:
        ok = ParseWholeNumber(s.left(colon), degrees) &&
             ParseWholeNumber(s.mid(colon + 1, 2), minutes);
        break;
    default: ok = false; break;
    }
    if (!ok) return 0;
    const int64_t v = degrees * 3600 + minutes * 60;
    return v > std::numeric_limits<Angle>::max() ? 0 : Angle(v);
}

NotationOutcome EvaluateNotation(const FormulaEnv& env, const QString& input) {
    NotationOutcome out;
    if (TeamTextValue(env, input, out.value)) {
        out.ok = true;
        return out;
    }
    QString text = engine::AsciiDigits(input);
    const bool negated = StripNegation(text);
    if (text.isEmpty() || IsDigit(text.at(0))) {
        const int64_t v = NotationDegrees(text);
        out.ok = true;
        out.value = Saturate(negated ? kCircle - v : v);
        return out;
    }

    auto& factors = env.state.FormulaFactors;
    const PictureResult pic = EvaluatePicture(env.chart, text, env.profile ? *env.profile : kNotationProfile);
    if (pic.acceptedLength) factors = {0, 0, 0, 0, 2};
    if (pic.failure != Failure::None) {
        out.failure = pic.failure;
        switch (pic.failure) {
        case Failure::ShapeA: out.message = MessageBadShape(); break;
        case Failure::PairB: out.message = MessageBadPair(); break;
        case Failure::TermC: out.message = MessageBadTerm(pic.badTerm); break;
        default: break;
        }
        return out;
    }
    if (pic.length == 16 && pic.commonRing >= 0) factors[4] = int16_t(pic.commonRing);
    out.ok = true;
    out.value = negated ? Saturate(kCircle - pic.value) : pic.value;
    return out;
}

Angle EvalFormulaText(const FormulaEnv& env, const QString& text) {
    const NotationOutcome o = EvaluateNotation(env, text);
    if (o.ok) return o.value;
    if (!o.message.isEmpty() && env.services.Message) env.services.Message(o.message);
    return 0;
}

Angle EvalFormulaTextQuiet(const FormulaEnv& env, const QString& text) {
    const NotationOutcome o = EvaluateNotation(env, text);
    return o.ok ? o.value : kNoValue;
}

}  // namespace formula
