#pragma once
// The hits of a solar-arc search window as a text report and as an export file.
//
// The listing (Toolbar1 button 4 of frmArBv, frmArBrBv, frmFormula, frmFormulaArBv):
// one line per hit (relation, arc, date), an empty line, 97 hyphens, an empty line,
// then per hit the Thai names, arc and date with the first line of the pair's meaning.
// The export (Toolbar3 of the seven group A windows): the header
// "Formula,Aspect,Solar Arc,Date" and one line per dated hit, written in the result
// export frame (listings::WriteResultExportFile).
//
// What the window calls:
//  - Toolbar1 button 4: listing = ListHitsToText(rows, profile's report rule,
//    StoreHitReportLookups()) with the hit list's rows in the order the list shows
//    them; when listing.ok, the main window's report pane takes listing.text whole as
//    plain text; otherwise the pane keeps its text and the window says
//    kHitListingFailedText.
//  - Toolbar3: shellui::SaveExportDialog(window, kExportDialogTitle, writer) whose
//    writer is ExportHitsCsv(path, ExportChartLine(lblShow(0), lblShowData(0)), rows,
//    rule, session.state()), rows again in the list's order.
#include "arcsearch/arcrows.h"
#include "listings/resultexport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace arcsearch {

// One relation form of a window's report texts. In the patterns A, B and P stand for
// the factor codes ("SU") of the hit's first factor (position 12), second factor
// (position 13) and personal point (position 14); a and b for the Thai names of the
// first and second factor; every other character is kept.
struct HitReportForm {
    const char16_t* listing = nullptr;       // the listing's relation text; nullptr: not listed
    const char16_t* names = nullptr;         // the listing's names text
    const char16_t* exported = nullptr;      // the export's relation text; nullptr: not exported
    const char16_t* exportedSame = nullptr;  // the export's text when A = B; nullptr: `exported`
};

// A window's report texts: one form, or one per row kind 1..3 read from the hit
// position kindPosition; the aspect index of the export from aspectPosition ("Har").
struct HitReportRule {
    std::array<HitReportForm, 3> forms{};  // forms[0] alone when kindPosition is 0
    int kindPosition = 0;                  // "Arctype" or "Type"; 0: no kinds
    int aspectPosition = 16;               // "Har"
};

// The texts of the seven windows that list or export. The first four list; the
// listing writes the ring letter before the first code ("r SU=v MO"), the export
// behind each code ("SUr=MOv").
inline constexpr HitReportRule kArBvReport{
    {{{u"r A=v B", u"a(กน) = b(จย)", u"Ar=Bv", nullptr}, {}, {}}}, 0, 16};
inline constexpr HitReportRule kArBrBvReport{
    {{{u"r A= Br/Bv", u"a(กน) = b(กน)/b(จย)", u"Ar=Br/Bv", nullptr}, {}, {}}}, 0, 15};
inline constexpr HitReportRule kFormulaReport{
    {{{u"r A/B=v B", u"a/b(กน) = b(จย)", u"Ar/Br=Bv", nullptr}, {}, {}}}, 0, 15};
// Arctype 1 half arc (as frmFormula), 2 full arc (as frmArBv), 3 double arc (as
// frmArBrBv).
inline constexpr HitReportRule kFormulaArBvReport{
    {{kFormulaReport.forms[0], kArBvReport.forms[0], kArBrBvReport.forms[0]}}, 15, 16};
inline constexpr HitReportRule kArBrArcReport{
    {{{nullptr, nullptr, u"A/Br=Pv", u"Ar=Pv"}, {}, {}}}, 0, 15};
inline constexpr HitReportRule kBornAvBvReport{
    {{{nullptr, nullptr, u"Pr=A/Bv", u"Pr=Av"}, {}, {}}}, 0, 15};
// Type 1 reflected natal A (written with an apostrophe before the minus sign, as the
// file has always had it), 2 directed reflected B, 3 neither reflected.
inline constexpr HitReportRule kArBvMinusReport{
    {{{nullptr, nullptr, u"'-Ar=Bv", nullptr},
      {nullptr, nullptr, u"Ar= -Bv", nullptr},
      {nullptr, nullptr, u"Ar=Bv", nullptr}}},
    15,
    16};

// What the listing reads besides the rows. The meaning is the reference formula of
// the pair in either order with no third factor (LookupFormulaMeaning mode 3), by
// database codes (factor index + 1): no value when the lookup failed, an empty text
// when there is no such formula.
struct HitReportLookups {
    std::function<std::optional<QString>(int code1, int code2)> meaning;
    std::function<QString(int factor)> name;  // FactorNames row 0 (Thai)
    std::function<QString(int factor)> code;  // FactorCode ("SU")
};
// The reference database (bound parameters) and the program's name tables.
HitReportLookups StoreHitReportLookups();

// Said by the window when a meaning could not be read; the report pane keeps its text.
inline const QString kHitListingFailedText = QStringLiteral("อ่านคำแปลจากฐานข้อมูลไม่ได้ หน้าแสดงข้อมูลยังคงเป็นข้อความเดิม");

struct HitListing {
    bool ok = false;
    QString text;        // the whole report; empty when !ok
    int failedRow = -1;  // the row (0-based) whose meaning lookup failed
};

// The report of the rows in their order, CR LF throughout. A meaning is cut before
// its first CR LF (the CR before the break goes too, so the entry ends in two line
// breaks like one without a break). A row whose factors lie outside the tables, or
// whose kind is none of the rule's, is passed over in both sections; a row without a
// date is listed with an empty date. Not ok as soon as one lookup fails.
HitListing ListHitsToText(std::span<const HitRow> hits, const HitReportRule& rule, const HitReportLookups& lookups);

inline const QStringList kHitExportHeader{QStringLiteral("Formula"), QStringLiteral("Aspect"),
                                          QStringLiteral("Solar Arc"), QStringLiteral("Date")};

// The export's line of one hit: the relation text, the aspect angle of the "Har"
// index (AspectAngleTable in its shortest decimal form, "22.5", "360"), the arc as
// degrees, minutes and seconds and the date. No value for a row without a date, with
// factors outside the tables or with a kind none of the rule's. A "Har" that is no
// index of the table leaves the aspect field empty.
std::optional<QStringList> HitExportFields(const HitRow& hit, const HitReportRule& rule,
                                           const engine::ChartState& state);
// The lines of all rows, in their order.
std::vector<QStringList> HitExportRows(std::span<const HitRow> hits, const HitReportRule& rule,
                                       const engine::ChartState& state);

// Writes the export of the rows to path in the result export frame; chartLine as
// listings::ExportChartLine makes it.
listings::ExportOutcome ExportHitsCsv(const QString& path, const QString& chartLine, std::span<const HitRow> hits,
                                      const HitReportRule& rule, const engine::ChartState& state);

}  // namespace arcsearch
