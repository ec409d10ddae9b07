// What the main window keeps of a tool point (the record of what made it, read back
// from the hand-back step's text), what a drop's payload brings to the tool's boxes,
// and the quiet re-evaluation of a tool point on a changed chart.
#include "engine/nametables.h"
#include "formula/dialtoolitems.h"
#include "formula/formulabox.h"
#include "formula/notation.h"
#include "pictures/dialtoolbox.h"
#include "payloads.h"

#include <gtest/gtest.h>

namespace {

using engine::Angle;
using formula::ToolMade;
using formula::ToolSource;
using pictures::ToolDragItem;

TEST(ToolMade, RecordSurvivesTheStepTextAndRefusesOtherTexts) {
    ToolMade made;
    made.source = ToolSource::Multi;
    made.mainFormula = QStringLiteral("[SUr]+[MOr]-[JUr]");
    made.angleText = QStringLiteral("40:00");
    made.items.formula = QStringLiteral("MCP/SOr");
    made.items.parts = {QStringLiteral("SUr"), QStringLiteral("MOr"), QStringLiteral("JUr")};
    made.items.signs = {QStringLiteral("+"), QStringLiteral("-")};
    const std::optional<ToolMade> back = ToolMade::Read(made.Write());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->source, ToolSource::Multi);
    EXPECT_EQ(back->mainFormula, made.mainFormula);
    EXPECT_EQ(back->angleText, made.angleText);
    EXPECT_EQ(back->items.formula, made.items.formula);
    EXPECT_EQ(back->items.parts, made.items.parts);
    EXPECT_EQ(back->items.signs, made.items.signs);

    // A line break typed into a box cannot split the record.
    made.mainFormula = QStringLiteral("12:30\n");
    ASSERT_TRUE(ToolMade::Read(made.Write()).has_value());

    for (const char* bad : {"", "1", "9\nx\ny\n a, , , , /, -, __", "x\nx\ny\n a", "1\na\nb\nc\nd"})
        EXPECT_FALSE(ToolMade::Read(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(ToolDragItem, PayloadsOfTheMainWheelAndTheAtlas) {
    const QString main = QStringLiteral("divAdudozu");
    const auto payload = testsupport::PayloadOf;
    using K = shell::DragKind;
    struct Case {
        const char* what;
        shell::ControlPayload p;
        bool taken;
        ToolDragItem::Source source;
        int kind;
        std::array<int, 3> glyph;
        const char* text;
    } cases[] = {
        {"radix Mars", payload(main, "imgStarR", engine::MA, K::Control, {}, {}), true, ToolDragItem::Glyph, 0,
         {engine::MA, -1, -1}, ""},
        {"transit Jupiter", payload(main, "imgStarT", engine::JU, K::Control, {}, {}), true, ToolDragItem::Glyph, 1,
         {engine::JU, -1, -1}, ""},
        {"a factor out of range", payload(main, "imgStarV", 40, K::Control, {}, {}), false, ToolDragItem::Glyph, -1,
         {-1, -1, -1}, ""},
        {"transit midpoint", payload(main, "imgStarUraT", 0, K::Factors, {}, {"3", "4"}), true, ToolDragItem::Glyph,
         4, {3, 4, -1}, ""},
        {"directed picture", payload(main, "imgStarUraV", 1, K::Factors, {}, {"3", "4", "9"}), true,
         ToolDragItem::Glyph, 102, {3, 4, 9}, ""},
        {"a picture without its factors", payload(main, "imgStarUra", 1, K::Control, {}, {}), false,
         ToolDragItem::Glyph, -1, {-1, -1, -1}, ""},
        {"user point 2", payload(main, "imgStarO", 2, K::FormulaText, "SOr/MOr", {}), true, ToolDragItem::UserPoint,
         19, {-1, -1, -1}, "SOr/MOr"},
        {"radix LA", payload(main, "imgStarO", 11, K::FormulaText, "LAr", {}), true, ToolDragItem::UserPoint, 29,
         {-1, -1, -1}, "LAr"},
        {"special label 5", payload(main, "lblStarSpacial", 5, K::FormulaText, "SOt+SOr-LAt", {}), true,
         ToolDragItem::SpecialLabel, -1, {-1, -1, -1}, "SOt+SOr-LAt"},
        {"manual point", payload(main, "imgStarManual", -1, K::FormulaText, "12:30", {}), true,
         ToolDragItem::ManualPoint, 99, {-1, -1, -1}, "12:30"},
        {"atlas place", payload(QStringLiteral("frmAtlas"), "lblPlace", -1, K::PlaceText, "LA x",
                                {"13", "N", "45", "100", "E", "30", "7"}),
         true, ToolDragItem::AtlasPlace, -1, {-1, -1, -1}, "13N45:100E30:7"},
        {"atlas place without its cells", payload(QStringLiteral("frmAtlas"), "lblPlace", -1, K::PlaceText, "LA x", {}),
         false, ToolDragItem::Glyph, -1, {-1, -1, -1}, ""},
        {"a dial's glyph", payload(QStringLiteral("frmDialHarmonic"), "imgStarR", 3, K::Control, {}, {}), false,
         ToolDragItem::Glyph, -1, {-1, -1, -1}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<ToolDragItem> item = pictures::ToolDragItemOf(c.p);
        ASSERT_EQ(item.has_value(), c.taken) << c.what;
        if (!item) continue;
        EXPECT_EQ(item->source, c.source) << c.what;
        EXPECT_EQ(item->kind, c.kind) << c.what;
        EXPECT_EQ(item->glyph, c.glyph) << c.what;
        EXPECT_EQ(item->text, QString::fromLatin1(c.text)) << c.what;
    }
}

TEST(ToolMade, ReevaluatedQuietlyWithTheToolsRules) {
    engine::FillNameTables(engine::MutableNames());
    engine::ChartState chart;
    chart.ProgressedMC = 100 * 3600;
    chart.ChartPositions[0][engine::SU] = 120 * 3600;
    chart.ChartPositions[0][engine::MO] = 50 * 3600;
    chart.ChartPositions[0][engine::JU] = 20 * 3600;
    formula::FormulaState state;
    state.FormulaFactors = {1, 1, 1, 1, 4};
    formula::FormulaView view;
    QStringList said;
    formula::FormulaServices services;
    services.Message = [&said](const QString& text) { said << text; };
    const formula::FormulaEnv env{chart, state, view, services};

    // What the tool wrote into the main box: the main box's own reading refuses a
    // Multi Formula of "+" and "//", and reads a decimal degree as degrees and minutes.
    view.txtFormula = QStringLiteral("[SUr]+[MOr]//[JUr]");
    formula::CalcFormula(env);
    ASSERT_EQ(said.size(), 1) << "the main box's own reading warns";
    view.txtFormula = QStringLiteral("123.5");
    formula::CalcFormula(env);
    ASSERT_EQ(state.ManualPointPosition, 123 * 3600 + 5 * 60);
    said.clear();
    state = formula::FormulaState{};
    state.FormulaFactors = {1, 1, 1, 1, 4};
    state.ManualPointPosition = 7;

    ToolMade made;
    made.items.formula = QStringLiteral("MCP/SOr");
    formula::ToolPoint p = pictures::ReevaluateToolPoint(env, made);
    ASSERT_TRUE(p.value.has_value());
    EXPECT_EQ(*p.value, 110 * 3600);

    // The Multi Formula: SU + MO - JU, by hand 150 degrees; with "+" and "//" the
    // midpoint of SU + MO (170) and JU (20), 95 degrees.
    made.source = ToolSource::Multi;
    made.items.parts = {QStringLiteral("SUr"), QStringLiteral("MOr"), QStringLiteral("JUr")};
    made.items.signs = {QStringLiteral("+"), QStringLiteral("-")};
    p = pictures::ReevaluateToolPoint(env, made);
    ASSERT_TRUE(p.value.has_value());
    EXPECT_EQ(*p.value, 150 * 3600);
    made.items.signs = {QStringLiteral("+"), QStringLiteral("//")};
    p = pictures::ReevaluateToolPoint(env, made);
    ASSERT_TRUE(p.value.has_value());
    EXPECT_EQ(*p.value, 95 * 3600);

    // A part that no longer reads publishes nothing and says nothing.
    made.items.parts[1] = QStringLiteral("XXr");
    EXPECT_FALSE(pictures::ReevaluateToolPoint(env, made).value.has_value());

    // Degrees stay what they were typed: 123.5 is 123 degrees 30 minutes.
    made.source = ToolSource::Degree;
    made.items.formula = QStringLiteral("123.5");
    p = pictures::ReevaluateToolPoint(env, made);
    ASSERT_TRUE(p.value.has_value());
    EXPECT_EQ(*p.value, 123 * 3600 + 30 * 60);

    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    EXPECT_EQ(state.FormulaFactors, (std::array<int16_t, 5>{1, 1, 1, 1, 4})) << "the main tables are not written";
    EXPECT_EQ(state.ManualPointPosition, 7);
}

}  // namespace
