#include "engine/datesearch.h"

#include "engine/angles.h"
#include "engine/digits.h"
#include "engine/ephemeris.h"
#include "engine/meridian.h"
#include "engine/nametables.h"

#include <swephexp.h>

#include <QDate>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

constexpr int64_t kDaySeconds = 86400;

// Local clock seconds counted from day serial 0, 0:00; floor division keeps
// moments before that day consistent.
int64_t absSecond(int32_t serial, int64_t hour, int64_t minute, int64_t second) {
    return int64_t(serial) * kDaySeconds + hour * 3600 + minute * 60 + second;
}
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// The Sun's travel since birth, with the monotonic stretch used to skip steps.
//
// T(t) = Sun(t) - natal Sun (plus 360 degrees when negative) grows steadily from
// birth for a year, so the moment each stepping loop stops at is simply the first
// grid point at or after t*, the first whole second at which T reaches the arc.
// t* is found by a Newton prediction on the unrounded Sun and then confirmed with
// the one-body function at t* - 1 and t*; anything unexpected falls back to
// bisection, and outside the monotonic stretch the loops step one by one.
// Before the birth moment the travel counts as not reached: a step there would
// otherwise read the wrapped travel of almost 360 degrees as "reached".
class SolarTravel {
public:
    SolarTravel(ChartState& state, const BirthMoment& birth, Angle arc)
        : state_(state), birth_(birth), arc_(arc),
          birthAbs_(absSecond(birth.Serial, birth.Hour, birth.Minute, birth.Second)) {}

    // Whether the travel has reached the arc at an absolute local second.
    bool reached(int64_t t) {
        if (t < birthAbs_) return false;
        return travelAt(t) >= arc_;
    }

    // Index of the first grid point g0 + i * step (0 <= i <= maxIndex) at which the
    // arc is reached; -1 when none.
    int64_t firstOnGrid(int64_t g0, int64_t step, int64_t maxIndex) {
        if (monotonic()) {
            const std::optional<int64_t> t = firstReachedSecond();
            if (t) {
                const int64_t i = std::max<int64_t>(0, ceilDiv(*t - g0, step));
                // The answer lies inside the stretch where T only grows.
                if (g0 + i * step <= birthAbs_ + kMonotonicSpan) return i <= maxIndex ? i : -1;
            }
        }
        for (int64_t i = 0; i <= maxIndex; ++i)
            if (reached(g0 + i * step)) return i;
        return -1;
    }

    int64_t birthAbs() const { return birthAbs_; }

    // Takes t as the first reached second without searching for it: SolarArcsToDays
    // found it from shared samples and checked the monotonic stretch itself.
    void assumeFirstReached(int64_t t) {
        monotonicKnown_ = monotonic_ = true;
        searched_ = true;
        tStar_ = t;
    }

private:
    // The stretch after birth over which T grows without wrapping (a year less a day).
    static constexpr int64_t kMonotonicSpan = 364 * kDaySeconds;

    bool monotonic() {
        if (!monotonicKnown_) {
            monotonic_ = checkMonotonic();
            monotonicKnown_ = true;
        }
        return monotonic_;
    }

    bool checkMonotonic() {
        // The travel at birth must be small and not wrapped: the stored natal Sun
        // belongs to this birth moment.
        const int64_t t0 = travelAt(birthAbs_);
        return t0 >= 0 && t0 < 3600 && arc_ >= 0 && arc_ < kFullCircle;
    }

    Angle travelAt(int64_t t) {
        auto it = cache_.find(t);
        if (it != cache_.end()) return it->second;
        const int32_t serial = int32_t(floorDiv(t, kDaySeconds));
        const int64_t rest = t - int64_t(serial) * kDaySeconds;
        ProgressedClock moment;
        moment.days = serial - birth_.Serial;
        moment.hour = int(rest / 3600);
        moment.minute = int(rest / 60 % 60);
        moment.second = int(rest % 60);
        const Angle travel = SolarArcOfMoment(state_, birth_, moment);
        cache_.emplace(t, travel);
        return travel;
    }

    // Unrounded Sun (arc-seconds) and its speed (arc-seconds per second) at a
    // local second, for predicting where to look; one library computation.
    void preciseSun(int64_t t, double& value, double& speed) {
        const int32_t serial = int32_t(floorDiv(t, kDaySeconds));
        const int64_t rest = t - int64_t(serial) * kDaySeconds;
        const double jd = JulianDayFromSerial(serial, int(rest / 3600), int(rest / 60 % 60),
                                              int(rest % 60), birth_.Zone);
        double xx[6] = {0, 0, 0, 0, 0, 0};
        ephe::CalcUt(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, xx);
        NoteEphemerisCall();
        value = xx[0] * 3600.0;
        if (state_.Persession == 1)
            value -= std::fmod(RoundHalfEvenToDouble(ephe::LahiriAyanamsa(jd) * 3600.0), kFullCircle);
        speed = xx[3] * 3600.0 / kDaySeconds;
    }

    std::optional<int64_t> firstReachedSecond() {
        if (searched_) return tStar_;
        searched_ = true;
        const int64_t end = birthAbs_ + kMonotonicSpan;
        if (reachedAtBirthCheap()) return tStar_ = birthAbs_;

        // The unrounded travel, continuous across 0 degrees Aries; the goal is the
        // point at which the rounded travel first reads the arc.
        const double goal = arc_ - 0.5;
        auto contTravel = [&](double sun) {
            double d = std::fmod(sun - double(birth_.NatalSun), double(kFullCircle));
            if (d < 0) d += kFullCircle;
            if (d > kFullCircle - 600) d -= kFullCircle;  // just before the natal Sun
            return d;
        };
        constexpr double kMeanRate = 0.0410686;  // arc-seconds per second
        double guess = double(birthAbs_) + (goal - double(travelAt(birthAbs_))) / kMeanRate;
        for (int iter = 0; iter < 4; ++iter) {
            guess = std::clamp(guess, double(birthAbs_), double(end));
            const int64_t at = int64_t(std::llround(guess));
            double v = 0, r = 0;
            preciseSun(at, v, r);
            const double step = (goal - contTravel(v)) / (r > 0.01 ? r : kMeanRate);
            guess = double(at) + step;
            if (std::fabs(step) < 0.5) break;
        }
        int64_t c = int64_t(std::ceil(guess));
        c = std::clamp(c, birthAbs_ + 1, end);
        // Confirm with the one-body function, widening into a bracket when needed.
        int64_t lo, hi;  // reached(lo) false, reached(hi) true
        if (reached(c)) {
            hi = c;
            int64_t w = 1;
            lo = c - 1;
            while (lo > birthAbs_ && reached(lo)) {
                hi = lo;
                w *= 2;
                lo = std::max(birthAbs_, hi - w);
            }
            if (lo <= birthAbs_ && reached(birthAbs_)) return tStar_ = birthAbs_;
        } else {
            lo = c;
            int64_t w = 1;
            hi = c + 1;
            while (!reached(hi)) {
                if (hi >= end) return tStar_ = std::nullopt;
                lo = hi;
                w *= 2;
                hi = std::min(end, lo + w);
            }
        }
        while (hi - lo > 1) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (reached(mid)) hi = mid;
            else lo = mid;
        }
        return tStar_ = hi;
    }

    bool reachedAtBirthCheap() { return travelAt(birthAbs_) >= arc_; }

    ChartState& state_;
    BirthMoment birth_;
    Angle arc_;
    int64_t birthAbs_;
    std::map<int64_t, Angle> cache_;
    bool monotonicKnown_ = false, monotonic_ = false;
    bool searched_ = false;
    std::optional<int64_t> tStar_;
};

int32_t roundDays(double days) { return RoundHalfEven(days); }

// Elapsed time since the birth moment, one borrow per unit as the arc box reads it.
struct Elapsed {
    int64_t days, hours, minutes, seconds;
    bool dayBorrowed = false;
};
Elapsed elapsedSince(const BirthMoment& b, int64_t days, int64_t h, int64_t m, int64_t s) {
    Elapsed e{days, h - b.Hour, m - b.Minute, s - b.Second};
    if (e.seconds < 0) {
        e.seconds += 60;
        e.minutes -= 1;
    }
    if (e.minutes < 0) {
        e.minutes += 60;
        e.hours -= 1;
    }
    if (e.hours < 0) {
        e.hours += 24;
        e.days -= 1;
        e.dayBorrowed = true;
    }
    return e;
}
double arcDays(const Elapsed& e) {
    return kArcDaysPerDay * double(e.days) + kArcDaysPerHour * double(e.hours) +
           kArcDaysPerMinute * double(e.minutes) + kArcDaysPerSecond * double(e.seconds);
}

// Upper bound of the days the solar-arc day search may step.
constexpr int64_t kArcDaySearchLimit = 800;

// The day search of an arc above one degree (degrees as typed): days from the
// birth date, then hours, minutes and seconds of the day before the one reached.
std::optional<int32_t> DaysOfTravel(SolarTravel& travel, const BirthMoment& birth, int degrees) {
    const int64_t k = RoundHalfEven(degrees * 53.0 / 60.0) - 1;
    const int32_t firstDay = birth.Serial + int32_t(k) + 1;
    const int64_t id = travel.firstOnGrid(absSecond(firstDay, 0, 0, 0), kDaySeconds, kArcDaySearchLimit);
    if (id < 0) return std::nullopt;
    const int32_t day0 = firstDay + int32_t(id) - 1;
    const int64_t ih = travel.firstOnGrid(absSecond(day0, 0, 0, 0), 3600, 24);
    if (ih < 0) return std::nullopt;
    const int64_t hour = ih - 1;
    const int64_t im = travel.firstOnGrid(absSecond(day0, hour, 0, 0), 60, 60);
    if (im < 0) return std::nullopt;
    const int64_t minute = im - 1;
    const int64_t is = travel.firstOnGrid(absSecond(day0, hour, minute, 0), 1, 60);
    if (is < 0) return std::nullopt;
    const Elapsed e = elapsedSince(birth, int64_t(day0) - birth.Serial, hour, minute, is);
    return roundDays(arcDays(e));
}

}  // namespace

bool ParseArcText(const QString& text, Angle& arc, int& degrees) {
    const QStringList parts = AsciiDigits(text.trimmed()).split(QLatin1Char(':'));
    if (parts.size() != 3) return false;
    int64_t v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toLongLong(&ok);
        if (!ok || std::llabs(v[i]) > 100000000) return false;
    }
    arc = Angle((3600 * v[0] + 60 * v[1] + v[2]) % kFullCircle);
    degrees = int(v[0]);
    return true;
}

std::optional<int32_t> SolarArcDaysFromHour(ChartState& state, const BirthMoment& birth, Angle arc) {
    SolarTravel travel(state, birth, arc);
    // Hours (birth hour + 1):00:00, (birth hour + 2):00:00, ... of the birth date.
    const int64_t h0 = birth.Hour + 1;
    const int64_t ih = travel.firstOnGrid(absSecond(birth.Serial, h0, 0, 0), 3600, 48);
    if (ih < 0) return std::nullopt;
    const int64_t hour = h0 + ih - 1;
    const int64_t im = travel.firstOnGrid(absSecond(birth.Serial, hour, 0, 0), 60, 60);
    if (im < 0) return std::nullopt;
    const int64_t minute = im - 1;
    const int64_t is = travel.firstOnGrid(absSecond(birth.Serial, hour, minute, 0), 1, 60);
    if (is < 0) return std::nullopt;
    const Elapsed e = elapsedSince(birth, 0, hour, minute, is);
    Elapsed noDays = e;
    noDays.days = 0;
    int32_t days = roundDays(arcDays(noDays));
    if (e.dayBorrowed) days = roundDays(days - kArcDaysPerDay);
    return days;
}

std::optional<int32_t> SolarArcDaysFromBirth(ChartState& state, const BirthMoment& birth, Angle arc) {
    SolarTravel travel(state, birth, arc);
    const int64_t b = travel.birthAbs();
    // Whole hours after the birth moment; the hour passes 24 into the next day.
    const int64_t ih = travel.firstOnGrid(b + 3600, 3600, 48);
    if (ih < 0) return std::nullopt;
    int64_t a = 0, h = birth.Hour;
    for (int64_t i = 0; i <= ih; ++i) {
        ++h;
        if (h > 24) {
            h -= 24;
            ++a;
        }
    }
    h -= 1;
    const int64_t base = absSecond(birth.Serial + int32_t(a), h, 0, birth.Second);
    const int64_t im = travel.firstOnGrid(base + (birth.Minute + 1) * 60, 60, 120);
    if (im < 0) return std::nullopt;
    const int64_t m = birth.Minute + 1 + im - 1;
    const int64_t is = travel.firstOnGrid(absSecond(birth.Serial + int32_t(a), h, m, birth.Second + 1), 1, 120);
    if (is < 0) return std::nullopt;
    const int64_t s = birth.Second + 1 + is;
    const Elapsed e = elapsedSince(birth, a, h, m, s);
    return roundDays(arcDays(e));
}

std::optional<int32_t> SolarArcToDays(ChartState& state, const BirthMoment& birth, const QString& arcText) {
    Angle arc = 0;
    int degrees = 0;
    if (!ParseArcText(arcText, arc, degrees)) return std::nullopt;
    if (arc > 300 && arc <= 3600) return SolarArcDaysFromHour(state, birth, arc);
    // An arc of exactly 300 arc-seconds is a small arc too.
    if (arc <= 300) return SolarArcDaysFromBirth(state, birth, arc);

    SolarTravel travel(state, birth, arc);
    return DaysOfTravel(travel, birth, degrees);
}

std::optional<int32_t> SolarArcToDays(ChartState& state, const ChartView& view, const QString& arcText) {
    return SolarArcToDays(state, RadixBirthMoment(state, view), arcText);
}

namespace {

// The progressed Sun sampled once a day of progression for SolarArcsToDays.
//
// Node j is the library's unrounded tropical longitude at the birth moment + j days
// (the same computation SolarTravel makes at that second), unwrapped into one
// rising count u of arc-seconds. Between nodes u is the six-point Lagrange
// polynomial of the nodes around; its difference from the four-point one measures
// how far it can be trusted (below 1e-3 arc-seconds for the Sun, mostly the
// four-point one's error: the largest wiggle, the Earth's monthly swing round the
// Earth-Moon barycentre, is smooth over days; the six-point one stays within about
// 1e-4 of the library). An interval whose two estimates differ more than
// kSmoothLimit (a switch between ephemeris files, a failed computation) is not used.
// In the first days of 2400, where two ephemeris files overlap, the library's Sun
// depends by up to 0.01 arc-seconds on which file its previous call opened, so
// there no search, one by one or in a batch, gives the same second every time. Where the rounded travel
// crosses an arc farther than kDecideMargin from the second's edges the samples
// decide the first reached second alone; otherwise one library computation does.
class SunSamples {
public:
    SunSamples(ChartState& state, const BirthMoment& birth)
        : state_(state), birth_(birth), birthAbs_(absSecond(birth.Serial, birth.Hour, birth.Minute, birth.Second)) {
        // Typed dates count days another way, and the rounded sidereal ayanamsa
        // steps the travel back now and then: those arcs are searched one by one.
        if (birth.Typed || state.Persession == 1) return;
        Angle rounded = 0;
        const std::optional<double> x = sample(0, rounded);
        if (!x) return;
        const int64_t travel = arcFrom(birth.NatalSun, rounded);
        // SolarTravel's monotonic stretch: a small travel at birth.
        if (travel < 0 || travel >= 3600) return;
        u0_ = *x;
        offset_ = travel - (RoundHalfEven64(*x) - birth.NatalSun);
        if (offset_ % kFullCircle != 0) return;
        nodes_.assign(size_t(kLastNode - kFirstNode + 1), Node{});
        trusted_.assign(nodes_.size(), -1);
        nodes_[size_t(-kFirstNode)] = Node{u0_, true, true};
        usable_ = true;
    }

    // Where the samples put the first local second at which the arc is reached:
    // `first` itself when they decide it; otherwise `first` or the second after it,
    // `first` exactly when the library's travel reaches the arc at `first`. nullopt
    // when they cannot tell (the arc is then searched alone).
    struct Crossing {
        int64_t first = 0;
        bool decided = true;
    };
    std::optional<Crossing> crossing(Angle arc) {
        if (!usable_) return std::nullopt;
        // reached(t) <=> round(u(t)) - natal Sun + offset >= arc <=> u(t) > target.
        const double target = double(arc) + double(birth_.NatalSun) - double(offset_) - 0.5;
        int64_t j = int64_t(std::floor((target - u0_) / kMeanNodeTravel));
        for (int guard = 0; guard < 40; ++guard) {
            const Node* lo = node(j);
            const Node* hi = node(j + 1);
            if (!lo || !hi) return std::nullopt;
            if (lo->u > target) --j;
            else if (hi->u <= target) ++j;
            else break;
        }
        const Node* lo = node(j);
        const Node* hi = node(j + 1);
        if (!lo || !hi || lo->u > target || hi->u <= target || !trusted(j)) return std::nullopt;
        // Bisection of the polynomial, rising on the interval, over its whole seconds:
        // the first second at which it passes the target (the checks below settle a
        // crossing that falls on the second itself). It starts from a few seconds
        // round the straight line's crossing moved by one Newton step, when the
        // polynomial brackets the target there, and else from the whole interval.
        const Interval& p = interval(j);
        int64_t a = 0, b = kNodeStep;
        {
            const double line = (target - lo->u) / (hi->u - lo->u);
            const auto [value, slope] = p.withSlope(line);
            const double s = slope > 0 ? line - (value - target) / slope : line;
            const int64_t g = int64_t(std::llround(std::clamp(s, 0.0, 1.0) * double(kNodeStep)));
            const int64_t ga = std::max<int64_t>(0, g - 2), gb = std::min<int64_t>(kNodeStep, g + 2);
            if ((ga == 0 || p.at(double(ga) / double(kNodeStep)) <= target) &&
                (gb == kNodeStep || p.at(double(gb) / double(kNodeStep)) > target) && ga < gb) {
                a = ga;
                b = gb;
            }
        }
        while (b - a > 1) {
            const int64_t m = a + (b - a) / 2;
            (p.at(double(m) / double(kNodeStep)) > target ? b : a) = m;
        }
        const int64_t t = nodeTime(j) + b;
        if (t <= birthAbs_ + kDaySeconds || t > birthAbs_ + kLastDecidedDay * kDaySeconds) return std::nullopt;
        const std::optional<double> before = uAt(t - 1);
        const std::optional<double> at = uAt(t);
        if (!before || !at) return std::nullopt;
        const bool beforeClear = *before <= target - kDecideMargin;
        const bool atClear = *at >= target + kDecideMargin;
        if (beforeClear && atClear) return Crossing{t, true};
        // The Sun moves about 0.04 arc-seconds a second, so one of the two is clear
        // and the second beyond the unclear one is clear the other way.
        if (beforeClear) return Crossing{t, false};
        if (atClear) return Crossing{t - 1, false};
        return std::nullopt;
    }

    // The Sun as the chart computation rounds it (arc-seconds, 1..1296000: 0 Aries
    // reads 1296000) at a local second, when the samples decide the rounding: the
    // polynomial stands farther than kDecideMargin from a half arc-second.
    std::optional<Angle> roundedSunAt(int64_t t) {
        if (!usable_) return std::nullopt;
        const std::optional<double> u = uAt(t);
        if (!u) return std::nullopt;
        if (std::fabs(*u - std::floor(*u) - 0.5) <= kDecideMargin) return std::nullopt;
        int64_t r = RoundHalfEven64(*u) % kFullCircle;
        if (r < 0) r += kFullCircle;
        return Angle(r == 0 ? kFullCircle : r);
    }

private:
    static constexpr int64_t kNodeStep = kDaySeconds;     // one day of progression
    static constexpr double kMeanNodeTravel = 3548.33;    // arc-seconds a day
    static constexpr double kSmoothLimit = 0.001;         // arc-seconds
    static constexpr double kDecideMargin = 0.004;        // arc-seconds
    static constexpr int64_t kFirstNode = -4, kLastNode = 372;
    // Well inside SolarTravel's monotonic stretch of 364 days.
    static constexpr int64_t kLastDecidedDay = 360;

    struct Node {
        double u = 0;
        bool good = false;
        bool taken = false;
    };

    static int64_t arcFrom(Angle natal, Angle later) {
        int64_t l = later;
        if (l < natal) l += kFullCircle;
        return std::llabs(l - natal);
    }

    int64_t nodeTime(int64_t j) const { return birthAbs_ + j * kNodeStep; }

    // The unrounded longitude (arc-seconds) at node j and the rounded value the
    // chart computation gives; nullopt when the library computed nothing.
    std::optional<double> sample(int64_t j, Angle& rounded) {
        const int64_t t = nodeTime(j);
        const int32_t serial = int32_t(floorDiv(t, kDaySeconds));
        const int64_t rest = t - int64_t(serial) * kDaySeconds;
        double degrees = 0, speed = 0;
        rounded = CalcBodyLongitudeWithSpeed(state_, SU, serial, int(rest / 3600), int(rest / 60 % 60),
                                             int(rest % 60), birth_.Latitude, birth_.Longitude, birth_.Zone,
                                             degrees, speed);
        if (degrees == 0 && speed == 0) return std::nullopt;
        return degrees * 3600.0;
    }

    const Node* node(int64_t j) {
        if (j < kFirstNode || j > kLastNode) return nullptr;
        Node& n = nodes_[size_t(j - kFirstNode)];
        if (!n.taken) {
            n.taken = true;
            Angle rounded = 0;
            if (const std::optional<double> x = sample(j, rounded)) {
                // Unwrapped next to where the mean motion puts it.
                const double expected = u0_ + double(j) * kMeanNodeTravel;
                n.u = *x + kFullCircle * std::round((expected - *x) / kFullCircle);
                // The rounding the chart computation made must be the model's.
                const int64_t modelTravel = RoundHalfEven64(n.u) - birth_.NatalSun + offset_;
                n.good = (modelTravel - arcFrom(birth_.NatalSun, rounded)) % kFullCircle == 0;
            }
        }
        return &n;
    }

    // Lagrange polynomial through nodes j - left .. j + right at s days after node j.
    double lagrange(int64_t j, double s, int left, int right) {
        return LagrangeOf(around(j, left, right).data(), s, left, right);
    }

    // The values of nodes j - left .. j + right (at most six).
    std::array<double, 6> around(int64_t j, int left, int right) const {
        std::array<double, 6> u{};
        for (int m = -left; m <= right; ++m) u[size_t(m + left)] = nodes_[size_t(j + m - kFirstNode)].u;
        return u;
    }

    // The six-point polynomial of an interval (nodes j - 2 .. j + 3) in powers of s,
    // less node j's value: the crossing's search and uAt evaluate it by Horner's rule.
    // It may differ from lagrange in the last bits, which moves a crossing no farther
    // than to a second at which the polynomial lies within a hair of the target, and
    // the checks of firstReached leave such a second to a library computation.
    struct Interval {
        int64_t j = INT64_MIN;
        double base = 0;
        std::array<double, 6> c{};
        double at(double s) const {
            double v = c[5];
            for (int k = 4; k >= 0; --k) v = v * s + c[size_t(k)];
            return base + v;
        }
        // The value and the derivative (per unit of s) at s.
        std::pair<double, double> withSlope(double s) const {
            double v = c[5], d = 0;
            for (int k = 4; k >= 0; --k) {
                d = d * s + v;
                v = v * s + c[size_t(k)];
            }
            return {base + v, d};
        }
    };

    const Interval& interval(int64_t j) {
        if (last_.j == j) return last_;
        const std::array<double, 6> u = around(j, 2, 3);
        Interval p;
        p.j = j;
        p.base = u[2];
        for (int m = -2; m <= 3; ++m) {
            // The product of (s - k) over the other nodes k, in powers of s.
            std::array<double, 6> w{1, 0, 0, 0, 0, 0};
            int degree = 0;
            double denominator = 1;
            for (int k = -2; k <= 3; ++k) {
                if (k == m) continue;
                for (int d = degree + 1; d >= 1; --d) w[size_t(d)] = w[size_t(d - 1)] - double(k) * w[size_t(d)];
                w[0] = -double(k) * w[0];
                ++degree;
                denominator *= double(m - k);
            }
            const double scale = (u[size_t(m + 2)] - p.base) / denominator;
            for (int d = 0; d < 6; ++d) p.c[size_t(d)] += w[size_t(d)] * scale;
        }
        last_ = p;
        return last_;
    }

    // The polynomial through u[0..left + right] (nodes -left..right) at s.
    static double LagrangeOf(const double* u, double s, int left, int right) {
        const double base = u[left];
        double sum = 0;
        for (int m = -left; m <= right; ++m) {
            double w = 1;
            for (int k = -left; k <= right; ++k)
                if (k != m) w *= (s - k) / double(m - k);
            sum += w * (u[m + left] - base);
        }
        return base + sum;
    }

    bool trusted(int64_t j) {
        if (j < kFirstNode || j > kLastNode) return false;
        int8_t& known = trusted_[size_t(j - kFirstNode)];
        if (known >= 0) return known == 1;
        bool ok = true;
        for (int m = -2; m <= 3 && ok; ++m) {
            const Node* n = node(j + m);
            ok = n && n->good;
        }
        ok = ok && std::fabs(lagrange(j, 0.5, 2, 3) - lagrange(j, 0.5, 1, 2)) <= kSmoothLimit;
        known = ok ? 1 : 0;
        return ok;
    }

    std::optional<double> uAt(int64_t t) {
        const int64_t j = floorDiv(t - birthAbs_, kNodeStep);
        if (!trusted(j)) return std::nullopt;
        return interval(j).at(double(t - nodeTime(j)) / double(kNodeStep));
    }

    ChartState& state_;
    BirthMoment birth_;
    int64_t birthAbs_;
    bool usable_ = false;
    double u0_ = 0;
    int64_t offset_ = 0;
    std::vector<Node> nodes_;     // node j at j - kFirstNode, taken when first asked
    std::vector<int8_t> trusted_;  // trusted(j) at j - kFirstNode: -1 not asked yet
    Interval last_;                // the interval evaluated last
};

}  // namespace

struct SolarArcDates::Samples : SunSamples {
    using SunSamples::SunSamples;
};

SolarArcDates::SolarArcDates(ChartState& state, const BirthMoment& birth) : state_(state), birth_(birth) {}
SolarArcDates::~SolarArcDates() = default;

std::vector<std::optional<int32_t>> SolarArcDates::operator()(std::span<const Angle> arcs) {
    std::vector<std::optional<int32_t>> days(arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i) {
        const Angle arc = arcs[i];
        if (arc < 0 || arc >= kFullCircle) continue;
        // The small arcs have searches of their own (as SolarArcToDays).
        if (arc <= 300) {
            days[i] = SolarArcDaysFromBirth(state_, birth_, arc);
            continue;
        }
        if (arc <= 3600) {
            days[i] = SolarArcDaysFromHour(state_, birth_, arc);
            continue;
        }
        // Taken at the first arc above one degree, then kept for the next batches.
        if (!samples_) samples_ = std::make_unique<Samples>(state_, birth_);
        const auto daysFrom = [&](int64_t first) {
            SolarTravel travel(state_, birth_, arc);
            travel.assumeFirstReached(first);
            return DaysOfTravel(travel, birth_, arc / 3600);
        };
        const std::optional<SunSamples::Crossing> c = samples_->crossing(arc);
        if (!c) {
            SolarTravel travel(state_, birth_, arc);
            days[i] = DaysOfTravel(travel, birth_, arc / 3600);
        } else if (c->decided) {
            days[i] = daysFrom(c->first);
        } else {
            // A second more or less moves the days by 0.004: mostly both seconds give
            // the same day, and then the library need not say which one it is.
            const std::optional<int32_t> early = daysFrom(c->first), late = daysFrom(c->first + 1);
            if (early == late) days[i] = early;
            else days[i] = SolarTravel(state_, birth_, arc).reached(c->first) ? early : late;
        }
    }
    return days;
}

std::optional<Angle> SolarArcDates::arcOf(const ProgressedClock& moment) {
    if (!samples_) samples_ = std::make_unique<Samples>(state_, birth_);
    const std::optional<Angle> sun = samples_->roundedSunAt(
        absSecond(birth_.Serial + moment.days, moment.hour, moment.minute, moment.second));
    if (!sun) return std::nullopt;
    // SolarArcOfMoment's difference: the natal Sun to the progressed one, forwards.
    const Angle later = *sun < birth_.NatalSun ? *sun + kFullCircle : *sun;
    return Angle(std::abs(later - birth_.NatalSun));
}

std::vector<std::optional<int32_t>> SolarArcsToDays(ChartState& state, const BirthMoment& birth,
                                                    std::span<const Angle> arcs) {
    return SolarArcDates(state, birth)(arcs);
}


QString FindSunCulmination(ChartState& state, int day, int month, int beYear) {
    return LocalApparentNoon(state, SerialOfDate(beYear - 543, month, day), state.ChartPlaceLatitude[1],
                             state.ChartPlaceLongitude[1], state.ChartTimeZone[1], true)
        .Text;
}

// ---------------------------------------------------------------------------
// Sign ingress

namespace {

// Greatest geocentric speed of each searched body in degrees a day (measured over
// 1600..2400, rounded up): a step may be skipped only when the body cannot reach the wanted range
// before it, so the bound must never be too small.
double maxSpeedDegPerDay(int body) {
    switch (body) {
    case SU: return 1.03;
    case MO: return 15.6;
    case ME: return 2.3;
    case VE: return 1.3;
    case MA: return 0.82;
    case JU: return 0.25;
    case SA: return 0.135;
    case UR: return 0.066;
    case NE: return 0.041;
    case PL: return 0.042;
    default: return 20.0;
    }
}

bool isFastBody(int body) { return body == SU || body == MO || body == ME || body == VE || body == MA; }
bool isSlowBody(int body) { return body >= JU && body <= PL; }

// Scans a grid of moments for the first one whose longitude lies in [lo, lo + width),
// as a one-by-one scan would, but jumping over the grid points that the body cannot
// reach the range by, given its greatest speed.
class RangeScan {
public:
    RangeScan(ChartState& state, int body, double lat, double lon, double zone)
        : state_(state), body_(body), lat_(lat), lon_(lon), zone_(zone),
          speedPerSecond_(maxSpeedDegPerDay(body) * 3600.0 / kDaySeconds) {}

    Angle longitudeAt(int64_t t) {
        const int32_t serial = int32_t(floorDiv(t, kDaySeconds));
        const int64_t rest = t - int64_t(serial) * kDaySeconds;
        return CalcBodyLongitude(state_, body_, serial, int(rest / 3600), int(rest / 60 % 60), int(rest % 60),
                                 lat_, lon_, zone_);
    }

    // First index i in 0..maxIndex with longitude(g0 + i * step) in range; -1 when none.
    int64_t first(int64_t g0, int64_t step, int64_t maxIndex, Angle lo, Angle width) {
        int64_t i = 0;
        while (i <= maxIndex) {
            const Angle v = longitudeAt(g0 + i * step);
            if (v >= lo && v < lo + width) return i;
            // Rounded values: the body must truly move at least d - 1 to read inside,
            // one more in sidereal mode, where the rounded ayanamsa may step meanwhile.
            const double d = distanceToRange(v, lo, width) - (state_.Persession == 1 ? 2.0 : 1.0);
            const double reach = speedPerSecond_ * double(step);
            int64_t n = d > 0 ? int64_t(std::floor(d / reach)) : 0;
            i += std::max<int64_t>(1, n);
        }
        return -1;
    }

private:
    static double distanceToRange(Angle v, Angle lo, Angle width) {
        auto wrap = [](int64_t x) {
            x %= kFullCircle;
            return x < 0 ? x + kFullCircle : x;
        };
        const int64_t up = wrap(int64_t(lo) - v);
        const int64_t down = wrap(int64_t(v) - (int64_t(lo) + width - 1));
        return double(std::min(up, down));
    }

    ChartState& state_;
    int body_;
    double lat_, lon_, zone_;
    double speedPerSecond_;
};

// Motion bounds of a slow body, degrees and days, measured over the years
// 1000..3000 and widened by about 15%: greatest forward and backward geocentric
// speed, greatest change of speed per day, greatest gap between the geocentric
// and the heliocentric longitude (the Earth's parallax), and greatest
// heliocentric speed. A skipped grid point must be provably outside the range,
// so every bound errs on the large side.
struct SlowMotion {
    double forward, backward, accel, parallax, helio;
};
SlowMotion slowMotion(int body) {
    switch (body) {
    case JU: return {0.28, 0.16, 0.0041, 12.6, 0.097};
    case SA: return {0.15, 0.096, 0.0022, 6.8, 0.040};
    case UR: return {0.073, 0.051, 0.00112, 3.4, 0.0139};
    case NE: return {0.044, 0.033, 0.0007, 2.1, 0.0066};
    default: return {0.047, 0.033, 0.00073, 2.2, 0.0077};  // PL
    }
}

// The sidereal zodiac drifts back by the precession, about 50.3 arc-seconds a year.
constexpr double kPrecessionPerDay = 0.00004 * 3600.0;

int libraryBodyOfSlow(int body) {
    switch (body) {
    case JU: return SE_JUPITER;
    case SA: return SE_SATURN;
    case UR: return SE_URANUS;
    case NE: return SE_NEPTUNE;
    default: return SE_PLUTO;
    }
}

int64_t wrapCircle(int64_t x) {
    x %= kFullCircle;
    return x < 0 ? x + kFullCircle : x;
}
double wrapCircle(double x) {
    x = std::fmod(x, double(kFullCircle));
    return x < 0 ? x + kFullCircle : x;
}

// Scans a grid of moments for the first one at which a slow body's longitude lies
// in [lo, lo + width), with the result a one-by-one scan gives, using three proofs
// instead of steps:
// - from a sample, the grid points the body cannot reach the range by, given
//   its speed now, its greatest acceleration, its greatest speed, and (far
//   ahead) its heliocentric motion plus the parallax;
// - where the speed cannot change sign between two samples the longitude is
//   monotonic there, so the first grid point past the range's edge is found by
//   bisection (led by the speed, which predicts the crossing well);
// - in sidereal mode the rounded ayanamsa is subtracted from the rounded
//   position, so the value is monotonic only while the rounded ayanamsa stays
//   the same: the bisection runs piece by piece between its steps.
// Each sample is one library computation giving the position and its speed.
class SlowBodyScan {
public:
    SlowBodyScan(ChartState& state, int body, double lat, double lon, double zone)
        : state_(state), body_(body), lat_(lat), lon_(lon), zone_(zone), motion_(slowMotion(body)),
          sidereal_(state.Persession == 1) {
        motion_.forward *= 3600.0;
        motion_.backward = motion_.backward * 3600.0 + (sidereal_ ? kPrecessionPerDay : 0.0);
        motion_.accel *= 3600.0;
        motion_.parallax *= 3600.0;
        motion_.helio *= 3600.0;
    }

    // First index i in 0..maxIndex with the longitude at g0 + i * step in range; -1 when none.
    int64_t first(int64_t g0, int64_t step, int64_t maxIndex, Angle lo, Angle width) {
        grid_ = Grid{g0, step, double(step) / double(kDaySeconds), maxIndex, lo, width};
        int64_t i = 0;
        while (i <= maxIndex) {
            const Sample s = sample(at(i));
            if (member(s)) return i;
            const int64_t excluded = excludedAfter(s, maxIndex - i);
            const int64_t skipTo = i + excluded + 1;
            const int dir = s.speed > 0 ? 1 : -1;

            // A later sample already taken on this grid, with the motion monotonic
            // in between, brackets the answer at no cost.
            int64_t k = -1;
            if (const auto c = cachedGridAfter(i); c >= 0 && monotonicBetween(s, sample(at(c)), c - i))
                k = c;
            if (k < 0) {
                // Otherwise aim at the predicted crossing, inside the stretch over
                // which this sample's speed alone proves the motion monotonic.
                const double sure = std::fabs(s.speed) / motion_.accel / grid_.stepDays;
                const int64_t capIdx = i + int64_t(std::floor(std::min(sure * 0.999, double(maxIndex) + 1.0)));
                const double dist = distanceToEntry(s, dir);
                const double steps = dist / std::fabs(s.speed) / grid_.stepDays;
                // A target behind the body, or a body almost standing still: no aim.
                const int64_t aim =
                    dist < kFullCircle / 2 && steps < double(maxIndex - i + 1) ? i + int64_t(std::ceil(steps)) : capIdx;
                k = std::min({aim, capIdx, maxIndex + 1});
                if (k <= skipTo - 1 || k <= i) {
                    i = skipTo;
                    continue;
                }
            }
            const int64_t r = firstPassed(i, k, dir);
            if (r >= 0) {
                if (r > maxIndex) return -1;
                if (member(sample(at(r)))) return r;
                i = r;  // the whole range lay between two grid points; go on from there
                continue;
            }
            i = std::max(k, skipTo);
        }
        return -1;
    }

private:
    struct Sample {
        Angle value = 0;   // as the one-body function gives it
        double cont = 0;   // unrounded, less the rounded ayanamsa in sidereal mode
        double speed = 0;  // arc-seconds a day, tropical
    };
    struct Grid {
        int64_t g0, step;
        double stepDays;
        int64_t maxIndex;
        Angle lo, width;
    };

    int64_t at(int64_t i) const { return grid_.g0 + i * grid_.step; }

    // The one-body function's value and, from the same computation, the speed.
    Sample sample(int64_t t) {
        if (auto it = cache_.find(t); it != cache_.end()) return it->second;
        const int32_t serial = int32_t(floorDiv(t, kDaySeconds));
        const int64_t rest = t - int64_t(serial) * kDaySeconds;
        const double jd = JulianDayFromSerial(serial, int(rest / 3600), int(rest / 60 % 60), int(rest % 60), zone_);
        const bool sidereal = ApplySiderealOption(state_, jd);
        double xx[6] = {0, 0, 0, 0, 0, 0};
        NoteEphemerisCall();
        ephe::CalcUt(jd, libraryBodyOfSlow(body_), SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, xx);
        state_.RetroFlag[body_] = xx[3] < 0 ? QStringLiteral("R") : QString();
        Sample s;
        s.value = Angle(RoundHalfEven64(xx[0] * 3600.0) % kFullCircle);
        if (s.value == 0) s.value = kFullCircle;
        s.cont = xx[0] * 3600.0;
        if (sidereal) {
            s.value = LessAyanamsa(s.value, state_.Ayanamsa);
            s.cont -= state_.Ayanamsa;
        }
        s.cont = wrapCircle(s.cont);
        s.speed = xx[3] * 3600.0;
        cache_.emplace(t, s);
        return s;
    }

    // The rounded ayanamsa the sample at t subtracts (0 in tropical mode); no
    // body computation.
    Angle ayanamsaAt(int64_t t) const {
        if (!sidereal_) return 0;
        const int32_t serial = int32_t(floorDiv(t, kDaySeconds));
        const int64_t rest = t - int64_t(serial) * kDaySeconds;
        return CalcAyanamsa(serial, int(rest / 3600), int(rest / 60 % 60), int(rest % 60), lat_, lon_, zone_);
    }

    bool member(const Sample& s) const { return s.value >= grid_.lo && s.value < grid_.lo + grid_.width; }

    Angle top() const { return grid_.lo + grid_.width - 1; }

    // Continuous distance from the sample to the level at which the rounded value
    // first reads inside the range, moving in direction dir.
    double distanceToEntry(const Sample& s, int dir) const {
        if (dir > 0) return wrapCircle(double(grid_.lo) - 0.5 - s.cont);
        return wrapCircle(s.cont - (double(top()) + 0.5));
    }

    // Greatest displacement over [0, days] of a motion starting at speed v whose
    // speed grows by at most accel a day and never exceeds cap.
    double accelReach(double v, double days, double cap) const {
        const double a = motion_.accel;
        double reach;
        if (v >= cap) {
            reach = cap * days;
        } else {
            const double u = (cap - v) / a;
            reach = days <= u ? v * days + a * days * days / 2 : v * u + a * u * u / 2 + cap * (days - u);
        }
        return std::max(0.0, reach);
    }

    // How many grid points after the sample the body provably cannot be inside
    // the range at (0..limit).
    int64_t excludedAfter(const Sample& s, int64_t limit) {
        const Angle v = s.value % kFullCircle;
        // Rounded values: the body must truly move at least the rounded distance
        // less one; one more in sidereal mode for the rounded ayanamsa.
        const double margin = sidereal_ ? 2.0 : 1.0;
        const double up = double(wrapCircle(int64_t(grid_.lo) - v)) - margin;
        const double down = double(wrapCircle(int64_t(v) - top())) - margin;
        const double back = -s.speed + (sidereal_ ? kPrecessionPerDay : 0.0);
        auto excluded = [&](int64_t n) {
            const double d = double(n) * grid_.stepDays;
            const double fwd = std::min({motion_.forward * d, 2 * motion_.parallax + motion_.helio * d,
                                         accelReach(s.speed, d, motion_.forward)});
            const double bwd = std::min({motion_.backward * d,
                                         2 * motion_.parallax + (sidereal_ ? kPrecessionPerDay * d : 0.0),
                                         accelReach(back, d, motion_.backward)});
            return fwd < up && bwd < down;
        };
        if (limit <= 0 || !excluded(1)) return 0;
        int64_t good = 1, bad = 2;
        while (bad <= limit && excluded(bad)) {
            good = bad;
            bad *= 2;
        }
        if (bad > limit) {
            if (excluded(limit)) return limit;
            bad = limit;
        }
        while (bad - good > 1) {
            const int64_t mid = good + (bad - good) / 2;
            if (excluded(mid)) good = mid;
            else bad = mid;
        }
        return good;
    }

    // True when the speed provably keeps the sign of both samples' speeds between
    // them (n grid steps apart).
    bool monotonicBetween(const Sample& a, const Sample& b, int64_t n) const {
        if ((a.speed > 0) != (b.speed > 0) || a.speed == 0 || b.speed == 0) return false;
        const double span = double(n) * grid_.stepDays;
        return (std::fabs(a.speed) + std::fabs(b.speed) - motion_.accel * span) / 2 > 0;
    }

    // The nearest sample already taken on the grid after index i; -1 when none.
    int64_t cachedGridAfter(int64_t i) const {
        for (auto it = cache_.upper_bound(at(i)); it != cache_.end(); ++it) {
            const int64_t off = it->first - grid_.g0;
            if (off % grid_.step == 0) return off / grid_.step;
        }
        return -1;
    }

    // Whether the grid point k lies at or past the range's edge seen from the
    // base sample moving in direction dir (inside the range or beyond it).
    bool passed(const Sample& base, int64_t k, int dir) {
        const Sample s = sample(at(k));
        if (member(s)) return true;
        const int64_t b = base.value % kFullCircle, v = s.value % kFullCircle;
        int64_t moved = dir > 0 ? wrapCircle(v - b) : wrapCircle(b - v);
        if (moved > kFullCircle - 7200) return false;  // a rounding step backwards
        const int64_t gap = dir > 0 ? wrapCircle(int64_t(grid_.lo) - b) : wrapCircle(b - top());
        if (moved >= gap + grid_.width) return true;
        // Below 0 degrees Aries the value reads 1296000 before 1295999.
        return dir < 0 && grid_.lo == 0 && s.value == kFullCircle && moved == gap + grid_.width - 1;
    }

    // The first grid point in (a, b] that has passed the range's edge, the motion
    // being monotonic in direction dir over [a, b] and a not passed; -1 when none.
    int64_t firstPassed(int64_t a, int64_t b, int dir) {
        const Sample base = sample(at(a));
        int64_t from = a;  // not passed
        while (from < b) {
            // The piece of grid points after `from` with one rounded ayanamsa.
            int64_t end = b;
            if (sidereal_) {
                const Angle ay = ayanamsaAt(at(from + 1));
                if (ayanamsaAt(at(b)) != ay) {
                    int64_t lo = from + 1, hi = b;  // same at lo, differs at hi
                    while (hi - lo > 1) {
                        const int64_t mid = lo + (hi - lo) / 2;
                        if (ayanamsaAt(at(mid)) == ay) lo = mid;
                        else hi = mid;
                    }
                    end = lo;
                }
            }
            if (passed(base, end, dir)) return bisectPassed(base, from, end, dir);
            from = end;
        }
        return -1;
    }

    // lo not passed, hi passed, monotonic between: the first passed point. Probes
    // where the cubic through both ends' positions and speeds crosses the edge,
    // halving instead whenever a probe did not halve the bracket.
    int64_t bisectPassed(const Sample& base, int64_t lo, int64_t hi, int dir) {
        bool predict = true;
        while (hi - lo > 1) {
            int64_t probe = lo + (hi - lo) / 2;
            if (predict) {
                if (const auto c = predictedCrossing(sample(at(lo)), sample(at(hi)), hi - lo, dir))
                    probe = std::clamp<int64_t>(lo + int64_t(std::floor(*c)), lo + 1, hi - 1);
            }
            const int64_t before = hi - lo;
            if (passed(base, probe, dir)) hi = probe;
            else lo = probe;
            predict = (hi - lo) * 2 <= before ? true : !predict;
        }
        return hi;
    }

    // Grid steps after a at which the Hermite cubic between samples a and b (n
    // steps apart) reaches the rounded range's edge in direction dir.
    std::optional<double> predictedCrossing(const Sample& a, const Sample& b, int64_t n, int dir) const {
        const double span = double(n) * grid_.stepDays;
        const double moved = dir > 0 ? wrapCircle(b.cont - a.cont) : wrapCircle(a.cont - b.cont);
        const double goal = distanceToEntry(a, dir);
        if (moved >= kFullCircle / 2 || goal > moved) return std::nullopt;
        const double va = dir * a.speed * span, vb = dir * b.speed * span;
        auto cubic = [&](double s) {
            const double s2 = s * s, s3 = s2 * s;
            return (s3 - 2 * s2 + s) * va + (3 * s2 - 2 * s3) * moved + (s3 - s2) * vb;
        };
        double lo = 0, hi = 1;
        for (int i = 0; i < 50; ++i) {
            const double mid = (lo + hi) / 2;
            if (cubic(mid) < goal) lo = mid;
            else hi = mid;
        }
        return hi * double(n);
    }

    ChartState& state_;
    int body_;
    double lat_, lon_, zone_;
    SlowMotion motion_;
    bool sidereal_;
    Grid grid_{};
    std::map<int64_t, Sample> cache_;
};

// How far the ingress searches look ahead: a fast body enters every sign within
// about two years, a slow one within its period.
constexpr int64_t kFastWindowDays = 1100;
constexpr int64_t kSlowWindowDays = 92000;

SearchMoment momentAt(int64_t t) {
    SearchMoment moment;
    moment.Serial = int32_t(floorDiv(t, kDaySeconds));
    const int64_t rest = t - int64_t(moment.Serial) * kDaySeconds;
    moment.Hour = int(rest / 3600);
    moment.Minute = int(rest / 60 % 60);
    moment.Second = 0;
    return moment;
}

// 30-day steps until the body stands in the sign, then hours from the step
// before for the sign's first degree, then the minutes of the hour before that
// for its first arc-minute. The three scans share their samples: the step that
// found the sign closes the hour scan's bracket, the hour that found the degree
// closes the minute scan's.
std::optional<SearchMoment> searchSlowIngress(ChartState& state, int64_t start, Angle degreeLo, int body,
                                              double latitude, double longitude, double zone) {
    SlowBodyScan scan(state, body, latitude, longitude, zone);
    const int64_t j = scan.first(start, 30 * kDaySeconds, kSlowWindowDays / 30, degreeLo, kSign);
    if (j < 0) return std::nullopt;
    const int64_t hourStart = start + (j - 1) * 30 * kDaySeconds;
    const int64_t ih = scan.first(hourStart, 3600, (kSlowWindowDays - (j - 1) * 30) * 24, degreeLo, 3600);
    if (ih < 0) return std::nullopt;
    const int64_t hourBefore = hourStart + (ih - 1) * 3600;
    // No minute of that hour in the first arc-minute: the stepping ends at the
    // top of the next hour.
    const int64_t im = scan.first(hourBefore, 60, 59, degreeLo, 60);
    return momentAt(im >= 0 ? hourBefore + im * 60 : hourBefore + 3600);
}

}  // namespace

std::optional<SearchMoment> SearchSignIngress(ChartState& state, int32_t startSerial, int sign, int body,
                                              double latitude, double longitude, double zone) {
    if (sign < 0 || sign > 11) return std::nullopt;
    const bool fast = isFastBody(body), slow = isSlowBody(body);
    if (!fast && !slow) return SearchMoment{startSerial, 0, 0, 0};

    const Angle degreeLo = Angle(sign) * kSign;
    const int64_t hourStart = absSecond(startSerial, 0, 0, 0);
    if (slow) return searchSlowIngress(state, hourStart, degreeLo, body, latitude, longitude, zone);

    RangeScan scan(state, body, latitude, longitude, zone);
    const int64_t ih = scan.first(hourStart, 3600, kFastWindowDays * 24, degreeLo, 3600);
    if (ih < 0) return std::nullopt;
    const int64_t hourBefore = hourStart + (ih - 1) * 3600;
    // The minute of entry into the sign's first arc-minute, looking on into the
    // next hour. A search that finds no minute ends at the top of its last hour,
    // the moment the stepping would have reached.
    // (Moments before 30 December 1899 are negative, so no sentinel value.)
    for (int k = 0; k < 2; ++k) {
        const int64_t g0 = hourBefore + k * 3600;
        const int64_t im = scan.first(g0, 60, 59, degreeLo, 60);
        if (im >= 0) return momentAt(g0 + im * 60);
    }
    return momentAt(hourBefore + 2 * 3600);
}

IngressFound FindSignIngress(ChartState& state, const ChartView& view, int sign, int body) {
    IngressFound result;
    if (sign < 0 || sign > 11 || !ValidFactor(body)) return result;
    if (state.ChartPositions[1][body] / kSign == sign) return result;
    if (body == SU && state.Persession == 0 && sign % 3 == 0) {
        result.Season = sign / 3;
        return result;
    }
    const auto found = SearchSignIngress(state, view.DTPicker[1], sign, body, state.ChartPlaceLatitude[1],
                                         state.ChartPlaceLongitude[1], state.ChartTimeZone[1]);
    if (!found) return result;
    result.Moment.Found = true;
    result.Moment.Serial = found->Serial;
    result.Moment.Time = QStringLiteral("%1:%2:%3").arg(found->Hour).arg(found->Minute).arg(found->Second);
    const NameTables& names = Names();
    result.Caption = names.FactorNames[0][body] + QStringLiteral("ยกเข้า") +
                     names.PointNameTable[NameThai][kFirstSignColumn + sign];
    return result;
}

int DirectedContactDayOffset(ChartState& state, const BirthMoment& birth, int body, Angle target) {
    if (!ValidFactor(body)) return -1;
    Angle arc = target - state.ChartPositions[0][body];
    if (arc < 0) arc += kFullCircle;
    SolarTravel travel(state, birth, arc);
    const int64_t c = travel.firstOnGrid(travel.birthAbs(), kDaySeconds, 400);
    const int64_t b = c < 0 ? 400 : c;
    return int(b - 1);
}

FoundMoment FindDayPlanetAtPoint(ChartState& state, const ChartView& view, int body, Angle target) {
    FoundMoment result;
    if (!ValidFactor(body)) return result;
    BirthMoment birth = RadixBirthMoment(state, view);
    // The radix place as the place list holds it (row = list index + 1).
    const int row = view.cboPlace[0] + 1;
    if (row >= 0 && row < int(view.PlaceTable.size())) {
        birth.Latitude = view.PlaceTable[row].Latitude;
        birth.Longitude = view.PlaceTable[row].Longitude;
    }
    const int d = DirectedContactDayOffset(state, birth, body, target);
    const QDate transit = PickerDate(view.DTPicker[1]);
    const int year = PickerDate(birth.Serial).year() + d;
    const QDate moved = QDate(year, transit.month(), 1).addDays(transit.day() - 1);
    if (!moved.isValid()) return result;
    result.Found = true;
    result.Serial = PickerSerial(moved);
    return result;
}

}  // namespace engine
