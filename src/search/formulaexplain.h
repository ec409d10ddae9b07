#pragma once
// The explanation of a clicked formula-list row: the circuit hit recorded in its
// mark (aspect, orb, activation by the current arc), then everything that falls
// on the formula point in the radix, transit and both directed rings.
//
// Angles are whole arc-seconds. The text uses CR LF line breaks.
#include "engine/chartstate.h"
#include "formula/hittexts.h"
#include "search/formulalist.h"

#include <QString>
#include <functional>

namespace search {

// The direction menu as the explanation and the evaluations use it: the item
// selected now (-1 none) and a selection that recomputes the rings.
struct DirectionMenu {
    std::function<int()> selectedItem;
    std::function<void(int item)> select;
};

// Solar arc V1 (item 0) while the scope lives, whatever method was in force; the
// former item (and with it the lunar-arc kind, which the item carries) is selected
// again when the scope ends, on every way out.
class SolarArcV1Scope {
public:
    explicit SolarArcV1Scope(const DirectionMenu& menu);
    ~SolarArcV1Scope();
    SolarArcV1Scope(const SolarArcV1Scope&) = delete;
    SolarArcV1Scope& operator=(const SolarArcV1Scope&) = delete;

private:
    const DirectionMenu& menu_;
    int previous_ = 0;
};

struct ExplainOptions {
    bool chkOrb2230 = false;        // the hit lists in the 22.5-degree module
    formula::HitOptions hits;       // CheckMirror, CheckRahu(0/4/11/12)
};

// The formula point of a row in ring r (single, pair midpoint, picture A+B-C);
// -1 when a factor or the ring is outside the tables.
engine::Angle FormulaPointOf(const engine::ChartState& chart, const FormulaListRow& row, int ring);
// F with "+" as "/" and "-" as "//" (SU+MO-MA becomes SU/MO//MA).
QString SlashForm(const QString& codes);

// The text ExplainFormulaRow appends to txtDetail ("" for a row neither ticked nor
// marked). The caller switches the direction method (SolarArcV1Scope) around it.
QString ExplainFormulaRow(const engine::ChartState& chart, const engine::NameTables& names,
                          const FormulaListRow& row, const ExplainOptions& options);

}  // namespace search
