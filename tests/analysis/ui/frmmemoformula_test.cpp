// The temporary formula table: opened from the Help menu, the editor's add, edit,
// delete and clear with their values from the known chart, the value sort, the file
// UserFormula.txt and the pick a table row hands to the main window.
//
// Known radix (swetest): AS 28.08, MC 291.67, SU 298.42, SA 40.33.
#include "analysis/ui/frmmemoformula.h"

#include "analysis/analysishandback.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "platform/datafolder.h"
#include "search/ui/formulasearchpage.h"
#include "shell/handback.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace testsupport;
using analysisui::frmMemoFormula;

namespace {

class MemoFormulaWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterMemoFormulaWindow(tools());
        EnterKnownRadix(main());
        answer = QMessageBox::Ok;
    }
    frmMemoFormula* Open() {
        auto* menus = main().part<shellui::MainMenus>();
        menus->Click(QStringLiteral("mnuHelp"), 13);
        return tools().WindowAs<frmMemoFormula>(shell::windows::frmMemoFormula);
    }
    void Add(frmMemoFormula* w, const QString& text) {
        w->txtFormula->setText(text);
        w->cmdEdit_Click(0);
    }
    QStringList Formulas(frmMemoFormula* w) {
        QStringList out;
        for (int r = 0; r < w->lvwFormula->topLevelItemCount(); ++r) out << w->lvwFormula->topLevelItem(r)->text(1);
        return out;
    }
    QString Value(frmMemoFormula* w, int row) { return w->lvwFormula->topLevelItem(row)->text(2); }
    QString Box(frmMemoFormula* w, int i) { return w->txtStar[size_t(i)]->text(); }
};

TEST_F(MemoFormulaWindow, OpensFromTheHelpMenuWithTheControlsTheReportReads) {
    frmMemoFormula* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" สมการดาวชั่วคราว"));
    EXPECT_NE(w->findChild<QTreeWidget*>(QStringLiteral("lvwFormula")), nullptr);
    EXPECT_NE(w->findChild<QLineEdit*>(QStringLiteral("txtFormula")), nullptr);
    EXPECT_NE(w->findChild<QCheckBox*>(QStringLiteral("CheckLM")), nullptr);
    EXPECT_EQ(Box(w, 0), QStringLiteral("0")) << "the radix button is down";
    EXPECT_EQ(Open(), w) << "one instance";
}

TEST_F(MemoFormulaWindow, EditorAddsEditsDeletesAndClears) {
    frmMemoFormula* w = Open();
    Add(w, QStringLiteral("SUr"));
    ASSERT_EQ(Formulas(w), QStringList{QStringLiteral("SUr")});
    EXPECT_EQ(Value(w, 0), QStringLiteral("298:25"));
    EXPECT_TRUE(w->txtFormula->text().isEmpty());
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("1"));

    // The same text again is refused; Enter in the line runs the add.
    w->txtFormula->setText(QStringLiteral("SUr"));
    QTest::keyClick(w->txtFormula, Qt::Key_Return);
    EXPECT_EQ(Formulas(w).size(), 1);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().contains(QStringLiteral("มีสมการนี้อยู่แล้ว ไม่สามารถเพิ่มข้อมูลได้!")));
    Add(w, QStringLiteral("MCr"));
    EXPECT_EQ(Formulas(w), (QStringList{QStringLiteral("SUr"), QStringLiteral("MCr")}));

    // A bad formula gives no row.
    Add(w, QStringLiteral("QQr"));
    EXPECT_EQ(Formulas(w).size(), 2);

    // Edit works on the clicked row even when its text is a recognised pick (the
    // pick boxes then hold factors, not the formula).
    Add(w, QStringLiteral("SUr/SAr"));
    w->lvwFormula_ItemClick(2);
    EXPECT_EQ(Box(w, 1), QStringLiteral("3"));
    w->txtFormula->setText(QStringLiteral("SAr"));
    w->cmdEdit_Click(1);
    EXPECT_EQ(Formulas(w), (QStringList{QStringLiteral("SUr"), QStringLiteral("MCr"), QStringLiteral("SAr")}));
    EXPECT_EQ(Value(w, 2), QStringLiteral("40:20"));

    // Delete the clicked row; the rest stay in order, unticked.
    w->lvwFormula->topLevelItem(0)->setCheckState(0, Qt::Checked);
    w->lvwFormula_ItemClick(1);
    w->cmdEdit_Click(2);
    EXPECT_EQ(Formulas(w), (QStringList{QStringLiteral("SUr"), QStringLiteral("SAr")}));
    EXPECT_EQ(w->lvwFormula->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2"));

    w->CheckLvwFormula->setChecked(true);
    w->CheckLvwFormula_Click();
    EXPECT_EQ(w->lvwFormula->topLevelItem(1)->checkState(0), Qt::Checked);
    w->cmdEdit_Click(3);
    EXPECT_EQ(w->lvwFormula->topLevelItemCount(), 0);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->CheckLvwFormula->isChecked());
}

// "A" and Enter take no text worth 0: after "C", Enter on the empty line, a typed
// "0:00" and a formula worth 0 add no row and the count stays 0. "C" with rows, and
// the rows that come and go, leave the window where it stands, as wide as it was:
// its keys stay under the pointer.
TEST_F(MemoFormulaWindow, ZeroAddsNoRowAndClearingNeverMovesTheWindow) {
    frmMemoFormula* w = Open();
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    const QRect start = w->geometry();
    auto press = [&](int i) { QTest::mouseClick(w->cmdEdit[size_t(i)], Qt::LeftButton); QApplication::processEvents(); };
    auto enter = [&](const QString& text) {
        w->txtFormula->setText(text);
        QTest::keyClick(w->txtFormula, Qt::Key_Return);
        QApplication::processEvents();
    };
    press(3);
    for (const QString& zero : {QString(), QStringLiteral("0:00"), QStringLiteral("SUr-SUr")}) {
        enter(zero);
        EXPECT_EQ(w->lvwFormula->topLevelItemCount(), 0) << zero.toStdString();
        EXPECT_EQ(w->lblCount->text(), QStringLiteral("0")) << zero.toStdString();
        EXPECT_TRUE(asked.isEmpty()) << zero.toStdString() << ": nothing is said";
    }
    // Enough rows for the list's scroll bar, then "C", twice over.
    for (int round = 0; round < 2; ++round) {
        for (const char* f : {"SUr", "MCr", "ASr", "SAr", "SUr/SAr", "MCr/ASr", "SUr/MCr", "ASr/SAr", "SUr/ASr",
                              "MCr/SAr", "SUr+MCr-ASr", "SUr+SAr-MCr", "ASr+SAr-SUr", "MCr+SAr-ASr", "SUr+ASr-SAr",
                              "MCr+ASr-SUr", "SAr+SUr-ASr", "ASr+MCr-SAr", "SAr+MCr-SUr", "ASr+SUr-MCr"})
            enter(QString::fromLatin1(f));
        ASSERT_EQ(w->lvwFormula->topLevelItemCount(), 20);
        EXPECT_EQ(w->geometry(), start) << "round " << round << ": rows added";
        press(3);
        EXPECT_EQ(w->lvwFormula->topLevelItemCount(), 0);
        EXPECT_EQ(w->geometry(), start) << "round " << round << ": C";
    }
}

// "Val." sorts by the hidden seven-digit value: 40:20 (145200 s, six digits) must
// fall below 291:40 and 298:25, which it would not as unpadded text.
TEST_F(MemoFormulaWindow, ValueColumnSortsByLongitudeAndReverses) {
    frmMemoFormula* w = Open();
    for (const char* f : {"SAr", "SUr", "ASr", "MCr"}) Add(w, QString::fromLatin1(f));
    w->lvwFormula_ColumnClick(3);
    EXPECT_EQ(Formulas(w), (QStringList{"SUr", "MCr", "SAr", "ASr"}));
    w->lvwFormula_ColumnClick(3);
    EXPECT_EQ(Formulas(w), (QStringList{"ASr", "SAr", "MCr", "SUr"}));
}

TEST_F(MemoFormulaWindow, TableRowClickFillsThePickAndDoubleClickPostsIt) {
    frmMemoFormula* w = Open();
    struct Case { const char* formula; QStringList boxes; };
    const Case cases[] = {
        {"SUr/SAr", {"0", "3", "10", "-1"}},          // midpoint in the radix
        {"SUt+SAt-MCt", {"1", "3", "10", "1"}},       // picture in the transit
        {"SUr/SAt", {"5", "SUr/SAt", "", ""}},        // mixed rings: the text itself
    };
    for (const Case& c : cases) Add(w, QString::fromLatin1(c.formula));
    ASSERT_EQ(w->lvwFormula->topLevelItemCount(), 3);
    for (int r = 0; r < 3; ++r) {
        w->lvwFormula_ItemClick(r);
        EXPECT_EQ(w->txtFormula->text(), QString::fromLatin1(cases[r].formula));
        EXPECT_EQ(Box(w, 0), cases[r].boxes[0]) << r;
        if (cases[r].boxes[0] != QStringLiteral("5"))
            for (int i = 1; i < 4; ++i) EXPECT_EQ(Box(w, i), cases[r].boxes[i]) << r << " box " << i;
        else
            EXPECT_EQ(Box(w, 1), cases[r].boxes[1]);
    }

    main().PendingPicks.Clear(analysis::MemoFormulaPick::kEntry);
    w->lvwFormula_ItemClick(0);
    w->lvwFormula_DblClick();
    const shell::Pick* pick = main().PendingPicks.Peek(analysis::MemoFormulaPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const auto* p = pick->As<analysis::MemoFormulaPick>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::tie(p->Ring, p->A, p->B, p->C), std::make_tuple(0, 3, 10, -1));

    w->lvwFormula_ItemClick(2);
    w->lvwFormula_DblClick();
    p = main().PendingPicks.Peek(analysis::MemoFormulaPick::kEntry)->As<analysis::MemoFormulaPick>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Ring, 5);
    EXPECT_EQ(p->txtFormula, QStringLiteral("SUr/SAt"));
}

// The table keeps a formula of value 0 (the Aries point is a real point): a line is
// passed over when it does not evaluate, not for its value.
TEST_F(MemoFormulaWindow, LoadSkipsBlankAndBadLinesAndSaveWritesBackByName) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Mine.txt"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SUr\r\n\r\nQQr\r\nMCr\r\n");
    }
    frmMemoFormula* w = Open();
    w->AskOpenFile = [&] { return source; };
    w->cmdEdit_Click(5);
    EXPECT_EQ(Formulas(w), (QStringList{QStringLiteral("SUr"), QStringLiteral("MCr")}));
    EXPECT_FALSE(asked.isEmpty()) << "the bad line is reported";
    EXPECT_EQ(w->lvwFormula->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(w->lvwFormula->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(w->txtFormula->text(), QStringLiteral("Mine.txt"));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2"));

    Add(w, QStringLiteral("SAr"));   // empties the line: the save goes to UserFormula.txt
    w->txtFormula->setText(QStringLiteral("Mine.txt"));
    w->cmdEdit_Click(4);
    QFile saved(QDir(platform::DataFolder()).filePath(QStringLiteral("Mine.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("SUr\r\nMCr\r\nSAr\r\n"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("บันทึกสมการลงไฟล์ เสร็จสิ้น !")));

    // A cancelled dialog leaves the table alone.
    w->AskOpenFile = [] { return QString(); };
    w->cmdEdit_Click(5);
    EXPECT_EQ(Formulas(w).size(), 3);
}

// "S" onto a file that is there asks first: No keeps the file, Yes replaces it. The
// done message carries the information icon; a failed write the error icon and why.
TEST_F(MemoFormulaWindow, SaveAsksBeforeReplacingAFile) {
    frmMemoFormula* w = Open();
    Add(w, QStringLiteral("SUr"));
    Add(w, QStringLiteral("MCr"));
    const QString path = QDir(platform::DataFolder()).filePath(QStringLiteral("UserFormula.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SAr\r\n");
    }
    const QString question = QStringLiteral("ไฟล์ ") + QDir::toNativeSeparators(path) +
                             QStringLiteral("\r\nมีอยู่แล้ว  ต้องการเขียนทับหรือไม่ ?");
    asked.clear();
    askedIcons.clear();
    answer = QMessageBox::No;
    w->cmdEdit_Click(4);
    EXPECT_EQ(asked, QStringList{question});
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("SAr\r\n"));
    kept.close();

    asked.clear();
    askedIcons.clear();
    answer = QMessageBox::Yes;
    w->cmdEdit_Click(4);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], question);
    EXPECT_EQ(asked[1], QStringLiteral("บันทึกสมการลงไฟล์ เสร็จสิ้น !\n") + QDir::toNativeSeparators(path));
    EXPECT_EQ(askedIcons[1], QMessageBox::Information);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("SUr\r\nMCr\r\n"));
    kept.close();

    // A new name asks nothing; a name the system would cut is refused with the error icon.
    asked.clear();
    askedIcons.clear();
    w->txtFormula->setText(QStringLiteral("Fresh.txt"));
    w->cmdEdit_Click(4);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(askedIcons.value(0), QMessageBox::Information);
    asked.clear();
    askedIcons.clear();
    w->txtFormula->setText(QStringLiteral("Cut") + QChar(u'\0') + QStringLiteral(".txt"));
    w->cmdEdit_Click(4);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(askedIcons[0], QMessageBox::Critical);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("\r\nชื่อไฟล์มีอักขระ NUL ซึ่งใช้ในชื่อไฟล์ไม่ได้\r\n"))) << asked[0].toStdString();
    EXPECT_FALSE(QFile::exists(QDir(platform::DataFolder()).filePath(QStringLiteral("Cut"))));
}

// The main formula list's checked rows dropped from its handle Frame2: as copies onto
// the data list, as formulas of the pressed ring onto the table.
TEST_F(MemoFormulaWindow, DropsOfTheMainFormulaList) {
    frmMemoFormula* w = Open();
    auto* page = main().part<searchui::FormulaSearchPage>();
    ASSERT_NE(page, nullptr);
    auto row = [](const char* code, const char* formula, const char* meaning, int a, int b, int c, bool checked) {
        search::FormulaListRow r;
        r.cells[2] = QString::fromLatin1(code);
        r.cells[3] = QString::fromLatin1(formula);
        r.cells[4] = QString::fromUtf8(meaning);
        r.cells[6] = QString::number(a);
        r.cells[7] = QString::number(b);
        r.cells[8] = QString::number(c);
        r.checked = checked;
        return r;
    };
    page->model->setRows({row("MO/SA", "MOr/SAr", "ความหมาย", 4, 10, -1, true),
                          row("JU", "JUr", "x", 9, -1, -1, false),
                          row("SA", "SAr", "เสาร์", 10, -1, -1, true)});

    w->lvwData_DragDrop(page->Frame2DragPayload());
    ASSERT_EQ(w->lvwData->topLevelItemCount(), 2);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lvwData->topLevelItem(1)->text(2), QStringLiteral("SA"));

    // A midpoint row: the ring of the pressed button and its factors; a double-click picks.
    w->Toolbar2Buttons[3]->trigger();
    w->lvwData_ItemClick(0);
    EXPECT_EQ((QStringList{Box(w, 0), Box(w, 1), Box(w, 2), Box(w, 3)}), (QStringList{"1", "4", "10", "-1"}));
    EXPECT_EQ(w->txtResult->toPlainText().split(QLatin1Char('\n')).first().trimmed(), QStringLiteral("MOr/SAr"));
    EXPECT_TRUE(w->txtResult->toPlainText().endsWith(QStringLiteral("ความหมาย")));
    main().PendingPicks.Clear(analysis::MemoFormulaPick::kEntry);
    w->lvwData_DblClick();
    EXPECT_NE(main().PendingPicks.Peek(analysis::MemoFormulaPick::kEntry), nullptr);
    // A single factor hands nothing back.
    main().PendingPicks.Clear(analysis::MemoFormulaPick::kEntry);
    w->lvwData_ItemClick(1);
    w->lvwData_DblClick();
    EXPECT_EQ(main().PendingPicks.Peek(analysis::MemoFormulaPick::kEntry), nullptr);
    w->lvwData_ItemClick(7);   // no such row: nothing changes
    EXPECT_EQ(Box(w, 1), QStringLiteral("10"));

    // Onto the table: the pressed ring's letter after each code, no duplicate check.
    w->Toolbar2Buttons[1]->trigger();
    w->lvwFormula_DragDrop(page->Frame2DragPayload());
    w->lvwFormula_DragDrop(page->Frame2DragPayload());
    ASSERT_GE(Formulas(w).size(), 2);
    EXPECT_EQ(Formulas(w).first(), QStringLiteral("MOr/SAr"));
    EXPECT_EQ(Formulas(w).count(QStringLiteral("MOr/SAr")), 2);

    // Nothing checked: the data list empties and shows 0.
    for (auto& r : page->model->rows()) r.checked = false;
    w->lvwData_DragDrop(page->Frame2DragPayload());
    EXPECT_EQ(w->lvwData->topLevelItemCount(), 0);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("0"));
}

}  // namespace
