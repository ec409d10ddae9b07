#pragma once
// The personal formulas of the user database (table Formula): the pictures an
// astrologer keeps for a person (JID 0) or for one event of that person. Every
// statement binds its values; a save of several rows is one transaction.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace store {

struct PersonalFormulaRecord {
    int32_t ID = 0;
    int32_t STAR = 0;       // ring: 0 radix, 1 transit, 2 directed
    int32_t DIRECTION = 0;  // see PersonalDirection
    int32_t PID = 0;
    int32_t JID = 0;
    int32_t FACTYPE = 0;
    int32_t CODE1 = 0, CODE2 = 0, CODE3 = 0;
    int32_t SUMPUS = 0;  // arc-seconds
    QString DETAIL;
    int32_t SORT = 0;
    QString Manual;
};

// The DIRECTION value stored: the direction mode, but 5 for the lunar arc (mode 2)
// of the second kind (lunarArcType 1).
int32_t PersonalDirection(int directionMode, int lunarArcType);

// Listing order of a ring: 2 transit, 1 directed, 0 otherwise.
int32_t PersonalSortOfRing(int ring);

// The kind of a formula typed in the formula box: an 8-character text with
// "+","+" / "-","-" / "/","+" / "/","-" at its 3rd and 6th characters gives 21 / 22 /
// 23 / 24, other 8-character texts 8; 9 or 11 characters give 9; any other length 8.
int32_t TypedFormulaKind(const QString& label);

// The first row equal to `r` in PID, STAR, FACTYPE, CODE1..3 and, when matchJid,
// JID; when matchPoint also DIRECTION and SUMPUS. 0 when there is none or the
// query fails.
int32_t FindPersonalFormula(const PersonalFormulaRecord& r, bool matchJid, bool matchPoint);

// Writes `r` over row `overwriteId` when it is not 0, else adds a row (DETAIL is
// left alone). Returns the row's ID, 0 on failure (nothing changed). A missing
// table is created by the schema upgrade before the write.
int32_t WritePersonalFormula(const PersonalFormulaRecord& r, int32_t overwriteId = 0);

// Adds every row that is not stored yet (same person, ring, kind and factors; the
// event too for rings other than the radix) in one transaction. Returns the number
// added, or nullopt when the write failed (then nothing was stored).
std::optional<int> AddPersonalFormulas(const QList<PersonalFormulaRecord>& rows);

// The rows of a person alone (jid 0) or of the person and one event, ordered by
// SORT, JID, FACTYPE.
QList<PersonalFormulaRecord> ListPersonalFormulas(int32_t pid, int32_t jid);

bool DeletePersonalFormula(int32_t id);

// The note (DETAIL) of row `id`; empty when there is no such row or the read fails.
QString ReadFormulaDetail(int32_t id);

// Writes `detail` as the note of row `id`, as given. NoRow: there is no such row
// (nothing written); Failed: the write failed (WriteFailureText says why, the
// stored note is unchanged).
enum class FormulaDetailSave { Saved, NoRow, Failed };
FormulaDetailSave SaveFormulaDetail(int32_t id, const QString& detail);

}  // namespace store
