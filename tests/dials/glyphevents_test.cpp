// The harmonic dial's glyph events and the drops onto its picture, on a hand-made
// chart (dialtest::Dial: radix factor f at f x 15.5 + 1 degrees, transit 100, v1 30
// and v2 200 degrees on; the 90-degree dial, H = 4, picture side 748).
#include "dialtest_support.h"

#include "dials/dialhandback.h"
#include "dials/dialmodes.h"
#include "dials/glyphevents.h"
#include "dials/refresh.h"
#include "shell/windownames.h"
#include "store/database.h"
#include "store/formulamanual.h"
#include "store/seed.h"
#include "test_support.h"
#include "wheel/canvas.h"

#include <QDir>
#include <cmath>
#include <QUuid>
#include <gtest/gtest.h>

using namespace dials;
using dialtest::Deg;
using dialtest::Dial;
using dialtest::Recorder;

namespace {

QStringList Record(const HarmonicDialState& s) { return QStringList(s.txtStar.begin(), s.txtStar.end()); }

shell::ControlPayload From(QLatin1StringView window, const char* control, int index, int instance = 0) {
    shell::ControlPayload p;
    p.window = window;
    p.control = QString::fromLatin1(control);
    p.index = index;
    p.instance = instance;
    return p;
}
shell::ControlPayload OwnFreestyle(int i) { return From(shell::windows::frmDialHarmonic, "imgStarFreestyle", i, 2); }

constexpr double kCentre = 748 / 2.0;

}  // namespace

TEST(GlyphEvents, DoubleClickTurnsThePointerRecordsThePickAndHandsItBack) {
    struct Case {
        int ring, factor;
        const char* caption;
        Angle position;
    };
    // SU (3) of the radix at 47:30; the Vertex (22) at 342; the rings moved on.
    const Case cases[] = {
        {0, engine::SU, "r SU 47:30", Deg(47.5)},
        {1, engine::SU, "t SU 147:30", Deg(147.5)},
        {2, engine::SU, "v SU 77:30", Deg(77.5)},
        {3, engine::SU, "v2 SU 247:30", Deg(247.5)},
        {0, engine::Vx, "r Vx 342:00", Deg(342)},
    };
    for (const Case& c : cases) {
        Dial d;
        d.s.txtStar[4] = QStringLiteral("9:09");   // box 4 of an earlier pick
        Recorder act;
        GlyphDblClick(d.s, d.src, act, c.ring, c.factor);
        EXPECT_EQ(d.s.PointerSeconds, c.position) << c.caption;
        EXPECT_EQ(d.s.lblLastAngle.text, QString::fromLatin1(c.caption));
        const QString f = QString::number(c.factor);
        EXPECT_EQ(Record(d.s), (QStringList{QString::number(c.ring), f, "-1", "-1", "9:09"})) << c.caption;
        ASSERT_EQ(act.picks.size(), 1u) << c.caption;
        EXPECT_EQ(act.picks[0].DoubleDialReturn, (std::array<int, 4>{c.ring, c.factor, -1, -1})) << c.caption;
        EXPECT_EQ(act.picks[0].Instance, 2);
        // The same glyph again: handed back again.
        GlyphDblClick(d.s, d.src, act, c.ring, c.factor);
        EXPECT_EQ(act.picks.size(), 2u) << c.caption;
    }
}

TEST(GlyphEvents, TheChosenGlyphIsCircledAfterTheRedrawThatTheDoubleClickRuns) {
    // The redraw the double-click runs, alone: what the picture holds without the circle.
    Dial plain;
    TurnPointerToGlyph(plain.s, plain.src, 0, engine::MO);
    Dial d;
    Recorder act;
    GlyphDblClick(d.s, d.src, act, 0, engine::MO);
    EXPECT_GT(d.s.canvas.ops.size(), plain.s.canvas.ops.size()) << "the circle is drawn into the redrawn picture";
    EXPECT_EQ(d.s.PointerSeconds, plain.s.PointerSeconds);
}

namespace {
// The pick circle around glyph f of the ring as the picture holds it: the rings of
// DialColours(8) centred on the glyph (one pixel up and left of its middle).
int PickCircles(const HarmonicDialState& s, int ring, int f) {
    const DialLabel& g = s.glyphs[size_t(ring)][size_t(f)];
    int n = 0;
    for (const wheel::DrawOp& op : s.canvas.ops)
        if (op.kind == wheel::OpKind::Circle && op.radius > 0 && op.colour == s.DialColours[8] &&
            std::abs(op.a.x - (g.x - 1)) <= 1 && std::abs(op.a.y - (g.y - 1)) <= 1)
            ++n;
    return n;
}
}  // namespace

TEST(GlyphEvents, APickCircleOutlivesTheRedrawsOfItsOwnHandBackOnly) {
    struct Case {
        const char* what;
        int ring, factor;
    };
    for (const Case c : {Case{"radix Moon", 0, engine::MO}, Case{"transit Sun", 1, engine::SU}}) {
        Dial d;
        Recorder act;
        GlyphDblClick(d.s, d.src, act, c.ring, c.factor);
        ASSERT_EQ(act.picks.size(), 1u) << c.what;
        EXPECT_EQ(PickCircles(d.s, c.ring, c.factor), 1) << c.what;
        // The main window replays the pick and recomputes the same chart (a ring
        // and then another): each redraw that follows draws the circle again, once.
        for (int redraw = 0; redraw < 2; ++redraw) {
            EXPECT_TRUE(RedrawForMainChart(d.s, d.src));
            EXPECT_EQ(PickCircles(d.s, c.ring, c.factor), 1) << c.what << ", redraw " << redraw;
        }
        // A redraw of the dial's own clears the picture, circle and all.
        RefreshDial(d.s, d.src);
        EXPECT_EQ(PickCircles(d.s, c.ring, c.factor), 0) << c.what;
        RedrawForMainChart(d.s, d.src);
        EXPECT_EQ(PickCircles(d.s, c.ring, c.factor), 0) << c.what << ": gone for good";
    }
    // The main window moved on (another chart): its redraw wipes the circle.
    Dial d;
    Recorder act;
    GlyphDblClick(d.s, d.src, act, 0, engine::MO);
    d.chart.ChartPositions[0][engine::MO] += Deg(2);
    RedrawForMainChart(d.s, d.src);
    EXPECT_EQ(PickCircles(d.s, 0, engine::MO), 0);
    // A later pick (a midpoint composed without a redraw) replaces the glyph's: the
    // hand-back's redraw does not bring the old circle back.
    Dial m;
    GlyphDblClick(m.s, m.src, act, 0, engine::MO);
    shell::ControlPayload drag;
    ASSERT_TRUE(GlyphMouseDown(m.s, 0, engine::SU, 1, 0, drag));
    GlyphDragDrop(m.s, m.src, act, 0, engine::MO, drag);
    EXPECT_EQ(m.s.txtStar[2], QString::number(engine::MO)) << "the record holds the marker";
    RedrawForMainChart(m.s, m.src);
    EXPECT_EQ(PickCircles(m.s, 0, engine::MO), 0);
}

TEST(GlyphEvents, ALockedDialTurnsItsPointerButHandsNothingBackOnceTheMainWindowMoved) {
    Dial d;
    d.s.ChartLocked = true;
    d.MainMoves();
    d.chart.ChartPositions[0][engine::SU] = Deg(10);   // the main chart recomputed
    RefreshDial(d.s, d.src);
    Recorder act;
    GlyphDblClick(d.s, d.src, act, 0, engine::SU);
    EXPECT_EQ(d.s.PointerSeconds, Deg(47.5)) << "the dial's own radix";
    EXPECT_EQ(Record(d.s)[0], QStringLiteral("0"));
    EXPECT_TRUE(act.calls.isEmpty());
}

TEST(GlyphEvents, PressesHideOrRecordWhatTheDropComposes) {
    // Right button with Shift: the glyph is hidden and stays out of the redraws.
    {
        Dial d;
        shell::ControlPayload drag;
        EXPECT_FALSE(GlyphMouseDown(d.s, 2, 5, 2, 1, drag));
        EXPECT_EQ(d.s.GlyphHidden[2][5], 1);
        EXPECT_FALSE(d.s.glyphs[2][5].visible);
        RefreshDial(d.s, d.src);
        EXPECT_FALSE(d.s.glyphs[2][5].visible);
        EXPECT_TRUE(d.s.glyphs[2][6].visible);
        Recorder act;
        GlyphDblClick(d.s, d.src, act, 2, 5);
        EXPECT_TRUE(act.calls.isEmpty()) << "a hidden glyph takes no double-click";
    }
    struct Case {
        const char* what;
        int ring, i, button, shift;
    };
    const Case cases[] = {
        {"left, no key: A/B on the radix", 0, 4, 1, 0},
        {"left with Shift: A+B-C on the transit", 1, 7, 1, 1},
        {"left with Ctrl: A/B//C on v1", 2, 9, 1, 2},
        {"right without Shift: a drag, nothing hidden", 1, 5, 2, 0},
        {"Alt: a drag that composes no kind", 0, 6, 1, 4},
    };
    for (const Case& c : cases) {
        Dial d;
        shell::ControlPayload drag;
        const auto before = d.s.markers[size_t(c.ring)].MarkerFactors;
        ASSERT_TRUE(GlyphMouseDown(d.s, c.ring, c.i, c.button, c.shift, drag)) << c.what;
        EXPECT_EQ(d.s.DragButton, c.button) << c.what;
        EXPECT_EQ(d.s.DragShift, c.shift) << c.what;
        EXPECT_EQ(d.s.PickIndex, c.i) << c.what;
        EXPECT_EQ(d.s.PickRing, c.ring) << c.what;
        const RingMarkers& m = d.s.markers[size_t(c.ring)];
        EXPECT_EQ(m.PickKind, c.shift) << c.what;
        auto expected = before;
        if (c.shift <= 2) expected[size_t(c.shift)][0] = expected[size_t(c.shift)][1] = c.i;
        EXPECT_EQ(m.MarkerFactors, expected) << c.what;
        EXPECT_TRUE(d.s.glyphs[size_t(c.ring)][size_t(c.i)].visible) << c.what;
        EXPECT_EQ(d.s.GlyphHidden[size_t(c.ring)][size_t(c.i)], 0) << c.what;
        EXPECT_EQ(drag, From(shell::windows::frmDialHarmonic, kGlyphFamilies[c.ring].array, c.i, 2)) << c.what;
    }
}

TEST(GlyphEvents, ToolTipsNameTheFactorOrPointAndItsPosition) {
    Dial d;
    EXPECT_EQ(GlyphToolTip(d.s, 1, engine::SU),
              engine::Names().FactorNames[0][engine::SU] + u' ' + engine::FormatPosTripleThai(Deg(147.5)));
    EXPECT_EQ(ProPointToolTip(d.s, 6), QStringLiteral("LAr ") + engine::FormatPosTripleThai(Deg(60)));
    EXPECT_TRUE(GlyphToolTip(d.s, 4, 0).isEmpty());
    EXPECT_TRUE(ProPointToolTip(d.s, 9).isEmpty());
}

TEST(GlyphEvents, ExtraPointsTurnThePointerAndNumberTheEqualHouseDial) {
    struct Case {
        int point;
        const char* caption;
        const char* firstHouse;   // lblHouse(1) on the Equal House dial
    };
    const Case cases[] = {
        {1, "Mp 10:00", "10"},        // the progressed MC, as the MC
        {3, "SolarDay 1:00", "4"},
        {5, "LMr 50:00", "10"},       // local meridians as the MC
        {6, "LAr 60:00", "1"},        // local ascendants as the Ascendant
        {7, "LMt 70:00", "10"},
        {8, "LAt 80:00", "1"},
    };
    for (const Case& c : cases) {
        Dial d;
        ASSERT_TRUE(SelectDialMode(d.s, d.src, kModeEqualHouse, QString()));
        Recorder act;
        ProPointDblClick(d.s, d.src, act, c.point);
        EXPECT_EQ(d.s.lblLastAngle.text, QString::fromLatin1(c.caption));
        EXPECT_EQ(d.s.lblHouse[1].text, QString::fromLatin1(c.firstHouse)) << c.caption;
        const QString n = QString::number(c.point);
        EXPECT_EQ(Record(d.s), (QStringList{"4", n, "-1", "-1", n})) << c.caption;
        ASSERT_EQ(act.picks.size(), 1u) << c.caption;
        EXPECT_EQ(act.picks[0].DoubleDialReturn, (std::array<int, 4>{4, c.point, -1, -1}));
        EXPECT_EQ(act.picks[0].DialPointerDegree, n);
    }
    // A right-click hides the SolarDay point; no other button does.
    Dial d;
    d.s.imgStarPro[3].visible = true;
    ProPointMouseDown(d.s, 3, 1);
    EXPECT_TRUE(d.s.imgStarPro[3].visible);
    ProPointMouseDown(d.s, 3, 2);
    EXPECT_FALSE(d.s.imgStarPro[3].visible);
}

TEST(PictureDrops, MainWindowPointsBecomeTheFirstFreeFreestylePoint) {
    Dial d;
    d.formulas.SpecialPointFormulas[4] = QStringLiteral("SUr/MOr");
    d.formulas.UserPointFormulas[3] = QStringLiteral("ASr+MCr-SUr");
    d.s.txtFreeStyle[0] = QStringLiteral("MOr");
    d.s.txtFreeStyle[1] = QStringLiteral("JUr");
    d.s.txtFreeStyle[2] = QStringLiteral("   ");   // blanks count as free
    Recorder act;
    DialPictureDrop(d.s, d.src, act, From(shell::windows::divAdudozu, "lblStarSpacial", 4), kCentre - 100, kCentre, 20, 20);
    EXPECT_EQ(d.s.txtFreeStyle[0], QStringLiteral("MOr"));
    EXPECT_EQ(d.s.txtFreeStyle[1], QStringLiteral("JUr"));
    EXPECT_EQ(d.s.txtFreeStyle[2], QStringLiteral("SUr/MOr"));
    EXPECT_EQ(d.s.FreestyleRadii[2], 100) << "placed at the radius it was dropped at";
    EXPECT_TRUE(d.s.imgStarFreestyle[2].visible);
    EXPECT_EQ(act.calls.back(), QStringLiteral("HideMainManualGlyph"));

    DialPictureDrop(d.s, d.src, act, From(shell::windows::divAdudozu, "imgStarO", 3), kCentre, kCentre + 50, 20, 20);
    EXPECT_EQ(d.s.txtFreeStyle[3], QStringLiteral("ASr+MCr-SUr"));
    EXPECT_EQ(d.s.FreestyleRadii[3], 50);

    // Not a user point (the local axes of imgStarO), another window's user point,
    // and a drop when all eighteen slots are in use: nothing.
    const auto before = d.s.txtFreeStyle;
    act.calls.clear();
    DialPictureDrop(d.s, d.src, act, From(shell::windows::divAdudozu, "imgStarO", 10), kCentre, kCentre + 50, 20, 20);
    DialPictureDrop(d.s, d.src, act, From(shell::windows::frmDoubleDial, "imgStarO", 1, 1), kCentre, kCentre + 50, 20, 20);
    EXPECT_EQ(d.s.txtFreeStyle, before);
    for (QString& t : d.s.txtFreeStyle) t = QStringLiteral("SUr");
    DialPictureDrop(d.s, d.src, act, From(shell::windows::divAdudozu, "lblStarSpacial", 4), kCentre - 100, kCentre, 20, 20);
    EXPECT_TRUE(act.calls.isEmpty());
}

TEST(PictureDrops, AnEmptyFreestyleGlyphStandsWhereItIsLetGoOrWaitsAtTheLeftEdge) {
    struct Case {
        const char* what;
        int i;
        double x, y;
        Angle value;
        bool parked;
        wheel::Rgb colour;   // 0: the slot's colour from the scheme
        int radius;
    };
    const Case cases[] = {
        // 90 degrees on the screen is 22:30 on the 90-degree dial.
        {"red point on the dial", 1, kCentre - 100, kCentre, Deg(22.5), false, 0, 100},
        {"blue point on the dial", 12, kCentre, kCentre + 100, Deg(45), false, 0, 100},
        {"let go at x 5", 1, 5, kCentre, Deg(22.5), true, wheel::colour::LightGrey, 0},
        {"its left edge beyond 10", 1, 15, kCentre, Deg(22.5), true, wheel::colour::LightGrey, 0},
        {"left edge at 10: on the dial", 1, 20, kCentre, Deg(22.5), false, 0, int(kCentre - 20)},
    };
    for (const Case& c : cases) {
        Dial d;
        Recorder act;
        DialPictureDrop(d.s, d.src, act, OwnFreestyle(c.i), c.x, c.y, 20, 20);
        const size_t i = size_t(c.i);
        EXPECT_EQ(d.s.FreestyleValues[i], c.value) << c.what;
        EXPECT_EQ(d.s.FreestyleParked[i], c.parked) << c.what;
        EXPECT_EQ(d.s.imgStarFreestyle[i].x, c.x) << c.what;
        EXPECT_EQ(d.s.imgStarFreestyle[i].y, c.y) << c.what;
        const wheel::Rgb colour = c.colour ? c.colour : d.s.FreestyleColours[c.i < 9 ? 0 : 2];
        EXPECT_EQ(d.s.imgStarFreestyle[i].colour, colour) << c.what;
        EXPECT_EQ(d.s.FreestyleRadii[i], c.radius) << c.what;
        EXPECT_TRUE(act.calls.isEmpty()) << c.what;
    }
    // With a formula, let go 5 pixels from the left edge: the formula is gone.
    Dial d;
    d.s.txtFreeStyle[4] = QStringLiteral("SUr/MOr");
    Recorder act;
    DialPictureDrop(d.s, d.src, act, OwnFreestyle(4), 5, kCentre, 20, 20);
    EXPECT_TRUE(d.s.txtFreeStyle[4].isEmpty());
    EXPECT_TRUE(d.s.FreestyleTexts[4].isEmpty());
    EXPECT_EQ(d.s.imgStarFreestyle[4].colour, wheel::colour::LightGrey);
}

TEST(PictureDrops, OnlyThisDialsOwnFreestyleGlyphsMoveAndUnknownSourcesDoNothing) {
    const shell::ControlPayload others[] = {
        From(shell::windows::frmDialHarmonic, "imgStarFreestyle", 1, 3),   // another dial's glyph 1
        From(shell::windows::divAdudozu, "imgStarFreestyle", 1),         // the main window's glyph 1
        From(shell::windows::frmDialHarmonic, "imgStarFreestyle", 18, 2),  // no such slot
        From(shell::windows::divAdudozu, "imgStarR", 3),
        From(shell::windows::frmAtlas, "lblPlace", -1),
        From(shell::windows::divAdudozu, "imgStarUra", 2),                 // the main A/B//C marker
    };
    for (const shell::ControlPayload& p : others) {
        Dial d;
        const HarmonicDialState before = d.s;
        Recorder act;
        DialPictureDrop(d.s, d.src, act, p, 5, kCentre, 20, 20);
        DialPictureDragOver(d.s, d.src, act, p, 5, kCentre, 20, 20);
        EXPECT_EQ(d.s.FreestyleValues, before.FreestyleValues) << p.window.toStdString() << p.control.toStdString();
        EXPECT_EQ(d.s.FreestyleParked, before.FreestyleParked) << p.control.toStdString();
        EXPECT_EQ(d.s.lblCheckCircle.text, before.lblCheckCircle.text) << p.control.toStdString();
        EXPECT_EQ(d.s.txtStar, before.txtStar) << p.control.toStdString();
        EXPECT_TRUE(act.calls.isEmpty()) << p.control.toStdString();
    }
}

TEST(PictureDrops, DraggingAFreestyleGlyphShowsTheDialPositionAndParksAnEmptyOneAtTheEdge) {
    Dial d;
    d.s.lblFreeStyle[5].visible = true;
    Recorder act;
    DialPictureDragOver(d.s, d.src, act, OwnFreestyle(5), kCentre - 100, kCentre, 20, 20);
    EXPECT_EQ(d.s.lblCheckCircle.text, QStringLiteral("22:30"));
    EXPECT_FALSE(d.s.lblFreeStyle[5].visible);
    EXPECT_FALSE(d.s.FreestyleParked[5]) << "not released away from the edge";

    // Within half its width of the left edge an empty glyph is dropped at once.
    DialPictureDragOver(d.s, d.src, act, OwnFreestyle(5), 8, kCentre, 20, 20);
    EXPECT_TRUE(d.s.FreestyleParked[5]);
    EXPECT_EQ(d.s.imgStarFreestyle[5].colour, d.s.FreestyleColours[1]);
    EXPECT_EQ(d.s.FreestyleValues[5], Deg(22.5));

    // A glyph with a formula is not parked by dragging over the edge.
    d.s.txtFreeStyle[6] = QStringLiteral("SUr");
    DialPictureDragOver(d.s, d.src, act, OwnFreestyle(6), 8, kCentre, 20, 20);
    EXPECT_FALSE(d.s.FreestyleParked[6]);
    EXPECT_EQ(d.s.txtFreeStyle[6], QStringLiteral("SUr"));
}

TEST(GlyphEvents, OnlyAGlyphOrMarkerOfThisDialComposesOnADrop) {
    // The radix Sun (47:30) pressed without a key, let go on the radix Moon (63:00):
    // their midpoint 55:15. The same drop from anywhere else composes nothing.
    struct Case {
        const char* what;
        shell::ControlPayload source;
        bool composes;
    };
    const Case cases[] = {
        {"this dial's glyph", From(shell::windows::frmDialHarmonic, "imgStarR", engine::SU, 2), true},
        {"the same glyph of dial 3", From(shell::windows::frmDialHarmonic, "imgStarR", engine::SU, 3), false},
        {"the main window's glyph", From(shell::windows::divAdudozu, "imgStarR", engine::SU), false},
        {"this dial's free-style glyph", OwnFreestyle(0), false},
    };
    for (const Case& c : cases) {
        Dial d;
        shell::ControlPayload drag;
        ASSERT_TRUE(GlyphMouseDown(d.s, 0, engine::SU, 1, 0, drag));
        Recorder act;
        GlyphDragDrop(d.s, d.src, act, 0, engine::MO, c.source);
        const RingMarkers& m = d.s.markers[0];
        EXPECT_EQ(m.MarkerPositions[0][2], c.composes ? Deg(55.25) : 0) << c.what;
        EXPECT_EQ(m.MarkerFactors[0][1], c.composes ? int(engine::MO) : int(engine::SU)) << c.what;
    }
}

TEST(PictureDrops, AMainWindowMarkerIsRebuiltOnTheRingOfItsLetterFromTheFactorsItCarries) {
    const auto at = [](int f) { return Deg(f * 15.5 + 1); };
    const Angle picture = (at(engine::SU) + at(engine::MO) - at(engine::JU) + kCircle) % kCircle;
    Dial d;
    Recorder act;
    shell::ControlPayload marker1 = From(shell::windows::divAdudozu, "imgStarUraT", 1);
    marker1.kind = shell::DragKind::Factors;
    marker1.cells = QStringList{QString::number(engine::SU), QString::number(engine::MO), QString::number(engine::JU)};
    DialPictureDrop(d.s, d.src, act, marker1, kCentre, kCentre, 20, 20);
    const RingMarkers& t = d.s.markers[1];
    EXPECT_EQ(t.MarkerFactors[0][0], engine::SU);
    EXPECT_EQ(t.MarkerFactors[0][1], engine::MO);
    EXPECT_EQ(t.MarkerFactors[1], (std::array<int, 3>{engine::SU, engine::MO, engine::JU}));
    // On the transit ring: every longitude 100 degrees on, the picture too.
    EXPECT_EQ(t.MarkerPositions[1][2], (picture + Deg(100)) % kCircle);
    EXPECT_EQ(d.s.markers[0].MarkerFactors, RingMarkers{}.MarkerFactors) << "the radix ring untouched";

    // Cells that name no factor, or a picture marker without its C: nothing.
    for (const QStringList& cells : {QStringList{"3", "x"}, QStringList{"3", "23"}, QStringList{"3", "4"}}) {
        Dial e;
        shell::ControlPayload bad = marker1;
        bad.control = QStringLiteral("imgStarUra");
        bad.cells = cells;
        DialPictureDrop(e.s, e.src, act, bad, kCentre, kCentre, 20, 20);
        EXPECT_EQ(e.s.markers[0].MarkerFactors, RingMarkers{}.MarkerFactors) << cells.join(u',').toStdString();
    }
}

TEST(PictureDrops, AFormulaSetFromTheMainWindowsListLoadsIntoTheBluePoints) {
    const QString folder =
        QDir(testsupport::DataFolder()).filePath(QStringLiteral("dialdrop-") + QUuid::createUuid().toString(QUuid::Id128));
    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error)) << error.toStdString();
    const struct Closer { ~Closer() { store::CloseDBs(); } } closer;
    store::FormulaSetRecord set;
    set.FName = QStringLiteral("ชุด O'Neil");
    for (size_t k = 0; k < 9; ++k) set.F[k] = QStringLiteral("SUr");
    set.F[0] = QStringLiteral("MOr");
    ASSERT_GT(store::WriteFormulaSet(set, 0, false), 0);

    Dial d;
    d.s.txtFreeStyle[0] = QStringLiteral("JUr");
    Recorder act;
    shell::ControlPayload row = From(shell::windows::divAdudozu, "lvwFormulaCat", 0);
    row.kind = shell::DragKind::FormulaSet;
    row.text = set.FName;   // the set's name travels with the drag
    DialPictureDrop(d.s, d.src, act, row, kCentre - 100, kCentre, 20, 20);
    EXPECT_EQ(d.s.txtFreeStyle[9], QStringLiteral("MOr"));
    EXPECT_EQ(d.s.txtFreeStyle[17], QStringLiteral("SUr"));
    EXPECT_EQ(d.s.txtFreeStyle[0], QStringLiteral("JUr")) << "the red points stay";
}
