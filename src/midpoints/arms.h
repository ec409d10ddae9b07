#pragma once
// The midpoint arms (frmMidpointBirth): every factor j that stands on a midpoint k/i
// of the arm k with another factor i, or in direct contact with k, in the 45- or
// 22.5-degree module within the aspect orbs; the midpoint from one ring, the point
// from another, and with the wheel's reflected points the reflected j as well.
//
// A window calls, for its factor, refresh and ring buttons:
//   rows = ListArmRows(session.state(), request);       // plain rows, then reflected
//   model->setRows(std::move(rows));  model->sortBy(kArmListSortKey, descending);
// where the request holds the window's arm and rings and the main window's choices
// (chkOrb2230, chkTransNeptune, CheckMirror and the glyph visibility of imgStarR/T/V
// and imgStarRM/TM/VM by chart ring). A row's sub-item k is ArmSubItemText(row, k)
// (k = 0 the empty item text); list column k shows sub-item k, so the model's
// column k sorts by ArmSortKeyOf(row, k) of kind ArmSortKindOf(k). Header clicks
// and "..." go through ClickArmColumn / ToggleArmSortOrder, which return the sub-item
// to sort by and the order. The report data of a row (armtexts.h) are in the row,
// so they move with it when the list is sorted again.
#include "engine/chartstate.h"
#include "engine/sortkey.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace midpoints {

using engine::Angle;

// What a checked row keeps for the report (CollectArmRow); all empty after a listing.
struct ArmReportData {
    int arm = -1;           // the arm when the row was collected; -1 none
    int partner = -1;       // i
    int point = -1;         // j
    QString meaningLine;    // the meaning's first line (with its line break); empty: not copied
    QString angle;          // sub-item 15 when collected
    QString orb;            // sub-item 4 when collected
};

struct ArmRow {
    int8_t arm = 0;            // k
    int8_t partner = 0;        // i (= k on a direct row)
    int8_t point = 0;          // j
    int8_t midpointRing = 0;   // ring of k and i (0, 1, 2)
    int8_t pointRing = 0;      // ring of j
    int8_t aspectClass = 0;    // n, 0..9
    bool direct = false;       // i = k
    bool reflected = false;    // j is taken as its reflected point
    Angle midpoint = 0;        // M = MidpointTable(midpoint ring, i, k)
    Angle value = 0;           // P: longitude of j (reflected rows: its reflected point)
    Angle signedOrb = 0;       // arc-seconds, negative when the midpoint lies behind the point
    int32_t colour = -1;       // BGR; -1 the list's colour (249 on plain midpoint rows)
    bool checked = false;
    bool bold = false;         // set by a tick or untick of the row
    ArmReportData report;
};

// The rings of the ring toolbars: tags "0" Radix, "2" SolarArc, "1" Transit.
inline constexpr int kArmRingCount = 3;

struct ArmRequest {
    int arm = 0;                       // ArmFactor, 0..21
    int midpointRing = 0;              // MidpointRing, 0..2
    int pointRing = 0;                 // PointRing, 0..2
    bool chkOrb2230 = false;           // 22.5-degree module, else 45
    bool transNeptune = false;         // factors 0..21, else 0..13
    bool checkMirror = false;          // the main window's reflected points
    // Glyph visibility on the main wheel by chart ring 0..2 and factor:
    // imgStarR/T/V and the reflected imgStarRM/TM/VM.
    std::array<std::array<bool, engine::kFactorCount>, kArmRingCount> shown{};
    std::array<std::array<bool, engine::kFactorCount>, kArmRingCount> mirrorShown{};
};

// The plain rows of the arm (i outer, j inner, ascending). An arm or ring outside
// its range lists nothing.
// Kept as a reference only: the window lists with ListArmRows; the tests and the
// same-as bench take the plain and the reflected halves apart with these two.
std::vector<ArmRow> ListMidpointArms(const engine::ChartState& chart, const ArmRequest& q);
// The rows of the reflected points of j, in the same order.
std::vector<ArmRow> ListMirrorMidpointArms(const engine::ChartState& chart, const ArmRequest& q);
// What the list holds after a button: the plain rows, then (with checkMirror) the
// reflected rows, every report slot empty. Not sorted: the window sorts by
// kArmListSortKey in the order it has.
std::vector<ArmRow> ListArmRows(const engine::ChartState& chart, const ArmRequest& q);

// Sub-items 0..16 as the list holds them; "" outside (and for 0 and 12).
QString ArmSubItemText(const ArmRow& row, int subItem);

// --- sorting
inline constexpr int kArmListSortKey = 7;   // j as text: "10" before "2"
inline constexpr int kArmPointSortKey = 14; // j as "000" ("...")

struct ArmSort {
    int key = kArmListSortKey;   // sub-item
    bool descending = false;
    int lastColumn = 0;          // LastSortColumn
};
// A click on list column 1..17: descending when the column clicked last is clicked
// again while ascending, otherwise ascending; columns 2, 3, 4, 5 sort by sub-items
// 10, 13, 5, 11, the others keep the key.
ArmSort ClickArmColumn(ArmSort current, int column);
// "...": the order turns round and the key becomes j as "000".
ArmSort ToggleArmSortOrder(ArmSort current);

// The key of a row for sorting by a sub-item, ordered as the sub-item's text compares.
engine::SortKind ArmSortKindOf(int subItem);
engine::SortKey ArmSortKeyOf(const ArmRow& row, int subItem);
// Stable both ways: rows with equal keys keep their order.
// Kept as a reference only: the window's row model sorts by ArmSortKeyOf itself;
// the tests state with this the order that the keys must give.
void SortArmRows(std::vector<ArmRow>& rows, const ArmSort& sort);

// --- layout (twips): the list's height and the text box's top for the window's outer
// height, its height correction (8670 less the outer height at load) and the "V"
// toggle; the text box's top follows the height before a list shorter than 3150 is
// raised to 3150.
inline constexpr int kArmLeastListHeight = 3150;
struct ArmListLayout {
    int listHeight = 0;
    int resultTop = 0;
};
ArmListLayout LayoutBirth(int heightTwips, int heightCorrection, bool expanded);

}  // namespace midpoints
