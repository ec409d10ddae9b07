#pragma once
// The moment-search core: finding the first moment on a grid at which a quantity
// that moves forward around the circle (a body's longitude, or the distance
// between two of them) meets a rule, with the answer that stepping every grid
// point would give, but asking for only the points around the crossing: predict
// from position and speed, bracket, bisect. The chart moments (engine/chartmoments.h)
// are built on it; a later finder (transit hits, conjunctions) brings its own
// passes and, where it likes, its own position source.
//
// Moments are local clock seconds counted from day serial 0 at 0:00 (day 0 = 30
// December 1899) at the place searched; positions whole arc-seconds (1296000 a
// circle).
#include "engine/angles.h"
#include "engine/chartstate.h"
#include "engine/datesearch.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// Where the ephemeris is asked: degrees north and east, zone hours east of UTC.
struct MomentPlace {
    double Latitude = 0, Longitude = 0, Zone = 7;
};

// What a position source tells of a body at a moment.
struct BodyPosition {
    Angle value = 0;      // whole arc-seconds as the chart shows it (a sidereal chart's less its rounded ayanamsa)
    double degrees = 0;   // the unrounded tropical longitude, degrees
    double speed = 0;     // degrees a day; 0 where not known (the angles)
};

// Where a moment search reads positions: a body's longitude and speed at a
// moment. `body` is a FactorIndex for the ephemeris; a synthetic source may read
// it as it likes.
class PositionSource {
public:
    virtual ~PositionSource() = default;
    virtual BodyPosition position(int body, int64_t t) = 0;
    // Whether the values are sidereal, and the rounded ayanamsa they have
    // subtracted at t (0 for a tropical source).
    virtual bool sidereal() const { return false; }
    virtual Angle ayanamsa(int64_t) const { return 0; }
};

// The ephemeris at a place, in the zodiac the chart state chooses.
class EphemerisPositions final : public PositionSource {
public:
    EphemerisPositions(ChartState& state, const MomentPlace& place) : state_(state), place_(place) {}
    BodyPosition position(int body, int64_t t) override;
    bool sidereal() const override { return state_.Persession == 1; }
    Angle ayanamsa(int64_t t) const override;

private:
    ChartState& state_;
    MomentPlace place_;
};

namespace moments {

constexpr int64_t kDaySeconds = 86400;

// x brought into 0..1295999.
int64_t ModCircle(int64_t x);
// Forward travel from a to b around the circle; a step back of less than two
// degrees (a rounding or ayanamsa tick) counts as no travel.
int64_t ForwardTravel(int64_t a, int64_t b);
// The local second of a day serial and clock time (hours and minutes may run
// past their day), and back; floor division keeps moments before day 0 right.
int64_t LocalSecond(int64_t serial, int64_t hour, int64_t minute, int64_t second);
SearchMoment MomentAtSecond(int64_t t);

// The positions of one search, each asked of the source once.
class Sampler {
public:
    explicit Sampler(PositionSource& source) : source_(source) {}

    Angle lon(int body, int64_t t) { return sample(body, t).value; }
    // The unrounded longitude (arc-seconds) and speed (arc-seconds a second) from
    // the same computation; speed 0 for the angles. In a sidereal chart the
    // longitude less the rounded ayanamsa of the moment, as the rounded value has it.
    std::pair<double, double> precise(int body, int64_t t) {
        const BodyPosition& s = sample(body, t);
        return {s.degrees * 3600.0 - double(ayanamsa(t)), s.speed * 3600.0 / double(kDaySeconds)};
    }
    bool sidereal() const { return source_.sidereal(); }
    // The rounded ayanamsa subtracted at t (0 in tropical mode); no body computation.
    Angle ayanamsa(int64_t t) const { return source_.ayanamsa(t); }

private:
    const BodyPosition& sample(int body, int64_t t) {
        const auto key = std::make_pair(body, t);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        return cache_.emplace(key, source_.position(body, t)).first->second;
    }

    PositionSource& source_;
    std::map<std::pair<int, int64_t>, BodyPosition> cache_;
};

// A pass: grid points at(0..n); the compared value at a moment moves forward
// around the circle and is written in lo .. lo + 1295999; the pass stops at its
// first point whose value meets `stop`. `stop` may change only at the listed
// thresholds and at the sign boundaries.
struct Pass {
    std::function<int64_t(int64_t)> at;
    int64_t n = 0;
    std::function<int64_t(int64_t)> value;
    std::function<bool(int64_t)> stop;
    std::vector<int64_t> thresholds;
    int64_t lo = 1;
    int64_t maxGap = 1;     // points over which the value moves less than 358 degrees
    double ratePerSecond = 1;     // expected travel, arc-seconds per second
    double maxRatePerSecond = 0;  // greatest travel, arc-seconds per second; 0 unknown
    bool tickSensitive = false;   // a slow body whose sidereal value a rounded ayanamsa tick moves back
    // The value unrounded and its speed (arc-seconds, arc-seconds a second), where known.
    std::function<std::pair<double, double>(int64_t)> precise;
};

// A grid of whole steps from a base moment.
std::function<int64_t(int64_t)> Grid(int64_t base, int64_t step);

// Runs the passes of one search over one sampler; a pass may take its stop from
// the crossing an earlier pass of the same runner found.
class PassRunner {
public:
    explicit PassRunner(Sampler& sampler) : sampler_(sampler) {}

    // The first point of the pass that meets its rule; n + 1 when none.
    //
    // A pass on a whole-step grid looks for the first whole second at which the
    // value reaches the next value that stops it; its stop is then the first grid
    // point at or after that second. The passes that follow start between the
    // anchor and that second and mostly stop at the same value, so they take
    // their stop from it without asking for positions again.
    int64_t firstStop(const Pass& p);

    // The value at the last point a pass looked at when it did not stop, or at its stop.
    int64_t valueAt(const Pass& p, int64_t k);

private:
    // Where a pass's value first reached a value that stops it: from the anchor
    // (a moment and its value) forward, the first whole second tStar at which the
    // value stands at or past `reach` (its value there: vStar).
    struct Crossing {
        int64_t ta, va, reach, tStar, vStar;
        bool ticks;  // sidereal Sun or Moon: the ayanamsa is constant only up to tStar
    };

    int64_t linear(const Pass& p);
    std::optional<int64_t> predictedCrossing(const Pass& p, int64_t v, int64_t delta);
    static int64_t uniformStep(const Pass& p);
    static int64_t rep(const Pass& p, int64_t x);
    std::optional<int64_t> derive(const Pass& p, int64_t step, const Crossing& z);
    int64_t rangeLength(const Pass& p, int64_t from) const;
    static std::vector<int64_t> candidates(const Pass& p);
    int64_t nextStopDistance(const Pass& p, int64_t v) const;
    int64_t firstTravel(const Pass& p, int64_t k, int64_t v, int64_t delta);

    Sampler& sampler_;
    std::optional<Crossing> crossing_;
};

// A crossing of a longitude: the first whole second at which the body's
// unrounded longitude stands on or past the target in the direction it moves,
// and that direction (+1 direct, -1 retrograde).
struct LongitudeCrossing {
    int64_t t = 0;
    int direction = 0;
    bool operator==(const LongitudeCrossing&) const = default;
};
// Every crossing of target by the body in (from, to], in time order, for a body
// that may turn (a retrograde loop). The body is sampled every `step` seconds and
// taken to turn at most once between two samples (the station is found from the
// sign of its speed), so step must be shorter than the shortest time between two
// stations of the body. Within a stretch without a station the crossing is
// predicted from position and speed, bracketed and bisected to the second.
std::vector<LongitudeCrossing> FindCrossings(PositionSource& source, int body, Angle target, int64_t from, int64_t to,
                                             int64_t step);

}  // namespace moments
}  // namespace engine
