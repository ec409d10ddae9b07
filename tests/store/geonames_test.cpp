// The world atlas conversion on a small file in GeoNames' cities format.
#include "store/geonames.h"
#include "store_fixture.h"

#include <QTimeZone>

namespace {

// Columns: id, name, ascii name, alternate names, lat, long, class, code, country,
// cc2, admin1, admin2, admin3, admin4, population, elevation, dem, zone, modified.
QByteArray Row(const char* id, const char* name, const char* ascii, const char* alternates, const char* lat,
               const char* lon, const char* country, const char* admin1, const char* zone) {
    // Starting from a QByteArray makes each + append bytes; a tab character added to a plain char
    // pointer would move the pointer instead. The fixed pieces fill the columns that do not vary
    // here: class P, code PPL, empty cc2, admin2 to admin4 and elevation, population 100000 and
    // dem 10. Together that gives the 19 columns listed above, so the zone stands eighteenth.
    return QByteArray(id) + '\t' + name + '\t' + ascii + '\t' + alternates + '\t' + lat + '\t' + lon + "\tP\tPPL\t" +
           country + "\t\t" + admin1 + "\t\t\t\t100000\t\t10\t" + zone + "\t2020-01-01\n";
}

// The expected country name is the fifth field, as in India for IN. BR has no line, which leaves
// the São Paulo row with a code and no name. US is named United States here, while the atlas row
// is expected to say USA.
const QByteArray kCountries =
    "# GeoNames.org Country Information\n"
    "#ISO\tISO3\tISO-Numeric\tfips\tCountry\n"
    "TH\tTHA\t764\tTH\tThailand\tBangkok\n"
    "IN\tIND\t356\tIN\tIndia\tNew Delhi\n"
    "AU\tAUS\t036\tAS\tAustralia\tCanberra\n"
    "US\tUSA\t840\tUS\tUnited States\tWashington\n";

// Five rows that convert, then three that do not: an unknown zone, a row of two columns and a
// latitude that is no number. The expectations below go by position, so a new sound row shifts the
// ones after it.
QByteArray Cities() {
    return Row("1609350", "Bangkok", "Bangkok", "BKK,Krung Thep,กรุงเทพมหานคร,曼谷", "13.75398", "100.50144", "TH", "40",
               "Asia/Bangkok") +
           Row("5128581", "New York City", "New York City", "NYC,นิวยอร์ก", "40.71427", "-74.00597", "US", "NY",
               "America/New_York") +
           Row("1275004", "Kolkata", "Kolkata", "Calcutta,โกลกาตา", "22.56263", "88.36304", "IN", "28",
               "Asia/Kolkata") +
           Row("2147714", "Sydney", "Sydney", "Sidney", "-33.86785", "151.20732", "AU", "02", "Australia/Sydney") +
           Row("3448439", "São Paulo", "Sao Paulo", "", "-23.5475", "-46.63611", "BR", "27", "America/Sao_Paulo") +
           Row("1", "Nowhere", "Nowhere", "", "1.0", "1.0", "TH", "", "Mars/Olympus_Mons") +
           "2\tShort row\n" + Row("3", "Bad", "Bad", "", "north", "1.0", "TH", "", "Asia/Bangkok");
}

}  // namespace

// Degrees and minutes, rounded to the whole minute: the minute that rounds up to 60
// carries into the degree.
TEST(GeoNames, DegreesAndMinutesRoundToTheMinute) {
    // The sign is dropped: -74.00597 gives 74 and 0.36 minutes, so 74°0'. For 22.56263 the
    // fraction is 33.76 minutes, so 34. For -0.99999 it is 59.9994 minutes, which rounds to 60 and
    // carries to 1°0'.
    struct Case { double value; int deg, min; } cases[] = {
        {13.75, 13, 45}, {-74.00597, 74, 0}, {22.56263, 22, 34}, {-0.99999, 1, 0}, {59.9999, 60, 0}, {180.0, 180, 0},
    };
    for (const Case& c : cases) {
        const store::DegMin d = store::ToDegMin(c.value);
        EXPECT_EQ(d.deg, c.deg) << c.value;
        EXPECT_EQ(d.min, c.min) << c.value;
    }
}

// Each city becomes one atlas row; TZ is the zone's standard offset whatever the
// season of the reference moment (New York -5 in July, Sydney 10 in January);
// rows with an unknown zone, too few columns or a bad number are skipped.
TEST(GeoNames, CitiesBecomeAtlasRowsWithStandardZones) {
    const auto countries = store::ReadGeoNamesCountries(kCountries);
    EXPECT_EQ(countries.value(QStringLiteral("IN")), QStringLiteral("India"));
    const QDateTime references[] = {store::WorldAtlasReferenceMoment(),
                                    QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC)};
    for (const QDateTime& reference : references) {
        const store::WorldAtlas atlas = store::ConvertGeoNamesCities(Cities(), countries, reference);
        EXPECT_EQ(atlas.skipped, 3);
        // A fatal check, because the loop below reads places.at(0) to places.at(4), which must
        // exist.
        ASSERT_EQ(atlas.places.size(), 5);
        // Minutes are rounded from the fraction: New York's 0.71427 of a degree is 42.86 minutes,
        // so 43. The sign goes into the letter, so Sydney's -33.86785 is 33, 52, S. Sydney's
        // admin1 code 02 gives no state, whereas NY does.
        struct Expect {
            const char* city; const char* thai; const char* country; const char* state;
            int lat, latN; const char* ns; int lon, lonN; const char* ew; double tz;
        } expect[] = {
            {"Bangkok", "กรุงเทพมหานคร", "Thailand", "", 13, 45, "N", 100, 30, "E", 7},
            {"New York City", "นิวยอร์ก", "USA", "NY", 40, 43, "N", 74, 0, "W", -5},
            {"Kolkata", "โกลกาตา", "India", "", 22, 34, "N", 88, 22, "E", 5.5},
            {"Sydney", "", "Australia", "", 33, 52, "S", 151, 12, "E", 10},
            {"Sao Paulo", "", "BR", "", 23, 33, "S", 46, 38, "W", -3},   // no country name: its code
        };
        for (int i = 0; i < 5; ++i) {
            const store::WorldPlace& p = atlas.places.at(i);
            const Expect& e = expect[i];
            SCOPED_TRACE(e.city);
            EXPECT_EQ(p.City, QString::fromUtf8(e.city));
            EXPECT_EQ(p.CityThai, QString::fromUtf8(e.thai));
            EXPECT_EQ(p.Country, QString::fromUtf8(e.country));
            EXPECT_EQ(p.State, QString::fromUtf8(e.state));
            EXPECT_EQ(p.Lat, e.lat);
            EXPECT_EQ(p.LatN, e.latN);
            EXPECT_EQ(p.NS, QLatin1String(e.ns));
            EXPECT_EQ(p.Long, e.lon);
            EXPECT_EQ(p.LongN, e.lonN);
            EXPECT_EQ(p.EW, QLatin1String(e.ew));
            EXPECT_DOUBLE_EQ(p.TZ, e.tz);
        }
        // The short row has no zone column and the row with the bad latitude names a real zone, so
        // neither adds an entry here.
        EXPECT_EQ(atlas.unknownZones, QStringList{QStringLiteral("Mars/Olympus_Mons")});
    }
}

// The table source reads back through the data build's reader and fills AtlasAll.
TEST_F(StoreTest, WorldAtlasSourceLoadsIntoTheReferenceDatabase) {
    const store::WorldAtlas atlas = store::ConvertGeoNamesCities(
        Cities(), store::ReadGeoNamesCountries(kCountries), store::WorldAtlasReferenceMoment());
    const QString root = QDir(folder_).filePath(QStringLiteral("world"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/reference")));
    QFile f(root + QStringLiteral("/reference/AtlasAll.tsv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(store::WorldAtlasSource(atlas.places));
    // The build opens the table by its path, so the bytes must have left the file's buffer first.
    f.close();
    const QString db = QDir(folder_).filePath(QStringLiteral("world.db"));
    QString error;
    ASSERT_TRUE(store::BuildDatabase(store::Db::Reference, db, {store::ShippedSourceRoot(), root}, &error))
        << error.toStdString();
    {
        // The connection and the query live in this block because Qt wants no copy of either left
        // when removeDatabase drops the name.
        QSqlDatabase c = store::OpenFile(db, QStringLiteral("world_check"), false);
        QSqlQuery q(c);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT City, CityThai, State, Long, EW, LongN, TZ FROM AtlasAll ORDER BY ID")));
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                q.value(6).toString()}
                        .join(QLatin1Char('|'));
        EXPECT_EQ(rows.size(), 5);
        // Rows come in ID order, so New York, second in Cities(), is at index 1. value() gives an
        // empty string if the row is absent, which fails the comparison without reading past the
        // end.
        EXPECT_EQ(rows.value(1), QStringLiteral("New York City|นิวยอร์ก|NY|74|W|0|-5"));
        EXPECT_EQ(rows.value(2), QStringLiteral("Kolkata|โกลกาตา||88|E|22|5.5"));
        q.finish();
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("world_check"));
}
