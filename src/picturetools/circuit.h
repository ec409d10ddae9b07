#pragma once
// The repeated-factor window frmCloseCircuit as data: the filter that keeps the rows of
// the main picture list whose factor pair recurs on the point in another chart ring,
// the reading of a clicked row (its marks on the main wheel and the text of txtResult)
// and the Copy report of the checked rows in the notation of equations between
// pictures.
//
// Rows are copies of the main list's rows: the same sub-item numbers 1..22 as the point
// hit list (search::HitRow cells 1..22), the row text (0) always empty. Every test of
// the filter compares the cells' texts, as the list does. Angles are arc-seconds.
// Nothing here touches a widget: the window copies the cells in and shows what comes
// back.
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "listings/document.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace picturetools {

// The 23 columns of revAzideve and lvwTemp (sub-item numbers; 0 the row text).
enum CircuitColumn : int {
    CcItem = 0, CcGlyph = 1, CcPicture = 2, CcPosition = 3, CcOrb = 4, CcSort1 = 5, CcI = 6,
    CcJ = 7, CcK = 8, CcSort2 = 9, CcCheck = 10, CcSort3 = 11, CcFortune = 12, CcSort4 = 13,
    CcAspect = 14, CcLibda = 15, CcSort5 = 16, CcStarType = 17, CcStarSort = 18,
    CcPairFirst = 19,   // "ii"
    CcPairSecond = 20,  // "jj"
    CcJJ = 21, CcHarm = 22
};
constexpr int kCircuitColumns = 23;

struct CircuitColumnSpec {
    QString header;
    int widthTwips = 0;   // 0: hidden
    int align = 0;        // 0 left, 1 right, 2 centre
};
const std::array<CircuitColumnSpec, kCircuitColumns>& CircuitListColumns();

// One row of the repeated-factor list.
struct CircuitRow {
    std::array<QString, kCircuitColumns> cells{};
    bool checked = false;   // the row's check mark (the report's rows)

    const QString& a() const { return cells[CcI]; }          // factor A, FactorIndex as text
    const QString& b() const { return cells[CcJ]; }          // factor B
    const QString& k() const { return cells[CcK]; }          // C, or the kind mark "0", "-", "+", "*", "v"
    const QString& ring() const { return cells[CcStarType]; }
    const QString& pairFirst() const { return cells[CcPairFirst]; }
    const QString& pairSecond() const { return cells[CcPairSecond]; }
};

// The main window's header boxes zavIzidado(0..10), copied by every filling.
using CircuitHeaderBoxes = std::array<QString, 11>;

// Manual point (SelectedFactors 23).
constexpr int kManualPointFactor = 23;

struct CircuitFillRequest {
    bool relationListShown = false;         // the main list holds a two-factor relation listing
    bool CheckStar = false;                 // also the personal points standing on the point alone
    std::array<int, 3> selectedFactors{};   // SelectedFactors A, B, C of the focused point
};

// The filling of revAzideve from the main list's rows in the main list's order. In a
// relation listing every row is kept. Otherwise the rows are ordered by their pair
// key, then by "StarSort" (the factor and ring), ties in the main list's order, and a
// row is kept when its pair stands next to the same pair of another ring, when it is
// the focused pair, or (CheckStar) when it is a personal point on its own. Each kept
// row appears once. Rows come back unchecked with the pair key set.
std::vector<CircuitRow> FillCloseCircuit(const std::vector<CircuitRow>& mainRows, const CircuitFillRequest& request);

// ---------------------------------------------------------------- reading and report
// The interpretation lookups by database code (FactorIndex + 1, 0 none); an empty
// function or answer is "not found".
struct CircuitLookups {
    std::function<QString(int mode, int c1, int c2, int c3)> formula;  // LookupFormulaMeaning
    std::function<QString(int a, int b, int c, int d)> special;        // LookupSpecialMeaning
};
// The reference database's lookups (bound parameters).
CircuitLookups StoreCircuitLookups();

// What the reading and the report read besides the row: the focused point and the
// main window's chart and wheel.
struct CircuitContext {
    CircuitHeaderBoxes header{};            // the window's copy of zavIzidado(0..10)
    std::array<int, 3> selectedFactors{};   // S0, S1, S2
    int pictureListRing = 0;
    double wheelRotation = 0;               // 0: the wheel is not turned
};

// One mark on the main wheel, in the order the window hands them to its WheelMarks.
struct CircuitMark {
    enum Kind {
        HideAll,      // HideMarkers: circles 0..5 and lines 0..12
        Line,         // DrawPictureLine(index, a, b) at the radix ring's radius
        LineOnRing,   // DrawPictureLineOnRing(index, a, b, ring)
        Glyph,        // HighlightGlyph(factor, ring, index, mirror)
        Point         // MarkPicturePoint(a, index)
    };
    Kind kind = HideAll;
    int index = 0;
    engine::Angle a = 0;
    engine::Angle b = 0;
    int ring = 0;
    int factor = 0;
    bool mirror = false;

    bool operator==(const CircuitMark&) const = default;
};

struct CircuitReading {
    std::array<QString, 7> selectedPicture{};  // SelectedPicture slots 0..6 (7 and 8 stay)
    std::vector<CircuitMark> marks;
    QString result;                            // the whole new text of txtResult
};

// ItemClick of revAzideve: the row as the selected picture, its marks and its reading.
CircuitReading ReadCircuitRow(const CircuitRow& row, const CircuitContext& context,
                              const engine::ChartState& chart, const engine::NameTables& names,
                              const CircuitLookups& lookups);

// The title of the report: the focused point in two-letter codes with its ring suffix.
QString CircuitReportTitle(const CircuitContext& context, const engine::ChartState& chart,
                           const engine::NameTables& names);
// The body of one variant (0 plain, 1 with the orbs, 3 with the pairs' meanings, 4 with
// the pictures' meanings on the point) over the rows in list order; only checked rows
// are written. Ends in a line break.
QString CircuitReportBody(const std::vector<CircuitRow>& rows, int variant, const CircuitContext& context,
                          const engine::ChartState& chart, const engine::NameTables& names,
                          const CircuitLookups& lookups);

struct CircuitReport {
    listings::Document document;   // for the report pane, inserted at its caret
    QString clipboard;             // the last body: what the Copy button leaves there
};
// The Copy button: variants 0, 1 and 3, then 4 when the focused point is a single
// factor other than the manual point; each a bold title in the heading colour directly
// followed by its body.
CircuitReport CircuitCopyReport(const std::vector<CircuitRow>& rows, const CircuitContext& context,
                                const engine::ChartState& chart, const engine::NameTables& names,
                                const CircuitLookups& lookups);

}  // namespace picturetools
