// The double dial's own points on a 600-pixel picture of the 45-degree dial (H 8):
// the radius each placement mode takes, parking and the fit, user points and manual
// markers, the drops that build manual markers 1 and 2, the formula box and
// FormulaSpacial.txt. A point at position p stands at screen angle (p mod 45) x 8
// about the centre (300, 300): at 0 it is (300, 300 - R), so y tells the radius; at
// 11:15 (90 on the screen) it is (300 - R, 300). Evaluators are tables of texts.
#include "dials/doubledial_points.h"

#include "dials/doubledial_entry.h"
#include "dials/doubledial_refresh.h"
#include "engine/angles.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include "formula/formulastate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <numbers>

using namespace dials::doubledial;

namespace {

constexpr Angle D(double degrees) { return static_cast<Angle>(std::lround(degrees * 3600)); }

// Slots 0 200, 1 240, 5 260, 6 270, 7 280; free-style glyphs 12 points, user points
// 20, manual markers 10 (0) and 8 (1, 2).
DoubleDialRecord Dial() {
    DoubleDialRecord d;
    d.fit.DialSide = 600;
    d.fit.FitScale = 1;
    d.HarmonicFactor = 8;
    d.layout.DialRingRadius = {200, 240, 220, 0, 250, 260, 270, 280, 290, 100};
    d.layout.fonts.imgStarFreestyle = 12;
    d.layout.fonts.imgStarO = 20;
    d.layout.fonts.imgStarManual0 = 10;
    d.layout.fonts.imgStarManual = 8;
    return d;
}

// The evaluators as a table: a text not listed has no value.
struct Texts {
    QMap<QString, Angle> formulas, brackets;
    QStringList asked;   // "f:" or "b:" and the text, in order
    PointEval eval() {
        PointEval e;
        e.formula = [this](const QString& t) {
            asked << QStringLiteral("f:") + t;
            return formulas.value(t, formula::kNoValue);
        };
        e.bracket = [this](const QString& t) {
            asked << QStringLiteral("b:") + t;
            return brackets.value(t, formula::kNoValue);
        };
        e.place = [](int kind, const QString&) { return kind == 1 ? D(123) : D(321); };
        return e;
    }
};

shell::ControlPayload Source(const char* control, int index) {
    shell::ControlPayload p;
    p.window = QStringLiteral("frmDoubleDial");
    p.control = QString::fromLatin1(control);
    p.index = index;
    p.instance = 1;
    return p;
}

PointRecord Rec(const char* a, const char* b, const char* c, const char* e, const char* f) {
    return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(e),
            QString::fromLatin1(f)};
}

double RadiusAtZero(const dials::DialLabel& g) { return 300 - g.y; }

}  // namespace

TEST(DoubleDialPoints, FreestyleRadiusByMode) {
    struct Case {
        int mode;
        int stored;        // FreestyleRadii before
        double fitScale;
        int radius;        // drawn at
        int storedAfter;
    } cases[] = {
        {0, 0, 1, 280, 280},     // slot 7
        {1, 0, 1, 240, 246},     // slot 1; half a font size further out next time
        {2, 0, 1, 260, 260},     // slot 5
        {3, 0, 1, 270, 270},     // slot 6
        {9, 150, 1, 150, 150},   // the dropped radius
        {9, 300, 1, 300, 300},   // exactly half the picture still counts as dropped
        {9, 301, 1, 288, 301},   // beyond half: a font size inside the edge
        {9, 10, 1, 170, 10},     // too small: 2.5 font sizes inside slot 0
        {9, 150, 0, 170, 150},   // no fit yet
        {7, 150, 1, 170, 150},
    };
    for (const Case& c : cases) {
        DoubleDialRecord d = Dial();
        d.fit.FitScale = c.fitScale;
        d.imgStarFreestyle[4].visible = true;
        d.FreestyleRadii[4] = c.stored;
        PlaceFreestyleMarker(d, 4, 0, c.mode);
        EXPECT_EQ(RadiusAtZero(d.imgStarFreestyle[4]), c.radius) << "mode " << c.mode << " stored " << c.stored;
        EXPECT_EQ(d.imgStarFreestyle[4].x, 300) << "mode " << c.mode;
        EXPECT_EQ(d.FreestyleRadii[4], c.storedAfter) << "mode " << c.mode << " stored " << c.stored;
        EXPECT_FALSE(d.FreestyleParked[4]);
    }
}

TEST(DoubleDialPoints, FreestyleFoldsIntoTheDialAndHiddenGlyphStays) {
    DoubleDialRecord d = Dial();
    d.imgStarFreestyle[2].visible = true;
    // 101:15 is 11:15 into the third 45-degree span: 90 degrees on the screen.
    PlaceFreestyleMarker(d, 2, D(101.25), 0);
    EXPECT_EQ(d.imgStarFreestyle[2].x, 300 - 280);
    EXPECT_EQ(d.imgStarFreestyle[2].y, 300);
    // The caption stands under its glyph.
    EXPECT_EQ(d.lblFreeStyle[2].x, 300 - 280);
    EXPECT_GT(d.lblFreeStyle[2].y, 300);

    d.imgStarFreestyle[3].visible = false;
    d.imgStarFreestyle[3].x = 7;
    PlaceFreestyleMarker(d, 3, 0, 0);
    EXPECT_EQ(d.imgStarFreestyle[3].x, 7);
    EXPECT_EQ(d.FreestyleRadii[3], 0);
}

TEST(DoubleDialPoints, ParkingAndTheFit) {
    DoubleDialRecord d = Dial();
    const wheel::Rgb grey = wheel::FromColourNumber(kFreestyleGrey);
    // 1 stands with a dropped radius, 4 is hidden with a text, 10 waits parked.
    d.imgStarFreestyle[1].visible = true;
    d.FreestyleParked[1] = false;
    d.FreestyleRadii[1] = 100;
    d.FreestyleValues[1] = 0;
    d.txtFreeStyle[1] = QStringLiteral("SUr");
    d.imgStarFreestyle[4].visible = false;
    d.txtFreeStyle[4] = QStringLiteral("MOr");
    d.FreestyleTexts[4] = QStringLiteral("MOr");
    d.FreestyleRadii[4] = 120;
    d.imgStarFreestyle[10].visible = true;
    d.FreestyleParked[10] = true;
    d.txtFreeStyle[10] = QStringLiteral("JUt");
    d.lblFreeStyle[10].visible = true;

    d.fit.FitScale = 1.5;
    RelayoutFreestyleMarkers(d);

    EXPECT_EQ(d.FreestyleRadii[1], 150);
    EXPECT_EQ(RadiusAtZero(d.imgStarFreestyle[1]), 150);
    EXPECT_EQ(d.txtFreeStyle[1], QStringLiteral("SUr"));
    for (int i : {4, 10}) {
        EXPECT_TRUE(d.FreestyleParked[size_t(i)]) << i;
        EXPECT_EQ(d.imgStarFreestyle[size_t(i)].colour, grey) << i;
        EXPECT_EQ(d.FreestyleRadii[size_t(i)], 0) << i;
        EXPECT_TRUE(d.txtFreeStyle[size_t(i)].isEmpty()) << i;
        EXPECT_TRUE(d.FreestyleTexts[size_t(i)].isEmpty()) << i;
        EXPECT_FALSE(d.lblFreeStyle[size_t(i)].visible) << i;
        EXPECT_EQ(d.imgStarFreestyle[size_t(i)].x, 0) << i;
    }
    // Red waits just above the middle of the left edge (a 12-point glyph is 16 pixels
    // high), blue just below it; a hidden glyph stays hidden.
    EXPECT_EQ(d.imgStarFreestyle[4].y, 300 - 16);
    EXPECT_EQ(d.imgStarFreestyle[10].y, 300);
    EXPECT_FALSE(d.imgStarFreestyle[4].visible);

    // ParkFreestyleMarkers leaves a standing glyph alone.
    ParkFreestyleMarkers(d);
    EXPECT_FALSE(d.FreestyleParked[1]);
    EXPECT_EQ(d.txtFreeStyle[1], QStringLiteral("SUr"));
}

TEST(DoubleDialPoints, RefreshEvaluatesStandingPointsAndSkipsParkedGrey) {
    DoubleDialRecord d = Dial();
    Texts texts;
    texts.formulas[QStringLiteral("SUr/MOr")] = D(20);
    texts.brackets[QStringLiteral("[SUr]+[MOr]")] = D(30);
    // 0 a formula, 1 a bracket after a blank (the plain evaluator reads it), 2 a
    // bracket, 3 no value (keeps 5 degrees), 4 a local ascendant, 5 parked and grey.
    const char* boxes[] = {"SUr/MOr ", " [SUr]+[MOr]", "[SUr]+[MOr]", "XXr", "la 13N45 100E30", "SUr/MOr"};
    for (int i = 0; i < 6; ++i) {
        d.FreestyleParked[size_t(i)] = false;
        d.txtFreeStyle[size_t(i)] = QString::fromUtf8(boxes[i]);
        d.imgStarFreestyle[size_t(i)].visible = true;
        d.FreestyleValues[size_t(i)] = D(5);
    }
    d.FreestyleParked[5] = true;
    d.imgStarFreestyle[5].colour = wheel::FromColourNumber(kFreestyleGrey);
    d.imgStarFreestyle[6].visible = false;
    d.txtFreeStyle[6] = QStringLiteral("SUr/MOr");

    RefreshStandingPoints(d, texts.eval());

    const Angle expect[] = {D(20), D(5), D(30), D(5), D(123), D(5), 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(d.FreestyleValues[size_t(i)], expect[i]) << i;
    EXPECT_EQ(d.FreestyleTexts[0], QStringLiteral("SUr/MOr"));
    EXPECT_EQ(d.lblFreeStyle[0].text, QStringLiteral("SUr/MOr"));
    EXPECT_TRUE(d.FreestyleParked[5]);
    EXPECT_TRUE(texts.asked.contains(QStringLiteral("f:[SUr]+[MOr]")));
}

TEST(DoubleDialPoints, UserPointsByRingAndWithoutValue) {
    DoubleDialRecord d = Dial();
    formula::FormulaState options;
    options.UserPointFormulas[0] = QStringLiteral("SUr/MOr");
    options.UserPointFormulas[1] = QStringLiteral("[SUr]+[MOr]");
    options.UserPointFormulas[2] = QStringLiteral("SUr/MOr");
    options.UserPointFormulas[3] = QStringLiteral("XXr");
    options.UserPointFormulas[4] = QString();
    options.UserPointFormulas[5] = QStringLiteral("SUr/MOr");
    options.UserPointRings = {0, 1, 2, 0, 0, 0, 0, 0, 0};
    TakeUserPointFormulas(d, options);
    Texts texts;
    texts.formulas[QStringLiteral("SUr/MOr")] = 0;
    texts.brackets[QStringLiteral("[SUr]+[MOr]")] = 0;
    for (int i = 0; i < 5; ++i) d.imgStarO[size_t(i)].visible = true;

    // Toolbar9 button 2 released: nothing is evaluated.
    RefreshUserPoints(d, texts.eval());
    EXPECT_TRUE(texts.asked.isEmpty());

    d.UserPointsShown = true;
    RefreshUserPoints(d, texts.eval());
    // Slots 1, 5 and 7 plus 0.3 of the 20-point glyph.
    EXPECT_EQ(RadiusAtZero(d.imgStarO[0]), 246);
    EXPECT_EQ(RadiusAtZero(d.imgStarO[1]), 266);
    EXPECT_EQ(RadiusAtZero(d.imgStarO[2]), 286);
    EXPECT_FALSE(d.imgStarO[3].visible);   // no value
    EXPECT_EQ(d.DialUserPointValues[3], formula::kNoValue);
    EXPECT_FALSE(d.imgStarO[4].visible);   // no formula
    EXPECT_FALSE(d.imgStarO[5].visible);   // hidden by the user: never shown here
}

TEST(DoubleDialPoints, ManualMarkerRadii) {
    DoubleDialRecord d = Dial();
    for (auto& m : d.imgStarManual) m.visible = true;
    PlaceManualMarker(d, 0, 0, 5);   // marker 0 always on slot 1
    PlaceManualMarker(d, 1, 0, 0);   // half the 8-point glyph outside slot 0
    PlaceManualMarker(d, 2, 0, 5);
    EXPECT_EQ(RadiusAtZero(d.imgStarManual[0]), 240);
    EXPECT_EQ(RadiusAtZero(d.imgStarManual[1]), 204);
    EXPECT_EQ(RadiusAtZero(d.imgStarManual[2]), 264);
}

// U(2) = 10, U(5) = 50; natal Sun 100, transit Sun 70. A left drag builds the
// midpoint into manual marker 1, a right drag the reflection.
TEST(DoubleDialPoints, DropsOnAUserPoint) {
    struct Case {
        const char* control;
        int index;
        int button;
        int outer;
        Angle position;
        const char* text;
    } cases[] = {
        {"imgStarO", 5, 1, 0, D(30), "[3]/[6]"},
        {"imgStarO", 5, 2, 0, D(330), "[3]+[3]-[6]"},      // 10 + 10 - 50
        {"imgStarT", 3, 1, 0, D(55), "[3]/[SUr]"},
        {"imgStarV", 3, 2, 0, D(280), "[3]+[3]-[SUr]"},    // 10 + 10 - 100
        {"imgStarT", 3, 1, 1, D(40), "[3]/[SUt]"},         // the transit chart outside
    };
    for (const Case& c : cases) {
        DoubleDialRecord d = Dial();
        d.DialUserPointValues[2] = D(10);
        d.DialUserPointValues[5] = D(50);
        d.DialCharts[0][3] = D(100);
        d.DialCharts[1][3] = D(70);
        d.OuterChart = c.outer;
        const PointDropOutcome out = DropOnUserPoint(d, 2, Source(c.control, c.index), c.button);
        EXPECT_EQ(d.ManualMarkerPositions[1], c.position) << c.text;
        EXPECT_EQ(d.ManualMarkerTexts[1], QString::fromLatin1(c.text));
        EXPECT_TRUE(d.imgStarManual[1].visible) << c.text;
        ASSERT_TRUE(out.pick.has_value()) << c.text;
        EXPECT_EQ((*out.pick)[0], QStringLiteral("5"));
        EXPECT_EQ((*out.pick)[3], QStringLiteral("1"));
        EXPECT_EQ(d.PointerSeconds, c.position) << c.text;
    }
}

TEST(DoubleDialPoints, DropOnAUserPointItselfOrFromElsewhere) {
    DoubleDialRecord d = Dial();
    d.DialUserPointValues[2] = D(10);
    d.ManualMarkerTexts[1] = QStringLiteral("old");
    // Onto itself: activated as by its double-click, nothing built.
    PointDropOutcome out = DropOnUserPoint(d, 2, Source("imgStarO", 2), 1);
    ASSERT_TRUE(out.pick.has_value());
    EXPECT_EQ((*out.pick)[0], QStringLiteral("7"));
    EXPECT_EQ(d.PointerSeconds, D(10));
    EXPECT_EQ(d.ManualMarkerTexts[1], QStringLiteral("old"));
    // Unknown sources and indexes out of range do nothing.
    for (const auto& s : {Source("imgStarR", 3), Source("imgStarO", 9), Source("imgStarT", 23), Source("imgStarT", -1)}) {
        out = DropOnUserPoint(d, 2, s, 1);
        EXPECT_FALSE(out.pick.has_value()) << s.control.toStdString() << s.index;
        EXPECT_EQ(d.ManualMarkerTexts[1], QStringLiteral("old"));
    }
    EXPECT_FALSE(DropOnUserPoint(d, 9, Source("imgStarO", 2), 1).pick.has_value());
}

// M(0) = 40 with text "(SUr/MOr)", natal Jupiter 20 (reflected 340), U(4) = 16.
TEST(DoubleDialPoints, DropsOnAManualMarker) {
    struct Case {
        int target;
        const char* control;
        int index;
        int button;
        int built;
        Angle position;
        const char* text;
    } cases[] = {
        {0, "imgStarV2", 9, 2, 1, D(100), "(SUr+MOr-JUr)"},   // 40 + 40 - 340
        {0, "imgStarT", 9, 2, 1, D(60), "[(SUr/MOr)]+[(SUr/MOr)]-[JUr]"},
        {0, "imgStarO", 4, 1, 1, D(28), "[(SUr/MOr)]/[5]"},
        {1, "imgStarT", 9, 1, 2, D(25), "[M1]/[JUr]"},        // marker 1 at 30
        {2, "imgStarO", 4, 2, 2, D(64), "[M2]+[M2]-[5]"},     // marker 2 at 40 keeps the result
    };
    for (const Case& c : cases) {
        DoubleDialRecord d = Dial();
        d.ManualMarkerPositions = {D(40), D(30), D(40)};
        d.ManualMarkerTexts = {QStringLiteral("(SUr/MOr)"), QStringLiteral("M1"), QStringLiteral("M2")};
        d.DialCharts[0][9] = D(20);
        d.DialUserPointValues[4] = D(16);
        const PointDropOutcome out = DropOnManualMarker(d, c.target, Source(c.control, c.index), c.button);
        EXPECT_EQ(d.ManualMarkerPositions[size_t(c.built)], c.position) << c.text;
        EXPECT_EQ(d.ManualMarkerTexts[size_t(c.built)], QString::fromLatin1(c.text));
        EXPECT_TRUE(d.imgStarManual[size_t(c.built)].visible) << c.text;
        ASSERT_TRUE(out.pick.has_value()) << c.text;
        EXPECT_EQ((*out.pick)[3], QString::number(c.built));
    }
}

TEST(DoubleDialPoints, DropsOnAManualMarkerThatBuildNothing) {
    DoubleDialRecord d = Dial();
    d.ManualMarkerPositions = {D(40), D(30), D(12.5)};
    d.ManualMarkerTexts = {QStringLiteral("SUr"), QStringLiteral("M1"), QStringLiteral("M2")};
    // The arc glyph sets the manual arc to the marker: txtSolarArc's text for its Enter.
    PointDropOutcome out = DropOnManualMarker(d, 2, Source("imgStarV4", 0), 1);
    EXPECT_EQ(out.solarArcText, QStringLiteral("12:30"));
    EXPECT_FALSE(out.pick.has_value());
    // A transit glyph on marker 2, a v2 glyph on marker 1, a glyph of another ring.
    for (const auto& [target, s] : {std::pair{2, Source("imgStarT", 3)}, std::pair{1, Source("imgStarV2", 3)},
                                    std::pair{0, Source("imgStarR", 3)}}) {
        out = DropOnManualMarker(d, target, s, 1);
        EXPECT_FALSE(out.pick.has_value()) << target;
        EXPECT_TRUE(out.solarArcText.isEmpty());
    }
    EXPECT_EQ(d.ManualMarkerTexts[1], QStringLiteral("M1"));
    EXPECT_EQ(d.ManualMarkerTexts[2], QStringLiteral("M2"));
}

TEST(DoubleDialPoints, FreestyleEnterTakesThePendingRingOnce) {
    DoubleDialRecord d = Dial();
    Texts texts;
    texts.formulas[QStringLiteral("SUt/MOt")] = D(45);   // 0 on the 45-degree dial
    d.imgStarFreestyle[7].visible = true;
    d.PendingFreestyleRing = 1;
    d.PendingFreestyleRingSet = true;

    // No value: nothing turns and the pending ring waits.
    d.txtFreeStyle[7] = QStringLiteral("XXt");
    EXPECT_FALSE(FreestyleEnter(d, texts.eval(), 7).has_value());
    EXPECT_TRUE(d.PendingFreestyleRingSet);

    d.txtFreeStyle[7] = QStringLiteral(" SUt/MOt ");
    const auto record = FreestyleEnter(d, texts.eval(), 7);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, Rec("6", "23", "-1", "7", "SUt/MOt"));
    EXPECT_EQ(d.PointerSeconds, D(45));
    EXPECT_EQ(d.lblLastAngleText, QStringLiteral("SUt/MOt 45:00"));
    EXPECT_EQ(RadiusAtZero(d.imgStarFreestyle[7]), 240);   // mode 1: slot 1
    EXPECT_EQ(d.imgStarFreestyle[7].colour, wheel::FromColourNumber(kFreestyleRed));
    EXPECT_FALSE(d.PendingFreestyleRingSet);

    // The next Enter places with mode 9: the radius mode 1 stored.
    EXPECT_TRUE(FreestyleEnter(d, texts.eval(), 7).has_value());
    EXPECT_EQ(RadiusAtZero(d.imgStarFreestyle[7]), 246);

    // A point without text hands back its degree.
    d.txtFreeStyle[12] = QString();
    d.FreestyleValues[12] = D(12.5);
    EXPECT_EQ(ActivateFreestyle(d, 12), Rec("5", "23", "-1", "12", "12:30"));
    EXPECT_EQ(d.lblLastAngleText, QStringLiteral("Blue4 12:30"));
}

TEST(DoubleDialPoints, FormulaBox) {
    DoubleDialRecord d = Dial();
    Texts texts;
    texts.formulas[QStringLiteral("SUr/MOr")] = D(15.5);
    texts.formulas[QStringLiteral("SUr+MOr")] = D(31);
    d.PointerSeconds = D(3);

    d.txtFormula = QStringLiteral("  ");
    EXPECT_FALSE(FormulaBoxEnter(d, texts.eval()).has_value());

    // No value: no message, the pointer stays, nothing is pending.
    d.txtFormula = QStringLiteral("XXr");
    EXPECT_FALSE(FormulaBoxEnter(d, texts.eval()).has_value());
    EXPECT_FALSE(d.FormulaPending);
    EXPECT_EQ(d.PointerSeconds, D(3));

    d.txtFormula = QStringLiteral("SUr/MOr");
    EXPECT_EQ(FormulaBoxEnter(d, texts.eval()), QStringLiteral("15:30"));
    EXPECT_TRUE(d.FormulaPending);
    EXPECT_EQ(d.ManualMarkerTexts[0], QStringLiteral("SUr/MOr"));

    // The degree box takes the value: manual marker 0 at the pointer, the formula
    // handed back once; the next degree is a degree.
    ASSERT_FALSE(OngsaEnter(d, QStringLiteral("15:30")).ignored);
    d.imgStarManual[0].visible = false;
    EXPECT_EQ(DegreeBoxPoint(d, false), Rec("6", "23", "-1", "0", "SUr/MOr"));
    EXPECT_FALSE(d.FormulaPending);
    EXPECT_EQ(d.ManualMarkerPositions[0], D(15.5));
    EXPECT_TRUE(d.imgStarManual[0].visible);
    EXPECT_EQ(DegreeBoxPoint(d, false), Rec("5", "23", "-1", "0", "15:30"));
    d.FormulaPending = true;
    EXPECT_EQ(DegreeBoxPoint(d, true)[0], QStringLiteral("5"));

    // The double-click: A/B becomes A+B and is evaluated; a single term is left alone.
    EXPECT_EQ(FormulaBoxDblClick(d, texts.eval()), QStringLiteral("31:00"));
    EXPECT_EQ(d.txtFormula, QStringLiteral("SUr+MOr"));
    d.txtFormula = QStringLiteral("SUr");
    texts.asked.clear();
    EXPECT_FALSE(FormulaBoxDblClick(d, texts.eval()).has_value());
    EXPECT_EQ(d.txtFormula, QStringLiteral("SUr"));
    EXPECT_TRUE(texts.asked.isEmpty());
}

TEST(DoubleDialPoints, FreestyleFileWriteAndRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("FormulaSpacial.txt"));
    Texts texts;
    texts.formulas[QStringLiteral("SUr/MOr")] = D(7);

    // All empty: eighteen line ends and nothing else.
    DoubleDialRecord empty = Dial();
    ASSERT_TRUE(SaveFreestyleFile(empty, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n").repeated(18));
    f.close();

    // W then R: the texts as typed come back into their slots, shown and placed.
    DoubleDialRecord d = Dial();
    d.txtFreeStyle[0] = QStringLiteral("SUr/MOr");
    d.txtFreeStyle[17] = QStringLiteral(" SUr/MOr");
    ASSERT_TRUE(SaveFreestyleFile(d, path));
    DoubleDialRecord back = Dial();
    LoadFreestyleFile(back, texts.eval(), path);
    for (int i : {0, 17}) {
        EXPECT_EQ(back.txtFreeStyle[size_t(i)], d.txtFreeStyle[size_t(i)]) << i;
        EXPECT_TRUE(back.imgStarFreestyle[size_t(i)].visible) << i;
        EXPECT_EQ(back.FreestyleValues[size_t(i)], D(7)) << i;
        EXPECT_FALSE(back.FreestyleParked[size_t(i)]) << i;
    }
    EXPECT_EQ(back.imgStarFreestyle[17].colour, wheel::FromColourNumber(kFreestyleBlue));
    EXPECT_FALSE(back.imgStarFreestyle[5].visible);

    // Files of 5 and 20 lines; an empty line leaves its slot as it was.
    auto write = [&](int lines) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (int k = 0; k < lines; ++k) out.write(k == 3 ? "\r\n" : QByteArray("L%1\r\n").replace("%1", QByteArray::number(k)));
    };
    for (int lines : {5, 20}) {
        write(lines);
        DoubleDialRecord r = Dial();
        for (auto& t : r.txtFreeStyle) t = QStringLiteral("kept");
        LoadFreestyleFile(r, texts.eval(), path);
        for (int i = 0; i < kFreestylePoints; ++i) {
            const QString expect = i == 3 || i >= lines ? QStringLiteral("kept") : QStringLiteral("L%1").arg(i);
            EXPECT_EQ(r.txtFreeStyle[size_t(i)], expect) << lines << " lines, slot " << i;
        }
    }

    // A missing file changes nothing; a folder that cannot hold the file is a failure.
    DoubleDialRecord none = Dial();
    LoadFreestyleFile(none, texts.eval(), dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_TRUE(none.txtFreeStyle[0].isEmpty());
    EXPECT_FALSE(SaveFreestyleFile(d, dir.filePath(QStringLiteral("FormulaSpacial.txt/inside.txt"))));
}

// Drops on free-style glyph 2 (at 10 degrees, grey from a drag) of dial 1 with the
// natal chart outside: where each source writes, what it writes, the ring the point
// is then placed on.
TEST(DoubleDialPoints, DropsOnAFreestyleGlyph) {
    auto payload = [](const char* window, const char* control, int index, int instance, shell::DragKind kind,
                      const char* text, QStringList cells = {}) {
        shell::ControlPayload p;
        p.window = QString::fromLatin1(window);
        p.control = QString::fromLatin1(control);
        p.index = index;
        p.instance = instance;
        p.kind = kind;
        p.text = QString::fromLatin1(text);
        p.cells = cells;
        return p;
    };
    using K = shell::DragKind;
    struct Case {
        shell::ControlPayload source;
        int button;
        int box;             // -1: no box written
        const char* text;
        double value;        // the entered point's value (degrees)
        bool pendingAfter;   // a marker drop's ring still waits
        bool ownColour;
    } cases[] = {
        {payload("frmDoubleDial", "imgStarT", 3, 1, K::Control, ""), 1, 16, "[10:00]/[SUr]", 55, false, true},
        {payload("frmDoubleDial", "imgStarT", 3, 1, K::Control, ""), 2, 16, "[10:00]+[10:00]-[SUr]", 280, false, true},
        {payload("frmDoubleDial", "imgStarManual", 1, 1, K::Control, ""), 1, 2, "12:30", 12.5, false, true},
        {payload("frmAtlas", "lblPlace", -1, 1, K::PlaceText, "LA 13N45 100E30"), 1, 2, "LA 13N45 100E30", 123, false, true},
        {payload("frmDoubleDial", "imgStarO", 4, 1, K::Control, ""), 1, 2, "MOr/JUr", 30, false, true},
        {payload("frmDialHarmonic", "imgStarFreestyle", 2, 1, K::FormulaText, "SUr/MOr"), 1, 2, "SUr/MOr", 20, false, true},
        {payload("frmDoubleDial", "imgStarFreestyle", 2, 3, K::FormulaText, "SUr/MOr"), 1, 2, "SUr/MOr", 20, false, true},
        {payload("divAdudozu", "imgStarFreestyle", 2, 0, K::FormulaText, "SUr/MOr"), 1, 2, "SUr/MOr", 20, false, true},
        // A harmonic dial's glyph that carries no formula text is no point to take over.
        {payload("frmDialHarmonic", "imgStarFreestyle", 2, 1, K::Control, "SUr/MOr"), 1, -1, "", 0, false, false},
        {payload("frmDoubleDial", "imgStarFreestyle", 5, 1, K::FormulaText, "SUr/MOr"), 1, 17, "[10:00]/[20:00]", 15, false, true},
        {payload("frmDoubleDial", "imgStarFreestyle", 2, 1, K::FormulaText, "SUr/MOr"), 1, -1, "", 0, false, true},
        {payload("frmDoubleDial", "imgStarUraT", 1, 1, K::Factors, "", {"3", "4", "9"}), 1, 2, "SUr+MOr-JUr", 30, false, true},
        {payload("frmDoubleDial", "imgStarUra", 0, 1, K::Factors, "", {"3", "4"}), 1, 2, "SUt/MOt", 30, false, true},
        {payload("frmDoubleDial", "imgStarUraV", 0, 1, K::Factors, "", {"3", "4"}), 1, 2, "SUv/MOv", 30, false, true},
        {payload("frmDoubleDial", "imgStarUraV", 2, 1, K::Factors, "", {"3", "4"}), 1, -1, "", 0, true, true},
        {payload("frmDoubleDial", "imgStarUraT", 0, 1, K::Factors, "", {"3", "x"}), 1, -1, "", 0, true, true},
        {payload("frmDoubleDial", "imgStarR", 3, 1, K::Control, ""), 1, -1, "", 0, false, false},
        {payload("frmDoubleDial", "imgStarT", 23, 1, K::Control, ""), 1, -1, "", 0, false, false},
    };
    for (const Case& c : cases) {
        const QString label = c.source.window + u' ' + c.source.control + u' ' + QString::number(c.source.index);
        DoubleDialRecord d = Dial();
        d.InstanceDigit = QStringLiteral("1");
        d.DialCharts[0][3] = D(100);
        d.UserPointFormulas[4] = QStringLiteral("MOr/JUr");
        d.ManualMarkerPositions[1] = D(12.5);
        for (auto& g : d.imgStarFreestyle) g.visible = true;
        d.FreestyleValues[2] = D(10);
        d.imgStarFreestyle[2].colour = wheel::FromColourNumber(kFreestyleGrey);
        Texts texts;
        for (const char* t : {"MOr/JUr", "SUr+MOr-JUr", "SUt/MOt", "SUv/MOv"}) texts.formulas[QString::fromLatin1(t)] = D(30);
        texts.formulas[QStringLiteral("12:30")] = D(12.5);
        texts.formulas[QStringLiteral("SUr/MOr")] = D(20);
        texts.brackets[QStringLiteral("[10:00]/[SUr]")] = D(55);
        texts.brackets[QStringLiteral("[10:00]+[10:00]-[SUr]")] = D(280);
        texts.brackets[QStringLiteral("[10:00]/[20:00]")] = D(15);
        const PointDropOutcome out = DropOnFreestyle(d, texts.eval(), 2, c.source, c.button);

        for (int b = 0; b < kFreestylePoints; ++b) {
            const QString expect = b == c.box ? QString::fromLatin1(c.text) : QString();
            EXPECT_EQ(d.txtFreeStyle[size_t(b)], expect) << label.toStdString() << " box " << b;
        }
        EXPECT_EQ(out.pick.has_value(), c.box >= 0) << label.toStdString();
        if (c.box >= 0) {
            EXPECT_EQ(d.FreestyleValues[size_t(c.box)], D(c.value)) << label.toStdString();
            EXPECT_EQ(d.PointerSeconds, D(c.value)) << label.toStdString();
        }
        EXPECT_EQ(d.PendingFreestyleRingSet, c.pendingAfter) << label.toStdString();
        EXPECT_EQ(d.imgStarFreestyle[2].colour == wheel::FromColourNumber(kFreestyleRed), c.ownColour)
            << label.toStdString();
        EXPECT_TRUE(out.solarArcText.isEmpty()) << label.toStdString();
    }
}

TEST(DoubleDialPoints, MarkerDropPlacesOnTheMarkersRingAndArcGlyphSetsTheArc) {
    DoubleDialRecord d = Dial();
    d.InstanceDigit = QStringLiteral("1");
    d.imgStarFreestyle[3].visible = true;
    d.FreestyleValues[3] = D(7.5);
    Texts texts;
    texts.formulas[QStringLiteral("SUr/MOr")] = 0;
    shell::ControlPayload marker = Source("imgStarUraT", 0);
    marker.kind = shell::DragKind::Factors;
    marker.cells = {QStringLiteral("3"), QStringLiteral("4")};
    const PointDropOutcome out = DropOnFreestyle(d, texts.eval(), 3, marker, 1);
    ASSERT_TRUE(out.pick.has_value());
    EXPECT_EQ((*out.pick)[4], QStringLiteral("SUr/MOr"));
    // Pending ring 1 is mode 1: slot 1.
    EXPECT_EQ(RadiusAtZero(d.imgStarFreestyle[3]), 240);

    const PointDropOutcome arc = DropOnFreestyle(d, texts.eval(), 3, Source("imgStarV4", 0), 1);
    EXPECT_EQ(arc.solarArcText, QStringLiteral("0:00"));
    EXPECT_FALSE(arc.pick.has_value());
}

TEST(DoubleDialPoints, FormulaSetIntoTheBlueHalf) {
    DoubleDialRecord d = Dial();
    Texts texts;
    texts.formulas[QStringLiteral("SUr/MOr")] = D(20);
    std::array<QString, 9> set{};
    set[0] = QStringLiteral("SUr/MOr");
    d.txtFreeStyle[12] = QStringLiteral("old");
    d.imgStarFreestyle[12].x = 5;
    LoadFormulaSet(d, texts.eval(), set, 9);
    EXPECT_EQ(d.txtFreeStyle[9], QStringLiteral("SUr/MOr"));
    EXPECT_TRUE(d.imgStarFreestyle[9].visible);
    EXPECT_EQ(d.imgStarFreestyle[9].colour, wheel::FromColourNumber(kFreestyleBlue));
    EXPECT_EQ(d.FreestyleValues[9], D(20));
    // An empty slot empties its box only.
    EXPECT_TRUE(d.txtFreeStyle[12].isEmpty());
    EXPECT_FALSE(d.imgStarFreestyle[12].visible);
    EXPECT_EQ(d.imgStarFreestyle[12].x, 5);
    // A base other than 0 or 9 changes nothing.
    LoadFormulaSet(d, texts.eval(), set, 4);
    EXPECT_TRUE(d.txtFreeStyle[4].isEmpty());
}

// The redraw on a 750-pixel picture at "8 = 45" evaluates the points with the dial's
// own evaluator on its charts: natal Sun at 141 degrees stands at (141 mod 45) x 8 =
// 48 degrees on the screen; once the dial is locked, a new main chart moves nothing.
TEST(DoubleDialPoints, RedrawPlacesPointsOnTheDialsOwnCharts) {
    auto chart = std::make_unique<engine::ChartState>();
    chart->ChartPositions[0][3] = D(141);
    chart->ChartPositions[1][3] = D(200);
    engine::ChartView view;
    DoubleDialRecord d;
    OpenDoubleDial(d);
    d.fit.DialSide = 750;
    LayoutDialRings(d);
    d.DialReady = true;
    formula::FormulaState options;
    options.UserPointFormulas[0] = QStringLiteral("SUr");
    options.UserPointRings[0] = 0;
    TakeUserPointFormulas(d, options);
    d.UserPointsShown = true;
    d.imgStarO[0].visible = true;
    d.imgStarFreestyle[5].visible = true;
    d.FreestyleParked[5] = false;
    d.txtFreeStyle[5] = QStringLiteral("SUr");
    d.imgStarManual[0].visible = true;
    d.ManualMarkerPositions[0] = D(101.25);   // 90 on the screen

    auto expectAt = [](const dials::DialLabel& g, double screen, int r, const char* what) {
        const double a = screen * std::numbers::pi / 180;
        EXPECT_EQ(g.x, std::nearbyint(375 - r * std::sin(a))) << what;
        EXPECT_EQ(g.y, std::nearbyint(375 - r * std::cos(a))) << what;
    };
    const auto& slot = d.layout.DialRingRadius;
    RefreshDial(d, *chart, view);
    EXPECT_EQ(d.DialUserPointValues[0], D(141));
    expectAt(d.imgStarO[0], 48, engine::RoundHalfEven(slot[1] + 0.3 * d.layout.fonts.imgStarO), "user point");
    EXPECT_EQ(d.FreestyleValues[5], D(141));
    expectAt(d.imgStarFreestyle[5], 48, engine::RoundHalfEven(slot[0] - 2.5 * d.layout.fonts.imgStarFreestyle),
             "free-style point");
    expectAt(d.imgStarManual[0], 90, slot[1], "manual marker 0");

    d.Locked = true;
    chart->ChartPositions[0][3] = D(150);
    RefreshDial(d, *chart, view);
    EXPECT_EQ(d.DialUserPointValues[0], D(141));
    EXPECT_EQ(d.FreestyleValues[5], D(141));
    d.Locked = false;
    RefreshDial(d, *chart, view);
    EXPECT_EQ(d.DialUserPointValues[0], D(150));

    // A team formula reads the team place through the main window's place reader,
    // which the window hands to its redraw: 200 + 300 - 77 = 423, that is 63.
    chart->ChartPositions[0][engine::NO] = D(200);
    chart->ChartPositions[0][engine::CU] = D(300);
    formula::FormulaState team;
    team.DialToolFormulaText = QStringLiteral("team");
    formula::FormulaServices services;
    services.LocalPointFromText = [](int kind, const QString& place) {
        return kind == 1 && place == u"team" ? D(77) : 0;
    };
    dials::DialSource more;
    more.formulas = &team;
    more.services = &services;
    d.txtFreeStyle[5] = QStringLiteral("NOr+CUr-LAteam");
    RefreshDial(d, *chart, view, &more);
    EXPECT_EQ(d.FreestyleValues[5], D(63));
}

TEST(DoubleDialPoints, DragOfAFreestyleGlyphParkedOnTheMenuLabel) {
    DoubleDialRecord d = Dial();
    d.InstanceDigit = QStringLiteral("2");
    d.imgStarFreestyle[4].visible = true;
    d.FreestyleParked[4] = false;
    d.FreestyleValues[4] = D(12.5);
    d.txtFreeStyle[4] = QStringLiteral("SUr/MOr");
    shell::ControlPayload drag;
    bool edit = true;
    ASSERT_TRUE(FreestyleMouseDown(d, 4, 1, 0, drag, edit));
    EXPECT_FALSE(edit);
    // Without a text of its own the point carries its degree.
    EXPECT_EQ(drag.text, QStringLiteral("12:30"));
    EXPECT_EQ(drag.instance, 2);
    EXPECT_EQ(d.imgStarFreestyle[4].colour, wheel::FromColourNumber(kFreestyleGrey));

    shell::ControlPayload other = drag;
    other.instance = 1;
    MenuLabelDrop(d, other);
    EXPECT_FALSE(d.FreestyleParked[4]);
    MenuLabelDrop(d, drag);
    EXPECT_EQ(d.imgStarFreestyle[4].x, 5);
    EXPECT_EQ(d.imgStarFreestyle[4].y, 60);
    // Still grey from its drag: the redraw leaves it there, text and value kept.
    Texts texts;
    texts.formulas[QStringLiteral("SUr/MOr")] = D(20);
    RefreshStandingPoints(d, texts.eval());
    EXPECT_EQ(d.imgStarFreestyle[4].x, 5);
    EXPECT_EQ(d.FreestyleValues[4], D(12.5));
    EXPECT_EQ(d.txtFreeStyle[4], QStringLiteral("SUr/MOr"));

    // Right with Shift hides; right alone asks for the editor.
    EXPECT_FALSE(FreestyleMouseDown(d, 4, 2, 0, drag, edit));
    EXPECT_TRUE(edit);
    EXPECT_FALSE(FreestyleMouseDown(d, 4, 2, 1, drag, edit));
    EXPECT_FALSE(d.imgStarFreestyle[4].visible);
}
