#include "engine/meridian.h"

#include "engine/ephemeris.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace engine {
namespace {

int signOf(Angle x) { return x / kSign; }

struct Sample {
    Angle mc = 0, su = 0;
    // What steers the first look, never what a rule reads: the moment, the MC's right
    // ascension (the ARMC) and the Sun's tropical longitude and speed, unrounded, in
    // degrees (and degrees a day).
    double jd = 0, armc = 0, sunDegrees = 0, sunSpeed = 0;
};

// The plain rule: the MC has reached the Sun, or stands in Aries with the Sun in Pisces.
bool passedPlain(const Sample& p) {
    return p.mc >= p.su || (signOf(p.mc) == 0 && signOf(p.su) == 11);
}
// The waiting rule after the Sun has just entered Aries with the MC still in Pisces.
bool passedWrap(const Sample& p) { return p.mc >= p.su && signOf(p.mc) == 0; }
// The Sun already in Aries, the MC still in Pisces: the minute scan's stop when it
// shows this is sought again under the waiting rule.
bool sunOverAries(const Sample& p) { return signOf(p.su) == 0 && signOf(p.mc) == 11; }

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
//  - waiting rule: needs the MC to stay on one side of the end of Aries, or to
//    wrap past 0 degrees into Aries and stay there: the rule is false before (the
//    MC not in Aries) and then switches as MC >= SU does, the Sun staying in its
//    sign (the MC moves less than a turn in the scanned window).
bool orderedBetween(const Sample& a, const Sample& b, bool wrapRule) {
    const bool suSteady = b.su >= a.su && signOf(a.su - 1) == signOf(b.su + 1);
    if (b.mc < a.mc)  // the MC wrapped past 0 degrees
        return wrapRule && signOf(b.mc) == 0 && signOf(a.mc) != 0 && suSteady;
    if (wrapRule) return signOf(b.mc) == 0 || signOf(a.mc) != 0;
    if (signOf(a.mc) != 0) return true;
    return suSteady && signOf(b.su + 1) != 11;
}

// How far the values can move in the minute after a sample, with room to spare at
// any date the library computes: the MC along the ecliptic at most 15.04"/s over
// the cosine of the obliquity (< 16.6"/s), so less than kMcPerMinute in 61 seconds
// with its floor and an ayanamsa step; the Sun less than 1.02 degrees a day, so less
// than kSunPerMinute with its rounding and an ayanamsa step, and back by at most
// that step.
constexpr int kMcPerMinute = 1020;
constexpr int kSunPerMinute = 4;

// Whether every value from v − below to v + above lies in v's sign of the circle.
bool signStays(Angle v, int below, int above) {
    return v >= below && signOf(v - below) == signOf(v + above);
}
// Whether the plain rule, true at p, stays true for the minute after p, with the MC
// and the Sun in the signs they have at p: while neither leaves its sign (nor wraps)
// the MC keeps gaining on the Sun, and the Aries-with-Pisces case stays as it is.
bool staysPassedAMinute(const Sample& p) {
    return passedPlain(p) && signStays(p.mc, 1, kMcPerMinute) && signStays(p.su, 1, kSunPerMinute);
}

// Clock seconds from 11:00:00 of the searched day (a clock text's own count: 11:90:00
// and 12:30:00 are both 5400).
int clockSecond(int hour, int minute, int second) { return (hour - 11) * 3600 + minute * 60 + second; }
constexpr int kFirstSecond = 60;     // 11:01:00, the minute scan's first point
constexpr int kLastSecond = 14460;   // 15:01:00, its last

// The second at which the MC reaches the Sun, read off a sample taken at clock second
// t; it only steers the first look. The MC's right ascension (the ARMC) grows at the
// sidereal rate; the Sun's longitude, moved on by its speed and rounded as the rule
// reads it, lies on the ecliptic at a right ascension given by the obliquity (the
// mean one with the main term of the nutation).
double crossingSecond(const Sample& a, int t) {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    constexpr double kArmcPerSecond = 360.0 * 1.00273781191 / 86400.0;  // degrees
    const double centuries = std::clamp((a.jd - 2451545.0) / 36525.0, -50.0, 50.0);
    const double node = (125.04452 - 1934.136261 * centuries) * kDegree;
    const double obliquity = (84381.406 - 46.836769 * centuries + 9.2 * std::cos(node)) / 3600.0 * kDegree;
    double seconds = 0;
    for (int i = 0; i < 3; ++i) {
        const double sun = std::round((a.sunDegrees + a.sunSpeed * seconds / 86400.0) * 3600.0) / 3600.0 * kDegree;
        const double ra = std::atan2(std::cos(obliquity) * std::sin(sun), std::cos(sun)) / kDegree;
        seconds = std::fmod(ra - a.armc + 720.0, 360.0) / kArmcPerSecond;
    }
    return t + seconds;
}

// The noon search over one grid of clock moments (11:m:00 for m = 1..241, or
// h:m:s for s = 0..60). It returns exactly what stepping the grid one point at a
// time returns, the first index at which the rule holds (last + 1 when none),
// but brackets and bisects where the rule is known to switch only once.
//
// Before the scans, bracketCrossing looks where the MC should reach the Sun and
// may prove, for the plain rule, a stretch of clock seconds from 11:01:00 on over
// which the rule is known at every moment; a scan whose points up to its answer lie
// in the stretch reads the answer off it without asking the library again.
class NoonGrid {
public:
    using Moment = std::function<std::tuple<int, int, int>(int)>;

    NoonGrid(ChartState& state, int32_t serial, double latitude, double longitude, double zone)
        : state_(state), serial_(serial), latitude_(latitude), longitude_(longitude), zone_(zone) {}

    // The MC and the Sun at a clock moment, computed once per moment: the clock is
    // converted as the one-body function converts it, and two clock texts that
    // reach the library as one moment (11:90:00 and 12:30:00, or two texts whose
    // hours differ in the last bit but give one Julian day) share its values, so
    // every value is the one the stepping reads.
    Sample at(int hour, int minute, int second) {
        const UniversalDate key = UniversalDateOfSerial(serial_, hour, minute, second, zone_);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        const double jd = JulianDayOf(key);
        for (const auto& [other, sample] : cache_)
            if (sample.jd == jd) return cache_.emplace(key, sample).first->second;
        EphemerisMoment moment(jd, latitude_, longitude_);
        Sample s;
        s.jd = jd;
        s.mc = CalcBodyLongitudeAt(state_, MC, moment);
        s.su = CalcBodyLongitudeAt(state_, SU, moment, &s.sunDegrees, &s.sunSpeed);
        double cusps[13], ascmc[10];
        moment.Houses('P', cusps, ascmc);  // the MC's house call, answered by the moment
        s.armc = ascmc[2];
        cache_.emplace(key, s);
        return s;
    }

    // The first look at the plain rule's switch, from the sample at 11:01:00: the
    // second crossingSecond gives and the one before it, stepping a second when the
    // guess was one off. When the rule is false there and true at the second (the
    // first one at which it holds), switches once from 11:01:00 on (orderedBetween),
    // and still holds at the next minute point (staysPassedAMinute, or a sample of it
    // when a sign may change first), the stretch from 11:01:00 to that minute point
    // is known at every moment. Otherwise nothing is known and the scans search.
    void bracketCrossing() {
        const Sample first = at(11, 1, 0);
        if (passedPlain(first)) return;
        const double guess = std::ceil(crossingSecond(first, kFirstSecond));
        if (!(guess <= kLastSecond)) return;  // after the window: nothing to bracket
        int t = std::max(int(guess), kFirstSecond + 1);
        for (int look = 0; look < 3; ++look) {
            // The two seconds as the second scan of their minute asks for them.
            const int minute = (t - 1) / 60, s = t - 60 * minute;
            const auto second = [&](int sec) { return at(11 + minute / 60, minute % 60, sec); };
            if (passedPlain(second(s - 1))) {
                if (t - 1 <= kFirstSecond) return;
                --t;
                continue;
            }
            const Sample switched = second(s);
            if (!passedPlain(switched)) {
                if (t == kLastSecond) return;
                ++t;
                continue;
            }
            if (!orderedBetween(first, switched, false)) return;
            const int minutePoint = 60 * (minute + 1);  // the minute scan's stop
            bool signsStay = false;
            if (minutePoint > t) {
                signsStay = staysPassedAMinute(switched);
                if (!signsStay) {
                    const Sample stop = at(11, minute + 1, 0);
                    if (!passedPlain(stop) || !orderedBetween(first, stop, false)) return;
                }
            }
            stretch_ = {kFirstSecond, t, minutePoint, signsStay, switched};
            return;
        }
    }

    // stepSeconds: the clock seconds between two grid points.
    int firstPassed(const Moment& moment, int stepSeconds, int first, int last, bool wrapRule) {
        moment_ = &moment;
        closingPerStep_ = kClosingPerSecond * stepSeconds;
        wrapRule_ = wrapRule;
        if (const std::optional<int> known = readOffStretch(first, last)) return *known;
        if (rule(first)) return first;
        const int found = search(first, last);
        return found < 0 ? last + 1 : found;
    }

    // sunOverAries at a clock moment, read off the stretch when it lies past the
    // switch where the signs stay as they were there.
    bool sunOverAriesAt(int hour, int minute, int second) {
        const int t = clockSecond(hour, minute, second);
        if (stretch_.signsStay && t > stretch_.firstTrue && t <= stretch_.to) return sunOverAries(stretch_.switched);
        return sunOverAries(at(hour, minute, second));
    }

private:
    // Clock seconds over which the plain rule is known: false from `from` to
    // firstTrue − 1, true from firstTrue to `to` (none while to < from). Samples stand
    // on from, firstTrue − 1 and firstTrue (and on `to` unless signsStay).
    struct Stretch {
        int from = 0, firstTrue = 0, to = -1;
        bool signsStay = false;  // the signs of `switched` hold after it up to `to`
        Sample switched;         // the sample at firstTrue
    };

    Sample point(int i) {
        const auto [h, m, s] = (*moment_)(i);
        return at(h, m, s);
    }
    bool rule(int i) { return wrapRule_ ? passedWrap(point(i)) : passedPlain(point(i)); }

    // The plain rule's first index read off the stretch, when every point up to it
    // lies in the stretch. A point on a sampled second is read from its own values:
    // another clock text of that second may reach the library as another moment.
    std::optional<int> readOffStretch(int first, int last) {
        if (wrapRule_ || stretch_.to < stretch_.from) return std::nullopt;
        for (int i = first; i <= last; ++i) {
            const auto [h, m, s] = (*moment_)(i);
            const int t = clockSecond(h, m, s);
            if (t < stretch_.from || t > stretch_.to) return std::nullopt;
            const bool sampled = t == stretch_.from || t == stretch_.firstTrue - 1 ||
                                 t == stretch_.firstTrue || (t == stretch_.to && !stretch_.signsStay);
            if (sampled ? rule(i) : t > stretch_.firstTrue) return i;
        }
        return last + 1;
    }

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
    Stretch stretch_;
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

    grid.bracketCrossing();
    int m = grid.firstPassed(minuteMoment, 60, 1, 241, false);
    // At the stop (or at the last minute when the scan ran out).
    bool wrapped = false;
    if (grid.sunOverAriesAt(11, std::min(m, 241), 0)) {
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
