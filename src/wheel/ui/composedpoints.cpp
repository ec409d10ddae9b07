/*
 * Composes picture points and formula stars and puts them on the wheel. A formula routine computes
 * into the link's shared formulaState; the tip, glyph, hit request and result box are then filled
 * from its result. The session's ring signal leads back into the same composing routine with the
 * factors stored for the glyph, so a point follows its chart. The star routines copy glyph
 * visibility from the wheel into formulaView before the formula call and take it back afterwards,
 * because the two sides keep separate flags.
 */
#include "wheel/ui/composedpoints.h"

#include "engine/texts.h"
#include "formula/composed.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/wheelroles.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"

#include <QPointer>

namespace wheel {

namespace {

// The glyph set of each composed set (radix, transit, directed).
constexpr int kComposedSet[3] = {SetUra, SetUraT, SetUraV};

}  // namespace

// The window is the QObject parent and so deletes this part; the picture and the link are held by
// reference and have to outlive it.
ComposedPoints::ComposedPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : QObject(&main), main_(main), picture_(picture), link_(link) {
    setObjectName(QStringLiteral("ComposedPoints"));
    // The shown picture points of a ring follow its computation.
    connect(&main.session(), &shell::ChartSession::ringFollowUps, this, [this](const engine::RingChanges& changes) {
        for (const auto& [set, kind] : changes.composedPoints) RecomposePicturePoint(set, kind);
    });
}


// The text is stored before anyone is told, so a listener that reads the formula view finds the
// new result.
void ComposedPoints::showResult(const QString& text) {
    link_.formulaView.txtResult = text;
    // Inside a redraw the redraw shows the view; outside it the window is told.
    if (!picture_.redraw().Busy() && link_.FormulaViewChanged) link_.FormulaViewChanged();
}

void ComposedPoints::hits(const formula::HitRequest& request) { ShowPointHits(request); }

void ComposedPoints::ShowPointHits(const formula::HitRequest& request) {
    formula::HitRequest kept = request;
    kept.keepResult = true;
    main_.session().requestHits(kept);
}

// Here set and kind index the tables directly, so callers pass 0..2 for both. Set 1 with kind 2,
// for example, writes the tip of glyph 2 in SetUraT and reads its place from
// ComposedPointValues[1][2][2].
void ComposedPoints::ComposePicturePoint(int set, int kind, int a, int b, int c) {
    const formula::ComposeResult r = formula::ComposePicturePoint(link_.formulaEnv(), set, kind, a, b, c);
    if (!r.done) return;
    WheelContext ctx = picture_.context();
    const int glyphSet = kComposedSet[set];
    if (Item* g = GlyphItem(ctx.w, glyphSet, kind)) g->toolTip = r.toolTip;
    if (set == 1 && kind < int(ctx.view.lblUraTToolTip.size())) ctx.view.lblUraTToolTip[size_t(kind)] = r.toolTip;
    if (r.showMidpointGlyph) SetGlyphShown(ctx.view, ctx.w, glyphSet, 0, true);
    // Read only after the formula call, from the shared state; the third entry of the triple is
    // where the glyph is placed.
    const engine::Angle point = link_.formulaState.ComposedPointValues[size_t(set)][size_t(kind)][2];
    if (r.placeGlyph) {
        // Radius choice 0 of the set's placer.
        if (set == 0) PlaceFormulaPointR(ctx, 0, point, kind);
        else if (set == 1) PlaceFormulaPointT(ctx, 0, point, kind);
        else PlaceFormulaPointV(ctx, 0, point, kind);
        hits(r.request);
        showResult(QString());
    } else {
        // No glyph is placed here and the result text is shown instead. Both branches end in
        // showResult, so the text of an earlier point does not stay in the box.
        hits(r.request);
        showResult(r.result);
    }
    picture_.update();
}

void ComposedPoints::RecomposePicturePoint(int set, int kind) {
    // The pair comes from a signal or another caller and indexes the stored factors, so a pair out
    // of range is dropped before the lookup.
    if (set < 0 || set > 2 || kind < 0 || kind > 2) return;
    const auto& f = link_.formulaState.ComposedPointFactors[size_t(set)][size_t(kind)];
    ComposePicturePoint(set, kind, f[0], f[1], f[2]);
}

// One number, kind, picks the glyph, the value row and the radius choice, so it has to be 0..2.
void ComposedPoints::ComposeCrossMidpoint(int kind, int a, int b) {
    const formula::ComposeResult r = formula::ComposeCrossMidpoint(link_.formulaEnv(), kind, a, b);
    if (!r.done) return;
    WheelContext ctx = picture_.context();
    if (Item* g = GlyphItem(ctx.w, SetUraVR, kind)) g->toolTip = r.toolTip;
    hits(r.request);
    // Radius choice `kind` of the cross-ring placer.
    PlaceFormulaPointVR(ctx, kind, link_.formulaState.CrossMidpointValues[size_t(kind)][2], kind);
    showResult(QString());
    picture_.update();
}

void ComposedPoints::PlaceFormulaStar(int i, const QString& text, int ring) {
    if (i < 0 || i >= formula::kFormulaStars || ring < 0 || ring > 2) return;
    WheelContext ctx = picture_.context();
    auto& view = link_.formulaView;
    for (int k = 0; k < formula::kFormulaStars; ++k) view.imgStarSpacial[size_t(k)] = GlyphShown(ctx.view, ctx.w, SetSpacial, k);
    const QString previousResult = view.txtResult;
    link_.formulaState.FormulaStarTexts[size_t(i)] = text;
    const formula::FormulaStarResult r = formula::PlaceFormulaStar(link_.formulaEnv(), i, text, ring);
    // Only star i's flag goes back to the wheel, set or cleared; the others were copied in for the
    // formula call to read.
    SetGlyphShown(ctx.view, ctx.w, SetSpacial, i, view.imgStarSpacial[size_t(i)]);
    if (r.shown) {
        const engine::Angle value = link_.formulaState.FormulaStarValues[size_t(i)];
        PlaceSpecialPoint(ctx, i, value, ring);
        if (Item* g = GlyphItem(ctx.w, SetSpacial, i)) g->toolTip = text + u' ' + engine::FormatPosTriple(value);
    }
    if (r.listHits) hits(r.request);
    // The formula call may have written txtResult itself; comparing with the text from before
    // spares the window a notice when nothing changed.
    if (view.txtResult != previousResult) showResult(view.txtResult);
    picture_.update();
}

void ComposedPoints::SetFactorsFromFormula(int index, int source) {
    WheelContext ctx = picture_.context();
    auto& view = link_.formulaView;
    for (int k = 0; k < formula::kUserPointSlots; ++k) view.imgStarO[size_t(k)] = GlyphShown(ctx.view, ctx.w, SetO, k);
    for (int k = 0; k < formula::kFormulaStars; ++k) view.imgStarSpacial[size_t(k)] = GlyphShown(ctx.view, ctx.w, SetSpacial, k);
    view.imgStarManual = GlyphShown(ctx.view, ctx.w, SetManual, 0);
    const formula::FormulaFactorsRead read = formula::SetFactorsFromFormula(link_.formulaEnv(), index, source);
    for (int k = 0; k < formula::kUserPointSlots; ++k) SetGlyphShown(ctx.view, ctx.w, SetO, k, view.imgStarO[size_t(k)]);
    for (int k = 0; k < formula::kFormulaStars; ++k) SetGlyphShown(ctx.view, ctx.w, SetSpacial, k, view.imgStarSpacial[size_t(k)]);
    SetGlyphShown(ctx.view, ctx.w, SetManual, 0, view.imgStarManual);
    picture_.update();
    // The flags are already back on the wheel and a repaint is asked for, so a formula that could
    // not be read only skips the plotting.
    if (!read.ok) return;
    // The composer puts the picture on the wheel and double-clicks its glyph.
    link_.PlotFormulaPointPair(read.kind, read.ring, read.a, read.b, read.kind == 1 ? read.c : 0, true);
}

ComposedPoints* AttachComposedPoints(shellui::divAdudozu& main) {
    // A second call returns the part already there, so the ring signal is not connected twice.
    if (ComposedPoints* existing = main.findPart<wheel::ComposedPoints>()) return existing;
    ChartPicture* picture = main.part<wheel::ChartPicture>();
    MainWheelLink* link = main.part<wheel::MainWheelLink>();
    if (!picture || !link) return nullptr;
    auto* part = new ComposedPoints(main, *picture, *link);
    main.addPart(part);
    main.addPart(part);
    return part;
}

}  // namespace wheel
