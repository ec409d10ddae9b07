#pragma once
// The library asked directly for one ring, as the reference a ring computation is
// timed against: exactly the library calls the engine makes for the ring, no more.
// The engine computes the hypothetical bodies (40..47) itself where they agree with
// the library, asking the library instead for what their moment needs (ΔT, the
// nutation at the moment and a step before it, the Earth and the Sun); a bare loop
// that asked the library for those bodies would time work the engine never does.
// A hypothetical body the engine leaves to the library stays a library call here.
//
// The benches check the plan against the engine: the calls it makes for a ring
// (engine::ephe::CallTrace) must number those of the plan.
#include "engine/ephemeris.h"
#include "engine/hypothetical.h"

#include <swephexp.h>

#include <iterator>
#include <vector>

namespace bench {

// Library bodies in factor order, 3 Sun .. 21 Poseidon.
inline constexpr int kRingBodies[] = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 40, 41, 42, 43, 44, 45, 46, 47};
inline constexpr int kRingBodyCount = int(std::size(kRingBodies));

inline constexpr int32_t kBareLongitudeFlags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED;
inline constexpr int32_t kBareDeclinationFlags = SEFLG_EQUATORIAL;
// The Earth and the Sun as a hypothetical body's frame is built from them.
inline constexpr int32_t kBareFrameFlags = SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_ICRS | SEFLG_XYZ | SEFLG_TRUEPOS |
                                           SEFLG_NONUT | SEFLG_SPEED | SEFLG_EQUATORIAL | SEFLG_BARYCTR;

struct BareRingPlan {
    std::vector<int> libraryIndex;  // indices into kRingBodies the library is asked for
    bool frame = false;             // some body is computed by the engine: its moment's inputs
    // Library calls of one ring: the house call, the bodies (once or twice, with the
    // declinations), and the frame's five.
    int Calls(bool declinations) const {
        return 1 + int(libraryIndex.size()) * (declinations ? 2 : 1) + (frame ? 5 : 0);
    }
};

// After engine::InitEphemeris.
inline BareRingPlan PlanBareRing() {
    BareRingPlan plan;
    for (int i = 0; i < kRingBodyCount; ++i) {
        if (engine::HypotheticalBodyComputedHere(kRingBodies[i])) plan.frame = true;
        else plan.libraryIndex.push_back(i);
    }
    return plan;
}

// What the engine asks the library for the hypothetical bodies of a universal-time
// Julian day; a sum to keep.
inline double BareFrameCalls(double jdUt) {
    char err[AS_MAXCH];
    double xx[6], sum = 0, first = 0, last = 0;
    int32_t denum = 0;
    const double jdTT = jdUt + swe_deltat_ex(jdUt, SEFLG_SWIEPH, err);
    swe_calc(jdTT, SE_ECL_NUT, 0, xx, err);
    sum += xx[0];
    for (int body : {SE_EARTH, SE_SUN}) {
        swe_calc(jdTT, body, kBareFrameFlags, xx, err);
        swe_get_current_file_data(0, &first, &last, &denum);
        sum += xx[0] + first;
    }
    swe_calc(jdTT - engine::hypothetical::kSpeedStep, SE_ECL_NUT, 0, xx, err);
    return sum + xx[0];
}

}  // namespace bench
