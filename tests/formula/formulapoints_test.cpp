/*
 * Checks the points that are recomputed from stored formula texts: the special points, the user
 * points and the F patterns among the latter. Each call reads its slot's text, the chart and the
 * visibility flags, and either stores a new position or leaves the old one. The tests therefore
 * set start-up, layer and slot switches first and seed positions with a value no formula yields.
 * The bracket tests add a queue of reports, filled while points are recomputed and emptied by
 * TakePointReports, so that a bad text does not raise a message box on each redraw.
 */
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulapoints.h"
#include "formula_fixture.h"

#include <gtest/gtest.h>

using formula::Angle;
using formulatest::Bench;

namespace {
QString T(Angle v) { return engine::FormatPosTriple(v); }
// Negative, while the results expected in these tables are zero or above, so a kept position
// cannot be mistaken for a computed one.
constexpr Angle kKept = -4711;  // the slot's position before the call
}  // namespace

// A leading number is read as degrees and minutes, with a dot or a colon: "12.5" is 43200 + 300 =
// 43500, and a third part or trailing text is ignored. Unlike the formula box, a chain of four "/"
// terms is refused unless "//" separates the pairs.
TEST(CalcSpecialPoint, FormsOfTheStoredText) {
    // Worked rows: -SOt/JUt is 1296000 - 230000 = 1066000, and SOt+LAt-MAt is 360000 + 200000 -
    // 50000 = 510000. An axis as first term of a pair selects the first entry of its ring's
    // LocalAxes, so LAt/SOr expects 150000, not the mean 172000.
    struct Case {
        const char* text;
        Angle position;  // kKept: the label and the position stay as they were
        QString caption; // empty: lblCalculate not checked
    } cases[] = {
        {"12.30", 45000, {}},
        {"12:30", 45000, {}},
        {"12.30 rest of text", 45000, {}},
        {"12.30.15", 45000, {}},
        {"12.5", 43500, {}},
        {"400", kKept, {}},
        {"0", kKept, {}},
        {"-0", kKept, {}},
        {"-30", 108000, {}},
        {"-SOt/JUt", 1066000, {}},
        {"LMr", 90000, "LMr " + T(90000)},
        {"lmr", 90000, "LMr " + T(90000)},
        {"LA TEAM", 4242, "LA Team" + T(4242)},
        {"LM 13:45N 100:30E 7", 2424, "LM 13:45N 100:30E 7 " + T(2424)},
        {"LAt/SOr", 150000, {}},
        {"LAv/SOr", 160000, {}},
        {"MCp/LAr", 96172, {}},
        {"SOt/JUt/MAt/SAt", kKept, {}},
        {"SOt-JUt-MAt+SAt", kKept, {}},
        {"SOt/JUt//MAt/SAt", 132500, {}},
        {"SOt-JUt", 260000, {}},
        {"JUt-SOt", 1036000, {}},
        {"SOt+LAt-MAt", 510000, {}},
        {"SOt/LAt//NOr+CUr-LAr", 300000, "SOt/LAt//NOr+CUr-LAr " + T(300000)},
        {"[SOt]+[MOt]", 390000, {}},
        {"[SOt]+[XXt]", kKept, {}},
        {"SOx", kKept, {}},
        {"", kKept, {}},
    };
    for (const auto& c : cases) {
        Bench b;
        b.state.StartupDone = true;
        // The label must be on, because a hidden one makes the call return without computing. A
        // refused text leaves it on, unlike the glyph of a user point.
        b.view.lblStarSpacial[4] = true;
        b.state.SpecialPointPositions[4] = kKept;
        // Seeds for the manual point, which shares this state and must come through unchanged.
        b.state.ManualPointPosition = 99;
        b.state.ManualPointFactors = {1, 2, 3, 4};
        b.state.SpecialPointFormulas[4] = QString::fromUtf8(c.text);
        formula::CalcSpecialPoint(b.env(), 4);
        EXPECT_EQ(b.state.SpecialPointPositions[4], c.position) << c.text;
        EXPECT_TRUE(b.view.lblStarSpacial[4]) << c.text;
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(b.view.lblCalculate, c.caption) << c.text;
        }
        // The special points never touch the manual point.
        EXPECT_EQ(b.state.ManualPointPosition, 99) << c.text;
        EXPECT_EQ(b.state.ManualPointFactors[0], 1) << c.text;
    }
}

// Follows one slot through its gates in order: start-up first, then a result of 0, then the hidden
// label. Each step relies on the state the previous one left.
TEST(CalcSpecialPoint, PreconditionsZeroAndTeamPlace) {
    Bench b;
    b.state.SpecialPointFormulas[0] = QStringLiteral("SOt");
    b.view.lblStarSpacial[0] = true;
    formula::CalcSpecialPoint(b.env(), 0);
    EXPECT_EQ(b.state.SpecialPointPositions[0], 0) << "nothing before start-up";
    b.state.StartupDone = true;
    // A full circle reduces to 0, and 0 counts as no point, so the label goes off.
    b.chart.ChartPositions[1][engine::SU] = 1296000;
    formula::CalcSpecialPoint(b.env(), 0);
    EXPECT_FALSE(b.view.lblStarSpacial[0]) << "a reduced 0 hides the label";
    // The chart now gives a usable 5000, but the label is still off from the step before. A caller
    // must show the label again before the slot is computed.
    b.chart.ChartPositions[1][engine::SU] = 5000;
    formula::CalcSpecialPoint(b.env(), 0);
    EXPECT_EQ(b.state.SpecialPointPositions[0], 0) << "a hidden label is skipped";
    // Slots outside the table must simply return; there is nothing to compare afterwards.
    formula::CalcSpecialPoint(b.env(), 9);
    formula::CalcSpecialPoint(b.env(), -1);

    // "LA TEAM" takes its place from the registry entry and keeps the part before the comma in
    // DialToolFormulaText.
    Bench team;
    team.state.StartupDone = true;
    team.view.lblStarSpacial[1] = true;
    team.state.SpecialPointFormulas[1] = QStringLiteral("LA TEAM");
    formula::CalcSpecialPoint(team.env(), 1);
    EXPECT_EQ(team.state.DialToolFormulaText, QStringLiteral("13:45N 100:30E 7"));
    // A changed registry entry must not show through, because the stored place text is used from
    // the second call on.
    team.registryPlace = QStringLiteral("elsewhere");
    formula::CalcSpecialPoint(team.env(), 1);
    EXPECT_EQ(team.placesAsked.last(), QStringLiteral("13:45N 100:30E 7")) << "read once, then kept";
}

// User points differ from special points at the edges: 360 degrees gives a visible 0 here, and
// "359.75" is 359 degrees plus 75 minutes, 1296900, which wraps to 900. A typed "0" is still
// refused.
TEST(CalcUserPoint, FormsOfTheStoredText) {
    struct Case {
        const char* text;
        Angle position;    // kKept: the glyph stays hidden and the position as it was
        // Degree values and bracket texts store the position without touching txtCalculate;
        // accepted factor and axis formulas write it, and refused texts leave it alone.
        bool writesResult; // txtCalculate written
        QString calc;      // expected txtCalculate when written and not empty here
    } cases[] = {
        {"12.5", 43500, false, {}},
        {"12:30 Name", 45000, false, {}},
        {"359.75", 900, false, {}},
        {"12.30.15", 45000, false, {}},   // a third part is ignored
        {"360", 0, false, {}},
        {"360.5", kKept, false, {}},
        {"0", kKept, false, {}},
        {"-SUr", 1152000, true, engine::FormatDegMinRounded(1152000)},
        {"(SUr)", 1152000, true, engine::FormatDegMinRounded(1152000)},
        {"-(SUr/MOr)", 1206000, true, {}},
        {"SUr-MOr", 108000, true, engine::FormatDegMin(108000)},
        {"MOr-SUr", 1188000, true, {}},
        {"SUr-MOr+JUr", kKept, false, {}},
        {"LAr/LMr", 135000, true, {}},
        {"LAr+SUr", 135000, true, {}},
        {"LMr-LAr", 135000, true, {}},
        {"LAv/LMv", kKept, false, {}},
        {"lmt", 100000, true, {}},
        {"MCp", 12345, true, {}},
        {"MCp/SUr", 78172, true, {}},
        {"ARc", 108000, true, {}},
        {"SUr/MOr/JUr/MEr", kKept, false, {}},  // no rebuilding into 16 here
        {"SUr/MOr//JUr/MEr", 95025, true, {}},
        {"SUr/M", kKept, false, {}},
        {"XXr", kKept, false, {}},
        {"SUx", kKept, false, {}},
        {"SUr+MOr-LAr+JUr", kKept, false, {}},
        {"SUr-MOr-JUr+MEr", kKept, false, {}},
        {"-12", kKept, false, {}},
        {"", kKept, false, {}},
        {"F:SOt/LAt//NOr+CUr-LAr", 360000, true, {}},
        {"[SUr]+[MOr]", 180000, false, {}},
        {"[SUr]+[QQr]", kKept, false, {}},
    };
    // All three switches are needed for a visible point: start-up done, the layer shown and the
    // slot's kind not 0.
    for (const auto& c : cases) {
        Bench b;
        b.state.StartupDone = true;
        b.state.UserPointsShown = true;
        b.view.imgStarO[3] = true;
        b.state.UserPointKinds[3] = 1;
        b.state.UserPointPositions[3] = kKept;
        b.view.txtCalculate = QStringLiteral("before");
        b.state.UserPointFormulas[3] = QString::fromUtf8(c.text);
        formula::CalcUserPoint(b.env(), 3);
        EXPECT_EQ(b.state.UserPointPositions[3], c.position) << c.text;
        // The glyph was on before the call, so a refused text has to switch it off. This ties
        // visibility to whether a position was stored.
        EXPECT_EQ(b.view.imgStarO[3], c.position != kKept) << c.text;
        EXPECT_EQ(b.view.txtCalculate != QStringLiteral("before"), c.writesResult) << c.text;
        if (!c.calc.isEmpty()) {
            EXPECT_EQ(b.view.txtCalculate, c.calc) << c.text;
        }
    }
}

// Separates the two switches: kind 0 stops the computation itself, while a hidden layer only keeps
// the glyph off.
TEST(CalcUserPoint, SwitchedOffAndLayerHidden) {
    Bench b;
    b.state.StartupDone = true;
    b.view.imgStarO[0] = true;
    b.state.UserPointFormulas[0] = QStringLiteral("SUr");
    formula::CalcUserPoint(b.env(), 0);
    EXPECT_FALSE(b.view.imgStarO[0]);
    EXPECT_EQ(b.state.UserPointPositions[0], 0) << "a switched-off slot is not computed";

    // With the kind set but the layer still off, SUr is computed to 144000, so the position is
    // already right when the layer is shown.
    b.state.UserPointKinds[0] = 1;
    b.view.imgStarO[0] = true;
    formula::CalcUserPoint(b.env(), 0);
    EXPECT_EQ(b.state.UserPointPositions[0], 144000);
    EXPECT_FALSE(b.view.imgStarO[0]) << "shown only while the layer is on";
    // Slots past the table change nothing.
    const auto positions = b.state.UserPointPositions;
    // The whole table is compared, so a write to a neighbouring slot would be noticed as well.
    formula::CalcUserPoint(b.env(), 21);
    formula::CalcUserPoint(b.env(), -3);
    EXPECT_EQ(b.state.UserPointPositions, positions);
}

// Calls the F evaluator directly. Case matters for the fixed patterns: "F:SOt/LAt" is the mean of
// 360000 and 200000, 280000, while "F:sot/lat" falls through to the axis midpoint 150000. An
// ordinary difference is raised by a circle here: 108000 becomes 1404000, where CalcUserPoint
// stores 108000 for the same terms without F.
TEST(EvalSpecialPattern, FixedPatternsAndFormulas) {
    struct Case { const char* text; Angle position; int16_t slot4; } cases[] = {
        {"F:SOt/LAt", 280000, 1},
        {"F SOt/LAt", 280000, 1},
        {"Fx SOt/LAt ", 280000, 1},
        {"F:sot/lat", 150000, 1},          // no pattern: the axis midpoint of A's ring
        {"F:SOt/LAt//NOr+CUr-LAr", 360000, 1},
        {"F:SOt+SOv-LAr", 432000, 2},
        {"F:NOr+CUr-LAr", 320000, 0},
        {"F:MCP/SUr", 78172, 9},
        {"F:SUr/MCP", 78172, 9},           // a second progressed term is the progressed point too
        {"F:SUr-MOr", 1404000, 9},         // raised whenever below a full circle
        {"F:SUr+MOr-JUr", 1276000, 9},
        {"F:SUr-MOr+JUr", kKept, 9},
        {"F:SUr/LMr", 135000, 0},
        {"F:SUp/LMr", kKept, 9},
        {"F:SUr", kKept, 9},
    };
    for (const auto& c : cases) {
        Bench b;
        b.state.UserPointsShown = true;
        b.state.UserPointKinds[2] = 1;
        b.state.UserPointPositions[2] = kKept;
        // A 9 in the table means slot 4 was not written. That is expected of refused texts, but
        // also of accepted ones such as "F:SUr-MOr".
        b.state.FormulaFactors[4] = 9;
        b.state.UserPointFormulas[2] = QString::fromUtf8(c.text);
        formula::EvalSpecialPattern(b.env(), 2);
        EXPECT_EQ(b.state.UserPointPositions[2], c.position) << c.text;
        EXPECT_EQ(b.state.FormulaFactors[4], c.slot4) << c.text;
        // The glyph starts off on a fresh Bench, so this shows that an accepted pattern switches
        // it on.
        EXPECT_EQ(b.view.imgStarO[2], c.position != kKept) << c.text;
    }
}

// A text with two bad parts queues two reports, one for each part, and both come from the first
// redraw alone.
TEST(PointBrackets, ABadTextIsReportedOnceNotOnEveryRedraw) {
    // Special point 4 and user point 3 through three redraws each: no message box
    // during the redraws, one report per slot and text, the point kept where it was.
    struct Case { const char* text; QStringList reports; } cases[] = {
        {"[SOt]+[XXt]", {QStringLiteral("สมการดาวผิดพลาด ! XXt")}},
        {"[XXt]+[SOt]+[YYr]", {QStringLiteral("สมการดาวผิดพลาด ! XXt"), QStringLiteral("สมการดาวผิดพลาด ! YYr")}},
        {"[SOt]*[MOt]", {QStringLiteral("สมการดาวผิดพลาด ! [SOt]*[MOt]")}},
        {"[SOt]", {QStringLiteral("สมการดาวผิดพลาด ! [SOt]")}},
        {"[SOt]+[MOt]", {}},
    };
    for (bool special : {true, false}) {
        for (const auto& c : cases) {
            const QString what = QString::fromUtf8(c.text) + (special ? " special" : " user");
            Bench b;
            b.state.StartupDone = true;
            b.state.UserPointsShown = true;
            b.state.UserPointKinds[3] = 1;
            b.state.SpecialPointPositions[4] = kKept;
            b.state.UserPointPositions[3] = kKept;
            // Switches both flags on before each pass, as a refused user point hides its glyph and
            // a hidden special label would be skipped, which would make the later passes prove
            // nothing.
            auto redraw = [&] {
                b.view.lblStarSpacial[4] = true;
                b.view.imgStarO[3] = true;
                if (special) formula::CalcSpecialPoint(b.env(), 4);
                else formula::CalcUserPoint(b.env(), 3);
            };
            (special ? b.state.SpecialPointFormulas[4] : b.state.UserPointFormulas[3]) = QString::fromUtf8(c.text);
            QStringList reports;
            for (int i = 0; i < 3; ++i) {
                redraw();
                // Taken after every pass, so a repeated report would show up as an extra entry in
                // the collected list.
                reports << formula::TakePointReports(b.state);
            }
            EXPECT_TRUE(b.messages.isEmpty()) << what.toStdString();
            EXPECT_EQ(reports, c.reports) << what.toStdString();
            const Angle position = special ? b.state.SpecialPointPositions[4] : b.state.UserPointPositions[3];
            // Position and reports must agree: the point moves exactly when nothing was reported.
            EXPECT_EQ(position == kKept, !c.reports.isEmpty()) << what.toStdString();
            EXPECT_TRUE(b.state.PointReports.isEmpty()) << what.toStdString();
        }
    }
}

// The memory of a reported text belongs to the slot and lasts while the text stays the same. Any
// other text in between, valid or empty, clears it.
TEST(PointBrackets, ReportedAgainAfterTheTextChanged) {
    Bench b;
    b.state.StartupDone = true;
    b.state.UserPointsShown = true;
    b.state.UserPointKinds = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Computes all slots before taking the reports, so the returned number is the total for one
    // whole redraw.
    auto redraw = [&] {
        b.view.imgStarO.fill(true);
        for (int slot = 0; slot < formula::kPointSlots; ++slot) formula::CalcUserPoint(b.env(), slot);
        return formula::TakePointReports(b.state).size();
    };
    const QString bad = QStringLiteral("[SOt]*[MOt]");
    b.state.UserPointFormulas[0] = bad;
    b.state.UserPointFormulas[5] = bad;
    EXPECT_EQ(redraw(), 2) << "each slot reports its own text";
    EXPECT_EQ(redraw(), 0);
    // Besides being quiet, this valid text must make slot 0 forget the bad one; the count of 1 two
    // steps later depends on it. Slot 5 still holds its bad text and stays silent.
    b.state.UserPointFormulas[0] = QStringLiteral("[SOt]+[MOt]");
    EXPECT_EQ(redraw(), 0) << "the mended slot evaluates quietly";
    b.state.UserPointFormulas[0] = bad;
    EXPECT_EQ(redraw(), 1) << "broken again: reported again";
    // An empty text is refused without a report, yet it also clears the memory, so typing the same
    // bad text again counts as new.
    b.state.UserPointFormulas[5] = QString();
    EXPECT_EQ(redraw(), 0);
    b.state.UserPointFormulas[5] = bad;
    EXPECT_EQ(redraw(), 1) << "emptied and typed again: reported again";
    EXPECT_TRUE(b.messages.isEmpty());
}
