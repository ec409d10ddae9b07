#pragma once
// The temporary formula table (frmMemoFormula's lvwFormula) as plain rows and the
// operations of its editor: add, edit, delete, clear, the file UserFormula.txt in the
// data folder, the two drops and the pick a click hands to the main window.
//
// Values are whole arc-seconds (0..1295999). Nothing here shows a message or writes a
// main-window control: every operation returns what the window shows.
#include "analysis/analysishandback.h"
#include "engine/chartstate.h"
#include "formula/formulastate.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
struct NameTables;
}

namespace analysis {

using engine::Angle;

// One evaluation of a formula text: ok with its value (0 is a value like any other),
// or the evaluator's message (empty for the silent failures).
struct FormulaValue {
    bool ok = false;
    Angle value = 0;
    QString message;
};
using FormulaEvaluator = std::function<FormulaValue(const QString& text)>;

// The notation's evaluator (EvaluateNotation) over the given chart. It works on a
// copy of `state`, so evaluating a table row never changes the main window's
// FormulaFactors or manual point. The chart and services must outlive it; the
// table reads the chart as it stands at each evaluation.
FormulaEvaluator NotationEvaluator(const engine::ChartState& chart, const formula::FormulaState& state,
                                   const formula::FormulaServices& services);

struct MemoFormulaRow {
    QString formula;
    Angle value = 0;
    bool checked = false;
    QString hits;  // column 5: the hits the main window's analysis found
};
// Column 3: D:MM. Column 4: the value as seven digits, the sort key of column 3.
QString MemoValueText(Angle value);
QString MemoSortKey(Angle value);

// The pick of a click (MemoFormulaPick, kFormulaTextPick) is the window's hand-back
// pick (analysis/analysishandback.h).

// A formula of three-character terms all in one ring: A/B (c = -1), A+B-C, and
// A+B, A-B taken as A+B-AR and AR+A-B of A's ring. "SO" is the Sun. No value for
// any other text (wrong length, ring letter, code, or mixed rings). Writes nothing.
struct RingFactors {
    int ring = 0;
    std::array<int, 3> factors{-1, -1, -1};
};
std::optional<RingFactors> ParseFormulaParts(const QString& text);

// What one editor operation did; messages are for the Velmar box in order.
struct MemoEditResult {
    bool changed = false;      // the table changed
    bool clearInput = false;   // txtFormula is emptied
    QStringList messages;
};

// The factors of the main formula list's checked row handed over by its drag handle.
struct MainListRow {
    int a = -1, b = -1, c = -1;  // FactorIndex, -1 none (Code1..Code3)
};

class MemoFormulaTable {
public:
    explicit MemoFormulaTable(FormulaEvaluator evaluate);

    const std::vector<MemoFormulaRow>& rows() const { return rows_; }
    std::vector<MemoFormulaRow>& rows() { return rows_; }

    // Every text that comes into the table (typed, dropped, loaded) has its line
    // breaks made blanks, and one holding a character code page 874 cannot hold is
    // refused with a message: the file keeps one formula a line, and a "?" in its
    // place would be another formula when the file is read back.
    //
    // A row holds a text that evaluates to a value other than 0 (the notation's
    // value of a bad term and of an empty text): "A", "E", "D", the drops and "L"
    // all pass over any other text, silently when the evaluator said nothing.
    //
    // "A": refuses a text already in the table (case-sensitive) and a text that
    // gives no row.
    MemoEditResult Add(const QString& text);
    // "E": replaces the first row holding `clicked` (the formula of the last clicked
    // row) by `text`.
    MemoEditResult Edit(const QString& clicked, const QString& text);
    // "D": drops every row holding `clicked`, re-evaluates the rest (a row that no
    // longer evaluates goes too) and clears every check mark.
    MemoEditResult Delete(const QString& clicked);
    // Button 4 "Refresh": every row's value against the current charts, in place;
    // check marks and hit counts stay, and a row that no longer evaluates keeps its
    // last value (its message is returned) rather than being lost.
    MemoEditResult Refresh();
    // "C"
    void Clear() { rows_.clear(); }
    void SetAllChecked(bool on);

    // The drop of frmOption's lblFormula: its nine formula texts.
    MemoEditResult DropOptionFormulas(const QStringList& texts);
    // The drop of the main list's checked rows; ringLetter "r", "v" or "t".
    MemoEditResult DropMainListRows(const std::vector<MainListRow>& rows, const QString& ringLetter,
                                    const engine::NameTables& names);

    // A click on row `index`: the pick of its formula (ParseFormulaParts when it
    // recognises it, else the text pick). No value for an index outside the table.
    std::optional<MemoFormulaPick> ClickRow(int index) const;

    // "L": replaces the table by the file's formulas, all ticked.
    struct LoadResult {
        bool ok = true;        // false: the file could not be read
        QString fileName;      // the file's name without its folder, when rows came in
        QStringList messages;  // the evaluator's, then "Error! ..." on failure
    };
    LoadResult Load(const QString& path);

    // "S": writes every row's formula, CR LF after each, to UserFormulaSavePath,
    // replacing any file there (the window asks first).
    struct SaveResult {
        bool written = false;  // false also for an empty table (nothing to write)
        QString path;
        QString message;       // done, or not done with the reason; empty for an empty table
    };
    SaveResult Save(const QString& fileName, const QString& folder) const;

private:
    bool append(const QString& text, QStringList& messages, bool checked = false);

    FormulaEvaluator evaluate_;
    std::vector<MemoFormulaRow> rows_;
};

// The main list's row as a formula: C(A)L+C(B)L-C(C)L, or C(A)L/C(B)L when C is -1.
QString MainListRowFormula(const MainListRow& row, const QString& ringLetter, const engine::NameTables& names);

// The data list's widths (twips) after a drop from the main list, from the width R
// of its column 11 and T of its column 13: column 5 and columns 11..13.
struct DataListWidths {
    int meaning = 1990;
    std::array<int, 3> rings{0, 0, 0};
};
DataListWidths DataListWidthsFor(int r, int t);

// What a click on a data-list row shows on the main wheel, in ring `ring` (0 radix,
// 1 transit, 2 directed) for the row's factors a, b, c (-1 none). Circles 0..3 sit
// on factor glyphs; circle 2 of a picture and circle 5 sit at a longitude; lines
// join two longitudes. Everything not listed keeps its state.
struct WheelMarkLine {
    int index = 0;
    Angle from = 0, to = 0;
};
struct DataRowMarks {
    std::array<int, 4> glyphCircles{-1, -1, -1, -1};  // circle i on the glyph of this factor
    std::optional<Angle> pictureCircle;                // circle 2: A+B-C
    std::optional<Angle> midpointCircle;               // circle 5: A/B, whole arc-seconds
    std::vector<WheelMarkLine> lines;
    std::vector<int> hiddenCircles, hiddenLines;
    bool handsBack = false;                            // a double-click picks (B is set)
};
DataRowMarks MarksOfDataRow(const engine::ChartState& chart, int ring, int a, int b, int c);

// txtResult after the click: the row's formula, a line break, its meaning.
QString DataRowResult(const QString& formula, const QString& meaning);

inline const QString kUserFormulaFile = QStringLiteral("UserFormula.txt");

// Where "S" writes: `fileName` in `folder` when it is a bare file name (no folder
// part) ending in ".txt" in any case; any other text gives UserFormula.txt in
// `folder`, the file the table's save names when the text names none.
QString UserFormulaSavePath(const QString& fileName, const QString& folder);
// Whether that file is one of the program's own, in `folder` (the program folder
// of the save) or, through links, in the data folder: the save is refused then
// (platform::kProgramFileRefusal), as every save of a name the user gave is, and
// never turned to another file.
bool UserFormulaSaveRefused(const QString& path, const QString& folder);
// Why that save would be refused, judged before the replace question, empty when it
// may go on: the true reason (platform::SaveRefusal: a loop of links, a pipe, a
// folder...), else kProgramFileRefusal for one of the program's own files.
QString UserFormulaSaveRefusal(const QString& path, const QString& folder);

}  // namespace analysis
