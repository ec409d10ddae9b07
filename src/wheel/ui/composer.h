#pragma once
// The main window's side of the drag-and-drop composer: takes the chart picture's
// mouse events for the presses, the hover tool tips and the drops onto the wheel's
// controls (those of the formula row, the special point labels and the formula
// points' mouse excepted), keeps the press record, and runs the composer's rules (wheel/composer.h)
// with the window's services: the formula box (FormulaEnter of the hand-back
// services, then MainWheelLink::FormulaViewChanged), the formula stars, the arc box,
// the ingress search.
//
// Other owners plug in through actions() (ShowPlanetMeaning, DblClickGlyph,
// ActivateGlyph, the free-style boxes, SetFactorsFromFormula, ShowSeasonChart ...)
// and through otherDropped, announced for the drops this composer does not take:
// onto the formula result glyphs and onto the bare picture.
#include "wheel/composer.h"
#include "wheel/ui/glyphevents.h"

#include <QObject>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

class GlyphComposer : public QObject, public PictureDragTarget {
    Q_OBJECT
public:
    GlyphComposer(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    PressRecord& press() { return press_; }
    ComposerActions& actions() { return actions_; }
    ComposerContext context();

    // The picture's events as this composer handles them.
    void MouseDown(const ControlMouse& m);
    void MouseMove(const ControlMouse& m);
    void DragDrop(const ControlMouse& target, const ControlRef& source);
    // A free-style glyph of this window carried over the bare picture (the readout,
    // the parking past the right margin). True when it was dropped there.
    bool DragOver(const ControlMouse& target, const ControlRef& source) override;
    // The double-click of a sign image (imgZodiac 0..11). The owner of the picture's
    // double-clicks calls it for the control "imgZodiac".
    void ZodiacDblClick(int i);

    // The aspect lines of a middle press: a factor glyph against the shown rings,
    // a user, axis or formula point from its longitude.
    void ShowPressAspects(int set, int index);

    // The shortcut menu: the last ingress search again for the following sign
    // (nothing before the first search); the MC, AS and MO glyphs hidden in every
    // ring while the radix MC and AS show, else shown in the rings on show, then
    // the focused glyph activated again.
    void NextSignIngress();
    void ToggleMcAsMo();

signals:
    // A drop this composer leaves to others (the formula result glyphs, other drops
    // on the bare picture "picStar").
    void otherDropped(const wheel::ControlMouse& target, const wheel::ControlRef& source);

private:
    void bindActions();
    void registerCommands();
    // The index of this window's own free-style glyph a drag carries over the bare
    // picture, else -1.
    int ownFreestyleOverPicture(const ControlMouse& target, const ControlRef& source) const;
    void showReadout();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    PressRecord press_;
    ComposerActions actions_;
};

// Makes the composer of a window (once); it follows the picture's mouse events.
GlyphComposer* AttachComposer(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

// The composer's shift code of a Qt mouse event: Shift and Ctrl only (1 Shift,
// 2 Ctrl, 3 both); its button code is ButtonMask's.
int ComposerShift(Qt::KeyboardModifiers modifiers);

}  // namespace wheel
