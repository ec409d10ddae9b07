// The list windows' rows dropped on the main window's formula list lvwData, end to
// end through the composed program: the personal formulas window's count label and
// the same-as window's orb label drag their rows, and the list shows the reference
// formulas those rows name.
//
// Expected rows by hand from the reference Formula table (cid: code1 code2 code3,
// codes are FactorIndex + 1: AR 1, AS 3, SU 4, MO 5, MA 9, JU 10, SA 11):
//   1: 4 4 0   5: 4 5 0   6: 4 5 1   7: 4 5 10   8: 1 1 5   9: 1 4 5   10: 10 11 0   14: 9 10 3
// (cid 11 pairs SU with a house, 2..4, 12 and 13 are no pictures of two or three factors).
#include "midpointwindow_fixture.h"

#include "midpoints/personal.h"
#include "midpoints/ui/frmmidpointana.h"
#include "midpoints/ui/frmmidpointpersonal.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/controldrag.h"
#include "store/personalformulas.h"

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <memory>

namespace {

enum : int { AR = 0, SU = 3, MO = 4, ME = 6, VE = 7, MA = 8, JU = 9 };

class LvwDataDrop : public midpointstest::MidpointWindow {
protected:
    searchui::FormulaSearchPage& page() { return *main().part<searchui::FormulaSearchPage>(); }

    // A drag of `source` entering lvwData and released on it, as Qt delivers it to the
    // list's viewport. False when the list refused the drag.
    bool dropOnList(const shell::ControlPayload& source) {
        QWidget* target = page().lvwData->viewport();
        const std::unique_ptr<QMimeData> data(shellui::MakeControlDrag(source));
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return true;
    }
    std::vector<int> listedCids() {
        std::vector<int> out;
        for (const search::FormulaListRow& r : page().Rows()) out.push_back(r.cells[search::FlCid].toInt());
        return out;
    }
    QString countLabel() { return page().lblRecCount0->text(); }
};

TEST_F(LvwDataDrop, ThePersonalWindowsCountLabelListsThePersonsFormulas) {
    // Person 7's formulas, each looked up by its kind: SU alone (mode 0), SU/MO (mode 1:
    // the pair in either order with any third code, the first by cid), SU+MO-JU (mode 2:
    // the third code too), MA/JU (mode 1 finds the picture MA+JU-AS) and ME/VE (none).
    struct Stored {
        int kind, a, b, c;
    };
    for (const Stored& s : {Stored{0, SU, SU, -1}, Stored{1, SU, MO, -1}, Stored{2, SU, MO, JU},
                            Stored{1, MA, JU, -1}, Stored{1, ME, VE, -1}}) {
        store::PersonalFormulaRecord r;
        r.PID = 7;
        r.STAR = 0;
        r.FACTYPE = s.kind;
        r.CODE1 = s.a;
        r.CODE2 = s.b;
        r.CODE3 = s.c;
        ASSERT_NE(store::WritePersonalFormula(r), 0);
    }
    main().panel().txtPersonID->setText(QStringLiteral("7"));
    main().panel().txtJornID->clear();
    main().session().notePersonLoaded(7);
    if (QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(6)"))) item->trigger();
    auto* w = tools().WindowAs<midpointsui::frmMidpointPersonal>(shell::windows::frmMidpointPersonal);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->model()->rows().size(), 5u);

    page().txtDetail->setPlainText(QStringLiteral("old text"));
    // What the count label's drag carries: the window's listed rows, sub-item after sub-item.
    shell::ControlPayload drag = shellui::SourceRef(w, QStringLiteral("lblCount"));
    shell::SetRowCells(drag, midpoints::PersonalDragRows(w->model()->rows()));
    ASSERT_TRUE(dropOnList(drag));
    EXPECT_EQ(listedCids(), (std::vector<int>{1, 5, 7, 14}));
    EXPECT_EQ(countLabel(), QStringLiteral("4"));
    EXPECT_TRUE(page().txtDetail->toPlainText().isEmpty());
    // The row form: number, codes, Thai names, meaning, number, factors; SU alone
    // (its two equal codes), SU/MO and SU+MO-JU.
    const auto& rows = page().Rows();
    ASSERT_EQ(rows.size(), 4u);
    const auto cells = [&](size_t i, int from, int to) {
        QStringList out;
        for (int k = from; k <= to; ++k) out << rows[i].cells[size_t(k)];
        return out;
    };
    EXPECT_EQ(cells(0, 1, 8), (QStringList{"00001", "SU", "อาทิตย์", "ดวงอาทิตย์ ตัวตน ชีวิต พลังงาน", "1", "3",
                                          "3", "-1"}));
    EXPECT_EQ(cells(1, 2, 3), (QStringList{"SU/MO", "อาทิตย์/จันทร์"}));
    EXPECT_EQ(cells(2, 2, 8), (QStringList{"SU+MO-JU", "อาทิตย์+จันทร์-พฤหัส", "ความสุขในชีวิตคู่ โชคลาภของครอบครัว",
                                          "7", "3", "4", "9"}));
    EXPECT_TRUE(rows[0].cells[search::FlBookId].isEmpty());

    // Only ME/VE listed: nothing matches, the list and its count stay.
    store::PersonalFormulaRecord keep;
    for (const midpoints::PersonalRow& r : w->model()->rows())
        if (r.record.CODE1 == ME) keep = r.record;
    shell::SetRowCells(drag, midpoints::PersonalDragRows({midpoints::PersonalRow{keep, {}}}));
    ASSERT_TRUE(dropOnList(drag));
    EXPECT_EQ(listedCids(), (std::vector<int>{1, 5, 7, 14}));
    EXPECT_EQ(countLabel(), QStringLiteral("4"));
}

TEST_F(LvwDataDrop, TheSameAsWindowsOrbLabelListsTheGroupedPictures) {
    midpointsui::frmMidpoint* list = openOnKnownChart();
    ASSERT_TRUE(list);
    auto clickBar = [](QWidget* window, const char* bar, const QString& action) {
        auto* b = window->findChild<QToolBar*>(QString::fromLatin1(bar));
        auto* a = window->findChild<QAction*>(action);
        ASSERT_TRUE(b && a) << action.toStdString();
        QTest::mouseClick(b->widgetForAction(a), Qt::LeftButton);
    };
    // Radix and transit; the same-as window grouping with an orb of 180 degrees
    // (typed without Enter, which refuses more than 240 minutes): every picture's
    // radix and transit rows form one group.
    clickBar(list, "Toolbar7", QStringLiteral("Toolbar7(3)"));
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdCloseCircuit")), Qt::LeftButton);
    auto* ana = tools().WindowAs<midpointsui::frmMidpointAna>(shell::windows::frmMidpointAna);
    ASSERT_TRUE(ana);
    testsupport::WindowDriver(ana).type(QStringLiteral("txtFormula"), QStringLiteral("10800"), false);
    const auto regroup = [&] { clickBar(ana, "Toolbar1", QStringLiteral("Toolbar1(1)")); };

    // A/B: the rows carry C = 23 (none), and no pair of the table has code3 24: the
    // drop lists nothing and the list keeps its rows.
    regroup();
    ASSERT_FALSE(ana->filterModel()->rows().empty());
    page().model->setRows({});
    page().lblRecCount0->setText(QStringLiteral("0"));
    ASSERT_TRUE(dropOnList(midpointsui::SameAsRowsDrag(ana, ana->filterModel()->rows())));
    EXPECT_TRUE(page().Rows().empty());
    EXPECT_EQ(countLabel(), QStringLiteral("0"));

    // A+B-C over AR..PL, doubled factors included: the table's pictures SU+MO-AR,
    // SU+MO-JU, AR+AR-MO, AR+SU-MO and MA+JU-AS each stand in a group (a picture's two
    // rows follow each other, so its second row is taken even for the first group).
    testsupport::WindowDriver(list).click(QStringLiteral("OptFormula(1)"));
    regroup();
    const auto& groups = ana->filterModel()->rows();
    ASSERT_GT(groups.size(), 1000u);
    ASSERT_TRUE(dropOnList(midpointsui::SameAsRowsDrag(ana, groups)));
    EXPECT_EQ(listedCids(), (std::vector<int>{6, 7, 8, 9, 14}));
    EXPECT_EQ(countLabel(), QStringLiteral("5"));
    EXPECT_EQ(page().Rows()[2].cells[search::FlCode], QStringLiteral("AR+AR-MO"));
    EXPECT_EQ(page().Rows()[4].cells[search::FlNames], QStringLiteral("อังคาร+พฤหัส-ลัคนา"));
}

}  // namespace
