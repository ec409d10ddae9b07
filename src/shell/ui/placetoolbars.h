#pragma once
// The place toolbars of the data-entry panel, ToolbarAtlas(0..3), two buttons each:
// - (0) and (1) sit in the own-place frame FramePlace(ring) of the radix and the
//   transit: button 1 opens the atlas for that ring, button 2 gives up the own
//   place (the frame closes, the ring goes back to the built-in place list, and a
//   relocated clock goes back to Thai time through ConvertPlaceTime);
// - (2) and (3) sit beside the place combos of the radix and the transit: button 1
//   opens the atlas as Ctrl+Z in the combo does; button 2 of (2) makes the transit
//   the radix, of (3) puts the transit back on the birth moment. In typed-date mode
//   button 2 copies the other typed row's date and time into the ring's row.
#include <QObject>
#include <array>

#include "shell/ui/controlarray.h"

class QToolBar;
class QAction;
class QWidget;

namespace shellui {

class ChartEntryPanel;

class PlaceToolbars : public QObject {
    Q_OBJECT
public:
    explicit PlaceToolbars(ChartEntryPanel& panel);

    void ToolbarAtlas_ButtonClick(int index, int button);
    // Button 2 of ToolbarAtlas(ring) gives up an own place: greyed while the ring's
    // own-place frame is closed.
    void FollowOwnPlaceFrame(int ring, QWidget* frame);

    ControlArray<QToolBar, 4> ToolbarAtlas;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshCloseButton(int ring);
    void transitToRadix();
    void closeOwnPlace(int ring);
    // Under a solar-return heading the transit Sun is set 100″ back and the
    // transit menu's marks are cleared (item 1 marks none).
    void leaveSolarReturn();

    ChartEntryPanel& panel_;
    std::array<QWidget*, 2> ownPlaceFrames_{};
};

}  // namespace shellui
