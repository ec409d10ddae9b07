#pragma once
// The formula listing through the program's composition: the main window with the
// known chart, and the listing opened from the analysis menu as the user opens it.
#include "shell/ui/chartentry.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "midpoints/ui/frmmidpoint.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>

namespace midpointstest {

class MidpointWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        // Registered before the main window is made, as the program registers it.
        if (!tools().IsRegistered(shell::windows::frmMidpoint))
            midpointsui::RegisterMidpointToolWindows(tools());
        WindowFixture::Start();
    }

    QAction* menuItem() { return main().findChild<QAction*>(QStringLiteral("mnuAnalysis(1)")); }
    midpointsui::frmMidpoint* listing() {
        return tools().WindowAs<midpointsui::frmMidpoint>(shell::windows::frmMidpoint);
    }
    // The listing opened from the analysis menu.
    midpointsui::frmMidpoint* openListing() {
        if (QAction* item = menuItem()) item->trigger();
        return listing();
    }
    // The known chart entered in the main window, then the listing opened on it.
    midpointsui::frmMidpoint* openOnKnownChart() {
        testsupport::EnterKnownChart(main());
        return openListing();
    }
    testsupport::WindowDriver driver() { return testsupport::WindowDriver(listing()); }
};

}  // namespace midpointstest
