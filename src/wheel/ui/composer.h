#pragma once
// The main window's side of the drag-and-drop composer: takes the chart picture's
// mouse events for the presses, the hover tool tips and the drops onto the wheel's
// controls (those of the formula row, the special point labels and the formula
// points' mouse excepted), keeps the press record, and runs the composer's rules (wheel/composer.h)
// with the window's services: the formula box (FormulaEnter of the hand-back
// services, then MainWheelLink::FormulaViewChanged), the formula stars, the arc box,
// the ingress search.
//
// The composer's commands to the rest of the window go through WindowComposerActions,
// which finds their owners (the focus, the free-style points, the formula sets, the
// composed and result points) in the window's part table; otherDropped announces the
// drops this composer does not take: onto the formula result glyphs and onto the
// bare picture.
#include "wheel/composer.h"
#include "wheel/ui/glyphevents.h"

#include <QObject>

#include <functional>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

// The composer's commands as the main window carries them out. Each command asks its
// owner when it runs; a command whose owner the window has not attached does nothing.
class WindowComposerActions : public ComposerActions {
public:
    WindowComposerActions(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    void Evaluate(const QString& text) override;
    void EvaluateBox() override;
    QString FormulaText() override;
    void ShowPlanetMeaning(int factor, int ring) override;
    void DblClickGlyph(int set, int index) override;
    void ActivateGlyph(int index, int set) override;
    void ApplySolarArc() override;
    void FindSignIngress(int sign, int factor) override;
    void ShowSeasonChart(int season) override;
    void PlaceFormulaStar(int star, int ring) override;
    void FreestyleEnter(int box, const QString& text) override;
    void LoadManualFormulaByName(const QString& setName, int first) override;
    void FindTransitHit(int radixTarget, int transitFactor) override;
    void FindDayPlanetAtPoint(int factor, engine::Angle target) override;
    void SetFactorsFromFormula(int index, int source) override;
    QString FreestyleText(int point) override;
    engine::Angle FreestyleValue(int point) override;
    engine::Angle EvalQuiet(const QString& text) override;
    QString FreestyleBoxText(int point) override;
    void FreestyleDropped(int point, engine::Angle value) override;
    void ShowFreestyleBox(int point) override;
    void DegreeEnter(const QString& text) override;
    void CalcUserPoint(int slot) override;
    bool MirrorShown() override;
    void ExplainFormulaPoint(int set, int i) override;
    void MirrorFormulaPoint(int ring) override;
    void ShowDailySunAngleChart(int angle) override;
    void SetRadixSunAngleTime(int angle) override;
    void PushFactorToListing(int ring, int factor, int star, engine::Angle position) override;
    void ResetListingPoint() override;
    void Changed() override;

private:
    // The formula view changed (the formula row follows it).
    void formulaShown();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
};

class GlyphComposer : public QObject, public PictureDragTarget {
    Q_OBJECT
public:
    GlyphComposer(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    PressRecord& press() { return press_; }
    ComposerActions& actions() { return *actions_; }
    // Another implementation of the commands in the window's place (a test's
    // recorder); null goes back to the window's own.
    void setActions(ComposerActions* actions) { actions_ = actions ? actions : &own_; }
    ComposerContext context();
    // The transit hit search of a transit glyph right-dragged onto a radix glyph
    // (natal, transit factor); filled by the timing library's attach step, empty
    // (nothing happens) without it.
    std::function<void(int natal, int transit)> TransitHitSearch;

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
    void registerCommands();
    // The index of this window's own free-style glyph a drag carries over the bare
    // picture, else -1.
    int ownFreestyleOverPicture(const ControlMouse& target, const ControlRef& source) const;
    void showReadout();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    PressRecord press_;
    WindowComposerActions own_;
    ComposerActions* actions_ = &own_;
};

// Makes the composer of a window (once); it follows the picture's mouse events.
GlyphComposer* AttachComposer(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

// The composer's shift code of a Qt mouse event: Shift and Ctrl only (1 Shift,
// 2 Ctrl, 3 both); its button code is ButtonMask's.
int ComposerShift(Qt::KeyboardModifiers modifiers);

}  // namespace wheel
