// The program's libraries plugged into the main window and its registries.
#include "app/compose.h"

#include "analysis/analysishandback.h"
#include "analysis/ui/analysiswindows.h"
#include "analysis/ui/pairproposal.h"
#include "arcsearch/ui/arcsearchwindow.h"
#include "arcsearch/ui/arcwindowpick.h"
#include "dials/dialhandback.h"
#include "dials/ui/frmdialharmonic.h"
#include "midpoints/ui/frmmidpoint.h"
#include "midpoints/ui/midpointanapick.h"
#include "midpoints/ui/midpointbirthpick.h"
#include "midpoints/ui/midpointpersonalpick.h"
#include "midpoints/ui/midpointpick.h"
#include "midpoints/ui/midpointpush.h"
#include "pictures/dialtoolhandback.h"
#include "pictures/ui/frmdialtool.h"
#include "picturetools/picturehandback.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "listings/ui/analysisreports.h"
#include "listings/ui/frmbrowser.h"
#include "listings/ui/hitlistbuttons.h"
#include "listings/ui/listingboxes.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panetoolbars.h"
#include "search/ui/aspectpage.h"
#include "search/ui/bookmarkbar.h"
#include "search/ui/degreebox.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/midpointzoom.h"
#include "search/ui/picturedisplay.h"
#include "search/ui/relationsview.h"
#include "search/ui/specialpage.h"
#include "shell/ui/browserpanel.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/directionmenu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/frmdatabase.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/transitmenu.h"
#include "store/ui/frmthailandmap.h"
#include "timing/importantdayhandback.h"
#include "timing/solarreturnhandback.h"
#include "timing/ui/timingwindows.h"
#include "timing/ui/transithitaction.h"
#include "wheel/ui/aspectcircle.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/charttablesview.h"
#include "wheel/ui/composedpoints.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/formularesult.h"
#include "wheel/ui/formulasets.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/pointmouse.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/ui/wheelsteps.h"

namespace velmarapp {

void RegisterLibraries() {
    shell::RegisterGlyphFonts();
    // Each window library registers its tool windows; the main window opens them by name.
    shellui::RegisterShellToolWindows(shellui::ToolWindows());
    shellui::RegisterAtlasToolWindows(shellui::ToolWindows());
    shellui::RegisterDatabaseToolWindows(shellui::ToolWindows());
    listingsui::RegisterListingToolWindows(shellui::ToolWindows());
    dialsui::RegisterDialToolWindows(shellui::ToolWindows());
    midpointsui::RegisterMidpointToolWindows(shellui::ToolWindows());
    arcsearchui::RegisterArcSearchWindows(shellui::ToolWindows());
    picturetoolsui::RegisterPictureToolWindows(shellui::ToolWindows());
    analysisui::RegisterAnalysisWindows(shellui::ToolWindows());
    timingui::RegisterTimingWindows(shellui::ToolWindows());
    storeui::RegisterThaiLandMapWindow(shellui::ToolWindows());
    picturesui::RegisterDialToolWindow(shellui::ToolWindows());
    RegisterHandBackKinds();
    // The person panel's commands behind the File menu and the data tab.
    shellui::RegisterPersonCommands(shellui::MenuCommands());
    listingsui::RegisterListingCommands(shellui::MenuCommands());
}

void RegisterHandBackKinds() {
    // The one place kinds are registered. The table stops the program on a refused
    // kind, so the libraries' kinds go in once however often the tests start here.
    static const bool registered = [] {
        shell::HandBackKindTable& kinds = shell::HandBackKinds();
        shellui::RegisterAtlasHandBack(kinds);
        picturetools::RegisterPictureToolHandBack(kinds);
        analysis::RegisterAnalysisHandBack(kinds);
        timing::RegisterImportantDayHandBack(kinds);
        timing::RegisterSolarReturnHandBack(kinds);
        pictures::RegisterDialToolHandBack(kinds);
        dials::RegisterDialHandBack(kinds);
        arcsearchui::RegisterArcWindowHandBack(kinds);
        midpointsui::RegisterMidpointHandBack(kinds);
        midpointsui::RegisterMidpointAnaHandBack(kinds);
        midpointsui::RegisterMidpointPersonalHandBack(kinds);
        midpointsui::RegisterMidpointBirthHandBack(kinds);
        return true;
    }();
    (void)registered;
    RegisterHandBackSteps();
}

void RegisterHandBackSteps() {
    // The one place steps are registered. The table stops the program on a refused
    // step, so the libraries' steps go in once however often the tests start here.
    static const bool registered = [] {
        shellui::HandBackStepTable& steps = shellui::HandBackSteps();
        wheel::RegisterWheelSteps(steps);
        shellui::RegisterChartMomentSteps(steps);
        picturetoolsui::RegisterPictureToolSteps(steps);
        arcsearchui::RegisterArcWindowSteps(steps);
        return true;
    }();
    (void)registered;
}

const std::vector<AttachStep>& ProgramAttachSteps() {
    // The wheel fills picStar first; the hit list, the pages and the listings then
    // take the wheel's parts and the hit list from the window's part table.
    static const std::vector<AttachStep> steps = {
        {"wheel", [](shellui::divAdudozu& m) { wheel::AttachToMainWindow(m); }},
        {"hit list", [](shellui::divAdudozu& m) { searchui::AttachHitList(m); }},
        // The picture tools' flags follow the hit list's buttons and points.
        {"picture tools", [](shellui::divAdudozu& m) { picturetoolsui::AttachPictureTools(m); }},
        // The picture list's pair proposal into the open pair analysis window.
        {"pair proposal", [](shellui::divAdudozu& m) { analysisui::AttachPairProposals(m); }},
        {"relations", [](shellui::divAdudozu& m) { searchui::AttachRelations(m); }},
        {"formula search", [](shellui::divAdudozu& m) { searchui::AttachFormulaSearch(m); }},
        {"aspect views", [](shellui::divAdudozu& m) { searchui::AttachAspectViews(m); }},
        {"aspect circle", [](shellui::divAdudozu& m) { wheel::AttachAspectCircleControls(m); }},
        {"special formulas", [](shellui::divAdudozu& m) { searchui::AttachSpecialFormulas(m); }},
        {"pane toolbars", [](shellui::divAdudozu& m) { listingsui::AttachPaneToolbars(m); }},
        {"hit list listings", [](shellui::divAdudozu& m) { listingsui::AttachHitListListings(m); }},
        {"analysis reports", [](shellui::divAdudozu& m) { listingsui::AttachAnalysisReports(m); }},
        {"listing boxes", [](shellui::divAdudozu& m) { listingsui::AttachListingBoxes(m); }},
        {"midpoint zoom", [](shellui::divAdudozu& m) { searchui::AttachMidpointZoom(m); }},
        // The wheel's points pushed into the open formula listing.
        {"midpoint push", [](shellui::divAdudozu& m) { midpointsui::AttachMidpointPush(m); }},
        // The transit menu's chart moments (returns, lunations, seasons, daily angles).
        {"chart moments", [](shellui::divAdudozu& m) { shellui::AttachChartMoments(m); }},
        // A transit glyph right-dragged onto a radix glyph: the transit hit; F9 for
        // the same pair again.
        {"transit hits", [](shellui::divAdudozu& m) { timingui::AttachTransitHits(m); }},
    };
    return steps;
}

QStringList MissingParts(const shellui::divAdudozu& main) {
    return main.parts().missing<
        // the window's own
        shellui::BrowserPanel, shellui::MainMenus, shellui::TransitMenu, shellui::DirectionMenu,
        // the wheel
        wheel::ChartPicture, wheel::ChartTablesView, wheel::MainWheelLink, wheel::FormulaBar,
        wheel::FreestylePoints, wheel::FormulaSetList, wheel::DialControls, wheel::AspectCircleControls,
        wheel::ComposedPoints, wheel::HouseAxisControls, wheel::FocusControls, wheel::LayerControls,
        wheel::GlyphComposer, wheel::FormulaResultPoints, wheel::SpecialPoints, wheel::FormulaPointMouse,
        // the search pages and the hit list
        searchui::HitListPanel, searchui::RelationsView, searchui::SpecialFormulaPage, searchui::DegreeBox,
        searchui::PictureDisplay, searchui::FormulaSearchPage, searchui::MidpointZoom, searchui::AspectPage,
        searchui::BookmarkBar,
        // the listings
        listingsui::PaneToolbarPair, listingsui::MemoFormulaRun>();
}

void Composition::AttachParts(shellui::divAdudozu& main) const {
    for (const AttachStep& step : steps_) step.attach(main);
}

void Composition::CheckParts(shellui::divAdudozu& main) const {
    const QStringList missing = MissingParts(main);
    if (!missing.isEmpty())
        qFatal("Velmar: the main window is composed without %s", qPrintable(missing.join(QStringLiteral(", "))));
}

const Composition& ProgramComposition() {
    static const Composition composition;
    return composition;
}

}  // namespace velmarapp
