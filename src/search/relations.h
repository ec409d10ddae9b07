#pragma once
// Two-factor relations: which of the pairs listed at a natal degree work at the
// person's current age. A radix hit list on a date other than the birth date is
// filtered to the rows whose factors stand in a directed relation (22.5-degree
// module) with a personal point, with each other, with the listed point or with
// their own radix midpoint; each kept row carries its relation as glyphs (sub-item
// 3) and words (sub-item 20). A transit or directed list is handed to the hit
// annotations instead. A click on a row of such a listing shows the relation on the
// wheel as the arc line (LineAspect 18).
//
// Angles are whole arc-seconds. The functions read the chart tables and the hit
// list's header; they never touch a widget. Every number read from a row is checked:
// a row whose factors are not chart factors has no relation and draws no line.
#include "engine/chartstate.h"
#include "search/hitlist.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace search {

// What a run of the relation filter did to the list.
enum class RelationRun {
    Unchanged,          // birth date, or a point of no chart ring: the list is as it was
    AnnotateTransit,    // a transit point: the transit annotation does the work
    AnnotateDirection,  // a directed point: the directed annotation does the work
    Filtered,           // a radix point: `rows` replace the list
};

struct RelationListing {
    RelationRun run = RelationRun::Unchanged;
    std::vector<HitRow> rows;
};

// One row's relation: the glyph text for the position column and the words for
// sub-item 20 ("text1"); both empty when the row has none.
struct RowRelation {
    QString glyphs;
    QString words;
    bool found() const { return !glyphs.isEmpty(); }
};

// The relation of one hit row at the listed point `point` (arc-seconds) whose own
// factor, the axis, is `axis` (SelectedFactors(0)). Rows of rings other than radix
// and transit, and rows of user, special and derived points, have none.
RowRelation TwoFactorRelation(const engine::ChartState& chart, const HitRow& row, engine::Angle point, int axis);

// The filter behind Toolbar14 button 2 over the rows of the hit list. For a radix
// point on a date other than the birth date (dtPicker: day serials of the birth and
// transit pickers) it returns the rows with a relation, in list order, and writes the
// row count into zavIzidado(4). RelationListShown is set only when the run changes
// or hands on the list; a run that filters nothing leaves the list in its ordinary
// state, so the next row click draws no arc line.
RelationListing ListTwoFactorRelations(const engine::ChartState& chart, HitListState& state,
                                       const std::vector<HitRow>& rows, const std::array<int32_t, 2>& dtPicker);

// The arc line of a relation row: the directed position and the radix position it
// aspects, and the aspect class (0..9, 22.5-degree module) that colours the line.
// `from` may pass 360 degrees (the point plus the arc is not reduced).
struct ArcLine {
    bool shown = false;
    engine::Angle from = 0;
    engine::Angle to = 0;
    int aspectClass = 0;
};

// The arc line of a row of a relation listing; not shown for a transit or directed
// point while the transit date differs from the birth date, nor when nothing hits.
ArcLine ArcLineForRow(const engine::ChartState& chart, const HitListState& state, const HitRow& row,
                      const std::array<int32_t, 2>& dtPicker);

}  // namespace search
