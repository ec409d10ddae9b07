// What a press on each glyph set records and asks of the picture, over plain tables.
#include "wheel/composer.h"

#include "composer_actions.h"

#include <gtest/gtest.h>

using namespace wheel;

namespace {

// What the drops write into the formula box and the free-style boxes.
struct RecordedActions : testsupport::NoComposerActions {
    // The "(nothing)" start value stands for "no call came". A null string means EvaluateBox ran
    // and another text means Evaluate ran, so an ignored drop can be told from one that evaluates
    // the box as it is.
    QString written = QStringLiteral("(nothing)");
    QString entered = QStringLiteral("(nothing)");
    void Evaluate(const QString& text) override { written = text; }
    void EvaluateBox() override { written = QString(); }
    void FreestyleEnter(int, const QString& text) override { entered = text; }
};

// The tests read view and press after the call to see what was recorded, so the context has to
// refer to these members and a Tables must outlive the contexts it hands out.
struct Tables {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    formula::FormulaState formulas;
    formula::FormulaView formulaView;
    PressRecord press;
    RecordedActions actions;
    ComposerContext context() { return {chart, view, w, formulas, formulaView, press, QStringLiteral("divAdudozu")}; }
};

// Each row is one press on fresh tables. The shift argument is a bit mask: 3 is Shift and Ctrl
// together, and that row expects neither the hiding of Shift nor the circle of Ctrl. The button
// alone can change the state as well: a radix glyph gives 0 on the left button and 12 on the
// right.
TEST(GlyphPress, ButtonsAndShiftStatesOfTheFactorAndPointGlyphs) {
    struct Case {
        const char* what;
        int set, index, button, shift;
        bool drag, hide;
        // The circle is the entry number in the row's name less 10, so entry 10 is 0 and entry 21
        // is 11; -1 means no circle is asked for. For the SetO rows the source kind is the index
        // plus 17: point 12 gives 29, point 2 gives 19.
        int circle, state, sourceKind;   // state / kind -1: left as they were (7 / 77)
    } cases[] = {
        {"radix left", SetR, 3, kButtonLeft, 0, true, false, -1, 0, 0},
        {"radix right: arc mode", SetR, 3, kButtonRight, 0, true, false, -1, 12, 0},
        {"radix Ctrl+right: circle entry 10", SetR, 3, kButtonRight, kCtrlKey, false, false, 0, -1, -1},
        {"radix Shift+right: hidden", SetR, 3, kButtonRight, kShiftKey, false, true, -1, -1, -1},
        {"radix Shift+Ctrl: nothing", SetR, 3, kButtonLeft, 3, false, false, -1, -1, -1},
        {"transit left", SetT, 10, kButtonLeft, 0, true, false, -1, 1, 1},
        {"transit right", SetT, 10, kButtonRight, 0, true, false, -1, 10, 1},
        {"transit MC right: arc mode", SetT, 1, kButtonRight, 0, true, false, -1, 12, 1},
        {"directed Ctrl+right: aim, no circle", SetV, 4, kButtonRight, kCtrlKey, true, false, -1, 22, 2},
        {"directed Ctrl+left: aim", SetV, 4, kButtonLeft, kCtrlKey, true, false, -1, 22, 2},
        {"directed left", SetV, 4, kButtonLeft, 0, true, false, -1, 2, 2},
        {"reflected Ctrl+right: circle entry 21", SetTM, 4, kButtonRight, kCtrlKey, false, false, 11, -1, -1},
        {"reflected left: never dragged", SetRM, 4, kButtonLeft, 0, false, false, -1, -1, -1},
        {"axis point Shift+right: hidden, still dragged", SetO, 12, kButtonRight, kShiftKey, true, true, -1, -1, 29},
        {"user point left", SetO, 2, kButtonLeft, 0, true, false, -1, -1, 19},
        {"manual point left", SetManual, 0, kButtonLeft, 0, true, false, -1, -1, 99},
        {"formula star right: hidden", SetSpacial, 1, kButtonRight, 0, false, true, -1, -1, -1},
    };
    for (const Case& c : cases) {
        Tables t;
        // No row expects 7 or 77 as a real result, so a field the press left alone differs from
        // one it set, even where it was set to 0.
        t.view.ComposerState = 7;
        t.press.DragSourceKind = 77;
        const PressOutcome out = GlyphPress(t.context(), t.actions, c.set, c.index, c.button, c.shift);
        EXPECT_EQ(out.startDrag, c.drag) << c.what;
        EXPECT_EQ(out.hide, c.hide) << c.what;
        EXPECT_EQ(out.circleColour, c.circle) << c.what;
        EXPECT_EQ(t.view.ComposerState, c.state < 0 ? 7 : c.state) << c.what;
        EXPECT_EQ(t.press.DragSourceKind, c.sourceKind < 0 ? 77 : c.sourceKind) << c.what;
    }
}

// A point's drag takes its formula along, for the windows that read only the payload.
TEST(GlyphPress, PointDragsCarryTheirFormulas) {
    // The loop sets texts just for user point 2 and the manual point. Those of LA and of special
    // label 1 have to come out without any set-up here.
    struct Case {
        const char* what;
        int set, index;
        const char* text;   // nullptr: no text
    } cases[] = {
        {"user point 2", SetO, 2, "SOr/MOr"},
        {"radix LA", SetO, 11, "LAr"},
        {"special label 1", SetStarLabel, 1, "MAt/JUt"},
        {"manual point", SetManual, 0, "12:30"},
        {"radix glyph", SetR, 3, nullptr},
    };
    for (const Case& c : cases) {
        Tables t;
        t.formulas.UserPointFormulas[2] = QStringLiteral("SOr/MOr");
        t.formulaView.txtFormula = QStringLiteral("12:30");
        const PressOutcome out = GlyphPress(t.context(), t.actions, c.set, c.index, kButtonLeft, 0);
        // The payload means something only when a drag starts, so a row without one ends the test
        // here.
        ASSERT_TRUE(out.startDrag) << c.what;
        if (!c.text) {
            EXPECT_EQ(out.dragKind, shell::DragKind::Control) << c.what;
            // A factor glyph travels as a control, so its row stops before the text checks.
            continue;
        }
        EXPECT_EQ(out.dragKind, shell::DragKind::FormulaText) << c.what;
        EXPECT_EQ(out.dragText, QString::fromLatin1(c.text)) << c.what;
    }
}

// Both presses work on the same tables, so the second must overwrite what the first left:
// PressOffRadix goes from 0 to 1.
TEST(GlyphPress, RadixPressRecordsItsShiftRowAndStage) {
    Tables t;
    GlyphPress(t.context(), t.actions, SetR, 9, kButtonLeft, kShiftKey);
    // The row follows the shift argument, 1 with Shift held and 0 without, and both entries of the
    // row take the pressed index.
    EXPECT_EQ(t.press.PressedGlyph[1], (std::array<int, 2>{9, 9}));
    EXPECT_EQ(t.press.FormulaPointStage[0], 1);
    EXPECT_TRUE(t.press.FreshPress);
    EXPECT_EQ(t.press.PressOffRadix, 0);
    // A transit press: row 0, the directed stage back to the midpoint, off the radix.
    t.press.FormulaPointStage[2] = 1;
    GlyphPress(t.context(), t.actions, SetT, 5, kButtonLeft, 0);
    EXPECT_EQ(t.press.PressedGlyph[0], (std::array<int, 2>{5, 5}));
    EXPECT_EQ(t.press.FormulaPointStage[2], 0);
    EXPECT_EQ(t.press.PressOffRadix, 1);
}

// The texts the drops write into the formula box, by source, press and target; a
// null text stands for "the box evaluated as it is".
// A glyph of the wheel as its drag names it: the set's array name, the set code, the index.
DropItem GlyphDrag(const QString& window, int set, int index) {
    // The braces fill window, control name and index; the set code is a separate field and is put
    // in afterwards.
    DropItem d{window, GlyphSetName(set), index};
    d.set = set;
    return d;
}

// A left drop writes a midpoint and a right drop mostly a sum. LAt on the directed Sun gives
// SUv+SUr-LAt: the target, plus the radix position of the same factor, less the dragged point.
// Texts that are formulas themselves are put in square brackets, as in [SOt/JUt]/[MOr], so that
// their own slash stays apart from the new one. For two axis points the dragged one comes first.
TEST(DropOnControl, FormulaBoxTexts) {
    struct Case {
        const char* what;
        int set; int index; int button;   // the dragged glyph and the press
        int targetSet, target;
        QString expect;
    } cases[] = {
        {"LAt onto the transit Sun", SetO, 15, kButtonLeft, SetT, 3, "SUt/LAt"},
        {"LAr onto the transit Sun", SetO, 11, kButtonLeft, SetT, 3, "SUt/LAr"},
        {"LAt right onto the directed Sun", SetO, 15, kButtonRight, SetV, 3, "SUv+SUr-LAt"},
        {"LAr right onto the directed Sun", SetO, 11, kButtonRight, SetV, 3, "SUv+SUr-LAr"},
        {"LMr right onto the radix Moon", SetO, 10, kButtonRight, SetR, 4, "MOr+MOr-LMr"},
        {"VXr onto a transit glyph", SetO, 18, kButtonLeft, SetT, 8, QString()},
        {"VXt onto a radix glyph", SetO, 19, kButtonLeft, SetR, 8, QString()},
        {"VXv right onto the directed Moon", SetO, 20, kButtonRight, SetV, 4, "MOv+MOr-VXv"},
        {"user point onto the radix Moon", SetO, 1, kButtonLeft, SetR, 4, "[SOt/JUt]/[MOr]"},
        {"user point right onto the radix Moon", SetO, 1, kButtonRight, SetR, 4, "[MOr]+[MOr]-[SOt/JUt]"},
        {"user point 12 onto a factor", SetO, 12, kButtonLeft, SetR, 4, QString()},
        {"manual point onto the transit Moon", SetManual, 0, kButtonLeft, SetT, 4, "[MOt]/[MAr/JUr]"},
        {"manual point, middle press", SetManual, 0, kButtonMiddle, SetT, 4, QString()},
        {"special point label onto directed Mars", SetStarLabel, 0, kButtonLeft, SetV, 8, "[SOt/JUt]/[MAv]"},
        {"transit glyph 6 onto transit Mars", SetUraT, 6, kButtonLeft, SetT, 8, "MCp/MAt"},
        {"radix Sun onto the reflected Moon", SetR, 3, kButtonLeft, SetRM, 4, "[SUr]/[-MOr]"},
        {"radix Sun right onto the reflected Moon", SetR, 3, kButtonRight, SetRM, 4, "(SUr/MOr)"},
        {"LAr onto LMr", SetO, 11, kButtonLeft, SetO, 10, "LAr/LMr"},
        {"LMr onto LAr", SetO, 10, kButtonLeft, SetO, 11, "LMr/LAr"},
        {"VXr onto LMr", SetO, 18, kButtonLeft, SetO, 10, QString()},
        {"radix Sun onto VXt", SetR, 3, kButtonLeft, SetO, 19, "SUr/VXt"},
        {"directed Sun onto LMr", SetV, 3, kButtonLeft, SetO, 10, QString()},
        {"radix formula glyph 0 onto LAt", SetUra, 0, kButtonLeft, SetO, 15, "SUr+MOr-LAt"},
        {"radix formula glyph 1 onto VXr", SetUra, 1, kButtonLeft, SetO, 18, "[SUr+MOr-MAr]/[VXr]"},
    };
    for (const Case& c : cases) {
        Tables t;
        t.formulas.UserPointFormulas[1] = QStringLiteral("SOt/JUt");
        t.formulaView.txtFormula = QStringLiteral("MAr/JUr");
        // DropOnControl has no button argument and no GlyphPress runs before it, so the row's
        // button is put into the press record by hand. It is what separates the left and right
        // rows of one pair.
        t.press.PressButton = c.button;
        // Factors 3, 4 and 8 are SU, MO and MA. Glyph 0 holds two factors and the drop target
        // becomes the third term, SUr+MOr-LAt; glyph 1 is already complete, so its whole formula
        // is paired with the target, [SUr+MOr-MAr]/[VXr].
        t.press.FormulaPointFactors[0][0] = {3, 4, 0};
        t.press.FormulaPointFactors[0][1] = {3, 4, 8};
        t.view.ComposerState = 9;
        DropOnControl(t.context(), t.actions, c.targetSet, GlyphSetName(c.targetSet), c.target,
                      GlyphDrag(QStringLiteral("divAdudozu"), c.set, c.index));
        const QString& written = t.actions.written;
        EXPECT_EQ(written, c.expect) << c.what;
        // QString compares a null and an empty string as equal, so this check is what tells
        // EvaluateBox from an Evaluate call with an empty text.
        EXPECT_EQ(written.isNull(), c.expect.isNull()) << c.what;
    }
}

// A free-style point takes the text of a point dragged from another window: the
// atlas place, or a dial's free-style point from either dial, any instance; the
// text is the payload's, and a payload without the text its source sends enters nothing.
TEST(DropOnControl, FreestylePointTakesOtherWindowsTexts) {
    using shell::DragKind;
    // The refused rows each break one condition: imgStarR is the wrong control of an accepted
    // window, frmMemo the wrong window for an accepted control, and the last two have the right
    // source with the wrong payload kind. They expect the recorder's start value, so
    // FreestyleEnter must not be called.
    struct Case { const char* window; int instance; const char* control; DragKind kind; const char* text; QString expect; } cases[] = {
        {"frmAtlas", 1, "lblPlace", DragKind::PlaceText, "LA 13N45 100E31 Bangkok", "LA 13N45 100E31 Bangkok"},
        {"frmDialHarmonic", 2, "imgStarFreestyle", DragKind::FormulaText, "101:30", "101:30"},
        {"frmDoubleDial", 3, "imgStarFreestyle", DragKind::FormulaText, "101:30", "101:30"},
        {"frmDoubleDial", 1, "imgStarR", DragKind::FormulaText, "101:30", "(nothing)"},
        {"frmMemo", 1, "imgStarFreestyle", DragKind::FormulaText, "101:30", "(nothing)"},
        {"frmAtlas", 1, "lblPlace", DragKind::Control, "", "(nothing)"},
        {"frmDialHarmonic", 1, "imgStarFreestyle", DragKind::PlaceText, "LA 13N45 100E31 Bangkok", "(nothing)"},
    };
    for (const Case& c : cases) {
        Tables t;
        // The set code stays as DropItem makes it, so the sources differ by window, control name,
        // instance and payload alone.
        DropItem source{QString::fromLatin1(c.window), QString::fromLatin1(c.control), 0};
        source.instance = c.instance;
        source.kind = c.kind;
        source.text = QString::fromUtf8(c.text);
        DropOnControl(t.context(), t.actions, SetFreestyle, GlyphSetName(SetFreestyle), 2, source);
        EXPECT_EQ(t.actions.entered, c.expect) << c.window << " " << c.control << " " << int(c.kind);
    }
}

}  // namespace
