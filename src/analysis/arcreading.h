#pragma once
// The readings of the daily solar-arc date list and its export file.
//
// A row click reads the row's picture into the window's text pane (ReadArcRowMeaning);
// toolbar button 1 copies the pictures of the list, each with its arc, date and the
// first line of its main meaning, to the main window's report pane (ReadAllArcMeanings);
// toolbar button 4 writes the list as a comma-separated file (WriteArcFile, through the
// one result export writer). All three are pure: they take the rows and the lookups
// and return a document or a written file; the window shows what they return.
//
// What the window calls:
//  - the date list's row click: txtResult = ReadArcRowMeaning(row, lookups);
//  - toolbar button 1: the main window's rtfText takes ReadAllArcMeanings(rows,
//    lookups) whole as its new text;
//  - toolbar button 4 (only with rows): shellui::SaveExportDialog with a writer that
//    calls WriteArcFile(path, lblShow(0), lblShowData(0), rows).
#include "analysis/arcrow.h"
#include "listings/document.h"
#include "listings/resultexport.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace analysis {

// The cells of a date-list row that the readings use. Factors are FactorIndex
// 0..21; a factor the code does not use is -1.
struct ArcReadingRow {
    int code = 0;        // ArcPictureType (cell 15)
    int a = -1;          // cell 12
    int b = -1;          // cell 13
    int c = -1;          // cell 14: the third factor; P1 for codes 18 and 20
    int p = -1;          // cell 16: P2 for codes 18 and 20, P for 22 and 23
    QString plainText;   // cell 17, e.g. "SUr/MOr=MOv[45]"
    QString arcDms;      // cell 6, D:MM:SS
    QString dateText;    // cell 4, dd/MM/Buddhist-era year; empty when the arc gives no date
};

// The reading cells of an arc-list row and the date the list gives its arc (empty
// when the arc gives none).
ArcReadingRow ArcReadingRowOf(const ArcHit& hit, const QString& dateText);

// The texts the readings look up. An empty function or answer is "not found".
struct ArcReadingLookups {
    // LookupFormulaMeaning(mode, code1, code2, code3); codes are FactorIndex + 1.
    std::function<QString(int mode, int code1, int code2, int code3)> meaning;
    std::function<QString(int factor)> name;  // FactorNames row 0 (Thai)
};
// The reference database's LookupFormulaMeaning (bound parameters) and the name table.
ArcReadingLookups StoreArcReadingLookups();

// One step of a picture's reading: two or three factors joined by operators as the
// name line, and the meaning of those factors in that order. Two factors read the
// pair with no third factor (lookup mode 3); three read the pair with the third
// (mode 4, which does not test the third when it equals the second).
enum class ArcSlot : int8_t { None, A, B, C, P, Aries };
struct ArcReadingStep {
    ArcSlot x = ArcSlot::None, y = ArcSlot::None, z = ArcSlot::None;
    const char16_t* op1 = u"";  // between x and y
    const char16_t* op2 = u"";  // between y and z
};

// The steps of a picture code, in reading order; empty for a code without a recipe.
std::vector<ArcReadingStep> ArcReadingSteps(int code);

// A step's name line ("ดวงอาทิตย์/ดวงจันทร์") and its meaning, for one row.
QString ArcStepNameLine(const ArcReadingRow& row, const ArcReadingStep& step, const ArcReadingLookups& lookups);
QString ArcStepMeaning(const ArcReadingRow& row, const ArcReadingStep& step, const ArcReadingLookups& lookups);

// txtResult of a row click: cell 17 and a line break, then per step its name line, a
// line break and its meaning, with two line breaks between steps. A meaning is shown
// whole, its own line breaks kept.
listings::Document ReadArcRowMeaning(const ArcReadingRow& row, const ArcReadingLookups& lookups);

// The list rows the copy takes, 1-based and inclusive: 1..count for 99 rows or fewer,
// otherwise the 101 rows count/2 - 50 .. count/2 + 50 around the middle. For 100 and
// 101 rows the range starts at row 0, which is not in the list.
std::pair<int, int> ArcCopyRange(int count);

// The report pane's text of toolbar button 1: per row of ArcCopyRange, cell 17,
// "   v1=", the arc, two blanks, the date and a line break; the first step's name line
// and a line break; the first line of the first step's meaning; two line breaks. A
// row number outside the list adds only the two line breaks.
listings::Document ReadAllArcMeanings(const std::vector<ArcReadingRow>& rows, const ArcReadingLookups& lookups);

// The export's rows under its header "Formula,Solar Arc,Date": cell 17, the arc and
// the date of each row, in list order.
QStringList ArcExportHeader();
std::vector<QStringList> ArcExportRows(const std::vector<ArcReadingRow>& rows);

// Writes the date list as the result export file: the chart line made of the natal
// title and data captions (line breaks and commas as blanks), an empty line, the
// header and the rows, CR LF line ends, code page 874. ".csv" is added to a path
// without .csv or .txt. The outcome carries the question whether to open the file,
// or "Error! " and the reason.
listings::ExportOutcome WriteArcFile(const QString& path, const QString& natalTitle, const QString& natalData,
                                     const std::vector<ArcReadingRow>& rows);

}  // namespace analysis
