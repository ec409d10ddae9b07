/*
 * Finds interpretation texts in the reference database by factor codes, by row number or by a
 * typed formula text. The formula lookups that take a mode share FormulaMatch, which builds the
 * WHERE clause together with its bound values, and they differ in what they return and in how they
 * treat a failed query. FormulaTextMeaning parses a text into a mode and codes and then uses the
 * same path. A module-wide switch decides whether the English picture text with the same cid is
 * appended to a meaning.
 */
#include "lookups.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "database.h"
#include "engine/nametables.h"

namespace store {

namespace {
bool g_checkPlanetaryEng = false;

// A statement and its values in the order of its question marks; whoever adds a condition must
// append its values at the same time.
struct Statement {
    QString sql;
    QVariantList values;
};

// The pair in either order, as "((code1= ? and code2=?)  OR (code1= ? and code2=?)) ".
Statement FormulaMatch(const QString& head, int mode, int c1, int c2, int c3) {
    Statement s{head, {}};
    // With wrap set, the two orders stand in outer parentheses. AND binds tighter than OR, so
    // without them the code3 condition added in modes 2 and 3 would restrict only the swapped
    // order.
    auto pair = [&](bool wrap) {
        s.sql += wrap ? QStringLiteral(" WHERE ((code1= ? and code2=?) ") : QStringLiteral(" WHERE (code1= ? and code2=?) ");
        s.sql += wrap ? QStringLiteral(" OR (code1= ? and code2=?)) ") : QStringLiteral(" OR (code1= ? and code2=?) ");
        s.values << c1 << c2 << c2 << c1;
    };
    switch (mode) {
    case 0:
        s.sql += QStringLiteral(" WHERE (code1= ? and code2=? and code3=0) ");
        // Binds c1 twice, because a factor's own row carries its code in both code1 and code2; c2
        // and c3 are not used.
        s.values << c1 << c1;
        break;
    case 1:
        pair(false);
        break;
    case 2:
        pair(true);
        s.sql += QStringLiteral(" And (code3= ?) ");
        s.values << c3;
        break;
    case 3:
        pair(true);
        s.sql += QStringLiteral(" And (code3= 0) ");
        break;
    default:
        // When c2 equals c3 the third code is left out of the condition, so (4, 5, 5) finds the
        // pair 4 and 5 with any code3.
        if (c2 == c3) {
            pair(false);
        } else {
            s.sql += QStringLiteral(" WHERE (code3=?) AND ((code1= ? and code2=?) ");
            s.sql += QStringLiteral(" OR (code1= ? and code2=?)) ");
            s.values << c3 << c1 << c2 << c2 << c1;
        }
        break;
    }
    // A pair asked with any code3 (modes 1 and 4) answers with its midpoint, not with
    // a picture of the pair that happens to have a lower cid.
    s.sql += QStringLiteral("ORDER BY code3 <> 0, cid");
    return s;
}

// The first row's Mean (and cid) of a Formula match; false when none.
bool FirstFormulaRow(int mode, int c1, int c2, int c3, QString& mean, int32_t& cid) {
    const Statement s = FormulaMatch(QStringLiteral("Select * FROM Formula "), mode, c1, c2, c3);
    return ReadFirstRow(Db::Reference, s.sql, s.values, [&](const QSqlQuery& q) {
        mean = q.value(QStringLiteral("Mean")).toString();
        cid = q.value(QStringLiteral("cid")).toInt();
    });
}

// A failed query and a missing row both give the empty text here, which the lookups built on this
// helper pass on.
QString FirstText(const QString& sql, const QVariantList& values, const QString& column) {
    QSqlQuery q = Exec(Db::Reference, sql, values);
    if (!q.next()) return QString();
    return q.value(column).toString();
}

// Codes come from database rows, so the range is checked before the table is indexed.
QString NameOfCode(const engine::NameTables& names, int code) {
    if (code < 0 || code >= engine::kPointNameColumns) return QString();
    return names.PointNameTable[engine::NameThai][code];
}

// The code of a two-letter factor code, or -1 when it is none of AR..PO.
int CodeOf(const QString& two, const engine::NameTables& names) {
    const QString code = two.toUpper();
    // SO is accepted as code 4 before the table is searched, whatever code the table itself holds
    // for that column.
    if (code == QLatin1String("SO")) return 4;
    // Searches the factor columns 1 to 22, ignoring case. The test for an empty code keeps an
    // empty table entry from matching an empty text.
    for (int col = 1; col <= 22; ++col)
        if (!code.isEmpty() && names.PointNameTable[engine::NameCode][col].toUpper() == code) return col;
    return -1;
}
}  // namespace

void SetCheckPlanetaryEng(bool on) { g_checkPlanetaryEng = on; }
bool CheckPlanetaryEng() { return g_checkPlanetaryEng; }

QString LookupFormulaMeaning(int mode, int c1, int c2, int c3) {
    QString mean;
    int32_t cid = 0;
    if (!FirstFormulaRow(mode, c1, c2, c3, mean, cid)) return QString();
    if (g_checkPlanetaryEng) {
        // The picture table is asked with the cid of the formula row just found, so both texts
        // belong to the same row number.
        const QString english = LookupPictureEnglish(cid);
        if (!english.isEmpty()) mean += QStringLiteral("\r\n\r\n") + english;
    }
    return mean;
}

QString LookupFormulaMeaningPlain(int mode, int c1, int c2, int c3) {
    QString mean;
    int32_t cid = 0;
    // The result can be ignored: mean is assigned only from a found row and otherwise stays empty.
    FirstFormulaRow(mode, c1, c2, c3, mean, cid);
    return mean;
}

std::optional<QString> LookupFormulaMeaningChecked(int mode, int c1, int c2, int c3) {
    const Statement s = FormulaMatch(QStringLiteral("Select * FROM Formula "), mode, c1, c2, c3);
    QSqlQuery q = Exec(Db::Reference, s.sql, s.values);
    if (!q.isActive()) return std::nullopt;
    // No row can mean two things: with a valid error the fetch failed and there is no value;
    // without one the formula is missing and the text is empty.
    if (!q.next()) return q.lastError().isValid() ? std::nullopt : std::optional<QString>(QString());
    QString mean = q.value(QStringLiteral("Mean")).toString();
    if (g_checkPlanetaryEng) {
        QSqlQuery english = Exec(Db::Reference, QStringLiteral("Select * FROM PlanetaryPicture WHERE cid=?"),
                                 {q.value(QStringLiteral("cid")).toInt()});
        // A failed English query discards the Thai text as well, so the caller does not take half
        // a meaning for the whole one.
        if (!english.isActive()) return std::nullopt;
        if (english.next()) {
            const QString text = english.value(QStringLiteral("Mean")).toString();
            if (!text.isEmpty()) mean += QStringLiteral("\r\n\r\n") + text;
        }
    }
    return mean;
}

int32_t LookupFormulaCID(int mode, int c1, int c2, int c3) {
    const Statement s = FormulaMatch(QStringLiteral("Select CID FROM Formula "), mode, c1, c2, c3);
    QSqlQuery q = Exec(Db::Reference, s.sql, s.values);
    if (!q.next()) return 0;
    return q.value(0).toInt();
}

QString LookupFormulaByCID(int32_t cid) {
    return FirstText(QStringLiteral("Select * FROM Formula WHERE cid=?"), {cid}, QStringLiteral("Mean"));
}

bool UpdateFormulaMeaning(int32_t cid, const QString& meaning) {
    // An UPDATE that matches no row is no SQL error, so the row is looked up first to report a
    // missing formula.
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT cid FROM Formula WHERE cid=?"), {cid});
    if (!q.next()) return false;
    return RunSQL(QStringLiteral("UPDATE Formula SET Mean=? WHERE cid=?"), Db::Reference, {meaning.trimmed(), cid});
}

QString LookupPictureEnglish(int32_t cid) {
    return FirstText(QStringLiteral("Select * FROM PlanetaryPicture WHERE cid=?"), {cid}, QStringLiteral("Mean"));
}

QString FormulaDescription(int32_t cid, const engine::NameTables& names) {
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("Select * FROM Formula WHERE cid=?"), {cid});
    if (!q.next()) return QString();
    const int type = q.value(QStringLiteral("Type")).toInt();
    const int c1 = q.value(QStringLiteral("code1")).toInt();
    const int c2 = q.value(QStringLiteral("code2")).toInt();
    const int c3 = q.value(QStringLiteral("code3")).toInt();
    QString heading;
    switch (type) {
    // The first zero code decides the form: three codes give A+B-C, two give A/B, one gives the
    // bare name. An own row with codes (4, 4, 0) therefore shows its name twice, with a slash.
    case 1:
        if (c3 > 0)
            heading = NameOfCode(names, c1) + QLatin1Char('+') + NameOfCode(names, c2) + QLatin1Char('-') +
                      NameOfCode(names, c3);
        else if (c2 > 0)
            heading = NameOfCode(names, c1) + QLatin1Char('/') + NameOfCode(names, c2);
        else
            heading = NameOfCode(names, c1);
        break;
    case 2:
        heading = NameOfCode(names, c1) + QStringLiteral(" ใน") + NameOfCode(names, c2) + QStringLiteral(" ของ") +
                  NameOfCode(names, c3);
        break;
    case 3:
        heading = NameOfCode(names, c1) + QStringLiteral(" สถิตย์") + NameOfCode(names, c2);
        break;
    case 4:
        heading = QStringLiteral("ราศี") + NameOfCode(names, c1);
        break;
    // Other types get no heading, and the result then begins with the line break.
    default:
        break;
    }
    return heading + QStringLiteral("\r\n") + q.value(QStringLiteral("Mean")).toString();
}

QString FormulaTextMeaning(const QString& text, const engine::NameTables& names) {
    int mode = 0, a = 0, b = 0, c = 0;
    const qsizetype n = text.size();
    // The length selects the form. Codes are two letters followed by one character that is not
    // looked at, so in "SOr/MOr" the codes stand at 0 and 4 and the operator at 3.
    if (n == 4 && text.startsWith(QLatin1Char('-'))) {
        const int x = CodeOf(text.mid(1, 2), names);
        if (x < 0) return text;
        // A single reflected factor is looked up as AR+AR-x, that is code1 = code2 = 1 and code3 =
        // x.
        mode = 2, a = 1, b = 1, c = x;
    } else if (n == 7) {
        const int x = CodeOf(text.mid(0, 2), names);
        const int y = CodeOf(text.mid(4, 2), names);
        if (x < 0 || y < 0) return text;
        const QChar op = text.at(3);
        // A slash asks for the pair with any third code. A plus asks for the pair with code3 = 1,
        // and a minus for the pair of 1 and x with code3 = y: "SOr-MOr" becomes (1, 4, 5).
        if (op == QLatin1Char('/')) mode = 1, a = x, b = y, c = 0;
        else if (op == QLatin1Char('+')) mode = 2, a = x, b = y, c = 1;
        else if (op == QLatin1Char('-')) mode = 2, a = 1, b = x, c = y;
        else return text;
    } else if (n == 11 || n == 12) {
        const int x = CodeOf(text.mid(0, 2), names);
        const int y = CodeOf(text.mid(4, 2), names);
        // In a text of 12 characters the third code starts one place later, at 9 instead of 8. The
        // characters between the codes are not checked; three terms are always looked up as a pair
        // and a third code.
        const int z = CodeOf(text.mid(n == 11 ? 8 : 9, 2), names);
        if (x < 0 || y < 0 || z < 0) return text;
        mode = 2, a = x, b = y, c = z;
    } else {
        return text;
    }
    return text + QStringLiteral("\r\n") + LookupFormulaMeaning(mode, a, b, c);
}

QString LookupSpecialMeaning(int a, int b, int c, int d) {
    // Swapping inside either pair and swapping the two pairs gives 2 x 2 x 2 = 8 orders. Factors
    // do not move from one pair to the other, so {a, c} with {b, d} is not found.
    const int orders[8][4] = {{a, b, c, d}, {b, a, c, d}, {a, b, d, c}, {b, a, d, c},
                              {c, d, a, b}, {d, c, a, b}, {c, d, b, a}, {d, c, b, a}};
    QString sql = QStringLiteral("Select * FROM Special ");
    QVariantList values;
    for (int g = 0; g < 8; ++g) {
        sql += g == 0 ? QStringLiteral(" WHERE (code1= ") : QStringLiteral(" OR (code1= ");
        sql += QStringLiteral("? and code2=? and code3=? and code4=?) ");
        for (int k = 0; k < 4; ++k) values << orders[g][k];
    }
    // If several orders are stored, the row with the lowest rowid supplies the text.
    sql += QStringLiteral("ORDER BY rowid");
    return FirstText(sql, values, QStringLiteral("Mean"));
}

QString LookupSpecialExact(int a, int b, int c, int d) {
    return FirstText(QStringLiteral("Select * FROM Special  WHERE code1= ? and code2=? and code3=? and code4=? "
                                    "ORDER BY rowid"),
                     {a, b, c, d}, QStringLiteral("Mean"));
}

// Unlike mode 1 of the formula lookups, this matches the pair only in the order given.
QString LookupFormulaPair(int c1, int c2) {
    return FirstText(QStringLiteral("Select * FROM Formula  WHERE (code1= ? AND code2=?) ORDER BY code3 <> 0, cid"), {c1, c2},
                     QStringLiteral("Mean"));
}

QString LookupFormulaTriple(int c1, int c2, int c3) {
    return FirstText(QStringLiteral("Select * FROM Formula  WHERE (code1= ? AND code2=? AND code3=?) ORDER BY cid"),
                     {c1, c2, c3}, QStringLiteral("Mean"));
}

QString LookupSabianSymbol(int32_t longitude) {
    // A position may arrive unreduced (1296000 for exactly 0°, or negative); its
    // symbol is that of the same point of the circle.
    int32_t reduced = longitude % 1296000;
    // The C++ remainder keeps the sign of the dividend, so a negative position needs one more
    // turn: -3600 becomes 1292400, which is degree 359 and symbol 360.
    if (reduced < 0) reduced += 1296000;
    const int32_t number = reduced / 3600 + 1;
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("Select DETAIL FROM SabianSymbols WHERE SID= ?"), {number});
    if (!q.next()) return QString();
    return QStringLiteral("Sabian Symbol \r\n") + q.value(0).toString();
}

QString BookNamesOfFormula(int32_t cid) {
    QSqlQuery q = ExecRepairing(Db::Reference,
                                QStringLiteral("SELECT BookMarks.BookName  FROM BookFormula INNER JOIN BookMarks ON "
                                               "BookFormula.BID = BookMarks.BID Where BookFormula.cid = ? "
                                               "ORDER BY BookMarks.BookName COLLATE THAI;"),
                                {cid});
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names.join(QStringLiteral(", "));
}

}  // namespace store
