#pragma once
// Hand-made natal charts for the midpoint and reflected-point relation lists: the
// factors placed, their natal glyphs shown, and the midpoint table filled by the
// chart engine's own midpoint pass.
#include "arcsearch/arcrows.h"
#include "engine/chartring.h"
#include "engine/chartview.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace arcsearchtest {

using arcsearch::Angle;
using arcsearch::RelationRow;

constexpr Angle kDeg = 3600;

struct MidpointChart {
    engine::ChartState state;
    std::array<bool, engine::kFactorCount> shown{};

    // Factor f at `seconds` arc-seconds and shown on the natal ring.
    MidpointChart& at(int f, Angle seconds) {
        state.ChartPositions[0][size_t(f)] = seconds;
        shown[size_t(f)] = true;
        return *this;
    }
    MidpointChart& atDeg(int f, double degrees) { return at(f, Angle(degrees * kDeg)); }
    MidpointChart& hide(std::initializer_list<int> factors) {
        for (int f : factors) shown[size_t(f)] = false;
        return *this;
    }
    // The natal midpoints, as a radix computation leaves them.
    MidpointChart& midpoints() {
        engine::MidpointPass(state, engine::ChartView{}, 0);
        return *this;
    }
};

// Every factor within 20 degrees: the personal points at 10000 + 100 x {0, 1, 3, 7, 12,
// 20} arc-seconds (no three of these in arithmetic progression, so no midpoint of two
// of them falls on a third), ME..PO at 40000 + 1500 x (f - 6), the Vertex far away.
// No distance, sum or midpoint difference in it is a whole multiple of 22:30 but those
// of a factor with itself, so the only relations without a base row are those whose
// fixed and moving points are one and the same point.
inline MidpointChart SpreadChart() {
    MidpointChart c;
    const int personal[6] = {0, 1, 3, 7, 12, 20};
    for (int f = 0; f < 6; ++f) c.at(f, 10000 + 100 * personal[f]);
    for (int f = 6; f <= 21; ++f) c.at(f, 40000 + 1500 * (f - 6));
    c.at(engine::Vx, 700000);
    return c.midpoints();
}

// The rows of one relation and multiple, by the factors and k.
inline const RelationRow* FindRow(const std::vector<RelationRow>& rows, int a, int b, int c, int k, int kind = -1) {
    for (const RelationRow& r : rows)
        if (r.a == a && r.b == b && r.c == c && r.k == k && (kind < 0 || r.kind == kind)) return &r;
    return nullptr;
}

}  // namespace arcsearchtest
