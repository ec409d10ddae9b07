// The harmonic dial's point layer through the program's composition: its toolbars,
// aspect-line panel and boxes, the picture's keys and mouse, glyph drags, drops from
// the main window and the atlas, and the hand-back to the main window.
#include "dials/ui/dialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "engine/texts.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "store/formulamanual.h"
#include "wheel/ui/wheelattach.h"
#include "dialwindow_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

#include <cmath>

namespace {

using dialsui::frmDialHarmonic;
using testsupport::WindowDriver;

class DialPointLayer : public testsupport::DialWindowFixture<frmDialHarmonic> {
protected:
    static QPoint GlyphAt(frmDialHarmonic* d, int ring, int factor) {
        const dials::DialLabel& g = d->state().glyphs[size_t(ring)][size_t(factor)];
        return At(d, g.x, g.y);
    }
    static void Press(QWidget* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(w, b, mods, at);
    }
    static void Release(QWidget* w, Qt::MouseButton b, QPoint at) { QTest::mouseRelease(w, b, Qt::NoModifier, at); }
    static shell::ControlPayload FromMain(const char* control, int index) {
        shell::ControlPayload p;
        p.window = shell::windows::divAdudozu;
        p.control = QString::fromLatin1(control);
        p.index = index;
        return p;
    }
    static QAction* Button(frmDialHarmonic* d, const char* bar, int b) {
        return d->findChild<QAction*>(QStringLiteral("%1(%2)").arg(QLatin1StringView(bar)).arg(b));
    }
};

TEST_F(DialPointLayer, ToolbarsPanelsAndBoxesAsTheWindowShowsThem) {
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const char* const tips9[13] = {"",
                                   "เปิดปิดคำนวณใหม่อัตโนมัติ",
                                   "เปิดปิดสมการกำหนดเอง",
                                   "สร้างสมการในดวงอื่นๆ(กด 1)",
                                   "แสดงจุดเวอร์เท็ค(กด 2)",
                                   "ลัคนาเมอริเดียนท้องถิ่น(กด 3)",
                                   "Aspect Line(กด 4)",
                                   "วงกลมปัจจัยเดี่ยว(กด 5)",
                                   "MidpointLine มุม 90 ขึ้นไป(กด 6)",
                                   "MidpointLine มุม 45(กด 7)",
                                   "ปิดเปิดจุด FreeStyle",
                                   "Capture ภาพดวง(กด 8)",
                                   "ปรับปรุงดวงในหน้าจอหลักให้เหมือนหน้านี้"};
    for (int b = 1; b <= 12; ++b) {
        QAction* a = Button(d, "Toolbar9", b);
        ASSERT_TRUE(a) << b;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(tips9[b])) << b;
        const bool toggle = b == 1 || b == 2 || b == 4 || b == 5 || b == 10;
        EXPECT_EQ(a->isCheckable(), toggle) << b;
        EXPECT_FALSE(a->isChecked()) << b;
    }
    ASSERT_TRUE(Button(d, "Toolbar1", 1) && Button(d, "Toolbar1", 2));
    EXPECT_EQ(Button(d, "Toolbar1", 1)->toolTip(), QStringLiteral("ปรับขนาดจอให้พอดีกับการพิมพ์"));
    EXPECT_EQ(Button(d, "Toolbar1", 2)->toolTip(), QStringLiteral("เปิดปิดการแสดงหน้าต่างบนสุด"));
    EXPECT_TRUE(Button(d, "Toolbar1", 2)->isChecked()) << "on top from the opening";

    WindowDriver driver(d);
    auto* frame2 = driver.find<QGroupBox>(QStringLiteral("Frame2"));
    ASSERT_TRUE(frame2);
    EXPECT_EQ(frame2->title(), QStringLiteral("แสดง AspectLine"));
    EXPECT_FALSE(frame2->isVisible());
    const char* const captions[10] = {"180", "90", "45", "22.5", "120", "60", "150", "30", "72", "144"};
    for (int i = 0; i < 10; ++i) {
        auto* box = driver.find<QCheckBox>(QStringLiteral("chkAspect"), i);
        ASSERT_TRUE(box) << i;
        EXPECT_EQ(box->text(), QString::fromLatin1(captions[i]));
        EXPECT_EQ(box->isChecked(), i < 8) << i;
    }
    EXPECT_EQ(driver.find<QLabel>(QStringLiteral("Label1"), 1)->text(), QStringLiteral("หมุนจาน"));
    EXPECT_EQ(driver.find<QLabel>(QStringLiteral("Label1"), 6)->text(), QStringLiteral("สมการ"));
    EXPECT_TRUE(driver.find<QLineEdit>(QStringLiteral("txtOngsa")));
    EXPECT_TRUE(driver.find<QLineEdit>(QStringLiteral("txtFormula")));
    for (int i = 0; i < 18; ++i) {
        auto* box = driver.find<QLineEdit>(QStringLiteral("txtFreeStyle"), i);
        ASSERT_TRUE(box) << i;
        EXPECT_FALSE(box->isVisible()) << i;
    }
}

TEST_F(DialPointLayer, StayOnTopFollowsItsButtonThroughAPick) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const QRect at = d->geometry();
    Button(d, "Toolbar1", 2)->trigger();
    EXPECT_EQ(d->standing(), shellui::Standing::Ordinary);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->geometry(), at) << "neither moved nor sized";
    // A pick sets the window's layer again from the button: still not on top.
    QTest::mouseDClick(d->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(d, 0, 0));
    ASSERT_TRUE(main().PendingPicks.Picked(shell::DialPick::kEntry));
    EXPECT_EQ(d->standing(), shellui::Standing::Ordinary);
    Button(d, "Toolbar1", 2)->trigger();
    EXPECT_EQ(d->standing(), shellui::Standing::AboveMain);
    EXPECT_TRUE(Button(d, "Toolbar1", 2)->isChecked());
}

TEST_F(DialPointLayer, KeysOfThePictureAndTheirButtons) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    const QString caption = d->windowTitle();

    // Key 0 locks and releases the charts, pressing and releasing button 1.
    driver.key(QStringLiteral("picStar"), Qt::Key_0);
    EXPECT_EQ(d->windowTitle(), caption + QStringLiteral(" (Locked)"));
    EXPECT_TRUE(Button(d, "Toolbar9", 1)->isChecked());
    driver.key(QStringLiteral("picStar"), Qt::Key_0, Qt::KeypadModifier);
    EXPECT_EQ(d->windowTitle(), caption);
    EXPECT_FALSE(Button(d, "Toolbar9", 1)->isChecked());

    // Key 2 on the keypad: the Vertex, button 4 pressed; F12 redraws once.
    driver.key(QStringLiteral("picStar"), Qt::Key_2, Qt::KeypadModifier);
    EXPECT_TRUE(Button(d, "Toolbar9", 4)->isChecked());
    EXPECT_EQ(d->state().LastFactor, 22);
    EXPECT_EQ(d->state().ReplayKey, 98);

    // Each key reaches the key map by its code (main keyboard, keypad, F12).
    const struct { Qt::Key key; Qt::KeyboardModifiers mods; int code; } codes[] = {
        {Qt::Key_5, Qt::NoModifier, 53}, {Qt::Key_7, Qt::KeypadModifier, 103}, {Qt::Key_F12, Qt::NoModifier, 123},
    };
    for (const auto& k : codes) {
        driver.key(QStringLiteral("picStar"), k.key, k.mods);
        EXPECT_EQ(d->state().ReplayKey, k.code) << k.code;
    }

    // Key 4: the 360-degree dial with the ring aspects; the aspect-line panel comes
    // up under the names of the rings shown, and goes with a move over the dial.
    driver.key(QStringLiteral("picStar"), Qt::Key_4);
    EXPECT_EQ(driver.find<QComboBox>(QStringLiteral("cboHarmonic"))->currentIndex(), 0);
    EXPECT_EQ(d->state().ReplayKey, 52);
    auto* frame2 = driver.find<QGroupBox>(QStringLiteral("Frame2"));
    const QRectF rings = d->picture()->LabelBox(d->state().lblCheckCircle);
    ASSERT_TRUE(d->state().lblCheckCircle.visible && !rings.isEmpty());
    Move(d->picture(), At(d, rings.center().x(), rings.center().y()));
    EXPECT_TRUE(frame2->isVisible());
    Move(d->picture(), At(d, d->state().DialSide / 2.0, d->state().DialSide / 2.0));
    EXPECT_FALSE(frame2->isVisible());

    // Keys 8 and F10: a capture window with the dial's picture each.
    const int captures = tools().OpenCount(shell::windows::frmCapture);
    driver.key(QStringLiteral("picStar"), Qt::Key_8);
    EXPECT_EQ(tools().OpenCount(shell::windows::frmCapture), captures + 1);
    driver.key(QStringLiteral("picStar"), Qt::Key_F10);
    EXPECT_EQ(tools().OpenCount(shell::windows::frmCapture), captures + 2);
}

TEST_F(DialPointLayer, AGlyphDraggedOntoAGlyphComposesAMarkerAndHandsItBack) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->state().glyphs[0][0].visible && d->state().glyphs[0][1].visible);
    main().PendingPicks.Clear(shell::DialPick::kEntry);

    // The radix Sun carried onto the radix Moon: the midpoint SU/MO on the radix ring.
    Press(d->picture(), Qt::LeftButton, GlyphAt(d, 0, 0));
    Move(d->picture(), GlyphAt(d, 0, 1), Qt::LeftButton);
    Release(d->picture(), Qt::LeftButton, GlyphAt(d, 0, 1));
    const dials::DialLabel& marker = d->state().markers[0].imgStarUra[0];
    ASSERT_TRUE(marker.visible);
    const auto hit = d->picture()->ControlAt(QPointF(marker.x, marker.y));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->control, QStringLiteral("imgStarUra"));
    EXPECT_EQ(hit->index, 0);

    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick) << "the marker goes to the main window";
    EXPECT_EQ(pick->Instance, d->Instance());
    EXPECT_EQ(pick->DoubleDialReturn[0], 0);
    EXPECT_EQ(pick->DoubleDialReturn[1], 0);
    EXPECT_EQ(pick->DoubleDialReturn[2], 1);
    EXPECT_EQ(pick->DialPointerDegree, QStringLiteral("0"));

    // A click on the mode caption (where it is drawn) hides every marker.
    QRectF mode;
    for (const wheel::PictureMark& m : d->picture()->CurrentDrawing().marks)
        if (m.control == QLatin1String("lblHarmonic")) mode = m.box;
    QTest::mouseClick(d->picture(), Qt::LeftButton, Qt::NoModifier, At(d, mode.center().x(), mode.center().y()));
    EXPECT_FALSE(d->state().markers[0].imgStarUra[0].visible);
}

TEST_F(DialPointLayer, OfTwoDialsTheOneThatPicksSendsAndGetsTheFocusBack) {
    testsupport::EnterKnownChart(main());
    ASSERT_TRUE(openDial());
    frmDialHarmonic* second = openDial();
    ASSERT_EQ(second, dial(2));
    main().PendingPicks.Clear(shell::DialPick::kEntry);

    QTest::mouseDClick(second->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(second, 0, 0));
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Instance, 2);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{0, 0, -1, -1}));
    EXPECT_FALSE(pick->FromDoubleDial) << "the pick names the harmonic dial that gets the focus back";

    main().handBack().StepLog.clear();
    main().DispatchHandBacks();
    EXPECT_TRUE(main().handBack().StepLog.contains(QStringLiteral("FocusBack frmDialHarmonic 2")))
        << main().handBack().StepLog.join(u'\n').toStdString();

    // Locked, and the main window moved on: the pick stays on the dial.
    WindowDriver(second).key(QStringLiteral("picStar"), Qt::Key_0);
    main().entry().SetRingMoment(1, QDate(2015, 6, 1), QString());
    main().entry().RingDateChanged(1);
    QTest::qWait(20);
    QTest::mouseDClick(second->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(second, 0, 1));
    EXPECT_FALSE(main().PendingPicks.Picked(shell::DialPick::kEntry));
}

TEST_F(DialPointLayer, APickedGlyphKeepsItsCircleThroughTheMainWindowsReplay) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    QTest::qWait(20);
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    // The pick circle of glyph f: the ring of DialColours(8) about the glyph.
    const auto circled = [d](int ring, int f) {
        const dials::DialLabel& g = d->state().glyphs[size_t(ring)][size_t(f)];
        for (const wheel::DrawOp& op : d->state().canvas.ops)
            if (op.kind == wheel::OpKind::Circle && op.radius > 0 && op.colour == d->state().DialColours[8] &&
                std::abs(op.a.x - (g.x - 1)) <= 1 && std::abs(op.a.y - (g.y - 1)) <= 1)
                return true;
        return false;
    };
    constexpr int kMoon = 4;
    ASSERT_TRUE(d->state().glyphs[0][kMoon].visible);
    QTest::mouseDClick(d->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(d, 0, kMoon));
    ASSERT_TRUE(waitingPick());
    EXPECT_TRUE(circled(0, kMoon));

    // The main window replays the pick, which recomputes its chart: the dial redraws
    // and the circle is there after it.
    const int before = d->RefreshCount();
    main().DispatchHandBacks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->RefreshCount() > before; })) << "the replay redraws the dial";
    QTest::qWait(20);
    EXPECT_TRUE(circled(0, kMoon));
    EXPECT_EQ(d->state().PickCircle, (std::array<int, 2>{0, kMoon}));

    // The main window moves to another transit date: that redraw wipes it.
    main().entry().SetRingMoment(1, QDate(2015, 6, 1), QString());
    main().entry().RingDateChanged(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->state().PickCircle[0] < 0; }));
    EXPECT_FALSE(circled(0, kMoon));
}

TEST_F(DialPointLayer, ButtonTwelveWritesALockedDialsChartsBackIntoTheMainWindow) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const QDate transit = main().entry().RingDate(1);
    main().PendingPicks.Clear(shell::DialPick::kEntry);

    // Nothing to write while the dial shows the main window's charts.
    Button(d, "Toolbar9", 12)->trigger();
    EXPECT_FALSE(main().PendingPicks.Picked(shell::DialPick::kEntry));

    // Locked, then the main window goes to another transit date.
    Button(d, "Toolbar9", 1)->trigger();
    ASSERT_TRUE(d->windowTitle().endsWith(QStringLiteral(" (Locked)")));
    main().entry().SetRingMoment(1, QDate(2015, 6, 1), QString());
    main().entry().RingDateChanged(1);
    QTest::qWait(20);
    QTest::mouseDClick(d->picture(), Qt::LeftButton, Qt::NoModifier, GlyphAt(d, 0, 0));
    EXPECT_FALSE(main().PendingPicks.Picked(shell::DialPick::kEntry)) << "the pick stays on the dial";

    Button(d, "Toolbar9", 12)->trigger();
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick && pick->charts);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{0, 0, -1, -1})) << "with the last pick";
    main().DispatchHandBacks();
    EXPECT_EQ(main().entry().RingDate(1), transit) << "the dial's transit date is the main window's again";
}

TEST_F(DialPointLayer, DropsFromTheMainWindowAndTheAtlas) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    wheel::MainWheelLink* link = main().part<wheel::MainWheelLink>();
    ASSERT_TRUE(link);
    link->formulaState.UserPointFormulas[0] = QStringLiteral("SUr/MOr");
    const double c = d->state().DialSide / 2.0;

    // Another window's control, or a main window control the dial does not take: nothing.
    shell::ControlPayload stranger = FromMain("imgStarO", 0);
    stranger.window = QStringLiteral("frmSomethingElse");
    Drop(d, stranger, c - 100, c);
    for (int i = 0; i < 18; ++i) EXPECT_TRUE(d->state().txtFreeStyle[size_t(i)].isEmpty()) << i;

    // The main window's user point 0: the first free slot takes its formula.
    ASSERT_TRUE(Drop(d, FromMain("imgStarO", 0), c - 100, c));
    EXPECT_EQ(d->state().txtFreeStyle[0], QStringLiteral("SUr/MOr"));
    EXPECT_TRUE(d->state().imgStarFreestyle[0].visible);

    // An atlas place dropped on that free-style glyph: its box takes the place.
    shell::ControlPayload place;
    place.window = shell::windows::frmAtlas;
    place.control = QStringLiteral("lblPlace");
    place.kind = shell::DragKind::PlaceText;
    place.text = QStringLiteral("LA 18N47 98E59 เชียงใหม่");
    const dials::DialLabel& glyph = d->state().imgStarFreestyle[0];
    const QRectF box = d->picture()->LabelBox(glyph);
    ASSERT_TRUE(Drop(d, place, box.center().x(), box.center().y()));
    EXPECT_EQ(d->state().txtFreeStyle[0], place.text);

    // A formula set row of the main window: the blue points 9..17 take the set, read
    // by its name even with an apostrophe in it.
    store::FormulaSetRecord set;
    set.FName = QStringLiteral("O'Neil ชุด");
    set.F[0] = QStringLiteral("SUr/MOr");
    set.F[2] = QStringLiteral("45:00");
    ASSERT_GT(store::WriteFormulaSet(set, 0, false), 0);
    shell::ControlPayload row = FromMain("lvwFormulaCat", -1);
    row.kind = shell::DragKind::FormulaSet;
    row.text = set.FName;
    ASSERT_TRUE(Drop(d, row, c + 80, c - 80));
    EXPECT_EQ(d->state().txtFreeStyle[9], QStringLiteral("SUr/MOr"));
    EXPECT_EQ(d->state().txtFreeStyle[11], QStringLiteral("45:00"));
    EXPECT_EQ(d->state().txtFreeStyle[0], place.text) << "the red points stay";

    // The main window's radix marker A/B: the dial's radix marker from its members.
    shell::ControlPayload marker = FromMain("imgStarUra", 0);
    marker.kind = shell::DragKind::Factors;
    marker.cells = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1")};
    ASSERT_TRUE(Drop(d, marker, c + 50, c + 50));
    EXPECT_TRUE(d->state().markers[0].imgStarUra[0].visible);
    EXPECT_EQ(d->state().markers[0].MarkerFactors[0][0], 0);
    EXPECT_EQ(d->state().markers[0].MarkerFactors[0][1], 1);
}

TEST_F(DialPointLayer, AFreeStylePointTypedInItsBoxAndDraggedBackToTheEdge) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    const dials::HarmonicDialState& s = d->state();

    // Button 10 shows the free-style glyphs, parked at the left edge (the red ones
    // one over the other: the mouse finds the one on top).
    Button(d, "Toolbar9", 10)->trigger();
    ASSERT_TRUE(s.imgStarFreestyle[0].visible && s.FreestyleParked[0]);
    const QRectF parked = d->picture()->LabelBox(s.imgStarFreestyle[0]);
    EXPECT_LT(parked.left(), 8);
    const auto hit = d->picture()->ControlAt(parked.center());
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->control, QStringLiteral("imgStarFreestyle"));
    const int g = hit->index;
    ASSERT_TRUE(g >= 0 && g < 9);
    const QString name = QStringLiteral("txtFreeStyle(%1)").arg(g);

    // The right button opens its box; a formula entered there puts it on the dial
    // and hands its degree back.
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    Press(d->picture(), Qt::RightButton, At(d, parked.center().x(), parked.center().y()));
    Release(d->picture(), Qt::RightButton, At(d, parked.center().x(), parked.center().y()));
    auto* box = driver.find<QLineEdit>(name);
    ASSERT_TRUE(box && box->isVisible());
    driver.type(name, QStringLiteral("SUr/MOr"), false);
    driver.key(name, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(s.FreestyleParked[size_t(g)]);
    EXPECT_EQ(s.FreestyleTexts[size_t(g)], QStringLiteral("SUr/MOr"));
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->DoubleDialReturn[0], 5) << "a degree pick";

    // Carried to 5 pixels from the left edge it loses its formula and waits there.
    const QRectF standing = d->picture()->LabelBox(s.imgStarFreestyle[size_t(g)]);
    const double c = s.DialSide / 2.0;
    Press(d->picture(), Qt::LeftButton, At(d, standing.center().x(), standing.center().y()));
    Move(d->picture(), At(d, 5, c + 40), Qt::LeftButton);
    Release(d->picture(), Qt::LeftButton, At(d, 5, c + 40));
    EXPECT_TRUE(s.FreestyleTexts[size_t(g)].isEmpty());
    EXPECT_TRUE(s.txtFreeStyle[size_t(g)].isEmpty());
    EXPECT_EQ(s.imgStarFreestyle[size_t(g)].colour, 0xE0E0E0u) << "light grey";
}

TEST_F(DialPointLayer, TheMiddleButtonOpensGreenLegsThatTheRightButtonSteps) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const int side = d->state().DialSide;
    const double c = side / 2.0;
    // The mouse straight left of the centre: screen angle 90, so with the pointer at 0
    // on the 90-degree dial (P = 0) the legs lie at 90 and 270: one horizontal diameter.
    d->state().PointerDegrees = 0;
    d->state().PointerSeconds = 0;
    Press(d->picture(), Qt::MiddleButton, At(d, c - 100, c));
    Release(d->picture(), Qt::MiddleButton, At(d, c - 100, c));
    ASSERT_TRUE(d->state().LineLegShown[0] && d->state().LineLegShown[1]);
    const QImage picture = d->picture()->Render(side);
    auto green = [&](int x, int y) {
        const QColor p = picture.pixelColor(x, y);
        return p.green() - std::max(p.red(), p.blue()) > 100;
    };
    EXPECT_TRUE(green(int(c) - 20, int(c) - 1) || green(int(c) - 20, int(c))) << "a green leg through the centre";

    // The right button steps them at once and starts the repeat; the release stops it.
    const std::array<double, 2> before = d->state().LegAngles;
    Press(d->picture(), Qt::RightButton, At(d, c + 60, c + 60));
    EXPECT_TRUE(d->repeatTimer().isActive());
    EXPECT_EQ(d->repeatTimer().interval(), 25);
    EXPECT_NE(d->state().LegAngles, before);
    Release(d->picture(), Qt::RightButton, At(d, c + 60, c + 60));
    EXPECT_FALSE(d->repeatTimer().isActive());
}

}  // namespace
