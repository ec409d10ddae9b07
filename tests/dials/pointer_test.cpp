// The dial picture's mouse, the symmetry legs and their auto-repeat, the pointer
// turned by a double-click or the degree box, and the header toggles.
#include "dials/pointer.h"

#include "pointer_fixture.h"

#include <gtest/gtest.h>

using namespace dials;
using namespace pointertest;

namespace {

// Drives a dial state with simulated mouse, keyboard and timer input, then checks the numbers it
// leaves behind. Most cases build a fresh OpenDial, choose a mode, press at a picture point taken
// from a screen angle, and read back the legs, the pointer, the drawing operations and what the
// Recorder collected. A press stores its place in MouseDownDegrees, in dial degrees, and a later
// double-click turns the pointer there, so the order of calls matters. Visible symmetry legs
// change what a press or a double-click does, which is why many cases set them first.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
// These share values with the button constants, so swapping the button and shift arguments of
// DialMouseDown would compile and quietly test something else.
constexpr int kShift = 1, kCtrl = 2;

// The mouse angle counts from the drawn pointer: leg 0 stands at pointer plus mouse, leg 1 at
// pointer minus mouse, both folded into 0 to 360. On the 90-degree dial the pointer is first
// multiplied by 4, so 10 gives 40 and the legs 70 and 10. With the pointer at 350, 380 folds to 20
// and the other leg is 320.
TEST(SymmetryLegs, OpenSymmetricAboutThePointerThroughTheMouseAngle) {
    struct Case {
        int mode;
        double pointerDegrees, mouse, leg0, leg1;
    };
    const Case cases[] = {
        {0, 0, 30, 30, 330},    // 360-degree dial, pointer at 0
        {1, 10, 30, 70, 10},    // 90-degree dial: the pointer is drawn at 40
        {0, 350, 30, 20, 320},  // the sum passes 360
    };
    for (const Case& c : cases) {
        OpenDial d;
        d.Mode(c.mode);
        d.s.PointerDegrees = c.pointerDegrees;
        OpenLegs(d.s, c.mouse);
        EXPECT_DOUBLE_EQ(d.s.LegAngles[0], c.leg0) << c.mode << " " << c.pointerDegrees;
        EXPECT_DOUBLE_EQ(d.s.LegAngles[1], c.leg1);
        EXPECT_TRUE(d.s.LineLegShown[0] && d.s.LineLegShown[1]);
    }
}

// Uses a bare state, since the line needs just the picture side and the leg angles. Angle 0 points
// down and 90 to the right in picture coordinates, because x follows the sine and y the cosine
// with y growing downwards.
TEST(SymmetryLegs, EachLegIsADiameterThroughItsAngle) {
    HarmonicDialState s;
    s.DialSide = 748;
    s.LegAngles = {30, 90};
    // 374 + 374 sin 30 = 561, 374 + 374 cos 30 = 697.89 -> 698; the other end mirrored.
    const LegLine l0 = LegLineOf(s, 0);
    EXPECT_EQ(l0.x1, 561);
    EXPECT_EQ(l0.y1, 698);
    EXPECT_EQ(l0.x2, 187);
    EXPECT_EQ(l0.y2, 50);
    const LegLine l1 = LegLineOf(s, 1);
    EXPECT_EQ(l1.x1, 748);
    EXPECT_EQ(l1.y1, 374);
    EXPECT_EQ(l1.x2, 0);
}

TEST(SymmetryLegs, ArrowStepsMoveTheLegsApartOrTogetherWithinTheCircle) {
    struct Case {
        int code;
        double from0, from1, to0, to1;
    };
    // The two legs take equal and opposite steps, which keeps their axis of symmetry in place.
    // Both directions of wrapping are covered: 358 + 5 = 363 becomes 3, and 2 - 5 = -3 becomes
    // 357.
    const Case cases[] = {
        {38, 358, 2, 3, 357},   // Up +5 / -5 across 0
        {40, 3, 357, 358, 2},   // Down
        {37, 10, 20, 11, 19},   // Left +1 / -1
        {39, 10, 20, 9, 21},    // Right
        {13, 10, 20, 10, 20},   // not an arrow
    };
    for (const Case& c : cases) {
        HarmonicDialState s;
        s.LegAngles = {c.from0, c.from1};
        StepLegs(s, c.code);
        EXPECT_DOUBLE_EQ(s.LegAngles[0], c.to0) << c.code;
        EXPECT_DOUBLE_EQ(s.LegAngles[1], c.to1) << c.code;
    }
}

// The press itself makes one step and the eight ticks make six more, so two of the ticks pass
// without a step. Seven steps take 30 down to 23 and 330 up to 337.
TEST(SymmetryLegs, HoldingTheRightButton200msMakesSevenSteps) {
    OpenDial d;
    d.Mode(0);
    d.s.PointerDegrees = 0;
    OpenLegs(d.s, 30);   // 30 and 330
    DialMouseDown(d.s, d.act, kRight, 0, 100, 100);
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 29);   // the step at once
    for (int tick = 0; tick < 8; ++tick) RepeatTick(d.s);   // 8 x 25 ms
    DialMouseUp(d.s, d.act);
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 23);
    EXPECT_DOUBLE_EQ(d.s.LegAngles[1], 337);
    // One start at the press and one stop at the release; a second start or a missing stop would
    // change this list.
    EXPECT_EQ(d.act.timer, (std::vector<bool>{true, false}));
    RepeatTick(d.s);   // a late tick after the release steps nothing
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 23);
    // The left button steps the other way; the mouse-down recorded no position.
    d.s.MouseDownDegrees = -1;
    // With the legs still shown, a press steps them instead of recording a dial position, so the
    // -1 set above must survive.
    DialMouseDown(d.s, d.act, kLeft, 0, 100, 100);
    DialMouseUp(d.s, d.act);
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 24);
    EXPECT_EQ(d.s.MouseDownDegrees, -1);
}

// Ctrl is tested with the legs shown as well: the box mark wins and the legs neither move nor
// start the timer. A recorded position is the screen angle divided by the dial's factor, so 90
// gives 22.5 on the 90-degree dial, 11.25 on the 45-degree dial and 7.5 on the 30-degree dial.
TEST(DialMouse, PressRulesByButtonShiftAndDial) {
    struct Case {
        const char* what;
        int mode, button, shift;
        bool legsBefore;
        bool legsAfter;
        bool boxMark;
        double mouseDownDegrees;   // -1: not recorded
    };
    // The press at screen angle 90 (the left of the centre).
    const Case cases[] = {
        {"Ctrl on the 90-degree dial marks a box", 1, kLeft, kCtrl, false, false, true, -1},
        {"Ctrl on the 22.5-degree dial marks a box", 3, kRight, kCtrl, true, true, true, -1},
        {"Ctrl on the 360-degree dial is a plain click", 0, kLeft, kCtrl, false, false, false, 90},
        {"Ctrl on the 30-degree dial is a plain click", 8, kLeft, kCtrl, false, false, false, 7.5},
        {"Shift + right hides the legs", 1, kRight, kShift, true, false, false, -1},
        {"Shift + middle hides the legs", 1, kMiddle, kShift, true, false, false, -1},
        {"middle opens the legs", 1, kMiddle, 0, false, true, false, -1},
        {"left records the dial position", 1, kLeft, 0, false, false, false, 22.5},
        {"right records the dial position", 2, kRight, 0, false, false, false, 11.25},
    };
    for (const Case& c : cases) {
        OpenDial d;
        d.Mode(c.mode);
        d.s.LineLegShown = {c.legsBefore, c.legsBefore};
        d.s.MouseDownDegrees = -1;
        // Opening the dial has already drawn on the canvas, so only the growth from here on
        // belongs to the press.
        const size_t ops = d.s.canvas.ops.size();
        const auto [x, y] = d.At(90);
        DialMouseDown(d.s, d.act, c.button, c.shift, x, y);
        EXPECT_EQ(d.s.LineLegShown[0], c.legsAfter) << c.what;
        EXPECT_EQ(d.s.canvas.ops.size() - ops, c.boxMark ? 5u : 0u) << c.what;
        EXPECT_DOUBLE_EQ(d.s.MouseDownDegrees, c.mouseDownDegrees) << c.what;
        EXPECT_TRUE(d.act.timer.empty()) << c.what;
    }
}

// The mark is five operations: one in its own grey along the pressed angle, then four in the
// button's colour. The edges lie 4.4 screen degrees to either side of 90, at 94.4 and 85.6.
TEST(DialMouse, CtrlBoxMarkSpansOnePointOneDialDegreesInTheButtonsColour) {
    OpenDial d;   // 90-degree dial: 1.1 dial degrees are 4.4 screen degrees
    const size_t first = d.s.canvas.ops.size();
    const auto [x, y] = d.At(90);
    DialMouseDown(d.s, d.act, kRight, kCtrl, x, y);
    const auto& ops = d.s.canvas.ops;
    ASSERT_EQ(ops.size() - first, 5u);
    const double c = d.s.DialSide / 2.0, r = d.s.DialRingRadius[0];
    EXPECT_EQ(ops[first].colour, 0x6F6F6Fu);
    EXPECT_EQ(ops[first].a, wheel::WheelPoint(90, 0.8 * r, c));
    EXPECT_EQ(ops[first].b, wheel::WheelPoint(90, 0.98 * c, c));
    // Runs to the end of the list, so it also covers the operations whose end points are not
    // checked below.
    for (size_t k = first + 1; k < ops.size(); ++k) EXPECT_EQ(ops[k].colour, 0x0080FFu);
    EXPECT_EQ(ops[first + 1].a, wheel::WheelPoint(94.4, 0.9 * r, c));
    EXPECT_EQ(ops[first + 2].a, wheel::WheelPoint(85.6, 0.9 * r, c));
}

// With the pointer at 0, leg 0 equals the mouse angle, so the legs show directly which moves were
// followed.
TEST(DialMouse, MovingWithTheMiddleButtonDragsTheLegsAndAResizeRunsTheRefitFirst) {
    OpenDial d;
    d.Mode(0);
    d.s.PointerDegrees = 0;
    auto [x, y] = d.At(90);
    DialMouseDown(d.s, d.act, kMiddle, 0, x, y);
    std::tie(x, y) = d.At(180);
    d.s.ResizeSeen = true;
    // A true result means that this move was spent on the resize: the legs stay at 90 although the
    // mouse is at 180. The same move repeated returns false and drags them, so the flag must not
    // outlast one call.
    EXPECT_TRUE(DialMouseMove(d.s, x, y));   // only the refit check
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 90);
    EXPECT_FALSE(DialMouseMove(d.s, x, y));
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 180);
    DialMouseUp(d.s, d.act);
    std::tie(x, y) = d.At(270);
    DialMouseMove(d.s, x, y);
    EXPECT_DOUBLE_EQ(d.s.LegAngles[0], 180);   // released: the legs stay
}

// The press is made before the legs open, because with the legs shown it would step them and
// record nothing. The recorded 22.5 degrees survive the ignored double-click and become 22.5 x
// 3600 = 81000 seconds on the second one.
TEST(DialPointer, DoubleClickTurnsThePointerAndHandsTheDegreeBack) {
    OpenDial d;   // 90-degree dial
    const auto [x, y] = d.At(90);
    DialMouseDown(d.s, d.act, kLeft, 0, x, y);
    OpenLegs(d.s, 10);
    DialDblClick(d.s, d.src, d.act);   // the legs are shown: nothing
    EXPECT_EQ(d.s.PointerSeconds, 0);
    EXPECT_TRUE(d.act.picks.empty());

    d.s.LineLegShown = {false, false};
    DialDblClick(d.s, d.src, d.act);
    EXPECT_EQ(d.s.PointerSeconds, 81000);
    EXPECT_EQ(d.s.lblLastAngle.text, QStringLiteral("22:30"));
    EXPECT_EQ(d.s.ManualMarkerPositions[0], 81000);
    EXPECT_EQ(d.s.ManualMarkerTexts[0], QStringLiteral("22:30"));
    EXPECT_TRUE(d.s.imgStarManual[0].visible);
    // The text boxes carry the same four numbers as the hand-back, with the degree text as the
    // fifth entry.
    EXPECT_EQ(d.s.txtStar, (std::array<QString, 5>{"5", "23", "-1", "0", "22:30"}));
    ASSERT_EQ(d.act.picks.size(), 1u);
    EXPECT_EQ(d.act.picks[0].DoubleDialReturn, (std::array<int, 4>{5, 23, -1, 0}));
    EXPECT_EQ(d.act.picks[0].DialPointerDegree, QStringLiteral("22:30"));
}

TEST(DialPointer, DoubleClickDoesNothingOnTheTurnedHouseDials) {
    for (int mode : {kModePlacidus, kModeKoch}) {
        OpenDial d;
        d.Mode(mode);
        d.s.WorldHouses = true;
        const Angle before = d.s.PointerSeconds;
        // Puts a position in place directly, so the double-click has something to act on and the
        // unchanged pointer comes from the house mode.
        d.s.MouseDownDegrees = 123;
        DialDblClick(d.s, d.src, d.act);
        EXPECT_EQ(d.s.PointerSeconds, before) << mode;
        EXPECT_TRUE(d.act.picks.empty());
    }
}

// Values are folded into one turn of 1296000 seconds: 370 degrees becomes 10, and -10 becomes 350.
// The minutes carry their own sign, so -1:-30 is -5400 seconds and folds to 1290600. The
// twelve-digit case needs more than 32 bits before folding. A missing number on either side of the
// colon, a lone sign or a trailing letter gives no value rather than 0.
TEST(DegreeBox, ReadsDegreesAndMinutesIntoTheCircle) {
    struct Case {
        const char* text;
        std::optional<Angle> seconds;
    };
    const Case cases[] = {
        {"12:30", 45000},
        {"100", 360000},
        {"370", 36000},
        {"-10", 1260000},                 // 350:00
        {"123456789012", 43200},          // 12 digits: 12 degrees after the turns
        {"-1:-30", 1290600},              // -1 degree -30 minutes = 358:30
        {"12:", std::nullopt},
        {"+", std::nullopt},
        {"::", std::nullopt},
        {"", std::nullopt},
        {"1a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadDegreeBox(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

// The screen angle is the degree times 8, folded: 12.5 gives 100, and 100 gives 800 - 720 = 80.
// The text handed back is the formatted value, so 100 comes back as 100:00.
TEST(DegreeBox, EnterTurnsThePointerOnThe45DegreeDialAndHandsTheTextBack) {
    struct Case {
        const char* text;
        Angle seconds;
        double screenAngle;
        const char* degree;
    };
    const Case cases[] = {{"12:30", 45000, 100, "12:30"}, {"100", 360000, 80, "100:00"}};
    for (const Case& c : cases) {
        OpenDial d;
        d.Mode(2);   // 8 = 45
        d.s.txtOngsa = QString::fromLatin1(c.text);
        OngsaEnter(d.s, d.src, d.act);
        EXPECT_EQ(d.s.PointerSeconds, c.seconds) << c.text;
        EXPECT_DOUBLE_EQ(PointerScreenAngle(d.s), c.screenAngle) << c.text;
        EXPECT_EQ(d.s.lblLastAngle.text, QString::fromLatin1(c.degree));
        ASSERT_EQ(d.act.picks.size(), 1u) << c.text;
        EXPECT_EQ(d.act.picks[0].DialPointerDegree, QString::fromLatin1(c.degree));
        EXPECT_EQ(d.act.picks[0].DoubleDialReturn, (std::array<int, 4>{5, 23, -1, 0}));
    }
    OpenDial d;
    // A start other than 0 lets the check tell an untouched pointer from one reset to 0 by the
    // unreadable text.
    d.s.PointerSeconds = 7200;
    const int clears = d.s.canvas.clears;
    d.s.txtOngsa = QStringLiteral("12:");
    OngsaEnter(d.s, d.src, d.act);
    EXPECT_EQ(d.s.PointerSeconds, 7200);
    // An unchanged count of clears shows that the rejected text did not cause a redraw either.
    EXPECT_EQ(d.s.canvas.clears, clears);
    EXPECT_TRUE(d.act.picks.empty());
}

TEST(HeaderLabels, LeftPressSwapsTheCaptionWithItsBlank) {
    OpenDial d;
    // The caption is kept apart from the label, because the blank overwrites the label's text and
    // the next left press has to restore it from here.
    d.s.AgeArcTexts[1] = QStringLiteral("SA 30:00");
    d.s.lblSolarArc.text = QStringLiteral("SA 30:00");
    HeaderLabelMouseDown(d.s, 1, kLeft);
    EXPECT_EQ(d.s.lblSolarArc.text, QString(27, QLatin1Char(' ')));
    HeaderLabelMouseDown(d.s, 1, kRight);   // only the left button swaps
    EXPECT_EQ(d.s.lblSolarArc.text, QString(27, QLatin1Char(' ')));
    HeaderLabelMouseDown(d.s, 1, kLeft);
    EXPECT_EQ(d.s.lblSolarArc.text, QStringLiteral("SA 30:00"));

    d.s.lblAge.text = QStringLiteral("Age 43");
    HeaderLabelMouseDown(d.s, 0, kLeft);
    // The blank's length depends on the label: 23 spaces here against 27 for the solar arc.
    EXPECT_EQ(d.s.lblAge.text, QString(23, QLatin1Char(' ')));

    // The transit title is put back right-aligned 3 pixels inside the picture, by any button.
    d.s.ChartTitleTexts[1] = QStringLiteral("Transit");
    // Three spaces are this title's blank, so the middle press below must move the label without
    // bringing the title back, and the left press then restores it from ChartTitleTexts.
    d.s.lblShow[1].text = QStringLiteral("   ");
    d.s.lblShow[1].x = 10;
    HeaderLabelMouseDown(d.s, 3, kMiddle);
    EXPECT_EQ(d.s.lblShow[1].text, QStringLiteral("   "));
    EXPECT_EQ(d.s.lblShow[1].x, d.s.DialSide - 3);
    EXPECT_EQ(d.s.lblShow[1].anchor, DialLabel::Anchor::TopRight);
    HeaderLabelMouseDown(d.s, 3, kLeft);
    EXPECT_EQ(d.s.lblShow[1].text, QStringLiteral("Transit"));
}

}  // namespace
