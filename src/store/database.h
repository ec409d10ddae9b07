#pragma once
// The two database connections of the process and the few statements every other
// part of the program uses to reach them.
//
// Both databases are SQLite files in the data folder: the user database
// (persons, events, categories, built-in places, stored formulas, formula sets) and
// the reference database (interpretation texts, pictures, special formulas, Sabian
// symbols, bookmarks, atlas). They are opened at start-up and held to the end.
//
// Every statement binds its values as parameters; LastSql() keeps the statement
// text (with its placeholders) of the last statement built, for diagnostics only.
#include "platform/datafolder.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <utility>

namespace store {

constexpr const char* kUserDbFile = platform::OwnFileName(platform::OwnFile::UserDb);
constexpr const char* kReferenceDbFile = platform::OwnFileName(platform::OwnFile::ReferenceDb);
constexpr const char* kUserConnection = "velmar_user";
constexpr const char* kReferenceConnection = "velmar_reference";

// Shown (with a line break between the two texts, OK button, the program title)
// by the caller when OpenUserDB fails; the program then ends.
constexpr const char* kOpenUserDbFailure1 = "โปรแกรมมีข้อผิดพลาดเนื่องจากไม่พบฐานข้อมูล";
constexpr const char* kOpenUserDbFailure2 = "กรุณาตรวจสอบ";

enum class Db { User, Reference };

// What is wrong with a database file, as the start-up check and the backup see it.
// NotAFile: a folder, pipe, socket or device stands at the name.
enum class DbProblem { None, NotFound, NotAFile, Damaged, Locked, NotWritable };
struct DbCheck {
    DbProblem problem = DbProblem::None;
    QString detail;  // the reason in a few words (SQLite's own text where it has one)
    bool ok() const { return problem == DbProblem::None; }
};

// Checks a database file without creating it or changing its content: it exists and
// is not empty, SQLite reads it, no other program holds it locked, PRAGMA
// integrity_check answers "ok", it holds every table of its kind, and a write
// (tried inside a transaction that is rolled back) can happen. The first failing
// check gives the answer.
// Without probeWrite the file is only read (a backup in a folder that may be read-only).
DbCheck CheckDatabaseFile(Db which, const QString& path, bool probeWrite = true);
// The same checks on an open connection (no write probe): what the backup copies.
DbCheck CheckOpenDatabase(Db which);

// The first line of the start-up report of each problem (Thai); NotFound is the
// long-standing text kOpenUserDbFailure1.
QString DbProblemText(DbProblem problem);
// The whole report: the problem line, the file, the reason, then "กรุณาตรวจสอบ".
QString DbProblemMessage(const DbCheck& check, const QString& path);
// Appended to the report when a sound backup can be restored (Yes / No).
constexpr const char* kOfferRestoreQuestion = "ต้องการกู้ข้อมูลที่สำรองไว้กลับมาใช้หรือไม่ ?";

// Full path of the user database; defaults to the data folder's file. The entry
// procedure (or a test) may set another one before OpenUserDB.
QString UserDbPath();
void SetUserDbPath(const QString& path);
// The reference database sits beside the user database.
QString ReferenceDbPath();

// Open the connection on an existing database file. A missing file, a file that is
// not a database or a locked one gives false (the file is never created here).
// error (optional) receives the reason.
bool OpenUserDB(QString* error = nullptr);
bool OpenRefDB(QString* error = nullptr);
// Closes both connections (user first). Safe when they are not open.
void CloseDBs();

QSqlDatabase UserDb();
QSqlDatabase ReferenceDb();
QSqlDatabase Connection(Db which);
bool IsOpen(Db which);

// The statement text of the last statement built by any reader or writer.
const QString& LastSql();
void SetLastSql(const QString& sql);

// Runs one statement with its bound values; never raises. True when it ran
// without error. The error of the last call stays available (LastRunSqlError).
bool RunSQL(const QString& sql, Db which, const QVariantList& values = {});
QSqlError LastRunSqlError();
// Records the error of a write made without RunSQL, so that LastRunSqlError and
// WriteFailureText explain every failed write.
void NoteWriteError(const QSqlError& error);
// The last write error for the user: a Thai line for a locked database, a full disk
// or a file that cannot be written, then the database's own text.
QString WriteFailureText();
// The same with the database's file on a line of its own ("ไฟล์: " and the path),
// for a report that names what could not be written.
QString WriteFailureText(Db which);

// LIKE patterns for a statement that adds ESCAPE '\' after the parameter: the
// text's own "%", "_" and "\" match themselves. ContainsPattern finds the text
// anywhere.
QString LikeEscaped(const QString& text);

// The text without control characters (NUL, the other C0 and C1 codes, DEL): what
// the writers store of a typed or pasted name or note. keepLineBreaks keeps line
// feed, carriage return and tab for the texts of more than one line.
QString DropControlCharacters(const QString& text, bool keepLineBreaks = false);
QString ContainsPattern(const QString& text);

// Runs the statements on one connection as one transaction: all of them or none.
// False (and nothing changed) when the connection is closed or a statement or the
// commit fails.
bool RunAllOrNone(Db which, const QList<std::pair<QString, QVariantList>>& statements);

// Prepares a query on the connection with the values bound in order, records the
// text in LastSql, and runs it. The query reports its own error.
QSqlQuery Exec(Db which, const QString& sql, const QVariantList& values = {});

// Runs a read as Exec does and hands its first row, if any, to `read`; false when
// there is no row or the query fails. The prepared statement is kept for the
// connection's life (the meaning lookups ask a few texts thousands of times), so
// `read` must not run another read of the same text.
bool ReadFirstRow(Db which, const QString& sql, const QVariantList& values,
                  const std::function<void(const QSqlQuery&)>& read);

// One more than the greatest value of the column, 1 for an empty table; 0 when the
// query fails or a name is not a plain identifier (such a name is never run).
int32_t NextMaxID(const QString& table, const QString& column, Db which = Db::User);

// The statement that writes the columns of one row with bound values: an INSERT of
// them, or (update) an UPDATE of them on the row whose keyColumn is bound last.
// Table and column names are the program's own, never outside input.
QString RowWriteSql(const QString& table, const QStringList& columns, const QString& keyColumn, bool update);

// Creates the tables and columns that the program adds to older databases. Every
// statement may fail harmlessly (table or column already there).
void UpgradeSchema();

// SQLite's texts for a missing table or column: the readers named as repairing the
// schema run UpgradeSchema and try once more on these.
bool IsMissingTableError(const QSqlError& e);
bool IsMissingColumnError(const QSqlError& e);

// Runs the query; on a missing table (and, with alsoColumn, a missing column) runs
// UpgradeSchema and runs it once more.
QSqlQuery ExecRepairing(Db which, const QString& sql, const QVariantList& values = {},
                        bool alsoColumn = false);

// Thai dictionary order: the collation name usable in ORDER BY ... COLLATE THAI on
// both connections, and the same comparison for lists sorted in code.
constexpr const char* kThaiCollation = "THAI";
int CompareThai(const QString& a, const QString& b);

// SQL function on both connections: StoredDate(column) gives the true calendar date
// of a stored date value (ISO date or old-calendar text) as yyyy-MM-dd, or NULL, so
// that the date searches and orders treat both forms alike.
constexpr const char* kStoredDateFunction = "StoredDate";
bool RegisterStoredDateFunction(QSqlDatabase& db);

// Opens a private connection on any database file (used by the backup, the
// fixtures and the data build). The caller removes it with QSqlDatabase::removeDatabase.
QSqlDatabase OpenFile(const QString& path, const QString& connectionName, bool create,
                      QString* error = nullptr);
// Registers the THAI collation on an open SQLite connection.
bool RegisterThaiCollation(QSqlDatabase& db);
// The sqlite3 handle of an open connection (nullptr when not open); for the
// backup, which copies through SQLite's online backup.
void* SqliteHandle(const QSqlDatabase& db);
// SQLite's words for a failure on the handle (`code`'s text when given, else the
// handle's last message), with the system's words for the call that failed under
// it: a full disk met by a backup or with the journal off reads "disk I/O error"
// alone.
QString SqliteFailureWords(void* handle, int code = 0);

}  // namespace store
