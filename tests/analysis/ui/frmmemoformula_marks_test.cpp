// The temporary formula table's data list on the main wheel: a press on a row marks
// its factors and picture in the ring of the pressed button while the mouse button is
// held; the release takes the marks away. Positions are set by hand so the midpoint
// and the picture point are plain sums.
#include "analysis/ui/frmmemoformula.h"

#include "search/ui/formulasearchpage.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "known_chart.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <vector>

using analysisui::frmMemoFormula;

namespace {

// One wheel command as the window gave it.
struct Mark {
    char kind;    // 'g' glyph circle, 'p' point circle, 'l' picture line, 'h' hide
    int index;    // circle or line
    int ring;
    int factor;   // glyph circles
    engine::Angle a, b;
    bool operator==(const Mark&) const = default;
};

class MarkLog : public testsupport::WheelSpy {
public:
    explicit MarkLog(shellui::divAdudozu& w) : WheelSpy(w, [](int) {}) {}
    void HighlightGlyph(int factor, int ring, int marker, bool) override {
        marks.push_back({'g', marker, ring, factor, 0, 0});
    }
    void MarkPicturePointOnRing(engine::Angle p, int marker, int ring) override {
        marks.push_back({'p', marker, ring, -1, p, 0});
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        marks.push_back({'l', line, ring, -1, a, b});
    }
    void HideMarkers() override { marks.push_back({'h', 0, 0, -1, 0, 0}); }
    std::vector<Mark> marks;
};

class MemoDataMarks : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterMemoFormulaWindow(tools());
        testsupport::EnterKnownRadix(main());
    }
    frmMemoFormula* Open() {
        main().part<shellui::MainMenus>()->Click(QStringLiteral("mnuHelp"), 13);
        return tools().WindowAs<frmMemoFormula>(shell::windows::frmMemoFormula);
    }
    // The main formula list's checked rows dropped onto the data list.
    void DropRows(frmMemoFormula* w, const std::vector<std::array<int, 3>>& factors) {
        auto* page = main().part<searchui::FormulaSearchPage>();
        std::vector<search::FormulaListRow> rows;
        for (const auto& f : factors) {
            search::FormulaListRow r;
            r.cells[2] = QStringLiteral("X");
            for (int k = 0; k < 3; ++k) r.cells[size_t(6 + k)] = QString::number(f[size_t(k)]);
            r.checked = true;
            rows.push_back(r);
        }
        page->model->setRows(rows);
        w->lvwData_DragDrop(page->Frame2DragPayload());
    }
    QPoint RowCentre(frmMemoFormula* w, int row) {
        return w->lvwData->visualItemRect(w->lvwData->topLevelItem(row)).center();
    }
};

TEST_F(MemoDataMarks, APressMarksTheRowInThePressedRingUntilTheRelease) {
    // Bound before the window is made: a window keeps the wheel's roles it was made with.
    MarkLog wheel(main());
    frmMemoFormula* w = Open();
    ASSERT_NE(w, nullptr);
    // Transit MO 100000, SA 300000, JU 50000: MO/SA 200000, MO+SA-JU 350000.
    auto& transit = main().state().ChartPositions[1];
    transit[4] = 100000;
    transit[10] = 300000;
    transit[9] = 50000;
    DropRows(w, {{4, 10, 9}, {4, 10, -1}, {9, -1, -1}});
    ASSERT_EQ(w->lvwData->topLevelItemCount(), 3);
    w->Toolbar2Buttons[3]->trigger();   // the transit ring
    w->show();
    wheel.marks.clear();

    struct Case {
        int row;
        std::vector<Mark> press;
    } cases[] = {
        {0,
         {{'g', 0, 1, 4, 0, 0}, {'g', 1, 1, 10, 0, 0}, {'g', 3, 1, 9, 0, 0}, {'p', 2, 1, -1, 350000, 0},
          {'p', 5, 1, -1, 200000, 0}, {'l', 6, 1, -1, 100000, 300000}, {'l', 7, 1, -1, 100000, 200000},
          {'l', 8, 1, -1, 300000, 200000}, {'l', 9, 1, -1, 50000, 200000}, {'l', 10, 1, -1, 350000, 200000}}},
        // A midpoint hides circles 2 and 3 and lines 9 and 10 first.
        {1,
         {{'h', 0, 0, -1, 0, 0}, {'g', 0, 1, 4, 0, 0}, {'g', 1, 1, 10, 0, 0}, {'p', 5, 1, -1, 200000, 0},
          {'l', 6, 1, -1, 100000, 300000}, {'l', 7, 1, -1, 100000, 200000}, {'l', 8, 1, -1, 300000, 200000}}},
        // A single factor: circle 0 alone.
        {2, {{'h', 0, 0, -1, 0, 0}, {'g', 0, 1, 9, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        wheel.marks.clear();
        QTest::mousePress(w->lvwData->viewport(), Qt::LeftButton, {}, RowCentre(w, c.row));
        EXPECT_EQ(wheel.marks, c.press);
        wheel.marks.clear();
        QTest::mouseRelease(w->lvwData->viewport(), Qt::LeftButton, {}, RowCentre(w, c.row));
        ASSERT_EQ(wheel.marks.size(), 1u);
        EXPECT_EQ(wheel.marks[0].kind, 'h');
    }

    // The radix button marks in ring 0.
    w->Toolbar2Buttons[1]->trigger();
    wheel.marks.clear();
    w->lvwData_ItemClick(2);
    ASSERT_FALSE(wheel.marks.empty());
    EXPECT_EQ(wheel.marks.back(), (Mark{'g', 0, 0, 9, 0, 0}));

    // A row outside the list and a row with a factor outside the tables mark nothing.
    wheel.marks.clear();
    w->lvwData_ItemClick(7);
    DropRows(w, {{40, 10, -1}});
    w->lvwData_ItemClick(0);
    EXPECT_TRUE(wheel.marks.empty());
}

}  // namespace
