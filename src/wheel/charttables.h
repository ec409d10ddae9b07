#pragma once
// The chart tables beside the wheel: the degree grid and the sign grid of the
// factor positions by ring, the declination list and the distribution panel
// (quadrants, hemispheres, elements, qualities, polarity, house kinds), and the
// planets-in-signs report. Plain cells and texts; the widgets copy them.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace wheel {

struct DeclinationRow {
    std::array<QString, 7> sub;   // sub-items 1..6 (0 is the row text, empty)
};

// The order of the declination list that a header click chose: the sub-item whose
// text sorts the rows (4 the factor number, 5 the radix and 6 the transit
// declination, zero-padded sizes; 0 while the rows stand in factor order) and the
// direction. Every relisting keeps it.
struct DeclinationOrder {
    int key = 0;
    bool descending = false;
};

struct ChartTables {
    // flxStar(0) degrees, flxStar(1) signs: rows 0..21, columns 0..6.
    std::array<std::array<std::array<QString, 7>, 22>, 2> flxStar{};
    // SignSplit: sign, degree within the sign and minute by ring 0..2 and factor.
    struct SignParts { int sign = 0, degree = 0, minute = 0; };
    std::array<std::array<SignParts, engine::kFactorCount>, 3> SignSplit{};
    std::vector<DeclinationRow> lvwDeclination;
    DeclinationOrder declinationOrder;
    std::array<std::array<int, 4>, 8> DistributionCounts{};
    std::array<QString, 56> lblRectangle{};
    bool CheckTransNep = false;   // count the hypothetical planets too
    bool tablesPageShown = false; // SSTab2 shows tab 4: declinations and counts refresh
};

// Grid column of a ring (1 radix, 5 transit, 3 directed); 0 for any other ring.
int GridColumn(int ring);
// Fills one ring's cells of grid 0 or 1 (any other grid fills nothing); while the
// tables page is shown also the declination list and the distribution panel.
void FillStarGrid(const engine::ChartState& chart, ChartTables& t, int grid, int ring);
// Fills one ring's cells of both grids and, while the tables page is shown, the
// declination list and the distribution panel once: what FillStarGrid for grids 0, 1
// and 2 in turn leaves (the list and the panel are written from the chart and the
// transit cell of the sign grid alone), without writing the list three times.
void FillRingTables(const engine::ChartState& chart, ChartTables& t, int ring);
// Ring 0, 1 (transit against the radix axes) or 2 (transit against its own axes).
void ListDeclinations(const engine::ChartState& chart, ChartTables& t, int ring);
// A click on the declination list's column 1 (glyph), 2 ("Radix") or 3
// ("Transit"): the rows sort by that column's key, in the direction opposite to the
// last one (the first click gives the descending order). Any other column does nothing.
void ClickDeclinationColumn(ChartTables& t, int column);
// Empties the transit and directed columns (3..6) of rows 0..21 of both grids. The
// declination list and the counts, shown on the tables page, follow the grids at once
// (ListDeclinations of rings 1 and 2): no transit declination or transit count stays
// from a transit the grids no longer show.
void BlankRingColumns(const engine::ChartState& chart, ChartTables& t);
// After the directed ring's cells are filled: its heading row takes the
// directions' headings (view.flxStarDirectedHeading), and while the directions
// stand cleared the directed cells (columns 3 and 4 of rows 0..21 of both grids)
// are emptied, so no arc of a former chart stays in the column.
void SetDirectedColumn(const engine::ChartView& view, ChartTables& t);

// The position labels of an entered grid row (row r is factor r, 1..21):
// lblTransit(2) the radix position with seconds; lblTransit(0) the transit one, or
// "ดวงจร" while the sign grid shows no transit (its cell at row 1, column 5 empty).
// A row outside 1..21 gives two empty texts.
struct EnteredPositions {
    QString radix;     // lblTransit(2)
    QString transit;   // lblTransit(0)
};
EnteredPositions EnteredRowPositions(const engine::ChartState& chart, const ChartTables& t, int row);

// Quadrant 0..3 of a position against MC and AS (0: MC to AS, houses 10 to 12).
int QuadrantOf(engine::Angle p, engine::Angle mc, engine::Angle as);
// House 1..12 of a position among twelve house starts (index 1..12).
int HouseIndexOf(engine::Angle p, const std::array<engine::Angle, 14>& starts);

// The 30-degree sector 1..12 of a factor counted from the house-1 start given.
int SignFromAscendant(const engine::ChartState& chart, int factor, int ring, engine::Angle houseOneStart);
// The house 1..12 of a factor's position among the houses of the cusp ring.
int HouseOfPlanet(const engine::ChartState& chart, int factor, int ring, int cuspRing);
// The same count among the house starts given (index 1..12).
int HouseOfPlanet(const engine::ChartState& chart, int factor, int ring, const std::array<engine::Angle, 14>& starts);

// The planets of a ring in their signs with their interpretation, as report text.
// The lookup gives the text of a (factor code, sign code) pair; empty for none.
QString PlanetsInSignsText(const engine::ChartState& chart, int ring,
                           const std::function<QString(int, int)>& lookupPair);

}  // namespace wheel
