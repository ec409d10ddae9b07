#include "analysis/arcdate.h"

#include "engine/chartmoments.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/texts.h"

#include <QDate>

#include <algorithm>

namespace analysis {

using engine::Angle;

engine::BirthMoment DailyArcBirth(const engine::ChartState& state, int32_t birthSerial) {
    return engine::RadixBirthMoment(state, birthSerial);
}

engine::MomentPlace DailyArcPlace(const engine::ChartState& state) {
    // TransitPlaceOrNatal reads the latitude alone; a transit place on the equator
    // keeps its own longitude and zone here.
    if (state.ChartPlaceLatitude[1] == 0 && state.ChartPlaceLongitude[1] != 0)
        return {state.ChartPlaceLatitude[1], state.ChartPlaceLongitude[1], state.ChartTimeZone[1]};
    return engine::TransitPlaceOrNatal(state);
}

Angle CalcArcForDate(engine::ChartState& state, int32_t birthSerial, int32_t dateSerial) {
    engine::BirthMoment birth = DailyArcBirth(state, birthSerial);
    const engine::MomentPlace place = DailyArcPlace(state);
    birth.Latitude = place.Latitude;
    birth.Longitude = place.Longitude;
    birth.Zone = place.Zone;
    return engine::SolarArcAt(state, birth, dateSerial).arc;
}

ArcRowDate ArcRowDateOf(int32_t serial) {
    const QDate d = engine::PickerDate(serial);
    if (!d.isValid() || d.year() < 100 || d.year() > 9999) return {};
    ArcRowDate r;
    r.Found = true;
    r.Serial = serial;
    r.Day = d.day();
    r.Month = d.month();
    r.Year = d.year();
    r.Text = engine::Pad2(int16_t(r.Day)) + QLatin1Char('/') + engine::Pad2(int16_t(r.Month)) + QLatin1Char('/') +
             QString::number(r.Year + 543);
    return r;
}

namespace {
// Rows dated between two progress reports; the dating shares its samples of the
// progressed Sun across the stretches.
constexpr int kDatingStretch = 32;
}  // namespace

std::vector<ArcRowDate> ArcRowsToDates(engine::ChartState& state, const engine::BirthMoment& birth,
                                       std::span<const Angle> arcs, const ArcDateProgress& progress) {
    std::vector<ArcRowDate> out;
    out.reserve(arcs.size());
    engine::SolarArcDates dates(state, birth);
    const int total = int(arcs.size());
    for (size_t from = 0; from < arcs.size(); from += kDatingStretch) {
        const auto stretch = arcs.subspan(from, std::min<size_t>(kDatingStretch, arcs.size() - from));
        for (const std::optional<int32_t>& days : dates(stretch)) {
            // A day count that would leave the serial range is no date either.
            const int64_t serial = int64_t(birth.Serial) + (days ? *days : 0);
            out.push_back(days && serial >= INT32_MIN && serial <= INT32_MAX ? ArcRowDateOf(int32_t(serial))
                                                                              : ArcRowDate{});
        }
        if (progress && !progress(int(out.size()), total)) break;
    }
    return out;
}

ArcFormulaColour ArcRowFormulaColour(int a, int b, int c) {
    const auto personal = [](int f) { return f >= 0 && f <= 5; };
    const int pair = int(personal(a)) + int(personal(b));
    if (c == 23) {
        if (pair == 2) return ArcFormulaColour::Red;
        return pair == 1 ? ArcFormulaColour::Blue : ArcFormulaColour::Unchanged;
    }
    switch (pair + int(personal(c))) {
    case 3: return ArcFormulaColour::Red;
    case 2: return ArcFormulaColour::Blue;
    case 1: return ArcFormulaColour::Magenta;
    default: return ArcFormulaColour::Unchanged;
    }
}

ArcFormulaColour ArcRowFormulaColour(const ArcHit& hit) {
    // Cell 11 holds "23" for the two-factor codes, where the row keeps no third factor.
    return ArcRowFormulaColour(hit.a, hit.b, hit.c < 0 ? 23 : hit.c);
}

ArcDateRow ArcDateRowOf(const ArcHit& hit, const ArcRowDate& date) {
    ArcDateRow row;
    row.hit = hit;
    row.date = date;
    row.colour = ArcRowFormulaColour(hit);
    auto& c = row.cells;
    const std::array<QString, 15> h = hit.Cells();
    c[1] = h[1];
    c[2] = h[2];
    c[3] = h[3];
    c[4] = date.Text;
    c[5] = h[5];
    c[6] = h[6];
    c[7] = h[7];
    if (date.Found) {
        c[8] = QString::number(date.Serial);
        c[9] = QString::number(date.Day);
        c[10] = QString::number(date.Month);
        c[11] = QString::number(date.Year);
    }
    c[12] = h[9];
    c[13] = h[10];
    c[14] = h[11];
    c[15] = h[12];
    c[16] = h[13];
    c[17] = h[14];
    return row;
}

std::vector<ArcDateRow> ArcRowsToDates(engine::ChartState& state, const engine::BirthMoment& birth,
                                       std::span<const ArcHit> rows, const ArcDateProgress& progress) {
    std::vector<Angle> arcs;
    arcs.reserve(rows.size());
    for (const ArcHit& hit : rows) arcs.push_back(hit.shown);
    const std::vector<ArcRowDate> dates = ArcRowsToDates(state, birth, arcs, progress);
    std::vector<ArcDateRow> out;
    out.reserve(dates.size());
    for (size_t i = 0; i < dates.size(); ++i) out.push_back(ArcDateRowOf(rows[i], dates[i]));
    return out;
}

}  // namespace analysis
