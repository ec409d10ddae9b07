#pragma once
// The aspect displays' controls on the chart picture:
// - the aspect circle's angle boxes chkAspect(0..9) on their panel PicTemp(3), shown
//   while the aspect circle (layer button 16) is on; a box shows or hides its angles
//   on the circle (wheel::DrawAspectCircle through the redraw's AspectCircleLayer);
// - a click on an aspect line's sign lblAspectSign(i) hides that line and its sign;
// - while layer 15 follows date edits, every edit of a date or time draws the last
//   pressed glyph's aspect lines again (wheel::RedrawGlyphAspects).
#include <QObject>
#include <array>

class QCheckBox;
class QFrame;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
struct ControlMouse;

class AspectCircleControls : public QObject {
    Q_OBJECT
public:
    AspectCircleControls(shellui::divAdudozu& main, ChartPicture& picture);

    QFrame* PicTemp3 = nullptr;
    std::array<QCheckBox*, 10> chkAspect{};

    // A box clicked (or set from code): its angles toggled on the circle. While the
    // panel is hidden nothing changes and the box keeps its former state.
    void chkAspect_Click(int index);
    void lblAspectSign_Click(int i);
    // After an edit of a date or time: the pressed glyph's lines again while layer 15 is on.
    void FollowDateChange();
    // The panel and its boxes as the wheel's state has them (after a layer click).
    void ShowPanelState();
    // The sign under a point in picture units, or -1.
    int AspectSignAt(double x, double y) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    shellui::divAdudozu& main_;
    ChartPicture& picture_;
};

// Made once for a window whose wheel is attached; nullptr without a wheel.
AspectCircleControls* AttachAspectCircleControls(shellui::divAdudozu& main);

}  // namespace wheel
