#pragma once
// Topics of reference formulas (tables BookMarks and BookFormula of the reference
// database): a topic holds a formula (its cid) at most once. Every statement binds
// its values; changes of several rows are one transaction.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace store {

struct BookMarkTopic {
    int32_t BID = 0;
    QString BookName;
};

// The topics by name. A missing table is created by the schema upgrade; the list
// is empty this time.
QList<BookMarkTopic> ListBookMarks();

enum class BookMarkResult { Added, Exists, Empty, Failed };

// Adds the topic `name` (outer blanks removed) unless a topic of that exact name
// is there already.
BookMarkResult AddBookMark(const QString& name, int32_t* bid = nullptr);
// Renames topic `bid`; false when the name is empty, the topic is gone or the
// write fails.
bool RenameBookMark(int32_t bid, const QString& name);
// Removes the topic and its members together (the formulas stay).
bool DeleteBookMark(int32_t bid);

// Puts formula `cid` into topic `bid`: Exists when it is there already.
BookMarkResult AddBookFormula(int32_t bid, int32_t cid);
// Puts every formula not there yet into the topic in one transaction; the number
// newly stored, or nullopt on failure (then nothing was stored).
std::optional<int> AddBookFormulas(int32_t bid, const QList<int32_t>& cids);
bool RemoveBookFormula(int32_t bid, int32_t cid);

struct BookFormulaRow {
    int32_t cid = 0;
    int32_t code1 = 0, code2 = 0, code3 = 0;  // stored codes (FactorIndex + 1, 0 none)
    QString Mean;
    int32_t Type = 0;
    int32_t BID = 0;
};
// The formulas of topic `bid` by cid. The topics holding one formula are
// BookNamesOfFormula (lookups.h).
QList<BookFormulaRow> ListBookFormulas(int32_t bid);

}  // namespace store
