// The hit list's formula button writes the current point's chains into the report
// pane; the search tab's reading buttons write the ticked formulas' reading there.
#include "listings/ui/hitlistbuttons.h"
#include "listings/ui/listingboxes.h"
#include "listings/ui/listingcommands.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QTextEdit>
#include <QToolBar>

using namespace testsupport;

namespace {

class HitListButtons : public WindowFixture {};

}  // namespace

TEST_F(HitListButtons, FormulaButtonFillsTheReportPane) {
    searchui::HitListPanel* panel = main().part<searchui::HitListPanel>();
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

    // The meaning button replaces the pane's text with the point's listing.
    auto* meanings = panel->Toolbar2->findChild<QAction*>(QStringLiteral("Toolbar2(4)"));
    ASSERT_NE(meanings, nullptr);
    meanings->trigger();
    EXPECT_TRUE(pane->toPlainText().startsWith(QStringLiteral("เมอริเดียน(กน)"))) << pane->toPlainText().toStdString();
    EXPECT_FALSE(pane->toPlainText().contains(QStringLiteral("MC(r)")));
}

TEST_F(HitListButtons, ReadingButtonsListTheTickedFormulas) {
    searchui::FormulaSearchPage* page = main().part<searchui::FormulaSearchPage>();
    ASSERT_NE(page, nullptr);
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_NE(pane, nullptr);
    auto formula = [](const char* code, const char* name, const char* meaning, int a, bool ticked) {
        search::FormulaListRow r;
        r.cells[search::FlCode] = QString::fromUtf8(code);
        r.cells[search::FlNames] = QString::fromUtf8(name);
        r.cells[search::FlMean] = QString::fromUtf8(meaning);
        r.cells[search::FlA] = QString::number(a);
        r.cells[search::FlB] = QStringLiteral("-1");
        r.cells[search::FlC] = QStringLiteral("-1");
        r.checked = ticked;
        return r;
    };
    search::FormulaListUpdate u;
    u.rows = std::vector<search::FormulaListRow>{formula("SU", "อาทิตย์", "ความหมาย\r\nต่อ", engine::SU, false),
                                                 formula("MO", "จันทร์", "ใจ", engine::MO, false)};
    page->ApplyListUpdate(u);

    // Nothing ticked: the pane keeps its text.
    pane->setPlainText(QStringLiteral("old"));
    page->cmdSearch_Click(7);
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("old"));

    search::FormulaListUpdate tick;
    tick.updates = {{1, true, {}}};
    page->ApplyListUpdate(tick);
    const int modeBefore = main().state().DirectionMode;
    page->cmdSearch_Click(7);
    // The summary of the Moon alone: no circuit mark, so an empty line, then its name and meaning.
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("\nจันทร์ : ใจ\n\n"));
    EXPECT_EQ(main().state().DirectionMode, modeBefore);
}

// The sensitive-point box: for a midpoint the meaning listing opens with the first
// factor's name and the sensitive points A+B-C above a separator line.
TEST_F(HitListButtons, SensitivePointBoxOpensTheMidpointsListing) {
    QCheckBox* box = listingsui::AttachListingBoxes(main());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(listingsui::AttachListingBoxes(main()), box) << "made once";
    EXPECT_EQ(box->toolTip(), QStringLiteral("ในหน้าแสดงข้อมูล แสดงเป็นจุดอิทธิพล"));
    searchui::HitListPanel* panel = main().part<searchui::HitListPanel>();
    const auto& chart = main().state();
    panel->ShowPointHits(1, engine::SU, engine::MO, engine::MO, chart.MidpointTable[0][engine::SU][engine::MO], 0);
    ASSERT_EQ(panel->state.SelectedFactors[1], engine::MO);
    auto* meanings = panel->Toolbar2->findChild<QAction*>(QStringLiteral("Toolbar2(4)"));
    ASSERT_NE(meanings, nullptr);
    QTextEdit* pane = listingsui::ReportPane(main());
    const QString sun = engine::Names().FactorNames[0][engine::SU];
    const QString separator = QStringLiteral("\n") + QString(85, QLatin1Char('-')) + QStringLiteral("\n");

    meanings->trigger();
    EXPECT_TRUE(pane->toPlainText().startsWith(sun + QStringLiteral("/"))) << pane->toPlainText().toStdString();
    EXPECT_FALSE(pane->toPlainText().contains(separator));
    box->setChecked(true);
    meanings->trigger();
    EXPECT_TRUE(pane->toPlainText().startsWith(sun + QStringLiteral("\n"))) << pane->toPlainText().toStdString();
    EXPECT_TRUE(pane->toPlainText().contains(separator));
}
