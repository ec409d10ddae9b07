// The midpoint zoom window through the composed main window: opened by the hit
// list's "Zoom Midpoint" button, it shows the hit list's copy; a clicked row is
// explained and marked on the wheel (the marks stay after the mouse-up), the header
// boxes sort without reversing, a double-click refills only while the main window's
// box is unticked, "V" lays the text over the list, closing ends the copies.
#include "engine/nametables.h"
#include "midpointwindow_fixture.h"
#include "midpoints/ui/frmmidpointzoom.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/midpointzoom.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using midpointsui::frmMidpointZoom;

class ZoomWindow : public midpointstest::MidpointWindow {
protected:
    void SetUp() override {
        MidpointWindow::SetUp();
        testsupport::EnterKnownChart(main());
        zoomPart = main().part<searchui::MidpointZoom>();
        panel = main().part<searchui::HitListPanel>();
        ASSERT_TRUE(zoomPart && panel);
    }
    void List(int factor) {
        panel->ShowPointHits(0, factor, factor, factor, main().state().ChartPositions[0][size_t(factor)], 0);
    }
    frmMidpointZoom* open() {
        zoomPart->Toolbar2Button6->trigger();
        return tools().WindowAs<frmMidpointZoom>(shell::windows::frmMidpointZoom);
    }
    QTableView* list(frmMidpointZoom* z) { return z->findChild<QTableView*>(QStringLiteral("revAzideve")); }
    // A user's double-click on a row: press, release, double-click, release.
    void doubleClickRow(frmMidpointZoom* z, int row) {
        QTableView* v = list(z);
        const QPoint at = v->visualRect(v->model()->index(row, 2)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, at);
    }
    void clickRow(frmMidpointZoom* z, int row) {
        QTableView* v = list(z);
        const QPoint at = v->visualRect(v->model()->index(row, 2)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    }
    // The first listed row of two different factors of the radix.
    int pairRow(frmMidpointZoom* z) {
        const auto& rows = z->model()->rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].cells[6] != rows[i].cells[7] && rows[i].cells[17] == QLatin1String("0") &&
                rows[i].cells[8] != QLatin1String("-") && rows[i].cells[6].toInt() < 23 && rows[i].cells[7].toInt() < 23)
                return int(i);
        return -1;
    }
    wheel::WheelState& w() { return main().part<wheel::ChartPicture>()->wheelState(); }

    searchui::MidpointZoom* zoomPart = nullptr;
    searchui::HitListPanel* panel = nullptr;
};

TEST_F(ZoomWindow, OpensOnTopWithTheHitListAndClosingEndsTheCopies) {
    List(engine::SU);
    frmMidpointZoom* z = open();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->windowTitle(), QStringLiteral(" Zoom MidPoint"));
    EXPECT_EQ(z->standing(), shellui::Standing::AboveMain);
    // Opened without taking the keys: the main window keeps them, as it asked.
    EXPECT_TRUE(z->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(zoomPart->state.MidpointZoomOpen);
    EXPECT_FALSE(zoomPart->state.MidpointZoomPending) << "the window said it has loaded";
    ASSERT_FALSE(panel->model->rows().empty());
    ASSERT_EQ(z->model()->rows().size(), panel->model->rows().size());
    EXPECT_EQ(z->model()->rows()[0].cells, panel->model->rows()[0].cells);
    EXPECT_EQ(z->zoomFactors(), (std::array<int16_t, 3>{engine::SU, engine::SU, engine::SU}));
    testsupport::WindowDriver d(z);
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 3)->text(), panel->state.zavIzidado[9]);
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 0)->text(), panel->state.zavIzidado[0]);
    // 3400 twips (227 px) left of the main window, or 20 twips (1 px) when that is off the screen.
    const int leftTwips = main().frameGeometry().left() * 15 - 3400;
    EXPECT_EQ(z->x(), (leftTwips < 0 ? 20 : leftTwips) / 15);

    // Unticked box: a new hit list leaves the zoom's rows; ticked: copied.
    const size_t sunRows = z->model()->rows().size();
    List(engine::MO);
    EXPECT_EQ(z->zoomFactors()[0], engine::SU);
    EXPECT_EQ(z->model()->rows().size(), sunRows);
    zoomPart->CheckZoomMidpoint->click();
    List(engine::VE);
    EXPECT_EQ(z->zoomFactors()[0], engine::VE);
    EXPECT_EQ(z->model()->rows().size(), panel->model->rows().size());

    z->close();
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmMidpointZoom));
    EXPECT_FALSE(zoomPart->state.MidpointZoomOpen);
    EXPECT_FALSE(zoomPart->CheckZoomMidpoint->isVisibleTo(&main()));
    EXPECT_FALSE(zoomPart->CheckZoomMidpoint->isEnabled());
}

TEST_F(ZoomWindow, DoubleClickRefillsOnlyWhileTheBoxIsUnticked) {
    List(engine::SU);
    frmMidpointZoom* z = open();
    ASSERT_TRUE(z);
    List(engine::MO);
    ASSERT_EQ(z->zoomFactors()[0], engine::SU);
    doubleClickRow(z, 0);
    EXPECT_EQ(z->zoomFactors(), (std::array<int16_t, 3>{engine::MO, engine::MO, engine::MO}));
    EXPECT_EQ(z->model()->rows().size(), panel->model->rows().size());

    // Ticked, the main window keeps the copy: a double-click takes nothing.
    zoomPart->CheckZoomMidpoint->click();
    List(engine::JU);
    const std::array<int16_t, 3> jupiter{engine::JU, engine::JU, engine::JU};
    EXPECT_EQ(z->zoomFactors(), jupiter);
    doubleClickRow(z, 0);
    EXPECT_EQ(z->zoomFactors(), jupiter);
}

TEST_F(ZoomWindow, ClickedRowIsExplainedAndItsMarksStay) {
    List(engine::SU);
    frmMidpointZoom* z = open();
    ASSERT_TRUE(z);
    const int row = pairRow(z);
    ASSERT_GE(row, 0) << "a pair on the Sun in the known chart";
    const search::HitRow r = z->model()->rows()[size_t(row)];
    const int a = r.cells[6].toInt(), b = r.cells[7].toInt();
    // Old marks of another window: the click's mouse-up hides them.
    w().imgCircle[4].visible = true;
    clickRow(z, row);

    const QString text = z->findChild<QPlainTextEdit*>(QStringLiteral("txtResult"))->toPlainText();
    const auto& names = engine::Names().FactorNames[0];
    EXPECT_TRUE(text.contains(names[size_t(a)] + QLatin1Char('/') + names[size_t(b)])) << text.toStdString();

    EXPECT_FALSE(w().imgCircle[4].visible) << "hidden by the mouse-up";
    for (int c : {0, 1, 2}) EXPECT_TRUE(w().imgCircle[size_t(c)].visible) << "circle " << c;
    EXPECT_EQ(w().imgCircle[0].left, wheel::GlyphItem(w(), wheel::SetR, a)->left - 5);
    EXPECT_EQ(w().imgCircle[1].left, wheel::GlyphItem(w(), wheel::SetR, b)->left - 5);
    EXPECT_TRUE(w().LineStar[6].visible);
}

TEST_F(ZoomWindow, TickedRowIsExplainedAsAClick) {
    List(engine::SU);
    frmMidpointZoom* z = open();
    ASSERT_TRUE(z);
    const int row = pairRow(z);
    ASSERT_GE(row, 0);
    QTableView* v = list(z);
    ASSERT_FALSE(v->isColumnHidden(0)) << "the check boxes can be reached";
    // The tick as the view's check box gives it (no click on the row).
    ASSERT_TRUE(v->model()->setData(v->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(z->model()->rows()[size_t(row)].checked);
    const search::HitRow& r = z->model()->rows()[size_t(row)];
    const auto& names = engine::Names().FactorNames[0];
    EXPECT_TRUE(z->findChild<QPlainTextEdit*>(QStringLiteral("txtResult"))
                    ->toPlainText()
                    .contains(names[size_t(r.cells[6].toInt())] + QLatin1Char('/') + names[size_t(r.cells[7].toInt())]));
}

TEST_F(ZoomWindow, HeaderBoxesSortAscendingWithoutReversing) {
    List(engine::SU);
    frmMidpointZoom* z = open();
    ASSERT_TRUE(z);
    testsupport::WindowDriver d(z);
    // Box 4 sorts by the orb text (sub-item 4), twice: never reversed.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(d.click(QStringLiteral("zavIzidado(4)")));
        const auto& rows = z->model()->rows();
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(QString::compare(rows[i - 1].cells[4], rows[i].cells[4], Qt::CaseInsensitive), 0) << pass << ' ' << i;
    }
}

TEST_F(ZoomWindow, VLaysTheTextOverTheList) {
    List(engine::SU);
    frmMidpointZoom* z = open();
    ASSERT_TRUE(z);
    auto* text = z->findChild<QPlainTextEdit*>(QStringLiteral("txtResult"));
    QTableView* v = list(z);
    EXPECT_GE(text->y(), v->geometry().bottom()) << "normal: below the list";
    testsupport::WindowDriver(z).click(QStringLiteral("Command1"));
    EXPECT_TRUE(z->layoutExpanded());
    EXPECT_LT(text->y(), v->geometry().bottom()) << "expanded: over the list's lower part";
}

}  // namespace
