// The formula result points under the mouse, over plain tables: what a drop onto a
// result point composes (formula box, formula star, picture, explanation), what a
// press records and asks of the picture, and what a hover marks.
#include "wheel/pointmouse.h"

#include "engine/nametables.h"

#include "composer_actions.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {

constexpr Angle kDeg = 3600;

// The composer's commands written into a log, in order.
struct LoggedActions : testsupport::NoComposerActions {
    // Both members are references into the Tables that owns this object. The log is therefore
    // shared with the explain action, which keeps calls of both kinds in one sequence.
    QStringList& log;
    const formula::FormulaState& formulas;
    LoggedActions(QStringList& l, const formula::FormulaState& f) : log(l), formulas(f) {}
    void Evaluate(const QString& text) override { log << QStringLiteral("box ") + text; }
    void EvaluateBox() override { log << QStringLiteral("box as it is"); }
    void PlaceFormulaStar(int star, int ring) override {
        // The text is looked up when the star is placed, so the composing code must have stored it
        // in FormulaStarTexts beforehand, or the log would show an older one.
        log << QStringLiteral("star %1 ring %2 ").arg(star).arg(ring) + formulas.FormulaStarTexts[size_t(star)];
    }
    void CalcUserPoint(int slot) override { log << QStringLiteral("user point %1").arg(slot); }
    void DblClickGlyph(int set, int i) override { log << QStringLiteral("dblclick %1 %2").arg(set).arg(i); }
};

// One complete set of state for a single case. The actions hold references to members and the
// Explain lambda holds this, so a Tables must be used where it was built and not copied.
struct Tables {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    formula::FormulaState formulas;
    formula::FormulaView formulaView;
    PressRecord press;
    QStringList log;   // what the actions were asked, in order
    LoggedActions actions{log, formulas};
    PointMouseActions pointActions;
    PointMouseState state;

    Tables() {
        // Radix SU/MO and SU+MO-MA; directed JU/SA and JU+SA-VE; transit ME/VE.
        press.FormulaPointFactors[0][0] = {engine::SU, engine::MO, 0};
        press.FormulaPointFactors[0][1] = {engine::SU, engine::MO, engine::MA};
        press.FormulaPointFactors[0][2] = press.FormulaPointFactors[0][1];
        press.FormulaPointFactors[0][3] = {engine::SU, engine::MO, 0};
        press.FormulaPointFactors[2][0] = {engine::JU, engine::SA, 0};
        press.FormulaPointFactors[2][1] = {engine::JU, engine::SA, engine::VE};
        press.FormulaPointFactors[2][2] = press.FormulaPointFactors[2][1];
        press.FormulaPointFactors[2][3] = {engine::JU, engine::SA, 0};
        press.FormulaPointFactors[1][0] = {engine::ME, engine::VE, 0};
        press.FormulaPointFactors[1][3] = {engine::ME, engine::VE, 0};
        // The cross points have their own pairs, one for each glyph of SetUraVR, in the order
        // transit/radix, transit/directed, directed/radix.
        press.CrossFactors = {{{engine::SU, engine::MO}, {engine::MA, engine::JU}, {engine::VE, engine::SA}}};
        formulas.UserPointFormulas[2] = QStringLiteral("MCr+ASr");
        pointActions.Explain = [this](int set, int n) { log << QStringLiteral("explain %1 %2").arg(set).arg(n); };
    }
    // The last value is the name of this window. A drop compares it with the window the drag came
    // from, and that decides whether the dragged glyph may be composed.
    ComposerContext context() { return {chart, view, w, formulas, formulaView, press, QStringLiteral("divAdudozu")}; }
};

// A glyph of the wheel as its drag names it: the set's array name, the set code, the index.
DropItem GlyphDrag(const QString& window, int set, int index) {
    DropItem d{window, GlyphSetName(set), index};
    // The set code is filled in besides the array name, so the drop can tell the sets apart by
    // number.
    d.set = set;
    return d;
}

TEST(DropOnFormulaPoint, ComposedTextsBySourceAndPress) {
    const QString me = QStringLiteral("divAdudozu");
    // Each case names what is dragged, the press that began it, the target and the single log
    // entry expected. In the composed texts the target comes first and the dragged glyph second. A
    // reflection turns X into A+A-X, which is why the target appears twice there. The numbers
    // after "explain" are the set code and the glyph index, so "explain 3 1" is glyph 1 of SetUra.
    struct Case {
        const char* what;
        DropItem source;
        int button, shift;        // the press that started the drag
        int set, target;          // the result point dropped on
        QString expect;           // the one action asked; empty: none
    } cases[] = {
        {"transit factor onto the radix picture", GlyphDrag(me, SetT, engine::JU), kButtonLeft, 0, SetUra, 1,
         "star 1 ring 0 [SUr+MOr-MAr]/[JUt]"},
        {"the same dragged with the right button: reflection", GlyphDrag(me, SetT, engine::JU), kButtonRight, 0, SetUra, 1,
         "star 0 ring 0 [SUr+MOr-MAr]+[SUr+MOr-MAr]-[JUt]"},
        {"the same with Shift-left: one four-term formula", GlyphDrag(me, SetT, engine::JU), kButtonLeft, kShiftKey, SetUra,
         1, "star 2 ring 0 SUr+MOr-MAr/JUt"},
        {"transit factor onto the directed midpoint: capital T", GlyphDrag(me, SetT, engine::MA), kButtonLeft, 0, SetUraV,
         0, "box JUv+SAv-MAT"},
        {"radix factor onto the transit midpoint", GlyphDrag(me, SetR, engine::PL), kButtonLeft, 0, SetUraT, 0,
         "box MEt+VEt-PLr"},
        {"directed midpoint onto the radix midpoint", GlyphDrag(me, SetUraV, 0), kButtonLeft, 0, SetUra, 0,
         "box SUr/MOr//JUv/SAv"},
        {"directed picture onto the radix picture", GlyphDrag(me, SetUraV, 1), kButtonLeft, 0, SetUra, 1,
         "box [SUr+MOr-MAr]/[JUv+SAv-VEv]"},
        {"radix A/B//C onto the directed A/B//C", GlyphDrag(me, SetUra, 2), kButtonLeft, 0, SetUraV, 2,
         "box [JUv/SAv//VEv]/[SUr/MOr//MAr]"},
        {"local axis onto the radix midpoint", GlyphDrag(me, SetO, 11), kButtonLeft, 0, SetUra, 0,
         "star 2 ring 0 [SUr/MOr]/[LAr]"},
        {"user point dragged with the right button: reflection", GlyphDrag(me, SetO, 2), kButtonRight, 0, SetUra, 0,
         "star 2 ring 0 [SUr/MOr]+[SUr/MOr]-[MCr+ASr]"},
        {"user point with Shift onto the directed picture", GlyphDrag(me, SetO, 2), kButtonLeft, kShiftKey, SetUraV, 1,
         "star 2 ring 2 [JUv+SAv-VEv]+[JUv+SAv-VEv]-[MCr+ASr]"},
        {"transit axis onto the transit midpoint", GlyphDrag(me, SetO, 14), kButtonLeft, 0, SetUraT, 0,
         "star 2 ring 1 [MEt/VEt]/[LMt]"},
        {"a point dropped on itself explains it", GlyphDrag(me, SetUra, 1), kButtonLeft, 0, SetUra, 1, "explain 3 1"},
        {"a factor onto the A/B//C point explains it", GlyphDrag(me, SetR, engine::SA), kButtonLeft, 0, SetUra, 2,
         "explain 3 2"},
        {"a factor onto a progressed point explains it", GlyphDrag(me, SetR, engine::SA), kButtonLeft, 0, SetUraT, 4,
         "explain 5 4"},
        {"a radix point onto a directed point of another kind", GlyphDrag(me, SetUra, 0), kButtonLeft, 0, SetUraV, 1,
         "explain 4 1"},
        {"anything onto a cross point explains it", GlyphDrag(me, SetR, engine::SU), kButtonLeft, 0, SetUraVR, 2,
         "explain 6 2"},
        {"a glyph of another window composes nothing", GlyphDrag(QStringLiteral("frmDialHarmonic"), SetT, engine::JU), kButtonLeft, 0,
         SetUra, 1, "explain 3 1"},
        {"a free-style point changes nothing", GlyphDrag(me, SetFreestyle, 3), kButtonLeft, 0, SetUra, 1, ""},
        // Indices from the dragged control and the target are checked.
        {"a factor index past the table", GlyphDrag(me, SetT, 40), kButtonLeft, 0, SetUra, 1, ""},
        {"a negative factor index onto the midpoint", GlyphDrag(me, SetR, -1), kButtonLeft, 0, SetUra, 0, ""},
        {"a user point index past the table", GlyphDrag(me, SetO, 21), kButtonLeft, 0, SetUra, 0, ""},
        {"a radix glyph index past the set", GlyphDrag(me, SetT, engine::JU), kButtonLeft, 0, SetUra, 3, ""},
        {"a transit glyph index past the set", GlyphDrag(me, SetT, engine::JU), kButtonLeft, 0, SetUraT, 7, ""},
    };
    for (const Case& c : cases) {
        Tables t;
        // A drop carries no button of its own: whether it composes a sum, a reflection or a
        // four-term formula is read from the recorded press that began the drag.
        t.press.PressButton = c.button;
        t.press.PressShift = c.shift;
        DropOnFormulaPoint(t.context(), t.actions, t.pointActions, c.set, c.target, c.source);
        // Comparing the whole log also proves that nothing else was asked. An empty text stands
        // for an empty log, not for one blank entry.
        EXPECT_EQ(t.log, c.expect.isEmpty() ? QStringList() : QStringList{c.expect}) << c.what;
    }
}

TEST(DropOnFormulaPoint, OwnRingFactorOntoTheMidpointContinuesItsPicture) {
    Tables t;
    // The three positions give 10 + 100 - 40 = 70 degrees, the value expected for the finished
    // picture.
    t.chart.ChartPositions[0][engine::SU] = 10 * kDeg;
    t.chart.ChartPositions[0][engine::MO] = 100 * kDeg;
    t.chart.ChartPositions[0][engine::MA] = 40 * kDeg;
    // Row 0 was changed since the midpoint was composed; row 3 keeps the pair.
    t.press.FormulaPointFactors[0][0] = {engine::ME, engine::ME, 0};
    t.view.ComposerState = kRadixDrag;
    DropOnFormulaPoint(t.context(), t.actions, t.pointActions, SetUra, 0,
                       GlyphDrag(QStringLiteral("divAdudozu"), SetR, engine::MA));
    EXPECT_EQ(t.press.FormulaPointFactors[0][1], (std::array<int, 3>{engine::SU, engine::MO, engine::MA}));
    EXPECT_EQ(t.press.FormulaPointStage[0], 1);
    EXPECT_EQ(t.press.DragSourceKind, 3);
    // Row 1 held the same three factors from the start, so this value is what shows that the
    // picture was worked out from the positions.
    EXPECT_EQ(t.formulas.ComposedPointValues[0][1][2], 70 * kDeg) << "SU + MO - MA";
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetUra, 1));
    // The box is evaluated with the text it already has; no new text is passed to the composer.
    EXPECT_EQ(t.log, QStringList{QStringLiteral("box as it is")});

    // The directed ring's own factor: the directed picture, composer state 5.
    Tables d;
    d.chart.ChartPositions[2][engine::JU] = 200 * kDeg;
    d.chart.ChartPositions[2][engine::SA] = 220 * kDeg;
    // Here the sum passes the full circle: 200 + 220 - 5 = 415 degrees, which must be stored as
    // 55.
    d.chart.ChartPositions[2][engine::PL] = 5 * kDeg;
    d.view.ComposerState = kDirectedDrag;
    DropOnFormulaPoint(d.context(), d.actions, d.pointActions, SetUraV, 0,
                       GlyphDrag(QStringLiteral("divAdudozu"), SetV, engine::PL));
    EXPECT_EQ(d.view.ComposerState, kDirectedFormulaGlyph);
    EXPECT_EQ(d.press.FormulaPointFactors[2][1], (std::array<int, 3>{engine::JU, engine::SA, engine::PL}));
    EXPECT_EQ(d.formulas.ComposedPointValues[2][1][2], 415 * kDeg % (360 * kDeg));
}

TEST(PressFormulaPoint, ButtonsShiftsAndWhatTheDragCarries) {
    // The expected outcome for each press. In the circle and label columns -1 means not asked for;
    // otherwise they name the ring, with label 3 standing for the cross points. In the kind and
    // state columns -1 means unchanged. A shift value of 3 is Shift and Ctrl together. A third
    // factor of -1 in dragGlyph marks a pair whose partner is still to come from the drop.
    struct Case {
        const char* what;
        int set, n, button, shift;
        bool drag, hide, aspects;
        int circle, label, kind, state;   // kind / state -1: left as they were (77 / 7)
        std::array<int, 3> dragGlyph;     // {-1..}: left as it was
    } cases[] = {
        {"radix midpoint left: armed for A+B-X", SetUra, 0, kButtonLeft, 0, true, false, false, -1, -1, 3, 3,
         {engine::SU, engine::MO, -1}},
        {"radix picture left: its three factors", SetUra, 1, kButtonLeft, 0, true, false, false, -1, -1, 100, 3,
         {engine::SU, engine::MO, engine::MA}},
        {"radix picture Shift-left: A/B//C shown, no drag", SetUra, 1, kButtonLeft, kShiftKey, false, false, false, -1,
         -1, -1, -1, {-1, -1, -1}},
        {"radix midpoint right: hidden", SetUra, 0, kButtonRight, 0, false, true, false, -1, -1, -1, -1, {-1, -1, -1}},
        {"radix midpoint Ctrl-right: circle", SetUra, 0, kButtonRight, kCtrlKey, false, false, false, 0, -1, -1, -1,
         {-1, -1, -1}},
        {"directed Ctrl-right: circle of the directed ring", SetUraV, 1, kButtonRight, kCtrlKey, false, false, false, 2,
         -1, -1, -1, {-1, -1, -1}},
        {"middle button: aspect lines", SetUraT, 3, kButtonMiddle, 0, false, false, true, -1, -1, -1, -1,
         {-1, -1, -1}},
        {"Shift and Ctrl: aspect lines", SetUraVR, 0, kButtonLeft, 3, false, false, true, -1, -1, -1, -1,
         {-1, -1, -1}},
        {"directed midpoint with Shift: still armed", SetUraV, 0, kButtonLeft, kShiftKey, true, false, false, -1, -1, 5,
         5, {engine::JU, engine::SA, -1}},
        {"transit Shift-right: name label, then dragged", SetUraT, 0, kButtonRight, kShiftKey, true, false, false, -1,
         1, -1, 4, {-1, -1, -1}},
        {"progressed MC", SetUraT, 6, kButtonLeft, 0, true, false, false, -1, -1, 103, 4, {-1, -1, -1}},
        {"progressed ascendant", SetUraT, 4, kButtonLeft, 0, true, false, false, -1, -1, 105, 4, {-1, -1, -1}},
        {"daily arc Shift-right: hidden", SetUraT, 3, kButtonRight, kShiftKey, true, true, false, -1, -1, 104, 4,
         {-1, -1, -1}},
        {"cross transit/radix: its own pair", SetUraVR, 0, kButtonLeft, 0, true, false, false, -1, -1, 200, -1,
         {engine::SU, engine::MO, -1}},
        {"cross transit/directed", SetUraVR, 1, kButtonLeft, 0, true, false, false, -1, -1, 202, -1,
         {engine::MA, engine::JU, -1}},
        {"cross directed/radix", SetUraVR, 2, kButtonLeft, 0, true, false, false, -1, -1, 201, -1,
         {engine::VE, engine::SA, -1}},
        {"cross Ctrl-right: hidden, no circle", SetUraVR, 2, kButtonRight, kCtrlKey, false, true, false, -1, -1, -1, -1,
         {-1, -1, -1}},
        {"cross glyph 1 Shift-right: name label", SetUraVR, 1, kButtonRight, kShiftKey, true, false, false, -1, 3, 202,
         -1, {engine::MA, engine::JU, -1}},
        {"radix glyph past the set", SetUra, 3, kButtonLeft, 0, false, false, false, -1, -1, -1, -1, {-1, -1, -1}},
        {"transit glyph past the set", SetUraT, 7, kButtonLeft, 0, false, false, false, -1, -1, -1, -1, {-1, -1, -1}},
        {"negative glyph", SetUraVR, -1, kButtonLeft, 0, false, false, false, -1, -1, -1, -1, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        Tables t;
        // The starting values 7, 77 and -1 differ from everything a press writes in these cases,
        // so an untouched field can be told from one that was set.
        t.view.ComposerState = 7;
        t.press.DragSourceKind = 77;
        t.press.DragGlyph = {-1, -1, -1};
        // The press changes the records itself but returns the visible work, such as the drag, the
        // hiding, the aspect lines or the circle, as requests for the caller to carry out.
        const PointPressOutcome out =
            PressFormulaPoint(t.context(), t.actions, t.pointActions, t.state, c.set, c.n, c.button, c.shift);
        EXPECT_EQ(out.startDrag, c.drag) << c.what;
        EXPECT_EQ(out.hide, c.hide) << c.what;
        EXPECT_EQ(out.aspectLines, c.aspects) << c.what;
        EXPECT_EQ(out.circleColour, c.circle) << c.what;
        EXPECT_EQ(out.nameLabel, c.label) << c.what;
        EXPECT_EQ(t.press.DragSourceKind, c.kind < 0 ? 77 : c.kind) << c.what;
        EXPECT_EQ(t.view.ComposerState, c.state < 0 ? 7 : c.state) << c.what;
        EXPECT_EQ(t.press.DragGlyph, c.dragGlyph) << c.what;
    }
}

TEST(PressFormulaPoint, RecordsRowsStagesAndLabels) {
    // A right press on the radix picture hides it and clears the picture's and the
    // midpoint's factors.
    Tables t;
    PressFormulaPoint(t.context(), t.actions, t.pointActions, t.state, SetUra, 1, kButtonRight, 0);
    // The midpoint's row is cleared along with the picture's although glyph 1 was pressed, because
    // the picture is built on that pair.
    EXPECT_EQ(t.press.FormulaPointFactors[0][0], (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(t.press.FormulaPointFactors[0][1], (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(t.press.FormulaPointFactors[0][2][2], engine::MA) << "row 2 goes only with glyph 2";
    EXPECT_EQ(t.state.PressedFormulaPoint[0], 1);

    // The midpoint press takes its pair back from row 3 and arms the picture row.
    Tables m;
    // Puts a foreign pair in row 0, so that finding SU and MO there afterwards can only come from
    // row 3.
    m.press.FormulaPointFactors[0][0] = {engine::PL, engine::NE, 0};
    PressFormulaPoint(m.context(), m.actions, m.pointActions, m.state, SetUra, 0, kButtonLeft, 0);
    EXPECT_EQ(m.press.FormulaPointFactors[0][0], (std::array<int, 3>{engine::SU, engine::MO, 0}));
    EXPECT_EQ(m.press.FormulaPointFactors[0][1][0], engine::SU);
    // Stage 1 together with the pair in row 1 leaves the picture waiting for its third factor,
    // which the drop supplies.
    EXPECT_EQ(m.press.FormulaPointStage[0], 1);
    EXPECT_EQ(m.press.PressOffRadix, 0);
    EXPECT_TRUE(m.press.GlyphTabPending);

    // Shift-right shows the name label: the tool tip's formula, under the glyph.
    Tables l;
    Item& glyph = *GlyphItem(l.w, SetUraV, 1);
    // The tool tip is the formula, a space and the position. The label keeps the part before the
    // position, here "abc".
    glyph.toolTip = QStringLiteral("abc 12:34:56");
    glyph.left = 100;
    glyph.top = 50;
    PressFormulaPoint(l.context(), l.actions, l.pointActions, l.state, SetUraV, 1, kButtonRight, kShiftKey);
    EXPECT_TRUE(l.view.lblShowStarUraV[1]);
    const Item& label = l.state.NameLabels[2][1];
    EXPECT_EQ(label.caption, QStringLiteral("abc"));
    EXPECT_EQ(label.left, 100);
    // The label takes the glyph's left edge and sits 11 units below its top: 50 + 11 = 61.
    EXPECT_EQ(label.top, 61);
}

TEST(PressFormulaPoint, CtrlLeftKeepsTheRadixPointAsTheNextUserPoint) {
    Tables t;
    // Starts the cursor at the last slot it uses, so that storing one point also tests the wrap
    // back to 0.
    t.formulas.UserPointCursor = 7;
    PressFormulaPoint(t.context(), t.actions, t.pointActions, t.state, SetUra, 1, kButtonLeft, kCtrlKey);
    EXPECT_EQ(t.formulaView.txtFormula, QStringLiteral("SUr+MOr-MAr"));
    EXPECT_EQ(t.formulas.UserPointFormulas[7], QStringLiteral("SUr+MOr-MAr"));
    EXPECT_EQ(t.formulas.UserPointKinds[7], 1);
    EXPECT_EQ(t.formulas.UserPointRings[7], 0);
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetO, 7));
    EXPECT_EQ(t.formulas.UserPointCursor, 0) << "the ninth point replaces the first";
    // The formula is written straight into the box and the user point tables. The composer is
    // asked only to calculate slot 7, not to evaluate the text.
    EXPECT_EQ(t.log, QStringList{QStringLiteral("user point 7")});
    // Glyph 2 keeps the box as it is; an empty box makes no user point.
    t.formulaView.txtFormula.clear();
    PressFormulaPoint(t.context(), t.actions, t.pointActions, t.state, SetUra, 2, kButtonLeft, kCtrlKey);
    EXPECT_EQ(t.formulas.UserPointCursor, 0);
}

TEST(HoverFormulaPoint, MarksTheFactorsAndDrawsThePicture) {
    Tables t;
    for (int f : {engine::SU, engine::MO, engine::MA}) {
        Item& g = *GlyphItem(t.w, SetR, f);
        // Each glyph gets a place derived from its factor number, so a marker's position shows
        // which factor it was put on.
        g.left = 10 * f;
        g.top = 20 * f;
    }
    EXPECT_TRUE(HoverFormulaPoint(t.context(), t.actions, t.state, SetUra, 1));
    EXPECT_EQ(t.state.TooltipTarget, 1);
    // The factors A, B and C use markers 0, 1 and 3; marker 2 is not among them. Each marker
    // stands 5 units left of and above its glyph.
    const std::pair<int, int> circles[] = {{0, engine::SU}, {1, engine::MO}, {3, engine::MA}};
    for (auto [marker, f] : circles) {
        EXPECT_TRUE(t.w.imgCircle[size_t(marker)].visible) << marker;
        EXPECT_EQ(t.w.imgCircle[size_t(marker)].left, 10 * f - 5) << marker;
        EXPECT_EQ(t.w.imgCircle[size_t(marker)].top, 20 * f - 5) << marker;
    }
    // These three line slots together draw the picture on the plain wheel.
    for (int line : {6, 9, 10}) EXPECT_TRUE(t.w.LineStar[size_t(line)].visible) << line;

    // On a dial no lines; the midpoint point marks two factors.
    Tables d;
    // A harmonic of 4 makes this a dial. The factors are still marked, but the lines stay hidden,
    // and marker 3 stays off because a midpoint has no third factor.
    d.chart.DialHarmonic = 4;
    HoverFormulaPoint(d.context(), d.actions, d.state, SetUraV, 0);
    EXPECT_EQ(d.state.TooltipTarget, 5);
    EXPECT_FALSE(d.w.LineStar[6].visible);
    EXPECT_TRUE(d.w.imgCircle[1].visible);
    EXPECT_FALSE(d.w.imgCircle[3].visible);

    // A cross point: circle 0 over its second factor's glyph, 1 over the first's.
    Tables x;
    // Cross glyph 2 pairs the directed VE with the radix SA, so each factor is looked up in its
    // own ring's set. With the 5-unit shift the markers land at 77 - 5 = 72 and 33 - 5 = 28.
    GlyphItem(x.w, SetR, engine::SA)->left = 77;
    GlyphItem(x.w, SetV, engine::VE)->left = 33;
    HoverFormulaPoint(x.context(), x.actions, x.state, SetUraVR, 2);
    EXPECT_EQ(x.state.TooltipTarget, 21);
    EXPECT_EQ(x.w.imgCircle[0].left, 72);
    EXPECT_EQ(x.w.imgCircle[1].left, 28);

    // A wheel drag passing over a radix point picks it up once.
    Tables p;
    // The pending press is used up by the first hover: it is passed on as a double click on set 3,
    // glyph 0, and the second hover adds nothing to the log.
    p.press.WheelPressPending = true;
    HoverFormulaPoint(p.context(), p.actions, p.state, SetUra, 0);
    HoverFormulaPoint(p.context(), p.actions, p.state, SetUra, 0);
    EXPECT_EQ(p.log, QStringList{QStringLiteral("dblclick 3 0")});

    // Twins and labels.
    HoverFormulaPoint(p.context(), p.actions, p.state, SetUraVM, 1);
    EXPECT_EQ(p.state.TooltipTarget, 9);
    // The second directed label has its own stored position, which is set here before the hover
    // writes the tool tip.
    p.w.SecondDirectedFormulaPos[1] = 0;
    HoverFormulaPoint(p.context(), p.actions, p.state, SetUraV2, 1);
    // The name comes from row 1 of the directed ring, since the label shares its factors with
    // directed glyph 1. It is written without the ring letters that the composed formulas carry.
    EXPECT_TRUE(GlyphItem(p.w, SetUraV2, 1)->toolTip.startsWith(QStringLiteral("JU+SA-VE "))) 
        << GlyphItem(p.w, SetUraV2, 1)->toolTip.toStdString();
}

}  // namespace
