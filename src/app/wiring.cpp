// The program's libraries plugged into the main window and its registries: what the
// program does before its entry procedure (shared with the start-up benchmark).
#include "app/wiring.h"

#include "search/ui/formulasearchpage.h"
#include "listings/ui/frmbrowser.h"
#include "listings/ui/hitlistbuttons.h"
#include "listings/ui/listingboxes.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/analysisreports.h"
#include "listings/ui/panetoolbars.h"
#include "wheel/ui/aspectcircle.h"
#include "search/ui/aspectpage.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/relationsview.h"
#include "search/ui/specialpage.h"
#include "search/ui/midpointzoom.h"
#include "shell/ui/fonts.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/frmdatabase.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/transitmenu.h"
#include "wheel/ui/wheelattach.h"


namespace velmarapp {

void WireLibraries() {
    shell::RegisterGlyphFonts();
    // The wheel fills picStar first; the hit list then takes its hooks.
    shellui::divAdudozu::AttachChartPicture = [](shellui::divAdudozu& main) {
        wheel::AttachToMainWindow(main);
        searchui::AttachHitList(main);
        searchui::AttachRelations(main);
        searchui::AttachFormulaSearch(main);
        searchui::AttachAspectViews(main);
        wheel::AttachAspectCircleControls(main);
        searchui::AttachSpecialFormulas(main);
        listingsui::AttachPaneToolbars(main);
        listingsui::AttachHitListListings(main);
        listingsui::AttachAnalysisReports(main);
        listingsui::AttachListingBoxes(main);
        searchui::AttachMidpointZoom(main);
        // The transit menu's chart moments (returns, lunations, seasons, daily angles).
        shellui::AttachChartMoments(main);
    };
    // Each window library registers its tool windows; the main window opens them by name.
    shellui::RegisterShellToolWindows(shellui::ToolWindows());
    shellui::RegisterAtlasToolWindows(shellui::ToolWindows());
    shellui::RegisterDatabaseToolWindows(shellui::ToolWindows());
    listingsui::RegisterListingToolWindows(shellui::ToolWindows());
    // The person panel's commands behind the File menu and the data tab.
    shellui::RegisterPersonCommands(shellui::MenuCommands());
    listingsui::RegisterListingCommands(shellui::MenuCommands());
}

}  // namespace velmarapp
