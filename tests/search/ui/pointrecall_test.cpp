// A formula-list row recalls its point on the wheel: a three-factor row ends with
// the ring's picture glyph double-clicked, so the hit list stands on A+B-C; a pair
// row on the midpoint; a single factor on the factor itself.
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QComboBox>
#include <cstdlib>

using namespace testsupport;

namespace {

constexpr int32_t kCircle = 1296000;

class PointRecallWindow : public WindowFixture {
protected:
    searchui::FormulaSearchPage& page() { return *main().part<searchui::FormulaSearchPage>(); }
    search::HitListState& hits() { return main().part<searchui::HitListPanel>()->state; }
    int32_t pos(int ring, int f) { return int32_t(main().state().ChartPositions[size_t(ring)][size_t(f)]); }
    int rowOf(const QString& code) {
        const auto& rows = page().Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].cells[search::FlCode] == code) return int(i);
        return -1;
    }
};

}  // namespace

TEST_F(PointRecallWindow, RowsRecallTheirPointsInTheListsRing) {
    WindowDriver d(&main());
    const formula::FormulaState& f = main().part<wheel::MainWheelLink>()->formulaState;
    wheel::WheelState& w = main().part<wheel::ChartPicture>()->wheelState();
    wheel::WheelContext c = main().part<wheel::ChartPicture>()->context();
    page().cboFormula->setCurrentIndex(0);
    page().cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(5);   // MO as B
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
    ASSERT_GE(rowOf(QStringLiteral("SU+MO-AR")), 0);

    // A click recalls (CheckAuto): the radix picture SU+MO-AR on formula glyph 1.
    page().lvwData_ItemClick(rowOf(QStringLiteral("SU+MO-AR")));
    const int32_t picture = (pos(0, 3) + pos(0, 4) - pos(0, 0) + 2 * kCircle) % kCircle;
    EXPECT_EQ(f.ComposedPointValues[0][1][2], picture);
    EXPECT_TRUE(wheel::GlyphShown(c.view, c.w, wheel::SetUra, 1));
    EXPECT_EQ(hits().HitListRequest[0], 2);

    // The pair SU/MO: their midpoint on formula glyph 0, the focus on that glyph.
    page().lvwData_ItemClick(rowOf(QStringLiteral("SU/MO")));
    ASSERT_LT(std::abs(pos(0, 3) - pos(0, 4)), kCircle / 2);
    // A half second rounds to the even second.
    const int32_t sum = pos(0, 3) + pos(0, 4);
    const int32_t mid = sum / 2 + ((sum % 2 != 0 && (sum / 2) % 2 != 0) ? 1 : 0);
    EXPECT_EQ(f.ComposedPointValues[0][0][2], mid);
    EXPECT_EQ(w.FocusPoint, (std::array<int, 2>{0, wheel::SetUra}));

    // In the transit ring (Toolbar7 button 3) the same row composes transit factors.
    page().Toolbar7Buttons[3]->trigger();
    page().lvwData_ItemClick(rowOf(QStringLiteral("SU+MO-AR")));
    const int32_t transit = (pos(1, 3) + pos(1, 4) - pos(1, 0) + 2 * kCircle) % kCircle;
    EXPECT_EQ(f.ComposedPointValues[1][1][2], transit);

    // A single factor focuses its own glyph in the ring.
    page().Toolbar7Buttons[1]->trigger();
    page().RecallPoint(0, 6, 6, 0, 0);
    EXPECT_EQ(w.FocusPoint, (std::array<int, 2>{6, wheel::SetR}));
}
