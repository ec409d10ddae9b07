// The points the astrologer defines on a harmonic dial: the free-style texts and
// their evaluation on the dial's own charts, the radius each placement takes, the
// parking spot, the user points on their rings, named formula sets, the drops on a
// free-style glyph, the formula box and the hand-back of each point.
//
// The chart: radix factor f at f x 15.5 + 1 degrees (Sun 47:30, Moon 63:00, Jupiter
// 140:30), transit 100 degrees further; the dial opens on H4 (a 90-degree span).
#include "dialtest_support.h"

#include "dials/geometry.h"
#include "dials/glyphevents.h"
#include "dials/points.h"
#include "dials/refresh.h"
#include "engine/angles.h"
#include "engine/houses.h"
#include "engine/texts.h"
#include "shell/windownames.h"
#include "store/database.h"
#include "store/formulamanual.h"
#include "store/seed.h"
#include "test_support.h"

#include <QDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

using namespace dials;
using engine::Angle;

namespace {

constexpr Angle Deg(double d) { return Angle(d * 3600); }
constexpr Angle kSun = Deg(47.5), kMoon = Deg(63), kSunMoon = Deg(55.25);

using dialtest::Recorder;

struct Dial : dialtest::DialOnChart {
    formula::FormulaServices services;
    QStringList messages;
    Recorder act;

    Dial() : DialOnChart({.formulas = true}) {
        services.Message = [this](const QString& m) { messages << m; };
        src.services = &services;
        // The opening as the window runs it: the redraw, the layout that parks the
        // unused glyphs, the parking; then Toolbar9 button 10 shows them.
        s.InstanceDigit = QStringLiteral("1");
        OpenHarmonicDial(s, src);
        ComputeDialGeometry(s);
        RefreshDial(s, src);
        RelayoutFreestyleMarkers(s);
        ParkFreestyleMarkers(s);
        ShowFreestyleMarkers(s, true);
    }
    void Enter(int i, const QString& text) {
        s.txtFreeStyle[size_t(i)] = text;
        FreestyleEnter(s, src, act, i);
    }
};

// Radius of a point the placement put at angle 0 (the top): W/2 - y.
int RadiusAtTop(const HarmonicDialState& s, const DialLabel& l) { return s.DialSide / 2 - int(l.y); }

}  // namespace

TEST(FreestylePoints, TextsEvaluateOnTheDialAndKeepTheirValueWhenUnreadable) {
    const QString bangkok = QStringLiteral("13N45 100E31 7");
    const Angle la = *engine::LocalPointOfPlaceText(engine::ChartState{}, 1, bangkok);
    const Angle lm = *engine::LocalPointOfPlaceText(engine::ChartState{}, 0, bangkok);
    constexpr Angle kBefore = Deg(10);
    struct Case {
        const char* typed;
        Angle value;
        bool handedBack;
    } cases[] = {
        {"SOr", kSun, true},
        {"  SOr/MOr ", kSunMoon, true},
        {"[SOr]/[MOr]", kSunMoon, true},
        {" [SOr]/[MOr]", kBefore, false},   // after a blank the plain evaluator reads it
        {"la 13N45 100E31 7", la, true},    // a place text in any case
        {"lM 13N45 100E31 7", lm, true},
        {"LA nowhere", kBefore, false},     // an unreadable place keeps the value
        {"QQr", kBefore, false},
        {"", kBefore, false},
    };
    for (const Case& c : cases) {
        auto d = std::make_unique<Dial>();
        d->s.FreestyleValues[2] = kBefore;
        d->Enter(2, QString::fromUtf8(c.typed));
        const QString trimmed = QString::fromUtf8(c.typed).trimmed();
        EXPECT_EQ(d->s.FreestyleValues[2], c.value) << c.typed;
        EXPECT_EQ(d->s.FreestyleTexts[2], trimmed) << c.typed;
        EXPECT_EQ(d->s.lblFreeStyle[2].text, trimmed) << c.typed;
        ASSERT_EQ(d->act.picks.size(), c.handedBack ? 1u : 0u) << c.typed;
        if (!c.handedBack) {
            EXPECT_TRUE(d->s.FreestyleParked[2]) << "the glyph stays where it was: " << c.typed;
            EXPECT_EQ(d->s.imgStarFreestyle[2].colour, d->s.FreestyleColours[1]) << c.typed;
            continue;
        }
        // The point is activated: pointer, caption, record "5", "23", "-1", i, D:MM.
        const DialPick& pick = d->act.picks[0];
        EXPECT_EQ(pick.DoubleDialReturn, (std::array<int, 4>{5, 23, -1, 2})) << c.typed;
        EXPECT_EQ(pick.DialPointerDegree, engine::FormatDegMin(c.value)) << c.typed;
        EXPECT_EQ(d->s.PointerSeconds, c.value) << c.typed;
        EXPECT_EQ(d->s.lblLastAngle.text, trimmed + u' ' + engine::FormatDegMin(c.value)) << c.typed;
        EXPECT_EQ(d->s.imgStarFreestyle[2].colour, d->s.FreestyleColours[0]) << c.typed;
        EXPECT_FALSE(d->s.FreestyleParked[2]) << c.typed;
    }
}

TEST(FreestylePoints, RadiusByModeAndTheDialPoint) {
    HarmonicDialState s;
    s.DialSide = 748;   // half 374
    s.HarmonicFactor = 4;
    s.FreestylePoints = 18;   // 2.5 F = 45
    s.DialRingRadius = {200, 300, 250, 350};
    s.imgStarFreestyle[0].visible = true;
    struct Case {
        int mode, dropped;
        double fit;
        int radius;
    } cases[] = {
        {1, 0, 1, 255},      // inside the R ring
        {0, 120, 1, 155},    // inside the v2 ring
        {9, 0, 1, 155},      // never dropped: as mode 0
        {9, 10, 1, 155},     // 10 is too close to the centre
        {9, 11, 1, 11},
        {9, 373, 1, 373},
        {9, 374, 1, 155},    // exactly half the width falls back to mode 0
        {9, 375, 1, 356},    // beyond the edge: half - F
        {9, 120, 0, 155},    // no fit scale: mode 0
    };
    for (const Case& c : cases) {
        s.FreestyleRadii[0] = c.dropped;
        s.FitScale = c.fit;
        PlaceFreestyleMarker(s, 0, Deg(90), c.mode);   // 90 degrees fold to the top of H4
        EXPECT_EQ(s.GlyphRadius, c.radius) << c.mode << " " << c.dropped;
        EXPECT_EQ(RadiusAtTop(s, s.imgStarFreestyle[0]), c.radius) << c.mode << " " << c.dropped;
        EXPECT_EQ(s.imgStarFreestyle[0].x, 374);
    }
    // 30 degrees on H4 stand at 120 degrees: each coordinate rounded about the radius
    // (155 - 134.23 -> 21; 155 + 77.5 -> 232, half to even) and moved to the centre.
    PlaceFreestyleMarker(s, 0, Deg(30), 0);
    EXPECT_EQ(s.imgStarFreestyle[0].x, 21 + 374 - 155);
    EXPECT_EQ(s.imgStarFreestyle[0].y, 232 + 374 - 155);
    // The caption is centred under the glyph.
    EXPECT_EQ(s.lblFreeStyle[0].x, s.imgStarFreestyle[0].x);
    EXPECT_GT(s.lblFreeStyle[0].y, s.imgStarFreestyle[0].y);
    // A hidden glyph does not move.
    s.imgStarFreestyle[0].visible = false;
    PlaceFreestyleMarker(s, 0, Deg(90), 1);
    EXPECT_EQ(s.imgStarFreestyle[0].x, 21 + 374 - 155);
}

TEST(FreestylePoints, LayoutRescalesStandingGlyphsAndParksTheRest) {
    auto d = std::make_unique<Dial>();
    HarmonicDialState& s = d->s;
    d->Enter(0, QStringLiteral("SOr"));
    s.FreestyleRadii[0] = 200;
    d->Enter(1, QStringLiteral("MOr"));
    s.imgStarFreestyle[1].visible = false;   // hidden by Shift + right button
    // Glyph 3 stays parked and grey; glyph 4 is parked with a stale text.
    s.txtFreeStyle[4] = QStringLiteral("SOr");
    s.FreestyleTexts[4] = QStringLiteral("SOr");

    DialFrame dial{4600, 0, 11400, 11400};
    MainFrame main{0, 0, 12000, false};
    LayoutDial(s, dial, main, DialScreen{1280 * 15, 1024 * 15, 15});
    ASSERT_EQ(s.DialSide, 738);
    // 200 x 738 / 748 = 197.3.
    EXPECT_EQ(s.FreestyleRadii[0], 197);
    EXPECT_FALSE(s.FreestyleParked[0]);
    EXPECT_EQ(s.GlyphRadius, 197) << "placed again at its dropped radius";
    EXPECT_TRUE(s.FreestyleParked[1]) << "a hidden glyph goes to the parking spot";
    EXPECT_EQ(s.imgStarFreestyle[1].colour, s.FreestyleColours[1]);
    EXPECT_EQ(s.FreestyleTexts[1], QStringLiteral("MOr")) << "the layout keeps the text";
    // The parking spot: the left edge, red above the middle, blue from the middle.
    EXPECT_EQ(s.imgStarFreestyle[3].x, 0);
    EXPECT_LT(s.imgStarFreestyle[3].y, 369);
    EXPECT_EQ(s.imgStarFreestyle[12].y, 369);

    ParkFreestyleMarkers(s);
    EXPECT_TRUE(s.FreestyleTexts[4].isEmpty());
    EXPECT_TRUE(s.txtFreeStyle[4].isEmpty());
    EXPECT_TRUE(s.FreestyleTexts[1].isEmpty());
    EXPECT_EQ(s.FreestyleTexts[0], QStringLiteral("SOr")) << "a standing point is left alone";
    EXPECT_EQ(s.FreestyleRadii[0], 197);

    // Button 10 released hides the parked glyphs only; pressed shows them all.
    ShowFreestyleMarkers(s, false);
    EXPECT_FALSE(s.imgStarFreestyle[3].visible);
    EXPECT_TRUE(s.imgStarFreestyle[0].visible);
    ShowFreestyleMarkers(s, true);
    EXPECT_TRUE(s.imgStarFreestyle[3].visible);
    EXPECT_TRUE(s.FreestyleParked[3]);
}

TEST(FreestylePoints, ARedrawReevaluatesStandingPointsAndSkipsParkedOnes) {
    auto d = std::make_unique<Dial>();
    d->Enter(5, QStringLiteral("SOr"));
    d->s.txtFreeStyle[6] = QStringLiteral("MOr");   // typed into a parked glyph, no Enter
    d->chart.ChartPositions[0][3] += Deg(1);
    RefreshDial(d->s, d->src);
    EXPECT_EQ(d->s.FreestyleValues[5], kSun + Deg(1));
    EXPECT_EQ(d->s.FreestyleValues[6], 0) << "a parked grey glyph is not evaluated";
    EXPECT_TRUE(d->s.FreestyleParked[6]);
}

TEST(FreestylePoints, AColourSchemeChangeKeepsParkedGlyphsParkedAndRecoloursEachByWhereItStands) {
    // The scheme's greys: #383838 on the dark picture, #E0E0E0 on the white one.
    constexpr wheel::Rgb kDarkGrey = 0x383838, kWhiteGrey = 0xE0E0E0, kBlue = 0x0000FF, kRed = 0xF90000;
    auto d = std::make_unique<Dial>();
    HarmonicDialState& s = d->s;
    d->Enter(10, QStringLiteral("SOr"));   // a blue point standing on the Sun
    ASSERT_EQ(s.imgStarFreestyle[3].colour, kWhiteGrey);

    for (bool dark : {true, false, true}) {
        s.CheckColor = dark;
        InitDialAppearance(s);
        RefreshDial(s, d->src);   // the box's redraw
        RefreshDial(s, d->src);   // and another (F12)
        for (int i : {0, 3, 8, 9, 17}) {
            EXPECT_TRUE(s.FreestyleParked[size_t(i)]) << i << (dark ? " dark" : " white");
            EXPECT_EQ(s.imgStarFreestyle[size_t(i)].x, 0) << i << ": still at the left edge";
            EXPECT_EQ(s.imgStarFreestyle[size_t(i)].colour, dark ? kDarkGrey : kWhiteGrey) << i;
        }
        EXPECT_FALSE(s.FreestyleParked[10]);
        EXPECT_EQ(s.FreestyleValues[10], kSun);
        EXPECT_EQ(s.imgStarFreestyle[10].colour, kBlue);
        EXPECT_EQ(s.lblFreeStyle[10].colour, kBlue);
        EXPECT_EQ(s.lblFreeStyle[2].colour, dark ? kRed : kWhiteGrey) << "the red captions stay red on the dark picture";
    }
    // Button 10 released: every parked glyph goes, the standing point stays.
    ShowFreestyleMarkers(s, false);
    for (int i : {0, 3, 8, 9, 17}) EXPECT_FALSE(s.imgStarFreestyle[size_t(i)].visible) << i;
    EXPECT_TRUE(s.imgStarFreestyle[10].visible);

    // On the dark picture a glyph let go at the left edge waits there through a redraw.
    ShowFreestyleMarkers(s, true);
    shell::ControlPayload own;
    own.window = shell::windows::frmDialHarmonic;
    own.instance = 1;
    own.control = QStringLiteral("imgStarFreestyle");
    own.index = 4;
    DialPictureDrop(s, d->src, d->act, own, 5, s.DialSide / 2.0, 20, 20);
    ASSERT_TRUE(s.FreestyleParked[4]);
    EXPECT_EQ(s.imgStarFreestyle[4].colour, kDarkGrey);
    RefreshDial(s, d->src);
    EXPECT_TRUE(s.FreestyleParked[4]);
    EXPECT_EQ(s.imgStarFreestyle[4].x, 5);
}

TEST(FreestylePoints, ALockedDialKeepsItsPointsOnItsRings) {
    auto d = std::make_unique<Dial>();
    d->Enter(0, QStringLiteral("SOr/MOr"));
    d->formulas.UserPointFormulas[0] = QStringLiteral("SOr");
    d->s.imgStarO[0].visible = true;
    d->s.UserPointsShown = true;
    d->s.ChartLocked = true;
    RefreshDial(d->s, d->src);
    // The main chart moves on: the Sun 20 degrees later.
    d->chart.ChartPositions[0][3] += Deg(20);
    RefreshDial(d->s, d->src);
    EXPECT_EQ(d->s.FreestyleValues[0], kSunMoon);
    EXPECT_EQ(d->s.DialUserPointValues[0], kSun);
    d->s.txtFormula = QStringLiteral("SOr");
    EvalFormulaToPointer(d->s, d->src, d->act);
    EXPECT_EQ(d->s.txtOngsa, QStringLiteral("47:30"));

    d->s.ChartLocked = false;
    RefreshDial(d->s, d->src);
    EXPECT_EQ(d->s.FreestyleValues[0], kSunMoon + Deg(10));
    EXPECT_EQ(d->s.DialUserPointValues[0], kSun + Deg(20));
}

TEST(UserPoints, PlacedOnTheirRingsOrHidden) {
    auto d = std::make_unique<Dial>();
    HarmonicDialState& s = d->s;
    struct Case {
        const char* formula;
        int ring;
        int check;     // DialRingRadius index; -1 hidden
        Angle value;
    } cases[] = {
        {"90:00", 0, 1, Deg(90)},
        {"90:00", 1, 2, Deg(90)},
        {"90:00", 2, 3, Deg(90)},
        {"90:00", 3, 1, Deg(90)},    // a ring the options do not know: the radix ring
        {"[SOr]/[MOr]", 0, 1, kSunMoon},
        {"", 0, -1, 0},
        {"QQr", 0, -1, formula::kNoValue},
    };
    for (int i = 0; i < 7; ++i) {
        d->formulas.UserPointFormulas[size_t(i)] = QString::fromUtf8(cases[i].formula);
        d->formulas.UserPointRings[size_t(i)] = int16_t(cases[i].ring);
        s.imgStarO[size_t(i)].visible = true;
    }
    d->formulas.UserPointFormulas[7] = QStringLiteral("SOr");   // its glyph stays hidden
    ShowUserPoints(s, d->src);
    for (int i = 0; i < 7; ++i) {
        const Case& c = cases[i];
        const DialLabel& glyph = s.imgStarO[size_t(i)];
        EXPECT_EQ(glyph.visible, c.check >= 0) << i;
        if (c.check < 0) continue;
        EXPECT_EQ(s.DialUserPointValues[size_t(i)], c.value) << i;
        EXPECT_EQ(glyph.text, QString(QChar(0xF000 + 235 + i))) << i;
        if (c.value != Deg(90)) continue;
        const int r = engine::RoundHalfEven(s.DialRingRadius[size_t(c.check)] + 0.1 * s.UserPointPoints);
        EXPECT_EQ(RadiusAtTop(s, glyph), r) << i;
    }
    EXPECT_EQ(s.DialUserPointValues[6], formula::kNoValue);
    EXPECT_FALSE(s.imgStarO[7].visible) << "the evaluation never shows a glyph";
    EXPECT_EQ(UserPointToolTip(s, d->src, 4), QStringLiteral("[SOr]/[MOr] ") + engine::FormatPosTripleThai(kSunMoon));

    // A double-click turns the pointer and hands back "7", i, "-1", "-1", i.
    ActivateUserPoint(s, d->src, d->act, 4);
    EXPECT_EQ(s.PointerSeconds, kSunMoon);
    EXPECT_EQ(s.lblLastAngle.text, QStringLiteral("[SOr]/[MOr] 55:15"));
    ASSERT_EQ(d->act.picks.size(), 1u);
    EXPECT_EQ(d->act.picks[0].DoubleDialReturn, (std::array<int, 4>{7, 4, -1, -1}));
    EXPECT_EQ(d->act.picks[0].DialPointerDegree, QStringLiteral("4"));
    UserPointMouseUp(s, 4, 2);
    EXPECT_FALSE(s.imgStarO[4].visible);
}

TEST(ManualMarker, PlacedOutsideTheRadixRingAndHandedBack) {
    auto d = std::make_unique<Dial>();
    HarmonicDialState& s = d->s;
    s.imgStarManual[0].visible = true;
    s.ManualMarkerPositions[0] = Deg(180);   // the top of H4
    s.ManualMarkerTexts[0] = QStringLiteral("180:00");
    ActivateManualMarker(s, d->src, d->act, 0);
    EXPECT_EQ(RadiusAtTop(s, s.imgStarManual[0]), engine::RoundHalfEven(s.DialRingRadius[1] + s.ManualPoints / 2));
    EXPECT_EQ(s.lblLastAngle.text, QStringLiteral("180:00"));
    EXPECT_EQ(ManualToolTip(s, 0), engine::FormatPosTripleThai(Deg(180)));
    ASSERT_EQ(d->act.picks.size(), 1u);
    EXPECT_EQ(d->act.picks[0].DoubleDialReturn, (std::array<int, 4>{5, 23, -1, 0}));
    EXPECT_EQ(d->act.picks[0].DialPointerDegree, QStringLiteral("180:00"));
    ManualMouseDown(s, 0, 2);
    EXPECT_FALSE(s.imgStarManual[0].visible);
}

TEST(FreestylePoints, MouseOnAGlyph) {
    auto d = std::make_unique<Dial>();
    HarmonicDialState& s = d->s;
    d->Enter(10, QStringLiteral("MOr"));
    s.FreestyleValues[11] = Deg(12.5);
    s.imgStarFreestyle[11].colour = s.FreestyleColours[2];
    shell::ControlPayload drag;

    // A plain press drags the text, or the degrees of a point without one.
    ASSERT_TRUE(FreestyleMouseDown(s, d->act, 10, 1, 0, drag));
    EXPECT_EQ(drag, (shell::ControlPayload{QStringLiteral("frmDialHarmonic"), QStringLiteral("imgStarFreestyle"), 10, 1,
                                           shell::DragKind::FormulaText, QStringLiteral("MOr"), {}}));
    EXPECT_EQ(s.imgStarFreestyle[10].colour, s.FreestyleColours[1]) << "grey while dragged";
    ASSERT_TRUE(FreestyleMouseDown(s, d->act, 11, 4, 0, drag));
    EXPECT_EQ(drag.text, QStringLiteral("12:30"));
    EXPECT_EQ(s.DragButton, 4);
    // Shift + left shows the caption kept inside the picture, then drags.
    EXPECT_TRUE(FreestyleMouseDown(s, d->act, 11, 1, 1, drag));
    EXPECT_TRUE(s.lblFreeStyle[11].visible);
    EXPECT_TRUE(s.lblFreeStyle[11].keepInside);
    EXPECT_EQ(s.lblFreeStyle[11].text, QStringLiteral("12:30"));
    FreestyleLabelMouseDown(s, 11, 2);
    EXPECT_FALSE(s.lblFreeStyle[11].visible);
    // The right button opens the editor; with Shift it hides the glyph.
    EXPECT_FALSE(FreestyleMouseDown(s, d->act, 11, 2, 0, drag));
    EXPECT_EQ(d->act.edited, std::vector<int>{11});
    EXPECT_FALSE(FreestyleMouseDown(s, d->act, 11, 2, 1, drag));
    EXPECT_FALSE(s.imgStarFreestyle[11].visible);

    // Names of points without text; the double-click hands the point back.
    EXPECT_EQ(FreestyleToolTip(s, 11), QStringLiteral("Blue3 ") + engine::FormatPosTripleThai(Deg(12.5)));
    s.FreestyleValues[2] = Deg(1);
    ActivateFreestyle(s, d->src, d->act, 2);
    EXPECT_EQ(s.lblLastAngle.text, QStringLiteral("Red3 1:00"));
    EXPECT_EQ(s.ManualPointLabel, QStringLiteral("Red3"));
    EXPECT_EQ(d->act.picks.back().DialPointerDegree, QStringLiteral("1:00"));
}

TEST(FreestylePoints, DropsOnAGlyphBySource) {
    namespace win = shell::windows;
    using shell::DragKind;
    auto payload = [](QLatin1StringView window, const char* control, int index, int instance, DragKind kind,
                      const char* text, QStringList cells = {}) {
        return shell::ControlPayload{QString(window), QString::fromLatin1(control), index, instance, kind,
                                     QString::fromUtf8(text), cells};
    };
    struct Case {
        const char* what;
        shell::ControlPayload from;
        int button;
        int box;            // the box that gets the text; -1 none
        const char* text;
        bool colourBack = true;   // the target glyph takes its own colour again
    } cases[] = {
        {"own manual marker", payload(win::frmDialHarmonic, "imgStarManual", 0, 1, DragKind::Control, ""), 1, 6,
         "180:00"},
        {"another dial's manual marker", payload(win::frmDialHarmonic, "imgStarManual", 0, 2, DragKind::Control, ""),
         1, -1, "", false},
        {"atlas place", payload(win::frmAtlas, "lblPlace", -1, 1, DragKind::PlaceText, "LA 13N45 100E31 7"), 1, 6,
         "LA 13N45 100E31 7"},
        {"main user point", payload(win::divAdudozu, "imgStarO", 2, 0, DragKind::Control, ""), 1, 6, "MOr/JUr"},
        {"transit glyph, left", payload(win::divAdudozu, "imgStarT", 3, 0, DragKind::Control, ""), 1, 16,
         "[10:00]/[SUt]"},
        {"radix glyph, right", payload(win::frmDialHarmonic, "imgStarR", 4, 1, DragKind::Control, ""), 2, 14,
         "[10:00]+[10:00]-[MOr]"},
        {"directed glyph", payload(win::frmDialHarmonic, "imgStarV", 9, 1, DragKind::Control, ""), 1, 15,
         "[10:00]/[JUv]"},
        {"main free-style point",
         payload(win::divAdudozu, "imgStarFreestyle", 3, 0, DragKind::FormulaText, "SOt/MOt"), 1, 6, "SOt/MOt"},
        {"another dial's point",
         payload(win::frmDialHarmonic, "imgStarFreestyle", 4, 2, DragKind::FormulaText, "JUr"), 1, 6, "JUr"},
        {"a double dial's point, the same instance number",
         payload(win::frmDoubleDial, "imgStarFreestyle", 4, 1, DragKind::FormulaText, "JUr"), 1, 6, "JUr"},
        {"own point", payload(win::frmDialHarmonic, "imgStarFreestyle", 4, 1, DragKind::FormulaText, "SOr"), 1, 17,
         "[10:00]/[47:30]"},
        {"own point, its text not a plain formula",
         payload(win::frmDialHarmonic, "imgStarFreestyle", 4, 1, DragKind::FormulaText, "[SOr]/[MOr]"), 2, 17,
         "[10:00]+[10:00]-[20:00]"},
        {"own point on itself", payload(win::frmDialHarmonic, "imgStarFreestyle", 6, 1, DragKind::FormulaText, "SOr"),
         1, -1, ""},
        {"transit midpoint marker",
         payload(win::frmDialHarmonic, "imgStarUraT", 0, 1, DragKind::Factors, "", {"3", "4", "9"}), 1, 6,
         "SUt/MOt"},
        {"radix picture marker",
         payload(win::frmDialHarmonic, "imgStarUra", 1, 1, DragKind::Factors, "", {"3", "4", "9"}), 1, 6,
         "SUr+MOr-JUr"},
        {"directed marker with the Vertex",
         payload(win::frmDialHarmonic, "imgStarUraV", 0, 1, DragKind::Factors, "", {"22", "3"}), 1, 6, "Vxv/SUv"},
        {"marker 2", payload(win::frmDialHarmonic, "imgStarUra", 2, 1, DragKind::Factors, "", {"3", "4", "9"}), 1,
         -1, ""},
        {"unknown window", payload(QLatin1StringView("frmMemo"), "txtMemo", 0, 0, DragKind::FormulaText, "SOr"), 1,
         -1, "", false},
    };
    for (const Case& c : cases) {
        auto d = std::make_unique<Dial>();
        HarmonicDialState& s = d->s;
        d->formulas.UserPointFormulas[2] = QStringLiteral("MOr/JUr");
        s.ManualMarkerTexts[0] = QStringLiteral("180:00");
        s.FreestyleValues[6] = Deg(10);
        s.FreestyleValues[4] = Deg(20);
        s.DragButton = c.button;
        const auto boxes = s.txtFreeStyle;
        FreestyleDrop(s, d->src, d->act, 6, c.from);
        for (int k = 0; k < kFreestyleSlots; ++k) {
            if (k == c.box) {
                EXPECT_EQ(s.txtFreeStyle[size_t(k)], QString::fromUtf8(c.text)) << c.what;
                EXPECT_EQ(s.FreestyleTexts[size_t(k)], QString::fromUtf8(c.text)) << c.what << ": Enter ran";
            } else {
                EXPECT_EQ(s.txtFreeStyle[size_t(k)], boxes[size_t(k)]) << c.what << " box " << k;
            }
        }
        EXPECT_EQ(s.imgStarFreestyle[6].colour, c.colourBack ? s.FreestyleColours[0] : s.FreestyleColours[1])
            << c.what;
        if (c.box == 17) EXPECT_FALSE(s.FreestyleParked[17]) << c.what << ": point 17 placed";
    }
}

class FormulaSetDrops : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("dialsets-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error)) << error.toStdString();
    }
    void TearDown() override { store::CloseDBs(); }
};

TEST_F(FormulaSetDrops, ASetLoadsIntoTheHalfOfTheGlyphItWasDroppedOn) {
    store::FormulaSetRecord set;
    set.FName = QStringLiteral("O'Neil ชุด");
    for (size_t k = 0; k < 9; ++k) set.F[k] = QStringLiteral("SOr");
    set.F[1] = QStringLiteral("MOr");
    set.F[3].clear();   // stored as XXX
    ASSERT_GT(store::WriteFormulaSet(set, 0, false), 0);

    auto d = std::make_unique<Dial>();
    HarmonicDialState& s = d->s;
    s.txtFreeStyle[12] = QStringLiteral("JUr");
    FreestyleDrop(s, d->src, d->act, 14,
                  {QString(shell::windows::frmOption), QStringLiteral("lblFormula"), -1, 0, shell::DragKind::FormulaSet,
                   set.FName, {}});
    EXPECT_EQ(s.txtFreeStyle[10], QStringLiteral("MOr"));
    EXPECT_EQ(s.FreestyleValues[10], kMoon);
    EXPECT_TRUE(s.imgStarFreestyle[10].visible);
    EXPECT_EQ(s.imgStarFreestyle[10].colour, s.FreestyleColours[2]);
    // Placed inside the R ring; the next redraw takes it to the v2 ring.
    EXPECT_EQ(s.FreestyleTexts[10], QStringLiteral("MOr"));
    EXPECT_FALSE(s.FreestyleParked[10]);
    // The empty slot empties its box and leaves its glyph parked and grey.
    EXPECT_TRUE(s.txtFreeStyle[12].isEmpty());
    EXPECT_TRUE(s.FreestyleParked[12]);
    EXPECT_EQ(s.imgStarFreestyle[12].colour, s.FreestyleColours[1]);
    EXPECT_TRUE(d->act.picks.empty()) << "a set load hands nothing back";

    // From the main window's set list onto a red glyph: the red half.
    FreestyleDrop(s, d->src, d->act, 3,
                  {QString(shell::windows::divAdudozu), QStringLiteral("lvwFormulaCat"), 0, 0,
                   shell::DragKind::FormulaSet, set.FName, {}});
    EXPECT_EQ(s.FreestyleValues[0], kSun);
    EXPECT_EQ(s.imgStarFreestyle[0].colour, s.FreestyleColours[0]);
    // An unknown name changes nothing.
    const auto boxes = s.txtFreeStyle;
    EXPECT_FALSE(LoadManualFormulaByName(s, d->src, QStringLiteral("none' OR '1'='1"), 0));
    EXPECT_EQ(s.txtFreeStyle, boxes);
}

TEST(FormulaBox, CyclesOperatorsAndTurnsThePointer) {
    auto d = std::make_unique<Dial>();
    HarmonicDialState& s = d->s;
    const std::vector<std::vector<const char*>> cycles = {
        {"SOr/MOr", "SOr+MOr", "SOr-MOr", "SOr/MOr"},
        {"SOr+MOr-JUr", "SOr/MOr//JUr", "SOr-MOr-JUr", "SOr+MOr+JUr", "SOr+MOr-JUr"},
        {"SOr/MOr//JUr/SAr", "SOr/MOr//JUr+SAr", "SOr+MOr//JUr+SAr", "SOr+MOr//JUr/SAr", "SOr+MOr-JUr/SAr",
         "SOr/MOr//JUr/SAr"},
    };
    for (const auto& cycle : cycles) {
        s.txtFormula = QString::fromLatin1(cycle[0]);
        for (size_t i = 1; i < cycle.size(); ++i) {
            FormulaBoxDblClick(s, d->src, d->act);
            EXPECT_EQ(s.txtFormula, QString::fromLatin1(cycle[i]));
        }
    }
    // Each step evaluates: Sun + Moon = 110:30.
    s.txtFormula = QStringLiteral("SOr/MOr");
    FormulaBoxDblClick(s, d->src, d->act);
    EXPECT_EQ(s.txtOngsa, QStringLiteral("110:30"));
    // A bracket text is neither changed nor evaluated.
    s.txtFormula = QStringLiteral("[SOr]/[MOr]");
    FormulaBoxDblClick(s, d->src, d->act);
    EXPECT_EQ(s.txtFormula, QStringLiteral("[SOr]/[MOr]"));
    EXPECT_EQ(s.txtOngsa, QStringLiteral("110:30"));

    // A term it cannot read is reported and moves nothing: no 0:00, no hand-back.
    const size_t picks = d->act.picks.size();
    const Angle pointer = s.PointerSeconds;
    s.txtFormula = QStringLiteral("SOr/QQr");
    EvalFormulaToPointer(s, d->src, d->act);
    EXPECT_EQ(d->messages.size(), 1);
    EXPECT_EQ(s.txtOngsa, QStringLiteral("110:30"));
    EXPECT_EQ(s.PointerSeconds, pointer);
    EXPECT_EQ(d->act.picks.size(), picks);
}
