#include "timing/transithit.h"

#include "engine/chartmoments.h"
#include "engine/timetext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace timing {
using namespace engine;
using namespace engine::moments;

namespace {

constexpr int64_t kModule = 81000;  // 22.5 degrees
constexpr int64_t kDay = 86400;

// Greatest speeds forward and backward from two centuries of daily positions
// (1900-2100), a few per cent added; station gaps below the shortest retrograde or
// direct stretch of the body (the true node can turn twice within hours); horizons
// about twice the slowest time the body needs for 22.5 degrees, retrograde loops
// included.
constexpr BodyMotion kMotions[] = {
    {SU, 1.03, 0, 0, 0.9856, 60},
    {MO, 15.5, 0, 0, 13.18, 5},
    {NO, 0.045, 0.27, -1, 0.053, 900},
    {ME, 2.25, 1.45, 15, 0.9856, 300},
    {VE, 1.30, 0.67, 30, 0.9856, 400},
    {MA, 0.82, 0.43, 50, 0.524, 500},
    {JU, 0.25, 0.145, 90, 0.0831, 900},
    {SA, 0.135, 0.088, 100, 0.0335, 1500},
    {UR, 0.066, 0.047, 110, 0.0117, 3500},
    {NE, 0.040, 0.030, 120, 0.0060, 6500},
    {PL, 0.042, 0.030, 120, 0.0040, 11000},
    {CU, 0.029, 0.0225, 60, 0.00375, 9000},
    {HA, 0.023, 0.0185, 60, 0.00274, 12500},
    {ZE, 0.0195, 0.016, 60, 0.00216, 15700},
    {KR, 0.0177, 0.0147, 60, 0.00189, 18000},
    {AP, 0.0164, 0.0136, 60, 0.00171, 20000},
    {AD, 0.0157, 0.0130, 60, 0.00160, 21500},
    {VU, 0.0147, 0.0125, 60, 0.00149, 23000},
    {PO, 0.0137, 0.0115, 60, 0.00133, 25500},
};

// What one pass aims at: the body, its direction of search and the target.
struct Aim {
    const BodyMotion* motion;
    int dir;
    int64_t target;
};

// Reached: on the target or less than half a circle past it, in the direction searched.
bool reachedGap(int64_t gap) { return gap == 0 || gap > kHalfCircle; }

// The passes of one hit search over one sampler, so that a later pass reads the
// positions an earlier one asked for and takes its stop from the same crossing.
class HitSearch {
public:
    explicit HitSearch(PositionSource& source) : sampler_(source), run_(sampler_) {}

    Angle lon(int body, int64_t t) { return sampler_.lon(body, t); }

    // The first index k in k0..n of the grid base + k * step at which the body
    // has reached the target; nullopt when none has. Exactly the point stepping
    // k0, k0 + 1, ... finds: a point is passed over only when the body's greatest
    // speeds prove it unreached (it could not have covered the distance left
    // since a point before it, nor have moved away by the distance it stands
    // short at a point after it), and the core's prediction and bisection run
    // only over a stretch the body crosses without turning (no station between
    // two points closer than its station gap whose speeds both point at the target).
    std::optional<int64_t> first(const Aim& a, int64_t base, int64_t step, int64_t k0, int64_t n) {
        const BodyMotion& m = *a.motion;
        const double perSecond = 3600.0 / double(kDay);
        const double vToward = (a.dir > 0 ? m.MaxDegreesPerDay : m.MaxBackDegreesPerDay) * perSecond;
        const double vAway = (a.dir > 0 ? m.MaxBackDegreesPerDay : m.MaxDegreesPerDay) * perSecond;
        const int64_t window = m.StationGapDays > 0 ? int64_t(m.StationGapDays * double(kDay)) / step
                               : m.StationGapDays == 0 ? n
                                                       : 0;
        int64_t k = k0;           // every point before k is unreached
        int64_t known = n + 1;    // a point known to be reached
        const bool neverTurns = m.MaxBackDegreesPerDay == 0 && a.dir > 0;
        for (int64_t guard = 0; k <= n && guard <= n - k0; ++guard) {
            if (k >= known) return known;
            const int64_t t = base + k * step;
            const int64_t b = std::min(n, k + window);
            const int64_t tb = base + b * step;
            // A stretch already known to run toward the target: the core decides
            // it, often from the crossing an earlier pass found, without a sample.
            if (b > k && (neverTurns || (t >= monoFrom_ && tb <= monoTo_))) {
                const int64_t i = run_.firstStop(pass(a, t, step, b - k));
                if (i <= b - k) return k + i;
                k = b;
                continue;
            }
            const int64_t g = gap(a, t);
            if (reachedGap(g)) return k;
            // Unreached until the body has covered the gap (less a rounding on
            // each side and a rounded ayanamsa step) at its greatest speed.
            const double left = double(g) - 2.0;
            const int64_t j = k + std::max<int64_t>(1, int64_t(std::ceil(left / vToward / double(step))));
            const double v0 = a.dir * sampler_.precise(m.Body, t).second;
            // Where the body at its present speed reaches the target: within the
            // station gap a point there (or the first point it could be reached)
            // tells, with the body's direction at both ends, whether it runs
            // toward the target over the stretch; the core then finds the point.
            if (v0 > 0 && b > k) {
                const int64_t c = std::max(j, k + int64_t(std::ceil(left / v0 / double(step))));
                if (c <= b && c < known) {
                    const int64_t tc = base + c * step;
                    const bool reachedAtC = reachedGap(gap(a, tc));
                    if (toward(a, tc)) {
                        monoFrom_ = t;
                        monoTo_ = tc;
                        if (reachedAtC) return k + std::min(c - k, run_.firstStop(pass(a, t, step, c - k)));
                        k = c;  // running toward it and still short: none before c reached
                        continue;
                    }
                    if (reachedAtC) known = c;
                }
            }
            // A point further on, where the body at its speed would still stand
            // short by as much as it could have moved away since j: when it does,
            // every point from j to it is unreached as well. Over more than a few
            // days the node's mean speed predicts better than its present one (it
            // swings round its mean every fortnight).
            double v = v0;
            const double mean = m.MeanDegreesPerDay * perSecond;
            if (m.StationGapDays < 0 && v > 0 && left / v > 3.0 * double(kDay)) v = mean;
            if (v > 0 && j < std::min(n, known - 1)) {
                const int64_t p = std::min(std::min(n, known - 1),
                                           k + int64_t(std::floor(left / (v + vAway) / double(step))));
                if (p > j) {
                    const int64_t gp = gap(a, base + p * step);
                    if (reachedGap(gp)) {
                        known = p;
                    } else if (vAway <= 0 || double(p - j) * double(step) * vAway < double(gp) - 2.0) {
                        k = p;
                        continue;
                    }
                }
            }
            k = j;
        }
        return known <= n ? std::optional<int64_t>(known) : std::nullopt;
    }

private:
    // How far the body is short of the target, 0..1295999 (0 and more than half a circle: reached).
    int64_t gap(const Aim& a, int64_t t) {
        return ModCircle(a.dir * (a.target - int64_t(sampler_.lon(a.motion->Body, t))));
    }
    bool toward(const Aim& a, int64_t t) { return a.dir * sampler_.precise(a.motion->Body, t).second > 0; }

    // The stretch as a pass of the core: the longitude turned so that it moves
    // forward, stopping once on or past the turned target.
    Pass pass(const Aim& a, int64_t t0, int64_t step, int64_t n) {
        const int body = a.motion->Body;
        const int dir = a.dir;
        const int64_t U = ModCircle(dir * a.target);
        Pass p;
        p.at = Grid(t0, step);
        p.n = n;
        p.value = [this, body, dir](int64_t t) { return ModCircle(dir * int64_t(sampler_.lon(body, t))); };
        p.stop = [U](int64_t u) { return ModCircle(u - U) < kHalfCircle; };
        p.thresholds = {U, ModCircle(U + kHalfCircle)};
        p.lo = 0;
        p.maxGap = n;
        p.ratePerSecond = a.motion->MeanDegreesPerDay * 3600.0 / double(kDay);
        p.maxRatePerSecond = a.motion->MaxDegreesPerDay * 3600.0 / double(kDay);
        p.tickSensitive = true;
        p.precise = [this, body, dir](int64_t t) {
            const auto [x, r] = sampler_.precise(body, t);
            return std::make_pair(dir * x, dir * r);
        };
        return p;
    }

    Sampler sampler_;
    PassRunner run_;
    int64_t monoFrom_ = 1, monoTo_ = 0;  // a stretch already known to run toward the target
};

TransitHit finish(TransitHit r, int64_t t, int64_t target) {
    r.Status = HitStatus::Found;
    r.At = MomentAtSecond(t);
    r.Moment.Found = true;
    r.Moment.Serial = r.At.Serial;
    r.Moment.Time = QStringLiteral("%1:%2:%3").arg(r.At.Hour).arg(r.At.Minute).arg(r.At.Second);
    r.Target = Angle(target);
    return r;
}

TransitHit status(HitStatus s, int body) {
    TransitHit r;
    r.Status = s;
    r.Transit = body;
    return r;
}

int directionOf(int body) { return body == NO ? -1 : 1; }

// The day steps, the hour and the minute from `day`. The steps start at the day
// after it; asking from `day` itself gives the same day, since the target lies
// strictly ahead of the longitude there, and lets the first skip start from the
// position already read.
TransitHit dayHourMinute(HitSearch& s, const Aim& a, int32_t day) {
    TransitHit r = status(HitStatus::NotFound, a.motion->Body);
    const auto k = s.first(a, LocalSecond(day, 0, 0, 0), kDay, 0, a.motion->HorizonDays);
    if (!k) return r;
    const int64_t D = day + *k - 1;
    const auto h = s.first(a, LocalSecond(D, 0, 0, 0), 3600, 0, 24);
    if (!h) return r;
    const int64_t H = *h - 1;
    const auto m = s.first(a, LocalSecond(D, H, 0, 0), 60, 0, 60);
    if (!m) return r;
    return finish(r, LocalSecond(D, H, *m, 0), a.target);
}

// The natal point just below a module boundary: the last day before the body
// passes the target less 600 arc-seconds (in its direction), then every minute
// from 0:00 of that day for at most 31 days. day is the first day stepped.
TransitHit minuteScan(HitSearch& s, const BodyMotion& motion, int dir, int32_t day, Angle target) {
    const int64_t lead = ModCircle(int64_t(target) - dir * 600);
    const Aim pastLead{&motion, dir, ModCircle(lead + dir)};  // strictly past the lead
    TransitHit r = status(HitStatus::NotFound, motion.Body);
    const auto k = s.first(pastLead, LocalSecond(day, 0, 0, 0), kDay, 1, motion.HorizonDays);
    if (!k) return r;
    const int64_t D = day + *k - 1;
    const Aim a{&motion, dir, target};
    const auto m = s.first(a, LocalSecond(D, 0, 0, 0), 60, 0, 31 * 1440 + 59);
    if (!m) return r;
    return finish(r, LocalSecond(D, 0, *m, 0), target);
}

}  // namespace

const BodyMotion* MotionOf(int body) {
    for (const BodyMotion& m : kMotions)
        if (m.Body == body) return &m;
    return nullptr;
}

Angle DialTarget(Angle natal, Angle L, int direction) {
    const int64_t R = ModCircle(natal) % kModule;
    const int64_t l = ModCircle(L);
    const int64_t lm = l % kModule;
    int64_t T = l - lm + R;
    if (direction >= 0 && lm >= R) T += kModule;
    if (direction < 0 && lm <= R) T -= kModule;
    return Angle(ModCircle(T));
}

TransitHit FindTransitHit(PositionSource& source, Angle natal, int body, int32_t transitDay, int transitHour) {
    if (body == MO) return FindTransitHitMoon(source, natal, transitDay, transitHour);
    if (body == AR) return status(HitStatus::NotMoving, body);
    const BodyMotion* motion = MotionOf(body);
    if (!motion) return status(HitStatus::BadFactor, body);
    const int dir = directionOf(body);
    const int32_t day = transitDay + 1;
    HitSearch s(source);
    const Angle L = s.lon(body, LocalSecond(day, 0, 0, 0));
    const Angle T = DialTarget(natal, L, dir);
    if (ModCircle(natal) % kModule >= kModule - 180) return minuteScan(s, *motion, dir, day, T);
    return dayHourMinute(s, Aim{motion, dir, T}, day);
}

TransitHit FindTransitHitMoon(PositionSource& source, Angle natal, int32_t transitDay, int transitHour) {
    const BodyMotion& motion = *MotionOf(MO);
    HitSearch s(source);
    const int64_t start = LocalSecond(transitDay, transitHour + 1, 0, 0);
    const Aim a{&motion, 1, DialTarget(natal, s.lon(MO, start), 1)};
    TransitHit r = status(HitStatus::NotFound, MO);
    const auto k = s.first(a, start, 3600, 0, motion.HorizonDays * 24);  // the start hour is short of it
    if (!k) return r;
    const int64_t hour = start + (*k - 1) * 3600;
    const auto m = s.first(a, hour, 60, 0, 60);
    if (!m) return r;
    return finish(r, hour + *m * 60, a.target);
}

TransitHit FindTransitHitOnChart(ChartState state, const ChartView& view, int natal, int transit) {
    if (!ValidFactor(natal) || !ValidFactor(transit)) return status(HitStatus::BadFactor, transit);
    int hour = 0, minute = 0, second = 0;
    ReadClockTime(view.txtTime[1], hour, minute, second);
    EphemerisPositions positions(state, TransitPlaceOrNatal(state));
    TransitHit r = FindTransitHit(positions, state.ChartPositions[0][natal], transit, view.DTPicker[1], hour);
    r.Natal = natal;
    r.Transit = transit;
    return r;
}

QString TransitHitMessage(HitStatus status) {
    switch (status) {
    case HitStatus::Found: return {};
    case HitStatus::NotFound:
        return QStringLiteral("ไม่พบเวลาที่ดาวจรสัมผัสจุดกำเนิดในช่วงเวลาที่ค้นหา ดวงจรยังคงเดิม");
    case HitStatus::NotMoving: return QStringLiteral("จุดเมษ (AR) ไม่เคลื่อนที่ จึงไม่มีเวลาสัมผัส ดวงจรยังคงเดิม");
    case HitStatus::BadFactor: return QStringLiteral("ค้นหาเวลาสัมผัสของดาวนี้ไม่ได้ ดวงจรยังคงเดิม");
    }
    return {};
}

}  // namespace timing
