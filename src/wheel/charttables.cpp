/*
 * Writes chart positions into the cells of two grids, lists and sorts the declinations, and counts
 * how the factors spread over quadrants, houses and signs. FillStarGrid and FillRingTables check
 * the ring, write its cells and then relist through FillDeclinations, which works only while the
 * tables page is shown. ListDeclinations learns whether a transit is on show from one cell of the
 * sign grid, so the cells must be filled or blanked before it runs. The remaining functions answer
 * single questions about a position or build report text from the same chart.
 */
#include "wheel/charttables.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <algorithm>

namespace wheel {

namespace {
using engine::Angle;

// Positions reduced into 0..1295999: a stored 360 degrees reads as 0 Aries, as
// everywhere else in the program.
Angle Reduced(Angle a) {
    // The remainder keeps the sign of its left operand, so -3600 stays -3600 and needs the full
    // circle added to become 1292400.
    Angle r = a % engine::kFullCircle;
    return r < 0 ? r + engine::kFullCircle : r;
}

QString SevenDigits(Angle v) { return engine::PaddedMagnitude(v, 7); }

// No flag records a transit: the text in row 1, column 5 of the sign grid is the sign of it.
// Filling grid 0 alone therefore does not make a transit count as shown.
bool TransitShown(const ChartTables& t) { return !t.flxStar[1][1][5].isEmpty(); }

void SetLabel(ChartTables& t, int i, int v) {
    if (i >= 0 && i < int(t.lblRectangle.size())) t.lblRectangle[size_t(i)] = QString::number(v);
}
}  // namespace

int GridColumn(int ring) {
    // Each ring owns two neighbouring columns, the position here and its motion flag in the next
    // one. Column 0 belongs to no ring, so 0 can stand for a ring without cells.
    switch (ring) {
    case 0: return 1;
    case 1: return 5;
    case 2: return 3;
    default: return 0;
    }
}


void SetDirectedColumn(const engine::ChartView& view, ChartTables& t) {
    const int c = GridColumn(2);
    for (size_t g = 0; g < t.flxStar.size(); ++g) {
        auto& grid = t.flxStar[g];
        // The heading is written first, but the clearing loop below also runs over row 0, so a
        // cleared state leaves the whole column pair empty, heading included.
        grid[0][size_t(c)] = view.DirectionsCleared ? QString() : view.flxStarDirectedHeading[g];
        if (!view.DirectionsCleared) continue;
        for (auto& row : grid) {
            row[size_t(c)].clear();
            row[size_t(c + 1)].clear();
        }
    }
}

namespace {
// Whether a ring has cells in the grids: a ring with a column, and the directed ring
// only once it has its angles.
bool RingHasCells(const engine::ChartState& chart, int ring) {
    if (GridColumn(ring) == 0) return false;
    // The directed ring counts as not computed only while factors 1 and 2 both stand at exactly 0.
    // The column test above has already turned away ring numbers that would index outside the
    // chart arrays.
    return !(ring == 2 && chart.ChartPositions[2][1] == 0 && chart.ChartPositions[2][2] == 0);
}

void FillGridCells(const engine::ChartState& chart, ChartTables& t, int grid, int ring) {
    const int c = GridColumn(ring);
    for (int k = 1; k <= 21; ++k) {
        const Angle pos = Reduced(chart.ChartPositions[size_t(ring)][size_t(k)]);
        auto& row = t.flxStar[size_t(grid)][size_t(k)];
        if (grid == 0) {
            row[size_t(c)] = engine::FormatDegMin(pos);
        } else {
            // Position 200000 gives sign 1; its 3333 whole minutes leave 1533 within the sign, so
            // degree 25 and minute 33. The remaining 20 seconds are cut off, not rounded.
            const int s = pos / 108000;
            const int d = (pos / 60) % 1800 / 60;
            const int m = (pos / 60) % 60;
            t.SignSplit[size_t(ring)][size_t(k)] = {s, d, m};
            row[size_t(c)] = QString::number(d) + u' ' + platform::GlyphChar(178 + s) + u' ' + engine::TwoDigits(m);
        }
        row[size_t(c + 1)] = chart.MotionFlags[size_t(ring)][size_t(k)];
    }
}

void FillDeclinations(const engine::ChartState& chart, ChartTables& t, int ring) {
    if (!t.tablesPageShown) return;
    ListDeclinations(chart, t, ring);
    // Transit data feeds two groups of labels: ring 1 writes the quadrants against the radix axes,
    // ring 2 those against the transit's own axes. Without the second call labels 16 to 23 would
    // keep older counts.
    if (ring == 1) ListDeclinations(chart, t, 2);
}
}  // namespace

void BlankRingColumns(const engine::ChartState& chart, ChartTables& t) {
    for (auto& grid : t.flxStar)
        for (auto& row : grid)
            for (int c = 3; c <= 6; ++c) row[size_t(c)].clear();
    // Must follow the clearing loop: the listing looks at the transit cell just emptied, and this
    // is what makes it drop the transit declinations.
    FillDeclinations(chart, t, 1);
}

void FillStarGrid(const engine::ChartState& chart, ChartTables& t, int grid, int ring) {
    if (!RingHasCells(chart, ring)) return;
    if (grid == 0 || grid == 1) FillGridCells(chart, t, grid, ring);
    FillDeclinations(chart, t, ring);
}

void FillRingTables(const engine::ChartState& chart, ChartTables& t, int ring) {
    if (!RingHasCells(chart, ring)) return;
    FillGridCells(chart, t, 0, ring);
    FillGridCells(chart, t, 1, ring);
    FillDeclinations(chart, t, ring);
}

int QuadrantOf(Angle p, Angle mc, Angle as) {
    // Everything is measured from AS, which puts the quadrants in the order 2, 3, 1, 0. With AS at
    // 100 and MC at 10 degrees the limits are 90, 180 and 270; a position at 50 degrees lies 310
    // from AS and gives 0.
    const Angle e = Reduced(p - as);
    const Angle ic = Reduced(mc - as + engine::kHalfCircle);
    if (e < ic) return 2;
    if (e < engine::kHalfCircle) return 3;
    if (e < Reduced(mc - as)) return 1;
    return 0;
}

int HouseIndexOf(Angle p, const std::array<Angle, 14>& starts) {
    // Measuring from the first house start moves the wrap of the circle to the edge of house 1, so
    // no later house straddles zero. Two equal starts make an empty interval that matches nothing,
    // and what houses 1 to 11 leave over is house 12.
    const Angle d = Reduced(p - starts[1]);
    for (int i = 1; i <= 11; ++i) {
        const Angle lo = Reduced(starts[size_t(i)] - starts[1]);
        const Angle hi = Reduced(starts[size_t(i + 1)] - starts[1]);
        if (lo <= d && d < hi) return i;
    }
    return 12;
}

namespace {

// Equal keys (the empty transit column before a transit is shown) keep their
// factor order in either direction.
void SortDeclinationRows(ChartTables& t) {
    const DeclinationOrder o = t.declinationOrder;
    // Any key outside 4 to 6 leaves the rows in factor order. The keys are zero-padded texts, so
    // comparing them as strings orders them as numbers.
    if (o.key < 4 || o.key > 6) return;
    std::stable_sort(t.lvwDeclination.begin(), t.lvwDeclination.end(),
                     [o](const DeclinationRow& a, const DeclinationRow& b) {
                         const QString& x = a.sub[size_t(o.key)];
                         const QString& y = b.sub[size_t(o.key)];
                         return o.descending ? y < x : x < y;
                     });
}

}  // namespace

void ClickDeclinationColumn(ChartTables& t, int column) {
    if (column < 1 || column > 3) return;
    // The key is the column's place counted from one, plus two.
    t.declinationOrder.key = column + 3;
    t.declinationOrder.descending = !t.declinationOrder.descending;
    SortDeclinationRows(t);
}

// Rebuilds all rows for factors 3 to 21, restores the chosen sort order and then recounts the
// distribution for the ring asked for. The list itself does not depend on the ring; only the
// labels written at the end do.
void ListDeclinations(const engine::ChartState& chart, ChartTables& t, int ring) {
    if (ring < 0 || ring > 2) return;
    const auto& names = engine::Names();
    const bool transit = TransitShown(t);
    t.lvwDeclination.clear();
    for (int k = 3; k <= 21; ++k) {
        DeclinationRow row;
        row.sub[1] = names.FactorNames[1][size_t(k)];
        row.sub[2] = engine::FormatDegMin(chart.Declinations[0][size_t(k)]);
        row.sub[4] = engine::TwoDigits(k);
        row.sub[5] = SevenDigits(chart.Declinations[0][size_t(k)]);
        if (transit) {
            row.sub[3] = engine::FormatDegMin(chart.Declinations[1][size_t(k)]);
            row.sub[6] = SevenDigits(chart.Declinations[1][size_t(k)]);
        }
        t.lvwDeclination.push_back(row);
    }
    SortDeclinationRows(t);

    // The counts start from zero at every call and hold just the ring of the latest one. What
    // lasts between calls is the text in the labels.
    for (auto& r : t.DistributionCounts) r.fill(0);
    const int last = t.CheckTransNep ? 21 : 13;
    auto& n = t.DistributionCounts;
    auto countSigns = [&](int posRing) {
        for (int k = 3; k <= last; ++k) {
            // The sign number alone decides three counts: sign 7 falls into group 3 of four, group
            // 1 of three and group 1 of two.
            const int s = Reduced(chart.ChartPositions[size_t(posRing)][size_t(k)]) / 108000;
            ++n[3][size_t(s % 4)];
            ++n[4][size_t(s % 3)];
            ++n[5][size_t(s % 2)];
        }
    };
    auto countHouses = [&](int posRing, int houseRing) {
        // Both tables are indexed by house 1 to 12, with entry 0 as filler. House 7 counts in
        // column 0 of the first table and column 1 of the second, because the second visits its
        // groups in the order 0, 2, 1, 3.
        static constexpr int kModality[13] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
        static constexpr int kTriplicity[13] = {0, 0, 2, 1, 3, 0, 2, 1, 3, 0, 2, 1, 3};
        for (int k = 3; k <= last; ++k) {
            const int h = HouseIndexOf(chart.ChartPositions[size_t(posRing)][size_t(k)],
                                       chart.HouseStarts[size_t(houseRing)]);
            ++n[6][size_t(kModality[h])];
            ++n[7][size_t(kTriplicity[h])];
        }
    };
    auto countQuadrants = [&](int row, int posRing, int axisRing) {
        const Angle mc = chart.ChartPositions[size_t(axisRing)][1];
        const Angle as = chart.ChartPositions[size_t(axisRing)][2];
        for (int k = 3; k <= last; ++k)
            ++n[size_t(row)][size_t(QuadrantOf(chart.ChartPositions[size_t(posRing)][size_t(k)], mc, as))];
    };
    auto writeQuadrants = [&](int row, int base) {
        // Eight labels follow the base: the four quadrants, then their sums by halves. Counts 3,
        // 2, 5 and 1 give 5 and 6 for the pairs 0+1 and 2+3, and 8 and 3 for the pairs 0+2 and
        // 1+3.
        for (int q = 0; q < 4; ++q) SetLabel(t, base + q, n[size_t(row)][size_t(q)]);
        SetLabel(t, base + 4, n[size_t(row)][0] + n[size_t(row)][1]);
        SetLabel(t, base + 5, n[size_t(row)][2] + n[size_t(row)][3]);
        SetLabel(t, base + 6, n[size_t(row)][0] + n[size_t(row)][2]);
        SetLabel(t, base + 7, n[size_t(row)][1] + n[size_t(row)][3]);
    };
    // Radix counts sit in the even labels of the kind panels, transit in the odd
    // ones (the house panels count downwards).
    auto writeKinds = [&](int side) {
        for (int e = 0; e < 4; ++e) SetLabel(t, 24 + 2 * e + side, n[3][size_t(e)]);
        for (int q = 0; q < 3; ++q) SetLabel(t, 32 + 2 * q + side, n[4][size_t(q)]);
        for (int p = 0; p < 2; ++p) SetLabel(t, 38 + 2 * p + side, n[5][size_t(p)]);
        // Side 0 lands in labels 47, 45 and 43, side 1 in 46, 44 and 42; the four-part house count
        // below follows the same pattern from 55 and 54.
        for (int m = 0; m < 3; ++m) SetLabel(t, 47 - 2 * m - side, n[6][size_t(m)]);
        for (int r = 0; r < 4; ++r) SetLabel(t, 55 - 2 * r - side, n[7][size_t(r)]);
    };

    if (ring == 0) {
        countQuadrants(0, 0, 0);
        countHouses(0, 0);
        countSigns(0);
        writeQuadrants(0, 0);
        writeKinds(0);
        return;
    }
    if (!transit) {
        for (int i = 8; i <= 15; ++i) t.lblRectangle[size_t(i)].clear();
        if (ring == 1)
            for (int i = 25; i <= 41; i += 2) t.lblRectangle[size_t(i)].clear();
        // The own-axes quadrants of a hidden transit ring would otherwise keep
        // the counts of the last transit shown.
        if (ring == 2)
            for (int i = 16; i <= 23; ++i) t.lblRectangle[size_t(i)].clear();
        return;
    }
    if (ring == 1) {
        countQuadrants(1, 1, 0);
        countHouses(1, 1);
        countSigns(1);
        writeQuadrants(1, 8);
        writeKinds(1);
    } else {
        // Quadrants are the only counts taken here, since houses and signs of the transit do not
        // change with the axes used and ring 1 has written them.
        countQuadrants(2, 1, 1);
        writeQuadrants(2, 16);
    }
}

int SignFromAscendant(const engine::ChartState& chart, int factor, int ring, Angle houseOneStart) {
    // An invalid ring or factor answers 1, so callers still receive a sector within range.
    if (!engine::ValidRing(ring) || !engine::ValidFactor(factor)) return 1;
    // Reduced fully: a position stored as 360 degrees (or a start beyond the
    // circle) must not give a thirteenth sector to callers that index by it.
    const Angle d = Reduced(Angle((int64_t(chart.ChartPositions[size_t(ring)][size_t(factor)]) - houseOneStart) %
                                  engine::kFullCircle));
    return d / 108000 + 1;
}

int HouseOfPlanet(const engine::ChartState& chart, int factor, int ring, int cuspRing) {
    if (!engine::ValidRing(cuspRing)) return 12;
    return HouseOfPlanet(chart, factor, ring, chart.HouseStarts[size_t(cuspRing)]);
}

int HouseOfPlanet(const engine::ChartState& chart, int factor, int ring, const std::array<Angle, 14>& hs) {
    if (!engine::ValidRing(ring) || !engine::ValidFactor(factor)) return 12;
    const Angle a = chart.ChartPositions[size_t(ring)][size_t(factor)];
    const Angle b = hs[1];
    // One full circle is added before the remainder so that a position behind the first start
    // stays non-negative: 10 degrees against a start at 350 gives 20.
    const Angle d = Angle((int64_t(a) - b + 1296000) % 1296000);
    for (int h = 1; h <= 12; ++h) {
        const Angle H = Angle((int64_t(hs[size_t(h)]) - b + 1296000) % 1296000);
        // The first start beyond the position ends the search and the house before it is the
        // answer. House 1 has distance 0 and cannot match, so the result does not fall to 0 here.
        if (d < H) return h - 1;
    }
    return 12;
}

QString PlanetsInSignsText(const engine::ChartState& chart, int ring,
                           const std::function<QString(int, int)>& lookupPair) {
    if (ring < 0 || ring > 2 || !lookupPair) return {};
    const auto& names = engine::Names();
    QString out;
    for (int s = 0; s <= 11; ++s) {
        for (int k = 1; k <= 21; ++k) {
            const double v = engine::FloorValue(chart.ChartPositions[size_t(ring)][size_t(k)] / 108000.0);
            if (int(v) != s) continue;
            // The lookup uses shifted codes: factor k goes in as k + 1 and sign s as s + 35. Pairs
            // without a text leave no heading behind, and the outer loop orders the report by
            // sign.
            const QString text = lookupPair(k + 1, s + 35);
            if (text.isEmpty()) continue;
            out += names.FactorNames[0][size_t(k)] + names.RingSuffixes[size_t(10 + ring)] +
                   QStringLiteral(" สถิตย์") + engine::PointName(names, engine::NameThai, s + 35) + u'\n' +
                   text + QStringLiteral("\n\n");
        }
    }
    return out;
}

EnteredPositions EnteredRowPositions(const engine::ChartState& chart, const ChartTables& t, int row) {
    if (row < 1 || row > 21) return {};
    EnteredPositions out;
    out.radix = engine::FormatDegMinSec(chart.ChartPositions[0][size_t(row)]);
    out.transit = t.flxStar[1][1][5].isEmpty() ? QStringLiteral("ดวงจร")
                                               : engine::FormatDegMinSec(chart.ChartPositions[1][size_t(row)]);
    return out;
}

}  // namespace wheel
