#pragma once
// The midpoint zoom window frmMidpointZoom: what a click on one of its rows writes
// and marks, and the small rules of its list and layout. Its rows are the copy of
// the point hit list that search::FillMidpointZoom hands it (sub-items 1..23 of
// search::HitRow, coloured); the factors of the point are ZoomFactors (F0, F1, F2:
// (z, z, z) a single factor, (p, q, q) a midpoint, three factors a picture, 23 none).
//
// How the window uses this:
// - ItemClick / ItemCheck of a row: txtResult = ZoomRowText(row, ZoomFactors,
//   StoreMeaningLookups()); then the marks: ZoomRowMarks(row, chart) played through
//   the wheel commands in their order (HighlightGlyph per circle, the picture line,
//   MarkPicturePoint), after MouseUp has hidden the old marks (HideMarkers).
// - The list: RowTableModel<search::HitRow> over ZoomListColumns(), filled with the
//   rows of search::FillMidpointZoom (also on a double-click while the main window's
//   CheckZoomMidpoint is unticked).
// - Click of header box zavIzidado(i): the list's sort key = ZoomHeaderSortKey(i)
//   (nothing when it is -1); the order (ascending) is never changed.
// - Layout ("V" toggles expanded, and every resize that is not a minimise):
//   LayoutZoom(outer height, HeightCorrection, expanded) gives the list height and
//   txtResult's top; ZoomWindowLeft(main left) places the window at load.
#include "midpoints/picturetexts.h"
#include "search/hitlist.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace midpoints {

// The explanation of a clicked zoom row (sub-items 6 a and 7 b) against the point
// of ZoomFactors, as txtResult shows it: blocks of a heading line and a meaning,
// lines ended CR LF. A row whose factors are no numbers explains nothing; a step
// that needs a factor outside the name table (0..23) is left out.
QString ZoomRowText(const search::HitRow& row, const std::array<int16_t, 3>& zoomFactors,
                    const MeaningLookups& lookups);

// The wheel marks of a clicked zoom row, in the order they are drawn.
struct ZoomGlyphMark {
    int factor = 0;
    int ring = -1;         // 0..2 places the circle; any other ring only shows it
    int circle = 0;        // imgCircle(circle)
    bool mirror = false;   // the reflected glyph set (imgStarRM, TM, VM)
};
struct ZoomLineMark {
    int line = 6;          // LineStar(6)
    engine::Angle a = 0, b = 0;
    int ring = 0;
};
struct ZoomMarks {
    std::vector<ZoomGlyphMark> circles;
    std::optional<ZoomLineMark> line;       // DrawPictureLineOnRing
    std::optional<engine::Angle> point;     // MarkPicturePoint(point, circle 2)
};
// a = b: circle 0 on a's glyph (reflected set when sub-item 8 is "-"). a ≠ b: circle 0
// on a, circle 1 on b's ordinary glyph, the picture line 6 between the ordinary
// positions of a and b in the row's ring, circle 2 on the row's longitude (sub-item
// 15). Pieces whose factor, ring or longitude cannot be read are left out.
ZoomMarks ZoomRowMarks(const search::HitRow& row, const engine::ChartState& chart);

// The zoom list's 24 columns (InitZoomColumns): the hit list's, wider, the last one
// headed "Group"; sorted as the hit list sorts (search::SortHitRows).
const std::array<search::HitColumnSpec, search::kHitColumns>& ZoomListColumns();

// The sort sub-item of header box zavIzidado(box): 0 → 2, 1 → 23, 2 → 11, 3 → 9,
// 4 → 4, 5 → 13; -1 for any other box.
int ZoomHeaderSortKey(int box);

// LayoutZoom in twips: the list's height and txtResult's top for the window's outer
// height; the list is never lower than 3150.
inline constexpr int kZoomLeastListHeight = 3150;
struct ZoomLayout {
    int listHeight = 0;
    int resultTop = 0;
};
ZoomLayout LayoutZoom(int outerHeight, int heightCorrection, bool expanded);
// The window's left at load (twips): 3400 left of the main window, 20 when that is
// off the screen.
int ZoomWindowLeft(int mainLeft);

}  // namespace midpoints
