// The copy of the point hit list handed to the midpoint zoom window: boxes, rows,
// the zoom factors and the zoom window's colours.
#include "search/midpointzoom.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

// Fills just the four cells given; no colour is set here, so any colour a test expects must be
// worked out from the factor codes, the position text and the orb text.
HitRow Row(const QString& i, const QString& j, const QString& position, const QString& orb) {
    HitRow r;
    r.cells[ColI] = i;
    r.cells[ColJ] = j;
    r.cells[ColPosition] = position;
    r.cells[ColOrb] = orb;
    return r;
}

TEST(MidpointZoom, RowColours) {
    struct Case {
        const char* what;
        HitRow row;
        // The notation colour counts personal codes in the pair: 3 and 4 give red, 3 and 9 blue, 9
        // and 10 none. The orb colour ignores the sign, and a position text such as 67.5 selects
        // tighter limits: 0.15 is red on an ordinary row but blue there.
        int32_t notation, orb;
    } cases[] = {
        {"two personal points, exact", Row("3", "4", "12.34", "0.00"), kColourRed, kColourRed},
        {"one personal point, 0.15 on an ordinary row", Row("3", "9", "12.34", "-0.15"), kColourBlue, kColourRed},
        {"0.15 where the angle of the 22.5 family shows", Row("9", "10", "67.5", "0.15"), kColourDefault, kColourBlue},
        {"0.1 on such a row", Row("9", "10", "22.5", "-0.10"), kColourDefault, kColourRed},
        {"0.3 on an ordinary row", Row("0", "5", "1.05", "0.30"), kColourRed, kColourBlue},
        {"0.21 on such a row: no colour", Row("6", "6", "112.5", "0.21"), kColourDefault, kColourDefault},
        {"0.31: no colour", Row("13", "101", "5.00", "0.31"), kColourDefault, kColourDefault},
        {"a user point code is no personal point", Row("101", "2", "5.00", ""), kColourBlue, kColourDefault},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomNotationColour(c.row), c.notation) << c.what;
        EXPECT_EQ(ZoomOrbColour(c.row), c.orb) << c.what;
    }
}

TEST(MidpointZoom, CopiesBoxesRowsAndFactors) {
    HitListState list;
    // Each box gets its own text, so a box copied to the wrong slot shows up by name.
    for (int i = 0; i < 14; ++i) list.zavIzidado[size_t(i)] = QStringLiteral("box%1").arg(i);
    list.SelectedFactors = {4, 4, 4};   // a single factor's list
    std::vector<HitRow> rows(2);
    for (int k = 0; k < kHitColumns; ++k) rows[0].cells[size_t(k)] = QStringLiteral("c%1").arg(k);
    // Set on the source so that the unchecked copy below proves the tick is not carried over.
    rows[0].checked = true;
    rows[0].orbBold = true;
    rows[1] = Row("1", "2", "3.00", "0.05");

    MidpointZoomState s;
    const ZoomList z = FillMidpointZoom(s, list, rows);
    EXPECT_EQ(s.ZoomFactors, (std::array<int16_t, 3>{4, 4, 4}));
    // Slot 3 takes box 9, not box 3, and the last slot stays empty.
    EXPECT_EQ(z.zavIzidado, (std::array<QString, 6>{"box0", "box1", "box2", "box9", "box4", ""}));
    ASSERT_EQ(z.rows.size(), 2u);
    EXPECT_TRUE(z.rows[0].cells[0].isEmpty()) << "the row text stays empty";
    for (int k = 1; k < kHitColumns; ++k) EXPECT_EQ(z.rows[0].cells[size_t(k)], rows[0].cells[size_t(k)]) << k;
    EXPECT_FALSE(z.rows[0].checked);
    // 1 and 2 are both personal and 0.05 is a close orb, so filling the list must have coloured
    // this row itself.
    EXPECT_EQ(z.rows[1].notationColour, kColourRed);
    EXPECT_EQ(z.rows[1].orbColour, kColourRed);

    // Codes that are no chart factor are handed as none (23).
    list.SelectedFactors = {3, 101, -1};
    // Runs on the state already holding 4, 4, 4, so all three slots must be overwritten.
    TakeZoomFactors(s, list);
    EXPECT_EQ(s.ZoomFactors, (std::array<int16_t, 3>{3, 23, 23}));
}

}  // namespace
