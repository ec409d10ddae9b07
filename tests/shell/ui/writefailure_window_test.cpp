// Writes that the database refuses, as the user meets them: another program holds
// the user database while a person is deleted, an event renamed or a category
// added. Each says so in the Velmar box with the reason, nothing reports success,
// and the lists keep what the database keeps.
#include "exclusive_lock.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmcategory.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "store/database.h"
#include "store/categories.h"
#include "store/records.h"
#include "window_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

using namespace shellui;

namespace {

using testsupport::ExclusiveLock;

class WriteFailureWindows : public testsupport::WindowFixture {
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
    static QTreeWidgetItem* Row(QTreeWidget* list, const QString& text, int column = 2) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
        return nullptr;
    }
    static void ClickRow(QTreeWidget* list, QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    }
    // The last box shown: the failure's first line, then why.
    void ExpectRefused(const QString& firstLine, const char* what) {
        ASSERT_FALSE(asked.isEmpty()) << what;
        EXPECT_TRUE(asked.last().startsWith(firstLine + QStringLiteral("\r\nฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่")))
            << what << ": " << asked.last().toStdString();
    }
};

TEST_F(WriteFailureWindows, LockedDatabaseRefusalsAreReported) {
    const QString name = QStringLiteral("สมชาย ใจดี");
    ClickRow(person().lvwPerson, Row(person().lvwPerson, name));
    ClickRow(person().lvwPersonJorn, Row(person().lvwPersonJorn, QStringLiteral("แต่งงาน")));
    answer = QMessageBox::Yes;
    {
        ExclusiveLock other(store::UserDbPath());
        // Delete the person (the data tab's delete button, Yes to the question).
        person().ToolbarPersonButtons[2]->trigger();
        ExpectRefused(QStringLiteral("ลบข้อมูลไม่สำเร็จ !"), "delete person");
        // Rename the event: the new name typed, the rename button clicked.
        main().panel().txtNoteView->setText(QStringLiteral("หมั้น"));
        QTest::mouseClick(person().cmdEditJorn[0], Qt::LeftButton);
        ExpectRefused(QStringLiteral("บันทึกข้อมูลไม่สำเร็จ !"), "rename event");
        EXPECT_EQ(main().panel().txtNoteView->text(), QStringLiteral("หมั้น")) << "the typed name stays to try again";
    }
    for (const QString& t : asked) EXPECT_FALSE(t.startsWith(QStringLiteral("ทำการลบชื่อ"))) << "never reported done";
    EXPECT_TRUE(store::StoredPersonName(1).has_value());
    EXPECT_NE(Row(person().lvwPerson, name), nullptr);
    EXPECT_EQ(main().panel().txtPersonID->text(), QStringLiteral("1"));
    EXPECT_NE(Row(person().lvwPersonJorn, QStringLiteral("แต่งงาน")), nullptr);
    EXPECT_EQ(store::FindJornIdByNote(1, QStringLiteral("หมั้น")), 0);

    // The category editor's Add, Save.
    auto* w = qobject_cast<frmCategory*>(tools().Show(QStringLiteral("frmCategory")));
    ASSERT_NE(w, nullptr);
    testsupport::WindowDriver drive(w);
    CategoryEditor& e = *w->editor;
    const int categories = e.lvwFilter->topLevelItemCount();
    ASSERT_TRUE(drive.click(QStringLiteral("cmdAdd")));
    e.txtCategory[1]->setText(QStringLiteral("ลูกศิษย์ใหม่"));
    {
        ExclusiveLock other(store::UserDbPath());
        ASSERT_TRUE(drive.click(QStringLiteral("cmdAdd")));
        ExpectRefused(QStringLiteral("บันทึกข้อมูลไม่สำเร็จ !"), "add category");
    }
    EXPECT_EQ(e.lvwFilter->topLevelItemCount(), categories);
    EXPECT_EQ(store::FindCategoryByName(QStringLiteral("ลูกศิษย์ใหม่")), 0);
    w->close();
}

}  // namespace
