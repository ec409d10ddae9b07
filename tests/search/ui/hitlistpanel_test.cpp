// The hit list in the main window: a request fills revAzideve from the rows, the
// header boxes sort it, and the option boxes and ring buttons repeat the request.
#include "rendered.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/charttablesview.h"
#include "shell/ui/divadudozu.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composedpoints.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/wheelattach.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <algorithm>

using namespace testsupport;

namespace {

class HitListWindow : public WindowFixture {
protected:
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    QStringList column(int col) {
        QStringList out;
        for (const search::HitRow& r : panel().model->rows()) out << r.cells[size_t(col)];
        return out;
    }
};

}  // namespace

TEST_F(HitListWindow, TheComposedPointsHookFillsTheListAndTheHeader) {
    WindowDriver d(&main());
    auto* list = d.find<QTreeView>(QStringLiteral("revAzideve"));
    ASSERT_NE(list, nullptr);
    // The list stands in the left column above the person's events (off the data
    // tab the person panel folds away under it).
    QWidget* person = d.find(QStringLiteral("panelPerson"));
    ASSERT_NE(person, nullptr);
    ASSERT_NE(main().splitLeft, nullptr);
    EXPECT_LT(main().splitLeft->indexOf(&panel()), main().splitLeft->indexOf(person));

    wheel::ComposedPoints* composed = main().part<wheel::ComposedPoints>();
    ASSERT_NE(composed, nullptr);
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    composed->ShowPointHits({0, engine::SU, engine::SU, engine::SU, sun, 0});
    const int rows = list->model()->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 4)->text(), QString::number(rows));
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 8)->text(), QString::number(sun));
    EXPECT_FALSE(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 0)->text().isEmpty());
    // Only the visible columns show; the sort keys are hidden.
    EXPECT_FALSE(list->isColumnHidden(search::ColNotation));
    EXPECT_TRUE(list->isColumnHidden(search::ColSort3));
    // The rows are the computation's rows, in Sort2 order.
    QStringList sort2 = column(search::ColSort2);
    QStringList sorted = sort2;
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sort2, sorted);

    // A click on box 12 sorts by longitude.
    ASSERT_TRUE(d.click(QStringLiteral("zavIzidado(12)")));
    EXPECT_EQ(panel().state.PictureListSortKey, 15);
    QStringList libda = column(search::ColLibda);
    QStringList byLibda = libda;
    std::sort(byLibda.begin(), byLibda.end());
    EXPECT_EQ(libda, byLibda);

    // A point's own label replaces the mode's.
    panel().SetPointLabel(QStringLiteral("SOt/JUt"), QStringLiteral("x"));
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 0)->text(), QStringLiteral("SOt/JUt"));
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 9)->text(), QStringLiteral("x"));

    // Tick-all ticks every row.
    ASSERT_TRUE(d.click(QStringLiteral("checkListRezevoz")));
    for (const search::HitRow& r : panel().model->rows()) EXPECT_TRUE(r.checked);
}

TEST_F(HitListWindow, OptionBoxesAndRingButtonsRepeatTheRequest) {
    WindowDriver d(&main());
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, 0);
    const int before = panel().model->rowCount();
    ASSERT_GT(before, 0);
    // The returns of the tool windows see the request, and a picked picture they
    // put into it is what the next repeat lists.
    EXPECT_EQ(main().HandBack.HitListRequest, (std::array<int, 4>{0, engine::SU, engine::SU, engine::SU}));
    EXPECT_EQ(main().HandBack.PointHitRing, QStringLiteral("0"));
    EXPECT_EQ(main().HandBack.PointHitMode, QStringLiteral("0"));
    main().HandBack.HitListRequest[1] = engine::MO;
    panel().RepeatRequest();
    EXPECT_EQ(panel().state.zavIzidado[5], QString::number(engine::MO));
    main().HandBack.HitListRequest[1] = engine::SU;
    panel().RepeatRequest();
    // The one-degree cap can only take rows away.
    ASSERT_TRUE(d.click(QStringLiteral("CheckOrb60")));
    EXPECT_LE(panel().model->rowCount(), before);
    EXPECT_EQ(panel().state.HitListPoint, sun);
    // No ring button pressed: the request ends with an empty list.
    panel().Toolbar2Buttons[1]->trigger();
    EXPECT_EQ(panel().model->rowCount(), 0);
    EXPECT_EQ(panel().state.HitRingCombination, 7);
    panel().Toolbar2Buttons[1]->trigger();
    EXPECT_GT(panel().model->rowCount(), 0);
    // The wheel's redraw repeats the stored request too.
    panel().model->setRows({});
    if (wheel::ChartPicture* picture = main().part<wheel::ChartPicture>()) {
        ASSERT_TRUE(picture->redraw().services.RerunPointHits);
        picture->redraw().services.RerunPointHits();
    }
    EXPECT_GT(panel().model->rowCount(), 0);
}

// The ring buttons count a directed or transit ring while the main wheel has it on,
// with the hypothetical bodies shown or not (their box hides the ring's glyph 22, not
// the ring): the combination codes 2, 1, 4, 5, and rows. With the ring switched off
// on the wheel, a button alone lists nothing and beside the radix gives code 0.
TEST_F(HitListWindow, ARingButtonCountsWhileTheWheelHasTheRingOn) {
    EnterKnownChart(main());
    auto* dial = main().part<wheel::DialControls>();
    ASSERT_NE(dial, nullptr);
    WindowDriver d(&main());
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, 0);
    struct Case {
        std::vector<int> buttons;
        int wheelRing;   // the wheel's Toolbar8 button of the ring asked about
        int codeOn, codeOff;
        bool rowsOff;    // rows listed while the ring is off
    };
    const Case cases[] = {
        {{2}, 2, 2, 2, false},
        {{3}, 3, 1, 1, false},
        {{1, 2}, 2, 4, 0, true},
        {{1, 3}, 3, 5, 0, true},
    };
    for (bool hypo : {false, true}) {
        if (main().view().chkTransNeptune != hypo) d.click(QStringLiteral("chkTransNeptune"));
        ASSERT_EQ(main().view().chkTransNeptune, hypo);
        for (const Case& c : cases) {
            for (bool wheelOn : {true, false}) {
                const std::string what = std::string(hypo ? "hypotheticals on" : "hypotheticals off") + ", buttons " +
                                         std::to_string(c.buttons.back()) + (c.buttons.size() > 1 ? "+1" : "") +
                                         (wheelOn ? ", ring on" : ", ring off");
                if (!wheelOn) dial->Toolbar8Buttons[size_t(c.wheelRing)]->trigger();
                for (int b = 1; b <= 3; ++b)
                    if (panel().Toolbar2Buttons[size_t(b)]->isChecked()) panel().Toolbar2Buttons[size_t(b)]->trigger();
                for (int b : c.buttons) panel().Toolbar2Buttons[size_t(b)]->trigger();
                EXPECT_EQ(panel().state.HitRingCombination, wheelOn ? c.codeOn : c.codeOff) << what;
                EXPECT_EQ(panel().model->rowCount() > 0, wheelOn || c.rowsOff) << what;
                if (!wheelOn) dial->Toolbar8Buttons[size_t(c.wheelRing)]->trigger();
            }
        }
    }
    for (int b = 1; b <= 3; ++b)
        if (panel().Toolbar2Buttons[size_t(b)]->isChecked() != (b == 1)) panel().Toolbar2Buttons[size_t(b)]->trigger();
}

// A new listing (each date step lists again) leaves no row selected or current, as a
// fresh list, and keeps the list's scroll position; the rows, drawn from the kept text
// layouts, look as the style draws them, a selected row among them, at the screen's
// scale and at twice it.
TEST_F(HitListWindow, ARelistingClearsTheSelectionAndLooksAsTheStyleDraws) {
    WindowDriver d(&main());
    auto* list = d.find<QTreeView>(QStringLiteral("revAzideve"));
    ASSERT_NE(list, nullptr);
    EnterKnownChart(main());
    list->resize(420, 100);
    const engine::ChartState& chart = main().state();
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, chart.ChartPositions[0][engine::SU], 0);
    ASSERT_GT(list->model()->rowCount(), 6);
    list->doItemsLayout();
    list->setCurrentIndex(list->model()->index(3, search::ColNotation));
    ASSERT_TRUE(list->selectionModel()->hasSelection());
    list->verticalScrollBar()->setValue(2);

    panel().ShowPointHits(0, engine::MO, engine::MO, engine::MO, chart.ChartPositions[0][engine::MO], 0);
    ASSERT_GT(list->model()->rowCount(), 6);
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    list->doItemsLayout();
    EXPECT_EQ(list->verticalScrollBar()->value(), 2);

    list->setCurrentIndex(list->model()->index(1, search::ColNotation));
    list->setFocus();
    auto drawn = [list](qreal ratio) { return testsupport::RenderedAt(list, ratio); };
    auto* kept = dynamic_cast<wheel::GridTextDelegate*>(list->itemDelegate());
    ASSERT_NE(kept, nullptr);
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage fromKept = drawn(ratio);
        EXPECT_GT(kept->KeptLayouts(), 0);
        QStyledItemDelegate plain;
        list->setItemDelegate(&plain);
        const QImage fromStyle = drawn(ratio);
        list->setItemDelegate(kept);
        EXPECT_EQ(fromKept, fromStyle) << "at " << ratio;
    }
    // The kept cell sizes (the column fitting's) are the style's, asked twice.
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < list->model()->rowCount(); ++r)
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                const QModelIndex index = list->model()->index(r, c);
                ASSERT_EQ(kept->sizeHint(option, index), plain.sizeHint(option, index)) << r << "," << c;
            }
}

// A date step lists again and changes a few rows; only those are measured for the
// column widths. Every shown row still fits its column, as a measure over every row
// and the header finds: after date steps, and after the user narrowed the columns
// (the rows the step left unchanged need their room back), and after a sort.
TEST_F(HitListWindow, AfterDateStepsEveryRowFitsItsColumn) {
    WindowDriver d(&main());
    auto* list = d.find<QTreeView>(QStringLiteral("revAzideve"));
    ASSERT_NE(list, nullptr);
    EnterKnownChart(main());
    QLineEdit* transit = main().dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_NE(transit, nullptr);
    const auto step = [transit] {
        QTest::keyClick(transit, Qt::Key_Up);
        QCoreApplication::processEvents();
    };
    const auto everyRowFits = [list](const char* when) {
        int shown = 0;
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            if (list->isColumnHidden(c)) continue;
            ++shown;
            const int need = std::max(list->header()->sectionSizeHint(c),
                                      static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c));
            EXPECT_GE(list->columnWidth(c), need) << when << ", column " << c;
        }
        EXPECT_GT(shown, 0);
    };
    for (int i = 0; i < 4; ++i) step();
    ASSERT_GT(list->model()->rowCount(), 0);
    everyRowFits("after date steps");
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (!list->isColumnHidden(c)) list->setColumnWidth(c, 1);
    step();
    everyRowFits("after the columns were narrowed");
    // A sort chosen in a header box, then more steps.
    auto* byDegree = d.find<QLineEdit>(QStringLiteral("zavIzidado(12)"));
    ASSERT_NE(byDegree, nullptr);
    QTest::mouseClick(byDegree, Qt::LeftButton);
    QCoreApplication::processEvents();
    step();
    step();
    everyRowFits("after a sort and date steps");
}
