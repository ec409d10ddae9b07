// The Thai district seats in the user's atlas: a new data folder has them after the
// shipped rows, an older reference database gains them at start without renumbering.
#include "store_fixture.h"

#include <QMap>
#include <QSqlQuery>

#include "store/atlas.h"
#include "store/thaiplaces.h"

namespace {

constexpr int kShippedAtlasRows = 78;
constexpr int kThaiDistricts = 928;

QMap<int, QString> AtlasIds() {
    QMap<int, QString> ids;
    QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("SELECT ID, City, State FROM Atlas"));
    while (q.next()) ids.insert(q.value(0).toInt(), q.value(1).toString() + QLatin1Char('|') + q.value(2).toString());
    return ids;
}

QList<store::AtlasRow> ByPrefix(const QString& prefix) {
    const auto search = store::BuildAtlasSearch(store::AtlasTable::Atlas, false, prefix, QString(), QString());
    bool ok = false;
    const auto rows = store::RunAtlasSearch(search, &ok);
    EXPECT_TRUE(ok);
    return rows;
}

using ThaiPlaces = StoreTest;

TEST_F(ThaiPlaces, OldDatabaseGainsTheMissingDistrictsKeepingEveryId) {
    // An older database: the shipped rows, one place of the user's, and one district
    // seat the user already typed in (not to be doubled).
    ASSERT_TRUE(store::Exec(store::Db::Reference,
                            QStringLiteral("INSERT INTO Atlas (City, Country, State, Long, EW, LongN, Lat, NS, LatN, TZ) "
                                           "VALUES (?, ?, ?, 99, 'E', 0, 18, 'N', 0, 7), (?, ?, ?, 100, 'E', 30, 13, 'N', 45, 7)"),
                            {QStringLiteral("บ้านสวน"), QStringLiteral("Thailand"), QString(""),
                             QStringLiteral("พระนคร"), QStringLiteral("Thailand"), QStringLiteral("กรุงเทพมหานคร")})
                    .isActive());
    const QMap<int, QString> before = AtlasIds();
    ASSERT_EQ(before.size(), kShippedAtlasRows + 2);

    QString error;
    EXPECT_EQ(store::AddMissingThaiPlaces(&error), kThaiDistricts - 1) << error.toStdString();
    const QMap<int, QString> after = AtlasIds();
    EXPECT_EQ(after.size(), kShippedAtlasRows + 1 + kThaiDistricts);
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key();
    EXPECT_GT(after.firstKey(), 0);
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key())) EXPECT_GT(it.key(), before.lastKey()) << it.key();

    // The next start finds nothing missing.
    EXPECT_EQ(store::AddMissingThaiPlaces(&error), 0);
    EXPECT_EQ(AtlasIds().size(), after.size());
}

TEST_F(ThaiPlaces, DistrictFoundByThaiPrefix) {
    ASSERT_GT(store::AddMissingThaiPlaces(), 0);
    // เชียงดาว, Chiang Mai: about 19.37 N, 98.96 E.
    const auto rows = ByPrefix(QStringLiteral("เชียงดา"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].City, QStringLiteral("เชียงดาว"));
    EXPECT_EQ(rows[0].State, QStringLiteral("เชียงใหม่"));
    EXPECT_EQ(rows[0].Country, QStringLiteral("Thailand"));
    EXPECT_EQ(rows[0].TZ, 7.0);
    EXPECT_EQ(rows[0].NS, QStringLiteral("N"));
    EXPECT_EQ(rows[0].EW, QStringLiteral("E"));
    EXPECT_NEAR(rows[0].Lat + rows[0].LatN / 60.0, 19.37, 0.1);
    EXPECT_NEAR(rows[0].Long + rows[0].LongN / 60.0, 98.96, 0.1);
    // Names are stored with sara am, as a user types them.
    const auto am = ByPrefix(QStringLiteral("ลำ"));
    EXPECT_GE(am.size(), 5);
    for (const auto& r : am) EXPECT_FALSE(r.City.contains(QStringLiteral("\u0E4D\u0E32"))) << r.City.toStdString();
}

TEST(ThaiPlacesSeed, NewDataFolderHasTheDistrictsAfterTheShippedRows) {
    const QDir folder(QDir(testsupport::DataFolder()).filePath(QStringLiteral("seed-thai")));
    QDir().mkpath(folder.path());
    store::SetUserDbPath(folder.filePath(QLatin1String(store::kUserDbFile)));
    QString error;
    ASSERT_TRUE(store::SeedDataFolderFrom({store::ShippedSourceRoot(), store::ThaiPlacesSourceRoot()}, &error))
        << error.toStdString();
    ASSERT_TRUE(store::OpenUserDB(&error) && store::OpenRefDB(&error)) << error.toStdString();
    const QMap<int, QString> ids = AtlasIds();
    EXPECT_EQ(ids.size(), kShippedAtlasRows + kThaiDistricts);
    EXPECT_EQ(ids.value(1), QStringLiteral("กระบี่|"));   // the shipped rows first, as numbered
    EXPECT_EQ(ids.value(2), QStringLiteral("กรุงเทพมหานคร|"));
    EXPECT_EQ(ids.value(kShippedAtlasRows + 1).section('|', 1), QStringLiteral("กรุงเทพมหานคร"));
    EXPECT_EQ(store::AddMissingThaiPlaces(&error), 0);
    store::CloseDBs();
}

}  // namespace
