#include "wheel/glyphlayout.h"

#include "engine/angles.h"

#include <algorithm>
#include <utility>

namespace wheel {

namespace {
using engine::Angle;

// Copies the ring's angles into the work array, nudging a factor that sits exactly
// on the Aries point so that it cannot take slot 0, and assigns the slots: the
// factors sorted by angle, ties by factor index.
void FillWorkAndFactors(std::array<Angle, engine::kFactorCount>& angles, WheelState& w,
                        std::array<int, 22>& slotFactor) {
    std::array<std::pair<Angle, int>, 21> order{};
    for (int c = 0; c <= 21; ++c) {
        if (c > 0 && angles[size_t(c)] % engine::kFullCircle == 0) angles[size_t(c)] += 1;
        w.SpreadWork[size_t(c)] = angles[size_t(c)];
        if (c > 0) order[size_t(c - 1)] = {angles[size_t(c)], c};
    }
    std::stable_sort(order.begin(), order.end());
    slotFactor[0] = 0;
    for (int k = 1; k <= 21; ++k) {
        w.SpreadWork[size_t(k)] = order[size_t(k - 1)].first;
        slotFactor[size_t(k)] = order[size_t(k - 1)].second;
    }
    for (int k = 0; k <= 21; ++k) w.SpreadWork[size_t(k)] /= 3600.0;
}

void StoreAngles(const WheelState& w, std::array<int, 22>& slotAngle) {
    for (int k = 0; k <= 21; ++k) slotAngle[size_t(k)] = engine::RoundHalfEven(w.SpreadWork[size_t(k)]);
}

bool DirectedArcMode(int mode) {
    return mode == 0 || mode == 1 || mode == 2 || mode == 3 || mode == 6 || mode == 10 || mode == 11 || mode == 12;
}
}  // namespace

double SpreadGap(const WheelState& w, int ring) {
    return (w.RingRadiusOffset > 0 || ring == 1) ? 4.0 : 5.0;
}

void LayoutRingGlyphs(engine::ChartState& chart, WheelState& w, int ring) {
    if (ring < 0 || ring > 2) return;
    const double g = SpreadGap(w, ring);
    auto& sw = w.SpreadWork;
    FillWorkAndFactors(chart.DialAngles[size_t(ring)], w, w.Slots.factor[size_t(ring)]);

    for (int pass = 0; pass < 22; ++pass) {
        bool ended = true;
        for (int i = 1; i <= 21; ++i) {
            if (sw[size_t(i)] - sw[size_t(i - 1)] < g) sw[size_t(i)] = sw[size_t(i - 1)] + g;
            if (sw[size_t(i)] >= sw[size_t(i + 1)]) {
                sw[size_t(i + 1)] = sw[size_t(i)] + g;
                ended = false;
                break;
            }
        }
        if (ended) break;
    }
    // The pull-back below the top runs even when slot 21 already fits: after
    // the last permitted pass the lower slots may still crowd past 360 - n g.
    if (sw[21] > 360 - g) sw[21] = 360 - g;
    for (int n = 2; n <= 10; ++n) {
        if (sw[size_t(22 - n)] > 360 - n * g)
            sw[size_t(22 - n)] = 360 - n * g;
        else
            break;
    }
    StoreAngles(w, w.Slots.angle[size_t(ring)]);
}

void LayoutMirrorGlyphs(engine::ChartState& chart, WheelState& w, int ring) {
    if (ring < 0 || ring > 2) return;
    const double g = SpreadGap(w, ring);
    auto& sw = w.SpreadWork;
    FillWorkAndFactors(chart.MirrorDialAngles[size_t(ring)], w, w.MirrorSlots.factor[size_t(ring)]);

    for (int pass = 0; pass < 11; ++pass) {
        bool ended = true;
        for (int i = 21; i >= 2; --i) {
            if (sw[size_t(i)] - sw[size_t(i - 1)] < g) sw[size_t(i - 1)] = sw[size_t(i)] - g;
            if (sw[size_t(i - 1)] <= sw[size_t(i - 2)]) {
                sw[size_t(i - 2)] = sw[size_t(i - 1)] - g;
                ended = false;
                break;
            }
        }
        if (ended) break;
    }
    if (sw[1] < g) sw[1] = g;
    for (int n = 2; n <= 10; ++n) {
        if (sw[size_t(n)] < n * g)
            sw[size_t(n)] = n * g;
        else
            break;
    }
    StoreAngles(w, w.MirrorSlots.angle[size_t(ring)]);
}

bool LayoutDirectedRing(engine::ChartState& chart, WheelState& w) {
    LayoutRingGlyphs(chart, w, 0);
    const int mode = chart.DirectionMode;
    const double arc = chart.DialAngles[2][0] / 3600.0;
    if (mode == 7 || mode == 8 || mode == 9) {
        LayoutRingGlyphs(chart, w, 2);
        return false;
    }
    if (!DirectedArcMode(mode)) return false;
    for (int k = 0; k <= 21; ++k) {
        const int a0 = w.Slots.angle[0][size_t(k)];
        w.Slots.angle[2][size_t(k)] = engine::Mod(engine::RoundHalfEven(a0 + arc), 360);
        w.Slots.factor[2][size_t(k)] = w.Slots.factor[0][size_t(k)];
        int second = engine::RoundHalfEven(a0 - arc);
        if (second < 360) second += 360;
        w.Slots.angle[3][size_t(k)] = second;
        w.Slots.factor[3][size_t(k)] = w.Slots.factor[0][size_t(k)];
    }
    return mode != 1;
}

void LayoutDirectedMirrors(engine::ChartState& chart, WheelState& w) {
    LayoutMirrorGlyphs(chart, w, 0);
    if (!DirectedArcMode(chart.DirectionMode)) return;
    const double arc = chart.MirrorDialAngles[2][0] / 3600.0;
    for (int k = 0; k <= 21; ++k) {
        w.MirrorSlots.angle[2][size_t(k)] =
            engine::Mod(engine::RoundHalfEven(w.MirrorSlots.angle[0][size_t(k)] + arc), 360);
        w.MirrorSlots.factor[2][size_t(k)] = w.MirrorSlots.factor[0][size_t(k)];
    }
}

}  // namespace wheel
