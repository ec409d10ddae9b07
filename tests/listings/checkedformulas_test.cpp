// The reading of the search tab's ticked formulas over a hand-made chart: the radix
// Sun at 10 degrees, the transit Sun 90 degrees and 10 minutes on.
#include "listings/checkedformulas.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/directions.h"
#include "listings/document.h"

#include <gtest/gtest.h>

namespace {

// Writes the text in quotes as UTF-8, the encoding toStdString gives, so Thai names stay readable.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Fills the shared name tables first, then this chart's own aspect tables, orbs, positions and
// midpoints, in that order. The view serves the midpoint pass alone and ends with the function.
engine::ChartState SunChart() {
    engine::FillNameTables(engine::MutableNames());
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    for (int i = 0; i <= 21; ++i) chart.AspectOrbs[size_t(i)] = 3000;
    // Spreads the 22 factors 20000 apart and shifts each ring by 7, so no two filled positions are
    // equal: factor 4 of ring 2 gets 500000 + 80000 + 14 = 580014. The loop covers the Sun too, so
    // the Sun's real values must be written after it.
    for (int ring = 0; ring < 4; ++ring)
        for (int f = 0; f <= 21; ++f) chart.ChartPositions[size_t(ring)][size_t(f)] = 500000 + 20000 * f + 7 * ring;
    chart.ChartPositions[0][engine::SU] = 36000;
    // Positions count arc-seconds: 36000 is 10 x 3600, 324000 is 90 x 3600, and the remaining 600
    // is the 0:10 of the expected row.
    chart.ChartPositions[1][engine::SU] = 36000 + 324000 + 600;
    engine::ChartView view;
    // Runs after the last position is written, so the midpoints come from the final Sun values.
    for (int ring = 0; ring <= 3; ++ring) engine::MidpointPass(chart, view, ring);
    return chart;
}

// a, b and c are factor numbers, with -1 for a slot the formula leaves empty. The tick decides
// whether the row is listed at all.
search::FormulaListRow Formula(const QString& code, const QString& name, const QString& meaning, int a, int b, int c,
                               const QString& mark, bool checked) {
    search::FormulaListRow r;
    r.cells[search::FlCode] = code;
    r.cells[search::FlNames] = name;
    r.cells[search::FlMean] = meaning;
    r.cells[search::FlA] = QString::number(a);
    r.cells[search::FlB] = QString::number(b);
    r.cells[search::FlC] = QString::number(c);
    r.cells[search::FlCircuit] = mark;
    r.checked = checked;
    return r;
}

}  // namespace

TEST(CheckedFormulas, SummaryListsTickedRowsWithTheirCircuitNameAndFirstMeaningLine) {
    const auto chart = SunChart();
    // One row for each path: ticked with a mark and a two-line meaning, unticked, and ticked with
    // neither mark nor meaning.
    const std::vector<search::FormulaListRow> rows{
        Formula("SU", "อาทิตย์", "first\r\nsecond", engine::SU, -1, -1, "r", true),
        Formula("MO", "จันทร์", "not ticked", engine::MO, -1, -1, "r", false),
        Formula("SU/MO", "อาทิตย์/จันทร์", "", engine::SU, engine::MO, -1, "", true),
    };
    const auto listing = listings::ListCheckedFormulas(chart, engine::Names(), rows,
                                                       listings::CheckedFormulaMode::Summary, {});
    EXPECT_EQ(listing.listed, 2);
    const QStringList lines = listings::RenderText(listing.pane).split(QStringLiteral("\r\n"));
    // Stops the test when the pane is short, since the checks below index the list directly.
    ASSERT_GE(lines.size(), 6) << listings::RenderText(listing.pane).toStdString();
    // transit 360600 against radix 36000: 90 degrees and 600 arc-seconds
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("t SU =r SU[90|0:10]"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("อาทิตย์ : first"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QString());   // an empty mark: only the line break
    // An empty meaning still leaves the name and its separator.
    EXPECT_EQ(lines[4], QStringLiteral("อาทิตย์/จันทร์ : "));
    EXPECT_FALSE(listings::RenderText(listing.pane).contains(QStringLiteral("not ticked")));

    // The page: the row red, the name bold, the meaning blue.
    bool red = false, boldName = false, blue = false;
    // Each flag is gathered over all spans, so the three pieces may stand anywhere in the page.
    // The blue span must equal the text exactly, which keeps the line break and the second line
    // out of it.
    for (const auto& b : listing.page.blocks)
        for (const auto& s : b.spans) {
            red |= s.colour == QStringLiteral("#CC0000") && s.text.startsWith(QStringLiteral("t SU =r SU"));
            boldName |= s.bold && s.text == QStringLiteral("อาทิตย์ : ");
            blue |= s.colour == QStringLiteral("#0000CC") && s.text == QStringLiteral("first");
        }
    EXPECT_TRUE(red && boldName && blue) << listings::RenderHtml(listing.page).toStdString();
}

TEST(CheckedFormulas, NoTickedRowListsNothingAndNatalModesHaveNoCircuitLine) {
    const auto chart = SunChart();
    std::vector<search::FormulaListRow> rows{Formula("SU", "อาทิตย์", "m", engine::SU, -1, -1, "r", false)};
    auto listing = listings::ListCheckedFormulas(chart, engine::Names(), rows, listings::CheckedFormulaMode::Detailed, {});
    EXPECT_EQ(listing.listed, 0);
    EXPECT_TRUE(listings::RenderText(listing.pane).isEmpty());

    // Only the tick changes. The mark r is still set and the transit Sun still aspects the radix
    // Sun, yet the natal reading must not print that pair.
    rows[0].checked = true;
    listing = listings::ListCheckedFormulas(chart, engine::Names(), rows, listings::CheckedFormulaMode::Natal, {});
    EXPECT_FALSE(listings::RenderText(listing.pane).contains(QStringLiteral("t SU")));
    EXPECT_TRUE(listings::RenderText(listing.pane).endsWith(QStringLiteral("อาทิตย์ : m\r\n\r\n")));
}
