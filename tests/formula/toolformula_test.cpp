// The dial tool's evaluators: the fixed-shape formula box against the notation's
// evaluator, and the Multi Formula row.
#include "formula_fixture.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulacore.h"
#include "formula/notation.h"
#include "formula/toolformula.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using formula::Angle;
using formula::EvalToolFormula;
using formulatest::Bench;
constexpr Angle kCircle = 1296000;

const QString kShape = QStringLiteral("สมการดาวผิดพลาด !");
QString BadTerm(const char* t) { return QStringLiteral("สมการดาวผิดพลาด ! ") + QLatin1String(t); }

// The ring shared by the terms of a picture text (by their letters), -1 when mixed.
int CommonRing(const QString& text) {
    std::vector<int> at;
    switch (text.size()) {
    case 7: at = {0, 4}; break;
    case 11: at = {0, 4, 8}; break;
    case 12: at = {0, 4, 9}; break;
    case 15: at = {0, 4, 8, 12}; break;
    case 16: at = {0, 4, 9, 13}; break;
    default: return -1;
    }
    int common = -2;
    for (int p : at) {
        const QChar l = text.at(p + 2).toLower();
        const int ring = l == u'r' ? 0 : l == u't' ? 1 : 2;
        if (common == -2) common = ring;
        else if (common != ring) return -1;
    }
    return common;
}

// Every text built from plain terms and the operators of an accepted shape: the
// tool and the notation agree on the value, except A/B-C and A/B+C, where the tool
// rounds the midpoint before C is applied (at most one arc-second apart).
TEST(ToolFormula, AgreesWithNotationOnPlainShapes) {
    Bench b;
    const QStringList terms = {"SUr", "MOr", "MEr", "VEr", "SAr", "JUt", "MAt", "SOt", "ARc", "SUv", "MOd", "cur"};
    const QStringList ops = {"/", "+", "-"};
    QStringList texts;
    for (const QString& a : terms) {
        texts << a;
        for (const QString& o1 : ops)
            for (const QString& bt : terms) {
                texts << a + o1 + bt;
                for (const QString& o2 : {QStringLiteral("+"), QStringLiteral("-")}) {
                    if (o1 == u"-" && o2 == u"+") continue;  // refused by both
                    texts << a + o1 + bt + o2 + QStringLiteral("MAr");
                }
                if (o1 == u"/") texts << a + u'/' + bt + QStringLiteral("//VEr");
            }
    }
    const char* triples[] = {"/+-", "+-+", "++-", "+--", "---", "+++", "+-/", "///", "-/+", "+/-"};
    for (const char* t : triples)
        for (int i = 0; i + 3 < terms.size(); i += 3)
            texts << terms[i] + QChar(t[0]) + terms[i + 1] + QChar(t[1]) + terms[i + 2] + QChar(t[2]) + terms[i + 3];
    for (const QString& l : ops)
        for (const QString& r : ops)
            texts << QStringLiteral("SUr") + l + QStringLiteral("MEr//VEt") + r + QStringLiteral("SAr")
                  << QStringLiteral("MEr") + l + QStringLiteral("VEr//SAr") + r + QStringLiteral("MAr");
    texts << "-SUr/MOr" << "(SUr/MOr)" << "-(MEr+VEr-SAr)" << "-ARc";

    for (const QString& text : texts) {
        const formula::NotationOutcome n = formula::EvaluateNotation(b.env(), text);
        const formula::ToolPoint t = EvalToolFormula(b.chart, text);
        ASSERT_TRUE(n.ok) << text.toStdString();
        ASSERT_TRUE(t.value.has_value()) << text.toStdString() << " " << t.message.toStdString();
        QString bare = text;
        formula::core::StripNegation(bare);
        const bool roundsFirst = bare.size() == 11 && bare.at(3) == u'/';
        if (roundsFirst) {
            const int64_t d = std::abs(int64_t(*t.value) - n.value);
            EXPECT_TRUE(d <= 1 || d == kCircle - 1) << text.toStdString();
        } else {
            EXPECT_EQ(*t.value, n.value) << text.toStdString();
        }
        // The tool marks the common ring of every picture of two or more terms, the
        // notation only that of the four-term midpoint shape.
        std::array<int16_t, 5> expected = b.state.FormulaFactors;
        const int ring = CommonRing(bare);
        if (bare.size() > 3 && ring >= 0) expected[4] = int16_t(ring);
        EXPECT_EQ(*t.formulaFactors, expected) << text.toStdString();
    }
}

// Where the two readings part: what each says, by the rules of the tool.
TEST(ToolFormula, DiffersFromNotationWhereTheToolIsStricter) {
    struct Case {
        const char* text;
        QString toolMessage;   // "" with toolValue false: silent
        bool toolValue;
        bool notationOk;
    } cases[] = {
        {"LMr/SUr", BadTerm("LMr"), false, true},          // axes stand alone in the tool
        {"SUr+LAt-MOr", BadTerm("LAt"), false, true},
        {"SUr/MOr//VXt/SAr", "", false, true},             // a bad term of 16 is silent
        {"MOp/SUr", BadTerm("MOp"), false, true},          // P only on MC or AS
        {"SUr/MCp", BadTerm("MCp"), false, true},          // ... and only first of two
        {"SUp", "", false, true},                          // single P on another factor
        {"XXr", "", false, false},                         // a bad single term is silent
        {"xxR", "", false, false},
        {"SUr*XXr", BadTerm("XXr"), false, false},         // terms are read before operators
        {"SUr+MOr*JUr", kShape, false, false},             // operator at 8: a message
        {"SUr-MOr-JUr+SAr", kShape, false, true},          // A-B-C+D is no tool shape
        {"SUr*MOr//JUr*SAr", "", false, true},             // 16 needs an operator on each side
        {"SUr/MOr/JUr*SAr", "", false, true},              // rebuilt: same rule
        {"SUr/MOrxxJUr-SAr", "", false, true},             // and "//" in the middle
        {"SUr/MOr/XXr-SAr", BadTerm("XXr"), false, false}, // a rebuilt 15 names its bad term
        {"SUr-MOr+JUr-SAr", kShape, false, false},
        {"SUr-MOr+JUr", QStringLiteral("สมการดาวผิดพลาด ! "), false, false},
        {"SUr/MOr+", kShape, false, false},
    };
    for (const Case& c : cases) {
        Bench b;
        const QString text = QString::fromUtf8(c.text);
        const formula::ToolPoint t = EvalToolFormula(b.chart, text);
        EXPECT_EQ(t.value.has_value(), c.toolValue) << c.text;
        EXPECT_EQ(t.message, c.toolMessage) << c.text;
        EXPECT_EQ(formula::EvaluateNotation(b.env(), text).ok, c.notationOk) << c.text;
    }
}

engine::ChartState ToolChart() {
    engine::ChartState c;
    auto& p = c.ChartPositions;
    p[0][engine::SU] = 10 * 3600;
    p[0][engine::MO] = 50 * 3600;
    p[0][engine::MA] = 10 * 3600;
    p[0][engine::SA] = 20 * 3600;
    p[0][engine::JU] = 100 * 3600;
    p[1][engine::JU] = 200 * 3600;
    p[1][engine::SA] = 300 * 3600 + 1;
    p[0][engine::ME] = 11;
    p[0][engine::VE] = 20;
    p[0][engine::PL] = 3;
    c.ProgressedMC = 7 * 3600;
    c.ProgressedAS = 9 * 3600;
    c.LocalAxes[1] = {0, 123456, 234567, 0, 0, 345678};
    return c;
}

TEST(ToolFormula, ValuesFactorsAndLabels) {
    engine::FillNameTables(engine::MutableNames());
    const auto& n = engine::Names();
    auto g = [&n](int f, int ring) { return n.FactorGlyphs[size_t(f)] + n.RingGlyphs[size_t(ring)]; };
    const engine::ChartState chart = ToolChart();
    const int16_t K = formula::kNoFactor;
    struct Case {
        const char* text;
        Angle value;
        std::array<int16_t, 4> factors;  // -1: cell not reached
        int16_t ring;                     // FormulaFactors(4)
        QString label;
    } cases[] = {
        {"SOr/MOr", 30 * 3600, {3, 4, 23, -1}, 0, g(3, 0) + "/" + g(4, 0)},
        {"MAr-SAr", 350 * 3600, {8, 10, 25, -1}, 0, g(8, 0) + "-" + g(10, 0)},
        {"SAr-MAr", 10 * 3600, {10, 8, 25, -1}, 0, g(10, 0) + "-" + g(8, 0)},
        {"SUr+JUt", 210 * 3600, {3, 9, 24, -1}, 2, g(3, 0) + "+" + g(9, 1)},
        {"MCp+SUr", 17 * 3600, {1, 3, 24, -1}, 2,
         n.FactorGlyphs[engine::MC] + "p+" + g(3, 0) + " " + engine::FormatPosTriple(17 * 3600)},
        {"ASp-SUr", 359 * 3600, {2, 3, 25, -1}, 2, "ASp-" + g(3, 0) + " " + engine::FormatPosTriple(359 * 3600)},
        {"ASp", 9 * 3600, {2, -1, 24, -1}, 2, "ASp " + engine::FormatPosTriple(9 * 3600)},
        {"LAt", 234567, {K, -1, 23, -1}, 2, "LAt " + engine::FormatPosTriple(234567)},
        // mid(SU, MO) = 30 degrees; then the 11-character pictures.
        {"SUr/MOr+JUr", 130 * 3600, {3, 4, 9, -1}, 0, g(3, 0) + "/" + g(4, 0) + "+" + g(9, 0)},
        // the midpoint 15.5 rounds to 16 before 3 is taken: 13 (the notation gives 12)
        {"MEr/VEr-PLr", 13, {6, 7, 13, -1}, 0, g(6, 0) + "/" + g(7, 0) + "-" + g(13, 0)},
        {"SUr/MOr//JUr", 65 * 3600, {3, 4, 9, -1}, 0, g(3, 0) + "/" + g(4, 0) + "//" + g(9, 0)},
        // SU/MO = 30; JU - SA (transit) = 260 - 1"; their midpoint on the near side
        {"SUr/MOr//JUt-SAt", 325 * 3600, {3, 4, 9, 10}, 2,
         g(3, 0) + "/" + g(4, 0) + "//" + g(9, 1) + "-" + g(10, 1) + " " + engine::FormatPosTriple(325 * 3600)},
        {"SUr/MOr+JUt-SAt", 290 * 3600 - 1, {3, 4, 9, 10}, 2,
         g(3, 0) + "/" + g(4, 0) + "+" + g(9, 1) + "-" + g(10, 1)},
    };
    for (const Case& c : cases) {
        const formula::ToolPoint t = EvalToolFormula(chart, QString::fromLatin1(c.text));
        ASSERT_TRUE(t.value.has_value()) << c.text << " " << t.message.toStdString();
        EXPECT_EQ(*t.value, c.value) << c.text;
        for (size_t i = 0; i < 4; ++i) {
            if (c.factors[i] < 0) EXPECT_FALSE(t.manualFactors[i].has_value()) << c.text << " cell " << i;
            else EXPECT_EQ(t.manualFactors[i].value_or(-7), c.factors[i]) << c.text << " cell " << i;
        }
        EXPECT_EQ((*t.formulaFactors)[4], c.ring) << c.text;
        EXPECT_EQ(t.label, c.label) << c.text;
        EXPECT_EQ(t.angleText, engine::FormatDegMin(c.value)) << c.text;
        EXPECT_EQ(t.mainFormula, QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(ToolFormula, NegationAndTheRebuiltBox) {
    engine::FillNameTables(engine::MutableNames());
    const engine::ChartState chart = ToolChart();
    for (const char* text : {"-SOr/MOr", "(SOr/MOr)", " -(SOr/MOr) "}) {
        const formula::ToolPoint t = EvalToolFormula(chart, QString::fromLatin1(text));
        ASSERT_TRUE(t.value.has_value()) << text;
        EXPECT_EQ(*t.value, kCircle - 30 * 3600) << text;
        EXPECT_TRUE(t.label.startsWith(u'(') && t.label.endsWith(u')')) << text;
        EXPECT_EQ(t.angleText, engine::FormatDegMinRounded(kCircle - 30 * 3600)) << text;
        EXPECT_EQ(t.boxText, QString::fromLatin1(text).trimmed()) << text;
    }
    // A/B/C/D is A/B//C/D; the box takes the "//" form, the negation still counts.
    const formula::ToolPoint single = EvalToolFormula(chart, QStringLiteral("SUr/MOr/JUt/SAt"));
    const formula::ToolPoint doubled = EvalToolFormula(chart, QStringLiteral("SUr/MOr//JUt/SAt"));
    ASSERT_TRUE(single.value && doubled.value);
    EXPECT_EQ(*single.value, *doubled.value);
    EXPECT_EQ(single.boxText, QStringLiteral("SUr/MOr//JUt/SAt"));
    EXPECT_EQ(single.label, doubled.label);
    const formula::ToolPoint negated = EvalToolFormula(chart, QStringLiteral("-SUr/MOr/JUt/SAt"));
    ASSERT_TRUE(negated.value);
    EXPECT_EQ(*negated.value, kCircle - *single.value);
    EXPECT_EQ(negated.boxText, QStringLiteral("SUr/MOr//JUt/SAt"));
    // A refused text publishes nothing, though an accepted length resets FormulaFactors.
    const formula::ToolPoint refused = EvalToolFormula(chart, QStringLiteral("SUr-MOr+JUr-SAr"));
    EXPECT_FALSE(refused.value);
    ASSERT_TRUE(refused.formulaFactors);
    formula::FormulaState state;
    formula::FormulaView view;
    state.ManualPointPosition = 777;
    state.FormulaFactors = {1, 1, 1, 1, 1};
    formula::PublishToolPoint(state, view, refused);
    EXPECT_EQ(state.ManualPointPosition, 777);
    EXPECT_EQ(state.FormulaFactors, (std::array<int16_t, 5>{0, 0, 0, 0, 2}));
    EXPECT_FALSE(view.ManualPointPublished);
    // A published two-term point keeps cell 3 as it was.
    state.ManualPointFactors = {5, 5, 5, 5};
    formula::PublishToolPoint(state, view, EvalToolFormula(chart, QStringLiteral("SOr/MOr")));
    EXPECT_EQ(state.ManualPointFactors, (std::array<int16_t, 4>{3, 4, 23, 5}));
    EXPECT_EQ(state.ManualPointPosition, 30 * 3600);
    EXPECT_EQ(view.txtFormula, QStringLiteral("SOr/MOr"));
    EXPECT_TRUE(view.ManualPointPublished);
}

// The Multi Formula row on the hand chart: radix SU 144000, MO 36000, JU 200000.
TEST(MultiFormula, RowsAndTheirValues) {
    using R = std::array<QString, 3>;
    using S = std::array<QString, 2>;
    const Angle SU = 144000, MO = 36000, JU = 200000;
    struct Case {
        R parts;
        S signs;
        Angle value;
        QString formula;
        S signsAfter;
    } cases[] = {
        {{"SUr", "MOr", "JUr"}, {"+", "-"}, (SU + MO - JU + kCircle) % kCircle, "[SUr]+[MOr]-[JUr]", {"+", "-"}},
        {{"SUr", "MOr", "JUr"}, {"+", "//"}, formula::core::Mid((SU + MO) % kCircle, JU), "[SUr]+[MOr]//[JUr]",
         {"+", "//"}},
        {{"SUr", "MOr", "JUr"}, {"/", "/"}, formula::core::Mid(90000, JU), "[SUr]/[MOr]//[JUr]", {"/", "//"}},
        {{"SUr", "MOr", "JUr"}, {"-", "-"}, SU - MO - JU + kCircle, "[SUr]-[MOr]-[JUr]", {"-", "-"}},
        {{"SUr", "MOr", "JUr"}, {"/", "-"}, 90000 - JU + kCircle, "[SUr]/[MOr]-[JUr]", {"/", "-"}},
        {{"SUr", "MOr", "JUr"}, {"", "//"}, (SU + MO - JU + kCircle) % kCircle, "[SUr]+[MOr]-[JUr]", {"+", "-"}},
        {{"SUr", "MOr", ""}, {"", ""}, 90000, "[SUr]/[MOr]", {"/", ""}},
        {{"SUr", "MOr", ""}, {"-", "+"}, SU - MO, "[SUr]-[MOr]", {"-", "+"}},
        {{"MOr", "SUr", ""}, {"-", "+"}, MO - SU + kCircle, "[MOr]-[SUr]", {"-", "+"}},
        {{"SUr", "", ""}, {"/", "-"}, SU, "SUr", {"/", "-"}},
        {{"12:30", "", ""}, {"/", "-"}, 45000, "12:30", {"/", "-"}},
        {{"400", "", ""}, {"/", "-"}, 40 * 3600, "400", {"/", "-"}},
    };
    for (const Case& c : cases) {
        Bench b;
        const formula::MultiOutcome m = formula::CalcMultiFormula(b.env(), {c.parts, c.signs});
        const std::string name = (c.parts[0] + c.signs[0] + c.parts[1] + c.signs[1] + c.parts[2]).toStdString();
        ASSERT_TRUE(m.point.value.has_value()) << name;
        EXPECT_EQ(*m.point.value, c.value) << name;
        EXPECT_EQ(m.point.mainFormula, c.formula) << name;
        EXPECT_EQ(m.signs, c.signsAfter) << name;
        EXPECT_EQ(m.point.label, QStringLiteral("Multi")) << name;
        EXPECT_EQ(m.point.source, formula::ToolSource::Multi) << name;
        EXPECT_EQ(m.point.angleText, engine::FormatDegMin(c.value)) << name;
        EXPECT_TRUE(b.messages.isEmpty()) << name;
    }
    // The same picture from the formula box and from the row.
    Bench b;
    const formula::MultiOutcome row = formula::CalcMultiFormula(b.env(), {R{"SUr", "MOr", "JUr"}, S{"+", "-"}});
    EXPECT_EQ(row.point.value, EvalToolFormula(b.chart, QStringLiteral("SUr+MOr-JUr")).value);
}

TEST(MultiFormula, PublishesOnlyAValueComputedNow) {
    using R = std::array<QString, 3>;
    using S = std::array<QString, 2>;
    struct Case {
        const char* name;
        R parts;
        S signs;
        int messages;
    } cases[] = {
        {"blank sign 0", {"SUr", "", ""}, {"", "-"}, 0},
        {"all blank", {"", "", ""}, {"/", "-"}, 0},
        {"blank part 0 before part 1", {"", "MOr", ""}, {"/", "-"}, 0},
        {"blank part 1 before part 2", {"SUr", "", "JUr"}, {"+", "-"}, 0},
        {"a failed part", {"SUr", "XXr", ""}, {"/", "-"}, 1},
        {"a sign outside the two-part table", {"SUr", "MOr", ""}, {"*", "-"}, 0},
        {"a pair outside the three-part table", {"SUr", "MOr", "JUr"}, {"-", "+"}, 0},
    };
    for (const Case& c : cases) {
        Bench b;
        const formula::MultiOutcome m = formula::CalcMultiFormula(b.env(), {c.parts, c.signs});
        EXPECT_FALSE(m.point.value.has_value()) << c.name;
        EXPECT_EQ(b.messages.size(), c.messages) << c.name;
        b.state.ManualPointPosition = 4711;
        formula::PublishToolPoint(b.state, b.view, m.point);
        EXPECT_EQ(b.state.ManualPointPosition, 4711) << c.name;
    }
}

}  // namespace
