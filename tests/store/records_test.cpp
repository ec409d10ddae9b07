/*
 * Tests the record functions of the store: saving, updating, listing, searching and deleting
 * persons and events, and reading places and categories. Most tests write through SaveData,
 * UpdateData or SaveDataJorn, then read back twice, once through a list function as the user would
 * see it and once straight from the table with StoredColumn. The expected ids and counts are
 * absolute and build on the four persons the fixture holds, so a change to the fixture shifts
 * them. List rows are checked by column position: 1 is the id, 2 the name and, for persons, 3 the
 * shown date and time. The search box tests need no database, as those functions only turn typed
 * text into a request.
 */
#include <QSqlQuery>

#include "store/datetexts.h"
#include "store/records.h"
#include "store_fixture.h"

namespace {

// Leaves typedDate at its default, so the record counts as one from the date pickers. Tests of
// typed dates pass a null QDate and fill in the typed fields themselves.
store::PersonRecord Person(const QString& name, QDate date) {
    store::PersonRecord r;
    r.name = name;
    r.birthDate = date;
    r.birthTime = QStringLiteral("08:30:00");
    r.gender = 1;
    r.categoryId = 3;
    r.placeId = 2;
    return r;
}

// The column name goes into the SQL text because a placeholder can stand only for a value, so pass
// nothing but literals here. The "<no row>" text keeps a missing person apart from an empty or
// NULL column, which would both read as an empty string.
QString StoredColumn(const char* column, int32_t personId) {
    QSqlQuery q = store::Exec(store::Db::User, QStringLiteral("SELECT %1 FROM Person WHERE PersonID=?").arg(QLatin1String(column)),
                              {personId});
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

using RecordsTest = StoreTest;

TEST_F(RecordsTest, NamesThatLookLikeSqlOrQuotesRoundTripAndAreFoundAgain) {
    // A straight apostrophe is stored as ’ and outer blanks are dropped, while inner double
    // blanks, double quotes, % and _ stay as typed.
    const struct { const char* typed; const char* stored; } names[] = {
        {"O'Neil", "O’Neil"},
        {"  สมศรี  มีสุข  ", "สมศรี  มีสุข"},
        {"x'); DROP TABLE Person; --", "x’); DROP TABLE Person; --"},
        {"\"Quoted\" %_name", "\"Quoted\" %_name"},
        {"ชื่อ' OR '1'='1", "ชื่อ’ OR ’1’=’1"},
    };
    for (const auto& n : names) {
        const store::WriteResult w = store::SaveData(Person(QString::fromUtf8(n.typed), QDate(1983, 1, 5)));
        ASSERT_TRUE(w.ok) << n.typed << " " << w.error.toStdString();
        // Reads the table itself, so the stored form is checked without any conversion a list
        // function might add.
        EXPECT_EQ(StoredColumn("Name", w.id), QString::fromUtf8(n.stored));
        // Asks with the typed form, not the stored one: the lookup has to convert the name the
        // same way the save does, or "O'Neil" would not find O’Neil.
        EXPECT_TRUE(store::PersonNameExists(QString::fromUtf8(n.typed))) << n.typed;
        // Saving the same name again overwrites the row instead of adding one.
        const store::WriteResult again = store::SaveData(Person(QString::fromUtf8(n.typed), QDate(1984, 2, 6)));
        EXPECT_EQ(again.id, w.id) << n.typed;
        EXPECT_EQ(StoredColumn("BirthDate", w.id), QStringLiteral("1984-02-06"));
    }
    // O’Neil is a fixture person already: four new rows after the four of the fixture.
    EXPECT_EQ(store::NextMaxID(QStringLiteral("Person"), QStringLiteral("PersonID")), 9);
    // The text is found in the middle of a name, so the name search matches any part of it and not
    // just the start.
    const store::PersonListing found = store::ListPerson(0, 0, QStringLiteral("DROP TABLE"));
    ASSERT_EQ(found.rows.size(), 1);
    EXPECT_EQ(found.rows[0][2], QStringLiteral("x’); DROP TABLE Person; --"));
    // PersonNameExists accepted the straight apostrophe above, but the list search compares the
    // text as it was typed and finds nothing.
    EXPECT_EQ(store::ListPerson(0, 0, QStringLiteral("O'Neil")).rows.size(), 0) << "names are stored with ’";
    EXPECT_EQ(store::FindPersonIDByName(QStringLiteral("o’NEIL")), 3) << "Latin case does not make another person";
    // Two persons of one name: the save replaces the first one found.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Person (Name) VALUES (?)"), store::Db::User,
                              {QStringLiteral("สมหญิง รักเรียน")}));
    // The second person of this name had to be inserted by SQL, since SaveData would have
    // overwritten row 2 instead of making a duplicate. Of the two rows the save must pick the
    // fixture's, id 2.
    EXPECT_EQ(store::SaveData(Person(QStringLiteral("สมหญิง รักเรียน"), QDate(1991, 1, 1))).id, 2);
    EXPECT_EQ(StoredColumn("BirthDate", 2), QStringLiteral("1991-01-01"));
}

TEST_F(RecordsTest, EmptyNameIsRefusedWithTheMessage) {
    // Three blanks trim to nothing, so they count as no name. The refusal comes back in message,
    // the text for the user, and not as a database error.
    const store::WriteResult w = store::SaveData(Person(QStringLiteral("   "), QDate(1983, 1, 5)));
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.message, QString::fromUtf8(store::kNoNameMessage));
    // A null name is refused like a blank one, also when the person to update exists.
    EXPECT_EQ(store::UpdateData(1, Person(QString(), QDate(1983, 1, 5))).message, QString::fromUtf8(store::kNoNameMessage));
}

TEST_F(RecordsTest, OldCalendarDateTexts) {
    // January to March of 1940 and 1941 are stored as day/Thai month/year with a year of Gregorian
    // + 542, but shown with + 543: 15 February 1940 is stored under 2482 and shown as 2483. April
    // 1940 and February 1942 keep the ISO form. In the shown text the day has no leading zero, the
    // month has two digits and the seconds of 08:30:00 are cut.
    const struct { QDate date; const char* stored; const char* shown; } cases[] = {
        {QDate(1940, 2, 15), "15/กุมภาพันธ์/2482", "15-02-2483  08:30"},
        {QDate(1941, 1, 5), "5/มกราคม/2483", "5-01-2484  08:30"},
        {QDate(1941, 3, 31), "31/มีนาคม/2483", "31-03-2484  08:30"},
        {QDate(1940, 4, 15), "1940-04-15", "15-04-2483  08:30"},
        {QDate(1942, 2, 15), "1942-02-15", "15-02-2485  08:30"},
    };
    int n = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(store::StoredDateText(c.date), QString::fromUtf8(c.stored));
        // Parsing has to undo the storing exactly for both forms, otherwise an old date would move
        // by a year each time it is loaded and saved.
        EXPECT_EQ(store::ParseStoredDate(QString::fromUtf8(c.stored)), c.date) << c.stored;
        // The counter gives each case a name of its own. With one shared name the second save
        // would overwrite the first row instead of inserting a new one.
        const store::WriteResult w = store::SaveData(Person(QStringLiteral("วันเก่า %1").arg(++n), c.date));
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(StoredColumn("BirthDate", w.id), QString::fromUtf8(c.stored));
        // Selector -4 takes the text as a person id, which gives exactly the row just saved.
        const store::PersonListing l = store::ListPerson(0, -4, QString::number(w.id));
        ASSERT_EQ(l.rows.size(), 1);
        EXPECT_EQ(l.rows[0][3], QString::fromUtf8(c.shown));
        // Column 4 carries the true Gregorian date, whichever of the two forms is stored.
        EXPECT_EQ(l.rows[0][4], c.date.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

TEST_F(RecordsTest, TypedDatePersonListsItsTextAndSortsByItsJulianDay) {
    // The null QDate means that no picker date exists; the typed text and the Julian day stand in
    // for it.
    store::PersonRecord r = Person(QStringLiteral("โบราณ"), QDate());
    r.typedDate = true;
    r.julianDate = 2086307.5;  // 1 January 1000 (Julian calendar), midnight
    r.textDate = QStringLiteral(" 1/1/1543 ");
    r.birthTime = QStringLiteral("06:05");
    const store::WriteResult w = store::SaveData(r);
    ASSERT_TRUE(w.ok) << w.error.toStdString();
    const store::PersonListing l = store::ListPerson(0, -4, QString::number(w.id));
    ASSERT_EQ(l.rows.size(), 1);
    // The blanks around the typed text are gone, and the text is otherwise shown as typed, with
    // two blanks before the time.
    EXPECT_EQ(l.rows[0][3], QStringLiteral("1/1/1543  06:05"));
    EXPECT_EQ(l.rows[0][4], QStringLiteral("1/1/1543"));
    // The time was given as 06:05 without seconds, so the key fills them with 00 to keep its
    // fourteen digits.
    EXPECT_EQ(l.rows[0][9], QStringLiteral("15430101060500")) << "year 1000 + 543, month, day, time";
    EXPECT_EQ(l.rows[0][10], QStringLiteral("0000%1").arg(w.id));
    EXPECT_TRUE(l.sortByDateKeyAscending);
    EXPECT_EQ(l.eventSearchMode, 1);

    // Saved again from the picker, the new date is what the list shows.
    const store::WriteResult again = store::SaveData(Person(QStringLiteral("โบราณ"), QDate(2000, 5, 6)));
    EXPECT_EQ(again.id, w.id);
    // SaveData with a picker record of the same name replaces the typed date, and the list shows
    // 2000 + 543 = 2543. UpdateData with a picker record behaves differently and keeps the typed
    // date, as the next test checks.
    EXPECT_EQ(store::ListPerson(0, -4, QString::number(w.id)).rows[0][3], QStringLiteral("6-05-2543  08:30"));

    // A typed-date update stores its typed date.
    ASSERT_TRUE(store::UpdateData(w.id, r).ok);
    // The row now holds a typed date and the earlier picker date side by side, and the typed one
    // wins in the list.
    EXPECT_EQ(store::ListPerson(0, -4, QString::number(w.id)).rows[0][3], QStringLiteral("1/1/1543  06:05"));
    EXPECT_EQ(StoredColumn("BirthDate", w.id), QStringLiteral("2000-05-06")) << "no picker date: column kept";
}

TEST_F(RecordsTest, PickerUpdateOfATypedDatePersonKeepsItsDate) {
    // An old-calendar and a BC person, saved from the typed-date frame, then edited
    // (name, time, category) with the pickers shown: the typed date stays.
    struct Case { const char* name; double julian; const char* text; const char* listed; } cases[] = {
        {"พระเจ้าอู่ทอง", 2232407.5, "04/03/1655", "04/03/1655  09:15"},
        {"ก่อนคริสตกาล", 1538433.5, "01/01/-220", "01/01/-220  09:15"},
    };
    for (const auto& c : cases) {
        store::PersonRecord typed = Person(QString::fromUtf8(c.name), QDate());
        typed.typedDate = true;
        typed.julianDate = c.julian;
        typed.textDate = QString::fromUtf8(c.text);
        const store::WriteResult w = store::SaveData(typed);
        ASSERT_TRUE(w.ok) << w.error.toStdString();

        // The record carries a valid picker date, 8 July 2001, and typedDate is not set. That date
        // must not reach the list. The changed name also shows that UpdateData goes by the id,
        // where SaveData would have made a new person.
        store::PersonRecord edited = Person(QString::fromUtf8(c.name) + QStringLiteral(" ๒"), QDate(2001, 7, 8));
        edited.birthTime = QStringLiteral("09:15");
        edited.categoryId = 5;
        const store::WriteResult u = store::UpdateData(w.id, edited);
        ASSERT_TRUE(u.ok) << u.error.toStdString();
        EXPECT_EQ(u.id, w.id);
        EXPECT_EQ(StoredColumn("TextDate", w.id), QString::fromUtf8(c.text)) << c.name;
        // Comparing doubles for equality works here because a Julian day ending in .5 has an exact
        // binary form.
        EXPECT_EQ(StoredColumn("JulianDate", w.id).toDouble(), c.julian) << c.name;
        EXPECT_EQ(StoredColumn("CategoryID", w.id), QStringLiteral("5")) << c.name;
        const store::PersonListing l = store::ListPerson(0, -4, QString::number(w.id));
        ASSERT_EQ(l.rows.size(), 1);
        EXPECT_EQ(l.rows[0][2], QString::fromUtf8(c.name) + QStringLiteral(" ๒"));
        // The shown text joins both sources: the date typed at the first save and the time 09:15
        // from the edit.
        EXPECT_EQ(l.rows[0][3], QString::fromUtf8(c.listed)) << c.name;
    }
}

TEST_F(RecordsTest, NatalDayAndMonthFindsTypedDatePersonsOfEveryDay) {
    // Typed dates as the typed date box writes them (two-digit day and month) and
    // as older rows may hold them (no leading zeros).
    const struct { const char* name; const char* text; } typed[] = {
        {"ห้ามีนา", "05/03/1655"}, {"ห้ามีนาเก่า", "5/3/1600"}, {"สิบห้ามีนา", "15/03/1655"},
        {"ยี่สิบห้ามีนา", "25/03/1655"}, {"ห้าเมษา", "05/04/1655"}, {"หนึ่งมกรา", "01/01/-220"},
    };
    // Maps each name to its id as text, the form list rows use, so that rows can be turned back
    // into names below.
    QMap<QString, QString> idOf;
    for (const auto& t : typed) {
        store::PersonRecord r = Person(QString::fromUtf8(t.name), QDate());
        r.typedDate = true;
        // All six persons share one Julian day, so a search that used it could not tell them
        // apart; the match has to come from the typed text.
        r.julianDate = 2232407.5;
        r.textDate = QString::fromUtf8(t.text);
        const store::WriteResult w = store::SaveData(r);
        ASSERT_TRUE(w.ok) << w.error.toStdString();
        idOf[QString::fromUtf8(t.name)] = QString::number(w.id);
    }
    // The year of the natal date plays no part. 5 March must find "05/03/1655" and "5/3/1600", but
    // neither 15/03 and 25/03, which merely end in a 5, nor 05/04.
    const struct { QDate natal; QStringList names; } cases[] = {
        {QDate(2024, 3, 5), {"ห้ามีนา", "ห้ามีนาเก่า"}},
        {QDate(2024, 3, 15), {"สิบห้ามีนา"}},
        {QDate(2024, 3, 25), {"ยี่สิบห้ามีนา"}},
        {QDate(2024, 4, 5), {"ห้าเมษา"}},
        {QDate(2024, 1, 1), {"หนึ่งมกรา"}},
        {QDate(2024, 1, 5), {}},  // fixture person 1 (5 January 1983) is no typed-date row
    };
    for (const auto& c : cases) {
        QStringList found;
        // Selector -3 searches by the natal date and leaves the text empty. Rows that this test
        // did not create are skipped, which drops fixture person 1 from the 5 January case.
        for (const auto& row : store::ListPerson(0, -3, QString(), c.natal).rows)
            if (idOf.values().contains(row[1])) found << idOf.key(row[1]);
        QStringList expect;
        for (const QString& n : c.names) expect << n;
        // Both sides are sorted because this test is about which persons are found, not about
        // their order.
        std::sort(found.begin(), found.end());
        std::sort(expect.begin(), expect.end());
        EXPECT_EQ(found, expect) << c.natal.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(RecordsTest, WildcardCharactersInSearchesMatchThemselves) {
    // The names come in near pairs: if % or _ acted as a wildcard, "50%" would also find "ลด 500"
    // and "a_b" would also find "axb".
    for (const char* name : {"ลด 50%", "ลด 500", "a_b", "axb", "back\\slash"})
        ASSERT_TRUE(store::SaveData(Person(QString::fromUtf8(name), QDate(2000, 1, 1))).ok);
    store::PersonRecord typed = Person(QStringLiteral("ปีพิมพ์"), QDate());
    typed.typedDate = true;
    typed.julianDate = 2232407.5;
    typed.textDate = QStringLiteral("05/03/1655");
    ASSERT_TRUE(store::SaveData(typed).ok);
    const int32_t owner = store::FindPersonIDByName(QStringLiteral("axb"));
    // The notes form the same kind of pairs for the event search. They need different names, since
    // a second event of the same name would overwrite the first.
    for (const char* note : {"โบนัส 100%", "โบนัส 1000", "x_y", "xzy"}) {
        store::EventRecord e;
        e.personId = owner;
        e.name = QString::fromUtf8(note);
        e.date = QDate(2010, 1, 1);
        e.time = QStringLiteral("12:00:00");
        ASSERT_TRUE(store::SaveDataJorn(e).ok);
    }
    // Sorts by character code, so the expected lists must be written in that order too: "ลด 50%"
    // comes before "ลด 500" because % precedes 0.
    auto names = [](const store::PersonListing& l) {
        QStringList out;
        for (const auto& row : l.rows) out << row[2];
        out.sort();
        return out;
    };
    // Person() puts everyone in category 3 and no fixture person is in it, so the category case
    // sees just the rows made here.
    const struct { int sType; const char* text; QStringList expect; } people[] = {
        {0, "%", {"ลด 50%"}},
        {0, "50%", {"ลด 50%"}},
        {0, "_", {"a_b"}},
        {0, "a_b", {"a_b"}},
        {0, "\\", {"back\\slash"}},
        {0, "ลด 50", {"ลด 50%", "ลด 500"}},
        {3, "_", {"a_b"}},        // within a category
        {-1, "%", {}},            // the year search reads typed date texts
        {-1, "1655", {"ปีพิมพ์"}},
    };
    for (const auto& c : people) {
        const store::PersonListing l = store::ListPerson(0, c.sType, QString::fromUtf8(c.text));
        // A search that finds nothing is still a successful one, so ok holds for the empty result
        // as well.
        EXPECT_TRUE(l.ok) << c.text;
        EXPECT_EQ(names(l), c.expect) << c.sType << " " << c.text;
    }
    const struct { const char* text; QStringList expect; } events[] = {
        {"100%", {"โบนัส 100%"}}, {"%", {"โบนัส 100%"}}, {"_", {"x_y"}}, {"x_y", {"x_y"}},
        {"โบนัส 100", {"โบนัส 100%", "โบนัส 1000"}},
    };
    for (const auto& c : events) {
        QStringList found;
        for (const auto& row : store::ListPersonJornSearch(QString::fromUtf8(c.text)).rows) found << row[2];
        found.sort();
        EXPECT_EQ(found, c.expect) << c.text;
    }
}

TEST_F(RecordsTest, EventsListInDateOrderWhateverTheStoredForm) {
    // Entered from the latest date to the earliest, the reverse of the expected list, so neither
    // insertion order nor id order could pass.
    const struct { QDate date; const char* name; } events[] = {
        {QDate(1990, 5, 5), "ค"}, {QDate(1941, 1, 2), "ข"}, {QDate(1930, 3, 10), "ก"},
    };
    for (const auto& e : events) {
        store::EventRecord r;
        r.personId = 2;
        r.name = QString::fromUtf8(e.name);
        r.date = e.date;
        r.time = QStringLiteral("12:00:00");
        ASSERT_TRUE(store::SaveDataJorn(r).ok);
    }
    QStringList names;
    for (const auto& row : store::ListPersonJorn(2).rows) names << row[2];
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(names, (QStringList{"ก", "ข", "ค"}));
}

TEST(PersonSearchBox, EnterKeyUpAndNoteSearchDispatch) {
    using R = store::PersonListRequest;
    // A request holds the list flag, the selector and the text. The last argument, 7, comes back
    // as the selector whenever the text is taken as a name. With the year box on, up to four
    // digits give selector -1; with the month box on, one digit gives -2 while three or four
    // digits fall back to a name search. Thai digits are turned into 0 to 9 first.
    const struct { const char* text; bool byYear, byMonth; R expect; } enter[] = {
        {"", true, true, {0, 7, ""}},
        {"   ", true, true, {0, 7, ""}},
        {"2526", true, false, {0, -1, "2526"}},
        {"1983+", true, false, {0, 7, "1983+"}},  // five characters: a name search
        {"2526", false, true, {0, 7, "2526"}},
        {"7", false, true, {0, -2, "7"}},
        {"7", true, true, {0, -1, "7"}},          // the year box wins
        {"123", false, true, {0, 7, "123"}},
        {"สม", true, true, {0, 7, "สม"}},
        {"๒๕๒๖", true, false, {0, -1, "2526"}},   // Thai digits: the same year
        {"๗", false, true, {0, -2, "7"}},
    };
    for (const auto& c : enter)
        EXPECT_EQ(store::PersonSearchOnEnter(QString::fromUtf8(c.text), c.byYear, c.byMonth, 7), c.expect) << c.text;

    // The length is counted after trimming: " สม " has two characters and starts no search while
    // typing, although Enter accepts the same text above. Three characters are enough.
    EXPECT_FALSE(store::PersonSearchOnKeyUp(QStringLiteral(" สม "), 7).has_value());
    EXPECT_EQ(store::PersonSearchOnKeyUp(QStringLiteral("สมช"), 0), (R{0, 0, QStringLiteral("สมช")}));

    const struct { const char* text; const char* expect; } notes[] = {
        {"งา", nullptr}, {" งาน ", "งาน"}, {"123456789", "123456789"}, {"1234567890", nullptr},
    };
    // The cases fix the accepted length at three to nine characters, counted after trimming: "งา"
    // is too short, 123456789 still passes and one more digit is refused.
    for (const auto& n : notes) {
        const auto got = store::NoteSearchText(QString::fromUtf8(n.text));
        if (!n.expect) EXPECT_FALSE(got.has_value()) << n.text;
        else EXPECT_EQ(got.value_or(QString()), QString::fromUtf8(n.expect)) << n.text;
    }
}

TEST_F(RecordsTest, ListPersonSelectors) {
    // Fixture: 1 สมชาย 1983-01-05 cat 1; 2 สมหญิง 1990-07-21 cat 2; 3 O’Neil 1940-04-15 cat 4;
    // 4 ทองดี old-calendar 15/กุมภาพันธ์/2482 cat 1.
    const struct { int chkAll, sType; const char* text; QDate natal; QStringList ids; } cases[] = {
        {0, 0, "", {}, {"4", "3", "2", "1"}},
        {0, 0, "สม", {}, {"2", "1"}},
        {-1, 7, "", {}, {"4", "3", "2", "1"}},
        {0, -1, "2526", {}, {"1"}},            // Buddhist-era year
        {0, -1, "1990+", {}, {"2"}},           // Gregorian year
        {0, -1, "1990-", {}, {"2"}},
        {0, -2, "7", {}, {"2"}},               // month
        {0, -3, "", QDate(2024, 1, 5), {"1"}}, // natal day and month
        // The old-calendar person 4 counts by its true date, 15 February 1940 (BE 2483).
        {0, -1, "2483", {}, {"4", "3"}},
        {0, -1, "1940+", {}, {"4", "3"}},
        {0, -2, "2", {}, {"4"}},
        {0, -3, "", QDate(1999, 2, 15), {"4"}},
        {0, -4, "3", {}, {"3"}},
        {0, -4, "3 OR 1=1", {}, {}},
        {0, 1, "", {}, {"4", "1"}},            // category
        {0, 1, "ทอง", {}, {"4"}},
    };
    // A plain year is Buddhist era, so 2526 means 2526 - 543 = 1983 and finds person 1, while a
    // trailing + or - marks a Gregorian year. For -4 the text must be an id as a whole: "3 OR 1=1"
    // finds nobody, not even person 3.
    for (const auto& c : cases) {
        const store::PersonListing l = store::ListPerson(c.chkAll, c.sType, QString::fromUtf8(c.text), c.natal);
        EXPECT_TRUE(l.ok) << c.sType << " " << c.text;
        QStringList ids;
        for (const auto& row : l.rows) ids << row[1];
        // Compared without sorting, so the order, highest id first, is part of what is checked.
        EXPECT_EQ(ids, c.ids) << "sType " << c.sType << " text " << c.text;
        EXPECT_EQ(l.countLabel, QString::number(c.ids.size()));
    }
}

TEST_F(RecordsTest, ShortListStopsAfterFiftyOneWithAContinuationRow) {
    // Sixty new persons and the four of the fixture make 64, well past the limit of the short
    // list.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(store::SaveData(Person(QStringLiteral("คน %1").arg(i), QDate(2000, 1, 1))).ok);
    const store::PersonListing l = store::ListPerson(-1, 50, QString());
    // 51 persons plus the continuation row make 52.
    ASSERT_EQ(l.rows.size(), 52);
    EXPECT_EQ(l.countLabel, QStringLiteral("50->"));
    EXPECT_EQ(l.rows[0][1], QStringLiteral("64")) << "newest first";
    // Id 0 marks the continuation row, as no person has it; code that opens a row must check for
    // it.
    EXPECT_EQ(l.rows[51][1], QStringLiteral("0"));
    EXPECT_EQ(l.rows[51][2], QStringLiteral(".........มีข้อมูลต่อ-->"));
    EXPECT_EQ(l.rows[51][3], QStringLiteral(".....ดับเบิ้ลคลิ๊ก....."));
    EXPECT_EQ(l.rows[51][10], QStringLiteral("000000000"));
    // With another selector the same call has no limit, and the label gives the full count instead
    // of "50->".
    EXPECT_EQ(store::ListPerson(-1, 7, QString()).countLabel, QStringLiteral("64"));
    EXPECT_EQ(store::FormatCount(1234567), QStringLiteral("1,234,567"));
}

TEST_F(RecordsTest, UpdateNoteEventsAndDeletionKeepRecordsConsistent) {
    // Has to stop the test on failure, because the result of the same call is dereferenced below.
    ASSERT_EQ(store::StoredPersonName(1), QStringLiteral("สมชาย ใจดี"));
    store::PersonRecord r = Person(QStringLiteral("สมชาย ใจดี's"), QDate(1983, 1, 6));
    // 79 is the number FindPlaceId gives for own coordinates, so the place fields below are filled
    // in along with it.
    r.placeId = 79;
    r.place = {QStringLiteral("ที่อื่น"), "13", "N", "45", "100", "E", "30", "7", "0"};
    // The new name passes through StoredName first, so the question shows the apostrophe as it
    // will be stored.
    EXPECT_EQ(store::UpdateDataPrompt(*store::StoredPersonName(1), store::StoredName(r.name)),
              QStringLiteral("ต้องการบันทึกการแก้ไขข้อมูลชื่อ ? \r\nสมชาย ใจดี -> สมชาย ใจดี’s"));
    ASSERT_TRUE(store::UpdateData(1, r).ok);
    EXPECT_EQ(store::LoadRecordPlace(1, 0)->at(0), QStringLiteral("ที่อื่น"));
    EXPECT_FALSE(store::LoadRecordPlace(99, 0).has_value());
    EXPECT_TRUE(store::UpdateDataDetail(1, QStringLiteral("{\\rtf1 note}"), QStringLiteral("note")));
    EXPECT_EQ(store::LoadPersonNote(1), QStringLiteral("{\\rtf1 note}"));
    // The plain text decides whether there is a note: it is blank here, so an empty note is stored
    // and not the bare RTF frame.
    EXPECT_TRUE(store::UpdateDataDetail(1, QStringLiteral("{\\rtf1 }"), QStringLiteral("  ")));
    EXPECT_EQ(store::LoadPersonNote(1), QString());

    store::EventRecord e;
    e.name = QStringLiteral("ย้ายบ้าน 'ใหม่'");
    e.date = QDate(2015, 3, 1);
    e.time = QStringLiteral("07:00:00");
    // The event has no person yet and is refused with a message; the same record is saved once
    // personId is set.
    EXPECT_EQ(store::SaveDataJorn(e).message, QString::fromUtf8(store::kNoPersonForEventMessage));
    e.personId = 1;
    const store::WriteResult saved = store::SaveDataJorn(e);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_TRUE(store::EventNameExists(1, e.name));
    EXPECT_EQ(store::SaveDataJorn(e).id, saved.id) << "same name overwrites";
    const store::EventListing events = store::ListPersonJorn(1);
    QStringList names;
    for (const auto& row : events.rows) names << row[2];
    EXPECT_EQ(names, (QStringList{"เริ่มงานใหม่", "แต่งงาน", "ย้ายบ้าน ’ใหม่’"}));
    // The sort key uses the Buddhist year: 2015 + 543 = 2558, then month, day and time.
    EXPECT_EQ(events.rows[2][9], QStringLiteral("25580301070000"));
    EXPECT_TRUE(store::EditDataJorn(saved.id, QStringLiteral("ย้าย'บ้าน")));
    // The transit session finds its event by person and name; a name is never SQL.
    EXPECT_EQ(store::FindJornIdByNote(1, QStringLiteral("ย้าย’บ้าน")), saved.id);
    // The name alone is not enough: the event belongs to person 1, so asking for person 2 gives 0,
    // the answer for not found.
    EXPECT_EQ(store::FindJornIdByNote(2, QStringLiteral("ย้าย’บ้าน")), 0);
    EXPECT_EQ(store::FindJornIdByNote(1, QStringLiteral("x' OR '1'='1")), 0);
    const store::EventListing search = store::ListPersonJornSearch(QStringLiteral("ย้าย’"));
    ASSERT_EQ(search.rows.size(), 1);
    EXPECT_EQ(search.rows[0][3], QStringLiteral("สมชาย ใจดี’s"));
    EXPECT_EQ(search.eventSearchMode, 1);
    // Without a hit replaceList is false, which tells the caller to leave the list on screen as it
    // is.
    EXPECT_FALSE(store::ListPersonJornSearch(QStringLiteral("ไม่มี")).replaceList);
    EXPECT_EQ(store::LookupJournalDetail(1), QStringLiteral("ได้งานที่บริษัทใหญ่"));

    // One formula row belongs to person 1 and the event about to be deleted, the next one to
    // person 2.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Formula (PID, JID) VALUES (1, ?)"), store::Db::User, {saved.id}));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Formula (PID, JID) VALUES (2, 0)"), store::Db::User));
    EXPECT_TRUE(store::DeleteEvent(saved.id));
    EXPECT_EQ(store::ListPersonJorn(1).rows.size(), 2);
    EXPECT_TRUE(store::DeletePerson(1));
    EXPECT_EQ(store::ListPersonJorn(1).rows.size(), 0);
    QSqlQuery left = store::Exec(store::Db::User, QStringLiteral("SELECT PID FROM Formula"));
    QStringList pids;
    while (left.next()) pids << left.value(0).toString();
    // Checked after both deletions, so it does not tell which of the two removed the row of person
    // 1.
    EXPECT_EQ(pids, QStringList{"2"}) << "only the other person's formula stays";
}

TEST_F(RecordsTest, PlacesAndCategories) {
    const QList<store::PlaceRow> places = store::ListPlaces();
    ASSERT_EQ(places.size(), 78);
    // Ids run from 1 without gaps, so list position i holds PlaceID i + 1. Bangkok at position 1
    // is therefore PlaceID 2, the one Person() uses.
    for (int i = 0; i < places.size(); ++i) EXPECT_EQ(places[i].placeId, i + 1);
    EXPECT_EQ(places[1].name, QStringLiteral("กรุงเทพมหานคร")) << "list position 1, the default place";
    EXPECT_EQ(places[1].latText, QStringLiteral("13N45"));
    // The minutes are padded to two digits and the degrees are not.
    EXPECT_EQ(places[0].latText, QStringLiteral("8N05"));
    // The provinces stand in Thai dictionary order, so PlaceID follows the combo.
    for (int i = 1; i < 77; ++i)
        EXPECT_LT(store::CompareThai(places[i - 1].name, places[i].name), 0) << places[i].name.toStdString();
    EXPECT_EQ(store::FindPlaceId(QStringLiteral("เชียงใหม่")), 14);
    EXPECT_EQ(store::FindPlaceId(QString::fromUtf8(store::kOwnCoordinatesPlace)), 79);
    // An unknown name gives the same number as own coordinates, one past the 78 listed places, so
    // the result alone does not show whether the name was found.
    EXPECT_EQ(store::FindPlaceId(QStringLiteral("x' OR '1'='1")), 79);

    const store::CategoryLists c = store::FillCategoryCombos();
    EXPECT_EQ(c.categoryItems, (QStringList{"ทั่วไป", "ครอบครัว", "บุคคลสำคัญ", "เพื่อน", "ลูกค้า", "เหตุการณ์บ้านเมือง"}))
        << "Thai order: a leading vowel does not count first";
    // Runs parallel to categoryItems: position 2 is บุคคลสำคัญ with id 5. The items are sorted by
    // name and the ids are not in sequence, so an id must be looked up here and not worked out
    // from the position.
    EXPECT_EQ(c.categoryIds, (QList<int32_t>{1, 2, 5, 3, 4, 6}));
    EXPECT_EQ(c.searchItems.mid(0, 3), (QStringList{"ทุกหมวด", "ทั่วไป", "ครอบครัว"}));
    // The search list has "all categories" in front with id 0, so its positions are one higher
    // than those of categoryIds.
    EXPECT_EQ(c.filterIds, (QList<int32_t>{0, 1, 2, 5, 3, 4, 6}));
}

}  // namespace
