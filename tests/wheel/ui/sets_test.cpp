// Free-style points, composed picture points and named formula sets in the main
// window, driven through their controls and handlers.
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/freestyle.h"
#include "platform/failuretext.h"
#include "platform/filereading.h"
#include "platform/leftovers.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "store/formulamanual.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composedpoints.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/formulaseteditor.h"
#include "wheel/ui/formulasets.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>

using namespace wheel;

namespace {

class SetsTest : public testsupport::WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        picture = window->part<wheel::ChartPicture>();
        link = window->part<wheel::MainWheelLink>();
        ASSERT_TRUE(picture && link);
    }
    // Birth on the given day of May 1990 at 12:00:00 in Bangkok (05:00 UT).
    void EnterBirth(int day) {
        const int bangkok = window->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        ASSERT_GE(bangkok, 0);
        window->txtTime[0]->setText(QStringLiteral("12:00:00"));
        window->entry().SelectRingPlace(0, bangkok);
        window->dtPicker[0]->setValue(QDate(1990, 5, day));
        window->entry().RingDateChanged(0);
    }
    void RunCommand(shellui::divAdudozu& w, shell::CommandName name) {
        const shellui::MenuCommandSpec* c = shellui::MenuCommands().Find(name);
        ASSERT_NE(c, nullptr) << name.toString().toStdString();
        ASSERT_TRUE(!c->available || c->available(w)) << name.toString().toStdString();
        c->run(w);
    }
    const Item& Glyph(ChartPicture* p, int i) { return *GlyphItem(p->wheelState(), SetFreestyle, i); }
    bool Shown(shellui::divAdudozu& w, ChartPicture* p, int i) {
        return GlyphShown(w.view(), p->wheelState(), SetFreestyle, i);
    }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
};

TEST_F(SetsTest, FreestylePointsAreSavedAndReadBackAcrossARestart) {
    FreestylePoints* fs = main().part<wheel::FreestylePoints>();
    ASSERT_NE(fs, nullptr);
    // The start-up parks every glyph beside the wheel, grey and visible.
    for (int i = 0; i < 18; ++i) {
        EXPECT_TRUE(fs->Parked(i)) << i;
        EXPECT_TRUE(Shown(main(), picture, i)) << i;
    }
    EnterBirth(17);
    // Typed into its box on the free-style page, evaluated by Enter.
    fs->OpenBox(0);
    testsupport::WindowDriver driver(window.get());
    const QString box0 = testsupport::WindowDriver::ArrayName("txtFreeStyle", 0);
    ASSERT_TRUE(driver.type(box0, QStringLiteral("SOr/MOr"), false));
    ASSERT_TRUE(driver.key(box0, Qt::Key_Return));
    int key = 13;
    // True positions at 05:00 UT (swetest): SU 56.0484374, MO 318.6650470, whole
    // arc-seconds 201774 and 1147194; their midpoint on the shorter arc is 26484.
    EXPECT_NEAR(fs->state.FreestyleValues[0], 26484, 1);
    EXPECT_FALSE(fs->Parked(0));
    EXPECT_EQ(Glyph(picture, 0).colour, colour::Red);
    EXPECT_LT(Glyph(picture, 0).left, 475);
    // A box whose text is no formula keeps its point where it was.
    fs->SetBoxText(5, QStringLiteral("  ดวง "));
    key = 13;
    fs->txtFreeStyle_KeyPress(5, key);
    EXPECT_TRUE(fs->Parked(5));
    fs->SetBoxText(9, QStringLiteral("SOr/MOr"));
    key = 13;
    fs->txtFreeStyle_KeyPress(9, key);
    EXPECT_EQ(Glyph(picture, 9).colour, colour::Blue);

    RunCommand(main(), shell::commands::kSaveFreestyleFile);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกสมการลงไฟล์ข้อมูลเสร็จสิ้น"));
    QFile file(formula::FreestyleFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    ASSERT_EQ(lines.size(), 19);   // eighteen lines, each ending CR LF
    EXPECT_EQ(lines[0], QByteArray("SOr/MOr\r"));
    EXPECT_EQ(lines[5], QByteArray("  \xB4\xC7\xA7 \r"));   // ด ว ง in code page 874
    EXPECT_EQ(lines[9], QByteArray("SOr/MOr\r"));
    EXPECT_EQ(lines[1], QByteArray("\r"));

    // The next start reads the file back into the same slots and places them.
    const formula::Angle before = fs->state.FreestyleValues[0];
    auto next = Restart();
    ChartPicture* nextPicture = next->part<wheel::ChartPicture>();
    FreestylePoints* nextFs = next->part<wheel::FreestylePoints>();
    ASSERT_TRUE(nextPicture && nextFs);
    EXPECT_TRUE(nextFs->Parked(0));
    std::swap(window, next);   // the restarted window drives the birth entry
    EnterBirth(17);
    RunCommand(*window, shell::commands::kLoadFreestyleFile);
    EXPECT_EQ(nextFs->BoxText(0), QStringLiteral("SOr/MOr"));
    EXPECT_EQ(nextFs->BoxText(5), QStringLiteral("  ดวง "));
    EXPECT_EQ(nextFs->BoxText(9), QStringLiteral("SOr/MOr"));
    EXPECT_EQ(nextFs->state.FreestyleValues[0], before);
    EXPECT_EQ(Glyph(nextPicture, 0).colour, colour::Red);
    EXPECT_EQ(Glyph(nextPicture, 9).colour, colour::Blue);
    EXPECT_EQ(Glyph(nextPicture, 0).left, Glyph(picture, 0).left);
    EXPECT_EQ(Glyph(nextPicture, 0).top, Glyph(picture, 0).top);
    EXPECT_TRUE(nextFs->Parked(1));   // an empty line leaves its slot as it was
    std::swap(window, next);
}

// The boxes go into FormulaSpacial.txt in code page 874: a character it cannot hold
// is taken out as it is typed or pasted, and a balloon at the box says which; a line
// break inside a box does not move the boxes after it in the file.
TEST_F(SetsTest, FreestyleBoxesHoldOnlyWhatTheFileCanHold) {
    FreestylePoints* fs = main().part<wheel::FreestylePoints>();
    ASSERT_NE(fs, nullptr);
    fs->OpenBox(1);
    testsupport::WindowDriver driver(window.get());
    const QString box1 = testsupport::WindowDriver::ArrayName("txtFreeStyle", 1);
    ASSERT_TRUE(driver.type(box1, QStringLiteral("SOr/"), false));
    auto* box = driver.find<QLineEdit>(box1);
    ASSERT_NE(box, nullptr);
    // A key of a European layout (QTest types ASCII only).
    QKeyEvent eacute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    QCoreApplication::sendEvent(box, &eacute);
    QTest::keyClicks(box, QStringLiteral("MOr"));
    EXPECT_EQ(box->text(), QStringLiteral("SOr/MOr"));
    EXPECT_EQ(box->cursorPosition(), 7);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("ใช้อักขระ \"\u00e9\" ไม่ได้"))) << QToolTip::text().toStdString();
    QToolTip::hideText();

    box->setCursorPosition(3);
    QGuiApplication::clipboard()->setText(QStringLiteral("ดวง\U0001F600x"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("SOrดวงx/MOr"));
    EXPECT_EQ(box->cursorPosition(), 7);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("\"\U0001F600\""))) << QToolTip::text().toStdString();
    EXPECT_TRUE(asked.isEmpty()) << "a balloon, no message box that would take the focus";

    fs->SetBoxText(2, QStringLiteral("SOr/\nMOr"));
    fs->SetBoxText(3, QStringLiteral("MOr/JUr"));
    RunCommand(main(), shell::commands::kSaveFreestyleFile);
    QFile file(formula::FreestyleFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[1], QByteArray("SOr\xb4\xc7\xa7x/MOr\r"));
    EXPECT_EQ(lines[2], QByteArray("SOr/ MOr\r"));
    EXPECT_EQ(lines[3], QByteArray("MOr/JUr\r"));
}

// Something that is no file at FormulaSpacial.txt (a pipe, a device node as /dev/null,
// a link to /dev/null): the save refuses it as a pipe is, never writing into it and
// never saying it saved; the load says what stands there, not "not found".
TEST_F(SetsTest, FreestyleFileThatIsNoFileIsSaidSo) {
    FreestylePoints* fs = main().part<wheel::FreestylePoints>();
    ASSERT_NE(fs, nullptr);
    const QString path = formula::FreestyleFilePath();
    const QByteArray name = QFile::encodeName(path);
    const std::pair<const char*, std::function<bool()>> standing[] = {
        {"a pipe", [&] { return ::mkfifo(name.constData(), 0600) == 0; }},
        {"a device node", [&] { return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"a link to /dev/null", [&] { return QFile::link(QStringLiteral("/dev/null"), path); }},
    };
    for (const auto& [what, make] : standing) {
        SCOPED_TRACE(what);
        QFile::remove(path);
        if (!make()) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "cannot make " << what << " (a node needs root)";
            continue;
        }
        fs->SetBoxText(0, QStringLiteral("SOr/MOr"));
        asked.clear();
        RunCommand(main(), shell::commands::kSaveFreestyleFile);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], QStringLiteral("บันทึกสมการลงไฟล์ข้อมูลไม่สำเร็จ\n") + path + u'\n' + platform::kNotAFileText);
        fs->SetBoxText(0, QString());
        asked.clear();
        RunCommand(main(), shell::commands::kLoadFreestyleFile);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], platform::FailureText(QStringLiteral("อ่านไฟล์สมการ FreeStyle ไม่ได้"), platform::kNotAFileToReadText, path));
        EXPECT_EQ(fs->BoxText(0), QString());
        QFile::remove(path);
    }
}

TEST_F(SetsTest, ToggleParksOutsideAndSwitchesInside) {
    FreestylePoints* fs = main().part<wheel::FreestylePoints>();
    EnterBirth(17);
    fs->SetBoxText(2, QStringLiteral("SOr/MOr"));
    int key = 13;
    fs->txtFreeStyle_KeyPress(2, key);
    ASSERT_FALSE(fs->Parked(2));
    fs->ToggleFreestylePoints();
    EXPECT_FALSE(Shown(main(), picture, 2));
    EXPECT_TRUE(fs->Parked(3));
    EXPECT_TRUE(Shown(main(), picture, 3));
    EXPECT_EQ(fs->BoxText(3), QString());
    fs->ToggleFreestylePoints();
    EXPECT_TRUE(Shown(main(), picture, 2));
    EXPECT_FALSE(fs->Parked(2));
    EXPECT_EQ(fs->BoxText(2), QStringLiteral("SOr/MOr"));
    // A parked glyph is skipped by the recomputation; a placed one follows it.
    const double parkedLeft = Glyph(picture, 3).left;
    const formula::Angle at17 = fs->state.FreestyleValues[2];
    EnterBirth(18);
    EXPECT_EQ(Glyph(picture, 3).left, parkedLeft);
    // 18 May: SU 57.0119071, MO 331.7097304 (swetest, true positions) -> 51699.
    EXPECT_NE(fs->state.FreestyleValues[2], at17);
    EXPECT_NEAR(fs->state.FreestyleValues[2], 51699, 1);
}

TEST_F(SetsTest, NamedSetIsStoredListedAndLoadedIntoUserAndFreestylePoints) {
    FormulaSetList* list = main().part<wheel::FormulaSetList>();
    FreestylePoints* fs = main().part<wheel::FreestylePoints>();
    ASSERT_TRUE(list && fs);
    EnterBirth(17);
    // Slot 12 holds a point of its own before the set comes.
    fs->SetBoxText(12, QStringLiteral("SOr/MOr"));
    int key = 13;
    fs->txtFreeStyle_KeyPress(12, key);
    const double left12 = Glyph(picture, 12).left;

    // The editor: nine rows, a new set named and saved.
    FormulaSetEditor* editor = list->Editor();
    editor->txtFormula[0]->setText(QStringLiteral("SOr/MOr"));
    editor->txtFormula[1]->setText(QStringLiteral("SOr/SOt"));
    editor->SetRowRing(1, 0);
    EXPECT_TRUE(editor->chkShow[0]->isChecked());   // the show box follows the text
    EXPECT_FALSE(editor->chkShow[3]->isChecked());
    editor->cmdFormulaCat[0]->click();
    EXPECT_EQ(editor->cmdFormulaCat[0]->text(), QStringLiteral("Reset"));
    editor->txtAddFormulaCat->setText(QStringLiteral("ชุดทดสอบ"));
    editor->cmdFormulaCat[1]->click();
    EXPECT_EQ(editor->cmdFormulaCat[0]->text(), QStringLiteral("Add"));
    ASSERT_EQ(editor->lvwFormulaCat->topLevelItemCount(), 1);
    const auto stored = store::ReadFormulaSetByName(QStringLiteral("ชุดทดสอบ"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->P[1].value_or(-1), 0);

    // Saving under the same name asks first; No keeps the set as it was.
    editor->lvwFormulaCat_ItemClick(editor->lvwFormulaCat->topLevelItem(0));
    EXPECT_EQ(editor->lblFormula->text(), QStringLiteral("ชุดทดสอบ"));
    EXPECT_EQ(editor->RowRing(1), 0);
    editor->txtFormula[0]->setText(QStringLiteral("JUr/SAr"));
    answer = QMessageBox::No;
    editor->cmdFormulaCat[2]->click();   // Edit: the name box shows the set's name
    EXPECT_EQ(editor->txtAddFormulaCat->text(), QStringLiteral("ชุดทดสอบ"));
    editor->cmdFormulaCat[1]->click();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), QStringLiteral("เป็นการบันทึกซ้ำลงไปในชื่อที่มีอยู่แล้ว  ต้องการบันทึกหรือไม่ ?"));
    EXPECT_EQ(store::ReadFormulaSetByName(QStringLiteral("ชุดทดสอบ"))->F[0], QStringLiteral("SOr/MOr"));
    editor->txtFormula[0]->setText(QStringLiteral("SOr/MOr"));

    // A person's set takes the person's name and number; with no person nothing is saved.
    auto* personId = window->findChild<QLineEdit*>(QStringLiteral("txtPersonID"));
    auto* personName = window->findChild<QLineEdit*>(QStringLiteral("txtName"));
    ASSERT_TRUE(personId && personName);
    personId->clear();
    personName->setText(QStringLiteral("นายทดสอบ"));
    editor->Toolbar2[2]->click();
    EXPECT_FALSE(store::ReadFormulaSetByName(QStringLiteral("นายทดสอบ")).has_value());
    personId->setText(QStringLiteral("42"));
    editor->Toolbar2[2]->click();
    const auto personal = store::ReadFormulaSetByName(QStringLiteral("นายทดสอบ"));
    ASSERT_TRUE(personal.has_value());
    EXPECT_EQ(personal->PID, 42);
    ASSERT_EQ(editor->lvwFormulaCat->topLevelItemCount(), 1);   // the person's sets are listed
    EXPECT_EQ(editor->lvwFormulaCat->topLevelItem(0)->text(2), QStringLiteral("นายทดสอบ"));

    // The main window's list: listed, clicked, loaded into the user points.
    list->cmdFormulaSet[1]->click();
    ASSERT_EQ(list->lvwFormulaCat->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->lvwFormulaCat->topLevelItem(0);
    EXPECT_EQ(row->text(2), QStringLiteral("ชุดทดสอบ"));
    EXPECT_EQ(row->text(1), QString::number(stored->FID));
    EXPECT_EQ(list->PendingDialFormula, QStringLiteral("ชุดทดสอบ"));
    // With the user points on, the click switches them off and releases their button,
    // so that its next press shows the new set.
    FormulaBar* bar = main().part<wheel::FormulaBar>();
    ASSERT_NE(bar, nullptr);
    QAction* userPoints = bar->Toolbar12Buttons[7];
    userPoints->trigger();
    ASSERT_TRUE(picture->wheelState().UserPointLayer);
    ASSERT_TRUE(userPoints->isChecked());
    list->lvwFormulaCat_ItemClick(row);
    EXPECT_FALSE(picture->wheelState().UserPointLayer);
    EXPECT_FALSE(userPoints->isChecked());
    EXPECT_EQ(link->formulaState.UserPointFormulas[9], QStringLiteral("ชุดทดสอบ"));
    EXPECT_EQ(link->formulaState.UserPointFormulas[0], QStringLiteral("SOr/MOr"));
    EXPECT_EQ(link->formulaState.UserPointFormulas[3], QString());
    EXPECT_EQ(link->formulaState.UserPointRings[1], 0);
    EXPECT_EQ(link->formulaState.UserPointKinds[0], 1);
    EXPECT_FALSE(GlyphShown(main().view(), picture->wheelState(), SetO, 0));

    // Into the blue group: slot 9 takes formula 0, slot 12 (an empty formula) only
    // loses its text and keeps its glyph where it was.
    list->cmdFormulaSet[4]->click();
    EXPECT_EQ(fs->BoxText(9), QStringLiteral("SOr/MOr"));
    EXPECT_TRUE(Shown(main(), picture, 9));
    EXPECT_EQ(Glyph(picture, 9).colour, colour::Blue);
    EXPECT_NEAR(fs->state.FreestyleValues[9], 26484, 1);
    EXPECT_EQ(fs->BoxText(12), QString());
    EXPECT_EQ(Glyph(picture, 12).left, left12);
}

TEST_F(SetsTest, ComposedMidpointFollowsARecompute) {
    ComposedPoints* composed = main().part<wheel::ComposedPoints>();
    ASSERT_NE(composed, nullptr);
    EnterBirth(17);
    link->formulaState.ComposedPointFactors[0][0] = {engine::SU, engine::MO, 0};
    composed->ComposePicturePoint(0, 0, engine::SU, engine::MO, 0);
    const WheelState& w = picture->wheelState();
    EXPECT_TRUE(GlyphShown(main().view(), w, SetUra, 0));
    EXPECT_NEAR(link->formulaState.ComposedPointValues[0][0][2], 26484, 1);
    EXPECT_FALSE(GlyphItem(w, SetUra, 0)->toolTip.isEmpty());
    const Pt before = GlyphItem(w, SetUra, 0)->centre();

    // The next birth day: the chart computation re-composes the visible glyph.
    EnterBirth(18);
    EXPECT_NEAR(link->formulaState.ComposedPointValues[0][0][2], 51699, 1);
    const Pt after = GlyphItem(w, SetUra, 0)->centre();
    EXPECT_TRUE(before.x != after.x || before.y != after.y);
    EXPECT_TRUE(GlyphItem(w, SetUra, 0)->toolTip.endsWith(engine::FormatPosTriple(link->formulaState.ComposedPointValues[0][0][2])));
}

}  // namespace

namespace {

TEST_F(SetsTest, FormulaStarsShowTheirFormulaAndFollowARecompute) {
    ComposedPoints* composed = main().part<wheel::ComposedPoints>();
    EnterBirth(17);
    const WheelState& w = picture->wheelState();
    composed->PlaceFormulaStar(4, QStringLiteral("SOr/MOr"), 0);
    EXPECT_TRUE(GlyphShown(main().view(), w, SetSpacial, 4));
    EXPECT_NEAR(link->formulaState.FormulaStarValues[4], 26484, 1);
    EXPECT_EQ(FormulaStarRing(GlyphItem(w, SetSpacial, 4)->colour), 0);
    EXPECT_TRUE(GlyphItem(w, SetSpacial, 4)->toolTip.startsWith(QStringLiteral("SOr/MOr ")));
    // Stars 0..2 without a value are hidden and leave the result box alone.
    link->formulaView.txtResult = QStringLiteral("kept");
    composed->PlaceFormulaStar(1, QStringLiteral("XXr/MOr"), 0);
    EXPECT_FALSE(GlyphShown(main().view(), w, SetSpacial, 1));
    EXPECT_EQ(link->formulaView.txtResult, QStringLiteral("kept"));
    composed->PlaceFormulaStar(2, QStringLiteral("SOr/MOr"), 1);
    EXPECT_TRUE(GlyphShown(main().view(), w, SetSpacial, 2));
    EXPECT_EQ(link->formulaView.txtResult, QStringLiteral("SOr/MOr"));
    composed->PlaceFormulaStar(2, QString(), 1);
    EXPECT_FALSE(GlyphShown(main().view(), w, SetSpacial, 2));

    EnterBirth(18);
    EXPECT_NEAR(link->formulaState.FormulaStarValues[4], 51699, 1);
}

}  // namespace
