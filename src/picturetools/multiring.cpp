/*
 * Runs one picture search over several chart rings and gathers the hits in a single list.
 * RunPlusScan copies the request's header boxes, takes the rings from PlusScanRings and lets
 * PlusScanFamily append each ring's rows to the same result. The row count goes into its box and
 * the rows are sorted only after the last ring. Beside the search stand two small lookups for the
 * window, one from header box to sort column and one from window height to pane positions.
 */
#include "picturetools/multiring.h"

#include "engine/chartview.h"
#include "engine/nametables.h"
#include "picturetools/picturescan.h"

#include <algorithm>

namespace picturetools {

namespace {
QString Label(int index) {
    const auto& labels = engine::Names().RingLabels;
    return index >= 0 && index < int(labels.size()) ? labels[size_t(index)] : QString();
}
}  // namespace

QString PlusRingLabel(const engine::ChartState& chart, int ring) {
    switch (ring) {
    case kRingRadix:
    case kRingTransit:
        return Label(ring);
    case kRingDirected:
        switch (chart.DirectionMode) {
        case 0: return Label(2);
        case 1: return Label(3);
        // LunarArcType 0 gives label 4 and 1 gives label 6; label 5 between them belongs to method
        // 3. Label turns an index outside the table into an empty string.
        case 2: return Label(chart.LunarArcType * 2 + 4);
        case 3: return Label(5);
        default: return {};
        }
    // The second directed ring carries the label of the other method: where the directed ring
    // shows 2 this one shows 3, and the reverse.
    case kRingDirected2:
        if (chart.DirectionMode == 0) return Label(3);
        if (chart.DirectionMode == 1) return Label(2);
        return {};
    default:
        return {};
    }
}

std::vector<int> PlusScanRings(const engine::ChartState& chart, const PictureScanRequest& request) {
    std::vector<int> rings;
    if (request.ringButtons[1]) rings.push_back(kRingRadix);
    if (request.ringButtons[2] && engine::RingShown(request.glyphs.imgStarV)) {
        rings.push_back(kRingDirected);
        // Nested in the directed ring's test, so the second directed ring is never scanned without
        // the first.
        if (chart.DirectionMode <= 0 && request.Check2Direction) rings.push_back(kRingDirected2);
    }
    if (request.ringButtons[3] && engine::RingShown(request.glyphs.imgStarT)) rings.push_back(kRingTransit);
    return rings;
}

void PlusScanFamily(engine::ChartState& chart, const PictureScanRequest& request, int family, int ring,
                    int harmonicClass, PictureScanResult& list) {
    const int last = request.chkTransNeptune ? 21 : 13;
    ScanFamilyRing(chart, request, MultiRingFamilyRule(family), ListLayout::MultiRing, ring, harmonicClass, last,
                   false, PlusRingLabel(chart, ring), list);
}

PictureScanResult RunPlusScan(engine::ChartState chart, const PictureScanRequest& request) {
    PictureScanResult list;
    list.sortKey = kPlusSortKey;
    for (size_t i = 0; i < list.headerBoxes.size(); ++i) list.headerBoxes[i] = request.mainHeaderBoxes[i];
    for (int ring : PlusScanRings(chart, request))
        PlusScanFamily(chart, request, request.family, ring, request.harmonicClass, list);
    // Replaces the text copied into this box above, so it has to follow both the copying and the
    // scans.
    list.headerBoxes[4] = QString::number(list.rowCounter);
    SortPictureRows(list.rows, list.sortKey);
    return list;
}

int PlusHeaderBoxSortKey(int box) {
    static constexpr int kKeys[6] = {PlSortStar, PlSort1, PlSort3, PlSort2, PlOrb, PlSort4};
    return box >= 0 && box < 6 ? kKeys[box] : -1;
}

PaneLayout PlusPaneLayout(int windowHeight, bool meaningsHidden, int loadCorrection) {
    constexpr int kMeaningAllowance = 1395;
    PaneLayout l;
    if (meaningsHidden) {
        l.listHeight = windowHeight - 820;
        l.paneTop = l.listHeight + 700;
    } else {
        // With a height of 7950 and no correction the list gets 7950 - 980 - 1395 = 5575 and the
        // pane starts at 5955.
        l.listHeight = windowHeight - 980 - kMeaningAllowance + loadCorrection;
        l.paneTop = l.listHeight + 380;
    }
    l.listHeight = std::max(l.listHeight, 3150);
    return l;
}

}  // namespace picturetools
