#pragma once
// The texts of the report and note panes' insert buttons and the pane's page.
#include "listings/document.h"

namespace listings {

// What the insert keys read of the main window.
struct PaneHeadlines {
    QString radixTitle, radixData;       // lblShow(0), lblShowData(0)
    QString transitTitle, transitData;   // lblShow(1), lblShowData(1)
    QString solarArc;                    // lblSolarArc
};

// The insert of a key ("Radix", "Transit", "SolarArc", "Ruler"): a line break first
// when the pane already holds text, then the bold coloured run. Empty for any other key.
Document PaneInsert(const QString& key, const PaneHeadlines& headlines, bool paneHasText);

// The pane's plain text as a page body (its line breaks kept).
Document PanePage(const QString& plainText);

}  // namespace listings
