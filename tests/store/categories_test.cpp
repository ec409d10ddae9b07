// Deleting a person with its events and formulas, and the person categories: each
// change is whole or not made at all (a trigger forces the failures), and every
// name is a value, apostrophes included.
#include "store/categories.h"
#include "store/lookups.h"
#include "store/recent.h"
#include "store/records.h"
#include "store_fixture.h"

#include <QSqlQuery>

namespace {

class CategoriesTest : public StoreTest {
protected:
    static int Count(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = store::Exec(store::Db::User, sql, values);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A trigger that refuses every delete (or update) on one table, until dropped.
    static void Refuse(const QString& table, const char* what = "DELETE") {
        ASSERT_TRUE(store::RunSQL(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                      .arg(QLatin1String(what), table),
                                  store::Db::User));
    }
    static void Allow() { ASSERT_TRUE(store::RunSQL(QStringLiteral("DROP TRIGGER refuse"), store::Db::User)); }
    static QString CategoryName(int id) {
        QSqlQuery q = store::Exec(store::Db::User, QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryID=?"), {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
};

}  // namespace

// A delete that fails at any of its three statements leaves the person, the events
// and the formulas as they were; once nothing refuses, all three go together and
// another person's rows stay.
TEST_F(CategoriesTest, PersonDeleteIsWholeOrNothing) {
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Formula (PID, JID) VALUES (1, 1), (1, 2), (2, 0)"), store::Db::User));
    for (const char* table : {"person", "PersonJorn", "Formula"}) {
        Refuse(QString::fromLatin1(table));
        EXPECT_FALSE(store::DeletePerson(1)) << table;
        EXPECT_EQ(store::StoredPersonName(1).value_or(QString()), QStringLiteral("สมชาย ใจดี")) << table;
        EXPECT_EQ(store::ListPersonJorn(1).rows.size(), 2) << table;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Formula WHERE PID=1")), 2) << table;
        Allow();
    }
    EXPECT_TRUE(store::DeletePerson(1));
    EXPECT_FALSE(store::StoredPersonName(1).has_value());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PersonJorn WHERE PersonID=1")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Formula")), 1) << "the other person's formula stays";
    EXPECT_TRUE(store::StoredPersonName(2).has_value());
}

// Adding, adding a name that exists (written again, never a second row), renaming
// with an apostrophe, and the general category that is never renamed or deleted.
TEST_F(CategoriesTest, AddRenameAndTheGeneralCategory) {
    const int before = store::ListCategories().size();
    EXPECT_FALSE(store::AddCategory(QStringLiteral("   ")));
    ASSERT_TRUE(store::AddCategory(QStringLiteral("ลูกศิษย์")));
    const int32_t added = store::FindCategoryByName(QStringLiteral("ลูกศิษย์"));
    EXPECT_EQ(added, 7) << "one above the greatest key";
    EXPECT_TRUE(store::AddCategory(QStringLiteral("ลูกศิษย์"), added));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Category WHERE CategoryName=?"), {QStringLiteral("ลูกศิษย์")}), 1);
    EXPECT_EQ(store::ListCategories().size(), before + 1);
    EXPECT_EQ(store::ListCategories().front().name, QStringLiteral("ทั่วไป")) << "every category is listed, 1 first";

    EXPECT_TRUE(store::RenameCategory(added, QStringLiteral("Tom's clients")));
    EXPECT_EQ(CategoryName(added), QStringLiteral("Tom's clients"));
    EXPECT_EQ(store::FindCategoryByName(QStringLiteral("x' OR '1'='1")), 0);
    EXPECT_FALSE(store::RenameCategory(store::kGeneralCategory, QStringLiteral("อื่น")));
    EXPECT_FALSE(store::RenameCategory(99, QStringLiteral("อื่น")));
    EXPECT_FALSE(store::DeleteCategory(store::kGeneralCategory));
    EXPECT_EQ(CategoryName(1), QStringLiteral("ทั่วไป"));
}

// Deleting a category moves its persons to the general category in the same
// transaction; a refused delete leaves the persons where they were.
TEST_F(CategoriesTest, DeleteMovesThePersonsOrChangesNothing) {
    EXPECT_EQ(store::CountCategoryPersons(2), 1);   // สมหญิง
    EXPECT_EQ(store::DeleteCategoryQuestion(0), QStringLiteral("ต้องการลบหมวดหมู่นี้ ?"));
    EXPECT_EQ(store::DeleteCategoryQuestion(1),
              QStringLiteral("มีข้อมูลในหมวดหมู่นี้ จำนวน 1 รายการ\r\nต้องการลบหมวดหมู่นี้ ?\r\n"
                             "หากมีข้อมูลในหมวดนี้ จะทำการย้ายข้อมูลไปยังหมวดทั่วไป"));
    Refuse(QStringLiteral("Category"));
    EXPECT_FALSE(store::DeleteCategory(2));
    EXPECT_EQ(Count(QStringLiteral("SELECT CategoryID FROM person WHERE PersonID=2")), 2);
    EXPECT_EQ(CategoryName(2), QStringLiteral("ครอบครัว"));
    Allow();
    EXPECT_TRUE(store::DeleteCategory(2));
    EXPECT_EQ(Count(QStringLiteral("SELECT CategoryID FROM person WHERE PersonID=2")), 1);
    EXPECT_EQ(CategoryName(2), QStringLiteral("<none>"));
    EXPECT_EQ(store::CountCategoryPersons(2), 0);
}

// Removing a recent row moves the rows below it up and keeps the order.
TEST(RecentRemove, RowsBelowMoveUp) {
    struct Case { int remove; QStringList left; } cases[] = {
        {0, {"4", "3"}}, {1, {"5", "3"}}, {2, {"5", "4"}}, {3, {"5", "4", "3"}}, {-1, {"5", "4", "3"}},
    };
    for (const Case& c : cases) {
        store::RecentList list;
        for (const char* id : {"3", "4", "5"}) {
            store::ListRow row(11);
            row[1] = QString::fromLatin1(id);
            row[2] = QStringLiteral("name ") + QString::fromLatin1(id);
            list.UpdateWorkingListRow(row);
        }
        list.RemoveRow(c.remove);
        QStringList ids;
        for (const store::ListRow& r : list.rows()) {
            ids << r[1];
            EXPECT_EQ(r[2], QStringLiteral("name ") + r[1]) << "a row moves whole";
        }
        EXPECT_EQ(ids, c.left) << c.remove;
    }
}

// A reference formula's meaning saved as typed, apostrophe included; a formula that
// does not exist is refused.
TEST_F(CategoriesTest, FormulaMeaningSavedAsTyped) {
    ASSERT_FALSE(store::LookupFormulaByCID(5).isEmpty());
    EXPECT_TRUE(store::UpdateFormulaMeaning(5, QStringLiteral("  it's a meaning '; DROP TABLE Formula; --  ")));
    EXPECT_EQ(store::LookupFormulaByCID(5), QStringLiteral("it's a meaning '; DROP TABLE Formula; --"));
    EXPECT_FALSE(store::UpdateFormulaMeaning(999999, QStringLiteral("x")));
}
