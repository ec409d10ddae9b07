// The main picture list proposes the pair of a clicked single-factor row to the pair
// analysis window: written into its pair boxes and glyphs while it is open, without a
// new analysis; nothing happens while it is closed.
#include "analysis/ui/frmbirthanalysis.h"

#include "engine/nametables.h"
#include "search/hitlist.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/picturedisplay.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <algorithm>

using analysisui::frmBirthAnalysis;

namespace {

class PairProposalWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterBirthAnalysisWindow(tools());
        Start();
    }
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    frmBirthAnalysis* window() { return tools().WindowAs<frmBirthAnalysis>(shell::windows::frmBirthAnalysis); }
    frmBirthAnalysis* open() {
        auto* menus = main().part<shellui::MainMenus>();
        if (!menus) return nullptr;
        menus->RefreshItems();
        menus->Click(QStringLiteral("mnuAnalysis"), 3);
        return window();
    }
    // Clicks a row of the main picture list as the user does.
    void clickRow(int row) {
        QTreeView* list = panel().revAzideve;
        if (list->height() < 200) list->resize(list->width(), 300);
        list->scrollTo(list->model()->index(row, search::ColNotation));
        const QRect cell = list->visualRect(list->model()->index(row, search::ColNotation));
        ASSERT_TRUE(list->viewport()->rect().contains(cell.center())) << row;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The first row of two chart factors (a midpoint on the point) other than the
    // pair the window analyses at opening (0 and 1), so that a proposal shows.
    int firstPairRow() {
        const auto& rows = panel().model->rows();
        for (int i = 0; i < int(rows.size()); ++i) {
            const auto& c = rows[size_t(i)].cells;
            const int a = c[search::ColI].toInt(), b = c[search::ColJ].toInt();
            if (a == b || a >= 23 || b >= 23 || c[search::ColStarType] != QLatin1String("0")) continue;
            if (std::min(a, b) == 0 && std::max(a, b) == 1) continue;
            return i;
        }
        return -1;
    }
    std::pair<int, int> rowPair(int row) {
        const auto& c = panel().model->rows()[size_t(row)].cells;
        return {c[search::ColI].toInt(), c[search::ColJ].toInt()};
    }
};

}  // namespace

TEST_F(PairProposalWindow, AClickedRowProposesItsPairToTheOpenWindowOnly) {
    auto* display = main().part<searchui::PictureDisplay>();
    ASSERT_NE(display, nullptr);
    QSignalSpy proposed(display, &searchui::PictureDisplay::pairProposed);
    // The single-factor list of the radix Sun.
    panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, main().state().ChartPositions[0][engine::SU], 0);
    const int row = firstPairRow();
    ASSERT_GE(row, 0);
    const auto [a, b] = rowPair(row);

    // Closed: the proposal goes nowhere, no window is made.
    clickRow(row);
    ASSERT_EQ(proposed.count(), 1);
    EXPECT_EQ(proposed.at(0), (QList<QVariant>{a, b}));
    EXPECT_EQ(window(), nullptr);

    // Open: the pair boxes and glyphs take the pair; the list and its caption stay
    // those of the pair analysed at opening (AR and MC).
    frmBirthAnalysis* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->txtStar[6]->text(), QStringLiteral("0"));
    ASSERT_EQ(w->txtStar[7]->text(), QStringLiteral("1"));
    const QString caption = w->Label1->text();
    const size_t listed = w->rows().size();
    clickRow(row);
    EXPECT_EQ(w->txtStar[6]->text(), QString::number(a));
    EXPECT_EQ(w->txtStar[7]->text(), QString::number(b));
    const auto& glyphs = engine::Names().FactorGlyphs;
    EXPECT_EQ(w->imgStar[0]->text(), glyphs[size_t(a)]);
    EXPECT_EQ(w->imgStar[1]->text(), glyphs[size_t(b)]);
    EXPECT_EQ(w->Label1->text(), caption) << "no analysis ran";
    EXPECT_EQ(w->rows().size(), listed);

    // Its own analysis then works on the proposed pair.
    w->AnalysePair();
    EXPECT_NE(w->Label1->text(), caption);

    // A point list (mode 1) proposes nothing: the boxes keep the pair.
    proposed.clear();
    w->SetPair(engine::SU, engine::MO);
    panel().ShowPointHits(1, engine::SU, engine::MO, 0, main().state().MidpointTable[0][engine::SU][engine::MO], 0);
    if (panel().model->rows().empty()) GTEST_SKIP() << "no rows on the midpoint";
    clickRow(0);
    EXPECT_EQ(proposed.count(), 0);
    EXPECT_EQ(w->txtStar[6]->text(), QString::number(engine::SU));
    EXPECT_EQ(w->txtStar[7]->text(), QString::number(engine::MO));
}
