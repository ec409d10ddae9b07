/*
 * Walks the atlas rows, works out one zodiac point for each place and keeps the places whose point
 * stands in aspect with the focus. ListPlaceAngleHits and ListLocalAxisHits check the request, set
 * the header and hand Collect a callable that yields a place's point; Collect mirrors it if asked,
 * tests it with MatchRelocationPoint and formats the hits with MakeRow. The engine calls leave
 * their results in the shared ChartState, overwritten place by place, so each callable reads them
 * straight after its call. A refused request returns a list with neither header nor rows.
 */
#include "store/relocation.h"

#include "engine/angles.h"
#include "engine/ephemeris.h"
#include "engine/houses.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "engine/timetext.h"

#include <cmath>
#include <cstdlib>

namespace store {

namespace {
// Arc-seconds in the full circle: 360 * 3600.
constexpr Angle kCircle = 1296000;
constexpr int kDay = 86400;

// In C++ the remainder takes the sign of v, so m is added and the sum reduced again: -1000 in a
// module of 162000 gives 161000.
Angle Reduce(int64_t v, int64_t m) { return Angle(((v % m) + m) % m); }

// The sign goes on after the minutes are added: 100 W 30 gives -100.5, where adding the minutes to
// a negated degree would give -99.5.
double Longitude(const AtlasRow& r) {
    const double v = r.Long + r.LongN / 60.0;
    return r.EW == QLatin1String("W") ? -v : v;
}
double Latitude(const AtlasRow& r) {
    const double v = r.Lat + r.LatN / 60.0;
    return r.NS == QLatin1String("S") ? -v : v;
}

// The rounded midpoint of two angles; the copies keep the callers' values.
Angle RoundedMidpoint(Angle a, Angle b) { return engine::RoundHalfEven(engine::Midpoint(a, b)); }

// The name table has one entry ahead of factor 0, hence the shift by one; the range test keeps the
// index within 1..22.
QString Code(int factor) {
    if (factor < 0 || factor > 21) return QString();
    return engine::Names().PointNameTable[engine::NameCode][size_t(factor + 1)];
}

RelocationRow MakeRow(int index, Angle point, Angle orb) {
    RelocationRow row;
    row.atlasIndex = index;
    row.point = point;
    row.orb = orb;
    row.pointText = engine::FormatDegMin(point);
    // Padded with zeros so that comparing the keys as text gives the numeric order.
    row.pointKey = QStringLiteral("%1").arg(point, 10, 10, QLatin1Char('0'));
    row.orbText = engine::FormatDegMin(orb);
    row.orbKey = QStringLiteral("%1").arg(orb, 9, 10, QLatin1Char('0'));
    return row;
}

template <class PointOf>
void Collect(RelocationList& list, const QList<AtlasRow>& places, const RelocationRequest& request,
             const engine::ChartState& chart, int multiplier, PointOf pointOf) {
    for (int i = 0; i < places.size(); ++i) {
        Angle p = pointOf(places[i]);
        // A point at 0 mirrors to 1296000, which Reduce takes back to 0 in either module.
        if (request.mirror) p = kCircle - p;
        const auto hit = MatchRelocationPoint(p, request.focus, request.option, chart.AspectOrbs, multiplier);
        if (hit) list.rows.push_back(MakeRow(i, p, hit->orb));
    }
}
}  // namespace

QString ZoneMoment::timeText() const { return engine::ClockText(hour, minute, second); }

// 01:00 in zone 7 seen from zone 0 is 3600 - 25200 = -21600 seconds; one day is added, giving
// 64800, so the result is 18:00 on the day before.
ZoneMoment MomentInPlaceZone(const QDate& date, int daySeconds, double fromZone, double toZone) {
    ZoneMoment m;
    m.date = date;
    int s = engine::RoundHalfEven(daySeconds - fromZone * 3600.0 + toZone * 3600.0);
    // Zones far apart can move the clock by more than a day; the universal moment stays.
    while (s > kDay - 1) {
        m.date = m.date.addDays(1);
        s -= kDay;
    }
    while (s < 0) {
        m.date = m.date.addDays(-1);
        s += kDay;
    }
    m.hour = s / 3600;
    m.minute = (s % 3600) / 60;
    m.second = s % 60;
    return m;
}

bool SingleFactorFocus(int focusKind) { return focusKind == 0 || focusKind == 5 || focusKind == 10; }

std::optional<RelocationHit> MatchRelocationPoint(Angle point, Angle focus, int option,
                                                  const std::array<Angle, 24>& orbs, int multiplier) {
    if (option < 0 || option > 4) return std::nullopt;
    const int64_t m = option == 4 ? 81000 : 162000;
    // Folding both angles into the module turns each aspect of the family into a difference near 0
    // or near m, so one orb test serves them all.
    const int64_t d = std::llabs(int64_t(Reduce(point, m)) - Reduce(focus, m));
    // c numbers the nearest multiple of m, with 7200 arc-seconds (2 degrees) added before
    // rounding. Point 330000 and focus 6000 differ by 324000; 331200 / 162000 rounds to 2, a
    // square.
    const int c = engine::RoundHalfEven((std::llabs(int64_t(point) - focus) + 7200) / double(m));
    int orbIndex = 0, level = 0;
    if (m == 162000) {
        orbIndex = c;
        // The difference is not folded to half a circle, so 8 is the conjunction met round the
        // whole circle and 6 the square from the other side.
        level = (c == 0 || c == 8) ? 0 : c == 4 ? 1 : (c == 2 || c == 6) ? 2 : 3;
    } else {
        // Odd multiples of 22.5 degrees share orb 9; even ones are multiples of 45 degrees and
        // take the index they have in the other module, 6 becoming 3.
        orbIndex = c % 2 != 0 ? 9 : c / 2;
        level = 4;
    }
    if (option < level || orbIndex < 0 || orbIndex >= int(orbs.size())) return std::nullopt;
    const int64_t orb = int64_t(orbs[size_t(orbIndex)]) * multiplier;
    const bool near = d <= orb;
    // Point 1295900 and focus 100 fold to 161900 and 100, so d is 161800; an orb of 200 or more
    // admits them across the module's end, and the hit's orb is 200.
    const bool across = d >= m - orb && d <= m + orb;
    if (!near && !across) return std::nullopt;
    // The distance from the exact aspect: d itself, or its distance to the module's
    // end for a hit across it (at the boundary both give the orb, never a wrapped 0).
    RelocationHit hit;
    hit.orbIndex = orbIndex;
    hit.orb = Angle(near ? d : std::llabs(m - d));
    return hit;
}

QString PlaceAngleHeader(int kind, int factor, bool mirror) {
    const QString h = (factor < 0 || factor == kind) ? Code(kind) + QLatin1Char(' ')
                                                     : Code(kind) + QLatin1Char('/') + Code(factor);
    return mirror ? QLatin1Char('-') + h : h;
}

QString LocalAxisHeader(int first, int second, bool mirror) {
    const QString h = first != second           ? QStringLiteral("LA/LM")
                      : first == 0              ? QStringLiteral("LM  ")
                                                : QStringLiteral("LA  ");
    return mirror ? QLatin1Char('-') + h : h;
}

RelocationList ListPlaceAngleHits(engine::ChartState& chart, const QList<AtlasRow>& places,
                                  const RelocationRequest& request, int kind, int factor) {
    RelocationList list;
    list.first = kind;
    list.second = factor;
    const int r = request.ring;
    if ((kind != 1 && kind != 2) || factor < -1 || factor > 21 || (r != 0 && r != 1) || !request.date.isValid())
        return list;
    list.header = PlaceAngleHeader(kind, factor, request.mirror);
    const int multiplier = SingleFactorFocus(request.focusKind) ? chart.OrbFactor : 1;
    const double chartZone = chart.ChartTimeZone[size_t(r)];
    Collect(list, places, request, chart, multiplier, [&](const AtlasRow& place) {
        // The converted clock time and the place's own TZ go to the engine together; changing one
        // without the other would shift the universal moment.
        const ZoneMoment at = MomentInPlaceZone(request.date, request.daySeconds, chartZone, place.TZ);
        engine::CalcPlaceAngles(chart, r, engine::PickerSerial(at.date), at.hour, at.minute, at.second,
                                Latitude(place), Longitude(place), place.TZ);
        const Angle angle = chart.PlaceAngles[size_t(r)][size_t(kind)];
        if (factor < 0 || factor == kind) return angle;
        return RoundedMidpoint(angle, chart.ChartPositions[size_t(r)][size_t(factor)]);
    });
    return list;
}

RelocationList ListLocalAxisHits(engine::ChartState& chart, const QList<AtlasRow>& places,
                                 const RelocationRequest& request, int first, int second) {
    RelocationList list;
    list.local = true;
    list.first = first;
    list.second = second;
    const int r = request.ring;
    if (first < 0 || first > 1 || second < 0 || second > 1 || (r != 0 && r != 1)) return list;
    list.header = LocalAxisHeader(first, second, request.mirror);
    if (chart.Persession == 1 && request.date.isValid()) {
        // The local axes less the ayanamsa of the ring's moment, as the ring's own.
        const ZoneMoment at = MomentInPlaceZone(request.date, request.daySeconds, 0, 0);
        chart.Ayanamsa = engine::CalcAyanamsa(engine::PickerSerial(at.date), at.hour, at.minute, at.second, 0, 0,
                                              chart.ChartTimeZone[size_t(r)]);
    }
    Collect(list, places, request, chart, 1, [&](const AtlasRow& place) {
        engine::CalcLocalAscMeridian(chart, place.Long, place.EW, place.LongN, place.Lat, place.NS, place.LatN,
                                     place.TZ);
        const auto& axes = chart.AtlasPlaceAngles;
        return first == second ? axes[size_t(first)] : RoundedMidpoint(axes[size_t(first)], axes[size_t(second)]);
    });
    return list;
}

}  // namespace store
