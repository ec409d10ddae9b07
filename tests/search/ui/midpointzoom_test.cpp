// The hand-off to the midpoint zoom window: the button shows the box and opens the
// window, a ticked box copies every new hit list into the open window, an unticked
// one leaves the window's list as it was; without the window nothing opens.
#include "search/ui/hitlistpanel.h"
#include "search/ui/midpointzoom.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

using namespace testsupport;

namespace {

// A stand-in for the zoom window: records what it is handed.
class ZoomWindowDouble : public shellui::ToolWindow, public searchui::MidpointZoomView {
public:
    using shellui::ToolWindow::ToolWindow;
    static inline std::vector<search::ZoomList> received;
    static inline std::array<int16_t, 3> factors{};
    void ShowZoomList(const search::ZoomList& list, const std::array<int16_t, 3>& zoomFactors) override {
        received.push_back(list);
        factors = zoomFactors;
    }
};

class ZoomHandOff : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ZoomWindowDouble::received.clear();
        zoom = main().part<searchui::MidpointZoom>();
        ASSERT_NE(zoom, nullptr);
    }
    void List(int factor) {
        main().part<searchui::HitListPanel>()->ShowPointHits(0, factor, factor, factor,
                                                   main().state().ChartPositions[0][size_t(factor)], 0);
    }
    searchui::MidpointZoom* zoom = nullptr;
};

}  // namespace

TEST_F(ZoomHandOff, WithoutTheZoomWindowNothingOpens) {
    WindowDriver d(&main());
    List(engine::SU);
    zoom->Toolbar2Button6->trigger();
    EXPECT_TRUE(zoom->CheckZoomMidpoint->isVisibleTo(&main()));
    EXPECT_FALSE(zoom->CheckZoomMidpoint->isEnabled());
    EXPECT_FALSE(zoom->state.MidpointZoomOpen);
    EXPECT_FALSE(zoom->state.MidpointZoomPending);
    EXPECT_EQ(zoom->state.ZoomFactors, (std::array<int16_t, 3>{engine::SU, engine::SU, engine::SU}));
}

TEST_F(ZoomHandOff, TickedBoxCopiesEveryNewList) {
    ASSERT_TRUE(tools().Register({QString::fromLatin1(searchui::kMidpointZoomWindow), 1, shellui::OnMinimise::Hide,
                                  [](const shellui::ToolContext& context) { return new ZoomWindowDouble(context); }}));
    List(engine::MO);
    zoom->Toolbar2Button6->trigger();
    EXPECT_TRUE(zoom->state.MidpointZoomOpen);
    EXPECT_TRUE(zoom->state.MidpointZoomPending) << "until the window says it has loaded";
    EXPECT_TRUE(zoom->CheckZoomMidpoint->isEnabled());
    zoom->ZoomWindowLoaded();
    EXPECT_FALSE(zoom->state.MidpointZoomPending);

    // Unticked: the window keeps what it had.
    List(engine::SU);
    EXPECT_TRUE(ZoomWindowDouble::received.empty());
    zoom->CheckZoomMidpoint->click();
    ASSERT_TRUE(zoom->CheckZoomMidpoint->isChecked());
    List(engine::VE);
    ASSERT_EQ(ZoomWindowDouble::received.size(), 1u);
    const auto& panel = *main().part<searchui::HitListPanel>();
    EXPECT_EQ(ZoomWindowDouble::received[0].rows.size(), panel.model->rows().size());
    EXPECT_EQ(ZoomWindowDouble::received[0].zavIzidado[3], panel.state.zavIzidado[9]);
    EXPECT_EQ(ZoomWindowDouble::factors, (std::array<int16_t, 3>{engine::VE, engine::VE, engine::VE}));

    // Closed: no more copies, the box hidden and disabled.
    shellui::ToolWindows().Window(QString::fromLatin1(searchui::kMidpointZoomWindow))->close();
    QApplication::processEvents();
    List(engine::MA);
    EXPECT_EQ(ZoomWindowDouble::received.size(), 1u);
    EXPECT_FALSE(zoom->state.MidpointZoomOpen);
    EXPECT_FALSE(zoom->CheckZoomMidpoint->isVisibleTo(&main()));
    EXPECT_FALSE(zoom->CheckZoomMidpoint->isEnabled());
}
