#pragma once
// What the chart data-entry panel asks of the window that holds it: the record of
// its computations, the stored sessions, the toolbar, the place windows and the
// wheel's marks.
// The main window implements it; the panel works without a host (a test's bare
// panel): its requests are then dropped.
#include <QString>

namespace shellui {

class ChartEntryHost {
public:
    virtual ~ChartEntryHost() = default;

    // After each of the panel's ring computations.
    virtual void RingRecomputed(int ring) = 0;
    virtual void SaveSession() = 0;
    // Brings back the stored session of ring 0 or 1.
    virtual void LoadRingSession(int ring) = 0;
    // Enables Toolbar1(button).
    virtual void EnableToolButton(int button) = 0;
    // Opens the Thailand map (atlas false) or the atlas for a ring; the view's
    // PlaceTargetRing is already set and the window captions itself from it.
    virtual void OpenPlaceWindow(int ring, bool atlas) = 0;
    // After the category combo was refilled (the person panel's filter follows).
    virtual void CategoriesRefilled() = 0;
    // Marks one item of the transit menu mnuDoung (the others unmarked).
    virtual void MarkTransitMenu(int item) = 0;
    // The solar return searched from the transit date (the age box's search).
    virtual void ShowSolarReturn() = 0;
    // The wheel's formula points back to their resting state.
    virtual void ResetFormulaPoints() = 0;
    // Hides the wheel's marker circles, picture lines and aspect lines.
    virtual void HideWheelMarks() = 0;
    // A short note of what the panel did out of sight (how a typed year was read);
    // an empty text takes the panel's last note back if it still shows.
    virtual void ShowNote(const QString& text) = 0;
};

}  // namespace shellui
