#pragma once
// A hand-built chart for the formula tests: round positions whose midpoints and
// pictures can be checked by hand.
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "formula/formulastate.h"

#include <QStringList>

namespace formulatest {

inline engine::ChartState HandChart() {
    using namespace engine;
    ChartState c;
    auto& p = c.ChartPositions;
    // radix
    p[0][SU] = 144000; p[0][MO] = 36000; p[0][JU] = 200000; p[0][NO] = 200000;
    p[0][CU] = 300000; p[0][ME] = 100;   p[0][VE] = 101;    p[0][MA] = 102;
    p[0][SA] = 1;      p[0][MC] = 500000; p[0][AS] = 700000;
    // transit
    p[1][SU] = 360000; p[1][JU] = 100000; p[1][MA] = 50000; p[1][SA] = 20000;
    p[1][MO] = 30000;  p[1][MC] = 400000; p[1][NO] = 500000; p[1][CU] = 600000;
    // directed: factor AR holds the arc
    p[2][AR] = 108000; p[2][SU] = 252000; p[2][MO] = 150000;
    // secondary progressed ring
    p[6][MO] = 77000;
    c.LocalAxes[0] = {135000, 90000, 180000, 1206000, 1116000, 250000};
    c.LocalAxes[1] = {150000, 100000, 200000, 1196000, 1096000, 260000};
    c.LocalAxes[2] = {160000, 110000, 210000, 1186000, 1086000, 270000};
    c.ProgressedMC = 12345;
    c.ProgressedAS = 54321;
    c.ProgressedMoon = 77777;
    return c;
}

// Everything one evaluation needs, with the messages it shows collected.
struct Bench {
    engine::ChartState chart = HandChart();
    formula::FormulaState state;
    formula::FormulaView view;
    formula::FormulaServices services;
    QStringList messages;
    QString registryPlace = QStringLiteral("13:45N 100:30E 7, other");
    QStringList placesAsked;

    Bench() {
        engine::FillNameTables(engine::MutableNames());
        services.Message = [this](const QString& m) { messages << m; };
        // A stand-in for the place reader: the ascendant is 4242, the meridian 2424.
        services.LocalPointFromText = [this](int kind, const QString& place) {
            placesAsked << place;
            return kind == 1 ? formula::Angle(4242) : formula::Angle(2424);
        };
        services.RegGetString = [this](const QString& name) {
            return name == QStringLiteral("DialToolFormula") ? registryPlace : QStringLiteral("Error");
        };
    }
    formula::FormulaEnv env() { return formula::FormulaEnv{chart, state, view, services}; }
};

}  // namespace formulatest
