// The person panel over the fixture databases: a person and an event picked from
// their lists give their charts (checked against swetest's Sun), the category
// filter and the column sorts, deleting a person, the File menu's commands, the
// typed rows opened by every road and saved over a person, and the category editor
// window.
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "shell/menutable.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmcategory.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/recent.h"
#include "store/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QWindow>

#include <functional>

using namespace shellui;

namespace {

class PersonPanelTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        RegisterPersonCommands(MenuCommands());
        WindowFixture::SetUp();
    }
    void TearDown() override {
        MenuCommands().Clear();
        WindowFixture::TearDown();
    }
    PersonPanel& person() { return main().person(); }
    MainMenus& menus() { return *main().part<shellui::MainMenus>(); }

    // The row of the list whose column `column` reads `text`, or nullptr.
    static QTreeWidgetItem* Row(QTreeWidget* list, const QString& text, int column = 2) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
        return nullptr;
    }
    // A user's click on a row of a list.
    static void ClickRow(QTreeWidget* list, QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    }
    static void ClickHeader(QTreeWidget* list, int column) {
        QHeaderView* h = list->header();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static QStringList Names(QTreeWidget* list) {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(2);
        return names;
    }
    void RunMenu(const char* menu, int index) {
        menus().RefreshItems();
        QAction* a = menus().Item(QString::fromLatin1(menu), index);
        ASSERT_TRUE(a && a->isEnabled()) << menu << index;
        a->trigger();
    }
    int SunArcSeconds(int ring) const { return App().State.ChartPositions[size_t(ring)][engine::SU]; }
};

}  // namespace

// A person picked from the list becomes the natal chart: name, birth moment and
// place, the Sun where swetest puts it; the events list, the recent list and the
// data tab follow. An event picked then becomes the transit chart.
TEST_F(PersonPanelTest, PersonAndEventLoadTheirCharts) {
    ASSERT_EQ(person().lvwPerson->topLevelItemCount(), 4) << "the start-up's short list";
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    const engine::ChartState& s = App().State;
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("1"));
    EXPECT_EQ(main().panel().txtName->text(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(main().lblShow[0]->text(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(main().entry().RingDate(0), QDate(1983, 1, 5));
    EXPECT_EQ(main().entry().RingTime(0), QStringLiteral("08:30:00"));
    EXPECT_EQ(main().cboPlace[0]->currentText(), QStringLiteral("กรุงเทพมหานคร"));
    EXPECT_EQ(s.ChartHour[0], 8);
    EXPECT_NEAR(s.ChartPlaceLatitude[0], 13.75, 1e-9);
    // swetest -b5.1.1983 -ut1:30 -p0 -fl -true: 284.1361612
    EXPECT_NEAR(SunArcSeconds(0), 284.1361612 * 3600, 2);
    EXPECT_EQ(main().panel().CurrentGender, 1);
    EXPECT_EQ(Names(person().lvwPersonJorn), (QStringList{"เริ่มงานใหม่", "แต่งงาน"}));
    ASSERT_EQ(main().RecentData.rows().size(), 1);
    EXPECT_EQ(person().ListViewWorking->topLevelItemCount(), 1);
    EXPECT_EQ(menus().SSTab2->currentIndex(), 5);

    ClickRow(person().lvwPersonJorn, Row(person().lvwPersonJorn, QStringLiteral("แต่งงาน")));
    EXPECT_EQ(main().panel().txtJornID->text(), QStringLiteral("2"));
    EXPECT_EQ(main().panel().txtNoteView->text(), QStringLiteral("แต่งงาน"));
    EXPECT_EQ(main().entry().RingDate(1), QDate(2010, 12, 12));
    EXPECT_EQ(main().entry().RingTime(1), QStringLiteral("10:30:00"));
    EXPECT_EQ(main().cboPlace[1]->currentText(), QStringLiteral("เชียงใหม่"));
    // swetest -b12.12.2010 -ut3:30 -p0 -fl -true: 259.9961270
    EXPECT_NEAR(SunArcSeconds(1), 259.9961270 * 3600, 2);
    EXPECT_NEAR(SunArcSeconds(0), 284.1361612 * 3600, 2) << "the natal chart stays";
    EXPECT_TRUE(person().cmdEditJorn[1]->isEnabled());

    // The other event carries its detail into the detail box.
    ClickRow(person().lvwPersonJorn, Row(person().lvwPersonJorn, QStringLiteral("เริ่มงานใหม่")));
    EXPECT_EQ(person().txtDetailJorn->toPlainText(), QStringLiteral("ได้งานที่บริษัทใหญ่"));
    EXPECT_EQ(main().entry().RingDate(1), QDate(2005, 6, 1));

    // The selected event deleted (cmdEditJorn(1)) after its question.
    answer = QMessageBox::Yes;
    QTest::mouseClick(person().cmdEditJorn[1], Qt::LeftButton);
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการลบข้อมูลวันจรนี้ ?"));
    EXPECT_EQ(Names(person().lvwPersonJorn), QStringList{"แต่งงาน"});
    EXPECT_TRUE(main().panel().txtNoteView->text().isEmpty());
    EXPECT_FALSE(person().cmdEditJorn[1]->isEnabled());
}

// The event buttons' ">" brings the page of the person's note and the event's detail
// to the front (the report tab, its second sub-tab) with the caret in the detail;
// the detail typed there is stored with the event, and Toolbar11(2) trades the
// page's room between the note and the detail.
TEST_F(PersonPanelTest, DetailButtonShowsTheNotePage) {
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    ClickRow(person().lvwPersonJorn, Row(person().lvwPersonJorn, QStringLiteral("เริ่มงานใหม่")));
    const int32_t jorn = main().panel().txtJornID->text().toInt();
    ASSERT_GT(jorn, 0);
    auto* sub = main().findChild<QTabWidget*>(QStringLiteral("SSTab3"));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isTabEnabled(1));
    EXPECT_TRUE(sub->widget(1)->isAncestorOf(person().txtDetailJorn));
    EXPECT_TRUE(sub->widget(1)->isAncestorOf(person().rtfTextSave));

    // A window of a common screen's size, so that the page has room to share.
    main().resize(1500, 850);
    QTest::mouseClick(person().cmdEditJorn[2], Qt::LeftButton);
    QApplication::processEvents();   // the page laid out as it shows
    EXPECT_EQ(menus().SSTab1->currentIndex(), 1);
    EXPECT_EQ(sub->currentIndex(), 1);
    EXPECT_TRUE(person().txtDetailJorn->isVisible());
    EXPECT_TRUE(person().rtfTextSave->isVisible());
    EXPECT_TRUE(person().txtDetailJorn->hasFocus());
    EXPECT_EQ(person().txtDetailJorn->toPlainText(), QStringLiteral("ได้งานที่บริษัทใหญ่"));

    QTest::keyClick(person().txtDetailJorn, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(person().txtDetailJorn, QStringLiteral(" (accounts)"));
    QWidget* save = person().Toolbar11->widgetForAction(person().Toolbar11Buttons[1]);
    ASSERT_TRUE(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(store::LookupJournalDetail(jorn), QStringLiteral("ได้งานที่บริษัทใหญ่ (accounts)"));
    EXPECT_FALSE(person().Toolbar11Buttons[1]->isEnabled());

    QWidget* resize = person().Toolbar11->widgetForAction(person().Toolbar11Buttons[2]);
    ASSERT_NE(resize, nullptr);
    const QList<int> before = person().splitNotes->sizes();
    ASSERT_EQ(before.size(), 2);
    EXPECT_LT(before[0], before[1]) << "the note starts the smaller";
    QTest::mouseClick(resize, Qt::LeftButton);
    QList<int> after = person().splitNotes->sizes();
    EXPECT_GT(after[0], after[1]) << "the note enlarged";
    QTest::mouseClick(resize, Qt::LeftButton);
    after = person().splitNotes->sizes();
    EXPECT_LT(after[0], after[1]) << "the detail enlarged";
}

// An old-calendar birth (stored as 15/กุมภาพันธ์/2482) comes back on its true day,
// and a person of the hand-typed place brings that place's own fields.
TEST_F(PersonPanelTest, OldCalendarBirthAndOwnPlace) {
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("ทองดี ปีเก่า")));
    EXPECT_EQ(main().entry().RingDate(0), QDate(1940, 2, 15));
    // swetest -b15.2.1940 -ut3:15 -p0 -fl -true: 325.3041363
    EXPECT_NEAR(SunArcSeconds(0), 325.3041363 * 3600, 2);

    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("O’Neil")));
    EXPECT_EQ(main().cboPlace[0]->currentIndex(), 78);
    EXPECT_FALSE(main().panel().FramePlace[0]->isHidden());
    EXPECT_EQ(App().State.ChartPlaceFields[0][0], QStringLiteral("London"));
    EXPECT_EQ(main().panel().lblPlace[0]->text(), QStringLiteral("London"));
    EXPECT_NEAR(App().State.ChartPlaceLatitude[0], 51.5, 1e-9);
    EXPECT_EQ(main().panel().cboCategory->currentText(), QStringLiteral("ลูกค้า"));
    EXPECT_EQ(main().RecentData.rows().size(), 2);
    EXPECT_EQ(main().RecentData.rows().front()[2], QStringLiteral("O’Neil")) << "the last loaded on top";

    // The birth place copied to the transit (Toolbar1 button 5), its own fields with it.
    ASSERT_TRUE(main().Toolbar1Buttons[5]->isEnabled());
    main().Toolbar1Buttons[5]->trigger();
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), 78);
    EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("London"));
    EXPECT_EQ(main().panel().lblPlace[1]->text(), QStringLiteral("London"));
    EXPECT_NEAR(App().State.ChartPlaceLatitude[1], 51.5, 1e-9);

    // Back to the chart before the last load (Toolbar1 button 4).
    QAction* back = main().Toolbar1Buttons[4];
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(main().panel().txtName->text(), QStringLiteral("ทองดี ปีเก่า"));
    EXPECT_EQ(main().entry().RingDate(0), QDate(1940, 2, 15));
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("4"));
    EXPECT_FALSE(back->isEnabled());
}

// The category filter lists one category, or every person, with the name text;
// the header clicks and "New" sort the list (orders worked out from the fixture).
TEST_F(PersonPanelTest, CategoryFilterAndSorts) {
    QTreeWidget* list = person().lvwPerson;
    QComboBox* filter = person().cboCatSearch;
    const auto choose = [filter](const QString& text) {
        const int i = filter->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        filter->setCurrentIndex(i);
        emit filter->activated(i);
    };
    // Newest first at start.
    EXPECT_EQ(Names(list), (QStringList{"ทองดี ปีเก่า", "O’Neil", "สมหญิง รักเรียน", "สมชาย ใจดี"}));
    EXPECT_FALSE(person().cmdSortName[1]->isHidden());

    choose(QStringLiteral("ครอบครัว"));
    EXPECT_EQ(Names(list), QStringList{"สมหญิง รักเรียน"});
    person().CheckYearSearch[0]->setChecked(true);
    person().txtPersonSearch->setText(QStringLiteral("สม"));
    choose(QStringLiteral("ทั่วไป"));
    EXPECT_FALSE(person().CheckYearSearch[0]->isChecked()) << "a category choice unticks the search modes";
    EXPECT_EQ(Names(list), QStringList{"สมชาย ใจดี"}) << "category 1 and the name text";
    person().txtPersonSearch->clear();
    choose(QStringLiteral("ทุกหมวด"));
    EXPECT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(person().lblCountRecord->text(), QStringLiteral("4"));
    EXPECT_TRUE(person().cmdSortName[1]->isHidden()) << "only the short list offers \"#\"";

    // Name column: ascending by text (Latin before Thai, ท before ส, ช before ห), then
    // the reverse; the date column sorts by the hidden date key with the order turned.
    ClickHeader(list, 2);
    EXPECT_EQ(Names(list), (QStringList{"O’Neil", "ทองดี ปีเก่า", "สมชาย ใจดี", "สมหญิง รักเรียน"}));
    ClickHeader(list, 2);
    EXPECT_EQ(Names(list), (QStringList{"สมหญิง รักเรียน", "สมชาย ใจดี", "ทองดี ปีเก่า", "O’Neil"}));
    ClickHeader(list, 3);
    EXPECT_EQ(Names(list), (QStringList{"ทองดี ปีเก่า", "O’Neil", "สมชาย ใจดี", "สมหญิง รักเรียน"}))
        << "born 15.2.1940, 15.4.1940, 1983, 1990";
    // "New": by person number, the order turned over; twice gives it back.
    QTest::mouseClick(person().cmdSortName[0], Qt::LeftButton);
    EXPECT_EQ(Names(list), (QStringList{"ทองดี ปีเก่า", "O’Neil", "สมหญิง รักเรียน", "สมชาย ใจดี"}));
    QTest::mouseClick(person().cmdSortName[0], Qt::LeftButton);
    EXPECT_EQ(Names(list), (QStringList{"สมชาย ใจดี", "สมหญิง รักเรียน", "O’Neil", "ทองดี ปีเก่า"}));

    // The search box by year (Buddhist era) and by month.
    person().CheckYearSearch[0]->setChecked(true);
    person().txtPersonSearch->setText(QStringLiteral("2533"));
    person().ToolbarPersonButtons[1]->trigger();
    EXPECT_EQ(Names(list), QStringList{"สมหญิง รักเรียน"});
    person().CheckYearSearch[0]->setChecked(false);
    person().CheckYearSearch[1]->setChecked(true);
    person().txtPersonSearch->setText(QStringLiteral("2"));
    person().ToolbarPersonButtons[1]->trigger();
    EXPECT_EQ(Names(list), QStringList{"ทองดี ปีเก่า"}) << "February";
}

// Deleting the loaded person asks first; No keeps everything, Yes removes the
// person with the events and reports it.
TEST_F(PersonPanelTest, DeletePersonAsksAndRemovesTheEvents) {
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    QAction* del = person().ToolbarPersonButtons[2];
    answer = QMessageBox::No;
    del->trigger();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการลบข้อมูลชื่อ สมชาย ใจดี ?"));
    EXPECT_TRUE(store::StoredPersonName(1).has_value());

    // A delete the database refuses part-way (here at the person's formulas) leaves
    // the person, the events and the panel as they were, and says it failed.
    answer = QMessageBox::Yes;
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Formula (PID, JID) VALUES (1, 1)"), store::Db::User));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON Formula "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                              store::Db::User));
    del->trigger();
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("ลบข้อมูลไม่สำเร็จ !\r\n"))) << asked.last().toStdString();
    EXPECT_TRUE(asked.last().contains(QStringLiteral("refused"))) << "the database's reason";
    EXPECT_TRUE(store::StoredPersonName(1).has_value());
    EXPECT_EQ(store::ListPersonJorn(1).rows.size(), 2);
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("1"));
    EXPECT_EQ(person().lvwPersonJorn->topLevelItemCount(), 2);
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DROP TRIGGER refuse"), store::Db::User));

    del->trigger();
    EXPECT_EQ(asked.last(), QStringLiteral("ทำการลบชื่อ สมชาย ใจดี เสร็จสิ้น"));
    EXPECT_FALSE(store::StoredPersonName(1).has_value());
    EXPECT_TRUE(store::ListPersonJorn(1).rows.isEmpty());
    EXPECT_EQ(Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")), nullptr);
    EXPECT_EQ(person().lvwPersonJorn->topLevelItemCount(), 0);
    EXPECT_TRUE(main().panel().txtPersonID->text().isEmpty());
    EXPECT_FALSE(del->isEnabled()) << "no person selected: nothing to delete";
    const int asks = int(asked.size());
    del->trigger();
    EXPECT_EQ(asked.size(), asks) << "no person selected: nothing asked";
    // A chart whose name finds no stored person (number 0) has nothing to delete either.
    main().panel().txtPersonID->setText(QStringLiteral("0"));
    EXPECT_FALSE(del->isEnabled());
    main().panel().txtPersonID->setText(QStringLiteral("2"));
    EXPECT_TRUE(del->isEnabled());
}

// The File menu's person commands: save the chart on screen as a person, the
// persons born on the natal day, and the recent list cleared and read back.
TEST_F(PersonPanelTest, FileMenuCommands) {
    main().panel().txtName->setText(QStringLiteral("ทดสอบ บันทึก"));
    main().entry().SetRingMoment(0, QDate(1977, 1, 5), QStringLiteral("07:00:00"));
    answer = QMessageBox::Yes;
    RunMenu("mnuFile", 4);
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการบันทึกข้อมูลของ ทดสอบ บันทึก ?"));
    const int32_t saved = store::FindPersonIDByName(QStringLiteral("ทดสอบ บันทึก"));
    EXPECT_GT(saved, 4);
    EXPECT_EQ(main().panel().txtPersonID->text(), QString::number(saved));
    EXPECT_NE(Row(person().lvwPerson, QStringLiteral("ทดสอบ บันทึก")), nullptr);

    // Born on 5 January: the saved person and สมชาย (1983).
    RunMenu("mnuFile", 9);
    QStringList born = Names(person().lvwPerson);
    born.sort();
    EXPECT_EQ(born, (QStringList{"ทดสอบ บันทึก", "สมชาย ใจดี"}));
    EXPECT_EQ(menus().SSTab2->currentIndex(), 5);

    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    ASSERT_EQ(main().RecentData.rows().size(), 1);
    ASSERT_TRUE(main().RecentData.SaveRecentList(store::RecentList::DefaultPath()));
    RunMenu("mnuFile", 7);
    EXPECT_TRUE(main().RecentData.isEmpty());
    EXPECT_EQ(person().ListViewWorking->topLevelItemCount(), 0);
    RunMenu("mnuFile", 6);
    EXPECT_EQ(person().ListViewWorking->topLevelItemCount(), 1);
    EXPECT_FALSE(person().ListViewWorking->isHidden()) << "read and shown";
    EXPECT_EQ(person().ListViewWorking->topLevelItem(0)->text(2), QStringLiteral("สมชาย ใจดี"));
}

// The category editor: add, rename (an apostrophe is a letter like any other) and
// delete; the general category is neither renamed nor deleted; the main window's
// next activation refills both category combos.
TEST_F(PersonPanelTest, CategoryEditorAddsRenamesAndDeletes) {
    auto* w = qobject_cast<frmCategory*>(tools().Show(QStringLiteral("frmCategory")));
    ASSERT_NE(w, nullptr);
    testsupport::WindowDriver drive(w);
    CategoryEditor& e = *w->editor;
    EXPECT_EQ(e.lvwFilter->topLevelItemCount(), 6);
    const auto select = [&e](const QString& name) { ClickRow(e.lvwFilter, Row(e.lvwFilter, name)); };

    ASSERT_TRUE(drive.click(QStringLiteral("cmdAdd")));
    EXPECT_EQ(e.cmdAdd->text(), QStringLiteral("Save"));
    // Thai text is put in as a paste: the test keyboard types Latin letters only.
    ASSERT_FALSE(e.txtCategory[1]->isReadOnly());
    e.txtCategory[1]->setText(QStringLiteral("ลูกศิษย์"));
    ASSERT_TRUE(drive.click(QStringLiteral("cmdAdd")));
    EXPECT_EQ(e.cmdAdd->text(), QStringLiteral("Add"));
    EXPECT_NE(Row(e.lvwFilter, QStringLiteral("ลูกศิษย์")), nullptr);
    EXPECT_TRUE(main().PendingPicks.CategoriesChanged);
    main().DispatchHandBacks();
    EXPECT_GE(main().panel().cboCategory->findText(QStringLiteral("ลูกศิษย์")), 0);
    EXPECT_GE(person().cboCatSearch->findText(QStringLiteral("ลูกศิษย์")), 0);

    select(QStringLiteral("ลูกศิษย์"));
    ASSERT_TRUE(drive.click(QStringLiteral("cmdEdit")));
    EXPECT_EQ(e.cmdEdit->text(), QStringLiteral("Update"));
    ASSERT_FALSE(e.txtCategory[1]->isReadOnly());
    e.txtCategory[1]->setText(QStringLiteral("Tom's"));
    ASSERT_TRUE(drive.click(QStringLiteral("cmdEdit")));
    EXPECT_EQ(asked.last(), QStringLiteral("Update Data Complete !"));
    EXPECT_NE(Row(e.lvwFilter, QStringLiteral("Tom's")), nullptr);
    EXPECT_EQ(Row(e.lvwFilter, QStringLiteral("ลูกศิษย์")), nullptr);

    // The family category holds สมหญิง: she moves to the general category.
    select(QStringLiteral("ครอบครัว"));
    answer = QMessageBox::Yes;
    ASSERT_TRUE(drive.click(QStringLiteral("cmdDelete")));
    EXPECT_TRUE(asked.contains(QStringLiteral("มีข้อมูลในหมวดหมู่นี้ จำนวน 1 รายการ\r\nต้องการลบหมวดหมู่นี้ ?\r\n"
                                              "หากมีข้อมูลในหมวดนี้ จะทำการย้ายข้อมูลไปยังหมวดทั่วไป")));
    EXPECT_EQ(asked.last(), QStringLiteral("Delete Data Complete !"));
    EXPECT_EQ(Row(e.lvwFilter, QStringLiteral("ครอบครัว")), nullptr);
    QSqlQuery q = store::Exec(store::Db::User, QStringLiteral("SELECT CategoryID FROM person WHERE PersonID=2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);

    // The general category: Edit and Delete do nothing.
    select(QStringLiteral("ทั่วไป"));
    const int asks = int(asked.size());
    drive.click(QStringLiteral("cmdDelete"));
    drive.click(QStringLiteral("cmdEdit"));
    EXPECT_EQ(asked.size(), asks);
    EXPECT_EQ(e.cmdEdit->text(), QStringLiteral("Edit"));
    EXPECT_NE(Row(e.lvwFilter, QStringLiteral("ทั่วไป")), nullptr);

    // Reset during an add leaves the table as it was.
    drive.click(QStringLiteral("cmdAdd"));
    e.txtCategory[1]->setText(QStringLiteral("ไม่เก็บ"));
    drive.click(QStringLiteral("cmdReset"));
    EXPECT_EQ(e.cmdAdd->text(), QStringLiteral("Add"));
    EXPECT_EQ(Row(e.lvwFilter, QStringLiteral("ไม่เก็บ")), nullptr);
    w->close();
}

// The recent list: a row loads its person without leaving the present tab; after a
// right click with Shift the next click removes the row instead, the rows below
// moving up.
TEST_F(PersonPanelTest, RecentListLoadsAndForgets) {
    for (const char* name : {"สมชาย ใจดี", "สมหญิง รักเรียน", "O’Neil"})
        ClickRow(person().lvwPerson, Row(person().lvwPerson, QString::fromUtf8(name)));
    QTreeWidget* recent = person().ListViewWorking;
    EXPECT_EQ(Names(recent), (QStringList{"O’Neil", "สมหญิง รักเรียน", "สมชาย ใจดี"}));
    menus().SSTab2->setCurrentIndex(1);
    recent->show();
    ClickRow(recent, Row(recent, QStringLiteral("สมชาย ใจดี")));
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("1"));
    EXPECT_EQ(main().entry().RingDate(0), QDate(1983, 1, 5));
    EXPECT_EQ(menus().SSTab2->currentIndex(), 1) << "a recent row keeps the tab";
    EXPECT_TRUE(recent->isHidden());
    EXPECT_EQ(Names(recent).size(), 3) << "loading from the recent list adds no row";

    recent->show();
    QTreeWidgetItem* middle = Row(recent, QStringLiteral("สมหญิง รักเรียน"));
    QTest::mouseClick(recent->viewport(), Qt::RightButton, Qt::ShiftModifier, recent->visualItemRect(middle).center());
    EXPECT_TRUE(person().RecentDeleteArmed);
    ClickRow(recent, Row(recent, QStringLiteral("สมหญิง รักเรียน")));
    EXPECT_FALSE(person().RecentDeleteArmed);
    EXPECT_EQ(Names(recent), (QStringList{"O’Neil", "สมชาย ใจดี"}));
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("1")) << "nothing loaded";
}

// A pick from the recent list, on a tab where the person column is out of sight,
// puts the list away and leaves the caret in the name box the list dropped from (not
// in the person column's hidden name copy); a plain click beside the rows puts the
// list away too.
TEST_F(PersonPanelTest, RecentListPickLeavesTheCaretInSight) {
    for (const char* name : {"สมชาย ใจดี", "สมหญิง รักเรียน"})
        ClickRow(person().lvwPerson, Row(person().lvwPerson, QString::fromUtf8(name)));
    main().resize(1366, 740);
    menus().SSTab2->setCurrentIndex(shell::kPictureResultTab);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QTreeWidget* recent = person().ListViewWorking;
    QLineEdit* name = main().panel().txtName;
    const auto dropDown = [&] {
        QTest::mouseDClick(name, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(recent->isVisible());
        ASSERT_TRUE(recent->hasFocus());
    };

    dropDown();
    QTreeWidgetItem* row = Row(recent, QStringLiteral("สมชาย ใจดี"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, recent->visualItemRect(row).center());
    QApplication::processEvents();
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("1"));
    EXPECT_FALSE(recent->isVisible());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, name) << (focus ? focus->objectName().toStdString() : std::string("no focus"));
    EXPECT_FALSE(person().txtNameData->hasFocus());

    dropDown();
    const QRect last = recent->visualItemRect(recent->topLevelItem(recent->topLevelItemCount() - 1));
    const QPoint beside(last.center().x(), std::min(last.bottom() + 4, recent->viewport()->height() - 1));
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, recent->indexAt(beside).isValid() ? last.center() : beside);
    QApplication::processEvents();
    EXPECT_FALSE(recent->isVisible()) << "a plain click puts the list away";
    EXPECT_EQ(QApplication::focusWidget(), name);
}

// The recent list of the last run (written by the window's close box) read with
// Ctrl+L drops down where the user sees it, whatever tab the left column shows: shown,
// inside the window, on top of the controls it hangs over, its row in view and the
// focus in it; Esc puts it away.
TEST_F(PersonPanelTest, RecentListShowsOverAnyTab) {
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    answer = QMessageBox::No;   // no session kept; the recent list is written all the same
    ASSERT_TRUE(main().close());
    Start();
    main().resize(1366, 740);
    QApplication::processEvents();
    QTreeWidget* recent = person().ListViewWorking;
    for (const int tab : {shell::kPictureResultTab, shell::kDataTab}) {
        SCOPED_TRACE(tab);
        menus().SSTab2->setCurrentIndex(tab);
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), Qt::Key_L, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(recent->topLevelItemCount(), 1);
        EXPECT_TRUE(recent->isVisible());
        EXPECT_TRUE(recent->hasFocus());
        const QRect box(recent->mapTo(&main(), QPoint(0, 0)), recent->size());
        EXPECT_TRUE(main().rect().contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x"
                                                  << box.height();
        const QRect row = recent->visualItemRect(recent->topLevelItem(0));
        ASSERT_FALSE(row.isEmpty());
        EXPECT_TRUE(recent->viewport()->rect().contains(row)) << "the row in the list's view";
        for (const QPoint at : {row.topLeft() + QPoint(2, 2), row.center(), row.bottomLeft() + QPoint(2, -2)}) {
            QWidget* seen = main().childAt(recent->viewport()->mapTo(&main(), at));
            EXPECT_TRUE(seen == recent || recent->isAncestorOf(seen))
                << "covered by " << (seen ? seen->objectName().toStdString() : std::string("nothing"));
        }
        QTest::keyClick(recent, Qt::Key_Escape);
        EXPECT_FALSE(recent->isVisible());
    }
}

// Every row of the recent list lies whole inside the list's frame at both screen
// sizes, and is as tall as its own text asks (Qt's plain delegate, row by row), also
// when the first row is Latin and the rows under it Thai with marks above and below:
// the list's uniform rows otherwise all take the Latin row's height and cut the Thai
// marks off, the last row's at the list's bottom border.
TEST_F(PersonPanelTest, RecentRowsStayInsideTheListFrame) {
    for (const char* name : {"สมชาย ใจดี", "สมหญิง รักเรียน", "O’Neil"})
        ClickRow(person().lvwPerson, Row(person().lvwPerson, QString::fromUtf8(name)));
    QTreeWidget* recent = person().ListViewWorking;
    ASSERT_EQ(Names(recent).value(0), QStringLiteral("O’Neil"));
    const QStyledItemDelegate plain;
    for (const QSize size : {QSize(1366, 740), QSize(1600, 870)}) {
        SCOPED_TRACE(size.width());
        main().resize(size);
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), Qt::Key_L, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(recent->isVisible());
        int shownColumns = 0;
        for (int c = 0; c < recent->columnCount(); ++c)
            if (!recent->isColumnHidden(c)) shownColumns += recent->columnWidth(c);
        EXPECT_LE(shownColumns, recent->viewport()->width()) << "the rows' width inside the frame";
        for (int r = 0; r < recent->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = recent->topLevelItem(r);
            SCOPED_TRACE(item->text(2).toStdString());
            const QRect row = recent->visualItemRect(item);
            EXPECT_TRUE(recent->viewport()->rect().contains(row)) << "row " << r << " inside the frame";
            QStyleOptionViewItem option;
            option.initFrom(recent);
            option.font = recent->font();
            option.widget = recent;
            const QModelIndex name = recent->indexFromItem(item, 2);
            EXPECT_GE(row.height(), plain.sizeHint(option, name).height()) << "the row as tall as its text";
        }
        QTest::keyClick(recent, Qt::Key_Escape);
    }
}

// The event frame: ToolbarNow(2) opens it on the data tab with a proposed name,
// the typed name heads the transit, Enter saves the transit chart as an event of the
// loaded person, and the event loads back into the transit ring. Without a person or
// a name nothing is saved; the same name again asks before it overwrites.
TEST_F(PersonPanelTest, EventFrameSavesTheTransitAndLoadsItBack) {
    testsupport::WindowDriver drive(&main());
    auto* noteButton = main().findChild<QAction*>(QStringLiteral("ToolbarNow(2)"));
    ASSERT_NE(noteButton, nullptr);
    QWidget* noteButtonWidget = nullptr;
    for (QToolBar* bar : main().findChildren<QToolBar*>())
        if (QWidget* w = bar->widgetForAction(noteButton)) noteButtonWidget = w;
    ASSERT_NE(noteButtonWidget, nullptr);
    ASSERT_NE(person().FrameJorn, nullptr);
    EXPECT_FALSE(person().FrameJorn->isVisible());
    EXPECT_TRUE(person().Toolbar3Button->isEnabled());

    // No person loaded: refused, nothing written.
    QTest::mouseClick(noteButtonWidget, Qt::LeftButton);
    drive.key(QStringLiteral("txtNoteJorn"), Qt::Key_Return);
    EXPECT_EQ(asked.last(), QStringLiteral("ดวงกำเนิดยังไม่บันทึก ไม่สามารถบันทึกข้อมูลดวงจรได้"));
    QTest::mouseClick(noteButtonWidget, Qt::LeftButton);
    EXPECT_FALSE(person().FrameJorn->isVisible()) << "released, the frame closes";

    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมหญิง รักเรียน")));
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2015, 3, 1), QStringLiteral("07:00:00")));
    main().entry().RingDateChanged(1);
    menus().SSTab2->setCurrentIndex(0);
    main().entry().SetRingCaption(1, QStringLiteral("ดวงจร"));
    QTest::mouseClick(noteButtonWidget, Qt::LeftButton);
    EXPECT_TRUE(person().FrameJorn->isVisible());
    EXPECT_TRUE(noteButton->isChecked());
    EXPECT_EQ(menus().SSTab2->currentIndex(), 5);
    EXPECT_EQ(person().txtNoteJorn->text(), QStringLiteral("ดวงจร[01/03/2015]"));

    // An empty name is refused and the box waits for one.
    person().txtNoteJorn->clear();
    answer = QMessageBox::Yes;
    drive.key(QStringLiteral("txtNoteJorn"), Qt::Key_Return);
    EXPECT_EQ(asked.last(), QStringLiteral("ยังไม่ได้ป้อนชื่อข้อมูลจร ไม่สามารถบันทึกข้อมูลได้"));
    EXPECT_TRUE(person().FrameJorn->isVisible());
    EXPECT_EQ(person().lvwPersonJorn->topLevelItemCount(), 0);

    person().txtNoteJorn->setText(QStringLiteral("ย้ายบ้าน"));   // no offscreen key gives Thai letters
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("ย้ายบ้าน")) << "the typed name heads the transit";
    drive.key(QStringLiteral("txtNoteJorn"), Qt::Key_Return);
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลวันจรนี้ ?"));
    EXPECT_EQ(Names(person().lvwPersonJorn), QStringList{"ย้ายบ้าน"});
    const int32_t jorn = store::FindJornIdByNote(2, QStringLiteral("ย้ายบ้าน"));
    EXPECT_GT(jorn, 2);
    EXPECT_EQ(main().panel().txtJornID->text(), QString::number(jorn));
    EXPECT_FALSE(person().FrameJorn->isVisible());
    EXPECT_FALSE(noteButton->isChecked());

    // The stored event brings its moment back.
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2020, 6, 6), QStringLiteral("12:00:00")));
    main().entry().RingDateChanged(1);
    ClickRow(person().lvwPersonJorn, Row(person().lvwPersonJorn, QStringLiteral("ย้ายบ้าน")));
    EXPECT_EQ(main().entry().RingDate(1), QDate(2015, 3, 1));
    EXPECT_EQ(main().entry().RingTime(1), QStringLiteral("07:00:00"));
    // swetest -b1.3.2015 -ut0:00 -p0 -fl -true: 340.0792684 (07:00 at Bangkok, zone 7)
    EXPECT_NEAR(SunArcSeconds(1), 340.0792684 * 3600, 2);

    // Toolbar3(1) saves under the same name after asking.
    person().txtNoteJorn->setText(QStringLiteral("ย้ายบ้าน"));
    QTest::mouseClick(person().Toolbar3->widgetForAction(person().Toolbar3Button), Qt::LeftButton);
    EXPECT_EQ(asked.last(), QStringLiteral("มีข้อมูลชื่อวันจรนี้แล้วในฐานข้อมูล  ต้องการ Save ทับหรือไม่ ?"));
    EXPECT_EQ(person().lvwPersonJorn->topLevelItemCount(), 1) << "the same name is written again";
}

// The event-name row opened in a low person panel (the data tab at 1366 x 768 leaves
// it about 250 pixels): it takes its room from the panel's scrolling part and scrolls
// nothing, so the lists' headers in sight stay whole where they were (opened, the row
// scrolled the panel to itself and stopped where it fell, inside the person list's
// header, the Thai upper vowels of "ชื่อ - สกุล" cut, or past it); the row is in sight.
TEST_F(PersonPanelTest, TheEventRowOpensWithoutScrollingTheListHeadersAway) {
    auto* noteButton = main().findChild<QAction*>(QStringLiteral("ToolbarNow(2)"));
    ASSERT_NE(noteButton, nullptr);
    menus().SSTab2->setCurrentIndex(5);
    QSplitter* left = main().splitLeft;
    ASSERT_NE(left, nullptr);
    const int at = left->indexOf(&person());
    ASSERT_GE(at, 0);
    auto* scroll = person().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* view = scroll->viewport();
    const auto settle = [] {
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    };
    const auto headerAt = [view](QTreeWidget* list) {
        return QRect(list->header()->mapTo(view, QPoint(0, 0)), list->header()->size());
    };
    for (int low : {300, 260, 220}) {
        SCOPED_TRACE("the panel given " + std::to_string(low) + " px");
        QList<int> sizes = left->sizes();
        int total = 0;
        for (int size : sizes) total += size;
        for (int i = 0; i < sizes.size(); ++i) sizes[i] = i == at ? low : (total - low) / std::max(1, int(sizes.size()) - 1);
        left->setSizes(sizes);
        scroll->verticalScrollBar()->setValue(0);
        settle();
        const QRect before = headerAt(person().lvwPerson);
        ASSERT_GE(before.top(), 0);
        ASSERT_LT(before.bottom(), view->height()) << "the person list's header in sight";
        noteButton->trigger();
        ASSERT_TRUE(person().FrameJorn->isVisible());
        settle();
        const QRect after = headerAt(person().lvwPerson);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "the panel scrolled";
        EXPECT_TRUE(after.top() >= 0 && after.bottom() < view->height())
            << "the person list's header at " << after.top() << ".." << after.bottom() << " in a view "
            << view->height() << " px high";
        const QRect row(person().FrameJorn->mapTo(&person(), QPoint(0, 0)), person().FrameJorn->size());
        EXPECT_TRUE(person().rect().contains(row)) << "the event row in sight";
        noteButton->trigger();
        EXPECT_FALSE(person().FrameJorn->isVisible());
    }
}

// "จร" clicked and the event's name typed and entered as the desktop delivers them,
// through the window: the box that opens has the focus with its proposal selected,
// the typed name replaces the proposal, Enter saves the transit under that name.
TEST_F(PersonPanelTest, EventNameTypedAfterTheNoteButtonIsSavedWithEnter) {
    main().resize(1366, 740);
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมหญิง รักเรียน")));
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2015, 3, 1), QStringLiteral("07:00:00")));
    main().entry().RingDateChanged(1);
    main().entry().SetRingCaption(1, QStringLiteral("ดวงจร"));
    menus().SSTab2->setCurrentIndex(shell::kPictureResultTab);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QApplication::processEvents();
    QWindow* window = main().windowHandle();
    ASSERT_NE(window, nullptr);

    auto* noteButton = main().findChild<QAction*>(QStringLiteral("ToolbarNow(2)"));
    ASSERT_NE(noteButton, nullptr);
    QWidget* button = nullptr;
    for (QToolBar* bar : main().findChildren<QToolBar*>())
        if (QWidget* w = bar->widgetForAction(noteButton)) button = w;
    ASSERT_NE(button, nullptr);
    // The button lies low in the scrolling entry column: scrolled into view as a user does.
    for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(button);
            break;
        }
    QApplication::processEvents();
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, {}, button->mapTo(&main(), button->rect().center()));
    QApplication::processEvents();
    QLineEdit* box = person().txtNoteJorn;
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus()) << "focus on " << (QApplication::focusWidget()
                                                        ? QApplication::focusWidget()->objectName().toStdString()
                                                        : std::string("nothing"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("ดวงจร[01/03/2015]"));

    for (const char c : std::string("Moving day")) QTest::keyClick(window, c);
    EXPECT_EQ(box->text(), QStringLiteral("Moving day"));
    answer = QMessageBox::Yes;
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(asked.value(asked.size() - 1), QStringLiteral("บันทึกข้อมูลวันจรนี้ ?"));
    EXPECT_GT(store::FindJornIdByNote(2, QStringLiteral("Moving day")), 0);
    EXPECT_EQ(store::FindJornIdByNote(2, QStringLiteral("ดวงจร[01/03/2015]")), 0);
    EXPECT_EQ(Names(person().lvwPersonJorn), QStringList{"Moving day"});
    EXPECT_FALSE(person().FrameJorn->isVisible());
}

// A right click on a person neither loads nor selects it: the loaded person stays
// the one the delete button names. No button of the data tab reads a bare number.
TEST_F(PersonPanelTest, RightClickKeepsTheLoadedPersonAndButtonsSayWhatTheyDo) {
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    QTreeWidgetItem* other = Row(person().lvwPerson, QStringLiteral("สมหญิง รักเรียน"));
    ASSERT_NE(other, nullptr);
    const int asks = int(asked.size());
    const QPoint at = person().lvwPerson->visualItemRect(other).center();
    QTest::mouseClick(person().lvwPerson->viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(asked.size(), asks) << "no question";
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("1"));
    ASSERT_NE(person().lvwPerson->currentItem(), nullptr);
    EXPECT_EQ(person().lvwPerson->currentItem()->text(2), QStringLiteral("สมชาย ใจดี"));
    answer = QMessageBox::No;
    QTest::mouseClick(person().ToolbarPerson->widgetForAction(person().ToolbarPersonButtons[2]), Qt::LeftButton);
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการลบข้อมูลชื่อ สมชาย ใจดี ?"));

    for (QToolBar* toolbar : {person().ToolbarPerson, person().Toolbar3, person().Toolbar11}) {
        ASSERT_NE(toolbar, nullptr);
        const std::string bar = toolbar->objectName().toStdString();
        for (QAction* a : toolbar->actions()) {
            bool number = false;
            a->text().toInt(&number);
            EXPECT_FALSE(number || a->text().isEmpty()) << bar << " " << a->objectName().toStdString();
        }
    }
}

// After the Tools menu's restore the person list shows the restored persons at once.
TEST_F(PersonPanelTest, RestoreRefillsThePersonList) {
    answer = QMessageBox::Yes;
    RunMenu("mnuTool", 5);
    ASSERT_EQ(asked.last(), QString::fromUtf8(store::kBackupDoneMessage));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DELETE FROM Person WHERE PersonID=1"), store::Db::User));
    person().ListPerson(0, 0, QStringLiteral("ไม่มีชื่อนี้"));
    ASSERT_EQ(person().lvwPerson->topLevelItemCount(), 0);
    RunMenu("mnuTool", 6);
    ASSERT_EQ(asked.last(), QString::fromUtf8(store::kRestoreDoneMessage));
    EXPECT_NE(Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")), nullptr);
    EXPECT_EQ(person().lvwPerson->topLevelItemCount(), 4);
}

// The name box: typing sets the caption and the natal heading, a name is cut to 50
// characters, Down lists the persons whose names hold the text (three letters at
// least) and shows the data tab; the search box lists as it is typed.
TEST_F(PersonPanelTest, NameBoxAndSearchBoxList) {
    testsupport::WindowDriver drive(&main());
    ASSERT_TRUE(drive.type(QStringLiteral("txtName"), QStringLiteral("Nei"), false));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Velmar 1.0.01 : Nei"));
    EXPECT_EQ(main().lblShow[0]->text(), QStringLiteral("Nei"));
    menus().SSTab2->setCurrentIndex(1);
    ASSERT_TRUE(drive.key(QStringLiteral("txtName"), Qt::Key_Down));
    EXPECT_EQ(Names(person().lvwPerson), QStringList{"O’Neil"});
    EXPECT_EQ(menus().SSTab2->currentIndex(), 5);
    EXPECT_TRUE(person().txtPersonSearch->text().isEmpty());
    main().panel().txtName->setText(QString(51, u'ก'));
    EXPECT_EQ(main().panel().txtName->text().size(), 50);

    ASSERT_TRUE(drive.type(QStringLiteral("txtPersonSearch"), QStringLiteral("xyz"), false));
    EXPECT_EQ(person().lvwPerson->topLevelItemCount(), 0);
    ASSERT_TRUE(drive.type(QStringLiteral("txtPersonSearch"), QStringLiteral("Ne"), false));
    EXPECT_EQ(person().lvwPerson->topLevelItemCount(), 0) << "two letters list nothing yet";
    ASSERT_TRUE(drive.key(QStringLiteral("txtPersonSearch"), Qt::Key_Return));
    EXPECT_EQ(Names(person().lvwPerson), QStringList{"O’Neil"}) << "Enter searches any text";
}

// A person of a typed date (before the pickers' years) loads through the typed-date
// frame: typed-date mode goes on and the radix is computed from the stored text.
// Sun from swetest -true at 5:00 UT (12:00 at zone 7) on 15 October 1582.
TEST_F(PersonPanelTest, TypedDatePersonLoadsThroughTheTypedFrame) {
    store::PersonRecord r;
    r.name = QStringLiteral("โบราณ");
    r.typedDate = true;
    r.julianDate = 2299160.5;
    r.textDate = QStringLiteral("15/10/2125");
    r.birthTime = QStringLiteral("12:00:00");
    r.placeId = 2;
    ASSERT_TRUE(store::SaveData(r).ok);
    QTest::mouseClick(person().cmdSortName[1], Qt::LeftButton);   // "#": every person
    EXPECT_TRUE(person().cmdSortName[1]->isHidden());
    ASSERT_EQ(person().lvwPerson->topLevelItemCount(), 5);
    ASSERT_FALSE(App().View.TypedDateMode);
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("โบราณ")));
    EXPECT_TRUE(App().View.TypedDateMode);
    EXPECT_EQ(main().txtDate[2]->text(), QStringLiteral("15/10/2125"));
    EXPECT_EQ(main().txtTime[2]->text(), QStringLiteral("12:00:00"));
    EXPECT_NEAR(SunArcSeconds(0), 201.4462272 * 3600, 2);
    EXPECT_EQ(main().panel().txtName->text(), QStringLiteral("โบราณ"));

    // An ordinary person afterwards switches the typed-date mode off again.
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    EXPECT_FALSE(App().View.TypedDateMode);
    EXPECT_NEAR(SunArcSeconds(0), 284.1361612 * 3600, 2);
}

// A typed person (its birth in 1457, before the pickers) and then a person of the
// pickers: the rows close and the transit, computed from its picker on the moment its
// row showed, is headed "ดวงจร" again, not by the typed rows' "ดวงจร(18/12/2026 GC)";
// the event name "จร" proposes is the plain one with the transit's day.
TEST_F(PersonPanelTest, ATypedPersonThenAPickerPersonLeavesThePlainTransitHeading) {
    store::PersonRecord typed;   // 01/01/2000 BE, AD 1457 (Julian calendar), 10:00 at Bangkok
    typed.name = QStringLiteral("โบราณ");
    typed.typedDate = true;
    typed.julianDate = 2253227.625;
    typed.textDate = QStringLiteral("01/01/2000");
    typed.birthTime = QStringLiteral("10:00:00");
    typed.placeId = 1;
    ASSERT_TRUE(store::SaveData(typed).ok);
    QTest::mouseClick(person().cmdSortName[1], Qt::LeftButton);   // "#": every person
    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("โบราณ")));
    ASSERT_TRUE(App().View.TypedDateMode);
    EXPECT_TRUE(main().lblShow[1]->text().endsWith(QStringLiteral(" GC)"))) << main().lblShow[1]->text().toStdString();
    EXPECT_EQ(main().txtTime[0]->text(), QStringLiteral("10:00:00")) << "the birth's own time beside its picker";
    const QDate transit = main().entry().RingDate(1);
    const double transitMoment = App().State.ChartJulianDay[1];

    ClickRow(person().lvwPerson, Row(person().lvwPerson, QStringLiteral("สมชาย ใจดี")));
    ASSERT_FALSE(App().View.TypedDateMode);
    EXPECT_NEAR(App().State.ChartJulianDay[1], transitMoment, 1e-6) << "the transit stays on the moment shown";
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("ดวงจร"));
    main().findChild<QAction*>(QStringLiteral("ToolbarNow(2)"))->trigger();
    EXPECT_EQ(person().txtNoteJorn->text(), QStringLiteral("ดวงจร[%1]").arg(transit.toString(QStringLiteral("dd/MM/yyyy"))));
}

// A person saved while the rows are in typed mode, the birth never computed there (only
// the transit was typed and confirmed), is stored at the birth's own moment. Its day is
// one the birth picker holds (17 May 1990, 06:30 at Bangkok), so it is stored as the
// pickers store theirs: the date and the time, no Julian day or typed text. The person
// list then writes it as every picker date, day-MM-BE ("17-05-2533"), not in the typed
// frames' form ("17/5/2533") beside them, and it loads back through the picker rows.
TEST_F(PersonPanelTest, APersonSavedWithOnlyTheTransitTypedKeepsTheBirthsMoment) {
    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("06:30:00")));
    main().entry().RingDateChanged(0);
    testsupport::WindowDriver drive(&main());
    QTest::mouseClick(main().panel().txtShowDate[1], Qt::LeftButton);
    ASSERT_TRUE(drive.type(QStringLiteral("txtDate(1)"), QStringLiteral("15/03/1800B")));
    ASSERT_TRUE(App().View.TypedDateMode);
    main().panel().cmdThaiMap[5]->click();
    ASSERT_EQ(App().State.ChartYear[1], 1257);
    main().panel().txtName->setText(QStringLiteral("จรพิมพ์"));
    answer = QMessageBox::Yes;
    person().SaveData();
    ASSERT_FALSE(asked.isEmpty());

    QSqlQuery q(store::Connection(store::Db::User));
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT JulianDate, BirthDate, TextDate, BirthTime FROM Person WHERE Name = ?")));
    q.addBindValue(QStringLiteral("จรพิมพ์"));
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("1990-05-17"));
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_TRUE(q.value(3).toString().startsWith(QStringLiteral("06:30"))) << q.value(3).toString().toStdString();

    // Listed with its own date, among its years and in the one form of the column.
    QTest::mouseClick(person().cmdSortName[1], Qt::LeftButton);   // "#": every person
    QTreeWidgetItem* row = Row(person().lvwPerson, QStringLiteral("จรพิมพ์"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text(9).startsWith(QStringLiteral("25330517"))) << row->text(9).toStdString();
    EXPECT_EQ(row->text(3), QStringLiteral("17-05-2533  06:30"));
    for (int i = 0; i < person().lvwPerson->topLevelItemCount(); ++i) {
        const QString shown = person().lvwPerson->topLevelItem(i)->text(3);
        EXPECT_FALSE(shown.contains(u'/')) << "a picker day in another form: " << shown.toStdString();
    }
    // It loads back at its own moment. The transit still stands on 15/03/1800, a day
    // no picker holds, so the rows stay open, the birth in its row and its picker row.
    ClickRow(person().lvwPerson, row);
    EXPECT_TRUE(App().View.TypedDateMode);
    EXPECT_EQ(main().txtDate[2]->text(), QStringLiteral("17/05/2533"));
    EXPECT_EQ(main().entry().RingDate(0), QDate(1990, 5, 17));
    EXPECT_EQ(main().entry().RingTime(0), QStringLiteral("06:30:00"));
}

// The typed rows open with the moment of the chart shown: a time left in the typed box
// by an earlier typed session does not come back. A new chart (its time), a person
// loaded (06:30:45), then 1/1/10543 typed into the birth box opens the rows: the birth's
// typed time is the person's; 1/1/2000 typed there and confirmed keeps it, and the
// person saved gets it.
TEST_F(PersonPanelTest, TheTypedRowsOpenWithTheTimeOfTheChartShown) {
    testsupport::WindowDriver drive(&main());
    // An earlier typed session left 09:05:28 in the birth's typed time box.
    main().panel().cmdThaiMap[3]->click();
    ASSERT_TRUE(App().View.TypedDateMode);
    main().txtTime[2]->setText(QStringLiteral("09:05:28"));
    main().panel().cmdThaiMap[3]->click();
    ASSERT_FALSE(App().View.TypedDateMode);

    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("06:30:45")));
    main().entry().RingDateChanged(0);
    QTest::mouseClick(main().panel().txtShowDate[0], Qt::LeftButton);
    ASSERT_TRUE(drive.type(QStringLiteral("txtDate(0)"), QStringLiteral("1/1/10543")));
    ASSERT_TRUE(App().View.TypedDateMode);
    EXPECT_EQ(main().txtTime[2]->text(), QStringLiteral("06:30:45"));
    EXPECT_EQ(main().txtTime[3]->text(), main().txtTime[1]->text()) << "the transit's typed row: the transit's time";

    main().txtDate[2]->setText(QStringLiteral("1/1/2000"));
    main().panel().cmdThaiMap[4]->click();
    EXPECT_EQ(App().State.ChartHour[0], 6);
    EXPECT_EQ(App().State.ChartMinute[0], 30);
    EXPECT_EQ(App().State.ChartSecond[0], 45);
    EXPECT_TRUE(main().lblShowData[0]->text().isEmpty() || main().lblShowData[0]->text().contains(QStringLiteral("06:30")))
        << main().lblShowData[0]->text().toStdString();
}

namespace {

// A moment of a ring as the panel shows it: the day and the time box's text.
struct ShownMoment {
    QDate day;
    const char* time;
};

int SecondsOf(const char* time) { return QTime::fromString(QString::fromLatin1(time), QStringLiteral("hh:mm:ss")).msecsSinceStartOfDay() / 1000; }

// The Julian day (UT) of a Gregorian local moment at Bangkok (zone 7), counted by Qt's
// own calendar: the moment of the chart that shows it.
double BangkokJulianDay(const ShownMoment& m) {
    return double(m.day.toJulianDay()) - 0.5 + (SecondsOf(m.time) - 7 * 3600) / 86400.0;
}

// A typed row's text: two-digit day and month, the Buddhist-era year.
QString TypedRowText(const QDate& day) {
    return QString::asprintf("%02d/%02d/%d", day.day(), day.month(), day.year() + 543);
}

}  // namespace

// Every road that opens the typed rows opens both on the moment of the chart shown,
// after every road that moved the chart since an earlier typed session left other
// days in them; a row the opener gives a moment of its own holds that one. Ctrl+S
// and Yes to "save over?" then store the birth the screen shows: the wheel's moment
// and the stored one are the same. Julian days of the typed days from swetest -fJ.
TEST_F(PersonPanelTest, TheTypedRowsOpenOnTheChartShownAndCtrlSStoresIt) {
    const QString dee = QStringLiteral("ทดสอบ ดี"), bee = QStringLiteral("ทดสอบ บี"), cee = QStringLiteral("ทดสอบ ซี");
    {
        store::PersonRecord typed;   // 01/01/2000 BE, AD 1457 (Julian calendar), 10:00 at Bangkok
        typed.name = dee;
        typed.typedDate = true;
        typed.julianDate = 2253227.625;
        typed.textDate = QStringLiteral("01/01/2000");
        typed.birthTime = QStringLiteral("10:00:00");
        typed.placeId = 1;
        ASSERT_TRUE(store::SaveData(typed).ok);
        store::PersonRecord picker;
        picker.name = bee;
        picker.birthDate = QDate(1977, 5, 10);
        picker.birthTime = QStringLiteral("08:15:30");
        picker.placeId = 1;
        ASSERT_TRUE(store::SaveData(picker).ok);
        picker.name = cee;   // the person each case saves over
        picker.birthDate = QDate(1960, 1, 1);
        ASSERT_TRUE(store::SaveData(picker).ok);
        store::EventRecord event;   // a typed event of บี: 05/05/1900 BE (AD 1357, Julian), 06:00
        event.personId = store::FindPersonIDByName(bee);
        event.name = QStringLiteral("พิมพ์วัน");
        event.typedDate = true;
        event.julianDate = 2216826.458333;
        event.textDate = QStringLiteral("05/05/1900");
        event.time = QStringLiteral("06:00:00");
        event.placeId = 1;
        ASSERT_TRUE(store::SaveDataJorn(event).ok);
    }
    testsupport::WindowDriver drive(&main());
    ChartEntryPanel& panel = main().panel();
    const auto listPersons = [&] {
        person().txtPersonSearch->setText(QStringLiteral("ทดสอบ"));   // Thai text takes no key clicks
        ASSERT_TRUE(drive.key(QStringLiteral("txtPersonSearch"), Qt::Key_Return));
    };
    const auto loadPerson = [&](const QString& name) {
        listPersons();
        ClickRow(person().lvwPerson, Row(person().lvwPerson, name));
    };
    const auto typeOverPicker = [&](int ring, const char* text) {
        QTest::mouseClick(panel.txtShowDate[size_t(ring)], Qt::LeftButton);
        ASSERT_TRUE(drive.type(testsupport::WindowDriver::ArrayName(QStringLiteral("txtDate"), ring), QString::fromUtf8(text)));
    };
    const auto stepLabel = [&](const char* row, int index) {
        QLabel* label = drive.find<QLabel>(QString::fromLatin1(row), index);
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::RightButton);
    };

    const ShownMoment rest{{1980, 6, 15}, "12:00:00"}, restTransit{{2000, 6, 20}, "12:00:00"};
    const ShownMoment now{{2026, 12, 17}, "10:00:00"};   // the pinned clock, 03:00 UT
    struct ChartRoad {
        const char* name;
        std::function<void()> run;
        ShownMoment birth, transit;
    };
    const ChartRoad chartRoads[] = {
        {"birth picker changed", [&] { typeOverPicker(0, "10/5/2520"); }, {{1977, 5, 10}, "12:00:00"}, restTransit},
        {"picker person loaded", [&] { loadPerson(bee); }, {{1977, 5, 10}, "08:15:30"}, restTransit},
        {"New", [&] { RunMenu("mnuFile", 0); }, now, now},
        {"stepped", [&] { stepLabel("lblBirth", 3); stepLabel("lblJorn", 0); }, {{1980, 6, 15}, "13:00:00"},
         {{2000, 6, 21}, "12:00:00"}},
        {"transit typed", [&] { typeOverPicker(1, "1/1/2550"); }, rest, {{2007, 1, 1}, "12:00:00"}},
    };
    // An opener with a moment of its own: its ring, the row's text, and the Julian day
    // (UT) of the typed day's midnight at Greenwich, the row's time added.
    struct Own {
        int ring = -1;
        const char* text = "";
        double midnight = 0;
        const char* time = nullptr;   // the opener's own time; none: the chart's
    };
    struct OpenRoad {
        const char* name;
        std::function<void()> run;
        Own own;
        bool toNow = false;   // New with the rows open: both rows and charts go to the present
    };
    const OpenRoad openRoads[] = {
        {"the \"...\" key", [&] { QTest::mouseClick(panel.cmdThaiMap[2], Qt::LeftButton); }, {}},
        {"a birth the picker cannot hold", [&] { typeOverPicker(0, "1/1/2100"); }, {0, "1/1/2100", 2289752.5}},
        {"a transit the picker cannot hold", [&] { typeOverPicker(1, "15/03/1800B"); }, {1, "15/03/1800", 2180250.5}},
        {"a typed person loaded", [&] { loadPerson(dee); }, {0, "01/01/2000", 2253227.5, "10:00:00"}},
        {"a typed event loaded",
         [&] {
             person().ListPersonJorn(store::FindPersonIDByName(bee));
             ClickRow(person().lvwPersonJorn, Row(person().lvwPersonJorn, QStringLiteral("พิมพ์วัน")));
         },
         {1, "05/05/1900", 0, "06:00:00"}},
        {"New with the rows open",
         [&] {
             QTest::mouseClick(panel.cmdThaiMap[3], Qt::LeftButton);
             RunMenu("mnuFile", 0);
         },
         {}, true},
    };

    for (const ChartRoad& road : chartRoads)
        for (const OpenRoad& open : openRoads) {
            SCOPED_TRACE(testing::Message() << road.name << ", then " << open.name);
            // An earlier typed session: the typed person ดี loaded (the birth's row on
            // 01/01/2000), the transit's row typed and computed on 05/05/2000, then both
            // rows put on other days, ones the pickers hold (rows on days no picker holds
            // keep the rows open), and the rows closed with "...". The pickers then go
            // to rest: the closed rows hold days the charts have left.
            testsupport::LeaveTypedRows(panel);
            ASSERT_FALSE(App().View.TypedDateMode);
            loadPerson(dee);
            ASSERT_TRUE(App().View.TypedDateMode);
            ASSERT_EQ(main().txtDate[2]->text(), QStringLiteral("01/01/2000"));
            main().txtDate[3]->setText(QStringLiteral("05/05/2000"));
            QTest::mouseClick(panel.cmdThaiMap[5], Qt::LeftButton);
            main().txtDate[2]->setText(QStringLiteral("09/09/2509"));
            main().txtDate[3]->setText(QStringLiteral("10/10/2510"));
            QTest::mouseClick(panel.cmdThaiMap[2], Qt::LeftButton);
            ASSERT_FALSE(App().View.TypedDateMode);
            ASSERT_TRUE(main().entry().SetRingMoment(0, rest.day, QString::fromLatin1(rest.time)));
            main().entry().RingDateChanged(0);
            ASSERT_TRUE(main().entry().SetRingMoment(1, restTransit.day, QString::fromLatin1(restTransit.time)));
            main().entry().RingDateChanged(1);

            road.run();
            ASSERT_EQ(panel.dtPicker[0]->value(), road.birth.day) << "the road's birth";
            ASSERT_NEAR(App().State.ChartJulianDay[0], BangkokJulianDay(road.birth), 1e-6);
            open.run();
            ASSERT_TRUE(App().View.TypedDateMode);

            // The rows show the charts shown (two charts on one day: the transit's row a
            // day on), the opener's own row its own moment.
            const ShownMoment birth = open.toNow ? now : road.birth;
            ShownMoment transit = open.toNow ? now : road.transit;
            if (!open.toNow && transit.day == birth.day) transit.day = transit.day.addDays(1);
            const ShownMoment rows[] = {birth, transit};
            for (int r : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "row " << r);
                const bool own = open.own.ring == r;
                EXPECT_EQ(main().txtDate[size_t(r + 2)]->text().toStdString(),
                          own ? std::string(open.own.text) : TypedRowText(rows[r].day).toStdString());
                EXPECT_EQ(main().txtTime[size_t(r + 2)]->text().toStdString(),
                          std::string(own && open.own.time ? open.own.time : rows[r].time));
            }
            if (open.own.ring != 0) {
                // The birth chart shown stays where it was, and its picker with it.
                EXPECT_EQ(panel.dtPicker[0]->value(), birth.day);
                EXPECT_NEAR(App().State.ChartJulianDay[0], BangkokJulianDay(birth), 1e-6);
            } else {
                QTest::mouseClick(panel.cmdThaiMap[4], Qt::LeftButton);   // the row's OK, if the opener left it
            }
            const double birthShown = App().State.ChartJulianDay[0];
            if (open.own.ring == 0) {
                const double typed = open.own.midnight + (SecondsOf(open.own.time ? open.own.time : birth.time) - 7 * 3600) / 86400.0;
                EXPECT_NEAR(birthShown, typed, 1e-6) << "the typed birth is the chart shown";
            }

            main().panel().txtName->setText(cee);
            answer = QMessageBox::Yes;
            asked.clear();
            RunMenu("mnuFile", 4);   // Ctrl+S
            ASSERT_FALSE(asked.isEmpty());
            EXPECT_TRUE(asked.first().contains(QStringLiteral("Save ทับ"))) << asked.first().toStdString();
            QSqlQuery q(store::Connection(store::Db::User));
            ASSERT_TRUE(q.prepare(QStringLiteral("SELECT JulianDate, BirthDate, BirthTime FROM Person WHERE Name = ?")));
            q.addBindValue(cee);
            ASSERT_TRUE(q.exec() && q.next());
            if (open.own.ring == 0) {
                EXPECT_NEAR(q.value(0).toDouble(), birthShown, 1e-6);
            } else {
                // A day the pickers hold is stored as theirs: the date and the time.
                EXPECT_TRUE(q.value(0).isNull());
                EXPECT_EQ(q.value(1).toString(), birth.day.toString(Qt::ISODate));
                EXPECT_EQ(q.value(2).toString().left(8), QString::fromLatin1(birth.time));
                const ShownMoment stored{QDate::fromString(q.value(1).toString(), Qt::ISODate),
                                         birth.time};
                EXPECT_NEAR(BangkokJulianDay(stored), birthShown, 1e-6) << "the chart shown is the one stored";
            }
        }
}
