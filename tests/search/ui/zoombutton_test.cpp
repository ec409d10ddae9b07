// Button 6 of the hit list's toolbar: it shows CheckZoomMidpoint and hands the
// opening of the zoom window to the command that owns it.
#include "search/ui/hitlistpanel.h"
#include "search/ui/zoombutton.h"
#include "shell/ui/mainmenus.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>

using namespace testsupport;

namespace {

int zoomOpenings = 0;

class ZoomButtonWindow : public WindowFixture {
protected:
    void Start() override {
        shellui::divAdudozu::AttachChartPicture = [](shellui::divAdudozu& main) {
            wheel::AttachToMainWindow(main);
            searchui::AttachHitList(main);
            searchui::AttachZoomButton(main);
        };
        WindowFixture::Start();
    }
};

}  // namespace

TEST_F(ZoomButtonWindow, ButtonSixShowsTheAutoBoxAndOpensTheZoom) {
    searchui::HitListPanel* panel = searchui::HitListOf(main());
    ASSERT_NE(panel, nullptr);
    auto* button = panel->Toolbar2->findChild<QAction*>(QStringLiteral("Toolbar2(6)"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Zoom Midpoint"));
    EXPECT_EQ(button->data().toString(), QStringLiteral("6"));
    EXPECT_EQ(main().findChild<QCheckBox*>(QStringLiteral("CheckZoomMidpoint")), nullptr);

    // Without a zoom window only the box shows.
    button->trigger();
    auto* box = main().findChild<QCheckBox*>(QStringLiteral("CheckZoomMidpoint"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());

    shellui::MenuCommands().Register({QStringLiteral("ShowMidpointZoom"), [](shellui::divAdudozu&) { ++zoomOpenings; }, {}});
    button->trigger();
    EXPECT_EQ(zoomOpenings, 1);
    // A second attach adds no second button, and the box is not doubled.
    searchui::AttachZoomButton(main());
    EXPECT_EQ(panel->Toolbar2->findChildren<QAction*>(QStringLiteral("Toolbar2(6)")).size(), 1);
    EXPECT_EQ(main().findChildren<QCheckBox*>(QStringLiteral("CheckZoomMidpoint")).size(), 1);
}
