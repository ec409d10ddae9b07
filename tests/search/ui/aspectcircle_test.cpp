// The aspect displays' controls on the chart picture: the aspect circle's angle boxes,
// the click on an aspect line's sign, and the pressed glyph's lines following a date edit.
#include "search/ui/aspectpage.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/aspectlines.h"
#include "wheel/ui/aspectcircle.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace engine;

namespace {

class AspectDisplays : public testsupport::WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        controls = main().part<wheel::AspectCircleControls>();
        picture = main().part<wheel::ChartPicture>();
        layers = main().part<wheel::LayerControls>();
        ASSERT_TRUE(controls && picture && layers);
    }
    wheel::WheelState& w() { return picture->wheelState(); }
    void ClickLayer(int index) { QTest::mouseClick(layers->imgCircle[size_t(index)], Qt::LeftButton); }
    // The radix of 19 January 2000, 12:00 at Bangkok: SU 298.42 and AS 28.08 (swetest)
    // stand 89.66 degrees apart, a square 0:20 short; the radix ring alone.
    void KnownRadixAlone() {
        main().txtTime[0]->setText(QStringLiteral("12:00:00"));
        main().dtPicker[0]->setValue(QDate(2000, 1, 19));
        main().entry().RingDateChanged(0);
        w().Toolbar2Pressed = {false, true, false, false};
        main().view().imgStarT[22] = false;
        main().view().imgStarV[22] = false;
    }
    void PressSun() {
        wheel::ControlMouse press;
        press.set = wheel::SetR;
        press.index = SU;
        press.button = Qt::MiddleButton;
        main().part<wheel::GlyphComposer>()->MouseDown(press);
    }
    int LinesShown() {
        int n = 0;
        for (const auto& l : w().LineAspect) n += l.visible;
        return n;
    }
    wheel::AspectCircleControls* controls = nullptr;
    wheel::ChartPicture* picture = nullptr;
    wheel::LayerControls* layers = nullptr;
};

}  // namespace

TEST_F(AspectDisplays, AngleBoxesWorkOnlyWhileTheCircleShows) {
    ASSERT_TRUE(controls->PicTemp3->isHidden());
    const auto hidden = w().AspectAngleHidden;
    // Off: a click changes neither the angles nor the box.
    controls->chkAspect[0]->click();
    EXPECT_EQ(w().AspectAngleHidden, hidden);
    EXPECT_TRUE(controls->chkAspect[0]->isChecked());

    ClickLayer(16);
    ASSERT_TRUE(w().PicTemp3Visible);
    EXPECT_FALSE(controls->PicTemp3->isHidden());
    // The first circle after start draws what its boxes say: the 72 and 144 boxes
    // start unticked, so the quintile family is not drawn.
    const std::vector<int> kBoxEntries[10] = {{0, 4, 8}, {2, 6},   {1, 3, 5, 7}, {9},      {12, 15},
                                              {11, 16},  {13, 14}, {10, 17},     {18, 21}, {19, 20}};
    for (int box = 0; box < 10; ++box)
        for (int e : kBoxEntries[box])
            EXPECT_EQ(w().AspectAngleHidden[size_t(e)] == 0, controls->chkAspect[size_t(box)]->isChecked())
                << "box " << box << " entry " << e;
    // "180" toggles 0, 180 and 360 degrees; "45" the four 45-degree angles; "72" the
    // quintiles, hidden at start, come on.
    struct Case { int box; std::vector<int> entries; } cases[] = {{0, {0, 4, 8}}, {2, {1, 3, 5, 7}}, {8, {18, 21}}};
    for (const Case& c : cases) {
        const auto before = w().AspectAngleHidden;
        controls->chkAspect[size_t(c.box)]->click();
        for (int e = 0; e < int(before.size()); ++e) {
            const bool toggled = std::find(c.entries.begin(), c.entries.end(), e) != c.entries.end();
            EXPECT_EQ(w().AspectAngleHidden[size_t(e)] != before[size_t(e)], toggled) << "box " << c.box << " entry " << e;
        }
    }
    EXPECT_FALSE(controls->chkAspect[0]->isChecked());
    EXPECT_TRUE(controls->chkAspect[8]->isChecked());

    // Off again: the panel goes, the boxes are as at start.
    ClickLayer(16);
    EXPECT_TRUE(controls->PicTemp3->isHidden());
    EXPECT_TRUE(controls->chkAspect[0]->isChecked());
    EXPECT_FALSE(controls->chkAspect[8]->isChecked());
}

TEST_F(AspectDisplays, ClickOnASignHidesItsLine) {
    KnownRadixAlone();
    PressSun();
    ASSERT_TRUE(w().LineAspect[0].visible && w().lblAspectSign[0].visible);
    const int before = LinesShown();
    const wheel::Item& sign = w().lblAspectSign[0];
    wheel::ControlMouse click;
    click.control = QStringLiteral("picStar");
    click.button = Qt::LeftButton;
    click.pos = QPointF(sign.centre().x, sign.centre().y);
    ASSERT_EQ(controls->AspectSignAt(click.pos.x(), click.pos.y()), 0);
    emit picture->controlClicked(click);
    EXPECT_FALSE(w().LineAspect[0].visible);
    EXPECT_FALSE(w().lblAspectSign[0].visible);
    EXPECT_EQ(LinesShown(), before - 1);
}

TEST_F(AspectDisplays, PressedGlyphsLinesFollowADateEditWhileLayer15IsOn) {
    KnownRadixAlone();
    ClickLayer(15);
    ASSERT_TRUE(w().DateChangeFollow[2]);
    PressSun();
    ASSERT_GT(LinesShown(), 0);
    wheel::ClearAspectLines(w());
    auto editBirthTime = [&] {
        main().txtTime[0]->setText(QStringLiteral("12:00:00"));
        main().dtPicker[0]->setValue(QDate(2000, 1, 19));
        main().entry().RingDateChanged(0);
    };
    editBirthTime();
    EXPECT_GT(LinesShown(), 0) << "drawn again after the edit";
    bool sunSquareAs = false;
    for (const auto& s : w().lblAspectSign) sunSquareAs |= s.visible && s.toolTip == QStringLiteral("SUr=ASr[-90|-0:20]");
    EXPECT_TRUE(sunSquareAs);

    ClickLayer(15);
    EXPECT_EQ(LinesShown(), 0) << "the layer switched off hides the lines";
    editBirthTime();
    EXPECT_EQ(LinesShown(), 0) << "and they no longer follow";
}
