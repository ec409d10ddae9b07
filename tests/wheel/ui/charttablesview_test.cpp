// The chart grids beside the wheel draw their cells from kept text layouts: what they
// show must be exactly what the style draws for the same cells.
#include "rendered.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/mainmenus.h"
#include "wheel/charttables.h"
#include "wheel/ui/charttablesview.h"
#include "wheel/ui/chartpicture.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class ChartGridsTest : public testsupport::WindowFixture {
protected:
    // The known chart entered and shown, and the parts a date step reaches.
    void EnterChart() {
        testsupport::EnterKnownChart(main());
        tables = main().part<wheel::ChartTablesView>();
        picture = main().part<wheel::ChartPicture>();
        transit = main().dtPicker[1]->findChild<QLineEdit*>();
        QCoreApplication::processEvents();
    }
    wheel::ChartTablesView* tables = nullptr;
    wheel::ChartPicture* picture = nullptr;
    QLineEdit* transit = nullptr;   // the transit date box the Up key steps
};

QImage Drawn(QAbstractItemView* grid, qreal ratio) { return testsupport::RenderedAt(grid, ratio); }

// The most rectangles one paint of a widget was given.
struct PaintPieces : QObject {
    int most = 0;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            most = std::max(most, int(static_cast<QPaintEvent*>(e)->region().rectCount()));
        }
        return false;
    }
};

// What the window's paints left on the offscreen screen where `widget` stands.
QImage OnScreen(QWidget* widget) {
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage()
        .convertToFormat(QImage::Format_RGB32);
}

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

// After date steps (new values in the transit and directed columns, blank motion
// flags beside filled ones) the grids and the hit list beside the wheel, painted
// only where the steps changed them, look exactly as the style's own item painter
// draws the same cells, at the screen's scale and at twice it.
TEST_F(ChartGridsTest, CellsAfterDateStepsLookAsTheStyleDrawsThem) {
    testsupport::EnterKnownChart(main());
    auto* tables = main().part<wheel::ChartTablesView>();
    auto* hits = main().part<searchui::HitListPanel>();
    ASSERT_TRUE(tables && hits);
    QLineEdit* transit = main().dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_TRUE(transit);
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(transit, Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    int blank = 0;
    for (int r = 1; r < tables->flxStar[0]->rowCount(); ++r)
        for (int c = 2; c <= 6; c += 2)
            if (const QTableWidgetItem* item = tables->flxStar[0]->item(r, c)) blank += item->text().isEmpty();
    EXPECT_GT(blank, 0) << "blank motion flags among the cells";
    ASSERT_GT(hits->model->rowCount(), 0);
    const std::vector<QAbstractItemView*> views = {tables->flxStar[0], tables->flxStar[1], hits->revAzideve};
    for (QAbstractItemView* view : views) {
        QAbstractItemDelegate* kept = view->itemDelegate();
        ASSERT_TRUE(dynamic_cast<wheel::GridTextDelegate*>(kept)) << view->objectName().toStdString();
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage fromKept = Drawn(view, ratio);
            QStyledItemDelegate plain;
            view->setItemDelegate(&plain);
            const QImage fromStyle = Drawn(view, ratio);
            view->setItemDelegate(kept);
            EXPECT_EQ(fromKept, fromStyle) << view->objectName().toStdString() << " at " << ratio;
        }
    }
}

// A date step repaints the wheel in a few dozen rectangles at most (the window puts
// each rectangle of its repaint to the screen on its own, and the exact union of a
// step's changed glyphs, leaders and numbers is hundreds of slivers, which cut the
// grids' repaint beside it into slivers too). The grids repaint only their changed
// cells, and what the steps leave on the screen is what a whole paint of each grid
// shows (the wheel's own tests show its repaint whole).
TEST_F(ChartGridsTest, DateStepRepaintsTheWheelInAFewRectanglesAndTheGridsWhole) {
    EnterChart();
    ASSERT_TRUE(tables && picture && transit);
    PaintPieces pieces;
    picture->installEventFilter(&pieces);
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(transit, Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    picture->removeEventFilter(&pieces);
    EXPECT_GT(pieces.paints, 0) << "the wheel repainted by the steps";
    EXPECT_LE(pieces.most, 32) << "rectangles of one repaint of the wheel";
    // Where the grid is not covered (the page below it may lie over its last rows).
    for (QTableWidget* grid : tables->flxStar) {
        const QRect shown = grid->visibleRegion().boundingRect();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(OnScreen(grid).copy(shown), grid->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(shown))
            << grid->objectName().toStdString();
    }
}

// What the window's partial repaints leave on the screen, after a run of date steps,
// a birth change, an option change (the sidereal zodiac, through the options window)
// and a place change: the wheel as a whole paint of it draws it afresh, and the grids
// as they are drawn with their cell images, without them, and by the style's own
// item painter.
TEST_F(ChartGridsTest, StepsAndChangesLeaveTheWheelAndTheGridsAsDrawnAfresh) {
    main().resize(1366, 768);
    EnterChart();
    ASSERT_TRUE(tables && picture && transit);
    const auto sameWheel = [&](const char* what) {
        const int side = std::min(picture->width(), picture->height());
        QWidget* host = picture->parentWidget();
        const QRect inHost = QRect(0, 0, side, side).translated(picture->pos());
        const QImage screen = OnScreen(host).copy(inHost);
        const QImage afresh = host->grab(inHost).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(testsupport::DifferingPixels(screen, afresh), 0) << what << ": the wheel on the screen";
    };
    const auto sameGrids = [&](const char* what) {
        for (QTableWidget* grid : tables->flxStar) {
            auto* kept = dynamic_cast<wheel::GridTextDelegate*>(grid->itemDelegate());
            ASSERT_TRUE(kept);
            const std::string name = std::string(what) + " " + grid->objectName().toStdString();
            const QRect shown = grid->visibleRegion().boundingRect();
            ASSERT_FALSE(shown.isEmpty()) << name;
            const auto grabbed = [grid] { return grid->grab().toImage().convertToFormat(QImage::Format_RGB32); };
            // A text is drawn from its image from the second time it is painted on.
            kept->SetCellImages(true);
            (void)grabbed();
            const int copied = kept->CellImagesCopied();
            const QImage withImages = grabbed();
            EXPECT_GT(kept->CellImagesCopied(), copied) << name << ": cells copied from their images";
            EXPECT_EQ(OnScreen(grid).copy(shown), withImages.copy(shown)) << name << ": on the screen";
            kept->SetCellImages(false);
            EXPECT_EQ(grabbed(), withImages) << name << ": without the cell images";
            QStyledItemDelegate plain;
            grid->setItemDelegate(&plain);
            EXPECT_EQ(grabbed(), withImages) << name << ": by the style";
            grid->setItemDelegate(kept);
            for (const qreal ratio : {1.0, 2.0}) {
                kept->SetCellImages(true);
                (void)Drawn(grid, ratio);
                const QImage fromImages = Drawn(grid, ratio);
                kept->SetCellImages(false);
                EXPECT_EQ(Drawn(grid, ratio), fromImages) << name << " at " << ratio << ": without the cell images";
            }
        }
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"date steps", [&] {
             for (int step = 0; step < 6; ++step) {
                 QTest::keyClick(transit, Qt::Key_Up);
                 QCoreApplication::processEvents();
             }
         }},
        {"a birth change", [&] {
             main().dtPicker[0]->setValue(QDate(1990, 5, 17));
             main().entry().RingDateChanged(0);
         }},
        {"an option change", [&] {
             QAction* item = main().part<shellui::MainMenus>()->Item(QStringLiteral("mnuTool"), 8);
             ASSERT_TRUE(item && item->isEnabled());
             item->trigger();
             auto* options = tools().WindowAs<shellui::frmOption>(QStringLiteral("frmOption"));
             ASSERT_TRUE(options);
             options->findChild<QCheckBox*>(QStringLiteral("CheckPersession"))->click();
             options->findChild<QAbstractButton*>(QStringLiteral("cmdCommand(0)"))->click();
             options->findChild<QAbstractButton*>(QStringLiteral("cmdCommand(1)"))->click();
             main().DispatchHandBacks();
         }},
        {"a place change", [&] {
             // Another place some way off in the list (the list is the program's own).
             QComboBox* places = main().cboPlace[1];
             ASSERT_GT(places->count(), 10);
             main().entry().SelectRingPlace(1, (places->currentIndex() + 7) % places->count());
         }},
        {"date steps after the changes", [&] {
             for (int step = 0; step < 3; ++step) {
                 QTest::keyClick(transit, Qt::Key_Down);
                 QCoreApplication::processEvents();
             }
         }},
    };
    for (const Change& c : changes) {
        c.make();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        sameWheel(c.what);
        sameGrids(c.what);
    }
}

// A grid's column headings keep their ring words; the directed column's heading shows
// the directed arc as its tip, the arc of the date now shown (the steps move it), and
// a heading with nothing in the heading row shows no tip.
TEST_F(ChartGridsTest, HeadingTipsShowTheDirectedArcOfTheDateShown) {
    testsupport::EnterKnownChart(main());
    auto* tables = main().part<wheel::ChartTablesView>();
    ASSERT_TRUE(tables);
    QLineEdit* transit = main().dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_TRUE(transit);
    const auto tipAt = [&](int grid, int column) {
        QToolTip::hideText();
        QHeaderView* header = tables->flxStar[size_t(grid)]->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(header->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Before any tip was shown: the names column shows none.
    EXPECT_TRUE(tipAt(0, 0).isEmpty()) << "the names column has no heading tip";
    const int directed = wheel::GridColumn(2);
    for (int step = 0; step < 2; ++step) {
        // A year on: the arc grows by about a degree.
        for (int day = 0; day < (step ? 366 : 0); ++day) QTest::keyClick(transit, Qt::Key_Up);
        QCoreApplication::processEvents();
        for (int g = 0; g < 2; ++g) {
            const QString heading = main().view().flxStarDirectedHeading[size_t(g)];
            ASSERT_FALSE(heading.isEmpty()) << "the known chart has a directed ring";
            EXPECT_EQ(tipAt(g, directed), heading) << "grid " << g << " step " << step;
            EXPECT_EQ(tables->flxStar[size_t(g)]->horizontalHeaderItem(directed)->text(), wheel::GridHeading(directed));
        }
    }
}

}  // namespace
