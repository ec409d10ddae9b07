/*
 * Keeps named topics of formulas and the pairs that say which formula stands in which topic.
 * Lookups go through ExecRepairing, which upgrades the schema and repeats the statement when a
 * table is missing, so a plain write that follows a lookup finds its table. AddBookMark and the
 * AddBookFormula methods look before they insert, and that lookup is what keeps an entry from
 * being added twice. Changes of several rows run inside RunAllOrNone and are kept or dropped
 * together.
 */
#include "store/bookmarks.h"

#include "store/allornone.h"
#include "store/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace store {

namespace {

// False means either "not a member" or "the query failed"; only *ok tells them apart, so a caller
// must test it before it inserts.
bool HasMember(int32_t bid, int32_t cid, bool* ok) {
    QSqlQuery q = ExecRepairing(Db::Reference, QStringLiteral("SELECT FID FROM BookFormula WHERE BID=? AND CID=?"),
                                {bid, cid});
    *ok = q.isActive();
    return *ok && q.next();
}

bool InsertMember(int32_t bid, int32_t cid) {
    return RunSQL(QStringLiteral("INSERT INTO BookFormula (BID, CID) VALUES (?, ?)"), Db::Reference, {bid, cid});
}

}  // namespace

QList<BookMarkTopic> ListBookMarks() {
    QList<BookMarkTopic> out;
    QSqlQuery q = ExecRepairing(Db::Reference, QStringLiteral("SELECT BID, BookName FROM BookMarks ORDER BY BookName"));
    while (q.isActive() && q.next()) out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

BookMarkResult AddBookMark(const QString& name, int32_t* bid) {
    const QString n = name.trimmed();
    if (n.isEmpty()) return BookMarkResult::Empty;
    QSqlQuery q = ExecRepairing(Db::Reference, QStringLiteral("SELECT BID FROM BookMarks WHERE BookName=?"), {n});
    if (!q.isActive()) return BookMarkResult::Failed;
    if (q.next()) return BookMarkResult::Exists;
    // Plain Exec is enough here, because the lookup above has already repaired a missing table.
    QSqlQuery ins = Exec(Db::Reference, QStringLiteral("INSERT INTO BookMarks (BookName) VALUES (?)"), {n});
    if (!ins.isActive()) return BookMarkResult::Failed;
    if (bid) *bid = ins.lastInsertId().toInt();
    return BookMarkResult::Added;
}

bool RenameBookMark(int32_t bid, const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty()) return false;
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("UPDATE BookMarks SET BookName=? WHERE BID=?"), {n, bid});
    // An UPDATE that matches no row still succeeds in SQL, so the row count is what reveals a
    // topic that is gone.
    return q.isActive() && q.numRowsAffected() == 1;
}

bool DeleteBookMark(int32_t bid) {
    // One transaction for both deletes, so no member rows stay behind under a BID that no longer
    // exists.
    return RunAllOrNone(Db::Reference, {
        {QStringLiteral("DELETE FROM BookMarks WHERE BID=?"), {bid}},
        {QStringLiteral("DELETE FROM BookFormula WHERE BID=?"), {bid}},
    });
}

BookMarkResult AddBookFormula(int32_t bid, int32_t cid) {
    bool ok = false;
    if (HasMember(bid, cid, &ok)) return BookMarkResult::Exists;
    if (!ok || !InsertMember(bid, cid)) return BookMarkResult::Failed;
    return BookMarkResult::Added;
}

std::optional<int> AddBookFormulas(int32_t bid, const QList<int32_t>& cids) {
    bool ok = false;
    HasMember(bid, 0, &ok);  // creates missing tables before the transaction
    // The answer for cid 0 is not used; only whether the query could run matters.
    if (!ok) return std::nullopt;
    int added = 0;
    const bool written = RunAllOrNone(Db::Reference, [&] {
        for (int32_t cid : cids) {
            // The lookup sees rows inserted earlier in this transaction, so a repeated cid is
            // stored once: {5, 5, 7} into an empty topic gives 2.
            if (HasMember(bid, cid, &ok)) continue;
            if (!ok || !InsertMember(bid, cid)) return false;
            ++added;
        }
        return true;
    });
    if (!written) return std::nullopt;
    return added;
}

bool RemoveBookFormula(int32_t bid, int32_t cid) {
    return RunSQL(QStringLiteral("DELETE FROM BookFormula WHERE CID=? AND BID=?"), Db::Reference, {cid, bid});
}

QList<BookFormulaRow> ListBookFormulas(int32_t bid) {
    QList<BookFormulaRow> out;
    // The inner join leaves out members whose cid has no row in Formula.
    QSqlQuery q = ExecRepairing(
        Db::Reference,
        QStringLiteral("SELECT Formula.cid, Formula.code1, Formula.code2, Formula.code3, Formula.Mean, Formula.Type, "
                       "BookFormula.BID FROM BookFormula INNER JOIN Formula ON BookFormula.CID = Formula.cid "
                       "WHERE BookFormula.BID=? ORDER BY Formula.cid"),
        {bid});
    while (q.isActive() && q.next()) {
        BookFormulaRow r;
        r.cid = q.value(0).toInt();
        r.code1 = q.value(1).toInt();
        r.code2 = q.value(2).toInt();
        r.code3 = q.value(3).toInt();
        r.Mean = q.value(4).toString();
        r.Type = q.value(5).toInt();
        r.BID = q.value(6).toInt();
        out.append(r);
    }
    return out;
}

}  // namespace store
