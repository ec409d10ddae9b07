/*
 * Reads and writes the person categories through bound statements on the user database. Lists and
 * counts come from Exec, where a failed query looks like an empty result; writes go through RunSQL
 * or RunAllOrNone, which record the reason of a failure. The general category is guarded here,
 * before any SQL is run.
 */
#include "categories.h"

#include <QSqlQuery>
#include <QVariant>

#include "database.h"

namespace store {

QList<CategoryRow> ListCategories() {
    QList<CategoryRow> out;
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT CategoryID, CategoryName FROM Category ORDER BY CategoryID"));
    while (q.next()) out << CategoryRow{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

// Names may repeat, so the lowest key wins. 0 is free to mean "none", since AddCategory inserts no
// key below 1.
int32_t FindCategoryByName(const QString& name) {
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT CategoryID FROM Category WHERE CategoryName=? ORDER BY CategoryID"),
                       {name});
    return q.next() ? q.value(0).toInt() : 0;
}

bool AddCategory(const QString& typed, int32_t existingId) {
    const QString name = DropControlCharacters(typed);
    // Trimming serves only this test; outer blanks of a name that has other text are stored.
    if (name.trimmed().isEmpty()) return false;
    if (existingId > 0)
        return RunSQL(QStringLiteral("UPDATE Category SET CategoryName=? WHERE CategoryID=?"), Db::User, {name, existingId});
    // A new key above every other: the general category keeps 1 whatever the table holds.
    const int32_t id = NextMaxID(QStringLiteral("Category"), QStringLiteral("CategoryID"));
    if (id <= 0) return false;  // NextMaxID recorded why
    return RunSQL(QStringLiteral("INSERT INTO Category (CategoryID, CategoryName) VALUES (?, ?)"), Db::User, {id, name});
}

bool RenameCategory(int32_t id, const QString& name) {
    if (id == kGeneralCategory) return false;
    // RunSQL reports success for an UPDATE without a matching row, so a missing category has to be
    // found out first.
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT CategoryID FROM Category WHERE CategoryID=?"), {id});
    if (!q.next()) return false;
    return RunSQL(QStringLiteral("UPDATE Category SET CategoryName=? WHERE CategoryID=?"), Db::User,
                  {DropControlCharacters(name), id});
}

int CountCategoryPersons(int32_t id) {
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT COUNT(*) FROM person WHERE CategoryID=?"), {id});
    return q.next() ? q.value(0).toInt() : 0;
}

bool DeleteCategory(int32_t id) {
    if (id == kGeneralCategory) return false;
    // Moving and deleting belong together: a delete alone would leave persons pointing at a
    // category that is gone.
    return RunAllOrNone(Db::User, {
        {QStringLiteral("UPDATE person SET CategoryID=? WHERE CategoryID=?"), {kGeneralCategory, id}},
        {QStringLiteral("DELETE FROM Category WHERE CategoryID=?"), {id}},
    });
}

QString DeleteCategoryQuestion(int persons) {
    const QString ask = QStringLiteral("ต้องการลบหมวดหมู่นี้ ?");
    // A count of 0 or less gives the bare question, without the lines about moving persons.
    if (persons <= 0) return ask;
    return QStringLiteral("มีข้อมูลในหมวดหมู่นี้ จำนวน ") + QString::number(persons) + QStringLiteral(" รายการ\r\n") + ask +
           QStringLiteral("\r\nหากมีข้อมูลในหมวดนี้ จะทำการย้ายข้อมูลไปยังหมวดทั่วไป");
}

}  // namespace store
