#pragma once
// The person panel's small rules as data: how the person and event lists sort,
// which rows load through the typed-date boxes, where a row's category and place
// stand in the panel's combos, the list heights of the size button, and the
// panel's question and report texts.
#include "store/records.h"

#include <QDate>
#include <QString>
#include <vector>

namespace shell {

// A list's sort: the sub-item it sorts by (1..10; 10 the person number as
// "0000#") and the direction.
struct ListSort {
    int key = 10;
    bool ascending = false;
    bool operator==(const ListSort&) const = default;
};

// The person list after a listing: by PersonListSortKey, descending while that
// key is the person number (newest first), ascending otherwise.
ListSort PersonListOrder(int personListSortKey);
// A click on the header of `column` (the column of sub-item `column`; 0 the empty
// item column): the direction turns over; the name column makes sub-item 2 the
// key, the shown date the hidden date key (sub-item 9); other columns keep the key.
ListSort ColumnClickSort(const ListSort& current, int column);
// "New" (cmdSortName(0)): the direction turns over and the key is the person number.
ListSort NewestToggle(const ListSort& current);

// A row loads through the typed-date boxes when its shown date holds "/" or, for
// the person list, when the Buddhist-era year of its shown date is below 2144
// (before the pickers' first year).
bool IsTypedDateRow(const store::ListRow& row, bool yearRuleToo);
// The Buddhist-era year of a shown "d-MM-yyyy  HH:mm" date; 0 when there is none.
int ShownBuddhistYear(const QString& shown);
// The first position of the row's category (sub-item 7) among the combo's ids; 0
// when none matches.
int CategoryPosition(const std::vector<int>& categoryIds, const QString& categoryId);
// The place-list position of a row (its PlaceID, sub-item 8, less 1); -1 when the
// text is no number.
int RowPlacePosition(const store::ListRow& row);
// The stored date of a picker row (sub-item 4, yyyy-MM-dd); invalid otherwise.
QDate RowStoredDate(const store::ListRow& row);

// Heights (pixels of layout twips) of the person and event lists after a
// click on cmdSortName(2), and the button's new caption. `captionUp` is the caption
// before the click ("^" true, "v" false); `tabAtTop` whether the left tab strip
// stands at its standard top.
struct ListHeights {
    QString caption;
    int personHeight = 0;   // twips
    int eventHeight = 0;    // twips
};
ListHeights SwitchListHeights(bool captionUp, bool tabAtTop);

// How the note (with its toolbars) and the event detail share their page (twips of
// the page's design): the note large, 6090 to a detail of 1200; else 2760 to 4530.
struct NoteShares {
    int note = 0;
    int detail = 0;
};
constexpr NoteShares NoteDetailShares(bool noteLarge) {
    return noteLarge ? NoteShares{6090, 1200} : NoteShares{2760, 4530};
}

// Texts of the panel (questions with the warning icon and Yes / No, titled Velmar).
QString DeletePersonQuestion(const QString& shownName);
QString PersonDeletedReport(const QString& name);
constexpr const char* kDeleteEventQuestion = "ต้องการลบข้อมูลวันจรนี้ ?";
constexpr const char* kEventNotStoredMessage = "ดวงจรยังไม่บันทึก ไม่สามารถบันทึกข้อมูลได้";
// The meaning editor of a reference formula (cmdEditMidpointData): the question
// before the save names the formula's text; the reports of the save.
QString EditMeaningQuestion(const QString& formulaText);
constexpr const char* kMeaningSaved = "แก้ไขข้อมูลเสร็จสิ้น";
constexpr const char* kMeaningNotSaved = "การแก้ไขข้อมูลผิดพลาด !";
// What the File menu's person commands say when their result is not in sight.
constexpr const char* kNoRecentDataMessage = "ไม่พบข้อมูลล่าสุดจากการใช้ครั้งก่อน";
constexpr const char* kNoRecentDataToClear = "ไม่มีข้อมูลล่าสุดให้ล้าง";
// The recent-data list emptied: how many rows went.
QString RecentDataClearedText(int rows);
// Nobody stored was born on the day and month of `natalDate` (Thai month name).
QString NoneBornOnText(const QDate& natalDate);
// The status after a No to the save question: the person's data was not written.
QString NotSavedText(const QString& name);
// The event detail as stored: commas become blanks, trimmed; an empty text is one blank.
QString DetailForSave(const QString& text);
// A solar-return heading of the transit ring goes back to the plain transit title.
QString TransitHeadingAfterLoad(const QString& heading);
// The name the event frame proposes for the transit chart: the selected event's
// name (noteView), or the transit heading when that is neither the plain title nor
// ends in a four-digit year; in typed-date mode cut before a blank and "(".
// Nothing gives "ดวงจร"; a new name (no event selected) not ending in "]" gets the
// transit date appended, "[dd/mm/yyyy]" with the AD year.
QString EventNoteFromTransit(const QString& noteView, const QString& transitHeading, bool typedDateMode,
                             const QDate& transitDate);

}  // namespace shell
