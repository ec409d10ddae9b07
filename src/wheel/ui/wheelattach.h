#pragma once
// Puts the chart wheel into the main window: the chart picture fills the window's
// picStar seam, the chart grids stand beside it, every ring the panel computes is
// laid out by the wheel as the session announces it, the dial menu mnuDisk chooses
// the face, and the transit boxes CheckTransit / CheckTransit2 switch the transit
// ring views.
#include "formula/formulastate.h"
#include "formula/hittexts.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/ringfollower.h"
#include "shell/ui/wheelroles.h"
#include "wheel/dialchoice.h"

#include <QObject>
#include <array>
#include <functional>

class QAction;
class QHBoxLayout;
class QWidget;
class QCheckBox;
class QLabel;
class QMenu;
class QTextEdit;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class ChartTablesView;

// The main window's link to its wheel: every role of the wheel (shell/ui/wheelroles.h),
// the formula points' tables the redraw refreshes, the dial menu and the transit boxes.
// A child of the main window; the main window's tab strip reaches the dial menu
// through DialMenuLink.
class MainWheelLink : public QObject,
                      public shellui::DialMenuLink,
                      public shellui::WheelRedraw,
                      public shellui::WheelMarks,
                      public shellui::WheelReadout,
                      public shellui::FormulaRow,
                      public shellui::ComposerCommands,
                      public shellui::ReportSink,
                      public shellui::RingFollower {
    Q_OBJECT
public:
    MainWheelLink(shellui::divAdudozu& main, ChartPicture& picture);

    // The formula tables the pictures compute from: the session's, shared with every
    // window that follows the same session.
    formula::FormulaState& formulaState;
    formula::FormulaView formulaView;
    formula::FormulaServices formulaServices;
    // Shows formulaView anew in the window's controls (formula box, result label and
    // box, result text txtResult). Whoever changes formulaView outside a redraw calls it;
    // the formula row sets it.
    std::function<void()> FormulaViewChanged;
    DialMenuState dialMenu;

    QMenu* mnuDisk = nullptr;
    std::array<QAction*, 24> mnuDiskItems{};
    QCheckBox* CheckTransit = nullptr;
    QCheckBox* CheckTransit2 = nullptr;
    QLabel* lblCheckTransit = nullptr;
    // The wheel's option boxes: reflected factors, personal points only (shown while
    // reflected factors are on) and the hypothetical planets.
    QCheckBox* CheckMirror = nullptr;
    QCheckBox* checkBirthPoint = nullptr;
    QCheckBox* chkTransNeptune = nullptr;

    // The menu's click with the item index (0..23). Items 1 and 2 open a new
    // instance of the harmonic or the double dial window, at most four of each.
    void mnuDisk_Click(int index);
    // The chart tab's double-click: steps through the four classic dials.
    void SSTab1_DblClick() override;
    QString ChartTabCaption() const override { return dialMenu.chartTabCaption; }
    void MarkDialItemsForTab(int tab) override;
    // Items 1 and 2 are enabled while their windows are registered.
    void RefreshDialWindowItems() override;
    void CheckTransit_Click();
    void CheckTransit2_Click();
    void lblCheckTransit_Click();

    // --- RingFollower: the panel's rings, laid out on the session's ringRecomputed
    // between the two.
    bool BeginRing(int ring) override;
    void EndRing(int ring) override;

    // --- the wheel's roles: a redraw asks the panel for the ring.
    void RedrawRing(int ring) override;
    void RotateAndRedraw(double faceAngle) override;
    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override;
    void MarkPicturePoint(engine::Angle position, int marker) override;
    void MarkPicturePointOnRing(engine::Angle position, int marker, int ring) override;
    void DrawPictureLine(int line, engine::Angle a, engine::Angle b) override;
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override;
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override;
    void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override;
    void SetAspectSignTip(int line, const QString& tip) override;
    void HideMarkers() override;
    void HideAspectMarks() override;
    void DrawWheelAspects(int ringA, int last, int ringB, int factor) override;
    void HideAspectLines() override;
    void ResetPlotCounter() override;
    bool RingAspectsChosen(int ring) const override;
    // The lunations of the transit-tools window on the wheel (wheel/ui/lunationglyphs.cpp).
    void SendLunations(const std::vector<shellui::SentMoment>& moments) override;
    // What the tool windows read of the wheel.
    bool GlyphShown(int set, int index) const override;
    QColor GlyphColour(int set, int index) const override;
    std::array<bool, 4> Toolbar2Pressed() const override;
    void PressToolbar2(int button) override;
    int WheelRotation() const override;
    shellui::WheelBoxes Boxes() const override;
    QString FormulaText() const override;
    void SetResultText(const QString& text) override;
    void SetManualVisible(bool shown) override;
    const formula::FormulaServices* FormulaServices() const override { return &formulaServices; }
    // The report pane rtfText beside the wheel (nullptr before the layer controls made
    // it), and the ReportSink on it.
    QTextEdit* reportPane() const;
    bool Available() const override { return reportPane() != nullptr; }
    void Clear() override;
    void AppendDocument(const QTextDocument& document) override;
    void ShowText(const QString& text) override;
    void BringForward() override;
    // What the returns do on the wheel and in the formula row (wheel/ui/wheellinksteps.cpp):
    // each acts through the part that owns it (the composer, the focus, the formula
    // row, the result points) and does nothing while that part is not attached.
    void PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) override;
    void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) override;
    void GlyphDblClick(int set, int index) override;
    void GlyphClick(int set, int index) override;
    void PlaceAnalysisMarker(engine::Angle position) override;
    void ResetFormulaPoints() override;
    void PrimeComposer(int ring, int factor, int variant) override;
    void WriteDirectedPair(int factor, bool bothCells) override;
    void ShowRadixFormulaPoint(int factor) override;
    void ShowDirectionFormulaPoint(int factor) override;
    void PlaceFormulaGlyph2(int ring) override;
    void ActivateGlyph(int index, int set) override;
    void ActivateFocusedGlyph() override;
    void SetFocusPoint(int index, int set) override;
    void PlaceVertexPoint(int ring) override;
    void ExplainTransitFormulaPoint(int glyph) override;
    int DirectedFirstFactor() const override;
    std::pair<int, int> ComposedRadixPair() const override;
    void FormulaEnter(const QString& text) override;
    void SetFormulaText(const QString& text) override;
    void DegreeEnter(const QString& text) override;
    void SetManualFactors(int a, int b, int c) override;
    void SetFormulaFactors(const std::array<int, 5>& cells) override;
    void SetToolPointMade(const std::array<int, 4>& cells, const QString& record) override;
    void PlaceManualPoint(engine::Angle position, const QString& toolTip) override;
    void ManualDblClick() override;
    void ShowManualPointMeaning() override;

    formula::FormulaEnv formulaEnv();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildTransitBoxes();
    void buildOptionBoxes(QHBoxLayout* row, QHBoxLayout* mirrorRow, QWidget* host);
    void bindRedrawServices();
    void showMenuState();
    bool datesDiffer() const;
    // The formula tables read the point glyphs' visibility and write it back.
    void pointsToFormula();
    void pointsFromFormula();
    void showPointReportsLater();
    bool reportPending_ = false;

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
};

// Builds the picture, grids, menu and boxes for the window (once; a second call
// does nothing) and draws the first wheel at face angle 180.
void AttachToMainWindow(shellui::divAdudozu& main);
// The hit texts' options as the window's boxes set them (reflected factors, CheckRahu).
formula::HitOptions HitOptionsOf(shellui::divAdudozu& main);

}  // namespace wheel
