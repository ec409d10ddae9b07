// Rows of the picture tool windows' lists dropped on the main window: on Toolbar12 a
// sensitive-point row (kinds 20..23) becomes the next user point in its family's
// notation and its kind's ring letter; on the formula box an A/B//C/D row (kind 200)
// is written and evaluated; a repeated-factor row (kind -1) composes nothing; and a
// payload that is not such a row, or whose cells are out of range, is refused.
#include "engine/nametables.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

using namespace wheel;

namespace {

const int SU = engine::SU, MO = engine::MO, MA = engine::MA, JU = engine::JU;

// The payload of a dragged row: SelectedPicture 0..8, DragSourceKind, PictureDragSource.
ControlRef RowDrag(const char* window, int kind, int source, std::array<QString, 9> picture,
                   const char* control = "revAzideve") {
    ControlRef ref{QString::fromLatin1(window), QString::fromLatin1(control), 3, 1};
    // The nine picture cells keep indexes 0..8, so the kind lands in cell 9 and the source in cell
    // 10. The tests below spoil cells by these positions.
    std::vector<QString> cells(picture.begin(), picture.end());
    cells.push_back(QString::number(kind));
    cells.push_back(QString::number(source));
    shell::SetRowCells(ref, {cells});
    return ref;
}
QString N(int v) { return QString::number(v); }
// A sensitive-point row: A, B, C, the main list's ring, the angle, orb, ring, family, longitude.
std::array<QString, 9> Picture(int a, int b, int c, int type, int family) {
    // The ring goes into both cell 3 and cell 6, and the family into cell 7, the cell that holds D
    // in an A/B//C/D row.
    return {N(a), N(b), N(c), N(type), QStringLiteral("45"), QStringLiteral("0.12"), N(type), N(family),
            QStringLiteral("123456")};
}

class PictureRowDrop : public testsupport::WindowFixture {
protected:
    // The base set-up runs first because the parts are taken from its main window. A null part
    // fails the assertion here, and gtest then skips the test body.
    void SetUp() override {
        WindowFixture::SetUp();
        link = main().part<MainWheelLink>();
        bar = main().part<FormulaBar>();
        special = main().part<SpecialPoints>();
        ASSERT_TRUE(link && bar && special);
    }
    // Return follows the text so that it is evaluated as well as typed. A failed assertion leaves
    // only this helper, not the test that called it.
    void Enter(const QString& text) {
        testsupport::WindowDriver d(window.get());
        ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), text, false));
        ASSERT_TRUE(d.key(QStringLiteral("txtFormula"), Qt::Key_Return));
    }
    // The drag entering and dropped on a widget as the toolkit delivers it.
    static bool DropOn(QWidget* target, const ControlRef& ref) {
        // The events only borrow the mime data, so this pointer must own it until both have been
        // sent.
        std::unique_ptr<QMimeData> data(MakeControlDrag(ref));
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A refused enter ends the drag, so no drop is sent. A true result says only that the
        // enter was accepted; what the drop composed is for the caller to check.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return true;
    }
    // Returned by reference, so a test can set the cursor through it before a drop.
    formula::FormulaState& st() { return link->formulaState; }
    QString box() { return bar->txtFormula->text(); }
    engine::Angle manual() { return st().ManualPointPosition; }

    MainWheelLink* link = nullptr;
    FormulaBar* bar = nullptr;
    SpecialPoints* special = nullptr;
};

TEST_F(PictureRowDrop, SensitiveRowsOnToolbar12BecomeUserPointsInTheirFamilyAndRing) {
    struct Case {
        // The circle is not the number in the row: cell 3 gets kind - 20, so kind 21 carries 1 yet
        // expects circle 2 (letter t), while kinds 22 and 23 carry 2 and 3 and both expect circle
        // 1 (letter v).
        int kind, family;
        const char* text;
        int ring;   // the user point's circle
    } cases[] = {
        {20, 0, "SUr+MOr-MAr", 0},
        {21, 1, "SUt+MOt+MAt", 2},
        {22, 2, "SUv-MOv-MAv", 1},
        {23, 3, "SUv/MOv//MAv", 1},
    };
    // With the cursor at 0, the drops fill slots 0, 1, 2 and 3 in turn. No case resets it, so each
    // depends on the one before.
    st().UserPointCursor = 0;
    int slot = 0;
    for (const Case& c : cases) {
        const ControlRef row = RowDrag("frmSensitivePoint", c.kind, 2, Picture(SU, MO, MA, c.kind - 20, c.family));
        // The first row takes the whole event path through the toolbar; the others call the
        // handler directly, which is enough to check the composing.
        if (slot == 0) ASSERT_TRUE(DropOn(bar->Toolbar12, row)) << "the toolbar takes another window's row";
        else special->Toolbar12_DragDrop(row);
        EXPECT_EQ(st().UserPointFormulas[size_t(slot)], QString::fromLatin1(c.text)) << c.kind;
        EXPECT_EQ(st().UserPointRings[size_t(slot)], c.ring) << c.kind;
        EXPECT_NE(st().UserPointKinds[size_t(slot)], 0) << c.kind;
        ++slot;
        // Checked after the increment, since a drop leaves the cursor one past the slot it filled.
        EXPECT_EQ(st().UserPointCursor, slot) << c.kind;
    }
    // The multi-ring window's filtered list drags the same way.
    special->Toolbar12_DragDrop(
        RowDrag("frmSensitivePointPLus", 20, 2, Picture(JU, SU, MO, 0, 0), "revAzideveFilter"));
    // The four cases above filled slots 0..3, so this fifth point is in slot 4.
    EXPECT_EQ(st().UserPointFormulas[4], QStringLiteral("JUr+SUr-MOr"));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
}

TEST_F(PictureRowDrop, AbcdRowOnTheFormulaBoxIsWrittenInItsRingAndEvaluated) {
    struct Case {
        int type;
        const char* text;
    } cases[] = {{0, "SUr/MOr//MAr/JUr"}, {1, "SUt/MOt//MAt/JUt"}, {2, "SUv/MOv//MAv/JUv"}};
    for (const Case& c : cases) {
        // What typing the formula gives.
        Enter(QString::fromLatin1(c.text));
        const engine::Angle typed = manual();
        Enter(QStringLiteral("30"));
        // 30 degrees is 30 * 3600 = 108000. Moving the point here first means that a drop which
        // writes the text without evaluating it leaves 108000 and fails the comparison with the
        // typed result.
        ASSERT_EQ(manual(), 108000);
        // A, B, C in cells 0..2, D in cell 7, the scanned ring in cell 3.
        std::array<QString, 9> picture{N(SU), N(MO), N(MA), N(c.type), QStringLiteral("90"), QStringLiteral("0.05"),
                                       N(c.type), N(JU), QStringLiteral("500000")};
        const ControlRef row = RowDrag("frmABCD", 200, 2, picture);
        if (c.type == 0) ASSERT_TRUE(DropOn(bar->txtFormula, row));
        else bar->txtFormula_DragDrop(row);
        EXPECT_EQ(box(), QString::fromLatin1(c.text)) << c.type;
        EXPECT_EQ(manual(), typed) << c.text << " evaluated";
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
}

TEST_F(PictureRowDrop, RowsThatComposeNothingLeaveTheBoxAndTheUserPoints) {
    Enter(QStringLiteral("SUr/MOr"));
    const engine::Angle point = manual();
    // A cursor in the middle shows both a reset to 0 and an unwanted advance.
    st().UserPointCursor = 2;
    const auto formulas = st().UserPointFormulas;
    // Starts from an acceptable row and spoils one cell, so a refusal can be put down to that cell
    // alone.
    auto withFactor = [](int cell, const QString& value) {
        std::array<QString, 9> p = Picture(SU, MO, MA, 0, 0);
        p[size_t(cell)] = value;
        return p;
    };
    // Only cell 3 holds a bad ring. Cell 6 has a valid 0 and cell 7 a valid D, so neither explains
    // the refusal.
    std::array<QString, 9> abcdNoRing{N(SU), N(MO), N(MA), QStringLiteral("7"), {}, {}, QStringLiteral("0"), N(JU), {}};
    ControlRef shortRow = RowDrag("frmSensitivePoint", 20, 2, Picture(SU, MO, MA, 0, 0));
    shortRow.cells.removeLast();
    // The text is set again to the new cell count, so the row is refused for its absent source
    // cell and not because the two disagree.
    shortRow.text = N(int(shortRow.cells.size()));
    // The window, the control and even the formula would suit a sensitive-point row; what differs
    // is the payload kind, with no cells behind it.
    ControlRef plainText{QStringLiteral("frmSensitivePoint"), QStringLiteral("revAzideve"), 0, 1,
                         shell::DragKind::FormulaText, QStringLiteral("SUr+MOr-MAr")};

    // Box and Toolbar limit a case to the target that must refuse it, because the other one would
    // rightly compose that row.
    enum Target { Both, Box, Toolbar };
    struct Case {
        const char* what;
        ControlRef ref;
        Target on = Both;
    } cases[] = {
        {"a repeated-factor row", RowDrag("frmCloseCircuit", -1, 1, Picture(SU, MO, MA, 0, 0))},
        {"a sensitive row on the box", RowDrag("frmSensitivePoint", 20, 2, Picture(SU, MO, MA, 0, 0)), Box},
        {"an A/B//C/D row on the toolbar", RowDrag("frmABCD", 200, 2, Picture(SU, MO, MA, 0, JU)), Toolbar},
        {"C a progressed point", RowDrag("frmSensitivePoint", 20, 2, withFactor(2, QStringLiteral("202")))},
        {"C the mark of a reflected point", RowDrag("frmSensitivePoint", 21, 2, withFactor(2, QStringLiteral("-")))},
        {"A beyond the factors", RowDrag("frmSensitivePoint", 20, 2, withFactor(0, QStringLiteral("23")))},
        {"D beyond the factors", RowDrag("frmABCD", 200, 2, withFactor(7, QStringLiteral("200")))},
        {"no ring of an A/B//C/D row", RowDrag("frmABCD", 200, 2, abcdNoRing)},
        {"a kind of no list", RowDrag("frmSensitivePoint", 24, 2, Picture(SU, MO, MA, 0, 0))},
        {"a kind with another list's source", RowDrag("frmSensitivePoint", 20, 1, Picture(SU, MO, MA, 0, 0))},
        {"a row without its source cell", shortRow},
        {"another control", RowDrag("frmSensitivePoint", 20, 2, Picture(SU, MO, MA, 0, 0), "lvwData")},
        {"a text payload", plainText},
    };
    for (const Case& c : cases) {
        if (c.on != Toolbar) bar->txtFormula_DragDrop(c.ref);
        if (c.on != Box) special->Toolbar12_DragDrop(c.ref);
        // Nothing is restored between cases, so every refusal must leave the starting state
        // intact, and one that fails can make later cases fail too.
        EXPECT_EQ(box(), QStringLiteral("SUr/MOr")) << c.what;
        EXPECT_EQ(manual(), point) << c.what;
        EXPECT_EQ(st().UserPointCursor, 2) << c.what;
        EXPECT_EQ(st().UserPointFormulas, formulas) << c.what;
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
}

}  // namespace
