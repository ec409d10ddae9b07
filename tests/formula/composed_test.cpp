/*
 * Checks how points are composed from two or three factors and how stored formulas are turned back
 * into factors, glyphs and hit requests. Each case gets a fresh chart from the fixture, calls one
 * function on its environment, then compares the returned request with what was written into state
 * and view. Positions are arc seconds, so the expected points can be worked out by hand from the
 * chart. Refused input is reported in the result, and several cases check what state is left
 * behind.
 */
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/composed.h"
#include "formula_fixture.h"

#include <gtest/gtest.h>

using formulatest::Bench;

TEST(ComposePicturePoint, KindsAndCoincidingFactors) {
    // Radix SU is 144000, MO 36000 and JU 200000. Kind 0 is the midpoint, (144000 + 36000) / 2 =
    // 90000. Kind 1 is A+B-C, 180000 - 200000 = -20000, which wraps to 1276000. Kind 2 is the
    // midpoint of A/B and C, (90000 + 200000) / 2 = 145000.
    struct Case { int set, kind, a, b, c; formula::Angle point; bool glyph; int mode; } cases[] = {
        {0, 0, engine::SU, engine::MO, 0, 90000, true, 1},
        {0, 1, engine::SU, engine::MO, engine::JU, 1276000, true, 2},
        {0, 2, engine::SU, engine::MO, engine::JU, 145000, true, 3},
        {1, 0, engine::SU, engine::JU, 0, 230000, true, 1},
        {0, 0, engine::JU, engine::NO, 0, 200000, false, 0},   // two positions that coincide
    };
    for (const auto& c : cases) {
        Bench b;
        const auto r = formula::ComposePicturePoint(b.env(), c.set, c.kind, c.a, c.b, c.c);
        ASSERT_TRUE(r.done);
        EXPECT_EQ(b.state.ComposedPointValues[c.set][c.kind][2], c.point) << c.kind;
        EXPECT_EQ(r.placeGlyph, c.glyph) << c.kind;
        EXPECT_EQ(r.request.mode, c.mode) << c.kind;
        // When both factors stand at the same place the midpoint is still stored, but no glyph is
        // placed and the request carries the first factor's own position.
        EXPECT_EQ(r.request.degree, c.glyph ? c.point : b.chart.ChartPositions[c.set][c.a]);
        EXPECT_EQ(r.showMidpointGlyph, c.kind == 1);
    }
    Bench bad;
    // Set, kind and factor numbers are used as indexes, so a value outside their range must be
    // refused before the chart is read.
    EXPECT_FALSE(formula::ComposePicturePoint(bad.env(), 3, 0, 1, 2, 0).done);
    EXPECT_FALSE(formula::ComposePicturePoint(bad.env(), 0, 1, 1, 2, -1).done);
    EXPECT_FALSE(formula::ComposePicturePoint(bad.env(), 0, 5, 1, 2, 3).done);
    EXPECT_FALSE(formula::ComposeCrossMidpoint(bad.env(), 0, 1, 40).done);

    // Sun: transit 360000, radix 144000, directed 252000.
    struct Cross { int kind; formula::Angle point; int mode, ring; } crosses[] = {
        {0, 252000, 6, 0},  // transit / radix
        {1, 198000, 6, 2},  // directed / radix
        {2, 306000, 4, 0},  // transit / directed
    };
    for (const auto& c : crosses) {
        Bench cross;
        const auto r = formula::ComposeCrossMidpoint(cross.env(), c.kind, engine::SU, engine::SU);
        EXPECT_EQ(cross.state.CrossMidpointValues[c.kind][2], c.point) << c.kind;
        EXPECT_EQ(r.request.mode, c.mode) << c.kind;
        EXPECT_EQ(r.request.ring, c.ring) << c.kind;
        EXPECT_EQ(r.request.degree, c.point) << c.kind;
    }
}

TEST(SetFactorsFromFormula, ReadsMidpointsAndPictures) {
    // A midpoint is accepted only with both terms in one ring. A two-term sum or difference is
    // completed with AR in the ring of its first term: SUr+MOt becomes SUr+MOt-ARr, and SUt-MOr
    // becomes ARt+SUt-MOr. SO and SU both read as the same factor. Axis points, typed degrees and
    // a leading sign cannot be expressed as factors and are refused.
    struct Case { const char* text; bool ok; int kind, ring, a, b, c; const char* as; } cases[] = {
        {"SOr/MOt", false, 0, 0, 0, 0, 0, ""},
        {"SOr/MOr", true, 0, 0, engine::SU, engine::MO, 0, "SOr/MOr"},
        {"SUr+MOt", true, 1, 0, engine::SU, engine::MO, engine::AR, "SUr+MOt-ARr"},
        {"SUt-MOr", true, 1, 1, engine::AR, engine::SU, engine::MO, "ARt+SUt-MOr"},
        {"SUr+MOt-JUv", false, 0, 0, 0, 0, 0, ""},
        {"LAr/SOr", false, 0, 0, 0, 0, 0, ""},
        {"30:00", false, 0, 0, 0, 0, 0, ""},
        {"-SOr/MOr", false, 0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        Bench b;
        // Set to visible first, because the call must hide the slot's glyph even when the formula
        // is refused.
        b.view.imgStarO[1] = true;
        b.state.UserPointFormulas[1] = QString::fromUtf8(c.text);
        const auto r = formula::SetFactorsFromFormula(b.env(), 1, 0);
        EXPECT_FALSE(b.view.imgStarO[1]) << c.text;
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.ring, c.ring) << c.text;
        EXPECT_EQ(r.a, c.a) << c.text;
        EXPECT_EQ(r.b, c.b) << c.text;
        // A midpoint has no third factor, so c means something only for kind 1.
        if (c.kind == 1) {
            EXPECT_EQ(r.c, c.c) << c.text;
        }
        EXPECT_EQ(r.text, QString::fromUtf8(c.as)) << c.text;
    }
    Bench b;
    EXPECT_FALSE(formula::SetFactorsFromFormula(b.env(), 12, 0).ok);
    EXPECT_FALSE(formula::SetFactorsFromFormula(b.env(), 8, 2).ok);
}

TEST(PlaceFormulaStar, NoValueHidesTheFirstThreeOnly) {
    Bench b;
    b.state.FormulaStarTexts[1] = QStringLiteral("stored");
    // XX is no known factor, so the formula has no value and the glyph at index 1 is hidden. The
    // stored text must survive this, since the next call still shows it as the result.
    auto r = formula::PlaceFormulaStar(b.env(), 1, QStringLiteral("SOr/XXr"), 0);
    EXPECT_FALSE(r.shown);
    EXPECT_FALSE(b.view.imgStarSpacial[1]);
    r = formula::PlaceFormulaStar(b.env(), 1, QStringLiteral("[SOr]+[MOr]"), 0);
    EXPECT_TRUE(r.listHits);
    EXPECT_EQ(r.request.mode, 31);
    // The bracket sum adds the two positions: 144000 + 36000 = 180000.
    EXPECT_EQ(r.request.degree, 180000);
    EXPECT_EQ(b.view.txtResult, QStringLiteral("stored"));
    // From index 3 on a star stays visible without a value, but it asks for no hits because there
    // is no degree to search at.
    r = formula::PlaceFormulaStar(b.env(), 5, QStringLiteral("SOr/XXr"), 0);
    EXPECT_TRUE(r.shown);
    EXPECT_FALSE(r.listHits);
    EXPECT_EQ(b.state.FormulaStarValues[5], formula::kNoValue);
    // A bracket shape the grammar does not know has no value either (not 0 degrees).
    b.view.imgStarSpacial[1] = true;
    r = formula::PlaceFormulaStar(b.env(), 1, QStringLiteral("[SOr]*[MOr]"), 0);
    EXPECT_FALSE(r.shown);
    EXPECT_FALSE(b.view.imgStarSpacial[1]);
    EXPECT_EQ(b.state.FormulaStarValues[1], formula::kNoValue);
    r = formula::PlaceFormulaStar(b.env(), 2, QString(), 0);
    EXPECT_FALSE(b.view.imgStarSpacial[2]);
    EXPECT_FALSE(formula::PlaceFormulaStar(b.env(), 8, QStringLiteral("SOr"), 0).shown);
}

TEST(ShowUserPointHits, RequestsByForm) {
    // The form of the text picks the request. A typed degree gives mode 9, with 12.30 and 12:30
    // both 12*3600 + 1800 = 45000 and a name after it ignored. The formula modes are 100 or 200
    // plus the slot number, so slot 2 gives 102 or 202. The F: prefix is skipped before
    // evaluation, and a bracket text uses the stored position instead of being evaluated.
    struct Case { int slot; const char* text; bool request; int mode; formula::Angle degree; bool writes; } cases[] = {
        {2, "LMr", true, 202, 90000, true},
        {2, "12.30", true, 9, 45000, true},
        {2, "12:30 Name", true, 9, 45000, true},
        {2, "[SUr]+[MOr]", true, 202, -7, false},
        {2, "F:SOt/LAt", true, 202, 280000, true},
        {2, "ARr/ARt//ARv", true, 102, 54000, false},   // AR-only: no result text
        {2, "LAr/LMr", true, 102, 135000, false},       // the axis pair names no factor
        {2, "SUr-MOr+JUr", false, 0, 0, false},
        {2, "MCp/SUr", false, 0, 0, false},
        {12, "", true, 112, 333, false},
    };
    for (const auto& c : cases) {
        Bench b;
        // -7 and 333 are stored positions that none of the formulas would give, which shows the
        // rows that read the store.
        b.state.UserPointPositions[2] = -7;
        b.state.UserPointPositions[12] = 333;
        b.state.UserPointFormulas[2] = QString::fromUtf8(c.text);
        const auto r = formula::ShowUserPointHits(b.env(), c.slot);
        EXPECT_EQ(r.request, c.request) << c.text;
        // Without a request the other result fields have no meaning, so they are not compared.
        if (!c.request) continue;
        EXPECT_EQ(r.hits.mode, c.mode) << c.text;
        EXPECT_EQ(r.hits.degree, c.degree) << c.text;
        EXPECT_EQ(r.writeResult, c.writes) << c.text;
        // Only formula texts of slots 0..8 go on to the formula listing window.
        EXPECT_EQ(r.toListing, c.slot < 10 && c.mode >= 100 && c.mode < 200) << c.text;
    }
    Bench b;
    // Slots 9 and 21 have no hits to show, though slot 12 between them does.
    EXPECT_FALSE(formula::ShowUserPointHits(b.env(), 9).request);
    EXPECT_FALSE(formula::ShowUserPointHits(b.env(), 21).request);
}
