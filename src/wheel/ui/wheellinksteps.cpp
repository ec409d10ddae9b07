// The wheel link's side of the returns: what the hand-back's steps and the main
// window's parts do on the wheel and in the formula row, each through the part that
// owns it. Every changed control on the picture is repainted.
#include "wheel/ui/wheelattach.h"

#include "formula/formulabox.h"
#include "shell/ui/divadudozu.h"
#include "wheel/glyphplace.h"
#include "wheel/plot.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/formularesult.h"
#include "wheel/ui/houseaxes.h"

namespace wheel {

namespace {

using engine::Angle;

// A glyph set's handler as the left button's click or double-click runs it (set -1
// for a code that names no set).
ControlMouse LeftButtonOn(int set, int index) {
    // The index is taken over unchecked; only the set code is tested here. GlyphDblClick and
    // GlyphClick drop the event when the set came out as -1.
    ControlMouse m;
    m.set = set >= 0 && set < kGlyphSetCount ? set : -1;
    m.index = index;
    m.button = Qt::LeftButton;
    return m;
}

}  // namespace

// ---------------------------------------------------------------- marks

void MainWheelLink::PlaceAnalysisMarker(Angle position) {
    // The wheel:: prefix is needed here and in the calls below: inside the class the bare name
    // would find this method itself, not the free function that does the work.
    wheel::PlaceAnalysisMarker(picture_.context(), position);
    picture_.update();
}

// ---------------------------------------------------------------- the composer

void MainWheelLink::PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) {
    // The part is looked up anew on each call and no pointer is kept, so a composer that is
    // attached or removed later is noticed. Without one the method returns before the repaint, as
    // nothing has changed.
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    wheel::PlotFormulaPointPair(composer->context(), composer->actions(), kind, ring, a, b, c, refocus);
    picture_.update();
}

// The ring comes last here but second in PlotFormulaPointPair. The free function gets only the
// composer's context, not its actions.
void MainWheelLink::PlotPictureOfFactors(int kind, int a, int b, int c, int ring) {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    wheel::PlotPictureOfFactors(composer->context(), kind, a, b, c, ring);
    picture_.update();
}

void MainWheelLink::PrimeComposer(int ring, int factor, int variant) {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    wheel::PrimeComposer(composer->context(), composer->actions(), ring, factor, variant);
    picture_.update();
}

// Changes the composer's record only, so no repaint follows. Row [2][0] is the directed pair whose
// first cell DirectedFirstFactor reads back. With factor 5 and bothCells false the row becomes {5,
// old second cell}; with true it becomes {5, 5}.
void MainWheelLink::WriteDirectedPair(int factor, bool bothCells) {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer || !engine::ValidFactor(factor)) return;
    auto& row = composer->press().FormulaPointFactors[2][0];
    row[0] = factor;
    if (bothCells) row[1] = factor;
}

int MainWheelLink::DirectedFirstFactor() const {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    // The -1 tells the caller that no composer is attached.
    return composer ? composer->press().FormulaPointFactors[2][0][0] : -1;
}

// Reads row [0][0], the radix counterpart of the directed row [2][0]. Without a composer both
// cells come back as -1.
std::pair<int, int> MainWheelLink::ComposedRadixPair() const {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer) return {-1, -1};
    const auto& row = composer->press().FormulaPointFactors[0][0];
    return {row[0], row[1]};
}

void MainWheelLink::PlaceFormulaGlyph2(int ring) {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    wheel::PlaceFormulaGlyph2(composer->context(), ring);
    picture_.update();
}

void MainWheelLink::ShowRadixFormulaPoint(int factor) {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    wheel::ShowRadixFormulaPoint(composer->context(), composer->actions(), factor);
    picture_.update();
}

void MainWheelLink::ShowDirectionFormulaPoint(int factor) {
    GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    wheel::ShowDirectionFormulaPoint(composer->context(), composer->actions(), factor);
    picture_.update();
}

// ---------------------------------------------------------------- formula points, focus, Vertex

void MainWheelLink::ResetFormulaPoints() {
    // The composer's records and radix point, and the house axes' click.
    struct Owners : FormulaResetOwners {
        // Both pointers may stay null and world starts outside 0..3, so a callback whose part is
        // absent does nothing and the rest of the reset still runs.
        GlyphComposer* composer = nullptr;
        HouseAxisControls* axes = nullptr;
        int world = -1;
        void ClearPressSources() override {
            if (composer) wheel::ClearPressSources(composer->press());
        }
        void ClearFactorRows() override {
            if (composer) wheel::ClearFactorRows(composer->press());
        }
        void RefocusRadixAries() override {
            // Goes through the composer's actions as a double-click on glyph 0 of the radix set,
            // rather than writing the focus directly.
            if (composer) composer->actions().DblClickGlyph(SetR, 0);
        }
        void ShowRadixFormulaPoint() override {
            if (composer) wheel::ShowRadixFormulaPoint(composer->context(), composer->actions(), 0);
        }
        void ClickHouseWorldAxis() override {
            // HouseWorld is used as the index of the clicked axis, so values outside 0..3 must not
            // reach the handler.
            if (axes && world >= 0 && world <= 3) axes->lblAxis_Click(world);
        }
    } owners;
    owners.composer = main_.findPart<wheel::GlyphComposer>();
    owners.axes = main_.findPart<wheel::HouseAxisControls>();
    owners.world = main_.state().HouseWorld;
    // ResetFormulaPoints decides when each callback runs. The owners object is local, so its
    // address must not be kept after this call.
    wheel::ResetFormulaPoints(picture_.context(), &owners);
    picture_.update();
}

void MainWheelLink::GlyphDblClick(int set, int index) {
    FocusControls* focus = main_.findPart<wheel::FocusControls>();
    const ControlMouse m = LeftButtonOn(set, index);
    if (focus && m.set >= 0) focus->DblClick(m);
}

// Runs the same handler path as a real left click. Both the focus part and a known set are
// required; otherwise the call has no effect.
void MainWheelLink::GlyphClick(int set, int index) {
    FocusControls* focus = main_.findPart<wheel::FocusControls>();
    const ControlMouse m = LeftButtonOn(set, index);
    if (focus && m.set >= 0) focus->Click(m);
}

// Takes the index before the set, the reverse of GlyphClick and GlyphDblClick. Both are ints, so
// swapped arguments would compile unnoticed.
void MainWheelLink::ActivateGlyph(int index, int set) {
    if (FocusControls* focus = main_.findPart<wheel::FocusControls>()) focus->ActivateGlyph(index, set);
}

void MainWheelLink::ActivateFocusedGlyph() {
    // FocusPoint is stored as {index, set}, the order in which ActivateGlyph takes its arguments.
    const std::array<int, 2> point = picture_.wheelState().FocusPoint;
    ActivateGlyph(point[0], point[1]);
}

void MainWheelLink::SetFocusPoint(int index, int set) {
    WheelState& w = picture_.wheelState();
    // GlyphItem serves as the range check: a pair that names no glyph leaves the old focus in
    // place. For SetR, index 22 is accepted and 23 is refused.
    if (GlyphItem(w, set, index)) w.FocusPoint = {index, set};
}

void MainWheelLink::PlaceVertexPoint(int ring) {
    // Only rings 0 to 2 go on, even if ValidRing accepts a higher one.
    if (!engine::ValidRing(ring) || ring > 2) return;
    WheelContext c = picture_.context();
    wheel::PlaceVertexPoint(c, ring);
    picture_.update();
}

void MainWheelLink::ExplainTransitFormulaPoint(int glyph) {
    if (FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>()) points->Explain(SetUraT, glyph);
}

// ---------------------------------------------------------------- the formula row and the manual point

void MainWheelLink::SetFormulaText(const QString& text) {
    if (FormulaBar* bar = main_.findPart<wheel::FormulaBar>()) bar->SetFormulaText(text);
}

void MainWheelLink::FormulaEnter(const QString& text) {
    if (FormulaBar* bar = main_.findPart<wheel::FormulaBar>()) bar->EnterFormula(text);
}

void MainWheelLink::DegreeEnter(const QString& text) {
    if (FormulaBar* bar = main_.findPart<wheel::FormulaBar>()) bar->DegreeEnter(text);
}

void MainWheelLink::ShowManualPointMeaning() {
    if (FormulaBar* bar = main_.findPart<wheel::FormulaBar>()) bar->ShowManualPointMeaning();
}

void MainWheelLink::ManualDblClick() {
    // Although this belongs to the formula row's role, the focus part handles the double-click,
    // not the formula bar.
    if (FocusControls* focus = main_.findPart<wheel::FocusControls>()) focus->imgStarManual_DblClick();
}

// The manual glyph's flag lives in the wheel's tables and in the formula view; both
// change together.
void MainWheelLink::SetManualVisible(bool shown) {
    WheelContext c = picture_.context();
    // SetManual has no flag in the chart view, so this call sets the visible flag of the glyph's
    // own Item.
    SetGlyphShown(c.view, c.w, SetManual, 0, shown);
    formulaView.imgStarManual = shown;
    picture_.update();
}

void MainWheelLink::SetManualFactors(int a, int b, int c) {
    // Writes cells 0 to 2. A value out of range keeps its cell, so b = -1 leaves cell 1 as it was.
    // The range is tested before the narrowing to int16_t.
    auto& cells = formulaState.ManualPointFactors;
    const int values[3] = {a, b, c};
    for (size_t i = 0; i < 3; ++i)
        if (values[i] >= 0 && values[i] <= formula::kOpDifference) cells[i] = int16_t(values[i]);
}

void MainWheelLink::SetFormulaFactors(const std::array<int, 5>& cells) {
    // Each cell accepts 0..4 and otherwise keeps its value: {1, 5, 0, -1, 2} sets cells 0, 2 and 4
    // and leaves 1 and 3. PlaceManualPoint reads cell 4, so a change meant for the manual glyph
    // has to come before it.
    auto& to = formulaState.FormulaFactors;
    for (size_t i = 0; i < 5; ++i)
        if (cells[i] >= 0 && cells[i] <= 4) to[i] = int16_t(cells[i]);
}

// The dial tool's point: its factor cells and what made it, for the redraw.
void MainWheelLink::SetToolPointMade(const std::array<int, 4>& cells, const QString& record) {
    auto& to = formulaState.ManualPointFactors;
    for (size_t i = 0; i < 4; ++i)
        if (cells[i] >= 0 && cells[i] <= formula::kOpDifference) to[i] = int16_t(cells[i]);
    // The new record replaces the old one even when Read yields nothing; the view's angle text
    // changes only when there is a record to take it from.
    formulaState.DialToolMade = formula::ToolMade::Read(record);
    if (formulaState.DialToolMade) formulaView.DialToolCalculate = formulaState.DialToolMade->angleText;
}

// The manual point at a longitude (reduced to the circle) with its tool tip; the
// glyph goes to the circle of the last evaluated formula (slot 4 of FormulaFactors).
void MainWheelLink::PlaceManualPoint(Angle position, const QString& toolTip) {
    // The remainder of a negative number is negative in C++, hence the added circle and second
    // remainder: -1 becomes kFullCircle - 1, and kFullCircle becomes 0. The sum is formed in 64
    // bits so that it cannot overflow.
    position = Angle(((int64_t(position) % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle);
    WheelContext c = picture_.context();
    // Set ahead of the placing call below, so that the glyph is placed with the circle of the
    // current formula.
    c.w.FormulaKind = formulaState.FormulaFactors[4];
    formulaState.ManualPointPosition = position;
    formulaView.lblManualToolTip = toolTip;
    wheel::PlaceManualPoint(c, position);
    if (Item* glyph = GlyphItem(c.w, SetManual, 0)) glyph->toolTip = toolTip;
    formulaView.imgStarManual = true;
    // Called after the tool tip and the flag are written, so the controls show both at once. The
    // test is needed because calling an empty std::function throws.
    if (FormulaViewChanged) FormulaViewChanged();
    picture_.update();
}

}  // namespace wheel
