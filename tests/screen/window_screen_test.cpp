// The main window on the screens users have: this program runs once on a 1366 x 768
// and once on a 1600 x 900 screen (tests.cmake). The window opens inside the screen
// and stays where it is whatever the user opens; the point hit list and the person
// lists keep rows to read; no column cuts its text; the panes keep the shares the
// user dragged across a restart.
#include "app/compose.h"
#include "shell/panesizes.h"
#include "shell/registry.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <string>

namespace {

class ScreenTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        available = QGuiApplication::primaryScreen()->availableGeometry();
        // As the program opens it: as large as the screen lets it.
        openingSize = shellui::OpeningSize(available, QSize());
        WindowFixture::SetUp();
    }
    // The window as the program shows it, with every library's tool windows (the
    // hit list's buttons that open them take room in its column).
    void Start() override {
        velmarapp::RegisterLibraries();
        WindowFixture::Start();
        Settle();
    }
    void TearDown() override {
        shellui::MenuCommands().Clear();
        WindowFixture::TearDown();
    }
    static void Settle() {
        // The window's queued steps (the first sharing of the left column) and layouts.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    std::string Where() const {
        return std::to_string(available.width()) + "x" + std::to_string(available.height());
    }
    shellui::MainMenus& menus() { return *main().findChild<shellui::MainMenus*>(QStringLiteral("MainMenus")); }
    void ClickTab(QTabBar* bar, int tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        Settle();
    }
    static int RowHeight(QTreeView* list) {
        return list->model() && list->model()->rowCount() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 4;
    }
    // Whole rows a list shows between its header and its bottom edge.
    static int VisibleRows(QTreeView* list) {
        const int row = RowHeight(list);
        return row > 0 ? list->viewport()->height() / row : 0;
    }
    // Every shown column as wide as its header and its shown cells need.
    static void ExpectUncut(QTreeView* list, const std::string& where) {
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            if (list->isColumnHidden(c)) continue;
            EXPECT_GE(list->columnWidth(c), list->header()->sectionSizeHint(c)) << where << " column " << c << " header";
            EXPECT_GE(list->columnWidth(c), static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c)) << where << " column " << c << " cells";
        }
    }
    QRect available;
};

}  // namespace

// The window opens inside the screen's free area, and neither a tab of either strip
// nor the atlas (Ctrl+Z in the place box) moves it, grows it or pushes it off.
TEST_F(ScreenTest, WindowStaysInsideTheScreenWhereTheUserPutIt) {
    EXPECT_TRUE(available.contains(main().frameGeometry())) << Where();
    EXPECT_LE(main().minimumHeight(), available.height()) << Where();
    EXPECT_LE(main().minimumWidth(), available.width()) << Where();
    const QRect placed = main().frameGeometry();
    auto expectKept = [&](const std::string& after) {
        EXPECT_EQ(main().frameGeometry(), placed) << Where() << " after " << after;
    };
    for (QTabBar* bar : {menus().SSTab1, menus().SSTab2})
        for (int tab = bar->count() - 1; tab >= 0; --tab) {
            if (!bar->isTabEnabled(tab)) continue;
            ClickTab(bar, tab);
            expectKept(bar->objectName().toStdString() + " tab " + bar->tabText(tab).toStdString());
        }
    testsupport::WindowDriver driver(window.get());
    ASSERT_TRUE(driver.key(QStringLiteral("cboPlace(0)"), Qt::Key_Z, Qt::ControlModifier));
    Settle();
    QWidget* atlas = tools().WindowAs<shellui::frmAtlas>(QStringLiteral("frmAtlas"));
    ASSERT_TRUE(atlas && atlas->isVisible()) << "Ctrl+Z opens the atlas";
    expectKept("the atlas opened");
    EXPECT_TRUE(available.contains(atlas->frameGeometry())) << Where() << ": the atlas inside the screen";
}

// The hit list shows at least eight rows beside the wheel (nine and a part where the
// left column has its least share); the data tab gives the
// persons and their events the larger part of the column, and the hit list gets its
// room back after.
TEST_F(ScreenTest, ListsKeepRowsToRead) {
    auto* hits = main().findChild<QTreeView*>(QStringLiteral("revAzideve"));
    auto* persons = main().findChild<QTreeView*>(QStringLiteral("lvwPerson"));
    ASSERT_TRUE(hits && persons);
    EXPECT_GE(VisibleRows(hits), 8) << Where();
    // Nine whole rows and the top of the next, with the buttons over the list that
    // open the program's tool windows.
    EXPECT_GE(2 * hits->viewport()->height(), 19 * RowHeight(hits)) << Where();
    ClickTab(menus().SSTab2, shell::kDataTab);
    auto* personPanel = main().findChild<QWidget*>(QStringLiteral("panelPerson"));
    ASSERT_TRUE(personPanel && main().splitEntry);
    // The persons, their events and the notes share one panel: it has far more than
    // the 135 pixels a squeezed column left it.
    EXPECT_GE(personPanel->height(), 250) << Where() << ": the persons' part of the column";
    EXPECT_GE(VisibleRows(persons), 3) << Where() << ": persons on the data tab";
    ClickTab(menus().SSTab2, 0);
    EXPECT_GE(VisibleRows(hits), 8) << Where() << ": back from the data tab";
    EXPECT_GE(2 * hits->viewport()->height(), 19 * RowHeight(hits)) << Where() << ": back from the data tab";
}

// The hit list's and the person list's columns show their whole texts.
TEST_F(ScreenTest, ColumnsShowTheirWholeText) {
    auto* hits = main().findChild<QTreeView*>(QStringLiteral("revAzideve"));
    ASSERT_TRUE(hits);
    ExpectUncut(hits, Where() + " hit list");
    ClickTab(menus().SSTab2, shell::kDataTab);
    auto* persons = main().findChild<QTreeView*>(QStringLiteral("lvwPerson"));
    ASSERT_TRUE(persons);
    ASSERT_GT(persons->model()->rowCount(), 0) << "the fixture's persons are listed";
    ExpectUncut(persons, Where() + " person list");
}

// Handles dragged with the mouse are kept: the next start shares both splitters the
// same way on the same screen.
TEST_F(ScreenTest, DraggedPaneSharesComeBackAtTheNextStart) {
    const auto drag = [](QSplitter* split, int handle, int dy) {
        QWidget* h = split->handle(handle);
        const QPoint from = h->rect().center();
        QTest::mousePress(h, Qt::LeftButton, {}, from);
        QTest::mouseMove(h, from + QPoint(0, dy / 2));
        QTest::mouseMove(h, from + QPoint(0, dy));
        QTest::mouseRelease(h, Qt::LeftButton, {}, from + QPoint(0, dy));
    };
    QSplitter* column = main().splitEntry;
    QSplitter* left = main().splitLeft;
    ASSERT_TRUE(column && left && left->count() >= 2);
    const QList<int> columnBefore = column->sizes();
    drag(column, 1, -30);
    EXPECT_LT(column->sizes().value(0), columnBefore.value(0)) << "the entry panel gave room";
    const QList<int> leftBefore = left->sizes();
    drag(left, 1, 25);
    EXPECT_NE(left->sizes(), leftBefore) << "the result box took room";
    QTRY_VERIFY(shell::RegGetString(shell::OptionKey, shell::kPaneSizesValue) != shell::RegistryErrorText);
    const QList<int> columnDragged = column->sizes();
    const QList<int> leftDragged = left->sizes();

    std::unique_ptr<shellui::divAdudozu> next = Restart();
    next->resize(main().size());
    next->show();
    Settle();
    ASSERT_TRUE(next->splitEntry && next->splitLeft);
    const auto expectNear = [](const QList<int>& got, const QList<int>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (int i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 2) << what << " pane " << i;
    };
    expectNear(next->splitEntry->sizes(), columnDragged, "splitEntry");
    expectNear(next->splitLeft->sizes(), leftDragged, "splitLeft");
}

// Texts the window shows are whole: the splash's motto on its lines, and the directed
// arc beside the age once the transit moves on from the birth.
TEST_F(ScreenTest, ShownTextsAreWhole) {
    shellui::frmSplash splash;
    splash.show();
    Settle();
    auto* motto = splash.findChild<QLabel*>(QStringLiteral("Label5"));
    ASSERT_TRUE(motto);
    EXPECT_GE(motto->height(), motto->heightForWidth(motto->width())) << "the motto's lines";
    EXPECT_TRUE(splash.rect().contains(motto->geometry()));

    main().dtPicker[0]->setValue(QDate(1990, 5, 17));
    main().entry().RingDateChanged(0);
    main().dtPicker[1]->setValue(QDate(2024, 3, 9));
    main().entry().RingDateChanged(1);
    Settle();
    QLabel* arc = main().panel().lblSolarArc;
    auto* age = main().findChild<QLabel*>(QStringLiteral("lblAge"));
    ASSERT_TRUE(arc && age);
    ASSERT_TRUE(arc->text().startsWith(QStringLiteral("Solar Arc V1="))) << arc->text().toStdString();
    ASSERT_FALSE(age->text().isEmpty());
    EXPECT_GE(arc->contentsRect().width(), arc->fontMetrics().horizontalAdvance(arc->text())) << Where();
    EXPECT_GE(age->contentsRect().width(), age->fontMetrics().horizontalAdvance(age->text())) << Where();
    const QRect arcAt(arc->mapTo(window.get(), QPoint(0, 0)), arc->size());
    const QRect ageAt(age->mapTo(window.get(), QPoint(0, 0)), age->size());
    EXPECT_FALSE(arcAt.intersects(ageAt)) << "the age stands clear of the arc";
}


// The pages beside the wheel (tabWheelTables) are never squeezed under their least
// height, whatever tab of the top strip shows them, and the whole window fits the
// screen less a title bar with the size its layout really needs (not only the least
// size it was clamped to). The report of "แสดงข้อมูล" gets a pane to read in.
TEST_F(ScreenTest, PagesBesideTheWheelKeepTheirRoom) {
    auto* pages = main().findChild<QTabWidget*>(QStringLiteral("tabWheelTables"));
    ASSERT_TRUE(pages);
    const QSize fits = shellui::OpeningSize(available, QSize());
    // On the wheel's tab the grids above the pages show whole.
    auto* grids = main().findChild<QScrollArea*>(QStringLiteral("scrollChartTables"));
    ASSERT_TRUE(grids && grids->widget());
    EXPECT_GE(grids->viewport()->height(), grids->widget()->sizeHint().height()) << Where() << ": the chart grids";
    for (int tab = menus().SSTab1->count() - 1; tab >= 0; --tab) {
        if (!menus().SSTab1->isTabEnabled(tab)) continue;
        ClickTab(menus().SSTab1, tab);
        const std::string where = Where() + " tab " + menus().SSTab1->tabText(tab).toStdString();
        QWidget* page = pages->currentWidget();
        ASSERT_TRUE(page) << where;
        EXPECT_GE(page->height(), page->minimumSizeHint().height()) << where << " page " << pages->currentIndex();
        EXPECT_LE(main().minimumSizeHint().height(), fits.height()) << where;
        EXPECT_LE(main().minimumSizeHint().width(), fits.width()) << where;
    }
    ClickTab(menus().SSTab1, 1);
    ASSERT_EQ(pages->currentIndex(), 2) << "the report page";
    auto* report = pages->currentWidget()->findChild<QTextEdit*>(QStringLiteral("rtfText"));
    ASSERT_TRUE(report);
    EXPECT_GE(report->height(), 250) << Where() << ": the report pane";
}
