#include "engine/momentsearch.h"

#include "engine/ephemeris.h"

#include <algorithm>
#include <cmath>

namespace engine {

BodyPosition EphemerisPositions::position(int body, int64_t t) {
    const SearchMoment m = moments::MomentAtSecond(t);
    BodyPosition s;
    s.value = CalcBodyLongitudeWithSpeed(state_, body, m.Serial, m.Hour, m.Minute, m.Second, place_.Latitude,
                                         place_.Longitude, place_.Zone, s.degrees, s.speed);
    return s;
}

Angle EphemerisPositions::ayanamsa(int64_t t) const {
    if (state_.Persession != 1) return 0;
    const SearchMoment m = moments::MomentAtSecond(t);
    return CalcAyanamsa(m.Serial, m.Hour, m.Minute, m.Second, place_.Latitude, place_.Longitude, place_.Zone);
}

namespace moments {

int64_t ModCircle(int64_t x) {
    const int64_t r = x % kFullCircle;
    return r < 0 ? r + kFullCircle : r;
}

int64_t ForwardTravel(int64_t a, int64_t b) {
    const int64_t d = ModCircle(b - a);
    return d > kFullCircle - 7200 ? 0 : d;
}

int64_t LocalSecond(int64_t serial, int64_t hour, int64_t minute, int64_t second) {
    return serial * kDaySeconds + hour * 3600 + minute * 60 + second;
}

SearchMoment MomentAtSecond(int64_t t) {
    const int64_t day = t / kDaySeconds - ((t % kDaySeconds != 0) && (t < 0));
    SearchMoment m;
    m.Serial = int32_t(day);
    const int64_t rest = t - day * kDaySeconds;
    m.Hour = int(rest / 3600);
    m.Minute = int(rest / 60 % 60);
    m.Second = int(rest % 60);
    return m;
}

std::function<int64_t(int64_t)> Grid(int64_t base, int64_t step) {
    return [base, step](int64_t k) { return base + k * step; };
}

int64_t PassRunner::firstStop(const Pass& p) {
    const int64_t step = uniformStep(p);
    const bool ticks = p.tickSensitive && sampler_.sidereal();
    if (ticks && step == 1 && sampler_.ayanamsa(p.at(0)) != sampler_.ayanamsa(p.at(p.n))) return linear(p);
    const bool bySeconds = step > 0;
    if (bySeconds && crossing_)
        if (const auto j = derive(p, step, *crossing_)) return *j;
    int64_t k = 0;
    int64_t v = p.value(p.at(0));
    if (p.stop(v)) return 0;
    for (int64_t guard = 0; guard <= p.n; ++guard) {
        const int64_t delta = nextStopDistance(p, v);
        if (delta <= 0) return p.n + 1;
        if (bySeconds && k == 0) {
            Pass fine = p;
            fine.at = [t0 = p.at(0)](int64_t i) { return t0 + i; };
            fine.n = p.at(p.n) - p.at(0);
            fine.maxGap = p.maxGap * step;
            std::optional<int64_t> i = predictedCrossing(fine, v, delta);
            if (!i) i = firstTravel(fine, 0, v, delta);
            if (*i < 0) return p.n + 1;
            const int64_t tStar = p.at(0) + *i;
            // A sidereal Sun or Moon steps back by one at a rounded ayanamsa
            // tick and takes under a minute to make it up: a crossing with no
            // tick in the minute before it is the first one.
            if (!ticks || sampler_.ayanamsa(tStar - 60) == sampler_.ayanamsa(tStar)) {
                crossing_ = Crossing{p.at(0), v, rep(p, v + delta), tStar, p.value(tStar), ticks};
                if (const auto j = derive(p, step, *crossing_)) return *j;
            } else {
                crossing_.reset();
            }
        }
        const int64_t j = firstTravel(p, k, v, delta);
        if (j < 0) return p.n + 1;
        k = j;
        v = p.value(p.at(j));
        if (p.stop(v)) return j;
    }
    return p.n + 1;
}

// The value at the last point a pass looked at when it did not stop, or at its stop.
int64_t PassRunner::valueAt(const Pass& p, int64_t k) { return p.value(p.at(std::min(k, p.n))); }

int64_t PassRunner::linear(const Pass& p) {
    for (int64_t k = 0; k <= p.n; ++k)
        if (p.stop(p.value(p.at(k)))) return k;
    return p.n + 1;
}

// The first second (index of the one-second pass) at which the value has
// travelled delta from v: Newton steps on the unrounded value and its speed
// predict it, the rounded values confirm it (widening and halving a bracket
// around the prediction). -1 when not reached within the pass; nullopt when
// the value has no speed to predict with.
std::optional<int64_t> PassRunner::predictedCrossing(const Pass& p, int64_t v, int64_t delta) {
    if (!p.precise || delta > kFullCircle - 14400) return std::nullopt;
    const int64_t t0 = p.at(0);
    const auto [x0, r0] = p.precise(t0);
    if (r0 <= 0) return std::nullopt;
    // The rounded value reads v + delta from half an arc-second before it; v
    // and the unrounded value differ by the rounding and by whole arc-seconds
    // (the circle, a sidereal chart's rounded ayanamsa, a shift).
    const double offset = std::remainder(double(v) - x0, 1.0);
    const double goal = double(delta) - 0.5 + offset;
    double guess = goal / r0;
    for (int iter = 0; iter < 6; ++iter) {
        const int64_t at = std::clamp<int64_t>(int64_t(std::ceil(guess)), 1, p.n);
        const auto [x, r] = p.precise(t0 + at);
        if (r <= 0) return std::nullopt;
        double travelled = std::fmod(x - x0 + 2.0 * kFullCircle, double(kFullCircle));
        if (travelled > kFullCircle - 7200) travelled -= kFullCircle;
        const double next = double(at) + (goal - travelled) / r;
        guess = next;
        if (int64_t(std::ceil(next)) == at) break;
    }
    auto reached = [&](int64_t i) { return i > 0 && ForwardTravel(v, p.value(p.at(i))) >= delta; };
    const int64_t c = std::clamp<int64_t>(int64_t(std::ceil(guess)), 1, p.n);
    int64_t lo, hi;  // not reached at lo, reached at hi
    if (reached(c)) {
        hi = c;
        lo = c - 1;
        for (int64_t w = 1; lo > 0 && reached(lo); w *= 2) {
            hi = lo;
            lo = std::max<int64_t>(0, hi - 2 * w);
        }
    } else {
        lo = c;
        hi = c + 1;
        for (int64_t w = 1;; w *= 2) {
            if (hi > p.n) return -1;
            if (reached(hi)) break;
            lo = hi;
            hi = lo + 2 * w;
            if (hi > p.n && lo < p.n) hi = p.n;
        }
    }
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (reached(mid)) hi = mid;
        else lo = mid;
    }
    return hi;
}

int64_t PassRunner::uniformStep(const Pass& p) {
    if (p.n < 1) return 0;
    const int64_t step = p.at(1) - p.at(0);
    return step > 0 && p.at(p.n) - p.at(0) == p.n * step ? step : 0;
}
int64_t PassRunner::rep(const Pass& p, int64_t x) { return p.lo + ModCircle(x - p.lo); }

// The pass's stop from a known crossing, when the pass starts between the
// crossing's anchor and its second and its rule first holds at the same value.
// nullopt when that cannot be told without stepping.
std::optional<int64_t> PassRunner::derive(const Pass& p, int64_t step, const Crossing& z) {
    const int64_t t0 = p.at(0);
    if (t0 < z.ta || t0 > z.tStar) return std::nullopt;
    if (p.stop(z.va) || nextStopDistance(p, z.va) != ModCircle(z.reach - z.va)) return std::nullopt;
    const int64_t j = (z.tStar - t0 + step - 1) / step;
    if (j > p.n) return p.n + 1;
    const int64_t tj = t0 + j * step;
    if (tj == z.tStar) return p.stop(z.vStar) ? std::optional<int64_t>(j) : std::nullopt;
    if (z.ticks && sampler_.ayanamsa(tj) != sampler_.ayanamsa(z.tStar))
        return p.stop(p.value(tj)) ? std::optional<int64_t>(j) : std::nullopt;
    // Still inside the stopping range at tj, by the value's greatest speed (one
    // more arc-second for the rounding, one for a rounded ayanamsa)?
    if (p.maxRatePerSecond > 0) {
        const double reach = double(ForwardTravel(z.reach, z.vStar)) + p.maxRatePerSecond * double(tj - z.tStar) + 2;
        if (reach < double(rangeLength(p, z.reach))) return j;
    }
    return p.stop(p.value(tj)) ? std::optional<int64_t>(j) : std::nullopt;
}

// How far the rule keeps holding forward from a value at which it starts.
int64_t PassRunner::rangeLength(const Pass& p, int64_t from) const {
    int64_t best = kFullCircle;
    for (int64_t x : candidates(p)) {
        const int64_t d = ModCircle(x - from);
        if (d > 0 && d < best && !p.stop(x)) best = d;
    }
    return best;
}

std::vector<int64_t> PassRunner::candidates(const Pass& p) {
    std::vector<int64_t> out;
    auto add = [&](int64_t w) {
        for (int64_t e : {w - 1, w, w + 1}) out.push_back(p.lo + ModCircle(e - p.lo));
    };
    for (int64_t s = -1; s <= 13; ++s) add(s * kSign);
    for (int64_t t : p.thresholds) add(t);
    add(p.lo);
    add(p.lo + kFullCircle - 1);
    return out;
}

// The shortest forward travel from v to a value that meets the rule; 0 when
// no value does. The rule is constant between neighbouring candidates.
int64_t PassRunner::nextStopDistance(const Pass& p, int64_t v) const {
    int64_t best = 0;
    for (int64_t x : candidates(p)) {
        const int64_t d = ModCircle(x - v);
        if (d == 0 || (best && d >= best)) continue;
        if (p.stop(x)) best = d;
    }
    return best;
}

// The first point after k at which the value has travelled delta from v; -1 when none.
int64_t PassRunner::firstTravel(const Pass& p, int64_t k, int64_t v, int64_t delta) {
    const double span = double(p.at(p.n) - p.at(0));
    double rate = std::max(1e-6, p.ratePerSecond * (p.n > 0 ? span / double(p.n) : 1.0));
    int64_t lo = k, hi = -1;
    int64_t vLo = v, trLo = 0, trHi = 0;
    while (hi < 0) {
        if (lo >= p.n) return -1;
        const double need = double(delta - trLo) / rate;
        const int64_t step = std::clamp<int64_t>(int64_t(std::ceil(need)), 1, p.maxGap);
        const int64_t cand = std::min(lo + step, p.n);
        const int64_t vc = p.value(p.at(cand));
        const int64_t tc = trLo + ForwardTravel(vLo, vc);
        if (tc >= delta) {
            hi = cand;
            trHi = tc;
        } else {
            if (tc > trLo) rate = double(tc - trLo) / double(cand - lo);
            lo = cand;
            vLo = vc;
            trLo = tc;
        }
    }
    bool predict = true;
    while (hi - lo > 1) {
        int64_t probe = lo + (hi - lo) / 2;
        if (predict && trHi > trLo) {
            const double r = double(trHi - trLo) / double(hi - lo);
            probe = std::clamp<int64_t>(lo + int64_t(std::ceil(double(delta - trLo) / r)), lo + 1, hi - 1);
        }
        const int64_t before = hi - lo;
        const int64_t vp = p.value(p.at(probe));
        const int64_t tp = trLo + ForwardTravel(vLo, vp);
        if (tp >= delta) {
            hi = probe;
            trHi = tp;
        } else {
            lo = probe;
            vLo = vp;
            trLo = tp;
        }
        predict = (hi - lo) * 2 <= before ? true : !predict;
    }
    return hi;
}

std::vector<LongitudeCrossing> FindCrossings(PositionSource& source, int body, Angle target, int64_t from, int64_t to,
                                             int64_t step) {
    std::vector<LongitudeCrossing> out;
    if (step < 1 || to <= from) return out;
    Sampler s(source);
    // How far the body stands past the target, -648000..648000 arc-seconds.
    auto offset = [&](int64_t t) {
        return std::remainder(s.precise(body, t).first - double(target), double(kFullCircle));
    };
    auto direction = [&](int64_t t) {
        const double r = s.precise(body, t).second;
        return r > 0 ? 1 : r < 0 ? -1 : 0;
    };
    // The first second in (a, b] at which the body has reached the target moving
    // in dir, not reached at a and reached at b: a Newton step from a, then bisection.
    auto firstReached = [&](int64_t a, int64_t b, int dir) {
        auto reached = [&](int64_t t) { return dir > 0 ? offset(t) >= 0 : offset(t) <= 0; };
        const double r = s.precise(body, a).second;
        if (r * dir > 0) {
            const int64_t c = std::clamp<int64_t>(int64_t(std::ceil(double(a) - offset(a) / r)), a + 1, b);
            if (reached(c)) b = c;
            else a = c;
        }
        while (b - a > 1) {
            const int64_t mid = a + (b - a) / 2;
            if (reached(mid)) b = mid;
            else a = mid;
        }
        return b;
    };
    // A stretch over which the body does not turn.
    auto scan = [&](int64_t a, int64_t b) {
        if (b <= a) return;
        const double fa = offset(a), fb = offset(b);
        if (std::fabs(fb - fa) >= kFullCircle / 2) return;  // it passed the opposite point, not the target
        if (fa < 0 && fb >= 0) out.push_back({firstReached(a, b, 1), 1});
        else if (fa > 0 && fb <= 0) out.push_back({firstReached(a, b, -1), -1});
    };
    for (int64_t a = from; a < to; a += step) {
        const int64_t b = std::min(a + step, to);
        const int da = direction(a);
        if (direction(b) == da) {
            scan(a, b);
            continue;
        }
        // The station: the first second moving the other way.
        int64_t lo = a, hi = b;
        while (hi - lo > 1) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (direction(mid) == da) lo = mid;
            else hi = mid;
        }
        scan(a, hi);
        scan(hi, b);
    }
    return out;
}

}  // namespace moments
}  // namespace engine
