#pragma once
// The window the search tab's tests start: the wheel, the point hit list and the
// formula search page attached, as the program attaches them.
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "wheel/ui/wheelattach.h"

namespace testsupport {

// Set before WindowFixture::Start() in a fixture's Start().
inline void AttachSearchTabOnStart() {
    shellui::divAdudozu::AttachChartPicture = [](shellui::divAdudozu& main) {
        wheel::AttachToMainWindow(main);
        searchui::AttachHitList(main);
        searchui::AttachFormulaSearch(main);
    };
}

}  // namespace testsupport
