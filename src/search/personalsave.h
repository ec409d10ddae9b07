#pragma once
// The personal formula rows built from what the main window shows: the point of
// the hit list's request, or the ticked rows of the formula list.
#include "engine/chartstate.h"
#include "search/formulalist.h"
#include "store/personalformulas.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace search {

// The point of the hit list as its header boxes show it.
struct PersonalPointInputs {
    QString label;                       // zavIzidado(0)
    int ring = 0;                        // zavIzidado(6); for mode 8 the point's own ring
    int mode = 0;                        // zavIzidado(7)
    engine::Angle longitude = 0;         // zavIzidado(8)
    std::array<int, 3> factors{};        // HitListRequest slots 1..3
    int directionMode = 0;
    int lunarArcType = 0;
    int32_t pid = 0;
    int32_t jid = 0;                     // 0 without an event
    std::array<int, 9> userPointRings{};
    QList<QString> userPointFormulas;    // by user point index
    QString multiFormula;                // the dial tool's bracket formula
};

// The row for the point: its kind (the mode, or for the formula box the kind of its
// text), the event only for rings other than the radix and the kinds that belong to
// an event (4, 9, 100 and above), its sort order and its formula text.
store::PersonalFormulaRecord PersonalRecordOfPoint(const PersonalPointInputs& in);

// One row per ticked formula-list row of ring `ring` (0 radix, 1 transit, 2
// directed): a single factor, a midpoint or a picture, with the point taken from
// the chart's tables. Rows with factors out of range are left out.
QList<store::PersonalFormulaRecord> PersonalRecordsOfList(const std::vector<FormulaListRow>& rows, int ring,
                                                          const engine::ChartState& chart, int32_t pid,
                                                          int32_t jid);

}  // namespace search
