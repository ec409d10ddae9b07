#pragma once
// The pair analysis of frmBirthAnalysis: every hard-aspect relation of a pair of
// chart factors A and B with the other factors of one ring (radix or transit) —
// the pair's midpoint, each factor alone, each factor on the midpoint of the other
// with a third factor, the pair's sum and difference and, on request, each
// factor's reflection — and the caption with the pair's shorter arc.
//
// Positions are whole arc-seconds (1296000 a circle). The chart copy's
// ChartPositions and MidpointTable of the ring must be current; nothing in the
// chart is changed.
#include "engine/chartstate.h"
#include "listings/document.h"
#include "picturetools/sensitivereading.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace analysis {

using engine::Angle;

// What the window passes: the pair, the ring and the main window's check boxes.
struct PairRequest {
    int a = engine::AR;          // txtStar(6)
    int b = engine::MC;          // txtStar(7)
    int ring = 0;                // 0 radix, 1 transit (Toolbar1 buttons 4 and 5)
    bool reflections = false;    // Toolbar1 button 7
    bool module2230 = false;     // chkOrb2230: module 81000, else 162000
    bool transNeptune = false;   // chkTransNeptune: third factors up to 21, else 13
};

// The relation types (column 14).
enum PairRelation : int { PairMidpoint = 0, PairPicture = 1, PairReflection = 2, PairSum = 3, PairDifference = 4 };

// One row of revAzideve. i, j, k are the columns 7, 8, 9 the reading and the
// report use (see AnalysePair for their roles per type).
struct PairRow {
    int type = PairMidpoint;
    bool oneFactor = false;   // rows A=C and A= -C (i == j)
    int i = 0, j = 0, k = 0;
    int aspect = 0;           // n: 0..8, 9 the 22.5-degree family
    int level = 0;            // 0 conjunction, 1 opposition, 2 squares, 3 the 45 family, 9 the 22.5 family
    Angle value = 0;          // column 4: C, or for type 1 the midpoint
    Angle orb = 0;            // signed orb s, |s| at most half the module
    QStringList columns;      // the 15 column texts, column 1 first (column 1 and 13 empty)
};

struct PairAnalysis {
    std::vector<PairRow> rows;   // in the order the window lists them
    Angle arc = 0;               // the shorter arc between A and B
    QString caption;             // Label1
};

// Runs the analysis. Factors outside 0..22 or a ring other than 0 or 1 give no
// rows and no caption. Reflections follow the chart's AxisType (ReflectPoint).
PairAnalysis AnalysePair(const engine::ChartState& chart, const PairRequest& request);

// The orb multiplier u of a relation in percent (100 = 1) and the orb it admits for
// aspect n, in hundredths of an arc-second (so 125 % of 7500 is exact).
int64_t PairOrbHundredths(const engine::ChartState& chart, int aspect, int uPercent);

// The signed orb of V against W in module m: (V mod m) - (W mod m), turned across
// the module's end when its size exceeds half the module.
Angle PairSignedOrb(Angle v, Angle w, Angle module);

// Column 5 of a signed orb: D.MM, "-" in front when negative, never "-0.00".
QString PairOrbText(Angle signedOrb);

// The caption: RingLabels(r), the codes of the pair in the order of the shorter
// arc, the arc and its half.
QString PairCaption(const engine::ChartState& chart, int a, int b, int ring, Angle* arc = nullptr);

// One mark of a clicked row on the main wheel (after the window has hidden
// imgCircle(0..5), LineStar(0..12), LineAspect(0..2) and lblAspectSign(0..2)).
struct PairMark {
    enum Kind { Glyph, Point, PictureLine, AspectLine };
    Kind kind = Glyph;
    int index = 0;            // imgCircle(index), LineStar(index) or LineAspect(index)
    int factor = -1;          // Glyph: the factor circled
    Angle from = 0, to = 0;   // Point: from; the lines: from -> to
    int aspect = 0;           // AspectLine: the row's n
    bool operator==(const PairMark&) const = default;
};

// The marks of a clicked row, all with positions of the ring given (the window's):
//   midpoint rows (i != j): circles 0, 1, 3 on i, j, k; aspect line 1 from the
//     midpoint i/j to k; picture lines 6 i-j, 7 i-midpoint, 8 j-midpoint; circle 2 on
//     the midpoint;
//   one-factor rows (i == j): circles 0 on i and 1 on k, aspect line 1 from i to k;
//   sum and difference: circles 0, 1, 3 on i, j, k, circle 2 on the sum (difference)
//     of i and j, aspect line 1 from it to k.
// A row with a factor outside the chart or a ring other than 0 and 1 marks nothing.
std::vector<PairMark> PairRowMarks(const engine::ChartState& chart, const PairRow& row, int ring);

// txtResult of a clicked row: the picture block (Thai names as the row's type writes
// them, CR LF, the first line of the mode-2 meaning, CR LF CR LF), then the pair block
// of i and j (names joined by "/", CR LF, the whole mode-1 meaning, CR LF CR LF). A
// lookup that finds nothing writes no block. Codes are factor + 1; a reflection row
// looks up AR, AR and its third factor.
QString PairReadingText(const PairRow& row, const picturetools::ReadingLookups& lookups);

// The meaning a ticked row keeps for the report (AppendCheckedMeaning): the first line
// of the mode-2 meaning of i, j, k, with CR LF when the meaning had more lines; an
// unticked row keeps nothing.
QString PairCheckedMeaning(const PairRow& row, bool ticked, const picturetools::ReadingLookups& lookups);

// Toolbar1 button 2: for every row (list order) whose kept meaning is not empty, the
// heading in bold (type 0: i/j=k, the other types k=i/j, Thai names) and a line break,
// the kept meaning in normal weight and a line break, then a blank line. The pane is
// emptied first by the caller; nothing passes through the clipboard. `kept` holds one
// text per row (missing entries count as empty).
listings::Document PairMeaningReport(const std::vector<PairRow>& rows, const std::vector<QString>& kept);

}  // namespace analysis
