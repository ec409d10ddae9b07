#pragma once
// The menu commands that the libraries register, spelt once. A name is the command's
// key in shellui::MenuCommands() and the target of the menu item that runs it
// (shell/menutable.cpp); the shell's own commands (new chart, backup, help pages …)
// are the menus' and have no name here.
#include "shell/commandname.h"

#include <array>

namespace shell::commands {

// The person panel (shell).
inline constexpr CommandName kSaveData{"SaveData"};
inline constexpr CommandName kLoadRecentList{"LoadRecentList"};
inline constexpr CommandName kClearRecentList{"ClearRecentList"};
inline constexpr CommandName kListBornToday{"ListBornToday"};
inline constexpr CommandName kSortPersonList{"SortPersonList"};
inline constexpr CommandName kUpdateDataDetail{"UpdateDataDetail"};

// The listings: the personal listing's three modes, the report pane's listings.
inline constexpr std::array<CommandName, 3> kWritePersonalListingHtml{
    CommandName("WritePersonalListingHtml0"), CommandName("WritePersonalListingHtml1"),
    CommandName("WritePersonalListingHtml2")};
inline constexpr CommandName kWriteSpecialPointListingHtml{"WriteSpecialPointListingHtml"};
inline constexpr CommandName kExportMeaningsHtml{"ExportMeaningsHtml"};
inline constexpr CommandName kListAspectToday{"ListAspectToday"};
inline constexpr CommandName kListAllFactors0{"ListAllFactors0"};
inline constexpr CommandName kListAllFactors3{"ListAllFactors3"};
inline constexpr CommandName kListDailySunPictures{"ListDailySunPictures"};

// The wheel: the free-style points, the houses page, the composer's shortcuts.
inline constexpr CommandName kLoadFreestyleFile{"LoadFreestyleFile"};
inline constexpr CommandName kSaveFreestyleFile{"SaveFreestyleFile"};
inline constexpr CommandName kToggleFreestylePoints{"ToggleFreestylePoints"};
inline constexpr CommandName kFillHouseList{"FillHouseList"};
inline constexpr CommandName kNextSignIngress{"NextSignIngress"};
inline constexpr CommandName kToggleMcAsMo{"ToggleMcAsMo"};

// The search pages: the aspect views, the personal formulas' save.
inline constexpr CommandName kRefreshAspectViews{"RefreshAspectViews"};
inline constexpr CommandName kSavePersonal{"SavePersonal"};

// The transit hits (timing).
inline constexpr CommandName kFindTransitHit{"FindTransitHit"};

}  // namespace shell::commands
