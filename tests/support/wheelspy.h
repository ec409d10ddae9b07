#pragma once
// A wheel for the window tests: it stands in for the window's wheel (or for none)
// and hands each redraw to the test, which may pass it on to the wheel it replaced.
#include "shell/ui/divadudozu.h"
#include "shell/ui/wheelcommands.h"

#include <functional>

namespace testsupport {

class WheelSpy : public shellui::WheelCommands {
public:
    // Takes the window's redraws until destroyed; then the replaced wheel has them again.
    WheelSpy(shellui::divAdudozu& window, std::function<void(int ring)> redraw)
        : window_(window), replaced_(window.wheel()), redraw_(std::move(redraw)) {
        window_.SetWheel(this);
    }
    ~WheelSpy() override { window_.SetWheel(replaced_); }
    WheelSpy(const WheelSpy&) = delete;
    WheelSpy& operator=(const WheelSpy&) = delete;

    // The wheel this one stands in for (null when the window had none).
    shellui::WheelCommands* replaced() const { return replaced_; }

    void RedrawRing(int ring) override { redraw_(ring); }
    void RotateAndRedraw(double faceAngle) override {
        if (replaced_) replaced_->RotateAndRedraw(faceAngle);
    }

private:
    shellui::divAdudozu& window_;
    shellui::WheelCommands* replaced_;
    std::function<void(int)> redraw_;
};

}  // namespace testsupport
