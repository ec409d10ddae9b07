#pragma once
// The year lists of the transit-tools window as plain stepping: every day, hour,
// minute and second the lists' rules name is asked of the ephemeris in turn, with
// the sound forms the lists keep (meetings and sign boundaries taken on the circle,
// the eclipse test on the node axis, the ingress scan from the day before its start,
// the lunar ingresses' skip shorter than the Moon's quickest passage through a
// sign, bounded loops). The reference bench_eventtiming and the year lists' test
// hold the lists' searches against.
#include "engine/angles.h"
#include "engine/chartmoments.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "timing/yearlists.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace yearlistsplain {

using namespace engine;
using engine::moments::LocalSecond;
using engine::moments::ModCircle;

// A row as both sides give it: the local second, the mark, the Sun and Moon cells, the sign.
using Row = std::tuple<int64_t, bool, int, int, int>;

inline std::vector<Row> RowsOf(const timing::ListResult& r) {
    std::vector<Row> out;
    for (const auto& row : r.Rows)
        out.emplace_back(LocalSecond(row.At.Serial, row.At.Hour, row.At.Minute, row.At.Second), row.Marked, row.Sun,
                         row.Moon, row.Sign);
    return out;
}

struct Plain {
    ChartState& s;
    MomentPlace place;
    int64_t lon(int body, int64_t d, int64_t h, int64_t m, int64_t sec) {
        return CalcBodyLongitude(s, body, int32_t(d), int(h), int(m), int(sec), place.Latitude, place.Longitude,
                                 place.Zone);
    }
    int64_t lonAt(int body, int64_t t) {
        const SearchMoment m = moments::MomentAtSecond(t);
        return lon(body, m.Serial, m.Hour, m.Minute, m.Second);
    }
};

inline int64_t signOf(int64_t x) { return x / kSign; }
inline int64_t circleDistance(int64_t a, int64_t b) {
    const int64_t d = ModCircle(a - b);
    return std::min(d, kFullCircle - d);
}

inline std::vector<Row> PlainLunarReturns(ChartState& chart, const MomentPlace& place, int year, int dayOfMonth) {
    Plain p{chart, place};
    std::vector<Row> rows;
    const int64_t L0 = chart.ChartPositions[0][MO];
    const int64_t shift = L0 <= 71999 ? 72000 : L0 >= 1224001 ? -72000 : 0;
    const int64_t L = L0 + shift;
    const int64_t f = signOf(L);
    auto X = [&](int64_t d, int64_t h, int64_t m, int64_t sec) { return (p.lon(MO, d, h, m, sec) + shift) % kFullCircle; };
    auto reached = [&](int64_t x) { return x >= L || (signOf(x) == 0 && f == 11); };
    auto reachedInAries = [&](int64_t x) { return x >= L && signOf(x) == 0; };
    for (int month = 1; month <= 12; ++month) {
        const int64_t s0 = PickerSerial(QDate(year, month, 1)) + dayOfMonth - 1 + 1;
        int64_t k0 = 0;
        while (k0 <= 30 && !(X(s0 + k0, 0, 0, 0) <= L)) ++k0;
        if (k0 > 30) continue;
        const int64_t s1 = s0 + k0 + 1;
        auto dayPass = [&](auto rule) {
            int64_t k = 0;
            while (k <= 30 && !rule(X(s1 + k, 0, 0, 0))) ++k;
            return k;
        };
        int64_t k = dayPass(reached);
        if (f == 0 && signOf(X(s1 + std::min<int64_t>(k, 30), 0, 0, 0)) == 11) k = dayPass(reachedInAries);
        if (k > 30) continue;
        const int64_t D = s1 + k - 1;
        auto hourPass = [&](auto rule) {
            int64_t h = 0;
            while (h <= 24 && !rule(X(D, h, 0, 0))) ++h;
            return h;
        };
        int64_t h = hourPass(reached);
        if (f == 0 && signOf(X(D, std::min<int64_t>(h, 24), 0, 0)) != 0) h = hourPass(reachedInAries);
        if (h > 24) continue;
        const int64_t H = h - 1;
        int64_t m = 0;
        while (m <= 60 && !reached(X(D, H, m, 0))) ++m;
        if (m > 60) continue;
        const int64_t M = m - 1;
        int64_t sec = 0;
        while (sec <= 60 && !reached(X(D, H, M, sec))) ++sec;
        if (sec > 60) continue;
        const int64_t t = LocalSecond(D, H, M, sec);
        if (circleDistance(p.lonAt(MO, t), L0) > 2) continue;
        rows.emplace_back(t, false, -1, -1, -1);
    }
    return rows;
}

// The conjunction scan: X the Moon plus moonShift, Y the Sun plus refShift (or refShift alone).
struct PlainMeeting {
    int64_t moonShift;
    bool againstSun;
    int64_t refShift;
    int step, rows;
    Angle eclipseLimit;  // > 0: a lunation row with its cells
    bool conjunctionMark;
};

inline std::vector<Row> PlainConjunctions(ChartState& chart, const MomentPlace& place, int year, const PlainMeeting& g) {
    Plain p{chart, place};
    std::vector<Row> rows;
    auto e = [&](int64_t d, int64_t h, int64_t m, int64_t sec) {
        const int64_t ref = (g.againstSun ? p.lon(SU, d, h, m, sec) : 0) + g.refShift;
        return ModCircle(p.lon(MO, d, h, m, sec) + g.moonShift - ref);
    };
    int64_t B = PickerSerial(QDate(year, 1, 1)) - g.step;
    for (int j = 0; j < g.rows; ++j) {
        B += g.step;
        int64_t d = 1, h = 0;
        bool hit = false;
        for (d = 1; d <= 30 && !hit; ++d)
            for (h = 0; h <= 24; ++h) {
                const int64_t v = e(B + d, h, 0, 0);
                if (v >= 1 && v <= 3600) {
                    hit = true;
                    break;
                }
            }
        if (!hit) {
            B += 31;
            continue;
        }
        --d;  // the loop stepped past it
        B += d;
        const int64_t hour = h - 1;
        int64_t m = 0;
        while (m <= 60 && !(e(B, hour, m, 0) < kFullCircle / 2)) ++m;
        if (m > 60) continue;
        const int64_t minute = m - 1;
        int64_t sec = 0;
        while (sec <= 60 && !(e(B, hour, minute, sec) < kFullCircle / 2)) ++sec;
        if (sec > 60) continue;
        const int64_t t = LocalSecond(B, hour, minute, sec);
        const SearchMoment at = moments::MomentAtSecond(t);
        if (e(at.Serial, at.Hour, at.Minute, at.Second) > 2) continue;
        if (g.eclipseLimit > 0) {
            const int64_t sun = ModCircle(p.lonAt(SU, t));
            const int64_t node = p.lonAt(NO, t);
            const bool eclipse = circleDistance(sun, node) <= g.eclipseLimit ||
                                 circleDistance(ModCircle(sun + 648000), node) <= g.eclipseLimit;
            rows.emplace_back(t, eclipse, int(sun), int(ModCircle(p.lonAt(MO, t) + g.moonShift)), -1);
        } else {
            rows.emplace_back(t, g.conjunctionMark, -1, -1, -1);
        }
    }
    return rows;
}

inline std::vector<Row> PlainMoonOnAscendant(ChartState& chart, const MomentPlace& place, int year) {
    const int64_t asc = chart.ChartPositions[0][AS];
    std::vector<Row> rows = PlainConjunctions(chart, place, year, {0, false, asc, 26, 14, 0, true});
    const std::vector<Row> x = PlainConjunctions(chart, place, year, {648000, false, asc, 26, 14, 0, false});
    rows.insert(rows.end(), x.begin(), x.end());
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return std::get<0>(a) < std::get<0>(b); });
    return rows;
}

inline std::vector<Row> PlainSolarIngress(ChartState& chart, const MomentPlace& place, int year, int adjust) {
    Plain p{chart, place};
    std::vector<Row> rows;
    const int adj = adjust == 1 ? 21 : 0;
    for (int i = 1; i <= 12; ++i) {
        const int c = (i + 8) % 12;
        const QDate startDate = chart.Persession == 1 ? QDate(year, i, 9) : QDate(year, i, 1).addMonths(-1).addDays(17);
        const int64_t start = PickerSerial(startDate) - 1;
        const int64_t T = int64_t(c) * kSign + (c == 0 ? adj : 0);
        auto reached = [T](int64_t v) { return ModCircle(v - T) < kFullCircle / 2; };
        int64_t step = 0, h = 0;
        bool hit = false;
        for (step = 0; step < 40 && !hit; ++step)
            for (h = 0; h <= 23; ++h)
                if (ModCircle(p.lon(SU, start + step, h, 0, 0) - T) < 3600) {
                    hit = true;
                    break;
                }
        if (!hit) continue;
        --step;
        if (step == 0 && h == 0) continue;  // in the sign already at the first hour
        const int64_t D = start + step;
        const int64_t hour = h - 1;
        int64_t m = 0;
        while (m <= 59 && !reached(p.lon(SU, D, hour, m, 0))) ++m;
        const int64_t minute = m - 1;  // 60 when none: the ingress lies in the hour's last minute
        const int64_t T2 = int64_t(c) * kSign + adj;
        int64_t sec = 0;
        while (sec <= 59 && !(ModCircle(p.lon(SU, D, hour, minute, sec) - T2) < kFullCircle / 2)) ++sec;
        rows.emplace_back(LocalSecond(D, hour, minute, sec), false, -1, -1, c);
    }
    return rows;
}

inline std::vector<Row> PlainLunarIngress(ChartState& chart, const MomentPlace& place, int year, int month) {
    Plain p{chart, place};
    std::vector<Row> rows;
    const int64_t D0 = PickerSerial(QDate(year, month, 1));
    int64_t a = (ModCircle(p.lon(MO, D0, 0, 0, 0)) / kSign + 1) % 12;
    // After an ingress the next sign is at least a sign's passage away: at the
    // searches' greatest lunar speed (0.66" a second) 2727 minutes. A fast Moon
    // crosses a sign in under 2821 minutes (2817 from 29 March 2029, 2820 from
    // 3 March 2068), so a skip that long would step over its next ingress.
    constexpr int64_t kSkipMinutes = 2700;
    for (int64_t off = 1; off <= 44640; ++off) {
        const int64_t day = off / 1440, hour = off % 1440 / 60, minute = off % 60;
        if (ModCircle(p.lon(MO, D0 + day, hour, minute, 0)) / 60 == a * 1800) {
            rows.emplace_back(LocalSecond(D0 + day, hour, minute, 0), false, -1, -1, int(a));
            a = (a + 1) % 12;
            off += kSkipMinutes - 1;  // and the loop's own step
        }
    }
    return rows;
}

// The kinds of list, each as the window asks it and as plain stepping gives it.
struct ListKind {
    const char* name;
    int type;
    bool moonMinusSun = false;
    int adjust = 1;
};

inline const std::vector<ListKind>& ListKinds() {
    static const std::vector<ListKind> kinds{
        {"lunar returns", timing::LunarReturnList},
        {"new moons", timing::NewMoonList},
        {"full moons", timing::FullMoonList},
        {"synodic SOt-MOt", timing::SynodicReturnList, false},
        {"synodic MOt-SOt", timing::SynodicReturnList, true},
        {"Moon on the Ascendant", timing::MoonOnAscendantList},
        {"solar ingress", timing::SolarIngressList, false, 1},
        {"solar ingress, no adjustment", timing::SolarIngressList, false, 0},
        {"lunar ingress", timing::LunarIngressList},
    };
    return kinds;
}

// The window's request for a kind in a year: the lunar returns from the 31st
// (the day of a transit date of 31 May), the lunar ingresses of `month`.
inline timing::ListRequest RequestOf(const ListKind& kind, int year, int month) {
    timing::ListRequest r;
    r.Type = kind.type;
    r.YearText = QString::number(year + 543);
    r.Month = month;
    r.MoonMinusSun = kind.moonMinusSun;
    r.AdjustSeason = kind.adjust;
    r.TransitSerial = PickerSerial(QDate(year, 5, 31));
    return r;
}

// The plain rows of a kind in a year, for a chart whose natal Sun, Moon and
// Ascendant the lists read.
inline std::vector<Row> PlainRows(const ListKind& kind, ChartState& chart, const MomentPlace& place, int year,
                                  int month) {
    const int64_t a = ModCircle(int64_t(chart.ChartPositions[0][SU]) - chart.ChartPositions[0][MO]);
    switch (kind.type) {
    case timing::LunarReturnList: return PlainLunarReturns(chart, place, year, 31);
    case timing::NewMoonList: return PlainConjunctions(chart, place, year, {20, true, 0, 28, 13, 54900, false});
    case timing::FullMoonList: return PlainConjunctions(chart, place, year, {648020, true, 0, 28, 13, 45000, false});
    case timing::SynodicReturnList:
        return kind.moonMinusSun ? PlainConjunctions(chart, place, year, {0, true, a, 28, 13, 0, false})
                                 : PlainConjunctions(chart, place, year, {a, true, 0, 28, 13, 0, false});
    case timing::MoonOnAscendantList: return PlainMoonOnAscendant(chart, place, year);
    case timing::SolarIngressList: return PlainSolarIngress(chart, place, year, kind.adjust);
    case timing::LunarIngressList: return PlainLunarIngress(chart, place, year, month);
    default: break;
    }
    return {};
}

}  // namespace yearlistsplain
