/*
 * Explains the formula result points on the wheel and places their reflected twins. A request
 * names a glyph by set and index. From these valueOf reads the position out of the formula, chart
 * or wheel state, and a text function from wheel/formularesult.h words it for setResult, which
 * hands it to the formula view. The factors come from the composer's press record, which Explain
 * also updates, so Explain, Click and PlaceMirror do nothing without a GlyphComposer. DblClick
 * turns the wheel first and then goes through Explain for the three plain result sets.
 */
#include "wheel/ui/formularesult.h"
#include "shell/windownames.h"

#include "engine/chartring.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "formula/composed.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmmemo.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "wheel/faces.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/pointmouse.h"
#include "wheel/ui/wheelattach.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace wheel {

namespace {

// The ring of a result set or of its reflected twins.
int RingOfSet(int set) {
    // The cross-ring and second-directed sets give -1, so a caller must rule them out before using
    // the ring as an array index.
    switch (set) {
    case SetUra: case SetUraM: return 0;
    case SetUraT: case SetUraTM: return 1;
    case SetUraV: case SetUraVM: return 2;
    default: return -1;
    }
}
// Cross-ring glyph i keeps its value in CrossMidpointValues of this kind.
constexpr int kCrossKind[3] = {0, 2, 1};

// The last glyph index of each result set; -1 for the other sets.
int LastGlyph(int set) {
    // This is also the bounds check for valueOf, which does none itself. SetUraT has composed
    // points 0..2 and chart points 3..6, hence 6.
    switch (set) {
    case SetUra: case SetUraV: case SetUraVR: case SetUraV2: return 2;
    case SetUraT: return 6;
    case SetUraM: case SetUraTM: case SetUraVM: return 1;
    default: return -1;
    }
}


// The rows are static, so a reference into them stays valid after the call; DblClick binds one
// when there is no composer.
const FormulaRows& NoRows() {
    static const FormulaRows rows{};
    return rows;
}

}  // namespace

// The window becomes the QObject parent and so deletes this object; picture and link are held by
// reference and must outlive it.
FormulaResultPoints::FormulaResultPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : QObject(&main), main_(main), picture_(picture), link_(link) {
    setObjectName(QStringLiteral("FormulaResultPoints"));
}

// Gathered afresh for each explanation, so a changed option or moment takes effect at the next
// press. The focus controls' lookups are preferred to this object's own.
ExplainInputs FormulaResultPoints::inputs() const {
    const FocusControls* focus = main_.part<wheel::FocusControls>();
    const RedrawServices& s = picture_.redraw().services;
    const engine::ChartView& view = main_.view();
    // The redraw's own test of the moment wins where one is set; the engine's comparison is the
    // fallback.
    const bool same = s.IsSameMoment ? s.IsSameMoment() : engine::IsSameMoment(view);
    ExplainInputs in{main_.state(), focus ? focus->lookups : ownLookups_, {}, 0, false};
    in.options = HitOptionsOf(main_);
    in.use2230 = picture_.wheelState().chkOrb2230 ? 1 : 0;
    // The transit condition needs both the view's transit check and two different moments; with
    // equal moments it stays off even when the check is on.
    in.transitCondition = view.CheckTransit && !same;
    return in;
}

// The text is stored before the callback runs, because the callback takes no argument and its
// receiver has to read formulaView. With no callback set, the text just waits there.
void FormulaResultPoints::setResult(const QString& text) {
    link_.formulaView.txtResult = text;
    if (link_.FormulaViewChanged) link_.FormulaViewChanged();
}

// Indexes without checking i, so callers test it first: Explain and DblClick against LastGlyph,
// Click against 0..1. An unknown set gives 0, which can't be told from a real position of 0.
engine::Angle FormulaResultPoints::valueOf(int set, int i) const {
    const formula::FormulaState& f = link_.formulaState;
    const engine::ChartState& chart = main_.state();
    const WheelState& w = picture_.wheelState();
    switch (set) {
    case SetUra: case SetUraV: return f.ComposedPointValues[size_t(RingOfSet(set))][size_t(i)][2];
    case SetUraT: {
        if (i <= 2) return f.ComposedPointValues[1][size_t(i)][2];
        // Glyphs 3..6 are not composed from factors but read from the chart, so glyph 4 takes
        // special[1], the progressed AS.
        const engine::Angle special[4] = {chart.SolarDayArc, chart.ProgressedAS, chart.ProgressedMoon, chart.ProgressedMC};
        return special[i - 3];
    }
    // The glyph order differs from the storage order: glyph 1 reads kind 2 and glyph 2 reads kind
    // 1.
    case SetUraVR: return f.CrossMidpointValues[size_t(kCrossKind[i])][2];
    case SetUraM: case SetUraTM: case SetUraVM: return w.MirrorFormulaPointPos[size_t(RingOfSet(set))][size_t(i)];
    case SetUraV2: return w.SecondDirectedFormulaPos[size_t(i)];
    default: return 0;
    }
}

// Works in a fixed order: refresh the companion's factors, compose, read the value, then word and
// show it. Reading the value earlier would explain the position from before the composition.
void FormulaResultPoints::Explain(int set, int i) {
    if (i < 0 || i > LastGlyph(set) || (set != SetUraVR && RingOfSet(set) < 0) || set >= SetUraM) return;
    GlyphComposer* composer = main_.part<wheel::GlyphComposer>();
    if (!composer) return;
    PressRecord& p = composer->press();
    if (p.DragSourceKind == 19 || p.DragSourceKind == 29) return;
    WheelState& w = picture_.wheelState();
    FocusControls* focus = main_.part<wheel::FocusControls>();
    auto hits = [focus](const FormulaPointText& t) {
        if (t.listHits && focus) focus->ShowPointHits(t.hits);
    };
    const ExplainInputs in = inputs();

    // Cross-ring glyphs are finished here: they have their own factors in CrossFactors, and
    // neither FocusPoint nor the listing window is touched.
    if (set == SetUraVR) {
        const engine::Angle value = valueOf(set, i);
        const FormulaPointText t = ExplainDirToRadixPoint(in, i, p.CrossFactors[size_t(i)], value);
        // An empty text means there is nothing to explain; the result box and the hit list keep
        // what they had.
        if (t.result.isEmpty()) return;
        hits(t);
        setResult(t.result);
        PlaceFormulaPointVR(picture_.context(), i, value, i);
        picture_.update();
        return;
    }

    const int ring = RingOfSet(set);
    // Set before the quiet test, so a quiet press still moves the focus although nothing is
    // explained.
    w.FocusPoint = {i, set};
    if (p.FormulaPointQuiet) return;
    if (ring == 2) picture_.redraw().RedrawAllGlyphRings();
    // A reference into the press record, so the row copied below stays changed for later presses.
    auto& rows = p.FormulaPointFactors[size_t(ring)];
    WheelContext ctx = picture_.context();
    if (i == 1) {
        // The A/B//C companion follows its picture.
        rows[2] = rows[1];
        const formula::ComposeResult r =
            formula::ComposePicturePoint(link_.formulaEnv(), ring, 2, rows[2][0], rows[2][1], rows[2][2]);
        // If the composition is not done, the formula state keeps its old factors and the tips
        // stay, although rows[2] already holds the new ones.
        if (r.done) {
            for (int k = 0; k < 3; ++k)
                link_.formulaState.ComposedPointFactors[size_t(ring)][2][size_t(k)] = int16_t(rows[2][size_t(k)]);
            if (Item* g = GlyphItem(w, set, 2)) g->toolTip = r.toolTip;
            if (ring == 1) main_.view().lblUraTToolTip[2] = r.toolTip;
        }
    }
    // The transit picture and its A/B//C show as they are explained; the A/B//C is
    // composed from its row first, so it never shows at a stale place.
    if (ring == 1 && i == 1 && GlyphItem(w, SetUraT, 1)) SetGlyphShown(main_.view(), w, SetUraT, 1, true);
    if (ring == 1 && i == 2 &&
        formula::ComposePicturePoint(link_.formulaEnv(), 1, 2, rows[2][0], rows[2][1], rows[2][2]).done)
        PlaceFormulaPointT(ctx, 0, link_.formulaState.ComposedPointValues[1][2][2], 2);
    // For glyph 2 of the transit ring this must follow the composition above, which has just
    // renewed the value.
    const engine::Angle value = valueOf(set, i);
    const FormulaPointText t = ExplainFormulaPoint(in, ring, i, rows, value);
    if (t.result.isEmpty()) return;
    hits(t);
    setResult(t.result);
    // The memo window gets its text only if it is already there; it isn't opened for this.
    if (t.memoWritten)
        if (auto* memo = shellui::ToolWindows().WindowAs<shellui::frmMemo>(shell::windows::frmMemo))
            if (memo->txtResult) memo->txtResult->setPlainText(t.memo);
    // The companion is drawn beside glyph 1 only on layer 1 and when its first two factors differ,
    // so a row such as 5, 5, 9 places none.
    if (i == 1 && w.CompanionPointLayer == 1 && rows[2][0] != rows[2][1]) {
        const engine::Angle companion = link_.formulaState.ComposedPointValues[size_t(ring)][2][2];
        if (ring == 0) PlaceFormulaPointR(ctx, 0, companion, 2);
        else if (ring == 1) PlaceFormulaPointT(ctx, 0, companion, 2);
        else PlaceFormulaPointV(ctx, 0, companion, 2);
    }
    // DblClick raises this flag. It is cleared only when the tab is really switched, so with tab 3
    // or higher in front it stays pending.
    if (ring == 1 && p.GlyphTabPending)
        if (shellui::MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab2 && menus->SSTab2->currentIndex() < 3) {
            menus->SSTab2->setCurrentIndex(2);
            p.GlyphTabPending = false;
        }
    // The transit A/B//C is pushed like the other kinds: the listing window shows
    // whichever point was explained last.
    if (MidpointPush) {
        // Only transit glyph 0 carries a factor index, the first factor of its row; the others
        // push an empty string.
        const QString star = ring == 1 && i == 0 ? QString::number(rows[0][0]) : QString();
        MidpointPush(set, i, star, value);
    }
    picture_.update();
}

// The wheel is turned and its rings redrawn before the point is explained, so whatever Explain
// places lands on the turned wheel.
void FormulaResultPoints::DblClick(int set, int i) {
    const int last = LastGlyph(set);
    if (last < 0 || i < 0 || i > last) return;
    WheelState& w = picture_.wheelState();
    if (!GlyphItem(w, set, i)) return;
    GlyphComposer* composer = main_.part<wheel::GlyphComposer>();
    if (composer && (set == SetUra || set == SetUraT || set == SetUraV)) {
        composer->press().GlyphAspectCode = 0;
        // Must be set before Explain, which does the tab switch for a transit point.
        if (set == SetUraT) composer->press().GlyphTabPending = true;
    }
    w.HouseListFocus = 99;
    const engine::Angle value = valueOf(set, i);
    // The value is divided by 3600 for the turn, so 378000 goes in as 105.0.
    const FocusTurn turn = FormulaPointTurn(main_.state(), w, set, i, value / 3600.0);
    if (!turn.keepFrame) w.FocusFrameKind = turn.frameKind;
    double angle = turn.angle;
    DrawWheelBackground(picture_.context(), angle);
    picture_.redraw().RedrawAllGlyphRings();
    // Explain sets the same focus, but it can return before that, and the other sets never reach
    // it.
    w.FocusPoint = {i, set};
    if (set == SetUra || set == SetUraT || set == SetUraV) {
        Explain(set, i);
    } else if (set == SetUraV2) {
        // Second-directed glyphs have no text of their own here, only a hit list, built from ring
        // 2's factor row and the glyph's own position.
        const auto& row = composer ? composer->press().FormulaPointFactors[2][size_t(i)] : NoRows()[0];
        if (FocusControls* focus = main_.part<wheel::FocusControls>())
            focus->ShowPointHits({i + 1, row[0], row[1], row[2], value, 3});
    }
    // Catches a flag that Explain left standing, for instance because it returned early on an
    // empty text.
    if (composer && set != SetUraVR && set != SetUraV2 && composer->press().GlyphTabPending)
        if (shellui::MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab2 && menus->SSTab2->currentIndex() < 3) {
            menus->SSTab2->setCurrentIndex(2);
            composer->press().GlyphTabPending = false;
        }
    if (set == SetUra || set == SetUraT) main_.view().HoldHitList = false;
    picture_.update();
}

// Shows the hits without testing listHits, unlike Explain. The set range is checked before ring is
// used, so ring is 0..2 from there on.
void FormulaResultPoints::Click(int set, int i) {
    const int ring = RingOfSet(set);
    if (set < SetUraM || set > SetUraVM || i < 0 || i > 1) return;
    GlyphComposer* composer = main_.part<wheel::GlyphComposer>();
    if (!composer) return;
    WheelState& w = picture_.wheelState();
    // The transit twin's click leaves the focus where it was.
    if (set != SetUraTM) w.FocusPoint = {i, set};
    const engine::Angle value = valueOf(set, i);
    const FormulaPointText t =
        ReflectedFormulaPointClick(inputs(), ring, i, composer->press().FormulaPointFactors[size_t(ring)], value);
    if (t.result.isEmpty()) return;
    if (FocusControls* focus = main_.part<wheel::FocusControls>()) focus->ShowPointHits(t.hits);
    setResult(t.result);
    if (MidpointPush) MidpointPush(set, i, QString(), value);
    picture_.update();
}

// A factor is pushed under its ring's factor set rather than a result set, so ring 1 goes out as
// SetT.
void FormulaResultPoints::PushFactor(int ring, int factor, int star, engine::Angle position) {
    static const int sets[3] = {SetR, SetT, SetV};
    if (!MidpointPush || ring < 0 || ring > 2 || !engine::ValidFactor(factor)) return;
    MidpointPush(sets[ring], factor, QString::number(star), position);
}

void FormulaResultPoints::CrossGlyphDrop(int i) {
    if (i < 0 || i > 2) return;
    Explain(SetUraVR, i);
}

// Stores the position that valueOf later reads for the reflected sets, so it has to run before a
// twin's click or double-click can give the right value.
void FormulaResultPoints::PlaceMirror(int ring, int k) {
    if (ring < 0 || ring > 2 || k < 0 || k > 1) return;
    GlyphComposer* composer = main_.part<wheel::GlyphComposer>();
    if (!composer) return;
    const FormulaRows& rows = composer->press().FormulaPointFactors[size_t(ring)];
    const engine::Angle glyphValue = link_.formulaState.ComposedPointValues[size_t(ring)][size_t(k)][2];
    const engine::Angle value = MirrorFormulaPointValue(main_.state(), ring, k, rows, glyphValue);
    // A negative value means no reflected point; the earlier position, glyph and tip are left
    // alone.
    if (value < 0) return;
    WheelState& w = picture_.wheelState();
    w.MirrorFormulaPointPos[size_t(ring)][size_t(k)] = value;
    PlaceMirrorFormulaPoint(picture_.context(), ring, value, k);
    // The addition relies on the three reflected sets having consecutive codes in ring order: with
    // 10..12, ring 2 gives 12.
    if (Item* g = GlyphItem(w, SetUraM + ring, k)) g->toolTip = MirrorFormulaPointTip(ring, k, rows, value);
    picture_.update();
}

FormulaResultPoints* AttachFormulaResultPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link) {
    // A second call returns the first object and wires nothing, so the mouse part has to be
    // available at the first call.
    if (FormulaResultPoints* existing = main.findPart<wheel::FormulaResultPoints>()) return existing;
    auto* points = new FormulaResultPoints(main, picture, link);
    main.addPart(points);
    // The result points' mouse asks for the explanations (its drops onto imgStarUraVR too).
    if (FormulaPointMouse* mouse = main.part<wheel::FormulaPointMouse>())
        mouse->actions().Explain = [points](int set, int glyph) { points->Explain(set, glyph); };
    return points;
}

}  // namespace wheel
