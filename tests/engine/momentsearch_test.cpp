// The moment-search core over synthetic position sources, where every crossing
// is known by hand: a body moving at a constant rate (the passes' grid stops,
// a crossing of 0 Aries, nothing found), and a body with a retrograde loop (its
// three crossings of a longitude inside the loop, a target it only touches at
// its station, a target it never reaches).
#include "engine/momentsearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using namespace engine::moments;

namespace {

// A body whose longitude in arc-seconds, and speed in arc-seconds a second, are
// given as functions of the local second.
class Synthetic final : public PositionSource {
public:
    Synthetic(std::function<double(int64_t)> arcsec, std::function<double(int64_t)> rate)
        : arcsec_(std::move(arcsec)), rate_(std::move(rate)) {}
    BodyPosition position(int, int64_t t) override {
        ++asked;
        const double x = std::fmod(arcsec_(t), double(kFullCircle));
        BodyPosition p;
        p.degrees = x / 3600.0;
        p.value = Angle(std::llround(std::nearbyint(x))) % kFullCircle;
        p.speed = rate_(t) * 86400.0 / 3600.0;   // degrees a day
        return p;
    }
    int asked = 0;

private:
    std::function<double(int64_t)> arcsec_, rate_;
};

Synthetic Linear(double start, double ratePerSecond) {
    return Synthetic([=](int64_t t) { return start + ratePerSecond * double(t); },
                     [=](int64_t) { return ratePerSecond; });
}

// 10 degrees at second 0, forward 1"/s to 38000" at 2000 s, back 0.5"/s to
// 37500" at 3000 s, then forward 1"/s again.
Synthetic Looping() {
    return Synthetic(
        [](int64_t t) {
            if (t < 2000) return 36000.0 + double(t);
            if (t < 3000) return 38000.0 - 0.5 * double(t - 2000);
            return 37500.0 + double(t - 3000);
        },
        [](int64_t t) { return t < 2000 ? 1.0 : t < 3000 ? -0.5 : 1.0; });
}

Pass BodyPass(Sampler& s, int64_t base, int64_t step, int64_t n, std::function<bool(int64_t)> stop,
              std::vector<int64_t> thresholds, double rate) {
    Pass p;
    p.at = Grid(base, step);
    p.n = n;
    p.value = [&s](int64_t t) { return int64_t(s.lon(0, t)); };
    p.stop = std::move(stop);
    p.thresholds = std::move(thresholds);
    p.lo = 0;
    p.maxGap = n;
    p.ratePerSecond = rate;
    p.maxRatePerSecond = rate * 1.05;
    p.precise = [&s](int64_t t) { return s.precise(0, t); };
    return p;
}

}  // namespace

TEST(MomentSearchCore, PassStopsWhereSteppingWould) {
    // 0.7"/s from 36000": the rounded value first reads 37000 at second 1428
    // (36999.6), not at 1427 (36998.9). Minute grid: ceil(1428 / 60) = 24.
    Synthetic body = Linear(36000, 0.7);
    Sampler s(body);
    PassRunner run(s);
    auto atLeast = [](int64_t target) { return [target](int64_t v) { return v >= target; }; };
    EXPECT_EQ(run.firstStop(BodyPass(s, 0, 60, 60, atLeast(37000), {37000}, 0.7)), 24);
    // The seconds after minute 23 (1380 s) take their stop from the same crossing: 1428 - 1380.
    EXPECT_EQ(run.firstStop(BodyPass(s, 1380, 1, 60, atLeast(37000), {37000}, 0.7)), 48);
    EXPECT_LT(body.asked, 30) << "the passes stepped instead of predicting";

    struct Case {
        const char* name;
        double start, rate;
        std::function<bool(int64_t)> stop;
        int64_t threshold;
        int64_t expect;
    } cases[] = {
        // 2520" travelled in the hour: 38620" is never reached, the pass gives n + 1.
        {"not reached in the pass", 36000, 0.7, atLeast(38620), 38620, 61},
        {"already met at the first point", 36000, 0.7, atLeast(35000), 35000, 0},
        // 359 degrees 50 minutes forward 1"/s: 100" into Aries at 700 s, minute 12.
        {"across 0 Aries", 1295400, 1.0, [](int64_t v) { return v / kSign == 0 && v >= 100; }, 100, 12},
    };
    for (const Case& c : cases) {
        Synthetic other = Linear(c.start, c.rate);
        Sampler so(other);
        PassRunner r(so);
        EXPECT_EQ(r.firstStop(BodyPass(so, 0, 60, 60, c.stop, {c.threshold}, c.rate)), c.expect) << c.name;
    }
}

TEST(MomentSearchCore, CrossingsOfABodyWithARetrogradeLoop) {
    struct Case {
        const char* name;
        Angle target;
        int64_t to;
        std::vector<LongitudeCrossing> expect;
    } cases[] = {
        // Direct at 1800 s, back over it at 2400 s (38000 - 0.5 x 400), direct again at 3300 s.
        {"inside the loop", 37800, 7200, {{1800, 1}, {2400, -1}, {3300, 1}}},
        // Touched at the second station: reached moving back, never passed forward again.
        {"at the station", 37500, 7200, {{1500, 1}, {3000, -1}}},
        {"before the loop", 36500, 7200, {{500, 1}}},
        // The loop's top is 38000"; after it the body reaches 38100" only at 3600 s.
        {"beyond the loop, window too short", 38100, 3500, {}},
        {"never reached", 100000, 7200, {}},
    };
    for (const Case& c : cases) {
        Synthetic body = Looping();
        EXPECT_EQ(FindCrossings(body, 0, c.target, 0, c.to, 600), c.expect) << c.name;
    }
    // A crossing between samples is found to the second, across 0 Aries too:
    // 359 degrees 59 minutes 0.25 seconds forward 0.3"/s reaches 0 Aries at
    // 59.75 / 0.3 = 199.17 s, so at second 200.
    Synthetic linear = Linear(1295940.25, 0.3);
    EXPECT_EQ(FindCrossings(linear, 0, 0, 0, 86400, 3600), (std::vector<LongitudeCrossing>{{200, 1}}));
    EXPECT_LT(linear.asked, 80);
}
