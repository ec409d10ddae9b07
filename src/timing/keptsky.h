#pragma once
// The Sun and the Moon as the year lists read them, from few ephemeris answers.
//
// The lists step days, hours, minutes and seconds and compare whole arc-seconds.
// Most of those points lie far from any value that changes a comparison: between
// two answers of the ephemeris (longitude and speed) the unrounded longitude is
// known within a bound from the body's greatest acceleration and its fourth
// derivative, and beyond an answer within its least and greatest speed. Where the
// bound leaves a comparison open (a whole arc-second on the edge, a value near a
// threshold) the ephemeris is asked at that very moment, so every comparison reads
// what the ephemeris itself would give. The answers are kept: the next row, and the
// next year's list on the same charts, start from them.
//
// Only the tropical Sun and Moon of the ephemeris are kept (a sidereal chart, or a
// source made up by a test, runs the lists' own searches).
#include "engine/momentsearch.h"

#include <cstdint>
#include <map>
#include <memory>

namespace timing {

class KeptSky {
public:
    // The rounded longitudes (whole arc-seconds, counted on from some turn of the
    // circle) the body may read at t: lo == hi when settled.
    struct Range {
        int64_t lo = 0, hi = 0;
    };

    // The range at t from the kept answers; the ephemeris is asked at t when nothing
    // kept lies near enough.
    Range rounded(engine::PositionSource& source, int body, int64_t t);
    // The value the ephemeris gives at t (1..1296000), asked only where the kept
    // answers leave it open.
    int64_t exact(engine::PositionSource& source, int body, int64_t t);
    // Asks the ephemeris at t (once: kept).
    void ask(engine::PositionSource& source, int body, int64_t t);
    // Asks the ephemeris around the first moment after `from` at which the body's
    // unrounded longitude reaches target (arc-seconds): a few answers that settle
    // the steps near it. Only where the answers fall: the steps decide alone.
    void prepareCrossing(engine::PositionSource& source, int body, int64_t from, double target);
    // Whether the kept answers are for this place's clock (a change starts afresh).
    void keepFor(double zone);
    // False once an answer moved outside the motion the bounds assume (no ephemeris
    // for the date, a source that is no sky): the lists then search their own way.
    bool sane() const { return sane_; }

private:
    struct Answer {
        double x = 0;      // unrounded longitude, arc-seconds
        double v = 0;      // speed, arc-seconds a second
        int64_t value = 0; // the rounded value as given
    };
    bool estimate(int body, int64_t t, double& lo, double& hi) const;
    std::map<int64_t, Answer>& answers(int body) { return body == engine::SU ? sun_ : moon_; }
    const std::map<int64_t, Answer>& answers(int body) const { return body == engine::SU ? sun_ : moon_; }

    std::map<int64_t, Answer> sun_, moon_;
    double zone_ = 1e9;
    bool sane_ = true;
};

// Kept between lists by a caller that lists year after year on the same charts.
struct YearListMemory {
    std::shared_ptr<KeptSky> sky = std::make_shared<KeptSky>();
};

}  // namespace timing
