// The formula result points under the real mouse: a result point dragged onto a
// factor glyph, a factor glyph dropped onto a result point, presses that hide a
// point or show its name label, on the main window with a known chart.
#include "shell/ui/divadudozu.h"
#include "wheel/composer.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/pointmouse.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;

namespace {

constexpr double kCircle = 1296000;
double Reduce(double a) { return std::fmod(std::fmod(a, kCircle) + kCircle, kCircle); }
double Apart(double a, double b) {
    const double d = Reduce(a - b);
    return std::min(d, kCircle - d);
}
double LongitudeAt(Pt p) { return Reduce(std::atan2(250 - p.x, 250 - p.y) * 180 / M_PI * 3600); }

class PointMouse : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picture = ChartPictureOf(main());
        link = WheelLinkOf(main());
        composer = ComposerOf(main());
        mouse = FormulaPointMouseOf(main());
        ASSERT_TRUE(picture && link && composer && mouse);
        const int bangkok = window->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        ASSERT_GE(bangkok, 0);
        for (int ring : {0, 1}) main().entry().SelectRingPlace(ring, bangkok);
        main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, QDate(2021, 3, 4), QStringLiteral("10:00:00"));
        main().entry().RingDateChanged(1);
        QApplication::processEvents();
    }
    WheelState& w() { return picture->wheelState(); }
    double pos(int ring, int f) { return main().state().ChartPositions[size_t(ring)][size_t(f)]; }
    // A widget point where the picture finds glyph i of a set.
    QPoint On(int set, int i) {
        const Item* item = GlyphItem(w(), set, i);
        EXPECT_TRUE(item && GlyphShown(main().view(), w(), set, i)) << GlyphSetName(set).toStdString() << i;
        if (!item) return {};
        for (double dy : {0.0, -5.0, 5.0, -7.0, 7.0})
            for (double dx : {0.0, -5.0, 5.0, -7.0, 7.0}) {
                const QPointF p(item->centre().x + dx, item->centre().y + dy);
                const auto hit = picture->ControlAt(p);
                if (hit && hit->set == set && hit->index == i) return picture->FromPicture(p).toPoint();
            }
        ADD_FAILURE() << "glyph " << GlyphSetName(set).toStdString() << "(" << i << ") is covered";
        return {};
    }
    void Drag(int fromSet, int from, int toSet, int to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPoint a = On(fromSet, from), b = On(toSet, to);
        QTest::mousePress(picture, button, mods, a);
        QTest::mouseMove(picture, (a + b) / 2);
        QTest::mouseMove(picture, b);
        QTest::mouseRelease(picture, button, mods, b);
    }
    void Press(int set, int i, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPoint a = On(set, i);
        QTest::mousePress(picture, button, mods, a);
        QTest::mouseRelease(picture, button, mods, a);
    }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
    GlyphComposer* composer = nullptr;
    FormulaPointMouse* mouse = nullptr;
};

TEST_F(PointMouse, MidpointPointDraggedOntoAFactorComposesThePicture) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 0));
    Drag(SetUra, 0, SetR, engine::MA);
    EXPECT_EQ(composer->press().FormulaPointFactors[0][1], (std::array<int, 3>{engine::SU, engine::MO, engine::MA}));
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 1));
    const double expected = Reduce(pos(0, engine::SU) + pos(0, engine::MO) - pos(0, engine::MA));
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
    EXPECT_EQ(composer->press().FormulaPointFactors[0][0][0], 0);
}

}  // namespace
