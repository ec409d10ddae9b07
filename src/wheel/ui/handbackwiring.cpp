#include "wheel/ui/handbackwiring.h"

#include "formula/formulabox.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "wheel/glyphplace.h"
#include "wheel/plot.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/wheelattach.h"

#include <QApplication>

namespace wheel {

namespace {

using engine::Angle;

// The manual glyph's flag lives in the wheel's tables and in the formula view; both
// change together.
void ShowManualGlyph(ChartPicture& picture, MainWheelLink& link, bool shown) {
    WheelContext c = picture.context();
    SetGlyphShown(c.view, c.w, SetManual, 0, shown);
    link.formulaView.imgStarManual = shown;
}

// The manual point at a longitude (reduced to the circle) with its tool tip; the
// glyph goes to the circle of the last evaluated formula (slot 4 of FormulaFactors).
void PlaceManualGlyph(ChartPicture& picture, MainWheelLink& link, Angle position, const QString& toolTip) {
    position = Angle(((int64_t(position) % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle);
    WheelContext c = picture.context();
    c.w.FormulaKind = link.formulaState.FormulaFactors[4];
    link.formulaState.ManualPointPosition = position;
    link.formulaView.lblManualToolTip = toolTip;
    PlaceManualPoint(c, position);
    if (Item* glyph = GlyphItem(c.w, SetManual, 0)) glyph->toolTip = toolTip;
    link.formulaView.imgStarManual = true;
}

}  // namespace

void BindHandBackServices(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link) {
    shellui::HandBackServices& s = main.handBack().services;
    ChartPicture* pic = &picture;
    MainWheelLink* formulas = &link;

    // ---- marks on the picture (each acts on the faces its wheel routine allows)
    s.HighlightGlyph = [pic](int factor, int ring, int circle) {
        HighlightGlyph(pic->context(), factor, ring, circle, false);
        pic->update();
    };
    s.MarkPicturePoint = [pic](Angle position, int circle) {
        MarkPicturePoint(pic->context(), position, circle);
        pic->update();
    };
    s.PlaceAnalysisMarker = [pic](Angle position) {
        PlaceAnalysisMarker(pic->context(), position);
        pic->update();
    };
    s.DrawPictureLineOnRing = [pic](int line, Angle a, Angle b, int ring) {
        if (ring < 0 || ring > 3) return;
        DrawPictureLineOnRing(pic->context(), line, a, b, ring);
        pic->update();
    };
    s.HideMarkers = [pic] {
        HideMarkers(pic->context());
        pic->update();
    };

    // ---- formula points, focus and the Vertex glyphs
    shellui::divAdudozu* window = &main;
    GlyphComposer* composer = main.part<wheel::GlyphComposer>();
    s.ResetFormulaPoints = [pic, window, composer] {
        // The composer's records and radix point, and the house axes' click.
        struct Owners : FormulaResetOwners {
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
                if (!composer) return;
                composer->actions().DblClickGlyph(SetR, 0);
            }
            void ShowRadixFormulaPoint() override {
                if (composer) wheel::ShowRadixFormulaPoint(composer->context(), composer->actions(), 0);
            }
            void ClickHouseWorldAxis() override {
                if (axes && world >= 0 && world <= 3) axes->lblAxis_Click(world);
            }
        } owners;
        owners.composer = composer;
        owners.axes = window->part<wheel::HouseAxisControls>();
        owners.world = window->state().HouseWorld;
        ResetFormulaPoints(pic->context(), &owners);
        pic->update();
    };
    s.SetFocusPoint = [pic](int index, int set) {
        WheelState& w = pic->wheelState();
        if (GlyphItem(w, set, index)) w.FocusPoint = {index, set};
    };
    s.PlaceVertexPoint = [pic](int ring) {
        if (!engine::ValidRing(ring) || ring > 2) return;
        WheelContext c = pic->context();
        PlaceVertexPoint(c, c.chart.LocalAxes[size_t(ring)][5], 18 + ring);
        pic->update();
    };

    // ---- the formula box, the degree box and the manual point (the formula row's handlers)
    s.SetFormulaText = [window](const QString& text) {
        if (FormulaBar* bar = window->part<wheel::FormulaBar>()) bar->SetFormulaText(text);
    };
    s.FormulaBoxText = [window] {
        FormulaBar* bar = window->part<wheel::FormulaBar>();
        return bar ? bar->FormulaText() : QString();
    };
    s.FormulaEnter = [window](const QString& text) {
        if (FormulaBar* bar = window->part<wheel::FormulaBar>()) bar->EnterFormula(text);
    };
    s.ShowManualPointMeaning = [window] {
        if (FormulaBar* bar = window->part<wheel::FormulaBar>()) bar->ShowManualPointMeaning();
    };
    s.DegreeEnter = [window](const QString& text) {
        if (FormulaBar* bar = window->part<wheel::FormulaBar>()) bar->DegreeEnter(text);
    };
    s.SetManualVisible = [pic, formulas](bool visible) {
        ShowManualGlyph(*pic, *formulas, visible);
        pic->update();
    };
    // A value that is neither a factor nor "none" / an operation code leaves its cell.
    s.SetManualFactors = [formulas](int a, int b, int c) {
        auto& cells = formulas->formulaState.ManualPointFactors;
        const int values[3] = {a, b, c};
        for (size_t i = 0; i < 3; ++i)
            if (values[i] >= 0 && values[i] <= formula::kOpDifference) cells[i] = int16_t(values[i]);
    };
    s.SetFormulaFactors = [formulas](const std::array<int, 5>& cells) {
        auto& to = formulas->formulaState.FormulaFactors;
        for (size_t i = 0; i < 5; ++i)
            if (cells[i] >= 0 && cells[i] <= 4) to[i] = int16_t(cells[i]);
    };
    // The dial tool's point: its factor cells and what made it, for the redraw.
    s.SetToolPointMade = [formulas](const std::array<int, 4>& cells, const QString& record) {
        auto& to = formulas->formulaState.ManualPointFactors;
        for (size_t i = 0; i < 4; ++i)
            if (cells[i] >= 0 && cells[i] <= formula::kOpDifference) to[i] = int16_t(cells[i]);
        formulas->formulaState.DialToolMade = formula::ToolMade::Read(record);
        if (formulas->formulaState.DialToolMade)
            formulas->formulaView.DialToolCalculate = formulas->formulaState.DialToolMade->angleText;
    };
    s.PlaceManualPoint = [pic, formulas](Angle position, const QString& toolTip) {
        PlaceManualGlyph(*pic, *formulas, position, toolTip);
        if (formulas->FormulaViewChanged) formulas->FormulaViewChanged();
        pic->update();
    };

    // ---- the composer: the returns compose on the wheel as a drag would
    if (composer) {
        s.PlotFormulaPointPair = [pic, composer](int kind, int ring, int a, int b, int c, bool refocus) {
            PlotFormulaPointPair(composer->context(), composer->actions(), kind, ring, a, b, c, refocus);
            pic->update();
        };
        s.PlotPictureOfFactors = [pic, composer](int kind, int a, int b, int c, int ring) {
            PlotPictureOfFactors(composer->context(), kind, a, b, c, ring);
            pic->update();
        };
        s.PrimeComposer = [pic, composer](int ring, int factor, int variant) {
            PrimeComposer(composer->context(), composer->actions(), ring, factor, variant);
            pic->update();
        };
        s.WriteDirectedPair = [composer](int factor, bool bothCells) {
            if (!engine::ValidFactor(factor)) return;
            auto& row = composer->press().FormulaPointFactors[2][0];
            row[0] = factor;
            if (bothCells) row[1] = factor;
        };
        s.DirectedFirstFactor = [composer] { return composer->press().FormulaPointFactors[2][0][0]; };
        s.ComposedRadixPair = [composer] {
            const auto& row = composer->press().FormulaPointFactors[0][0];
            return std::make_pair(row[0], row[1]);
        };
        s.PlaceFormulaGlyph2 = [pic, composer](int ring) {
            PlaceFormulaGlyph2(composer->context(), ring);
            pic->update();
        };
        s.ShowRadixFormulaPoint = [pic, composer](int factor) {
            ShowRadixFormulaPoint(composer->context(), composer->actions(), factor);
            pic->update();
        };
        s.ShowDirectionFormulaPoint = [pic, composer](int factor) {
            ShowDirectionFormulaPoint(composer->context(), composer->actions(), factor);
            pic->update();
        };
    }

    // ---- the mouse pointer: back to the arrow, whoever set a waiting pointer
    s.ResetPointer = [window] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        window->unsetCursor();
    };
}

}  // namespace wheel
