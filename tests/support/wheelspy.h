#pragma once
// A wheel for the window tests: it stands in for the window's wheel (or for none),
// and follows the panel's rings in its place: each ring's redraw goes to the test
// before the ring is computed. Made without a window (a FakeToolContext's wheel) it
// stands in for no wheel: it logs every mark in `calls` and answers the queries from
// its own fields.
#include "shell/ui/divadudozu.h"
#include "shell/ui/ringfollower.h"
#include "shell/ui/wheelcommands.h"

#include <QStringList>
#include <functional>

namespace testsupport {

class WheelSpy : public shellui::WheelCommands, public shellui::RingFollower {
public:
    // What becomes of a ring the test saw: Taken, nothing computed or drawn (a wheel
    // that only records); Computed by the panel, nothing laid out; Drawn, computed and
    // laid out by the wheel this one stands in for.
    enum class Rings { Taken, Computed, Drawn };

    // Takes the window's redraws until destroyed; then the replaced wheel has them again.
    WheelSpy(shellui::divAdudozu& window, std::function<void(int ring)> redraw, Rings rings = Rings::Taken)
        : window_(&window), replaced_(window.wheel()), follower_(window.panel().Follower()),
          redraw_(std::move(redraw)), rings_(rings) {
        window_->SetWheel(this);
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

    // The wheel this one stands in for (null when the window had none).
    shellui::WheelCommands* replaced() const { return replaced_; }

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
        if (replaced_) replaced_->RotateAndRedraw(faceAngle);
    }
    // The marks go to the wheel this one stands in for.
    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override {
        log(QStringLiteral("HighlightGlyph %1 %2 %3 %4").arg(factor).arg(ring).arg(marker).arg(mirror));
        if (replaced_) replaced_->HighlightGlyph(factor, ring, marker, mirror);
    }
    void MarkPicturePoint(engine::Angle position, int marker) override {
        log(QStringLiteral("MarkPicturePoint %1 %2").arg(position).arg(marker));
        if (replaced_) replaced_->MarkPicturePoint(position, marker);
    }
    void MarkPicturePointOnRing(engine::Angle position, int marker, int ring) override {
        log(QStringLiteral("MarkPicturePointOnRing %1 %2 %3").arg(position).arg(marker).arg(ring));
        if (replaced_) replaced_->MarkPicturePointOnRing(position, marker, ring);
    }
    void DrawPictureLine(int line, engine::Angle a, engine::Angle b) override {
        log(QStringLiteral("DrawPictureLine %1 %2 %3").arg(line).arg(a).arg(b));
        if (replaced_) replaced_->DrawPictureLine(line, a, b);
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        log(QStringLiteral("DrawPictureLineOnRing %1 %2 %3 %4").arg(line).arg(a).arg(b).arg(ring));
        if (replaced_) replaced_->DrawPictureLineOnRing(line, a, b, ring);
    }
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        log(QStringLiteral("DrawAspectLine %1 %2 %3 %4 %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect));
        if (replaced_) replaced_->DrawAspectLine(line, a, b, ring, aspect);
    }
    void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        log(QStringLiteral("DrawAspectLineRings %1 %2 %3 %4 %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect));
        if (replaced_) replaced_->DrawAspectLineRings(line, a, b, ring, aspect);
    }
    void SetAspectSignTip(int line, const QString& tip) override {
        if (replaced_) replaced_->SetAspectSignTip(line, tip);
    }
    void HideMarkers() override {
        log(QStringLiteral("HideMarkers"));
        if (replaced_) replaced_->HideMarkers();
    }
    void HideAspectMarks() override {
        log(QStringLiteral("HideAspectMarks"));
        if (replaced_) replaced_->HideAspectMarks();
    }
    void DrawWheelAspects(int ringA, int last, int ringB, int factor) override {
        log(QStringLiteral("DrawWheelAspects %1 %2 %3 %4").arg(ringA).arg(last).arg(ringB).arg(factor));
        if (replaced_) replaced_->DrawWheelAspects(ringA, last, ringB, factor);
    }
    void HideAspectLines() override {
        log(QStringLiteral("HideAspectLines"));
        if (replaced_) replaced_->HideAspectLines();
    }
    void ResetPlotCounter() override {
        log(QStringLiteral("ResetPlotCounter"));
        if (replaced_) replaced_->ResetPlotCounter();
    }
    bool RingAspectsChosen(int ring) const override { return replaced_ && replaced_->RingAspectsChosen(ring); }

    // The queries: the replaced wheel's answers, or these fields without one.
    std::function<bool(int set, int index)> shown = [](int, int) { return false; };
    std::array<bool, 4> toolbar2{false, true, false, false};
    shellui::WheelBoxes boxes;
    QString formulaText, resultText;
    bool GlyphShown(int set, int index) const override {
        return replaced_ ? replaced_->GlyphShown(set, index) : shown(set, index);
    }
    QColor GlyphColour(int set, int index) const override {
        return replaced_ ? replaced_->GlyphColour(set, index) : QColor();
    }
    std::array<bool, 4> Toolbar2Pressed() const override { return replaced_ ? replaced_->Toolbar2Pressed() : toolbar2; }
    void PressToolbar2(int button) override {
        log(QStringLiteral("PressToolbar2 %1").arg(button));
        if (replaced_) replaced_->PressToolbar2(button);
        else if (button >= 1 && button <= 3)
            for (int i = 1; i <= 3; ++i) toolbar2[size_t(i)] = i == button;
    }
    int WheelRotation() const override { return replaced_ ? replaced_->WheelRotation() : 0; }
    shellui::WheelBoxes Boxes() const override { return replaced_ ? replaced_->Boxes() : boxes; }
    QString FormulaText() const override { return replaced_ ? replaced_->FormulaText() : formulaText; }
    void SetResultText(const QString& text) override {
        if (replaced_) replaced_->SetResultText(text);
        else resultText = text;
    }
    void SetManualVisible(bool visible) override {
        log(QStringLiteral("SetManualVisible %1").arg(visible));
        if (replaced_) replaced_->SetManualVisible(visible);
    }
    const formula::FormulaServices* FormulaServices() const override {
        return replaced_ ? replaced_->FormulaServices() : &services;
    }
    formula::FormulaServices services;
    QTextEdit* pane = nullptr;
    QTextEdit* ReportPane() const override { return replaced_ ? replaced_->ReportPane() : pane; }
    void ShowReportPage() override {
        log(QStringLiteral("ShowReportPage"));
        if (replaced_) replaced_->ShowReportPage();
    }

    // The returns' commands go to the wheel this one stands in for (none without it).
    void PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) override {
        if (replaced_) replaced_->PlotFormulaPointPair(kind, ring, a, b, c, refocus);
    }
    void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) override {
        if (replaced_) replaced_->PlotPictureOfFactors(kind, a, b, c, ring);
    }
    void GlyphDblClick(const QString& array, int index) override {
        if (replaced_) replaced_->GlyphDblClick(array, index);
    }
    void GlyphClick(const QString& array, int index) override {
        if (replaced_) replaced_->GlyphClick(array, index);
    }
    void PlaceAnalysisMarker(engine::Angle position) override {
        if (replaced_) replaced_->PlaceAnalysisMarker(position);
    }
    void ResetFormulaPoints() override {
        if (replaced_) replaced_->ResetFormulaPoints();
    }
    void PrimeComposer(int ring, int factor, int variant) override {
        if (replaced_) replaced_->PrimeComposer(ring, factor, variant);
    }
    void WriteDirectedPair(int factor, bool bothCells) override {
        if (replaced_) replaced_->WriteDirectedPair(factor, bothCells);
    }
    void ShowRadixFormulaPoint(int factor) override {
        if (replaced_) replaced_->ShowRadixFormulaPoint(factor);
    }
    void ShowDirectionFormulaPoint(int factor) override {
        if (replaced_) replaced_->ShowDirectionFormulaPoint(factor);
    }
    void PlaceFormulaGlyph2(int ring) override {
        if (replaced_) replaced_->PlaceFormulaGlyph2(ring);
    }
    void ActivateGlyph(int index, int set) override {
        if (replaced_) replaced_->ActivateGlyph(index, set);
    }
    void ActivateFocusedGlyph() override {
        if (replaced_) replaced_->ActivateFocusedGlyph();
    }
    void SetFocusPoint(int index, int set) override {
        if (replaced_) replaced_->SetFocusPoint(index, set);
    }
    void PlaceVertexPoint(int ring) override {
        if (replaced_) replaced_->PlaceVertexPoint(ring);
    }
    void ExplainTransitFormulaPoint(int glyph) override {
        if (replaced_) replaced_->ExplainTransitFormulaPoint(glyph);
    }
    void FormulaEnter(const QString& text) override {
        if (replaced_) replaced_->FormulaEnter(text);
    }
    void SetFormulaText(const QString& text) override {
        if (replaced_) replaced_->SetFormulaText(text);
    }
    void DegreeEnter(const QString& text) override {
        if (replaced_) replaced_->DegreeEnter(text);
    }
    void SetManualFactors(int a, int b, int c) override {
        if (replaced_) replaced_->SetManualFactors(a, b, c);
    }
    void SetFormulaFactors(const std::array<int, 5>& cells) override {
        if (replaced_) replaced_->SetFormulaFactors(cells);
    }
    void SetToolPointMade(const std::array<int, 4>& cells, const QString& record) override {
        if (replaced_) replaced_->SetToolPointMade(cells, record);
    }
    void PlaceManualPoint(engine::Angle position, const QString& toolTip) override {
        if (replaced_) replaced_->PlaceManualPoint(position, toolTip);
    }
    void ManualDblClick() override {
        if (replaced_) replaced_->ManualDblClick();
    }
    void ShowManualPointMeaning() override {
        if (replaced_) replaced_->ShowManualPointMeaning();
    }
    int DirectedFirstFactor() const override { return replaced_ ? replaced_->DirectedFirstFactor() : -1; }
    std::pair<int, int> ComposedRadixPair() const override {
        return replaced_ ? replaced_->ComposedRadixPair() : std::pair<int, int>(-1, -1);
    }

    // The marks, in order, of a wheel that stands in for none.
    QStringList calls;

private:
    void log(const QString& call) {
        if (!window_) calls << call;
    }
    shellui::divAdudozu* window_ = nullptr;
    shellui::WheelCommands* replaced_ = nullptr;
    shellui::RingFollower* follower_ = nullptr;
    std::function<void(int)> redraw_;
    Rings rings_ = Rings::Taken;
};

}  // namespace testsupport
