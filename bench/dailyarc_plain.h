#pragma once
// The daily solar-arc scan of one family as the loops read: every combination of the
// factors in the member's order, the shown test against a set read once, the exact arc
// by the code's formula (midpoints worked out per candidate), the window test and the
// row of analysis::ArcScan::Keep. The plain side of bench/dailyarc.cpp.
#include "analysis/arcscan.h"
#include "engine/angles.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

namespace plaindailyarc {

using analysis::ArcHit;
using engine::Angle;

inline Angle Red(int64_t v) {
    int64_t r = v % engine::kFullCircle;
    return Angle(r < 0 ? r + engine::kFullCircle : r);
}

struct PlainScan {
    const engine::ChartState& chart;
    const analysis::ArcScan& keep;
    const analysis::ArcScanInputs& in;
    std::set<int> shown;
    std::set<std::array<int, 4>> keys;
    std::vector<ArcHit> rows;

    int64_t P(int x) const { return chart.ChartPositions[0][x]; }
    double mid(int x, int y) const {
        Angle a = chart.ChartPositions[0][x], b = chart.ChartPositions[0][y];
        return engine::Midpoint(a, b);
    }
    int64_t refl(int x) const { return engine::ReflectPoint(chart, Angle(P(x)), 0); }
    bool S(int x) const { return shown.count(x) > 0; }
    Angle rnd(double v) const { return Red(engine::RoundHalfEven64(v)); }
    void take(int code, bool second, Angle v, int a, int b, int c, int p) {
        keep.Keep(*analysis::FindArcCode(code, second), v, a, b, c, p, rows);
    }

    void pairs(int code) {
        for (int a = 0; a <= 21; ++a)
            for (int b = 0; b <= 21; ++b) {
                if (!S(a) || !S(b) || a == b) continue;
                if (code == 6 && b == 0) continue;
                Angle v = 0;
                if (code == 1) v = rnd(P(a) >= P(b) ? (P(a) - P(b)) / 2.0 : (P(a) - P(b) + 1296000) / 2.0);
                if (code == 4) v = Red(P(a) - P(b));
                if (code == 6) v = Red(2 * P(a) - 2 * P(b));
                take(code, false, v, a, b, -1, -1);
            }
    }
    void mirror() {
        for (int pass = 0; pass < 2; ++pass)
            for (int a = 1; a <= 21; ++a)
                for (int b = 0; b <= 21; ++b) {
                    if (!S(a) || !S(b) || b < a) continue;
                    const Angle v = pass == 0 ? Red(P(a) - refl(b)) : Red(refl(a) - P(b));
                    take(2, pass == 1, v, a, b, -1, -1);
                }
    }
    void triples(int code, bool ap) {
        for (int a = 0; a <= 21; ++a)
            for (int b = 0; b <= 21; ++b)
                for (int c = 0; c <= 21; ++c) {
                    if (!S(a) || !S(b) || !S(c)) continue;
                    bool ok = false;
                    Angle v = 0;
                    switch (code) {
                    case 3: ok = a < b && (c == a || c == b) && c != 0; v = rnd(mid(a, b) - refl(c)); break;
                    case 9: ok = a < b && c != a && c != b; v = rnd(mid(a, b) - P(c)); break;
                    case 10: ok = a < b && c != a && c != b && (ap || a != 0); v = Red(P(a) + P(b) - P(c)); break;
                    case 13: ok = a != b && c > b && c != a; v = rnd(P(a) - mid(c, b)); break;
                    case 15: ok = a < b && c != a && c != b; v = Red(P(a) + P(b) - 2 * P(c)); break;
                    case 16:
                        ok = ap ? a < b && b < c : a != b && a != 0 && c > b && c != a;
                        v = Red(P(a) - P(b) - P(c));
                        break;
                    case 17:
                        ok = ap ? a < b && b <= c : a != b && c > b && c != a;
                        v = Red(2 * P(a) - P(b) - P(c));
                        break;
                    }
                    if (ap && a > 5 && b > 5 && c > 5) ok = false;
                    if (ok) take(code, false, v, a, b, c, -1);
                }
    }
    void midpointPairs(int code) {
        const int k = in.personalPairs ? 3 : 20;
        for (int p1 = 0; p1 <= k; ++p1)
            for (int p2 = 1; p2 <= k + 1; ++p2)
                for (int a = 0; a <= 21; ++a)
                    for (int b = 1; b <= 21; ++b) {
                        if (!S(p1) || !S(p2) || !S(a) || !S(b)) continue;
                        if (!(a < b) || !(p1 < p2) || p1 == a || p1 == b || p2 == a || p2 == b) continue;
                        const Angle v = code == 18 ? rnd(mid(p1, p2) - mid(a, b)) : rnd(mid(a, b) - mid(p1, p2));
                        if (keys.count({a, b, p1, p2})) continue;
                        const size_t before = rows.size();
                        take(code, false, v, a, b, p1, p2);
                        if (rows.size() > before) {
                            keys.insert({a, b, p1, p2});
                            keys.insert({p1, p2, a, b});
                        }
                    }
    }
    void sumDiff(int code) {
        const int m = in.personalP ? 5 : 21;
        for (int p = 0; p <= m; ++p)
            for (int a = 0; a <= 21; ++a)
                for (int b = 1; b <= 21; ++b)
                    for (int c = 0; c <= 21; ++c) {
                        if (!S(p) || !S(a) || !S(b) || !S(c)) continue;
                        if (!(a <= b) || c == a || c == b) continue;
                        if (!in.personalP && p != c) continue;
                        const Angle v = code == 22 ? Red(P(a) + P(b) - P(c) - P(p)) : Red(P(p) + P(c) - P(a) - P(b));
                        take(code, false, v, a, b, c, p);
                    }
    }
};

// Family 5 ("รวมรายวัน"), then the arc order with the library's tie rule.
inline std::vector<ArcHit> PlainDailyFamily(const engine::ChartState& chart, analysis::ArcScanInputs in) {
    in.orbReduction = 15;
    analysis::ArcScanState unused;
    const analysis::ArcScan keep(chart, in, unused);
    PlainScan s{chart, keep, in, {}, {}, {}};
    for (int f = 0; f <= 21; ++f)
        if (in.shown[size_t(f)]) s.shown.insert(f);
    s.pairs(1);
    if (in.mirror) {
        s.mirror();
        s.triples(3, false);
    }
    s.pairs(4);
    s.pairs(6);
    for (int code : {9, 10, 13, 15, 16, 17}) s.triples(code, false);
    s.sumDiff(22);
    s.sumDiff(23);
    s.keys.clear();
    s.midpointPairs(18);
    s.midpointPairs(20);
    std::stable_sort(s.rows.begin(), s.rows.end(), [](const ArcHit& x, const ArcHit& y) {
        if (x.cells[5] != y.cells[5]) return x.cells[5] < y.cells[5];
        if (x.cells[1] != y.cells[1]) return x.cells[1] < y.cells[1];
        if (x.code != y.code) return x.code < y.code;
        return std::tie(x.secondPass, x.c, x.p) < std::tie(y.secondPass, y.c, y.p);
    });
    return s.rows;
}

}  // namespace plaindailyarc
