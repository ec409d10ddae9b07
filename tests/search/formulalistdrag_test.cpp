// The formula list's drag handle Frame2: what its payload carries (the column widths,
// then the checked rows in order) and which payloads read as one.
#include <gtest/gtest.h>

#include "search/formulalistdrag.h"
#include "shell/windownames.h"

#include <functional>

using namespace search;

namespace {

FormulaListRow Row(const char* code, int a, int b, int c, bool checked) {
    FormulaListRow r;
    r.cells[FlCode] = QString::fromLatin1(code);
    r.cells[FlA] = QString::number(a);
    r.cells[FlB] = QString::number(b);
    r.cells[FlC] = QString::number(c);
    r.cells[FlSort] = QStringLiteral("k") + QString::fromLatin1(code);
    r.checked = checked;
    return r;
}

shell::ControlPayload Handle() {
    shell::ControlPayload p;
    p.window = QString(shell::windows::divAdudozu);
    p.control = QStringLiteral("Frame2");
    return p;
}

std::array<int, kFormulaColumns> Widths() {
    std::array<int, kFormulaColumns> w{};
    for (int c = 0; c < kFormulaColumns; ++c) w[size_t(c)] = 100 * c;
    w[FlHitR] = 300;
    w[FlHitV] = 0;
    w[FlHitT] = 280;
    return w;
}

}  // namespace

TEST(FormulaListDrag, CarriesTheWidthsAndTheCheckedRowsInOrder) {
    shell::ControlPayload p = Handle();
    SetFormulaListDrag(p, Widths(), {Row("SU/MO", 3, 4, -1, true), Row("JU", 9, -1, -1, false),
                                      Row("SA+MA-AR", 10, 7, 0, true)});
    EXPECT_EQ(p.kind, shell::DragKind::RowCells);
    const auto drag = FormulaListDragOf(p);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->widths, Widths());
    ASSERT_EQ(drag->rows.size(), 2u) << "the unchecked row stays behind";
    EXPECT_EQ(drag->rows[0].cells, Row("SU/MO", 3, 4, -1, true).cells);
    EXPECT_EQ(drag->rows[1].cells, Row("SA+MA-AR", 10, 7, 0, true).cells);
    EXPECT_EQ(drag->rows[1].c(), 0);

    // Nothing checked still carries the widths: a target empties its list.
    shell::ControlPayload none = Handle();
    SetFormulaListDrag(none, Widths(), {Row("JU", 9, -1, -1, false)});
    const auto empty = FormulaListDragOf(none);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->rows.empty());
}

TEST(FormulaListDrag, OnlyTheMainWindowsHandleWithWholeWidthsReadsAsOne) {
    shell::ControlPayload good = Handle();
    SetFormulaListDrag(good, Widths(), {Row("SU/MO", 3, 4, -1, true)});
    ASSERT_TRUE(FormulaListDragOf(good));

    struct Case {
        const char* what;
        std::function<void(shell::ControlPayload&)> spoil;
    } cases[] = {
        {"another window's Frame2", [](auto& p) { p.window = QStringLiteral("frmMidpoint"); }},
        {"another control of the main window", [](auto& p) { p.control = QStringLiteral("lvwData"); }},
        {"a width that is no number", [](auto& p) { p.cells[FlHitR] = QStringLiteral("wide"); }},
        {"a negative width", [](auto& p) { p.cells[FlHitT] = QStringLiteral("-15"); }},
        {"not rows", [](auto& p) { p.kind = shell::DragKind::FormulaSet; }},
        {"a widths row cut short", [](auto& p) {
             p.text = QStringLiteral("5");
             p.cells = p.cells.mid(0, 5);
         }},
    };
    for (const Case& c : cases) {
        shell::ControlPayload p = good;
        c.spoil(p);
        EXPECT_FALSE(FormulaListDragOf(p)) << c.what;
    }
}
