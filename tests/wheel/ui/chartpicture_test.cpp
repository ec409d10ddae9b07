#include "wheel/ui/chartpicture.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "shell/ui/divadudozu.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/charttablesview.h"
#include "wheel/ui/wheelattach.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>
#include <set>
#include <utility>

using namespace wheel;

namespace {

// Bangkok, 1 January 2000 noon for the radix and 15 June 2024 for the transit.
void SetKnownChart(engine::ChartView& view) {
    view.PlaceTable = {engine::PlaceRow{},
                       engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75, QStringLiteral("7"),
                                        100.5167, QStringLiteral("Bangkok")}};
    for (int ring : {0, 1}) {
        view.cboPlace[size_t(ring)] = 0;
        view.cboPlaceText[size_t(ring)] = QStringLiteral("Bangkok");
        view.txtTime[size_t(ring)] = QStringLiteral("12:00:00");
    }
    view.DTPicker[0] = engine::PickerSerial(QDate(2000, 1, 1));
    view.DTPicker[1] = engine::PickerSerial(QDate(2024, 6, 15));
    view.imgStarR.fill(true);
    view.CheckTransit = true;
}

Pt CentreOf(const Item& g) { return {g.left + g.width / 2, g.top + g.height / 2}; }
}  // namespace

TEST(ChartPictureOffscreen, GlyphsOfAKnownChartStandAtTheirAngles) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    picture.redraw().RedrawChart(0);
    picture.redraw().RedrawChart(1);
    picture.redraw().RedrawChart(2);
    const WheelState& w = picture.wheelState();
    ASSERT_TRUE(view.imgStarT[3]) << "the transit ring was computed and shown";

    // Glyph angles worked by hand from swetest positions (true positions, true node,
    // MC and AS for 13.75 N, 100.5167 E) and the layout rules: factors 1..21 sorted,
    // each pushed to at least the gap above the one below, the top slot kept under
    // 360 - gap, then rounded.
    // Radix, 1 January 2000 05:00 UT, gap 5: AS 6.93, JU 25.24, SA 40.40, AD 49.11,
    // HA 78.18, KR 87.80, VU 110.44, NO 123.97, ZE 185.39, AP 201.31, PO 214.56,
    // MO 219.81, VE 241.22, CU 243.90 (to 246.22), PL 251.45, ME 271.45, MC 275.22
    // (to 276.45), SU 280.08 (to 281.45), NE 303.19, UR 314.80, MA 327.75.
    const std::pair<int, int> radix[] = {{0, 0},   {1, 276}, {2, 7},   {3, 281},  {4, 220},
                                         {5, 124}, {6, 271}, {7, 241}, {8, 328},  {9, 25},
                                         {10, 40}, {11, 315}, {12, 303}, {13, 251}};
    // Transit, 15 June 2024 05:00 UT, gap 4: NO 12.86, MA 34.46, UR 54.95, AD 64.26,
    // JU 64.71 (to 68.26), MC 80.34, SU 84.60, ME 85.26 (to 88.60), VE 87.49 (to
    // 92.60), HA 102.90, KR 104.84 (to 106.90), VU 123.15, AS 169.66, MO 185.31,
    // ZE 203.23, AP 215.17, PO 225.35, CU 277.51, PL 301.69, SA 349.25, NE 359.85
    // (pulled back to 356).
    const std::pair<int, int> transit[] = {{0, 0},   {1, 80},  {2, 170}, {3, 85},   {4, 185},
                                           {5, 13},  {6, 89},  {7, 93},  {8, 34},   {9, 68},
                                           {10, 349}, {11, 55}, {12, 356}, {13, 302}};
    const auto expectAt = [&](int set, int f, double angle, double radius) {
        const Pt expect = WheelPoint(angle, radius);
        const Pt at = CentreOf(*GlyphItem(w, set, f));
        EXPECT_DOUBLE_EQ(at.x, expect.x + 1) << "set " << set << " factor " << f << " at " << angle;
        EXPECT_DOUBLE_EQ(at.y, expect.y) << "set " << set << " factor " << f << " at " << angle;
    };
    for (auto [f, angle] : radix) expectAt(SetR, f, angle, 141);
    for (auto [f, angle] : transit) expectAt(SetT, f, angle, 221);
    // The solar-arc directed glyphs: the radix angles turned by the arc, made whole.
    const double directedArc = chart.DialAngles[2][0] / 3600.0;
    for (auto [f, angle] : radix) expectAt(SetV, f, std::fmod(std::nearbyint(angle + directedArc), 360), 181);
    for (int ring : {0, 1, 2}) {
        std::set<int> placed(w.Slots.factor[size_t(ring)].begin(), w.Slots.factor[size_t(ring)].end());
        EXPECT_EQ(placed.size(), 22u) << "every factor 0..21 of ring " << ring << " has a slot";
    }
    // The sun of the radix: 1 January 2000 is about 280 degrees.
    EXPECT_NEAR(chart.ChartPositions[0][3] / 3600.0, 280.4, 0.5);

    // Outside oracle: swetest -true (geometric positions) at 05:00 UT, noon in Bangkok.
    struct Body { int ring, factor; double longitude; } bodies[] = {
        {0, 3, 280.0773773}, {0, 4, 219.8111647}, {0, 6, 271.4482958}, {0, 7, 241.2211289},
        {0, 8, 327.7453437}, {0, 9, 25.2424044},  {0, 10, 40.4005377}, {0, 11, 314.8005312},
        {0, 12, 303.1890031}, {0, 13, 251.4508224}, {1, 3, 84.6029654},
    };
    for (const Body& b : bodies)
        EXPECT_NEAR(chart.ChartPositions[size_t(b.ring)][size_t(b.factor)] / 3600.0, b.longitude, 2.0 / 3600)
            << "ring " << b.ring << " factor " << b.factor;

    // Shown glyphs of the radix and transit rings stand in ascending slots at least
    // the ring's gap apart (5 degrees radix, 4 transit), each factor in one slot.
    for (int ring : {0, 1}) {
        const int gap = ring == 1 ? 4 : 5;
        for (int k = 1; k <= 21; ++k) {
            const int f = w.Slots.factor[size_t(ring)][size_t(k)];
            if (f <= 13) {
                EXPECT_TRUE(GlyphShown(view, w, ring == 0 ? SetR : SetT, f)) << "ring " << ring << " factor " << f;
            }
            EXPECT_GE(w.Slots.angle[size_t(ring)][size_t(k)] - w.Slots.angle[size_t(ring)][size_t(k - 1)], gap - 1)
                << "ring " << ring << " slot " << k;
        }
    }
    // The solar-arc directed ring keeps the radix spreading turned by the arc.
    ASSERT_EQ(chart.DirectionMode, 0);
    const double arc = chart.DialAngles[2][0] / 3600.0;
    for (int k = 0; k <= 21; ++k) {
        EXPECT_EQ(w.Slots.factor[2][size_t(k)], w.Slots.factor[0][size_t(k)]) << k;
        EXPECT_EQ(w.Slots.angle[2][size_t(k)],
                  int(std::lround(std::nearbyint(w.Slots.angle[0][size_t(k)] + arc))) % 360) << k;
    }

    // The grids beside the wheel are filled.
    EXPECT_FALSE(picture.tables().flxStar[0][3][1].isEmpty());
    EXPECT_FALSE(picture.tables().flxStar[1][3][5].isEmpty());
}

TEST(ChartPictureOffscreen, RendersAtAnySize) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    picture.DrawInitialWheel();
    picture.redraw().RedrawChart(0);
    for (int side : {500, 1000}) {
        const QImage image = picture.Render(side);
        ASSERT_EQ(image.width(), side);
        // The radix leader colour appears somewhere on the picture.
        int red = 0;
        for (int y = 0; y < side; y += 2)
            for (int x = 0; x < side; x += 2) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_GT(red, 0) << side;
    }
}

TEST(ChartPictureOffscreen, MainWindowRedrawsThroughTheWheel) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    shellui::divAdudozu::AttachChartPicture = AttachToMainWindow;
    shellui::divAdudozu main(chart, view);
    shellui::divAdudozu::AttachChartPicture = nullptr;
    ChartPicture* picture = ChartPictureOf(main);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(ChartTablesOf(main), nullptr);
    EXPECT_EQ(main.findChild<QWidget*>(QStringLiteral("picStar")), main.picStar);
    EXPECT_TRUE(picture->wheelState().picStar.clears > 0) << "the first wheel is drawn";
    const int before = picture->wheelState().picStar.clears;
    main.RedrawChart(0);
    EXPECT_GT(picture->wheelState().picStar.clears, before);
    EXPECT_EQ(main.RedrawLog.back(), 0) << "the panel's recomputation ran";
    AttachToMainWindow(main);
    EXPECT_EQ(main.picStar->findChildren<ChartPicture*>().size(), 1) << "attached once";
}

// A factor glyph is painted at its control's place and fills its image box: the
// ink of a lone glyph on an empty picture is most of the box high and centred on it.
TEST(ChartPictureOffscreen, FactorGlyphFillsItsBoxAtItsPlace) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    picture.redraw().RedrawChart(0);
    struct Case { int set; int factor; } cases[] = {{SetR, 3}, {SetR, 6}, {SetT, 4}, {SetV, 13}};
    for (const Case& c : cases) {
        WheelState& w = picture.wheelState();
        w.picStar.ops.clear();
        for (auto& z : w.imgZodiac) z.visible = false;
        for (auto& h : w.lblHouse) h.visible = false;
        for (auto& a : w.imgAspect) a.visible = false;
        for (auto& l : w.lblPersession) l.visible = false;
        std::array<bool, 23> none{};
        view.imgStarR = none;
        view.imgStarT = none;
        view.imgStarV = none;
        Item& g = *GlyphItem(w, c.set, c.factor);
        CentreItem(g, {250, 250});
        SetGlyphShown(view, w, c.set, c.factor, true);
        const QImage image = picture.Render(500);
        int top = 500, bottom = -1, left = 500, right = -1;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        ASSERT_GE(bottom, 0) << "set " << c.set << " factor " << c.factor;
        EXPECT_GE(bottom - top + 1, 12) << "set " << c.set << " factor " << c.factor;
        EXPECT_LE(bottom - top + 1, 18) << "set " << c.set << " factor " << c.factor;
        EXPECT_NEAR((top + bottom) / 2.0, 250, 2) << "set " << c.set << " factor " << c.factor;
        EXPECT_NEAR((left + right) / 2.0, 250, 2) << "set " << c.set << " factor " << c.factor;
    }
}
