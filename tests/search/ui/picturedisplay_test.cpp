// A click on a row of the point hit list in the main window: the picture of the row
// on the wheel (lines between the right glyphs, circles on them) and its reading in
// the result box; rows of points show their formula; relation listings hand the
// row to the arc line first.
#include "search/ui/picturedisplay.h"

#include "engine/nametables.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/picturelines.h"
#include "wheel/plot.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

using namespace testsupport;

namespace {

class PictureRowWindow : public WindowFixture {
protected:
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    wheel::WheelState& wheel() { return main().part<wheel::ChartPicture>()->wheelState(); }
    QString result() { return main().part<wheel::FormulaBar>()->txtResult->toPlainText(); }
    // Clicks a row as the user does: press and release on its picture text.
    void clickRow(int row) {
        QTreeView* list = panel().revAzideve;
        // The test window leaves the list little height: room for the rows.
        if (list->height() < 200) list->resize(list->width(), 300);
        list->scrollTo(list->model()->index(row, search::ColNotation));
        const QRect cell = list->visualRect(list->model()->index(row, search::ColNotation));
        ASSERT_TRUE(cell.isValid()) << row;
        ASSERT_TRUE(list->viewport()->rect().contains(cell.center())) << row << " " << list->isVisible() << " " << list->height();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The first listed radix pair of chart factors that are not in aspect themselves
    // (a pair in aspect on the point itself draws no line between its factors).
    int firstRadixPair() {
        const auto& rows = panel().model->rows();
        for (int i = 0; i < int(rows.size()); ++i) {
            const auto& c = rows[size_t(i)].cells;
            const int a = c[search::ColI].toInt(), b = c[search::ColJ].toInt();
            if (a != b && a < 23 && b < 23 && c[search::ColStarType] == QLatin1String("0") &&
                c[search::ColK] == QLatin1String("0") && !c[search::ColNotation].contains(wheel::PictureBullet()))
                return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(PictureRowWindow, ClickOnAPairRowDrawsItsPictureBetweenTheRightGlyphs) {
    ASSERT_NE(main().part<searchui::PictureDisplay>(), nullptr);
    const engine::ChartState& chart = main().state();
    const engine::Angle sun = chart.ChartPositions[0][engine::SU];
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, 0);
    const int row = firstRadixPair();
    ASSERT_GE(row, 0);
    const auto& cells = panel().model->rows()[size_t(row)].cells;
    const int A = cells[search::ColI].toInt(), B = cells[search::ColJ].toInt();
    wheel().LineAspect[5].visible = true;   // an aspect line of an earlier press

    clickRow(row);

    const double radius = engine::Names().RingRadius[0] + wheel().RingRadiusOffset;
    auto at = [&](int f) { return wheel::WheelPoint(chart.ChartPositions[0][size_t(f)] / 3600.0, radius); };
    const wheel::LineItem& line0 = wheel().LineStar[0];
    EXPECT_TRUE(line0.visible);
    EXPECT_EQ(line0.a, at(A)) << "line 0 starts at the row's first factor";
    EXPECT_EQ(line0.b, at(B)) << "and ends at its second";
    EXPECT_EQ(wheel().LineStar[1].b, at(engine::SU)) << "line 1 runs to the searched Sun";
    for (int n : {0, 1}) {
        const wheel::Item* glyph = wheel::GlyphItem(wheel(), wheel::SetR, n == 0 ? A : B);
        const wheel::Item& circle = wheel().imgCircle[size_t(n)];
        EXPECT_TRUE(circle.visible) << n;
        EXPECT_EQ(circle.left, glyph->left - 5) << "circle " << n << " on the radix glyph";
        EXPECT_EQ(circle.top, glyph->top - 5) << "circle " << n << " on the radix glyph";
    }
    EXPECT_FALSE(wheel().LineAspect[5].visible) << "the release over the list cleared the old lines";
    const auto& names = engine::Names().FactorNames[0];
    EXPECT_TRUE(result().contains(names[size_t(A)] + u'/' + names[size_t(B)])) << result().toStdString();
    const auto* display = main().part<searchui::PictureDisplay>();
    EXPECT_EQ(display->SelectedPicture[0], QString::number(A));
    EXPECT_EQ(display->SelectedPicture[1], QString::number(B));

    // The next row chosen with the arrow key is drawn as a clicked one.
    QTreeView* list = panel().revAzideve;
    if (row + 1 < list->model()->rowCount()) {
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex().row(), row + 1);
        EXPECT_EQ(display->SelectedPicture[0], panel().model->rows()[size_t(row + 1)].cells[search::ColI]);
    }
}

// A right press on a row readies its drag: the payload names this window's list
// and the row, and carries the row's picture (its factors, ring, aspect, orb, kind).
TEST_F(PictureRowWindow, ARowsDragCarriesItsPicture) {
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, 0);
    const int row = firstRadixPair();
    ASSERT_GE(row, 0);
    const auto& cells = panel().model->rows()[size_t(row)].cells;
    QTreeView* list = panel().revAzideve;
    if (list->height() < 200) list->resize(list->width(), 300);
    list->scrollTo(list->model()->index(row, search::ColNotation));
    const QPoint at = list->visualRect(list->model()->index(row, search::ColNotation)).center();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    const shellui::ControlRef source = main().part<searchui::PictureDisplay>()->RowDragSource(row);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(source.window, main().objectName());
    EXPECT_EQ(source.control, QStringLiteral("revAzideve"));
    EXPECT_EQ(source.index, row);
    EXPECT_EQ(source.kind, shellui::DragKind::RowCells);
    const QStringList expect = {cells[search::ColI], cells[search::ColJ], cells[search::ColK], QStringLiteral("0"),
                                cells[search::ColAspect], cells[search::ColOrb], cells[search::ColStarType]};
    EXPECT_EQ(source.cells, expect);
}

TEST_F(PictureRowWindow, PointRowsShowTheirFormulaAndRelationRowsTheirArcFirst) {
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, 0);
    std::vector<search::HitRow> rows = panel().model->rows();
    ASSERT_FALSE(rows.empty());
    // A row of user point 3 shows the point's formula and draws nothing.
    search::HitRow user = rows.front();
    user.cells[search::ColI] = user.cells[search::ColJ] = user.cells[search::ColK] = QStringLiteral("103");
    main().part<wheel::MainWheelLink>()->formulaState.UserPointFormulas[3] = QStringLiteral("SOr/MOr");
    rows.insert(rows.begin(), user);
    panel().model->setRows(rows);
    std::vector<int> arcRows;
    panel().RelationRowClick = [&arcRows](int row) {
        arcRows.push_back(row);
        return true;
    };
    clickRow(0);
    EXPECT_EQ(result(), QStringLiteral("SOr/MOr"));
    EXPECT_FALSE(wheel().LineStar[0].visible);
    EXPECT_TRUE(arcRows.empty()) << "a point row has no arc line";

    const int pair = firstRadixPair();
    ASSERT_GE(pair, 0);
    clickRow(pair);
    EXPECT_TRUE(arcRows.empty()) << "an ordinary list draws no arc line";
    panel().state.RelationListShown = true;
    clickRow(pair);
    EXPECT_EQ(arcRows, std::vector<int>{pair});
    EXPECT_TRUE(wheel().LineStar[0].visible);
}

TEST_F(PictureRowWindow, TickingARowGivesItItsFirstMeaningLineAndDrawsIt) {
    // A known chart: which pair is listed first on the Sun depends on the moment.
    testsupport::EnterKnownChart(main());
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, 0);
    const int row = firstRadixPair();
    ASSERT_GE(row, 0);
    auto* display = main().part<searchui::PictureDisplay>();
    std::vector<std::array<int, 4>> asked;
    display->lookups.formulaMeaning = [&asked](int mode, int c1, int c2, int c3) {
        asked.push_back({mode, c1, c2, c3});
        return QStringLiteral("first line\r\nsecond line");
    };
    QTreeView* list = panel().revAzideve;
    if (list->height() < 200) list->resize(list->width(), 300);
    list->scrollTo(list->model()->index(row, 0));
    const QRect box = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(box.left() + box.height() / 2, box.center().y()));
    const search::HitRow& ticked = panel().model->rows()[size_t(row)];
    ASSERT_TRUE(ticked.checked);
    EXPECT_EQ(ticked.cells[search::ColFortune], QStringLiteral("first line\r\n"));
    // The point is the Sun alone: the pair's picture with the Sun (mode 2, code3 SU + 1).
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front()[0], 2);
    EXPECT_EQ(asked.front()[3], engine::SU + 1);
    EXPECT_TRUE(wheel().imgCircle[0].visible) << "the ticked row is drawn as a clicked one";
}
