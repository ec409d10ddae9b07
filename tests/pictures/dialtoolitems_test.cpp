// The setting DialToolFormula written and read back through Velmar.ini: every
// reader of the setting sees the items the tool wrote.
#include "engine/houses.h"
#include "formula/dialtoolitems.h"
#include "formula/formulapoints.h"
#include "formula/manualpoint.h"
#include "shell/registry.h"

#include <gtest/gtest.h>

namespace {

using formula::DialToolItems;

QString Stored() { return shell::RegGetString(shell::OptionKey, QStringLiteral("DialToolFormula")); }

TEST(DialToolItems, KeepsItsFormatThroughTheSettingsFile) {
    shell::RegCreateKeyPath(shell::OptionKey);
    DialToolItems items;
    items.formula = QStringLiteral(" 13N45:100E30:7 ");
    items.parts = {QStringLiteral("SOr/MOr"), QStringLiteral("JUr, SAr"), QStringLiteral("")};
    items.signs = {QStringLiteral("+"), QStringLiteral("-")};
    ASSERT_TRUE(shell::RegSetString(shell::OptionKey, QStringLiteral("DialToolFormula"), items.Write()));
    // The file keeps the blank-led form; the reader drops the leading blank.
    EXPECT_EQ(Stored(), QStringLiteral("13N45:100E30:7, SOr/MOr, JUr  SAr, , +, -, __"));

    const DialToolItems back = DialToolItems::Read(Stored());
    EXPECT_TRUE(back.stored);
    EXPECT_EQ(back.formula, QStringLiteral("13N45:100E30:7"));
    // A comma inside an item would have moved the later items; it is kept as a blank.
    EXPECT_EQ(back.parts, (std::array<QString, 3>{"SOr/MOr", "JUr  SAr", ""}));
    EXPECT_EQ(back.signs, (std::array<QString, 2>{"+", "-"}));
    EXPECT_EQ(DialToolItems::Read(back.Write()).Write(), back.Write());

    // The readers: the team place, the Multi Formula of the meaning and of the
    // personal save, the place of the local-axis texts.
    formula::FormulaState state;
    formula::FormulaView view;
    formula::FormulaServices services;
    services.RegGetString = [](const QString& name) { return shell::RegGetString(shell::OptionKey, name); };
    engine::ChartState chart;
    formula::EnsureTeamPlace(formula::FormulaEnv{chart, state, view, services});
    EXPECT_EQ(state.DialToolFormulaText, QStringLiteral("13N45:100E30:7"));
    EXPECT_EQ(formula::MultiFormulaText(Stored()), QStringLiteral("[SOr/MOr]+[JUr  SAr]"));
    EXPECT_EQ(formula::CurrentMultiFormula(state, Stored()), QStringLiteral("[SOr/MOr]+[JUr  SAr]"));
    QString empty;
    const engine::Angle fromItem = engine::CalcLocalPointFromText(chart, 1, empty, [] { return DialToolItems::Read(Stored()).formula; });
    EXPECT_NE(fromItem, 0);
    EXPECT_EQ(fromItem, engine::LocalPointOfPlaceText(chart, 1, QStringLiteral("13N45 100E30 7")));

    // While the tool is open its boxes count, not the setting.
    DialToolItems open = back;
    open.parts = {QStringLiteral("SUr"), QStringLiteral("MOr"), QStringLiteral("JUr")};
    open.signs = {QStringLiteral("/"), QStringLiteral("//")};
    state.DialToolOpenItems = open;
    EXPECT_EQ(formula::CurrentMultiFormula(state, Stored()), QStringLiteral("[SUr]/[MOr]//[JUr]"));
}

TEST(DialToolItems, MissingValueGivesTheDesignedBoxes) {
    const DialToolItems d = DialToolItems::Read(QStringLiteral("Error"));
    EXPECT_FALSE(d.stored);
    EXPECT_TRUE(d.formula.isEmpty());
    EXPECT_EQ(d.signs, (std::array<QString, 2>{"/", "-"}));
    EXPECT_TRUE(d.MultiFormula().isEmpty());
    // The example of the stored form.
    DialToolItems e;
    e.formula = QStringLiteral("SOt/LAt");
    e.parts = {QStringLiteral("MOr"), QStringLiteral("JUr"), QStringLiteral("SAr")};
    e.signs = {QStringLiteral("/"), QStringLiteral("-")};
    EXPECT_EQ(e.Write(), QStringLiteral(" SOt/LAt, MOr, JUr, SAr, /, -, __"));
    EXPECT_EQ(DialToolItems::Read(QStringLiteral(" SOt/LAt, MOr, , SAr, /, -, __")).MultiFormula(),
              QStringLiteral("[MOr]-[SAr]"));
}

}  // namespace
