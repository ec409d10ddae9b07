#pragma once
// A second data file of this system beside the user database: opening it on a
// connection of its own, listing its persons, events and categories, copying
// persons with their events in either direction, and writing a copy of the user
// database or a new data file without persons.
//
// Every function takes the connections it works on, so one routine serves both
// directions (user database to second file and back). Nothing here shows anything;
// the database window asks its questions and shows the texts below. Every value
// goes into the statements as a bound parameter, so names with apostrophes or
// wildcard characters are plain values.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>

#include "categories.h"
#include "records.h"

namespace store {

constexpr const char* kTransferConnection = "velmar_transfer";

// Texts of the database window (the program title, information or OK boxes).
constexpr const char* kTransferOpenFailure1 = "โปรแกรมมีข้อผิดพลาด ไม่สามารถเปิดไฟล์ข้อมูลได้ !!";
constexpr const char* kTransferOpenFailure2 = "กรุณาตรวจสอบ";
constexpr const char* kFileCopiedMessage = "Copy ไฟล์ข้อมูลเป็นที่เรียบร้อยแล้ว !";
constexpr const char* kNewFileMessage = "สร้างไฟล์ข้อมูลใหม่เป็นที่เรียบร้อยแล้ว !";
constexpr const char* kNewFileIncompleteMessage = "สร้างไฟล์ข้อมูลใหม่ไม่สมบูรณ์ !";
// Our own: the open user database chosen as the second file, and a file that
// would be replaced.
constexpr const char* kSecondFileIsUserDb = "ไฟล์นี้คือฐานข้อมูลที่โปรแกรมใช้งานอยู่ เลือกเป็นไฟล์ข้อมูลที่สองไม่ได้";
QString ReplaceFileQuestion(const QString& path);
// Our own: a data file written over a database the program has open.
constexpr const char* kDataFileIsOpenDatabase = "ไฟล์นี้คือฐานข้อมูลที่โปรแกรมใช้งานอยู่ จึงบันทึกทับไม่ได้";
// The overwrite question of a single copy (exclamation icon, Yes and No).
QString OverwritePersonQuestion(const QString& name);
// The end of a multi-person copy: "Update = n รายการ".
QString CopyCountMessage(int count);
// Our own: a person whose copy failed and was undone, in the failure frame (the
// reason in Thai with SQLite's words, and the file the copy went to).
QString CopyFailedMessage(const QString& name, const QString& error, const QString& file);
// Our own failure reports of the window's file work, in the same frame.
QString TransferOpenFailureMessage(const QString& path, const QString& error);
QString FileCopyFailureMessage(const QString& path, const QString& error);
QString NewFileFailureMessage(const QString& path, const QString& error);
constexpr const char* kFileCopyFailure = "Copy ไฟล์ข้อมูลไม่สำเร็จ !";

// True when both paths name the same file (symbolic links and relative parts
// resolved; a file that does not exist yet compares by its absolute path).
bool SameFile(const QString& a, const QString& b);
bool IsUserDbFile(const QString& path);

// Opens the second file on kTransferConnection, replacing a former one, and brings
// it to the current schema (UpgradeTransferSchema). Refuses the open user database
// (error = kSecondFileIsUserDb), a missing file and anything SQLite cannot read.
bool OpenTransferFile(const QString& path, QString* error = nullptr);
void CloseTransferFile();
QSqlDatabase TransferDb();   // invalid while no file is open
QString TransferFilePath();  // empty while no file is open
// Adds the tables and columns that later versions of the user database have; each
// statement may fail harmlessly (already there).
void UpgradeTransferSchema(QSqlDatabase db);

// A person list of one side, rows as the database window's lvwPerson: sub-item 1
// PersonID, 2 Name, 3 the shown date and time, 4 BirthDate (TextDate for a
// typed-date person), 5 BirthTime, 6 Gender, 7 CategoryID, 8 PlaceID, 9 the
// fourteen-digit date key, 10 PersonID as "0000#". Newest person first.
struct TransferListing {
    QList<ListRow> rows;
    qint64 count = 0;
    bool ok = true;   // false: the query failed or a row could not be read; rows so far stay
};
// listAll: every person; otherwise categoryId 0 = any category, and nameText (when
// not empty) is found anywhere in the name.
TransferListing ListTransferPersons(const QSqlDatabase& db, bool listAll, int32_t categoryId, const QString& nameText);
// The events of a person (sub-items 1 JornID, 2 Note, 3 date and time, 4 JornDate or
// TextDate, 5 JornTime, 6 PersonID, 7 "0", 8 PlaceID, 9 the date key), oldest first.
TransferListing ListTransferEvents(const QSqlDatabase& db, int32_t personId);
// The categories of the filter combo: every one but the general category, by name.
QList<CategoryRow> ListFilterCategories(const QSqlDatabase& db);

// One more than the greatest value of the column, 1 for an empty table, 0 on failure.
int32_t NextFreeIdIn(const QSqlDatabase& db, const QString& table, const QString& column);
QString CategoryNameById(const QSqlDatabase& db, int32_t id);
int32_t CategoryIdByName(const QSqlDatabase& db, const QString& name);
// The category a copied person gets in the target: the target's category of the
// same name as the person's category in the source, else the general category.
int32_t TargetCategory(const QSqlDatabase& source, const QSqlDatabase& target, int32_t sourceCategoryId);
// The first person of exactly that name, 0 when there is none.
int32_t FindPersonByName(const QSqlDatabase& db, const QString& name);

// A multi-person copy: each person not yet in the target by name is added with a
// new PersonID and all of its events, in one transaction per person. A person whose
// copy fails is undone whole and the copy stops there.
struct CopyResult {
    int copied = 0;
    QList<int32_t> handled;   // source PersonIDs copied or skipped, in order
    bool ok = true;
    QString failedName;       // the person whose copy failed
    QString error;
};
// personIds in the order they are to be copied.
CopyResult CopyPersons(const QSqlDatabase& source, const QSqlDatabase& target, const QList<int32_t>& personIds);

// A single copy: the person and the listed events (source JornIDs). A person of the
// same name (trimmed) is overwritten in place, keeping its PersonID, only with
// overwrite; without it nothing is written (declined). Events the target person
// already has by name are skipped. One transaction for the person and its events.
struct SingleCopyResult {
    bool ok = false;
    bool declined = false;    // the name exists and overwrite was not given
    int32_t targetId = 0;
    int eventsCopied = 0;
    QString error;
};
SingleCopyResult CopyOnePerson(const QSqlDatabase& source, const QSqlDatabase& target, int32_t personId,
                               const QString& name, const QList<int32_t>& jornIds, bool overwrite);

// Writing data files. The file is built beside the target under a temporary name
// and renamed into place only when complete; an existing target is replaced only
// with replaceExisting (the caller asked), and the program's own databases never are.
struct FileResult {
    bool ok = false;
    bool exists = false;      // refused: the target exists and replaceExisting was not given
    bool refused = false;     // refused: one of the program's own files (error says why)
    bool isOpenDatabase = false;  // refused, and the target is the user or the reference database
    QString error;
};
// Why a data file may not be written at `target` (Thai), empty when it may: the
// open databases, and every file the program owns in the data folder and beside
// the databases (platform::ReplacesProgramFile), under any spelling or link.
// Asked before the replace question, so that no question is asked for nothing.
QString DataFileRefusal(const QString& target);
// The name a copy of the user database is offered under in `folder`: the user
// database's name with "-copy" (and a number from 2 when that is taken), the first
// that names no file and that DataFileRefusal lets through, so that accepting the
// offer at once makes the copy.
QString FreeDataFileName(const QString& folder);
// A copy of the open user database.
FileResult SaveUserDbCopy(const QString& target, bool replaceExisting);
// A new data file: the user database's tables and their rows (categories, places,
// formula sets) at the current schema, without persons, events and the persons'
// stored formulas.
FileResult CreateEmptyDataFile(const QString& target, bool replaceExisting);

}  // namespace store
