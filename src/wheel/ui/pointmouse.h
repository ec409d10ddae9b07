#pragma once
// The main window's side of the mouse on the formula result points (rules in
// wheel/pointmouse.h): the presses and hovers of imgStarUra, imgStarUraT,
// imgStarUraV, imgStarUraVR, of the reflected twins imgStarUraM, imgStarUraTM,
// imgStarUraVM and of the directed labels imgStarUraV2, the drops onto the result
// points (those the composer leaves to others: GlyphComposer::otherDropped), and the name labels
// lblShowStarUraR(0..2), lblShowStarUraT(0..2), lblShowStarUraV(0..2),
// lblShowStarUraVR(0..1) over the picture.
//
// The explanations of the points are another owner's: actions().Explain stays empty
// (and a drop that would explain composes nothing) until that owner fills it.
#include "wheel/pointmouse.h"
#include "wheel/ui/glyphevents.h"

#include <QObject>
#include <array>

class QLabel;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class GlyphComposer;
class MainWheelLink;

class FormulaPointMouse : public QObject {
    Q_OBJECT
public:
    FormulaPointMouse(shellui::divAdudozu& main, ChartPicture& picture, GlyphComposer& composer, MainWheelLink& link);

    PointMouseState& state() { return state_; }
    PointMouseActions& actions() { return actions_; }

    // The handlers the picture's hooks reach for the sets above.
    void MouseDown(const ControlMouse& m);
    void MouseMove(const ControlMouse& m);
    void DragDrop(const ControlMouse& target, const ControlRef& source);

    // The name label widgets, for the window's tests: row 0 R, 1 T, 2 V, 3 VR.
    QLabel* NameLabel(int row, int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncNameLabels();

    ChartPicture& picture_;
    GlyphComposer& composer_;
    MainWheelLink& link_;
    PointMouseState state_;
    PointMouseActions actions_;
    std::array<std::array<QLabel*, 3>, 4> labels_{};
};

// Made once per window after the composer; takes the picture's MouseDown and
// MouseMove for the result sets and the composer's otherDropped for the result points.
FormulaPointMouse* AttachFormulaPointMouse(shellui::divAdudozu& main, ChartPicture& picture, GlyphComposer& composer,
                                           MainWheelLink& link);

}  // namespace wheel
