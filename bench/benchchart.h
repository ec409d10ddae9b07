#pragma once
// The real chart the benchmarks work on: Bangkok, the radix of 17 May 1980 06:30 and
// the transit of 15 March 2024 10:20:30 from the ephemeris, the hypothetical planets
// included. The directed rings are each benchmark's own.
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"

#include <QDate>

namespace bench {

inline void CalcBangkokCharts(engine::ChartState& chart, engine::ChartView& view) {
    engine::InitAspectTables(chart);
    view.PlaceTable = {engine::PlaceRow{},
                       engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                        QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
    view.cboPlace = {0, 0};
    view.cboPlaceText = {QStringLiteral("Bangkok"), QStringLiteral("Bangkok")};
    view.DTPicker = {engine::PickerSerial(QDate(1980, 5, 17)), engine::PickerSerial(QDate(2024, 3, 15))};
    view.txtTime[0] = QStringLiteral("6:30:00");
    view.txtTime[1] = QStringLiteral("10:20:30");
    view.chkTransNeptune = true;
    engine::CalcChart(chart, view, 0);
    engine::CalcChart(chart, view, 1);
}

// A chart with only its place and zone set, on both rings: the radix points are the
// benchmark's own, set by hand.
inline engine::ChartState PlaceOnlyChart(double latitude, double longitude, double zone) {
    engine::ChartState s;
    s.ChartPlaceLatitude[0] = s.ChartPlaceLatitude[1] = latitude;
    s.ChartPlaceLongitude[0] = s.ChartPlaceLongitude[1] = longitude;
    s.ChartTimeZone[0] = s.ChartTimeZone[1] = zone;
    return s;
}

}  // namespace bench
