#include "formula/composed.h"

#include "engine/digits.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulabox.h"
#include "formula/formulacore.h"
#include "formula/notation.h"
#include "store/lookups.h"

namespace formula {

using namespace core;

namespace {
QString G(int f) { return engine::FactorGlyph(engine::Names(), f); }
QString RG(int ring) {
    const auto& g = engine::Names().RingGlyphs;
    return ring >= 0 && ring < int(g.size()) ? g[ring] : QString();
}
bool ValidFactor(int f) { return engine::ValidFactor(f); }
}  // namespace

ComposeResult ComposePicturePoint(const FormulaEnv& env, int set, int kind, int a, int b, int c) {
    ComposeResult out;
    if (set < 0 || set > 2 || kind < 0 || kind > 2 || !ValidFactor(a) || !ValidFactor(b)) return out;
    if (kind != 0 && !ValidFactor(c)) return out;
    const auto& pos = env.chart.ChartPositions[set];
    auto& v = env.state.ComposedPointValues[set][kind];
    v[0] = pos[a];
    v[1] = pos[b];
    QString formula;
    if (kind == 0) {
        v[2] = Mid(v[0], v[1]);
        formula = G(a) + u'/' + G(b);
    } else if (kind == 1) {
        v[2] = Pic(v[0], v[1], pos[c]);
        out.showMidpointGlyph = true;
        formula = G(a) + u'+' + G(b) + u'-' + G(c);
    } else {
        v[2] = Mid(Mid(v[0], v[1]), pos[c]);
        formula = G(a) + u'/' + G(b) + QStringLiteral("//") + G(c);
    }
    out.done = true;
    out.toolTip = formula + u' ' + engine::FormatPosTriple(v[2]);
    if (v[0] != v[1] || kind != 0) {
        out.placeGlyph = true;
        out.request = {kind + 1, a, b, c, v[2], set};
        return out;
    }
    // A midpoint of two coinciding positions is the factor itself.
    out.request = {0, a, 0, 0, pos[a], set};
    out.result = engine::Names().FactorNames[0][a] + QStringLiteral("\r\n") +
                 store::LookupFormulaMeaning(0, a + 1, 0, 0);
    return out;
}

ComposeResult ComposeCrossMidpoint(const FormulaEnv& env, int kind, int a, int b) {
    ComposeResult out;
    if (kind < 0 || kind > 2 || !ValidFactor(a) || !ValidFactor(b)) return out;
    static const struct { int ringA, ringB, mode, ring; } kKinds[] = {{1, 0, 6, 0}, {2, 0, 6, 2}, {1, 2, 4, 0}};
    const auto& k = kKinds[kind];
    auto& x = env.state.CrossMidpointValues[kind];
    x[0] = env.chart.ChartPositions[k.ringA][a];
    x[1] = env.chart.ChartPositions[k.ringB][b];
    x[2] = Mid(x[0], x[1]);
    out.done = true;
    out.placeGlyph = true;
    out.toolTip = G(a) + RG(k.ringA) + u'/' + G(b) + RG(k.ringB) + u' ' + engine::FormatPosTriple(x[2]);
    out.request = {k.mode, a, b, 0, x[2], k.ring};
    return out;
}

FormulaFactorsRead SetFactorsFromFormula(const FormulaEnv& env, int index, int source) {
    FormulaFactorsRead out;
    QString text;
    if (source == 2) {
        if (index < 0 || index >= kFormulaStars) return out;
        text = env.state.FormulaStarTexts[index];
    } else if (source == 0) {
        if (index == 99) {
            env.view.imgStarManual = false;
            text = env.view.txtFormula;
        } else {
            if (index < 0 || index >= kPointSlots) return out;
            env.view.imgStarO[index] = false;
            text = env.state.UserPointFormulas[index];
        }
    } else {
        if (index < 0 || index >= kPointSlots) return out;
        text = env.state.SpecialPointFormulas[index];
    }
    if (text.isEmpty() || text.at(0) == u'-' || engine::IsDigit(text.at(0))) return out;
    if (text.size() == 7 && (text.at(3) == u'+' || text.at(3) == u'-')) {
        const QChar letter = text.at(2);
        text = text.at(3) == u'+' ? text + QStringLiteral("-AR") + letter
                                  : QStringLiteral("AR") + letter + u'+' + text;
    }
    const TermRules rules{false, PNone};
    Term t[3];
    if (text.size() == 7 && text.at(3) == u'/') {
        if (ReadTerm(env.chart, text, 0, rules, t[0]) != TermError::None) return out;
        if (ReadTerm(env.chart, text, 4, rules, t[1]) != TermError::None) return out;
        if (t[0].ring != t[1].ring) return out;
        out.kind = 0;
    } else if (text.size() == 11 && text.at(3) == u'+' && text.at(7) == u'-') {
        for (int i = 0; i < 3; ++i)
            if (ReadTerm(env.chart, text, i * 4, rules, t[i]) != TermError::None) return out;
        if (t[0].ring != t[1].ring && t[0].ring != t[2].ring) return out;
        out.kind = 1;
        out.c = t[2].factor;
    } else {
        return out;
    }
    if (source == 2) env.view.imgStarSpacial[index] = false;
    out.ok = true;
    out.ring = t[0].ring;
    out.a = t[0].factor;
    out.b = t[1].factor;
    out.text = text;
    return out;
}

FormulaStarResult PlaceFormulaStar(const FormulaEnv& env, int i, const QString& text, int /*ring*/) {
    FormulaStarResult out;
    if (i < 0 || i >= kFormulaStars) return out;
    if (text.isEmpty()) {
        env.view.imgStarSpacial[i] = false;
        return out;
    }
    if (i > 2) {
        env.state.FormulaStarTexts[i] = text;
        env.state.FormulaStarValues[i] = EvalFormulaTextQuiet(env, text);
        env.view.imgStarSpacial[i] = true;
        out.shown = true;
        return out;
    }
    // A bracket text of a shape the grammar does not know places no star (its
    // value would read 0 degrees).
    Angle value = kNoValue;
    if (text.startsWith(u'[')) {
        const BracketOutcome o = EvaluateBracket(env, text, false);
        if (o.ok) value = o.value;
    } else {
        value = EvalFormulaTextQuiet(env, text);
    }
    env.state.FormulaStarValues[i] = value;
    if (value == kNoValue) {
        env.view.imgStarSpacial[i] = false;
        return out;
    }
    env.view.imgStarSpacial[i] = true;
    env.view.txtResult = env.state.FormulaStarTexts[i];
    out.shown = true;
    out.listHits = true;
    out.request = {i + 30, kNoFactor, kNoFactor, i, value, 0};
    return out;
}

}  // namespace formula
