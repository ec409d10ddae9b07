// The personal formulas window's hand-back (entry 14) in the main window's
// dispatcher, with the kind registered as the window's library registers it: the
// steps of each kind of row, the direction a directed row selects first, and picks
// with bad indices that must change nothing.
#include "pickdispatch_fixture.h"

#include "engine/directions.h"
#include "midpoints/ui/midpointpersonalpick.h"

namespace {

using midpointsui::MidpointPersonalPick;

using PersonalPickDispatch = midpointstest::PickDispatch;

}  // namespace

TEST_F(PersonalPickDispatch, EachKindRunsTheStepsOfItsTable) {
    struct Case {
        const char* what;
        MidpointPersonalPick pick;
        QStringList steps;
    };
    const std::vector<Case> cases = {
        {"personal kind 1 on the directed ring, lunar calendar",
         MidpointPersonalPick{QStringLiteral("1"), 3, 4, -1, QStringLiteral("2"), 5, 0, {}},
         {"SetHitListRequest 1 3 4 -1", "DirectionStep 5", "Pair 0 2 3 4 0 yes"}},
        {"personal kind 3 places the named point", MidpointPersonalPick{QStringLiteral("3"), 3, 4, 9, QStringLiteral("0"), 0, 5000, QStringLiteral("จุด")},
         {"SetHitListRequest 3 3 4 9", QStringLiteral("ManualPoint 5000 ") + shell::NamedManualTip(QStringLiteral("จุด"), 5000),
          "ManualDblClick", "ManualMeaning"}},
        {"personal negative kind: the hit list only", MidpointPersonalPick{QStringLiteral("-1"), 3, 4, 9, QStringLiteral("0"), 0, 5000, {}},
         {"SetHitListRequest -1 3 4 9"}},
    };
    for (const Case& c : cases) {
        QStringList steps = Run(c.pick);
        // The focus step that closes every pass is the dispatcher's own.
        while (!steps.isEmpty() && steps.last().startsWith(QLatin1String("FocusBack"))) steps.removeLast();
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_TRUE(main().PendingPicks.Empty()) << c.what << ": the flag is cleared";
    }
}

TEST_F(PersonalPickDispatch, PersonalRowsChooseTheLunarArcFirst) {
    struct Case { int code; int item; int lunarType; };
    for (const Case& c : {Case{5, 3, 1}, Case{2, 2, 0}}) {
        main().state().LunarArcType = 1 - c.lunarType;
        Run(MidpointPersonalPick{QStringLiteral("2"), 3, 4, 9, QStringLiteral("2"), c.code, 0, {}});
        EXPECT_TRUE(main().view().mnuDirection[size_t(c.item)]) << c.code;
        EXPECT_EQ(main().state().LunarArcType, c.lunarType) << c.code;
    }
    // The lunar arc of a directed midpoint row.
    Run(MidpointPersonalPick{QStringLiteral("1"), 3, 4, -1, QStringLiteral("2"), 5, 0, {}});
    EXPECT_EQ(main().state().DirectionMode, engine::LunarArc);
    EXPECT_EQ(main().state().LunarArcType, 1);
    EXPECT_TRUE(main().view().mnuDirection[3]);
}

TEST_F(PersonalPickDispatch, PicksWithBadIndicesChangeNothing) {
    ExpectChangesNothing(MidpointPersonalPick{QStringLiteral("0"), 3, 4, 9, QStringLiteral("3"), 0, 0, {}},
                         "personal focus on ring 3");
}
