/*
 * Builds the list handed to the zoom window out of the main hit list, leaving the source
 * untouched. FillMidpointZoom stores the factors in the shared state, fills the header boxes, then
 * copies and colours the rows. The two colour functions read nothing but a row's cells, so the
 * cells must be copied first.
 */
#include "search/midpointzoom.h"

#include <cmath>

namespace search {

namespace {

// A personal point: AR, MC, AS, SU, MO, NO. A code that is no number is none.
bool Personal(const QString& code) {
    bool ok = false;
    const int f = code.trimmed().toInt(&ok);
    return ok && f >= 0 && f < 6;
}

}  // namespace

void TakeZoomFactors(MidpointZoomState& s, const HitListState& list) {
    for (size_t i = 0; i < 3; ++i) {
        const int16_t f = list.SelectedFactors[i];
        // Every slot is overwritten, so no factor of an earlier list lingers.
        s.ZoomFactors[i] = engine::ValidFactor(f) ? f : kNoZoomFactor;
    }
}

int32_t ZoomNotationColour(const HitRow& row) {
    const bool a = Personal(row.cells[ColI]), b = Personal(row.cells[ColJ]);
    if (a && b) return kColourRed;
    if (a || b) return kColourBlue;
    return kColourDefault;
}

int32_t ZoomOrbColour(const HitRow& row) {
    bool ok = false;
    // The sign is dropped: orbs of -0.1 and 0.1 colour alike.
    const double orb = std::abs(row.cells[ColOrb].trimmed().toDouble(&ok));
    if (!ok) return kColourDefault;
    const bool angle2230 = row.cells[ColPosition].endsWith(QLatin1String(".5"));
    // Compared in hundredths, so that "0.15" is not read as a hair above 0.15.
    const long hundredths = std::lround(orb * 100);
    // An orb of 0.15 gives 15: red normally, but blue beside a ".5" position, where 15 exceeds 10
    // yet not 20.
    if (hundredths <= (angle2230 ? 10 : 15)) return kColourRed;
    if (hundredths <= (angle2230 ? 20 : 30)) return kColourBlue;
    return kColourDefault;
}

ZoomList FillMidpointZoom(MidpointZoomState& s, const HitListState& list, const std::vector<HitRow>& rows) {
    TakeZoomFactors(s, list);
    ZoomList out;
    for (size_t i = 0; i <= 4; ++i) out.zavIzidado[i] = list.zavIzidado[i];
    // Must follow the loop, which has just put main box 3 here.
    out.zavIzidado[3] = list.zavIzidado[9];
    out.rows.reserve(rows.size());
    for (const HitRow& from : rows) {
        HitRow row;
        for (int k = 1; k < kHitColumns; ++k) row.cells[size_t(k)] = from.cells[size_t(k)];
        row.notationColour = ZoomNotationColour(row);
        row.orbColour = ZoomOrbColour(row);
        out.rows.push_back(std::move(row));
    }
    return out;
}

}  // namespace search
