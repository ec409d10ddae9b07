// The double dial's point layer through the program's composition: the picture's
// mouse (the press tools, the double-click pick), glyphs dragged onto glyphs and
// markers, the drops onto the bare picture and the hand-back to the main window.
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "dials/ui/frmdoubledial.h"
#include "engine/texts.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/windownames.h"
#include "store/formulamanual.h"
#include "dialwindow_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace {

using namespace Qt::StringLiterals;
using dialsui::frmDoubleDial;

constexpr int kCircle = 1296000;
constexpr int kSU = 3, kMO = 4, kME = 6;   // factor indexes

int Reduce(int64_t v) { return int(((v % kCircle) + kCircle) % kCircle); }

// The shorter-arc midpoint of two longitudes (arc-seconds), by hand.
double ShortMidpoint(int a, int b) {
    const int d = Reduce(int64_t(b) - a);
    const double m = d <= kCircle / 2 ? a + d / 2.0 : b + (kCircle - d) / 2.0;
    return std::fmod(m, kCircle);
}

class DoubleDialPoints : public testsupport::DialWindowFixture<frmDoubleDial> {
protected:
    // The widget point of a glyph's centre.
    static QPoint GlyphAt(frmDoubleDial* d, int ring, int factor) {
        const QRectF box = d->picture()->LabelBox(d->record().glyphs[size_t(ring)][size_t(factor)]);
        return d->picture()->FromPicture(box.center()).toPoint();
    }
    static void HoverOver(frmDoubleDial* d) {
        const double c = d->record().fit.DialSide / 2.0;
        for (int i = 0; i < 2; ++i) Move(d->picture(), At(d, c + i, c), Qt::NoButton);
    }
    static shell::ControlPayload Payload(const QString& window, const char* control, int index, int instance = 0,
                                         const QString& text = {}) {
        shell::ControlPayload p;
        p.window = window;
        p.control = QString::fromLatin1(control);
        p.index = index;
        p.instance = instance;
        p.text = text;
        return p;
    }
};

TEST_F(DoubleDialPoints, AnOuterGlyphDraggedOntoAnotherComposesTheMidpointThenAGlyphOnItBuildsThePicture) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const auto& r = d->record();
    ASSERT_EQ(r.OuterChart, 0) << "natal outside at the opening";
    ASSERT_TRUE(r.glyphs[1][kSU].visible && r.glyphs[1][kMO].visible && r.glyphs[1][kME].visible);
    const int su = r.RingPositions[1][kSU], mo = r.RingPositions[1][kMO], me = r.RingPositions[1][kME];
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    // The mouse comes over the dial first: the first move fits the window, the next
    // hides the panel over the picture's top.
    HoverOver(d);
    ASSERT_FALSE(d->findChild<QWidget*>(u"Frame1"_s)->isVisible());

    // The outer Sun carried onto the outer Moon: the midpoint SU/MO on the outer chart,
    // selected, its members framed on the outer and mirrored rings, and handed back.
    QTest::mousePress(d->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(d, 1, kSU));
    Move(d->picture(), GlyphAt(d, 1, kMO), Qt::LeftButton);
    QTest::mouseRelease(d->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(d, 1, kMO));
    const dials::RingMarkers& outer = r.markers[1];
    EXPECT_EQ(outer.MarkerFactors[0][0], kSU);
    EXPECT_EQ(outer.MarkerFactors[0][1], kMO);
    EXPECT_TRUE(outer.imgStarUra[0].visible);
    EXPECT_TRUE(r.imgStarUraMi[0].visible) << "the mirrored copy stands with it";
    EXPECT_NEAR(r.PointerSeconds, ShortMidpoint(su, mo), 1.0);
    for (int ring : {1, 2})
        for (int f : {kSU, kMO}) EXPECT_TRUE(r.GlyphBorder[size_t(ring)][size_t(f)] && r.GlyphBold[size_t(ring)][size_t(f)])
                                 << ring << "/" << f;
    EXPECT_EQ(r.txtStar, (std::array<QString, 5>{u"0"_s, u"3"_s, u"4"_s, r.txtStar[3], u"0"_s}));
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick) << "the marker goes to the main window";
    EXPECT_EQ(pick->Instance, d->Instance());
    EXPECT_EQ(pick->DoubleDialReturn[0], 0);
    EXPECT_EQ(pick->DoubleDialReturn[1], kSU);
    EXPECT_EQ(pick->DoubleDialReturn[2], kMO);
    EXPECT_EQ(pick->DialPointerDegree, u"0"_s);
    main().PendingPicks.Clear(shell::DialPick::kEntry);

    // The outer Mercury pressed with the left button and dropped on that midpoint
    // marker: marker 1 SU+MO-ME selected with the pointer on it, marker 2 shown.
    QTest::mousePress(d->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(d, 1, kME));
    ASSERT_TRUE(d->picture()->DragSource());
    wheel::ControlMouse marker;
    marker.control = u"imgStarUraT"_s;
    marker.index = 0;
    marker.button = Qt::LeftButton;
    emit d->picture()->controlDropped(marker, *d->picture()->DragSource());
    EXPECT_EQ(r.PointerSeconds, Reduce(int64_t(su) + mo - me));
    EXPECT_TRUE(outer.imgStarUra[1].visible && outer.imgStarUra[2].visible);
    EXPECT_EQ(r.txtStar, (std::array<QString, 5>{u"0"_s, u"3"_s, u"4"_s, u"6"_s, u"1"_s}));
    pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{0, kSU, kMO, kME}));
    EXPECT_EQ(pick->DialPointerDegree, u"1"_s);

    // A click on the mode caption hides every marker.
    QTest::mouseClick(d->findChild<QLabel*>(u"lblHarmonic"_s), Qt::LeftButton);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(outer.imgStarUra[size_t(k)].visible) << k;
}

TEST_F(DoubleDialPoints, OfTwoDialsTheOneThatPicksSendsAndGetsTheFocusBack) {
    testsupport::EnterKnownChart(main());
    ASSERT_TRUE(openDial());
    frmDoubleDial* second = openDial();
    ASSERT_EQ(second, dial(2));
    main().PendingPicks.Clear(shell::DialPick::kEntry);

    // A double-click on the outer Moon: ring code 0 (natal outside) and the Moon.
    QTest::mouseDClick(second->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(second, 1, kMO));
    EXPECT_EQ(second->record().PointerSeconds, second->record().RingPositions[1][kMO]);
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Instance, 2);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{0, kMO, -1, -1}));
    EXPECT_TRUE(pick->FromDoubleDial) << "the pick names the double dial that gets the focus back";

    main().handBack().StepLog.clear();
    main().DispatchHandBacks();
    EXPECT_TRUE(main().handBack().StepLog.contains(u"FocusBack frmDoubleDial 2"_s))
        << main().handBack().StepLog.join(u'\n').toStdString();
}

TEST_F(DoubleDialPoints, APickedGlyphKeepsItsHighlightThroughTheMainWindowsReplay) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    QTest::qWait(20);
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    // The outer Moon double-clicked as the window system reports it (the press, then
    // the double-click): framed and bold.
    const QPoint moon = GlyphAt(d, 1, kMO);
    QTest::mouseClick(d->picture(), Qt::LeftButton, Qt::NoModifier, moon);
    QTest::mouseDClick(d->picture(), Qt::LeftButton, Qt::NoModifier, moon);
    QTest::mouseRelease(d->picture(), Qt::LeftButton, Qt::NoModifier, moon);
    ASSERT_TRUE(waitingPick());
    ASSERT_TRUE(d->record().GlyphBorder[1][kMO]);
    const int before = d->RefreshCount();
    main().DispatchHandBacks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->RefreshCount() > before; })) << "the replay redraws the dial";
    QTest::qWait(20);
    EXPECT_TRUE(d->record().GlyphBorder[1][kMO]);
    EXPECT_TRUE(d->record().GlyphBold[1][kMO]);
    int framed = 0;
    for (int ring = 0; ring < int(d->record().GlyphBorder.size()); ++ring)
        for (bool b : d->record().GlyphBorder[size_t(ring)]) framed += b;
    EXPECT_EQ(framed, 1) << "only the picked glyph";
}

TEST_F(DoubleDialPoints, ThePressChoosesItsToolAndTheDoubleClickTurnsThePointerThere) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const auto& r = d->record();
    ASSERT_EQ(r.HarmonicFactor, 8) << "the 45-degree dial";
    const int side = r.fit.DialSide;
    ASSERT_EQ(side % 2, 0);
    const double c = side / 2.0;
    // Straight left of the centre: screen angle 90, dial angle 11.25 degrees.
    const QPoint left = At(d, c - 100, c);
    const double rho = c - r.layout.LegMargin;
    auto legEnd = [&](double screenDegrees) {
        const double a = screenDegrees * M_PI / 180;
        return wheel::Pt{std::nearbyint(c - rho * std::sin(a)), std::nearbyint(c - rho * std::cos(a))};
    };

    // A right press opens four legs at one and two dial degrees (8 and 16 screen
    // degrees) either side of the mouse.
    QTest::mousePress(d->picture(), Qt::RightButton, Qt::NoModifier, left);
    QTest::mouseRelease(d->picture(), Qt::RightButton, Qt::NoModifier, left);
    EXPECT_EQ(r.LineLegShown, (std::array<bool, 4>{true, true, true, true}));
    const double legAngles[4] = {98, 82, 106, 74};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.LineLeg[size_t(i)].a, (wheel::Pt{c, c})) << i;
        EXPECT_EQ(r.LineLeg[size_t(i)].b, legEnd(legAngles[i])) << i;
    }

    // The other rows of the press table, each on the same place.
    struct Row {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        std::array<bool, 4> legs;
        std::array<bool, 2> circles;
        bool orbWindows;
    } rows[] = {
        {Qt::MiddleButton, Qt::ShiftModifier, {false, false, false, false}, {false, false}, false},
        {Qt::MiddleButton, Qt::NoModifier, {true, true, false, false}, {false, false}, false},
        {Qt::LeftButton, Qt::ShiftModifier, {true, true, false, false}, {true, false}, false},
        {Qt::RightButton, Qt::ShiftModifier, {true, true, false, false}, {true, true}, false},
        {Qt::LeftButton, Qt::ControlModifier, {true, true, false, false}, {true, true}, true},
    };
    for (const Row& row : rows) {
        QTest::mousePress(d->picture(), row.button, row.mods, left);
        QTest::mouseRelease(d->picture(), row.button, row.mods, left);
        EXPECT_EQ(r.LineLegShown, row.legs) << row.button << " " << row.mods;
        EXPECT_EQ(r.ShapeCircleShown, row.circles) << row.button << " " << row.mods;
        EXPECT_EQ(!r.OrbWindows.ops.empty(), row.orbWindows) << row.button << " " << row.mods;
    }
    EXPECT_EQ(r.ShapeCircleCentre[0], (wheel::Pt{c - 100, c}));

    // A plain left drag turns the drawn dial, not the pointer, and no full redraw runs.
    const int pointer = r.PointerSeconds;
    const int redraws = d->RefreshCount();
    QTest::mousePress(d->picture(), Qt::LeftButton, Qt::NoModifier, left);
    Move(d->picture(), At(d, c, c - 100), Qt::LeftButton);   // straight up: screen angle 0
    Move(d->picture(), At(d, c + 100, c), Qt::LeftButton);   // straight right: 270
    QTest::mouseRelease(d->picture(), Qt::LeftButton, Qt::NoModifier, At(d, c + 100, c));
    EXPECT_DOUBLE_EQ(r.LiveDialAngle, 270.0 / 8);
    EXPECT_EQ(r.PointerSeconds, pointer);
    EXPECT_EQ(d->RefreshCount(), redraws);

    // Held over a mirrored glyph the drawn dial snaps to it (the quick look), and the
    // rest of that drag no longer turns it.
    ASSERT_TRUE(r.glyphs[2][kSU].visible);
    QTest::mousePress(d->picture(), Qt::LeftButton, Qt::NoModifier, left);
    Move(d->picture(), GlyphAt(d, 2, kSU), Qt::LeftButton);
    Move(d->picture(), At(d, c, c - 100), Qt::LeftButton);
    QTest::mouseRelease(d->picture(), Qt::LeftButton, Qt::NoModifier, At(d, c, c - 100));
    EXPECT_DOUBLE_EQ(r.LiveDialAngle, r.RingPositions[2][kSU] / 3600.0);
    EXPECT_EQ(r.PointerSeconds, pointer);
    EXPECT_EQ(d->RefreshCount(), redraws);

    // The double-click: the pointer to 11:15, manual marker 0 there, the redraw (which
    // takes the legs and circles away) and a degree pick.
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    QTest::mouseDClick(d->picture(), Qt::LeftButton, Qt::NoModifier, left);
    EXPECT_EQ(r.PointerSeconds, 40500);
    EXPECT_EQ(r.lblLastAngleText, u"11:15"_s);
    EXPECT_TRUE(r.imgStarManual[0].visible);
    EXPECT_EQ(r.ManualMarkerPositions[0], 40500);
    EXPECT_EQ(r.LineLegShown, (std::array<bool, 4>{}));
    EXPECT_EQ(r.txtStar, (std::array<QString, 5>{u"5"_s, u"23"_s, u"-1"_s, u"0"_s, u"11:15"_s}));
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{5, 23, -1, 0}));
    EXPECT_EQ(pick->DialPointerDegree, u"11:15"_s);

    // The outer Sun pressed with the left button and dropped on that manual marker:
    // manual marker 1 at their midpoint, turned to and handed back.
    HoverOver(d);
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    QTest::mousePress(d->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(d, 1, kSU));
    ASSERT_TRUE(d->picture()->DragSource());
    wheel::ControlMouse manual;
    manual.control = u"imgStarManual"_s;
    manual.index = 0;
    emit d->picture()->controlDropped(manual, *d->picture()->DragSource());
    EXPECT_TRUE(r.imgStarManual[1].visible);
    EXPECT_EQ(r.ManualMarkerTexts[1], u"[11:15]/[SUr]"_s);
    EXPECT_NEAR(r.ManualMarkerPositions[1], ShortMidpoint(40500, r.DialCharts[0][kSU]), 1.0);
    EXPECT_EQ(r.PointerSeconds, r.ManualMarkerPositions[1]);
    pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{5, 23, -1, 1}));
}

TEST_F(DoubleDialPoints, DropsOnTheBarePictureBySource) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const auto& r = d->record();
    const int n = d->Instance();
    const double c = r.fit.DialSide / 2.0;
    ASSERT_EQ(r.fit.DialSide % 2, 0);
    const QString mainWindow = shell::windows::divAdudozu;
    const QString self = shell::windows::frmDoubleDial;

    // Another window's control, or a glyph of another dial: nothing moves.
    const int redraws = d->RefreshCount();
    const int arc = r.ManualArc;
    for (const shell::ControlPayload& stranger :
         {Payload(u"frmSomethingElse"_s, "imgStarO", 0, 0, u"SUr/MOr"_s), Payload(self, "imgStarV3", 0, n + 1)})
        Drop(d, stranger, c - 100, c);
    for (int i = 0; i < 18; ++i) EXPECT_TRUE(r.txtFreeStyle[size_t(i)].isEmpty()) << i;
    EXPECT_EQ(r.ManualArc, arc);
    EXPECT_EQ(d->RefreshCount(), redraws);

    // The main window's special point and user point become the first free
    // free-style points where they are dropped, and turn the pointer to their value.
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    ASSERT_TRUE(Drop(d, Payload(mainWindow, "lblStarSpacial", 2, 0, u"SUr/MOr"_s), c - 100, c));
    EXPECT_EQ(r.txtFreeStyle[0], u"SUr/MOr"_s);
    EXPECT_TRUE(r.imgStarFreestyle[0].visible && !r.FreestyleParked[0]);
    EXPECT_NEAR(r.FreestyleValues[0], ShortMidpoint(r.DialCharts[0][kSU], r.DialCharts[0][kMO]), 1.0);
    EXPECT_EQ(r.PointerSeconds, r.FreestyleValues[0]);
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->DoubleDialReturn[0], 6) << "a free-style formula";
    EXPECT_EQ(pick->DialPointerDegree, u"SUr/MOr"_s);
    ASSERT_TRUE(Drop(d, Payload(mainWindow, "imgStarO", 0, 0, u"MOr/VEr"_s), c + 100, c));
    EXPECT_EQ(r.txtFreeStyle[1], u"MOr/VEr"_s);

    // The options window's formula set label: the blue points 9..17 take the set.
    store::FormulaSetRecord set;
    set.FName = u"ชุดจาน 2 ชั้น"_s;
    set.F[0] = u"SUr/MOr"_s;
    set.F[2] = u"45:00"_s;
    ASSERT_GT(store::WriteFormulaSet(set, 0, false), 0);
    shell::ControlPayload label = Payload(shell::windows::frmOption, "lblFormula", -1, 0, set.FName);
    label.kind = shell::DragKind::FormulaSet;
    ASSERT_TRUE(Drop(d, label, c + 80, c - 80));
    EXPECT_EQ(r.txtFreeStyle[9], u"SUr/MOr"_s);
    EXPECT_TRUE(r.txtFreeStyle[10].isEmpty());
    EXPECT_EQ(r.txtFreeStyle[11], u"45:00"_s);
    EXPECT_EQ(r.txtFreeStyle[0], u"SUr/MOr"_s) << "the red points stay";

    // This dial's own free-style point carried to the left edge: a bare position, grey.
    ASSERT_TRUE(Drop(d, Payload(self, "imgStarFreestyle", 1, n), 5, c + 40));
    EXPECT_TRUE(r.txtFreeStyle[1].isEmpty());
    EXPECT_TRUE(r.FreestyleParked[1]);
    EXPECT_EQ(r.imgStarFreestyle[1].colour, 0xE0E0E0u);

    // Carried onto the chart heading lblShow(0) it waits under the headings, at the
    // left edge of lblShowData(0), its point unchanged.
    const int value = r.FreestyleValues[1];
    wheel::ControlMouse heading;
    heading.control = u"lblShow"_s;
    heading.index = 0;
    emit d->picture()->controlDropped(heading, Payload(self, "imgStarFreestyle", 1, n));
    const QRect data0 = d->findChild<QLabel*>(u"lblShowData(0)"_s)->geometry();
    EXPECT_TRUE(r.imgStarFreestyle[1].visible);
    EXPECT_EQ(r.imgStarFreestyle[1].x, data0.left());
    EXPECT_EQ(r.imgStarFreestyle[1].y, data0.top() + data0.height() + 3);
    EXPECT_EQ(r.FreestyleValues[1], value);

    // Carried over the picture's left edge with its box empty, it parks there at once;
    // the readout shows the dial position under the mouse.
    wheel::ControlMouse edge;
    edge.control = u"picStar"_s;
    edge.pos = QPointF(2, c);
    EXPECT_FALSE(d->DragOver(edge, Payload(self, "imgStarFreestyle", 1, n)));
    EXPECT_EQ(r.imgStarFreestyle[1].x, 2);
    EXPECT_EQ(r.imgStarFreestyle[1].y, c);
    EXPECT_EQ(r.imgStarFreestyle[1].colour, 0xE0E0E0u);
    EXPECT_FALSE(r.lblFreeStyle[1].visible);
    EXPECT_EQ(d->findChild<QLabel*>(u"lblCheckCircle"_s)->text(), u"11:15"_s);

    // A glyph of the reflected arc ring (11) dropped at 11:15 of the dial: the manual
    // arc puts its factor there, and the dial is redrawn.
    const int reflectedSun = r.RingPositions[0][kSU];
    ASSERT_TRUE(Drop(d, Payload(self, "imgStarV3", kSU, n), c - 100, c));
    EXPECT_EQ(r.ManualArc, Reduce(40500 - int64_t(reflectedSun)));
    EXPECT_GT(d->RefreshCount(), redraws);

    // The arc glyph of ring 12 carried over the dial turns the arc at once and shows
    // the dial position under the mouse; its drop takes that readout away.
    const int outerSun = r.RingPositions[1][kSU];
    wheel::ControlMouse bare;
    bare.control = u"picStar"_s;
    bare.pos = QPointF(c - 100, c);
    const shell::ControlPayload arcGlyph = Payload(self, "imgStarV4", kSU, n);
    EXPECT_FALSE(d->DragOver(bare, arcGlyph)) << "the drag goes on";
    const int turned = Reduce(40500 - int64_t(outerSun));
    EXPECT_EQ(r.ManualArc, turned);
    auto* temp = d->findChild<QLabel*>(u"lblSolarArcTemp"_s);
    EXPECT_TRUE(temp->isVisibleTo(d));
    EXPECT_EQ(temp->text(), u"11:15"_s);
    EXPECT_EQ(d->findChild<QLabel*>(u"lblCheckCircle"_s)->text(), engine::FormatDegMin(turned));
    ASSERT_TRUE(Drop(d, arcGlyph, c - 100, c));
    EXPECT_FALSE(temp->isVisibleTo(d));

    // The arc glyph (imgStarV4(0)) dropped on a free-style point sets the arc to that
    // point, within the 45-degree span, through txtSolarArc.
    wheel::ControlMouse point;
    point.control = u"imgStarFreestyle"_s;
    point.index = 0;
    emit d->picture()->controlDropped(point, Payload(self, "imgStarV4", 0, n));
    EXPECT_NEAR(r.ManualArc, r.FreestyleValues[0] % 162000, 30);
}

}  // namespace
