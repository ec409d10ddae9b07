/*
 * Connects the search tab and the hit list to the report pane. AttachHitListListings installs the
 * work and the two toolbar buttons; each of these calls one listing function, which gathers the
 * options from the window's parts, has the listings code compute a document and puts it into the
 * pane. ListCheckedFormulas and ListPointMeaningsFull replace the pane's text, while
 * ListPointFormulaChains adds to it.
 */
#include "listings/ui/hitlistbuttons.h"

#include "listings/checkedformulas.h"
#include "listings/hitformulas.h"
#include "listings/pointmeanings.h"
#include "search/formulaexplain.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/chartentry.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>

namespace listingsui {

namespace {

// Both functions hold main by reference, so the menu must not outlive the window. The first ticked
// item is the selection; with none ticked, DirectionMode decides: mode 1 gives item 1, any other
// mode gives item 0.
search::DirectionMenu DirectionMenuOf(shellui::divAdudozu& main) {
    search::DirectionMenu menu;
    menu.selectedItem = [&main] {
        const auto& items = main.view().mnuDirection;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]) return int(i);
        return main.state().DirectionMode == 1 ? 1 : 0;
    };
    menu.select = [&main](int item) { main.entry().SelectDirection(item); };
    return menu;
}

// A box the page does not have counts as unticked.
bool Ticked(searchui::FormulaSearchPage& page, int index) {
    QCheckBox* box = page.OptionBox(index);
    return box && box->isChecked();
}

}  // namespace

void ListCheckedFormulas(shellui::divAdudozu& main, int mode) {
    searchui::FormulaSearchPage* page = main.part<searchui::FormulaSearchPage>();
    QTextEdit* pane = ReportPane(main);
    if (!page || !pane) return;
    const auto& rows = page->Rows();
    // Tested before anything is touched, so the pane, the front page and the direction method stay
    // as they are. An empty list also ends here.
    if (std::none_of(rows.begin(), rows.end(), [](const search::FormulaListRow& r) { return r.checked; })) return;

    listings::CheckedFormulaOptions options;
    // Without a chart picture chkOrb2230 keeps the default of the options.
    if (wheel::ChartPicture* picture = main.part<wheel::ChartPicture>())
        options.chkOrb2230 = picture->wheelState().chkOrb2230;
    options.hits.CheckMirror = main.view().CheckMirror;
    options.hits.CheckRahu0 = Ticked(*page, 0);
    options.hits.CheckRahu4 = Ticked(*page, 4);
    options.hits.CheckRahu11 = Ticked(*page, 11);
    options.hits.CheckRahu12 = Ticked(*page, 12);

    listings::CheckedFormulaListing listing;
    {
        // The scope v1 works through menu, so menu is declared first and is destroyed after it.
        // The block ends the scope as soon as the listing is computed; listing is declared outside
        // so that it outlives the block.
        const search::DirectionMenu menu = DirectionMenuOf(main);
        const search::SolarArcV1Scope v1(menu);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ShowReportPage(main);
        // The mode is clamped before the cast, so that it lies in 0 to 3: 7 is read as 3 and -1 as
        // 0.
        listing = listings::ListCheckedFormulas(main.state(), engine::Names(), rows,
                                                listings::CheckedFormulaMode(std::clamp(mode, 0, 3)), options);
        QApplication::restoreOverrideCursor();
    }
    pane->clear();
    AppendToPane(pane, listing.pane);
    // The page is written only with option box 10 ticked; the pane has its text by then, so a
    // failed write does not cost the reading.
    if (Ticked(*page, 10)) WriteAndBrowse(main, listing.page, platform::OwnFile::PaneHtmlPage);
}

void ListPointFormulaChains(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel) return;
    // The chains follow the sort key the hit list has now. The pane is not cleared, so the chains
    // of several points can be gathered one after another.
    const auto doc = listings::HitFormulaChains(HitListHeaderOf(main, panel->state), panel->model->rows(),
                                                panel->state.PictureListSortKey);
    AppendToPane(ReportPane(main), doc);
    ShowReportPage(main);
}

void ListPointMeaningsFull(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    QTextEdit* pane = ReportPane(main);
    if (!panel || !pane) return;
    // Looked up by object name, as AttachListingBoxes sets it; while the box is not there the
    // option is simply off.
    auto* sensitive = main.findChild<QCheckBox*>(QStringLiteral("CheckSensitivePoint"));
    listings::PointMeaningOptions options;
    options.sensitivePoint = sensitive && sensitive->isChecked();
    options.relationListShown = panel->state.RelationListShown;
    const auto doc = listings::ListPointMeaningsFull(
        HitListHeaderOf(main, panel->state), panel->model->rows(), options, ReferenceMeanings());
    pane->clear();
    AppendToPane(pane, doc);
    ShowReportPage(main);
}

void AttachHitListListings(shellui::divAdudozu& main) {
    // Set before the toolbar checks below, so a window without a hit list still gets its search
    // tab's work.
    if (searchui::FormulaSearchPage* page = main.part<searchui::FormulaSearchPage>())
        page->Work[QStringLiteral("ListCheckedFormulas")] = [w = &main](searchui::FormulaSearchPage&, int mode) {
            ListCheckedFormulas(*w, mode);
        };
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel || !panel->Toolbar2) return;
    // The two buttons are added together, so finding the first means that both are there, and a
    // second call adds no duplicates.
    if (panel->Toolbar2->findChild<QAction*>(QStringLiteral("Toolbar2(4)"))) return;
    struct Button { int index; const char* text; const char* tip; void (*run)(shellui::divAdudozu&); };
    static const Button kButtons[] = {
        {4, "m", "copy พระเคราะห์สนธิที่เลือกไปที่หน้าแสดงข้อมูล", &ListPointMeaningsFull},
        {5, "f", "copy เฉพาะสูตรดาวไปที่หน้าแสดงข้อมูล", &ListPointFormulaChains},
    };
    for (const Button& b : kButtons) {
        // The captions are plain ASCII, but the tips are Thai and must be read as UTF-8 below, or
        // they would come out garbled.
        QAction* a = panel->Toolbar2->addAction(QString::fromLatin1(b.text));
        a->setObjectName(QStringLiteral("Toolbar2(%1)").arg(b.index));
        a->setData(QString::number(b.index));
        a->setToolTip(QString::fromUtf8(b.tip));
        // The window is the connection's context object, so the connection ends with it and the
        // captured pointer is not used afterwards.
        QObject::connect(a, &QAction::triggered, &main, [w = &main, run = b.run] { run(*w); });
    }
}

}  // namespace listingsui
