// The harmonic dial's opening and full redraw on a hand-made chart: the rings the
// dial starts with, which rings a redraw draws (arc, direction mode, lock, the
// transit-only fallback), the Thai dial's factor range, the extra points on their
// rings and the pointer turned onto a glyph.
#include "dialtest_support.h"

#include "dials/dialmodes.h"
#include "dials/extrapoints.h"
#include "dials/geometry.h"
#include "dials/refresh.h"
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dials;
using engine::Angle;

namespace {

constexpr Angle Deg(double d) { return Angle(d * 3600); }

// A chart whose factors stand apart (so no glyph is crowded out) on rings 0..3,
// the directed ring moved by a 30-degree arc, Bangkok for both places.
struct Dial : dialtest::DialOnChart {
    explicit Dial(Angle arc = Deg(30), int directionMode = 0)
        : DialOnChart({.arc = arc, .directionMode = directionMode, .extraPoints = true, .localAxes = true,
                       .captions = true}) {}
    // The opening as the window runs it: the core steps, then the geometry of its
    // first layout.
    void Open() {
        OpenHarmonicDial(s, src);
        ComputeDialGeometry(s);
    }
    bool RingDrawn(int chartRing) const { return s.glyphs[size_t(chartRing)][3].visible; }
};

TEST(DialOpening, RingsStartFromWhatTheMainChartShows) {
    struct Case {
        const char* what;
        Angle arc;
        int directionMode;
        bool transitGlyph, checkTransit;   // transitGlyph: glyph 0 (glyph 22 follows the hypothetical box)
        const char* mask;   // v2, R, v1, T
    };
    const Case cases[] = {
        {"arc and transit", Deg(30), 0, true, true, "0111"},
        {"zero arc", 0, 0, true, true, "0101"},
        {"zero arc under progression", 0, 3, true, true, "0111"},
        {"transit ring switched off", Deg(30), 0, false, true, "0110"},
        {"no transit at all", Deg(30), 0, true, false, "0100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dial d(c.arc, c.directionMode);
        // A ring switched off hides its glyphs 0 and 22; the hypothetical bodies' box
        // hides glyph 22 alone, and the ring stays on.
        d.view.imgStarT[0] = c.transitGlyph;
        d.view.imgStarT[22] = false;
        d.view.CheckTransit = c.checkTransit;
        d.Open();
        EXPECT_EQ(d.s.RingMask, QLatin1String(c.mask));
        EXPECT_EQ(d.s.InitialArc, c.arc);
        EXPECT_EQ(d.s.mode, kModeDefault);
        EXPECT_TRUE(d.s.DialReady);
        EXPECT_EQ(d.s.lblLastAngle.text, QLatin1String("0:00"));
    }
}

TEST(DialRefresh, NothingIsDrawnBeforeTheDialIsReady) {
    Dial d;
    RefreshDial(d.s, d.src);
    EXPECT_EQ(d.s.canvas.clears, 0);
    EXPECT_TRUE(d.s.canvas.ops.empty());
    EXPECT_FALSE(d.RingDrawn(0));
}

TEST(DialRefresh, DrawsTheTickedRingsOnTheirBands) {
    Dial d;
    d.Open();
    d.Rings({true, true, true, true});
    RefreshDial(d.s, d.src);
    for (int ring = 0; ring < kDialRings; ++ring) EXPECT_TRUE(d.RingDrawn(ring)) << ring;
    EXPECT_FALSE(d.s.canvas.ops.empty());
    EXPECT_EQ(d.s.canvas.side, d.s.DialSide);

    // Unticked rings lose their glyphs at the next redraw.
    d.Rings({false, true, false, false});
    RefreshDial(d.s, d.src);
    EXPECT_TRUE(d.RingDrawn(0));
    EXPECT_FALSE(d.RingDrawn(1));
    EXPECT_FALSE(d.RingDrawn(2));
    EXPECT_FALSE(d.RingDrawn(3));
}

TEST(DialRefresh, DirectedRingsByArcAndDirectionMode) {
    // v1 needs an arc unless the direction is the progression (mode 3); v2 needs an
    // arc and is unticked by every direction mode above 2; the progressed points
    // stand beside v1.
    struct Case {
        Angle arc;
        int directionMode;
        bool v1, v2, v2StaysTicked;
    };
    const Case cases[] = {
        {Deg(30), 0, true, true, true},
        {Deg(30), 2, true, true, true},
        {Deg(30), 3, true, false, false},
        {Deg(30), 6, true, false, false},
        {0, 0, false, false, true},
        {0, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arc " << c.arc << " direction mode " << c.directionMode);
        Dial d(c.arc, c.directionMode);
        d.Open();
        d.Rings({true, true, true, true});
        RefreshDial(d.s, d.src);
        EXPECT_EQ(d.RingDrawn(2), c.v1);
        EXPECT_EQ(d.RingDrawn(3), c.v2);
        EXPECT_EQ(d.s.CheckCircle[0], c.v2StaysTicked);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.s.imgStarPro[size_t(k)].visible, c.v1) << k;
    }
}

TEST(DialRefresh, LockedDialDrawsItsDirectedRingsByTheArcItCaptured) {
    Dial d;
    d.Open();
    d.Rings({true, true, true, true});
    RefreshDial(d.s, d.src);
    const DialRingTable<Angle> captured = d.s.DialCharts;

    d.s.ChartLocked = true;
    d.chart.ChartPositions[2][0] = 0;   // the main chart moves on to a zero arc
    d.chart.ChartPositions[0][3] += Deg(1);
    RefreshDial(d.s, d.src);
    EXPECT_EQ(d.s.DialCharts, captured);
    EXPECT_TRUE(d.RingDrawn(2));
    EXPECT_TRUE(d.RingDrawn(3));

    d.s.ChartLocked = false;
    RefreshDial(d.s, d.src);
    EXPECT_FALSE(d.RingDrawn(2));
    EXPECT_FALSE(d.RingDrawn(3));
}

TEST(DialRefresh, ThaiDialDrawsFactorsToThirteenAndKeepsLastFactor) {
    Dial d;
    d.Open();
    d.chart.Persession = 1;   // positions already sidereal: taken as they are
    ASSERT_TRUE(SelectDialMode(d.s, d.src, kModeThai, QString()));
    EXPECT_EQ(d.s.LastFactor, 21);
    EXPECT_FALSE(d.s.glyphs[0][0].visible);   // the Aries point has no place here
    EXPECT_TRUE(d.s.glyphs[0][3].visible);
    EXPECT_TRUE(d.s.glyphs[0][13].visible);
    EXPECT_FALSE(d.s.glyphs[0][14].visible);
    EXPECT_FALSE(d.s.glyphs[1][21].visible);
    EXPECT_TRUE(d.s.glyphs[1][0].visible);

    // Back on a harmonic dial every factor to LastFactor is drawn again.
    ASSERT_TRUE(SelectDialMode(d.s, d.src, 0, QString()));
    EXPECT_TRUE(d.s.glyphs[0][0].visible);
    EXPECT_TRUE(d.s.glyphs[0][21].visible);
}

TEST(DialRefresh, TransitOnlyDialWithoutItsAxesFallsBackToTheRadixOnce) {
    // The transit MC, AS and Sun hidden: a transit-only dial shows the radix instead.
    Dial d;
    d.Open();
    d.Rings({false, false, false, true});
    for (int f = 1; f <= 3; ++f) d.s.GlyphHidden[1][size_t(f)] = 1;
    RefreshDial(d.s, d.src);
    EXPECT_TRUE(d.s.CheckCircle[1]);
    EXPECT_EQ(d.s.RingMask, QLatin1String("0100"));
    EXPECT_TRUE(d.RingDrawn(0));

    // With its Sun shown the transit ring stays alone.
    Dial shown;
    shown.Open();
    shown.Rings({false, false, false, true});
    shown.s.GlyphHidden[1][1] = shown.s.GlyphHidden[1][2] = 1;
    RefreshDial(shown.s, shown.src);
    EXPECT_EQ(shown.s.RingMask, QLatin1String("0001"));
    EXPECT_FALSE(shown.RingDrawn(0));
    EXPECT_TRUE(shown.RingDrawn(1));
}

TEST(DialRefresh, FallbackOnTheTurnedPlacidusDialTurnsTheRingsOnce) {
    // The radix Ascendant at 100 degrees: turned once it stands at 90 degrees.
    Dial d;
    d.chart.ChartPositions[0][2] = Deg(100);
    d.Open();
    d.s.WorldHouses = true;
    ASSERT_TRUE(SelectDialMode(d.s, d.src, kModePlacidus, QString()));
    d.Rings({false, false, false, true});
    for (int f = 1; f <= 3; ++f) d.s.GlyphHidden[1][size_t(f)] = 1;
    RefreshDial(d.s, d.src);
    ASSERT_EQ(d.s.RingMask, QLatin1String("0100"));
    EXPECT_EQ(d.s.RingAngles[0][2], Deg(90));
}

TEST(DialRefresh, HouseDialDrawsTheCuspsItComputedInTheSameRedraw) {
    // Ticking CheckHouseRadix with the transit ring shown: the next redraw takes the
    // transit houses, computes their cusps and draws those, not the chart it drew
    // before (house 10's number carries its cusp as tool tip).
    Dial d;
    d.Open();
    ASSERT_TRUE(SelectDialMode(d.s, d.src, kModeMcHouse, QString()));
    ASSERT_EQ(d.s.HouseFromTransit, 0);
    EXPECT_EQ(d.s.lblHouse[10].toolTip, engine::FormatPosTripleThai(d.s.DialHouseCusps[0][10]));

    d.s.CheckHouseRadix = true;
    RefreshDial(d.s, d.src);
    EXPECT_EQ(d.s.HouseFromTransit, 1);
    ASSERT_NE(d.s.DialHouseCusps[1][10], d.s.DialHouseCusps[0][10]);
    EXPECT_EQ(d.s.lblHouse[10].toolTip, engine::FormatPosTripleThai(d.s.DialHouseCusps[1][10]));
}

TEST(ExtraPoints, PlaceMarkerCentresThePointOnItsRing) {
    // H 4 (span 90 degrees): 10 and 100 degrees both draw at 40 degrees. Radii:
    // set 4 one pixel outside T (outside v1 when T is unticked), set 5 inside R
    // (points 5, 6) or T (7, 8). Points worked out by hand from
    // (W/2 - R sin a, W/2 - R cos a), each coordinate rounded, halves to even.
    struct Case {
        const char* what;
        int set, index;
        Angle longitude;
        bool transitTicked;
        int side;
        int x, y;
    };
    const Case cases[] = {
        {"progressed MC outside T", 4, 1, Deg(10), true, 748, 148, 105},
        {"folded once round", 4, 4, Deg(100), true, 748, 148, 105},
        {"outside v1 without T", 4, 2, Deg(10), false, 748, 213, 182},
        {"radix local meridian", 5, 5, Deg(10), true, 748, 184, 148},
        {"transit local ascendant", 5, 8, Deg(10), true, 748, 154, 111},
        {"odd side rounds the half pixel to even", 4, 1, Deg(10), true, 749, 148, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HarmonicDialState s;
        s.mode = 1;
        s.HarmonicFactor = 4;
        s.DialSide = c.side;
        s.DialRingRadius = {200, 300, 250, 350};
        s.CheckCircle[3] = c.transitTicked;
        PlaceMarker(s, c.set, c.longitude, c.index);
        const DialLabel& l = s.imgStarPro[size_t(c.index)];
        EXPECT_TRUE(l.visible);
        EXPECT_EQ(l.anchor, DialLabel::Anchor::Centre);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
        EXPECT_EQ(s.PlotX, c.x);
        EXPECT_EQ(s.PlotY, c.y);
    }
}

TEST(ExtraPoints, PlaceMarkerOnTheTurnedHouseDialAndBadCalls) {
    HarmonicDialState s;
    s.DialRingRadius = {200, 300, 250, 350};
    s.HarmonicFactor = 1;
    s.mode = kModePlacidus;
    s.WorldHouses = true;
    s.DialCharts[0][2] = Deg(100);   // the Ascendant turned to 90 degrees
    PlaceMarker(s, 4, Deg(100), 3);
    EXPECT_EQ(s.imgStarPro[3].x, 23);
    EXPECT_EQ(s.imgStarPro[3].y, 374);

    // Sets and indexes outside 4 (1..4) and 5 (5..8) do nothing.
    const std::pair<int, int> bad[] = {{4, 5}, {4, 0}, {5, 4}, {5, 9}, {3, 1}, {6, 6}, {4, -1}};
    for (auto [set, index] : bad) {
        HarmonicDialState t;
        PlaceMarker(t, set, Deg(10), index);
        for (const DialLabel& l : t.imgStarPro) EXPECT_FALSE(l.visible) << set << "/" << index;
    }

    // A dial without a span (an arc dial with no arc) shows the point where it stood.
    HarmonicDialState z;
    z.HarmonicFactor = 0;
    z.imgStarPro[2].x = 11;
    z.imgStarPro[2].y = 12;
    PlaceMarker(z, 4, Deg(10), 2);
    EXPECT_TRUE(z.imgStarPro[2].visible);
    EXPECT_EQ(z.imgStarPro[2].x, 11);
    EXPECT_EQ(z.imgStarPro[2].y, 12);
}

TEST(DialRefresh, LocalAxisPointsFollowOnlyWhenShown) {
    Dial d;
    d.Open();
    RefreshDial(d.s, d.src);
    EXPECT_FALSE(d.s.imgStarPro[5].visible);
    d.s.imgStarPro[5].visible = true;
    d.s.imgStarPro[5].x = d.s.imgStarPro[5].y = -1;
    RefreshDial(d.s, d.src);
    EXPECT_TRUE(d.s.imgStarPro[5].visible);
    EXPECT_FALSE(d.s.imgStarPro[6].visible);
    // On its radix radius less five pixels, at 50 degrees x 4 = 200 degrees.
    const double c = d.s.DialSide / 2.0, r = d.s.DialRingRadius[1] - 5;
    const double a = 200 * M_PI / 180;
    EXPECT_NEAR(d.s.imgStarPro[5].x, c - r * std::sin(a), 1.0);
    EXPECT_NEAR(d.s.imgStarPro[5].y, c - r * std::cos(a), 1.0);

    // On the dark scheme it takes the dial's light text colour.
    d.s.CheckColor = true;
    InitDialAppearance(d.s);
    RefreshDial(d.s, d.src);
    EXPECT_EQ(d.s.imgStarPro[5].colour, 0xC0C0C0u);
}

TEST(PointerTurn, GlyphOrExtraPointSetsThePointerAndTheAngleLabel) {
    struct Case {
        int ring, factor;
        Angle position;
        const char* label;
    };
    const Case cases[] = {
        {0, 3, Deg(12) + 34 * 60, "r SU 12:34"},
        {1, 4, Deg(200) + 5 * 60 + 59, "t MO 200:05"},
        {2, 1, Deg(359) + 59 * 60, "v MC 359:59"},
        {3, 22, Deg(7), "v2 Vx 7:00"},
        {4, 3, Deg(1), "SolarDay 1:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Dial d;
        d.Open();
        RefreshDial(d.s, d.src);
        d.s.ChartLocked = true;   // keep the positions set below
        if (c.ring < 4) d.s.DialCharts[size_t(c.ring)][size_t(c.factor)] = c.position;
        else d.s.ProPointPositions[size_t(c.factor)] = c.position;
        const int clears = d.s.canvas.clears;
        TurnPointerToGlyph(d.s, d.src, c.ring, c.factor);
        EXPECT_EQ(d.s.PointerSeconds, c.position);
        EXPECT_DOUBLE_EQ(d.s.PointerDegrees, c.position / 3600.0);
        EXPECT_EQ(d.s.lblLastAngle.text, QString::fromUtf8(c.label));
        EXPECT_EQ(d.s.canvas.clears, clears + 1);   // redrawn with the new pointer
    }

    // Outside the rings and points nothing moves.
    Dial d;
    d.Open();
    d.s.PointerSeconds = 77;
    for (auto [ring, factor] : {std::pair{5, 1}, {0, 23}, {4, 0}, {4, 9}, {-1, 0}}) {
        TurnPointerToGlyph(d.s, d.src, ring, factor);
        EXPECT_EQ(d.s.PointerSeconds, 77);
    }
}

TEST(PointerTurn, HouseDialsTurnThePointerToTheirGlyph) {
    // Equal House: the radix Ascendant; Placidus with world houses: the Ascendant
    // drawn at 90 degrees while the pointer keeps its true longitude.
    Dial d;
    d.chart.ChartPositions[0][2] = Deg(100);
    d.Open();
    ASSERT_TRUE(SelectDialMode(d.s, d.src, kModeEqualHouse, QString()));
    EXPECT_EQ(d.s.PointerSeconds, Deg(100));
    EXPECT_DOUBLE_EQ(d.s.PointerDegrees, 100);
    EXPECT_EQ(d.s.lblLastAngle.text, QStringLiteral("r AS 100:00"));

    d.s.WorldHouses = true;
    ASSERT_TRUE(SelectDialMode(d.s, d.src, kModePlacidus, QString()));
    EXPECT_EQ(d.s.PointerSeconds, Deg(100));
    EXPECT_DOUBLE_EQ(d.s.PointerDegrees, 90);
}

}  // namespace
