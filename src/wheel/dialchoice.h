#pragma once
// What the main wheel shows: the 360-degree wheel, a harmonic dial or a dial whose
// span is set by the current solar arc, chosen from the dial menu mnuDisk; and the
// three views of the transit ring (natal alone drawn larger, all rings, transit
// alone). Both set the wheel's flags and run the redraws in the order the menu
// and the transit boxes need; the windows only forward their clicks here.
#include "wheel/redraw.h"

#include <QString>

namespace wheel {

// One entry of the dial menu. kind: Wheel (item 0), Harmonic (fixed harmonic),
// Arc (span from the arc, dialMode 101..103), Window (opens a dial window),
// Separator.
struct DialMenuEntry {
    enum Kind { Wheel, Harmonic, Arc, Window, Separator } kind;
    int index;
    const char16_t* caption;
    double harmonic;   // Harmonic entries
    int dialMode;      // Arc entries
};
// Items 0..23 in menu order.
const std::vector<DialMenuEntry>& DialMenuEntries();
// The entry of a menu index, or nullptr outside the menu.
const DialMenuEntry* DialMenuEntryAt(int index);

// The harmonic of an arc dial (dialMode 101 arc, 102 half arc, 103 double arc) for
// an arc in arc-seconds; false when the arc (or the doubled arc reduced to the
// circle) is 0 and no harmonic can be made.
bool ArcDialHarmonic(int dialMode, int32_t arc, double& harmonic);

// The menu's state beside the wheel flags: the checked item and the chart tab's caption.
struct DialMenuState {
    int checkedItem = 0;
    QString chartTabCaption = QStringLiteral("จาน 360 องศา");
};

// Chooses the wheel of menu item `index` (0, 4..19, 21..23) and redraws: face and
// rings 0 and 1, then RedrawChart 0, 1 (hit list held) and 2; an arc dial also
// hides the directed ring and re-focuses. Returns false when nothing but the
// preparatory flags changed (an arc dial without an arc, or not a wheel item).
bool ChooseMainDial(ChartRedraw& redraw, DialMenuState& menu, int index);

// The double-click on the chart tab: 360 -> 90 -> 45 -> 22.5 -> 360 degrees; any
// other dial returns to the 360-degree wheel. The menu item it chose.
int StepMainDial(ChartRedraw& redraw, DialMenuState& menu);

// The transit ring views. `datesDiffer`: the transit picker holds another date
// than the natal one. ShowTransitRing(true) shows all rings, (false) the natal
// ring alone with RingRadiusOffset 80; ShowTransitOnly(true / false) enters or
// leaves the transit-only view (the caller has checked the transit box first).
void ShowTransitRing(ChartRedraw& redraw, bool on, bool datesDiffer);
void ShowTransitOnly(ChartRedraw& redraw, bool on, bool datesDiffer);

}  // namespace wheel
