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
#include "shell/ui/toolwindow.h"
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

const QDate kBirth(1980, 5, 10);
const QDate kTransit(2020, 1, 1);
const QDate kPicked(2021, 3, 4);
const QString kPickedTime = QStringLiteral("10:00:00");

// A chart entry panel that only keeps what it is told.
class FakeEntry : public ChartEntry {
public:
    explicit FakeEntry(engine::ChartState& chart) : chart_(chart) {}
    std::array<QDate, 2> date{kBirth, kTransit};
    std::array<QString, 2> time{QStringLiteral("08:00:00"), QStringLiteral("12:00:00")};
    std::array<QString, 2> caption;
    QStringList calls;
    int slider = -1;

    QDate RingDate(int ring) const override { return ring == 0 || ring == 1 ? date[size_t(ring)] : QDate(); }
    QString RingTime(int ring) const override { return ring == 0 || ring == 1 ? time[size_t(ring)] : QString(); }
    bool SetRingMoment(int ring, const QDate& d, const QString& t) override {
        if ((ring != 0 && ring != 1) || !d.isValid()) return false;
        date[size_t(ring)] = d;
        if (!t.isEmpty()) time[size_t(ring)] = t;
        return true;
    }
    void RingDateChanged(int ring) override { calls << QStringLiteral("changed %1").arg(ring); }
    bool SelectRingPlace(int, int) override { return true; }
    bool SetRingPlace(int, int, const std::array<QString, engine::kPlaceFieldCount>&) override { return true; }
    QString RingCaption(int ring) const override { return caption[size_t(ring)]; }
    void SetRingCaption(int ring, const QString& c) override { caption[size_t(ring)] = c; }
    void SetChartName(const QString&) override {}
    void RedrawRing(int ring) override { calls << QStringLiteral("redraw %1").arg(ring); }
    void RecomputeDirected() override { calls << QStringLiteral("directed"); }
    void SetSliderRange() override {}
    void SetSliderDays(int days) override { slider = days; }
    void SelectDirection(int index) override {
        calls << QStringLiteral("direction %1").arg(index);
        static const int modes[5] = {0, 1, 2, 2, 6};
        if (index >= 0 && index < 5) chart_.DirectionMode = modes[index];
    }
    void EnterSolarArc(const QString& arc) override { calls << QStringLiteral("arc ") + arc; }
    void RefillCategories() override { calls << QStringLiteral("categories"); }
    void FocusControl(const QString& name) override { calls << QStringLiteral("focus ") + name; }

private:
    engine::ChartState& chart_;
};

// Every service present and doing nothing, so that the step log shows each call.
void FillServices(HandBackServices& s) {
    s.PlotFormulaPointPair = [](int, int, int, int, int, bool) {};
    s.PlotPictureOfFactors = [](int, int, int, int, int) {};
    s.GlyphDblClick = [](const QString&, int) {};
    s.GlyphClick = [](const QString&, int) {};
    s.HighlightGlyph = [](int, int, int) {};
    s.MarkPicturePoint = [](engine::Angle, int) {};
    s.PlaceAnalysisMarker = [](engine::Angle) {};
    s.DrawPictureLineOnRing = [](int, engine::Angle, engine::Angle, int) {};
    s.HideMarkers = [] {};
    s.ResetFormulaPoints = [] {};
    s.PrimeComposer = [](int, int, int) {};
    s.WriteDirectedPair = [](int, bool) {};
    s.ShowRadixFormulaPoint = [](int) {};
    s.ShowDirectionFormulaPoint = [](int) {};
    s.PlaceFormulaGlyph2 = [](int) {};
    s.ActivateGlyph = [](int, int) {};
    s.SetFocusPoint = [](int, int) {};
    s.PlaceVertexPoint = [](int) {};
    s.ExplainTransitFormulaPoint = [](int) {};
    s.DirectedFirstFactor = [] { return int(engine::VE); };
    s.ComposedRadixPair = [] { return std::pair<int, int>(engine::SU, engine::MO); };
    s.FormulaEnter = [](const QString&) {};
    s.SetFormulaText = [](const QString&) {};
    s.DegreeEnter = [](const QString&) {};
    s.SetManualVisible = [](bool) {};
    s.SetManualFactors = [](int, int, int) {};
    s.PlaceManualPoint = [](engine::Angle, const QString&) {};
    s.ManualDblClick = [] {};
    s.ShowManualPointMeaning = [] {};
    s.FormulaBoxText = [] { return QStringLiteral("SUr/MOr"); };
    s.Finder = [](int) {};
    s.ShowDailySunAngleChart = [] {};
    s.ApplyFontSize = [] {};
}

// A hand-made chart: every position, reflection and midpoint tells its indices.
engine::Angle P(int ring, int f) { return ring * 100000 + f * 1000 + 1; }
engine::Angle M(int ring, int f) { return engine::kFullCircle - P(ring, f); }
engine::Angle Mid(int ring, int a, int b) { return ring * 100000 + a * 100 + b + 7; }

QString Tip(shell::TipForm form, int a, int b, int c, engine::Angle pos) { return shell::ManualTip(form, a, b, c, pos); }
QString Pos(engine::Angle a) { return engine::FormatPosTriple(a); }

class HandBackPlans : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitNameTables(engine::MutableNames());
        engine::InitPointNames(engine::MutableNames());
        RegisterAtlasHandBack(shell::HandBackKinds());   // the atlas window's kind, as its library registers it
        for (int r = 0; r < engine::kRingCount; ++r)
            for (int a = 0; a < engine::kFactorCount; ++a) {
                chart.ChartPositions[size_t(r)][size_t(a)] = P(r, a);
                chart.MirrorPositions[size_t(r)][size_t(a)] = M(r, a);
                for (int b = 0; b < engine::kFactorCount; ++b)
                    chart.MidpointTable[size_t(r)][size_t(a)][size_t(b)] = Mid(r, a, b);
            }
        view.DTPicker[0] = shell::DaySerial(kBirth);
        view.imgStarR[22] = true;
        view.imgStarT[22] = true;
        view.imgStarV[22] = false;
        FillServices(dispatcher.services);
    }
    // The steps of one pass after the pick's entry line (the pointer reset left out).
    QStringList Run(const Pick& pick) {
        pending.Post(pick);
        dispatcher.StepLog.clear();
        dispatcher.Dispatch();
        QStringList steps = dispatcher.StepLog;
        if (!steps.isEmpty() && steps.first().startsWith(QLatin1String("Entry "))) steps.removeFirst();
        steps.removeAll(QStringLiteral("ResetPointer"));
        return steps;
    }

    engine::ChartState chart;
    engine::ChartView view;
    FakeEntry entry{chart};
    shell::PendingPicks pending;
    HandBackState state;
    HandBackDispatcher dispatcher{entry, chart, view, pending, state};
};

shell::TransitMoment Picked() { return {kPicked, kPickedTime}; }

// The shared date road: the moment, then the recomputation in its order.
QStringList Dated(bool resetFirst = false) {
    QStringList s{QStringLiteral("SetTransitMoment 2021-03-04 10:00:00")};
    if (resetFirst) s << QStringLiteral("ResetFormulaPoints");
    s << QStringLiteral("DateRecompute") << QStringLiteral("CalcDirection") << QStringLiteral("SetSliderRange")
      << QStringLiteral("SliderDay %1").arg(kBirth.daysTo(kPicked)) << QStringLiteral("RedrawChart 1")
      << QStringLiteral("RedrawChart 2");
    return s;
}

QStringList operator+(QStringList a, const char* b) { return a << QString::fromUtf8(b); }
QStringList operator+(QStringList a, const QString& b) { return a << b; }

}  // namespace

TEST_F(HandBackPlans, EveryReturnRunsTheStepsOfItsTable) {
    using namespace shell;
    const QString notOpen = QStringLiteral(" 0 not open");
    struct Case {
        const char* what;
        Pick pick;
        QStringList steps;
    };
    DailyArcPick daily2{Picked(), {3, 4, -1, 2, 0, 0, 0}, -1, -1};
    DailyArcPick daily4{Picked(), {3, 4, -1, 4, 0, 0, 0}, 6, 8};
    FormulaArcPick arcTwo{Picked(), {3, 4, -1, 0, 1, 0, 0}};
    FormulaBornPick bornThree{Picked(), {3, 4, 9, 0, 0, 0, 0}};
    const Angle lon = 123456;
    SolarReturnPick winter;
    winter.SolarReturnPickedRow = 2;
    winter.txtYear = QStringLiteral("2560");
    DialToolPick tool{1000, {3, 4, 23}, QStringLiteral("L"), QStringLiteral("T")};
    DialToolPick toolBare{1000, {23, 23, 23}, QStringLiteral("L"), QStringLiteral("T")};

    const std::vector<Case> cases = {
        {"atlas", AtlasPick{3, 4, 0},
         {"SetManualFactors 3 4 23", QStringLiteral("ManualPoint %1 ").arg(Mid(0, 4, 3)) + Tip(TipForm::Midpoint, 3, 4, 0, Mid(0, 4, 3))}},
        {"daily arc type 2, hit request on the transit ring", daily2,
         Dated() + "ShowDailySunAngleChart" + "HideMarkers" + "Pair 1 2 3 4 0 yes" + "PlotPicture 1 5 6 0 0" +
             "PlotPicture 1 5 6 0 1" + "DblGlyph imgStarUraV(1)" + "EndPass"},
        {"daily arc type 4", daily4,
         Dated() + "ShowDailySunAngleChart" + "HideMarkers" + "SetFocusPoint 4 2" + "ActivateGlyph 4 2" +
             "Highlight 6 0 0" + "Highlight 8 2 3" + "EndPass"},
        {"important day", ImportantDayPick{Picked()}, Dated() + (QStringLiteral("FocusBack frmImportantDay") + notOpen)},
        {"formula arc, two factors: button 1 untouched", arcTwo,
         Dated() + "Pair 0 2 3 4 0 yes" + (QStringLiteral("FocusBack frmFormulaArc") + notOpen)},
        {"formula born, three factors", bornThree,
         Dated() + "Pair 1 0 3 4 9 yes" + "DisableRebuildButton frmFormulaBorn" +
             (QStringLiteral("FocusBack frmFormulaBorn") + notOpen)},
        {"same-as Sun and Moon, fourth box empty", SameAsPick{3, 4, 0, true},
         {"SetHitListRequest 1 3 4 0", "FormulaEnter SUr/MOr//SUv/MOv", "Pair 0 1 3 4 0 yes", "PlotPicture 1 3 4 0 0",
          QStringLiteral("FocusBack frmSameAs") + notOpen}},
        {"same-as Sun with Sun", SameAsPick{3, 3, 0, true},
         {"SetHitListRequest 1 3 3 0", "Pair 0 1 3 3 0 no", "ActivateGlyph 3 1", QStringLiteral("FocusBack frmSameAs") + notOpen}},
        {"memo formula text ends the pass", MemoFormulaPick{5, -1, -1, -1, QStringLiteral("SUr+MOr-JUr")},
         {"FormulaEnter SUr+MOr-JUr", "ManualDblClick", "MemoFormulaListing", QStringLiteral("FocusBack frmMemoFormula") + notOpen,
          "EndPass"}},
        {"memo row without a second factor", MemoFormulaPick{1, 3, -1, -1, {}},
         {"SetHitListRequest 1 3 -1 -1", QStringLiteral("FocusBack frmMemoFormula") + notOpen}},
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
        {"birth analysis, transit shown, directed hidden", BirthAnalysisPick{3, 4},
         {"Pair 0 0 3 4 0 yes", "PlotPicture 1 3 4 0 1", QStringLiteral("FocusBack frmBirthAnalysis") + notOpen}},
        {"winter solstice of 2560", winter, {"SetTransitDateQuiet 2017-12-10", "Finder 13"}},
        {"ArBrBv", ArBrBvPick{Picked(), 3, 4, -1},
         Dated(true) + "PrimeComposer 2 4 1" + "WriteDirectedPair 4 1" + "ShowRadixFormulaPoint 4" +
             "DblGlyph imgStarUraVR(2)" + QStringLiteral("MarkPoint %1 2").arg(P(0, 3)) + "Highlight 4 0 0" +
             "Highlight 4 2 1" + "Highlight 3 0 3" + "HideGlyphs imgStarUra(0..2)" + "DisableRebuildButton frmArBrBv" +
             (QStringLiteral("FocusBack frmArBrBv") + notOpen)},
        {"Formula", FormulaPick{Picked(), 3, 4, -1},
         Dated() + "Pair 0 0 3 4 0 no" + "Pair 0 2 4 3 0 no" + "DblGlyph imgStarV(7)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 7)) + "Highlight 3 0 0" + "Highlight 4 0 1" +
             "Highlight 4 2 3" + "DisableRebuildButton frmFormula" + (QStringLiteral("FocusBack frmFormula") + notOpen)},
        {"FormulaArBv code 2", FormulaArBvPick{Picked(), 3, 4, 2},
         Dated() + "WriteDirectedPair 4 0" + "ShowDirectionFormulaPoint 4" + "DblGlyph imgStarV(4)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 4)) + "HideGlyphs imgStarUraV(0..2)" +
             "DisableRebuildButton frmFormulaArBv" + (QStringLiteral("FocusBack frmFormulaArBv") + notOpen)},
        {"ArBv", ArBvPick{Picked(), 3, 4, -1},
         Dated() + "WriteDirectedPair 4 0" + "ShowDirectionFormulaPoint 4" + "DblGlyph imgStarV(4)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 4)) + "Highlight 3 0 1" + "Highlight 4 2 3" +
             "HideGlyphs imgStarUraV(0..2)" + "DisableRebuildButton frmArBv" + (QStringLiteral("FocusBack frmArBv") + notOpen)},
        {"ArBvMinus", ArBvMinusPick{Picked(), 3, 4, -1},
         Dated() + "WriteDirectedPair 4 0" + "ShowDirectionFormulaPoint 4" + "DblGlyph imgStarV(4)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 4)) + "HideGlyphs imgStarUraV(0..2)" +
             "DisableRebuildButton frmArBvMinus" + (QStringLiteral("FocusBack frmArBvMinus") + notOpen)},
        {"BornAvBv, the same factor twice", BornAvBvPick{Picked(), 3, 3, 9},
         Dated(true) + "Pair 0 2 3 3 0 no" + "DblGlyph imgStarV(3)" + QStringLiteral("MarkPoint %1 2").arg(P(0, 9)) +
             "DisableRebuildButton frmBornAvBv" + (QStringLiteral("FocusBack frmBornAvBv") + notOpen)},
        {"BornAvBvM", BornAvBvMPick{Picked(), 3, 4, 9},
         Dated(true) + "Pair 0 2 3 4 0 no" + "DblGlyph imgStarUraV(0)" + QStringLiteral("MarkPoint %1 2").arg(M(0, 9)) +
             "DisableRebuildButton frmBornAvBvM" + (QStringLiteral("FocusBack frmBornAvBvM") + notOpen)},
        {"ArBrArc", ArBrArcPick{Picked(), 3, 4, 9},
         Dated() + "Pair 0 0 3 4 0 no" + "Pair 0 2 9 9 0 no" + "DblGlyph imgStarV(9)" +
             QStringLiteral("AnalysisMarker %1").arg(P(2, 9)) + "DisableRebuildButton frmArBrArc" +
             (QStringLiteral("FocusBack frmArBrArc") + notOpen)},
        {"ArBrArcM", ArBrArcMPick{Picked(), 3, 4, 9},
         Dated() + "Pair 0 0 3 4 0 no" + "Pair 0 2 9 9 0 no" + "DblGlyph imgStarVM(9)" +
             QStringLiteral("AnalysisMarker %1").arg(M(2, 9)) + "DisableRebuildButton frmArBrArcM" +
             (QStringLiteral("FocusBack frmArBrArcM") + notOpen)},
        {"ArBrMinus", ArBrMinusPick{Picked(), 3, 4, 9},
         Dated() + "Pair 0 0 3 4 0 no" + "PrimeComposer 2 9 2" + "ClickGlyph imgStarVM(9)" + "DblGlyph imgStarVM(9)" +
             QStringLiteral("AnalysisMarker %1").arg(M(2, 9)) + "DisableRebuildButton frmArBrMinus" +
             (QStringLiteral("FocusBack frmArBrMinus") + notOpen)},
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
        {"dial tool with factors", tool, {"SetManualFactors 3 4 23", "ManualPoint 1000 L T", "ManualMeaning"}},
        {"dial tool without factors", toolBare,
         {"SetManualFactors 23 23 23", QStringLiteral("ManualPoint 1000 L ") + Pos(1000), "ManualMeaning"}},
        {"random meaning", RandomMeanPick{1000, {3, 23, 23}, QStringLiteral("L"), QStringLiteral("T")},
         {"SetManualFactors 3 23 23", "ManualPoint 1000 L T", "ManualDblClick", "ManualMeaning",
          QStringLiteral("FocusBack frmRandomMean") + notOpen}},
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

TEST_F(HandBackPlans, DateReturnsWriteTheMomentAndTheSlider) {
    Run(shell::ArBvPick{Picked(), 3, 4, -1});
    EXPECT_EQ(entry.date[1], kPicked);
    EXPECT_EQ(entry.time[1], kPickedTime);
    EXPECT_EQ(entry.slider, kBirth.daysTo(kPicked));
    // The directed ring first, then the transit ring, then the directed ring again.
    EXPECT_EQ(entry.calls, (QStringList{"directed", "redraw 1", "redraw 2"}));
}

TEST_F(HandBackPlans, PicksWithBadIndicesChangeNothing) {
    using namespace shell;
    SolarReturnPick noYear;
    noYear.SolarReturnPickedRow = 2;
    noYear.txtYear = QStringLiteral("abc");
    struct Case { const char* what; Pick pick; };
    const std::vector<Case> cases = {
        {"atlas factor 23", AtlasPick{23, 4, 0}},
        {"atlas ring 2", AtlasPick{3, 4, 2}},
        {"daily arc factor 30", DailyArcPick{Picked(), {3, 30, 4, 2, 0, 0, 0}, -1, -1}},
        {"daily arc without a date", DailyArcPick{{QDate(), {}}, {3, 4, 5, 2, 0, 0, 0}, -1, -1}},
        {"formula born, three factors, C missing", FormulaBornPick{Picked(), {3, 4, -1, 0, 0, 0, 0}}},
        {"same-as factor 99", SameAsPick{3, 99, 0, true}},
        {"memo ring 7", MemoFormulaPick{7, 3, 4, 9, {}}},
        {"sensitive point ring 3", SensitivePointPick{QStringLiteral("0"), 3, 4, 9, 3, 0}},
        {"sensitive point factor 40", SensitivePointPick{QStringLiteral("1"), 3, 4, 40, 1, 0}},
        {"birth analysis factor -1", BirthAnalysisPick{-1, 4}},
        {"season without a year", noYear},
        {"ArBv factor 23", ArBvPick{Picked(), 3, 23, -1}},
        {"ArBv without a date", ArBvPick{{QDate(), kPickedTime}, 3, 4, -1}},
        {"arc row kind 10", ArcRowPick{QStringLiteral("30"), 10, {3, 4, 9, 0, 0, 0, 0}}},
        {"arc row kind 2, factor -1", ArcRowPick{QStringLiteral("30"), 2, {3, -1, 9, 0, 0, 0, 0}}},
        {"formula listing arc, type 1 without C", ArcRowPick{QStringLiteral("30"), 9, {3, 4, 23, 0, 0, 0, 11}}},
        {"formula listing arc, type 12 without B", ArcRowPick{QStringLiteral("30"), 9, {3, -1, 9, 0, 0, 0, 22}}},
        {"dial tool factor 99", DialToolPick{1000, {3, 99, 23}, {}, {}}},
    };
    const engine::ChartState before = chart;
    for (const Case& c : cases) {
        state = HandBackState{};
        state.HitListRequest = {1, 5, 6, 0};
        entry.date = {kBirth, kTransit};
        entry.calls.clear();
        const QStringList steps = Run(c.pick);
        for (const QString& s : steps) EXPECT_TRUE(s.startsWith(QLatin1String("FocusBack"))) << c.what << ": " << s.toStdString();
        EXPECT_EQ(entry.date[1], kTransit) << c.what;
        EXPECT_TRUE(entry.calls.isEmpty()) << c.what;
        EXPECT_EQ(state.HitListRequest, (std::array<int, 4>{1, 5, 6, 0})) << c.what;
        EXPECT_EQ(chart.ChartPositions, before.ChartPositions) << c.what;
        EXPECT_TRUE(pending.Empty()) << c.what << ": the flag is cleared all the same";
    }
}

TEST_F(HandBackPlans, OnePassKeepsTheFixedOrder) {
    // Three picks waiting: the daily arc (entry 5) ends the pass, the same-as (9)
    // and the ArBv (22) picks wait for the next activation and then run in order.
    pending.Post(shell::ArBvPick{Picked(), 3, 4, -1});
    pending.Post(shell::SameAsPick{3, 3, 0, true});
    pending.Post(shell::DailyArcPick{Picked(), {3, 4, -1, 2, 0, 0, 0}, -1, -1});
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
TEST_F(HandBackPlans, RegisteredKindsRunInTheirPlaceInTheOrder) {
    testsupport::RegisterTestPickKinds(shell::HandBackKinds());
    pending.Post(testsupport::LateKindPick{QStringLiteral("late")});
    pending.Post(shell::ArcRowPick{QStringLiteral("12.5"), 7, {-1, -1, -1, 0, 0, 0, 0}});
    pending.Post(testsupport::SharedKindPick{QStringLiteral("shared")});
    pending.Post(shell::SameAsPick{3, 3, 0, true});
    dispatcher.Dispatch();
    EXPECT_EQ(dispatcher.StepLog.filter(QStringLiteral("Entry ")),
              (QStringList{"Entry 9 frmSameAs", "Entry 20 frmTestTool", "Entry 21 ", "Entry 40 frmLateTool"}));
    const int shared = int(dispatcher.StepLog.indexOf(QStringLiteral("Entry 20 frmTestTool")));
    EXPECT_EQ(dispatcher.StepLog.value(shared + 1), QStringLiteral("FormulaText shared"));
    EXPECT_EQ(dispatcher.StepLog.value(int(dispatcher.StepLog.indexOf(QStringLiteral("Entry 40 frmLateTool"))) + 1),
              QStringLiteral("FormulaText late"));
    EXPECT_TRUE(pending.Empty());

    // The shell's own sender of kind 20 is untouched; a kind and sender are taken once,
    // and kinds 1..3 belong to the options window.
    EXPECT_EQ(Run(shell::FormulaArBvPick{Picked(), 3, 4, 1}).value(0), Dated().first());
    const shell::PlanFunction plan = [](const Pick&, const shell::PlanContext&) { return shell::Plan{}; };
    EXPECT_FALSE(shell::HandBackKinds().Register(20, QStringLiteral("frmTestTool"), plan));
    EXPECT_FALSE(shell::HandBackKinds().Register(3, QStringLiteral("frmElsewhere"), plan));
    EXPECT_FALSE(shell::HandBackKinds().Register(41, QStringLiteral("frmElsewhere"), {}));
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

TEST_F(HandBackPlans, APassStartedInsideAStepDoesNothing) {
    // A step that activates the main window again (a message box of the formula
    // box) must not apply the waiting picks out of order or twice.
    int nested = 0;
    dispatcher.services.FormulaEnter = [&](const QString&) {
        ++nested;
        dispatcher.Dispatch();
    };
    pending.Post(shell::SameAsPick{3, 4, 0, true});
    pending.Post(shell::ArBvPick{Picked(), 3, 4, -1});
    dispatcher.Dispatch();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(dispatcher.StepLog.filter(QStringLiteral("Entry ")),
              (QStringList{"Entry 9 frmSameAs", "Entry 22 frmArBv"}));
}

TEST_F(HandBackPlans, AbsentServicesAreSkippedAndTheReturnGoesOn) {
    dispatcher.services = HandBackServices{};
    const QStringList steps = Run(shell::SameAsPick{3, 4, 0, true});
    EXPECT_EQ(steps, (QStringList{"SetHitListRequest 1 3 4 0", "FormulaEnter SUr/MOr//SUv/MOv skipped",
                                  "Pair 0 1 3 4 0 yes skipped", "PlotPicture 1 3 4 0 0 skipped",
                                  "FocusBack frmSameAs 0 not open"}));
    EXPECT_EQ(state.HitListRequest, (std::array<int, 4>{1, 3, 4, 0}));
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

// A search window with its rebuild button, as the solar-arc windows have.
class SearchWindow : public ToolWindow {
public:
    SearchWindow() {
        auto* bar = new QToolBar(this);
        button = bar->addAction(QStringLiteral("1"));
        button->setObjectName(QStringLiteral("Toolbar1(1)"));
        (new QVBoxLayout(this))->addWidget(bar);
    }
    QAction* button = nullptr;
};

}  // namespace

TEST_F(HandBackWindow, DateReturnRecomputesThenRedrawsThenRefreshes) {
    tools().Register({QStringLiteral("frmArBv"), 1, OnMinimise::Close, [] { return new SearchWindow; }});
    auto* search = static_cast<SearchWindow*>(tools().Show(QStringLiteral("frmArBv")));
    ASSERT_NE(search, nullptr);
    main().entry().SetRingMoment(0, kBirth, QStringLiteral("08:00:00"));
    main().entry().RingDateChanged(0);
    main().state().DirectionMode = engine::SolarArcV2;

    // What each ring's redraw sees of the hit-list hold, and the stale signal.
    std::vector<std::pair<int, bool>> redraws;
    testsupport::WheelSpy spy(main(), [&](int ring) {
        redraws.emplace_back(ring, main().view().HoldHitList);
        if (spy.replaced()) spy.replaced()->RedrawRing(ring);
    });
    std::vector<int> stale;
    const QMetaObject::Connection id = QObject::connect(&main().session(), &shell::ChartSession::chartStale,
                                                        [&stale](int ring) { stale.push_back(ring); });
    main().RedrawLog.clear();
    Post(shell::ArBvPick{Picked(), engine::SU, engine::MO, -1});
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
    // The window's rebuild button is disabled and the window has the focus back.
    EXPECT_FALSE(search->button->isEnabled());
    const QStringList& log = dispatcher().StepLog;
    EXPECT_LT(log.indexOf(QStringLiteral("RedrawChart 2")), log.indexOf(QStringLiteral("DisableRebuildButton frmArBv")));
    EXPECT_TRUE(log.contains(QStringLiteral("FocusBack frmArBv 0")));
}

TEST_F(HandBackWindow, ReturnChartsSetTheTransitDate) {
    struct Case {
        const char* what;
        int row;
        QString year;
        std::optional<shell::TransitMoment> moment;
        QDate date;
        bool recomputed;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"winter solstice of 2560: 10 December 2017, quietly", 2, QStringLiteral("2560"), std::nullopt, QDate(2017, 12, 10), false, {}},
        {"lunar return from 15 February 2480: a year back", 1, QStringLiteral("2480"),
         shell::TransitMoment{QDate(1937, 2, 15), QStringLiteral("12:00:00")}, QDate(1936, 2, 15), false,
         QStringLiteral("ดวงจันทรวรรษ")},
        {"lunar return from 15 February 2485: no change", 1, QStringLiteral("2485"),
         shell::TransitMoment{QDate(1942, 2, 15), QStringLiteral("12:00:00")}, QDate(1942, 2, 15), false,
         QStringLiteral("ดวงจันทรวรรษ")},
        {"spring equinox: 10 March, recomputed", 3, QStringLiteral("2560"), std::nullopt, QDate(2017, 3, 10), true, {}},
        {"synodic return: the listed moment", 8, QStringLiteral("2560"),
         shell::TransitMoment{QDate(2017, 6, 1), QStringLiteral("06:30:00")}, QDate(2017, 6, 1), true,
         QStringLiteral("Synodic Return")},
    };
    // The plans' own steps; the finders they end with move the chart further and
    // are tested with the chart moments.
    dispatcher().services.Finder = nullptr;
    for (const Case& c : cases) {
        main().RedrawLog.clear();
        shell::SolarReturnPick pick;
        pick.SolarReturnPickedRow = c.row;
        pick.txtYear = c.year;
        pick.moment = c.moment;
        Post(pick);
        main().DispatchHandBacks();
        EXPECT_EQ(main().dtPicker[1]->value(), c.date) << c.what;
        EXPECT_EQ(!main().RedrawLog.empty(), c.recomputed) << c.what;
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(main().lblShow[1]->text(), c.caption) << c.what;
        }
        if (c.moment) {
            EXPECT_EQ(main().txtTime[1]->text(), c.moment->time) << c.what;
        }
    }
}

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

TEST_F(HandBackWindow, BadPickLeavesTheWindowAsItWas) {
    const QDate date = main().dtPicker[1]->value();
    const QString time = main().txtTime[1]->text();
    const auto positions = main().state().ChartPositions;
    main().RedrawLog.clear();
    Post(shell::ArBvPick{Picked(), engine::SU, 23, -1});
    Post(shell::ArBvMinusPick{{QDate(), kPickedTime}, engine::SU, engine::MO, -1});
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), date);
    EXPECT_EQ(main().txtTime[1]->text(), time);
    EXPECT_TRUE(main().RedrawLog.empty());
    EXPECT_EQ(main().state().ChartPositions, positions);
    EXPECT_TRUE(main().PendingPicks.Empty());
}

TEST_F(HandBackWindow, BecomingActiveRunsThePass) {
    // Another window takes the focus, the pick is posted, the main window is activated.
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other, 1000)) GTEST_SKIP() << "no window activation on this platform";
    dispatcher().services.Finder = nullptr;  // the plan's own quiet date, not the season search after it
    Post(shell::SolarReturnPick{2, QStringLiteral("2560"), std::nullopt});
    EXPECT_NE(main().dtPicker[1]->value(), QDate(2017, 12, 10));
    main().activateWindow();
    if (!QTest::qWaitForWindowActive(&main(), 1000)) GTEST_SKIP() << "no window activation on this platform";
    QCoreApplication::processEvents();
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2017, 12, 10));
    EXPECT_TRUE(main().PendingPicks.Empty());
}

