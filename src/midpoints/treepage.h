#pragma once
// The midpoint tree page of frmMidpointListing: the point hit list sorted into the
// sixteen hard-aspect classes (0, ±22.5 … ±157.5, 180), written whole as
// MidpointListing.html in the data folder (code page 874, declared tis-620) and
// shown in the window's browser.
//
// How the window uses this (load, and Toolbar1 buttons 1 and 2; button 2 first
// takes its pressed state as the filter):
//   copy = CopyMainMidpointList(main hit rows, main HitListState);
//   result = WriteMidpointListingHtml(platform::DataFolder(), copy, {CheckTransit, filter});
//   if (!result.written) report listings::PageNotWrittenText(path, error) and keep the
//   page shown; else brwWebBrowser shows result.path (reloaded).
// The page changes only then: a new point in the main window leaves it as it was.
#include "platform/datafolder.h"
#include "listings/document.h"
#include "search/hitlist.h"

#include <QString>

#include <array>
#include <vector>

namespace midpoints {

inline constexpr platform::OwnFile kMidpointListingPage = platform::OwnFile::MidpointListingPage;

// The window's copy of the main hit list: sub-items 1..19 of every row, ordered by
// the Sort5 column (sub-item 16; equal keys keep the hit list's order), with the
// header boxes zavIzidado(0..4) and the hit list's stored request taken at the
// same moment.
struct MidpointListingCopy {
    std::array<QString, 5> zavIzidado{};
    std::array<int16_t, 6> HitListRequest{};   // 0 kind, 1..3 factors, 5 ring
    std::vector<search::HitRow> rows;
};
MidpointListingCopy CopyMainMidpointList(const std::vector<search::HitRow>& mainRows,
                                         const search::HitListState& mainState);

struct MidpointListingOptions {
    bool CheckTransit = false;   // the main window's box: ring suffixes before the entries
    bool filter = false;         // Toolbar1 button 2: tree rows without entries left out
};

// The page's body and its counters. Rows are classed by the signed aspect angle
// every hit row carries (sub-item 14); a row whose angle is none of the sixteen
// classes is left out of the tree and of the counters.
struct MidpointListingPage {
    listings::Document body;
    int single = 0;     // rows with A = B
    int personal = 0;   // A and B values that are personal points (0..5), over all rows
};
MidpointListingPage BuildMidpointListing(const MidpointListingCopy& copy, const MidpointListingOptions& options);
// The whole page text (frame, style and body), without the line end the file adds.
QString MidpointListingPageText(const MidpointListingPage& page);

struct MidpointListingWrite {
    bool written = false;   // false: the old page (if any) stays whole and must not be shown as new
    QString path;           // <folder>/MidpointListing.html
    QString error;          // why it was not written (listings::PageNotWrittenText says it)
    MidpointListingPage page;
};
// Builds the page and writes it whole over <folder>/MidpointListing.html.
MidpointListingWrite WriteMidpointListingHtml(const QString& folder, const MidpointListingCopy& copy,
                                              const MidpointListingOptions& options);

}  // namespace midpoints
