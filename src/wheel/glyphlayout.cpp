/*
 * Sorts a ring's factors by angle, pushes crowded ones apart in degrees and stores a whole-degree
 * display angle and a factor index per slot. Radix and reflected rings go through the same
 * spreader, upwards or downwards according to the profile. Directed rings are mostly derived from
 * the finished radix slots by adding an arc, so the radix layout runs first inside those
 * functions. The ring layouts share one work array in WheelState, which holds only the latest
 * spread.
 */
#include "wheel/glyphlayout.h"

#include "engine/angles.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace wheel {

namespace {
using engine::Angle;

// Copies the ring's angles into the work array, nudging a factor that sits exactly
// on the Aries point so that it cannot take slot 0, and assigns the slots: the
// factors sorted by angle, ties by factor index. The work array is in degrees.
void FillWorkAndFactors(int n, std::span<Angle> angles, std::span<double> work, std::span<int> slotFactor) {
    std::vector<std::pair<Angle, int>> order;
    order.reserve(size_t(n));
    for (int c = 0; c <= n; ++c) {
        // The nudge is written through the span into the caller's table, so it outlasts the
        // layout; a repeated layout finds 1 instead of 0 and does not add again.
        if (c > 0 && angles[size_t(c)] % engine::kFullCircle == 0) angles[size_t(c)] += 1;
        if (c > 0) order.emplace_back(angles[size_t(c)], c);
    }
    std::stable_sort(order.begin(), order.end());
    work[0] = double(angles[0]) / 3600.0;
    slotFactor[0] = 0;
    for (int k = 1; k <= n; ++k) {
        work[size_t(k)] = double(order[size_t(k - 1)].first) / 3600.0;
        slotFactor[size_t(k)] = order[size_t(k - 1)].second;
    }
}

// Modes in which the directed slots are the radix slots turned by a single arc, keeping their
// order and factors.
bool DirectedArcMode(int mode) {
    return mode == 0 || mode == 1 || mode == 2 || mode == 3 || mode == 6 || mode == 10 || mode == 11 || mode == 12;
}
}  // namespace

double SpreadGap(const WheelState& w, int ring) {
    return (w.RingRadiusOffset > 0 || ring == 1) ? 4.0 : 5.0;
}

// The values follow the field order of SpreadProfile, so reordering its fields would change their
// meaning here.
SpreadProfile RingSpreadProfile(double gap) { return {21, gap, 22, false, 10}; }

SpreadProfile MirrorSpreadProfile(double gap) { return {21, gap, 11, true, 10}; }

SpreadProfile DialSpreadProfile(int factors, double gap) { return {factors, gap, factors + 1, false, 10}; }

void SpreadGlyphs(const SpreadProfile& profile, std::span<Angle> angles, std::span<double> work,
                  std::span<int> slotFactor, std::span<int> slotAngle) {
    const int n = profile.factors;
    // The clamp to 0 keeps a negative count from wrapping to a huge size_t. The work array needs
    // one element more because the upward pass reads slot n + 1.
    const size_t count = size_t(std::max(0, n)) + 1;
    if (n < 1 || angles.size() < count || work.size() < count + 1 || slotFactor.size() < count ||
        slotAngle.size() < count)
        return;
    const double g = profile.gap;
    auto& sw = work;
    FillWorkAndFactors(n, angles, work, slotFactor);
    if (!profile.downward) {
        for (int pass = 0; pass < profile.passes; ++pass) {
            bool ended = true;
            for (int i = 1; i <= n; ++i) {
                if (sw[size_t(i)] - sw[size_t(i - 1)] < g) sw[size_t(i)] = sw[size_t(i - 1)] + g;
                // A slot pushed onto or past its successor moves that one too and restarts the
                // pass. With gap 5, slots at 10, 11, 12 become 10, 15, 20 in the first pass, and
                // the second confirms them.
                if (sw[size_t(i)] >= sw[size_t(i + 1)]) {
                    sw[size_t(i + 1)] = sw[size_t(i)] + g;
                    ended = false;
                    break;
                }
            }
            if (ended) break;
        }
        // The pull-back below the top runs even when the top slot already fits:
        // after the last permitted pass the lower slots may still crowd past 360 - k g.
        if (sw[size_t(n)] > 360 - g) sw[size_t(n)] = 360 - g;
        // Stops at the first slot that already fits, since the slots below it are left as spread.
        // With gap 5, top slots 350, 355, 360 become 345, 350, 355.
        for (int k = 2; k <= profile.clamped && k <= n; ++k) {
            if (sw[size_t(n + 1 - k)] > 360 - k * g)
                sw[size_t(n + 1 - k)] = 360 - k * g;
            else
                break;
        }
    } else {
        for (int pass = 0; pass < profile.passes; ++pass) {
            bool ended = true;
            for (int i = n; i >= 2; --i) {
                if (sw[size_t(i)] - sw[size_t(i - 1)] < g) sw[size_t(i - 1)] = sw[size_t(i)] - g;
                // Mirror image of the upward push: the highest slot stays and lower ones give way.
                // With gap 5, slots at 20, 21, 22 end as 12, 17, 22.
                if (sw[size_t(i - 1)] <= sw[size_t(i - 2)]) {
                    sw[size_t(i - 2)] = sw[size_t(i - 1)] - g;
                    ended = false;
                    break;
                }
            }
            if (ended) break;
        }
        if (sw[1] < g) sw[1] = g;
        for (int k = 2; k <= profile.clamped && k <= n; ++k) {
            if (sw[size_t(k)] < k * g)
                sw[size_t(k)] = k * g;
            else
                break;
        }
    }
    for (int k = 0; k <= n; ++k) slotAngle[size_t(k)] = engine::RoundHalfEven(sw[size_t(k)]);
}

void LayoutRingGlyphs(engine::ChartState& chart, WheelState& w, int ring) {
    if (ring < 0 || ring > 2) return;
    SpreadGlyphs(RingSpreadProfile(SpreadGap(w, ring)), chart.DialAngles[size_t(ring)], w.SpreadWork,
                 w.Slots.factor[size_t(ring)], w.Slots.angle[size_t(ring)]);
}

void LayoutMirrorGlyphs(engine::ChartState& chart, WheelState& w, int ring) {
    if (ring < 0 || ring > 2) return;
    SpreadGlyphs(MirrorSpreadProfile(SpreadGap(w, ring)), chart.MirrorDialAngles[size_t(ring)], w.SpreadWork,
                 w.MirrorSlots.factor[size_t(ring)], w.MirrorSlots.angle[size_t(ring)]);
}

bool LayoutDirectedRing(engine::ChartState& chart, WheelState& w) {
    LayoutRingGlyphs(chart, w, 0);
    const int mode = chart.DirectionMode;
    // Element 0 of the directed table serves as the arc, in arc-seconds.
    const double arc = chart.DialAngles[2][0] / 3600.0;
    if (mode == 7 || mode == 8 || mode == 9) {
        LayoutRingGlyphs(chart, w, 2);
        return false;
    }
    if (!DirectedArcMode(mode)) return false;
    for (int k = 0; k <= 21; ++k) {
        const int a0 = w.Slots.angle[0][size_t(k)];
        // Turning by one arc needs no new spreading. From 350 with arc 15.4, the sum 365.4 rounds
        // to 365 and wraps to 5.
        w.Slots.angle[2][size_t(k)] = engine::Mod(engine::RoundHalfEven(a0 + arc), 360);
        w.Slots.factor[2][size_t(k)] = w.Slots.factor[0][size_t(k)];
        int second = engine::RoundHalfEven(a0 - arc);
        // Unlike ring 2, this angle is not reduced below 360: 350 - 15.4 rounds to 335 and is
        // stored as 695.
        if (second < 360) second += 360;
        w.Slots.angle[3][size_t(k)] = second;
        w.Slots.factor[3][size_t(k)] = w.Slots.factor[0][size_t(k)];
    }
    return mode != 1;
}

void LayoutDirectedMirrors(engine::ChartState& chart, WheelState& w) {
    LayoutMirrorGlyphs(chart, w, 0);
    // In other modes only the radix reflections are laid out, and the directed mirror slots keep
    // their previous contents.
    if (!DirectedArcMode(chart.DirectionMode)) return;
    const double arc = chart.MirrorDialAngles[2][0] / 3600.0;
    for (int k = 0; k <= 21; ++k) {
        w.MirrorSlots.angle[2][size_t(k)] =
            engine::Mod(engine::RoundHalfEven(w.MirrorSlots.angle[0][size_t(k)] + arc), 360);
        w.MirrorSlots.factor[2][size_t(k)] = w.MirrorSlots.factor[0][size_t(k)];
    }
}

}  // namespace wheel
