#pragma once
// Persons (table Person) and their events (table PersonJorn) on the user database:
// saving, updating, renaming, deleting, and the rows of the person and event lists.
// The windows ask their questions with the prompt texts below and call the writers
// only on Yes; these functions never show anything.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace store {

using PlaceColumns = std::array<QString, 9>;  // LocationName, Lat, NS, LatN, Long, EW, LongN, TZ, DST

constexpr int kPlaceIdNone = 79;  // a place that is not in table Place

// Messages of the person panel (critical icon, program title).
constexpr const char* kNoNameMessage = "ยังไม่ได้ป้อนชื่อ ไม่สามารถบันทึกข้อมูลได้";
constexpr const char* kNoPersonForEventMessage = "ดวงกำเนิดยังไม่บันทึก ไม่สามารถบันทึกข้อมูลดวงจรได้";
constexpr const char* kNoEventNameMessage = "ยังไม่ได้ป้อนชื่อข้อมูลจร ไม่สามารถบันทึกข้อมูลได้";

// The natal chart on the panel, as the writers store it.
struct PersonRecord {
    QString name;            // as typed; stored trimmed with ’ for '
    QDate birthDate;         // the picker date (picker mode)
    QString birthTime;       // time box text
    int gender = 2;          // 0 female, 1 male, 2 unspecified
    int32_t categoryId = 1;
    int placeId = kPlaceIdNone;
    QString note;            // rich text of the note editor
    QString notePlainText;   // its plain text: a blank note is stored empty
    PlaceColumns place{};    // written when placeId > 77
    bool typedDate = false;  // typed-date mode: JulianDate and TextDate instead of BirthDate
    double julianDate = 0;
    QString textDate;
};

struct EventRecord {
    int32_t personId = 0;
    QString name;            // event name, at most 50 characters
    QDate date;
    QString time;
    int placeId = kPlaceIdNone;
    PlaceColumns place{};
    bool typedDate = false;
    double julianDate = 0;
    QString textDate;
};

struct WriteResult {
    bool ok = false;
    int32_t id = 0;           // PersonID or JornID stored (0 when none)
    QString message;          // the panel message when refused before writing
    QString error;            // database error when the write failed
};

// Prompt texts (exclamation icon, Yes and No, titled Velmar).
QString SaveDataPrompt(const QString& storedName, bool exists);
QString UpdateDataPrompt(const QString& oldName, const QString& newName);
QString SaveDataJornPrompt(bool exists);

// The trimmed, apostrophe-fixed name the writers store.
QString StoredName(const QString& typed);
// Whether a person of that name (as stored) exists.
bool PersonNameExists(const QString& typed);
// Inserts, or overwrites the first person of the same name. Picker-mode saves clear
// a stored Julian day and typed date text so the list shows the date just saved.
WriteResult SaveData(const PersonRecord& r);
// The stored name of a person, for the update prompt; nullopt when there is none.
std::optional<QString> StoredPersonName(int32_t personId);
// Rewrites the person from the panel (place columns when placeId is 79). The date
// columns follow the record's mode as in SaveData; in typed-date mode a valid picker
// date is written to BirthDate as well.
WriteResult UpdateData(int32_t personId, const PersonRecord& r);
bool UpdateDataDetail(int32_t personId, const QString& note, const QString& notePlainText);
bool EventNameExists(int32_t personId, const QString& typed);
WriteResult SaveDataJorn(const EventRecord& r);
bool EditDataJorn(int32_t jornId, const QString& newName);
// The event detail box is cleaned of commas before it is shown again.
QString CleanJournalDetail(const QString& text);

// Deletes the person with its events and stored formulas in one transaction: all
// three or nothing (false, the person left whole).
bool DeletePerson(int32_t personId);
bool DeleteEvent(int32_t jornId);

int32_t FindPersonIDByName(const QString& name);
// The JornID of the person's event with that note (the stored transit session's
// caption), 0 when there is none.
int32_t FindJornIdByNote(int32_t personId, const QString& note);
QString LookupJournalDetail(int32_t jornId);
// Writes an event's detail text (column DETAIL); false when there is no such event
// or the write failed.
bool SaveJournalDetail(int32_t jornId, const QString& detail);
// The nine place columns of a person (ring 0, by PersonID) or an event (other ring, by JornID).
std::optional<PlaceColumns> LoadRecordPlace(int32_t id, int ring);
QString LoadPersonNote(int32_t personId);
int FindPlaceId(const QString& placeName);

// A list row: index = sub-item number, 0 the empty item text.
using ListRow = QStringList;

struct PersonListing {
    QList<ListRow> rows;
    QString countLabel;                 // "#,##0" of the rows found, or "50->"
    bool sortByDateKeyAscending = false;
    int eventSearchMode = 0;
    bool ok = true;                     // false: the query failed; rows listed so far stay
};
// chkAll -1 lists everyone (with sType 50 only the newest 51 and a continuation row);
// sType 0 name search, -1 year (Buddhist era, Gregorian when the text ends in + or -),
// -2 month, -3 the natal day and month, -4 one PersonID, other values a CategoryID.
PersonListing ListPerson(int chkAll, int sType, const QString& sText, const QDate& natalDate = QDate());

struct EventListing {
    QList<ListRow> rows;
    int eventSearchMode = 0;
    bool replaceList = true;  // false: a search found nothing and the list stays as it was
    bool ok = true;
};
EventListing ListPersonJorn(int32_t personId);
EventListing ListPersonJornSearch(const QString& text);

struct CategoryLists {
    QStringList categoryItems;     // cboCategory
    QList<int32_t> categoryIds;    // CategoryIds
    QStringList searchItems;       // cboCatSearch
    QList<int32_t> filterIds;      // CategoryFilterIds
};
CategoryLists FillCategoryCombos();

// The built-in places in PlaceID order (the place combos and PlaceTable).
struct PlaceRow {
    int placeId = 0;
    QString name;
    QString latText;   // 13N45
    QString longText;  // 100E30
    QString latRound, timeZone, longRound;  // as stored
};
QList<PlaceRow> ListPlaces();
constexpr const char* kOwnCoordinatesPlace = "พิกัดประเทศไทย";

// What the person search box asks of ListPerson.
struct PersonListRequest {
    int chkAll = 0;
    int sType = 0;
    QString text;
    bool operator==(const PersonListRequest&) const = default;
};
// Enter in txtPersonSearch: an empty (trimmed) text lists the chosen category; with
// CheckYearSearch(0) a text of 1 to 4 characters starting with a digit searches by
// year, with CheckYearSearch(1) one of at most 2 characters by month; anything else
// is a name search within the category filter.
PersonListRequest PersonSearchOnEnter(const QString& text, bool byYear, bool byMonth, int32_t categoryFilter);
// A key other than Enter: a name search once the trimmed text has 3 characters.
std::optional<PersonListRequest> PersonSearchOnKeyUp(const QString& text, int32_t categoryFilter);
// Enter in txtNoteView: the trimmed text when it has 3 to 9 characters.
std::optional<QString> NoteSearchText(const QString& text);

// Column layouts of the panel's lists (widths in the window's layout units).
enum class ColumnAlign { Left, Right, Center };
struct ListColumn {
    QString header;
    int width = 0;
    ColumnAlign align = ColumnAlign::Left;
};
QList<ListColumn> PersonListColumns();  // lvwPerson: item text and sub-items 1..10
QList<ListColumn> EventListColumns();   // lvwPersonJorn
QList<ListColumn> RecentListColumns();  // ListViewWorking: as lvwPerson, then "Sort"
// The event list's fourth column: the date in a person's events (right-aligned),
// the person's name in a note search (left-aligned).
constexpr const char* kEventDateHeader = "วัน เดือน ปี   เวลา";
constexpr const char* kEventSearchHeader = "ดวงกำเนิด";

// Number as "#,##0".
QString FormatCount(qint64 n);

}  // namespace store
