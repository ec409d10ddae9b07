#include "timing/keptsky.h"

#include "engine/angles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace timing {

namespace {

// What bounds a body's unrounded longitude between answers, with room to spare:
// speeds in arc-seconds a second, the greatest second and fourth derivatives in
// arc-seconds a day squared and a day to the fourth (the Moon's: its main
// inequalities summed; the Sun's: the eccentricity and the nutation).
// And the mean motion (arc-seconds a second) with the greatest distance from the
// mean place (arc-seconds): the Moon's inequalities summed, the Sun's centre.
struct Motion {
    double least, greatest, second, fourth, mean, fromMean;
};
constexpr Motion kSunMotion{0.039, 0.0428, 20.0, 5.0, 0.0410686, 7600.0};
constexpr Motion kMoonMotion{0.47, 0.66, 3000.0, 600.0, 0.5490165, 32400.0};
// The library's own rounding of an answer, and the seams of its tables.
constexpr double kSlack = 0.003;
// How far from an answer its speed and its bound are used.
constexpr int64_t kNear = 3 * 86400;
constexpr int64_t kFar = 12 * 86400;
constexpr int64_t kMeanFar = 400 * 86400;
constexpr size_t kMostKept = 200000;
constexpr double kDay = 86400.0;

}  // namespace

void KeptSky::keepFor(double zone) {
    if (zone == zone_ && sane_) return;
    zone_ = zone;
    sane_ = true;
    sun_.clear();
    moon_.clear();
}

void KeptSky::ask(engine::PositionSource& source, int body, int64_t t) {
    auto& kept = answers(body);
    if (kept.count(t)) return;
    if (kept.size() >= kMostKept) kept.clear();
    const engine::BodyPosition p = source.position(body, t);
    const Motion& m = body == engine::SU ? kSunMotion : kMoonMotion;
    const double speed = p.speed * 3600.0 / kDay;
    if (!(speed >= m.least && speed <= m.greatest)) sane_ = false;
    kept[t] = Answer{p.degrees * 3600.0, p.speed * 3600.0 / kDay, int64_t(p.value)};
}

bool KeptSky::estimate(int body, int64_t t, double& lo, double& hi) const {
    const auto& kept = answers(body);
    const Motion& m = body == engine::SU ? kSunMotion : kMoonMotion;
    auto after = kept.lower_bound(t);
    const Answer* a = nullptr;
    const Answer* b = nullptr;
    int64_t ta = 0, tb = 0;
    if (after != kept.end() && after->first - t <= kMeanFar) {
        b = &after->second;
        tb = after->first;
    }
    if (after != kept.begin()) {
        const auto before = std::prev(after);
        if (t - before->first <= kMeanFar) {
            a = &before->second;
            ta = before->first;
        }
    }
    if (!a && !b) return false;
    lo = -std::numeric_limits<double>::infinity();
    hi = std::numeric_limits<double>::infinity();
    auto narrow = [&](double l, double h) {
        lo = std::max(lo, l);
        hi = std::min(hi, h);
    };
    // Both counted on from the earlier answer, the turns between them told by the
    // mean motion (its error stays far under half a circle).
    const double xa = a ? a->x : 0;
    double xb = b ? b->x : 0;
    if (a && b) {
        const double meanB = xa + m.mean * double(tb - ta);
        xb = meanB + std::remainder(b->x - meanB, double(kFullCircle));
    }
    if (a) {
        const double dt = double(t - ta), d = dt / kDay;
        const double mean = xa + m.mean * dt;
        narrow(mean - 2 * m.fromMean, mean + 2 * m.fromMean);
        if (t - ta <= kFar) narrow(xa + m.least * dt, xa + m.greatest * dt);
        if (t - ta <= kNear) {
            const double mid = xa + a->v * dt, half = 0.5 * m.second * d * d + kSlack;
            narrow(mid - half, mid + half);
        }
    }
    if (b) {
        const double dt = double(tb - t), d = dt / kDay;
        const double mean = xb - m.mean * dt;
        narrow(mean - 2 * m.fromMean, mean + 2 * m.fromMean);
        if (tb - t <= kFar) narrow(xb - m.greatest * dt, xb - m.least * dt);
        if (tb - t <= kNear) {
            const double mid = xb - b->v * dt, half = 0.5 * m.second * d * d + kSlack;
            narrow(mid - half, mid + half);
        }
    }
    if (a && b && tb - ta <= kNear && tb > ta) {
        // The cubic through both answers and their speeds.
        const double h = double(tb - ta), s = double(t - ta) / h;
        const double s2 = s * s, s3 = s2 * s;
        const double mid = (2 * s3 - 3 * s2 + 1) * xa + (s3 - 2 * s2 + s) * h * a->v + (-2 * s3 + 3 * s2) * xb +
                           (s3 - s2) * h * b->v;
        const double da = double(t - ta) / kDay, db = double(tb - t) / kDay;
        const double half = m.fourth / 24.0 * da * da * db * db + kSlack;
        narrow(mid - half, mid + half);
    }
    // Bounds that disagree mean a body outside the motion assumed: ask.
    return lo <= hi;
}

void KeptSky::prepareCrossing(engine::PositionSource& source, int body, int64_t from, double target) {
    const Motion& m = body == engine::SU ? kSunMotion : kMoonMotion;
    double lo = 0, hi = 0;
    if (!estimate(body, from, lo, hi)) {
        ask(source, body, from);
        lo = hi = answers(body).at(from).x;
    }
    // The first crossing after `from` by the mean motion, then Newton steps on answers.
    int64_t t = from + int64_t(std::fmod(target - (lo + hi) / 2 + 4.0 * kFullCircle, double(kFullCircle)) / m.mean);
    for (int step = 0; step < 4; ++step) {
        ask(source, body, t);
        const Answer& x = answers(body).at(t);
        if (!(x.v > 0)) return;
        const double gap = std::remainder(target - x.x, double(kFullCircle)) / x.v;
        if (std::fabs(gap) < 3600) return;
        t += int64_t(std::llround(gap));
    }
}

KeptSky::Range KeptSky::rounded(engine::PositionSource& source, int body, int64_t t) {
    auto& kept = answers(body);
    if (const auto it = kept.find(t); it != kept.end()) return {it->second.value, it->second.value};
    double lo = 0, hi = 0;
    if (!estimate(body, t, lo, hi) || hi - lo > kFullCircle / 8) {
        ask(source, body, t);
        const int64_t v = kept.at(t).value;
        return {v, v};
    }
    return {engine::RoundHalfEven64(lo), engine::RoundHalfEven64(hi)};
}

int64_t KeptSky::exact(engine::PositionSource& source, int body, int64_t t) {
    const Range r = rounded(source, body, t);
    if (r.lo == r.hi) {
        const int64_t v = engine::moments::ModCircle(r.lo);
        return v == 0 ? kFullCircle : v;
    }
    ask(source, body, t);
    return answers(body).at(t).value;
}

}  // namespace timing
