// The eleven solar-arc search windows beside frmArBv, opened as the user opens them
// (the analysis menu, the search tab's Toolbar10) in the composed main window on the
// known chart (19 January 2000, 12:00 Bangkok; transit 19 January 2010).
#include "arcsearch/pictures.h"
#include "arcsearch/reflected.h"
#include "arcsearch/search.h"
#include "arcsearch/threearc.h"
#include "arcsearch/twoarc.h"
#include "arcsearch/ui/arcsearchwindow.h"
#include "arcsearch/ui/hitlist.h"
#include "engine/directions.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "listings/ui/listingcommands.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <functional>
#include <tuple>

namespace {

using arcsearch::HitRow;
using arcsearch::RelationRow;
using arcsearchui::ArcSearchWindow;

const QDate kLoadStart(2009, 7, 20);   // the birth day in the transit's month a year back, + 182 days

class ArcWindows : public testsupport::WindowFixture {
protected:
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmArBv)) arcsearchui::RegisterArcSearchWindows(tools());
        WindowFixture::Start();
    }
    ArcSearchWindow* window(const QString& name) const { return shellui::ToolWindows().WindowAs<ArcSearchWindow>(name); }

    // The analysis menu item, or for the picture lists Toolbar10's button, as the user
    // chooses it; the window then.
    ArcSearchWindow* open(const QString& name, int menuItem) {
        if (menuItem > 0) {
            QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(%1)").arg(menuItem));
            if (!item) return nullptr;
            item->trigger();
        } else {
            const int button = name == shell::windows::frmFormulaBorn ? 1 : 2;
            QAction* b = main().findChild<QAction*>(QStringLiteral("Toolbar10(%1)").arg(button));
            if (!b) return nullptr;
            b->trigger();
        }
        return window(name);
    }
    // The search tab's list: a search for the Sun's pictures, all rows ticked.
    void tickSunPictures() {
        testsupport::WindowDriver d(&main());
        QTabBar* tabs = main().part<shellui::MainMenus>()->SSTab1;
        tabs->setCurrentIndex(2);
        auto* kind = d.find<QComboBox>(QStringLiteral("cboFormula"));
        ASSERT_TRUE(kind);
        kind->setCurrentIndex(0);
        page().cboFormula_Click();
        d.find<QComboBox>(QStringLiteral("cboStar"), 0)->setCurrentIndex(4);   // SU
        ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
        QAbstractItemModel* m = page().lvwData->model();
        ASSERT_GT(m->rowCount(), 0);
        for (int r = 0; r < m->rowCount(); ++r) m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole);
    }
    searchui::FormulaSearchPage& page() { return *main().part<searchui::FormulaSearchPage>(); }
    std::vector<arcsearch::TickedPicture> ticked() {
        std::vector<arcsearch::TickedPicture> out;
        for (const search::FormulaListRow& r : page().Rows())
            if (r.checked) out.push_back({r.a(), r.b(), r.c()});
        return out;
    }

    static QAction* tool(ArcSearchWindow* w, int button, const char* bar = "Toolbar1") {
        return w->findChild<QAction*>(QStringLiteral("%1(%2)").arg(QLatin1String(bar)).arg(button));
    }
    static void clickTool(ArcSearchWindow* w, int button) {
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        ASSERT_TRUE(bar);
        QWidget* b = bar->widgetForAction(tool(w, button));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static bool waitForSearch(ArcSearchWindow* w) {
        return QTest::qWaitFor([w] { return !w->searching(); }, 30000);
    }
};

// What each window is at the end of Load, by the window table.
struct Opening {
    QLatin1StringView name;
    int menuItem;               // 0: Toolbar10
    const char16_t* caption;
    bool groupB;
    int buttons;
    bool refreshOn;             // Toolbar1(1)
    bool listingOn;             // Toolbar1(4), four-button windows
    bool exportOn;              // Toolbar3(1), group A
    bool ninetyShown;           // OptFormula(0)
};
const Opening kOpenings[] = {
    {shell::windows::frmArBrBv, 10, u"Ar=Br/Bv,Ar/Av=Br", false, 4, false, false, false, false},
    {shell::windows::frmFormula, 8, u"Ar/Br=Bv ครึ่งโค้ง", false, 4, false, true, false, true},
    {shell::windows::frmFormulaArBv, 19, u"A/Br=Bv,Ar=Bv,Ar=Br/BV", false, 4, false, true, false, true},
    {shell::windows::frmArBrArc, 12, u"Ar/Br=Pv", false, 3, false, false, false, true},
    {shell::windows::frmBornAvBv, 11, u"Pr=Av/Bv", false, 3, false, false, false, true},
    {shell::windows::frmArBvMinus, 18, u"Ar=Bv,-Ar=Bv,Ar=-BV", false, 3, false, false, true, true},
    {shell::windows::frmArBrMinus, 14, u" Ar/Br=-Bv,-Av", true, 3, false, false, false, true},
    {shell::windows::frmArBrArcM, 16, u" ศูนย์รังสี(กน)=จุดเจ้าชะตา(จย)สะท้อน", true, 3, false, false, false, true},
    {shell::windows::frmBornAvBvM, 15, u" จุดเจ้าชะตา(กน)สะท้อน=ศูนย์รังสี(จย)", true, 3, false, false, false, true},
    {shell::windows::frmFormulaArc, 0, u" สมการดาว(จย)=จุดเจ้าชะตา(กน)", true, 3, true, false, false, true},
    {shell::windows::frmFormulaBorn, 0, u" สมการดาว(กน)=จุดเจ้าชะตา(จย)", true, 3, true, false, false, true},
};

TEST_F(ArcWindows, EachWindowOpensByItsCommandAsTheEndOfLoadHasIt) {
    testsupport::EnterKnownChart(main());
    tickSunPictures();
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(QString(o.name).toStdString());
        ArcSearchWindow* w = open(QString(o.name), o.menuItem);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->objectName(), QString(o.name));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf16(o.caption));

        // The frame: group B a fixed tool frame without minimise, no export toolbar.
        const Qt::WindowFlags flags = w->windowFlags();
        // Neither kind stays above the main window.
        EXPECT_EQ(w->windowType(), Qt::Window);
        if (o.groupB) {
            EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
            EXPECT_EQ(w->minimumSize(), w->maximumSize());
            EXPECT_EQ(tool(w, 1, "Toolbar3"), nullptr);
        } else {
            EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
            ASSERT_TRUE(tool(w, 1, "Toolbar3"));
            EXPECT_EQ(tool(w, 1, "Toolbar3")->isEnabled(), o.exportOn);
        }

        // Toolbar1: its buttons and their states; the period's start.
        EXPECT_EQ(tool(w, 4) != nullptr, o.buttons == 4);
        if (o.buttons == 4) EXPECT_EQ(tool(w, 4)->isEnabled(), o.listingOn);
        EXPECT_EQ(tool(w, 1)->isEnabled(), o.refreshOn);
        EXPECT_TRUE(tool(w, 2)->isEnabled());
        EXPECT_FALSE(tool(w, 2)->isChecked());
        EXPECT_FALSE(tool(w, 3)->isEnabled());
        EXPECT_EQ(w->findChild<QRadioButton*>(QStringLiteral("OptFormula(0)"))->isVisible(), o.ninetyShown);
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("OptFormula(2)"))->isChecked());

        // The relations on view, sorted by arc; the hits hidden.
        auto* relations = w->findChild<QTableView*>(QStringLiteral("lvwFormula"));
        EXPECT_TRUE(relations->isVisible());
        const auto& rows = w->formulaModel()->rows();
        EXPECT_FALSE(rows.empty());
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                                   [](const RelationRow& x, const RelationRow& y) { return x.arc < y.arc; }));
        EXPECT_FALSE(w->findChild<QTableView*>(QStringLiteral("lvwFilter"))->isVisible());
        EXPECT_FALSE(w->findChild<QPlainTextEdit*>(QStringLiteral("txtResult"))->isVisible());
        w->close();
    }
}

TEST_F(ArcWindows, FrmArBrBvOpensOnItsHiddenNinetyWithSolarAngleZeroAndFrmFormulaOnTwentyTwoThirty) {
    main().session().options().SolarAngle = 0;
    testsupport::EnterKnownChart(main());
    ArcSearchWindow* w = open(shell::windows::frmArBrBv, 10);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("OptFormula(0)"))->isChecked());
    EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("OptFormula(0)"))->isVisible());
    ArcSearchWindow* f = open(shell::windows::frmFormula, 8);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("OptFormula(2)"))->isChecked());
}

TEST_F(ArcWindows, Toolbar10IsGreyedAndOpensNothingWhileTheFormulaListIsEmpty) {
    testsupport::EnterKnownChart(main());
    QAction* born = main().findChild<QAction*>(QStringLiteral("Toolbar10(1)"));
    QAction* arc = main().findChild<QAction*>(QStringLiteral("Toolbar10(2)"));
    ASSERT_TRUE(born && arc);
    EXPECT_FALSE(born->isEnabled());
    EXPECT_FALSE(arc->isEnabled());
    EXPECT_EQ(open(shell::windows::frmFormulaArc, 0), nullptr);
    EXPECT_EQ(open(shell::windows::frmFormulaBorn, 0), nullptr);
    // A filled list of pictures lights them; houses (kind 1) grey them again.
    tickSunPictures();
    EXPECT_TRUE(born->isEnabled());
    EXPECT_TRUE(arc->isEnabled());
    main().findChild<QComboBox*>(QStringLiteral("cboFormula"))->setCurrentIndex(1);
    EXPECT_FALSE(born->isEnabled());
    EXPECT_FALSE(arc->isEnabled());
}

TEST_F(ArcWindows, GroupBShowsItsHitsOverTheRelationsWhichStayOnView) {
    testsupport::EnterKnownChart(main());
    ArcSearchWindow* w = open(shell::windows::frmArBrMinus, 14);
    ASSERT_TRUE(w);
    clickTool(w, 2);
    ASSERT_TRUE(waitForSearch(w));
    auto* relations = w->findChild<QTableView*>(QStringLiteral("lvwFormula"));
    auto* hits = w->findChild<QTableView*>(QStringLiteral("lvwFilter"));
    auto* result = w->findChild<QPlainTextEdit*>(QStringLiteral("txtResult"));
    EXPECT_TRUE(relations->isVisible());
    EXPECT_TRUE(hits->isVisible());
    EXPECT_TRUE(result->isVisible());
    // What the user sees (and clicks) where they overlap is the hit list, then the box.
    const QPoint inHits = hits->geometry().center();
    ASSERT_TRUE(relations->geometry().contains(inHits));
    QWidget* top = w->childAt(inHits);
    ASSERT_TRUE(top);
    EXPECT_TRUE(top == hits || hits->isAncestorOf(top));
    const QPoint inBox = result->geometry().center();
    ASSERT_TRUE(relations->geometry().contains(inBox));
    top = w->childAt(inBox);
    EXPECT_TRUE(top == result || result->isAncestorOf(top));

    // Released: the hits go, the relations were there all along.
    clickTool(w, 2);
    EXPECT_FALSE(hits->isVisible());
    EXPECT_TRUE(relations->isVisible());
}

TEST_F(ArcWindows, AChartComputationReachesTenWindowsAndThePictureListsKeepRefreshOn) {
    testsupport::EnterKnownChart(main());
    tickSunPictures();
    std::vector<ArcSearchWindow*> windows;
    for (const Opening& o : kOpenings) windows.push_back(open(QString(o.name), o.menuItem));
    windows.push_back(open(shell::windows::frmArBv, 9));
    for (ArcSearchWindow* w : windows) ASSERT_TRUE(w);

    // A refresh disables button 1 in ten windows; the picture lists keep it.
    for (ArcSearchWindow* w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        clickTool(w, 1);
        const bool pictureList = w->objectName() == shell::windows::frmFormulaArc ||
                                 w->objectName() == shell::windows::frmFormulaBorn;
        EXPECT_EQ(tool(w, 1)->isEnabled(), pictureList);
    }
    // The natal chart computed anew: every window offers its refresh.
    main().dtPicker[0]->setValue(QDate(2000, 1, 20));
    main().entry().RingDateChanged(0);
    for (ArcSearchWindow* w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(tool(w, 1)->isEnabled());
    }
}

TEST_F(ArcWindows, ThePictureListsTimeTheTickedPicturesAndARefreshTakesANewChoice) {
    testsupport::EnterKnownChart(main());
    tickSunPictures();
    const std::vector<arcsearch::TickedPicture> all = ticked();
    ArcSearchWindow* w = open(shell::windows::frmFormulaArc, 0);
    ASSERT_TRUE(w);
    auto same = [](const std::vector<RelationRow>& x, const std::vector<RelationRow>& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (std::tuple(x[i].a, x[i].b, x[i].c, x[i].arc) != std::tuple(y[i].a, y[i].b, y[i].c, y[i].arc))
                return false;
        return true;
    };
    const auto expected = arcsearch::BuildFormulaArcList(main().state(), main().view().imgStarR,
                                                         arcsearch::ArcModulusOfOption(2), 0, all);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(same(w->formulaModel()->rows(), expected));

    // One picture unticked: the list keeps its rows until refresh.
    QAbstractItemModel* m = page().lvwData->model();
    m->setData(m->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    const std::vector<arcsearch::TickedPicture> fewer = ticked();
    ASSERT_EQ(fewer.size() + 1, all.size());
    EXPECT_TRUE(same(w->formulaModel()->rows(), expected));
    clickTool(w, 1);
    EXPECT_TRUE(same(w->formulaModel()->rows(),
                     arcsearch::BuildFormulaArcList(main().state(), main().view().imgStarR,
                                                    arcsearch::ArcModulusOfOption(2), 0, fewer)));
}

// One search per family: the hits shown are those of the search run directly over
// the window's list, rules and period (3 years from Load's start).
struct FamilySearch {
    QLatin1StringView name;
    int menuItem;
    std::function<std::vector<RelationRow>(const engine::ChartState&, const std::array<bool, engine::kFactorCount>&,
                                           std::span<const arcsearch::TickedPicture>)>
        rows;
    arcsearch::WalkRules walk;
    const arcsearch::HitLayout* layout;
};

TEST_F(ArcWindows, ASearchInEachFamilyListsTheHitsOfTheSearchItself) {
    using arcsearch::ArcModulusOfOption;
    const FamilySearch kFamilies[] = {
        {shell::windows::frmArBrBv, 10,
         [](auto& s, auto& shown, auto) { return arcsearch::arbrbv::BuildArcFormulaList(s, shown, ArcModulusOfOption(2), 0); },
         arcsearch::kArBrBvWalk, &arcsearch::kArBrBvHitLayout},
        {shell::windows::frmBornAvBv, 11,
         [](auto& s, auto& shown, auto) { return arcsearch::BuildBornAvBvList(s, shown, ArcModulusOfOption(2), 0); },
         arcsearch::kBornAvBvWalk, &arcsearch::kThreeFactorHitLayout},
        {shell::windows::frmArBrMinus, 14,
         [](auto& s, auto& shown, auto) { return arcsearch::BuildArBrMinusList(s, shown, ArcModulusOfOption(2), 0); },
         arcsearch::kArBrMinusWalk, &arcsearch::kReflectedThirdHitLayout},
        {shell::windows::frmFormulaBorn, 0,
         [](auto& s, auto& shown, auto pictures) {
             return arcsearch::BuildFormulaBornList(s, shown, ArcModulusOfOption(2), 0, pictures);
         },
         arcsearch::kPictureWalkRules, &arcsearch::kPictureHitLayout},
    };
    testsupport::EnterKnownChart(main());
    tickSunPictures();
    for (const FamilySearch& f : kFamilies) {
        SCOPED_TRACE(QString(f.name).toStdString());
        ArcSearchWindow* w = open(QString(f.name), f.menuItem);
        ASSERT_TRUE(w);
        ASSERT_TRUE(testsupport::WindowDriver(w).type(QStringLiteral("txtYear"), QStringLiteral("3")));
        const QDate start = w->findChild<shellui::DTPicker*>(QStringLiteral("DTPicker(0)"))->value();
        clickTool(w, 2);
        ASSERT_TRUE(waitForSearch(w));

        arcsearch::SearchRequest request;
        request.Rows = f.rows(main().state(), main().view().imgStarR, ticked());
        request.Start = start;
        request.Years = 3;
        request.Rules = f.walk;
        request.Layout = f.layout;
        engine::ChartState chart = main().state();
        arcsearch::ChartSolarArcs arcs(chart, engine::RadixBirthMoment(chart, main().view()), start);
        const arcsearch::SearchResult expected = arcsearch::SearchHitDates(request, arcsearch::SourcesOf(arcs));
        ASSERT_FALSE(expected.Hits.empty());

        auto key = [](const HitRow& h) {
            return std::tuple(h.relation.a, h.relation.b, h.relation.c, h.relation.arc, h.day);
        };
        std::vector<decltype(key(expected.Hits[0]))> shown, wanted;
        for (const HitRow& h : w->hitList()->model()->rows()) shown.push_back(key(h));
        for (const HitRow& h : expected.Hits) wanted.push_back(key(h));
        EXPECT_EQ(shown, wanted);
        w->close();
    }
}

// A relation double click hands the row back with its window's kind, the factors
// it writes and the arc as the list shows it (to the second in frmArBrBv).
struct RelationPick {
    QLatin1StringView name;
    int menuItem;
    int kind;
    int arcColumn;                 // the sub-item shown in the list
    std::vector<int> entries;      // ArcRowFactors entries written
};

TEST_F(ArcWindows, ARelationDoubleClickHandsBackItsWindowsKind) {
    const RelationPick kPicks[] = {
        {shell::windows::frmFormula, 8, 1, 3, {0, 1}},
        {shell::windows::frmArBvMinus, 18, 2, 3, {0, 1}},
        {shell::windows::frmArBrBv, 10, 2, 6, {0, 1}},
        {shell::windows::frmArBrArc, 12, 3, 3, {0, 1, 2}},
        {shell::windows::frmArBrArcM, 16, 3, 3, {0, 1, 2}},
        {shell::windows::frmBornAvBv, 11, 4, 3, {0, 1, 2}},
        {shell::windows::frmFormulaBorn, 0, 5, 3, {0, 1, 2, 3, 4}},
        {shell::windows::frmFormulaArc, 0, 6, 3, {0, 1, 2, 3, 4}},
        {shell::windows::frmFormulaArBv, 19, 8, 3, {0, 1, 6}},
    };
    testsupport::EnterKnownChart(main());
    tickSunPictures();
    for (const RelationPick& p : kPicks) {
        SCOPED_TRACE(QString(p.name).toStdString());
        main().PendingPicks.Clear(shell::ArcRowPick::kEntry);
        ArcSearchWindow* w = open(QString(p.name), p.menuItem);
        ASSERT_TRUE(w);
        auto* relations = w->findChild<QTableView*>(QStringLiteral("lvwFormula"));
        ASSERT_GT(relations->model()->rowCount(), 1);
        const int row = 1;
        const QModelIndex index = relations->model()->index(row, 2);
        relations->scrollTo(index);
        const QPoint at = relations->visualRect(index).center();
        QTest::mouseClick(relations->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(relations->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(relations->viewport(), Qt::LeftButton, {}, at);

        const shell::Pick* pick = main().PendingPicks.Peek(shell::ArcRowPick::kEntry);
        ASSERT_TRUE(pick);
        const auto* arc = pick->As<shell::ArcRowPick>();
        ASSERT_TRUE(arc);
        EXPECT_EQ(arc->ArcRowKind, p.kind);
        EXPECT_EQ(arc->ArcRowArc, relations->model()->index(row, p.arcColumn).data().toString());
        // Each written entry is the number its sub-item shows (A, B at 9, 10; the
        // third at 11; P and the kind at 12, 13; frmFormulaArBv's kind at 14).
        for (int e : p.entries) {
            const int subItem = e == 6 ? 14 : 9 + e;
            EXPECT_EQ(arc->ArcRowFactors[size_t(e)], relations->model()->index(row, subItem).data().toString().toInt())
                << "entry " << e;
        }
        w->close();
        main().PendingPicks.Clear(shell::ArcRowPick::kEntry);
    }
}

TEST(PictureListPlacement, TheScreensSizeMovesTheMainWindowAndPlacesTheList) {
    using arcsearchui::PictureListPlacement;
    // Main window 12000 twips wide (800 px), the list 3300 (220 px).
    struct Case {
        int w, h;
        PictureListPlacement want;
    };
    const Case cases[] = {
        {800, 600, {10, 0, 800 * 15 - 3300}},          // narrow: the list at the right edge
        {1024, 768, {10, 0, 10 + 12000}},              // exactly 1024: beside the main window
        {1600, 900, {500, 500, 500 + 12000}},          // wide and tall
        {1280, 600, {500, 10, 500 + 12000}},           // wide, 600 high
        {1025, 768, {500, 500, 1025 * 15 - 3300}},     // beside would run off the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(arcsearchui::PlacePictureList(c.w, c.h, 12000, 3300), c.want);
    }
}

}  // namespace

namespace {

// What the filter and the end of a search enable: Toolbar3 with the filter in group A,
// button 4 with the search in frmArBv and frmArBrBv; Toolbar3 stays when the filter
// is released only until then.
struct SearchEnd {
    QLatin1StringView name;
    int menuItem;
    bool listingAfter;   // Toolbar1(4) after the search (-: three buttons)
};

TEST_F(ArcWindows, TheSearchEnablesTheExportAndTheListingAsEachWindowSays) {
    const SearchEnd kEnds[] = {
        {shell::windows::frmArBv, 9, true},
        {shell::windows::frmArBrBv, 10, true},
        {shell::windows::frmFormula, 8, true},
        {shell::windows::frmArBrArc, 12, false},
        {shell::windows::frmArBvMinus, 18, false},
    };
    testsupport::EnterKnownChart(main());
    for (const SearchEnd& e : kEnds) {
        SCOPED_TRACE(QString(e.name).toStdString());
        ArcSearchWindow* w = open(QString(e.name), e.menuItem);
        ASSERT_TRUE(w);
        clickTool(w, 2);
        ASSERT_TRUE(waitForSearch(w));
        EXPECT_TRUE(tool(w, 1, "Toolbar3")->isEnabled());
        if (QAction* listing = tool(w, 4)) EXPECT_EQ(listing->isEnabled(), e.listingAfter);
        // Group A: the relations hidden while the hits are on view.
        EXPECT_FALSE(w->findChild<QTableView*>(QStringLiteral("lvwFormula"))->isVisible());
        clickTool(w, 2);
        EXPECT_FALSE(tool(w, 1, "Toolbar3")->isEnabled());
        EXPECT_TRUE(w->findChild<QTableView*>(QStringLiteral("lvwFormula"))->isVisible());
        w->close();
    }
}

TEST_F(ArcWindows, ListingButtonWritesTheHitsIntoTheReportPane) {
    testsupport::EnterKnownChart(main());
    ArcSearchWindow* w = open(shell::windows::frmArBrBv, 10);
    ASSERT_TRUE(w);
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    pane->setPlainText(QStringLiteral("before"));
    clickTool(w, 2);
    ASSERT_TRUE(waitForSearch(w));
    ASSERT_GT(w->hitList()->model()->rowCount(), 0);
    clickTool(w, 4);
    // The pane replaced by the listing: a line per hit, the separator, then the names
    // and meanings.
    const QString text = pane->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("before")));
    const QString separator(97, QLatin1Char('-'));
    ASSERT_EQ(text.count(separator), 1);
    const QStringList lines = text.left(text.indexOf(separator)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), w->hitList()->model()->rowCount());
}

}  // namespace

namespace {

// The picture list's hit click writes the window's relation values; its double click
// hands the date back with the picture (A, B, C and the kind as the relation), and the
// same values go back with a relation double click.
TEST_F(ArcWindows, APictureListsHitClickAndDoubleClickHandBackThePicture) {
    testsupport::EnterKnownChart(main());
    tickSunPictures();
    ArcSearchWindow* w = open(shell::windows::frmFormulaBorn, 0);
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::WindowDriver(w).type(QStringLiteral("txtYear"), QStringLiteral("3")));
    clickTool(w, 2);
    ASSERT_TRUE(waitForSearch(w));
    auto* hits = w->findChild<QTableView*>(QStringLiteral("lvwFilter"));
    const auto& rows = w->hitList()->model()->rows();
    int dated = -1;
    for (size_t i = 0; i < rows.size() && dated < 0; ++i)
        if (rows[i].day) dated = int(i);
    ASSERT_GE(dated, 0);
    const std::optional<arcsearch::PictureFactors> f = arcsearch::PictureHitFactors(rows[size_t(dated)]);
    ASSERT_TRUE(f);

    const QModelIndex index = hits->model()->index(dated, 2);
    hits->scrollTo(index);
    const QPoint at = hits->visualRect(index).center();
    QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(hits->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(hits->viewport(), Qt::LeftButton, {}, at);

    const shell::Pick* posted = main().PendingPicks.Peek(arcsearchui::EntryOf(arcsearchui::ArcWindowKind::FormulaBorn));
    ASSERT_TRUE(posted);
    const auto* pick = posted->As<arcsearchui::ArcWindowPick>();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->kind, arcsearchui::ArcWindowKind::FormulaBorn);
    EXPECT_EQ(pick->moment.date, QDate::fromJulianDay(*rows[size_t(dated)].day));
    EXPECT_EQ((std::array<int, 4>{pick->A, pick->B, pick->C, pick->relation}),
              (std::array<int, 4>{f->a, f->b, f->c, f->kind}));
}

}  // namespace
