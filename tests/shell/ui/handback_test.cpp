// The hand-back dispatcher: every return kind against the steps its table names,
// the shared date recomputation in the main window, the fixed order of a pass, and
// picks with bad indices that must change nothing.
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/chartdate.h"
#include "shell/handback.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/toolwindow.h"
#include "handback_plans.h"
#include "testpickkinds.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace shellui;
using shell::Pick;

namespace {

using namespace handbacktest;

}  // namespace

TEST_F(HandBackPlans, EveryReturnRunsTheStepsOfItsTable) {
    using namespace shell;
    const QString notOpen = QStringLiteral(" 0 not open");
    struct Case {
        const char* what;
        Pick pick;
        QStringList steps;
    };
    const std::vector<Case> cases = {
        {"atlas", AtlasPick{3, 4, 0},
         {"SetManualFactors 3 4 23", QStringLiteral("ManualPoint %1 ").arg(Mid(0, 4, 3)) + Tip(TipForm::Midpoint, 3, 4, 0, Mid(0, 4, 3))}},
        {"formula listing arc, type 4: the directed difference", ArcRowPick{QStringLiteral("12:30"), 9, {3, 4, -1, 0, 0, 0, 14}},
         {"SolarArcEnter 12:30", "Pair 0 2 4 3 0 no", "DblGlyph imgStarV(7)", QStringLiteral("MarkPoint %1 2").arg(P(2, 3)),
          "HideGlyphs imgStarUraV(0..2)", QStringLiteral("FocusBack frmMidpoint") + notOpen}},
        {"formula listing arc, type 12", ArcRowPick{QStringLiteral("12:30"), 9, {3, 4, -1, 0, 0, 0, 22}},
         {"SolarArcEnter 12:30", "Pair 0 0 3 4 0 no", "HideGlyphs imgStarUraV(0..2)",
          QStringLiteral("FocusBack frmMidpoint") + notOpen}},
        {"formula listing arc, type 1", ArcRowPick{QStringLiteral("12:30"), 9, {3, 4, 9, 0, 0, 0, 11}},
         {"SolarArcEnter 12:30", "Pair 0 2 9 9 0 no", "DblGlyph imgStarV(7)", QStringLiteral("MarkPoint %1 2").arg(P(2, 9)),
          "HideGlyphs imgStarUraV(0..2)", QStringLiteral("FocusBack frmMidpoint") + notOpen}},
        {"formula listing arc, type 9", ArcRowPick{QStringLiteral("12:30"), 9, {3, 4, 9, 0, 0, 0, 19}},
         {"SolarArcEnter 12:30", "Pair 0 2 9 9 0 no", "DblGlyph imgStarV(7)", QStringLiteral("MarkPoint %1 2").arg(P(2, 9)),
          "HideGlyphs imgStarUraV(0..2)", QStringLiteral("FocusBack frmMidpoint") + notOpen}},
        {"formula listing arc, type 2: the arc alone", ArcRowPick{QStringLiteral("12:30"), 9, {3, 4, -1, 0, 0, 0, 12}},
         {"SolarArcEnter 12:30"}},
    };
    for (const Case& c : cases) {
        state = HandBackState{};
        state.HitListRequest = {1, 5, 6, 0};
        state.PointHitRing = QStringLiteral("1");
        state.PointHitMode = QStringLiteral("1");
        entry.date = {kBirth, kTransit};
        EXPECT_EQ(Run(c.pick), c.steps) << c.what;
        EXPECT_TRUE(pending.Empty()) << c.what << ": the flag is cleared";
    }
}

TEST_F(HandBackPlans, PicksWithBadIndicesChangeNothing) {
    using namespace shell;
    struct Case { const char* what; Pick pick; };
    const std::vector<Case> cases = {
        {"atlas factor 23", AtlasPick{23, 4, 0}},
        {"atlas ring 2", AtlasPick{3, 4, 2}},
        {"arc row kind 10", ArcRowPick{QStringLiteral("30"), 10, {3, 4, 9, 0, 0, 0, 0}}},
        {"arc row kind 2, factor -1", ArcRowPick{QStringLiteral("30"), 2, {3, -1, 9, 0, 0, 0, 0}}},
        {"formula listing arc, type 1 without C", ArcRowPick{QStringLiteral("30"), 9, {3, 4, 23, 0, 0, 0, 11}}},
        {"formula listing arc, type 12 without B", ArcRowPick{QStringLiteral("30"), 9, {3, -1, 9, 0, 0, 0, 22}}},
    };
    for (const Case& c : cases) ExpectChangesNothing(c.pick, c.what);
}

TEST_F(HandBackPlans, OptionFlagsApplyOneChartOptionPerPass) {
    pending.SiderealChanged = true;
    pending.ProgressionChanged = true;
    dispatcher.Dispatch();
    EXPECT_EQ(entry.calls, (QStringList{"changed 0", "changed 1"}));
    EXPECT_TRUE(pending.ProgressionChanged);
    entry.calls.clear();
    dispatcher.Dispatch();
    EXPECT_EQ(entry.calls, QStringList{"changed 1"});
    EXPECT_FALSE(pending.ProgressionChanged);

    // The lunar-arc change waits while another direction method is chosen.
    entry.calls.clear();
    chart.DirectionMode = engine::SolarArcV1;
    pending.LunarArcChanged = true;
    dispatcher.Dispatch();
    EXPECT_TRUE(entry.calls.isEmpty());
    EXPECT_TRUE(pending.LunarArcChanged);
    chart.DirectionMode = engine::LunarArc;
    dispatcher.Dispatch();
    EXPECT_EQ(entry.calls, QStringList{"changed 1"});
    EXPECT_FALSE(pending.LunarArcChanged);
}

// A step that a library outside shell/ registers runs by its name, in its place
// between the dispatcher's own steps, and writes its own log line. Without a wheel it
// still runs; the wheel's step after it is skipped.
TEST_F(HandBackPlans, ALibraryStepRunsByItsNameInItsPlace) {
    testsupport::RegisterTestPickKinds(shell::HandBackKinds());
    static const bool registered = (testsupport::RegisterTestSteps(HandBackSteps()), true);
    (void)registered;
    const int runs = testsupport::StampRuns();
    EXPECT_EQ(Run(testsupport::StampPick{7, QStringLiteral("x")}),
              (QStringList{"SetTransitCaption before", "TestStamp 7 x", "FormulaText after"}));
    EXPECT_EQ(testsupport::StampRuns(), runs + 1);
    EXPECT_EQ(entry.caption[1], QStringLiteral("before"));

    dispatcher.SetWheel({});
    EXPECT_EQ(Run(testsupport::StampPick{8, QStringLiteral("y")}),
              (QStringList{"SetTransitCaption before", "TestStamp 8 y", "FormulaText after skipped"}));
    EXPECT_EQ(testsupport::StampRuns(), runs + 2);
}

// A step the table refuses stops the program, naming it: a name taken twice (the
// library registering its steps beside the composition root), an empty name, a
// missing function. A plan naming such a step would otherwise run a pass that
// silently does less.
TEST(HandBackStepTable, ARefusedStepStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const StepFunction run = [](const shell::Step&, StepContext&) {};
    struct Case { const char* why; std::function<void(HandBackStepTable&)> registers; const char* message; } cases[] = {
        {"a name taken twice", [&](HandBackStepTable& t) { t.Register(testsupport::kTestStamp, run); t.Register(testsupport::kTestStamp, run); },
         "\"TestStamp\" is registered twice"},
        {"an empty name", [&](HandBackStepTable& t) { t.Register(shell::StepName(""), run); }, "\"\" has no name"},
        {"no function", [](HandBackStepTable& t) { t.Register(testsupport::kTestStamp, StepFunction{}); },
         "\"TestStamp\" has no function"},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH({ HandBackStepTable table; c.registers(table); }, c.message) << c.why;
    }
    // The first of a name is taken and found by it.
    HandBackStepTable table;
    table.Register(testsupport::kTestStamp, run);
    EXPECT_NE(table.Find(testsupport::kTestStamp), nullptr);
    EXPECT_EQ(table.Find(QStringLiteral("TestStam")), nullptr);
}

// A kind the table refuses stops the program the same way, naming it: a kind and
// sender taken twice (a library registering beside the composition root), a number
// among the options window's flags, a missing plan. The pick would otherwise come
// back and change nothing. One kind from two senders (the two dials) is two plans.
TEST(HandBackKindTable, ARefusedKindStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const shell::PlanFunction plan = [](const shell::Pick&, const shell::PlanContext&) { return shell::Plan{}; };
    const QLatin1StringView sender("frmTestTool");
    struct Case { const char* why; std::function<void(shell::HandBackKindTable&)> registers; const char* message; } cases[] = {
        {"a kind and sender taken twice", [&](shell::HandBackKindTable& t) { t.Register(40, sender, plan); t.Register(40, sender, plan); },
         "kind 40 from \"frmTestTool\" is registered twice"},
        {"an options flag", [&](shell::HandBackKindTable& t) { t.Register(3, sender, plan); }, "kind 3 from \"frmTestTool\" is not a pick's kind"},
        {"no plan", [&](shell::HandBackKindTable& t) { t.Register(40, sender, shell::PlanFunction{}); },
         "kind 40 from \"frmTestTool\" has no plan"},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH({ shell::HandBackKindTable table; c.registers(table); }, c.message) << c.why;
    }
    shell::HandBackKindTable table;
    table.Register(40, sender, plan);
    table.Register(40, QLatin1StringView("frmLateTool"), plan);
    EXPECT_NE(table.Find(40, QStringLiteral("frmTestTool")), nullptr);
    EXPECT_NE(table.Find(40, QStringLiteral("frmLateTool")), nullptr);
    EXPECT_EQ(table.Find(41, QStringLiteral("frmTestTool")), nullptr);
}

TEST(HandBackHelpers, OldYearAndSolarReturnStart) {
    // BE 2480 = 1937: February moves a year back; BE 2485 = 1942 does not.
    EXPECT_EQ(shell::OldYearDate(QDate(1937, 2, 15)), QDate(1936, 2, 15));
    EXPECT_EQ(shell::OldYearDate(QDate(1942, 2, 15)), QDate(1942, 2, 15));
    EXPECT_EQ(shell::OldYearDate(QDate(1937, 4, 15)), QDate(1937, 4, 15));
    EXPECT_EQ(shell::SolarReturnStart(QDate(1980, 5, 10), 2017), QDate(2017, 5, 2));
    EXPECT_EQ(shell::SolarReturnStart(QDate(1980, 1, 5), 2017), QDate(2017, 1, 1));
    EXPECT_EQ(shell::SolarReturnStart(QDate(1980, 2, 29), 2017), QDate(2017, 2, 21));
}

// ---------------------------------------------------------------- in the main window

namespace {

class HandBackWindow : public testsupport::WindowFixture {
protected:
    HandBackDispatcher& dispatcher() { return main().handBack(); }
    void Post(const Pick& p) { main().PendingPicks.Post(p); }
};

}  // namespace

TEST_F(HandBackWindow, ArcRowSetsTheTransitToTheArcDays) {
    main().entry().SetRingMoment(0, kBirth, QStringLiteral("08:00:00"));
    main().entry().RingDateChanged(0);
    Post(shell::ArcRowPick{QStringLiteral("30"), 7, {3, 4, 9, 0, 0, 0, 0}});
    main().DispatchHandBacks();
    // The solar arc of the new transit date is the row's 30 degrees (within a day's
    // progress of the Sun, 2.5 arc-minutes), about 30 years after birth.
    EXPECT_NEAR(main().state().ChartPositions[2][0] / 3600.0, 30.0, 0.05);
    EXPECT_NEAR(kBirth.daysTo(main().dtPicker[1]->value()) / 365.25, 30.5, 1.5);
    EXPECT_EQ(main().view().txtSolarArc, QStringLiteral("30:00:00")) << "the arc box completes the degrees";
    EXPECT_FALSE(main().view().txtSolarArcVisible);

    // An arc the box refuses leaves the date where it was.
    const QDate before = main().dtPicker[1]->value();
    Post(shell::ArcRowPick{QStringLiteral("abc"), 7, {3, 4, 9, 0, 0, 0, 0}});
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), before);
}


// A pick posted while the main window is already active has no activation coming:
// it is taken right after the post, from the event loop, never inside the handler
// that posted it; several posts share that one pass. While another window is
// active the pick waits for the main window's activation.
TEST_F(HandBackWindow, APickPostedWhileTheWindowIsActiveIsTakenAtOnce) {
    main().entry().SetRingMoment(0, kBirth, QStringLiteral("08:00:00"));
    main().entry().RingDateChanged(0);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    dispatcher().StepLog.clear();

    const QDate before = main().dtPicker[1]->value();
    Post(AtlasPick{engine::SU, engine::MO, 0});
    Post(shell::ArcRowPick{QStringLiteral("30"), 7, {3, 4, 9, 0, 0, 0, 0}});
    EXPECT_EQ(main().dtPicker[1]->value(), before) << "not inside the poster's handler";
    EXPECT_TRUE(dispatcher().StepLog.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(main().PendingPicks.Picked(shell::ArcRowPick::kEntry));
    EXPECT_FALSE(main().PendingPicks.Picked(AtlasPick::kEntry));
    // One pass took both, in the order of their kinds; the solar arc of 30 degrees
    // puts the transit about 30 years after birth.
    EXPECT_EQ(dispatcher().StepLog.filter(QStringLiteral("Entry ")),
              (QStringList{QStringLiteral("Entry 4 frmAtlas"), QStringLiteral("Entry 21 ")}));
    EXPECT_NEAR(kBirth.daysTo(main().dtPicker[1]->value()) / 365.25, 30.5, 1.5);

    // Another window active: the pick waits for the main window's activation.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Post(shell::ArcRowPick{QStringLiteral("40"), 7, {3, 4, 9, 0, 0, 0, 0}});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(main().PendingPicks.Picked(shell::ArcRowPick::kEntry));
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    EXPECT_FALSE(main().PendingPicks.Picked(shell::ArcRowPick::kEntry));
    EXPECT_NEAR(kBirth.daysTo(main().dtPicker[1]->value()) / 365.25, 40.5, 1.5);
}
