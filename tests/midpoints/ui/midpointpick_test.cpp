// The formula listing's hand-back (entry 29) in the main window's dispatcher, with
// the kind registered as the listing's library registers it: the steps of each
// kind of row, and picks with bad indices that must change nothing.
#include "pickdispatch_fixture.h"

#include "engine/texts.h"
#include "midpoints/ui/midpointanapick.h"

namespace {

using midpointsui::MidpointAnaPick;
using midpointsui::MidpointPick;

using MidpointPickDispatch = midpointstest::PickDispatch;

// Builds the tail of the tip expected for a manual point without a name; the row that carries the
// name SU/MO takes its whole tip from NamedManualTip instead.
QString Pos(engine::Angle a) { return engine::FormatPosTriple(a); }

}  // namespace

TEST_F(MidpointPickDispatch, EachKindRunsTheStepsOfItsTable) {
    // Only the kind and the position are set, so the expected 23 23 23 comes from the pick's own
    // default factors.
    MidpointPick none;
    none.Kind = QStringLiteral("7");
    none.ManualPointPosition = 7200;
    struct Case {
        const char* what;
        // Held as the general pick, so one table can mix rows of the formula listing and of the
        // same-as filter.
        shell::Pick pick;
        QStringList steps;
    };
    // A third factor of 23 means none: 3, 4, 23 on ring 1 ends as "Pair 0 1 3 4 0", while the
    // same-as row's 9 stays 9. Kind 4 puts factor 0 first and moves 3 and 4 one place on. Only the
    // same-as rows end by handing the focus back.
    const std::vector<Case> cases = {
        {"formula listing kind 0: a midpoint row without a third factor",
         MidpointPick{QStringLiteral("0"), 3, 4, 23, 1, {}, 0, {23, 23, 23}}, {"Pair 0 1 3 4 0 yes"}},
        {"formula listing kind 4: the Aries point first", MidpointPick{QStringLiteral("4"), 3, 4, -1, 1, {}, 0, {23, 23, 23}},
         {"Pair 1 1 0 3 4 yes"}},
        {"formula listing manual point without factors", none,
         {"SetManualFactors 23 23 23", QStringLiteral("ManualPoint 7200 Manual ") + Pos(7200), "ManualDblClick", "ManualMeaning"}},
        {"same-as filter kind 1 on the radix", MidpointAnaPick{QStringLiteral("1"), QStringLiteral("0"), 3, 4, 9, {}, 0, {23, 23, 23}},
         {"SetHitListRequest 0 3 4 9", "Pair 0 0 3 4 9 yes", QStringLiteral("FocusBack frmMidpointAna 0 not open")}},
        {"same-as filter kind 9: the row's named manual point",
         MidpointAnaPick{QStringLiteral("9"), QStringLiteral("0"), 3, 4, 9, QStringLiteral("SU/MO"), 7200, {3, 4, 23}},
         {"SetManualFactors 3 4 23", QStringLiteral("ManualPoint 7200 ") + shell::NamedManualTip(QStringLiteral("SU/MO"), 7200),
          "ManualDblClick", "ManualMeaning", QStringLiteral("FocusBack frmMidpointAna 0 not open")}},
    };
    for (const Case& c : cases) ExpectSteps(c.pick, c.steps, c.what);
}

TEST_F(MidpointPickDispatch, PicksWithBadIndicesChangeNothing) {
    struct Case {
        const char* what;
        shell::Pick pick;
    };
    // The second row repeats the kind 1 row that runs above, with 50 in place of 9, so the factor
    // alone makes it bad.
    const std::vector<Case> cases = {
        {"formula listing ring 4", MidpointPick{QStringLiteral("0"), 3, 4, 9, 4, {}, 0, {23, 23, 23}}},
        {"same-as filter factor 50", MidpointAnaPick{QStringLiteral("1"), QStringLiteral("0"), 3, 4, 50, {}, 0, {23, 23, 23}}},
    };
    for (const Case& c : cases) ExpectChangesNothing(c.pick, c.what);
}
