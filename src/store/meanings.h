#pragma once
// The shipped meaning texts as their authors keep them: data/meanings/, one UTF-8
// file per family, a header line, then one row per line with its fields separated
// by tabs, and a file "release" holding the content release number.
//   factors.tsv, midpoints.tsv, reflections.tsv, pictures.tsv, doubled.tsv
//       "cid key thai english": Type 1 rows of Formula, each with its English text
//       for PlanetaryPicture. "SU/SU" a factor's own row, "SU" its general meaning,
//       "SU/MO" a midpoint, "SU+MO-MA" a picture.
//   houses.tsv   "cid key thai": "SU=05/MO" the factor SU in house 5 counted from
//                the frame MO (Type 2; codes 4, 27, 5).
//   signs.tsv    "cid key thai": "MA/SCO" a factor in a sign (Type 3; codes 9, 42, 0)
//                and "SCO" the sign itself (Type 4; codes 42, 0, 0).
//   special.tsv  "key thai": "AR.MC.AS.SU" the two pairs AR/MC = AS/SU, a row of
//                Special (CODE1..CODE4 = 1, 2, 3, 4).
//   degrees.tsv  "sid degree thai": "1 ARI 1" .. "360 PIS 30", a row of
//                SabianSymbols (the degree image of SID n: sign (n-1)/30, degree
//                (n-1)%30+1).
// The later families carry Thai texts only.
//
// Plain Qt Core, no database: the data build reads and checks the sources before
// the store library exists, and turns them into the table sources of Formula,
// PlanetaryPicture, Special and SabianSymbols (the format of seed.h). Every fault is
// refused with its file, line and reason, so the build fails on it.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace store {

// The three codes of a row of Formula: 1..22 the factors AR..PO, 23..34 the houses
// 1..12, 35..46 the signs Aries..Pisces, 0 none.
struct MeaningCodes {
    int code1 = 0, code2 = 0, code3 = 0;
    bool operator==(const MeaningCodes&) const = default;
};

// The key text of the codes, first code first ("SU/MO", "AR+AR-MO", "SU=05/MO").
QString MeaningKey(const MeaningCodes& codes);
// Formula's Type of the codes: 2 a factor in a house, 3 a factor in a sign, 4 a
// sign, else 1.
int MeaningType(const MeaningCodes& codes);
// The family files in their order.
QList<QString> MeaningFamilies();

// Type 1 rows the formula scan leaves out: no shipped row may take them.
bool IsMeaningCidBarred(int cid);
// The cids a shipped Formula row of the type takes: Type 1 1..1999, Type 2 (houses)
// 2001..2999, Type 3 (factors in signs) 3001..3300, Type 4 (signs) 3301..3399; and
// 11, 12, 13, which stay with the keys earlier builds gave them (SU=10/AR, MO/CAN,
// ARI). Empty when the cid fits, else the reason.
QString MeaningCidProblem(int cid, const MeaningCodes& codes);

// The table a row of the sources fills.
enum class MeaningTable { Formula, Special, SabianSymbols };

struct MeaningRow {
    QString file;     // the family file, e.g. "pictures.tsv"
    int line = 0;     // 1-based line of the file
    MeaningTable table = MeaningTable::Formula;
    QString key;      // as written: a key of Formula or Special, a degree ("ARI 1")
    int cid = 0;      // Formula
    MeaningCodes codes;
    int type = 1;     // Formula's Type 1..4; 0 for the other tables
    std::array<int, 4> special{};   // Special: CODE1..CODE4
    int sid = 0;      // SabianSymbols: 1..360
    QString thai;
    QString english;  // the Type 1 families only
};

struct MeaningRefusal {
    QString file;     // a family file or "release"
    int line = 0;     // 0: the file as a whole (a gap, a missing file)
    QString reason;
    // "file:line: reason", or "file: reason" without a line.
    QString text() const;
};

// A text an earlier content release shipped for a row whose text a later release
// replaced: the start-up upgrade gives such a row, found unchanged in an older data
// folder, the text shipped now. Kept as the SHA-256 of the UTF-8 text (lower-case
// hex), the texts themselves being gone from the sources. earlier.tsv, header
// "release key thai english": the last release that shipped the text, the row's key
// as its family writes it ("SU+MO-MA", "PIS", "MC.MO.AS.NO", "CAN 9"), the digest of
// its Thai text and, for Type 1, of its English (either may be empty: that text did
// not change).
struct EarlierText {
    int line = 0;           // 1-based line of earlier.tsv
    int release = 0;
    MeaningTable table = MeaningTable::Formula;
    int cid = 0;            // Formula: the row's cid, codes and type
    MeaningCodes codes;
    int type = 1;
    std::array<int, 4> special{};   // Special: CODE1..CODE4 as stored
    int sid = 0;            // SabianSymbols
    QByteArray thai, english;       // digests; empty: unchanged
};

struct MeaningSources {
    int release = 0;                  // the content release number
    QList<MeaningRow> rows;           // the rows read, by family, in line order
    QList<EarlierText> earlier;       // earlier.tsv, in line order
    QList<MeaningRefusal> refusals;   // in file and line order; empty when sound
    bool ok() const { return refusals.isEmpty(); }
};

// Reads and checks the release file and every family file of the folder. Refused:
// a file that is not a family, a missing family file, a wrong header, a line with
// the wrong number of fields; a cid that is no whole number, outside 1..32767,
// barred or outside its type's numbers (MeaningCidProblem); a cid or key twice; a
// key outside the scope or in another family's file, a house outside 01..12, an
// unknown sign, a factor in its own frame, a frame other than the six personal
// points (AR MC AS SU MO NO); a special key with a factor twice, a factor other
// than the six, or its pairs not in stored order (a < b, c < d, a < c); a SID
// outside 1..360 or a degree that is not its SID's; a scope key with no row (a
// gap); an empty text, a control character (tab, line break) in a text, sara am
// written as nikhahit and sara aa, a Thai vowel or tone mark without its consonant,
// a Thai text without a Thai letter, an English text that is missing or holds Thai
// letters or says he or she where EnglishPersonProblem refuses it (unless
// persons.tsv lists its key) or speaks of the native as EnglishNativeProblem refuses; two texts of any families sharing a run of
// kSharedRun characters; a Thai text of a midpoint, picture or doubled picture
// under kLeastReadingLength characters. Of earlier.tsv (optional): a wrong header or field count, a release that is no whole number
// below the current one, an unknown key, a release and key twice, a digest that is
// not 64 lower-case hex digits, a line without a digest, an English digest for a
// key without English. Of persons.tsv (optional): a wrong header or field count, an
// empty person, a key twice, a key that is no row with an English text, a key whose
// English EnglishPersonProblem passes.
MeaningSources ReadMeaningSources(const QString& folder);
constexpr int kSharedRun = 40;
// A reading of a combination this short can only name its factors' themes.
constexpr int kLeastReadingLength = 110;

// The reason a Thai text is refused, empty when it is sound (the checks of one text,
// FactorSpellingProblem among them).
QString ThaiTextProblem(const QString& text);
// A factor named by a spelling the program never shows ("ยูเรนัส" for มฤตยู): the
// texts name every factor as the name table does. Empty when none is found.
QString FactorSpellingProblem(const QString& text);
QString EnglishTextProblem(const QString& text);
// The native is "the native" or "they" in English: "he", "his", "him" or "himself"
// (any case, whole words) in a text that names no man (man, father, husband, son,
// brother ...: a boss or a teacher is nobody's sex), or "she", "her", "hers" or "herself" in one that
// names no woman, is refused. Empty when the text is sound. A text whose man or
// woman is named in a way these words miss is listed in kPersonsFile.
QString EnglishPersonProblem(const QString& text);
// The English names the native once and says "they" after: "the native" three times
// or more is refused, and so is a singular verb whose subject is "they", whether it
// follows "they" ("they often goes") or is joined to a clause of "they" by "and",
// "or", "but" or a comma before another clause or subject begins ("They decide
// with the wide view and is drawn to law"). The verbs are those whose -s form is
// seldom a plural noun, with "is" and "was". Empty when the text is sound.
QString EnglishNativeProblem(const QString& text);

// The table sources of the rows (seed.h's format): Formula with the Thai texts of
// every type and PlanetaryPicture with the English ones of Type 1, in cid order;
// Special in code order; SabianSymbols in SID order.
QByteArray FormulaTableSource(const QList<MeaningRow>& rows);
QByteArray PictureTableSource(const QList<MeaningRow>& rows);
QByteArray SpecialTableSource(const QList<MeaningRow>& rows);
QByteArray SabianTableSource(const QList<MeaningRow>& rows);
// The earlier texts as the upgrade reads them, "Tab Key code1 code2 code3 code4
// Digest": Tab the table (Formula, PlanetaryPicture, SabianSymbols, Special); Key
// the cid or SID (0 for Special); the codes as stored (Formula and
// PlanetaryPicture: code1..code3 and the type; Special: CODE1..CODE4; else 0).
QByteArray EarlierTableSource(const QList<EarlierText>& earlier);

// The name of the release file, in the sources and in a generated source root.
constexpr const char* kReleaseFile = "release";
// The name of the earlier texts, in the sources and (as EarlierTableSource) in a
// generated source root.
constexpr const char* kEarlierFile = "earlier.tsv";
// The reviewed keys whose English says he or she of a man or woman that
// EnglishPersonProblem cannot see named: "key person", the person the text means.
// Optional; a key with no row of English, twice, or whose text passes without the
// list is refused, so the list holds only what a reader has looked at.
constexpr const char* kPersonsFile = "persons.tsv";

}  // namespace store
