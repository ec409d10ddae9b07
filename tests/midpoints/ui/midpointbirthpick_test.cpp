// The midpoint arms window's hand-back (entry 15) in the main window's dispatcher,
// with the kind registered as the window's library registers it: the steps of a
// row with both rings the same and of a row over two rings, and a bad ring.
#include "pickdispatch_fixture.h"

#include "midpoints/ui/midpointbirthpick.h"

namespace {

using midpointsui::MidpointBirthPick;
using shell::TipForm;

class MidpointBirthPickDispatch : public midpointstest::PickDispatch {
protected:
    engine::Angle Mid(int ring, int a, int b) {
        return main().state().MidpointTable[size_t(ring)][size_t(a)][size_t(b)];
    }
};

QString Tip(TipForm form, int a, int b, int c, engine::Angle pos) { return shell::ManualTip(form, a, b, c, pos); }

}  // namespace

TEST_F(MidpointBirthPickDispatch, EachRowRunsTheStepsOfItsTable) {
    testsupport::EnterKnownChart(main());
    const QString notOpen = QStringLiteral(" 0 not open");
    struct Case {
        const char* what;
        MidpointBirthPick pick;
        QStringList steps;
    };
    const std::vector<Case> cases = {
        {"midpoint by arm, both rings the same", MidpointBirthPick{5, 3, 4, QStringLiteral("1"), QStringLiteral("1")},
         {"SetManualFactors 4 3 23", QStringLiteral("ManualPoint %1 ").arg(Mid(1, 3, 4)) + Tip(TipForm::Midpoint, 4, 3, 0, Mid(1, 3, 4)),
          "Pair 1 1 4 4 3 yes", "ShowManual", QStringLiteral("FocusBack frmMidpointBirth") + notOpen}},
        {"midpoint by arm, two rings", MidpointBirthPick{5, 3, 4, QStringLiteral("0"), QStringLiteral("1")},
         {"SetManualFactors 5 3 23", QStringLiteral("ManualPoint %1 ").arg(Mid(0, 3, 5)) + Tip(TipForm::Midpoint, 5, 3, 0, Mid(0, 3, 5)),
          "ManualDblClick", "ManualMeaning", QStringLiteral("FocusBack frmMidpointBirth") + notOpen}},
    };
    for (const Case& c : cases) ExpectSteps(c.pick, c.steps, c.what);
}

TEST_F(MidpointBirthPickDispatch, PicksWithBadIndicesChangeNothing) {
    struct Case {
        const char* what;
        MidpointBirthPick pick;
    };
    const std::vector<Case> cases = {
        {"midpoint by arm, ring 9", MidpointBirthPick{5, 3, 4, QStringLiteral("9"), QStringLiteral("9")}},
    };
    for (const Case& c : cases) ExpectChangesNothing(c.pick, c.what);
}
