// The formula result points under the real mouse: a result point dragged onto a
// factor glyph, a factor glyph dropped onto a result point, presses that hide a
// point or show its name label, on the main window with a known chart.
#include "shell/ui/divadudozu.h"
#include "wheel/composer.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/pointmouse.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;

namespace {

// Drives the window with simulated drags and presses, then checks the outcome in the stored
// factors, the formula text and the glyph's place on the wheel. Expected angles are worked out
// here from the chart positions, in arc-seconds, so a full circle is 360 * 3600 = 1296000. Each
// test first drags one factor onto another to create the midpoint point that its later steps act
// on.
constexpr double kCircle = 1296000;
// The second fmod brings negative angles into range: -10 becomes 1295990.
double Reduce(double a) { return std::fmod(std::fmod(a, kCircle) + kCircle, kCircle); }
// Takes the shorter way round, so 1295990 and 10 are 20 apart, not 1295980.
double Apart(double a, double b) {
    const double d = Reduce(a - b);
    return std::min(d, kCircle - d);
}
// Zero is straight above the centre (250, 250) and angles grow anticlockwise: the point (0, 250)
// gives 90 degrees, 324000.
double LongitudeAt(Pt p) { return Reduce(std::atan2(250 - p.x, 250 - p.y) * 180 / M_PI * 3600); }

class PointMouse : public testsupport::KnownChartWindow {
protected:
    void SetUp() override {
        KnownChartWindow::SetUp();
        mouse = main().part<wheel::FormulaPointMouse>();
        ASSERT_TRUE(mouse);
    }
    // Ring 0 holds the radix factors and ring 1 the transit ones.
    double pos(int ring, int f) { return main().state().ChartPositions[size_t(ring)][size_t(f)]; }
    // The spot is looked up once, so the release lands where the press did even if the press hides
    // the glyph.
    void Press(int set, int i, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPoint a = On(set, i);
        QTest::mousePress(picture, button, mods, a);
        QTest::mouseRelease(picture, button, mods, a);
    }

    FormulaPointMouse* mouse = nullptr;
};

TEST_F(PointMouse, MidpointPointDraggedOntoAFactorComposesThePicture) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 0));
    Drag(SetUra, 0, SetR, engine::MA);
    EXPECT_EQ(composer->press().FormulaPointFactors[0][1], (std::array<int, 3>{engine::SU, engine::MO, engine::MA}));
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 1));
    const double expected = Reduce(pos(0, engine::SU) + pos(0, engine::MO) - pos(0, engine::MA));
    // Half a degree of tolerance, since the angle is read back from the glyph's place on screen.
    EXPECT_LT(Apart(LongitudeAt(GlyphItem(w(), SetUra, 1)->centre()), expected), 0.5 * 3600);
}

TEST_F(PointMouse, FactorDroppedOnThePicturePointMakesAFormulaStar) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    Drag(SetUra, 0, SetR, engine::MA);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 1));
    Drag(SetT, engine::JU, SetUra, 1);
    EXPECT_EQ(link->formulaState.FormulaStarTexts[1], QStringLiteral("[SUr+MOr-MAr]/[JUt]"));
    // The star stands at the midpoint of the picture and transit Jupiter.
    const double picturePoint = Reduce(pos(0, engine::SU) + pos(0, engine::MO) - pos(0, engine::MA));
    const double jupiter = pos(1, engine::JU);
    const double d = Reduce(jupiter - picturePoint);
    // Past half a circle the midpoint lies on the other side: from 0 with d = 972000, 486000 +
    // 648000 = 1134000, or 315 degrees.
    const double expected = Reduce(d <= 648000 ? picturePoint + d / 2 : picturePoint + d / 2 + 648000);
    EXPECT_LT(Apart(link->formulaState.FormulaStarValues[1], expected), 2);
    // A transit factor onto the transit midpoint point writes the formula box.
    Drag(SetT, engine::SU, SetT, engine::VE);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUraT, 0));
    Drag(SetR, engine::PL, SetUraT, 0);
    EXPECT_EQ(link->formulaView.txtFormula, QStringLiteral("SUt+VEt-PLr"));
}

TEST_F(PointMouse, RightPressesHideOrLabelThePoint) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 0));
    Press(SetUra, 0, Qt::RightButton, Qt::ShiftModifier);
    QApplication::processEvents();
    QLabel* label = mouse->NameLabel(0, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_FALSE(label->text().contains(u' ')) << "the formula without the position";

    Press(SetUra, 0, Qt::RightButton);
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetUra, 0));
    // Hiding also clears the stored factors, not just the glyph.
    EXPECT_EQ(composer->press().FormulaPointFactors[0][0][0], 0);
}

}  // namespace
