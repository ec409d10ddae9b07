// The texts the mouse writes into the formula box and beside it, and the manual
// point's explanation, over the hand-built chart.
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/boxgestures.h"
#include "formula/formulabox.h"
#include "formula/manualpoint.h"
#include "formula_fixture.h"

#include <gtest/gtest.h>

using formula::Angle;
using formula::DragItem;
using formulatest::Bench;

namespace {
// Builds the drag item as the mouse code would, from the name of the dragged control and its
// index.
DragItem Item(const formula::FormulaState& st, const char* control, int index) {
    return formula::DragItemOf(st, QString::fromLatin1(control), index);
}
}  // namespace

// Each row is a chain: every text must turn into the one after it, and the last entry is only a
// result. The double slash makes a text one character longer, so the step from SOr+MOr-JUr to
// SOr/MOr//JUr also changes its length.
TEST(BoxGestures, OperatorCycleWalksEveryShapeBackToItsStart) {
    const std::vector<std::vector<const char*>> cycles = {
        {"SOr/MOr", "SOr+MOr", "SOr-MOr", "SOr/MOr"},
        {"SOr+MOr-JUr", "SOr/MOr//JUr", "SOr-MOr-JUr", "SOr+MOr+JUr", "SOr+MOr-JUr"},
        {"SOr/MOr//JUr/SAr", "SOr/MOr//JUr+SAr", "SOr+MOr//JUr+SAr", "SOr+MOr//JUr/SAr", "SOr+MOr-JUr/SAr",
         "SOr/MOr//JUr/SAr"},
    };
    for (const auto& cycle : cycles)
        for (size_t i = 0; i + 1 < cycle.size(); ++i) {
            const formula::BoxCycle next = formula::OperatorCycle(QString::fromLatin1(cycle[i]));
            EXPECT_EQ(next.text, QString::fromLatin1(cycle[i + 1])) << cycle[i];
            EXPECT_TRUE(next.evaluate) << cycle[i];
        }
    // Bracket texts are left out of the cycle, so the caller gets the same text back and is told
    // not to evaluate it.
    const formula::BoxCycle bracket = formula::OperatorCycle(QStringLiteral("[SOr]+[MOr]"));
    EXPECT_EQ(bracket.text, QStringLiteral("[SOr]+[MOr]"));
    EXPECT_FALSE(bracket.evaluate) << "a bracket text is neither changed nor evaluated";
    EXPECT_EQ(formula::OperatorCycle(QStringLiteral("SOr/MO")).text, QStringLiteral("SOr/MO")) << "other lengths stay";
}

TEST(BoxGestures, RingLetterCycle) {
    // The shape decides which letters move. With A+B-C only the third term goes from r to v, and
    // the next step sets the whole formula to t. With A+B+C the letters move together through r, v
    // and t. A pair goes from t to r and then stays there.
    const std::vector<std::vector<const char*>> cycles = {
        {"SOr+MOr-JUr", "SOr+MOr-JUv", "SOt+MOt-JUt", "SOr+MOr-JUr"},
        {"SOr+MOr+JUr", "SOv+MOv+JUv", "SOt+MOt+JUt", "SOr+MOr+JUr"},
        {"SOt/MOt", "SOr/MOr", "SOr/MOr"},
        {"SOR+MOR-JUR", "SOR+MOR-JUR"},   // upper-case letters do not change
        // The third term moves ring in place: a fourth term stays where it was.
        {"SOr+MOr-JUr/SAr", "SOr+MOr-JUv/SAr", "SOt+MOt-JUt/SAt"},
    };
    for (const auto& cycle : cycles)
        for (size_t i = 0; i + 1 < cycle.size(); ++i)
            EXPECT_EQ(formula::RingLetterCycle(QString::fromLatin1(cycle[i])), QString::fromLatin1(cycle[i + 1]))
                << cycle[i];
}

TEST(BoxGestures, DropsOnTheBoxExtendTheFormula) {
    // The first index of ComposedPointFactors selects the ring letter (0 for r, 1 for t) and the
    // second the kind of point, so imgStarUraT 0 reads [1][0] and gives SUt/MOt.
    formula::FormulaState st;
    st.UserPointFormulas[3] = QStringLiteral("SOt/JUt");
    st.ComposedPointFactors[1][0] = {engine::SU, engine::MO, 0};
    st.ComposedPointFactors[1][1] = {engine::SU, engine::MO, engine::JU};
    st.ComposedPointFactors[0][1] = {engine::SU, engine::MO, engine::JU};
    // A dropped factor is added by the shape of the box: SOr gains /MOt, SOr/MOt becomes
    // SOr+MOt-JUt, and a three-term text gets a fourth after a slash. A minus already in the pair
    // is kept. When the box is empty or holds SOr/MOr//JUr, the factor starts a new formula that
    // is not evaluated yet, and an unfinished text such as SO is left alone. Dropped points
    // replace the box text instead of extending it.
    struct Case {
        const char* box;
        DragItem item;
        const char* text;
        bool evaluate, focus;
    } cases[] = {
        {"SOr", Item(st, "imgStarT", engine::MO), "SOr/MOt", true, true},
        {"SOr/MOt", Item(st, "imgStarT", engine::JU), "SOr+MOt-JUt", true, true},
        {"SOr-MOt", Item(st, "imgStarR", engine::JU), "SOr-MOt-JUr", true, true},
        {"SOr+MOt-JUt", Item(st, "imgStarT", engine::SA), "SOr+MOt-JUt/SAt", true, true},
        {"", Item(st, "imgStarV", engine::MA), "MAv", false, true},
        {"SOr/MOr//JUr", Item(st, "imgStarR", engine::SA), "SAr", false, true},
        {"SO", Item(st, "imgStarR", engine::SA), "SO", false, true},
        {"x", Item(st, "imgStarO", 3), "SOt/JUt", false, false},
        {"x", Item(st, "imgStarUraT", 0), "SUt/MOt", false, true},
        {"x", Item(st, "imgStarUra", 1), "SUr+MOr-JUr", false, true},
        {"x", Item(st, "imgStarUraT", 6), "MCp", false, true},
        {"x", Item(st, "imgStarO", 12), "-LAr/LMr", true, true},
        {"x", Item(st, "imgStarO", 19), "x", true, true},
        {"x", Item(st, "imgStarManual", 0), "x", false, true},
    };
    // The user point glyphs' drop handler: a picture row of the transit composer
    // becomes A+B-AR of that ring and names the ring for the hit list.
    DragItem row;
    row.kind = 21;
    // Starts at -1 so that the next check proves the call has set the ring.
    int ring = -1;
    EXPECT_EQ(formula::FormulaFromDragSource(st, "x", row, ring), QStringLiteral("SUt+MOt-ARt"));
    EXPECT_EQ(ring, 1);
    // Plain factors give no formula here; a drop on the box handles them by extending the text.
    EXPECT_FALSE(formula::FormulaFromDragSource(st, "x", Item(st, "imgStarT", engine::MO), ring)) << "kinds to 5";
    EXPECT_EQ(formula::FormulaFromDragSource(st, "x", Item(st, "imgStarO", 16), ring), QStringLiteral("-LAt/LMt"));
    for (const Case& c : cases) {
        const formula::BoxDrop d = formula::FormulaBoxDrop(st, QString::fromLatin1(c.box), c.item);
        EXPECT_EQ(d.text, QString::fromLatin1(c.text)) << c.box << " + " << c.item.control.toStdString();
        EXPECT_EQ(d.evaluate, c.evaluate) << c.text;
        EXPECT_EQ(d.focus, c.focus) << c.text;
    }
}

TEST(BoxGestures, BracketFormulasOfDropsOnTheManualGlyphAndTheSpecialLabels) {
    formula::FormulaState st;
    st.UserPointFormulas[2] = QStringLiteral("MAr/SAr");
    st.FormulaStarTexts[1] = QStringLiteral("[old]");
    // With M for the manual point's formula and X for the dropped one, a plain drop gives the
    // midpoint [M]/[X], and a reflection gives [M]+[M]-[X], which is X mirrored across M. A
    // dropped special label brings its stored text unchanged, with no new brackets around it.
    struct StarCase { DragItem item; bool reflection; const char* text; int ring; } stars[] = {
        {Item(st, "imgStarR", engine::SU), false, "[MOt/JUt]/[SUr]", 0},
        {Item(st, "imgStarR", engine::SU), true, "[MOt/JUt]+[MOt/JUt]-[SUr]", 0},
        {Item(st, "imgStarT", engine::MA), false, "[MOt/JUt]/[MAt]", 1},
        {Item(st, "imgStarO", 15), false, "[MOt/JUt]/[LAt]", 1},
        {Item(st, "imgStarO", 2), false, "[MOt/JUt]/[MAr/SAr]", 2},
        {Item(st, "lblStarSpacial", 0), false, "[old]", 0},
    };
    for (const StarCase& c : stars) {
        const auto star = formula::ManualGlyphDrop(st, QStringLiteral("MOt/JUt"), c.item, c.reflection);
        // The assertion stops the test before the result is read, since a refused drop returns an
        // empty optional.
        ASSERT_TRUE(star) << c.text;
        EXPECT_EQ(star->text, QString::fromLatin1(c.text));
        EXPECT_EQ(star->ring, c.ring) << c.text;
    }
    EXPECT_FALSE(formula::ManualGlyphDrop(st, "MOt/JUt", Item(st, "imgStarManual", 0), false)) << "on itself";

    // Button 1 makes a midpoint and button 2 a reflection. A dropped factor or user point is
    // mirrored across the label's own formula, but when another label is dropped the dropped
    // formula is the one doubled. An empty string and no value mean different things: the first is
    // an accepted drop that writes no formula, the second a refused one, as for a label dropped on
    // itself or a target that does not exist.
    struct LabelCase { int target; DragItem item; int button; std::optional<QString> text; } labels[] = {
        {0, Item(st, "imgStarR", engine::SU), 1, QStringLiteral("[SUr]/[SOt/JUt]")},
        {0, Item(st, "imgStarR", engine::SU), 2, QStringLiteral("[SOt/JUt]+[SOt/JUt]-[SUr]")},
        {0, Item(st, "lblStarSpacial", 2), 2, QStringLiteral("[SOt/LAt]+[SOt/LAt]-[SOt/JUt]")},
        {1, Item(st, "imgStarO", 10), 1, QStringLiteral("[MAt/JUt]/[LMr]")},
        {1, Item(st, "imgStarO", 2), 2, QStringLiteral("[MAt/JUt]+[MAt/JUt]-[MAr/SAr]")},
        {1, Item(st, "imgStarR", engine::SU), 4, QString()},   // only the evaluation runs
        {1, Item(st, "lblStarSpacial", 1), 1, std::nullopt},
        {1, Item(st, "imgStarManual", 0), 1, std::nullopt},
        {9, Item(st, "imgStarR", engine::SU), 1, std::nullopt},
    };
    for (const LabelCase& c : labels)
        EXPECT_EQ(formula::SpecialLabelDrop(st, c.target, c.item, c.button), c.text) << c.target << " " << c.button;
}

TEST(BoxGestures, DropsOnTheToolbarFillUserPointsInTurn) {
    formula::FormulaState st;
    // First index 2 holds the factors shown with the letter v, so the midpoint SU/JU comes out as
    // SUv/JUv.
    st.ComposedPointFactors[2][0] = {engine::SU, engine::JU, 0};
    const auto mid = formula::ToolbarPointDrop(st, QString(), Item(st, "imgStarUraV", 0), false);
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->text, QStringLiteral("SUv/JUv"));
    EXPECT_EQ(mid->ring, 1);
    // The manual glyph has no formula of its own and borrows the box text, so there is nothing to
    // store when the box is empty. A multi formula is refused even with text in the box.
    EXPECT_FALSE(formula::ToolbarPointDrop(st, QString(), Item(st, "imgStarManual", 0), false)) << "empty box";
    EXPECT_FALSE(formula::ToolbarPointDrop(st, "SOr/MOr", Item(st, "imgStarManual", 0), true)) << "multi formula";
    DragItem row;
    row.kind = 21;
    // A picture row carries its own factors, so the result comes from this array and not from the
    // composed points in the state.
    row.picture = {engine::SU, engine::MO, engine::JU, 0, 0, 0, 0, 3};
    const auto picture = formula::ToolbarPointDrop(st, QString(), row, false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->text, QStringLiteral("SUt/MOt//JUt"));
    EXPECT_EQ(picture->ring, 2);

    // Nine drops fill slots 0 to 7 and then start again at 0, so the ninth overwrites the first.
    // The position is kept in the state between calls.
    std::vector<int> filled;
    for (int n = 0; n < 9; ++n) filled.push_back(formula::StoreDroppedUserPoint(st, {QStringLiteral("SOr"), 0}));
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(st.UserPointKinds[7], 1);
    EXPECT_EQ(st.UserPointFormulas[8], QString()) << "slot 8 is never filled by a drop";
}

// The texts fail at different places: an unknown ring letter or factor, a sign order outside the
// grammar, a missing second term, and a bad term after a valid degree. In each case the evaluation
// must finish before anything is stored, or the old position would end up beside new factors.
TEST(ManualPoint, FailedEvaluationKeepsThePreviousPoint) {
    for (const char* text : {"SOx", "SOr/MOq", "SOt-JUt+MAt", "SOr/", "5:30+SOx"}) {
        Bench b;
        // Recognizable start values, so that a partial write to any of the three fields would
        // show.
        b.state.ManualPointPosition = 4711;
        b.state.ManualPointFactors = {3, 4, 23, 23};
        b.state.FormulaFactors = {1, 1, 0, 0, 1};
        b.view.txtFormula = QString::fromLatin1(text);
        formula::CalcFormula(b.env());
        EXPECT_EQ(b.state.ManualPointPosition, 4711) << text;
        EXPECT_EQ(b.state.ManualPointFactors, (std::array<int16_t, 4>{3, 4, 23, 23})) << text;
        EXPECT_EQ(b.state.FormulaFactors, (std::array<int16_t, 5>{1, 1, 0, 0, 1})) << text;
        EXPECT_FALSE(b.view.ManualPointPublished) << text;
    }
}

TEST(ManualPoint, MeaningRequestsTheHitListByKind) {
    // The factors decide first: three give mode 8 with names joined by dots, two give mode 7 with
    // a slash. With 23 in all four places the tooltip decides instead. A bracket tooltip gives
    // mode 11, and the result is then the text passed as third argument, or the formula box in the
    // row whose factors are 0.
    struct Case {
        std::array<int16_t, 4> factors;
        const char* tip;
        int mode;
        bool writes;
        const char* startsWith;
    } cases[] = {
        {{engine::SU, engine::MO, engine::JU, 23}, "", 8, true, nullptr},
        {{engine::SU, engine::MO, 23, 23}, "", 7, true, nullptr},
        {{23, 23, 23, 23}, "Manual 1", 9, true, ""},
        {{23, 23, 23, 23}, "LAr/LMr 1", 8, false, nullptr},
        {{23, 23, 23, 23}, "[SOr]+[MOr]", 11, true, "[MOr]+[JUr]"},
        {{0, 0, 0, 23}, "[a]", 11, true, "SOr/MOr"},
    };
    const auto& names = engine::Names().FactorNames[0];
    for (const Case& c : cases) {
        Bench b;
        b.state.ManualPointFactors = c.factors;
        b.state.ManualPointPosition = 90000;
        // The first formula factor carries the ring that the hit request must return, here 1.
        b.state.FormulaFactors[0] = 1;
        b.view.lblManualToolTip = QString::fromLatin1(c.tip);
        b.view.txtFormula = QStringLiteral("SOr/MOr");
        const formula::ManualMeaning m = formula::ShowManualPointMeaning(b.state, b.view, QStringLiteral("[MOr]+[JUr]"));
        ASSERT_TRUE(m.ok);
        ASSERT_TRUE(m.hits) << c.tip;
        EXPECT_EQ(m.hits->mode, c.mode) << c.tip;
        EXPECT_EQ(m.hits->degree, 90000);
        EXPECT_EQ(m.hits->ring, 1);
        EXPECT_EQ(m.writeResult, c.writes) << c.tip;
        // A null expectation skips this check, while an empty one demands an empty result. The
        // comparison is for the whole text, not just its start.
        if (c.startsWith) EXPECT_EQ(m.result, QString::fromLatin1(c.startsWith)) << c.tip;
        if (c.mode == 8 && c.writes)
            EXPECT_TRUE(m.result.startsWith(names[engine::SU] + u'.' + names[engine::MO] + u'.' + names[engine::JU]));
        if (c.mode == 7) EXPECT_TRUE(m.result.startsWith(names[engine::SU] + u'/' + names[engine::MO]));
    }
    // The list is split at commas. The place, the empty entry and the lone signs drop out, and the
    // remaining formulas are bracketed and joined with a plus.
    EXPECT_EQ(formula::MultiFormulaText(QStringLiteral("13N 100E, SOr/MOr, JUr, , +, -")),
              QStringLiteral("[SOr/MOr]+[JUr]"));
    EXPECT_EQ(formula::MultiFormulaText(QStringLiteral("Error")), QString());
}

TEST(ManualPoint, TypedDegreesAndSpecialPointHits) {
    // Degrees and minutes become arc seconds: 45:30 is 45*3600 + 30*60 = 163800. 400 loses one
    // turn and becomes 40*3600 = 144000. A colon without minutes is refused, unlike in the time
    // boxes.
    struct Case { const char* text; std::optional<Angle> value; } cases[] = {
        {"45:30", 163800}, {"400", 144000}, {"0", 0}, {"359:30", 1294200}, {"12:", std::nullopt}, {"x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(formula::TypedDegree(QString::fromLatin1(c.text)), c.value) << c.text;

    Bench b;
    b.view.txtResult = QStringLiteral("old");
    b.state.SpecialPointFormulas[1] = QStringLiteral("SOt+SOr-LAr");   // 360000 + 144000 - 180000
    b.state.SpecialPointFormulas[2] = QStringLiteral("SOr/MOr//JUr");  // not recomputed
    // A value that the formula could not produce, so getting 777 back shows that the stored
    // position was used.
    b.state.SpecialPointPositions[2] = 777;
    const auto hits = formula::ShowSpecialPointHits(b.env(), 1);
    ASSERT_TRUE(hits);
    EXPECT_EQ(hits->mode, 301);
    EXPECT_EQ(hits->degree, 324000);
    EXPECT_EQ(b.state.SpecialPointPositions[1], 324000);
    EXPECT_EQ(b.view.txtResult, QString());
    EXPECT_EQ(formula::ShowSpecialPointHits(b.env(), 2)->degree, 777);
    // This slot still holds its default formula, and the midpoint is (360000 + 100000) / 2 =
    // 230000.
    const auto first = formula::ShowSpecialPointHits(b.env(), 0);   // SOt/JUt: 360000 and 100000
    EXPECT_EQ(first->degree, 230000);
    EXPECT_FALSE(formula::ShowSpecialPointHits(b.env(), 9));

    formula::FormulaState st;
    st.SpecialPointFormulas = {};
    // With no reader passed in, the built-in set fills the slots. Slot 9 holds the name of the
    // set, not a formula.
    formula::LoadSpecialFormulaSet(st, {});
    EXPECT_EQ(st.SpecialPointFormulas[0], QStringLiteral("SOt/JUt"));
    EXPECT_EQ(st.SpecialPointFormulas[8], QStringLiteral("SOt/LAt//NOr+CUr-LAr"));
    EXPECT_EQ(st.SpecialPointFormulas[9], QStringLiteral("สมการ Spacial"));
    QString asked;
    st.SpecialPointFormulas[9] = QStringLiteral("ชุดหนึ่ง");
    st.SpecialPointFormulas[0] = QStringLiteral("MOr");
    // For any other name the callback gets that name and has to fill the formulas itself. This one
    // only records it, so slot 0 must still hold MOr.
    formula::LoadSpecialFormulaSet(st, [&asked](const QString& name) { asked = name; return true; });
    EXPECT_EQ(asked, QStringLiteral("ชุดหนึ่ง"));
    EXPECT_EQ(st.SpecialPointFormulas[0], QStringLiteral("MOr")) << "a named set is read by its owner";
}
