// The double dial's formula evaluator on its own charts. The dial captures chart A,
// is locked, and the main window moves on to chart B: every factor term must still
// read A (rows 0..2 and A's arc) while the local axes and the progressed points
// follow B. Expected values are worked by hand from the degrees below.
//
// Chart A: radix SU 10, MO 100, NO 200, CU 300; transit SU 40, MO 70, JU 100,
// NO 210, CU 330; arc 30 (so SUv = 40, ARC = 30).
// Chart B: every position elsewhere, arc 45; LocalAxes LA radix 120, LA transit
// 150, LM directed 90; progressed MC 80, AS 250.
#include "dials/doubledial.h"
#include "dials/doubledial_formula.h"

#include "engine/chartview.h"
#include "formula/notation.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dials::doubledial;

namespace {

constexpr Angle D(double degrees) { return static_cast<Angle>(degrees * 3600); }
constexpr Angle kNone = formula::kNoValue;

struct LockedDial {
    std::unique_ptr<engine::ChartState> chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    DoubleDialRecord d;
    formula::FormulaState mainFormulas;
    formula::FormulaServices services;
    dials::DialSource src;

    LockedDial() {
        InitDialTables(d);
        auto& cp = chart->ChartPositions;
        cp[0][engine::SU] = D(10);
        cp[0][engine::MO] = D(100);
        cp[0][engine::NO] = D(200);
        cp[0][engine::CU] = D(300);
        cp[1][engine::SU] = D(40);
        cp[1][engine::MO] = D(70);
        cp[1][engine::JU] = D(100);
        cp[1][engine::NO] = D(210);
        cp[1][engine::CU] = D(330);
        cp[2][0] = D(30);
        LoadDialData(d, *chart, view);   // chart A captured

        d.Locked = true;
        for (int r = 0; r < engine::kRingCount; ++r)
            for (int f = 1; f < engine::kFactorCount; ++f) cp[r][f] = D(5 + 7 * r + f);
        cp[2][0] = D(45);
        chart->LocalAxes[0][2] = D(120);
        chart->LocalAxes[1][2] = D(150);
        chart->LocalAxes[2][1] = D(90);
        chart->ProgressedMC = D(80);
        chart->ProgressedAS = D(250);
        LoadDialData(d, *chart, view);   // chart B on the main window, the dial locked

        mainFormulas.DialToolFormulaText = QStringLiteral("team");
        services.LocalPointFromText = [](int kind, const QString& place) {
            return kind == 1 && place == u"team" ? D(77) : 0;
        };
        src.chart = chart.get();
        src.formulas = &mainFormulas;
        src.services = &services;
    }
};

}  // namespace

TEST(DoubleDialFormula, ReadsTheLockedRows) {
    LockedDial f;
    struct Case { const char* text; Angle expect; } cases[] = {
        // Terms: both Sun codes, any case, the directed row, the arc.
        {"SUr", D(10)}, {"SOr", D(10)}, {"sot", D(40)}, {"SUv", D(40)}, {"SUd", D(40)},
        {"ARC", D(30)}, {"MCC", kNone}, {"XXr", kNone}, {"SUq", kNone},
        // P only inside a two-term formula, and only with MC, AS, MO.
        {"MCP/SUr", D(45)}, {"ASp/SUr", D(310)}, {"MCP", kNone}, {"SUP/SUr", kNone},
        {"pMC", kNone},
        // Local axes follow the main chart.
        {"LAr", D(120)}, {"LMv", D(90)},
        // Shapes.
        {"SOt/JUt", D(70)}, {"SOr-JUt", D(270)}, {"SOt+JUt", D(140)},
        {"SUt+JUt-SUr", D(130)}, {"SUt/JUt-SUr", D(60)}, {"SUt-JUt-SUr", D(290)},
        {"SUt-JUt+SUr", kNone}, {"SUt*JUt-SUr", kNone},
        {"SUt/JUt//SUr", D(40)},
        {"SUt/JUt/MOr/SUr", D(62.5)}, {"SUt/JUt//MOr/SUr", D(62.5)},
        {"SUt+JUt-MOt+SUr", D(80)}, {"NOr+CUr-LAr", D(20)},
        // Sign marks.
        {"-SOt/JUt", D(290)}, {"(SOt/JUt)", D(290)}, {"-(SOt/JUt)", D(290)},
        {"--SOt/JUt", kNone}, {"-XXr", kNone},
        // Degree values.
        {"15", D(15)}, {"15.30", D(15.5)}, {"15 30", D(15.5)}, {"15:30:45", D(15.5)},
        {"-15", D(345)}, {"400", D(400)}, {"1234:5", 0}, {"", 0}, {"1x", 0},
        // Team texts: exact case only; the team place through the main window's text.
        {"SOt/LAt//NOr+CUr-LAr", D(57.5)}, {"NOr+CUr-LAteam", D(63)},
        {"sot/lat//nor+cur-lar", kNone},
        // Length counts as typed.
        {" SOt/JUt", kNone}, {"SOt/JUt ", kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvalFormula(f.d, f.src, QString::fromUtf8(c.text)), c.expect) << c.text;
}

TEST(DoubleDialFormula, FollowsTheMainChartOnceUnlocked) {
    LockedDial f;
    f.d.Locked = false;
    LoadDialData(f.d, *f.chart, f.view);
    // Chart B: transit Sun 5 + 7 + 3 = 15, transit Jupiter 5 + 7 + 9 = 21, arc 45.
    EXPECT_EQ(EvalFormula(f.d, f.src, QStringLiteral("SOt/JUt")), D(18));
    EXPECT_EQ(EvalFormula(f.d, f.src, QStringLiteral("ARC")), D(45));
}

TEST(DoubleDialFormula, FactorsStayTheDials) {
    LockedDial f;
    auto& factors = f.d.FormulaScratch.state.FormulaFactors;
    EXPECT_EQ(EvalFormula(f.d, f.src, QStringLiteral("SUt/JUt//MOt/JUt")), D(77.5));
    EXPECT_EQ(factors[4], 1);   // four transit terms
    factors = {7, 7, 7, 7, 7};
    EvalFormula(f.d, f.src, QStringLiteral("15:30"));
    EXPECT_EQ(factors[4], 7) << "a degree value leaves the factors";
    EvalFormula(f.d, f.src, QStringLiteral("SUt/JUt"));
    EXPECT_EQ(factors, (std::array<int16_t, 5>{0, 0, 0, 0, 2}));
}

TEST(DoubleDialFormula, BracketShapes) {
    LockedDial f;
    struct Case { const char* text; Angle expect; } cases[] = {
        {"[SUt]+[MOt]", D(110)}, {"[SUt]-[JUt]", D(300)}, {"[SUt]/[JUt]", D(70)},
        {"[SUt]+[JUt]+[MOt]", D(210)}, {"[SUt]+[JUt]-[SUr]", D(130)},
        {"[SUt]+[JUt]/[SUr]", D(95)}, {"[SUt]-[JUt]-[SUr]", D(290)},
        {"[SUt]-[JUt]/[SUr]", D(345)}, {"[SUt]/[JUt]+[SUr]", D(80)},
        {"[SUt]/[JUt]-[SUr]", D(60)}, {"[SUt]/[JUt]//[SUr]", D(40)},
        {"[SUt]/[JUt]/[SUr]", D(40)},
        // a - b + c, not the sum.
        {"[SUt]-[JUt]+[SUr]", D(310)},
        // Parts are the dial's own formulas: its arc, its rows, its P rule.
        {"[ARC]+[SUr]", D(40)}, {"[SOt/JUt]+[-15]", D(55)}, {"[MCP/SUr]-[SUr]", D(35)},
        // A part without value: no value at all.
        {"[SUt]+[XXt]", kNone}, {"[MCP]+[SUt]", kNone}, {"[SUt]/[JUt]-[MCC]", kNone},
        // Shapes without a rule give 0.
        {"[SUt]*[MOt]", 0}, {"[SUt]", 0}, {"[SUt]+[MOt]+[JUt]+[SUr]", 0},
        {"[SUt]+[MOt]*[JUt]", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvalBracketFormula(f.d, f.src, QString::fromUtf8(c.text)), c.expect) << c.text;
}
