/*
 * Lists, saves, edits and deletes the rows of the Special table in the reference database. The two
 * lists add a condition to one shared SELECT and read the result through one helper. Saving
 * normalises the codes first and then treats the eight orders of the same two pairs as one
 * formula, while the edit and the delete match the four codes exactly as given. A failed statement
 * comes back as an empty list or false.
 */
#include "store/special.h"

#include "store/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace store {

namespace {

const QString kOrder = QStringLiteral(" ORDER BY code1,code2,code3,code4");

// Reads columns by position, so the SELECT must keep the four codes first and Mean fifth. A failed
// statement leaves the query inactive and gives an empty list, just as no match does.
QList<SpecialRow> Rows(const QString& sql, const QVariantList& values) {
    QList<SpecialRow> out;
    QSqlQuery q = Exec(Db::Reference, sql, values);
    while (q.isActive() && q.next()) {
        SpecialRow r;
        for (int k = 0; k < 4; ++k) r.codes[size_t(k)] = q.value(k).toInt();
        r.Mean = q.value(4).toString();
        out.append(r);
    }
    return out;
}

const QString kSelect = QStringLiteral("SELECT CODE1, CODE2, CODE3, CODE4, Mean FROM Special");
const QString kExact = QStringLiteral(" WHERE CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?");

QVariantList Values(const SpecialCodes& c) { return {c[0], c[1], c[2], c[3]}; }

// The rows of the same two pairs: the eight orders the meaning lookup reads.
const QString kSamePairs = QStringLiteral(
    " WHERE (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?) OR (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?)"
    " OR (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?) OR (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?)"
    " OR (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?) OR (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?)"
    " OR (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?) OR (CODE1=? AND CODE2=? AND CODE3=? AND CODE4=?)");
// Eight groups of four in the order of the placeholders in kSamePairs. Codes 1,2,3,4 bind 1234,
// 2134, 1243, 2143, 3412, 4312, 3421 and 4321.
QVariantList SamePairsValues(const SpecialCodes& c) {
    const auto [a, b, x, y] = c;
    return {a, b, x, y, b, a, x, y, a, b, y, x, b, a, y, x, x, y, a, b, y, x, a, b, x, y, b, a, y, x, b, a};
}

}  // namespace

int SpecialKind(const SpecialCodes& c) {
    // Tested before the equality below, since two zeros are equal too and would count as kind 1.
    if (c[2] == 0 && c[3] == 0) return 0;
    if (c[2] == c[3]) return 1;
    return 2;
}

SpecialCodes NormalizeSpecialCodes(SpecialCodes c) {
    // Must run before the next step, which would otherwise clear a lone third factor: 1,2,5,0
    // becomes 1,2,5,5, while 1,2,0,5 becomes 1,2,0,0.
    if (c[3] == 0) c[3] = c[2];
    if (c[2] == 0 || c[3] == 0) c[2] = c[3] = 0;
    return c;
}

QList<SpecialRow> ListSpecialByCodes(const SpecialCodes& chosen) {
    int count = 0, only = -1;
    for (int k = 0; k < 4; ++k)
        if (chosen[size_t(k)] != 0) {
            ++count;
            only = k;
        }
    const auto [a, b, c, d] = chosen;
    if (count == 0) return Rows(kSelect + kOrder, {});
    if (count == 1) {
        static const char* const columns[] = {"code1", "code2", "code3", "code4"};
        QStringList terms;
        QVariantList values;
        // Code 7 in the second choice gives "code2 = ? OR code3 = ? OR code4 = ?" with 7 bound
        // three times.
        for (int k = only; k < 4; ++k) {
            terms << QStringLiteral("%1 = ?").arg(QLatin1String(columns[k]));
            values << chosen[size_t(only)];
        }
        return Rows(kSelect + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR ")) + kOrder, values);
    }
    const QString eitherPair = QStringLiteral(
        " WHERE (code1 = ? AND code2 = ?) OR (code1 = ? AND code2 = ?) OR (code3 = ? AND code4 = ?) OR "
        "(code3 = ? AND code4 = ?)");
    if (count == 2 && a != 0 && b != 0) return Rows(kSelect + eitherPair + kOrder, {a, b, b, a, a, b, b, a});
    if (count == 2 && c != 0 && d != 0) return Rows(kSelect + eitherPair + kOrder, {c, d, d, c, c, d, d, c});
    // Zeros are compared as values here, not as wildcards: 1,0,3,0 finds only rows that store
    // those zeros.
    return Rows(kSelect + kExact + kOrder, Values(chosen));
}

QList<SpecialRow> ListSpecialByMeaning(const QString& word) {
    const QString w = word.trimmed();
    if (w.isEmpty()) return {};
    return Rows(kSelect + QStringLiteral(" WHERE Mean LIKE ? ESCAPE '\\'") + kOrder, {ContainsPattern(w)});
}

bool SpecialOfSamePairsExists(const SpecialCodes& codes) {
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT 1 FROM Special") + kSamePairs, SamePairsValues(codes));
    return q.isActive() && q.next();
}

bool SaveSpecial(const SpecialCodes& chosen, const QString& mean) {
    const SpecialCodes c = NormalizeSpecialCodes(chosen);
    // The first pair must be complete; otherwise nothing is written.
    if (c[0] == 0 || c[1] == 0) return false;
    if (SpecialOfSamePairsExists(c)) {
        // The meaning is bound first because SET stands before the WHERE placeholders.
        QVariantList values{mean};
        values << SamePairsValues(c);
        QSqlQuery q = Exec(Db::Reference, QStringLiteral("UPDATE Special SET Mean=?") + kSamePairs, values);
        return q.isActive() && q.numRowsAffected() > 0;
    }
    return RunSQL(QStringLiteral("INSERT INTO Special (CODE1, CODE2, CODE3, CODE4, Mean) VALUES (?,?,?,?,?)"),
                  Db::Reference, {c[0], c[1], c[2], c[3], mean});
}

// The codes are not normalised here, so they must be passed as the row stores them.
bool UpdateSpecialMeaning(const SpecialCodes& codes, const QString& mean) {
    QVariantList values{mean};
    values << Values(codes);
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("UPDATE Special SET Mean=?") + kExact, values);
    return q.isActive() && q.numRowsAffected() > 0;
}

bool DeleteSpecial(const SpecialCodes& codes) {
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("DELETE FROM Special") + kExact, Values(codes));
    return q.isActive() && q.numRowsAffected() > 0;
}

}  // namespace store
