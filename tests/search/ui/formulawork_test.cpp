// The search tab's evaluation and scan buttons from the window, over a hand-made chart
// and the fixture reference formulas (cid 1 SU/SU, 2 SU, 3 MO/MO, 4 no first factor,
// 5 SU/MO, 6 SU+MO-AR, 7 SU+MO-JU, 8 AR+AR-MO, 9 AR+SU-MO, 10 JU/SA, 14 MA+JU-MC).
//
// Positions sit on a grid of 9000 arc-seconds (U) and every table orb is 3000, so the
// floor orbs (3630, 3690) decide: two grid points meet in the 45-degree dial only when
// they agree modulo 18 U, and a half-grid midpoint never meets a grid point. The
// expectations are that arithmetic, worked in the comments.
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/directions.h"
#include "search/formulascan.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/formulawork.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/mainmenus.h"
#include "store/database.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTabBar>
#include <QTest>
#include <map>

using namespace testsupport;
using namespace engine;

namespace {

constexpr Angle U = 9000;

// Radix, transit, directed and second directed rings in grid units:
//   radix    AR 0, MC 1, AS 2, SU 3, MO 4, NO 5, MA 8, JU 9, SA 10
//   transit  AR 0, MC 6, AS 7, SU 19, MO 12, NO 14, MA 15, JU 5, SA 5
//   directed AR 12, MC 13, AS 14, SU 22, MO 16, NO 17, MA 11, JU 9, SA 10
//   second   AR 6, MC 7, AS 8, SU 1, MO 10, NO 11, MA 12, JU 5, SA 5
// Every other factor stands at 0.
const std::map<int, std::map<int, int>> kRings{
    {0, {{AR, 0}, {MC, 1}, {AS, 2}, {SU, 3}, {MO, 4}, {NO, 5}, {MA, 8}, {JU, 9}, {SA, 10}}},
    {1, {{AR, 0}, {MC, 6}, {AS, 7}, {SU, 19}, {MO, 12}, {NO, 14}, {MA, 15}, {JU, 5}, {SA, 5}}},
    {2, {{AR, 12}, {MC, 13}, {AS, 14}, {SU, 22}, {MO, 16}, {NO, 17}, {MA, 11}, {JU, 9}, {SA, 10}}},
    {3, {{AR, 6}, {MC, 7}, {AS, 8}, {SU, 1}, {MO, 10}, {NO, 11}, {MA, 12}, {JU, 5}, {SA, 5}}},
};

class FormulaWorkWindow : public WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        main().part<shellui::MainMenus>()->SSTab1->setCurrentIndex(2);
    }
    searchui::FormulaSearchPage& page() { return *main().part<searchui::FormulaSearchPage>(); }
    QCheckBox* box(int i) { return page().OptionBox(i); }

    // The hand chart under solar arc V1 (so no run switches the method and recomputes
    // it), birth 1980 and transit 2026 shown, the node no personal point, no age-arc
    // filter; the other boxes as at start.
    void HandChart() {
        main().entry().SelectDirection(0);
        ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1980, 5, 1), QString()));
        ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2026, 12, 13), QString()));
        ChartView& view = main().view();
        view.DTPicker[0] = PickerSerial(QDate(1980, 5, 1));
        view.DTPicker[1] = PickerSerial(QDate(2026, 12, 13));
        view.CheckTransit = true;
        view.CheckMirror = false;
        view.CheckBirthMirror = {false, false};
        ChartState& s = main().state();
        for (int i = 0; i <= 21; ++i) s.AspectOrbs[size_t(i)] = 3000;
        for (int ring = 0; ring <= 3; ++ring) {
            s.ChartPositions[size_t(ring)].fill(0);
            for (const auto& [factor, units] : kRings.at(ring)) s.ChartPositions[size_t(ring)][size_t(factor)] = units * U;
            MidpointPass(s, view, ring);
        }
        main().part<wheel::ChartPicture>()->wheelState().chkOrb2230 = false;
        box(0)->setChecked(false);
        box(9)->setChecked(false);
        for (int i : {3, 14, 16}) box(i)->setChecked(false);   // the circuit takes every aspect, 45-degree dial
        ASSERT_TRUE(box(2)->isChecked());                      // orbs held at 3630
        ASSERT_TRUE(box(15)->isChecked());                     // circuit marks r, v, w only
    }
    QStringList column(int col) {
        QStringList out;
        for (const search::FormulaListRow& r : page().Rows()) out << r.cells[size_t(col)];
        return out;
    }
    std::vector<bool> ticks() {
        std::vector<bool> t;
        for (const search::FormulaListRow& r : page().Rows()) t.push_back(r.checked);
        return t;
    }
    QString count() { return page().lblRecCount0->text(); }
    bool waitForScanEnd() {
        return QTest::qWaitFor([this] { return !page().ScanRunning(); }, 10000);
    }
    void ringButtons(bool radix, bool directed, bool transit) {
        searchui::HitListPanel* hits = main().part<searchui::HitListPanel>();
        const bool want[4] = {false, radix, directed, transit};
        for (int i = 1; i <= 3; ++i)
            if (hits->Toolbar2Buttons[size_t(i)]->isChecked() != want[i]) hits->Toolbar2Buttons[size_t(i)]->trigger();
    }
};

}  // namespace

TEST_F(FormulaWorkWindow, PersonalPointButtonMarksTheCompleteCircuitsOfTheList) {
    WindowDriver d(&main());
    // Pictures with SU first: cid 1 SU/SU, 2 SU, 5 SU/MO.
    d.find<QComboBox>(QStringLiteral("cboFormula"))->setCurrentIndex(0);
    page().cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 0)->setCurrentIndex(4);
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
    ASSERT_EQ(column(search::FlCid), (QStringList{"1", "2", "5"}));
    HandChart();

    // Radix ring button only (targets AR 0 .. MO 4 of the radix).
    // SU and SU/SU: R radix 3 on SU; T transit 19 = 1 on MC; V second directed 1 on MC,
    //   then directed 22 = 4 on MO; circuit: transit 19 on second directed 1 (18 U): "w".
    // SU/MO: radix 3.5 and transit 15.5 meet nothing; directed 19 = 1 on MC; no circuit
    //   (15.5 against 3.5, 19 and 5.5).
    ringButtons(true, false, false);
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(2)")));
    EXPECT_EQ(column(search::FlHitR), (QStringList{"su", "su", ""}));
    EXPECT_EQ(column(search::FlHitV), (QStringList{"mo", "mo", "mc"}));
    EXPECT_EQ(column(search::FlHitT), (QStringList{"mc", "mc", ""}));
    EXPECT_EQ(column(search::FlCircuit), (QStringList{"w", "w", ""}));
    EXPECT_EQ(column(search::FlIndexV), (QStringList{"4", "4", "1"}));
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(column(search::FlSort), (QStringList{"117", "117", "0"}));
    EXPECT_EQ(count(), QStringLiteral("2"));

    // Transit ring button only (targets AR 0, MC 6, AS 7, SU 19 = 1, MO 12):
    // SU: radix 3 meets nothing; transit 1 and second directed 1 on SU; circuit "w" as
    // before, so the row is incomplete. SU/MO: directed 19 = 1 on SU.
    ringButtons(false, false, true);
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(2)")));
    EXPECT_EQ(column(search::FlHitR), (QStringList{"", "", ""}));
    EXPECT_EQ(column(search::FlHitT), (QStringList{"su", "su", ""}));
    EXPECT_EQ(column(search::FlHitV), (QStringList{"su", "su", "su"}));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(column(search::FlSort), (QStringList{"017", "017", "0"}));
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_EQ(main().state().DirectionMode, SolarArcV1);
}

TEST_F(FormulaWorkWindow, ScanButtonsListTheCircuitsOfTheReferenceFormulas) {
    WindowDriver d(&main());
    HandChart();
    ringButtons(true, false, false);
    // Full scan: only SU (cid 2) meets personal points in all three passes (above) and
    // closes its circuit. JU/SA (cid 10): radix 9.5, transit 5, directed 9.5 meet
    // nothing, its transit 5 meets its second directed 5 ("w"). The others have no
    // radix hit or no circuit: transit points 15.5, 13, 8, 6, 7, 14 against their own
    // 3.5/19/5.5, 7/8/5, 16/11/6, 14/8/2, 17/0/15, 16/7/10.
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(4)")));
    ASSERT_TRUE(waitForScanEnd());
    ASSERT_EQ(page().Rows().size(), 1u);
    const std::array<QString, 18> expect{
        "", "00002", "SU", "อาทิตย์", "ดวงอาทิตย์ ความหมายทั่วไป บิดา ผู้ชาย ร่างกาย", "2", "3", "-1", "-1", "",
        "su", "mo", "mc", "w", "3", "4", "1", "17"};
    for (size_t i = 0; i < expect.size(); ++i)
        EXPECT_EQ(page().Rows()[0].cells[i], expect[i]) << "sub-item " << i;
    EXPECT_TRUE(page().Rows()[0].checked);
    EXPECT_EQ(count(), QStringLiteral("1"));
    EXPECT_FALSE(page().ProgressBar1->isVisible());
    EXPECT_FALSE(page().cmdCancelScan->isVisible());
    EXPECT_TRUE(page().cmdSearch[4]->isEnabled());

    // The all-ring scan lists every circuit; "1" leads the grade of the complete row,
    // "0" that of JU/SA, as in the personal-point button's marking.
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(14)")));
    ASSERT_TRUE(waitForScanEnd());
    EXPECT_EQ(column(search::FlCid), (QStringList{"2", "10"}));
    EXPECT_EQ(column(search::FlSort), (QStringList{"117", "017"}));
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(count(), QStringLiteral("1"));

    // A refused read is reported and the list keeps its rows.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("ALTER TABLE Formula RENAME TO FormulaGone"), store::Db::Reference));
    answer = QMessageBox::Ok;
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(4)")));
    EXPECT_FALSE(page().ScanRunning());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ค้นข้อมูลจากฐานข้อมูลไม่สำเร็จ")));
    EXPECT_EQ(column(search::FlCid), (QStringList{"2", "10"}));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("ALTER TABLE FormulaGone RENAME TO Formula"), store::Db::Reference));
}

TEST_F(FormulaWorkWindow, TheCancelButtonAndEscStopAScan) {
    WindowDriver d(&main());
    HandChart();
    ringButtons(true, false, false);
    for (const bool byEsc : {false, true}) {
        // The evaluation halts before reporting its third formula until the test lets it go on.
        QSemaphore reached, release;
        struct LetGo {
            QSemaphore& s;
            ~LetGo() { s.release(100); }   // never leaves the worker waiting
        } letGo{release};
        std::vector<int> reported;
        page().Work[QStringLiteral("ScanFormulas")] = [&](searchui::FormulaSearchPage& p, int) {
            searchui::StartFormulaScan(
                p, main(), search::ScanKind::ScanFormulas,
                [&](search::ScanKind kind, const ChartState& chart, const search::FormulaScanOptions& o,
                    const std::vector<search::ReferenceFormula>& formulas, const search::ScanProgress& progress) {
                    return search::ScanFormulaRows(kind, chart, o, formulas, [&](int done, int total) {
                        if (done == 3) {
                            reached.release();
                            release.acquire();
                        }
                        reported.push_back(done);
                        return progress(done, total);
                    });
                });
        };
        ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(4)")));
        ASSERT_TRUE(reached.tryAcquire(1, 10000)) << byEsc;
        EXPECT_TRUE(page().ScanRunning());
        EXPECT_TRUE(page().ProgressBar1->isVisible());
        EXPECT_TRUE(page().cmdCancelScan->isVisible());
        EXPECT_FALSE(page().cmdSearch[4]->isEnabled());
        // Two of eleven formulas done: 18 percent.
        EXPECT_TRUE(QTest::qWaitFor([&] { return page().ProgressBar1->value() == 18; }, 10000)) << byEsc;
        if (byEsc)
            ASSERT_TRUE(d.key(QStringLiteral("lvwData"), Qt::Key_Escape));
        else
            ASSERT_TRUE(d.click(QStringLiteral("cmdCancelScan")));
        release.release();
        ASSERT_TRUE(waitForScanEnd()) << byEsc;
        // Stopped after the third formula; SU (the second) is listed.
        EXPECT_EQ(reported, (std::vector<int>{1, 2, 3})) << byEsc;
        EXPECT_EQ(column(search::FlCid), QStringList{"2"}) << byEsc;
        EXPECT_EQ(count(), QStringLiteral("1"));
        EXPECT_FALSE(page().ProgressBar1->isVisible());
        EXPECT_TRUE(page().cmdSearch[4]->isEnabled());
    }
}

TEST_F(FormulaWorkWindow, UnderSolarArcV2TheRunsSeeV1AndGiveV2Back) {
    WindowDriver d(&main());
    ChartState& s = main().state();
    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1980, 5, 1), QString()));
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2026, 12, 13), QString()));
    main().entry().RedrawRing(0);
    main().entry().RedrawRing(1);
    main().entry().SelectDirection(0);
    const Angle arcV1 = s.ChartPositions[2][0];
    main().entry().SelectDirection(1);
    const Angle arcV2 = s.ChartPositions[2][0];
    ASSERT_NE(arcV1, arcV2);
    ASSERT_EQ(main().view().DTPicker[1], PickerSerial(QDate(2026, 12, 13)));

    // The scan evaluates a copy of the chart taken under solar arc V1.
    std::vector<std::pair<int, Angle>> seen;
    page().Work[QStringLiteral("ScanFormulas")] = [&](searchui::FormulaSearchPage& p, int) {
        searchui::StartFormulaScan(p, main(), search::ScanKind::ScanFormulas,
                                   [&](search::ScanKind kind, const ChartState& chart,
                                       const search::FormulaScanOptions& o,
                                       const std::vector<search::ReferenceFormula>& formulas,
                                       const search::ScanProgress& progress) {
                                       seen.emplace_back(chart.DirectionMode, chart.ChartPositions[2][0]);
                                       return search::ScanFormulaRows(kind, chart, o, formulas, progress);
                                   });
    };
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(4)")));
    ASSERT_TRUE(waitForScanEnd());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, SolarArcV1);
    EXPECT_EQ(seen[0].second, arcV1);
    EXPECT_EQ(s.DirectionMode, SolarArcV2);
    EXPECT_EQ(s.ChartPositions[2][0], arcV2);
    EXPECT_TRUE(main().view().mnuDirection[1]);

    // The personal-point button's column passes give V2 back too.
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(2)")));
    EXPECT_EQ(s.DirectionMode, SolarArcV2);
    EXPECT_EQ(s.ChartPositions[2][0], arcV2);
    EXPECT_TRUE(main().view().mnuDirection[1]);

    // A transit in the birth year: the full scan ends before it starts, the list and
    // the method as they were.
    const auto rowsBefore = column(search::FlCid);
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(1980, 12, 31), QString()));
    main().view().DTPicker[1] = PickerSerial(QDate(1980, 12, 31));
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(4)")));
    EXPECT_FALSE(page().ScanRunning());
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(column(search::FlCid), rowsBefore);
    EXPECT_EQ(s.DirectionMode, SolarArcV2);
}
