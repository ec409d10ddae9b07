#include "engine/chartmoments.h"

#include "engine/angles.h"
#include "engine/ephemeris.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
using namespace moments;
namespace {

constexpr int64_t kDay = 86400;

// Sign index as the rules write it: integer division, truncating toward zero.
int64_t signOf(int64_t x) { return x / kSign; }

// Distance on the circle, 0..648000.
int64_t circleDistance(int64_t a, int64_t b) {
    const int64_t d = ModCircle(a - b);
    return std::min(d, kFullCircle - d);
}

// Mean forward speeds, arc-seconds per second of time.
constexpr double kSunRate = 0.0411;
constexpr double kMoonRate = 0.549;
constexpr double kElongationRate = 0.508;
constexpr double kAngleRate = 15.04;

// The moment D, H, M, S after the carries, kept as a real clock time.
MomentSearch stepped(int64_t d, int64_t h, int64_t m, int64_t s) {
    MomentSearch r;
    r.Stopped = true;
    r.At = MomentAtSecond(LocalSecond(d, h, m, s));
    return r;
}

int64_t atMoment(const SearchMoment& m) { return LocalSecond(m.Serial, m.Hour, m.Minute, m.Second); }

Pass bodyPass(Sampler& s, int body, std::function<int64_t(int64_t)> at, int64_t n, std::function<bool(int64_t)> stop,
              std::vector<int64_t> thresholds, double rate, int64_t maxGap, int64_t lo = 1, int64_t shift = 0) {
    Pass p;
    p.at = std::move(at);
    p.n = n;
    p.value = [&s, body, shift](int64_t t) {
        // The remainder keeps the sign of the sum, as the shifted Moon of the lunar return does.
        const int64_t v = int64_t(s.lon(body, t));
        return shift == 0 ? v : (v + shift) % kFullCircle;
    };
    p.stop = std::move(stop);
    p.thresholds = std::move(thresholds);
    p.lo = lo;
    p.maxGap = maxGap;
    p.ratePerSecond = rate;
    if (body == SU || body == MO)
        p.precise = [&s, body, shift](int64_t t) {
            const auto [x, r] = s.precise(body, t);
            return std::make_pair(x + double(shift), r);
        };
    p.tickSensitive = body == SU || body == MO;
    // Greatest speeds: the Sun 1.02 and the Moon 15.4 degrees a day, the MC 16.6
    // arc-seconds a second; the Ascendant's has no useful bound.
    p.maxRatePerSecond = body == SU ? 0.0426 : body == MO ? 0.66 : body == MC ? 17.0 : 0.0;
    return p;
}

}  // namespace

MomentPlace RingPlace(const ChartState& state, int ring) {
    const size_t r = ring == 0 ? 0 : 1;
    return {state.ChartPlaceLatitude[r], state.ChartPlaceLongitude[r], state.ChartTimeZone[r]};
}

// ---------------------------------------------------------------------------
// Solar return

MomentSearch SearchSolarReturn(ChartState& state, int32_t s0, Angle target, const MomentPlace& place) {
    EphemerisPositions positions(state, place);
    Sampler s(positions);
    PassRunner run(s);
    const int64_t T = target;
    const int64_t signT = signOf(T);
    const int64_t dayBase = LocalSecond(s0, 0, 0, 0);

    auto dayPass = [&](std::function<bool(int64_t)> stop) {
        return bodyPass(s, SU, Grid(dayBase, kDay), 8, std::move(stop), {T}, kSunRate, 8);
    };
    Pass day = dayPass([T](int64_t v) { return v >= T; });
    int64_t k = run.firstStop(day);
    int64_t a = run.valueAt(day, k);
    if (signT == 11 && signOf(a) == 0) {
        day = dayPass([T](int64_t v) { return v >= T || signOf(v) == 0; });
        k = run.firstStop(day);
        a = run.valueAt(day, k);
    }
    if (signT == 0 && signOf(a) == 11) {
        day = dayPass([T](int64_t v) { return v >= T && signOf(v) == 0; });
        k = run.firstStop(day);
    }
    if (k > 8) return {};
    const int64_t D = s0 + k - 1;
    auto inSign = [T, signT](int64_t v) { return v >= T && signOf(v) == signT; };

    const Pass hours = bodyPass(s, SU, Grid(LocalSecond(D, 0, 0, 0), 3600), 24, inSign, {T}, kSunRate, 24);
    const int64_t h = run.firstStop(hours);
    if (h > 24) return {};
    const int64_t H = h - 1;
    const Pass minutes = bodyPass(s, SU, Grid(LocalSecond(D, H, 0, 0), 60), 60, inSign, {T}, kSunRate, 60);
    const int64_t m = run.firstStop(minutes);
    if (m > 60) return {};
    const int64_t M = m - 1;
    const Pass seconds = bodyPass(s, SU, Grid(LocalSecond(D, H, M, 0), 1), 60, inSign, {T}, kSunRate, 60);
    const int64_t sec = run.firstStop(seconds);
    if (sec > 60) return {};
    MomentSearch r = stepped(D, H, M, sec);
    r.OnTarget = circleDistance(s.lon(SU, atMoment(r.At)), T) <= 2;
    return r;
}

// ---------------------------------------------------------------------------
// Lunar return

MomentSearch SearchLunarReturn(ChartState& state, int32_t s0, Angle natalMoon, const MomentPlace& place) {
    EphemerisPositions positions(state, place);
    Sampler s(positions);
    PassRunner run(s);
    const int64_t L0 = natalMoon;
    int64_t shift = 0, L = L0, lo = 1;
    if (L0 <= 71999) {
        shift = 72000;
        L = L0 + 72000;
        lo = 0;
    } else if (L0 >= 1224001) {
        shift = -72000;
        L = L0 - 72000;
        lo = 1 - 72000;
    }
    const int64_t f = signOf(L);
    auto moonPass = [&](std::function<int64_t(int64_t)> at, int64_t n, std::function<bool(int64_t)> stop,
                        int64_t maxGap) {
        return bodyPass(s, MO, std::move(at), n, std::move(stop), {L}, kMoonRate, maxGap, lo, shift);
    };
    auto notYet = [L](int64_t m) { return m <= L; };
    auto reached = [L, f](int64_t m) { return m >= L || (signOf(m) == 0 && f == 11); };
    auto reachedInAries = [L](int64_t m) { return m >= L && signOf(m) == 0; };

    const Pass first = moonPass(Grid(LocalSecond(s0, 0, 0, 0), kDay), 30, notYet, 20);
    const int64_t k0 = run.firstStop(first);
    if (k0 > 30) return {};
    const int64_t s1 = s0 + k0 + 1;
    const Pass second = moonPass(Grid(LocalSecond(s1, 0, 0, 0), kDay), 30, reached, 20);
    int64_t k = run.firstStop(second);
    if (f == 0 && signOf(run.valueAt(second, k)) == 11) {
        const Pass third = moonPass(Grid(LocalSecond(s1, 0, 0, 0), kDay), 30, reachedInAries, 20);
        k = run.firstStop(third);
    }
    if (k > 30) return {};
    const int64_t D = s1 + k - 1;

    Pass hours = moonPass(Grid(LocalSecond(D, 0, 0, 0), 3600), 24, reached, 24);
    int64_t h = run.firstStop(hours);
    if (f == 0 && signOf(run.valueAt(hours, h)) != 0) {
        hours = moonPass(Grid(LocalSecond(D, 0, 0, 0), 3600), 24, reachedInAries, 24);
        h = run.firstStop(hours);
    }
    if (h > 24) return {};
    const int64_t H = h - 1;
    const Pass minutes = moonPass(Grid(LocalSecond(D, H, 0, 0), 60), 60, reached, 60);
    const int64_t m = run.firstStop(minutes);
    if (m > 60) return {};
    const int64_t M = m - 1;
    const Pass seconds = moonPass(Grid(LocalSecond(D, H, M, 0), 1), 60, reached, 60);
    const int64_t sec = run.firstStop(seconds);
    if (sec > 60) return {};
    MomentSearch r = stepped(D, H, M, sec);
    r.OnTarget = circleDistance(s.lon(MO, atMoment(r.At)), L0) <= 2;
    return r;
}

// ---------------------------------------------------------------------------
// Lunations

namespace {

// The compared pair of a lunation as one value: how far the shifted Moon stands
// ahead of the shifted Sun, 0..1295999. Both move forward; the Moon faster.
struct LunationPair {
    Sampler& s;
    int phase;
    int64_t sunAt(int64_t t) const { return ModCircle(int64_t(s.lon(SU, t)) + (phase == 4 ? 0 : phase * 162000)); }
    int64_t moonAt(int64_t t) const {
        return ModCircle(int64_t(s.lon(MO, t)) + 20 + (phase == 4 ? 648000 : 0));
    }
    int64_t operator()(int64_t t) const { return ModCircle(moonAt(t) - sunAt(t)); }
    std::pair<double, double> precise(int64_t t) const {
        const auto [sun, sunSpeed] = s.precise(SU, t);
        const auto [moon, moonSpeed] = s.precise(MO, t);
        const double shift = 20 + (phase == 4 ? 648000 : -phase * 162000);
        const double e = std::fmod(moon + shift - sun + 4.0 * kFullCircle, double(kFullCircle));
        return {e, moonSpeed - sunSpeed};
    }
};

// The Moon at or past the Sun, on the circle (the pair's plain numbers would read
// a pair on both sides of 0 Aries the wrong way round).
bool moonReached(int64_t e) { return e < kFullCircle / 2; }

Pass pairPass(std::function<int64_t(int64_t)> value, std::function<int64_t(int64_t)> at, int64_t n,
              std::function<bool(int64_t)> stop, std::vector<int64_t> thresholds, double rate, int64_t maxGap,
              double maxRate = 0, std::function<std::pair<double, double>(int64_t)> precise = nullptr) {
    Pass p;
    p.at = std::move(at);
    p.n = n;
    p.value = std::move(value);
    p.stop = std::move(stop);
    p.thresholds = std::move(thresholds);
    p.lo = 0;
    p.maxGap = maxGap;
    p.ratePerSecond = rate;
    p.maxRatePerSecond = maxRate;
    p.precise = std::move(precise);
    return p;
}

// The first second at which the Moon has reached the Sun, from the second t a
// search stopped at. Two rounded longitudes: their difference steps back by one
// arc-second where the Sun's rounded value ticks up before the Moon's does, so a
// search that brackets may stop after a second at which the Moon had already
// reached it; stepping the seconds stops at the first. Such a second lies at most
// four seconds before t (the elongation grows by at least 0.45" a second) and
// before a tick of the Sun; seconds before minuteStart are not in the scan.
int64_t firstReachedSecond(Sampler& s, const std::function<int64_t(int64_t)>& distance, int64_t t,
                           int64_t minuteStart) {
    const int64_t from = std::max(t - 6, minuteStart);
    if (from >= t) return t;
    const Angle sunLate = s.lon(SU, t - 1);
    if (s.lon(SU, from) == sunLate) return t;
    // The Sun ticks once in the window: lo its last second with the earlier value.
    int64_t lo = from, hi = t - 1;
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (s.lon(SU, mid) == sunLate) hi = mid;
        else lo = mid;
    }
    // Up to lo the Sun stands still and the difference only grows.
    if (!moonReached(distance(lo))) return t;
    int64_t a = from - 1, b = lo;  // not reached (or before the window) at a, reached at b
    while (b - a > 1) {
        const int64_t mid = a + (b - a) / 2;
        if (moonReached(distance(mid))) b = mid;
        else a = mid;
    }
    return b;
}

}  // namespace

std::optional<int64_t> SteppedMoonSunMeeting(Sampler& s, PassRunner& run, const std::function<int64_t(int64_t)>& distance,
                                             const std::function<std::pair<double, double>(int64_t)>& precise,
                                             int64_t hourStart) {
    const Pass minutes =
        pairPass(distance, Grid(hourStart, 60), 60, moonReached, {0, 648000}, kElongationRate, 60, 0.66, precise);
    int64_t mi = run.firstStop(minutes);
    if (mi > 60) return std::nullopt;
    // The seconds of the minute before minute point mi: the first at which the Moon
    // has reached, the minute point mi itself counted as second 60.
    auto secondsBefore = [&](PassRunner& runner, int64_t minute) -> std::optional<int64_t> {
        const int64_t start = minutes.at(minute - 1);
        const Pass seconds =
            pairPass(distance, Grid(start, 1), 60, moonReached, {0, 648000}, kElongationRate, 60, 0.66, precise);
        const int64_t sec = runner.firstStop(seconds);
        if (sec > 60) return std::nullopt;
        return firstReachedSecond(s, distance, start + sec, start);
    };
    std::optional<int64_t> t = secondsBefore(run, mi);
    // The minute scan steps whole minutes, over which the distance only grows; the
    // core times the minute from the seconds, where it does not (see
    // firstReachedSecond). So a minute point within a few seconds after the second
    // found may have fallen back to not reached (stepping goes on a minute), and
    // one within a few seconds before it may already read reached (stepping stops
    // a minute earlier). Farther off, the distance is settled: at the slowest
    // elongation it moves more than the two roundings in 3 seconds, and the second
    // before the one found was not reached. Then the seconds of the right minute.
    for (int settle = 0; settle < 3 && t; ++settle) {
        const int64_t start = minutes.at(mi - 1), end = minutes.at(mi);
        if (end - *t < 3 && !moonReached(distance(end))) ++mi;
        else if (*t - start < 4 && mi > 0 && moonReached(distance(start))) --mi;
        else break;
        if (mi > 60) return std::nullopt;
        PassRunner fresh(s);  // the crossing the first runner keeps is the one just corrected
        t = secondsBefore(fresh, mi);
    }
    return t;
}

MomentSearch SearchLunation(ChartState& state, int32_t s0, int phase, const MomentPlace& place, int lastDay) {
    if (phase < 0 || phase > 7 || lastDay < 1) return {};
    EphemerisPositions positions(state, place);
    Sampler s(positions);
    PassRunner run(s);
    const LunationPair pair{s, phase};
    auto value = [pair](int64_t t) { return pair(t); };
    auto precise = [pair](int64_t t) { return pair.precise(t); };

    // Days 1..lastDay, hours 0..24 of each (hour 24 is the next day's 0:00 again).
    const int64_t base = LocalSecond(s0, 0, 0, 0);
    auto coarseAt = [base](int64_t i) { return base + (1 + i / 25) * kDay + (i % 25) * 3600; };
    const int64_t last = int64_t(lastDay) * 25 - 1;
    // The Moon 1 to 3600 arc-seconds ahead: within about two hours after the moment.
    const Pass coarse = pairPass(value, coarseAt, last, [](int64_t e) { return e >= 1 && e <= 3600; }, {1, 3600},
                                 kElongationRate, 25 * 20);
    const int64_t i = run.firstStop(coarse);
    if (i > last) return {};
    const int64_t D = s0 + 1 + i / 25;
    const int64_t H = i % 25 - 1;
    const std::optional<int64_t> stopAt = SteppedMoonSunMeeting(s, run, value, precise, LocalSecond(D, H, 0, 0));
    if (!stopAt) return {};
    MomentSearch r;
    r.Stopped = true;
    r.At = MomentAtSecond(*stopAt);
    r.Sun = Angle(pair.sunAt(*stopAt));
    r.Node = s.lon(NO, *stopAt);
    // The shifted Moon has just reached the shifted Sun: the Moon itself stands
    // the 20 arc-seconds short of the aspect, less a second's travel.
    const int64_t e = pair(atMoment(r.At));
    r.OnTarget = e <= 2;
    return r;
}

// ---------------------------------------------------------------------------
// Seasons

MomentSearch SearchSeason(ChartState& state, int32_t start, int p, Angle target, int correction,
                          const MomentPlace& place) {
    if (p < 0 || p > 3) return {};
    EphemerisPositions positions(state, place);
    Sampler s(positions);
    PassRunner run(s);
    const int64_t T = target;
    std::function<bool(int64_t)> test;
    if (p == 0)
        // The first two degrees of Aries and past the target: 359 degrees does not count.
        test = [T](int64_t v) { return (v % kFullCircle) / 3600 < 2 && v >= T; };
    else
        test = [T](int64_t v) { return v >= T; };
    const std::vector<int64_t> thresholds{T, 7200, kFullCircle};

    const Pass days = bodyPass(s, SU, Grid(LocalSecond(start, 0, 0, 0), kDay), 8, test, thresholds, kSunRate, 8);
    const int64_t k = run.firstStop(days);
    if (k > 8) return {};
    const int64_t day = start + k - 1;
    const Pass hours = bodyPass(s, SU, Grid(LocalSecond(day, 0, 0, 0), 3600), 24, test, thresholds, kSunRate, 24);
    const int64_t h = run.firstStop(hours);
    if (h > 24) return {};
    const int64_t hour = h - 1;
    const Pass minutes = bodyPass(s, SU, Grid(LocalSecond(day, hour, 0, 0), 60), 60, test, thresholds, kSunRate, 60);
    const int64_t m = run.firstStop(minutes);
    if (m > 60) return {};
    const int64_t minute = m - 1;
    const Pass seconds = bodyPass(s, SU, Grid(LocalSecond(day, hour, minute, 0), 1), 60, test, thresholds, kSunRate, 60);
    const int64_t sec = run.firstStop(seconds);
    if (sec > 60) return {};
    MomentSearch r = stepped(day, hour, minute, correction + sec);
    // The correction moves the moment by at most ten seconds: under half an arc-second.
    r.OnTarget = circleDistance(s.lon(SU, atMoment(r.At)), T) <= 2;
    return r;
}

// ---------------------------------------------------------------------------
// The angle meets the Sun; the angle returns

namespace {

// How far the angle plus the offset stands ahead of the Sun, 0..1295999.
struct AnglePair {
    Sampler& s;
    int angle;
    int64_t offset;
    int64_t operator()(int64_t t) const {
        return ModCircle(ModCircle(offset + int64_t(s.lon(angle, t))) - int64_t(s.lon(SU, t)));
    }
};

}  // namespace

MomentSearch SearchAngleMeetsSun(ChartState& state, int32_t day, int startHour, int angle, Angle offset,
                                 const MomentPlace& place) {
    if (angle != MC && angle != AS) return {};
    EphemerisPositions positions(state, place);
    Sampler s(positions);
    PassRunner run(s);
    const AnglePair pair{s, angle, offset};
    auto value = [pair](int64_t t) { return pair(t); };
    // The Ascendant's pace varies with the latitude; shorter gaps keep its travel known.
    const int64_t gap = angle == MC ? 240 : 30;
    // Minutes 1..241 of the start hour.
    const Pass minutes = pairPass(value, Grid(LocalSecond(day, startHour, 1, 0), 60), 240, moonReached, {0, 648000},
                                  kAngleRate, gap, angle == MC ? 17.1 : 0.0);
    const int64_t i = run.firstStop(minutes);
    if (i > 240) return {};
    int64_t hour = startHour, minute = i;  // m - 1 with m = i + 1
    if (minute >= 60) {
        hour = startHour + minute / 60;
        minute %= 60;
    }
    const Pass seconds = pairPass(value, Grid(LocalSecond(day, hour, minute, 0), 1), 60, moonReached, {0, 648000},
                                  kAngleRate, 60, angle == MC ? 17.1 : 0.0);
    const int64_t sec = run.firstStop(seconds);
    if (sec > 60) return {};
    MomentSearch r = stepped(day, hour, minute, sec);
    // The angle moves about 15 arc-seconds a second.
    const int64_t e = pair(atMoment(r.At));
    r.OnTarget = e <= 40 || e >= kFullCircle - 40;
    return r;
}

MomentSearch SearchAngleReturn(ChartState& state, int32_t day, int angle, Angle natalAngle, const MomentPlace& place) {
    if (angle != MC && angle != AS) return {};
    EphemerisPositions positions(state, place);
    Sampler s(positions);
    PassRunner run(s);
    const int64_t b = natalAngle;
    const int64_t gap = angle == MC ? 240 : 30;
    // The angle reaches b moving forward from where it stood at the start of the pass.
    auto crossingPass = [&](int64_t base, int64_t step, int64_t n) {
        const int64_t start = s.lon(angle, base);
        return bodyPass(s, angle, Grid(base, step), n,
                        [start, b](int64_t x) { return ModCircle(x - start) >= ModCircle(b - start); },
                        {b, start}, kAngleRate, step == 1 ? 60 : gap, 0);
    };
    const Pass minutes = crossingPass(LocalSecond(day, 0, 0, 0), 60, 1441);
    const int64_t k = run.firstStop(minutes);
    if (k > 1441) return {};
    const int64_t hour = k / 60, minute = k % 60 - 1;
    const Pass seconds = crossingPass(LocalSecond(day, hour, minute, 0), 1, 60);
    const int64_t sec = run.firstStop(seconds);
    if (sec > 60) return {};
    MomentSearch r = stepped(day, hour, minute, sec - 1);
    r.OnTarget = circleDistance(s.lon(angle, atMoment(r.At)), b) <= 40;
    return r;
}

// ---------------------------------------------------------------------------
// The chart moments

namespace {

QString timeText(const SearchMoment& m) {
    return QStringLiteral("%1:%2:%3").arg(m.Hour).arg(m.Minute).arg(m.Second);
}

ChartMomentFound found(const MomentSearch& r, const QString& caption) {
    ChartMomentFound f;
    if (!r.Stopped || !r.OnTarget) return f;
    f.Moment.Found = true;
    f.Moment.Serial = r.At.Serial;
    f.Moment.Time = timeText(r.At);
    f.Caption = caption;
    return f;
}

// The natal day and month in the transit picker's year, or in `year` when one is
// given (29 February runs on to 1 March in a year without it).
// nullopt when there is no such day (a year the calendar does not have).
std::optional<int32_t> birthdayInTransitYear(const ChartView& view, std::optional<int> year = std::nullopt) {
    const QDate natal = PickerDate(view.DTPicker[0]);
    const QDate first(year ? *year : PickerDate(view.DTPicker[1]).year(), natal.month(), 1);
    if (!natal.isValid() || !first.isValid()) return std::nullopt;
    return PickerSerial(first.addDays(natal.day() - 1));
}

constexpr double kMeanSunPerDay = 3548.33;   // 0.98565 degrees

// The day near `near` (within half a year of it) on whose 0:00 the Sun stands
// within a day's motion before the target: told by the Sun at `near` and its mean
// daily motion, then once more from the day so found (the Sun's pace varies by a
// few hundredths, so the second step leaves a few hours at most).
int32_t daySunReaches(ChartState& state, int32_t near, Angle target, const MomentPlace& place) {
    EphemerisPositions positions(state, place);
    int32_t day = near;
    for (int round = 0; round < 2; ++round) {
        int64_t ahead = ModCircle(int64_t(target) - int64_t(positions.position(SU, LocalSecond(day, 0, 0, 0)).value));
        if (ahead > kFullCircle / 2) ahead -= kFullCircle;
        // A Sun far from the target (no ephemeris for the date) leaves the day as it is.
        day += std::clamp(int32_t(std::floor(double(ahead) / kMeanSunPerDay)), -190, 190);
    }
    return day;
}

Angle modAngle(int64_t x) { return Angle(ModCircle(x)); }

// Where a quarter return's day pass starts. The Sun needs between about 88 and 94
// days for a quarter of the circle and between 179 and 187 for half of it, more
// spread than the nine days of the pass can take from one fixed lead. So the pass
// starts, as the solar return's does three days before the birthday, three days
// before the day on which the Sun reaches the target: that day is told by the Sun
// at the mean time of the quarter and its mean daily motion, which is off by a few
// hours at most.
int32_t quarterReturnStart(ChartState& state, int32_t birthday, int kind, Angle target, const MomentPlace& place) {
    const int32_t mean = birthday + RoundHalfEven(91.3105 * (kind + 1));
    EphemerisPositions positions(state, place);
    int64_t ahead = ModCircle(int64_t(target) - int64_t(positions.position(SU, LocalSecond(mean, 0, 0, 0)).value));
    if (ahead > kFullCircle / 2) ahead -= kFullCircle;
    // A Sun far from the target (no ephemeris for the date) leaves the mean time.
    const int32_t days = std::clamp(int32_t(std::floor(double(ahead) / kMeanSunPerDay)), -10, 10);
    return mean + days - 3;
}

}  // namespace

MomentPlace ReturnPlace(const ChartState& state, int solarReturnOption) {
    return RingPlace(state, solarReturnOption == 1 ? 0 : 1);
}

MomentPlace TransitPlaceOrNatal(const ChartState& state) {
    return RingPlace(state, state.ChartPlaceLatitude[1] == 0 ? 0 : 1);
}

ChartMomentFound FindSolarReturn(ChartState& state, const ChartView& view, int solarReturnOption,
                                 const MomentAsk& ask) {
    const Angle T = state.ChartPositions[0][SU];
    // A year asked for is that year's return, whatever the chart shows.
    const bool onReturn = !ask.Year && ask.MovesOn && state.ChartPositions[1][SU] == T;
    const std::optional<int32_t> birthday = birthdayInTransitYear(view, ask.Year);
    if (!onReturn && !birthday) return {};
    const int32_t s0 = onReturn ? view.DTPicker[1] + 362 : *birthday - 3;
    ChartMomentFound f = found(SearchSolarReturn(state, s0, T, ReturnPlace(state, solarReturnOption)),
                               QStringLiteral("ดวงทินวรรษ"));
    f.UseNatalPlace = solarReturnOption == 1;
    return f;
}

QString QuarterSolarReturnCaption(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("Frist Quarter Solar Return");
    case 1: return QStringLiteral("Half Solar Return");
    case 2: return QStringLiteral("Last Quarter Solar Return");
    default: return {};
    }
}

ChartMomentFound FindQuarterSolarReturn(ChartState& state, const ChartView& view, int kind, int solarReturnOption) {
    if (kind < 0 || kind > 2) return {};
    const Angle T = modAngle(int64_t(state.ChartPositions[0][SU]) + 324000 * (kind + 1));
    const MomentPlace place = ReturnPlace(state, solarReturnOption);
    const bool onTarget = modAngle(state.ChartPositions[1][SU]) == T;
    const std::optional<int32_t> birthday = birthdayInTransitYear(view);
    if (!onTarget && !birthday) return {};
    const int32_t s0 = onTarget ? view.DTPicker[1] + 362 : quarterReturnStart(state, *birthday, kind, T, place);
    ChartMomentFound f = found(SearchSolarReturn(state, s0, T, place), QuarterSolarReturnCaption(kind));
    f.UseNatalPlace = solarReturnOption == 1;
    return f;
}

ChartMomentFound FindLunarReturn(ChartState& state, const ChartView& view, int solarReturnOption,
                                 const MomentAsk& ask) {
    const Angle L0 = state.ChartPositions[0][MO];
    const bool onReturn = ask.MovesOn && state.ChartPositions[1][MO] / 10 == L0 / 10;
    const int32_t s0 = onReturn ? view.DTPicker[1] + 25 : view.DTPicker[1];
    ChartMomentFound f = found(SearchLunarReturn(state, s0, L0, ReturnPlace(state, solarReturnOption)),
                               QStringLiteral("ดวงจันทรวรรษ"));
    f.UseNatalPlace = solarReturnOption == 1;
    return f;
}

QString LunationCaption(int phase) {
    switch (phase) {
    case 0: return QStringLiteral("New Moon(อมาวสี)");
    case 1: return QStringLiteral("Crescent Moon(45)");
    case 2: return QStringLiteral("First Quarter(90)");
    case 3: return QStringLiteral("Gibbous Moon(135)");
    case 4: return QStringLiteral("Full Moon(ปูรณมี)");
    case 5: return QStringLiteral("Disseminating Moon(225)");
    case 6: return QStringLiteral("Last Quarter(270)");
    case 7: return QStringLiteral("Balsamic Moon(315)");
    default: return {};
    }
}

QString EclipseMark(Angle sun, Angle node, Angle orb) {
    QString mark;
    if (circleDistance(node, sun) <= orb) mark += QStringLiteral("คราส");
    if (circleDistance(node, ModCircle(int64_t(sun) + 648000)) <= orb) mark += QStringLiteral("คราส");
    return mark;
}

namespace {

ChartMomentFound findLunation(ChartState& state, const ChartView& view, int phase, Angle eclipseOrb,
                              const MomentAsk& ask = {}) {
    const int64_t sun = state.ChartPositions[1][SU];
    const int64_t moon = state.ChartPositions[1][MO];
    const int64_t sunShifted = phase == 0 || phase == 4 ? sun : ModCircle(sun + phase * 162000);
    const int64_t moonShifted = ModCircle(moon + 20 + (phase == 4 ? 648000 : 0));
    // The transit chart already shows this lunation: the next one is wanted.
    const bool already = ask.MovesOn && view.imgStarT[MO] &&
                         (phase == 0 ? sunShifted / 30 == moonShifted / 30 : sunShifted == moonShifted);
    const int32_t s0 = already ? view.DTPicker[1] + 25 : view.DTPicker[1] - 1;
    const MomentSearch r = SearchLunation(state, s0, phase, TransitPlaceOrNatal(state));
    ChartMomentFound f = found(r, LunationCaption(phase));
    if (f.Moment.Found && eclipseOrb > 0) f.Caption += EclipseMark(r.Sun, r.Node, eclipseOrb);
    return f;
}

}  // namespace

ChartMomentFound FindNewMoon(ChartState& state, const ChartView& view, const MomentAsk& ask) {
    return findLunation(state, view, 0, 45000, ask);
}
ChartMomentFound FindFullMoon(ChartState& state, const ChartView& view, const MomentAsk& ask) {
    return findLunation(state, view, 4, 43200, ask);
}
ChartMomentFound FindLunationPhase(ChartState& state, const ChartView& view, int k) {
    if (k < 1 || k > 7 || k == 4) return {};
    return findLunation(state, view, k, 0);
}

QString SeasonCaption(int p) {
    switch (p) {
    case 0: return QStringLiteral("ดวงวสันตวิษุวัต");
    case 1: return QStringLiteral("ดวงครีษมายัน");
    case 2: return QStringLiteral("ดวงศารทวิษุวัต");
    case 3: return QStringLiteral("ดวงเหมายัน");
    default: return {};
    }
}

ChartMomentFound FindSeasonChart(ChartState& state, const ChartView& view, int p, int adjustSeason,
                                 int solarReturnOption, const MomentAsk& ask) {
    if (p < 0 || p > 3) return {};
    static constexpr int kCorrection[4] = {1, -10, -2, 7};
    const int adj = adjustSeason == 1 ? 21 : 0;
    const int64_t T = adj + p * 324000;
    const int64_t W = adj + 972000;
    const bool sidereal = state.Persession == 1;
    const QDate transit = PickerDate(view.DTPicker[1]);
    const int64_t Ts = state.ChartPositions[1][SU];
    int year = transit.year();
    if (ask.Year) {
        year = *ask.Year;  // the season of the year asked for, whatever the chart shows
    } else if (sidereal) {
        if (Ts == T || Ts == W) year += 1;
    } else if (Ts / 30 == T / 30) {
        year += 1;  // the chart already shows this season
    } else {
        if (p == 3 && transit.month() <= 6) year -= 1;
        if (p < 3 && Ts == W) year += 1;
        if (p == 3 && Ts == adj + 648000) year += 1;
    }
    const int month = sidereal ? (p == 3 ? 1 : 4 + 3 * p) : 3 + 3 * p;
    const QDate startDate(year, month, sidereal ? 10 : 18);
    if (!startDate.isValid()) return {};
    ChartMomentFound f = found(SearchSeason(state, PickerSerial(startDate), p, Angle(T), kCorrection[p],
                                            ReturnPlace(state, solarReturnOption)),
                               SeasonCaption(p));
    f.UseNatalPlace = solarReturnOption == 1;
    return f;
}

namespace {

int64_t roundedDegrees(int64_t arc) { return RoundHalfEven(double(arc) / 3600.0); }

}  // namespace

ChartMomentFound FindDailyAngleChart(ChartState& state, const ChartView& view, int angle) {
    if (angle != MC && angle != AS) return {};
    const int64_t d = ModCircle(int64_t(state.ChartPositions[0][SU]) - state.ChartPositions[0][angle]);
    const int64_t shown = ModCircle(int64_t(state.ChartPositions[1][SU]) - state.ChartPositions[1][angle]);
    int32_t day = view.DTPicker[1];
    if (roundedDegrees(d) == roundedDegrees(shown)) day += 1;  // this day's chart is shown already
    int hour = state.ChartHour[0] - 1;
    if (hour < 0) {
        hour = 23;
        day -= 1;
    }
    return found(SearchAngleMeetsSun(state, day, hour, angle, Angle(d), TransitPlaceOrNatal(state)),
                 angle == MC ? QStringLiteral("Daily MC") : QStringLiteral("Daily AS"));
}

ChartMomentFound FindAngleReturn(ChartState& state, const ChartView& view, int angle) {
    if (angle != MC && angle != AS) return {};
    const Angle b = state.ChartPositions[0][angle];
    int32_t day = view.DTPicker[1];
    if (RoundHalfEven(b / 30.0) == RoundHalfEven(state.ChartPositions[1][angle] / 30.0)) day += 1;
    return found(SearchAngleReturn(state, day, angle, b, TransitPlaceOrNatal(state)),
                 angle == MC ? QStringLiteral("Meridian Return") : QStringLiteral("Ascendant Return"));
}

ChartMomentFound FindDailySunAngleChart(ChartState& state, const ChartView& view, int angle) {
    if (angle != MC && angle != AS) return {};
    return found(SearchAngleMeetsSun(state, view.DTPicker[1], angle == MC ? 11 : 5, angle, 0, TransitPlaceOrNatal(state)),
                 angle == MC ? QStringLiteral("ดวงจรประจำวัน MC=SU") : QStringLiteral("ดวงจรประจำวัน AS=SU"));
}

// ---------------------------------------------------------------------------
// The typed-date chart moments

ChartMomentFound FindSolarReturnTyped(ChartState& state, int solarReturnOption, const MomentAsk& ask) {
    const Angle T = state.ChartPositions[0][SU];
    const MomentPlace place = ReturnPlace(state, solarReturnOption);
    // The two typed dates may be of different calendars, so the natal day and month
    // in the transit's year only tell near which day to look; the Sun tells the day.
    // The day may lie outside its month (the serial counts it on).
    const bool onReturn = !ask.Year && ask.MovesOn && state.ChartPositions[1][SU] == T;
    const int32_t near =
        onReturn ? TypedDateSerial(state.ChartYear[1], state.ChartMonth[1], state.ChartDay[1]) + 365
                 : TypedDateSerial(ask.Year.value_or(state.ChartYear[1]), state.ChartMonth[0], state.ChartDay[0]);
    const int32_t s0 = daySunReaches(state, near, T, place) - 3;
    ChartMomentFound f = found(SearchSolarReturn(state, s0, T, place), QString());
    f.UseNatalPlace = solarReturnOption == 1;
    return f;
}

namespace {

ChartMomentFound findLunationTyped(ChartState& state, const ChartView& view, int phase, const MomentAsk& ask) {
    const int64_t sun = state.ChartPositions[1][SU];
    const int64_t moon = state.ChartPositions[1][MO];
    const int64_t moonShifted = ModCircle(moon + 20 + (phase == 4 ? 648000 : 0));
    const bool already =
        ask.MovesOn && view.imgStarT[MO] && (phase == 0 ? sun / 30 == moonShifted / 30 : sun == moonShifted);
    const int day = state.ChartDay[1] + (already ? 25 : -1);
    const int32_t s0 = TypedDateSerial(state.ChartYear[1], state.ChartMonth[1], day);
    const MomentSearch r = SearchLunation(state, s0, phase, TransitPlaceOrNatal(state), 31);
    ChartMomentFound f = found(r, LunationCaption(phase));
    if (f.Moment.Found) f.Caption += EclipseMark(r.Sun, r.Node, 43200);
    return f;
}

// The typed day's angle-meets-Sun moment with its time wrapped onto that day.
FoundMoment angleMeetsSunTyped(ChartState& state, int ring, int angle) {
    if (angle != MC && angle != AS) return {};
    const size_t r = ring == 0 ? 0 : 1;
    const int32_t day = TypedDateSerial(state.ChartYear[r], state.ChartMonth[r], state.ChartDay[r]);
    const MomentPlace place = ring == 0 ? RingPlace(state, 0) : TransitPlaceOrNatal(state);
    FoundMoment f = found(SearchAngleMeetsSun(state, day, angle == MC ? 11 : 5, angle, 0, place), QString()).Moment;
    if (f.Found) f.Serial = day;
    return f;
}

}  // namespace

ChartMomentFound FindNewMoonTyped(ChartState& state, const ChartView& view, const MomentAsk& ask) {
    return findLunationTyped(state, view, 0, ask);
}
ChartMomentFound FindFullMoonTyped(ChartState& state, const ChartView& view, const MomentAsk& ask) {
    return findLunationTyped(state, view, 4, ask);
}

ChartMomentFound FindDailySunAngleChartTyped(ChartState& state, int angle) {
    ChartMomentFound f;
    f.Moment = angleMeetsSunTyped(state, 1, angle);
    if (f.Moment.Found) f.Caption = angle == MC ? QStringLiteral("ดวงจรประจำวัน MC=SU") : QStringLiteral("ดวงจรประจำวัน AS=SU");
    return f;
}

FoundMoment FindRadixSunAngleTimeTyped(ChartState& state, int angle) { return angleMeetsSunTyped(state, 0, angle); }

FoundMoment FindRadixSunAngleTime(ChartState& state, const ChartView& view, int angle) {
    if (angle != MC && angle != AS) return {};
    return found(SearchAngleMeetsSun(state, view.DTPicker[0], angle == MC ? 11 : 5, angle, 0, RingPlace(state, 0)),
                 QString())
        .Moment;
}

}  // namespace engine
