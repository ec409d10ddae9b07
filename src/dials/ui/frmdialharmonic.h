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
#include "dials/dialstate.h"
#include "dials/geometry.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>
#include <QTimer>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shellui {
class divAdudozu;
}

namespace dialsui {

class DialPicture;

class frmDialHarmonic : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmDialHarmonic();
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
    void RequestRefresh();
    // The window and the picture sized and placed for the screen (LayoutDial), then
    // the redraw.
    void LayoutDial();

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    dials::HarmonicDialState s_;
    QPointer<shellui::divAdudozu> main_;
    QTimer refreshTimer_;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    int refreshes_ = 0;

    DialPicture* picStar = nullptr;
    QLabel* lblMenu = nullptr;
    QFrame* Frame1 = nullptr;
    QComboBox* cboHarmonic = nullptr;
    std::array<QCheckBox*, dials::kDialRings> CheckCircle{};
    std::array<QLabel*, 6> Label1{};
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

    void buildPanel();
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
    // LayoutDial without its closing redraw.
    void layoutOnly();
    // The click on the window or the bare picture: a window resized since the last
    // layout is laid out again (twice).
    void RefitCheck();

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
};

// Registers frmDialHarmonic (four instances, left alone by a minimise of the main
// window) with the registry.
void RegisterDialToolWindows(shellui::ToolWindowRegistry& registry);

}  // namespace dialsui
