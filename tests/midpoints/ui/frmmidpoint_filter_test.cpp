// The formula listing's toolbar, point filter, row texts, hand-backs, Copy &
// Paste and export, driven as the user does it through the composed main window.
//
// The known chart's radix (19 January 2000, 12:00 Bangkok = 05:00 UT) from
// swetest -true, houses at 100E30 13N45, in whole arc-seconds: MC 1049996,
// AS 101103, SU 1074315, MO 326217, NO 445299, ME 1081731, VE 947249,
// MA 1230095, JU 95351, SA 145207, UR 1136753, NE 1093875, PL 907325 (AR 0).
// The direction arc of the transit moment ten years on: the progressed Sun
// (swetest, 29 January 2000 05:02 UT, 308.5906655) less the radix Sun, 10:10
// (36611 arc-seconds). Expected rows below are worked by hand from these.
#include "wheel/ui/dialcontrols.h"
#include "midpointwindow_fixture.h"

#include "platform/encoding.h"
#include "shell/ui/saveexportdialog.h"
#include "listings/ui/listingcommands.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace {

using midpoints::FormulaRow;
using midpointstest::MidpointWindow;

// Factor indices.
enum : int { AR = 0, MC, AS, SU, MO, NO, ME, VE, MA, JU, SA, UR, NE, PL };
constexpr int kNone = 23;

class FormulaFilter : public MidpointWindow {
protected:
    void SetUp() override {
        MidpointWindow::SetUp();
        w = openOnKnownChart();
        ASSERT_TRUE(w);
    }
    void TearDown() override {
        shellui::SetSaveFileHook({});
        MidpointWindow::TearDown();
    }

    template <class T = QWidget>
    T* control(const char* name) const {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* tool(int button) const { return control<QAction>(qPrintable(QStringLiteral("Toolbar1(%1)").arg(button))); }
    // A click on the toolbar button as the user makes it.
    void clickTool(int button, const char* toolbar = "Toolbar1") {
        auto* bar = control<QToolBar>(toolbar);
        ASSERT_TRUE(bar);
        QWidget* b = bar->widgetForAction(control<QAction>(qPrintable(QStringLiteral("%1(%2)").arg(QLatin1String(toolbar)).arg(button))));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void chooseType(int type) {
        auto* option = control<QRadioButton>(qPrintable(QStringLiteral("OptFormula(%1)").arg(type)));
        ASSERT_TRUE(option);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    // Types an orb and presses Enter in the orb box.
    void enterOrb(const QString& minutes) {
        driver().type(QStringLiteral("txtFormula"), minutes, false);
        driver().key(QStringLiteral("txtFormula"), Qt::Key_Return);
    }
    QString orb() const { return control<QLineEdit>("txtFormula")->text(); }

    QTableView* formulaList() const { return control<QTableView>("lvwFormula"); }
    QTableView* filterList() const { return control<QTableView>("lvwFilter"); }
    const std::vector<FormulaRow>& rowsOf(QTableView* list) const {
        return (list == filterList() ? w->filterModel() : w->formulaModel())->rows();
    }
    // The row holding the factors a, b, c (as the row stores them), -1 when none.
    int rowOf(QTableView* list, int a, int b, int c = kNone) const {
        const auto& rows = rowsOf(list);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].f[0] == a && rows[i].f[1] == b && rows[i].f[2] == c) return int(i);
        return -1;
    }
    QPoint cellCentre(QTableView* list, int row, int column = 2) {
        const QModelIndex index = list->model()->index(row, column);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }
    void clickRow(QTableView* list, int row) {
        ASSERT_GE(row, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row));
    }
    void doubleClickRow(QTableView* list, int row) {
        ASSERT_GE(row, 0);
        const QPoint at = cellCentre(list, row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    // A click on the row's check box in the filter list.
    void clickCheckBox(int row) {
        QTableView* list = filterList();
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualRect(index);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
    std::vector<std::array<int, 3>> factorsOf(QTableView* list) const {
        std::vector<std::array<int, 3>> out;
        for (const FormulaRow& r : rowsOf(list)) out.push_back({r.f[0], r.f[1], r.f[2]});
        return out;
    }
    QString result() const { return control<QPlainTextEdit>("txtResult")->toPlainText(); }
    QString count() const { return control<QLabel>("lblCount")->text(); }

    midpointsui::frmMidpoint* w = nullptr;
};

// ---------------------------------------------------------------- the filter

TEST_F(FormulaFilter, TheDirectionArcButtonFiltersTheListOnTheArc) {
    // A/B of the radix in the 22:30 column (81000), orb 30: the arc 36611 reduces
    // to itself; a row passes within 30 x 60 + 15 + 1 = 1816 arc-seconds of it,
    // 34795 .. 38427. By hand: ME/NE 34803, VE/JU 35300, VE/MA 35672, VE/PL 36287,
    // AS/VE 38176 (the next, SU/VE at 38782 and NO/ME at 34515, stay out).
    ASSERT_EQ(w->formulaModel()->rows().size(), 104u);
    ASSERT_FALSE(filterList()->isVisible());
    clickTool(4);

    EXPECT_TRUE(filterList()->isVisible());
    EXPECT_EQ(factorsOf(filterList()), (std::vector<std::array<int, 3>>{
                                          {ME, NE, kNone}, {VE, JU, kNone}, {VE, MA, kNone}, {VE, PL, kNone}, {AS, VE, kNone}}));
    EXPECT_EQ(count(), QStringLiteral("5"));
    // The arc became the point: the directed glyph, factor "0", its degrees.
    EXPECT_EQ(w->state().txtStar, QStringLiteral("0"));
    EXPECT_EQ(w->state().txtSumpus, QStringLiteral("36611"));
    EXPECT_EQ(control<QLabel>("lblAngle")->text(), QStringLiteral("10:10"));
    EXPECT_TRUE(tool(3)->isEnabled()) << "Copy & Paste";
    EXPECT_FALSE(tool(2)->isChecked());
    auto* tickAll = control<QCheckBox>("CheckFilter");
    EXPECT_TRUE(tickAll->isVisible());
    EXPECT_FALSE(tickAll->isChecked());
    EXPECT_EQ(w->childAt(tickAll->geometry().center()), tickAll) << "the tick-all box stands over the list";
    EXPECT_EQ(w->formulaModel()->rows().size(), 104u) << "the full list stays as it was";

    // A click on the "360" title reverses the order and sorts by the full-circle
    // values: AS/VE 1172176, VE/JU 1169300, VE/MA 1088672, ME/NE 1087803, VE/PL 927287.
    QHeaderView* header = filterList()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2));
    EXPECT_EQ(factorsOf(filterList()), (std::vector<std::array<int, 3>>{
                                          {AS, VE, kNone}, {VE, JU, kNone}, {VE, MA, kNone}, {ME, NE, kNone}, {VE, PL, kNone}}));

    // Enter in the orb box refilters and shows the Filter button pressed: at orb 10
    // (616 arc-seconds each way, 35995 .. 37227) only VE/PL stays.
    enterOrb(QStringLiteral("10"));
    EXPECT_EQ(factorsOf(filterList()), (std::vector<std::array<int, 3>>{{VE, PL, kNone}}));
    EXPECT_EQ(count(), QStringLiteral("1"));
    EXPECT_TRUE(tool(2)->isChecked());

    // The Filter button released hides the filtered list; pressed, it filters again.
    clickTool(2);
    EXPECT_FALSE(filterList()->isVisible());
    EXPECT_FALSE(control<QCheckBox>("CheckFilter")->isVisible());
    EXPECT_EQ(count(), QString());
    EXPECT_FALSE(tool(3)->isEnabled());
    clickTool(2);
    EXPECT_TRUE(filterList()->isVisible());
    EXPECT_EQ(count(), QStringLiteral("1"));
    EXPECT_TRUE(tool(3)->isEnabled());

    // CheckMod filters in the 360-degree column: VE/PL (927287) is far from 36611.
    QTest::mouseClick(control<QCheckBox>("CheckMod"), Qt::LeftButton);
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_TRUE(tool(2)->isChecked());
}

TEST_F(FormulaFilter, WithoutAPointOrADirectedRingTheFilterDoesNotRun) {
    clickTool(4);
    QTest::mouseClick(control<QCheckBox>("CheckFilter"), Qt::LeftButton);
    ASSERT_EQ(count(), QStringLiteral("5"));
    // A new radix empties the point; the directed ring is switched off on the ring
    // toolbar, so the wheel shows none.
    main().dtPicker[0]->setValue(QDate(1999, 6, 5));
    main().entry().RingDateChanged(0);
    auto* rings = main().part<wheel::DialControls>();
    ASSERT_TRUE(rings);
    rings->Toolbar8Buttons[2]->trigger();
    ASSERT_FALSE(main().view().imgStarV[0]);
    ASSERT_EQ(w->state().txtSumpus, QString());
    EXPECT_FALSE(control<QCheckBox>("CheckFilter")->isChecked());
    EXPECT_EQ(filterList()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked)
        << "the cleared tick-all unticks the rows";

    // The Filter button shows the rows it held; nothing is filtered or counted anew.
    clickTool(2);
    EXPECT_TRUE(filterList()->isVisible());
    EXPECT_EQ(factorsOf(filterList()).size(), 5u);
    EXPECT_EQ(count(), QStringLiteral("5"));
    EXPECT_EQ(control<QLabel>("lblAngle")->text(), QString());
    // The directed ring on again, the arc button takes the (new) direction arc as its point.
    rings->Toolbar8Buttons[2]->trigger();
    clickTool(4);
    EXPECT_FALSE(w->state().txtSumpus.isEmpty());
    EXPECT_EQ(w->state().txtStar, QStringLiteral("0"));
}

TEST_F(FormulaFilter, TheOrbBoxTakesDigitsRefusesAbove540AndCycles) {
    clickTool(4);
    ASSERT_EQ(count(), QStringLiteral("5"));

    // Only digits are typed.
    driver().type(QStringLiteral("txtFormula"), QStringLiteral("5x4 "), false);
    EXPECT_EQ(orb(), QStringLiteral("54"));

    // Above 540 the message says so and the list stays.
    enterOrb(QStringLiteral("541"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.last(), QStringLiteral("ค่าระยะวังกะ สูงเกิน 540 ลิปดา ไม่สามารถประมวลผลได้"));
    EXPECT_EQ(count(), QStringLiteral("5"));
    EXPECT_FALSE(tool(2)->isChecked());
    // An empty box: Enter does nothing, says nothing.
    control<QLineEdit>("txtFormula")->clear();
    driver().key(QStringLiteral("txtFormula"), Qt::Key_Return);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(count(), QStringLiteral("5"));

    // A double-click steps 30 -> 60 -> 0 -> 1 -> 5; anything else goes to 1. The
    // change releases the Filter button.
    enterOrb(QStringLiteral("30"));
    ASSERT_TRUE(tool(2)->isChecked());
    const std::pair<QString, QString> cycle[] = {{QStringLiteral("30"), QStringLiteral("60")},
                                                 {QStringLiteral("60"), QStringLiteral("0")},
                                                 {QStringLiteral("0"), QStringLiteral("1")},
                                                 {QStringLiteral("1"), QStringLiteral("5")},
                                                 {QStringLiteral("7"), QStringLiteral("1")}};
    for (const auto& [from, to] : cycle) {
        control<QLineEdit>("txtFormula")->setText(from);
        driver().doubleClick(QStringLiteral("txtFormula"));
        EXPECT_EQ(orb(), to) << from.toStdString();
        EXPECT_EQ(control<QLineEdit>("txtFormula")->selectedText(), to) << "the whole text is selected";
    }
    EXPECT_FALSE(tool(2)->isChecked());

    // The "Orb" label: left steps down to 0, other buttons up to 60; no refilter.
    const struct { const char* from; Qt::MouseButton button; const char* to; } steps[] = {
        {"1", Qt::LeftButton, "0"},   {"0", Qt::LeftButton, "0"},   {"", Qt::RightButton, "1"},
        {"59", Qt::RightButton, "60"}, {"60", Qt::MiddleButton, "60"}, {"30", Qt::LeftButton, "29"},
    };
    for (const auto& s : steps) {
        control<QLineEdit>("txtFormula")->setText(QString::fromLatin1(s.from));
        driver().click(QStringLiteral("lblChkOrb(0)"), s.button);
        EXPECT_EQ(orb(), QString::fromLatin1(s.to)) << s.from;
    }
    EXPECT_EQ(count(), QStringLiteral("5"));
}

// ---------------------------------------------------------------- ticks, meanings, Copy & Paste

TEST_F(FormulaFilter, TickedRowsGoToTheReportPaneWithTheirMeaningsAndCodes) {
    // Orb 270 (16216 arc-seconds each way, 20395 .. 52827): 59 rows of the A/B list,
    // by hand in the order of their 22:30 values:
    const QStringList codes = QStringLiteral(
        "AS/SU SU/SU ME/JU ME/MA ME/PL AS/ME SU/ME MC/VE NO/JU JU/NE NO/MA MA/NE NO/PL NE/PL ME/ME AS/NO AS/NE "
        "MC/SA SU/NO SU/NE NO/ME ME/NE VE/JU VE/MA VE/PL AS/VE SU/VE AR/MC JU/SA MA/SA MC/MO SA/PL NO/NO MC/UR "
        "NO/NE NE/NE AS/SA ME/VE SU/SA ME/SA AR/JU AR/MA NO/VE VE/NE AR/PL MO/JU JU/UR MO/MA MA/UR MO/PL UR/PL "
        "AR/AS AR/SU AS/MO AS/UR NO/SA SU/MO SU/UR SA/NE").split(u' ');
    clickTool(4);
    enterOrb(QStringLiteral("270"));
    ASSERT_EQ(count(), QStringLiteral("59"));

    // Tick-all ticks every row and keeps the first meaning line of each; the
    // reference fixture has one for SU alone (codes 4, 4), JU/SA (10, 11) and SU/MO (4, 5).
    QTest::mouseClick(control<QCheckBox>("CheckFilter"), Qt::LeftButton);
    for (int r = 0; r < 59; ++r)
        EXPECT_EQ(filterList()->model()->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked) << r;

    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    pane->setPlainText(QStringLiteral("an older report"));
    clickTool(3);
    // The point's factor (AR: the arc) in bold, a line per meaning, then the code list.
    const QString meanings = QStringLiteral(
        "เมษ=อาทิตย์/อาทิตย์ : ดวงอาทิตย์ ตัวตน ชีวิต พลังงาน\n"
        "=พฤหัส/เสาร์ : ความอดทน การเติบโตอย่างช้า ๆ\n"
        "=อาทิตย์/จันทร์ : ความสัมพันธ์ระหว่างชายหญิง การแต่งงาน\n");
    EXPECT_EQ(pane->toPlainText(), meanings + u'\n' + codes.join(u'\n') + QStringLiteral("\n\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\r\n") + codes.join(QStringLiteral("\r\n")) +
                                                     QStringLiteral("\r\n"));
    EXPECT_EQ(result(), codes.join(u'\n') + u'\n');

    // Unticking JU/SA by its box clicks the row (its text) and drops its meaning and code.
    const int jusa = rowOf(filterList(), JU, SA);
    ASSERT_EQ(jusa, 28);
    clickCheckBox(jusa);
    ASSERT_EQ(filterList()->model()->index(jusa, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(result(), QStringLiteral("พฤหัส/เสาร์\nความอดทน การเติบโตอย่างช้า ๆ"));
    clickTool(3);
    QStringList without = codes;
    without.removeAt(jusa);
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("เมษ=อาทิตย์/อาทิตย์ : ดวงอาทิตย์ ตัวตน ชีวิต พลังงาน\n"
                                                  "=อาทิตย์/จันทร์ : ความสัมพันธ์ระหว่างชายหญิง การแต่งงาน\n\n") +
                                       without.join(u'\n') + QStringLiteral("\n\n"));
}

// ---------------------------------------------------------------- row texts

TEST_F(FormulaFilter, ARowClickWritesThePictureItsNamesAndMeanings) {
    // Even type, full list: SU/MO with the point's factor AR (txtStar "0" at open):
    // the fixture has SU/MO with AR (codes 4, 5, 1) and SU/MO (4, 5).
    clickRow(formulaList(), rowOf(formulaList(), SU, MO));
    EXPECT_EQ(result(), QStringLiteral("อาทิตย์/จันทร์=เมษ\nการพบกันของคู่ครองต่อหน้าผู้อื่น\n\n"
                                       "อาทิตย์/จันทร์\nความสัมพันธ์ระหว่างชายหญิง การแต่งงาน"));

    // The arrow keys select the next row as a click does.
    const int suMo = rowOf(formulaList(), SU, MO);
    clickRow(formulaList(), suMo - 1);
    const QString before = result();
    QTest::keyClick(formulaList(), Qt::Key_Down);
    EXPECT_EQ(formulaList()->currentIndex().row(), suMo);
    EXPECT_NE(result(), before);
    EXPECT_EQ(result(), QStringLiteral("อาทิตย์/จันทร์=เมษ\nการพบกันของคู่ครองต่อหน้าผู้อื่น\n\n"
                                       "อาทิตย์/จันทร์\nความสัมพันธ์ระหว่างชายหญิง การแต่งงาน"));

    // Odd type, full list: 2A-B-C with AR, MO, JU, its notation lines and the
    // meaning of AR+AR-MO (codes 1, 1, 5); the picture itself has none.
    chooseType(17);
    ASSERT_EQ(w->state().FormulaType, 17);
    clickRow(formulaList(), rowOf(formulaList(), AR, MO, JU));
    EXPECT_EQ(result(), QStringLiteral("เมษ.จันทร์.พฤหัส\n\n\nMOv/JUr=ARr\nrAR+AR-MO=v JU\n"
                                       "อารมณ์ที่สะท้อนออกมาสู่ภายนอก"));

    // Odd type, filtered list: AS+SU-MC (125422, 44422 in the 22:30 column) passes
    // orb 540 around the arc; with the point's factor AR the special picture of
    // AS, SU, MC and AR (codes 3, 4, 2, 1 in the fixture's order 4, 3, 2, 1) comes first.
    chooseType(1);
    clickTool(4);
    enterOrb(QStringLiteral("540"));
    clickRow(filterList(), rowOf(filterList(), AS, SU, MC));
    EXPECT_EQ(result(), QStringLiteral("ลัคนา.อาทิตย์.เมอริเดียน.เมษ\nสูตรพิเศษ ก ตำแหน่งและตัวตน\n\n"
                                       "ลัคนา.อาทิตย์.เมอริเดียน\n"));

    // Even type, filtered list, "Radix" pressed: 2A-B of SU and MO (2 x 1074315 -
    // 326217 = 526413, 40413 in the 22:30 column) gets the line of the radix SU in
    // front: 1074315 mod 81000 = 21315 (5:55), mod 162000 = 102315 (28:25).
    chooseType(8);
    clickTool(4);
    enterOrb(QStringLiteral("540"));
    clickRow(filterList(), rowOf(filterList(), SU, MO));
    EXPECT_EQ(result(), QStringLiteral("SU H16= 5:55     H8= 28:25\nอาทิตย์+อาทิตย์-จันทร์\n"));
}

// ---------------------------------------------------------------- hand-backs

TEST_F(FormulaFilter, ADoubleClickAndTheArcButtonHandThePickedRowBack) {
    // Nothing is handed back before a row was clicked.
    QTest::mouseClick(control<QPushButton>("cmdSolarArc"), Qt::LeftButton);
    EXPECT_FALSE(main().PendingPicks.Picked(shell::ArcRowPick::kEntry));

    // SU/MO: the shorter arc's midpoint of 1074315 and 326217 is 1348266, 52266
    // (14:31:06) within the circle.
    const int sumo = rowOf(formulaList(), SU, MO);
    doubleClickRow(formulaList(), sumo);
    const shell::Pick* pick = main().PendingPicks.Peek(midpointsui::MidpointPick::kEntry);
    ASSERT_TRUE(pick);
    const auto* p = pick->As<midpointsui::MidpointPick>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Kind, QStringLiteral("0"));
    EXPECT_EQ((std::array<int, 3>{p->A, p->B, p->C}), (std::array<int, 3>{SU, MO, kNone}));
    EXPECT_EQ(p->Ring, 0);
    EXPECT_EQ(p->Name, formulaList()->model()->index(sumo, 2).data().toString()) << "the picture as the list shows it";
    EXPECT_EQ(p->ManualPointPosition, 52266);
    EXPECT_EQ(p->ManualPointFactors, (std::array<int, 3>{SU, MO, kNone}));

    // "v": the value within 90 degrees as the solar arc, kind 9, F6 = type + 10.
    QTest::mouseClick(control<QPushButton>("cmdSolarArc"), Qt::LeftButton);
    const shell::Pick* arcPick = main().PendingPicks.Peek(shell::ArcRowPick::kEntry);
    ASSERT_TRUE(arcPick);
    const auto* a = arcPick->As<shell::ArcRowPick>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ArcRowArc, QStringLiteral("14:31"));
    EXPECT_EQ(a->ArcRowKind, 9);
    EXPECT_EQ(a->ArcRowFactors, (std::array<int, 7>{SU, MO, kNone, 0, 0, 0, 10}));

    // A filtered row of A+B-C (type 1 + 10 = 11): AS+SU-MC, 125422 is 34:50:22,
    // within 90 degrees the same.
    chooseType(1);
    clickTool(4);
    enterOrb(QStringLiteral("540"));
    doubleClickRow(filterList(), rowOf(filterList(), AS, SU, MC));
    p = main().PendingPicks.Peek(midpointsui::MidpointPick::kEntry)->As<midpointsui::MidpointPick>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Kind, QStringLiteral("1"));
    EXPECT_EQ((std::array<int, 3>{p->A, p->B, p->C}), (std::array<int, 3>{AS, SU, MC}));
    EXPECT_EQ(p->ManualPointPosition, 125422);
    QTest::mouseClick(control<QPushButton>("cmdSolarArc"), Qt::LeftButton);
    a = main().PendingPicks.Peek(shell::ArcRowPick::kEntry)->As<shell::ArcRowPick>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ArcRowArc, QStringLiteral("34:50"));
    EXPECT_EQ(a->ArcRowFactors[6], 11);
}

// ---------------------------------------------------------------- export

TEST_F(FormulaFilter, TheExportWritesTheListAndSaysWhenItHasNoRows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("list"));
    shellui::SetSaveFileHook([&path](const shellui::SaveFileRequest&) { return path; });
    answer = QMessageBox::No;

    // Type "A" (10): the AR row (with the MC shown) and the 13 factors, by their
    // 360-degree value; each as degrees, mod 45 and mod 22:30, 12 decimals.
    chooseType(10);
    ASSERT_EQ(w->formulaModel()->rows().size(), 14u);
    clickTool(5);
    QFile file(path + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString chartLine = QStringLiteral("ดวงกำเนิด พ 19/01/2543 12:00:00 กรุงเทพมหานคร 13N45 100E30 7");
    EXPECT_EQ(platform::FromCp874(file.readAll()),
              chartLine + QStringLiteral("\r\n\r\nPlanet,360,45,22.5\r\n"
                                         "AR,0,0,0\r\n"
                                         "JU,26.486388888889,26.486388888889,3.986388888889\r\n"
                                         "AS,28.084166666667,28.084166666667,5.584166666667\r\n"
                                         "SA,40.335277777778,40.335277777778,17.835277777778\r\n"
                                         "MO,90.615833333333,0.615833333333,0.615833333333\r\n"
                                         "NO,123.694166666667,33.694166666667,11.194166666667\r\n"
                                         "PL,252.034722222222,27.034722222222,4.534722222222\r\n"
                                         "VE,263.124722222222,38.124722222222,15.624722222222\r\n"
                                         "MC,291.665555555556,21.665555555556,21.665555555556\r\n"
                                         "SU,298.420833333333,28.420833333333,5.920833333333\r\n"
                                         "ME,300.480833333333,30.480833333333,7.980833333333\r\n"
                                         "NE,303.854166666667,33.854166666667,11.354166666667\r\n"
                                         "UR,315.764722222222,0.764722222222,0.764722222222\r\n"
                                         "MA,341.693055555556,26.693055555556,4.193055555556\r\n"
                                         "\r\n"));
    file.close();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("บันทึกไฟล์  "))) << asked.last().toStdString();
    EXPECT_TRUE(asked.last().contains(QStringLiteral("  เสร็จสิ้น")));
    EXPECT_TRUE(opened.isEmpty()) << "No: the file is not opened";
    EXPECT_FALSE(control<QProgressBar>("ProgressBar1")->isVisible());

    // Sun minus transit (20) writes no row lines: the file has the headings only and
    // the user is told so instead of being asked to open it. The type greys the
    // export; a ring click with one ring chosen gives it back.
    chooseType(20);
    EXPECT_FALSE(tool(5)->isEnabled());
    clickTool(1, "Toolbar7");
    clickTool(1, "Toolbar7");
    ASSERT_TRUE(tool(5)->isEnabled());
    answer = QMessageBox::Yes;
    const QString other = QDir(dir.path()).filePath(QStringLiteral("sun.txt"));
    shellui::SetSaveFileHook([&other](const shellui::SaveFileRequest&) { return other; });
    clickTool(5);
    QFile headings(other);
    ASSERT_TRUE(headings.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::FromCp874(headings.readAll()),
              chartLine + QStringLiteral("\r\n\r\nPlanet,360,45,22.5\r\n\r\n"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_FALSE(asked.last().contains(QStringLiteral("เสร็จสิ้น"))) << asked.last().toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
