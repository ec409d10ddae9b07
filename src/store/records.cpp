/*
 * Stores persons and their events in the user database and turns stored rows into the text rows
 * and column sets of the lists. A save cleans the name, looks for a row that already bears it,
 * gathers columns and values in an Assignments and hands them to WriteRow, which overwrites or
 * adds. Lookups and saves share the same name cleaning, so the answer to "does it exist" agrees
 * with what the save does. Going the other way, ListPerson and the event listings pass each row
 * through DateSubItems, which weighs the typed-date columns against the date column. An ID of 0
 * means "no row" throughout.
 */
#include "records.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "database.h"
#include "datetexts.h"
#include "engine/digits.h"

namespace store {

namespace {
// The order is that of the indexes in PlaceColumns: setPlace writes and LoadRecordPlace reads by
// position, so a name moved here would change which value lands in which column.
const char* const kPlaceColumnNames[9] = {"LocationName", "Lat", "NS", "LatN", "Long", "EW", "LongN", "TZ", "DST"};

// Two parallel lists: the n-th value belongs to the n-th column. Adding through set() keeps them
// in step, and WriteRow binds the values in this order.
struct Assignments {
    QStringList columns;
    QVariantList values;
    void set(const char* column, const QVariant& v) {
        columns << QLatin1String(column);
        values << v;
    }
    void setPlace(const PlaceColumns& p) {
        for (int i = 0; i < 9; ++i) set(kPlaceColumnNames[i], p[i]);
    }
    // Typed-date mode stores the Julian day, the trimmed time and the trimmed typed
    // date text, and the date when there is one (a Gregorian day); picker mode stores
    // the date (or its old-calendar text) and the time, and clears the typed-date pair
    // that the lists would otherwise prefer.
    void setDates(const char* dateColumn, const char* timeColumn, bool typed, const QDate& date,
                  const QString& time, double julianDate, const QString& textDate) {
        // A typed date without a valid Gregorian day leaves the date column out of the statement
        // altogether, so an overwrite keeps what that column held. The picker branch instead
        // writes nulls to JulianDate and TextDate, because a column merely left out would keep its
        // old typed date.
        if (typed) {
            if (date.isValid()) set(dateColumn, StoredDateText(date));
            set("JulianDate", julianDate);
            set(timeColumn, time.trimmed());
            set("TextDate", textDate.trimmed());
        } else {
            set(dateColumn, StoredDateText(date));
            set(timeColumn, time);
            set("JulianDate", QVariant());
            set("TextDate", QVariant());
        }
    }
};

// INSERT of the assigned columns, or UPDATE of them on the row with the key.
bool WriteRow(const QString& table, const QString& keyColumn, int32_t key, const Assignments& a, QString* error) {
    QVariantList values = a.values;
    // The key is bound after the column values, so its placeholder has to be the last one in the
    // UPDATE text. Key 0 means an INSERT, which binds no key.
    if (key != 0) values << key;
    const QString sql = RowWriteSql(table, a.columns, keyColumn, key != 0);
    QSqlQuery q = Exec(Db::User, sql, values);
    if (!q.isActive() || q.lastError().isValid()) {
        // The database's own words are English and do not say which file: the user
        // reads the Thai reason and the file, as for every other failed write.
        NoteWriteError(q.lastError());
        if (error) *error = WriteFailureText(Db::User);
        return false;
    }
    return true;
}

QString NoteToStore(const QString& note, const QString& plain) {
    // The plain text decides whether there is a note at all: a formatted note whose visible text
    // is blank is stored as an empty text, not as bare formatting codes.
    return DropControlCharacters(plain).trimmed().isEmpty() ? QStringLiteral("") : DropControlCharacters(note, true);
}

QVariant Col(const QSqlQuery& q, const char* name) { return q.value(QLatin1String(name)); }

// The sub-items 3, 4 and 9 of a row from its date columns.
void DateSubItems(const QSqlQuery& q, const char* dateColumn, const char* timeColumn, bool padYear, ListRow& row,
                  QString& shown) {
    const QVariant date = Col(q, dateColumn);
    const QVariant julian = Col(q, "JulianDate");
    const QVariant textDate = Col(q, "TextDate");
    const QString time = Col(q, timeColumn).toString();
    const RowDateParts p = RowParts(date, time, julian, textDate);
    shown = RowDateTimeText(p, julian, textDate);
    // A row counts as typed when JulianDate holds something; null and an empty text both mean a
    // picker date.
    const bool typed = !julian.isNull() && julian.isValid() && !julian.toString().isEmpty();
    QString stored;
    if (typed) {
        stored = textDate.toString();
    } else {
        // A date that parses is brought to one form, such as "1957-03-05"; a text that does not
        // parse, for example an old-calendar one, is passed on unchanged.
        const QDate d = ParseStoredDate(date.toString());
        stored = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : date.toString();
    }
    row[4] = stored;
    // The caller puts `shown` into sub-item 3 itself, since ListPersonJornSearch shows something
    // else there.
    row[9] = RowDateKey(p, padYear);
}

// VB's Val: the leading number of a text (0 when none).
long long LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) negative = t.at(i++) == QLatin1Char('-');
    // Reading stops at the first non-digit, so "2500-" gives 2500 and "-45/" gives -45. It also
    // stops once the value reaches 100000000000, which keeps a long run of digits from
    // overflowing.
    long long v = 0;
    while (i < t.size() && engine::IsDigit(t.at(i)) && v < 100000000000LL) v = v * 10 + engine::DigitValue(t.at(i++));
    return negative ? -v : v;
}

ListRow EventRow(const QSqlQuery& q) {
    // Ten entries, indexes 0 to 9, in the order of EventListColumns. Date, time and sort key sit
    // at 4, 5 and 9 as in a person row, but sub-item 6 is the person's ID here and 7 is a fixed
    // "0".
    ListRow row(10);
    QString shown;
    row[1] = Col(q, "JornID").toString();
    row[2] = Col(q, "Note").toString();
    DateSubItems(q, "JornDate", "JornTime", false, row, shown);
    row[3] = shown;
    row[5] = Col(q, "JornTime").toString();
    row[6] = Col(q, "PersonID").toString();
    row[7] = QStringLiteral("0");
    row[8] = Col(q, "PlaceID").toString();
    return row;
}
}  // namespace

QString FormatCount(qint64 n) {
    QString digits = QString::number(n < 0 ? -n : n);
    // Works from the right so that earlier commas do not shift later positions: 1234567 becomes
    // 1234,567 and then 1,234,567. The sign is set aside first, so -100 does not turn into
    // "-,100".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

QString SaveDataPrompt(const QString& storedName, bool exists) {
    if (!exists) return QStringLiteral("ต้องการบันทึกข้อมูลของ ") + storedName + QStringLiteral(" ?");
    return QStringLiteral("ชื่อ ") + storedName + QStringLiteral("\r\nมีแล้วในฐานข้อมูล  ต้องการ Save ทับหรือไม่ ?");
}

QString UpdateDataPrompt(const QString& oldName, const QString& newName) {
    return QStringLiteral("ต้องการบันทึกการแก้ไขข้อมูลชื่อ ? \r\n") + oldName + QStringLiteral(" -> ") + newName;
}

QString SaveDataJornPrompt(bool exists) {
    return exists ? QStringLiteral("มีข้อมูลชื่อวันจรนี้แล้วในฐานข้อมูล  ต้องการ Save ทับหรือไม่ ?")
                  : QStringLiteral("บันทึกข้อมูลวันจรนี้ ?");
}

// The trim comes last, so blanks laid bare at the ends by dropped control characters go too.
// SaveData, UpdateData and PersonNameExists share this form; changing it in one place alone would
// make the overwrite question disagree with the save.
QString StoredName(const QString& typed) { return FixApostrophe(DropControlCharacters(typed)).trimmed(); }

// Names compare without regard to the case of Latin letters, as the lists' searches
// do, so that "john" finds the saved "John" and is offered as an overwrite.
int32_t FindPersonIDByName(const QString& name) {
    // When several rows share the name the lowest PersonID wins, so repeated calls pick the same
    // person. A failed query gives 0, as a missing name does.
    QSqlQuery q = Exec(Db::User, QStringLiteral("Select PersonID FROM person WHERE Name=? COLLATE NOCASE ORDER BY PersonID"), {name});
    if (!q.next()) return 0;
    return q.value(0).toInt();
}

int32_t FindJornIdByNote(int32_t personId, const QString& note) {
    // Compares the note as passed in, without the cleaning, the cut to 50 characters or the NOCASE
    // of FindEventId.
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT JornID FROM PersonJorn WHERE PersonID=? AND Note=?"), {personId, note});
    if (!q.isActive() || !q.next()) return 0;
    return q.value(0).toInt();
}

bool PersonNameExists(const QString& typed) { return FindPersonIDByName(StoredName(typed)) != 0; }

WriteResult SaveData(const PersonRecord& r) {
    WriteResult result;
    const QString name = StoredName(r.name);
    if (name.isEmpty()) {
        result.message = QString::fromUtf8(kNoNameMessage);
        return result;
    }
    // The ID found here decides the kind of write: 0 adds a row, anything else overwrites that
    // person. The question to the user has to come before this call, since nothing is asked here.
    const int32_t existing = FindPersonIDByName(name);
    Assignments a;
    a.set("Name", name);
    a.setDates("BirthDate", "BirthTime", r.typedDate, r.birthDate, r.birthTime, r.julianDate, r.textDate);
    a.set("Gender", r.gender);
    a.set("CategoryID", r.categoryId);
    a.set("PlaceID", r.placeId);
    a.set("Note", NoteToStore(r.note, r.notePlainText));
    // For IDs up to 77 the nine place columns are not part of the statement, so an overwrite
    // leaves those already in the row.
    if (r.placeId > 77) a.setPlace(r.place);
    if (!WriteRow(QStringLiteral("Person"), QStringLiteral("PersonID"), existing, a, &result.error)) return result;
    result.ok = true;
    // Looked up again because WriteRow does not return the ID of an added row. No row bore the
    // name before an insert, so the lookup finds the new one.
    result.id = FindPersonIDByName(name);
    return result;
}

std::optional<QString> StoredPersonName(int32_t personId) {
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT Name FROM person WHERE PersonID=?"), {personId});
    // No value means no such row or a failed read, while a person with an empty name still gives a
    // value; UpdateDataDetail relies on this to test for existence.
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

WriteResult UpdateData(int32_t personId, const PersonRecord& r) {
    WriteResult result;
    // WriteRow takes key 0 as an INSERT, so without this check an update of "no person" would add
    // one.
    if (personId == 0) return result;
    const QString name = StoredName(r.name);
    if (name.isEmpty()) {
        result.message = QString::fromUtf8(kNoNameMessage);
        return result;
    }
    {
        // A row that could not be looked for is a failed write, said as one; a row
        // that is not there is no write at all.
        QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT 1 FROM person WHERE PersonID=?"), {personId});
        if (!q.isActive() || q.lastError().isValid()) {
            NoteWriteError(q.lastError());
            result.error = WriteFailureText(Db::User);
            return result;
        }
        // Leaves ok false with both message and error empty, which is how a caller can tell a
        // vanished person from a blank name (message) or a failed write (error).
        if (!q.next()) return result;
    }
    Assignments a;
    a.set("Name", name);
    // The date is written in both modes (in typed-date mode the typed row's Gregorian
    // day, when it has one). A typed-date update stores its
    // Julian day and typed date text; a picker-mode update leaves them as stored, so
    // an old-calendar or BC person edited from the picker keeps the date the picker
    // cannot show (the list goes on showing it).
    if (r.typedDate) {
        a.setDates("BirthDate", "BirthTime", true, r.birthDate, r.birthTime, r.julianDate, r.textDate);
    } else {
        a.set("BirthDate", StoredDateText(r.birthDate));
        a.set("BirthTime", r.birthTime);
    }
    a.set("Gender", r.gender);
    a.set("CategoryID", r.categoryId);
    a.set("PlaceID", r.placeId);
    a.set("Note", NoteToStore(r.note, r.notePlainText));
    // Unlike SaveData, the place columns are written for kPlaceIdNone alone; for other place IDs
    // the stored ones stay as they are.
    if (r.placeId == kPlaceIdNone) a.setPlace(r.place);
    if (!WriteRow(QStringLiteral("Person"), QStringLiteral("PersonID"), personId, a, &result.error)) return result;
    result.ok = true;
    result.id = FindPersonIDByName(name);
    return result;
}

bool UpdateDataDetail(int32_t personId, const QString& note, const QString& notePlainText) {
    // An UPDATE that matches no row is no SQL error, so the person is looked for first; otherwise
    // a note for a deleted person could pass as saved.
    if (personId == 0 || !StoredPersonName(personId)) return false;
    return RunSQL(QStringLiteral("UPDATE person SET Note=? WHERE PersonID=?"), Db::User,
                  {NoteToStore(note, notePlainText), personId});
}

namespace {
// The cut to 50 characters belongs to the lookup as well as the save: a typed name of 60
// characters finds the row that holds its first 50. Blanks at the ends are kept, unlike in
// StoredName.
QString StoredEventName(const QString& typed) { return FixApostrophe(DropControlCharacters(typed)).left(50); }

int32_t FindEventId(int32_t personId, const QString& storedName) {
    // Searched within one person, so two persons may each have an event of the same name. Letter
    // case is ignored and the lowest JornID wins.
    QSqlQuery q = Exec(Db::User,
                       QStringLiteral("SELECT JornID FROM personjorn WHERE PersonID=? AND Note=? COLLATE NOCASE ORDER BY JornID"),
                       {personId, storedName});
    if (!q.next()) return 0;
    return q.value(0).toInt();
}
}  // namespace

bool EventNameExists(int32_t personId, const QString& typed) {
    return FindEventId(personId, StoredEventName(typed)) != 0;
}

WriteResult SaveDataJorn(const EventRecord& r) {
    WriteResult result;
    if (r.personId == 0) {
        result.message = QString::fromUtf8(kNoPersonForEventMessage);
        return result;
    }
    // Trimmed for this test alone: a name of blanks is refused, but a name with blanks around it
    // is stored with them.
    if (StoredEventName(r.name).trimmed().isEmpty()) {
        result.message = QString::fromUtf8(kNoEventNameMessage);
        return result;
    }
    const QString name = StoredEventName(r.name);
    // As in SaveData, a match turns the save into an overwrite of that event, and 0 adds a new
    // one.
    const int32_t existing = FindEventId(r.personId, name);
    Assignments a;
    a.set("PersonID", r.personId);
    a.set("Note", name);
    a.setDates("JornDate", "JornTime", r.typedDate, r.date, r.time, r.julianDate, r.textDate);
    a.set("PlaceID", r.placeId);
    if (r.placeId > 77) a.setPlace(r.place);
    if (!WriteRow(QStringLiteral("PersonJorn"), QStringLiteral("JornID"), existing, a, &result.error)) return result;
    result.ok = true;
    result.id = FindEventId(r.personId, name);
    return result;
}

namespace {
// A write refused because its row is not there (or could not be read): the reason
// is recorded for the failure report.
bool NoRow(const QSqlQuery& q, const char* what) {
    // An error from the query takes precedence; without one the row was simply missing, and the
    // given text is wrapped as a statement error so that the report has a reason to show. The
    // false result lets callers return this call directly.
    NoteWriteError(q.lastError().isValid() ? q.lastError()
                                           : QSqlError(QString(), QString::fromUtf8(what), QSqlError::StatementError));
    return false;
}
}  // namespace

bool EditDataJorn(int32_t jornId, const QString& newName) {
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT JornID FROM personjorn WHERE JornID=?"), {jornId});
    // The row is checked first because an UPDATE that matches nothing raises no error and the
    // rename would seem to have worked.
    if (!q.next()) return NoRow(q, "ไม่พบข้อมูลจรนี้ในฐานข้อมูล");
    return RunSQL(QStringLiteral("UPDATE personjorn SET Note=? WHERE JornID=?"), Db::User,
                  {FixApostrophe(DropControlCharacters(newName)), jornId});
}

QString CleanJournalDetail(const QString& text) {
    QString t = text;
    // Commas go before the trim so that those at the ends vanish too: ",a,b," becomes " a b " and
    // then "a b".
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t.trimmed();
}

bool DeletePerson(int32_t personId) {
    // The person, the events and the stored formulas go together: a failure part-way
    // leaves the person whole rather than a person without events or stray formulas.
    return RunAllOrNone(Db::User, {
        {QStringLiteral("DELETE FROM person WHERE PersonID=?"), {personId}},
        {QStringLiteral("DELETE FROM personjorn WHERE PersonID=?"), {personId}},
        {QStringLiteral("DELETE FROM Formula WHERE PID=?"), {personId}},
    });
}

bool DeleteEvent(int32_t jornId) {
    // The event and its formulas go together, or neither does.
    return RunAllOrNone(Db::User, {
        {QStringLiteral("DELETE FROM personjorn WHERE JornID=?"), {jornId}},
        {QStringLiteral("DELETE FROM Formula WHERE JID=?"), {jornId}},
    });
}

QString LookupJournalDetail(int32_t jornId) {
    QSqlQuery q = ExecRepairing(Db::User, QStringLiteral("Select DETAIL FROM PersonJorn WHERE JornID= ?"), {jornId},
                                true);
    // The empty text stands for a missing row, a failed read and an empty note alike; a caller
    // that must tell them apart needs another query.
    if (!q.next()) return QString();
    return q.value(0).toString();
}

bool SaveJournalDetail(int32_t jornId, const QString& detail) {
    QSqlQuery q = ExecRepairing(Db::User, QStringLiteral("SELECT JornID FROM PersonJorn WHERE JornID=?"), {jornId});
    // Same check as in EditDataJorn: the missing row is recorded as the reason before any write is
    // tried.
    if (!q.next()) return NoRow(q, "ไม่พบข้อมูลจรนี้ในฐานข้อมูล");
    return RunSQL(QStringLiteral("UPDATE PersonJorn SET DETAIL=? WHERE JornID=?"), Db::User,
                  {DropControlCharacters(detail, true), jornId});
}

std::optional<PlaceColumns> LoadRecordPlace(int32_t id, int ring) {
    // Ring 0 reads `id` as a PersonID, any other ring as a JornID, so the two arguments have to be
    // chosen together.
    const QString sql = ring == 0 ? QStringLiteral("SELECT * FROM person WHERE PersonID=?")
                                  : QStringLiteral("SELECT * FROM personjorn WHERE JornID=?");
    QSqlQuery q = Exec(Db::User, sql, {id});
    if (!q.next()) return std::nullopt;
    PlaceColumns p;
    // Read as texts in the order setPlace writes; a null column becomes an empty text.
    for (int i = 0; i < 9; ++i) p[i] = q.value(QLatin1String(kPlaceColumnNames[i])).toString();
    return p;
}

QString LoadPersonNote(int32_t personId) {
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT Note FROM person WHERE PersonID=?"), {personId});
    if (!q.next()) return QString();
    return q.value(0).toString();
}

int FindPlaceId(const QString& placeName) {
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT * FROM Place WHERE PlaceName = ? ORDER BY PlaceID"), {placeName});
    // A missing name, a failed query and an unreadable ID all end in kPlaceIdNone. Among places of
    // the same name the lowest PlaceID is taken.
    if (!q.next()) return kPlaceIdNone;
    bool ok = false;
    const int id = q.value(QStringLiteral("PlaceID")).toInt(&ok);
    return ok ? id : kPlaceIdNone;
}

PersonListing ListPerson(int chkAll, int sType, const QString& sText, const QDate& natalDate) {
    // The filter comes from chkAll and sType: chkAll -1 lists everybody whatever the type;
    // otherwise 0 searches names in all categories, -1 a year, -2 a month, -3 the day and month of
    // natalDate, -4 one PersonID, and any other value is itself a CategoryID. Each branch has to
    // leave a statement to which ORDER BY can be added, with its values in placeholder order.
    PersonListing out;
    QString sql;
    QVariantList values;
    const QString like = ContainsPattern(sText);
    if (chkAll == -1) {
        sql = QStringLiteral("SELECT * FROM Person ");
    } else if (sType == 0) {
        sql = QStringLiteral("SELECT * FROM Person ");
        if (!sText.isEmpty()) {
            sql += QStringLiteral(" WHERE Name LIKE ? ESCAPE '\\'  ");
            values << like;
        }
    } else if (sType == -4) {
        sql = QStringLiteral("SELECT * FROM Person  WHERE PersonID = ?");
        bool ok = false;
        const qlonglong id = engine::AsciiDigits(sText.trimmed()).toLongLong(&ok);
        values << (ok ? QVariant(id) : QVariant(sText));
        out.eventSearchMode = 1;
    } else if (sType == -3) {
        // Without a valid date both numbers are 0, which matches no calendar date in the first
        // condition.
        const int m = natalDate.isValid() ? natalDate.month() : 0;
        const int d = natalDate.isValid() ? natalDate.day() : 0;
        // The typed date box writes two-digit days and months ("05/03/1500"); texts
        // stored without the leading zeros are found as well.
        QStringList patterns;
        for (const QString& day : {Pad2(d), QString::number(d)})
            for (const QString& month : {Pad2(m), QString::number(m)}) {
                // 5 March gives four patterns, "05/03/%", "05/3/%", "5/03/%" and "5/3/%"; 12
                // November gives the same text four times, and the check below keeps one. Each
                // pattern kept needs its own placeholder and value in the loop further down.
                const QString p = day + QLatin1Char('/') + month + QStringLiteral("/%");
                if (!patterns.contains(p)) patterns << p;
            }
        sql = QStringLiteral(
            "SELECT * From Person WHERE (CAST(strftime('%m', StoredDate(BirthDate)) AS INTEGER)=? AND "
            "CAST(strftime('%d', StoredDate(BirthDate)) AS INTEGER)=? AND  textdate is null ) ");
        // Month before day, the order of the two placeholders above, although the patterns have
        // the day first.
        values << m << d;
        for (const QString& p : patterns) {
            sql += QStringLiteral(" OR  textdate LIKE ? ");
            values << p;
        }
    } else if (sType == -2) {
        sql = QStringLiteral("SELECT * FROM Person ");
        if (!sText.isEmpty()) {
            const long long n = LeadingNumber(sText);
            sql = QStringLiteral(
                "SELECT * From Person WHERE (CAST(strftime('%m', StoredDate(BirthDate)) AS INTEGER)=? AND  textdate is null )  "
                "OR  textdate LIKE ?  ");
            // Typed dates are matched on the middle field: a search for "3" looks for "%/03/%",
            // while picker dates compare the month as a number.
            values << (n < 0 ? -n : n) << QStringLiteral("%/") + Pad2(int(n)) + QStringLiteral("/%");
        }
    } else if (sType == -1) {
        sql = QStringLiteral("SELECT * FROM Person ");
        if (!sText.isEmpty()) {
            const long long n = LeadingNumber(sText);
            // A year is read as a Buddhist one unless a sign ends the text: "2500" searches picker
            // dates for 2500 - 543 = 1957, and "500+" for 500 itself. Typed dates are searched for
            // the text as entered, without conversion.
            const bool gregorian = sText.endsWith(QLatin1Char('-')) || sText.endsWith(QLatin1Char('+'));
            const long long y = gregorian ? (n < 0 ? -n : n) : n - 543;
            sql = QStringLiteral(
                "SELECT * From Person WHERE (CAST(strftime('%Y', StoredDate(BirthDate)) AS INTEGER)=? AND  textdate is null )  "
                "OR  textdate LIKE ? ESCAPE '\\'  ");
            values << y << like;
        }
    } else {
        sql = QStringLiteral("SELECT * FROM Person  WHERE CategoryID= ?");
        values << sType;
        if (!sText.isEmpty()) {
            sql += QStringLiteral(" AND  Name LIKE ? ESCAPE '\\'  ");
            values << like;
        }
    }
    sql += QStringLiteral(" ORDER BY PersonID DESC");

    QSqlQuery q = Exec(Db::User, sql, values);
    out.ok = q.isActive();
    // Type 50 limits the list only together with chkAll -1; on its own it is the category with ID
    // 50.
    const bool limited = chkAll == -1 && sType == 50;
    qint64 count = 0;
    while (out.ok && q.next()) {
        ++count;
        // Listing stops at 51 rows, and that 51st row is what tells the code after the loop that
        // the limit was passed.
        if (limited && out.rows.size() > 50) continue;  // counted, not listed
        ListRow row(11);
        QString shown;
        row[1] = Col(q, "PersonID").toString();
        row[2] = Col(q, "Name").toString();
        DateSubItems(q, "BirthDate", "BirthTime", true, row, shown);
        row[3] = shown;
        row[5] = Col(q, "BirthTime").toString();
        row[6] = Col(q, "Gender").toString();
        row[7] = Col(q, "CategoryID").toString();
        row[8] = Col(q, "PlaceID").toString();
        // Padded with zeros to five digits, so 42 becomes "00042" and IDs of up to five digits
        // sort correctly as text.
        row[10] = QStringLiteral("%1").arg(Col(q, "PersonID").toLongLong(), 5, 10, QLatin1Char('0'));
        out.rows << row;
    }
    // An error can also turn up while rows are being fetched; the rows read so far stay in the
    // listing, but ok turns false.
    if (q.lastError().isValid()) out.ok = false;
    out.countLabel = FormatCount(count);
    if (limited && out.rows.size() > 50) {
        out.countLabel = QStringLiteral("50->");
        // A closing row that is no person: its ID is "0", and the texts in 2 and 3 say that there
        // is more and to double-click. The label "50->" takes the place of the count.
        ListRow more(11);
        more[1] = QStringLiteral("0");
        more[2] = QStringLiteral(".........มีข้อมูลต่อ-->");
        more[3] = QStringLiteral(".....ดับเบิ้ลคลิ๊ก.....");
        more[10] = QStringLiteral("000000000");
        out.rows << more;
    }
    // The sort itself is left to the caller, by sub-item 9. Year, month and ID searches ask for
    // it; the day-and-month search and the others keep the newest ID first.
    out.sortByDateKeyAscending = sType < 0 && sType != -3;
    return out;
}

EventListing ListPersonJorn(int32_t personId) {
    EventListing out;
    // SQLite sorts nulls first, so events with a picker date, whose JulianDate is null, come
    // before those with a typed date and are ordered among themselves by date and time.
    QSqlQuery q = Exec(Db::User,
                       QStringLiteral("SELECT * FROM PersonJorn WHERE PersonID= ? ORDER BY JulianDate, StoredDate(JornDate), JornTime"),
                       {personId});
    out.ok = q.isActive();
    while (q.next()) out.rows << EventRow(q);
    return out;
}

EventListing ListPersonJornSearch(const QString& text) {
    EventListing out;
    // Searches the events of all persons; the join drops an event whose person row is gone. The
    // THAI collation is not built into SQLite, so the connection must have it registered for this
    // statement to run.
    QSqlQuery q = Exec(Db::User,
                       QStringLiteral("SELECT PersonJorn.* , Person.Name FROM PersonJorn, Person WHERE PersonJorn.Note "
                                      "LIKE ? ESCAPE '\\'  AND PersonJorn.PersonID = Person.PersonID ORDER BY Person.Name COLLATE THAI"),
                       {ContainsPattern(text)});
    out.ok = q.isActive();
    while (q.next()) {
        ListRow row = EventRow(q);
        // The hits belong to different persons, so sub-item 3 shows the person's name in place of
        // the date; a typed date is added after it.
        row[3] = Col(q, "Name").toString();
        const QVariant julian = Col(q, "JulianDate");
        if (!julian.isNull() && !julian.toString().isEmpty()) row[3] += QLatin1Char(' ') + Col(q, "TextDate").toString();
        out.rows << row;
    }
    // With no hits the caller is told to leave its list alone and the search mode stays 0; a
    // failed query looks the same here and differs in ok.
    out.replaceList = !out.rows.isEmpty();
    out.eventSearchMode = out.rows.isEmpty() ? 0 : 1;
    return out;
}

CategoryLists FillCategoryCombos() {
    CategoryLists out;
    out.categoryItems << QStringLiteral("ทั่วไป");
    out.categoryIds << 1;
    out.searchItems << QStringLiteral("ทุกหมวด") << QStringLiteral("ทั่วไป");
    // Two pairs of parallel lists: the search pair starts with an extra "all categories" entry, so
    // its indexes run one ahead of the other pair. Its ID 0 is the type ListPerson takes as no
    // category filter.
    out.filterIds << 0 << 1;
    QSqlQuery q = Exec(Db::User,
                       QStringLiteral("SELECT * FROM Category  where CategoryID <> 1 ORDER BY CategoryName COLLATE THAI"));
    // Category 1 is left out of the query because it already stands first under a fixed name. If
    // the query fails, the fixed entries still make usable lists.
    while (q.next()) {
        const QString name = q.value(QStringLiteral("CategoryName")).toString();
        const int32_t id = q.value(QStringLiteral("CategoryID")).toInt();
        out.categoryItems << name;
        out.categoryIds << id;
        out.searchItems << name;
        out.filterIds << id;
    }
    return out;
}

QList<PlaceRow> ListPlaces() {
    QList<PlaceRow> out;
    QSqlQuery q = Exec(Db::User, QStringLiteral("SELECT * FROM place ORDER BY PlaceID"));
    while (q.next()) {
        PlaceRow p;
        p.placeId = q.value(QStringLiteral("PlaceID")).toInt();
        p.name = q.value(QStringLiteral("PlaceName")).toString();
        // Degrees, the position letter and two-digit minutes are joined, so 13, "N" and 5 read
        // "13N05".
        p.latText = q.value(QStringLiteral("LatDeg")).toString() + q.value(QStringLiteral("LatPos")).toString() +
                    Pad2(q.value(QStringLiteral("LatMn")).toInt());
        p.longText = q.value(QStringLiteral("LongDeg")).toString() + q.value(QStringLiteral("LongPos")).toString() +
                     Pad2(q.value(QStringLiteral("LongMn")).toInt());
        p.latRound = q.value(QStringLiteral("LatRound")).toString();
        p.timeZone = q.value(QStringLiteral("TimeZone")).toString();
        p.longRound = q.value(QStringLiteral("LongRound")).toString();
        out << p;
    }
    return out;
}

PersonListRequest PersonSearchOnEnter(const QString& text, bool byYear, bool byMonth, int32_t categoryFilter) {
    // A box of blanks lists the whole category rather than names containing a blank.
    if (text.trimmed().isEmpty()) return {0, int(categoryFilter), QString()};
    // A text that begins with a digit is a year or a month, read as a number.
    if (engine::IsDigit(text.at(0))) {
        // When both flags are set the year is tried first, so "12" is a year. A digit text over
        // the length limit is searched as a name: "123" with byMonth alone goes to the last
        // return. at(0) is valid because blank texts have already returned.
        if (byYear && text.size() <= 4) return {0, -1, engine::AsciiDigits(text)};
        if (byMonth && text.size() <= 2) return {0, -2, engine::AsciiDigits(text)};
    }
    return {0, int(categoryFilter), text};
}

std::optional<PersonListRequest> PersonSearchOnKeyUp(const QString& text, int32_t categoryFilter) {
    // Blanks do not count towards the three characters, yet the search receives the text with
    // them, so "ab " starts nothing and "abc " looks for the blank too.
    if (text.trimmed().size() < 3) return std::nullopt;
    return PersonListRequest{0, int(categoryFilter), text};
}

std::optional<QString> NoteSearchText(const QString& text) {
    const QString t = text.trimmed();
    // The limits of 3 and 9 characters apply after the trim, and the trimmed text is what is
    // returned.
    if (t.size() < 3 || t.size() > 9) return std::nullopt;
    return t;
}

namespace {
QList<ListColumn> PersonColumns(const QString& nameHeader, int nameWidth, int dateWidth) {
    // The position of a column is the index of its value in a ListRow, 0 to 10 as ListPerson fills
    // them. Columns of width 0 carry data such as IDs and the date key, so they must not be
    // removed or moved on their own.
    return {
        {QString(), 0, ColumnAlign::Left},
        {QStringLiteral("PersonID"), 0, ColumnAlign::Left},
        {nameHeader, nameWidth, ColumnAlign::Left},
        {QStringLiteral("วัน เดือน ปี    เวลา "), dateWidth, ColumnAlign::Right},
        {QStringLiteral("Date"), 0, ColumnAlign::Right},
        {QStringLiteral("Time"), 0, ColumnAlign::Left},
        {QStringLiteral("Gender"), 0, ColumnAlign::Left},
        {QStringLiteral("CategoryID"), 0, ColumnAlign::Left},
        {QStringLiteral("PlaceID"), 0, ColumnAlign::Left},
        {QStringLiteral("Tstamp"), 0, ColumnAlign::Left},
        {QStringLiteral("PID"), 0, ColumnAlign::Left},
    };
}
}  // namespace

QList<ListColumn> PersonListColumns() { return PersonColumns(QStringLiteral("ชื่อ - สกุล"), 1930, 1570); }

QList<ListColumn> RecentListColumns() {
    QList<ListColumn> columns = PersonColumns(QStringLiteral("ข้อมูลล่าสุดที่ใช้งาน"), 145, 105);
    // Becomes column 11, where RecentList keeps the ordinal (kFields).
    columns << ListColumn{QStringLiteral("Sort"), 0, ColumnAlign::Left};
    return columns;
}

QList<ListColumn> EventListColumns() {
    // Ten columns matching the indexes of EventRow; there is no eleventh as in the person list,
    // and column 6 holds the PersonID instead of the gender.
    return {
        {QString(), 0, ColumnAlign::Left},
        {QStringLiteral("JornID"), 0, ColumnAlign::Left},
        {QStringLiteral("ดวงจร (Transit)"), 1930, ColumnAlign::Left},
        {QString::fromUtf8(kEventDateHeader), 1570, ColumnAlign::Right},
        {QStringLiteral("Date"), 0, ColumnAlign::Right},
        {QStringLiteral("Time"), 0, ColumnAlign::Left},
        {QStringLiteral("PersonID"), 0, ColumnAlign::Left},
        {QStringLiteral("CategoryID"), 0, ColumnAlign::Left},
        {QStringLiteral("PlaceID"), 0, ColumnAlign::Left},
        {QStringLiteral("Tstamp"), 0, ColumnAlign::Left},
    };
}

}  // namespace store
