#pragma once
// The named formula sets of the user database (table FormulaManual): nine
// formulas, each with a display ring and a show flag, under a name, belonging to
// everyone (PID 0) or to one person. Every statement binds its values.
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace store {

constexpr int kFormulaSetSize = 9;
// What the table holds for an empty slot.
inline const QString kNoFormula = QStringLiteral("XXX");

struct FormulaSetRecord {
    int FID = 0;
    int PID = 0;
    QString FName;
    // "" for a slot stored as "XXX" or without a value.
    std::array<QString, kFormulaSetSize> F{};
    // A column without a value reads as nullopt (the reader keeps its old number).
    std::array<std::optional<int>, kFormulaSetSize> P{};
    std::array<std::optional<int>, kFormulaSetSize> i{};
};

struct FormulaSetEntry {
    int FID = 0;
    QString FName;
};

// mode 0 every set by name, 1 the sets of everyone (PID 0) by name, 2 the sets of
// the person whose number is personId (in the order stored; a text that is not a
// whole number lists nothing). A missing table is created by the schema upgrade
// and the list is empty this time.
QList<FormulaSetEntry> ListFormulaSets(int mode, const QString& personId);

std::optional<FormulaSetRecord> ReadFormulaSet(int fid);
// The first set of that exact name (lowest FID).
std::optional<FormulaSetRecord> ReadFormulaSetByName(const QString& name);

// Writes the nine slots of `set` (an empty or blank formula stored as "XXX") into
// the set `overwriteFid` when it is not 0, else as a new set. PID is written only
// when writePid is set (a new general set gets 0). One transaction; returns the
// FID written, 0 on failure (nothing changed).
int WriteFormulaSet(const FormulaSetRecord& set, int overwriteFid, bool writePid);

bool DeleteFormulaSet(int fid);

}  // namespace store
