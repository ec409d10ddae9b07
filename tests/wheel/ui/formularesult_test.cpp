// The formula result points on the real main window over a known chart (17 May
// 1990, 12:00, Bangkok; transit 4 March 2021, 10:00): each family of result points
// (own ring, across rings, reflected twin) composed by dragging glyphs, at the value
// worked out here from the chart's own longitudes, with its tool tip and the text
// that explains it; the double-click and the reflected twin's click; indices out of
// range doing nothing.
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/ui/divadudozu.h"
#include "wheel/composer.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/formularesult.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;
using engine::Angle;

namespace {

constexpr int64_t kCircle = 1296000;
const QString kCrLf = QStringLiteral("\r\n");

int64_t Reduce(int64_t a) { return ((a % kCircle) + kCircle) % kCircle; }
// The midpoint on the shorter arc in whole arc-seconds, a half rounded to even.
Angle ShorterMidpoint(int64_t a, int64_t b) {
    const int64_t d = Reduce(b - a);
    const double m = d <= kCircle / 2 ? double(a) + double(d) / 2 : double(a) + double(d) / 2 + double(kCircle / 2);
    return Angle(Reduce(int64_t(std::nearbyint(std::fmod(m, double(kCircle))))));
}
double Apart(double a, double b) {
    const double d = std::fmod(std::fmod(a - b, double(kCircle)) + kCircle, double(kCircle));
    return std::min(d, kCircle - d);
}
double LongitudeAt(const Item& item) {
    const double deg = std::atan2(250 - item.centre().x, 250 - item.centre().y) * 180 / M_PI;
    return std::fmod(deg * 3600 + kCircle, double(kCircle));
}
QString Name(int f) { return engine::Names().FactorNames[0][size_t(f)]; }
QString Glyph(int f) { return engine::FactorGlyph(engine::Names(), f); }

class FormulaResult : public testsupport::KnownChartWindow {
protected:
    void SetUp() override {
        KnownChartWindow::SetUp();
        points = main().part<wheel::FormulaResultPoints>();
        ASSERT_TRUE(points);
    }
    int64_t pos(int ring, int f) { return main().state().ChartPositions[size_t(ring)][size_t(f)]; }
    bool shown(int set, int i) { return GlyphShown(main().view(), w(), set, i); }
    QString result() { return link->formulaView.txtResult; }

    QPoint At(QPointF p) { return picture->FromPicture(p).toPoint(); }
    void DragTo(QPoint a, QPoint b, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        DragPoints(a, b, Qt::LeftButton, mods);
        QApplication::processEvents();
    }
    void Drag(int fromSet, int from, int toSet, int to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        DragTo(On(fromSet, from), On(toSet, to), mods);
    }

    FormulaResultPoints* points = nullptr;
};

}  // namespace

// SU dropped on MO in the radix ring: the midpoint glyph at the midpoint of their
// radix longitudes, its tool tip, and the partial values A-B and B-A with their
// halves and doubles heading the explanation; the focus stays on the result glyph.
TEST_F(FormulaResult, RadixMidpointAtItsValueWithTipAndExplanation) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    const Angle v = ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO));
    EXPECT_EQ(link->formulaState.ComposedPointValues[0][0][2], v);
    ASSERT_TRUE(shown(SetUra, 0));
    EXPECT_LT(Apart(LongitudeAt(*GlyphItem(w(), SetUra, 0)), v), 1800);
    EXPECT_EQ(GlyphItem(w(), SetUra, 0)->toolTip,
              Glyph(engine::SU) + u'/' + Glyph(engine::MO) + u' ' + engine::FormatPosTriple(v));
    const Angle ab = Angle(Reduce(pos(0, engine::SU) - pos(0, engine::MO)));
    const Angle ba = Angle(Reduce(pos(0, engine::MO) - pos(0, engine::SU)));
    const QString head = "A-B=" + engine::FormatDegMin(ab) + " /2=" + engine::FormatDegMin(Angle(std::nearbyint(ab / 2.0))) +
                         " x2=" + engine::FormatDegMin(Angle(Reduce(2 * int64_t(ab)))) + kCrLf + "B-A=" +
                         engine::FormatDegMinRounded(ba) + " /2=" + engine::FormatDegMinRounded(Angle(std::nearbyint(ba / 2.0))) +
                         " x2=" + engine::FormatDegMinRounded(Angle(Reduce(2 * int64_t(ba)))) + kCrLf + Name(engine::SU) +
                         u'/' + Name(engine::MO) + kCrLf;
    EXPECT_TRUE(result().startsWith(head)) << result().toStdString();
    EXPECT_TRUE(result().contains(QStringLiteral("MOr/SUr=SUv = ")));
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{0, SetUra}));

    // After a recomputation the glyph is re-composed from the same factors.
    main().entry().RingDateChanged(0);
    QApplication::processEvents();
    EXPECT_EQ(link->formulaState.ComposedPointValues[0][0][2], v);
    EXPECT_TRUE(shown(SetUra, 0));
}

// A Shift drag continues the transit midpoint into the picture A+B-C: the picture
// glyph at the transit value, its tip, and its explanation with the radix arc block.
TEST_F(FormulaResult, TransitPictureAtItsValueWithTipAndExplanation) {
    Drag(SetT, engine::SU, SetT, engine::MO);
    const Angle mid = ShorterMidpoint(pos(1, engine::SU), pos(1, engine::MO));
    EXPECT_EQ(link->formulaState.ComposedPointValues[1][0][2], mid);
    EXPECT_TRUE(result().startsWith(Name(engine::SU) + u'/' + Name(engine::MO) + " A-B=" +
                                    engine::FormatDegMin(Angle(Reduce(pos(1, engine::SU) - pos(1, engine::MO))))))
        << result().toStdString();
    EXPECT_EQ(main().view().lblUraTToolTip[0], Glyph(engine::SU) + u'/' + Glyph(engine::MO) + u' ' + engine::FormatPosTriple(mid));

    Drag(SetT, engine::JU, SetT, engine::MA, Qt::ShiftModifier);
    const Angle v = Angle(Reduce(pos(1, engine::SU) + pos(1, engine::MO) - pos(1, engine::MA)));
    EXPECT_EQ(link->formulaState.ComposedPointValues[1][1][2], v);
    ASSERT_TRUE(shown(SetUraT, 1));
    EXPECT_LT(Apart(LongitudeAt(*GlyphItem(w(), SetUraT, 1)), v), 1800);
    EXPECT_EQ(GlyphItem(w(), SetUraT, 1)->toolTip, Glyph(engine::SU) + u'+' + Glyph(engine::MO) + u'-' +
                                                      Glyph(engine::MA) + u' ' + engine::FormatPosTriple(v));
    EXPECT_TRUE(result().startsWith(Name(engine::SU) + u'+' + Name(engine::MO) + u'-' + Name(engine::MA) + kCrLf));
    const Angle radixValue = Angle(Reduce(pos(0, engine::SU) + pos(0, engine::MO) - pos(0, engine::MA)));
    const Angle toC = Angle(Reduce(radixValue - pos(0, engine::MA)) % 81000);
    EXPECT_TRUE(result().contains("v MA=SU+MO-MA " + engine::FormatDegMin(toC) + u'|')) << result().toStdString();
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{1, SetUraT}));
}

// A transit factor dropped on a radix factor: the cross-ring glyph 0 at the midpoint
// of the two rings' longitudes, its tip with the ring marks, and the difference.
TEST_F(FormulaResult, CrossRingMidpointAtItsValueWithTipAndExplanation) {
    Drag(SetT, engine::SU, SetR, engine::MO);
    const Angle v = ShorterMidpoint(pos(1, engine::SU), pos(0, engine::MO));
    ASSERT_TRUE(shown(SetUraVR, 0));
    EXPECT_EQ(link->formulaState.CrossMidpointValues[0][2], v);
    EXPECT_LT(Apart(LongitudeAt(*GlyphItem(w(), SetUraVR, 0)), v), 1800);
    EXPECT_EQ(GlyphItem(w(), SetUraVR, 0)->toolTip, Glyph(engine::SU) + engine::Names().RingGlyphs[1] + u'/' +
                                                       Glyph(engine::MO) + "r " + engine::FormatPosTriple(v));
    const Angle d = Angle(Reduce(pos(1, engine::SU) - pos(0, engine::MO)));
    EXPECT_TRUE(result().startsWith(Name(engine::SU) + u'/' + Name(engine::MO) + " = " + engine::FormatDegMin(d) + kCrLf))
        << result().toStdString();

    // Anything dropped onto the cross-ring glyph explains it again.
    link->formulaView.txtResult.clear();
    Drag(SetR, engine::JU, SetUraVR, 0);
    EXPECT_TRUE(result().startsWith(Name(engine::SU) + u'/' + Name(engine::MO) + " = "));
}

// A radix midpoint dragged onto the Aries axis with the reflected points on: its
// twin at the mirrored value, its tip; a click on the twin explains the reflection.
TEST_F(FormulaResult, ReflectedTwinAtItsValueWithTipAndClickText) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    const Angle v = ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO));
    if (!main().view().CheckMirror) link->CheckMirror->click();
    QApplication::processEvents();
    DragTo(On(SetUra, 0), OnControl(QStringLiteral("lblAxis"), 0));
    // Mirrored across the Aries-Libra axis (or Cancer-Capricorn, half a circle on).
    const Angle m = Angle(Reduce(-int64_t(v) + (main().state().AxisType == 1 ? kCircle / 2 : 0)));
    ASSERT_TRUE(shown(SetUraM, 0));
    EXPECT_EQ(w().MirrorFormulaPointPos[0][0], m);
    EXPECT_LT(Apart(LongitudeAt(*GlyphItem(w(), SetUraM, 0)), m), 1800);
    EXPECT_EQ(GlyphItem(w(), SetUraM, 0)->toolTip,
              "(" + Glyph(engine::SU) + "r/" + Glyph(engine::MO) + "r) " + engine::FormatPosTriple(m));

    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetUraM, 0));
    QApplication::processEvents();
    EXPECT_TRUE(result().startsWith("(" + Name(engine::SU) + "/" + Name(engine::MO) + ")สะท้อน" + kCrLf))
        << result().toStdString();
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{0, SetUraM}));
}

// A double-click on the radix midpoint turns the face to it (+ 270 with the default
// house star) and explains it; indices outside a set change nothing.
TEST_F(FormulaResult, DoubleClickFocusesAndBadIndicesDoNothing) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    const Angle v = ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO));
    link->formulaView.txtResult.clear();
    w().FocusPoint = {engine::MA, SetR};
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetUra, 0));
    QApplication::processEvents();
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{0, SetUra}));
    EXPECT_EQ(w().HouseListFocus, 99);
    if (main().state().DefaultHouseStar == 0 && main().state().DialHarmonic <= 1 && !w().UseChartWheelFace) {
        EXPECT_NEAR(std::fmod(w().FaceAngle, 360.0), std::fmod(v / 3600.0 + 270, 360.0), 1e-6);
        EXPECT_EQ(w().FocusFrameKind, 3);
    }
    EXPECT_TRUE(result().startsWith("A-B="));

    const QString before = result();
    const auto focus = w().FocusPoint;
    points->DblClick(SetUra, 3);
    points->DblClick(SetUraT, 7);
    points->DblClick(SetUraV2, -1);
    points->Click(SetUraM, 2);
    points->Click(SetUraTM, -1);
    points->CrossGlyphDrop(3);
    points->Explain(SetUraT, 7);
    points->Explain(SetUraM, 0);
    points->PlaceMirror(3, 0);
    points->PlaceMirror(0, 2);
    EXPECT_EQ(result(), before);
    EXPECT_EQ(w().FocusPoint, focus);
}

// A picture plotted from given factors (a return, a listing) explains only the
// picture: the midpoint step before it stays quiet; a sum from a formula stays a sum.
TEST_F(FormulaResult, PlottedPictureIsExplainedOnceAsThePicture) {
    shellui::ComposerCommands* composer = main().handBack().wheel().composer;
    ASSERT_TRUE(composer);
    composer->PlotFormulaPointPair(1, 2, engine::SU, engine::MO, engine::MA, false);
    QApplication::processEvents();
    const Angle v = Angle(Reduce(pos(2, engine::SU) + pos(2, engine::MO) - pos(2, engine::MA)));
    EXPECT_EQ(link->formulaState.ComposedPointValues[2][1][2], v);
    EXPECT_TRUE(result().startsWith(Name(engine::SU) + u'+' + Name(engine::MO) + u'-' + Name(engine::MA) + kCrLf))
        << result().toStdString();
    EXPECT_FALSE(result().contains(" A-B="));
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{1, SetUraV}));
}

// A transit step re-composes the focused transit midpoint from its own factors and
// explains it again at the new positions.
TEST_F(FormulaResult, RecomputedTransitFollowsTheComposedFactors) {
    Drag(SetT, engine::SU, SetT, engine::MO);
    ASSERT_EQ(w().FocusPoint, (std::array<int, 2>{0, SetUraT}));
    const Angle before = link->formulaState.ComposedPointValues[1][0][2];
    main().entry().SetRingMoment(1, QDate(2021, 3, 9), QStringLiteral("10:00:00"));
    main().entry().RingDateChanged(1);
    QApplication::processEvents();
    const Angle v = ShorterMidpoint(pos(1, engine::SU), pos(1, engine::MO));
    EXPECT_NE(v, before);
    EXPECT_EQ(link->formulaState.ComposedPointValues[1][0][2], v);
    EXPECT_LT(Apart(LongitudeAt(*GlyphItem(w(), SetUraT, 0)), v), 1800);
    EXPECT_TRUE(result().startsWith(Name(engine::SU) + u'/' + Name(engine::MO) + " A-B=" +
                                    engine::FormatDegMin(Angle(Reduce(pos(1, engine::SU) - pos(1, engine::MO))))))
        << result().toStdString();
}

// The transit MC dragged with the right button onto a transit factor: the transit
// moves to the day's moment at which its MC meets the Sun; the composer then rests.
TEST_F(FormulaResult, RightDragOfTheTransitMcShowsTheDailyMcOnTheSun) {
    Drag(SetT, engine::SU, SetT, engine::MO);
    const QPoint from = On(SetT, engine::MC), to = On(SetT, engine::VE);
    QTest::mousePress(picture, Qt::RightButton, Qt::NoModifier, from);
    QTest::mouseMove(picture, (from + to) / 2);
    QTest::mouseMove(picture, to);
    QTest::mouseRelease(picture, Qt::RightButton, Qt::NoModifier, to);
    QApplication::processEvents();
    EXPECT_EQ(main().view().ComposerState, kNoComposing);
    EXPECT_LT(Apart(double(pos(1, engine::MC)), double(pos(1, engine::SU))), 3600) << pos(1, engine::MC) << " " << pos(1, engine::SU);
    EXPECT_EQ(composer->press().FormulaPointFactors[1][0], (std::array<int, 3>{engine::SU, engine::MO, 0}));
}
