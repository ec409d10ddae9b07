/*
 * Checks how the store opens, seeds, builds and upgrades its SQLite files by running it on real
 * files under the test data folder. The upgrade tests build both databases from the base schema
 * alone, open them through the store, and judge the upgrade by the table definitions and column
 * lists that SQLite itself reports. The path given to SetUserDbPath is shared state: later opens
 * and seeding work on it, so it has to be set before them. The remaining tests cover failed
 * statements, key allocation, and what stays on disk after a refused open or build.
 */
#include <QFile>
#include <QSqlQuery>

#include "store/database.h"
#include "store/records.h"
#include "store/schema.h"
#include "store_fixture.h"

namespace {

// The schema as SQLite records it: table name and CREATE text of every table.
QStringList SchemaDump(store::Db which) {
    QStringList out;
    QSqlQuery q(store::Connection(which));
    // The fixed order lets two dumps be compared as plain lists. The CREATE text is included
    // because SQLite rewrites it when a column is added, so a repeated or extra column shows up as
    // well as an extra table.
    q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name"));
    while (q.next()) out << q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString();
    return out;
}

QStringList Columns(store::Db which, const QString& table) {
    QStringList out;
    QSqlQuery q(store::Connection(which));
    q.exec(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"));
    while (q.next()) out << q.value(1).toString();
    return out;
}

// Databases as an older version shipped them: the base tables only, with a row.
class OldSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random folder name gives each test its own files, so the base CREATE statements
        // never run into tables left by another test.
        folder_ = QDir(testsupport::DataFolder()).filePath(QStringLiteral("old-") + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(folder_);
        store::SetUserDbPath(QDir(folder_).filePath(QLatin1String(store::kUserDbFile)));
        for (store::Db which : {store::Db::User, store::Db::Reference}) {
            const QString path = which == store::Db::User ? store::UserDbPath() : store::ReferenceDbPath();
            const QString name = QStringLiteral("old-build");
            {
                // The inner block makes the query and the database handle go out of scope before
                // removeDatabase, which Qt requires: a connection still referenced there is
                // reported as in use and its queries stop working.
                QSqlDatabase db = store::OpenFile(path, name, true);
                ASSERT_TRUE(db.isOpen());
                QSqlQuery q(db);
                for (const QString& sql : store::BaseSchema(which)) ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
                if (which == store::Db::User) {
                    // Key 41 is the marker the tests look for: the next free key must then be 42,
                    // and the events added later refer to this person.
                    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Person (PersonID, Name) VALUES (41, 'เก่า')")));
                }
                db.close();
            }
            // Both passes of the loop use the same connection name, so it has to be released
            // before the second file is opened under it.
            QSqlDatabase::removeDatabase(name);
        }
        ASSERT_TRUE(store::OpenUserDB());
        ASSERT_TRUE(store::OpenRefDB());
    }
    void TearDown() override { store::CloseDBs(); }
    QString folder_;
};

TEST_F(OldSchemaTest, UpgradeAddsMissingTablesAndColumnsOnceAndKeepsRows) {
    store::UpgradeSchema();
    const struct {
        store::Db db;
        const char* table;
        QStringList mustHave;
    } expected[] = {
        {store::Db::User, "Person", {"JulianDate", "TextDate"}},
        {store::Db::User, "PersonJorn", {"DETAIL", "JulianDate", "TextDate"}},
        {store::Db::User, "Formula", {"ID", "STAR", "PID", "JID", "CODE1", "SORT", "Manual"}},
        {store::Db::User, "FormulaManual", {"FID", "PID", "FName", "F0", "F8", "P0", "P8", "i0", "i8"}},
        {store::Db::Reference, "BookMarks", {"BID", "BookName"}},
        {store::Db::Reference, "BookFormula", {"FID", "BID", "CID"}},
        {store::Db::Reference, "PlaceMarks", {"BID", "PlaceName"}},
        {store::Db::Reference, "PlaceFormula", {"FID", "BID", "CID"}},
    };
    for (const auto& e : expected) {
        const QStringList cols = Columns(e.db, QLatin1String(e.table));
        for (const QString& c : e.mustHave) EXPECT_TRUE(cols.contains(c)) << e.table << "." << c.toStdString();
    }
    // The state after the first run is the reference for the second: UpgradeSchema must be
    // repeatable, leaving every table definition letter for letter as it was.
    const QStringList userOnce = SchemaDump(store::Db::User);
    const QStringList refOnce = SchemaDump(store::Db::Reference);
    store::UpgradeSchema();
    EXPECT_EQ(SchemaDump(store::Db::User), userOnce);
    EXPECT_EQ(SchemaDump(store::Db::Reference), refOnce);
    EXPECT_EQ(store::NextMaxID(QStringLiteral("Person"), QStringLiteral("PersonID")), 42);
    EXPECT_EQ(store::FindPersonIDByName(QStringLiteral("เก่า")), 41) << "rows survive the upgrade";
}

TEST_F(OldSchemaTest, ReaderOfAnAddedColumnRepairsTheSchemaAndGoesOn) {
    // The journal detail column is one the upgrade adds: its reader repairs and retries.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO PersonJorn (JornID, PersonID, Note) VALUES (3, 41, 'x')"),
                              store::Db::User));
    // This test never calls UpgradeSchema itself, so the DETAIL column found afterwards can only
    // come from this read. The row was inserted without a detail, hence the empty result.
    EXPECT_EQ(store::LookupJournalDetail(3), QString());
    EXPECT_TRUE(Columns(store::Db::User, QStringLiteral("PersonJorn")).contains(QStringLiteral("DETAIL")));
}

TEST_F(StoreTest, RunSqlReportsFailureWithoutRaisingAndKeepsTheError) {
    EXPECT_FALSE(store::RunSQL(QStringLiteral("DELETE FROM NoSuchTable WHERE x=?"), store::Db::User, {1}));
    EXPECT_TRUE(store::IsMissingTableError(store::LastRunSqlError()));
    // LastSql keeps the statement with its placeholder, not with the bound value 1 filled in.
    EXPECT_EQ(store::LastSql(), QStringLiteral("DELETE FROM NoSuchTable WHERE x=?"));
    EXPECT_TRUE(store::RunSQL(QStringLiteral("DELETE FROM Formula WHERE PID=?"), store::Db::User, {9}));
    // A statement that succeeds clears the error left by the failed one, so the error always
    // belongs to the latest run.
    EXPECT_FALSE(store::LastRunSqlError().isValid());
}

TEST_F(StoreTest, NextMaxIdOfEmptyFullAndUnsafeNames) {
    // The result is the highest key plus one: an empty table gives 1, and persons up to key 4 give
    // 5. Names that are not plain identifiers give 0, which cannot be mistaken for a usable key.
    const struct { const char* table; const char* column; int expect; } cases[] = {
        {"FormulaManual", "FID", 1},
        {"Place", "PlaceID", 79},
        {"Person", "PersonID", 5},
        {"Person; DROP TABLE Person", "PersonID", 0},
        {"Person", "PersonID) FROM Place --", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::NextMaxID(QLatin1String(c.table), QLatin1String(c.column)), c.expect) << c.table;
    EXPECT_EQ(store::NextMaxID(QStringLiteral("Person"), QStringLiteral("PersonID")), 5) << "table still there";
}

TEST(StoreOpen, MissingOrDamagedUserDatabaseFailsWithoutCreatingAFile) {
    const QString folder = QDir(testsupport::DataFolder()).filePath(QStringLiteral("open-test"));
    QDir().mkpath(folder);
    store::SetUserDbPath(QDir(folder).filePath(QLatin1String(store::kUserDbFile)));
    QString error;
    EXPECT_FALSE(store::OpenUserDB(&error));
    EXPECT_FALSE(QFile::exists(store::UserDbPath())) << "opening must not create the database";
    QFile junk(store::UserDbPath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // SQLite reads a file's header only when it is first used, so merely opening this junk could
    // appear to work; OpenUserDB has to look into the file to refuse it.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(store::OpenUserDB(&error));
    EXPECT_FALSE(store::IsOpen(store::Db::User));
    store::CloseDBs();
}

TEST(StoreSeed, FirstStartSeedsMissingFilesAndLeavesExistingOnes) {
    const QString folder = QDir(testsupport::DataFolder()).filePath(QStringLiteral("seed-test"));
    QDir().mkpath(folder);
    store::SetUserDbPath(QDir(folder).filePath(QLatin1String(store::kUserDbFile)));
    QString error;
    ASSERT_TRUE(store::SeedDataFolder(&error)) << error.toStdString();
    ASSERT_TRUE(store::OpenUserDB(&error)) << error.toStdString();
    ASSERT_TRUE(store::OpenRefDB(&error)) << error.toStdString();
    // Row 40 marks the file as used. After the second seeding the next key is 41, that is 40 + 1,
    // which shows that the row is still there.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Category (CategoryID, CategoryName) VALUES (?, ?)"),
                              store::Db::User, {40, QStringLiteral("ของผู้ใช้")}));
    EXPECT_EQ(store::NextMaxID(QStringLiteral("Person"), QStringLiteral("PersonID")), 1) << "no fixture persons shipped";
    // Closing first makes the second seeding meet finished files on disk, as a later program start
    // would.
    store::CloseDBs();
    ASSERT_TRUE(store::SeedDataFolder(&error));
    ASSERT_TRUE(store::OpenUserDB(&error));
    EXPECT_EQ(store::NextMaxID(QStringLiteral("Category"), QStringLiteral("CategoryID")), 41) << "user rows kept";
    store::CloseDBs();
}

TEST(StoreSeed, MalformedSourceRowIsRejectedAndTargetKept) {
    const QString root = QDir(testsupport::DataFolder()).filePath(QStringLiteral("bad-source"));
    QDir().mkpath(root + QStringLiteral("/user"));
    QFile f(root + QStringLiteral("/user/Category.tsv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header names two columns. Row 7 fits and row 8 has three fields, so the build fails only
    // after it has met a good row.
    f.write("CategoryID\tCategoryName\n7\tok\n8\ttoo\tmany\n");
    f.close();
    const QString target = root + QStringLiteral("/out.db");
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // The old target need not be a database: its bytes only have to be the same after the failed
    // build.
    existing.write("previous");
    existing.close();
    QString error;
    EXPECT_FALSE(store::BuildDatabase(store::Db::User, target, {root}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("more fields"))) << error.toStdString();
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("previous"));
}

}  // namespace
