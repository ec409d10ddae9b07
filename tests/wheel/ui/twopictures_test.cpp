// Two main windows, each with its chart picture on its own chart session: what the
// user does in one (a composed point, a date step, a turn of the face, a house
// system) leaves the other's positions, composed points and house axes as they were.
#include "engine/aspects.h"
#include "shell/chartsession.h"
#include "shell/ui/divadudozu.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace wheel;
using engine::Angle;

namespace {

constexpr double kCircle = 1296000;
double Reduce(double a) { return std::fmod(std::fmod(a, kCircle) + kCircle, kCircle); }
// The midpoint of two longitudes on the shorter arc (arc-seconds).
double ShorterMidpoint(double a, double b) {
    const double d = Reduce(b - a);
    return Reduce(d <= 648000 ? a + d / 2 : a + d / 2 + 648000);
}

// What a window shows of its chart: the positions of both rings, the radix
// midpoint glyph with its value, the progressed points on the transit ring and the
// directed Vertex, and the face and its readouts.
struct Shown {
    std::array<Angle, 23> radix{}, transit{};
    std::array<QPointF, 4> progressedAt{};
    Angle directedVertex = 0;
    Angle composed = 0;
    bool composedShown = false;
    QPointF composedAt;
    double face = 0;
    QString readout0, readout1, houseSystem;
    bool operator==(const Shown&) const = default;
};

class TwoPictures : public testsupport::KnownChartWindow {
protected:
    void SetUp() override {
        KnownChartWindow::SetUp();
        pictureA = picture;
        // The second window on a session of its own, over another chart.
        engine::InitAspectTables(second.state());
        other = testsupport::MakeMainWindow(second);
        other->show();
        other->Load();
        // Beside the first, so that a drop on either picture lands on that one.
        other->move(window->frameGeometry().right() + 20, window->y());
        QApplication::processEvents();
        pictureB = other->part<wheel::ChartPicture>();
        ASSERT_TRUE(pictureB && pictureB != pictureA);
        const int bangkok = other->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        ASSERT_GE(bangkok, 0);
        for (int ring : {0, 1}) other->entry().SelectRingPlace(ring, bangkok);
        other->entry().SetRingMoment(0, QDate(1975, 11, 2), QStringLiteral("06:30:00"));
        other->entry().RingDateChanged(0);
        other->entry().SetRingMoment(1, QDate(2023, 8, 20), QStringLiteral("21:00:00"));
        other->entry().RingDateChanged(1);
        QApplication::processEvents();
    }
    void TearDown() override {
        other.reset();
        KnownChartWindow::TearDown();
    }

    // The radix Sun onto the radix Moon of a window's picture: their midpoint glyph.
    void ComposeSunMoon(ChartPicture* on) {
        picture = on;
        Drag(SetR, engine::SU, SetR, engine::MO);
        picture = pictureA;
        QApplication::processEvents();
    }
    Shown ShownBy(shellui::divAdudozu& window, ChartPicture* pic) {
        Shown s;
        const engine::ChartState& chart = window.state();
        for (size_t k = 0; k < 23; ++k) {
            s.radix[k] = chart.ChartPositions[0][k];
            s.transit[k] = chart.ChartPositions[1][k];
        }
        s.composed = window.part<wheel::MainWheelLink>()->formulaState.ComposedPointValues[0][0][2];
        s.composedShown = GlyphShown(window.view(), pic->wheelState(), SetUra, 0);
        const Item* glyph = GlyphItem(pic->wheelState(), SetUra, 0);
        s.composedAt = QPointF(glyph->centre().x, glyph->centre().y);
        for (int k = 3; k <= 6; ++k)
            if (const Item* p = GlyphItem(pic->wheelState(), SetUraT, k))
                s.progressedAt[size_t(k - 3)] = QPointF(p->centre().x, p->centre().y);
        s.directedVertex = window.part<wheel::MainWheelLink>()->formulaState.UserPointPositions[20];
        s.face = pic->wheelState().FaceAngle;
        const HouseAxisControls* axes = window.part<wheel::HouseAxisControls>();
        s.readout0 = axes->lblAngleO[0]->text();
        s.readout1 = axes->lblAngleO[1]->text();
        s.houseSystem = axes->lblHouseSystem->text();
        return s;
    }

    shell::ChartSession second;
    std::unique_ptr<shellui::divAdudozu> other;
    ChartPicture* pictureA = nullptr;
    ChartPicture* pictureB = nullptr;
};

TEST_F(TwoPictures, EachWindowComposesFromItsOwnChart) {
    ComposeSunMoon(pictureA);
    ComposeSunMoon(pictureB);
    const auto& a = main().state().ChartPositions[0];
    const auto& b = other->state().ChartPositions[0];
    ASSERT_NE(a[engine::SU], b[engine::SU]) << "two different charts";
    EXPECT_NEAR(main().part<wheel::MainWheelLink>()->formulaState.ComposedPointValues[0][0][2],
                ShorterMidpoint(a[engine::SU], a[engine::MO]), 1);
    EXPECT_NEAR(other->part<wheel::MainWheelLink>()->formulaState.ComposedPointValues[0][0][2],
                ShorterMidpoint(b[engine::SU], b[engine::MO]), 1);
}

TEST_F(TwoPictures, WhatIsDoneInOneWindowLeavesTheOtherAsItWas) {
    ComposeSunMoon(pictureA);
    ComposeSunMoon(pictureB);
    const Shown before = ShownBy(*other, pictureB);
    ASSERT_TRUE(before.composedShown);

    // A composed point and a date step in the first window.
    Drag(SetT, engine::SU, SetT, engine::MO);
    main().entry().SetRingMoment(0, QDate(1991, 2, 3), QStringLiteral("08:00:00"));
    main().entry().RingDateChanged(0);
    QApplication::processEvents();
    EXPECT_TRUE(ShownBy(*other, pictureB) == before) << "a composed point and a date step";

    // The face turned by a cardinal label and another house system.
    HouseAxisControls* axes = main().part<wheel::HouseAxisControls>();
    QTest::mouseClick(axes->lblAxis[1], Qt::LeftButton);
    axes->cboHouseSystem_Click(1);
    QApplication::processEvents();
    ASSERT_NE(pictureA->wheelState().FaceAngle, before.face) << "the first window's face turned";
    EXPECT_TRUE(ShownBy(*other, pictureB) == before) << "the face and the house system";

    // And the second window's own date step moves its own chart only.
    const Shown first = ShownBy(main(), pictureA);
    other->entry().SetRingMoment(0, QDate(1976, 1, 1), QStringLiteral("06:30:00"));
    other->entry().RingDateChanged(0);
    QApplication::processEvents();
    EXPECT_TRUE(ShownBy(main(), pictureA) == first) << "the other window's date step";
    EXPECT_NE(other->state().ChartPositions[0][engine::SU], before.radix[engine::SU]);
}

}  // namespace
