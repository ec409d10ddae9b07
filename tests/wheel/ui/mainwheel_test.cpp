// The main window with its wheel attached, started as the program starts it.
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/dialchoice.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/pictureplace.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace wheel;

namespace {

// Glyph angles of the known charts (see EnterKnownCharts), AR..PL as {factor,
// whole degrees}. Positions from swetest (true positions, true node; MC and AS for
// 13.75 N, 100.5 E), spread by hand with the layout rules: factors 1..21 (the hidden
// hypothetical planets too) sorted by angle, each pushed to at least the gap g above
// the one below it, the top slot pulled back under 360 - g, then rounded.
//
// Radix, 17 May 1990 05:00 UT, g = 5: VE 14.78, ME 37.92, AD 44.26, MC 52.55,
// SU 56.05 (pushed to 57.55), HA 68.63, KR 80.86, JU 99.87, VU 104.51 (to 104.87),
// AS 141.36, ZE 175.87, AP 193.96, PO 208.98, PL 226.12, CU 229.54 (to 231.12),
// UR 279.14, NE 284.32, SA 295.22, NO 310.25, MO 318.67, MA 349.61.
const std::vector<std::pair<int, int>> kRadix = {{0, 0},   {1, 53},   {2, 141},  {3, 58},  {4, 319},
                                                 {5, 310}, {6, 38},   {7, 15},   {8, 350}, {9, 100},
                                                 {10, 295}, {11, 279}, {12, 284}, {13, 226}};
// The same with the transit ring off: the natal ring is drawn large with g = 4, so
// the sun is pushed only to 56.55.
const std::vector<std::pair<int, int>> kRadixLarge = {{0, 0},   {1, 53},   {2, 141},  {3, 57},  {4, 319},
                                                      {5, 310}, {6, 38},   {7, 15},   {8, 350}, {9, 100},
                                                      {10, 295}, {11, 279}, {12, 284}, {13, 226}};
// Transit, 15 June 2024 05:00 UT, g = 4: NO 12.86, MA 34.46, UR 54.95, AD 64.26,
// JU 64.71 (to 68.26), MC 80.33, SU 84.60, ME 85.26 (to 88.60), VE 87.49 (to 92.60),
// HA 102.90, KR 104.84 (to 106.90), VU 123.15, AS 169.64, MO 185.31, ZE 203.23,
// AP 215.17, PO 225.35, CU 277.51, PL 301.69, SA 349.25, NE 359.85 (pulled back to 356).
const std::vector<std::pair<int, int>> kTransit = {{0, 0},   {1, 80},  {2, 170},  {3, 85},   {4, 185},
                                                   {5, 13},  {6, 89},  {7, 93},   {8, 34},   {9, 68},
                                                   {10, 349}, {11, 55}, {12, 356}, {13, 302}};

// The main window as the program starts it (window_fixture.h), with its wheel.
class MainWheelTest : public testsupport::WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        picture = window->part<wheel::ChartPicture>();
        link = window->part<wheel::MainWheelLink>();
        ASSERT_TRUE(picture && link);
    }
    // A birth thirty years back: the transit (today) then differs from the radix.
    void EnterBirthDate() {
        window->dtPicker[0]->setValue(QDate(1990, 5, 17));
        window->entry().RingDateChanged(0);
    }
    engine::ChartState& chart() { return window->state(); }
    engine::ChartView& view() { return window->view(); }
    WheelState& wheel() { return picture->wheelState(); }

    // The known charts: a birth on 17 May 1990 and a transit on 15 June 2024, both at
    // 12:00:00 in Bangkok (13N45, 100E30, UT+7).
    void EnterKnownCharts() {
        const int bangkok = window->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        ASSERT_GE(bangkok, 0);
        for (int ring : {0, 1}) {
            window->txtTime[size_t(ring)]->setText(QStringLiteral("12:00:00"));
            window->entry().SelectRingPlace(ring, bangkok);
        }
        window->dtPicker[0]->setValue(QDate(1990, 5, 17));
        window->entry().RingDateChanged(0);
        window->dtPicker[1]->setValue(QDate(2024, 6, 15));
        window->entry().RingDateChanged(1);
    }
    // Every glyph of the list is shown and centred on the wheel at its angle (whole
    // degrees) and the ring's glyph radius.
    void ExpectGlyphsAt(int set, double radius, const std::vector<std::pair<int, int>>& factorAngles) {
        for (auto [f, angle] : factorAngles) {
            EXPECT_TRUE(GlyphShown(view(), wheel(), set, f)) << "set " << set << " factor " << f;
            const Pt expect = WheelPoint(angle, radius);
            const Pt at = GlyphItem(wheel(), set, f)->centre();
            EXPECT_DOUBLE_EQ(at.x, expect.x + 1) << "set " << set << " factor " << f << " at " << angle;
            EXPECT_DOUBLE_EQ(at.y, expect.y) << "set " << set << " factor " << f << " at " << angle;
        }
    }
    // On any dial: every shown radix glyph AR..PL stands on the ring's glyph circle
    // within a few gaps of its true dial angle, (longitude mod span) x harmonic.
    void ExpectRadixNearItsDialAngles(double harmonic, double radius) {
        const double span = 1296000.0 / harmonic;
        for (int f = 0; f <= 13; ++f) {
            if (!view().imgStarR[size_t(f)]) continue;
            const Pt at = GlyphItem(wheel(), SetR, f)->centre();
            const double dx = 250 - (at.x - 1), dy = 250 - at.y;
            EXPECT_NEAR(std::hypot(dx, dy), radius, 1.0) << harmonic << " factor " << f;
            const double drawn = std::atan2(dx, dy) * 180 / M_PI;
            const double truth = std::fmod(chart().ChartPositions[0][size_t(f)], std::round(span)) * harmonic / 3600.0;
            double off = std::fmod(drawn - truth + 720, 360);
            if (off > 180) off -= 360;
            EXPECT_LT(std::abs(off), 40) << harmonic << " factor " << f;
        }
    }
    // Pixels of one colour in the rendered picture (glyph text is drawn in the
    // ring's colour, so none means no glyph reached the screen).
    int PixelsOf(QRgb colour) {
        // At twice the layout size: the glyphs are small enough on a 500-pixel
        // picture that few of their pixels carry the full ring colour.
        const QImage image = picture->Render(1000);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }
    bool HasSilverTick(double angle, double r1, double r2) {
        const DrawOp tick{OpKind::Line, WheelPoint(angle, r1), WheelPoint(angle, r2), 0, colour::Silver, 1, false, {}};
        for (const DrawOp& op : wheel().picStar.ops)
            if (op == tick) return true;
        return false;
    }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
};

}  // namespace

TEST_F(MainWheelTest, StartUpDrawsTheRadixRingWithHousesAndDegreeScale) {
    EXPECT_DOUBLE_EQ(wheel().FaceAngle, 180);
    EXPECT_DOUBLE_EQ(chart().DialHarmonic, 1);
    // Radix glyphs AR..PL shown, the hypothetical planets hidden, the ring on.
    for (int f = 0; f <= 13; ++f) EXPECT_TRUE(view().imgStarR[size_t(f)]) << f;
    for (int f = 14; f <= 21; ++f) EXPECT_FALSE(view().imgStarR[size_t(f)]) << f;
    EXPECT_TRUE(view().imgStarR[22]);
    ExpectRadixNearItsDialAngles(1, 141);
    // Both charts are at the same moment: the transit ring is on but shows nothing.
    EXPECT_TRUE(view().imgStarT[22]);
    for (int f = 0; f <= 21; ++f) EXPECT_FALSE(view().imgStarT[size_t(f)]) << f;
    // The radix degree scale from the face angle: 10-degree and 1-degree ticks.
    EXPECT_TRUE(HasSilverTick(180, 110, 120));
    EXPECT_TRUE(HasSilverTick(190, 110, 120));
    EXPECT_TRUE(HasSilverTick(181, 118, 120));
    for (int j = 1; j <= 12; ++j) EXPECT_TRUE(wheel().lblHouse[size_t(j)].visible) << j;
    EXPECT_GT(PixelsOf(0xF90000), 50) << "radix glyphs and leaders reach the picture";
}

TEST_F(MainWheelTest, ABirthDateBringsUpTheTransitAndDirectedRings) {
    ASSERT_NO_FATAL_FAILURE(EnterKnownCharts());
    for (int f = 0; f <= 13; ++f) {
        EXPECT_TRUE(view().imgStarT[size_t(f)]) << f;
        EXPECT_TRUE(view().imgStarV[size_t(f)]) << f;
    }
    EXPECT_NEAR(chart().ChartPositions[0][3] / 3600.0, 56.0484, 1 / 3600.0) << "the sun of 17 May 1990";
    EXPECT_NEAR(chart().ChartPositions[1][3] / 3600.0, 84.6030, 1 / 3600.0) << "the sun of 15 June 2024";
    ExpectGlyphsAt(SetR, 141, kRadix);
    ExpectGlyphsAt(SetT, 221, kTransit);
    EXPECT_GT(PixelsOf(0x0000FF), 50) << "transit glyphs reach the picture";
    // The transit degree scale (DefaultAxis45 on) at the rim.
    EXPECT_TRUE(HasSilverTick(180, 190, 200));
    // The grids beside the wheel hold the radix and transit columns.
    EXPECT_FALSE(picture->tables().flxStar[0][3][1].isEmpty());
    EXPECT_FALSE(picture->tables().flxStar[0][3][5].isEmpty());
}

// The arc dials need an arc: greyed in the opened menu while the directed ring has
// none (one moment for both charts; a secondary progression, whose Aries point stays
// at 0), usable under a solar arc.
TEST_F(MainWheelTest, ArcDialsAreGreyedWithoutAnArc) {
    const auto arcDialsEnabled = [&] {
        link->mnuDisk->popup(window->mapToGlobal(QPoint(40, 40)));
        link->mnuDisk->hide();
        int n = 0;
        for (int item : {21, 22, 23}) n += link->mnuDiskItems[size_t(item)]->isEnabled();
        return n;
    };
    EXPECT_EQ(arcDialsEnabled(), 0) << "radix and transit at one moment";
    ASSERT_NO_FATAL_FAILURE(EnterKnownCharts());
    EXPECT_EQ(arcDialsEnabled(), 3) << "solar arc";
    QAction* progression = window->findChild<QAction*>(QStringLiteral("mnuDirection(6)"));
    ASSERT_NE(progression, nullptr);
    progression->trigger();
    ASSERT_EQ(chart().DirectionMode, 3);
    EXPECT_EQ(arcDialsEnabled(), 0) << "secondary progression";
    window->findChild<QAction*>(QStringLiteral("mnuDirection(0)"))->trigger();
    EXPECT_EQ(arcDialsEnabled(), 3);
}

TEST_F(MainWheelTest, DialMenuSwitchesHarmonicAndArcDials) {
    ASSERT_TRUE(link->mnuDisk);
    EXPECT_EQ(link->mnuDisk->title(), QStringLiteral("จานคำนวน"));
    // An arc dial with no arc yet (radix and transit at one moment) changes nothing.
    link->mnuDiskItems[21]->trigger();
    EXPECT_DOUBLE_EQ(chart().DialHarmonic, 1);
    EXPECT_TRUE(link->mnuDiskItems[0]->isChecked());
    EXPECT_FALSE(wheel().ArcDialActive);

    ASSERT_NO_FATAL_FAILURE(EnterKnownCharts());
    const int32_t arc = chart().ChartPositions[2][0];
    ASSERT_GT(arc, 0);
    struct Case { int item; double harmonic; const char16_t* caption; bool arcDial; } cases[] = {
        {5, 8, u"จาน 45 (H8)", false},
        {16, 7, u"จาน 51.25 (H7)", false},
        {21, 1296000.0 / arc, u"จานโค้งสุริยาตร์", true},
        {22, 1296000.0 / (arc / 2.0), u"จานครึ่งโค้ง", true},
        {4, 4, u"จาน 90 (H4)", false},
        {0, 1, u"จาน 360 องศา", false},
    };
    for (const Case& c : cases) {
        link->mnuDiskItems[size_t(c.item)]->trigger();
        EXPECT_DOUBLE_EQ(chart().DialHarmonic, c.harmonic) << c.item;
        EXPECT_EQ(link->dialMenu.chartTabCaption, QString::fromUtf16(c.caption)) << c.item;
        EXPECT_EQ(wheel().ArcDialActive, c.arcDial) << c.item;
        for (int i = 0; i <= 23; ++i)
            if (QAction* a = link->mnuDiskItems[size_t(i)]; a && a->isCheckable()) {
                EXPECT_EQ(a->isChecked(), i == c.item) << c.item << " item " << i;
            }
        // The directed ring is hidden on arc dials only; its toolbar button is not left pressed.
        EXPECT_EQ(view().imgStarV[3], !c.arcDial) << c.item;
        EXPECT_FALSE(wheel().Toolbar8Pressed[2]) << c.item;
        // The glyphs follow the dial: each factor's true angle is its longitude on the dial.
        const auto span = int32_t(std::nearbyint(1296000.0 / c.harmonic));
        for (int f : {3, 4, 10})
            EXPECT_NEAR(chart().DialAngles[0][size_t(f)] / 3600.0,
                        (chart().ChartPositions[0][size_t(f)] % span) * c.harmonic / 3600.0, 0.01)
                << c.item << " factor " << f;
        ExpectRadixNearItsDialAngles(c.harmonic, 141);
        // A dial face draws its captions; the 360-degree wheel its house numbers.
        EXPECT_EQ(wheel().lblPersession[4].visible, c.harmonic > 1) << c.item;
        EXPECT_EQ(wheel().lblHouse[1].visible, c.harmonic == 1) << c.item;
        // The span at the top middle stands clear of the cardinal label (the Aries glyph) there.
        if (c.harmonic > 1) {
            const Item& span = wheel().lblPersession[5];
            const double k = picture->width() / kPictureUnits;
            const QRectF drawn(span.left * k, span.top * k, span.width * k, span.height * k);
            EXPECT_FALSE(drawn.intersects(QRectF(AxisLabelRect(0, picture->width())))) << c.item;
        }
    }
    // Back on the 360-degree wheel the glyphs stand where they stood.
    ExpectGlyphsAt(SetR, 141, kRadix);
}

TEST_F(MainWheelTest, ChartTabDoubleClickStepsThroughTheClassicDials) {
    const double steps[] = {4, 8, 16, 1, 4};
    for (double h : steps) {
        link->SSTab1_DblClick();
        EXPECT_DOUBLE_EQ(chart().DialHarmonic, h);
    }
    link->mnuDiskItems[11]->trigger();   // the 30-degree dial returns to 360 in one step
    link->SSTab1_DblClick();
    EXPECT_DOUBLE_EQ(chart().DialHarmonic, 1);
}

TEST(ArcDialHarmonic, SpanFromTheArc) {
    struct Case { int mode; int32_t arc; bool ok; double harmonic; } cases[] = {
        {101, 108000, true, 12}, {102, 108000, true, 24}, {103, 108000, true, 6},
        {103, 648000, false, 0},   // the doubled arc reduces to 0: no harmonic
        {101, 0, false, 0}, {102, 0, false, 0}, {104, 108000, false, 0},
        {102, 1, true, 2592000},   // half an arc-second is divided as a real number
    };
    for (const Case& c : cases) {
        double h = -1;
        EXPECT_EQ(ArcDialHarmonic(c.mode, c.arc, h), c.ok) << c.mode << " " << c.arc;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(h, c.harmonic) << c.mode << " " << c.arc;
        }
    }
}

TEST_F(MainWheelTest, TransitBoxSwitchesBetweenTheLargeNatalRingAndAllRings) {
    ASSERT_NO_FATAL_FAILURE(EnterKnownCharts());
    ASSERT_TRUE(link->CheckTransit && link->CheckTransit->isChecked());
    link->CheckTransit->click();
    EXPECT_FALSE(view().CheckTransit);
    EXPECT_EQ(wheel().RingRadiusOffset, 80);
    for (int f = 0; f <= 22; ++f) {
        EXPECT_FALSE(view().imgStarT[size_t(f)]) << f;
        EXPECT_FALSE(view().imgStarV[size_t(f)]) << f;
    }
    // The natal ring alone is drawn on the transit ring's radius.
    ExpectGlyphsAt(SetR, 221, kRadixLarge);

    link->CheckTransit->click();
    EXPECT_TRUE(view().CheckTransit);
    EXPECT_EQ(wheel().RingRadiusOffset, 0);
    ExpectGlyphsAt(SetR, 141, kRadix);
    ExpectGlyphsAt(SetT, 221, kTransit);
    EXPECT_TRUE(view().imgStarV[3]);

    // Transit alone: the natal and directed glyphs go, the transit ring stays.
    link->CheckTransit2->click();
    EXPECT_FALSE(view().imgStarR[3]);
    EXPECT_FALSE(view().imgStarV[3]);
    EXPECT_TRUE(view().imgStarT[3]);
    link->CheckTransit2->click();
    EXPECT_TRUE(view().imgStarR[3]);
    EXPECT_TRUE(view().imgStarV[3]);
}

// The transit box stays where it was clicked: hiding the transit headings must not
// pull the controls below them up, or the second click lands on nothing.
TEST_F(MainWheelTest, TransitBoxKeepsItsPlaceWhenTheHeadingsGo) {
    EnterBirthDate();
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    };
    const auto where = [&](QWidget* w) { return w->mapTo(window.get(), QPoint(0, 0)); };
    settle();
    ASSERT_FALSE(window->lblShowData[1]->isHidden());
    const QPoint box = where(link->CheckTransit);
    const QPoint slider = where(window->SliderDay);
    link->CheckTransit->click();
    settle();
    ASSERT_TRUE(window->lblShowData[1]->isHidden());
    EXPECT_EQ(where(link->CheckTransit), box);
    EXPECT_EQ(where(window->SliderDay), slider);
    link->CheckTransit->click();
    settle();
    EXPECT_EQ(where(link->CheckTransit), box);
}

TEST_F(MainWheelTest, ReflectedFactorBoxShowsTheReflectionsAndPersonalPointsBox) {
    EnterBirthDate();
    ASSERT_TRUE(link->CheckMirror && link->checkBirthPoint && link->chkTransNeptune);
    EXPECT_EQ(link->CheckMirror->text(), QStringLiteral("ปัจจัยสะท้อน"));
    EXPECT_EQ(link->checkBirthPoint->text(), QStringLiteral("จุดเจ้าชะตา"));
    EXPECT_TRUE(link->checkBirthPoint->isHidden());
    link->CheckMirror->click();
    EXPECT_TRUE(view().CheckMirror);
    EXPECT_FALSE(link->checkBirthPoint->isHidden());
    EXPECT_TRUE(GlyphShown(view(), wheel(), SetRM, 3));
    EXPECT_TRUE(view().imgStarTM[3]);
    link->checkBirthPoint->click();
    EXPECT_TRUE(GlyphShown(view(), wheel(), SetRM, 5));
    EXPECT_FALSE(GlyphShown(view(), wheel(), SetRM, 6)) << "personal points only";
    link->CheckMirror->click();
    EXPECT_FALSE(GlyphShown(view(), wheel(), SetRM, 3));
    EXPECT_TRUE(link->checkBirthPoint->isHidden());
    // The hypothetical planets come and go with their box; the vertex mark stays.
    link->chkTransNeptune->click();
    EXPECT_TRUE(view().imgStarR[15]);
    link->chkTransNeptune->click();
    EXPECT_FALSE(view().imgStarR[15]);
    EXPECT_TRUE(view().imgStarR[22]);
}
