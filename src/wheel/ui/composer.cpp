/*
 * Turns presses, moves, drags and drops on the wheel's glyphs into chart and formula work. The
 * picture's signals reach GlyphComposer, which hands the glyph routines a ComposerContext of
 * chart, view, wheel, formula and press state. Those routines reach the rest of the window through
 * WindowComposerActions, which forwards to parts such as the focus, the free-style points and the
 * formula result points. Where such a part is looked up and not found, the request is dropped or a
 * fallback value returned. A press reports its outcome back, and GlyphComposer itself hides,
 * circles, draws lines or starts the drag.
 */
#include "wheel/ui/composer.h"

#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/directions.h"
#include "formula/freestyle.h"
#include "formula/notation.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/foundmoments.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/transitmenu.h"
#include "wheel/aspectlines.h"
#include "wheel/glyphplace.h"
#include "wheel/plot.h"
#include "wheel/pointmouse.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composedpoints.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formularesult.h"
#include "wheel/ui/formulasets.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/pointmouse.h"
#include "wheel/ui/wheelattach.h"

namespace wheel {

// Keeps only the Shift and Ctrl bits, so another held modifier such as Alt does not change what a
// press or drop means.
int ComposerShift(Qt::KeyboardModifiers modifiers) { return ShiftState(modifiers) & (kShiftKey | kCtrlKey); }

GlyphComposer::GlyphComposer(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : QObject(&main), main_(main), picture_(picture), link_(link), own_(main, picture, link) {
    setObjectName(QStringLiteral("GlyphComposer"));
    // The presses and moves of the glyphs, but those of the formula points' mouse;
    // the drops, but onto the formula row's manual point and the special point
    // labels, which take their own.
    connect(&picture, &ChartPicture::controlPressed, this, [this](const ControlMouse& m) {
        if (!IsPointMouseSet(m.set)) MouseDown(m);
    });
    connect(&picture, &ChartPicture::controlMoved, this, [this](const ControlMouse& m) {
        if (!IsPointMouseSet(m.set)) MouseMove(m);
    });
    connect(&picture, &ChartPicture::controlDropped, this, [this](const ControlMouse& target, const ControlRef& source) {
        if (target.set != SetManual && target.set != SetStarLabel) DragDrop(target, source);
    });
    picture.setDragTarget(this);
    registerCommands();
}

// The shortcut menu's next-sign search and its MC, AS and MO toggle.
void GlyphComposer::registerCommands() {
    // The commands capture no composer: each one finds it in the window handed over when the
    // command runs, so the same registration works for whichever window the menu belongs to.
    auto composer = [](shellui::divAdudozu& m) { return m.part<wheel::GlyphComposer>(); };
    shellui::MenuCommands().Register({shell::commands::kNextSignIngress,
                                      [composer](shellui::divAdudozu& m) {
                                          if (GlyphComposer* c = composer(m)) c->NextSignIngress();
                                      },
                                      [composer](shellui::divAdudozu& m) {
                                          // Greyed until a first ingress search.
                                          const std::array<int, 2>& last = m.view().LastIngressArgs;
                                          return composer(m) != nullptr && (last[0] != 0 || last[1] != 0);
                                      }});
    shellui::MenuCommands().Register({shell::commands::kToggleMcAsMo,
                                      [composer](shellui::divAdudozu& m) {
                                          if (GlyphComposer* c = composer(m)) c->ToggleMcAsMo();
                                      },
                                      [composer](shellui::divAdudozu& m) { return composer(m) != nullptr; }});
}

void GlyphComposer::NextSignIngress() {
    std::array<int, 2>& last = main_.view().LastIngressArgs;
    // Nothing before the first ingress search.
    if (last[0] == 0 && last[1] == 0) return;
    // Signs run 0 to 11, so after 11 comes (11 + 1) % 12 = 0. As last refers to the view's own
    // pair, the step is stored before the search, and the next command goes on from there.
    last[0] = (last[0] + 1) % 12;
    actions_->FindSignIngress(last[0], last[1]);
    picture_.update();
}

void GlyphComposer::ToggleMcAsMo() {
    WheelContext c = picture_.context();
    static constexpr int kFactors[3] = {engine::MC, engine::AS, engine::MO};
    // The radix MC and AS alone decide the direction. With MC shown and AS hidden, hide is false,
    // so the factors are shown again; the Moon's own state is not asked.
    const bool hide = GlyphShown(c.view, c.w, SetR, engine::MC) && GlyphShown(c.view, c.w, SetR, engine::AS);
    // The set number also serves as the ring number for RingShown. Hiding goes through all three
    // rings, on show or not, so a ring shown later does not bring these glyphs back by itself.
    for (int set : {int(SetR), int(SetT), int(SetV)}) {
        // Shown again only in the rings that are on show.
        if (!hide && !engine::RingShown(c.view, set)) continue;
        for (int f : kFactors) SetGlyphShown(c.view, c.w, set, f, !hide);
    }
    // Glyphs 4 to 6 of the transit set are the progressed AS, Moon and MC (see ShowPressAspects);
    // they go with the toggle, but come back only while the transit ring is on show.
    if (hide || engine::RingShown(c.view, 1))
        for (int i = 4; i <= 6; ++i) SetGlyphShown(c.view, c.w, SetUraT, i, !hide);
    // FocusPoint holds the index first and the set second, as ActivateGlyph takes them. The
    // focused glyph is activated again only after the visibility has changed.
    actions_->ActivateGlyph(c.w.FocusPoint[0], c.w.FocusPoint[1]);
    picture_.update();
}

// Gives the slot of a free-style point dragged over the bare picture, or -1. The window name is
// compared as well, so a point dragged in from another window is not taken for the same slot here.
int GlyphComposer::ownFreestyleOverPicture(const ControlMouse& target, const ControlRef& source) const {
    const bool bare = target.set < 0 && target.control == QLatin1String("picStar");
    const bool own = source.window == main_.objectName() && source.control == QLatin1String("imgStarFreestyle");
    return bare && own && source.index >= 0 && source.index < formula::kFreestyleSlots ? source.index : -1;
}

void GlyphComposer::showReadout() {
    if (DialControls* dial = main_.part<wheel::DialControls>()) dial->shown();
    picture_.update();
}

bool GlyphComposer::DragOver(const ControlMouse& target, const ControlRef& source) {
    const int i = ownFreestyleOverPicture(target, source);
    if (i < 0) return false;
    // The point is handled while the drag is still under way, and the readout follows each step,
    // whether or not the routine reports the point as parked.
    const bool parked = FreestyleDragOver(context(), *actions_, i, target.pos.x(), target.pos.y());
    showReadout();
    return parked;
}

// Made anew for each gesture. The press record is the composer's own member, so what one gesture
// leaves in press_ is there for the next, as a drop needs the data of its press.
ComposerContext GlyphComposer::context() {
    WheelContext c = picture_.context();
    return {c.chart, c.view, c.w, link_.formulaState, link_.formulaView, press_, main_.objectName(), 0};
}

WindowComposerActions::WindowComposerActions(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : main_(main), picture_(picture), link_(link) {}

void WindowComposerActions::formulaShown() {
    if (link_.FormulaViewChanged) link_.FormulaViewChanged();
}

// To evaluate a text is to write it into the formula box and run its Enter.
void WindowComposerActions::Evaluate(const QString& text) {
    link_.FormulaEnter(text);
    formulaShown();
}

// Runs Enter on whatever the formula box holds now, so a caller that has changed the box text uses
// this instead of passing the text again.
void WindowComposerActions::EvaluateBox() {
    link_.FormulaEnter(link_.formulaView.txtFormula);
    formulaShown();
}

QString WindowComposerActions::FormulaText() { return link_.formulaView.txtFormula; }

// The meanings and double-clicks of the glyphs are the focus's.
void WindowComposerActions::ShowPlanetMeaning(int factor, int ring) {
    if (FocusControls* focus = main_.findPart<wheel::FocusControls>()) focus->ShowPlanetMeaning(factor, ring);
}

void WindowComposerActions::DblClickGlyph(int set, int index) {
    FocusControls* focus = main_.findPart<wheel::FocusControls>();
    if (!focus) return;
    // A left double-click is made up for the focus code. Only set, index and button are filled in;
    // position and modifiers keep their defaults, so the handler sees no place and no held keys.
    ControlMouse m;
    m.set = set;
    m.index = index;
    m.button = Qt::LeftButton;
    focus->DblClick(m);
}

// The index comes first and the set second, the reverse of DblClickGlyph; both are plain ints, so
// the compiler does not notice a swap.
void WindowComposerActions::ActivateGlyph(int index, int set) { link_.ActivateGlyph(index, set); }

// The arc aimed or measured between two points goes through this window's arc box,
// as if typed there and entered.
void WindowComposerActions::ApplySolarArc() { main_.entry().EnterSolarArc(main_.view().txtSolarArc); }

void WindowComposerActions::FindSignIngress(int sign, int factor) {
    // The search result is not tested here: ApplyIngress takes it as it is, and its answer decides
    // whether the menu items are refreshed. It can also ask for a season chart through the
    // callback.
    const engine::IngressFound found = engine::FindSignIngress(main_.state(), main_.view(), sign, factor);
    const bool moved = shellui::ApplyIngress(main_.entry(), main_.view(), found, sign, factor,
                                             [this](int season) { ShowSeasonChart(season); });
    // The shortcut menu's next-sign item follows the search just made.
    if (moved)
        if (shellui::MainMenus* menus = main_.part<shellui::MainMenus>()) menus->RefreshItems();
}

// The season charts of the transit year are the transit menu's routines (a Sun pair
// dropped on a cardinal label, the Sun's ingress into a cardinal sign).
void WindowComposerActions::ShowSeasonChart(int season) {
    main_.RunChartMoment(shellui::ChartMomentRoutines::SeasonChart, season);
    picture_.update();
}

void WindowComposerActions::PlaceFormulaStar(int star, int ring) {
    // The service is a callback that may be empty. The repaint and the formula notice follow in
    // either case.
    if (const auto& place = picture_.redraw().services.PlaceFormulaStar) place(star, ring);
    picture_.update();
    formulaShown();
}

// The free-style points: their boxes, texts and values, and the formula sets they load.
void WindowComposerActions::FreestyleEnter(int box, const QString& text) {
    FreestylePoints* freestyle = main_.findPart<wheel::FreestylePoints>();
    if (!freestyle) return;
    // The text has to be in the box before the key is sent, because the key handler is given only
    // the box number and the key.
    freestyle->SetBoxText(box, text);
    // 13 is the carriage return, so the handler runs as if Enter had been typed in the box.
    int key = 13;
    freestyle->txtFreeStyle_KeyPress(box, key);
}

void WindowComposerActions::LoadManualFormulaByName(const QString& setName, int first) {
    if (FreestylePoints* freestyle = main_.findPart<wheel::FreestylePoints>())
        freestyle->LoadManualFormulaByName(setName, first);
}

// The search is the timing library's (GlyphComposer::TransitHitSearch).
void WindowComposerActions::FindTransitHit(int radixTarget, int transitFactor) {
    // TransitHitSearch is a hook on the composer; until it is filled the request is dropped
    // without a message.
    if (GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>(); composer && composer->TransitHitSearch)
        composer->TransitHitSearch(radixTarget, transitFactor);
}

// The year of life in which the solar arc carries a directed factor onto a point:
// the transit year moves there, with the transit picker's change.
void WindowComposerActions::FindDayPlanetAtPoint(int factor, engine::Angle target) {
    engine::ChartView& view = main_.view();
    // The view's picker serials of rings 0 and 1 are brought up to the dates in the entry first,
    // because the search is given the view and not the entry. A ring without a valid date keeps
    // its old serial.
    for (int ring = 0; ring < 2; ++ring)
        if (const QDate date = main_.entry().RingDate(ring); date.isValid())
            view.DTPicker[size_t(ring)] = engine::PickerSerial(date);
    const engine::FoundMoment found = engine::FindDayPlanetAtPoint(main_.state(), view, factor, target);
    shellui::ApplyTransitDate(main_.entry(), found);
}

void WindowComposerActions::SetFactorsFromFormula(int index, int source) {
    if (ComposedPoints* composed = main_.findPart<wheel::ComposedPoints>()) composed->SetFactorsFromFormula(index, source);
}

QString WindowComposerActions::FreestyleText(int point) {
    const FreestylePoints* freestyle = main_.findPart<wheel::FreestylePoints>();
    // A point outside the slots gives an empty text, like a window without free-style points, so
    // callers need no range check of their own.
    return freestyle && point >= 0 && point < formula::kFreestyleSlots ? freestyle->state.FreestyleTexts[size_t(point)]
                                                                        : QString();
}

engine::Angle WindowComposerActions::FreestyleValue(int point) {
    const FreestylePoints* freestyle = main_.findPart<wheel::FreestylePoints>();
    if (!freestyle) return 0;
    return point >= 0 && point < formula::kFreestyleSlots ? freestyle->state.FreestyleValues[size_t(point)]
                                                           : formula::kNoValue;
}

// A dragged free-style point's text evaluated without a message (-999 when it cannot
// be read).
engine::Angle WindowComposerActions::EvalQuiet(const QString& text) {
    return formula::EvalFormulaTextQuiet(link_.formulaEnv(), text);
}

QString WindowComposerActions::FreestyleBoxText(int point) {
    FreestylePoints* freestyle = main_.findPart<wheel::FreestylePoints>();
    return freestyle ? freestyle->BoxText(point) : QString();
}

void WindowComposerActions::FreestyleDropped(int point, engine::Angle value) {
    FreestylePoints* freestyle = main_.findPart<wheel::FreestylePoints>();
    if (!freestyle || point < 0 || point >= formula::kFreestyleSlots) return;
    freestyle->state.FreestyleValues[size_t(point)] = value;
    // A dropped point stands at a value and no longer at a formula's result, so the old text is
    // cleared; left in place, it would describe a position the point has left.
    freestyle->state.FreestyleTexts[size_t(point)].clear();
}

void WindowComposerActions::ShowFreestyleBox(int point) {
    if (FreestylePoints* freestyle = main_.findPart<wheel::FreestylePoints>()) freestyle->OpenBox(point);
}

void WindowComposerActions::DegreeEnter(const QString& text) {
    link_.DegreeEnter(text);
    formulaShown();
}

void WindowComposerActions::CalcUserPoint(int slot) {
    // The calculation is a service of the redraw and may not be filled; then nothing is done for
    // the slot.
    if (const auto& calc = picture_.redraw().services.CalcUserPoint) calc(slot);
}

bool WindowComposerActions::MirrorShown() { return main_.view().CheckMirror; }

// The formula result points explain themselves and place their reflected twins.
void WindowComposerActions::ExplainFormulaPoint(int set, int i) {
    if (FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>()) points->Explain(set, i);
}

// The twin of the result glyph pressed last in that ring (the point mouse keeps it).
void WindowComposerActions::MirrorFormulaPoint(int ring) {
    FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>();
    FormulaPointMouse* mouse = main_.findPart<wheel::FormulaPointMouse>();
    // The ring indexes PressedFormulaPoint below, so it is checked along with the two parts.
    if (!points || !mouse || ring < 0 || ring > 2) return;
    points->PlaceMirror(ring, mouse->state().PressedFormulaPoint[size_t(ring)]);
}

void WindowComposerActions::ShowDailySunAngleChart(int angle) {
    // Any angle other than 1 is taken as 2, so 3 shows the chart of angle 2.
    shellui::ShowDailySunAngleChart(main_, angle == 1 ? 1 : 2);
}

void WindowComposerActions::SetRadixSunAngleTime(int angle) {
    // Unlike the daily chart above, an angle other than 1 or 2 is ignored here, so no stray value
    // changes the radix time.
    if (angle == 1 || angle == 2) shellui::SetRadixSunAngleTime(main_, angle);
}

// The listing window's point goes through the result points' push (filled by the
// listing's library; empty while it is not attached).
void WindowComposerActions::PushFactorToListing(int ring, int factor, int star, engine::Angle position) {
    if (FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>())
        points->PushFactor(ring, factor, star, position);
}

void WindowComposerActions::ResetListingPoint() {
    // Both the part and its hook are tested, since the result points can be there while
    // MidpointReset is still empty.
    if (FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>(); points && points->MidpointReset)
        points->MidpointReset();
}

void WindowComposerActions::Changed() { picture_.update(); }

void GlyphComposer::MouseDown(const ControlMouse& m) {
    // A negative set stands for a control that is no glyph, such as the bare picture; there is
    // nothing to press on it.
    if (m.set < 0) return;
    const PressOutcome out =
        GlyphPress(context(), *actions_, m.set, m.index, ButtonMask(m.button), ComposerShift(m.modifiers));
    WheelContext c = picture_.context();
    if (out.hide) SetGlyphShown(c.view, c.w, m.set, m.index, false);
    if (out.circleColour >= 0)
        if (const Item* glyph = GlyphItem(c.w, m.set, m.index)) CircleImage(c, *glyph, out.circleColour);
    if (out.aspectLines) ShowPressAspects(m.set, m.index);
    if (out.startDrag) {
        // The drag begins last, when the hiding, the circle and the aspect lines are already done.
        // The reference names the pressed glyph, and the outcome adds the kind and text that
        // travel with it.
        ControlRef ref = picture_.RefOf(m);
        if (m.set == SetManual) ref.index = -1;   // the manual point is no array
        ref.kind = out.dragKind;
        ref.text = out.dragText;
        picture_.BeginDrag(ref);
    }
    picture_.update();
}

void GlyphComposer::ShowPressAspects(int set, int i) {
    WheelContext c = picture_.context();
    if (set == SetR || set == SetT || set == SetV) {
        ShowPressedGlyphAspects(c, set, i);
        return;
    }
    const formula::FormulaState& f = link_.formulaState;
    // -1 means no position. A set without a branch below, or an index outside its range, keeps it
    // and draws no lines.
    engine::Angle value = -1;
    int ring = 0;
    if (set == SetO) {
        // Glyphs 18 to 20 of this set take their positions from the chart as numbers 0 to 2, so
        // glyph 19 asks for 1. The other indexes read the user points, within the array's size.
        if (i >= 18 && i <= 20) value = VertexGlyphPosition(c.chart, i - 18);
        else if (i >= 0 && i < int(f.UserPointPositions.size())) value = f.UserPointPositions[size_t(i)];
    } else if (set == SetUra || set == SetUraT || set == SetUraV) {
        ring = set == SetUra ? 0 : set == SetUraT ? 1 : 2;
        if (set == SetUraT && i >= 3 && i <= 6) {
            // The order must match glyphs 3 to 6: glyph 5, for example, takes derived[2], the
            // progressed Moon. These positions come from the chart, while glyphs 0 to 2 take
            // theirs from the formula state.
            const engine::Angle derived[4] = {c.chart.SolarDayArc, c.chart.ProgressedAS, c.chart.ProgressedMoon,
                                              c.chart.ProgressedMC};
            value = derived[i - 3];
        } else if (i >= 0 && i <= 2) {
            value = f.ComposedPointValues[size_t(ring)][size_t(i)][2];
        }
    } else if (set == SetUraVR && i >= 0 && i <= 2) {
        // Cross-ring midpoints use ring 2 for their lines whichever rings they join.
        ring = 2;
        value = f.CrossMidpointValues[size_t(i)][2];
    }
    // A negative value draws nothing. The remainder brings a sum past the circle back into it: a
    // full circle plus 10 units is drawn at 10.
    if (value >= 0) ShowPressedPointAspects(c, ring, value % engine::kFullCircle);
}

void GlyphComposer::MouseMove(const ControlMouse& m) {
    if (m.set < 0) return;
    Item* glyph = GlyphItem(picture_.wheelState(), m.set, m.index);
    if (!glyph) return;
    // The hover routine reports whether it changed anything to be seen, so plain mouse movement
    // over a glyph does not repaint the picture each time.
    if (GlyphHover(context(), *actions_, m.set, m.index)) picture_.update();
    const QString tip = GlyphToolTip(context(), *actions_, picture_.tables().flxStar[0], m.set, m.index);
    // An empty tip clears that of an ordinary glyph, but the manual point keeps the tip it already
    // has.
    if (!tip.isEmpty() || m.set != SetManual) glyph->toolTip = tip;
}

void GlyphComposer::DragDrop(const ControlMouse& target, const ControlRef& source) {
    // Set before any context is made, so that the drop routines see the keys held at the drop and
    // not those of the press.
    press_.DropShift = ComposerShift(target.modifiers);
    const bool ours = target.set == SetR || target.set == SetT || target.set == SetV || target.set == SetRM ||
                      target.set == SetTM || target.set == SetVM || target.set == SetO || target.set == SetSpacial ||
                      target.set == SetFreestyle ||
                      (target.set < 0 && (target.control == QLatin1String("lblAxis") ||
                                          target.control == QLatin1String("imgZodiac")));
    // Tested before ours, because the bare picture is not among those targets: a free-style point
    // dropped there would otherwise go out as otherDropped.
    if (const int i = ownFreestyleOverPicture(target, source); i >= 0) {
        FreestyleDropOnPicture(context(), *actions_, i, target.pos.x(), target.pos.y());
        showReadout();
        return;
    }
    if (!ours) {
        // Targets that the composer does not handle are passed on by signal, with nothing changed
        // but the stored shift state.
        emit otherDropped(target, source);
        return;
    }
    DropOnControl(context(), *actions_, target.set, target.control, target.index, source);
    picture_.update();
}

void GlyphComposer::ZodiacDblClick(int i) {
    // The wheel:: prefix picks the free function; without it the name would mean this method
    // itself.
    wheel::ZodiacDblClick(context(), *actions_, i);
    picture_.update();
}

GlyphComposer* AttachComposer(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link) {
    // A composer already attached is returned as it is, and the picture and link passed in are
    // then not used. This keeps the mouse signals from being connected twice.
    if (GlyphComposer* existing = main.findPart<wheel::GlyphComposer>()) return existing;
    auto* part = new GlyphComposer(main, picture, link);
    main.addPart(part);
    main.addPart(part);
    return part;
}

}  // namespace wheel
