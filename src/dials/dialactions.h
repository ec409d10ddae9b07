#pragma once
// What a dial's handlers ask of their window once the dial's record is updated: the
// hand-back of a pick to the main window, the capture of the picture, the panels,
// the auto-repeat timer and the main window's manual glyph. The window implements
// it; tests use a recorder. The handlers never reach a widget any other way.
#include "dials/dialhandback.h"

namespace dials {

class DialActions {
public:
    virtual ~DialActions() = default;
    // Posts the pick to the main window's pending picks and activates the main
    // window, which replays it and gives the focus back to this instance.
    virtual void SendPick(const DialPick& pick) = 0;
    // Keys 8 and F10: a new capture window receives the picture of the dial.
    virtual void CaptureDial() = 0;
    // The aspect-line panel Frame2 is shown (the mouse over lblLastAngle after key 4).
    virtual void ShowAspectPanel() = 0;
    // Timer1 (25 ms) started or stopped: each tick calls RepeatTick.
    virtual void SetRepeatTimer(bool running) = 0;
    // The main wheel hides its manual point glyph (after a special or user point of
    // the main window was dropped on the dial).
    virtual void HideMainManualGlyph() = 0;
    // The window is put on top of all windows, or taken out of that layer.
    virtual void SetStayOnTop(bool onTop) = 0;
    // The text box of free-style point i is shown beside its glyph with the focus.
    virtual void EditFreestyle(int i) = 0;
};

}  // namespace dials
