// The aspect tab of the main window, offscreen: a T-square placed by hand in the
// radix fills the table, the list and the pattern list when the tab is chosen; a
// middle press on a glyph draws its aspect lines.
#include "engine/chartring.h"
#include "platform/encoding.h"
#include "search/ui/aspectpage.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/dialcontrols.h"
#include "known_chart.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace engine;

namespace {
constexpr Angle kDeg = 3600;

class AspectTab : public testsupport::WindowFixture {
protected:
    // SU 10, MO 190, MA 100; every other radix factor at 110 with its glyph hidden.
    void placeTSquare() {
        ChartState& chart = main().state();
        ChartView& view = main().view();
        for (int f = 0; f <= 22; ++f) {
            chart.ChartPositions[0][size_t(f)] = 110 * kDeg;
            view.imgStarR[size_t(f)] = false;
        }
        chart.ChartPositions[0][SU] = 10 * kDeg;
        chart.ChartPositions[0][MO] = 190 * kDeg;
        chart.ChartPositions[0][MA] = 100 * kDeg;
        for (int f : {int(SU), int(MO), int(MA), 22}) view.imgStarR[size_t(f)] = true;
        MidpointPass(chart, view, 0);
        view.PatternViewsStale = true;
    }
};
}  // namespace

TEST_F(AspectTab, ChoosingTheTabFillsTableListAndPatterns) {
    placeTSquare();
    testsupport::WindowDriver d(&main());
    auto* strip = d.find<QTabBar>(QStringLiteral("SSTab1"));
    ASSERT_NE(strip, nullptr);
    // The strip asks for its pages before a press on it.
    ASSERT_NE(main().part<shellui::MainMenus>(), nullptr);
    main().part<shellui::MainMenus>()->RefreshTabs();
    ASSERT_TRUE(strip->isTabEnabled(4));
    strip->setCurrentIndex(4);

    auto* page = d.find<searchui::AspectPage>(QStringLiteral("AspectPage"));
    ASSERT_NE(page, nullptr);
    auto* tabs = d.find<QTabWidget>(QStringLiteral("tabWheelTables"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget(), page);
    EXPECT_EQ(tabs->tabText(tabs->indexOf(page)), QStringLiteral("มุมสัมพันธ์ดาว"));

    auto* table = d.find<QTableWidget>(QStringLiteral("flxAspect"));
    ASSERT_NE(table, nullptr);
    auto cell = [&](int i, int j) { return table->item(i + 1, j + 1) ? table->item(i + 1, j + 1)->text() : QString(); };
    EXPECT_EQ(cell(SU, MO), QString(platform::GlyphChar(227)));   // opposition
    EXPECT_EQ(cell(SU, MA), QString(platform::GlyphChar(229)));   // square
    EXPECT_EQ(cell(MA, SU), cell(SU, MA));
    EXPECT_TRUE(cell(SU, VE).isEmpty());

    auto* list = d.find<QTreeWidget>(QStringLiteral("lvwAspect"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 3);   // SU-MO, SU-MA, MO-MA, each once

    auto* patterns = d.find<QTreeWidget>(QStringLiteral("lvwPlanetPattern"));
    ASSERT_NE(patterns, nullptr);
    ASSERT_EQ(patterns->topLevelItemCount(), 1);
    EXPECT_EQ(patterns->topLevelItem(0)->text(1), QStringLiteral("T-Sqr"));
    EXPECT_EQ(patterns->topLevelItem(0)->text(6), QString::number(MA));
    EXPECT_FALSE(main().view().PatternViewsStale);
}

TEST_F(AspectTab, MiddlePressOnAGlyphDrawsItsAspectLines) {
    placeTSquare();
    wheel::ChartPicture* picture = main().part<wheel::ChartPicture>();
    ASSERT_NE(picture, nullptr);
    wheel::WheelState& w = picture->wheelState();
    w.Toolbar2Pressed = {false, true, false, false};   // the radix ring only
    main().view().imgStarT[22] = false;
    main().view().imgStarV[22] = false;
    main().state().DialAngles[0] = main().state().ChartPositions[0];
    wheel::GlyphComposer* composer = main().part<wheel::GlyphComposer>();
    ASSERT_NE(composer, nullptr);
    wheel::ControlMouse press;
    press.set = wheel::SetR;
    press.index = SU;
    press.button = Qt::MiddleButton;
    composer->MouseDown(press);
    QStringList tips;
    for (const auto& s : w.lblAspectSign)
        if (!s.toolTip.isEmpty()) tips << s.toolTip;
    EXPECT_EQ(tips, (QStringList{"SUr=MOr[180|0:00]", "SUr=MAr[90|0:00]"}));
    EXPECT_TRUE(w.LineAspect[0].visible);
    EXPECT_TRUE(w.LineAspect[1].visible);
    EXPECT_FALSE(w.LineAspect[2].visible);
}

// In the list view, at both screen sizes the program is made for, the aspect list
// shows each of its shown columns whole (the angle and the orb last) beside the
// pattern search, whose ring buttons stay on show.
TEST_F(AspectTab, TheListShowsEveryColumnAndTheSearchItsRingButtons) {
    testsupport::WindowDriver d(&main());
    ASSERT_NE(main().part<shellui::MainMenus>(), nullptr);
    main().part<shellui::MainMenus>()->RefreshTabs();
    auto* strip = d.find<QTabBar>(QStringLiteral("SSTab1"));
    ASSERT_NE(strip, nullptr);
    strip->setCurrentIndex(4);
    auto* page = d.find<searchui::AspectPage>(QStringLiteral("AspectPage"));
    ASSERT_NE(page, nullptr);
    page->OptListAspect[0]->click();
    QTreeWidget* list = page->lvwAspect;
    for (const QSize size : {QSize(1366, 740), QSize(1600, 870)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        main().resize(size);
        main().show();
        QApplication::processEvents();
        ASSERT_TRUE(list->isVisible());
        int shown = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            if (list->isColumnHidden(c)) continue;
            const int right = list->header()->sectionViewportPosition(c) + list->columnWidth(c);
            EXPECT_LE(right, list->viewport()->width()) << "column " << c << " runs past the list";
            ++shown;
        }
        EXPECT_EQ(shown, 5);
        EXPECT_LE(list->geometry().right(), page->Frame3_3->width()) << "the list lies whole in its frame";
        for (QAction* ring : page->Toolbar6->actions())
            if (QWidget* button = page->Toolbar6->widgetForAction(ring))
                EXPECT_TRUE(button->isVisible()) << ring->text().toStdString();
    }
}

// The column ring buttons take the directed or the transit ring while the main wheel
// has it on, with the hypothetical bodies shown or not (their box hides the ring's
// glyph 22, not the ring): the table's head shows that ring's glyphs. With the ring
// switched off on the wheel the head keeps the radix's.
TEST_F(AspectTab, AColumnRingButtonTakesARingTheWheelHasOn) {
    testsupport::EnterKnownChart(main());
    testsupport::WindowDriver d(&main());
    auto* page = d.find<searchui::AspectPage>(QStringLiteral("AspectPage"));
    ASSERT_NE(page, nullptr);
    auto* dial = main().part<wheel::DialControls>();
    ASSERT_NE(dial, nullptr);
    auto head = [&] { return page->flxAspect->item(0, 1 + SU) ? page->flxAspect->item(0, 1 + SU)->text() : QString(); };
    page->Toolbar5Buttons[1]->trigger();
    const QString radixHead = head();
    ASSERT_FALSE(radixHead.isEmpty());
    for (bool hypo : {false, true}) {
        if (main().view().chkTransNeptune != hypo) d.click(QStringLiteral("chkTransNeptune"));
        ASSERT_EQ(main().view().chkTransNeptune, hypo);
        for (int button : {2, 3}) {   // directed, transit; Toolbar8 numbers the rings alike
            for (bool wheelOn : {true, false}) {
                const std::string what = std::string(hypo ? "hypotheticals on" : "hypotheticals off") +
                                         (button == 2 ? ", directed" : ", transit") + (wheelOn ? " on" : " off");
                if (!wheelOn) dial->Toolbar8Buttons[size_t(button)]->trigger();
                page->Toolbar5Buttons[size_t(button)]->trigger();
                EXPECT_EQ(head() != radixHead, wheelOn) << what << ": " << head().toStdString();
                if (!wheelOn) dial->Toolbar8Buttons[size_t(button)]->trigger();
                page->Toolbar5Buttons[1]->trigger();
                ASSERT_EQ(head(), radixHead) << what;
            }
        }
    }
}
