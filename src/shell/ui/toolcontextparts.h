#pragma once
// The main window's side of the tool context: its pick sink, the wheel the window
// has (the one it holds now, or none) and the hit list a composition without one
// gives (nothing listed, nothing kept).
#include "shell/ui/toolcontext.h"
#include "shell/ui/wheelcommands.h"

#include <QPointer>

namespace shellui {

class divAdudozu;

// The main window's pending picks; a post activates `window`.
class WindowPickSink final : public PickSink {
public:
    WindowPickSink(shell::PendingPicks& pending, QWidget* window) : pending_(pending), window_(window) {}
    void Post(shell::Pick pick) override;
    void Activate() override;
    void Clear(int entry) override;
    const shell::Pick* Peek(int entry) const override;
    void RaiseFlag(bool shell::PendingPicks::*flag) override;
    void LowerFlag(bool shell::PendingPicks::*flag) override;
    void MoveMainWindow(QPoint topLeft) override;

private:
    shell::PendingPicks& pending_;
    QPointer<QWidget> window_;
};

// The wheel the window holds when a command comes (divAdudozu::wheel(): the attached
// wheel, or a test's stand-in); without one a command does nothing. The options
// window's services are the window's (divAdudozu::optionServices()).
class WindowWheel final : public WheelCommands {
public:
    explicit WindowWheel(const divAdudozu& window) : window_(window) {}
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
    void SendLunations(const std::vector<SentMoment>& moments) override;
    bool GlyphShown(int set, int index) const override;
    QColor GlyphColour(int set, int index) const override;
    std::array<bool, 4> Toolbar2Pressed() const override;
    void PressToolbar2(int button) override;
    int WheelRotation() const override;
    WheelBoxes Boxes() const override;
    QString FormulaText() const override;
    void SetResultText(const QString& text) override;
    void SetManualVisible(bool shown) override;
    const formula::FormulaServices* FormulaServices() const override;
    OptionWindowServices* OptionServices() const override;
    QTextEdit* ReportPane() const override;
    void ShowReportPage() override;
    void PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) override;
    void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) override;
    void GlyphDblClick(const QString& array, int index) override;
    void GlyphClick(const QString& array, int index) override;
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
    void FormulaEnter(const QString& text) override;
    void SetFormulaText(const QString& text) override;
    void DegreeEnter(const QString& text) override;
    void SetManualFactors(int a, int b, int c) override;
    void SetFormulaFactors(const std::array<int, 5>& cells) override;
    void SetToolPointMade(const std::array<int, 4>& cells, const QString& record) override;
    void PlaceManualPoint(engine::Angle position, const QString& toolTip) override;
    void ManualDblClick() override;
    void ShowManualPointMeaning() override;
    int DirectedFirstFactor() const override;
    std::pair<int, int> ComposedRadixPair() const override;

private:
    WheelCommands* wheel_() const;
    const divAdudozu& window_;
};

// The hit list of a window composed without one.
class NoHitList final : public HitListAccess {
public:
    std::array<int16_t, 6> HitListRequest() const override;
    std::array<QString, 14> HeaderBoxes() const override;
    QString HeaderBoxTip(int box) const override;
    QFont HeaderBoxFont(int box) const override;
    std::array<int16_t, 3> SelectedFactors() const override;
    bool RelationListShown() const override;
    void SetRelationListShown(bool shown) override;
    void Snapshot(search::HitOptions& options) const override;
    void Rows(std::vector<search::HitRow>& rows) const override;
    int PictureRing() const override;
    QMetaObject::Connection OnFilled(QObject* receiver, std::function<void()> run) override;
    RelocationFocus CurrentRelocationFocus() const override;
    wheel::DialHitSource* DialHits() const override { return nullptr; }
    // Kept here: the picture tools' lists read back what their row click selected.
    std::array<QString, 9> SelectedPicture() const override { return selected_; }
    void SetSelectedPicture(const std::array<QString, 9>& cells) override { selected_ = cells; }
    void EndPictureListDrag() override;
    void FormulaSearchRows(std::vector<search::FormulaListRow>& rows) const override;
    std::array<bool, 4> FormulaSearchRingButtons() const override { return {}; }
    void ZoomWindowLoaded() override;
    void ZoomWindowUnloaded() override;
    void FillMidpointZoom() override;
    bool ZoomCopiesOnDoubleClick() const override { return false; }

private:
    std::array<QString, 9> selected_{};
};

}  // namespace shellui
