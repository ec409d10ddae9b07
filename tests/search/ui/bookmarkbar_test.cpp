// The formula topics of the search tab over the fixture reference database
// (topic 1 "ความรัก" holds formula 5, topic 2 "การงาน" holds 5 and 10): topics
// listed, added, renamed and deleted; formulas saved, found and removed through the
// window, with every question and refusal the user sees.
#include "search/ui/bookmarkbar.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/mainmenus.h"
#include "store/bookmarks.h"
#include "store/database.h"
#include "store/lookups.h"
#include "wheel/ui/wheelattach.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>

using namespace testsupport;

namespace {

class BookmarkWindow : public WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        main().part<shellui::MainMenus>()->SSTab1->setCurrentIndex(2);
    }
    searchui::FormulaSearchPage& page() { return *main().part<searchui::FormulaSearchPage>(); }
    searchui::BookmarkBar& bar() { return *main().part<searchui::BookmarkBar>(); }
    QStringList topics() {
        QStringList out;
        for (int i = 0; i < bar().cboStar3->count(); ++i) out << bar().cboStar3->itemText(i);
        return out;
    }
    // Chooses a topic by name the way a pick in the combo does.
    // Thai text is set, not typed: the test keyboard has Latin keys only.
    void choose(const QString& name) {
        const int item = bar().cboStar3->findText(name);
        ASSERT_GE(item, 0) << name.toStdString();
        bar().cboStar3->setCurrentIndex(item);
        emit bar().cboStar3->activated(item);
    }
    QStringList column(int col) {
        QStringList out;
        for (const search::FormulaListRow& r : page().Rows()) out << r.cells[size_t(col)];
        return out;
    }
    int rowOf(const QString& cid) { return int(column(search::FlCid).indexOf(cid)); }
    QList<int32_t> members(int32_t bid) {
        QList<int32_t> out;
        for (const store::BookFormulaRow& r : store::ListBookFormulas(bid)) out << r.cid;
        return out;
    }
};

}  // namespace

TEST_F(BookmarkWindow, ChoosingATopicListsItsFormulas) {
    WindowDriver d(&main());
    EXPECT_EQ(topics(), (QStringList{QStringLiteral("-"), QStringLiteral("การงาน"), QStringLiteral("ความรัก")}));
    EXPECT_EQ(bar().cboStar3->objectName(), QStringLiteral("cboStar(3)"));
    EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdDeleteBookMark"))->isEnabled());
    EXPECT_FALSE(d.find<QLineEdit>(QStringLiteral("txtBookMark"))->isVisible());

    choose(QStringLiteral("การงาน"));
    EXPECT_EQ(column(search::FlCid), (QStringList{QStringLiteral("5"), QStringLiteral("10")}));
    EXPECT_EQ(column(search::FlCidText).first(), QStringLiteral("00005"));
    EXPECT_EQ(column(search::FlCode).first(), QStringLiteral("SU/MO"));
    EXPECT_EQ(column(search::FlBookId), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(page().lblRecCount0->text(), QStringLiteral("2"));
    EXPECT_EQ(page().ColumnWidth(5), 5650);
    for (int c = 11; c <= 14; ++c) EXPECT_EQ(page().ColumnWidth(c), 0) << c;
    EXPECT_TRUE(d.find<QPushButton>(QStringLiteral("cmdDeleteBookMark"))->isEnabled());
    EXPECT_TRUE(page().cmdSaveBookFormulaMulti->isEnabled());

    // A row listed from a topic offers its removal, not a second save.
    page().lvwData_ItemClick(rowOf(QStringLiteral("10")));
    EXPECT_TRUE(page().cmdDeleteBookFomula->isEnabled());
    EXPECT_FALSE(page().cmdSaveBookFormula->isEnabled());

    // With CheckBookMark clear a choice neither lists nor changes the buttons;
    // ticking it again lists the topic chosen.
    ASSERT_TRUE(d.click(QStringLiteral("CheckBookMark")));
    choose(QStringLiteral("-"));
    EXPECT_EQ(page().Rows().size(), 2u);
    EXPECT_TRUE(d.find<QPushButton>(QStringLiteral("cmdDeleteBookMark"))->isEnabled());
    choose(QStringLiteral("ความรัก"));
    ASSERT_TRUE(d.click(QStringLiteral("CheckBookMark")));
    EXPECT_EQ(column(search::FlCid), QStringList{QStringLiteral("5")});
    choose(QStringLiteral("-"));
    EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdDeleteBookMark"))->isEnabled());
}

TEST_F(BookmarkWindow, TopicsAddedRefusedRenamedAndDeleted) {
    WindowDriver d(&main());
    answer = QMessageBox::Yes;
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddBookMark(0)")));
    EXPECT_EQ(d.find<QPushButton>(QStringLiteral("cmdAddBookMark"), 0)->text(), QStringLiteral("ซ่อน"));
    EXPECT_TRUE(d.find<QLineEdit>(QStringLiteral("txtBookMark"))->isVisible());

    ASSERT_TRUE(d.click(QStringLiteral("cmdAddBookMark(1)")));
    EXPECT_EQ(asked.last(), QStringLiteral("ยังไม่ได้ป้อนหัวข้อ ไม่สามารถบันทึกข้อมูลได้"));
    // A name there already (after trimming), with Enter in the box.
    bar().txtBookMark->setText(QStringLiteral("  การงาน "));
    ASSERT_TRUE(d.key(QStringLiteral("txtBookMark"), Qt::Key_Return));
    EXPECT_EQ(asked.mid(asked.size() - 2),
              (QStringList{QStringLiteral("ต้องการบันทึกข้อมูลหัวข้อ การงาน ?"),
                           QStringLiteral("หัวข้อชื่อนี้มีแล้ว ไม่สามารถบันทึกข้อมูลได้")}));
    EXPECT_EQ(topics().size(), 3);

    bar().txtBookMark->setText(QStringLiteral("สุขภาพ"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddBookMark(1)")));
    EXPECT_EQ(topics(), (QStringList{QStringLiteral("-"), QStringLiteral("การงาน"), QStringLiteral("ความรัก"),
                                     QStringLiteral("สุขภาพ")}));
    EXPECT_EQ(bar().cboStar3->currentIndex(), 0);
    EXPECT_FALSE(d.find<QLineEdit>(QStringLiteral("txtBookMark"))->isVisible());
    EXPECT_EQ(d.find<QPushButton>(QStringLiteral("cmdAddBookMark"), 0)->text(), QStringLiteral("หัวข้อ"));

    // Renaming the chosen topic; No leaves it.
    choose(QStringLiteral("สุขภาพ"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddBookMark(0)")));
    bar().txtBookMark->setText(QStringLiteral(" เงิน "));
    answer = QMessageBox::No;
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddBookMark(2)")));
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการแก้ไขข้อมูลหัวข้อ \r\nจาก สุขภาพ เป็น เงิน ?"));
    EXPECT_TRUE(topics().contains(QStringLiteral("สุขภาพ")));
    answer = QMessageBox::Yes;
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddBookMark(2)")));
    EXPECT_TRUE(topics().contains(QStringLiteral("เงิน")));
    EXPECT_FALSE(topics().contains(QStringLiteral("สุขภาพ")));

    // Esc closes the edit row.
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddBookMark(0)")));
    ASSERT_TRUE(d.key(QStringLiteral("txtBookMark"), Qt::Key_Escape));
    EXPECT_FALSE(d.find<QLineEdit>(QStringLiteral("txtBookMark"))->isVisible());

    // Deleting a topic takes its members with it; the formulas stay.
    choose(QStringLiteral("การงาน"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdDeleteBookMark")));
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการลบหัวข้อและข้อมูลสมการนี้ ?"));
    EXPECT_FALSE(topics().contains(QStringLiteral("การงาน")));
    EXPECT_TRUE(members(2).isEmpty());
    EXPECT_EQ(store::BookNamesOfFormula(5), QStringLiteral("ความรัก"));
    EXPECT_EQ(bar().cboStar3->currentIndex(), 0);
}

TEST_F(BookmarkWindow, FormulasSavedOnceAndRemovedFromTheRowsOwnTopic) {
    WindowDriver d(&main());
    answer = QMessageBox::Yes;
    // A search row (cid 6, SU+MO-AR) saved into the chosen topic, then refused again.
    choose(QStringLiteral("ความรัก"));
    page().cboFormula->setCurrentIndex(0);
    page().cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(5);   // MO as B
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
    page().lvwData_ItemClick(rowOf(QStringLiteral("6")));
    ASSERT_TRUE(d.click(QStringLiteral("cmdSaveBookFormula")));
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการบันทึกสมการ SU+MO-AR ลงในหัวข้อ ความรัก ?"));
    EXPECT_EQ(members(1), (QList<int32_t>{5, 6}));
    EXPECT_EQ(column(search::FlCid), (QStringList{QStringLiteral("5"), QStringLiteral("6")}))
        << "the topic is listed with its new member at once";
    ASSERT_TRUE(d.click(QStringLiteral("cmdSaveBookFormula")));
    EXPECT_EQ(asked.last(), QStringLiteral("สมการนี้มีอยู่ในหัวข้อชื่อนี้แล้ว ไม่สามารถบันทึกข้อมูลได้"));
    EXPECT_EQ(members(1), (QList<int32_t>{5, 6}));

    // The ticked rows of topic 2 (5 and 10) saved into topic 1: only 10 is new.
    choose(QStringLiteral("การงาน"));
    ASSERT_TRUE(d.click(QStringLiteral("CheckLvwData")));
    ASSERT_TRUE(d.click(QStringLiteral("CheckBookMark")));   // choosing no longer lists
    choose(QStringLiteral("ความรัก"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdSaveBookFormulaMulti")));
    EXPECT_EQ(asked.mid(asked.size() - 2),
              (QStringList{QStringLiteral("ต้องการบันทึกสมการที่เลือกเครื่องหมายถูกลงในหัวข้อ ความรัก ?"),
                           QStringLiteral("บันทึกข้อมูลทั้งหมด 1 รายการ")}));
    EXPECT_EQ(members(1), (QList<int32_t>{5, 6, 10}));

    // A row listed from topic 2 is removed from topic 2, though topic 1 is chosen now.
    page().lvwData_ItemClick(rowOf(QStringLiteral("10")));
    ASSERT_TRUE(d.click(QStringLiteral("cmdDeleteBookFomula")));
    EXPECT_EQ(asked.last(), QStringLiteral("ต้องการลบข้อมูลสมการ JU+SA ?"));
    EXPECT_EQ(members(2), QList<int32_t>{5});
    EXPECT_EQ(members(1), (QList<int32_t>{5, 6, 10}));

    // With the list back on, removing relists the topic without the formula.
    ASSERT_TRUE(d.click(QStringLiteral("CheckBookMark")));
    page().lvwData_ItemClick(rowOf(QStringLiteral("6")));
    ASSERT_TRUE(d.click(QStringLiteral("cmdDeleteBookFomula")));
    EXPECT_EQ(column(search::FlCid), (QStringList{QStringLiteral("5"), QStringLiteral("10")}));
    EXPECT_EQ(members(1), (QList<int32_t>{5, 10}));
}

TEST_F(BookmarkWindow, AWriteTheDatabaseRefusesIsReported) {
    WindowDriver d(&main());
    answer = QMessageBox::Yes;
    choose(QStringLiteral("การงาน"));
    ASSERT_TRUE(d.click(QStringLiteral("CheckLvwData")));   // 5 and 10 ticked
    ASSERT_TRUE(d.click(QStringLiteral("CheckBookMark")));
    choose(QStringLiteral("ความรัก"));
    // Reads go on, writes are refused from here on.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("PRAGMA query_only = ON"), store::Db::Reference));
    page().SelectedFormulaCid = 10;   // JU/SA, as from a search row
    page().SelectedFormulaFactors = {9, 10, -1};
    bar().cmdSaveBookFormula_Click();
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลไม่สำเร็จ"));
    bar().txtBookMark->setText(QStringLiteral("ใหม่"));
    bar().cmdAddBookMark_Click(1);
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลไม่สำเร็จ"));
    // The ticked rows: none is stored, and no count is reported.
    ASSERT_TRUE(d.click(QStringLiteral("cmdSaveBookFormulaMulti")));
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลไม่สำเร็จ"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdDeleteBookMark")));
    EXPECT_EQ(asked.last(), QStringLiteral("การลบข้อมูลผิดพลาด !"));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("PRAGMA query_only = OFF"), store::Db::Reference));
    EXPECT_EQ(topics().size(), 3);
    EXPECT_EQ(members(1), QList<int32_t>{5});
    EXPECT_EQ(members(2), (QList<int32_t>{5, 10}));
}
