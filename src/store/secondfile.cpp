/*
 * Works with a second data file beside the open user database: it opens and lists one, copies
 * persons with their events between two connections, and writes whole new files from the live
 * database. OpenTransferFile checks, opens and upgrades the file under one fixed connection name,
 * and g_transferPath remembers which file that is. The copy functions take source and target as
 * parameters, so they serve either direction, and they write each person in a transaction of its
 * own. SaveUserDbCopy and CreateEmptyDataFile both go through WriteDataFile, which builds and
 * checks a temporary file before it takes the target's place.
 */
#include "secondfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <optional>

#include <sqlite3.h>

#include "backup.h"
#include "platform/datafolder.h"
#include "platform/failuretext.h"
#include "platform/leftovers.h"
#include "database.h"
#include "datetexts.h"
#include "schema.h"

namespace store {

namespace {
// Empty while no second file is open: set as the last step of a successful OpenTransferFile and
// cleared first in CloseTransferFile.
QString g_transferPath;

const QString kCrLf = QStringLiteral("\r\n");

// The same nine names as kPlaceColumns in the schema; a place column added there is not copied
// until it is listed here too.
const char* const kPlaceColumnNames[9] = {"LocationName", "Lat", "NS", "LatN", "Long", "EW", "LongN", "TZ", "DST"};

// Prepares and runs a statement on a connection with its values bound in order.
QSqlQuery Run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    // Passed on before prepare, so that a statement which does not even prepare is covered as
    // well.
    SetLastSql(sql);
    QSqlQuery q(db);
    // A query that was not prepared stays inactive, which Failed reports, so callers need one test
    // for both kinds of failure.
    if (!q.prepare(sql)) return q;
    for (const QVariant& v : values) q.addBindValue(v);
    q.exec();
    return q;
}

bool Failed(const QSqlQuery& q) { return !q.isActive() || q.lastError().isValid(); }

// A column the file does not have reads as an invalid value, the same as no value to IsEmptyValue,
// so rows of an older file need no special case.
QVariant Field(const QSqlQuery& q, const char* name) {
    const int i = q.record().indexOf(QLatin1String(name));
    return i < 0 ? QVariant() : q.value(i);
}

// The number 0 is not empty, since its text is "0"; null and the empty string are.
bool IsEmptyValue(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().isEmpty(); }

// Table and column names cannot be bound as values, so NextFreeIdIn checks them with this before
// joining them into its SQL.
bool IsIdentifier(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Where a path lands, links followed to the end (a name whose links run in a loop
// stays as written, and compares equal to nothing else).
QString CanonicalPath(const QString& path) {
    const QString landing = platform::ResolvedPath(path);
    return landing.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : landing;
}

// The columns of one row being written: INSERT of them, or UPDATE of them on a key.
struct Assignments {
    // The two lists run in step: the value at a position belongs to the column at the same
    // position, so both grow through set alone.
    QStringList columns;
    QVariantList values;
    void set(const QString& column, const QVariant& v) {
        columns << column;
        values << v;
    }
    // Columns the copy writes only when the source has a value, so that an empty
    // source value leaves the target's as it was.
    void setWhenGiven(const QSqlQuery& source, const char* column) {
        const QVariant v = Field(source, column);
        if (!IsEmptyValue(v)) set(QLatin1String(column), v);
    }
};

bool WriteRow(const QSqlDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
              const Assignments& a, QString& error) {
    // A valid key makes this an UPDATE and an invalid one an INSERT. The key is bound after the
    // column values, so two columns and a key bind three values in that order.
    QVariantList values = a.values;
    if (key.isValid()) values << key;
    const QString sql = RowWriteSql(table, a.columns, keyColumn, key.isValid());
    const QSqlQuery q = Run(db, sql, values);
    if (Failed(q)) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

// The person columns of a copy. A typed-date person and a picker-date person keep
// their dates in different columns, so an overwrite writes all three date columns
// as the source has them: a date left from the former row would be shown instead.
void PersonColumns(const QSqlQuery& src, int32_t categoryId, bool overwrite, Assignments& a) {
    a.set(QStringLiteral("BirthTime"), Field(src, "BirthTime"));
    a.set(QStringLiteral("Gender"), Field(src, "Gender"));
    // The category is already the target's own number, found by TargetCategory; the source's
    // number could name a different category there.
    a.set(QStringLiteral("CategoryID"), categoryId);
    a.set(QStringLiteral("PlaceID"), Field(src, "PlaceID"));
    for (const char* c : kPlaceColumnNames) a.setWhenGiven(src, c);
    a.setWhenGiven(src, "Note");
    // Example: a typed-date person without a BirthDate overwrites a picker-date one. BirthDate is
    // then written as empty, where setWhenGiven would have left the old date standing. A new row
    // has nothing to clear, so empty values are simply left out.
    for (const char* c : {"BirthDate", "JulianDate", "TextDate"}) {
        if (overwrite)
            a.set(QLatin1String(c), Field(src, c));
        else
            a.setWhenGiven(src, c);
    }
}

// Whether the target person already has an event of that name; nullopt on failure.
std::optional<bool> EventExists(const QSqlDatabase& target, int32_t targetId, const QVariant& note, QString& error) {
    // A null Note equals nothing in SQL, so an event without a name is never found here and is
    // added each time.
    QSqlQuery q = Run(target, QStringLiteral("SELECT JornID FROM PersonJorn WHERE Note=? AND PersonID=?"),
                      {note, targetId});
    if (Failed(q)) {
        error = q.lastError().text();
        return std::nullopt;
    }
    return q.next();
}

// Adds one source event to the target person unless it has one of that name.
// False on failure; `added` tells whether a row was written.
bool CopyEvent(const QSqlQuery& ev, const QSqlDatabase& target, int32_t targetId, bool& added, QString& error) {
    // Cleared first, because a true return alone does not mean a row was written: an event skipped
    // as already present returns true as well.
    added = false;
    const QVariant note = Field(ev, "Note");
    // The search runs on the target connection and so sees rows written earlier in the same
    // transaction: of two source events with one name, the second is skipped.
    const std::optional<bool> exists = EventExists(target, targetId, note, error);
    if (!exists) return false;
    if (*exists) return true;
    Assignments a;
    a.set(QStringLiteral("PersonID"), targetId);
    a.set(QStringLiteral("Note"), note);
    a.setWhenGiven(ev, "JornDate");
    a.set(QStringLiteral("JornTime"), Field(ev, "JornTime"));
    a.set(QStringLiteral("PlaceID"), Field(ev, "PlaceID"));
    for (const char* c : kPlaceColumnNames) a.setWhenGiven(ev, c);
    for (const char* c : {"DETAIL", "JulianDate", "TextDate"}) a.setWhenGiven(ev, c);
    // The invalid key makes this an INSERT, and JornID is not among the columns, so SQLite numbers
    // the event afresh and the source's number is not carried over.
    if (!WriteRow(target, QStringLiteral("PersonJorn"), QStringLiteral("JornID"), QVariant(), a, error)) return false;
    added = true;
    return true;
}

// A new person with all of its events, inside the caller's transaction.
bool AddPersonWithEvents(const QSqlDatabase& source, const QSqlDatabase& target, const QSqlQuery& src,
                         int32_t sourceId, QString& error) {
    // Taken inside the transaction and written explicitly as PersonID, so that the events below
    // can refer to it.
    const int32_t newId = NextFreeIdIn(target, QStringLiteral("Person"), QStringLiteral("PersonID"));
    // 0 means the query failed; a negative number means the highest id was already the largest
    // 32-bit value.
    if (newId <= 0) {
        error = QStringLiteral("no free PersonID");
        return false;
    }
    Assignments a;
    a.set(QStringLiteral("PersonID"), newId);
    a.set(QStringLiteral("Name"), Field(src, "Name"));
    PersonColumns(src, TargetCategory(source, target, Field(src, "CategoryID").toInt()), false, a);
    if (!WriteRow(target, QStringLiteral("Person"), QStringLiteral("PersonID"), QVariant(), a, error)) return false;
    // Read by the person's number in the source but written under newId. The order by JornID keeps
    // the events in sequence and decides which of several with one name is kept: the first.
    QSqlQuery ev = Run(source, QStringLiteral("SELECT * FROM PersonJorn WHERE PersonID=? ORDER BY JornID"), {sourceId});
    if (Failed(ev)) {
        error = ev.lastError().text();
        return false;
    }
    while (ev.next()) {
        bool added = false;
        // A failure part way leaves rows behind in the open transaction; the caller's rollback
        // removes them together with the person.
        if (!CopyEvent(ev, target, newId, added, error)) return false;
    }
    return true;
}

// Writes the open user database into a new file at `path`.
bool BackupUserDbTo(const QString& path, QString& error) {
    // The copy is read through the connection the program already has open, so the user database
    // need not be closed for it.
    sqlite3* live = static_cast<sqlite3*>(SqliteHandle(UserDb()));
    if (!live) {
        error = QStringLiteral("the user database is not open");
        return false;
    }
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) rc = CopyDatabase(dest, live);
    // The words are taken from the handle, so this has to come before the handle is closed.
    if (rc != SQLITE_OK) error = SqliteFailureWords(dest, rc);
    // SQLite usually hands out a handle even when opening fails, and that one needs closing too.
    if (dest) sqlite3_close_v2(dest);
    return rc == SQLITE_OK;
}

// Empties the persons, their events and their stored formulas of a fresh copy and
// brings it to the current schema. The stored formulas go with the persons: their
// keys would name whichever person is later copied in under the same PersonID.
bool EmptyPersons(const QString& path, QString& error) {
    // A fresh name for each call, so this short-lived connection cannot replace the second file's
    // or the program's own.
    const QString name = QStringLiteral("velmar_newfile_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = OpenFile(path, name, false, &error);
        if (db.isOpen()) {
            // The upgrade comes before the deletes: Formula is not a base table, so a copy of an
            // older file may lack it and the DELETE would fail.
            UpgradeTransferSchema(db);
            ok = db.transaction();
            for (const char* table : {"PersonJorn", "Person", "Formula"}) {
                if (!ok) break;
                const QSqlQuery q = Run(db, QStringLiteral("DELETE FROM ") + QLatin1String(table));
                if (Failed(q)) {
                    error = q.lastError().text();
                    ok = false;
                }
            }
            // The commit has to come before the VACUUM below, which SQLite refuses to run inside a
            // transaction.
            if (ok) ok = db.commit();
            if (!ok) db.rollback();
            // The deleted rows must not linger in the file's free pages.
            if (ok) ok = !Failed(Run(db, QStringLiteral("VACUUM")));
            db.close();
        }
    }
    // The block above has ended by now, so neither the connection object nor a query is left; Qt
    // warns about a connection removed while still in use.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Both kinds start as a full copy of the user database. Empty then loses its persons, events and
// stored formulas, while categories and places stay.
enum class FileKind { Copy, Empty };

bool IsOpenDatabase(const QString& target) {
    return SameFile(target, UserDbPath()) || SameFile(target, ReferenceDbPath());
}

// The data file is written on the one road of whole-file writes: a temporary file
// noted before it exists (a copy cut off by a kill goes at the next start), SQLite
// writing into it, the check, then the rename and the folder flushed.
FileResult WriteDataFile(const QString& target, bool replaceExisting, FileKind kind) {
    FileResult r;
    if (target.trimmed().isEmpty()) {
        r.error = QStringLiteral("no file name");
        return r;
    }
    // Nothing has been written at this point. isOpenDatabase sets this refusal apart from the
    // others for the caller, whatever the text says.
    if (const QString refusal = DataFileRefusal(target); !refusal.isEmpty()) {
        r.refused = true;
        r.isOpenDatabase = IsOpenDatabase(target);
        r.error = refusal;
        return r;
    }
    // Reported through exists with no error text, so the caller can put ReplaceFileQuestion and
    // call again with replaceExisting set.
    if (QFileInfo::exists(target) && !replaceExisting) {
        r.exists = true;
        return r;
    }
    platform::SaveFile out(target, platform::NamedBy::User);
    if (!out.open()) {
        r.error = out.errorString();
        return r;
    }
    // SQLite needs a path rather than a stream, so it writes straight to the temporary file; the
    // target keeps its old content until commit.
    const QString part = out.writerPath();
    bool ok = BackupUserDbTo(part, r.error);
    if (ok && kind == FileKind::Empty) ok = EmptyPersons(part, r.error);
    if (ok) {
        // The check reads the finished temporary file, after the emptying, so a file that fails it
        // never replaces the target.
        const DbCheck check = CheckDatabaseFile(Db::User, part);
        ok = check.ok();
        if (!ok) r.error = check.detail;
    }
    if (ok) {
        // The second file's connection must not go on reading the file it replaces.
        if (SameFile(target, g_transferPath)) CloseTransferFile();
        ok = out.commit();
        if (!ok) r.error = out.errorString();
    } else {
        out.cancel();
    }
    r.ok = ok;
    return r;
}
}  // namespace

// An empty result means the target may be written. The open databases are tested first so that
// they get their own wording rather than the general one for program files.
QString DataFileRefusal(const QString& target) {
    if (IsOpenDatabase(target)) return QString::fromUtf8(kDataFileIsOpenDatabase);
    // A loop of links, a changed folder, a pipe or a device said as such, before the
    // program's own files (a name that cannot be followed counts among them there).
    if (const QString refusal = platform::SaveRefusal(target, platform::NamedBy::User); !refusal.isEmpty())
        return refusal;
    // The second test covers the folder the user database is open in, which need not be the one
    // the first test looks at.
    if (platform::ReplacesProgramFile(target) ||
        platform::ReplacesProgramFileIn(target, QFileInfo(UserDbPath()).absolutePath()))
        return platform::kProgramFileRefusal;
    return {};
}

// With a kUserDbFile of data.db the names tried would be data-copy.db, data-copy2.db,
// data-copy3.db and so on; the first has no number.
QString FreeDataFileName(const QString& folder) {
    const QString base = QFileInfo(QLatin1String(kUserDbFile)).completeBaseName() + QStringLiteral("-copy");
    const QString suffix = QStringLiteral(".") + QFileInfo(QLatin1String(kUserDbFile)).suffix();
    for (int n = 1;; ++n) {
        const QString name = base + (n == 1 ? QString() : QString::number(n)) + suffix;
        const QString path = QDir(folder).filePath(name);
        const QFileInfo info(path);
        // exists() follows links and says no for a link whose target is gone, so the link itself
        // is tested as well. A name that WriteDataFile would refuse is passed over too.
        if (!info.exists() && !info.isSymLink() && DataFileRefusal(path).isEmpty()) return name;
    }
}

QString ReplaceFileQuestion(const QString& path) {
    return QStringLiteral("ไฟล์ ") + path + kCrLf + QStringLiteral("มีอยู่แล้ว  ต้องการเขียนทับหรือไม่ ?");
}

QString OverwritePersonQuestion(const QString& name) {
    return QStringLiteral("ชื่อ ") + name + kCrLf + QStringLiteral("มีแล้วในฐานข้อมูล  ต้องการ Save ทับหรือไม่ ?");
}

QString CopyCountMessage(int count) { return QStringLiteral("Update = %1 รายการ").arg(count); }

// The text says that nothing of this person was saved, which holds because CopyPersons and
// CopyOnePerson roll the whole person back; persons copied before stay.
QString CopyFailedMessage(const QString& name, const QString& error, const QString& file) {
    return platform::FailureText(
        QStringLiteral("คัดลอกข้อมูลของ ") + name + QStringLiteral(" ไม่สำเร็จ ไม่มีการบันทึกข้อมูลของบุคคลนี้"), error, file);
}

QString TransferOpenFailureMessage(const QString& path, const QString& error) {
    return platform::FailureText(QString::fromUtf8(kTransferOpenFailure1), error, path) + kCrLf +
           QString::fromUtf8(kTransferOpenFailure2);
}

QString FileCopyFailureMessage(const QString& path, const QString& error) {
    return platform::FailureText(QString::fromUtf8(kFileCopyFailure), error, path);
}

QString NewFileFailureMessage(const QString& path, const QString& error) {
    return platform::FailureText(QString::fromUtf8(kNewFileIncompleteMessage), error, path);
}

// Two names match when their links end at the same file. A blank name matches nothing, not even
// another blank one, so an empty g_transferPath never equals a target.
bool SameFile(const QString& a, const QString& b) {
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
    return CanonicalPath(a) == CanonicalPath(b);
}

bool IsUserDbFile(const QString& path) { return SameFile(path, UserDbPath()); }

// The file open before is closed first, whatever comes of this call: after a failure no second
// file is open.
bool OpenTransferFile(const QString& path, QString* error) {
    CloseTransferFile();
    if (IsUserDbFile(path)) {
        if (error) *error = QString::fromUtf8(kSecondFileIsUserDb);
        return false;
    }
    // Only a sound data file of this system is opened: a file of another kind or a
    // damaged one would fail at every list and copy.
    const DbCheck check = CheckDatabaseFile(Db::User, path);
    if (!check.ok()) {
        // A check without a detail text of its own still gives a reason, taken from the kind of
        // problem.
        if (error) *error = check.detail.isEmpty() ? DbProblemText(check.problem) : check.detail;
        return false;
    }
    QSqlDatabase db = OpenFile(path, QLatin1String(kTransferConnection), false, error);
    if (!db.isOpen()) return false;
    // This changes the chosen file itself: it gains the later tables and columns, such as the
    // JulianDate and TextDate that the lists and copies read.
    UpgradeTransferSchema(db);
    g_transferPath = path;
    return true;
}

// May be called with nothing open; it then clears the path and returns. Queries on the connection
// should be gone before the call, since the connection is removed.
void CloseTransferFile() {
    g_transferPath.clear();
    if (!QSqlDatabase::contains(QLatin1String(kTransferConnection))) return;
    {
        // The false keeps Qt from opening the connection again just to close it. The braces end
        // this object's life before removeDatabase, which expects no copy of it to remain.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kTransferConnection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kTransferConnection));
}

// With no second file open the result is an invalid connection, on which isOpen is false and
// queries fail.
QSqlDatabase TransferDb() {
    if (!QSqlDatabase::contains(QLatin1String(kTransferConnection))) return QSqlDatabase();
    return QSqlDatabase::database(QLatin1String(kTransferConnection), false);
}

QString TransferFilePath() { return g_transferPath; }

// The results are dropped on purpose: on a file that already has a table or column its statement
// fails, and the next ones still have to run. EmptyPersons calls this before it begins its
// transaction.
void UpgradeTransferSchema(QSqlDatabase db) {
    for (const UpgradeStatement& s : UpgradeStatements())
        if (s.db == Db::User) Run(db, s.sql);
}

// listAll sets both filters aside. Otherwise category 0 and an empty name each mean no
// restriction, and with neither given the result is the full list as well.
TransferListing ListTransferPersons(const QSqlDatabase& db, bool listAll, int32_t categoryId, const QString& nameText) {
    TransferListing out;
    QString sql = QStringLiteral("SELECT * FROM Person ");
    QVariantList values;
    if (!listAll) {
        QStringList where;
        if (categoryId != 0) {
            where << QStringLiteral("CategoryID=?");
            values << categoryId;
        }
        if (!nameText.isEmpty()) {
            where << QStringLiteral("Name LIKE ? ESCAPE '\\'");
            // Values are appended in the order of their conditions: with category 3 and a name,
            // the first placeholder gets 3 and the second the pattern.
            values << ContainsPattern(nameText);
        }
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    sql += QStringLiteral(" ORDER BY PersonID DESC");
    QSqlQuery q = Run(db, sql, values);
    if (Failed(q)) {
        out.ok = false;
        return out;
    }
    while (q.next()) {
        const QVariant julian = Field(q, "JulianDate");
        const QVariant textDate = Field(q, "TextDate");
        const QString time = Field(q, "BirthTime").toString();
        const RowDateParts p = RowParts(Field(q, "BirthDate"), time, julian, textDate);
        // A stored JulianDate marks a date typed as text, so cell 4 shows TextDate; otherwise it
        // shows BirthDate as stored.
        const bool typed = !IsEmptyValue(julian);
        // Cell 0 is left as constructed; the data starts at cell 1.
        ListRow row(11);
        row[1] = Field(q, "PersonID").toString();
        row[2] = Field(q, "Name").toString();
        row[3] = RowDateTimeText(p, julian, textDate);
        row[4] = typed ? textDate.toString() : Field(q, "BirthDate").toString();
        row[5] = time;
        row[6] = Field(q, "Gender").toString();
        row[7] = Field(q, "CategoryID").toString();
        row[8] = Field(q, "PlaceID").toString();
        row[9] = RowDateKey(p, true);
        // Padded to five digits so that text order follows the number: 42 becomes 00042, which
        // sorts ahead of 00100. Above 99999 the two orders part.
        row[10] = QStringLiteral("%1").arg(Field(q, "PersonID").toLongLong(), 5, 10, QLatin1Char('0'));
        out.rows << row;
    }
    out.count = out.rows.size();
    // Catches an error met while stepping through the rows; those read before it stay in the
    // listing although ok is false.
    if (q.lastError().isValid()) out.ok = false;
    return out;
}

TransferListing ListTransferEvents(const QSqlDatabase& db, int32_t personId) {
    TransferListing out;
    // SQLite sorts nulls first, so events without a JulianDate come ahead of the typed ones,
    // ordered by JornDate. StoredDate is no built-in function of SQLite: the connection needs it
    // registered or the query does not prepare.
    QSqlQuery q = Run(db,
                      QStringLiteral("SELECT * FROM PersonJorn WHERE PersonID=? ORDER BY JulianDate, "
                                     "StoredDate(JornDate), JornTime"),
                      {personId});
    if (Failed(q)) {
        out.ok = false;
        return out;
    }
    while (q.next()) {
        const QVariant julian = Field(q, "JulianDate");
        const QVariant textDate = Field(q, "TextDate");
        const QString time = Field(q, "JornTime").toString();
        const RowDateParts p = RowParts(Field(q, "JornDate"), time, julian, textDate);
        ListRow row(10);
        row[1] = Field(q, "JornID").toString();
        row[2] = Field(q, "Note").toString();
        row[3] = RowDateTimeText(p, julian, textDate);
        row[4] = IsEmptyValue(julian) ? Field(q, "JornDate").toString() : textDate.toString();
        row[5] = time;
        row[6] = Field(q, "PersonID").toString();
        // A person's row has its category in this cell; an event has none.
        row[7] = QStringLiteral("0");
        row[8] = Field(q, "PlaceID").toString();
        row[9] = RowDateKey(p, false);
        out.rows << row;
    }
    out.count = out.rows.size();
    return out;
}

// The general category is left out of the list. A query that fails gives an empty list with no
// sign of the error; the THAI collation has to be registered on the connection.
QList<CategoryRow> ListFilterCategories(const QSqlDatabase& db) {
    QList<CategoryRow> out;
    QSqlQuery q = Run(db, QStringLiteral("SELECT CategoryID, CategoryName FROM Category WHERE CategoryID <> ? "
                                         "ORDER BY CategoryName COLLATE THAI"),
                      {kGeneralCategory});
    while (q.next()) out << CategoryRow{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

// Returns 0 when a name is not a plain identifier or the query fails, and 1 for an empty table,
// where MAX yields a single null. Gaps are not filled: ids 1, 2 and 9 give 10. The highest id,
// once deleted, is given out again.
int32_t NextFreeIdIn(const QSqlDatabase& db, const QString& table, const QString& column) {
    if (!IsIdentifier(table) || !IsIdentifier(column)) return 0;
    QSqlQuery q = Run(db, QStringLiteral("SELECT MAX(") + column + QStringLiteral(") FROM ") + table);
    if (Failed(q)) return 0;
    if (!q.next() || q.value(0).isNull()) return 1;
    // The sum is made in 64 bits and then narrowed; past the 32-bit range it comes out negative
    // after 2147483647, which is why callers test for <= 0.
    return static_cast<int32_t>(q.value(0).toLongLong() + 1);
}

QString CategoryNameById(const QSqlDatabase& db, int32_t id) {
    QSqlQuery q = Run(db, QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryID=?"), {id});
    return q.next() ? q.value(0).toString() : QString();
}

// Of several categories with one name the lowest number wins; 0 means there is none.
int32_t CategoryIdByName(const QSqlDatabase& db, const QString& name) {
    QSqlQuery q = Run(db, QStringLiteral("SELECT CategoryID FROM Category WHERE CategoryName=? ORDER BY CategoryID"),
                      {name});
    return q.next() ? q.value(0).toInt() : 0;
}

// The two files number their categories independently, so the match goes by name: a source
// category 5 called Family becomes 12 where the target has Family as 12. A name the target lacks
// is not created there; the person goes to the general category.
int32_t TargetCategory(const QSqlDatabase& source, const QSqlDatabase& target, int32_t sourceCategoryId) {
    const QString name = CategoryNameById(source, sourceCategoryId);
    const int32_t id = name.isEmpty() ? 0 : CategoryIdByName(target, name);
    return id != 0 ? id : kGeneralCategory;
}

// The lowest PersonID wins when several persons share the name. 0 means none, and also a query
// that failed.
int32_t FindPersonByName(const QSqlDatabase& db, const QString& name) {
    QSqlQuery q = Run(db, QStringLiteral("SELECT PersonID FROM Person WHERE Name=? ORDER BY PersonID"), {name});
    return q.next() ? q.value(0).toInt() : 0;
}

CopyResult CopyPersons(const QSqlDatabase& source, const QSqlDatabase& target, const QList<int32_t>& personIds) {
    CopyResult r;
    // A second handle on the same connection, needed because transaction, commit and rollback are
    // not const.
    QSqlDatabase writer = target;
    for (const int32_t id : personIds) {
        QSqlQuery src = Run(source, QStringLiteral("SELECT * FROM Person WHERE PersonID=?"), {id});
        if (Failed(src)) {
            r.ok = false;
            r.error = src.lastError().text();
            break;
        }
        if (!src.next()) {   // gone since it was listed: nothing to copy
            r.handled << id;
            continue;
        }
        const QString name = Field(src, "Name").toString();
        // A person whose name the target already has is never overwritten here: it counts as
        // handled but not as copied. The same goes for a second person of that name in one batch,
        // the first being committed by then.
        if (FindPersonByName(target, name) != 0) {
            r.handled << id;
            continue;
        }
        QString error;
        // The steps stop at the first failure, so commit is not reached unless the person and all
        // of its events were written.
        const bool ok = writer.transaction() && AddPersonWithEvents(source, target, src, id, error) && writer.commit();
        if (!ok) {
            // An empty text means that beginning or committing failed, so the connection has the
            // reason; it is read before the rollback can change it.
            if (error.isEmpty()) error = writer.lastError().text();
            writer.rollback();   // the person and the events written so far go together
            r.ok = false;
            r.failedName = name;
            r.error = error;
            // The persons committed earlier stay in the target and the rest of the list is not
            // tried; the failed id is missing from handled.
            break;
        }
        ++r.copied;
        r.handled << id;
    }
    return r;
}

SingleCopyResult CopyOnePerson(const QSqlDatabase& source, const QSqlDatabase& target, int32_t personId,
                               const QString& name, const QList<int32_t>& jornIds, bool overwrite) {
    SingleCopyResult r;
    QSqlQuery src = Run(source, QStringLiteral("SELECT * FROM Person WHERE PersonID=?"), {personId});
    if (Failed(src) || !src.next()) {
        r.error = Failed(src) ? src.lastError().text() : QStringLiteral("no such person");
        return r;
    }
    const int32_t existing = FindPersonByName(target, name.trimmed());
    // Nothing has been written yet. declined without an error lets the caller put
    // OverwritePersonQuestion and call again with overwrite set.
    if (existing != 0 && !overwrite) {
        r.declined = true;
        return r;
    }
    QSqlDatabase writer = target;
    if (!writer.transaction()) {
        r.error = writer.lastError().text();
        return r;
    }
    // Every failure after the transaction began leaves through here. The event count goes back to
    // 0 because the rollback takes those rows away too.
    auto fail = [&](const QString& error) {
        writer.rollback();
        r.error = error;
        r.eventsCopied = 0;
        return r;
    };
    int32_t targetId = existing;
    Assignments a;
    if (targetId == 0) {
        targetId = NextFreeIdIn(target, QStringLiteral("Person"), QStringLiteral("PersonID"));
        if (targetId <= 0) return fail(QStringLiteral("no free PersonID"));
        a.set(QStringLiteral("PersonID"), targetId);
    }
    a.set(QStringLiteral("Name"), name);
    PersonColumns(src, TargetCategory(source, target, Field(src, "CategoryID").toInt()), existing != 0, a);
    QString error;
    // Overwriting updates the row under its existing PersonID, so the target's events and stored
    // formulas for that person still belong to it.
    if (!WriteRow(target, QStringLiteral("Person"), QStringLiteral("PersonID"),
                  existing != 0 ? QVariant(existing) : QVariant(), a, error))
        return fail(error);
    // Events the target person already has stay as they are, even on an overwrite: CopyEvent adds
    // those whose name is not there yet.
    for (const int32_t jornId : jornIds) {
        // Only the person's own events: a stray key never brings another person's.
        QSqlQuery ev = Run(source, QStringLiteral("SELECT * FROM PersonJorn WHERE JornID=? AND PersonID=?"),
                           {jornId, personId});
        if (Failed(ev)) return fail(ev.lastError().text());
        // An event that is gone or belongs to someone else is skipped without failing the copy.
        if (!ev.next()) continue;
        bool added = false;
        if (!CopyEvent(ev, target, targetId, added, error)) return fail(error);
        if (added) ++r.eventsCopied;
    }
    // The error text is fetched as the argument, before fail rolls back.
    if (!writer.commit()) return fail(writer.lastError().text());
    r.ok = true;
    r.targetId = targetId;
    return r;
}

FileResult SaveUserDbCopy(const QString& target, bool replaceExisting) {
    return WriteDataFile(target, replaceExisting, FileKind::Copy);
}

FileResult CreateEmptyDataFile(const QString& target, bool replaceExisting) {
    return WriteDataFile(target, replaceExisting, FileKind::Empty);
}

}  // namespace store
