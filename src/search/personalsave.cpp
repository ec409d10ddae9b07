/*
 * Builds personal formula records from what the main window shows and returns them to the caller.
 * PersonalRecordOfPoint takes one point whose longitude is supplied ready, while
 * PersonalRecordsOfList walks the ticked rows and takes each point from the chart. Both get the
 * direction and the basic sort order from the store's helpers.
 */
#include "search/personalsave.h"

#include "engine/angles.h"

namespace search {

store::PersonalFormulaRecord PersonalRecordOfPoint(const PersonalPointInputs& in) {
    store::PersonalFormulaRecord r;
    r.STAR = in.ring;
    r.DIRECTION = store::PersonalDirection(in.directionMode, in.lunarArcType);
    r.PID = in.pid;
    // The tests below use this resolved kind, not the mode, so a typed formula can also count as
    // an event kind.
    r.FACTYPE = in.mode == 8 ? store::TypedFormulaKind(in.label) : in.mode;
    const bool eventKind = r.FACTYPE == 4 || r.FACTYPE == 9 || r.FACTYPE >= 100;
    r.JID = in.ring != 0 || eventKind ? in.jid : 0;
    r.CODE1 = in.factors[0];
    r.CODE2 = in.factors[1];
    r.CODE3 = in.factors[2];
    r.SUMPUS = in.longitude;
    r.SORT = store::PersonalSortOfRing(in.ring);
    if (r.FACTYPE == 9 || r.FACTYPE >= 100) {
        // Kind 103 gives entry 3, and its ring replaces the sort order set above. Kind 9 gives
        // entry 9, past the nine rings, and so sorts as 0.
        const int entry = r.FACTYPE % 100;
        r.SORT = entry >= 0 && entry < int(in.userPointRings.size()) ? in.userPointRings[size_t(entry)] : 0;
    }
    if (r.FACTYPE >= 100)
        r.Manual = in.userPointFormulas.value(r.FACTYPE % 100);
    else if (r.FACTYPE == 9)
        r.Manual = in.label.trimmed();
    else if (r.FACTYPE == 11)
        r.Manual = in.multiFormula;
    return r;
}

QList<store::PersonalFormulaRecord> PersonalRecordsOfList(const std::vector<FormulaListRow>& rows, int ring,
                                                          const engine::ChartState& chart, int32_t pid,
                                                          int32_t jid) {
    QList<store::PersonalFormulaRecord> out;
    if (!engine::ValidRing(ring)) return out;
    const auto& pos = chart.ChartPositions[size_t(ring)];
    for (const FormulaListRow& row : rows) {
        if (!row.checked) continue;
        const int a = row.a(), b = row.b(), c = row.c();
        store::PersonalFormulaRecord r;
        if (!engine::ValidFactor(a)) continue;
        // An unused slot holds -1: (3, -1, -1) is a single factor, (3, 7, -1) a midpoint and (3,
        // 7, 5) a picture.
        if (b == -1 && c == -1) {
            r.FACTYPE = 0;
            r.SUMPUS = pos[size_t(a)];
        } else if (c != -1) {
            if (!engine::ValidFactor(b) || !engine::ValidFactor(c)) continue;
            r.FACTYPE = 2;
            r.SUMPUS = engine::PicturePoint(pos[size_t(a)], pos[size_t(b)], pos[size_t(c)]);
        } else {
            if (!engine::ValidFactor(b)) continue;
            r.FACTYPE = 1;
            // The table is indexed by the second factor first, as in the pattern search.
            r.SUMPUS = chart.MidpointTable[size_t(ring)][size_t(b)][size_t(a)];
        }
        r.STAR = ring;
        r.DIRECTION = store::PersonalDirection(chart.DirectionMode, chart.LunarArcType);
        r.PID = pid;
        r.JID = ring != 0 ? jid : 0;
        r.CODE1 = a;
        r.CODE2 = b;
        r.CODE3 = c;
        r.SORT = store::PersonalSortOfRing(ring);
        out.append(r);
    }
    return out;
}

}  // namespace search
