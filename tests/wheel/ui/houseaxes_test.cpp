// The house system combo, the cardinal labels, the face readouts and the
// progressed points in the main window, driven through their widgets.
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

using namespace wheel;

namespace {

// The main window as the program starts it (window_fixture.h), with the house
// system's list and label on its wheel.
class HouseAxesTest : public testsupport::WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        picture = window->part<wheel::ChartPicture>();
        ASSERT_TRUE(picture);
        combo = picture->findChild<QComboBox*>(QStringLiteral("cboHouseSystem"));
        label = picture->findChild<QLabel*>(QStringLiteral("lblHouseSystem"));
        ASSERT_TRUE(combo && label);
    }
    // A fixed moment: the time box starts at the clock's time, and a chart of the
    // moment's own would let glyphs overlap on some runs.
    void EnterBirthDate() {
        window->txtTime[0]->setText(QStringLiteral("12:00:00"));
        window->dtPicker[0]->setValue(QDate(1990, 5, 17));
        window->entry().RingDateChanged(0);
    }
    QLabel* Child(const char* name) { return picture->findChild<QLabel*>(QString::fromLatin1(name)); }
    engine::ChartState& chart() { return window->state(); }
    engine::ChartView& view() { return window->view(); }
    WheelState& wheel() { return picture->wheelState(); }
    // The angles (whole degrees) of the violet cusp lines on the picture.
    int CuspLinesAt(const std::array<engine::Angle, 14>& cusps) {
        int n = 0;
        for (int k = 1; k <= 12; ++k) {
            const double a = cusps[size_t(k)] / 3600.0;
            for (const DrawOp& op : wheel().picStar.ops)
                if (op.kind == OpKind::Line && op.colour == colour::Violet && op.b == WheelPoint(a, 200)) {
                    ++n;
                    break;
                }
        }
        return n;
    }

    ChartPicture* picture = nullptr;
    QComboBox* combo = nullptr;
    QLabel* label = nullptr;
};

}  // namespace

// A mouse click on the box opens its list and the box stays until a choice is made.
TEST_F(HouseAxesTest, HouseSystemBoxOpensWithAMouseClick) {
    EnterBirthDate();
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_FALSE(combo->isHidden());
    QTest::mouseClick(combo, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(combo->isHidden()) << "the box stays while its list is open";
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the click opened the list";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(combo->isHidden()) << "a choice closes the box";
    EXPECT_EQ(view().cboHouseSystem, 1);
}

TEST_F(HouseAxesTest, HouseSystemComboShowsChoosesAndHides) {
    const char* const names[] = {"Equal",        "Placidus",      "Koch",        "Meridian",    "Not Equal(MC)",
                                 "Porphyrius",   "Regiomontanus", "Campanus",    "Vehlow equal ", "Whole sign ",
                                 "Topocentric",  "Alcabitus",     "Morinus",     "Krusinski-Pisa", "Classical",
                                 "Hindu Bhava",  "Thai"};
    ASSERT_EQ(combo->count(), 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(combo->itemText(i), QString::fromLatin1(names[i])) << i;
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->maxVisibleItems(), 19);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Equal(MC)"));

    EnterBirthDate();
    // Nothing focused and "Equal": the houses of the world, no cusp lines.
    EXPECT_EQ(CuspLinesAt(chart().HouseCusps[0]), 0);

    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(combo->isHidden());
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(view().cboHouseSystem, 0);

    QTest::mouseClick(label, Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_Down);   // a choice from the keyboard: Placidus
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Placidus Houses"));
    EXPECT_EQ(view().cboHouseSystem, 1);
    EXPECT_EQ(wheel().HouseListFocus, 1);
    EXPECT_EQ(CuspLinesAt(chart().HouseCusps[0]), 12);
    const auto placidus = chart().HouseCusps[0];

    QTest::mouseClick(label, Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_Down);   // Koch
    EXPECT_EQ(label->text(), QStringLiteral("Koch Houses"));
    EXPECT_NE(chart().HouseCusps[0][11], placidus[11]) << "Koch cusps differ from Placidus off the axes";
    EXPECT_EQ(CuspLinesAt(chart().HouseCusps[0]), 12);
    EXPECT_LT(CuspLinesAt(placidus), 12);

    // A right press on the label hides it.
    QTest::mousePress(label, Qt::RightButton);
    EXPECT_TRUE(label->isHidden());
}

TEST_F(HouseAxesTest, AHouseSystemChosenAfterAGlyphDoubleClickDrawsTheFocusedFactorsHouses) {
    EnterBirthDate();
    auto doubleClick = [this](int factor) {
        const Item* glyph = GlyphItem(wheel(), SetR, factor);
        ASSERT_TRUE(glyph);
        const QPointF at(glyph->centre().x, glyph->centre().y);
        const auto hit = picture->ControlAt(at);
        ASSERT_TRUE(hit && hit->set == SetR && hit->index == factor) << factor;
        QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, picture->FromPicture(at).toPoint());
        ASSERT_EQ(wheel().FocusPoint, (std::array<int, 2>{factor, SetR}));
    };
    auto choose = [this](int index) {
        QTest::mouseClick(label, Qt::LeftButton);
        combo->setCurrentIndex(index - 1);
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(view().cboHouseSystem, index);
    };
    // The ascendant focused: Placidus draws its real cusps.
    doubleClick(engine::AS);
    choose(1);
    EXPECT_EQ(label->text(), QStringLiteral("Placidus Houses"));
    EXPECT_EQ(CuspLinesAt(chart().HouseCusps[0]), 12);
    // Another system redraws them again.
    choose(2);
    EXPECT_EQ(CuspLinesAt(chart().HouseCusps[0]), 12);
    // A planet focused keeps its equal houses counted from it, whatever the system.
    doubleClick(engine::MA);
    choose(1);
    EXPECT_EQ(CuspLinesAt(chart().HouseCusps[0]), 0);
}

TEST_F(HouseAxesTest, CardinalLabelsTurnTheFaceAndTheReadoutsFollow) {
    const int captions[4] = {178, 0, 184, 187};
    for (int i = 0; i < 4; ++i) {
        QLabel* axis = Child(QStringLiteral("lblAxis(%1)").arg(i).toLatin1().constData());
        ASSERT_TRUE(axis) << i;
        EXPECT_EQ(axis->text(), captions[i] ? platform::GlyphChar(captions[i]) : QString()) << i;
    }
    QLabel* degMin = Child("lblAngleO(0)");
    QLabel* decimal = Child("lblAngleO(1)");
    ASSERT_TRUE(degMin && decimal);
    EXPECT_EQ(decimal->text(), QStringLiteral("180.00"));
    EXPECT_EQ(degMin->text(), QStringLiteral("180:00"));

    QTest::mouseClick(Child("lblAxis(3)"), Qt::LeftButton);
    EXPECT_EQ(wheel().FaceAngle, 270);
    EXPECT_EQ(wheel().FocusFrameKind, 4);
    EXPECT_EQ(degMin->text(), QStringLiteral("270:00"));
    EXPECT_EQ(decimal->text(), QStringLiteral("270.00"));
    QTest::mouseDClick(Child("lblAxis(1)"), Qt::LeftButton);
    EXPECT_EQ(decimal->text(), QStringLiteral("90.00"));

    // A face drawn by another caller reaches the readouts with the next paint.
    window->wheel().redraw->RotateAndRedraw(10.5);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(degMin->text(), QStringLiteral("10:30"));
    EXPECT_EQ(decimal->text(), QStringLiteral("10.50"));
}

TEST_F(HouseAxesTest, RingLineFollowsTheTransitRing) {
    QCoreApplication::processEvents();
    QWidget* line = picture->findChild<QWidget*>(QStringLiteral("Line1(6)"));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isVisible());
    auto* transit = window->findChild<QCheckBox*>(QStringLiteral("CheckTransit"));
    ASSERT_TRUE(transit);
    QTest::mouseClick(transit, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(wheel().Line1_6);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(HouseAxesTest, RingLineIsTheGreyCircleOfRadius160) {
    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(wheel().Line1_6);
    const QImage on = picture->grab().toImage();
    wheel().Line1_6 = false;
    const QImage off = picture->grab().toImage();
    ASSERT_EQ(on.size(), off.size());
    // The two pictures differ only on the circle of radius 160 units around the
    // centre (a 1-unit pen, drawn smoothly), where the grey line is on top.
    const double k = std::min(picture->width(), picture->height()) / 500.0 * on.devicePixelRatio();
    int differing = 0, offCircle = 0;
    std::set<int> quadrants;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x) {
            if (on.pixel(x, y) == off.pixel(x, y)) continue;
            ++differing;
            const double dx = (x + 0.5) / k - 250, dy = (y + 0.5) / k - 250;
            if (std::abs(std::hypot(dx, dy) - 160) > 1.5) ++offCircle;
            quadrants.insert((dx > 0) * 2 + (dy > 0));
        }
    EXPECT_EQ(offCircle, 0);
    EXPECT_EQ(quadrants.size(), 4u);
    // At least half the circumference (2 pi 160 units) shows.
    EXPECT_GT(differing, int(3.14159 * 160 * k));
    // It is the circle a painter strokes there itself (to a level of rounding).
    QImage expected = off.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter q(&expected);
        q.setRenderHint(QPainter::Antialiasing, true);
        const double side = std::min(picture->width(), picture->height());
        q.scale(side / 500.0, side / 500.0);
        q.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        q.drawEllipse(QPointF(250, 250), 160, 160);
    }
    const QImage shown = on.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 2);
}

TEST_F(HouseAxesTest, ProgressedPointsAndDirectedVertexFollowTheChart) {
    EnterBirthDate();
    struct Point { int glyph; engine::Angle value; double radius; };
    const Point points[] = {{3, chart().SolarDayArc, 200}, {4, chart().ProgressedAS, 205},
                            {5, chart().ProgressedMoon, 200}, {6, chart().ProgressedMC, 205}};
    for (const Point& p : points) {
        EXPECT_TRUE(GlyphShown(view(), wheel(), SetUraT, p.glyph)) << p.glyph;
        EXPECT_EQ(GlyphItem(wheel(), SetUraT, p.glyph)->centre(), WheelPoint(p.value / 3600.0, p.radius)) << p.glyph;
    }
    // Each shows the glyph of what it progresses: Sun, AS, Moon, MC.
    const int factors[4] = {3, 2, 4, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(picture->GlyphCaption(SetUraT, 3 + i), engine::Names().FactorNames[1][size_t(factors[i])]) << i;
    MainWheelLink* link = window->part<wheel::MainWheelLink>();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->formulaState.UserPointPositions[20], chart().LocalAxes[2][5]);
    EXPECT_NE(chart().LocalAxes[2][5], chart().LocalAxes[0][5]) << "the directed Vertex moved with the arc";

    // A transit moment before birth: the directions place no progressed point, and
    // none of the last chart's stays.
    window->dtPicker[1]->setValue(QDate(1980, 1, 1));
    window->entry().RingDateChanged(1);
    for (int i = 3; i <= 6; ++i) EXPECT_FALSE(GlyphShown(view(), wheel(), SetUraT, i)) << i;
}

// Start-up turns the houses as the stored house and axis mode says: mode 0 puts
// the Aries point on cusp 1 (face at 0), the default 2 on cusp 7 (face at 180).
TEST_F(HouseAxesTest, StartUpFollowsTheStoredHouseMode) {
    struct Case { const char* stored; double face; const char* readout; } cases[] = {
        {"0", 0, "0.00"}, {"2", 180, "180.00"},
    };
    for (const auto& c : cases) {
        shell::RegSetString(shell::OptionKey, QStringLiteral("HouseWorld"), QString::fromLatin1(c.stored));
        ASSERT_NO_FATAL_FAILURE(Start());
        EXPECT_EQ(wheel().FaceAngle, c.face) << c.stored;
        EXPECT_EQ(Child("lblAngleO(1)")->text(), QString::fromLatin1(c.readout)) << c.stored;
    }
}
