// The hits of the solar-arc search windows handed back to the main window: one
// ArcWindowPick per kind, each planned as its window's return table says, in the
// main window's order of picks; a pick with a bad index or without a date changes
// nothing; the composed main window recomputes, redraws and refreshes.
#include "analysis/analysishandback.h"
#include "arcsearch/ui/arcsearchwindow.h"
#include "arcsearch/ui/arcwindowpick.h"
#include "handback_plans.h"
#include "picturetools/picturehandback.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/toolwindow.h"
#include "testpickkinds.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace handbacktest;
using arcsearchui::ArcWindowKind;
using arcsearchui::ArcWindowPick;
using K = ArcWindowKind;

namespace {

ArcWindowPick Arc(K kind, shell::TransitMoment moment, int a, int b, int c, int relation = 0) {
    return ArcWindowPick{kind, std::move(moment), a, b, c, relation};
}

// The plans as the search windows' library registers them.
class ArcPickPlans : public HandBackPlans {
protected:
    void SetUp() override {
        HandBackPlans::SetUp();
        velmarapp::RegisterHandBackKinds();   // the search windows', the same-as and the daily arc's among them
    }
};

}  // namespace

TEST_F(ArcPickPlans, EveryReturnRunsTheStepsOfItsTable) {
    using namespace shell;
    const QString notOpen = QStringLiteral(" 0 not open");
    struct Case {
        const char* what;
        Pick pick;
        QStringList steps;
    };
    const std::vector<Case> cases = {
        {"formula arc, two factors: button 1 untouched", Arc(K::FormulaArc, Picked(), 3, 4, -1, 1),
         Dated() + "Pair 0 2 3 4 0 yes" + (QStringLiteral("FocusBack frmFormulaArc") + notOpen)},
        {"formula born, three factors", Arc(K::FormulaBorn, Picked(), 3, 4, 9),
         Dated() + "Pair 1 0 3 4 9 yes" + "DisableRebuildButton frmFormulaBorn" +
             (QStringLiteral("FocusBack frmFormulaBorn") + notOpen)},
        {"ArBrBv", Arc(K::ArBrBv, Picked(), 3, 4, -1),
         Dated(true) + "PrimeComposer 2 4 1" + "WriteDirectedPair 4 1" + "ShowRadixFormulaPoint 4" +
             "DblGlyph imgStarUraVR(2)" + QStringLiteral("MarkPoint %1 2").arg(P(0, 3)) + "Highlight 4 0 0" +
             "Highlight 4 2 1" + "Highlight 3 0 3" + "HideGlyphs imgStarUra(0..2)" + "DisableRebuildButton frmArBrBv" +
             (QStringLiteral("FocusBack frmArBrBv") + notOpen)},
        {"Formula", Arc(K::Formula, Picked(), 3, 4, -1),
         Dated() + "Pair 0 0 3 4 0 no" + "Pair 0 2 4 3 0 no" + "DblGlyph imgStarV(7)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 7)) + "Highlight 3 0 0" + "Highlight 4 0 1" +
             "Highlight 4 2 3" + "DisableRebuildButton frmFormula" + (QStringLiteral("FocusBack frmFormula") + notOpen)},
        {"FormulaArBv code 2", Arc(K::FormulaArBv, Picked(), 3, 4, -1, 2),
         Dated() + "WriteDirectedPair 4 0" + "ShowDirectionFormulaPoint 4" + "DblGlyph imgStarV(4)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 4)) + "HideGlyphs imgStarUraV(0..2)" +
             "DisableRebuildButton frmFormulaArBv" + (QStringLiteral("FocusBack frmFormulaArBv") + notOpen)},
        {"ArBv", Arc(K::ArBv, Picked(), 3, 4, -1),
         Dated() + "WriteDirectedPair 4 0" + "ShowDirectionFormulaPoint 4" + "DblGlyph imgStarV(4)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 4)) + "Highlight 3 0 1" + "Highlight 4 2 3" +
             "HideGlyphs imgStarUraV(0..2)" + "DisableRebuildButton frmArBv" + (QStringLiteral("FocusBack frmArBv") + notOpen)},
        {"ArBvMinus", Arc(K::ArBvMinus, Picked(), 3, 4, -1),
         Dated() + "WriteDirectedPair 4 0" + "ShowDirectionFormulaPoint 4" + "DblGlyph imgStarV(4)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 4)) + "HideGlyphs imgStarUraV(0..2)" +
             "DisableRebuildButton frmArBvMinus" + (QStringLiteral("FocusBack frmArBvMinus") + notOpen)},
        {"BornAvBv, the same factor twice", Arc(K::BornAvBv, Picked(), 3, 3, 9),
         Dated(true) + "Pair 0 2 3 3 0 no" + "DblGlyph imgStarV(3)" + QStringLiteral("MarkPoint %1 2").arg(P(0, 9)) +
             "DisableRebuildButton frmBornAvBv" + (QStringLiteral("FocusBack frmBornAvBv") + notOpen)},
        {"BornAvBvM", Arc(K::BornAvBvM, Picked(), 3, 4, 9),
         Dated(true) + "Pair 0 2 3 4 0 no" + "DblGlyph imgStarUraV(0)" + QStringLiteral("MarkPoint %1 2").arg(M(0, 9)) +
             "DisableRebuildButton frmBornAvBvM" + (QStringLiteral("FocusBack frmBornAvBvM") + notOpen)},
        {"ArBrArc", Arc(K::ArBrArc, Picked(), 3, 4, 9),
         Dated() + "Pair 0 0 3 4 0 no" + "Pair 0 2 9 9 0 no" + "DblGlyph imgStarV(9)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 9)) + "DisableRebuildButton frmArBrArc" +
             (QStringLiteral("FocusBack frmArBrArc") + notOpen)},
        {"ArBrArcM", Arc(K::ArBrArcM, Picked(), 3, 4, 9),
         Dated() + "Pair 0 0 3 4 0 no" + "Pair 0 2 9 9 0 no" + "DblGlyph imgStarVM(9)" +
             QStringLiteral("AnalysisMarker %1").arg(M(2, 9)) + "DisableRebuildButton frmArBrArcM" +
             (QStringLiteral("FocusBack frmArBrArcM") + notOpen)},
        {"ArBrMinus", Arc(K::ArBrMinus, Picked(), 3, 4, 9),
         Dated() + "Pair 0 0 3 4 0 no" + "PrimeComposer 2 9 2" + "ClickGlyph imgStarVM(9)" + "DblGlyph imgStarVM(9)" +
             QStringLiteral("AnalysisMarker %1").arg(M(2, 9)) + "DisableRebuildButton frmArBrMinus" +
             (QStringLiteral("FocusBack frmArBrMinus") + notOpen)},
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

TEST_F(ArcPickPlans, PicksWithBadIndicesChangeNothing) {
    using namespace shell;
    struct Case { const char* what; Pick pick; };
    const std::vector<Case> cases = {
        {"formula born, three factors, C missing", Arc(K::FormulaBorn, Picked(), 3, 4, -1)},
        {"ArBv factor 23", Arc(K::ArBv, Picked(), 3, 23, -1)},
        {"ArBv without a date", Arc(K::ArBv, {QDate(), kPickedTime}, 3, 4, -1)},
    };
    for (const Case& c : cases) ExpectChangesNothing(c.pick, c.what);
}

TEST_F(ArcPickPlans, DateReturnsWriteTheMomentAndTheSlider) {
    Run(Arc(K::ArBv, Picked(), 3, 4, -1));
    EXPECT_EQ(entry.date[1], kPicked);
    EXPECT_EQ(entry.time[1], kPickedTime);
    EXPECT_EQ(entry.slider, kBirth.daysTo(kPicked));
    // The directed ring first, then the transit ring, then the directed ring again.
    EXPECT_EQ(entry.calls, (QStringList{"directed", "redraw 1", "redraw 2"}));
}


TEST_F(ArcPickPlans, OnePassKeepsTheFixedOrder) {
    // Three picks waiting: the daily arc (entry 5) ends the pass, the same-as (9)
    // and the ArBv (22) picks wait for the next activation and then run in order.
    pending.Post(Arc(K::ArBv, Picked(), 3, 4, -1));
    pending.Post(picturetools::SameAsPick{3, 3, 0, true});
    pending.Post(analysis::DailyArcPick{kPicked, {3, 4, -1, 2, -1}, -1, -1});
    dispatcher.Dispatch();
    QStringList entries = dispatcher.StepLog.filter(QStringLiteral("Entry "));
    EXPECT_EQ(entries, QStringList{"Entry 5 frmDailyArc"});
    EXPECT_FALSE(dispatcher.StepLog.contains(QStringLiteral("ResetPointer"))) << "the pointer waits for a full pass";
    EXPECT_TRUE(pending.Picked(9));
    EXPECT_TRUE(pending.Picked(22));
    dispatcher.StepLog.clear();
    dispatcher.Dispatch();
    entries = dispatcher.StepLog.filter(QStringLiteral("Entry "));
    EXPECT_EQ(entries, (QStringList{"Entry 9 frmSameAs", "Entry 22 frmArBv"}));
    EXPECT_EQ(dispatcher.StepLog.last(), QStringLiteral("ResetPointer"));
    EXPECT_TRUE(pending.Empty());
}

// Kinds registered by a library outside the shell run in their place among the
// shell's: a second sender of kind 20 between 19 and 21, kind 40 after the last.
TEST_F(ArcPickPlans, RegisteredKindsRunInTheirPlaceInTheOrder) {
    testsupport::RegisterTestPickKinds(shell::HandBackKinds());
    pending.Post(testsupport::LateKindPick{QStringLiteral("late")});
    pending.Post(shell::ArcRowPick{QStringLiteral("12.5"), 7, {-1, -1, -1, 0, 0, 0, 0}});
    pending.Post(testsupport::SharedKindPick{QStringLiteral("shared")});
    pending.Post(picturetools::SameAsPick{3, 3, 0, true});
    dispatcher.Dispatch();
    EXPECT_EQ(dispatcher.StepLog.filter(QStringLiteral("Entry ")),
              (QStringList{"Entry 9 frmSameAs", "Entry 20 frmTestTool", "Entry 21 ", "Entry 40 frmLateTool"}));
    const int shared = int(dispatcher.StepLog.indexOf(QStringLiteral("Entry 20 frmTestTool")));
    EXPECT_EQ(dispatcher.StepLog.value(shared + 1), QStringLiteral("FormulaText shared"));
    EXPECT_EQ(dispatcher.StepLog.value(int(dispatcher.StepLog.indexOf(QStringLiteral("Entry 40 frmLateTool"))) + 1),
              QStringLiteral("FormulaText late"));
    EXPECT_TRUE(pending.Empty());

    // The shell's own sender of kind 20 is untouched; a kind and sender taken again,
    // a kind among the options window's 1..3 and a kind without a plan stop the program.
    EXPECT_EQ(Run(Arc(K::FormulaArBv, Picked(), 3, 4, -1, 1)).value(0), Dated().first());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const shell::PlanFunction plan = [](const Pick&, const shell::PlanContext&) { return shell::Plan{}; };
    EXPECT_DEATH(shell::HandBackKinds().Register(20, QLatin1StringView("frmTestTool"), plan),
                 "kind 20 from \"frmTestTool\" is registered twice");
    EXPECT_DEATH(shell::HandBackKinds().Register(3, QLatin1StringView("frmElsewhere"), plan), "is not a pick's kind");
    EXPECT_DEATH(shell::HandBackKinds().Register(41, QLatin1StringView("frmElsewhere"), {}), "has no plan");
}


TEST_F(ArcPickPlans, APassStartedInsideAStepDoesNothing) {
    // A step that activates the main window again (a message box of the formula
    // box) must not apply the waiting picks out of order or twice.
    int nested = 0;
    wheel.formulaEnter = [&](const QString&) {
        ++nested;
        dispatcher.Dispatch();
    };
    pending.Post(picturetools::SameAsPick{3, 4, 0, true});
    pending.Post(Arc(K::ArBv, Picked(), 3, 4, -1));
    dispatcher.Dispatch();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(dispatcher.StepLog.filter(QStringLiteral("Entry ")),
              (QStringList{"Entry 9 frmSameAs", "Entry 22 frmArBv"}));
}


// The relation codes of frmFormulaArBv other than 2: Ar/Br=Bv (1) as frmFormula's
// directed picture with the analysis marker, anything else as Ar=Br/Bv, the
// directed-to-radix picture of B with circle 2 on the radix A.
TEST_F(ArcPickPlans, FormulaArBvShowsTheRelationOfItsCode) {
    const QString focus = QStringLiteral("FocusBack frmFormulaArBv 0 not open");
    EXPECT_EQ(Run(Arc(K::FormulaArBv, Picked(), 3, 4, -1, 1)),
              Dated() + "Pair 0 0 3 4 0 no" + "Pair 0 2 4 3 0 no" + "DblGlyph imgStarV(7)" +
                  QStringLiteral("AnalysisMarker %1").arg(P(2, 7)) + "DisableRebuildButton frmFormulaArBv" + focus);
    EXPECT_EQ(Run(Arc(K::FormulaArBv, Picked(), 3, 4, -1, 3)),
              Dated() + "PrimeComposer 2 4 1" + "ShowRadixFormulaPoint 4" + "DblGlyph imgStarUraVR(2)" +
                  QStringLiteral("MarkPoint %1 2").arg(P(0, 3)) + "HideGlyphs imgStarUra(0..2)" +
                  "DisableRebuildButton frmFormulaArBv" + focus);
}

// Button 3 sends the chosen hit's date alone: the transit time box keeps its time.
TEST_F(ArcPickPlans, TheDateAloneKeepsTheTransitTime) {
    const QStringList steps = Run(Arc(K::ArBv, {kPicked, {}}, 3, 4, -1));
    EXPECT_EQ(steps.value(0), QStringLiteral("SetTransitMoment 2021-03-04 "));
    EXPECT_EQ(entry.date[1], kPicked);
    EXPECT_EQ(entry.time[1], QStringLiteral("12:00:00"));
    EXPECT_EQ(entry.slider, kBirth.daysTo(kPicked));
}

// The twelve windows' hits posted together run in one pass in the main window's
// order of picks, each under its own window's name.
TEST_F(ArcPickPlans, AllTwelveRunInTheOrderOfTheirWindows) {
    const K all[] = {K::ArBrMinus, K::ArBrArcM, K::ArBrArc, K::BornAvBvM, K::BornAvBv, K::ArBvMinus,
                     K::ArBv,      K::FormulaArBv, K::Formula, K::ArBrBv, K::FormulaBorn, K::FormulaArc};
    for (K k : all) pending.Post(Arc(k, Picked(), 3, 4, 9, 2));
    dispatcher.StepLog.clear();
    dispatcher.Dispatch();
    EXPECT_EQ(dispatcher.StepLog.filter(QStringLiteral("Entry ")),
              (QStringList{"Entry 7 frmFormulaArc", "Entry 8 frmFormulaBorn", "Entry 18 frmArBrBv", "Entry 19 frmFormula",
                           "Entry 20 frmFormulaArBv", "Entry 22 frmArBv", "Entry 23 frmArBvMinus", "Entry 24 frmBornAvBv",
                           "Entry 25 frmBornAvBvM", "Entry 26 frmArBrArc", "Entry 27 frmArBrArcM", "Entry 28 frmArBrMinus"}));
    EXPECT_EQ(dispatcher.StepLog.filter(QStringLiteral("DisableRebuildButton")).size(), 11) << "all but frmFormulaArc";
    EXPECT_TRUE(pending.Empty());

    // A kind outside the twelve is no pick at all.
    pending.Post(Arc(static_cast<K>(arcsearchui::kArcWindowKindCount), Picked(), 3, 4, 9));
    EXPECT_TRUE(pending.Empty());
}

// ---------------------------------------------------------------- in the main window

namespace {

class HandBackWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
    }
    HandBackDispatcher& dispatcher() { return main().handBack(); }
    void Post(const Pick& p) { main().PendingPicks.Post(p); }
};

}  // namespace

TEST_F(HandBackWindow, DateReturnRecomputesThenRedrawsThenRefreshes) {
    arcsearchui::RegisterArcSearchWindows(tools());
    tools().Show(shell::windows::frmArBv);
    auto* search = tools().WindowAs<arcsearchui::ArcSearchWindow>(shell::windows::frmArBv);
    ASSERT_NE(search, nullptr);
    main().entry().SetRingMoment(0, kBirth, QStringLiteral("08:00:00"));
    main().entry().RingDateChanged(0);
    main().state().DirectionMode = engine::SolarArcV2;

    // What each ring's redraw sees of the hit-list hold, and the stale signal.
    std::vector<std::pair<int, bool>> redraws;
    testsupport::WheelSpy spy(
        main(), [&](int ring) { redraws.emplace_back(ring, main().view().HoldHitList); },
        testsupport::WheelSpy::Rings::Drawn);
    std::vector<int> stale;
    const QMetaObject::Connection id = QObject::connect(&main().session(), &shell::ChartSession::chartStale,
                                                        [&stale](int ring) { stale.push_back(ring); });
    main().RedrawLog.clear();
    Post(Arc(K::ArBv, Picked(), engine::SU, engine::MO, -1));
    main().DispatchHandBacks();
    QObject::disconnect(id);

    EXPECT_EQ(main().dtPicker[1]->value(), kPicked);
    EXPECT_EQ(main().txtTime[1]->text(), kPickedTime);
    EXPECT_EQ(main().SliderDay->value(), main().dtPicker[0]->value().daysTo(kPicked));
    ASSERT_GE(main().RedrawLog.size(), 3u);
    // CalcDirection, then the transit ring with the hit list held, then the directed
    // ring with it free; solar arc V2 then goes back to V1 (rings 1 and 2 again).
    EXPECT_EQ(std::vector<int>(main().RedrawLog.begin(), main().RedrawLog.begin() + 3), (std::vector<int>{2, 1, 2}));
    ASSERT_GE(redraws.size(), 2u);
    EXPECT_EQ(redraws[0], (std::pair<int, bool>(1, true)));
    EXPECT_EQ(redraws[1], (std::pair<int, bool>(2, false)));
    EXPECT_EQ(main().state().DirectionMode, engine::SolarArcV1);
    EXPECT_TRUE(main().view().mnuDirection[0]);
    ASSERT_FALSE(stale.empty());
    EXPECT_EQ(stale.front(), 1) << "the search windows hear of the new transit chart";
    // The transit Sun at 10:00 Thai time (03:00 UT) on 4 March 2021: 343.75 degrees (swetest).
    EXPECT_NEAR(main().state().ChartPositions[1][engine::SU] / 3600.0, 343.75, 0.05);
    // The new transit chart enabled the window's rebuild button; the step disables it
    // after the redraws, and the window has the focus back.
    EXPECT_FALSE(search->rebuildEnabled());
    const QStringList& log = dispatcher().StepLog;
    EXPECT_LT(log.indexOf(QStringLiteral("RedrawChart 2")), log.indexOf(QStringLiteral("DisableRebuildButton frmArBv")));
    EXPECT_TRUE(log.contains(QStringLiteral("FocusBack frmArBv 0")));
}


TEST_F(HandBackWindow, BadPickLeavesTheWindowAsItWas) {
    const QDate date = main().dtPicker[1]->value();
    const QString time = main().txtTime[1]->text();
    const auto positions = main().state().ChartPositions;
    main().RedrawLog.clear();
    Post(Arc(K::ArBv, Picked(), engine::SU, 23, -1));
    Post(Arc(K::ArBvMinus, {QDate(), kPickedTime}, engine::SU, engine::MO, -1));
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), date);
    EXPECT_EQ(main().txtTime[1]->text(), time);
    EXPECT_TRUE(main().RedrawLog.empty());
    EXPECT_EQ(main().state().ChartPositions, positions);
    EXPECT_TRUE(main().PendingPicks.Empty());
}

