// The drag-and-drop composer on the real main window: glyphs pressed, dragged and
// released with QTest mouse events on the chart picture, and what the drop composed
// (the formula box text, the manual point, the result glyphs, the arc box), checked
// against values worked out here from the chart's own position tables.
#include "engine/angles.h"
#include "engine/texts.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "wheel/composer.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace wheel;
using engine::Angle;

namespace {

const QDate kTransit(2021, 3, 4);
const QString kTime = QStringLiteral("10:00:00");
constexpr double kCircle = 1296000;

double Reduce(double a) { return std::fmod(std::fmod(a, kCircle) + kCircle, kCircle); }
// The midpoint of two longitudes on the shorter arc (arc-seconds).
double ShorterMidpoint(double a, double b) {
    const double d = Reduce(b - a);
    return Reduce(d <= 648000 ? a + d / 2 : a + d / 2 + 648000);
}
// Angular distance between two longitudes (arc-seconds, 0..648000).
double Apart(double a, double b) {
    const double d = Reduce(a - b);
    return std::min(d, kCircle - d);
}
// The longitude a point of the 360-degree face stands at (x = 250 - r sin, y = 250 - r cos).
double LongitudeAt(QPointF p) {
    const double deg = std::atan2(250 - p.x(), 250 - p.y()) * 180 / M_PI;
    return Reduce(deg * 3600);
}

class Composer : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picture = ChartPictureOf(main());
        link = WheelLinkOf(main());
        composer = ComposerOf(main());
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(link, nullptr);
        ASSERT_NE(composer, nullptr);
        main().entry().SetRingMoment(1, kTransit, kTime);
        main().entry().RingDateChanged(1);
        QApplication::processEvents();
    }
    WheelState& w() { return picture->wheelState(); }
    const engine::ChartState& chart() { return main().state(); }
    double pos(int ring, int f) { return chart().ChartPositions[size_t(ring)][size_t(f)]; }

    // A widget point on glyph i of a set where the picture finds that glyph (its
    // centre, or the nearest point of its box not covered by a neighbour).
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
    // A press on one glyph and the release on another, as the user drags.
    void Drag(int fromSet, int from, int toSet, int to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPoint a = On(fromSet, from), b = On(toSet, to);
        QTest::mousePress(picture, button, mods, a);
        QTest::mouseMove(picture, (a + b) / 2);
        QTest::mouseMove(picture, b);
        QTest::mouseRelease(picture, button, mods, b);
    }
    // Shows user or axis point i at a longitude.
    void ShowPoint(int i, Angle at) {
        WheelContext c = picture->context();
        link->formulaState.UserPointPositions[size_t(i)] = at;
        if (i >= 10) PlaceLocalAxisPoint(c, at, i);
        else PlaceUserPoint(c, at, i);
        SetGlyphShown(c.view, c.w, SetO, i, true);
    }
    QString box() { return link->formulaView.txtFormula; }
    double manual() { return link->formulaState.ManualPointPosition; }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
    GlyphComposer* composer = nullptr;
};

TEST_F(Composer, RadixFactorOntoRadixFactorPlacesTheirMidpoint) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    const auto& row = composer->press().FormulaPointFactors[0][0];
    EXPECT_EQ(row[0], engine::SU);
    EXPECT_EQ(row[1], engine::MO);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 0));
    const Item& glyph = *GlyphItem(w(), SetUra, 0);
    const double expected = ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO));
    EXPECT_LT(Apart(LongitudeAt({glyph.centre().x, glyph.centre().y}), expected), 0.5 * 3600);
    EXPECT_EQ(w().FocusPoint[0], engine::MO);
    EXPECT_EQ(w().FocusPoint[1], SetR);
}

TEST_F(Composer, UserPointOntoRadixFactorWritesAndEvaluatesTheBox) {
    link->formulaState.UserPointFormulas[0] = QStringLiteral("SUr/JUr");
    const double user = ShorterMidpoint(pos(0, engine::SU), pos(0, engine::JU));
    ShowPoint(0, Angle(std::lround(user)));
    Drag(SetO, 0, SetR, engine::MO);
    EXPECT_EQ(box(), QStringLiteral("[SUr/JUr]/[MOr]"));
    EXPECT_LT(Apart(manual(), ShorterMidpoint(user, pos(0, engine::MO))), 2);

    Drag(SetO, 0, SetR, engine::MO, Qt::RightButton);
    EXPECT_EQ(box(), QStringLiteral("[MOr]+[MOr]-[SUr/JUr]"));
    EXPECT_LT(Apart(manual(), Reduce(2 * pos(0, engine::MO) - user)), 2);
}

}  // namespace
