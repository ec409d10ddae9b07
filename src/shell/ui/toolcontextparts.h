#pragma once
// The main window's side of the tool context: its pick sink, the wheel of a
// composition without one (NoWheel) and the hit list a composition without one
// gives (nothing listed, nothing kept).
#include "shell/ui/optionservices.h"
#include "shell/ui/toolcontext.h"
#include "shell/ui/wheelroles.h"

#include <QPointer>
#include <QWidget>

namespace shellui {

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

// The wheel of a window composed without one: every role does nothing and every
// question is answered "nothing shown" (no glyph, no button, no pane, no services).
// The main window binds it to each role no wheel plays, and hands it to the options
// window when no wheel gave that window its services.
class NoWheel final : public WheelRedraw,
                      public WheelMarks,
                      public WheelReadout,
                      public FormulaRow,
                      public ComposerCommands,
                      public ReportSink,
                      public OptionWindowServices {
public:
    void RedrawRing(int) override {}
    void RotateAndRedraw(double) override {}
    void SendLunations(const std::vector<SentMoment>&) override {}

    void HighlightGlyph(int, int, int, bool) override {}
    void MarkPicturePoint(engine::Angle, int) override {}
    void MarkPicturePointOnRing(engine::Angle, int, int) override {}
    void DrawPictureLine(int, engine::Angle, engine::Angle) override {}
    void DrawPictureLineOnRing(int, engine::Angle, engine::Angle, int) override {}
    void DrawAspectLine(int, engine::Angle, engine::Angle, int, int) override {}
    void DrawAspectLineRings(int, engine::Angle, engine::Angle, int, int) override {}
    void SetAspectSignTip(int, const QString&) override {}
    void HideMarkers() override {}
    void HideAspectMarks() override {}
    void DrawWheelAspects(int, int, int, int) override {}
    void HideAspectLines() override {}
    void ResetPlotCounter() override {}
    void PlaceAnalysisMarker(engine::Angle) override {}

    bool RingAspectsChosen(int) const override { return false; }
    bool GlyphShown(int, int) const override { return false; }
    QColor GlyphColour(int, int) const override { return {}; }
    // Toolbar2 as the result list starts: the radix button pressed.
    std::array<bool, 4> Toolbar2Pressed() const override { return {false, true, false, false}; }
    void PressToolbar2(int) override {}
    int WheelRotation() const override { return 0; }
    WheelBoxes Boxes() const override { return {}; }
    int DirectedFirstFactor() const override { return -1; }
    std::pair<int, int> ComposedRadixPair() const override { return {-1, -1}; }

    QString FormulaText() const override { return {}; }
    void SetResultText(const QString&) override {}
    void SetManualVisible(bool) override {}
    const formula::FormulaServices* FormulaServices() const override { return nullptr; }
    void FormulaEnter(const QString&) override {}
    void SetFormulaText(const QString&) override {}
    void DegreeEnter(const QString&) override {}
    void SetManualFactors(int, int, int) override {}
    void SetFormulaFactors(const std::array<int, 5>&) override {}
    void SetToolPointMade(const std::array<int, 4>&, const QString&) override {}
    void PlaceManualPoint(engine::Angle, const QString&) override {}
    void ManualDblClick() override {}
    void ShowManualPointMeaning() override {}

    void PlotFormulaPointPair(int, int, int, int, int, bool) override {}
    void PlotPictureOfFactors(int, int, int, int, int) override {}
    void GlyphDblClick(int, int) override {}
    void GlyphClick(int, int) override {}
    void ResetFormulaPoints() override {}
    void PrimeComposer(int, int, int) override {}
    void WriteDirectedPair(int, bool) override {}
    void ShowRadixFormulaPoint(int) override {}
    void ShowDirectionFormulaPoint(int) override {}
    void PlaceFormulaGlyph2(int) override {}
    void ActivateGlyph(int, int) override {}
    void ActivateFocusedGlyph() override {}
    void SetFocusPoint(int, int) override {}
    void PlaceVertexPoint(int) override {}
    void ExplainTransitFormulaPoint(int) override {}

    bool Available() const override { return false; }
    void Clear() override {}
    void AppendDocument(const QTextDocument&) override {}
    void ShowText(const QString&) override {}
    void BringForward() override {}

    // Tab 2 then holds plain rows without the set editor.
    OptionFormulaPage MakeFormulaPage(QWidget*) override { return {}; }
    void LoadFormulaSet(const QString&) override {}
    void LoadSpecialFormulaSet() override {}
    void SetSpecialPointSetName(const QString&) override {}
    void UserPointsReloaded() override {}
    void SetMinAspectBox(int) override {}
    void ShowVertexGlyphs(bool) override {}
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
