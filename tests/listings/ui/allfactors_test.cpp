// ListAllFactors from the Analysis menu: every shown factor's chain in the report
// pane, the result box left alone, the composer and the list left on the last factor.
#include "listings/ui/listingcommands.h"
#include "search/ui/aspectpage.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/relationsview.h"
#include "shell/ui/mainmenus.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTextEdit>

using namespace testsupport;

namespace {

class AllFactorsWindow : public WindowFixture {
protected:
    // The listing commands are registered before the base fixture starts. Both rings then get the
    // same place and fixed moments, so the factors listed do not depend on the day the test runs.
    void Start() override {
        listingsui::RegisterListingCommands(shellui::MenuCommands());
        WindowFixture::Start();
        const int bangkok = window->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        // findText gives -1 for a name that is not in the list, and that must not be passed on as
        // a place.
        ASSERT_GE(bangkok, 0);
        for (int ring : {0, 1}) main().entry().SelectRingPlace(ring, bangkok);
        main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, QDate(2021, 3, 4), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(1);
        QApplication::processEvents();
    }
    // Goes through the menu action as a user would. The items are refreshed first, because the
    // enabled state checked next is only brought up to date then.
    void run(int item) {
        QAction* action = main().part<shellui::MainMenus>()->Item(QStringLiteral("mnuAnalysis"), item);
        ASSERT_NE(action, nullptr);
        main().part<shellui::MainMenus>()->RefreshItems();
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    QString pane() { return listingsui::ReportPane(main())->toPlainText(); }
    QString result() { return main().part<wheel::MainWheelLink>()->formulaView.txtResult; }
};

}  // namespace

// The text put in the result box beforehand shows whether the run wrote to it.
TEST_F(AllFactorsWindow, KindZeroListsTheThreeRingsWithoutTheTransitAriesPoint) {
    main().part<wheel::MainWheelLink>()->formulaView.txtResult = QStringLiteral("kept");
    run(27);
    const QString text = pane();
    // The line break after each name ties the match to a heading line, not to a mention inside a
    // chain.
    for (const char* heading : {"AR(r)", "SU(r)", "PL(r)", "MC(t)", "SU(t)", "AR(v1)", "SU(v1)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(heading) + QLatin1Char('\n'))) << heading;
    EXPECT_FALSE(text.contains(QStringLiteral("AR(t)")));
    // The rings follow one another: radix, transit, then directed.
    EXPECT_LT(text.indexOf(QStringLiteral("PL(r)")), text.indexOf(QStringLiteral("MC(t)")));
    EXPECT_LT(text.indexOf(QStringLiteral("PL(t)")), text.indexOf(QStringLiteral("AR(v1)")));
    EXPECT_EQ(result(), QStringLiteral("kept"));
    EXPECT_EQ(main().view().ComposerState, 2);
    // The list is left on the last directed factor shown.
    searchui::HitListPanel* panel = main().part<searchui::HitListPanel>();
    EXPECT_EQ(panel->state.HitListRequest[5], 2);
}

// Radix factors alone get headings here. The directed ring still appears inside the lines, as the
// relation "v1" of a hit, which is why the headings are excluded with their brackets and line
// break.
TEST_F(AllFactorsWindow, KindThreeListsTheRadixRelationsAndEndsOnTheAriesPoint) {
    run(30);
    const QString text = pane();
    EXPECT_TRUE(text.startsWith(QStringLiteral("AR(r)\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("SU(r)\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("(t)\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("(v1)\n")));
    // A hit a line, each with its relation.
    EXPECT_TRUE(text.contains(QStringLiteral("  v1 ")));
    EXPECT_EQ(main().view().ComposerState, 0);
    searchui::HitListPanel* panel = main().part<searchui::HitListPanel>();
    EXPECT_EQ(panel->state.HitListRequest[1], 0);
    EXPECT_EQ(panel->state.HitListRequest[5], 0);
    EXPECT_TRUE(panel->state.RelationListShown);
    // In the relation list each row left in the panel must carry text in this column.
    for (const search::HitRow& row : panel->model->rows()) EXPECT_FALSE(row.cells[search::ColText1].isEmpty());
}
