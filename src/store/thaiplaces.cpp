#include "thaiplaces.h"

#include <QSet>
#include <QSqlQuery>

#include "database.h"
#include "seed.h"

namespace store {

namespace {
QString Key(const QString& city, const QString& country, const QString& state) {
    return city + QLatin1Char('\t') + country + QLatin1Char('\t') + state;
}
}  // namespace

int AddMissingThaiPlaces(QString* error) {
    TableSource src;
    if (!ReadTableSource(ThaiPlacesSourceRoot() + QStringLiteral("/reference/Atlas.tsv"), src, error)) return -1;
    const int city = src.columns.indexOf(QStringLiteral("City"));
    const int country = src.columns.indexOf(QStringLiteral("Country"));
    const int state = src.columns.indexOf(QStringLiteral("State"));
    if (city < 0 || country < 0 || state < 0) {
        if (error) *error = QStringLiteral("the Thai places source lacks City, Country or State");
        return -1;
    }

    QSet<QString> present;
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT City, Country, State FROM Atlas WHERE Country = ?"),
                       {QStringLiteral("Thailand")});
    if (!q.isActive()) {
        if (error) *error = QStringLiteral("the atlas cannot be read");
        return -1;
    }
    while (q.next()) present.insert(Key(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));

    QStringList marks;
    for (qsizetype i = 0; i < src.columns.size(); ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO Atlas (%1) VALUES (%2)")
                            .arg(src.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QList<std::pair<QString, QVariantList>> statements;
    for (const QStringList& row : src.rows) {
        if (present.contains(Key(row.at(city), row.at(country), row.at(state)))) continue;
        QVariantList values;
        for (const QString& v : row) values << (v.isNull() ? QVariant() : QVariant(v));
        statements.append({sql, values});
    }
    if (statements.isEmpty()) return 0;
    if (!RunAllOrNone(Db::Reference, statements)) {
        if (error) *error = QStringLiteral("the Thai places could not be added to the atlas");
        return -1;
    }
    return int(statements.size());
}

}  // namespace store
