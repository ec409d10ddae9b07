#pragma once
// The harmonic dial tests' hand-made charts and the dials opened on them, and a
// recorder of what the handlers ask of their window.
#include "dials/dialactions.h"
#include "dials/dialmodes.h"
#include "dials/geometry.h"
#include "dials/refresh.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <QStringList>
#include <array>
#include <vector>

namespace dialtest {

using engine::Angle;

constexpr Angle Deg(double d) { return Angle(d * 3600); }

// What a handler asked of its window, in order, and by kind: the picks as sent, the
// captures and aspect panels counted, the timer and stay-on-top states and the
// free-style slots edited as asked.
class Recorder : public dials::DialActions {
public:
    QStringList calls;
    std::vector<dials::DialPick> picks;
    int captures = 0, aspectPanels = 0;
    std::vector<bool> timer, onTop;
    std::vector<int> edited;
    void SendPick(const dials::DialPick& pick) override {
        calls << QStringLiteral("SendPick");
        picks.push_back(pick);
    }
    void CaptureDial() override {
        calls << QStringLiteral("CaptureDial");
        ++captures;
    }
    void ShowAspectPanel() override {
        calls << QStringLiteral("ShowAspectPanel");
        ++aspectPanels;
    }
    void SetRepeatTimer(bool on) override {
        calls << QStringLiteral("SetRepeatTimer %1").arg(on);
        timer.push_back(on);
    }
    void HideMainManualGlyph() override { calls << QStringLiteral("HideMainManualGlyph"); }
    void SetStayOnTop(bool on) override {
        calls << QStringLiteral("SetStayOnTop %1").arg(on);
        onTop.push_back(on);
    }
    void EditFreestyle(int i) override {
        calls << QStringLiteral("EditFreestyle %1").arg(i);
        edited.push_back(i);
    }
};

// What the dial fixtures' charts and views differ in.
struct ChartSetup {
    Angle arc = Deg(30);         // v1 = radix + arc (its factor 0 the arc itself)
    int directionMode = 0;
    bool extraPoints = false;    // progressed MC 10, AS 20, solar day arc 1, progressed Moon 40
    bool localAxes = false;      // 50, 60 (chart 0) and 70, 80 (chart 1)
    bool bangkok = true;         // the place table: Bangkok after the empty first row
    std::array<int, 2> places{0, 0};   // the two place boxes
    bool captions = false;       // the ring titles "Radix" and "Transit"
    bool formulas = false;       // the dial reads the fixture's (empty) formula state
};

// The other rings follow the radix: transit 100 degrees on, v1 by the arc, v2 200
// degrees on.
inline void FollowRadix(engine::ChartState& chart, Angle arc = Deg(30)) {
    for (int f = 0; f < engine::kFactorCount; ++f) {
        const Angle radix = chart.ChartPositions[0][f];
        chart.ChartPositions[1][f] = (radix + Deg(100)) % dials::kCircle;
        chart.ChartPositions[3][f] = (radix + Deg(200)) % dials::kCircle;
        if (f > 0) chart.ChartPositions[2][f] = (radix + arc) % dials::kCircle;
    }
    chart.ChartPositions[2][0] = arc;
}

// Factors standing apart (so no glyph is crowded out): radix f at f x 15.5 + 1
// degrees (factor 0 at 0), the other rings following it; the transit glyphs shown.
inline void BuildChart(engine::ChartState& chart, engine::ChartView& view, const ChartSetup& c) {
    for (int f = 0; f < engine::kFactorCount; ++f) chart.ChartPositions[0][f] = f == 0 ? 0 : Deg(f * 15.5 + 1);
    FollowRadix(chart, c.arc);
    chart.DirectionMode = c.directionMode;
    if (c.extraPoints) {
        chart.ProgressedMC = Deg(10);
        chart.ProgressedAS = Deg(20);
        chart.SolarDayArc = Deg(1);
        chart.ProgressedMoon = Deg(40);
    }
    if (c.localAxes) {
        chart.LocalAxes[0][1] = Deg(50);
        chart.LocalAxes[0][2] = Deg(60);
        chart.LocalAxes[1][1] = Deg(70);
        chart.LocalAxes[1][2] = Deg(80);
    }
    if (c.bangkok) {
        view.PlaceTable = {engine::PlaceRow{},
                           engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                            QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
    }
    view.cboPlace = c.places;
    view.imgStarT.fill(true);
    view.CheckTransit = true;
    if (c.captions) {
        view.lblShow[0] = QStringLiteral("Radix");
        view.lblShow[1] = QStringLiteral("Transit");
    }
}

// A dial not yet opened on the chart of the setup; the main window's dates
// 1980-05-17 and 2024-03-15, its clock times 6:30:00 and 10:20:30.
struct DialOnChart {
    engine::ChartState chart;
    engine::ChartView view;
    formula::FormulaState formulas;
    dials::DialSource src;
    dials::HarmonicDialState s;

    explicit DialOnChart(const ChartSetup& c = {}) {
        BuildChart(chart, view, c);
        src.chart = &chart;
        src.view = &view;
        if (c.formulas) src.formulas = &formulas;
        src.pickerDates = {engine::PickerSerial(QDate(1980, 5, 17)), engine::PickerSerial(QDate(2024, 3, 15))};
        src.timeTexts = {QStringLiteral("6:30:00"), QStringLiteral("10:20:30")};
    }
    // The user ticks ring boxes: the geometry follows, the next redraw draws them.
    void Rings(std::array<bool, dials::kDialRings> boxes) {
        s.CheckCircle = boxes;
        s.RingMask = dials::RingMaskOf(s);
        dials::ComputeDialGeometry(s);
    }
};

// The chart above with the extra points at 10, 20, 1, 40 and the local axes at
// 50..80 degrees, places 3 and 5 without a table; instance 2, opened and drawn
// once, so its charts are the main window's.
struct Dial : DialOnChart {
    Dial()
        : DialOnChart({.extraPoints = true,
                       .localAxes = true,
                       .bangkok = false,
                       .places = {3, 5},
                       .captions = true,
                       .formulas = true}) {
        engine::InitNameTables(engine::MutableNames());
        engine::InitPointNames(engine::MutableNames());
        s.InstanceDigit = QStringLiteral("2");
        dials::OpenHarmonicDial(s, src);
        dials::ComputeDialGeometry(s);
        dials::RefreshDial(s, src);
    }
    // The main window moves on to another transit date.
    void MainMoves() { src.pickerDates[1] += 1; }
};

}  // namespace dialtest
