#pragma once
// An open harmonic dial on a hand-made chart for the pointer and key tests.
#include "dialtest_support.h"

namespace pointertest {

using dialtest::Angle;
using dialtest::Deg;
using dialtest::Recorder;
using dials::kCircle;

// Factors apart on all four rings, a 30-degree arc, the local axes, one place; the
// dial opened as the window opens it (instance 1) on the 90-degree dial, all four
// rings ticked.
struct OpenDial : dialtest::DialOnChart {
    Recorder act;

    OpenDial() : DialOnChart({.localAxes = true}) {
        s.InstanceDigit = QStringLiteral("1");
        dials::OpenHarmonicDial(s, src);
        Rings({true, true, true, true});
        dials::RefreshDial(s, src);
    }
    void Mode(int mode) { dials::SelectDialMode(s, src, mode, QString()); }
    // A picture point at screen angle a (degrees, exact for multiples of 90).
    std::pair<double, double> At(double a, double r = 200) const {
        const wheel::Pt p = wheel::WheelPoint(a, r, s.DialSide / 2.0);
        return {p.x, p.y};
    }
};

}  // namespace pointertest
