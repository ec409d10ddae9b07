// The hit list's formula button writes the current point's chains into the report pane.
#include "listings/ui/hitlistbuttons.h"
#include "listings/ui/listingcommands.h"
#include "search/ui/hitlistpanel.h"
#include "window_fixture.h"

#include <QAction>
#include <QTextEdit>
#include <QToolBar>

using namespace testsupport;

namespace {

class HitListButtons : public WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        listingsui::AttachHitListListings(main());
    }
};

}  // namespace

TEST_F(HitListButtons, FormulaButtonFillsTheReportPane) {
    searchui::HitListPanel* panel = searchui::HitListOf(main());
    ASSERT_NE(panel, nullptr);
    const engine::Angle mc = main().state().ChartPositions[0][engine::MC];
    panel->ShowPointHits(0, engine::MC, engine::MC, engine::MC, mc, 0);
    ASSERT_GT(panel->model->rowCount(), 0);
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_NE(pane, nullptr);
    pane->clear();

    // Attaching twice adds no second button.
    listingsui::AttachHitListListings(main());
    const auto buttons = panel->Toolbar2->findChildren<QAction*>(QStringLiteral("Toolbar2(5)"));
    ASSERT_EQ(buttons.size(), 1);
    buttons.front()->trigger();

    // No ticked row: eleven headings of the radix MC, in the Thai name, Thai code and code styles.
    const QString text = pane->toPlainText();
    EXPECT_EQ(text.count(QStringLiteral("MC(r)")), 5) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("มร(r)")), 4) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("เมอริเดียน(r)")), 2) << text.toStdString();
    EXPECT_TRUE(pane->isVisible());
}
