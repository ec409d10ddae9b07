#pragma once
// The factor relations window's computation: every factor i of ring A against every
// factor j of ring B in hard aspect by the 22.5- or 45-degree class rule (optionally
// against the reflected factors of B), the soft-aspect pass over the full circle, the
// click's marks and reading, and the plain text listing.
//
// Positions are whole arc-seconds (1296000 a circle); rings 0 radix, 1 transit,
// 2 directed, 3 the second directed ring. The scans read the chart copy they are
// given and never change it.
#include "engine/chartstate.h"
#include "listings/document.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace analysis {

using engine::Angle;

constexpr int kSingleColumns = 17;     // columns 1..17 of the result list
constexpr int32_t kSinglePersonalColour = 249;
constexpr Angle kSingleDirectedPairOrb = 7380;  // ring 2 against ring 3, 2 degrees 3 minutes
constexpr int kSingleLineLimit = 20;           // aspect lines drawn for one factor

// The window's switches and the main window's boxes the scans read.
struct SingleOptions {
    bool orb2230 = true;        // chkOrb2230: module 81000, else 162000
    bool checkDouble = true;    // CheckDouble: same-ring relations listed from both sides
    bool checkOrb60 = false;    // main CheckOrb60: orbs above 3630 become 3690
    bool hypotheticals = false; // main chkTransNeptune: factors 0..21, else 0..13
    // Glyph visibility of the main wheel by ring 0, 1, 2 (imgStarR, imgStarT, imgStarV);
    // ring 3 has no test.
    std::array<std::array<bool, engine::kFactorCount>, 3> glyphShown = AllShown();

    static std::array<std::array<bool, engine::kFactorCount>, 3> AllShown() {
        std::array<std::array<bool, engine::kFactorCount>, 3> all{};
        for (auto& ring : all) ring.fill(true);
        return all;
    }
    int LastFactor() const { return hypotheticals ? 21 : 13; }
    Angle Module() const { return orb2230 ? 81000 : 162000; }
};

// One row of the result list: the data by role, and the list's column texts.
struct SingleRow {
    int i = 0, j = 0;          // first and second factor
    int ringA = 0, ringB = 0;
    bool mirror = false;       // j reflected (MirrorPositions)
    bool soft = false;         // soft-aspect pass
    int aspect = 0;            // class n 0..9 of a hard row, aspect index 10..21 of a soft row
    double angle = 0;          // the unfolded aspect angle in degrees
    Angle orb = 0;             // signed, arc-seconds
    Angle posA = 0;            // longitude of i in ring A
    Angle posB = 0;            // longitude of j in ring B, reflected for a mirror row
    Angle posBPlain = 0;       // longitude of j in ring B, never reflected
    int32_t colourA = 0, colourB = 0;  // columns 2 and 4: 249 for a personal point, else 0 (default)
    QStringList columns;       // columns 1..17 at 0..16

    const QString& text(int column) const;  // column 1..17; empty outside
};

// The listed-pairs record: keys (i, A, B, j).
using SinglePairRecord = std::set<std::array<int, 4>>;

// The two passes. A hard pass empties the record first; a soft pass continues the
// record of the pass before it. Rows are appended to `rows`.
void ScanSingleAspects(const engine::ChartState& chart, const SingleOptions& options, int ringA, int ringB,
                       bool mirror, SinglePairRecord& record, std::vector<SingleRow>& rows);
void ScanSingleSoftAspects(const engine::ChartState& chart, const SingleOptions& options, int ringA,
                           int ringB, SinglePairRecord& record, std::vector<SingleRow>& rows);

// The orb F of a hard pair of class n (arc-seconds).
Angle SingleHardOrb(const engine::ChartState& chart, const SingleOptions& options, int ringA, int ringB,
                    int i, int j, int n);

// The whole rebuild: the ring toolbars and the main window's boxes.
struct SingleRequest {
    int ringA = 0;                 // Toolbar2: 0 radix, 2 directed, 1 transit
    bool withRadix = true;         // Toolbar1 button 1
    bool withDirected = false;     // Toolbar1 button 2
    bool withTransit = false;      // Toolbar1 button 3
    bool datesDiffer = true;       // the transit date differs from the birth date
    bool checkMirror = false;      // main CheckMirror
    bool checkAspectSoft = false;  // main CheckAspectSoft
    SingleOptions options;
};
std::vector<SingleRow> RunSingleRelations(const engine::ChartState& chart, const SingleRequest& request);

// Ring A at opening: directed while the transit ring is shown and its date is later
// than the birth date, else the radix.
int InitialSingleRing(bool transitShown, bool transitLater);

// Stable ascending sort by a sub-item (column sub + 1), letter case ignored.
void SortSingleRows(std::vector<SingleRow>& rows, int subItem, bool descending = false);
// The sub-item a header click sorts by (columns 2..6), -1 for the others.
int SingleHeaderSortSubItem(int column);

// What a row click shows on the main wheel.
struct SingleLine {
    Angle from = 0, to = 0;  // ring-A longitude of i, ring-B longitude of j
    int ring = 0;            // drawn at ring B
    int aspect = 0;          // column 17
    QString toolTip;         // glyph label c
};
struct SingleMarks {
    bool circles = false;            // none for a row with ring 3
    int circleRing0 = 0, circleFactor0 = 0;
    int circleRing1 = 0, circleFactor1 = 0;
    bool circle1Mirrored = false;    // circle 1 on the reflected glyph set
    Angle lineFrom = 0, lineTo = 0;  // aspect line 1, at the radix radius
    int lineAspect = 0;
    bool linesShown = false;         // the aspect-line switch was pressed
    bool hideLinesFirst = false;     // another factor than the last drawn one
    std::vector<SingleLine> lines;   // up to 20
    int drawnFactor = 0;             // the factor to remember as drawn last
};
SingleMarks SingleClickMarks(const std::vector<SingleRow>& rows, int clicked, bool aspectLineSwitch,
                             int lastDrawnFactor);

// LookupFormulaMeaning(mode, c1, c2, c3) on factor codes (factor + 1); empty when
// the reference database lacks it.
using SingleMeaningLookup = std::function<QString(int mode, int c1, int c2, int c3)>;
// The text of txtResult after a click on row `clicked` (an index outside gives "").
QString SingleRowReading(const std::vector<SingleRow>& rows, int clicked, const SingleMeaningLookup& lookup);

// The one-ring form of the listing: radix alone or transit alone on both toolbars.
bool SingleListingOneRing(int ringA, bool withRadix, bool withTransit);
// The text listing of TextData; rows in list order, sorted here by sub-item 1.
QString SingleTextListing(std::vector<SingleRow> rows, bool oneRing, bool aspectLineSwitch);
// The listing as the report pane receives it (Toolbar1 button 5): one plain run a
// line, a line break after each CR LF.
listings::Document SingleListingDocument(const QString& listing);

// LayoutSingle: twips.
struct SingleLayout {
    int listHeight = 0, resultTop = 0, textHeight = 0;
};
SingleLayout LayoutSingle(int height, int openingHeight, bool expanded);

}  // namespace analysis
