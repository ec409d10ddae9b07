/*
 * Fills the hand-back's table with a handler for each wheel step. When a step runs, its handler
 * takes the operands from the Step, resolves factors or positions where needed, and asks the
 * StepContext for the role it acts on: composer, marks or formula row. That request carries a text
 * with the step's name and operands, and a null answer ends the step. The handlers capture
 * nothing, so what one step leaves for the next lies in the wheel or the context. An operand
 * letter has no fixed meaning across steps; each handler maps it anew.
 */
#include "wheel/ui/wheelsteps.h"

#include "engine/chartview.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/wheelroles.h"
#include "shell/wheelstepnames.h"
#include "wheel/wheelstate.h"

namespace wheel {

namespace {

using shell::Step;
using shellui::StepContext;

// Spells a step's flag for the text handed to the role lookup.
QString YesNo(bool f) { return f ? QStringLiteral("yes") : QStringLiteral("no"); }

// The composer's pairs and pictures, the glyphs' clicks, the focus and the Vertex.
void RegisterComposerSteps(shellui::HandBackStepTable& t) {
    // The six operands go through in their own order, a to f. The text is built before the role is
    // known, so it is complete even when no composer answers.
    t.Register(steps::kPair, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("Pair %1 %2 %3 %4 %5 %6")
                                  .arg(s.a).arg(s.b).arg(s.c).arg(s.d).arg(s.e).arg(YesNo(s.f))))
            w->PlotFormulaPointPair(s.a, s.b, s.c, s.d, s.e, s.f);
    });
    // With f set and b = 3, the visibility of ring 2 is tested, but the plot call still receives
    // ring 3. Without f no ring is tested.
    t.Register(steps::kPlotPicture, [](const Step& s, StepContext& c) {
        // A step that asks for it plots only in a ring on the wheel (any ring past the
        // transit reads the directed ring's).
        if (s.f && !engine::RingShown(c.view, s.b == 0 || s.b == 1 ? s.b : 2)) return;
        // Only c and d pass through Factor; e reaches the plot as it stands. The text below shows
        // the resolved a and b, not the raw operands.
        const int a = c.Factor(s.c), b = c.Factor(s.d);
        // Tested before the composer is requested, so a step with an invalid factor ends without
        // any role lookup.
        if (!engine::ValidFactor(a) || !engine::ValidFactor(b)) return;
        if (auto* w = c.Composer(QStringLiteral("PlotPicture %1 %2 %3 %4 %5").arg(s.a).arg(a).arg(b).arg(s.e).arg(s.b)))
            w->PlotPictureOfFactors(s.a, a, b, s.e, s.b);
    });
    t.Register(steps::kDblGlyph, [](const Step& s, StepContext& c) {
        // The index is resolved when the step runs, not at registration, so an operand that stands
        // for a composed factor can follow the steps before it. A negative result means there is
        // no glyph to click.
        const int i = c.Factor(s.a);
        if (i < 0) return;
        if (auto* w = c.Composer(QStringLiteral("DblGlyph %1(%2)").arg(GlyphSetName(s.b)).arg(i))) w->GlyphDblClick(s.b, i);
    });
    t.Register(steps::kClickGlyph, [](const Step& s, StepContext& c) {
        // The step carries the index in a and the set in b, while GlyphClick wants the set first.
        if (auto* w = c.Composer(QStringLiteral("ClickGlyph %1(%2)").arg(GlyphSetName(s.b)).arg(s.a)))
            w->GlyphClick(s.b, s.a);
    });
    t.Register(steps::kResetFormulaPoints, [](const Step&, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("ResetFormulaPoints"))) w->ResetFormulaPoints();
    });
    // The variant travels in b and the factor in c, so the operands are passed as a, c, b.
    t.Register(steps::kPrimeComposer, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("PrimeComposer %1 %2 %3").arg(s.a).arg(s.c).arg(s.b)))
            w->PrimeComposer(s.a, s.c, s.b);
    });
    t.Register(steps::kWriteDirectedPair, [](const Step& s, StepContext& c) {
        // Only b = 1 fills both cells; any other value writes the first cell alone.
        if (auto* w = c.Composer(QStringLiteral("WriteDirectedPair %1 %2").arg(s.c).arg(s.b)))
            w->WriteDirectedPair(s.c, s.b == 1);
    });
    t.Register(steps::kShowRadixFormulaPoint, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("ShowRadixFormulaPoint %1").arg(s.c))) w->ShowRadixFormulaPoint(s.c);
    });
    t.Register(steps::kShowDirectionFormulaPoint, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("ShowDirectionFormulaPoint %1").arg(s.c))) w->ShowDirectionFormulaPoint(s.c);
    });
    t.Register(steps::kPlaceFormulaGlyph2, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("PlaceFormulaGlyph2 %1").arg(s.b))) w->PlaceFormulaGlyph2(s.b);
    });
    t.Register(steps::kActivateGlyph, [](const Step& s, StepContext& c) {
        // Index first, then set: the opposite order to the click steps above.
        if (auto* w = c.Composer(QStringLiteral("ActivateGlyph %1 %2").arg(s.a).arg(s.b))) w->ActivateGlyph(s.a, s.b);
    });
    t.Register(steps::kSetFocusPoint, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("SetFocusPoint %1 %2").arg(s.a).arg(s.b))) w->SetFocusPoint(s.a, s.b);
    });
    t.Register(steps::kPlaceVertex, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("PlaceVertex %1").arg(s.b))) w->PlaceVertexPoint(s.b);
    });
    t.Register(steps::kExplainTransitFormulaPoint, [](const Step& s, StepContext& c) {
        if (auto* w = c.Composer(QStringLiteral("ExplainTransitFormulaPoint %1").arg(s.a))) w->ExplainTransitFormulaPoint(s.a);
    });
}

// The marks a return leaves on the picture.
void RegisterMarkSteps(shellui::HandBackStepTable& t) {
    t.Register(steps::kHighlight, [](const Step& s, StepContext& c) {
        // The mirror argument is fixed at false; the step has no operand for it.
        if (auto* w = c.Marks(QStringLiteral("Highlight %1 %2 %3").arg(s.a).arg(s.b).arg(s.c)))
            w->HighlightGlyph(s.a, s.b, s.c, false);
    });
    t.Register(steps::kMarkPoint, [](const Step& s, StepContext& c) {
        engine::Angle p = 0;
        // Position reports failure through its result. Without this return, an unresolved position
        // would be marked at 0, which is itself a valid place on the circle.
        if (!c.Position(s.pos, p)) return;
        if (auto* w = c.Marks(QStringLiteral("MarkPoint %1 %2").arg(p).arg(s.a))) w->MarkPicturePoint(p, s.a);
    });
    t.Register(steps::kAnalysisMarker, [](const Step& s, StepContext& c) {
        engine::Angle p = 0;
        if (!c.Position(s.pos, p)) return;
        if (auto* w = c.Marks(QStringLiteral("AnalysisMarker %1").arg(p))) w->PlaceAnalysisMarker(p);
    });
    t.Register(steps::kPictureLine, [](const Step& s, StepContext& c) {
        engine::Angle p = 0, q = 0;
        // Both ends must resolve, or no line is drawn. If the first fails, the second is not even
        // tried.
        if (!c.Position(s.pos, p) || !c.Position(s.pos2, q)) return;
        // The text and the call share one order: line number a, the two resolved ends, then ring
        // b.
        if (auto* w = c.Marks(QStringLiteral("PictureLine %1 %2 %3 %4").arg(s.a).arg(p).arg(q).arg(s.b)))
            w->DrawPictureLineOnRing(s.a, p, q, s.b);
    });
    t.Register(steps::kHideMarkers, [](const Step&, StepContext& c) {
        if (auto* w = c.Marks(QStringLiteral("HideMarkers"))) w->HideMarkers();
    });
}

// The formula box, the degree box and the manual point.
void RegisterFormulaSteps(shellui::HandBackStepTable& t) {
    t.Register(steps::kFormulaEnter, [](const Step& s, StepContext& c) {
        // The formula is joined on with + instead of arg, so percent signs typed in it are not
        // taken for place markers.
        if (auto* w = c.FormulaRow(QStringLiteral("FormulaEnter ") + s.text)) w->FormulaEnter(s.text);
    });
    t.Register(steps::kFormulaText, [](const Step& s, StepContext& c) {
        if (auto* w = c.FormulaRow(QStringLiteral("FormulaText ") + s.text)) w->SetFormulaText(s.text);
    });
    t.Register(steps::kDegreeEnter, [](const Step& s, StepContext& c) {
        if (auto* w = c.FormulaRow(QStringLiteral("DegreeEnter ") + s.text)) w->DegreeEnter(s.text);
    });
    t.Register(steps::kHideManual, [](const Step&, StepContext& c) {
        // HideManual and ShowManual differ only in this flag; SetManualVisible keeps the wheel's
        // tables and the formula view in step for both.
        if (auto* w = c.FormulaRow(QStringLiteral("HideManual"))) w->SetManualVisible(false);
    });
    t.Register(steps::kShowManual, [](const Step&, StepContext& c) {
        if (auto* w = c.FormulaRow(QStringLiteral("ShowManual"))) w->SetManualVisible(true);
    });
    t.Register(steps::kSetManualFactors, [](const Step& s, StepContext& c) {
        if (auto* w = c.FormulaRow(QStringLiteral("SetManualFactors %1 %2 %3").arg(s.a).arg(s.b).arg(s.c)))
            w->SetManualFactors(s.a, s.b, s.c);
    });
    t.Register(steps::kSetFormulaFactors, [](const Step& s, StepContext& c) {
        if (auto* w = c.FormulaRow(
                QStringLiteral("SetFormulaFactors %1 %2 %3 %4 %5").arg(s.a).arg(s.b).arg(s.c).arg(s.d).arg(s.e)))
            w->SetFormulaFactors({s.a, s.b, s.c, s.d, s.e});
    });
    t.Register(steps::kToolPointMade, [](const Step& s, StepContext& c) {
        // The text names the four cells but leaves out the record in s.text, which goes only to
        // the call.
        if (auto* w = c.FormulaRow(QStringLiteral("ToolPointMade %1 %2 %3 %4").arg(s.a).arg(s.b).arg(s.c).arg(s.d)))
            w->SetToolPointMade({s.a, s.b, s.c, s.d}, s.text);
    });
    t.Register(steps::kManualPoint, [](const Step& s, StepContext& c) {
        engine::Angle p = 0;
        if (!c.Position(s.pos, p)) return;
        // The tool tip is added after arg has run; joined earlier, a %1 inside it would be
        // replaced by the position.
        if (auto* w = c.FormulaRow(QStringLiteral("ManualPoint %1 ").arg(p) + s.text)) w->PlaceManualPoint(p, s.text);
    });
    t.Register(steps::kManualDblClick, [](const Step&, StepContext& c) {
        if (auto* w = c.FormulaRow(QStringLiteral("ManualDblClick"))) w->ManualDblClick();
    });
    t.Register(steps::kManualMeaning, [](const Step&, StepContext& c) {
        if (auto* w = c.FormulaRow(QStringLiteral("ManualMeaning"))) w->ShowManualPointMeaning();
    });
}

}  // namespace

// Needs no wheel yet, because the roles are looked up only when a step runs. Only the table has to
// outlive this call.
void RegisterWheelSteps(shellui::HandBackStepTable& steps) {
    RegisterComposerSteps(steps);
    RegisterMarkSteps(steps);
    RegisterFormulaSteps(steps);
}

}  // namespace wheel
