#include "wheel/picturemouse.h"

#include "engine/aspects.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {

constexpr Angle kDeg = 3600;
constexpr int kLeft = 1, kRight = 2, kMiddle = 4, kShift = 1;

// What the mouse asked of the formula box, the chart moments and the menus.
struct RecordedHooks : PictureMouseHooks {
    QStringList entered;
    std::vector<int> seasons, directions, transits;
    void PopupMenu() override {}
    void EnterFormula(const QString& t) override { entered << t; }
    void FocusSliderDay() override {}
    void StopToolTipTimer() override {}
    void HidePointToolTips() override {}
    void SetWheelPressPending(bool) override {}
    void PositionsChanged() override {}
    void ShowSeasonChart(int k) override { seasons.push_back(k); }
    void ShowNewMoon() override {}
    void ShowFullMoon() override {}
    void ShowSolarReturn() override {}
    void ShowLunarReturn() override {}
    void DirectionMenu(int k) override { directions.push_back(k); }
    void TransitMenu(int k) override { transits.push_back(k); }
    void ShowDailyArc() override {}
    void ShowFormulaListing() override {}
};

struct Mouse {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    ChartTables tables;
    PictureMouseState s;
    RecordedHooks hooks;
    QStringList& entered = hooks.entered;
    std::vector<int>& seasons = hooks.seasons;
    std::vector<int>& directions = hooks.directions;
    std::vector<int>& transits = hooks.transits;
    Mouse() {
        engine::InitAspectTables(chart);
        view.imgStarR.fill(true);
        view.imgStarT.fill(true);
        view.imgStarV.fill(true);
        w.FaceAngle = 180;
    }
    WheelContext c() { return {chart, view, w}; }
    void down(int button, int shift, double x, double y) { picStar_MouseDown(c(), s, button, shift, x, y, hooks); }
    void move(int buttons, int shift, double x, double y) {
        picStar_MouseMove(c(), tables, s, buttons, shift, x, y, hooks);
    }
    void up(int button, int shift, double x, double y) { picStar_MouseUp(c(), s, button, shift, x, y, hooks); }
};

}  // namespace

TEST(PictureMouse, LeftDragTurnsTheFaceByTheSweptAngle) {
    // From the top (0 degrees) to the left (90 degrees): a quarter turn.
    struct Case { double harmonic, face, expectFace; };
    // On the 90-degree dial the face at longitude 100 has its pointer at
    // (360000 mod 324000) * 4 / 3600 = 40 drawn degrees; 40 + 90 = 130 drawn degrees
    // is longitude 130 / 4 = 32.5.
    for (const Case k : {Case{1, 180, 270}, Case{4, 100, 32.5}}) {
        Mouse m;
        m.chart.DialHarmonic = k.harmonic;
        m.w.FaceAngle = k.face;
        m.down(kLeft, 0, 250, 100);
        EXPECT_TRUE(m.s.DialDragActive);
        EXPECT_EQ(m.view.ComposerState, 9);
        m.move(kLeft, 0, 100, 250);
        EXPECT_EQ(m.w.lblAngleO[2], QStringLiteral("90.00")) << k.harmonic;
        EXPECT_DOUBLE_EQ(m.w.FaceAngle, k.face) << "the light redraw leaves the face angle";
        m.up(kLeft, 0, 100, 250);
        EXPECT_DOUBLE_EQ(m.w.FaceAngle, k.expectFace) << k.harmonic;
        EXPECT_FALSE(m.s.DialDragActive);
        EXPECT_FALSE(m.w.lblAngleO2Visible);
    }
}

TEST(PictureMouse, ClickTurnsToTheClickedAngleAndShiftEntersIt) {
    Mouse m;
    // Press and release at the same whole degree, with a move between: a click.
    m.down(kLeft, kShift, 100, 250);
    m.move(kLeft, 0, 100, 251);
    m.up(kLeft, kShift, 100, 250);
    EXPECT_DOUBLE_EQ(m.w.FaceAngle, 90);
    EXPECT_EQ(m.entered, QStringList{QStringLiteral("90:00")});
    // Outside the inner square nothing turns.
    m.down(kLeft, 0, 30, 250);
    EXPECT_FALSE(m.s.DialDragActive);
    m.up(kLeft, 0, 30, 250);
    EXPECT_DOUBLE_EQ(m.w.FaceAngle, 90);
}

TEST(PictureMouse, ShiftDragTurnsTheArcAtFullPrecision) {
    Mouse m;
    for (int f = 0; f <= 21; ++f) m.chart.ChartPositions[0][size_t(f)] = f * 10 * kDeg;
    const auto radix = m.chart.ChartPositions[0];
    m.chart.ChartPositions[2][0] = 30 * kDeg;
    m.tables.flxStar[0][5][3] = QStringLiteral("old");
    m.down(kLeft, kShift, 250, 100);
    EXPECT_TRUE(m.s.ArcDragActive);
    // To (100, 240): atan(150 / 10) = 86.185925 degrees, 310269.33 arc-seconds; the
    // label shows "86.19", which would give 310284.
    m.move(kLeft, kShift, 100, 240);
    EXPECT_EQ(m.w.lblAngleO[2], QStringLiteral("86.19"));
    const Angle arc = 30 * kDeg + 310269;
    EXPECT_EQ(m.chart.ChartPositions[2][0], arc);
    for (int f = 1; f <= 21; ++f) {
        EXPECT_EQ(m.chart.ChartPositions[2][size_t(f)], (f * 10 * kDeg + arc) % 1296000) << f;
        EXPECT_TRUE(m.tables.flxStar[0][size_t(f)][3].isEmpty()) << f;
        EXPECT_TRUE(m.tables.flxStar[1][size_t(f)][3].isEmpty()) << f;
    }
    EXPECT_EQ(m.chart.MidpointTable[2][1][3], (20 * kDeg + arc)) << "10 and 30 degrees, turned";
    EXPECT_EQ(m.chart.DialPositions[2][3], (30 * kDeg + arc) % 1296000);
    EXPECT_EQ(m.tables.flxStar[0][0][3], QStringLiteral("116:11"));
    EXPECT_EQ(m.view.lblSolarArc, QStringLiteral("หมุนจานคำนวณ 116:11"));
    EXPECT_EQ(m.chart.ChartPositions[0], radix) << "the radix table is not written";
    m.up(kLeft, kShift, 100, 240);
    EXPECT_FALSE(m.s.ArcDragActive);

    // A turn back past 0: from 180 to 90 degrees is -90; 30 - 90 = -60 is 300 degrees.
    m.chart.ChartPositions[2][0] = 30 * kDeg;
    m.down(kLeft, kShift, 250, 400);
    m.move(kLeft, kShift, 100, 250);
    EXPECT_EQ(m.chart.ChartPositions[2][0], 300 * kDeg);
    EXPECT_EQ(m.chart.ChartPositions[2][21], 150 * kDeg) << "210 + 300 degrees, reduced";
    EXPECT_EQ(m.chart.ChartPositions[0], radix);
}

TEST(PictureMouse, MeasuringLegsAndKeys) {
    Mouse m;
    // A middle press at the pointer itself (180 degrees): both legs on its diameter.
    m.down(kMiddle, 0, 250, 400);
    EXPECT_EQ(m.s.LegAngles, (std::array<double, 2>{180, 180}));
    EXPECT_TRUE(m.w.LineLeg[0].visible && m.w.LineLeg[1].visible);
    EXPECT_EQ(m.w.LineLeg[0].a, (Pt{250, 0}));
    EXPECT_EQ(m.w.LineLeg[0].b, (Pt{250, 500}));
    // Up opens by 5: 185 is (250 + 250 sin 185, 250 + 250 cos 185) = (228.2, 0.95).
    picStar_KeyDown(m.c(), m.s, 38, 0, m.hooks);
    EXPECT_EQ(m.s.LegAngles, (std::array<double, 2>{185, 175}));
    EXPECT_EQ(m.w.LineLeg[0].a, (Pt{228, 1}));
    EXPECT_EQ(m.w.LineLeg[0].b, (Pt{272, 499}));
    picStar_KeyDown(m.c(), m.s, 39, 0, m.hooks);   // Right closes by 1
    EXPECT_EQ(m.s.LegAngles, (std::array<double, 2>{184, 176}));
    // Shift with Up is the spring equinox, never a leg movement.
    picStar_KeyDown(m.c(), m.s, 38, kShift, m.hooks);
    EXPECT_EQ(m.seasons, std::vector<int>{0});
    EXPECT_EQ(m.s.LegAngles, (std::array<double, 2>{184, 176}));
    // A middle drag moves them; the middle release leaves them, a right release ends them.
    m.move(kMiddle, 0, 100, 250);
    EXPECT_EQ(m.s.LegAngles, (std::array<double, 2>{270, 90}));
    m.up(kMiddle, 0, 100, 250);
    EXPECT_TRUE(m.w.LineLeg[0].visible);
    m.up(kRight, 0, 100, 250);
    EXPECT_FALSE(m.w.LineLeg[0].visible);
    // Menu item 0: the legs 45 degrees either side of the pointer.
    mnuPopUp_Click(m.c(), m.s, 0, m.hooks);
    EXPECT_EQ(m.s.LegAngles, (std::array<double, 2>{225, 135}));
}

TEST(PictureMouse, KeyPressesAndMenuItems) {
    Mouse m;
    m.chart.DirectionMode = 2;
    picStar_KeyPress(m.c(), 15, m.hooks);   // from a lunar arc: solar arc V1
    m.chart.DirectionMode = 0;
    picStar_KeyPress(m.c(), 15, m.hooks);   // from V1: V2
    picStar_KeyPress(m.c(), 16, m.hooks);   // lunar arc
    picStar_KeyPress(m.c(), 99, m.hooks);
    EXPECT_EQ(m.directions, (std::vector<int>{0, 1, 3}));
    for (int i : {2, 3, 5, 6, 7, 1, 4, 8, 42}) mnuPopUp_Click(m.c(), m.s, i, m.hooks);
    EXPECT_EQ(m.directions, (std::vector<int>{0, 1, 3, 0, 1}));
    EXPECT_EQ(m.transits, (std::vector<int>{0, 4, 9}));
}

TEST(PictureMouse, PersonalPointLabelReplacesItsPrefix) {
    const QString once = PersonalPointLabel(QStringLiteral("SU/MO"), QStringLiteral("MC"));
    EXPECT_EQ(once, QStringLiteral("MC=SU/MO"));
    EXPECT_EQ(PersonalPointLabel(once, QStringLiteral("AS")), QStringLiteral("AS=SU/MO"));
}

TEST(PictureMouse, ArcTurnLeavesABlankTransitColumnBlank) {
    // The transit column of the sign grid is refreshed while the transit ring shows. The
    // ring is switched off as the wheel switches it: its glyphs 0 and 22 hidden.
    for (bool transitShown : {true, false}) {
        Mouse m;
        m.view.imgStarT[0] = m.view.imgStarT[22] = transitShown;
        m.chart.ChartPositions[1][3] = 45 * kDeg;
        m.down(kLeft, kShift, 250, 100);
        m.move(kLeft, kShift, 100, 250);
        EXPECT_EQ(m.tables.flxStar[1][3][5].isEmpty(), !transitShown) << transitShown;
    }
}
