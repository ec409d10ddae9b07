// The Ar=Bv search window in the composed main window, opened from the analysis menu
// and worked by objectName as the user works it.
//
// The known chart's radix (19 January 2000, 12:00 Bangkok) from swetest -true:
// SU 1074315, MO 326217 arc-seconds. The frmArBv relation of natal SU with directed
// MO in "22:30" (81000): (1074315 - 326217) mod 81000 = 19098 (5:18:18), its further
// rows 100098, 181098, 262098; in "45" (162000): 100098 (27:48:18) and 262098; in
// "90" (324000): 100098 alone.
// The transit of the known chart is 19 January 2010, so Load's start date is the
// birth day (19) in the transit's month of the year before, plus 182 days:
// 19 January 2009 + 182 = 20 July 2009 (12 days to the end of January, then 28, 31,
// 30, 31, 30 and 20).
#include "arcsearch/arbv.h"
#include "arcsearch/search.h"
#include "arcsearch/ui/arcsearchwindow.h"
#include "arcsearch/ui/hitlist.h"
#include "arcsearch/ui/periodcontrols.h"
#include "engine/directions.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/dtpicker.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <tuple>

namespace {

using arcsearch::HitRow;
using arcsearch::RelationRow;
using arcsearchui::ArcSearchWindow;

constexpr int SU = 3, MO = 4;
const QDate kBirth(2000, 1, 19);
const QDate kLoadStart(2009, 7, 20);

class ArBvWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        // Registered before the main window is made, as the program registers it.
        if (!tools().IsRegistered(shell::windows::frmArBv)) arcsearchui::RegisterArcSearchWindows(tools());
        WindowFixture::Start();
    }
    ArcSearchWindow* window() const { return shellui::ToolWindows().WindowAs<ArcSearchWindow>(shell::windows::frmArBv); }
    // The window opened from the analysis menu on the known chart.
    ArcSearchWindow* open() {
        QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(9)"));
        if (!item) return nullptr;
        item->trigger();
        return window();
    }
    ArcSearchWindow* openOnKnownChart() {
        testsupport::EnterKnownChart(main());
        return open();
    }

    template <class T = QWidget>
    T* control(const QString& name) const {
        return window() ? window()->findChild<T*>(name) : nullptr;
    }
    QAction* tool(int button, const char* bar = "Toolbar1") const {
        return control<QAction>(QStringLiteral("%1(%2)").arg(QLatin1String(bar)).arg(button));
    }
    void clickTool(int button) {
        auto* bar = control<QToolBar>(QStringLiteral("Toolbar1"));
        ASSERT_TRUE(bar);
        QWidget* b = bar->widgetForAction(tool(button));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void chooseModulus(int index) {
        auto* option = control<QRadioButton>(QStringLiteral("OptFormula(%1)").arg(index));
        ASSERT_TRUE(option);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    bool waitForSearch() {
        return QTest::qWaitFor([this] { return window() && !window()->searching(); }, 20000);
    }
    QTableView* relations() const { return control<QTableView>(QStringLiteral("lvwFormula")); }
    const std::vector<RelationRow>& relationRows() const { return window()->formulaModel()->rows(); }
    int rowOf(int a, int b, engine::Angle arc) const {
        const auto& rows = relationRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].a == a && rows[i].b == b && rows[i].arc == arc) return int(i);
        return -1;
    }
    std::vector<engine::Angle> arcsOf(int a, int b) const {
        std::vector<engine::Angle> out;
        for (const RelationRow& r : relationRows())
            if (r.a == a && r.b == b) out.push_back(r.arc);
        return out;
    }
};

// ---------------------------------------------------------------- opening

TEST_F(ArBvWindow, TheMenuOpensTheWindowLoadedOnceAsTheEndOfLoadHasIt) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmArBv"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ar=Bv "));
    EXPECT_TRUE(w->isVisible());

    // The period: step 13's start, one year, no typed box.
    EXPECT_EQ(control<shellui::DTPicker>(QStringLiteral("DTPicker(0)"))->value(), kLoadStart);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtYear"))->text(), QStringLiteral("1"));
    EXPECT_FALSE(control<QLineEdit>(QStringLiteral("txtDate(0)"))->isVisible());
    // The modulus of SolarAngle 2 ("22:30"), laid out right to left.
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("OptFormula(2)"))->isChecked());
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("OptFormula(2)"))->text(), QStringLiteral("22:30"));
    EXPECT_LT(control<QRadioButton>(QStringLiteral("OptFormula(2)"))->x(),
              control<QRadioButton>(QStringLiteral("OptFormula(1)"))->x());
    EXPECT_LT(control<QRadioButton>(QStringLiteral("OptFormula(1)"))->x(),
              control<QRadioButton>(QStringLiteral("OptFormula(0)"))->x());
    // The relations on view for ArcTurns 0: SU natal / MO directed every 22:30 from 5:18:18.
    EXPECT_TRUE(relations()->isVisible());
    EXPECT_EQ(arcsOf(SU, MO), (std::vector<engine::Angle>{19098, 100098, 181098, 262098}));
    const int sumo = rowOf(SU, MO, 19098);
    ASSERT_GE(sumo, 0);
    EXPECT_EQ(relations()->model()->index(sumo, 3).data().toString(), QStringLiteral("5:18"));
    EXPECT_TRUE(std::is_sorted(relationRows().begin(), relationRows().end(),
                               [](const RelationRow& x, const RelationRow& y) { return x.arc < y.arc; }));
    // The hits hidden and empty, no chosen hit.
    EXPECT_FALSE(control<QTableView>(QStringLiteral("lvwFilter"))->isVisible());
    EXPECT_EQ(control<QTableView>(QStringLiteral("lvwFilter"))->model()->rowCount(), 0);
    EXPECT_FALSE(control<QPlainTextEdit>(QStringLiteral("txtResult"))->isVisible());
    EXPECT_TRUE(control<QPlainTextEdit>(QStringLiteral("txtResult"))->toPlainText().isEmpty());
    EXPECT_TRUE(control<QLabel>(QStringLiteral("lblArBrBv"))->text().isEmpty());
    EXPECT_FALSE(control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
    // The buttons: a person of ten keeps refresh disabled; filter enabled and
    // released; send, listing and export disabled.
    EXPECT_FALSE(tool(1)->isEnabled());
    EXPECT_TRUE(tool(2)->isEnabled());
    EXPECT_FALSE(tool(2)->isChecked());
    EXPECT_FALSE(tool(3)->isEnabled());
    EXPECT_FALSE(tool(4)->isEnabled());
    EXPECT_TRUE(tool(4)->toolTip().isEmpty());
    EXPECT_FALSE(tool(1, "Toolbar3")->isEnabled());
    EXPECT_EQ(tool(1, "Toolbar3")->toolTip(), QStringLiteral("Export Text File(*.csv)"));
    EXPECT_EQ(tool(3)->toolTip(), QStringLiteral("ตั้งดวงจร"));

    // A second opening brings the same window to the front without a new Load.
    ASSERT_TRUE(testsupport::WindowDriver(window()).type(QStringLiteral("txtYear"), QStringLiteral("7")));
    chooseModulus(1);
    EXPECT_EQ(open(), w);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtYear"))->text(), QStringLiteral("7"));
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("OptFormula(1)"))->isChecked());
}

TEST_F(ArBvWindow, AnAgeOfACenturyOpensWithRefreshEnabled) {
    testsupport::EnterKnownRadix(main());
    main().dtPicker[1]->setValue(QDate(2100, 3, 1));
    main().entry().RingDateChanged(1);
    ASSERT_GE(main().panel().lblArc->text().toInt(), 100);
    ASSERT_TRUE(open());
    EXPECT_TRUE(tool(1)->isEnabled());
}

TEST_F(ArBvWindow, TheSolarAngleOptionChoosesTheModulusAndTheListAtOpening) {
    struct Case {
        int solarAngle;
        int option;
        std::vector<engine::Angle> sumo;
    };
    const Case cases[] = {{0, 0, {100098}}, {1, 1, {100098, 262098}}, {2, 2, {19098, 100098, 181098, 262098}}};
    testsupport::EnterKnownChart(main());
    for (const Case& c : cases) {
        main().session().options().SolarAngle = c.solarAngle;
        ArcSearchWindow* w = open();
        ASSERT_TRUE(w);
        EXPECT_TRUE(control<QRadioButton>(QStringLiteral("OptFormula(%1)").arg(c.option))->isChecked()) << c.solarAngle;
        EXPECT_EQ(arcsOf(SU, MO), c.sumo) << c.solarAngle;
        w->close();
    }
}

TEST_F(ArBvWindow, AMinimisedMainWindowClosesItAndTheNextOpeningStartsAfresh) {
    ASSERT_TRUE(openOnKnownChart());
    ASSERT_TRUE(testsupport::WindowDriver(window()).type(QStringLiteral("txtYear"), QStringLiteral("12")));
    testsupport::MinimiseByItsOwnButton(&main());
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmArBv));
    main().setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmArBv)) << "a restore does not bring it back";
    ASSERT_TRUE(open());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtYear"))->text(), QStringLiteral("1"));
}

// ---------------------------------------------------------------- commands

TEST_F(ArBvWindow, AChartComputationEnablesRefreshWhichRebuildsTheList) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    ASSERT_FALSE(tool(1)->isEnabled());
    // The radix a day later: the Moon moves about 13 degrees; the list waits for refresh.
    const std::vector<engine::Angle> before = arcsOf(SU, MO);
    main().dtPicker[0]->setValue(QDate(2000, 1, 20));
    main().entry().RingDateChanged(0);
    EXPECT_TRUE(tool(1)->isEnabled());
    EXPECT_EQ(arcsOf(SU, MO), before);

    clickTool(1);
    EXPECT_NE(arcsOf(SU, MO), before);
    EXPECT_FALSE(tool(1)->isEnabled());
    EXPECT_TRUE(tool(2)->isEnabled());
    EXPECT_TRUE(tool(3)->isEnabled());
    EXPECT_FALSE(tool(2)->isChecked());

    // The transit alone enables it as well.
    main().entry().RingDateChanged(1);
    EXPECT_TRUE(tool(1)->isEnabled());
}

TEST_F(ArBvWindow, AModulusClickRebuildsTheListAndBringsTheRelationsBack) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    clickTool(2);
    ASSERT_TRUE(waitForSearch());
    ASSERT_TRUE(tool(2)->isChecked());
    ASSERT_FALSE(relations()->isVisible());

    chooseModulus(1);   // "45"
    EXPECT_EQ(arcsOf(SU, MO), (std::vector<engine::Angle>{100098, 262098}));
    EXPECT_TRUE(relations()->isVisible());
    EXPECT_FALSE(control<QTableView>(QStringLiteral("lvwFilter"))->isVisible());
    EXPECT_FALSE(control<QPlainTextEdit>(QStringLiteral("txtResult"))->isVisible());
    EXPECT_FALSE(tool(2)->isChecked());
    EXPECT_FALSE(tool(3)->isEnabled());

    chooseModulus(0);   // "90": one row per pair
    EXPECT_EQ(arcsOf(SU, MO), (std::vector<engine::Angle>{100098}));
}

TEST_F(ArBvWindow, TheFilterSearchesTheRelationsAsTheSearchItselfDoes) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::WindowDriver(w).type(QStringLiteral("txtYear"), QStringLiteral("3")));

    clickTool(2);
    EXPECT_TRUE(control<QTableView>(QStringLiteral("lvwFilter"))->isVisible());
    EXPECT_TRUE(control<QPlainTextEdit>(QStringLiteral("txtResult"))->isVisible());
    EXPECT_FALSE(relations()->isVisible());
    EXPECT_TRUE(tool(3)->isEnabled());
    ASSERT_TRUE(waitForSearch());
    EXPECT_FALSE(control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());

    // The same search run directly: the radix of the main window, the list of Load,
    // 20 July 2009 over 3 years.
    arcsearch::SearchRequest request;
    request.Rows = arcsearch::BuildArcFormulaList(main().state(), main().view().imgStarR,
                                                  arcsearch::ArcModulusOfOption(2), 0);
    request.Start = kLoadStart;
    request.Years = 3;
    engine::ChartState chart = main().state();
    arcsearch::ChartSolarArcs arcs(chart, engine::RadixBirthMoment(chart, main().view()), kLoadStart);
    const arcsearch::SearchResult expected = arcsearch::SearchHitDates(request, arcsearch::SourcesOf(arcs));
    ASSERT_EQ(expected.Walk.Status, arcsearch::WalkStatus::Done);
    ASSERT_FALSE(expected.Hits.empty());

    auto key = [](const HitRow& h) { return std::tuple(h.relation.a, h.relation.b, h.relation.arc, h.day); };
    std::vector<std::tuple<int, int, engine::Angle, std::optional<int64_t>>> shown, wanted;
    for (const HitRow& h : w->hitList()->model()->rows()) shown.push_back(key(h));
    for (const HitRow& h : expected.Hits) wanted.push_back(key(h));
    EXPECT_EQ(shown, wanted);
    // Every hit lies in the period: 20 July 2009 to 20 July 2013.
    for (const HitRow& h : w->hitList()->model()->rows()) {
        ASSERT_TRUE(h.day);
        EXPECT_GT(QDate::fromJulianDay(*h.day), kLoadStart);
        EXPECT_LT(QDate::fromJulianDay(*h.day), QDate(2013, 7, 20));
    }

    // Releasing the filter goes back to the relations; the hits stay.
    clickTool(2);
    EXPECT_TRUE(relations()->isVisible());
    EXPECT_FALSE(control<QTableView>(QStringLiteral("lvwFilter"))->isVisible());
    EXPECT_EQ(w->hitList()->model()->rowCount(), int(wanted.size()));
}

TEST_F(ArBvWindow, AHitDoubleClickSetsTheTransitDateAndTheWindowsRefreshStaysOff) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    clickTool(2);
    ASSERT_TRUE(waitForSearch());
    auto* hits = control<QTableView>(QStringLiteral("lvwFilter"));
    ASSERT_GE(hits->model()->rowCount(), 3);
    const HitRow hit = w->hitList()->model()->rows()[2];
    const QModelIndex index = hits->model()->index(2, 2);
    hits->scrollTo(index);
    const QPoint at = hits->visualRect(index).center();
    QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(hits->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(hits->viewport(), Qt::LeftButton, {}, at);
    main().DispatchHandBacks();

    // The main window takes the hit's date, recomputes the transit (which would enable
    // Refresh) and then turns this window's Refresh off again by its name.
    EXPECT_EQ(main().dtPicker[1]->value(), arcsearch::HitDate(hit));
    EXPECT_FALSE(tool(1)->isEnabled());
    EXPECT_TRUE(hits->isVisible());
}

TEST_F(ArBvWindow, ActivationFocusesTheHitListOnlyWhileItIsOnView) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    auto* hits = control<QTableView>(QStringLiteral("lvwFilter"));
    auto comeBack = [&] {
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };
    auto* years = control<QLineEdit>(QStringLiteral("txtYear"));
    years->setFocus();
    comeBack();
    EXPECT_FALSE(hits->hasFocus()) << "the relations on view: the focus is not moved";

    clickTool(2);
    ASSERT_TRUE(waitForSearch());
    years->setFocus();
    comeBack();
    EXPECT_TRUE(hits->hasFocus());
}

// A transit of `year` on the known radix: Load's start then lies in July of the year before.
class ArBvWindowAged : public ArBvWindow {
protected:
    ArcSearchWindow* openWithTransit(int year) {
        testsupport::EnterKnownRadix(main());
        main().dtPicker[1]->setValue(QDate(year, 1, 19));
        main().entry().RingDateChanged(1);
        return open();
    }
    // Years typed and Enter pressed in txtYear: the search of the number as typed.
    void searchYears(const QString& years) {
        testsupport::WindowDriver driver(window());
        ASSERT_TRUE(driver.type(QStringLiteral("txtYear"), years, false));
        ASSERT_TRUE(driver.key(QStringLiteral("txtYear"), Qt::Key_Return));
    }
};

TEST_F(ArBvWindowAged, ASearchAcrossTheNinetyYearLineShowsTheRebuiltList) {
    // Transit 2095: the list was built for the start of step 9 (a year before today,
    // ArcTurns 0); the start, 20 July 2094, has ArcTurns (2094 - 2000) / 90 = 1.
    ArcSearchWindow* w = openWithTransit(2095);
    ASSERT_TRUE(w);
    ASSERT_EQ(control<shellui::DTPicker>(QStringLiteral("DTPicker(0)"))->value(), QDate(2094, 7, 20));
    ASSERT_EQ(w->listArcTurns(), 0);
    searchYears(QStringLiteral("1"));
    EXPECT_TRUE(tool(2)->isChecked());
    EXPECT_TRUE(control<QTableView>(QStringLiteral("lvwFilter"))->isVisible());
    ASSERT_TRUE(waitForSearch());
    EXPECT_EQ(w->listArcTurns(), 1);
    // Every arc raised by a quarter circle: SU/MO from 90 + 5:18:18.
    EXPECT_EQ(arcsOf(SU, MO), (std::vector<engine::Angle>{343098, 424098, 505098, 586098}));
    ASSERT_FALSE(w->hitList()->model()->rows().empty());
    for (const HitRow& h : w->hitList()->model()->rows()) EXPECT_GE(h.relation.arc, 324000);
}

TEST_F(ArBvWindowAged, APeriodPastTheListsSpanNamesTheArcsLeftUnsearched) {
    // Transit 2090: the start, 20 July 2089 (ArcTurns 0), over 3 years: the arc
    // passes 90 degrees (the Sun's 88 to 92 years after birth), beyond the list's span.
    ArcSearchWindow* w = openWithTransit(2090);
    ASSERT_TRUE(w);
    searchYears(QStringLiteral("3"));
    ASSERT_TRUE(waitForSearch());
    EXPECT_EQ(w->listArcTurns(), 0);
    EXPECT_FALSE(w->hitList()->model()->rows().empty()) << "the arcs below 90 degrees are dated";
    EXPECT_TRUE(control<QPlainTextEdit>(QStringLiteral("txtResult"))->toPlainText().contains(QStringLiteral("ยังไม่ได้ค้นหาโค้ง 90:00")));
}

TEST_F(ArBvWindow, ClosingTheWindowDuringASearchStopsIt) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::WindowDriver(window()).type(QStringLiteral("txtYear"), QStringLiteral("90")));
    clickTool(2);
    w->close();
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmArBv));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window());
}

// ---------------------------------------------------------------- the relation list

TEST_F(ArBvWindow, ARelationDoubleClickHandsItsArcBackAndTheTransitMoves) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    // A double click before any click hands nothing back.
    w->lvwFormula_DblClick();
    EXPECT_FALSE(main().PendingPicks.Picked(shell::ArcRowPick::kEntry));

    const int sumo = rowOf(SU, MO, 19098);
    ASSERT_GE(sumo, 0);
    const QModelIndex index = relations()->model()->index(sumo, 2);
    relations()->scrollTo(index);
    const QPoint at = relations()->visualRect(index).center();
    QTest::mouseClick(relations()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(relations()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(relations()->viewport(), Qt::LeftButton, {}, at);

    const shell::Pick* pick = main().PendingPicks.Peek(shell::ArcRowPick::kEntry);
    ASSERT_TRUE(pick);
    const auto* arc = pick->As<shell::ArcRowPick>();
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->ArcRowArc, QStringLiteral("5:18"));
    EXPECT_EQ(arc->ArcRowKind, 2);
    EXPECT_EQ(arc->ArcRowFactors[0], SU);
    EXPECT_EQ(arc->ArcRowFactors[1], MO);

    // The main window takes it: the transit moves to where the solar arc is 5:18:00,
    // a little over five years after birth.
    main().DispatchHandBacks();
    EXPECT_EQ(main().view().txtSolarArc, QStringLiteral("5:18:00"));
    EXPECT_NEAR(main().state().ChartPositions[2][0] / 3600.0, 5.3, 0.05);
    EXPECT_NEAR(kBirth.daysTo(main().dtPicker[1]->value()) / 365.25, 5.4, 0.3);
}

TEST_F(ArBvWindow, HeaderClicksSortTheRelationsAscendingByFormulaArcAndDirectedFactor) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    auto clickHeader = [this](int column) {
        QHeaderView* header = relations()->horizontalHeader();
        const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    auto ordered = [this](auto key) {
        const auto& rows = relationRows();
        return std::is_sorted(rows.begin(), rows.end(), [&](const RelationRow& x, const RelationRow& y) {
            return key(x) < key(y);
        });
    };
    // "Date" (header 5): by B as two digits; "Formula" (3): A, B, then the row digit.
    clickHeader(5);
    EXPECT_TRUE(ordered([](const RelationRow& r) { return int(r.b); }));
    clickHeader(3);
    EXPECT_TRUE(ordered([](const RelationRow& r) { return std::tuple(int(r.a), int(r.b), int(r.k)); }));
    clickHeader(3);   // a second click does not reverse
    EXPECT_TRUE(ordered([](const RelationRow& r) { return std::tuple(int(r.a), int(r.b), int(r.k)); }));
    clickHeader(4);   // "Arc"
    EXPECT_TRUE(ordered([](const RelationRow& r) { return r.arc; }));
}

// ---------------------------------------------------------------- layout

TEST(ArcListLayout, ListsFollowTheHeightAndKeepTheirMinimum) {
    struct Case {
        int height;
        arcsearchui::ArcListHeights want;
    };
    // HeightAdjust 0: the numbers of a group A window at 8000, 6000 and 4000 twips.
    const Case cases[] = {
        {8000, {6220, 4645, 5950}},
        {6000, {4220, 3150, 3950}},
        {4000, {3150, 3150, 1950}},
    };
    for (const Case& c : cases) {
        const arcsearchui::ArcListHeights l =
            arcsearchui::LayoutArcLists(c.height, 0, arcsearchui::kResultBoxSpace, {});
        EXPECT_EQ(std::tuple(l.formula, l.filter, l.resultTop), std::tuple(c.want.formula, c.want.filter, c.want.resultTop))
            << c.height;
    }
    // A height below zero is not set: the lists keep theirs, the box follows the hit list's.
    const arcsearchui::ArcListHeights l = arcsearchui::LayoutArcLists(1000, 0, arcsearchui::kResultBoxSpace, {5000, 4000, 0});
    EXPECT_EQ(std::tuple(l.formula, l.filter, l.resultTop), std::tuple(5000, 4000, 5305));
}

TEST_F(ArBvWindow, AResizeKeepsTheWidthAndLaysTheListsOut) {
    ArcSearchWindow* w = openOnKnownChart();
    ASSERT_TRUE(w);
    // The design's inner height, 8200 twips, is 547 pixels (8205 twips): HeightAdjust
    // 8670 - 8205 = 465.
    EXPECT_EQ(w->heightAdjust(), 465);
    const int width = w->width();
    // 400 pixels are 6000 twips: lvwFormula 6000 - 1780 + 465 = 4685 (312 pixels),
    // lvwFilter 4685 - 1575 = 3110, held at 3150 (210), the box from 3110 + 1305 = 4415 (294).
    w->resize(width + 80, 400);
    EXPECT_EQ(w->width(), width) << "the width comes back";
    EXPECT_EQ(relations()->height(), 312);
    EXPECT_EQ(control<QTableView>(QStringLiteral("lvwFilter"))->height(), 210);
    EXPECT_EQ(control<QPlainTextEdit>(QStringLiteral("txtResult"))->y(), 294);
}

}  // namespace
