// The double-clicks of the sensitive-point, multi-ring and same-as lists handed back to
// the main window: each pick against the steps its return names, picks with bad
// indices that change nothing, and the composed main window, whose table plans them
// as the program's does.
#include "picturetools/picturehandback.h"

#include "handback_plans.h"
#include "window_fixture.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"

#include <gtest/gtest.h>

using namespace handbacktest;
using picturetools::SameAsPick;
using picturetools::SensitivePointPick;
using picturetools::SensitivePointPlusPick;
using shell::TipForm;

namespace {

// The plans as the picture tools register them.
class PictureToolPlans : public HandBackPlans {
protected:
    void SetUp() override {
        HandBackPlans::SetUp();
        velmarapp::RegisterHandBackKinds();   // the picture tools' among them
    }
};

const QString kFocusSameAs = QStringLiteral("FocusBack frmSameAs 0 not open");

}  // namespace

TEST_F(PictureToolPlans, EveryPickRunsTheStepsOfItsReturn) {
    struct Case {
        const char* what;
        Pick pick;
        QStringList steps;
    };
    const engine::Angle lon = 123456;
    // The fixture's directed ring hides its glyph 22: its picture is not plotted.
    const std::vector<Case> cases = {
        {"same-as midpoint test: the formula in place of hiding the manual point", SameAsPick{3, 4, 0, true},
         {"SetHitListRequest 1 3 4 0", "FormulaEnter SUr/MOr//SUv/MOv", "Pair 0 1 3 4 0 yes",
          "PlotPicture 1 3 4 0 0", kFocusSameAs}},
        {"same-as midpoint of a scanned ring", SameAsPick{3, 4, 9, false},
         {"SetHitListRequest 1 3 4 9", "HideManual", "Pair 0 1 3 4 0 yes", "PlotPicture 1 3 4 0 0", kFocusSameAs}},
        {"same-as Sun with Sun", SameAsPick{3, 3, 0, true},
         {"SetHitListRequest 1 3 3 0", "Pair 0 1 3 3 0 no", "ActivateGlyph 3 1", kFocusSameAs}},
        {"sensitive point sum on the directed ring", SensitivePointPick{QStringLiteral("1"), 3, 4, 9, 2, lon},
         {"SensitivePointReturned", "SetHitListRequest 1 3 4 9", "HideManual", "SetManualFactors 3 4 9",
          "FormulaText SUv+MOv+JUv", QStringLiteral("ManualPoint %1 ").arg(lon) + Tip(TipForm::Sum, 3, 4, 9, lon),
          "ManualDblClick", "ManualMeaning"}},
        {"sensitive point A/B//C on the radix", SensitivePointPick{QStringLiteral("3"), 3, 4, 9, 0, lon},
         {"SensitivePointReturned", "SetHitListRequest 3 3 4 9", "HideManual", "Pair 1 0 3 4 9 no",
          "PlaceFormulaGlyph2 0", "ActivateGlyph 2 3"}},
        {"sensitive point kind 13 with A and B equal", SensitivePointPick{QStringLiteral("13"), 3, 3, 9, 1, lon},
         {"SensitivePointReturned", "SetHitListRequest 13 3 3 9", "HideManual", "FormulaEnter SUr/JUr//SUv/JUv",
          "Pair 0 0 3 9 0 no", "Pair 0 2 3 9 0 no", "Pair 0 1 3 9 0 yes"}},
        {"sensitive point kind with a leading zero: the hit list only", SensitivePointPick{QStringLiteral("01"), 3, 4, 9, 1, lon},
         {"SensitivePointReturned", "SetHitListRequest 1 3 4 9", "HideManual"}},
        {"sensitive plus A/B//C", SensitivePointPlusPick{QStringLiteral("3"), 3, 4, 9, 1, lon},
         {"SetHitListRequest 3 3 4 9", "SetManualFactors 3 4 9", "FormulaText SUt/MOt//JUt",
          QStringLiteral("ManualPoint %1 ").arg(lon) + Tip(TipForm::PictureABC, 3, 4, 9, lon), "ManualDblClick",
          "ManualMeaning"}},
    };
    for (const Case& c : cases) {
        state = HandBackState{};
        state.HitListRequest = {1, 5, 6, 0};
        EXPECT_EQ(Run(c.pick), c.steps) << c.what;
        EXPECT_TRUE(pending.Empty()) << c.what << ": the flag is cleared";
    }
}

TEST_F(PictureToolPlans, PicksWithBadIndicesChangeNothing) {
    struct Case { const char* what; Pick pick; };
    const std::vector<Case> cases = {
        {"same-as factor 99", SameAsPick{3, 99, 0, true}},
        {"same-as factor -1", SameAsPick{-1, 4, 0, false}},
        {"sensitive point ring 3", SensitivePointPick{QStringLiteral("0"), 3, 4, 9, 3, 0}},
        {"sensitive point factor 40", SensitivePointPick{QStringLiteral("1"), 3, 4, 40, 1, 0}},
        {"sensitive plus ring -1", SensitivePointPlusPick{QStringLiteral("2"), 3, 4, 9, -1, 0}},
    };
    for (const Case& c : cases) ExpectChangesNothing(c.pick, c.what);
}

TEST_F(PictureToolPlans, AbsentServicesAreSkippedAndTheReturnGoesOn) {
    dispatcher.SetWheel({});
    const QStringList steps = Run(SameAsPick{3, 4, 0, true});
    EXPECT_EQ(steps, (QStringList{"SetHitListRequest 1 3 4 0", "FormulaEnter SUr/MOr//SUv/MOv skipped",
                                  "Pair 0 1 3 4 0 yes skipped", "PlotPicture 1 3 4 0 0 skipped",
                                  "FocusBack frmSameAs 0 not open"}));
    EXPECT_EQ(state.HitListRequest, (std::array<int, 4>{1, 3, 4, 0}));
}

// ---------------------------------------------------------------- in the main window

namespace {

class PictureToolHandBackWindow : public testsupport::WindowFixture {};

}  // namespace

// The composed main window plans the picture tools' picks without any registration
// of the test's own. A midpoint-test row evaluates its formula in the box, and the
// manual point the evaluation placed stays on the wheel.
TEST_F(PictureToolHandBackWindow, SameAsMidpointTestKeepsItsEvaluatedPoint) {
    auto* picture = main().part<wheel::ChartPicture>();
    auto* link = main().part<wheel::MainWheelLink>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(link, nullptr);
    main().handBack().StepLog.clear();
    main().PendingPicks.Post(SameAsPick{engine::SU, engine::MO, 22, true});
    main().DispatchHandBacks();
    EXPECT_EQ(link->formulaView.txtFormula, QStringLiteral("SUr/MOr//SUv/MOv"));
    EXPECT_TRUE(wheel::GlyphShown(main().view(), picture->wheelState(), wheel::SetManual, 0));
    EXPECT_EQ(main().handBack().StepLog.filter(QStringLiteral("Entry ")), QStringList{"Entry 9 frmSameAs"});
    EXPECT_FALSE(main().handBack().StepLog.contains(QStringLiteral("HideManual")));

    // A sensitive-point sum places the manual glyph at the row's longitude.
    main().PendingPicks.Post(SensitivePointPick{QStringLiteral("1"), engine::SU, engine::MO, engine::JU, 0, 200 * 3600});
    main().DispatchHandBacks();
    EXPECT_EQ(link->formulaView.txtFormula, QStringLiteral("SUr+MOr+JUr"));
    EXPECT_EQ(link->formulaState.ManualPointPosition, 200 * 3600);
    EXPECT_TRUE(wheel::GlyphShown(main().view(), picture->wheelState(), wheel::SetManual, 0));
}
