// The repeated-factor window offscreen through the composed main window: opened and
// closed by the hit list's cmdCloseCircuit(0), placed beside the main window and left
// alone by a minimise; its filling of a main list written by hand (the recurring
// pairs, CheckStar, the relation listing), tick-all and Refresh; a row's reading on
// the wheel and in txtResult; the right drag; the Copy report in the pane and on the
// clipboard.
#include "picturetools/picturetoolflags.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "picturetools/ui/frmclosecircuit.h"

#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "picturetools/ui/picturelist.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/picturedisplay.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/lookups.h"
#include "known_chart.h"
#include "window_fixture.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

namespace {

using picturetoolsui::frmCloseCircuit;

const QString kCircuit = QString(shell::windows::frmCloseCircuit);

// A row of the main list: the factors, the mark or C, the ring, the aspect, the orb,
// its picture's position; its name goes into the hidden "Check" cell, which the
// window copies like every other.
search::HitRow Hit(const char* id, int i, int j, const char* k, int ring, const char* aspect = "0",
                   const char* orb = "0.10", const char* libda = "0100000") {
    search::HitRow r;
    auto& c = r.cells;
    c[search::ColNotation] = QStringLiteral("pic ") + QString::fromLatin1(id);
    c[search::ColOrb] = QString::fromLatin1(orb);
    c[search::ColI] = QString::number(i);
    c[search::ColJ] = QString::number(j);
    c[search::ColK] = QString::fromLatin1(k);
    c[search::ColCheck] = QString::fromLatin1(id);
    c[search::ColAspect] = QString::fromLatin1(aspect);
    c[search::ColLibda] = QString::fromLatin1(libda);
    c[search::ColStarType] = QString::number(ring);
    c[search::ColStarSort] = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("00") + QString::number(ring);
    return r;
}

class CloseCircuitWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picturetoolsui::RegisterCloseCircuitWindow(tools());
        Start();   // the hit list's button shows once the window is in the program
    }
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    QToolButton* button() { return panel().findChild<QToolButton*>(QStringLiteral("cmdCloseCircuit(0)")); }
    frmCloseCircuit* open() {
        if (!tools().IsOpen(kCircuit)) button()->click();
        return tools().WindowAs<frmCloseCircuit>(kCircuit);
    }
    // The main list as the hit list would have left it for a point.
    void listMain(std::vector<search::HitRow> rows, std::array<int16_t, 3> factors, bool relation = false) {
        panel().model->setRows(std::move(rows));
        panel().state.SelectedFactors = factors;
        panel().state.RelationListShown = relation;
    }
    static QString Ids(const frmCloseCircuit& w) {
        QStringList ids;
        for (const auto& r : w.Rows()) ids << r.cells[picturetools::CcCheck];
        return ids.join(QLatin1Char(' '));
    }
    void press(frmCloseCircuit& w, int row, Qt::MouseButton b) {
        QTest::mousePress(w.list->revAzideve->viewport(), b, Qt::NoModifier, cell(w, row));
    }
    void release(frmCloseCircuit& w, int row, Qt::MouseButton b) {
        QTest::mouseRelease(w.list->revAzideve->viewport(), b, Qt::NoModifier, cell(w, row));
    }
    static QPoint cell(frmCloseCircuit& w, int row) {
        return w.list->revAzideve->visualRect(w.model->index(row, 1)).center();
    }
    wheel::WheelState& wheelState() { return main().part<wheel::ChartPicture>()->wheelState(); }
    QString resultText() { return main().part<wheel::MainWheelLink>()->formulaView.txtResult; }
};

}  // namespace

// The button opens the window left of the main window and below its top (100 twips
// from the screen's edge when there is no room), captioned; a minimise leaves it; the
// button closes it again. Opened before any point it lists nothing and its handlers
// do nothing harmful.
TEST_F(CloseCircuitWindow, OpensBesideTheMainWindowAndClosesFromTheButton) {
    ASSERT_TRUE(button() && button()->isVisibleTo(&panel()));
    struct Case {
        int mainLeft, expectLeft;
    } cases[] = {{400, 400 - 133}, {50, 7}};   // 2000 twips = 133 px; 100 twips = 7 px
    for (const Case& c : cases) {
        main().move(c.mainLeft, 40);
        frmCloseCircuit* w = open();
        ASSERT_TRUE(w);
        EXPECT_TRUE(picturetoolsui::ToolFlags().CloseCircuitToggle);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(" กรองเฉพาะสมการที่มีปัจจัยซ้ำกัน"));
        EXPECT_EQ(w->frameGeometry().left(), c.expectLeft) << c.mainLeft;
        EXPECT_EQ(w->frameGeometry().top(), main().frameGeometry().top() + 53) << "800 twips below";
        button()->click();
        EXPECT_FALSE(tools().IsOpen(kCircuit));
        EXPECT_FALSE(picturetoolsui::ToolFlags().CloseCircuitToggle);
    }

    frmCloseCircuit* w = open();
    testsupport::WindowDriver driver(w);
    EXPECT_EQ(driver.find<QCheckBox>(QStringLiteral("CheckStar"))->text(), QString::fromUtf8("แสดงจุดเจ้าชะตาทั้งหมด"));
    EXPECT_EQ(w->Toolbar1Buttons[1]->toolTip(), QStringLiteral("Refresh"));
    EXPECT_EQ(w->Toolbar1Buttons[2]->toolTip(), QString::fromUtf8("Copy สมการ"));
    EXPECT_TRUE(w->Rows().empty()) << "no point listed yet";
    w->revAzideve_ItemClick(0);
    w->Toolbar1_ButtonClick(2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\r\n")) << "an empty body line";

    tools().HideAll();
    EXPECT_TRUE(w->isVisible()) << "a minimise of the main window leaves it";
}

// Without CheckStar a pair is kept when it stands in two rings, or is the focused pair;
// with it the personal points on their own come first and every pair with AR leaves
// the run test; a relation listing is copied whole, in the main list's order.
TEST_F(CloseCircuitWindow, KeepsThePairsThatRecurInAnotherRing) {
    using namespace engine;
    const std::vector<search::HitRow> rows{
        Hit("sm0", SU, MO, "0", 0), Hit("vm0", VE, MA, "0", 0), Hit("sm1", SU, MO, "0", 1),
        Hit("mj0", ME, JU, "0", 0), Hit("su1", SU, SU, "0", 1), Hit("ar0", AR, MO, "0", 0),
        Hit("ar1", AR, MO, "0", 1),
    };
    struct Case {
        bool checkStar, relation;
        const char* kept;
    } cases[] = {
        {false, false, "ar0 ar1 sm0 sm1 mj0"},
        {true, false, "su1 sm0 sm1 mj0"},
        {false, true, "sm0 vm0 sm1 mj0 su1 ar0 ar1"},
    };
    listMain(rows, {ME, JU, JU});
    panel().state.zavIzidado[0] = QStringLiteral("ME/JU");
    panel().state.zavIzidado[1] = QStringLiteral("123.45");
    frmCloseCircuit* w = open();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        panel().state.RelationListShown = c.relation;
        if (w->CheckStar->isChecked() != c.checkStar) QTest::mouseClick(w->CheckStar, Qt::LeftButton);
        else w->Toolbar1_ButtonClick(1);
        EXPECT_EQ(Ids(*w), QString::fromLatin1(c.kept)) << c.checkStar << c.relation;
    }
    // The copies: sub-items as the main list has them, the pair key set, the point's boxes.
    const auto& first = w->Rows().front();
    EXPECT_EQ(first.cells[picturetools::CcPicture], QStringLiteral("pic sm0"));
    EXPECT_EQ(first.pairFirst(), QStringLiteral("3"));
    EXPECT_EQ(first.pairSecond(), QStringLiteral("4"));
    EXPECT_EQ(w->zavIzidado[0]->text(), QStringLiteral("ME/JU"));
    EXPECT_EQ(w->zavIzidado[1]->text(), QStringLiteral("123.45"));
}

// The header's box ticks every row; Refresh copies the main list again, unticks the box
// and the new rows come unchecked.
TEST_F(CloseCircuitWindow, TickAllAndRefresh) {
    using namespace engine;
    listMain({Hit("sm0", SU, MO, "0", 0), Hit("sm1", SU, MO, "0", 1)}, {SU, MO, MO});
    frmCloseCircuit* w = open();
    QTest::mouseClick(w->checkListRezevoz, Qt::LeftButton);
    ASSERT_EQ(w->Rows().size(), 2u);
    for (const auto& r : w->Rows()) EXPECT_TRUE(r.checked);

    listMain({Hit("vm0", VE, MA, "0", 0), Hit("vm2", VE, MA, "0", 2), Hit("sm0", SU, MO, "0", 0)}, {SU, MO, MO});
    EXPECT_EQ(Ids(*w), QStringLiteral("sm0 sm1")) << "a new point reaches the window only when it fills";
    w->Toolbar1Buttons[1]->trigger();
    EXPECT_EQ(Ids(*w), QStringLiteral("sm0 vm0 vm2"));
    EXPECT_FALSE(w->checkListRezevoz->isChecked());
    for (const auto& r : w->Rows()) EXPECT_FALSE(r.checked);
}

// A press on a row reads it: SelectedPicture 0..6 (7 and 8 stay), circles on the
// glyphs of A and B in its ring, its line, the circle on its position; txtResult gets
// the reading with the pair's distance (SU-MO 45:30 apart reads SU-MO=45:30   /2=22:45).
// The release takes the marks away; a row outside the list changes nothing.
TEST_F(CloseCircuitWindow, ARowsReadingOnTheWheelAndInTheResultBox) {
    using namespace engine;
    testsupport::EnterKnownChart(main());
    main().state().ChartPositions[0][SU] = 0;
    main().state().ChartPositions[0][MO] = 163800;
    listMain({Hit("sm0", SU, MO, "0", 0, "0", "0.10", "0081900"), Hit("sm1", SU, MO, "0", 1, "-90", "1.05")},
             {SU, MO, MO});
    panel().state.zavIzidado[7] = QStringLiteral("1");
    auto* display = main().findPart<searchui::PictureDisplay>();
    ASSERT_TRUE(display);
    display->SelectedPicture[7] = QStringLiteral("2");
    display->SelectedPicture[8] = QStringLiteral("4711");
    frmCloseCircuit* w = open();
    ASSERT_EQ(w->Rows().size(), 2u);

    press(*w, 0, Qt::LeftButton);
    auto selected = [display] { return QStringList(display->SelectedPicture.begin(), display->SelectedPicture.end()).join(u'|'); };
    const QString expected = QStringLiteral("3|4|0|0|0|0.10|0|2|4711");
    EXPECT_EQ(selected(), expected);
    wheel::WheelState& ws = wheelState();
    const std::pair<int, int> circles[] = {{0, SU}, {1, MO}};
    for (const auto& [circle, factor] : circles) {
        const wheel::Item* glyph = wheel::GlyphItem(ws, wheel::SetR, factor);
        ASSERT_TRUE(glyph);
        EXPECT_TRUE(ws.imgCircle[size_t(circle)].visible) << circle;
        EXPECT_DOUBLE_EQ(ws.imgCircle[size_t(circle)].left, glyph->left - 5) << circle;
        EXPECT_DOUBLE_EQ(ws.imgCircle[size_t(circle)].top, glyph->top - 5) << circle;
    }
    EXPECT_TRUE(ws.imgCircle[2].visible) << "the picture's position";
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(ws.LineStar[size_t(i)].visible, i == 6) << "LineStar " << i;
    const NameTables& names = Names();
    const QString result = resultText();
    EXPECT_TRUE(result.contains(QStringLiteral("SU-MO=45:30   /2=22:45\r\n"))) << result.toStdString();
    EXPECT_TRUE(result.contains(names.FactorNames[0][SU] + QLatin1Char('/') + names.FactorNames[0][MO] + QStringLiteral("\r\n")))
        << "the pair's block";

    release(*w, 0, Qt::LeftButton);
    for (int i = 0; i <= 5; ++i) EXPECT_FALSE(ws.imgCircle[size_t(i)].visible) << "imgCircle " << i;
    for (int i = 0; i <= 12; ++i) EXPECT_FALSE(ws.LineStar[size_t(i)].visible) << "LineStar " << i;

    w->revAzideve_ItemClick(7);
    w->revAzideve_ItemClick(-1);
    EXPECT_EQ(selected(), expected);
    EXPECT_EQ(resultText(), result);
}

// The right button drags the clicked row with kind -1 and source 1; the release sets
// the drag back, so no drag starts before the next right press; an activation of the
// window clears the drag.
TEST_F(CloseCircuitWindow, RightDragCarriesTheRowWithKindMinusOne) {
    using namespace engine;
    listMain({Hit("sm0", SU, MO, "0", 0), Hit("sm1", SU, MO, "0", 1, "-90", "1.05")}, {SU, MO, MO});
    frmCloseCircuit* w = open();
    QTest::mouseClick(w->list->revAzideve->viewport(), Qt::LeftButton, Qt::NoModifier, cell(*w, 1));
    press(*w, 1, Qt::RightButton);
    EXPECT_EQ(w->list->DragSourceKind, -1);
    EXPECT_EQ(w->list->PictureDragSource, 1);
    EXPECT_EQ(w->list->PictureDragActive, -1);
    const std::optional<shellui::ControlRef> ref =
        shellui::DecodeControlDrag(shellui::EncodeControlDrag(w->list->DragPayload(1)));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->window, kCircuit);
    EXPECT_EQ(ref->control, QStringLiteral("revAzideve"));
    const std::vector<std::vector<QString>> cells = shell::RowCellsOf(*ref);
    ASSERT_EQ(cells.size(), 1u);
    ASSERT_EQ(cells[0].size(), 11u);
    const std::vector<QString> head(cells[0].begin(), cells[0].begin() + 7);
    EXPECT_EQ(head, (std::vector<QString>{"3", "4", "0", "0", "-90", "1.05", "1"})) << "the clicked row";
    EXPECT_EQ(cells[0][9], QStringLiteral("-1"));
    EXPECT_EQ(cells[0][10], QStringLiteral("1"));
    release(*w, 1, Qt::RightButton);
    EXPECT_EQ(w->list->PictureDragActive, 0);

    // The window's activation clears the drag state.
    w->list->PictureDragActive = -1;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    EXPECT_EQ(w->list->PictureDragActive, 0);
    EXPECT_EQ(w->list->PictureDragSource, 0);
}

// Copy: variants 0, 1 and 3 for a midpoint (4 only for a single factor), each a bold
// title directly followed by its body, inserted in the report pane; an unchecked row
// is passed over but still parts the pairs; the clipboard holds the last body.
TEST_F(CloseCircuitWindow, CopyWritesTheCheckedRowsAsEquations) {
    using namespace engine;
    main().state().DirectionMode = 0;
    listMain({Hit("sm0", SU, MO, "0", 0), Hit("sm1", SU, MO, "0", 1, "-90", "1.05"), Hit("ar0", AR, MO, "0", 0),
              Hit("ar1", AR, MO, "0", 1, "22.5", "0.40")},
             {SU, MO, MO});
    panel().state.zavIzidado[0] = QStringLiteral("SU/MO");
    panel().state.zavIzidado[10] = QStringLiteral("0");
    frmCloseCircuit* w = open();
    ASSERT_EQ(Ids(*w), QStringLiteral("ar0 ar1 sm0 sm1"));
    QTest::mouseClick(w->checkListRezevoz, Qt::LeftButton);
    w->model->setChecked(1, false);   // ar1
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    pane->clear();

    w->Toolbar1Buttons[2]->trigger();

    const QString meaning = store::LookupFormulaMeaning(3, SU + 1, MO + 1, 0);
    const qsizetype end = meaning.indexOf(QStringLiteral("\r\n"));
    const QString firstLine = end < 0 ? meaning : meaning.left(end) + QStringLiteral("\r\n");
    const QString title = QStringLiteral("r SU/MO");
    const QString bodies[3] = {
        QStringLiteral(" =r AR/MO[0]\r\n =r SU/MO[0] =t SU/MO[90]\r\n"),
        QStringLiteral(" =r AR/MO[0,0.10]\r\n =r SU/MO[0,0.10] =t SU/MO[90,1.05]\r\n"),
        QStringLiteral(" =r AR/MO[0]\r\n =r SU/MO[0] =t SU/MO[90]\r\n") +
            (firstLine.isEmpty() ? QString() : firstLine + QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
    };
    EXPECT_EQ(QApplication::clipboard()->text(), bodies[2]);
    QString paneText;
    for (const QString& body : bodies) paneText += title + shellui::ForResultBox(body);
    EXPECT_EQ(pane->toPlainText(), paneText);
    EXPECT_EQ(pane->document()->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold)
        << "the title is bold";
}

// Copy with nothing listed on a focused point: every variant inserts its title and an
// empty body line, and nothing else (four variants for a single factor, three for a
// picture).
TEST_F(CloseCircuitWindow, CopyOfAnEmptyListWritesEachTitleOnItsOwnLine) {
    using namespace engine;
    main().state().DirectionMode = 0;
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    struct Case {
        const char* label;
        std::array<int16_t, 3> factors;
        const char* ring;
        const char* title;
        int variants;
    } cases[] = {{"MC", {MC, MC, MC}, "2", "v1 MC", 4}, {"AS+VE-MO", {AS, VE, MO}, "1", "t AS+VE-MO", 3}};
    for (const Case& c : cases) {
        listMain({}, c.factors);
        panel().state.zavIzidado[0] = QString::fromLatin1(c.label);
        panel().state.zavIzidado[10] = QString::fromLatin1(c.ring);
        frmCloseCircuit* w = open();
        ASSERT_TRUE(w);
        w->Toolbar1Buttons[1]->trigger();   // the list again for this point
        ASSERT_TRUE(w->Rows().empty()) << c.title;
        pane->clear();
        w->Toolbar1Buttons[2]->trigger();
        EXPECT_EQ(pane->toPlainText(), QString(QString::fromLatin1(c.title) + u'\n').repeated(c.variants)) << c.title;
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\r\n")) << c.title;
    }
}
