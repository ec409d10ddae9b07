// The aspect displays' controls on the chart picture: the aspect circle's angle boxes,
// the click on an aspect line's sign, and the pressed glyph's lines following a date edit.
#include "search/ui/aspectpage.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/aspectlines.h"
#include "wheel/ui/aspectcircle.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/plot.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QAction>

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

// The circle with the directed ring alone, the hypothetical bodies' box unticked (it
// hides glyph 22 of the directed set). The radix of 19 January 2000, 12:00 at Bangkok
// (05:00 UT), by swetest: MO 90.62 and UR 315.76 stand 134.86 degrees apart, MA 341.68
// and JU 26.48 44.80, MA and PL 252.03 89.66, JU and PL 134.45. The solar arc moves
// every body by one arc, so the directed ring holds the same hard aspects, and the
// circle draws their chords at the directed ring's radius.
TEST_F(AspectDisplays, TheDirectedRingAloneDrawsItsChords) {
    main().txtTime[0]->setText(QStringLiteral("12:00:00"));
    main().dtPicker[0]->setValue(QDate(2000, 1, 19));
    main().entry().RingDateChanged(0);
    main().dtPicker[1]->setValue(QDate(2020, 7, 1));
    main().entry().RingDateChanged(1);
    ASSERT_FALSE(main().view().chkTransNeptune);
    auto* dial = main().part<wheel::DialControls>();
    ASSERT_TRUE(dial);
    for (int button : {1, 3}) {   // the radix and the transit ring off
        ASSERT_FALSE(dial->Toolbar8Buttons[size_t(button)]->isChecked());
        dial->Toolbar8Buttons[size_t(button)]->trigger();
    }
    ASSERT_TRUE(main().view().imgStarV[0]);
    ASSERT_FALSE(main().view().imgStarV[22]) << "the box hides the directed glyph 22";
    ASSERT_FALSE(main().view().imgStarR[0] || main().view().imgStarT[0]);

    ClickLayer(16);
    ASSERT_TRUE(w().PicTemp3Visible);
    const engine::ChartState& chart = main().state();
    const double r = wheel::PlotRingRadius(w(), 2);
    auto chordDrawn = [&](int a, int b) {
        const wheel::Pt pa = wheel::WheelPoint(chart.DialAngles[2][size_t(a)] / 3600.0, r);
        const wheel::Pt pb = wheel::WheelPoint(chart.DialAngles[2][size_t(b)] / 3600.0, r);
        for (const wheel::DrawOp& op : w().picStar.ops)
            if (op.kind == wheel::OpKind::Line && ((op.a == pa && op.b == pb) || (op.a == pb && op.b == pa))) return true;
        return false;
    };
    struct Pair { int a, b; const char* what; } pairs[] = {
        {MO, UR, "MO-UR 135"}, {MA, JU, "MA-JU 45"}, {MA, PL, "MA-PL 90"}, {JU, PL, "JU-PL 135"}};
    for (const Pair& p : pairs) EXPECT_TRUE(chordDrawn(p.a, p.b)) << p.what;
    // A pair far from every angle draws none: ME 300.47 and SA 40.33 (99.87 apart).
    EXPECT_FALSE(chordDrawn(ME, SA));
}
