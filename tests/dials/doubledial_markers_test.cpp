// The double dial's picture markers on hand-made rings of the "8 = 45" dial and a
// hand-made layout of a 750 picture: where each set stands, the outer chart computed
// twice (ring 1, and ring 2 for its mirrored copy), the drops on markers, the
// selection's hand-back, the rebuild of key 1 and the rings switched off. Values are
// worked by hand: x = 375 - r sin a, y = 375 - r cos a.
#include "dials/doubledial_markers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

using namespace dials::doubledial;

namespace {

constexpr Angle D(double degrees) { return static_cast<Angle>(std::lround(degrees * 3600)); }

constexpr int SU = 3, MO = 4, MA = 8, JU = 9;

struct Spot {
    double x, y;
};
Spot PointSpot(double a, int r) {
    const double rad = a * std::numbers::pi / 180;
    return {std::nearbyint(375 - r * std::sin(rad)), std::nearbyint(375 - r * std::cos(rad))};
}

// What the markers asked of the window.
struct StepsRecorder : MarkerSteps {
    std::array<QString, 5> record{};
    int refreshes = 0, sends = 0;
    Angle mainArc = 0;
    std::map<PendingPress, std::array<int, 2>> pending;
    std::vector<std::tuple<int, int, bool>> marks;
    int clears = 0;
    std::vector<std::tuple<int, Angle, int>> pins;
    std::vector<std::tuple<int, Angle, QString>> manual;

    void RefreshDial() override { ++refreshes; }
    void SetPointBox(int box, const QString& text) override { record[size_t(box)] = text; }
    void SendPointToMain() override { ++sends; }
    Angle MainArc() const override { return mainArc; }
    std::optional<std::array<int, 2>> TakePendingPair(PendingPress press) override {
        const auto it = pending.find(press);
        if (it == pending.end()) return std::nullopt;
        const auto pair = it->second;
        pending.erase(it);
        return pair;
    }
    void ClearGlyphHighlights() override {
        ++clears;
        marks.clear();
    }
    void MarkGlyph(int ring, int factor, bool bold) override { marks.emplace_back(ring, factor, bold); }
    void PinFreestyle(int j, Angle value, int ringCode) override { pins.emplace_back(j, value, ringCode); }
    void ShowManualMarker(int slot, Angle value, const QString& text) override {
        manual.emplace_back(slot, value, text);
    }
};

// Slots (pixels) 1: 250, 5: 320, 6: 340, 7: 360, 9: 100; marker fonts T 14, Mi 10.
struct Fixture {
    DoubleDialRecord d;
    StepsRecorder steps;
    Fixture() {
        d.HarmonicFactor = 8;
        d.fit.DialSide = 750;
        auto& slot = d.layout.DialRingRadius;
        slot[1] = 250;
        slot[5] = 320;
        slot[6] = 340;
        slot[7] = 360;
        slot[9] = 100;
        d.layout.fonts.imgStarUraT = 14;
        d.layout.fonts.imgStarUraMi = 10;
        // Ring 1 (outer), ring 2 (its mirror about the pointer), ring 9 (inner), ring 3, ring 5.
        Ring(1, {{SU, 10}, {MO, 50}, {MA, 40}, {JU, 100}});
        Ring(2, {{SU, 100}, {MO, 200}, {MA, 300}, {JU, 20}});
        Ring(9, {{SU, 5}, {MO, 25}});
        Ring(5, {{SU, 60}, {MO, 80}});
        Ring(3, {{SU, 11}, {MO, 31}});
    }
    void Ring(int ring, std::initializer_list<std::pair<int, double>> at) {
        for (auto [f, deg] : at) d.RingPositions[size_t(ring)][size_t(f)] = D(deg);
    }
    dials::RingMarkers& M(int family) { return d.markers[size_t(family)]; }
};

TEST(DoubleDialMarkers, EachSetStandsOnItsSlotFoldedButThe360Ring) {
    // 50 degrees on the 45-degree dial folds to 5, drawn at 40; set 13 draws it at 50.
    struct Case {
        int set;
        int radius;
        double angle;
        dials::DialLabel& (*label)(DoubleDialRecord&);
    } cases[] = {
        {0, 360, 40, [](DoubleDialRecord& d) -> dials::DialLabel& { return d.markers[0].imgStarUra[1]; }},
        {1, 257, 40, [](DoubleDialRecord& d) -> dials::DialLabel& { return d.markers[1].imgStarUra[1]; }},   // 250 + 7
        {2, 320, 40, [](DoubleDialRecord& d) -> dials::DialLabel& { return d.markers[2].imgStarUra[1]; }},
        {3, 340, 40, [](DoubleDialRecord& d) -> dials::DialLabel& { return d.markers[3].imgStarUra[1]; }},
        {11, 243, 40, [](DoubleDialRecord& d) -> dials::DialLabel& { return d.imgStarUraMi[1]; }},   // 250 - 7
        {13, 100, 50, [](DoubleDialRecord& d) -> dials::DialLabel& { return d.imgStarUraM[1]; }},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.d.CheckCircle[2] = f.d.CheckCircle[3] = f.d.CheckCircle[5] = f.d.CheckCircle[14] = true;
        PlaceMarker(f.d, c.set, D(50), 1);
        const dials::DialLabel& l = c.label(f.d);
        const Spot p = PointSpot(c.angle, c.radius);
        EXPECT_TRUE(l.visible) << c.set;
        EXPECT_EQ(l.x, p.x) << c.set;
        EXPECT_EQ(l.y, p.y) << c.set;
        EXPECT_EQ(l.text, QString(QChar(char16_t(0xF000 + 141)))) << c.set;

        // With its ring switched off the marker stays hidden.
        Fixture off;
        PlaceMarker(off.d, c.set, D(50), 1);
        EXPECT_EQ(c.label(off.d).visible, c.set == 1 || c.set == 11) << c.set;
    }
}

TEST(DoubleDialMarkers, OuterGlyphDragComposesAMidpointAndItsMirrorFromRing2) {
    Fixture f;
    auto& T = f.M(kOuterMarkers);
    T.PickKind = 1;                                           // a kind left by an earlier press
    f.steps.pending[PendingPress::OuterT] = {SU, SU};         // the pressed glyph, waiting
    f.d.PickRing = 1;
    ComposePicturePoint(f.d, f.steps, kOuterMarkers, MO);

    EXPECT_EQ(T.PickKind, 0);
    EXPECT_EQ(T.MarkerPositions[0][2], D(30));                // SU/MO on ring 1
    EXPECT_EQ(f.d.MirrorMarkerPositions[0][2], D(150));       // on ring 2, not the mirror of 30
    EXPECT_TRUE(T.imgStarUra[0].visible && f.d.imgStarUraMi[0].visible);
    EXPECT_FALSE(f.d.imgStarUraM[0].visible);                 // the 360 ring is off
    // Selected: pointer, caption, record, redraw and hand-back.
    EXPECT_EQ(f.d.PointerSeconds, D(30));
    EXPECT_EQ(f.d.lblLastAngleText, QStringLiteral("r SU/MO 30:00"));
    EXPECT_EQ(f.steps.record, (std::array<QString, 5>{"0", "3", "4", "0", "0"}));   // row 0 keeps C = AR
    EXPECT_EQ(f.steps.refreshes, 1);
    EXPECT_EQ(f.steps.sends, 1);
    // Both outer rings' glyphs of A and B marked bold.
    EXPECT_EQ(f.steps.marks, (std::vector<std::tuple<int, int, bool>>{
                                 {1, SU, true}, {1, MO, true}, {2, SU, true}, {2, MO, true}}));

    // A picture from marker 0 dropped on MA: ring 1 10 + 50 - 40 = 20; ring 2
    // 100 + 200 - 300 = 0; A/B//C on ring 2: 150/300 = 225.
    EXPECT_TRUE(MarkerMouseDown(f.d, QStringLiteral("imgStarUraT"), 0, 1, 0));
    EXPECT_EQ(f.d.PickRing, 5);
    ComposePicturePoint(f.d, f.steps, kOuterMarkers, MA);
    EXPECT_EQ(T.MarkerPositions[1][2], D(20));
    EXPECT_EQ(f.d.MirrorMarkerPositions[1][2], D(0));
    EXPECT_EQ(f.d.MirrorMarkerPositions[2][2], D(225));
    EXPECT_EQ(f.d.PointerSeconds, D(20));
    EXPECT_EQ(f.steps.record, (std::array<QString, 5>{"0", "3", "4", "8", "1"}));
}

TEST(DoubleDialMarkers, OuterDropWhileTheDoubleClickedGlyphHoldsThePointer) {
    Fixture f;
    f.d.TempPointerActive = true;
    f.d.OuterChart = 1;
    f.d.PickRing = 1;
    f.steps.pending[PendingPress::MirroredV] = {MO, MO};
    ComposePicturePoint(f.d, f.steps, kOuterMarkers, SU);
    EXPECT_EQ(f.steps.record[0], QStringLiteral("1"));
    EXPECT_TRUE(f.steps.record[1].isEmpty());
    EXPECT_EQ(f.M(kOuterMarkers).MarkerFactors[0][0], MO);   // the pair taken over
    EXPECT_FALSE(f.M(kOuterMarkers).imgStarUra[0].visible);
    EXPECT_EQ(f.steps.sends, 0);
}

TEST(DoubleDialMarkers, InnerGlyphDragsTakeThePressedPairIntoTheRowOfTheirKind) {
    // Ring 9: SU 5, MO 25. A plain press on SU dropped on MO: SU/MO = 15, selected.
    Fixture f;
    f.d.CheckCircle[5] = true;
    auto& R = f.M(kInnerMarkers);
    f.d.PickRing = 0;
    f.steps.pending[PendingPress::InnerT1] = {SU, SU};
    ComposePicturePoint(f.d, f.steps, kInnerMarkers, MO);
    EXPECT_EQ(R.MarkerPositions[0][2], D(15));
    EXPECT_TRUE(R.imgStarUra[0].visible);
    EXPECT_EQ(f.d.PointerSeconds, D(15));
    EXPECT_EQ(f.steps.record, (std::array<QString, 5>{"1", "3", "4", "0", "0"}));

    // A Shift press on MO (kind 1) dropped on SU: only marker 1 at MO+MO-SU = 45, marker 0
    // hidden, nothing selected.
    Fixture g;
    g.d.CheckCircle[5] = true;
    auto& R2 = g.M(kInnerMarkers);
    R2.PickKind = 1;
    g.d.PickRing = 0;
    g.steps.pending[PendingPress::InnerT1] = {MO, MO};
    ComposePicturePoint(g.d, g.steps, kInnerMarkers, SU);
    EXPECT_EQ(R2.MarkerFactors[1], (std::array<int, 3>{MO, MO, SU}));
    EXPECT_EQ(R2.MarkerPositions[1][2], D(45));
    EXPECT_TRUE(R2.imgStarUra[1].visible);
    EXPECT_FALSE(R2.imgStarUra[0].visible);
    EXPECT_EQ(g.steps.sends, 0);
    EXPECT_EQ(g.d.PointerSeconds, 0);

    // Alt at the press (kind 4) composes nothing.
    Fixture h;
    h.M(kInnerMarkers).PickKind = 4;
    h.steps.pending[PendingPress::InnerT1] = {SU, SU};
    ComposePicturePoint(h.d, h.steps, kInnerMarkers, MO);
    EXPECT_FALSE(h.M(kInnerMarkers).imgStarUra[0].visible);
    EXPECT_EQ(h.M(kInnerMarkers).MarkerPositions[0][2], 0);
}

// Marker 0 = SU/MO (30), marker 1 = SU+MO-MA at 70, marker 2 at 200 on the outer chart.
Fixture WithOuterMarkers() {
    Fixture f;
    auto& T = f.M(kOuterMarkers);
    T.MarkerFactors[0] = {SU, MO, 0};
    T.MarkerFactors[1] = {SU, MO, MA};
    T.MarkerPositions[0][2] = D(30);
    T.MarkerPositions[1][2] = D(70);
    T.MarkerPositions[2][2] = D(200);
    return f;
}

TEST(DoubleDialMarkers, DropsOnOuterMarkersBuildManualPoints) {
    // L: SU 10, MO 50, MA 40, JU 100 on ring 1 whatever ring the glyph came from.
    struct Case {
        const char* source;
        int marker, button;
        int slot;
        double value;
        const char* text;
    } cases[] = {
        {"imgStarV2", 0, 2, 1, 220, "SU-MO-JU"},       // 10 - 50 - 100, reduced
        {"imgStarV2", 0, 1, 2, 160, "SU+MO+JU"},
        {"imgStarV2", 1, 2, 2, 350, "SU+MO-MA/JU"},    // 10 + 50 - (40/100 = 70)
        {"imgStarV", 1, 2, 1, 40, "(2)+(2)-JU"},       // 70 + 70 - 100
        {"imgStarV", 1, 1, 1, 85, "(2)/JU"},
        {"imgStarT", 2, 2, 2, 300, "(3)+(3)-JU"},      // 200 + 200 - 100
        {"imgStarT", 1, 4, 1, 85, "(2)/JU"},
    };
    for (const Case& c : cases) {
        Fixture f = WithOuterMarkers();
        EXPECT_TRUE(MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUraT"), c.marker, QLatin1String(c.source), JU,
                                   c.button))
            << c.text;
        ASSERT_EQ(f.steps.manual.size(), 1u) << c.text;
        EXPECT_EQ(std::get<0>(f.steps.manual[0]), c.slot) << c.text;
        EXPECT_EQ(std::get<1>(f.steps.manual[0]), D(c.value)) << c.text;
        EXPECT_EQ(std::get<2>(f.steps.manual[0]), QLatin1String(c.text));
    }

    // Sources without a row do nothing: a mirrored glyph on marker 2, a ring-3 glyph on
    // an inner marker, any glyph on a 360 copy.
    Fixture f = WithOuterMarkers();
    EXPECT_FALSE(MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUraT"), 2, QStringLiteral("imgStarV"), JU, 1));
    EXPECT_FALSE(MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUra"), 0, QStringLiteral("imgStarV2"), JU, 2));
    EXPECT_FALSE(MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUraM"), 0, QStringLiteral("imgStarV2"), JU, 2));
    EXPECT_TRUE(f.steps.manual.empty());

    // A free-style point pins to the marker with the target's ring code.
    EXPECT_TRUE(
        MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUraT"), 1, QStringLiteral("imgStarFreestyle"), 12, 1));
    EXPECT_EQ(f.steps.pins, (std::vector<std::tuple<int, Angle, int>>{{12, D(70), 1}}));
}

TEST(DoubleDialMarkers, AManualArcGlyphDroppedOnAMarkerLandsOnIt) {
    Fixture f = WithOuterMarkers();
    // imgStarV4 is ring 1 moved by the manual arc: JU at 100 onto marker 1 at 70.
    EXPECT_TRUE(MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUraT"), 1, QStringLiteral("imgStarV4"), JU, 1));
    EXPECT_EQ(f.d.ManualArc, D(330));
    EXPECT_EQ(f.steps.refreshes, 1);
    // imgStarV3 is ring 0 moved by it: SU at 15 onto marker 0 at 30.
    f.Ring(0, {{SU, 15}});
    MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUraT"), 0, QStringLiteral("imgStarV3"), SU, 2);
    EXPECT_EQ(f.d.ManualArc, D(15));
}

TEST(DoubleDialMarkers, LeftDropOfAnOuterGlyphOnMarker0SelectsThePictureAndShowsMarker2) {
    Fixture f = WithOuterMarkers();
    f.d.CheckCircle[14] = true;
    f.d.MarkerDoubleClick = false;
    EXPECT_TRUE(MarkerDragDrop(f.d, f.steps, QStringLiteral("imgStarUraT"), 0, QStringLiteral("imgStarT"), JU, 1));
    const auto& T = f.M(kOuterMarkers);
    EXPECT_EQ(T.MarkerFactors[1], (std::array<int, 3>{SU, MO, JU}));
    EXPECT_EQ(T.MarkerPositions[1][2], D(320));             // 10 + 50 - 100
    EXPECT_EQ(T.MarkerPositions[2][2], D(65));              // 30/100
    EXPECT_EQ(f.d.PointerSeconds, D(320));
    EXPECT_EQ(f.steps.record[4], QStringLiteral("1"));
    EXPECT_EQ(f.steps.sends, 1);
    EXPECT_FALSE(f.d.MarkerDoubleClick);
    EXPECT_TRUE(T.imgStarUra[2].visible && f.d.imgStarUraMi[2].visible && f.d.imgStarUraM[2].visible);
    // Marker 2 on the 360 ring stands unfolded at 65 degrees.
    EXPECT_EQ(f.d.imgStarUraM[2].x, PointSpot(65, 100).x);
}

TEST(DoubleDialMarkers, SelectionHandBackByFamily) {
    // Ring 5 hands back only while the dial's arc is the main window's; ring 3 never;
    // both write the record with their family number.
    struct Case {
        int family;
        Angle mainArc;
        int sends;
        const char* box0;
        const char* caption;
    } cases[] = {
        {kArcMarkers, D(30), 1, "2", "v SU/MO 70:00"},
        {kArcMarkers, D(31), 0, "2", "v SU/MO 70:00"},
        {kRing3Markers, D(30), 0, "3", "v2 SU/MO 70:00"},
        {kInnerMarkers, D(31), 1, "1", "t SU/MO 70:00"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.d.DialCharts[2][0] = D(30);
        f.steps.mainArc = c.mainArc;
        auto& m = f.M(c.family);
        m.MarkerFactors[0] = {SU, MO, 0};
        m.MarkerPositions[0][2] = D(70);
        MarkerDblClick(f.d, f.steps, QLatin1String(kDoubleMarkerFamilies[c.family].array), 0);
        EXPECT_EQ(f.steps.sends, c.sends) << c.caption;
        EXPECT_EQ(f.steps.record[0], QLatin1String(c.box0)) << c.caption;
        EXPECT_EQ(f.d.lblLastAngleText, QLatin1String(c.caption));
        EXPECT_EQ(f.steps.refreshes, 1) << c.caption;
    }

    // Nothing while a rebuild runs.
    Fixture f;
    f.d.MarkersBusy = true;
    SelectMarker(f.d, f.steps, kInnerMarkers, 0);
    EXPECT_EQ(f.steps.sends + f.steps.refreshes, 0);
}

TEST(DoubleDialMarkers, InnerChartSelectionsRedrawOnlyOnDoubleClickUntilAnOuterOneRaisesTheFlag) {
    Fixture f;
    f.M(kInnerMarkers).MarkerFactors[0] = {SU, MO, 0};
    SelectMarker(f.d, f.steps, kInnerMarkers, 0);
    EXPECT_EQ(f.steps.refreshes, 0);
    SelectMarker(f.d, f.steps, kOuterMarkers, 0);
    EXPECT_EQ(f.steps.refreshes, 1);
    SelectMarker(f.d, f.steps, kInnerMarkers, 0);
    EXPECT_EQ(f.steps.refreshes, 2);
    MarkerDblClick(f.d, f.steps, QStringLiteral("imgStarUraT"), 0);
    SelectMarker(f.d, f.steps, kInnerMarkers, 0);
    EXPECT_EQ(f.steps.refreshes, 3);   // the double-click's own redraw only
}

TEST(DoubleDialMarkers, RedrawRecomputesVisibleMarkersAndHidesThoseOfRingsSwitchedOff) {
    Fixture f;
    f.d.CheckCircle[3] = true;   // ring 3 shown; ring 5 (option 2) and ring 9 (option 5) not
    for (int family : {kInnerMarkers, kOuterMarkers, kArcMarkers, kRing3Markers}) {
        auto& m = f.M(family);
        m.MarkerFactors[0] = {SU, MO, 0};
        m.imgStarUra[0].visible = true;
    }
    f.d.imgStarUraMi[0].visible = true;
    f.d.imgStarUraM[0].visible = true;   // the 360 ring is off
    RefreshMarkers(f.d);
    EXPECT_FALSE(f.M(kInnerMarkers).imgStarUra[0].visible);
    EXPECT_FALSE(f.M(kArcMarkers).imgStarUra[0].visible);
    EXPECT_FALSE(f.d.imgStarUraM[0].visible);
    EXPECT_TRUE(f.M(kOuterMarkers).imgStarUra[0].visible && f.d.imgStarUraMi[0].visible);
    EXPECT_TRUE(f.M(kRing3Markers).imgStarUra[0].visible);
    EXPECT_EQ(f.M(kOuterMarkers).MarkerPositions[0][2], D(30));
    EXPECT_EQ(f.d.MirrorMarkerPositions[0][2], D(150));
    EXPECT_EQ(f.M(kRing3Markers).MarkerPositions[0][2], D(21));
    EXPECT_EQ(f.M(kArcMarkers).MarkerPositions[0][2], 0);   // hidden: not recomputed
    // Placed: the mirrored copy at 150 folded to 15, drawn at 120, on 243.
    EXPECT_EQ(f.d.imgStarUraMi[0].x, PointSpot(120, 243).x);
    EXPECT_EQ(f.d.imgStarUraMi[0].y, PointSpot(120, 243).y);
}

TEST(DoubleDialMarkers, MarkerPressesAndHiding) {
    Fixture f = WithOuterMarkers();
    auto& T = f.M(kOuterMarkers);
    for (int k = 0; k < 3; ++k) T.imgStarUra[size_t(k)].visible = f.d.imgStarUraMi[size_t(k)].visible =
                                      f.d.imgStarUraM[size_t(k)].visible = true;

    // A right click on an outer marker hides it and its 360 copy, not its mirror.
    MarkerMouseDown(f.d, QStringLiteral("imgStarUraT"), 0, 2, 0);
    EXPECT_FALSE(T.imgStarUra[0].visible || f.d.imgStarUraM[0].visible);
    EXPECT_TRUE(f.d.imgStarUraMi[0].visible);
    // On a mirrored or 360 copy it hides only that copy; Shift-right on a 360 copy nothing.
    MarkerMouseDown(f.d, QStringLiteral("imgStarUraMi"), 1, 2, 0);
    MarkerMouseDown(f.d, QStringLiteral("imgStarUraM"), 2, 2, 1);
    EXPECT_FALSE(f.d.imgStarUraMi[1].visible);
    EXPECT_TRUE(T.imgStarUra[1].visible && f.d.imgStarUraM[1].visible && f.d.imgStarUraM[2].visible);

    // A left press on a 360 copy of marker 0 starts the picture as on the outer marker.
    T.PickKind = 0;
    T.MarkerFactors[1] = {0, 0, 0};
    EXPECT_TRUE(MarkerMouseDown(f.d, QStringLiteral("imgStarUraM"), 0, 1, 1));
    EXPECT_EQ(T.PickKind, 1);
    EXPECT_EQ(f.d.PickRing, 5);
    EXPECT_EQ(T.MarkerFactors[1][0], SU);
    EXPECT_EQ(T.MarkerFactors[1][1], MO);

    // Tool tips: the outer letter on the outer marker and its 360 copy only.
    f.d.OuterChart = 1;
    EXPECT_TRUE(MarkerToolTip(f.d, QStringLiteral("imgStarUraM"), 0).startsWith(QStringLiteral("t SU/MO ")));
    EXPECT_TRUE(MarkerToolTip(f.d, QStringLiteral("imgStarUraMi"), 0).isEmpty());
    // Shift-left on an inner marker: the formula label with the inner chart's letter.
    f.M(kInnerMarkers).MarkerFactors[0] = {SU, MO, 0};
    MarkerMouseDown(f.d, QStringLiteral("imgStarUra"), 0, 1, 1);
    EXPECT_EQ(f.d.lblStarURA[0].text, QStringLiteral("r SU/MO"));
    EXPECT_TRUE(f.d.lblStarURA[0].visible);

    HideAllMarkers(f.d);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(T.imgStarUra[size_t(k)].visible || f.d.imgStarUraMi[size_t(k)].visible ||
                     f.d.imgStarUraM[size_t(k)].visible);
}

TEST(DoubleDialMarkers, Key1RebuildsOnTheOtherShownRings) {
    Fixture f;
    f.d.OuterChart = 0;
    f.d.glyphs[1][0].visible = true;   // the outer chart's glyphs
    f.d.glyphs[9][0].visible = true;   // the inner chart's
    f.d.glyphs[5][0].visible = false;  // ring 5 not shown
    f.d.CheckCircle[5] = true;
    const std::array<QString, 5> record{"0", "3", "4", "-1", "0"};   // SU/MO of the natal (outer) chart
    RebuildOnOtherRings(f.d, f.steps, record);
    EXPECT_TRUE(f.M(kInnerMarkers).imgStarUra[0].visible);
    EXPECT_EQ(f.M(kInnerMarkers).MarkerPositions[0][2], D(15));   // 5/25 on ring 9
    EXPECT_FALSE(f.M(kOuterMarkers).imgStarUra[0].visible);       // the pick's own chart
    EXPECT_FALSE(f.M(kArcMarkers).imgStarUra[0].visible);
    EXPECT_EQ(f.steps.record, record);                            // written back
    EXPECT_EQ(f.steps.sends, 0);                                   // nothing selected

    // A degree pick holds no whole numbers: nothing.
    Fixture g;
    g.d.glyphs[9][0].visible = true;
    RebuildOnOtherRings(g.d, g.steps, {"5", "23", "-1", "0", "12:30"});
    EXPECT_FALSE(g.M(kInnerMarkers).imgStarUra[0].visible);
}

}  // namespace
