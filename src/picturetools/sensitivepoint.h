#pragma once
// The sensitive-point list (frmSensitivePoint): the pictures of one family and one
// ring that fall on the main window's hit point, and the t=r/v list of the triples
// whose transit picture falls on the midpoint of their radix and directed pictures.
// Every entry takes the request and its own copy of the chart and returns the list.
#include "engine/chartstate.h"
#include "picturetools/picturerow.h"

namespace picturetools {

// The last factor scanned: 5 with the personal-points-only switch, else 21 with the
// hypothetical planets, else 13.
int SensitiveLastFactor(const PictureScanRequest& request);

// The window's one rebuild: header boxes 0, 6, 9 and 10 from the main window's 0, 7, 9
// and 10, then the t=r/v list or the family scan of request.family in request.ring;
// rows in the order of request.sortKey.
PictureScanResult RunSensitiveScan(engine::ChartState chart, const PictureScanRequest& request);

// Toolbar2 button 4: the four families in the order A+B-C, A+B+C, A-B-C, A/B//C into
// one list, in the ring and class of the request.
PictureScanResult RunAllFamilyScans(engine::ChartState chart, const PictureScanRequest& request);

// The scan of a family by index 0..3 (A+B-C, A+B+C, A-B-C, A/B//C): append false
// clears the list and its counter first. It writes the counter into header box 4 and
// the remembered sort key, and leaves the rows in the order they were found.
void ScanFamily(engine::ChartState& chart, const PictureScanRequest& request, int family, int ring,
                int harmonicClass, bool append, PictureScanResult& list);

// The t=r/v list for request.harmonicClass and request.family (found order; always
// a fresh list; header box 0 reads "t=r/v").
PictureScanResult ScanTransitRadixVerso(engine::ChartState& chart, const PictureScanRequest& request);

// The sort column a header box zavIzidado(box) chooses, or -1 for a box that only
// focuses the list.
int SensitiveHeaderBoxSortKey(int box);

// The list and the meaning pane for a window height (twips); a hidden pane is put out
// of view below the list. The list is never lower than 3150.
PaneLayout SensitivePaneLayout(int windowHeight, bool meaningsHidden);

}  // namespace picturetools
