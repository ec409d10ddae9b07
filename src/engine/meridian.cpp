#include "engine/meridian.h"

#include "engine/ephemeris.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace engine {
namespace {

int signOf(Angle x) { return x / kSign; }

struct Sample {
    Angle mc = 0, su = 0;
};

// The plain rule: the MC has reached the Sun, or stands in Aries with the Sun in Pisces.
bool passedPlain(const Sample& p) {
    return p.mc >= p.su || (signOf(p.mc) == 0 && signOf(p.su) == 11);
}
// The waiting rule after the Sun has just entered Aries with the MC still in Pisces.
bool passedWrap(const Sample& p) { return p.mc >= p.su && signOf(p.mc) == 0; }

// MC − SU folded into −180..180 degrees; only steers where to look next.
int64_t lead(const Sample& p) {
    int64_t d = (int64_t(p.mc) - p.su) % kFullCircle;
    if (d > kHalfCircle) d -= kFullCircle;
    if (d <= -kHalfCircle) d += kFullCircle;
    return d;
}

// Whether a rule can change only once, from false to true, between two samples a
// (earlier, rule false) and b. Between two samples without a wrap of the MC the
// MC gains on the Sun every second (the meridian sweeps the ecliptic at more than
// 13 degrees an hour, the Sun moves less than 0.05 degrees an hour), so MC >= SU
// turns true once and stays; the sign tests are what can break the order:
//  - plain rule: "MC in Aries with the Sun in Pisces" can only switch on inside
//    the stretch when the MC starts in Aries and the Sun may be in Pisces there
//    (the Sun's value may wobble by a second of arc at an ayanamsa step);
//  - waiting rule: needs the MC to stay on one side of the end of Aries.
bool orderedBetween(const Sample& a, const Sample& b, bool wrapRule) {
    if (b.mc < a.mc) return false;  // the MC wrapped past 0 degrees
    if (wrapRule) return signOf(b.mc) == 0 || signOf(a.mc) != 0;
    if (signOf(a.mc) != 0) return true;
    const bool suSteady = b.su >= a.su && signOf(a.su - 1) == signOf(b.su + 1);
    return suSteady && signOf(b.su + 1) != 11;
}

// The noon search over one grid of clock moments (11:m:00 for m = 1..241, or
// h:m:s for s = 0..60). It returns exactly what stepping the grid one point at a
// time returns, the first index at which the rule holds (last + 1 when none),
// but brackets and bisects where the rule is known to switch only once.
class NoonGrid {
public:
    using Moment = std::function<std::tuple<int, int, int>(int)>;

    NoonGrid(ChartState& state, int32_t serial, double latitude, double longitude, double zone)
        : state_(state), serial_(serial), latitude_(latitude), longitude_(longitude), zone_(zone) {}

    // The MC and the Sun at a clock moment, computed once per moment: the clock is
    // converted as the one-body function converts it, and two clock texts that
    // reach the library as one moment (11:90:00 and 12:30:00) share its values,
    // so every value is the one the stepping reads.
    Sample at(int hour, int minute, int second) {
        const UniversalDate key = UniversalDateOfSerial(serial_, hour, minute, second, zone_);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        EphemerisMoment moment(JulianDayOf(key), latitude_, longitude_);
        Sample s;
        s.mc = CalcBodyLongitudeAt(state_, MC, moment);
        s.su = CalcBodyLongitudeAt(state_, SU, moment);
        cache_.emplace(key, s);
        return s;
    }

    // stepSeconds: the clock seconds between two grid points.
    int firstPassed(const Moment& moment, int stepSeconds, int first, int last, bool wrapRule) {
        moment_ = &moment;
        closingPerStep_ = kClosingPerSecond * stepSeconds;
        wrapRule_ = wrapRule;
        if (rule(first)) return first;
        const int found = search(first, last);
        return found < 0 ? last + 1 : found;
    }

private:
    Sample point(int i) {
        const auto [h, m, s] = (*moment_)(i);
        return at(h, m, s);
    }
    bool rule(int i) { return wrapRule_ ? passedWrap(point(i)) : passedPlain(point(i)); }

    // First index in (lo, hi] where the rule holds, -1 when none; the rule is
    // false at lo. The first look goes where the MC's lead on the Sun, closing at
    // about 15 arc-seconds a second, says the crossing is.
    int search(int lo, int hi) {
        while (hi > lo) {
            const int64_t a = lead(point(lo));
            if (a >= 0) break;
            const int p = std::clamp(lo + int(std::ceil(double(-a) / closingPerStep_)), lo + 1, hi);
            if (p == hi || !orderedBetween(point(lo), point(p), wrapRule_)) break;
            if (rule(p)) return bisect(lo, p);
            lo = p;
        }
        if (hi <= lo) return -1;
        if (!orderedBetween(point(lo), point(hi), wrapRule_)) {
            if (hi - lo == 1) return rule(hi) ? hi : -1;
            const int mid = lo + (hi - lo) / 2;
            const int left = search(lo, mid);
            return left >= 0 ? left : search(mid, hi);
        }
        if (!rule(hi)) return -1;
        return bisect(lo, hi);
    }

    // Rule false at lo, true at hi, switching once between them. The split points
    // are read off the MC's lead on the Sun, which grows almost evenly; a guess
    // that does not halve the bracket is followed by a plain halving.
    int bisect(int lo, int hi) {
        bool halve = false;
        while (hi - lo > 1) {
            const int width = hi - lo;
            int p = lo + width / 2;
            if (!halve) {
                const int64_t a = lead(point(lo)), b = lead(point(hi));
                if (a < 0 && b > a) {
                    const double f = double(-a) / double(b - a);
                    p = lo + int(std::ceil(f * width));
                }
            }
            p = std::clamp(p, lo + 1, hi - 1);
            if (rule(p)) {
                hi = p;
                if (p - 1 > lo) {
                    if (rule(p - 1)) hi = p - 1;
                    else lo = p - 1;
                }
            } else {
                lo = p;
                if (p + 1 < hi) {
                    if (rule(p + 1)) hi = p + 1;
                    else lo = p + 1;
                }
            }
            halve = !halve && (hi - lo) * 2 > width;
        }
        return hi;
    }

    ChartState& state_;
    int32_t serial_;
    double latitude_, longitude_, zone_;
    std::map<UniversalDate, Sample> cache_;
    static constexpr double kClosingPerSecond = 15.0;  // arc-seconds
    const Moment* moment_ = nullptr;
    double closingPerStep_ = kClosingPerSecond;
    bool wrapRule_ = false;
};

struct Place {
    double latitude, longitude, zone;
};

Place ringPlace(const ChartState& state, int ring) {
    const int r = (ring == 0) ? 0 : 1;
    return {state.ChartPlaceLatitude[r], state.ChartPlaceLongitude[r], state.ChartTimeZone[r]};
}

}  // namespace

int32_t SerialOfDate(int year, int month, int day) {
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    return PickerSerial(first.addDays(day - 1));
}

MeridianNoon LocalApparentNoon(ChartState& state, int32_t serial, double latitude, double longitude,
                               double zone, bool secondsKeepWrapRule) {
    NoonGrid grid(state, serial, latitude, longitude, zone);
    const NoonGrid::Moment minuteMoment = [](int m) { return std::make_tuple(11, m, 0); };

    int m = grid.firstPassed(minuteMoment, 60, 1, 241, false);
    // The values at the stop (or at the last minute when the scan ran out).
    Sample last = grid.at(11, std::min(m, 241), 0);
    bool wrapped = false;
    if (signOf(last.su) == 0 && signOf(last.mc) == 11) {
        wrapped = true;
        m = grid.firstPassed(minuteMoment, 60, 1, 241, true);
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
    const NoonGrid::Moment secondMoment = [hour, minute](int s) { return std::make_tuple(hour, minute, s); };
    const int s = grid.firstPassed(secondMoment, 1, 0, 60, wrapSeconds);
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
    return LocalApparentNoon(state, SerialOfDate(beYear - 543, month, day), p.latitude, p.longitude,
                             p.zone, false)
        .Text;
}

QString CalMeridianSolar_J(ChartState& state, int day, int month, int beYear, int ring) {
    return CalMeridianSolar(state, day, month, beYear, ring);
}

namespace {

// The Sun's degree relative to `degree`: 0 inside it, negative while the Sun has
// not reached it yet, positive once it has passed it (folded into half a circle).
int64_t SunBeyondDegree(Angle sun, int degree) {
    int64_t d = (int64_t(sun) - int64_t(degree) * 3600) % kFullCircle;
    if (d < 0) d += kFullCircle;
    if (d < 3600) return 0;
    if (d > kHalfCircle) return d - kFullCircle;  // still before the degree
    return d - 3600 + 1;                          // past its end
}

constexpr double kMeanSunPerDay = 3548.0;  // arc-seconds
constexpr int kSearchMargin = 6;           // days either side of the estimate

}  // namespace

MeridianMoment MomentForMC(ChartState& state, const ChartView& view, Angle mc, int ring) {
    const Place p = ringPlace(state, ring);
    const int degree = mc / 3600;
    const int birthYear = PickerDate(view.DTPicker[0]).year();
    const int32_t base = PickerSerial(QDate(birthYear, 1, 1)) + degree + 80;
    auto sunAt = [&](int32_t serial) {
        return CalcBodyLongitude(state, SU, serial, 10, 0, 0, p.latitude, p.longitude, p.zone);
    };
    MeridianMoment out;
    out.Day = base + 11;
    // The first eleven days after the base day, as they have always been searched.
    const Angle sunAtBase = sunAt(base);
    bool found = sunAtBase / 3600 == degree;
    if (found) out.Day = base;
    for (int i = 1; i <= 10 && !found; ++i) {
        if (sunAt(base + i) / 3600 == degree) {
            out.Day = base + i;
            found = true;
        }
    }
    if (!found) {
        // The Sun had passed the degree before the base day (spring degrees, and
        // every degree in sidereal mode), or stepped over it between two 10:00
        // samples (it moves more than a degree a day in winter). Estimate the day
        // from the Sun's mean motion, search a window around it that always holds
        // the crossing, and take the first day with the Sun in the degree; when the
        // Sun steps over it, the last day before it (the noon Midheaven of that day
        // has reached the degree, the Sun's two hours to noon carry it over).
        int64_t ahead = (int64_t(degree) * 3600 + 1800 - sunAtBase) % kFullCircle;
        if (ahead < 0) ahead += kFullCircle;
        if (ahead > kHalfCircle) ahead -= kFullCircle;
        const int32_t guess = base + int32_t(std::lround(double(ahead) / kMeanSunPerDay));
        int32_t before = -1;
        for (int32_t day = guess - kSearchMargin; day <= guess + kSearchMargin; ++day) {
            const int64_t beyond = SunBeyondDegree(sunAt(day), degree);
            if (beyond == 0) {
                out.Day = day;
                found = true;
                break;
            }
            if (beyond < 0) before = day;
            else if (before >= 0) break;  // stepped over between `before` and `day`
        }
        if (!found && before >= 0) {
            out.Day = before;
            found = true;
        }
    }
    out.Found = found;
    const MeridianNoon noon = LocalApparentNoon(state, out.Day, p.latitude, p.longitude, p.zone, false);
    out.Hour = noon.Hour;
    out.Minute = noon.Minute;
    out.Second = noon.Second + 1;
    return out;
}

Angle SetMeridianSolarTime(ChartState& state, const ChartView& view, Angle mc, int ring) {
    const Place p = ringPlace(state, ring);
    const MeridianMoment m = MomentForMC(state, view, mc, ring);
    return CalcBodyLongitude(state, AS, m.Day, m.Hour, m.Minute, m.Second, p.latitude, p.longitude,
                             p.zone);
}

Angle AscendantForMC(ChartState& state, const ChartView& view, Angle& mc, int ring) {
    return SetMeridianSolarTime(state, view, mc, ring);
}

}  // namespace engine
