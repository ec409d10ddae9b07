// The atlas tables: the search rules, the row texts and sort keys, the user's own
// places and the place bookmark groups, over the fixture databases (the 78 Thai
// places in Atlas, a small world atlas in AtlasAll).
#include "store/atlas.h"
#include "store_fixture.h"

using store::AtlasRow;
using store::AtlasSearchOutcome;
using store::AtlasTable;

namespace {
// Keeps the order of the rows, so comparing the result with a QStringList checks the sorting as
// well as the names.
QStringList Cities(const QList<AtlasRow>& rows) {
    QStringList out;
    for (const AtlasRow& r : rows) out << r.City;
    return out;
}
// Runs both steps of a search, building then running. The flag starts as false, so a search that
// finds nothing passes only if RunAtlasSearch reports success; an empty list by itself never hides
// a failed query.
QList<AtlasRow> Search(AtlasTable t, const QString& city, const QString& country = {}, const QString& state = {}) {
    bool ok = false;
    const auto rows = store::RunAtlasSearch(store::BuildAtlasSearch(t, false, city, country, state), &ok);
    EXPECT_TRUE(ok) << city.toStdString();
    return rows;
}
// Fills a north and east position from whole degrees and minutes, so 13, 45 means 13 degrees 45
// minutes. Tests needing south or west overwrite NS or EW afterwards. ID and CityThai are left
// untouched, and an update must set ID itself.
AtlasRow Place(const QString& city, const QString& country, const QString& state, int lat, int latN, int lon, int lonN,
               double tz) {
    AtlasRow r;
    r.City = city;
    r.Country = country;
    r.State = state;
    r.Lat = lat;
    r.LatN = latN;
    r.NS = QStringLiteral("N");
    r.Long = lon;
    r.LongN = lonN;
    r.EW = QStringLiteral("E");
    r.TZ = tz;
    return r;
}
// Gives -1 when the query yields no row, so a failed statement can't pass for a count of zero.
int Count(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = store::Exec(store::Db::Reference, sql, values);
    return q.next() ? q.value(0).toInt() : -1;
}
}  // namespace

// Which searches run and which stop with a message, by table and boxes.
TEST_F(StoreTest, AtlasSearchRules) {
    // The one-letter limit concerns AtlasAll without a country: "B" stops there, "B" with Germany
    // runs, and a single Thai letter runs in Atlas. Blanks don't count towards the length, so " B
    // " is still too short. USA alone is too vague in AtlasAll until a state narrows it, and a
    // state given with India is dropped while the search still runs.
    struct Case {
        AtlasTable table; const char* city; const char* country; const char* state;
        AtlasSearchOutcome outcome; bool stateIgnored;
    } cases[] = {
        {AtlasTable::Atlas, "", "", "", AtlasSearchOutcome::NothingGiven, false},
        {AtlasTable::AtlasAll, "B", "", "", AtlasSearchOutcome::CityTooShort, false},
        {AtlasTable::AtlasAll, " B ", "", "", AtlasSearchOutcome::CityTooShort, false},
        {AtlasTable::AtlasAll, "B", "Germany", "", AtlasSearchOutcome::Run, false},
        {AtlasTable::Atlas, "ก", "", "", AtlasSearchOutcome::Run, false},
        {AtlasTable::AtlasAll, "", "USA", "", AtlasSearchOutcome::UsaTooVague, false},
        {AtlasTable::Atlas, "", "USA", "", AtlasSearchOutcome::Run, false},
        {AtlasTable::AtlasAll, "", "USA", "MA", AtlasSearchOutcome::Run, false},
        {AtlasTable::AtlasAll, "", "", "NY", AtlasSearchOutcome::Run, false},
        {AtlasTable::AtlasAll, "", "India", "MA", AtlasSearchOutcome::Run, true},
    };
    for (const Case& c : cases) {
        const auto s = store::BuildAtlasSearch(c.table, false, QString::fromUtf8(c.city), QString::fromUtf8(c.country),
                                               QString::fromUtf8(c.state));
        EXPECT_EQ(s.outcome, c.outcome) << c.city << "/" << c.country << "/" << c.state;
        EXPECT_EQ(s.stateIgnored, c.stateIgnored) << c.city << "/" << c.country << "/" << c.state;
    }
}

// A city is a prefix of City or of the Thai name, typed blanks kept, wildcards and
// quotes taken as text; results come in Thai dictionary order.
TEST_F(StoreTest, AtlasSearchByNamePrefix) {
    EXPECT_EQ(Cities(Search(AtlasTable::AtlasAll, QStringLiteral("Bo"))),
              (QStringList{QStringLiteral("Boise"), QStringLiteral("Boston")}));
    // Lower case input finds capitalised names.
    EXPECT_EQ(Cities(Search(AtlasTable::AtlasAll, QStringLiteral("ber"))),
              (QStringList{QStringLiteral("Berlin"), QStringLiteral("Bern")}));
    // The match is on the Thai name, yet the row still reports its City text.
    EXPECT_EQ(Cities(Search(AtlasTable::AtlasAll, QStringLiteral("บอส"))), QStringList{QStringLiteral("Boston")});
    // The boxes narrow each other: "Bo" alone gives Boise and Boston, and the state ID leaves
    // Boise.
    EXPECT_EQ(Cities(Search(AtlasTable::AtlasAll, QStringLiteral("Bo"), QStringLiteral("USA"), QStringLiteral("ID"))),
              QStringList{QStringLiteral("Boise")});
    // The blank takes part in the match here, although the length rule ignores it.
    EXPECT_TRUE(Search(AtlasTable::AtlasAll, QStringLiteral(" Bo")).isEmpty());
    // As live wildcards, "%o" would find Boston and "B_rn" would find Bern, so empty results prove
    // that both characters are matched literally.
    EXPECT_TRUE(Search(AtlasTable::AtlasAll, QStringLiteral("%o")).isEmpty());
    EXPECT_TRUE(Search(AtlasTable::AtlasAll, QStringLiteral("B_rn")).isEmpty());
    // An unescaped quote would break the statement, which the success check inside Search would
    // report.
    EXPECT_TRUE(Search(AtlasTable::Atlas, QStringLiteral("O'Hare")).isEmpty());
    // The user's atlas holds the Thai places, in Thai dictionary order.
    const QStringList thai = Cities(Search(AtlasTable::Atlas, QStringLiteral("นคร")));
    // Guards the loop below, which would pass without comparing anything if fewer than two rows
    // came back.
    EXPECT_GE(thai.size(), 4);
    for (int i = 1; i < thai.size(); ++i) EXPECT_LE(store::CompareThai(thai.at(i - 1), thai.at(i)), 0) << i;
    EXPECT_EQ(Cities(Search(AtlasTable::Atlas, QString(), QStringLiteral("Thailand"))).size(), 78);
    EXPECT_EQ(Cities(Search(AtlasTable::AtlasAll, QString(), QString(), QStringLiteral("MA"))),
              QStringList{QStringLiteral("Boston")});
    bool ok = false;
    // With true as the second argument, three empty boxes list the whole table; with false the
    // same boxes end in NothingGiven.
    EXPECT_EQ(store::RunAtlasSearch(store::BuildAtlasSearch(AtlasTable::AtlasAll, true, {}, {}, {}), &ok).size(), 9);
    EXPECT_TRUE(store::AtlasAllAvailable());
    EXPECT_EQ(store::FirstCountryWithPrefix(AtlasTable::AtlasAll, QStringLiteral("Ge")), QStringLiteral("Germany"));
    // Nine rows give three entries in this order, none of them blank.
    EXPECT_EQ(store::AtlasStates(AtlasTable::AtlasAll),
              (QStringList{QStringLiteral("ID"), QStringLiteral("MA"), QStringLiteral("NY")}));
}

// The list's texts and sort keys, and the place name a row writes.
TEST(AtlasTexts, ColumnTextsSortKeysAndNames) {
    AtlasRow e = Place(QStringLiteral("Bangkok"), QStringLiteral("Thailand"), {}, 13, 45, 100, 5, 7);
    AtlasRow w = Place(QStringLiteral("Boston"), QStringLiteral("USA"), QStringLiteral("MA"), 42, 22, 75, 0, -5);
    w.EW = QStringLiteral("W");
    AtlasRow z = Place(QStringLiteral("Accra"), QStringLiteral("Ghana"), {}, 5, 33, 0, 0, 0);
    z.EW = QStringLiteral("W");
    z.NS = QStringLiteral("S");
    // Minutes are padded to two digits, so 5 becomes "05".
    EXPECT_EQ(store::AtlasLongitudeText(e), QStringLiteral("100 E 05"));
    EXPECT_EQ(store::AtlasLatitudeText(e), QStringLiteral("13 N 45"));
    // The key is degrees followed by two-digit minutes, with 180 degrees added for west: 100 E 05
    // gives 10005, 75 W 00 gives 18000 + 7500 = 25500, and 0 W 00 gives 18000. Eastern places
    // therefore sort before western ones.
    EXPECT_EQ(store::AtlasLongitudeKey(e), QStringLiteral("10005"));
    EXPECT_EQ(store::AtlasLongitudeKey(w), QStringLiteral("25500"));
    EXPECT_EQ(store::AtlasLongitudeKey(z), QStringLiteral("18000"));
    EXPECT_LT(store::AtlasLongitudeKey(e), store::AtlasLongitudeKey(z));
    // For 5 S 33 the degrees part becomes 85 while the minutes stay 33; it is not 9000 - 533 =
    // 8467.
    EXPECT_EQ(store::AtlasLatitudeKey(z), QStringLiteral("8533"));
    // The key is the zone plus 10 with two decimals, padded to five characters: -5 gives 05.00 and
    // 5.5 gives 15.50. Sorting these as text then matches the numeric order, negative zones
    // included.
    struct Zone { double tz; const char* text; const char* key; } zones[] = {
        {7, "7", "17.00"}, {5.5, "5.5", "15.50"}, {-5, "-5", "05.00"}, {0, "0", "10.00"},
    };
    for (const Zone& c : zones) {
        EXPECT_EQ(store::AtlasZoneText(c.tz), QLatin1String(c.text));
        EXPECT_EQ(store::AtlasZoneKey(c.tz), QLatin1String(c.key));
    }
    EXPECT_EQ(store::AtlasLocationName(w), QStringLiteral("Boston, MA-USA"));
    EXPECT_EQ(store::AtlasLocationName(e), QStringLiteral("Bangkok, Thailand"));
    // A blank city falls back to "Manual", and the country is left out too.
    EXPECT_EQ(store::TypedLocationName(QStringLiteral("  "), QStringLiteral("Thailand"), {}), QStringLiteral("Manual"));
    // The typed city is trimmed, and a given state brings USA with it, replacing the Thailand
    // passed as country.
    EXPECT_EQ(store::TypedLocationName(QStringLiteral(" Home "), QStringLiteral("Thailand"), QStringLiteral("MA")),
              QStringLiteral("Home, MA-USA"));
    EXPECT_EQ(store::TypedLocationName(QStringLiteral("Home"), {}, {}), QStringLiteral("Home"));
    const auto f = store::AtlasRowPlaceFields(e, QStringLiteral("0"));
    EXPECT_EQ(store::AtlasPlaceSummary(f), QStringLiteral("Bangkok, Thailand 100E05,13N45,7,0"));
    // The drag text puts latitude first and uses the bare city, whereas the summary starts with
    // the full name and puts longitude first.
    EXPECT_EQ(store::AtlasDragTextOf(f, e.City), QStringLiteral("13N45 100E05 Bangkok"));
}

// Own places: added, edited, deleted (with their memberships, in one step); a copy
// from the world atlas is made once, also for a place without a state.
TEST_F(StoreTest, OwnPlacesAddEditDeleteAndTransfer) {
    const int id = store::AddAtlasPlace(Place(QStringLiteral("บ้านสวน"), QStringLiteral("Thailand"), {}, 13, 20, 100, 58, 7));
    // The fixture's 78 places are already there, so a new one must get a higher number. The later
    // steps depend on this id, hence the hard stop.
    ASSERT_GT(id, 78);
    EXPECT_EQ(Cities(Search(AtlasTable::Atlas, QStringLiteral("บ้านส"))), QStringList{QStringLiteral("บ้านสวน")});
    // The new name still begins with the prefix searched below, so finding exactly one row shows
    // that the place was changed and not added a second time.
    AtlasRow edited = Place(QStringLiteral("บ้านสวนใหม่"), QStringLiteral("Thailand"), {}, 14, 1, 99, 59, 6.5);
    edited.ID = id;
    EXPECT_TRUE(store::UpdateAtlasPlace(edited));
    const auto rows = Search(AtlasTable::Atlas, QStringLiteral("บ้านส"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].City, QStringLiteral("บ้านสวนใหม่"));
    EXPECT_EQ(rows[0].Lat, 14);
    EXPECT_DOUBLE_EQ(rows[0].TZ, 6.5);
    // An ID that no row has must be reported as a failure, not as an update of nothing.
    edited.ID = 99999;
    EXPECT_FALSE(store::UpdateAtlasPlace(edited));

    ASSERT_EQ(store::CreatePlaceMark(QStringLiteral("บ้าน")), store::MarkWrite::Done);
    // Creation returns only a status, so the group's number has to be read back from the list.
    const int bid = store::PlaceMarkGroups().value(0).BID;
    ASSERT_EQ(store::AddPlaceToMark(bid, id), store::MarkWrite::Done);
    EXPECT_TRUE(store::DeleteAtlasPlace(id));
    EXPECT_TRUE(Search(AtlasTable::Atlas, QStringLiteral("บ้านส")).isEmpty());
    // CID holds the place's ID in the membership table, so a remaining row would point to a
    // deleted place.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PlaceFormula WHERE CID = ?"), {id}), 0);

    // One letter is enough because the country is given.
    const auto world = Search(AtlasTable::AtlasAll, QStringLiteral("B"), QStringLiteral("Germany"));
    const auto boston = Search(AtlasTable::AtlasAll, QStringLiteral("Boston"));
    ASSERT_EQ(world.size(), 1);
    ASSERT_EQ(boston.size(), 1);
    bool ok = false;
    // The return value counts the rows really copied: 2 the first time, 0 when both are already in
    // the user's atlas.
    EXPECT_EQ(store::TransferToAtlas(world + boston, &ok), 2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(store::TransferToAtlas(world + boston, &ok), 0);
    const auto copied = Search(AtlasTable::Atlas, QStringLiteral("Bo"));
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied[0].State, QStringLiteral("MA"));
    EXPECT_EQ(copied[0].CityThai, QStringLiteral("บอสตัน"));
}

// Groups: unique names at creation, a rename that is not checked, memberships
// once per group, and a deleted group's memberships gone with the places kept.
TEST_F(StoreTest, PlaceBookmarkGroups) {
    EXPECT_EQ(store::CreatePlaceMark(QStringLiteral("เหนือ")), store::MarkWrite::Done);
    EXPECT_EQ(store::CreatePlaceMark(QStringLiteral("กลาง")), store::MarkWrite::Done);
    EXPECT_EQ(store::CreatePlaceMark(QStringLiteral("เหนือ")), store::MarkWrite::Exists);
    auto groups = store::PlaceMarkGroups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].PlaceName, QStringLiteral("กลาง"));   // Thai order: leading vowels weigh after the consonant
    const int north = groups[1].BID;
    EXPECT_EQ(store::AddPlaceToMark(north, 2), store::MarkWrite::Done);
    EXPECT_EQ(store::AddPlaceToMark(north, 2), store::MarkWrite::Exists);
    // Place number 0 is refused as Failed, which callers can tell apart from a repeated
    // membership.
    EXPECT_EQ(store::AddPlaceToMark(north, 0), store::MarkWrite::Failed);
    EXPECT_EQ(store::AddPlaceToMark(north, 1), store::MarkWrite::Done);
    const auto places = store::PlaceMarkPlaces(AtlasTable::Atlas, north);
    ASSERT_EQ(places.size(), 2);
    // Place 2 was added before place 1, so the list doesn't follow the order of adding.
    EXPECT_EQ(places[0].ID, 1);
    EXPECT_EQ(places[1].BID, north);
    EXPECT_TRUE(store::RemovePlaceFromMark(north, 1));
    EXPECT_EQ(store::PlaceMarkPlaces(AtlasTable::Atlas, north).size(), 1);
    // The new name is already taken, and from here two groups share it. Only BID tells them apart,
    // which is why the deletion below goes by number.
    EXPECT_TRUE(store::RenamePlaceMark(QStringLiteral("เหนือ"), QStringLiteral("กลาง")));
    EXPECT_FALSE(store::RenamePlaceMark(QStringLiteral("ไม่มี"), QStringLiteral("x")));
    // Place 2 is still a member at this point, so the zero count below shows that the deletion
    // itself removed the membership.
    EXPECT_TRUE(store::DeletePlaceMark(north));
    EXPECT_EQ(store::PlaceMarkGroups().size(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PlaceFormula WHERE BID = ?"), {north}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Atlas")), 78);
}
