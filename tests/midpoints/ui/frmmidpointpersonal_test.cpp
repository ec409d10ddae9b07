// The personal formulas window through the composed main window: opened from the
// analysis menu, it lists the stored formulas of the main window's person and event,
// shows a clicked row's texts, saves and deletes notes of listed rows only, relists
// when the person changes or the main window stores formulas, hands a double-clicked
// formula back, and takes drops on its note.
#include "midpointwindow_fixture.h"
#include "midpoints/ui/frmmidpointpersonal.h"
#include "midpoints/ui/midpointpersonalpick.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/picturedisplay.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmmemo.h"
#include "store/database.h"
#include "store/personalformulas.h"
#include "wheel/ui/composer.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QApplication>
#include <QTest>

namespace {

enum : int { AR = 0, MC, AS, SU, MO };

class PersonalWindow : public midpointstest::MidpointWindow {
protected:
    void SetUp() override {
        MidpointWindow::SetUp();
        // Person 7: a radix midpoint (SORT 0) and a directed one (SORT 1) of its own,
        // a transit row of event 30; person 8 one row.
        radix = Add(7, 0, 0, 1, 0, QStringLiteral("radix note"));
        directed = Add(7, 0, 2, 1, 1, QStringLiteral("directed note"));
        event30 = Add(7, 30, 1, 7, 2, QString());
        other = Add(8, 0, 1, 1, 0, QString());
    }

    int32_t Add(int pid, int jid, int star, int kind, int sort, const QString& note) {
        store::PersonalFormulaRecord r;
        r.PID = pid;
        r.JID = jid;
        r.STAR = star;
        r.FACTYPE = kind;
        r.CODE1 = SU;
        r.CODE2 = MO;
        r.SORT = sort;
        r.SUMPUS = 52266;
        const int32_t id = store::WritePersonalFormula(r);
        EXPECT_NE(id, 0);
        if (!note.isEmpty()) {
            EXPECT_EQ(store::SaveFormulaDetail(id, note), store::FormulaDetailSave::Saved);
        }
        return id;
    }

    // The person panel loads a person (and an event): its boxes, then the session's announcement.
    void LoadPerson(const QString& pid, const QString& jid) {
        main().panel().txtPersonID->setText(pid);
        main().panel().txtJornID->setText(jid);
        main().panel().txtName->setText(QStringLiteral("สมชาย"));
        if (jid.isEmpty()) main().session().notePersonLoaded(pid.toInt());
        else main().session().noteEventLoaded(jid.toInt());
    }

    midpointsui::frmMidpointPersonal* open() {
        if (QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(6)"))) item->trigger();
        return tools().WindowAs<midpointsui::frmMidpointPersonal>(shell::windows::frmMidpointPersonal);
    }
    std::vector<int32_t> ids(midpointsui::frmMidpointPersonal* w) {
        std::vector<int32_t> out;
        for (const midpoints::PersonalRow& r : w->model()->rows()) out.push_back(r.record.ID);
        return out;
    }
    QPoint cellCentre(QTableView* list, int row) {
        const QModelIndex index = list->model()->index(row, 2);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }
    void clickRow(midpointsui::frmMidpointPersonal* w, int row) {
        QTest::mouseClick(w->revAzideve->viewport(), Qt::LeftButton, {}, cellCentre(w->revAzideve, row));
    }
    void doubleClickRow(midpointsui::frmMidpointPersonal* w, int row) {
        const QPoint at = cellCentre(w->revAzideve, row);
        QTest::mouseClick(w->revAzideve->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->revAzideve->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(w->revAzideve->viewport(), Qt::LeftButton, {}, at);
    }
    void press(midpointsui::frmMidpointPersonal* w, const char* action) {
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        a->trigger();
    }

    int32_t radix = 0, directed = 0, event30 = 0, other = 0;
};

}  // namespace

TEST_F(PersonalWindow, ListsThePersonAndFollowsTheSession) {
    LoadPerson(QStringLiteral("7"), QString());
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" สมการเฉพาะ-สมชาย"));
    EXPECT_EQ(ids(w), (std::vector<int32_t>{radix, directed}));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtStar[5]->text(), QString::number(radix));
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("radix note"));
    // The list shows the angle of 52266" as degrees and minutes.
    EXPECT_EQ(w->model()->index(0, 3).data().toString(), QStringLiteral("14:31"));

    // An event joins its rows; another person replaces the list.
    LoadPerson(QStringLiteral("7"), QStringLiteral("30"));
    EXPECT_EQ(ids(w), (std::vector<int32_t>{radix, directed, event30}));
    LoadPerson(QStringLiteral("8"), QString());
    EXPECT_EQ(ids(w), (std::vector<int32_t>{other}));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("1"));

    // Button 2 released: the radix row is not listed but counted, and it stays the
    // current formula whose note shows.
    LoadPerson(QStringLiteral("7"), QString());
    press(w, "Toolbar1(2)");
    EXPECT_EQ(ids(w), (std::vector<int32_t>{directed}));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtStar[5]->text(), QString::number(radix));
}

TEST_F(PersonalWindow, ClickSaveAndDeleteActOnListedRowsOnly) {
    LoadPerson(QStringLiteral("7"), QString());
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, 1);
    EXPECT_EQ(w->txtStar[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txtStar[4]->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtStar[5]->text(), QString::number(directed));
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("directed note"));

    // An edited note saved by the button: trimmed, stored, shown, the button off.
    w->txtDetail->setPlainText(QStringLiteral("  first\nsecond  "));
    EXPECT_TRUE(w->Toolbar3Button->isEnabled());
    w->Toolbar3Button->trigger();
    EXPECT_EQ(store::ReadFormulaDetail(directed), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_FALSE(w->Toolbar3Button->isEnabled());

    // Ctrl+S asks first; No keeps the stored note.
    w->txtDetail->setPlainText(QStringLiteral("changed"));
    answer = QMessageBox::No;
    QTest::keyClick(w->txtDetail, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(asked.contains(QStringLiteral("ต้องการบันทึกข้อมูล ?")));
    EXPECT_EQ(store::ReadFormulaDetail(directed), QStringLiteral("first\r\nsecond"));
    answer = QMessageBox::Yes;
    QTest::keyClick(w->txtDetail, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(store::ReadFormulaDetail(directed), QStringLiteral("changed"));

    // A refused write is reported and the text stays in the box.
    QSqlQuery trigger(store::UserDb());
    ASSERT_TRUE(trigger.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Formula BEGIN SELECT RAISE(ABORT, 'disk refused'); END")));
    w->txtDetail->setPlainText(QStringLiteral("lost?"));
    asked.clear();
    w->Toolbar3Button->trigger();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().contains(QStringLiteral("disk refused"))) << asked.last().toStdString();
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("lost?"));
    EXPECT_TRUE(w->Toolbar3Button->isEnabled());
    ASSERT_TRUE(trigger.exec(QStringLiteral("DROP TRIGGER refuse")));

    // The hidden radix row is current after a relist without button 2: neither saved nor deleted.
    press(w, "Toolbar1(2)");
    ASSERT_EQ(w->txtStar[5]->text(), QString::number(radix));
    w->txtDetail->setPlainText(QStringLiteral("overwritten"));
    w->Toolbar3Button->trigger();
    EXPECT_EQ(store::ReadFormulaDetail(radix), QStringLiteral("radix note"));
    answer = QMessageBox::Yes;
    press(w, "Toolbar1(4)");
    EXPECT_EQ(store::ReadFormulaDetail(radix), QStringLiteral("radix note"));

    // Delete key on a clicked row, after the question.
    clickRow(w, 0);
    ASSERT_EQ(w->txtStar[5]->text(), QString::number(directed));
    answer = QMessageBox::No;
    QTest::keyClick(w->revAzideve, Qt::Key_Delete);
    EXPECT_EQ(ids(w), (std::vector<int32_t>{directed}));
    answer = QMessageBox::Yes;
    QTest::keyClick(w->revAzideve, Qt::Key_Delete);
    EXPECT_TRUE(ids(w).empty());
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("1"));
}

TEST_F(PersonalWindow, ADoubleClickHandsTheFormulaBack) {
    LoadPerson(QStringLiteral("7"), QString());
    auto* w = open();
    ASSERT_TRUE(w);
    doubleClickRow(w, 1);
    const shell::Pick* pick = main().PendingPicks.Peek(midpointsui::MidpointPersonalPick::kEntry);
    ASSERT_TRUE(pick);
    const auto* p = pick->As<midpointsui::MidpointPersonalPick>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Kind, QStringLiteral("1"));
    EXPECT_EQ((std::array<int, 3>{p->A, p->B, p->C}), (std::array<int, 3>{SU, MO, 0}));
    EXPECT_EQ(p->RingText, QStringLiteral("2"));
    EXPECT_EQ(p->Longitude, 52266);
    EXPECT_EQ(p->txtName, w->txtName->text());
    EXPECT_FALSE(p->txtName.isEmpty());
}

TEST_F(PersonalWindow, RelistsWhenTheMainWindowStoresFormulas) {
    LoadPerson(QStringLiteral("7"), QString());
    auto* w = open();
    ASSERT_TRUE(w);
    const int32_t added = Add(7, 0, 1, 0, 5, QString());
    EXPECT_EQ(ids(w), (std::vector<int32_t>{radix, directed}));
    main().session().notePersonalFormulasStored();
    EXPECT_EQ(ids(w), (std::vector<int32_t>{radix, directed, added}));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("3"));
}

// A save in the main window brings the open window forward with the new rows: the
// ticked formula-list rows leave its note empty (and its save button off, so the
// stored note of the current formula cannot be wiped), the shortcut menu's save of
// the point keeps the note. A glyph's wait for the A/B tab ends with the rows' save.
TEST_F(PersonalWindow, SavesInTheMainWindowBringTheWindowForward) {
    LoadPerson(QStringLiteral("7"), QStringLiteral("30"));
    auto* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(ids(w), (std::vector<int32_t>{radix, directed, event30}));
    ASSERT_EQ(w->txtDetail->toPlainText(), QStringLiteral("radix note"));
    auto toMain = [&] {
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    };
    search::HitListState& hits = main().part<searchui::HitListPanel>()->state;
    hits.zavIzidado[0] = QStringLiteral("SO/MO");

    // The formula list's ticked transit Sun.
    toMain();
    searchui::FormulaSearchPage& page = *main().part<searchui::FormulaSearchPage>();
    page.Toolbar7Buttons[3]->setChecked(true);
    search::FormulaListRow sun;
    sun.cells[search::FlA] = QString::number(SU);
    sun.cells[search::FlB] = sun.cells[search::FlC] = QStringLiteral("-1");
    sun.checked = true;
    page.model->setRows({sun});
    wheel::GlyphComposer* composer = main().part<wheel::GlyphComposer>();
    composer->press().GlyphTabPending = true;
    answer = QMessageBox::Yes;
    page.cmdSearch_Click(9);
    ASSERT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลทั้งหมด 1 รายการ"));
    EXPECT_EQ(w->model()->rows().size(), 4u) << "the saved row is listed";
    EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    EXPECT_TRUE(w->txtDetail->toPlainText().isEmpty());
    EXPECT_FALSE(w->Toolbar3Button->isEnabled());
    w->Toolbar3Button->trigger();
    EXPECT_EQ(store::ReadFormulaDetail(radix), QStringLiteral("radix note"));
    EXPECT_FALSE(composer->press().GlyphTabPending);

    // A transit point through the shortcut menu (Ctrl+E): forward, the note shown.
    toMain();
    hits.zavIzidado[6] = hits.zavIzidado[10] = QStringLiteral("1");
    hits.zavIzidado[7] = QStringLiteral("1");
    hits.zavIzidado[8] = QStringLiteral("777");
    hits.HitListRequest = {1, SU, MO, 23, 0, 1};
    QAction* save = main().findChild<QAction*>(QStringLiteral("mnuHide(4)"));
    ASSERT_TRUE(save);
    save->trigger();
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกสมการนี้ ?"));
    EXPECT_EQ(w->model()->rows().size(), 5u);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("radix note"));
}

// Drops as a drag ends over the note box. The known chart's radix Sun stands at
// 298.4149571 (swetest), 298:24:54; a formula of value 28:25 (102300") lies 90
// degrees from it, one of 14:31 (52266") 76:06 away, no aspect in the 22.5 module.
TEST_F(PersonalWindow, DropsOnTheNote) {
    testsupport::EnterKnownChart(main());
    const int32_t square = Add(7, 0, 1, 1, 3, QStringLiteral("note"));
    QSqlQuery set(store::UserDb());
    ASSERT_TRUE(set.exec(QStringLiteral("UPDATE Formula SET SUMPUS=102300 WHERE ID=%1").arg(square)));
    LoadPerson(QStringLiteral("7"), QString());
    auto* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(ids(w), (std::vector<int32_t>{radix, directed, square}));
    clickRow(w, 2);
    ASSERT_EQ(w->txtStar[7]->text(), QStringLiteral("102300"));
    w->Toolbar3Button->setEnabled(false);

    auto drop = [&](const shellui::ControlRef& payload) {
        QWidget* box = w->txtDetail->viewport();
        const QPoint at = box->rect().center();
        return shellui::DeliverControlDrop(box, payload, box->mapToGlobal(at), Qt::LeftButton, {});
    };
    auto mainRef = [&](const char* control, int index) {
        return shellui::SourceRef(&main(), QString::fromLatin1(control), index);
    };

    // The radix Sun glyph, then a picture row of the main list (its SelectedPicture
    // 0..6: SU, MO, reflected, ring 0, aspect "45"), each a line under the note.
    ASSERT_TRUE(drop(mainRef("imgStarR", 3)));
    shellui::ControlRef row = mainRef("revAzideve", 0);
    row.kind = shellui::DragKind::RowCells;
    row.cells = QStringList{"3", "4", "-", "0", "45", "0.12", "0"};
    ASSERT_TRUE(drop(row));
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("note\n=r SU[90]\n=r (SU/MO)[45]"));
    EXPECT_EQ(w->txtStar[7]->text(), QStringLiteral("102300"));
    EXPECT_TRUE(w->Toolbar3Button->isEnabled());

    // Nothing the note takes: a dial's glyph, frmABCD's row (kind 200, no glyphs), a
    // marker without its factors.
    shellui::ControlRef dial = mainRef("imgStarR", 3);
    dial.window = shell::windows::frmDialHarmonic;
    dial.instance = 1;
    shellui::ControlRef abcd = row;
    abcd.window = shell::windows::frmABCD;
    for (const shellui::ControlRef& p : {dial, abcd, mainRef("imgStarUra", 0)}) drop(p);
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("note\n=r SU[90]\n=r (SU/MO)[45]"));

    // Saved with CR LF line breaks.
    w->Toolbar3Button->trigger();
    EXPECT_EQ(store::ReadFormulaDetail(square), QStringLiteral("note\r\n=r SU[90]\r\n=r (SU/MO)[45]"));

    // The memo's handle replaces the note with the memo text.
    auto* memo = qobject_cast<shellui::frmMemo*>(tools().Show(shell::windows::frmMemo));
    ASSERT_TRUE(memo);
    memo->txtResult->setPlainText(QStringLiteral("from the memo"));
    ASSERT_TRUE(drop(memo->DragPayload()));
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("from the memo"));

    // A drop sets the main picture list back to manual drag.
    auto* display = main().findPart<searchui::PictureDisplay>();
    ASSERT_TRUE(display);
    display->PictureDragActive = -1;
    display->PictureDragSource = 1;
    drop(mainRef("imgStarR", 3));
    EXPECT_EQ(display->PictureDragActive, 0);
    EXPECT_EQ(display->PictureDragSource, 0);

    // With no current formula the value box becomes "0" and the Sun's line is taken
    // against 0 Aries (61:35 away: no aspect).
    LoadPerson(QStringLiteral("9"), QString());
    w->txtStar[7]->clear();
    w->txtDetail->clear();
    ASSERT_TRUE(drop(mainRef("imgStarR", 3)));
    EXPECT_EQ(w->txtDetail->toPlainText(), QStringLiteral("=r SU"));
    EXPECT_EQ(w->txtStar[7]->text(), QStringLiteral("0"));
}
