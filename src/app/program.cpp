#include "app/program.h"

#include "listings/ui/analysisreports.h"
#include "listings/ui/frmbrowser.h"
#include "listings/ui/hitlistbuttons.h"
#include "listings/ui/listingboxes.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panetoolbars.h"
#include "search/ui/aspectpage.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/midpointzoom.h"
#include "search/ui/relationsview.h"
#include "search/ui/specialpage.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/frmdatabase.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/transitmenu.h"
#include "wheel/ui/aspectcircle.h"
#include "wheel/ui/wheelattach.h"

namespace velmar {

void ComposeProgram() {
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
    };
    // Each window library registers its tool windows; the main window opens them by name.
    shellui::RegisterShellToolWindows(shellui::ToolWindows());
    shellui::RegisterAtlasToolWindows(shellui::ToolWindows());
    shellui::RegisterDatabaseToolWindows(shellui::ToolWindows());
    listingsui::RegisterListingToolWindows(shellui::ToolWindows());
    // The person panel's commands behind the File menu and the data tab.
    shellui::RegisterPersonCommands(shellui::MenuCommands());
    listingsui::RegisterListingCommands(shellui::MenuCommands());
    // The transit menu's chart moments (returns, lunations, seasons, daily angles).
    shellui::RegisterChartMoments(shellui::ChartMoments());
}

}  // namespace velmar
