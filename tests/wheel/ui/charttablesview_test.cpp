// The chart grids beside the wheel draw their cells from kept text layouts: what they
// show must be exactly what the style draws for the same cells.
#include "rendered.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/ui/charttablesview.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QImage>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class ChartGridsTest : public testsupport::WindowFixture {};

QImage Drawn(QAbstractItemView* grid, qreal ratio) { return testsupport::RenderedAt(grid, ratio); }

// Every grid, with a selected row of Thai names, values, glyphs and the declinations,
// at the screen's scale and at twice it, looks the same drawn from the kept layouts as
// drawn by the style's own item painter; the kept layouts are used (the cells do not
// all fall back to the style) and a repaint finds them kept.
TEST_F(ChartGridsTest, CellsDrawnFromKeptLayoutsLookAsTheStyleDrawsThem) {
    testsupport::EnterKnownChart(main());
    auto* tables = main().part<wheel::ChartTablesView>();
    ASSERT_TRUE(tables);
    tables->flxStar[0]->selectRow(3);
    tables->lvwDeclination->resize(400, 300);
    const std::vector<QAbstractItemView*> grids = {tables->flxStar[0], tables->flxStar[1], tables->lvwDeclination};
    ASSERT_GT(tables->lvwDeclination->topLevelItemCount(), 0);
    for (QAbstractItemView* grid : grids) {
        auto* kept = dynamic_cast<wheel::GridTextDelegate*>(grid->itemDelegate());
        ASSERT_TRUE(kept) << grid->objectName().toStdString();
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage fromKept = Drawn(grid, ratio);
            const int layouts = kept->KeptLayouts();
            EXPECT_GT(layouts, 0) << grid->objectName().toStdString();
            EXPECT_EQ(Drawn(grid, ratio), fromKept) << "repainted from the kept layouts";
            EXPECT_EQ(kept->KeptLayouts(), layouts);
            QStyledItemDelegate plain;
            grid->setItemDelegate(&plain);
            const QImage fromStyle = Drawn(grid, ratio);
            grid->setItemDelegate(kept);
            EXPECT_EQ(fromKept, fromStyle) << grid->objectName().toStdString() << " at " << ratio;
        }
    }
}

}  // namespace
