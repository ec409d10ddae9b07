#include "referencecontent.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <array>

#include "allornone.h"
#include "database.h"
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

QByteArray Digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

struct Row {
    int key = 0;
    std::array<int, 4> codes{};
    QString text;
};

struct SpecialRow {
    std::array<int, 4> codes{};
    QString text;
    qint64 rowid = 0;
};

bool IsEarlier(Keyed table, const Row& r) {
    const int n = CodeCount(kKeyedTables[table]);
    for (const EarlierRow& e : kEarlierRows) {
        if (e.table != table || e.key != r.key) continue;
        return std::equal(e.codes.begin(), e.codes.begin() + n, r.codes.begin()) && Digest(r.text) == e.sha256;
    }
    return false;
}

bool IsEarlier(const SpecialRow& r) {
    for (const EarlierSpecial& e : kEarlierSpecials)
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

QString Path(const QString& root, const char* table) {
    return root + QStringLiteral("/reference/") + QLatin1String(table) + QStringLiteral(".tsv");
}

// The columns `names` of a source, in that order; false (with the reason) when one
// is missing.
bool Columns(const TableSource& src, const QStringList& names, QList<qsizetype>& at, QString& why) {
    for (const QString& n : names) {
        at << src.columns.indexOf(n);
        if (at.last() < 0) {
            why = src.table + QStringLiteral(": the shipped source lacks ") + n;
            return false;
        }
    }
    return true;
}

QStringList Names(const KeyedTable& t) {
    QStringList names{QLatin1String(t.key)};
    for (int i = 0; i < CodeCount(t); ++i) names << QLatin1String(t.codes[size_t(i)]);
    names << QLatin1String(t.text);
    return names;
}

// A table of the root: false with the reason when it cannot be read; *shipped false
// when an optional table is not in the root.
bool ReadShipped(const QString& root, const KeyedTable& t, QList<Row>& out, bool& shipped, QString& why) {
    const QString path = Path(root, t.table);
    shipped = !t.optional || QFile::exists(path);
    if (!shipped) return true;
    TableSource src;
    QList<qsizetype> at;
    const QStringList names = Names(t);
    if (!ReadTableSource(path, src, &why) || !Columns(src, names, at, why)) return false;
    const int n = CodeCount(t);
    for (const QStringList& f : src.rows) {
        Row r;
        r.key = f.at(at[0]).toInt();
        for (int i = 0; i < n; ++i) r.codes[size_t(i)] = f.at(at[i + 1]).toInt();
        r.text = f.at(at[n + 1]);
        out.append(r);
    }
    return true;
}

bool ReadPresent(const KeyedTable& t, QHash<int, Row>& out, QString& why) {
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT %1 FROM %2")
                                          .arg(Names(t).join(QStringLiteral(", ")), QLatin1String(t.table)));
    if (!q.isActive()) {
        why = QLatin1String(t.table) + QStringLiteral(" cannot be read: ") + q.lastError().text();
        return false;
    }
    const int n = CodeCount(t);
    while (q.next()) {
        Row r;
        r.key = q.value(0).toInt();
        for (int i = 0; i < n; ++i) r.codes[size_t(i)] = q.value(i + 1).toInt();
        r.text = q.value(n + 1).toString();
        out.insert(r.key, r);
    }
    return true;
}

const QStringList kSpecialNames = {QStringLiteral("CODE1"), QStringLiteral("CODE2"), QStringLiteral("CODE3"),
                                   QStringLiteral("CODE4"), QStringLiteral("Mean")};

bool ReadShippedSpecials(const QString& root, QList<SpecialRow>& out, bool& shipped, QString& why) {
    const QString path = Path(root, "Special");
    shipped = QFile::exists(path);
    if (!shipped) return true;
    TableSource src;
    QList<qsizetype> at;
    if (!ReadTableSource(path, src, &why) || !Columns(src, kSpecialNames, at, why)) return false;
    for (const QStringList& f : src.rows) {
        SpecialRow r;
        for (int i = 0; i < 4; ++i) r.codes[size_t(i)] = f.at(at[i]).toInt();
        r.text = f.at(at[4]);
        out.append(r);
    }
    return true;
}

bool ReadPresentSpecials(QList<SpecialRow>& out, QString& why) {
    QSqlQuery q = Exec(Db::Reference,
                       QStringLiteral("SELECT CODE1, CODE2, CODE3, CODE4, Mean, rowid FROM Special ORDER BY rowid"));
    if (!q.isActive()) {
        why = QStringLiteral("Special cannot be read: ") + q.lastError().text();
        return false;
    }
    while (q.next()) {
        SpecialRow r;
        for (int i = 0; i < 4; ++i) r.codes[size_t(i)] = q.value(i).toInt();
        r.text = q.value(4).toString();
        r.rowid = q.value(5).toLongLong();
        out.append(r);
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

// The special formulas by their two pairs. For the pairs of a shipped row: without
// a row the shipped one is added; rows of an earlier build take the shipped row,
// unless the user has a row of the same pairs, which then alone stays (and is the
// one the lookups read). Rows of an earlier build whose pairs are not shipped go.
void PlanSpecials(const QList<SpecialRow>& shipped, const QList<SpecialRow>& present, Plan& plan) {
    QMap<std::array<int, 4>, SpecialRow> byPairs;
    for (const SpecialRow& s : shipped) byPairs.insert(PairsOf(s.codes), s);
    QMap<std::array<int, 4>, QList<SpecialRow>> have;   // in rowid order
    for (const SpecialRow& r : present) have[PairsOf(r.codes)].append(r);
    for (auto it = have.cbegin(); it != have.cend(); ++it) {
        QList<SpecialRow> earlier;
        bool users = false;
        for (const SpecialRow& r : it.value()) {
            if (IsEarlier(r)) earlier.append(r);
            else users = true;
        }
        const auto s = byPairs.constFind(it.key());
        for (qsizetype i = 0; i < earlier.size(); ++i) {
            if (i == 0 && !users && s != byPairs.cend()) {
                SpecialRow r = *s;
                r.rowid = earlier[i].rowid;
                plan.replaceSpecial.append(r);
            } else {
                plan.removeSpecial.append(earlier[i].rowid);
            }
        }
    }
    for (const SpecialRow& s : shipped)
        if (!have.contains(PairsOf(s.codes))) plan.insertSpecial.append(s);
}

bool Run(QSqlQuery& q, const QVariantList& values, QSqlError& failure) {
    for (const QVariant& v : values) q.addBindValue(v);
    if (q.exec()) return true;
    failure = q.lastError();
    return false;
}

QVariantList Values(const KeyedTable& t, const Row& r) {
    QVariantList v{r.key};
    for (int i = 0; i < CodeCount(t); ++i) v << r.codes[size_t(i)];
    v << r.text;
    return v;
}

// Writes the plan on the open connection (inside the caller's transaction).
bool Write(const Plan& plan, QSqlError& failure) {
    QSqlDatabase db = Connection(Db::Reference);
    const auto prepare = [&](QSqlQuery& q, const QString& sql) {
        if (q.prepare(sql)) return true;
        failure = q.lastError();
        return false;
    };
    for (int t = 0; t < kKeyedCount; ++t) {
        if (plan.insert[t].isEmpty() && plan.replace[t].isEmpty()) continue;
        const KeyedTable& k = kKeyedTables[t];
        const QStringList names = Names(k);
        QSqlQuery insert(db), replace(db);
        if (!prepare(insert, RowWriteSql(QLatin1String(k.table), names, QString(), false)) ||
            !prepare(replace, RowWriteSql(QLatin1String(k.table), names, QLatin1String(k.key), true)))
            return false;
        for (const Row& r : plan.insert[t])
            if (!Run(insert, Values(k, r), failure)) return false;
        for (const Row& r : plan.replace[t])
            if (!Run(replace, Values(k, r) << r.key, failure)) return false;
    }
    QSqlQuery insert(db), replace(db), remove(db);
    if (!prepare(insert, RowWriteSql(QStringLiteral("Special"), kSpecialNames, QString(), false)) ||
        !prepare(replace, RowWriteSql(QStringLiteral("Special"), kSpecialNames, QStringLiteral("rowid"), true)) ||
        !prepare(remove, QStringLiteral("DELETE FROM Special WHERE rowid = ?")))
        return false;
    const auto values = [](const SpecialRow& r) {
        return QVariantList{r.codes[0], r.codes[1], r.codes[2], r.codes[3], r.text};
    };
    for (const SpecialRow& r : plan.replaceSpecial)
        if (!Run(replace, values(r) << r.rowid, failure)) return false;
    for (qint64 rowid : plan.removeSpecial)
        if (!Run(remove, {rowid}, failure)) return false;
    for (const SpecialRow& r : plan.insertSpecial)
        if (!Run(insert, values(r), failure)) return false;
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
    if (present < 0) return fail(QStringLiteral("the content release of the reference database cannot be read"));
    if (release == 0 || present >= release) return 0;

    Plan plan;
    QString why;
    for (int t = 0; t < kKeyedCount; ++t) {
        const KeyedTable& k = kKeyedTables[t];
        QList<Row> shipped;
        QHash<int, Row> have;
        bool inRoot = false;
        if (!ReadShipped(root, k, shipped, inRoot, why)) return fail(why);
        if (!inRoot) continue;
        if (!ReadPresent(k, have, why)) return fail(why);
        for (const Row& s : shipped) {
            const auto it = have.constFind(s.key);
            if (it == have.cend()) plan.insert[t].append(s);
            else if (IsEarlier(Keyed(t), *it)) plan.replace[t].append(s);
        }
    }
    QList<SpecialRow> shippedSpecials, presentSpecials;
    bool specialsInRoot = false;
    if (!ReadShippedSpecials(root, shippedSpecials, specialsInRoot, why)) return fail(why);
    if (specialsInRoot) {
        if (!ReadPresentSpecials(presentSpecials, why)) return fail(why);
        PlanSpecials(shippedSpecials, presentSpecials, plan);
    }

    QSqlError failure;
    const bool ok = RunAllOrNone(Db::Reference, [&] {
        if (!Write(plan, failure)) return false;
        // The release goes with the rows: a pass that fails is tried again whole.
        QSqlQuery mark(Connection(Db::Reference));
        if (!mark.exec(QStringLiteral("PRAGMA user_version = %1").arg(release))) {
            failure = mark.lastError();
            return false;
        }
        return true;
    });
    if (!ok) {
        if (failure.isValid()) NoteWriteError(failure);
        return fail(QStringLiteral("the shipped texts could not be written: ") +
                    (failure.isValid() ? failure.text() : LastRunSqlError().text()));
    }
    return plan.size();
}

}  // namespace store
