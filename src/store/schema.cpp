/*
 * Holds the SQL text that defines both databases, in two layers: BaseSchema for the tables a file
 * must bring with it, UpgradeStatements for what is added to it afterwards. ExpectedTables reads
 * its names out of the BaseSchema text, so the two cannot drift apart. Nothing is executed here;
 * callers run the statements on their own connection and pick the upgrade entries by their Db
 * value. A table named Formula exists in both databases with different columns, so an entry run on
 * the wrong one would touch another table.
 */
#include "schema.h"

#include <QRegularExpression>

namespace store {

namespace {
// Spliced into both Person and PersonJorn, so a birth and an event describe their place with the
// same nine columns. The degrees, minutes and zone are TEXT here, unlike the numeric columns of
// Atlas.
const char* const kPlaceColumns =
    "LocationName TEXT, Lat TEXT, NS TEXT, LatN TEXT, Long TEXT, EW TEXT, LongN TEXT, TZ TEXT, DST TEXT";

// Builds three runs of nine columns, F0..F8, P0..P8 and i0..i8, behind the two keys and the name.
// Changing the count means changing all three loops and the last-column test.
QString FormulaManualTable() {
    QString sql = QStringLiteral(
        "CREATE TABLE FormulaManual (FID INTEGER PRIMARY KEY AUTOINCREMENT,  PID int DEFAULT 0,  FName TEXT(50), ");
    for (int i = 0; i < 9; ++i) sql += QStringLiteral(" F%1 TEXT(50), ").arg(i);
    for (int i = 0; i < 9; ++i) sql += QStringLiteral(" P%1 int DEFAULT 0, ").arg(i);
    // The last column, i8, gets no comma, since SQLite rejects one ahead of the closing bracket.
    for (int i = 0; i < 9; ++i) sql += QStringLiteral(" i%1 int DEFAULT 0").arg(i) + (i < 8 ? QStringLiteral(", ") : QString());
    sql += QStringLiteral(")");
    return sql;
}
}  // namespace

QStringList BaseSchema(Db which) {
    if (which == Db::User) {
        return {
            QStringLiteral("CREATE TABLE Person (PersonID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                           "BirthDate TEXT, BirthTime TEXT, Gender INTEGER, CategoryID INTEGER, "
                           "PlaceID INTEGER, Note TEXT, %1)").arg(QLatin1String(kPlaceColumns)),
            QStringLiteral("CREATE TABLE PersonJorn (JornID INTEGER PRIMARY KEY AUTOINCREMENT, PersonID INTEGER, "
                           "Note TEXT, JornDate TEXT, JornTime TEXT, PlaceID INTEGER, %1)")
                .arg(QLatin1String(kPlaceColumns)),
            QStringLiteral("CREATE TABLE Category (CategoryID INTEGER PRIMARY KEY, CategoryName TEXT)"),
            QStringLiteral("CREATE TABLE Place (PlaceID INTEGER PRIMARY KEY, PlaceName TEXT, LatDeg INTEGER, "
                           "LatPos TEXT, LatMn INTEGER, LongDeg INTEGER, LongPos TEXT, LongMn INTEGER, "
                           "LatRound REAL, LongRound REAL, TimeZone REAL)"),
            QStringLiteral("CREATE TABLE AspectToday (ID INTEGER PRIMARY KEY AUTOINCREMENT, SerialDate TEXT, "
                           "DateTime TEXT, formula TEXT, detail TEXT)"),
        };
    }
    // Shared by Atlas and AtlasAll, which therefore start with the same columns; the upgrade adds
    // CityThai to each of them separately.
    const QString atlasColumns = QStringLiteral(
        "(ID INTEGER PRIMARY KEY AUTOINCREMENT, City TEXT, Country TEXT, State TEXT, Long INTEGER, EW TEXT, "
        "LongN INTEGER, Lat INTEGER, NS TEXT, LatN INTEGER, TZ REAL, LA INTEGER DEFAULT 0, LM INTEGER DEFAULT 0)");
    return {
        QStringLiteral("CREATE TABLE Formula (cid INTEGER PRIMARY KEY, code1 INTEGER DEFAULT 0, "
                       "code2 INTEGER DEFAULT 0, code3 INTEGER DEFAULT 0, Mean TEXT, Type INTEGER DEFAULT 1)"),
        QStringLiteral("CREATE TABLE PlanetaryPicture (cid INTEGER PRIMARY KEY, code1 INTEGER DEFAULT 0, "
                       "code2 INTEGER DEFAULT 0, code3 INTEGER DEFAULT 0, Mean TEXT, type INTEGER DEFAULT 1)"),
        QStringLiteral("CREATE TABLE Special (CODE1 INTEGER, CODE2 INTEGER, CODE3 INTEGER, CODE4 INTEGER, Mean TEXT)"),
        QStringLiteral("CREATE TABLE SabianSymbols (SID INTEGER PRIMARY KEY, DETAIL TEXT)"),
        QStringLiteral("CREATE TABLE Atlas ") + atlasColumns,
        QStringLiteral("CREATE TABLE AtlasAll ") + atlasColumns,
    };
}

// Tables that the upgrade creates, such as the user database's Formula, are not among the names,
// so a file from before the upgrade still counts as one of its kind.
QStringList ExpectedTables(Db which) {
    // Each base statement has to start with exactly this wording: one written as CREATE TABLE IF
    // NOT EXISTS would yield the name IF. The name ends at the first character that is not a word
    // character, so "CREATE TABLE Atlas (ID ..." gives Atlas.
    static const QRegularExpression name(QStringLiteral("^CREATE TABLE (\\w+)"));
    QStringList names;
    for (const QString& sql : BaseSchema(which)) {
        const QRegularExpressionMatch m = name.match(sql);
        if (m.hasMatch()) names << m.captured(1);
    }
    return names;
}

const QList<UpgradeStatement>& UpgradeStatements() {
    // Built once, at the first call, and handed out by reference. The order matters where one
    // entry builds on another: the user's Formula table has to be created before the entry that
    // adds its Manual column. The entries have no IF NOT EXISTS, so on a file that already has the
    // table, column or index SQLite reports an error, which the caller has to expect; new entries
    // belong at the end.
    static const QList<UpgradeStatement> statements = {
        {Db::User, QStringLiteral("CREATE TABLE Formula (ID INTEGER PRIMARY KEY AUTOINCREMENT,  STAR int DEFAULT 0,  "
                                  "DIRECTION int DEFAULT 0,  PID int DEFAULT 0,  JID int DEFAULT 0,  "
                                  "FACTYPE int DEFAULT 0,  CODE1 int DEFAULT 0,  CODE2 int DEFAULT 0,  "
                                  "CODE3 int DEFAULT 0,  SUMPUS int DEFAULT 0,  DETAIL TEXT(255) ,  SORT int DEFAULT 0)")},
        {Db::User, QStringLiteral("ALTER TABLE PersonJorn ADD COLUMN DETAIL TEXT(255) ")},
        {Db::User, QStringLiteral("ALTER TABLE Person ADD COLUMN JulianDate DOUBLE")},
        {Db::User, QStringLiteral("ALTER TABLE Person ADD COLUMN TextDate TEXT(15)")},
        {Db::User, QStringLiteral("ALTER TABLE PersonJorn ADD COLUMN JulianDate DOUBLE")},
        {Db::User, QStringLiteral("ALTER TABLE PersonJorn ADD COLUMN TextDate TEXT(15)")},
        {Db::Reference, QStringLiteral("CREATE TABLE BookMarks (BID INTEGER PRIMARY KEY AUTOINCREMENT,  BookName TEXT(255) )")},
        {Db::Reference, QStringLiteral("CREATE TABLE BookFormula (FID INTEGER PRIMARY KEY AUTOINCREMENT,  "
                                       "BID int DEFAULT 0,  CID int DEFAULT 0)")},
        {Db::Reference, QStringLiteral("CREATE TABLE PlaceMarks (BID INTEGER PRIMARY KEY AUTOINCREMENT,  PlaceName TEXT(255) )")},
        {Db::Reference, QStringLiteral("CREATE TABLE PlaceFormula (FID INTEGER PRIMARY KEY AUTOINCREMENT,  "
                                       "BID int DEFAULT 0,  CID int DEFAULT 0)")},
        {Db::User, FormulaManualTable()},
        {Db::User, QStringLiteral("ALTER TABLE Formula ADD COLUMN Manual TEXT(50)")},
        // The Thai name of a place (the world atlas has one for many places), searched
        // beside City.
        {Db::Reference, QStringLiteral("ALTER TABLE Atlas ADD COLUMN CityThai TEXT")},
        {Db::Reference, QStringLiteral("ALTER TABLE AtlasAll ADD COLUMN CityThai TEXT")},
        // The meaning lookups find their rows by the codes: one search of the index
        // instead of a pass over every row.
        {Db::Reference, QStringLiteral("CREATE INDEX FormulaCodes ON Formula (code1, code2, code3)")},
    };
    return statements;
}

}  // namespace store
