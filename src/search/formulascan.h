#pragma once
// Evaluations and scans of the search tab's formula list: the age-arc test of a
// formula, the personal-point evaluations of the listed rows, the transit circuit
// marks, and the scan of every general reference formula.
//
// Plain computation over the chart tables, a snapshot of the search tab's boxes
// (FormulaScanOptions) and formula rows read once; it never touches a widget. The
// window copies its rows in, runs one function and writes back what it returns.
//
// Angles are whole arc-seconds (1296000 = 360 degrees); factors are FactorIndex
// values (-1: no factor); database codes are FactorIndex + 1 (0: no factor).
#include "engine/chartstate.h"
#include "engine/directions.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
struct ChartView;
}

namespace search {

using engine::Angle;

// The boxes of the search tab and of the wheel that the evaluations and scans
// read, copied before a run. Defaults are the states at start.
struct FormulaScanOptions {
    // CheckRahu(0..17): ticked at start are 0, 2, 6, 9, 11, 15 and 17.
    std::array<bool, 18> CheckRahu{true,  false, true,  false, false, false, true,  false, false,
                                   true,  false, true,  false, false, false, true,  false, true};
    bool chkOrb2230 = false;          // personal-point tests in the 22.5-degree module
    bool CheckMirror = false;
    bool CheckBirthMirror1 = false;   // CheckBirthMirror(1)
    bool CheckTransit = true;
    // Toolbar2 buttons 1 radix, 2 directed, 3 transit (index 0 unused).
    std::array<bool, 4> Toolbar2{false, true, false, false};
    int32_t BirthDate = 0;            // DTPicker(0), day serial
    int32_t TransitDate = 0;          // DTPicker(1), day serial
    bool TypedDateMode = false;
    // The "V" column (column header 12 of lvwData) has a width: the transit columns are shown.
    bool TransitColumnsShown = false;
    int FormulaRing = 0;              // 0 radix, 1 transit, 2 directed
};

// CheckRahu(7) + CheckRahu(8) + CheckRahu(13) + 10 x CheckRahu(5).
int ArcOrbCode(const FormulaScanOptions& o);

// True when the arc of the directed chart times the formula (A, B, C; -1 absent):
// the arc agrees, modulo 22.5 degrees within the orb of the arc orb code, with a
// distance the formula's radix factors span; for a single factor (or A/A), a
// directed personal point meets radix A. Reads rings 0, 2 and 3. A factor outside
// 0..22 gives false.
bool FormulaMatchesArc(const engine::ChartState& chart, int a, int b, int c, Angle arc, int arcOrbCode);

// ---------------------------------------------------------------------------
// Direction method for a run

// Selects a direction menu item (0..14) as the menu's click does, recomputing the
// transit and directed rings.
using SelectDirectionItem = std::function<void(int item)>;
// The engine's direction menu over a chart and view: it sets the method and its
// captions and recomputes no ring (the rings to redraw it returns are dropped); the
// window selects through the chart entry panel's SelectDirection, which redraws them.
SelectDirectionItem EngineDirectionMenu(engine::ChartState& chart, engine::ChartView& view);
using engine::DirectionMenuItem;

// Puts solar arc V1 in force for its lifetime when another method is (from any
// method), and on every way out selects the remembered method again and gives
// back the lunar-arc kind.
class SolarArcV1Guard {
public:
    SolarArcV1Guard(engine::ChartState& chart, SelectDirectionItem select);
    ~SolarArcV1Guard();
    SolarArcV1Guard(const SolarArcV1Guard&) = delete;
    SolarArcV1Guard& operator=(const SolarArcV1Guard&) = delete;
    int RememberedMode() const { return mode_; }

private:
    void restore() noexcept;

    engine::ChartState& chart_;
    SelectDirectionItem select_;
    int mode_;
    int lunarArcType_;
    bool switched_ = false;
};

// ---------------------------------------------------------------------------
// Evaluations of the listed rows

// One row of the formula list as the evaluations read and write it. The window
// fills a, b, c from sub-items 6, 7, 8 (valid false when one is not a number) and
// the current tick and sub-items 10..17; the evaluations change only these.
struct FormulaEvalRow {
    int a = -1, b = -1, c = -1;
    bool valid = true;
    bool checked = false;
    QString R, V, T;                  // sub-items 10, 11, 12: hit labels
    QString circuit;                  // sub-item 13: circuit mark
    QString pointR, pointV, pointT;   // sub-items 14, 15, 16: FactorIndex of the hit point
    QString sort;                     // sub-item 17: sort grade
};

// A row from the list's texts (sub-items 0..17) and tick: A, B, C read from sub-items
// 6, 7, 8 as whole numbers (an empty B or C is absent); a text that is not a number,
// A outside 0..21, C outside -1..21 or B outside -1..45 (22..45 the houses and signs)
// leaves the row not valid, so no evaluation reads a table with it.
FormulaEvalRow EvalRowFromSubItems(const std::array<QString, 18>& subItems, bool checked);
// Writes the tick and sub-items 10..17 back.
void WriteEvalRow(const FormulaEvalRow& row, std::array<QString, 18>& subItems, bool& checked);

// Ticks the rows whose formula point in FormulaRing falls on a personal point (or
// its reflection) of the target rings of Toolbar2 (radix; directed and second
// directed; transit).
void EvaluateFormulaList(const engine::ChartState& chart, const FormulaScanOptions& o,
                         std::vector<FormulaEvalRow>& rows);
// The same against the personal-point pairs (radix; directed; transit).
void EvaluateFormulaListPairs(const engine::ChartState& chart, const FormulaScanOptions& o,
                              std::vector<FormulaEvalRow>& rows);
// Four column passes (radix into R, transit into T, second directed then directed
// into V) writing the hit personal point's label and index; then the transit
// circuit marks. Runs under solar arc V1 (SolarArcV1Guard); the second directed
// ring is a target only when solar arc V1 was in force already.
void FillPointHitColumns(engine::ChartState& chart, const SelectDirectionItem& select,
                         const FormulaScanOptions& o, std::vector<FormulaEvalRow>& rows);
// The column passes against the personal-point pairs (labels only), under solar arc V1.
void FillPairHitColumns(engine::ChartState& chart, const SelectDirectionItem& select,
                        const FormulaScanOptions& o, std::vector<FormulaEvalRow>& rows);
// Transit-only: formula point and targets in the transit ring; ticks, writes T
// (and the point index) on a hit. Returns the number of rows it found a hit in.
int EvaluateTransitFormulaList(const engine::ChartState& chart, const FormulaScanOptions& o,
                               std::vector<FormulaEvalRow>& rows);
int EvaluateTransitFormulaListPairs(const engine::ChartState& chart, const FormulaScanOptions& o,
                                    std::vector<FormulaEvalRow>& rows);
// The circuit of each row: the transit formula point (or, for pictures, its
// half-sum point) against the same formula in the radix, directed and second
// directed rings; writes the mark and the sort grade, and ticks the row when the
// transit columns are shown. Reads the current DirectionMode.
void MarkTransitCircuit(const engine::ChartState& chart, const FormulaScanOptions& o,
                        std::vector<FormulaEvalRow>& rows);

// ---------------------------------------------------------------------------
// Formula scan

// One general reference formula, as read once for a scan.
struct ReferenceFormula {
    int cid = 0;
    int code1 = 0, code2 = 0, code3 = 0;   // FactorIndex + 1; 0 none
    QString mean;
};

// The formulas of Type 1 in cid order, leaving out the four numbers the scan
// never lists. False with the database's message when the query fails.
bool ReadScanFormulas(const QSqlDatabase& db, std::vector<ReferenceFormula>& out, QString* error);

enum class ScanKind {
    ScanFormulas,               // radix personal points, reflections; R, V, T and circuit
    ScanFormulasAllRings,       // personal points of the switched rings; circuit rows
    ScanFormulasPairs,          // radix points and pairs
    ScanFormulasPairsAllRings,  // points and pairs of the switched rings
    ScanFormulasRadix,          // radix hits only
};

// A row of the formula list as a scan writes it: sub-items 0..17 and the tick.
struct ScanRow {
    std::array<QString, 18> subItems{};
    bool checked = false;
};

enum class ScanStatus { Done, SameYear, Cancelled, Failed };

struct ScanResult {
    ScanStatus status = ScanStatus::Done;
    QString error;                 // Failed: the database's message
    std::vector<ScanRow> rows;     // Cancelled: the rows up to the cancel
    int count = 0;                 // rows counted
    QString countText;             // lblRecCount(0), "#,##0"
};

// Called after each formula with the formulas done and their total; returning
// false cancels the scan. It may come from another thread than the caller's when
// the evaluation runs on one; it must not pump window events.
using ScanProgress = std::function<bool(int done, int total)>;

// The evaluation of a scan over formulas already read, at the chart as it stands
// (the caller has put solar arc V1 in force for the four full scans). Reads only
// its arguments, so it may run on a worker thread over a copy of the chart.
ScanResult ScanFormulaRows(ScanKind kind, const engine::ChartState& chart, const FormulaScanOptions& o,
                           const std::vector<ReferenceFormula>& formulas, const ScanProgress& progress = {});

// The steps of RunFormulaScan for a window that evaluates on a worker thread: the
// four full scans hold a SolarArcV1Guard for the whole run (not the radix scan), and
// end before reading when the transit date lies in the birth year (typed dates off).
bool ScanSwitchesDirection(ScanKind kind);
bool ScanStopsForSameYear(ScanKind kind, const FormulaScanOptions& o);

// A whole scan: the direction switch (four full scans), the same-year guard, the
// one query on the reference database, the evaluation; the former direction method
// is back in force on return, whatever the way out.
ScanResult RunFormulaScan(ScanKind kind, engine::ChartState& chart, const SelectDirectionItem& select,
                          const FormulaScanOptions& o, const QSqlDatabase& referenceDb,
                          const ScanProgress& progress = {});

// Sort grades and circuit marks. The grade of an all-ring scan row is prefixed "1"
// when R, V, T and the circuit are all filled and "0" otherwise, the same meaning
// the complete-row marking of the evaluation gives the prefix.
QString CompleteGradePrefix(bool complete);

}  // namespace search
