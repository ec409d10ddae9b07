// The same-as window through the program's composition: opened and closed by the
// listing's button, grouping the listing's rows over the known chart, its orb box,
// a row's click (text and marks), double-click (the pick) and the rows' drag.
//
// The known chart's radix (19 January 2000 05:00 UT) and transit ring (19 January
// 2010 05:00 UT) from swetest -true, in arc-seconds: radix SU 1074315, MO 326217;
// transit SU 299.0105163 = 1076438, MO 341.2168218 = 1228381. SU/MO of the radix
// is 52266 (the shorter arc's midpoint), of the transit 1152409.5.
#include "midpointwindow_fixture.h"

#include "midpoints/ui/frmmidpointana.h"
#include "midpoints/ui/midpointanapick.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <map>

namespace {

using midpointsui::frmMidpointAna;

enum : int { AR = 0, SU = 3, MO = 4 };

class SameAsWindow : public midpointstest::MidpointWindow {
protected:
    void SetUp() override {
        MidpointWindow::SetUp();
        list = openOnKnownChart();
        ASSERT_TRUE(list);
    }
    QPushButton* toggle() const { return list->findChild<QPushButton*>(QStringLiteral("cmdCloseCircuit")); }
    frmMidpointAna* ana() { return tools().WindowAs<frmMidpointAna>(shell::windows::frmMidpointAna); }
    frmMidpointAna* clickToggle() {
        QTest::mouseClick(toggle(), Qt::LeftButton);
        return ana();
    }
    template <class T = QWidget>
    T* control(const char* name) {
        return ana() ? ana()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // A click on the listing's ring button k (Toolbar7) as the user gives it.
    void clickRingButton(int k) {
        auto* bar = list->findChild<QToolBar*>(QStringLiteral("Toolbar7"));
        auto* action = list->findChild<QAction*>(QStringLiteral("Toolbar7(%1)").arg(k));
        ASSERT_TRUE(bar && action);
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    }
    void clickRefresh() {
        auto* bar = control<QToolBar>("Toolbar1");
        auto* action = control<QAction>("Toolbar1(1)");
        ASSERT_TRUE(bar && action);
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    }
    void typeOrb(const QString& keys, bool enter) {
        testsupport::WindowDriver d(ana());
        d.type(QStringLiteral("txtFormula"), keys, false);
        if (enter) d.key(QStringLiteral("txtFormula"), Qt::Key_Return);
    }
    const std::vector<midpoints::SameAsRow>& groups() { return ana()->filterModel()->rows(); }
    int rowOf(int a, int b, int ring) {
        const auto& rows = groups();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].source.f[0] == a && rows[i].source.f[1] == b && rows[i].source.ring == ring) return int(i);
        return -1;
    }
    QPoint cellCentre(int row) {
        auto* view = control<QTableView>("lvwFilter");
        const QModelIndex index = view->model()->index(row, 2);
        view->scrollTo(index);
        return view->visualRect(index).center();
    }
    wheel::WheelState& wheelState() { return main().part<wheel::ChartPicture>()->wheelState(); }

    midpointsui::frmMidpoint* list = nullptr;
};

TEST_F(SameAsWindow, TheListingsButtonOpensAndClosesItAndClosingTheListingClosesIt) {
    ASSERT_TRUE(toggle());
    EXPECT_TRUE(toggle()->isEnabled()) << "the window is registered";
    frmMidpointAna* w = clickToggle();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" กรองสมการดาวซ้ำ(Same as)"));
    EXPECT_EQ(w->standing(), shellui::Standing::AboveMain);
    // 500 twips left of and 1100 twips below the listing's corner.
    // (A window as wide as its caption that would pass the screen's right edge there
    // stands at the edge.)
    const QPoint corner = list->frameGeometry().topLeft();
    const int edge = w->screen()->availableGeometry().right() + 1 - w->frameGeometry().width();
    EXPECT_EQ(w->pos(), QPoint(std::min(corner.x() - shellui::TwipsToPixels(500), edge),
                               corner.y() + shellui::TwipsToPixels(1100)));
    for (const char* name : {"Toolbar1", "OptionHarmo(0)", "OptionHarmo(4)", "Label8(0)", "Label8(4)", "lblChkOrb(0)",
                             "txtFormula", "lvwFilter", "txtResult"})
        EXPECT_TRUE(control(name)) << name;
    EXPECT_EQ(control<QLineEdit>("txtFormula")->text(), QStringLiteral("60"));
    EXPECT_TRUE(control<QRadioButton>("OptionHarmo(0)")->isChecked());

    // The second click closes it, the third opens it again.
    EXPECT_FALSE(clickToggle());
    ASSERT_TRUE(clickToggle());
    // Closed by the user: the listing's next click opens it (not closes a closed window).
    ana()->close();
    EXPECT_FALSE(list->state().SameAsWindowShown);
    ASSERT_TRUE(clickToggle());
    // Closing the listing closes it.
    list->close();
    EXPECT_FALSE(ana());
    // A minimised main window hides it with its listing; restored, both come back.
    ASSERT_TRUE(openListing());
    list = listing();
    ASSERT_TRUE(clickToggle());
    tools().HideAll();
    EXPECT_FALSE(ana()->isVisible());
    EXPECT_FALSE(list->isVisible());
    tools().RestoreAll();
    EXPECT_TRUE(ana()->isVisible());
    EXPECT_TRUE(list->isVisible());
}

TEST_F(SameAsWindow, GroupsThePicturesRepeatingOnTwoRings) {
    // The listing at open: A/B of the radix only; no picture stands on two rings.
    ASSERT_TRUE(clickToggle());
    EXPECT_TRUE(groups().empty());

    // Radix and transit, an orb of 180 degrees typed without Enter (only Enter
    // checks the 240-minute limit): every picture's two rows fall together, so
    // each picture of the listing is one group, its radix row first.
    clickRingButton(3);
    std::map<std::pair<int, int>, int> pictures;
    for (const midpoints::FormulaRow& r : list->formulaModel()->rows())
        if (!(r.f[0] == 0 && r.f[1] == 0 && r.f[2] == 23)) ++pictures[{r.f[0], r.f[1]}];
    ASSERT_FALSE(pictures.empty());
    for (const auto& [p, n] : pictures) ASSERT_EQ(n, 2) << p.first << "/" << p.second;
    typeOrb(QStringLiteral("10800"), false);
    clickRefresh();
    ASSERT_EQ(groups().size(), 2 * pictures.size());
    for (size_t i = 0; i + 1 < groups().size(); i += 2) {
        const auto& first = groups()[i];
        const auto& second = groups()[i + 1];
        EXPECT_EQ(first.glyph, -1) << i;
        EXPECT_EQ((std::array<int, 3>{first.source.f[0], first.source.f[1], first.source.f[2]}),
                  (std::array<int, 3>{second.source.f[0], second.source.f[1], second.source.f[2]})) << i;
        EXPECT_NE(first.ring, second.ring) << i;
    }
    // SU/MO: |52266 - 1152409.5| / 81000 = 13.58, k = 14, even: glyph 7.
    const int suMo = rowOf(SU, MO, 1);
    ASSERT_GE(suMo, 1);
    EXPECT_EQ(groups()[size_t(suMo)].glyph, 7);

    // Enter on that orb is refused with the message; the groups stay.
    asked.clear();
    typeOrb({}, true);
    EXPECT_EQ(asked, QStringList{QStringLiteral("ค่าระยะวังกะ สูงเกิน 240 ลิปดา ไม่สามารถประมวลผลได้")});
    EXPECT_EQ(groups().size(), 2 * pictures.size());
    // Letters never reach the box.
    control<QLineEdit>("txtFormula")->clear();
    typeOrb(QStringLiteral("a1b"), false);
    EXPECT_EQ(control<QLineEdit>("txtFormula")->text(), QStringLiteral("1"));

    // Orb 1 with Enter regroups the kept copy: only pairs within 1:30 (90 arc-
    // seconds + 1) in 360 degrees remain; SU/MO (its rows 1100143.5 apart) goes.
    typeOrb({}, true);
    EXPECT_LT(groups().size(), 2 * pictures.size());
    EXPECT_EQ(rowOf(SU, MO, 1), -1);
}

TEST_F(SameAsWindow, ARowsClickMarksTheWheelAndItsDoubleClickHandsThePictureBack) {
    clickRingButton(3);
    ASSERT_TRUE(clickToggle());
    typeOrb(QStringLiteral("10800"), false);
    clickRefresh();
    const int suMo = rowOf(SU, MO, 0);
    ASSERT_GE(suMo, 0);
    auto* view = control<QTableView>("lvwFilter");
    const QPoint at = cellCentre(suMo);

    // The click's marks stay after its own mouse release.
    main().wheel().marks->HideMarkers();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(wheelState().imgCircle[2].visible) << "the picture's point";
    const QString text = control<QPlainTextEdit>("txtResult")->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("อาทิตย์"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("จันทร์"))) << text.toStdString();
    EXPECT_EQ(ana()->fields().ring, QStringLiteral("0"));

    // The double-click posts entry 30 with the row's kind, ring and factors.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    const shell::Pick* pick = main().PendingPicks.Peek(midpointsui::MidpointAnaPick::kEntry);
    ASSERT_TRUE(pick);
    const auto* p = pick->As<midpointsui::MidpointAnaPick>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Kind, QStringLiteral("0"));
    EXPECT_EQ(p->RingText, QStringLiteral("0"));
    EXPECT_EQ((std::array<int, 2>{p->A, p->B}), (std::array<int, 2>{SU, MO}));
    // The main window draws SU/MO on the radix and gives the focus back.
    main().handBack().StepLog.clear();
    main().DispatchHandBacks();
    EXPECT_TRUE(main().handBack().StepLog.contains(QStringLiteral("Pair 0 0 3 4 0 no")))
        << main().handBack().StepLog.join(u'|').toStdString();
}

TEST_F(SameAsWindow, TheOrbLabelDragsEveryGroupRowsSubItems) {
    clickRingButton(3);
    ASSERT_TRUE(clickToggle());
    typeOrb(QStringLiteral("10800"), false);
    clickRefresh();
    const auto& rows = groups();
    ASSERT_FALSE(rows.empty());
    const shell::ControlPayload drag = midpointsui::SameAsRowsDrag(ana(), rows);
    EXPECT_EQ(drag.window, QStringLiteral("frmMidpointAna"));
    EXPECT_EQ(drag.control, QStringLiteral("lblChkOrb"));
    EXPECT_EQ(drag.index, 0);
    EXPECT_EQ(drag.kind, shell::DragKind::RowCells);
    ASSERT_EQ(drag.cells.size(), qsizetype(rows.size()) * midpointsui::kSameAsDragCells);
    // The SU/MO transit row: factors in sub-items 9..11, its key in 14, its ring in 15.
    const int suMo = rowOf(SU, MO, 1);
    ASSERT_GE(suMo, 0);
    const QStringList cells = drag.cells.mid(suMo * midpointsui::kSameAsDragCells, midpointsui::kSameAsDragCells);
    EXPECT_EQ(cells.mid(9, 3), (QStringList{"3", "4", "23"}));
    EXPECT_EQ(cells[14], midpoints::SubItemText(rows[size_t(suMo)].source, 1));
    EXPECT_EQ(cells[15], QStringLiteral("1"));
    // The payload survives its encoding as the drop reads it.
    const auto decoded = shellui::DecodeControlDrag(shellui::EncodeControlDrag(drag));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, drag);
}

}  // namespace
