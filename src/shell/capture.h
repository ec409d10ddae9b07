#pragma once
// The capture window's rules that need no window: the five-step undo, the pen
// width box, the colour swatches and where a picture goes on a printed page.
#include <QString>
#include <array>
#include <cstdint>
#include <utility>

namespace shell {

// Undo pictures of the capture window: slot 0 holds the captured picture, slots
// 1..5 the pictures pushed before each drawing step. At five steps the oldest
// slides out, so only the last five steps can be undone.
template <class Picture>
class CaptureUndo {
public:
    static constexpr int kSteps = 5;

    void Reset(const Picture& captured) {
        slots_ = {};
        slots_[0] = captured;
        count_ = 0;
    }
    // The canvas as it was before a drawing step.
    void Push(const Picture& canvas) {
        if (count_ == kSteps) {
            for (int i = 0; i < kSteps; ++i) slots_[size_t(i)] = std::move(slots_[size_t(i + 1)]);
            slots_[kSteps] = canvas;
        } else {
            slots_[size_t(++count_)] = canvas;
        }
    }
    // The picture the canvas goes back to (the newest pushed), or nothing to undo.
    bool Pop(Picture& canvas) {
        if (count_ <= 0) return false;
        canvas = slots_[size_t(count_)];
        --count_;
        return true;
    }
    int Count() const { return count_; }
    bool CanUndo() const { return count_ > 0; }
    const Picture& Slot(int i) const { return slots_[size_t(i < 0 ? 0 : i > kSteps ? kSteps : i)]; }

private:
    std::array<Picture, kSteps + 1> slots_{};
    int count_ = 0;
};

// The width box after a change: empty gives "2", 0 or less "1"; other texts stay.
QString CaptureBrushSizeText(const QString& text);
// The pen width the box stands for (at least 1; "2" for a text that is no number).
int CaptureBrushSize(const QString& text);

// Swatch i (0..10) as red, green, blue; out-of-range indices give blue.
struct Rgb {
    int red = 0, green = 0, blue = 0;
};
Rgb CaptureSwatch(int index);
constexpr int kCaptureSwatches = 11;
// The colour number red + 256 green + 65536 blue of the colour box.
inline int64_t ColourNumber(const Rgb& c) { return c.red + 256 * int64_t(c.green) + 65536 * int64_t(c.blue); }

// Where a picture of width x height pixels goes to stand centred on a page of
// pageWidth x pageHeight (all in one unit): the rounded top-left corner.
struct PagePlace {
    int x = 0, y = 0;
};
PagePlace CentreOnPage(double pageWidth, double pageHeight, double width, double height);

}  // namespace shell
