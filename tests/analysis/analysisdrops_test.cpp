// What the analysis windows take from a drop's payload: the pair glyphs' factor and
// picture-point drops, the options window's formula set, and the formula list's rows
// as the temporary formula table reads them.
#include <gtest/gtest.h>

#include "analysis/analysisdrops.h"
#include "engine/chartstate.h"
#include "shell/windownames.h"

#include <array>
#include <utility>

using namespace analysis;

namespace {

shell::ControlPayload From(QLatin1StringView window, const char* control, int index,
                           shell::DragKind kind = shell::DragKind::Control, QStringList cells = {}) {
    shell::ControlPayload p;
    p.window = QString(window);
    p.control = QString::fromLatin1(control);
    p.index = index;
    p.kind = kind;
    p.cells = std::move(cells);
    return p;
}

}  // namespace

TEST(PairGlyphDrop, FactorGlyphsGiveOneFactorPicturePointsBothAndAnythingElseNothing) {
    using shell::DragKind;
    const auto main = shell::windows::divAdudozu;
    struct Case {
        const char* what;
        shell::ControlPayload payload;
        bool taken, both;
        int factor, a, b;
    } cases[] = {
        {"radix glyph", From(main, "imgStarR", engine::SU), true, false, engine::SU, -1, -1},
        {"transit glyph", From(main, "imgStarT", engine::JU), true, false, engine::JU, -1, -1},
        {"directed Vertex", From(main, "imgStarV", 22), true, false, 22, -1, -1},
        {"radix point", From(main, "imgStarUra", 0, DragKind::Factors, {"3", "4"}), true, true, -1, 3, 4},
        {"transit picture, three members", From(main, "imgStarUraT", 1, DragKind::Factors, {"9", "10", "0"}), true,
         true, -1, 9, 10},
        {"directed point", From(main, "imgStarUraV", 0, DragKind::Factors, {" 1", "2 "}), true, true, -1, 1, 2},
        {"glyph index past the factors", From(main, "imgStarT", 23), false, false, -1, -1, -1},
        {"glyph without an index", From(main, "imgStarR", -1), false, false, -1, -1, -1},
        {"point without its factors", From(main, "imgStarUra", 0), false, false, -1, -1, -1},
        {"point with one factor", From(main, "imgStarUra", 0, DragKind::Factors, {"3"}), false, false, -1, -1, -1},
        {"point with a factor past the table", From(main, "imgStarUraT", 0, DragKind::Factors, {"3", "23"}), false, false, -1, -1, -1},
        {"point with a text for a factor", From(main, "imgStarUra", 0, DragKind::Factors, {"SU", "4"}), false, false, -1, -1, -1},
        {"cells of another kind", From(main, "imgStarUra", 0, DragKind::RowCells, {"3", "4"}), false, false, -1, -1, -1},
        {"a dial's glyph of the same name", From(shell::windows::frmDialHarmonic, "imgStarR", 3), false, false, -1, -1, -1},
        {"the cross-ring midpoint", From(main, "imgStarUraVR", 0, DragKind::Factors, {"3", "4"}), false, false, -1, -1, -1},
        {"a user point", From(main, "imgStarO", 3), false, false, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const auto drop = PairGlyphDropOf(c.payload);
        ASSERT_EQ(drop.has_value(), c.taken) << c.what;
        if (!drop) continue;
        EXPECT_EQ(drop->bothFactors, c.both) << c.what;
        if (c.both) {
            EXPECT_EQ(std::pair(drop->a, drop->b), std::pair(c.a, c.b)) << c.what;
        } else {
            EXPECT_EQ(drop->factor, c.factor) << c.what;
        }
    }
}

TEST(OptionSetDrop, TheNineFormulasOfTheOptionsWindowsSetLabelOnly) {
    const QStringList ten = {"SUr/MOr", "", "MCr", "d", "e", "f", "g", "h", "i", "tenth"};
    auto label = From(shell::windows::frmOption, "lblFormula", -1, shell::DragKind::FormulaSet, ten);
    label.text = QStringLiteral("ชุด");
    const auto formulas = OptionSetFormulasOf(label);
    ASSERT_TRUE(formulas);
    EXPECT_EQ(*formulas, ten.mid(0, 9));

    auto dial = label;
    dial.window = QString(shell::windows::frmDialHarmonic);
    EXPECT_FALSE(OptionSetFormulasOf(dial));
    auto bare = label;
    bare.kind = shell::DragKind::Control;
    EXPECT_FALSE(OptionSetFormulasOf(bare));
}

// The rows of Frame2 as the formula table and the data list take them: factors from
// Code1..Code3, the data list's widths from R (column 11) and T (column 13), never V.
TEST(FormulaListRowsDrop, FactorsAndDataListWidthsFromTheHandlesPayload) {
    search::FormulaListDrag drag;
    drag.widths[search::FlHitR] = 300;
    drag.widths[search::FlHitV] = 999;
    drag.widths[search::FlHitT] = 0;
    search::FormulaListRow row;
    for (int c = 0; c < search::kFormulaColumns; ++c) row.cells[size_t(c)] = QStringLiteral("s%1").arg(c);
    row.cells[search::FlA] = QStringLiteral("3");
    row.cells[search::FlB] = QStringLiteral("10");
    row.cells[search::FlC] = QStringLiteral("-1");
    drag.rows = {row};
    row.cells[search::FlB] = QStringLiteral("x");
    drag.rows.push_back(row);

    const std::vector<MainListRow> factors = MainListRowsOf(drag);
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_EQ((std::array{factors[0].a, factors[0].b, factors[0].c}), (std::array{3, 10, -1}));
    EXPECT_EQ((std::array{factors[1].a, factors[1].b, factors[1].c}), (std::array{3, -1, -1}));

    struct Case { int r, t, meaning; std::array<int, 3> rings; } cases[] = {
        {0, 0, 1990, {0, 0, 0}}, {300, 0, 1675, {300, 0, 0}}, {0, 280, 1695, {0, 0, 280}}, {300, 280, 1075, {300, 300, 300}},
    };
    for (const Case& c : cases) {
        drag.widths[search::FlHitR] = c.r;
        drag.widths[search::FlHitT] = c.t;
        const DataListDrop drop = DataListDropOf(drag);
        EXPECT_EQ(drop.widths.meaning, c.meaning) << c.r << " / " << c.t;
        EXPECT_EQ(drop.widths.rings, c.rings) << c.r << " / " << c.t;
    }
    const DataListDrop drop = DataListDropOf(drag);
    ASSERT_EQ(drop.rows.size(), 2u);
    EXPECT_TRUE(drop.rows[0][0].isEmpty()) << "the row text is not copied";
    EXPECT_EQ(drop.rows[0][1], QStringLiteral("s1"));
    EXPECT_EQ(drop.rows[0][17], QStringLiteral("s17"));
}
