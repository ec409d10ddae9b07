/*
 * Checks that backup and restore treat the user and reference databases as one unit: both come
 * back, or neither changes. Rows are added or deleted after a backup, so the live data and the
 * backup differ, and row counts read through the store's own connections then show which of the
 * two is in place. Failures are provoked with an absent backup, a FIFO, overwritten bytes, a
 * swapped file and locks on the live files.
 */
#include <QFile>
#include <QSqlQuery>

#include <sqlite3.h>
#include <sys/stat.h>

#include "exclusive_lock.h"
#include "platform/filereading.h"
#include "store/backup.h"
#include "store/records.h"
#include "store_fixture.h"

namespace {

// Gives -1 when the query yields no row, so a failed read differs from an empty table's 0.
int PersonCount() {
    QSqlQuery q = store::Exec(store::Db::User, QStringLiteral("SELECT count(*) FROM Person"));
    return q.next() ? q.value(0).toInt() : -1;
}

int FormulaCount() {
    QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("SELECT count(*) FROM Formula"));
    return q.next() ? q.value(0).toInt() : -1;
}

// A failed ASSERT_TRUE returns from this helper only; the calling test runs on, and its later
// count checks show the missing row.
void AddPerson(const QString& name) {
    store::PersonRecord r;
    r.name = name;
    r.birthDate = QDate(2001, 1, 1);
    ASSERT_TRUE(store::SaveData(r).ok);
}

// Another process holding a write lock on a database file.
using testsupport::ExclusiveLock;

using BackupTest = StoreTest;

TEST_F(BackupTest, BackupCreatesTheFolderAndRestoreBringsBothDatabasesBack) {
    ASSERT_FALSE(QDir(store::BackupFolder()).exists());
    const store::BackupResult b = store::BackupDatabases();
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile))));
    EXPECT_TRUE(QFile::exists(QDir(store::BackupFolder()).filePath(QLatin1String(store::kReferenceDbFile))));
    EXPECT_TRUE(store::IsOpen(store::Db::User) && store::IsOpen(store::Db::Reference)) << "connections stay open";

    // Counted after the backup and before the changes: the restore has to undo an added person in
    // one database and a deletion in the other.
    const int persons = PersonCount();
    const int formulas = FormulaCount();
    AddPerson(QStringLiteral("หลังสำรอง"));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DELETE FROM Formula"), store::Db::Reference));
    const store::BackupResult r = store::RestoreData();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(PersonCount(), persons);
    EXPECT_EQ(FormulaCount(), formulas);
    AddPerson(QStringLiteral("หลังกู้"));
    EXPECT_EQ(PersonCount(), persons + 1) << "the restored database is usable";
}

TEST_F(BackupTest, RestoreRefusesMissingOrCorruptBackupsAndChangesNothing) {
    AddPerson(QStringLiteral("ต้องไม่หาย"));
    const int persons = PersonCount();
    store::BackupResult r = store::RestoreData();
    EXPECT_FALSE(r.ok) << "no backup yet";
    // Said in Thai, naming the backup: missing, or something that is no file.
    const QString userBackup = QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile));
    EXPECT_TRUE(r.error.contains(userBackup + QStringLiteral(": ไม่พบไฟล์หรือโฟลเดอร์นี้"))) << r.error.toStdString();
    EXPECT_FALSE(r.error.contains(QStringLiteral(": missing"))) << r.error.toStdString();
    ASSERT_TRUE(QDir().mkpath(store::BackupFolder()));
    // A FIFO exists under the right name but is no regular file, and a plain blocking open for
    // reading would wait for a writer. The folder has to be made first, since mkfifo creates no
    // parents.
    ASSERT_EQ(::mkfifo(QFile::encodeName(userBackup).constData(), 0600), 0);
    r = store::RestoreData();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(userBackup + QStringLiteral(": ") + platform::kNotAFileToReadText)) << r.error.toStdString();
    ASSERT_TRUE(QFile::remove(userBackup));

    ASSERT_TRUE(store::BackupDatabases().ok);
    // The backup holds `persons` rows and the live database now one more, so restoring only the
    // intact user half would show up as a count of `persons`.
    AddPerson(QStringLiteral("ใหม่กว่าสำรอง"));
    // Damage the reference backup in the middle of the file.
    const QString refBackup = QDir(store::BackupFolder()).filePath(QLatin1String(store::kReferenceDbFile));
    QFile f(refBackup);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // For a 40960-byte file this overwrites bytes 20480 to 28671, leaving the header at the start
    // intact.
    f.seek(f.size() / 2);
    f.write(QByteArray(8192, '\xA5'));
    f.close();
    r = store::RestoreData();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(PersonCount(), persons + 1) << "nothing restored";

    // A backup of the wrong kind (the user file in the reference's place).
    QFile::remove(refBackup);
    // QFile::copy does not overwrite, hence the removal first. The copy is a well-formed database,
    // so damage cannot be the ground for refusing it.
    ASSERT_TRUE(QFile::copy(QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile)), refBackup));
    EXPECT_FALSE(store::RestoreData().ok);
    EXPECT_EQ(PersonCount(), persons + 1);
}

TEST_F(BackupTest, LockedFilesMakeBothOperationsFailWithNothingLost) {
    ASSERT_TRUE(store::BackupDatabases().ok);
    const QString userBackup = QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile));
    const qint64 backupSize = QFileInfo(userBackup).size();
    AddPerson(QStringLiteral("ระหว่างล็อก"));
    const int persons = PersonCount();
    {
        ExclusiveLock lock(store::UserDbPath());
        const store::BackupResult b = store::BackupDatabases();
        EXPECT_FALSE(b.ok);
        EXPECT_FALSE(b.error.isEmpty());
        EXPECT_EQ(QFileInfo(userBackup).size(), backupSize) << "the previous backup stays";
        EXPECT_FALSE(store::RestoreData().ok);
    }
    EXPECT_EQ(PersonCount(), persons) << "live database untouched";
    {
        // The reference database locked: the user database, already restored, is put back.
        ExclusiveLock lock(store::ReferenceDbPath());
        EXPECT_FALSE(store::RestoreData().ok);
    }
    EXPECT_EQ(PersonCount(), persons);
    // This person was added after the backup, so finding the name shows the newer data survived,
    // which an equal count alone would not.
    EXPECT_EQ(store::FindPersonIDByName(QStringLiteral("ระหว่างล็อก")) > 0, true);
    EXPECT_FALSE(QFile::exists(store::UserDbPath() + QStringLiteral(".before-restore")));
}

}  // namespace
