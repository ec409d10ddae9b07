#include "formula/notation.h"
#include "formula_fixture.h"

#include <gtest/gtest.h>

using formula::Angle;
using formula::kNoValue;
using formulatest::Bench;

namespace {

const QString kA = QStringLiteral("สมการดาวผิดพลาด !");
const QString kB = QStringLiteral("สมการดาวผิดพลาด ! ");
QString C(const char* term) { return kB + QString::fromUtf8(term); }

struct Case {
    const char* text;
    Angle loud;      // EvalFormulaText
    QString message; // empty: no message
    Angle quiet;     // EvalFormulaTextQuiet
};

void RunCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        Bench b;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(formula::EvalFormulaText(b.env(), text), c.loud) << c.text;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(b.messages.isEmpty()) << c.text << ": " << b.messages.join(u'|').toStdString();
        } else {
            ASSERT_EQ(b.messages.size(), 1) << c.text;
            EXPECT_EQ(b.messages.first(), c.message) << c.text;
        }
        Bench q;
        EXPECT_EQ(formula::EvalFormulaTextQuiet(q.env(), text), c.quiet) << c.text;
        EXPECT_TRUE(q.messages.isEmpty()) << c.text;
    }
}

}  // namespace

TEST(EvalFormulaText, TermsCaseAndNegation) {
    // mid(SUt 360000, JUt 100000) = 230000
    RunCases({
        {"SOt/JUt", 230000, {}, 230000},
        {"sot/jut", 230000, {}, 230000},
        {"SOT/JUT", 230000, {}, 230000},
        {"SUt/JUt", 230000, {}, 230000},
        {" SOt/JUt", 0, kA, kNoValue},
        {"SOt/JUt ", 0, kA, kNoValue},
        {"-SOt/JUt", 1066000, {}, 1066000},
        {"(SOt/JUt)", 1066000, {}, 1066000},
        {"-(SOt/JUt)", 1066000, {}, 1066000},
        {"(-SOt/JUt)", 0, kA, kNoValue},
        {"SOt", 360000, {}, 360000},
        {"LMr", 90000, {}, 90000},
        {"VXt", 260000, {}, 260000},
        {"ARc", 108000, {}, 108000},
        {"MAc", 0, C("MAc"), kNoValue},
        {"MCp/SOr", 78172, {}, 78172},   // (12345 + 144000) / 2 = 78172.5, half to even
        {"MOp+SOr", 221777, {}, 221777},
        {"LAp/SOr", 0, C("LAp"), kNoValue},
        {"MCp", 12345, {}, 12345},
        {"MOp", 77000, {}, 77000},       // a single P term reads the progressed ring
        {"LAp", 0, C("LAp"), kNoValue},
        {"SOx", 0, C("SOx"), kNoValue},
        {"SOr/MOq", 0, C("MOq"), kNoValue},
        {"XXr", 0, C("XXr"), kNoValue},
    });
}

TEST(EvalFormulaText, DegreeValues) {
    RunCases({
        {"12.5", 43500, {}, 43500},     {"12:05", 43500, {}, 43500}, {"12 05", 43500, {}, 43500},
        {"12", 43200, {}, 43200},       {"360", 1296000, {}, 1296000},
        {"400", 1440000, {}, 1440000},  {"-10", 1260000, {}, 1260000},
        {"5:3", 18180, {}, 18180},      {"5:30:15", 19800, {}, 19800},
        {"1234:5", 0, {}, 0},           {"1:", 0, {}, 0},           {"12x", 0, {}, 0},
        {"", 0, {}, 0},                 {"-", 1296000, {}, 1296000}, {"(", 1296000, {}, 1296000},
        {"99999999999", 0, {}, 0},      {"5:-3", 0, {}, 0},
    });
}

TEST(EvalFormulaText, ShapesAndMessages) {
    // transit SU 360000, JU 100000, MA 50000, SA 20000
    RunCases({
        {"SOt-JUt", 260000, {}, 260000},
        {"JUt-SOt", 1036000, {}, 1036000},
        {"SOt+JUt", 460000, {}, 460000},
        {"SOt%JUt", 0, kA, kNoValue},
        {"SOt+JUt-MAt", 410000, {}, 410000},
        {"SOt+JUt+MAt", 510000, {}, 510000},
        {"SOt/JUt-MAt", 180000, {}, 180000},
        {"SOt/JUt+MAt", 280000, {}, 280000},
        {"SAt-JUt-MAt", 1166000, {}, 1166000},    // negative once: 20000-150000+1296000
        {"SAt-SOt-SOt", 596000, {}, 596000},      // negative twice
        {"SOt-JUt+MAt", 0, kB, kNoValue},
        {"SOt-XXt+MAt", 0, C("XXt"), kNoValue},
        {"SOt*JUt+MAt", 0, kA, kNoValue},
        {"SOt+JUt*MAt", 0, {}, kNoValue},
        {"SOt/JUt//MAt", 140000, {}, 140000},
        {"SOt+JUt//MAt", 0, kA, kNoValue},
        {"SOt/JUt/MAt/SAt", 132500, {}, 132500},
        {"SOt/JUt//MAt/SAt", 132500, {}, 132500},
        {"SOt-JUt/MAt+SAt", 165000, {}, 165000},
        {"SOt/JUt//MAt-SAt", 130000, {}, 130000},
        {"SOt*JUt//MAt*SAt", 165000, {}, 165000},
        {"SOt*JUt**MAt*SAt", 0, {}, kNoValue},
        {"SOq/JUt//MAt/SAt", 0, {}, kNoValue},     // bad ring letter: silent here only
        {"XXt/JUt//MAt/SAt", 0, C("XXt"), kNoValue},
        {"SOt/JUt+MAt-SAt", 260000, {}, 260000},
        {"SOt-JUt-MAt+SAt", 230000, {}, 230000},
        {"SOt+JUt-MAt/SAt", 425000, {}, 425000},
        {"SOt*JUt+MAt-SAt", 0, kA, kNoValue},
        {"SOt", 360000, {}, 360000},
        {"SOtJUt", 0, kA, kNoValue},
    });
}

TEST(EvalFormulaText, MidpointsRoundHalfToEven) {
    RunCases({
        {"MEr/VEr", 100, {}, 100},     // 100.5
        {"VEr/MAr", 102, {}, 102},     // 101.5
        {"MEr/VEr-SAr", 100, {}, 100}, // 100.5 - 1 = 99.5: rounded after the subtraction
    });
}

TEST(EvalFormulaText, TeamTextsAreWholeAndExact) {
    // mid(mid(SUt 360000, LAt 200000), pic(NOr 200000, CUr 300000, LAr 180000)) = 300000
    RunCases({
        {"SOt/LAt//NOr+CUr-LAr", 300000, {}, 300000},
        {"SOt/LAt//NOr+CUr-LAt", 290000, {}, 290000},
        {"SOt/LAr//NOr+CUr-LAr", 295000, {}, 295000},
        {"NOr+CUr-LAteam", 495758, {}, 495758},
        {"SOt/LAt//NOr+CUr-LAteam", 387879, {}, 387879},
        {"MOt/LAt//NOr+CUr-LAr", 217500, {}, 217500},
        {"MCt/LAt//NOr+CUr-LAr", 310000, {}, 310000},
        {"SOt/LAt//NOt+CUt-LAt", 590000, {}, 590000},
        {"SOt/LAt//NOt+CUt-LAteam", 39879, {}, 39879},  // across 0 degrees
        {"-SOt/LAt//NOr+CUr-LAr", 0, kA, kNoValue},
        {"sot/LAt//NOr+CUr-LAr", 0, kA, kNoValue},
    });
}

TEST(EvalFormulaText, RingSlotOfFourTermMidpoints) {
    struct { const char* text; int16_t slot4; } cases[] = {
        {"SOt/JUt//MAt/SAt", 1}, {"SOr/JUt//MAt/SAt", 2}, {"SOr/JUr//MAr/SAr", 0},
        {"SOr/JUr", 2},
    };
    for (const auto& c : cases) {
        Bench b;
        b.state.FormulaFactors = {7, 7, 7, 7, 7};
        formula::EvalFormulaText(b.env(), QString::fromUtf8(c.text));
        EXPECT_EQ(b.state.FormulaFactors[4], c.slot4) << c.text;
        EXPECT_EQ(b.state.FormulaFactors[0], 0) << c.text;
    }
    Bench team;
    team.state.FormulaFactors = {7, 7, 7, 7, 7};
    formula::EvalFormulaText(team.env(), QStringLiteral("SOt/LAt//NOr+CUr-LAr"));
    EXPECT_EQ(team.state.FormulaFactors[4], 7) << "team texts leave the slots alone";
}
