// A second data file beside the user database: new files and copies written whole
// and never over a file without leave, persons copied with their events in both
// directions (duplicates, categories by name, apostrophes), and a copy that fails
// half-way leaving no half person behind.
#include "store/secondfile.h"
#include "store_fixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class SecondFileTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        second_ = QDir(folder_).filePath(QStringLiteral("second.db"));
        const store::FileResult made = store::CreateEmptyDataFile(second_, false);
        ASSERT_TRUE(made.ok) << made.error.toStdString();
        QString error;
        ASSERT_TRUE(store::OpenTransferFile(second_, &error)) << error.toStdString();
    }
    void TearDown() override {
        store::CloseTransferFile();
        StoreTest::TearDown();
    }
    static QSqlDatabase user() { return store::UserDb(); }
    static QSqlDatabase other() { return store::TransferDb(); }
    static QVariant Value(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec() || !q.next()) return QStringLiteral("<none>");
        return q.value(0);
    }
    static int Count(const QSqlDatabase& db, const QString& table) {
        return Value(db, QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    static void Sql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant& v : values) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Person names of a file by PersonID.
    static QStringList Names(const QSqlDatabase& db) {
        QStringList out;
        QSqlQuery q(QStringLiteral("SELECT PersonID, Name FROM Person ORDER BY PersonID"), db);
        while (q.next()) out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return out;
    }
    static QStringList Events(const QSqlDatabase& db, int personId) {
        QStringList out;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Note, JornDate, JornTime, PlaceID, DETAIL FROM PersonJorn WHERE PersonID=? ORDER BY JornID"));
        q.addBindValue(personId);
        q.exec();
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                               q.value(4).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    QString second_;
};

}  // namespace

// A new data file has the user database's categories and places and the current
// schema, but no person, event or stored formula; the user database is untouched.
TEST_F(SecondFileTest, NewFileHasTheSchemaAndNoPersons) {
    Sql(user(), QStringLiteral("INSERT INTO Formula (PID, JID) VALUES (1, 0)"));
    const QString path = QDir(folder_).filePath(QStringLiteral("fresh.db"));
    ASSERT_TRUE(store::CreateEmptyDataFile(path, false).ok);
    QString error;
    QSqlDatabase fresh = store::OpenFile(path, QStringLiteral("fresh"), false, &error);
    ASSERT_TRUE(fresh.isOpen()) << error.toStdString();
    for (const char* table : {"Person", "PersonJorn", "Formula"}) EXPECT_EQ(Count(fresh, QLatin1String(table)), 0) << table;
    for (const char* table : {"Category", "Place"})
        EXPECT_EQ(Count(fresh, QLatin1String(table)), Count(user(), QLatin1String(table))) << table;
    EXPECT_GT(Count(fresh, QStringLiteral("Category")), 1);
    EXPECT_EQ(Count(fresh, QStringLiteral("FormulaManual")), Count(user(), QStringLiteral("FormulaManual")));
    const QSqlRecord person = fresh.record(QStringLiteral("Person"));
    const QSqlRecord event = fresh.record(QStringLiteral("PersonJorn"));
    EXPECT_GE(person.indexOf(QStringLiteral("JulianDate")), 0);
    EXPECT_GE(person.indexOf(QStringLiteral("TextDate")), 0);
    EXPECT_GE(event.indexOf(QStringLiteral("DETAIL")), 0);
    EXPECT_GE(fresh.record(QStringLiteral("Formula")).indexOf(QStringLiteral("Manual")), 0);
    fresh.close();
    fresh = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fresh"));
    EXPECT_EQ(Count(user(), QStringLiteral("Person")), 4);
    EXPECT_EQ(Count(user(), QStringLiteral("Formula")), 1);
    // Nothing of the work is left beside the file.
    EXPECT_EQ(QDir(folder_).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden), QStringList());
}

// No file is replaced without leave, the program's own databases never (however
// the path is spelt), and a write that fails leaves the old file and no leftovers.
TEST_F(SecondFileTest, FilesAreNeverOverwrittenWithoutLeave) {
    const QString path = QDir(folder_).filePath(QStringLiteral("keep.db"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    auto content = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (bool empty : {true, false}) {
        const store::FileResult r = empty ? store::CreateEmptyDataFile(path, false) : store::SaveUserDbCopy(path, false);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.exists);
        EXPECT_EQ(content(), QByteArray("precious"));
    }
    const QString userDb = store::UserDbPath();
    const QString spelt = QDir(folder_).filePath(QStringLiteral("./sub/../") + QFileInfo(userDb).fileName());
    ASSERT_TRUE(QDir(folder_).mkdir(QStringLiteral("sub")));
    for (const QString& p : {userDb, spelt, store::ReferenceDbPath()}) {
        for (bool replace : {false, true}) {
            const store::FileResult r = store::CreateEmptyDataFile(p, replace);
            EXPECT_FALSE(r.ok) << p.toStdString();
            EXPECT_TRUE(r.isOpenDatabase) << p.toStdString();
            EXPECT_TRUE(store::SaveUserDbCopy(p, replace).isOpenDatabase) << p.toStdString();
        }
    }
    EXPECT_EQ(Count(user(), QStringLiteral("Person")), 4);
    // The user database is closed: the copy fails and the old file stays whole.
    store::CloseDBs();
    EXPECT_FALSE(store::CreateEmptyDataFile(path, true).ok);
    EXPECT_EQ(content(), QByteArray("precious"));
    EXPECT_EQ(QDir(folder_).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden), QStringList());
    ASSERT_TRUE(store::OpenUserDB());
    // With leave the copy replaces it and holds the persons.
    ASSERT_TRUE(store::SaveUserDbCopy(path, true).ok);
    QSqlDatabase copy = store::OpenFile(path, QStringLiteral("copy"), false);
    EXPECT_EQ(Count(copy, QStringLiteral("Person")), 4);
    copy.close();
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
}

// The open user database is never the second file, nor is a file of another kind.
TEST_F(SecondFileTest, SecondFileMustBeAnotherDataFile) {
    QString error;
    const QString spelt = QDir(folder_).filePath(QStringLiteral("../") + QDir(folder_).dirName() + QLatin1Char('/') +
                                                 QFileInfo(store::UserDbPath()).fileName());
    EXPECT_FALSE(store::OpenTransferFile(spelt, &error));
    EXPECT_EQ(error, QString::fromUtf8(store::kSecondFileIsUserDb));
    EXPECT_FALSE(store::TransferDb().isValid());
    EXPECT_FALSE(store::OpenTransferFile(store::ReferenceDbPath(), &error)) << "no person tables";
    EXPECT_FALSE(store::OpenTransferFile(QDir(folder_).filePath(QStringLiteral("missing.db")), &error));
    EXPECT_TRUE(store::OpenTransferFile(second_, &error)) << error.toStdString();
    EXPECT_TRUE(store::SameFile(store::TransferFilePath(), second_));
}

// Export of checked persons into the second file and import back: new PersonIDs
// from 1, every event with its detail, names with either apostrophe, categories
// found by name; persons already there by name are skipped and left as they were.
TEST_F(SecondFileTest, CopiesPersonsWithEventsBothWays) {
    Sql(user(), QStringLiteral("INSERT INTO Person (PersonID, Name, BirthDate, BirthTime, Gender, CategoryID, PlaceID) "
                               "VALUES (7, ?, '1975-03-02', '23:10:00', 0, 2, 5)"),
        {QStringLiteral("D'Arcy")});
    Sql(user(), QStringLiteral("INSERT INTO PersonJorn (PersonID, Note, JornDate, JornTime, PlaceID) VALUES (7, ?, '2000-01-01', '12:00:00', 2)"),
        {QStringLiteral("Bob's day")});
    // The second file's categories: "ครอบครัว" under another key, key 4 another name.
    Sql(other(), QStringLiteral("UPDATE Category SET CategoryID=9 WHERE CategoryName=?"), {QStringLiteral("ครอบครัว")});
    Sql(other(), QStringLiteral("UPDATE Category SET CategoryName=? WHERE CategoryID=4"), {QStringLiteral("อื่น ๆ")});

    const store::CopyResult out = store::CopyPersons(user(), other(), {7, 3, 1, 2});
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.copied, 4);
    EXPECT_EQ(Names(other()), (QStringList{"1 D'Arcy", "2 O’Neil", "3 สมชาย ใจดี", "4 สมหญิง รักเรียน"}));
    EXPECT_EQ(Events(other(), 3), (QStringList{"เริ่มงานใหม่|2005-06-01|09:00:00|2|ได้งานที่บริษัทใหญ่",
                                               "แต่งงาน|2010-12-12|10:30:00|14|"}));
    EXPECT_EQ(Events(other(), 1), QStringList{"Bob's day|2000-01-01|12:00:00|2|"});
    struct Case { int id; int category; const char* why; } cases[] = {
        {1, 9, "ครอบครัว found by name under its other key"},
        {4, 9, "the same"},
        {2, 1, "key 4 is another category in the target: general"},
        {3, 1, "the general category"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(other(), QStringLiteral("SELECT CategoryID FROM Person WHERE PersonID=?"), {c.id}).toInt(), c.category)
            << c.why;
    EXPECT_EQ(Value(other(), QStringLiteral("SELECT LocationName FROM Person WHERE PersonID=2")).toString(),
              QStringLiteral("London"));
    EXPECT_EQ(Value(other(), QStringLiteral("SELECT BirthDate FROM Person WHERE PersonID=1")).toString(),
              QStringLiteral("1975-03-02"));

    // Back into the user database: every name is there, nothing is written.
    Sql(other(), QStringLiteral("UPDATE Person SET BirthTime='00:00:00' WHERE PersonID=3"));
    const store::CopyResult back = store::CopyPersons(other(), user(), {1, 2, 3, 4});
    EXPECT_TRUE(back.ok);
    EXPECT_EQ(back.copied, 0);
    EXPECT_EQ(back.handled, (QList<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Count(user(), QStringLiteral("Person")), 5);
    EXPECT_EQ(Value(user(), QStringLiteral("SELECT BirthTime FROM Person WHERE PersonID=1")).toString(), QStringLiteral("08:30:00"));

    // A person new to the user database comes in under the next free key, with its
    // events; of three checked, the two new ones are counted.
    Sql(other(), QStringLiteral("INSERT INTO Person (PersonID, Name, BirthTime, Gender, CategoryID, PlaceID, JulianDate, TextDate) "
                                "VALUES (10, 'Ann O''Hara', '07:00:00', 0, 9, 2, 2451545.0, '1/1/2543')"));
    Sql(other(), QStringLiteral("INSERT INTO Person (PersonID, Name, BirthTime, Gender, CategoryID, PlaceID, BirthDate) "
                                "VALUES (11, 'คนใหม่', '07:00:00', 1, 3, 2, '2001-02-03')"));
    Sql(other(), QStringLiteral("INSERT INTO PersonJorn (PersonID, Note, JornTime, PlaceID, JulianDate, TextDate, DETAIL) "
                                "VALUES (10, 'ย้ายบ้าน', '08:00:00', 3, 2455000.5, '17/6/2552', 'บ้านใหม่')"));
    const store::CopyResult in = store::CopyPersons(other(), user(), {11, 10, 3});
    EXPECT_TRUE(in.ok);
    EXPECT_EQ(in.copied, 2);
    EXPECT_EQ(store::CopyCountMessage(in.copied), QStringLiteral("Update = 2 รายการ"));
    EXPECT_EQ(store::FindPersonByName(user(), QStringLiteral("คนใหม่")), 8);
    EXPECT_EQ(store::FindPersonByName(user(), QStringLiteral("Ann O'Hara")), 9);
    EXPECT_EQ(Value(user(), QStringLiteral("SELECT CategoryID FROM Person WHERE PersonID=9")).toInt(), 2);
    EXPECT_EQ(Value(user(), QStringLiteral("SELECT CategoryID FROM Person WHERE PersonID=8")).toInt(), 3);
    EXPECT_EQ(Value(user(), QStringLiteral("SELECT TextDate FROM Person WHERE PersonID=9")).toString(), QStringLiteral("1/1/2543"));
    EXPECT_EQ(Events(user(), 9), QStringList{"ย้ายบ้าน||08:00:00|3|บ้านใหม่"});
}

// The single copy asks before it overwrites: without leave nothing changes; with
// it the target keeps its PersonID, takes the source's dates whole, and gets only
// the events it does not have by name.
TEST_F(SecondFileTest, SingleCopyOverwritesOnlyWithLeave) {
    Sql(user(), QStringLiteral("INSERT INTO PersonJorn (JornID, PersonID, Note, JornTime, PlaceID) VALUES (3, 2, 'x', '', 2)"));
    store::SingleCopyResult first = store::CopyOnePerson(user(), other(), 1, QStringLiteral("สมชาย ใจดี"), {1}, false);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.targetId, 1);
    EXPECT_EQ(first.eventsCopied, 1);
    // The copy in the second file has become a typed-date chart meanwhile.
    Sql(other(), QStringLiteral("UPDATE Person SET JulianDate=2445340.5, TextDate='5/1/2526', BirthDate=NULL WHERE PersonID=1"));
    Sql(other(), QStringLiteral("UPDATE Person SET PersonID=5 WHERE PersonID=1"));
    Sql(other(), QStringLiteral("UPDATE PersonJorn SET PersonID=5"));

    const store::SingleCopyResult refused = store::CopyOnePerson(user(), other(), 1, QStringLiteral("สมชาย ใจดี "), {1, 2}, false);
    EXPECT_TRUE(refused.declined);
    EXPECT_EQ(Events(other(), 5).size(), 1);
    EXPECT_EQ(store::OverwritePersonQuestion(QStringLiteral("สมชาย ใจดี")),
              QStringLiteral("ชื่อ สมชาย ใจดี\r\nมีแล้วในฐานข้อมูล  ต้องการ Save ทับหรือไม่ ?"));

    const store::SingleCopyResult again = store::CopyOnePerson(user(), other(), 1, QStringLiteral("สมชาย ใจดี"), {1, 2, 3}, true);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.targetId, 5);
    EXPECT_EQ(again.eventsCopied, 1) << "only the event the target lacked; 3 is another person's";
    EXPECT_EQ(Names(other()), QStringList{"5 สมชาย ใจดี"});
    EXPECT_EQ(Events(other(), 5).size(), 2);
    EXPECT_TRUE(Value(other(), QStringLiteral("SELECT JulianDate FROM Person WHERE PersonID=5")).isNull());
    EXPECT_EQ(Value(other(), QStringLiteral("SELECT BirthDate FROM Person WHERE PersonID=5")).toString(), QStringLiteral("1983-01-05"));

    // Importing a name with an apostrophe is like any other.
    const store::SingleCopyResult apostrophe = store::CopyOnePerson(user(), other(), 3, QStringLiteral("O’Neil"), {}, false);
    EXPECT_TRUE(apostrophe.ok);
    EXPECT_EQ(apostrophe.targetId, 6);
}

// A copy that fails half-way through a person's events leaves no trace of that
// person; the persons copied before it stay, and the copy reports the failure.
TEST_F(SecondFileTest, InterruptedCopyLeavesNoHalfPerson) {
    Sql(other(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON PersonJorn WHEN NEW.Note='แต่งงาน' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const store::CopyResult out = store::CopyPersons(user(), other(), {2, 1, 3});
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.copied, 1);
    EXPECT_EQ(out.failedName, QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(out.handled, QList<int32_t>{2});
    EXPECT_EQ(Names(other()), QStringList{"1 สมหญิง รักเรียน"});
    EXPECT_EQ(Count(other(), QStringLiteral("PersonJorn")), 0);

    const store::SingleCopyResult one = store::CopyOnePerson(user(), other(), 1, QStringLiteral("สมชาย ใจดี"), {1, 2}, false);
    EXPECT_FALSE(one.ok);
    EXPECT_EQ(Names(other()), QStringList{"1 สมหญิง รักเรียน"});
    EXPECT_EQ(Count(other(), QStringLiteral("PersonJorn")), 0);

    Sql(other(), QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_TRUE(store::CopyPersons(user(), other(), {1}).ok);
    EXPECT_EQ(Events(other(), 2).size(), 2);
}

// The lists of a side: filters by category and by any part of the name, texts with
// apostrophes and wildcards taken as they are, and the rows' date texts and keys.
TEST_F(SecondFileTest, ListsPersonsEventsAndCategories) {
    auto names = [](const store::TransferListing& l) {
        QStringList out;
        for (const store::ListRow& r : l.rows) out << r[2];
        return out;
    };
    struct Case { bool all; int category; const char* text; QStringList expect; } cases[] = {
        {true, 2, "x", {"ทองดี ปีเก่า", "O’Neil", "สมหญิง รักเรียน", "สมชาย ใจดี"}},
        {false, 0, "", {"ทองดี ปีเก่า", "O’Neil", "สมหญิง รักเรียน", "สมชาย ใจดี"}},
        {false, 0, "สม", {"สมหญิง รักเรียน", "สมชาย ใจดี"}},
        {false, 2, "สม", {"สมหญิง รักเรียน"}},
        {false, 1, "", {"ทองดี ปีเก่า", "สมชาย ใจดี"}},
        {false, 0, "O’", {"O’Neil"}},
        {false, 0, "O'", {}},
        {false, 0, "%", {}},
    };
    for (const Case& c : cases) {
        const store::TransferListing l = store::ListTransferPersons(user(), c.all, c.category, QString::fromUtf8(c.text));
        EXPECT_TRUE(l.ok) << c.text;
        EXPECT_EQ(names(l), c.expect) << c.category << " " << c.text;
        EXPECT_EQ(l.count, c.expect.size());
    }
    const store::TransferListing all = store::ListTransferPersons(user(), true, 0, QString());
    const store::ListRow& somchai = all.rows.last();
    EXPECT_EQ(somchai[3], QStringLiteral("5-01-2526  08:30"));
    EXPECT_EQ(somchai[9], QStringLiteral("25260105083000"));
    EXPECT_EQ(somchai[10], QStringLiteral("00001"));
    const store::TransferListing events = store::ListTransferEvents(user(), 1);
    ASSERT_EQ(events.rows.size(), 2);
    EXPECT_EQ(events.rows[0][2], QStringLiteral("เริ่มงานใหม่"));
    EXPECT_EQ(events.rows[1][3], QStringLiteral("12-12-2553  10:30"));
    const QList<store::CategoryRow> categories = store::ListFilterCategories(other());
    EXPECT_FALSE(categories.isEmpty());
    for (const store::CategoryRow& c : categories) EXPECT_NE(c.id, 1);
}
