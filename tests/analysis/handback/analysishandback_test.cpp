// The picks of the analysis windows handed back to the main window: each pick against
// the steps its return names, picks with bad indices that change nothing, the date
// row's pick, and the composed main window, whose table plans them as the program's
// does.
#include "analysis/analysishandback.h"

#include "analysis/arcdate.h"
#include "engine/chartview.h"
#include "handback_plans.h"
#include "shell/ui/dtpicker.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

using namespace handbacktest;
using analysis::BirthAnalysisPick;
using analysis::DailyArcPick;
using analysis::MemoFormulaPick;
using analysis::RandomMeanPick;

namespace {

// The plans as the analysis library registers them.
class AnalysisPlans : public HandBackPlans {
protected:
    void SetUp() override {
        HandBackPlans::SetUp();
    }
};

const QString kNotOpen = QStringLiteral(" 0 not open");

// The date road of a daily-arc pick: the row's date without a time (the time box
// keeps its text), then the shared recomputation.
QStringList DailyDated() {
    QStringList s = Dated();
    s.first() = QStringLiteral("SetTransitMoment 2021-03-04 ");
    return s;
}

}  // namespace

TEST_F(AnalysisPlans, EveryPickRunsTheStepsOfItsReturn) {
    struct Case {
        const char* what;
        Pick pick;
        QStringList steps;
    };
    const std::vector<Case> cases = {
        {"daily arc type 2, hit request on the transit ring", DailyArcPick{kPicked, {3, 4, -1, 2, -1}, -1, -1},
         DailyDated() + "ShowDailySunAngleChart" + "HideMarkers" + "Pair 1 2 3 4 0 yes" + "ReplotHitPicture" +
             "PlotPicture 1 5 6 0 0" + "PlotPicture 1 5 6 0 1" + "DblGlyph imgStarUraV(1)" + "EndPass"},
        {"daily arc type 18: the directed A/B, its own glyph 0 double-clicked last", DailyArcPick{kPicked, {3, 4, 9, 18, 6}, 3, 4},
         DailyDated() + "ShowDailySunAngleChart" + "HideMarkers" + "Pair 0 2 3 4 0 yes" + "ReplotHitPicture" +
             "PlotPicture 1 5 6 0 0" + "PlotPicture 1 5 6 0 1" + "DblGlyph imgStarUraV(0)" + "EndPass"},
        {"daily arc type 20 (A/B r = P1/P2 v): the directed P1/P2", DailyArcPick{kPicked, {3, 4, 9, 20, 6}, 3, 4},
         DailyDated() + "ShowDailySunAngleChart" + "HideMarkers" + "Pair 0 2 9 6 0 yes" + "ReplotHitPicture" +
             "PlotPicture 1 5 6 0 0" + "PlotPicture 1 5 6 0 1" + "DblGlyph imgStarUraV(0)" + "EndPass"},
        {"daily arc type 4", DailyArcPick{kPicked, {3, 4, -1, 4, -1}, 6, 8},
         DailyDated() + "ShowDailySunAngleChart" + "HideMarkers" + "SetFocusPoint 4 2" + "ActivateGlyph 4 2" +
             "Highlight 6 0 0" + "Highlight 8 2 3" + "EndPass"},
        {"daily arc type 17: C takes the middle place", DailyArcPick{kPicked, {3, 4, 9, 17, -1}, 3, 4},
         DailyDated() + "ShowDailySunAngleChart" + "HideMarkers" + "Pair 1 2 3 9 4 yes" + "ReplotHitPicture" +
             "PlotPicture 1 5 6 0 0" + "PlotPicture 1 5 6 0 1" + "DblGlyph imgStarUraV(1)" + "EndPass"},
        {"memo formula text ends the pass", MemoFormulaPick{5, -1, -1, -1, QStringLiteral("SUr+MOr-JUr")},
         {"FormulaEnter SUr+MOr-JUr", "ManualDblClick", "MemoFormulaListing", QStringLiteral("FocusBack frmMemoFormula") + kNotOpen,
          "EndPass"}},
        {"memo row without a second factor", MemoFormulaPick{1, 3, -1, -1, {}},
         {"SetHitListRequest 1 3 -1 -1", QStringLiteral("FocusBack frmMemoFormula") + kNotOpen}},
        {"memo picture on the directed ring", MemoFormulaPick{2, 3, 4, 9, {}},
         {"SetHitListRequest 2 3 4 9", "Pair 1 2 3 4 9 yes", QStringLiteral("FocusBack frmMemoFormula") + kNotOpen}},
        {"birth analysis, transit shown, directed hidden", BirthAnalysisPick{3, 4},
         {"Pair 0 0 3 4 0 yes", "PlotPicture 1 3 4 0 1", QStringLiteral("FocusBack frmBirthAnalysis") + kNotOpen}},
        {"random meaning: its formula in the main box first",
         RandomMeanPick{1000, {3, 4, 23}, QStringLiteral("L"), QStringLiteral("T"), QStringLiteral("SUr/MOr")},
         {"FormulaText SUr/MOr", "SetManualFactors 3 4 23", "ManualPoint 1000 L T", "ManualDblClick", "ManualMeaning",
          QStringLiteral("FocusBack frmRandomMean") + kNotOpen}},
    };
    for (const Case& c : cases) {
        state = HandBackState{};
        state.HitListRequest = {1, 5, 6, 0};
        state.PointHitRing = QStringLiteral("1");
        state.PointHitMode = QStringLiteral("1");
        entry.date = {kBirth, kTransit};
        entry.time[1] = QStringLiteral("12:00:00");
        EXPECT_EQ(Run(c.pick), c.steps) << c.what;
        EXPECT_TRUE(pending.Empty()) << c.what << ": the flag is cleared";
    }
    // The daily arc wrote its date and left the clock time as it was.
    EXPECT_EQ(entry.date[1], kTransit) << "reset by the loop";
    Run(DailyArcPick{kPicked, {3, 4, -1, 2, -1}, -1, -1});
    EXPECT_EQ(entry.date[1], kPicked);
    EXPECT_EQ(entry.time[1], QStringLiteral("12:00:00"));
}

// The picture plotted again on the other rings is the one the row's pair has just
// listed (its refocus writes the point-hit request), not the one listed before the
// pick.
TEST_F(AnalysisPlans, DailyArcPlotsAgainThePictureItsPairListed) {
    state.HitListRequest = {2, 5, 6, 7};   // an earlier pick's picture
    state.PointHitRing = QStringLiteral("2");
    state.PointHitMode = QStringLiteral("2");
    wheel.plotPair = [this](int kind, int ring, int a, int b, int c, bool) {
        state.HitListRequest = {kind == 0 ? 1 : 2, a, b, kind == 0 ? 0 : c};
        state.PointHitRing = QString::number(ring);
        state.PointHitMode = QString::number(kind == 0 ? 1 : 2);
    };
    const QStringList steps = Run(DailyArcPick{kPicked, {3, 4, 9, 22, 9}, 3, 4});
    EXPECT_EQ(steps.filter(QStringLiteral("PlotPicture")), (QStringList{"PlotPicture 2 3 4 9 0", "PlotPicture 2 3 4 9 1"}));
    // A midpoint row: mode 1, the pair's two factors.
    const QStringList mid = Run(DailyArcPick{kPicked, {8, 10, 3, 18, 4}, 8, 10});
    EXPECT_EQ(mid.filter(QStringLiteral("PlotPicture")), (QStringList{"PlotPicture 1 8 10 0 0", "PlotPicture 1 8 10 0 1"}));
}

TEST_F(AnalysisPlans, PicksWithBadIndicesChangeNothing) {
    struct Case { const char* what; Pick pick; };
    const std::vector<Case> cases = {
        {"daily arc factor 30", DailyArcPick{kPicked, {3, 30, 4, 2, -1}, -1, -1}},
        {"daily arc without a date", DailyArcPick{QDate(), {3, 4, 5, 2, -1}, -1, -1}},
        {"daily arc type 9 without C", DailyArcPick{kPicked, {3, 4, -1, 9, -1}, 3, 4}},
        {"daily arc type 20 without P2", DailyArcPick{kPicked, {3, 4, 9, 20, -1}, 3, 4}},
        {"daily arc line without its A", DailyArcPick{kPicked, {3, 4, -1, 1, -1}, -1, 4}},
        {"memo ring 7", MemoFormulaPick{7, 3, 4, 9, {}}},
        {"memo progressed MC", MemoFormulaPick{3, 3, 4, -1, {}}},
        {"memo third factor 40", MemoFormulaPick{0, 3, 4, 40, {}}},
        {"birth analysis factor -1", BirthAnalysisPick{-1, 4}},
        {"random meaning factor 26", RandomMeanPick{1000, {3, 26, 23}, {}, {}, QStringLiteral("SUr/MOr")}},
    };
    for (const Case& c : cases) ExpectChangesNothing(c.pick, c.what);
}

// A date row hands back its date and factors; a row whose arc gave no date cannot
// be handed back at all (it never carries another row's date).
TEST(DailyArcPickOf, RowsWithAndWithoutADate) {
    analysis::ArcHit hit;
    hit.code = 18;
    hit.a = 3;
    hit.b = 4;
    hit.c = 9;   // P1
    hit.p = 10;  // P2
    const analysis::ArcDateRow dated = analysis::ArcDateRowOf(hit, analysis::ArcRowDateOf(engine::PickerSerial(QDate(2010, 8, 20))));
    const auto pick = analysis::DailyArcPickOf(dated);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->date, QDate(2010, 8, 20));
    EXPECT_EQ(pick->ArcRowFactors, (std::array<int, 5>{3, 4, 9, 18, 10}));
    EXPECT_EQ(std::make_pair(pick->A, pick->B), std::make_pair(3, 4));

    EXPECT_FALSE(analysis::DailyArcPickOf(analysis::ArcDateRowOf(hit, analysis::ArcRowDate{})).has_value());
}

// ---------------------------------------------------------------- in the main window

namespace {

class AnalysisHandBackWindow : public testsupport::WindowFixture {};

}  // namespace

// The composed main window plans the analysis windows' picks without any
// registration of the test's own.
TEST_F(AnalysisHandBackWindow, TheProgramPlansEveryAnalysisPick) {
    struct Case {
        Pick pick;
        const char* entry;
        const char* firstStep;
    };
    const std::vector<Case> cases = {
        {DailyArcPick{QDate(2021, 3, 4), {engine::SU, engine::MO, -1, 2, -1}, engine::SU, engine::MO},
         "Entry 5 frmDailyArc", "SetTransitMoment 2021-03-04 "},
        {MemoFormulaPick{0, engine::SU, engine::MO, -1, {}}, "Entry 10 frmMemoFormula", "SetHitListRequest 0 3 4 -1"},
        {BirthAnalysisPick{engine::SU, engine::MO}, "Entry 16 frmBirthAnalysis", "Pair 0 0 3 4 0 yes"},
        {RandomMeanPick{1000, {engine::SU, engine::MO, 23}, QStringLiteral("L"), QStringLiteral("T"), QStringLiteral("SUr/MOr")},
         "Entry 32 frmRandomMean", "FormulaText SUr/MOr"},
    };
    for (const Case& c : cases) {
        main().handBack().StepLog.clear();
        main().PendingPicks.Post(c.pick);
        main().DispatchHandBacks();
        const QStringList log = main().handBack().StepLog;
        ASSERT_EQ(log.filter(QStringLiteral("Entry ")), QStringList{QString::fromLatin1(c.entry)}) << c.entry;
        const int at = int(log.indexOf(QString::fromLatin1(c.entry)));
        ASSERT_LT(at + 1, log.size()) << c.entry << ": the pick planned nothing";
        EXPECT_EQ(log[at + 1], QString::fromLatin1(c.firstStep)) << c.entry;
        EXPECT_FALSE(main().PendingPicks.Picked(c.pick.Kind())) << c.entry;
    }
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2021, 3, 4)) << "the daily arc's date on the transit picker";
}
