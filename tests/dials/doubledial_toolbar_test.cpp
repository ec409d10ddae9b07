// The double dial's toolbar, its drags and drops and its hand-back. Expected values
// are worked by hand: on the 360-degree dial one degree before a factor is an arc of
// 359 degrees (1292400"); arcs and pointer values are reduced into 0..1295999.
#include "dials/doubledial_toolbar.h"

#include "dials/dialhandback.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "formula/formulacore.h"
#include "shell/windownames.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

using namespace dials::doubledial;
using shell::DialPick;

namespace {

namespace win = shell::windows;

constexpr Angle D(double degrees) { return static_cast<Angle>(degrees * 3600); }

// Records what the hand-back asks of the window, in order.
struct Recorder : HandBackSteps {
    // One entry per step with its argument, so comparing the whole list checks the number, the
    // order and the values of the steps at once.
    QStringList calls;
    // Copies of the picks, so that a test can look at them after the hand-back has returned.
    std::vector<DialPick> picks;
    void SendPick(const DialPick& pick) override {
        calls << QStringLiteral("SendPick");
        picks.push_back(pick);
    }
    void SetStayOnTop(bool onTop) override { calls << QStringLiteral("SetStayOnTop %1").arg(int(onTop)); }
};

// Dial `instance` opened on the main window's charts: natal 17 May 1980 6:30 at
// place 3, transit 15 Mar 2024 10:20:30 at place 5 (Chiang Mai).
struct Dial {
    std::unique_ptr<engine::ChartState> chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    DoubleDialRecord d;

    // The order counts: the view and place fields are filled before LoadDialData captures them,
    // and the instance digit is set before DialCaption builds the caption from it.
    explicit Dial(int instance = 2) {
        view.DTPicker = {engine::PickerSerial(QDate(1980, 5, 17)), engine::PickerSerial(QDate(2024, 3, 15))};
        view.txtTime = {QStringLiteral("6:30:00"), QStringLiteral("10:20:30"), {}, {}};
        view.cboPlace = {3, 5};
        chart->ChartPlaceFields[0][0] = QStringLiteral("กรุงเทพ");
        chart->ChartPlaceFields[1][0] = QStringLiteral("เชียงใหม่");
        chart->ChartPlaceFields[1][8] = QStringLiteral("7");
        InitDialTables(d);
        d.InstanceDigit = QString::number(instance);
        d.Caption = DialCaption(d);
        LoadDialData(d, *chart, view);
        // Known titles for the chart hand-back, which sends the second one as DialPointerDegree
        // and the first as Name.
        d.ChartTitleTexts = {QStringLiteral("Radix"), QStringLiteral("Transit 15/3/2567")};
    }
};

// Builds what a dragged control carries. Instance 0 stands for a source that is not a dial, index
// -1 for a control outside an array, and the text is the formula or set name it brings along.
shell::ControlPayload Source(QLatin1StringView window, const char* control, int index, int instance = 0,
                             const QString& text = {}) {
    shell::ControlPayload p;
    p.window = window;
    p.control = QString::fromLatin1(control);
    p.index = index;
    p.instance = instance;
    p.text = text;
    return p;
}

}  // namespace

// ---------------------------------------------------------------- hand-back

TEST(DoubleDialHandBack, DialTwoHandsBackItsRecordWithItsInstance) {
    Dial one(1), two(2);
    // The two dials hold different picks, so a hand-back that took the wrong record would show up
    // in DoubleDialReturn as well as in Instance.
    SetPointRecord(one.d, "0", "3", "-1", "-1", "");
    SetPointRecord(two.d, "1", "4", "-1", "-1", "");
    Recorder act;
    SendPointToMain(two.d, two.view, act);
    EXPECT_EQ(act.calls, (QStringList{"SetStayOnTop 1", "SendPick"})) << "stay-on-top is set again first";
    ASSERT_EQ(act.picks.size(), 1u);
    const DialPick& p = act.picks[0];
    EXPECT_TRUE(p.FromDoubleDial);
    EXPECT_EQ(p.SenderName(), win::frmDoubleDial);
    EXPECT_EQ(p.Instance, 2) << "the focus goes back to dial 2, not dial 1";
    // The four text boxes of the pick arrive as integers, in the order in which SetPointRecord
    // took them.
    EXPECT_EQ(p.DoubleDialReturn, (std::array<int, 4>{1, 4, -1, -1}));
    EXPECT_FALSE(p.charts) << "a pick carries no charts";

    // Button 15 released: the hand-back keeps the window out of the topmost layer.
    two.d.StayOnTop = false;
    Recorder act2;
    SendPointToMain(two.d, two.view, act2);
    EXPECT_EQ(act2.calls, (QStringList{"SetStayOnTop 0", "SendPick"}));
}

TEST(DoubleDialHandBack, NothingIsHandedBackUnlessBothChartsAreStillTheMainWindows) {
    // Every case starts from a dial that would hand back its pick and spoils one thing: three
    // change the main window after the capture, two change the pick itself.
    struct Case {
        const char* why;
        void (*change)(Dial&);
    } cases[] = {
        {"the transit chart captured at another time", [](Dial& x) { x.view.txtTime[1] = QStringLiteral("11:00:00"); }},
        {"the transit chart at another place", [](Dial& x) { x.view.cboPlace[1] = 6; }},
        {"the natal chart on another date", [](Dial& x) { x.view.DTPicker[0] += 1; }},
        {"no pick yet", [](Dial& x) { x.d.txtStar = {}; }},
        {"a box that is no number", [](Dial& x) { x.d.txtStar[1] = QStringLiteral("SU"); }},
    };
    for (const Case& c : cases) {
        Dial x;
        SetPointRecord(x.d, "0", "3", "-1", "-1", "");
        c.change(x);
        Recorder act;
        SendPointToMain(x.d, x.view, act);
        // The list must be quite empty: the tests come before the first step, so not even the
        // stay-on-top setting is repeated for a refused pick.
        EXPECT_TRUE(act.calls.isEmpty()) << c.why;
    }
}

TEST(DoubleDialHandBack, ChartButtonSendsTheChartRequestNotThePick) {
    Dial x;
    // This pick must not travel with the charts: the request below has 99 and 0 in its first two
    // places, not 5 and 23.
    SetPointRecord(x.d, "5", "23", "-1", "0", "12:30");   // a degree pick
    {
        Recorder act;   // both charts still the main window's in date, time and place
        EXPECT_FALSE(Toolbar9_ButtonClick(x.d, x.view, act, 12, false).entry.refresh);
        EXPECT_TRUE(act.calls.isEmpty());
    }
    // Locked, and the main window moves only the transit chart's place: the outer
    // (natal) chart still matches, yet the charts go back.
    Recorder lock;
    // The lock goes on before the main window changes. The load that follows would otherwise take
    // the new place and leave nothing to hand back.
    Toolbar9_ButtonClick(x.d, x.view, lock, 1, true);
    x.view.cboPlace[1] = 0;
    x.chart->ChartPlaceFields[1][0] = QStringLiteral("ภูเก็ต");
    LoadDialData(x.d, *x.chart, x.view);   // a locked load keeps the captured place
    Recorder act;
    Toolbar9_ButtonClick(x.d, x.view, act, 12, false);
    // SendPick stands alone here; unlike SendPointToMain, the chart button does not set
    // stay-on-top first.
    ASSERT_EQ(act.calls, (QStringList{"SendPick"}));
    const DialPick& p = act.picks[0];
    EXPECT_TRUE(p.FromDoubleDial);
    EXPECT_EQ(p.Instance, 2);
    EXPECT_EQ(p.DoubleDialReturn, (std::array<int, 4>{99, 0, -1, 0}));
    EXPECT_EQ(p.DialPointerDegree, QStringLiteral("Transit 15/3/2567"));
    EXPECT_EQ(p.Name, QStringLiteral("Radix"));
    ASSERT_TRUE(p.charts);
    // Entry 0 is the natal chart and entry 1 the transit chart, each with date, time, place
    // position and place fields. All of it comes from the capture: the view now has place 0 for
    // transit, yet 5 is sent.
    const auto& c = *p.charts;
    EXPECT_EQ(c[0].moment.date, QDate(1980, 5, 17));
    EXPECT_EQ(c[0].moment.time, QStringLiteral("6:30:00"));
    EXPECT_EQ(c[1].moment.date, QDate(2024, 3, 15));
    EXPECT_EQ(c[1].moment.time, QStringLiteral("10:20:30"));
    EXPECT_EQ(c[0].placePosition, 3);
    EXPECT_EQ(c[1].placePosition, 5) << "the captured place, not the main window's";
    EXPECT_EQ(c[0].place[0], QStringLiteral("กรุงเทพ"));
    EXPECT_EQ(c[1].place[0], QStringLiteral("เชียงใหม่"));
    EXPECT_EQ(c[1].place[8], QStringLiteral("7"));

    // The main window writes the charts, recomputes transit then natal and takes the
    // transit title for its lblShow(1).
    const shell::Plan plan = dials::PlanDial(p);
    // The order of the plan matters. The charts are written first, so that both picker changes
    // recompute from the new data, and the transit title follows after them.
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].op, shell::Op::WriteCharts);
    EXPECT_EQ(plan[1], shell::MakeStep(shell::Op::PickerChange, 1));
    EXPECT_EQ(plan[2], shell::MakeStep(shell::Op::PickerChange, 0));
    EXPECT_EQ(plan[3].op, shell::Op::SetTransitCaption);
    EXPECT_EQ(plan[3].text, QStringLiteral("Transit 15/3/2567"));
}

// ---------------------------------------------------------------- toolbar

TEST(DoubleDialToolbar, ButtonsKindsAndToolTips) {
    // Buttons count from 1, so entry 0 is a blank filler. The key in brackets is the button number
    // less two: button 3 is key 1 and button 10 is key 8.
    const char* tips[kToolbarButtons + 1] = {
        "", "เปิดปิดคำนวณใหม่อัตโนมัติ", "เปิดปิดสมการกำหนดเอง", "สร้างสมการในดวงอื่นๆ(กด 1)", "แสดงจุดเวอร์เท็ค(กด 2)",
        "ลัคนาเมอริเดียนท้องถิ่น(กด 3)", "Aspect Line(กด 4)", "วงกลมปัจจัยเดี่ยว(กด 5)", "MidpointLine (กด 6)",
        "MidpointLine มุม 45(กด 7)", "Capture ภาพดวง(กด 8)", "ปิดเปิดจุดปักหมุด",
        "ปรับปรุงดวงในหน้าจอหลักให้เหมือนหน้านี้", "ขยายภาพให้เหมาะกับการพิมพ์", "ขยายเต็มหน้าจอ",
        "เปิดปิดการแสดงหน้าต่างบนสุด"};
    for (int b = 1; b <= kToolbarButtons; ++b) EXPECT_EQ(Toolbar9ToolTip(b), QString::fromUtf8(tips[b])) << b;
    for (int b = 1; b <= kToolbarButtons; ++b) {
        // These six stay pressed or released and hand their new state to the click handler; the
        // others are commands, for which the tests pass false.
        const bool toggle = b == 1 || b == 2 || b == 4 || b == 5 || b == 11 || b == 15;
        EXPECT_EQ(Toolbar9IsToggle(b), toggle) << b;
    }
    // Both neighbours of the valid range 1 to 15 give an empty text.
    EXPECT_TRUE(Toolbar9ToolTip(0).isEmpty());
    EXPECT_TRUE(Toolbar9ToolTip(16).isEmpty());
}

TEST(DoubleDialToolbar, ButtonOneAndF1AreOneLock) {
    Dial x;
    const QString open = x.d.Caption;
    Recorder act;
    // The last argument is the button's new state, not a request to change it over, while the key
    // below does change over whatever state it finds.
    Toolbar9_ButtonClick(x.d, x.view, act, 1, true);
    EXPECT_TRUE(x.d.Locked);
    EXPECT_TRUE(Toolbar9Pressed(x.d, 1));
    EXPECT_EQ(x.d.Caption, open + QStringLiteral(" (Locked)"));

    DialKeyDown(x.d, 112, 0);   // F1 releases what the button pressed
    EXPECT_FALSE(x.d.Locked);
    EXPECT_FALSE(Toolbar9Pressed(x.d, 1)) << "the window shows the button released";
    EXPECT_EQ(x.d.Caption, open);

    DialKeyDown(x.d, 112, 0);
    // The lock is already on from F1. Setting it a second time must leave the caption with a
    // single suffix, so the suffix cannot simply be appended at each press.
    Toolbar9_ButtonClick(x.d, x.view, act, 1, true);   // pressed again while locked
    EXPECT_EQ(x.d.Caption, open + QStringLiteral(" (Locked)")) << "one suffix";
    EXPECT_TRUE(act.calls.isEmpty());
}

TEST(DoubleDialToolbar, ToggleButtonsSetTheRecordAndAskTheWindow) {
    Dial x;
    Recorder act;

    // The handler changes the record itself and returns what is left for the window to do, here
    // showing the user points and redrawing the dial.
    ToolbarEffects e = Toolbar9_ButtonClick(x.d, x.view, act, 2, true);
    EXPECT_TRUE(x.d.UserPointsShown);
    // Glyphs 0 and 8 are the two ends of the user-point array, so checking them covers its whole
    // range.
    EXPECT_TRUE(x.d.imgStarO[0].visible && x.d.imgStarO[8].visible);
    EXPECT_TRUE(e.showUserPoints);
    EXPECT_TRUE(e.entry.refresh);
    e = Toolbar9_ButtonClick(x.d, x.view, act, 2, false);
    EXPECT_FALSE(x.d.imgStarO[0].visible || x.d.imgStarO[8].visible);
    EXPECT_FALSE(e.showUserPoints);
    EXPECT_FALSE(e.entry.refresh) << "hiding the user points needs no redraw";

    // The last factor depends on two switches. With the active stars on, the vertex button decides
    // between 22 and 21; with them off and the button released it is 13. Each of these clicks asks
    // for a redraw.
    struct Vx { bool active, pressed; int last; } vertex[] = {{true, true, 22}, {true, false, 21}, {false, false, 13}};
    for (const Vx& v : vertex) {
        x.d.CheckActiveStar = v.active;
        e = Toolbar9_ButtonClick(x.d, x.view, act, 4, v.pressed);
        EXPECT_EQ(x.d.LastFactor, v.last) << v.active << v.pressed;
        EXPECT_EQ(x.d.VertexShown, v.pressed);
        EXPECT_TRUE(e.entry.refresh);
    }

    // Button 5: its new state decides, whatever the record held before.
    x.d.LocalAxesShown = true;
    Toolbar9_ButtonClick(x.d, x.view, act, 5, true);
    EXPECT_TRUE(x.d.LocalAxesShown);
    EXPECT_TRUE(x.d.ProPointVisible[5] && x.d.ProPointVisible[6]) << "natal outside: LMr, LAr";
    Toolbar9_ButtonClick(x.d, x.view, act, 5, false);
    EXPECT_FALSE(x.d.LocalAxesShown);
    // Releasing the button hides all four of these points, not just the two that the press has
    // shown.
    for (int r = 5; r <= 8; ++r) EXPECT_FALSE(x.d.ProPointVisible[r]) << r;

    // Button 11, then key 9 and F11 toggle the same button: shown, every free-style
    // glyph shows; hidden, the parked ones lose their text.
    x.d.txtFreeStyle[3] = QStringLiteral("SOr/MOr");
    // Marks the point as parked, off the dial. Such a point keeps its formula while the glyphs are
    // shown and loses it when they are hidden.
    x.d.FreestyleParked[3] = true;
    Toolbar9_ButtonClick(x.d, x.view, act, 11, true);
    EXPECT_TRUE(Toolbar9Pressed(x.d, 11));
    EXPECT_TRUE(x.d.imgStarFreestyle[0].visible && x.d.imgStarFreestyle[17].visible);
    EXPECT_FALSE(DialKeyDown(x.d, 57, 0).ignored);
    EXPECT_FALSE(x.d.FreestyleShown) << "key 9 released the button";
    EXPECT_FALSE(x.d.imgStarFreestyle[0].visible || x.d.imgStarFreestyle[17].visible);
    EXPECT_TRUE(x.d.txtFreeStyle[3].isEmpty()) << "a parked glyph is cleared";
    DialKeyDown(x.d, 122, 0);
    EXPECT_TRUE(x.d.FreestyleShown) << "F11 pressed it again";
    EXPECT_TRUE(x.d.imgStarFreestyle[5].visible);
    Toolbar9_ButtonClick(x.d, x.view, act, 11, false);
    EXPECT_FALSE(Toolbar9Pressed(x.d, 11));
    EXPECT_FALSE(x.d.imgStarFreestyle[5].visible);

    EXPECT_TRUE(act.calls.isEmpty());
    // Unlike the toggles before it, this one acts on the window at once through the hand-back
    // steps, and it also stores the state in the record, where SendPointToMain reads it later.
    e = Toolbar9_ButtonClick(x.d, x.view, act, 15, false);
    EXPECT_FALSE(x.d.StayOnTop);
    EXPECT_EQ(act.calls, (QStringList{"SetStayOnTop 0"}));
    Toolbar9_ButtonClick(x.d, x.view, act, 15, true);
    EXPECT_EQ(act.calls.last(), QStringLiteral("SetStayOnTop 1"));
}

TEST(DoubleDialToolbar, CommandButtonsRunTheirKeysAndWindowSteps) {
    Dial x;
    Recorder act;
    // 6, 7, 9: keys 4, 5, 7 have no action on this dial.
    for (int b : {6, 7, 9}) {
        // A copy taken before the click, to show that a key without an action leaves the pointer,
        // the lock and the last factor alone.
        const DoubleDialRecord before = x.d;
        const ToolbarEffects e = Toolbar9_ButtonClick(x.d, x.view, act, b, false);
        EXPECT_TRUE(e.entry.ignored) << b;
        EXPECT_FALSE(e.entry.refresh || e.entry.capture || e.standardSize || e.fitToScreen) << b;
        EXPECT_EQ(x.d.PointerSeconds, before.PointerSeconds) << b;
        EXPECT_EQ(x.d.Locked, before.Locked) << b;
        EXPECT_EQ(x.d.LastFactor, before.LastFactor) << b;
    }
    EXPECT_TRUE(Toolbar9_ButtonClick(x.d, x.view, act, 10, false).entry.capture);
    // A digit key is stored by its character code, 48 plus the digit, so key 8 leaves 56.
    EXPECT_EQ(x.d.ReplayKey, 56) << "button 10 is key 8";
    Toolbar9_ButtonClick(x.d, x.view, act, 3, false);
    EXPECT_EQ(x.d.ReplayKey, 49) << "button 3 is key 1";
    Toolbar9_ButtonClick(x.d, x.view, act, 8, false);
    EXPECT_EQ(x.d.ReplayKey, 54) << "button 8 is key 6";

    // The two size commands come back as flags in the effects; the steps object is not called for
    // them.
    EXPECT_TRUE(Toolbar9_ButtonClick(x.d, x.view, act, 13, false).standardSize);
    EXPECT_TRUE(Toolbar9_ButtonClick(x.d, x.view, act, 14, false).fitToScreen);
    // Just outside the range on either side. The state passed is true, so a number taken for
    // button 1 by mistake would lock the dial.
    for (int b : {0, 16}) {
        const ToolbarEffects e = Toolbar9_ButtonClick(x.d, x.view, act, b, true);
        EXPECT_FALSE(e.entry.refresh || e.standardSize || e.fitToScreen || x.d.Locked) << b;
    }
    EXPECT_TRUE(act.calls.isEmpty());
}

// ---------------------------------------------------------------- drags and drops

TEST(DoubleDialDrops, DialPositionUnderThePoint) {
    Dial x;
    // A side of 400 puts the centre at (200, 200). The angle runs counter-clockwise from the top
    // and is divided by the harmonic: the left edge is 90 degrees on the screen, and 90 / 8 =
    // 11.25 on the 45-degree dial.
    x.d.fit.DialSide = 400;
    struct Case { int size; double px, py, degrees; } cases[] = {
        {0, 200, 0, 0},        // top of the 360-degree dial
        {0, 0, 200, 90},       // left: counter-clockwise from the top
        {2, 0, 200, 11.25},    // the same point on the 45-degree dial (H 8)
        {1, 200, 400, 45},     // bottom on the 90-degree dial (H 4)
    };
    for (const Case& c : cases) {
        x.d.cboHarmonic = c.size;
        // The list position and the harmonic describe the same size, so a test that does not go
        // through SelectDialSize has to set the two together.
        x.d.HarmonicFactor = kDialSizes[c.size].harmonic;
        EXPECT_NEAR(DialPositionAt(x.d, c.px, c.py), c.degrees, 1e-9) << c.size << " " << c.px << "," << c.py;
    }
}

TEST(DoubleDialDrops, ArcGlyphsSetTheManualArc) {
    Dial x;
    // Ring 0 and ring 1 get unrelated positions, not reflections of each other, so each result
    // shows which ring it was measured from.
    x.d.RingPositions[0][3] = D(100);
    x.d.RingPositions[1][3] = D(10);
    const auto v3 = Source(win::frmDoubleDial, "imgStarV3", 3, 2);
    const auto v4 = Source(win::frmDoubleDial, "imgStarV4", 3, 2);

    // Ring 11 dropped one degree before its factor on ring 0: 359 degrees.
    DropRoute r = DialPictureDrop(x.d, v3, 99);
    EXPECT_EQ(r.action, DropAction::Redrawn);
    EXPECT_EQ(x.d.ManualArc, 1292400);

    // Ring 11 dragged over: the arc from ring 0, the readout from ring 1.
    r = DialDragOverRing(x.d, v3, 130.5);
    EXPECT_EQ(r.action, DropAction::Redrawn);
    EXPECT_EQ(x.d.ManualArc, D(30.5));
    EXPECT_DOUBLE_EQ(x.d.LiveDialAngle, 30.5);
    EXPECT_EQ(x.d.lblCheckCircleText, QStringLiteral("120:30"));

    // Ring 12 dragged over: the arc from ring 1, the mouse's position beside it.
    r = DialDragOverRing(x.d, v4, 25.5);
    EXPECT_EQ(r.action, DropAction::Redrawn);
    EXPECT_EQ(x.d.ManualArc, D(15.5));
    EXPECT_EQ(x.d.lblCheckCircleText, QStringLiteral("15:30"));
    EXPECT_EQ(x.d.lblSolarArcTempText, QStringLiteral("25:30"));
    EXPECT_TRUE(x.d.lblSolarArcTempVisible);
    DialDragOverRing(x.d, v4, 5);
    EXPECT_EQ(x.d.ManualArc, D(355)) << "reduced into the circle";

    // Its drop keeps the last arc and hides the position label.
    r = DialPictureDrop(x.d, v4, 200);
    EXPECT_EQ(r.action, DropAction::None);
    EXPECT_EQ(x.d.ManualArc, D(355));
    EXPECT_FALSE(x.d.lblSolarArcTempVisible);
}

TEST(DoubleDialDrops, PointerRingGlyphComesUnderTheMouse) {
    Dial x;
    // An odd value that no case produces, so a drag that also wrote the drawn pointer would be
    // noticed.
    x.d.PointerDegrees = 12;
    x.d.RingPositions[0][5] = D(40);
    x.d.RingPositions[1][5] = D(5);
    x.d.RingPositions[1][6] = 0;
    // A mirrored glyph stands at its base plus 2P, so the pointer that brings it under the mouse
    // is half the distance from the base. For the second case (25 - 5) / 2 = 10, and 5 + 20 is 25
    // again. The readout is the mouse less the ring 1 position for both arrays, hence 10 - 5 =
    // 5:00 in the first case.
    struct Case { const char* array; int factor; double mouse; Angle pointer; const char* readout; } cases[] = {
        {"imgStarV", 5, 10, D(345), "5:00"},            // (10 - 40) / 2 + 360
        {"imgStarV2", 5, 25, D(10), "20:00"},           // (25 - 5) / 2
        {"imgStarV2", 6, 36001 / 3600.0, 18000, "10:00"},   // 18000.5 rounds to even
    };
    for (const Case& c : cases) {
        const DropRoute r = DialDragOverRing(x.d, Source(win::frmDoubleDial, c.array, c.factor, 2), c.mouse);
        EXPECT_EQ(r.action, DropAction::Redrawn) << c.array;
        EXPECT_EQ(x.d.PointerSeconds, c.pointer) << c.array << " " << c.mouse;
        EXPECT_DOUBLE_EQ(x.d.LiveDialAngle, c.pointer / 3600.0) << c.array;
        EXPECT_EQ(x.d.lblCheckCircleText, QString::fromLatin1(c.readout)) << c.array << " " << c.mouse;
        EXPECT_EQ(x.d.PointerDegrees, 12) << "the drawn pointer stays";
    }
    // The drop adds nothing: the drag has turned the pointer.
    const Angle before = x.d.PointerSeconds;
    EXPECT_EQ(DialPictureDrop(x.d, Source(win::frmDoubleDial, "imgStarV", 5, 2), 300).action, DropAction::None);
    EXPECT_EQ(x.d.PointerSeconds, before);
}

TEST(DoubleDialDrops, SourcesAreTestedInOrderAndStrangersDoNothing) {
    Dial x;
    // A position for factor 3, so that a foreign arc glyph accepted by mistake would set the arc
    // to 42 - 100 and be caught below.
    x.d.RingPositions[0][3] = D(100);
    const Angle arc = x.d.ManualArc;
    const Angle pointer = x.d.PointerSeconds;
    // The expected index and text count just for accepted drops. The limits tried are 8 for user
    // points, 17 for free-style glyphs and 22 for factors, and a dial glyph must come from the
    // same window and the same instance, here dial 2.
    struct Case {
        const char* why;
        shell::ControlPayload source;
        DropAction action;
        int index;
        const char* text;
    } cases[] = {
        {"special point", Source(win::divAdudozu, "lblStarSpacial", 2, 0, "SO+MO"), DropAction::SpecialPoint, 2, "SO+MO"},
        {"options formula set", Source(win::frmOption, "lblFormula", -1, 0, "Set A"), DropAction::FormulaSet, -1, "Set A"},
        {"main formula set", Source(win::divAdudozu, "lvwFormulaCat", -1, 0, "Set B"), DropAction::FormulaSet, -1, "Set B"},
        {"main user point", Source(win::divAdudozu, "imgStarO", 8, 0, "AS+MC"), DropAction::UserPoint, 8, "AS+MC"},
        {"user point out of range", Source(win::divAdudozu, "imgStarO", 9), DropAction::None, -1, ""},
        {"main picture marker", Source(win::divAdudozu, "imgStarUra", 0), DropAction::None, -1, ""},
        {"own free-style glyph", Source(win::frmDoubleDial, "imgStarFreestyle", 17, 2), DropAction::FreestyleMoved, 17, ""},
        {"free-style out of range", Source(win::frmDoubleDial, "imgStarFreestyle", 18, 2), DropAction::None, -1, ""},
        {"dial 1's free-style glyph", Source(win::frmDoubleDial, "imgStarFreestyle", 0, 1), DropAction::None, -1, ""},
        {"dial 1's arc glyph", Source(win::frmDoubleDial, "imgStarV3", 3, 1), DropAction::None, -1, ""},
        {"arc glyph out of range", Source(win::frmDoubleDial, "imgStarV3", 23, 2), DropAction::None, -1, ""},
        {"harmonic dial's glyph", Source(win::frmDialHarmonic, "imgStarV", 3, 2), DropAction::None, -1, ""},
        {"unknown control", Source(win::frmDoubleDial, "lblZodiac", 3, 2), DropAction::None, -1, ""},
    };
    for (const Case& c : cases) {
        const DropRoute r = DialPictureDrop(x.d, c.source, 42);
        EXPECT_EQ(r.action, c.action) << c.why;
        if (c.action != DropAction::None) {
            EXPECT_EQ(r.index, c.index) << c.why;
            EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.why;
        }
        EXPECT_EQ(x.d.ManualArc, arc) << c.why;
        EXPECT_EQ(x.d.PointerSeconds, pointer) << c.why;
        // The same source is also dragged over the ring. Sources of other windows get no reaction
        // until they are dropped, while the dial's own free-style glyph is followed during the
        // drag.
        const DropRoute over = DialDragOverRing(x.d, c.source, 42);
        const bool ownFreestyle = c.action == DropAction::FreestyleMoved;
        EXPECT_EQ(over.action, ownFreestyle ? DropAction::FreestyleDragOver : DropAction::None) << c.why;
        EXPECT_EQ(x.d.ManualArc, arc) << c.why;
        EXPECT_EQ(x.d.PointerSeconds, pointer) << c.why;
    }
}

TEST(DoubleDialDrops, FreestyleGlyphParksUnderTheHeaderLabels) {
    Dial x;
    x.d.FreestyleValues[4] = D(12);
    x.d.txtFreeStyle[4] = QStringLiteral("SOr");
    const auto own = Source(win::frmDoubleDial, "imgStarFreestyle", 4, 2);
    // Left, top, width and height, so both labels end at 40 + 16 = 56 and the second one's right
    // edge is at 300 + 120 = 420.
    const QRectF data0(20, 40, 100, 16), data1(300, 40, 120, 16);
    struct Case { int k; double left; } cases[] = {
        {0, 20},    // lblShowData(0)'s left edge
        {1, 406},   // right edges together: 300 + 120 - 14
    };
    for (const Case& c : cases) {
        // Hidden again for each case, so that a visible glyph afterwards is the work of this drop.
        x.d.imgStarFreestyle[4].visible = false;
        EXPECT_TRUE(HeaderLabelDrop(x.d, own, c.k, data0, data1, 14)) << c.k;
        const dials::DialLabel& g = x.d.imgStarFreestyle[4];
        EXPECT_EQ(g.anchor, dials::DialLabel::Anchor::TopLeft);
        EXPECT_EQ(g.x, c.left) << c.k;
        EXPECT_EQ(g.y, 59) << c.k;   // 40 + 16 + 3
        EXPECT_TRUE(g.visible) << c.k;
        // Moving the glyph under a label changes where it is drawn and nothing else: its value and
        // its formula remain.
        EXPECT_EQ(x.d.FreestyleValues[4], D(12)) << "the point stays";
        EXPECT_EQ(x.d.txtFreeStyle[4], QStringLiteral("SOr"));
    }
    const dials::DialLabel before = x.d.imgStarFreestyle[4];
    // Three refusals: a label number other than 0 and 1, the same control name from the main
    // window, and the same glyph from dial 1.
    EXPECT_FALSE(HeaderLabelDrop(x.d, own, 2, data0, data1, 14));
    EXPECT_FALSE(HeaderLabelDrop(x.d, Source(win::divAdudozu, "imgStarFreestyle", 4), 0, data0, data1, 14));
    EXPECT_FALSE(HeaderLabelDrop(x.d, Source(win::frmDoubleDial, "imgStarFreestyle", 4, 1), 0, data0, data1, 14));
    EXPECT_EQ(x.d.imgStarFreestyle[4].x, before.x) << "a stranger moves nothing";
}

TEST(DoubleDialDrops, MainPointTakesTheFirstEmptySlotAtTheDrop) {
    Dial x;
    x.d.fit.DialSide = 400;
    x.d.cboHarmonic = 1;   // 90-degree dial, H 4
    x.d.HarmonicFactor = 4;
    x.d.txtFreeStyle[0] = QStringLiteral("SOr/MOr");
    x.d.txtFreeStyle[1] = QStringLiteral("ASr");
    x.d.txtFreeStyle[2] = QStringLiteral("   ");
    dials::doubledial::PointEval eval;
    // Stands in for the formula evaluator: one known text has a value and everything else gives
    // kNoValue, so both outcomes of a drop can be tried.
    eval.formula = [](const QString& t) { return t == QLatin1String("MCr+10") ? D(77) : formula::kNoValue; };
    eval.bracket = eval.formula;

    // 100 px left of the centre: 90 degrees on the screen, 22:30 on the 90-degree dial.
    const auto record = DropMainPointOnPicture(x.d, eval, QStringLiteral("MCr+10"), 100, 200);
    EXPECT_EQ(x.d.txtFreeStyle[0], QStringLiteral("SOr/MOr")) << "slots in use keep their formulas";
    EXPECT_EQ(x.d.txtFreeStyle[1], QStringLiteral("ASr"));
    EXPECT_EQ(x.d.txtFreeStyle[2], QStringLiteral("MCr+10")) << "a blank box counts as empty";
    // The distance from the centre is kept in pixels: x = 100 is 100 px left of 200.
    EXPECT_EQ(x.d.FreestyleRadii[2], 100);
    EXPECT_TRUE(x.d.imgStarFreestyle[2].visible);
    EXPECT_FALSE(x.d.FreestyleParked[2]);
    ASSERT_TRUE(record) << "the formula has a value: the pointer turns";
    EXPECT_EQ(x.d.FreestyleValues[2], D(77)) << "the formula's value replaces the drop position";

    // A formula without value leaves the point at the drop position.
    EXPECT_FALSE(DropMainPointOnPicture(x.d, eval, QStringLiteral("XX"), 100, 200));
    EXPECT_EQ(x.d.txtFreeStyle[3], QStringLiteral("XX"));
    EXPECT_EQ(x.d.FreestyleValues[3], D(22.5));

    // With no empty slot the drop must be refused without overwriting a point, so the values are
    // compared as a whole.
    for (auto& t : x.d.txtFreeStyle) t = QStringLiteral("SOr");
    const auto values = x.d.FreestyleValues;
    EXPECT_FALSE(DropMainPointOnPicture(x.d, eval, QStringLiteral("MCr+10"), 100, 200)) << "all eighteen in use";
    EXPECT_EQ(x.d.FreestyleValues, values);
}

TEST(DoubleDialDrops, MovedFreestyleGlyphKeepsItsFormulaOrParks) {
    Dial x;
    x.d.fit.DialSide = 400;
    x.d.cboHarmonic = 0;   // 360-degree dial, H 1
    x.d.HarmonicFactor = 1;
    dials::doubledial::PointEval eval;
    eval.formula = [](const QString& t) { return t == QLatin1String("SOr") ? D(40) : formula::kNoValue; };
    eval.bracket = eval.formula;
    // The centre is (200, 200) and the harmonic 1, so angles on the screen are dial positions:
    // straight down is 180 and the left side is 90. At (200, 350) a bare point takes 180 and a
    // radius of 150, while at (200, 50) the formula brings its point back to 40 and keeps just the
    // radius. Parking clears the formula, leaves the radius alone and turns the glyph grey.
    struct Case {
        const char* why;
        int i;
        const char* text;
        double x, y;
        bool record, parked;
        wheel::Rgb colour;   // checked for bare positions
        Angle value;
        int radius;          // -1: left as it was (0)
        const char* textAfter;
    } cases[] = {
        {"formula at 150 px: back to its value", 1, " SOr ", 200, 50, true, false, 0, D(40), 150, "SOr"},
        {"formula 5 px from the edge: loses it", 2, "SOr", 5, 200, false, true, 0xE0E0E0, D(90), 0, ""},
        {"bare point on the dial, red", 3, "", 200, 350, false, false, 0xF90000, D(180), 150, ""},
        {"bare point on the dial, blue", 12, "", 200, 350, false, false, 0x0000FF, D(180), 150, ""},
        {"bare point whose left edge is near the edge", 4, "", 14, 200, false, true, 0xE0E0E0, D(90), 0, ""},
    };
    for (const Case& c : cases) {
        const size_t k = size_t(c.i);
        x.d.txtFreeStyle[k] = QString::fromLatin1(c.text);
        // The result is filled when the formula has a value. Bare and parked points give none, and
        // for those the colour is checked instead.
        const auto record = DropOwnFreestyleOnPicture(x.d, eval, c.i, c.x, c.y, 10);
        EXPECT_EQ(bool(record), c.record) << c.why;
        EXPECT_EQ(x.d.FreestyleParked[k], c.parked) << c.why;
        if (!c.record) EXPECT_EQ(x.d.imgStarFreestyle[k].colour, c.colour) << c.why;
        EXPECT_EQ(x.d.FreestyleValues[k], c.value) << c.why;
        EXPECT_EQ(x.d.FreestyleRadii[k], c.radius) << c.why;
        EXPECT_EQ(x.d.txtFreeStyle[k], QString::fromLatin1(c.textAfter)) << c.why;
        EXPECT_TRUE(x.d.imgStarFreestyle[k].visible) << c.why;
    }
    // Index 18 is one past the last free-style glyph and is refused.
    EXPECT_FALSE(DropOwnFreestyleOnPicture(x.d, eval, 18, 200, 200, 10));
}
