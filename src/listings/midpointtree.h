#pragma once
// Midpoint trees: what the point hit list found on one point, sorted into the
// hard-aspect angles 0, ±22.5 … ±157.5, 180 (the linear tree) or into the 3 × 3
// table of the 45-degree family, and the pages that set trees three to a row.
#include "platform/datafolder.h"
#include "engine/angles.h"
#include "listings/document.h"
#include "search/hitlist.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace listings {

// The point of a tree: the hit list's stored request and its label box.
struct TreeRequest {
    int mode = 0;                 // 0 a factor, 1 a midpoint, 2 a picture A+B-C, others labelled
    int a = 0, b = 0, c = 0;      // factor indices
    int ring = 0;                 // 0 radix, 1 transit
    engine::Angle position = 0;   // A's longitude in the ring (the mode-0 title)
    QString label;                // zavIzidado(0)
};

// Counted over a whole page: (0) single-factor hits, (1) personal-point entries
// (a factor cell of index 5 or less; a single personal factor counts twice),
// (2) factor entries (1 a single factor, 2 a midpoint).
using TreeCounters = std::array<int, 3>;

// The frame of one tree: 260 wide, border 1, no spacing, padding 1.
Table MidpointTreeFrame();
// The style of the tree pages.
inline const QString kTreePageStyle = QStringLiteral(
    " <!-- body,td,th {font-family: Tahoma,MS Sans Serif, Arial; font-size:8pt;}"
    "body {margin-left: 2px;margin-top: 2px;margin-right: 2px;margin-bottom: 2px;} --> ");

// The paired rows of a linear tree, 22.5 to 157.5: the angle, the slot of its +x side
// (its -x side is the next slot) and whether the row has the yellow background.
struct TreePairedRow {
    const char* angle;
    int plus;
    bool yellow;
};
inline constexpr TreePairedRow kTreePairedRows[] = {{"22.5", 2, false}, {"45", 4, true},     {"67.5", 6, false},
                                                    {"90", 8, true},    {"112.5", 10, false}, {"135", 12, true},
                                                    {"157.5", 14, false}};

// A row of a linear tree whose middle cell spans both sides (the head with the
// tree's counters and title, the 0 and 180 rows).
Row TreeSpanRow(const QString& background, const Cell& open, Cell middle, const Cell& close);

// The 3 x 3 table of the 45-degree family in a tree's frame: the slots of 45, 0,
// -45 over 90, the centre, -90 over 135, 180, -135 (slots 4 1 5 / 8 · 9 / 12 16 13).
// slotCell(slot, width, height) builds a slot's cell; the left column is 85 pixels
// high and the top row 33 %, 34 %, 33 % wide.
using TreeSlotCell = std::function<Cell(int slot, const QString& width, const QString& height)>;
Table TreeCrossTable(const TreeSlotCell& slotCell, const Cell& centre);

// A ring's letters before a tree's title or entry; empty for a ring out of range.
QString TreeRingSuffix(int ring);

// One hit row's entry in a tree, every span bold: the midpoint a/b (in brackets when
// reflected; both codes red when both are personal points 0..5); a single factor in
// red, with "-" before it when reflected; a point of index 23 on (manual, user or
// special) by its notation; a user or derived point row (ring code 100 on, not
// reflected) by its notation after the ring letters, in `derivedColour`.
struct TreeEntry {
    int a = 0, b = 0;
    bool reflected = false;
    bool derived = false;
    QString notation;
};
std::vector<Span> TreeEntrySpans(const TreeEntry& entry, const QString& derivedColour = {});

// The slot 1..16 of an angle label ("0" → 1, "22.5" → 2, "-22.5" → 3 … "180" → 16),
// 0 when the label is none of them.
int TreeSlot(const QString& angleLabel);

// The trees read the signed angle of sub-item 14, which every hit row carries.
Table MidpointTreeTable(const std::vector<search::HitRow>& rows, const TreeRequest& request, bool orb2230,
                        TreeCounters& counters);
Table PersonalPointTreeTable(const std::vector<search::HitRow>& rows, const TreeRequest& request,
                             TreeCounters& counters);

// The factors a factor page builds (mode 0: the personal points with JU, SA, PO;
// modes 1 and 2: all 22) and its rows of three (-1: an empty cell).
std::vector<int> PersonalListingFactors(int mode);
std::vector<std::array<int, 3>> PersonalListingGrid(int mode);
// The user-point page: 0..8 user points, 9..17 special points.
std::vector<std::array<int, 3>> SpecialPointListingGrid();

// The heading over the trees: the chart's title and data lines (line breaks as
// blanks), then the three counters in brackets on a second line.
Document TreePageHeading(const QString& title, const QString& dataLines, const TreeCounters& counters);

// Whole page texts. `trees` holds a table per index or nothing (an empty cell).
inline constexpr platform::OwnFile kPersonalListingPage = platform::OwnFile::PersonalListingPage;
QString PersonalListingPageText(int mode, const Document& heading, const std::array<std::optional<Table>, 22>& trees);
QString SpecialPointListingPageText(const Document& heading, const std::array<std::optional<Table>, 22>& trees);

}  // namespace listings
