/*
 * Keeps rows of the user database's Formula table: finds, writes, lists and deletes them, and maps
 * typed labels, rings and directions to the numbers stored in them. An ID of 0 means "no row"
 * throughout, so the result of a find can be handed to the write as its overwrite ID, where 0
 * inserts. The text in DETAIL travels apart from the other columns: listing returns it, but only
 * the detail save writes it. Both row-writing entry points check the table first, and the bulk add
 * then works in one transaction.
 */
#include "store/personalformulas.h"

#include "store/database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace store {

namespace {

// Columns are fetched by name, so the SELECT * of the listing does not depend on column order. A
// NULL becomes 0 or an empty string.
PersonalFormulaRecord ReadRow(const QSqlQuery& q) {
    PersonalFormulaRecord r;
    r.ID = q.value(QStringLiteral("ID")).toInt();
    r.STAR = q.value(QStringLiteral("STAR")).toInt();
    r.DIRECTION = q.value(QStringLiteral("DIRECTION")).toInt();
    r.PID = q.value(QStringLiteral("PID")).toInt();
    r.JID = q.value(QStringLiteral("JID")).toInt();
    r.FACTYPE = q.value(QStringLiteral("FACTYPE")).toInt();
    r.CODE1 = q.value(QStringLiteral("CODE1")).toInt();
    r.CODE2 = q.value(QStringLiteral("CODE2")).toInt();
    r.CODE3 = q.value(QStringLiteral("CODE3")).toInt();
    r.SUMPUS = q.value(QStringLiteral("SUMPUS")).toInt();
    r.DETAIL = q.value(QStringLiteral("DETAIL")).toString();
    r.SORT = q.value(QStringLiteral("SORT")).toInt();
    r.Manual = q.value(QStringLiteral("Manual")).toString();
    return r;
}

// Returns the lowest matching ID, or 0 both when nothing matches and when the query did not run.
// Each optional condition appends its values together with its SQL, because the placeholders are
// bound by position.
int32_t FindRow(const PersonalFormulaRecord& r, bool matchJid, bool matchPoint) {
    QString sql = QStringLiteral("SELECT ID FROM Formula WHERE PID=?");
    QVariantList values{r.PID};
    if (matchJid) {
        sql += QStringLiteral(" AND JID=?");
        values << r.JID;
    }
    sql += QStringLiteral(" AND STAR=? AND FACTYPE=? AND CODE1=? AND CODE2=? AND CODE3=?");
    values << r.STAR << r.FACTYPE << r.CODE1 << r.CODE2 << r.CODE3;
    if (matchPoint) {
        sql += QStringLiteral(" AND DIRECTION=? AND SUMPUS=?");
        values << r.DIRECTION << r.SUMPUS;
    }
    sql += QStringLiteral(" ORDER BY ID");
    QSqlQuery q = ExecRepairing(Db::User, sql, values, true);
    if (!q.isActive() || !q.next()) return 0;
    return q.value(0).toInt();
}

// The overwrite ID alone picks the row; r.ID is ignored. DETAIL is in neither statement, so an
// overwrite keeps the text already saved there.
bool WriteRow(const PersonalFormulaRecord& r, int32_t overwriteId, int32_t* id) {
    const QVariantList values{r.STAR, r.DIRECTION, r.PID, r.JID, r.FACTYPE, r.CODE1,
                              r.CODE2, r.CODE3, r.SUMPUS, r.SORT, r.Manual};
    QSqlQuery q(UserDb());
    if (overwriteId != 0) {
        q.prepare(QStringLiteral("UPDATE Formula SET STAR=?, DIRECTION=?, PID=?, JID=?, FACTYPE=?, CODE1=?, "
                                 "CODE2=?, CODE3=?, SUMPUS=?, SORT=?, Manual=? WHERE ID=?"));
    } else {
        q.prepare(QStringLiteral("INSERT INTO Formula (STAR, DIRECTION, PID, JID, FACTYPE, CODE1, CODE2, CODE3, "
                                 "SUMPUS, SORT, Manual) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    }
    // One binding loop serves both statements, so their column lists must keep the order of
    // values; the ID comes last, for the WHERE.
    for (const QVariant& v : values) q.addBindValue(v);
    if (overwriteId != 0) q.addBindValue(overwriteId);
    if (!q.exec()) return false;
    if (overwriteId != 0) {
        // An UPDATE that matches no row still executes without error; the count turns a vanished
        // ID into a failure.
        if (q.numRowsAffected() != 1) return false;
        *id = overwriteId;
    } else {
        *id = q.lastInsertId().toInt();
    }
    return *id != 0;
}

// Makes sure the table (with its Manual column) is there before a write.
void EnsureTable() {
    // WHERE 0 fetches nothing: the query fails only if it cannot be run, as when the table or
    // column is absent.
    QSqlQuery probe = Exec(Db::User, QStringLiteral("SELECT Manual FROM Formula WHERE 0"));
    if (!probe.isActive()) UpgradeSchema();
}

}  // namespace

int32_t PersonalDirection(int directionMode, int lunarArcType) {
    return directionMode == 2 && lunarArcType == 1 ? 5 : directionMode;
}

// The listing orders by this number first, so ring 2 (1) comes before ring 1 (2), and other rings
// (0) before both.
int32_t PersonalSortOfRing(int ring) {
    if (ring == 1) return 2;
    if (ring == 2) return 1;
    return 0;
}

// Told by length and separators alone; the codes are not checked. "SU/MO+MA" has 8 characters with
// '/' at 2 and '+' at 5, giving 23, while the mixed "SU+MO-MA" falls through to 8. "AR/MC=AS/SU"
// has 11 and gives 9.
int32_t TypedFormulaKind(const QString& label) {
    const QString t = label.trimmed();
    if (t.size() == 8) {
        const QChar a = t.at(2), b = t.at(5);
        if (a == u'+' && b == u'+') return 21;
        if (a == u'-' && b == u'-') return 22;
        if (a == u'/' && b == u'+') return 23;
        if (a == u'/' && b == u'-') return 24;
        return 8;
    }
    if (t.size() == 9 || t.size() == 11) return 9;
    return 8;
}

int32_t FindPersonalFormula(const PersonalFormulaRecord& r, bool matchJid, bool matchPoint) {
    return FindRow(r, matchJid, matchPoint);
}

int32_t WritePersonalFormula(const PersonalFormulaRecord& r, int32_t overwriteId) {
    EnsureTable();
    int32_t id = 0;
    return WriteRow(r, overwriteId, &id) ? id : 0;
}

// All or nothing: one failed write undoes the earlier inserts and gives nullopt, whereas 0 means
// every row was already there.
std::optional<int> AddPersonalFormulas(const QList<PersonalFormulaRecord>& rows) {
    EnsureTable();
    QSqlDatabase db = UserDb();
    if (!db.isOpen() || !db.transaction()) return std::nullopt;
    int added = 0;
    for (const PersonalFormulaRecord& r : rows) {
        // DIRECTION and SUMPUS do not count in this comparison, and JID counts only when STAR is
        // not 0.
        if (FindRow(r, r.STAR != 0, false) != 0) continue;
        int32_t id = 0;
        if (!WriteRow(r, 0, &id)) {
            db.rollback();
            return std::nullopt;
        }
        ++added;
    }
    if (!db.commit()) {
        db.rollback();
        return std::nullopt;
    }
    return added;
}

// Rows with JID 0 are always included; a nonzero jid adds that pair's rows. A failed query gives
// an empty list, just like no rows.
QList<PersonalFormulaRecord> ListPersonalFormulas(int32_t pid, int32_t jid) {
    QList<PersonalFormulaRecord> out;
    QSqlQuery q = jid != 0
                      ? ExecRepairing(Db::User,
                                      QStringLiteral("SELECT * FROM Formula WHERE (PID=? AND JID=0) OR (PID=? AND "
                                                     "JID=?) ORDER BY SORT, JID, FACTYPE"),
                                      {pid, pid, jid}, true)
                      : ExecRepairing(Db::User,
                                      QStringLiteral("SELECT * FROM Formula WHERE PID=? AND JID=0 ORDER BY SORT, "
                                                     "JID, FACTYPE"),
                                      {pid}, true);
    while (q.isActive() && q.next()) out.append(ReadRow(q));
    return out;
}

bool DeletePersonalFormula(int32_t id) {
    QSqlQuery q = Exec(Db::User, QStringLiteral("DELETE FROM Formula WHERE ID=?"), {id});
    return q.isActive() && q.numRowsAffected() == 1;
}

QString ReadFormulaDetail(int32_t id) {
    QSqlQuery q = ExecRepairing(Db::User, QStringLiteral("SELECT DETAIL FROM Formula WHERE ID=?"), {id}, true);
    if (!q.isActive() || !q.next()) return QString();
    return q.value(0).toString();
}

// The SELECT comes first to tell a missing row from a failed query, and only failures are passed
// to NoteWriteError.
FormulaDetailSave SaveFormulaDetail(int32_t id, const QString& detail) {
    QSqlQuery q = ExecRepairing(Db::User, QStringLiteral("SELECT ID FROM Formula WHERE ID=?"), {id}, true);
    if (!q.isActive()) {
        NoteWriteError(q.lastError());
        return FormulaDetailSave::Failed;
    }
    if (!q.next()) return FormulaDetailSave::NoRow;
    // Releases the read statement before the same table is updated.
    q.finish();
    QSqlQuery u(UserDb());
    u.prepare(QStringLiteral("UPDATE Formula SET DETAIL=? WHERE ID=?"));
    u.addBindValue(detail);
    u.addBindValue(id);
    if (!u.exec()) {
        NoteWriteError(u.lastError());
        return FormulaDetailSave::Failed;
    }
    return u.numRowsAffected() == 1 ? FormulaDetailSave::Saved : FormulaDetailSave::NoRow;
}

}  // namespace store
