#pragma once
// The dial's controls in the main window: the ring toolbar Toolbar8 and the dial
// display toolbar Toolbar9 on the picture's free top left corner, the picture's own mouse (turning the
// wheel, turning the directed ring, the measuring legs), its keys and its pop-up
// menu mnuPopUpType (mnuPopUp(0..10)). The rules are wheel/dialtoolbars.h and
// wheel/picturemouse.h; this class reads the controls and shows the result.
//
// The toolbars' and the re-plot's commands are carried out by DialWindowCommands; the
// point hit list sets itself as the hit source (the re-plot reads its rows); until it
// does, the re-plot runs on an empty list.
#include "wheel/dialtoolbars.h"
#include "wheel/picturemouse.h"
#include "wheel/ui/glyphevents.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QWidget;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

class DialControls : public QObject {
    Q_OBJECT
public:
    DialControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    QToolBar* Toolbar8 = nullptr;
    QToolBar* Toolbar9 = nullptr;
    std::array<QAction*, 7> Toolbar8Buttons{};    // by index 1..6
    std::array<QAction*, 9> Toolbar9Buttons{};    // by index 1..8
    QLabel* lblAngleO2 = nullptr;   // lblAngleO(2): the turn of a drag in progress
    QMenu* mnuPopUpType = nullptr;
    std::array<QAction*, 11> mnuPopUp{};          // 1, 4, 8 are separators

    PictureMouseState mouse;

    // The point hit list the re-plot and dial button 2 read, alive while `owner` is.
    void setHitSource(DialHitSource* source, QObject* owner);
    DialHitSource* hitSource() const { return hitOwner_ ? hitSource_ : nullptr; }

    // --- handlers
    void Toolbar8_ButtonClick(int index);
    void Toolbar9_ButtonClick(int index);
    void picStar_MouseDown(const ControlMouse& m);
    void picStar_MouseMove(const ControlMouse& m);
    void picStar_MouseUp(const ControlMouse& m);
    void picStar_Click();
    void picStar_KeyDown(int key, int shift);
    void picStar_KeyPress(int code);
    void picStar_GotFocus();
    void mnuPopUp_Click(int index);

    // The pressed state of the check buttons shown as WheelState holds it.
    void SyncButtons();
    // The date refresh after an edit of a birth or transit date or time (view 0 or 1).
    void RefreshDialAfterDateChange(int view);
    // The buttons and the turn readout lblAngleO(2) as WheelState holds them.
    void shown();
    // Dial button 2 greyed while the hit list holds no picture to plot in other rings
    // (after each hit list and each change of the shown rings).
    void RefreshPlotButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // The toolbars and the turn readout in the picture's free top left corner.
    void layOut();
    void bindHooks();
    void bindEvents();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    // The picture mouse's and the toolbars' commands as this window carries them out.
    std::unique_ptr<PictureMouseHooks> mouseHooks_;
    std::unique_ptr<DialToolbarHooks> hooks_;
    DialHitSource* hitSource_ = nullptr;
    QPointer<QObject> hitOwner_;
};

// Made once per main window by the wheel's attach; the second call returns the first.
DialControls* AttachDialControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

}  // namespace wheel
