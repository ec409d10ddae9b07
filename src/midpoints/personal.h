#pragma once
// The personal formulas window (frmMidpointPersonal): the formulas stored for the
// person and the event that the main window holds (user table Formula), their list
// and plain texts, the click texts, and the note's save and delete. Plain rules over
// store::PersonalFormulaRecord; the window calls them:
//
//   Load / relist (Toolbar1 2 and 3, ChartSession::personLoaded / eventLoaded, after
//   a save of formulas, after a delete):
//       PersonalListing l = ListPersonal(txtPersonID, txtJornID, showRadix, source);
//       if (!l.ran) return;  setWindowTitle(PersonalCaption(main txtName));
//       model->setRows(l.rows) (columns: PersonalColumnSpec below, texts SubItemText);
//       current = l.currentId; txtStar(5) = current; lblCount = l.returned; txtDetail = l.note.
//   Row click (ItemClick, arrow keys):
//       PersonalClick c = ClickPersonalRow(row, StoreMeaningLookups(), source);
//       txtStar(0..7) = c.txtStar; txtResult = c.result; txtDetail = c.note;
//       lblFormula / lblFormula2 = c.formula; txtName = c.name; current = row's ID.
//   Toolbar3 / Ctrl+S (after the question): SavePersonalNote(current, rows, txtDetail).
//   Delete key / Toolbar1 4 (after the question): DeletePersonalRow(current, rows),
//       then relist and empty txtDetail and lblFormula.
//   lblFormula2 double-click: txtDetail = FlattenNote(txtName, txtDetail).
//
// Save and delete act only on a row that the list shows: a STAR 0 row hidden while
// Toolbar1 button 2 is released may be the current formula (its note is shown) but is
// never saved or deleted.
#include "engine/chartstate.h"
#include "formula/formulastate.h"
#include "midpoints/picturetexts.h"
#include "store/personalformulas.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace midpoints {

// What the texts read besides the stored row: the main chart for the aspect marks of
// kinds 1, 4 and 6, and the formula engine's user point formulas (kinds 100 and up).
// A null member gives no mark, resp. an empty user point text.
struct PersonalTextSource {
    const engine::ChartState* chart = nullptr;
    const formula::FormulaState* points = nullptr;
};

// The list text (symbol font) and the plain text (codes) of a stored formula by its
// kind FACTYPE. A factor, ring or user point outside the tables gives its part empty.
QString FormatPersonalFormula(int factype, int code1, int code2, int code3, int star, int direction,
                              const PersonalTextSource& source);
QString FormatPersonalFormulaPlain(int factype, int code1, int code2, int code3, int star, int direction,
                                   const PersonalTextSource& source);
// The meaning lookup's mode of a kind: the kind, but 3 gives 2, 4 and 6 give 1, 5 and 10 give 0.
int PersonalMeaningMode(int factype);

// One listed row: the stored record and its list text (sub-item 2).
struct PersonalRow {
    store::PersonalFormulaRecord record;
    QString formula;
    bool checked = false;  // the row model's tick; this list shows no check box
};
// Sub-items 0..14 of the list (0 and 12 empty); outside that range empty.
QString SubItemText(const PersonalRow& row, int subItem);
// The rows as their sub-item texts (0..14): what lblCount's drag carries to the main
// window's formula table (search::DropSourcesFor reads FACTYPE and CODE1..3).
std::vector<std::vector<QString>> PersonalDragRows(const std::vector<PersonalRow>& rows);
// The list's columns 1..15: headers, widths in twips and right alignment.
struct PersonalColumn {
    const char* header;
    int widthTwips;
    bool right;
    bool centred;
};
extern const std::array<PersonalColumn, 15> kPersonalColumns;

// The window caption for the main window's name box.
QString PersonalCaption(const QString& mainName);

struct PersonalListing {
    bool ran = false;                  // false: the person box is empty, nothing changes
    std::vector<PersonalRow> rows;     // the listed rows, in query order
    int returned = 0;                  // lblCount: every row the query returned
    std::optional<int32_t> currentId;  // the first returned row's ID (listed or not)
    QString note;                      // its note (empty without a current row)
};
// personId / jornId: the main window's txtPersonID / txtJornID (a text that is not a
// number counts as 0). showRadix: Toolbar1 button 2 pressed (STAR 0 rows listed).
PersonalListing ListPersonal(const QString& personId, const QString& jornId, bool showRadix,
                             const PersonalTextSource& source);

// What a click on a row writes.
struct PersonalClick {
    std::array<QString, 8> txtStar;  // FACTYPE, CODE1..3, STAR, ID, DIRECTION, SUMPUS
    QString result;                  // txtResult: head line, meaning, two line breaks; or empty
    QString note;                    // txtDetail: the row's stored note
    QString formula;                 // lblFormula and lblFormula2: the list text
    QString name;                    // txtName: the plain text (the list text for 9, 11, 100 and up)
};
PersonalClick ClickPersonalRow(const PersonalRow& row, const MeaningLookups& lookups,
                               const PersonalTextSource& source);

// The current formula's ID when it is one of the listed rows.
bool IsListedFormula(std::optional<int32_t> id, const std::vector<PersonalRow>& rows);

enum class NoteSaveResult {
    NoFormula,  // no current formula, or one the list does not show: nothing happens
    NoRow,      // the row is gone: nothing else happens
    Saved,      // note = the stored text; the list takes the focus, Toolbar3 is disabled
    Failed,     // message = why; the box keeps its text and Toolbar3 stays enabled
};
struct NoteSave {
    NoteSaveResult result = NoteSaveResult::NoFormula;
    QString note;
    QString message;
};
// Stores the box's text, trimmed of leading and trailing blanks, as the note of the
// current formula.
NoteSave SavePersonalNote(std::optional<int32_t> currentId, const std::vector<PersonalRow>& rows,
                          const QString& text);
// Deletes the current formula when the list shows it; true when a row went.
bool DeletePersonalRow(std::optional<int32_t> currentId, const std::vector<PersonalRow>& rows);

// lblFormula2's double-click: the formula's plain text, a blank, and the note with
// every line break turned into a blank.
QString FlattenNote(const QString& name, const QString& note);

// List heights in twips: Toolbar1 button 1 pressed 5760, released 4290; a click on
// lblFormula toggles 4290 and 7900 (any other height gives 4290).
int PersonalListHeightOfButton1(bool pressed);
int PersonalListHeightAfterFormulaClick(int currentTwips);

}  // namespace midpoints
