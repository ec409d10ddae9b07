#pragma once
// The recent-person list of the person panel (at most ten persons, the one loaded
// last on top) and its file UserRecentData.txt, plus the small start-up decisions of
// the main window that need no window.
#include <QList>
#include <QString>
#include <QStringList>

#include "records.h"

namespace store {

class RecentList {
public:
    static constexpr int kMaxRows = 10;
    static constexpr int kFields = 11;  // sub-items 1..11, 11 the ordinal

    // Rows top first; each row holds the empty item text at 0 and sub-items 1..11.
    const QList<ListRow>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.isEmpty(); }

    // Records a person row of the person list (sub-items 1..10) just loaded; the
    // person's key is sub-item 1. A listed person only has its row refreshed.
    void UpdateWorkingListRow(const ListRow& personRow);

    // Removes row `index` (0 the top): the persons below move up one row each and
    // the ordinals stay with their rows, so the order is kept. Nothing for an index
    // outside the rows.
    void RemoveRow(int index);
    // Empties the list (the file is left as it is).
    void Clear() { rows_.clear(); }

    // Writes the rows, top first, as "|"-joined fields in code page 874 with CR LF
    // after every line (each field through RecentFieldText). An empty list writes
    // nothing and leaves the file as it was. False when the file cannot be written.
    // False with the system's words in `error` when given.
    bool SaveRecentList(const QString& path, QString* error = nullptr) const;
    // Reads the file; a missing or unreadable file keeps the rows and gives false.
    bool LoadRecentList(const QString& path);

    // The file in the data folder.
    static QString DefaultPath();

private:
    void sortByOrdinal();
    QList<ListRow> rows_;
};

// A field as the recent file stores it: "|" (the field separator) and line breaks
// become blanks, as in the session texts, so a name can never shift the fields.
QString RecentFieldText(const QString& field);

// Report of a recent file that could not be written (Thai first line).
constexpr const char* kRecentWriteFailure = "บันทึกรายชื่อบุคคลที่เปิดล่าสุดไม่สำเร็จ !";

// What's-new page: due when the stored version text, read as a whole number
// (0 when missing or unreadable), is below the running version number.
bool WhatsNewDue(const QString& storedVersion, int versionNumber);

// The font names of the two rich-text editors: five fixed names, then each screen
// font (in the system's order) whose name ends in "UPC" or "New" and is not already
// part of the names taken from the screen fonts so far.
QStringList RichTextFontNames(const QStringList& screenFonts);
// The size lists of both editors.
QList<int> RichTextFontSizes();

}  // namespace store
