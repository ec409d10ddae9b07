/*
 * Reads and writes the places of the reference database and turns them into display texts, keys
 * and place fields. A search takes two steps: BuildAtlasSearch decides from the typed texts
 * whether to search and writes the statement without touching the database, then RunAtlasSearch
 * executes it and RowOf turns the records into rows. Both place tables can be read, but the writes
 * go to Atlas alone. Groups live in PlaceMarks, and PlaceFormula links a group's BID to a place's
 * ID, held as CID, so deleting either side must delete its links too.
 */
#include "atlas.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "database.h"

namespace store {

namespace {
// Whether the statement ran; a failure is recorded for the write's failure report.
bool Ran(const QSqlQuery& q) {
    const bool ok = q.isActive() && !q.lastError().isValid();
    if (!ok) NoteWriteError(q.lastError());
    return ok;
}

// LIKE with '\' as its escape: a typed % or _ matches only itself.
QString LikePrefix(const QString& text) { return LikeEscaped(text) + QLatin1Char('%'); }

// RowOf reads these by position, 0 to 11, so the order here, in RowOf and in the column list of
// PlaceMarkPlaces must change together.
const char* const kRowColumns = "ID, City, CityThai, Country, State, Long, EW, LongN, Lat, NS, LatN, TZ";

AtlasRow RowOf(const QSqlQuery& q) {
    AtlasRow r;
    r.ID = q.value(0).toInt();
    r.City = q.value(1).toString();
    r.CityThai = q.value(2).toString();
    r.Country = q.value(3).toString();
    r.State = q.value(4).toString();
    r.Long = q.value(5).toInt();
    r.EW = q.value(6).toString();
    r.LongN = q.value(7).toInt();
    r.Lat = q.value(8).toInt();
    r.NS = q.value(9).toString();
    r.LatN = q.value(10).toInt();
    r.TZ = q.value(11).toDouble();
    // Only the query of PlaceMarkPlaces carries a thirteenth column, the group's BID; for a plain
    // search r.BID keeps its initial value.
    if (q.record().count() > 12) r.BID = q.value(12).toInt();
    return r;
}

// Typed texts are stored without control characters.
QVariant TextOrNull(const QString& s) {
    const QString t = DropControlCharacters(s);
    // An invalid QVariant is bound as NULL, so an optional text left empty is stored as NULL, not
    // as ''.
    return t.isEmpty() ? QVariant() : QVariant(t);
}
// A null QString binds as NULL, which equals nothing: compare texts as texts.
QVariant Text(const QString& s) { return QVariant(DropControlCharacters(s)); }

// A failed statement gives an empty list, because next() is false then; callers cannot tell that
// from a table without values.
QStringList FirstColumn(QSqlQuery q) {
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}
}  // namespace

// A table name cannot be bound as a parameter, so it is pasted into the SQL; it comes from these
// two fixed names, never from typed text.
QString AtlasTableName(AtlasTable table) {
    return table == AtlasTable::AtlasAll ? QStringLiteral("AtlasAll") : QStringLiteral("Atlas");
}

// ---------------------------------------------------------------- texts

QString AtlasLongitudeText(const AtlasRow& r) {
    return QString::number(r.Long) + QLatin1Char(' ') + r.EW + QLatin1Char(' ') + Pad2(r.LongN);
}

QString AtlasLatitudeText(const AtlasRow& r) {
    return QString::number(r.Lat) + QLatin1Char(' ') + r.NS + QLatin1Char(' ') + Pad2(r.LatN);
}

// Six significant digits without trailing zeros: 7.0 gives "7" and 5.5 gives "5.5".
QString AtlasZoneText(double tz) { return QString::number(tz, 'g', 6); }

QString AtlasLongitudeKey(const AtlasRow& r) {
    // West longitudes are lifted by 180 to follow the east ones: 100 E 31 gives "10031" and 74 W
    // 15 gives "25415". The degrees are zero-filled to three digits so that the keys compare as
    // texts.
    const int deg = r.EW == QLatin1String("W") ? 180 + r.Long : r.Long;
    return QStringLiteral("%1").arg(deg, 3, 10, QLatin1Char('0')) + Pad2(r.LongN);
}

QString AtlasLatitudeKey(const AtlasRow& r) {
    const int deg = r.NS == QLatin1String("S") ? 80 + r.Lat : r.Lat;
    return QStringLiteral("%1").arg(deg, 2, 10, QLatin1Char('0')) + Pad2(r.LatN);
}

// The ten added keeps zones down to -10 from going negative, and the zero fill gives them one
// width: -5 becomes "05.00", 5.5 becomes "15.50" and 7 becomes "17.00".
QString AtlasZoneKey(double tz) { return QStringLiteral("%1").arg(10.0 + tz, 5, 'f', 2, QLatin1Char('0')); }

QString AtlasLocationName(const AtlasRow& r) {
    if (r.Country == QLatin1String("USA")) return r.City + QStringLiteral(", ") + r.State + QStringLiteral("-USA");
    return r.City + QStringLiteral(", ") + r.Country;
}

// Without a city the place is "Manual", whatever else was typed. A state implies the USA, so the
// country is not looked at once a state is given.
QString TypedLocationName(const QString& city, const QString& country, const QString& state) {
    const QString c = city.trimmed();
    if (c.isEmpty()) return QStringLiteral("Manual");
    if (!state.isEmpty()) return c + QStringLiteral(", ") + state + QStringLiteral("-USA");
    if (!country.isEmpty()) return c + QStringLiteral(", ") + country;
    return c;
}

PlaceFieldTexts AtlasRowPlaceFields(const AtlasRow& r, const QString& dst) {
    PlaceFieldTexts f;
    f[engine::LocationName] = AtlasLocationName(r);
    f[engine::Lat] = QString::number(r.Lat);
    f[engine::NS] = r.NS;
    f[engine::LatN] = Pad2(r.LatN);
    f[engine::Long] = QString::number(r.Long);
    f[engine::EW] = r.EW;
    f[engine::LongN] = Pad2(r.LongN);
    f[engine::TZ] = AtlasZoneText(r.TZ);
    // The daylight saving text comes from the caller, since the place tables' columns read here
    // hold none.
    f[engine::DST] = dst;
    return f;
}

QString AtlasPlaceSummary(const PlaceFieldTexts& f) {
    using namespace engine;
    // Longitude comes first here, as in "Paris, France 2E20,48N52,1,0"; AtlasDragTextOf puts the
    // latitude first.
    return f[LocationName] + QLatin1Char(' ') + f[Long] + f[EW] + f[LongN] + QLatin1Char(',') + f[Lat] + f[NS] +
           f[LatN] + QLatin1Char(',') + f[TZ] + QLatin1Char(',') + f[DST];
}

PlaceFieldTexts RingPlaceShown(const PlaceFieldTexts& fields, double computedLongitude) {
    PlaceFieldTexts f = fields;
    // Only a missing EW is filled in, from the sign of the computed longitude: below zero is west,
    // and zero itself counts as east. A letter already there is kept, whatever the sign.
    if (f[engine::EW].isEmpty()) f[engine::EW] = computedLongitude < 0 ? QStringLiteral("W") : QStringLiteral("E");
    return f;
}

QString AtlasDragTextOf(const PlaceFieldTexts& f, const QString& city) {
    using namespace engine;
    return f[Lat] + f[NS] + f[LatN] + QLatin1Char(' ') + f[Long] + f[EW] + f[LongN] + QLatin1Char(' ') + city;
}

// ---------------------------------------------------------------- search

AtlasSearch BuildAtlasSearch(AtlasTable table, bool all, const QString& city, const QString& country,
                             const QString& state) {
    AtlasSearch s;
    const bool world = table == AtlasTable::AtlasAll;
    const QString head = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(kRowColumns), AtlasTableName(table));
    // The ID settles the order among cities of the same name, so repeated searches list them
    // alike.
    const QString order = QStringLiteral(" ORDER BY City COLLATE THAI, ID");
    if (all) {
        s.outcome = AtlasSearchOutcome::Run;
        s.sql = head + order;
        return s;
    }
    // Nothing typed is not a search for everything: the result goes back with its initial outcome
    // and no statement. Only `all` lists a whole table.
    if (city.isEmpty() && country.isEmpty() && state.isEmpty()) return s;
    QString where;
    if (!city.isEmpty()) {
        // In the large table a single letter is refused when it stands alone; "B" together with a
        // country or state runs, and so does "B" in the user's own atlas.
        if (world && city.trimmed().size() < 2 && country.isEmpty() && state.isEmpty()) {
            s.outcome = AtlasSearchOutcome::CityTooShort;
            return s;
        }
        where = QStringLiteral(" WHERE (City LIKE ? ESCAPE '\\' OR CityThai LIKE ? ESCAPE '\\')");
        // The values are bound in the order of the question marks, so the prefix is added twice,
        // once for each name column, before any country or state.
        s.values << LikePrefix(city) << LikePrefix(city);
        if (!country.isEmpty()) {
            where += QStringLiteral(" AND Country = ?");
            s.values << country;
        }
        if (!state.isEmpty()) {
            where += QStringLiteral(" AND State = ?");
            s.values << state;
        }
    } else if (country.isEmpty()) {
        where = QStringLiteral(" WHERE State = ?");
        s.values << state;
    } else if (country == QLatin1String("USA")) {
        // The USA without a state is refused in the large table only; the user's own atlas may
        // list all its USA places.
        if (world && state.isEmpty()) {
            s.outcome = AtlasSearchOutcome::UsaTooVague;
            return s;
        }
        where = QStringLiteral(" WHERE Country = ?");
        s.values << country;
        if (!state.isEmpty()) {
            where += QStringLiteral(" AND State = ?");
            s.values << state;
        }
    } else {
        where = QStringLiteral(" WHERE Country = ?");
        s.values << country;
        // Without a city, a state typed beside any country but the USA does not narrow the search;
        // the flag lets the caller know it was left out.
        s.stateIgnored = true;
    }
    s.outcome = AtlasSearchOutcome::Run;
    s.sql = head + where + order;
    return s;
}

QList<AtlasRow> RunAtlasSearch(const AtlasSearch& search, bool* ok) {
    QList<AtlasRow> rows;
    // A refused or empty search reports false without reaching the database, so an empty list with
    // `ok` true means that the search ran and matched nothing.
    if (ok) *ok = search.outcome == AtlasSearchOutcome::Run;
    if (search.outcome != AtlasSearchOutcome::Run) return rows;
    QSqlQuery q = ExecRepairing(Db::Reference, search.sql, search.values, true);
    if (!Ran(q)) {
        if (ok) *ok = false;
        return rows;
    }
    while (q.next()) rows.append(RowOf(q));
    return rows;
}

bool AtlasAllAvailable() {
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT ID FROM AtlasAll LIMIT 1"));
    // One row is enough to know: a missing table and an empty one both give false.
    return Ran(q) && q.next();
}

QStringList AtlasCountries(AtlasTable table) {
    // The comparison with '' also drops NULL countries, since NULL <> '' is not true in SQL.
    return FirstColumn(Exec(Db::Reference, QStringLiteral("SELECT DISTINCT Country FROM %1 WHERE Country <> '' "
                                                          "ORDER BY Country COLLATE THAI")
                                               .arg(AtlasTableName(table))));
}

QStringList AtlasStates(AtlasTable table) {
    // Places stored without a state hold NULL there (TextOrNull), which this condition leaves out
    // as well.
    return FirstColumn(Exec(Db::Reference, QStringLiteral("SELECT DISTINCT State FROM %1 WHERE State <> '' "
                                                          "ORDER BY State COLLATE THAI")
                                               .arg(AtlasTableName(table))));
}

QString FirstCountryWithPrefix(AtlasTable table, const QString& prefix) {
    // An empty prefix would become the pattern "%" and match the first country of the table.
    if (prefix.isEmpty()) return {};
    QSqlQuery q = Exec(Db::Reference,
                       QStringLiteral("SELECT Country FROM %1 WHERE Country LIKE ? ESCAPE '\\' "
                                      "ORDER BY Country COLLATE THAI LIMIT 1")
                           .arg(AtlasTableName(table)),
                       {LikePrefix(prefix)});
    return q.next() ? q.value(0).toString() : QString();
}

// ---------------------------------------------------------------- the user's atlas

int AddAtlasPlace(const AtlasRow& r) {
    QSqlQuery q = Exec(Db::Reference,
                       QStringLiteral("INSERT INTO Atlas (City, CityThai, Country, State, Long, EW, LongN, Lat, NS, "
                                      "LatN, TZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {Text(r.City), TextOrNull(r.CityThai), Text(r.Country), TextOrNull(r.State), r.Long, r.EW, r.LongN, r.Lat,
                        r.NS, r.LatN, r.TZ});
    // 0 stands for failure; AddPlaceToMark refuses that number, so a failed insert cannot be
    // linked to a group.
    if (!Ran(q)) return 0;
    return q.lastInsertId().toInt();
}

bool UpdateAtlasPlace(const AtlasRow& r) {
    // CityThai is not among the columns set, so an edited place keeps the Thai name it was stored
    // with.
    QSqlQuery q = Exec(Db::Reference,
                       QStringLiteral("UPDATE Atlas SET City = ?, Country = ?, State = ?, Long = ?, EW = ?, LongN = ?, "
                                      "Lat = ?, NS = ?, LatN = ?, TZ = ? WHERE ID = ?"),
                       {Text(r.City), Text(r.Country), TextOrNull(r.State), r.Long, r.EW, r.LongN, r.Lat, r.NS, r.LatN, r.TZ, r.ID});
    // A statement that runs but finds no row with this ID is a failure too, hence the count of
    // exactly one.
    return Ran(q) && q.numRowsAffected() == 1;
}

bool DeleteAtlasPlace(int id) {
    // The place leaves every group in the same transaction; a link left behind would point to a
    // place that no longer exists.
    return RunAllOrNone(Db::Reference, {
        {QStringLiteral("DELETE FROM Atlas WHERE ID = ?"), {id}},
        {QStringLiteral("DELETE FROM PlaceFormula WHERE CID = ?"), {id}},
    });
}

// No transaction is opened here: when a row fails, the rows added before it stay, and the count
// returned with `ok` false tells how many.
int TransferToAtlas(const QList<AtlasRow>& rows, bool* ok) {
    int count = 0;
    if (ok) *ok = false;
    for (const AtlasRow& r : rows) {
        // Stored states may be NULL, which equals nothing, so IFNULL makes a place without a state
        // match an empty one.
        QSqlQuery q = Exec(Db::Reference,
                           QStringLiteral("SELECT ID FROM Atlas WHERE City = ? AND Country = ? "
                                          "AND IFNULL(State, '') = ?"),
                           {Text(r.City), Text(r.Country), Text(r.State)});
        if (!Ran(q)) return count;
        // City, country and state alone decide what is a duplicate; differing coordinates do not
        // make a new place. As each row is checked after the earlier ones went in, repeats within
        // `rows` are skipped too.
        if (q.next()) continue;
        if (!AddAtlasPlace(r)) return count;
        ++count;
    }
    if (ok) *ok = true;
    return count;
}

// ---------------------------------------------------------------- groups

QList<PlaceMark> PlaceMarkGroups(bool* ok) {
    QList<PlaceMark> groups;
    const QString sql = QStringLiteral("SELECT BID, PlaceName FROM PlaceMarks ORDER BY PlaceName COLLATE THAI, BID");
    QSqlQuery q = Exec(Db::Reference, sql);
    if (!Ran(q) && IsMissingTableError(q.lastError())) {
        // The first fill of an old database creates the tables; the list starts empty.
        UpgradeSchema();
        if (ok) *ok = true;
        return groups;
    }
    // Any failure but a missing table reports false with an empty list.
    if (ok) *ok = Ran(q);
    while (q.next()) groups.append({q.value(0).toInt(), q.value(1).toString()});
    return groups;
}

MarkWrite CreatePlaceMark(const QString& typed) {
    // Cleaned before the lookup, so that the name is compared in the form in which it would be
    // stored.
    const QString name = DropControlCharacters(typed);
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT BID FROM PlaceMarks WHERE PlaceName = ?"), {name});
    if (!Ran(q)) return MarkWrite::Failed;
    if (q.next()) return MarkWrite::Exists;
    return RunSQL(QStringLiteral("INSERT INTO PlaceMarks (PlaceName) VALUES (?)"), Db::Reference, {name})
               ? MarkWrite::Done
               : MarkWrite::Failed;
}

bool RenamePlaceMark(const QString& oldName, const QString& newName) {
    // When several groups share the old name, the one with the lowest BID is renamed and the
    // others keep theirs.
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT BID FROM PlaceMarks WHERE PlaceName = ? ORDER BY BID"),
                       {oldName});
    if (!Ran(q) || !q.next()) return false;
    const int bid = q.value(0).toInt();
    return RunSQL(QStringLiteral("UPDATE PlaceMarks SET PlaceName = ? WHERE BID = ?"), Db::Reference,
                  {DropControlCharacters(newName), bid});
}

// The member places themselves stay in the atlas.
bool DeletePlaceMark(int bid) {
    // The group and its memberships go together, or neither does.
    return RunAllOrNone(Db::Reference, {
        {QStringLiteral("DELETE FROM PlaceMarks WHERE BID = ?"), {bid}},
        {QStringLiteral("DELETE FROM PlaceFormula WHERE BID = ?"), {bid}},
    });
}

MarkWrite AddPlaceToMark(int bid, int placeId) {
    if (bid <= 0 || placeId <= 0) return MarkWrite::Failed;
    QSqlQuery q = Exec(Db::Reference, QStringLiteral("SELECT FID FROM PlaceFormula WHERE BID = ? AND CID = ?"),
                       {bid, placeId});
    if (!Ran(q)) return MarkWrite::Failed;
    // A place already in the group is told apart from a failure, and no second link is written.
    if (q.next()) return MarkWrite::Exists;
    return RunSQL(QStringLiteral("INSERT INTO PlaceFormula (BID, CID) VALUES (?, ?)"), Db::Reference, {bid, placeId})
               ? MarkWrite::Done
               : MarkWrite::Failed;
}

bool RemovePlaceFromMark(int bid, int placeId) {
    return RunSQL(QStringLiteral("DELETE FROM PlaceFormula WHERE CID = ? AND BID = ?"), Db::Reference, {placeId, bid});
}

QList<AtlasRow> PlaceMarkPlaces(AtlasTable table, int bid, bool* ok) {
    QList<AtlasRow> rows;
    // The chosen table is given the alias Atlas, so one column list serves both. A link holds no
    // table name, so the caller's `table` decides where a CID is looked up, and the inner join
    // drops links whose ID is not found there.
    QSqlQuery q = Exec(Db::Reference,
                       QStringLiteral("SELECT Atlas.ID, Atlas.City, Atlas.CityThai, Atlas.Country, Atlas.State, "
                                      "Atlas.Long, Atlas.EW, Atlas.LongN, Atlas.Lat, Atlas.NS, Atlas.LatN, Atlas.TZ, "
                                      "PlaceFormula.BID FROM %1 Atlas INNER JOIN PlaceFormula ON "
                                      "Atlas.ID = PlaceFormula.CID WHERE PlaceFormula.BID = ? ORDER BY Atlas.ID")
                           .arg(AtlasTableName(table)),
                       {bid});
    if (ok) *ok = Ran(q);
    while (q.next()) rows.append(RowOf(q));
    return rows;
}

}  // namespace store
