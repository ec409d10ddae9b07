// The focus in the main window: double-clicks on factor glyphs turn the face and
// explain the factor, the focus survives a recomputation, the houses tab lists
// the chart's houses (checked against swetest) and takes glyph drops.
#include "engine/nametables.h"
#include "engine/texts.h"
#include "search/ui/hitlistpanel.h"
#include "store/lookups.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/mainmenus.h"
#include "wheel/charttables.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/housespage.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace wheel;

namespace {

class FocusTest : public testsupport::WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        picture = window->part<wheel::ChartPicture>();
        link = window->part<wheel::MainWheelLink>();
        focus = window->part<wheel::FocusControls>();
        ASSERT_TRUE(picture && link && focus && focus->houses);
    }
    void EnterKnownChart() { testsupport::EnterKnownChart(main()); }
    void DblClick(int set, int index) {
        ControlMouse m;
        m.set = set;
        m.index = index;
        m.button = Qt::LeftButton;
        focus->DblClick(m);
    }
    engine::ChartState& chart() { return window->state(); }
    WheelState& wheel() { return picture->wheelState(); }
    double Deg(int ring, int factor) { return chart().ChartPositions[size_t(ring)][size_t(factor)] / 3600.0; }
    static double Over360(double a) { return a > 360 ? a - 360 : a; }
    bool SelectionMarkDrawn() {
        for (const DrawOp& op : wheel().picStar.ops)
            if (op.kind == OpKind::Circle && op.colour == 0x3E3E7D && op.radius == 12) return true;
        return false;
    }
    QString Thai(int column) { return engine::PointName(engine::Names(), engine::NameThai, column); }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
    FocusControls* focus = nullptr;
};

// swetest's longitudes (degrees) by its names for a universal-time moment, with
// the Placidus cusps of a place.
std::map<QString, double> Swetest(const QString& date, const QString& ut, double lon, double lat) {
    QProcess p;
    p.start(QStringLiteral("swetest"), {QStringLiteral("-b") + date, QStringLiteral("-ut") + ut, QStringLiteral("-p0123456"),
                                         QStringLiteral("-fPl"), QStringLiteral("-g,"), QStringLiteral("-head"),
                                         QStringLiteral("-house%1,%2,P").arg(lon).arg(lat)});
    p.waitForFinished(30000);
    std::map<QString, double> values;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() >= 2) values[cells[0].trimmed()] = cells[1].trimmed().toDouble();
    }
    return values;
}

}  // namespace

// A double-click on a radix factor turns the face by its position and the offset
// of its kind, lays its houses apart from the chart's houses, writes its meaning
// and marks the glyph.
TEST_F(FocusTest, FactorDoubleClickTurnsTheFaceAndKeepsTheChartHouses) {
    EnterKnownChart();
    // Placidus: the chart's houses do not depend on the focus (Equal counts from it).
    window->part<wheel::HouseAxisControls>()->cboHouseSystem_Click(1);
    const auto cusps = chart().HouseCusps;
    const auto starts = chart().HouseStarts;
    std::array<int, 22> houseOf{};
    for (int f = 1; f <= 21; ++f) houseOf[size_t(f)] = HouseOfPlanet(chart(), f, 0, 0);

    DblClick(SetR, engine::SU);
    const double sun = Deg(0, engine::SU);
    EXPECT_NEAR(sun, 298.9, 0.5) << "the Sun of 19 January 2000";
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, Over360(sun + 270));
    EXPECT_EQ(wheel().FocusFrameKind, 3);
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{engine::SU, SetR}));
    EXPECT_EQ(wheel().HouseListFocus, engine::SU);
    EXPECT_TRUE(link->formulaView.txtResult.startsWith(engine::Names().FactorNames[0][engine::SU] + "\r\n"));
    EXPECT_TRUE(SelectionMarkDrawn());
    // The Sun stands on the cusp of its house 4, in the focus's own table.
    EXPECT_EQ(focus->focus.FactorHouseStarts[0][4], chart().ChartPositions[0][engine::SU]);
    EXPECT_EQ(focus->focus.HouseFrameFactor, engine::SU);
    EXPECT_EQ(chart().HouseCusps, cusps);
    EXPECT_EQ(chart().HouseStarts, starts);
    for (int f = 1; f <= 21; ++f) EXPECT_EQ(HouseOfPlanet(chart(), f, 0, 0), houseOf[size_t(f)]) << f;

    // The hand-back's double-click by the set's code: the MC turns by + 90.
    window->handBack().wheel().composer->GlyphDblClick(SetR, engine::MC);
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, Over360(Deg(0, engine::MC) + 90));
    EXPECT_EQ(wheel().FocusFrameKind, 1);
    // The transit Moon: + 90 as well, in the transit ring.
    DblClick(SetT, engine::MO);
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, Over360(Deg(1, engine::MO) + 90));
    EXPECT_EQ(wheel().HouseListFocus, 100 + engine::MO);
    // The radix Aries point with the houses of the world from Aries: 180 degrees,
    // no mark.
    ASSERT_EQ(chart().HouseWorld, 2);
    DblClick(SetR, 0);
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, 180);
    EXPECT_EQ(wheel().FocusFrameKind, 4);
    EXPECT_TRUE(link->formulaView.txtResult.endsWith(QStringLiteral("ความหมายทั่วไป\r\n") + store::LookupFormulaMeaning(3, 1, 0, 0)))
        << "no Sabian symbol for Aries";
}

// A recomputation re-runs the focused glyph's double-click: the transit Sun stays
// focused and the face follows where the new transit puts it.
TEST_F(FocusTest, FocusIsKeptAcrossARecompute) {
    EnterKnownChart();
    DblClick(SetT, engine::SU);
    const double before = Deg(1, engine::SU);
    window->dtPicker[1]->setValue(QDate(2010, 3, 19));
    window->entry().RingDateChanged(1);
    QCoreApplication::processEvents();
    const double after = Deg(1, engine::SU);
    ASSERT_GT(std::abs(after - before), 50) << "two months on, the transit Sun has moved";
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{engine::SU, SetT}));
    EXPECT_EQ(wheel().HouseListFocus, 100 + engine::SU);
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, Over360(after + 270));
    EXPECT_EQ(focus->focus.FactorHouseStarts[1][4], chart().ChartPositions[1][engine::SU]);
    EXPECT_TRUE(SelectionMarkDrawn());

    // Toggling the reflected factors keeps the focus and never moves a date.
    const QDate birth = window->dtPicker[0]->value(), transit = window->dtPicker[1]->value();
    link->CheckMirror->click();
    link->CheckMirror->click();
    EXPECT_EQ(window->dtPicker[0]->value(), birth);
    EXPECT_EQ(window->dtPicker[1]->value(), transit);
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{engine::SU, SetT}));
}

// The houses tab after a Placidus choice (which focuses the radix MC): each row's
// cusp, ruler and ruler's house against swetest's cusps and positions.
TEST_F(FocusTest, HouseListRowsAgainstSwetest) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty());
    EnterKnownChart();
    window->part<wheel::HouseAxisControls>()->cboHouseSystem_Click(1);
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{engine::MC, SetR})) << "a choice with nothing focused focuses the MC";
    window->part<shellui::MainMenus>()->SSTab2->setCurrentIndex(3);
    QCoreApplication::processEvents();
    HousesPage& page = *focus->houses;
    QTabWidget* tabs = window->part<wheel::LayerControls>()->tabWheelTables;
    EXPECT_EQ(tabs->currentWidget(), &page);
    EXPECT_EQ(page.txtHeadListView[1]->text(), QStringLiteral(" Placidus Houses - Radix"));
    ASSERT_EQ(page.lvwHouses->topLevelItemCount(), 12);

    // 12:00 in zone 7 is 05:00 universal time.
    const auto sw = Swetest(QStringLiteral("19.1.2000"), QStringLiteral("5:00:00"), chart().ChartPlaceLongitude[0],
                            chart().ChartPlaceLatitude[0]);
    ASSERT_TRUE(sw.count(QStringLiteral("house  1")));
    std::array<double, 13> cusp{};
    for (int h = 1; h <= 12; ++h) cusp[size_t(h)] = sw.at(QStringLiteral("house %1").arg(h, 2));
    auto houseOf = [&](double lon) {
        for (int h = 1; h <= 12; ++h) {
            const double a = cusp[size_t(h)], b = cusp[size_t(h % 12 + 1)];
            if (a < b ? (lon > a && lon < b) : (lon > a || lon < b)) return h;
        }
        return 1;
    };
    // Classical rulers by sign, and swetest's names of the bodies.
    const int ruler[12] = {8, 7, 6, 4, 3, 6, 7, 8, 9, 10, 10, 9};
    const std::map<int, QString> body = {{3, "Sun"}, {4, "Moon"}, {6, "Mercury"}, {7, "Venus"},
                                         {8, "Mars"}, {9, "Jupiter"}, {10, "Saturn"}};
    for (int h = 1; h <= 12; ++h) {
        const QTreeWidgetItem* row = page.lvwHouses->topLevelItem(h - 1);
        EXPECT_NEAR(chart().HouseCusps[0][size_t(h)] / 3600.0, cusp[size_t(h)], 2 / 3600.0) << h;
        EXPECT_EQ(row->text(1), QString::number(h));
        EXPECT_EQ(row->text(2), engine::FormatSignGlyphPos(chart().HouseCusps[0][size_t(h)])) << h;
        const int L = ruler[int(cusp[size_t(h)] / 30)];
        EXPECT_EQ(row->text(9), QString::number(L)) << "ruler of house " << h;
        EXPECT_EQ(row->text(4), QString::number(houseOf(sw.at(body.at(L))))) << "house of the ruler of " << h;
        const int D = ruler[int(sw.at(body.at(L)) / 30)];
        EXPECT_EQ(row->text(10), QString::number(D)) << "dispositor of house " << h;
        EXPECT_EQ(row->text(7), QString::number(houseOf(sw.at(body.at(D))))) << "house of the dispositor of " << h;
    }

    // A click on a row writes its chain; the ruler options refill the list.
    page.lvwHouses_ItemClick(0);
    EXPECT_TRUE(page.rtfHouse->toPlainText().startsWith(QStringLiteral("1-")));
    EXPECT_TRUE(page.rtfHouse->toPlainText().contains(QStringLiteral("R :: ")));
    page.txtHeadListView_Click(2);   // modern rulers
    EXPECT_TRUE(page.chkHouseRuler[0]->isChecked());
    EXPECT_FALSE(page.chkHouseRuler[2]->isHidden());
    EXPECT_TRUE(page.chkHouseRuler[1]->isHidden());
    page.txtHeadListView_Click(2);
}

// The houses page shows the focused factor's houses whichever tab opens it: on a
// fresh start with its heading, and after every focus change while it shows, also
// when it was opened by the tables' own tab after a visit through the left tabs.
// The houses page's short headings beside their boxes ("ษสห", "ร"), click targets
// of their own, show their letters whole with room either side and stay inside the
// page at both screen sizes the program is made for.
TEST_F(FocusTest, HousesPageHeadingsShowWholeInsideThePage) {
    HousesPage& page = *focus->houses;
    QTabWidget* tabs = window->part<wheel::LayerControls>()->tabWheelTables;
    tabs->setCurrentIndex(tabs->indexOf(&page));
    for (const QSize size : {QSize(1366, 740), QSize(1600, 870)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window->resize(size);
        QCoreApplication::processEvents();
        ASSERT_TRUE(page.isVisible());
        for (int i = 2; i <= 4; ++i) {
            QLabel* heading = page.txtHeadListView[size_t(i)];
            if (!heading->isVisible()) continue;
            const int text = heading->fontMetrics().horizontalAdvance(heading->text());
            EXPECT_GE(heading->contentsRect().width(), text) << i;
            EXPECT_GE(heading->width(), text + 4) << i << ": room either side of the letters";
            EXPECT_LT(heading->mapTo(&page, QPoint(heading->width(), 0)).x(), page.width() - 2) << i;
        }
    }
}

TEST_F(FocusTest, HousesPageFollowsTheFocusWhicheverTabShowsIt) {
    HousesPage& page = *focus->houses;
    QTabWidget* tabs = window->part<wheel::LayerControls>()->tabWheelTables;
    QTabBar* left = window->part<shellui::MainMenus>()->SSTab2;
    auto rowCusp = [&](int house) {
        const QTreeWidgetItem* row = page.lvwHouses->topLevelItem(house - 1);
        return row ? row->text(2) : QString();
    };
    // The Equal houses put the focused Sun on cusp 4, the Moon on cusp 10.
    auto expectFocused = [&](const char* code, int house, int factor, const char* how) {
        EXPECT_EQ(page.txtHeadListView[1]->text().simplified(), QStringLiteral("%1 Equal(MC) - Radix").arg(QLatin1String(code))) << how;
        EXPECT_EQ(rowCusp(house), engine::FormatSignGlyphPos(chart().ChartPositions[0][size_t(factor)])) << how;
    };

    tabs->setCurrentIndex(tabs->indexOf(&page));
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(page.txtHeadListView[1]->text().simplified(), QStringLiteral("Aries Equal(MC) - Radix"))
        << "a fresh start opened by the tables' tab";
    EXPECT_EQ(page.lvwHouses->topLevelItemCount(), 12);

    DblClick(SetR, engine::MO);
    expectFocused("MO", 10, engine::MO, "a focus while the page shows");

    // Through the left tab strip and away, then back by the tables' own tab.
    left->setCurrentIndex(3);
    EXPECT_TRUE(page.isVisible());
    DblClick(SetR, engine::SU);
    expectFocused("SU", 4, engine::SU, "opened by the left tab");
    left->setCurrentIndex(4);
    EXPECT_FALSE(page.isVisible());
    DblClick(SetR, engine::MO);
    tabs->setCurrentIndex(tabs->indexOf(&page));
    expectFocused("MO", 10, engine::MO, "a focus while hidden, shown by the tables' tab");
    DblClick(SetR, engine::SU);
    expectFocused("SU", 4, engine::SU, "a focus after the left tab moved on");
    EXPECT_EQ(page.txtHeadListView[5]->text(), QStringLiteral("0"));
    DblClick(SetT, engine::MO);
    EXPECT_TRUE(page.txtHeadListView[1]->text().endsWith(QStringLiteral(" - Transit")));
    EXPECT_EQ(page.txtHeadListView[5]->text(), QStringLiteral("1"));
}

// A date step with the houses page shown re-focuses the focused factor, which
// writes the same house texts again: nothing on the page changes size, so the page
// is not laid out again and the tables' tab strip is not repainted. Checked with
// the fresh start's focus (Aries) and with a radix factor focused.
TEST_F(FocusTest, ADateStepWithTheHousesPageShownLeavesTheTabStripAlone) {
    struct Watch : QObject {
        QObject* page = nullptr;
        QObject* strip = nullptr;
        int layouts = 0, stripPaints = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == page && e->type() == QEvent::LayoutRequest) ++layouts;
            if (o == strip && e->type() == QEvent::Paint) ++stripPaints;
            return false;
        }
    } watch;
    EnterKnownChart();
    HousesPage& page = *focus->houses;
    QTabWidget* tabs = window->part<wheel::LayerControls>()->tabWheelTables;
    tabs->setCurrentIndex(tabs->indexOf(&page));
    ASSERT_TRUE(page.isVisible());
    QLineEdit* transit = window->dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_TRUE(transit);
    watch.page = &page;
    watch.strip = tabs->tabBar();
    // A layout request posted while one is handled waits for the next pass of the
    // event loop: a few passes let a change run up to the window.
    auto settle = [] {
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    };
    for (const int factor : {0, int(engine::SU)}) {
        if (factor != 0) DblClick(SetR, factor);   // a new face, a longer hit list
        QTest::keyClick(transit, Qt::Key_Up);
        settle();
        qApp->installEventFilter(&watch);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(transit, Qt::Key_Up);
            QCoreApplication::processEvents();
        }
        settle();
        qApp->removeEventFilter(&watch);
        EXPECT_EQ(watch.layouts, 0) << "factor " << factor;
        EXPECT_EQ(watch.stripPaints, 0) << "factor " << factor;
        EXPECT_EQ(page.lvwHouses->topLevelItemCount(), 12) << "factor " << factor;
    }
}

// Factor glyphs dropped on the house text, the sign label and the result box name
// the house of the factor whose houses were laid last; other drops change nothing.
TEST_F(FocusTest, DropsNameTheHouseOfTheFocusedFactor) {
    EnterKnownChart();
    DblClick(SetR, engine::SU);
    HousesPage& page = *focus->houses;
    const ControlRef mars{QStringLiteral("divAdudozu"), QStringLiteral("imgStarR"), engine::MA};
    // By hand: house n of the Sun starts at Sun + 240 + 30 n.
    const double from = std::fmod(Deg(0, engine::SU) + 270, 360);
    const int h = int(std::fmod(Deg(0, engine::MA) - from + 720, 360) / 30) + 1;
    const QString head = Thai(engine::MA + 1) + QStringLiteral("ใน") + Thai(h + 22) + QStringLiteral(" ของ") + Thai(engine::SU + 1);

    page.rtfHouse_DragDrop(mars);
    EXPECT_TRUE(page.rtfHouse->toPlainText().startsWith(head)) << page.rtfHouse->toPlainText().toStdString();
    page.rtfHouse_DragDrop(mars);
    EXPECT_EQ(page.rtfHouse->toPlainText().count(head), 1) << "button 2 up: the second drop replaces";
    page.ToolbarHouseButtons[2]->trigger();
    ASSERT_TRUE(page.ToolbarHouseButtons[2]->isChecked());
    page.rtfHouse_DragDrop(mars);
    EXPECT_EQ(page.rtfHouse->toPlainText().count(head), 2);
    EXPECT_TRUE(page.rtfHouse->toPlainText().contains(QStringLiteral("\n\n") + head)) << "separated by an empty line";

    const QString before = page.rtfHouse->toPlainText();
    page.rtfHouse_DragDrop({QStringLiteral("divAdudozu"), QStringLiteral("imgStarO"), 3});
    page.rtfHouse_DragDrop({QStringLiteral("frmDialHarmonic1"), QStringLiteral("imgStarR"), engine::MA});
    page.lblHouseText_DragDrop(0, mars);
    EXPECT_EQ(page.rtfHouse->toPlainText(), before);

    page.ToolbarHouse_ButtonClick(3);
    EXPECT_TRUE(page.rtfHouse->toPlainText().isEmpty());
    page.lblHouseText_DragDrop(2, mars);
    EXPECT_TRUE(page.rtfHouse->toPlainText().startsWith(Thai(engine::MA + 1) + QStringLiteral("สถิตย์") +
                                                         Thai(int(Deg(0, engine::MA) / 30) + 35)));

    page.ToolbarHouseButtons[2]->trigger();   // up again: the drop replaces the result box
    focus->txtResult_DragDrop(mars);
    EXPECT_TRUE(link->formulaView.txtResult.startsWith(head));
    const QString result = link->formulaView.txtResult;
    focus->txtResult_DragDrop({QStringLiteral("divAdudozu"), QStringLiteral("imgStarO"), 12});
    EXPECT_EQ(link->formulaView.txtResult, result);

    // The result box widget takes the payload in its own drop event.
    link->formulaView.txtResult.clear();
    FormulaBar* bar = window->part<wheel::FormulaBar>();
    ASSERT_TRUE(bar && bar->txtResult);
    ASSERT_EQ(focus->resultBox_, bar->txtResult->viewport());
    std::unique_ptr<QMimeData> data(MakeControlDrag(mars));
    QWidget* box = bar->txtResult->viewport();
    ASSERT_TRUE(box->acceptDrops());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(link->formulaView.txtResult.startsWith(head));
    EXPECT_TRUE(bar->txtResult->toPlainText().startsWith(head.left(5)));

    // The same payload dropped on the house text pane's widget.
    page.rtfHouse->clear();
    QDragEnterEvent enterPane(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page.rtfHouse->viewport(), &enterPane);
    ASSERT_TRUE(enterPane.isAccepted());
    QDropEvent dropPane(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page.rtfHouse->viewport(), &dropPane);
    EXPECT_TRUE(page.rtfHouse->toPlainText().startsWith(head));
}

// Releasing the right button on the manual point takes it off the wheel and
// empties the formula box.
TEST_F(FocusTest, ManualPointRightReleaseHidesIt) {
    EnterKnownChart();
    window->handBack().wheel().formulaRow->PlaceManualPoint(100 * 3600, QStringLiteral("Manual"));
    link->formulaView.txtFormula = QStringLiteral("SOr/MOr");
    ASSERT_TRUE(GlyphShown(window->view(), wheel(), SetManual, 0));
    ControlMouse m;
    m.set = SetManual;
    m.index = 0;
    m.button = Qt::RightButton;
    focus->MouseUp(m);
    EXPECT_FALSE(GlyphShown(window->view(), wheel(), SetManual, 0));
    EXPECT_TRUE(link->formulaView.txtFormula.isEmpty());

    window->handBack().wheel().formulaRow->ManualDblClick();
    EXPECT_EQ(wheel().FocusPoint[1], SetManual);
    EXPECT_EQ(wheel().HouseListFocus, 99);
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, 100);
}

// A reset of the formula points while a point holds the focus gives the focus back
// to the radix Aries point.
TEST_F(FocusTest, FormulaPointResetReturnsTheFocusToAries) {
    EnterKnownChart();
    link->formulaState.UserPointPositions[4] = 123 * 3600;
    DblClick(SetO, 4);
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{4, SetO}));
    EXPECT_EQ(wheel().HouseListFocus, 304);
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, 123);
    window->handBack().wheel().composer->ResetFormulaPoints();
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{0, SetR}));
    EXPECT_EQ(wheel().HouseListFocus, 0);

    // A special-point label shares the user points' code: its focus is user point 4's.
    link->formulaState.SpecialPointPositions[4] = 200 * 3600;
    DblClick(SetStarLabel, 4);
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{4, SetO}));
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, 200);
}

// The picture's own mouse: a double-click on the radix Mars glyph focuses it, and a
// double-click on a sign image still reaches the composer.
TEST_F(FocusTest, MouseDoubleClickOnTheWheelFocusesTheGlyph) {
    EnterKnownChart();
    QPoint at;
    const Item* mars = GlyphItem(wheel(), SetR, engine::MA);
    ASSERT_TRUE(mars);
    for (double dy : {0.0, -4.0, 4.0})
        for (double dx : {0.0, -4.0, 4.0}) {
            const QPointF p(mars->centre().x + dx, mars->centre().y + dy);
            const auto hit = picture->ControlAt(p);
            if (at.isNull() && hit && hit->set == SetR && hit->index == engine::MA) at = picture->FromPicture(p).toPoint();
        }
    ASSERT_FALSE(at.isNull()) << "the Mars glyph is on the picture";
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{engine::MA, SetR}));
    EXPECT_EQ(wheel().HouseListFocus, engine::MA);
    // Mars with the default house star: + 270.
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, Over360(Deg(0, engine::MA) + 270));
    EXPECT_TRUE(link->formulaView.txtResult.startsWith(engine::Names().FactorNames[0][engine::MA]));
}

// A date step redraws the transit and the directed ring, each re-focusing the
// focused factor; a held key makes a burst of steps. A step lists at once (one
// listing); a burst lists at its first step and once more when the event loop runs
// after it, not at every step. Then the hit list and the result box show exactly what
// a fresh double-click on the same factor shows on the chart the last step left.
TEST_F(FocusTest, AfterDateStepsTheHitListAndMeaningAreThoseOfAFreshFocus) {
    EnterKnownChart();
    auto* panel = main().part<searchui::HitListPanel>();
    ASSERT_TRUE(panel);
    QLineEdit* transit = window->dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_TRUE(transit);
    const QDate start = window->dtPicker[1]->value();
    int days = 0;
    for (const int factor : {int(engine::SU), int(engine::MO), 0}) {
        DblClick(SetR, factor);
        QCoreApplication::processEvents();
        for (const int burst : {1, 6}) {
            QSignalSpy filled(panel, &searchui::HitListPanel::hitListFilled);
            for (int i = 0; i < burst; ++i) QTest::keyClick(transit, Qt::Key_Up);
            days += burst;
            EXPECT_EQ(filled.size(), 1) << "the burst's first step listed, burst of " << burst;
            QCoreApplication::processEvents();
            EXPECT_EQ(filled.size(), burst == 1 ? 1 : 2) << "burst of " << burst;
            const std::vector<search::HitRow> rows = panel->model->rows();
            const QString text = link->formulaView.txtResult;
            ASSERT_FALSE(rows.empty()) << factor;
            DblClick(SetR, factor);   // the user's own focus: listed and written anew
            EXPECT_EQ(rows, panel->model->rows()) << "factor " << factor << ", burst " << burst;
            EXPECT_EQ(text, link->formulaView.txtResult) << "factor " << factor << ", burst " << burst;
            EXPECT_FALSE(text.isEmpty());
        }
    }
    EXPECT_EQ(window->dtPicker[1]->value(), start.addDays(days));
}

// A full redraw re-focuses the focused factor; a face turned from one factor to
// another and back (the focus moved between redraws) and a date step between them
// (the Moon on to another degree) must each leave the result box with the meaning
// read afresh for the factor where it stands now, and the empty house pane empty.
TEST_F(FocusTest, RedrawsTurningBetweenTwoFactorsShowEachOnesFreshMeaning) {
    EnterKnownChart();
    QLineEdit* transit = window->dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_TRUE(transit);
    DblClick(SetR, engine::SU);
    QCoreApplication::processEvents();
    const struct {
        int factor, ring;
        bool stepFirst;
    } turns[] = {{engine::MO, SetR, false}, {engine::SU, SetR, false}, {engine::MO, SetR, false},
                 {engine::MO, SetT, false}, {engine::MO, SetR, false}, {engine::SU, SetR, true},
                 {engine::MO, SetT, false}, {engine::MO, SetT, true},  {engine::SU, SetR, false}};
    for (const auto& t : turns) {
        if (t.stepFirst) {
            QTest::keyClick(transit, Qt::Key_Up);
            QCoreApplication::processEvents();
        }
        wheel().FocusPoint = {t.factor, t.ring};
        picture->redraw().RedrawAllRings();
        QCoreApplication::processEvents();
        const engine::Angle pos = chart().ChartPositions[size_t(t.ring)][size_t(t.factor)];
        EXPECT_EQ(link->formulaView.txtResult, PlanetMeaningText(focus->lookups, t.factor, pos))
            << "factor " << t.factor << ", ring " << t.ring << ", stepped " << t.stepFirst;
        EXPECT_TRUE(focus->houses->rtfHouse->toPlainText().isEmpty());
    }
}

// The formula toolbar's "หมุน" button, pressed as a user presses it: while it is
// down the wheel shows the chart-wheel face (the cross with its 45-degree marks
// from the centre, the eight aspect marks, no house numbers or signs) and a
// double-clicked glyph turns the face to its own longitude; released, the house
// wheel and the turn by the factor's kind come back. Longitudes from swetest -true
// (geometric, as the charts are) for 19 January 2000 and 2010, 05:00 UT: the radix
// and the transit of the known chart.
TEST_F(FocusTest, TurnButtonShowsTheChartWheelFaceTurnedToTheGlyph) {
    EnterKnownChart();
    auto* bar = window->part<wheel::FormulaBar>();
    ASSERT_TRUE(bar && bar->Toolbar12);
    QAction* turnButton = window->findChild<QAction*>(QStringLiteral("Toolbar12(9)"));
    ASSERT_TRUE(turnButton);
    QWidget* button = bar->Toolbar12->widgetForAction(turnButton);
    ASSERT_TRUE(button);
    QLabel* degrees = window->findChild<QLabel*>(QStringLiteral("lblAngleO(1)"));
    QLabel* degMin = window->findChild<QLabel*>(QStringLiteral("lblAngleO(0)"));
    ASSERT_TRUE(degrees && degMin);
    const auto press = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const auto dblClick = [&](int set, int factor) {
        const Item* glyph = GlyphItem(wheel(), set, factor);
        ASSERT_TRUE(glyph);
        QPoint at;
        for (double dy : {0.0, -4.0, 4.0})
            for (double dx : {0.0, -4.0, 4.0}) {
                const QPointF p(glyph->centre().x + dx, glyph->centre().y + dy);
                const auto hit = picture->ControlAt(p);
                if (at.isNull() && hit && hit->set == set && hit->index == factor) at = picture->FromPicture(p).toPoint();
            }
        ASSERT_FALSE(at.isNull()) << GlyphSetName(set).toStdString() << factor << " is on the picture";
        QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    };
    // A pixel of a light blue line (#8080FF, its edges blended into the white) next to
    // the point at drawn angle theta, radius r.
    const auto lightBlueAt = [&](double theta, double r) {
        const QImage image = picture->grab().toImage();
        const double t = theta * M_PI / 180;
        const QPoint at = picture->FromPicture(QPointF(250 - r * std::sin(t), 250 - r * std::cos(t))).toPoint();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (const QColor px = image.pixelColor(at + QPoint(dx, dy));
                    px.blue() == 255 && px.red() == px.green() && px.red() <= 0xC0)
                    return true;
        return false;
    };

    const struct Case {
        int set, factor;
        const char* houseWheel;   // the turn by the factor's kind
        const char* ownAngle;
        const char* ownDegMin;
    } cases[] = {
        {SetR, engine::SU, "208.42", "298.42", "298:25"},   // 298.4207 + 270 - 360
        {SetR, engine::MO, "180.62", "90.62", "90:36"},     // 90.6159 + 90
        {SetR, engine::MA, "251.69", "341.69", "341:41"},   // 341.6932 + 270 - 360
        {SetT, engine::SU, "209.01", "299.01", "299:00"},   // 299.0105 + 270 - 360
    };
    for (const Case& c : cases) {
        const std::string what = GlyphSetName(c.set).toStdString() + std::to_string(c.factor);
        ASSERT_FALSE(turnButton->isChecked()) << what;
        dblClick(c.set, c.factor);
        EXPECT_EQ(degrees->text().toStdString(), c.houseWheel) << what;
        const std::vector<DrawOp> houseWheel = wheel().picStar.ops;

        press();   // down: the face is redrawn and the focused glyph turns it
        EXPECT_TRUE(turnButton->isChecked()) << what;
        EXPECT_TRUE(wheel().UseChartWheelFace) << what;
        EXPECT_EQ(degrees->text().toStdString(), c.ownAngle) << what;
        EXPECT_EQ(degMin->text().toStdString(), c.ownDegMin) << what;
        const double q = degrees->text().toDouble();
        EXPECT_TRUE(lightBlueAt(q + 45, 40)) << what << ": the 45-degree mark from the centre";
        for (int j = 0; j < 8; ++j) EXPECT_TRUE(wheel().imgAspect[size_t(j)].visible) << what << " aspect mark " << j;
        for (int h = 1; h <= 12; ++h) EXPECT_FALSE(wheel().lblHouse[size_t(h)].visible) << what << " house " << h;
        for (int s = 0; s <= 11; ++s) EXPECT_FALSE(wheel().imgZodiac[size_t(s)].visible) << what << " sign " << s;

        dblClick(c.set, c.factor);   // a double-click with the button down: its own angle
        EXPECT_EQ(degrees->text().toStdString(), c.ownAngle) << what;
        EXPECT_EQ(wheel().FocusPoint, (std::array<int, 2>{c.factor, c.set})) << what;

        press();   // up: the house wheel turned by the factor's kind, as before
        EXPECT_FALSE(wheel().UseChartWheelFace) << what;
        EXPECT_EQ(degrees->text().toStdString(), c.houseWheel) << what;
        EXPECT_TRUE(wheel().lblHouse[1].visible) << what;
        // The house wheel is drawn again as it was (the re-focus then marks the glyph
        // once more over it).
        const std::vector<DrawOp>& ops = wheel().picStar.ops;
        EXPECT_TRUE(ops.size() >= houseWheel.size() && std::equal(houseWheel.begin(), houseWheel.end(), ops.begin()))
            << what << ": the house wheel comes back as it was";
    }
}
