// The picture markers of the harmonic dial on a hand-made chart: the arithmetic,
// the gestures that compose them on each ring (glyph presses as the glyph handlers
// record them, then a drop), the selection with its caption, record and hand-back,
// the copy to other rings, the marker and formula labels' events and the redraw
// that recomputes and places the visible markers.
#include "dialtest_support.h"

#include "dials/dialmodes.h"
#include "dials/extrapoints.h"
#include "dials/geometry.h"
#include "dials/glyphevents.h"
#include "dials/markers.h"
#include "dials/refresh.h"
#include "engine/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace dials;
using engine::Angle;

namespace {

constexpr Angle Deg(double d) { return Angle(std::llround(d * 3600)); }
constexpr Angle DegMin(int d, int m) { return Angle(d * 3600 + m * 60); }

constexpr int AR = 0, AS = 2, SU = 3, MO = 4, ME = 6, VE = 7, JU = 9, Vx = 22;
constexpr int R = 0, T = 1, V1 = 2, V2 = 3;
constexpr int kLeft = 1, kRight = 2, kShift = 1, kCtrl = 2;

using dialtest::Recorder;

// Radix SU 10°, MO 15°08', ME 20°, VE 25°, JU 50°, Vx 5°, the other factors apart;
// transit = radix + 100°, v1 = radix + 30° (the arc), v2 = radix + 200°. All four
// rings shown on the "4 = 90" dial.
struct Dial : dialtest::DialOnChart {
    Recorder act;

    Dial() {
        chart.ChartPositions[0][SU] = Deg(10);
        chart.ChartPositions[0][MO] = DegMin(15, 8);
        chart.ChartPositions[0][ME] = Deg(20);
        chart.ChartPositions[0][VE] = Deg(25);
        chart.ChartPositions[0][JU] = Deg(50);
        chart.ChartPositions[0][Vx] = Deg(5);
        dialtest::FollowRadix(chart);   // the other rings follow the radix
        OpenHarmonicDial(s, src);
        Rings({true, true, true, true});
        RefreshDial(s, src);
    }
    // A press on glyph i of the ring as the glyph handlers record it: the Shift
    // state is the kind, its row gets the glyph as members A and B.
    void PressGlyph(int ring, int i, int shift = 0) {
        RingMarkers& m = s.markers[size_t(ring)];
        m.PickKind = shift;
        if (shift >= 0 && shift < 3) m.MarkerFactors[size_t(shift)][0] = m.MarkerFactors[size_t(shift)][1] = i;
        s.PickRing = ring;
    }
    void Drop(int ring, int x) { ComposePicturePoint(s, src, act, ring, x); }
    void Midpoint(int ring, int a, int b) {
        PressGlyph(ring, a);
        Drop(ring, b);
    }
    void DragMarker(int ring, int k, int x) {
        ASSERT_TRUE(MarkerMouseDown(s, ring, k, kLeft, 0));
        Drop(ring, x);
    }

    const RingMarkers& M(int ring) const { return s.markers[size_t(ring)]; }
    Angle Value(int ring, int k) const { return M(ring).MarkerPositions[size_t(k)][2]; }
    bool Shown(int ring, int k) const { return M(ring).imgStarUra[size_t(k)].visible; }
    std::array<bool, 3> ShownAll(int ring) const { return {Shown(ring, 0), Shown(ring, 1), Shown(ring, 2)}; }
    QString Record() const { return QStringList(s.txtStar.begin(), s.txtStar.end()).join(QLatin1Char(',')); }
};

QString Returned(const DialPick& p) {
    QStringList boxes;
    for (int v : p.DoubleDialReturn) boxes << QString::number(v);
    return boxes.join(QLatin1Char(',')) + QLatin1Char(',') + p.DialPointerDegree;
}

}  // namespace

TEST(MarkerArithmetic, MidpointsByQuadrantRoundHalfToEven) {
    struct Case {
        const char* what;
        Angle a, b, mid;
    };
    const Case cases[] = {
        {"one quadrant", Deg(10), Deg(20), Deg(15)},
        {"neighbouring quadrants", Deg(80), Deg(100), Deg(90)},
        {"across 0: the far mean", Deg(10), Deg(350), 0},
        {"opposite quadrants, near", Deg(30), Deg(200), Deg(115)},
        {"opposite quadrants, far", Deg(10), Deg(220), Deg(295)},
        {"one point", 5000, 5000, 5000},
        {"2.5 seconds to 2", 1, 4, 2},
        {"3.5 seconds to 4", 1, 6, 4},
        {"far mean at -1.5 seconds to even", 1, 1295996, 1295998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MarkerMidpoint(c.a, c.b), c.mid);
        EXPECT_EQ(MarkerMidpoint(c.b, c.a), c.mid);
    }
}

TEST(MarkerArithmetic, PictureAndMidpointOfMidpoint) {
    EXPECT_EQ(MarkerPicture(Deg(10), Deg(20), Deg(40)), Deg(350));
    EXPECT_EQ(MarkerPicture(1295999, 1295999, 0), 1295998);
    EXPECT_EQ(MarkerPicture(Deg(30), Deg(30), Deg(30)), Deg(30));
    // 10°/20° is 15°; 15° with 115° gives 65°.
    EXPECT_EQ(MarkerMidpointOfMidpoint(Deg(10), Deg(20), Deg(115)), Deg(65));
    // 0"/3" rounds 1.5 to 2; 2" with 7" rounds 4.5 to 4.
    EXPECT_EQ(MarkerMidpointOfMidpoint(0, 3, 7), 4);
}

TEST(PictureMarkers, MidpointSelectedOnEachRingByItsMember) {
    // Only a v2 selection redraws without a double-click; v2 writes no record and
    // hands nothing back. Box 3 is member C of the midpoint's row, never set (AR).
    struct Case {
        int ring;
        const char* caption;
        const char* record;
        bool redraws;
    };
    const Case cases[] = {
        {R, "r SU/MO 12:34", "0,3,4,0,0", false},
        {T, "t SU/MO 112:34", "1,3,4,0,0", false},
        {V1, "v SU/MO 42:34", "2,3,4,0,0", false},
        {V2, "v2 SU/MO 212:34", ",,,,", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Dial d;
        const int clears = d.s.canvas.clears;
        d.Midpoint(c.ring, SU, MO);
        EXPECT_EQ(d.ShownAll(c.ring), (std::array<bool, 3>{true, false, false}));
        EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String(c.caption));
        EXPECT_EQ(d.s.PointerSeconds, d.Value(c.ring, 0));
        EXPECT_EQ(d.Record(), QLatin1String(c.record));
        EXPECT_EQ(d.s.canvas.clears > clears, c.redraws);
        if (c.ring == V2) {
            EXPECT_TRUE(d.act.picks.empty());
        } else {
            ASSERT_EQ(d.act.picks.size(), 1u);
            EXPECT_EQ(Returned(d.act.picks[0]), QLatin1String(c.record));
        }
    }
}

TEST(PictureMarkers, GlyphDroppedOnItselfHidesTheRingsMarkers) {
    // Box 2 after A on A: -1 on the radix ring, A on T and v1; v2 writes nothing.
    struct Case {
        int ring;
        const char* record;
    };
    const Case cases[] = {{R, "0,3,-1,-1,9"}, {T, "1,3,3,-1,9"}, {V1, "2,3,3,-1,9"}, {V2, "x,x,x,x,9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Dial d;
        d.s.txtStar = {"x", "x", "x", "x", "9"};
        RingMarkers& m = d.s.markers[size_t(c.ring)];
        for (DialLabel& l : m.imgStarUra) l.visible = true;
        const Angle pointer = d.s.PointerSeconds;
        d.Midpoint(c.ring, SU, SU);
        EXPECT_EQ(d.ShownAll(c.ring), (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(d.Record(), QLatin1String(c.record));
        EXPECT_EQ(d.s.PointerSeconds, pointer);
        EXPECT_TRUE(d.act.picks.empty());
    }
}

TEST(PictureMarkers, MarkerZeroDraggedOntoAGlyph) {
    // Onto A or B: the reflection A+A-B or B+B-A, whose members A and A stand on one
    // place, so marker 0 goes and nothing is selected (as with a Shift drag); onto
    // a third glyph the picture is selected.
    struct Case {
        int target;
        Angle value;
        std::array<int, 3> members;
        std::array<bool, 3> shown;
        const char* caption;   // nullptr: the midpoint's caption stays
        const char* record;
    };
    const Case cases[] = {
        {SU, DegMin(4, 52), {SU, SU, MO}, {false, true, false}, nullptr, "0,3,3,4,0"},
        {MO, DegMin(20, 16), {MO, MO, SU}, {false, true, false}, nullptr, "0,4,4,3,0"},
        {JU, DegMin(335, 8), {SU, MO, JU}, {true, true, false}, "r SU+MO-JU 335:08", "0,3,4,9,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Dial d;
        d.Midpoint(R, SU, MO);
        d.DragMarker(R, 0, c.target);
        EXPECT_EQ(d.s.PickRing, 4);
        EXPECT_EQ(d.Value(R, 1), c.value);
        EXPECT_EQ(d.M(R).MarkerFactors[1], c.members);
        EXPECT_EQ(d.ShownAll(R), c.shown);
        EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String(c.caption ? c.caption : "r SU/MO 12:34"));
        EXPECT_EQ(d.Record(), QLatin1String(c.record));
        EXPECT_EQ(d.act.picks.size(), c.caption ? 2u : 1u);
        if (c.caption) EXPECT_EQ(Returned(d.act.picks[1]), QLatin1String(c.record));
    }
}

TEST(PictureMarkers, AnotherCOnMarkerOneAndItsHiddenMidpointOfMidpoint) {
    Dial d;
    d.Midpoint(R, SU, MO);
    d.DragMarker(R, 0, JU);
    EXPECT_EQ(d.Value(R, 1), DegMin(335, 8));
    EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String("r SU+MO-JU 335:08"));

    d.DragMarker(R, 1, ME);
    EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String("r SU+MO-ME 5:08"));
    EXPECT_EQ(d.Value(R, 1), DegMin(5, 8));
    // SU/MO 12°34' with ME 20° gives 16°17'; marker 2 stays hidden until asked for.
    EXPECT_EQ(d.Value(R, 2), DegMin(16, 17));
    EXPECT_FALSE(d.Shown(R, 2));
    EXPECT_EQ(d.M(R).MarkerFactors[2], d.M(R).MarkerFactors[1]);

    // Shift with the right button shows it; a drag from it keeps kind and members.
    EXPECT_FALSE(MarkerMouseDown(d.s, R, 0, kRight, kShift));
    EXPECT_TRUE(d.Shown(R, 2));
    const RingMarkers before = d.M(R);
    EXPECT_TRUE(MarkerMouseDown(d.s, R, 2, kLeft, 0));
    EXPECT_EQ(d.M(R).PickKind, before.PickKind);
    EXPECT_EQ(d.M(R).MarkerFactors, before.MarkerFactors);
    EXPECT_EQ(d.s.PickRing, 4);
}

TEST(PictureMarkers, ShiftDragOfAGlyphShowsOnlyThePictureAndSelectsNothing) {
    Dial d;
    d.Midpoint(R, SU, MO);
    const Angle pointer = d.s.PointerSeconds;
    const size_t picks = d.act.picks.size();
    d.PressGlyph(R, SU, kShift);
    d.Drop(R, JU);
    EXPECT_EQ(d.ShownAll(R), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(d.Value(R, 1), Deg(330));
    EXPECT_EQ(d.s.PointerSeconds, pointer);
    EXPECT_EQ(d.act.picks.size(), picks);
}

TEST(PictureMarkers, ADragLetGoOnAnotherRingsGlyphComposesOnTheRingDragged) {
    // The radix ring's last press was its Moon (the press of a double-click); then the
    // transit Sun (110°) is carried onto the radix Jupiter. The marker is the transit
    // SU/JU (110° and 150°: 130°), captioned with the transit letter, never the
    // radix MO/JU of that older press.
    Dial d;
    d.PressGlyph(R, MO);
    shell::ControlPayload drag;
    ASSERT_TRUE(GlyphMouseDown(d.s, T, SU, kLeft, 0, drag));
    GlyphDragDrop(d.s, d.src, d.act, R, JU, drag);
    EXPECT_EQ(d.Value(T, 0), Deg(130));
    EXPECT_EQ(d.ShownAll(T), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(d.ShownAll(R), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(d.s.lblLastAngle.text, QStringLiteral("t SU/JU 130:00"));
    EXPECT_EQ(d.Record(), QStringLiteral("1,3,9,0,0"));
    ASSERT_EQ(d.act.picks.size(), 1u);

    // Its marker 0 carried onto the radix Venus (125° on the transit ring): the
    // transit picture SU+JU-VE = 110 + 150 - 125 = 135°.
    ASSERT_TRUE(MarkerMouseDown(d.s, T, 0, kLeft, 0));
    GlyphDragDrop(d.s, d.src, d.act, R, VE, MarkerDragPayload(d.s, T, 0));
    EXPECT_EQ(d.Value(T, 1), Deg(135));
    EXPECT_EQ(d.s.lblLastAngle.text, QStringLiteral("t SU+JU-VE 135:00"));
    EXPECT_EQ(d.ShownAll(R), (std::array<bool, 3>{false, false, false}));
}

TEST(PictureMarkers, KindsThreeToSevenComposeNothing) {
    for (int kind = 3; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        Dial d;
        d.Midpoint(R, SU, MO);
        const RingMarkers before = d.M(R);
        const QString record = d.Record();
        d.PressGlyph(R, JU, kind);
        d.Drop(R, ME);
        EXPECT_EQ(d.M(R).MarkerFactors, before.MarkerFactors);
        EXPECT_EQ(d.M(R).MarkerPositions, before.MarkerPositions);
        EXPECT_EQ(d.ShownAll(R), (std::array<bool, 3>{true, false, false}));
        EXPECT_EQ(d.Record(), record);
        EXPECT_EQ(d.act.picks.size(), 1u);
    }
}

TEST(PictureMarkers, CtrlDropBuildsAndSelectsTheMidpointOfThePicturesMidpoint) {
    Dial d;
    d.Midpoint(R, SU, MO);
    d.DragMarker(R, 0, JU);        // SU+MO-JU
    d.PressGlyph(R, VE, kCtrl);
    d.Drop(R, ME);
    EXPECT_EQ(d.Value(R, 2), DegMin(16, 17));   // SU/MO//ME
    EXPECT_TRUE(d.Shown(R, 2));
    EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String("r SU/MO//ME 16:17"));
    EXPECT_EQ(d.Record(), QLatin1String("0,3,4,6,2"));
    ASSERT_EQ(d.act.picks.size(), 3u);
    EXPECT_EQ(Returned(d.act.picks[2]), QLatin1String("0,3,4,6,2"));
    // The picture itself is untouched, and a redraw keeps marker 2 where it is,
    // named by the members it was built from.
    EXPECT_EQ(d.Value(R, 1), DegMin(335, 8));
    RefreshDial(d.s, d.src);
    EXPECT_EQ(d.Value(R, 2), DegMin(16, 17));
    EXPECT_EQ(MarkerToolTip(d.s, R, 2), QStringLiteral("SU/MO//ME 16:17:00,16มษ17,16:17"));
}

TEST(PictureMarkers, TheVertexReadsVxInCaptionToolTipAndFormulaLabel) {
    Dial d;
    d.Midpoint(R, SU, Vx);
    d.DragMarker(R, 0, MO);
    EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String("r SU+Vx-MO 359:52"));
    EXPECT_EQ(MarkerToolTip(d.s, R, 1), QStringLiteral("SU+Vx-MO 359:52:00,29มน52,22:22"));
    EXPECT_FALSE(MarkerMouseDown(d.s, R, 1, kLeft, kShift));
    EXPECT_EQ(d.s.lblStarURA[1].text, QLatin1String("r SU+Vx-MO"));
}

TEST(PictureMarkers, FormulaLabelStandsUnderItsMarkerUntilARightClick) {
    Dial d;
    d.Midpoint(T, SU, MO);
    d.DragMarker(T, 0, JU);
    ASSERT_EQ(d.Value(T, 1), DegMin(75, 8));
    EXPECT_FALSE(MarkerMouseDown(d.s, T, 1, kLeft, kShift));
    const DialLabel& label = d.s.lblStarURA[4];
    const DialLabel& marker = d.M(T).imgStarUra[1];
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.text, QLatin1String("t SU+MO-JU"));
    EXPECT_EQ(label.colour, d.s.MarkerCaptionColour);
    EXPECT_EQ(label.x, marker.x);
    EXPECT_GT(label.y, marker.y);
    EXPECT_TRUE(label.keepInside);

    // A redraw leaves it where it was put.
    const double x = label.x, y = label.y;
    d.chart.ChartPositions[1][JU] += Deg(40);
    RefreshDial(d.s, d.src);
    EXPECT_EQ(label.x, x);
    EXPECT_EQ(label.y, y);

    FormulaLabelMouseDown(d.s, 4, kLeft);
    EXPECT_TRUE(label.visible);
    FormulaLabelMouseDown(d.s, 4, kRight);
    EXPECT_FALSE(label.visible);
    FormulaLabelMouseDown(d.s, 12, kRight);   // no such label: nothing
}

TEST(PictureMarkers, RightClickHidesOneMarkerAndLblHarmonicHidesAll) {
    Dial d;
    d.Midpoint(R, SU, MO);
    d.DragMarker(R, 0, JU);
    d.Midpoint(T, SU, MO);
    EXPECT_FALSE(MarkerMouseDown(d.s, R, 0, kRight, 0));
    EXPECT_EQ(d.ShownAll(R), (std::array<bool, 3>{false, true, false}));
    HideAllMarkers(d.s);
    for (int ring = 0; ring < kDialRings; ++ring)
        EXPECT_EQ(d.ShownAll(ring), (std::array<bool, 3>{false, false, false})) << ring;
    // The members stay for the next composition.
    EXPECT_EQ(d.M(R).MarkerFactors[1], (std::array<int, 3>{SU, MO, JU}));
}

TEST(PictureMarkers, ShiftRightOnANeverComposedRingShowsMarkerTwoAtZero) {
    Dial d;
    EXPECT_FALSE(MarkerMouseDown(d.s, V1, 0, kRight, kShift));
    const DialLabel& m2 = d.M(V1).imgStarUra[2];
    EXPECT_TRUE(m2.visible);
    const double c = d.s.DialSide / 2.0;
    EXPECT_EQ(m2.x, c);
    EXPECT_EQ(m2.y, c - (d.s.DialRingRadius[2] + 5));
}

TEST(PictureMarkers, DoubleClickRedrawsAndHandsBackExceptOnV2) {
    struct Case {
        int ring;
        size_t picks;
    };
    for (const Case& c : {Case{R, 1}, Case{T, 1}, Case{V1, 1}, Case{V2, 0}}) {
        SCOPED_TRACE(c.ring);
        Dial d;
        d.Midpoint(c.ring, SU, MO);
        d.act.picks.clear();
        const int clears = d.s.canvas.clears;
        MarkerDblClick(d.s, d.src, d.act, c.ring, 0);
        EXPECT_GT(d.s.canvas.clears, clears);
        EXPECT_FALSE(d.s.MarkerDoubleClick);
        EXPECT_EQ(d.act.picks.size(), c.picks);
    }
}

TEST(PictureMarkers, RebuildComposesWithoutSelecting) {
    Dial d;
    const Angle pointer = d.s.PointerSeconds;
    d.s.txtStar = {"0", "3", "4", "9", "1"};
    RebuildMarkers(d.s, d.src, d.act, 1, SU, -1, JU, T);   // B < 0: nothing
    EXPECT_EQ(d.ShownAll(T), (std::array<bool, 3>{false, false, false}));
    RebuildMarkers(d.s, d.src, d.act, 2, SU, MO, JU, T);   // marker 2 is not rebuilt
    EXPECT_EQ(d.ShownAll(T), (std::array<bool, 3>{false, false, false}));

    RebuildMarkers(d.s, d.src, d.act, 1, SU, MO, JU, T);
    EXPECT_EQ(d.ShownAll(T), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(d.Value(T, 0), DegMin(112, 34));
    EXPECT_EQ(d.Value(T, 1), DegMin(75, 8));
    EXPECT_FALSE(d.s.MarkersBusy);
    EXPECT_EQ(d.s.PointerSeconds, pointer);
    EXPECT_TRUE(d.act.picks.empty());

    RebuildMarkers(d.s, d.src, d.act, 0, ME, VE, -1, V1);
    EXPECT_EQ(d.ShownAll(V1), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(d.Value(V1, 0), DegMin(52, 30));
    EXPECT_TRUE(d.act.picks.empty());
}

TEST(PictureMarkers, RedrawRecomputesAndPlacesOnlyVisibleMarkers) {
    Dial d;
    d.Midpoint(R, ME, VE);         // 22°30': on the 90-degree dial straight left
    const double c = d.s.DialSide / 2.0;
    const int r = d.s.DialRingRadius[1] + 5;
    const DialLabel& m0 = d.M(R).imgStarUra[0];
    EXPECT_EQ(m0.x, c - r);
    EXPECT_EQ(m0.y, c);
    EXPECT_EQ(m0.text, QString(QChar(char16_t(0xF000 + 140))));
    EXPECT_EQ(m0.colour, d.s.MarkerColours[0]);

    d.DragMarker(R, 0, JU);        // ME+VE-JU, then the picture's midpoint hidden
    MarkerMouseDown(d.s, R, 1, kRight, 0);
    const Angle hidden = d.Value(R, 1);

    d.chart.ChartPositions[0][VE] = Deg(35);
    RefreshDial(d.s, d.src);
    EXPECT_EQ(d.Value(R, 0), Deg(27.5));
    EXPECT_EQ(m0.x, std::round(c - r * std::sin(27.5 * 4 * M_PI / 180)));
    EXPECT_EQ(d.Value(R, 1), hidden);

    // A ring taken off the dial takes its markers with it.
    d.Midpoint(T, SU, MO);
    d.s.CheckCircle[3] = false;
    d.s.RingMask = RingMaskOf(d.s);
    ComputeDialGeometry(d.s);
    RefreshDial(d.s, d.src);
    EXPECT_EQ(d.ShownAll(T), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(d.Shown(R, 0));
}

TEST(PictureMarkers, HouseDialTurnsThePointerButCaptionsTheTrueLongitude) {
    Dial d;
    ASSERT_TRUE(SelectDialMode(d.s, d.src, kModePlacidus, QString()));
    d.s.WorldHouses = true;
    d.Midpoint(R, SU, MO);
    EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String("r SU/MO 12:34"));
    EXPECT_EQ(d.s.PointerSeconds, DegMin(12, 34));
    // Turned by the radix Ascendant (32°): 12°34' - 32° + 90° = 70°34'.
    EXPECT_DOUBLE_EQ(d.s.PointerDegrees, DegMin(70, 34) / 3600.0);
    const double c = d.s.DialSide / 2.0;
    const int r = d.s.DialRingRadius[1] + 5;
    const double a = (70 + 34 / 60.0) * M_PI / 180;
    EXPECT_EQ(d.M(R).imgStarUra[0].x, std::round(c - r * std::sin(a)));
    EXPECT_EQ(d.M(R).imgStarUra[0].y, std::round(c - r * std::cos(a)));
}

TEST(PictureMarkers, MainWindowMarkersReplayOnTheRingOfTheSameLetter) {
    Dial d;
    ReplayMainMarker(d.s, d.src, d.act, T, 1, SU, MO, JU);
    EXPECT_EQ(d.ShownAll(T), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(d.Value(T, 0), DegMin(112, 34));
    EXPECT_EQ(d.Value(T, 1), DegMin(75, 8));

    ReplayMainMarker(d.s, d.src, d.act, R, 0, SU, MO, -1);
    EXPECT_EQ(d.ShownAll(R), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(d.Value(R, 0), DegMin(12, 34));

    // The main window's marker 2, its ring v2 or a bad factor: nothing.
    const auto before = d.s.markers;
    ReplayMainMarker(d.s, d.src, d.act, V1, 2, SU, MO, JU);
    ReplayMainMarker(d.s, d.src, d.act, V2, 0, SU, MO, JU);
    ReplayMainMarker(d.s, d.src, d.act, V1, 0, SU, 23, JU);
    for (int ring = 0; ring < kDialRings; ++ring) {
        EXPECT_EQ(d.s.markers[size_t(ring)].MarkerPositions, before[size_t(ring)].MarkerPositions) << ring;
        EXPECT_EQ(d.ShownAll(ring), (std::array<bool, 3>{
                                        before[size_t(ring)].imgStarUra[0].visible,
                                        before[size_t(ring)].imgStarUra[1].visible,
                                        before[size_t(ring)].imgStarUra[2].visible}));
    }
}
