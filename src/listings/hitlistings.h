#pragma once
// Readings of the point hit list's rows: the meaning export page and the day's
// Sun pictures, each built as a Document.
#include "listings/document.h"
#include "search/hitlist.h"

#include <array>
#include <functional>
#include <vector>

namespace listings {

// LookupFormulaMeaning(mode, code1, code2, code3) of the reference database.
using MeaningLookup = std::function<QString(int mode, int c1, int c2, int c3)>;

// The ring suffix of a hit row by its ring code (sub-item 17) and the directed
// ring's method; a code or method outside the table keeps `previous`.
QString RowRingSuffix(const QString& ringCode, int directionMode, int lunarArcType, const QString& previous);
// The Thai ring word of a ring label box ("R " → "(กน)" …), empty for others.
QString ThaiRingWord(const QString& ringLabel);
// The code-page-874 code of a ring label's first character (a glyph U+F000 + code
// gives its code, a Thai letter its byte, others their own value); -1 when empty.
int RingLabelCode(const QString& ringLabel);

// What the listings read of the hit list besides its rows.
struct HitListHeader {
    std::array<int, 3> selectedFactors{};   // S0, S1, S2
    QString label;                          // zavIzidado(0)
    QString degree;                         // zavIzidado(1)
    QString ringLabel;                      // zavIzidado(9)
    int directionMode = 0;
    int lunarArcType = 0;
};

// The header of the hit list's last request, under the chart's direction method.
HitListHeader HitListHeaderOf(const search::HitListState& state, int directionMode, int lunarArcType);

// Whether a row comes from the derived builders, which put a number of 100 or
// more into the kind mark.
bool DerivedRow(const search::HitRow& row);
// Whether a ticked row is read: not a row of the derived builders (kind mark 100
// or more), and not one with neither a stored meaning nor a ring label.
bool RowListed(const search::HitRow& row, const QString& ringLabel);

// The meaning export page's body (Midpoint.html).
Document MeaningExportDocument(const HitListHeader& header, const std::vector<search::HitRow>& rows,
                               bool sensitivePoint, bool transitSuffix, const MeaningLookup& lookup);

// The day's Sun pictures. `rows` are the hit rows of the radix Sun of the day's
// chart, ticked and with their meanings in sub-item 12 (TickDailySunRows).
struct DailySunListing {
    Document pane;   // the report pane's runs
    Document page;   // the body of Planetary.html
};
// Ticks every row whose factors are neither MC, AS nor SU and writes its meaning
// (first line and a line break) into sub-item 12 through `meaning`.
void TickDailySunRows(std::vector<search::HitRow>& rows, const std::function<QString(const search::HitRow&)>& meaning);
DailySunListing DailySunPictures(const QString& dayName, const QString& dateText, const HitListHeader& header,
                                 const std::vector<search::HitRow>& rows, const MeaningLookup& lookup);

// One AspectToday row of the day: the formula text ("SU =MO/JU =VE = -MA") and the
// detail page text (HTML), from the same rows as the day's Sun pictures, without MC
// and AS.
struct AspectTodayRow {
    QString formula;
    QString detail;
};
AspectTodayRow AspectTodayOf(const QString& dayName, const QString& dateText, const HitListHeader& header,
                             const std::vector<search::HitRow>& rows);
// Appends the row to the user database's AspectToday table (made when missing),
// serial the day's date serial; false with the reason in `error` when it could not.
bool SaveAspectToday(int32_t serial, const AspectTodayRow& row, QString* error = nullptr);

}  // namespace listings
