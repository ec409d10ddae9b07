#include "seed.h"
#include "engine/digits.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/datafolder.h"
#include "platform/leftovers.h"
#include "meanings.h"
#include "schema.h"

namespace store {

namespace {
bool IsIdentifier(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

bool SetError(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

QString FolderOf(Db which) { return which == Db::User ? QStringLiteral("user") : QStringLiteral("reference"); }

std::atomic<int> g_buildCounter{0};
}  // namespace

QString ShippedSourceRoot() {
    return QStringLiteral(":/velmar/data");
}

QString WorldAtlasSourceRoot() {
    return QStringLiteral(":/velmar/world");
}

QString ThaiPlacesSourceRoot() {
    return QStringLiteral(":/velmar/data/thaiplaces");
}

QString MeaningsSourceRoot() {
    return QStringLiteral(":/velmar/meanings");
}

QStringList ProgramSourceRoots() {
    return {ShippedSourceRoot(), MeaningsSourceRoot(), ThaiPlacesSourceRoot(), WorldAtlasSourceRoot()};
}

QString FixtureSourceRoot() {
    return QStringLiteral(":/velmar/data/fixture");
}

QString FixtureSamplesRoot() {
    return QStringLiteral(":/velmar/data/fixture/samples");
}

int SourceRelease(const QString& root) {
    QFile f(root + QLatin1Char('/') + QLatin1String(kReleaseFile));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    const int n = engine::AsciiDigits(QString::fromUtf8(f.readAll()).trimmed()).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

namespace {
// A field with an escape: \t, \n, \r and \\ (any other escaped byte stands for
// itself); a backslash at the end stays.
QByteArray Unescape(QByteArrayView field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 1 < field.size()) {
            const char n = field[++i];
            out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

bool ReadTableSourceUtf8(const QString& path, TableSourceUtf8& out, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return SetError(error, QStringLiteral("cannot read ") + path);
    out = TableSourceUtf8{};
    out.bytes = f.readAll();
    out.table = QFileInfo(path).completeBaseName();
    if (!IsIdentifier(out.table)) return SetError(error, QStringLiteral("bad table name in ") + path);
    const QByteArrayView text(out.bytes);
    const qsizetype size = text.size();
    // Thousands of rows: the lines and fields are found with memchr, and each row's
    // list of fields is made at its size.
    const auto find = [](QByteArrayView in, qsizetype from, char c) -> qsizetype {
        if (from >= in.size()) return -1;
        const void* at = std::memchr(in.data() + from, c, size_t(in.size() - from));
        return at ? static_cast<const char*>(at) - in.data() : -1;
    };
    bool header = true;
    int lineNo = 0;
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = find(text, start, '\n');
        if (end < 0) end = size;
        QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        QList<QByteArrayView> fields;
        fields.reserve(header ? 8 : out.columns.size());
        for (qsizetype from = 0;;) {
            const qsizetype tab = find(line, from, '\t');
            fields << line.sliced(from, (tab < 0 ? line.size() : tab) - from);
            if (tab < 0) break;
            from = tab + 1;
        }
        if (header) {
            for (QByteArrayView c : fields) {
                out.columns << QString::fromUtf8(c);
                if (!IsIdentifier(out.columns.last())) return SetError(error, QStringLiteral("bad column name in ") + path);
            }
            header = false;
            continue;
        }
        if (fields.size() > out.columns.size())
            return SetError(error, QStringLiteral("%1:%2: more fields than columns").arg(path).arg(lineNo));
        for (QByteArrayView& field : fields) {
            if (field == "\\N") field = QByteArrayView();
            else if (find(field, 0, '\\') >= 0) field = out.unescaped.emplace_back(Unescape(field));
        }
        while (fields.size() < out.columns.size()) fields << QByteArrayView();
        out.rows.append(std::move(fields));
    }
    if (header) return SetError(error, QStringLiteral("no header in ") + path);
    return true;
}

bool ReadTableSource(const QString& path, TableSource& out, QString* error) {
    TableSourceUtf8 bytes;
    if (!ReadTableSourceUtf8(path, bytes, error)) return false;
    out = TableSource{bytes.table, bytes.columns, {}};
    out.rows.reserve(bytes.rows.size());
    for (const QList<QByteArrayView>& fields : bytes.rows) {
        QStringList row;
        row.reserve(fields.size());
        for (QByteArrayView field : fields) {
            // An empty field is an empty text, not NULL.
            if (field.isNull()) row << QString();
            else if (field.isEmpty()) row << QLatin1String("");
            else row << QString::fromUtf8(field);
        }
        out.rows << row;
    }
    return true;
}

namespace {

// The rows of one table through one prepared statement on the connection's own
// SQLite handle: the values go in as UTF-8 text (NULL for a NULL field), the
// statement is reset between rows. Tens of thousands of rows make the first start;
// a statement per row through the Qt layer was a large part of it.
bool InsertRows(QSqlDatabase& db, const QString& sql, const QList<QStringList>& rows, QString& why) {
    auto* handle = static_cast<sqlite3*>(SqliteHandle(db));
    if (!handle) {
        why = QStringLiteral("no SQLite connection");
        return false;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        why = SqliteFailureWords(handle);
        return false;
    }
    bool ok = true;
    QByteArray value;
    for (const QStringList& row : rows) {
        for (int i = 0; i < row.size() && ok; ++i) {
            int rc;
            if (row.at(i).isNull()) {
                rc = sqlite3_bind_null(st, i + 1);
            } else {
                value = row.at(i).toUtf8();
                rc = sqlite3_bind_text(st, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            }
            ok = rc == SQLITE_OK;
        }
        if (ok) ok = sqlite3_step(st) == SQLITE_DONE;
        if (!ok) {
            why = SqliteFailureWords(handle);
            break;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return ok;
}

// Writes the schema and the rows of one database into a new file at `path`, all in
// one transaction: a file that is not complete is never committed.
bool WriteDatabase(Db which, const QString& path, const QStringList& roots, QString& why) {
    const QString name = QStringLiteral("velmar_build_%1").arg(++g_buildCounter);
    bool ok = false;
    {
        QSqlDatabase db = OpenFile(path, name, true, &why);
        if (db.isOpen()) {
            // The file is new and goes into place only once complete (a failed build
            // is deleted): no journal and no syncs while it is written, one sync of
            // the finished file below.
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            pragma.finish();
            ok = db.transaction();
            if (!ok) why = db.lastError().text();
            QSqlQuery q(db);
            for (const QString& sql : BaseSchema(which)) {
                if (!ok) break;
                if (!q.exec(sql)) {
                    ok = false;
                    why = sql + QStringLiteral(": ") + q.lastError().text();
                }
            }
            for (const UpgradeStatement& s : UpgradeStatements()) {
                if (!ok) break;
                if (s.db != which) continue;
                if (!q.exec(s.sql)) {
                    ok = false;
                    why = s.sql + QStringLiteral(": ") + q.lastError().text();
                }
            }
            // The content release of the texts the roots bring (reference only).
            if (ok && which == Db::Reference) {
                int release = 0;
                for (const QString& root : roots) release = std::max(release, SourceRelease(root));
                if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(release))) {
                    ok = false;
                    why = QStringLiteral("cannot write the content release: ") + q.lastError().text();
                }
            }
            q.finish();
            for (const QString& root : roots) {
                if (!ok) break;
                const QDir dir(root + QLatin1Char('/') + FolderOf(which));
                for (const QString& file : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
                    TableSource src;
                    if (!ReadTableSource(dir.filePath(file), src, &why)) {
                        ok = false;
                        break;
                    }
                    QStringList marks;
                    for (int i = 0; i < src.columns.size(); ++i) marks << QStringLiteral("?");
                    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(src.table, src.columns.join(QStringLiteral(", ")),
                                                 marks.join(QStringLiteral(", ")));
                    if (!InsertRows(db, sql, src.rows, why)) {
                        ok = false;
                        qWarning().noquote() << "Velmar: the rows of" << dir.filePath(file) << "were not written:" << why;
                        break;
                    }
                    if (!ok) break;
                }
            }
            if (ok) {
                ok = db.commit();
                if (!ok) why = SqliteFailureWords(static_cast<sqlite3*>(SqliteHandle(db)));
            } else {
                db.rollback();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

bool BuildDatabase(Db which, const QString& targetPath, const QStringList& roots, QString* error) {
    // Built under a noted temporary name of its own, so that two builds of one file
    // never write into each other's, and put in place in one step.
    platform::SaveFile out(targetPath);
    if (!out.open()) return SetError(error, out.errorString());
    QString why;
    if (!WriteDatabase(which, out.writerPath(), roots, why)) {
        out.cancel();
        return SetError(error, why);
    }
    if (!out.commit()) return SetError(error, out.errorString());
    return true;
}

QString PrebuiltDatabasePath(Db which) {
    return QStringLiteral(":/velmar/prebuilt/") +
           QLatin1String(which == Db::User ? kUserDbFile : kReferenceDbFile);
}

namespace {
// Copies a database the data build made into the temporary file.
bool CopyPrebuilt(const QString& from, QFile& out, QString& why) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            why = out.errorString();
            return false;
        }
        done += n;
    }
    if (!out.flush()) {
        why = out.errorString();
        return false;
    }
    return true;
}

bool SeedFolder(const QStringList& roots, bool prebuilt, QString* error, QString* failedFile);
}  // namespace

bool SeedDataFolder(QString* error, QString* failedFile) {
    return SeedFolder(ProgramSourceRoots(), true, error, failedFile);
}

bool SeedDataFolderFrom(const QStringList& roots, QString* error, QString* failedFile) {
    return SeedFolder(roots, false, error, failedFile);
}

namespace {
// The databases the data build made come from the same shipped sources; where the
// program carries them (prebuilt), a copy replaces building them row by row.
//
// Two instances started together on an empty folder both seed it: each builds
// under temporary names of its own (SaveFile's, noted), and a file is put in place
// only where none stands yet. The instance that comes second finds the first's
// file there, drops its own copy and goes on with that one; neither ever replaces
// or removes a file the other placed.
bool SeedFolder(const QStringList& roots, bool prebuilt, QString* error, QString* failedFile) {
    const QString user = UserDbPath();
    const QString ref = ReferenceDbPath();
    QDir().mkpath(QFileInfo(user).absolutePath());
    // Both missing files are built before either is put in place, so a failure
    // leaves the folder as it was and the next start seeds it whole.
    struct Target {
        Db which;
        QString path;
        std::unique_ptr<platform::SaveFile> file;
    };
    std::vector<Target> missing;
    if (!QFileInfo::exists(user)) missing.push_back({Db::User, user, nullptr});
    if (!QFileInfo::exists(ref)) missing.push_back({Db::Reference, ref, nullptr});
    QString why;
    QString failed;
    bool ok = true;
    for (Target& t : missing) {
        t.file = std::make_unique<platform::SaveFile>(t.path);
        failed = t.path;
        if (!t.file->open()) {
            why = t.file->errorString();
            ok = false;
            break;
        }
        const QString copy = PrebuiltDatabasePath(t.which);
        const bool done = prebuilt && QFile::exists(copy) ? CopyPrebuilt(copy, t.file->device(), why)
                                                          : WriteDatabase(t.which, t.file->writerPath(), roots, why);
        if (!done) {
            ok = false;
            break;
        }
    }
    QStringList placed;
    for (Target& t : missing) {
        if (!ok) break;
        failed = t.path;
        bool taken = false;
        if (t.file->commit(platform::Placing::OnlyNew, &taken)) placed << t.path;
        else if (!taken) {
            why = t.file->errorString();
            ok = false;
        }
    }
    if (!ok) {
        for (const QString& path : placed) QFile::remove(path);
        for (Target& t : missing)
            if (t.file) t.file->cancel();
        if (failedFile) *failedFile = failed;
        return SetError(error, why);
    }
    return true;
}
}  // namespace

bool CreateFixtureDatabases(const QString& folder, QString* error, const QString& texts) {
    if (!QDir().mkpath(folder)) return SetError(error, QStringLiteral("cannot create ") + folder);
    const QDir dir(folder);
    const QStringList roots = {ShippedSourceRoot(), texts, FixtureSourceRoot()};
    if (!BuildDatabase(Db::User, dir.filePath(QLatin1String(kUserDbFile)), roots, error)) return false;
    if (!BuildDatabase(Db::Reference, dir.filePath(QLatin1String(kReferenceDbFile)), roots, error)) return false;
    SetUserDbPath(dir.filePath(QLatin1String(kUserDbFile)));
    return true;
}

bool OpenFixtureDatabases(const QString& folder, QString* error, const QString& texts) {
    CloseDBs();
    if (!CreateFixtureDatabases(folder, error, texts)) return false;
    if (!OpenUserDB(error) || !OpenRefDB(error)) return false;
    UpgradeSchema();
    return true;
}

}  // namespace store
