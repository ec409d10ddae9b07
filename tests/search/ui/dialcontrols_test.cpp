// The dial's controls in the main window: the ring and dial toolbars over the
// picture, the re-plot on the hit list's rows, the picture's own mouse and keys, and
// the personal-point menu of the hit list's label box.
#include "engine/angles.h"
#include "search/ui/dialhits.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

using namespace testsupport;
using namespace wheel;

namespace {

class DialWindow : public WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        picture = main().part<wheel::ChartPicture>();
        dial = main().part<wheel::DialControls>();
        ASSERT_TRUE(picture && dial);
    }
    // A birth thirty-odd years back, so that the transit ring (today) is drawn.
    void EnterBirthDate() {
        main().dtPicker[0]->setValue(QDate(1990, 5, 17));
        main().entry().RingDateChanged(0);
    }
    void press(const char* toolbar, int index) {
        WindowDriver d(&main());
        QAction* a = d.find<QToolBar>(QString::fromLatin1(toolbar))->findChild<QAction*>(
            WindowDriver::ArrayName(QString::fromLatin1(toolbar), index));
        ASSERT_NE(a, nullptr) << toolbar << index;
        a->trigger();
    }
    QPoint at(double x, double y) { return picture->FromPicture(QPointF(x, y)).toPoint(); }
    engine::ChartView& view() { return main().view(); }
    WheelState& wheel() { return picture->wheelState(); }

    ChartPicture* picture = nullptr;
    DialControls* dial = nullptr;
};

}  // namespace

TEST_F(DialWindow, RingButtonsSwitchTheRingsOffAndOn) {
    EnterBirthDate();
    ASSERT_TRUE(view().imgStarT[0]) << "the transit ring is drawn";
    struct Case { int button; std::array<bool, 23>& glyphs; };
    for (Case k : {Case{1, view().imgStarR}, Case{3, view().imgStarT}, Case{2, view().imgStarV}}) {
        press("Toolbar8", k.button);
        EXPECT_TRUE(wheel().Toolbar8Pressed[size_t(k.button)]) << k.button;
        EXPECT_FALSE(k.glyphs[0]) << "button " << k.button << " down hides its ring";
        EXPECT_FALSE(k.glyphs[3]) << k.button;
        press("Toolbar8", k.button);
        EXPECT_FALSE(wheel().Toolbar8Pressed[size_t(k.button)]) << k.button;
        EXPECT_TRUE(k.glyphs[0]) << "button " << k.button << " up shows its ring again";
        EXPECT_TRUE(k.glyphs[3]) << k.button;
    }
    // Natal off with the directed ring off leaves the transit alone: the hit list
    // lists the transit ring only.
    press("Toolbar8", 2);
    press("Toolbar8", 1);
    EXPECT_FALSE(view().imgStarR[0] || view().imgStarV[0]);
    EXPECT_TRUE(view().imgStarT[0]);
    EXPECT_FALSE(wheel().Toolbar2Pressed[1] || wheel().Toolbar2Pressed[2]);
    EXPECT_TRUE(wheel().Toolbar2Pressed[3]);
    auto* natalButton = main().findChild<QAction*>(QStringLiteral("Toolbar8(1)"));
    EXPECT_TRUE(natalButton->isChecked());
}

TEST_F(DialWindow, ReplotOnTheListedHitsHidesTheOthers) {
    EnterBirthDate();
    searchui::HitListPanel* hits = main().part<searchui::HitListPanel>();
    ASSERT_NE(hits, nullptr);
    // The Sun's double-click focuses it and lists what falls on it; the re-plot's
    // re-focus lists it again.
    main().part<wheel::FocusControls>()->FactorDblClick(SetR, engine::SU);
    ASSERT_FALSE(hits->model->rows().empty());
    EXPECT_EQ(hits->state.HitListRequest[1], engine::SU);

    press("Toolbar9", 8);
    EXPECT_TRUE(wheel().Toolbar9Pressed[8]);
    press("Toolbar9", 7);
    // Every radix glyph still shown takes part in a listed radix row, or is the Sun.
    QSet<int> taking;
    for (const search::HitRow& r : hits->model->rows())
        if (r.cells[17] == QLatin1String("0")) taking << r.cells[6].toInt() << r.cells[7].toInt();
    int hidden = 0;
    for (int f = 0; f <= 21; ++f) {
        if (!view().imgStarR[size_t(f)]) {
            ++hidden;
            continue;
        }
        EXPECT_TRUE(taking.contains(f) || f == engine::SU) << "radix glyph " << f << " shown without a hit";
    }
    EXPECT_TRUE(view().imgStarR[engine::SU]);
    EXPECT_GT(hidden, 0);
    // Releasing the filter shows the radix ring whole again.
    press("Toolbar9", 8);
    for (int f = 0; f <= 13; ++f) EXPECT_TRUE(view().imgStarR[size_t(f)]) << f;
}

// Dial button 2 plots the listed picture in the other rings: greyed while the list
// holds no picture (nothing, or one factor's hits), usable once a midpoint is listed.
TEST_F(DialWindow, PlotButtonWaitsForAListedPicture) {
    EnterBirthDate();
    searchui::HitListPanel* hits = main().part<searchui::HitListPanel>();
    ASSERT_NE(hits, nullptr);
    QAction* plot = dial->Toolbar9Buttons[2];
    EXPECT_FALSE(plot->isEnabled()) << "no list yet";
    main().part<wheel::FocusControls>()->FactorDblClick(SetR, engine::SU);
    ASSERT_EQ(hits->state.HitListRequest[0], 0);
    EXPECT_FALSE(plot->isEnabled()) << "one factor's hits: no picture";

    engine::Angle su = main().state().ChartPositions[0][engine::SU], mo = main().state().ChartPositions[0][engine::MO];
    const auto midpoint = engine::Angle(engine::Midpoint(su, mo));
    hits->ShowPointHits(1, engine::SU, engine::MO, engine::MO, midpoint, 0);
    ASSERT_EQ(hits->state.HitListRequest[0], 1);
    EXPECT_TRUE(plot->isEnabled()) << "Sun/Moon listed";
    const std::array<bool, 7> before = view().imgStarUraT;
    press("Toolbar9", 2);
    EXPECT_NE(view().imgStarUraT, before) << "the picture stands in the transit ring";

    main().part<wheel::FocusControls>()->FactorDblClick(SetR, engine::MO);
    EXPECT_FALSE(plot->isEnabled());
}

TEST_F(DialWindow, DraggingThePictureTurnsTheWheel) {
    const double before = wheel().FaceAngle;
    // From the top of the picture to its left: a quarter turn.
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, at(250, 100));
    QTest::mouseMove(picture, at(180, 130));
    QTest::mouseMove(picture, at(100, 250));
    EXPECT_TRUE(dial->lblAngleO2->isVisibleTo(picture));
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, at(100, 250));
    EXPECT_NEAR(wheel().FaceAngle, std::fmod(before + 90, 360), 0.5);
    EXPECT_FALSE(dial->lblAngleO2->isVisibleTo(picture));

    // Shift with a drag turns the arc by the angle swept, here a quarter turn back.
    EnterBirthDate();
    const engine::Angle arc = main().state().ChartPositions[2][0];
    const auto radix = main().state().ChartPositions[0];
    QTest::mousePress(picture, Qt::LeftButton, Qt::ShiftModifier, at(100, 250));
    QTest::mouseMove(picture, at(180, 130));
    QMouseEvent move(QEvent::MouseMove, at(250, 100), picture->mapToGlobal(at(250, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(picture, &move);
    const engine::Angle turned = main().state().ChartPositions[2][0];
    const int64_t expect = (int64_t(arc) - 90 * 3600 + 1296000) % 1296000;
    EXPECT_NEAR(double(turned), double(expect), 0.5 * 3600);
    EXPECT_EQ(main().state().ChartPositions[0], radix);
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::ShiftModifier, at(250, 100));
}

TEST_F(DialWindow, PersonalMenuSetsThePersonalFactor) {
    searchui::HitListPanel* hits = main().part<searchui::HitListPanel>();
    hits->zavIzidado.at(0)->setText(QStringLiteral("SU/MO"));
    auto choose = [&](int i) { main().findChild<QAction*>(WindowDriver::ArrayName(QStringLiteral("mnuPersonal"), i))->trigger(); };
    choose(1);
    choose(2);
    EXPECT_EQ(hits->zavIzidado.at(0)->text(), QStringLiteral("AS=SU/MO"));
    EXPECT_EQ(hits->zavIzidado.at(7)->text(), QStringLiteral("98"));
    EXPECT_EQ(hits->state.SelectedFactors, (std::array<int16_t, 3>{2, 2, 2}));
}
