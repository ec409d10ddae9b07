// The main window's menus, tab strips and dial selection: every item opens its
// window or is disabled until that window exists, the shell's own items work, the
// tab strips switch their pages, and the dial menu opens dial windows 1 to 4.
#include "platform/clock.h"
#include "platform/datafolder.h"
#include "shell/chartswap.h"
#include "shell/menutable.h"
#include "shell/panesizes.h"
#include "shell/registry.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmcapture.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/toolwindow.h"
#include "store/backup.h"
#include "test_support.h"
#include "wheel/ui/chartpicture.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSplitter>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>
#include <time.h>
#include <utility>

using namespace shellui;
using testsupport::WindowDriver;

namespace {

// A stand-in for a window a later library builds; registered by the tests only.
class StandInWindow : public ToolWindow {
public:
    using ToolWindow::ToolWindow;
};

// A dial window's stand-in captions itself on loading, as the dial windows do: its
// instance number before the dial's caption.
class DialStandInWindow : public ToolWindow {
public:
    DialStandInWindow(const shellui::ToolContext& context, int item) : ToolWindow(context), item_(item) {}
    void Load() override { setWindowTitle(shell::DialWindowCaption(*shell::DialWindowOfItem(item_), Instance())); }

private:
    int item_;
};

ToolWindowSpec StandIn(const QString& name, int instances = 1) {
    return {name, instances, OnMinimise::Stay, [](const shellui::ToolContext& context) { return new StandInWindow(context); }};
}

// The shell's own commands that work in this build; every other command waits for
// the library that brings it.
const std::set<QString> kWorkingCommands = {
    "NewChart", "LoadSession", "OpenDataTab", "SwapCharts", "ExitProgram", "Backup", "Restore",
    "About", "OpenManual", "OpenBrandSite", "OpenSite", "OpenSocialPage", "OpenDownloadPage",
    "TransitPlaceFromNatal",
    // the update check of the browser panel
    "CheckForNewVersion",
    // the capture items, with the shell's capture window registered
    "CaptureChart", "CaptureMainWindow",
    // added by the wheel's free-style points and composer, which the test window attaches
    "LoadFreestyleFile", "SaveFreestyleFile", "ToggleMcAsMo",
    // the A/B tab, whose page is the point hit list the test window attaches
    "ShowPictureResultTab",
};

// The window with the wheel, the point hit list and the aspect views only: the
// items and tab pages of the other libraries wait for them.
const testsupport::PartialComposition kWheelHitListAspects({"wheel", "hit list", "aspect views"});

class MenusTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        composition = &kWheelHitListAspects;
        WindowFixture::SetUp();
    }
    void TearDown() override {
        MenuCommands().Clear();
        WindowFixture::TearDown();
    }
    MainMenus& menus() { return *main().part<shellui::MainMenus>(); }
    QAction* item(const shell::MenuItem& i) { return menus().Item(QString::fromLatin1(i.menu), i.index); }
    QAction* item(const char* menu, int index) { return menus().Item(QString::fromLatin1(menu), index); }
    QAction* dial(int index) { return main().findChild<QAction*>(WindowDriver::ArrayName("mnuDisk", index)); }
    // Every item a user can click, named by its objectName.
    static QString Name(const shell::MenuItem& i) { return shell::MenuItemName(i); }
};

}  // namespace

// The menu bar reads File, the transit and direction menus, the dial menu, Analysis, Tool, Help and the shortcut
// menu, and every item stands under its objectName with its caption and key.
TEST_F(MenusTest, MenusStandInOrderWithTheirItems) {
    QStringList order;
    for (QAction* a : main().menuBar()->actions())
        if (a->menu()) order << a->menu()->objectName();
    EXPECT_EQ(order, (QStringList{"mnuFile", "mnuDoung", "mnuDirectionType", "mnuDisk", "mnuAnalysis", "mnuTool", "mnuHelp", "mnuHide"}));
    EXPECT_EQ(menus().Menu("mnuHide")->title(), QStringLiteral("ShortCut Keys"));

    for (const shell::MenuItem& i : shell::MainMenuItems()) {
        QAction* a = main().findChild<QAction*>(Name(i));
        ASSERT_NE(a, nullptr) << Name(i).toStdString();
        EXPECT_EQ(a->isSeparator(), i.action == shell::MenuAction::Separator) << Name(i).toStdString();
        if (a->isSeparator()) continue;
        EXPECT_EQ(a->text(), QString::fromUtf16(i.caption)) << Name(i).toStdString();
        EXPECT_EQ(a->shortcut(), i.key ? QKeySequence(QString::fromLatin1(i.key)) : QKeySequence())
            << Name(i).toStdString();
    }
    // Spot checks of captions and keys.
    EXPECT_EQ(item("mnuFile", 10)->text(), QStringLiteral("สลับดวงกำเนิด-ดวงจร"));
    EXPECT_EQ(item("mnuFile", 10)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_EQ(item("mnuHide", 5)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(item("mnuHelp", 12)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    // The hidden-mode items stay hidden until that mode shows them.
    EXPECT_FALSE(item("mnuAnalysis", 31)->isVisible());
    EXPECT_FALSE(item("mnuTool", 11)->isVisible());
    // The start-up shows them when the option holds the hidden-mode code, and only then.
    for (int code : {0, 873, shell::kHiddenModeCode}) {
        shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultFormulaRVT"), QString::number(code));
        Start();
        EXPECT_EQ(item("mnuAnalysis", 31)->isVisible(), code == shell::kHiddenModeCode) << code;
        EXPECT_EQ(item("mnuTool", 11)->isVisible(), code == shell::kHiddenModeCode) << code;
    }
}

// Each item that opens a window is disabled while no window of that name is
// registered (only the memo is, in this build), and opens it once registered.
TEST_F(MenusTest, WindowItemsAreDisabledUntilTheirWindowIsRegistered) {
    std::vector<const shell::MenuItem*> windows;
    for (const shell::MenuItem& i : shell::MainMenuItems())
        if (i.action == shell::MenuAction::Window) windows.push_back(&i);
    ASSERT_EQ(windows.size(), 24u);   // 18 Analysis, 3 Tool, 3 Help
    for (const shell::MenuItem* i : windows) {
        // The shell's own windows: the memo and the options window.
        const QLatin1String target(i->target);
        const bool shells = target == QLatin1String("frmMemo") || target == QLatin1String("frmOption");
        EXPECT_EQ(item(*i)->isEnabled(), shells) << Name(*i).toStdString();
        item(*i)->trigger();
        EXPECT_EQ(tools().IsOpen(QString::fromLatin1(i->target)), shells) << Name(*i).toStdString();
    }
    for (const shell::MenuItem* i : windows)
        if (!tools().IsRegistered(QString::fromLatin1(i->target)))
            ASSERT_TRUE(tools().Register(StandIn(QString::fromLatin1(i->target))));
    // A menu asks again before it opens.
    for (const QString& m : {"mnuAnalysis", "mnuTool", "mnuHelp"}) emit menus().Menu(m)->aboutToShow();
    for (const shell::MenuItem* i : windows) {
        ASSERT_TRUE(item(*i)->isEnabled()) << Name(*i).toStdString();
        item(*i)->trigger();
        ToolWindow* w = tools().Window(QString::fromLatin1(i->target));
        ASSERT_NE(w, nullptr) << Name(*i).toStdString();
        EXPECT_TRUE(w->isVisible()) << Name(*i).toStdString();
        EXPECT_EQ(w->isModal(), i->modal) << Name(*i).toStdString();
    }
    EXPECT_TRUE(tools().Window("frmDatabase")->isModal());
    tools().CloseAll();
}

// Command items: the shell's working commands are enabled, the others wait for
// the library that adds them, and once added they run from their item.
TEST_F(MenusTest, CommandItemsAreEnabledWhenTheirCommandExists) {
    for (const shell::MenuItem& i : shell::MainMenuItems()) {
        if (i.action != shell::MenuAction::Command) continue;
        EXPECT_EQ(item(i)->isEnabled(), kWorkingCommands.count(QString::fromLatin1(i.target)) > 0)
            << Name(i).toStdString();
    }
    int runs = 0;
    bool ready = false;
    ASSERT_TRUE(MenuCommands().Register({shell::commands::kListAllFactors0, [&](divAdudozu&) { ++runs; }, [&](divAdudozu&) { return ready; }}));
    EXPECT_FALSE(MenuCommands().Register({shell::commands::kListAllFactors0, [](divAdudozu&) {}, {}})) << "name taken";
    menus().RefreshItems();
    EXPECT_FALSE(item("mnuAnalysis", 27)->isEnabled()) << "the command says it cannot run now";
    item("mnuAnalysis", 27)->trigger();
    EXPECT_EQ(runs, 0);
    ready = true;
    menus().RefreshItems();
    ASSERT_TRUE(item("mnuAnalysis", 27)->isEnabled());
    item("mnuAnalysis", 27)->trigger();
    EXPECT_EQ(runs, 1);
}

// The person panel comes after the menus: its commands (Ctrl+L, Ctrl+B ...) are
// enabled once the window shows, without a menu opened first, so their shortcuts
// work from the start.
TEST_F(MenusTest, PanelCommandsAreEnabledWhenTheWindowShows) {
    RegisterPersonCommands(MenuCommands());
    EXPECT_FALSE(item("mnuFile", 9)->isEnabled()) << "registered after the menus were built";
    main().hide();
    main().show();
    for (int i : {4, 6, 7, 9}) EXPECT_TRUE(item("mnuFile", i)->isEnabled()) << i;
    QTabBar* tabs = menus().SSTab2;
    tabs->setCurrentIndex(0);
    QTest::keyClick(&main(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), shell::kDataTab) << "Ctrl+B lists the persons born today on the data tab";
}

// Every Analysis click clears the marks of items 0 to 15 and marks items up to 14
// only; it stores the birth date for the search windows.
TEST_F(MenusTest, AnalysisMarksOnlyItemsUpToFourteen) {
    for (const char* name : {"frmArBrMinus", "frmBornAvBvM", "frmSameAs"}) ASSERT_TRUE(tools().Register(StandIn(name)));
    menus().RefreshItems();
    main().dtPicker[0]->setValue(QDate(1975, 2, 15));
    item("mnuAnalysis", 14)->trigger();
    EXPECT_EQ(menus().NatalDate, QDate(1975, 2, 15));
    for (int i = 0; i <= 15; ++i)
        if (QAction* a = item("mnuAnalysis", i); a && !a->isSeparator()) EXPECT_EQ(a->isChecked(), i == 14) << i;
    for (int later : {15, 22}) {
        item("mnuAnalysis", later)->trigger();
        for (int i = 0; i <= 31; ++i)
            if (QAction* a = item("mnuAnalysis", i)) EXPECT_FALSE(a->isChecked()) << "after " << later << ": " << i;
    }
    tools().CloseAll();
}

// The dial menu's items 1 and 2 wait for the dial windows; registered, each opens
// instances 1 to 4 with the digit before the caption, a fifth opening does nothing
// and a closed number is taken again.
TEST_F(MenusTest, DialItemsOpenFourInstancesAndNoFifth) {
    struct Case { int item; const char* window; QString caption; } cases[] = {
        {1, "frmDialHarmonic", QStringLiteral(" จานคำนวณ Harmonic")},
        {2, "frmDoubleDial", QStringLiteral("จานคำนวณ 2 ชั้น")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_NE(dial(c.item), nullptr);
        EXPECT_FALSE(dial(c.item)->isEnabled());
        dial(c.item)->trigger();
        EXPECT_EQ(tools().OpenCount(c.window), 0);

        const int item = c.item;
        ASSERT_TRUE(tools().Register({c.window, 4, OnMinimise::Stay, [item](const shellui::ToolContext& context) { return new DialStandInWindow(context, item); }}));
        emit main().findChild<QMenu*>("mnuDisk")->aboutToShow();
        ASSERT_TRUE(dial(c.item)->isEnabled());
        main().view().HoldHitList = true;
        for (int n = 1; n <= 5; ++n) dial(c.item)->trigger();
        EXPECT_FALSE(main().view().HoldHitList);
        EXPECT_EQ(tools().OpenCount(c.window), 4);
        for (int n = 1; n <= 4; ++n) {
            ToolWindow* w = tools().Window(c.window, n);
            ASSERT_NE(w, nullptr) << n;
            EXPECT_EQ(w->windowTitle(), QString::number(n) + c.caption);
            EXPECT_TRUE(w->isVisible()) << n;
        }
        tools().Window(c.window, 2)->close();
        dial(c.item)->trigger();
        ASSERT_NE(tools().Window(c.window, 2), nullptr);
        EXPECT_EQ(tools().Window(c.window, 2)->windowTitle(), QStringLiteral("2") + c.caption);
        // Opening a window moves no mark: the 360-degree wheel stays checked.
        EXPECT_TRUE(dial(0)->isChecked());
        EXPECT_FALSE(dial(c.item)->isChecked());
    }
    EXPECT_EQ(main().state().DialHarmonic, 1.0) << "the wheel keeps its dial";
    tools().CloseAll();
}

// SSTab1: the chart tab's caption follows the dial, its double-click steps
// 360 -> 90 -> 45 -> 22:30 -> 360, its clicks move the dial marks of items 0..2,
// the report tab shows the report page, and tabs without a page are disabled
// until a page is given.
TEST_F(MenusTest, ChartTabStripSwitchesPagesAndStepsTheDials) {
    QTabBar* tabs = menus().SSTab1;
    ASSERT_EQ(tabs, main().findChild<QTabBar*>("SSTab1"));
    EXPECT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("จาน 360 องศา"));
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("มุมสัมพันธ์ดาว"));
    for (int t : {2, 3}) EXPECT_FALSE(tabs->isTabEnabled(t)) << t;
    EXPECT_TRUE(tabs->isTabEnabled(4));   // the aspect page is there

    struct Step { double harmonic; const char* caption; } steps[] = {
        {4, "จาน 90 (H4)"}, {8, "จาน 45 (H8)"}, {16, "จาน 22:30 (H16)"}, {1, "จาน 360 องศา"},
    };
    for (const Step& s : steps) {
        QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        EXPECT_EQ(main().state().DialHarmonic, s.harmonic) << s.caption;
        EXPECT_EQ(tabs->tabText(0), QString::fromUtf8(s.caption));
    }
    EXPECT_FALSE(main().view().HoldHitList);
    dial(5)->trigger();
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("จาน 45 (H8)"));
    dial(0)->trigger();

    auto* pages = main().findChild<QTabWidget*>("tabWheelTables");
    ASSERT_NE(pages, nullptr);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 2) << "the report page";
    EXPECT_TRUE(dial(1)->isChecked());
    EXPECT_FALSE(dial(0)->isChecked());
    // Away from the chart tab the double-click steps nothing.
    menus().SSTab1_DblClick();
    EXPECT_EQ(main().state().DialHarmonic, 1.0);
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(dial(0)->isChecked());
    EXPECT_FALSE(dial(1)->isChecked());

    int shown = 0;
    menus().SetTabPage(1, 3, [&] { ++shown; });
    EXPECT_TRUE(tabs->isTabEnabled(3));
    tabs->setCurrentIndex(3);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dial(0)->isChecked()) << "tabs past 1 clear the marks of items 0..2";
}

// SSTab2: the tables tab shows the wheel's tables page, the data tab the person
// panel; tabs 2 and 5 keep an enlarged person list, any other tab gives the left
// panel its standard layout back.
TEST_F(MenusTest, LeftTabStripSwitchesPagesAndLayouts) {
    QTabBar* tabs = menus().SSTab2;
    ASSERT_EQ(tabs, main().findChild<QTabBar*>("SSTab2"));
    EXPECT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("A/B"));
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("ข้อมูล"));
    EXPECT_TRUE(tabs->isTabEnabled(2)) << "the point hit list";
    EXPECT_TRUE(tabs->isTabEnabled(3)) << "the house list";
    EXPECT_TRUE(item("mnuHide", 0)->isEnabled()) << "its tab has its page";

    auto* pages = main().findChild<QTabWidget*>("tabWheelTables");
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(2);
    tabs->setCurrentIndex(4);
    EXPECT_EQ(pages->currentIndex(), 0) << "the tables page";

    auto* list = main().findChild<QTreeWidget*>("lvwPersonJorn");
    ASSERT_NE(list, nullptr);
    struct Case { int tab; bool restored; } cases[] = {{2, false}, {5, false}, {0, true}, {1, true}, {4, true}};
    for (const Case& c : cases) {
        list->setFixedHeight(400);
        menus().LeftPanelEnlarged = true;
        tabs->setCurrentIndex(c.tab == tabs->currentIndex() ? (c.tab + 1) % 2 : tabs->currentIndex());
        if (c.tab == 2) item("mnuHide", 0)->trigger();   // Ctrl+W
        else if (c.tab == 5) item("mnuFile", 3)->trigger();   // Ctrl+D
        else tabs->setCurrentIndex(c.tab);
        EXPECT_EQ(tabs->currentIndex(), c.tab);
        EXPECT_EQ(list->height(), c.restored ? 90 : 400) << "tab " << c.tab;   // 1350 twips
        EXPECT_EQ(menus().LeftPanelEnlarged, !c.restored) << "tab " << c.tab;
    }
}

// The A/B tab (SSTab2 tab 2) is the point hit list with the result box: selected at
// start, opened by Ctrl+W from any tab and on itself, and a list dragged shut (now or
// in the kept shares) opens again with room for its rows. A window without the hit
// list keeps the tab and Ctrl+W greyed.
TEST_F(MenusTest, PictureResultTabShowsTheHitList) {
    QTabBar* tabs = menus().SSTab2;
    EXPECT_EQ(tabs->currentIndex(), 2) << "selected at start";
    EXPECT_EQ(menus().SSTab1->currentIndex(), 0);
    QWidget* hits = main().findChild<QWidget*>("panelHitList");
    auto* list = main().findChild<QTreeView*>("revAzideve");
    ASSERT_TRUE(hits && list);
    QSplitter* split = main().splitLeft;
    const int at = split->indexOf(hits);
    const int person = split->indexOf(main().findChild<QWidget*>("panelPerson"));
    ASSERT_GE(at, 0);
    ASSERT_GE(person, 0);
    // Shut as a drag shuts it (the window's first showing lets the list fold).
    split->setCollapsible(at, true);
    auto shut = [&] {
        QList<int> sizes = split->sizes();
        sizes[person] += sizes[at];
        sizes[at] = 0;
        split->setSizes(sizes);
        return sizes;
    };
    auto rowsShown = [&] {
        QApplication::processEvents();
        return list->isVisible() ? list->viewport()->height() / list->fontMetrics().height() : 0;
    };
    QAction* ctrlW = item("mnuHide", 0);

    shut();
    ctrlW->trigger();
    EXPECT_GE(rowsShown(), 8) << "on its own tab";

    tabs->setCurrentIndex(5);
    EXPECT_EQ(rowsShown(), 0) << "the data tab folds it";
    ctrlW->trigger();
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_GE(rowsShown(), 8) << "from the data tab";

    // The shares kept for the other tabs hold it shut: tab 0 keeps them, A/B opens it.
    shell::RegSetString(shell::OptionKey, shell::kPaneSizesValue, shell::PaneSizesText(shut()));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(rowsShown(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_GE(rowsShown(), 8) << "by a click on the tab";

    const testsupport::PartialComposition wheelOnly({"wheel"});
    composition = &wheelOnly;
    Start();
    menus().RefreshItems();
    EXPECT_FALSE(menus().SSTab2->isTabEnabled(2));
    EXPECT_FALSE(item("mnuHide", 0)->isEnabled());
    EXPECT_EQ(menus().SSTab2->currentIndex(), 0);
    composition = &kWheelHitListAspects;
}

// The data tab fills the person list once, with the command that lists it.
TEST_F(MenusTest, DataTabFillsThePersonListOnce) {
    int fills = 0;
    ASSERT_TRUE(MenuCommands().Register({shell::commands::kSortPersonList, [&](divAdudozu&) { ++fills; }, {}}));
    // As before the start-up's short list (the person panel fills it at start).
    menus().PersonListFilled = false;
    item("mnuFile", 3)->trigger();
    EXPECT_EQ(menus().SSTab2->currentIndex(), 5);
    menus().SSTab2->setCurrentIndex(4);
    menus().SSTab2->setCurrentIndex(5);
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(menus().PersonListFilled);
}

// The swap exchanges both charts, including a hand-typed place; swapping twice
// gives both back.
TEST_F(MenusTest, SwapExchangesTheChartsAndTwiceRestoresThem) {
    WindowDriver drive(&main());
    main().dtPicker[0]->setValue(QDate(1980, 6, 1));
    main().entry().RingDateChanged(0);
    main().txtTime[0]->setText(QStringLiteral("06:30:00"));
    main().dtPicker[1]->setValue(QDate(2005, 3, 20));
    main().txtTime[1]->setText(QStringLiteral("14:15:00"));
    // The transit stands on the hand-typed place.
    main().state().ChartPlaceFields[1] = {"เกาะเต่า", "10", "N", "5", "99", "E", "50", "7", "0"};
    main().panel().lblPlace[1]->setText(QStringLiteral("เกาะเต่า"));
    main().entry().SelectRingPlace(1, shell::kOtherPlacePosition);
    main().entry().RingDateChanged(1);
    // The transit's heading names that moment.
    main().lblShow[1]->setText(QStringLiteral("งานแต่ง"));
    const QString natalPlace = main().cboPlace[0]->currentText();
    const QString natalHeading = main().lblShow[0]->text();

    item("mnuFile", 10)->trigger();
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(2005, 3, 20));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(1980, 6, 1));
    EXPECT_EQ(main().txtTime[0]->text(), QStringLiteral("14:15:00"));
    EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("06:30:00"));
    EXPECT_EQ(main().cboPlace[0]->currentIndex(), shell::kOtherPlacePosition);
    EXPECT_EQ(main().cboPlace[1]->currentText(), natalPlace);
    EXPECT_EQ(main().panel().lblPlace[0]->text(), QStringLiteral("เกาะเต่า"));
    EXPECT_EQ(main().state().ChartPlaceFields[0][1], QStringLiteral("10"));
    EXPECT_FALSE(main().panel().FramePlace[0]->isHidden());
    EXPECT_TRUE(main().panel().FramePlace[1]->isHidden());
    EXPECT_EQ(main().lblShow[0]->text(), QStringLiteral("งานแต่ง"));
    EXPECT_EQ(main().panel().txtName->text(), QStringLiteral("งานแต่ง"));
    EXPECT_EQ(main().lblShow[1]->text(), natalHeading);
    // The charts were recomputed from the swapped boxes: the natal ring is 2005's.
    EXPECT_EQ(main().view().DTPicker[0], main().dtPicker[0]->serial());

    item("mnuFile", 10)->trigger();
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(1980, 6, 1));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2005, 3, 20));
    EXPECT_EQ(main().txtTime[0]->text(), QStringLiteral("06:30:00"));
    EXPECT_EQ(main().cboPlace[0]->currentText(), natalPlace);
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), shell::kOtherPlacePosition);
    EXPECT_EQ(main().panel().lblPlace[1]->text(), QStringLiteral("เกาะเต่า"));
    EXPECT_FALSE(main().panel().FramePlace[1]->isHidden());
    EXPECT_TRUE(main().panel().FramePlace[0]->isHidden());
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("งานแต่ง"));

    // A time box that holds no clock time: nothing is swapped, not half of it.
    main().txtTime[1]->setText(QStringLiteral("76:00"));
    item("mnuFile", 10)->trigger();
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(1980, 6, 1));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2005, 3, 20));
    EXPECT_EQ(main().txtTime[0]->text(), QStringLiteral("06:30:00"));
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), shell::kOtherPlacePosition);
}

// After a swap the directed ring is that of the new pair, as if the two charts had
// been entered afresh: computed from the new radix when the new transit is the later
// moment, cleared (no directed glyph, an empty directed column) when it is earlier.
TEST_F(MenusTest, SwapRecomputesTheDirectedRingFromTheNewRadix) {
    struct Directed {
        std::array<engine::Angle, 23> ring{};
        std::array<bool, 23> glyphs{};
        std::array<QString, 22> column{};    // flxStar(0) column 3, rows 0..21
        QString caption;
    };
    auto& tables = main().findPart<wheel::ChartPicture>()->tables();
    const auto directed = [&] {
        Directed d;
        d.ring = main().state().ChartPositions[2];
        d.glyphs = main().view().imgStarV;
        for (int r = 0; r < 22; ++r) d.column[size_t(r)] = tables.flxStar[0][size_t(r)][3];
        d.caption = main().panel().lblSolarArc->text();
        return d;
    };
    const QDate early(1980, 6, 1), late(2005, 3, 20);
    const QString earlyTime = QStringLiteral("06:30:00"), lateTime = QStringLiteral("14:15:00");
    const auto enter = [&](const QDate& natal, const QString& natalTime, const QDate& transit,
                           const QString& transitTime) {
        ASSERT_TRUE(main().entry().SetRingMoment(0, natal, natalTime));
        main().entry().RingDateChanged(0);
        ASSERT_TRUE(main().entry().SetRingMoment(1, transit, transitTime));
        main().entry().RingDateChanged(1);
    };

    // The pair 1980 -> 2005 entered afresh: the solar arcs of 25 years.
    enter(early, earlyTime, late, lateTime);
    const Directed fresh = directed();
    ASSERT_GT(fresh.ring[0], 20 * 3600) << "a solar arc of about 25 degrees";
    ASSERT_TRUE(fresh.glyphs[3]);
    ASSERT_FALSE(fresh.column[3].isEmpty());

    // The same pair reached by a swap of 2005 -> 1980 (no directions before birth).
    enter(late, lateTime, early, earlyTime);
    item("mnuFile", 10)->trigger();
    ASSERT_EQ(main().dtPicker[0]->value(), early);
    const Directed swapped = directed();
    EXPECT_EQ(swapped.ring, fresh.ring);
    EXPECT_EQ(swapped.glyphs, fresh.glyphs);
    EXPECT_EQ(swapped.column, fresh.column);
    EXPECT_EQ(swapped.caption, fresh.caption);

    // Swapped back, the transit lies before the radix: the directions are cleared,
    // and nothing of the 25-year arcs stays in the column.
    item("mnuFile", 10)->trigger();
    ASSERT_EQ(main().dtPicker[0]->value(), late);
    const Directed cleared = directed();
    EXPECT_EQ(cleared.ring[0], 0);
    for (int k = 0; k < 23; ++k) EXPECT_FALSE(cleared.glyphs[size_t(k)]) << k;
    for (int r = 0; r < 22; ++r) {
        EXPECT_TRUE(cleared.column[size_t(r)].isEmpty()) << "row " << r;
        EXPECT_TRUE(tables.flxStar[1][size_t(r)][3].isEmpty()) << "row " << r;
    }
    EXPECT_TRUE(cleared.caption.isEmpty()) << cleared.caption.toStdString();
}

// A new chart: both charts at the present moment, the name cleared and the chart
// drawn at once: the radix recomputed, and the transit ring of the former moment
// gone from the wheel (both charts stand at one moment).
TEST_F(MenusTest, NewChartDrawsAnEmptyChartAtThePresentMoment) {
    main().panel().txtName->setText(QStringLiteral("ทดสอบ"));
    main().dtPicker[1]->setValue(QDate(2001, 1, 1));
    main().entry().RingDateChanged(1);
    ASSERT_TRUE(main().view().imgStarT[3]) << "the 2001 transit Sun is on the wheel";
    main().RedrawLog.clear();
    platform::SetClock([] { return QDateTime(QDate(2026, 12, 13), QTime(2, 0, 0), Qt::UTC); });
    item("mnuFile", 0)->trigger();
    EXPECT_TRUE(main().panel().txtName->text().isEmpty());
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(2026, 12, 13));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2026, 12, 13));
    ASSERT_FALSE(main().RedrawLog.empty());
    EXPECT_EQ(main().RedrawLog.front(), 0);
    EXPECT_EQ(main().view().DTPicker[0], main().dtPicker[0]->serial());
    for (int f = 3; f <= 13; ++f) EXPECT_FALSE(main().view().imgStarT[size_t(f)]) << f;
}

// The present moment has one rule, that of "now": the computer's instant in the zone
// of the chart's place, whatever zone the computer's own clock is set to. On a
// computer set to UTC, 09:01 UTC is 16:01 in Bangkok for the first chart, a new
// chart, "now" and a date completed in the date box alike.
TEST_F(MenusTest, FirstChartNewAndNowReadThePresentMomentAlike) {
    struct ZoneGuard {
        QByteArray was = qgetenv("TZ");
        bool had = qEnvironmentVariableIsSet("TZ");
        ~ZoneGuard() {
            if (had) qputenv("TZ", was);
            else qunsetenv("TZ");
            tzset();
        }
    } guard;
    // The moment a ring shows, as an instant, read in the zone of its place.
    const auto shownInstant = [this](int ring, int zoneHours) {
        const QTime t = QTime::fromString(main().txtTime[size_t(ring)]->text(), QStringLiteral("HH:mm:ss"));
        return QDateTime(main().dtPicker[size_t(ring)]->value(), t, Qt::UTC).addSecs(-zoneHours * 3600);
    };

    // The first chart, from the computer's clock, on computers set to UTC and to UTC-5;
    // the radix at a default place of the user's own in zone +9.
    presentClock = {};
    struct Case { const char* tz; int offset; } cases[] = {{"UTC0", 0}, {"EST5", -5 * 3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        qputenv("TZ", c.tz);
        tzset();
        ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), c.offset) << "the computer's zone is set";
        shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultPlace_0"),
                            QStringLiteral("79|Tokyo|35|N|41|139|E|41|9|0"));
        QDateTime before = QDateTime::currentDateTimeUtc();
        before.setTime(QTime(before.time().hour(), before.time().minute(), before.time().second()));
        Start();
        const QDateTime after = QDateTime::currentDateTimeUtc();
        ASSERT_EQ(main().cboPlace[0]->currentIndex(), shell::kOtherPlacePosition);
        for (const auto& [ring, zone] : {std::pair{0, 9}, std::pair{1, 7}}) {
            const QDateTime shown = shownInstant(ring, zone);
            EXPECT_TRUE(shown >= before && shown <= after)
                << "ring " << ring << " shows " << main().txtTime[size_t(ring)]->text().toStdString();
        }
        shell::RegDeleteValue(shell::OptionKey, QStringLiteral("DefaultPlace_0"));
    }

    // New and "now" under a fixed clock; late in the UTC day Bangkok is a day on.
    struct Now { QDateTime utc; QDate date; const char* time; } nows[] = {
        {QDateTime(QDate(2026, 12, 13), QTime(9, 1, 0), Qt::UTC), QDate(2026, 12, 13), "16:01:00"},
        {QDateTime(QDate(2026, 12, 31), QTime(20, 30, 5), Qt::UTC), QDate(2027, 1, 1), "03:30:05"},
    };
    for (const auto& n : nows) {
        SCOPED_TRACE(n.time);
        platform::SetClock([n] { return n.utc; });
        item("mnuFile", 0)->trigger();
        for (int ring = 0; ring < 2; ++ring) {
            EXPECT_EQ(main().dtPicker[size_t(ring)]->value(), n.date) << ring;
            EXPECT_EQ(main().txtTime[size_t(ring)]->text(), QString::fromLatin1(n.time)) << ring;
        }
        main().entry().SetRingMoment(1, QDate(2000, 1, 1), QStringLiteral("12:00:00"));
        main().findChild<QAction*>(QStringLiteral("ToolbarNow(1)"))->trigger();
        EXPECT_EQ(main().dtPicker[1]->value(), n.date);
        EXPECT_EQ(main().txtTime[1]->text(), QString::fromLatin1(n.time));
    }
    // A day typed alone in the radix date box takes the present month and year.
    WindowDriver drive(&main());
    ASSERT_TRUE(drive.click(QStringLiteral("txtShowDate(0)")));
    QLineEdit* box = main().txtDate[0];
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(main().dtPicker[0]->value(), QDate(2027, 1, 7));
}

// Backup asks first and reports; No to the restore question does nothing.
TEST_F(MenusTest, BackupAndRestoreAskFirst) {
    answer = QMessageBox::No;
    item("mnuTool", 5)->trigger();
    EXPECT_FALSE(QFileInfo::exists(store::BackupFolder())) << "No makes no backup";
    answer = QMessageBox::Yes;
    asked.clear();
    item("mnuTool", 5)->trigger();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], QString::fromUtf8(store::kBackupQuestion));
    EXPECT_EQ(asked[1], QString::fromUtf8(store::kBackupDoneMessage));
    EXPECT_FALSE(QDir(store::BackupFolder()).isEmpty());

    answer = QMessageBox::No;
    asked.clear();
    item("mnuTool", 6)->trigger();
    EXPECT_EQ(asked, QStringList{store::RestoreQuestion()});
}

// A backup that must wait for another instance's backup says so while it waits,
// with the reason, in a window that is painted and answers; it goes on when the
// other ends, and gives up after the longest wait with the reason.
TEST_F(MenusTest, ABackupWaitingForAnotherInstanceShowsThatItWaits) {
    ASSERT_TRUE(QDir().mkpath(store::BackupFolder()));
    store::SetBackupLockWait(std::chrono::milliseconds(1500));
    struct Seen {
        bool shown = false;
        QString reason;
    };
    for (const bool otherEnds : {true, false}) {
        SCOPED_TRACE(otherEnds ? "the other ends" : "the other goes on");
        auto other = std::make_unique<QLockFile>(store::BackupLockPath());
        ASSERT_TRUE(other->tryLock());
        Seen seen;
        QTimer look;
        look.setInterval(50);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* wait = QApplication::activeModalWidget();
            if (!wait || wait->objectName() != QLatin1String("BackupWait") || seen.shown) return;
            seen.shown = wait->isVisible();
            if (auto* label = wait->findChild<QLabel*>(QStringLiteral("lblBackupWait"))) seen.reason = label->text();
            if (otherEnds) other.reset();
        });
        look.start();
        answer = QMessageBox::Yes;
        asked.clear();
        item("mnuTool", 5)->trigger();
        look.stop();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.reason, store::BackupWaitText(2));
        ASSERT_EQ(asked.size(), 2);
        if (otherEnds) {
            EXPECT_EQ(asked[1], QString::fromUtf8(store::kBackupDoneMessage));
        } else {
            EXPECT_TRUE(asked[1].contains(QString::fromUtf8(store::kBackupBusyMessage))) << asked[1].toStdString();
        }
    }
    store::SetBackupLockWait(store::kBackupLockWait);
}

// Another instance's backup takes the lock at any moment: before the backup starts,
// or in the moment after a look found it free (another instance's backup that starts
// just then). The backup's own attempt decides: whenever it finds the lock held, the
// wait window stands and the program keeps answering (its loop never stops for
// longer than the backup's own copy); the backup is made once the other ends.
TEST_F(MenusTest, ABackupFindingTheLockTakenWaitsShownAndNeverStopsTheProgram) {
    ASSERT_TRUE(QDir().mkpath(store::BackupFolder()));
    struct Case {
        const char* what;
        bool now;      // the other holds the lock when the backup starts
        int holdMs;
    } cases[] = {
        {"the other holds it from the start", true, 1500},
        {"the other takes it the moment it is free", false, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(store::BackupLockPath());
        testsupport::LockGrabber other(store::BackupLockPath(), c.holdMs, c.now);
        ASSERT_TRUE(other.ready());
        if (c.now) ASSERT_TRUE(QTest::qWaitFor([&] { return other.grabbed(); }, 5000));
        bool windowSeen = false;
        qint64 longest = 0;
        QElapsedTimer since;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, since.restart());
            if (QWidget* wait = QApplication::activeModalWidget();
                wait && wait->objectName() == QLatin1String("BackupWait") && wait->isVisible())
                windowSeen = true;
        });
        answer = QMessageBox::Yes;
        asked.clear();
        bool done = false;
        since.start();
        tick.start();
        QTimer::singleShot(0, [&] {
            item("mnuTool", 5)->trigger();
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
        tick.stop();
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(asked[1], QString::fromUtf8(store::kBackupDoneMessage)) << asked[1].toStdString();
        // Far below the other's hold: no wait ever stood on the program's own thread.
        EXPECT_LT(longest, 1000) << "the program stood still while the lock was held";
        if (c.now) EXPECT_TRUE(windowSeen);
    }
}

// The help pages open through the desktop: the manual from the data folder, the
// download page with the revision.
TEST_F(MenusTest, HelpItemsOpenTheirPages) {
    opened.clear();
    // The manual opens when the data folder has it.
    const QString manual = platform::DataPath(QStringLiteral("User Manual.pdf"));
    {
        QFile f(manual);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    item("mnuHelp", 1)->trigger();
    QFile::remove(manual);
    item("mnuHelp", 7)->trigger();
    item("mnuHelp", 4)->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), QStringLiteral("User Manual.pdf"));
    EXPECT_TRUE(opened[1].toString().endsWith(QStringLiteral("page=3&revision=") + App().Version.RevisionText))
        << opened[1].toString().toStdString();
    EXPECT_EQ(opened[2].toString(), item("mnuHelp", 4)->text());

    // The about item shows the splash window as the about box, modally.
    item("mnuHelp", 0)->trigger();
    EXPECT_TRUE(App().SplashShown);
    QWidget* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("shellui::frmSplash") && w->isVisible()) about = w;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isModal());
    about->close();
}

// The capture items open the shell's capture window: the chart picture goes to a
// new window and every control hidden for the picture comes back.
TEST_F(MenusTest, ChartCaptureHandsThePictureToANewCaptureWindow) {
    menus().RefreshItems();
    ASSERT_TRUE(item("mnuTool", 0)->isEnabled());
    ASSERT_TRUE(item("mnuTool", 1)->isEnabled());
    QWidget* axis = main().findChild<QWidget*>("lblAxis(1)");
    const bool axisShown = axis && !axis->isHidden();
    menus().SSTab1->setCurrentIndex(1);
    item("mnuTool", 0)->trigger();
    auto* first = tools().WindowAs<shellui::frmCapture>("frmCapture", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CaptureSource, 0);
    EXPECT_FALSE(first->Picture1.isNull());
    EXPECT_EQ(menus().SSTab1->currentIndex(), 0) << "the chart tab is shown for the picture";
    if (axis) EXPECT_EQ(!axis->isHidden(), axisShown);

    item("mnuTool", 1)->trigger();
    auto* second = tools().WindowAs<shellui::frmCapture>("frmCapture", 2);
    ASSERT_NE(second, nullptr) << "every capture is a new window";
    EXPECT_EQ(second->CaptureSource, 1);
    const QPixmap grabbed = main().grab();
    EXPECT_EQ(second->Picture1.size(), grabbed.size());
    tools().CloseAll();
}

// The transit place takes the natal place and its coordinates.
TEST_F(MenusTest, TransitPlaceTakesTheNatalPlace) {
    main().entry().SelectRingPlace(0, 5);
    main().entry().SelectRingPlace(1, 1);
    item("mnuHide", 1)->trigger();
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), 5);
    EXPECT_EQ(main().state().ChartPlaceLatitude[1], main().state().ChartPlaceLatitude[0]);
    EXPECT_EQ(main().state().ChartPlaceLongitude[1], main().state().ChartPlaceLongitude[0]);
    EXPECT_EQ(main().state().ChartTimeZone[1], main().state().ChartTimeZone[0]);
}

// The points report waits for the steps of the point glyphs and the meaning
// listing; given them, it writes into the report pane and shows the report tab.
TEST_F(MenusTest, PointReportRunsOnceItsStepsAreGiven) {
    EXPECT_FALSE(item("mnuAnalysis", 25)->isEnabled());
    EXPECT_FALSE(item("mnuAnalysis", 31)->isEnabled());
    shell::PointReportSteps& steps = menus().pointReport;
    QList<int> focused;
    steps.specialShown = [](int i) { return i == 2; };
    steps.userShown = [](int) { return false; };
    steps.specialFocus = [&](int i) { focused << i; };
    steps.userFocus = [&](int i) { focused << 100 + i; };
    auto* pane = main().findChild<QTextEdit*>("rtfText");
    ASSERT_NE(pane, nullptr);
    steps.listMeanings = [pane] { pane->insertPlainText(QStringLiteral("SO/MO")); };
    pane->setPlainText(QStringLiteral("เก่า"));
    menus().RefreshItems();
    ASSERT_TRUE(item("mnuAnalysis", 25)->isEnabled());
    item("mnuAnalysis", 25)->trigger();
    EXPECT_EQ(focused, QList<int>{2});
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("SO/MO\n"));
    EXPECT_EQ(menus().SSTab1->currentIndex(), 1);
    EXPECT_EQ(main().findChild<QTabWidget*>("tabWheelTables")->currentIndex(), 2);
}

// The left column's splitter: the data tab gives the person panel the larger share,
// the other tabs give it to the point hit list; the result box keeps a few lines.
TEST_F(MenusTest, LeftTabsShareTheColumnBetweenHitsAndPersons) {
    QSplitter* split = main().splitLeft;
    ASSERT_NE(split, nullptr);
    auto* persons = main().findChild<QWidget*>("panelPerson");
    auto* hits = main().findChild<QWidget*>("panelHitList");
    ASSERT_NE(persons, nullptr);
    ASSERT_NE(hits, nullptr);
    main().resize(1600, 1000);
    QApplication::processEvents();
    const auto height = [split](QWidget* w) { return split->sizes().value(split->indexOf(w)); };
    menus().SSTab2->setCurrentIndex(shell::kDataTab);
    EXPECT_GT(height(persons), height(hits));
    menus().SSTab2->setCurrentIndex(0);
    EXPECT_GT(height(hits), height(persons));
    if (QWidget* result = main().findChild<QWidget*>("txtResult"); result && split->indexOf(result) >= 0)
        EXPECT_LE(height(result), 90);
}
