#include "referencecontent.h"
#include "platform/failuretext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "allornone.h"
#include "database.h"
#include "meanings.h"
#include "seed.h"

namespace store {

namespace {
// The tables whose rows are found by one number.
enum Keyed { kFormula, kEnglish, kSymbols, kKeyedCount };

struct KeyedTable {
    const char* table;
    const char* key;           // cid, SID
    std::array<const char*, 4> codes;  // the further whole-number columns (nullptr: none)
    const char* text;          // Mean, DETAIL
    bool optional;             // a root may lack it: the table is then left as it is
};
constexpr KeyedTable kKeyedTables[kKeyedCount] = {
    {"Formula", "cid", {"code1", "code2", "code3", "Type"}, "Mean", false},
    {"PlanetaryPicture", "cid", {"code1", "code2", "code3", "type"}, "Mean", false},
    {"SabianSymbols", "SID", {nullptr, nullptr, nullptr, nullptr}, "DETAIL", true},
};

int CodeCount(const KeyedTable& t) {
    return int(std::count_if(t.codes.begin(), t.codes.end(), [](const char* c) { return c != nullptr; }));
}

// The texts an earlier build shipped in place of the meanings, the special formulas
// and the degree images: their key, codes and the SHA-256 of the text in UTF-8 (the
// texts themselves are no longer shipped). A row still exactly so is nobody's edit
// and takes the shipped row of its key.
struct EarlierRow {
    Keyed table;
    int key;
    std::array<int, 4> codes;
    const char* sha256;
};
constexpr EarlierRow kEarlierRows[] = {
    {kFormula, 1, {4, 4, 0, 1}, "80182b5f2f5165230ea4c5373576a6473245a9b8b9dd0ea5e4380cd7e8628c06"},
    {kFormula, 2, {4, 0, 0, 1}, "de3b9e18c9242f20d10394aa3dd1aef9fdb8dc9b7c3ceefc8e125f54f0ee56aa"},
    {kFormula, 3, {5, 5, 0, 1}, "6bd95cdf47699d7560203e7f1ec0d6c81081570d615c6cd3ab1f8858eedb9927"},
    {kFormula, 4, {0, 5, 0, 1}, "0a1d438c5078842e48d9ac85e6d3b654074401c1b781408e115d8e8e007e68ed"},
    {kFormula, 5, {4, 5, 0, 1}, "6d82f41968e0664d2a92cb28e65c6355bc1e835ad2003f68a844d32eac650704"},
    {kFormula, 6, {4, 5, 1, 1}, "a8de7bfb39efed967247702363ee72a07451f62157b56a0c24049020bf368b8f"},
    {kFormula, 7, {4, 5, 10, 1}, "e989d5e081ed50f98849cd6fddf6a90773e116489793d70d47520f25caee4e44"},
    {kFormula, 8, {1, 1, 5, 1}, "d904a3b4cf07677cd81c701641a0fa3d64ec8065f57d036e66be5fbc1122701b"},
    {kFormula, 9, {1, 4, 5, 1}, "f8ac27c4c810ae51451cc7a5b8675542d524d1437367c0211a0c1e9e2ec0a82f"},
    {kFormula, 10, {10, 11, 0, 1}, "14271267f37d9f335ac25a78bd60f21f080943b05408ae011425cc78e70ea0b4"},
    {kFormula, 11, {4, 32, 1, 2}, "a9c3af7c7fca98ad873666910c9fd371f6e470936f98993a98896d774755dab4"},
    {kFormula, 12, {5, 38, 0, 3}, "0d84a3e9ec2b3f25aeadfe322c836f39af05df3d7b4c078ad09559803c0ef1b1"},
    {kFormula, 13, {35, 0, 0, 4}, "c5c585253b77ffdd38c32e8279a4366fdfda8a0a6ecccb0afa8d17ee14d00bd3"},
    {kFormula, 14, {9, 10, 3, 1}, "1d14ac815f32d221b289737d247747d70b26e20d9421b6c00a3da5bbbe16d7ae"},
    {kEnglish, 5, {4, 5, 0, 1}, "e7b945010567b35dc6485f1b6f689e99d091e054f2cd396242b0fc35843cad8e"},
    {kEnglish, 6, {4, 5, 1, 1}, "d14e4417f321b8b25ecd04f1a52910e98a5efc73af15d672647c667488d882fb"},
    {kSymbols, 1, {}, "d2fde56a94805a226de8987bf808e7e44995f345374941aa978848a05dd77a97"},
    {kSymbols, 2, {}, "9a7b42d99329659067c229f27d31b5d48738d7b9811fc3ffa2a5530b188ec35e"},
    {kSymbols, 91, {}, "c9e8edc2edec0dde9c7e0c642514744f58f3118dc9bb58840cd48262b191b342"},
    {kSymbols, 360, {}, "c92186d7ff4b6e6f17b319ca5dc9c8d6702d704e437455483bc12b51616fd14f"},
};
// The special formulas an earlier build shipped: the codes as stored and the digest.
struct EarlierSpecial {
    std::array<int, 4> codes;
    const char* sha256;
};
constexpr EarlierSpecial kEarlierSpecials[] = {
    {{4, 3, 2, 1}, "01344968faefb048abbcaf7afac70a2671d972f0f7ee60d506dd542e9e1792d6"},
    {{6, 5, 7, 8}, "9ea7b38e5e492d01fc29a15f75f06be995785b157a055b5dcaf13f416baffbb9"},
    {{9, 11, 10, 12}, "4c57f52ce525b06e981ddf6f8509996350a0c25bb1de36a7cfc7f8a909535b1c"},
};

QByteArray Digest(QByteArrayView utf8) { return QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex(); }

// A whole number of a source field; 0 for an empty or NULL field.
int ToInt(QByteArrayView field) {
    int v = 0;
    std::from_chars(field.data(), field.data() + field.size(), v);
    return v;
}

// The texts any earlier build shipped: the placeholders above, then those of the
// meanings' own earlier releases that the root lists (its earlier.tsv, written by
// the data build), so that each release only adds the digests of what it rewrote.
struct Earlier {
    QList<EarlierRow> rows;
    QList<EarlierSpecial> specials;
    QList<QByteArray> digests;   // owns the digests the rows and specials point to
};

bool ReadEarlier(const QString& root, Earlier& out, QString& why) {
    for (const EarlierRow& e : kEarlierRows) out.rows.append(e);
    for (const EarlierSpecial& e : kEarlierSpecials) out.specials.append(e);
    const QString path = root + QLatin1Char('/') + QLatin1String(kEarlierFile);
    if (!QFile::exists(path)) return true;
    TableSourceUtf8 src;
    if (!ReadTableSourceUtf8(path, src, &why)) return false;
    const QStringList names = {QStringLiteral("Tab"), QStringLiteral("Key"), QStringLiteral("code1"), QStringLiteral("code2"),
                               QStringLiteral("code3"), QStringLiteral("code4"), QStringLiteral("Digest")};
    QList<qsizetype> at;
    for (const QString& n : names) {
        at << src.columns.indexOf(n);
        if (at.last() < 0) {
            why = QStringLiteral("the earlier texts lack ") + n;
            return false;
        }
    }
    out.digests.reserve(src.rows.size());
    for (const QList<QByteArrayView>& f : src.rows) {
        const QByteArrayView tab = f.at(at[0]);
        std::array<int, 4> codes{};
        for (int i = 0; i < 4; ++i) codes[size_t(i)] = ToInt(f.at(at[i + 2]));
        out.digests.append(f.at(at[6]).toByteArray());
        const char* digest = out.digests.last().constData();
        if (tab == "Special") {
            out.specials.append({codes, digest});
            continue;
        }
        Keyed t = kKeyedCount;
        for (int k = 0; k < kKeyedCount; ++k)
            if (tab == kKeyedTables[k].table) t = Keyed(k);
        if (t == kKeyedCount) {
            why = QStringLiteral("the earlier texts name no table of texts: ") + QString::fromUtf8(tab);
            return false;
        }
        out.rows.append({t, ToInt(f.at(at[1])), codes, digest});
    }
    return true;
}

// A row of a keyed table; the text is UTF-8, a view into the source read.
struct Row {
    int key = 0;
    std::array<int, 4> codes{};
    QByteArrayView text;
};

struct SpecialRow {
    std::array<int, 4> codes{};
    QByteArray text;   // UTF-8
    qint64 rowid = 0;
};

bool IsEarlier(const SpecialRow& r, const QList<EarlierSpecial>& earlier) {
    for (const EarlierSpecial& e : earlier)
        if (e.codes == r.codes && Digest(r.text) == e.sha256) return true;
    return false;
}

// The two pairs of a special formula whatever their order: each pair's lower code
// first, the lower pair first. Two rows have the same pairs exactly when one is
// among the eight orders LookupSpecialMeaning reads for the other.
std::array<int, 4> PairsOf(const std::array<int, 4>& c) {
    std::array<int, 2> p{std::min(c[0], c[1]), std::max(c[0], c[1])};
    std::array<int, 2> q{std::min(c[2], c[3]), std::max(c[2], c[3])};
    if (q < p) std::swap(p, q);
    return {p[0], p[1], q[0], q[1]};
}

// A prepared statement on the reference connection's own SQLite handle: thousands
// of rows go in at start, and their texts stay UTF-8 from the source to the file.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : db_(db) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st_, nullptr) != SQLITE_OK) st_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return st_ != nullptr; }
    Statement& bind(qint64 v) {
        sqlite3_bind_int64(st_, ++bound_, v);
        return *this;
    }
    // The text must outlive the run; a null view binds NULL.
    Statement& bind(QByteArrayView utf8) {
        if (utf8.isNull()) sqlite3_bind_null(st_, ++bound_);
        else sqlite3_bind_text(st_, ++bound_, utf8.data(), int(utf8.size()), SQLITE_STATIC);
        return *this;
    }
    // The next row of a query: false at the end or on an error (failed() tells).
    bool next() {
        const int rc = sqlite3_step(st_);
        failed_ = rc != SQLITE_ROW && rc != SQLITE_DONE;
        return rc == SQLITE_ROW;
    }
    bool failed() const { return failed_; }
    // Runs a bound write once, then takes the values of the next.
    bool run() {
        next();
        reset();
        return !failed_;
    }
    void reset() {
        sqlite3_reset(st_);
        bound_ = 0;
    }
    int integer(int column) const { return sqlite3_column_int(st_, column); }
    qint64 integer64(int column) const { return sqlite3_column_int64(st_, column); }
    QByteArray text(int column) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, column));
        return QByteArray(p, sqlite3_column_bytes(st_, column));
    }
    QSqlError error() const {
        return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db_)), QSqlError::StatementError,
                         QString::number(sqlite3_extended_errcode(db_)));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    int bound_ = 0;
    bool failed_ = false;
};

QStringList Names(const KeyedTable& t) {
    QStringList names{QLatin1String(t.key)};
    for (int i = 0; i < CodeCount(t); ++i) names << QLatin1String(t.codes[size_t(i)]);
    names << QLatin1String(t.text);
    return names;
}

const QStringList kSpecialNames = {QStringLiteral("CODE1"), QStringLiteral("CODE2"), QStringLiteral("CODE3"),
                                   QStringLiteral("CODE4"), QStringLiteral("Mean")};

// A source of the root, and where its columns `names` stand in it; false (with the
// reason) when it cannot be read or lacks one. *shipped false when an optional
// table is not in the root.
bool ReadSource(const QString& root, const char* table, bool optional, const QStringList& names,
                TableSourceUtf8& src, QList<qsizetype>& at, bool& shipped, QString& why) {
    const QString path = root + QStringLiteral("/reference/") + QLatin1String(table) + QStringLiteral(".tsv");
    shipped = !optional || QFile::exists(path);
    if (!shipped) return true;
    if (!ReadTableSourceUtf8(path, src, &why)) return false;
    for (const QString& n : names) {
        at << src.columns.indexOf(n);
        if (at.last() < 0) {
            why = src.table + QStringLiteral(": the shipped source lacks ") + n;
            return false;
        }
    }
    return true;
}

// What one pass writes.
struct Plan {
    QList<Row> insert[kKeyedCount], replace[kKeyedCount];
    QList<SpecialRow> insertSpecial, replaceSpecial;   // replaceSpecial: over the row of its rowid
    QList<qint64> removeSpecial;
    int size() const {
        int n = int(insertSpecial.size() + replaceSpecial.size() + removeSpecial.size());
        for (int t = 0; t < kKeyedCount; ++t) n += int(insert[t].size() + replace[t].size());
        return n;
    }
};

// A keyed table: shipped rows whose key the file lacks are added; a row still as an
// earlier build shipped it (key, codes and the digest of its text) takes the
// shipped row.
bool PlanKeyed(sqlite3* db, Keyed t, const TableSourceUtf8& src, const QList<qsizetype>& at,
               const QList<EarlierRow>& earlierRows, Plan& plan, QSqlError& failure) {
    const KeyedTable& k = kKeyedTables[t];
    const int n = CodeCount(k);
    QSet<int> have;
    Statement keys(db, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(k.key), QLatin1String(k.table)));
    if (!keys.ok()) return failure = keys.error(), false;
    while (keys.next()) have.insert(keys.integer(0));
    if (keys.failed()) return failure = keys.error(), false;

    QSet<int> earlier;
    Statement one(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(Names(k).mid(1).join(QStringLiteral(", ")), QLatin1String(k.table),
                               QLatin1String(k.key)));
    if (!one.ok()) return failure = one.error(), false;
    for (const EarlierRow& e : earlierRows) {
        if (e.table != t || !have.contains(e.key) || earlier.contains(e.key)) continue;
        bool same = one.bind(e.key).next();
        if (one.failed()) return failure = one.error(), false;
        for (int i = 0; i < n && same; ++i) same = one.integer(i) == e.codes[size_t(i)];
        if (same && Digest(one.text(n)) == e.sha256) earlier.insert(e.key);
        one.reset();
    }
    for (const QList<QByteArrayView>& f : src.rows) {
        Row r;
        r.key = ToInt(f.at(at[0]));
        for (int i = 0; i < n; ++i) r.codes[size_t(i)] = ToInt(f.at(at[i + 1]));
        r.text = f.at(at[n + 1]);
        if (!have.contains(r.key)) plan.insert[t].append(r);
        else if (earlier.contains(r.key)) plan.replace[t].append(r);
    }
    return true;
}

// The special formulas by their two pairs. For the pairs of a shipped row: without
// a row the shipped one is added; rows of an earlier build take the shipped row,
// unless the user has a row of the same pairs, which then alone stays (and is the
// one the lookups read). Rows of an earlier build whose pairs are not shipped go.
bool PlanSpecials(sqlite3* db, const TableSourceUtf8& src, const QList<qsizetype>& at,
                  const QList<EarlierSpecial>& earlierSpecials, Plan& plan, QSqlError& failure) {
    QMap<std::array<int, 4>, SpecialRow> byPairs;
    for (const QList<QByteArrayView>& f : src.rows) {
        SpecialRow s;
        for (int i = 0; i < 4; ++i) s.codes[size_t(i)] = ToInt(f.at(at[i]));
        const QByteArrayView text = f.at(at[4]);
        if (!text.isNull()) s.text = QByteArray::fromRawData(text.data(), text.size());
        byPairs.insert(PairsOf(s.codes), s);
    }
    QMap<std::array<int, 4>, QList<SpecialRow>> have;   // in rowid order
    Statement present(db, QStringLiteral("SELECT CODE1, CODE2, CODE3, CODE4, Mean, rowid FROM Special ORDER BY rowid"));
    if (!present.ok()) return failure = present.error(), false;
    while (present.next()) {
        SpecialRow r;
        for (int i = 0; i < 4; ++i) r.codes[size_t(i)] = present.integer(i);
        r.text = present.text(4);
        r.rowid = present.integer64(5);
        have[PairsOf(r.codes)].append(r);
    }
    if (present.failed()) return failure = present.error(), false;

    for (auto it = have.cbegin(); it != have.cend(); ++it) {
        QList<qint64> earlier;
        bool users = false;
        for (const SpecialRow& r : it.value()) {
            if (IsEarlier(r, earlierSpecials)) earlier.append(r.rowid);
            else users = true;
        }
        const auto s = byPairs.constFind(it.key());
        for (qsizetype i = 0; i < earlier.size(); ++i) {
            if (i == 0 && !users && s != byPairs.cend()) {
                SpecialRow r = *s;
                r.rowid = earlier[i];
                plan.replaceSpecial.append(r);
            } else {
                plan.removeSpecial.append(earlier[i]);
            }
        }
    }
    for (auto s = byPairs.cbegin(); s != byPairs.cend(); ++s)
        if (!have.contains(s.key())) plan.insertSpecial.append(*s);
    return true;
}

// Writes the plan (inside the caller's transaction).
bool Write(sqlite3* db, const Plan& plan, QSqlError& failure) {
    const auto fail = [&](const Statement& st) {
        failure = st.error();
        return false;
    };
    for (int t = 0; t < kKeyedCount; ++t) {
        if (plan.insert[t].isEmpty() && plan.replace[t].isEmpty()) continue;
        const KeyedTable& k = kKeyedTables[t];
        const int n = CodeCount(k);
        Statement insert(db, RowWriteSql(QLatin1String(k.table), Names(k), QString(), false));
        Statement replace(db, RowWriteSql(QLatin1String(k.table), Names(k), QLatin1String(k.key), true));
        if (!insert.ok()) return fail(insert);
        if (!replace.ok()) return fail(replace);
        const auto bind = [n](Statement& st, const Row& r) -> Statement& {
            st.bind(r.key);
            for (int i = 0; i < n; ++i) st.bind(r.codes[size_t(i)]);
            return st.bind(r.text);
        };
        for (const Row& r : plan.insert[t])
            if (!bind(insert, r).run()) return fail(insert);
        for (const Row& r : plan.replace[t])
            if (!bind(replace, r).bind(r.key).run()) return fail(replace);
    }
    if (plan.insertSpecial.isEmpty() && plan.replaceSpecial.isEmpty() && plan.removeSpecial.isEmpty()) return true;
    Statement insert(db, RowWriteSql(QStringLiteral("Special"), kSpecialNames, QString(), false));
    Statement replace(db, RowWriteSql(QStringLiteral("Special"), kSpecialNames, QStringLiteral("rowid"), true));
    Statement remove(db, QStringLiteral("DELETE FROM Special WHERE rowid = ?"));
    for (const Statement* st : {&insert, &replace, &remove})
        if (!st->ok()) return fail(*st);
    const auto bind = [](Statement& st, const SpecialRow& r) -> Statement& {
        for (int c : r.codes) st.bind(c);
        return st.bind(QByteArrayView(r.text));
    };
    for (const SpecialRow& r : plan.replaceSpecial)
        if (!bind(replace, r).bind(r.rowid).run()) return fail(replace);
    for (qint64 rowid : plan.removeSpecial)
        if (!remove.bind(rowid).run()) return fail(remove);
    for (const SpecialRow& r : plan.insertSpecial)
        if (!bind(insert, r).run()) return fail(insert);
    return true;
}
}  // namespace

int ReferenceContentRelease() {
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("PRAGMA user_version"));
    if (!q.next()) return -1;
    return q.value(0).toInt();
}

int UpgradeReferenceContent(QString* error) { return UpgradeReferenceContentFrom(MeaningsSourceRoot(), error); }

int UpgradeReferenceContentFrom(const QString& root, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return -1;
    };
    const int release = SourceRelease(root);
    const int present = ReferenceContentRelease();
    if (present < 0) return fail(QStringLiteral("อ่านรุ่นของคำแปลในฐานข้อมูลอ้างอิงไม่ได้"));
    if (release == 0 || present >= release) return 0;

    auto* db = static_cast<sqlite3*>(SqliteHandle(Connection(Db::Reference)));
    if (!db) return fail(QStringLiteral("the reference database is not open"));
    // The sources stay until the rows are written: the plan's texts point into them.
    TableSourceUtf8 sources[kKeyedCount + 1];
    QList<qsizetype> at[kKeyedCount + 1];
    bool shipped[kKeyedCount + 1] = {};
    QString why;
    for (int t = 0; t < kKeyedCount; ++t) {
        const KeyedTable& k = kKeyedTables[t];
        if (!ReadSource(root, k.table, k.optional, Names(k), sources[t], at[t], shipped[t], why)) return fail(why);
    }
    if (!ReadSource(root, "Special", true, kSpecialNames, sources[kKeyedCount], at[kKeyedCount],
                    shipped[kKeyedCount], why))
        return fail(why);
    Earlier earlier;
    if (!ReadEarlier(root, earlier, why)) return fail(why);

    // The new rows' pages stay in memory until the commit: a page cache smaller than
    // them would spill them into the file part-way, syncing the journal each time.
    // The connection's own size comes back after the pass.
    int cacheSize = 0;
    {
        Statement size(db, QStringLiteral("PRAGMA cache_size"));
        if (size.ok() && size.next()) cacheSize = size.integer(0);
    }
    if (cacheSize != 0) sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    // The pass reads what it plans from inside its own transaction: the file is
    // locked once for the reads and the writes, instead of once for every statement.
    Plan plan;
    QSqlError failure;
    QString unread;   // the table whose rows could not be read
    const bool ok = RunAllOrNone(Db::Reference, [&] {
        for (int t = 0; t < kKeyedCount; ++t) {
            if (shipped[t] && !PlanKeyed(db, Keyed(t), sources[t], at[t], earlier.rows, plan, failure)) {
                unread = QLatin1String(kKeyedTables[t].table);
                return false;
            }
        }
        if (shipped[kKeyedCount] &&
            !PlanSpecials(db, sources[kKeyedCount], at[kKeyedCount], earlier.specials, plan, failure)) {
            unread = QStringLiteral("Special");
            return false;
        }
        if (!Write(db, plan, failure)) return false;
        // The release goes with the rows: a pass that fails is tried again whole.
        QSqlQuery mark(Connection(Db::Reference));
        if (!mark.exec(QStringLiteral("PRAGMA user_version = %1").arg(release))) {
            failure = mark.lastError();
            return false;
        }
        return true;
    });
    if (cacheSize != 0)
        sqlite3_exec(db, QByteArray("PRAGMA cache_size = " + QByteArray::number(cacheSize)).constData(), nullptr,
                     nullptr, nullptr);
    if (!ok && !unread.isEmpty()) {
        NoteWriteError(failure);
        return fail(QStringLiteral("อ่านตาราง ") + unread + QStringLiteral(" ไม่ได้: ") + WriteFailureText());
    }
    if (!ok) {
        if (failure.isValid()) NoteWriteError(failure);
        return fail(WriteFailureText());
    }
    return plan.size();
}

QString ContentUpgradeFailureMessage(const QString& path, const QString& reason) {
    QString text = QStringLiteral("ปรับปรุงคำแปลชุดใหม่ลงฐานข้อมูลอ้างอิงไม่สำเร็จ โปรแกรมจึงยังใช้คำแปลชุดเดิม") +
                   QStringLiteral("\r\n") + platform::FileLine(path);
    if (!reason.isEmpty()) text += QStringLiteral("\r\nสาเหตุ: ") + platform::ReasonText(reason);
    return text + QStringLiteral("\r\nโปรแกรมจะลองปรับปรุงอีกครั้งเมื่อเปิดโปรแกรมครั้งถัดไป");
}

}  // namespace store
