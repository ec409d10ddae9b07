// The wheel's side of the hand-back (the wheel's steps, run on its link): picks fed
// through the real main window's dispatcher, and what the wheel shows afterwards (marks, highlights, lines, the
// manual point, the Vertex glyph, the formula box), placed where the wheel formula
// x = 250 - r sin(theta), y = 250 - r cos(theta) puts them.
#include "analysis/analysishandback.h"
#include "arcsearch/ui/arcwindowpick.h"
#include "dials/dialhandback.h"
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "pictures/dialtoolhandback.h"
#include "picturetools/picturehandback.h"
#include "shell/handback.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/handbackdispatcher.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;
using engine::Angle;

namespace {

const QDate kTransit(2021, 3, 4);
const QString kTime = QStringLiteral("10:00:00");

class HandBackWiring : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picture = main().part<wheel::ChartPicture>();
        link = main().part<wheel::MainWheelLink>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(link, nullptr);
        // A transit moment of its own, so that the transit and directed rings are drawn.
        main().entry().SetRingMoment(1, kTransit, kTime);
        main().entry().RingDateChanged(1);
    }
    WheelState& w() { return picture->wheelState(); }
    const engine::ChartState& chart() { return main().state(); }
    Angle pos(int ring, int f) { return chart().ChartPositions[size_t(ring)][size_t(f)]; }
    const QStringList& log() { return main().handBack().StepLog; }
    void Dispatch(const shell::Pick& pick) {
        main().PendingPicks.Post(pick);
        main().DispatchHandBacks();
    }
    // The step ran on the wheel (not "… skipped").
    bool Ran(const QString& step) {
        for (const QString& s : log())
            if (s.startsWith(step)) return !s.endsWith(QLatin1String(" skipped"));
        return false;
    }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
};

// Where the wheel puts a longitude (arc-seconds) at radius r on the 360-degree face.
QPointF Expected(double arcSeconds, double r) {
    const double theta = arcSeconds / 3600.0 * M_PI / 180.0;
    return {250 - r * std::sin(theta), 250 - r * std::cos(theta)};
}

// The midpoint of two longitudes on the shorter arc, in arc-seconds.
double ShorterMidpoint(double a, double b) {
    double d = std::fmod(b - a + 2 * 1296000.0, 1296000.0);
    double m = d <= 648000 ? a + d / 2 : a + d / 2 + 648000;
    return std::fmod(m, 1296000.0);
}

#define EXPECT_AT(item, point, what)                                          \
    do {                                                                      \
        EXPECT_NEAR((item).centre().x, (point).x(), 0.51) << (what) << " x"; \
        EXPECT_NEAR((item).centre().y, (point).y(), 0.51) << (what) << " y"; \
    } while (0)

}  // namespace

// A daily-arc row of type 1: the old marks go, the directed glyph of F1 takes the
// focus, three circles stand on their glyphs and the three picture lines join the
// radix D0, D1 and their midpoint on the radix circle.
TEST_F(HandBackWiring, DailyArcRowMarksItsPictureOnTheRadix) {
    for (int i = 0; i <= 5; ++i) w().imgCircle[size_t(i)].visible = true;
    for (int i = 0; i <= 12; ++i) w().LineStar[size_t(i)].visible = true;
    const int D0 = engine::SU, D1 = engine::JU;
    Dispatch(analysis::DailyArcPick{kTransit, {engine::MO, engine::MA, -1, 1, -1}, D0, D1});

    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{engine::MA, SetV}));
    const struct { int circle; int set; int factor; } circles[] = {
        {0, SetR, D0}, {3, SetV, D1}, {1, SetR, D1}};
    for (const auto& c : circles) {
        const Item& m = w().imgCircle[size_t(c.circle)];
        const Item* g = GlyphItem(w(), c.set, c.factor);
        EXPECT_TRUE(m.visible) << c.circle;
        EXPECT_EQ(m.left, g->left - 5) << "circle " << c.circle << " around its glyph";
        EXPECT_EQ(m.top, g->top - 5) << c.circle;
    }
    for (int i : {2, 4, 5}) EXPECT_FALSE(w().imgCircle[size_t(i)].visible) << "old circle " << i;
    for (int i : {9, 10, 11, 12}) EXPECT_FALSE(w().LineStar[size_t(i)].visible) << "old line " << i;
    for (int i : {0, 5}) EXPECT_TRUE(w().LineStar[size_t(i)].visible) << "lines before 6 are not marks: " << i;

    const double r = engine::Names().RingRadius[0] + w().RingRadiusOffset;
    const double mid = ShorterMidpoint(pos(0, D0), pos(0, D1));
    const struct { int line; double a, b; } lines[] = {
        {6, double(pos(0, D0)), double(pos(0, D1))}, {7, double(pos(0, D0)), mid}, {8, double(pos(0, D1)), mid}};
    for (const auto& l : lines) {
        const LineItem& item = w().LineStar[size_t(l.line)];
        EXPECT_TRUE(item.visible) << l.line;
        EXPECT_NEAR(item.a.x, Expected(l.a, r).x(), 0.51) << l.line;
        EXPECT_NEAR(item.a.y, Expected(l.a, r).y(), 0.51) << l.line;
        EXPECT_NEAR(item.b.x, Expected(l.b, r).x(), 0.51) << l.line;
        EXPECT_NEAR(item.b.y, Expected(l.b, r).y(), 0.51) << l.line;
    }
    for (const char* step : {"ResetFormulaPoints", "HideMarkers", "SetFocusPoint", "Highlight", "PictureLine"})
        EXPECT_TRUE(Ran(QString::fromLatin1(step))) << step;
    // The directed Mars is focused again through the wheel's focus.
    EXPECT_TRUE(log().contains(QStringLiteral("ActivateGlyph %1 2").arg(engine::MA)));
    EXPECT_FALSE(log().contains(QStringLiteral("ActivateGlyph %1 2 skipped").arg(engine::MA)));
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{engine::MA, 2}));
}

// The solar-arc search returns: the analysis marker on the directed point, the
// picture mark on the radix point, and circles around the named glyphs.
TEST_F(HandBackWiring, SearchReturnsMarkThePictureOnTheWheel) {
    Dispatch(arcsearchui::ArcWindowPick{arcsearchui::ArcWindowKind::ArBv, {kTransit, kTime}, engine::SU, engine::MO, -1});
    const Item* marker = GlyphItem(w(), SetAnalysis, 0);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetAnalysis, 0));
    EXPECT_AT(*marker, Expected(pos(2, engine::MO), 160), "analysis marker on the directed Moon");
    EXPECT_EQ(w().imgCircle[1].left, GlyphItem(w(), SetR, engine::SU)->left - 5) << "radix Sun";
    EXPECT_EQ(w().imgCircle[3].top, GlyphItem(w(), SetV, engine::MO)->top - 5) << "directed Moon";
    EXPECT_TRUE(Ran(QStringLiteral("ShowDirectionFormulaPoint")));

    // A directed-to-radix return marks the radix point of A with circle 2.
    Dispatch(arcsearchui::ArcWindowPick{arcsearchui::ArcWindowKind::BornAvBv, {kTransit, kTime}, engine::SU, engine::MO, engine::JU});
    const double r = engine::Names().RingRadius[0] + w().RingRadiusOffset;
    EXPECT_TRUE(w().imgCircle[2].visible);
    EXPECT_AT(w().imgCircle[2], Expected(pos(0, engine::JU), r), "mark on the radix Jupiter");
    EXPECT_TRUE(Ran(QStringLiteral("MarkPoint")));
}

// The manual point of a return sits on the circle of the last formula: slot 4 of
// FormulaFactors 0 radix (120 + the ring offset), 1 transit (200), 4 (124), else 160.
TEST_F(HandBackWiring, ManualPointReturnsPlaceTheGlyphOnTheFormulaCircle) {
    const Angle at = 100 * 3600 + 30 * 60;
    struct Case { int16_t kind; double radius; };
    for (const Case c : {Case{0, 120.0 + w().RingRadiusOffset}, Case{1, 200}, Case{4, 124}, Case{2, 160}}) {
        link->formulaState.FormulaFactors[4] = c.kind;
        Dispatch(pictures::DialToolPick{at, {23, 23, 23}, QStringLiteral("จุด"), QStringLiteral("100:30")});
        const Item* glyph = GlyphItem(w(), SetManual, 0);
        EXPECT_TRUE(GlyphShown(main().view(), w(), SetManual, 0)) << c.kind;
        EXPECT_AT(*glyph, Expected(at, c.radius), c.kind);
        EXPECT_EQ(link->formulaState.ManualPointPosition, at) << c.kind;
        const QString tip = QStringLiteral("จุด ") + engine::FormatPosTriple(at);
        EXPECT_EQ(glyph->toolTip, tip) << "no factors: the label and the position";
        EXPECT_EQ(link->formulaView.lblManualToolTip, tip);
    }
    EXPECT_TRUE(Ran(QStringLiteral("ManualPoint")));
    EXPECT_TRUE(Ran(QStringLiteral("ManualMeaning"))) << "the meaning runs through the formula row";

    // The atlas: the radix midpoint of the two factors, the factors with "none" third.
    link->formulaState.FormulaFactors[4] = 1;
    Dispatch(shellui::AtlasPick{engine::SU, engine::MO, 0});
    EXPECT_AT(*GlyphItem(w(), SetManual, 0), Expected(ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO)), 200),
              "atlas midpoint");
    EXPECT_EQ(link->formulaState.ManualPointFactors[0], engine::SU);
    EXPECT_EQ(link->formulaState.ManualPointFactors[1], engine::MO);
    EXPECT_EQ(link->formulaState.ManualPointFactors[2], 23);

    // A sensitive-point sum: the formula text is written, not evaluated; the point
    // goes to the row's longitude with the sum's factors.
    const QString caption = link->formulaView.lblCalculate;
    Dispatch(picturetools::SensitivePointPick{QStringLiteral("1"), engine::SU, engine::MO, engine::JU, 2, 200 * 3600});
    EXPECT_EQ(link->formulaView.txtFormula, QStringLiteral("SUv+MOv+JUv"));
    EXPECT_EQ(link->formulaView.lblCalculate, caption) << "not evaluated";
    EXPECT_EQ(link->formulaState.ManualPointFactors[2], engine::JU);
    EXPECT_AT(*GlyphItem(w(), SetManual, 0), Expected(200 * 3600, 200), "sum point");
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetManual, 0)) << "hidden first, then placed";
}

// A dial's formula request goes through the formula box: the manual point at the
// transit midpoint on the transit circle; a memo formula row lists the box's text.
TEST_F(HandBackWiring, FormulaRequestsEvaluateTheFormulaBox) {
    shell::DialPick dial;
    dial.Instance = 1;
    dial.DoubleDialReturn = {6, 0, -1, 0};
    dial.DialPointerDegree = QStringLiteral("SUt/MOt");
    Dispatch(dial);
    EXPECT_EQ(link->formulaView.txtFormula, QStringLiteral("SUt/MOt"));
    const double mid = ShorterMidpoint(pos(1, engine::SU), pos(1, engine::MO));
    EXPECT_NEAR(link->formulaState.ManualPointPosition, mid, 1.0);
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetManual, 0));
    EXPECT_AT(*GlyphItem(w(), SetManual, 0), Expected(mid, 200), "transit midpoint on the transit circle");
    EXPECT_FALSE(link->formulaView.lblManualToolTip.isEmpty());
    EXPECT_EQ(GlyphItem(w(), SetManual, 0)->toolTip, link->formulaView.lblManualToolTip);
    EXPECT_TRUE(Ran(QStringLiteral("FormulaEnter")));

    Dispatch(analysis::MemoFormulaPick{5, -1, -1, -1, QStringLiteral("SUr/JUr")});
    EXPECT_EQ(main().HandBack.MemoListingFormula, QStringLiteral("SUr/JUr"));
    EXPECT_AT(*GlyphItem(w(), SetManual, 0), Expected(ShorterMidpoint(pos(0, engine::SU), pos(0, engine::JU)),
                                                      120.0 + w().RingRadiusOffset),
              "radix midpoint on the radix circle");
}

// A dial's Vertex request moves the Vertex glyph of that ring to the ring's Vertex
// (radius 232 for the transit ring, 192 for the directed ring).
TEST_F(HandBackWiring, DialVertexRequestMovesTheVertexGlyph) {
    for (int ring : {1, 2}) {
        SetGlyphShown(main().view(), w(), SetO, 18 + ring, true);   // the Vertex layer on
        shell::DialPick dial;
        dial.Instance = 1;
        dial.DoubleDialReturn = {ring, 22, -1, 0};
        Dispatch(dial);
        const double radius = ring == 1 ? 232 : 192;
        EXPECT_AT(*GlyphItem(w(), SetO, 18 + ring), Expected(chart().LocalAxes[size_t(ring)][5], radius), ring);
        EXPECT_TRUE(Ran(QStringLiteral("PlaceVertex %1").arg(ring))) << ring;
    }
}

// The end of every pass sets the pointer back to the arrow, also a waiting pointer
// a tool window left behind.
TEST_F(HandBackWiring, APassResetsTheWaitingPointer) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    main().setCursor(Qt::WaitCursor);
    main().DispatchHandBacks();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main().cursor().shape(), Qt::ArrowCursor);
}

// Arguments that name no ring, glyph or factor change nothing (the link's commands
// are called directly here: the plans already refuse such picks).
TEST_F(HandBackWiring, ServicesRefuseWhatNamesNothing) {
    wheel::MainWheelLink& s = *link;
    link->formulaState.ManualPointFactors = {3, 4, 23, 23};
    s.SetManualFactors(-1, 99, 24);
    EXPECT_EQ(link->formulaState.ManualPointFactors, (std::array<int16_t, 4>{3, 4, 24, 23}))
        << "only the sum's operation code is taken";

    w().FocusPoint = {5, SetR};
    s.SetFocusPoint(23, SetR);
    s.SetFocusPoint(0, kGlyphSetCount);
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{5, SetR}));

    const WheelState before = w();
    for (int ring : {-1, 3, 4}) s.PlaceVertexPoint(ring);
    s.DrawPictureLineOnRing(6, 0, 3600, 9);
    s.HighlightGlyph(engine::SU, 0, 19, false);
    s.MarkPicturePoint(3600, -1);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(w().imgCircle[size_t(i)].visible, before.imgCircle[size_t(i)].visible) << i;
    for (int i = 0; i < 13; ++i) EXPECT_EQ(w().LineStar[size_t(i)].visible, before.LineStar[size_t(i)].visible) << i;
    for (int i = 18; i <= 20; ++i) {
        EXPECT_EQ(GlyphItem(w(), SetO, i)->left, GlyphItem(before, SetO, i)->left) << i;
        EXPECT_EQ(GlyphItem(w(), SetO, i)->top, GlyphItem(before, SetO, i)->top) << i;
    }
}

// A tool window marks a clicked row through the main window's wheel marks: a
// circle around a radix glyph, a circle on a point, a picture line on a ring; hiding
// clears them; a ring outside 0..3 draws no line.
TEST_F(HandBackWiring, ToolWindowsMarkThroughTheWheelCommands) {
    shellui::WheelMarks* marks = main().wheel().marks;
    marks->HideMarkers();
    marks->HighlightGlyph(engine::SU, 0, 1, false);
    EXPECT_TRUE(w().imgCircle[1].visible);
    EXPECT_EQ(w().imgCircle[1].left, GlyphItem(w(), SetR, engine::SU)->left - 5) << "radix Sun";
    marks->MarkPicturePoint(pos(0, engine::JU), 2);
    const double r = engine::Names().RingRadius[0] + w().RingRadiusOffset;
    EXPECT_AT(w().imgCircle[2], Expected(pos(0, engine::JU), r), "mark on the radix Jupiter");
    const WheelState before = w();
    marks->DrawPictureLineOnRing(6, 0, 3600, 9);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(w().LineStar[size_t(i)].visible, before.LineStar[size_t(i)].visible) << i;
    marks->DrawPictureLineOnRing(6, pos(0, engine::SU), pos(0, engine::MO), 0);
    EXPECT_TRUE(w().LineStar[6].visible);
    marks->HideMarkers();
    EXPECT_FALSE(w().imgCircle[1].visible);
    EXPECT_FALSE(w().imgCircle[2].visible);
    EXPECT_FALSE(w().LineStar[6].visible);
}
