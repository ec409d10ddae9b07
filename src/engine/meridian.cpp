#include "engine/meridian.h"

#include "engine/ephemeris.h"

#include <QDate>
#include <QStringList>

namespace engine {
namespace {

int signOf(Angle x) { return x / kSign; }

// The plain rule: the MC has reached the Sun, or stands in Aries with the Sun in Pisces.
bool passedPlain(Angle mc, Angle su) { return mc >= su || (signOf(mc) == 0 && signOf(su) == 11); }
// The waiting rule after the Sun has just entered Aries with the MC still in Pisces.
bool passedWrap(Angle mc, Angle su) { return mc >= su && signOf(mc) == 0; }

struct Place {
    double latitude, longitude, zone;
};

Place ringPlace(const ChartState& state, int ring) {
    const int r = (ring == 0) ? 0 : 1;
    return {state.ChartPlaceLatitude[r], state.ChartPlaceLongitude[r], state.ChartTimeZone[r]};
}

// A date that may carry a day or month past its end (as a date serial would).
int32_t serialOfDate(int year, int month, int day) {
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    return PickerSerial(first.addDays(day - 1));
}

}  // namespace

MeridianNoon LocalApparentNoon(ChartState& state, int32_t serial, double latitude, double longitude,
                               double zone, bool secondsKeepWrapRule) {
    Angle mc = 0, su = 0;
    auto sample = [&](int hour, int minute, int second) {
        mc = CalcBodyLongitude(state, MC, serial, hour, minute, second, latitude, longitude, zone);
        su = CalcBodyLongitude(state, SU, serial, hour, minute, second, latitude, longitude, zone);
    };
    auto minuteScan = [&](bool wrap) {
        int m = 1;
        for (; m <= 241; ++m) {
            sample(11, m, 0);
            if (wrap ? passedWrap(mc, su) : passedPlain(mc, su)) break;
        }
        return m;
    };

    int m = minuteScan(false);
    bool wrapped = false;
    if (signOf(su) == 0 && signOf(mc) == 11) {
        wrapped = true;
        m = minuteScan(true);
    }
    MeridianNoon noon;
    noon.InWindow = m <= 241;
    int hour = 11;
    int minute = m - 1;
    if (minute >= 60) {
        hour = 11 + minute / 60;
        minute %= 60;
    }
    const bool wrapSeconds = wrapped && secondsKeepWrapRule;
    int s = 0;
    for (; s <= 60; ++s) {
        sample(hour, minute, s);
        if (wrapSeconds ? passedWrap(mc, su) : passedPlain(mc, su)) break;
    }
    // Already past at 11:00:00: the culmination came before the scanned window.
    if (s > 60 || (m == 1 && s == 0)) noon.InWindow = false;
    int second = s + 1;
    if (second >= 60) {
        second -= 60;
        ++minute;
        if (minute == 60) {
            minute = 0;
            ++hour;
        }
    }
    noon.Hour = hour;
    noon.Minute = minute;
    noon.Second = second;
    noon.Text = QStringLiteral("%1:%2:%3").arg(hour).arg(minute).arg(second);
    return noon;
}

QString CalMeridianSolar(ChartState& state, int day, int month, int beYear, int ring) {
    const Place p = ringPlace(state, ring);
    return LocalApparentNoon(state, serialOfDate(beYear - 543, month, day), p.latitude, p.longitude,
                             p.zone, false)
        .Text;
}

QString CalMeridianSolar_J(ChartState& state, int day, int month, int beYear, int ring) {
    return CalMeridianSolar(state, day, month, beYear, ring);
}

Angle SetMeridianSolarTime(ChartState& state, const ChartView& view, Angle mc, int ring) {
    const Place p = ringPlace(state, ring);
    const int degree = mc / 3600;
    const int birthYear = PickerDate(view.DTPicker[0]).year();
    const int32_t base = PickerSerial(QDate(birthYear, 1, 1)) + degree + 80;
    int i = 0;
    for (; i <= 10; ++i) {
        const Angle sun =
            CalcBodyLongitude(state, SU, base + i, 10, 0, 0, p.latitude, p.longitude, p.zone);
        if (sun / 3600 == degree) break;
    }
    const int32_t day = base + i;
    const MeridianNoon noon = LocalApparentNoon(state, day, p.latitude, p.longitude, p.zone, false);
    return CalcBodyLongitude(state, AS, day, noon.Hour, noon.Minute, noon.Second + 1, p.latitude,
                             p.longitude, p.zone);
}

Angle AscendantForMC(ChartState& state, const ChartView& view, Angle& mc, int ring) {
    return SetMeridianSolarTime(state, view, mc, ring);
}

}  // namespace engine
