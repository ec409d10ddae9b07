/*
 * Keeps named sets of nine formulas in the FormulaManual table of the user database. The reading
 * functions run their statement through ExecRepairing, and the two that return a whole set share
 * one row reader, which turns the stored placeholder of an empty slot into an empty string. The
 * writer turns it back, so callers work with empty text on both sides. A write is a single UPDATE;
 * for a new set an INSERT comes first to obtain the number, and both run inside one RunAllOrNone
 * call.
 */
#include "store/formulamanual.h"

#include "store/allornone.h"
#include "store/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace store {

namespace {

// Expects q to stand on a row. The slot number is part of the column name, so slot 3 is read from
// F3, P3 and i3.
FormulaSetRecord ReadRow(const QSqlQuery& q) {
    FormulaSetRecord r;
    r.FID = q.value(QStringLiteral("FID")).toInt();
    r.PID = q.value(QStringLiteral("PID")).toInt();
    r.FName = q.value(QStringLiteral("FName")).toString();
    for (int k = 0; k < kFormulaSetSize; ++k) {
        const QVariant f = q.value(QStringLiteral("F%1").arg(k));
        const QString text = f.isNull() ? QString() : f.toString();
        r.F[size_t(k)] = text == kNoFormula ? QString() : text;
        const QVariant p = q.value(QStringLiteral("P%1").arg(k));
        if (!p.isNull()) r.P[size_t(k)] = p.toInt();
        const QVariant show = q.value(QStringLiteral("i%1").arg(k));
        if (!show.isNull()) r.i[size_t(k)] = show.toInt();
    }
    return r;
}

// Takes the query by value because next() moves its position. A failed statement and an empty
// result both give nullopt, so callers cannot tell them apart.
std::optional<FormulaSetRecord> FirstRow(QSqlQuery q) {
    if (!q.isActive() || !q.next()) return std::nullopt;
    return ReadRow(q);
}

}  // namespace

QList<FormulaSetEntry> ListFormulaSets(int mode, const QString& personId) {
    QList<FormulaSetEntry> out;
    QSqlQuery q;
    if (mode == 0) {
        q = ExecRepairing(Db::User, QStringLiteral("SELECT * FROM FormulaManual ORDER BY FName COLLATE THAI"));
    } else if (mode == 1) {
        q = ExecRepairing(Db::User,
                          QStringLiteral("SELECT * FROM FormulaManual WHERE PID=0 ORDER BY FName COLLATE THAI"));
    } else if (mode == 2) {
        bool ok = false;
        const int pid = personId.trimmed().toInt(&ok);
        if (!ok) return out;
        q = ExecRepairing(Db::User, QStringLiteral("SELECT * FROM FormulaManual WHERE PID=?"), {pid});
    } else {
        return out;
    }
    while (q.isActive() && q.next())
        out.append({q.value(QStringLiteral("FID")).toInt(), q.value(QStringLiteral("FName")).toString()});
    return out;
}

std::optional<FormulaSetRecord> ReadFormulaSet(int fid) {
    return FirstRow(ExecRepairing(Db::User, QStringLiteral("SELECT * FROM FormulaManual WHERE FID= ?"), {fid}));
}

std::optional<FormulaSetRecord> ReadFormulaSetByName(const QString& name) {
    return FirstRow(ExecRepairing(Db::User, QStringLiteral("SELECT * FROM FormulaManual WHERE FName= ? ORDER BY FID"),
                                  {name}));
}

int WriteFormulaSet(const FormulaSetRecord& set, int overwriteFid, bool writePid) {
    QString assignments = QStringLiteral("FName=?");
    // The order of values must follow the question marks in assignments: name, optional PID, three
    // values for each slot, and last the FID of the WHERE clause.
    QVariantList values{DropControlCharacters(set.FName)};
    if (writePid) {
        assignments += QStringLiteral(", PID=?");
        values << set.PID;
    }
    for (int k = 0; k < kFormulaSetSize; ++k) {
        const QString f = set.F[size_t(k)].trimmed();
        assignments += QStringLiteral(", F%1=?, P%1=?, i%1=?").arg(k);
        // Missing numbers are written as 2 for P and 0 for i, so a set that is read and written
        // back does not keep its NULLs.
        values << (f.isEmpty() ? kNoFormula : f) << set.P[size_t(k)].value_or(2) << set.i[size_t(k)].value_or(0);
    }
    // A new set: its row first, for the number the update writes to.
    int fid = overwriteFid;
    const bool written = RunAllOrNone(Db::User, [&] {
        if (fid == 0) {
            QSqlQuery q = Exec(Db::User, QStringLiteral("INSERT INTO FormulaManual (PID) VALUES (?)"),
                               {writePid ? set.PID : 0});
            if (!q.isActive()) {
                NoteWriteError(q.lastError());
                return false;
            }
            fid = q.lastInsertId().toInt();
            if (fid <= 0) return false;
        }
        // Appended here because the number of a new set is known only after the INSERT.
        values << fid;
        QSqlQuery q = Exec(Db::User, QStringLiteral("UPDATE FormulaManual SET ") + assignments +
                                         QStringLiteral(" WHERE FID=?"), values);
        // An overwriteFid without a row updates nothing and raises no SQL error; the row count
        // turns that into a failure.
        const bool ok = q.isActive() && q.numRowsAffected() == 1;
        if (!ok) NoteWriteError(q.lastError());
        return ok;
    });
    return written ? fid : 0;
}

bool DeleteFormulaSet(int fid) {
    return RunSQL(QStringLiteral("DELETE FROM FormulaManual WHERE FID= ?"), Db::User, {fid});
}

}  // namespace store
