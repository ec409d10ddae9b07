/*
 * Builds the daily family's rows by brute force, so that the sorted-side scan can be timed and
 * checked against it. PlainDailyFamily copies the shown flags into a PlainScan and runs its loop
 * methods code by code. Each method works out a candidate arc in arc-seconds, folds it into one
 * turn and hands it to Keep together with the one shared row list. Codes 18 and 20 also share the
 * pair keys, so which rows survive depends on 18 running before 20. The final sort fixes the
 * order, which matters because the rows are compared by position.
 */
#pragma once
// The daily solar-arc scan of one family as the loops read: every combination of the
// factors in the member's order, the shown test on the shown flags, the exact arc by
// the code's formula (midpoints worked out per candidate), the window test and the row
// of analysis::ArcScan::Keep. The plain side of bench/dailyarc.cpp: the same work as
// the scan, without its sorted-side search, and nothing more (a factor's shown test
// is a flag, a pair key a bit).
#include "analysis/arcscan.h"
#include "engine/angles.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <tuple>
#include <vector>

namespace plaindailyarc {

using analysis::ArcHit;
using engine::Angle;

// Folds an arc into 0 up to one turn. C++'s % keeps the sign of the dividend, hence the
// correction: -3600 becomes 1292400. Using % instead of adding one turn matters because sums such
// as P(a) - P(b) - P(c) can fall more than a whole turn below zero.
inline Angle Red(int64_t v) {
    int64_t r = v % engine::kFullCircle;
    return Angle(r < 0 ? r + engine::kFullCircle : r);
}

// Also the number base of Key and the size of its bitset; the loops below write the last index,
// 21, out as a number.
constexpr int kN = 22;

// Holds references only to the chart, the keeper and the inputs, so all three must outlive it.
// PlainDailyFamily fills it by position, so a change in the field order must be made there too.
struct PlainScan {
    const engine::ChartState& chart;
    const analysis::ArcScan& keep;
    const analysis::ArcScanInputs& in;
    std::array<bool, kN> shown{};
    // The pair keys (A, B, P1, P2) kept by codes 18 and 20, one bit each.
    std::unique_ptr<std::bitset<kN * kN * kN * kN>> keys;
    std::vector<ArcHit> rows;

    int64_t P(int x) const { return chart.ChartPositions[0][x]; }
    // Stays a double, so that rnd rounds once, after the whole difference has been formed.
    double mid(int x, int y) const {
        Angle a = chart.ChartPositions[0][x], b = chart.ChartPositions[0][y];
        return engine::Midpoint(a, b);
    }
    int64_t refl(int x) const { return engine::ReflectPoint(chart, Angle(P(x)), 0); }
    bool S(int x) const { return shown[size_t(x)]; }
    Angle rnd(double v) const { return Red(engine::RoundHalfEven64(v)); }
    // Reads the four indices as the digits of a base-22 number, so no two quadruples share a bit:
    // (1, 2, 3, 4) gives 11686, and the largest, 234255, is the last bit.
    static size_t Key(int a, int b, int c, int d) { return size_t(((a * kN + b) * kN + c) * kN + d); }

    // Goes through ordered pairs, since a - b and b - a are different arcs. The code must be one
    // FindArcCode knows, as its result is dereferenced at once.
    void pairs(int code) {
        const analysis::ArcCode& k = *analysis::FindArcCode(code);
        for (int a = 0; a <= 21; ++a) {
            if (!S(a)) continue;
            for (int b = 0; b <= 21; ++b) {
                if (!S(b) || a == b) continue;
                if (code == 6 && b == 0) continue;
                Angle v = 0;
                // Half the way forward from b to a. With a at 10 and b at 350 degrees the turn is
                // added first: (36000 - 1260000 + 1296000) / 2 = 36000, or 10 degrees; the swapped
                // pair gives 170.
                if (code == 1) v = rnd(P(a) >= P(b) ? (P(a) - P(b)) / 2.0 : (P(a) - P(b) + 1296000) / 2.0);
                if (code == 4) v = Red(P(a) - P(b));
                if (code == 6) v = Red(2 * P(a) - 2 * P(b));
                keep.Keep(k, v, a, b, -1, -1, rows);
            }
        }
    }
    // The first pass reflects b, the second a, each under its own FindArcCode entry. Since b
    // starts at a, a factor also meets its own reflection; index 0 takes no part.
    void mirror() {
        for (int pass = 0; pass < 2; ++pass) {
            const analysis::ArcCode& k = *analysis::FindArcCode(2, pass == 1);
            for (int a = 1; a <= 21; ++a) {
                if (!S(a)) continue;
                for (int b = a; b <= 21; ++b) {
                    if (!S(b)) continue;
                    const Angle v = pass == 0 ? Red(P(a) - refl(b)) : Red(refl(a) - P(b));
                    keep.Keep(k, v, a, b, -1, -1, rows);
                }
            }
        }
    }
    void triples(int code, bool ap) {
        const analysis::ArcCode& k = *analysis::FindArcCode(code);
        for (int a = 0; a <= 21; ++a) {
            if (!S(a)) continue;
            for (int b = 0; b <= 21; ++b) {
                if (!S(b)) continue;
                for (int c = 0; c <= 21; ++c) {
                    if (!S(c)) continue;
                    // Where two members can be swapped without changing the arc, only one order is
                    // let through. Codes 9, 10 and 15 ask for a < b; 13, 16 and 17 with ap false
                    // ask for b < c, so (5, 2, 7) passes and (5, 7, 2) does not.
                    bool ok = false;
                    switch (code) {
                    case 3: ok = a < b && (c == a || c == b) && c != 0; break;
                    case 9: case 15: ok = a < b && c != a && c != b; break;
                    case 10: ok = a < b && c != a && c != b && (ap || a != 0); break;
                    case 13: ok = a != b && c > b && c != a; break;
                    case 16: ok = ap ? a < b && b < c : a != b && a != 0 && c > b && c != a; break;
                    case 17: ok = ap ? a < b && b <= c : a != b && c > b && c != a; break;
                    }
                    if (ap && a > 5 && b > 5 && c > 5) ok = false;
                    if (!ok) continue;
                    Angle v = 0;
                    switch (code) {
                    case 3: v = rnd(mid(a, b) - refl(c)); break;
                    case 9: v = rnd(mid(a, b) - P(c)); break;
                    case 10: v = Red(P(a) + P(b) - P(c)); break;
                    case 13: v = rnd(P(a) - mid(c, b)); break;
                    case 15: v = Red(P(a) + P(b) - 2 * P(c)); break;
                    case 16: v = Red(P(a) - P(b) - P(c)); break;
                    case 17: v = Red(2 * P(a) - P(b) - P(c)); break;
                    }
                    keep.Keep(k, v, a, b, c, -1, rows);
                }
            }
        }
    }
    void midpointPairs(int code) {
        const analysis::ArcCode& k = *analysis::FindArcCode(code);
        const int last = in.personalPairs ? 3 : 20;
        for (int p1 = 0; p1 <= last; ++p1) {
            if (!S(p1)) continue;
            for (int p2 = std::max(1, p1 + 1); p2 <= last + 1; ++p2) {
                if (!S(p2)) continue;
                for (int a = 0; a <= 21; ++a) {
                    if (!S(a) || a == p1 || a == p2) continue;
                    for (int b = std::max(1, a + 1); b <= 21; ++b) {
                        if (!S(b) || b == p1 || b == p2) continue;
                        // Once a quadruple is kept, it is barred in both directions and for both
                        // codes. If code 18 keeps (3, 4, 1, 2), code 20 would find the same arc
                        // again at (1, 2, 3, 4); the second key set below stops that.
                        if ((*keys)[Key(a, b, p1, p2)]) continue;
                        const Angle v = code == 18 ? rnd(mid(p1, p2) - mid(a, b)) : rnd(mid(a, b) - mid(p1, p2));
                        if (keep.Keep(k, v, a, b, p1, p2, rows)) {
                            keys->set(Key(a, b, p1, p2));
                            keys->set(Key(p1, p2, a, b));
                        }
                    }
                }
            }
        }
    }
    void sumDiff(int code) {
        const analysis::ArcCode& k = *analysis::FindArcCode(code);
        const int m = in.personalP ? 5 : 21;
        for (int p = 0; p <= m; ++p) {
            if (!S(p)) continue;
            for (int a = 0; a <= 21; ++a) {
                if (!S(a)) continue;
                for (int b = std::max(1, a); b <= 21; ++b) {
                    if (!S(b)) continue;
                    for (int c = 0; c <= 21; ++c) {
                        if (!S(c) || c == a || c == b) continue;
                        // Without personalP the fourth member must be c itself, so c counts twice.
                        // With a, b and c at 10, 50 and 20 degrees, code 22 gives 60 - 40 = 20
                        // degrees and code 23 gives 340.
                        if (!in.personalP && p != c) continue;
                        const Angle v = code == 22 ? Red(P(a) + P(b) - P(c) - P(p)) : Red(P(p) + P(c) - P(a) - P(b));
                        keep.Keep(k, v, a, b, c, p, rows);
                    }
                }
            }
        }
    }
};

// Family 5 ("รวมรายวัน"), then the arc order with the library's tie rule.
inline std::vector<ArcHit> PlainDailyFamily(const engine::ChartState& chart, analysis::ArcScanInputs in) {
    // The inputs were passed by value, so the caller's copy keeps its own setting. This must come
    // before the keeper is built from them.
    in.orbReduction = 15;
    analysis::ArcScanState unused;
    const analysis::ArcScan keep(chart, in, unused);
    PlainScan s{chart, keep, in, {}, std::make_unique<std::bitset<kN * kN * kN * kN>>(), {}};
    for (int f = 0; f <= 21; ++f) s.shown[size_t(f)] = in.shown[size_t(f)];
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
    s.midpointPairs(18);
    s.midpointPairs(20);
    // Members, code and pass break ties between equal arcs; rows equal in all seven fields stay in
    // the order they were found.
    std::stable_sort(s.rows.begin(), s.rows.end(), [](const ArcHit& x, const ArcHit& y) {
        return std::tie(x.shown, x.a, x.b, x.code, x.secondPass, x.c, x.p) <
               std::tie(y.shown, y.a, y.b, y.code, y.secondPass, y.c, y.p);
    });
    return s.rows;
}

}  // namespace plaindailyarc
