#include "referencecontent.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "allornone.h"
#include "database.h"
#include "seed.h"

namespace store {

namespace {
// The texts an earlier build shipped in place of the meanings: their codes, type
// and the SHA-256 of the text in UTF-8 (the texts themselves are no longer
// shipped). A row still exactly so is nobody's edit and takes the shipped row of
// its cid.
struct Placeholder {
    bool english;   // PlanetaryPicture, else Formula
    int cid, code1, code2, code3, type;
    const char* sha256;
};
constexpr Placeholder kPlaceholders[] = {
    {false, 1, 4, 4, 0, 1, "80182b5f2f5165230ea4c5373576a6473245a9b8b9dd0ea5e4380cd7e8628c06"},
    {false, 2, 4, 0, 0, 1, "de3b9e18c9242f20d10394aa3dd1aef9fdb8dc9b7c3ceefc8e125f54f0ee56aa"},
    {false, 3, 5, 5, 0, 1, "6bd95cdf47699d7560203e7f1ec0d6c81081570d615c6cd3ab1f8858eedb9927"},
    {false, 4, 0, 5, 0, 1, "0a1d438c5078842e48d9ac85e6d3b654074401c1b781408e115d8e8e007e68ed"},
    {false, 5, 4, 5, 0, 1, "6d82f41968e0664d2a92cb28e65c6355bc1e835ad2003f68a844d32eac650704"},
    {false, 6, 4, 5, 1, 1, "a8de7bfb39efed967247702363ee72a07451f62157b56a0c24049020bf368b8f"},
    {false, 7, 4, 5, 10, 1, "e989d5e081ed50f98849cd6fddf6a90773e116489793d70d47520f25caee4e44"},
    {false, 8, 1, 1, 5, 1, "d904a3b4cf07677cd81c701641a0fa3d64ec8065f57d036e66be5fbc1122701b"},
    {false, 9, 1, 4, 5, 1, "f8ac27c4c810ae51451cc7a5b8675542d524d1437367c0211a0c1e9e2ec0a82f"},
    {false, 10, 10, 11, 0, 1, "14271267f37d9f335ac25a78bd60f21f080943b05408ae011425cc78e70ea0b4"},
    {false, 11, 4, 32, 1, 2, "a9c3af7c7fca98ad873666910c9fd371f6e470936f98993a98896d774755dab4"},
    {false, 12, 5, 38, 0, 3, "0d84a3e9ec2b3f25aeadfe322c836f39af05df3d7b4c078ad09559803c0ef1b1"},
    {false, 13, 35, 0, 0, 4, "c5c585253b77ffdd38c32e8279a4366fdfda8a0a6ecccb0afa8d17ee14d00bd3"},
    {false, 14, 9, 10, 3, 1, "1d14ac815f32d221b289737d247747d70b26e20d9421b6c00a3da5bbbe16d7ae"},
    {true, 5, 4, 5, 0, 1, "e7b945010567b35dc6485f1b6f689e99d091e054f2cd396242b0fc35843cad8e"},
    {true, 6, 4, 5, 1, 1, "d14e4417f321b8b25ecd04f1a52910e98a5efc73af15d672647c667488d882fb"},
};

struct Row {
    int cid = 0, code1 = 0, code2 = 0, code3 = 0, type = 1;
    QString mean;
};

struct TableText {
    bool english;
    QString table;       // Formula, PlanetaryPicture
    QString typeColumn;  // Type, type
};

bool IsPlaceholder(bool english, const Row& r) {
    for (const Placeholder& p : kPlaceholders) {
        if (p.english != english || p.cid != r.cid) continue;
        return p.code1 == r.code1 && p.code2 == r.code2 && p.code3 == r.code3 && p.type == r.type &&
               QCryptographicHash::hash(r.mean.toUtf8(), QCryptographicHash::Sha256).toHex() == p.sha256;
    }
    return false;
}

bool ReadShipped(const QString& root, const TableText& t, QList<Row>& out, QString& why) {
    TableSource src;
    if (!ReadTableSource(root + QStringLiteral("/reference/") + t.table + QStringLiteral(".tsv"), src, &why))
        return false;
    const QStringList names = {QStringLiteral("cid"), QStringLiteral("code1"), QStringLiteral("code2"),
                               QStringLiteral("code3"), QStringLiteral("Mean"), t.typeColumn};
    QList<qsizetype> at;
    for (const QString& n : names) {
        at << src.columns.indexOf(n);
        if (at.last() < 0) {
            why = t.table + QStringLiteral(": the shipped source lacks ") + n;
            return false;
        }
    }
    for (const QStringList& f : src.rows)
        out.append({f.at(at[0]).toInt(), f.at(at[1]).toInt(), f.at(at[2]).toInt(), f.at(at[3]).toInt(),
                    f.at(at[5]).toInt(), f.at(at[4])});
    return true;
}

bool ReadPresent(const TableText& t, QHash<int, Row>& out, QString& why) {
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT cid, code1, code2, code3, Mean, %1 FROM %2")
                                          .arg(t.typeColumn, t.table));
    if (!q.isActive()) {
        why = t.table + QStringLiteral(" cannot be read: ") + q.lastError().text();
        return false;
    }
    while (q.next()) {
        const Row r{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(5).toInt(), q.value(4).toString()};
        out.insert(r.cid, r);
    }
    return true;
}

struct Change {
    const TableText* table;
    bool insert;   // else the placeholder is replaced
    Row row;
};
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

    static const TableText kTables[] = {
        {false, QStringLiteral("Formula"), QStringLiteral("Type")},
        {true, QStringLiteral("PlanetaryPicture"), QStringLiteral("type")},
    };
    QList<Change> changes;
    QString why;
    for (const TableText& t : kTables) {
        QList<Row> shipped;
        QHash<int, Row> have;
        if (!ReadShipped(root, t, shipped, why) || !ReadPresent(t, have, why)) return fail(why);
        for (const Row& s : shipped) {
            const auto it = have.constFind(s.cid);
            if (it == have.cend()) changes.append({&t, true, s});
            else if (IsPlaceholder(t.english, *it)) changes.append({&t, false, s});
        }
    }

    QSqlError failure;
    const bool ok = RunAllOrNone(Db::Reference, [&] {
        QSqlDatabase db = Connection(Db::Reference);
        for (const TableText& t : kTables) {
            QSqlQuery insert(db), replace(db);
            const QString columns = QStringLiteral("cid, code1, code2, code3, Mean, ") + t.typeColumn;
            if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?)").arg(t.table, columns)) ||
                !replace.prepare(QStringLiteral("UPDATE %1 SET cid = ?, code1 = ?, code2 = ?, code3 = ?, Mean = ?, "
                                                "%2 = ? WHERE cid = ?")
                                     .arg(t.table, t.typeColumn))) {
                failure = insert.lastError().isValid() ? insert.lastError() : replace.lastError();
                return false;
            }
            for (const Change& c : changes) {
                if (c.table != &t) continue;
                QSqlQuery& q = c.insert ? insert : replace;
                const Row& r = c.row;
                for (const QVariant& v : {QVariant(r.cid), QVariant(r.code1), QVariant(r.code2), QVariant(r.code3),
                                          QVariant(r.mean), QVariant(r.type)})
                    q.addBindValue(v);
                if (!c.insert) q.addBindValue(r.cid);
                if (!q.exec()) {
                    failure = q.lastError();
                    return false;
                }
            }
        }
        // The release goes with the rows: a pass that fails is tried again whole.
        QSqlQuery mark(db);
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
    return int(changes.size());
}

}  // namespace store
