// Saving personal formulas from the main window: the hit list's point through the
// menu command, the ticked formula-list rows through the search tab's button.
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/mainmenus.h"
#include "store/personalformulas.h"
#include "wheel/ui/wheelattach.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>

using namespace testsupport;

namespace {

// Runs the save commands of the main window against the store and checks the rows, the messages
// and the signal that result. The helpers type the person and event ids into the entry panel and
// write a point straight into the hit list's state, with no listing run. Ids and point have to be
// in place before savePoint, which runs the menu command on them. The replies come from answer,
// and the messages shown collect in asked.
class PersonalSaveWindow : public WindowFixture {
protected:
    void setIds(const QString& person, const QString& event) {
        main().panel().txtPersonID->setText(person);
        main().panel().txtJornID->setText(event);
    }
    // The ring goes to three places and the mode to two, and they have to agree. With ring 2, mode
    // 1 and longitude 5000 the request becomes {1, 3, 4, 23, 0, 2} and box 8 holds "5000".
    void showPoint(const char* label, int ring, int mode, int longitude) {
        search::HitListState& st = main().part<searchui::HitListPanel>()->state;
        st.zavIzidado[0] = QString::fromLatin1(label);
        st.zavIzidado[6] = QString::number(ring);
        st.zavIzidado[10] = QString::number(ring);
        st.zavIzidado[7] = QString::number(mode);
        st.zavIzidado[8] = QString::number(longitude);
        st.HitListRequest = {int16_t(mode), 3, 4, 23, 0, int16_t(ring)};
    }
    void savePoint() {
        const shellui::MenuCommandSpec* save = shellui::MenuCommands().Find(shell::commands::kSavePersonal);
        // A failed assertion leaves only this helper, so the calling test runs on without a save.
        ASSERT_NE(save, nullptr);
        save->run(main());
    }
};

// A place without a body holds -1. The row is ticked because the button saves ticked rows.
search::FormulaListRow Row(int a, int b, int c) {
    search::FormulaListRow r;
    r.cells[search::FlA] = QString::number(a);
    r.cells[search::FlB] = QString::number(b);
    r.cells[search::FlC] = QString::number(c);
    r.checked = true;
    return r;
}

}  // namespace

TEST_F(PersonalSaveWindow, ThePointIsSavedOnceAndNeedsAStoredChart) {
    answer = QMessageBox::Yes;
    setIds(QString(), QString());
    showPoint("SO/MO", 0, 1, 123456);
    savePoint();
    ASSERT_EQ(asked.size(), 1);
    // The message says the birth chart is not saved yet, so the data cannot be saved.
    EXPECT_EQ(asked[0], QStringLiteral("ดวงกำเนิดยังไม่บันทึก ไม่สามารถบันทึกข้อมูลได้"));
    EXPECT_TRUE(store::ListPersonalFormulas(0, 0).isEmpty());

    setIds(QStringLiteral("7"), QStringLiteral("30"));
    savePoint();
    savePoint();   // asked again, and the row is rewritten
    EXPECT_EQ(asked.last(), QStringLiteral("มีข้อมูลสมการนี้แล้วในฐานข้อมูล  ต้องการบันทึกซ้ำหรือไม่ ?"));
    const QList<store::PersonalFormulaRecord> rows = store::ListPersonalFormulas(7, 0);
    ASSERT_EQ(rows.size(), 1);
    // Event 30 was entered, yet a ring 0 point is stored with JID 0.
    EXPECT_EQ(rows[0].JID, 0);
    EXPECT_EQ(rows[0].SUMPUS, 123456);
    // The 4 is the third number of the request that showPoint wrote.
    EXPECT_EQ(rows[0].CODE2, 4);

    // A directed point without an event stores nothing.
    setIds(QStringLiteral("7"), QString());
    showPoint("vSO/vMO", 2, 1, 5000);
    savePoint();
    EXPECT_EQ(asked.last(), QStringLiteral("ดวงจรยังไม่บันทึก ไม่สามารถบันทึกข้อมูลได้"));
    // The one row is still the radix point saved above.
    EXPECT_EQ(store::ListPersonalFormulas(7, 0).size(), 1);
}

TEST_F(PersonalSaveWindow, TickedRowsAreSavedWithoutDuplicates) {
    answer = QMessageBox::Yes;
    setIds(QStringLiteral("9"), QString());
    showPoint("SO/MO", 0, 1, 1);
    searchui::FormulaSearchPage& page = *main().part<searchui::FormulaSearchPage>();
    page.Toolbar7Buttons[1]->setChecked(true);   // the radix
    page.model->setRows({Row(3, -1, -1), Row(3, 4, -1)});
    page.cmdSearch_Click(9);
    // The message counts the rows saved, here 2 in all.
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลทั้งหมด 2 รายการ"));
    page.cmdSearch_Click(9);
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลทั้งหมด 0 รายการ"));
    const QList<store::PersonalFormulaRecord> rows = store::ListPersonalFormulas(9, 0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].FACTYPE, 0);
    // The longitude comes from body 3 in the chart, not from the 1 given to showPoint.
    EXPECT_EQ(rows[0].SUMPUS, main().state().ChartPositions[0][3]);
    EXPECT_EQ(rows[1].FACTYPE, 1);
    EXPECT_EQ(rows[1].CODE3, -1);
}

TEST_F(PersonalSaveWindow, TheSessionHearsOfEachSaveThatStoredARow) {
    // The spy counts from here on and is not reset, so the counts below add up.
    QSignalSpy stored(&main().session(), &shell::ChartSession::personalFormulasChanged);
    // The point: refused without a person, not stored on No, stored on Yes, and
    // stored again when the repeat is confirmed.
    setIds(QString(), QString());
    showPoint("SO/MO", 0, 1, 123456);
    answer = QMessageBox::Yes;
    savePoint();
    setIds(QStringLiteral("7"), QString());
    // Even a first save asks, so No stops it before a row is stored.
    answer = QMessageBox::No;
    savePoint();
    EXPECT_EQ(stored.count(), 0);
    answer = QMessageBox::Yes;
    savePoint();
    savePoint();
    // Rewriting an existing row signals as well, though the number of rows stays the same.
    EXPECT_EQ(stored.count(), 2);

    // The ticked rows: once for the rows added, not for a save that added none.
    setIds(QStringLiteral("9"), QString());
    searchui::FormulaSearchPage& page = *main().part<searchui::FormulaSearchPage>();
    page.Toolbar7Buttons[1]->setChecked(true);
    page.model->setRows({Row(3, -1, -1), Row(3, 4, -1)});
    page.cmdSearch_Click(9);
    // Two rows added in one click signal once: 2 + 1 = 3.
    EXPECT_EQ(stored.count(), 3);
    page.cmdSearch_Click(9);
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลทั้งหมด 0 รายการ"));
    EXPECT_EQ(stored.count(), 3);
}
