#include "search/ui/pointrecall.h"

#include "engine/chartstate.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/wheelroles.h"

namespace searchui {

namespace {
// Glyph sets of the focus point: the factor glyphs of a ring, its formula glyphs.
constexpr int kFactorSet[3] = {0, 1, 2};
constexpr int kFormulaSet[3] = {3, 5, 4};
}  // namespace

void RecallPoint(shellui::divAdudozu& main, int kind, int a, int b, int c, int ring) {
    if (HitListPanel* panel = main.part<searchui::HitListPanel>()) {
        auto& request = panel->state.HitListRequest;
        request[0] = int16_t(kind);
        request[1] = int16_t(a);
        request[2] = int16_t(b);
        request[3] = int16_t(c);
    }
    if (ring < 0 || ring > 2 || !engine::ValidFactor(a)) return;
    shellui::ComposerCommands& composer = *main.wheel().composer;
    switch (kind) {
    case 0:
        composer.SetFocusPoint(a, kFactorSet[ring]);
        composer.PrimeComposer(ring, a, 0);
        composer.ActivateGlyph(a, kFactorSet[ring]);
        return;
    case 1:
        if (!engine::ValidFactor(b)) return;
        composer.SetFocusPoint(0, kFormulaSet[ring]);
        composer.PlotFormulaPointPair(0, ring, a, b, 0, true);
        return;
    case 2:
        if (!engine::ValidFactor(b) || !engine::ValidFactor(c)) return;
        composer.SetFocusPoint(0, kFormulaSet[ring]);
        composer.PlotFormulaPointPair(1, ring, a, b, c, true);
        return;
    default: return;
    }
}

void BindPointRecall(FormulaSearchPage& page, shellui::divAdudozu& main) {
    shellui::divAdudozu* window = &main;
    page.RecallPoint = [window](int kind, int a, int b, int c, int ring) { RecallPoint(*window, kind, a, b, c, ring); };
    page.HideManualPoint = [window] {
        window->wheel().formulaRow->SetManualVisible(false);
    };
}

}  // namespace searchui
