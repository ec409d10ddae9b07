// The dial tool's pick as the main window plans it: the circle of the manual glyph
// (FormulaFactors) before the glyph, the factor cells and the tool's record, the main
// formula box's text, the glyph with its tool tip and the point's meaning; picks with
// cells out of range change nothing.
#include "pictures/dialtoolhandback.h"

#include "handback_plans.h"

#include <gtest/gtest.h>

using namespace handbacktest;
using pictures::DialToolPick;

namespace {

class DialToolPlans : public HandBackPlans {
protected:
    void SetUp() override {
        HandBackPlans::SetUp();
        velmarapp::RegisterHandBackKinds();   // the dial tool's among them
    }
};

DialToolPick ToolPick(std::array<std::optional<int>, 4> cells, const char* label, const char* angle) {
    DialToolPick p;
    p.ManualPointPosition = 1000;
    p.ManualPointFactors = cells;
    p.lblCalculate = QString::fromUtf8(label);
    p.txtCalculate = QString::fromUtf8(angle);
    return p;
}

}  // namespace

TEST_F(DialToolPlans, ThePointReachesTheManualPointWithWhatMadeIt) {
    const QString noFourth = QStringLiteral(" -1");
    struct Case {
        const char* what;
        DialToolPick pick;
        QStringList steps;
    };
    DialToolPick formula = ToolPick({3, 4, 23, std::nullopt}, "L", "T");
    formula.FormulaFactors = std::array<int, 5>{0, 0, 0, 0, 1};
    formula.txtFormula = QStringLiteral("SOt/MOt");
    formula.made.mainFormula = formula.txtFormula;
    DialToolPick four = ToolPick({3, 4, 9, 10}, "L", "T");
    const std::vector<Case> cases = {
        {"with factors", ToolPick({3, 4, 23, std::nullopt}, "L", "T"),
         {"ToolPointMade 3 4 23" + noFourth, "ManualPoint 1000 L T", "ManualMeaning"}},
        {"without factors", ToolPick({23, 23, 23, std::nullopt}, "L", "T"),
         {"ToolPointMade 23 23 23" + noFourth, QStringLiteral("ManualPoint 1000 L ") + Pos(1000), "ManualMeaning"}},
        // A single term reaches cells 0 and 2: the kept cell 1 counts as none for the tip.
        {"a single progressed ascendant", ToolPick({23, std::nullopt, 24, std::nullopt}, "ASp", "T"),
         {"ToolPointMade 23 -1 24" + noFourth, QStringLiteral("ManualPoint 1000 ASp ") + Pos(1000), "ManualMeaning"}},
        {"a transit formula", formula,
         {"SetFormulaFactors 0 0 0 0 1", "ToolPointMade 3 4 23" + noFourth, "FormulaText SOt/MOt",
          "ManualPoint 1000 L T", "ManualMeaning"}},
        {"four terms", four, {"ToolPointMade 3 4 9 10", "ManualPoint 1000 L T", "ManualMeaning"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.pick), c.steps) << c.what;

    // The record in the step reads back as what made the point.
    const shell::PlanContext ctx{chart, view};
    const shell::Plan plan = shell::PlanFor(formula, ctx);
    ASSERT_GE(plan.size(), 2u);
    const std::optional<formula::ToolMade> made = formula::ToolMade::Read(plan[1].text);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->mainFormula, QStringLiteral("SOt/MOt"));
}

TEST_F(DialToolPlans, CellsOutOfRangeChangeNothing) {
    DialToolPick ringOut = ToolPick({3, 4, 23, std::nullopt}, "L", "T");
    ringOut.FormulaFactors = std::array<int, 5>{0, 0, 0, 0, 7};
    const std::vector<std::pair<const char*, DialToolPick>> cases = {
        {"factor 99", ToolPick({3, 99, 23, std::nullopt}, "", "")},
        {"a negative cell", ToolPick({-3, 4, 23, std::nullopt}, "", "")},
        {"fourth cell 26", ToolPick({3, 4, 9, 26}, "", "")},
        {"circle 7", ringOut},
    };
    for (const auto& [what, pick] : cases) ExpectChangesNothing(pick, what);
}
