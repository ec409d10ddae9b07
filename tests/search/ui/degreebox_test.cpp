// The degree box txtOngsa on the real main window: opened from the face readout,
// typed degrees become the manual point with the degree's Sabian symbol, the arrows
// step it, and keys other than the degree characters never reach the box.
#include "search/ui/degreebox.h"
#include "engine/texts.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "store/lookups.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

using namespace testsupport;

namespace {

class DegreeBoxWindow : public WindowFixture {
protected:
    QLineEdit* box() { return WindowDriver(&main()).find<QLineEdit>(QStringLiteral("txtOngsa")); }
    engine::Angle manual() { return main().part<wheel::MainWheelLink>()->formulaState.ManualPointPosition; }
    // The result box shows line breaks as LF alone.
    QString result() { return main().part<wheel::FormulaBar>()->txtResult->toPlainText(); }
    static QString sabian(engine::Angle position) { return store::LookupSabianSymbol(position).remove(u'\r'); }
    bool manualGlyphShown() {
        wheel::WheelContext c = main().part<wheel::ChartPicture>()->context();
        return wheel::GlyphShown(c.view, c.w, wheel::SetManual, 0);
    }
    // Opens the box from the readout and types `keys` into it.
    void typeDegree(const char* keys) {
        ASSERT_TRUE(WindowDriver(&main()).doubleClick(QStringLiteral("lblAngleO(0)")));
        ASSERT_TRUE(box()->isVisible());
        box()->selectAll();
        QTest::keyClicks(box(), QString::fromLatin1(keys));
    }
};

}  // namespace

TEST_F(DegreeBoxWindow, TheReadoutOpensTheBoxWithTheFaceAngle) {
    ASSERT_NE(box(), nullptr);
    EXPECT_FALSE(box()->isVisible());
    const QString face = WindowDriver(&main()).find<QLabel>(QStringLiteral("lblAngleO(0)"))->text();
    ASSERT_TRUE(WindowDriver(&main()).doubleClick(QStringLiteral("lblAngleO(1)")));
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->text(), face);
    EXPECT_EQ(box()->selectedText(), face);
}

TEST_F(DegreeBoxWindow, EnterMakesTheTypedDegreeTheManualPoint) {
    // Blanks, points and slashes become colons; letters never reach the box.
    typeDegree("4a5.3x0");
    EXPECT_EQ(box()->text(), QStringLiteral("45:30"));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(manual(), 163800);
    EXPECT_EQ(result(), sabian(45 * 3600));   // symbol 46

    // Sabian symbol n is the n-th degree: 0 and 1 show symbol 1, 2 symbol 2.
    struct Case {
        const char* typed;
        engine::Angle position;
        int symbol;
    } cases[] = {{"400", 144000, 40}, {"0", 0, 1}, {"1", 3600, 1}, {"2", 7200, 2}, {"10 15", 36900, 11}};
    for (const Case& c : cases) {
        typeDegree(c.typed);
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(manual(), c.position) << c.typed;
        EXPECT_EQ(result(), sabian((c.symbol - 1) * 3600)) << c.typed;
    }
    // The fixture holds symbols 1 and 360: degree 0 is the first, not the last.
    EXPECT_NE(sabian(0), sabian(359 * 3600));

    // An unreadable text (a minute part missing, a signed number) and Esc close the
    // box and leave the point.
    for (const char* unreadable : {"12:", "-10"}) {
        typeDegree(unreadable);
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_FALSE(box()->isVisible()) << unreadable;
    }
    typeDegree("100");
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(manual(), 36900);
}

TEST_F(DegreeBoxWindow, ArrowsStepTheDegreeAndKeepTheBoxOpen) {
    typeDegree("359:30");
    QTest::keyClick(box(), Qt::Key_Up);
    EXPECT_EQ(box()->text(), QStringLiteral("0:30"));
    EXPECT_EQ(manual(), 1800);
    EXPECT_EQ(result(), sabian(1799));
    EXPECT_TRUE(box()->isVisible());
    EXPECT_FALSE(manualGlyphShown());
    EXPECT_EQ(main().part<wheel::FormulaBar>()->lblManualToolTip->text(),
              QStringLiteral("Manual ") + engine::FormatPosTriple(1800));
    box()->setText(QStringLiteral("0:00"));
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(box()->text(), QStringLiteral("359:00"));
    EXPECT_EQ(manual(), 359 * 3600);
    EXPECT_TRUE(box()->isVisible());
}
