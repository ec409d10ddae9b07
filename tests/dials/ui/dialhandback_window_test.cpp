// A dial's requests (entry 11) in the main window's dispatcher: the steps of each
// kind, requests that name nothing, the focus given back to the sending instance,
// and the chart-return buttons that write their charts and recompute both before
// anything is replayed.
#include "../dialtest_support.h"

#include "dials/dialhandback.h"
#include "shell/handback.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/toolwindow.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace shellui;

namespace {

// Tests post a pick into the main window's PendingPicks and run one DispatchHandBacks pass. The
// result is read from the dispatcher's StepLog or from the window's own controls.
class DialHandBackWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
    }
    HandBackDispatcher& dispatcher() { return main().handBack(); }
    // Posting only queues the pick; its steps run when DispatchHandBacks is called.
    void Post(const shell::Pick& p) { main().PendingPicks.Post(p); }
    // The steps of one pass after the pick's entry line (the pointer reset left out).
    QStringList Run(const shell::Pick& pick) {
        Post(pick);
        // Cleared just before the dispatch, so steps logged by an earlier case in the same window
        // cannot be counted for this one.
        dispatcher().StepLog.clear();
        main().DispatchHandBacks();
        QStringList steps = dispatcher().StepLog;
        // An empty log is returned as it is, because first() must not be called on an empty list.
        if (!steps.isEmpty() && steps.first().startsWith(QLatin1String("Entry "))) steps.removeFirst();
        steps.removeAll(QStringLiteral("ResetPointer"));
        return steps;
    }
};

// The defaults describe a request from instance 1 of the harmonic dial with no degree text. No
// charts are filled in, so the expected steps of these requests contain no WriteCharts.
shell::DialPick Request(std::array<int, 4> cells, const char* degree = "", int instance = 1, bool doubleDial = false) {
    shell::DialPick p;
    p.DoubleDialReturn = cells;
    p.DialPointerDegree = QString::fromUtf8(degree);
    p.Instance = instance;
    p.FromDoubleDial = doubleDial;
    return p;
}

}  // namespace

TEST_F(DialHandBackWindow, EachRequestRunsTheStepsOfItsKind) {
    struct Case {
        const char* what;
        shell::DialPick pick;
        QStringList steps;
    };
    // DialPointerDegree is read according to the kind of request: "2" becomes the marker index in
    // PlaceFormulaGlyph2 2 and imgStarUraV(2), while "12:30" goes to DegreeEnter as an angle. This
    // test opens no dial window, so each list ends in "not open", with the form chosen by
    // FromDoubleDial and the number taken from Instance.
    const std::vector<Case> cases = {
        {"dial transit Vertex", Request({1, 22, -1, 0}, "", 2), {"PlaceVertex 1", "FocusBack frmDialHarmonic 2 not open"}},
        {"dial marker A/B//C on the directed ring", Request({2, 3, 4, 9}, "2"),
         {"Pair 1 2 3 4 9 no", "PlaceFormulaGlyph2 2", "DblGlyph imgStarUraV(2)", "FocusBack frmDialHarmonic 1 not open"}},
        {"dial degree", Request({5, 23, -1, 0}, "12:30", 3, true),
         {"DegreeEnter 12:30", "ClearManualLabel", "FocusBack frmDoubleDial 3 not open"}},
    };
    // Whole lists are compared, so an extra, missing or reordered step fails the case.
    for (const Case& c : cases) EXPECT_EQ(Run(c.pick), c.steps) << c.what;
}

TEST_F(DialHandBackWindow, RequestsThatNameNothingOnlyGiveTheFocusBack) {
    struct Case {
        const char* what;
        shell::DialPick pick;
    };
    // The first case lies just past the Vertex request above: factor 22 is placed there, factor 23
    // here composes nothing.
    const std::vector<Case> cases = {
        {"dial factor 23", Request({0, 23, -1, 0})},
        {"dial marker of the second directed ring", Request({3, 3, 4, 9}, "1")},
        {"dial marker index 5", Request({1, 3, 4, 9}, "5")},
        {"dial user point 21", Request({7, 21, -1, 0})},
    };
    // Taken once before the loop, so every case is measured against the untouched window and not
    // against what the previous case left.
    const QDate transit = main().dtPicker[1]->value();
    const auto positions = main().state().ChartPositions;
    for (const Case& c : cases) {
        const QStringList steps = Run(c.pick);
        // An empty list passes this loop too; that the focus step is really logged is checked in
        // DialRequestsGiveTheFocusBackToTheSendingInstance.
        for (const QString& s : steps) EXPECT_TRUE(s.startsWith(QLatin1String("FocusBack"))) << c.what << ": " << s.toStdString();
        EXPECT_EQ(main().dtPicker[1]->value(), transit) << c.what;
        EXPECT_EQ(main().state().ChartPositions, positions) << c.what;
        EXPECT_TRUE(main().PendingPicks.Empty()) << c.what << ": the flag is cleared all the same";
    }
}

TEST_F(DialHandBackWindow, DoubleDialChartButtonWritesBothChartsTransitFirst) {
    shell::DialPick pick;
    pick.FromDoubleDial = true;
    pick.Instance = 2;
    pick.DoubleDialReturn = {99, 0, -1, 0};
    // For this request the degree field carries a caption, expected unchanged in lblShow[1].
    pick.DialPointerDegree = QStringLiteral("ดวงคู่");
    pick.Name = QStringLiteral("ทดสอบ");
    // Index 0 is the natal chart and 1 the transit, matching the indexes of dtPicker, txtTime and
    // cboPlace. The two charts differ in every value, so a swap would show.
    std::array<shell::DialPick::Chart, 2> charts{};
    charts[0].moment = {QDate(1980, 5, 10), QStringLiteral("08:30:00")};
    charts[0].placePosition = 5;
    charts[1].moment = {QDate(2000, 1, 1), QStringLiteral("12:00:00")};
    charts[1].placePosition = 1;
    pick.charts = charts;
    // Emptied so that redraws made while the window was set up cannot supply the first 0 or 1
    // searched for below.
    main().RedrawLog.clear();
    Post(pick);
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(1980, 5, 10));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2000, 1, 1));
    EXPECT_EQ(main().txtTime[0]->text(), QStringLiteral("08:30:00"));
    EXPECT_EQ(main().cboPlace[0]->currentIndex(), 5);
    EXPECT_EQ(main().panel().txtName->text(), QStringLiteral("ทดสอบ"));
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("ดวงคู่"));
    const auto& log = main().RedrawLog;
    const auto first1 = std::find(log.begin(), log.end(), 1);
    const auto first0 = std::find(log.begin(), log.end(), 0);
    ASSERT_NE(first0, log.end());
    // If 1 was never logged, first1 is the end iterator and not less than first0, so this check
    // fails in that case as well.
    EXPECT_LT(first1, first0) << "transit, then natal";
    EXPECT_FALSE(main().PendingPicks.Picked(shell::DialPick::kEntry));
}

TEST_F(DialHandBackWindow, HarmonicChartButtonRecomputesBothChartsBeforeItReplaysThePick) {
    // A locked dial on its own charts, the main window moved on; the dial's last
    // pick was the radix Moon.
    dialtest::Dial d;
    d.s.ChartLocked = true;
    d.s.ChartDateValues = {engine::PickerSerial(QDate(1975, 2, 3)), engine::PickerSerial(QDate(2001, 9, 8))};
    d.s.ChartTimeTexts = {QStringLiteral("07:15:00"), QStringLiteral("21:40:00")};
    d.s.ChartPlaceIndexes = {4, 6};
    // The record has to be set before ChartBackToMain builds the pick: its factor MO is what comes
    // back in the Pair and DblGlyph steps.
    dials::SetPointRecord(d.s, "0", QString::number(engine::MO), "-1", "-1", "");
    dialtest::Recorder act;
    dials::ChartBackToMain(d.s, d.src, act);
    ASSERT_EQ(act.picks.size(), 1u);

    const QStringList steps = Run(act.picks[0]);
    // Chart steps come first, transit before natal, and the replay follows. One arg() call fills
    // both %1 places, so the Moon is paired with itself. Instance 2 is not set in this test; it
    // arrives with the pick.
    const QStringList expected = {"WriteCharts", "PickerChange 1", "PickerChange 0",
                                  QStringLiteral("Pair 0 0 %1 %1 0 no").arg(engine::MO),
                                  QStringLiteral("DblGlyph imgStarR(%1)").arg(engine::MO),
                                  "FocusBack frmDialHarmonic 2 not open"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(1975, 2, 3));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2001, 9, 8));
    EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("21:40:00"));
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), 6);
    EXPECT_EQ(main().panel().txtName->text(), QStringLiteral("Radix"));
    EXPECT_FALSE(main().PendingPicks.Picked(shell::DialPick::kEntry));
}

TEST_F(DialHandBackWindow, DialRequestsGiveTheFocusBackToTheSendingInstance) {
    tools().Register({QStringLiteral("frmDialHarmonic"), 4, OnMinimise::Stay, [](const shellui::ToolContext& context) { return new ToolWindow(context); }});
    // Two windows are opened so that instance 2 exists, while 7 and 0 do not.
    ASSERT_NE(tools().ShowNew(QStringLiteral("frmDialHarmonic")), nullptr);
    ASSERT_NE(tools().ShowNew(QStringLiteral("frmDialHarmonic")), nullptr);
    struct Case { int instance; const char* focus; bool fromDouble = false; };
    for (const Case& c : {Case{2, "FocusBack frmDialHarmonic 2"}, Case{7, "FocusBack frmDialHarmonic 7 not open"},
                          Case{0, "FocusBack frmDialHarmonic 0 not open"},
                          // The double dial's pick goes back to the double dial, not to the open harmonic one.
                          Case{2, "FocusBack frmDoubleDial 2 not open", true}}) {
        shell::DialPick pick;
        pick.Instance = c.instance;
        pick.FromDoubleDial = c.fromDouble;
        pick.DoubleDialReturn = {3, 3, 4, 9};   // a marker of the second directed ring: nothing composed
        pick.DialPointerDegree = QStringLiteral("1");
        Post(pick);
        dispatcher().StepLog.clear();
        main().DispatchHandBacks();
        // contains() matches whole entries, so "FocusBack frmDialHarmonic 2" is not satisfied by
        // the same text followed by "not open".
        EXPECT_TRUE(dispatcher().StepLog.contains(QString::fromLatin1(c.focus))) << c.instance;
        EXPECT_FALSE(main().PendingPicks.Picked(shell::DialPick::kEntry)) << c.instance;
    }
}
