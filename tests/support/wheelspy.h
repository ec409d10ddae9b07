#pragma once
// A wheel for the window tests, playing every role: it stands in for the window's
// wheel (or for none),
// and follows the panel's rings in its place: each ring's redraw goes to the test
// before the ring is computed. Made without a window (a FakeToolContext's wheel) it
// stands in for no wheel: it logs every mark in `calls` and answers the queries from
// its own fields.
#include "shell/ui/divadudozu.h"
#include "shell/ui/ringfollower.h"
#include "shell/ui/wheelroles.h"

#include <QTextDocument>

#include <QStringList>
#include <functional>

namespace testsupport {

class WheelSpy : public shellui::WheelRedraw,
                 public shellui::WheelMarks,
                 public shellui::WheelReadout,
                 public shellui::FormulaRow,
                 public shellui::ComposerCommands,
                 public shellui::ReportSink,
                 public shellui::RingFollower {
public:
    // What becomes of a ring the test saw: Taken, nothing computed or drawn (a wheel
    // that only records); Computed by the panel, nothing laid out; Drawn, computed and
    // laid out by the wheel this one stands in for.
    enum class Rings { Taken, Computed, Drawn };

    // Takes the window's redraws until destroyed; then the replaced wheel has them again.
    WheelSpy(shellui::divAdudozu& window, std::function<void(int ring)> redraw, Rings rings = Rings::Taken)
        : window_(&window), replaced_(window.wheel()), follower_(window.panel().Follower()),
          redraw_(std::move(redraw)), rings_(rings) {
        window_->SetWheel(shellui::WheelRoles::Of(*this));
        window_->panel().SetFollower(this);
    }
    // A wheel of its own: every redraw and mark is logged.
    WheelSpy() : redraw_([this](int ring) { calls << QStringLiteral("RedrawRing %1").arg(ring); }) {}
    ~WheelSpy() override {
        if (!window_) return;
        window_->SetWheel(replaced_);
        window_->panel().SetFollower(follower_);
    }
    WheelSpy(const WheelSpy&) = delete;
    WheelSpy& operator=(const WheelSpy&) = delete;

    // The wheel's roles this one stands in for (the window's NoWheel's when it had none).
    const shellui::WheelRoles& replaced() const { return replaced_; }

    bool BeginRing(int ring) override {
        redraw_(ring);
        if (rings_ == Rings::Taken) return false;
        return rings_ == Rings::Computed || !follower_ || follower_->BeginRing(ring);
    }
    void EndRing(int ring) override {
        if (rings_ == Rings::Drawn && follower_) follower_->EndRing(ring);
    }
    // A redraw asked of the wheel is the panel's ring, as the real wheel's is.
    // Without a window the redraw is only logged.
    void RedrawRing(int ring) override {
        if (window_) window_->entry().RedrawRing(ring);
        else redraw_(ring);
    }
    void RotateAndRedraw(double faceAngle) override {
        if (window_) replaced_.redraw->RotateAndRedraw(faceAngle);
    }
    void SendLunations(const std::vector<shellui::SentMoment>& moments) override {
        if (window_) replaced_.redraw->SendLunations(moments);
    }
    // The marks go to the wheel this one stands in for.
    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override {
        log(QStringLiteral("HighlightGlyph %1 %2 %3 %4").arg(factor).arg(ring).arg(marker).arg(mirror));
        if (window_) replaced_.marks->HighlightGlyph(factor, ring, marker, mirror);
    }
    void MarkPicturePoint(engine::Angle position, int marker) override {
        log(QStringLiteral("MarkPicturePoint %1 %2").arg(position).arg(marker));
        if (window_) replaced_.marks->MarkPicturePoint(position, marker);
    }
    void MarkPicturePointOnRing(engine::Angle position, int marker, int ring) override {
        log(QStringLiteral("MarkPicturePointOnRing %1 %2 %3").arg(position).arg(marker).arg(ring));
        if (window_) replaced_.marks->MarkPicturePointOnRing(position, marker, ring);
    }
    void DrawPictureLine(int line, engine::Angle a, engine::Angle b) override {
        log(QStringLiteral("DrawPictureLine %1 %2 %3").arg(line).arg(a).arg(b));
        if (window_) replaced_.marks->DrawPictureLine(line, a, b);
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        log(QStringLiteral("DrawPictureLineOnRing %1 %2 %3 %4").arg(line).arg(a).arg(b).arg(ring));
        if (window_) replaced_.marks->DrawPictureLineOnRing(line, a, b, ring);
    }
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        log(QStringLiteral("DrawAspectLine %1 %2 %3 %4 %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect));
        if (window_) replaced_.marks->DrawAspectLine(line, a, b, ring, aspect);
    }
    void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        log(QStringLiteral("DrawAspectLineRings %1 %2 %3 %4 %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect));
        if (window_) replaced_.marks->DrawAspectLineRings(line, a, b, ring, aspect);
    }
    void SetAspectSignTip(int line, const QString& tip) override {
        if (window_) replaced_.marks->SetAspectSignTip(line, tip);
    }
    void HideMarkers() override {
        log(QStringLiteral("HideMarkers"));
        if (window_) replaced_.marks->HideMarkers();
    }
    void HideAspectMarks() override {
        log(QStringLiteral("HideAspectMarks"));
        if (window_) replaced_.marks->HideAspectMarks();
    }
    void DrawWheelAspects(int ringA, int last, int ringB, int factor) override {
        log(QStringLiteral("DrawWheelAspects %1 %2 %3 %4").arg(ringA).arg(last).arg(ringB).arg(factor));
        if (window_) replaced_.marks->DrawWheelAspects(ringA, last, ringB, factor);
    }
    void HideAspectLines() override {
        log(QStringLiteral("HideAspectLines"));
        if (window_) replaced_.marks->HideAspectLines();
    }
    void ResetPlotCounter() override {
        log(QStringLiteral("ResetPlotCounter"));
        if (window_) replaced_.marks->ResetPlotCounter();
    }
    bool RingAspectsChosen(int ring) const override { return window_ && replaced_.readout->RingAspectsChosen(ring); }

    // The queries: the replaced wheel's answers, or these fields without one.
    std::function<bool(int set, int index)> shown = [](int, int) { return false; };
    std::array<bool, 4> toolbar2{false, true, false, false};
    shellui::WheelBoxes boxes;
    QString formulaText, resultText;
    bool GlyphShown(int set, int index) const override {
        return window_ ? replaced_.readout->GlyphShown(set, index) : shown(set, index);
    }
    QColor GlyphColour(int set, int index) const override {
        return window_ ? replaced_.readout->GlyphColour(set, index) : QColor();
    }
    std::array<bool, 4> Toolbar2Pressed() const override { return window_ ? replaced_.readout->Toolbar2Pressed() : toolbar2; }
    void PressToolbar2(int button) override {
        log(QStringLiteral("PressToolbar2 %1").arg(button));
        if (window_) replaced_.readout->PressToolbar2(button);
        else if (button >= 1 && button <= 3)
            for (int i = 1; i <= 3; ++i) toolbar2[size_t(i)] = i == button;
    }
    int WheelRotation() const override { return window_ ? replaced_.readout->WheelRotation() : 0; }
    shellui::WheelBoxes Boxes() const override { return window_ ? replaced_.readout->Boxes() : boxes; }
    QString FormulaText() const override { return window_ ? replaced_.formulaRow->FormulaText() : formulaText; }
    void SetResultText(const QString& text) override {
        if (window_) replaced_.formulaRow->SetResultText(text);
        else resultText = text;
    }
    void SetManualVisible(bool visible) override {
        log(QStringLiteral("SetManualVisible %1").arg(visible));
        if (window_) replaced_.formulaRow->SetManualVisible(visible);
    }
    const formula::FormulaServices* FormulaServices() const override {
        return window_ ? replaced_.formulaRow->FormulaServices() : &services;
    }
    formula::FormulaServices services;
    // The report: the window's, or without a window the plain text written into it
    // while `reportShown` says there is one.
    bool reportShown = false;
    QString report;
    bool Available() const override { return window_ ? replaced_.report->Available() : reportShown; }
    void Clear() override {
        if (window_) replaced_.report->Clear();
        else report.clear();
    }
    void AppendDocument(const QTextDocument& document) override {
        if (window_) replaced_.report->AppendDocument(document);
        else if (reportShown) report += document.toPlainText();
    }
    void ShowText(const QString& text) override {
        if (window_) replaced_.report->ShowText(text);
        else if (reportShown) report = text;
    }
    void BringForward() override {
        log(QStringLiteral("BringForward"));
        if (window_) replaced_.report->BringForward();
    }

    // The returns' commands go to the wheel this one stands in for (none without it).
    void PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) override {
        if (window_) replaced_.composer->PlotFormulaPointPair(kind, ring, a, b, c, refocus);
    }
    void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) override {
        if (window_) replaced_.composer->PlotPictureOfFactors(kind, a, b, c, ring);
    }
    void GlyphDblClick(int set, int index) override {
        if (window_) replaced_.composer->GlyphDblClick(set, index);
    }
    void GlyphClick(int set, int index) override {
        if (window_) replaced_.composer->GlyphClick(set, index);
    }
    void PlaceAnalysisMarker(engine::Angle position) override {
        if (window_) replaced_.marks->PlaceAnalysisMarker(position);
    }
    void ResetFormulaPoints() override {
        if (window_) replaced_.composer->ResetFormulaPoints();
    }
    void PrimeComposer(int ring, int factor, int variant) override {
        if (window_) replaced_.composer->PrimeComposer(ring, factor, variant);
    }
    void WriteDirectedPair(int factor, bool bothCells) override {
        if (window_) replaced_.composer->WriteDirectedPair(factor, bothCells);
    }
    void ShowRadixFormulaPoint(int factor) override {
        if (window_) replaced_.composer->ShowRadixFormulaPoint(factor);
    }
    void ShowDirectionFormulaPoint(int factor) override {
        if (window_) replaced_.composer->ShowDirectionFormulaPoint(factor);
    }
    void PlaceFormulaGlyph2(int ring) override {
        if (window_) replaced_.composer->PlaceFormulaGlyph2(ring);
    }
    void ActivateGlyph(int index, int set) override {
        if (window_) replaced_.composer->ActivateGlyph(index, set);
    }
    void ActivateFocusedGlyph() override {
        if (window_) replaced_.composer->ActivateFocusedGlyph();
    }
    void SetFocusPoint(int index, int set) override {
        if (window_) replaced_.composer->SetFocusPoint(index, set);
    }
    void PlaceVertexPoint(int ring) override {
        if (window_) replaced_.composer->PlaceVertexPoint(ring);
    }
    void ExplainTransitFormulaPoint(int glyph) override {
        if (window_) replaced_.composer->ExplainTransitFormulaPoint(glyph);
    }
    void FormulaEnter(const QString& text) override {
        if (window_) replaced_.formulaRow->FormulaEnter(text);
    }
    void SetFormulaText(const QString& text) override {
        if (window_) replaced_.formulaRow->SetFormulaText(text);
    }
    void DegreeEnter(const QString& text) override {
        if (window_) replaced_.formulaRow->DegreeEnter(text);
    }
    void SetManualFactors(int a, int b, int c) override {
        if (window_) replaced_.formulaRow->SetManualFactors(a, b, c);
    }
    void SetFormulaFactors(const std::array<int, 5>& cells) override {
        if (window_) replaced_.formulaRow->SetFormulaFactors(cells);
    }
    void SetToolPointMade(const std::array<int, 4>& cells, const QString& record) override {
        if (window_) replaced_.formulaRow->SetToolPointMade(cells, record);
    }
    void PlaceManualPoint(engine::Angle position, const QString& toolTip) override {
        if (window_) replaced_.formulaRow->PlaceManualPoint(position, toolTip);
    }
    void ManualDblClick() override {
        if (window_) replaced_.formulaRow->ManualDblClick();
    }
    void ShowManualPointMeaning() override {
        if (window_) replaced_.formulaRow->ShowManualPointMeaning();
    }
    int DirectedFirstFactor() const override { return window_ ? replaced_.readout->DirectedFirstFactor() : -1; }
    std::pair<int, int> ComposedRadixPair() const override {
        return window_ ? replaced_.readout->ComposedRadixPair() : std::pair<int, int>(-1, -1);
    }

    // The marks, in order, of a wheel that stands in for none.
    QStringList calls;

private:
    void log(const QString& call) {
        if (!window_) calls << call;
    }
    shellui::divAdudozu* window_ = nullptr;
    shellui::WheelRoles replaced_;
    shellui::RingFollower* follower_ = nullptr;
    std::function<void(int)> redraw_;
    Rings rings_ = Rings::Taken;
};

}  // namespace testsupport
