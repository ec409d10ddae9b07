#include "listings/ui/allfactors.h"

#include "listings/allfactors.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/relationsview.h"
#include "shell/ui/divadudozu.h"
#include "wheel/composer.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/ui/composer.h"

#include <QApplication>
#include <QTextEdit>

namespace listingsui {

namespace {

constexpr int kFactorSets[3] = {wheel::SetR, wheel::SetT, wheel::SetV};

// The composer as if factor f of a ring had been dropped on itself: its pair, the
// dragged glyph and the ring's first stage, then the ring's picture composer.
void ComposeFactor(shellui::divAdudozu& main, wheel::GlyphComposer* composer, int ring, int f) {
    main.view().ComposerState = ring;
    if (!composer) return;
    wheel::PressRecord& p = composer->press();
    p.FormulaPointFactors[size_t(ring)][0][0] = f;
    p.FormulaPointFactors[size_t(ring)][0][1] = f;
    p.FormulaPointStage[size_t(ring)] = 0;
    p.DragGlyph[0] = f;
    p.FreshPress = false;
    using Compose = void (*)(wheel::ComposerContext, wheel::ComposerActions&, int);
    static constexpr Compose kCompose[3] = {&wheel::ShowRadixFormulaPoint, &wheel::ShowTransitFormulaPoint,
                                            &wheel::ShowDirectionFormulaPoint};
    // The listing leaves the result box alone: the step writes no explanation.
    p.FormulaPointQuiet = true;
    kCompose[ring](composer->context(), composer->actions(), f);
    p.FormulaPointQuiet = false;
}

// The factor's hit list, kept out of the result box.
void ListFactor(shellui::divAdudozu& main, searchui::HitListPanel& panel, int ring, int f) {
    panel.ShowPointHits(0, f, f, f, main.state().ChartPositions[size_t(ring)][size_t(f)], ring, true);
}

}  // namespace

bool ListAllFactors(shellui::divAdudozu& main, int kind) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    wheel::ChartPicture* picture = main.part<wheel::ChartPicture>();
    QTextEdit* pane = ReportPane(main);
    searchui::RelationsView* relations = main.part<searchui::RelationsView>();
    if ((kind != 0 && kind != 3) || !panel || !picture || !pane || (kind == 3 && !relations)) return false;
    wheel::GlyphComposer* composer = main.part<wheel::GlyphComposer>();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    pane->clear();
    auto shown = [&](int ring, int f) {
        return wheel::GlyphShown(main.view(), picture->wheelState(), kFactorSets[ring], f);
    };
    auto list = [&](int ring, int f) {
        ComposeFactor(main, composer, ring, f);
        ListFactor(main, *panel, ring, f);
        if (kind == 3) relations->ListTwoFactorRelations();
        return listings::FactorHits{
            HitListHeaderOf(main, panel->state),
            panel->model->rows(), panel->state.PictureListSortKey};
    };
    const listings::Document doc = listings::ListAllFactors(kind, shown, list);
    if (kind == 3) {
        // The list is left on the Aries point's relations.
        ComposeFactor(main, composer, 0, 0);
        ListFactor(main, *panel, 0, 0);
        relations->ListTwoFactorRelations();
    }
    picture->update();
    QApplication::restoreOverrideCursor();
    AppendToPane(pane, doc);
    ShowReportPage(main);
    return true;
}

}  // namespace listingsui
