/*
 * Opens the user and reference databases as two named Qt connections and runs the program's SQL on
 * them. OpenNamed replaces a connection through OpenFile, which also registers the Thai collation
 * and the date function that statements may use. Exec is the common way to run a statement; RunSQL
 * and RunAllOrNone build on it and leave a failure's reason in g_lastRunError, from which
 * WriteFailureText makes the user's text. The file checks use SQLite handles directly, so a
 * database can be judged before any connection is open. Cached statements must be dropped before
 * their connection closes.
 */
#include "database.h"
#include "allornone.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <array>

#include "combinedwrites.h"
#include "datetexts.h"
#include "platform/datafolder.h"
#include "platform/failuretext.h"
#include "platform/filereading.h"
#include "schema.h"

namespace store {

namespace {
// Empty stands for the default path in the data folder. The reference database's path is derived
// from this one too.
QString g_userDbPath;
// Set before a statement is tried, so after a failure it names the statement that failed.
QString g_lastSql;
// Outcome of the last RunSQL, cleared by a success; NoteWriteError fills it for failures met
// outside RunSQL. Read it before running anything else through RunSQL.
QSqlError g_lastRunError;

// Long enough to ride out a brief lock of another process, short enough that a
// file held locked for good reports its failure promptly.
constexpr const char* kConnectOptions = "QSQLITE_BUSY_TIMEOUT=1500";

// Built once and shared by the SQL collation and CompareThai, so both follow the same rules.
const QCollator& ThaiCollator() {
    static const QCollator collator(QLocale(QLocale::Thai, QLocale::Thailand));
    return collator;
}

// The lengths are in bytes and the texts need not end in a zero, so the lengths must be used. The
// result is 0 only when both decode to the same text; texts that the collator alone holds equal
// stay distinct in SQL comparisons under this collation.
int ThaiCollationCallback(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int c = ThaiCollator().compare(sa, sb);
    if (c != 0) return c < 0 ? -1 : 1;
    // Texts the collator calls equal still need a stable total order for SQLite.
    return sa.compare(sb) < 0 ? -1 : (sa == sb ? 0 : 1);
}

// StoredDate(x): the true calendar date of a stored date value as yyyy-MM-dd, NULL
// for anything else. The date columns hold either an ISO date or the old-calendar
// text, and SQLite's own date functions only understand the first.
void StoredDateFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its size: sqlite3_value_text may convert the value to UTF-8, and
    // sqlite3_value_bytes then gives the length of that form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QDate d = text ? ParseStoredDate(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))) : QDate();
    if (!d.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray iso = d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy; iso is gone as soon as this function
    // returns.
    sqlite3_result_text(context, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}

// Table and column names cannot be bound like values, so NextMaxID passes them through this before
// joining them into its SQL. "CategoryID" passes, "a b" and "1a" do not.
bool IsIdentifier(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// How long the start-up check waits for another program's lock before it calls
// the file locked.
constexpr int kCheckBusyMs = 300;

// The low byte is the primary code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT, 517,
// gives 517 & 0xff = 5, which is SQLITE_BUSY.
bool IsLockCode(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// What a failing SQLite code says about the file: held by another program, not
// reachable for writing (no permission, a journal that cannot be made or read),
// or damaged (anything else: not a database, malformed pages).
DbProblem ProblemOfCode(int rc) {
    if (IsLockCode(rc)) return DbProblem::Locked;
    switch (rc & 0xff) {
    case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_IOERR: case SQLITE_AUTH:
        return DbProblem::NotWritable;
    default: return DbProblem::Damaged;
    }
}

// The handle's message belongs to its most recent call, so this has to be asked for before the
// handle is used again. Without a handle or a message, the general text of rc is used.
QString SqliteText(sqlite3* db, int rc) {
    const char* text = db ? sqlite3_errmsg(db) : nullptr;
    return QString::fromUtf8(text && *text ? text : sqlite3_errstr(rc));
}

// Integrity check and expected tables on an open handle.
DbCheck CheckHandle(Db which, sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(5)", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return {ProblemOfCode(rc), SqliteText(db, rc)};
    }
    QStringList report;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        report << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // Any end other than SQLITE_DONE means the check could not finish, for example because of a
    // lock; the code then decides the problem instead of calling the file damaged outright.
    if (rc != SQLITE_DONE) return {ProblemOfCode(rc), SqliteText(db, rc)};
    // A sound database answers with the single row "ok"; otherwise the rows are the faults found,
    // at most five as asked for above.
    if (report != QStringList{QStringLiteral("ok")})
        return {DbProblem::Damaged, QStringLiteral("integrity_check: ") + report.join(QStringLiteral("; "))};

    QStringList present;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // After a failed prepare the loop is skipped and rc still holds that error, so this one test
    // covers both the prepare and the steps.
    if (rc != SQLITE_DONE) return {ProblemOfCode(rc), SqliteText(db, rc)};
    // Names are compared without regard to case, as SQLite itself treats table names. Every
    // missing table is collected, so the message lists them together.
    QStringList missing;
    for (const QString& table : ExpectedTables(which))
        if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
    if (!missing.isEmpty())
        return {DbProblem::Damaged, QStringLiteral("ไม่มีตาราง ") + missing.join(QStringLiteral(", "))};
    return {};
}

// Why a database that cannot be written cannot be, in the system's words when the
// file or its folder says (a read-only disk, no permission), so that the reason is
// said in Thai (platform::ThaiReasonOf); else SQLite's own words `fallback`.
QString NotWritableWords(sqlite3* db, const QString& fallback) {
    // The name is empty for a database that has no file; then only the fallback can be given.
    const char* name = sqlite3_db_filename(db, "main");
    if (name && *name) {
        const QByteArray file(name);
        if (::access(file.constData(), W_OK) != 0) return QString::fromLocal8Bit(std::strerror(errno));
        // The folder counts as well as the file, because SQLite creates its rollback journal
        // there; a writable file in a read-only folder still cannot be changed.
        const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
        if (::access(folder.constData(), W_OK) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    }
    return fallback;
}

// A write that is rolled back: SQLite must be able to lock the file for writing and
// create its journal beside it.
DbCheck ProbeWrite(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1)
        return {DbProblem::NotWritable, NotWritableWords(db, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)))};
    // IMMEDIATE asks for the write lock at once, so another program's lock shows up here and not
    // at the first change.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "CREATE TABLE velmar_write_probe(x)", nullptr, nullptr, nullptr);
        // The message is taken before the ROLLBACK, since that call replaces the handle's error
        // text.
        const QString why = rc == SQLITE_OK ? QString() : SqliteText(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return {};
        return {IsLockCode(rc) ? DbProblem::Locked : DbProblem::NotWritable, IsLockCode(rc) ? why : NotWritableWords(db, why)};
    }
    return {IsLockCode(rc) ? DbProblem::Locked : DbProblem::NotWritable,
            IsLockCode(rc) ? SqliteText(db, rc) : NotWritableWords(db, SqliteText(db, rc))};
}

// The prepared reads of ReadFirstRow, by connection: dropped before the connection
// closes, so that none outlives it.
std::array<QHash<QString, QSqlQuery>, 2> g_prepared;

// Any other connection name matches neither line, so opening a file under a name of its own leaves
// both caches alone.
void DropPrepared(const QString& connectionName) {
    if (connectionName == QLatin1String(kUserConnection)) g_prepared[0].clear();
    if (connectionName == QLatin1String(kReferenceConnection)) g_prepared[1].clear();
}

bool OpenNamed(const QString& path, const char* name, QString* error) {
    DropPrepared(QLatin1String(name));
    if (QSqlDatabase::contains(QLatin1String(name))) {
        {
            // The inner block ends this QSqlDatabase's life before removeDatabase is called; Qt
            // expects no object to refer to a connection that is being removed. OpenFile and
            // CloseDBs use a block for the same reason.
            QSqlDatabase old = QSqlDatabase::database(QLatin1String(name), false);
            old.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(name));
    }
    // create is false, so a missing file is reported and not replaced by a new, empty database.
    QSqlDatabase db = OpenFile(path, QLatin1String(name), false, error);
    return db.isOpen();
}
}  // namespace

QString UserDbPath() {
    if (g_userDbPath.isEmpty()) return platform::DataPath(QLatin1String(kUserDbFile));
    return g_userDbPath;
}

// Open connections keep their files until they are opened again, but ReferenceDbPath and the path
// in failure texts follow the new value at once.
void SetUserDbPath(const QString& path) { g_userDbPath = path; }

QString ReferenceDbPath() {
    return QFileInfo(UserDbPath()).absoluteDir().filePath(QLatin1String(kReferenceDbFile));
}

// The pointer still belongs to the Qt driver: it must not be closed by the caller and is valid
// only while the connection is open. The type name is checked first, because the cast below would
// misread any other kind of handle. Null stands for a closed connection or another driver.
void* SqliteHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// A collation is known only to the connection it was registered on, so OpenFile repeats this at
// each opening.
bool RegisterThaiCollation(QSqlDatabase& db) {
    sqlite3* handle = static_cast<sqlite3*>(SqliteHandle(db));
    if (!handle) return false;
    return sqlite3_create_collation_v2(handle, kThaiCollation, SQLITE_UTF8, nullptr, &ThaiCollationCallback,
                                       nullptr) == SQLITE_OK;
}

// The deterministic flag promises SQLite that equal arguments give equal results. ParseStoredDate
// must therefore not come to depend on today's date or on a setting.
bool RegisterStoredDateFunction(QSqlDatabase& db) {
    sqlite3* handle = static_cast<sqlite3*>(SqliteHandle(db));
    if (!handle) return false;
    return sqlite3_create_function_v2(handle, kStoredDateFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      &StoredDateFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QSqlDatabase OpenFile(const QString& path, const QString& connectionName, bool create, QString* error) {
    // SQLite would create a missing file on opening, so without create the file has to be there
    // already. The connection is not yet added at this point, so nothing needs undoing.
    if (!create && !QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("missing file: ") + path;
        return QSqlDatabase();
    }
    QString why;
    DropPrepared(connectionName);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QLatin1String(kConnectOptions));
        if (!db.open()) {
            why = db.lastError().text();
        } else {
            // SQLite opens lazily: a file that is not a database, or one locked by
            // another process, only shows when the schema is first read.
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                // Ends the probe's read, so the new connection does not start out with an active
                // statement.
                probe.finish();
                RegisterThaiCollation(db);
                RegisterStoredDateFunction(db);
                return db;
            }
            // Copied now, because the probe and the connection that hold the error are gone before
            // it is reported.
            why = probe.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (error) *error = why.isEmpty() ? QStringLiteral("cannot open ") + path : why;
    return QSqlDatabase();
}

bool OpenUserDB(QString* error) { return OpenNamed(UserDbPath(), kUserConnection, error); }

bool OpenRefDB(QString* error) {
    // The reference file's writes (its start-up content upgrade) go joined.
    UseCombinedWrites();
    // Both steps must come before the opening: a connection keeps the file layer it was opened
    // with, and whether a file's writes are joined is settled when that file is opened.
    CombineWritesOf(ReferenceDbPath());
    return OpenNamed(ReferenceDbPath(), kReferenceConnection, error);
}

// A connection that was never opened is skipped, so a second call does nothing. Queries held
// elsewhere must be finished before this.
void CloseDBs() {
    for (auto& prepared : g_prepared) prepared.clear();
    for (const char* name : {kUserConnection, kReferenceConnection}) {
        if (!QSqlDatabase::contains(QLatin1String(name))) continue;
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(name), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(name));
    }
}

// Passing false keeps Qt from reopening a closed connection on its own. An unknown connection
// gives an invalid QSqlDatabase, whose isOpen() is false, so callers need only that one test.
QSqlDatabase Connection(Db which) {
    const char* name = which == Db::User ? kUserConnection : kReferenceConnection;
    if (!QSqlDatabase::contains(QLatin1String(name))) return QSqlDatabase();
    return QSqlDatabase::database(QLatin1String(name), false);
}

QSqlDatabase UserDb() { return Connection(Db::User); }
QSqlDatabase ReferenceDb() { return Connection(Db::Reference); }
bool IsOpen(Db which) { return Connection(which).isOpen(); }

const QString& LastSql() { return g_lastSql; }
void SetLastSql(const QString& sql) { g_lastSql = sql; }

// A closed connection, a failed prepare and a failed run all return an inactive query, so callers
// test isActive(). The values fill the ? marks in order. A failure is not put into g_lastRunError
// here; RunSQL does that.
QSqlQuery Exec(Db which, const QString& sql, const QVariantList& values) {
    SetLastSql(sql);
    QSqlDatabase db = Connection(which);
    QSqlQuery q(db);
    if (!db.isOpen()) return q;
    // Spares Qt from keeping rows already passed; callers can only step forward with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return q;
    for (const QVariant& v : values) q.addBindValue(v);
    q.exec();
    return q;
}

// Keeps the prepared statement by its SQL text, so a repeated read is not compiled again. Changing
// values belong in `values`: written into the text, each would add an entry that stays until the
// connection closes. False means no row or a failure alike.
bool ReadFirstRow(Db which, const QString& sql, const QVariantList& values,
                  const std::function<void(const QSqlQuery&)>& read) {
    SetLastSql(sql);
    QSqlDatabase db = Connection(which);
    if (!db.isOpen()) return false;
    QHash<QString, QSqlQuery>& prepared = g_prepared[which == Db::User ? 0 : 1];
    auto it = prepared.find(sql);
    if (it == prepared.end()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) return false;
        it = prepared.insert(sql, q);
    }
    // This refers into the cache, so `read` must not call ReadFirstRow for the same database or
    // close it: a new entry can move the others, and the same SQL would restart this query.
    QSqlQuery& q = it.value();
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    const bool found = q.exec() && q.next();
    if (found) read(q);
    // Resets the statement so that it holds no read open between calls, yet leaves it prepared for
    // the next one.
    q.finish();
    return found;
}

bool RunSQL(const QString& sql, Db which, const QVariantList& values) {
    if (!IsOpen(which)) {
        SetLastSql(sql);
        g_lastRunError = QSqlError(QString(), QStringLiteral("connection not open"), QSqlError::ConnectionError);
        return false;
    }
    QSqlQuery q = Exec(which, sql, values);
    // Exec may return before running anything, which leaves the query inactive with perhaps no
    // error set. The lines below then supply one, so a false result comes with a valid
    // g_lastRunError.
    const bool ok = q.isActive() && !q.lastError().isValid();
    g_lastRunError = ok ? QSqlError() : q.lastError();
    if (!ok && !g_lastRunError.isValid())
        g_lastRunError = QSqlError(QString(), QStringLiteral("statement not run"), QSqlError::StatementError);
    return ok;
}

QSqlError LastRunSqlError() { return g_lastRunError; }

void NoteWriteError(const QSqlError& error) {
    g_lastRunError = error.isValid() ? error
                                     : QSqlError(QString(), QStringLiteral("statement not run"), QSqlError::StatementError);
}

// Puts a Thai line before SQLite's own words when the code is one of those below, for example 5
// for a locked file; extended codes such as 261 fall into the same case through the mask. With any
// other code, or none that is a number, only the error's own text is returned, and that may be
// empty.
QString WriteFailureText() {
    const QSqlError& e = g_lastRunError;
    const QString own = e.text().trimmed();
    bool known = false;
    const int code = e.nativeErrorCode().toInt(&known) & 0xff;
    QString line;
    if (known) {
        switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: line = QStringLiteral("ฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่"); break;
        case SQLITE_FULL: line = QStringLiteral("พื้นที่บันทึกข้อมูลเต็ม"); break;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM: line = QStringLiteral("ไม่สามารถเขียนไฟล์ฐานข้อมูลได้"); break;
        default: break;
        }
    }
    if (line.isEmpty()) return own;
    return own.isEmpty() ? line : line + QStringLiteral(" (") + own + u')';
}

// Code 0 asks for the handle's latest message, any other code for its general text. The system's
// reason is added when SQLite kept an errno. A null handle is allowed.
QString SqliteFailureWords(void* handle, int code) {
    auto* db = static_cast<sqlite3*>(handle);
    QString words = QString::fromUtf8(code != 0 ? sqlite3_errstr(code) : db ? sqlite3_errmsg(db) : "no SQLite connection");
    if (db)
        if (const int system = sqlite3_system_errno(db); system != 0)
            words += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(system));
    return words;
}

QString WriteFailureText(Db which) {
    const QString path = which == Db::User ? UserDbPath() : ReferenceDbPath();
    return platform::FailureText({}, WriteFailureText(), path);
}

// Works only in a statement with ESCAPE '\', as SQLite's LIKE has no escape character by default.
// The text 5%_a becomes 5\%\_a.
QString LikeEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Without keepLineBreaks tabs and line ends go too, and nothing takes their place: "a", a tab and
// "b" become "ab".
QString DropControlCharacters(const QString& text, bool keepLineBreaks) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control &&
            !(keepLineBreaks && (c == u'\n' || c == u'\r' || c == u'\t')))
            continue;
        out += c;
    }
    return out;
}

// Meant to be bound as a LIKE value, under the ESCAPE rule of LikeEscaped: 5% becomes %5\%%.
QString ContainsPattern(const QString& text) { return QLatin1Char('%') + LikeEscaped(text) + QLatin1Char('%'); }

// Stops at the first statement that fails; RunSQL has by then recorded why, and the rollback
// undoes the ones before it.
bool RunAllOrNone(Db which, const QList<std::pair<QString, QVariantList>>& statements) {
    return RunAllOrNone(which, [&] {
        for (const auto& [sql, values] : statements)
            if (!RunSQL(sql, which, values)) return false;
        return true;
    });
}

// When `steps` returns false nothing is recorded here, so it should fail through RunSQL or call
// NoteWriteError itself. It must not start a transaction of its own, because SQLite does not nest
// them.
bool RunAllOrNone(Db which, const std::function<bool()>& steps) {
    QSqlDatabase db = Connection(which);
    if (!db.isOpen()) {
        NoteWriteError(QSqlError(QString(), QStringLiteral("connection not open"), QSqlError::ConnectionError));
        return false;
    }
    if (!db.transaction()) {
        NoteWriteError(db.lastError());
        return false;
    }
    if (!steps()) {
        db.rollback();
        return false;
    }
    if (db.commit()) return true;
    // The driver's commit error carries no SQLite code; without it a locked file or a
    // full disk could not be named for the user (WriteFailureText).
    QSqlError failure = db.lastError();
    if (failure.nativeErrorCode().isEmpty())
        if (auto* handle = static_cast<sqlite3*>(SqliteHandle(db)))
            failure = QSqlError(failure.driverText(), failure.databaseText(), failure.type(),
                                QString::number(sqlite3_extended_errcode(handle)));
    NoteWriteError(failure);
    // A commit refused by a lock leaves the transaction open; without this rollback the next one
    // could not begin. It comes after the error has been read from the handle.
    db.rollback();
    return false;
}

// Gives the highest key plus one: 1, 2 and 7 give 8, so gaps are not filled. 0 is the sign of
// failure, and a caller must not insert with it.
int32_t NextMaxID(const QString& table, const QString& column, Db which) {
    if (!IsIdentifier(table) || !IsIdentifier(column)) return 0;
    QSqlQuery q = Exec(which, QStringLiteral("Select MAX(") + column + QStringLiteral(") FROM ") + table);
    if (!q.isActive()) {
        NoteWriteError(q.lastError());
        return 0;
    }
    // MAX over an empty table yields one row holding NULL, so the first key is 1.
    if (!q.next() || q.value(0).isNull()) return 1;
    return static_cast<int32_t>(q.value(0).toLongLong() + 1);
}

// Goes through all statements whatever each one returns, so one that fails does not hold up the
// rest. LastSql and LastRunSqlError afterwards speak of the last upgrade statement.
void UpgradeSchema() {
    for (const UpgradeStatement& s : UpgradeStatements()) RunSQL(s.sql, s.db);
}

// Told by the message, since SQLite reports a missing table with its general error code.
bool IsMissingTableError(const QSqlError& e) {
    return e.isValid() && e.databaseText().contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

bool IsMissingColumnError(const QSqlError& e) {
    if (!e.isValid()) return false;
    const QString t = e.databaseText();
    // SQLite words it in two ways: "no such column" where a column is read or updated, "has no
    // column named" for an INSERT's column list.
    return t.contains(QLatin1String("no such column"), Qt::CaseInsensitive) ||
           t.contains(QLatin1String("has no column named"), Qt::CaseInsensitive);
}

// Repeats the statement just once, so if the upgrade did not help, the caller gets the second
// failure. A missing column counts only with alsoColumn.
QSqlQuery ExecRepairing(Db which, const QString& sql, const QVariantList& values, bool alsoColumn) {
    QSqlQuery q = Exec(which, sql, values);
    const QSqlError e = q.lastError();
    if (IsMissingTableError(e) || (alsoColumn && IsMissingColumnError(e))) {
        UpgradeSchema();
        q = Exec(which, sql, values);
    }
    return q;
}

int CompareThai(const QString& a, const QString& b) { return ThaiCollator().compare(a, b); }

DbCheck CheckDatabaseFile(Db which, const QString& path, bool probeWrite) {
    const QFileInfo info(path);
    if (!info.exists()) return {DbProblem::NotFound, QString()};
    if (!info.isFile()) return {DbProblem::NotAFile, platform::kNotAFileToReadText};
    // SQLite takes a file of 0 bytes for a valid empty database, which would pass the integrity
    // check and fail only on its tables; this names the real reason.
    if (info.size() == 0) return {DbProblem::Damaged, QStringLiteral("ไฟล์ว่างเปล่า (0 ไบต์)")};
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   probeWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    DbCheck check;
    if (rc != SQLITE_OK) {
        check = {ProblemOfCode(rc), SqliteText(db, rc)};
    } else {
        sqlite3_busy_timeout(db, kCheckBusyMs);
        check = CheckHandle(which, db);
        // The write is probed only on a file that passed the reading checks, so damage is reported
        // ahead of a lock or a missing permission.
        if (check.ok() && probeWrite) check = ProbeWrite(db);
    }
    // A failed open usually leaves a handle too, and it has to be closed; a null one is ignored.
    // The message was copied into check before this.
    sqlite3_close_v2(db);
    return check;
}

// Checks through the live connection, without a write probe.
DbCheck CheckOpenDatabase(Db which) {
    sqlite3* db = static_cast<sqlite3*>(SqliteHandle(Connection(which)));
    if (!db) return {DbProblem::NotFound, QStringLiteral("ฐานข้อมูลไม่ได้เปิดอยู่")};
    return CheckHandle(which, db);
}

QString DbProblemText(DbProblem problem) {
    switch (problem) {
    case DbProblem::None: return QString();
    case DbProblem::NotFound: return QString::fromUtf8(kOpenUserDbFailure1);
    case DbProblem::NotAFile: return QStringLiteral("โปรแกรมมีข้อผิดพลาดเนื่องจากชื่อของฐานข้อมูลไม่ใช่ไฟล์ธรรมดา");
    case DbProblem::Damaged: return QStringLiteral("โปรแกรมมีข้อผิดพลาดเนื่องจากฐานข้อมูลเสียหาย");
    case DbProblem::Locked: return QStringLiteral("โปรแกรมมีข้อผิดพลาดเนื่องจากฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่");
    case DbProblem::NotWritable: return QStringLiteral("โปรแกรมมีข้อผิดพลาดเนื่องจากไม่สามารถบันทึกข้อมูลลงฐานข้อมูลได้");
    }
    return QString();
}

QString DbProblemMessage(const DbCheck& check, const QString& path) {
    // The file before the reason here: the report of a database that cannot be used
    // names it first, then what is wrong with it (the reason in Thai, as everywhere).
    QString text = DbProblemText(check.problem) + QStringLiteral("\r\n") + platform::FileLine(path);
    if (!check.detail.isEmpty()) text += QStringLiteral("\r\nสาเหตุ: ") + platform::ReasonText(check.detail);
    return text + QStringLiteral("\r\n") + QString::fromUtf8(kOpenUserDbFailure2);
}

// The values must be bound in the order of the columns, with the key last for an update: columns
// a, b and key id give "SET a=?, b=? WHERE id=?". An insert ignores keyColumn, so a key to be
// stored must be among the columns. Names go into the SQL unchecked, so they must not come from
// typed text.
QString RowWriteSql(const QString& table, const QStringList& columns, const QString& keyColumn, bool update) {
    if (update) {
        QStringList sets;
        for (const QString& c : columns) sets << c + QStringLiteral("=?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(QStringLiteral(", ")), keyColumn);
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace store
