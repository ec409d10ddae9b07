/*
 * Runs the formula box's evaluators on the hand-built chart and checks the point they store
 * together with what the view shows. Each table row gets a fresh Bench, so nothing carries over
 * between formulas; the evaluator works through env(), and the test then reads state, view and
 * collected messages back from the same Bench. Fields are seeded first because a refused text must
 * leave the old point in place, which only a recognisable old value can show. Positions count 3600
 * to the degree, so a full circle is 1296000, and a midpoint drops its half unit.
 */
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulabox.h"
#include "formula_fixture.h"

#include <gtest/gtest.h>

using formula::Angle;
using formula::kNoValue;
using formulatest::Bench;

namespace {
// Expected captions are built with the engine's own formatter and glyph tables, so a new glyph or
// position format does not break these tests. What they pin is the order of terms, operators and
// spaces.
QString T(Angle v) { return engine::FormatPosTriple(v); }
QString G(int f) { return engine::FactorGlyph(engine::Names(), f); }
// Ring 0 belongs to terms ending in r and ring 1 to terms ending in t, matching the first index of
// ChartPositions: SOr reads 144000 and SOt 360000.
QString RG(int ring) { return engine::Names().RingGlyphs[ring]; }
// Must stay a value that no row computes, because the table uses it to mean that nothing was
// published.
constexpr Angle kUnchanged = -12345;  // the manual point's value before the call
}  // namespace

// Covers three outcomes: a published point, a silent refusal such as "0" or "12:34:56", and a
// refusal with one message such as "SOx". Plain numbers are read as degrees and minutes, so "5.5"
// is 5 * 3600 + 5 * 60 = 18300, not five and a half degrees.
TEST(CalcFormula, PublishesTheManualPoint) {
    // Worked rows: SOr-JUr is 144000 - 200000 = -56000, raised by a full circle to 1240000. A
    // leading minus or enclosing round brackets mirror the result: 1296000 - 172000 = 1124000.
    // MOt/LAt//NOr+CUr-LAr averages 115000 and 320000 to 217500.
    struct Case {
        const char* box;
        Angle position;           // kUnchanged: nothing published
        // The box may be rewritten: blanks are trimmed, a whole number gains ":00", and a chain of
        // four midpoint terms gets "//" between its pairs. Refused texts that are not whole
        // numbers stay as typed, so the user can correct them.
        const char* boxAfter;
        // Expected FormulaFactors[4]. Accepted rows with a degree value, a p term or square
        // brackets expect 2; otherwise a t term gives 1 and the remaining accepted rows 0. Refused
        // rows expect 2 as well, even when t terms were read first.
        int16_t slot4;
        int messages;
    } cases[] = {
        {"  30 ", 108000, "30:00", 2, 0},
        {"5.5", 18300, "5.5", 2, 0},
        {"5 5", 18300, "5 5", 2, 0},
        {"0", kUnchanged, "0:00", 2, 0},
        {"0:00", kUnchanged, "0:00", 2, 0},
        {"12:34:56", kUnchanged, "12:34:56", 2, 0},
        {"123.4567", kUnchanged, "123.4567", 2, 0},
        {"SOt/JUt+30", 338000, "SOt/JUt+30", 2, 0},
        {"SOt/JUt-30", 122000, "SOt/JUt-30", 2, 0},
        {"SOr-JUr", 1240000, "SOr-JUr", 0, 0},
        {"JUr-SOr", 56000, "JUr-SOr", 0, 0},
        {"-SOr/JUr", 1124000, "-SOr/JUr", 0, 0},
        {"(SOr/JUr)", 1124000, "(SOr/JUr)", 0, 0},
        {"SOt/JUt/MAt/SAt", 132500, "SOt/JUt//MAt/SAt", 1, 0},
        {"SOt/JUt//MAt-SAt", 130000, "SOt/JUt//MAt-SAt", 1, 0},
        {"LMt/LAt", 150000, "LMt/LAt", 1, 0},
        {"LAt+LMt", 150000, "LAt+LMt", 1, 0},
        {"SOr/LMr", 117000, "SOr/LMr", 0, 0},
        {"MCp/SOr", 78172, "MCp/SOr", 2, 0},
        {"MCp", 12345, "MCp", 2, 0},
        {"SOt/JUt-MAt", 180000, "SOt/JUt-MAt", 1, 0},
        {"5:30+SOr", 163800, "5:30+SOr", 2, 0},
        {"150+SOr", 684000, "150+SOr", 2, 0},
        {"MOt/LAt//NOr+CUr-LAr", 217500, "MOt/LAt//NOr+CUr-LAr", 1, 0},
        {"NOr+CUr-LAteam", 495758, "NOr+CUr-LAteam", 0, 0},
        {"LA 13:45N 100:30E 7", 4242, "LA 13:45N 100:30E 7", 0, 0},
        {"LA 13:45", kUnchanged, "LA 13:45", 2, 0},
        {"SOx", kUnchanged, "SOx", 2, 1},
        {"SOr/MOq", kUnchanged, "SOr/MOq", 2, 1},
        {"SOt-JUt+MAt", kUnchanged, "SOt-JUt+MAt", 2, 1},   // refused after its transit terms were read
        // Bracket texts: an unreadable part or a shape the grammar does not know
        // publishes nothing and says so.
        {"[SOt]+[XXt]", kUnchanged, "[SOt]+[XXt]", 2, 1},
        {"[SOt]*[MOt]", kUnchanged, "[SOt]*[MOt]", 2, 1},
        {"[SOt]", kUnchanged, "[SOt]", 2, 1},
        {"[SOt] + [MOt]", kUnchanged, "[SOt] + [MOt]", 2, 1},
        {"[SOt]+[MOt]", 390000, "[SOt]+[MOt]", 2, 0},
    };
    for (const auto& c : cases) {
        Bench b;
        b.state.ManualPointPosition = kUnchanged;
        b.view.lblCalculate = QStringLiteral("previous");
        b.view.txtFormula = QString::fromUtf8(c.box);
        formula::CalcFormula(b.env());
        EXPECT_EQ(b.state.ManualPointPosition, c.position) << c.box;
        EXPECT_EQ(b.view.txtFormula, QString::fromUtf8(c.boxAfter)) << c.box;
        EXPECT_EQ(b.state.FormulaFactors[4], c.slot4) << c.box;
        EXPECT_EQ(int(b.messages.size()), c.messages) << c.box;
        // A silent refusal must leave the flag false too: "0:00" shows no message, yet it has not
        // published a point.
        const bool published = c.position != kUnchanged && c.messages == 0;
        EXPECT_EQ(b.view.ManualPointPublished, published) << c.box;
    }
}

// Checks the texts and factor slots that go with a published point. Captions can differ from the
// typed text: "-SOr/JUr" is shown as a bracketed midpoint with no minus, and "LMt/LAt" comes out
// as LAt/LMt.
TEST(CalcFormula, CaptionsFactorsAndToolTips) {
    struct Case {
        const char* box;
        QString caption;
        // A two-term formula stores its operator in slot 2: 23 for a midpoint, 25 for a
        // difference. With three or four terms that slot holds the third factor instead, so
        // SOt/JUt-MAt expects 3, 9, 8. A plain degree value puts 23 in all three slots.
        std::array<int16_t, 3> factors;   // ManualPointFactors 0..2
        QString txtCalculate;
        QString toolTip;
    };
    // DialToolCalculate is added after a space to the tool tips of the factor formulas checked
    // here, but not to those of "30" and "LMt/LAt".
    const QString dial = QStringLiteral("dial");
    const Case cases[] = {
        {"30", "previous", {23, 23, 23}, "30:00", "Manual " + T(108000)},
        {"SOr-JUr", G(3) + RG(0) + "-" + G(9) + RG(0) + " " + T(1240000), {3, 9, 25},
         engine::FormatDegMin(1240000), G(3) + RG(0) + "-" + G(9) + RG(0) + " " + T(1240000) + " " + dial},
        {"-SOr/JUr", "(" + G(3) + RG(0) + "/" + G(9) + RG(0) + ") " + T(1124000), {3, 9, 23},
         engine::FormatDegMinRounded(1124000), {}},
        {"LMt/LAt", "LAt/LMt " + T(150000), {23, 23, 23}, engine::FormatDegMin(150000),
         "LAt/LMt " + T(150000)},
        {"MCp/SOr", G(1) + "p/" + G(3) + RG(0) + " " + T(78172), {1, 3, 23}, {}, {}},
        {"SOt/JUt-MAt", G(3) + RG(1) + "/" + G(9) + RG(1) + "-" + G(8) + RG(1) + " " + T(180000),
         {3, 9, 8}, {}, G(3) + RG(1) + "/" + G(9) + RG(1) + "-" + G(8) + RG(1) + " " + T(180000) + " " + dial},
        {"SOt-JUt//MAt+SAt", G(3) + RG(1) + "-" + G(9) + RG(1) + "//" + G(8) + RG(1) + "+" + G(10) +
                                 RG(1) + " " + T(165000), {3, 9, 8}, {}, {}},
        {"SOr/LMr", "SOr/LMr " + T(117000), {3, 5, 6}, {}, {}},
    };
    for (const auto& c : cases) {
        Bench b;
        b.view.lblCalculate = QStringLiteral("previous");
        b.view.DialToolCalculate = dial;
        // The seeds make untouched slots visible: SOr/LMr expects 3, 5, 6, where 5 and 6 are these
        // old values. Zeros would look like a stored factor 0.
        b.state.ManualPointFactors = {5, 5, 6, 7};
        b.view.txtFormula = QString::fromUtf8(c.box);
        formula::CalcFormula(b.env());
        EXPECT_EQ(b.view.lblCalculate, c.caption) << c.box;
        for (int i = 0; i < 3; ++i) {
            // An axis term keeps its slot's previous value.
            EXPECT_EQ(b.state.ManualPointFactors[i], c.factors[i]) << c.box << " slot " << i;
        }
        // An empty expectation means the row does not check this field; it does not mean the field
        // must be empty. The same holds for the tool tip below.
        if (!c.txtCalculate.isEmpty()) {
            EXPECT_EQ(b.view.txtCalculate, c.txtCalculate) << c.box;
        }
        if (!c.toolTip.isEmpty()) {
            EXPECT_EQ(b.view.lblManualToolTip, c.toolTip) << c.box;
        }
    }
}

// Blanks alone count as an empty box: the text is trimmed and the glyph hidden, but the stored
// position survives, so clearing the box does not lose the point.
TEST(CalcFormula, EmptyBoxHidesTheGlyphOnly) {
    Bench b;
    b.view.imgStarManual = true;
    b.state.ManualPointPosition = 777;
    b.view.txtFormula = QStringLiteral("   ");
    formula::CalcFormula(b.env());
    EXPECT_FALSE(b.view.imgStarManual);
    EXPECT_EQ(b.view.txtFormula, QString());
    EXPECT_EQ(b.state.ManualPointPosition, 777);
}

// A formula with an axis term puts its own text in txtResult and sets ResultShowsFormula.
TEST(CalcFormula, AxisTextsShowTheFormulaAsResult) {
    Bench b;
    b.view.txtFormula = QStringLiteral("SOr/LMr");
    formula::CalcFormula(b.env());
    EXPECT_TRUE(b.view.ResultShowsFormula);
    EXPECT_EQ(b.view.txtResult, QStringLiteral("SOr/LMr"));
}

// Calls the evaluator for a leading degree value directly. The value arrives as a number and XXX
// holds its place in the text, so XXX/SOr with 36000 is (36000 + 72000) / 2 = 54000. A difference
// always gains a full circle here, even when it is positive: 108000 - 72000 + 1296000 = 1332000.
TEST(EvalDegreeLiteralFormula, LeadingDegreeValue) {
    struct Case {
        Angle literal;
        const char* text;
        bool published;
        Angle position;
        // Slot 2 holds the operator code for two terms (23 midpoint, 24 sum, 25 difference) or the
        // second factor for three. A 7 is the seed, showing that the text was refused before
        // anything was stored.
        int16_t slot1, slot2;
    } cases[] = {
        {36000, "XXX/SOr", true, 54000, 3, 23},
        {108000, "XXX-SOr", true, 1332000, 3, 25},   // not reduced: 370 degrees
        {36000, "XXX-SOr", true, 1260000, 3, 25},
        {36000, "XXX+SOr", true, 108000, 3, 24},
        {36000, "xxx+sor", true, 108000, 3, 24},
        {36000, "XXX-SOr+MOr", false, -1, 3, 4},      // the terms read before the refusal stay stored
        {36000, "XXX+SOr-MOr", true, 72000, 3, 4},
        {36000, "XXX/SOr//MOr", true, 45000, 3, 4},
        {36000, "XXX/ARC", true, 72000, 0, 23},
        {36000, "XXX/MOC", false, -1, 7, 7},
        {36000, "XXX/VXr", false, -1, 7, 7},
        {36000, "XXX*SOr", false, -1, 7, 7},
        {36000, "XXX/SOr//MOr/JUr", false, -1, 7, 7},
    };
    for (const auto& c : cases) {
        Bench b;
        b.chart.ChartPositions[0][engine::SU] = 72000;
        b.chart.ChartPositions[0][engine::MO] = 36000;
        b.state.ManualPointPosition = -1;
        b.state.ManualPointFactors = {7, 7, 7, 7};
        const bool ok = formula::EvalDegreeLiteralFormula(b.env(), c.literal, QString::fromUtf8(c.text));
        EXPECT_EQ(ok, c.published) << c.text;
        EXPECT_EQ(b.state.ManualPointPosition, c.position) << c.text;
        EXPECT_EQ(b.state.ManualPointFactors[1], c.slot1) << c.text;
        EXPECT_EQ(b.state.ManualPointFactors[2], c.slot2) << c.text;
        // The degree value is no chart factor, so slot 0 keeps its seed in every row.
        EXPECT_EQ(b.state.ManualPointFactors[0], 7) << c.text;
    }
    Bench b;
    b.chart.ChartPositions[0][engine::SU] = 72000;
    b.view.DialToolCalculate = QStringLiteral("d");
    // The caption shows the literal as degrees and minutes in place of XXX, and txtCalculate gives
    // the result in the same form: 54000 / 3600 = 15 degrees.
    formula::EvalDegreeLiteralFormula(b.env(), 36000, QStringLiteral("XXX/SOr"));
    const QString caption = engine::FormatDegMin(36000) + "/" + G(3) + RG(0) + " " + T(54000);
    EXPECT_EQ(b.view.lblCalculate, caption);
    EXPECT_EQ(b.view.lblManualToolTip, caption + " d");
    EXPECT_EQ(b.view.txtCalculate, QStringLiteral("15:00"));
}

// Compares the quiet and the reporting evaluator. An unreadable part gives kNoValue, or the text
// "-999", while a shape outside the grammar gives 0 with no message from either, so a caller that
// wants to report such a shape must detect it separately.
TEST(BracketFormula, PartsAndOperators) {
    // A "/" after "+" or "-" joins the last two parts first: [SOr]+[MOr]/[JUr] is 144000 + 118000
    // = 262000. When it comes first it is taken first: [SOr]/[MOr]+[JUr] is 90000 + 200000 =
    // 290000.
    struct Case { const char* text; Angle quiet; QString loud; int messages; } cases[] = {
        {"[SOt]+[MOt]", 36000, "36000", 0},
        {"[SOt]-[MOt]", 1188000, "1188000", 0},
        {"[MOt]-[SOt]", 108000, "108000", 0},
        {"[SOt]", 0, "0", 0},
        {"[SOt]*[MOt]", 0, "0", 0},
        {"[SOt] + [MOt]", 0, "0", 0},
        {"[SOr]/[MOr]//[JUr]", 145000, "145000", 0},
        {"[SOr]/[MOr]/[JUr]", 145000, "145000", 0},
        {"[30]+[SOr]", 252000, "252000", 0},
        {"[SOr]+[MOr]+[JUr]", 380000, "380000", 0},
        {"[SOr]+[MOr]-[JUr]", 1276000, "1276000", 0},
        {"[SOr]+[MOr]/[JUr]", 262000, "262000", 0},
        {"[SOr]-[MOr]+[JUr]", 308000, "308000", 0},
        {"[SOr]-[MOr]-[JUr]", 1204000, "1204000", 0},
        {"[SOr]-[MOr]/[JUr]", 1322000 - 1296000, "26000", 0},
        {"[SOr]/[MOr]+[JUr]", 290000, "290000", 0},
        {"[SOr]/[MOr]-[JUr]", 1186000, "1186000", 0},
        {"[SOr]//[MOr]", kNoValue, "-999", 1},
        {"[SOt]+[MOt", kNoValue, "-999", 1},
        {"[SOt]+[XXr]", kNoValue, "-999", 1},
        {"[XXr]+[SOt]+[YYr]", kNoValue, "-999", 2},  // every bad part is reported
        {"[SOr]+[MOr]*[JUr]", 0, "0", 0},
        {"[a]b]c]d]", 0, "0", 0},
        {"]", 0, "0", 0},
    };
    for (const auto& c : cases) {
        Bench b;
        // These two lie on either side of zero so that wrapping is exercised both ways: 1260000 +
        // 72000 drops a circle to 36000, and 72000 - 1260000 gains one to 108000.
        b.chart.ChartPositions[1][engine::SU] = 1260000;  // 350 degrees
        b.chart.ChartPositions[1][engine::MO] = 72000;    // 20 degrees
        const QString text = QString::fromUtf8(c.text);
        // The quiet call has to come first. Both evaluators share one message list, and its
        // emptiness could not be checked after the reporting call.
        EXPECT_EQ(formula::EvalBracketFormulaQuiet(b.env(), text), c.quiet) << c.text;
        EXPECT_TRUE(b.messages.isEmpty()) << c.text;
        EXPECT_EQ(formula::EvalBracketFormula(b.env(), text), c.loud) << c.text;
        EXPECT_EQ(int(b.messages.size()), c.messages) << c.text;
    }
}

// The caller for the box is stricter than the evaluators: an unknown shape, worth a silent 0
// above, is refused here with a message quoting the whole text. An unreadable part is quoted by
// itself.
TEST(BracketFormula, CalcBracketFormulaKeepsThePointOnAFailedPartOrUnknownShape) {
    struct Case { const char* text; QString message; } cases[] = {
        {"[SOr]+[XXr]", QStringLiteral("สมการดาวผิดพลาด ! XXr")},
        {"[SOr]*[MOr]", QStringLiteral("สมการดาวผิดพลาด ! [SOr]*[MOr]")},
        {"[SOr]", QStringLiteral("สมการดาวผิดพลาด ! [SOr]")},
        {"[SOr]+[MOr]*[JUr]", QStringLiteral("สมการดาวผิดพลาด ! [SOr]+[MOr]*[JUr]")},
        {"[a]b]c]d]", QStringLiteral("สมการดาวผิดพลาด ! [a]b]c]d]")},
    };
    for (const auto& c : cases) {
        Bench b;
        b.state.ManualPointPosition = 4711;
        b.view.txtFormula = QString::fromUtf8(c.text);
        EXPECT_FALSE(formula::CalcBracketFormula(b.env(), b.view.txtFormula)) << c.text;
        EXPECT_EQ(b.state.ManualPointPosition, 4711) << c.text;
        EXPECT_FALSE(b.view.ManualPointPublished) << c.text;
        EXPECT_EQ(b.messages, QStringList{c.message}) << c.text;
    }

    // The accepted case starts from stale values, so the checks prove that each was overwritten:
    // "12:34" becomes "25:00", since (144000 + 36000) / 2 = 90000 is 25 degrees, and slot 4 goes
    // from 0 to 2.
    Bench ok;
    ok.view.txtFormula = QStringLiteral("[SOr]/[MOr]");
    ok.view.txtCalculate = QStringLiteral("12:34");  // an earlier formula's value
    ok.state.FormulaFactors[4] = 0;
    EXPECT_TRUE(formula::CalcBracketFormula(ok.env(), ok.view.txtFormula));
    EXPECT_EQ(ok.state.ManualPointPosition, 90000);
    EXPECT_EQ(ok.view.lblCalculate, QStringLiteral("[SOr]/[MOr] \r\n") + T(90000));
    EXPECT_EQ(ok.view.lblManualToolTip, ok.view.lblCalculate);
    EXPECT_EQ(ok.view.txtCalculate, QStringLiteral("25:00"));
    EXPECT_EQ(ok.state.FormulaFactors[4], 2);
    EXPECT_EQ(ok.view.txtResult, ok.view.txtFormula);
}
