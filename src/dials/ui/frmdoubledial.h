#pragma once
// The double dial window `frmDoubleDial`: up to four open beside the main window,
// each with its own dial record (dials::doubledial::DoubleDialRecord) and its own
// picture. The window is thin: its panel's boxes write the record and call the
// dial's computation (src/dials), and after each redraw the boxes, the caption, the
// readouts along the picture's bottom edge and the picture show what the record
// holds.
//
// It follows the main window's chart: a ring recomputed or new options ask for one
// redraw, run when control returns to the event loop, so a burst of recomputations
// redraws once; a locked dial (F1) keeps its charts and ignores them. What it reads
// of the main window is its session's chart and view, never its widgets; the one
// thing it sets there is the hit list's ring buttons (Toolbar2) when the outer
// chart changes.
//
// The point layer: every mouse event on the picture goes by its control's name to
// the dial's handler (glyphs, markers, points, the bare picture), the keys of the
// picture to DialKeyDown, Toolbar9 and the boxes to theirs. What a handler asks of
// the rest of the window (the markers' and the glyph events' next steps, the
// hand-back, the stay-on-top layer) comes through the steps interfaces the window
// implements (MarkerSteps, GlyphSteps, HandBackSteps).
#include "dials/dialstate.h"
#include "dials/doubledial.h"
#include "dials/doubledial_entry.h"
#include "dials/doubledial_glyphs.h"
#include "dials/doubledial_markers.h"
#include "dials/doubledial_mouse.h"
#include "dials/doubledial_points.h"
#include "dials/doubledial_toolbar.h"
#include "dials/ui/dialwindowframe.h"
#include "shell/ui/toolwindow.h"
#include "wheel/ui/glyphevents.h"

#include <QPointer>
#include <QTimer>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QAction;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace engine {
struct ChartState;
struct ChartView;
}  // namespace engine

namespace dialsui {

class DoubleDialPicture;

class frmDoubleDial : public shellui::ToolWindow,
                      public dials::doubledial::DialOptionSteps,
                      public dials::doubledial::MarkerSteps,
                      public dials::doubledial::GlyphSteps,
                      public dials::doubledial::HandBackSteps,
                      public wheel::PictureDragTarget {
    Q_OBJECT
public:
    explicit frmDoubleDial(const shellui::ToolContext& context);
    ~frmDoubleDial() override;

    void Load() override;

    // The dial's record (tests read what the dial computed and drew).
    const dials::doubledial::DoubleDialRecord& record() const { return d_; }
    dials::doubledial::DoubleDialRecord& record() { return d_; }
    DoubleDialPicture* picture() const { return picStar; }
    // How many full redraws ran.
    int RefreshCount() const { return refreshes_; }

    // cmdRefresh: the full redraw now. A redraw asked for while one runs runs once
    // after it.
    void RefreshDial() override;
    // A redraw when control returns to the event loop; several requests are one.
    void RequestRefresh();
    // The window square and fitted to the screen beside the main window, the picture
    // sized, the rings laid out, the redraw and the replay of the last line key.
    void FitDialWindow();
    // Toolbar9 button 14 and the window manager's maximise: the frame `from` made as
    // high as the screen, then the fit, which takes its width from that height.
    void FitToScreenHeight(const dials::DialFrame& from);
    // The fit's steps after the frame is computed: the window and the picture sized,
    // the rings laid out, the redraw, the replay of the last line key, the free-style
    // points placed again on the new size.
    void finishFit(const dials::DialFrame& f);
    // The fit's last steps on the picture it sized: rings, redraw, replayed key,
    // free-style markers.
    void drawFitted();
    bool fitting_ = false;   // the fit sizes the window itself

    // ---- the rest of dials::doubledial::DialOptionSteps
    void ComputeRingLayout() override;
    void SetDialColours() override;
    void PressMainToolbar2(int button) override;

    // ---- dials::doubledial::MarkerSteps (RefreshDial above)
    void SetPointBox(int box, const QString& text) override;
    void SendPointToMain() override;   // also GlyphSteps'
    dials::doubledial::Angle MainArc() const override;
    std::optional<std::array<int, 2>> TakePendingPair(dials::doubledial::PendingPress press) override;
    void ClearGlyphHighlights() override;
    void MarkGlyph(int ring, int factor, bool bold) override;
    void PinFreestyle(int j, dials::doubledial::Angle value, int ringCode) override;
    void ShowManualMarker(int slot, dials::doubledial::Angle value, const QString& text) override;

    // ---- dials::doubledial::GlyphSteps
    void PlaceManualPoint(const dials::doubledial::GlyphEffects::ManualPoint& p) override;
    void PinFreestyle(const dials::doubledial::GlyphEffects::Freestyle& f) override;
    void EnterFormula(const QString& text) override;
    void ComposePicturePoint(int family, int index) override;
    void ShowFastRedraw() override;
    void SetPointRecord(const std::array<int, 4>& boxes, const std::optional<QString>& box4) override;

    // ---- dials::doubledial::HandBackSteps
    void SendPick(const shell::DialPick& pick) override;
    void SetStayOnTop(bool onTop) override;

    // ---- wheel::PictureDragTarget: a glyph of this dial carried over the picture.
    bool DragOver(const wheel::ControlMouse& target, const wheel::ControlRef& source) override;

    // What the dial reads of the main window beyond its chart: the formula options,
    // the evaluator services, the module boxes and the point hit list, as now.
    dials::DialSource source() const;
    // The dial's own evaluators on its record (valid while the window lives).
    dials::doubledial::PointEval pointEval();

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    dials::doubledial::DoubleDialRecord d_;
    // The window manager's maximise: the fit as high as the screen; the second one
    // puts the window `back` and refits it.
    DialMaximise maximise_;
    // A fit's size taken as fitted once the window has it.
    DialSizeGot sizeGot_;
    void restoreTo(const QRect& back);
    QTimer refreshTimer_;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    int refreshes_ = 0;
    bool resizeSeen_ = false;     // ResizeSeen: a resize waits for the next click or move

    DoubleDialPicture* picStar = nullptr;
    QLabel* lblMenu = nullptr;
    QFrame* Frame1 = nullptr;
    QComboBox* cboHarmonic = nullptr;
    std::array<QRadioButton*, 2> OptStarType{};
    std::array<QCheckBox*, dials::doubledial::kOptionCount> CheckCircle{};
    QCheckBox* CheckActiveStar = nullptr;
    QCheckBox* CheckColor = nullptr;
    QCheckBox* CheckAscendant = nullptr;
    QCheckBox* CheckHouseRadix = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdRefreshTemp = nullptr;
    QPushButton* cmdReset = nullptr;
    QLineEdit* txtOngsa = nullptr;
    QLineEdit* txtArc = nullptr;
    // Over the picture, along its bottom edge and in its top corners.
    QLineEdit* txtOngSa2 = nullptr;
    QLineEdit* txtSolarArc = nullptr;
    QLabel* lblSolarArc = nullptr;
    QLabel* lblSolarArcTemp = nullptr;
    QLabel* lblAge = nullptr;
    QLabel* lblHarmonic = nullptr;
    QLabel* lblCheckCircle = nullptr;
    QLabel* lblLastAngle = nullptr;
    std::array<QLabel*, 2> lblShow{}, lblShowData{};

    void buildPanel();
    void buildReadouts();
    void makePicture();
    // The chart and view of the main window (an empty pair without one).
    const engine::ChartState& chart() const;
    const engine::ChartView& view() const;
    // The boxes, the caption, the readouts and the picture from the record.
    void showState();
    // The readouts placed along the picture's bottom edge and the panel across its top.
    void placeOverlays();

    // The frames as the fit sees them (twips).
    dials::DialFrame dialFrame() const;
    dials::MainFrame mainFrame() const;
    dials::DialScreen dialScreen() const;
    void applyFrame(const dials::DialFrame& frame);
    // The click of the window or of the bare picture: a window resized since the last
    // fit is fitted again (twice). The window's own click also needs RefitPending.
    void PictureClick();

    // What a handler of the keys, boxes and labels asks of the window.
    void applyEffects(const dials::doubledial::EntryEffects& effects);
    void CaptureDial();

    // ---- the panel's handlers
    void cboHarmonic_Click(int index);
    void OptStarType_Click(int index);
    void CheckCircle_Click(int index);
    void CheckActiveStar_Click();
    void CheckColor_Click();
    void CheckAscendant_Click();
    void CheckHouseRadix_Click();
    void cmdReset_Click();
    void ShowPanel();
    void DialMouseMove();
    void picStar_KeyDown(int keyCode, int shift);
    void txtOngsa_Enter();
    void txtOngSa2_Enter();
    void txtArc_Enter();
    void txtSolarArc_Enter();
    // A degree box's keys: true when the event was taken.
    bool degreeBoxKey(QLineEdit* box, QKeyEvent* key, void (frmDoubleDial::*enter)());
    // The readout labels' mouse: true when the event was taken.
    bool readoutEvent(QLabel* label, QEvent* event);

    // ---- the point layer (frmdoubledial_points.cpp): the picture's mouse and drops
    // The picture's signals to the handlers below (made once with the picture).
    void connectPicture();
    void picStar_ControlPressed(const wheel::ControlMouse& m);
    void picStar_ControlMoved(const wheel::ControlMouse& m);
    void picStar_ControlReleased(const wheel::ControlMouse& m);
    void picStar_ControlClicked(const wheel::ControlMouse& m);
    void picStar_ControlDoubleClicked(const wheel::ControlMouse& m);
    void picStar_ControlDropped(const wheel::ControlMouse& target, const wheel::ControlRef& source);
    // What a mouse handler of the bare picture asks: a redraw, a fast redraw (at most
    // one per frame, run by fastTimer_), a repaint.
    void applyMouse(const dials::doubledial::MouseEffects& effects);
    void runFastRedraw();
    // A point that turned the pointer: the redraw, the point record, the hand-back.
    void applyPick(const dials::doubledial::PointRecord& record);
    // The drag of a control of the picture with its payload (this window's name and
    // instance filled in).
    void beginDrag(const shell::ControlPayload& payload);
    QTimer fastTimer_;
    bool fastPending_ = false;

    // ---- the point layer (frmdoubledial_toolbar.cpp): Toolbar9, the boxes, the labels' drops
    // Toolbar9(1..15), cmdDataRead(0..1), txtFormula, txtFreeStyle(0..17), made once
    // by the constructor.
    void buildToolbar();
    // After each handler: the toolbar's pressed states and the boxes from the record.
    void showPoints();
    void Toolbar9_ButtonClick(int button);
    void applyToolbar(const dials::doubledial::ToolbarEffects& effects);
    void cmdDataRead_Click(int index);
    void txtFormula_Enter();
    void txtFormula_DblClick();
    void txtFreeStyle_Enter(int i);
    // The editor of free-style point i beside its glyph.
    void EditFreestyle(int i);
    // The drops on lblMenu, lblShow(k) and lblShowData(k): true when the event was taken.
    bool labelDropEvent(QLabel* label, QEvent* event);
    // The options the points read, taken when the dial opens and when they change.
    void takeOptions();
    QToolBar* Toolbar9 = nullptr;
    std::array<QAction*, dials::doubledial::kToolbarButtons + 1> Toolbar9Buttons{};   // 1..15
    std::array<QPushButton*, 2> cmdDataRead{};
    QLineEdit* txtFormula = nullptr;
    std::array<QLineEdit*, dials::doubledial::kFreestylePoints> txtFreeStyle{};
};

}  // namespace dialsui
