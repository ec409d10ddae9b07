#pragma once
// The special formulas of the reference database (table Special): a pair A/B, a
// pair on a factor A/B = C (stored C, C) or two pairs A/B = C/D, each with its
// interpretation. Codes are FactorIndex + 1 (0 = none). Every statement binds its
// values.
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace store {

using SpecialCodes = std::array<int32_t, 4>;

struct SpecialRow {
    SpecialCodes codes{};
    QString Mean;
};

// 0 pair, 1 pair on a factor (codes 3 and 4 equal), 2 two pairs.
int SpecialKind(const SpecialCodes& c);
// The formula text of a row with `name` giving the text of a code:
// "A/B", "A+B-C" or "A.B.C.D".
template <typename NameOf>
QString SpecialFormulaText(const SpecialCodes& c, NameOf name) {
    switch (SpecialKind(c)) {
    case 0: return name(c[0]) + QLatin1Char('/') + name(c[1]);
    case 1: return name(c[0]) + QLatin1Char('+') + name(c[1]) + QLatin1Char('-') + name(c[2]);
    default:
        return name(c[0]) + QLatin1Char('.') + name(c[1]) + QLatin1Char('.') + name(c[2]) + QLatin1Char('.') +
               name(c[3]);
    }
}

// The codes as they are stored from the four choices of the add frame: a third
// factor without a fourth stands for both, a fourth without a third is dropped.
SpecialCodes NormalizeSpecialCodes(SpecialCodes c);

// By the four factor choices (0 = none): none lists everything; one factor in
// choice p lists the rows holding it in column p or any later column; only the
// first two, or only the last two, list the rows where they form either pair in
// either order; any other choice matches the four codes exactly. Ordered by the
// codes.
QList<SpecialRow> ListSpecialByCodes(const SpecialCodes& chosen);
// The rows whose interpretation contains `word` (outer blanks removed; taken
// literally, wildcards included); nothing for an empty word.
QList<SpecialRow> ListSpecialByMeaning(const QString& word);

// Whether a row holds the same two pairs as these codes in any of the eight orders
// LookupSpecialMeaning reads (A/B = C/D as B/A = C/D, C/D = A/B, ...).
bool SpecialOfSamePairsExists(const SpecialCodes& codes);
// Stores the meaning under the normalised codes: over the rows of the same two
// pairs in any of the eight orders when there are any (their codes stay as
// stored, so a second save never makes a row the lookups would not read), else as
// a new row.
bool SaveSpecial(const SpecialCodes& chosen, const QString& mean);
// The edit and the delete of the rows with exactly these codes; false when no row
// changed or the statement failed.
bool UpdateSpecialMeaning(const SpecialCodes& codes, const QString& mean);
bool DeleteSpecial(const SpecialCodes& codes);

}  // namespace store
