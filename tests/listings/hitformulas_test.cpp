/*
 * Checks the text built from point hits: chains such as =r SU[0], their headings, and the filtered
 * list and report of the memo formulas. Hand-made rows and a header go in, and most results are
 * compared as whole strings, so blanks and line breaks count too. On the memo side MemoRowPasses
 * judges a single row, ListMemoFormulaHits returns a text with its count, and MemoFormulaReport
 * sets such texts under their formula names.
 */
#include "listings/hitformulas.h"
#include "platform/encoding.h"
#include "hit_rows.h"

#include <gtest/gtest.h>

namespace {

// Takes the ring as a number before the angle, whereas MakeHitRow wants it as text after the orb.
search::HitRow Row(int i, int j, const QString& mark, int ring, const QString& angle, const QString& orb = "0.12",
                   bool checked = true) {
    return listingstest::MakeHitRow(i, j, mark, angle, orb, QString::number(ring), checked);
}

// One factor in all three slots makes a single point, headed MC(r); the r comes from the ring
// label.
listings::HitListHeader RadixMc() {
    listings::HitListHeader h;
    h.selectedFactors = {1, 1, 1};
    h.ringLabel = "R ";
    return h;
}

// MC of the radix with SU on it, a reflected Moon and the transit SU/MO at 45.
std::vector<search::HitRow> McRows() {
    // The Moon is the one unticked row, so it shows which options list ticked rows only.
    return {Row(3, 3, "0", 0, "0"), Row(4, 4, "-", 0, "0", "1.05", false), Row(3, 4, "0", 1, "45")};
}

TEST(HitFormulas, ChainBodiesByStyleLayoutAndSort) {
    // Sort key 9 starts a new line for the pair, while 5 runs all three hits together. Layout 1
    // ends each hit with a line break, the last included, and style 2 drops the ring letter and
    // the angle. In the last case the orb switch leaves out the unticked Moon although all is
    // true.
    struct Case { int style, layout; bool all, orbs; int sortKey; QString body; } cases[] = {
        {0, 0, true, false, 9, "=r SU[0]=r -MO[0]\r\n=t SU/MO[45]"},
        {0, 0, true, false, 5, "=r SU[0]=r -MO[0]=t SU/MO[45]"},
        {0, 1, true, false, 9, "=r SU[0]\r\n=r -MO[0]\r\n=t SU/MO[45]\r\n"},
        {2, 0, true, false, 9, "=SU = -MO \r\n=SU/MO "},
        {0, 0, false, false, 9, "=r SU[0]\r\n=t SU/MO[45]"},       // ticked rows only
        {0, 0, true, true, 9, "=r SU[0|0.12]\r\n=t SU/MO[45|0.12]"},  // orbs: ticked rows only
    };
    for (const auto& c : cases) {
        const QString body = listings::HitFormulaBody(RadixMc(), McRows(), {c.style, c.layout, c.all, c.orbs, c.sortKey});
        EXPECT_EQ(body, c.body) << c.style << "/" << c.layout << " all " << c.all << " orbs " << c.orbs;
    }
}

TEST(HitFormulas, SpecialRowsMarkedPairsAndRingCodes) {
    // Ring code 150 takes the name from the notation cell, not from the factors: xxSP1 without its
    // first two characters gives SP1.
    auto special = Row(0, 0, "0", 150, "90");
    special.cells[search::ColNotation] = "xxSP1";
    std::vector<search::HitRow> rows{Row(3, 4, "-", 20, "90"), special};
    EXPECT_EQ(listings::HitFormulaBody(RadixMc(), rows, {0, 1, true, false, 9}), "= (SU/MO)[90]\r\n=SP1[90]\r\n");
    // the relation text of layout 3; an empty one leaves the blank
    rows[0].cells[search::ColText1] = "rel";
    EXPECT_EQ(listings::HitFormulaBody(RadixMc(), rows, {0, 3, true, false, 9}), "= (SU/MO)[90] rel\r\n=SP1[90] \r\n");
    // without a ring label a row needs a stored meaning
    auto h = RadixMc();
    h.ringLabel.clear();
    EXPECT_EQ(listings::HitFormulaBody(h, rows, {0, 0, true, false, 9}), "");
}

// Without a label the heading comes from the factors and the ring: 3, 4, 5 with T give SU/MO(t),
// the third factor unused. A label, once set, is the whole heading and gets no ring suffix.
TEST(HitFormulas, Headings) {
    auto h = RadixMc();
    EXPECT_EQ(listings::HitFormulaHeading(h, 0), "MC(r)");
    h.selectedFactors = {3, 4, 5};
    h.ringLabel = "T ";
    EXPECT_EQ(listings::HitFormulaHeading(h, 0), "SU/MO(t)");
    h.label = "SU+MO-NO";
    EXPECT_EQ(listings::HitFormulaHeading(h, 0), "SU+MO-NO");
    h.label = "SolarDay";
    h.selectedFactors = {3, 3, 3};
    h.ringLabel.clear();
    EXPECT_EQ(listings::HitFormulaHeading(h, 0), "SolarDay");
    h.label = "formula";
    h.ringLabel = QString(platform::GlyphChar(200));
    EXPECT_EQ(listings::HitFormulaHeading(h, 0), "formula");
}

TEST(HitFormulas, ButtonWritesElevenChainsWithBoldHeadings) {
    // The second argument is empty, so the count shows that the headings are written even without
    // hits.
    const auto doc = listings::HitFormulaChains(RadixMc(), {}, 9);
    int headings = 0;
    for (const auto& b : doc.blocks)
        for (const auto& s : b.spans)
            if (s.kind == listings::Span::Text && s.bold && s.colour == listings::kHeadingColour) ++headings;
    EXPECT_EQ(headings, 11) << listings::RenderText(doc).toStdString();
    const QString text = listings::RenderText(doc);
    EXPECT_TRUE(text.contains("MC(r)")) << text.toStdString();
}

}  // namespace

namespace {

// Rows come unticked, so whatever passes the memo filter does so without a tick.
search::HitRow Named(int i, int j, const QString& notation, int ring = 0) {
    auto r = Row(i, j, "0", ring, "0", "0.1", false);
    r.cells[search::ColNotation] = notation;
    return r;
}

}  // namespace

TEST(MemoFormulas, RowFilterByCode) {
    // A single can pass where a pair fails: code 3 takes SU but not SU/JU, which passes under 9.
    // For the Aries point the ring decides, as code 7 takes it from ring 2 and refuses it from
    // ring 0. With the box ticked, LMr passes on an empty code, while LAr/LMr also needs LA.
    struct Case { search::HitRow row; QString code; bool checkLM, pass; const char* what; } cases[] = {
        {Named(3, 3, "SU"), "3", false, true, "SU alone with 3"},
        {Named(9, 9, "JU"), "3", false, true, "JU alone with 3"},
        {Named(3, 9, "SU/JU"), "3", false, false, "SU/JU needs 9"},
        {Named(3, 9, "SU/JU"), "9", false, true, "SU/JU with 9"},
        {Named(0, 0, "AR", 2), "7", false, true, "directed Aries point with 7"},
        {Named(0, 0, "AR", 0), "7", false, false, "radix Aries point with 7"},
        {Named(10, 10, "SA"), "7", false, true, "SA with 7"},
        {Named(1, 1, "MC"), "", false, true, "MC alone"},
        {Named(1, 3, "MC/SU"), "", false, false, "MC/SU by rule 3"},
        {Named(0, 1, "AR/MC"), "", false, false, "AR/MC by rule 4"},
        {Named(1, 3, "MC/SU"), "MP", false, true, "MC/SU with MP"},
        {Named(2, 0, "AS/AR"), "MP", false, true, "AS/AR with MP"},
        {Named(11, 11, "LMr"), "", true, true, "LMr with the box"},
        {Named(11, 11, "LMr"), "", false, false, "LMr without the box"},
        {Named(11, 12, "LAr/LMr"), "LA", true, true, "LAr/LMr with LA"},
        {Named(11, 12, "LAr/LMr"), "", true, false, "LAr/LMr without LA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listings::MemoRowPasses(c.row, c.code, c.checkLM), c.pass) << c.what;
}

TEST(MemoFormulas, HitsAndReport) {
    // Unticked rows count too; a pair starts a new line after the singles.
    std::vector<search::HitRow> rows{Named(3, 3, "SU"), Named(4, 4, "MO"), Named(9, 9, "JU", 1), Named(3, 9, "SU/JU")};
    // Four rows give three items because MO does not pass code 9. JU has ring 1, hence its t.
    const auto hits = listings::ListMemoFormulaHits(rows, 9, "9", false, 0, 0);
    EXPECT_EQ(hits.text, "=r SU[0]=t JU[0]\r\n=r SU/JU[0]");
    EXPECT_EQ(hits.items, 3);
    EXPECT_EQ(listings::ListMemoFormulaHits(rows, 9, "", false, 0, 0).items, 0);

    // MO-JU has an empty text, so it is neither printed nor counted, which leaves 2 formulas. The
    // 3 items are the caller's figure, not a count of the four hits in the texts, and 2 + 3 makes
    // the 5 points.
    const auto report = listings::MemoFormulaReport("Chart", 3, 3, {{"SU+MO", hits.text}, {"MO-JU", ""}, {"ME", "=r MC[0]"}});
    EXPECT_EQ(listings::RenderText(report),
              QString("Chart 5 pts.\r\n\r\nFormula=3, 2 formulas 3 items \r\n\r\nSU+MO\r\n=r SU[0]=t JU[0]\r\n=r SU/JU[0]\r\n\r\nME\r\n=r MC[0]"));
    EXPECT_EQ(listings::RenderText(listings::MemoFormulaReport("Chart", 0, 0, {})),
              QString("Chart 0 pts.\r\n\r\nFormula=0, 0 formulas 0 items "));
}
