#pragma once
// The multi-ring list (frmSensitivePointPLus): the pictures of one family that fall
// on the hit point, scanned once in every ring the window switches on and the main
// wheel shows (radix, directed, second directed, transit), into one list.
#include "engine/chartstate.h"
#include "picturetools/picturerow.h"

#include <QString>
#include <vector>

namespace picturetools {

// The sort key the multi-ring list keeps (SortStar, the factor key).
constexpr int kPlusSortKey = PlSortStar;

// The rings scanned, in the list's order: radix (Toolbar1 button 1); directed (button 2,
// the wheel showing the directed ring), then the second directed ring under the first
// solar-arc method with Check2Direction; transit (button 3, the wheel showing it).
std::vector<int> PlusScanRings(const engine::ChartState& chart, const PictureScanRequest& request);

// The ring label before a row's formula (RingLabels by ring and direction method;
// empty for a method without one).
QString PlusRingLabel(const engine::ChartState& chart, int ring);

// The whole search for request.family and request.harmonicClass: the main header boxes
// 0..10 copied, the rings' rows in ring order, box 4 the row count, rows in the
// order of the factor key. The repeated-picture filter runs after it, in its window.
PictureScanResult RunPlusScan(engine::ChartState chart, const PictureScanRequest& request);

// One family (0..3) in one ring, appended to list (rows in found order).
void PlusScanFamily(engine::ChartState& chart, const PictureScanRequest& request, int family, int ring,
                    int harmonicClass, PictureScanResult& list);

// The sort column a header box zavIzidado(box) chooses, or -1 for a box that only
// focuses the list.
int PlusHeaderBoxSortKey(int box);

// The lists (both take this height) and the result box for a window height (twips);
// loadCorrection is 7950 less the window's height at load. The pane's top follows the
// list's height before the list is held at 3150 or more.
PaneLayout PlusPaneLayout(int windowHeight, bool meaningsHidden, int loadCorrection);

}  // namespace picturetools
