#pragma once
// The main window's side of the midpoint zoom window frmMidpointZoom: the button
// "Zoom Midpoint" (Toolbar2(6)) and the box CheckZoomMidpoint ("Auto Update Zoom
// Midpoint") of the point hit list, ShowMidpointZoom and FillMidpointZoom.
//
// The zoom window belongs to the midpoint windows. It registers under the name
// frmMidpointZoom in ToolWindows() and implements MidpointZoomView; until it exists
// nothing opens, the flags stay 0 and no list is handed over.
#include "search/midpointzoom.h"
#include "shell/windownames.h"

#include <QObject>

class QAction;
class QCheckBox;

namespace shellui {
class divAdudozu;
}

namespace searchui {

class HitListPanel;

inline constexpr const char* kMidpointZoomWindow = shell::windows::frmMidpointZoom.data();

// What the zoom window offers the main window.
class MidpointZoomView {
public:
    virtual ~MidpointZoomView() = default;
    // Its boxes and rows replaced by the main window's copy (ZoomFactors with it).
    virtual void ShowZoomList(const search::ZoomList& list, const std::array<int16_t, 3>& zoomFactors) = 0;
};

class MidpointZoom : public QObject {
    Q_OBJECT
public:
    MidpointZoom(shellui::divAdudozu& main, HitListPanel& panel);

    search::MidpointZoomState state;
    QAction* Toolbar2Button6 = nullptr;
    QCheckBox* CheckZoomMidpoint = nullptr;

    // Opens the zoom window with the factors of the current hit list; the flags are
    // set only when the window opens.
    void ShowMidpointZoom();
    // The current hit list into the open zoom window.
    void FillMidpointZoom();
    // The zoom window's Load and Unload call these.
    void ZoomWindowLoaded();
    void ZoomWindowUnloaded();

    // --- handlers
    void Toolbar2_Button6();
    void CheckZoomMidpoint_Click();
    // After every filling of the hit list: the copy, while the window is open and
    // the box ticked.
    void HitListFilled();

private:
    shellui::divAdudozu& main_;
    HitListPanel& panel_;
};

// Adds the button and the box to the window's hit list (once) and takes its
// filled-list hook. Nothing happens without a hit list.
MidpointZoom* AttachMidpointZoom(shellui::divAdudozu& main);

}  // namespace searchui
