#pragma once
// frmSensitivePointPLus's filter of its multi-ring list, the reading of a clicked
// row and the three-section report of the filtered rows.
//
// The window, after every RunPlusScan while Toolbar2 button 3 is pressed:
//   filtered = FilterPlusRows(rows, SelectedFactors); revAzideveFilter shows
//   filtered.rows, header box 2 filtered.count. Toolbar2 button 4 (only while button
//   3 is pressed): report = PlusTextReport(filtered.rows, ...); the document goes to
//   the report pane at its caret and report.clipboard onto the clipboard.
#include "engine/chartstate.h"
#include "listings/document.h"
#include "picturetools/picturerow.h"
#include "picturetools/sensitivereading.h"

#include <QString>

#include <array>
#include <vector>

namespace picturetools {

// The factor key of the multi-ring list: Pad2 of A, B and C joined ("030408").
QString PlusFactorKey(int a, int b, int c);

struct PlusFilterResult {
    std::vector<PictureRow> rows;   // copies, coloured anew
    int count = 0;                  // header box 2
};

// First pass, in list order: every row that is the point's own picture (its key is
// that of SelectedFactors with the first two either way), in the formula colour.
// Second pass, over the rows ordered by their factor key (equal keys in list order):
// every row whose key recurs, each run once counted, in the formula colour and the
// orb colour (red to 0.15, blue to 0.30, bold at 0.00 as the orb column reads). A
// first-pass row that also recurs is listed twice. rows: the multi-ring list.
PlusFilterResult FilterPlusRows(const std::vector<PictureRow>& rows, const std::array<int16_t, 3>& selectedFactors);

// txtResult of a clicked row: the picture with "+" and "-" for every family, and for
// a point of mode 0, 5 or 10 the blocks of A/B and of P/C (P the point's factor,
// zavIzidado(5)); see PictureReadingText.
QString PlusReadingText(const PictureRow& row, int pointMode, int pointFactor, const ReadingLookups& lookups);

// The marks a row click leaves on the main wheel, all in the row's ring r: circles 0,
// 1 and 3 on the glyphs of B, A and C (rings 0..2; for ring 3 the circles stay where
// they stand), circle 5 on m = Midpoint(B, A) rounded, circle 2 on the row's value P,
// and the picture lines 6 B-A, 7 B-m, 8 A-m, 9 C-m, 10 P-m. A row whose factors or
// ring lie outside the tables leaves no marks.
struct PlusGlyphCircle {
    int marker = 0;   // imgCircle(marker)
    int factor = 0;
};
struct PlusPointMark {
    int marker = 0;   // the MarkPicturePointOnRing mark: 5 the midpoint, 2 the picture
    Angle position = 0;
};
struct PlusPictureLine {
    int line = 0;     // LineStar(line)
    Angle from = 0, to = 0;
};
struct PlusRowMarks {
    int ring = 0;
    std::vector<PlusGlyphCircle> circles;
    std::vector<PlusPointMark> points;
    std::vector<PlusPictureLine> lines;
};
PlusRowMarks PlusRowMarksOf(const PictureRow& row, const engine::ChartState& chart);

// What the report reads of the point: SelectedFactors and the window's copies of the
// main header boxes 0 (label), 1 (degree text) and 10 (ring).
struct PlusReportPoint {
    std::array<int16_t, 3> selectedFactors{};
    QString label;        // zavIzidado(0)
    QString degreeText;   // zavIzidado(1)
    QString ringText;     // zavIzidado(10)
};

// The ring suffix of a ring under the chart's direction method: 0 "r", 1 "t", 2 by
// DirectionMode (0 v1, 1 v2, 2 the lunar-arc suffix, 3 p, 7 v7), 3 by DirectionMode
// (0 v2, 1 v1); empty otherwise.
QString PlusRingSuffix(int ring, const engine::ChartState& chart);

// The heading of a section: the ring suffix of the point, a blank and the point's
// name (its code, or A/B, "-" before it for a reflected point; for the manual point
// "Manual", a blank and its degree), or A+B-C for a picture point; the progressed
// MC, AS and Moon by their names alone.
QString PlusReportHeading(const PlusReportPoint& point, const engine::ChartState& chart);

// One section's body over the filtered rows, CR LF line ends: the rows of one factor
// key on one line (" =" suffix " " A op B op C "[" angle "]", section 1 with "," and
// the orb inside the brackets), each key on a new line; section 3 puts the first
// line of the group's meaning once after the last row of each run of a key, then a
// blank line. Ends in a line break. windowFamily gives the operators.
QString PlusReportBody(const std::vector<PictureRow>& filtered, int section, int windowFamily,
                       const engine::ChartState& chart, const ReadingLookups& lookups);

struct PlusReport {
    listings::Document document;   // heading (bold, heading colour) and body, sections 2, 1, 3
    QString clipboard;             // the last body, which the Copy button leaves on the clipboard
};
// Toolbar2 button 4.
PlusReport PlusTextReport(const std::vector<PictureRow>& filtered, int windowFamily, const PlusReportPoint& point,
                          const engine::ChartState& chart, const ReadingLookups& lookups);

}  // namespace picturetools
