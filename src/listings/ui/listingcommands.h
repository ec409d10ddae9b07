#pragma once
// The listings' commands on the main window: the midpoint tree pages, the meaning
// export, the day's Sun pictures, and the report page. Each reads the window's
// hit list and chart, asks the computation for a Document and hands it to a
// renderer (the report pane, an HTML page of the data folder, the browser).
#include "platform/datafolder.h"
#include "listings/hitlistings.h"

#include <QString>

class QTextEdit;

namespace shellui {
class divAdudozu;
class MenuCommandRegistry;
}

namespace listingsui {

// The report pane rtfText, or nullptr while the window has none.
QTextEdit* ReportPane(shellui::divAdudozu& main);
// Brings the report pane to the front.
void ShowReportPage(shellui::divAdudozu& main);

// The header of the hit list's last request, under the window's direction method.
listings::HitListHeader HitListHeaderOf(shellui::divAdudozu& main, const search::HitListState& state);
// The reference database's interpretations (LookupFormulaMeaning).
listings::MeaningLookup ReferenceMeanings();
// Writes a page body into the data folder as `name`.html and shows it in the
// program's browser; a failed write is reported and leaves the old page.
bool WriteAndBrowse(shellui::divAdudozu& main, const listings::Document& body, platform::OwnFile page);

// Midpoint tree pages (PersonalListing.html, opened with the desktop's browser):
// mode 0 the personal points, 1 all 22 factors, 2 all 22 in 3 × 3 tables.
bool WritePersonalListingHtml(shellui::divAdudozu& main, int mode);
// The shown user and special points' trees.
bool WriteSpecialPointListingHtml(shellui::divAdudozu& main);
// The ticked hit rows' meanings as Midpoint.html in the program's browser.
bool ExportMeaningsHtml(shellui::divAdudozu& main);
// The pictures of the day's Sun for the birth date picker's day, into the report
// pane and Planetary.html. Worked out on a copy of the chart: the person's birth
// date and time stay as they are.
bool ListDailySunPictures(shellui::divAdudozu& main);

// One AspectToday row for each of `days` days from `fromDay` days after the birth
// date picker's day, each day's chart worked out as above (the picker never moves). Returns the rows
// saved; a row the database refuses is reported and ends the run.
int ListAspectToday(shellui::divAdudozu& main, int fromDay, int days);

// WritePersonalListingHtml0..2, WriteSpecialPointListingHtml, ExportMeaningsHtml,
// ListDailySunPictures, ListAspectToday (the 100 days after the picker's), ListAllFactors0 and 3.
void RegisterListingCommands(shellui::MenuCommandRegistry& commands);

}  // namespace listingsui
