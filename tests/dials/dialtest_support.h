#pragma once
// A dial on a hand-made chart for the point-layer tests, and a recorder of what the
// handlers ask of their window.
#include "dials/dialactions.h"
#include "dials/geometry.h"
#include "dials/refresh.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <QStringList>
#include <vector>

namespace dialtest {

using engine::Angle;

constexpr Angle Deg(double d) { return Angle(d * 3600); }

// What a handler asked of its window, in order; the picks as sent.
class Recorder : public dials::DialActions {
public:
    QStringList calls;
    std::vector<dials::DialPick> picks;
    void SendPick(const dials::DialPick& pick) override {
        calls << QStringLiteral("SendPick");
        picks.push_back(pick);
    }
    void CaptureDial() override { calls << QStringLiteral("CaptureDial"); }
    void ShowAspectPanel() override { calls << QStringLiteral("ShowAspectPanel"); }
    void SetRepeatTimer(bool on) override { calls << QStringLiteral("SetRepeatTimer %1").arg(on); }
    void HideMainManualGlyph() override { calls << QStringLiteral("HideMainManualGlyph"); }
    void SetStayOnTop(bool on) override { calls << QStringLiteral("SetStayOnTop %1").arg(on); }
    void EditFreestyle(int i) override { calls << QStringLiteral("EditFreestyle %1").arg(i); }
};

// Factors standing apart on rings 0..3 (radix f at f x 15.5 + 1 degrees, transit
// 100 degrees on, v1 by a 30-degree arc, v2 200 degrees on), the extra points at
// 10, 20, 1, 40 and the local axes at 50..80 degrees; instance 2, opened and drawn
// once, so its charts are the main window's.
struct Dial {
    engine::ChartState chart;
    engine::ChartView view;
    formula::FormulaState formulas;
    dials::DialSource src;
    dials::HarmonicDialState s;

    Dial() {
        engine::InitNameTables(engine::MutableNames());
        engine::InitPointNames(engine::MutableNames());
        for (int f = 0; f < engine::kFactorCount; ++f) {
            const Angle radix = f == 0 ? 0 : Deg(f * 15.5 + 1);
            chart.ChartPositions[0][f] = radix;
            chart.ChartPositions[1][f] = (radix + Deg(100)) % dials::kCircle;
            chart.ChartPositions[3][f] = (radix + Deg(200)) % dials::kCircle;
            if (f > 0) chart.ChartPositions[2][f] = (radix + Deg(30)) % dials::kCircle;
        }
        chart.ChartPositions[2][0] = Deg(30);
        chart.ProgressedMC = Deg(10);
        chart.ProgressedAS = Deg(20);
        chart.SolarDayArc = Deg(1);
        chart.ProgressedMoon = Deg(40);
        chart.LocalAxes[0][1] = Deg(50);
        chart.LocalAxes[0][2] = Deg(60);
        chart.LocalAxes[1][1] = Deg(70);
        chart.LocalAxes[1][2] = Deg(80);
        view.cboPlace = {3, 5};
        view.imgStarT.fill(true);
        view.CheckTransit = true;
        view.lblShow[0] = QStringLiteral("Radix");
        view.lblShow[1] = QStringLiteral("Transit");
        src.chart = &chart;
        src.view = &view;
        src.formulas = &formulas;
        src.pickerDates = {engine::PickerSerial(QDate(1980, 5, 17)), engine::PickerSerial(QDate(2024, 3, 15))};
        src.timeTexts = {QStringLiteral("6:30:00"), QStringLiteral("10:20:30")};
        s.InstanceDigit = QStringLiteral("2");
        dials::OpenHarmonicDial(s, src);
        dials::ComputeDialGeometry(s);
        dials::RefreshDial(s, src);
    }
    // The main window moves on to another transit date.
    void MainMoves() { src.pickerDates[1] += 1; }
};

}  // namespace dialtest
