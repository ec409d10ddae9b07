#pragma once
// The harmonic dial window `frmDialHarmonic`: up to four open beside the main
// window, each with its own dial record (dials::HarmonicDialState) and its own
// picture. The window is thin: its panel's boxes write the record and call the
// dial's computation (src/dials), and after each redraw the boxes, the caption and
// the picture show what the record holds.
//
// It follows the main window's chart: a ring recomputed or new options ask for one
// redraw, run when control returns to the event loop, so a burst of recomputations
// (a date step computes the transit and the directed ring) redraws once. What it
// reads of the main window is its session's chart and view and the data-entry
// panel's dates and times (ChartEntry), never its widgets.
//
// The point layer: every mouse event on the picture goes by its control's name to
// the dial's handler (glyphs, markers, points, the bare picture), the keys of the
// picture to DialKeyDown, the toolbars and the aspect-line panel to their handlers.
// What a handler asks of the window (a hand-back, a capture, a panel, the repeat
// timer, a free-style box) comes through dials::DialActions, which the window
// implements.
#include "dials/dialactions.h"
#include "dials/dialstate.h"
#include "dials/geometry.h"
#include "dials/ui/dialwindowframe.h"
#include "shell/ui/toolwindow.h"
#include "wheel/ui/glyphevents.h"

#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <array>

class QAction;
class QLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace dialsui {

class DialPicture;

class frmDialHarmonic : public shellui::ToolWindow, public dials::DialActions, public wheel::PictureDragTarget {
    Q_OBJECT
public:
    explicit frmDialHarmonic(const shellui::ToolContext& context);
    ~frmDialHarmonic() override;

    void Load() override;

    // The dial's record (tests read what the dial computed and drew).
    const dials::HarmonicDialState& state() const { return s_; }
    dials::HarmonicDialState& state() { return s_; }
    DialPicture* picture() const { return picStar; }
    // How many full redraws ran (each one RefreshDial).
    int RefreshCount() const { return refreshes_; }

    // cmdRefresh: the full redraw now. A redraw asked for while one runs runs once
    // after it.
    void RefreshDial();
    // A redraw when control returns to the event loop; several requests are one.
    // It follows the main chart: a glyph pick's circle stays while the dial's charts
    // come out unchanged (dials::RedrawForMainChart).
    void RequestRefresh();
    // The window and the picture sized and placed for the screen (LayoutDial), then
    // the redraw.
    void LayoutDial();

    // ---- dials::DialActions
    void SendPick(const dials::DialPick& pick) override;
    void CaptureDial() override;
    void ShowAspectPanel() override;
    void SetRepeatTimer(bool running) override;
    void HideMainManualGlyph() override;
    void SetStayOnTop(bool onTop) override;
    void EditFreestyle(int i) override;

    // ---- wheel::PictureDragTarget: a free-style glyph carried over the picture.
    bool DragOver(const wheel::ControlMouse& target, const wheel::ControlRef& source) override;

    // Timer1 (the legs' auto-repeat; tests tick it by hand).
    QTimer& repeatTimer() { return Timer1; }

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    dials::HarmonicDialState s_;
    QTimer refreshTimer_;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    int refreshes_ = 0;

    DialPicture* picStar = nullptr;
    QLabel* lblMenu = nullptr;
    QFrame* Frame1 = nullptr;
    QComboBox* cboHarmonic = nullptr;
    std::array<QCheckBox*, dials::kDialRings> CheckCircle{};
    std::array<QLabel*, 7> Label1{};
    QCheckBox* CheckColor = nullptr;
    QCheckBox* CheckMirror = nullptr;
    QCheckBox* chkMcAsSu = nullptr;
    QCheckBox* CheckActiveStar = nullptr;
    QCheckBox* CheckHouseRadix = nullptr;
    QCheckBox* CheckAscendant = nullptr;
    QLineEdit* txtArc = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdRefreshTemp = nullptr;
    QPushButton* cmdReset = nullptr;
    QLineEdit* txtOngsa = nullptr;
    QLineEdit* txtFormula = nullptr;
    QToolBar* Toolbar9 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 13> Toolbar9Buttons{};   // 1..12
    std::array<QAction*, 3> Toolbar1Buttons{};    // 1..2
    QGroupBox* Frame2 = nullptr;
    std::array<QCheckBox*, 10> chkAspect{};
    std::array<QLineEdit*, dials::kFreestyleSlots> txtFreeStyle{};
    QTimer Timer1;
    // The request of the point hit list, as the session last announced it.
    formula::HitRequest hitRequest_ = wheel::NoDialHitRequest();

    // The redraw of RefreshDial, or (followingMain) the one the main chart asked for.
    void redraw(bool followingMain);
    void buildPanel();
    void buildToolbars(QLayout* row);
    void buildAspectPanel();
    void buildFreestyleBoxes();
    void makePicture();
    void placeOverlays();
    dials::DialSource source() const;
    // The boxes, the caption, the colours and the picture from the record.
    void showState();

    // The frames as the layout sees them (twips).
    dials::DialFrame dialFrame() const;
    dials::MainFrame mainFrame() const;
    dials::DialScreen dialScreen() const;
    void applyFrame(const dials::DialFrame& frame);
    // LayoutDial without its closing redraw; the steps after the computed layout
    // (the window, the picture, the free-style markers, Frame2); the closing replay
    // of a dial key or redraw.
    void layoutOnly();
    void finishLayout(const dials::LayoutEffects& effects, const dials::DialFrame& f);
    // The size the placement gave a laid-out window: square, the picture as high as
    // the client holds, taken as laid out. Returns whether the picture changed.
    bool settleLaidOut();
    // Step 7 of the layout on the client the window has, after a resize the program
    // made (the placement's cut too): the picture as high as the client, the overlays
    // placed on it. Returns whether the picture changed (the caller redraws).
    bool fitPictureToClient();
    dials::DialFrame clientFrame() const;
    bool layingOut_ = false;   // the layout sizes the window itself
    void replayOrRefresh();
    // Toolbar1 button 1: the standard size.
    void LayoutDialCompact();
    // The last move over the picture only fitted the window.
    bool refitMove_ = false;
    // The click on the window or the bare picture: a window resized since the last
    // layout is laid out again (twice).
    void RefitCheck();
    // The window manager's maximise: the layout of the frame `from` made as high as
    // the screen; the second one puts the window `back` and refits it.
    DialMaximise maximise_;
    // A layout's size taken as laid out once the window has it.
    DialSizeGot sizeGot_;
    void layOutToScreenHeight(const QRect& from);
    void restoreTo(const QRect& back);

    // ---- the panel's handlers
    void cboHarmonic_Click(int mode);
    void CheckCircle_MouseUp(int index);
    void CheckActiveStar_Click();
    void chkMcAsSu_Click();
    void CheckMirror_Click();
    void CheckColor_Click();
    void CheckAscendant_Click();
    void CheckHouseRadix_Click();
    void cmdReset_Click();
    void txtArc_Enter();
    void ShowPanel();
    void DialMouseMove();

    // ---- the point layer's events
    // After a handler of the dial: the boxes, the toolbars and the picture from the record.
    void showPoints();
    void picStar_ControlPressed(const wheel::ControlMouse& m);
    void picStar_ControlMoved(const wheel::ControlMouse& m);
    void picStar_ControlReleased(const wheel::ControlMouse& m);
    void picStar_ControlClicked(const wheel::ControlMouse& m);
    void picStar_ControlDoubleClicked(const wheel::ControlMouse& m);
    void picStar_ControlDropped(const wheel::ControlMouse& target, const wheel::ControlRef& source);
    void picStar_KeyDown(int keyCode, int shift);
    void Toolbar9_ButtonClick(int button);
    void Toolbar1_ButtonClick(int button);
    void chkAspect_Click(int index);
    void txtOngsa_Enter();
    void txtFormula_Enter();
    void txtFormula_DblClick();
    void txtFreeStyle_Enter(int i);
    // The picture's size of free-style glyph i (for the drops' centring).
    QSizeF freestyleGlyphSize(int i) const;
    // The drag of a control of the picture with its payload.
    void beginDrag(const shell::ControlPayload& payload);
    // A degree box's keys (txtArc, txtOngsa): true when the event was taken.
    bool degreeBoxKey(QLineEdit* box, QKeyEvent* key, void (frmDialHarmonic::*enter)());
};

// Registers the dial windows frmDialHarmonic and frmDoubleDial (four instances
// each, left alone by a minimise of the main window) with the registry.
void RegisterDialToolWindows(shellui::ToolWindowRegistry& registry);

}  // namespace dialsui
