// The two-factor relations on the main window: Toolbar14 over the hit list filters a
// radix list after the birth date, hands a transit list to its annotation, changes
// nothing on the birth date, and the row click's arc line follows the listing.
#include "analysis/ui/frmsingle.h"
#include "search/relations.h"
#include "search/ui/aspectpage.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/relationsview.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "platform/encoding.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

using namespace testsupport;

namespace {

const QDate kBirth(1990, 5, 17);

class RelationsWindow : public WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        const int bangkok = window->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        ASSERT_GE(bangkok, 0);
        for (int ring : {0, 1}) main().entry().SelectRingPlace(ring, bangkok);
        main().entry().SetRingMoment(0, kBirth, QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(0);
        setTransit(QDate(2021, 3, 4));
    }
    void setTransit(const QDate& day) {
        main().entry().SetRingMoment(1, day, QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(1);
        QApplication::processEvents();
    }
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    wheel::WheelState& wheel() { return main().part<wheel::ChartPicture>()->wheelState(); }
    void listSun(int ring) {
        const engine::Angle sun = main().state().ChartPositions[size_t(ring)][engine::SU];
        panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, ring);
    }
    QAction* button(int i) {
        return main().part<searchui::RelationsView>()->findChild<QAction*>(QStringLiteral("Toolbar14(%1)").arg(i));
    }
};

}  // namespace

TEST_F(RelationsWindow, TheFilterButtonKeepsTheRadixRowsWorkingAtTheAge) {
    WindowDriver d(&main());
    ASSERT_NE(d.find(QStringLiteral("Toolbar14")), nullptr);
    listSun(0);
    const std::vector<search::HitRow> before = panel().model->rows();
    ASSERT_FALSE(before.empty());
    // The windows of buttons 1, 3 and 4 are not in this program; the filter is ready.
    ASSERT_TRUE(button(2)->isEnabled());
    for (int i : {1, 3, 4}) EXPECT_FALSE(button(i)->isEnabled() || button(i)->isVisible()) << i;
    EXPECT_EQ(button(2)->text(), QStringLiteral("กรองศูนย์รังสีกำเนิดที่ทำงานตามอายุขัย"));

    button(2)->trigger();
    const auto& after = panel().model->rows();
    EXPECT_TRUE(panel().state.RelationListShown);
    EXPECT_LT(after.size(), before.size());
    ASSERT_FALSE(after.empty()) << "the chart of 1990 has directed relations in 2021";
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("zavIzidado"), 4)->text(), QString::number(after.size()));
    // Each row kept is a listed row of the radix or transit ring with its relation.
    size_t from = 0;
    for (const search::HitRow& row : after) {
        while (from < before.size() && !(before[from].cells[search::ColNotation] == row.cells[search::ColNotation] &&
                                         before[from].cells[search::ColSort2] == row.cells[search::ColSort2]))
            ++from;
        ASSERT_LT(from, before.size()) << "kept in list order";
        EXPECT_LE(row.cells[search::ColStarType].toInt(), 1);
        EXPECT_TRUE(row.cells[search::ColPosition].contains(platform::GlyphChar(214)));
        EXPECT_TRUE(row.cells[search::ColText1].startsWith(QStringLiteral("  v1 ")));
    }

    // The row click draws the arc line of each relation row where the row has one.
    ASSERT_TRUE(panel().RelationRowClick);
    int drawn = 0;
    for (int r = 0; r < int(after.size()); ++r) {
        EXPECT_TRUE(panel().RelationRowClick(r));
        const search::ArcLine line =
            search::ArcLineForRow(main().state(), panel().state, after[size_t(r)], main().view().DTPicker);
        EXPECT_EQ(wheel().LineAspect[18].visible, line.shown) << r;
        drawn += line.shown;
    }
    EXPECT_GT(drawn, 0);
    // A row index from outside the list only hides the line.
    for (int bad : {-1, int(after.size())}) {
        ASSERT_TRUE(panel().RelationRowClick(bad));
        EXPECT_FALSE(wheel().LineAspect[18].visible) << bad;
    }
}

TEST_F(RelationsWindow, OnTheBirthDateTheListStaysOrdinaryAndDrawsNoArcLine) {
    setTransit(kBirth);
    listSun(0);
    const std::vector<search::HitRow> before = panel().model->rows();
    EXPECT_FALSE(button(2)->isEnabled());
    main().part<searchui::RelationsView>()->ListTwoFactorRelations();   // as the radix relation listing runs it
    EXPECT_FALSE(panel().state.RelationListShown);
    ASSERT_EQ(panel().model->rows().size(), before.size());
    for (size_t r = 0; r < before.size(); ++r)
        EXPECT_EQ(panel().model->rows()[r].cells, before[r].cells) << r;
    EXPECT_FALSE(panel().RelationRowClick(0));
    EXPECT_FALSE(wheel().LineAspect[18].visible);
}

TEST_F(RelationsWindow, ATransitListGoesToTheTransitAnnotation) {
    int transit = 0, directed = 0;
    bool annotated = false;
    searchui::RelationsView* view = main().part<searchui::RelationsView>();
    view->AnnotateTransitHits = [&] { ++transit; return annotated; };
    view->AnnotateDirectionHits = [&] { ++directed; return true; };
    // An annotation that leaves the list as it was keeps it an ordinary list.
    listSun(1);
    button(2)->trigger();
    EXPECT_EQ(transit, 1);
    EXPECT_FALSE(panel().state.RelationListShown);
    EXPECT_FALSE(panel().RelationRowClick(0));

    annotated = true;
    listSun(1);
    const size_t rows = panel().model->rows().size();
    button(2)->trigger();
    EXPECT_EQ(transit, 2);
    EXPECT_EQ(directed, 0);
    EXPECT_EQ(panel().model->rows().size(), rows);
    // Its rows draw no arc line while the transit date differs from the birth date.
    if (rows > 0) {
        EXPECT_TRUE(panel().RelationRowClick(0));
        EXPECT_FALSE(wheel().LineAspect[18].visible);
    }
}

TEST_F(RelationsWindow, AWindowButtonShowsOnceItsWindowIsInTheProgram) {
    // The single-factor table; the A/B//C/D window's own test opens its window from button 3.
    analysisui::RegisterSingleWindow(tools());
    Start();
    ASSERT_TRUE(button(4)->isVisible());
    ASSERT_TRUE(button(4)->isEnabled());
    EXPECT_EQ(button(4)->text(), QStringLiteral("ตารางปัจจัยเดี่ยว"));
    button(4)->trigger();
    EXPECT_TRUE(tools().IsOpen(QStringLiteral("frmSingle")));
    EXPECT_FALSE(button(3)->isEnabled());
}
