#pragma once
// An open harmonic dial on a hand-made chart for the pointer and key tests, and a
// recorder of what the handlers ask of their window.
#include "dials/dialactions.h"
#include "dials/dialmodes.h"
#include "dials/geometry.h"
#include "dials/refresh.h"

#include <vector>

namespace pointertest {

using dials::Angle;
using dials::kCircle;

constexpr Angle Deg(double d) { return Angle(d * 3600); }

struct Recorder : dials::DialActions {
    std::vector<dials::DialPick> picks;
    int captures = 0, aspectPanels = 0, manualHides = 0;
    std::vector<bool> timer, onTop;
    std::vector<int> edits;
    void SendPick(const dials::DialPick& p) override { picks.push_back(p); }
    void CaptureDial() override { ++captures; }
    void ShowAspectPanel() override { ++aspectPanels; }
    void SetRepeatTimer(bool running) override { timer.push_back(running); }
    void HideMainManualGlyph() override { ++manualHides; }
    void SetStayOnTop(bool on) override { onTop.push_back(on); }
    void EditFreestyle(int i) override { edits.push_back(i); }
};

// Factors apart on all four rings, a 30-degree arc, one place; the dial opened as
// the window opens it (instance 1) on the 90-degree dial, all four rings ticked.
struct OpenDial {
    engine::ChartState chart;
    engine::ChartView view;
    dials::DialSource src;
    dials::HarmonicDialState s;
    Recorder act;

    OpenDial() {
        for (int f = 0; f < engine::kFactorCount; ++f) {
            const Angle radix = f == 0 ? 0 : Deg(f * 15.5 + 1);
            chart.ChartPositions[0][f] = radix;
            chart.ChartPositions[1][f] = (radix + Deg(100)) % kCircle;
            chart.ChartPositions[3][f] = (radix + Deg(200)) % kCircle;
            if (f > 0) chart.ChartPositions[2][f] = (radix + Deg(30)) % kCircle;
        }
        chart.ChartPositions[2][0] = Deg(30);
        chart.LocalAxes[0][1] = Deg(50);
        chart.LocalAxes[0][2] = Deg(60);
        chart.LocalAxes[1][1] = Deg(70);
        chart.LocalAxes[1][2] = Deg(80);
        view.PlaceTable = {engine::PlaceRow{},
                           engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                            QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.imgStarT.fill(true);
        view.CheckTransit = true;
        src.chart = &chart;
        src.view = &view;
        src.pickerDates = {engine::PickerSerial(QDate(1980, 5, 17)), engine::PickerSerial(QDate(2024, 3, 15))};
        src.timeTexts = {QStringLiteral("6:30:00"), QStringLiteral("10:20:30")};
        s.InstanceDigit = QStringLiteral("1");
        dials::OpenHarmonicDial(s, src);
        Rings({true, true, true, true});
        dials::RefreshDial(s, src);
    }
    void Rings(std::array<bool, dials::kDialRings> boxes) {
        s.CheckCircle = boxes;
        s.RingMask = dials::RingMaskOf(s);
        dials::ComputeDialGeometry(s);
    }
    void Mode(int mode) { dials::SelectDialMode(s, src, mode, QString()); }
    // A picture point at screen angle a (degrees, exact for multiples of 90).
    std::pair<double, double> At(double a, double r = 200) const {
        const wheel::Pt p = wheel::WheelPoint(a, r, s.DialSide / 2.0);
        return {p.x, p.y};
    }
};

}  // namespace pointertest
