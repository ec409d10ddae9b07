#pragma once
// Sun on the meridian: the local clock time at which the Midheaven of a place
// reaches the Sun on a given day (local apparent noon), and the Ascendant that
// belongs to a given Midheaven at a ring's place.
//
// One search serves every caller. The Midheaven counts as having passed the Sun
// when MC >= SU, or when the MC is in Aries while the Sun is still in Pisces;
// the minute scan covers 11:01..15:01 local time, then a second scan refines.
// Both scans give the moment that stepping them one point at a time gives, but
// bracket and bisect where the rule can switch only once; on most days a first
// look at the second the MC's and the Sun's motions give from 11:01:00 settles
// both with three samples.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QString>

namespace engine {

// The day serial of a date whose day or month may run past its end (month 13 is
// January of the next year, day 0 the last day of the month before).
int32_t SerialOfDate(int year, int month, int day);

struct MeridianNoon {
    int Hour = 11, Minute = 0, Second = 1;  // the returned clock time (second = stop + 1)
    bool InWindow = false;  // false: the culmination lies before 11:00 or after 15:01
    QString Text;           // "h:m:s", plain numbers without leading zeros
};

// The noon search at a place on the date serial `serial`. secondsKeepWrapRule:
// after a minute scan that had to wait for the MC to reach Aries, the second
// scan keeps that waiting rule too (otherwise it uses the plain rule).
MeridianNoon LocalApparentNoon(ChartState& state, int32_t serial, double latitude,
                               double longitude, double zone, bool secondsKeepWrapRule);

// The local apparent noon of day/month/Buddhist-era year at the place of ring
// 0 (natal) or 1 (transit), as "h:m:s". Always a time: a culmination outside the
// scanned window gives the window's edge (11:0:1 for a noon before 11:00). A ring
// outside 0..1 reads the transit place.
QString CalMeridianSolar(ChartState& state, int day, int month, int beYear, int ring);
QString CalMeridianSolar_J(ChartState& state, int day, int month, int beYear, int ring);

// The moment whose Midheaven stands in mc's whole degree at the place of ring 0
// or 1: one second after the local apparent noon of a day on which the Sun at
// 10:00 stands in that degree. The day is first sought in the eleven days from
// 1 January of the birth year (view.DTPicker[0]) + degree + 80; when none of them
// has it (the Sun passed the degree earlier, as for spring degrees and in
// sidereal mode, or stepped over it between two mornings), around the day the
// Sun's mean motion gives, taking the first day with the Sun in the degree, or
// the last day before the Sun steps over it. Second may be 60 (the one-body
// function carries it).
struct MeridianMoment {
    int32_t Day = 0;  // date serial
    int Hour = 0, Minute = 0, Second = 0;
    bool Found = false;  // false only when no day near the estimate fits either
};
MeridianMoment MomentForMC(ChartState& state, const ChartView& view, Angle mc, int ring);

// The Ascendant (arc-seconds, as the one-body function gives it) at the place of
// ring 0 or 1 at MomentForMC. mc is not changed. AscendantForMC is the same
// routine under its other name.
Angle SetMeridianSolarTime(ChartState& state, const ChartView& view, Angle mc, int ring);
Angle AscendantForMC(ChartState& state, const ChartView& view, Angle& mc, int ring);

}  // namespace engine
