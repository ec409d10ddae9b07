// The formula row of the main window driven as a user does: formulas typed into
// txtFormula and entered, the Shift and Ctrl presses that cycle the box, drops, the
// special point labels after a redraw and the formula point toolbar. Expected
// positions are worked out here from the chart's own positions, and the glyphs
// checked where x = 250 - r sin(theta), y = 250 - r cos(theta) puts them.
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/steppingcontrols.h"
#include "store/lookups.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;
using engine::Angle;

namespace {

constexpr double kCircle = 1296000;

QPointF Expected(double arcSeconds, double r) {
    const double theta = arcSeconds / 3600.0 * M_PI / 180.0;
    return {250 - r * std::sin(theta), 250 - r * std::cos(theta)};
}
double Reduce(double v) { return std::fmod(std::fmod(v, kCircle) + kCircle, kCircle); }
// The midpoint on the shorter arc, rounded to the arc-second, halves to even.
double Mid(double a, double b) {
    const double d = Reduce(b - a);
    const double m = Reduce(d <= 648000 ? a + d / 2 : a + d / 2 + 648000);
    return std::nearbyint(m);
}

#define EXPECT_AT(item, point, what)                                          \
    do {                                                                      \
        EXPECT_NEAR((item).centre().x, (point).x(), 0.51) << (what) << " x"; \
        EXPECT_NEAR((item).centre().y, (point).y(), 0.51) << (what) << " y"; \
    } while (0)

class FormulaBarTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picture = main().part<wheel::ChartPicture>();
        link = main().part<wheel::MainWheelLink>();
        bar = main().part<wheel::FormulaBar>();
        special = main().part<wheel::SpecialPoints>();
        ASSERT_TRUE(picture && link && bar && special);
        // A transit moment of its own, so that all three rings are drawn.
        main().entry().SetRingMoment(1, QDate(2021, 3, 4), QStringLiteral("10:00:00"));
        main().entry().RingDateChanged(1);
    }
    WheelState& w() { return picture->wheelState(); }
    double pos(int ring, int f) { return main().state().ChartPositions[size_t(ring)][size_t(f)]; }
    Angle manual() { return link->formulaState.ManualPointPosition; }
    const Item& manualGlyph() { return *GlyphItem(w(), SetManual, 0); }
    void Enter(const QString& text) {
        testsupport::WindowDriver d(window.get());
        ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), text, false));
        ASSERT_TRUE(d.key(QStringLiteral("txtFormula"), Qt::Key_Return));
    }
    QString box() { return bar->txtFormula->text(); }
    void Press(Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(bar->txtFormula, Qt::LeftButton, modifiers, bar->txtFormula->rect().center());
    }
    // A control of the main window as its drag names it; a glyph's drag carries its set,
    // as the picture's does.
    ControlRef Ref(const char* control, int index) {
        ControlRef ref{QStringLiteral("divAdudozu"), QString::fromLatin1(control), index};
        for (int set = 0; set < kGlyphSetCount; ++set)
            if (GlyphSetName(set) == ref.control) ref.set = set;
        return ref;
    }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
    FormulaBar* bar = nullptr;
    SpecialPoints* special = nullptr;
};

}  // namespace

TEST_F(FormulaBarTest, TheRowStandsUnderThePictureAndTheResultBoxBetweenThePanels) {
    for (const char* name : {"txtFormula", "lblCalculate", "txtCalculate", "lblManualToolTip", "Toolbar12", "txtResult"})
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    for (int b = 1; b <= 10; ++b) EXPECT_NE(bar->Toolbar12Buttons[size_t(b)], nullptr) << b;
    const QWidget* row = window->findChild<QWidget*>(QStringLiteral("rowFormula"));
    const QPoint under = row->mapTo(window.get(), QPoint(0, 0));
    EXPECT_GE(under.y(), main().picStar->mapTo(window.get(), QPoint(0, main().picStar->height())).y());
    const QWidget* entry = window->findChild<QWidget*>(QStringLiteral("panelEntry"));
    QWidget* person = window->findChild<QWidget*>(QStringLiteral("panelPerson"));
    const int y = bar->txtResult->mapTo(window.get(), QPoint(0, 0)).y();
    EXPECT_GT(y, entry->mapTo(window.get(), QPoint(0, 0)).y());
    // Off the data tab the person panel folds away under the result box.
    ASSERT_NE(main().splitLeft, nullptr);
    EXPECT_LT(main().splitLeft->indexOf(bar->txtResult), main().splitLeft->indexOf(person));
}

// Each shape typed and entered puts the manual point where the formula says, on the
// circle of its rings: radix 120 (plus the ring offset), transit 200, mixed 160.
TEST_F(FormulaBarTest, TypedFormulasOfEachShapePlaceTheManualPoint) {
    const int SU = engine::SU, MO = engine::MO, JU = engine::JU;
    const double r0 = 120 + w().RingRadiusOffset;
    struct Case { const char* text; double value; double radius; } cases[] = {
        {"SUr/MOr", Mid(pos(0, SU), pos(0, MO)), r0},
        {"SUt/MOt", Mid(pos(1, SU), pos(1, MO)), 200},
        {"SUr+MOr-JUr", Reduce(pos(0, SU) + pos(0, MO) - pos(0, JU)), r0},
        {"SUr/MOt", Mid(pos(0, SU), pos(1, MO)), 160},
        {"SUr/MOr//JUr", Mid(Mid(pos(0, SU), pos(0, MO)), pos(0, JU)), r0},
        {"[SUr/MOr]+[30]", Reduce(Mid(pos(0, SU), pos(0, MO)) + 108000), 160},
        {"SUr/MOr+30", Reduce(Mid(pos(0, SU), pos(0, MO)) + 108000), 160},
        {"30", 108000, 160},
        {"12.30", 45000, 160},
    };
    for (const auto& c : cases) {
        Enter(QString::fromLatin1(c.text));
        EXPECT_NEAR(manual(), c.value, 0.51) << c.text;
        EXPECT_TRUE(GlyphShown(main().view(), w(), SetManual, 0)) << c.text;
        EXPECT_AT(manualGlyph(), Expected(c.value, c.radius), c.text);
        // Bracket formulas leave the value box to the other evaluators.
        if (!QString::fromLatin1(c.text).contains(u'[') && !QString::fromLatin1(c.text).endsWith(u"+30")) {
            EXPECT_EQ(bar->txtCalculate->text(), engine::FormatDegMin(manual())) << c.text;
        }
        EXPECT_EQ(bar->lblManualToolTip->text(), link->formulaView.lblManualToolTip) << c.text;
    }
    EXPECT_EQ(box(), QStringLiteral("12.30"));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();

    // A pair's meaning: the two Thai names over the pair's interpretation.
    Enter(QStringLiteral("SUr/MOr"));
    const auto& names = engine::Names().FactorNames[0];
    EXPECT_TRUE(bar->txtResult->toPlainText().startsWith(names[size_t(SU)] + u'/' + names[size_t(MO)]))
        << bar->txtResult->toPlainText().toStdString();

    // An emptied box hides the point.
    Enter(QStringLiteral("   "));
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetManual, 0));
}

TEST_F(FormulaBarTest, ShiftAndCtrlPressesCycleTheBoxAndEvaluate) {
    const int SU = engine::SU, MO = engine::MO, JU = engine::JU;
    Enter(QStringLiteral("SUr/MOr"));
    Press(Qt::ShiftModifier);
    EXPECT_EQ(box(), QStringLiteral("SUr+MOr"));
    EXPECT_NEAR(manual(), Reduce(pos(0, SU) + pos(0, MO)), 0.51);
    Press(Qt::ShiftModifier);
    EXPECT_EQ(box(), QStringLiteral("SUr-MOr"));
    testsupport::WindowDriver(window.get()).doubleClick(QStringLiteral("txtFormula"));
    EXPECT_EQ(box(), QStringLiteral("SUr/MOr")) << "the double-click cycles too";

    Enter(QStringLiteral("SUr+MOr-JUr"));
    Press(Qt::ControlModifier);
    EXPECT_EQ(box(), QStringLiteral("SUr+MOr-JUv"));
    EXPECT_NEAR(manual(), Reduce(pos(0, SU) + pos(0, MO) - pos(2, JU)), 0.51);
    EXPECT_AT(manualGlyph(), Expected(manual(), 160), "mixed rings");
    Press(Qt::ControlModifier);
    EXPECT_EQ(box(), QStringLiteral("SUt+MOt-JUt"));
    EXPECT_AT(manualGlyph(), Expected(Reduce(pos(1, SU) + pos(1, MO) - pos(1, JU)), 200), "transit");
    Press(Qt::ControlModifier);
    EXPECT_EQ(box(), QStringLiteral("SUr+MOr-JUr"));

    // A bracket text neither changes nor evaluates; a plain press does nothing.
    Enter(QStringLiteral("[SUr]+[MOr]"));
    const QString caption = bar->lblCalculate->text();
    link->formulaState.ManualPointPosition = 4711;
    Press(Qt::ShiftModifier);
    EXPECT_EQ(box(), QStringLiteral("[SUr]+[MOr]"));
    EXPECT_EQ(manual(), 4711);
    Press(Qt::NoModifier);
    EXPECT_EQ(bar->lblCalculate->text(), caption);
}

// A text that gives no point shows the evaluator's message and leaves the point,
// its caption and its glyph as they were.
TEST_F(FormulaBarTest, AFailedEvaluationKeepsThePreviousPoint) {
    Enter(QStringLiteral("SUr/MOr"));
    const Angle before = manual();
    const Item glyph = manualGlyph();
    const QString caption = bar->lblCalculate->text(), value = bar->txtCalculate->text();
    const auto factors = link->formulaState.ManualPointFactors;
    for (const char* bad : {"SUx", "SUr/MOq", "SUr-MOr+JUr", "[SUr]+[XXr]"}) {
        asked.clear();
        Enter(QString::fromLatin1(bad));
        EXPECT_EQ(asked.size(), 1) << bad;
        EXPECT_TRUE(asked.value(0).startsWith(QStringLiteral("สมการดาวผิดพลาด !"))) << bad;
        EXPECT_EQ(manual(), before) << bad;
        EXPECT_EQ(link->formulaState.ManualPointFactors, factors) << bad;
        EXPECT_EQ(manualGlyph().left, glyph.left) << bad;
        EXPECT_EQ(manualGlyph().top, glyph.top) << bad;
        EXPECT_TRUE(GlyphShown(main().view(), w(), SetManual, 0)) << bad;
        EXPECT_EQ(bar->lblCalculate->text(), caption) << bad;
        EXPECT_EQ(bar->txtCalculate->text(), value) << bad;
        EXPECT_EQ(box(), QString::fromLatin1(bad)) << "the box keeps the text";
    }
    EXPECT_EQ(asked.value(0), QStringLiteral("สมการดาวผิดพลาด ! XXr"));
}

// A redraw re-evaluates the box (its point follows the new chart) and, while the
// special point layer is on, the nine labels.
TEST_F(FormulaBarTest, RedrawsMoveTheSpecialPointsAndTheBoxPoint) {
    const int SU = engine::SU, JU = engine::JU, MA = engine::MA;
    LayerControls* layers = main().part<wheel::LayerControls>();
    ASSERT_NE(layers, nullptr);
    layers->imgCircle_Click(7);
    const auto labelsAt = [&](const char* when) {
        const struct { int i; double value; } labels[] = {
            {0, Mid(pos(1, SU), pos(1, JU))},
            {1, Mid(pos(1, MA), pos(1, JU))},
            {3, Mid(pos(1, SU), pos(0, SU))},
            {4, Mid(pos(0, SU), pos(2, SU))},
        };
        for (const auto& l : labels) {
            EXPECT_TRUE(GlyphShown(main().view(), w(), SetStarLabel, l.i)) << when << " " << l.i;
            EXPECT_NEAR(link->formulaState.SpecialPointPositions[size_t(l.i)], l.value, 0.51) << when << " " << l.i;
            EXPECT_AT(*GlyphItem(w(), SetStarLabel, l.i), Expected(l.value, 198), when);
        }
    };
    labelsAt("layer on");
    Enter(QStringLiteral("SUt/JUt"));
    main().entry().SetRingMoment(1, QDate(2022, 8, 19), QStringLiteral("16:30:00"));
    main().entry().RingDateChanged(1);
    labelsAt("after the transit redraw");
    EXPECT_NEAR(manual(), Mid(pos(1, SU), pos(1, JU)), 0.51) << "the box's point follows the redraw";
    EXPECT_AT(manualGlyph(), Expected(manual(), 200), "box point");

    // The tool tip of a label: its formula and the position.
    ControlMouse move;
    move.set = SetStarLabel;
    move.index = 0;
    special->lblStarSpacial_MouseMove(move);
    EXPECT_EQ(GlyphItem(w(), SetStarLabel, 0)->toolTip,
              QStringLiteral("SOt/JUt ") + engine::FormatPosTripleThai(Angle(Mid(pos(1, SU), pos(1, JU)))));
    // Right button with Shift hides it until the layer comes on again.
    move.button = Qt::RightButton;
    move.modifiers = Qt::ShiftModifier;
    special->lblStarSpacial_MouseDown(move);
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetStarLabel, 0));

    // A left-button drop of the radix Sun on special point 0 composes and evaluates.
    ControlMouse press;
    press.button = Qt::LeftButton;
    bar->NoteGlyphPress(press);
    ControlMouse target;
    target.set = SetStarLabel;
    target.index = 1;
    special->lblStarSpacial_DragDrop(target, Ref("imgStarR", SU));
    EXPECT_EQ(box(), QStringLiteral("[SUr]/[MAt/JUt]"));
    EXPECT_NEAR(manual(), Mid(pos(0, SU), Mid(pos(1, MA), pos(1, JU))), 0.51);
}

TEST_F(FormulaBarTest, DropsComposeInTheBoxOnTheManualGlyphAndOnTheToolbar) {
    const int SU = engine::SU, MO = engine::MO, JU = engine::JU;
    // A factor glyph of the transit ring dropped on the box holding one term.
    Enter(QStringLiteral("SUr"));
    QMimeData* data = MakeControlDrag({QStringLiteral("divAdudozu"), QStringLiteral("imgStarT"), MO});
    const QPoint at = bar->txtFormula->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar->txtFormula, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the box takes our payload";
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar->txtFormula, &drop);
    EXPECT_EQ(box(), QStringLiteral("SUr/MOt"));
    EXPECT_NEAR(manual(), Mid(pos(0, SU), pos(1, MO)), 0.51) << "evaluated";
    bar->txtFormula_DragDrop({QStringLiteral("frmDialHarmonic1"), QStringLiteral("imgStarT"), JU});
    EXPECT_EQ(box(), QStringLiteral("SUr/MOt")) << "another window's glyph composes nothing";
    bar->txtFormula_DragDrop(Ref("imgStarT", JU));
    EXPECT_EQ(box(), QStringLiteral("SUr+MOt-JUt"));
    delete data;

    // The radix Sun on the manual glyph: formula star 1 at the midpoint with the box's formula.
    Enter(QStringLiteral("MOt/JUt"));
    ControlMouse press;
    press.button = Qt::LeftButton;
    bar->NoteGlyphPress(press);
    bar->imgStarManual_DragDrop(ControlMouse{}, Ref("imgStarR", SU));
    EXPECT_EQ(link->formulaState.FormulaStarTexts[1], QStringLiteral("[MOt/JUt]/[SUr]"));
    EXPECT_NEAR(link->formulaState.FormulaStarValues[1], Mid(Mid(pos(1, MO), pos(1, JU)), pos(0, SU)), 0.51);
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetSpacial, 1));

    // The manual glyph dropped on the toolbar: the box's formula becomes user point 0,
    // on the middle circle, whether or not the user point layer is on.
    Enter(QStringLiteral("SUr/JUr"));
    special->Toolbar12_DragDrop(Ref("imgStarManual", 0));
    EXPECT_EQ(link->formulaState.UserPointFormulas[0], QStringLiteral("SUr/JUr"));
    EXPECT_EQ(link->formulaState.UserPointCursor, 1);
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetO, 0));
    EXPECT_AT(*GlyphItem(w(), SetO, 0), Expected(Mid(pos(0, SU), pos(0, JU)), 160), "new user point");
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetManual, 0)) << "the dragged glyph goes";
}

TEST_F(FormulaBarTest, ToolbarButtonsSwitchUserPointsAndTheSteppingGroup) {
    const int SU = engine::SU, MO = engine::MO;
    auto& st = link->formulaState;
    st.UserPointFormulas[2] = QStringLiteral("SUr/MOr");
    st.UserPointKinds[2] = 1;
    st.UserPointRings[2] = 0;
    bar->Toolbar12Buttons[7]->trigger();
    EXPECT_TRUE(w().UserPointLayer);
    EXPECT_TRUE(bar->Toolbar12Buttons[7]->isChecked());
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetO, 2));
    EXPECT_AT(*GlyphItem(w(), SetO, 2), Expected(Mid(pos(0, SU), pos(0, MO)), 120 + w().RingRadiusOffset), "user 2");
    bar->Toolbar12Buttons[7]->trigger();
    EXPECT_FALSE(w().UserPointLayer);
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetO, 2));

    st.UserPointFormulas[9] = QStringLiteral("ชุดหนึ่ง");
    special->Toolbar12_MouseMove();
    EXPECT_EQ(bar->Toolbar12Buttons[7]->toolTip(), QStringLiteral("เปิด-ปิด ชุดหนึ่ง"));

    // The stepping group: the hour button runs the automatic step by the hour label,
    // the clock button stops it and runs the live clock.
    shellui::SteppingControls& stepping = main().panel().Stepping();
    bar->Toolbar12Buttons[2]->trigger();
    EXPECT_TRUE(stepping.Timer1[0]->isActive());
    EXPECT_EQ(stepping.AutoStepUnit, shell::StepLabelHour);
    EXPECT_FALSE(stepping.imgAutoTime->isHidden());
    bar->Toolbar12Buttons[6]->trigger();
    EXPECT_FALSE(bar->Toolbar12Buttons[2]->isChecked()) << "one button of the group at a time";
    EXPECT_FALSE(stepping.Timer1[0]->isActive());
    EXPECT_TRUE(stepping.Timer1[2]->isActive());
    bar->Toolbar12Buttons[6]->trigger();
    EXPECT_FALSE(stepping.Timer1[2]->isActive());
    EXPECT_TRUE(stepping.imgAutoTime->isHidden());
}

// The degree box's Enter from the hand-back: the typed degree becomes the manual
// point on the small circle, with its Sabian symbol as the result.
TEST_F(FormulaBarTest, DegreeEnterPlacesTheTypedLongitude) {
    main().handBack().wheel().formulaRow->DegreeEnter(QStringLiteral("45.30"));
    EXPECT_EQ(manual(), 163800);
    EXPECT_EQ(link->formulaState.ManualPointFactors[0], 23);
    EXPECT_AT(manualGlyph(), Expected(163800, 124), "typed degree");
    EXPECT_EQ(bar->lblManualToolTip->text(), QStringLiteral("Manual ") + engine::FormatPosTriple(163800));
    EXPECT_EQ(bar->txtResult->toPlainText(), store::LookupSabianSymbol(163799));
    main().handBack().wheel().formulaRow->DegreeEnter(QStringLiteral("12:"));
    EXPECT_EQ(manual(), 163800) << "an unreadable degree changes nothing";
}

// A box that no longer reads is evaluated by the redraw without a message box inside
// it: the message comes once the redraw is over, and the point stays.
TEST_F(FormulaBarTest, ARedrawHoldsTheBoxMessagesUntilItIsOver) {
    Enter(QStringLiteral("SUt/MOt"));
    const Angle before = manual();
    testsupport::WindowDriver(window.get()).type(QStringLiteral("txtFormula"), QStringLiteral("SUx"), false);
    asked.clear();
    main().RedrawChart(1);
    EXPECT_TRUE(asked.isEmpty()) << "no box during the redraw";
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, QStringList{QStringLiteral("สมการดาวผิดพลาด ! SUx")});
    EXPECT_EQ(manual(), before);
    EXPECT_TRUE(GlyphShown(main().view(), w(), SetManual, 0));
}

TEST_F(FormulaBarTest, UserPointStepsAndTheSpecialSet) {
    const int SU = engine::SU, MO = engine::MO;
    auto& st = link->formulaState;
    // The default special set is loaded at start-up; a named one is read by its owner.
    EXPECT_EQ(st.SpecialPointFormulas[9], QStringLiteral("สมการ Spacial"));
    EXPECT_EQ(st.SpecialPointFormulas[0], QStringLiteral("SOt/JUt"));
    QStringList loaded;
    special->LoadFormulaSet = [&loaded](const QString& name) { loaded << name; return true; };
    main().part<wheel::LayerControls>()->imgCircle_DblClick(7);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("สมการ Spacial")});

    // The hit listing of a user point: the request and the pair's names.
    std::vector<formula::HitRequest> requests;
    // The requests go to this list in place of the hit list.
    QObject::disconnect(&main().session(), &shell::ChartSession::hitRequested, nullptr, nullptr);
    QObject listener;
    QObject::connect(&main().session(), &shell::ChartSession::hitRequested, &listener,
                     [&requests](const formula::HitRequest& r) { requests.push_back(r); });
    st.UserPointFormulas[0] = QStringLiteral("SUr/MOr");
    special->ShowUserPointHits(0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, 100);
    EXPECT_EQ(requests[0].a, SU);
    EXPECT_EQ(requests[0].b, MO);
    EXPECT_NEAR(requests[0].degree, Mid(pos(0, SU), pos(0, MO)), 0.51);
    const auto& names = engine::Names().FactorNames[0];
    EXPECT_TRUE(bar->txtResult->toPlainText().startsWith(names[size_t(SU)] + u'/' + names[size_t(MO)]));

    // Shift on the manual glyph: the box's transit formula becomes the next user
    // point, on the outer circle, and the manual point goes.
    st.UserPointCursor = 4;
    Enter(QStringLiteral("SUt/MOt"));
    special->AddManualPointAsUserPoint();
    EXPECT_EQ(st.UserPointFormulas[4], QStringLiteral("SUt/MOt"));
    EXPECT_EQ(st.UserPointRings[4], 2);
    EXPECT_EQ(st.UserPointCursor, 5);
    EXPECT_FALSE(GlyphShown(main().view(), w(), SetManual, 0));
    EXPECT_AT(*GlyphItem(w(), SetO, 4), Expected(Mid(pos(1, SU), pos(1, MO)), 200), "user point 4");

    // A local-axis glyph handed to the box: the axis pair, evaluated.
    bar->SetFormulaFromDragSource(Ref("imgStarO", 14));
    EXPECT_EQ(box(), QStringLiteral("LAt/LMt"));
    EXPECT_EQ(manual(), main().state().LocalAxes[1][0]);
}
