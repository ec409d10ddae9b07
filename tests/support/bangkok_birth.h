#pragma once
// A birth at Bangkok (13.75 N, 100.5 E, zone 7) as the solar-arc computations take it:
// the picker serial of the date, the clock time, the place and the natal Sun of that
// moment (in 0..1295999, as the chart pass keeps positions).
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/directions.h"
#include "engine/ephemeris.h"

#include <QDate>

namespace testsupport {

inline constexpr double kBangkokLatitude = 13.75;
inline constexpr double kBangkokLongitude = 100.5;
inline constexpr double kBangkokZone = 7;

inline engine::BirthMoment BangkokBirth(engine::ChartState& state, const QDate& date, int h, int m, int s) {
    engine::BirthMoment b;
    b.Serial = engine::PickerSerial(date);
    b.Hour = h;
    b.Minute = m;
    b.Second = s;
    b.Latitude = kBangkokLatitude;
    b.Longitude = kBangkokLongitude;
    b.Zone = kBangkokZone;
    b.NatalSun = engine::CalcBodyLongitude(state, engine::SU, b.Serial, h, m, s, kBangkokLatitude, kBangkokLongitude,
                                           kBangkokZone) %
                 engine::kFullCircle;
    return b;
}

}  // namespace testsupport
