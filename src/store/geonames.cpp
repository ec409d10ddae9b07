/*
 * Turns the GeoNames city and country files into atlas rows and writes these as tab-separated
 * text. ConvertGeoNamesCities checks a line's numbers and time zone, names the place, and splits
 * its coordinates with ToDegMin; the country map it needs comes from ReadGeoNamesCountries. Lines
 * it cannot use are counted, not reported one by one. WorldAtlasSource then numbers the places in
 * the order of the list.
 */
#include "geonames.h"
#include "tablefield.h"

#include <QTimeZone>
#include <optional>
#include <cmath>

namespace store {

namespace {
// Columns of the GeoNames cities file (tab-separated, no header).
enum Column {
    // The values are field positions in a split line, so the gaps are columns not used here.
    // ColumnCount is the least number of fields a line needs; further fields are ignored.
    GeonameId = 0, Name = 1, AsciiName = 2, AlternateNames = 3, Latitude = 4, Longitude = 5,
    CountryCode = 8, Admin1 = 10, TimeZoneId = 17, ColumnCount = 18,
};

bool IsThaiLetter(QChar c) { return c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B; }

// Looks at the first character of a name only, so a name that starts in Thai and goes on in
// another script is accepted.
QString FirstThaiName(const QString& alternates) {
    for (const QString& name : alternates.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = name.trimmed();
        if (!t.isEmpty() && IsThaiLetter(t.at(0))) return t;
    }
    return {};
}

}  // namespace

// Rounding happens on total minutes, before the split, so the minutes cannot come out as 60:
// 13.9999 gives 839.994, rounded to 840, hence 14 degrees 0 minutes. The sign is dropped; the
// caller derives the hemisphere.
DegMin ToDegMin(double value) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const long minutes = std::lround(std::nearbyint(std::fabs(value) * 60.0));
    return {int(minutes / 60), int(minutes % 60)};
}

QHash<QString, QString> ReadGeoNamesCountries(const QByteArray& countryInfo) {
    QHash<QString, QString> names;
    for (const QByteArray& raw : countryInfo.split('\n')) {
        if (raw.isEmpty() || raw.startsWith('#')) continue;
        const QList<QByteArray> f = raw.split('\t');
        // The name is the fifth field, so shorter lines are passed over. A code that occurs twice
        // keeps its later name.
        if (f.size() < 5) continue;
        const QString code = QString::fromUtf8(f.at(0)).trimmed();
        const QString name = QString::fromUtf8(f.at(4)).trimmed();
        if (!code.isEmpty() && !name.isEmpty()) names.insert(code, name);
    }
    return names;
}

QDateTime WorldAtlasReferenceMoment() {
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
}

WorldAtlas ConvertGeoNamesCities(const QByteArray& cities, const QHash<QString, QString>& countries,
                                 const QDateTime& reference) {
    WorldAtlas out;
    // About four hundred zones serve some twenty thousand rows: each is asked once.
    QHash<QByteArray, std::optional<double>> zoneHours;
    for (QByteArray raw : cities.split('\n')) {
        // Drops the carriage return of a CR LF file, which would otherwise stay on the last field.
        if (raw.endsWith('\r')) raw.chop(1);
        if (raw.trimmed().isEmpty()) continue;
        const QList<QByteArray> f = raw.split('\t');
        if (f.size() < ColumnCount) {
            ++out.skipped;
            continue;
        }
        bool idOk = false, latOk = false, lonOk = false;
        const qint64 id = f.at(GeonameId).toLongLong(&idOk);
        const double lat = f.at(Latitude).toDouble(&latOk);
        const double lon = f.at(Longitude).toDouble(&lonOk);
        if (!idOk || !latOk || !lonOk || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
            ++out.skipped;
            continue;
        }
        const QByteArray zoneId = f.at(TimeZoneId).trimmed();
        auto cached = zoneHours.constFind(zoneId);
        // An unknown zone is cached too, as an empty optional. Its name therefore enters
        // unknownZones once, while each of its rows still counts as skipped.
        if (cached == zoneHours.constEnd()) {
            std::optional<double> hours;
            if (!zoneId.isEmpty()) {   // older names (Europe/Kiev) load though the id list omits them
                const QTimeZone zone(zoneId);
                if (zone.isValid()) hours = zone.standardTimeOffset(reference) / 3600.0;
            }
            if (!hours) out.unknownZones << QString::fromUtf8(zoneId);
            cached = zoneHours.insert(zoneId, hours);
        }
        if (!cached.value()) {
            ++out.skipped;
            continue;
        }
        WorldPlace p;
        p.geonameId = id;
        p.City = QString::fromUtf8(f.at(AsciiName)).trimmed();
        if (p.City.isEmpty()) p.City = QString::fromUtf8(f.at(Name)).trimmed();
        if (p.City.isEmpty()) {
            ++out.skipped;
            continue;
        }
        p.CityThai = FirstThaiName(QString::fromUtf8(f.at(AlternateNames)));
        const QString code = QString::fromUtf8(f.at(CountryCode)).trimmed();
        if (code == QLatin1String("US")) {
            p.Country = QStringLiteral("USA");
            const QString admin1 = QString::fromUtf8(f.at(Admin1)).trimmed();
            // An admin1 value of another length leaves State empty.
            if (admin1.size() == 2) p.State = admin1;   // GeoNames' US admin1 codes are the postal codes
        } else {
            // A code missing from the country list stands in for the name.
            p.Country = countries.value(code, code);
        }
        const DegMin la = ToDegMin(lat), lo = ToDegMin(lon);
        p.Lat = la.deg;
        p.LatN = la.min;
        // The letter follows the rounded value: a latitude of -0.004 is 0.24 minutes, rounds to
        // 0°0' and is written N, not S.
        p.NS = lat < 0 && (la.deg || la.min) ? QStringLiteral("S") : QStringLiteral("N");
        p.Long = lo.deg;
        p.LongN = lo.min;
        p.EW = lon < 0 && (lo.deg || lo.min) ? QStringLiteral("W") : QStringLiteral("E");
        p.TZ = *cached.value();
        out.places.append(p);
    }
    return out;
}

QByteArray WorldAtlasSource(const QList<WorldPlace>& places) {
    // The columns of this header must stay in the order in which the loop writes its fields.
    QByteArray out = "ID\tCity\tCityThai\tCountry\tState\tLong\tEW\tLongN\tLat\tNS\tLatN\tTZ\n";
    out.reserve(places.size() * 64);
    int id = 0;
    for (const WorldPlace& p : places) {
        out += QByteArray::number(++id) + '\t' + EscapeTableField(p.City) + '\t' + EscapeTableField(p.CityThai) + '\t' +
               EscapeTableField(p.Country) + '\t' + EscapeTableField(p.State) + '\t' + QByteArray::number(p.Long) + '\t' +
               p.EW.toLatin1() + '\t' + QByteArray::number(p.LongN) + '\t' + QByteArray::number(p.Lat) + '\t' +
               p.NS.toLatin1() + '\t' + QByteArray::number(p.LatN) + '\t' + QByteArray::number(p.TZ, 'g', 6) + '\n';
    }
    return out;
}

}  // namespace store
