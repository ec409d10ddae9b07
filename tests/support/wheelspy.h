#pragma once
// A wheel for the window tests: it stands in for the window's wheel (or for none),
// and follows the panel's rings in its place: each ring's redraw goes to the test
// before the ring is computed.
#include "shell/ui/divadudozu.h"
#include "shell/ui/ringfollower.h"
#include "shell/ui/wheelcommands.h"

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
        : window_(window), replaced_(window.wheel()), follower_(window.panel().Follower()),
          redraw_(std::move(redraw)), rings_(rings) {
        window_.SetWheel(this);
        window_.panel().SetFollower(this);
    }
    ~WheelSpy() override {
        window_.SetWheel(replaced_);
        window_.panel().SetFollower(follower_);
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
    void RedrawRing(int ring) override { window_.entry().RedrawRing(ring); }
    void RotateAndRedraw(double faceAngle) override {
        if (replaced_) replaced_->RotateAndRedraw(faceAngle);
    }
    // The marks go to the wheel this one stands in for.
    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override {
        if (replaced_) replaced_->HighlightGlyph(factor, ring, marker, mirror);
    }
    void MarkPicturePoint(engine::Angle position, int marker) override {
        if (replaced_) replaced_->MarkPicturePoint(position, marker);
    }
    void MarkPicturePointOnRing(engine::Angle position, int marker, int ring) override {
        if (replaced_) replaced_->MarkPicturePointOnRing(position, marker, ring);
    }
    void DrawPictureLine(int line, engine::Angle a, engine::Angle b) override {
        if (replaced_) replaced_->DrawPictureLine(line, a, b);
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        if (replaced_) replaced_->DrawPictureLineOnRing(line, a, b, ring);
    }
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        if (replaced_) replaced_->DrawAspectLine(line, a, b, ring, aspect);
    }
    void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        if (replaced_) replaced_->DrawAspectLineRings(line, a, b, ring, aspect);
    }
    void SetAspectSignTip(int line, const QString& tip) override {
        if (replaced_) replaced_->SetAspectSignTip(line, tip);
    }
    void HideMarkers() override {
        if (replaced_) replaced_->HideMarkers();
    }
    void HideAspectMarks() override {
        if (replaced_) replaced_->HideAspectMarks();
    }
    void DrawWheelAspects(int ringA, int last, int ringB, int factor) override {
        if (replaced_) replaced_->DrawWheelAspects(ringA, last, ringB, factor);
    }
    void HideAspectLines() override {
        if (replaced_) replaced_->HideAspectLines();
    }
    void ResetPlotCounter() override {
        if (replaced_) replaced_->ResetPlotCounter();
    }
    bool RingAspectsChosen(int ring) const override { return replaced_ && replaced_->RingAspectsChosen(ring); }

private:
    shellui::divAdudozu& window_;
    shellui::WheelCommands* replaced_;
    shellui::RingFollower* follower_;
    std::function<void(int)> redraw_;
    Rings rings_;
};

}  // namespace testsupport
