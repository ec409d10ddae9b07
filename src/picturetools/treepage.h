#pragma once
// The sensitive-point tree page of frmSensitivePointListing: the rows of the
// sensitive-point list sorted into the sixteen directions 0, ±22.5 … ±157.5, 180 by
// their sector angle, the positive directions on the left, written whole as
// MidpointListing.html in the data folder (code page 874, declared tis-620). The
// midpoint tree window writes the same file in its own layout; the last writer wins.
//
// How the window uses this (load, Toolbar1 button 1 "Refresh ", button 2 "Filter"
// after taking its pressed state), only while frmSensitivePoint is open:
//   result = WriteSensitiveTreePage(platform::DataFolder(), sensitive rows in their
//            shown order, the main HitListRequest, {family, CheckAR, CheckTransit, filter});
//   if (!result.written) report listings::PageNotWrittenText(path, error) and keep
//   the page shown; else brwWebBrowser shows result.path again.
// Without the sensitive-point window the file is left as it was.
#include "platform/datafolder.h"
#include "picturetools/picturerow.h"

#include <QString>

#include <array>
#include <vector>

namespace picturetools {

inline constexpr platform::OwnFile kSensitiveTreePage = platform::OwnFile::MidpointListingPage;

struct SensitiveTreeOptions {
    int family = FamilySumMinus;   // the sensitive-point window's OptFormula, at the time of writing
    std::array<bool, 2> CheckAR{}; // its boxes: 0 A+B only, 1 A-B only
    bool CheckTransit = false;     // the main window's box: ring suffixes before the entries
    bool filter = true;            // Toolbar1 button 2: directions without entries left out
};

// The rows in the page's order: by the CPsort column (text, ascending); equal keys
// keep the list's order.
std::vector<PictureRow> SensitiveTreeRows(const std::vector<PictureRow>& shownRows);

// The whole page text (without the line end the file adds). Rows are taken in
// SensitiveTreeRows order and placed by their sector-angle column; a row whose angle
// names no direction is left out. The header names the point of the request
// (ring suffix, then mode 0 its factor, 1 A/B, 2 A+B-C; other modes a blank cell).
QString SensitiveTreePageText(const std::vector<PictureRow>& shownRows, const HitListRequestCells& request,
                              const SensitiveTreeOptions& options);

struct SensitiveTreeWrite {
    bool written = false;   // false: the old page (if any) stays whole
    QString path;           // <folder>/MidpointListing.html
    QString error;          // why it was not written (listings::PageNotWrittenText says it)
};
SensitiveTreeWrite WriteSensitiveTreePage(const QString& folder, const std::vector<PictureRow>& shownRows,
                                          const HitListRequestCells& request, const SensitiveTreeOptions& options);

}  // namespace picturetools
