#include "timing/ui/transithitaction.h"

#include "engine/chartview.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/composer.h"
#include "wheel/ui/composer.h"

#include <QMessageBox>

namespace timingui {

namespace {

// The glyph steps after the transit chart moved: the transit picture display of the
// transit factor, as the right drag left it, its glyph focused, the cross-ring
// picture glyphs hidden.
void ShowTransitFactor(shellui::divAdudozu& main, int transit) {
    wheel::GlyphComposer* composer = main.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    wheel::ComposerContext c = composer->context();
    c.press.FormulaPointFactors[1][0][0] = transit;
    wheel::ShowTransitFormulaPoint(c, composer->actions(), transit);
    composer->actions().DblClickGlyph(wheel::SetT, transit);
    for (int i = 0; i < 3; ++i) wheel::SetGlyphShown(c.view, c.w, wheel::SetUraVR, i, false);
    composer->actions().Changed();
}

}  // namespace

timing::HitStatus FindTransitHit(shellui::divAdudozu& main, int natal, int transit) {
    engine::ChartView& view = main.view();
    shellui::ChartEntry& entry = main.entry();
    view.ComposerState = wheel::kNoComposing;
    // The search starts from the transit moment the panel shows.
    engine::ChartView from = view;
    from.DTPicker[1] = engine::PickerSerial(entry.RingDate(1));
    from.txtTime[1] = entry.RingTime(1);
    const timing::TransitHit hit = timing::FindTransitHitOnChart(main.state(), from, natal, transit);
    if (!hit.found() || !entry.SetRingMoment(1, engine::PickerDate(hit.Moment.Serial), hit.Moment.Time)) {
        view.ComposerState = wheel::kTransitDrag;
        const QString message = timing::TransitHitMessage(hit.found() ? timing::HitStatus::NotFound : hit.Status);
        shellui::VelmarMessage(&main, QMessageBox::Information, message);
        return hit.found() ? timing::HitStatus::NotFound : hit.Status;
    }
    entry.RingDateChanged(1);
    view.ComposerState = wheel::kTransitDrag;
    ShowTransitFactor(main, transit);
    view.LastTransitHitPair = {natal, transit};
    if (shellui::MainMenus* menus = main.findPart<shellui::MainMenus>()) menus->RefreshItems();
    return hit.Status;
}

void FindNextTransitHit(shellui::divAdudozu& main) {
    const std::array<int, 2> pair = main.view().LastTransitHitPair;
    if (pair[0] < 0 || pair[1] < 0) return;
    FindTransitHit(main, pair[0], pair[1]);
}

void AttachTransitHits(shellui::divAdudozu& main) {
    RegisterTransitHitCommand(shellui::MenuCommands());   // once; a second window finds it there
    wheel::GlyphComposer* composer = main.findPart<wheel::GlyphComposer>();
    if (!composer) return;
    composer->TransitHitSearch = [&main](int natal, int transit) { FindTransitHit(main, natal, transit); };
}

void RegisterTransitHitCommand(shellui::MenuCommandRegistry& commands) {
    commands.Register({shell::commands::kFindTransitHit, [](shellui::divAdudozu& m) { FindNextTransitHit(m); },
                       [](shellui::divAdudozu& m) {
                           const std::array<int, 2>& pair = m.view().LastTransitHitPair;
                           return pair[0] >= 0 && pair[1] >= 0;
                       }});
}

}  // namespace timingui
