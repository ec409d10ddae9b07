/*
 * Turns the selected or typed points of the formula tools into meaning texts and hit requests.
 * ShowManualPointMeaning reads the factor slots and returns its decisions in a ManualMeaning,
 * leaving state and view as they are. ShowSpecialPointHits does write: it recalculates a stored
 * position, clears the result text and hands back a request. The remaining functions choose the
 * multi formula text, convert a typed degree and fill the special formula slots.
 */
#include "formula/manualpoint.h"

#include "engine/digits.h"
#include "engine/nametables.h"
#include "formula/formulacore.h"
#include "formula/notation.h"
#include "store/lookups.h"

namespace formula {

using namespace core;

namespace {

const QString kCrlf = QStringLiteral("\r\n");

// Must hold before Name is called, which indexes the table without a check.
bool Named(int f) { return f >= 0 && f < int(engine::Names().FactorNames[0].size()); }
QString Name(int f) { return engine::Names().FactorNames[0][size_t(f)]; }

}  // namespace

// The open dial tool takes precedence; the stored text is used only without one.
QString CurrentMultiFormula(const FormulaState& state, const QString& stored) {
    return state.DialToolOpenItems ? state.DialToolOpenItems->MultiFormula() : MultiFormulaText(stored);
}

ManualMeaning ShowManualPointMeaning(const FormulaState& state, const FormulaView& view,
                                     const QString& multiFormula) {
    ManualMeaning out;
    const auto& m = state.ManualPointFactors;
    const Angle P = state.ManualPointPosition;
    const int R = state.FormulaFactors[0];
    // A later call replaces the earlier request, so the last one made before the return counts.
    auto request = [&](int mode, int a, int b, int c) { out.hits = HitRequest{mode, a, b, c, P, R}; };
    const QString& tip = view.lblManualToolTip;
    const bool multi = tip.startsWith(u'[') || tip.startsWith(u"Multi");
    for (int f : m)
        if (f < 0 || f > kOpDifference) return out;   // nothing is shown for a damaged slot
    out.ok = true;
    out.toListing = true;
    if (m[2] < kNoFactor) {
        if (!Named(m[0]) || !Named(m[1])) return out;
        // Three zeros do not count as a picture; they fall through to the multi formula or the
        // plain point below.
        if (m[0] != 0 || m[1] != 0 || m[2] != 0) {
            request(8, m[0], m[1], m[2]);
            out.writeResult = true;
            // The lookups take factor numbers from 1, hence the + 1. The midpoint case at the end
            // passes 0 as third number to say that there is none.
            out.result = Name(m[0]) + u'.' + Name(m[1]) + u'.' + Name(m[2]) + kCrlf +
                         store::LookupFormulaMeaning(2, m[0] + 1, m[1] + 1, m[2] + 1);
            // Factor 0 in the fourth slot counts as not set. The special meaning is appended to
            // the ordinary one, and only if there is a text.
            if (m[3] > 0 && m[3] < kNoFactor) {
                const QString special = store::LookupSpecialMeaning(m[0] + 1, m[1] + 1, m[2] + 1, m[3] + 1);
                if (!special.isEmpty())
                    out.result += kCrlf + kCrlf + Name(m[0]) + u'.' + Name(m[1]) + u'.' + Name(m[2]) + u'.' +
                                  Name(m[3]) + kCrlf + special + kCrlf + kCrlf;
            }
            return out;
        }
        out.writeResult = true;
        request(11, m[0], m[1], m[2]);
        if (multi) {
            if (!view.txtFormula.isEmpty()) {
                out.result = view.txtFormula;
                out.toListing = false;   // the routine ends here
                return out;
            }
            out.result = multiFormula;
        } else {
            // Replaces the request made just before, which stands only for a multi formula.
            request(9, m[0], m[1], m[2]);
        }
        return out;
    }
    if (m[0] == kNoFactor && m[1] == kNoFactor) {
        if (multi) {
            request(11, m[0], m[1], m[2]);
            out.writeResult = true;
            out.result = multiFormula;
        } else if (tip.contains(u"LA") || tip.contains(u"LM")) {
            // The result is not written in this case; only the hits are requested.
            request(8, m[0], m[1], m[1]);
        } else {
            request(9, m[0], m[1], m[1]);
            out.writeResult = true;
        }
        return out;
    }
    // The request is made before the names are checked, so an unnamed factor still gets its hits,
    // just no text. The three-factor case checks first and then returns neither.
    request(7, m[0], m[1], m[1]);
    if (!Named(m[0]) || !Named(m[1])) return out;
    out.writeResult = true;
    out.result = Name(m[0]) + u'/' + Name(m[1]) + kCrlf + store::LookupFormulaMeaning(2, m[0] + 1, m[1] + 1, 0);
    return out;
}

std::optional<HitRequest> ShowSpecialPointHits(const FormulaEnv& env, int i) {
    if (i < 0 || i >= kPointSlots) return std::nullopt;
    FormulaState& st = env.state;
    const QString& f = st.SpecialPointFormulas[size_t(i)];
    const auto& cp = env.chart.ChartPositions;
    const Angle SOt = cp[1][engine::SU], SOr = cp[0][engine::SU], SOv = cp[2][engine::SU];
    const Angle JUt = cp[1][engine::JU], MAt = cp[1][engine::MA];
    const Angle NOr = cp[0][engine::NO], NOt = cp[1][engine::NO];
    const Angle CUr = cp[0][engine::CU], CUt = cp[1][engine::CU];
    const Angle LAr = env.chart.LocalAxes[0][2], LAt = env.chart.LocalAxes[1][2];
    // The extra circle keeps the sum from going negative: 10 + 20 - 100 = -70 degrees becomes 290.
    auto wrap = [](int64_t a, int64_t b, int64_t c) { return Wrap(a + b - c + kCircle); };
    static const QStringList kTeam = {
        QStringLiteral("SOt/LAt//NOr+CUr-LAteam"), QStringLiteral("SOt/LAt//NOr+CUr-LAt"),
        QStringLiteral("SOt/LAt//NOr+CUr-LAr"),    QStringLiteral("SOt/LAr//NOr+CUr-LAr"),
        QStringLiteral("SOt/LAt//NOt+CUt-LAt"),    QStringLiteral("SOt/LAt//NOt+CUt-LAteam"),
        QStringLiteral("NOr+CUr-LAteam")};
    // Starts from the stored position, so a formula that matches none of the texts below keeps its
    // value.
    Angle value = st.SpecialPointPositions[size_t(i)];
    if (kTeam.contains(f)) value = EvalFormulaText(env, f);
    else if (f == u"SOt/JUt") value = Mid(SOt, JUt);
    else if (f == u"MAt/JUt") value = Mid(MAt, JUt);
    else if (f == u"SOt/LAt") value = Mid(SOt, LAt);
    else if (f == u"SOt/SOr") value = Mid(SOt, SOr);
    else if (f == u"SOr/SOv") value = Mid(SOr, SOv);
    else if (f == u"SOt+SOr-LAr") value = wrap(SOt, SOr, LAr);
    else if (f == u"SOt+SOr-LAt") value = wrap(SOt, SOr, LAt);
    else if (f == u"SOt+SOv-LAr") value = wrap(SOt, SOv, LAr);
    else if (f == u"SOt+SOv-LAt") value = wrap(SOt, SOv, LAt);
    else if (f == u"NOr+CUr-LAr") value = wrap(NOr, CUr, LAr);
    else if (f == u"NOt+CUt-LAt") value = wrap(NOt, CUt, LAt);
    st.SpecialPointPositions[size_t(i)] = value;
    env.view.txtResult.clear();
    return HitRequest{i + 300, kNoFactor, kNoFactor, kNoFactor, value, 0};
}

// Accepts whole degrees or degrees:minutes and returns seconds of arc. "12:30" gives 12 * 3600 +
// 30 * 60 = 45000. Minutes are not limited to 59: "10:90" gives 41400, the same as 11:30. If
// either part can't be parsed, there is no value.
std::optional<Angle> TypedDegree(const QString& typed) {
    const QString text = engine::AsciiDigits(typed);
    int64_t deg = 0, min = 0;
    const int colon = int(text.indexOf(u':'));
    if (colon >= 0) {
        if (!ParseWholeNumber(text.left(colon), deg) || !ParseWholeNumber(text.mid(colon + 1), min)) return std::nullopt;
    } else if (!ParseWholeNumber(text, deg)) {
        return std::nullopt;
    }
    return Wrap(deg * 3600 + min * 60);
}

// Slot 9 holds the name of a set. If there is one, loading is left to loadSet, whose result is not
// used, and without a loader the state stays as it is. Otherwise the slots get their defaults and
// ring 2.
void LoadSpecialFormulaSet(FormulaState& state, const std::function<bool(const QString& name)>& loadSet) {
    if (!state.SpecialPointFormulas[9].isEmpty()) {
        if (loadSet) loadSet(state.SpecialPointFormulas[9]);
        return;
    }
    const FormulaState defaults;
    for (int i = 0; i < kPointSlots; ++i) {
        state.SpecialPointFormulas[size_t(i)] = defaults.SpecialPointFormulas[size_t(i)];
        state.SpecialPointRings[size_t(i)] = 2;
    }
    // Has to follow the loop, which may copy a default into this slot. Once the name is set, the
    // next call takes the loadSet path.
    state.SpecialPointFormulas[9] = QStringLiteral("สมการ Spacial");
}

}  // namespace formula
