// The drag-and-drop composer on the real main window: glyphs pressed, dragged and
// released with QTest mouse events on the chart picture, and what the drop composed
// (the formula box text, the manual point, the result glyphs, the arc box), checked
// against values worked out here from the chart's own position tables.
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/mainmenus.h"
#include "wheel/composer.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/formulasets.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/wheelattach.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/relationsview.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/transitmenu.h"
#include "shell/ui/dtpicker.h"
#include "store/formulamanual.h"
#include "known_chart_window.h"
#include "../../engine/swetest_longitude.h"

#include <swephexp.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGlyphRun>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRawFont>
#include <QTextLayout>
#include <QTreeWidget>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using namespace wheel;
using engine::Angle;

namespace {

// A wheel glyph's drag source as the picture names it: the set's array name, the set code, the index.
ControlRef GlyphRef(const QString& window, int set, int index) {
    ControlRef ref{window, GlyphSetName(set), index};
    ref.set = set;
    return ref;
}

const QDate kTransit(2021, 3, 4);
const QString kTime = QStringLiteral("10:00:00");
constexpr double kCircle = 1296000;

double Reduce(double a) { return std::fmod(std::fmod(a, kCircle) + kCircle, kCircle); }
// The midpoint of two longitudes on the shorter arc (arc-seconds).
double ShorterMidpoint(double a, double b) {
    const double d = Reduce(b - a);
    return Reduce(d <= 648000 ? a + d / 2 : a + d / 2 + 648000);
}
// Angular distance between two longitudes (arc-seconds, 0..648000).
double Apart(double a, double b) {
    const double d = Reduce(a - b);
    return std::min(d, kCircle - d);
}
// The longitude a point of the 360-degree face stands at (x = 250 - r sin, y = 250 - r cos).
double LongitudeAt(QPointF p) {
    const double deg = std::atan2(250 - p.x(), 250 - p.y()) * 180 / M_PI;
    return Reduce(deg * 3600);
}

class Composer : public testsupport::KnownChartWindow {
protected:
    void SetUp() override { KnownChartWindow::SetUp(); }
    const engine::ChartState& chart() { return main().state(); }
    double pos(int ring, int f) { return chart().ChartPositions[size_t(ring)][size_t(f)]; }
    // Shows user or axis point i at a longitude.
    void ShowPoint(int i, Angle at) {
        WheelContext c = picture->context();
        link->formulaState.UserPointPositions[size_t(i)] = at;
        if (i >= 10) PlaceLocalAxisPoint(c, at, i);
        else PlaceUserPoint(c, at, i);
        SetGlyphShown(c.view, c.w, SetO, i, true);
    }
    void DragTo(int fromSet, int from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint a = On(fromSet, from);
        QTest::mousePress(picture, button, Qt::NoModifier, a);
        QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, button, Qt::NoModifier, to);
    }
    QString box() { return link->formulaView.txtFormula; }
    double manual() { return link->formulaState.ManualPointPosition; }

    // A test's commands in the window's place until the end of its scope; the
    // commands it does not record stay the window's own.
    struct ActionsInPlace {
        GlyphComposer* composer;
        ActionsInPlace(GlyphComposer* c, ComposerActions& a) : composer(c) { c->setActions(&a); }
        ~ActionsInPlace() { composer->setActions(nullptr); }
    };

};

TEST_F(Composer, RadixFactorOntoRadixFactorPlacesTheirMidpoint) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    const auto& row = composer->press().FormulaPointFactors[0][0];
    EXPECT_EQ(row[0], engine::SU);
    EXPECT_EQ(row[1], engine::MO);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 0));
    const Item& glyph = *GlyphItem(w(), SetUra, 0);
    const double expected = ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO));
    EXPECT_LT(Apart(LongitudeAt({glyph.centre().x, glyph.centre().y}), expected), 0.5 * 3600);
    // The explanation of the new point leaves the focus on its glyph.
    EXPECT_EQ(w().FocusPoint[0], 0);
    EXPECT_EQ(w().FocusPoint[1], SetUra);
}

TEST_F(Composer, FactorsOfOneOrTwoRingsComposeTheirMidpointGlyph) {
    struct Case { int fromSet, from, toSet, to, glyphSet, glyph, ringA, ringB; } cases[] = {
        {SetT, engine::SU, SetT, engine::VE, SetUraT, 0, 1, 1},   // transit pair
        {SetV, engine::MA, SetV, engine::JU, SetUraV, 0, 2, 2},   // directed pair
        {SetT, engine::SU, SetR, engine::MO, SetUraVR, 0, 1, 0},  // transit onto radix
        {SetT, engine::MA, SetV, engine::SA, SetUraVR, 1, 1, 2},  // transit onto directed
        {SetV, engine::VE, SetR, engine::MO, SetUraVR, 2, 2, 0},  // directed onto radix
    };
    for (const Case& c : cases) {
        Drag(c.fromSet, c.from, c.toSet, c.to);
        const std::string what = GlyphSetName(c.glyphSet).toStdString() + "(" + std::to_string(c.glyph) + ")";
        ASSERT_TRUE(GlyphShown(main().view(), w(), c.glyphSet, c.glyph)) << what;
        const Item& glyph = *GlyphItem(w(), c.glyphSet, c.glyph);
        const double expected = ShorterMidpoint(pos(c.ringA, c.from), pos(c.ringB, c.to));
        EXPECT_LT(Apart(LongitudeAt({glyph.centre().x, glyph.centre().y}), expected), 0.5 * 3600) << what;
    }
}

TEST_F(Composer, UserPointOntoRadixFactorWritesAndEvaluatesTheBox) {
    link->formulaState.UserPointFormulas[0] = QStringLiteral("SUr/JUr");
    const double user = ShorterMidpoint(pos(0, engine::SU), pos(0, engine::JU));
    ShowPoint(0, Angle(std::lround(user)));
    Drag(SetO, 0, SetR, engine::MO);
    EXPECT_EQ(box(), QStringLiteral("[SUr/JUr]/[MOr]"));
    EXPECT_LT(Apart(manual(), ShorterMidpoint(user, pos(0, engine::MO))), 2);

    Drag(SetO, 0, SetR, engine::MO, Qt::RightButton);
    EXPECT_EQ(box(), QStringLiteral("[MOr]+[MOr]-[SUr/JUr]"));
    EXPECT_LT(Apart(manual(), Reduce(2 * pos(0, engine::MO) - user)), 2);
}

TEST_F(Composer, ShiftDragContinuesTheMidpointIntoAPicture) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    Drag(SetR, engine::JU, SetR, engine::MA, Qt::LeftButton, Qt::ShiftModifier);
    const auto& row = composer->press().FormulaPointFactors[0][1];
    EXPECT_EQ(row[0], engine::SU);
    EXPECT_EQ(row[1], engine::MO);
    EXPECT_EQ(row[2], engine::MA);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 1));
    const Item& glyph = *GlyphItem(w(), SetUra, 1);
    const double expected = Reduce(pos(0, engine::SU) + pos(0, engine::MO) - pos(0, engine::MA));
    EXPECT_LT(Apart(LongitudeAt({glyph.centre().x, glyph.centre().y}), expected), 0.5 * 3600);
    // Dropping onto one of the picture's own factors doubles it: MO+MO-SU.
    Drag(SetR, engine::JU, SetR, engine::MO, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(composer->press().FormulaPointFactors[0][1], (std::array<int, 3>{engine::MO, engine::MO, engine::SU}));
}

TEST_F(Composer, FactorOntoReflectedFactorOfItsRing) {
    link->CheckMirror->click();
    QApplication::processEvents();
    const double sun = pos(0, engine::SU), moon = pos(0, engine::MO);
    const double mirroredMoon = chart().MirrorPositions[0][engine::MO];
    Drag(SetR, engine::SU, SetRM, engine::MO);
    EXPECT_EQ(box(), QStringLiteral("[SUr]/[-MOr]"));
    EXPECT_LT(Apart(manual(), ShorterMidpoint(sun, mirroredMoon)), 2);
    // The reflection is x -> k - x; the chart's table gives k.
    const double k = mirroredMoon + moon;
    Drag(SetR, engine::SU, SetRM, engine::MO, Qt::RightButton);
    EXPECT_EQ(box(), QStringLiteral("(SUr/MOr)"));
    EXPECT_LT(Apart(manual(), Reduce(k - ShorterMidpoint(sun, moon))), 2);
    // A transit glyph is no partner of a radix reflection.
    Drag(SetT, engine::SU, SetRM, engine::MO);
    EXPECT_EQ(box(), QStringLiteral("(SUr/MOr)"));
}

TEST_F(Composer, AxisPointsComposeWithFactors) {
    const double ascendant = chart().LocalAxes[0][2], meridian = chart().LocalAxes[0][1];
    ShowPoint(11, Angle(ascendant));
    ShowPoint(10, Angle(meridian));
    Drag(SetO, 11, SetT, engine::SU);
    EXPECT_EQ(box(), QStringLiteral("SUt/LAr"));
    EXPECT_LT(Apart(manual(), ShorterMidpoint(pos(1, engine::SU), ascendant)), 2);

    Drag(SetR, engine::MA, SetO, 10);
    EXPECT_EQ(box(), QStringLiteral("MAr/LMr"));
    EXPECT_LT(Apart(manual(), ShorterMidpoint(pos(0, engine::MA), meridian)), 2);

    // LAr onto LMr makes their pair; the radix vertex onto a transit factor writes nothing.
    Drag(SetO, 11, SetO, 10);
    EXPECT_EQ(box(), QStringLiteral("LAr/LMr"));
    EXPECT_LT(Apart(manual(), ShorterMidpoint(ascendant, meridian)), 2);
    ShowPoint(18, chart().LocalAxes[0][5]);
    Drag(SetO, 18, SetT, engine::MA);
    EXPECT_EQ(box(), QStringLiteral("LAr/LMr"));
}

TEST_F(Composer, FactorOntoUserPointAndFormulaStarComposeTheStars) {
    link->formulaState.UserPointFormulas[2] = QStringLiteral("MAt/JUt");
    const double user = ShorterMidpoint(pos(1, engine::MA), pos(1, engine::JU));
    ShowPoint(2, Angle(std::lround(user)));
    Drag(SetR, engine::SU, SetO, 2);
    auto& stars = link->formulaState;
    EXPECT_EQ(stars.FormulaStarTexts[0], QStringLiteral("[MAt/JUt]/[SUr]"));
    const double star0 = ShorterMidpoint(user, pos(0, engine::SU));
    EXPECT_LT(Apart(stars.FormulaStarValues[0], star0), 2);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetSpacial, 0));

    Drag(SetR, engine::MO, SetSpacial, 0, Qt::RightButton);
    EXPECT_EQ(stars.FormulaStarTexts[1], QStringLiteral("[MAt/JUt]+[SUr]-[MOr]"));
    EXPECT_LT(Apart(stars.FormulaStarValues[1], Reduce(user + pos(0, engine::SU) - pos(0, engine::MO))), 2);
    Drag(SetR, engine::MO, SetSpacial, 0);
    EXPECT_EQ(stars.FormulaStarTexts[1], QStringLiteral("[MAt/JUt]/[SUr]//[MOr]"));
}

TEST_F(Composer, FactorOntoFreestylePointFillsItsRingsResultBox) {
    struct Recorder : WindowComposerActions {
        using WindowComposerActions::WindowComposerActions;
        std::vector<std::pair<int, QString>> entered;
        Angle FreestyleValue(int i) override { return i == 3 ? Angle(12 * 3600 + 5 * 60) : Angle(0); }
        void FreestyleEnter(int box, const QString& text) override { entered.emplace_back(box, text); }
    } recorder(main(), *picture, *link);
    ActionsInPlace inPlace(composer, recorder);
    const auto& entered = recorder.entered;
    WheelContext c = picture->context();
    SetGlyphShown(c.view, c.w, SetFreestyle, 3, true);
    PlaceFreestylePoint(c, 0, 12 * 3600 + 5 * 60, 3);
    Drag(SetT, engine::SU, SetFreestyle, 3);
    Drag(SetR, engine::MO, SetFreestyle, 3, Qt::RightButton);
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0], std::make_pair(16, QStringLiteral("[12:05]/[SUt]")));
    EXPECT_EQ(entered[1], std::make_pair(14, QStringLiteral("[12:05]+[12:05]-[MOr]")));
}

TEST(AimArc, CarriesTheDirectedFactorToItsNextContact) {
    struct Case { Angle radix, directed, arc, expect; } cases[] = {
        {100000, 100000 - 1000, 50000, 50000 + 1000},             // 1000" short of a contact
        {100000, 100000 + 10, 50000, 50000 + 81000 - 10 - 240},   // 10" past one
        {100000, 100000 + 81000, 50000, 50000 + 81000 - 240},  // on a contact: 4' short of the next
        {200, 1295900, 0, 300},                                   // across 0 Aries
    };
    for (const Case& c : cases) EXPECT_EQ(AimArc(c.radix, c.directed, c.arc), c.expect) << c.radix << " " << c.directed;
}

TEST_F(Composer, AimAndArcModesSetTheArc) {
    // Aim: Ctrl with the left button on a directed factor, dropped onto a radix factor.
    const double arc = pos(2, 0);
    const double radix = pos(0, engine::MA), directed = pos(2, engine::SU);
    double v = directed;
    if (std::fabs(std::fmod(radix, 81000) - std::fmod(v, 81000)) < 240) v += 240;
    const double aim = arc + std::fmod(std::fmod(radix - v, 81000) + 81000, 81000);
    Drag(SetV, engine::SU, SetR, engine::MA, Qt::LeftButton, Qt::ControlModifier);
    const int seconds = int(aim);
    // Written as degrees and minutes, completed by the arc box's Enter.
    EXPECT_EQ(main().view().txtSolarArc,
              QStringLiteral("%1:%2:00").arg(seconds / 3600).arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(main().view().ComposerState, 2);
    EXPECT_EQ(w().FocusPoint, (std::array<int, 2>{engine::SU, SetV}));
    // The transit moved to where the solar arc is the aimed one (seconds dropped; a
    // day of the transit moves the arc by about 10 arc-seconds).
    EXPECT_NE(main().dtPicker[1]->value(), kTransit);
    EXPECT_EQ(chart().DirectionMode, 0);
    EXPECT_LE(Apart(pos(2, 0), seconds - seconds % 60), 20) << pos(2, 0) << " for " << seconds;

    // Arc: the right button from one radix factor onto another.
    const double current = pos(2, 0);
    double wanted = std::fmod(pos(0, engine::JU) - pos(0, engine::VE) + kCircle, 81000);
    for (int tries = 0; tries < 21 && wanted < current + 60; ++tries) wanted += 81000;
    const QDate aimed = main().dtPicker[1]->value();
    Drag(SetR, engine::VE, SetR, engine::JU, Qt::RightButton);
    EXPECT_EQ(main().view().txtSolarArc, engine::FormatDegMinSec(Angle(wanted)));
    EXPECT_EQ(main().view().ComposerState, 2);
    EXPECT_EQ(composer->press().FormulaPointFactors[2][0][0], engine::VE);
    // The arc is applied: the directed Venus now stands on Jupiter in the 22.5-degree dial.
    EXPECT_GT(main().dtPicker[1]->value(), aimed);
    EXPECT_LE(Apart(pos(2, 0), wanted), 20) << pos(2, 0) << " for " << wanted;
    const double off = std::fmod(std::fmod(pos(2, engine::VE) - pos(0, engine::JU), 81000) + 81000, 81000);
    EXPECT_LE(std::min(off, 81000 - off), 20);
}

TEST_F(Composer, SignImagesAndCardinalLabelsTakeTheirDrops) {
    struct Recorder : WindowComposerActions {
        using WindowComposerActions::WindowComposerActions;
        std::vector<std::pair<int, int>> ingress;
        std::vector<int> seasons;
        void FindSignIngress(int sign, int factor) override { ingress.emplace_back(sign, factor); }
        void ShowSeasonChart(int season) override { seasons.push_back(season); }
    } recorder(main(), *picture, *link);
    ActionsInPlace inPlace(composer, recorder);
    const auto& ingress = recorder.ingress;
    const auto& seasons = recorder.seasons;
    // A transit factor dragged with the right button is no ingress search.
    DragTo(SetT, engine::MA, OnControl(QStringLiteral("imgZodiac"), 4), Qt::RightButton);
    EXPECT_TRUE(ingress.empty());
    DragTo(SetT, engine::MA, OnControl(QStringLiteral("imgZodiac"), 4));
    ASSERT_EQ(ingress.size(), 1u);
    EXPECT_EQ(ingress[0], std::make_pair(4, int(engine::MA)));
    EXPECT_EQ(main().view().ComposerState, 999);

    // A cardinal label with the Sun first in the radix pair: the season chart.
    Drag(SetR, engine::SU, SetR, engine::MO);
    DragTo(SetR, engine::JU, OnControl(QStringLiteral("lblAxis"), 1));
    EXPECT_EQ(seasons, std::vector<int>{1});
}

TEST_F(Composer, GlyphDroppedOntoItselfExplainsItOnce) {
    struct Recorder : WindowComposerActions {
        using WindowComposerActions::WindowComposerActions;
        std::vector<std::pair<int, int>> meanings;
        void ShowPlanetMeaning(int f, int ring) override { meanings.emplace_back(f, ring); }
    } recorder(main(), *picture, *link);
    ActionsInPlace inPlace(composer, recorder);
    const auto& meanings = recorder.meanings;
    const QPoint sun = On(SetR, engine::SU);
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, sun);
    ASSERT_EQ(meanings.size(), 1u);
    EXPECT_EQ(meanings[0], std::make_pair(int(engine::SU), 0));
    w().FocusPoint = {engine::SU, SetR};
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, sun);
    EXPECT_EQ(meanings.size(), 1u);
}

TEST_F(Composer, HoveringAFactorSetsItsToolTip) {
    const QPoint sun = On(SetR, engine::SU);
    QTest::mouseMove(picture, sun);
    const QString tip = GlyphItem(w(), SetR, engine::SU)->toolTip;
    EXPECT_TRUE(tip.startsWith(engine::Names().FactorNames[0][engine::SU] + u' ')) << tip.toStdString();
    EXPECT_TRUE(tip.contains(engine::FormatPosTripleThai(Angle(pos(0, engine::SU))))) << tip.toStdString();
}

TEST_F(Composer, ReturnsComposeThroughTheHandBackServices) {
    const shellui::WheelRoles& wheel = main().handBack().wheel();
    ASSERT_TRUE(wheel.composer && wheel.readout);
    shellui::ComposerCommands& s = *wheel.composer;
    s.PlotFormulaPointPair(1, 0, engine::SU, engine::MO, engine::MA, false);
    EXPECT_EQ(composer->press().FormulaPointFactors[0][1], (std::array<int, 3>{engine::SU, engine::MO, engine::MA}));
    EXPECT_EQ(wheel.readout->ComposedRadixPair(), std::make_pair(int(engine::SU), int(engine::MO)));
    const Item& picture1 = *GlyphItem(w(), SetUra, 1);
    const double sum = Reduce(pos(0, engine::SU) + pos(0, engine::MO) - pos(0, engine::MA));
    EXPECT_LT(Apart(LongitudeAt({picture1.centre().x, picture1.centre().y}), sum), 0.5 * 3600);

    // The directed-to-radix priming shows the midpoint of X's directed and radix places.
    s.PrimeComposer(2, engine::JU, 1);
    EXPECT_EQ(wheel.readout->DirectedFirstFactor(), engine::JU);
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUraVR, 2));
    const Item& cross = *GlyphItem(w(), SetUraVR, 2);
    const double mid = ShorterMidpoint(pos(2, engine::JU), pos(0, engine::JU));
    EXPECT_LT(Apart(LongitudeAt({cross.centre().x, cross.centre().y}), mid), 0.5 * 3600);
}

TEST_F(Composer, ShiftPressOnTheManualPointKeepsTheBoxAsAUserPoint) {
    main().handBack().wheel().formulaRow->FormulaEnter(QStringLiteral("SUr/MOr"));
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetManual, 0));
    QTest::mouseClick(picture, Qt::LeftButton, Qt::ShiftModifier, On(SetManual, 0));
    auto& f = link->formulaState;
    EXPECT_EQ(f.UserPointFormulas[0], QStringLiteral("SUr/MOr"));
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetO, 0));
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetManual, 0));
    EXPECT_LT(Apart(f.UserPointPositions[0], ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO))), 2);
    // Slots 0..7 take turns; an empty box keeps nothing.
    for (int n = 1; n <= 8; ++n) {
        link->formulaView.txtFormula = QStringLiteral("MAr/JUr");
        GlyphPress(composer->context(), composer->actions(), SetManual, 0, kButtonLeft, kShiftKey);
    }
    EXPECT_EQ(f.UserPointFormulas[0], QStringLiteral("MAr/JUr"));
    EXPECT_EQ(f.UserPointCursor, 1);
    link->formulaView.txtFormula = QStringLiteral("  ");
    GlyphPress(composer->context(), composer->actions(), SetManual, 0, kButtonLeft, kShiftKey);
    EXPECT_EQ(f.UserPointCursor, 1);
    EXPECT_EQ(f.UserPointFormulas[8], QString());
}

TEST_F(Composer, ClicksAndDoubleClicksReachTheirHooks) {
    std::vector<QString> clicks;
    QObject listening;   // the test's connections end with it
    QObject::connect(picture, &ChartPicture::controlClicked, &listening,
                     [&](const ControlMouse& m) { clicks.push_back(m.control + QString::number(m.index)); });
    // The double-click owner (the focus) hands sign images to the composer, as the window wires it.
    struct Recorder : WindowComposerActions {
        using WindowComposerActions::WindowComposerActions;
        std::vector<QString> degrees;
        void DegreeEnter(const QString& text) override { degrees.push_back(text); }
    } recorder(main(), *picture, *link);
    ActionsInPlace inPlace(composer, recorder);
    const auto& degrees = recorder.degrees;

    // A press that starts no drag (Ctrl with the right button circles a radix glyph)
    // and its release on the same glyph make a click.
    QTest::mouseClick(picture, Qt::RightButton, Qt::ControlModifier, On(SetR, engine::MA));
    EXPECT_EQ(clicks, std::vector<QString>{QStringLiteral("imgStarR8")});
    EXPECT_FALSE(picture->Dragging());

    main().handBack().wheel().formulaRow->FormulaEnter(QStringLiteral("SUr/MOr"));
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetManual, 0));
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, OnControl(QStringLiteral("imgZodiac"), 4));
    EXPECT_EQ(degrees, std::vector<QString>{QStringLiteral("120")});
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetManual, 0));
    // A fixed mark takes no double-click.
    composer->ZodiacDblClick(15);
    EXPECT_EQ(degrees.size(), 1u);
}

// A widget elsewhere in the window that takes our drops in its own dropEvent.
class DropProbe : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::optional<ControlRef> dropped;
protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (ReadControlDrag(e->mimeData())) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override { dropped = ReadControlDrag(e->mimeData()); }
};

TEST_F(Composer, ReleaseOverAnotherWidgetDeliversThePayloadThere) {
    auto* probe = new DropProbe(&main());
    probe->setGeometry(2, main().height() - 30, 120, 24);
    probe->setAcceptDrops(true);
    probe->show();
    probe->raise();
    QApplication::processEvents();
    const QPoint over = picture->mapFromGlobal(probe->mapToGlobal(QPoint(20, 10)));
    DragTo(SetR, engine::SU, over);
    ASSERT_TRUE(probe->dropped.has_value());
    EXPECT_EQ(*probe->dropped, GlyphRef(main().objectName(), SetR, int(engine::SU)));
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetUra, 0));
}

// A picture marker dragged out of the wheel carries its factors, so that a dial
// rebuilds the same marker: A and B of the midpoint, A, B and C of the picture.
TEST_F(Composer, APictureMarkersDragCarriesItsFactors) {
    auto* probe = new DropProbe(&main());
    probe->setGeometry(2, main().height() - 30, 120, 24);
    probe->setAcceptDrops(true);
    probe->show();
    probe->raise();
    QApplication::processEvents();
    const QPoint over = picture->mapFromGlobal(probe->mapToGlobal(QPoint(20, 10)));
    Drag(SetR, engine::SU, SetR, engine::MO);
    Drag(SetR, engine::JU, SetR, engine::MA, Qt::LeftButton, Qt::ShiftModifier);
    const struct { int marker; QStringList cells; } cases[] = {
        {0, {QString::number(engine::SU), QString::number(engine::MO)}},
        {1, {QString::number(engine::SU), QString::number(engine::MO), QString::number(engine::MA)}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, c.marker)) << c.marker;
        probe->dropped.reset();
        DragTo(SetUra, c.marker, over);
        ASSERT_TRUE(probe->dropped.has_value()) << c.marker;
        EXPECT_EQ(probe->dropped->control, QStringLiteral("imgStarUra")) << c.marker;
        EXPECT_EQ(probe->dropped->index, c.marker);
        EXPECT_EQ(probe->dropped->kind, shellui::DragKind::Factors) << c.marker;
        EXPECT_EQ(probe->dropped->cells, c.cells) << c.marker;
    }
}

// A cross-ring midpoint dragged out of the wheel carries its pair (the dragged
// factor first), so that the personal formulas window's note names it.
TEST_F(Composer, ACrossMidpointsDragCarriesItsPair) {
    auto* probe = new DropProbe(&main());
    probe->setGeometry(2, main().height() - 30, 120, 24);
    probe->setAcceptDrops(true);
    probe->show();
    probe->raise();
    QApplication::processEvents();
    const QPoint over = picture->mapFromGlobal(probe->mapToGlobal(QPoint(20, 10)));
    const struct { int fromSet, from, toSet, to, glyph; } cases[] = {
        {SetT, engine::SU, SetR, engine::MO, 0},   // transit onto radix
        {SetT, engine::MA, SetV, engine::SA, 1},   // transit onto directed
        {SetV, engine::VE, SetR, engine::MO, 2},   // directed onto radix
    };
    for (const auto& c : cases) {
        Drag(c.fromSet, c.from, c.toSet, c.to);
        ASSERT_TRUE(GlyphShown(main().view(), w(), SetUraVR, c.glyph)) << c.glyph;
        probe->dropped.reset();
        DragTo(SetUraVR, c.glyph, over);
        ASSERT_TRUE(probe->dropped.has_value()) << c.glyph;
        EXPECT_EQ(probe->dropped->control, QStringLiteral("imgStarUraVR")) << c.glyph;
        EXPECT_EQ(probe->dropped->index, c.glyph);
        EXPECT_EQ(probe->dropped->kind, shellui::DragKind::Factors) << c.glyph;
        EXPECT_EQ(probe->dropped->cells, (QStringList{QString::number(c.from), QString::number(c.to)})) << c.glyph;
    }
}

TEST_F(Composer, AGlyphOfAnotherWindowNeverComposes) {
    // A second chart picture in a window of another name, with the same glyphs.
    QWidget other;
    other.setObjectName(QStringLiteral("frmDialHarmonic1"));
    engine::ChartView otherView = main().view();
    auto* otherPicture = new ChartPicture(main().state(), otherView, &other);
    otherPicture->wheelState() = w();
    other.setGeometry(main().geometry().right() + 50, 0, 500, 500);
    otherPicture->setGeometry(0, 0, 500, 500);
    other.show();
    QApplication::processEvents();
    const Item& sun = *GlyphItem(otherPicture->wheelState(), SetR, engine::SU);
    const QPoint from = otherPicture->FromPicture(QPointF(sun.centre().x, sun.centre().y)).toPoint();
    const QPoint onto = otherPicture->mapFromGlobal(picture->mapToGlobal(On(SetR, engine::MO)));
    // The other picture has no composer of its own: its press starts the drag as one would.
    QObject::connect(otherPicture, &ChartPicture::controlPressed, otherPicture,
                     [otherPicture](const ControlMouse& m) { otherPicture->BeginDrag(otherPicture->RefOf(m)); });
    // The drop does reach this window's picture, from that window's glyph.
    std::vector<ControlRef> arrived;
    QObject listening;   // the test's connection ends with it
    QObject::connect(picture, &ChartPicture::controlDropped, &listening,
                     [&arrived](const ControlMouse&, const ControlRef& s) { arrived.push_back(s); });
    QTest::mousePress(otherPicture, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseRelease(otherPicture, Qt::LeftButton, Qt::NoModifier, onto);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0], GlyphRef(other.objectName(), SetR, int(engine::SU)));
    EXPECT_EQ(composer->press().FormulaPointFactors[0][0], (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetUra, 0));

    // Nor does a user point of that window dropped onto a factor here.
    link->formulaState.UserPointFormulas[0] = QStringLiteral("SUr/JUr");
    link->formulaView.txtFormula = QStringLiteral("MAr");
    QMimeData* data = MakeControlDrag({other.objectName(), QStringLiteral("imgStarO"), 0});
    const QPoint moon = On(SetR, engine::MO);
    QDropEvent drop(moon, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &drop);
    delete data;
    EXPECT_EQ(box(), QStringLiteral("MAr"));
}


// ---------------------------------------------------------------- season, free-style, toolbar and list drops

TEST_F(Composer, SunPairOnACardinalLabelShowsTheSeasonChartOfTheTransitYear) {
    shellui::AttachChartMoments(main());
    Drag(SetR, engine::SU, SetR, engine::MO);
    DragTo(SetR, engine::JU, OnControl(QStringLiteral("lblAxis"), 1));
    // The June solstice of 2021 fell on 21 June at 03:32 UT, 10:32 in Bangkok; the
    // transit Sun then stands at 90 degrees.
    EXPECT_EQ(main().panel().dtPicker[1]->value(), QDate(2021, 6, 21));
    EXPECT_LT(Apart(pos(1, engine::SU), 90 * 3600), 60);
}

class FreestyleDrops : public Composer {
protected:
    void SetUp() override {
        Composer::SetUp();
        points = main().part<wheel::FreestylePoints>();
        ASSERT_NE(points, nullptr);
    }
    // A bare point of the picture at a longitude and distance from the centre, as
    // the widget point the mouse can reach and the picture point it stands for.
    std::pair<QPoint, QPointF> Bare(double degrees, double radius) {
        const double a = degrees * M_PI / 180;
        const QPoint widget = picture->FromPicture({250 - radius * std::sin(a), 250 - radius * std::cos(a)}).toPoint();
        const QPointF at = picture->ToPicture(widget);
        EXPECT_FALSE(picture->ControlAt(at).has_value()) << degrees << " " << radius;
        return {widget, at};
    }
    // Glyph i shown at a picture point, in its group colour.
    void Stand(int i, QPointF at) {
        WheelContext c = picture->context();
        SetGlyphShown(c.view, c.w, SetFreestyle, i, true);
        CentreItem(*GlyphItem(w(), SetFreestyle, i), Pt{at.x(), at.y()});
        points->SetGroupColour(i);
    }
    QLabel* readout() { return main().part<wheel::DialControls>()->lblAngleO2; }
    static QString DegMin(double seconds) {
        const long s = std::lround(seconds);
        return QStringLiteral("%1:%2").arg(s / 3600).arg(s % 3600 / 60, 2, 10, QLatin1Char('0'));
    }
    FreestylePoints* points = nullptr;
};

TEST_F(FreestyleDrops, AGlyphDraggedOntoTheWheelTakesTheAngleAndDistanceThere) {
    const auto [fromWidget, from] = Bare(30, 70);
    const auto [toWidget, to] = Bare(100, 90);
    Stand(0, from);
    const double angle = LongitudeAt(to);
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, fromWidget);
    QTest::mouseMove(picture, toWidget);
    // While carried, lblAngleO(2) reads the angle under the pointer.
    EXPECT_TRUE(readout()->isVisible());
    EXPECT_EQ(readout()->text(), DegMin(angle));
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, toWidget);

    const Item& glyph = *GlyphItem(w(), SetFreestyle, 0);
    EXPECT_NEAR(glyph.centre().x, to.x(), 1e-6);
    EXPECT_NEAR(glyph.centre().y, to.y(), 1e-6);
    EXPECT_LT(Apart(points->state.FreestyleValues[0], angle), 2);
    EXPECT_NEAR(w().FreestyleRadius[0], std::hypot(to.x() - 250, to.y() - 250), 1);
    EXPECT_EQ(glyph.colour, colour::Red);
    EXPECT_FALSE(readout()->isVisible());

    // Past the right margin with an empty box the glyph parks at once, grey; the
    // release elsewhere drops nothing.
    const QPoint margin = picture->FromPicture({495, 350}).toPoint();
    const QPointF parkedAt = picture->ToPicture(margin);
    ASSERT_GT(parkedAt.x(), 485);
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, toWidget);
    QTest::mouseMove(picture, margin);
    EXPECT_FALSE(picture->Dragging());
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, fromWidget);
    EXPECT_TRUE(points->Parked(0));
    EXPECT_NEAR(GlyphItem(w(), SetFreestyle, 0)->centre().x, parkedAt.x(), 1e-6);
    EXPECT_EQ(GlyphItem(w(), SetFreestyle, 0)->colour, colour::LightGrey);
}

TEST_F(FreestyleDrops, AGlyphWithAFormulaGoesToItsValueAtTheDroppedDistance) {
    const auto [fromWidget, from] = Bare(30, 70);
    const auto [toWidget, to] = Bare(100, 90);
    Stand(4, from);
    points->SetBoxText(4, QStringLiteral("  SUr "));
    // Over the right margin a point with a formula is not parked.
    const QPoint margin = picture->FromPicture({495, 350}).toPoint();
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, fromWidget);
    QTest::mouseMove(picture, margin);
    EXPECT_TRUE(picture->Dragging());
    QTest::mouseMove(picture, toWidget);
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, toWidget);

    EXPECT_EQ(points->BoxText(4), QStringLiteral("SUr"));
    EXPECT_LT(Apart(points->state.FreestyleValues[4], pos(0, engine::SU)), 1);
    const Item& glyph = *GlyphItem(w(), SetFreestyle, 4);
    const QPointF centre(glyph.centre().x, glyph.centre().y);
    EXPECT_LT(Apart(LongitudeAt(centre), pos(0, engine::SU)), 0.5 * 3600);
    EXPECT_NEAR(std::hypot(centre.x() - 250, centre.y() - 250), std::hypot(to.x() - 250, to.y() - 250), 1.5);
    EXPECT_EQ(glyph.colour, colour::Red);
}

TEST_F(FreestyleDrops, OneFreestylePointOntoAnotherComposesFromTheDraggedPointsText) {
    points->SetBoxText(2, QStringLiteral("120:30"));
    points->SetBoxText(11, QStringLiteral("200:00"));
    for (int i : {2, 11}) {
        points->SetGroupColour(i);
        int key = 13;
        points->txtFreeStyle_KeyPress(i, key);
    }
    Drag(SetFreestyle, 2, SetFreestyle, 11);
    // [target]/[dragged]; the box is evaluated: the midpoint of 200:00 and 120:30.
    EXPECT_EQ(points->BoxText(17), QStringLiteral("[200:00]/[120:30]"));
    EXPECT_EQ(points->state.FreestyleValues[17], 160 * 3600 + 15 * 60);
}

// The window as the program starts it, with the hit list and its relations toolbar.
using ComposerWithHitList = Composer;

TEST_F(ComposerWithHitList, AUserPointDroppedOnToolbar14ComposesItsFormulaOnTheWheel) {
    searchui::RelationsView* toolbar = main().part<searchui::RelationsView>();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->isVisible());
    link->formulaState.UserPointFormulas[0] = QStringLiteral("SUr/MOr");
    ShowPoint(0, Angle(std::lround(ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO)))));
    // The drop as the toolbar receives it (the picture hands a release over another
    // widget on as a drop event: ReleaseOverAnotherWidgetDeliversThePayloadThere).
    auto dropOnToolbar = [&](const ControlRef& source) {
        std::unique_ptr<QMimeData> data(MakeControlDrag(source));
        const QPoint at(4, toolbar->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(toolbar, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(toolbar, &drop);
    };
    // A factor glyph is no formula, nor is a user point of another window.
    dropOnToolbar(GlyphRef(main().objectName(), SetR, int(engine::JU)));
    dropOnToolbar({QStringLiteral("frmDialHarmonic1"), QStringLiteral("imgStarO"), 0});
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetUra, 0));
    dropOnToolbar(GlyphRef(main().objectName(), SetO, 0));
    EXPECT_EQ(composer->press().FormulaPointFactors[0][0], (std::array<int, 3>{engine::SU, engine::MO, 0}));
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetUra, 0));
    const Item& glyph = *GlyphItem(w(), SetUra, 0);
    EXPECT_LT(Apart(LongitudeAt({glyph.centre().x, glyph.centre().y}),
                    ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO))), 0.5 * 3600);
}

TEST_F(FreestyleDrops, TheFormulaSetListRightDraggedOntoABlueGlyphLoadsTheBlueGroup) {
    store::FormulaSetRecord set;
    set.FName = QStringLiteral("ชุดลาก");
    set.F[0] = QStringLiteral("SUr/MOr");
    set.F[2] = QStringLiteral("45:00");
    ASSERT_GT(store::WriteFormulaSet(set, 0, false), 0);
    FormulaSetList* sets = main().part<wheel::FormulaSetList>();
    ASSERT_NE(sets, nullptr);
    sets->ShowPage();
    sets->ListManualFormulas(0);
    QTreeWidget* list = sets->lvwFormulaCat;
    ASSERT_TRUE(list->isVisible());
    QTreeWidgetItem* row = nullptr;
    for (int k = 0; k < list->topLevelItemCount(); ++k)
        if (list->topLevelItem(k)->text(2) == set.FName) row = list->topLevelItem(k);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(row).center());
    ASSERT_EQ(sets->PendingDialFormula, set.FName);

    const auto [onto, at] = Bare(200, 80);
    Stand(12, at);
    const QPoint target = list->viewport()->mapFromGlobal(picture->mapToGlobal(onto));
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, list->visualItemRect(row).center());
    QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, target);
    EXPECT_EQ(points->BoxText(9), QStringLiteral("SUr/MOr"));
    EXPECT_EQ(points->BoxText(11), QStringLiteral("45:00"));
    EXPECT_TRUE(points->BoxText(0).isEmpty());
    EXPECT_EQ(points->state.FreestyleValues[11], 45 * 3600);
}


// The free-style points take what a drag from another window carries in its payload:
// the atlas's place text (evaluated as the place's local ascendant or meridian), a
// dial point's formula text, a formula set by the name the list's drag carries.
TEST_F(FreestyleDrops, DropsFromOtherWindowsEnterThePayloadsText) {
    const auto [onto, at] = Bare(200, 80);
    // Glyph 5 stands under the drop (an entered box moves it to its value).
    auto dropOnto = [&, onto = onto, at = at](const ControlRef& source) {
        Stand(5, at);
        const auto hit = picture->ControlAt(picture->ToPicture(onto));
        ASSERT_TRUE(hit && hit->set == SetFreestyle && hit->index == 5);
        ASSERT_TRUE(shellui::DeliverControlDrop(picture, source, picture->mapToGlobal(onto), Qt::LeftButton,
                                                Qt::NoModifier));
    };

    // The atlas after a row is chosen there (the world atlas's Boston, 42N22 71W04).
    if (!shellui::ToolWindows().IsRegistered(QStringLiteral("frmAtlas")))
        shellui::RegisterAtlasToolWindows(shellui::ToolWindows());
    QTest::keyClick(main().cboPlace[1], Qt::Key_Z, Qt::ControlModifier);
    auto* atlas = shellui::ToolWindows().WindowAs<shellui::frmAtlas>(QStringLiteral("frmAtlas"));
    ASSERT_NE(atlas, nullptr);
    atlas->cboDbAtlas->setCurrentIndex(1);
    atlas->cboDbAtlas_Click();
    testsupport::WindowDriver drive(atlas);
    drive.type(QStringLiteral("txtCity"), QStringLiteral("Bo"), false);
    drive.click(QStringLiteral("cmdSearch"));
    QTreeWidgetItem* boston = nullptr;
    for (int k = 0; k < atlas->lvwAtlas->topLevelItemCount(); ++k)
        if (atlas->lvwAtlas->topLevelItem(k)->text(shellui::colCity) == QLatin1String("Boston"))
            boston = atlas->lvwAtlas->topLevelItem(k);
    ASSERT_NE(boston, nullptr);
    atlas->lvwAtlas->scrollToItem(boston);
    QTest::mouseClick(atlas->lvwAtlas->viewport(), Qt::LeftButton, {}, atlas->lvwAtlas->visualItemRect(boston).center());

    ControlRef harmonic{QStringLiteral("frmDialHarmonic"), QStringLiteral("imgStarFreestyle"), 4};
    harmonic.instance = 2;
    harmonic.kind = shellui::DragKind::FormulaText;
    harmonic.text = QStringLiteral("101:30");
    ControlRef doubleDial = harmonic;
    doubleDial.window = QStringLiteral("frmDoubleDial");
    doubleDial.instance = 1;
    doubleDial.text = QStringLiteral("[10:00]/[20:00]");
    // The local axes of a place are taken at a fixed reference moment, by the default
    // options 11 January 2005, 16.58138889 h UT (16:34:53):
    // swetest -b11.1.2005 -ut16:34:53 -house-71.0666667,42.3666667,P gives Boston the
    // Ascendant 32.7237418 and the MC 287.4716849 degrees.
    const struct {
        const char* what;
        ControlRef source;
        QString text;
        double value;
    } cases[] = {
        {"atlas, left button", atlas->PlaceDragSource(Qt::LeftButton), QStringLiteral("LA 42N22 71W04 Boston"),
         32.7237418 * 3600},
        {"atlas, right button", atlas->PlaceDragSource(Qt::RightButton), QStringLiteral("LM 42N22 71W04 Boston"),
         287.4716849 * 3600},
        {"harmonic dial 2", harmonic, QStringLiteral("101:30"), 101.5 * 3600},
        {"double dial 1", doubleDial, QStringLiteral("[10:00]/[20:00]"), 15 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        points->SetBoxText(5, QString());
        points->state.FreestyleValues[5] = 0;
        dropOnto(c.source);
        EXPECT_EQ(points->BoxText(5), c.text);
        EXPECT_LT(Apart(points->state.FreestyleValues[5], c.value), 2);
    }

    // The list's drag names its set: the set it carries loads, whichever the list
    // lists now.
    store::FormulaSetRecord carried, listed;
    carried.FName = QStringLiteral("ชุดที่ลากมา");
    carried.F[0] = QStringLiteral("SUr/MOr");
    carried.F[8] = QStringLiteral("30:00");
    listed.FName = QStringLiteral("ชุดในรายการ");
    listed.F[0] = QStringLiteral("MAr");
    ASSERT_GT(store::WriteFormulaSet(carried, 0, false), 0);
    ASSERT_GT(store::WriteFormulaSet(listed, 0, false), 0);
    FormulaSetList* sets = main().part<wheel::FormulaSetList>();
    sets->PendingDialFormula = listed.FName;
    ControlRef list = sets->DragSource();
    EXPECT_EQ(list.text, listed.FName);
    list.text = carried.FName;
    dropOnto(list);   // onto red glyph 5: the red group 0..8
    EXPECT_EQ(points->BoxText(0), QStringLiteral("SUr/MOr"));
    EXPECT_EQ(points->BoxText(8), QStringLiteral("30:00"));
    EXPECT_EQ(points->state.FreestyleValues[8], 30 * 3600);
    EXPECT_TRUE(points->BoxText(9).isEmpty());
}

// A drop whose sender is not one the free-style points know, or that lacks what its
// sender carries, changes no box and no value.
TEST_F(FreestyleDrops, ADropFromAnUnknownSourceChangesNothing) {
    const auto [onto, at] = Bare(200, 80);
    points->SetBoxText(5, QStringLiteral("12:00"));
    int key = 13;
    points->txtFreeStyle_KeyPress(5, key);
    ControlRef memo{QStringLiteral("frmMemo"), QStringLiteral("txtMemo"), -1};
    memo.instance = 1;
    memo.kind = shellui::DragKind::PlaceText;
    memo.text = QStringLiteral("LA 42N22 71W04 Boston");
    ControlRef bareLabel{QStringLiteral("frmAtlas"), QStringLiteral("lblPlace"), -1};   // no place text
    bareLabel.instance = 1;
    ControlRef textless{QStringLiteral("frmDialHarmonic"), QStringLiteral("imgStarFreestyle"), 2};
    textless.instance = 1;
    store::FormulaSetRecord set;
    set.FName = QStringLiteral("ชุดของอีกหน้าต่าง");
    set.F[0] = QStringLiteral("MAr");
    ASSERT_GT(store::WriteFormulaSet(set, 0, false), 0);
    ControlRef otherMain{main().objectName(), QStringLiteral("lvwFormulaCat"), -1};   // another instance's list
    otherMain.instance = 3;
    otherMain.kind = shellui::DragKind::FormulaSet;
    otherMain.text = set.FName;
    const auto texts = [&] {
        QStringList out;
        for (int i = 0; i < formula::kFreestyleSlots; ++i) out << points->BoxText(i);
        return out;
    };
    const QStringList textsBefore = texts();
    const auto valuesBefore = points->state.FreestyleValues;
    for (const ControlRef& source : {memo, bareLabel, textless, otherMain}) {
        SCOPED_TRACE(source.window.toStdString() + " " + source.control.toStdString());
        Stand(5, at);
        const auto hit = picture->ControlAt(picture->ToPicture(onto));
        ASSERT_TRUE(hit && hit->set == SetFreestyle && hit->index == 5);
        shellui::DeliverControlDrop(picture, source, picture->mapToGlobal(onto), Qt::LeftButton, Qt::NoModifier);
        EXPECT_EQ(texts(), textsBefore);
        EXPECT_EQ(points->state.FreestyleValues, valuesBefore);
    }
}

// The main window's free-style point carries its text, or its value as degrees and
// minutes when its box has none, to a widget elsewhere.
TEST_F(FreestyleDrops, AFreestylePointsDragCarriesItsTextOrItsDegrees) {
    auto* probe = new DropProbe(&main());
    probe->setGeometry(2, main().height() - 30, 120, 24);
    probe->setAcceptDrops(true);
    probe->show();
    probe->raise();
    const QPoint over = picture->mapFromGlobal(probe->mapToGlobal(QPoint(20, 10)));
    const auto [from2, at2] = Bare(30, 70);
    const auto [from3, at3] = Bare(120, 70);
    points->SetBoxText(2, QStringLiteral("SUr/MOr"));
    int key = 13;
    points->txtFreeStyle_KeyPress(2, key);
    Stand(2, at2);
    Stand(3, at3);
    points->state.FreestyleValues[3] = 101 * 3600 + 30 * 60;
    const struct { const QPoint from; int index; QString text; } cases[] = {
        {from2, 2, QStringLiteral("SUr/MOr")},
        {from3, 3, QStringLiteral("101:30")},
    };
    for (const auto& c : cases) {
        probe->dropped.reset();
        DragPoints(c.from, over);
        ASSERT_TRUE(probe->dropped.has_value()) << c.index;
        EXPECT_EQ(probe->dropped->window, main().objectName());
        EXPECT_EQ(probe->dropped->control, QStringLiteral("imgStarFreestyle"));
        EXPECT_EQ(probe->dropped->index, c.index);
        EXPECT_EQ(probe->dropped->kind, shellui::DragKind::FormulaText);
        EXPECT_EQ(probe->dropped->text, c.text);
    }
}

TEST_F(Composer, TheDirectedRingsLayoutEmptiesTheResultBox) {
    FormulaBar* bar = main().part<wheel::FormulaBar>();
    ASSERT_NE(bar, nullptr);
    bar->SetResultText(QStringLiteral("คำอธิบายเก่า"));
    ASSERT_EQ(bar->txtResult->toPlainText(), QStringLiteral("คำอธิบายเก่า"));
    // Solar arc (mode 0) lays the directed ring out from the radix one: the old
    // explanation goes.
    ASSERT_EQ(chart().DirectionMode, 0);
    w().FocusPoint = {-1, -1};
    picture->redraw().RedrawChart(2);
    EXPECT_TRUE(bar->txtResult->toPlainText().isEmpty());
}


TEST_F(Composer, ADegreeTypedInTheFormulaBoxIsDegreesAndMinutesAndItsLabelReadsPlainly) {
    testsupport::WindowDriver d(&main());
    // "123.5" is 123 degrees 5 minutes, as "123:05" and "123 05" are.
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("123.5"), false));
    ASSERT_TRUE(d.key(QStringLiteral("txtFormula"), Qt::Key_Return));
    EXPECT_EQ(manual(), 123 * 3600 + 5 * 60);
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtCalculate"))->text(), QStringLiteral("123:05"));
    // The hit list's label box names the manual point in letters of one font: the
    // symbol font only draws the symbols (its stroke letters made "Manual" read
    // with a foreign capital).
    auto* label = d.find<QLineEdit>(QStringLiteral("zavIzidado"), 0);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->text().startsWith(QStringLiteral("Manual")));
    auto familiesDrawing = [](const QString& text, const QFont& font) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList families;
        for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName();
        return families;
    };
    EXPECT_FALSE(familiesDrawing(QStringLiteral("Manual"), label->font()).contains(QStringLiteral("VerirOda")));
    EXPECT_EQ(familiesDrawing(QString(platform::GlyphChar(213)), label->font()), QStringList{QStringLiteral("VerirOda")});
}

}  // namespace

// A directed factor aimed with the right button and dropped with Shift onto a radix
// factor: no arc is applied; the transit year becomes the year of life in which the
// solar arc carries the factor onto the radix one (day and month kept). The year
// from swetest: the first day after birth (17 May 1990, 12:00 at zone 7) on which
// the Sun has travelled the arc from the natal Mars to the radix Jupiter.
TEST_F(Composer, ShiftDropOfAnAimedDirectedFactorFindsTheYearOfTheContact) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    const double arc = Reduce(pos(0, engine::JU) - pos(0, engine::MA));
    ASSERT_LT(arc, 340 * 3600.0) << "the search covers about a year of days";
    const double birthJd = swe_julday(1990, 5, 17, 12 - 7.0, SE_GREG_CAL);
    const double natalSun = enginetest::SwetestLongitude(0, birthJd);
    auto travel = [&](int c) { return Reduce(enginetest::ArcDiff(enginetest::SwetestLongitude(0, birthJd + c), natalSun)); };
    int lo = 0, hi = 360;   // travel(lo) < arc <= travel(hi)
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (travel(mid) >= arc ? hi : lo) = mid;
    }
    const int years = hi - 1;

    const QString arcBox = main().view().txtSolarArc;
    const QPoint a = On(SetV, engine::MA), b = On(SetR, engine::JU);
    QTest::mousePress(picture, Qt::RightButton, Qt::NoModifier, a);
    QTest::mouseMove(picture, (a + b) / 2);
    QTest::mouseMove(picture, b);
    QTest::mouseRelease(picture, Qt::RightButton, Qt::ShiftModifier, b);
    EXPECT_EQ(main().entry().RingDate(1), QDate(1990 + years, 3, 4));
    EXPECT_EQ(main().entry().RingTime(1), kTime);
    EXPECT_EQ(main().view().txtSolarArc, arcBox) << "no aim";
}

// The shortcut menu: "ซ่อนปัจจัย MC,AS,MO" hides MC, AS and MO in every ring and
// shows them again; "ดาวย้ายราศี", greyed before the first ingress search, finds the
// entry into the sign after the last one searched.
TEST_F(Composer, ShortcutMenuTogglesTheAnglesAndStepsTheIngress) {
    shellui::MainMenus* menus = main().part<shellui::MainMenus>();
    ASSERT_NE(menus, nullptr);
    menus->RefreshItems();
    QAction* toggle = menus->Item(QStringLiteral("mnuHide"), 5);
    QAction* next = menus->Item(QStringLiteral("mnuHide"), 3);
    ASSERT_TRUE(toggle && next);
    ASSERT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    const int angles[3] = {engine::MC, engine::AS, engine::MO};
    toggle->trigger();
    for (int set : {int(SetR), int(SetT), int(SetV)})
        for (int f : angles) EXPECT_FALSE(GlyphShown(main().view(), w(), set, f)) << set << " " << f;
    for (int i = 4; i <= 6; ++i) EXPECT_FALSE(GlyphShown(main().view(), w(), SetUraT, i)) << i;
    toggle->trigger();
    for (int set : {int(SetR), int(SetT), int(SetV)})
        for (int f : angles) EXPECT_TRUE(GlyphShown(main().view(), w(), set, f)) << set << " " << f;

    const int sign = (int(pos(1, engine::MA)) / 108000 + 1) % 12;
    DragTo(SetT, engine::MA, OnControl(QStringLiteral("imgZodiac"), sign));
    ASSERT_EQ(main().view().LastIngressArgs, (std::array<int, 2>{sign, int(engine::MA)}));
    EXPECT_EQ(int(pos(1, engine::MA)) / 108000, sign);
    ASSERT_TRUE(next->isEnabled());
    next->trigger();
    EXPECT_EQ(main().view().LastIngressArgs, (std::array<int, 2>{(sign + 1) % 12, int(engine::MA)}));
    EXPECT_EQ(int(pos(1, engine::MA)) / 108000, (sign + 1) % 12);
}

// The options announced before any ring is computed (the start-up loads them before
// its first chart): with DefaultAries on, no ring owes its ayanamsa point yet, so
// nothing is computed ahead of the first chart.
TEST_F(Composer, TheAriesOptionLoadedBeforeTheFirstChartComputesNoRing) {
    shell::ChartSession& session = main().session();
    session.reset();
    session.options().DefaultAries = 1;
    session.state().DefaultAries = 1;
    int rings = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&session, &shell::ChartSession::ringRecomputed, [&rings](int) { ++rings; });
    session.applyOptions();
    QObject::disconnect(counting);
    EXPECT_EQ(rings, 0);
}

// "เปลี่ยน Vx เป็นอยนางศ์" (DefaultAries), set in the options window: the Vertex glyphs
// give their place to the ayanamsa point, the sidereal zodiac's 0 Aries on the
// tropical wheel, at the Lahiri ayanamsa of each ring's own moment, with its own
// label and tip; switched off, the Vertex comes back.
TEST_F(Composer, TheAriesOptionShowsTheAyanamsaPointInPlaceOfTheVertex) {
    // swetest -ay1: birth 17.5.1990 05:00 UT 23°43'33.2", transit 4.3.2021 03:00 UT 24°08'54.2"
    // (its tropical Sun less its sidereal Sun gives the same).
    constexpr double kHalfPixel = 700;   // arc-seconds: half a pixel on the inner ring (radius 152)
    struct Case { int ring; double ayanamsa; const char* label; const char* degree; } cases[] = {
        {0, 23 * 3600 + 43 * 60 + 33.2, "AYr", "23:43:"},
        {1, 24 * 3600 + 8 * 60 + 54.2, "AYt", "24:08:"},
    };
    for (const Case& c : cases) SetGlyphShown(main().view(), w(), SetO, 18 + c.ring, true);
    auto setAries = [this] {
        shellui::MainMenus* menus = main().part<shellui::MainMenus>();
        ASSERT_TRUE(menus);
        menus->Item(QStringLiteral("mnuTool"), 8)->trigger();
        QWidget* options = shellui::ToolWindows().Window(QStringLiteral("frmOption"));
        ASSERT_TRUE(options);
        options->findChild<QAbstractButton*>(QStringLiteral("CheckAries"))->click();
        options->findChild<QAbstractButton*>(QStringLiteral("cmdCommand(3)"))->click();   // OK & Close
        QApplication::processEvents();
    };
    setAries();
    for (const Case& c : cases) {
        const Item& glyph = *GlyphItem(w(), SetO, 18 + c.ring);
        EXPECT_LT(Apart(LongitudeAt({glyph.centre().x, glyph.centre().y}), c.ayanamsa), kHalfPixel) << c.label;
        EXPECT_EQ(glyph.caption, QString::fromLatin1(c.label));
        QTest::mouseMove(picture, On(SetO, 18 + c.ring));
        const QString tip = GlyphItem(w(), SetO, 18 + c.ring)->toolTip;
        EXPECT_TRUE(tip.startsWith(QString::fromLatin1(c.label) + QStringLiteral(" ") + QString::fromLatin1(c.degree)))
            << tip.toStdString();
    }
    setAries();   // off again
    for (const Case& c : cases) {
        const Item& glyph = *GlyphItem(w(), SetO, 18 + c.ring);
        const double vertex = chart().LocalAxes[size_t(c.ring)][5];
        EXPECT_GT(Apart(vertex, c.ayanamsa), 4 * kHalfPixel) << "a chart whose Vertex stands apart";
        EXPECT_LT(Apart(LongitudeAt({glyph.centre().x, glyph.centre().y}), vertex), kHalfPixel) << c.label;
        EXPECT_TRUE(glyph.caption.isEmpty()) << glyph.caption.toStdString();
        QTest::mouseMove(picture, On(SetO, 18 + c.ring));
        const QString tip = GlyphItem(w(), SetO, 18 + c.ring)->toolTip;
        EXPECT_TRUE(tip.startsWith(c.ring == 0 ? QStringLiteral("VXr ") : QStringLiteral("VXt "))) << tip.toStdString();
    }
}
