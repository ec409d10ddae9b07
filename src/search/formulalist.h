#pragma once
// The formula list lvwData of the search tab as plain rows, and the searches that
// fill it from the reference database.
//
// A row holds 18 texts (sub-items 0..17, 0 the check-box column) and its tick.
// Factor values in sub-items 6..8 are FactorIndex (-1 none); database codes are
// FactorIndex + 1 (23..34 houses, 35..46 signs). Every statement binds its values.
#include "engine/nametables.h"
#include "engine/sortkey.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace search {

enum FormulaColumn : int {
    FlItem = 0, FlCidText = 1, FlCode = 2, FlNames = 3, FlMean = 4, FlCid = 5, FlA = 6, FlB = 7,
    FlC = 8, FlBookId = 9, FlHitR = 10, FlHitV = 11, FlHitT = 12, FlCircuit = 13, FlIndexR = 14,
    FlIndexV = 15, FlIndexT = 16, FlSort = 17
};
constexpr int kFormulaColumns = 18;

enum class FormulaKind { Single, Pair, Picture };

struct FormulaListRow {
    std::array<QString, kFormulaColumns> cells{};
    bool checked = false;

    // A, B, C from sub-items 6..8; a text that is not a whole number reads as -1.
    int a() const;
    int b() const;
    int c() const;
    FormulaKind kind() const;
    // B above 21: a house or planet-in-sign row, never evaluated nor recalled.
    bool isHouseOrSign() const { return b() > 21; }
};

// Header text, width in twips at start, alignment (0 left, 2 centre) and how the
// list sorts by it (the sub-item texts, compared as texts).
struct FormulaColumnSpec {
    QString header;
    int widthTwips = 0;
    int align = 0;
    engine::SortKind sortKind = engine::SortKind::Text;
};
const std::array<FormulaColumnSpec, kFormulaColumns>& FormulaListColumns();

// ---------------------------------------------------------------- searches

// Items of cboFormula.
enum class SearchKind : int { Pictures = 0, Houses = 1, PlanetInSign = 2, Keyword = 3 };

// The joiners of the name and code texts (form state; each search sets its own).
struct FormulaSeparators {
    QString name1 = QStringLiteral("+");
    QString name2 = QStringLiteral("-");
    QString code1 = QStringLiteral("+");
    QString code2 = QStringLiteral("-");
};
// What a search of that kind (or of the picture table) sets; kind 2 keeps the
// second joiners.
void SetSeparatorsFor(SearchKind kind, bool pictureTable, FormulaSeparators& s);

// The factor combos cboStar(0..2) for FillStarCombos(argument 1..3): the code
// columns listed after the "-" item (empty for a disabled combo).
std::vector<int> StarComboCodes(int argument, int combo);
// The code of the chosen item (0 for "-" or an index out of the combo).
int StarComboCode(int argument, int combo, int item);

struct FormulaSearchRequest {
    SearchKind kind = SearchKind::Keyword;
    int a = 0, b = 0, c = 0;                 // codes of cboStar(0..2), 0 none
    std::array<QString, 3> words;            // txtSearch(0..2) as typed
    std::array<QString, 2> connectives;      // cboAndOr(0..1): "and", "or", "not"
    bool midpointFilter = true;              // CheckMidpointFilter: type 1 only
    bool pictureTable = false;               // CheckPlanetEng (kinds 0 and 3 only)
};

struct FormulaQuery {
    QString sql;          // with ? placeholders, ending in " ORDER BY cid"
    QVariantList values;  // bound in order
    bool run = false;     // false: nothing chosen / no first word; the list stays empty
};
FormulaQuery BuildFormulaQuery(const FormulaSearchRequest& request);

// One record of Formula or PlanetaryPicture.
struct FormulaRecord {
    int32_t cid = 0;
    int code1 = 0, code2 = 0, code3 = 0;
    QString mean;
};

// The row of a search (sub-items 1..9); nameRow is the name row of PointNameTable
// (NameThai, or NameEnglish for the picture table). A code outside the table
// gives an empty text.
FormulaListRow SearchRow(const FormulaRecord& r, const engine::NameTables& names,
                         const FormulaSeparators& s, int nameRow);
// The first row's text for txtDetail: codes, two blanks, names, CR LF, meaning (a
// pair joined by the first joiners).
QString FirstRowDetail(const FormulaRecord& r, const engine::NameTables& names,
                       const FormulaSeparators& s, int nameRow);

struct FormulaSearchResult {
    bool ran = false;                 // a statement was run
    bool ok = true;                   // false: the database refused it (error says why)
    QString error;
    std::vector<FormulaListRow> rows;
    QString detail;                   // txtDetail after the search
    int32_t selectedCid = 0;          // SelectedFormulaCid
    std::array<int, 3> selectedFactors{-1, -1, -1};
};
// Runs the search on the reference database; sets the separators as the search
// kind says. Never throws; a refused statement comes back with ok = false.
FormulaSearchResult SearchFormulas(const FormulaSearchRequest& request, FormulaSeparators& separators,
                                   const engine::NameTables& names);

// ---------------------------------------------------------------- the drop

// One source row of a drop: the match mode of LookupFormulaCID and three codes.
struct DropSource {
    int mode = 2;
    int code1 = 0, code2 = 0, code3 = 0;
};
// Source rows from FactorIndex texts (value + 1 each); a text that is not a number
// or a factor outside 0..22 (and not -1) skips the row.
std::optional<DropSource> DropSourceFromTexts(int mode, const QString& a, const QString& b, const QString& c);
// The formula numbers of the source rows (LookupFormulaCID per row), then all their
// formulas with one statement (an IN list, or a temporary table for very many).
// ok = false with an error when a statement failed; no rows when nothing matched.
FormulaSearchResult DropFormulas(const std::vector<DropSource>& sources, const engine::NameTables& names);
// The row of a drop: "+"/"-" for pictures, "/" only when the two codes differ.
FormulaListRow DropRow(const FormulaRecord& r, const engine::NameTables& names);
// The source rows of a drop from the dragged control's Name and Tag; each source
// row is given as its sub-item texts (index = sub-item). An unknown source gives none.
std::vector<DropSource> DropSourcesFor(const QString& name, const QString& tag,
                                       const std::vector<std::vector<QString>>& sourceRows);
// Above this many distinct numbers the drop goes through a temporary table.
constexpr int kDropInListLimit = 900;

// ---------------------------------------------------------------- list operations

// Every row unticked and the given sub-items emptied.
void ClearHitColumns(std::vector<FormulaListRow>& rows, std::initializer_list<int> columns);
void SetAllChecked(std::vector<FormulaListRow>& rows, bool checked);
// A row's meaning (FlMean) is a copy taken when the row was listed: after the meaning
// of record `cid` is saved, every row of that record takes `meaning`, the stored text.
// Returns whether a row changed.
bool SetRecordMeaning(std::vector<FormulaListRow>& rows, int32_t cid, const QString& meaning);
int CountChecked(const std::vector<FormulaListRow>& rows);
// Rows with a circuit mark (sub-item 13).
int CountMarked(const std::vector<FormulaListRow>& rows);
// Rows with R, V, T and the circuit mark all filled are ticked and their grade gets
// a leading "1"; every other row is unticked with a leading "0" (CompleteGradePrefix,
// the prefix the all-ring scans give their rows). Returns the count.
int MarkCompleteRows(std::vector<FormulaListRow>& rows);

// Sorting by the text of one sub-item (stable).
void SortFormulaRows(std::vector<FormulaListRow>& rows, int subItem, bool descending);
// The column-header click: the sort key and order after a click on column n (1..18).
struct FormulaSortState {
    int key = 1;             // sub-item
    bool descending = false;
};
FormulaSortState ColumnClickSort(FormulaSortState current, int column);

// Column widths the dispatcher sets on headers 5, 11, 12, 13 and 14.
struct FormulaWidthSet {
    int meaning, r, v, t, circuit;
};
enum class WidthSet { W0, W2t, W2a, W2r, W3t, W3a, W3r, W4a, W4r, W5 };
FormulaWidthSet Widths(WidthSet set, bool reflectionsShown);

// ---------------------------------------------------------------- results of scans

// What an evaluation or a scan changes: whole new rows (a scan), or ticks and
// texts of existing rows (an evaluation), and the count label.
struct FormulaRowUpdate {
    int row = -1;
    std::optional<bool> checked;
    std::vector<std::pair<int, QString>> cells;   // sub-item 1..17, text
};
struct FormulaListUpdate {
    std::optional<std::vector<FormulaListRow>> rows;  // replaces the list
    std::vector<FormulaRowUpdate> updates;            // applied after
    std::optional<QString> countText;                 // lblRecCount(0)
};
// Applies an update; an index outside the list or a sub-item outside 1..17 is passed over.
void ApplyFormulaListUpdate(std::vector<FormulaListRow>& rows, const FormulaListUpdate& update);

}  // namespace search
