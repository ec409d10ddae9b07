#pragma once
// What a click, a tick and the report button of the midpoint arms window
// (frmMidpointBirth) make of its rows (arms.h): the picture's meanings for the text
// box, the marks on the main wheel, the meaning line a ticked row keeps, and the
// report for the main window's report pane. Lookups are injected (MeaningLookups of
// picturetexts.h; StoreMeaningLookups() in the program), so no database is needed here.
//
// A window calls:
//   click on row r:  c = ArmRowClick(row, chart, lookups); txtStar(0..2) = c.arm, c.partner,
//                    c.point; txtResult = c.text; then the marks c.marks through the
//                    wheel's commands (hide the aspect lines and signs 0..2, HighlightGlyph
//                    for each circle, DrawAspectLine, DrawPictureLine x3, MarkPicturePoint).
//   tick or untick:  the click above, then CollectArmRow(row, lookups), then the row bold.
//   Check1:          CheckAllArmRows(rows, checked, lookups) (no click, no bold).
//   Toolbar1(24):    empty the pane, then AppendToPane(pane, ArmReport(rows, ArmFactor, name)).
#include "midpoints/arms.h"
#include "midpoints/picturetexts.h"

#include "listings/document.h"

#include <QString>

#include <functional>
#include <vector>

namespace midpoints {

// The marks of a clicked row on the main wheel, as the wheel's commands take them.
struct ArmMarks {
    struct Circle {
        int marker = 0;   // imgCircle index
        int body = 0;     // the glyph's factor
        int ring = 0;     // the glyph's ring (imgStarR / T / V)
    };
    struct Line {
        int line = 0;     // LineStar / LineAspect index
        Angle a = 0, b = 0;
    };
    std::vector<int> hiddenAspectLines;   // LineAspect(n) and lblAspectSign(n), hidden first
    std::vector<Circle> circles;          // shown at the glyph's left - 5, top - 5
    Line aspectLine;                      // DrawAspectLine on ring aspectRing with aspect aspectIndex
    int aspectRing = 0;
    int aspectIndex = 0;
    std::vector<Line> pictureLines;       // DrawPictureLine, in order
    Angle picturePoint = 0;               // MarkPicturePoint with marker pictureMarker
    int pictureMarker = 2;
};

struct ArmClick {
    int arm = 0, partner = 0, point = 0;  // txtStar(0), (1), (2)
    QString text;                         // the new txtResult (emptied first)
    ArmMarks marks;
};

// The click on a row: the picture k/i=j's meaning (then j+j-i's), each block only
// when its lookup finds a text; marks from the chart's positions in the row's rings.
ArmClick ArmRowClick(const ArmRow& row, const engine::ChartState& chart, const MeaningLookups& lookups);

// After a tick (row.checked already set): the row's report data. Unticked: the
// meaning line is emptied. Ticked: the first line of the full meaning of k/i=j.
void CollectArmRow(ArmRow& row, const MeaningLookups& lookups);
// Check1: every row ticked and collected, or unticked with its meaning line emptied.
void CheckAllArmRows(std::vector<ArmRow>& rows, bool checked, const MeaningLookups& lookups);

// The report: the arm's name in bold on its own line, then, in the list's order,
// one line per row with a meaning line: "arm/i=j" (and "สะท้อน" on a reflected row)
// in bold, then "[angle|orb] " and the meaning line.
listings::Document ArmReport(const std::vector<ArmRow>& rows, int armFactor,
                             const std::function<QString(int factor)>& name);

}  // namespace midpoints
