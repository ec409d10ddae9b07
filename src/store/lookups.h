#pragma once
// Read-only lookups of interpretation texts on the reference database.
//
// Codes are column numbers of the point name table: 0 none, 1..22 the factors AR..PO
// (FactorIndex + 1), 23..34 houses 1..12, 35..46 signs Aries..Pisces. Every call is
// one query; a failed or empty query gives the empty text (0 for a cid), except in
// LookupFormulaMeaningChecked, which tells the two apart.
// Where several rows match, a row without a third factor (code3 = 0) comes first,
// then the lowest cid: a pair asked with any code3 gives its midpoint, not a picture.
#include <QString>
#include <cstdint>
#include <optional>

namespace engine {
struct NameTables;
}

namespace store {

// The option DefaultCheckPlanetaryEng: when on, LookupFormulaMeaning appends the
// English picture text. Set by the shell when it loads or changes the options.
void SetCheckPlanetaryEng(bool on);
bool CheckPlanetaryEng();

// Modes: 0 the factor's own row (c1, c1, 0); 1 the pair in either order, any code3;
// 2 the pair in either order and code3 = c3; 3 the pair and code3 = 0; any other
// mode the pair, and code3 = c3 only when c2 differs from c3.
QString LookupFormulaMeaning(int mode, int c1, int c2, int c3);
QString LookupFormulaMeaningPlain(int mode, int c1, int c2, int c3);
// LookupFormulaMeaning that tells a failed query from a missing formula: no value when
// a query failed (no connection, a database error), an empty text when nothing matches.
std::optional<QString> LookupFormulaMeaningChecked(int mode, int c1, int c2, int c3);
int32_t LookupFormulaCID(int mode, int c1, int c2, int c3);
QString LookupFormulaByCID(int32_t cid);
// Writes the trimmed meaning of a reference formula (its Mean); false when there is
// no such formula or the write failed. An apostrophe is stored as typed.
bool UpdateFormulaMeaning(int32_t cid, const QString& meaning);
QString LookupPictureEnglish(int32_t cid);
// The Thai heading of the row (names from the point name table), CR LF, its text.
QString FormulaDescription(int32_t cid, const engine::NameTables& names);
// A formula text of the main window with its meaning: "SOr/MOr", "SOr+MOr",
// "SOr-MOr", "-MOr", three-term texts of 11 or 12 characters. Other texts come back
// unchanged.
QString FormulaTextMeaning(const QString& text, const engine::NameTables& names);
// The two pairs {a, b} and {c, d} in any of the eight orders.
QString LookupSpecialMeaning(int a, int b, int c, int d);
QString LookupSpecialExact(int a, int b, int c, int d);
QString LookupFormulaPair(int c1, int c2);
QString LookupFormulaTriple(int c1, int c2, int c3);
// longitude in arc-seconds, taken modulo 1296000; symbol longitude / 3600 + 1.
QString LookupSabianSymbol(int32_t longitude);
// Topic names holding the formula, in Thai order, joined by ", ".
QString BookNamesOfFormula(int32_t cid);

}  // namespace store
