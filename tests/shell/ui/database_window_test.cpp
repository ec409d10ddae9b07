// The database window offscreen: opened from the Tools menu, a new data file made
// and chosen as the second file, checked persons exported with their events and
// imported back, a single import that asks before it overwrites, and no file or
// database replaced without leave.
#include "platform/datafolder.h"
#include "platform/failuretext.h"
#include "platform/leftovers.h"
#include "shell/ui/frmdatabase.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/records.h"
#include "store/secondfile.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using shellui::frmDatabase;

namespace {

class DatabaseWindowTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        shellui::RegisterDatabaseToolWindows(tools());
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        tools().CloseAll();
        WindowFixture::TearDown();
    }
    frmDatabase* Open() {
        // The menu asks the registry again as it opens.
        if (QMenu* menu = main().findChild<QMenu*>(QStringLiteral("mnuTool"))) emit menu->aboutToShow();
        QAction* item = main().findChild<QAction*>(QStringLiteral("mnuTool(16)"));
        if (!item || !item->isEnabled()) return nullptr;
        item->trigger();
        auto* w = tools().WindowAs<frmDatabase>(QStringLiteral("frmDatabase"));
        if (w) w->askFileName = [this](bool, const QString&) { return chosen_; };
        return w;
    }
    static void Press(frmDatabase& w, int button) {
        w.findChild<QAction*>(testsupport::WindowDriver::ArrayName("Toolbar9", button))->trigger();
    }
    static QStringList Names(const QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(2);
        out.sort();
        return out;
    }
    static QTreeWidgetItem* Row(const QTreeWidget* list, const QString& name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(2) == name) return list->topLevelItem(i);
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }
    static void Click(QTreeWidget* list, const QString& name) {
        QTreeWidgetItem* item = Row(list, name);
        if (!item) return;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static int UserCount(const QString& sql) {
        QSqlQuery q(sql, store::UserDb());
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
    QString chosen_;
};

}  // namespace

TEST_F(DatabaseWindowTest, ExportsAndImportsPersonsWithTheirEvents) {
    frmDatabase* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(Names(w->lvwPerson[0]).size(), 4);
    EXPECT_EQ(w->lblCountRecord[0]->text(), QStringLiteral("4"));
    EXPECT_FALSE(w->Toolbar9Buttons[2]->isEnabled()) << "the other program's file kind is not offered";

    // A new file, then chosen as the second file: empty, with the categories.
    chosen_ = Path("transfer.db");
    Press(*w, 3);
    ASSERT_TRUE(QFile::exists(chosen_));
    EXPECT_EQ(asked.last(), QString::fromUtf8(store::kNewFileMessage) + QStringLiteral("\r\n") + chosen_);
    Press(*w, 1);
    EXPECT_EQ(w->SecondFileKind, 1);
    EXPECT_EQ(w->lblDataFile->text(), chosen_);
    EXPECT_EQ(w->lvwPerson[1]->topLevelItemCount(), 0);
    EXPECT_EQ(w->cboCatSearch[1]->count(), w->cboCatSearch[0]->count());

    // Two checked persons go over with their events; their marks are cleared.
    for (const char* name : {"สมชาย ใจดี", "O’Neil"}) Row(w->lvwPerson[0], QString::fromUtf8(name))->setCheckState(0, Qt::Checked);
    Press(*w, 8);
    EXPECT_EQ(asked.last(), QStringLiteral("Update = 2 รายการ"));
    EXPECT_EQ(Names(w->lvwPerson[1]), (QStringList{"O’Neil", "สมชาย ใจดี"}));
    for (int i = 0; i < w->lvwPerson[0]->topLevelItemCount(); ++i)
        EXPECT_EQ(w->lvwPerson[0]->topLevelItem(i)->checkState(0), Qt::Unchecked);
    Click(w->lvwPerson[1], QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(w->lblName[1]->text(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(w->lvwPersonJorn[1]->topLevelItemCount(), 2);

    // Gone from the user database, then imported back from the second file.
    for (const char* name : {"สมชาย ใจดี", "O’Neil"})
        ASSERT_TRUE(store::DeletePerson(store::FindPersonIDByName(QString::fromUtf8(name))));
    w->FillPersonList(0, true);
    EXPECT_EQ(w->lvwPerson[0]->topLevelItemCount(), 2);
    w->CheckAll[1]->setChecked(true);
    w->CheckAll_Click(1);
    Press(*w, 12);
    EXPECT_EQ(asked.last(), QStringLiteral("Update = 2 รายการ"));
    EXPECT_EQ(w->lvwPerson[0]->topLevelItemCount(), 4);
    const int32_t back = store::FindPersonIDByName(QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(back, 5) << "the next free number of the user database";
    EXPECT_EQ(store::ListPersonJorn(back).rows.size(), 2);

    // A single import of a name that is there asks first; No leaves it as it was.
    Click(w->lvwPerson[1], QStringLiteral("O’Neil"));
    const int before = asked.size();
    answer = QMessageBox::No;
    Press(*w, 11);
    ASSERT_EQ(asked.size(), before + 1);
    EXPECT_EQ(asked.last(), store::OverwritePersonQuestion(QStringLiteral("O’Neil")));
    answer = QMessageBox::Yes;
    Press(*w, 11);
    EXPECT_EQ(UserCount(QStringLiteral("SELECT count(*) FROM Person")), 4);
}

TEST_F(DatabaseWindowTest, NothingIsOverwrittenWithoutLeave) {
    frmDatabase* w = Open();
    ASSERT_NE(w, nullptr);
    chosen_ = Path("keep.db");
    Press(*w, 4);   // a copy of the user database
    ASSERT_TRUE(QFile::exists(chosen_));
    EXPECT_EQ(asked.last(), QString::fromUtf8(store::kFileCopiedMessage) + QStringLiteral("\r\n") + chosen_);

    // Asked before the copy is replaced by a new empty file; No keeps the persons.
    answer = QMessageBox::No;
    for (int button : {3, 4}) {
        const int before = asked.size();
        Press(*w, button);
        ASSERT_EQ(asked.size(), before + 1) << button;
        EXPECT_EQ(asked.last(), store::ReplaceFileQuestion(chosen_));
    }
    Press(*w, 1);
    EXPECT_EQ(w->lvwPerson[1]->topLevelItemCount(), 4);

    // The user database itself is never the second file nor a target.
    chosen_ = store::UserDbPath();
    const QStringList listed = Names(w->lvwPerson[1]);
    Press(*w, 1);
    EXPECT_EQ(asked.last(), QString::fromUtf8(store::kSecondFileIsUserDb));
    EXPECT_EQ(w->lblDataFile->text(), Path("keep.db"));
    EXPECT_EQ(Names(w->lvwPerson[1]), listed);
    // Refused with the reason before any replace question: a Yes never ends in nothing.
    answer = QMessageBox::Yes;
    const int before = asked.size();
    Press(*w, 3);
    Press(*w, 4);
    const QString refusal = QStringLiteral("Error! ") + QString::fromUtf8(store::kDataFileIsOpenDatabase) +
                            QStringLiteral("\r\nไฟล์: ") + chosen_;
    EXPECT_EQ(asked.mid(before), (QStringList{refusal, refusal}));
    EXPECT_EQ(UserCount(QStringLiteral("SELECT count(*) FROM Person")), 4);

    // With leave the new file replaces the copy and has no persons.
    chosen_ = Path("keep.db");
    Press(*w, 3);
    EXPECT_EQ(asked.last(), QString::fromUtf8(store::kNewFileMessage) + QStringLiteral("\r\n") + chosen_);
    Press(*w, 1);
    EXPECT_EQ(w->lvwPerson[1]->topLevelItemCount(), 0);
    // Closing the window lets go of the second file; the user database stays open.
    w->close();
    EXPECT_FALSE(store::TransferDb().isValid());
    EXPECT_TRUE(store::IsOpen(store::Db::User));
}

// The program's own files are refused with the reason before any question, whatever
// the answer would be; a data file that cannot be made says why and names the file.
TEST_F(DatabaseWindowTest, OwnFilesAreRefusedAndFailuresSayWhy) {
    frmDatabase* w = Open();
    ASSERT_NE(w, nullptr);
    answer = QMessageBox::Yes;
    struct Case { QString path; QString reason; } cases[] = {
        {store::ReferenceDbPath(), QString::fromUtf8(store::kDataFileIsOpenDatabase)},
        {platform::DataPath(QStringLiteral("Velmar.ini")), platform::kProgramFileRefusal},
        {platform::DataPath(QStringLiteral("UserRecentData.txt")), platform::kProgramFileRefusal},
        {store::UserDbPath() + QStringLiteral("-journal"), platform::kProgramFileRefusal},
        {QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile)), platform::kProgramFileRefusal},
    };
    for (const Case& c : cases) {
        chosen_ = c.path;
        for (int button : {3, 4}) {
            asked.clear();
            Press(*w, button);
            EXPECT_EQ(asked, QStringList{QStringLiteral("Error! ") + c.reason + QStringLiteral("\r\nไฟล์: ") + c.path})
                << button << " " << c.path.toStdString();
        }
    }
    chosen_ = Path("no-such-folder/new.db");
    for (int button : {3, 4}) {
        asked.clear();
        Press(*w, button);
        ASSERT_EQ(asked.size(), 1) << button;
        const QStringList lines = asked[0].split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 3) << asked[0].toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8(button == 3 ? store::kNewFileIncompleteMessage : store::kFileCopyFailure));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ไม่พบไฟล์หรือโฟลเดอร์นี้ ("))) << lines[1].toStdString();
        EXPECT_EQ(lines[2], QStringLiteral("ไฟล์: ") + chosen_);
    }
}

// The search box and the category filter of a side.
TEST_F(DatabaseWindowTest, SearchAndCategoryFilterListTheSide) {
    frmDatabase* w = Open();
    ASSERT_NE(w, nullptr);
    testsupport::WindowDriver drive(w);
    // Thai letters typed one at a time (QTest types only ASCII keys).
    w->txtPersonSearch[0]->insert(QStringLiteral("ส"));
    EXPECT_EQ(w->lvwPerson[0]->topLevelItemCount(), 4) << "one character changes nothing";
    w->txtPersonSearch[0]->insert(QStringLiteral("ม"));
    EXPECT_EQ(Names(w->lvwPerson[0]), (QStringList{"สมชาย ใจดี", "สมหญิง รักเรียน"}));
    w->cboCatSearch[0]->setCurrentIndex(1);   // the general category, with the search text
    EXPECT_EQ(Names(w->lvwPerson[0]), QStringList{"สมชาย ใจดี"});
    drive.doubleClick(QStringLiteral("txtPersonSearch(0)"));
    EXPECT_EQ(w->txtPersonSearch[0]->text(), QString());
    EXPECT_EQ(w->lvwPerson[0]->topLevelItemCount(), 4);
}

// The menu opens the window modal from its first showing: shown once, never hidden
// and shown again to become modal (a window manager can lose a map that follows a
// withdrawal at once, and the program then waits on a window out of sight). It holds
// the program until it closes.
TEST_F(DatabaseWindowTest, OpensModalInOneShowing) {
    struct Count : QObject {
        int shows = 0, hides = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o->objectName() == QLatin1String("frmDatabase") && o->isWidgetType() &&
                static_cast<QWidget*>(o)->isWindow()) {
                if (e->type() == QEvent::Show) ++shows;
                if (e->type() == QEvent::Hide) ++hides;
            }
            return false;
        }
    } count;
    qApp->installEventFilter(&count);
    frmDatabase* w = Open();
    QApplication::processEvents();
    qApp->removeEventFilter(&count);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), w);
    EXPECT_EQ(count.shows, 1);
    EXPECT_EQ(count.hides, 0);
    w->close();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// "Save a copy" offers a name that is free and no file of the program's, so that
// accepting it at once makes the copy; the copy's side then lists its persons.
TEST_F(DatabaseWindowTest, ACopyIsOfferedAFreeNameAndListedAtOnce) {
    frmDatabase* w = Open();
    ASSERT_NE(w, nullptr);
    const QString folder = QFileInfo(store::UserDbPath()).absolutePath();
    QStringList offered;
    w->askFileName = [&](bool, const QString& proposed) {
        offered << proposed;
        return QDir(folder).filePath(proposed);   // Enter on the offer
    };
    answer = QMessageBox::Yes;
    for (int copy = 0; copy < 2; ++copy) {
        asked.clear();
        Press(*w, 4);
        ASSERT_EQ(offered.size(), copy + 1);
        const QString path = QDir(folder).filePath(offered.last());
        EXPECT_NE(offered.last(), QLatin1String(store::kUserDbFile));
        ASSERT_EQ(asked.size(), 1) << "no replace question, no refusal";
        EXPECT_EQ(asked[0], QString::fromUtf8(store::kFileCopiedMessage) + QStringLiteral("\r\n") + path);
        EXPECT_EQ(w->lblDataFile->text(), QDir::toNativeSeparators(path));
        EXPECT_EQ(Names(w->lvwPerson[1]), Names(w->lvwPerson[0])) << "the copy's persons, listed at once";
        EXPECT_EQ(w->lvwPerson[1]->topLevelItemCount(), 4);
    }
    EXPECT_NE(offered[0], offered[1]) << "a second copy is offered a name of its own";
    w->close();
    for (const QString& name : offered) QFile::remove(QDir(folder).filePath(name));
}

// A pipe, a link to a device or a loop of links at the name of a data file is refused
// with its cause before the replace question: a Yes would only have ended in the
// refusal.
TEST_F(DatabaseWindowTest, AnOddNameIsRefusedBeforeTheQuestionWithItsCause) {
    frmDatabase* w = Open();
    ASSERT_NE(w, nullptr);
    const QString pipe = Path("pipe.db");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString null = Path("null.db");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), null));
    const QString loop = Path("loop.db");
    ASSERT_TRUE(QFile::link(Path("loop2.db"), loop));
    ASSERT_TRUE(QFile::link(loop, Path("loop2.db")));
    struct Case { QString path; QString reason; } cases[] = {
        {pipe, platform::kNotAFileText},
        {null, platform::kNotAFileText},
        {loop, platform::ReasonText(QString::fromLocal8Bit(std::strerror(ELOOP)))},
    };
    answer = QMessageBox::Yes;
    for (const Case& c : cases) {
        chosen_ = c.path;
        for (int button : {3, 4}) {
            asked.clear();
            Press(*w, button);
            EXPECT_EQ(asked, QStringList{QStringLiteral("Error! ") + c.reason + QStringLiteral("\r\nไฟล์: ") + c.path})
                << button << " " << c.path.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(null).isSymLink());
}
